// The section symbol of the storey plans: a section's line with a tick or an arrow at each end pointing to the side
// it is looked at from, and its description beyond each end.
#pragma once

#include <cstdint>

#include "foundation/GeometryRecords.h"
#include "model/ObjectSettings.h"

class CDrawingWnd;
struct CSectionDef;

// Made for one section and one window, used once and thrown away; the section must outlive it.
class CSectionMarker {
 public:
  CSectionMarker(CDrawingWnd* window, const CSectionDef& section);

  // The whole symbol, on layer 0; nothing in a free drawing sheet, only the layer when the section's line is not to
  // be drawn.
  void Draw();
  // The bare line with the device's current pen and draw mode, for the section command's rubber band.
  void DrawProfile();
  // The end symbols and labels; `end` is 0 at the first point of the line and 1 at its last.
  void DrawOpenArrow(const Point2D& point, int32_t end);
  void DrawFilledArrow(const Point2D& point, int32_t end);
  void DrawLabel(const Point2D& point, int32_t end);

 private:
  bool InStoreyPlan() const;
  // The triangle of an arrow at the end, in plan: its two base corners and its apex.
  void ArrowCorners(const Point2D& point, int32_t end, Point2D corners[3]) const;
  // A line between two points of the symbol's own axes (along the section, across it) placed at the point.
  void LocalLine(const Point2D& point, const Point2D& from, const Point2D& to);

  CDrawingWnd* m_window;
  const CSectionDef& m_section;
  CSectionSettings m_settings;
  double m_angle;      // degrees
  double m_arrowSize;  // negative when the section is looked at from its right
  double m_textHeight;
};
