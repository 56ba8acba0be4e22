// The command "OBJEDIT": an object edited in its kind's own settings sheet after it was placed; what the user changed
// is carried over to the other selected objects of its kind.
#pragma once

#include "commands/Command.h"

// The edge alignment class of an offset against a width: 1 none, 2 half the width, 3 the whole width (a later test
// that holds wins, so a zero width is 3); `none` when the offset fits no class.
int32_t EdgeAlignmentClass(double offset, double width, int32_t none);

class CObjEditCommand : public CCommand {
 public:
  CObjEditCommand(CDrawingWnd* window, LPCSTR name);

  // With a selection: edits its first object and carries the changes over to the others of its kind, then ends.
  // Without one it waits for clicks.
  void Start() override;
  // Edits the object under the click in one undo step.
  void OnFirstPoint() override;
  void TrackPoint() override {}
  // Opens the current object's sheet and, on OK, lets the object take the edited block; true when confirmed. With
  // restoreDefaults the settings record and the name counters are put back afterwards (the counter a sheet sets
  // stays); with regenerate a confirmed edit regenerates the window.
  bool EditObject(bool restoreDefaults, bool regenerate);

 private:
  CDrawObject* m_object = nullptr;  // the window's, not owned
};
