// CWinThread and CWinApp: the message loop and idle work, the profile, recent files and the global accessors.
#include "platform/framework/WinApp.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/framework/CmdUI.h"
#include "platform/framework/WaitCursor.h"
#include "platform/framework/Wnd.h"

// Runs the program from start to exit and keeps its settings. The CWinApp constructor registers
// the object; AfxWinMain finds it there, fills in its names with SetCurrentHandles, and goes
// through InitApplication and InitInstance to Run, whose loop pumps messages and does idle work
// until WM_QUIT. ExitInstance then saves the settings and gives the exit code. The profile methods
// use the registry once SetRegistryKey was called and an INI file before that, and the preview
// page count goes through them too.
IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)
IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

namespace {

struct AppState {
  CWinApp* app = nullptr;
  HINSTANCE resources = nullptr;
};

// Built on first use, so an application object that is itself a global can register from its
// constructor, whatever order the globals of different source files are constructed in.
AppState& AppStateOf() {
  static AppState state;
  return state;
}

// The framework's string with the application's title.
constexpr UINT kAppTitleString = 0xE000;

}  // namespace

// Global accessors

CWinApp* AfxGetApp() { return AppStateOf().app; }
CWinThread* AfxGetThread() { return AppStateOf().app; }
CWnd* AfxGetMainWnd() { return AppStateOf().app ? AppStateOf().app->GetMainWnd() : nullptr; }
LPCTSTR AfxGetAppName() {
  return AppStateOf().app && AppStateOf().app->m_pszAppName ? AppStateOf().app->m_pszAppName : "";
}
HINSTANCE AfxGetInstanceHandle() {
  return AppStateOf().app && AppStateOf().app->m_hInstance ? AppStateOf().app->m_hInstance : GetProgramInstance();
}
// A handle set with AfxSetResourceHandle wins; setting null goes back to the program's own
// instance.
HINSTANCE AfxGetResourceHandle() { return AppStateOf().resources ? AppStateOf().resources : AfxGetInstanceHandle(); }
void AfxSetResourceHandle(HINSTANCE hInstResource) { AppStateOf().resources = hInstResource; }

void AfxDeleteTempMaps() { orv::framework::DeleteTemporaryWrappers(); }

int AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT nIDHelp) {
  // Without an application object the box has no owner and the system's default caption, and the
  // help id is dropped.
  if (CWinApp* app = AfxGetApp()) return app->DoMessageBox(lpszText, nType, nIDHelp);
  return ::MessageBoxA(nullptr, lpszText, nullptr, nType);
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp) {
  CString text;
  text.LoadString(nIDPrompt);
  return AfxMessageBox(text, nType, nIDHelp == static_cast<UINT>(-1) ? nIDPrompt : nIDHelp);
}

int AfxWinMain() {
  CWinApp* app = AfxGetApp();
  if (!app) return -1;
  app->SetCurrentHandles();
  if (!app->InitApplication()) return app->ExitInstance();
  if (!app->InitInstance()) {
    // A failed start may have created the main window already; it goes before ExitInstance, whose
    // base version still saves the settings.
    if (app->m_pMainWnd) app->m_pMainWnd->DestroyWindow();
    return app->ExitInstance();
  }
  return app->Run();
}

// The thread's message loop

namespace {

BOOL CALLBACK UpdateOtherFrame(HWND hWnd, LPARAM mainWnd) {
  if (hWnd == reinterpret_cast<HWND>(mainWnd) || !::IsWindowVisible(hWnd)) return TRUE;
  CWnd* frame = CWnd::FromHandlePermanent(hWnd);
  if (!frame || !frame->IsFrameWnd()) return TRUE;
  AfxCallWndProc(frame, hWnd, WM_IDLEUPDATECMDUI, TRUE, 0);
  // The handler just called may have destroyed the window, and frame with it, so the handle is
  // tested before frame is used again.
  if (::IsWindow(hWnd)) frame->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
  return TRUE;
}

}  // namespace

int CWinThread::Run() {
  bool idle = true;
  LONG idleCount = 0;
  for (;;) {
    // With an empty queue the base OnIdle(0) updates the commands and returns TRUE, and OnIdle(1)
    // clears the temporary wrappers and returns FALSE; idle is then off and PumpMessage waits in
    // GetMessage. A message that IsIdleMessage accepts starts the sequence again at 0.
    while (idle && !::PeekMessageA(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE)) {
      if (!OnIdle(idleCount++)) idle = false;
    }
    do {
      if (!PumpMessage()) return ExitInstance();
      if (IsIdleMessage(&m_msgCur)) {
        idle = true;
        idleCount = 0;
      }
    } while (::PeekMessageA(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE));
  }
}

BOOL CWinThread::PumpMessage() {
  if (!::GetMessageA(&m_msgCur, nullptr, 0, 0)) return FALSE;
  if (!PreTranslateMessage(&m_msgCur)) {
    ::TranslateMessage(&m_msgCur);
    ::DispatchMessageA(&m_msgCur);
  }
  return TRUE;
}

BOOL CWinThread::DispatchThreadMessageEx(MSG* pMsg) {
  const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(pMsg->message, 0, 0);
  if (!entry) return FALSE;
  const AFX_MSGCALL call{nullptr, pMsg->message, pMsg->wParam, pMsg->lParam, 0, nullptr};
  entry->thunk(this, call);
  return TRUE;
}

BOOL CWinThread::PreTranslateMessage(MSG* pMsg) {
  if (!pMsg->hwnd && DispatchThreadMessageEx(pMsg)) return TRUE;
  CWnd* mainWnd = AfxGetMainWnd();
  if (CWnd::WalkPreTranslateTree(mainWnd ? mainWnd->m_hWnd : nullptr, pMsg)) return TRUE;
  // A message of another top-level window (a modeless dialog) still meets the main window's accelerators.
  if (mainWnd && mainWnd->m_hWnd && pMsg->hwnd) {
    CWnd* wnd = CWnd::FromHandle(pMsg->hwnd);
    if (wnd->GetTopLevelParent() != mainWnd) return mainWnd->PreTranslateMessage(pMsg);
  }
  return FALSE;
}

BOOL CWinThread::OnIdle(LONG lCount) {
  if (lCount <= 0) {
    CWnd* mainWnd = GetMainWnd();
    if (mainWnd && mainWnd->m_hWnd && mainWnd->IsWindowVisible()) {
      AfxCallWndProc(mainWnd, mainWnd->m_hWnd, WM_IDLEUPDATECMDUI, TRUE, 0);
      mainWnd->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
    }
    // Frames of their own (the mini frame a floating bar sits in) update their commands as the main window does.
    ::EnumWindows(&UpdateOtherFrame, reinterpret_cast<LPARAM>(mainWnd ? mainWnd->m_hWnd : nullptr));
  } else if (lCount == 1) {
    // Temporary wrappers go only in the second pass, after the command updates of the first have
    // finished with them.
    AfxDeleteTempMaps();
  }
  return lCount < 1;
}

BOOL CWinThread::IsIdleMessage(MSG* pMsg) {
  // A mouse move to where the pointer already was, and painting, start no new idle work.
  if (pMsg->message == WM_MOUSEMOVE || pMsg->message == WM_NCMOUSEMOVE) {
    // Both the position and the kind of message must match, so a move from the client area to the
    // frame at the same point still counts as new.
    const bool same = m_ptCursorLast.x == pMsg->pt.x && m_ptCursorLast.y == pMsg->pt.y && pMsg->message == m_nMsgLast;
    m_ptCursorLast = pMsg->pt;
    m_nMsgLast = pMsg->message;
    return !same;
  }
  return pMsg->message != WM_PAINT;
}

// After the loop m_msgCur holds WM_QUIT, whose wParam is the value given to PostQuitMessage.
int CWinThread::ExitInstance() { return static_cast<int>(m_msgCur.wParam); }

// The application

CWinApp::CWinApp(LPCTSTR lpszAppName) {
  // A copy is kept, so the caller's text need not outlive the constructor; with null the name is
  // found later, in SetCurrentHandles.
  if (lpszAppName) {
    m_appName = lpszAppName;
    m_pszAppName = m_appName.c_str();
  }
  AppStateOf().app = this;
}

CWinApp::~CWinApp() {
  SelectPrinter(nullptr, nullptr);
  delete m_pRecentFileList;
  m_pRecentFileList = nullptr;
  // Clears the registration only if it is still this object's, since an application object built
  // later would have taken it over.
  if (AppStateOf().app == this) AppStateOf().app = nullptr;
}

void CWinApp::SetCurrentHandles() {
  m_hInstance = GetProgramInstance();
  m_lpCmdLine = orv::platform::CommandLineArguments();
  m_nCmdShow = orv::platform::InitialShowCommand();
  m_exeName = "orvstatik";
  if (__argc > 0 && __argv && __argv[0]) {
    // Both separators are tried: "C:\Tools\calc.exe" becomes "calc". The test dot > 0 keeps a name
    // such as ".tool" from becoming empty.
    std::string path = __argv[0];
    const size_t slash = path.find_last_of("/\\");
    if (slash != std::string::npos) path.erase(0, slash + 1);
    const size_t dot = path.rfind('.');
    if (dot != std::string::npos && dot > 0) path.erase(dot);
    if (!path.empty()) m_exeName = path;
  }
  m_pszExeName = m_exeName.c_str();
  if (!m_pszAppName) {
    char title[256];
    // LoadString returns 0 when the string is missing, and the executable's name then serves as
    // title.
    m_appName = ::LoadStringA(m_hInstance, kAppTitleString, title, sizeof(title)) > 0 ? title : m_exeName;
    m_pszAppName = m_appName.c_str();
  }
  if (!m_pszProfileName) {
    m_profileName = m_exeName + ".INI";
    m_pszProfileName = m_profileName.c_str();
  }
}

int CWinApp::Run() {
  if (!m_pMainWnd) {
    // Without a main window nothing could ever end the loop.
    return ExitInstance();
  }
  return CWinThread::Run();
}

BOOL CWinApp::PreTranslateMessage(MSG* pMsg) { return CWinThread::PreTranslateMessage(pMsg); }
BOOL CWinApp::OnIdle(LONG lCount) { return CWinThread::OnIdle(lCount); }

int CWinApp::ExitInstance() {
  SaveStdProfileSettings();
  return CWinThread::ExitInstance();
}

int CWinApp::DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT) {
  CWnd* mainWnd = AfxGetMainWnd();
  // The box is owned by the popup used last, so with a dialog open it belongs to that dialog and
  // not to the main window behind it.
  HWND owner = mainWnd && mainWnd->m_hWnd ? ::GetLastActivePopup(mainWnd->m_hWnd) : nullptr;
  return ::MessageBoxA(owner, lpszPrompt, AfxGetAppName(), nType);
}

void CWinApp::DoWaitCursor(int nCode) { orv::framework::WaitCursorDepth(nCode); }

// Cursors and icons

HCURSOR CWinApp::LoadCursor(LPCTSTR lpszResourceName) const {
  return ::LoadCursorA(AfxGetResourceHandle(), lpszResourceName);
}
HCURSOR CWinApp::LoadCursor(UINT nIDResource) const {
  return ::LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCE(nIDResource));
}
HCURSOR CWinApp::LoadStandardCursor(LPCTSTR lpszCursorName) const { return ::LoadCursorA(nullptr, lpszCursorName); }
HCURSOR CWinApp::LoadOEMCursor(UINT nIDCursor) const { return ::LoadCursorA(nullptr, MAKEINTRESOURCE(nIDCursor)); }
HICON CWinApp::LoadIcon(LPCTSTR lpszResourceName) const {
  return ::LoadIconA(AfxGetResourceHandle(), lpszResourceName);
}
HICON CWinApp::LoadIcon(UINT nIDResource) const {
  return ::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCE(nIDResource));
}
HICON CWinApp::LoadStandardIcon(LPCTSTR lpszIconName) const { return ::LoadIconA(nullptr, lpszIconName); }

// The profile

void CWinApp::SetRegistryKey(LPCTSTR lpszRegistryKey) {
  // A non-null m_pszRegistryKey is what switches the profile methods to the registry, and a null
  // argument sets it too. The profile name changes from the INI file to the application's title,
  // giving HKEY_CURRENT_USER\Software\key\title.
  m_registryKey = lpszRegistryKey ? lpszRegistryKey : "";
  m_pszRegistryKey = m_registryKey.c_str();
  m_profileName = m_pszAppName ? m_pszAppName : m_exeName;
  m_pszProfileName = m_profileName.c_str();
}

void CWinApp::SetRegistryKey(UINT nIDRegistryKey) {
  CString key;
  key.LoadString(nIDRegistryKey);
  SetRegistryKey(key);
}

// The caller closes the returned key. The keys above it are closed here, which does not affect the
// open child, and a failure at any step gives null.
HKEY CWinApp::GetAppRegistryKey() {
  if (!m_pszRegistryKey || !m_pszProfileName) return nullptr;
  HKEY software = nullptr, company = nullptr, app = nullptr;
  DWORD disposition = 0;
  if (::RegOpenKeyExA(HKEY_CURRENT_USER, "Software", 0, KEY_WRITE | KEY_READ, &software) != ERROR_SUCCESS &&
      ::RegCreateKeyExA(HKEY_CURRENT_USER, "Software", 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE | KEY_READ,
                        nullptr, &software, &disposition) != ERROR_SUCCESS)
    return nullptr;
  if (::RegCreateKeyExA(software, m_pszRegistryKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE | KEY_READ, nullptr,
                        &company, &disposition) == ERROR_SUCCESS) {
    ::RegCreateKeyExA(company, m_pszProfileName, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE | KEY_READ, nullptr,
                      &app, &disposition);
    ::RegCloseKey(company);
  }
  ::RegCloseKey(software);
  return app;
}

HKEY CWinApp::GetSectionKey(LPCTSTR lpszSection) { return OpenKey(lpszSection, true); }

// Readers pass false so that asking for a value does not create its section; the application key
// above it is created either way.
HKEY CWinApp::OpenKey(LPCTSTR lpszSection, bool create) {
  HKEY app = GetAppRegistryKey();
  if (!app) return nullptr;
  HKEY section = nullptr;
  DWORD disposition = 0;
  LSTATUS status = create ? ::RegCreateKeyExA(app, lpszSection, 0, nullptr, REG_OPTION_NON_VOLATILE,
                                              KEY_WRITE | KEY_READ, nullptr, &section, &disposition)
                          : ::RegOpenKeyExA(app, lpszSection, 0, KEY_READ, &section);
  ::RegCloseKey(app);
  return status == ERROR_SUCCESS ? section : nullptr;
}

namespace {
// Reads one value of the given type; false when it is missing or of another type.
bool QueryValue(HKEY key, LPCTSTR entry, DWORD wantedType, std::vector<BYTE>* data) {
  DWORD type = 0, size = 0;
  if (::RegQueryValueExA(key, entry, nullptr, &type, nullptr, &size) != ERROR_SUCCESS || type != wantedType)
    return false;
  data->assign(size, 0);
  // The first call asks for the size alone and the second fetches the data; a value that grew in
  // between fails here and counts as missing.
  if (size > 0 && ::RegQueryValueExA(key, entry, nullptr, &type, data->data(), &size) != ERROR_SUCCESS) return false;
  data->resize(size);
  return true;
}
}  // namespace

UINT CWinApp::GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault) {
  if (m_pszRegistryKey) {
    HKEY section = OpenKey(lpszSection, false);
    if (!section) return static_cast<UINT>(nDefault);
    std::vector<BYTE> data;
    const bool found = QueryValue(section, lpszEntry, REG_DWORD, &data) && data.size() == 4;
    ::RegCloseKey(section);
    if (!found) return static_cast<UINT>(nDefault);
    // The bytes are put together lowest first: 2C 01 00 00 gives 0x2C + 0x100 = 300. The top byte
    // becomes UINT before the shift so that it cannot run into the sign bit of int.
    return static_cast<UINT>(data[0] | (data[1] << 8) | (data[2] << 16) | (static_cast<UINT>(data[3]) << 24));
  }
  return ::GetPrivateProfileIntA(lpszSection, lpszEntry, nDefault, m_pszProfileName);
}

BOOL CWinApp::WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue) {
  if (m_pszRegistryKey) {
    HKEY section = OpenKey(lpszSection, true);
    if (!section) return FALSE;
    // Going through DWORD makes the shifts work on the bit pattern: -1 is stored as FF FF FF FF,
    // and GetProfileInt returns it as 0xFFFFFFFF, which is -1 again once cast to int.
    const DWORD v = static_cast<DWORD>(nValue);
    const BYTE bytes[4] = {static_cast<BYTE>(v), static_cast<BYTE>(v >> 8), static_cast<BYTE>(v >> 16),
                           static_cast<BYTE>(v >> 24)};
    const LSTATUS status = ::RegSetValueExA(section, lpszEntry, 0, REG_DWORD, bytes, sizeof(bytes));
    ::RegCloseKey(section);
    return status == ERROR_SUCCESS;
  }
  char text[16];
  std::snprintf(text, sizeof(text), "%d", nValue);
  return ::WritePrivateProfileStringA(lpszSection, lpszEntry, text, m_pszProfileName);
}

CString CWinApp::GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault) {
  const CString fallback = lpszDefault ? lpszDefault : "";
  if (m_pszRegistryKey) {
    HKEY section = OpenKey(lpszSection, false);
    if (!section) return fallback;
    std::vector<BYTE> data;
    const bool found = QueryValue(section, lpszEntry, REG_SZ, &data);
    ::RegCloseKey(section);
    if (!found) return fallback;
    // The stored text may or may not carry its terminator.
    size_t n = 0;
    while (n < data.size() && data[n] != 0) ++n;
    return CString(std::string(reinterpret_cast<const char*>(data.data()), n).c_str());
  }
  std::vector<char> buffer(4096);
  for (;;) {
    const DWORD n = ::GetPrivateProfileStringA(lpszSection, lpszEntry, fallback, buffer.data(),
                                               static_cast<DWORD>(buffer.size()), m_pszProfileName);
    // A reply of size - 1 means the text may have been cut: with 4096 bytes, 4095 doubles the
    // buffer to 8192 and reads again. Growth ends at 1 MiB, where the text is taken as it is.
    if (n + 1 < buffer.size() || buffer.size() >= (1u << 20)) break;
    buffer.resize(buffer.size() * 2);
  }
  return CString(buffer.data());
}

BOOL CWinApp::WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue) {
  if (m_pszRegistryKey) {
    // A null entry removes the whole section, and one that is already gone counts as success,
    // since the result is the same.
    if (!lpszEntry) {
      HKEY app = GetAppRegistryKey();
      if (!app) return FALSE;
      const LSTATUS status = ::RegDeleteKeyA(app, lpszSection);
      ::RegCloseKey(app);
      return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
    }
    HKEY section = OpenKey(lpszSection, lpszValue != nullptr);
    if (!section) return lpszValue == nullptr;
    LSTATUS status;
    if (!lpszValue) {
      status = ::RegDeleteValueA(section, lpszEntry);
      if (status == ERROR_FILE_NOT_FOUND) status = ERROR_SUCCESS;
    } else {
      status = ::RegSetValueExA(section, lpszEntry, 0, REG_SZ, reinterpret_cast<const BYTE*>(lpszValue),
                                static_cast<DWORD>(std::strlen(lpszValue) + 1));
    }
    ::RegCloseKey(section);
    return status == ERROR_SUCCESS;
  }
  return ::WritePrivateProfileStringA(lpszSection, lpszEntry, lpszValue, m_pszProfileName);
}

BOOL CWinApp::GetProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE* ppData, UINT* pBytes) {
  *ppData = nullptr;
  *pBytes = 0;
  std::vector<BYTE> data;
  if (m_pszRegistryKey) {
    HKEY section = OpenKey(lpszSection, false);
    if (!section) return FALSE;
    const bool found = QueryValue(section, lpszEntry, REG_BINARY, &data);
    ::RegCloseKey(section);
    if (!found) return FALSE;
  } else {
    const CString text = GetProfileString(lpszSection, lpszEntry, nullptr);
    if (text.IsEmpty() || text.GetLength() % 2 != 0) return FALSE;
    for (int i = 0; i < text.GetLength(); i += 2) {
      // Each byte is two letters from A to P, low half first: "FB" gives 5 and 1, so 5 | (1 << 4)
      // = 0x15. Any other character rejects the whole value.
      const int low = text[i] - 'A', high = text[i + 1] - 'A';
      if (low < 0 || low > 15 || high < 0 || high > 15) return FALSE;
      data.push_back(static_cast<BYTE>(low | (high << 4)));
    }
  }
  *ppData = new BYTE[data.empty() ? 1 : data.size()];
  // On success the caller owns the array and frees it with delete[]; an empty registry value gives
  // a one-byte array and a count of 0, so the pointer is not null when TRUE is returned.
  if (!data.empty()) std::memcpy(*ppData, data.data(), data.size());
  *pBytes = static_cast<UINT>(data.size());
  return TRUE;
}

BOOL CWinApp::WriteProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE pData, UINT nBytes) {
  if (m_pszRegistryKey) {
    HKEY section = OpenKey(lpszSection, true);
    if (!section) return FALSE;
    const LSTATUS status = ::RegSetValueExA(section, lpszEntry, 0, REG_BINARY, pData, nBytes);
    ::RegCloseKey(section);
    return status == ERROR_SUCCESS;
  }
  std::string text;
  text.reserve(nBytes * 2u);
  for (UINT i = 0; i < nBytes; ++i) {
    // Writes the low half first, the order GetProfileBinary reads: 0x15 becomes "FB".
    text += static_cast<char>('A' + (pData[i] & 0x0F));
    text += static_cast<char>('A' + ((pData[i] >> 4) & 0x0F));
  }
  return WriteProfileString(lpszSection, lpszEntry, text.c_str());
}

// Recent files

void CWinApp::LoadStdProfileSettings(UINT nMaxMRU) {
  // The menu has command ids for 16 files, ID_FILE_MRU_FILE1 to ID_FILE_MRU_FILE16, so entries
  // beyond that could not be chosen.
  if (nMaxMRU > 16) nMaxMRU = 16;
  if (nMaxMRU != 0) {
    delete m_pRecentFileList;
    m_pRecentFileList =
        new CRecentFileList(0, AFX_RECENT_FILE_SECTION, AFX_RECENT_FILE_ENTRY, static_cast<int>(nMaxMRU));
    m_pRecentFileList->ReadList();
  }
  m_nNumPreviewPages = GetProfileInt("Settings", "PreviewPages", 0);
}

void CWinApp::SaveStdProfileSettings() {
  if (m_pRecentFileList) m_pRecentFileList->WriteList();
  if (m_nNumPreviewPages != 0) WriteProfileInt("Settings", "PreviewPages", static_cast<int>(m_nNumPreviewPages));
}

void CWinApp::AddToRecentFileList(LPCTSTR lpszPathName) {
  if (m_pRecentFileList && lpszPathName) m_pRecentFileList->Add(lpszPathName);
}

// The base opens nothing, and OnOpenRecentFile takes its null for a failure and removes the entry,
// so an application that offers recent files has to override this.
CDocument* CWinApp::OpenDocumentFile(LPCTSTR) { return nullptr; }

BEGIN_MESSAGE_MAP(CWinApp, CWinThread)
ON_COMMAND(ID_APP_EXIT, OnAppExit)
ON_UPDATE_COMMAND_UI(ID_FILE_MRU_FILE1, OnUpdateRecentFileMenu)
ON_COMMAND_EX_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE16, OnOpenRecentFile)
END_MESSAGE_MAP()

void CWinApp::OnAppExit() {
  // WM_CLOSE leaves the decision to the window, whose handler may still refuse, for instance over
  // unsaved changes.
  if (m_pMainWnd && m_pMainWnd->m_hWnd) m_pMainWnd->SendMessage(WM_CLOSE);
}

void CWinApp::OnUpdateRecentFileMenu(CCmdUI* pCmdUI) {
  if (!m_pRecentFileList) {
    pCmdUI->Enable(FALSE);
    return;
  }
  m_pRecentFileList->UpdateMenu(pCmdUI);
}

BOOL CWinApp::OnOpenRecentFile(UINT nID) {
  if (!m_pRecentFileList) return FALSE;
  const int index = static_cast<int>(nID) - ID_FILE_MRU_FILE1;
  // FALSE tells the command routing that nothing was handled here. The id ID_FILE_MRU_FILE1 + 2
  // gives index 2, the third file, which is refused when the list has only two places or that
  // place is empty.
  if (index < 0 || index >= m_pRecentFileList->GetSize() || (*m_pRecentFileList)[index].IsEmpty()) return FALSE;
  // A file that no longer opens leaves the list.
  if (!OpenDocumentFile((*m_pRecentFileList)[index])) m_pRecentFileList->Remove(index);
  return TRUE;
}
