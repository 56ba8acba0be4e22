// The beams of the storey below in a column elevation segment: their bars and stirrups in the stubs at the column's
// base, the bars' ends in the joint, and the marks of the first stirrup 5 cm from the column face.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "design/Rules.h"
#include "drafting/Block.h"
#include "drawings/ColumnElevation.h"
#include "drawings/RebarShape.h"
#include "foundation/Intersections.h"
#include "model/MemberRecords.h"
#include "model/TextItem.h"
#include "structure/Beam.h"
#include "structure/ClearSpans.h"
#include "structure/MemberChains.h"

namespace {

constexpr const char* kBaseBeamFace = "Times New Roman";
// Every bar of a base beam is anchored as a 14 mm bar; 12 of them is the shortest bent leg.
constexpr double kBaseBeamBarDiameter = 14;
constexpr double kBaseBeamShortestLeg = 0.168;
// A zone that would need more stirrups than this is no beam; it stops there.
constexpr int32_t kBaseBeamStirrupLimit = 100000;

int32_t BaseBeamStirrupsBetween(double length, double spacing) {
  if (!(spacing > 0) || !(length > 0)) return 0;
  const double v = length / spacing - 1;
  const double n = std::ceil(v - tol(v));
  if (!(n > 0)) return 0;
  return n > kBaseBeamStirrupLimit ? kBaseBeamStirrupLimit : static_cast<int32_t>(n);
}

}  // namespace

// The spacing text of a stub's zone between two of its stirrups, with its short line and the circles at them.
void CColumnElevation::AddBaseBeamSpacingMark(double x1, double x2, double y, double spacing, CColumnSegmentRecord& s) {
  CBlock* block = s.m_block;
  char text[32];
  std::snprintf(text, sizeof text, "%d", RoundedCentimetres(spacing));
  block->AddText(text, (x1 + x2) / 2, y, m_dimensionTextHeight, kBaseBeamFace, 0, m_textColor, TEXT_ALIGN_CENTRE,
                 TEXT_ALIGN_BASELINE);
  block->AddLine(std::min(x1, x2) - 0.04, y, std::max(x1, x2) + 0.04, y, m_dimensionColor);
  block->AddCircle(x1, y, 0.01, m_dimensionColor);
  block->AddCircle(x2, y, 0.01, m_dimensionColor);
}

void CColumnElevation::DrawBaseBeamStirrups(CColumnSegmentRecord& s) {
  if (!s.m_block) return;
  for (const bool left : {true, false}) {
    const CBeam* beam = left ? s.m_baseLeftBeam : s.m_baseRightBeam;
    if (!beam) continue;
    // Away from the column: -x for the left stub, +x for the right one.
    const double out = left ? -1 : 1;
    const double h = beam->m_height;
    const double f = left ? s.m_baseLeftFace : s.m_baseRightFace;
    const double stub = ColumnElevationLongStub(beam) ? 3 * h : h;
    const double top = left ? s.m_baseLeftTop : s.m_baseRightTop;
    const double bottom = left ? s.m_baseLeftBottom : s.m_baseRightBottom;
    const double yb = bottom + m_beamCover;
    const double yt = top - m_beamCover;
    const double end = f + out * stub;
    if (BaseBeamHasBars(beam, false)) s.m_block->AddLine(end, yb, f, yb, m_barColor);
    if (BaseBeamHasBars(beam, true)) s.m_block->AddLine(end, yt, f, yt, m_barColor);

    const double d = beam->m_rebars.m_values[CRebarRecord::STIRRUP_SPACING] * 0.01 / 2;
    const bool cantilever = left ? IsLeftCantilever(beam) : IsRightCantilever(beam);
    const double c = cantilever || GetClearSpanLength(beam) < 4 * (d + h) ? stub : 2 * h;
    const auto stirrup = [&](double x, bool once) {
      if (once)
        s.m_block->AddLineIfNew(x, yb, x, yt, m_barColor);
      else
        s.m_block->AddLine(x, yb, x, yt, m_barColor);
    };
    const double mid = (yb + yt) / 2;
    // The confinement zone at half the spacing, its first stirrup 5 cm from the column face.
    stirrup(f + out * c, true);
    stirrup(f + out * 0.05, true);
    const int32_t n = BaseBeamStirrupsBetween(c, d);
    const double step = (c - 0.05) / (n + 1);
    for (int32_t i = 1; i <= n; ++i) stirrup(f + out * (c - step * i), false);
    if (d > 0) AddBaseBeamSpacingMark(f + out * (c - step * n), f + out * 0.05, mid, d, s);

    // The rest of the stub at the full spacing.
    const double rest = stub - c;
    if (rest <= 1e-7) continue;
    stirrup(f + out * c, true);
    stirrup(end, true);
    const int32_t m = BaseBeamStirrupsBetween(rest, 2 * d);
    const double restStep = rest / (m + 1);
    for (int32_t i = 1; i <= m; ++i) stirrup(end - out * restStep * i, false);
    if (d > 0) AddBaseBeamSpacingMark(end - out * restStep, end - out * 2 * restStep, mid, 2 * d, s);
  }
}

// A bar group of no diameter or no bars draws nothing.
bool CColumnElevation::BaseBeamHasBars(const CBeam* beam, bool topFace) {
  const auto& v = beam->m_rebars.m_values;
  const auto group = [&v](int32_t diameter, int32_t count) { return v[diameter] > 0 && v[count] > 0; };
  if (topFace)
    return group(CRebarRecord::THROUGH_DIAMETER, CRebarRecord::THROUGH_COUNT) ||
           group(CRebarRecord::LEFT_TOP_DIAMETER, CRebarRecord::LEFT_TOP_COUNT) ||
           group(CRebarRecord::RIGHT_TOP_DIAMETER, CRebarRecord::RIGHT_TOP_COUNT) ||
           group(CRebarRecord::BENT_DIAMETER, CRebarRecord::BENT_COUNT);
  return group(CRebarRecord::STRAIGHT_DIAMETER, CRebarRecord::STRAIGHT_COUNT) ||
         group(CRebarRecord::BENT_DIAMETER, CRebarRecord::BENT_COUNT) ||
         group(CRebarRecord::LEFT_BOTTOM_DIAMETER, CRebarRecord::LEFT_BOTTOM_COUNT) ||
         group(CRebarRecord::RIGHT_BOTTOM_DIAMETER, CRebarRecord::RIGHT_BOTTOM_COUNT);
}

void CColumnElevation::DrawBaseBeamBars(CColumnSegmentRecord& s) {
  if (!s.m_block) return;
  const double lb = AnchorageLengthBeam(kBaseBeamBarDiameter);
  for (const bool left : {true, false}) {
    const CBeam* beam = left ? s.m_baseLeftBeam : s.m_baseRightBeam;
    if (!beam) continue;
    // Towards the column: +x from the left stub, -x from the right one.
    const double in = left ? 1 : -1;
    const double f = left ? s.m_baseLeftFace : s.m_baseRightFace;
    const double top = left ? s.m_baseLeftTop : s.m_baseRightTop;
    const double bottom = left ? s.m_baseLeftBottom : s.m_baseRightBottom;
    for (const bool topFace : {false, true}) {
      if (!BaseBeamHasBars(beam, topFace)) continue;
      const double y = topFace ? top - m_beamCover : bottom + m_beamCover;
      // A hook bends up from a bottom bar and down from a top one.
      const double up = topFace ? -1 : 1;
      if (SupportAnchorsBars(beam, left ? 1 : 0, topFace ? 3 : 4)) {
        const double x = f + in * lb;
        s.m_block->AddLine(f, y, x, y, m_barColor);
        if (!m_beamSteelRibbed) s.m_block->AddLine(x, y, x - in * 0.04, y + up * 0.04, m_barColor);
        continue;
      }
      bool crossed = false;
      const Segment2D level{{-9999, y}, {9999, y}};
      for (int32_t i = 0; i < s.m_outlineLines.GetCount() && !crossed; ++i) {
        const ColumnElevationLine& o = s.m_outlineLines[i];
        Point2D hit{};
        crossed = IntersectSegments(level, Segment2D{{o.x1, o.y1}, {o.x2, o.y2}}, hit) != 0;
      }
      if (crossed) {
        // Bent inside the column.
        const double across = s.m_baseRightFace - m_columnCover - s.m_belowFaceA.x;
        const double x = f + in * across;
        const double leg = std::max(lb - across, kBaseBeamShortestLeg);
        s.m_block->AddLine(f, y, x, y, m_barColor);
        s.m_block->AddLine(x, y, x, y + up * leg, m_barColor);
        if (!m_beamSteelRibbed) s.m_block->AddLine(x, y + up * leg, x - in * 0.04, y + up * (leg - 0.04), m_barColor);
        continue;
      }
      // Through the joint, anchored beyond the face of the other side.
      const double x = left ? s.m_baseRightFace + lb : s.m_baseLeftFace - lb;
      AddClippedBarLine(f, y, x, y, s);
      if (!m_beamSteelRibbed) AddClippedBarLine(x, y, x - in * 0.04, y + up * 0.04, s);
    }
  }
}

void CColumnElevation::AddClippedBarLine(double x1, double y1, double x2, double y2, CColumnSegmentRecord& s) {
  if (!s.m_block) return;
  const double xmin = s.m_baseLeftEnd;
  const double xmax = s.m_baseRightEnd;
  if ((x1 > xmax && x2 > xmax) || (x1 < xmin && x2 < xmin)) return;
  Point2D a{x1, y1};
  Point2D b{x2, y2};
  const Segment2D line{a, b};
  const auto clip = [&line](Point2D& p, double x) {
    Point2D hit{};
    if (IntersectSegments(line, Segment2D{{x, 9999}, {x, -9999}}, hit)) p = hit;
  };
  if (a.x > xmax) clip(a, xmax);
  if (b.x > xmax) clip(b, xmax);
  if (a.x < xmin) clip(a, xmin);
  if (b.x < xmin) clip(b, xmin);
  s.m_block->AddLine(a.x, a.y, b.x, b.y, m_barColor);
}

void CColumnElevation::DrawFaceOffsetMarks(CColumnSegmentRecord& s) {
  if (!s.m_block) return;
  for (const bool left : {true, false}) {
    const CBeam* beam = left ? s.m_baseLeftBeam : s.m_baseRightBeam;
    if (!beam) continue;
    const double y = (left ? s.m_baseLeftBottom : s.m_baseRightBottom) - 0.1;
    // The 5 cm from the column face to the first stirrup: x0 the stirrup, x1 the face.
    const double x1 = left ? s.m_baseLeftFace : s.m_baseRightFace;
    const double x0 = left ? x1 - 0.05 : x1 + 0.05;
    s.m_block->AddLine(std::min(x0, x1) - 0.02, y, std::max(x0, x1) + 0.02, y, m_dimensionColor);
    for (double x : {x0, x1}) {
      s.m_block->AddLine(x, y - 0.02, x, y + 0.02, m_dimensionColor);
      s.m_block->AddCircle(x, y, 0.005, m_dimensionColor);
    }
    s.m_block->AddText("5", (x0 + x1) / 2, y, m_markTextHeight, kBaseBeamFace, 0, m_textColor, TEXT_ALIGN_CENTRE,
                       TEXT_ALIGN_BASELINE);
  }
}
