// The command "@NODESEL": on top of the node-editing commands, nodes are selected and deselected one by one or by
// a window.
#pragma once

#include "commands/Command.h"

class CNodeSelCommand : public CCommand {
 public:
  CNodeSelCommand(CDrawingWnd* window, LPCSTR name);

  void Start() override;
  // The node at the cursor changes its selection; without one the click opens a window.
  void OnFirstPoint() override;
  void TrackPoint() override;
  // Every node inside the window changes its selection, and their count is shown.
  void OnNextPoint() override;
  // Enter ends the selection as the right button does.
  void OnChar(UINT character) override;
  // Ends, keeping the selection for the command below.
  bool OnFinish() override;
  // Ends, and the collected selection goes.
  void Cancel() override;

 private:
  // A selected node is deselected; another one is selected and its position kept for the node edit.
  static void Toggle(CNode* node);
  void Close(bool keepSelection);
};
