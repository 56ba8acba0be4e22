// The "SysListView32" control: items and sub-items in four views, drawn in the classic look, with selection and
// focus offered to the parent first, text and image callbacks, label editing in an Edit child, owner-drawn report
// rows, a header child for the report's columns, hit testing, scrolling and sorting.
#include "platform/controls/ListView.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/controls/ControlSupport.h"
#include "platform/controls/ImageList.h"
#include "platform/graphics/Gdi.h"
#include "platform/graphics/TextDraw.h"
#include "platform/graphics/TextOut.h"
#include "platform/system/Resources.h"
#include "platform/system/Text.h"
#include "platform/windowing/DialogStyles.h"
#include "platform/windowing/Input.h"
#include "platform/windowing/Keyboard.h"
#include "platform/windowing/Message.h"
#include "platform/windowing/OwnerDraw.h"
#include "platform/windowing/Paint.h"
#include "platform/windowing/ScrollBar.h"
#include "platform/windowing/Window.h"
#include "platform/windowing/WindowActivation.h"
#include "platform/windowing/WindowRects.h"

namespace orv::platform {
namespace {

// Margins of the classic look: text inside a report cell, between an image and its label, and the edit timer
// that starts label editing after a click on the focused item's label (cancelled by a double click).
constexpr int kCellMargin = 6;
// Used between an image and its label and as the inset of label text; the width formulas reserve
// four of these around a label, so changing it also changes list cell widths and the edges of the
// highlight.
constexpr int kLabelGap = 2;
// Identifies the label-edit timer among this window's timers; WM_TIMER passes other ids on to
// DefWindowProcA.
constexpr UINT_PTR kEditTimer = 0x4C56;
// The buffer LVN_GETDISPINFO hands the parent for text.
constexpr int kDispTextMax = 260;

// One text and image of an item. When `callback` is set, `text` is empty and CellText asks the
// parent for the label whenever it is needed; `image` may likewise hold I_IMAGECALLBACK, which
// CellImage resolves.
struct Cell {
  std::string text;
  bool callback = false;
  int image = -1;
};

// One row or icon. Sorting moves whole Items, so state, indent and position travel with the label.
// InsertItem gives each one at least the cell for sub-item 0, which the sorted insertion reads
// without a size check.
struct Item {
  // May be shorter than the number of columns, because cells are made when a text or image is
  // first stored; readers treat a missing cell as empty text and no image.
  std::vector<Cell> cells;  // by sub-item number
  // Holds selection and focus and also the state image number and overlay index, which DrawImages
  // takes out with LVIS_STATEIMAGEMASK and LVIS_OVERLAYMASK.
  UINT state = 0;
  LPARAM data = 0;
  int indent = 0;
  // Kept in unscrolled coordinates, so CellOrigin subtracts the scroll offsets to get a client
  // position.
  POINT position{0, 0};
  bool placed = false;  // given a position by LVM_SETITEMPOSITION (icon views)
};

// A report column. The vector index is also the item index in the header child, so an insertion or
// deletion has to be made in both at the same position.
struct Column {
  int format = LVCFMT_LEFT;
  int width = 0;
  std::string text;
  // The cell number this column shows, which may differ from the column's own index; painting and
  // LVM_SUBITEMHITTEST translate through it.
  int subItem = 0;
  int image = -1;
};

// What the control remembers for one window, from WM_CREATE until WM_NCDESTROY erases it.
// Notifications run parent code in the middle of most operations, so code here looks the state up
// again afterwards instead of trusting an earlier pointer or index.
struct ListState {
  HFONT font = nullptr;
  HWND header = nullptr;
  // Indexed directly by LVSIL_NORMAL, LVSIL_SMALL and LVSIL_STATE. WM_DESTROY destroys these lists
  // unless the window has LVS_SHAREIMAGELISTS.
  HIMAGELIST images[3] = {nullptr, nullptr, nullptr};
  std::vector<Item> items;
  std::vector<Column> columns;
  COLORREF background = 0;
  COLORREF textColor = 0;
  COLORREF textBackground = 0;
  // Report: first shown row and pixels scrolled right; list: first shown column; icon views: pixels both ways.
  int scrollX = 0;
  int scrollY = 0;
  // The anchor for a Shift selection, or -1 for none. Inserting or deleting an earlier item shifts
  // it so that it keeps naming the same item; sorting and clearing reset it.
  int selectionMark = -1;
  UINT callbackMask = 0;
  DWORD extendedStyle = 0;
  // Pixels per row as answered by the parent. RowHeight uses it just for an owner-drawn report,
  // and falls back to the measured default while it is 0.
  int ownerRowHeight = 0;
  int cellWidth = -1;  // the list and small-icon views' cell width; -1 when the labels have changed  // what
                       // WM_MEASUREITEM answered for owner-drawn rows; 0 until asked
  bool measuredSincePaint = false;
  // Set from WM_SETFOCUS and WM_KILLFOCUS before the parent is told; it decides between the active
  // and the dimmed selection colours and whether a focus rectangle is drawn.
  bool hasFocus = false;
  // A component of zero or less means the spacing is worked out by IconCell from the system
  // metrics and the image size.
  SIZE iconSpacing{0, 0};
  // Label editing.
  HWND edit = nullptr;
  // The item being edited, or -1. Insertions and deletions in front of it move it along, so that
  // the finished text lands on the right item.
  int editItem = -1;
  // The Edit's window procedure from before EditProc was put in its place. EditProc forwards to
  // it, and EndEdit puts it back before destroying the child.
  WNDPROC editProc = nullptr;
  // True while the parent is answering LVN_ENDLABELEDIT. It stops a second EndEdit for the same
  // edit, for example when the parent opens a dialog and the Edit loses focus.
  bool ending = false;
  // A click on the focused item's label starts editing when the double-click time passes without a second click.
  int clickedItem = -1;
  // Set on the press and tested on the release and again when the timer fires, so anything that
  // clears it in between cancels the pending edit.
  bool editArmed = false;
  // Remembers that the press happened in this list, so that a release which began elsewhere sends
  // no click notification.
  bool leftDown = false;
  bool rightDown = false;
};

// Shared by all list views, keyed by window. A std::map keeps references to its entries valid
// while others are added or erased, so a ListState reference stays good until its own window's
// entry is erased.
std::map<HWND, ListState>& ListViewStates() {
  static std::map<HWND, ListState> states;
  return states;
}

// ListViewStates()[window] would make an entry for a window already gone; this is for paths that may run after it.
ListState* Find(HWND window) {
  // Returns null once WM_NCDESTROY has erased the entry; callers use that to stop when a
  // notification has ended with the window destroyed.
  auto it = ListViewStates().find(window);
  return it == ListViewStates().end() ? nullptr : &it->second;
}

int ViewOf(HWND window) { return static_cast<int>(StyleOf(window) & LVS_TYPEMASK); }
int Count(const ListState& s) { return static_cast<int>(s.items.size()); }
bool ValidItem(const ListState& s, int i) { return i >= 0 && i < Count(s); }

// A missing list counts as 0 by 0, so the layout sums can add image sizes without asking whether a
// list was set.
SIZE ImageSize(HIMAGELIST list) {
  int cx = 0, cy = 0;
  if (list) ImageList_GetIconSize(list, &cx, &cy);
  return SIZE{cx, cy};
}

// Notifications

LRESULT Notify(HWND window, UINT code, NMHDR* header) { return SendNotify(window, code, header); }

// Builds an NMLISTVIEW and returns the parent's answer, whose meaning depends on the code: nonzero
// refuses an LVN_ITEMCHANGING and silences the per-item messages after LVN_DELETEALLITEMS. For an
// index without an item, such as -1, lParam stays 0.
LRESULT NotifyItem(HWND window, UINT code, int item, int subItem = 0, UINT newState = 0, UINT oldState = 0,
                   UINT changed = 0, POINT at = POINT{-1, -1}) {
  NMLISTVIEW n{};
  n.iItem = item;
  n.iSubItem = subItem;
  n.uNewState = newState;
  n.uOldState = oldState;
  n.uChanged = changed;
  n.ptAction = at;
  if (ListState* s = Find(window); s && ValidItem(*s, item)) n.lParam = s->items[static_cast<size_t>(item)].data;
  return Notify(window, code, &n.hdr);
}

UINT KeyFlags() {
  UINT flags = 0;
  // GetKeyState sets the high bit of its short result while a key is down, which makes the value
  // negative.
  if (GetKeyState(VK_MENU) < 0) flags |= LVKF_ALT;
  if (GetKeyState(VK_CONTROL) < 0) flags |= LVKF_CONTROL;
  if (GetKeyState(VK_SHIFT) < 0) flags |= LVKF_SHIFT;
  return flags;
}

// Texts and images, asking the parent for what it keeps itself

std::string CellText(HWND window, int item, int subItem) {
  ListState* s = Find(window);
  if (!s || !ValidItem(*s, item)) return std::string();
  const Item& it = s->items[static_cast<size_t>(item)];
  // A negative sub-item turns into a huge unsigned number here and so fails the size test, giving
  // an empty text like any cell that was not stored.
  const Cell* cell = static_cast<size_t>(subItem) < it.cells.size() ? &it.cells[static_cast<size_t>(subItem)] : nullptr;
  if (!cell || !cell->callback) return cell ? cell->text : std::string();
  char buffer[kDispTextMax + 1] = {};
  NMLVDISPINFOA info{};
  info.item.mask = LVIF_TEXT;
  info.item.iItem = item;
  info.item.iSubItem = subItem;
  info.item.pszText = buffer;
  // One less than the array, which leaves the last byte for the terminator written after the call.
  info.item.cchTextMax = kDispTextMax;
  info.item.lParam = it.data;
  Notify(window, LVN_GETDISPINFO, &info.hdr);
  // The parent may answer in our buffer or point at its own text; ours is cut at its end whatever it wrote.
  std::string text;
  if (info.item.pszText == buffer) {
    buffer[kDispTextMax] = '\0';
    text = buffer;
  } else if (info.item.pszText && info.item.pszText != LPSTR_TEXTCALLBACK) {
    text = info.item.pszText;
  }
  // The parent may have deleted the item or the window while answering, so both are looked up
  // again. With LVIF_DI_SETITEM set, the answer becomes stored text and later calls no longer ask;
  // the cell's image is carried over.
  s = Find(window);
  if (s && (info.item.mask & LVIF_DI_SETITEM) && ValidItem(*s, item)) {
    Item& now = s->items[static_cast<size_t>(item)];
    if (static_cast<size_t>(subItem) >= now.cells.size()) now.cells.resize(static_cast<size_t>(subItem) + 1);
    now.cells[static_cast<size_t>(subItem)] = Cell{text, false, now.cells[static_cast<size_t>(subItem)].image};
  }
  return text;
}

// Returns the image index, or a negative number for none. A callback answer is not stored, so the
// parent is asked again on the next draw.
int CellImage(HWND window, int item, int subItem) {
  ListState* s = Find(window);
  if (!s || !ValidItem(*s, item)) return -1;
  const Item& it = s->items[static_cast<size_t>(item)];
  if (static_cast<size_t>(subItem) >= it.cells.size()) return -1;
  const int image = it.cells[static_cast<size_t>(subItem)].image;
  // I_IMAGECALLBACK is -1, the value a Cell starts with, so a cell that was never given an image
  // asks the parent as well. The request is preset to -1, and an unanswered one therefore comes
  // back as no image.
  if (image != I_IMAGECALLBACK) return image;
  NMLVDISPINFOA info{};
  info.item.mask = LVIF_IMAGE;
  info.item.iItem = item;
  info.item.iSubItem = subItem;
  info.item.iImage = -1;
  info.item.lParam = it.data;
  Notify(window, LVN_GETDISPINFO, &info.hdr);
  return info.item.iImage;
}

// Geometry

int TextHeight(HWND window) {
  // Measures on a screen DC, so it works outside painting. The previous font is selected back
  // before the DC is released, because a DC must not be given back with the list's font in it.
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, FontOr(ListViewStates()[window].font));
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return tm.tmHeight;
}

// Measures one line in the list's font, without margins; callers add the gaps that suit their
// view.
int TextWidth(HWND window, const std::string& text) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, FontOr(ListViewStates()[window].font));
  SIZE size{0, 0};
  GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return size.cx;
}

// The tallest of the text and the two image lists plus a little room. With a text height of 13 and
// 16-pixel small images it compares 15 and 17 and returns 17. MeasureRows offers this to the
// parent as the starting value.
int DefaultRowHeight(HWND window) {
  const ListState& s = ListViewStates()[window];
  return std::max(
      {TextHeight(window) + 2, ImageSize(s.images[LVSIL_SMALL]).cy + 1, ImageSize(s.images[LVSIL_STATE]).cy + 1});
}

int RowHeight(HWND window) {
  const ListState& s = ListViewStates()[window];
  if ((StyleOf(window) & LVS_OWNERDRAWFIXED) && ViewOf(window) == LVS_REPORT && s.ownerRowHeight > 0)
    return s.ownerRowHeight;
  return DefaultRowHeight(window);
}

int HeaderHeight(HWND window) {
  const ListState& s = ListViewStates()[window];
  // Reads the header's own WS_VISIBLE bit, which PlaceHeader sets and clears, so the height is
  // right even while the list itself is still hidden.
  if (ViewOf(window) != LVS_REPORT || !s.header || !(GetWindowLongA(s.header, GWL_STYLE) & WS_VISIBLE)) return 0;
  RECT r;
  GetWindowRect(s.header, &r);
  return r.bottom - r.top;
}

int TotalColumnWidth(const ListState& s) {
  int width = 0;
  for (const Column& c : s.columns) width += c.width;
  return width;
}

// Sums the widths to the left of `column`; an index beyond the last column gives the total width.
int ColumnLeft(const ListState& s, int column) {
  int left = 0;
  for (int i = 0; i < column && i < static_cast<int>(s.columns.size()); ++i)
    left += s.columns[static_cast<size_t>(i)].width;
  return left;
}

// The part of the client where items go. The layout, scrolling and hit test start from its top, so
// the header strip is left out in one place. Without a visible header it is the whole client.
RECT ClientArea(HWND window) {
  RECT r;
  GetClientRect(window, &r);
  r.top += HeaderHeight(window);
  return r;
}

// The width of a cell in the list and small-icon views: the widest label with its images.
int ListCellWidth(HWND window) {
  // The measured width is kept until Relayout or a changed label sets it back to -1, because
  // measuring asks for the text of every item. The state is looked up again after the loop, since
  // CellText may run parent code.
  if (ListViewStates()[window].cellWidth >= 0) return ListViewStates()[window].cellWidth;
  int widest = 0;
  for (int i = 0; i < Count(ListViewStates()[window]); ++i)
    widest = std::max(widest, TextWidth(window, CellText(window, i, 0)));
  ListState& now = ListViewStates()[window];
  // For example, no state images, 16-pixel small images and a widest label of 50 give 0 + 16 + 50
  // + 8 + 6 = 80.
  now.cellWidth = ImageSize(now.images[LVSIL_STATE]).cx + ImageSize(now.images[LVSIL_SMALL]).cx + widest +
                  4 * kLabelGap + kCellMargin;
  return now.cellWidth;
}

SIZE IconCell(HWND window) {
  const ListState& s = ListViewStates()[window];
  const SIZE icon = ImageSize(s.images[LVSIL_NORMAL]);
  // By default a cell is at least the system's icon spacing and has room for the image and two
  // lines of text. A spacing set by LVM_SETICONSPACING replaces the result outright, even when it
  // is smaller.
  SIZE cell{std::max<LONG>(GetSystemMetrics(SM_CXICONSPACING), icon.cx + 2 * kCellMargin),
            std::max<LONG>(GetSystemMetrics(SM_CYICONSPACING), icon.cy + 2 * TextHeight(window) + 3 * kLabelGap)};
  if (s.iconSpacing.cx > 0) cell.cx = s.iconSpacing.cx;
  if (s.iconSpacing.cy > 0) cell.cy = s.iconSpacing.cy;
  return cell;
}

// Counts whole rows: an area 100 pixels high with 17-pixel rows holds 5. The answer can be 0 in a
// very low window, so callers that divide by it or step by it raise it to 1 first.
int RowsPerPage(HWND window) {
  const RECT area = ClientArea(window);
  return std::max(0, static_cast<int>(area.bottom - area.top) / std::max(1, RowHeight(window)));
}

// Rectangles of one item in client coordinates with scrolling already applied. Painting, hit
// testing, invalidation and LVM_GETITEMRECT share them, so that what is drawn is also what is hit.
struct Parts {
  RECT bounds;  // the whole item (in report view the whole row)
  RECT state;   // the state image
  RECT icon;    // the image
  RECT label;   // the text
};

// Where the items of the list and small-icon views sit: cells of a fixed size, down then across (list) or across
// then down (small icons), unless placed.
POINT CellOrigin(HWND window, int item, SIZE cell) {
  const ListState& s = ListViewStates()[window];
  const RECT area = ClientArea(window);
  const int view = ViewOf(window);
  if (view == LVS_LIST) {
    const int perColumn = std::max(1, static_cast<int>(area.bottom - area.top) / std::max<int>(1, cell.cy));
    // In the list view scrollX counts columns, not pixels. With 4 items a column, item 10 is in
    // column 2, row 2; with scrollX at 1 and cells 100 wide its left edge is at 100.
    return POINT{(item / perColumn - s.scrollX) * cell.cx, area.top + (item % perColumn) * cell.cy};
  }
  const Item& it = s.items[static_cast<size_t>(item)];
  if (it.placed) return POINT{it.position.x - s.scrollX, it.position.y - s.scrollY};
  const bool left = (StyleOf(window) & LVS_ALIGNMASK) == LVS_ALIGNLEFT;
  const int across = std::max(1, static_cast<int>(left ? area.bottom - area.top : area.right - area.left) /
                                     std::max<int>(1, left ? cell.cy : cell.cx));
  // The index splits into a place along the filling direction and a line number. With 5 across,
  // item 13 gives a = 3 and b = 2: column 3, row 2 when rows fill first, or column 2, row 3 with
  // LVS_ALIGNLEFT.
  const int a = item % across, b = item / across;
  const int col = left ? b : a, row = left ? a : b;
  return POINT{col * cell.cx - s.scrollX, area.top + row * cell.cy - s.scrollY};
}

// Computes where an item is now, scrolled or not, without checking the index, so callers validate
// it first. It may reach the parent through CellText, because the label width in the list and
// small-icon views depends on the text.
Parts ItemParts(HWND window, int item) {
  const ListState& s = ListViewStates()[window];
  Parts p{};
  const int view = ViewOf(window);
  const SIZE stateSize = ImageSize(s.images[LVSIL_STATE]);
  if (view == LVS_REPORT || view == LVS_LIST || view == LVS_SMALLICON) {
    const int rowH = RowHeight(window);
    const SIZE small = ImageSize(s.images[LVSIL_SMALL]);
    int left = 0, top = 0, right = 0;
    if (view == LVS_REPORT) {
      left = -s.scrollX;
      // scrollY counts rows in the report, so rows above the first shown one get a top above the
      // header's lower edge.
      top = HeaderHeight(window) + (item - s.scrollY) * rowH;
      right = left + TotalColumnWidth(s);
    } else {
      const SIZE cell{ListCellWidth(window), rowH};
      const POINT origin = CellOrigin(window, item, cell);
      left = origin.x;
      top = origin.y;
      right = left + cell.cx;
    }
    p.bounds = RECT{left, top, right, top + rowH};
    // Indentation is in units of the small image's width, so it has no effect without a small
    // image list; it pushes the state image, image and label right inside the first column.
    int x = left + (view == LVS_REPORT ? s.items[static_cast<size_t>(item)].indent * small.cx : 0);
    p.state = RECT{x, top, x + stateSize.cx, top + rowH};
    x += stateSize.cx;
    p.icon = RECT{x, top, x + small.cx, top + rowH};
    x += small.cx;
    const int labelRight = view == LVS_REPORT
                               ? left + (s.columns.empty() ? 0 : s.columns[0].width)
                               : std::min<int>(right, x + TextWidth(window, CellText(window, item, 0)) + 4 * kLabelGap);
    // The right edge is held at or beyond the left one, so a first column narrower than its images
    // gives an empty label and not an inverted rectangle.
    p.label = RECT{x, top, std::max(x, labelRight), top + rowH};
    return p;
  }
  // Icon view: the image centred at the top of its cell, the label below it.
  const SIZE cell = IconCell(window);
  const POINT origin = CellOrigin(window, item, cell);
  const SIZE icon = ImageSize(s.images[LVSIL_NORMAL]);
  p.bounds = RECT{origin.x, origin.y, origin.x + cell.cx, origin.y + cell.cy};
  const int iconLeft = origin.x + (cell.cx - icon.cx) / 2;
  p.icon = RECT{iconLeft, origin.y + kLabelGap, iconLeft + icon.cx, origin.y + kLabelGap + icon.cy};
  // The state image stands to the left of the icon with their bottom edges level.
  p.state = RECT{iconLeft - stateSize.cx, p.icon.bottom - stateSize.cy, iconLeft, p.icon.bottom};
  const int lines = (StyleOf(window) & LVS_NOLABELWRAP) ? 1 : 2;
  p.label = RECT{origin.x + kLabelGap, p.icon.bottom + kLabelGap, origin.x + cell.cx - kLabelGap,
                 p.icon.bottom + kLabelGap + lines * TextHeight(window) + kLabelGap};
  return p;
}

// Gives the whole cell of a column across the row height. For column 0 that includes the indent
// and images; an index past the last column gives an empty rectangle at the row's end.
RECT SubItemRect(HWND window, int item, int column) {
  const ListState& s = ListViewStates()[window];
  const Parts p = ItemParts(window, item);
  const int left = p.bounds.left + ColumnLeft(s, column);
  const int width = column < static_cast<int>(s.columns.size()) ? s.columns[static_cast<size_t>(column)].width : 0;
  return RECT{left, p.bounds.top, left + width, p.bounds.bottom};
}

bool WholeRowHits(HWND window) {
  return (ListViewStates()[window].extendedStyle & LVS_EX_FULLROWSELECT) || (StyleOf(window) & LVS_OWNERDRAWFIXED);
}

// Returns the item under a client point or -1, with the reason in `flags`. `subItem` receives a
// column index, not a sub-item number, and passing it also lets any report cell count as a hit;
// ClickedItem narrows that again.
int HitTest(HWND window, POINT pt, UINT& flags, int* subItem) {
  const ListState& s = ListViewStates()[window];
  RECT client;
  GetClientRect(window, &client);
  flags = 0;
  if (subItem) *subItem = -1;
  const int view = ViewOf(window);
  const RECT area = ClientArea(window);
  if (pt.y < area.top) flags |= LVHT_ABOVE;
  if (pt.y >= client.bottom) flags |= LVHT_BELOW;
  if (pt.x < 0) flags |= LVHT_TOLEFT;
  if (pt.x >= client.right) flags |= LVHT_TORIGHT;
  // A point outside the item area ends here, with the direction flags combined, for example above
  // and to the left together.
  if (flags) return -1;
  auto inside = [&](const RECT& r) { return pt.x >= r.left && pt.x < r.right && pt.y >= r.top && pt.y < r.bottom; };
  auto partsHit = [&](int i) {
    const Parts p = ItemParts(window, i);
    if (inside(p.state)) return static_cast<UINT>(LVHT_ONITEMSTATEICON);
    if (inside(p.icon)) return static_cast<UINT>(LVHT_ONITEMICON);
    if (inside(p.label)) return static_cast<UINT>(LVHT_ONITEMLABEL);
    return 0u;
  };
  if (view == LVS_REPORT) {
    // Rows have equal height, so the row is found by division: with scrollY 5 and 17-pixel rows, a
    // point 40 pixels below the header is in row 5 + 2 = 7.
    const int row = s.scrollY + (pt.y - area.top) / std::max(1, RowHeight(window));
    if (!ValidItem(s, row)) {
      flags = LVHT_NOWHERE;
      return -1;
    }
    const int x = pt.x + s.scrollX;
    int column = -1;
    for (int c = 0, left = 0; c < static_cast<int>(s.columns.size()); ++c) {
      const int w = s.columns[static_cast<size_t>(c)].width;
      // A column of width 0 satisfies no x and so cannot be hit.
      if (x >= left && x < left + w) column = c;
      left += w;
    }
    if (subItem) *subItem = column;
    UINT part = partsHit(row);
    // The item's parts reach just to the end of column 0. Further columns count as label, either
    // for a caller that asked for the sub-item or where the whole row is the item.
    if (!part && column > 0 && (subItem || WholeRowHits(window))) part = LVHT_ONITEMLABEL;
    if (!part) {
      flags = LVHT_NOWHERE;
      return -1;
    }
    flags = part;
    return row;
  }
  // Later items are drawn over earlier ones, so they are hit first.
  for (int i = Count(s) - 1; i >= 0; --i) {
    const UINT part = partsHit(i);
    if (part) {
      flags = part;
      if (subItem) *subItem = 0;
      return i;
    }
  }
  flags = LVHT_NOWHERE;
  return -1;
}

// Scrolling

void UpdateScrollBars(HWND window) {
  if (StyleOf(window) & LVS_NOSCROLL) return;
  const ListState& s = ListViewStates()[window];
  const RECT area = ClientArea(window);
  SCROLLINFO v{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 0, 0, 0, 0};
  SCROLLINFO h = v;
  switch (ViewOf(window)) {
    case LVS_REPORT:
      // Scroll ranges include their last value, so the maximum is one less than the count;
      // together with the page size this lets the last full page be reached and no more.
      v.nMax = std::max(0, Count(s) - 1);
      v.nPage = static_cast<UINT>(RowsPerPage(window));
      v.nPos = s.scrollY;
      h.nMax = std::max(0, TotalColumnWidth(s) - 1);
      h.nPage = static_cast<UINT>(std::max<LONG>(0, area.right - area.left));
      h.nPos = s.scrollX;
      break;
    case LVS_LIST: {
      const int perColumn = std::max(1, RowsPerPage(window));
      // Rounds up to whole columns: 10 items at 4 a column make (10 + 3) / 4 = 3.
      const int columns = (Count(s) + perColumn - 1) / perColumn;
      h.nMax = std::max(0, columns - 1);
      h.nPage =
          static_cast<UINT>(std::max(1, static_cast<int>(area.right - area.left) / std::max(1, ListCellWidth(window))));
      h.nPos = s.scrollX;
      break;
    }
    default: {
      RECT extent{0, 0, 0, 0};
      for (int i = 0; i < Count(s); ++i) {
        const RECT b = ItemParts(window, i).bounds;
        // Adds the offset back that ItemParts took off, so the range describes the content and
        // does not shrink as the view scrolls.
        extent.right = std::max(extent.right, b.right + s.scrollX);
        extent.bottom = std::max(extent.bottom, b.bottom + s.scrollY - area.top);
      }
      v.nMax = std::max(0, static_cast<int>(extent.bottom) - 1);
      v.nPage = static_cast<UINT>(std::max<LONG>(0, area.bottom - area.top));
      v.nPos = s.scrollY;
      h.nMax = std::max(0, static_cast<int>(extent.right) - 1);
      h.nPage = static_cast<UINT>(std::max<LONG>(0, area.right - area.left));
      h.nPos = s.scrollX;
      break;
    }
  }
  SetScrollInfo(window, SB_VERT, &v, TRUE);
  SetScrollInfo(window, SB_HORZ, &h, TRUE);
}

// The header follows the report's horizontal scrolling: it is as wide as the client plus what is scrolled away.
void PlaceHeader(HWND window) {
  ListState& s = ListViewStates()[window];
  if (!s.header) return;
  const bool shown = ViewOf(window) == LVS_REPORT && !(StyleOf(window) & LVS_NOCOLUMNHEADER);
  RECT client;
  GetClientRect(window, &client);
  RECT r = client;
  WINDOWPOS pos{};
  HDLAYOUT layout{&r, &pos};
  // The header fills in a WINDOWPOS for the client rectangle; just its height is taken, because
  // position and width follow from the scrolling.
  SendMessageA(s.header, HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(&layout));
  // Moving the header left by scrollX and widening it by the same amount keeps its columns above
  // the cells while its right end stays at the client's edge.
  SetWindowPos(s.header, nullptr, -s.scrollX, 0, client.right + s.scrollX, pos.cy,
               SWP_NOZORDER | SWP_NOACTIVATE | (shown ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
}

// Keeps the scroll position within what there is to show.
void ClampScroll(HWND window) {
  ListState& s = ListViewStates()[window];
  const RECT area = ClientArea(window);
  switch (ViewOf(window)) {
    case LVS_REPORT:
      // The largest first row leaves a full page: 30 rows with 10 a page stop at 20. When the rows
      // fit, the upper limit is 0 and the view returns to the top.
      s.scrollY = std::clamp(s.scrollY, 0, std::max(0, Count(s) - RowsPerPage(window)));
      s.scrollX = std::clamp(s.scrollX, 0, std::max(0, TotalColumnWidth(s) - static_cast<int>(area.right - area.left)));
      break;
    case LVS_LIST: {
      const int perColumn = std::max(1, RowsPerPage(window));
      const int columns = (Count(s) + perColumn - 1) / perColumn;
      const int visible = std::max(1, static_cast<int>(area.right - area.left) / std::max(1, ListCellWidth(window)));
      s.scrollY = 0;
      s.scrollX = std::clamp(s.scrollX, 0, std::max(0, columns - visible));
      break;
    }
    default:
      s.scrollX = std::max(0, s.scrollX);
      s.scrollY = std::max(0, s.scrollY);
      break;
  }
}

// The common last step after a change to items, columns, fonts, images or size. Scrolling is
// clamped first, because PlaceHeader and UpdateScrollBars both use the clamped position.
void Relayout(HWND window) {
  ListViewStates()[window].cellWidth = -1;
  ClampScroll(window);
  PlaceHeader(window);
  UpdateScrollBars(window);
  InvalidateRect(window, nullptr, TRUE);
}

void ScrollTo(HWND window, int x, int y) {
  ListState& s = ListViewStates()[window];
  // An index of -1 cancels the edit, since the Edit is placed once at its item's label and does
  // not move with the content. This sends LVN_ENDLABELEDIT, so the state is fetched again below.
  if (s.edit) SendMessageA(window, LVM_EDITLABELA, static_cast<WPARAM>(-1), 0);
  ListState& now = ListViewStates()[window];
  // The wanted position may be out of range; Relayout clamps it, which is why callers can add or
  // subtract without checking.
  now.scrollX = x;
  now.scrollY = y;
  Relayout(window);
}

// Scrolls by the least amount that brings the item into view. Returns false for an index without
// an item.
bool EnsureVisible(HWND window, int item, bool partialOk) {
  ListState& s = ListViewStates()[window];
  if (!ValidItem(s, item)) return false;
  const RECT area = ClientArea(window);
  if (ViewOf(window) == LVS_REPORT) {
    const int page = std::max(1, RowsPerPage(window));
    int top = s.scrollY;
    if (item < top) top = item;
    // Puts the item on the last full row: with a page of 10 and the top at 5, item 20 gives 20 -
    // 10 + 1 = 11, which shows rows 11 to 20.
    if (item >= top + page) top = item - page + 1;
    // The row just after the last full one is partly visible, so a caller content with that leaves
    // the position alone.
    if (partialOk && item == s.scrollY + page) top = s.scrollY;
    ScrollTo(window, s.scrollX, top);
    return true;
  }
  if (ViewOf(window) == LVS_LIST) {
    const int perColumn = std::max(1, RowsPerPage(window));
    const int visible = std::max(1, static_cast<int>(area.right - area.left) / std::max(1, ListCellWidth(window)));
    const int column = item / perColumn;
    int first = s.scrollX;
    if (column < first) first = column;
    if (column >= first + visible) first = column - visible + 1;
    ScrollTo(window, first, 0);
    return true;
  }
  // In the icon views the shift is in pixels. Taking the smaller of the two distances keeps the
  // near edge in view when an item is larger than the client: an item from 20 to 150 in a width of
  // 100 moves by 20, not 50.
  const RECT b = ItemParts(window, item).bounds;
  int x = s.scrollX, y = s.scrollY;
  if (b.left < area.left)
    x += b.left - area.left;
  else if (b.right > area.right)
    x += std::min(b.right - area.right, b.left - area.left);
  if (b.top < area.top)
    y += b.top - area.top;
  else if (b.bottom > area.bottom)
    y += std::min(b.bottom - area.bottom, b.top - area.top);
  ScrollTo(window, x, y);
  return true;
}

void OnScroll(HWND window, int bar, WORD code) {
  ListState& s = ListViewStates()[window];
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
  GetScrollInfo(window, bar, &info);
  const int view = ViewOf(window);
  // A line is a row in the report, a column in the list, and some pixels elsewhere.
  const int line =
      bar == SB_HORZ ? (view == LVS_LIST ? 1 : (view == LVS_REPORT ? 8 : 16)) : (view == LVS_REPORT ? 1 : 16);
  // The page comes from the bar itself, so it is already in the unit UpdateScrollBars chose for
  // this view.
  const int page = std::max(1, static_cast<int>(info.nPage));
  int pos = bar == SB_HORZ ? s.scrollX : s.scrollY;
  switch (code) {
    case SB_LINEUP:
      pos -= line;
      break;
    case SB_LINEDOWN:
      pos += line;
      break;
    case SB_PAGEUP:
      pos -= page;
      break;
    case SB_PAGEDOWN:
      pos += page;
      break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
      // The tracking position is read from SCROLLINFO, which is 32 bits wide, while the message
      // carries just 16.
      pos = info.nTrackPos;
      break;
    case SB_TOP:
      pos = 0;
      break;
    case SB_BOTTOM:
      pos = info.nMax;
      break;
    default:
      // Other codes, such as the end of a scroll, return here without a layout or repaint.
      return;
  }
  if (bar == SB_HORZ)
    ScrollTo(window, pos, s.scrollY);
  else
    ScrollTo(window, s.scrollX, pos);
}

// Selection and focus

void InvalidateItem(HWND window, int item) {
  // Indices without an item are ignored, which lets LVM_REDRAWITEMS and LVM_UPDATE pass the
  // caller's numbers straight on.
  if (!ValidItem(ListViewStates()[window], item)) return;
  RECT r = ItemParts(window, item).bounds;
  if (ViewOf(window) == LVS_REPORT) {
    RECT client;
    GetClientRect(window, &client);
    // A report row is repainted across the whole client, because painting also treats it so and
    // the focus or selection may reach beyond the label.
    r.left = 0;
    r.right = client.right;
  }
  InvalidateRect(window, &r, TRUE);
}

// Changes the state bits `mask` of one item after asking the parent; false when refused.
bool ChangeState(HWND window, int item, UINT state, UINT mask) {
  ListState* s = Find(window);
  if (!s || !ValidItem(*s, item)) return false;
  const UINT old = s->items[static_cast<size_t>(item)].state;
  // Bits outside the mask keep their value: a focused and selected item (3) with state 0 and mask
  // LVIS_SELECTED (2) becomes 1, still focused. When nothing would change, the parent is not asked
  // or told.
  const UINT wanted = (old & ~mask) | (state & mask);
  if (wanted == old) return true;
  if (NotifyItem(window, LVN_ITEMCHANGING, item, 0, wanted, old, LVIF_STATE)) return false;
  // The parent may delete items while deciding, so the index is checked again before the new state
  // is written.
  s = Find(window);
  if (!s || !ValidItem(*s, item)) return false;
  s->items[static_cast<size_t>(item)].state = wanted;
  InvalidateItem(window, item);
  NotifyItem(window, LVN_ITEMCHANGED, item, 0, wanted, old, LVIF_STATE);
  return true;
}

// Sets state bits, keeping one focused item and, with LVS_SINGLESEL, one selected item.
bool SetState(HWND window, int item, UINT state, UINT mask) {
  ListState& s = ListViewStates()[window];
  if (item == -1) {
    bool all = true;
    // ChangeState stands on the left of the &&, so the remaining items are still tried after one
    // is refused; the result is false if any was.
    for (int i = 0; i < Count(ListViewStates()[window]); ++i) all = ChangeState(window, i, state, mask) && all;
    return all;
  }
  if (!ValidItem(s, item)) return false;
  // The old focus is taken away before the new item gets it, so the parent sees the loss first.
  // The count is read on each turn because the notifications may change the list.
  if ((mask & LVIS_FOCUSED) && (state & LVIS_FOCUSED))
    for (int i = 0; i < Count(ListViewStates()[window]); ++i)
      if (i != item && (ListViewStates()[window].items[static_cast<size_t>(i)].state & LVIS_FOCUSED))
        ChangeState(window, i, 0, LVIS_FOCUSED);
  if ((mask & LVIS_SELECTED) && (state & LVIS_SELECTED) && (StyleOf(window) & LVS_SINGLESEL))
    for (int i = 0; i < Count(ListViewStates()[window]); ++i)
      if (i != item && (ListViewStates()[window].items[static_cast<size_t>(i)].state & LVIS_SELECTED))
        ChangeState(window, i, 0, LVIS_SELECTED);
  return ChangeState(window, item, state, mask);
}

// Finds the focus by scanning, since it is kept just as a state bit on the item; -1 when no item
// has it.
int FocusedItem(const ListState& s) {
  for (int i = 0; i < Count(s); ++i)
    if (s.items[static_cast<size_t>(i)].state & LVIS_FOCUSED) return i;
  return -1;
}

// Selects one item alone (or extends from the selection mark with Shift, toggles with Ctrl in a multiple
// selection list) and focuses it.
void SelectByUser(HWND window, int item, bool shift, bool control) {
  const bool single = StyleOf(window) & LVS_SINGLESEL;
  ListState& s = ListViewStates()[window];
  if (!ValidItem(s, item)) return;
  // Ctrl flips the selection and moves the anchor here. With Shift held as well, the Shift rule
  // below applies instead.
  if (!single && control && !shift) {
    const bool selected = s.items[static_cast<size_t>(item)].state & LVIS_SELECTED;
    SetState(window, item, (selected ? 0 : LVIS_SELECTED) | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    if (ListState* now = Find(window)) now->selectionMark = item;
    return;
  }
  if (!single && shift && ValidItem(s, s.selectionMark)) {
    // The anchor is not moved, so repeated Shift clicks extend from the same place: with the mark
    // at 3, item 7 selects 3 to 7, and item 1 afterwards selects 1 to 3 and clears the rest.
    const int from = std::min(s.selectionMark, item), to = std::max(s.selectionMark, item);
    for (int i = 0; i < Count(ListViewStates()[window]); ++i)
      if (i < from || i > to) ChangeState(window, i, 0, LVIS_SELECTED);
    for (int i = from; i <= to && i < Count(ListViewStates()[window]); ++i)
      ChangeState(window, i, LVIS_SELECTED, LVIS_SELECTED);
    SetState(window, item, LVIS_FOCUSED, LVIS_FOCUSED);
    return;
  }
  // The others are cleared before the new item is selected. Shift without a valid mark also ends
  // here and so sets the first anchor.
  for (int i = 0; i < Count(ListViewStates()[window]); ++i)
    if (i != item) ChangeState(window, i, 0, LVIS_SELECTED);
  SetState(window, item, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  if (ListState* now = Find(window)) now->selectionMark = item;
}

// Painting

void DrawLabel(HDC dc, const std::string& text, RECT r, UINT format) {
  DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &r,
            format | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
}

UINT AlignOf(int format) {
  if ((format & LVCFMT_JUSTIFYMASK) == LVCFMT_RIGHT) return DT_RIGHT;
  if ((format & LVCFMT_JUSTIFYMASK) == LVCFMT_CENTER) return DT_CENTER;
  return DT_LEFT;
}

void FillSolid(HDC dc, const RECT& r, COLORREF color) {
  // CLR_NONE means transparent, so nothing is painted and what is underneath stays; empty
  // rectangles are skipped as well.
  if (color == CLR_NONE || r.right <= r.left || r.bottom <= r.top) return;
  HBRUSH brush = CreateSolidBrush(color);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

void DrawImages(HWND window, HDC dc, int item, const Parts& p, bool highlighted, bool large) {
  const ListState& s = ListViewStates()[window];
  const UINT state = s.items[static_cast<size_t>(item)].state;
  // State images are numbered from 1 in bits 12 to 15, with 0 for none: a state of 0x2000 gives 2,
  // which draws image 1 of the list.
  const int stateImage = static_cast<int>((state & LVIS_STATEIMAGEMASK) >> 12);
  if (s.images[LVSIL_STATE] && stateImage > 0) {
    const SIZE size = ImageSize(s.images[LVSIL_STATE]);
    ImageList_Draw(s.images[LVSIL_STATE], stateImage - 1, dc, p.state.left,
                   (p.state.top + p.state.bottom - size.cy) / 2, ILD_TRANSPARENT);
  }
  HIMAGELIST list = ListViewStates()[window].images[large ? LVSIL_NORMAL : LVSIL_SMALL];
  if (!list) return;
  const int image = CellImage(window, item, 0);
  if (image < 0) return;
  const SIZE size = ImageSize(list);
  // The overlay index sits in the same bits of the item state as in the ImageList_Draw flags, so
  // it is passed on without shifting.
  const UINT overlay = state & LVIS_OVERLAYMASK;
  ImageList_Draw(list, image, dc, p.icon.left, large ? p.icon.top : (p.icon.top + p.icon.bottom - size.cy) / 2,
                 ILD_TRANSPARENT | overlay | (highlighted ? ILD_SELECTED : 0));
}

// The parent draws the whole row; the list hands over the row rectangle, the item data and the
// states. The focus state is reported just while the list has the focus.
void PaintOwnerDrawn(HWND window, HDC dc, int item) {
  const ListState& s = ListViewStates()[window];
  const Item& it = s.items[static_cast<size_t>(item)];
  DRAWITEMSTRUCT draw{};
  draw.CtlType = ODT_LISTVIEW;
  draw.CtlID = static_cast<UINT>(GetDlgCtrlID(window));
  draw.itemID = static_cast<UINT>(item);
  draw.itemAction = ODA_DRAWENTIRE;
  draw.itemState = ((it.state & LVIS_SELECTED) ? ODS_SELECTED : 0) |
                   ((it.state & LVIS_FOCUSED) && s.hasFocus ? ODS_FOCUS : 0) |
                   (IsWindowEnabled(window) ? 0 : ODS_DISABLED);
  draw.hwndItem = window;
  draw.hDC = dc;
  draw.rcItem = ItemParts(window, item).bounds;
  draw.itemData = static_cast<ULONG_PTR>(it.data);
  SendMessageA(GetParent(window), WM_DRAWITEM, draw.CtlID, reinterpret_cast<LPARAM>(&draw));
}

// Draws one item back to front: background, highlight, images, text, further columns, focus
// rectangle. Filling later would cover what is already there.
void PaintItem(HWND window, HDC dc, int item) {
  const ListState& s = ListViewStates()[window];
  // The item's state is read once: the callbacks below may change the items.
  const UINT itemState = s.items[static_cast<size_t>(item)].state;
  const int view = ViewOf(window);
  const Parts p = ItemParts(window, item);
  const bool selected = (itemState & LVIS_SELECTED) || (itemState & LVIS_DROPHILITED);
  // A drop target is shown in the active colours even without the focus, since the focus usually
  // stays with the window the drag came from.
  const bool active = s.hasFocus || (itemState & LVIS_DROPHILITED);
  // Without the focus a selection disappears unless LVS_SHOWSELALWAYS is set; then it is drawn on
  // the button face colour with the normal text colour.
  const bool showSelection = selected && (active || (StyleOf(window) & LVS_SHOWSELALWAYS));
  const bool fullRow = view == LVS_REPORT && (s.extendedStyle & LVS_EX_FULLROWSELECT);
  const COLORREF highlightBack = GetSysColor(active ? COLOR_HIGHLIGHT : COLOR_BTNFACE);
  const COLORREF highlightText = active ? GetSysColor(COLOR_HIGHLIGHTTEXT) : s.textColor;
  // The report's row behind the images and the label is the text background.
  if (view == LVS_REPORT)
    FillSolid(dc, RECT{p.state.left, p.bounds.top, p.label.right, p.bounds.bottom}, s.textBackground);

  // The label: text on the text background, or on the highlight when selected.
  const std::string text = CellText(window, item, 0);
  RECT label = p.label;
  UINT format = DT_LEFT;
  if (view == LVS_REPORT && !s.columns.empty()) format = AlignOf(s.columns[0].format);
  RECT highlight = label;
  if (view != LVS_REPORT && view != LVS_ICON)
    highlight.right = std::min(label.right, label.left + TextWidth(window, text) + 4 * kLabelGap);
  if (view == LVS_ICON) {
    // The label is as wide as its text, centred under the image, on at most its lines.
    RECT measure = label;
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &measure,
              DT_CALCRECT | DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
    // For a label area 71 wide and text 40 wide this gives 44, and the highlight starts (71 - 44)
    // / 2 = 13 pixels in. Longer text is limited to the label area.
    const int width = std::min<int>(measure.right - measure.left + 2 * kLabelGap, label.right - label.left);
    highlight.left = label.left + (label.right - label.left - width) / 2;
    highlight.right = highlight.left + width;
    highlight.bottom = std::min<LONG>(label.bottom, label.top + (measure.bottom - measure.top) + kLabelGap);
  }
  // With full-row selection the highlight runs from the label to the row's end, leaving the images
  // on the left on the normal background.
  if (fullRow) highlight.right = p.bounds.right;
  if (showSelection) FillSolid(dc, highlight, highlightBack);
  DrawImages(window, dc, item, p, showSelection && active, view == LVS_ICON);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, showSelection ? highlightText : s.textColor);
  RECT textRect{label.left + kLabelGap, label.top, label.right - kLabelGap, label.bottom};
  if (view == LVS_REPORT) textRect = RECT{label.left + kLabelGap, label.top, label.right - kCellMargin, label.bottom};
  if (view == LVS_ICON) {
    RECT r{highlight.left + kLabelGap, highlight.top, highlight.right - kLabelGap, highlight.bottom};
    // DT_EDITCONTROL leaves out a last line that would show just in part, so wrapped labels are
    // not cut through the letters.
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &r,
              DT_CENTER | DT_WORDBREAK | DT_END_ELLIPSIS | DT_NOPREFIX | DT_EDITCONTROL);
  } else if (textRect.right > textRect.left) {
    DrawLabel(dc, text, textRect, format);
  }

  // The further columns of the report.
  if (view == LVS_REPORT) {
    for (size_t c = 1; c < ListViewStates()[window].columns.size(); ++c) {
      // Copied, because CellText below may run parent code that changes the columns.
      const Column column = ListViewStates()[window].columns[c];
      const RECT cell = SubItemRect(window, item, static_cast<int>(c));
      if (cell.right <= cell.left) continue;
      // Under a full-row selection the highlight already lies behind this cell, so it must not be
      // painted over.
      if (!fullRow || !showSelection) FillSolid(dc, cell, ListViewStates()[window].textBackground);
      const std::string sub = CellText(window, item, column.subItem);
      SetTextColor(dc, fullRow && showSelection ? highlightText : ListViewStates()[window].textColor);
      DrawLabel(dc, sub, RECT{cell.left + kCellMargin, cell.top, cell.right - kCellMargin, cell.bottom},
                AlignOf(column.format));
    }
  }
  const ListState& now = ListViewStates()[window];
  if ((itemState & LVIS_FOCUSED) && now.hasFocus) {
    RECT focus = fullRow ? RECT{p.label.left, p.bounds.top, p.bounds.right, p.bounds.bottom} : highlight;
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkColor(dc, RGB(255, 255, 255));
    DrawFocusRect(dc, &focus);
  }
}

void MeasureRows(HWND window);

// Paints background, items and grid lines for PaintControl, which serves both WM_PAINT and
// WM_PRINTCLIENT.
void PaintList(HWND window, HDC dc) {
  ListState& s = ListViewStates()[window];
  // An owner-drawn report asks its parent for the row height once it can answer (the parent's framework object
  // is attached to the list by the time the list first paints).
  if ((StyleOf(window) & LVS_OWNERDRAWFIXED) && !s.measuredSincePaint) {
    // Set before asking and not cleared again, so painting asks for the height once in the
    // window's life; creation, a font change and a moved or resized window ask separately.
    s.measuredSincePaint = true;
    const int before = s.ownerRowHeight;
    MeasureRows(window);
    if (ListViewStates()[window].ownerRowHeight != before) Relayout(window);
  }
  RECT client;
  GetClientRect(window, &client);
  const RECT area = ClientArea(window);
  HGDIOBJ oldFont = SelectObject(dc, FontOr(ListViewStates()[window].font));
  FillSolid(dc, area, ListViewStates()[window].background);
  const int view = ViewOf(window);
  int first = 0, last = Count(ListViewStates()[window]) - 1;
  if (view == LVS_REPORT) {
    first = ListViewStates()[window].scrollY;
    // One row more than the full ones is drawn, to fill the partial row at the bottom.
    last = std::min(last, first + RowsPerPage(window));
  }
  RECT clip;
  GetClipBox(dc, &clip);
  // The count is read again on every turn, because drawing may call the parent and items may go
  // away.
  for (int i = first; i <= last && i < Count(ListViewStates()[window]); ++i) {
    const Parts p = ItemParts(window, i);
    RECT row = p.bounds;
    if (view == LVS_REPORT) {
      row.left = 0;
      row.right = client.right;
    }
    RECT meet;
    // Items outside the part to repaint are skipped, which also spares the parent text requests
    // for them.
    if (!IntersectRect(&meet, &row, &clip) || row.bottom <= area.top) continue;
    if (view == LVS_REPORT && (StyleOf(window) & LVS_OWNERDRAWFIXED))
      PaintOwnerDrawn(window, dc, i);
    else
      PaintItem(window, dc, i);
  }
  const ListState& now = ListViewStates()[window];
  if (view == LVS_REPORT && (now.extendedStyle & LVS_EX_GRIDLINES)) {
    HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNFACE));
    HGDIOBJ oldPen = SelectObject(dc, pen);
    const int rowH = RowHeight(window);
    // Lines go on the last pixel of each row: with a 20-pixel header and 17-pixel rows they fall
    // at 36, 53 and so on, down past the last item to the client's bottom.
    for (int y = area.top + rowH - 1; y < client.bottom; y += rowH) {
      MoveToEx(dc, 0, y, nullptr);
      LineTo(dc, client.right, y);
    }
    for (int c = 0, x = -now.scrollX; c < static_cast<int>(now.columns.size()); ++c) {
      x += now.columns[static_cast<size_t>(c)].width;
      MoveToEx(dc, x - 1, area.top, nullptr);
      LineTo(dc, x - 1, client.bottom);
    }
    // A pen must be out of the DC before it can be deleted.
    SelectObject(dc, oldPen);
    DeleteObject(pen);
  }
  SelectObject(dc, oldFont);
}

void MeasureRows(HWND window) {
  MEASUREITEMSTRUCT measure{};
  measure.CtlType = ODT_LISTVIEW;
  measure.CtlID = static_cast<UINT>(GetDlgCtrlID(window));
  // Offered as the starting value, so a parent that does not answer WM_MEASUREITEM leaves the
  // default height in place. The stored height is at least 1, which keeps it distinct from the 0
  // that means not asked.
  measure.itemHeight = static_cast<UINT>(DefaultRowHeight(window));
  SendMessageA(GetParent(window), WM_MEASUREITEM, measure.CtlID, reinterpret_cast<LPARAM>(&measure));
  if (ListState* s = Find(window)) s->ownerRowHeight = std::max(1, static_cast<int>(measure.itemHeight));
}

// Label editing

void EndEdit(HWND window, bool commit);

LRESULT CALLBACK EditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND list = GetParent(edit);
  ListState* s = Find(list);
  // Read before anything else, since EndEdit clears it. Without the state or a stored procedure,
  // messages go to DefWindowProcA.
  WNDPROC original = s ? s->editProc : nullptr;
  if (!original) return DefWindowProcA(edit, message, wParam, lParam);
  switch (message) {
    case WM_GETDLGCODE:
      // In a dialog, Enter and Escape would otherwise go to the default and cancel buttons and
      // would not reach the edit.
      return DLGC_WANTALLKEYS | CallWindowProcA(original, edit, message, wParam, lParam);
    case WM_KEYDOWN:
      if (wParam == VK_RETURN || wParam == VK_ESCAPE) {
        // Enter commits and Escape cancels. EndEdit destroys this very window, so the message is
        // answered here and not passed on.
        EndEdit(list, wParam == VK_RETURN);
        return 0;
      }
      break;
    case WM_CHAR:
      // The characters that follow Enter and Escape are swallowed, so the Edit's own procedure
      // does not act on them.
      if (wParam == '\r' || wParam == 27) return 0;
      break;
    case WM_KILLFOCUS: {
      // The Edit handles its loss of focus first, because it no longer exists after EndEdit.
      // Clicking elsewhere therefore commits the text.
      LRESULT r = CallWindowProcA(original, edit, message, wParam, lParam);
      EndEdit(list, true);
      return r;
    }
    default:
      break;
  }
  return CallWindowProcA(original, edit, message, wParam, lParam);
}

// Ends the edit: LVN_ENDLABELEDIT carries the new text (null when cancelled); a nonzero answer takes it.
void EndEdit(HWND window, bool commit) {
  ListState* s = Find(window);
  // Makes the call harmless when nothing is being edited, so callers need not know; it also
  // returns while an outer call is waiting for the parent.
  if (!s || !s->edit || s->ending) return;
  s->ending = true;
  HWND edit = s->edit;
  const int item = s->editItem;
  // Taken before the parent is notified; the pointer in the notification refers to this local copy
  // and is good just during the call.
  std::string text = WindowText(edit);
  NMLVDISPINFOA info{};
  info.item.mask = LVIF_TEXT;
  info.item.iItem = item;
  info.item.iSubItem = 0;
  info.item.pszText = commit ? text.data() : nullptr;
  info.item.cchTextMax = commit ? static_cast<int>(text.size()) + 1 : 0;
  if (ValidItem(*s, item)) info.item.lParam = s->items[static_cast<size_t>(item)].data;
  const LRESULT accepted = Notify(window, LVN_ENDLABELEDIT, &info.hdr);
  s = Find(window);
  if (!s) return;
  if (commit && accepted && ValidItem(*s, item)) {
    Item& it = s->items[static_cast<size_t>(item)];
    if (it.cells.empty()) it.cells.resize(1);
    // A callback label stays a callback: the parent keeps the text it accepted.
    if (!it.cells[0].callback) it.cells[0].text = text;
    InvalidateItem(window, item);
  }
  // Cleared before the window is destroyed: losing the focus during destruction would otherwise
  // call EndEdit again and send a second notification.
  s->edit = nullptr;
  s->editItem = -1;
  s->ending = false;
  // Asked before DestroyWindow, because the focus has moved by then. The list takes it back just
  // when the Edit had it, so a click into another control is left alone.
  const bool hadFocus = GetFocus() == edit;
  SetWindowLongPtrA(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(s->editProc));
  s->editProc = nullptr;
  DestroyWindow(edit);
  if (hadFocus) SetFocus(window);
}

// Ends a running edit, scrolls to the item, asks the parent and then places an Edit over the
// label. Returns null when the item is missing, the parent refuses or the Edit cannot be made.
HWND BeginEdit(HWND window, int item) {
  ListState* s = Find(window);
  if (!s) return nullptr;
  if (s->edit) EndEdit(window, true);
  s = Find(window);
  if (!s || !ValidItem(*s, item)) return nullptr;
  KillTimer(window, kEditTimer);
  s->editArmed = false;
  EnsureVisible(window, item, false);
  const std::string text = CellText(window, item, 0);
  NMLVDISPINFOA info{};
  info.item.mask = LVIF_TEXT | LVIF_PARAM | LVIF_STATE;
  info.item.iItem = item;
  // The parent gets a writable copy; the Edit itself starts from `text`, so changes made in this
  // buffer are not picked up.
  std::string buffer = text;
  info.item.pszText = buffer.data();
  info.item.cchTextMax = static_cast<int>(buffer.size()) + 1;
  s = Find(window);
  info.item.state = s->items[static_cast<size_t>(item)].state;
  info.item.lParam = s->items[static_cast<size_t>(item)].data;
  // A nonzero answer refuses the edit. The item is checked again afterwards, as the parent may
  // have removed it.
  if (Notify(window, LVN_BEGINLABELEDIT, &info.hdr)) return nullptr;
  s = Find(window);
  if (!s || !ValidItem(*s, item)) return nullptr;
  RECT r = ItemParts(window, item).label;
  // Outside the report the label is just as wide as its text, so room is added for typing; in the
  // report the edit keeps the width of the first column's label.
  if (ViewOf(window) != LVS_REPORT) r.right = std::max<LONG>(r.right, r.left + TextWidth(window, text) + 16);
  const int height = TextHeight(window) + 4;
  if (ViewOf(window) != LVS_ICON) r.top = (r.top + r.bottom - height) / 2;
  HWND edit = CreateWindowExA(0, "Edit", text.c_str(), WS_CHILD | WS_BORDER | ES_AUTOHSCROLL | ES_LEFT, r.left, r.top,
                              std::max<LONG>(r.right - r.left, 8), height, window, nullptr, nullptr, nullptr);
  if (!edit) return nullptr;
  s = Find(window);
  SendMessageA(edit, WM_SETFONT, reinterpret_cast<WPARAM>(s->font), FALSE);
  s->edit = edit;
  s->editItem = item;
  // From here on EditProc sees the Edit's messages. The state is filled in around it, because
  // EditProc finds the original procedure through the list's entry.
  s->editProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(EditProc)));
  ShowWindow(edit, SW_SHOW);
  SendMessageA(edit, EM_SETSEL, 0, -1);
  SetFocus(edit);
  return edit;
}

// Items and columns

void SetCell(Item& item, int subItem, const char* text) {
  if (subItem < 0) return;
  if (static_cast<size_t>(subItem) >= item.cells.size()) item.cells.resize(static_cast<size_t>(subItem) + 1);
  Cell& cell = item.cells[static_cast<size_t>(subItem)];
  // LPSTR_TEXTCALLBACK is a marker and not an address, so it is compared here and must not be read
  // as a string.
  cell.callback = text == LPSTR_TEXTCALLBACK;
  cell.text = text && !cell.callback ? std::string(text) : std::string();
}

bool SortedAscending(HWND window) { return StyleOf(window) & LVS_SORTASCENDING; }
bool SortedDescending(HWND window) { return StyleOf(window) & LVS_SORTDESCENDING; }

int CompareText(const std::string& a, const std::string& b) { return lstrcmpiA(a.c_str(), b.c_str()); }

// Inserts an item and returns the index it really got, which differs from the requested one in a
// sorted list. Just whole items can be inserted; a nonzero sub-item gives -1.
int InsertItem(HWND window, const LVITEMA& in) {
  ListState& s = ListViewStates()[window];
  if (in.iSubItem != 0) return -1;
  Item item;
  item.cells.resize(1);
  if (in.mask & LVIF_TEXT) SetCell(item, 0, in.pszText);
  if (in.mask & LVIF_IMAGE) item.cells[0].image = in.iImage;
  if (in.mask & LVIF_PARAM) item.data = in.lParam;
  if (in.mask & LVIF_INDENT) item.indent = in.iIndent;
  // Selection and focus come through SetState below, so that they stay unique.
  const UINT keep = in.stateMask & ~(LVIS_SELECTED | LVIS_FOCUSED);
  if (in.mask & LVIF_STATE) item.state = in.state & keep;
  // An index beyond the end appends, so callers can pass a very large number; a negative one
  // inserts at the front.
  int at = std::clamp(in.iItem, 0, Count(s));
  // A sorted list ignores the requested index, except for callback labels, whose text is not known
  // here.
  if ((SortedAscending(window) || SortedDescending(window)) && !item.cells[0].callback) {
    at = 0;
    while (at < Count(s)) {
      const Cell& other = s.items[static_cast<size_t>(at)].cells[0];
      const int order = CompareText(other.callback ? std::string() : other.text, item.cells[0].text);
      // Stops in front of the first greater label: inserting "b" into "a", "c" passes "a" and
      // stops at 1. Equal labels are passed, so they keep their order of insertion.
      if (SortedAscending(window) ? order > 0 : order < 0) break;
      ++at;
    }
  }
  s.items.insert(s.items.begin() + at, item);
  // Indices at or behind the insertion move up by one; -1 is below any position and stays.
  if (s.selectionMark >= at) ++s.selectionMark;
  if (s.editItem >= at) ++s.editItem;
  Relayout(window);
  NotifyItem(window, LVN_INSERTITEM, at);
  if ((in.mask & LVIF_STATE) && (in.stateMask & (LVIS_SELECTED | LVIS_FOCUSED)))
    SetState(window, at, in.state, in.stateMask & (LVIS_SELECTED | LVIS_FOCUSED));
  return at;
}

bool DeleteItem(HWND window, int item) {
  if (!ValidItem(ListViewStates()[window], item)) return false;
  // The edit is cancelled while the item still exists, so LVN_ENDLABELEDIT can carry its data.
  if (ListViewStates()[window].editItem == item) EndEdit(window, false);
  // Sent before the removal, so the parent can still read the item and free what its data refers
  // to. The index is checked again because the parent may change the list meanwhile.
  NotifyItem(window, LVN_DELETEITEM, item);
  ListState* s = Find(window);
  if (!s || !ValidItem(*s, item)) return false;
  s->items.erase(s->items.begin() + item);
  if (s->selectionMark == item)
    s->selectionMark = -1;
  else if (s->selectionMark > item)
    --s->selectionMark;
  if (s->editItem > item) --s->editItem;
  Relayout(window);
  return true;
}

bool DeleteAllItems(HWND window) {
  if (ListViewStates()[window].edit) EndEdit(window, false);
  // A nonzero answer to LVN_DELETEALLITEMS spares the parent one LVN_DELETEITEM an item.
  const bool quiet = NotifyItem(window, LVN_DELETEALLITEMS, -1) != 0;
  if (!quiet)
    for (int i = 0; ListState* s = Find(window); ++i) {
      // Items stay in place during the announcements, so the index given to the parent is valid;
      // the count is read afresh in case it changes.
      if (i >= Count(*s)) break;
      NotifyItem(window, LVN_DELETEITEM, i);
    }
  ListState* s = Find(window);
  if (!s) return false;
  s->items.clear();
  s->selectionMark = -1;
  s->scrollX = s->scrollY = 0;
  Relayout(window);
  return true;
}

// Fills the fields named in the mask from iItem and iSubItem. Text and image come first because
// they may call the parent, after which the item is looked up again.
bool GetItem(HWND window, LVITEMA& out) {
  ListState* s = Find(window);
  if (!s || !ValidItem(*s, out.iItem) || out.iSubItem < 0) return false;
  if (out.mask & LVIF_TEXT) {
    const std::string text = CellText(window, out.iItem, out.iSubItem);
    if (out.pszText && out.cchTextMax > 0) {
      // cchTextMax includes the terminator: a size of 5 takes 4 characters and a zero. A longer
      // text is cut without an error.
      const size_t n = std::min(text.size(), static_cast<size_t>(out.cchTextMax - 1));
      std::memcpy(out.pszText, text.data(), n);
      out.pszText[n] = '\0';
    }
  }
  if (out.mask & LVIF_IMAGE) out.iImage = CellImage(window, out.iItem, out.iSubItem);
  s = Find(window);
  if (!s || !ValidItem(*s, out.iItem)) return false;
  const Item& it = s->items[static_cast<size_t>(out.iItem)];
  if (out.mask & LVIF_PARAM) out.lParam = it.data;
  if (out.mask & LVIF_STATE) out.state = it.state & out.stateMask;
  if (out.mask & LVIF_INDENT) out.iIndent = it.indent;
  return true;
}

bool SetItem(HWND window, const LVITEMA& in) {
  ListState& s = ListViewStates()[window];
  if (!ValidItem(s, in.iItem) || in.iSubItem < 0) return false;
  Item& it = s.items[static_cast<size_t>(in.iItem)];
  if (in.mask & LVIF_TEXT) SetCell(it, in.iSubItem, in.pszText);
  // The first cell is the label that decides the list view's cell width, so the kept width is
  // dropped; other sub-items do not affect it.
  if ((in.mask & LVIF_TEXT) && in.iSubItem == 0) s.cellWidth = -1;
  if (in.mask & LVIF_IMAGE) {
    if (static_cast<size_t>(in.iSubItem) >= it.cells.size()) it.cells.resize(static_cast<size_t>(in.iSubItem) + 1);
    it.cells[static_cast<size_t>(in.iSubItem)].image = in.iImage;
  }
  if (in.mask & LVIF_PARAM) it.data = in.lParam;
  if (in.mask & LVIF_INDENT) it.indent = in.iIndent;
  InvalidateItem(window, in.iItem);
  // State goes through SetState, so the parent can refuse it and the uniqueness rules hold; the
  // result is then that of the state change.
  if (in.mask & LVIF_STATE) return SetState(window, in.iItem, in.state, in.stateMask);
  return true;
}

void SyncHeaderItem(HWND window, int column, UINT mask) {
  const ListState& s = ListViewStates()[window];
  if (!s.header) return;
  const Column& c = s.columns[static_cast<size_t>(column)];
  HDITEMA item{};
  item.mask = mask;
  item.cxy = c.width;
  std::string text = c.text;
  item.pszText = text.data();
  // The alignment values of LVCFMT and HDF are the same numbers, so they are passed over directly;
  // the image flag is translated.
  item.fmt = (c.format & LVCFMT_JUSTIFYMASK) | HDF_STRING | ((c.format & LVCFMT_IMAGE) ? HDF_IMAGE : 0);
  item.iImage = c.image;
  SendMessageA(s.header, HDM_SETITEMA, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&item));
}

int InsertColumn(HWND window, int at, const LVCOLUMNA& in) {
  ListState& s = ListViewStates()[window];
  at = std::clamp(at, 0, static_cast<int>(s.columns.size()));
  Column c;
  if (in.mask & LVCF_FMT) c.format = in.fmt;
  if (in.mask & LVCF_WIDTH) c.width = std::max(0, in.cx);
  if (in.mask & LVCF_TEXT) c.text = in.pszText ? in.pszText : "";
  // Without LVCF_SUBITEM the column shows the sub-item with its own index at insertion; columns
  // pushed right by it keep the sub-item they had.
  c.subItem = (in.mask & LVCF_SUBITEM) ? in.iSubItem : at;
  if (in.mask & LVCF_IMAGE) c.image = in.iImage;
  // The first column is always left-aligned, as on Windows.
  if (at == 0) c.format &= ~LVCFMT_JUSTIFYMASK;
  s.columns.insert(s.columns.begin() + at, c);
  if (s.header) {
    HDITEMA item{};
    item.mask = HDI_WIDTH | HDI_TEXT | HDI_FORMAT | HDI_IMAGE;
    item.cxy = c.width;
    std::string text = c.text;
    item.pszText = text.data();
    item.fmt = (c.format & LVCFMT_JUSTIFYMASK) | HDF_STRING | ((c.format & LVCFMT_IMAGE) ? HDF_IMAGE : 0);
    item.iImage = c.image;
    // Inserted at the same index as in `columns`, which keeps the two in step. The text pointer
    // refers to a local string that lives through this call.
    SendMessageA(s.header, HDM_INSERTITEMA, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(&item));
  }
  Relayout(window);
  return at;
}

// Finds the width that fits the widest cell, and the column title too when `useHeader` is set.
int AutoWidth(HWND window, int column, bool useHeader) {
  const ListState& s = ListViewStates()[window];
  // A copy, since asking for callback texts may let the parent change the columns.
  const Column c = s.columns[static_cast<size_t>(column)];
  int width = useHeader ? TextWidth(window, c.text) + 2 * kCellMargin : 0;
  for (int i = 0; i < Count(ListViewStates()[window]); ++i) {
    int w = TextWidth(window, CellText(window, i, c.subItem)) + 2 * kCellMargin;
    if (column == 0) {
      const ListState& now = ListViewStates()[window];
      // The first column also holds the images, so their widths are added and its narrower margins
      // are used.
      w = TextWidth(window, CellText(window, i, 0)) + kLabelGap + kCellMargin + ImageSize(now.images[LVSIL_SMALL]).cx +
          ImageSize(now.images[LVSIL_STATE]).cx;
    }
    width = std::max(width, w);
  }
  // The last column with the header's size fills the rest of the client.
  if (useHeader && column + 1 == static_cast<int>(ListViewStates()[window].columns.size())) {
    RECT client;
    GetClientRect(window, &client);
    width = std::max(width, static_cast<int>(client.right) - ColumnLeft(ListViewStates()[window], column));
  }
  return width;
}

bool SetColumnWidth(HWND window, int column, int width) {
  ListState& s = ListViewStates()[window];
  if (ViewOf(window) == LVS_LIST) {
    // The list view has one width for all its columns; it follows the labels here.
    return column == 0;
  }
  if (column < 0 || column >= static_cast<int>(s.columns.size())) return false;
  // The two automatic widths are negative markers, so they must be replaced before negative widths
  // are raised to 0.
  if (width == LVSCW_AUTOSIZE)
    width = AutoWidth(window, column, false);
  else if (width == LVSCW_AUTOSIZE_USEHEADER)
    width = AutoWidth(window, column, true);
  width = std::max(0, width);
  if (!s.header) {
    s.columns[static_cast<size_t>(column)].width = width;
    Relayout(window);
    return true;
  }
  // Through the header, whose HDN_ITEMCHANGING the parent may refuse; HDN_ITEMCHANGED brings the width back here.
  HDITEMA item{};
  item.mask = HDI_WIDTH;
  item.cxy = width;
  return SendMessageA(s.header, HDM_SETITEMA, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&item)) != 0;
}

// Searches from the item next to `start`, so -1 begins at item 0 and a found index can be passed
// back in to go on. Without state flags every item matches, which gives the direct neighbour.
int GetNextItem(HWND window, int start, UINT flags) {
  const ListState& s = ListViewStates()[window];
  const UINT want = flags & (LVNI_FOCUSED | LVNI_SELECTED | LVNI_CUT | LVNI_DROPHILITED);
  auto matches = [&](int i) {
    const UINT state = s.items[static_cast<size_t>(i)].state;
    return ((want & LVNI_FOCUSED) == 0 || (state & LVIS_FOCUSED)) &&
           ((want & LVNI_SELECTED) == 0 || (state & LVIS_SELECTED)) && ((want & LVNI_CUT) == 0 || (state & LVIS_CUT)) &&
           ((want & LVNI_DROPHILITED) == 0 || (state & LVIS_DROPHILITED));
  };
  // Directions are by index: above and to the left are earlier items, below and to the right later ones.
  const int step = (flags & (LVNI_ABOVE | LVNI_TOLEFT)) ? -1 : 1;
  for (int i = start + step; i >= 0 && i < Count(s); i += step)
    if (matches(i)) return i;
  return -1;
}

// Searches behind `start`, where -1 means from the beginning. With LVFI_WRAP it goes round and
// tries `start` itself last: with 5 items and start 3 the order is 4, 0, 1, 2, 3.
int FindItem(HWND window, int start, const LVFINDINFOA& find) {
  const int count = Count(ListViewStates()[window]);
  for (int n = 0; n < count; ++n) {
    int i = start + 1 + n;
    if (i >= count) {
      if (!(find.flags & LVFI_WRAP)) return -1;
      i -= count;
    }
    const ListState& s = ListViewStates()[window];
    if ((find.flags & LVFI_PARAM) && s.items[static_cast<size_t>(i)].data == find.lParam) return i;
    if ((find.flags & (LVFI_STRING | LVFI_PARTIAL)) && find.psz) {
      const std::string text = CellText(window, i, 0);
      const size_t length = std::strlen(find.psz);
      if (find.flags & LVFI_PARTIAL) {
        // A partial match compares just the first characters and ignores case; a label shorter
        // than the search text cannot match.
        if (text.size() >= length && CompareText(text.substr(0, length), find.psz) == 0) return i;
      } else if (CompareText(text, find.psz) == 0) {
        return i;
      }
    }
  }
  return -1;
}

void SortItems(HWND window, PFNLVCOMPARE compare, LPARAM sort) {
  if (!compare) return;
  ListState& s = ListViewStates()[window];
  // The edited item's index would be wrong after sorting, so the edit is cancelled.
  if (s.edit) EndEdit(window, false);
  // The items are taken out for the sort, so the list is empty for a comparison function that
  // queries it and the vector being sorted cannot be changed from there.
  std::vector<Item> items = std::move(ListViewStates()[window].items);
  std::stable_sort(items.begin(), items.end(),
                   [&](const Item& a, const Item& b) { return compare(a.data, b.data, sort) < 0; });
  ListState& now = ListViewStates()[window];
  now.items = std::move(items);
  now.selectionMark = -1;
  Relayout(window);
}

// Keyboard and mouse

void MoveFocusByKey(HWND window, WPARAM key) {
  ListState& s = ListViewStates()[window];
  if (Count(s) == 0) return;
  const int view = ViewOf(window);
  int focus = FocusedItem(s);
  const int current = focus < 0 ? 0 : focus;
  int next = current;
  const int page = std::max(1, RowsPerPage(window));
  int across = 1;  // items a row holds in the icon views, a column in the list view
  if (view == LVS_ICON || view == LVS_SMALLICON) {
    const RECT area = ClientArea(window);
    const int cellW = view == LVS_ICON ? IconCell(window).cx : ListCellWidth(window);
    across = std::max(1, static_cast<int>(area.right - area.left) / std::max(1, cellW));
  } else if (view == LVS_LIST) {
    across = page;
  }
  switch (key) {
    case VK_UP:
      // In the icon views up and down jump a whole row: with 4 across, Down from item 6 goes to
      // 10, which the clamp below cuts to 8 in a list of 9.
      next = view == LVS_ICON || view == LVS_SMALLICON ? current - across : current - 1;
      break;
    case VK_DOWN:
      next = view == LVS_ICON || view == LVS_SMALLICON ? current + across : current + 1;
      break;
    case VK_LEFT:
      if (view == LVS_REPORT) {
        // The report has nothing to the side, so left and right scroll by the same 8 pixels as a
        // scroll bar line.
        ScrollTo(window, s.scrollX - 8, s.scrollY);
        return;
      }
      next = view == LVS_LIST ? current - across : current - 1;
      break;
    case VK_RIGHT:
      if (view == LVS_REPORT) {
        ScrollTo(window, s.scrollX + 8, s.scrollY);
        return;
      }
      next = view == LVS_LIST ? current + across : current + 1;
      break;
    case VK_PRIOR:
      next = current - page;
      break;
    case VK_NEXT:
      next = current + page;
      break;
    case VK_HOME:
      next = 0;
      break;
    case VK_END:
      next = Count(s) - 1;
      break;
    default:
      return;
  }
  next = std::clamp(next, 0, Count(s) - 1);
  // At either end of the list the key changes nothing, so no notifications or scrolling follow; an
  // item that is focused but not selected still goes on to be selected.
  if (focus >= 0 && next == focus && (s.items[static_cast<size_t>(focus)].state & LVIS_SELECTED)) return;
  const bool control = GetKeyState(VK_CONTROL) < 0;
  // With Ctrl just the focus moves, so a multiple selection survives and the space bar can then
  // toggle items.
  if (control && !(StyleOf(window) & LVS_SINGLESEL))
    SetState(window, next, LVIS_FOCUSED, LVIS_FOCUSED);
  else
    SelectByUser(window, next, GetKeyState(VK_SHIFT) < 0, false);
  EnsureVisible(window, next, false);
}

void OnKeyDown(HWND window, WPARAM key) {
  NMLVKEYDOWN down{};
  down.wVKey = static_cast<WORD>(key);
  down.flags = 0;
  // The parent hears of the key first and may destroy the window in its handler, hence the new
  // lookup.
  Notify(window, LVN_KEYDOWN, &down.hdr);
  ListState* s = Find(window);
  if (!s) return;
  switch (key) {
    case VK_UP:
    case VK_DOWN:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_HOME:
    case VK_END:
      MoveFocusByKey(window, key);
      break;
    case VK_SPACE: {
      const int focus = FocusedItem(*s);
      if (focus < 0) break;
      if (GetKeyState(VK_CONTROL) < 0 && !(StyleOf(window) & LVS_SINGLESEL)) {
        const bool selected = s->items[static_cast<size_t>(focus)].state & LVIS_SELECTED;
        SetState(window, focus, selected ? 0 : LVIS_SELECTED, LVIS_SELECTED);
      } else {
        SelectByUser(window, focus, false, false);
      }
      break;
    }
    case VK_F2:
      if ((StyleOf(window) & LVS_EDITLABELS) && FocusedItem(*s) >= 0) BeginEdit(window, FocusedItem(*s));
      break;
    case VK_RETURN: {
      NMHDR header{};
      Notify(window, NM_RETURN, &header);
      const int focus = FocusedItem(ListViewStates()[window]);
      if (focus >= 0) NotifyItem(window, LVN_ITEMACTIVATE, focus);
      break;
    }
    default:
      break;
  }
}

void OnChar(HWND window, WPARAM ch) {
  // Typing a letter moves to the next item whose label starts with it.
  if (ch < ' ' || Count(ListViewStates()[window]) == 0) return;
  // The search starts behind the focused item, so typing the same letter again steps through the
  // items that begin with it.
  const char typed[2] = {static_cast<char>(ch), '\0'};
  const int focus = FocusedItem(ListViewStates()[window]);
  LVFINDINFOA find{};
  find.flags = LVFI_PARTIAL | LVFI_WRAP;
  find.psz = typed;
  const int found = FindItem(window, focus, find);
  if (found >= 0) {
    SelectByUser(window, found, false, false);
    EnsureVisible(window, found, false);
  }
}

// Sends a click or double-click notification with the item, column, keys and state at the point.
// It is also sent over empty space, with an item of -1.
LRESULT NotifyActivate(HWND window, UINT code, POINT pt) {
  LVHITTESTINFO hit{pt, 0, -1, -1};
  hit.iItem = HitTest(window, pt, hit.flags, &hit.iSubItem);
  NMITEMACTIVATE n{};
  n.iItem = hit.iItem;
  n.iSubItem = hit.iItem >= 0 ? hit.iSubItem : -1;
  if (n.iSubItem < 0 && hit.iItem >= 0) n.iSubItem = 0;
  n.ptAction = pt;
  n.uKeyFlags = KeyFlags();
  if (ListState* s = Find(window); s && ValidItem(*s, hit.iItem)) {
    n.uNewState = n.uOldState = s->items[static_cast<size_t>(hit.iItem)].state;
    n.lParam = s->items[static_cast<size_t>(hit.iItem)].data;
  }
  return Notify(window, code, &n.hdr);
}

// The item a click selects: items are hit on their image and label, and across the whole row where the row is
// the item (full-row selection, owner-drawn rows).
int ClickedItem(HWND window, POINT pt, UINT& flags) {
  int subItem = -1;
  const int item = HitTest(window, pt, flags, &subItem);
  if (item < 0) return -1;
  // HitTest was asked for the sub-item and so reports hits in any column; without full-row
  // selection a click beside the first column counts as empty space.
  if (ViewOf(window) == LVS_REPORT && subItem > 0 && !WholeRowHits(window)) return -1;
  return item;
}

void OnButtonDown(HWND window, POINT pt, bool right, bool twice) {
  // Taking the focus notifies the parent and may end an edit, so the state is looked up after it.
  if (GetFocus() != window) SetFocus(window);
  ListState* s = Find(window);
  if (!s) return;
  if (s->edit) EndEdit(window, true);
  UINT flags = 0;
  const int item = ClickedItem(window, pt, flags);
  s = Find(window);
  if (!s) return;
  // Recorded before this press changes the selection: the first click on an item just selects it,
  // and a second, slower click on its label starts editing.
  const bool wasFocusedSelection =
      ValidItem(*s, item) &&
      (s->items[static_cast<size_t>(item)].state & (LVIS_FOCUSED | LVIS_SELECTED)) == (LVIS_FOCUSED | LVIS_SELECTED);
  KillTimer(window, kEditTimer);
  s->editArmed = false;
  if (item >= 0) {
    const bool selected = s->items[static_cast<size_t>(item)].state & LVIS_SELECTED;
    // A right press on a selected item keeps the whole selection and moves just the focus, so a
    // command can apply to all selected items.
    if (!(right && selected))
      SelectByUser(window, item, GetKeyState(VK_SHIFT) < 0, GetKeyState(VK_CONTROL) < 0);
    else
      SetState(window, item, LVIS_FOCUSED, LVIS_FOCUSED);
  } else if (!(GetKeyState(VK_CONTROL) < 0)) {
    // A press on empty space clears the selection.
    for (int i = 0; ListState* now = Find(window); ++i) {
      if (i >= Count(*now)) break;
      ChangeState(window, i, 0, LVIS_SELECTED);
    }
  }
  s = Find(window);
  if (!s) return;
  s->clickedItem = item;
  s->editArmed =
      !right && !twice && wasFocusedSelection && (flags & LVHT_ONITEMLABEL) && (StyleOf(window) & LVS_EDITLABELS);
  if (right)
    s->rightDown = true;
  else
    s->leftDown = true;
  if (twice) {
    // The release after a left double click then finds no press and sends no further NM_CLICK.
    s->leftDown = false;
    NotifyActivate(window, right ? NM_RDBLCLK : NM_DBLCLK, pt);
    if (!right && item >= 0) NotifyItem(window, LVN_ITEMACTIVATE, item, 0, 0, 0, 0, pt);
  }
}

void OnButtonUp(HWND window, POINT pt, bool right) {
  ListState* s = Find(window);
  if (!s) return;
  bool& down = right ? s->rightDown : s->leftDown;
  if (!down) return;
  down = false;
  // The timer starts at the release, before the parent is told. A second press kills it in
  // OnButtonDown, so a double click does not open the edit.
  if (!right && s->editArmed) SetTimer(window, kEditTimer, GetDoubleClickTime(), nullptr);
  NotifyActivate(window, right ? NM_RCLICK : NM_CLICK, pt);
}

void ChangeFocus(HWND window, bool focused) {
  ListState* s = Find(window);
  if (!s) return;
  s->hasFocus = focused;
  NMHDR header{};
  Notify(window, focused ? NM_SETFOCUS : NM_KILLFOCUS, &header);
  s = Find(window);
  if (!s) return;
  // The selection's look changes with the focus.
  for (int i = 0; i < Count(*s); ++i)
    if (s->items[static_cast<size_t>(i)].state & (LVIS_SELECTED | LVIS_FOCUSED)) InvalidateItem(window, i);
}

// Messages from the header: the list keeps the column widths, and the parent sees the notifications too.
LRESULT OnHeaderNotify(HWND window, NMHDR* header) {
  ListState* s = Find(window);
  if (!s || header->hwndFrom != s->header) return 0;
  auto* n = reinterpret_cast<NMHEADERA*>(header);
  HWND parent = GetParent(window);
  auto forward = [&]() {
    // The structure is passed on as it came, so the parent sees the header as the sender.
    return parent ? SendMessageA(parent, WM_NOTIFY, header->idFrom, reinterpret_cast<LPARAM>(header)) : 0;
  };
  switch (header->code) {
    case HDN_ITEMCHANGING:
    case HDN_BEGINTRACK:
    case HDN_TRACK:
      if (header->code == HDN_BEGINTRACK && s->edit) EndEdit(window, true);
      // The parent's answer goes back to the header, which is how a width change gets refused.
      return forward();
    case HDN_ITEMCHANGED: {
      if (n->iItem >= 0 && n->iItem < static_cast<int>(s->columns.size()) && n->pitem && (n->pitem->mask & HDI_WIDTH))
        s->columns[static_cast<size_t>(n->iItem)].width = std::max(0, n->pitem->cxy);
      Relayout(window);
      return forward();
    }
    case HDN_ITEMCLICK: {
      forward();
      NMLISTVIEW click{};
      click.iItem = -1;
      click.iSubItem = n->iItem;
      return Notify(window, LVN_COLUMNCLICK, &click.hdr);
    }
    case HDN_DIVIDERDBLCLICK:
      forward();
      if (ListState* now = Find(window); now && n->iItem >= 0 && n->iItem < static_cast<int>(now->columns.size()))
        SetColumnWidth(window, n->iItem, LVSCW_AUTOSIZE);
      return 0;
    default:
      return forward();
  }
}

// Makes the header once, in any view; PlaceHeader decides whether it shows and gives it its size.
// With LVS_NOSORTHEADER its items are not buttons.
void CreateHeader(HWND window) {
  ListState& s = ListViewStates()[window];
  if (s.header) return;
  DWORD style = WS_CHILD | HDS_HORZ | HDS_FULLDRAG;
  if (!(StyleOf(window) & LVS_NOSORTHEADER)) style |= HDS_BUTTONS;
  s.header = CreateWindowExA(0, WC_HEADERA, "", style, 0, 0, 0, 0, window, nullptr, nullptr, nullptr);
  if (s.header) SendMessageA(s.header, WM_SETFONT, reinterpret_cast<WPARAM>(s.font), FALSE);
}

LRESULT CALLBACK ListViewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      ListState& s = ListViewStates()[window];
      s.background = GetSysColor(COLOR_WINDOW);
      s.textColor = GetSysColor(COLOR_WINDOWTEXT);
      s.textBackground = GetSysColor(COLOR_WINDOW);
      CreateHeader(window);
      // Asks for the row height before the first layout; the first paint asks once more.
      if (StyleOf(window) & LVS_OWNERDRAWFIXED) MeasureRows(window);
      Relayout(window);
      return 0;
    }
    case WM_DESTROY: {
      ListState* s = Find(window);
      // The edit goes first, since it refers to an item and its notification still needs the
      // state.
      if (s && s->edit) EndEdit(window, false);
      KillTimer(window, kEditTimer);
      // The item data stays the parent's: it hears of each item going unless it asks not to.
      if (ListState* now = Find(window); now && !now->items.empty()) DeleteAllItems(window);
      // Without LVS_SHAREIMAGELISTS the list owns its image lists, so a caller must not destroy
      // them too. The entries are cleared so nothing later draws with a destroyed list.
      if (ListState* now = Find(window); now && !(StyleOf(window) & LVS_SHAREIMAGELISTS)) {
        for (HIMAGELIST& list : now->images) {
          if (list) ImageList_Destroy(list);
          list = nullptr;
        }
      }
      return DefWindowProcA(window, message, wParam, lParam);
    }
    case WM_NCDESTROY:
      // The last message the window gets, so the state goes here. Code that may run later has to
      // use Find, because indexing the map would make a new entry.
      ListViewStates().erase(window);
      return DefWindowProcA(window, message, wParam, lParam);
    case WM_PAINT:
    case WM_PRINTCLIENT:
      return PaintControl(window, wParam, PaintList);
    case WM_ERASEBKGND: {
      const ListState& s = ListViewStates()[window];
      RECT r;
      GetClientRect(window, &r);
      // FillSolid paints nothing for CLR_NONE, so a transparent list gets the window colour and
      // old pixels do not stay behind.
      FillSolid(reinterpret_cast<HDC>(wParam), r, s.background == CLR_NONE ? GetSysColor(COLOR_WINDOW) : s.background);
      return 1;
    }
    case WM_SIZE:
    case WM_STYLECHANGED:
      if (message == WM_STYLECHANGED) CreateHeader(window);
      Relayout(window);
      return 0;
    case WM_WINDOWPOSCHANGED:
      // Asked before DefWindowProcA, which sends WM_SIZE, so the layout made there already uses
      // the new row height.
      if (StyleOf(window) & LVS_OWNERDRAWFIXED) MeasureRows(window);
      return DefWindowProcA(window, message, wParam, lParam);
    case WM_SETFONT: {
      ListState& s = ListViewStates()[window];
      s.font = reinterpret_cast<HFONT>(wParam);
      if (s.header) SendMessageA(s.header, WM_SETFONT, wParam, lParam);
      if (StyleOf(window) & LVS_OWNERDRAWFIXED) MeasureRows(window);
      Relayout(window);
      return 0;
    }
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(ListViewStates()[window].font);
    case WM_GETDLGCODE:
      // In a dialog this brings arrow keys and characters to the list instead of moving between
      // controls.
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS:
      ChangeFocus(window, true);
      return 0;
    case WM_KILLFOCUS:
      ChangeFocus(window, false);
      return 0;
    case WM_KEYDOWN:
      OnKeyDown(window, wParam);
      return 0;
    case WM_CHAR:
      OnChar(window, wParam);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
      OnButtonDown(window, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)},
                   message == WM_RBUTTONDOWN || message == WM_RBUTTONDBLCLK,
                   message == WM_LBUTTONDBLCLK || message == WM_RBUTTONDBLCLK);
      return 0;
    case WM_LBUTTONUP:
      OnButtonUp(window, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, false);
      return 0;
    case WM_RBUTTONUP:
      OnButtonUp(window, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, true);
      // The default procedure turns the release into WM_CONTEXTMENU, so it follows after
      // NM_RCLICK.
      return DefWindowProcA(window, message, wParam, lParam);
    case WM_TIMER:
      if (wParam == kEditTimer) {
        // Windows timers repeat, so this one is stopped as soon as it fires.
        KillTimer(window, kEditTimer);
        ListState* s = Find(window);
        if (s && s->editArmed && ValidItem(*s, s->clickedItem)) {
          s->editArmed = false;
          BeginEdit(window, s->clickedItem);
        }
        return 0;
      }
      return DefWindowProcA(window, message, wParam, lParam);
    case WM_VSCROLL:
    case WM_HSCROLL:
      // A nonzero lParam names a scroll bar control; just the window's own bars scroll the list.
      if (lParam == 0) OnScroll(window, message == WM_VSCROLL ? SB_VERT : SB_HORZ, LOWORD(wParam));
      return 0;
    case WM_MOUSEWHEEL: {
      // Three lines a notch: a delta of 240 is 2 notches and 6 lines. A delta below one notch
      // divides to 0 and does nothing.
      const int notches = GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA;
      for (int i = 0; i < std::abs(notches) * 3; ++i)
        OnScroll(window, ViewOf(window) == LVS_LIST ? SB_HORZ : SB_VERT, notches > 0 ? SB_LINEUP : SB_LINEDOWN);
      return 0;
    }
    case WM_NOTIFY:
      return OnHeaderNotify(window, reinterpret_cast<NMHDR*>(lParam));
    case WM_COMMAND:
      // The edit child's notifications are the list's own business.
      return 0;

    // Colours and image lists
    case LVM_GETBKCOLOR:
      return ListViewStates()[window].background;
    case LVM_SETBKCOLOR:
      ListViewStates()[window].background = static_cast<COLORREF>(lParam);
      InvalidateRect(window, nullptr, TRUE);
      return TRUE;
    case LVM_GETTEXTCOLOR:
      return ListViewStates()[window].textColor;
    case LVM_SETTEXTCOLOR:
      ListViewStates()[window].textColor = static_cast<COLORREF>(lParam);
      InvalidateRect(window, nullptr, TRUE);
      return TRUE;
    case LVM_GETTEXTBKCOLOR:
      return ListViewStates()[window].textBackground;
    case LVM_SETTEXTBKCOLOR:
      ListViewStates()[window].textBackground = static_cast<COLORREF>(lParam);
      InvalidateRect(window, nullptr, TRUE);
      return TRUE;
    case LVM_GETIMAGELIST:
      return wParam <= LVSIL_STATE ? reinterpret_cast<LRESULT>(ListViewStates()[window].images[wParam]) : 0;
    case LVM_SETIMAGELIST: {
      if (wParam > LVSIL_STATE) return 0;
      HIMAGELIST old = ListViewStates()[window].images[wParam];
      ListViewStates()[window].images[wParam] = reinterpret_cast<HIMAGELIST>(lParam);
      Relayout(window);
      // The replaced list is handed back and not destroyed, so from then on it is the caller's.
      return reinterpret_cast<LRESULT>(old);
    }

    // Items
    case LVM_GETITEMCOUNT:
      return Count(ListViewStates()[window]);
    case LVM_SETITEMCOUNT:
      // Just reserves memory, at most for 100000 items; the item count does not change.
      ListViewStates()[window].items.reserve(std::min<size_t>(wParam, 100000));
      return TRUE;
    case LVM_INSERTITEMA:
      return lParam ? InsertItem(window, *reinterpret_cast<const LVITEMA*>(lParam)) : -1;
    case LVM_DELETEITEM:
      return DeleteItem(window, static_cast<int>(wParam));
    case LVM_DELETEALLITEMS:
      return DeleteAllItems(window);
    case LVM_GETITEMA:
      return lParam && GetItem(window, *reinterpret_cast<LVITEMA*>(lParam));
    case LVM_SETITEMA:
      return lParam && SetItem(window, *reinterpret_cast<const LVITEMA*>(lParam));
    case LVM_GETITEMTEXTA: {
      auto* item = reinterpret_cast<LVITEMA*>(lParam);
      if (!item || !item->pszText || item->cchTextMax <= 0) return 0;
      // A copy carries the query, so the caller's structure keeps its mask and item; the text
      // pointer is shared, and the text lands in the caller's buffer.
      LVITEMA request = *item;
      request.mask = LVIF_TEXT;
      request.iItem = static_cast<int>(wParam);
      if (!GetItem(window, request)) {
        item->pszText[0] = '\0';
        return 0;
      }
      return static_cast<LRESULT>(std::strlen(item->pszText));
    }
    case LVM_SETITEMTEXTA: {
      auto* item = reinterpret_cast<const LVITEMA*>(lParam);
      if (!item) return FALSE;
      LVITEMA change = *item;
      // Replacing the mask limits the change to the text, whatever else the caller's structure
      // contains.
      change.mask = LVIF_TEXT;
      change.iItem = static_cast<int>(wParam);
      return SetItem(window, change);
    }
    case LVM_GETITEMSTATE: {
      const ListState& s = ListViewStates()[window];
      const int item = static_cast<int>(wParam);
      return ValidItem(s, item) ? (s.items[static_cast<size_t>(item)].state & static_cast<UINT>(lParam)) : 0;
    }
    case LVM_SETITEMSTATE: {
      auto* item = reinterpret_cast<const LVITEMA*>(lParam);
      return item && SetState(window, static_cast<int>(static_cast<INT_PTR>(wParam)), item->state, item->stateMask);
    }
    case LVM_GETCALLBACKMASK:
      return ListViewStates()[window].callbackMask;
    case LVM_SETCALLBACKMASK:
      ListViewStates()[window].callbackMask = static_cast<UINT>(wParam);
      return TRUE;
    case LVM_GETNEXTITEM:
      return GetNextItem(window, static_cast<int>(static_cast<INT_PTR>(wParam)), static_cast<UINT>(LOWORD(lParam)));
    case LVM_FINDITEMA:
      return lParam ? FindItem(window, static_cast<int>(static_cast<INT_PTR>(wParam)),
                               *reinterpret_cast<const LVFINDINFOA*>(lParam))
                    : -1;
    case LVM_GETSELECTEDCOUNT: {
      int n = 0;
      for (const Item& it : ListViewStates()[window].items) n += (it.state & LVIS_SELECTED) ? 1 : 0;
      return n;
    }
    case LVM_GETSELECTIONMARK:
      return ListViewStates()[window].selectionMark;
    case LVM_SETSELECTIONMARK: {
      const int old = ListViewStates()[window].selectionMark;
      ListViewStates()[window].selectionMark = static_cast<int>(lParam);
      return old;
    }
    case LVM_SORTITEMS:
      SortItems(window, reinterpret_cast<PFNLVCOMPARE>(lParam), static_cast<LPARAM>(wParam));
      return TRUE;

    // Places and hit testing
    case LVM_GETITEMRECT: {
      auto* r = reinterpret_cast<RECT*>(lParam);
      const int item = static_cast<int>(wParam);
      if (!r || !ValidItem(ListViewStates()[window], item)) return FALSE;
      const Parts p = ItemParts(window, item);
      // The wanted part comes in through the rectangle's left field and is overwritten by the
      // result.
      switch (r->left) {
        case LVIR_ICON:
          *r = p.icon;
          break;
        case LVIR_LABEL:
          *r = p.label;
          break;
        case LVIR_SELECTBOUNDS:
          *r = RECT{p.icon.left, p.bounds.top, p.label.right, p.bounds.bottom};
          break;
        default:
          *r = p.bounds;
          break;
      }
      return TRUE;
    }
    case LVM_GETSUBITEMRECT: {
      auto* r = reinterpret_cast<RECT*>(lParam);
      const int item = static_cast<int>(wParam);
      const ListState& s = ListViewStates()[window];
      if (!r || !ValidItem(s, item) || ViewOf(window) != LVS_REPORT) return FALSE;
      // The column comes in through top and the part through left; both are read before the
      // rectangle is written.
      const int column = r->top;
      if (column < 0 || column >= static_cast<int>(s.columns.size())) return FALSE;
      const int part = r->left;
      if (column == 0) {
        const Parts p = ItemParts(window, item);
        *r = part == LVIR_ICON ? p.icon : part == LVIR_LABEL ? p.label : p.bounds;
      } else {
        *r = SubItemRect(window, item, column);
      }
      return TRUE;
    }
    case LVM_GETITEMPOSITION: {
      auto* p = reinterpret_cast<POINT*>(lParam);
      if (!p || !ValidItem(ListViewStates()[window], static_cast<int>(wParam))) return FALSE;
      const RECT b = ItemParts(window, static_cast<int>(wParam)).bounds;
      *p = POINT{b.left, b.top};
      return TRUE;
    }
    case LVM_SETITEMPOSITION:
    case LVM_SETITEMPOSITION32: {
      ListState& s = ListViewStates()[window];
      const int item = static_cast<int>(wParam);
      const int view = ViewOf(window);
      if (!ValidItem(s, item) || (view != LVS_ICON && view != LVS_SMALLICON)) return FALSE;
      POINT p = message == LVM_SETITEMPOSITION ? POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}
                                               : (lParam ? *reinterpret_cast<const POINT*>(lParam) : POINT{0, 0});
      Item& it = s.items[static_cast<size_t>(item)];
      // Stored without scrolling: x 10 while scrolled by 30 becomes 40, and CellOrigin takes the
      // 30 off again.
      it.position = POINT{p.x + s.scrollX, p.y + s.scrollY - ClientArea(window).top};
      it.placed = true;
      Relayout(window);
      return TRUE;
    }
    case LVM_ARRANGE:
      // Items fall back to the automatic grid by index; their stored positions are no longer used.
      for (Item& it : ListViewStates()[window].items) it.placed = false;
      Relayout(window);
      return TRUE;
    case LVM_GETVIEWRECT: {
      auto* r = reinterpret_cast<RECT*>(lParam);
      if (!r) return FALSE;
      *r = RECT{0, 0, 0, 0};
      for (int i = 0; i < Count(ListViewStates()[window]); ++i) {
        const RECT b = ItemParts(window, i).bounds;
        UnionRect(r, r, &b);
      }
      return TRUE;
    }
    case LVM_GETORIGIN: {
      auto* p = reinterpret_cast<POINT*>(lParam);
      const ListState& s = ListViewStates()[window];
      if (!p || ViewOf(window) == LVS_REPORT || ViewOf(window) == LVS_LIST) return FALSE;
      *p = POINT{s.scrollX, s.scrollY};
      return TRUE;
    }
    case LVM_HITTEST: {
      auto* info = reinterpret_cast<LVHITTESTINFO*>(lParam);
      if (!info) return -1;
      info->iItem = ClickedItem(window, info->pt, info->flags);
      if (info->iItem < 0 && (info->flags & LVHT_ONITEM)) info->flags = LVHT_NOWHERE;
      info->iSubItem = 0;
      return info->iItem;
    }
    case LVM_SUBITEMHITTEST: {
      auto* info = reinterpret_cast<LVHITTESTINFO*>(lParam);
      if (!info) return -1;
      info->iItem = HitTest(window, info->pt, info->flags, &info->iSubItem);
      if (info->iItem < 0)
        info->iSubItem = -1;
      else if (ViewOf(window) == LVS_REPORT && info->iSubItem >= 0)
        info->iSubItem = ListViewStates()[window].columns[static_cast<size_t>(info->iSubItem)].subItem;
      return info->iItem;
    }
    case LVM_GETSTRINGWIDTHA:
      return lParam ? TextWidth(window, reinterpret_cast<LPCSTR>(lParam)) + 2 * kCellMargin : 0;
    case LVM_GETITEMSPACING: {
      if (wParam) {
        const SIZE small = ImageSize(ListViewStates()[window].images[LVSIL_SMALL]);
        return MAKELONG(ListCellWidth(window), std::max<int>(RowHeight(window), small.cy));
      }
      const SIZE cell = IconCell(window);
      return MAKELONG(cell.cx, cell.cy);
    }
    case LVM_SETICONSPACING: {
      ListState& s = ListViewStates()[window];
      const SIZE old = IconCell(window);
      // The halves are read as signed, so -1 stays negative and brings the computed spacing back
      // for that direction.
      s.iconSpacing = SIZE{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
      Relayout(window);
      return MAKELONG(old.cx, old.cy);
    }

    // Scrolling
    case LVM_GETTOPINDEX: {
      const ListState& s = ListViewStates()[window];
      if (ViewOf(window) == LVS_REPORT) return s.scrollY;
      if (ViewOf(window) == LVS_LIST) return s.scrollX * std::max(1, RowsPerPage(window));
      return 0;
    }
    case LVM_GETCOUNTPERPAGE: {
      if (ViewOf(window) == LVS_REPORT) return RowsPerPage(window);
      if (ViewOf(window) == LVS_LIST) {
        const RECT area = ClientArea(window);
        return RowsPerPage(window) *
               std::max(1, static_cast<int>(area.right - area.left) / std::max(1, ListCellWidth(window)));
      }
      return Count(ListViewStates()[window]);
    }
    case LVM_ENSUREVISIBLE:
      return EnsureVisible(window, static_cast<int>(wParam), lParam != 0);
    case LVM_SCROLL: {
      const ListState& s = ListViewStates()[window];
      const int dx = static_cast<int>(wParam), dy = static_cast<int>(lParam);
      switch (ViewOf(window)) {
        case LVS_REPORT: {
          // Rows scroll whole: a part of a row's height rounds away from zero.
          const int rowH = std::max(1, RowHeight(window));
          // With 17-pixel rows, 20 pixels down is (20 + 16) / 17 = 2 rows, and 1 pixel up is -((1
          // + 16) / 17) = -1 row.
          const int rows = dy >= 0 ? (dy + rowH - 1) / rowH : -((-dy + rowH - 1) / rowH);
          ScrollTo(window, s.scrollX + dx, s.scrollY + rows);
          break;
        }
        case LVS_LIST: {
          const int cellW = std::max(1, ListCellWidth(window));
          const int columns = dx >= 0 ? (dx + cellW - 1) / cellW : -((-dx + cellW - 1) / cellW);
          ScrollTo(window, s.scrollX + columns, 0);
          break;
        }
        default:
          ScrollTo(window, s.scrollX + dx, s.scrollY + dy);
          break;
      }
      return TRUE;
    }
    case LVM_REDRAWITEMS:
      for (int i = static_cast<int>(wParam); i <= static_cast<int>(lParam); ++i) InvalidateItem(window, i);
      return TRUE;
    case LVM_UPDATE:
      InvalidateItem(window, static_cast<int>(wParam));
      return TRUE;

    // Columns
    case LVM_INSERTCOLUMNA:
      return lParam ? InsertColumn(window, static_cast<int>(wParam), *reinterpret_cast<const LVCOLUMNA*>(lParam)) : -1;
    case LVM_DELETECOLUMN: {
      ListState& s = ListViewStates()[window];
      const int column = static_cast<int>(wParam);
      if (column < 0 || column >= static_cast<int>(s.columns.size())) return FALSE;
      // Removes the column and its header item; the items keep their cell texts, and the remaining
      // columns keep their sub-item numbers.
      s.columns.erase(s.columns.begin() + column);
      if (s.header) SendMessageA(s.header, HDM_DELETEITEM, wParam, 0);
      Relayout(window);
      return TRUE;
    }
    case LVM_GETCOLUMNA: {
      auto* out = reinterpret_cast<LVCOLUMNA*>(lParam);
      const ListState& s = ListViewStates()[window];
      const int column = static_cast<int>(wParam);
      if (!out || column < 0 || column >= static_cast<int>(s.columns.size())) return FALSE;
      const Column& c = s.columns[static_cast<size_t>(column)];
      if (out->mask & LVCF_FMT) out->fmt = c.format;
      if (out->mask & LVCF_WIDTH) out->cx = c.width;
      if ((out->mask & LVCF_TEXT) && out->pszText && out->cchTextMax > 0) {
        const size_t n = std::min(c.text.size(), static_cast<size_t>(out->cchTextMax - 1));
        std::memcpy(out->pszText, c.text.data(), n);
        out->pszText[n] = '\0';
      }
      if (out->mask & LVCF_SUBITEM) out->iSubItem = c.subItem;
      if (out->mask & LVCF_IMAGE) out->iImage = c.image;
      if (out->mask & LVCF_ORDER) out->iOrder = column;
      return TRUE;
    }
    case LVM_SETCOLUMNA: {
      auto* in = reinterpret_cast<const LVCOLUMNA*>(lParam);
      ListState& s = ListViewStates()[window];
      const int column = static_cast<int>(wParam);
      if (!in || column < 0 || column >= static_cast<int>(s.columns.size())) return FALSE;
      Column& c = s.columns[static_cast<size_t>(column)];
      if (in->mask & LVCF_FMT) c.format = column == 0 ? (in->fmt & ~LVCFMT_JUSTIFYMASK) : in->fmt;
      if (in->mask & LVCF_TEXT) c.text = in->pszText ? in->pszText : "";
      if (in->mask & LVCF_SUBITEM) c.subItem = in->iSubItem;
      if (in->mask & LVCF_IMAGE) c.image = in->iImage;
      // The width is left out of this update and goes through SetColumnWidth, where the parent can
      // refuse it.
      SyncHeaderItem(window, column, HDI_TEXT | HDI_FORMAT | HDI_IMAGE);
      if (in->mask & LVCF_WIDTH) SetColumnWidth(window, column, in->cx);
      Relayout(window);
      return TRUE;
    }
    case LVM_GETCOLUMNWIDTH: {
      const ListState& s = ListViewStates()[window];
      if (ViewOf(window) == LVS_LIST) return ListCellWidth(window);
      const int column = static_cast<int>(wParam);
      return column >= 0 && column < static_cast<int>(s.columns.size()) ? s.columns[static_cast<size_t>(column)].width
                                                                        : 0;
    }
    case LVM_SETCOLUMNWIDTH:
      // The low word is taken as signed, so the negative automatic widths arrive intact.
      return SetColumnWidth(window, static_cast<int>(wParam), static_cast<int>(static_cast<short>(LOWORD(lParam))));
    case LVM_GETHEADER:
      return reinterpret_cast<LRESULT>(ListViewStates()[window].header);
    case LVM_GETCOLUMNORDERARRAY: {
      auto* order = reinterpret_cast<int*>(lParam);
      const size_t count = ListViewStates()[window].columns.size();
      if (!order || wParam != count) return FALSE;
      for (size_t i = 0; i < count; ++i) order[i] = static_cast<int>(i);
      return TRUE;
    }
    case LVM_SETCOLUMNORDERARRAY:
      return FALSE;  // columns stay in their own order here
    case LVM_SETEXTENDEDLISTVIEWSTYLE: {
      ListState& s = ListViewStates()[window];
      const DWORD old = s.extendedStyle;
      // A mask of 0 means that all bits are replaced; otherwise bits outside the mask keep their
      // value.
      const DWORD mask = wParam ? static_cast<DWORD>(wParam) : 0xFFFFFFFFu;
      s.extendedStyle = (old & ~mask) | (static_cast<DWORD>(lParam) & mask);
      InvalidateRect(window, nullptr, TRUE);
      return old;
    }
    case LVM_GETEXTENDEDLISTVIEWSTYLE:
      return ListViewStates()[window].extendedStyle;

    // Label editing
    case LVM_EDITLABELA: {
      const int item = static_cast<int>(static_cast<INT_PTR>(wParam));
      if (item < 0) {
        EndEdit(window, false);
        return 0;
      }
      return reinterpret_cast<LRESULT>(BeginEdit(window, item));
    }
    case LVM_GETEDITCONTROL:
      return reinterpret_cast<LRESULT>(ListViewStates()[window].edit);
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

}  // namespace

// Has to run before a window of this class is created, since the class name is resolved at
// creation.
void RegisterListViewClass() { RegisterControlClass(WC_LISTVIEWA, ListViewProc, IDC_ARROW); }

}  // namespace orv::platform
