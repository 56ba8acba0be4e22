// The engineering rules of members: bar areas, section moments, provided steel, column force extremes, wall rules.
#include <algorithm>
#include <cmath>
#include <vector>

#include "analysis/FoundationChecks.h"
#include "design/Rules.h"
#include "design/Tolerant.h"
#include "foundation/GeometryRecords.h"
#include "foundation/PolygonOps.h"
#include "model/DesignSettings.h"
#include "model/MemberRecords.h"
#include "model/ModelGeometry.h"
#include "model/ObjectKinds.h"
#include "model/Story.h"
#include "shell/DrawingWnd.h"
#include "structure/Beam.h"
#include "structure/Column.h"
#include "structure/LoadCases.h"
#include "structure/MemberChains.h"
#include "structure/StripFoundation.h"

namespace {

using design::Above;
using design::AtLeast;
using design::Below;
using design::Same;

// The seven bar groups of a beam or strip foundation, each a diameter and a count among the rebar integers.
enum BarGroup { STRAIGHT, BENT, THROUGH, LEFT_TOP, LEFT_BOTTOM, RIGHT_TOP, RIGHT_BOTTOM };

double GroupArea(const CRebarRecord& bars, BarGroup group) {
  static constexpr int32_t kDiameter[] = {CRebarRecord::STRAIGHT_DIAMETER,    CRebarRecord::BENT_DIAMETER,
                                          CRebarRecord::THROUGH_DIAMETER,     CRebarRecord::LEFT_TOP_DIAMETER,
                                          CRebarRecord::LEFT_BOTTOM_DIAMETER, CRebarRecord::RIGHT_TOP_DIAMETER,
                                          CRebarRecord::RIGHT_BOTTOM_DIAMETER};
  const auto d = static_cast<size_t>(kDiameter[group]);
  // The count follows its diameter.
  return BarArea(bars.m_values[d]) * bars.m_values[d + 1];
}

// The neighbours' shares of their bars, with the own groups of each place and face. A beam's top face reads the
// groups a strip foundation reads on its other face, and the other way round: the two differ only in which face is
// called 3.
struct Neighbours {
  const CRebarRecord* start = nullptr;
  double startRatio = 0;
  const CRebarRecord* end = nullptr;
  double endRatio = 0;
};

// The top of a beam; the other face of a strip foundation.
double SupportSideSteel(const CRebarRecord& own, const Neighbours& n, int32_t place) {
  const auto share = [](const CRebarRecord* bars, double ratio) {
    return bars ? ratio * (GroupArea(*bars, BENT) + GroupArea(*bars, THROUGH)) : 0.0;
  };
  switch (place) {
    case MEMBER_PLACE_START:
      return GroupArea(own, THROUGH) + GroupArea(own, BENT) + share(n.start, n.startRatio);
    case MEMBER_PLACE_END:
      return GroupArea(own, THROUGH) + GroupArea(own, BENT) + share(n.end, n.endRatio);
    default:
      return GroupArea(own, THROUGH);
  }
}

// The bottom of a beam; face 3 of a strip foundation.
double SpanSideSteel(const CRebarRecord& own, const Neighbours& n, int32_t place) {
  const auto share = [](const CRebarRecord* bars, double ratio) {
    return bars ? ratio * GroupArea(*bars, STRAIGHT) : 0.0;
  };
  switch (place) {
    case MEMBER_PLACE_START:
      return GroupArea(own, STRAIGHT) + share(n.start, n.startRatio);
    case MEMBER_PLACE_END:
      return GroupArea(own, STRAIGHT) + share(n.end, n.endRatio);
    default:
      return GroupArea(own, STRAIGHT) + GroupArea(own, BENT);
  }
}

// The member's extra groups at a support: the top ones on a beam's top face, else the bottom ones.
double SupportExtras(const CRebarRecord& own, int32_t place, bool top) {
  if (place == MEMBER_PLACE_START) return GroupArea(own, top ? LEFT_TOP : LEFT_BOTTOM);
  if (place == MEMBER_PLACE_END) return GroupArea(own, top ? RIGHT_TOP : RIGHT_BOTTOM);
  return 0;
}

// The width of [lo, hi] that the other interval covers, by the offsets of two face lines each across a common
// normal; 0 when the other lies wholly on one side.
double CoveredWidth(const Line2D own[2], const Line2D other[2]) {
  const double na = own[0].a, nb = own[0].b;
  const auto offset = [&](const Line2D& line) {
    // The same line written with the opposite normal has the opposite offset.
    return line.a * na + line.b * nb < 0 ? line.c : -line.c;
  };
  const double o1 = offset(own[0]), o2 = offset(own[1]);
  const double lo = std::min(o1, o2), hi = std::max(o1, o2);
  const double p = offset(other[0]), q = offset(other[1]);
  if ((Below(p, lo) && Below(q, lo)) || (Above(p, hi) && Above(q, hi))) return 0;
  double sorted[4] = {o1, o2, p, q};
  std::sort(sorted, sorted + 4);
  return sorted[2] - sorted[1];
}

// Whether the two members' faces lie at one level: their tops on face 3, else their bottoms.
bool FacesAtOneLevel(double topA, double heightA, double topB, double heightB, int32_t face) {
  if (face == MEMBER_FACE_TOP) return Same(topA, topB);
  return Same(topA - heightA, topB - heightB);
}

double StoreyElevation(const CDrawObject* member) {
  const auto* window = dynamic_cast<const CDrawingWnd*>(member->GetWindow());
  const CStory* story = window ? window->GetOwnerStory() : nullptr;
  return story ? story->m_elevation : 0.0;
}

// Columns and panels stand on their storey's floor; other members have no base level of their own.
double BaseLevel(const CDrawObject* member) {
  const bool panel = member->GetKind() == KIND_BEAM && member->GetSubtype() == BEAM_SUBTYPE_PANEL;
  if (member->GetKind() != KIND_COLUMN && !panel) return 0;
  return StoreyElevation(member) + member->m_elevation;
}

struct WallStack {
  double hw = 0;   // stack height
  double hcr = 0;  // critical height
  double lw = 0;   // wall length
};

WallStack StackOf(const CDrawObject* member) {
  WallStack stack;
  double moments[8] = {};
  CalcWallCriticalHeight(member, stack.hw, stack.hcr, stack.lw, moments);
  return stack;
}

bool IsSlender(const WallStack& stack) { return Above(stack.hw, 2 * stack.lw); }

}  // namespace

// Bars and sections

double BarArea(int32_t diameter) {
  const double r = diameter / 20.0;
  return 3.1415926536 * r * r;
}

double SquaredNorm2D(double x, double y) { return x * x + y * y; }

void PolygonInertiaAtAngle(int32_t count, const Point2D* points, double angle, double& ix, double& iy, double& area) {
  ix = iy = area = 0;
  if (count < 3) return;
  // Clockwise, so that the sums below come out positive.
  std::vector<Point2D> p(points, points + count);
  NormalizePolygon(NORMALIZE_CLOCKWISE, p.data(), count);
  Point2D centre{};
  PolygonCentroid(p.data(), count, &centre.x, &centre.y);
  TransformToLocal(count, p.data(), angle, centre);
  for (int32_t i = 0; i < count; ++i) {
    const Point2D& a = p[static_cast<size_t>(i)];
    const Point2D& b = p[static_cast<size_t>((i + 1) % count)];
    ix += (b.x - a.x) * (b.y + a.y) * (b.y * b.y + a.y * a.y) / 12;
    iy -= (b.y - a.y) * (b.x + a.x) * (b.x * b.x + a.x * a.x) / 12;
    area += (b.x - a.x) * (b.y + a.y) / 2;
  }
}

void CalcEquivalentRectangle(const CColumn* column, double& b, double& h, double angle) {
  b = h = 0;
  const std::vector<Point2D> outline = column->GetOutlinePoints();
  double ix = 0, iy = 0, area = 0;
  PolygonInertiaAtAngle(static_cast<int32_t>(outline.size()), outline.data(), angle, ix, iy, area);
  if (ix <= 0 || iy <= 0) return;
  // b h^3 / 12 and h b^3 / 12 solved for b and h.
  b = std::pow(144 * iy * iy * iy / ix, 0.125);
  h = std::pow(144 * ix * ix * ix / iy, 0.125);
}

// Provided steel

double BeamWidthOverlapRatio(const CBeam* beam, const CBeam* other, int32_t face) {
  if (!other || beam->m_thickness <= 0) return 0;
  if (!FacesAtOneLevel(beam->m_elevation, beam->m_height, other->m_elevation, other->m_height, face)) return 0;
  Line2D own[2], theirs[2];
  beam->GetLeftFaceLine(own[0]);
  beam->GetRightFaceLine(own[1]);
  other->GetLeftFaceLine(theirs[0]);
  other->GetRightFaceLine(theirs[1]);
  return CoveredWidth(own, theirs) / beam->m_thickness;
}

double StripWidthOverlapRatio(const CStripFoundation* strip, const CStripFoundation* other, int32_t face) {
  if (!other || strip->m_thickness <= 0) return 0;
  if (!FacesAtOneLevel(strip->m_elevation, strip->m_height, other->m_elevation, other->m_height, face)) return 0;
  Line2D own[2], theirs[2];
  // Sides 3 and 4 are the stem's left and right faces.
  if (!GetFoundationFaceLine(strip, 3, own[0]) || !GetFoundationFaceLine(strip, 4, own[1]) ||
      !GetFoundationFaceLine(other, 3, theirs[0]) || !GetFoundationFaceLine(other, 4, theirs[1]))
    return 0;
  return CoveredWidth(own, theirs) / strip->m_thickness;
}

namespace {

CBeamNeighbourLooks* g_beamNeighbourLooks = nullptr;
bool g_keepBeamNeighbourLooks = true;

CBeamNeighbourLooks::Look LookAtNeighbours(const CBeam* beam, int32_t face) {
  CBeamNeighbourLooks::Look look;
  const CBeam* first = GetFirstSpan(beam);
  const CBeam* start = GetChainStartAlignedMember(first);
  const CBeam* end = GetChainEndAlignedMember(first);
  double startRatio = BeamWidthOverlapRatio(first, start, face);
  double endRatio = BeamWidthOverlapRatio(first, end, face);
  // A cantilever has its one support at its other end: the neighbour there serves both.
  if (IsLeftCantilever(first)) {
    start = end;
    startRatio = endRatio;
  } else if (IsRightCantilever(first)) {
    end = start;
    endRatio = startRatio;
  }
  look.first = first;
  look.start = start;
  look.end = end;
  look.startRatio = startRatio;
  look.endRatio = endRatio;
  if (start) look.startAnchorage = GetSupportAnchorage(start, 1);
  if (end) look.endAnchorage = GetSupportAnchorage(end, 0);
  return look;
}

}  // namespace

CBeamNeighbourLooks::CBeamNeighbourLooks() : m_outer(g_beamNeighbourLooks) { g_beamNeighbourLooks = this; }

CBeamNeighbourLooks::~CBeamNeighbourLooks() { g_beamNeighbourLooks = m_outer; }

void CBeamNeighbourLooks::KeepLooks(bool keep) { g_keepBeamNeighbourLooks = keep; }

CBeamNeighbourLooks::Look CBeamNeighbourLooks::Of(const CBeam* beam, int32_t face) {
  if (!g_beamNeighbourLooks || !g_keepBeamNeighbourLooks) return LookAtNeighbours(beam, face);
  // The face matters only as the top or not (the level the widths are compared at).
  auto& looks = g_beamNeighbourLooks->m_looks[face == MEMBER_FACE_TOP ? 0 : 1];
  const auto [at, added] = looks.try_emplace(beam);
  if (added) at->second = LookAtNeighbours(beam, face);
  return at->second;
}

double CalcBeamProvidedSteel(const CBeam* beam, int32_t place, int32_t face) {
  const CBeamNeighbourLooks::Look look = CBeamNeighbourLooks::Of(beam, face);
  const CBeam* start = look.start;
  const CBeam* end = look.end;
  // Bars anchored straight in the support between stop there; the test always asks of the top bars.
  if (start && AnchorageHoldsBars(look.startAnchorage, *start, 1, MEMBER_FACE_TOP)) start = nullptr;
  if (end && AnchorageHoldsBars(look.endAnchorage, *end, 0, MEMBER_FACE_TOP)) end = nullptr;
  const Neighbours n{start ? &start->m_rebars : nullptr, look.startRatio, end ? &end->m_rebars : nullptr,
                     look.endRatio};
  const CRebarRecord& own = look.first->m_rebars;
  const bool top = face == MEMBER_FACE_TOP;
  const double steel = top ? SupportSideSteel(own, n, place) : SpanSideSteel(own, n, place);
  return steel + SupportExtras(own, place, top);
}

double CalcStripProvidedSteel(const CStripFoundation* strip, int32_t place, int32_t face) {
  const CStripFoundation* first = GetFirstFoundationSpan(strip);
  const CStripFoundation* start = GetFoundationChainStartAligned(first);
  const CStripFoundation* end = GetFoundationChainEndAligned(first);
  double startRatio = StripWidthOverlapRatio(first, start, face);
  double endRatio = StripWidthOverlapRatio(first, end, face);
  if (IsFoundationLeftCantilever(first)) {
    start = end;
    startRatio = endRatio;
  } else if (IsFoundationRightCantilever(first)) {
    end = start;
    endRatio = startRatio;
  }
  const Neighbours n{start ? &start->m_rebars.m_bars : nullptr, startRatio, end ? &end->m_rebars.m_bars : nullptr,
                     endRatio};
  const CRebarRecord& own = first->m_rebars.m_bars;
  // A strip foundation's face 3 carries what a beam's bottom carries, its other face what a beam's top carries; the
  // extras of face 3 are the top ones.
  const bool faceThree = face == MEMBER_FACE_TOP;
  const double steel = faceThree ? SpanSideSteel(own, n, place) : SupportSideSteel(own, n, place);
  return steel + SupportExtras(own, place, faceThree);
}

// Column forces

namespace {

// The column's axial force at each end combined for each used combination, in ascending order, first end first.
template <typename Visit>
void ForEachCombinedAxialForce(const CColumn* column, Visit visit) {
  // Component 1 is the axial force at the first end, 7 at the second.
  constexpr int32_t kAxialForce[] = {1, 7};
  for (int32_t n = 1; n <= LOAD_COMBINATION_COUNT; ++n) {
    if (!IsCombinationUsed(n)) continue;
    double fG = 0, fQ = 0, fE = 0;
    int32_t lateral = 0;
    GetLoadCombination(n, &fG, &fQ, &fE, &lateral);
    for (int32_t row : kAxialForce)
      visit(n, fG * column->GetResultValue(row, LOAD_CASE_G) + fQ * column->GetResultValue(row, LOAD_CASE_Q) +
                   fE * column->GetResultValue(row, lateral));
  }
}

}  // namespace

void GetColumnAxialMax(const CColumn* column, double& value, int32_t& combination) {
  value = -1.7e200;
  combination = 0;
  ForEachCombinedAxialForce(column, [&](int32_t n, double force) {
    if (Above(force, value)) {
      value = force;
      combination = n;
    }
  });
}

void GetColumnAxialMinAbs(const CColumn* column, double& value, int32_t& combination) {
  value = 1.7e200;
  combination = 0;
  ForEachCombinedAxialForce(column, [&](int32_t n, double force) {
    if (Below(std::fabs(force), std::fabs(value))) {
      value = force;
      combination = n;
    }
  });
  if (combination == 0) value = 0;
}

// Walls

bool IsSlenderWall(const CDrawObject* member) { return IsSlender(StackOf(member)); }

bool IsBelowWallCriticalHeight(const CDrawObject* member) { return Below(BaseLevel(member), StackOf(member).hcr); }

double GetWallEndBarShare(const CDrawObject* member, bool& slender) {
  if (member) slender = IsSlenderWall(member);
  if (!slender) return 0;
  return g_designSettings ? g_designSettings->m_panel.m_endZoneShare * 0.01 : 0.0;
}

double CalcWallEndZoneLength(const CDrawObject* member, double lw, double bw) {
  const WallStack stack = StackOf(member);
  if (!IsSlender(stack)) return 0;
  const int32_t hidden = g_designSettings ? g_designSettings->m_panel.m_hiddenField : 0;
  const double m = bw != 0 ? hidden * 0.0001 / bw : 0.0;
  if (AtLeast(BaseLevel(member), stack.hcr)) return std::max({m, 0.1 * lw, bw});
  return std::max({m, 0.2 * lw, 2 * bw});
}
