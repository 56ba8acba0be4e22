// CListBox and CCheckListBox: owner-draw hand-back, and the check list's own drawing, checks and toggling.
#include "platform/framework/ListBox.h"
#include "platform/framework/OwnerDrawReflection.h"

#include <algorithm>

// Gives the list box overridable owner-draw hooks and builds on them a list that draws a check box
// before each item. Messages reflected by the parent enter at OnChildNotify and reach the virtual
// hooks. The check list holds its check and enabled states in m_items, which WindowProc updates
// alongside the control's own insertions and deletions, so LB_ messages sent directly are followed
// too. Clicks and Space end in Toggle, which changes the state through SetCheck and then tells the
// parent.
IMPLEMENT_DYNAMIC(CListBox, CWnd)
IMPLEMENT_DYNAMIC(CCheckListBox, CListBox)

// CListBox

void CListBox::GetText(int nIndex, CString& rString) const {
  const int length = GetTextLen(nIndex);
  // A bad index gives LB_ERR, which is -1; the string is emptied so that the caller does not read
  // old text.
  if (length < 0) {
    rString.Empty();
    return;
  }
  GetText(nIndex, rString.GetBuffer(length));
  rString.ReleaseBuffer();
}

UINT CListBox::ItemFromPoint(CPoint pt, BOOL& bOutside) const {
  // The reply packs two values: the low word is the item's index, the high word is nonzero when
  // the point is outside the items.
  const LRESULT result = Send(LB_ITEMFROMPOINT, 0, MAKELPARAM(pt.x, pt.y));
  bOutside = HIWORD(result) != 0;
  return LOWORD(result);
}

void CListBox::DrawItem(LPDRAWITEMSTRUCT) {}
void CListBox::MeasureItem(LPMEASUREITEMSTRUCT) {}
// Zero means the two items rank equal, so a sorted list without strings needs an override to get
// an order.
int CListBox::CompareItem(LPCOMPAREITEMSTRUCT) { return 0; }
void CListBox::DeleteItem(LPDELETEITEMSTRUCT) {}

BOOL CListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (ReflectOwnerDrawMessage(*this, message, lParam, pResult)) return TRUE;
  return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}

// CCheckListBox

namespace {
// The check box is drawn as a button's: 13 pixels square, with a pixel of room round it.
const int kBoxSize = 13;
}  // namespace

BOOL CCheckListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  // LBS_HASSTRINGS makes the control keep the text that DrawItem reads back through GetText;
  // LBS_OWNERDRAWFIXED brings the drawing here with one height for all items.
  return CListBox::Create(dwStyle | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, rect, pParentWnd, nID);
}

int CCheckListBox::CheckBoxSize() const { return kBoxSize + 2; }

void CCheckListBox::PreSubclassWindow() {
  CListBox::PreSubclassWindow();
  // A list being subclassed may already hold items, so each gets a default entry, unchecked and
  // enabled. The max turns an LB_ERR count of -1 into an empty vector.
  m_items.assign(static_cast<size_t>(std::max(0, GetCount())), ItemState{});
  // The items must be tall enough for the box, whatever the parent said when the list was made.
  if ((GetStyle() & LBS_OWNERDRAWFIXED) && GetItemHeight(0) < CheckBoxSize()) SetItemHeight(0, CheckBoxSize());
}

void CCheckListBox::SetCheck(int nIndex, int nCheck) {
  // The bound is m_items, not the control's count, so an LB_ERR passed on from a failed search is
  // simply ignored.
  if (nIndex < 0 || nIndex >= static_cast<int>(m_items.size())) return;
  m_items[static_cast<size_t>(nIndex)].check = nCheck;
  CRect r;
  // Only this item is repainted, and without erasing, since DrawItem fills the whole item
  // rectangle itself.
  if (GetItemRect(nIndex, &r) != LB_ERR) InvalidateRect(&r, FALSE);
}

int CCheckListBox::GetCheck(int nIndex) const {
  if (nIndex < 0 || nIndex >= static_cast<int>(m_items.size())) return 0;
  return m_items[static_cast<size_t>(nIndex)].check;
}

void CCheckListBox::Enable(int nIndex, BOOL bEnabled) {
  if (nIndex < 0 || nIndex >= static_cast<int>(m_items.size())) return;
  m_items[static_cast<size_t>(nIndex)].enabled = bEnabled != FALSE;
  Invalidate(FALSE);
}

BOOL CCheckListBox::IsEnabled(int nIndex) const {
  if (nIndex < 0 || nIndex >= static_cast<int>(m_items.size())) return FALSE;
  return m_items[static_cast<size_t>(nIndex)].enabled;
}

CRect CCheckListBox::OnGetCheckPosition(CRect rectItem, CRect) {
  // Centres the box vertically. An item 20 pixels high with its top at 40 gives 40 + (20 - 13) / 2
  // = 43, so the box runs from 43 to 56.
  const int top = rectItem.top + (rectItem.Height() - kBoxSize) / 2;
  return CRect(rectItem.left + 1, top, rectItem.left + 1 + kBoxSize, top + kBoxSize);
}

void CCheckListBox::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) {
  // Only ever raises the height: 12 becomes 15, while 20 stays 20.
  lpMeasureItemStruct->itemHeight = std::max<UINT>(lpMeasureItemStruct->itemHeight, CheckBoxSize());
}

void CCheckListBox::DrawItem(LPDRAWITEMSTRUCT d) {
  HDC dc = d->hDC;
  const CRect item(d->rcItem);
  const int index = static_cast<int>(d->itemID);
  // The parent is asked for the background brush, as it is for an ordinary list box. The brush is
  // not made here, so it is not deleted here either.
  HBRUSH background = reinterpret_cast<HBRUSH>(::SendMessageA(
      ::GetParent(m_hWnd), WM_CTLCOLORLISTBOX, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(m_hWnd)));
  if (!background) background = ::GetSysColorBrush(COLOR_WINDOW);
  ::FillRect(dc, &item, background);
  // An itemID of -1 stands for an empty list that has the focus: it gets the background and
  // perhaps a focus rectangle, but no box or text.
  if (index < 0 || index >= GetCount()) {
    if (d->itemState & ODS_FOCUS) ::DrawFocusRect(dc, &item);
    return;
  }
  const bool enabled = IsWindowEnabled() && IsEnabled(index);
  CRect box = OnGetCheckPosition(item, CRect(0, 0, kBoxSize, kBoxSize));
  const int check = GetCheck(index);
  UINT state = DFCS_BUTTONCHECK;
  if (check == 1) state |= DFCS_CHECKED;
  // Assigned rather than or-ed in: the third state is a different kind of button, drawn with its
  // checked flag set.
  if (check == 2) state = DFCS_BUTTON3STATE | DFCS_CHECKED;
  if (!enabled) state |= DFCS_INACTIVE;
  ::DrawFrameControl(dc, &box, DFC_BUTTON, state);

  CRect text(box.right + 2, item.top, item.right, item.bottom);
  const bool selected = (d->itemState & ODS_SELECTED) != 0;
  // The highlight starts two pixels right of the box, so the box keeps the ordinary background
  // when the item is selected.
  if (selected) ::FillRect(dc, &text, ::GetSysColorBrush(COLOR_HIGHLIGHT));
  CString label;
  GetText(index, label);
  HFONT font = reinterpret_cast<HFONT>(::SendMessageA(m_hWnd, WM_GETFONT, 0, 0));
  // A null font means the control uses the system font; the DC then keeps the font it came with.
  HGDIOBJ oldFont = font ? ::SelectObject(dc, font) : nullptr;
  // The DC belongs to whoever sent the draw request, so the old mode, colour and font are saved
  // here and put back after the text.
  const int oldMode = ::SetBkMode(dc, TRANSPARENT);
  const COLORREF oldColour = ::SetTextColor(dc, ::GetSysColor(!enabled   ? COLOR_GRAYTEXT
                                                              : selected ? COLOR_HIGHLIGHTTEXT
                                                                         : COLOR_WINDOWTEXT));
  CRect textArea = text;
  textArea.left += 2;
  ::DrawTextA(dc, label, label.GetLength(), &textArea, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  ::SetTextColor(dc, oldColour);
  ::SetBkMode(dc, oldMode);
  if (oldFont) ::SelectObject(dc, oldFont);
  if (d->itemState & ODS_FOCUS) ::DrawFocusRect(dc, &text);
}

void CCheckListBox::Toggle(int nIndex) {
  // A disabled or unknown item neither changes nor notifies the parent.
  if (nIndex < 0 || nIndex >= static_cast<int>(m_items.size()) || !IsEnabled(nIndex)) return;
  const int check = GetCheck(nIndex);
  // The state changes before the notification goes out, so a parent that calls GetCheck in its
  // handler sees the new value. Styles without automatic checking still notify, which is the
  // parent's cue to call SetCheck.
  switch (m_nStyle) {
    case BS_AUTOCHECKBOX:
      // An item in state 2 becomes 1 here, as does an unchecked one.
      SetCheck(nIndex, check == 1 ? 0 : 1);
      break;
    case BS_AUTO3STATE:
      // Cycles 0, 1, 2 and back to 0.
      SetCheck(nIndex, (check + 1) % 3);
      break;
    default:
      break;  // the program checks a plain box itself
  }
  ::SendMessageA(::GetParent(m_hWnd), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), CLBN_CHKCHANGE),
                 reinterpret_cast<LPARAM>(m_hWnd));
}

LRESULT CCheckListBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case LB_ADDSTRING:
    case LB_INSERTSTRING: {
      // The control goes first because only its reply tells where the item landed: in a sorted
      // list LB_ADDSTRING may place it in the middle. The new entry goes to the same index and
      // shifts the later ones as the list does. A negative reply is an error and adds no entry.
      const LRESULT index = CListBox::WindowProc(message, wParam, lParam);
      if (index >= 0 && index <= static_cast<LRESULT>(m_items.size()))
        m_items.insert(m_items.begin() + index, ItemState{});
      return index;
    }
    case LB_DELETESTRING: {
      const LRESULT result = CListBox::WindowProc(message, wParam, lParam);
      // The entry goes only after the control has accepted the deletion, so a refused index leaves
      // the states aligned with the items.
      if (result != LB_ERR && wParam < m_items.size()) m_items.erase(m_items.begin() + static_cast<ptrdiff_t>(wParam));
      return result;
    }
    case LB_RESETCONTENT:
      m_items.clear();
      return CListBox::WindowProc(message, wParam, lParam);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      // The list handles the press first, so the selection has already moved when Toggle notifies
      // the parent.
      const LRESULT result = CListBox::WindowProc(message, wParam, lParam);
      BOOL outside = FALSE;
      const CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      const int index = static_cast<int>(ItemFromPoint(point, outside));
      if (!outside) {
        CRect item;
        GetItemRect(index, &item);
        // With the item's left edge at 0 the box spans 1 to 14, and the test below accepts x from
        // 0 to 14, so the margins on both sides of the box count as the box.
        const CRect box = OnGetCheckPosition(item, CRect(0, 0, kBoxSize, kBoxSize));
        // A double click on the text toggles too, as a quick way to check an item.
        if (point.x < box.right + 1 || message == WM_LBUTTONDBLCLK) Toggle(index);
      }
      return result;
    }
    case WM_KEYDOWN:
      if (wParam == VK_SPACE) {
        const int index = GetCaretIndex();
        // With single selection Space does nothing but toggle. In the multiple-selection styles
        // the list has its own use for Space, so it gets the key before the check changes.
        if (!(GetStyle() & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL))) {
          Toggle(index);
          return 0;
        }
        const LRESULT result = CListBox::WindowProc(message, wParam, lParam);
        Toggle(index);
        return result;
      }
      break;
    case WM_CHAR:
      // The same key press also arrives as a character; it is dropped so that the list does not
      // search for an item starting with a space.
      if (wParam == ' ') return 0;
      break;
    default:
      break;
  }
  return CListBox::WindowProc(message, wParam, lParam);
}
