// The tree view: items in a hierarchy with expand buttons and dotted lines, images and state images (check boxes),
// selection with its notifications, keyboard navigation, scrolling and label editing.
#include "platform/controls/TreeView.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <utility>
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
#include "platform/windowing/Paint.h"
#include "platform/windowing/ScrollBar.h"
#include "platform/windowing/Window.h"
#include "platform/windowing/WindowActivation.h"
#include "platform/windowing/WindowRects.h"

namespace orv::platform {
namespace {

// The indent of a level: a 16-pixel image and a little air.
const int kDefaultIndent = 19;
// Pixels between an item's image and its label, and around the label's text.
const int kImageGap = 3;
const int kLabelPad = 2;
// The expand button: a 9-pixel square.
const int kButtonHalf = 4;
// The slow-second-click timer. ButtonUp starts it, WM_TIMER turns it into a label edit, and
// ButtonDown and DoubleClick kill it so that a further press cancels the pending edit.
const UINT_PTR kTreeEditTimer = 1;
// Size of the text buffers lent to the parent with TVN_GETDISPINFO. AskDisplayInfo reports this
// number as cchTextMax whatever it is handed, so a buffer passed to it must be at least this long.
const int kTextBuffer = 260;
// The colour key of the check box bitmap: pixels left in it become transparent when the bitmap
// joins the image list.
const COLORREF kMagenta = RGB(255, 0, 255);

// One item of the hierarchy. Links to other items are handles rather than pointers, so each step
// along them goes through Find, which yields null once the item is gone.
struct TreeItem {
  HTREEITEM parent = nullptr;  // null at the top level
  std::vector<HTREEITEM> kids;
  std::string text;
  // While set, text is not the label and TextOf asks the parent. An answer with TVIF_DI_SETITEM or
  // an accepted label edit clears it.
  bool textCallback = false;
  int image = 0;
  int selectedImage = 0;
  // TVIS_ bits, with the state image index in bits 12 to 15. TVIS_SELECTED mirrors Tree::caret,
  // which is why Insert and SetItem mask it out of what the program passes.
  UINT state = 0;
  LPARAM lParam = 0;
  int children = 0;  // as the program gave it: 0, 1 or I_CHILDRENCALLBACK
};

// One line of the tree as shown, with depth 0 for a top-level item. Row lists are rebuilt whenever
// they are needed, so an index into one means nothing after an item is expanded, inserted or
// deleted.
struct Row {
  HTREEITEM item;
  int depth;
};

// The horizontal parts of a row, in client co-ordinates.
struct TreeParts {
  int column;  // left of the item's button column (its level less one indent)
  int level;   // where the item's own images start
  int stateLeft, stateRight;
  int imageLeft, imageRight;
  int labelLeft, labelRight;
};

// Everything one tree window remembers. It is created at WM_NCCREATE and erased at WM_NCDESTROY.
struct Tree {
  // A map keeps its elements in place, so a TreeItem pointer survives inserting or erasing other
  // items, but not the erasing of its own. That is why code looks an item up again after a
  // notification, during which the parent may have deleted it.
  std::map<ULONG_PTR, TreeItem> items;
  // The value of the next handle. It starts at 1 because null means no item, and it only counts
  // up, so the handle of a deleted item fails in Find instead of naming a newer item.
  ULONG_PTR next = 1;
  std::vector<HTREEITEM> roots;
  // The selected item, or null. Whoever changes it must also move the TVIS_SELECTED bit, as Select
  // does.
  HTREEITEM caret = nullptr;
  HTREEITEM drop = nullptr;
  // Set by TVM_SETIMAGELIST and not destroyed with the tree; of the three lists only ownStateList
  // is.
  HIMAGELIST normal = nullptr;
  // The list used for drawing and measuring: either ownStateList or one the program set in its
  // place.
  HIMAGELIST stateList = nullptr;
  HIMAGELIST ownStateList = nullptr;  // the check boxes of TVS_CHECKBOXES
  HFONT font = nullptr;
  int indent = kDefaultIndent;
  int itemHeight = -1;  // -1: from the font and images
  int top = 0;          // the first row shown
  int scrollX = 0;
  bool focused = false;
  // WM_SETREDRAW's switch. While it is off, Changed still corrects the scroll position and bars
  // but does not invalidate; turning it on again runs Changed once for everything that happened
  // meanwhile.
  bool redraw = true;
  // CLR_DEFAULT stands for the system colour, looked up at each paint. The colour messages show it
  // to the program as -1.
  COLORREF background = CLR_DEFAULT;
  COLORREF foreground = CLR_DEFAULT;
  // a press in progress
  bool pressed = false;
  // The item and hit flags at the press. ButtonUp compares them with the release, so a press
  // dragged off to another item does nothing there.
  HTREEITEM pressItem = nullptr;
  UINT pressFlags = 0;
  bool editOnRelease = false;
  // label editing
  HWND edit = nullptr;
  // Meaningful only while edit is set; both are set and cleared together.
  HTREEITEM editItem = nullptr;
};

// The states of all tree windows. References into the map stay good while other trees come and go,
// and end when the window's own entry is erased.
std::map<HWND, Tree>& TreeStates() {
  static std::map<HWND, Tree> states;
  return states;
}

// Looks up the state and creates an empty one for a window that has none. After anything that may
// have destroyed the window, test IsWindow or TreeStates().count first, or a stray entry is left
// behind.
Tree& TreeOf(HWND window) { return TreeStates()[window]; }
ULONG_PTR Key(HTREEITEM h) { return reinterpret_cast<ULONG_PTR>(h); }
// These constants arrive in the same parameters as handles but name a place, not an item, so Find
// turns them down.
bool IsSpecial(HTREEITEM h) { return h == TVI_ROOT || h == TVI_FIRST || h == TVI_LAST || h == TVI_SORT; }

// The one way from a handle to its item. Null, the TVI_ constants and handles of deleted items all
// give null, so callers can pass on a handle from the program unchecked and test the result.
TreeItem* Find(Tree& t, HTREEITEM h) {
  if (!h || IsSpecial(h)) return nullptr;
  auto it = t.items.find(Key(h));
  return it == t.items.end() ? nullptr : &it->second;
}

// The list an item with this parent belongs to, by reference, so that inserting and erasing act on
// the tree itself. A null parent gives the top level, and so does an unknown one; callers that
// care check the parent beforehand.
std::vector<HTREEITEM>& Siblings(Tree& t, HTREEITEM parent) {
  TreeItem* p = Find(t, parent);
  return p ? p->kids : t.roots;
}

// Climbs the parent links from item. An item counts as within itself, so deleting or collapsing
// code must compare the two handles where that case differs.
bool IsWithin(Tree& t, HTREEITEM item, HTREEITEM ancestor) {
  for (HTREEITEM h = item; h; h = Find(t, h) ? Find(t, h)->parent : nullptr)
    if (h == ancestor) return true;
  return false;
}

// Notifications

LRESULT NotifyTree(HWND window, UINT code, NMTREEVIEWA& nm) { return SendNotify(window, code, &nm.hdr); }

// Fills the record that goes into a notification. For a null or unknown handle it stays zeroed,
// which is how the parent sees "no item", for example as itemOld when nothing was selected. Text
// and images are left out, and the mask says so.
void Describe(Tree& t, HTREEITEM h, TVITEMA& out) {
  out = TVITEMA{};
  TreeItem* item = Find(t, h);
  if (!item) return;
  out.mask = TVIF_HANDLE | TVIF_STATE | TVIF_PARAM;
  out.hItem = h;
  out.state = item->state;
  out.stateMask = 0xFFFF;
  out.lParam = item->lParam;
}

// Asks the parent for what an item keeps as a callback; TVIF_DI_SETITEM keeps the answer.
void AskDisplayInfo(HWND window, HTREEITEM h, UINT mask, NMTVDISPINFOA& info, char* buffer) {
  Tree& t = TreeOf(window);
  TreeItem* item = Find(t, h);
  info = NMTVDISPINFOA{};
  info.item.mask = mask;
  info.item.hItem = h;
  info.item.state = item ? item->state : 0;
  info.item.lParam = item ? item->lParam : 0;
  // Emptied first, so a parent that does not answer gives an empty label. The rest of the record
  // is zeroed for the same reason: no answer reads as image 0 and no children.
  buffer[0] = '\0';
  info.item.pszText = buffer;
  info.item.cchTextMax = kTextBuffer;
  SendNotify(window, TVN_GETDISPINFOA, &info.hdr);
}

// The label to show, fetched from the parent when the item is a callback. This can run the
// parent's code, so pointers to items held across the call must be looked up again.
std::string TextOf(HWND window, HTREEITEM h) {
  TreeItem* item = Find(TreeOf(window), h);
  if (!item) return std::string();
  if (!item->textCallback) return item->text;
  char buffer[kTextBuffer];
  NMTVDISPINFOA info;
  AskDisplayInfo(window, h, TVIF_TEXT, info, buffer);
  std::string text;
  // The parent may write into the lent buffer or point pszText at a string of its own. Null, or
  // the callback constant handed back, counts as an empty text.
  if (info.item.pszText && info.item.pszText != LPSTR_TEXTCALLBACKA) {
    // The length is bounded by the buffer, in case the parent filled it without a terminating
    // zero.
    text = info.item.pszText == buffer ? std::string(buffer, strnlen(buffer, sizeof buffer)) : info.item.pszText;
  }
  // Looked up again because the parent may have deleted the item while answering.
  item = Find(TreeOf(window), h);
  if (item && (info.item.mask & TVIF_DI_SETITEM)) {
    item->textCallback = false;
    item->text = text;
  }
  return text;
}

// The image for the item's present look, or -1 for an unknown item, which PaintRow takes as
// nothing to draw. An answer to a callback is not stored, so the parent is asked at each paint.
int ImageOf(HWND window, HTREEITEM h, bool selected) {
  TreeItem* item = Find(TreeOf(window), h);
  if (!item) return -1;
  const int image = selected ? item->selectedImage : item->image;
  if (image != I_IMAGECALLBACK) return image;
  char buffer[kTextBuffer];
  NMTVDISPINFOA info;
  AskDisplayInfo(window, h, selected ? TVIF_SELECTEDIMAGE : TVIF_IMAGE, info, buffer);
  return selected ? info.item.iSelectedImage : info.item.iImage;
}

// Decides whether a button is shown and whether expanding is possible. A count of 1 given by the
// program suffices without any real children, so a parent can insert them only when
// TVN_ITEMEXPANDING arrives.
bool HasChildren(HWND window, HTREEITEM h) {
  TreeItem* item = Find(TreeOf(window), h);
  if (!item) return false;
  if (!item->kids.empty() || item->children == 1) return true;
  if (item->children != I_CHILDRENCALLBACK) return false;
  char buffer[kTextBuffer];
  NMTVDISPINFOA info;
  AskDisplayInfo(window, h, TVIF_CHILDREN, info, buffer);
  return info.item.cChildren > 0;
}

// The index sits in bits 12 to 15: a state of 0x2000 gives 2, the ticked box of the tree's own
// list. Zero means the item has no state image.
int StateImageOf(const TreeItem& item) { return static_cast<int>((item.state & TVIS_STATEIMAGEMASK) >> 12); }

// Rows and geometry

void AddRows(Tree& t, const std::vector<HTREEITEM>& level, int depth, std::vector<Row>& rows) {
  for (HTREEITEM h : level) {
    rows.push_back(Row{h, depth});
    TreeItem* item = Find(t, h);
    // Only expanded items add their children, directly after themselves, so the list comes out in
    // top-to-bottom order and a collapsed branch takes a single row.
    if (item && (item->state & TVIS_EXPANDED)) AddRows(t, item->kids, depth + 1, rows);
  }
}

std::vector<Row> Rows(Tree& t) {
  std::vector<Row> rows;
  AddRows(t, t.roots, 0, rows);
  return rows;
}

// A linear search; -1 means the handle is unknown or the item lies in a collapsed branch.
int RowOf(const std::vector<Row>& rows, HTREEITEM h) {
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i].item == h) return static_cast<int>(i);
  return -1;
}

HFONT TreeFont(const Tree& t) { return FontOr(t.font); }

// A null list measures 0 by 0, so a list that is not set takes no room in the row.
int ImageWidth(HIMAGELIST list, int* height = nullptr) {
  int cx = 0, cy = 0;
  if (list) ImageList_GetIconSize(list, &cx, &cy);
  if (height) *height = cy;
  return cx;
}

// A height set by the program wins. Otherwise the tallest part decides: a font 13 pixels high
// gives 16, and 32-pixel images raise that to 32. The result is at least 1, since VisibleRows and
// HitTest divide by it.
int ItemHeight(HWND window) {
  Tree& t = TreeOf(window);
  if (t.itemHeight > 0) return t.itemHeight;
  HDC dc = GetDC(window);
  HGDIOBJ old = SelectObject(dc, TreeFont(t));
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  SelectObject(dc, old);
  ReleaseDC(window, dc);
  int imageHeight = 0, stateHeight = 0;
  ImageWidth(t.normal, &imageHeight);
  ImageWidth(t.stateList, &stateHeight);
  return std::max({static_cast<int>(tm.tmHeight) + 3, imageHeight, stateHeight, 1});
}

// Measures in the font that Paint selects; were the two to differ, highlight and hit areas would
// no longer fit the drawn text.
int TreeTextWidth(HWND window, const std::string& text) {
  HDC dc = GetDC(window);
  HGDIOBJ old = SelectObject(dc, TreeFont(TreeOf(window)));
  SIZE size{};
  GetTextExtentPoint32A(dc, text.data(), static_cast<int>(text.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(window, dc);
  return size.cx;
}

// Root items get a button column of their own only with lines or buttons at the root.
int RootColumns(HWND window) {
  const LONG style = StyleOf(window);
  return (style & TVS_LINESATROOT) && (style & (TVS_HASLINES | TVS_HASBUTTONS)) ? 1 : 0;
}

// The layout shared by painting, hit testing, label editing and the scroll width. With a root
// column, an indent of 19, no scrolling and 16-pixel lists, an item at depth 1 has its button
// column at 19, its state image at 38 to 54, its image at 54 to 73, and its label from 73.
TreeParts PartsOf(HWND window, const Row& row) {
  Tree& t = TreeOf(window);
  TreeParts p{};
  p.level = (row.depth + RootColumns(window)) * t.indent - t.scrollX;
  p.column = p.level - t.indent;
  TreeItem* item = Find(t, row.item);
  p.stateLeft = p.stateRight = p.level;
  // The state image's place is kept even for an item without one, so a click there can give it its first.
  if (t.stateList && item) p.stateRight += ImageWidth(t.stateList);
  p.imageLeft = p.imageRight = p.stateRight;
  if (t.normal) p.imageRight += ImageWidth(t.normal) + kImageGap;
  p.labelLeft = p.imageRight;
  p.labelRight = p.labelLeft + TreeTextWidth(window, TextOf(window, row.item)) + 2 * kLabelPad;
  return p;
}

// Counts whole rows only; one cut off at the bottom does not count. It can be 0 in a very low
// window, so callers that page or scroll raise it to 1.
int VisibleRows(HWND window) {
  RECT r;
  GetClientRect(window, &r);
  return std::max(0, static_cast<int>(r.bottom - r.top) / ItemHeight(window));
}

// Scrolling

void UpdateScroll(HWND window) {
  Tree& t = TreeOf(window);
  const std::vector<Row> rows = Rows(t);
  const int visible = VisibleRows(window);
  const int count = static_cast<int>(rows.size());
  // Keeps the last page full: with 20 rows and 8 visible, top can be at most 12. This also pulls
  // the view back after items were deleted or collapsed.
  t.top = std::clamp(t.top, 0, std::max(0, count - std::max(visible, 1)));
  // Without scroll bars there is no sideways offset, but top has been corrected above, as the
  // keyboard and the wheel still move it.
  if (StyleOf(window) & TVS_NOSCROLL) {
    t.scrollX = 0;
    return;
  }
  RECT client;
  GetClientRect(window, &client);
  int width = 0;
  // labelRight already has scrollX taken off, so it is added back to get the width of the content.
  // Each shown row is measured, which asks the parent for every callback text among them.
  for (const Row& row : rows) width = std::max(width, PartsOf(window, row).labelRight + t.scrollX);
  const int clientWidth = client.right - client.left;
  t.scrollX = std::clamp(t.scrollX, 0, std::max(0, width - clientWidth));

  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  si.nMax = count - 1;
  si.nPage = static_cast<UINT>(std::max(visible, 1));
  si.nPos = t.top;
  // An empty range makes Windows hide the bar when every row fits.
  if (count <= visible) si.nMax = 0, si.nPage = 0, si.nPos = 0;
  SetScrollInfo(window, SB_VERT, &si, TRUE);
  // nMax is inclusive, hence the -1. Content of 300 pixels in a client of 200 gives a range of 0
  // to 299 with a page of 200, so the bar stops at 100, the same limit scrollX is clamped to
  // above.
  si.nMax = width > clientWidth ? width - 1 : 0;
  si.nPage = width > clientWidth ? static_cast<UINT>(clientWidth) : 0;
  si.nPos = t.scrollX;
  SetScrollInfo(window, SB_HORZ, &si, TRUE);
}

// The last step after any change to items, layout or position: first the scroll state is made
// valid for the new rows, then the window is repainted in full.
void Changed(HWND window) {
  UpdateScroll(window);
  if (TreeOf(window).redraw) InvalidateRect(window, nullptr, TRUE);
}

// Callers may pass a position past the end, because Changed clamps it through UpdateScroll.
void ScrollTreeTo(HWND window, int top, int scrollX) {
  Tree& t = TreeOf(window);
  if (top == t.top && scrollX == t.scrollX) return;
  t.top = top;
  t.scrollX = scrollX;
  Changed(window);
}

// Brings a shown row into view.
void ScrollIntoView(HWND window, HTREEITEM h) {
  Tree& t = TreeOf(window);
  const int row = RowOf(Rows(t), h);
  if (row < 0) return;
  // Scrolls no further than needed. A row above the view becomes the first one; a row below
  // becomes the last whole one, so row 20 with 8 visible gives top 13.
  const int visible = std::max(1, VisibleRows(window));
  if (row < t.top)
    ScrollTreeTo(window, row, t.scrollX);
  else if (row >= t.top + visible)
    ScrollTreeTo(window, row - visible + 1, t.scrollX);
}

// Expanding

void SetCheckBoxes(HWND window);
void DeleteItem(HWND window, HTREEITEM h, bool keepItem);
bool Select(HWND window, HTREEITEM h, UINT action);

// TVM_EXPAND asks the parent only until the item has once been expanded; the user's own expanding always asks.
BOOL Expand(HWND window, HTREEITEM h, UINT code, bool byMessage) {
  Tree& t = TreeOf(window);
  TreeItem* item = Find(t, h);
  if (!item) return FALSE;
  // TVE_TOGGLE has the bits of both TVE_COLLAPSE and TVE_EXPAND, so it serves as the mask that
  // strips modifiers such as TVE_COLLAPSERESET.
  UINT action = code & TVE_TOGGLE;
  const bool expanded = (item->state & TVIS_EXPANDED) != 0;
  if (action == TVE_TOGGLE) action = expanded ? TVE_COLLAPSE : TVE_EXPAND;
  if (action == TVE_EXPAND) {
    if (expanded) return TRUE;
    if (!HasChildren(window, h)) return FALSE;
  } else if (action == TVE_COLLAPSE) {
    // A reset goes on even for a collapsed item, since it still has children to delete.
    if (!expanded && !(code & TVE_COLLAPSERESET)) return TRUE;
  } else {
    return FALSE;
  }
  const bool notify = !byMessage || !(item->state & TVIS_EXPANDEDONCE);
  if (notify) {
    NMTREEVIEWA nm{};
    nm.action = action;
    Describe(t, h, nm.itemNew);
    // A nonzero answer forbids the change. The parent often inserts the children in this call, and
    // might delete the item, so it is looked up afresh below.
    if (NotifyTree(window, TVN_ITEMEXPANDINGA, nm)) return FALSE;
    item = Find(TreeOf(window), h);
    if (!item) return FALSE;
  }
  if (action == TVE_EXPAND) {
    item->state |= TVIS_EXPANDED | TVIS_EXPANDEDONCE;
  } else {
    item->state &= ~TVIS_EXPANDED;
    // The selection may not hide inside a collapsed branch.
    Tree& now = TreeOf(window);
    // Select is tried first, so that the parent hears of the move to the collapsed item. If it is
    // refused, the selection is cleared without a further notification, because it cannot stay
    // where it is.
    if (now.caret && now.caret != h && IsWithin(now, now.caret, h) && !Select(window, h, TVC_UNKNOWN)) {
      if (TreeItem* old = Find(now, now.caret)) old->state &= ~TVIS_SELECTED;
      now.caret = nullptr;
    }
    if (code & TVE_COLLAPSERESET) {
      item = Find(TreeOf(window), h);
      if (!item) return FALSE;
      // A copy, because each DeleteItem takes its item out of the real list.
      const std::vector<HTREEITEM> kids = item->kids;
      for (HTREEITEM kid : kids) DeleteItem(window, kid, false);
      // With the children gone, the next TVM_EXPAND must ask the parent again so that it can
      // refill the branch; clearing this bit brings that about.
      if ((item = Find(TreeOf(window), h))) item->state &= ~TVIS_EXPANDEDONCE;
    }
  }
  Changed(window);
  if (notify) {
    NMTREEVIEWA nm{};
    nm.action = action;
    Describe(TreeOf(window), h, nm.itemNew);
    NotifyTree(window, TVN_ITEMEXPANDEDA, nm);
  }
  return TRUE;
}

// Opens every collapsed ancestor and scrolls the item into view.
BOOL EnsureVisible(HWND window, HTREEITEM h) {
  Tree& t = TreeOf(window);
  if (!Find(t, h)) return FALSE;
  std::vector<HTREEITEM> ancestors;
  // Gathers the ancestors from the nearest outwards; the loop below runs backwards and so opens
  // the outermost first. They are all collected beforehand, because expanding runs the parent's
  // code.
  for (TreeItem* item = Find(t, h); item && item->parent; item = Find(t, item->parent))
    ancestors.push_back(item->parent);
  for (auto it = ancestors.rbegin(); it != ancestors.rend(); ++it) {
    TreeItem* a = Find(TreeOf(window), *it);
    if (a && !(a->state & TVIS_EXPANDED)) Expand(window, *it, TVE_EXPAND, true);
  }
  // If the parent refused to open an ancestor, the item has no row and nothing scrolls; the result
  // is still TRUE.
  ScrollIntoView(window, h);
  return TRUE;
}

// Selection

bool Select(HWND window, HTREEITEM h, UINT action) {
  Tree& t = TreeOf(window);
  // Choosing the selected item again sends no notifications and only brings it into view.
  if (h == t.caret) {
    if (h) EnsureVisible(window, h);
    return true;
  }
  if (h && !Find(t, h)) return false;
  NMTREEVIEWA nm{};
  nm.action = action;
  Describe(t, t.caret, nm.itemOld);
  Describe(t, h, nm.itemNew);
  // The parent may refuse the change here. It may also delete items or select another one, so both
  // the new item and the current caret are read afresh below.
  if (NotifyTree(window, TVN_SELCHANGINGA, nm)) return false;
  Tree& now = TreeOf(window);
  if (h && !Find(now, h)) return false;
  if (TreeItem* old = Find(now, now.caret)) old->state &= ~TVIS_SELECTED;
  now.caret = h;
  if (TreeItem* item = Find(now, h)) item->state |= TVIS_SELECTED;
  // This comes after the caret has moved: opening an ancestor may notify the parent, which then
  // already finds the new selection in place.
  if (h) EnsureVisible(window, h);
  Changed(window);
  NMTREEVIEWA done{};
  done.action = action;
  // Taken from before the change, so the old item's state here still has TVIS_SELECTED, and its
  // data is at hand even if the item has been deleted since.
  done.itemOld = nm.itemOld;
  Describe(TreeOf(window), h, done.itemNew);
  NotifyTree(window, TVN_SELCHANGEDA, done);
  return true;
}

// Inserting and deleting

int CompareTexts(const std::string& a, const std::string& b) { return lstrcmpiA(a.c_str(), b.c_str()); }

// Adds an item and returns its handle, or null for an unknown parent. Fields not named in the mask
// keep their defaults. No notification is sent for the insertion itself, though sorting may ask
// the parent for texts.
HTREEITEM Insert(HWND window, const TVINSERTSTRUCTA* insert) {
  if (!insert) return nullptr;
  Tree& t = TreeOf(window);
  HTREEITEM parent = insert->hParent == TVI_ROOT ? nullptr : insert->hParent;
  if (parent && !Find(t, parent)) return nullptr;
  const TVITEMA& in = insert->item;
  TreeItem item;
  item.parent = parent;
  if (in.mask & TVIF_TEXT) {
    item.textCallback = in.pszText == LPSTR_TEXTCALLBACKA;
    if (!item.textCallback && in.pszText) item.text = in.pszText;
  }
  if (in.mask & TVIF_IMAGE) item.image = in.iImage;
  if (in.mask & TVIF_SELECTEDIMAGE) item.selectedImage = in.iSelectedImage;
  if (in.mask & TVIF_PARAM) item.lParam = in.lParam;
  if (in.mask & TVIF_CHILDREN) item.children = in.cChildren;
  // TVIS_SELECTED is dropped, since an item becomes selected only through Select, which keeps the
  // caret in step.
  if (in.mask & TVIF_STATE) item.state = in.state & in.stateMask & ~static_cast<UINT>(TVIS_SELECTED);
  // With check boxes, state image 0 would show no box, so a new item starts with the empty one
  // unless the program chose another.
  if ((StyleOf(window) & TVS_CHECKBOXES) && StateImageOf(item) == 0) item.state |= INDEXTOSTATEIMAGEMASK(1);

  const HTREEITEM h = reinterpret_cast<HTREEITEM>(t.next++);
  std::vector<HTREEITEM>& siblings = Siblings(t, parent);
  auto at = siblings.end();
  if (insert->hInsertAfter == TVI_FIRST) {
    at = siblings.begin();
  } else if (insert->hInsertAfter == TVI_SORT) {
    const std::string text = item.textCallback ? std::string() : item.text;
    // Goes before the first sibling with a greater text, so among equals the new item comes last.
    // This yields a sorted level only if the level was sorted already. A new item with a callback
    // text is compared as an empty string.
    at = std::find_if(siblings.begin(), siblings.end(),
                      [&](HTREEITEM s) { return CompareTexts(TextOf(window, s), text) > 0; });
  } else if (insert->hInsertAfter != TVI_LAST) {
    auto after = std::find(siblings.begin(), siblings.end(), insert->hInsertAfter);
    // An unknown hInsertAfter leaves the position at the end, as TVI_LAST does.
    if (after != siblings.end()) at = after + 1;
  }
  siblings.insert(at, h);
  t.items.emplace(Key(h), std::move(item));
  Changed(window);
  return h;
}

// Deletes an item and its subtree, children first, telling the parent of each (TVN_DELETEITEM).
void DeleteItem(HWND window, HTREEITEM h, bool keepItem) {
  Tree& t = TreeOf(window);
  TreeItem* item = Find(t, h);
  if (!item) return;
  // An edit inside the subtree is cancelled while its item still exists, so the parent gets its
  // TVN_ENDLABELEDIT without a text.
  if (t.edit && t.editItem && IsWithin(t, t.editItem, h)) SendMessageA(window, TVM_ENDEDITLABELNOW, TRUE, 0);
  // Ending the edit may have run the parent's code, hence the new lookup. The children are copied,
  // as deleting them shrinks the real list.
  const std::vector<HTREEITEM> kids =
      Find(TreeOf(window), h) ? Find(TreeOf(window), h)->kids : std::vector<HTREEITEM>();
  for (HTREEITEM kid : kids) DeleteItem(window, kid, false);
  if (keepItem) return;
  Tree& now = TreeOf(window);
  if (!Find(now, h)) return;
  // The selection moves to the next sibling, else the previous one, else the parent.
  if (now.caret && IsWithin(now, now.caret, h)) {
    std::vector<HTREEITEM>& siblings = Siblings(now, Find(now, h)->parent);
    auto self = std::find(siblings.begin(), siblings.end(), h);
    HTREEITEM next = nullptr;
    if (self != siblings.end() && self + 1 != siblings.end())
      next = *(self + 1);
    else if (self != siblings.begin() && self != siblings.end())
      next = *(self - 1);
    else
      next = Find(now, h)->parent;
    // Each deleted level repeats this step, so a selection deep in a branch climbs out through
    // siblings and parents, with notifications on the way. If the parent refuses a move, the
    // selection is simply cleared, for it may not name a deleted item.
    if (!Select(window, next, TVC_UNKNOWN)) {
      Tree& again = TreeOf(window);
      if (TreeItem* old = Find(again, again.caret)) old->state &= ~TVIS_SELECTED;
      again.caret = nullptr;
    }
  }
  // Select has notified the parent, which may have deleted this very item, so everything is looked
  // up once more.
  Tree& last = TreeOf(window);
  TreeItem* gone = Find(last, h);
  if (!gone) return;
  NMTREEVIEWA nm{};
  // The handle and lParam are copied out before the item goes; lParam is what a program needs to
  // free its own data.
  nm.itemOld.mask = TVIF_HANDLE | TVIF_PARAM;
  nm.itemOld.hItem = h;
  nm.itemOld.lParam = gone->lParam;
  std::vector<HTREEITEM>& siblings = Siblings(last, gone->parent);
  siblings.erase(std::remove(siblings.begin(), siblings.end(), h), siblings.end());
  if (last.drop == h) last.drop = nullptr;
  if (last.caret == h) last.caret = nullptr;
  last.items.erase(Key(h));
  // Sent last, when the item is out of every list, so a handler that calls back into the tree
  // finds it consistent and without the item.
  NotifyTree(window, TVN_DELETEITEMA, nm);
}

BOOL DeleteAll(HWND window) {
  const std::vector<HTREEITEM> roots = TreeOf(window).roots;
  Tree& t = TreeOf(window);
  // The selection is dropped first and silently. Otherwise DeleteItem would move it from one
  // doomed item to the next, with a pair of notifications each time.
  if (TreeItem* old = Find(t, t.caret)) old->state &= ~TVIS_SELECTED;
  t.caret = nullptr;
  for (HTREEITEM h : roots) DeleteItem(window, h, false);
  TreeOf(window).top = 0;
  Changed(window);
  return TRUE;
}

// Sorting

void SortLevel(HWND window, HTREEITEM parent, bool recurse, const TVSORTCB* callback) {
  Tree& t = TreeOf(window);
  if (parent && !Find(t, parent)) return;
  // Sorts a copy and stores it back afterwards, because comparing or fetching texts runs the
  // program's code, which may look at the tree meanwhile.
  std::vector<HTREEITEM> level = Siblings(t, parent);
  if (callback && callback->lpfnCompare) {
    // The callback compares the items' lParam values, not their handles. The sort is stable, so
    // items it calls equal keep their order.
    std::stable_sort(level.begin(), level.end(), [&](HTREEITEM a, HTREEITEM b) {
      return callback->lpfnCompare(Find(TreeOf(window), a)->lParam, Find(TreeOf(window), b)->lParam, callback->lParam) <
             0;
    });
  } else {
    // Each text is fetched once before sorting, so the parent is not asked again at every
    // comparison.
    std::vector<std::pair<std::string, HTREEITEM>> keyed;
    for (HTREEITEM h : level) keyed.emplace_back(TextOf(window, h), h);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return CompareTexts(a.first, b.first) < 0; });
    for (size_t i = 0; i < level.size(); ++i) level[i] = keyed[i].second;
  }
  Siblings(TreeOf(window), parent) = level;
  // Goes down through all children, those in collapsed branches too.
  if (recurse)
    for (HTREEITEM h : level) SortLevel(window, h, true, callback);
}

// Check boxes

// The tree's own state images: blank, an empty box and a ticked box.
void SetCheckBoxes(HWND window) {
  Tree& t = TreeOf(window);
  // Drawn once per tree and kept for later; WM_NCDESTROY frees it.
  if (!t.ownStateList) {
    const int size = 16;
    t.ownStateList = ImageList_Create(size, size, ILC_MASK | ILC_COLOR32, 3, 0);
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 3 * size, size);
    HGDIOBJ old = SelectObject(dc, bitmap);
    RECT all{0, 0, 3 * size, size};
    HBRUSH magenta = CreateSolidBrush(kMagenta);
    FillRect(dc, &all, magenta);
    DeleteObject(magenta);
    for (int i = 1; i <= 2; ++i) {
      // Box 1 covers x 17 to 29 and box 2 covers 33 to 45, each 13 pixels square inside its
      // 16-pixel cell. Cell 0 stays wholly magenta and so becomes the blank image.
      RECT box{i * size + 1, 1, i * size + 14, 14};
      DrawFrameControl(dc, &box, DFC_BUTTON, DFCS_BUTTONCHECK | (i == 2 ? DFCS_CHECKED : 0));
    }
    // The bitmap must be out of the device context before the image list reads it, since a bitmap
    // can be selected into only one context at a time.
    SelectObject(dc, old);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    ImageList_AddMasked(t.ownStateList, bitmap, kMagenta);
    DeleteObject(bitmap);
  }
  t.stateList = t.ownStateList;
  // Items inserted before the boxes were turned on get the empty one; those that already have a
  // state image keep it.
  for (auto& [key, item] : t.items)
    if (StateImageOf(item) == 0) item.state |= INDEXTOSTATEIMAGEMASK(1);
  Changed(window);
}

// The next state image in the list, after the last one the first box again: unchecked and checked alternate.
void ToggleStateImage(HWND window, HTREEITEM h) {
  Tree& t = TreeOf(window);
  TreeItem* item = Find(t, h);
  if (!item || !t.stateList) return;
  const int count = ImageList_GetImageCount(t.stateList);
  int next = StateImageOf(*item) + 1;
  // With the tree's own three images, 1 goes to 2, and 2 would go to 3, which is past the end, so
  // it returns to 1. The blank image 0 is skipped. The limit of 15 is what the four state bits can
  // hold.
  if (next >= count || next > 15) next = 1;
  item->state = (item->state & ~static_cast<UINT>(TVIS_STATEIMAGEMASK)) | INDEXTOSTATEIMAGEMASK(next);
  InvalidateRect(window, nullptr, TRUE);
}

// Hit testing

HTREEITEM HitTest(HWND window, POINT p, UINT* flags) {
  Tree& t = TreeOf(window);
  RECT client;
  GetClientRect(window, &client);
  // Outside the client area the flags may combine, such as above and to the left, and no item is
  // returned.
  UINT f = 0;
  if (p.y < client.top) f |= TVHT_ABOVE;
  if (p.y >= client.bottom) f |= TVHT_BELOW;
  if (p.x < client.left) f |= TVHT_TOLEFT;
  if (p.x >= client.right) f |= TVHT_TORIGHT;
  if (f) {
    if (flags) *flags = f;
    return nullptr;
  }
  const std::vector<Row> rows = Rows(t);
  // With top at 5 and rows 16 pixels high, y 35 falls in row 5 + 2 = 7. An index past the last row
  // is the empty space below the items.
  const int index = t.top + p.y / ItemHeight(window);
  if (index < 0 || index >= static_cast<int>(rows.size())) {
    if (flags) *flags = TVHT_NOWHERE;
    return nullptr;
  }
  const Row& row = rows[static_cast<size_t>(index)];
  const TreeParts parts = PartsOf(window, row);
  // The same conditions under which PaintRow draws a button, so an item without one has only
  // indent there. The whole width and height of the column counts as the button, not just the
  // 9-pixel square.
  const bool button =
      (StyleOf(window) & TVS_HASBUTTONS) && (row.depth > 0 || RootColumns(window)) && HasChildren(window, row.item);
  if (p.x < parts.column)
    f = TVHT_ONITEMINDENT;
  else if (p.x < parts.level)
    f = button ? TVHT_ONITEMBUTTON : TVHT_ONITEMINDENT;
  else if (p.x < parts.stateRight)
    f = TVHT_ONITEMSTATEICON;
  else if (p.x < parts.imageRight)
    f = TVHT_ONITEMICON;
  else if (p.x < parts.labelRight)
    f = TVHT_ONITEMLABEL;
  else
    f = TVHT_ONITEMRIGHT;
  if (flags) *flags = f;
  return row.item;
}

// Label editing

void EndTreeEdit(HWND window, bool cancel);

// The window procedure of the label's edit control. It catches the keys and the loss of focus that
// end the edit and passes the rest on to EditWindowProc.
LRESULT CALLBACK LabelEditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND tree = GetParent(edit);
  switch (message) {
    case WM_GETDLGCODE:
      // Claims all keys, so that a surrounding dialog does not take Enter and Escape for its
      // default and cancel buttons.
      return EditWindowProc(edit, message, wParam, lParam) | DLGC_WANTALLKEYS;
    case WM_KEYDOWN:
      if (wParam == VK_RETURN || wParam == VK_ESCAPE) {
        EndTreeEdit(tree, wParam == VK_ESCAPE);
        return 0;
      }
      break;
    case WM_CHAR:
      // The characters belonging to the two keys handled above; they must not reach the edit
      // control.
      if (wParam == '\r' || wParam == 27) return 0;
      break;
    case WM_KILLFOCUS: {
      // The edit control handles the loss first, because EndTreeEdit destroys it.
      const LRESULT result = EditWindowProc(edit, message, wParam, lParam);
      // Clicking elsewhere keeps the new text. The check stops a second ending: EndTreeEdit clears
      // Tree::edit before it destroys the control, and that destruction can bring this message
      // again. Testing count first keeps TreeOf from creating a state for a tree already gone.
      if (TreeStates().count(tree) && TreeOf(tree).edit == edit) EndTreeEdit(tree, false);
      return result;
    }
    default:
      break;
  }
  return EditWindowProc(edit, message, wParam, lParam);
}

// Selects and shows the item, asks the parent, then lays an edit control over the label. Returns
// null if the item is unknown, the parent refuses or the control cannot be made. The selection has
// moved by then and stays.
HWND EditLabel(HWND window, HTREEITEM h) {
  Tree& t = TreeOf(window);
  if (!Find(t, h)) return nullptr;
  if (t.edit) EndTreeEdit(window, false);
  if (GetFocus() != window) SetFocus(window);
  Select(window, h, TVC_UNKNOWN);
  EnsureVisible(window, h);
  const std::string text = TextOf(window, h);
  NMTVDISPINFOA info{};
  Describe(TreeOf(window), h, info.item);
  info.item.mask |= TVIF_TEXT;
  std::vector<char> buffer(text.begin(), text.end());
  buffer.push_back('\0');
  info.item.pszText = buffer.data();
  info.item.cchTextMax = static_cast<int>(buffer.size());
  if (SendNotify(window, TVN_BEGINLABELEDITA, &info.hdr)) return nullptr;
  Tree& now = TreeOf(window);
  const std::vector<Row> rows = Rows(now);
  const int row = RowOf(rows, h);
  // The item may have been deleted or hidden during the notifications, in which case there is no
  // place for the control.
  if (row < 0) return nullptr;
  const TreeParts parts = PartsOf(window, rows[static_cast<size_t>(row)]);
  const int height = ItemHeight(window);
  RECT client;
  GetClientRect(window, &client);
  const int y = (row - now.top) * height;
  // Leaves 16 pixels to type in and at least 60 in all, but ends at the client's edge. A label
  // from 73 to 120 gives max(136, 133) = 136.
  const int right = std::min<int>(client.right, std::max(parts.labelRight + 16, parts.labelLeft + 60));
  HWND edit = CreateWindowExA(0, "Edit", text.c_str(), WS_CHILD | WS_BORDER | ES_AUTOHSCROLL, parts.labelLeft - 1,
                              y - 1, right - parts.labelLeft + 2, height + 2, window, nullptr, nullptr, nullptr);
  if (!edit) return nullptr;
  SendMessageA(edit, WM_SETFONT, reinterpret_cast<WPARAM>(now.font), FALSE);
  // Replaced only after creation, so LabelEditProc does not see the messages sent while the
  // control was being made.
  SetWindowLongPtrA(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(LabelEditProc));
  Tree& after = TreeOf(window);
  // Recorded before the control gets the focus, so that a loss of focus straight afterwards is
  // recognised and ends the edit properly.
  after.edit = edit;
  after.editItem = h;
  ShowWindow(edit, SW_SHOW);
  SetFocus(edit);
  SendMessageA(edit, EM_SETSEL, 0, -1);
  return edit;
}

// TVN_ENDLABELEDIT carries the new text, or no text when cancelled; a TRUE answer makes it the label.
void EndTreeEdit(HWND window, bool cancel) {
  Tree& t = TreeOf(window);
  HWND edit = t.edit;
  const HTREEITEM h = t.editItem;
  if (!edit) return;
  // Cleared before anything that can call back. The notification, or the loss of focus when the
  // control is destroyed, may come here again and must then find no edit to end.
  t.edit = nullptr;
  t.editItem = nullptr;
  std::string text = WindowText(edit);
  // Remembered so that the tree takes the focus back only from its own edit control, and not from
  // a window the user has just clicked.
  const bool hadFocus = GetFocus() == edit;
  NMTVDISPINFOA info{};
  Describe(t, h, info.item);
  info.item.mask |= TVIF_TEXT;
  std::vector<char> buffer(text.begin(), text.end());
  buffer.push_back('\0');
  info.item.pszText = cancel ? nullptr : buffer.data();
  info.item.cchTextMax = static_cast<int>(buffer.size());
  // If the item was deleted meanwhile there is nothing to report, and the text is dropped.
  const LRESULT accepted = Find(t, h) ? SendNotify(window, TVN_ENDLABELEDITA, &info.hdr) : 0;
  if (!cancel && accepted) {
    if (TreeItem* item = Find(TreeOf(window), h)) {
      // An accepted text is stored in the item, so the parent is no longer asked for it.
      item->textCallback = false;
      item->text = text;
    }
  }
  if (IsWindow(edit)) DestroyWindow(edit);
  if (hadFocus && IsWindow(window)) SetFocus(window);
  if (IsWindow(window)) Changed(window);
}

// Painting

COLORREF Colour(COLORREF set, int system) { return set == CLR_DEFAULT ? GetSysColor(system) : set; }

// The dotted lines of the classic tree: every other pixel, on a grid fixed to the control so rows join up.
void DottedLine(HDC dc, int x0, int y0, int x1, int y1, COLORREF colour) {
  // The end point is left out. At x 10 the dots fall on even y, whatever y the line starts from,
  // so the pieces drawn by neighbouring rows continue one pattern.
  if (x0 == x1) {
    for (int y = std::min(y0, y1); y < std::max(y0, y1); ++y)
      if (((x0 + y) & 1) == 0) SetPixelV(dc, x0, y, colour);
  } else {
    for (int x = std::min(x0, x1); x < std::max(x0, x1); ++x)
      if (((x + y0) & 1) == 0) SetPixelV(dc, x, y0, colour);
  }
}

bool HasNextSibling(Tree& t, HTREEITEM h) {
  TreeItem* item = Find(t, h);
  if (!item) return false;
  const std::vector<HTREEITEM>& siblings = Siblings(t, item->parent);
  return !siblings.empty() && siblings.back() != h;
}

// Draws one row from left to right: lines, button, state image, image and label. Paint has already
// filled the background and selected the font and the transparent text mode, and this relies on
// that.
void PaintRow(HWND window, HDC dc, const Row& row, int y, int height) {
  Tree& t = TreeOf(window);
  const LONG style = StyleOf(window);
  TreeItem* item = Find(t, row.item);
  if (!item) return;
  const TreeParts parts = PartsOf(window, row);
  const int mid = y + height / 2;
  const COLORREF lineColour = GetSysColor(COLOR_BTNSHADOW);
  const bool hasColumn = row.depth > 0 || RootColumns(window);
  const int centre = parts.column + t.indent / 2;

  if ((style & TVS_HASLINES) && hasColumn) {
    // Nothing lies above the very first item, so its vertical line starts at the middle. For the
    // last of its siblings the line ends there instead.
    const bool first = row.depth == 0 && !t.roots.empty() && t.roots.front() == row.item;
    DottedLine(dc, centre, first ? mid : y, centre, HasNextSibling(t, row.item) ? y + height : mid + 1, lineColour);
    DottedLine(dc, centre, mid, parts.level - 1, mid, lineColour);
    // The lines of the ancestors that have more siblings below pass through this row.
    HTREEITEM a = item->parent;
    // Climbs from the parent to the top level; the level-0 line is drawn only if root items have a
    // column of their own.
    for (int depth = row.depth - 1; a && depth >= 0; --depth) {
      if ((depth > 0 || RootColumns(window)) && HasNextSibling(t, a)) {
        // The centre of that ancestor's button column, by the same sum as PartsOf: with a root
        // column, an indent of 19 and no scrolling, depth 0 gives 9 and depth 1 gives 28.
        const int x = (depth + RootColumns(window)) * t.indent - t.scrollX - t.indent + t.indent / 2;
        DottedLine(dc, x, y, x, y + height, lineColour);
      }
      TreeItem* ai = Find(t, a);
      a = ai ? ai->parent : nullptr;
    }
  }
  if ((style & TVS_HASBUTTONS) && hasColumn && HasChildren(window, row.item)) {
    RECT box{centre - kButtonHalf, mid - kButtonHalf, centre + kButtonHalf + 1, mid + kButtonHalf + 1};
    FillRect(dc, &box, GetSysColorBrush(COLOR_WINDOW));
    FrameRect(dc, &box, GetSysColorBrush(COLOR_BTNSHADOW));
    HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_WINDOWTEXT));
    HGDIOBJ oldPen = SelectObject(dc, pen);
    // LineTo leaves out its end point, so the stroke runs from centre - 2 to centre + 2, five
    // pixels. The upright stroke, drawn only while collapsed, turns the minus into a plus.
    MoveToEx(dc, centre - 2, mid, nullptr);
    LineTo(dc, centre + 3, mid);
    if (!(item->state & TVIS_EXPANDED)) {
      MoveToEx(dc, centre, mid - 2, nullptr);
      LineTo(dc, centre, mid + 3);
    }
    SelectObject(dc, oldPen);
    DeleteObject(pen);
  }
  if (parts.stateRight > parts.stateLeft && StateImageOf(*item) > 0) {
    int cy = 0;
    ImageWidth(t.stateList, &cy);
    ImageList_Draw(t.stateList, StateImageOf(*item), dc, parts.stateLeft, y + (height - cy) / 2, ILD_TRANSPARENT);
  }
  const bool selected = (item->state & TVIS_SELECTED) != 0;
  if (t.normal) {
    int cy = 0;
    ImageWidth(t.normal, &cy);
    const int image = ImageOf(window, row.item, selected);
    // The overlay index has the same bit position in the item state and in the draw flags, so it
    // can be passed on unshifted.
    UINT overlay = item->state & TVIS_OVERLAYMASK;
    if (image >= 0)
      ImageList_Draw(t.normal, image, dc, parts.imageLeft, y + (height - cy) / 2, ILD_TRANSPARENT | overlay);
  }
  RECT label{parts.labelLeft, y, parts.labelRight, y + height};
  // Without the focus, the selection shows only with TVS_SHOWSELALWAYS, and then in the button
  // colours. A drop target is highlighted in full colours regardless of the focus.
  const bool highlighted = (selected && (t.focused || (style & TVS_SHOWSELALWAYS))) || (item->state & TVIS_DROPHILITED);
  COLORREF text = Colour(t.foreground, COLOR_WINDOWTEXT);
  if (highlighted) {
    const bool active = t.focused || (item->state & TVIS_DROPHILITED);
    FillRect(dc, &label, GetSysColorBrush(active ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
    text = GetSysColor(active ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT);
  }
  SetTextColor(dc, text);
  RECT inner{label.left + kLabelPad, label.top, label.right - kLabelPad, label.bottom};
  const std::string shown = TextOf(window, row.item);
  DrawTextA(dc, shown.c_str(), static_cast<int>(shown.size()), &inner, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  if (t.focused && t.caret == row.item && !t.edit) DrawFocusRect(dc, &label);
}

// Fills the whole client area and then draws the rows over it; this is why WM_ERASEBKGND has
// nothing to do.
void Paint(HWND window, HDC dc) {
  Tree& t = TreeOf(window);
  RECT client;
  GetClientRect(window, &client);
  HBRUSH background = CreateSolidBrush(Colour(t.background, COLOR_WINDOW));
  FillRect(dc, &client, background);
  DeleteObject(background);
  HGDIOBJ oldFont = SelectObject(dc, TreeFont(t));
  SetBkMode(dc, TRANSPARENT);
  const std::vector<Row> rows = Rows(t);
  const int height = ItemHeight(window);
  // Runs until y passes the bottom, so the row cut off there is drawn too, although VisibleRows
  // leaves it out.
  for (int i = t.top, y = 0; i < static_cast<int>(rows.size()) && y < client.bottom; ++i, y += height)
    PaintRow(window, dc, rows[static_cast<size_t>(i)], y, height);
  SelectObject(dc, oldFont);
}

// Keyboard

void ExpandAll(HWND window, HTREEITEM h) {
  // Expands as the user would, so the parent is asked at each item and can insert children on the
  // way. The list of children is read only after that, and copied, since the recursion may change
  // it.
  Expand(window, h, TVE_EXPAND, false);
  TreeItem* item = Find(TreeOf(window), h);
  if (!item) return;
  const std::vector<HTREEITEM> kids = item->kids;
  for (HTREEITEM kid : kids) ExpandAll(window, kid);
}

void KeyDown(HWND window, WPARAM key) {
  NMTVKEYDOWN down{};
  down.wVKey = static_cast<WORD>(key);
  SendNotify(window, TVN_KEYDOWN, &down.hdr);
  // The parent may close the window in response to the key.
  if (!IsWindow(window)) return;
  Tree& t = TreeOf(window);
  const std::vector<Row> rows = Rows(t);
  if (rows.empty()) return;
  const int current = RowOf(rows, t.caret);
  const int last = static_cast<int>(rows.size()) - 1;
  // One row less than fits, so that a row of the old page stays in sight: 10 whole rows page by 9.
  const int page = std::max(1, VisibleRows(window) - 1);
  // Clamped to the list, so moving past either end lands on the first or last row.
  auto go = [&](int row) { Select(window, rows[static_cast<size_t>(std::clamp(row, 0, last))].item, TVC_BYKEYBOARD); };
  // Nothing is selected in the shown rows: a movement key picks the first row, or End the last,
  // and other keys do nothing.
  if (current < 0) {
    if (key == VK_UP || key == VK_DOWN || key == VK_HOME || key == VK_END || key == VK_PRIOR || key == VK_NEXT)
      go(key == VK_END ? last : 0);
    return;
  }
  TreeItem* item = Find(t, t.caret);
  switch (key) {
    case VK_UP:
      go(current - 1);
      break;
    case VK_DOWN:
      go(current + 1);
      break;
    case VK_HOME:
      go(0);
      break;
    case VK_END:
      go(last);
      break;
    case VK_PRIOR:
      go(current - page);
      break;
    case VK_NEXT:
      go(current + page);
      break;
    case VK_LEFT:
      // Left first closes an open item and, when there is nothing to close, goes to the parent.
      // Right mirrors this: it opens the item first and then moves to its first child.
      if ((item->state & TVIS_EXPANDED) && HasChildren(window, t.caret))
        Expand(window, t.caret, TVE_COLLAPSE, false);
      else if (item->parent)
        Select(window, item->parent, TVC_BYKEYBOARD);
      break;
    case VK_RIGHT:
      if (!HasChildren(window, t.caret)) break;
      if (!(item->state & TVIS_EXPANDED))
        Expand(window, t.caret, TVE_EXPAND, false);
      else if (!item->kids.empty())
        Select(window, item->kids.front(), TVC_BYKEYBOARD);
      break;
    case VK_ADD:
      Expand(window, t.caret, TVE_EXPAND, false);
      break;
    case VK_SUBTRACT:
      Expand(window, t.caret, TVE_COLLAPSE, false);
      break;
    case VK_MULTIPLY:
      ExpandAll(window, t.caret);
      break;
    case VK_SPACE:
      if (StyleOf(window) & TVS_CHECKBOXES) ToggleStateImage(window, t.caret);
      break;
    case VK_RETURN: {
      NMHDR header{};
      SendNotify(window, NM_RETURN, &header);
      break;
    }
    case VK_F2:
      if (StyleOf(window) & TVS_EDITLABELS) EditLabel(window, t.caret);
      break;
    default:
      break;
  }
}

// Mouse

void ButtonDown(HWND window, POINT p) {
  Tree& t = TreeOf(window);
  if (t.edit) EndTreeEdit(window, false);
  if (GetFocus() != window) SetFocus(window);
  // A new press cancels an edit still waiting from the click before.
  KillTimer(window, kTreeEditTimer);
  UINT flags = 0;
  const HTREEITEM h = HitTest(window, p, &flags);
  Tree& now = TreeOf(window);
  // The press is recorded for ButtonUp before anything below notifies the parent.
  now.pressed = true;
  now.pressItem = h;
  now.pressFlags = flags;
  now.editOnRelease = false;
  // With the capture, the release reaches the tree even outside its window.
  SetCapture(window);
  if (!h) return;
  const LONG style = StyleOf(window);
  // Buttons act on the press, whereas check boxes and label editing wait for the release.
  if (flags & TVHT_ONITEMBUTTON) {
    Expand(window, h, TVE_TOGGLE, false);
  } else if ((flags & TVHT_ONITEMSTATEICON) && (style & TVS_CHECKBOXES)) {
    // toggled when the click is complete
  } else if ((flags & (TVHT_ONITEMICON | TVHT_ONITEMLABEL | TVHT_ONITEMSTATEICON)) ||
             ((flags & TVHT_ONITEMRIGHT) && (style & TVS_FULLROWSELECT))) {
    // A second click on the selected label starts editing it, unless it becomes a double click.
    if (h == now.caret && (flags & TVHT_ONITEMLABEL) && (style & TVS_EDITLABELS))
      now.editOnRelease = true;
    else
      Select(window, h, TVC_BYMOUSE);
  }
}

void ButtonUp(HWND window, POINT p) {
  Tree& t = TreeOf(window);
  if (!t.pressed) return;
  // The press is closed and its details copied before the capture is released, because that sends
  // WM_CAPTURECHANGED, which resets the same flag.
  t.pressed = false;
  const HTREEITEM pressItem = t.pressItem;
  const UINT pressFlags = t.pressFlags;
  const bool editOnRelease = t.editOnRelease;
  if (GetCapture() == window) ReleaseCapture();
  NMHDR header{};
  // A nonzero answer to NM_CLICK suppresses the toggling and editing below.
  if (SendNotify(window, NM_CLICK, &header) || !IsWindow(window)) return;
  UINT flags = 0;
  const HTREEITEM h = HitTest(window, p, &flags);
  if (h != pressItem || !h) return;
  // Both press and release must be on the check box of the same item, so sliding off it cancels.
  // Editing waits for the double-click time, to leave room for a second click.
  if ((pressFlags & TVHT_ONITEMSTATEICON) && (flags & TVHT_ONITEMSTATEICON) && (StyleOf(window) & TVS_CHECKBOXES))
    ToggleStateImage(window, h);
  else if (editOnRelease && (flags & TVHT_ONITEMLABEL))
    SetTimer(window, kTreeEditTimer, GetDoubleClickTime(), nullptr);
}

void DoubleClick(HWND window, POINT p) {
  KillTimer(window, kTreeEditTimer);
  UINT flags = 0;
  const HTREEITEM h = HitTest(window, p, &flags);
  if (h && (flags & TVHT_ONITEMBUTTON)) {
    Expand(window, h, TVE_TOGGLE, false);
    return;
  }
  // The second press of a fast pair arrives as a double click and not as a button press, so it
  // toggles here; two quick clicks thus count as two.
  if (h && (flags & TVHT_ONITEMSTATEICON) && (StyleOf(window) & TVS_CHECKBOXES)) ToggleStateImage(window, h);
  NMHDR header{};
  if (SendNotify(window, NM_DBLCLK, &header) || !IsWindow(window)) return;
  if (h && (flags & (TVHT_ONITEMICON | TVHT_ONITEMLABEL))) Expand(window, h, TVE_TOGGLE, false);
}

void Scroll(HWND window, int bar, WORD code) {
  Tree& t = TreeOf(window);
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = SIF_ALL;
  GetScrollInfo(window, bar, &si);
  const bool vertical = bar == SB_VERT;
  int pos = vertical ? t.top : t.scrollX;
  // A line is one row down the tree and 8 pixels across it.
  const int line = vertical ? 1 : 8;
  const int page = std::max<int>(1, static_cast<int>(si.nPage));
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
      // nTrackPos has the full 32 bits, while the message itself carries only 16.
      pos = si.nTrackPos;
      break;
    case SB_TOP:
      pos = 0;
      break;
    case SB_BOTTOM:
      // Beyond the last possible position, and brought back by the clamp in UpdateScroll.
      pos = si.nMax;
      break;
    default:
      return;
  }
  pos = std::max(0, pos);
  if (vertical)
    ScrollTreeTo(window, pos, t.scrollX);
  else
    ScrollTreeTo(window, t.top, pos);
}

// Items in and out

BOOL GetItem(HWND window, TVITEMA* out) {
  if (!out) return FALSE;
  TreeItem* item = Find(TreeOf(window), out->hItem);
  if (!item) return FALSE;
  if (out->mask & TVIF_TEXT) {
    if (item->textCallback) {
      // A callback text is reported as the constant; the parent is not asked here.
      out->pszText = LPSTR_TEXTCALLBACKA;
    } else if (out->pszText && out->cchTextMax > 0) {
      // Cut to leave room for the terminating zero: with cchTextMax 10, at most 9 characters are
      // copied.
      const size_t n = std::min(item->text.size(), static_cast<size_t>(out->cchTextMax) - 1);
      std::memcpy(out->pszText, item->text.data(), n);
      out->pszText[n] = '\0';
    }
  }
  if (out->mask & TVIF_IMAGE) out->iImage = item->image;
  if (out->mask & TVIF_SELECTEDIMAGE) out->iSelectedImage = item->selectedImage;
  // A mask of 0 is taken as a request for all 16 state bits.
  if (out->mask & TVIF_STATE) out->state = item->state & (out->stateMask ? out->stateMask : 0xFFFF);
  if (out->mask & TVIF_PARAM) out->lParam = item->lParam;
  if (out->mask & TVIF_CHILDREN) {
    out->cChildren = item->children == I_CHILDRENCALLBACK ? I_CHILDRENCALLBACK
                                                          : (!item->kids.empty() || item->children == 1 ? 1 : 0);
  }
  return TRUE;
}

BOOL SetItem(HWND window, const TVITEMA* in) {
  if (!in) return FALSE;
  Tree& t = TreeOf(window);
  TreeItem* item = Find(t, in->hItem);
  if (!item) return FALSE;
  if (in->mask & TVIF_TEXT) {
    item->textCallback = in->pszText == LPSTR_TEXTCALLBACKA;
    // A null text empties the label, and a callback drops the stored one.
    item->text = item->textCallback || !in->pszText ? std::string() : std::string(in->pszText);
  }
  if (in->mask & TVIF_IMAGE) item->image = in->iImage;
  if (in->mask & TVIF_SELECTEDIMAGE) item->selectedImage = in->iSelectedImage;
  if (in->mask & TVIF_PARAM) item->lParam = in->lParam;
  if (in->mask & TVIF_CHILDREN) item->children = in->cChildren;
  if (in->mask & TVIF_STATE) {
    // The selection is the caret's: TVIS_SELECTED follows TVM_SELECTITEM only.
    const UINT mask = in->stateMask & ~static_cast<UINT>(TVIS_SELECTED);
    item->state = (item->state & ~mask) | (in->state & mask);
  }
  Changed(window);
  return TRUE;
}

HTREEITEM NextItem(HWND window, HTREEITEM h, WPARAM code) {
  Tree& t = TreeOf(window);
  // The codes for root, next, previous, parent and child are smaller than TVGN_FIRSTVISIBLE and
  // follow the links, so they are spared the building of the row list.
  const std::vector<Row> rows = code >= TVGN_FIRSTVISIBLE ? Rows(t) : std::vector<Row>();
  switch (code) {
    case TVGN_ROOT:
      return t.roots.empty() ? nullptr : t.roots.front();
    case TVGN_CARET:
      return t.caret;
    case TVGN_DROPHILITE:
      return t.drop;
    case TVGN_FIRSTVISIBLE:
      return t.top < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(t.top)].item : nullptr;
    case TVGN_LASTVISIBLE:
      // The last row of the expanded tree, whether or not it is scrolled into view.
      return rows.empty() ? nullptr : rows.back().item;
    default:
      break;
  }
  if (h == TVI_ROOT && code == TVGN_CHILD) return t.roots.empty() ? nullptr : t.roots.front();
  TreeItem* item = Find(t, h);
  if (!item) return nullptr;
  switch (code) {
    case TVGN_NEXT:
    case TVGN_PREVIOUS: {
      const std::vector<HTREEITEM>& siblings = Siblings(t, item->parent);
      auto self = std::find(siblings.begin(), siblings.end(), h);
      if (self == siblings.end()) return nullptr;
      if (code == TVGN_NEXT) return self + 1 == siblings.end() ? nullptr : *(self + 1);
      return self == siblings.begin() ? nullptr : *(self - 1);
    }
    case TVGN_PARENT:
      return item->parent;
    case TVGN_CHILD:
      return item->kids.empty() ? nullptr : item->kids.front();
    case TVGN_NEXTVISIBLE:
    case TVGN_PREVIOUSVISIBLE: {
      const int row = RowOf(rows, h);
      if (row < 0) return nullptr;
      const int other = code == TVGN_NEXTVISIBLE ? row + 1 : row - 1;
      return other >= 0 && other < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(other)].item : nullptr;
    }
    default:
      return nullptr;
  }
}

BOOL SelectItem(HWND window, WPARAM code, HTREEITEM h) {
  Tree& t = TreeOf(window);
  if (h && !Find(t, h)) return FALSE;
  switch (code) {
    case TVGN_CARET:
      return Select(window, h, TVC_UNKNOWN);
    case TVGN_DROPHILITE:
      // The mark sits on one item at a time; a null handle just removes it. No notifications are
      // sent, unlike for the caret.
      if (TreeItem* old = Find(t, t.drop)) old->state &= ~TVIS_DROPHILITED;
      t.drop = h;
      if (TreeItem* item = Find(t, h)) item->state |= TVIS_DROPHILITED;
      InvalidateRect(window, nullptr, TRUE);
      return TRUE;
    case TVGN_FIRSTVISIBLE: {
      if (!h) return FALSE;
      // Opens the ancestors first, so that the item has a row to put at the top. Near the end of
      // the list it lands lower, since top is clamped to keep the last page full.
      EnsureVisible(window, h);
      const int row = RowOf(Rows(TreeOf(window)), h);
      ScrollTreeTo(window, row, TreeOf(window).scrollX);
      UpdateScroll(window);
      return TRUE;
    }
    default:
      return FALSE;
  }
}

BOOL ItemRect(HWND window, BOOL textOnly, RECT* rect) {
  if (!rect) return FALSE;
  Tree& t = TreeOf(window);
  // The caller puts the item's handle where the rectangle goes; copied out, since a RECT is not a handle.
  HTREEITEM h = nullptr;
  std::memcpy(&h, rect, sizeof h);
  const std::vector<Row> rows = Rows(t);
  const int row = RowOf(rows, h);
  // Fails only for items without a row. One that is merely scrolled out succeeds, with y negative
  // above the view or beyond the client's bottom.
  if (row < 0) return FALSE;
  const int height = ItemHeight(window);
  const int y = (row - t.top) * height;
  RECT client;
  GetClientRect(window, &client);
  if (textOnly) {
    const TreeParts parts = PartsOf(window, rows[static_cast<size_t>(row)]);
    *rect = RECT{parts.labelLeft, y, parts.labelRight, y + height};
  } else {
    *rect = RECT{0, y, client.right, y + height};
  }
  return TRUE;
}

LRESULT CALLBACK TreeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCCREATE:
      TreeStates()[window] = Tree{};
      return DefWindowProcA(window, message, wParam, lParam);
    case WM_CREATE:
      if (StyleOf(window) & TVS_CHECKBOXES) SetCheckBoxes(window);
      return 0;
    case WM_NCDESTROY: {
      // The handle is copied out because the state is erased before the list is destroyed.
      // Deleting the items first sends TVN_DELETEITEM for each, while the state still exists, so
      // the program can free what its lParam values stand for.
      const HIMAGELIST own = TreeOf(window).ownStateList;
      DeleteAll(window);
      TreeStates().erase(window);
      if (own) ImageList_Destroy(own);
      return DefWindowProcA(window, message, wParam, lParam);
    }
    case WM_PAINT:
      return PaintControl(window, wParam, Paint);
    case WM_ERASEBKGND:
      return TRUE;
    case WM_SIZE:
      UpdateScroll(window);
      return 0;
    case WM_STYLECHANGED:
      if (wParam == static_cast<WPARAM>(GWL_STYLE)) {
        const auto* change = reinterpret_cast<const STYLESTRUCT*>(lParam);
        // Acts only when the style is newly turned on, so other style changes do not replace a
        // state list set by the program.
        if ((change->styleNew & TVS_CHECKBOXES) && !(change->styleOld & TVS_CHECKBOXES)) SetCheckBoxes(window);
        Changed(window);
      }
      return 0;
    case WM_SETFONT:
      TreeOf(window).font = reinterpret_cast<HFONT>(wParam);
      UpdateScroll(window);
      if (lParam) InvalidateRect(window, nullptr, TRUE);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(TreeOf(window).font);
    case WM_SETREDRAW:
      TreeOf(window).redraw = wParam != 0;
      if (wParam) Changed(window);
      return 0;
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS: {
      TreeOf(window).focused = true;
      InvalidateRect(window, nullptr, TRUE);
      NMHDR header{};
      SendNotify(window, NM_SETFOCUS, &header);
      return 0;
    }
    case WM_KILLFOCUS: {
      TreeOf(window).focused = false;
      InvalidateRect(window, nullptr, TRUE);
      NMHDR header{};
      SendNotify(window, NM_KILLFOCUS, &header);
      return 0;
    }
    case WM_KEYDOWN:
      KeyDown(window, wParam);
      return 0;
    case WM_LBUTTONDOWN:
      ButtonDown(window, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return 0;
    case WM_LBUTTONUP:
      ButtonUp(window, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return 0;
    case WM_LBUTTONDBLCLK:
      DoubleClick(window, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return 0;
    case WM_RBUTTONDOWN:
      if (GetFocus() != window) SetFocus(window);
      return 0;
    case WM_RBUTTONUP: {
      NMHDR header{};
      // A nonzero answer to NM_RCLICK stops the context menu message.
      if (!SendNotify(window, NM_RCLICK, &header) && IsWindow(window)) {
        POINT screen{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        ClientToScreen(window, &screen);
        SendMessageA(window, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(window),
                     MAKELPARAM(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y)));
      }
      return 0;
    }
    case WM_CAPTURECHANGED:
      // The capture went elsewhere, so the press is void and a later release is ignored.
      TreeOf(window).pressed = false;
      return 0;
    case WM_TIMER:
      if (wParam == kTreeEditTimer) {
        // Windows timers repeat, so it is stopped on its first tick. The item edited is whichever
        // is selected at that moment.
        KillTimer(window, kTreeEditTimer);
        if (StyleOf(window) & TVS_EDITLABELS) EditLabel(window, TreeOf(window).caret);
      }
      return 0;
    case WM_VSCROLL:
    case WM_HSCROLL:
      Scroll(window, message == WM_VSCROLL ? SB_VERT : SB_HORZ, LOWORD(wParam));
      return 0;
    case WM_MOUSEWHEEL: {
      // A notch moves three rows: a delta of 120 gives 1 and lowers top by 3, and -240 gives -2
      // and raises it by 6.
      const int notches = static_cast<short>(HIWORD(wParam)) / WHEEL_DELTA;
      Tree& t = TreeOf(window);
      ScrollTreeTo(window, std::max(0, t.top - 3 * notches), t.scrollX);
      UpdateScroll(window);
      return 0;
    }
    case TVM_INSERTITEMA:
      return reinterpret_cast<LRESULT>(Insert(window, reinterpret_cast<const TVINSERTSTRUCTA*>(lParam)));
    case TVM_DELETEITEM: {
      const auto h = reinterpret_cast<HTREEITEM>(lParam);
      if (!h || h == TVI_ROOT) return DeleteAll(window);
      if (!Find(TreeOf(window), h)) return FALSE;
      DeleteItem(window, h, false);
      Changed(window);
      return TRUE;
    }
    case TVM_EXPAND:
      return Expand(window, reinterpret_cast<HTREEITEM>(lParam), static_cast<UINT>(wParam), true);
    case TVM_GETITEMRECT:
      return ItemRect(window, static_cast<BOOL>(wParam), reinterpret_cast<RECT*>(lParam));
    case TVM_GETCOUNT:
      return static_cast<LRESULT>(TreeOf(window).items.size());
    case TVM_GETINDENT:
      return TreeOf(window).indent;
    case TVM_SETINDENT:
      // At least 4 pixels, so that levels stay apart.
      TreeOf(window).indent = std::max(static_cast<int>(wParam), 4);
      Changed(window);
      return 0;
    case TVM_GETIMAGELIST: {
      const Tree& t = TreeOf(window);
      return reinterpret_cast<LRESULT>(wParam == TVSIL_STATE    ? t.stateList
                                       : wParam == TVSIL_NORMAL ? t.normal
                                                                : nullptr);
    }
    case TVM_SETIMAGELIST: {
      Tree& t = TreeOf(window);
      HIMAGELIST* slot = wParam == TVSIL_STATE ? &t.stateList : wParam == TVSIL_NORMAL ? &t.normal : nullptr;
      if (!slot) return 0;
      HIMAGELIST old = *slot;
      *slot = reinterpret_cast<HIMAGELIST>(lParam);
      Changed(window);
      return reinterpret_cast<LRESULT>(old);
    }
    case TVM_GETNEXTITEM:
      return reinterpret_cast<LRESULT>(NextItem(window, reinterpret_cast<HTREEITEM>(lParam), wParam));
    case TVM_SELECTITEM:
      return SelectItem(window, wParam, reinterpret_cast<HTREEITEM>(lParam));
    case TVM_GETITEMA:
      return GetItem(window, reinterpret_cast<TVITEMA*>(lParam));
    case TVM_SETITEMA:
      return SetItem(window, reinterpret_cast<const TVITEMA*>(lParam));
    case TVM_GETITEMSTATE: {
      TreeItem* item = Find(TreeOf(window), reinterpret_cast<HTREEITEM>(wParam));
      return item ? static_cast<LRESULT>(item->state & static_cast<UINT>(lParam)) : 0;
    }
    case TVM_EDITLABELA:
      return reinterpret_cast<LRESULT>(EditLabel(window, reinterpret_cast<HTREEITEM>(lParam)));
    case TVM_GETEDITCONTROL:
      return reinterpret_cast<LRESULT>(TreeOf(window).edit);
    case TVM_ENDEDITLABELNOW: {
      // Read before the edit is ended, as the answer tells whether there was one.
      const bool editing = TreeOf(window).edit != nullptr;
      EndTreeEdit(window, wParam != 0);
      return editing;
    }
    case TVM_GETVISIBLECOUNT:
      return VisibleRows(window);
    case TVM_HITTEST: {
      auto* info = reinterpret_cast<TVHITTESTINFO*>(lParam);
      if (!info) return 0;
      info->hItem = HitTest(window, info->pt, &info->flags);
      return reinterpret_cast<LRESULT>(info->hItem);
    }
    case TVM_SORTCHILDREN: {
      const auto h = reinterpret_cast<HTREEITEM>(lParam);
      SortLevel(window, h == TVI_ROOT ? nullptr : h, wParam != 0, nullptr);
      Changed(window);
      return TRUE;
    }
    case TVM_SORTCHILDRENCB: {
      const auto* sort = reinterpret_cast<const TVSORTCB*>(lParam);
      if (!sort) return FALSE;
      SortLevel(window, sort->hParent == TVI_ROOT ? nullptr : sort->hParent, wParam != 0, sort);
      Changed(window);
      return TRUE;
    }
    case TVM_ENSUREVISIBLE:
      return EnsureVisible(window, reinterpret_cast<HTREEITEM>(lParam));
    case TVM_SETITEMHEIGHT: {
      Tree& t = TreeOf(window);
      // The height in force until now, even if it came from the font and images, is the message's
      // result, so it is read before the change.
      const int old = ItemHeight(window);
      // The low word is signed, so -1 arrives as such; it and 0 go back to the automatic height.
      t.itemHeight = static_cast<int>(static_cast<short>(LOWORD(wParam)));
      if (t.itemHeight <= 0) t.itemHeight = -1;
      Changed(window);
      return old;
    }
    case TVM_GETITEMHEIGHT:
      return ItemHeight(window);
    case TVM_SETBKCOLOR:
    case TVM_SETTEXTCOLOR: {
      Tree& t = TreeOf(window);
      COLORREF& slot = message == TVM_SETBKCOLOR ? t.background : t.foreground;
      // -1 is what the program sees for the system colour, and sending -1 restores it.
      const COLORREF old = slot == CLR_DEFAULT ? static_cast<COLORREF>(-1) : slot;
      slot = static_cast<COLORREF>(lParam) == static_cast<COLORREF>(-1) ? CLR_DEFAULT : static_cast<COLORREF>(lParam);
      InvalidateRect(window, nullptr, TRUE);
      return static_cast<LRESULT>(old);
    }
    case TVM_GETBKCOLOR:
    case TVM_GETTEXTCOLOR: {
      const Tree& t = TreeOf(window);
      const COLORREF c = message == TVM_GETBKCOLOR ? t.background : t.foreground;
      return static_cast<LRESULT>(c == CLR_DEFAULT ? static_cast<COLORREF>(-1) : c);
    }
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

}  // namespace

void RegisterTreeViewClass() { RegisterControlClass(WC_TREEVIEWA, TreeProc, IDC_ARROW); }

}  // namespace orv::platform
