// The command "@PAN": the drawing follows a drag of the mouse, on top of any command, as one undoable view step.
#pragma once

#include "commands/ZoomCommand.h"

// A zoom command without a variant: it takes its two points as a zoom window does and shifts the view by them.
class CPanCommand : public CZoomCommand {
 public:
  CPanCommand(CDrawingWnd* window, LPCSTR name);

  void OnNextPoint() override;
  // The drag line.
  void DrawFeedback() override;
};
