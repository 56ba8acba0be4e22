// The longitudinal bars of a column elevation segment: a bar near each face between the joints, which the stirrups
// run between.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "design/Rules.h"
#include "drafting/Block.h"
#include "drawings/ColumnElevation.h"
#include "model/MemberRecords.h"
#include "structure/Column.h"

namespace {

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
  }
  DrawStirrupZones(g, s);
}
