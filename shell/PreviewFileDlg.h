// The open-file dialog with a preview pane, for projects, block files and bitmaps: the platform's file dialog made
// half as tall again, with a "&Önizleme" switch, the picture of the highlighted file and the project's name below.
#pragma once

#include "platform/framework.h"
#include "platform/win32.h"
#include "ui/FilePreviewCtrl.h"

class CPreviewFileDlg : public CFileDialog {
  DECLARE_DYNAMIC(CPreviewFileDlg)

 public:
  // The framework's file dialog with the explorer style and the child template 13770 added.
  CPreviewFileDlg(BOOL bOpenFileDialog, LPCTSTR lpszDefExt = nullptr, LPCTSTR lpszFileName = nullptr,
                  DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR lpszFilter = nullptr,
                  CWnd* pParentWnd = nullptr);

  BOOL OnInitDialog() override;

  CFilePreviewCtrl& GetPreview() { return m_preview; }

 protected:
  void OnFileNameChange() override;
  void OnFolderChange() override;

  afx_msg void OnPreviewSwitched();
  afx_msg BOOL OnQueryNewPalette();
  afx_msg void OnPaletteChanged(CWnd* pFocusWnd);
  afx_msg void OnSetFocus(CWnd* pOldWnd);
  DECLARE_MESSAGE_MAP()

 private:
  // Empty name, no picture, the cross.
  void ClearPreview();
  // The highlighted file's picture (and a project's name), when the switch is on.
  void PreviewSelection();

  CFilePreviewCtrl m_preview;
};

// Lets the user-interface layer's project preview drive the shell's drawing windows. CPreviewFileDlg installs it
// when it is made; tests that render previews without the dialog call it themselves.
void InstallPreviewWindowOps();
