// CColorDialog: runs ChooseColor with the shared custom colours.
#include "platform/framework/ColorDialog.h"

#include "platform/framework/WinApp.h"

// Fills a CHOOSECOLORA in the constructor and hands it to the system in DoModal, which leaves the
// chosen colour in rgbResult for GetColor.
IMPLEMENT_DYNAMIC(CColorDialog, CDialog)

COLORREF* PASCAL CColorDialog::GetSavedCustomColors() {
  // ChooseColor writes the user's changes back into this array, so the next dialog shows them.
  static COLORREF custom[16] = {
      RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
      RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
      RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
      RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
  };
  return custom;
}

CColorDialog::CColorDialog(COLORREF clrInit, DWORD dwFlags, CWnd* pParentWnd) {
  m_pParentWnd = pParentWnd;
  m_cc = CHOOSECOLORA{};
  m_cc.lStructSize = sizeof m_cc;
  m_cc.lpCustColors = GetSavedCustomColors();
  m_cc.Flags = dwFlags;
  m_cc.rgbResult = clrInit;
  // Black is 0, so starting on black needs CC_RGBINIT in dwFlags.
  if (clrInit != 0) m_cc.Flags |= CC_RGBINIT;
}

INT_PTR CColorDialog::DoModal() {
  m_cc.hwndOwner = m_pParentWnd ? m_pParentWnd->GetSafeHwnd() : ::GetActiveWindow();
  // A failed call also gives IDCANCEL.
  return ::ChooseColorA(&m_cc) ? IDOK : IDCANCEL;
}
