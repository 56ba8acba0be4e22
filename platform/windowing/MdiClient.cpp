// The MDI client: children made, activated, cycled, arranged and destroyed through the WM_MDI* messages; scroll
// bars over children beyond the client area; the default procedures of MDI frames and children.
#include "platform/windowing/MdiClient.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "platform/graphics/Gdi.h"
#include "platform/system/Resources.h"
#include "platform/windowing/Keyboard.h"
#include "platform/windowing/Menus.h"
#include "platform/windowing/Message.h"
#include "platform/windowing/ScrollBar.h"
#include "platform/windowing/WindowActivation.h"
#include "platform/windowing/WindowRects.h"
#include "platform/windowing/WindowTable.h"

namespace orv::platform {

namespace {

constexpr char kClassName[] = "MDICLIENT";

struct ClientState {
  HWND active = nullptr;
  HANDLE windowMenu = nullptr;
  UINT idFirstChild = 0;
  DWORD allowedBars = 0;   // WS_HSCROLL and WS_VSCROLL the client was made with
  bool arranging = false;  // children are being moved together; the scroll bars follow once at the end
  int cascadeNext = 0;     // the next default place, counted in cascade steps
};

// Keyed by the client's handle; a new client under a handle used before starts afresh at WM_NCCREATE.
std::map<HWND, ClientState>& Clients() {
  static std::map<HWND, ClientState> clients;
  return clients;
}

ClientState* StateOf(HWND client) {
  auto it = Clients().find(client);
  return it == Clients().end() ? nullptr : &it->second;
}

int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }

int CascadeStep() { return GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME); }

bool IsLive(HWND window) {
  WindowObject* w = LookupWindow(window);
  return w && !w->destroying;
}

// The children that count: alive and visible, front to back; optionally without the minimized or disabled ones.
std::vector<HWND> Children(HWND client, bool withIconic = true, bool withDisabled = true) {
  std::vector<HWND> out;
  WindowObject* c = LookupWindow(client);
  if (!c) return out;
  for (HWND h : c->children) {
    WindowObject* w = LookupWindow(h);
    if (!w || w->destroying || !(w->style & WS_VISIBLE)) continue;
    if (!withIconic && (w->style & WS_MINIMIZE)) continue;
    if (!withDisabled && (w->style & WS_DISABLED)) continue;
    out.push_back(h);
  }
  return out;
}

// The client area as it is without scroll bars.
RECT FullClientArea(WindowObject* c) {
  RECT r{0, 0, Width(c->client), Height(c->client)};
  if (c->style & WS_VSCROLL) r.right += GetSystemMetrics(SM_CXVSCROLL);
  if (c->style & WS_HSCROLL) r.bottom += GetSystemMetrics(SM_CYHSCROLL);
  return r;
}

bool FrameIsActive(HWND client) {
  WindowObject* c = LookupWindow(client);
  WindowObject* top = c ? TopLevelOf(c) : nullptr;
  return top && top->handle == GetActiveWindow();
}

// Scroll bars: shown while the children's union reaches beyond the area (a bar shown narrows the other side), with
// a range over both and the position at the area's origin; none while a child is maximized.
void UpdateScrollBars(HWND client) {
  ClientState* s = StateOf(client);
  WindowObject* c = LookupWindow(client);
  if (!s || !c || s->arranging || c->destroying) return;
  const DWORD allowed = s->allowedBars;
  const RECT full = FullClientArea(c);
  RECT all = full;
  bool maximized = false;
  bool any = false;
  for (HWND h : Children(client)) {
    WindowObject* w = LookupWindow(h);
    if (w->style & WS_MAXIMIZE) maximized = true;
    if (!any)
      all = w->rect, any = true;
    else
      UnionRect(&all, &all, &w->rect);
  }
  bool needH = false, needV = false;
  if (any && !maximized) {
    RECT view = full;
    for (int pass = 0; pass < 2; ++pass) {
      needH = (allowed & WS_HSCROLL) && (all.left < view.left || all.right > view.right);
      needV = (allowed & WS_VSCROLL) && (all.top < view.top || all.bottom > view.bottom);
      view = full;
      if (needV) view.right -= GetSystemMetrics(SM_CXVSCROLL);
      if (needH) view.bottom -= GetSystemMetrics(SM_CYHSCROLL);
    }
  }
  s->arranging = true;
  if (((c->style & WS_HSCROLL) != 0) != needH) ShowScrollBar(client, SB_HORZ, needH);
  if ((c = LookupWindow(client)) && ((c->style & WS_VSCROLL) != 0) != needV) ShowScrollBar(client, SB_VERT, needV);
  s = StateOf(client);
  if (s) s->arranging = false;
  if (!(c = LookupWindow(client))) return;
  const int cw = Width(c->client), ch = Height(c->client);
  if (needH) {
    SCROLLINFO si{sizeof(SCROLLINFO),
                  SIF_ALL,
                  std::min<int>(all.left, 0),
                  std::max<int>(all.right, cw) - 1,
                  static_cast<UINT>(cw),
                  0,
                  0};
    SetScrollInfo(client, SB_HORZ, &si, TRUE);
  }
  if (needV) {
    SCROLLINFO si{sizeof(SCROLLINFO),
                  SIF_ALL,
                  std::min<int>(all.top, 0),
                  std::max<int>(all.bottom, ch) - 1,
                  static_cast<UINT>(ch),
                  0,
                  0};
    SetScrollInfo(client, SB_VERT, &si, TRUE);
  }
}

// Moves every child by (dx, dy), as scrolling the client does.
void MoveChildren(HWND client, int dx, int dy) {
  ClientState* s = StateOf(client);
  WindowObject* c = LookupWindow(client);
  if (!s || !c || (dx == 0 && dy == 0)) return;
  s->arranging = true;
  const std::vector<HWND> children = c->children;
  for (HWND h : children) {
    WindowObject* w = LookupWindow(h);
    if (!w || w->destroying) continue;
    SetWindowPos(h, nullptr, w->rect.left + dx, w->rect.top + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  if ((s = StateOf(client))) s->arranging = false;
}

void Scroll(HWND client, int bar, WPARAM wParam) {
  SCROLLINFO si{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
  if (!GetScrollInfo(client, bar, &si)) return;
  const int page = static_cast<int>(si.nPage);
  const int line = std::max(1, GetSystemMetrics(bar == SB_HORZ ? SM_CXVSCROLL : SM_CYHSCROLL));
  int pos = si.nPos;
  switch (LOWORD(wParam)) {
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
      pos = static_cast<SHORT>(HIWORD(wParam));
      break;
    case SB_TOP:
      pos = si.nMin;
      break;
    case SB_BOTTOM:
      pos = si.nMax;
      break;
    default:
      return;
  }
  pos = std::clamp(pos, si.nMin, std::max(si.nMin, si.nMax - page + 1));
  const int delta = pos - si.nPos;
  if (bar == SB_HORZ)
    MoveChildren(client, -delta, 0);
  else
    MoveChildren(client, 0, -delta);
  UpdateScrollBars(client);
}

// The rectangle a maximized child takes: its frame and caption outside the client area.
RECT MaximizedChildRect(WindowObject* child) {
  WindowObject* c = LookupWindow(child->parent);
  const RECT in = FrameInsets(child->style & ~(WS_HSCROLL | WS_VSCROLL), child->exStyle, false);
  const RECT area = c ? FullClientArea(c) : RECT{};
  return RECT{-in.left, -in.top, Width(area) + in.right, Height(area) + in.bottom};
}

// A child without a maximize box (a picture of a fixed size) is never maximized: it comes up over a maximized child,
// which stays maximized behind it and passes the state on to the next child activated.
bool CanMaximize(HWND child) { return (GetWindowLongA(child, GWL_STYLE) & WS_MAXIMIZEBOX) != 0; }

// Activation: the child leaving gets WM_NCACTIVATE and WM_MDIACTIVATE first, then the new one comes to the top,
// takes over a maximized state, gets both messages and, while the frame is active, the focus.
void Activate(HWND client, HWND child, HWND leaving = nullptr) {
  ClientState* s = StateOf(client);
  if (!s) return;
  if (child && !IsLive(child)) return;
  const HWND old = s->active;
  if (old == child) {
    if (child && FrameIsActive(client) && GetFocus() != child && !IsChild(child, GetFocus())) SetFocus(child);
    return;
  }
  const bool oldLive = old && IsLive(old);
  bool wasMaximized = oldLive && IsZoomed(old);
  for (HWND h : Children(client)) wasMaximized = wasMaximized || (h != child && IsZoomed(h));
  s->active = child;
  if (oldLive) {
    Send(old, WM_NCACTIVATE, FALSE, 0);
    if (IsLive(old)) Send(old, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(old), reinterpret_cast<LPARAM>(child));
  }
  if (!child || !IsLive(child) || !(s = StateOf(client)) || s->active != child) return;
  if ((wasMaximized || (leaving && IsZoomed(leaving))) && !IsZoomed(child) && CanMaximize(child))
    ShowWindow(child, SW_SHOWMAXIMIZED);
  // One child at most is maximized: the active one.
  if (IsLive(child) && IsZoomed(child)) {
    for (HWND h : Children(client))
      if (h != child && h != leaving && IsZoomed(h)) ShowWindow(h, SW_SHOWNOACTIVATE);
  }
  if (!IsLive(child) || !(s = StateOf(client)) || s->active != child) return;
  SetWindowPos(child, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  Send(child, WM_NCACTIVATE, FrameIsActive(client) ? TRUE : FALSE, 0);
  if (IsLive(child))
    Send(child, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(oldLive ? old : nullptr), reinterpret_cast<LPARAM>(child));
  if (IsLive(child) && FrameIsActive(client)) SetFocus(child);
}

// A child going: when it is the active one, the next child in z-order becomes active (maximized if it was).
void ChildLeaving(HWND client, HWND child) {
  ClientState* s = StateOf(client);
  if (!s || s->active != child) return;
  HWND next = nullptr;
  for (HWND h : Children(client)) {
    if (h != child) {
      next = h;
      break;
    }
  }
  if (next) {
    Activate(client, next, child);
  } else {
    s->active = nullptr;
    if (IsLive(child)) Send(child, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(child), 0);
  }
}

// The identifiers stay idFirstChild, idFirstChild + 1, … in the order the children were made.
void Renumber(HWND client) {
  ClientState* s = StateOf(client);
  WindowObject* c = LookupWindow(client);
  if (!s || !c) return;
  std::vector<WindowObject*> kids;
  for (HWND h : c->children) {
    WindowObject* w = LookupWindow(h);
    if (w && !w->destroying && (w->exStyle & WS_EX_MDICHILD)) kids.push_back(w);
  }
  std::stable_sort(kids.begin(), kids.end(), [](WindowObject* a, WindowObject* b) { return a->id < b->id; });
  for (size_t i = 0; i < kids.size(); ++i) kids[i]->id = s->idFirstChild + i;
}

HWND CreateChild(HWND client, const MDICREATESTRUCTA* mcs) {
  ClientState* s = StateOf(client);
  WindowObject* c = LookupWindow(client);
  if (!s || !c || !mcs) return nullptr;
  DWORD style = mcs->style | WS_CHILD | WS_CLIPSIBLINGS;
  if (!(c->style & MDIS_ALLCHILDSTYLES)) {
    style |= WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
  }
  const RECT area = FullClientArea(c);
  int x = mcs->x, y = mcs->y, cx = mcs->cx, cy = mcs->cy;
  if (x == CW_USEDEFAULT) {
    // Default places step down the area and start again at the top where a child would leave it.
    const int step = CascadeStep();
    const int places = std::max(1, std::min(Width(area), Height(area)) / 2 / step + 1);
    x = y = (s->cascadeNext++ % places) * step;
  }
  if (cx == CW_USEDEFAULT) {
    cx = Width(area) * 3 / 4;
    cy = Height(area) * 3 / 4;
  }
  const bool maximize =
      (style & WS_MAXIMIZE) || ((style & WS_MAXIMIZEBOX) && s->active && IsLive(s->active) && IsZoomed(s->active));
  const bool minimize = (style & WS_MINIMIZE) != 0;
  const bool visible = (style & WS_VISIBLE) != 0;
  const UINT id = s->idFirstChild + static_cast<UINT>(Children(client).size());
  HWND child =
      CreateWindowExA(WS_EX_MDICHILD, mcs->szClass, mcs->szTitle, style & ~(WS_VISIBLE | WS_MAXIMIZE | WS_MINIMIZE), x,
                      y, cx, cy, client, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)),
                      static_cast<HINSTANCE>(mcs->hOwner), const_cast<MDICREATESTRUCTA*>(mcs));
  if (!child) return nullptr;
  Renumber(client);
  // A hidden child is shown (and so maximized or minimized) by whoever made it.
  if (visible) {
    ShowWindow(child, minimize ? SW_SHOWMINNOACTIVE : maximize ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
    if (IsLive(child)) Activate(client, child);
  }
  if (IsLive(child)) UpdateScrollBars(client);
  return IsLive(child) ? child : nullptr;
}

void RestoreMaximized(HWND client) {
  for (HWND h : Children(client))
    if (IsZoomed(h)) ShowWindow(h, SW_SHOWNOACTIVATE);
}

// The children an arrangement moves (the maximized one restored first) and the area it lays them in, above the row
// of icons when some children are minimized; false when there is nothing to arrange.
bool PrepareArrangement(HWND client, UINT how, std::vector<HWND>* list, RECT* area) {
  WindowObject* c = LookupWindow(client);
  if (!StateOf(client) || !c) return false;
  RestoreMaximized(client);
  *list = Children(client, false, !(how & MDITILE_SKIPDISABLED));
  if (list->empty() || !(c = LookupWindow(client)) || !StateOf(client)) return false;
  *area = FullClientArea(c);
  if (Children(client).size() != list->size()) area->bottom -= GetSystemMetrics(SM_CYMINIMIZED);
  return true;
}

// Cascade: the children (minimized ones aside) step down from the top-left corner, the bottom of the z-order first,
// so the active child ends in front at the last place. All take the size that lets the last one end at the far
// corner; when that would be less than half the area the steps start again from the corner.
LRESULT Cascade(HWND client, UINT how) {
  std::vector<HWND> list;
  RECT area{};
  if (!PrepareArrangement(client, how, &list, &area)) return 0;
  ClientState* s = StateOf(client);
  const int step = CascadeStep();
  const int n = static_cast<int>(list.size());
  const int run = std::max(1, std::min(n, std::min(Width(area), Height(area)) / 2 / step + 1));
  const int cx = std::max(GetSystemMetrics(SM_CXMINTRACK), Width(area) - step * (run - 1));
  const int cy = std::max(GetSystemMetrics(SM_CYMINTRACK), Height(area) - step * (run - 1));
  s->arranging = true;
  for (int i = 0; i < n; ++i) {
    const HWND h = list[static_cast<size_t>(n - 1 - i)];
    const int offset = (i % run) * step;
    SetWindowPos(h, nullptr, area.left + offset, area.top + offset, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  if ((s = StateOf(client))) s->arranging = false;
  UpdateScrollBars(client);
  return n;
}

// Tile: the children, front to back, in floor(sqrt(n)) bands (rows for MDITILE_VERTICAL, which puts them side by
// side; columns for MDITILE_HORIZONTAL, one above the other); the last n mod bands bands hold one more.
LRESULT Tile(HWND client, UINT how) {
  std::vector<HWND> list;
  RECT area{};
  if (!PrepareArrangement(client, how, &list, &area)) return 0;
  ClientState* s = StateOf(client);
  const int n = static_cast<int>(list.size());
  const int bands = std::max(1, static_cast<int>(std::floor(std::sqrt(static_cast<double>(n)))));
  const bool sideBySide = !(how & MDITILE_HORIZONTAL);
  const int across = sideBySide ? Height(area) : Width(area);
  s->arranging = true;
  size_t next = 0;
  for (int b = 0; b < bands; ++b) {
    const int count = n / bands + (b >= bands - n % bands ? 1 : 0);
    const int b0 = across * b / bands, b1 = across * (b + 1) / bands;
    const int along = sideBySide ? Width(area) : Height(area);
    for (int k = 0; k < count && next < list.size(); ++k, ++next) {
      const int a0 = along * k / count, a1 = along * (k + 1) / count;
      RECT r = sideBySide ? RECT{a0, b0, a1, b1} : RECT{b0, a0, b1, a1};
      OffsetRect(&r, area.left, area.top);
      SetWindowPos(list[next], nullptr, r.left, r.top, Width(r), Height(r), SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }
  if ((s = StateOf(client))) s->arranging = false;
  UpdateScrollBars(client);
  return n;
}

// Minimized children in a row along the bottom, left to right in z-order, rows going up when one is full.
RECT IconSlot(WindowObject* c, int index) {
  const int cx = GetSystemMetrics(SM_CXMINIMIZED), cy = GetSystemMetrics(SM_CYMINIMIZED);
  const RECT area = FullClientArea(c);
  const int perRow = std::max(1, Width(area) / cx);
  const int x = (index % perRow) * cx, y = Height(area) - cy * (index / perRow + 1);
  return RECT{x, y, x + cx, y + cy};
}

LRESULT ArrangeIcons(HWND client) {
  WindowObject* c = LookupWindow(client);
  ClientState* s = StateOf(client);
  if (!c || !s) return 0;
  int index = 0;
  s->arranging = true;
  for (HWND h : Children(client)) {
    WindowObject* w = LookupWindow(h);
    if (!(w->style & WS_MINIMIZE)) continue;
    const RECT slot = IconSlot(c, index++);
    w->minPosition = POINT{slot.left, slot.top};
    SetWindowPos(h, nullptr, slot.left, slot.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  if ((s = StateOf(client))) s->arranging = false;
  UpdateScrollBars(client);
  return index;
}

// The first free icon place, for a child being minimized.
void PlaceIcon(WindowObject* child) {
  WindowObject* c = LookupWindow(child->parent);
  if (!c) return;
  for (int index = 0; index < 256; ++index) {
    const RECT slot = IconSlot(c, index);
    bool taken = false;
    for (HWND h : Children(c->handle)) {
      WindowObject* w = LookupWindow(h);
      RECT overlap;
      if (w != child && (w->style & WS_MINIMIZE) && IntersectRect(&overlap, &slot, &w->rect)) taken = true;
    }
    if (!taken) {
      child->minPosition = POINT{slot.left, slot.top};
      return;
    }
  }
}

LRESULT Next(HWND client, HWND from, bool previous) {
  ClientState* s = StateOf(client);
  if (!s) return 0;
  const std::vector<HWND> list = Children(client);
  if (list.size() < 2) return 0;
  const HWND current = from ? from : s->active;
  auto it = std::find(list.begin(), list.end(), current);
  const size_t index = it == list.end() ? 0 : static_cast<size_t>(it - list.begin());
  const size_t n = list.size();
  const HWND target = list[previous ? (index + n - 1) % n : (index + 1) % n];
  Activate(client, target);
  // Going forward, the child left behind goes to the back, so repeated steps visit every child in turn.
  if (!previous && IsLive(current)) {
    SetWindowPos(current, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
  return 0;
}

LRESULT CALLBACK MdiClientProc(HWND client, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCCREATE: {
      ClientState state;
      const auto* cs = reinterpret_cast<const CREATESTRUCTA*>(lParam);
      if (cs && cs->lpCreateParams) {
        const auto* ccs = static_cast<const CLIENTCREATESTRUCT*>(cs->lpCreateParams);
        state.windowMenu = ccs->hWindowMenu;
        state.idFirstChild = ccs->idFirstChild;
      }
      // The scroll bars the client may show come and go with the children; it starts without them.
      if (WindowObject* c = LookupWindow(client)) {
        state.allowedBars = c->style & (WS_HSCROLL | WS_VSCROLL);
        c->style &= ~(WS_HSCROLL | WS_VSCROLL);
      }
      Clients()[client] = state;
      return DefWindowProcA(client, message, wParam, lParam);
    }
    case WM_NCDESTROY:
      Clients().erase(client);
      return DefWindowProcA(client, message, wParam, lParam);
    case WM_MDICREATE:
      return reinterpret_cast<LRESULT>(CreateChild(client, reinterpret_cast<MDICREATESTRUCTA*>(lParam)));
    case WM_MDIDESTROY: {
      const HWND child = reinterpret_cast<HWND>(wParam);
      if (!IsLive(child) || GetParent(child) != client) return 0;
      ChildLeaving(client, child);
      DestroyWindow(child);
      Renumber(client);
      UpdateScrollBars(client);
      return 0;
    }
    case WM_MDIACTIVATE: {
      const HWND child = reinterpret_cast<HWND>(wParam);
      if (IsLive(child) && GetParent(child) == client) Activate(client, child);
      return 0;
    }
    case WM_MDINEXT:
      return Next(client, reinterpret_cast<HWND>(wParam), lParam != 0);
    case WM_MDICASCADE:
      return Cascade(client, static_cast<UINT>(wParam));
    case WM_MDITILE:
      return Tile(client, static_cast<UINT>(wParam));
    case WM_MDIICONARRANGE:
      return ArrangeIcons(client);
    case WM_MDIMAXIMIZE: {
      const HWND child = reinterpret_cast<HWND>(wParam);
      if (!IsLive(child) || GetParent(child) != client) return 0;
      ShowWindow(child, SW_SHOWMAXIMIZED);
      Activate(client, child);
      UpdateScrollBars(client);
      return 0;
    }
    case WM_MDIRESTORE: {
      const HWND child = reinterpret_cast<HWND>(wParam);
      if (!IsLive(child) || GetParent(child) != client) return 0;
      ShowWindow(child, SW_RESTORE);
      UpdateScrollBars(client);
      return 0;
    }
    case WM_MDIGETACTIVE: {
      ClientState* s = StateOf(client);
      const HWND active = s && IsLive(s->active) ? s->active : nullptr;
      if (lParam) *reinterpret_cast<BOOL*>(lParam) = active && IsZoomed(active) ? TRUE : FALSE;
      return reinterpret_cast<LRESULT>(active);
    }
    case WM_MDISETMENU: {
      // The frame's menu bar is replaced when one is given; the Window menu is only remembered, since the program
      // keeps its own window list.
      const HWND frame = GetParent(client);
      const HMENU old = GetMenu(frame);
      if (wParam) SetMenu(frame, reinterpret_cast<HMENU>(wParam));
      if (lParam)
        if (ClientState* s = StateOf(client)) s->windowMenu = reinterpret_cast<HANDLE>(lParam);
      return reinterpret_cast<LRESULT>(old);
    }
    case WM_MDIREFRESHMENU:
      return reinterpret_cast<LRESULT>(GetMenu(GetParent(client)));
    case WM_PARENTNOTIFY:
      if (LOWORD(wParam) == WM_DESTROY) ChildLeaving(client, reinterpret_cast<HWND>(lParam));
      return 0;
    case WM_SETFOCUS: {
      ClientState* s = StateOf(client);
      if (s && IsLive(s->active) && !IsIconic(s->active)) SetFocus(s->active);
      return 0;
    }
    case WM_SIZE: {
      // A maximized child follows the client's size.
      for (HWND h : Children(client)) {
        WindowObject* w = LookupWindow(h);
        if (!(w->style & WS_MAXIMIZE)) continue;
        const RECT r = MaximizedChildRect(w);
        SetWindowPos(h, nullptr, r.left, r.top, Width(r), Height(r), SWP_NOZORDER | SWP_NOACTIVATE);
      }
      UpdateScrollBars(client);
      return 0;
    }
    case WM_HSCROLL:
      Scroll(client, SB_HORZ, wParam);
      return 0;
    case WM_VSCROLL:
      Scroll(client, SB_VERT, wParam);
      return 0;
    default:
      return DefWindowProcA(client, message, wParam, lParam);
  }
}

HWND ClientOf(HWND child) {
  WindowObject* w = LookupWindow(child);
  if (!w || IsTopLevel(w)) return nullptr;
  return StateOf(w->parent) ? w->parent : nullptr;
}

void ActivateChild(HWND child) {
  if (HWND client = ClientOf(child)) {
    ClientState* s = StateOf(client);
    if (s && s->active != child) Activate(client, child);
  }
}

}  // namespace

void RegisterMdiClientClass() {
  WNDCLASSA existing{};
  if (GetClassInfoA(nullptr, kClassName, &existing)) return;
  WNDCLASSA wc{};
  wc.lpfnWndProc = &MdiClientProc;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_APPWORKSPACE + 1));
  wc.lpszClassName = kClassName;
  RegisterClassA(&wc);
}

}  // namespace orv::platform

using namespace orv::platform;

LRESULT DefFrameProcA(HWND frame, HWND client, UINT message, WPARAM wParam, LPARAM lParam) {
  const bool hasClient = client && IsWindow(client);
  switch (message) {
    case WM_SETFOCUS:
      if (hasClient) {
        SetFocus(client);
        return 0;
      }
      break;
    case WM_SIZE:
      if (hasClient) MoveWindow(client, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
      return 0;
    case WM_NCACTIVATE:
      if (hasClient) {
        if (HWND active = reinterpret_cast<HWND>(SendMessageA(client, WM_MDIGETACTIVE, 0, 0)))
          SendMessageA(active, WM_NCACTIVATE, wParam, 0);
      }
      break;
    case WM_COMMAND:
      if (hasClient && lParam == 0) {
        const UINT id = LOWORD(wParam);
        // An entry of a window list: the child with that identifier.
        for (HWND h : Children(client)) {
          if (static_cast<UINT>(GetDlgCtrlID(h)) != id || !(GetWindowLongA(h, GWL_EXSTYLE) & WS_EX_MDICHILD)) continue;
          if (IsIconic(h)) ShowWindow(h, SW_RESTORE);
          SendMessageA(client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(h), 0);
          return 0;
        }
        // A system command of a maximized child shown in the frame's menus.
        if (id >= 0xF000) {
          BOOL maximized = FALSE;
          HWND active =
              reinterpret_cast<HWND>(SendMessageA(client, WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(&maximized)));
          if (active && maximized) SendMessageA(active, WM_SYSCOMMAND, id, 0);
        }
      }
      return 0;
    default:
      break;
  }
  return DefWindowProcA(frame, message, wParam, lParam);
}

LRESULT DefMDIChildProcA(HWND child, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowObject* w = LookupWindow(child);
  const HWND client = ClientOf(child);
  if (!w || !client) return DefWindowProcA(child, message, wParam, lParam);
  switch (message) {
    case WM_SETFOCUS:
    case WM_CHILDACTIVATE:
      ActivateChild(child);
      return message == WM_SETFOCUS ? DefWindowProcA(child, message, wParam, lParam) : 0;
    case WM_MOUSEACTIVATE:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
      ActivateChild(child);
      if (!IsLive(child)) return 0;
      return DefWindowProcA(child, message, wParam, lParam);
    case WM_CLOSE:
      SendMessageA(client, WM_MDIDESTROY, reinterpret_cast<WPARAM>(child), 0);
      return 0;
    case WM_SYSCOMMAND:
      switch (wParam & 0xFFF0) {
        case SC_NEXTWINDOW:
          SendMessageA(client, WM_MDINEXT, reinterpret_cast<WPARAM>(child), 0);
          return 0;
        case SC_PREVWINDOW:
          SendMessageA(client, WM_MDINEXT, reinterpret_cast<WPARAM>(child), 1);
          return 0;
        case SC_MINIMIZE:
          if (!(w->style & WS_MINIMIZE)) PlaceIcon(w);
          break;
        case SC_MAXIMIZE:
        case SC_RESTORE:
          ActivateChild(child);
          break;
        default:
          break;
      }
      return DefWindowProcA(child, message, wParam, lParam);
    case WM_GETMINMAXINFO: {
      LRESULT r = DefWindowProcA(child, message, wParam, lParam);
      if (auto* info = reinterpret_cast<MINMAXINFO*>(lParam)) {
        const RECT max = MaximizedChildRect(w);
        info->ptMaxPosition = POINT{max.left, max.top};
        info->ptMaxSize = POINT{Width(max), Height(max)};
        info->ptMaxTrackSize.x = std::max<LONG>(info->ptMaxTrackSize.x, Width(max));
        info->ptMaxTrackSize.y = std::max<LONG>(info->ptMaxTrackSize.y, Height(max));
      }
      return r;
    }
    case WM_WINDOWPOSCHANGED: {
      const LRESULT r = DefWindowProcA(child, message, wParam, lParam);
      if (IsLive(child)) UpdateScrollBars(client);
      return r;
    }
    default:
      return DefWindowProcA(child, message, wParam, lParam);
  }
}

BOOL TranslateMDISysAccel(HWND client, LPMSG msg) {
  if (!msg || !client || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return FALSE;
  if (!(GetKeyState(VK_CONTROL) & 0x8000) || (GetKeyState(VK_MENU) & 0x8000)) return FALSE;
  HWND active = reinterpret_cast<HWND>(SendMessageA(client, WM_MDIGETACTIVE, 0, 0));
  if (!active) return FALSE;
  const bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
  WPARAM command = 0;
  if (msg->wParam == VK_F4 && !shift)
    command = SC_CLOSE;
  else if (msg->wParam == VK_F6 || msg->wParam == VK_TAB)
    command = shift ? SC_PREVWINDOW : SC_NEXTWINDOW;
  if (!command) return FALSE;
  SendMessageA(active, WM_SYSCOMMAND, command, MAKELPARAM(msg->wParam, 0));
  return TRUE;
}
