// The program's plain file dialog: the platform's open and save dialog opened half as large again in both
// directions, its controls spread over the larger area.
#pragma once

#include "platform/framework.h"
#include "platform/win32.h"

// Standard controls of the file dialog that the enlarged dialogs move.
inline constexpr int FILE_DLG_TYPE_LABEL = 1089;
inline constexpr int FILE_DLG_NAME_LABEL = 1090;
inline constexpr int FILE_DLG_FILE_LIST = 1120;
inline constexpr int FILE_DLG_TYPE_COMBO = 1136;
inline constexpr int FILE_DLG_NAME_EDIT = 1152;

// Moves the control `id` of `dialog` by (dx, dy) and grows it by (dw, dh), in the dialog's client co-ordinates; a
// control the dialog does not have is skipped.
void MoveFileDialogControl(HWND dialog, int id, int dx, int dy, int dw, int dh);

class COrvFileDlg : public CFileDialog {
  DECLARE_DYNAMIC(COrvFileDlg)

 public:
  COrvFileDlg(BOOL bOpenFileDialog, LPCTSTR lpszDefExt = nullptr, LPCTSTR lpszFileName = nullptr,
              DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR lpszFilter = nullptr,
              CWnd* pParentWnd = nullptr);

  // Enlarges the dialog that holds the standard controls, then the framework's initialisation.
  BOOL OnInitDialog() override;
};
