// The commands "@REF PERP" and "@REF PARL": on top of a command waiting for a point, the angle of the coordinate
// input is locked square to, or along, an object or a direction given by two points.
#pragma once

#include "commands/Command.h"

class CRefCommand : public CCommand {
 public:
  CRefCommand(CDrawingWnd* window, LPCSTR name);

  // The same reference given again switches it off and ends; the other one is replaced.
  void Start() override;
  // An object under the cursor with a centre line gives the direction at once; else a second point is asked.
  void OnFirstPoint() override;
  void TrackPoint() override;
  void OnNextPoint() override;
  // Both references go.
  void Cancel() override;
  // The line from the first point to the cursor.
  void DrawFeedback() override;

 private:
  // Locks the angle along the direction (square to it for PERP) and finishes.
  void Apply(double angle);

  BYTE m_perpendicular = 0;
};
