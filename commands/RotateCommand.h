// The command "ROTATE": the selected objects turn about a base point, from a reference direction to the mouse's,
// and join the nodes at their new points, in one undo step.
#pragma once

#include "commands/Command.h"

class CRotateCommand : public CCommand {
 public:
  CRotateCommand(CDrawingWnd* window, LPCSTR name);

  void Start() override;
  void OnFirstPoint() override;
  void TrackPoint() override;
  void OnNextPoint() override;
  void OnChar(UINT character) override;
  void Cancel() override;
  void DrawFeedback() override;
  void OnSelectionDone() override;

  double m_lastAngle = 0;  // degrees: direction of the mouse from the base point at the last step
  double m_angle = 0;      // degrees turned so far, brought back below 360
  Point2D m_referencePoint = UNSET_POINT;
  Point2D m_basePoint = UNSET_POINT;
  BYTE m_local = 0;             // typed angles count from the reference direction
  double m_referenceAngle = 0;  // degrees: direction of the reference point from the base point

 private:
  void DrawReferenceLine();
};
