// The drag loop: takes the input while a drag runs, follows the pointer over registered windows and ends in a drop.
#include "platform/windowing/DragDrop.h"

#include <array>
#include <cstring>

#include "platform/graphics/Gdi.h"
#include "platform/system/Clock.h"
#include "platform/system/Resources.h"
#include "platform/windowing/Cursor.h"
#include "platform/windowing/DisplayBackend.h"
#include "platform/windowing/Input.h"
#include "platform/windowing/Keyboard.h"
#include "platform/windowing/Message.h"
#include "platform/windowing/WindowActivation.h"
#include "platform/windowing/WindowTable.h"

namespace orv::platform {

namespace {

// The window property a registration lives in, so that it goes when the window goes.
const char kTargetProperty[] = "OleDropTargetInterface";

bool g_loopRunning = false;

bool IsMouseMessage(UINT m) {
  return (m >= WM_MOUSEFIRST && m <= WM_MOUSELAST) || (m >= WM_NCMOUSEMOVE && m <= WM_NCMBUTTONDBLCLK);
}

bool IsKeyMessage(UINT m) { return m >= WM_KEYFIRST && m <= WM_KEYLAST; }

POINT LastMessagePoint() {
  const DWORD pos = GetMessagePos();
  return POINT{static_cast<SHORT>(LOWORD(pos)), static_cast<SHORT>(HIWORD(pos))};
}

// The window under a point that takes drops: the deepest window there or its nearest registered ancestor within
// the same top-level window.
HWND TargetWindowAt(POINT screen) {
  for (HWND w = WindowFromPoint(screen); w;) {
    if (DropTargetOf(w)) return w;
    WindowObject* o = LookupWindow(w);
    if (!o || IsTopLevel(o)) break;
    w = o->parent;
  }
  return nullptr;
}

// The target the pointer is over and the effect it last answered. A target is asked again only while its window
// still carries its registration: a window destroyed or revoked in mid-drag is silently forgotten.
class Tracker {
 public:
  Tracker(const DragData& data, DROPEFFECT allowed) : data_(data), allowed_(allowed) {}

  DROPEFFECT effect() const { return effect_; }

  void Move(POINT screen, DWORD keys) {
    ForgetIfGone();
    const HWND window = TargetWindowAt(screen);
    DropTarget* target = window ? DropTargetOf(window) : nullptr;
    if (window != window_ || target != target_) {
      Leave();
      window_ = window;
      target_ = target;
      if (target_) effect_ = Limit(target_->DragEnter(data_, keys, screen, allowed_));
    } else if (target_) {
      effect_ = Limit(target_->DragOver(data_, keys, screen, allowed_));
    }
    ForgetIfGone();
  }

  void Leave() {
    ForgetIfGone();
    DropTarget* target = target_;
    Forget();
    if (target) target->DragLeave();
  }

  // A target that would take nothing gets a leave instead of the drop.
  DROPEFFECT Drop(POINT screen, DWORD keys) {
    ForgetIfGone();
    if (!target_) return DROPEFFECT_NONE;
    const DROPEFFECT proposed = effect_ & ~static_cast<DROPEFFECT>(DROPEFFECT_SCROLL);
    if (proposed == DROPEFFECT_NONE) {
      Leave();
      return DROPEFFECT_NONE;
    }
    DropTarget* target = target_;
    Forget();
    return Limit(target->Drop(data_, keys, screen, proposed, allowed_)) & ~static_cast<DROPEFFECT>(DROPEFFECT_SCROLL);
  }

 private:
  // What a target answers beyond what the source allows counts as nothing; scrolling passes through.
  DROPEFFECT Limit(DROPEFFECT answer) const { return answer & (allowed_ | DROPEFFECT_SCROLL); }

  void ForgetIfGone() {
    if (target_ && DropTargetOf(window_) != target_) Forget();
  }

  void Forget() {
    window_ = nullptr;
    target_ = nullptr;
    effect_ = DROPEFFECT_NONE;
  }

  const DragData& data_;
  const DROPEFFECT allowed_;
  HWND window_ = nullptr;
  DropTarget* target_ = nullptr;
  DROPEFFECT effect_ = DROPEFFECT_NONE;
};

void Feedback(DragSource& source, DROPEFFECT effect) {
  if (source.GiveFeedback(effect) == DRAGDROP_S_USEDEFAULTCURSORS) SetCursor(DefaultDragCursor(effect));
}

}  // namespace

// Registration

bool RegisterDropTarget(HWND window, DropTarget* target) {
  if (!target || !LookupWindow(window) || DropTargetOf(window)) return false;
  return SetPropA(window, kTargetProperty, static_cast<HANDLE>(target)) != FALSE;
}

void RevokeDropTarget(HWND window, DropTarget* target) {
  if (target && LookupWindow(window) && DropTargetOf(window) == target) RemovePropA(window, kTargetProperty);
}

DropTarget* DropTargetOf(HWND window) {
  if (!window || !LookupWindow(window)) return nullptr;
  return static_cast<DropTarget*>(GetPropA(window, kTargetProperty));
}

// Input

DWORD DragKeyState() {
  // Which key state bit each key sets.
  static const struct {
    int key;
    DWORD bit;
  } kKeys[] = {{VK_LBUTTON, MK_LBUTTON}, {VK_RBUTTON, MK_RBUTTON}, {VK_MBUTTON, MK_MBUTTON},
               {VK_SHIFT, MK_SHIFT},     {VK_CONTROL, MK_CONTROL}, {VK_MENU, MK_ALT}};
  DWORD keys = 0;
  for (const auto& k : kKeys) {
    if (GetKeyState(k.key) < 0) keys |= k.bit;
  }
  return keys;
}

HWND DragSourceWindow() {
  if (HWND capture = GetCapture()) return capture;
  if (HWND under = WindowFromPoint(LastMessagePoint())) return under;
  return GetActiveWindow();
}

bool TakeDragInput(MSG* msg) {
  for (;;) {
    MSG m;
    if (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
      if (m.message == WM_QUIT) {
        PostQuitMessage(static_cast<int>(m.wParam));
        return false;
      }
      if (IsMouseMessage(m.message) || IsKeyMessage(m.message)) {
        *msg = m;
        return true;
      }
      // Painting, timers and posted work go on while the pointer is tracked.
      DispatchMessageA(&m);
      continue;
    }
    // Headless nothing more can come: the drag ends rather than waiting forever.
    if (!Display().WaitForInput(0)) return false;
    if (!IsVirtualClock() && !WaitMessage()) return false;
  }
}

// The loop

bool IsDragLoopRunning() { return g_loopRunning; }

DROPEFFECT RunDragLoop(const DragData& data, DragSource& source, DROPEFFECT allowed, HWND captureWindow) {
  if (g_loopRunning) return DROPEFFECT_NONE;
  g_loopRunning = true;
  const HCURSOR cursorBefore = GetCursor();
  if (captureWindow && GetCapture() != captureWindow) SetCapture(captureWindow);
  const HWND captured = GetCapture();

  Tracker tracker(data, allowed);
  POINT point = LastMessagePoint();
  DWORD keys = DragKeyState();
  bool escape = false;
  bool changed = true;
  DROPEFFECT result = DROPEFFECT_NONE;
  for (;;) {
    const HRESULT answer = source.QueryContinueDrag(escape ? TRUE : FALSE, keys);
    if (answer == DRAGDROP_S_DROP) {
      result = tracker.Drop(point, keys);
      break;
    }
    if (answer != S_OK) {
      tracker.Leave();
      break;
    }
    if (changed) {
      tracker.Move(point, keys);
      Feedback(source, tracker.effect());
    }
    MSG msg;
    // Losing the capture to another window ends the drag as a cancel, as does the end of all input.
    if (!TakeDragInput(&msg) || (captured && GetCapture() != captured)) {
      tracker.Leave();
      break;
    }
    const DWORD keysBefore = keys;
    keys = DragKeyState();
    escape = (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) && msg.wParam == VK_ESCAPE;
    changed = keys != keysBefore;
    if (IsMouseMessage(msg.message)) {
      point = msg.pt;
      changed = true;
    }
  }
  if (captured && GetCapture() == captured) ReleaseCapture();
  SetCursor(cursorBefore);
  g_loopRunning = false;
  return result;
}

// Cursors

namespace {

// The drag cursors of the three effects, 32 x 32 with the hotspot at the arrow's tip: the arrow with a dotted page
// below it, and for copy a plus, for link a bent arrow, in a box beside the page. 'B' black, 'W' white, others clear.
constexpr int kCursorSize = 32;
const char* const kArrow[] = {
    "B",         "BB",        "BWB",        "BWWB",        "BWWWB",        "BWWWWB",   "BWWWWWB",
    "BWWWWWWB",  "BWWWWWWWB", "BWWWWWWWWB", "BWWWWWWWWWB", "BWWWWWWBBBBB", "BWWWBWWB", "BWWBBWWB",
    "BWB..BWWB", "BB...BWWB", "B.....BWWB", "......BWWB",  ".......BB",
};
const char* const kCopyBadge[] = {
    "BBBBBBBBB", "BWWWWWWWB", "BWWWBWWWB", "BWWWBWWWB", "BWBBBBBWB", "BWWWBWWWB", "BWWWBWWWB", "BWWWWWWWB", "BBBBBBBBB",
};
const char* const kLinkBadge[] = {
    "BBBBBBBBB", "BWWWWWWWB", "BWWWBBBWB", "BWWWWBBWB", "BWWWBWBWB", "BWWBWWWWB", "BWBWWWWWB", "BWWWWWWWB", "BBBBBBBBB",
};

using CursorPicture = std::array<std::array<char, kCursorSize>, kCursorSize>;

void Paint(CursorPicture& picture, const char* const* rows, size_t count, int left, int top) {
  for (size_t y = 0; y < count; ++y) {
    for (size_t x = 0; rows[y][x] != 0; ++x) {
      if (rows[y][x] == 'B' || rows[y][x] == 'W') picture[top + y][left + x] = rows[y][x];
    }
  }
}

HCURSOR MakeDragCursor(DROPEFFECT effect) {
  CursorPicture picture;
  for (auto& row : picture) row.fill('.');
  // The page: a white rectangle with a dotted edge.
  const int left = 7, top = 19, right = 20, bottom = 29;
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) {
      const bool edge = y == top || y == bottom || x == left || x == right;
      picture[y][x] = edge && (x + y) % 2 == 0 ? 'B' : 'W';
    }
  }
  Paint(picture, kArrow, std::size(kArrow), 0, 0);
  if (effect == DROPEFFECT_COPY) Paint(picture, kCopyBadge, std::size(kCopyBadge), 22, 22);
  if (effect == DROPEFFECT_LINK) Paint(picture, kLinkBadge, std::size(kLinkBadge), 22, 22);

  // A monochrome cursor: the AND mask above the XOR image, rows of 32 bits, the leftmost pixel in the top bit.
  std::array<BYTE, kCursorSize * 2 * 4> bits{};
  for (int y = 0; y < kCursorSize; ++y) {
    for (int x = 0; x < kCursorSize; ++x) {
      const char c = picture[y][x];
      const BYTE bit = static_cast<BYTE>(0x80 >> (x % 8));
      if (c == '.') bits[static_cast<size_t>(y * 4 + x / 8)] |= bit;
      if (c == 'W') bits[static_cast<size_t>((kCursorSize + y) * 4 + x / 8)] |= bit;
    }
  }
  HBITMAP mask = CreateBitmap(kCursorSize, kCursorSize * 2, 1, 1, bits.data());
  if (!mask) return nullptr;
  ICONINFO info{FALSE, 0, 0, mask, nullptr};
  HCURSOR cursor = CreateIconIndirect(&info);
  DeleteObject(mask);
  return cursor;
}

}  // namespace

HCURSOR DefaultDragCursor(DROPEFFECT effect) {
  effect &= DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK;
  if (effect == DROPEFFECT_NONE) return LoadCursorA(nullptr, IDC_NO);
  // One effect shows, the first of move, copy, link the answer holds.
  const DROPEFFECT shown = (effect & DROPEFFECT_MOVE)   ? DROPEFFECT_MOVE
                           : (effect & DROPEFFECT_COPY) ? DROPEFFECT_COPY
                                                        : DROPEFFECT_LINK;
  // Made once: cursors made at run time live as long as the process.
  static HCURSOR made[3] = {};
  HCURSOR& cursor = made[shown == DROPEFFECT_MOVE ? 0 : shown == DROPEFFECT_COPY ? 1 : 2];
  if (!cursor) cursor = MakeDragCursor(shown);
  return cursor ? cursor : LoadCursorA(nullptr, IDC_ARROW);
}

}  // namespace orv::platform
