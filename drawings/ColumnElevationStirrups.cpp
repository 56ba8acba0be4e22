// The stirrups of a column elevation segment: the joint at the top, the two confinement zones and the middle zone,
// each with its dimension and its zone label, and the vertical dimension the bar shapes use as well.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "design/Materials.h"
#include "design/Rules.h"
#include "drafting/Block.h"
#include "drawings/ColumnElevation.h"
#include "drawings/RebarItems.h"
#include "drawings/RebarShape.h"
#include "foundation/Distances.h"
#include "foundation/Intersections.h"
#include "foundation/PolygonOps.h"
#include "model/MemberRecords.h"
#include "model/TextItem.h"
#include "structure/BuildingContour.h"
#include "structure/Column.h"

namespace {

// A spacing never designed, or typed as 0 or less, places nothing: every count below is formed only from a positive
// one. A zone that would need more stirrups than this is not a column anyone can build; it stops there rather than
// running on.
constexpr int32_t kColumnStirrupLimit = 100000;

// The intermediate stirrups of a zone of the length at the spacing: ceil(length/s - 1), the step length/(n + 1). The
// count is taken with the usual tolerance so that a zone of exactly k spacings gets k - 1.
int32_t ColumnStirrupsBetween(double length, double spacing) {
  if (!(spacing > 0) || !(length > 0)) return 0;
  const double v = length / spacing - 1;
  const double n = std::ceil(v - tol(v));
  if (!(n > 0)) return 0;
  return n > kColumnStirrupLimit ? kColumnStirrupLimit : static_cast<int32_t>(n);
}

// The label's count: the whole part of (length/s - 1), which the label prints plus 2.
int32_t ColumnStirrupLabelCount(double length, double spacing) {
  const double v = length / spacing - 1;
  const double n = std::trunc(v + (v < 0 ? -tol(v) : tol(v)));
  return static_cast<int32_t>(std::clamp(n, -2.0, static_cast<double>(kColumnStirrupLimit)));
}

// The section size a confinement zone is never shorter than: the mean radius of a round column, else its longest
// outline edge.
double ColumnStirrupSectionSize(const CColumn* column) {
  if (column->HasOption(OPTION_CIRCLECOLUMN)) return GetMeanRadius(column);
  const std::vector<Point2D> points = column->GetOutlinePoints();
  double longest = 0;
  for (size_t i = 0; i < points.size(); ++i)
    longest = std::max(longest, PointDistance2D(points[i], points[(i + 1) % points.size()]));
  return longest;
}

bool ColumnStirrupAtLeast(double a, double b) { return a >= b - tol(b); }

}  // namespace

bool CColumnElevation::DrawStirrupAt(double y, CColumnSegmentRecord& s) {
  const Segment2D level{{-99999, y}, {99999, y}};
  double smallest = 9999;
  double largest = -9999;
  for (int32_t i = 0; i < s.m_barLines.GetCount(); ++i) {
    const ColumnElevationLine& bar = s.m_barLines[i];
    Point2D hit{};
    if (!IntersectSegments(level, Segment2D{{bar.x1, bar.y1}, {bar.x2, bar.y2}}, hit)) continue;
    smallest = std::min(smallest, hit.x);
    largest = std::max(largest, hit.x);
  }
  if (smallest > 9998 || largest < -9998) return false;
  // A level that meets one bar line only still counts; its line has no length and is not added.
  if (s.m_block) s.m_block->AddLineIfNew(smallest, y, largest, y, m_barColor);
  ++m_stirrupCount;
  // A stirrup is bent once however many zones place it: the segment counts those it draws, each level once.
  if (!(largest - smallest > tol(largest))) return false;
  for (double level : m_stirrupLevels)
    if (std::fabs(level - y) <= tol(y)) return true;
  m_stirrupLevels.push_back(y);
  ++s.m_stirrups;
  return true;
}

// Returns the number placed and their step.
int32_t CColumnElevation::DrawStirrupsBetween(double from, double length, double spacing, double direction,
                                              CColumnSegmentRecord& s, double& step) {
  const int32_t n = ColumnStirrupsBetween(length, spacing);
  step = length / (n + 1);
  for (int32_t i = 1; i <= n; ++i) DrawStirrupAt(from + direction * step * i, s);
  return n;
}

void CColumnElevation::AddStirrupZone(double from, double length, double spacing, double direction, double x,
                                      int32_t endsDrawn, CColumnSegmentRecord& s) {
  double step = 0;
  const int32_t n = DrawStirrupsBetween(from, length, spacing, direction, s, step);
  if (!(spacing > 0) || !s.m_block) return;
  // The label stands in the middle gap of the zone. It counts the zone's two ends only where they are drawn: at the
  // top of the top storey the bars bend into the beam below the level of the joint's top, and no stirrup stands there.
  const double lower = direction > 0 ? from + (n / 2) * step : from - (n / 2) * step;
  const int32_t diameter = s.m_column->m_rebars.m_values[CColumnRebarRecord::TIE_DIAMETER];
  AddStirrupZoneLabel(s.m_block, x, lower, lower + step, spacing,
                      ColumnStirrupLabelCount(length, spacing) - (2 - endsDrawn), diameter);
}

void CColumnElevation::DrawStirrupZones(double a, CColumnSegmentRecord& s) {
  if (!s.m_column) return;
  const CColumnRebarRecord& bars = s.m_column->m_rebars;
  const double s1 = bars.m_values[CColumnRebarRecord::TIE_SPACING] * 0.01;
  const double s2 = bars.m_values[CColumnRebarRecord::TIE_CONFINEMENT_SPACING] * 0.01;
  const double s3 = bars.m_values[CColumnRebarRecord::TIE_MIDDLE_SPACING] * 0.01;
  const double lt = s.m_leftTop;
  const double lb = s.m_leftBottom;
  const double rt = s.m_rightTop;
  const double rb = s.m_rightBottom;
  const double n = s.m_faceB.x + 0.2;
  const double centre = (s.m_faceA.x + s.m_faceB.x) / 2;

  double t = std::min(lb, rb);
  const double hn = t - a;
  double d = std::max(hn / 6, 0.5);
  const double anchorage = 1.5 * AnchorageLengthColumn(bars.m_values[CColumnRebarRecord::CORNER_DIAMETER]);
  if (m_bottomConfinementLb && anchorage > d) d = anchorage;
  double e = std::max(hn / 6, 0.5);

  // The joint: a beam on one side only lends its levels to the other.
  double z[4] = {lt, lb, rt, rb};
  if (!s.m_leftBeam && s.m_rightBeam) z[0] = rt, z[1] = rb;
  if (!s.m_rightBeam && s.m_leftBeam) z[2] = lt, z[3] = lb;
  SortDoubles(z, 4);
  const double overlap = z[2] - z[1];
  double j = 0;
  // Where both beams frame in over at least s3 the joint has its own stirrups; a spacing of 0 or less still gives
  // the overlap its end stirrups when there is an overlap at all.
  if (ColumnStirrupAtLeast(overlap, s3) && overlap > tol(0)) {
    bool drawn[4] = {};
    for (int32_t k = 3; k >= 0; --k) drawn[k] = DrawStirrupAt(z[k], s);
    double step = 0;
    DrawStirrupsBetween(z[2], z[3] - z[2], s2, 1, s, step);
    AddStirrupZone(z[1], overlap, s3, 1, centre, drawn[1] + drawn[2], s);
    DrawStirrupsBetween(z[0], z[1] - z[0], s2, 1, s, step);
  } else {
    const double top = std::max(lt, rt);
    j = top - t;
    t = top;
  }

  const double u = ColumnStirrupSectionSize(s.m_column);
  d = std::max(d, u);
  e = std::max(e, u);
  const double lm = hn - d - e;

  double m = t;
  if (s.m_rightBeam && t > rb)
    m = rb;
  else if (s.m_leftBeam && !s.m_rightBeam && t > lb)
    m = lb;

  if (s1 > 0 ? ColumnStirrupAtLeast(lm, 2 * s1) : lm >= 0) {
    const bool top = DrawStirrupAt(t, s);
    const bool topZone = DrawStirrupAt(t - e - j, s);
    const bool bottom = DrawStirrupAt(a, s);
    const bool bottomZone = DrawStirrupAt(a + d, s);
    AddStirrupZone(a, d, s2, 1, centre, bottom + bottomZone, s);
    AddVerticalDimension(s.m_block, n, a, a + d, -1);
    AddStirrupZone(t, j + e, s2, -1, centre, top + topZone, s);
    AddVerticalDimension(s.m_block, n, m - e, m, -1);
    AddStirrupZone(a + d, lm, s1, 1, centre, bottomZone + topZone, s);
    AddVerticalDimension(s.m_block, n, a + d, m - e, -1);
  } else {
    const bool top = DrawStirrupAt(t, s);
    const bool bottom = DrawStirrupAt(a, s);
    AddStirrupZone(a, t - a, s2, 1, centre, top + bottom, s);
    AddVerticalDimension(s.m_block, n, a, m, -1);
  }

  // The joint's dimensions, up to the top of the beam that frames it.
  double chainEnd = m;
  if (s.m_rightBeam || s.m_leftBeam) {
    const double bottom = s.m_rightBeam ? rb : lb;
    const double top = s.m_rightBeam ? rt : lt;
    if (m < bottom) AddVerticalDimension(s.m_block, n, m, bottom, -1);
    AddVerticalDimension(s.m_block, n, bottom, top, -1);
    chainEnd = top;
  }
  AddVerticalDimension(s.m_block, n + 0.2, a, chainEnd, -1);
}

// Dimensions

void CColumnElevation::AddDimensionMarks(CBlock* block, double x, double y1, double y2) {
  block->AddLineIfNew(x, y1 - 0.04, x, y2 + 0.04, m_dimensionColor);
  block->AddLineIfNew(x - 0.04, y1, x + 0.04, y1, m_dimensionColor);
  block->AddLineIfNew(x - 0.04, y2, x + 0.04, y2, m_dimensionColor);
  block->AddCircleIfNew(x, y1, 0.01, m_dimensionColor);
  block->AddCircleIfNew(x, y2, 0.01, m_dimensionColor);
}

void CColumnElevation::AddVerticalDimension(CBlock* block, double x, double y1, double y2, double value) {
  if (!block) return;
  AddDimensionMarks(block, x, y1, y2);
  const double shown = std::fabs(value + 1) > 2e-7 ? value : y2 - y1;
  char text[32];
  std::snprintf(text, sizeof text, "%d", RoundedCentimetres(shown));
  block->AddText(text, x - 0.01, (y1 + y2) / 2, m_dimensionTextHeight, "Times New Roman", 90, m_textColor,
                 TEXT_ALIGN_CENTRE, TEXT_ALIGN_BASELINE);
}

void CColumnElevation::AddStirrupZoneLabel(CBlock* block, double x, double y1, double y2, double spacing, int32_t count,
                                           int32_t diameter) {
  if (!block) return;
  AddDimensionMarks(block, x, y1, y2);
  char text[64];
  std::snprintf(text, sizeof text, "%d%s%d/%d", count + 2, BarSign(GetColumnStirrupSteelGrade()), diameter,
                RoundedCentimetres(spacing));
  block->AddText(text, x - 0.04, (y1 + y2) / 2, 1.2 * m_dimensionTextHeight, "Symbol", 90, m_textColor,
                 TEXT_ALIGN_CENTRE, TEXT_ALIGN_BASELINE);
}
