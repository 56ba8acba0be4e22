// The current cursor, its show count and the rectangle it is confined to.
#include "platform/windowing/Cursor.h"

#include "platform/windowing/Window.h"

namespace {
// Cursor bookkeeping lives in one function-local record: setting, hiding or confining the cursor
// changes only the values remembered here, and the getters read them back.
struct CursorState {
  HCURSOR cursor = nullptr;
  int showCount = 0;
  bool clipped = false;
  RECT clip{};
};

CursorState& Cur() {
  static CursorState state;
  return state;
}
}  // namespace

HCURSOR SetCursor(HCURSOR cursor) {
  const HCURSOR old = Cur().cursor;
  Cur().cursor = cursor;
  return old;
}

HCURSOR GetCursor() { return Cur().cursor; }

// The count may go below zero: two hides from 0 give -2, and two shows return it to 0.
int ShowCursor(BOOL show) { return show ? ++Cur().showCount : --Cur().showCount; }

BOOL ClipCursor(const RECT* rect) {
  Cur().clipped = rect != nullptr;
  if (rect) Cur().clip = *rect;
  return TRUE;
}

BOOL GetClipCursor(LPRECT rect) {
  if (!rect) return FALSE;
  *rect = Cur().clipped ? Cur().clip : orv::platform::ScreenRect();
  return TRUE;
}
