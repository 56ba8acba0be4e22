// The axis dimension chains of a plan drawing generated from a storey: along the storey's enlarged contour, the
// distances between the axes that cross each edge at right angles.
#include "drawings/AxisDimensionChains.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "drafting/Block.h"
#include "foundation/Angles.h"
#include "foundation/Distances.h"
#include "foundation/GeometryRecords.h"
#include "foundation/Intersections.h"
#include "foundation/ObjectSet.h"
#include "foundation/ObjectSetWalk.h"
#include "foundation/PolygonOps.h"
#include "foundation/TextUtils.h"
#include "model/DesignSettings.h"
#include "model/DrawObject.h"
#include "model/ModelGeometry.h"
#include "model/ObjectKinds.h"
#include "model/ObjectSettings.h"
#include "platform/win32.h"
#include "shell/DrawingWnd.h"
#include "structure/MemberGeometry.h"

namespace {

// An axis is dimensioned on an edge only when it stands at right angles to it, the cosine between them within this.
constexpr double kAxisChainRightAngle = 1e-7;
// Chains whose direction points this way would have their texts upside down: they turn half a turn.
constexpr double kAxisChainUprightLow = 90.0000091;
constexpr double kAxisChainUprightHigh = 270.0000271;
constexpr int32_t kAxisChainAlignCentre = 6;
constexpr int32_t kAxisChainAlignBaseline = 24;
// The most digits a length text is given after the point.
constexpr int32_t kAxisChainMostDecimals = 15;

Point2D AxisChainAlong(const Point2D& p, double degrees, double distance) {
  return {p.x + distance * std::cos(degrees * DEG_TO_RAD), p.y + distance * std::sin(degrees * DEG_TO_RAD)};
}

Point2D AxisChainMiddle(const Point2D& a, const Point2D& b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

// Where the plan's axes at right angles to the edge meet the edge's line, in the object set's order.
std::vector<Point2D> AxisChainCrossings(CDrawingWnd* plan, const Segment2D& edge) {
  std::vector<Point2D> points;
  Line2D line{};
  if (LineFromPoints(edge.p1, edge.p2, line) != STATUS_DONE) return points;
  ForEach<CDrawObject>(plan->GetObjectTable(), [&](CDrawObject* object) {
    Segment2D axis{};
    if (object->GetKind() != KIND_AXIS || !object->GetSegment(axis) || PointsEqual2D(axis.p1, axis.p2)) return;
    Point2D crossing{};
    if (std::fabs(SegmentCosine(edge, axis)) <= kAxisChainRightAngle && IntersectLineSegment(line, axis, crossing))
      points.push_back(crossing);
  });
  return points;
}

// A length as the dimension settings write it (metres or centimetres, their decimals, trailing zeros off), centred
// on its baseline a text distance off the chain.
void AddAxisChainText(CBlock* block, const CDimensionSettings& s, double length, const Point2D& at, double angle) {
  int32_t decimals = s.m_decimals;
  if (decimals < 0) decimals = 0;
  if (decimals > kAxisChainMostDecimals) decimals = kAxisChainMostDecimals;
  char format[16];
  SnprintfC(format, sizeof format, "%%.%df", decimals);
  char text[64];
  FormatDoubleTrimmed(text, format, length * (s.m_unitCm ? 100.0 : 1.0));
  block->AddText(text, at.x, at.y, s.m_textHeight, s.m_font.lfFaceName, angle, s.m_textColor, kAxisChainAlignCentre,
                 kAxisChainAlignBaseline);
  block->OffsetLastText(s.m_textOffset);
}

void FinishAxisChainBlock(CBlock* block) {
  block->RebuildGeometry();
  block->UpdateFromLinks();
  block->FinishGeometry();
  block->RecomputeExtent();
}

// The two chains of one edge's crossings (two at least) as one block of the drawing.
void AddAxisChainBlock(CDrawingWnd* drawing, const CDimensionSettings& s, std::vector<Point2D>& points,
                       const Point2D& centroid) {
  const bool detail = s.m_rowEnabled[DIMENSION_DETAIL_ROW] != 0;
  const bool total = s.m_rowEnabled[DIMENSION_TOTAL_ROW] != 0;
  SortPointsAlongAxis(points.data(), static_cast<int32_t>(points.size()));
  const Point2D first = points.front();
  const Point2D last = points.back();
  const Point2D middle = AxisChainMiddle(first, last);

  // The texts read from left to right or from bottom to top.
  double angle = LineAngle(first.x, first.y, last.x, last.y);
  if (angle > kAxisChainUprightLow && angle <= kAxisChainUprightHigh) {
    angle += 180;
    NormalizeAngle(angle);
  }
  // The total chain lies on the side away from the contour's centre.
  const Point2D normal = AxisChainAlong({0, 0}, angle + 90, 1.0);
  const double towardsCentre = (centroid.x - middle.x) * normal.x + (centroid.y - middle.y) * normal.y;
  const double outward = towardsCentre < 0 ? angle + 90 : angle - 90;
  const Point2D offset = AxisChainAlong({0, 0}, outward, s.m_rowSpacing);
  const auto out = [&offset](const Point2D& p) { return Point2D{p.x + offset.x, p.y + offset.y}; };

  const Point2D firstEnd = AxisChainAlong(first, angle, -s.m_lineExtension);
  const Point2D lastEnd = AxisChainAlong(last, angle, s.m_lineExtension);
  const double radius = s.m_terminatorSize / 2;

  auto* block = new CBlock(drawing);
  if (detail) block->AddLine(firstEnd.x, firstEnd.y, lastEnd.x, lastEnd.y, s.m_lineColor);
  if (total) {
    block->AddCircle(out(first).x, out(first).y, radius, s.m_terminatorColor);
    block->AddCircle(out(last).x, out(last).y, radius, s.m_terminatorColor);
    block->AddLine(out(firstEnd).x, out(firstEnd).y, out(lastEnd).x, out(lastEnd).y, s.m_lineColor);
  }
  if (detail)
    for (const Point2D& p : points) block->AddCircle(p.x, p.y, radius, s.m_terminatorColor);
  if (total) AddAxisChainText(block, s, PointDistance2D(first, last), AxisChainMiddle(out(first), out(last)), angle);
  if (detail)
    for (size_t i = 0; i + 1 < points.size(); ++i)
      AddAxisChainText(block, s, PointDistance2D(points[i], points[i + 1]), AxisChainMiddle(points[i], points[i + 1]),
                       angle);

  block->AssignHandle();
  FinishAxisChainBlock(block);
  drawing->GetObjectTable()->Add(block);
  FinishAxisChainBlock(block);
}

}  // namespace

void DrawAxisDimensionChains(CDrawingWnd* plan, CDrawingWnd* drawing) {
  if (!plan || !drawing || !g_objectSettings || !g_designSettings || !plan->GetObjectTable() ||
      !drawing->GetObjectTable())
    return;
  const CDimensionSettings& s = g_objectSettings->m_dimension;
  if (!s.m_rowEnabled[DIMENSION_DETAIL_ROW] && !s.m_rowEnabled[DIMENSION_TOTAL_ROW]) return;
  std::vector<Point2D> contour = plan->GetContour();
  const auto n = static_cast<int32_t>(contour.size());
  // Fewer points enclose nothing to dimension along.
  if (n < 3) return;
  OffsetPolygon(contour.data(), n, g_designSettings->m_detailDrawing.m_axisChainDistance);
  Point2D centroid{};
  PolygonCentroid(contour.data(), n, &centroid.x, &centroid.y);
  for (int32_t i = 0; i < n; ++i) {
    const Segment2D edge{contour[static_cast<size_t>(i)], contour[static_cast<size_t>((i + 1) % n)]};
    if (PointsEqual2D(edge.p1, edge.p2)) continue;
    std::vector<Point2D> points = AxisChainCrossings(plan, edge);
    if (points.size() >= 2) AddAxisChainBlock(drawing, s, points, centroid);
  }
}
