// CTabCtrl: the framework's wrapper of the tab control.
#pragma once

#include "platform/controls/TabControl.h"
#include "platform/framework/Wnd.h"

// Turns method calls into TCM_ messages to the control's window and casts the replies to the
// declared types; no tab data is kept here. The object needs a window, from Create for instance,
// before the messages have a target. Const methods send straight to m_hWnd, the other messages go
// through the inherited SendMessage. The text forms of InsertItem fill a TCITEMA and end in the
// overload that takes one.
class CTabCtrl : public CWnd {
  DECLARE_DYNAMIC(CTabCtrl)

 public:
  CTabCtrl() = default;
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create(WC_TABCONTROLA, nullptr, dwStyle, rect, pParentWnd, nID);
  }

  int GetItemCount() const { return static_cast<int>(::SendMessageA(m_hWnd, TCM_GETITEMCOUNT, 0, 0)); }
  // The caller sets the mask to choose the fields wanted and, for text, supplies the buffer and
  // its size.
  BOOL GetItem(int nItem, TCITEM* pTabCtrlItem) const {
    return static_cast<BOOL>(::SendMessageA(m_hWnd, TCM_GETITEMA, nItem, reinterpret_cast<LPARAM>(pTabCtrlItem)));
  }
  BOOL SetItem(int nItem, TCITEM* pTabCtrlItem) {
    return static_cast<BOOL>(SendMessage(TCM_SETITEMA, nItem, reinterpret_cast<LPARAM>(pTabCtrlItem)));
  }
  LONG InsertItem(int nItem, TCITEM* pTabCtrlItem) {
    return static_cast<LONG>(SendMessage(TCM_INSERTITEMA, nItem, reinterpret_cast<LPARAM>(pTabCtrlItem)));
  }
  LONG InsertItem(int nItem, LPCTSTR lpszItem) {
    TCITEMA item{};
    // The mask tells the control which fields to read; the others stay zero.
    item.mask = TCIF_TEXT;
    // TCITEMA serves reading and writing, so its text pointer is not const; an insertion only
    // reads through it.
    item.pszText = const_cast<LPSTR>(lpszItem);
    return InsertItem(nItem, &item);
  }
  LONG InsertItem(int nItem, LPCTSTR lpszItem, int nImage) {
    TCITEMA item{};
    // Without TCIF_IMAGE the control would ignore iImage.
    item.mask = TCIF_TEXT | TCIF_IMAGE;
    item.pszText = const_cast<LPSTR>(lpszItem);
    item.iImage = nImage;
    return InsertItem(nItem, &item);
  }
  BOOL DeleteItem(int nItem) { return static_cast<BOOL>(SendMessage(TCM_DELETEITEM, nItem, 0)); }
  BOOL DeleteAllItems() { return static_cast<BOOL>(SendMessage(TCM_DELETEALLITEMS, 0, 0)); }
  BOOL GetItemRect(int nItem, LPRECT lpRect) const {
    return static_cast<BOOL>(::SendMessageA(m_hWnd, TCM_GETITEMRECT, nItem, reinterpret_cast<LPARAM>(lpRect)));
  }
  int GetCurSel() const { return static_cast<int>(::SendMessageA(m_hWnd, TCM_GETCURSEL, 0, 0)); }
  // Selects without notifying the parent; the previous selection, or -1.
  int SetCurSel(int nItem) { return static_cast<int>(SendMessage(TCM_SETCURSEL, nItem, 0)); }
  int GetCurFocus() const { return static_cast<int>(::SendMessageA(m_hWnd, TCM_GETCURFOCUS, 0, 0)); }
  void SetCurFocus(int nItem) { SendMessage(TCM_SETCURFOCUS, nItem, 0); }
  // bLarger: from a display area to the window rectangle that holds it; else the other way.
  void AdjustRect(BOOL bLarger, LPRECT lpRect) {
    SendMessage(TCM_ADJUSTRECT, static_cast<WPARAM>(bLarger), reinterpret_cast<LPARAM>(lpRect));
  }
  // The caller fills in the point, in client coordinates; the result is the tab's index, or -1
  // when none is there.
  int HitTest(TCHITTESTINFO* pHitTestInfo) const {
    return static_cast<int>(::SendMessageA(m_hWnd, TCM_HITTEST, 0, reinterpret_cast<LPARAM>(pHitTestInfo)));
  }
  int GetRowCount() const { return static_cast<int>(::SendMessageA(m_hWnd, TCM_GETROWCOUNT, 0, 0)); }
};
