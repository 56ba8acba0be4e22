// The command "TRIMSTAT": switches how one end of a wall, beam, panel, strip foundation or slab edge is shaped
// where it meets other members (mitred or kept square).
#pragma once

#include "commands/Command.h"

class CTrimStatCommand : public CCommand {
 public:
  CTrimStatCommand(CDrawingWnd* window, LPCSTR name);

  void Start() override;
  void OnFirstPoint() override;
};
