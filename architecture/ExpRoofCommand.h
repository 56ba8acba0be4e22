// The command "EXPROOF": a roof picked in the plan is replaced by its separate roof planes, as one undo step.
#pragma once

#include "commands/Command.h"

class CExpRoofCommand : public CCommand {
 public:
  CExpRoofCommand(CDrawingWnd* window, LPCSTR name);

  void Start() override;
  // Explodes the roof under the click; without one the user is told and picks again.
  void OnFirstPoint() override;

  // The class in the command factory, or taken out again.
  static void Register(bool on);
};
