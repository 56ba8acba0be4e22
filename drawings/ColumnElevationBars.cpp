// The longitudinal bars of a column elevation segment: a bar near each face, its lap, crank or anchorage hook at the
// top joint, the starter bars where a crank would be too steep, the bars coming up from the storey below, and the
// same bars drawn again beside the elevation as bar shapes with their lengths.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "design/Rules.h"
#include "drafting/Block.h"
#include "drawings/ColumnElevation.h"
#include "drawings/RebarShape.h"
#include "foundation/Angles.h"
#include "model/MemberRecords.h"
#include "model/TextItem.h"
#include "structure/Column.h"

namespace {

constexpr const char* kColumnBarFace = "Times New Roman";

bool ColumnBarAtLeast(double a, double b) { return a >= b - tol(b); }
bool ColumnBarAtMost(double a, double b) { return a <= b + tol(b); }

// Steeper than 1 : 6, with the usual tolerance.
bool ColumnBarSteep(double slope) { return std::fabs(slope) > 1.0 / 6 + tol(1.0 / 6); }

}  // namespace

// The bars of this column exist only with corner bars of some diameter.
bool CColumnElevation::HasColumnBars(const CColumnSegmentRecord& s) {
  const CColumnRebarRecord& bars = s.m_column->m_rebars;
  return bars.m_values[CColumnRebarRecord::CORNER_DIAMETER] > 0 && bars.m_values[CColumnRebarRecord::CORNER_COUNT] > 0;
}

// One side's bar: where it stands, the levels of its joints and how it ends at the top. The left bar looks towards
// +x, the right one towards -x.
CColumnElevation::ColumnBar CColumnElevation::PlanColumnBar(const CColumnSegmentRecord& s, bool left) const {
  const double c = m_columnCover;
  const double top = s.m_columnTop;
  const double bottom = s.m_columnBottom;
  const double diameter = s.m_column->m_rebars.m_values[CColumnRebarRecord::CORNER_DIAMETER];
  const double db = diameter * 0.001;
  const double lb = AnchorageLengthColumn(diameter);
  const double hook = std::max(40 * db, 1.5 * lb);

  // The side's own beams and those across the column.
  const CBeam* own = left ? s.m_leftBeam : s.m_rightBeam;
  const CBeam* other = left ? s.m_rightBeam : s.m_leftBeam;
  const double ownTop = left ? s.m_leftTop : s.m_rightTop;
  const double ownBottom = left ? s.m_leftBottom : s.m_rightBottom;
  const double otherTop = left ? s.m_rightTop : s.m_leftTop;
  const double otherBottom = left ? s.m_rightBottom : s.m_leftBottom;
  const CBeam* base = left ? s.m_baseLeftBeam : s.m_baseRightBeam;
  const CBeam* baseOther = left ? s.m_baseRightBeam : s.m_baseLeftBeam;
  const double baseTop = left ? s.m_baseLeftTop : s.m_baseRightTop;
  const double baseBottom = left ? s.m_baseLeftBottom : s.m_baseRightBottom;
  const double baseOtherTop = left ? s.m_baseRightTop : s.m_baseLeftTop;
  const double baseOtherBottom = left ? s.m_baseRightBottom : s.m_baseLeftBottom;

  ColumnBar bar;
  bar.direction = left ? 1 : -1;
  bar.x = left ? s.m_faceA.x + c : s.m_faceB.x - c;
  bar.xAcross = left ? s.m_faceB.x - c : s.m_faceA.x + c;
  bar.xAbove = left ? s.m_aboveFaceA.x + c : s.m_aboveFaceB.x - c;
  bar.xBelow = left ? s.m_belowFaceA.x + c : s.m_belowFaceB.x - c;
  bar.db = db;
  bar.lb = lb;
  bar.lap = 1.5 * lb;
  bar.hook = hook;
  bar.above = std::fabs(s.m_aboveFaceA.x - s.m_aboveFaceB.x) > tol(s.m_aboveFaceB.x);
  bar.below = std::fabs(s.m_belowFaceA.x - s.m_belowFaceB.x) > tol(s.m_belowFaceB.x);

  const auto spans = [](const CBeam* beam, double beamTop, double beamBottom, double level) {
    return beam && ColumnBarAtLeast(beamTop, level) && ColumnBarAtMost(beamBottom, level);
  };
  bar.ownBottom = spans(base, baseTop, baseBottom, bottom) ? baseTop : bottom;
  if (spans(own, ownTop, ownBottom, top))
    bar.top = ownBottom;
  else if (!own && spans(other, otherTop, otherBottom, top))
    bar.top = otherBottom;
  else
    bar.top = top;
  bar.jointTop = own && ownTop > top + tol(top) ? ownTop : top;
  if (own)
    bar.jointBottom = std::min(top, ownBottom);
  else if (other)
    bar.jointBottom = std::min(top, otherBottom);
  else
    bar.jointBottom = top;
  if (base) {
    bar.baseJointTop = std::max(bottom, baseTop);
    bar.baseJointBottom = std::min(bottom, baseBottom);
  } else if (baseOther) {
    bar.baseJointTop = std::max(bottom, baseOtherTop);
    bar.baseJointBottom = std::min(bottom, baseOtherBottom);
  } else {
    bar.baseJointTop = bar.baseJointBottom = bottom;
  }

  const double depth = bar.jointTop - bar.jointBottom;
  const double slope = bar.above && depth > tol(bar.jointBottom) ? std::fabs(bar.x - bar.xAbove) / depth : 0;
  bar.cranked = bar.above && !ColumnBarSteep(slope);
  if (bar.cranked) return bar;
  bar.anchorTop = bar.jointTop - c;
  const double vertical = bar.anchorTop - bar.jointBottom;
  // Bent into the beam across the column when the hook's level lies within it, else across the column and down.
  bar.intoBeam = other && ColumnBarAtMost(bar.anchorTop, otherTop) && ColumnBarAtLeast(bar.anchorTop, otherBottom);
  if (bar.intoBeam) {
    bar.horizontal = std::max(12 * db, hook - vertical);
  } else {
    bar.horizontal = std::fabs(bar.xAcross - bar.x);
    bar.down = std::max(12 * db, hook - bar.horizontal - vertical);
  }
  return bar;
}

void CColumnElevation::AddBarLine(double x1, double y1, double x2, double y2, CColumnSegmentRecord& s) {
  s.m_block->AddLine(x1, y1, x2, y2, m_barColor);
  s.m_barLines.Append(x1, y1, x2, y2);
}

void CColumnElevation::DrawLongitudinalBars(CColumnSegmentRecord& s) {
  if (!s.m_block || !s.m_column) return;
  const ColumnBar bars[2] = {PlanColumnBar(s, true), PlanColumnBar(s, false)};
  const double g = std::max(bars[0].ownBottom, bars[1].ownBottom);
  // Without corner bars there is no bar to draw; the zones keep their dimensions and labels.
  if (HasColumnBars(s)) {
    AddBarLine(bars[0].x, g, bars[0].x, bars[0].top, s);
    AddBarLine(bars[1].x, g, bars[1].x, bars[1].top, s);
    for (const ColumnBar& bar : bars) {
      // The lap of the bars of the column above.
      if (bar.above) s.m_block->AddLine(bar.xAbove, bar.jointTop, bar.xAbove, bar.jointTop + bar.lap, m_barColor);
      if (bar.cranked) {
        AddBarLine(bar.xAbove, bar.jointTop, bar.x, bar.jointBottom, s);
      } else {
        const double y = bar.anchorTop;
        AddBarLine(bar.x, bar.jointBottom, bar.x, y, s);
        const double end = bar.x + bar.direction * bar.horizontal;
        AddBarLine(bar.x, y, end, y, s);
        if (!bar.intoBeam) AddBarLine(end, y, end, y - bar.down, s);
        // A starter bar completes the lap the hooked bar cannot give.
        if (bar.above)
          s.m_block->AddLine(bar.xAbove, bar.jointTop, bar.xAbove, bar.jointTop - bar.lap, m_barColor);
      }
      // The bar of the storey below: its starter bar where its crank was too steep, else the bar cranked up to this
      // one, cut 0.3 under the joint.
      if (!bar.below) continue;
      const double e = bar.baseJointTop;
      const double a = bar.baseJointBottom;
      if (e - a > tol(a) && ColumnBarSteep(std::fabs(bar.xBelow - bar.x) / (e - a))) {
        AddBarLine(bar.x, e, bar.x, e - bar.lap, s);
      } else {
        AddBarLine(bar.x, e, bar.xBelow, a, s);
        AddBarLine(bar.xBelow, a, bar.xBelow, a - 0.3, s);
      }
    }
  }
  DrawStirrupZones(g, s);
}

// Bar shapes

void CColumnElevation::AddLegText(double length, double x, double y, double angle, CColumnSegmentRecord& s) {
  char text[32];
  std::snprintf(text, sizeof text, "%d", RoundedCentimetres(length));
  s.m_block->AddText(text, x, y, m_dimensionTextHeight, kColumnBarFace, angle, m_textColor, TEXT_ALIGN_CENTRE,
                     TEXT_ALIGN_TOP);
}

// The legs of one bar moved by dx: its own side's bottom up to its vertical part's top, then its hook or its crank
// and lap. Returns the bar's length.
double CColumnElevation::DrawBarShape(const ColumnBar& bar, double dx, CColumnSegmentRecord& s) {
  CBlock* block = s.m_block;
  const double x = bar.x + dx;
  const double verticalTop = bar.cranked ? bar.jointBottom : bar.anchorTop;
  const double vertical = verticalTop - bar.ownBottom;
  block->AddLine(x, bar.ownBottom, x, verticalTop, m_barColor);
  double total = vertical;
  const bool texts = !bar.cranked || std::fabs(bar.xAbove - bar.x) > tol(bar.x);
  if (texts) AddLegText(vertical, x, (bar.ownBottom + verticalTop) / 2, 90, s);
  if (bar.cranked) {
    const double xa = bar.xAbove + dx;
    const double crank = std::hypot(bar.xAbove - bar.x, bar.jointTop - bar.jointBottom);
    block->AddLine(x, bar.jointBottom, xa, bar.jointTop, m_barColor);
    block->AddLine(xa, bar.jointTop, xa, bar.jointTop + bar.lap, m_barColor);
    total += crank + bar.lap;
    if (texts) {
      AddLegText(crank, (x + xa) / 2, (bar.jointBottom + bar.jointTop) / 2,
                 LineAngle(x, bar.jointBottom, xa, bar.jointTop), s);
      AddLegText(bar.lap, xa, bar.jointTop + 0.75 * bar.lb, 90, s);
    }
  } else {
    const double y = bar.anchorTop;
    const double end = x + bar.direction * bar.horizontal;
    block->AddLine(x, y, end, y, m_barColor);
    AddLegText(bar.horizontal, (x + end) / 2, y, 0, s);
    total += bar.horizontal;
    if (!bar.intoBeam) {
      block->AddLine(end, y, end, y - bar.down, m_barColor);
      AddLegText(bar.down, end, y - bar.down / 2, 90, s);
      total += bar.down;
    }
  }
  char text[32];
  std::snprintf(text, sizeof text, "L = %d", RoundedCentimetres(total));
  block->AddText(text, x, (bar.ownBottom + verticalTop) / 2, m_dimensionTextHeight, kColumnBarFace, 90, m_textColor,
                 TEXT_ALIGN_CENTRE, TEXT_ALIGN_BASELINE);
  // The separate starter bar of a hooked bar under a column above: 2 laps long, beside the shape.
  if (bar.above && !bar.cranked) {
    const double xs = x + bar.direction * 1.1 * bar.horizontal;
    block->AddLine(xs, bar.jointTop - bar.lap, xs, bar.jointTop + bar.lap, m_barColor);
    std::snprintf(text, sizeof text, "L = %d", RoundedCentimetres(3 * bar.lb));
    block->AddText(text, xs, bar.jointTop, m_dimensionTextHeight, kColumnBarFace, 90, m_textColor,
                   TEXT_ALIGN_CENTRE, TEXT_ALIGN_TOP);
  }
  return total;
}

void CColumnElevation::DrawBarShapes(CColumnSegmentRecord& s) {
  if (!s.m_block || !s.m_column || !HasColumnBars(s)) return;
  const ColumnBar left = PlanColumnBar(s, true);
  const ColumnBar right = PlanColumnBar(s, false);
  s.m_block->RecomputeExtent();
  const Box2D& extent = s.m_block->m_extents;
  const double shift =
      std::isfinite(extent.maxX) && extent.maxX >= extent.minX ? extent.maxX - s.m_faceA.x + 0.2 : 0.2;
  DrawBarShape(left, shift, s);
  const double dimensionX = s.m_faceB.x + 0.2;
  if (left.above) AddVerticalDimension(s.m_block, dimensionX, left.jointTop, left.jointTop + left.lap, -1);
  const double r = left.cranked ? 0 : left.horizontal - std::fabs(left.x - left.xAbove);
  double q = 0;
  if (!right.cranked && right.above)
    q = right.hook - (right.jointTop - m_columnCover - right.jointBottom) - std::fabs(right.x - right.xAbove);
  m_measuredLength = DrawBarShape(right, shift + 0.2 + r + q, s);
  // One text where the two laps' dimensions fall on the same place.
  if (right.cranked && !(left.above && std::fabs(left.jointTop - right.jointTop) <= tol(right.jointTop)))
    AddVerticalDimension(s.m_block, dimensionX, right.jointTop, right.jointTop + right.lap, -1);
}
