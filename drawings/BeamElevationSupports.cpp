// The supports of a beam line's elevation: columns and panels with the cut of the column below and the stub of the
// column above, crossing beams as boxes, and the axis marks over them.
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "design/Rules.h"
#include "drafting/Block.h"
#include "drawings/BeamElevation.h"
#include "foundation/Angles.h"
#include "foundation/ObjectSet.h"
#include "foundation/ObjectSetWalk.h"
#include "model/ModelHelpers.h"
#include "model/Node.h"
#include "model/ObjectKinds.h"
#include "model/TextItem.h"
#include "shell/DrawingWnd.h"
#include "structure/Beam.h"
#include "structure/BuildingContour.h"
#include "structure/Column.h"
#include "structure/MemberChains.h"
#include "structure/PanelColumn.h"

namespace {

// The level of a support's top (a column's UPPERELEV); a support that is no column sets no limit.
double BeamElevationSupportTop(const CDrawObject* support) {
  // Infinity drops out of the std::min with the beam's level plus 0.1, so that level then sets the
  // top.
  const auto* column = dynamic_cast<const CColumn*>(support);
  return column ? column->m_upperElevation : std::numeric_limits<double>::infinity();
}

double BeamElevationBottom(const CBeam* member) { return member->m_elevation - member->m_height; }

// Ends are compared in order, so two beams over the same points running in opposite directions do
// not match.
bool BeamElevationEndsEqual(const CBeam* a, const CBeam* b) {
  for (int32_t i = 0; i < 2; ++i) {
    Point2D p{}, q{};
    a->GetNodeXY(i, &p.x, &p.y);
    b->GetNodeXY(i, &q.x, &q.y);
    if (!PointsEqual2D(p, q)) return false;
  }
  return true;
}

}  // namespace

// Draws the support at m_x, adds its segment and moves m_x to its far face, where the next span
// starts. current must not be null; before or after may be null at an end of the line, and whether
// after is current decides which bubble level is set.
void CBeamElevation::DrawSupport(const CDrawObject* support, const CBeam* before, const CBeam* after,
                                 const CBeam* current, const CBeam* supportPanel) {
  if (!support) {
    DrawBeamSupport(before, after, current);
    return;
  }
  // The support's extent along the line: where the current span's clear-span line enters and leaves it.
  Segment2D clear{};
  GetChainClearSpan(current, clear);
  Point2D first = clear.p1, last = clear.p1;
  LineOutlineExtremes(support, clear, first, last, true);
  // Turning both points back by the plan angle lays the line along x, so the width is a plain
  // difference in x: on a line at 90 degrees, points 0.4 apart in y come out 0.4 apart in x.
  RotatePointInPlace(clear.p1, first, -current->m_planAngle);
  RotatePointInPlace(clear.p1, last, -current->m_planAngle);
  const double width = std::fabs(last.x - first.x);
  AddSegment(ELEVATION_SEGMENT_SUPPORT, width, 0, 0, nullptr, false);

  // The top is held to 0.1 above the current beam, then raised to a framing span that is higher:
  // column top 3.5, current beam 3.0 and neighbour 3.2 give min(3.5, 3.1) = 3.1, then 3.2.
  double top = std::min(BeamElevationSupportTop(support), current->m_elevation + 0.1);
  double bottom = current->m_elevation;
  for (const CBeam* span : {before, after}) {
    if (!span) continue;
    top = std::max(top, span->m_elevation);
    bottom = std::min(bottom, BeamElevationBottom(span));
  }

  CBlock& block = *m_outlineBlock;
  const double x = m_x;
  if (m_memberKind == KIND_TIE_BEAM) {
    if (!before) block.AddLine(x, bottom, x, top, m_bodyColor);
    if (!after) block.AddLine(x + width, bottom, x + width, top, m_bodyColor);
    block.AddLine(x, bottom, x + width, bottom, m_bodyColor);
  } else {
    // The column below runs on under the lowest beam, cut short by a hidden line.
    const double low = bottom - 0.1;
    // A free face is drawn in one stroke from the cut to the top. Where a span frames in, the face
    // is left open over its depth, and the part above follows if the support rises past the span.
    const auto face = [&](double at, const CBeam* span) {
      if (!span) {
        block.AddLine(at, low, at, top, m_bodyColor);
        return;
      }
      block.AddLine(at, low, at, BeamElevationBottom(span), m_bodyColor);
      if (top > span->m_elevation) block.AddLine(at, span->m_elevation, at, top, m_bodyColor);
    };
    face(x, before);
    face(x + width, after);
    block.AddLineEntity(x - 0.1, low, x + width + 0.1, low, m_axisColor, "HIDDEN2");
  }
  (after == current ? m_bubbleLevelStart : m_bubbleLevelEnd) = top;
  // Called before m_x moves, because the stub is drawn from m_x, and after the bubble level is
  // set, because a stub replaces that level with its own top.
  DrawColumnAbove(support, before, after, current, width, first.x, supportPanel);
  m_x = x + width;
}

void CBeamElevation::DrawBeamSupport(const CBeam* before, const CBeam* after, const CBeam* current) {
  const CBeam* crossing = FindCrossingBeamAtChainEnd(current, before == current ? 1 : 0);
  // Without a crossing beam the segment has zero length and m_x stays, but the list still gets a
  // support entry for DrawAxisBubble to amend.
  if (!crossing) {
    AddSegment(ELEVATION_SEGMENT_SUPPORT, 0, 0, 0, nullptr, true);
    return;
  }
  // The crossing beam's web cut obliquely by the line.
  const double angle = AngleDifference(crossing->m_planAngle, current->m_planAngle) * DEG_TO_RAD;
  // A web cut at a slant measures more along the line: 0.25 thick gives 0.25 at 90 degrees and 0.5
  // at 30.
  const double width = crossing->m_thickness / std::fabs(std::sin(angle));
  double top = 0, bottom = 0;
  for (const CBeam* span : {before, after}) {
    if (!span) continue;
    top = std::max(top, span->m_elevation);
    bottom = std::min(bottom, BeamElevationBottom(span));
  }
  CBlock& block = *m_outlineBlock;
  const double x = m_x;
  block.AddLine(x, bottom, x + width, bottom, m_bodyColor);
  block.AddLine(x, top, x + width, top, m_bodyColor);
  block.AddLine(x, bottom, x, top, m_bodyColor);
  block.AddLine(x + width, bottom, x + width, top, m_bodyColor);
  m_x = x + width;
  AddSegment(ELEVATION_SEGMENT_SUPPORT, width, 0, 0, nullptr, false);
}

// The faces of the support are those drawn below it, at x and x + width; the start of its cut along the line is
// not needed again.
void CBeamElevation::DrawColumnAbove(const CDrawObject* support, const CBeam* before, const CBeam* after,
                                     const CBeam* current, double width, double, const CBeam* supportPanel) {
  const CDrawObject* above = nullptr;
  // Owns the column made from a panel until the method returns, since above may point to it.
  std::unique_ptr<CColumn> temporary;
  if (m_upperWindow && m_storeyWindow) {
    const Point2D at = support->GetFirstNodePoint();
    if (const CNode* node = m_storeyWindow->FindNodeAt(at.x, at.y))
      if (const CNode* upper = m_upperWindow->FindNodeAt(node->GetX(), node->GetY())) above = upper->GetFirstColumn();
    if (!above && supportPanel) {
      // A panel goes on up as the panel over it, standing as a column as the one below does.
      const CBeam* panel = nullptr;
      ForEach<CDrawObject>(m_upperWindow->GetObjectTable(), [&](CDrawObject* object) {
        if (panel || GetDesignKind(object) != KIND_PANEL) return;
        const auto* candidate = dynamic_cast<const CBeam*>(object);
        if (candidate && BeamElevationEndsEqual(candidate, supportPanel)) panel = candidate;
      });
      if (panel) {
        temporary = std::make_unique<CColumn>(m_upperWindow);
        MakeColumnFromPanel(panel, temporary.get());
        above = temporary.get();
      }
    }
  }
  // The support of a tie beam itself counts as the column above, so its stub is drawn whatever the
  // upper storey holds.
  if (m_memberKind == KIND_TIE_BEAM) above = support;

  CBlock& block = *m_outlineBlock;
  const double x = m_x;
  if (!above) {
    // This has to give the same top as DrawSupport, or the closing line would miss the faces drawn
    // there.
    double top = std::min(BeamElevationSupportTop(support), current->m_elevation + 0.1);
    for (const CBeam* span : {before, after})
      if (span) top = std::max(top, span->m_elevation);
    block.AddLine(x, top, x + width, top, m_bodyColor);
    return;
  }
  double stubTop = -std::numeric_limits<double>::infinity();
  for (const CBeam* span : {before, after})
    if (span) stubTop = std::max(stubTop, span->m_elevation);
  stubTop += 0.1;
  const double supportTop = BeamElevationSupportTop(support);
  // A face starts at its beam's top or at the upper column's level, whichever is higher, and a
  // free face at the support's own top.
  const double leftFrom = before ? std::max(above->m_elevation, before->m_elevation) : supportTop;
  const double rightFrom = after ? std::max(above->m_elevation, after->m_elevation) : supportTop;
  block.AddLine(x, leftFrom, x, stubTop, m_bodyColor);
  block.AddLine(x + width, rightFrom, x + width, stubTop, m_bodyColor);
  block.AddLineEntity(x - 0.1, stubTop, x + width + 0.1, stubTop, m_axisColor, "HIDDEN2");
  (after == current ? m_bubbleLevelStart : m_bubbleLevelEnd) = stubTop;
}

void CBeamElevation::DrawAxisBubble(const CBeam* member, int32_t end, double level) {
  const CBeam* q = GetChainEnd(end, member);
  const CNode* node = q ? q->GetNode(end) : nullptr;
  if (!node) return;
  Point2D place{};
  RotatePoint(m_lineOrigin, {node->GetX(), node->GetY()}, -m_lineAngle, place);
  const double xa = place.x - m_lineOrigin.x + m_lineStartX;
  if (!m_segments.empty()) {
    ElevationSegment& support = m_segments.back();
    // The support begins at m_x - length, so this is the distance of the axis from that start:
    // length 0.4, m_x 5.4 and xa 5.2 give 0.2. The support must still be the last segment, so the
    // bubble is drawn before the next one is added.
    support.axisOffset = support.length - (m_x - xa);
  }
  const CDrawObject* axis = FindCrossingAxis(q, node);
  if (!axis) return;
  CBlock& block = *m_outlineBlock;
  constexpr double radius = 0.075;
  // The axis line stops 0.18 above the level and the circle is centred at 0.255 = 0.18 + 0.075, so
  // the line just touches the circle.
  block.AddLine(xa, level - q->m_height, xa, level + 0.18, m_axisColor);
  block.AddCircle(xa, level + 0.255, radius, m_axisColor);
  TextItem item;
  InitTextItem(item);
  item.text = axis->m_entityId;
  item.x = xa;
  item.y = level + 0.255;
  item.height = radius;
  CenterTextItem(item);
  block.AddText(axis->m_entityId, item.x, item.y, item.height, "Times New Roman", 0, m_axisNameColor,
                item.horizontalAlign, item.verticalAlign);
}

const CDrawObject* FindCrossingAxis(const CBeam* member, const CNode* node) {
  if (!member || !node) return nullptr;
  const CDrawObject* found = nullptr;
  double largest = 0;
  for (int32_t i = 0; i < node->GetAxisCount(); ++i) {
    const CDrawObject* axis = node->MemberAt(NODE_LIST_AXES, i);
    if (!axis) continue;
    const double difference = std::fabs(AngleDifference(axis->m_planAngle, member->m_planAngle));
    // The first axis is taken whatever its angle, so a node whose one axis runs parallel to the
    // member still yields it. Equal differences keep the earlier axis.
    if (!found || difference > largest) {
      found = axis;
      largest = difference;
    }
  }
  return found;
}
