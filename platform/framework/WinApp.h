// CWinThread and CWinApp: the application object, its message loop with idle processing, its profile (registry or
// INI file) and recent-file list, and the global accessors of the framework.
#pragma once

#include <string>

#include "platform/framework/CmdTarget.h"
#include "platform/framework/RecentFileList.h"
#include "platform/framework/String.h"
#include "platform/win32.h"

// The exit command of a program's menu: the application closes its main window, as the window's close box would.
#define ID_APP_EXIT 0xE141

class CWnd;
class CDocument;
class CDocManager;
class CPrintDialog;
struct PRINTDLGA;

class CWinThread : public CCmdTarget {
  DECLARE_DYNAMIC(CWinThread)

 public:
  CWinThread() = default;

  CWnd* m_pMainWnd = nullptr;
  CWnd* m_pActiveWnd = nullptr;
  BOOL m_bAutoDelete = FALSE;
  MSG m_msgCur{};

  virtual BOOL InitInstance() { return FALSE; }
  // The message loop: idle work (OnIdle with a count from 0) whenever the queue is empty, until OnIdle answers
  // FALSE; it starts again from 0 after the next message that is not a repeated mouse move or a paint. Ends with
  // ExitInstance when WM_QUIT comes.
  virtual int Run();
  // Takes one message (waiting for it) and dispatches it unless PreTranslateMessage took it; FALSE on WM_QUIT.
  virtual BOOL PumpMessage();
  // Thread messages to the map's ON_THREAD_MESSAGE entries, then the framework windows from the message's window
  // up to the main window.
  virtual BOOL PreTranslateMessage(MSG* pMsg);
  // Count 0: the main window and its descendants update their commands' states (WM_IDLEUPDATECMDUI); count 1: the
  // temporary wrappers go. TRUE while more idle work remains.
  virtual BOOL OnIdle(LONG lCount);
  virtual BOOL IsIdleMessage(MSG* pMsg);
  virtual int ExitInstance();
  virtual CWnd* GetMainWnd() { return m_pMainWnd; }
  BOOL DispatchThreadMessageEx(MSG* pMsg);

 protected:
  POINT m_ptCursorLast{-1, -1};
  UINT m_nMsgLast = 0;
};

class CWinApp : public CWinThread {
  DECLARE_DYNAMIC(CWinApp)

 public:
  // The newest application object is the one AfxGetApp gives, until it is destroyed.
  explicit CWinApp(LPCTSTR lpszAppName = nullptr);
  ~CWinApp() override;

  HINSTANCE m_hInstance = nullptr;
  LPTSTR m_lpCmdLine = nullptr;
  int m_nCmdShow = SW_SHOWNORMAL;
  LPCTSTR m_pszAppName = nullptr;
  LPCTSTR m_pszRegistryKey = nullptr;  // the company key below "Software"; null keeps the profile in an INI file
  LPCTSTR m_pszProfileName = nullptr;  // the application's key below it, or the INI file
  LPCTSTR m_pszExeName = nullptr;
  LPCTSTR m_pszHelpFilePath = nullptr;
  CDocManager* m_pDocManager = nullptr;
  CRecentFileList* m_pRecentFileList = nullptr;
  UINT m_nNumPreviewPages = 0;

  // Fills the handles, command line, show command and names from the process (the title from string 0xE000 when
  // the resources have it, else the program's name). AfxWinMain calls it first.
  void SetCurrentHandles();
  virtual BOOL InitApplication() { return TRUE; }
  BOOL InitInstance() override { return TRUE; }
  int Run() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL OnIdle(LONG lCount) override;
  // Saves the standard profile settings (the recent-file list) and gives WM_QUIT's exit code.
  int ExitInstance() override;

  void Enable3dControls() { ::Enable3dControls(); }
  void Enable3dControlsStatic() { ::Enable3dControls(); }

  // The profile. With a registry key the values live in HKEY_CURRENT_USER under
  // "Software\<registry key>\<profile name>\<section>" (numbers REG_DWORD, texts REG_SZ, binary REG_BINARY);
  // without one in the INI file m_pszProfileName (binary as letters 'A' + nibble, low nibble first).
  void SetRegistryKey(LPCTSTR lpszRegistryKey);
  void SetRegistryKey(UINT nIDRegistryKey);
  HKEY GetAppRegistryKey();
  HKEY GetSectionKey(LPCTSTR lpszSection);
  UINT GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault);
  BOOL WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue);
  CString GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault = nullptr);
  // A null entry deletes the section, a null value the entry.
  BOOL WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue);
  // *ppData is allocated with new[] for the caller to delete[]; FALSE (and null) when there is no such value.
  BOOL GetProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE* ppData, UINT* pBytes);
  BOOL WriteProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE pData, UINT nBytes);

  // The recent-file list (section "Recent File List", entries "File%d") and the print preview's page count.
  void LoadStdProfileSettings(UINT nMaxMRU = 4);
  void SaveStdProfileSettings();
  virtual void AddToRecentFileList(LPCTSTR lpszPathName);
  // Documents belong to the document manager, which this program leaves out: nothing opens.
  virtual CDocument* OpenDocumentFile(LPCTSTR lpszFileName);

  // Cursors and icons from the resources (AfxGetResourceHandle) or the system's.
  HCURSOR LoadCursor(LPCTSTR lpszResourceName) const;
  HCURSOR LoadCursor(UINT nIDResource) const;
  HCURSOR LoadStandardCursor(LPCTSTR lpszCursorName) const;
  HCURSOR LoadOEMCursor(UINT nIDCursor) const;
  HICON LoadIcon(LPCTSTR lpszResourceName) const;
  HICON LoadIcon(UINT nIDResource) const;
  HICON LoadStandardIcon(LPCTSTR lpszIconName) const;

  // The message box of AfxMessageBox: owned by the main window's active pop-up, captioned with the title.
  virtual int DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT nIDPrompt);
  void DoWaitCursor(int nCode);

  // The printer the program prints on: its records (made for the default printer when first asked for, freed with
  // the application). DoPrintDialog runs the dialog on them and keeps what the user chose, OK or not.
  HGLOBAL m_hDevMode = nullptr;
  HGLOBAL m_hDevNames = nullptr;
  BOOL GetPrinterDeviceDefaults(PRINTDLGA* pPrintDlg);
  virtual INT_PTR DoPrintDialog(CPrintDialog* pPD);
  void SelectPrinter(HGLOBAL hDevNames, HGLOBAL hDevMode, BOOL bFreeOld = TRUE);
  // The printer set-up command (ID_FILE_PRINT_SETUP), for an application's message map.
  afx_msg void OnFilePrintSetup();
  // The exit command (ID_APP_EXIT, in this class's map): the main window is asked to close, which may refuse.
  afx_msg void OnAppExit();

 protected:
  afx_msg void OnUpdateRecentFileMenu(CCmdUI* pCmdUI);
  afx_msg BOOL OnOpenRecentFile(UINT nID);

  DECLARE_MESSAGE_MAP()

 private:
  std::string m_appName, m_registryKey, m_profileName, m_exeName;
  HKEY OpenKey(LPCTSTR lpszSection, bool create);
};

// The application object and its main window.
CWinApp* AfxGetApp();
CWinThread* AfxGetThread();
CWnd* AfxGetMainWnd();
LPCTSTR AfxGetAppName();
HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE hInstResource);
// A message box captioned with the application's title; by string id, the text is the string.
int AfxMessageBox(LPCTSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
int AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = (UINT)-1);
// The program's start: the application's handles, InitApplication, InitInstance (a failure destroys the main
// window and gives ExitInstance's code), then Run.
int AfxWinMain();
// The temporary wrappers of windows, DCs, menus and GDI objects go.
void AfxDeleteTempMaps();
