// The part of the application's services that the user-interface layer supplies: the one-line input dialog.
#include "ui/UiServices.h"

#include "ui/InputDlg.h"

bool CUiServices::RunInputDialog(HWND parent, int promptId, char* text, int size) {
  const HWND owner = parent ? parent : MainFrameWindow();
  CInputDlg dialog(static_cast<UINT>(promptId), text, size, owner ? CWnd::FromHandle(owner) : nullptr);
  const bool ok = DoModalRefocus(dialog) == IDOK;
  if (parent) SetFocus(parent);
  return ok;
}
