// The command "OINFO": the information dialog of each selected object in turn, or of each object clicked.
#pragma once

#include "commands/Command.h"

class COInfoCommand : public CCommand {
 public:
  COInfoCommand(CDrawingWnd* window, LPCSTR name);

  // With a selection: deselects it and shows one dialog per object, until the last or a cancel.
  void Start() override;
  // The dialog of the object under the click; a dialog ended by anything but OK ends the command.
  void OnFirstPoint() override;
};
