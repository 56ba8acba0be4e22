// CWaitCursor and the count of waits behind it.
#include "platform/framework/WaitCursor.h"

#include "platform/system/Resources.h"
#include "platform/windowing/Cursor.h"

namespace {

// Counts nested waits in one function-static state: the first wait saves the current cursor and
// shows the hourglass, and the last one to end puts the saved cursor back.
struct WaitState {
  int depth = 0;
  HCURSOR restore = nullptr;
};

WaitState& State() {
  static WaitState state;
  return state;
}

}  // namespace

namespace orv::framework {

int WaitCursorDepth(int change) {
  WaitState& s = State();
  if (change > 0) {
    if (s.depth++ == 0) s.restore = GetCursor();
    SetCursor(LoadCursorA(nullptr, IDC_WAIT));
  } else if (change < 0) {
    // An end without a matching start leaves the depth at 0 and the cursor alone.
    if (s.depth > 0 && --s.depth == 0) SetCursor(s.restore);
  } else if (s.depth > 0) {
    SetCursor(LoadCursorA(nullptr, IDC_WAIT));
  }
  return s.depth;
}

void ResetWaitCursor() { State() = WaitState(); }

}  // namespace orv::framework

CWaitCursor::CWaitCursor() { orv::framework::WaitCursorDepth(+1); }
CWaitCursor::~CWaitCursor() { orv::framework::WaitCursorDepth(-1); }
void CWaitCursor::Restore() { orv::framework::WaitCursorDepth(0); }
