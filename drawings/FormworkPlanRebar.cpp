// The bars of a slab's design strips on the formwork plan: each bar group as a rebar shape laid flat along the
// strip's line, with its label, and the strip's dimension chain through its supports; measuring, their items.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "design/Materials.h"
#include "design/Rules.h"
#include "drafting/Block.h"
#include "drawings/FormworkPlan.h"
#include "drawings/RebarShape.h"
#include "drawings/RebarShapeCreators.h"
#include "drawings/SlabStripRebar.h"
#include "foundation/Angles.h"
#include "foundation/Distances.h"
#include "foundation/Intersections.h"
#include "foundation/PolygonOps.h"
#include "model/DesignSettings.h"
#include "model/ModelHelpers.h"
#include "model/ObjectKinds.h"
#include "resources/drawings.h"
#include "shell/DrawingWnd.h"
#include "structure/Beam.h"
#include "structure/ClearSpans.h"
#include "structure/MemberChains.h"
#include "structure/Slab.h"
#include "structure/StripFoundation.h"

namespace {

// The strip's layouts (the strip type the strip command sets).
constexpr int32_t kStripBentUp = 0;
// A cantilever strip gets a U bar in place of the straight bar, stays on its own line without the
// side shift, and gets no extra top bars.
constexpr int32_t kStripCantilever = 2;
// This type turns the straight bar's hooks the other way; its length and position are worked out
// as for the other types.
constexpr int32_t kStripTop = 3;
// The bar fields: the extra bars over end 0, the main bars, the extra bars over end 1 (diameter, spacing).
constexpr int32_t kStripStartGroup = 0;
// Each group constant is the index of the diameter, and the spacing follows it, so the main bars
// take fields 2 and 3.
constexpr int32_t kStripMainGroup = 2;
constexpr int32_t kStripEndGroup = 4;
// Share of the strip's length from its end to the crank: on a strip of 5 m it lies 1 m in where a
// slab follows, and about 0.71 m in where none does.
constexpr double kStripCrankWithNeighbour = 0.2;
constexpr double kStripCrankAlone = 0.1428571428571;
// At 45 degrees a diagonal advances along the strip by as much as it rises, and DrawSlabRebar
// counts on this when it takes the rise off the outer parts once. Another angle would need another
// deduction there.
constexpr double kStripBendAngle = 45;
// The bars of neighbouring slabs lie this far to either side of the strip's line.
constexpr double kStripSideShift = 0.07;
constexpr double kStripLegLimit = 0.5;
// Columns are given this depth whatever their size, as there is no beam depth to take.
constexpr double kStripColumnDepth = 0.5;
constexpr double kStripChainDistance = 0.5;
constexpr double kStripChainDotRadius = 0.02;
// A dimension text over a distance not above this stands at the middle, else at a quarter.
constexpr double kStripChainShortSpan = 0.40000014;
constexpr int32_t kStripAlignCentre = 6;
constexpr int32_t kStripAlignBaseline = 24;
constexpr char kStripChainFace[] = "Times New Roman";

struct StripBarGroup {
  int32_t diameter;
  int32_t spacing;
};

// The index must be that of a diameter field, one of the three group constants.
StripBarGroup FormworkStripGroup(const CSlabStrip& strip, int32_t first) {
  return {strip.GetBarField(first), strip.GetBarField(first + 1)};
}

// The direction must be a unit vector for the distance to hold; a negative distance goes
// backwards.
Point2D StripAt(const Point2D& p, const Point2D& direction, double distance) {
  return {p.x + distance * direction.x, p.y + distance * direction.y};
}

// What one end of the strip rests on, and what its bars make of it.
struct StripEnd {
  CDrawObject* beam = nullptr;    // a beam or strip foundation
  CDrawObject* column = nullptr;  // else a column
  double leg = 0;                 // the depth the bars go down into the support
  double extension = 0;           // how far the bars run on past the slab's edge into it
};

// Gives 0 when the strip has no chord through the column.
double StripChordLength(const CDrawObject* column, const CSlabStrip& strip) {
  Point2D first{}, last{};
  if (!GetColumnChord(column, strip, first, last)) return 0;
  return PointDistance2D(first, last);
}

// Looks for a beam first and for a column only without one, so at most one of the two is set. A
// free end gets the rise as its leg and no extension.
StripEnd StripSupport(const CSlab* slab, const CSlabStrip& strip, int32_t end, double angle, double rise,
                      double beamCover) {
  StripEnd result;
  result.beam = end == 0 ? GetRebarStartBeam(slab, strip) : GetRebarEndBeam(slab, strip);
  if (!result.beam) result.column = end == 0 ? GetRebarStartColumn(slab, strip) : GetRebarEndColumn(slab, strip);
  if (result.beam) {
    // A beam 0.5 deep with a cover of 0.03 gives a leg of 0.44.
    result.leg = GetSupportDepth(result.beam) - 2 * beamCover;
    // The extension is measured along the strip, so it grows as the crossing becomes oblique: a
    // beam 0.25 thick with a cover of 0.03 gives 0.22 at 90 degrees and 0.44 at 30 degrees.
    const double delta = AngleDifference(result.beam->m_planAngle, angle);
    const double sine = std::sin(delta * DEG_TO_RAD);
    // A support along the strip (either way round) gives no extension rather than one without end.
    if (std::fabs(delta) > 1e-7 && std::fabs(sine) > 1e-7)
      result.extension = (result.beam->m_thickness - beamCover) / sine;
  } else if (result.column) {
    result.leg = kStripColumnDepth - 2 * beamCover;
    Point2D first{}, last{};
    // Without a chord the extension is minus the cover, so the bars stop that far short of the
    // slab's edge.
    result.extension =
        GetColumnChord(result.column, strip, first, last) ? PointDistance2D(first, last) - beamCover : -beamCover;
  } else {
    result.leg = rise;
  }
  // The limit holds for all three cases: a beam 0.7 deep would give 0.64 and is cut to 0.5.
  result.leg = std::min(result.leg, kStripLegLimit);
  return result;
}

// The strip's chord through the neighbouring slab beyond that end; 0 without one.
double StripNeighbourLength(const CSlab* slab, const CSlabStrip& strip, int32_t end) {
  const CSlab* beyond = end == 0 ? FindNearestSlabSupportStart(slab, strip) : FindNearestSlabSupportEnd(slab, strip);
  if (!beyond) return 0;
  // The record starts with the strip's own segment; after the clip it holds the part of the
  // strip's line inside the neighbouring slab.
  LineClipRecord record{strip.GetLine(), strip.GetSegment()};
  if (!ClipLineToOutline(record, beyond)) return 0;
  return PointDistance2D(record.segment.p1, record.segment.p2);
}

}  // namespace

// Works out the supports at both ends and the lengths along the strip, then makes the main bars by
// strip type, the extra top bars and last the dimension chain. The shapes of one strip are
// gathered in a block of their own. The same lengths feed the shapes and the measured items, so a
// change to one must reach the other.
void CFormworkPlanGenerator::DrawSlabRebar(CSlab* slab, const CSlabStrip& strip) {
  if (!slab || !m_outputWindow) return;
  auto block = std::make_unique<CBlock>(m_outputWindow);
  block->AssignHandle();

  const Segment2D segment = strip.GetSegment();
  const Point2D p0 = segment.p1, p1 = segment.p2;
  const double length = PointDistance2D(p0, p1);
  const double angle = LineAngle(p0.x, p0.y, p1.x, p1.y);
  // For a strip running along x, u is (1, 0), n is (0, 1) and right is (0, -1). All offsets below
  // are built from these three unit vectors.
  const Point2D u{std::cos(angle * DEG_TO_RAD), std::sin(angle * DEG_TO_RAD)};
  const Point2D n{std::cos((angle + 90) * DEG_TO_RAD), std::sin((angle + 90) * DEG_TO_RAD)};
  const Point2D right{u.y, -u.x};
  // The settings hold covers in centimetres; 1.5 and 3 stand in when there are no settings.
  const double slabCover = (g_designSettings ? g_designSettings->m_slab.m_cover : 1.5) * 0.01;
  const double beamCover = (g_designSettings ? g_designSettings->m_beam.m_cover : 3.0) * 0.01;
  // The height between the bottom and the top bars: 0.15 thick with a cover of 0.015 gives 0.12.
  const double rise = slab->m_thickness - 2 * slabCover;
  const int32_t grade = GetSlabSteelGrade();
  const int32_t type = strip.GetBarType();
  const double width = strip.GetValidWidth();

  const bool parity = GetSlabStripParity(slab, strip);
  const StripEnd start = StripSupport(slab, strip, 0, angle, rise, beamCover);
  const StripEnd end = StripSupport(slab, strip, 1, angle, rise, beamCover);
  const CSlab* beforeSlab = FindNearestSlabSupportStart(slab, strip);
  const CSlab* afterSlab = FindNearestSlabSupportEnd(slab, strip);
  const double k0 = beforeSlab ? kStripCrankWithNeighbour : kStripCrankAlone;
  const double k1 = afterSlab ? kStripCrankWithNeighbour : kStripCrankAlone;

  const double total = length + start.extension + end.extension;
  // With a length of 5, a rise of 0.12, extensions of 0.22 and slabs at both ends, first and last
  // are 1 - 0.12 + 0.22 = 1.10 and middle is 3. The diagonals advance 0.12 each, and the sum of
  // 5.44 equals total.
  double first = k0 * length - rise + start.extension;
  const double middle = length * (1 - k0 - k1);
  double last = k1 * length - rise + end.extension;

  // The bars start inside the support, so the base lies before the slab's edge by the extension.
  Point2D base = StripAt(p0, u, -start.extension);
  if (type != kStripCantilever) base = StripAt(base, n, parity ? kStripSideShift : -kStripSideShift);

  const double overlap0 = GetAdjacentSlabOverlapStart(slab, strip);
  const double overlap1 = GetAdjacentSlabOverlapEnd(slab, strip);
  const bool level0 = HasSameLevelSlabAtStart(slab, strip);
  const bool level1 = HasSameLevelSlabAtEnd(slab, strip);
  // The bent-up bar has its own anchor and legs because only it runs on into a slab at the same
  // level: it grows by the overlap and loses its leg there. The straight bar keeps base and total.
  Point2D bentAnchor = base;
  double startLeg = start.leg, endLeg = end.leg;
  if (level0) {
    bentAnchor = StripAt(base, u, -overlap0);
    first += overlap0;
    startLeg = 0;
  }
  if (level1) {
    last += overlap1;
    endLeg = 0;
  }

  // Seven bars of diameter 10 at spacing 15 read as 7, the bar sign and 10/15.
  const auto label = [&](const StripBarGroup& group) {
    char text[64];
    std::snprintf(text, sizeof text, "%d%s%d/%d", GetBarCount(group.spacing, width), m_diameterSign, group.diameter,
                  group.spacing);
    return std::string(text);
  };
  // A group without spacing gives no item, even though its shape may be drawn.
  const auto measured = [&](const StripBarGroup& group) { return m_measureOnly && group.spacing != 0; };
  const StripBarGroup mainBars = FormworkStripGroup(strip, kStripMainGroup);
  const double mainHook = HookExtensionS220(mainBars.diameter, grade);
  const std::string mainLabel = label(mainBars);

  // Only plain slabs get this bar; a bent-up strip in another slab still gets the straight bar
  // below.
  if (slab->m_construction == SLAB_PLAIN && type == kStripBentUp) {
    CRebarShape* shape = CreateBentUpBarShape(
        m_outputWindow, 0, angle, mainHook, startLeg, first, middle, last, endLeg, rise, kStripBendAngle,
        bentAnchor.x, bentAnchor.y, 0, 0, m_textHeight, mainLabel.c_str(), m_rebarColor, m_textColor, m_totalColor, 0,
        0.5);
    block->AddObject(shape);
    if (measured(mainBars)) {
      // A rise of 0.12 gives diagonals of about 0.17. They are passed last, where they count in
      // the length but are not kept in the item.
      const double diagonal = rise / std::sin(kStripBendAngle * DEG_TO_RAD);
      AddSlabRebarQuantity(IDS_SLAB_BENT_ITEM, GetBarCount(mainBars.spacing, width), mainBars.diameter, slab,
                           mainHook, mainHook, startLeg, first, middle, last, endLeg, diagonal, diagonal);
    }
  }

  // The straight bar keeps clear of the bent-up bar's legs.
  const double deepest = std::max({rise, start.leg, end.leg});
  // Uses the supports' legs even where the bent-up bar lost its own. A slab 0.15 thick with legs
  // of 0.44 gives 0.22 + 0.06 = 0.28; above a thickness of 0.3 the full depth counts.
  const double offset = slab->m_thickness > 0.3 ? deepest + 0.06 : deepest / 2 + 0.06;
  const Point2D straightAnchor = StripAt(base, right, offset);
  if (type != kStripCantilever) {
    CRebarShape* shape = CreateHookedBarShape(m_outputWindow, type == kStripTop ? 0 : 1, angle, mainHook, 0, total, 0,
                                              straightAnchor.x, straightAnchor.y, 0, m_textHeight, mainLabel.c_str(),
                                              m_rebarColor, m_textColor, m_totalColor, 0, 1);
    block->AddObject(shape);
    if (measured(mainBars))
      AddSlabRebarQuantity(IDS_SLAB_STRAIGHT_ITEM, GetBarCount(mainBars.spacing, width), mainBars.diameter, slab,
                           mainHook, mainHook, 0, total, 0, -1, -1, 0, 0);
  } else {
    // The U bar over the free end, anchored in the support.
    Point2D from = straightAnchor;
    if (end.beam) from = StripAt(from, u, slabCover);
    if (level0) from = StripAt(from, u, -overlap0);
    // The U bar takes in the overlaps here because the changes made above for same-level slabs
    // touch only the bent-up bar.
    const double top = total + (level0 ? overlap0 : 0) + (level1 ? overlap1 : 0);
    double depth = slab->m_thickness, breadth = 0.2;
    if (start.beam || start.column || end.beam || end.column) {
      const auto take = [&](const StripEnd& side) {
        if (side.beam) {
          depth = GetSupportDepth(side.beam);
          breadth = side.beam->m_thickness;
        } else if (side.column) {
          depth = kStripColumnDepth;
          breadth = StripChordLength(side.column, strip);
        }
      };
      // End 1 is taken last, so its support decides when both ends have one. A free end changes
      // nothing, and the other end's values stay.
      take(start);
      take(end);
    }
    const double returnDepth = depth - 2 * beamCover;
    const double returnLength = breadth - 2 * beamCover;
    const bool otherLevel = (beforeSlab && !level0) || (afterSlab && !level1);
    // Becomes 0 only when there is a neighbouring slab and each one present lies at the same
    // level.
    const BYTE secondReturn = (!beforeSlab && !afterSlab) || otherLevel ? 1 : 0;
    StripBarGroup group = FormworkStripGroup(strip, kStripStartGroup);
    // The end group is used only when its required steel is greater; equal values keep the start
    // group.
    if (strip.GetRequiredSteel(1) > strip.GetRequiredSteel(0)) group = FormworkStripGroup(strip, kStripEndGroup);
    if (group.diameter != 0) {
      const double hook = HookExtensionS220(group.diameter, grade);
      // The side offset grows with the rise, 0.72 for a rise of 0.12, and differs from the 4 rises
      // of the extra bars, so the two rows do not coincide.
      const Point2D anchor = StripAt(from, n, 6 * rise);
      const std::string text = label(group);
      CRebarShape* shape =
          CreateUBarShapeUp(m_outputWindow, text.c_str(), angle, hook, 0.75 * total, rise, top - slabCover, anchor.x,
                            anchor.y, m_textHeight, m_rebarColor, m_totalColor, m_textColor, end.beam ? 1 : 0,
                            secondReturn, returnDepth, returnLength);
      block->AddObject(shape);
      if (measured(group))
        AddSlabRebarQuantity(IDS_SLAB_EXTRA_ITEM, GetBarCount(group.spacing, width), group.diameter, slab, hook, hook,
                             0.75 * total, rise, top - slabCover, -1, -1, 0, 0);
    }
  }

  // The extra top bars over the supports shared with a slab at the same level, on the other side of the line.
  const double side = parity ? -kStripSideShift : kStripSideShift;
  // The bar starts at the given point and runs towards end 1; a group with diameter 0 draws and
  // measures nothing.
  const auto extraBar = [&](const StripBarGroup& group, const Point2D& at, double barLength) {
    if (group.diameter == 0) return;
    const double hook = HookExtensionS220(group.diameter, grade);
    const Point2D anchor = StripAt(StripAt(at, n, 4 * rise), n, side);
    const std::string text = label(group);
    CRebarShape* shape =
        CreateHookedBarShape(m_outputWindow, 0, angle, hook, 0, barLength, 0, anchor.x, anchor.y, 0, m_textHeight,
                             text.c_str(), m_rebarColor, m_textColor, m_totalColor, 0, 1);
    block->AddObject(shape);
    if (measured(group))
      AddSlabRebarQuantity(IDS_SLAB_EXTRA_ITEM, GetBarCount(group.spacing, width), group.diameter, slab, hook, hook,
                           0, barLength, 0, -1, -1, 0, 0);
  };
  if (type != kStripCantilever) {
    const CSlabStrip* acrossStart = FindSlabRebarAcrossStart(slab, strip);
    // A cantilever strip beyond end 0 rules out the extra bar there; a strip of another type does
    // not.
    if (level0 && !(acrossStart && acrossStart->GetBarType() == kStripCantilever)) {
      // A chord of 4 m beyond, an extension of 0.22 and a total of 5.44 give a reach of 1.22 and a
      // bar of 1.22 + 1.36 = 2.58.
      const double reach = StripNeighbourLength(slab, strip, 0) / 4 + start.extension;
      extraBar(FormworkStripGroup(strip, kStripStartGroup), StripAt(p0, u, -reach), reach + total / 4);
    }
    // At end 1 a strip of any type beyond rules the bar out, so two strips running on the same way
    // do not both draw it over the support they share.
    if (level1 && !FindSlabRebarAcrossEnd(slab, strip)) {
      const double reach = StripNeighbourLength(slab, strip, 1) / 4 + end.extension;
      extraBar(FormworkStripGroup(strip, kStripEndGroup), StripAt(p1, u, -total / 4), total / 4 + reach);
    }
  }

  if (block->GetItemCount() > 0 && m_rebarBlock)
    m_rebarBlock->AddObject(block.release());
  // Called on a measuring run too; DrawStorey then discards the dimension block with its chains.
  DrawSlabRebarDimensions(slab, strip);
}

void CFormworkPlanGenerator::DrawSlabRebarDimensions(CSlab* slab, const CSlabStrip& strip) {
  if (!slab || !m_outputWindow || !m_dimensionBlock) return;
  const Segment2D segment = strip.GetSegment();
  const double angle = LineAngle(segment.p1.x, segment.p1.y, segment.p2.x, segment.p2.y);
  const Point2D n{std::cos((angle + 90) * DEG_TO_RAD), std::sin((angle + 90) * DEG_TO_RAD)};
  // The negative distance along n puts the chain to the right of the strip, seen from end 0 to end
  // 1.
  const Point2D a = StripAt(segment.p1, n, -kStripChainDistance);
  const Point2D b = StripAt(segment.p2, n, -kStripChainDistance);
  Line2D line{};
  if (LineFromPoints(a, b, line) != STATUS_DONE) return;
  LineClipRecord clipped{line, {a, b}};
  // When the shifted line misses the slab, an end without a usable support adds no point.
  const bool inside = ClipLineToOutline(clipped, slab);
  // The copy carries the chain's line, so a column's chord is taken where the chain crosses it.
  // The supports themselves are still looked up with the strip as it is.
  CSlabStrip shifted = strip;
  shifted.SetLine(line);

  std::vector<Point2D> points;
  // A beam gives the crossings with its two faces, a column the ends of its chord, anything else
  // the slab's edge. A beam without face lines falls through to the slab's edge, not to a column.
  const auto supportPoints = [&](int32_t end) {
    CDrawObject* beam = end == 0 ? GetRebarStartBeam(slab, strip) : GetRebarEndBeam(slab, strip);
    CDrawObject* column = end == 0 ? GetRebarStartColumn(slab, strip) : GetRebarEndColumn(slab, strip);
    Line2D first{}, second{};
    if (beam && GetSupportFaceLines(beam, first, second)) {
      Point2D x{};
      for (const Line2D& face : end == 0 ? std::vector<Line2D>{first, second} : std::vector<Line2D>{second, first})
        if (IntersectLines(line, face, x)) points.push_back(x);
      return;
    }
    Point2D from{}, to{};
    if (!beam && column && GetColumnChord(column, shifted, from, to)) {
      points.push_back(from);
      points.push_back(to);
      return;
    }
    if (inside) points.push_back(end == 0 ? clipped.segment.p1 : clipped.segment.p2);
  };
  supportPoints(0);
  supportPoints(1);
  // The line from front to back and the distances between neighbouring points are right only when
  // the points are in order.
  SortPointsAlongAxis(points.data(), static_cast<int32_t>(points.size()));
  // A strip that carries on across end 1 gives that support's points with its own chain.
  if (!points.empty() && FindSlabRebarAcrossEnd(slab, strip)) points.pop_back();
  // A single point has no distance to show.
  if (points.size() < 2) return;

  auto chain = std::make_unique<CBlock>(m_outputWindow);
  chain->AssignHandle();
  chain->AddLine(points.front().x, points.front().y, points.back().x, points.back().y, m_dimensionColor);
  for (const Point2D& p : points) chain->AddCircle(p.x, p.y, kStripChainDotRadius, m_dimensionColor);
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    const Point2D& from = points[i];
    const Point2D& to = points[i + 1];
    const double distance = PointDistance2D(from, to);
    // A distance of 3.80 is written as 380 at a quarter of the way, one of 0.25 as 25 in the
    // middle.
    const double share = distance > kStripChainShortSpan ? 0.25 : 0.5;
    char text[32];
    std::snprintf(text, sizeof text, "%d", RoundedCentimetres(distance));
    chain->AddText(text, from.x + share * (to.x - from.x), from.y + share * (to.y - from.y), m_textHeight,
                   kStripChainFace, angle, m_dimensionTextColor, kStripAlignCentre, kStripAlignBaseline);
    // Acts on the text added last, so it has to follow AddText directly.
    chain->OffsetLastText(0.01);
  }
  m_dimensionBlock->AddObject(chain.release());
}
