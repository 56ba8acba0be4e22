// CWaitCursor: the hourglass for as long as the object lives; nested waits keep it until the outermost ends.
#pragma once

#include "platform/system/WinTypes.h"

class CWaitCursor {
 public:
  CWaitCursor();
  ~CWaitCursor();
  CWaitCursor(const CWaitCursor&) = delete;
  CWaitCursor& operator=(const CWaitCursor&) = delete;

  // Shows the hourglass again after something (a message box) changed the cursor.
  void Restore();
};

namespace orv::framework {
// +1 starts a wait (the first one keeps the cursor to restore), -1 ends one (the last restores it), 0 shows the
// hourglass again while a wait runs. Returns how many waits run.
int WaitCursorDepth(int change);
// Forgets any waits (between tests).
void ResetWaitCursor();
}  // namespace orv::framework
