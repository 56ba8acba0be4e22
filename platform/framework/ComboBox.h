// CComboBox: the framework's wrapper of the combo box.
#pragma once

#include "platform/framework/Wnd.h"

// Turns each call into one combo-box message to the window and casts the reply, so the items, the
// selection and the edit text live in the control and not in this object. The window must exist
// before these calls: construct the object, then call Create. Queries go through the const Send,
// and calls that change the control use SendMessage. Failures come back as the control's own
// negative codes, CB_ERR or CB_ERRSPACE, and are not turned into exceptions here. Owner-draw
// messages take the opposite path, from the parent through OnChildNotify to the virtual methods.
class CComboBox : public CWnd {
  DECLARE_DYNAMIC(CComboBox)

 public:
  CComboBox() = default;
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create("ComboBox", nullptr, dwStyle, rect, pParentWnd, nID);
  }

  // Items
  int GetCount() const { return static_cast<int>(Send(CB_GETCOUNT, 0, 0)); }
  // In a box with CBS_SORT the item lands at its sorted place, so use the returned index and do
  // not assume the end.
  int AddString(LPCTSTR lpszString) {
    return static_cast<int>(SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(lpszString)));
  }
  // Index -1 appends, and the list is not sorted even with CBS_SORT.
  int InsertString(int nIndex, LPCTSTR lpszString) {
    return static_cast<int>(
        SendMessage(CB_INSERTSTRING, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpszString)));
  }
  // Returns the number of items left, not the deleted index.
  int DeleteString(UINT nIndex) { return static_cast<int>(SendMessage(CB_DELETESTRING, nIndex, 0)); }
  void ResetContent() { SendMessage(CB_RESETCONTENT, 0, 0); }
  // The buffer must hold GetLBTextLen(nIndex) + 1 characters, since that length leaves out the
  // terminator.
  int GetLBText(int nIndex, LPTSTR lpszText) const {
    return static_cast<int>(Send(CB_GETLBTEXT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpszText)));
  }
  void GetLBText(int nIndex, CString& rString) const;
  int GetLBTextLen(int nIndex) const { return static_cast<int>(Send(CB_GETLBTEXTLEN, static_cast<WPARAM>(nIndex), 0)); }
  // An item storing -1 cannot be told from CB_ERR by this result.
  DWORD_PTR GetItemData(int nIndex) const {
    return static_cast<DWORD_PTR>(Send(CB_GETITEMDATA, static_cast<WPARAM>(nIndex), 0));
  }
  int SetItemData(int nIndex, DWORD_PTR dwItemData) {
    return static_cast<int>(SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(nIndex), static_cast<LPARAM>(dwItemData)));
  }
  void* GetItemDataPtr(int nIndex) const { return reinterpret_cast<void*>(GetItemData(nIndex)); }
  int SetItemDataPtr(int nIndex, void* pData) { return SetItemData(nIndex, reinterpret_cast<DWORD_PTR>(pData)); }
  int GetItemHeight(int nIndex) const {
    return static_cast<int>(Send(CB_GETITEMHEIGHT, static_cast<WPARAM>(nIndex), 0));
  }
  // Index -1 sets the height of the selection field instead of a list item.
  int SetItemHeight(int nIndex, UINT cyItemHeight) {
    return static_cast<int>(SendMessage(CB_SETITEMHEIGHT, static_cast<WPARAM>(nIndex), MAKELPARAM(cyItemHeight, 0)));
  }
  // Reserves memory ahead of adding many items; nBytes is the total for all their strings.
  int InitStorage(int nItems, UINT nBytes) {
    return static_cast<int>(SendMessage(CB_INITSTORAGE, static_cast<WPARAM>(nItems), nBytes));
  }

  // Selection and searching
  int GetCurSel() const { return static_cast<int>(Send(CB_GETCURSEL, 0, 0)); }
  // Passing -1 clears the selection, and the control then returns CB_ERR although nothing failed.
  int SetCurSel(int nSelect) { return static_cast<int>(SendMessage(CB_SETCURSEL, static_cast<WPARAM>(nSelect), 0)); }
  // Matches the beginning of an item without regard to case. The search starts after nStartAfter
  // and wraps round, so -1 searches from the top.
  int FindString(int nStartAfter, LPCTSTR lpszString) const {
    return static_cast<int>(
        Send(CB_FINDSTRING, static_cast<WPARAM>(nStartAfter), reinterpret_cast<LPARAM>(lpszString)));
  }
  // Unlike FindString, the whole item text must match, still without regard to case.
  int FindStringExact(int nIndexStart, LPCTSTR lpszFind) const {
    return static_cast<int>(
        Send(CB_FINDSTRINGEXACT, static_cast<WPARAM>(nIndexStart), reinterpret_cast<LPARAM>(lpszFind)));
  }
  int SelectString(int nStartAfter, LPCTSTR lpszString) {
    return static_cast<int>(
        SendMessage(CB_SELECTSTRING, static_cast<WPARAM>(nStartAfter), reinterpret_cast<LPARAM>(lpszString)));
  }
  int GetTopIndex() const { return static_cast<int>(Send(CB_GETTOPINDEX, 0, 0)); }
  int SetTopIndex(int nIndex) { return static_cast<int>(SendMessage(CB_SETTOPINDEX, static_cast<WPARAM>(nIndex), 0)); }

  // The edit part
  DWORD GetEditSel() const { return static_cast<DWORD>(Send(CB_GETEDITSEL, 0, 0)); }
  // The start goes in the low word and the end in the high word, so positions are limited to 16
  // bits. SetEditSel(0, -1) selects all the text.
  BOOL SetEditSel(int nStartChar, int nEndChar) {
    return static_cast<BOOL>(SendMessage(CB_SETEDITSEL, 0, MAKELPARAM(nStartChar, nEndChar)));
  }
  BOOL LimitText(int nMaxChars) {
    return static_cast<BOOL>(SendMessage(CB_LIMITTEXT, static_cast<WPARAM>(nMaxChars), 0));
  }
  void Clear() { SendMessage(WM_CLEAR, 0, 0); }
  void Copy() { SendMessage(WM_COPY, 0, 0); }
  void Cut() { SendMessage(WM_CUT, 0, 0); }
  void Paste() { SendMessage(WM_PASTE, 0, 0); }

  // The drop-down list
  void ShowDropDown(BOOL bShowIt = TRUE) { SendMessage(CB_SHOWDROPDOWN, static_cast<WPARAM>(bShowIt), 0); }
  BOOL GetDroppedState() const { return static_cast<BOOL>(Send(CB_GETDROPPEDSTATE, 0, 0)); }
  // The rectangle is in screen coordinates.
  void GetDroppedControlRect(LPRECT lprect) const {
    Send(CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(lprect));
  }
  int SetDroppedWidth(UINT nWidth) { return static_cast<int>(SendMessage(CB_SETDROPPEDWIDTH, nWidth, 0)); }
  int GetDroppedWidth() const { return static_cast<int>(Send(CB_GETDROPPEDWIDTH, 0, 0)); }
  int SetExtendedUI(BOOL bExtended = TRUE) {
    return static_cast<int>(SendMessage(CB_SETEXTENDEDUI, static_cast<WPARAM>(bExtended), 0));
  }
  BOOL GetExtendedUI() const { return static_cast<BOOL>(Send(CB_GETEXTENDEDUI, 0, 0)); }
  void SetHorizontalExtent(UINT nExtent) { SendMessage(CB_SETHORIZONTALEXTENT, nExtent, 0); }
  UINT GetHorizontalExtent() const { return static_cast<UINT>(Send(CB_GETHORIZONTALEXTENT, 0, 0)); }

  // Owner drawing: the parent hands WM_DRAWITEM, WM_MEASUREITEM, WM_COMPAREITEM and WM_DELETEITEM back here.
  virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) { (void)lpDrawItemStruct; }
  virtual void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) { (void)lpMeasureItemStruct; }
  // 0 means the two items sort as equal, so a sorted owner-drawn box without CBS_HASSTRINGS needs
  // an override to get an order.
  virtual int CompareItem(LPCOMPAREITEMSTRUCT lpCompareItemStruct) {
    (void)lpCompareItemStruct;
    return 0;
  }
  virtual void DeleteItem(LPDELETEITEMSTRUCT lpDeleteItemStruct) { (void)lpDeleteItemStruct; }
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 protected:
  LRESULT Send(UINT message, WPARAM wParam, LPARAM lParam) const {
    return ::SendMessageA(m_hWnd, message, wParam, lParam);
  }
};
