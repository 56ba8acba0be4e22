// CComboBox: item text into a string, and owner-draw hand-back.
#include "platform/framework/ComboBox.h"
#include "platform/framework/OwnerDrawReflection.h"

// Copies an item's text into a CString and offers owner-draw messages to the box before the base
// class sees them.
IMPLEMENT_DYNAMIC(CComboBox, CWnd)

void CComboBox::GetLBText(int nIndex, CString& rString) const {
  const int length = GetLBTextLen(nIndex);
  // CB_ERR is negative, so a bad index gives an empty string.
  if (length < 0) {
    rString.Empty();
    return;
  }
  GetLBText(nIndex, rString.GetBuffer(length));
  rString.ReleaseBuffer();
}

BOOL CComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (ReflectOwnerDrawMessage(*this, message, lParam, pResult)) return TRUE;
  return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}
