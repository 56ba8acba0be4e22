// The length rules of bars along members: anchorage and hooks, straight anchorage in wall-like supports, support
// zones, bent-up bar zones and bends, and the span walk that finds the largest span moment and the zero-moment points.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "analysis/slabs/RibSpan.h"
#include "design/CurrentSettings.h"
#include "design/Materials.h"
#include "design/Rules.h"
#include "foundation/Angles.h"
#include "foundation/Distances.h"
#include "foundation/GeometryRecords.h"
#include "foundation/Intersections.h"
#include "foundation/PolygonOps.h"
#include "foundation/SaturatedCast.h"
#include "model/DesignSettings.h"
#include "model/ElementMeasures.h"
#include "model/ModelHelpers.h"
#include "model/Node.h"
#include "model/ObjectKinds.h"
#include "structure/Beam.h"
#include "structure/BuildingContour.h"
#include "structure/ClearSpans.h"
#include "structure/Column.h"
#include "structure/LoadCases.h"
#include "structure/MemberChains.h"
#include "structure/PanelColumn.h"
#include "structure/StripFoundation.h"

namespace {

constexpr int32_t PLAIN_STEEL = 220;
// The bend position of a chain end: a fixed fraction of the run, larger where the member continues.
constexpr double BEND_CONTINUING = 0.2;
constexpr double BEND_FREE = 0.14285714;  // this value, not 1/7
constexpr int32_t SELF_WEIGHT_RECORDS = 101;

bool AtLeast(double a, double b) { return a >= b - (std::fabs(b) + 1) * GEOM_EPS; }
bool LengthRulesAbove(double a, double b) { return a > b + (std::fabs(b) + 1) * GEOM_EPS; }

using design::Settings;

bool FromMomentZero() { return Settings().m_detailDrawing.m_fromMomentZero != 0; }

// fyd / fctd · d with d in m, by the one rule of every family.
double AnchorageLength(double diameter, double fyd, double fctd, int32_t grade) {
  const double d = diameter * 0.001;
  const double k = fctd > 0 ? fyd / fctd * d : 0.0;
  if (IsRibbedSteel(grade)) return 0.12 * k;
  return std::max(0.22 * k, 40 * d);
}

int32_t Bar(const CRebarRecord& bars, int32_t index) { return bars.m_values[static_cast<size_t>(index)]; }

// The zone a bent-up bar's bend keeps clear of the support: half the depth once that exceeds 0.25 m.
double BendZoneFloor(double h) { return LengthRulesAbove(h / 2, 0.25) ? h / 2 : 0.25; }

// The horizontal run of one bend of a bar bent up through the depth less both covers.
double BendRun(double h, double coverCm, double angle) {
  const double t = std::tan(angle * 3.14159265358979323846 / 180);
  // A member without a bend angle has no bend to run.
  return std::fabs(t) > GEOM_EPS ? (h - 2 * coverCm / 100) / t : 0.0;
}

// A load record of the span walk: its position along the span (m), its value (t, downwards positive) and kind.
struct SpanLoad {
  double position;
  double value;
  bool live;
};

// A record goes before the first one lying farther along by more than the tolerance, so that records at one place
// keep the order they came in.
void InsertByPosition(std::vector<SpanLoad>& loads, const SpanLoad& load) {
  auto at = std::find_if(loads.begin(), loads.end(),
                         [&](const SpanLoad& other) { return other.position > load.position + GEOM_EPS; });
  loads.insert(at, load);
}

std::vector<SpanLoad> SortedLoads(const std::vector<BeamPointLoad>& records) {
  std::vector<SpanLoad> loads;
  loads.reserve(records.size() + SELF_WEIGHT_RECORDS);
  for (const BeamPointLoad& record : records)
    InsertByPosition(loads, {record.position, record.value, record.kind != 0});
  return loads;
}

// The shear walk along the span from the start shear V: the running sum of V times the distance covered, and where V
// changes sign first. Each record's value enters V by its kind's factor.
struct SpanWalk {
  bool changed = false;
  double position = 0;
  double sum = 0;
  double shear = 0;  // the shear after the last record walked
};

SpanWalk WalkShear(const std::vector<SpanLoad>& loads, double shear, double deadFactor, double liveFactor) {
  SpanWalk walk;
  double previous = 0;
  for (const SpanLoad& load : loads) {
    walk.sum += shear * (load.position - previous);
    previous = load.position;
    const double next = shear + load.value * (load.live ? liveFactor : deadFactor);
    if (shear * next <= GEOM_EPS) {
      walk.changed = true;
      walk.position = load.position;
      walk.shear = next;
      return walk;
    }
    shear = next;
  }
  walk.shear = shear;
  return walk;
}

// Walking the dead records from one end with the end's shear and moment magnitudes: the distance from that end at
// which the shear's moment first outweighs the end moment; 0 when it never does.
template <typename Distances>
double ZeroMomentDistance(const Distances& distances, const std::vector<const SpanLoad*>& dead, double shear,
                          double moment) {
  double covered = 0, previous = 0;
  for (const SpanLoad* load : dead) {
    const double d = distances(*load);
    covered += shear * (d - previous);
    previous = d;
    if (covered > moment) return d;
    shear -= std::fabs(load->value);
  }
  return 0;
}

}  // namespace

// Anchorage and hooks

bool IsRibbedSteel(int32_t grade) { return grade != PLAIN_STEEL; }

double AnchorageLengthColumn(double diameter) {
  return AnchorageLength(diameter, GetColumnSteelFyd(), GetColumnFctd(), GetColumnSteelGrade());
}

double AnchorageLengthBeam(double diameter) {
  return AnchorageLength(diameter, GetBeamSteelFyd(), GetBeamFctd(), GetBeamSteelGrade());
}

double AnchorageLengthStripFooting(double diameter) {
  return AnchorageLength(diameter, GetStripFootingSteelFyd(), GetStripFootingFctd(), GetStripFootingSteelGrade());
}

double HookExtensionS220(double diameter, int32_t grade) {
  return IsRibbedSteel(grade) ? 0.0 : 10 * diameter * 0.001 * 0.5;
}

double StirrupHookLength(double diameter, int32_t grade) {
  const double x = IsRibbedSteel(grade) ? std::max(6 * diameter * 0.001, 0.08) : std::max(10 * diameter * 0.001, 0.10);
  return (x + 0.05) / 2;
}

// Supports

BeamEndSupport GetBeamEndSupport(const CBeam* beam, int32_t end) {
  BeamEndSupport support;
  if (!beam) return support;
  support.member = GetChainEndNodeObject(beam, end);
  if (support.member) return support;
  // Across a support the chain continues: the chain-end object is the answer even when there is none.
  if (end == 1 && GetBeamBeyondChainEnd(1, beam)) return support;
  const CNode* node = beam->GetNode(end);
  if (!node) return support;
  const CBeam* nearest = nullptr;
  double difference = 0;
  for (int32_t i = 0; i < node->GetMemberCount(NODE_LIST_BEAMS); ++i) {
    const auto* panel = dynamic_cast<const CBeam*>(node->MemberAt(NODE_LIST_BEAMS, i));
    if (!panel || panel == beam || panel->m_subtype != BEAM_SUBTYPE_PANEL) continue;
    const double d = AngleDifference(panel->m_planAngle, beam->m_planAngle);
    if (!nearest || d < difference) {
      nearest = panel;
      difference = d;
    }
  }
  if (!nearest) return support;
  support.panel = nearest;
  support.temporary = std::make_unique<CColumn>(nearest->GetWindow());
  MakeColumnFromPanel(nearest, support.temporary.get());
  support.member = support.temporary.get();
  return support;
}

// Clear spans of chains

namespace {

Point2D ChainClearSpanNodePoint(const CBeam* member, int32_t i) {
  Point2D p{};
  member->GetNodeXY(i, &p.x, &p.y);
  return p;
}

double ChainClearSpanDistance(const Point2D& a, const Point2D& b) { return std::hypot(b.x - a.x, b.y - a.y); }

// Of the two corners of the member's trimmed outline, projected on the centre line, the projection nearer to the
// reference; the second corner's when both are equally near (the edge of a crossing beam lies square across).
Point2D ChainClearSpanNearerCorner(const CBeam* member, int32_t first, int32_t second, const Line2D& centre,
                                   const Point2D& reference) {
  Point2D a{}, b{};
  member->GetCornerPoint(first, a);
  member->GetCornerPoint(second, b);
  FootOnLine(centre, a);
  FootOnLine(centre, b);
  const double da = ChainClearSpanDistance(a, reference), db = ChainClearSpanDistance(b, reference);
  return da < db - (std::fabs(db) + 1) * 1e-7 ? a : b;
}

}  // namespace

const CBeam* FindCrossingBeamAtChainEnd(const CBeam* member, int32_t end) {
  if (!member) return nullptr;
  const CBeam* t = GetChainEnd(end, member);
  const CNode* node = t ? t->GetNode(end) : nullptr;
  if (!node) return nullptr;
  const CBeam* found = nullptr;
  double largest = 1e-7;
  for (int32_t i = 0; i < node->GetMemberCount(NODE_LIST_BEAMS); ++i) {
    const auto* other = dynamic_cast<const CBeam*>(node->MemberAt(NODE_LIST_BEAMS, i));
    if (!other || other->GetKind() != KIND_BEAM || std::strcmp(other->m_entityId, t->m_entityId) == 0) continue;
    const CBeam* first = GetFirstSpan(other);
    const double difference = std::fabs(AngleDifference(first->m_planAngle, t->m_planAngle));
    // Turned half round it runs along the chain: the box of its section would have no width.
    if (std::fabs(std::sin(difference * DEG_TO_RAD)) <= 1e-7) continue;
    if (difference > largest) {
      largest = difference;
      found = first;
    }
  }
  return found;
}

void GetChainClearSpan(const CBeam* member, Segment2D& out) {
  out = {};
  if (!member || member->GetPointCount() < 2) return;
  const CBeam* last = GetLastSpan(member);
  const Point2D a = ChainClearSpanNodePoint(member, 0), b = ChainClearSpanNodePoint(last, 1);
  double xs[4] = {}, ys[4] = {};
  SegmentToRectangleXY(xs, ys, a.x, a.y, b.x, b.y, member->m_thickness, member->m_delta);
  const Point2D start{(xs[0] + xs[1]) / 2, (ys[0] + ys[1]) / 2};
  const Point2D end{(xs[2] + xs[3]) / 2, (ys[2] + ys[3]) / 2};
  const Segment2D centre{start, end};
  Line2D centreLine{};
  LineFromPoints(start, end, centreLine);

  Point2D p0 = start, p1 = end;
  Point2D first{}, lastCut{};
  {
    const BeamEndSupport support = GetBeamEndSupport(member, 0);
    if (support.member) {
      if (LineOutlineExtremes(support.member, centre, first, lastCut, true)) p0 = lastCut;
    } else if (FindCrossingBeamAtChainEnd(member, 0)) {
      p0 = ChainClearSpanNearerCorner(member, 0, 1, centreLine, end);
    }
  }
  {
    const BeamEndSupport support = GetBeamEndSupport(member, 1);
    if (support.member) {
      if (LineOutlineExtremes(support.member, centre, first, lastCut, true)) p1 = first;
    } else if (FindCrossingBeamAtChainEnd(last, 1)) {
      p1 = ChainClearSpanNearerCorner(last, 3, 4, centreLine, start);
    }
  }
  // The end onto the line through the start in the member's direction.
  const double angle = member->m_planAngle * DEG_TO_RAD;
  const Point2D along{std::cos(angle), std::sin(angle)};
  const double t = (p1.x - p0.x) * along.x + (p1.y - p0.y) * along.y;
  out.p1 = p0;
  out.p2 = {p0.x + t * along.x, p0.y + t * along.y};
}

double GetChainClearSpanLength(const CBeam* member) {
  Segment2D clear{};
  GetChainClearSpan(member, clear);
  return ChainClearSpanDistance(clear.p1, clear.p2);
}

SupportAnchorage GetSupportAnchorage(const CBeam* beam, int32_t end) {
  SupportAnchorage anchorage;
  if (!beam) return anchorage;
  if ((end == 0 && IsRightCantilever(beam)) || (end == 1 && IsLeftCantilever(beam))) return anchorage;
  const CBeam* beyond = GetBeamBeyondChainEnd(end, beam);
  if (beyond) {
    const CBeam* first = GetFirstSpan(beyond);
    if (IsLeftCantilever(first) || IsRightCantilever(first)) return anchorage;
  }
  anchorage.beyond = beyond != nullptr;

  const BeamEndSupport support = GetBeamEndSupport(beam, end);
  const auto* column = dynamic_cast<const CColumn*>(support.member);
  if (!column || !column->ActsAsPanel()) return anchorage;

  // Along the beam: turn the support and the beam's centre line so that the beam runs along x.
  const Point2D centre = beam->GetFirstNodePoint();
  const double turn = -beam->m_planAngle;
  Segment2D axis{};
  MemberCentreLine(beam, axis);
  RotatePointInPlace(centre, axis.p1, turn);
  RotatePointInPlace(centre, axis.p2, turn);
  Line2D line{};
  if (LineFromPoints(axis.p1, axis.p2, line) != STATUS_DONE) return anchorage;
  std::vector<Point2D> outline = column->GetOutlinePoints();
  for (Point2D& p : outline) RotatePointInPlace(centre, p, turn);
  bool met = false;
  double lo = 0, hi = 0;
  for (size_t i = 0; i < outline.size(); ++i) {
    Point2D x{};
    if (!IntersectLineSegment(line, {outline[i], outline[(i + 1) % outline.size()]}, x)) continue;
    lo = met ? std::min(lo, x.x) : x.x;
    hi = met ? std::max(hi, x.x) : x.x;
    met = true;
  }
  anchorage.possible = met;
  anchorage.width = hi - lo;
  return anchorage;
}

bool AnchorageHoldsBars(const SupportAnchorage& anchorage, const CBeam& beam, int32_t end, int32_t face) {
  if (!anchorage.possible) return false;
  const CRebarRecord& bars = beam.m_rebars;
  int32_t d = 0;
  if (face == MEMBER_FACE_TOP) {
    d = std::max({Bar(bars, CRebarRecord::BENT_DIAMETER), Bar(bars, CRebarRecord::THROUGH_DIAMETER),
                  Bar(bars, end == 0 ? CRebarRecord::LEFT_TOP_DIAMETER : CRebarRecord::RIGHT_TOP_DIAMETER)});
  } else {
    d = std::max(Bar(bars, CRebarRecord::STRAIGHT_DIAMETER),
                 Bar(bars, end == 0 ? CRebarRecord::LEFT_BOTTOM_DIAMETER : CRebarRecord::RIGHT_BOTTOM_DIAMETER));
  }
  if (d == 0) d = 16;
  const double required = (anchorage.beyond ? 2.0 : 1.1) * std::max(AnchorageLengthBeam(d), 50 * d * 0.001);
  return AtLeast(anchorage.width, required);
}

bool SupportAnchorsBars(const CBeam* beam, int32_t end, int32_t face) {
  return beam && AnchorageHoldsBars(GetSupportAnchorage(beam, end), *beam, end, face);
}

// Span moments

void CalcBeamSpanMoments(CBeam& beam, const Point2D& start, const Point2D& end) {
  const CProjectParameters& parameters = Settings().m_project;
  const double gG = parameters.m_deadLoadFactor, gQ = parameters.m_liveLoadFactor;
  const double span = PointDistance2D(start, end);
  std::vector<SpanLoad> loads = SortedLoads(beam.GetPointLoads());
  double weight = ElementDeadLoad(&beam);
  if (parameters.m_userBeamLoads) weight += beam.m_wallLoad * 0.001 * span;
  for (int32_t i = 0; i < SELF_WEIGHT_RECORDS; ++i)
    InsertByPosition(loads, {(2 * i + 1) * span / (2 * SELF_WEIGHT_RECORDS), weight / SELF_WEIGHT_RECORDS, false});

  const auto combined = [&](int32_t component) {
    return gG * beam.GetResultValue(component, LOAD_CASE_G) + gQ * beam.GetResultValue(component, LOAD_CASE_Q);
  };
  const double startMoment = combined(3), endMoment = combined(9);
  const SpanWalk walk = WalkShear(loads, combined(2), gG, gQ);
  double moment = 0, position = 0;
  if (walk.changed) {
    position = walk.position;
    moment = startMoment - walk.sum;
  } else if (walk.shear > 0) {
    moment = startMoment;
  } else {
    position = span;
    moment = -endMoment;
  }
  if (std::fabs(moment) < 0.00001) moment = 0;

  std::vector<const SpanLoad*> dead;
  for (const SpanLoad& load : loads)
    if (!load.live) dead.push_back(&load);
  const double fromStart = ZeroMomentDistance([](const SpanLoad& load) { return load.position; }, dead,
                                              std::fabs(beam.GetResultValue(2, LOAD_CASE_G)),
                                              std::fabs(beam.GetResultValue(3, LOAD_CASE_G)));
  Segment2D clear{};
  GetClearSpanPoints(&beam, clear);
  const double clearSpan = PointDistance2D(clear.p1, clear.p2);
  std::reverse(dead.begin(), dead.end());
  const double fromEnd = ZeroMomentDistance([&](const SpanLoad& load) { return clearSpan - load.position; }, dead,
                                            std::fabs(beam.GetResultValue(8, LOAD_CASE_G)),
                                            std::fabs(beam.GetResultValue(9, LOAD_CASE_G)));
  beam.SetSpanMoments(moment, position, fromStart, fromEnd);
}

void CalcStripSpanMoments(CStripFoundation& strip) {
  if (strip.HasPanelOnTop()) {
    strip.SetResult(6, LOAD_CASE_G, 0);
    strip.SetResult(6, LOAD_CASE_Q, 0);
    return;
  }
  const std::vector<SpanLoad> loads = SortedLoads(strip.GetPointLoads());
  for (int32_t loadCase : {LOAD_CASE_G, LOAD_CASE_Q}) {
    const bool dead = loadCase == LOAD_CASE_G;
    const SpanWalk walk = WalkShear(loads, strip.GetResult(0, loadCase), dead ? 1.0 : 0.0, dead ? 0.0 : 1.0);
    double moment = 0;
    if (walk.changed)
      moment = walk.sum + strip.GetResult(1, loadCase);
    else
      moment = walk.shear > 0 ? strip.GetResult(1, loadCase) : -strip.GetResult(4, loadCase);
    strip.SetResult(6, loadCase, moment);
  }
}

namespace {

// Positions at or beyond this one name a later span of the chain.
constexpr double LATER_SPAN_POSITION = 999.9998999;

// A chain has no more spans than its walks go through; a position beyond names its last.
constexpr int32_t kMostChainSpans = 10000;

int32_t SpanNumberOf(double position) {
  return std::clamp(SaturatedCast<int32_t>(std::floor(position * 0.001)), 0, kMostChainSpans - 1) + 1;
}

}  // namespace

std::string FormatSpanPosition(const CBeam* beam) {
  if (!beam) return {};
  const double position = beam->GetMaxSpanMomentPosition();
  char text[64];
  if (position >= LATER_SPAN_POSITION) {
    const int32_t number = SpanNumberOf(position);
    std::snprintf(text, sizeof text, "(%d), %4.3f", number, position - (number - 1) * 1000.0);
  } else {
    std::snprintf(text, sizeof text, "%4.3f", position);
  }
  return text;
}

const CBeam* GetSpanOfPosition(const CBeam* beam) {
  if (!beam) return nullptr;
  const double position = beam->GetMaxSpanMomentPosition();
  const int32_t steps = position >= LATER_SPAN_POSITION ? SpanNumberOf(position) - 1 : 0;
  const CBeam* span = beam;
  for (int32_t i = 0; i < steps; ++i) {
    span = GetAdjacentSpan(1, span);
    if (!span) return beam;
  }
  return span;
}

// Support zones and bent-up bars

double CalcBeamEndZoneLength(const CBeam* beam, int32_t end) {
  if (!beam) return 0;
  double a = 0;
  if (FromMomentZero()) a = end == 0 ? beam->GetZeroMomentFromStart() : GetLastSpan(beam)->GetZeroMomentFromEnd();
  return std::max({a, beam->m_height / 2, 0.30});
}

double CalcStripEndZoneLength(const CStripFoundation* strip, int32_t end) {
  if (!strip) return 0;
  double b = 0;
  if (FromMomentZero()) {
    Segment2D extent{};
    GetFoundationChainExtent(strip, extent);
    const double length = PointDistance2D(extent.p1, extent.p2);
    b = (GetFoundationBeyondChainEnd(end, strip) ? 0.09 : 0.07) * length;
  }
  return std::max({b, strip->m_height / 4, 0.25});
}

void CalcBeamBentBarZones(const CBeam* beam, double& startZone, double& endZone, double& straight) {
  startZone = endZone = straight = 0;
  if (!beam) return;
  const double floor = BendZoneFloor(beam->m_height);
  startZone = std::max(CalcBeamEndZoneLength(beam, 0), floor);
  endZone = std::max(CalcBeamEndZoneLength(beam, 1), floor);
  double chain = 0;
  int32_t guard = 0;  // a ring of spans is walked once
  for (const CBeam* span = beam; span && guard < 10000; span = GetAdjacentSpan(1, span), ++guard) {
    chain += MemberSpanLength(span);
    if (guard > 0 && span == beam) break;
  }
  const double run = BendRun(beam->m_height, Settings().m_beam.m_cover, beam->m_bentUpAngle);
  straight = chain - startZone - endZone - 2 * run;
}

void CalcStripBentBarZones(const CStripFoundation* strip, double& startZone, double& endZone, double& straight) {
  startZone = endZone = straight = 0;
  if (!strip) return;
  const double floor = BendZoneFloor(strip->m_height);
  startZone = std::max(CalcStripEndZoneLength(strip, 0), floor);
  endZone = std::max(CalcStripEndZoneLength(strip, 1), floor);
  double chain = 0;
  int32_t guard = 0;
  for (const CStripFoundation* span = strip; span && guard < 10000;
       span = GetAdjacentFoundationSpan(1, span), ++guard) {
    chain += SegmentLength(span);
    if (guard > 0 && span == strip) break;
  }
  const double run = BendRun(strip->m_height, Settings().m_foundation.m_cover, strip->m_bentUpAngle);
  straight = chain - startZone - endZone - 2 * run;
}

namespace {

void PlaceBends(bool continuesAtStart, bool continuesAtEnd, double& first, double start, double end, double length,
                double& second, double& middle) {
  const double f0 = continuesAtStart ? BEND_CONTINUING : BEND_FREE;
  const double f1 = continuesAtEnd ? BEND_CONTINUING : BEND_FREE;
  first = start + f0 * length;
  second = end + f1 * length;
  middle = length - f0 * length - f1 * length;
}

// The threshold the straight bottom length must pass: half the length with the half-length check on, and never less
// than the least bottom length left after the bends.
double StraightThreshold(double length) {
  const CProjectParameters& parameters = Settings().m_project;
  const double least = parameters.m_minBottomAfterBentUp;
  return parameters.m_halfLengthCheck ? std::max(length / 2, least) : least;
}

}  // namespace

void PlaceBeamBentBarBends(const CBeam* beam, double& first, double start, double end, double length, double& second,
                           double& middle) {
  PlaceBends(GetBeamBeyondChainEnd(0, beam) != nullptr, GetBeamBeyondChainEnd(1, beam) != nullptr, first, start, end,
             length, second, middle);
}

void PlaceStripBentBarBends(const CStripFoundation* strip, double& first, double start, double end, double length,
                            double& second, double& middle) {
  PlaceBends(GetFoundationBeyondChainEnd(0, strip) != nullptr, GetFoundationBeyondChainEnd(1, strip) != nullptr, first,
             start, end, length, second, middle);
}

bool CBeam::CanUseBentBars() const {
  if (!IsFirstSpan(this)) return false;
  double startZone = 0, endZone = 0, straight = 0;
  CalcBeamBentBarZones(this, startZone, endZone, straight);
  const double length = GetChainClearSpanLength(this);
  if (!FromMomentZero()) return straight > length / 2;
  return StraightThreshold(length) < straight;
}

bool CStripFoundation::CanUseBentBars() const {
  if (!IsFirstFoundationSpan(this)) return false;
  double startZone = 0, endZone = 0, straight = 0;
  CalcStripBentBarZones(this, startZone, endZone, straight);
  Segment2D extent{};
  GetFoundationChainExtent(this, extent);
  const double length = PointDistance2D(extent.p1, extent.p2);
  if (!FromMomentZero()) return straight > length / 2;
  return StraightThreshold(length) < straight;
}

bool CRibSpan::CanUseBentBars(const CLinkedList& list) const {
  double start = 0, end = 0, middle = 0;
  GetBarZones(this, start, end, middle, list);
  return StraightThreshold(PointDistance2D(m_start, m_end)) < middle;
}
