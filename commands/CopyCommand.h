// The commands "COPY", "COPY FILE" and "COPY CONTOUR": the selected objects, with the objects they hang on, into
// the copy buffer relative to a base point (and on to a block file), or the window's contour into its buffer.
#pragma once

#include "commands/Command.h"

class CCopyCommand : public CCommand {
 public:
  CCopyCommand(CDrawingWnd* window, LPCSTR name);

  void Start() override;
  void OnFirstPoint() override;
  void OnSelectionDone() override;
};
