// CListCtrl: the list view wrapper's composite calls and the wrappers it keeps for its header and label editor.
#include "platform/framework/ListCtrl.h"

#include <vector>

// Holds the list view calls that take more than one plain message: filling item and column
// structures, growing a text buffer, walking the selection and wrapping handles as objects. For
// the header and the label editor, a permanent object already attached to the window is preferred;
// otherwise a wrapper owned by the list is pointed at the current handle. Those handles are
// borrowed, so the destructor clears them before the wrappers go. Owner drawing enters at
// OnChildNotify and ends in DrawItem.
IMPLEMENT_DYNAMIC(CListCtrl, CWnd)

CListCtrl::~CListCtrl() {
  // The wrappers never owned their windows.
  if (m_labelEdit) m_labelEdit->m_hWnd = nullptr;
  if (m_header) m_header->m_hWnd = nullptr;
}

CImageList* CListCtrl::GetImageList(int nImageList) const {
  // The result may be a temporary wrapper, so code that needs the list later should keep the
  // handle and not this pointer.
  return CImageList::FromHandle(
      reinterpret_cast<HIMAGELIST>(Get(LVM_GETIMAGELIST, static_cast<WPARAM>(nImageList), 0)));
}

CImageList* CListCtrl::SetImageList(CImageList* pImageList, int nImageListType) {
  // Null takes the list of that type off the control; the return value wraps the list that was set
  // before.
  HIMAGELIST list = pImageList ? pImageList->m_hImageList : nullptr;
  return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(
      SendMessage(LVM_SETIMAGELIST, static_cast<WPARAM>(nImageListType), reinterpret_cast<LPARAM>(list))));
}

BOOL CListCtrl::SetItem(int nItem, int nSubItem, UINT nMask, LPCTSTR lpszItem, int nImage, UINT nState, UINT nStateMask,
                        LPARAM lParam) {
  LVITEM item{};
  // The mask decides which of the fields below count; arguments whose bit is missing from it are
  // ignored.
  item.mask = nMask;
  item.iItem = nItem;
  item.iSubItem = nSubItem;
  item.state = nState;
  item.stateMask = nStateMask;
  // The structure serves both reading and writing, so its text pointer is not const; setting an
  // item only reads through it.
  item.pszText = const_cast<LPSTR>(lpszItem);
  item.iImage = nImage;
  item.lParam = lParam;
  return SetItem(&item);
}

int CListCtrl::InsertItem(UINT nMask, int nItem, LPCTSTR lpszItem, UINT nState, UINT nStateMask, int nImage,
                          LPARAM lParam) {
  // iSubItem stays 0, because insertion makes a whole row; the texts of its other columns are set
  // afterwards.
  LVITEM item{};
  item.mask = nMask;
  item.iItem = nItem;
  item.state = nState;
  item.stateMask = nStateMask;
  item.pszText = const_cast<LPSTR>(lpszItem);
  item.iImage = nImage;
  item.lParam = lParam;
  return InsertItem(&item);
}

CString CListCtrl::GetItemText(int nItem, int nSubItem) const {
  // A text that fills the buffer may have been cut: ask again with room to spare.
  std::vector<char> buffer(256, '\0');
  for (;;) {
    const int length = GetItemText(nItem, nSubItem, buffer.data(), static_cast<int>(buffer.size()));
    // A text of 255 characters fills the first buffer of 256 with its terminator, looks the same
    // as a cut one, and is fetched again with 512. The doubling stops at 1,048,576 bytes, where
    // the text is taken as it is.
    if (length < static_cast<int>(buffer.size()) - 1 || buffer.size() >= (1u << 20)) break;
    buffer.assign(buffer.size() * 2, '\0');
  }
  return CString(buffer.data());
}

int CListCtrl::GetItemText(int nItem, int nSubItem, LPTSTR lpszText, int nLen) const {
  LVITEM item{};
  // The row travels in wParam, so only the column and the buffer are filled in; no mask is needed.
  item.iSubItem = nSubItem;
  item.pszText = lpszText;
  item.cchTextMax = nLen;
  return static_cast<int>(Get(LVM_GETITEMTEXTA, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(&item)));
}

BOOL CListCtrl::SetItemText(int nItem, int nSubItem, LPCTSTR lpszText) {
  LVITEM item{};
  item.iSubItem = nSubItem;
  item.pszText = const_cast<LPSTR>(lpszText);
  return static_cast<BOOL>(SendMessage(LVM_SETITEMTEXTA, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(&item)));
}

DWORD_PTR CListCtrl::GetItemData(int nItem) const {
  LVITEM item{};
  item.mask = LVIF_PARAM;
  item.iItem = nItem;
  // The result is not checked: the structure starts zeroed, so a failed call gives 0, which looks
  // the same as an item whose data is 0.
  GetItem(&item);
  return static_cast<DWORD_PTR>(item.lParam);
}

BOOL CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask) {
  LVITEM item{};
  item.state = nState;
  // Only bits in nMask change: LVIS_SELECTED in nMask with nState 0 deselects the item. An nItem
  // of -1 applies the change to all items.
  item.stateMask = nMask;
  return SetItemState(nItem, &item);
}

POSITION CListCtrl::GetFirstSelectedItemPosition() const {
  // Searching after -1 includes item 0. Adding one keeps item 0 apart from a null position, while
  // "none found" (-1) becomes null.
  const int first = GetNextItem(-1, LVNI_SELECTED);
  return reinterpret_cast<POSITION>(static_cast<INT_PTR>(first + 1));
}

int CListCtrl::GetNextSelectedItem(POSITION& pos) const {
  const int item = static_cast<int>(reinterpret_cast<INT_PTR>(pos)) - 1;
  // The following item is looked up before this one is returned. With items 2 and 5 selected,
  // position 3 returns 2 and becomes 6; the next call returns 5 and leaves null. The stored index
  // is not adjusted if the caller deletes or inserts rows during the walk.
  pos = reinterpret_cast<POSITION>(static_cast<INT_PTR>(GetNextItem(item, LVNI_SELECTED) + 1));
  return item;
}

BOOL CListCtrl::GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const {
  if (!lpRect) return FALSE;
  // The message reads the wanted part, an LVIR_ code, from the left field before overwriting the
  // rectangle with its answer.
  lpRect->left = static_cast<LONG>(nCode);
  return static_cast<BOOL>(Get(LVM_GETITEMRECT, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(lpRect)));
}

BOOL CListCtrl::GetSubItemRect(int iItem, int iSubItem, int nArea, CRect& ref) {
  // On the way in, left carries the wanted area and top the sub-item; the control replaces both
  // with the real rectangle. On failure ref keeps its old value.
  RECT r{nArea, iSubItem, 0, 0};
  const BOOL ok =
      static_cast<BOOL>(SendMessage(LVM_GETSUBITEMRECT, static_cast<WPARAM>(iItem), reinterpret_cast<LPARAM>(&r)));
  if (ok) ref = r;
  return ok;
}

int CListCtrl::HitTest(CPoint pt, UINT* pFlags) const {
  LVHITTESTINFO info{};
  info.pt = pt;
  const int item = HitTest(&info);
  if (pFlags) *pFlags = info.flags;
  return item;
}

int CListCtrl::InsertColumn(int nCol, LPCTSTR lpszColumnHeading, int nFormat, int nWidth, int nSubItem) {
  LVCOLUMN column{};
  column.mask = LVCF_TEXT | LVCF_FMT;
  column.pszText = const_cast<LPSTR>(lpszColumnHeading);
  column.fmt = nFormat;
  // A field is read only when its mask bit is set, so -1 here means that no width is sent at all.
  if (nWidth != -1) {
    column.mask |= LVCF_WIDTH;
    column.cx = nWidth;
  }
  if (nSubItem != -1) {
    column.mask |= LVCF_SUBITEM;
    column.iSubItem = nSubItem;
  }
  return InsertColumn(nCol, &column);
}

CHeaderCtrl* CListCtrl::GetHeaderCtrl() {
  HWND header = reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER, 0, 0));
  if (!header) return nullptr;
  // The cast also rejects an object of another class attached to the header; the list's own
  // wrapper is used then.
  if (auto* own = dynamic_cast<CHeaderCtrl*>(CWnd::FromHandlePermanent(header))) return own;
  if (!m_header) m_header = std::make_unique<CHeaderCtrl>();
  // Refreshed on every call, and set directly, so the wrapper follows the current window without
  // being attached to it.
  m_header->m_hWnd = header;
  return m_header.get();
}

CEdit* CListCtrl::EditWrapper(HWND hWnd) {
  if (!hWnd) return nullptr;
  if (auto* own = dynamic_cast<CEdit*>(CWnd::FromHandlePermanent(hWnd))) return own;
  if (!m_labelEdit) m_labelEdit = std::make_unique<CEdit>();
  // The control makes a new edit window for each label edit, so the same wrapper is pointed at a
  // new handle. The returned pointer is useful only while that edit lasts.
  m_labelEdit->m_hWnd = hWnd;
  return m_labelEdit.get();
}

CEdit* CListCtrl::EditLabel(int nItem) {
  return EditWrapper(reinterpret_cast<HWND>(SendMessage(LVM_EDITLABELA, static_cast<WPARAM>(nItem), 0)));
}

CEdit* CListCtrl::GetEditControl() {
  return EditWrapper(reinterpret_cast<HWND>(SendMessage(LVM_GETEDITCONTROL, 0, 0)));
}

BOOL CListCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message != WM_DRAWITEM) return CWnd::OnChildNotify(message, wParam, lParam, pResult);
  DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
  if (pResult) *pResult = TRUE;
  return TRUE;
}
