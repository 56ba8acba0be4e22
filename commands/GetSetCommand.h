// The command "GETSET": an object's settings become the defaults of new objects of its kind.
#pragma once

#include "commands/Command.h"

class CGetSetCommand : public CCommand {
 public:
  CGetSetCommand(CDrawingWnd* window, LPCSTR name);

  // The first selected object gives its settings and the command ends; without a selection it waits for a click.
  void Start() override;
  // The object under the click, if any, gives its settings; the command ends either way.
  void OnNextPoint() override;
};
