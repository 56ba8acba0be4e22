// CHeaderCtrl: image lists and owner drawing.
#include "platform/framework/HeaderCtrl.h"

// Wraps the header's image list calls, turning raw handles into CImageList objects through
// FromHandle, and turns a reflected WM_DRAWITEM into a call of the virtual DrawItem.
IMPLEMENT_DYNAMIC(CHeaderCtrl, CWnd)

CImageList* CHeaderCtrl::SetImageList(CImageList* pImageList) {
  // A null object sends a null handle, which takes the image list off the header.
  HIMAGELIST list = pImageList ? pImageList->m_hImageList : nullptr;
  return CImageList::FromHandle(
      reinterpret_cast<HIMAGELIST>(SendMessage(HDM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(list))));
}

CImageList* CHeaderCtrl::GetImageList() const {
  return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(::SendMessageA(m_hWnd, HDM_GETIMAGELIST, 0, 0)));
}

BOOL CHeaderCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message != WM_DRAWITEM) return CWnd::OnChildNotify(message, wParam, lParam, pResult);
  DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
  if (pResult) *pResult = TRUE;
  return TRUE;
}
