// The bars of a raft's strips on the foundation application plan: the cranked and straight bars, the support bars of
// cantilevers and over shared supports, each a rebar shape laid flat along the strip with its label, and the strip's
// distribution line; measuring, their items.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "design/Materials.h"
#include "design/Rules.h"
#include "drafting/Block.h"
#include "drawings/PlanDrawing.h"
#include "drawings/RebarShape.h"
#include "drawings/RebarShapeCreators.h"
#include "drawings/SlabStripRebar.h"
#include "foundation/Angles.h"
#include "foundation/Distances.h"
#include "foundation/Intersections.h"
#include "foundation/PolygonOps.h"
#include "model/DesignSettings.h"
#include "model/ModelHelpers.h"
#include "resources/drawings.h"
#include "shell/DrawingWnd.h"
#include "structure/ClearSpans.h"
#include "structure/Slab.h"

namespace {

// The layouts of a raft strip: cranked and straight, bottom straight, cantilever (support bars only), top straight.
constexpr int32_t kRaftBottom = 1;
constexpr int32_t kRaftCantilever = 2;
constexpr int32_t kRaftTop = 3;
// A pair is named by the index of its first bar field: the diameter stands there and the spacing
// in the next one, so the main pair is fields 2 and 3.
constexpr int32_t kRaftStartPair = 0;
constexpr int32_t kRaftMainPair = 2;
constexpr int32_t kRaftEndPair = 4;
// The share of the strip's length from its end to the crank: 0.2 where a neighbouring slab is
// found, one seventh where there is none. A 7 m strip cranks at 1.40 m or at 1.00 m.
constexpr double kRaftCrankWithNeighbour = 0.2;
constexpr double kRaftCrankAlone = 0.1428571428571;
constexpr double kRaftCrankAngle = 45;
// The bars of neighbouring rafts lie this far to either side of the strip's line.
constexpr double kRaftSideShift = 0.08;
constexpr double kRaftLineDistance = 0.35;
constexpr double kRaftDotRadius = 0.01;
// A distance not above this has its text at the middle, a longer one at a quarter.
constexpr double kRaftShortSpan = 0.8000001800000001;
constexpr int32_t kRaftAlignCentre = 6;
constexpr int32_t kRaftAlignBaseline = 24;
constexpr char kRaftTextFace[] = "Times New Roman";

struct RaftPair {
  int32_t diameter;
  int32_t spacing;
};

RaftPair RaftPairOf(const CSlabStrip& strip, int32_t first) {
  return {strip.GetBarField(first), strip.GetBarField(first + 1)};
}

// The direction must be a unit vector; a negative distance goes back along it.
Point2D RaftAt(const Point2D& p, const Point2D& direction, double distance) {
  return {p.x + distance * direction.x, p.y + distance * direction.y};
}

// The support of a strip end and what the bars make of it: the leg down into it and the anchorage past the edge.
struct RaftEnd {
  CDrawObject* support = nullptr;
  double leg = 0;
  double anchorage = 0;
};

// Without a support the leg is the crank height and there is no anchorage. A support 0.60 deep and
// 0.50 thick with a cover of 0.05 gives a leg of 0.50 and, square to the strip, an anchorage of
// 0.45; at 30 degrees the strip crosses it at a slant and the anchorage doubles to 0.90.
RaftEnd RaftSupport(const CSlab* raft, const CSlabStrip& strip, int32_t end, double angle, double crank,
                    double cover) {
  RaftEnd result;
  result.support = end == 0 ? GetRebarStartBeam(raft, strip) : GetRebarEndBeam(raft, strip);
  if (!result.support) {
    result.leg = crank;
    return result;
  }
  result.leg = GetSupportDepth(result.support) - 2 * cover;
  const double theta = AngleDifference(result.support->m_planAngle, angle);
  const double sine = std::sin(theta * DEG_TO_RAD);
  // A support along the strip (either way round) gives no anchorage rather than one without end.
  if (std::fabs(theta) > 1e-7 && std::fabs(sine) > 1e-7)
    result.anchorage = (result.support->m_thickness - cover) / sine;
  return result;
}

// The length of the strip's line that lies within the slab's outline; 0 without a slab or when the
// line misses it.
double RaftChordIn(const CSlab* slab, const CSlabStrip& strip) {
  LineClipRecord record{strip.GetLine(), strip.GetSegment()};
  if (!slab || !ClipLineToOutline(record, slab)) return 0;
  return PointDistance2D(record.segment.p1, record.segment.p2);
}

// The tolerance grows with the level: 1e-7 at level 0 and 4e-7 at 3 m. A missing slab is not at
// the same level.
bool RaftSameLevel(const CSlab* raft, const CSlab* other) {
  return other && std::fabs(other->m_elevation - raft->m_elevation) <= (std::fabs(raft->m_elevation) + 1) * 1e-7;
}

}  // namespace

// Works out the lengths shared by all bars, then carries the point p from one bar's place to the
// next, so the moves have to stay in this order. Shapes are made when measuring too, but items are
// added only then.
void CPlanDrawing::DrawRaftRebar(CSlab* raft, const CSlabStrip& strip) {
  if (!raft || !m_targetWindow) return;
  auto block = std::make_unique<CBlock>(m_targetWindow);
  block->AssignHandle();

  const Segment2D segment = strip.GetSegment();
  const Point2D s = segment.p1, e = segment.p2;
  const double angle = LineAngle(s.x, s.y, e.x, e.y);
  const Point2D u{std::cos(angle * DEG_TO_RAD), std::sin(angle * DEG_TO_RAD)};
  // The strip's direction turned by 90 degrees; for a strip running to the right, positive
  // distances along it go up.
  const Point2D n{std::cos((angle + 90) * DEG_TO_RAD), std::sin((angle + 90) * DEG_TO_RAD)};
  const int32_t layout = strip.GetBarType();
  const double width = strip.GetValidWidth();
  const bool parity = GetSlabStripParity(raft, strip);
  // The raft takes the slab instance's cover, and its supports the foundations'.
  const double slabCover = (g_designSettings ? g_designSettings->m_slab.m_cover : 1.5) * 0.01;
  const double footingCover = (g_designSettings ? g_designSettings->m_foundation.m_cover : 5.0) * 0.01;
  // The height between the bottom and top bars: a raft of 0.60 with a cover of 1.5 cm gives 0.57.
  const double crank = raft->m_thickness - 2 * slabCover;
  const int32_t grade = GetRaftSteelGrade();

  const RaftEnd start = RaftSupport(raft, strip, 0, angle, crank, footingCover);
  const RaftEnd end = RaftSupport(raft, strip, 1, angle, crank, footingCover);
  const CSlab* before = FindNearestSlabSupportStart(raft, strip);
  const CSlab* after = FindNearestSlabSupportEnd(raft, strip);
  const double f0 = before ? kRaftCrankWithNeighbour : kRaftCrankAlone;
  const double f1 = after ? kRaftCrankWithNeighbour : kRaftCrankAlone;

  const double length = PointDistance2D(s, e);
  const double straight = length + start.anchorage + end.anchorage;
  double first = start.anchorage + length * f0;
  double last = end.anchorage + length * f1;
  // What is left after the end parts and the run of the two diagonals. For a 7 m strip without
  // neighbours, anchorages of 0.45 and a crank of 0.57, the ends are 1.45 each and the middle is 7
  // - 2 - 1.14 = 3.86; with the diagonals that makes 7.90, the same as the straight bar.
  const double middle = length - length * (f0 + f1) - 2 * crank / std::tan(kRaftCrankAngle * DEG_TO_RAD);
  const RaftPair main = RaftPairOf(strip, kRaftMainPair);
  const double hook = HookExtensionS220(main.diameter, grade);

  // Begins at the outer end of the start anchorage, not at the strip's own first point.
  Point2D p = RaftAt(RaftAt(s, u, -start.anchorage), n, crank);
  if (layout != kRaftCantilever) p = RaftAt(p, n, parity ? kRaftSideShift : -kRaftSideShift);
  const bool c0 = HasSameLevelSlabAtStart(raft, strip);
  const bool c1 = HasSameLevelSlabAtEnd(raft, strip);
  const double e0 = GetAdjacentSlabOverlapStart(raft, strip);
  const double e1 = GetAdjacentSlabOverlapEnd(raft, strip);
  double startLeg = start.leg, endLeg = end.leg;
  // Where a slab at the same level joins, the cranked bar has no leg there and runs on into it by
  // the overlap, so its starting point moves back by the same amount.
  if (c0) {
    startLeg = 0;
    p = RaftAt(p, u, -e0);
    first += e0;
  }
  if (c1) {
    endLeg = 0;
    last += e1;
  }
  const auto label = [&](const RaftPair& pair) {
    char text[64];
    std::snprintf(text, sizeof text, "%d%s%d/%d", GetBarCount(pair.spacing, width), m_barSign, pair.diameter,
                  pair.spacing);
    return std::string(text);
  };
  // A pair without a diameter or a spacing places no bars: there is nothing to count them by.
  const auto placed = [](const RaftPair& pair) { return pair.diameter != 0 && pair.spacing > 0; };
  const std::string mainLabel = label(main);

  // Uses the legs before they were set to 0, so the distance between the bars does not depend on
  // the neighbours.
  const double deepest = std::max({crank, start.leg, end.leg});
  p = RaftAt(p, n, -(deepest / 2 + 0.06));
  // Any layout value other than the three named ones gets the cranked bar, with a straight one
  // beside it.
  if (layout != kRaftBottom && layout != kRaftCantilever && layout != kRaftTop && placed(main)) {
    CRebarShape* shape = CreateBentUpBarShape(m_targetWindow, 1, angle, hook, startLeg, first, middle, last, endLeg,
                                              crank, kRaftCrankAngle, p.x, p.y, 0, 0, m_textHeight, mainLabel.c_str(),
                                              m_rebarColor, m_labelColor, m_totalColor, 0, 0.5);
    block->AddObject(shape);
    if (m_measureOnly) {
      // Each sloping part is longer than the height it climbs: 0.57 at 45 degrees gives 0.81.
      const double diagonal = crank / std::sin(kRaftCrankAngle * DEG_TO_RAD);
      AddRebarItem(IDS_RAFT_BENT_ITEM, GetBarCount(main.spacing, width), main.diameter, raft, hook, hook, startLeg,
                   first, middle, last, endLeg, diagonal, diagonal);
    }
  }
  // With a deepest value of 0.57 the cranked bar lay 0.345 below and this one comes 0.285 above.
  // The move is made even when no cranked bar was drawn, so the straight bar keeps its place in
  // every layout.
  p = RaftAt(p, n, deepest + 0.06);
  // Takes back the shift made for the cranked bar; the straight bar ends at the anchorages and
  // does not run into the neighbour.
  if (c0) p = RaftAt(p, u, e0);

  if (layout != kRaftCantilever && placed(main)) {
    CRebarShape* shape = CreateHookedBarShape(m_targetWindow, layout == kRaftTop ? 0 : 1, angle, hook, 0, straight, 0,
                                              p.x, p.y, 0, m_textHeight, mainLabel.c_str(), m_rebarColor,
                                              m_labelColor, m_totalColor, 0, 1);
    block->AddObject(shape);
    if (m_measureOnly)
      AddRebarItem(IDS_RAFT_STRAIGHT_ITEM, GetBarCount(main.spacing, width), main.diameter, raft, hook, hook, 0,
                   straight, 0, -1, -1, 0, 0);
  }

  // A cantilever strip gets a single U-shaped bar and none of the others.
  if (layout == kRaftCantilever) {
    Point2D q = p;
    if (end.support) q = RaftAt(q, u, slabCover);
    // Taken from the straight length alone: the overlaps added below lengthen the run but not this
    // leg.
    const double leg = 0.75 * straight;
    double run = straight;
    if (c0) {
      run += e0;
      q = RaftAt(q, u, -e0);
    }
    if (c1) run += e1;
    // True when a neighbour on either side lies at another level, and also when there is no
    // neighbour at all.
    const bool otherLevel =
        (before && !RaftSameLevel(raft, before)) || (after && !RaftSameLevel(raft, after)) || (!before && !after);
    // Used when neither end has a support. When both have one, the end support's sizes win because
    // it comes second in the loop. The covers come off in either case, so the default breadth
    // becomes 0.10 with a cover of 5 cm.
    double height = raft->m_thickness, breadth = 0.2;
    for (const RaftEnd* side : {&start, &end})
      if (side->support) {
        height = GetSupportDepth(side->support);
        breadth = side->support->m_thickness;
      }
    height -= 2 * footingCover;
    breadth -= 2 * footingCover;
    RaftPair pair = RaftPairOf(strip, kRaftEndPair);
    // The start pair stands in only when the end pair has no diameter. An end pair with a diameter
    // but no spacing is kept, and then no bar is placed.
    if (pair.diameter == 0) pair = RaftPairOf(strip, kRaftStartPair);
    if (placed(pair)) {
      const double pairHook = HookExtensionS220(pair.diameter, grade);
      const Point2D at = RaftAt(q, n, 1.35 * crank);
      const std::string text = label(pair);
      CRebarShape* shape = CreateUBarShapeUp(m_targetWindow, text.c_str(), angle, pairHook, leg, crank,
                                             run - slabCover, at.x, at.y, m_textHeight, m_rebarColor, m_totalColor,
                                             m_labelColor, end.support ? 1 : 0, otherLevel ? 1 : 0, height, breadth);
      block->AddObject(shape);
      if (m_measureOnly)
        AddRebarItem(IDS_RAFT_EXTRA_ITEM, GetBarCount(pair.spacing, width), pair.diameter, raft, pairHook, pairHook,
                     leg, crank, run - slabCover, -1, -1, 0, 0);
    }
  }

  // The support bars over the supports shared with a raft at the same level, on the other side of the line.
  const CSlabStrip* acrossStart = FindSlabRebarAcrossStart(raft, strip);
  const CSlabStrip* acrossEnd = FindSlabRebarAcrossEnd(raft, strip);
  // A cantilever strip across either end takes away the support bars at both ends of this one.
  const bool cantileverAcross = (acrossStart && acrossStart->GetBarType() == kRaftCantilever) ||
                                (acrossEnd && acrossEnd->GetBarType() == kRaftCantilever);
  if (layout != kRaftCantilever && !cantileverAcross) {
    // The opposite side from the main bars, which puts the two 0.16 apart across the strip.
    const double side = parity ? -kRaftSideShift : kRaftSideShift;
    const auto supportBar = [&](const RaftPair& pair, const Point2D& at, double barLength) {
      if (!placed(pair)) return;
      const double pairHook = HookExtensionS220(pair.diameter, grade);
      const Point2D anchor = RaftAt(RaftAt(at, n, -2 * crank), n, side);
      const std::string text = label(pair);
      CRebarShape* shape =
          CreateHookedBarShape(m_targetWindow, 0, angle, pairHook, 0, barLength, 0, anchor.x, anchor.y, 0,
                               m_textHeight, text.c_str(), m_rebarColor, m_labelColor, m_totalColor, 0, 1);
      block->AddObject(shape);
      if (m_measureOnly)
        AddRebarItem(IDS_RAFT_EXTRA_ITEM, GetBarCount(pair.spacing, width), pair.diameter, raft, pairHook, pairHook, 0,
                     barLength, 0, -1, -1, 0, 0);
    };
    if (before && RaftSameLevel(raft, before)) {
      // A quarter of the chord through the neighbour plus the anchorage. With a chord of 8 m, an
      // anchorage of 0.45 and a straight length of 7.90, the bar reaches 2.45 past the start and
      // is 2.45 + 1.975 = 4.425 long.
      const double reach = (c0 ? 0.25 * RaftChordIn(before, strip) : 0) + start.anchorage;
      supportBar(RaftPairOf(strip, kRaftStartPair), RaftAt(s, u, -reach), reach + 0.25 * straight);
    }
    // The start side has no test for a strip across it. Of two strips running the same way, the
    // one that begins at the support can place the bar there, and this one leaves it out.
    if (after && RaftSameLevel(raft, after) && !acrossEnd) {
      const double reach = (c1 ? 0.25 * RaftChordIn(after, strip) : 0) + end.anchorage;
      supportBar(RaftPairOf(strip, kRaftEndPair), RaftAt(e, u, -0.25 * straight), reach + 0.25 * straight);
    }
  }

  // The bar block takes over the strip's block with its shapes. An empty one stays with the
  // pointer and is deleted on return.
  if (block->GetItemCount() > 0 && m_barBlock) m_barBlock->AddObject(block.release());
  DrawRebarSpanDimension(raft, strip);
}

// Collects the points where the offset line meets the support faces, sorts them and writes the
// distance between neighbours. Supports 0.50 wide at both ends of a clear span of 6.00 give four
// points and the texts 50, 600 and 50.
void CPlanDrawing::DrawRebarSpanDimension(CSlab* raft, const CSlabStrip& strip) {
  if (!raft || !m_targetWindow || !m_dimensionBlock) return;
  const Segment2D segment = strip.GetSegment();
  const double angle = LineAngle(segment.p1.x, segment.p1.y, segment.p2.x, segment.p2.y);
  const Point2D n{std::cos((angle + 90) * DEG_TO_RAD), std::sin((angle + 90) * DEG_TO_RAD)};
  const Point2D a = RaftAt(segment.p1, n, -kRaftLineDistance);
  const Point2D b = RaftAt(segment.p2, n, -kRaftLineDistance);
  Line2D line{};
  if (LineFromPoints(a, b, line) != STATUS_DONE) return;
  LineClipRecord clipped{line, {a, b}};
  // The clipped ends are needed only where an end has no support with face lines; there the raft's
  // edge closes the line.
  const bool inside = ClipLineToOutline(clipped, raft);

  std::vector<Point2D> points;
  for (int32_t end : {0, 1}) {
    CDrawObject* support = end == 0 ? GetRebarStartBeam(raft, strip) : GetRebarEndBeam(raft, strip);
    Line2D first{}, second{};
    if (support && GetSupportFaceLines(support, first, second)) {
      Point2D x{};
      if (IntersectLines(line, end == 0 ? first : second, x)) points.push_back(x);
      if (IntersectLines(line, end == 0 ? second : first, x)) points.push_back(x);
    } else if (inside) {
      points.push_back(end == 0 ? clipped.segment.p1 : clipped.segment.p2);
    }
  }
  // The steps below rely on this order: the last point is the one dropped, the line runs from
  // first to last, and distances are taken between neighbours.
  SortPointsAlongAxis(points.data(), static_cast<int32_t>(points.size()));
  // A strip that carries on across its end gives that support's points with its own line.
  if (!points.empty() && FindSlabRebarAcrossEnd(raft, strip)) points.pop_back();
  // A single point leaves no distance to show, so nothing is drawn.
  if (points.size() < 2) return;

  auto distribution = std::make_unique<CBlock>(m_targetWindow);
  distribution->AssignHandle();
  distribution->AddLine(points.front().x, points.front().y, points.back().x, points.back().y, m_dimensionColor);
  for (const Point2D& p : points) distribution->AddCircle(p.x, p.y, kRaftDotRadius, m_dimensionColor);
  // Without a spacing the strip has no bars to distribute: the line shows the supports alone.
  const bool spaced = RaftPairOf(strip, kRaftMainPair).spacing > 0;
  for (size_t i = 0; spaced && i + 1 < points.size(); ++i) {
    const Point2D& from = points[i];
    const Point2D& to = points[i + 1];
    const double distance = PointDistance2D(from, to);
    // A distance of 6.00 has its text 1.50 from its first point, one of 0.50 at 0.25.
    const double share = distance > kRaftShortSpan ? 0.25 : 0.5;
    char text[32];
    std::snprintf(text, sizeof text, "%d", RoundedCentimetres(distance));
    distribution->AddText(text, from.x + share * (to.x - from.x), from.y + share * (to.y - from.y), m_textHeight,
                  kRaftTextFace, angle, m_textColor, kRaftAlignCentre, kRaftAlignBaseline);
    // Acts on the text added last, so it has to follow AddText directly.
    distribution->OffsetLastText(0.01);
  }
  m_dimensionBlock->AddObject(distribution.release());
}
