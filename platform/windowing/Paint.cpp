// Painting: update regions, generated WM_PAINT, BeginPaint and EndPaint, window DCs with their clips, scrolling.
#include "platform/windowing/Paint.h"

#include <algorithm>
#include <vector>

#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/Gdi.h"
#include "platform/graphics/GdiObjects.h"
#include "platform/windowing/Caret.h"
#include "platform/windowing/DisplayBackend.h"
#include "platform/windowing/Message.h"
#include "platform/windowing/WindowTable.h"

namespace orv::platform {

namespace {

// Tracks what each window still has to redraw and hands out the device contexts that draw it onto
// its top-level window's shared surface. Invalidation adds to a window's update region and sets
// its frame and erase flags; NextWindowToPaint or PaintNow later find that state, and BeginPaint
// takes it, clears it and returns a context clipped to it. Every window context passes through
// MakeDC, which records it here, and HookReleaseDC, which drops the record and presents the
// surface. Handlers run by Send may destroy the window, so code that goes on using it looks the
// handle up again.
struct PaintState {
  std::vector<std::pair<HDC, HWND>> dcs;  // window DCs handed out and not yet released
  HWND locked = nullptr;
};

PaintState& P() {
  static PaintState state;
  return state;
}

int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }

RECT Offset(RECT r, int dx, int dy) {
  r.left += dx, r.right += dx, r.top += dy, r.bottom += dy;
  return r;
}

// The client rectangle is only moved, never scaled: a 100 by 50 client whose origin lies at (8,
// 30) becomes (8, 30, 108, 80).
RECT ClientOnSurface(const WindowObject* w) {
  const POINT o = ClientOriginOnSurface(w);
  return RECT{o.x, o.y, o.x + Width(w->client), o.y + Height(w->client)};
}

// What a window may draw on, in its top-level window's surface co-ordinates: its client area (or whole rectangle)
// inside every ancestor's client area, less siblings in front where WS_CLIPSIBLINGS asks, less its own children
// where WS_CLIPCHILDREN asks.
Region VisibleRegion(WindowObject* w, bool wholeWindow) {
  // A window that is not shown gets an empty region, so a context made for it clips away all its
  // drawing.
  if (!IsShown(w)) return Region();
  Region region(wholeWindow ? WindowRectOnSurface(w) : ClientOnSurface(w));
  // Climbs from the window to its top-level window. Each ancestor's client area cuts the region,
  // and at each level siblings are subtracted if the window or ancestor at that level has
  // WS_CLIPSIBLINGS, so a sibling covering the parent also covers the child.
  for (WindowObject* cur = w; cur && !IsTopLevel(cur);) {
    WindowObject* parent = LookupWindow(cur->parent);
    if (!parent) break;
    region = Region::Combine(region, Region(ClientOnSurface(parent)), RGN_AND);
    if (cur->style & WS_CLIPSIBLINGS) {
      for (HWND s : parent->children) {
        // The children list runs front to back, so the siblings before this window lie in front of
        // it and those after it never cover it.
        if (s == cur->handle) break;
        WindowObject* sw = LookupWindow(s);
        if (sw && (sw->style & WS_VISIBLE)) region = Region::Combine(region, Region(WindowRectOnSurface(sw)), RGN_DIFF);
      }
    }
    cur = parent;
  }
  if (WindowObject* top = TopLevelOf(w); top && top->surface) {
    // Nothing may reach past the surface's own pixels, even when the window's rectangle does.
    region = Region::Combine(region, Region(top->surface->Bounds()), RGN_AND);
  }
  if (w->style & WS_CLIPCHILDREN) {
    for (HWND c : w->children) {
      WindowObject* cw = LookupWindow(c);
      if (cw && (cw->style & WS_VISIBLE)) region = Region::Combine(region, Region(WindowRectOnSurface(cw)), RGN_DIFF);
    }
  }
  return region;
}

// Builds a context whose origin is the window's client corner, or its outer corner for a
// whole-window context, and whose clip is the visible region cut by extraClip. Both clips are in
// surface co-ordinates, so callers must offset client regions first. The clip is worked out once,
// here; a context held while windows move keeps the old one. Returns null when the top-level
// window has no surface.
HDC MakeDC(WindowObject* w, DcKind kind, bool wholeWindow, const Region* extraClip) {
  WindowObject* top = TopLevelOf(w);
  if (!top || !top->surface) return nullptr;
  Region clip = VisibleRegion(w, wholeWindow);
  if (extraClip) clip = Region::Combine(clip, *extraClip, RGN_AND);
  POINT origin =
      wholeWindow ? POINT{WindowRectOnSurface(w).left, WindowRectOnSurface(w).top} : ClientOriginOnSurface(w);
  HDC dc = CreateSurfaceDC(kind, top->surface, origin, &clip);
  if (dc) P().dcs.emplace_back(dc, w->handle);
  return dc;
}

HDC HookGetDC(HWND window) {
  WindowObject* w = LookupWindow(window);
  if (!w || w == Desktop()) return window == GetDesktopWindow() ? GetDC(nullptr) : nullptr;
  return MakeDC(w, DcKind::Window, false, nullptr);
}

// The window argument is ignored; the owner recorded by MakeDC decides which surface to present. A
// context that is not in the list is deleted only if it is a screen context, otherwise the result
// is 0, so a second release of the same window context does nothing.
int HookReleaseDC(HWND, HDC dc) {
  auto& dcs = P().dcs;
  auto it = std::find_if(dcs.begin(), dcs.end(), [dc](const auto& p) { return p.first == dc; });
  if (it == dcs.end()) {
    DeviceContext* context = LookupDC(dc);
    if (context && context->kind == DcKind::Screen) return DeleteDC(dc);
    return 0;
  }
  const HWND owner = it->second;
  dcs.erase(it);
  DeleteDC(dc);
  if (WindowObject* w = LookupWindow(owner)) {
    // Releasing is the moment drawing reaches the display: until then it exists only on the
    // surface. The owner may have been destroyed meanwhile, hence the lookup.
    if (WindowObject* top = TopLevelOf(w)) PresentTopLevel(top);
  }
  return 1;
}

// A pending erase alone does not ask for painting; it is carried out along with an update region.
// A hidden window keeps its flags and is painted once it is shown.
bool NeedsPaint(const WindowObject* w) {
  return (!w->update.IsEmpty() || w->internalPaint || w->frameInvalid) && IsShown(w);
}

bool ForFilter(HWND target, HWND filter) {
  if (filter == nullptr) return true;
  // As with GetMessage, a filter of -1 asks only for messages that belong to no window, so no
  // window's WM_PAINT matches it.
  if (filter == reinterpret_cast<HWND>(-1)) return false;
  return target == filter || IsChild(filter, target);
}

Region ClientBounds(const WindowObject* w) { return Region(RECT{0, 0, Width(w->client), Height(w->client)}); }

// RDW_ALLCHILDREN wins over RDW_NOCHILDREN when both are given. With neither, children are
// included unless the parent clips them out of its own drawing, since only an unclipped parent
// paints over them.
bool ChildrenToo(const WindowObject* w, UINT flags) {
  if (flags & RDW_ALLCHILDREN) return true;
  if (flags & RDW_NOCHILDREN) return false;
  return !(w->style & WS_CLIPCHILDREN);
}

void PaintNow(HWND window, bool children);

}  // namespace

void InvalidateWindowArea(WindowObject* w, const Region* clientRegion, UINT flags) {
  if (!w) return;
  // A null region means the whole client area. Clipping here keeps the update region inside the
  // client, so callers may pass rectangles of any size.
  Region area = clientRegion ? Region::Combine(*clientRegion, ClientBounds(w), RGN_AND) : ClientBounds(w);
  if (flags & RDW_INVALIDATE) {
    w->update = Region::Combine(w->update, area, RGN_OR);
    // An area wholly outside the client changes no pixels, so it does not request an erase either.
    if ((flags & RDW_ERASE) && !area.IsEmpty()) w->erasePending = true;
    if (flags & RDW_FRAME) w->frameInvalid = true;
  }
  if (flags & RDW_INTERNALPAINT) w->internalPaint = true;
  if (flags & RDW_NOINTERNALPAINT) w->internalPaint = false;
  if (flags & RDW_VALIDATE) {
    w->update = Region::Combine(w->update, area, RGN_DIFF);
    // The pending erase is dropped only when nothing is left to update and the caller passed
    // RDW_NOERASE. ValidateRect does not pass it, so an erase requested earlier waits for the next
    // update.
    if (w->update.IsEmpty() && (flags & RDW_NOERASE)) w->erasePending = false;
    if (flags & RDW_NOFRAME) w->frameInvalid = false;
  }
  if (!ChildrenToo(w, flags)) return;
  const std::vector<HWND> children = w->children;
  for (HWND c : children) {
    WindowObject* cw = LookupWindow(c);
    if (!cw || !(cw->style & WS_VISIBLE)) continue;
    // The part of the area over the child, in the child's client co-ordinates; its frame when the area reaches it.
    Region over = Region::Combine(area, Region(cw->rect), RGN_AND);
    if (over.IsEmpty()) continue;
    // Whatever part of the area lies over the child but outside its client falls on its frame.
    // With a child at (10, 10, 60, 60), its client at (12, 12, 58, 58) and an area of (0, 0, 20,
    // 20), the overlap is (10, 10, 20, 20), which touches the frame. It is then moved to (-2, -2,
    // 8, 8), and the recursive call clips it to (0, 0, 8, 8).
    const bool frame = !Region::Combine(over, Region(cw->client), RGN_DIFF).IsEmpty();
    over.Offset(-cw->client.left, -cw->client.top);
    // The parent's frame flags say nothing about the child's frame, so they are removed and set
    // again from the overlap test.
    UINT childFlags = flags & ~(RDW_FRAME | RDW_NOFRAME | RDW_NOCHILDREN);
    if (frame) childFlags |= (flags & RDW_INVALIDATE) ? RDW_FRAME : RDW_NOFRAME;
    InvalidateWindowArea(cw, &over, childFlags);
  }
}

// Marks what a window covered or uncovers in its parent, with RDW_ALLCHILDREN so that siblings
// under the rectangle are redrawn even when the parent has WS_CLIPCHILDREN. Top-level windows stop
// here, as the desktop is not painted by this code.
void InvalidateParentArea(WindowObject* w, const RECT& rectInParent) {
  WindowObject* parent = LookupWindow(w->parent);
  if (!parent || parent == Desktop()) return;
  Region area(rectInParent);
  InvalidateWindowArea(parent, &area, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void WindowSurfaceChanged(WindowObject* w) {
  // DCs already handed out keep drawing where the window was; new ones follow it.
  (void)w;
}

// Flips the colour bits of the visible pixels directly on the surface, without a context, and
// returns the area touched in surface co-ordinates. Inverting the same pixels a second time
// restores them, provided nothing has drawn there in between.
Region InvertClientArea(HWND window, const RECT& rect) {
  WindowObject* w = LookupWindow(window);
  WindowObject* top = w ? TopLevelOf(w) : nullptr;
  if (!top || !top->surface) return Region();
  const POINT o = ClientOriginOnSurface(w);
  const Region area = Region::Combine(VisibleRegion(w, false), Region(Offset(rect, o.x, o.y)), RGN_AND);
  for (const RECT& r : area.Rects()) {
    for (int y = r.top; y < r.bottom; ++y) {
      // The mask leaves the top byte of the pixel alone: 0x00FF0000 becomes 0x0000FFFF.
      for (int x = r.left; x < r.right; ++x) top->surface->SetPixel(x, y, top->surface->Pixel(x, y) ^ 0x00FFFFFFu);
    }
  }
  if (!area.IsEmpty()) PresentTopLevel(top);
  return area;
}

void PresentTopLevel(WindowObject* top) {
  if (!top || !top->surface) return;
  Display().PresentWindow(top->handle, top->rect, (top->style & WS_VISIBLE) != 0, top->surface->Bounds());
}

// Only reports a window and changes nothing, so the same window is returned again until
// BeginPaint, a validation or PaintDispatched clears what made it need painting.
HWND NextWindowToPaint(HWND filter) {
  for (HWND h : WindowsInPaintOrder()) {
    WindowObject* w = LookupWindow(h);
    if (w && NeedsPaint(w) && ForFilter(h, filter)) return h;
  }
  return nullptr;
}

// Runs after the window procedure has handled WM_PAINT. It clears the internal paint request,
// which would otherwise produce WM_PAINT without end, but leaves the update region: a procedure
// that never validated is asked again.
void PaintDispatched(HWND window) {
  WindowObject* w = LookupWindow(window);
  if (!w) return;
  w->internalPaint = false;
  // A window that validated without BeginPaint still gets its frame drawn, and is not asked again for it.
  if (w->frameInvalid) {
    // Cleared before the message is sent, so that a frame invalidated by the handler itself stays
    // marked for another round.
    w->frameInvalid = false;
    Send(window, WM_NCPAINT, 1, 0);
    if (!(w = LookupWindow(window))) return;
  }
  if (WindowObject* top = TopLevelOf(w)) PresentTopLevel(top);
}

// Draws the frame and background ahead of WM_PAINT. The update region is kept, so the window still
// receives its WM_PAINT afterwards for the content.
void PaintFrameAndEraseNow(HWND window) {
  WindowObject* w = LookupWindow(window);
  if (!w || !IsShown(w)) return;
  if (w->frameInvalid) {
    w->frameInvalid = false;
    Send(window, WM_NCPAINT, 1, 0);
    if (!(w = LookupWindow(window))) return;
  }
  if (!w->erasePending || w->update.IsEmpty()) return;
  // The context is limited to the update region, moved from client to surface co-ordinates, so the
  // erase cannot wipe pixels that are still valid.
  Region onSurface = Region::Combine(w->update, ClientBounds(w), RGN_AND);
  const POINT origin = ClientOriginOnSurface(w);
  onSurface.Offset(origin.x, origin.y);
  HDC dc = MakeDC(w, DcKind::Window, false, &onSurface);
  if (!dc) return;
  w->erasePending = false;
  // A window that leaves its background alone is asked again by BeginPaint.
  if (!Send(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0)) {
    if ((w = LookupWindow(window))) w->erasePending = true;
  }
  HookReleaseDC(window, dc);
}

// Must run when a window goes away: its unreleased contexts are deleted and unlisted, so a late
// release finds no entry, and a caret it owned is destroyed.
void ForgetWindowInPaint(HWND window) {
  auto& dcs = P().dcs;
  for (auto it = dcs.begin(); it != dcs.end();) {
    if (it->second == window) {
      DeleteDC(it->first);
      it = dcs.erase(it);
    } else {
      ++it;
    }
  }
  if (P().locked == window) P().locked = nullptr;
  if (CurrentCaret().window == window) DestroyCaret();
}

// Deletes the outstanding contexts before dropping the list that holds their handles. The hooks
// set by InstallWindowDCs stay in place.
void ResetPaint() {
  for (auto& p : P().dcs) DeleteDC(p.first);
  P() = PaintState();
}

void InstallWindowDCs() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  WindowDCHooks hooks;
  hooks.getDC = &HookGetDC;
  hooks.releaseDC = &HookReleaseDC;
  SetWindowDCHooks(hooks);
}

namespace {
// Paints a window synchronously, then its children, so that children draw over their parent. A
// parent with nothing to paint does not stop the walk. The child list is copied because paint
// handlers may create or destroy windows; a handle that has died meanwhile is skipped by the
// lookup.
void PaintNow(HWND window, bool children) {
  WindowObject* w = LookupWindow(window);
  if (!w) return;
  if (NeedsPaint(w)) {
    Send(window, WM_PAINT, 0, 0);
    PaintDispatched(window);
  }
  if (!children || !(w = LookupWindow(window))) return;
  const std::vector<HWND> kids = w->children;
  for (HWND c : kids) PaintNow(c, true);
}
}  // namespace

}  // namespace orv::platform

using namespace orv::platform;

// The common path behind the invalidate and validate functions. A region takes precedence over a
// rectangle, and with neither the whole client area is meant. State is changed first and painting
// follows, so RDW_INVALIDATE with RDW_UPDATENOW repaints before the call returns. A null window
// stands for the desktop.
BOOL RedrawWindow(HWND window, const RECT* rect, HRGN region, UINT flags) {
  WindowObject* w = window ? LookupWindow(window) : Desktop();
  if (!w) return FALSE;
  Region area = ClientBounds(w);
  if (region) {
    RegionObject* r = LookupRegion(region);
    if (!r) return FALSE;
    area = r->region;
  } else if (rect) {
    area = Region(*rect);
  }
  if (flags & (RDW_INVALIDATE | RDW_VALIDATE | RDW_INTERNALPAINT | RDW_NOINTERNALPAINT))
    InvalidateWindowArea(w, &area, flags);
  if (flags & (RDW_UPDATENOW | RDW_ERASENOW)) {
    if (flags & RDW_UPDATENOW)
      PaintNow(w->handle, (flags & RDW_ALLCHILDREN) || !(flags & RDW_NOCHILDREN));
    else if (w->frameInvalid) {
      w->frameInvalid = false;
      Send(w->handle, WM_NCPAINT, 1, 0);
    }
  }
  return TRUE;
}

BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase) {
  if (!window) return FALSE;  // the whole screen: nothing of ours to redraw
  return RedrawWindow(window, rect, nullptr, RDW_INVALIDATE | (erase ? RDW_ERASE : 0u));
}

BOOL InvalidateRgn(HWND window, HRGN region, BOOL erase) {
  if (!window) return FALSE;
  if (!region) return InvalidateRect(window, nullptr, erase);
  return RedrawWindow(window, nullptr, region, RDW_INVALIDATE | (erase ? RDW_ERASE : 0u));
}

// RDW_NOCHILDREN keeps the children's own update regions, so they still paint after the parent has
// been validated.
BOOL ValidateRect(HWND window, const RECT* rect) {
  if (!window) return FALSE;
  return RedrawWindow(window, rect, nullptr, RDW_VALIDATE | RDW_NOCHILDREN);
}

BOOL ValidateRgn(HWND window, HRGN region) {
  if (!window) return FALSE;
  return RedrawWindow(window, nullptr, region, RDW_VALIDATE | RDW_NOCHILDREN);
}

BOOL GetUpdateRect(HWND window, LPRECT rect, BOOL erase) {
  WindowObject* w = LookupWindow(window);
  if (!w) return FALSE;
  // Noted before the erase message, whose handler may validate or destroy the window; the result
  // describes the state on entry.
  const bool any = !w->update.IsEmpty();
  if (rect) *rect = w->update.Box();
  if (erase && any && w->erasePending) {
    HDC dc = GetDC(window);
    w->erasePending = false;
    if (!Send(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0)) {
      if ((w = LookupWindow(window))) w->erasePending = true;
    }
    ReleaseDC(window, dc);
  }
  return any ? TRUE : FALSE;
}

int GetUpdateRgn(HWND window, HRGN region, BOOL erase) {
  WindowObject* w = LookupWindow(window);
  RegionObject* r = LookupRegion(region);
  if (!w || !r) return ERROR;
  // Copied before GetUpdateRect can send WM_ERASEBKGND, for the same reason.
  r->region = w->update;
  GetUpdateRect(window, nullptr, erase);
  return r->region.Type();
}

BOOL UpdateWindow(HWND window) {
  if (!LookupWindow(window)) return FALSE;
  PaintNow(window, true);
  return TRUE;
}

// The order matters. The caret is hidden before anything draws, the frame is painted next, and
// only then is the update region taken, so areas invalidated by WM_NCPAINT are included. With the
// client origin at (8, 30), an update of (0, 0, 10, 10) gives rcPaint that same rectangle and a
// clip of (8, 30, 18, 40).
HDC BeginPaint(HWND window, LPPAINTSTRUCT paint) {
  WindowObject* w = LookupWindow(window);
  if (!w || !paint) return nullptr;
  HideCaretWhilePainting(window);
  if (w->frameInvalid) {
    w->frameInvalid = false;
    Send(window, WM_NCPAINT, 1, 0);
    if (!(w = LookupWindow(window))) return nullptr;
  }
  Region area = Region::Combine(w->update, ClientBounds(w), RGN_AND);
  // Emptied before the background is erased and the program draws, so anything invalidated from
  // here on starts a new region and brings another WM_PAINT.
  w->update = Region();
  w->internalPaint = false;
  const bool erase = w->erasePending;
  w->erasePending = false;
  Region onSurface = area;
  const POINT origin = ClientOriginOnSurface(w);
  onSurface.Offset(origin.x, origin.y);
  HDC dc = MakeDC(w, DcKind::Paint, false, &onSurface);
  *paint = PAINTSTRUCT{};
  paint->hdc = dc;
  paint->rcPaint = area.Box();
  paint->fErase = FALSE;
  // fErase is TRUE only when an erase was due and the handler returned 0, leaving the background
  // to the program.
  if (erase && dc) paint->fErase = Send(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) ? FALSE : TRUE;
  return dc;
}

// The release presents the finished surface before the caret comes back, so the caret is inverted
// over the new pixels and not the old ones.
BOOL EndPaint(HWND window, const PAINTSTRUCT* paint) {
  if (paint && paint->hdc) HookReleaseDC(window, paint->hdc);
  ShowCaretAfterPainting(window);
  return TRUE;
}

HDC GetDCEx(HWND window, HRGN clip, DWORD flags) {
  WindowObject* w = window ? LookupWindow(window) : nullptr;
  if (!w) return GetDC(nullptr);
  Region extra;
  bool hasExtra = false;
  const bool whole = (flags & DCX_WINDOW) != 0;
  if (clip && (flags & (DCX_INTERSECTRGN | DCX_EXCLUDERGN))) {
    if (RegionObject* r = LookupRegion(clip)) {
      // The region is in the DC's own co-ordinates; the clip works on the surface.
      Region onSurface = r->region;
      POINT o = whole ? POINT{WindowRectOnSurface(w).left, WindowRectOnSurface(w).top} : ClientOriginOnSurface(w);
      onSurface.Offset(o.x, o.y);
      // Intersecting wins when both flags are set. Excluding is turned into an intersection,
      // because MakeDC can only narrow: the visible region less the given one is passed as the
      // extra clip.
      if (flags & DCX_INTERSECTRGN) {
        extra = onSurface;
      } else {
        extra = Region::Combine(VisibleRegion(w, whole), onSurface, RGN_DIFF);
      }
      hasExtra = true;
    }
  }
  return MakeDC(w, DcKind::Window, whole, hasExtra ? &extra : nullptr);
}

HDC GetWindowDC(HWND window) { return GetDCEx(window, nullptr, DCX_WINDOW); }

// Moves pixels, pending updates and, on request, children, then reports what was uncovered in
// client co-ordinates. In a 100 by 100 client with dy = -10 and no rectangles, the source is the
// whole client, moved is (0, 0, 100, 90) copied from y = 10, and the uncovered strip is (0, 90,
// 100, 100).
int ScrollWindowEx(HWND window, int dx, int dy, const RECT* scroll, const RECT* clip, HRGN update, LPRECT updateRect,
                   UINT flags) {
  WindowObject* w = LookupWindow(window);
  if (!w) return ERROR;
  const RECT client{0, 0, Width(w->client), Height(w->client)};
  RECT source = scroll ? IntersectRects(*scroll, client) : client;
  RECT bounds = clip ? IntersectRects(*clip, client) : client;
  // Pixels move inside the clip; what the move uncovers becomes invalid.
  const RECT moved = IntersectRects(Offset(source, dx, dy), bounds);
  if (IsShown(w) && !IsRectEmptyish(moved)) {
    HDC dc = GetDC(window);
    BitBlt(dc, moved.left, moved.top, Width(moved), Height(moved), dc, moved.left - dx, moved.top - dy, SRCCOPY);
    ReleaseDC(window, dc);
  }
  if (!(w = LookupWindow(window))) return ERROR;
  Region uncovered = Region::Combine(Region(IntersectRects(source, bounds)), Region(moved), RGN_DIFF);
  // An update region already pending moves with the pixels.
  if (!w->update.IsEmpty()) {
    // Only the pending part inside the source moves: with dy = -10, a pending (0, 50, 100, 60)
    // becomes (0, 40, 100, 50). This must precede the invalidation below, or the freshly uncovered
    // strip would be shifted too.
    Region shifted = Region::Combine(w->update, Region(source), RGN_AND);
    shifted.Offset(dx, dy);
    w->update = Region::Combine(Region::Combine(w->update, Region(source), RGN_DIFF), shifted, RGN_OR);
    w->update = Region::Combine(w->update, Region(client), RGN_AND);
  }
  if (flags & SW_SCROLLCHILDREN) {
    // Works on a copy, since moving a child can send messages whose handlers change the list. With
    // a scroll rectangle, children that do not touch it stay put.
    for (HWND c : std::vector<HWND>(w->children)) {
      WindowObject* cw = LookupWindow(c);
      if (!cw) continue;
      if (scroll && IsRectEmptyish(IntersectRects(cw->rect, *scroll))) continue;
      SetWindowPos(c, nullptr, cw->rect.left + dx, cw->rect.top + dy, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
    }
    if (!(w = LookupWindow(window))) return ERROR;
  }
  if (flags & SW_INVALIDATE) {
    InvalidateWindowArea(w, &uncovered, RDW_INVALIDATE | ((flags & SW_ERASE) ? RDW_ERASE : 0u) | RDW_ALLCHILDREN);
  }
  if (RegionObject* r = LookupRegion(update)) r->region = uncovered;
  if (updateRect) *updateRect = uncovered.Box();
  return uncovered.Type();
}

BOOL ScrollWindow(HWND window, int dx, int dy, const RECT* scroll, const RECT* clip) {
  // Without a scroll rectangle the children move along, as on Windows.
  const UINT flags = SW_INVALIDATE | SW_ERASE | (scroll ? 0u : static_cast<UINT>(SW_SCROLLCHILDREN));
  return ScrollWindowEx(window, dx, dy, scroll, clip, nullptr, nullptr, flags) != ERROR;
}

BOOL LockWindowUpdate(HWND window) {
  P().locked = window;
  return TRUE;
}

// Knows only contexts handed out by MakeDC and not yet released; a screen context or a released
// one gives null.
HWND WindowFromDC(HDC dc) {
  for (auto& p : P().dcs)
    if (p.first == dc) return p.second;
  return nullptr;
}
