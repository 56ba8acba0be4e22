// The command "ERASE": deletes the selected objects with the objects that depend on them, in one undo step.
#pragma once

#include "commands/Command.h"

class CEraseCommand : public CCommand {
 public:
  CEraseCommand(CDrawingWnd* window, LPCSTR name);

  void Start() override;
  void OnSelectionDone() override;
};
