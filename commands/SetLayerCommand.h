// The command "SETLAYER": moves the selected objects to another layer chosen in a dialog.
#pragma once

#include "commands/Command.h"

class CSetLayerCommand : public CCommand {
 public:
  CSetLayerCommand(CDrawingWnd* window, LPCSTR name);

  void Start() override;
  void OnSelectionDone() override;
};
