// The web bars, the bent-up bars and the stirrups of a span of a beam line: their lines over the elevation, their
// shapes under it and their items in a measuring run.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "design/Materials.h"
#include "design/Rules.h"
#include "drafting/Block.h"
#include "drawings/BeamElevation.h"
#include "drawings/RebarShape.h"
#include "drawings/RebarShapeCreators.h"
#include "foundation/GeometryRecords.h"
#include "model/ElementMeasures.h"
#include "model/MemberRecords.h"
#include "model/ObjectKinds.h"
#include "model/TextItem.h"
#include "resources/drawings.h"
#include "shell/DrawingWnd.h"
#include "structure/Beam.h"
#include "structure/MemberChains.h"

namespace {

constexpr double kStirrupsDotRadius = 0.01;

// Draws a hook as one stroke from (x, y), with the angle counted anticlockwise from the x axis, so
// 315 runs down to the right and 225 down to the left. A length of zero or less draws nothing, so
// callers can pass on a hook length untested.
void StirrupsHook(CBlock& block, double x, double y, double length, double degrees, int32_t color) {
  if (length <= 0) return;
  const double a = degrees * M_PI / 180;
  block.AddLine(x, y, x + length * std::cos(a), y + length * std::sin(a), color);
}

// A count of stirrups, rounded half away from zero; never negative and never past what an int holds.
int32_t StirrupsCount(double value) {
  const double rounded = std::round(value);
  // Written as a negated test so that a value that is not a number also gives 0.
  if (!(rounded > 0)) return 0;
  // A quarter of the int range leaves room to multiply the count by up to four stirrup sets
  // without overflow.
  constexpr double largest = std::numeric_limits<int32_t>::max() / 4;
  return static_cast<int32_t>(std::min(rounded, largest));
}

}  // namespace

// Web bars

void CBeamElevation::DrawWebBars(const BeamSpanContext& s) {
  // A cantilever gets no web bars of its own, because those of the span beside it are carried
  // through it. The outline block is needed even in a measuring run, since this return comes
  // before the item is added.
  if (s.leftCantilever || s.rightCantilever || !m_outlineBlock) return;
  int32_t layers = 0, d = 0;
  GetBeamWebBars(s.member, m_memberKind, layers, d);
  if (layers <= 0 || d <= 0) return;
  // Diameters are in millimetres and lengths in metres, hence the factor 0.001: a 12 mm bar needs
  // at least 50 * 12 * 0.001 = 0.6 m.
  const double anchorage = std::max(AnchorageLengthBeam(d), 50 * d * 0.001);
  // Each end stops at the far face of its support less the cover, is anchored straight in a long one, or runs on
  // through a cantilever beside the span.
  double reach[2] = {s.leftWidth - m_columnCover, s.rightWidth - m_columnCover};
  for (int32_t end = 0; end < 2; ++end) {
    const double width = end == 0 ? s.leftWidth : s.rightWidth;
    // Straight anchorage replaces the run to the far face where the support is wide enough to hold
    // it. The cantilever case is tested afterwards and overrides both.
    if (SupportAnchorsBars(s.member, end, MEMBER_FACE_TOP) && anchorage <= width + tol(width)) reach[end] = anchorage;
    const CBeam* beyond = GetBeamBeyondChainEnd(end, s.member);
    if (beyond && (end == 0 ? IsLeftCantilever(GetFirstSpan(beyond)) : IsRightCantilever(GetFirstSpan(beyond))))
      reach[end] = end == 0 ? s.previousLength + s.leftWidth + s.beforePreviousWidth - m_beamCover
                            : s.nextLength + s.rightWidth + s.afterNextWidth - m_beamCover;
  }
  const double hook = HookExtensionS220(d, GetBeamSteelGrade());
  const double straight = reach[0] + s.length + reach[1];
  CBlock& block = *m_outlineBlock;
  char label[64];
  FormatBarLabel(label, sizeof label, 2, m_barSign, d);
  for (int32_t k = 1; k <= layers; ++k) {
    // The layers divide the depth into equal parts: two layers in a beam 0.6 high lie 0.2 and 0.4
    // below its top.
    const double y = s.top - k * s.height / (layers + 1);
    const double from = s.x0 - reach[0], to = s.x0 + s.length + reach[1];
    block.AddLine(from, y, to, y, m_barColor);
    StirrupsHook(block, from, y, hook, 315, m_barColor);
    StirrupsHook(block, to, y, hook, 225, m_barColor);
    // At full spacing the label starts 0.03 to the right of the second stirrup of the middle
    // sample, which DrawStirrups centres on the span. For a 5 m span and 0.2 m spacing that is 2.6
    // + 0.03 from the start face.
    block.AddText(label, s.x0 + (s.stirrupSpacing + s.length) / 2 + 0.03, y + 0.01, m_smallTextHeight, "Symbol", 0,
                  m_textColor, TEXT_ALIGN_LEFT, TEXT_ALIGN_BASELINE);
  }
  const int32_t count = 2 * layers;
  // A -1 marks a segment the shape does not have. The total counts two hook lengths at each end
  // besides the straight run.
  AddRebarItem(IDS_BEAM_WEB_ITEM, count, d, s.member, hook, hook, {straight, -1, -1, -1, -1}, 4 * hook + straight);
  if (m_measureOnly || !m_lineBlock) return;
  FormatBarLabel(label, sizeof label, count, m_barSign, d);
  const double leg = s.height - 2 * m_beamCover;
  // Odd spans have their shape 0.1 lower, so that the shapes of neighbouring spans stay apart
  // where they overlap at a shared support. With a leg of 0.5 they lie 0.9 or 1.0 below
  // m_levelBelow.
  const double y = m_levelBelow - 2 * leg + 0.1 - (s.odd ? 0.1 : 0);
  m_lineBlock->AddObject(CreateHookedBarShape(m_scratchWindow, 0, 0, hook, 0, straight, 0, s.x0 - reach[0] - 0.1, y,
                                              0.1, m_smallTextHeight, label, m_barColor, m_textColor,
                                              m_totalLengthColor, 1, 1));
}

// Bent-up bars

void CBeamElevation::DrawBentBars(const BeamSpanContext& s) {
  const CBeam* m = s.member;
  const BeamBarGroup bent = GetBeamBarGroup(m, CRebarRecord::BENT_DIAMETER);
  if (bent.IsEmpty() || !m_outlineBlock) return;
  const double alpha = m->m_bentUpAngle;
  const double sine = std::sin(alpha * M_PI / 180), tangent = std::tan(alpha * M_PI / 180);
  // A bend needs an angle between 0 and 90 degrees.
  if (!(sine > 1e-7) || !(tangent > 1e-7)) return;
  // Two groups need at least two bars. The second takes half of them rounded down, so five bars
  // split into three and two.
  const bool twoGroups = m->HasOption(OPTION_CIFT_PILYE) && bent.count > 1;
  const int32_t second = twoGroups ? bent.count / 2 : 0;
  const int32_t first = bent.count - second;
  double a0 = 0, a1 = 0, middle = 0;
  CalcBeamBentBarZones(m, a0, a1, middle);
  // The bar climbs the depth between the covers. At 0.6 height, 0.03 cover and 45 degrees the rise
  // and the run are 0.54 and the diagonal is about 0.764.
  const double rise = s.height - 2 * m_beamCover, run = rise / tangent, diagonal = rise / sine;
  const double hook = HookExtensionS220(bent.diameter, GetBeamSteelGrade());
  const int32_t anchorDiameter =
      std::max(bent.diameter, GetBeamBarGroup(GetSpanBarsMember(m), CRebarRecord::THROUGH_DIAMETER).diameter);
  BeamBarEnd start = GetBarEnd(s, 0, true, bent.diameter, anchorDiameter, true);
  BeamBarEnd end = GetBarEnd(s, 1, true, bent.diameter, anchorDiameter, true);
  // Through a cantilever beside the span to its tip, bent down there inside the column cover.
  const CBeam* before = GetChainStartAlignedMember(m);
  // The aligned beam has to be the one the context holds as previous, because the reach is added
  // up from the context's lengths on that side. This overwrites what GetBarEnd gave, so it must
  // come after it.
  if (before && s.previous == before && IsLeftCantilever(before) && WithinDepth(before, s.top)) {
    start.bent = true;
    start.anchored = false;
    start.reach = start.faceReach = s.leftWidth + s.previousLength + s.beforePreviousWidth - m_columnCover;
  }
  const CBeam* after = GetChainEndAlignedMember(m);
  if (after && s.next == after && IsRightCantilever(after) && WithinDepth(after, s.top)) {
    end.bent = true;
    end.anchored = false;
    end.reach = end.faceReach = s.rightWidth + s.nextLength + s.afterNextWidth - m_columnCover;
  }

  // The second group bends further inside the span.
  double u1 = a0, u2 = a1, middle2 = middle;
  if (twoGroups) PlaceBeamBentBarBends(m, u1, a0, a1, middle, u2, middle2);

  CBlock& block = *m_outlineBlock;
  char label[64];
  const double x0 = s.x0, x1 = s.x0 + s.length;
  // Draws one group in the elevation. fromStart and fromEnd are the distances from the faces of
  // the clear span to the upper bends, and the lower bends lie one run further in.
  const auto diagonals = [&](double fromStart, double fromEnd, int32_t count) {
    FormatBarLabel(label, sizeof label, count, m_barSign, bent.diameter);
    const double xa = x0 + fromStart, xb = x1 - fromEnd;
    block.AddLine(xa, s.barTop, xa + run, s.barBottom, m_barColor);
    block.AddText(label, xa + run / 2, (s.barTop + s.barBottom) / 2, m_smallTextHeight, "Symbol", 360 - alpha,
                  m_textColor, TEXT_ALIGN_CENTRE, TEXT_ALIGN_BASELINE);
    // OffsetLastText works on the text added last, so it has to follow its AddText directly.
    block.OffsetLastText(0.01);
    block.AddLine(xb, s.barTop, xb - run, s.barBottom, m_barColor);
    block.AddText(label, xb - run / 2, (s.barTop + s.barBottom) / 2, m_smallTextHeight, "Symbol", alpha, m_textColor,
                  TEXT_ALIGN_CENTRE, TEXT_ALIGN_BASELINE);
    block.OffsetLastText(0.01);
    block.AddLineIfNew(xa + run, s.barBottom, xb - run, s.barBottom, m_barColor);
    block.AddLineIfNew(x0 - start.faceReach, s.barTop, xa, s.barTop, m_barColor);
    block.AddLineIfNew(xb, s.barTop, x1 + end.faceReach, s.barTop, m_barColor);
  };
  diagonals(a0, a1, first);
  if (twoGroups) diagonals(u1, u2, second);
  DrawBarLineEnd(s, 0, start, true, hook);
  DrawBarLineEnd(s, 1, end, true, hook);
  FormatBarLabel(label, sizeof label, bent.count, m_barSign, bent.diameter);
  block.AddText(label, x0 + (s.stirrupSpacing + s.length) / 2 + 0.03, s.barBottom + m_smallTextHeight + 0.02,
                m_smallTextHeight, "Symbol", 0, m_textColor, TEXT_ALIGN_LEFT, TEXT_ALIGN_BASELINE);

  // The shapes: the parts over the supports run from the bends to the bar's ends.
  const double leg1 = start.bent ? rise : 0, leg2 = end.bent ? rise : 0;
  const double startPart = a0 + start.reach, endPart = a1 + end.reach;
  const double y = m_levelBelow - 0.2 - (s.odd ? 0.1 : 0);
  const double x = x0 - start.reach;
  const auto shape = [&](int32_t count, double partStart, double partMiddle, double partEnd, double shapeY,
                         double extra1, double extra2) {
    // The list holds the horizontal parts and the end legs, while the two diagonals enter through
    // the total alone. With hooks of 0.1, no legs, parts of 1.5, 2 and 1.5 and diagonals of 0.764
    // the total is 0.4 + 5 + 1.528 = 6.928.
    AddRebarItem(IDS_BEAM_BENT_ITEM, count, bent.diameter, m, hook, hook, {leg1, partStart, partMiddle, partEnd, leg2},
                 4 * hook + leg1 + partStart + partMiddle + partEnd + leg2 + 2 * diagonal);
    if (m_measureOnly || !m_lineBlock) return;
    FormatBarLabel(label, sizeof label, count, m_barSign, bent.diameter);
    m_lineBlock->AddObject(CreateBentUpBarShape(m_scratchWindow, 0, 0, hook, leg1, partStart, partMiddle, partEnd,
                                                leg2, rise, alpha, x, shapeY, extra1, extra2, m_smallTextHeight, label,
                                                m_barColor, m_textColor, m_totalLengthColor, 1, 1));
  };
  shape(first, startPart, middle, endPart, y, 0.1, 0);
  // Moving the bends inward shifts length from the middle part to the end parts and leaves the sum
  // unchanged. With a0 = a1 = 1, u1 = u2 = 1.4 and a middle of 3, each end part grows by 0.4 and
  // the middle falls to 2.2.
  if (twoGroups)
    shape(second, startPart + (u1 - a0), middle - (u1 - a0) - (u2 - a1), endPart + (u2 - a1), y - 0.2, 0.15, 0.1);
}

// Stirrups

void CBeamElevation::DrawStirrups(const BeamSpanContext& s) {
  const CBeam* m = s.member;
  const int32_t d = m->m_rebars.m_values[CRebarRecord::STIRRUP_DIAMETER];
  // A spacing never designed (or typed as 0) places no stirrup: nothing is formed from it.
  if (d <= 0 || s.stirrupSpacing <= 0) return;
  const double spacing = s.stirrupSpacing, h = s.height, len = s.length;
  const bool cantilever = s.leftCantilever || s.rightCantilever;
  bool zoneAtStart = false, zoneAtEnd = false;
  double middleSpacing = spacing;
  // A cantilever takes half the spacing over its whole length, so it needs no end zones. Kinds
  // other than KIND_BEAM keep the full spacing throughout.
  if (cantilever) {
    middleSpacing = spacing / 2;
  } else if (m_memberKind == KIND_BEAM) {
    // An end zone is 2h long. When less than two spacings would remain between two zones, the
    // whole span takes half the spacing: with h = 0.6 and spacing 0.2 a 2.7 m span leaves 0.3,
    // less than 0.4, while a 5 m span leaves 2.6 and gets zones.
    if (2 * spacing - tol(2 * spacing) > len - 4 * h) {
      middleSpacing = spacing / 2;
    } else {
      zoneAtStart = s.supportAtStart;
      zoneAtEnd = s.supportAtEnd;
    }
  }
  const int32_t sets = std::max(m_stirrupSets, 1);
  const int32_t grade = GetBeamStirrupSteelGrade();
  const double hook = StirrupHookLength(d, grade);
  const double across = s.width - 2 * m_beamCover, up = h - 2 * m_beamCover;
  const double total = 4 * hook + 2 * across + 2 * up;
  const auto group = [&](int32_t barKind, int32_t count, double x, double w) {
    AddRebarItem(barKind, count, d, m, hook, hook, {across, up, across, up, -1}, total);
    if (!m_measureOnly) DrawStirrupSample(s, x, w, d, count);
  };
  // The flags count as 0 or 1. With h = 0.6 two zones take 2.4 of a 5 m span, and the remaining
  // 2.6 at 0.2 give 13 stirrups per set.
  const double zones = 2 * h * (zoneAtStart + zoneAtEnd);
  // Over the clear span the elevation draws and dimensions, between the faces of its supports: where a support's
  // outline only grazes the member's centre line, the span between node clippings would reach the support's middle.
  const int32_t middleCount = StirrupsCount((len - zones) / middleSpacing) * sets;
  group(IDS_BEAM_MIDDLE_STIRRUP_ITEM, middleCount, s.x0 + len / 2 - middleSpacing / 2, middleSpacing);
  // A zone of 2h at spacing / 2 gives 4h / spacing, which is 12 for h = 0.6 and spacing 0.2.
  const int32_t zoneCount = StirrupsCount(4 * h / spacing) * sets;
  if (zoneAtStart) group(IDS_BEAM_START_STIRRUP_ITEM, zoneCount, s.x0 + 0.05, spacing / 2);
  if (zoneAtEnd) group(IDS_BEAM_END_STIRRUP_ITEM, zoneCount, s.x0 + len - 0.05 - spacing / 2, spacing / 2);
}

// Two stirrups of the group at their spacing, the spacing dimensioned above them and the group's count.
void CBeamElevation::DrawStirrupSample(const BeamSpanContext& s, double x, double w, int32_t diameter, int32_t count) {
  if (!m_outlineBlock) return;
  CBlock& block = *m_outlineBlock;
  block.AddLine(x, s.barTop, x, s.barBottom, m_barColor);
  block.AddLine(x + w, s.barTop, x + w, s.barBottom, m_barColor);
  const double yd = s.barTop - 0.1;
  block.AddLine(x, yd, x + w, yd, m_dimensionColor);
  block.AddCircle(x, yd, kStirrupsDotRadius, m_dimensionColor);
  block.AddCircle(x + w, yd, kStirrupsDotRadius, m_dimensionColor);
  char text[64];
  // The spacing is written in whole centimetres, halves rounded away from zero: 0.1 becomes 10 and
  // 0.125 becomes 13.
  std::snprintf(text, sizeof text, "%ld", std::lround(w * 100));
  block.AddText(text, x + w / 2, yd, m_smallTextHeight, "Times New Roman", 0, m_textColor, TEXT_ALIGN_CENTRE,
                TEXT_ALIGN_BASELINE);
  // Double stirrups count each placement twice.
  if (s.member->HasOption(OPTION_CIFT_ETRIYE))
    std::snprintf(text, sizeof text, "2*%d%s%d", count, m_stirrupSign, diameter);
  else
    std::snprintf(text, sizeof text, "%d%s%d", count, m_stirrupSign, diameter);
  block.AddText(text, x - 0.02, yd, m_smallTextHeight, "Symbol", 0, m_textColor, TEXT_ALIGN_RIGHT,
                TEXT_ALIGN_BASELINE);
}
