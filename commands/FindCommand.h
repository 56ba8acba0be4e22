// The command "FIND": looks objects up by their name in a small dialog and zooms to them.
#pragma once

#include "commands/Command.h"

class CFindCommand : public CCommand {
 public:
  CFindCommand(CDrawingWnd* window, LPCSTR name);

  void Start() override;
};
