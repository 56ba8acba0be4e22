// CListCtrl: the framework's wrapper of the list view control.
#pragma once

#include <memory>

#include "platform/controls/ListView.h"
#include "platform/framework/Controls.h"
#include "platform/framework/HeaderCtrl.h"
#include "platform/framework/ImageList.h"
#include "platform/framework/Templates.h"
#include "platform/framework/Wnd.h"

// Wraps the list view control: most methods turn typed arguments into one LVM_ message and cast
// the reply, while those that build structures or keep wrappers are defined out of line. Items,
// texts and columns live in the control, so the window must exist before they are used. Queries
// declared const go through Get, the rest through CWnd's SendMessage. The only state held here is
// the two wrappers, for the header and for the label editor, which the list creates when first
// needed and owns until it is destroyed.
class CListCtrl : public CWnd {
  DECLARE_DYNAMIC(CListCtrl)

 public:
  CListCtrl() = default;
  ~CListCtrl() override;
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create(WC_LISTVIEWA, nullptr, dwStyle, rect, pParentWnd, nID);
  }

  // Colours and image lists
  COLORREF GetBkColor() const { return static_cast<COLORREF>(Get(LVM_GETBKCOLOR, 0, 0)); }
  BOOL SetBkColor(COLORREF cr) { return static_cast<BOOL>(SendMessage(LVM_SETBKCOLOR, 0, static_cast<LPARAM>(cr))); }
  COLORREF GetTextColor() const { return static_cast<COLORREF>(Get(LVM_GETTEXTCOLOR, 0, 0)); }
  BOOL SetTextColor(COLORREF cr) {
    return static_cast<BOOL>(SendMessage(LVM_SETTEXTCOLOR, 0, static_cast<LPARAM>(cr)));
  }
  COLORREF GetTextBkColor() const { return static_cast<COLORREF>(Get(LVM_GETTEXTBKCOLOR, 0, 0)); }
  // CLR_NONE leaves the text background transparent, so that the list's own background shows
  // through.
  BOOL SetTextBkColor(COLORREF cr) {
    return static_cast<BOOL>(SendMessage(LVM_SETTEXTBKCOLOR, 0, static_cast<LPARAM>(cr)));
  }
  CImageList* GetImageList(int nImageList) const;
  CImageList* SetImageList(CImageList* pImageList, int nImageListType);

  // Items
  int GetItemCount() const { return static_cast<int>(Get(LVM_GETITEMCOUNT, 0, 0)); }
  // Tells the control how many items to prepare for; in an LVS_OWNERDATA list it sets the actual
  // number of items.
  BOOL SetItemCount(int nItems) {
    return static_cast<BOOL>(SendMessage(LVM_SETITEMCOUNT, static_cast<WPARAM>(nItems), 0));
  }
  // The caller fills in the mask, iItem and iSubItem first; for text, the buffer and its size as
  // well.
  BOOL GetItem(LVITEM* pItem) const { return static_cast<BOOL>(Get(LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(pItem))); }
  BOOL SetItem(const LVITEM* pItem) {
    return static_cast<BOOL>(SendMessage(LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(pItem)));
  }
  BOOL SetItem(int nItem, int nSubItem, UINT nMask, LPCTSTR lpszItem, int nImage, UINT nState, UINT nStateMask,
               LPARAM lParam);
  // Returns the index the item really got, which in a sorting list can differ from the one asked
  // for, or -1 on failure. Use the returned index for the calls that follow.
  int InsertItem(const LVITEM* pItem) {
    return static_cast<int>(SendMessage(LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(pItem)));
  }
  // The zeros stand for fields outside the mask, so the control does not read them.
  int InsertItem(int nItem, LPCTSTR lpszItem) { return InsertItem(LVIF_TEXT, nItem, lpszItem, 0, 0, 0, 0); }
  int InsertItem(int nItem, LPCTSTR lpszItem, int nImage) {
    return InsertItem(LVIF_TEXT | LVIF_IMAGE, nItem, lpszItem, 0, 0, nImage, 0);
  }
  int InsertItem(UINT nMask, int nItem, LPCTSTR lpszItem, UINT nState, UINT nStateMask, int nImage, LPARAM lParam);
  BOOL DeleteItem(int nItem) { return static_cast<BOOL>(SendMessage(LVM_DELETEITEM, static_cast<WPARAM>(nItem), 0)); }
  BOOL DeleteAllItems() { return static_cast<BOOL>(SendMessage(LVM_DELETEALLITEMS, 0, 0)); }
  CString GetItemText(int nItem, int nSubItem) const;
  int GetItemText(int nItem, int nSubItem, LPTSTR lpszText, int nLen) const;
  BOOL SetItemText(int nItem, int nSubItem, LPCTSTR lpszText);
  DWORD_PTR GetItemData(int nItem) const;
  // The data belongs to the whole row, hence sub-item 0. A mask of LVIF_PARAM alone leaves the
  // text, image and state untouched.
  BOOL SetItemData(int nItem, DWORD_PTR dwData) {
    return SetItem(nItem, 0, LVIF_PARAM, nullptr, 0, 0, 0, static_cast<LPARAM>(dwData));
  }
  // Only the bits named in nMask come back meaningful, so ask for each state that is to be tested.
  UINT GetItemState(int nItem, UINT nMask) const {
    return static_cast<UINT>(Get(LVM_GETITEMSTATE, static_cast<WPARAM>(nItem), static_cast<LPARAM>(nMask)));
  }
  // The control reads just state and stateMask from pItem; the row comes from nItem.
  BOOL SetItemState(int nItem, LVITEM* pItem) {
    return static_cast<BOOL>(
        SendMessage(LVM_SETITEMSTATE, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(pItem)));
  }
  BOOL SetItemState(int nItem, UINT nState, UINT nMask);
  // The mask names the state bits that the program stores itself and the control asks for when it
  // needs them.
  UINT GetCallbackMask() const { return static_cast<UINT>(Get(LVM_GETCALLBACKMASK, 0, 0)); }
  BOOL SetCallbackMask(UINT nMask) { return static_cast<BOOL>(SendMessage(LVM_SETCALLBACKMASK, nMask, 0)); }
  // The search starts after nItem and leaves it out, so -1 begins at the first item. Returns -1
  // when nothing matches.
  int GetNextItem(int nItem, int nFlags) const {
    return static_cast<int>(Get(LVM_GETNEXTITEM, static_cast<WPARAM>(nItem), MAKELPARAM(nFlags, 0)));
  }
  UINT GetSelectedCount() const { return static_cast<UINT>(Get(LVM_GETSELECTEDCOUNT, 0, 0)); }
  // Walks the selected items: a position stands for the next selected item's index plus one.
  POSITION GetFirstSelectedItemPosition() const;
  int GetNextSelectedItem(POSITION& pos) const;
  // The mark is the item from which a multiple selection is extended; -1 means there is none.
  int GetSelectionMark() const { return static_cast<int>(Get(LVM_GETSELECTIONMARK, 0, 0)); }
  // Returns the previous mark.
  int SetSelectionMark(int iIndex) {
    return static_cast<int>(SendMessage(LVM_SETSELECTIONMARK, 0, static_cast<LPARAM>(iIndex)));
  }
  // As in GetNextItem, the item at nStart is left out, so the default of -1 searches from the
  // beginning.
  int FindItem(LVFINDINFO* pFindInfo, int nStart = -1) const {
    return static_cast<int>(Get(LVM_FINDITEMA, static_cast<WPARAM>(nStart), reinterpret_cast<LPARAM>(pFindInfo)));
  }
  // The callback is given the lParam values of two items, not their indexes, with dwData as its
  // third argument. Items therefore need telling data before sorting, and indexes saved earlier no
  // longer fit afterwards.
  BOOL SortItems(PFNLVCOMPARE pfnCompare, DWORD_PTR dwData) {
    return static_cast<BOOL>(SendMessage(LVM_SORTITEMS, dwData, reinterpret_cast<LPARAM>(pfnCompare)));
  }

  // Places, hit tests and scrolling
  BOOL GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const;
  BOOL GetSubItemRect(int iItem, int iSubItem, int nArea, CRect& ref);
  BOOL GetItemPosition(int nItem, LPPOINT lpPoint) const {
    return static_cast<BOOL>(Get(LVM_GETITEMPOSITION, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(lpPoint)));
  }
  // This message takes a pointer to a POINT and so keeps full 32-bit co-ordinates. Pointing at the
  // parameter works because SendMessage returns only after the control has handled it.
  BOOL SetItemPosition(int nItem, POINT pt) {
    return static_cast<BOOL>(
        SendMessage(LVM_SETITEMPOSITION32, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(&pt)));
  }
  BOOL GetViewRect(LPRECT lpRect) const {
    return static_cast<BOOL>(Get(LVM_GETVIEWRECT, 0, reinterpret_cast<LPARAM>(lpRect)));
  }
  BOOL GetOrigin(LPPOINT lpPoint) const {
    return static_cast<BOOL>(Get(LVM_GETORIGIN, 0, reinterpret_cast<LPARAM>(lpPoint)));
  }
  // Measures the text alone; a column sized to this width needs some padding added, or the text is
  // cut.
  int GetStringWidth(LPCTSTR lpsz) const {
    return static_cast<int>(Get(LVM_GETSTRINGWIDTHA, 0, reinterpret_cast<LPARAM>(lpsz)));
  }
  // The caller sets pt in client co-ordinates; the control fills in flags and iItem. Returns -1
  // when no item is there.
  int HitTest(LVHITTESTINFO* pHitTestInfo) const {
    return static_cast<int>(Get(LVM_HITTEST, 0, reinterpret_cast<LPARAM>(pHitTestInfo)));
  }
  int HitTest(CPoint pt, UINT* pFlags = nullptr) const;
  // Also fills in iSubItem, so it can tell which column of a row was hit.
  int SubItemHitTest(LPLVHITTESTINFO pInfo) {
    return static_cast<int>(SendMessage(LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(pInfo)));
  }
  // With bPartialOK nonzero, an item that already shows in part counts as visible and causes no
  // scrolling.
  BOOL EnsureVisible(int nItem, BOOL bPartialOK) {
    return static_cast<BOOL>(SendMessage(LVM_ENSUREVISIBLE, static_cast<WPARAM>(nItem), bPartialOK));
  }
  // The amounts are relative to the present place, not a position to scroll to.
  BOOL Scroll(CSize size) {
    return static_cast<BOOL>(SendMessage(LVM_SCROLL, static_cast<WPARAM>(size.cx), static_cast<LPARAM>(size.cy)));
  }
  int GetTopIndex() const { return static_cast<int>(Get(LVM_GETTOPINDEX, 0, 0)); }
  // Counts only rows that fit completely, so a row cut off at the bottom is not included.
  int GetCountPerPage() const { return static_cast<int>(Get(LVM_GETCOUNTPERPAGE, 0, 0)); }
  // Only marks the rows from nFirst to nLast for painting; call UpdateWindow afterwards if they
  // must appear at once.
  BOOL RedrawItems(int nFirst, int nLast) {
    return static_cast<BOOL>(SendMessage(LVM_REDRAWITEMS, static_cast<WPARAM>(nFirst), nLast));
  }
  BOOL Update(int nItem) { return static_cast<BOOL>(SendMessage(LVM_UPDATE, static_cast<WPARAM>(nItem), 0)); }
  BOOL Arrange(UINT nCode) { return static_cast<BOOL>(SendMessage(LVM_ARRANGE, nCode, 0)); }

  // Columns
  int InsertColumn(int nCol, const LVCOLUMN* pColumn) {
    return static_cast<int>(
        SendMessage(LVM_INSERTCOLUMNA, static_cast<WPARAM>(nCol), reinterpret_cast<LPARAM>(pColumn)));
  }
  // A width of -1 leaves the column as wide as nothing; a sub-item of -1 gives it the column's index.
  int InsertColumn(int nCol, LPCTSTR lpszColumnHeading, int nFormat = LVCFMT_LEFT, int nWidth = -1, int nSubItem = -1);
  BOOL DeleteColumn(int nCol) { return static_cast<BOOL>(SendMessage(LVM_DELETECOLUMN, static_cast<WPARAM>(nCol), 0)); }
  // The mask in pColumn has to be set beforehand, and the text buffer too when the heading is
  // wanted.
  BOOL GetColumn(int nCol, LVCOLUMN* pColumn) const {
    return static_cast<BOOL>(Get(LVM_GETCOLUMNA, static_cast<WPARAM>(nCol), reinterpret_cast<LPARAM>(pColumn)));
  }
  BOOL SetColumn(int nCol, const LVCOLUMN* pColumn) {
    return static_cast<BOOL>(SendMessage(LVM_SETCOLUMNA, static_cast<WPARAM>(nCol), reinterpret_cast<LPARAM>(pColumn)));
  }
  int GetColumnWidth(int nCol) const { return static_cast<int>(Get(LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(nCol), 0)); }
  // Besides a width in pixels, cx may be LVSCW_AUTOSIZE to fit the items or
  // LVSCW_AUTOSIZE_USEHEADER to fit the heading. MAKELPARAM keeps only the low 16 bits.
  BOOL SetColumnWidth(int nCol, int cx) {
    return static_cast<BOOL>(SendMessage(LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(nCol), MAKELPARAM(cx, 0)));
  }
  // The list's header as a CHeaderCtrl: the object subclassing it, else one this list keeps for it.
  CHeaderCtrl* GetHeaderCtrl();
  DWORD GetExtendedStyle() const { return static_cast<DWORD>(Get(LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0)); }
  // The zero in wParam means no mask, so the whole set of extended styles is replaced. To add one
  // style, combine it with GetExtendedStyle() first. Returns the previous styles.
  DWORD SetExtendedStyle(DWORD dwNewStyle) {
    return static_cast<DWORD>(SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, static_cast<LPARAM>(dwNewStyle)));
  }

  // Label editing: the edit control as a CEdit this list keeps for it; null when no label is being edited.
  CEdit* EditLabel(int nItem);
  // Only looks for an edit in progress, whereas EditLabel starts one.
  CEdit* GetEditControl();

  // Owner-drawn rows (LVS_OWNERDRAWFIXED) draw here when the parent reflects WM_DRAWITEM.
  virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) { (void)lpDrawItemStruct; }

 protected:
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  // Sends straight to m_hWnd, which lets the const queries share one path.
  LRESULT Get(UINT message, WPARAM wParam, LPARAM lParam) const {
    return ::SendMessageA(m_hWnd, message, wParam, lParam);
  }
  // Shared by EditLabel and GetEditControl, so both give the same object for the same edit window.
  CEdit* EditWrapper(HWND hWnd);

  // Both wrappers are reused once made, so a pointer handed out stays valid as long as the list
  // does, although the window handle inside it may change.
  std::unique_ptr<CEdit> m_labelEdit;
  std::unique_ptr<CHeaderCtrl> m_header;
};
