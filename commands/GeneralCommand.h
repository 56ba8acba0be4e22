// The one-shot commands of the drawing windows: settings dialogs, regeneration, undo and redo, the reset of every
// setting, the purge of unused nodes and the plot, each done whole when it starts.
#pragma once

#include "commands/Command.h"

class CGeneralCommand : public CCommand {
 public:
  // Only "DEFAXIS" is repeated by Enter in the idle command.
  CGeneralCommand(CDrawingWnd* window, LPCSTR name);

  // The action of the command's identifier, then the whole window repainted; the command is finished either way.
  void Start() override;

 private:
  void ChangeLayers();
  // Stops, changing nothing, at a No to the analysis question or to the reset question.
  void ResetSettings();
  void Plot();
};
