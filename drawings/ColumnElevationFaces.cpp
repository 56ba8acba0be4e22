/*
 * Finds the two points where a horizontal cut through a given point crosses a column's outline,
 * once the outline is turned so that the section direction lies along x. SectionExtentAtPoint
 * looks up the node there, takes its first column or else makes a temporary one from its first
 * panel, and hands it to SectionExtentAlongLine. Both results stay in the turned frame, so a
 * caller that wants plan coordinates has to turn them back by the angle.
 */
#include "drawings/ColumnElevationFaces.h"

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/Angles.h"
#include "foundation/Intersections.h"
#include "model/DrawingWndModel.h"
#include "model/Node.h"
#include "model/ObjectKinds.h"
#include "structure/Beam.h"
#include "structure/Column.h"
#include "structure/PanelColumn.h"

namespace {

// Far enough beyond any plan for the cut line to cross the whole section.
constexpr double kColumnCutReach = 99999;
constexpr double kColumnFaceUnset = 1.7e200;

}  // namespace

bool SectionExtentAlongLine(const CDrawObject* column, const Point2D& point, double angle, Point2D& a, Point2D& b) {
  a = {kColumnFaceUnset, point.y};
  b = {-kColumnFaceUnset, point.y};
  if (!column) return false;
  std::vector<Point2D> outline = column->GetOutlinePoints();
  for (Point2D& p : outline) RotatePointInPlace(point, p, -angle);
  const Segment2D cut{{-kColumnCutReach, point.y}, {kColumnCutReach, point.y}};
  bool met = false;
  for (size_t i = 0; i < outline.size(); ++i) {
    const Segment2D edge{outline[i], outline[(i + 1) % outline.size()]};
    Point2D hit{};
    if (!IntersectSegments(cut, edge, hit)) continue;
    met = true;
    // Two separate tests, not an else: the first hit has to replace both start values, and an
    // outline touched at a single point gives A equal to B.
    if (hit.x < a.x) a = hit;
    if (hit.x > b.x) b = hit;
  }
  return met;
}

bool SectionExtentAtPoint(CDrawingWndModel* window, const Point2D& point, double angle, Point2D& a, Point2D& b) {
  a = b = point;
  CNode* node = window ? window->FindNodeAt(point.x, point.y) : nullptr;
  if (!node) return false;
  Point2D faceA{}, faceB{};
  bool met = false;
  if (const CDrawObject* column = node->GetFirstColumn()) {
    met = SectionExtentAlongLine(column, point, angle, faceA, faceB);
  } else {
    for (int32_t i = 0; i < node->GetMemberCount(NODE_LIST_BEAMS); ++i) {
      const CDrawObject* member = node->MemberAt(NODE_LIST_BEAMS, i);
      if (!member || member->GetKind() != KIND_BEAM || member->GetSubtype() != BEAM_SUBTYPE_PANEL) continue;
      const auto panelColumn = std::make_unique<CColumn>(window);
      MakeColumnFromPanel(static_cast<const CBeam*>(member), panelColumn.get());
      met = SectionExtentAlongLine(panelColumn.get(), point, angle, faceA, faceB);
      // The first panel decides, even when the line misses it; later panels are not tried.
      break;
    }
  }
  if (!met) return false;
  a = faceA;
  b = faceB;
  return true;
}
