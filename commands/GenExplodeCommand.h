// The command "GENEXPLODE": replaces composite annotation objects by the plain lines, arcs, circles, texts and
// hatches they are drawn with, in one undo step.
#pragma once

#include <vector>

#include "commands/Command.h"

class CGenExplodeCommand : public CCommand {
 public:
  CGenExplodeCommand(CDrawingWnd* window, LPCSTR name);

  void Start() override;
  void OnSelectionDone() override;
  // Explodes the command's selection; the command is finished afterwards.
  void Explode();

 private:
  // Draws the object through an explode device of its window and answers the objects that made, in drawing order.
  std::vector<CDrawObject*> ExplodeOne(CDrawObject* object);
};
