// CFileDialog: the framework's open and save dialogs on GetOpenFileName and GetSaveFileName. The object is attached
// to the explorer-style child (the hook's dialog); the file dialog with the standard controls is its parent.
#pragma once

#include <string>

#include "platform/framework/Dialog.h"
#include "platform/framework/Templates.h"
#include "platform/windowing/CommonDialogs.h"

class CFileDialog : public CDialog {
  DECLARE_DYNAMIC(CFileDialog)

 public:
  // The filter is "Description|*.ext|Description|*.a;*.b|", as the framework takes it; explorer style and the hook
  // are added to the flags.
  explicit CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt = nullptr, LPCTSTR lpszFileName = nullptr,
                       DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR lpszFilter = nullptr,
                       CWnd* pParentWnd = nullptr);
  ~CFileDialog() override;

  // IDOK or IDCANCEL (0 when the dialog failed; CommDlgExtendedError says why).
  INT_PTR DoModal() override;

  // The choice: while the dialog is open, what it shows; afterwards, what the user chose.
  CString GetPathName() const;
  CString GetFileName() const;
  CString GetFileExt() const;
  CString GetFileTitle() const;
  CString GetFolderPath() const;
  BOOL GetReadOnlyPref() const { return (m_ofn.Flags & OFN_READONLY) != 0; }
  // Multiple selection: the chosen paths one after another.
  POSITION GetStartPosition() const;
  CString GetNextPathName(POSITION& pos) const;

  // While open: a standard control's text, hiding it, the default extension.
  void SetControlText(int nID, LPCSTR lpsz);
  void HideControl(int nID);
  void SetDefExt(LPCSTR lpsz);

  OPENFILENAMEA m_ofn;

 protected:
  // What the dialog tells the hook: the name chosen (TRUE refuses it), the selection, the folder, the type, the
  // end of its initialisation.
  virtual BOOL OnFileNameOK();
  virtual void OnFileNameChange();
  virtual void OnFolderChange();
  virtual void OnTypeChange();
  virtual void OnInitDone();

  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  // The child has no OK or Cancel of its own.
  void OnOK() override {}
  void OnCancel() override {}

  BOOL m_bOpenFileDialog;
  char m_szFileTitle[64];
  char m_szFileName[MAX_PATH * 4];

  friend UINT_PTR CALLBACK AfxFileDialogHook(HWND, UINT, WPARAM, LPARAM);

  // The filter with NULs for the record's separators.
  std::string m_filterText;

 private:
  HWND FileDialogWindow() const;
  CString AskDialog(UINT message) const;
};

UINT_PTR CALLBACK AfxFileDialogHook(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
