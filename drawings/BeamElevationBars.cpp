// The bars of every span of a beam line: the top, bottom, web and bent-up bar lines over the elevation with their
// bends, hooks and labels, the stirrup groups with their samples, every group unrolled as a rebar shape under the
// elevation, and in a measuring run one rebar item per group.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "design/Materials.h"
#include "design/Rules.h"
#include "drafting/Block.h"
#include "drawings/BeamElevation.h"
#include "drawings/RebarItems.h"
#include "drawings/RebarShape.h"
#include "drawings/RebarShapeCreators.h"
#include "foundation/GeometryRecords.h"
#include "model/DesignSettings.h"
#include "model/ElementMeasures.h"
#include "model/MemberRecords.h"
#include "model/ObjectKinds.h"
#include "model/TextItem.h"
#include "resources/drawings.h"
#include "shell/DrawingWnd.h"
#include "structure/Beam.h"
#include "structure/MemberChains.h"

namespace {

const CDesignSettings& BeamBarsSettings() {
  static const CDesignSettings defaults;
  return g_designSettings ? *g_designSettings : defaults;
}

constexpr int32_t kBeamBarsBottomFace = 0;  // any face but the top (3)
constexpr double kBeamBarsDotRadius = 0.01;
// How far the shapes of a cantilever span stand further left.
constexpr double kBeamBarsCantileverShift = 0.0764;

// The straight anchorage length of a bar of d mm: the anchorage length, at least 50 diameters.
double BeamBarsStraightAnchorage(int32_t diameter) {
  return std::max(AnchorageLengthBeam(diameter), 50 * diameter * 0.001);
}

// A line of the length from the point at the angle (degrees); nothing for a length of 0.
void BeamBarsHook(CBlock& block, double x, double y, double length, double degrees, int32_t color) {
  if (length <= 0) return;
  const double a = degrees * M_PI / 180;
  block.AddLine(x, y, x + length * std::cos(a), y + length * std::sin(a), color);
}

}  // namespace

// The span and its neighbours

void CBeamElevation::DrawSpanBars(double x0, int32_t index) {
  const auto count = static_cast<int32_t>(m_segments.size());
  if (index < 1 || index + 1 >= count) return;
  const ElevationSegment& span = m_segments[static_cast<size_t>(index)];
  if (!span.member) return;
  BeamSpanContext s;
  s.index = index;
  s.member = span.member;
  s.x0 = x0;
  s.length = span.length;
  s.leftWidth = m_segments[static_cast<size_t>(index - 1)].length;
  s.rightWidth = m_segments[static_cast<size_t>(index + 1)].length;
  if (index >= 3) {
    const ElevationSegment& previous = m_segments[static_cast<size_t>(index - 2)];
    s.previous = previous.member;
    s.previousLength = previous.length;
    s.previousHeight = previous.height;
    s.previousLevel = previous.level;
    s.beforePreviousWidth = m_segments[static_cast<size_t>(index - 3)].length;
  }
  if (index < count - 3) {
    const ElevationSegment& next = m_segments[static_cast<size_t>(index + 2)];
    s.next = next.member;
    s.nextLength = next.length;
    s.nextHeight = next.height;
    s.nextLevel = next.level;
    s.afterNextWidth = m_segments[static_cast<size_t>(index + 3)].length;
  }
  s.odd = ((index - 1) / 2) % 2 == 1;
  s.supportAtStart = span.supportAtStart;
  s.supportAtEnd = span.supportAtEnd;
  s.top = s.member->m_elevation;
  s.height = s.member->m_height;
  s.width = s.member->m_thickness;
  s.barTop = s.top - m_beamCover;
  s.barBottom = s.top - s.height + m_beamCover;
  s.leftCantilever = IsLeftCantilever(s.member);
  s.rightCantilever = IsRightCantilever(s.member);
  const int32_t spacing = s.member->m_rebars.m_values[CRebarRecord::STIRRUP_SPACING];
  s.stirrupSpacing = spacing > 0 ? spacing * 0.01 : 0;

  DrawTopBars(s);
  DrawBottomBars(s);
  if (m_mode != ELEVATION_MODE_LINES) return;
  DrawWebBars(s);
  DrawBentBars(s);
  DrawStirrups(s);
}

// Where a bar of the level runs at an end of the span: bent down (or up) at the far face of the support, on
// straight into the neighbouring span, or anchored straight in a support long enough.
BeamBarEnd CBeamElevation::GetBarEnd(const BeamSpanContext& s, int32_t end, bool top, int32_t diameter,
                                     int32_t anchorDiameter, bool withZone) const {
  const double width = end == 0 ? s.leftWidth : s.rightWidth;
  const double neighbourLength = end == 0 ? s.previousLength : s.nextLength;
  const double neighbourTop = end == 0 ? s.previousLevel : s.nextLevel;
  const double neighbourBottom = neighbourTop - (end == 0 ? s.previousHeight : s.nextHeight);
  const double level = top ? s.barTop : s.barBottom;
  BeamBarEnd bar;
  bar.faceReach = width - m_columnCover;
  const double anchorage = BeamBarsStraightAnchorage(anchorDiameter);
  if (SupportAnchorsBars(s.member, end, top ? MEMBER_FACE_TOP : kBeamBarsBottomFace) &&
      anchorage <= width + tol(width)) {
    bar.anchored = true;
    bar.reach = bar.faceReach = anchorage;
    return bar;
  }
  const bool continuous = neighbourTop - m_beamCover >= level - tol(level) &&
                          neighbourBottom + m_beamCover <= level + tol(level);
  if (!continuous) {
    bar.bent = true;
    bar.reach = bar.faceReach;
    return bar;
  }
  const double la = AnchorageLengthBeam(diameter);
  double reach = width + la;
  if (withZone) {
    if (BeamBarsSettings().m_detailDrawing.m_anchorageQuarter) {
      reach = width + neighbourLength / 4;
    } else {
      const CBeam* neighbour = end == 0 ? s.previous : s.next;
      double zone = neighbour ? CalcBeamEndZoneLength(neighbour, end == 0 ? 1 : 0) : 0;
      if (3 * (zone + la) > neighbourLength) zone = 0;
      reach = width + zone + la;
    }
  }
  bar.reach = std::min(reach, width + neighbourLength - m_columnCover);
  return bar;
}

// The bar line's end: a leg along the far face and a hook into the beam, or its run into the neighbour ending in a
// hook.
void CBeamElevation::DrawBarLineEnd(const BeamSpanContext& s, int32_t end, const BeamBarEnd& bar, bool top,
                                    double hook) {
  CBlock& block = *m_outlineBlock;
  const double level = top ? s.barTop : s.barBottom, other = top ? s.barBottom : s.barTop;
  const double sign = end == 0 ? -1 : 1;
  const double from = end == 0 ? s.x0 : s.x0 + s.length;
  const double face = from + sign * bar.faceReach, tip = from + sign * bar.reach;
  if (bar.bent) {
    block.AddLineIfNew(face, level, face, other, m_barColor);
    const double angle = end == 0 ? (top ? 45 : 315) : (top ? 135 : 225);
    BeamBarsHook(block, face, other, hook, angle, m_barColor);
    return;
  }
  block.AddLineIfNew(face, level, tip, level, m_barColor);
  const double angle = end == 0 ? (top ? 315 : 45) : (top ? 225 : 135);
  BeamBarsHook(block, tip, level, hook, angle, m_barColor);
}

// A straight group over the elevation: its line between the bends, its ends and its label after the middle sample.
void CBeamElevation::DrawStraightBarLine(const BeamSpanContext& s, const BeamBarGroup& group, bool top,
                                         const BeamBarEnd& start, const BeamBarEnd& end) {
  if (group.IsEmpty() || !m_outlineBlock) return;
  CBlock& block = *m_outlineBlock;
  const double level = top ? s.barTop : s.barBottom;
  block.AddLine(s.x0 - start.faceReach, level, s.x0 + s.length + end.faceReach, level, m_barColor);
  const double hook = HookExtensionS220(group.diameter, GetBeamSteelGrade());
  DrawBarLineEnd(s, 0, start, top, hook);
  DrawBarLineEnd(s, 1, end, top, hook);
  char label[64];
  FormatBarLabel(label, sizeof label, group.count, m_barSign, group.diameter);
  const double x = s.x0 + (s.stirrupSpacing + s.length) / 2 + 0.03;
  if (top)
    block.AddText(label, x, level - 0.01, m_smallTextHeight, "Symbol", 0, m_textColor, TEXT_ALIGN_LEFT,
                  TEXT_ALIGN_TOP);
  else
    block.AddText(label, x, level + 0.01, m_smallTextHeight, "Symbol", 0, m_textColor, TEXT_ALIGN_LEFT,
                  TEXT_ALIGN_BASELINE);
}

// A straight group unrolled under the elevation (legs up for the bottom groups), and its item in a measuring run.
void CBeamElevation::AddStraightShape(const BeamSpanContext& s, const BeamBarGroup& group, bool legsUp, double leg1,
                                      double straight, double leg2, double x, double y, int32_t barKind,
                                      bool segmentTexts) {
  if (group.IsEmpty()) return;
  const double hook = HookExtensionS220(group.diameter, GetBeamSteelGrade());
  AddRebarItem(barKind, group.count, group.diameter, s.member, hook, hook, {leg1, straight, leg2, -1, -1},
               4 * hook + leg1 + straight + leg2);
  if (m_measureOnly || !m_lineBlock) return;
  char label[64];
  FormatBarLabel(label, sizeof label, group.count, m_barSign, group.diameter);
  m_lineBlock->AddObject(CreateHookedBarShape(m_scratchWindow, legsUp ? 1 : 0, 0, hook, leg1, straight, leg2, x, y,
                                              0.1, m_smallTextHeight, label, m_barColor, m_textColor,
                                              m_totalLengthColor, segmentTexts ? 1 : 0, 1));
}

void CBeamElevation::AddRebarItem(int32_t barKind, int32_t count, int32_t diameter, const CBeam* member, double hook1,
                                  double hook2, const RebarSegments& segments, double total) {
  if (!m_result || !member) return;
  ::AddRebarItem(*m_result, member->GetHandle(), barKind, total, diameter, count, hook1, hook2, segments);
}

// Top bars

void CBeamElevation::DrawTopBars(const BeamSpanContext& s) {
  const CBeam* m = s.member;
  const bool cantilever = s.leftCantilever || s.rightCantilever;
  const BeamBarGroup line = GetBeamBarGroup(GetSpanBarsMember(m), CRebarRecord::THROUGH_DIAMETER);
  const int32_t anchorDiameter = std::max(GetBeamBarGroup(m, CRebarRecord::BENT_DIAMETER).diameter, line.diameter);
  if (m_mode == ELEVATION_MODE_LINES && !line.IsEmpty())
    DrawStraightBarLine(s, line, true, GetBarEnd(s, 0, true, line.diameter, anchorDiameter, true),
                        GetBarEnd(s, 1, true, line.diameter, anchorDiameter, true));

  const double leg = s.height - 2 * m_beamCover;
  const bool texts = m_mode == ELEVATION_MODE_LINES;
  // "Montaj": a cantilever shows the top group over its support instead.
  BeamBarGroup assembly = line;
  if (s.leftCantilever)
    assembly = GetBeamBarGroup(m, CRebarRecord::RIGHT_TOP_DIAMETER);
  else if (s.rightCantilever)
    assembly = GetBeamBarGroup(m, CRebarRecord::LEFT_TOP_DIAMETER);
  const double assemblyY = s.odd ? m_levelBelow - 0.1 : m_levelBelow;
  if (!assembly.IsEmpty()) {
    BeamBarEnd start = GetBarEnd(s, 0, true, assembly.diameter, anchorDiameter, true);
    BeamBarEnd end = GetBarEnd(s, 1, true, assembly.diameter, anchorDiameter, true);
    // Over a cantilever beside the span the bars run on to its tip and are bent there, inside the beam's cover.
    const CBeam* before = GetChainStartAlignedMember(m);
    if (before && s.previous == before && IsLeftCantilever(before) && WithinDepth(before, s.top)) {
      start.bent = true;
      start.anchored = false;
      start.reach = start.faceReach = s.leftWidth + s.previousLength + s.beforePreviousWidth - m_beamCover;
    }
    const CBeam* after = GetChainEndAlignedMember(m);
    if (after && s.next == after && IsRightCantilever(after) && WithinDepth(after, s.top)) {
      end.bent = true;
      end.anchored = false;
      end.reach = end.faceReach = s.rightWidth + s.nextLength + s.afterNextWidth - m_beamCover;
    }
    const double x = s.x0 - start.reach - (start.bent ? 0.1 : 0) - (cantilever ? kBeamBarsCantileverShift : 0);
    AddStraightShape(s, assembly, false, start.bent ? leg : 0, start.reach + s.length + end.reach,
                     end.bent ? leg : 0, x, assemblyY, IDS_BEAM_ASSEMBLY_ITEM, texts);
  }

  // The extra bars over the supports.
  const bool quarter = BeamBarsSettings().m_detailDrawing.m_anchorageQuarter != 0;
  const CBeam* startAligned = GetChainStartAlignedMember(m);
  const double leftY = assemblyY + 0.1 + (s.odd ? 0.0667 : 0);
  const BeamBarGroup left = GetBeamBarGroup(m, CRebarRecord::LEFT_TOP_DIAMETER);
  if (!s.rightCantilever && !(startAligned && IsLeftCantilever(startAligned)) && !left.IsEmpty()) {
    const BeamBarEnd start = GetBarEnd(s, 0, true, left.diameter, anchorDiameter, true);
    const double inner =
        quarter ? s.length / 4 : std::min(CalcBeamEndZoneLength(m, 0) + AnchorageLengthBeam(left.diameter), s.length);
    AddStraightShape(s, left, false, start.bent ? leg : 0, start.reach + inner, 0, s.x0 - start.reach, leftY,
                     IDS_BEAM_EXTRA_ITEM, texts);
  }
  const BeamBarGroup right = GetBeamBarGroup(m, CRebarRecord::RIGHT_TOP_DIAMETER);
  const BeamBarEnd end = GetBarEnd(s, 1, true, right.diameter, anchorDiameter, true);
  if (!s.leftCantilever && (!NearlyEqual(s.nextLevel, s.top, GEOM_EPS) || end.anchored) && !right.IsEmpty()) {
    const double inner = quarter ? s.length / 4
                                 : std::min(CalcBeamEndZoneLength(m, 1) + AnchorageLengthBeam(right.diameter), s.length);
    AddStraightShape(s, right, false, 0, inner + end.reach, end.bent ? leg : 0, s.x0 + s.length - inner, leftY + 0.06,
                     IDS_BEAM_EXTRA_ITEM, texts);
  }
}

// Whether the level lies within the member's depth, tolerantly.
bool CBeamElevation::WithinDepth(const CBeam* member, double level) {
  const double top = member->m_elevation, bottom = top - member->m_height;
  return level <= top + tol(top) && level >= bottom - tol(bottom);
}

// Bottom bars

void CBeamElevation::DrawBottomBars(const BeamSpanContext& s) {
  const CBeam* m = s.member;
  const bool cantilever = s.leftCantilever || s.rightCantilever;
  const BeamBarGroup line = GetBeamBarGroup(GetSpanBarsMember(m), CRebarRecord::STRAIGHT_DIAMETER);
  const int32_t anchorDiameter = line.diameter;
  if (m_mode == ELEVATION_MODE_LINES && !line.IsEmpty())
    DrawStraightBarLine(s, line, false, GetBarEnd(s, 0, false, line.diameter, anchorDiameter, false),
                        GetBarEnd(s, 1, false, line.diameter, anchorDiameter, false));

  const double leg = s.height - 2 * m_beamCover;
  const bool lines = m_mode == ELEVATION_MODE_LINES;
  const BeamBarGroup bent = GetBeamBarGroup(m, CRebarRecord::BENT_DIAMETER);
  const bool doubleBent = m->HasOption(OPTION_CIFT_PILYE) && !bent.IsEmpty() && bent.count > 1;
  const double yb = m_levelBelow - 2 * leg - 0.1 - (doubleBent ? 0.1 : 0) - (s.odd ? 0.1 : 0);

  // "Düz": a cantilever whose neighbour holds its bottom level shows the bottom group over its support instead.
  BeamBarGroup straight = line;
  bool tookSupportGroup = false;
  const double bottom = s.top - s.height;
  if (s.leftCantilever && NearlyEqual(s.nextLevel - s.nextHeight, bottom, GEOM_EPS)) {
    straight = GetBeamBarGroup(m, CRebarRecord::RIGHT_BOTTOM_DIAMETER);
    tookSupportGroup = true;
  } else if (s.rightCantilever && NearlyEqual(s.previousLevel - s.previousHeight, bottom, GEOM_EPS)) {
    straight = GetBeamBarGroup(m, CRebarRecord::LEFT_BOTTOM_DIAMETER);
    tookSupportGroup = true;
  }
  if (lines && !straight.IsEmpty()) {
    BeamBarEnd start = GetBarEnd(s, 0, false, straight.diameter, anchorDiameter, false);
    BeamBarEnd end = GetBarEnd(s, 1, false, straight.diameter, anchorDiameter, false);
    // Under a cantilever beside the span the bars run on to its tip and stop there.
    const CBeam* before = GetChainStartAlignedMember(m);
    if (before && s.previous == before && IsLeftCantilever(before) && WithinDepth(before, bottom)) {
      start.bent = start.anchored = false;
      start.reach = start.faceReach = s.leftWidth + s.previousLength + s.beforePreviousWidth - m_beamCover;
    }
    const CBeam* after = GetChainEndAlignedMember(m);
    if (after && s.next == after && IsRightCantilever(after) && WithinDepth(after, bottom)) {
      end.bent = end.anchored = false;
      end.reach = end.faceReach = s.rightWidth + s.nextLength + s.afterNextWidth - m_beamCover;
    }
    const double x = s.x0 - start.reach - (start.bent ? 0.1 : 0) - (cantilever ? kBeamBarsCantileverShift : 0);
    AddStraightShape(s, straight, true, start.bent ? leg : 0, start.reach + s.length + end.reach, end.bent ? leg : 0,
                     x, yb, IDS_BEAM_STRAIGHT_ITEM, true);
  }

  // The extra bars at the supports.
  double ye = s.odd ? yb - 0.05 : yb - 0.1;
  if (tookSupportGroup) ye -= 0.1;
  if (!lines) ye = yb + 0.2;
  bool leftMade = false;
  const BeamBarGroup left = GetBeamBarGroup(m, CRebarRecord::LEFT_BOTTOM_DIAMETER);
  // A right cantilever's drawing showed this group as its "Düz" already.
  if (!left.IsEmpty() && !(lines && tookSupportGroup && s.rightCantilever)) {
    const BeamBarEnd start = GetBarEnd(s, 0, false, left.diameter, anchorDiameter, false);
    AddStraightShape(s, left, true, start.bent ? leg : 0, start.reach + AnchorageLengthBeam(left.diameter), 0,
                     s.x0 - start.reach, ye - 0.1, IDS_BEAM_EXTRA_ITEM, lines);
    leftMade = true;
  }
  const BeamBarGroup right = GetBeamBarGroup(m, CRebarRecord::RIGHT_BOTTOM_DIAMETER);
  const BeamBarEnd end = GetBarEnd(s, 1, false, right.diameter, anchorDiameter, false);
  if (!s.leftCantilever && (!NearlyEqual(s.nextLevel, s.top, GEOM_EPS) || end.anchored) && !right.IsEmpty()) {
    const double la = AnchorageLengthBeam(right.diameter);
    AddStraightShape(s, right, true, 0, la + end.reach, end.bent ? leg : 0, s.x0 + s.length - la,
                     leftMade ? ye - 0.1 : ye, IDS_BEAM_EXTRA_ITEM, lines);
  }
}
