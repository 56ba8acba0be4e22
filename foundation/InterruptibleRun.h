// Long runs that the person can stop with Escape: the section generator, the ray tracer, the camera animation and
// the analyses poll the key once a step and ask whether to stop.
#pragma once

#include "platform/win32.h"

// A run of such work, for its length. Escape stops a run only when it is pressed while the run goes: the press the
// run began with (one that ended a drawing command or closed a dialog, say) is forgotten when the outermost run
// starts, and a run inside it (the ray trace of a section, a frame of a recorded animation) forgets nothing.
class CInterruptibleRun {
 public:
  CInterruptibleRun();
  ~CInterruptibleRun();
  CInterruptibleRun(const CInterruptibleRun&) = delete;
  CInterruptibleRun& operator=(const CInterruptibleRun&) = delete;

  // True when Escape was pressed since the last poll and the person answers Yes to "İşlemden Vazgeçilsin mi ?";
  // the question belongs to the owner window, or to the main frame when there is none.
  static bool AskedToStop(HWND owner = nullptr);

 private:
  static inline int s_depth = 0;
};
