// "CRSDIM": an intersection dimension, made once as a block of lines, circles and texts measuring clicked points and
// the crossings of selected lines and axes along a drawn axis.
#pragma once

#include <vector>

#include "commands/Command.h"

// Clicks give points, each marked by a cross (Lokal Undo takes the last back); the right button ends them and two
// clicks give the axis. The points, with the crossings of the selected lines and axes with the axis, are sorted along
// it and measured in a detail row on the axis and a total row beside it, as the dimension settings ask, with texts
// reading upright. "CRSDIM SETTINGS" edits those settings first. One undo step.
class CCrsDimCommand : public CCommand {
 public:
  CCrsDimCommand(CDrawingWnd* window, LPCSTR name);

  void Start() override;
  void TrackPoint() override;
  void OnNextPoint() override;
  bool OnFinish() override;
  void Cancel() override;
  void DrawFeedback() override;
  void LocalUndo() override;

  const std::vector<Point2D>& GetPoints() const { return m_points; }

 private:
  void DrawCrosses();
  void DrawAxisLine();
  void Build();

  std::vector<Point2D> m_points;
  Point2D m_axisStart = {0, 0};
  Point2D m_axisEnd = {0, 0};
  int32_t m_crossColor = 0;
};
