// The command "MOVE": the selected objects travel with the mouse and land where clicked, joining the nodes they
// land on, in one undo step.
#pragma once

#include <vector>

#include "commands/Command.h"
#include "model/PtrVector.h"

class CMoveCommand : public CCommand {
 public:
  CMoveCommand(CDrawingWnd* window, LPCSTR name);

  void Start() override;
  void OnFirstPoint() override;
  void TrackPoint() override;
  void OnNextPoint() override;
  void Cancel() override;
  void DrawFeedback() override;
  void OnSelectionDone() override;

  Point2D m_lastTracked = UNSET_POINT;
};

// What MOVE and ROTATE do when picking ends: nothing picked ends the command, else the base point is asked.
void AskBasePointUnlessEmpty(CCommand& command);
// Every object joins the nodes at its new points, is rebuilt, drawn and shown again; the handles in selection
// order.
CPtrVector PlaceMovedObjects(const std::vector<CDrawObject*>& objects);
