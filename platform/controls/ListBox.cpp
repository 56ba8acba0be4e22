// The "ListBox" control (and "ComboLBox", the list of a combo box): text or owner-drawn items, single, multiple
// and extended selection, sorting, prefix search with the system's case folding, keyboard and mouse selection and
// a vertical scroll bar. Multi-column layout and LB_DIR are left out: nothing here lists files or columns.
#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/controls/ControlSupport.h"
#include "platform/graphics/Gdi.h"
#include "platform/graphics/TextOut.h"
#include "platform/system/Clock.h"
#include "platform/system/Resources.h"
#include "platform/system/Text.h"
#include "platform/windowing/Dialog.h"
#include "platform/windowing/DialogStyles.h"
#include "platform/windowing/Input.h"
#include "platform/windowing/Keyboard.h"
#include "platform/windowing/Message.h"
#include "platform/windowing/Paint.h"
#include "platform/windowing/ScrollBar.h"
#include "platform/windowing/Window.h"
#include "platform/windowing/WindowActivation.h"
#include "platform/windowing/WindowRects.h"

namespace orv::platform {
namespace {

// Pixels between the item's left edge and its text.
const int kTextMargin = 2;
// Typed characters within this many milliseconds of each other extend one search prefix.
const DWORD kTypeAheadDelay = 1000;

// One row of the list. In a list without strings the inserted value lands in `data` and `text`
// stays empty.
struct Item {
  std::string text;
  ULONG_PTR data = 0;
  // Holds the selection of multiple-selection lists; IsSelected ignores it in a single-selection
  // list, where ListState::current decides.
  bool selected = false;
  int height = 0;  // owner-drawn variable items only
};

// Everything the control remembers for one window. The item indexes use -1 for "none", and Insert
// and Delete move `current`, `caret` and `anchor` so that they follow their items when rows come
// and go.
struct ListState {
  std::vector<Item> items;
  HFONT font = nullptr;
  int top = 0;       // first item shown
  int current = -1;  // the selected item of a single-selection list
  int caret = -1;    // the item with the focus rectangle
  int anchor = -1;   // where an extended range starts
  int itemHeight = 0;
  int horizontalExtent = 0;
  bool focused = false;
  // True from a button press on an item until the release, a loss of focus or another window
  // taking the capture.
  bool tracking = false;
  // Gathers whether the drag changed the selection at any point, so that MouseUp can report the
  // whole drag with one LBN_SELCHANGE.
  bool trackChanged = false;
  // Cleared by WM_SETREDRAW or LBS_NOREDRAW. While it is false, Redraw and UpdateListScrollBar do
  // nothing, and WM_SETREDRAW makes up for both when it is switched on again.
  bool redraw = true;
  bool mayScroll = false;     // created with WS_VSCROLL; the bar itself comes and goes with the need
  int askedHeight = 0;        // the client height asked for at creation, before cutting to whole items
  HWND combo = nullptr;       // the combo box this list belongs to
  std::vector<int> tabStops;  // pixels
  // The search prefix built up by TypeAhead, and below it the tick count of its last character.
  std::string typed;
  DWORD typedAt = 0;
};

// A map keeps references to its entries valid while others are added or erased, so a method may
// hold a ListState& while messages to the owner create or destroy other lists. The reference dies
// when WM_NCDESTROY erases this window's own entry.
std::map<HWND, ListState>& ListBoxStates() {
  static std::map<HWND, ListState> states;
  return states;
}

// Creates an empty state for a handle it does not know, so it must not be called for a window
// after WM_NCDESTROY has erased its entry.
ListState& StateOf(HWND window) { return ListBoxStates()[window]; }

bool OwnerDrawn(HWND window) { return (StyleOf(window) & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0; }
bool Variable(HWND window) { return (StyleOf(window) & LBS_OWNERDRAWVARIABLE) != 0; }
// Text lists hold strings by nature, owner-drawn ones just when LBS_HASSTRINGS asks for it.
// Without strings, the LPARAM of an insertion or a search is a plain value and must not be read as
// a text pointer.
bool HasStrings(HWND window) { return !OwnerDrawn(window) || (StyleOf(window) & LBS_HASSTRINGS); }
// True for both kinds of multiple selection. Code that treats the plain toggling kind apart has to
// test ExtendedSel as well.
bool MultipleSel(HWND window) { return (StyleOf(window) & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0; }
bool ExtendedSel(HWND window) { return (StyleOf(window) & LBS_EXTENDEDSEL) != 0; }
// A combo box's list reports to its combo box even without LBS_NOTIFY. This governs selection
// changes and double clicks; the focus notifications are sent without asking it.
bool Notifies(HWND window) { return (StyleOf(window) & LBS_NOTIFY) != 0 || StateOf(window).combo != nullptr; }

int Count(HWND window) { return static_cast<int>(StateOf(window).items.size()); }
// The index is compared as a signed int, so a WPARAM of -1 is rejected instead of passing as a
// huge number.
bool Valid(HWND window, WPARAM index) {
  return static_cast<int>(index) >= 0 && static_cast<int>(index) < Count(window);
}

// Owner-draw messages of a combo box's list speak for the combo box to its parent.
HWND OwnerOf(HWND window) {
  const ListState& s = StateOf(window);
  return GetParent(s.combo ? s.combo : window);
}
// The handle put in hwndItem of the owner-draw structures, so that the owner sees the combo box
// and not the list inside it.
HWND ItemWindow(HWND window) {
  const ListState& s = StateOf(window);
  return s.combo ? s.combo : window;
}
UINT ControlType(HWND window) { return StateOf(window).combo ? ODT_COMBOBOX : ODT_LISTBOX; }
UINT ControlId(HWND window) { return static_cast<UINT>(GetDlgCtrlID(ItemWindow(window))); }

// A combo box gets WM_COMMAND straight from its list, with control id 0 and the list's handle in
// lParam; a list of its own notifies its parent.
void NotifyList(HWND window, WORD code) {
  const ListState& s = StateOf(window);
  if (s.combo) {
    SendMessageA(s.combo, WM_COMMAND, MAKEWPARAM(0, code), reinterpret_cast<LPARAM>(window));
    return;
  }
  NotifyParent(window, code);
}

// Measures with the list's font selected and puts the old one back before releasing the context.
// The fallback of 16 keeps the height positive if no metrics come back.
int FontHeight(HWND window) {
  HDC dc = GetDC(window);
  HGDIOBJ old = SelectObject(dc, FontOr(StateOf(window).font));
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  SelectObject(dc, old);
  ReleaseDC(window, dc);
  return tm.tmHeight > 0 ? tm.tmHeight : 16;
}

// An index outside a variable-height list gets the common item height, which is what gives the
// empty list's rectangle in LB_GETITEMRECT a size.
int HeightOf(HWND window, int index) {
  const ListState& s = StateOf(window);
  if (Variable(window) && index >= 0 && index < Count(window)) return s.items[static_cast<size_t>(index)].height;
  return s.itemHeight;
}

int ClientHeight(HWND window) {
  RECT r;
  GetClientRect(window, &r);
  return r.bottom - r.top;
}

// How many items fit from `top` on (at least one).
int VisibleFrom(HWND window, int top) {
  // Items count only when they fit whole: in 100 pixels, six items of 16 use 96, and the seventh
  // would need 112.
  const int height = ClientHeight(window);
  int used = 0, n = 0;
  for (int i = top; i < Count(window); ++i) {
    used += HeightOf(window, i);
    if (used > height) break;
    ++n;
  }
  // When all the remaining items fit, a fixed-height list counts the empty room too: three items
  // of 16 pixels in 100 give 100 / 16 = 6. The scroll bar's page then stays that of a full window.
  if (!Variable(window) && n == Count(window) - top) n = std::max(n, height / std::max(1, StateOf(window).itemHeight));
  // An item taller than the window still counts as one, so paging has something to move by.
  return std::max(1, n);
}

// The largest top that still fills the window.
int MaxTop(HWND window) {
  const int count = Count(window);
  // Zero for an empty list keeps the range 0 to MaxTop valid for the std::clamp calls that use it.
  if (count == 0) return 0;
  const int height = ClientHeight(window);
  // Walks up from the end while whole items still fit: with ten items of 16 pixels in 100, the
  // last six fit and the result is 4.
  int used = 0, top = count;
  while (top > 0 && used + HeightOf(window, top - 1) <= height) used += HeightOf(window, --top);
  // If not even the last item fits, `top` is still `count`, one past the end, and is pulled back
  // to the last item.
  return std::min(top, count - 1);
}

// Must run after any change to the item count, the item heights, the window size or `top`, since
// the bar is computed from all four.
void UpdateListScrollBar(HWND window) {
  ListState& s = StateOf(window);
  if (!s.mayScroll || !s.redraw) return;
  // The range counts items, not pixels. With ten items, six visible, the range is 0 to 9 and the
  // page 6, so the thumb stops at 9 - 6 + 1 = 4, the same as MaxTop.
  SCROLLINFO info{sizeof(SCROLLINFO),
                  SIF_RANGE | SIF_PAGE | SIF_POS,
                  0,
                  std::max(0, Count(window) - 1),
                  static_cast<UINT>(VisibleFrom(window, s.top)),
                  s.top,
                  0};
  // With this style the bar stays in place, greyed, when there is nothing to scroll.
  if (StyleOf(window) & LBS_DISABLENOSCROLL) info.fMask |= SIF_DISABLENOSCROLL;
  // The page of a list that cannot scroll covers it whole, so the bar goes away.
  if (MaxTop(window) == 0) info.nPage = static_cast<UINT>(std::max(1, Count(window)));
  SetScrollInfo(window, SB_VERT, &info, TRUE);
}

// Nothing is drawn on the spot: the whole client area is invalidated and PaintList draws it at the
// next WM_PAINT.
void Redraw(HWND window) {
  if (StateOf(window).redraw) InvalidateRect(window, nullptr, TRUE);
}

// Scrolls to an item, taking any number: the clamp lets callers pass `top - 1` or a whole page too
// far without checking. When the clamped value is the present one, neither the bar nor the window
// is touched.
void SetTop(HWND window, int top) {
  ListState& s = StateOf(window);
  top = std::clamp(top, 0, MaxTop(window));
  if (top == s.top) return;
  s.top = top;
  UpdateListScrollBar(window);
  Redraw(window);
}

// Scrolls as little as needed. An item above the view becomes the first one shown, and one already
// wholly visible moves nothing.
void ScrollIntoView(HWND window, int index) {
  if (index < 0 || index >= Count(window)) return;
  ListState& s = StateOf(window);
  if (index < s.top) {
    SetTop(window, index);
    return;
  }
  const int visible = VisibleFrom(window, s.top);
  if (index < s.top + visible) return;
  // The item becomes the last one shown.
  int top = index, used = HeightOf(window, index);
  while (top > 0 && used + HeightOf(window, top - 1) <= ClientHeight(window)) used += HeightOf(window, --top);
  // For item 8 in a 100-pixel window of 16-pixel items, the walk back stops at 3, since items 3 to
  // 8 fill 96 pixels.
  SetTop(window, top);
}

// Client coordinates counted from the first item shown, so items above it get negative ones: with
// `top` 5 and 16-pixel items, item 3 starts at -32.
RECT ItemRect(HWND window, int index) {
  const ListState& s = StateOf(window);
  RECT client;
  GetClientRect(window, &client);
  int y = 0;
  if (index >= s.top) {
    for (int i = s.top; i < index; ++i) y += HeightOf(window, i);
  } else {
    for (int i = index; i < s.top; ++i) y -= HeightOf(window, i);
  }
  return RECT{0, y, client.right, y + HeightOf(window, index)};
}

// The item under a client point, and whether the point lies below the last item or outside the window.
int ItemAt(HWND window, POINT p, bool* outside) {
  const ListState& s = StateOf(window);
  RECT client;
  GetClientRect(window, &client);
  *outside = !PtInRect(&client, p);
  // An empty list is the one case that gives -1; otherwise the result is an index the caller can
  // use even when `outside` is set.
  if (Count(window) == 0) {
    *outside = true;
    return -1;
  }
  // A point above the window gives the item just before the first one shown, so that a drag up
  // there scrolls back by one.
  if (p.y < 0) return std::max(0, s.top - 1);
  int y = 0;
  for (int i = s.top; i < Count(window); ++i) {
    y += HeightOf(window, i);
    if (p.y < y) return i;
  }
  *outside = true;
  // Below the last item the nearest item is still returned. A drag uses it, while a click drops it
  // because of `outside`.
  return Count(window) - 1;
}

// Item measuring: fixed owner-drawn lists ask once, variable ones for each item.
int Measure(HWND window, int index, ULONG_PTR data) {
  // The item's data is passed in and not looked up, because Insert measures an item before it is
  // in the list and Created measures when there are no items at all.
  MEASUREITEMSTRUCT m{};
  m.CtlType = ControlType(window);
  m.CtlID = ControlId(window);
  m.itemID = static_cast<UINT>(index);
  // The font's height is filled in first, so an owner that leaves the field alone gets rows as
  // high as a line of text.
  m.itemHeight = static_cast<UINT>(FontHeight(window));
  m.itemData = data;
  SendMessageA(OwnerOf(window), WM_MEASUREITEM, m.CtlID, reinterpret_cast<LPARAM>(&m));
  // A height of at least 1 keeps zero out of the sums that decide how many items fit.
  return std::max(1, static_cast<int>(m.itemHeight));
}

// Sorting and searching

int Compare(HWND window, const Item& a, int indexB) {
  // Orders an item not yet in the list against one that is; a negative result puts `a` first.
  const Item& b = StateOf(window).items[static_cast<size_t>(indexB)];
  if (HasStrings(window)) return lstrcmpiA(a.text.c_str(), b.text.c_str());
  COMPAREITEMSTRUCT c{};
  c.CtlType = ControlType(window);
  c.CtlID = ControlId(window);
  c.hwndItem = ItemWindow(window);
  // The new item has no index yet, so the owner has to judge it by itemData1.
  c.itemID1 = static_cast<UINT>(-1);
  c.itemData1 = a.data;
  c.itemID2 = static_cast<UINT>(indexB);
  c.itemData2 = b.data;
  // The same fixed locale that LB_GETLOCALE reports.
  c.dwLocaleId = 0x041F;
  return static_cast<int>(SendMessageA(OwnerOf(window), WM_COMPAREITEM, c.CtlID, reinterpret_cast<LPARAM>(&c)));
}

// Case-insensitive in the system's own case folding of code page 1254 (so "i" and "İ" match).
bool StartsWith(const std::string& text, const char* prefix, bool exact) {
  const size_t n = std::strlen(prefix);
  // The length check comes first, so the loop can't read past the item's text. An exact match is a
  // prefix match of equal length.
  if (text.size() < n || (exact && text.size() != n)) return false;
  for (size_t i = 0; i < n; ++i) {
    // The casts to unsigned char keep letters above 0x7F from turning into negative values before
    // folding.
    if (CharUpper1254(static_cast<unsigned char>(text[i])) != CharUpper1254(static_cast<unsigned char>(prefix[i])))
      return false;
  }
  return true;
}

// Searches from the item after `start` round to `start` itself; -1 starts at the top.
int Find(HWND window, WPARAM start, LPARAM key, bool exact) {
  const ListState& s = StateOf(window);
  const int count = Count(window);
  if (count == 0) return LB_ERR;
  // With five items and `start` 2 the order is 3, 4, 0, 1, 2. A `start` of 4 makes `first` 5,
  // which the remainder below turns into 0. A `start` outside the list begins at item 0.
  int first = static_cast<int>(start);
  first = (first < 0 || first >= count) ? 0 : first + 1;
  for (int step = 0; step < count; ++step) {
    const int i = (first + step) % count;
    const Item& item = s.items[static_cast<size_t>(i)];
    // Without strings the key is a value to be compared with the item data. In a text list a null
    // key finds nothing.
    if (!HasStrings(window)) {
      if (item.data == static_cast<ULONG_PTR>(key)) return i;
    } else if (key && StartsWith(item.text, reinterpret_cast<LPCSTR>(key), exact)) {
      return i;
    }
  }
  return LB_ERR;
}

// Items in and out

int Insert(HWND window, int index, LPARAM lParam, bool sorted) {
  // Builds the item, settles its place, measures it if heights vary, and then stores it. Returns
  // the index it got, or LB_ERR for a position past the end, in which case the list is unchanged.
  ListState& s = StateOf(window);
  Item item;
  if (HasStrings(window))
    item.text = lParam ? reinterpret_cast<LPCSTR>(lParam) : "";
  else
    item.data = static_cast<ULONG_PTR>(lParam);
  const int count = Count(window);
  if (sorted) {
    index = count;
    // After the equal items already there, so that equal texts keep the order they came in.
    int low = 0, high = count;
    // The binary search relies on the items already being in order. Adding "b" to a, b, b, c: mid
    // 2 is equal, so low becomes 3; mid 3 is "c", so high becomes 3, and the new item goes in at
    // 3, behind both equals.
    while (low < high) {
      const int mid = (low + high) / 2;
      if (Compare(window, item, mid) < 0)
        high = mid;
      else
        low = mid + 1;
    }
    index = low;
  } else if (index < 0) {
    // A negative index appends. An index equal to the count is allowed as well and does the same.
    index = count;
  } else if (index > count) {
    return LB_ERR;
  }
  // The owner is asked before the item is stored, so while it answers WM_MEASUREITEM the list
  // doesn't yet contain the new item.
  if (Variable(window)) item.height = Measure(window, index, item.data);
  s.items.insert(s.items.begin() + index, std::move(item));
  // Markers at or behind the new item move with their items: a current item 3 becomes 4 after an
  // insertion at 3. A marker of -1 stays, because `index` is not negative here.
  auto shift = [&](int& at) {
    if (at >= index) ++at;
  };
  shift(s.current);
  shift(s.caret);
  shift(s.anchor);
  UpdateListScrollBar(window);
  Redraw(window);
  return index;
}

// Tells the owner of an owner-drawn list that an item is going, so it can release what the item
// data refers to. Call it while the item is still stored, since the data is read from there.
void SendDeleteItem(HWND window, int index) {
  if (!OwnerDrawn(window)) return;
  HWND owner = OwnerOf(window);
  if (!owner) return;
  DELETEITEMSTRUCT d{};
  d.CtlType = ControlType(window);
  d.CtlID = ControlId(window);
  d.itemID = static_cast<UINT>(index);
  d.hwndItem = ItemWindow(window);
  d.itemData = StateOf(window).items[static_cast<size_t>(index)].data;
  SendMessageA(owner, WM_DELETEITEM, d.CtlID, reinterpret_cast<LPARAM>(&d));
}

// Removes one item and returns how many are left, or LB_ERR for a bad index.
LRESULT Delete(HWND window, WPARAM index) {
  if (!Valid(window, index)) return LB_ERR;
  const int at = static_cast<int>(index);
  // The owner's notice has to come before the erase, which would put the next item's data at this
  // index.
  SendDeleteItem(window, at);
  ListState& s = StateOf(window);
  s.items.erase(s.items.begin() + at);
  // A current item or anchor that was on the removed item becomes none; those behind it move up by
  // one.
  auto shift = [&](int& i) {
    if (i == at)
      i = -1;
    else if (i > at)
      --i;
  };
  shift(s.current);
  shift(s.anchor);
  // The caret stays at its index and so passes to the following item. It steps back if the last
  // item went: with five items and the caret on the removed item 4, it becomes 3, and removing a
  // sole item leaves -1.
  if (s.caret > at || (s.caret == at && s.caret >= Count(window))) --s.caret;
  // SetTop would not do here: it returns early when `top` is unchanged, while the scroll bar needs
  // its new range in any case.
  s.top = std::clamp(s.top, 0, MaxTop(window));
  UpdateListScrollBar(window);
  Redraw(window);
  return Count(window);
}

// Empties the list at one go. The owner hears of each item before any is dropped, so the indexes
// it receives are still the real ones.
void Reset(HWND window) {
  for (int i = 0; i < Count(window); ++i) SendDeleteItem(window, i);
  ListState& s = StateOf(window);
  s.items.clear();
  s.current = s.caret = s.anchor = -1;
  s.top = 0;
  UpdateListScrollBar(window);
  Redraw(window);
}

// Selection

bool IsSelected(HWND window, int index) {
  const ListState& s = StateOf(window);
  // Without this check, index -1, used when painting an empty list's focus, would equal a
  // `current` of -1 and count as selected.
  if (index < 0 || index >= Count(window)) return false;
  return MultipleSel(window) ? s.items[static_cast<size_t>(index)].selected : s.current == index;
}

// Sets one item's selection in a multiple-selection list; true when it changed.
bool Select(HWND window, int index, bool on) {
  // The index is not checked here, so callers must pass one that is in the list.
  Item& item = StateOf(window).items[static_cast<size_t>(index)];
  if (item.selected == on) return false;
  item.selected = on;
  return true;
}

// Accepts its ends in either order and cuts them to the list; on an empty list the loop does not
// run.
bool SelectRange(HWND window, int from, int to, bool on) {
  if (from > to) std::swap(from, to);
  from = std::max(0, from);
  to = std::min(Count(window) - 1, to);
  bool changed = false;
  // Select stands on the right of |=, which evaluates it for each item; a logical "or" would stop
  // selecting after the first change.
  for (int i = from; i <= to; ++i) changed |= Select(window, i, on);
  return changed;
}

// Selects the range and clears everything else in a single pass, so choosing the same range again
// reports no change. Clearing first and selecting afterwards would report one every time.
bool SelectOnly(HWND window, int from, int to) {
  if (from > to) std::swap(from, to);
  bool changed = false;
  for (int i = 0; i < Count(window); ++i) changed |= Select(window, i, i >= from && i <= to);
  return changed;
}

// For single-selection lists: the caret follows the selected item even when the selection stays
// the same. Scrolling and redrawing are left to the caller.
bool SetCurrent(HWND window, int index) {
  ListState& s = StateOf(window);
  s.caret = index;
  if (s.current == index) return false;
  s.current = index;
  return true;
}

void SetCaret(HWND window, int index) {
  ListState& s = StateOf(window);
  s.caret = index;
  ScrollIntoView(window, index);
  // Redrawn even if no scrolling took place, because the focus rectangle has moved and UserSelect
  // relies on this call to show its new selection.
  Redraw(window);
}

// A selection the user made: moves the caret there and selects as the list's kind selects. `extend` (Shift) runs
// an extended range from the anchor, `toggle` (Ctrl) leaves the others alone. Returns whether the selection changed.
bool UserSelect(HWND window, int index, bool extend, bool toggle, bool fromMouseDown) {
  // No notification is sent from here. The keyboard methods send one from the returned value,
  // while the mouse methods save it up for the button's release.
  ListState& s = StateOf(window);
  if (index < 0 || index >= Count(window)) return false;
  // A list that allows no selection still moves its caret, so it can be scrolled with the keys.
  if (StyleOf(window) & LBS_NOSEL) {
    SetCaret(window, index);
    return false;
  }
  bool changed = false;
  if (!MultipleSel(window)) {
    changed = SetCurrent(window, index);
  } else if (ExtendedSel(window)) {
    if (extend) {
      // The anchor stays where it is while Shift is held, so a range can grow and shrink: from
      // anchor 2, Shift to 5 selects 2 to 5, and Shift to 3 then leaves 2 to 3. With Ctrl as well,
      // the range is added to what is selected.
      if (s.anchor < 0) s.anchor = index;
      changed = toggle ? SelectRange(window, s.anchor, index, true) : SelectOnly(window, s.anchor, index);
    } else if (toggle) {
      if (fromMouseDown) changed = Select(window, index, !IsSelected(window, index));
      s.anchor = index;
    } else {
      changed = SelectOnly(window, index, index);
      s.anchor = index;
    }
  } else if (fromMouseDown) {
    changed = Select(window, index, !IsSelected(window, index));
    s.anchor = index;
  }
  SetCaret(window, index);
  return changed;
}

// Painting

void DrawOwnerItem(HWND window, HDC dc, int index, const RECT& r, UINT action) {
  const ListState& s = StateOf(window);
  DRAWITEMSTRUCT d{};
  d.CtlType = ControlType(window);
  d.CtlID = ControlId(window);
  d.itemID = static_cast<UINT>(index);
  d.itemAction = action;
  // The owner draws selection, focus and the disabled look itself from these bits; PaintList adds
  // nothing on top of an owner-drawn item.
  d.itemState = (IsSelected(window, index) ? ODS_SELECTED : 0) | (s.focused && s.caret == index ? ODS_FOCUS : 0) |
                (IsWindowEnabled(window) ? 0 : ODS_DISABLED);
  d.hwndItem = ItemWindow(window);
  d.hDC = dc;
  d.rcItem = r;
  // Index -1 stands for the focus of an empty list, where there is no item to take data from.
  d.itemData = index >= 0 ? s.items[static_cast<size_t>(index)].data : 0;
  SendMessageA(OwnerOf(window), WM_DRAWITEM, d.CtlID, reinterpret_cast<LPARAM>(&d));
}

void DrawTextItem(HWND window, HDC dc, int index, const RECT& r) {
  const ListState& s = StateOf(window);
  const bool selected = IsSelected(window, index);
  // The context is shared by all the rows, so the text colour is kept here and put back at the
  // end; otherwise the highlight colour would spread to the rows below a selected one.
  const COLORREF text = GetTextColor(dc);
  if (selected) {
    FillRect(dc, &r, GetSysColorBrush(COLOR_HIGHLIGHT));
    SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
  }
  const std::string& t = s.items[static_cast<size_t>(index)].text;
  if (StyleOf(window) & LBS_USETABSTOPS) {
    // Columns at the tab stops (every 32 dialog-unit quarters by default, as Windows spaces them).
    int x = r.left + kTextMargin;
    size_t start = 0;
    size_t stop = 0;
    for (;;) {
      const size_t tab = t.find('\t', start);
      const size_t end = tab == std::string::npos ? t.size() : tab;
      // The part is drawn by its length, since the text between two tabs has no terminator of its
      // own.
      TextOutA(dc, x, r.top, t.data() + start, static_cast<int>(end - start));
      if (tab == std::string::npos) break;
      const int nextStop = stop < s.tabStops.size() ? s.tabStops[stop] : (x - r.left + 32) / 32 * 32 + 32;
      // A stop is measured from the text margin of the row, not from the end of the previous
      // column, so columns line up from row to row.
      x = r.left + kTextMargin + nextStop;
      ++stop;
      start = tab + 1;
    }
  } else {
    TextOutA(dc, r.left + kTextMargin, r.top, t.data(), static_cast<int>(t.size()));
  }
  SetTextColor(dc, text);
}

void PaintList(HWND window, HDC dc) {
  ListState& s = StateOf(window);
  HBRUSH brush = ControlColour(window, dc, WM_CTLCOLORLISTBOX);
  RECT client;
  GetClientRect(window, &client);
  FillRect(dc, &client, brush);
  HGDIOBJ oldFont = SelectObject(dc, FontOr(s.font));
  SetBkMode(dc, TRANSPARENT);
  // Comes after ControlColour, so the grey of a disabled list replaces any text colour chosen
  // there.
  if (!IsWindowEnabled(window)) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  const bool owner = OwnerDrawn(window);
  int y = 0;
  // The loop ends with the first item that would start below the window, so a last item that is
  // partly visible is still drawn.
  for (int i = s.top; i < Count(window) && y < client.bottom; ++i) {
    const RECT r{0, y, client.right, y + HeightOf(window, i)};
    if (owner) {
      DrawOwnerItem(window, dc, i, r, ODA_DRAWENTIRE);
    } else {
      DrawTextItem(window, dc, i, r);
      // Drawn after the row, or the highlight fill would cover it.
      if (s.focused && s.caret == i) DrawFocusRect(dc, &r);
    }
    y = r.bottom;
  }
  // An empty list that has the focus still shows where it is.
  if (s.focused && Count(window) == 0 && !s.combo) {
    const RECT r{0, 0, client.right, s.itemHeight};
    if (owner)
      DrawOwnerItem(window, dc, -1, r, ODA_FOCUS);
    else
      DrawFocusRect(dc, &r);
  }
  SelectObject(dc, oldFont);
}

// Keyboard

// Where a navigation key moves the caret; -1 for keys that do not move it.
int KeyTarget(HWND window, WPARAM key) {
  const ListState& s = StateOf(window);
  const int count = Count(window);
  if (count == 0) return -1;
  // Without a caret, paging counts from item 0, and the arrow keys go to item 0 itself instead of
  // stepping past it.
  const int caret = std::max(0, s.caret);
  // One item less than fits, so that a row of the old page stays in view: with six visible, Page
  // Down takes the caret from 2 to 7.
  const int page = std::max(1, VisibleFrom(window, s.top) - 1);
  switch (key) {
    case VK_UP:
    case VK_LEFT:
      return s.caret < 0 ? 0 : std::max(0, caret - 1);
    case VK_DOWN:
    case VK_RIGHT:
      return s.caret < 0 ? 0 : std::min(count - 1, caret + 1);
    case VK_PRIOR:
      return std::max(0, caret - page);
    case VK_NEXT:
      return std::min(count - 1, caret + page);
    case VK_HOME:
      return 0;
    case VK_END:
      return count - 1;
    default:
      return -1;
  }
}

void ListKeyDown(HWND window, WPARAM key) {
  ListState& s = StateOf(window);
  // -2 means that the owner has named no item, which leaves the choice to KeyTarget. It must
  // differ from the -1 that KeyTarget returns for other keys.
  int target = -2;
  if (StyleOf(window) & LBS_WANTKEYBOARDINPUT) {
    const LRESULT answer = SendMessageA(OwnerOf(window), WM_VKEYTOITEM, MAKEWPARAM(key, std::max(0, s.caret)),
                                        reinterpret_cast<LPARAM>(window));
    // By the rules of WM_VKEYTOITEM, -2 says the owner has dealt with the key, -1 asks for the
    // usual handling, and anything from 0 up is the item to go to.
    if (answer == -2) return;
    if (answer >= 0) target = static_cast<int>(answer);
  }
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  const bool control = GetKeyState(VK_CONTROL) < 0;
  // Space works on the caret's item. In an extended list it selects like a click, and with Shift
  // runs the range from the anchor; with Ctrl, or in a plain multiple-selection list, it toggles
  // that one item.
  if (key == VK_SPACE && MultipleSel(window) && s.caret >= 0) {
    bool changed;
    if (ExtendedSel(window) && !control) {
      changed = UserSelect(window, s.caret, shift, false, true);
    } else {
      changed = Select(window, s.caret, !IsSelected(window, s.caret));
      s.anchor = s.caret;
      Redraw(window);
    }
    if (changed && Notifies(window)) NotifyList(window, LBN_SELCHANGE);
    return;
  }
  if (target == -2) target = KeyTarget(window, key);
  // Stops here for keys that do not navigate and for an answer from the owner beyond the last
  // item.
  if (target < 0 || target >= Count(window)) return;
  bool changed;
  if (MultipleSel(window) && (!ExtendedSel(window) || (control && !shift))) {
    SetCaret(window, target);  // the caret moves alone; Space selects
    changed = false;
  } else {
    changed = UserSelect(window, target, shift && ExtendedSel(window), false, false);
  }
  if (changed && Notifies(window)) NotifyList(window, LBN_SELCHANGE);
}

// Typing selects the next item whose text begins with what was typed.
void TypeAhead(HWND window, unsigned char ch) {
  ListState& s = StateOf(window);
  // Control characters, such as those of Enter, Escape and Backspace, do not take part in the
  // search.
  if (ch < 0x20 || Count(window) == 0) return;
  const DWORD now = GetTickCount();
  // Unsigned subtraction stays right when the tick count wraps: typed at 0xFFFFFF00 and now
  // 0x00000100 gives 0x200, or 512 milliseconds.
  const bool continuing = !s.typed.empty() && now - s.typedAt < kTypeAheadDelay;
  s.typed = continuing ? s.typed + static_cast<char>(ch) : std::string(1, static_cast<char>(ch));
  s.typedAt = now;
  int target = LB_ERR;
  // Without strings there is no text to search, so the owner is asked for the item. A negative
  // answer leaves the selection alone.
  if (!HasStrings(window)) {
    const LRESULT answer = SendMessageA(OwnerOf(window), WM_CHARTOITEM, MAKEWPARAM(ch, std::max(0, s.caret)),
                                        reinterpret_cast<LPARAM>(window));
    if (answer < 0) return;
    target = static_cast<int>(answer);
  } else {
    // A continued search may stay on the current item; a new one starts after it.
    const WPARAM from = static_cast<WPARAM>(continuing ? s.caret - 1 : s.caret);
    // With the caret on 4, a further character passes 3 and the search begins at 4 itself; a fresh
    // one passes 4 and begins at 5, coming back to 4 last.
    target = Find(window, from, reinterpret_cast<LPARAM>(s.typed.c_str()), false);
  }
  if (target < 0 || target >= Count(window)) return;
  if (UserSelect(window, target, false, false, false) && Notifies(window)) NotifyList(window, LBN_SELCHANGE);
}

// Mouse

void MouseDown(HWND window, LPARAM lParam, WPARAM keys, bool doubleClick) {
  ListState& s = StateOf(window);
  // The focus moves first, so that WM_SETFOCUS has been handled and its notification sent before
  // the click selects anything.
  if (!s.combo && GetFocus() != window) SetFocus(window);
  // A simple combo box's list gives the focus to its combo box (which hands it to its edit).
  if (s.combo && GetFocus() != s.combo && !IsChild(s.combo, GetFocus())) SetFocus(s.combo);
  // The focus messages run other windows' handlers, which may destroy this list; `s` would then
  // refer to an erased entry.
  if (!IsWindow(window)) return;
  bool outside = false;
  const int index = ItemAt(window, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, &outside);
  // A click on the empty space below the last item neither selects nor starts a drag.
  if (index < 0 || outside) return;
  const bool changed = UserSelect(window, index, (keys & MK_SHIFT) != 0, (keys & MK_CONTROL) != 0, true);
  s.tracking = true;
  s.trackChanged = changed;
  SetCapture(window);
  if (doubleClick && Notifies(window)) {
    // The change is reported now, ahead of LBN_DBLCLK, so the owner already knows the selection
    // when the double click arrives. Clearing the flag keeps the button's release from reporting
    // it again.
    s.trackChanged = false;
    if (changed) NotifyList(window, LBN_SELCHANGE);
    // The handler of the first notification may have closed the window.
    if (IsWindow(window)) NotifyList(window, LBN_DBLCLK);
  }
}

void MouseMove(HWND window, LPARAM lParam) {
  ListState& s = StateOf(window);
  if (!s.tracking) return;
  bool outside = false;
  POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  // `outside` is not looked at: a drag beyond the edge still picks the nearest item. With `top` 0
  // and six visible, a point below the window gives item 6, and bringing it into view makes `top`
  // 1.
  int index = ItemAt(window, p, &outside);
  if (index < 0) return;
  // Above or below the window the drag scrolls one item at a time.
  if (p.y >= ClientHeight(window)) index = std::min(Count(window) - 1, s.top + VisibleFrom(window, s.top));
  // Dragging over a plain multiple-selection list moves the caret alone; the press has already
  // toggled its item.
  if (MultipleSel(window) && !ExtendedSel(window)) {
    SetCaret(window, index);
    return;
  }
  const bool control = GetKeyState(VK_CONTROL) < 0;
  // In an extended list the drag stretches the range from the anchor set at the press. The flag is
  // added to, not overwritten, so a later move without a change does not hide an earlier one.
  s.trackChanged |= UserSelect(window, index, ExtendedSel(window), ExtendedSel(window) && control, false);
}

void MouseUp(HWND window) {
  ListState& s = StateOf(window);
  if (!s.tracking) return;
  // Cleared before the capture is released, because ReleaseCapture sends WM_CAPTURECHANGED
  // straight back to this window.
  s.tracking = false;
  if (GetCapture() == window) ReleaseCapture();
  // Copied and cleared before notifying, since the owner's handler may send messages to this list
  // or destroy it.
  const bool changed = s.trackChanged;
  s.trackChanged = false;
  if (changed && Notifies(window)) NotifyList(window, LBN_SELCHANGE);
}

// The targets are not checked here, as SetTop clamps them. The thumb's position can be used as it
// is because the bar's range counts items.
void Scroll(HWND window, WPARAM wParam) {
  ListState& s = StateOf(window);
  const int visible = VisibleFrom(window, s.top);
  switch (LOWORD(wParam)) {
    case SB_LINEUP:
      SetTop(window, s.top - 1);
      break;
    case SB_LINEDOWN:
      SetTop(window, s.top + 1);
      break;
    case SB_PAGEUP:
      SetTop(window, s.top - std::max(1, visible - 1));
      break;
    case SB_PAGEDOWN:
      SetTop(window, s.top + std::max(1, visible - 1));
      break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
      SetTop(window, HIWORD(wParam));
      break;
    case SB_TOP:
      SetTop(window, 0);
      break;
    case SB_BOTTOM:
      SetTop(window, MaxTop(window));
      break;
    default:
      break;
  }
}

// Unless the style says otherwise, a list of fixed-height items shows whole items only: the height asked for at
// creation is cut down to a multiple of the item height (again whenever the font changes it).
void CutToWholeItems(HWND window) {
  ListState& s = StateOf(window);
  if ((StyleOf(window) & (LBS_NOINTEGRALHEIGHT | LBS_OWNERDRAWVARIABLE)) || s.itemHeight <= 0) return;
  // A list asked to be lower than one item keeps its height; cutting it would leave nothing.
  if (s.askedHeight <= s.itemHeight) return;
  RECT client, frame;
  GetClientRect(window, &client);
  GetWindowRect(window, &frame);
  // Worked out from the height first asked for, not the present one. For 100 pixels, 16-pixel
  // items give 96 and a later font of 20 gives 100 again, where cutting the 96 would give 80.
  const int wanted = s.askedHeight - s.askedHeight % s.itemHeight;
  if (wanted == client.bottom) return;
  // The frame's height less the client's is what the borders take, and is kept on top of the
  // wanted client height.
  SetWindowPos(window, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top - client.bottom + wanted,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Creation: the fixed item height, and the window cut to whole items.
void Created(HWND window, const CREATESTRUCTA* cs) {
  ListState& s = StateOf(window);
  s.mayScroll = (cs->style & WS_VSCROLL) != 0;
  // The combo box has to be known before Measure runs below, as it decides who is asked and under
  // which control type and id. A handle that is no window leaves an ordinary list.
  if (cs->style & LBS_COMBOBOX) s.combo = static_cast<HWND>(cs->lpCreateParams);
  if (s.combo && !IsWindow(s.combo)) s.combo = nullptr;
  s.redraw = !(cs->style & LBS_NOREDRAW);
  s.itemHeight = FontHeight(window);
  // Asked once, before there are any items, and used for all of them later.
  if (cs->style & LBS_OWNERDRAWFIXED) s.itemHeight = Measure(window, 0, 0);
  RECT client;
  GetClientRect(window, &client);
  // Remembered before the first cut, which would otherwise become the basis for later ones.
  s.askedHeight = client.bottom;
  CutToWholeItems(window);
  UpdateListScrollBar(window);
}

// Handles the LB_ messages that programs send. Selection changes made here send no notification;
// those come from the keyboard and mouse methods.
LRESULT ListMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  ListState& s = StateOf(window);
  switch (message) {
    case LB_ADDSTRING:
      return Insert(window, -1, lParam, (StyleOf(window) & LBS_SORT) != 0);
    // Places the item where it is told, even in a sorted list, whose order is then the caller's
    // concern.
    case LB_INSERTSTRING:
      return Insert(window, static_cast<int>(wParam), lParam, false);
    case LB_DELETESTRING:
      return Delete(window, wParam);
    case LB_RESETCONTENT:
      Reset(window);
      return 0;
    case LB_GETCOUNT:
      return Count(window);
    case LB_GETTEXT: {
      if (!Valid(window, wParam) || !lParam) return LB_ERR;
      const Item& item = s.items[wParam];
      if (!HasStrings(window)) {
        // Without strings the caller's buffer receives the item's value itself and needs room for
        // a ULONG_PTR.
        std::memcpy(reinterpret_cast<void*>(lParam), &item.data, sizeof item.data);
        return sizeof item.data;
      }
      // The terminator is copied too, so the buffer needs one byte more than LB_GETTEXTLEN
      // returns.
      std::memcpy(reinterpret_cast<char*>(lParam), item.text.c_str(), item.text.size() + 1);
      return static_cast<LRESULT>(item.text.size());
    }
    case LB_GETTEXTLEN:
      if (!Valid(window, wParam)) return LB_ERR;
      return HasStrings(window) ? static_cast<LRESULT>(s.items[wParam].text.size()) : sizeof(ULONG_PTR);
    case LB_GETITEMDATA:
      if (!Valid(window, wParam)) return LB_ERR;
      return static_cast<LRESULT>(s.items[wParam].data);
    case LB_SETITEMDATA:
      if (!Valid(window, wParam)) return LB_ERR;
      s.items[wParam].data = static_cast<ULONG_PTR>(lParam);
      return TRUE;
    case LB_GETCURSEL:
      // A multiple-selection list has no single current item and answers with its caret.
      return MultipleSel(window) ? s.caret : s.current;
    case LB_SETCURSEL: {
      if (MultipleSel(window)) return LB_ERR;
      // An index outside the list, -1 included, clears the selection. The answer is then LB_ERR
      // although the clearing has worked.
      const int index = Valid(window, wParam) ? static_cast<int>(wParam) : -1;
      SetCurrent(window, index);
      if (index >= 0) ScrollIntoView(window, index);
      Redraw(window);
      return index < 0 ? LB_ERR : index;
    }
    case LB_GETSEL:
      if (!Valid(window, wParam)) return LB_ERR;
      return IsSelected(window, static_cast<int>(wParam)) ? 1 : 0;
    case LB_SETSEL: {
      if (!MultipleSel(window)) return LB_ERR;
      // An index of -1 stands for all the items and leaves caret and anchor where they are.
      if (static_cast<int>(lParam) == -1) {
        SelectRange(window, 0, Count(window) - 1, wParam != 0);
      } else {
        if (!Valid(window, static_cast<WPARAM>(lParam))) return LB_ERR;
        Select(window, static_cast<int>(lParam), wParam != 0);
        // Selecting moves the caret and the anchor to the item; deselecting leaves both.
        if (wParam) s.caret = s.anchor = static_cast<int>(lParam);
      }
      Redraw(window);
      return 0;
    }
    case LB_GETSELCOUNT: {
      if (!MultipleSel(window)) return LB_ERR;
      return std::count_if(s.items.begin(), s.items.end(), [](const Item& i) { return i.selected; });
    }
    case LB_GETSELITEMS: {
      if (!MultipleSel(window)) return LB_ERR;
      int* out = reinterpret_cast<int*>(lParam);
      int n = 0;
      // wParam is the number of ints the caller's buffer holds, and the copying stops there even
      // if more items are selected.
      for (int i = 0; i < Count(window) && n < static_cast<int>(wParam); ++i) {
        if (s.items[static_cast<size_t>(i)].selected) out[n++] = i;
      }
      return n;
    }
    case LB_SELITEMRANGE:
      if (!MultipleSel(window)) return LB_ERR;
      // Both ends are packed into 16 bits each; LB_SELITEMRANGEEX takes full-sized indexes.
      SelectRange(window, LOWORD(lParam), HIWORD(lParam), wParam != 0);
      Redraw(window);
      return 0;
    case LB_SELITEMRANGEEX: {
      if (!MultipleSel(window)) return LB_ERR;
      const int first = static_cast<int>(wParam), last = static_cast<int>(lParam);
      // A range given backwards clears.
      SelectRange(window, first, last, first <= last);
      Redraw(window);
      return 0;
    }
    case LB_FINDSTRING:
      return Find(window, wParam, lParam, false);
    case LB_FINDSTRINGEXACT:
      return Find(window, wParam, lParam, true);
    case LB_SELECTSTRING: {
      const int index = Find(window, wParam, lParam, false);
      if (index < 0) return LB_ERR;
      if (MultipleSel(window)) {
        // The found item is added to those already selected, where a single-selection list
        // replaces its choice.
        Select(window, index, true);
        s.anchor = index;
      } else {
        SetCurrent(window, index);
      }
      SetCaret(window, index);
      return index;
    }
    case LB_GETTOPINDEX:
      return s.top;
    case LB_SETTOPINDEX:
      // An empty list accepts any index, which SetTop turns into 0.
      if (Count(window) > 0 && !Valid(window, wParam)) return LB_ERR;
      SetTop(window, static_cast<int>(wParam));
      return 0;
    case LB_GETITEMRECT: {
      // Index 0 of an empty list is allowed and gives the place where a first item would go.
      if (!lParam || (!Valid(window, wParam) && !(wParam == 0 && Count(window) == 0))) return LB_ERR;
      *reinterpret_cast<RECT*>(lParam) = ItemRect(window, static_cast<int>(wParam));
      return 1;
    }
    case LB_ITEMFROMPOINT: {
      bool outside = false;
      const int index = ItemAt(window, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, &outside);
      // The low word carries the item and the high word is 1 when the point is not on an item.
      return MAKELRESULT(static_cast<WORD>(index < 0 ? 0 : index), outside ? 1 : 0);
    }
    case LB_GETANCHORINDEX:
      return s.anchor;
    case LB_SETANCHORINDEX:
      if (!Valid(window, wParam)) return LB_ERR;
      s.anchor = static_cast<int>(wParam);
      return 0;
    case LB_GETCARETINDEX:
      return s.caret;
    case LB_SETCARETINDEX:
      if (!Valid(window, wParam)) return LB_ERR;
      SetCaret(window, static_cast<int>(wParam));
      return 0;
    case LB_GETITEMHEIGHT:
      // With variable heights each item has its own, so the index matters; otherwise it is
      // ignored.
      if (Variable(window)) return Valid(window, wParam) ? s.items[wParam].height : LB_ERR;
      return s.itemHeight;
    case LB_SETITEMHEIGHT: {
      const int height = LOWORD(lParam);
      if (height <= 0 || height > 255) return LB_ERR;
      if (Variable(window)) {
        if (!Valid(window, wParam)) return LB_ERR;
        s.items[wParam].height = height;
      } else {
        s.itemHeight = height;
      }
      // Lower items let more of them fit, which can bring the largest allowed `top` down.
      s.top = std::clamp(s.top, 0, MaxTop(window));
      UpdateListScrollBar(window);
      Redraw(window);
      return 0;
    }
    case LB_GETHORIZONTALEXTENT:
      return s.horizontalExtent;
    case LB_SETHORIZONTALEXTENT:
      s.horizontalExtent = static_cast<int>(wParam);
      return 0;
    case LB_SETTABSTOPS: {
      // Stops come in dialog units (quarters of the average character width).
      s.tabStops.clear();
      const int base = LOWORD(GetDialogBaseUnits());
      const int* stops = reinterpret_cast<const int*>(lParam);
      // A single stop is a distance to repeat: 20 units with a base width of 8 give 40, 80, 120
      // pixels and so on, 64 times. Several stops are each a position of their own.
      if (wParam == 1 && stops) {
        for (int i = 1; i <= 64; ++i) s.tabStops.push_back(i * stops[0] * base / 4);
      } else {
        for (WPARAM i = 0; stops && i < wParam; ++i) s.tabStops.push_back(stops[i] * base / 4);
      }
      Redraw(window);
      return TRUE;
    }
    case LB_SETCOLUMNWIDTH:
      return 0;
    case LB_INITSTORAGE:
      s.items.reserve(s.items.size() + wParam);
      return static_cast<LRESULT>(s.items.capacity());
    case LB_GETLOCALE:
      return 0x041F;  // Turkish
    case LB_SETLOCALE:
      // The locale is fixed, so a request to change it has no effect and is answered with the one
      // in use.
      return 0x041F;
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

LRESULT CALLBACK ListBoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message >= LB_ADDSTRING && message <= LB_ITEMFROMPOINT) return ListMessage(window, message, wParam, lParam);
  switch (message) {
    case WM_NCCREATE:
      // Starts from a clean state even if an entry for this handle already exists.
      ListBoxStates()[window] = ListState{};
      return DefWindowProcA(window, message, wParam, lParam);
    case WM_CREATE:
      Created(window, reinterpret_cast<const CREATESTRUCTA*>(lParam));
      return 0;
    case WM_DESTROY:
      // The owner hears of the items while the list still has its state, which stays until
      // WM_NCDESTROY because further messages may arrive in between.
      for (int i = 0; i < Count(window); ++i) SendDeleteItem(window, i);
      StateOf(window).items.clear();
      return 0;
    case WM_NCDESTROY:
      ListBoxStates().erase(window);
      return DefWindowProcA(window, message, wParam, lParam);
    case WM_PAINT:
      return PaintControl(window, wParam, PaintList);
    case WM_ERASEBKGND:
      // PaintList fills the whole client area itself; erasing it beforehand would make the list
      // flicker.
      return TRUE;
    case WM_SIZE:
      // A taller window can show more: ten items of 16 pixels with `top` 4 in 100 pixels must go
      // back to 0 when the height becomes 160.
      StateOf(window).top = std::clamp(StateOf(window).top, 0, MaxTop(window));
      UpdateListScrollBar(window);
      Redraw(window);
      return 0;
    case WM_ENABLE:
      Redraw(window);
      return 0;
    case WM_SETREDRAW:
      StateOf(window).redraw = wParam != 0;
      if (wParam) {
        UpdateListScrollBar(window);
        InvalidateRect(window, nullptr, TRUE);
      }
      return 0;
    case WM_SETFONT: {
      ListState& s = StateOf(window);
      s.font = reinterpret_cast<HFONT>(wParam);
      // Owner-drawn lists keep the height their owner gave, whatever the font.
      if (!OwnerDrawn(window)) s.itemHeight = FontHeight(window);
      CutToWholeItems(window);
      UpdateListScrollBar(window);
      if (lParam) InvalidateRect(window, nullptr, TRUE);
      return 0;
    }
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(StateOf(window).font);
    case WM_GETDLGCODE:
      // Keeps a dialog from using the arrow keys and characters for its own navigation, so that
      // they reach the list.
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS: {
      ListState& s = StateOf(window);
      s.focused = true;
      // On gaining the focus a list without a caret gets one, on the selected item or else the
      // first, without selecting it.
      if (s.caret < 0 && Count(window) > 0) s.caret = MultipleSel(window) ? 0 : std::max(0, s.current);
      Redraw(window);
      NotifyList(window, LBN_SETFOCUS);
      return 0;
    }
    case WM_KILLFOCUS:
      StateOf(window).focused = false;
      // Losing the focus ends a drag as a release would, so a changed selection is reported ahead
      // of LBN_KILLFOCUS.
      MouseUp(window);
      Redraw(window);
      NotifyList(window, LBN_KILLFOCUS);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      MouseDown(window, lParam, wParam, message == WM_LBUTTONDBLCLK);
      return 0;
    case WM_MOUSEMOVE:
      MouseMove(window, lParam);
      return 0;
    case WM_LBUTTONUP:
      MouseUp(window);
      return 0;
    case WM_CAPTURECHANGED:
      // lParam is the window that gains the capture; taking it again for the list itself does not
      // end the drag.
      if (reinterpret_cast<HWND>(lParam) != window) StateOf(window).tracking = false;
      return 0;
    case WM_MOUSEWHEEL: {
      // The wheel reports 120 for each notch, positive when turned away from the user, and each
      // notch scrolls three items: -240 gives -2 and moves `top` down by 6.
      const int notches = static_cast<short>(HIWORD(wParam)) / 120;
      SetTop(window, StateOf(window).top - 3 * notches);
      return 0;
    }
    case WM_VSCROLL:
      Scroll(window, wParam);
      return 0;
    case WM_KEYDOWN:
      ListKeyDown(window, wParam);
      return 0;
    case WM_CHAR:
      TypeAhead(window, static_cast<unsigned char>(wParam));
      return 0;
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

}  // namespace

// Both classes share one window procedure. What ties a list to a combo box is the LBS_COMBOBOX
// style and the handle passed at creation, not the class name.
void RegisterListBoxClass() {
  RegisterControlClass("ListBox", ListBoxProc, IDC_ARROW);
  RegisterControlClass("ComboLBox", ListBoxProc, IDC_ARROW);
}

}  // namespace orv::platform
