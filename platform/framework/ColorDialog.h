// CColorDialog: the framework's colour dialog on ChooseColor, with the custom colours kept for the program's run.
#pragma once

#include "platform/framework/Dialog.h"
#include "platform/windowing/CommonDialogs.h"

class CColorDialog : public CDialog {
  DECLARE_DYNAMIC(CColorDialog)

 public:
  // A nonzero starting colour is shown chosen (CC_RGBINIT).
  explicit CColorDialog(COLORREF clrInit = 0, DWORD dwFlags = 0, CWnd* pParentWnd = nullptr);
  // IDOK or IDCANCEL.
  INT_PTR DoModal() override;
  COLORREF GetColor() const { return m_cc.rgbResult; }
  // The 16 custom colours all colour dialogs share (white at first).
  static COLORREF* PASCAL GetSavedCustomColors();

  CHOOSECOLORA m_cc;
};
