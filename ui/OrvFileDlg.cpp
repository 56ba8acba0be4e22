// COrvFileDlg: the plain file dialog, enlarged by half in width and height when it opens.
#include "ui/OrvFileDlg.h"

IMPLEMENT_DYNAMIC(COrvFileDlg, CFileDialog)

void MoveFileDialogControl(HWND dialog, int id, int dx, int dy, int dw, int dh) {
  HWND control = ::GetDlgItem(dialog, id);
  if (!control) return;
  RECT r;
  ::GetWindowRect(control, &r);
  POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
  ::ScreenToClient(dialog, &corners[0]);
  ::ScreenToClient(dialog, &corners[1]);
  ::SetWindowPos(control, nullptr, corners[0].x + dx, corners[0].y + dy, corners[1].x - corners[0].x + dw,
                 corners[1].y - corners[0].y + dh, SWP_NOZORDER | SWP_NOACTIVATE);
}

COrvFileDlg::COrvFileDlg(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName, DWORD dwFlags,
                         LPCTSTR lpszFilter, CWnd* pParentWnd)
    : CFileDialog(bOpenFileDialog, lpszDefExt, lpszFileName, dwFlags, lpszFilter, pParentWnd) {}

BOOL COrvFileDlg::OnInitDialog() {
  // The object sits on the explorer child; the standard controls belong to its parent.
  HWND dialog = ::GetParent(m_hWnd);
  if (dialog) {
    // Half as large again as the whole window, caption and frame included: grown from the client area and one
    // frame edge, the window would come out short by half a caption, and the last row of controls, moved down by
    // half the height, would fall below its bottom edge.
    RECT r;
    ::GetWindowRect(dialog, &r);
    const int w = r.right - r.left;
    const int h = r.bottom - r.top;
    const int f = w / 2;
    const int g = h / 2;
    ::SetWindowPos(dialog, nullptr, 0, 0, w + f, h + g, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    MoveFileDialogControl(dialog, FILE_DLG_NAME_LABEL, 0, g, 0, 0);
    MoveFileDialogControl(dialog, FILE_DLG_TYPE_LABEL, 0, g, 0, 0);
    MoveFileDialogControl(dialog, FILE_DLG_NAME_EDIT, 0, g, f, 0);
    MoveFileDialogControl(dialog, FILE_DLG_TYPE_COMBO, 0, g, f, 0);
    MoveFileDialogControl(dialog, IDOK, f, g, 0, 0);
    MoveFileDialogControl(dialog, IDCANCEL, f, g, 0, 0);
    MoveFileDialogControl(dialog, FILE_DLG_FILE_LIST, 0, 0, f, g);
    // This system's dialog has a few more controls; they follow their neighbours so the layout stays aligned.
    MoveFileDialogControl(dialog, cmb2, 0, 0, f, 0);
    MoveFileDialogControl(dialog, psh1, f, 0, 0, 0);
    MoveFileDialogControl(dialog, chx1, 0, g, 0, 0);
    MoveFileDialogControl(dialog, pshHelp, f, g, 0, 0);
  }
  CFileDialog::OnInitDialog();
  return TRUE;
}
