// The command "STRNODE": the selected nodes move by a displacement, their members following.
#pragma once

#include "commands/NodeEditCommand.h"

class CStrNodeCommand : public CNodeEditCommand {
 public:
  CStrNodeCommand(CDrawingWnd* window, LPCSTR name);

  void OnFirstPoint() override;
  void TrackPoint() override;
  void OnNextPoint() override;
  void DrawFeedback() override;

 private:
  Point2D m_basePoint = UNSET_POINT;
  Point2D m_trackedPoint = UNSET_POINT;
};
