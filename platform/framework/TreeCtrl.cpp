// CTreeCtrl: the item records it builds for the control, image lists and the label edit box.
#include "platform/framework/TreeCtrl.h"

#include <cstring>

// Item reads and writes go through a zeroed TVITEM whose mask tells the control which fields
// count; the longer overloads of SetItem and InsertItem only pack their arguments and pass the
// record to the pointer overloads. Label editing shares one member, m_labelEdit, which LabelEdit
// attaches to whichever edit box the control reports.
IMPLEMENT_DYNAMIC(CTreeCtrl, CWnd)

CImageList* CTreeCtrl::GetImageList(int nImageList) const {
  return CImageList::FromHandle(
      reinterpret_cast<HIMAGELIST>(::SendMessageA(m_hWnd, TVM_GETIMAGELIST, static_cast<WPARAM>(nImageList), 0)));
}

// Returns the list that was set before, which the tree view does not destroy. A null pImageList
// removes the current one.
CImageList* CTreeCtrl::SetImageList(CImageList* pImageList, int nImageListType) {
  return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(
      SendMessage(TVM_SETIMAGELIST, static_cast<WPARAM>(nImageListType),
                  reinterpret_cast<LPARAM>(pImageList ? pImageList->GetSafeHandle() : nullptr))));
}

BOOL CTreeCtrl::ItemHasChildren(HTREEITEM hItem) const {
  TVITEM item{};
  item.mask = TVIF_HANDLE | TVIF_CHILDREN;
  item.hItem = hItem;
  return GetItem(&item) && item.cChildren != 0;
}

BOOL CTreeCtrl::SetItem(HTREEITEM hItem, UINT nMask, LPCTSTR lpszItem, int nImage, int nSelectedImage, UINT nState,
                        UINT nStateMask, LPARAM lParam) {
  TVITEM item{};
  // Only fields named in nMask are applied: with TVIF_TEXT alone, the image, state and lParam
  // arguments are ignored.
  item.mask = nMask | TVIF_HANDLE;
  item.hItem = hItem;
  item.pszText = const_cast<LPSTR>(lpszItem);
  item.iImage = nImage;
  item.iSelectedImage = nSelectedImage;
  item.state = nState;
  item.stateMask = nStateMask;
  item.lParam = lParam;
  return SetItem(&item);
}

CString CTreeCtrl::GetItemText(HTREEITEM hItem) const {
  char buffer[1024] = {};
  TVITEM item{};
  item.mask = TVIF_HANDLE | TVIF_TEXT;
  item.hItem = hItem;
  item.pszText = buffer;
  item.cchTextMax = sizeof buffer;
  // The control may redirect pszText instead of filling the buffer, so the pointer is read back.
  // The callback marker is not an address and must be caught before a string is built from it.
  if (!GetItem(&item) || item.pszText == LPSTR_TEXTCALLBACK) return CString();
  return CString(item.pszText);
}

BOOL CTreeCtrl::GetItemImage(HTREEITEM hItem, int& nImage, int& nSelectedImage) const {
  TVITEM item{};
  item.mask = TVIF_HANDLE | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
  item.hItem = hItem;
  // On failure both output arguments keep their old values.
  if (!GetItem(&item)) return FALSE;
  nImage = item.iImage;
  nSelectedImage = item.iSelectedImage;
  return TRUE;
}

DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM hItem) const {
  TVITEM item{};
  item.mask = TVIF_HANDLE | TVIF_PARAM;
  item.hItem = hItem;
  // A result of 0 can mean either a failed read or a stored value of 0.
  return GetItem(&item) ? static_cast<DWORD_PTR>(item.lParam) : 0;
}

BOOL CTreeCtrl::GetItemRect(HTREEITEM hItem, LPRECT lpRect, BOOL bTextOnly) const {
  if (!lpRect) return FALSE;
  std::memcpy(lpRect, &hItem, sizeof hItem);  // the message finds the item's handle where the rectangle goes
  // FALSE, as for an item under a collapsed parent, means lpRect holds no usable rectangle, since
  // the handle has already overwritten its first bytes.
  return static_cast<BOOL>(
      ::SendMessageA(m_hWnd, TVM_GETITEMRECT, static_cast<WPARAM>(bTextOnly), reinterpret_cast<LPARAM>(lpRect)));
}

HTREEITEM CTreeCtrl::InsertItem(UINT nMask, LPCTSTR lpszItem, int nImage, int nSelectedImage, UINT nState,
                                UINT nStateMask, LPARAM lParam, HTREEITEM hParent, HTREEITEM hInsertAfter) {
  TVINSERTSTRUCT insert{};
  insert.hParent = hParent;
  insert.hInsertAfter = hInsertAfter;
  insert.item.mask = nMask;
  insert.item.pszText = const_cast<LPSTR>(lpszItem);
  insert.item.iImage = nImage;
  insert.item.iSelectedImage = nSelectedImage;
  insert.item.state = nState;
  insert.item.stateMask = nStateMask;
  insert.item.lParam = lParam;
  return InsertItem(&insert);
}

HTREEITEM CTreeCtrl::HitTest(CPoint pt, UINT* pFlags) const {
  TVHITTESTINFO info{};
  info.pt = pt;
  HTREEITEM hItem = HitTest(&info);
  // Written even when no item is hit, so the caller can learn where the point fell.
  if (pFlags) *pFlags = info.flags;
  return hItem;
}

// The returned pointer is the shared member, so a later call with another edit box re-aims it. The
// same window is not subclassed twice, and an old one is released before the new one is attached.
CEdit* CTreeCtrl::LabelEdit(HWND hEdit) {
  if (!hEdit) return nullptr;
  if (m_labelEdit.m_hWnd != hEdit) {
    if (m_labelEdit.m_hWnd) m_labelEdit.UnsubclassWindow();
    // Subclassed, so the wrapper lets go of the window by itself when the edit ends.
    m_labelEdit.SubclassWindow(hEdit);
  }
  return &m_labelEdit;
}

CEdit* CTreeCtrl::EditLabel(HTREEITEM hItem) {
  // If the control refuses to start editing it returns null, which LabelEdit passes on as a null
  // pointer.
  return LabelEdit(reinterpret_cast<HWND>(SendMessage(TVM_EDITLABEL, 0, reinterpret_cast<LPARAM>(hItem))));
}

CEdit* CTreeCtrl::GetEditControl() { return LabelEdit(reinterpret_cast<HWND>(SendMessage(TVM_GETEDITCONTROL, 0, 0))); }
