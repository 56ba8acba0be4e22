// The "ComboBox" control: simple (an edit over a list), drop-down (an edit and a list that drops as a popup) and
// drop-down list (a selection field and the popup list); its items live in a "ComboLBox" list box.
#include <algorithm>
#include <cstring>
#include <map>
#include <string>

#include "platform/controls/ControlSupport.h"
#include "platform/graphics/Gdi.h"
#include "platform/graphics/TextDraw.h"
#include "platform/graphics/TextOut.h"
#include "platform/system/Resources.h"
#include "platform/windowing/DialogStyles.h"
#include "platform/windowing/Input.h"
#include "platform/windowing/Keyboard.h"
#include "platform/windowing/Message.h"
#include "platform/windowing/Paint.h"
#include "platform/windowing/Window.h"
#include "platform/windowing/WindowActivation.h"
#include "platform/windowing/WindowRects.h"

namespace orv::platform {
namespace {

// The ids Windows gives a combo box's own edit and list.
const int kEditId = 1001;
const int kListId = 1000;

// One record per combo box window, made at WM_NCCREATE and erased at WM_NCDESTROY. Code that holds
// a reference to it must check IsWindow after a notification, because the parent may destroy the
// window there and the record goes with it.
struct ComboState {
  HWND edit = nullptr;
  HWND list = nullptr;
  HFONT font = nullptr;
  int selection = -1;   // the chosen item (the list's highlight may differ while it is dropped)
  int fieldHeight = 0;  // the selection field, edge included
  int fieldItemHeight = 0;
  // Replaced later by WM_WINDOWPOSCHANGING when a drop-down kind is given a new height.
  int droppedHeight = 0;  // the whole height asked for at creation, list included
  // Zero sets no minimum: the list is then as wide as the combo box, since the larger of the two
  // widths is used.
  int droppedWidth = 0;
  bool dropped = false;
  bool focused = false;
  bool buttonDown = false;   // the press that dropped the list is still held
  bool pressInList = false;  // a press inside the dropped list waits for its release
  bool extendedUI = false;
  bool settingText = false;  // our own change of the edit's text is no edit by the user
  // While set, WM_CAPTURECHANGED does not close the list.
  bool forwarding = false;   // the dropped list's scroll bar has the mouse for a moment
};

// A std::map keeps its elements in place, so a ComboState reference stays valid while other combo
// boxes come and go; only erasing its own entry ends it.
std::map<HWND, ComboState>& ComboStates() {
  static std::map<HWND, ComboState> states;
  return states;
}

// Indexing adds an empty record when the window has none, so code that may run for a window
// without a record has to ask IsWindow or count first.
ComboState& StateOf(HWND window) { return ComboStates()[window]; }

// The kind sits in the two low style bits as a number, not as flags: simple is 1, drop-down 2 and
// drop-down list 3. It must be compared for equality, because 3 contains the bits of both others.
LONG Kind(HWND window) { return StyleOf(window) & 3; }
bool OwnerDrawn(HWND window) { return (StyleOf(window) & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0; }
// Without owner drawing the items are always strings; with it they are strings only when
// CBS_HASSTRINGS is given, and otherwise the list holds just the caller's item data.
bool HasStrings(HWND window) { return !OwnerDrawn(window) || (StyleOf(window) & CBS_HASSTRINGS); }

// Answers CB_ERR while there is no list, that is before Create has made it and after WM_DESTROY
// has cleared it. LB_ERR and CB_ERR are both -1, so callers can hand the list's answer on as the
// combo box's own.
LRESULT ToList(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  HWND list = StateOf(window).list;
  return list ? SendMessageA(list, message, wParam, lParam) : CB_ERR;
}

int ItemCount(HWND window) { return static_cast<int>(ToList(window, LB_GETCOUNT)); }

// Gives an empty string for no selection, for items without strings and for an index the list
// refuses. The buffer has one byte more than the length for the terminator LB_GETTEXT writes:
// "Red" needs 4 bytes and is then cut back to 3.
std::string ItemText(HWND window, int index) {
  if (index < 0 || !HasStrings(window)) return std::string();
  const LRESULT length = ToList(window, LB_GETTEXTLEN, static_cast<WPARAM>(index));
  if (length < 0) return std::string();
  std::string text(static_cast<size_t>(length) + 1, '\0');
  ToList(window, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<size_t>(length));
  return text;
}

int FontHeight(HWND window, HFONT font) {
  HDC dc = GetDC(window);
  HGDIOBJ old = SelectObject(dc, FontOr(font));
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  // The old font goes back before the DC is released, so the caller's font is not left selected in
  // it.
  SelectObject(dc, old);
  ReleaseDC(window, dc);
  return tm.tmHeight > 0 ? tm.tmHeight : 16;
}

// The edge, the field and the button, in client co-ordinates.
RECT FieldEdge(HWND window) {
  RECT r;
  GetClientRect(window, &r);
  // In the simple kind the client area also holds the list, so the edge ends at the field's height
  // and not at the client's bottom.
  r.bottom = StateOf(window).fieldHeight;
  return r;
}
RECT ButtonRect(HWND window) {
  RECT r = FieldEdge(window);
  InflateRect(&r, -2, -2);
  // The maximum keeps the button inside the edge of a very narrow box. With a 16 pixel scroll bar,
  // a box 100 wide has its button from 82 to 98; one 15 wide would put the left side at -3, so it
  // stays at 2.
  r.left = std::max(r.left, r.right - GetSystemMetrics(SM_CXVSCROLL));
  return r;
}
RECT FieldRect(HWND window) {
  RECT r = FieldEdge(window);
  InflateRect(&r, -2, -2);
  // The field ends where the button begins; the simple kind has no button and uses the full width.
  // Layout puts the edit in this same rectangle.
  if (Kind(window) != CBS_SIMPLE) r.right = ButtonRect(window).left;
  return r;
}

void Notify(HWND window, WORD code) { NotifyParent(window, code); }

// Puts the chosen item's text into the edit, as our own change.
void ShowSelectionText(HWND window) {
  ComboState& s = StateOf(window);
  if (s.edit) {
    // The edit reports a change made by SetWindowTextA like any other, and EditNotification drops
    // the report while this flag is set. With no selection the text is empty, which clears the
    // edit.
    s.settingText = true;
    const std::string text = ItemText(window, s.selection);
    SetWindowTextA(s.edit, text.c_str());
    SendMessageA(s.edit, EM_SETSEL, 0, -1);
    s.settingText = false;
  }
  InvalidateRect(window, nullptr, FALSE);
}

// Moves the list's highlight in every case, but refreshes the field and notifies only when the
// selection really changes. Callers that must refresh the edit even for the same index call
// ShowSelectionText themselves.
void Choose(HWND window, int index, bool notify) {
  ComboState& s = StateOf(window);
  ToList(window, LB_SETCURSEL, static_cast<WPARAM>(index));
  if (s.selection == index) return;
  s.selection = index;
  ShowSelectionText(window);
  // Sent last, when the selection and the text are already up to date for a parent that reads
  // them, and nothing here touches the state afterwards.
  if (notify) Notify(window, CBN_SELCHANGE);
}

// Layout: the field keeps its height; the simple kind shows its list below it, the others drop theirs.
void Layout(HWND window) {
  ComboState& s = StateOf(window);
  RECT client;
  GetClientRect(window, &client);
  const RECT field = FieldRect(window);
  if (s.edit) {
    SetWindowPos(s.edit, nullptr, field.left, field.top, field.right - field.left, field.bottom - field.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
  if (Kind(window) == CBS_SIMPLE && s.list) {
    // The list gets what is left under the field, never a negative height when the window is
    // shorter than the field. The popup list is not placed here but in PlaceList, each time it
    // drops.
    SetWindowPos(s.list, nullptr, 0, s.fieldHeight, client.right, std::max(0, client.bottom - s.fieldHeight),
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

// Works out the field's height from the font, or from the parent's answer when owner-drawn, and
// then sizes the closed box to it. Create calls it once the list and edit exist, because it ends
// in Layout, which places them.
void Measure(HWND window) {
  ComboState& s = StateOf(window);
  s.fieldItemHeight = FontHeight(window, s.font);
  if (OwnerDrawn(window)) {
    MEASUREITEMSTRUCT m{};
    m.CtlType = ODT_COMBOBOX;
    m.CtlID = static_cast<UINT>(GetDlgCtrlID(window));
    // An item id of -1 asks the parent about the selection field and not about an item of the
    // list.
    m.itemID = static_cast<UINT>(-1);
    // Filled in beforehand, so a parent that leaves the structure alone gets the font's height.
    m.itemHeight = static_cast<UINT>(s.fieldItemHeight);
    SendMessageA(GetParent(window), WM_MEASUREITEM, m.CtlID, reinterpret_cast<LPARAM>(&m));
    s.fieldItemHeight = std::max(1, static_cast<int>(m.itemHeight));
  }
  // The six pixels are two of edge and one of inner margin, at top and bottom. An item height of
  // 13 gives a field of 19; FieldRect takes off 4, and Paint's inset another 2, which leaves 13
  // for the item.
  s.fieldHeight = s.fieldItemHeight + 6;
  if (Kind(window) != CBS_SIMPLE) {
    // A closed combo box is as tall as its field; the list drops below it.
    RECT frame;
    GetWindowRect(window, &frame);
    // The resize passes through WM_WINDOWPOSCHANGING. As fieldHeight is already stored, the new
    // height equals it there and is not mistaken for a new dropped height.
    if (frame.bottom - frame.top != s.fieldHeight)
      SetWindowPos(window, nullptr, 0, 0, frame.right - frame.left, s.fieldHeight,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  // Called directly because no WM_SIZE comes when the window already had the right size.
  Layout(window);
}

// Dropping and closing

void PlaceList(HWND window) {
  ComboState& s = StateOf(window);
  RECT frame;
  GetWindowRect(window, &frame);
  // An empty list, or an ItemCount of -1, is measured as one row, so the popup always has some
  // height.
  const int count = std::max(1, ItemCount(window));
  int itemsHeight = 0;
  for (int i = 0; i < count; ++i) itemsHeight += std::max(1, static_cast<int>(ToList(window, LB_GETITEMHEIGHT, i)));
  // The list is as tall as the template asked, or less when fewer items fill it; the border adds two pixels.
  const int room = std::max(s.droppedHeight - s.fieldHeight, static_cast<int>(ToList(window, LB_GETITEMHEIGHT, 0)) + 2);
  // With a dropped height of 120 and a field of 20 there is room for 100. Three rows of 13 need 39
  // + 2 = 41, so the list is 41 tall; twenty rows need 262, so it is 100 tall and scrolls.
  const int height = std::min(room, itemsHeight + 2);
  const int width = std::max(s.droppedWidth, static_cast<int>(frame.right - frame.left));
  int top = frame.bottom;
  const RECT screen = ScreenRect();
  // The list goes above the box only when it would run past the bottom of the screen and fits
  // entirely above; otherwise it stays below, even if part of it is cut off.
  if (top + height > screen.bottom && frame.top - height >= screen.top) top = frame.top - height;
  SetWindowPos(s.list, HWND_TOPMOST, frame.left, top, width, height, SWP_NOACTIVATE);
}

void DropDown(HWND window) {
  ComboState& s = StateOf(window);
  // The simple kind's list is always in view, so it never drops, and a second call while dropped
  // does nothing.
  if (s.dropped || Kind(window) == CBS_SIMPLE || !s.list) return;
  // Sent before the list is searched and measured, so a parent that fills the list in answer to
  // CBN_DROPDOWN gets it searched and sized with the new items.
  Notify(window, CBN_DROPDOWN);
  if (!IsWindow(window)) return;
  if (s.edit) {
    // The list opens on the item the edit names, if any.
    const std::string text = WindowText(s.edit);
    const LRESULT found =
        ToList(window, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text.c_str()));
    // A text that matches no item gives -1, which removes the highlight. The chosen item in
    // s.selection stays as it is until the list closes.
    ToList(window, LB_SETCURSEL, static_cast<WPARAM>(found));
  } else {
    ToList(window, LB_SETCURSEL, static_cast<WPARAM>(s.selection));
  }
  PlaceList(window);
  s.dropped = true;
  s.pressInList = false;
  // Shown without activation, so the focus stays with the combo box or its edit and the keys keep
  // coming through ComboKey.
  ShowWindow(s.list, SW_SHOWNA);
  // With the capture the combo box gets the mouse wherever it is, which lets it follow the pointer
  // over the list and notice a press elsewhere.
  SetCapture(window);
  InvalidateRect(window, nullptr, FALSE);
}

// Ends the drop and either takes the highlighted item or goes back to the former one. With
// selection 2 and highlight 5, ok makes 5 the selection and sends CBN_SELCHANGE, CBN_SELENDOK and
// CBN_CLOSEUP; without ok the highlight returns to 2 and CBN_SELENDCANCEL and CBN_CLOSEUP follow.
void CloseUp(HWND window, bool ok) {
  ComboState& s = StateOf(window);
  if (!s.dropped) return;
  // Cleared before the capture is released: ReleaseCapture sends WM_CAPTURECHANGED, whose handler
  // would otherwise call CloseUp again as a cancel.
  s.dropped = false;
  s.buttonDown = false;
  s.pressInList = false;
  if (GetCapture() == window) ReleaseCapture();
  const int picked = static_cast<int>(ToList(window, LB_GETCURSEL));
  ShowWindow(s.list, SW_HIDE);
  InvalidateRect(window, nullptr, FALSE);
  // A confirmed close with no highlight, or with the highlight on the item already chosen, changes
  // nothing and sends no CBN_SELCHANGE.
  if (ok && picked >= 0 && picked != s.selection)
    Choose(window, picked, true);
  else if (!ok)
    ToList(window, LB_SETCURSEL, static_cast<WPARAM>(s.selection));
  if (!IsWindow(window)) return;
  Notify(window, ok ? CBN_SELENDOK : CBN_SELENDCANCEL);
  // Each notification may end in the window's destruction, so the next one is sent only if it
  // still exists.
  if (IsWindow(window)) Notify(window, CBN_CLOSEUP);
}

// Mouse while the list is dropped: the combo box holds the capture and reads the point against the list.

POINT InList(HWND window, LPARAM lParam) {
  // The signed macros matter: under capture, a point above or left of the combo box has negative
  // co-ordinates.
  POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  ClientToScreen(window, &p);
  ScreenToClient(StateOf(window).list, &p);
  return p;
}

// The client area leaves out the list's border and scroll bar, so a press on those is not taken
// for a press on an item.
bool InsideListClient(HWND window, POINT p) {
  RECT r;
  GetClientRect(StateOf(window).list, &r);
  return PtInRect(&r, p) != 0;
}

void HoverList(HWND window, POINT p) {
  if (!InsideListClient(window, p)) return;
  const LRESULT hit = ToList(window, LB_ITEMFROMPOINT, 0, MAKELPARAM(p.x, p.y));
  // LB_ITEMFROMPOINT gives the index in the low word and a non-zero high word when the point is on
  // no item, as in blank space below the last one; the highlight then stays put. Only the
  // highlight moves here; s.selection waits for CloseUp.
  if (HIWORD(hit) == 0) ToList(window, LB_SETCURSEL, LOWORD(hit));
}

void DroppedMouseDown(HWND window, LPARAM lParam) {
  ComboState& s = StateOf(window);
  const POINT p = InList(window, lParam);
  if (InsideListClient(window, p)) {
    // The press only highlights; the item is taken in DroppedMouseUp, so the person can still drag
    // to another one.
    s.pressInList = true;
    HoverList(window, p);
    return;
  }
  RECT frame;
  GetWindowRect(s.list, &frame);
  POINT screen{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  ClientToScreen(window, &screen);
  // The client area was ruled out above, so a point within the whole window rectangle lies on the
  // list's border or scroll bar.
  if (PtInRect(&frame, screen)) {
    // The list's scroll bar: let the list follow the press, then take the mouse back.
    s.forwarding = true;
    // The forwarding flag must already be set here, or the loss of capture would close the list.
    ReleaseCapture();
    const LRESULT hit = SendMessageA(s.list, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y));
    SendMessageA(s.list, WM_NCLBUTTONDOWN, static_cast<WPARAM>(hit), MAKELPARAM(screen.x, screen.y));
    s.forwarding = false;
    // IsWindow comes first, because StateOf would add a new record for a window that was destroyed
    // meanwhile.
    if (IsWindow(window) && StateOf(window).dropped) SetCapture(window);
    return;
  }
  // Anywhere else, the combo box itself included, closes the list as it was.
  CloseUp(window, false);
}

void DroppedMouseUp(HWND window, LPARAM lParam) {
  ComboState& s = StateOf(window);
  const POINT p = InList(window, lParam);
  // Two gestures choose an item: pressing the button and dragging into the list, or pressing
  // inside the list. A plain click on the button ends outside the list, so it clears buttonDown
  // and leaves the list open for a second click.
  const bool wasHeld = s.buttonDown || s.pressInList;
  s.buttonDown = false;
  s.pressInList = false;
  if (wasHeld && InsideListClient(window, p)) {
    HoverList(window, p);
    CloseUp(window, true);
  }
}

// Painting

void Paint(HWND window, HDC dc) {
  ComboState& s = StateOf(window);
  RECT client;
  GetClientRect(window, &client);
  const bool enabled = IsWindowEnabled(window);
  HBRUSH brush = ControlColour(window, dc, enabled ? WM_CTLCOLOREDIT : WM_CTLCOLORSTATIC);
  if (Kind(window) == CBS_SIMPLE) {
    RECT below{client.left, s.fieldHeight, client.right, client.bottom};
    FillRect(dc, &below, GetSysColorBrush(COLOR_BTNFACE));
  }
  RECT edge = FieldEdge(window);
  DrawEdge(dc, &edge, EDGE_SUNKEN, BF_RECT);
  RECT field = FieldRect(window);
  FillRect(dc, &field, brush);
  if (Kind(window) != CBS_SIMPLE) {
    RECT button = ButtonRect(window);
    // The button looks pushed only while the press that opened the list is held, not for as long
    // as the list is open.
    DrawFrameControl(
        dc, &button, DFC_SCROLL,
        DFCS_SCROLLCOMBOBOX | (s.dropped && s.buttonDown ? DFCS_PUSHED : 0) | (enabled ? 0 : DFCS_INACTIVE));
  }
  // The edit is a window of its own and paints the text itself.
  if (s.edit) return;
  // The drop-down list's field shows the chosen item, highlighted while the combo box has the focus.
  RECT item = field;
  InflateRect(&item, -1, -1);
  // While the list is dropped the highlight is shown there, so the field goes without.
  const bool highlighted = s.focused && !s.dropped;
  if (OwnerDrawn(window)) {
    DRAWITEMSTRUCT d{};
    d.CtlType = ODT_COMBOBOX;
    d.CtlID = static_cast<UINT>(GetDlgCtrlID(window));
    // With nothing chosen, the -1 reaches the parent as the largest UINT and itemData is 0, so the
    // parent has to recognise an empty field before using either.
    d.itemID = static_cast<UINT>(s.selection);
    d.itemAction = ODA_DRAWENTIRE;
    d.itemState = ODS_COMBOBOXEDIT | (highlighted ? ODS_SELECTED | ODS_FOCUS : 0) | (enabled ? 0 : ODS_DISABLED);
    d.hwndItem = window;
    d.hDC = dc;
    d.rcItem = item;
    d.itemData = s.selection >= 0 ? static_cast<ULONG_PTR>(ToList(window, LB_GETITEMDATA, s.selection)) : 0;
    SendMessageA(GetParent(window), WM_DRAWITEM, d.CtlID, reinterpret_cast<LPARAM>(&d));
    return;
  }
  HGDIOBJ oldFont = SelectObject(dc, FontOr(s.font));
  // Keeps DrawTextA from painting its own background over the brush or the highlight filled in
  // before.
  SetBkMode(dc, TRANSPARENT);
  if (highlighted) {
    FillRect(dc, &item, GetSysColorBrush(COLOR_HIGHLIGHT));
    SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
  } else if (!enabled) {
    SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  }
  const std::string text = ItemText(window, s.selection);
  RECT textRect = item;
  textRect.left += 1;
  // DT_NOPREFIX shows an ampersand in an item as it is instead of underlining the next letter.
  DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &textRect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  if (highlighted) DrawFocusRect(dc, &item);
  SelectObject(dc, oldFont);
}

// Keyboard, for the combo box itself or for its edit: true when the key was the combo box's.
bool ComboKey(HWND window, UINT message, WPARAM key) {
  ComboState& s = StateOf(window);
  const bool alt = message == WM_SYSKEYDOWN;
  // F4 alone, or Alt with Up or Down, toggles the list, and closing it this way takes the
  // highlighted item. Alt+F4 is let through below, so the system can still close the window with
  // it.
  if ((key == VK_F4 && !alt) || (alt && (key == VK_DOWN || key == VK_UP))) {
    if (Kind(window) == CBS_SIMPLE) return false;
    if (s.dropped)
      CloseUp(window, true);
    else
      DropDown(window);
    return true;
  }
  if (alt) return false;
  // Enter takes the highlighted item and Escape cancels, but only while the list is dropped;
  // otherwise both are left to the caller.
  if (s.dropped && (key == VK_RETURN || key == VK_ESCAPE)) {
    CloseUp(window, key == VK_RETURN);
    return true;
  }
  switch (key) {
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT:
      // With the extended interface a closed list opens at the first Down instead of moving.
      if (s.extendedUI && !s.dropped && key == VK_DOWN && Kind(window) != CBS_SIMPLE) {
        DropDown(window);
        return true;
      }
      // With no items the key is still consumed, so in an edit Up and Down do not move the caret.
      if (ItemCount(window) == 0) return true;
      if (ToList(window, LB_GETCURSEL) < 0) {
        ToList(window, LB_SETCARETINDEX, 0);
        // Nothing chosen yet: the first key chooses the first item.
        StateOf(window).selection = -1;
        if (!s.dropped) {
          Choose(window, 0, true);
          return true;
        }
      }
      // The list moves its own highlight and reports LBN_SELCHANGE, which returns through
      // WM_COMMAND to ListNotification; the selection, the text and the parent are brought up to
      // date there.
      SendMessageA(s.list, WM_KEYDOWN, key, 0);
      return true;
    case VK_HOME:
    case VK_END:
      if (s.edit) return false;  // the edit's own keys
      SendMessageA(s.list, WM_KEYDOWN, key, 0);
      return true;
    default:
      return false;
  }
}

// The edit of a simple or drop-down combo box hands the combo box its keys.
WNDPROC& EditProcedure() {
  // Holds the "Edit" class's own procedure, shared by every combo box's edit and stored when the
  // first one is made.
  static WNDPROC procedure = nullptr;
  return procedure;
}

LRESULT CALLBACK ComboEditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND combo = GetParent(edit);
  // Asks count rather than StateOf, so an edit whose combo box has no record does not create one.
  const bool ours = combo && ComboStates().count(combo) != 0;
  if (ours) {
    switch (message) {
      case WM_KEYDOWN:
      case WM_SYSKEYDOWN:
        if (ComboKey(combo, message, wParam)) return 0;
        break;
      case WM_CHAR:
        if (StateOf(combo).dropped && (wParam == '\r' || wParam == 0x1B)) return 0;
        break;
      case WM_GETDLGCODE: {
        LRESULT code = CallWindowProcA(EditProcedure(), edit, message, wParam, lParam);
        // Makes a dialog leave Enter and Escape to the edit while the list is open, instead of
        // pressing its default or cancel button.
        if (StateOf(combo).dropped) code |= DLGC_WANTALLKEYS;
        return code;
      }
      default:
        break;
    }
  }
  return CallWindowProcA(EditProcedure(), edit, message, wParam, lParam);
}

void Create(HWND window, const CREATESTRUCTA* cs) {
  ComboState& s = StateOf(window);
  // Kept before Measure shrinks the window to its field, as the height for the dropped list would
  // be lost after that.
  s.droppedHeight = cs->cy;
  const LONG style = cs->style;
  const LONG kind = style & 3;
  // LBS_NOTIFY is what makes the list report selection changes and double clicks, on which
  // ListNotification depends.
  DWORD listStyle = LBS_COMBOBOX | LBS_NOTIFY | WS_VSCROLL | WS_BORDER;
  if (style & CBS_OWNERDRAWFIXED) listStyle |= LBS_OWNERDRAWFIXED;
  if (style & CBS_OWNERDRAWVARIABLE) listStyle |= LBS_OWNERDRAWVARIABLE;
  if (style & CBS_HASSTRINGS) listStyle |= LBS_HASSTRINGS;
  if (style & CBS_SORT) listStyle |= LBS_SORT;
  if (style & CBS_DISABLENOSCROLL) listStyle |= LBS_DISABLENOSCROLL;
  // The list must keep the exact height Layout or PlaceList gives it and not round it down to
  // whole rows.
  listStyle |= LBS_NOINTEGRALHEIGHT;
  if (kind == CBS_SIMPLE) {
    s.list = CreateWindowExA(0, "ComboLBox", "", listStyle | WS_CHILD | WS_VISIBLE, 0, 0, cs->cx, cs->cy, window,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(kListId)), cs->hInstance, window);
  } else {
    // A popup is not clipped to the parent as a child would be, so it can reach past the dialog's
    // border. The combo box is only its owner.
    s.list = CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, "ComboLBox", "", listStyle | WS_POPUP, 0, 0, cs->cx,
                             cs->cy, window, nullptr, cs->hInstance, window);
  }
  // The drop-down list kind gets no edit, and the rest of the code tells it from the others by
  // s.edit being null.
  if (kind == CBS_SIMPLE || kind == CBS_DROPDOWN) {
    DWORD editStyle = WS_CHILD | WS_VISIBLE | ES_LEFT;
    if (style & CBS_AUTOHSCROLL) editStyle |= ES_AUTOHSCROLL;
    if (style & CBS_UPPERCASE) editStyle |= ES_UPPERCASE;
    if (style & CBS_LOWERCASE) editStyle |= ES_LOWERCASE;
    // The 10 by 10 size is provisional: Measure, at the end of Create, leads to Layout, which fits
    // the edit to the field.
    s.edit = CreateWindowExA(0, "Edit", cs->lpszName ? cs->lpszName : "", editStyle, 0, 0, 10, 10, window,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(kEditId)), cs->hInstance, nullptr);
    if (s.edit) {
      // The class procedure has to be stored before the edit is switched to ComboEditProc, which
      // calls it for whatever it does not handle.
      if (!EditProcedure()) EditProcedure() = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(s.edit, GWLP_WNDPROC));
      SetWindowLongPtrA(s.edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ComboEditProc));
    }
  }
  Measure(window);
}

void SetFont(HWND window, HFONT font, bool redraw) {
  ComboState& s = StateOf(window);
  s.font = font;
  if (s.edit) SendMessageA(s.edit, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  if (s.list) SendMessageA(s.list, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  // An owner-drawn field keeps the height its parent gave, so a new font does not measure it
  // again.
  if (!OwnerDrawn(window)) Measure(window);
  if (redraw) InvalidateRect(window, nullptr, TRUE);
}

// The list tells the combo box what the person chose in it.
void ListNotification(HWND window, WORD code) {
  ComboState& s = StateOf(window);
  if (code == LBN_SELCHANGE) {
    const int picked = static_cast<int>(ToList(window, LB_GETCURSEL));
    // The list may report the item already chosen; the parent hears of it only when the selection
    // is another one.
    if (picked != s.selection) {
      s.selection = picked;
      ShowSelectionText(window);
      Notify(window, CBN_SELCHANGE);
    }
  } else if (code == LBN_DBLCLK && Kind(window) == CBS_SIMPLE) {
    Notify(window, CBN_DBLCLK);
  }
}

void EditNotification(HWND window, WORD code) {
  ComboState& s = StateOf(window);
  switch (code) {
    case EN_CHANGE:
      if (!s.settingText) Notify(window, CBN_EDITCHANGE);
      break;
    case EN_UPDATE:
      if (!s.settingText) Notify(window, CBN_EDITUPDATE);
      break;
    case EN_SETFOCUS:
      // Focus that comes back from another part of the combo box finds the flag set, so the parent
      // gets one CBN_SETFOCUS for the whole stay.
      if (!s.focused) {
        s.focused = true;
        Notify(window, CBN_SETFOCUS);
      }
      break;
    case EN_KILLFOCUS: {
      HWND now = GetFocus();
      // Focus that moves to the combo box itself or to one of its children has not left the
      // control.
      if (now == window || (now && IsChild(window, now))) break;
      CloseUp(window, false);
      if (!IsWindow(window)) break;  // the parent may close the dialog on a notification
      s.focused = false;
      Notify(window, CBN_KILLFOCUS);
      break;
    }
    default:
      break;
  }
}

// Answers the CB_ messages, most of them by passing the matching LB_ message to the list. What the
// list does not know is kept here: the chosen item, the field's and the dropped sizes, and the
// edit.
LRESULT ComboMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  ComboState& s = StateOf(window);
  switch (message) {
    case CB_ADDSTRING:
      return ToList(window, LB_ADDSTRING, 0, lParam);
    case CB_INSERTSTRING:
      return ToList(window, LB_INSERTSTRING, wParam, lParam);
    case CB_DELETESTRING: {
      const LRESULT result = ToList(window, LB_DELETESTRING, wParam);
      // The stored index must follow the items: with selection 5, deleting item 2 makes it 4,
      // deleting item 5 clears it and the text, and deleting item 7 leaves it alone.
      if (result != CB_ERR) {
        const int removed = static_cast<int>(wParam);
        if (s.selection == removed) {
          s.selection = -1;
          ShowSelectionText(window);
        } else if (s.selection > removed) {
          --s.selection;
        }
      }
      return result;
    }
    case CB_RESETCONTENT:
      ToList(window, LB_RESETCONTENT);
      s.selection = -1;
      ShowSelectionText(window);
      return CB_OKAY;
    case CB_GETCOUNT:
      return ItemCount(window);
    case CB_GETCURSEL:
      return s.selection;
    case CB_SETCURSEL: {
      const int index = static_cast<int>(wParam);
      // An index out of range clears the selection as -1 does. Clearing on purpose with -1 also
      // answers CB_ERR, because no item is then selected.
      if (index < -1 || index >= ItemCount(window)) {
        Choose(window, -1, false);
        return CB_ERR;
      }
      Choose(window, index, false);
      // Choose skips the text when the index is unchanged, but the person may have typed over it,
      // so the edit is filled again here.
      ShowSelectionText(window);
      return index < 0 ? CB_ERR : index;
    }
    case CB_GETLBTEXT:
      return ToList(window, LB_GETTEXT, wParam, lParam);
    case CB_GETLBTEXTLEN:
      return ToList(window, LB_GETTEXTLEN, wParam);
    case CB_GETITEMDATA:
      return ToList(window, LB_GETITEMDATA, wParam);
    case CB_SETITEMDATA:
      return ToList(window, LB_SETITEMDATA, wParam, lParam);
    case CB_FINDSTRING:
      return ToList(window, LB_FINDSTRING, wParam, lParam);
    case CB_FINDSTRINGEXACT:
      return ToList(window, LB_FINDSTRINGEXACT, wParam, lParam);
    case CB_SELECTSTRING: {
      const LRESULT found = ToList(window, LB_FINDSTRING, wParam, lParam);
      if (found < 0) return CB_ERR;
      Choose(window, static_cast<int>(found), false);
      ShowSelectionText(window);
      return found;
    }
    case CB_SHOWDROPDOWN:
      if (wParam)
        DropDown(window);
      else
        CloseUp(window, false);
      return TRUE;
    case CB_GETDROPPEDSTATE:
      return s.dropped;
    case CB_GETDROPPEDCONTROLRECT: {
      if (!lParam) return CB_ERR;
      RECT r;
      GetWindowRect(window, &r);
      // Reports the box and list as asked for, measured down from the top of the box, and not
      // where PlaceList last put the popup.
      r.bottom = r.top + std::max(s.droppedHeight, s.fieldHeight);
      *reinterpret_cast<RECT*>(lParam) = r;
      return CB_OKAY;
    }
    case CB_SETITEMHEIGHT:
      // An index of -1 means the selection field; any other index concerns an item of the list.
      if (static_cast<int>(wParam) == -1) {
        if (LOWORD(lParam) == 0) return CB_ERR;
        s.fieldItemHeight = LOWORD(lParam);
        s.fieldHeight = s.fieldItemHeight + 6;
        if (Kind(window) != CBS_SIMPLE) {
          RECT frame;
          GetWindowRect(window, &frame);
          // As in Measure, fieldHeight is stored first, so WM_WINDOWPOSCHANGING leaves
          // droppedHeight alone.
          SetWindowPos(window, nullptr, 0, 0, frame.right - frame.left, s.fieldHeight,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        Layout(window);
        InvalidateRect(window, nullptr, TRUE);
        return CB_OKAY;
      }
      return ToList(window, LB_SETITEMHEIGHT, wParam, lParam);
    case CB_GETITEMHEIGHT:
      if (static_cast<int>(wParam) == -1) return s.fieldItemHeight;
      return ToList(window, LB_GETITEMHEIGHT, wParam);
    case CB_SETEXTENDEDUI:
      s.extendedUI = wParam != 0;
      return CB_OKAY;
    case CB_GETEXTENDEDUI:
      return s.extendedUI;
    case CB_GETDROPPEDWIDTH: {
      RECT r;
      GetWindowRect(window, &r);
      return std::max(s.droppedWidth, static_cast<int>(r.right - r.left));
    }
    case CB_SETDROPPEDWIDTH:
      s.droppedWidth = static_cast<int>(wParam);
      return s.droppedWidth;
    case CB_LIMITTEXT:
      if (!s.edit) return FALSE;
      SendMessageA(s.edit, EM_LIMITTEXT, wParam, 0);
      return TRUE;
    case CB_GETEDITSEL:
      if (!s.edit) return CB_ERR;
      return SendMessageA(s.edit, EM_GETSEL, wParam, lParam);
    case CB_SETEDITSEL:
      if (!s.edit) return CB_ERR;
      // Start and end come packed as two 16-bit halves. The cast to short keeps their sign, so an
      // end of 0xFFFF reaches the edit as -1, the end of the text, and not as 65535.
      SendMessageA(s.edit, EM_SETSEL, static_cast<WPARAM>(static_cast<short>(LOWORD(lParam))),
                   static_cast<short>(HIWORD(lParam)));
      return TRUE;
    case CB_GETTOPINDEX:
      return ToList(window, LB_GETTOPINDEX);
    case CB_SETTOPINDEX:
      return ToList(window, LB_SETTOPINDEX, wParam);
    case CB_GETHORIZONTALEXTENT:
      return ToList(window, LB_GETHORIZONTALEXTENT);
    case CB_SETHORIZONTALEXTENT:
      ToList(window, LB_SETHORIZONTALEXTENT, wParam);
      return 0;
    case CB_INITSTORAGE:
      return ToList(window, LB_INITSTORAGE, wParam, lParam);
    case CB_GETLOCALE:
    case CB_SETLOCALE:
      return ToList(window, LB_GETLOCALE);
    default:
      return CB_ERR;
  }
}

LRESULT CALLBACK ComboBoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // The CB_ messages have consecutive numbers, so one range test sends them all to ComboMessage,
  // which answers CB_ERR to those it has no case for.
  if (message >= CB_GETEDITSEL && message <= CB_INITSTORAGE) return ComboMessage(window, message, wParam, lParam);
  switch (message) {
    case WM_NCCREATE: {
      // Starts from an empty record, even if an earlier call of StateOf already added one for this
      // handle.
      ComboStates()[window] = ComboState{};
      // The combo box keeps no text of its own: the edit or the chosen item is its text.
      CREATESTRUCTA copy = *reinterpret_cast<CREATESTRUCTA*>(lParam);
      // Only the copy is changed: WM_CREATE still gets the real name, and Create uses it as the
      // edit's first text.
      copy.lpszName = "";
      const LRESULT result = DefWindowProcA(window, message, wParam, reinterpret_cast<LPARAM>(&copy));
      // Scroll-bar styles are the list's: the combo box itself shows none.
      SetWindowLongA(window, GWL_STYLE, StyleOf(window) & ~static_cast<LONG>(WS_VSCROLL | WS_HSCROLL));
      return result;
    }
    case WM_CREATE:
      Create(window, reinterpret_cast<const CREATESTRUCTA*>(lParam));
      // Without a list the combo box cannot work, and -1 makes its creation fail.
      return StateOf(window).list ? 0 : -1;
    case WM_DESTROY: {
      ComboState& s = StateOf(window);
      if (s.dropped && GetCapture() == window) ReleaseCapture();
      s.dropped = false;
      // The popup list is no child, so it goes with its combo box by hand.
      if (s.list && Kind(window) != CBS_SIMPLE) DestroyWindow(s.list);
      // From here on ToList answers CB_ERR instead of sending to a destroyed window.
      s.list = nullptr;
      return 0;
    }
    case WM_NCDESTROY:
      // The last message a window receives, after its children are gone, so the edit's and the
      // list's final messages still find the record.
      ComboStates().erase(window);
      return DefWindowProcA(window, message, wParam, lParam);
    case WM_PAINT:
      return PaintControl(window, wParam, Paint);
    case WM_ERASEBKGND:
      // Nothing is erased beforehand, because Paint fills the field and the area below it itself;
      // this avoids flicker.
      return TRUE;
    case WM_WINDOWPOSCHANGING: {
      // As at creation, the height given to a drop-down kind is the height with its list dropped; the closed box
      // stays as tall as its field.
      ComboState& s = StateOf(window);
      auto* pos = reinterpret_cast<WINDOWPOS*>(lParam);
      // The test for fieldHeight lets sizes pass unchanged until Measure has run. After that, with
      // a field of 19, a request for a height of 150 stores 150 as the dropped height and sets the
      // window to 19.
      if (pos && !(pos->flags & SWP_NOSIZE) && Kind(window) != CBS_SIMPLE && s.fieldHeight > 0 &&
          pos->cy != s.fieldHeight) {
        s.droppedHeight = pos->cy;
        pos->cy = s.fieldHeight;
      }
      return DefWindowProcA(window, message, wParam, lParam);
    }
    case WM_SIZE:
      Layout(window);
      return 0;
    case WM_SETFONT:
      SetFont(window, reinterpret_cast<HFONT>(wParam), lParam != 0);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(StateOf(window).font);
    case WM_ENABLE:
      if (StateOf(window).edit) EnableWindow(StateOf(window).edit, wParam != 0);
      InvalidateRect(window, nullptr, TRUE);
      return 0;
    case WM_SETTEXT: {
      ComboState& s = StateOf(window);
      LPCSTR text = lParam ? reinterpret_cast<LPCSTR>(lParam) : "";
      if (s.edit) {
        s.settingText = true;
        SetWindowTextA(s.edit, text);
        s.settingText = false;
        return TRUE;
      }
      // A drop-down list can only show one of its items.
      const LRESULT found = ToList(window, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), lParam);
      if (found < 0) return CB_ERR;
      // A text set by the program sends no CBN_SELCHANGE.
      Choose(window, static_cast<int>(found), false);
      return TRUE;
    }
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH: {
      ComboState& s = StateOf(window);
      if (s.edit) return SendMessageA(s.edit, message, wParam, lParam);
      const std::string text = ItemText(window, s.selection);
      if (message == WM_GETTEXTLENGTH) return static_cast<LRESULT>(text.size());
      if (wParam == 0 || !lParam) return 0;
      // One byte is kept for the terminator: "Green" with a buffer of 4 copies "Gre" and returns
      // 3. A size of 0 has already returned above, as subtracting 1 from it would wrap to a huge
      // count.
      const size_t n = std::min(text.size(), static_cast<size_t>(wParam) - 1);
      std::memcpy(reinterpret_cast<char*>(lParam), text.data(), n);
      reinterpret_cast<char*>(lParam)[n] = '\0';
      return static_cast<LRESULT>(n);
    }
    case WM_GETDLGCODE: {
      LRESULT code = DLGC_WANTARROWS | DLGC_WANTCHARS;
      if (StateOf(window).edit) code |= DLGC_HASSETSEL;
      const MSG* msg = reinterpret_cast<const MSG*>(lParam);
      // The message pointer is null when a dialog asks in general. Enter and Escape are claimed
      // only while the list is open, so they work the dialog's buttons otherwise.
      if (StateOf(window).dropped && msg && msg->message == WM_KEYDOWN &&
          (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE))
        code |= DLGC_WANTALLKEYS;
      return code;
    }
    case EM_SETSEL:
    case EM_GETSEL:
      return StateOf(window).edit ? SendMessageA(StateOf(window).edit, message, wParam, lParam) : CB_ERR;
    case WM_SETFOCUS: {
      ComboState& s = StateOf(window);
      if (s.edit) {
        // The edit's EN_SETFOCUS then sets the focused flag and tells the parent, in
        // EditNotification.
        SetFocus(s.edit);
        return 0;
      }
      s.focused = true;
      InvalidateRect(window, nullptr, FALSE);
      Notify(window, CBN_SETFOCUS);
      return 0;
    }
    case WM_KILLFOCUS: {
      ComboState& s = StateOf(window);
      HWND now = reinterpret_cast<HWND>(wParam);
      // The focus is only passing on to the combo box's own edit, as WM_SETFOCUS arranges.
      if (s.edit && now == s.edit) return 0;
      CloseUp(window, false);
      if (!IsWindow(window)) return 0;
      // The kinds with an edit report the loss of focus through EN_KILLFOCUS instead.
      if (s.focused && !s.edit) {
        s.focused = false;
        InvalidateRect(window, nullptr, FALSE);
        Notify(window, CBN_KILLFOCUS);
      }
      return 0;
    }
    case WM_COMMAND: {
      HWND from = reinterpret_cast<HWND>(lParam);
      // The sender is told by its handle, as the popup list is created without an id. The null
      // test keeps a command with no sender from matching an edit that does not exist.
      if (from && from == StateOf(window).list)
        ListNotification(window, HIWORD(wParam));
      else if (from && from == StateOf(window).edit)
        EditNotification(window, HIWORD(wParam));
      return 0;
    }
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSTATIC:
      // The parent colours the combo box's parts as it colours the combo box.
      return SendMessageA(GetParent(window), message, wParam, lParam);
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM:
    case WM_COMPAREITEM:
      // The list sends its owner-draw messages to the combo box, but the parent is the one that
      // draws and measures the items, so they go on unchanged.
      return SendMessageA(GetParent(window), message, wParam, lParam);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      ComboState& s = StateOf(window);
      if (s.dropped) {
        DroppedMouseDown(window, lParam);
        return 0;
      }
      if (Kind(window) == CBS_SIMPLE) return 0;
      POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      RECT button = ButtonRect(window);
      // With an edit only the button drops the list; in a drop-down list the whole field does.
      if (Kind(window) == CBS_DROPDOWN && !PtInRect(&button, p)) return 0;
      if (GetFocus() != window && GetFocus() != s.edit) SetFocus(window);
      if (!IsWindow(window)) return 0;
      // Set before the drop, so that a drag from the button into the list chooses on release in
      // DroppedMouseUp.
      s.buttonDown = true;
      DropDown(window);
      return 0;
    }
    case WM_MOUSEMOVE:
      if (StateOf(window).dropped) {
        const POINT p = InList(window, lParam);
        ComboState& s = StateOf(window);
        if (s.buttonDown || s.pressInList || InsideListClient(window, p)) HoverList(window, p);
      }
      return 0;
    case WM_LBUTTONUP:
      if (StateOf(window).dropped) DroppedMouseUp(window, lParam);
      return 0;
    case WM_CAPTURECHANGED:
      // Another window taking the mouse cancels the drop, except while DroppedMouseDown has lent
      // it to the list's scroll bar.
      if (StateOf(window).dropped && !StateOf(window).forwarding && reinterpret_cast<HWND>(lParam) != window)
        CloseUp(window, false);
      return 0;
    case WM_MOUSEWHEEL:
      if (StateOf(window).dropped) return SendMessageA(StateOf(window).list, message, wParam, lParam);
      // On a closed combo box a wheel message counts as one Up or Down key, whatever the distance
      // turned; the high word is signed, and positive means away from the user.
      ComboKey(window, WM_KEYDOWN, static_cast<short>(HIWORD(wParam)) > 0 ? VK_UP : VK_DOWN);
      return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      if (ComboKey(window, message, wParam)) return 0;
      // Alt combinations the combo box does not use must reach DefWindowProcA, which handles the
      // menu keys and Alt+F4.
      return message == WM_SYSKEYDOWN ? DefWindowProcA(window, message, wParam, lParam) : 0;
    case WM_CHAR: {
      ComboState& s = StateOf(window);
      if (s.edit) return SendMessageA(s.edit, message, wParam, lParam);
      if (wParam == '\r' || wParam == 0x1B || wParam == '\t') return 0;
      // Typing in a drop-down list chooses by the item's first letters.
      SendMessageA(s.list, WM_CHAR, wParam, lParam);
      return 0;
    }
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

}  // namespace

// Has to run before the first "ComboBox" window is created. The "ComboLBox" and "Edit" classes
// must be registered by then too, since Create makes windows of both.
void RegisterComboBoxClass() { RegisterControlClass("ComboBox", ComboBoxProc, IDC_ARROW); }

}  // namespace orv::platform
