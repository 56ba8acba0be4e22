// The window table: classes, creation and destruction, the tree and z-order, positions, show states and data.
#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/graphics/Gdi.h"
#include "platform/graphics/Surface.h"
#include "platform/system/LastError.h"
#include "platform/windowing/Dialog.h"
#include "platform/windowing/DisplayBackend.h"
#include "platform/windowing/DropFiles.h"
#include "platform/windowing/Hooks.h"
#include "platform/windowing/Message.h"
#include "platform/windowing/Paint.h"
#include "platform/windowing/WindowActivation.h"
#include "platform/windowing/WindowRects.h"
#include "platform/windowing/WindowTable.h"

namespace orv::platform {

namespace {

// Internal WINDOWPOS flags that tell DefWindowProc whether the client area moved or changed size.
constexpr UINT kNoClientSize = 0x0800;
constexpr UINT kNoClientMove = 0x1000;
// The desktop takes slot 1. Slot 0 stays unused because LookupWindow reads index 0 as no window,
// so ordinary windows begin at slot 2.
constexpr uint32_t kDesktopIndex = 1;

// Windows and classes are held through unique_ptr, so their addresses stay the same while the
// vectors grow. Code relies on this: windows keep a plain pointer to their class, and WindowObject
// pointers stay good across NewHandle until the window itself is freed.
struct WindowSystemStateImpl {
  std::vector<std::unique_ptr<WindowObject>> windows;  // by handle index; 0 is never used
  std::vector<std::unique_ptr<WindowClass>> classes;
  int cascade = 0;              // how many windows took the default position
  bool builtInClasses = false;  // the dialog class and the standard controls are registered
};

WindowSystemStateImpl& State() {
  static WindowSystemStateImpl state;
  return state;
}

// Class names match without regard to ASCII case. Bytes outside a to z are compared as they are,
// so accented letters must agree exactly.
bool SameName(const std::string& a, const char* b) {
  size_t n = std::strlen(b);
  if (a.size() != n) return false;
  for (size_t i = 0; i < n; ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (x >= 'a' && x <= 'z') x = static_cast<unsigned char>(x - 32);
    if (y >= 'a' && y <= 'z') y = static_cast<unsigned char>(y - 32);
    if (x != y) return false;
  }
  return true;
}

WindowClass* FindClass(LPCSTR name) {
  if (name == nullptr) return nullptr;
  // The system's own classes exist before anything asks for them, as on Windows; they register at the first look-up
  // (again after a reset), so that a control can be made without a dialog first.
  if (!State().builtInClasses) {
    // Set before registering, because Register calls FindClass to look for duplicates and would
    // otherwise come back here without end.
    State().builtInClasses = true;
    // A look-up should not disturb the caller's last error, whatever the registrations leave
    // behind.
    const DWORD error = GetLastError();
    RegisterDialogClasses();
    SetLastError(error);
  }
  for (auto& c : State().classes) {
    // A name may be a string or an atom packed into the pointer. Atoms returned by Register work
    // here for classes registered by name as well.
    if (IS_INTRESOURCE(name) ? c->atom == LOWORD(reinterpret_cast<ULONG_PTR>(name)) : SameName(c->name, name))
      return c.get();
  }
  return nullptr;
}

// Makes the desktop window on first need and again after ResetWindowSystem has cleared the table.
// It has no class assigned, so code that reads `cls` has to allow for that.
void EnsureDesktop() {
  InstallWindowDCs();
  auto& windows = State().windows;
  if (windows.size() > kDesktopIndex && windows[kDesktopIndex]) return;
  if (windows.size() <= kDesktopIndex) windows.resize(kDesktopIndex + 1);
  auto desktop = std::make_unique<WindowObject>();
  desktop->handle = HandleFromIndex<HWND>(kDesktopIndex);
  desktop->proc = &DefWindowProcA;
  desktop->style = WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
  desktop->rect = desktop->client = ScreenRect();
  windows[kDesktopIndex] = std::move(desktop);
}

// Slots of freed windows are handed out again, so a handle kept past its window's end may later
// name a different window. That is why FreeWindow makes the other modules forget the handle.
HWND NewHandle(std::unique_ptr<WindowObject> w) {
  auto& windows = State().windows;
  // The lowest free slot, so that the same sequence of calls gives the same handles on every run.
  uint32_t index = kDesktopIndex + 1;
  while (index < windows.size() && windows[index]) ++index;
  if (index >= windows.size()) windows.resize(index + 1);
  w->handle = HandleFromIndex<HWND>(index);
  windows[index] = std::move(w);
  return windows[index]->handle;
}

int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }

// Takes the window out of its parent's list but leaves `w->parent` as it was; callers that change
// the parent must do so after this.
void Unlink(WindowObject* w) {
  if (WindowObject* p = LookupWindow(w->parent)) {
    auto& c = p->children;
    c.erase(std::remove(c.begin(), c.end(), w->handle), c.end());
  }
}

// Owned windows stay in front of their owner: those behind it move to just before it, keeping their order, and
// theirs in turn (a cycle of owners set through GWLP_HWNDPARENT stops at a fixed depth).
void LiftOwnedAbove(WindowObject* w, int depth) {
  if (depth > 16) return;
  // Children lists run from front to back, so "behind" means later in the list.
  auto& c = Desktop()->children;
  std::vector<HWND> owned;
  bool behind = false;
  for (HWND h : c) {
    if (h == w->handle) {
      behind = true;
      continue;
    }
    WindowObject* o = LookupWindow(h);
    // An owned window without the topmost style is not pulled up by a topmost owner, since that
    // would put it among the topmost windows.
    if (behind && o && o->owner == w->handle && (!(w->exStyle & WS_EX_TOPMOST) || (o->exStyle & WS_EX_TOPMOST)))
      owned.push_back(h);
  }
  // For the order owner, A, B with both owned, A moves first to give A, owner, B, and then B to
  // give A, B, owner. The owner is searched for again each time because the erase shifts the list.
  for (HWND h : owned) {
    c.erase(std::remove(c.begin(), c.end(), h), c.end());
    c.insert(std::find(c.begin(), c.end(), w->handle), h);
  }
  for (HWND h : owned) LiftOwnedAbove(LookupWindow(h), depth + 1);
}

// Links a window among its siblings: at the top, at the bottom, or after `after`. Topmost top-level windows
// stay in front of the others.
void LinkAfter(WindowObject* w, HWND after) {
  WindowObject* p = LookupWindow(w->parent);
  if (!p) return;
  auto& c = p->children;
  // Removed first, so the positions worked out below are those of a list without this window.
  c.erase(std::remove(c.begin(), c.end(), w->handle), c.end());
  const bool topLevel = p == Desktop();
  auto isTopmost = [](HWND h) {
    WindowObject* x = LookupWindow(h);
    return x && (x->exStyle & WS_EX_TOPMOST);
  };
  const bool mine = topLevel && (w->exStyle & WS_EX_TOPMOST);
  // The band of siblings the window may sit in.
  size_t first = 0, last = c.size();
  if (topLevel) {
    // Topmost windows form an unbroken run at the front. With two of them among four, a topmost
    // window may go in at 0 to 2 and another at 2 to 4.
    size_t split = 0;
    while (split < c.size() && isTopmost(c[split])) ++split;
    if (mine)
      last = split;
    else
      first = split;
  }
  size_t at = first;
  if (after == HWND_BOTTOM) {
    at = last;
  } else if (after != HWND_TOP && after != HWND_TOPMOST && after != HWND_NOTOPMOST) {
    auto it = std::find(c.begin(), c.end(), after);
    // The place just behind `after`, forced back into the band: a topmost window asked to follow
    // the last of four, with two topmost, goes in at 2 instead of 4. A window that is not a
    // sibling leaves the place at the front of the band.
    if (it != c.end()) at = std::clamp(static_cast<size_t>(it - c.begin()) + 1, first, last);
  }
  c.insert(c.begin() + static_cast<ptrdiff_t>(at), w->handle);
  // Moving an owner forward may have left its owned windows behind it, so they are lifted once it
  // is in place.
  if (topLevel) LiftOwnedAbove(w, 0);
}

// A child moved in the z-order among overlapping siblings: what each of them now shows in front of the other (the
// window over a sibling it has come above, a sibling over the window that has gone beneath it) is painted again,
// since its pixels still show the one that was in front.
void ExposeRestacked(WindowObject* w, const std::vector<HWND>& before) {
  if (!(w->style & WS_VISIBLE)) return;
  const WindowObject* parent = LookupWindow(w->parent);
  if (!parent) return;
  const std::vector<HWND>& after = parent->children;
  const auto place = [](const std::vector<HWND>& order, HWND h) { return std::find(order.begin(), order.end(), h); };
  const auto wasAt = place(before, w->handle), isAt = place(after, w->handle);
  constexpr UINT kRepaint = RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN;
  for (HWND h : after) {
    WindowObject* sibling = LookupWindow(h);
    if (!sibling || sibling == w || !(sibling->style & WS_VISIBLE)) continue;
    // A lower index is nearer the front. Siblings whose order relative to the window did not
    // change are skipped.
    const bool wasAbove = place(before, h) < wasAt, isAbove = place(after, h) < isAt;
    if (wasAbove == isAbove) continue;
    RECT overlap;
    if (!IntersectRect(&overlap, &w->rect, &sibling->rect)) continue;
    // If the sibling used to be in front, the moved window is the one newly uncovered; otherwise
    // the sibling is.
    WindowObject* exposed = wasAbove ? w : sibling;
    Region area(overlap);
    // Both rectangles are in the parent's client co-ordinates, while invalidation takes the
    // window's own. An overlap starting at 50 in a window whose client starts at 40 becomes 10.
    area.Offset(-exposed->client.left, -exposed->client.top);
    InvalidateWindowArea(exposed, &area, kRepaint);
  }
}

// Clears the handle out of the message, input, paint and activation modules. Without this, what
// they still hold would apply to the next window given the same slot.
void DestroyMessages(HWND h) {
  ForgetWindowInMessages(h);
  ForgetWindowInInput(h);
  ForgetWindowInPaint(h);
  ForgetWindowInActivation(h);
}

// Sends WM_DESTROY to the window first and then down through its children, while all the objects
// still exist. The child list is copied because a handler may destroy siblings.
void SendDestroyMessages(HWND h) {
  if (!LookupWindow(h)) return;
  Send(h, WM_DESTROY, 0, 0);
  WindowObject* w = LookupWindow(h);
  if (!w) return;
  std::vector<HWND> children = w->children;
  for (HWND c : children) SendDestroyMessages(c);
}

// The second half of destruction, from the bottom up: children are freed before their parent, and
// each gets WM_NCDESTROY as its last message while its object is still there.
void FreeWindow(HWND h) {
  WindowObject* w = LookupWindow(h);
  if (!w) return;
  // A copy, since each child removes itself from this list through Unlink as it goes.
  std::vector<HWND> children = w->children;
  for (HWND c : children) FreeWindow(c);
  Send(h, WM_NCDESTROY, 0, 0);
  w = LookupWindow(h);
  if (!w) return;
  DestroyMessages(h);
  Unlink(w);
  if (w->surface) Display().DestroyWindowSurface(h);
  // Frees the object and opens the slot for NewHandle; no pointer to the window may be used after
  // this.
  State().windows[IndexFromHandle(h)].reset();
}

bool IsOverlapped(DWORD style) { return (style & (WS_CHILD | WS_POPUP)) == 0; }

UINT SizeType(const WindowObject* w) {
  if (w->style & WS_MINIMIZE) return SIZE_MINIMIZED;
  if (w->style & WS_MAXIMIZE) return SIZE_MAXIMIZED;
  return SIZE_RESTORED;
}

// Only top-level windows have a surface; their children are drawn on it. An empty window still
// gets one of 1 by 1. When the size is unchanged the present surface is kept, along with its
// pixels.
void ResizeSurface(WindowObject* w) {
  if (!IsTopLevel(w)) return;
  const int cx = std::max(1, Width(w->rect)), cy = std::max(1, Height(w->rect));
  if (w->surface && w->surface->Width() == cx && w->surface->Height() == cy) return;
  w->surface = Display().CreateWindowSurface(w->handle, cx, cy);
  WindowSurfaceChanged(w);
}

// Asks the window procedure for the client area by WM_NCCALCSIZE in its simple form, where the one
// rectangle goes in as the window and comes back as the client. The result is not stored, and one
// turned inside out by a large frame becomes empty.
RECT CalcClient(WindowObject* w, const RECT& windowRect) {
  NCCALCSIZE_PARAMS params{};
  params.rgrc[0] = windowRect;
  Send(w->handle, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&params.rgrc[0]));
  RECT c = params.rgrc[0];
  if (c.right < c.left) c.right = c.left;
  if (c.bottom < c.top) c.bottom = c.top;
  return c;
}

}  // namespace

// The table

WindowObject* LookupWindow(HWND window) {
  const uint32_t index = IndexFromHandle(window);
  auto& windows = State().windows;
  if (index == 0 || index >= windows.size()) return nullptr;
  return windows[index].get();
}

WindowObject* Desktop() {
  EnsureDesktop();
  return State().windows[kDesktopIndex].get();
}

// Decided by the tree, not by style bits: popups and overlapped windows have the desktop as their
// parent.
bool IsTopLevel(const WindowObject* w) { return w && w->parent == Desktop()->handle; }

// Returns the window itself when it is top-level already, and null when the chain of parents ends
// first, so callers test the result.
WindowObject* TopLevelOf(WindowObject* w) {
  while (w && !IsTopLevel(w)) w = LookupWindow(w->parent);
  return w;
}

namespace {
// A window comes before its children, and siblings follow their list, from front to back.
void CollectInOrder(HWND h, std::vector<HWND>& out) {
  WindowObject* w = LookupWindow(h);
  if (!w) return;
  out.push_back(h);
  for (HWND c : w->children) CollectInOrder(c, out);
}
}  // namespace

std::vector<HWND> WindowsInPaintOrder() {
  std::vector<HWND> out;
  for (HWND top : Desktop()->children) CollectInOrder(top, out);
  return out;
}

// A child's rectangles are relative to its parent's client area, so the origins add up along the
// chain. A client at (10, 20) inside a top-level client at (104, 123) is at (114, 143) on the
// screen.
POINT ClientOriginOnScreen(const WindowObject* w) {
  POINT p{w->client.left, w->client.top};
  for (const WindowObject* a = LookupWindow(w->parent); a && a != Desktop(); a = LookupWindow(a->parent)) {
    p.x += a->client.left;
    p.y += a->client.top;
  }
  return p;
}

RECT WindowRectOnScreen(const WindowObject* w) {
  RECT r = w->rect;
  // A top-level window's rectangle is in screen co-ordinates already, so nothing is added for it.
  if (const WindowObject* p = LookupWindow(w->parent); p && p != Desktop()) {
    POINT o = ClientOriginOnScreen(p);
    r.left += o.x, r.right += o.x, r.top += o.y, r.bottom += o.y;
  }
  return r;
}

// A surface begins at the corner of the top-level window's outer rectangle, not at its client
// area, so frames have a place on it too.
RECT WindowRectOnSurface(const WindowObject* w) {
  RECT r = WindowRectOnScreen(w);
  const WindowObject* top = TopLevelOf(const_cast<WindowObject*>(w));
  if (top) {
    r.left -= top->rect.left, r.right -= top->rect.left;
    r.top -= top->rect.top, r.bottom -= top->rect.top;
  }
  return r;
}

POINT ClientOriginOnSurface(const WindowObject* w) {
  POINT p = ClientOriginOnScreen(w);
  const WindowObject* top = TopLevelOf(const_cast<WindowObject*>(w));
  if (top) p.x -= top->rect.left, p.y -= top->rect.top;
  return p;
}

// The bit is checked on the window and all its ancestors: a child with WS_VISIBLE inside a hidden
// parent is not shown. The desktop is created visible, so it does not spoil the walk.
bool IsShown(const WindowObject* w) {
  for (; w; w = LookupWindow(w->parent)) {
    if (!(w->style & WS_VISIBLE)) return false;
  }
  return true;
}

void ResetWindowSystem() {
  // Windows go first (without messages: the program state they talk to is being reset too), then every table.
  auto& s = State();
  for (auto& w : s.windows) {
    // FreeWindow is passed over here, so the backend has to be told of each surface separately.
    if (w && w->surface && w->handle != HandleFromIndex<HWND>(kDesktopIndex)) Display().DestroyWindowSurface(w->handle);
  }
  s.windows.clear();
  s.classes.clear();
  // Makes the next FindClass register the system's classes again, as the table holding them was
  // just emptied.
  s.builtInClasses = false;
  s.cascade = 0;
  ResetMessages();
  ResetInput();
  ResetPaint();
  ResetActivation();
  ResetCaret();
  ResetClipboard();
  ResetScrollTracking();
  ResetDrops();
}

RECT ScreenRect() { return RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}; }

RECT WorkArea() {
  const RECT screen = ScreenRect();
  RECT r;
  if (Display().WorkArea(&r)) {
    // Never beyond the screen the layer knows, and never empty.
    r.left = std::max(r.left, screen.left);
    r.top = std::max(r.top, screen.top);
    r.right = std::min(r.right, screen.right);
    r.bottom = std::min(r.bottom, screen.bottom);
    // A work area that misses the screen altogether is empty after the clipping, and then the
    // fallback below applies.
    if (r.right > r.left && r.bottom > r.top) return r;
  }
  r = screen;
  // On a 1024 by 768 screen this gives a height of 740.
  r.bottom -= 28;  // the task bar of a desktop whose backend cannot tell
  return r;
}

// The widths the frame takes from each side, used for maximized geometry and for
// AdjustWindowRectEx. With a border of 4, a caption of 19 and a client edge of 2, the top inset is
// 25 and the others are 6.
RECT FrameInsets(DWORD style, DWORD exStyle, bool menu) {
  // Border kinds do not add up: the first that applies, starting with the sizing frame, sets the
  // width.
  int border = 0;
  if (style & WS_THICKFRAME)
    border = GetSystemMetrics(SM_CXFRAME);
  else if ((style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME))
    border = GetSystemMetrics(SM_CXDLGFRAME);
  else if (style & WS_BORDER)
    border = GetSystemMetrics(SM_CXBORDER);
  RECT in{border, border, border, border};
  // WS_CAPTION is made of the WS_BORDER and WS_DLGFRAME bits, so both must be present; testing for
  // either would give a caption to a window with a plain border.
  if ((style & WS_CAPTION) == WS_CAPTION) {
    in.top += (exStyle & WS_EX_TOOLWINDOW) ? GetSystemMetrics(SM_CYSMCAPTION) : GetSystemMetrics(SM_CYCAPTION);
  }
  if (menu) in.top += GetSystemMetrics(SM_CYMENU);
  // Unlike the borders, the two edge styles add to each other and to the border, on all four
  // sides.
  int edge = 0;
  if (exStyle & WS_EX_CLIENTEDGE) edge += GetSystemMetrics(SM_CXEDGE);
  if (exStyle & WS_EX_STATICEDGE) edge += GetSystemMetrics(SM_CXBORDER);
  in.left += edge, in.top += edge, in.right += edge, in.bottom += edge;
  return in;
}

void DefaultMinMaxInfo(const WindowObject* w, MINMAXINFO* info) {
  const RECT in = FrameInsets(w->style, w->exStyle, false);
  RECT area = WorkArea();
  // A child is maximized within its parent's client area, in that area's own co-ordinates.
  if (!IsTopLevel(w)) {
    const WindowObject* p = LookupWindow(w->parent);
    area = RECT{0, 0, Width(p->client), Height(p->client)};
  }
  // A maximized window's frame border lies just outside the area, so that only its caption and client show.
  info->ptMaxPosition = POINT{area.left - in.left, area.top - in.left};
  // With an inset of 4 and an area of 1024 by 740, the window goes to (-4, -4) with a size of 1032
  // by 748, which pushes the border out on every side.
  info->ptMaxSize = POINT{Width(area) + 2 * in.left, Height(area) + 2 * in.left};
  info->ptMinTrackSize = POINT{GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
  info->ptMaxTrackSize =
      POINT{GetSystemMetrics(SM_CXMAXTRACK) + 2 * in.left, GetSystemMetrics(SM_CYMAXTRACK) + 2 * in.left};
}

}  // namespace orv::platform

using namespace orv::platform;

// Classes

namespace {
// "#123", the name Windows gives an integer atom (built without operator+, which trips g++'s -Wrestrict at -O3).
std::string NumberName(unsigned value) {
  std::string name(1, '#');
  name += std::to_string(value);
  return name;
}

// Integer names and strings share one key space, so atom 123 and the string "#123" name the same
// property.
std::string PropKey(LPCSTR name) {
  return IS_INTRESOURCE(name) ? NumberName(LOWORD(reinterpret_cast<ULONG_PTR>(name))) : std::string(name);
}

ATOM Register(const WNDCLASSEXA& wc) {
  if (wc.lpszClassName == nullptr || wc.lpfnWndProc == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // This look-up also brings in the system's own classes, so a program's class cannot take one of
  // their names, even in different letter case.
  if (FindClass(wc.lpszClassName)) {
    SetLastError(ERROR_CLASS_ALREADY_EXISTS);
    return 0;
  }
  auto c = std::make_unique<WindowClass>();
  if (IS_INTRESOURCE(wc.lpszClassName)) {
    // An integer name is the atom itself; a string name gets its atom from AtomOf.
    c->atom = LOWORD(reinterpret_cast<ULONG_PTR>(wc.lpszClassName));
    c->name = NumberName(c->atom);
  } else {
    c->name = wc.lpszClassName;
    c->atom = AtomOf(c->name);
  }
  c->style = wc.style;
  c->proc = wc.lpfnWndProc;
  // Negative counts are taken as zero, since they become sizes of byte arrays.
  c->clsExtra = std::max(0, wc.cbClsExtra);
  c->wndExtra = std::max(0, wc.cbWndExtra);
  c->instance = wc.hInstance;
  c->icon = wc.hIcon;
  c->iconSmall = wc.hIconSm;
  c->cursor = wc.hCursor;
  c->background = wc.hbrBackground;
  if (wc.lpszMenuName && !IS_INTRESOURCE(wc.lpszMenuName)) {
    // The text is copied so that the class does not depend on the caller's buffer. An integer
    // resource name needs no copy, as the value is the pointer itself.
    c->menuNameText = wc.lpszMenuName;
    c->menuName = nullptr;
  } else {
    c->menuName = wc.lpszMenuName;
  }
  c->extra.assign(static_cast<size_t>(c->clsExtra), 0);
  const ATOM atom = c->atom;
  State().classes.push_back(std::move(c));
  WindowClass* added = State().classes.back().get();
  // Points into the class's own string. That address holds because the class object stays where it
  // is when the vector grows.
  if (!added->menuNameText.empty()) added->menuName = added->menuNameText.c_str();
  return atom;
}

// The two name pointers refer to text the class owns, so the receiver must not use them after the
// class is unregistered. The size field is left to the caller.
void FillClassInfo(const WindowClass* c, WNDCLASSEXA* wc) {
  wc->style = c->style;
  wc->lpfnWndProc = c->proc;
  wc->cbClsExtra = c->clsExtra;
  wc->cbWndExtra = c->wndExtra;
  wc->hInstance = c->instance;
  wc->hIcon = c->icon;
  wc->hIconSm = c->iconSmall;
  wc->hCursor = c->cursor;
  wc->hbrBackground = c->background;
  wc->lpszMenuName = c->menuName;
  wc->lpszClassName = c->name.c_str();
}

// Sets the last error for an unknown handle, so the class functions built on it simply return 0.
WindowClass* ClassOf(HWND window) {
  WindowObject* w = LookupWindow(window);
  if (!w) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  return w ? w->cls : nullptr;
}
}  // namespace

ATOM RegisterClassA(const WNDCLASSA* wndClass) {
  if (!wndClass) return 0;
  // Zeroed first, so the small icon, which WNDCLASSA lacks, goes through as null.
  WNDCLASSEXA ex{};
  ex.cbSize = sizeof(ex);
  ex.style = wndClass->style;
  ex.lpfnWndProc = wndClass->lpfnWndProc;
  ex.cbClsExtra = wndClass->cbClsExtra;
  ex.cbWndExtra = wndClass->cbWndExtra;
  ex.hInstance = wndClass->hInstance;
  ex.hIcon = wndClass->hIcon;
  ex.hCursor = wndClass->hCursor;
  ex.hbrBackground = wndClass->hbrBackground;
  ex.lpszMenuName = wndClass->lpszMenuName;
  ex.lpszClassName = wndClass->lpszClassName;
  return Register(ex);
}

ATOM RegisterClassExA(const WNDCLASSEXA* wndClass) {
  if (!wndClass || wndClass->cbSize != sizeof(WNDCLASSEXA)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return Register(*wndClass);
}

BOOL UnregisterClassA(LPCSTR className, HINSTANCE) {
  WindowClass* c = FindClass(className);
  if (!c) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
  }
  // Windows point straight at their class, so removing one in use would leave those pointers
  // dangling.
  for (auto& w : State().windows) {
    if (w && w->cls == c) {
      SetLastError(ERROR_CLASS_HAS_WINDOWS);
      return FALSE;
    }
  }
  auto& cs = State().classes;
  cs.erase(std::remove_if(cs.begin(), cs.end(), [c](const auto& p) { return p.get() == c; }), cs.end());
  return TRUE;
}

BOOL GetClassInfoExA(HINSTANCE, LPCSTR className, LPWNDCLASSEXA wndClass) {
  WindowClass* c = FindClass(className);
  if (!c || !wndClass) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
  }
  FillClassInfo(c, wndClass);
  wndClass->cbSize = sizeof(WNDCLASSEXA);
  // The atom doubles as the TRUE result, as on Windows.
  return c->atom;
}

BOOL GetClassInfoA(HINSTANCE instance, LPCSTR className, LPWNDCLASSA wndClass) {
  WNDCLASSEXA ex{};
  BOOL ok = GetClassInfoExA(instance, className, &ex);
  if (!ok) return FALSE;
  wndClass->style = ex.style;
  wndClass->lpfnWndProc = ex.lpfnWndProc;
  wndClass->cbClsExtra = ex.cbClsExtra;
  wndClass->cbWndExtra = ex.cbWndExtra;
  wndClass->hInstance = ex.hInstance;
  wndClass->hIcon = ex.hIcon;
  wndClass->hCursor = ex.hCursor;
  wndClass->hbrBackground = ex.hbrBackground;
  wndClass->lpszMenuName = ex.lpszMenuName;
  wndClass->lpszClassName = ex.lpszClassName;
  return ok;
}

ULONG_PTR GetClassLongPtrA(HWND window, int index) {
  WindowClass* c = ClassOf(window);
  if (!c) return 0;
  // Indexes from 0 up are byte offsets into the class's extra bytes, and the whole value must fit.
  // With 8 extra bytes and an 8-byte LONG_PTR, index 0 works and 4 fails.
  if (index >= 0) {
    if (static_cast<size_t>(index) + sizeof(LONG_PTR) > c->extra.size()) {
      SetLastError(ERROR_INVALID_INDEX);
      return 0;
    }
    ULONG_PTR v = 0;
    // Copied bytewise, because an offset need not be aligned for the type.
    std::memcpy(&v, c->extra.data() + index, sizeof(v));
    return v;
  }
  switch (index) {
    case GCL_MENUNAME:
      return reinterpret_cast<ULONG_PTR>(c->menuName);
    case GCLP_HBRBACKGROUND:
      return reinterpret_cast<ULONG_PTR>(c->background);
    case GCLP_HCURSOR:
      return reinterpret_cast<ULONG_PTR>(c->cursor);
    case GCLP_HICON:
      return reinterpret_cast<ULONG_PTR>(c->icon);
    case GCLP_HICONSM:
      return reinterpret_cast<ULONG_PTR>(c->iconSmall);
    case GCLP_HMODULE:
      return reinterpret_cast<ULONG_PTR>(c->instance);
    case GCL_CBWNDEXTRA:
      return static_cast<ULONG_PTR>(c->wndExtra);
    case GCL_CBCLSEXTRA:
      return static_cast<ULONG_PTR>(c->clsExtra);
    case GCLP_WNDPROC:
      return reinterpret_cast<ULONG_PTR>(c->proc);
    case GCL_STYLE:
      return c->style;
    case GCW_ATOM:
      return c->atom;
    default:
      SetLastError(ERROR_INVALID_INDEX);
      return 0;
  }
}

DWORD GetClassLongA(HWND window, int index) {
  WindowClass* c = ClassOf(window);
  if (!c) return 0;
  // Extra bytes are read here at DWORD width, so a value in the last four bytes works where the
  // pointer-sized call would refuse it. Named indexes go through that call and are narrowed.
  if (index >= 0) {
    if (static_cast<size_t>(index) + sizeof(DWORD) > c->extra.size()) {
      SetLastError(ERROR_INVALID_INDEX);
      return 0;
    }
    DWORD v = 0;
    std::memcpy(&v, c->extra.data() + index, sizeof(v));
    return v;
  }
  return static_cast<DWORD>(GetClassLongPtrA(window, index));
}

ULONG_PTR SetClassLongPtrA(HWND window, int index, LONG_PTR value) {
  WindowClass* c = ClassOf(window);
  if (!c) return 0;
  // Read before anything is written, to be returned. For a bad offset this call also sets the last
  // error, which is why the size check below returns without setting one.
  const ULONG_PTR old = GetClassLongPtrA(window, index);
  if (index >= 0) {
    if (static_cast<size_t>(index) + sizeof(LONG_PTR) > c->extra.size()) return 0;
    std::memcpy(c->extra.data() + index, &value, sizeof(value));
    return old;
  }
  switch (index) {
    case GCLP_HBRBACKGROUND:
      c->background = reinterpret_cast<HBRUSH>(value);
      break;
    case GCLP_HCURSOR:
      c->cursor = reinterpret_cast<HCURSOR>(value);
      break;
    case GCLP_HICON:
      c->icon = reinterpret_cast<HICON>(value);
      break;
    case GCLP_HICONSM:
      c->iconSmall = reinterpret_cast<HICON>(value);
      break;
    case GCLP_WNDPROC:
      // Affects windows created from now on; existing ones took their own copy of the procedure at
      // creation.
      c->proc = reinterpret_cast<WNDPROC>(value);
      break;
    case GCL_STYLE:
      // Takes effect for existing windows too, where the style is read through the class, as
      // SetWindowPos does for the redraw bits.
      c->style = static_cast<UINT>(value);
      break;
    case GCLP_HMODULE:
      c->instance = reinterpret_cast<HINSTANCE>(value);
      break;
    default:
      SetLastError(ERROR_INVALID_INDEX);
      return 0;
  }
  return old;
}

DWORD SetClassLongA(HWND window, int index, LONG value) {
  WindowClass* c = ClassOf(window);
  if (!c) return 0;
  if (index >= 0) {
    if (static_cast<size_t>(index) + sizeof(LONG) > c->extra.size()) {
      SetLastError(ERROR_INVALID_INDEX);
      return 0;
    }
    DWORD old = 0;
    std::memcpy(&old, c->extra.data() + index, sizeof(old));
    std::memcpy(c->extra.data() + index, &value, sizeof(value));
    return old;
  }
  return static_cast<DWORD>(SetClassLongPtrA(window, index, value));
}

int GetClassNameA(HWND window, LPSTR name, int size) {
  WindowClass* c = ClassOf(window);
  if (!c || !name || size <= 0) return 0;
  // One byte is kept for the ending null: "Button" into a buffer of 4 becomes "But", with 3
  // returned.
  const int n = std::min<int>(static_cast<int>(c->name.size()), size - 1);
  std::memcpy(name, c->name.data(), static_cast<size_t>(n));
  name[n] = '\0';
  return n;
}

// Creation and destruction

HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
  // The desktop must exist before the new window can take a slot after it and be linked under it.
  EnsureDesktop();
  WindowClass* c = FindClass(className);
  if (!c) {
    SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
    return nullptr;
  }
  WindowObject* parentWindow = parent ? LookupWindow(parent) : nullptr;
  if (parent && !parentWindow) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  if ((style & WS_CHILD) && !parentWindow) {
    SetLastError(ERROR_TLW_WITH_WSCHILD);
    return nullptr;
  }
  auto w = std::make_unique<WindowObject>();
  w->cls = c;
  w->proc = c->proc;
  w->instance = instance;
  w->extra.assign(static_cast<size_t>(c->wndExtra), 0);
  if (style & WS_CHILD) {
    w->parent = parent;
    // For a child the menu argument carries its control id; other windows take it as a menu.
    w->id = reinterpret_cast<UINT_PTR>(menu);
  } else {
    w->parent = Desktop()->handle;
    // An owner has to be top-level, so naming a control as the parent makes the top-level window
    // around it the owner.
    if (parentWindow) w->owner = TopLevelOf(parentWindow) ? TopLevelOf(parentWindow)->handle : nullptr;
    w->menu = menu;
    // Overlapped windows always have a caption and clip their siblings.
    if (IsOverlapped(style)) style |= WS_CAPTION | WS_CLIPSIBLINGS;
  }
  if ((style & WS_THICKFRAME) || (style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME)) exStyle |= WS_EX_WINDOWEDGE;
  const DWORD visibleAsked = style & WS_VISIBLE;
  // These bits are held back so that ShowWindow at the end finds a real change to make and sends
  // its messages. The creation record still carries the style as asked for.
  w->style = style & ~(WS_VISIBLE | WS_MINIMIZE | WS_MAXIMIZE);
  w->exStyle = exStyle;
  if (windowName) w->text = windowName;

  // The default position cascades down the work area; the default size is three quarters of it.
  if (IsOverlapped(style)) {
    const RECT area = WorkArea();
    if (x == CW_USEDEFAULT) {
      const int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
      // The count wraps after eight windows. With a step of 23 the third window is placed 46 in
      // from the work area's corner, and the ninth is back at the corner. A default x sets y as
      // well.
      const int n = State().cascade++ % 8;
      x = area.left + n * step;
      y = area.top + n * step;
    }
    if (width == CW_USEDEFAULT) {
      width = Width(area) * 3 / 4;
      height = Height(area) * 3 / 4;
    }
  } else {
    // Child and popup windows have no default placement; the default values count as zero.
    if (x == CW_USEDEFAULT) x = y = 0;
    if (width == CW_USEDEFAULT) width = height = 0;
  }
  w->rect = RECT{x, y, x + width, y + height};
  w->normalRect = w->rect;
  // Until WM_NCCALCSIZE is answered the client area is taken to be the whole window, so that early
  // messages find usable rectangles.
  w->client = w->rect;
  const HWND h = NewHandle(std::move(w));
  // `w` was moved into the table and is empty now; the object is reached by handle from here on.
  WindowObject* self = LookupWindow(h);
  ResizeSurface(self);
  // Children go behind their earlier siblings, so the list keeps creation order. Top-level windows
  // start in front.
  LinkAfter(self, (style & WS_CHILD) ? HWND_BOTTOM : HWND_TOP);

  CREATESTRUCTA cs{};
  cs.lpCreateParams = param;
  cs.hInstance = instance;
  cs.hMenu = menu;
  cs.hwndParent = parent;
  cs.cx = width;
  cs.cy = height;
  cs.x = x;
  cs.y = y;
  cs.style = static_cast<LONG>(style);
  cs.lpszName = windowName;
  cs.lpszClass = className;
  cs.dwExStyle = exStyle;

  // The framework attaches its object here, so a control's class procedure is already subclassed at its first message.
  if (RunCreationHooks(h, &cs) != 0) {
    // The hook refused. The window has not been through WM_CREATE, so it is freed without
    // WM_DESTROY.
    if (LookupWindow(h)) FreeWindow(h);
    return nullptr;
  }
  if (!(self = LookupWindow(h))) return nullptr;

  if ((style & WS_THICKFRAME) || IsOverlapped(style)) {
    MINMAXINFO info{};
    DefaultMinMaxInfo(self, &info);
    Send(h, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    if (!(self = LookupWindow(h))) return nullptr;
    if (style & WS_THICKFRAME) {
      // std::clamp needs its upper bound to be at least the lower one, and the handler could have
      // set the limits the other way round; the inner max guards against that.
      int cx = std::clamp<int>(width, info.ptMinTrackSize.x, std::max(info.ptMinTrackSize.x, info.ptMaxTrackSize.x));
      int cy = std::clamp<int>(height, info.ptMinTrackSize.y, std::max(info.ptMinTrackSize.y, info.ptMaxTrackSize.y));
      self->rect.right = self->rect.left + cx;
      self->rect.bottom = self->rect.top + cy;
      self->normalRect = self->rect;
      ResizeSurface(self);
    }
  }
  // A zero answer ends creation with WM_NCDESTROY alone, whereas -1 from WM_CREATE below goes
  // through the full DestroyWindow.
  if (!Send(h, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
    if (LookupWindow(h)) FreeWindow(h);
    return nullptr;
  }
  if (!(self = LookupWindow(h))) return nullptr;
  // Works on the rectangle as limited above, and comes before WM_CREATE so that handlers see the
  // true client area.
  self->client = CalcClient(self, self->rect);
  if (Send(h, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    DestroyWindow(h);
    return nullptr;
  }
  if (!(self = LookupWindow(h))) return nullptr;
  // Sent directly, since no SetWindowPos took place whose WM_WINDOWPOSCHANGED would lead to these
  // messages.
  Send(h, WM_SIZE, SIZE_RESTORED, MAKELPARAM(Width(self->client), Height(self->client)));
  if (!(self = LookupWindow(h))) return nullptr;
  Send(h, WM_MOVE, 0, MAKELPARAM(self->client.left, self->client.top));
  if (!(self = LookupWindow(h))) return nullptr;
  if ((style & WS_CHILD) && !(exStyle & WS_EX_NOPARENTNOTIFY)) {
    Send(parent, WM_PARENTNOTIFY, MAKEWPARAM(WM_CREATE, self->id), reinterpret_cast<LPARAM>(h));
    if (!LookupWindow(h)) return nullptr;
  }
  if (style & WS_MINIMIZE) ShowWindow(h, visibleAsked ? SW_SHOWMINNOACTIVE : SW_MINIMIZE);
  if (style & WS_MAXIMIZE) ShowWindow(h, SW_SHOWMAXIMIZED);
  // Minimizing or maximizing above may have shown the window already; a second ShowWindow is made
  // just for one still hidden.
  if (visibleAsked && LookupWindow(h) && !(LookupWindow(h)->style & WS_VISIBLE)) ShowWindow(h, SW_SHOW);
  // Any of the messages may have destroyed the window, and then the caller must not be given its
  // handle.
  return LookupWindow(h) ? h : nullptr;
}

BOOL DestroyWindow(HWND window) {
  WindowObject* w = LookupWindow(window);
  if (!w || w == Desktop()) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  // A handler that calls DestroyWindow again for the same window during its destruction gets TRUE
  // at once instead of a second round of messages.
  if (w->destroying) return TRUE;
  w->destroying = true;
  // Owned windows go before their owner, last created first.
  if (IsTopLevel(w)) {
    // Gathered first, as each destruction below changes the desktop's child list.
    std::vector<HWND> owned;
    for (HWND top : Desktop()->children) {
      WindowObject* t = LookupWindow(top);
      if (t && t->owner == window) owned.push_back(top);
    }
    for (HWND o : owned) DestroyWindow(o);
  }
  if (!(w = LookupWindow(window))) return TRUE;
  if (!IsTopLevel(w) && !(w->exStyle & WS_EX_NOPARENTNOTIFY)) {
    Send(w->parent, WM_PARENTNOTIFY, MAKEWPARAM(WM_DESTROY, w->id), reinterpret_cast<LPARAM>(window));
  }
  // Hidden while it is still whole, so that SetWindowPos can repaint the parent's area beneath it
  // and pass the activation on to another window.
  if ((w = LookupWindow(window)) && (w->style & WS_VISIBLE)) {
    SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
  }
  if (!LookupWindow(window)) return TRUE;
  ForgetWindowInActivation(window);
  // Two passes: WM_DESTROY reaches the whole tree from the top while every window still exists,
  // then FreeWindow takes it apart from the bottom.
  SendDestroyMessages(window);
  FreeWindow(window);
  return TRUE;
}

BOOL IsWindow(HWND window) { return LookupWindow(window) != nullptr; }

LRESULT CallWindowProcA(WNDPROC proc, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return proc ? proc(window, message, wParam, lParam) : 0;
}

// The tree

HWND GetDesktopWindow() { return Desktop()->handle; }

// Answers by style: the parent for a child, the owner for a popup, and null for an overlapped
// window even when it has an owner.
HWND GetParent(HWND window) {
  WindowObject* w = LookupWindow(window);
  if (!w) return nullptr;
  if (w->style & WS_CHILD) return w->parent;
  if (w->style & WS_POPUP) return w->owner;
  return nullptr;
}

HWND GetAncestor(HWND window, UINT flags) {
  WindowObject* w = LookupWindow(window);
  if (!w || w == Desktop()) return nullptr;
  switch (flags) {
    case GA_PARENT:
      // The tree link itself, so a top-level window gives the desktop here where GetParent gives
      // its owner or null.
      return w->parent;
    case GA_ROOT:
      return TopLevelOf(w)->handle;
    case GA_ROOTOWNER: {
      // Climbs from the top-level window through its owners, stopping at the first whose owner is
      // none or no longer exists.
      WindowObject* t = TopLevelOf(w);
      while (t->owner && LookupWindow(t->owner)) t = LookupWindow(t->owner);
      return t->handle;
    }
    default:
      return nullptr;
  }
}

HWND SetParent(HWND window, HWND newParent) {
  WindowObject* w = LookupWindow(window);
  WindowObject* p = newParent ? LookupWindow(newParent) : Desktop();
  if (!w || !p || w == Desktop()) return nullptr;
  for (WindowObject* a = p; a; a = LookupWindow(a->parent)) {
    if (a == w) return nullptr;  // never under itself
  }
  const HWND old = (w->parent == Desktop()->handle) ? GetDesktopWindow() : w->parent;
  const bool visible = (w->style & WS_VISIBLE) != 0;
  // Hiding first has the old parent repaint the place the window leaves. It is shown again at the
  // end, without activation.
  if (visible) ShowWindow(window, SW_HIDE);
  if (!(w = LookupWindow(window))) return nullptr;
  // Must come before the parent is changed, as Unlink finds the list to edit through it.
  Unlink(w);
  // The window keeps its position relative to its (new) parent's client area, as on Windows.
  w->parent = p->handle;
  // Whether a window counts as a child follows the move, since GetParent, the id and the menu are
  // told apart by that style bit.
  if (p == Desktop()) {
    w->style &= ~WS_CHILD;
    w->style |= WS_POPUP;
  } else {
    w->style |= WS_CHILD;
    w->style &= ~WS_POPUP;
  }
  LinkAfter(w, HWND_TOP);
  const RECT r = w->rect;
  w->client = CalcClient(w, r);
  // A window that has become top-level needs a surface to be drawn on; one that has become a child
  // gives its own up and shares that of its new top-level window.
  if (IsTopLevel(w))
    ResizeSurface(w);
  else
    w->surface.reset();
  WindowSurfaceChanged(w);
  if (visible) ShowWindow(window, SW_SHOWNA);
  return old;
}

BOOL IsChild(HWND parent, HWND window) {
  WindowObject* w = LookupWindow(window);
  // The climb ends at the first window without WS_CHILD, so popups owned by the parent do not
  // count, and neither does the parent itself.
  while (w && (w->style & WS_CHILD)) {
    if (w->parent == parent) return TRUE;
    w = LookupWindow(w->parent);
  }
  return FALSE;
}

HWND GetWindow(HWND window, UINT relation) {
  WindowObject* w = LookupWindow(window);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  if (relation == GW_CHILD) return w->children.empty() ? nullptr : w->children.front();
  if (relation == GW_OWNER) return w->owner;
  if (relation == GW_ENABLEDPOPUP) {
    // Takes the frontmost visible, enabled window owned directly by this one, and null when there
    // is none.
    for (HWND top : Desktop()->children) {
      WindowObject* t = LookupWindow(top);
      if (t && t->owner == window && (t->style & WS_VISIBLE) && !(t->style & WS_DISABLED)) return top;
    }
    return nullptr;
  }
  WindowObject* p = LookupWindow(w->parent);
  if (!p) return nullptr;
  const auto& c = p->children;
  auto it = std::find(c.begin(), c.end(), window);
  if (it == c.end()) return nullptr;
  switch (relation) {
    case GW_HWNDFIRST:
      return c.front();
    case GW_HWNDLAST:
      return c.back();
    // The list runs from front to back, so "next" is the sibling just behind and "previous" the
    // one just in front.
    case GW_HWNDNEXT:
      return (it + 1 == c.end()) ? nullptr : *(it + 1);
    case GW_HWNDPREV:
      return (it == c.begin()) ? nullptr : *(it - 1);
    default:
      return nullptr;
  }
}

HWND GetTopWindow(HWND window) {
  WindowObject* w = window ? LookupWindow(window) : Desktop();
  if (!w || w->children.empty()) return nullptr;
  return w->children.front();
}

namespace {
// Visits each child and then its descendants. It works on a copy of the list, since the callback
// may create or destroy windows, and a false answer at any depth ends the whole walk.
bool EnumDescendants(HWND parent, WNDENUMPROC proc, LPARAM param) {
  WindowObject* p = LookupWindow(parent);
  if (!p) return true;
  const std::vector<HWND> children = p->children;
  for (HWND c : children) {
    if (!LookupWindow(c)) continue;
    if (!proc(c, param)) return false;
    if (!EnumDescendants(c, proc, param)) return false;
  }
  return true;
}
}  // namespace

BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM param) {
  if (!proc) return FALSE;
  // A missing parent means the desktop, so the walk then takes in children at every level and not
  // just top-level windows.
  return EnumDescendants(parent ? parent : GetDesktopWindow(), proc, param) ? TRUE : FALSE;
}

BOOL EnumWindows(WNDENUMPROC proc, LPARAM param) {
  const std::vector<HWND> tops = Desktop()->children;
  for (HWND t : tops) {
    if (LookupWindow(t) && !proc(t, param)) return FALSE;
  }
  return TRUE;
}

// A null class or title matches anything. The title must be the same to the letter, while the
// class name ignores ASCII case. The frontmost match wins.
HWND FindWindowA(LPCSTR className, LPCSTR windowName) {
  WindowClass* c = className ? FindClass(className) : nullptr;
  if (className && !c) return nullptr;
  for (HWND t : Desktop()->children) {
    WindowObject* w = LookupWindow(t);
    if (!w || (c && w->cls != c)) continue;
    if (windowName && w->text != windowName) continue;
    return t;
  }
  return nullptr;
}

int GetDlgCtrlID(HWND window) {
  WindowObject* w = LookupWindow(window);
  return (w && (w->style & WS_CHILD)) ? static_cast<int>(w->id) : 0;
}

// Looks at direct children only; when several share an id, the first in z-order is returned.
HWND GetDlgItem(HWND dialog, int id) {
  WindowObject* d = LookupWindow(dialog);
  if (!d) return nullptr;
  for (HWND c : d->children) {
    WindowObject* w = LookupWindow(c);
    if (w && static_cast<int>(w->id) == id) return c;
  }
  return nullptr;
}

HWND GetLastActivePopup(HWND window) {
  const HWND active = ActiveWindow();
  WindowObject* a = LookupWindow(active);
  // Just direct ownership counts: a popup owned by another popup of this window is not reported.
  if (a && a->owner == window) return active;
  return window;
}

// Position and state

BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  WindowObject* w = LookupWindow(window);
  if (!w || w == Desktop()) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  // Showing what is visible or hiding what is hidden is dropped, so handlers are not told of a
  // change that does not happen.
  if ((flags & SWP_SHOWWINDOW) && (w->style & WS_VISIBLE)) flags &= ~SWP_SHOWWINDOW;
  if ((flags & SWP_HIDEWINDOW) && !(w->style & WS_VISIBLE)) flags &= ~SWP_HIDEWINDOW;
  WINDOWPOS pos{window, insertAfter, x, y, cx, cy, flags};
  // Fields the caller said to ignore are filled with the present values, so WM_WINDOWPOSCHANGING
  // handlers see real numbers.
  if (flags & SWP_NOMOVE) pos.x = w->rect.left, pos.y = w->rect.top;
  if (flags & SWP_NOSIZE) pos.cx = Width(w->rect), pos.cy = Height(w->rect);
  if (!(flags & SWP_NOSENDCHANGING)) {
    Send(window, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
    if (!(w = LookupWindow(window))) return FALSE;
  }
  // The handler may have edited the position, the size and the flags; from here on its version
  // counts.
  flags = pos.flags;
  const RECT oldRect = w->rect;
  const RECT oldClient = w->client;
  const bool wasVisible = (w->style & WS_VISIBLE) != 0;
  RECT newRect = oldRect;
  if (!(flags & SWP_NOMOVE)) {
    // Shifts the right and bottom edges by the same amount as the corner, which keeps the size.
    // The corner is assigned afterwards because its old value is needed here.
    newRect.right += pos.x - newRect.left, newRect.bottom += pos.y - newRect.top;
    newRect.left = pos.x, newRect.top = pos.y;
  }
  if (!(flags & SWP_NOSIZE)) {
    newRect.right = newRect.left + std::max(0, pos.cx);
    newRect.bottom = newRect.top + std::max(0, pos.cy);
  }
  RECT newClient = oldClient;
  const bool sized = Width(newRect) != Width(oldRect) || Height(newRect) != Height(oldRect);
  if (sized || (flags & SWP_FRAMECHANGED)) {
    NCCALCSIZE_PARAMS params{};
    // The long form of the message: new window, old window and old client go in, and the new
    // client comes back in the first place.
    params.rgrc[0] = newRect;
    params.rgrc[1] = oldRect;
    params.rgrc[2] = oldClient;
    params.lppos = &pos;
    Send(window, WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&params));
    if (!(w = LookupWindow(window))) return FALSE;
    newClient = params.rgrc[0];
    if (newClient.right < newClient.left) newClient.right = newClient.left;
    if (newClient.bottom < newClient.top) newClient.bottom = newClient.top;
  } else {
    // A pure move cannot change the frame, so the client area is carried along without asking the
    // window.
    const int dx = newRect.left - oldRect.left, dy = newRect.top - oldRect.top;
    newClient.left += dx, newClient.right += dx, newClient.top += dy, newClient.bottom += dy;
  }
  // Stored before the restacking below, which compares the window's rectangle with its siblings'.
  w->rect = newRect;
  w->client = newClient;
  if (!(flags & SWP_NOZORDER)) {
    // The style must change before LinkAfter, which reads it to choose between the topmost band
    // and the rest.
    if (insertAfter == HWND_TOPMOST && IsTopLevel(w)) w->exStyle |= WS_EX_TOPMOST;
    if (insertAfter == HWND_NOTOPMOST && IsTopLevel(w)) w->exStyle &= ~WS_EX_TOPMOST;
    // A window asked to follow itself keeps its place.
    if (insertAfter != window) {
      const WindowObject* parent = IsTopLevel(w) ? nullptr : LookupWindow(w->parent);
      // The old order is saved for children alone, because they overlap on one shared surface;
      // top-level windows have surfaces of their own.
      const std::vector<HWND> before = parent ? parent->children : std::vector<HWND>();
      LinkAfter(w, insertAfter);
      if (parent && !(flags & SWP_NOREDRAW)) ExposeRestacked(w, before);
    }
  }
  if (flags & SWP_SHOWWINDOW) w->style |= WS_VISIBLE;
  if (flags & SWP_HIDEWINDOW) w->style &= ~WS_VISIBLE;
  const bool visibleNow = (w->style & WS_VISIBLE) != 0;
  const bool moved = newRect.left != oldRect.left || newRect.top != oldRect.top;
  if (IsTopLevel(w)) ResizeSurface(w);
  if (moved || sized || (flags & SWP_FRAMECHANGED)) WindowSurfaceChanged(w);
  if (!(flags & SWP_NOREDRAW)) {
    const bool shownNow = visibleNow && !wasVisible;
    // True for any change in the client's size, shrinking included.
    const bool clientGrew = Width(newClient) != Width(oldClient) || Height(newClient) != Height(oldClient);
    if (shownNow || sized || (flags & SWP_FRAMECHANGED)) {
      UINT style = w->cls ? w->cls->style : 0;
      // A resized top-level window has a new, blank surface: everything on it is drawn again.
      const bool newSurface = sized && IsTopLevel(w);
      if (shownNow || clientGrew || newSurface || (style & (CS_HREDRAW | CS_VREDRAW)) || (flags & SWP_FRAMECHANGED)) {
        InvalidateWindowArea(w, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
      } else {
        // For a child whose client area kept its size and whose class does not ask for a redraw,
        // new borders are enough.
        InvalidateWindowArea(w, nullptr, RDW_INVALIDATE | RDW_FRAME);
      }
    } else if (moved && !IsTopLevel(w) && visibleNow) {
      // A moved child lands on other pixels of the shared surface, so all of it is painted again.
      // A moved top-level window takes its surface along.
      InvalidateWindowArea(w, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    }
    if (!IsTopLevel(w) && (wasVisible || visibleNow) && (moved || sized || wasVisible != visibleNow)) {
      // The parent repaints the place the window used to cover, which matters only if it was
      // visible there.
      if (wasVisible) InvalidateParentArea(w, oldRect);
    }
  }
  if (!visibleNow && wasVisible) {
    // A hidden window must not stay active.
    if (IsTopLevel(w) && ActiveWindow() == window) ActivateAnotherThan(window);
  }
  if (!(w = LookupWindow(window))) return TRUE;
  if (visibleNow && !wasVisible && !(flags & SWP_NOREDRAW)) {
    PaintFrameAndEraseNow(window);
    if (!(w = LookupWindow(window))) return TRUE;
  }
  if (IsTopLevel(w) && !(flags & SWP_NOACTIVATE) && (w->style & WS_VISIBLE) && TakesActivation(w)) {
    ActivateWindow(window, WA_ACTIVE);
    if (!(w = LookupWindow(window))) return TRUE;
  } else if (!IsTopLevel(w) && !(flags & SWP_NOACTIVATE)) {
    // A child placed without SWP_NOACTIVATE is told so (the MDI code activates its children this way).
    Send(window, WM_CHILDACTIVATE, 0, 0);
    if (!(w = LookupWindow(window))) return TRUE;
  }
  // Compared with the client area from before the call, using the present one, since handlers may
  // have changed it again. WindowPosChanged reads these two flags to decide on WM_SIZE and
  // WM_MOVE.
  if (Width(w->client) == Width(oldClient) && Height(w->client) == Height(oldClient)) pos.flags |= kNoClientSize;
  if (w->client.left == oldClient.left && w->client.top == oldClient.top) pos.flags |= kNoClientMove;
  // The message reports where the window ended up, not what was asked for.
  pos.x = w->rect.left, pos.y = w->rect.top, pos.cx = Width(w->rect), pos.cy = Height(w->rect);
  Send(window, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
  if ((w = LookupWindow(window)) && IsTopLevel(w) && (moved || wasVisible != visibleNow)) PresentTopLevel(w);
  return TRUE;
}

namespace orv::platform {
// DefWindowProc's answer to WM_WINDOWPOSCHANGED: WM_MOVE and WM_SIZE for a client area that moved or changed size.
void WindowPosChanged(HWND window, const WINDOWPOS* pos) {
  WindowObject* w = LookupWindow(window);
  if (!w || !pos) return;
  // Reached through DefWindowProc, so a procedure that keeps WM_WINDOWPOSCHANGED to itself gets
  // neither WM_MOVE nor WM_SIZE from here.
  if (!(pos->flags & kNoClientMove)) Send(window, WM_MOVE, 0, MAKELPARAM(w->client.left, w->client.top));
  if (!(w = LookupWindow(window))) return;
  if (!(pos->flags & kNoClientSize)) {
    Send(window, WM_SIZE, SizeType(w), MAKELPARAM(Width(w->client), Height(w->client)));
  }
}
}  // namespace orv::platform

BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint) {
  return SetWindowPos(window, nullptr, x, y, width, height,
                      SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0u : static_cast<UINT>(SWP_NOREDRAW)));
}

// SWP_NOACTIVATE is left out, so a visible top-level window that takes activation is activated as
// well as raised.
BOOL BringWindowToTop(HWND window) { return SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }

namespace {
RECT MinimizedRect(WindowObject* w) {
  const int cx = GetSystemMetrics(SM_CXMINIMIZED), cy = GetSystemMetrics(SM_CYMINIMIZED);
  POINT p = w->minPosition;
  // A stored position of (-1, -1) means none was set. A top-level window is then parked far off
  // the screen, and a child goes to the lower left of its parent: with a client height of 400 and
  // a minimized height of 24, at y 376.
  if (p.x == -1 && p.y == -1) {
    if (IsTopLevel(w)) {
      p = POINT{-32000, -32000};
    } else {
      WindowObject* parent = LookupWindow(w->parent);
      p = POINT{0, Height(parent->client) - cy};
    }
  }
  return RECT{p.x, p.y, p.x + cx, p.y + cy};
}

// A minimized owner hides its owned windows, and restoring it shows them again, as on Windows.
void ShowOwnedWindows(HWND owner, bool show) {
  std::vector<HWND> owned;
  for (HWND top : Desktop()->children) {
    WindowObject* t = LookupWindow(top);
    if (!t || t->owner != owner) continue;
    // Showing picks just the windows this function hid earlier, so one the program had hidden
    // itself stays hidden when the owner is restored.
    if (show ? t->hiddenWithOwner : (t->style & WS_VISIBLE) != 0) owned.push_back(top);
  }
  for (HWND h : owned) {
    Send(h, WM_SHOWWINDOW, show ? TRUE : FALSE, show ? SW_PARENTOPENING : SW_PARENTCLOSING);
    WindowObject* t = LookupWindow(h);
    if (!t) continue;
    // Recorded before SetWindowPos, whose handlers may destroy the window and make `t` invalid.
    t->hiddenWithOwner = !show;
    SetWindowPos(h, nullptr, 0, 0, 0, 0,
                 (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW) | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

// The defaults are offered to the window, which may change them. This sends a message, so callers
// look the window up again before using it.
RECT MaximizedRect(WindowObject* w) {
  MINMAXINFO info{};
  DefaultMinMaxInfo(w, &info);
  Send(w->handle, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  return RECT{info.ptMaxPosition.x, info.ptMaxPosition.y, info.ptMaxPosition.x + info.ptMaxSize.x,
              info.ptMaxPosition.y + info.ptMaxSize.y};
}
}  // namespace

// Returns whether the window was visible before, not whether the call succeeded. The switch works
// out the target place and the state bits, and the code after it applies them in one SetWindowPos.
BOOL ShowWindow(HWND window, int command) {
  WindowObject* w = LookupWindow(window);
  if (!w || w == Desktop()) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  const bool wasVisible = (w->style & WS_VISIBLE) != 0;
  if (command == SW_HIDE) {
    if (!wasVisible) return FALSE;
    Send(window, WM_SHOWWINDOW, FALSE, 0);
    if (!LookupWindow(window)) return TRUE;
    SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return TRUE;
  }
  bool activate = true;
  UINT extra = 0;
  RECT target{};
  bool place = false;
  DWORD setState = 0, clearState = 0;
  switch (command) {
    case SW_SHOWMINNOACTIVE:
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_FORCEMINIMIZE:
      activate = command == SW_SHOWMINIMIZED;
      if (!(w->style & WS_MINIMIZE)) {
        if (w->style & WS_MAXIMIZE) {
          // When a maximized window is minimized, `normalRect` is left alone, as it still holds
          // the place from before maximizing.
          w->restoreToMaximized = true;
          w->maxPosition = POINT{w->rect.left, w->rect.top};
        } else {
          w->restoreToMaximized = false;
          w->normalRect = w->rect;
        }
        target = MinimizedRect(w);
        place = true;
        setState = WS_MINIMIZE;
        clearState = WS_MAXIMIZE;
      }
      break;
    case SW_SHOWMAXIMIZED:
      if (!(w->style & WS_MAXIMIZE)) {
        // The rectangle of a minimized window is its parking place, so it must not be saved as the
        // normal one.
        if (!(w->style & WS_MINIMIZE)) w->normalRect = w->rect;
        target = MaximizedRect(w);
        if (!(w = LookupWindow(window))) return FALSE;
        place = true;
        setState = WS_MAXIMIZE;
        clearState = WS_MINIMIZE;
      }
      break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
    case SW_SHOWNOACTIVATE:
    case SW_SHOWDEFAULT:
      activate = command != SW_SHOWNOACTIVATE;
      if (w->style & (WS_MINIMIZE | WS_MAXIMIZE)) {
        // SW_RESTORE takes a window minimized from the maximized state back to maximized;
        // SW_SHOWNORMAL goes straight to the normal rectangle.
        if ((w->style & WS_MINIMIZE) && w->restoreToMaximized && command == SW_RESTORE) {
          target = MaximizedRect(w);
          if (!(w = LookupWindow(window))) return FALSE;
          setState = WS_MAXIMIZE;
        } else {
          target = w->normalRect;
        }
        place = true;
        clearState = (WS_MINIMIZE | WS_MAXIMIZE) & ~setState;
      }
      break;
    case SW_SHOWNA:
      activate = false;
      break;
    case SW_SHOW:
    default:
      break;
  }
  if (!wasVisible) {
    Send(window, WM_SHOWWINDOW, TRUE, 0);
    if (!(w = LookupWindow(window))) return FALSE;
    extra |= SWP_SHOWWINDOW;
  }
  if (place) {
    // Set before SetWindowPos, so that the messages it sends already see the new state, such as
    // the size type WindowPosChanged puts in WM_SIZE.
    w->style = (w->style & ~clearState) | setState;
    extra |= SWP_FRAMECHANGED;
  }
  if (!activate || !IsTopLevel(w) || !TakesActivation(w)) extra |= SWP_NOACTIVATE;
  UINT flags = extra | SWP_NOZORDER;
  if (!place) flags |= SWP_NOMOVE | SWP_NOSIZE;
  // Activating a top-level window also brings it to the front; otherwise the z-order is left
  // alone.
  if (activate && IsTopLevel(w)) flags &= ~SWP_NOZORDER;
  SetWindowPos(window, HWND_TOP, target.left, target.top, target.right - target.left, target.bottom - target.top,
               flags);
  if (!(w = LookupWindow(window))) return wasVisible ? TRUE : FALSE;
  if (IsTopLevel(w)) ShowOwnedWindows(window, !(w->style & WS_MINIMIZE));
  // Minimizing leaves the window visible by style, so SetWindowPos does not pass the activation
  // on; it is done here.
  if ((command == SW_MINIMIZE || command == SW_SHOWMINNOACTIVE) && ActiveWindow() == window) {
    ActivateAnotherThan(window);
  }
  return wasVisible ? TRUE : FALSE;
}

BOOL GetWindowRect(HWND window, LPRECT rect) {
  WindowObject* w = LookupWindow(window);
  if (!w || !rect) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  *rect = WindowRectOnScreen(w);
  return TRUE;
}

BOOL GetClientRect(HWND window, LPRECT rect) {
  WindowObject* w = LookupWindow(window);
  if (!w || !rect) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  *rect = RECT{0, 0, Width(w->client), Height(w->client)};
  return TRUE;
}

BOOL AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD exStyle) {
  if (!rect) return FALSE;
  // The same rule as in CreateWindowExA: a window that is neither child nor popup has a caption
  // even if the style omits it.
  if ((style & (WS_CHILD | WS_POPUP)) == 0) style |= WS_CAPTION;
  const RECT in = FrameInsets(style, exStyle, menu != FALSE);
  // Grows a wanted client area into the window around it. With insets of 4, 23, 4 and 4, a client
  // of (0, 0, 200, 100) becomes (-4, -23, 204, 104).
  rect->left -= in.left, rect->top -= in.top, rect->right += in.right, rect->bottom += in.bottom;
  return TRUE;
}

BOOL AdjustWindowRect(LPRECT rect, DWORD style, BOOL menu) { return AdjustWindowRectEx(rect, style, menu, 0); }

BOOL IsIconic(HWND window) {
  WindowObject* w = LookupWindow(window);
  return w && (w->style & WS_MINIMIZE) ? TRUE : FALSE;
}

BOOL IsZoomed(HWND window) {
  WindowObject* w = LookupWindow(window);
  return w && (w->style & WS_MAXIMIZE) ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND window) {
  WindowObject* w = LookupWindow(window);
  return w && IsShown(w) ? TRUE : FALSE;
}

BOOL EnableWindow(HWND window, BOOL enable) {
  WindowObject* w = LookupWindow(window);
  if (!w) return FALSE;
  const BOOL wasDisabled = (w->style & WS_DISABLED) ? TRUE : FALSE;
  if (enable && wasDisabled) {
    w->style &= ~WS_DISABLED;
    Send(window, WM_ENABLE, TRUE, 0);
  } else if (!enable && !wasDisabled) {
    // Sent while the window is still enabled, so that it can end a drag or other mode first.
    Send(window, WM_CANCELMODE, 0, 0);
    if (!(w = LookupWindow(window))) return FALSE;
    w->style |= WS_DISABLED;
    // A disabled window cannot keep the focus.
    const HWND focus = FocusWindow();
    // The focus may be in a child, which a disabled parent cuts off as well. It is cleared before
    // the window hears of WM_ENABLE.
    if (focus == window || IsChild(window, focus)) SetFocus(nullptr);
    Send(window, WM_ENABLE, FALSE, 0);
  }
  return wasDisabled;
}

BOOL IsWindowEnabled(HWND window) {
  WindowObject* w = LookupWindow(window);
  return w && !(w->style & WS_DISABLED) ? TRUE : FALSE;
}

BOOL GetWindowPlacement(HWND window, WINDOWPLACEMENT* placement) {
  WindowObject* w = LookupWindow(window);
  if (!w || !placement) return FALSE;
  placement->length = sizeof(WINDOWPLACEMENT);
  placement->flags = w->restoreToMaximized && (w->style & WS_MINIMIZE) ? WPF_RESTORETOMAXIMIZED : 0;
  if (w->style & WS_MINIMIZE)
    placement->showCmd = SW_SHOWMINIMIZED;
  else if (w->style & WS_MAXIMIZE)
    placement->showCmd = SW_SHOWMAXIMIZED;
  else
    placement->showCmd = SW_SHOWNORMAL;
  placement->ptMinPosition = w->minPosition;
  placement->ptMaxPosition = w->maxPosition;
  // While minimized or maximized the current rectangle is not the normal one, so the saved one is
  // reported.
  placement->rcNormalPosition = (w->style & (WS_MINIMIZE | WS_MAXIMIZE)) ? w->normalRect : w->rect;
  // Top-level placements are in work-area co-ordinates; the headless work area starts at the screen's origin.
  return TRUE;
}

BOOL SetWindowPlacement(HWND window, const WINDOWPLACEMENT* placement) {
  WindowObject* w = LookupWindow(window);
  if (!w || !placement || placement->length != sizeof(WINDOWPLACEMENT)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (placement->flags & WPF_SETMINPOSITION) w->minPosition = placement->ptMinPosition;
  w->maxPosition = placement->ptMaxPosition;
  w->restoreToMaximized = (placement->flags & WPF_RESTORETOMAXIMIZED) != 0;
  const RECT normal = placement->rcNormalPosition;
  w->normalRect = normal;
  // Only a window in its normal state moves at once; for the others the rectangle is kept until
  // they are restored.
  if (!(w->style & (WS_MINIMIZE | WS_MAXIMIZE))) {
    SetWindowPos(window, nullptr, normal.left, normal.top, normal.right - normal.left, normal.bottom - normal.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    if (!(w = LookupWindow(window))) return FALSE;
    // Stored again because handlers run by the move may have changed it.
    w->normalRect = normal;
  }
  const UINT cmd = placement->showCmd;
  if (cmd == SW_HIDE) {
    ShowWindow(window, SW_HIDE);
  } else if (cmd == SW_SHOWMINIMIZED || cmd == SW_MINIMIZE || cmd == SW_SHOWMINNOACTIVE) {
    ShowWindow(window, static_cast<int>(cmd));
  } else if (cmd == SW_SHOWMAXIMIZED) {
    ShowWindow(window, SW_SHOWMAXIMIZED);
  } else {
    if (w->style & (WS_MINIMIZE | WS_MAXIMIZE)) {
      // The state bits are cleared and the window placed here, so the ShowWindow below finds
      // nothing to restore and merely shows it. Going through its restore path could pick the
      // maximized size.
      w->style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
      SetWindowPos(window, nullptr, normal.left, normal.top, normal.right - normal.left, normal.bottom - normal.top,
                   SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
    ShowWindow(window, static_cast<int>(cmd));
  }
  return TRUE;
}

BOOL OpenIcon(HWND window) {
  if (!IsWindow(window)) return FALSE;
  ShowWindow(window, SW_RESTORE);
  return TRUE;
}

BOOL CloseWindow(HWND window) {
  if (!IsWindow(window)) return FALSE;
  // Despite its name this minimizes the window and destroys nothing.
  ShowWindow(window, SW_MINIMIZE);
  return TRUE;
}

// Co-ordinates

BOOL ClientToScreen(HWND window, LPPOINT point) {
  WindowObject* w = LookupWindow(window);
  if (!w || !point) return FALSE;
  const POINT o = ClientOriginOnScreen(w);
  point->x += o.x, point->y += o.y;
  return TRUE;
}

BOOL ScreenToClient(HWND window, LPPOINT point) {
  WindowObject* w = LookupWindow(window);
  if (!w || !point) return FALSE;
  const POINT o = ClientOriginOnScreen(w);
  point->x -= o.x, point->y -= o.y;
  return TRUE;
}

int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count) {
  POINT a{0, 0}, b{0, 0};
  // Null and the desktop both stand for screen co-ordinates, whose origin is (0, 0).
  if (from && from != GetDesktopWindow()) {
    WindowObject* w = LookupWindow(from);
    if (!w) return 0;
    a = ClientOriginOnScreen(w);
  }
  if (to && to != GetDesktopWindow()) {
    WindowObject* w = LookupWindow(to);
    if (!w) return 0;
    b = ClientOriginOnScreen(w);
  }
  // From a client at (100, 50) to one at (30, 20) each point moves by (70, 30).
  const int dx = a.x - b.x, dy = a.y - b.y;
  for (UINT i = 0; points && i < count; ++i) points[i].x += dx, points[i].y += dy;
  // The shift is packed as two 16-bit halves, so larger shifts are cut in the result though the
  // points themselves get them whole. A result of 0 can mean a bad handle or simply no shift.
  return MAKELONG(static_cast<WORD>(static_cast<SHORT>(dx)), static_cast<WORD>(static_cast<SHORT>(dy)));
}

namespace {
// Left and top are inside, right and bottom are not, so neighbours sharing an edge never both
// claim a point and an empty rectangle holds none.
bool Inside(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

// The deepest visible window under a screen point, below `w` (which contains it).
HWND DeepestAt(WindowObject* w, POINT screen) {
  for (;;) {
    if (!Inside(WindowRectOnScreen(w), screen)) return w->handle;
    const POINT o = ClientOriginOnScreen(w);
    const RECT client{o.x, o.y, o.x + Width(w->client), o.y + Height(w->client)};
    // A point on the frame, or anywhere on a minimized window, belongs to the window itself, and
    // its children are not searched.
    if (!Inside(client, screen) || (w->style & WS_MINIMIZE)) return w->handle;
    WindowObject* next = nullptr;
    // Kept because the hit tests below may free the window, after which `w` cannot be read.
    const HWND self = w->handle;
    const std::vector<HWND> children = w->children;  // a hit test may create or destroy windows
    for (HWND c : children) {
      WindowObject* cw = LookupWindow(c);
      // Children are tried from front to back, and hidden ones and those with WS_EX_TRANSPARENT
      // are passed over without being asked.
      if (!cw || !(cw->style & WS_VISIBLE) || (cw->exStyle & WS_EX_TRANSPARENT)) continue;
      if (!Inside(WindowRectOnScreen(cw), screen)) continue;
      // A child that calls itself transparent here (a group box, a plain label) lets the point through to the
      // siblings beneath it, so the controls a group box frames still take their clicks.
      if (!(cw->style & WS_DISABLED) &&
          Send(c, WM_NCHITTEST, 0,
               MAKELPARAM(static_cast<WORD>(static_cast<SHORT>(screen.x)),
                          static_cast<WORD>(static_cast<SHORT>(screen.y)))) == HTTRANSPARENT)
        continue;
      next = LookupWindow(c);
      if (next) break;
    }
    if (!LookupWindow(self)) return nullptr;
    if (!next) return self;
    // A disabled child does not take the point; its parent does, as on Windows.
    if (next->style & WS_DISABLED) return w->handle;
    w = next;
  }
}
}  // namespace

// Searches just the top-level windows behind `above`, and finds nothing if `above` is not
// top-level. The list is copied because hit testing sends messages.
HWND orv::platform::WindowFromPointBehind(POINT point, HWND above) {
  const std::vector<HWND> tops = Desktop()->children;
  auto it = std::find(tops.begin(), tops.end(), above);
  if (it == tops.end()) return nullptr;
  for (++it; it != tops.end(); ++it) {
    WindowObject* t = LookupWindow(*it);
    if (!t || !(t->style & WS_VISIBLE)) continue;
    if (Inside(t->rect, point)) return DeepestAt(t, point);
  }
  return nullptr;
}

HWND WindowFromPoint(POINT point) {
  for (HWND top : Desktop()->children) {
    WindowObject* t = LookupWindow(top);
    if (!t || !(t->style & WS_VISIBLE)) continue;
    // The search returns as soon as one window contains the point, so the live child list is not
    // walked on after DeepestAt has sent messages.
    if (Inside(t->rect, point)) return DeepestAt(t, point);
  }
  return nullptr;
}

// The point is in the parent's client co-ordinates, as are the children's rectangles. It goes one
// level down and sends no messages, unlike WindowFromPoint. A point outside gives null, and one
// that hits no child gives the parent.
HWND ChildWindowFromPointEx(HWND parent, POINT point, UINT flags) {
  WindowObject* p = LookupWindow(parent);
  if (!p) return nullptr;
  const RECT client{0, 0, Width(p->client), Height(p->client)};
  if (!Inside(client, point)) return nullptr;
  for (HWND c : p->children) {
    WindowObject* cw = LookupWindow(c);
    if (!cw) continue;
    if ((flags & CWP_SKIPINVISIBLE) && !(cw->style & WS_VISIBLE)) continue;
    if ((flags & CWP_SKIPDISABLED) && (cw->style & WS_DISABLED)) continue;
    if ((flags & CWP_SKIPTRANSPARENT) && (cw->exStyle & WS_EX_TRANSPARENT)) continue;
    if (Inside(cw->rect, point)) return c;
  }
  return parent;
}

HWND ChildWindowFromPoint(HWND parent, POINT point) { return ChildWindowFromPointEx(parent, point, CWP_ALL); }

// Window data

LONG_PTR GetWindowLongPtrA(HWND window, int index) {
  WindowObject* w = LookupWindow(window);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  // Offsets from 0 up address the extra bytes reserved by the class's `cbWndExtra`; the whole
  // value must lie within them.
  if (index >= 0) {
    if (static_cast<size_t>(index) + sizeof(LONG_PTR) > w->extra.size()) {
      SetLastError(ERROR_INVALID_INDEX);
      return 0;
    }
    LONG_PTR v = 0;
    std::memcpy(&v, w->extra.data() + index, sizeof(v));
    return v;
  }
  switch (index) {
    case GWL_STYLE:
      return static_cast<LONG>(w->style);
    case GWL_EXSTYLE:
      return static_cast<LONG>(w->exStyle);
    case GWLP_WNDPROC:
      return reinterpret_cast<LONG_PTR>(w->proc);
    case GWLP_USERDATA:
      return w->userData;
    case GWLP_ID:
      // One index with two meanings: the control id of a child, the menu of any other window. The
      // setter makes the same choice.
      return static_cast<LONG_PTR>((w->style & WS_CHILD) ? w->id : reinterpret_cast<UINT_PTR>(w->menu));
    case GWLP_HINSTANCE:
      return reinterpret_cast<LONG_PTR>(w->instance);
    case GWLP_HWNDPARENT:
      // Reads the owner for a window that is not a child, so this agrees with GetParent for popups
      // but also reveals the owner of an overlapped window.
      return reinterpret_cast<LONG_PTR>((w->style & WS_CHILD) ? w->parent : w->owner);
    default:
      SetLastError(ERROR_INVALID_INDEX);
      return 0;
  }
}

LONG GetWindowLongA(HWND window, int index) {
  WindowObject* w = LookupWindow(window);
  if (w && index >= 0) {
    if (static_cast<size_t>(index) + sizeof(LONG) > w->extra.size()) {
      SetLastError(ERROR_INVALID_INDEX);
      return 0;
    }
    LONG v = 0;
    std::memcpy(&v, w->extra.data() + index, sizeof(v));
    return v;
  }
  return static_cast<LONG>(GetWindowLongPtrA(window, index));
}

WORD GetWindowWord(HWND window, int index) {
  WindowObject* w = LookupWindow(window);
  // Failures give 0 without setting the last error, so they cannot be told from a stored zero.
  if (!w || index < 0 || static_cast<size_t>(index) + sizeof(WORD) > w->extra.size()) return 0;
  WORD v = 0;
  std::memcpy(&v, w->extra.data() + index, sizeof(v));
  return v;
}

LONG_PTR SetWindowLongPtrA(HWND window, int index, LONG_PTR value) {
  WindowObject* w = LookupWindow(window);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  // Sets the last error when the offset is out of range, so the check below can return quietly.
  const LONG_PTR old = GetWindowLongPtrA(window, index);
  if (index >= 0) {
    if (static_cast<size_t>(index) + sizeof(LONG_PTR) > w->extra.size()) return 0;
    std::memcpy(w->extra.data() + index, &value, sizeof(value));
    return old;
  }
  switch (index) {
    case GWL_STYLE:
    case GWL_EXSTYLE: {
      STYLESTRUCT ss{static_cast<DWORD>(old), static_cast<DWORD>(value)};
      // The handler may alter the new style in the record, and what it leaves there is what gets
      // stored.
      Send(window, WM_STYLECHANGING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&ss));
      if (!(w = LookupWindow(window))) return 0;
      if (index == GWL_STYLE)
        w->style = ss.styleNew;
      else
        w->exStyle = ss.styleNew;
      // The frame and client area are not worked out again here. After a change to border or
      // scroll bar bits the caller needs SetWindowPos with SWP_FRAMECHANGED.
      Send(window, WM_STYLECHANGED, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&ss));
      break;
    }
    case GWLP_WNDPROC:
      w->proc = reinterpret_cast<WNDPROC>(value);
      break;
    case GWLP_USERDATA:
      w->userData = value;
      break;
    case GWLP_ID:
      if (w->style & WS_CHILD)
        w->id = static_cast<UINT_PTR>(value);
      else
        w->menu = reinterpret_cast<HMENU>(value);
      break;
    case GWLP_HINSTANCE:
      w->instance = reinterpret_cast<HINSTANCE>(value);
      break;
    case GWLP_HWNDPARENT:
      // Changes the owner only; the window's place in the tree is SetParent's business.
      if (!(w->style & WS_CHILD)) w->owner = reinterpret_cast<HWND>(value);
      break;
    default:
      SetLastError(ERROR_INVALID_INDEX);
      return 0;
  }
  return old;
}

LONG SetWindowLongA(HWND window, int index, LONG value) {
  WindowObject* w = LookupWindow(window);
  if (w && index >= 0) {
    if (static_cast<size_t>(index) + sizeof(LONG) > w->extra.size()) {
      SetLastError(ERROR_INVALID_INDEX);
      return 0;
    }
    LONG old = 0;
    std::memcpy(&old, w->extra.data() + index, sizeof(old));
    std::memcpy(w->extra.data() + index, &value, sizeof(value));
    return old;
  }
  if (index == GWL_STYLE || index == GWL_EXSTYLE) {
    // Widened by way of DWORD, so that a style with its top bit set is not sign-extended into the
    // LONG_PTR.
    return static_cast<LONG>(SetWindowLongPtrA(window, index, static_cast<LONG_PTR>(static_cast<DWORD>(value))));
  }
  return static_cast<LONG>(SetWindowLongPtrA(window, index, value));
}

BOOL SetPropA(HWND window, LPCSTR name, HANDLE data) {
  WindowObject* w = LookupWindow(window);
  if (!w || !name) return FALSE;
  // Setting a name again replaces its handle; the earlier one is not released here.
  w->props[PropKey(name)] = data;
  return TRUE;
}

HANDLE GetPropA(HWND window, LPCSTR name) {
  WindowObject* w = LookupWindow(window);
  if (!w || !name) return nullptr;
  auto it = w->props.find(PropKey(name));
  // A property holding null looks the same as a missing one.
  return it == w->props.end() ? nullptr : it->second;
}

HANDLE RemovePropA(HWND window, LPCSTR name) {
  WindowObject* w = LookupWindow(window);
  if (!w || !name) return nullptr;
  auto it = w->props.find(PropKey(name));
  if (it == w->props.end()) return nullptr;
  HANDLE h = it->second;
  w->props.erase(it);
  return h;
}

// Text

BOOL SetWindowTextA(HWND window, LPCSTR text) {
  if (!LookupWindow(window)) return FALSE;
  // Goes through the window procedure, so a control can keep its text in its own way.
  return Send(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : "")) ? TRUE : FALSE;
}

int GetWindowTextA(HWND window, LPSTR text, int size) {
  if (!text || size <= 0) return 0;
  // Ended with a null first, so the caller has a readable string even if the window does not
  // exist.
  text[0] = '\0';
  if (!LookupWindow(window)) return 0;
  return static_cast<int>(Send(window, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(text)));
}

int GetWindowTextLengthA(HWND window) {
  if (!LookupWindow(window)) return 0;
  return static_cast<int>(Send(window, WM_GETTEXTLENGTH, 0, 0));
}

// The screen

BOOL SystemParametersInfoA(UINT action, UINT, LPVOID data, UINT) {
  // The work area is looked up afresh and the other known settings are fixed answers. The caller's
  // buffer must have the type the action writes: a RECT, UINT, BOOL, int or DWORD. Unknown actions
  // give FALSE and leave it untouched.
  switch (action) {
    case SPI_GETWORKAREA:
      if (!data) return FALSE;
      *static_cast<RECT*>(data) = WorkArea();
      return TRUE;
    case SPI_GETWHEELSCROLLLINES:
      if (!data) return FALSE;
      *static_cast<UINT*>(data) = 3;
      return TRUE;
    case SPI_GETDRAGFULLWINDOWS:
    case SPI_GETBEEP:
      if (!data) return FALSE;
      *static_cast<BOOL*>(data) = TRUE;
      return TRUE;
    case SPI_GETBORDER:
      if (!data) return FALSE;
      *static_cast<int*>(data) = 1;
      return TRUE;
    case SPI_GETKEYBOARDDELAY:
      if (!data) return FALSE;
      *static_cast<int*>(data) = 1;
      return TRUE;
    case SPI_GETKEYBOARDSPEED:
      if (!data) return FALSE;
      *static_cast<DWORD*>(data) = 31;
      return TRUE;
    default:
      return FALSE;
  }
}
