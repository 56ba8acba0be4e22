// The command "ROTNODE": the selected nodes turn about a centre, their members following and the column on each
// turning with it.
#pragma once

#include "commands/NodeEditCommand.h"

class CRotNodeCommand : public CNodeEditCommand {
 public:
  CRotNodeCommand(CDrawingWnd* window, LPCSTR name);

  void Start() override;
  void OnFirstPoint() override;
  void TrackPoint() override;
  void OnNextPoint() override;
  // Space switches typed angles between global ones and ones from the base direction.
  void OnChar(UINT character) override;
  void DrawFeedback() override;

  double GetTotalRotation() const { return m_totalRotation; }

 private:
  void Turn();
  void FinishRotation();

  Point2D m_centre = UNSET_POINT;
  Point2D m_baseDirectionPoint = UNSET_POINT;
  double m_baseAngle = 0.0;
  double m_previousDirection = 0.0;
  // Summed over the tracked steps; 360 goes off whenever it reaches a whole turn, never on the way down.
  double m_totalRotation = 0.0;
  BYTE m_localCoordinates = 0;
};
