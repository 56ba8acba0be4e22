// A flight in 3D: its body by the construction method (a solid stair with a sloped underside, a folded plate,
// separate treads on stringers, a sloped slab), the coverings of its risers and treads, its walking surfaces, and
// the slab of a landing.
#include <algorithm>
#include <cmath>
#include <utility>

#include "architecture/StairContour.h"
#include "architecture/StairDefinition.h"
#include "architecture/StairFlight.h"
#include "architecture/StairLine.h"
#include "architecture/StairRailing.h"
#include "foundation/Distances.h"
#include "foundation/Intersections.h"
#include "foundation/PlanSegments.h"
#include "foundation/PolygonOps.h"

namespace {

// Face classes (palette indices) of the stair's faces.
constexpr int32_t FACE_BODY = 1;
constexpr int32_t FACE_ENDS = 2;
constexpr int32_t FACE_TREAD_COVERING = 3;
constexpr int32_t FACE_RISER_COVERING = 5;  // also the slab of a landing and the stringers
constexpr int32_t FACE_SIDES = 6;

const BYTE SHOWN[4] = {1, 1, 1, 1};
const BYTE HIDDEN[4] = {0, 0, 0, 0};

Point2D Moved(const Point2D& p, const Point2D& unit, double by) { return Point2D{p.x + unit.x * by, p.y + unit.y * by}; }

Point2D Unit(const Point2D& from, const Point2D& to) {
  const double length = PointDistance2D(from, to);
  return length > 1e-12 ? Point2D{(to.x - from.x) / length, (to.y - from.y) / length} : Point2D{0.0, 0.0};
}

// The height at a corner between the points of two lines, in proportion to its distances from them.
double CornerHeight(const Point2D& corner, const Point2D& a, double za, const Point2D& b, double zb) {
  const double da = PointDistance2D(corner, a), db = PointDistance2D(corner, b);
  return da + db > 1e-12 ? za + (zb - za) * da / (da + db) : za;
}

// One side of a step: its points on lines i and i + 1 and the corner between them.
struct StepSide {
  Point2D first;
  Point2D second;
  bool hasCorner = false;
  Point2D corner{};
};

// The outline of a step between two lines: inner and outer point of the first line, the outer corner, outer and
// inner point of the second line, the inner corner; with the heights at the first and the second line.
struct StepOutline {
  StepSide inner;
  StepSide outer;

  std::vector<Point2D> Plan() const {
    std::vector<Point2D> points{inner.first, outer.first};
    if (outer.hasCorner) points.push_back(outer.corner);
    points.push_back(outer.second);
    points.push_back(inner.second);
    if (inner.hasCorner) points.push_back(inner.corner);
    return points;
  }
  std::vector<Point3D> At(double zFirst, double zSecond) const {
    std::vector<Point3D> points{{inner.first.x, inner.first.y, zFirst}, {outer.first.x, outer.first.y, zFirst}};
    if (outer.hasCorner)
      points.push_back({outer.corner.x, outer.corner.y,
                        CornerHeight(outer.corner, outer.first, zFirst, outer.second, zSecond)});
    points.push_back({outer.second.x, outer.second.y, zSecond});
    points.push_back({inner.second.x, inner.second.y, zSecond});
    if (inner.hasCorner)
      points.push_back({inner.corner.x, inner.corner.y,
                        CornerHeight(inner.corner, inner.first, zFirst, inner.second, zSecond)});
    return points;
  }
};

// The straight segments of the area's contours.
std::vector<Segment2D> ContourSegments(const CStairDefinition& d, const CStairFlight& area) {
  std::vector<Segment2D> segments;
  for (int32_t contourId : area.contours)
    if (const CStairContour* contour = d.FindContour(contourId))
      for (const auto& line : contour->lines) {
        const StairLinePath path = line->Path();
        if (path.shape == STAIR_LINE_STRAIGHT && path.points.size() >= 2)
          segments.push_back(Segment2D{path.points[0], path.points[1]});
      }
  return segments;
}

bool Touches(const Segment2D& segment, const Point2D& p) {
  return PointsEqual2D(segment.p1, p) || PointsEqual2D(segment.p2, p) || PointSegmentDistance(p, segment) <= 1e-7;
}

// The end shared by a segment through `a` and another through `b` that is a real turn between them.
bool CornerBetween(const std::vector<Segment2D>& segments, const Point2D& a, const Point2D& b, Point2D& corner) {
  for (const Segment2D& s : segments) {
    if (!Touches(s, a)) continue;
    for (const Segment2D& t : segments) {
      if (&s == &t || !Touches(t, b)) continue;
      for (const Point2D& x : {s.p1, s.p2}) {
        if (!PointsEqual2D(x, t.p1) && !PointsEqual2D(x, t.p2)) continue;
        if (PointsEqual2D(x, a) || PointsEqual2D(x, b)) continue;
        const Point2D u = Unit(a, x), v = Unit(x, b);
        if (std::fabs(u.x - v.x) <= 1e-7 && std::fabs(u.y - v.y) <= 1e-7) continue;
        corner = x;
        return true;
      }
    }
  }
  return false;
}

}  // namespace

void CStairFlight::FindTreadCorners(const Point2D& innerI, const Point2D& outerI, const Point2D& innerJ,
                                    const Point2D& outerJ, Point2D& innerCorner, bool& hasInner, Point2D& outerCorner,
                                    bool& hasOuter) const {
  const std::vector<Segment2D> segments = ContourSegments(*m_definition, *this);
  hasInner = CornerBetween(segments, innerI, innerJ, innerCorner);
  hasOuter = CornerBetween(segments, outerI, outerJ, outerCorner);
}

bool CStairFlight::HasContourPoints(const Point2D& p, const Point2D& q) const {
  bool hasP = false, hasQ = false;
  for (const Segment2D& s : ContourSegments(*m_definition, *this)) {
    hasP = hasP || Touches(s, p);
    hasQ = hasQ || Touches(s, q);
  }
  return hasP && hasQ;
}

namespace {

StepOutline Step(const CStairFlight& area, const Point2D& c1, const Point2D& o1, const Point2D& c2,
                 const Point2D& o2) {
  StepOutline step{{c1, c2}, {o1, o2}};
  area.FindTreadCorners(c1, o1, c2, o2, step.inner.corner, step.inner.hasCorner, step.outer.corner,
                        step.outer.hasCorner);
  return step;
}

// The vertical faces along a side of a step (through its corner) from the bottom heights to the top heights.
void AddSideFaces(CStairDefinition& d, const StepSide& side, double bottomFirst, double bottomSecond, double topFirst,
                  double topSecond, int32_t colour, LPCSTR texture, std::vector<size_t>* added = nullptr) {
  auto quad = [&](const Point2D& p, double zp, double tp, const Point2D& q, double zq, double tq) {
    const size_t before = d.faces.size();
    d.AddVerticalQuad(p, q, SHOWN, zp, zq, tp - zp, tq - zq, colour, texture);
    if (added != nullptr && d.faces.size() > before) added->push_back(before);
  };
  if (!side.hasCorner) {
    quad(side.first, bottomFirst, topFirst, side.second, bottomSecond, topSecond);
    return;
  }
  const double bottomCorner = CornerHeight(side.corner, side.first, bottomFirst, side.second, bottomSecond);
  const double topCorner = CornerHeight(side.corner, side.first, topFirst, side.second, topSecond);
  quad(side.first, bottomFirst, topFirst, side.corner, bottomCorner, topCorner);
  quad(side.corner, bottomCorner, topCorner, side.second, bottomSecond, topSecond);
}

// A plate over a plan outline from z to z + h: a vertical face along every edge, the bottom and the top.
void AddPlate(CStairDefinition& d, const std::vector<Point2D>& outline, double z, double h, int32_t colour,
              LPCSTR texture) {
  const size_t n = outline.size();
  for (size_t k = 0; k < n; ++k)
    if (!PointsEqual2D(outline[k], outline[(k + 1) % n]))
      d.AddVerticalQuadEven(outline[k], outline[(k + 1) % n], SHOWN, z, h, colour, texture);
  std::vector<BYTE> flags(n, 1);
  d.AddHorizontalPolygon(outline.data(), static_cast<int32_t>(n), flags.data(), z, colour, texture);
  d.AddHorizontalPolygon(outline.data(), static_cast<int32_t>(n), flags.data(), z + h, colour, texture);
}

void AddSloped(CStairDefinition& d, const std::vector<Point3D>& points, int32_t colour, LPCSTR texture) {
  std::vector<BYTE> flags(points.size(), 1);
  d.AddPolygonOrFan(points.data(), flags.data(), static_cast<int32_t>(points.size()), colour, texture);
}

}  // namespace

void CStairFlight::Build3D() {
  CStairDefinition& d = *m_definition;
  if (type == STAIR_AREA_LANDING) {
    BuildLanding3D();
    return;
  }
  StairFlightSteps steps;
  steps.lines = TreadLines();
  const int32_t n = steps.Count();
  // A flight without steps (no walk line, a count below one) has nothing to stand on.
  if (n < 1) return;
  const double r = Riser();
  const double e = elevation ? elevation->Evaluate() : 0.0;
  steps.thickness = thickness ? thickness->Evaluate() : 0.0;
  steps.previous = PreviousArea();
  steps.next = NextArea();
  steps.levels.push_back(e);
  for (int32_t i = 0; i < n; ++i) {
    const double riser = i == 0 && d.constructionMethod != 2 && firstRiserAdjust != 0 ? r - d.GetD3() : r;
    steps.risers.push_back(riser);
    steps.levels.push_back(steps.levels.back() + riser);
  }
  if (d.constructionMethod == 3) {
    BuildSlopedBody(steps, false);
    return;
  }
  BuildSlopedBody(steps, true);
  if (d.constructionMethod == 0) BuildSolidBody(steps);
  if (d.constructionMethod == 1) BuildFoldedPlate(steps);
  BuildCoverings(steps);
}

void CStairFlight::BuildSlopedBody(const StairFlightSteps& steps, bool recordOnly) {
  CStairDefinition& d = *m_definition;
  const int32_t n = steps.Count();
  const double t = steps.thickness;
  const StairTreadLines& l = steps.lines;
  LPCSTR body = d.textures[STAIR_TEXTURE_BODY];
  for (int32_t i = 0; i < n; ++i) {
    const size_t a = static_cast<size_t>(i), b = a + 1;
    const StepOutline step = Step(*this, l.inner[a], l.outer[a], l.inner[b], l.outer[b]);
    const double zFirst = steps.levels[a] - t, zSecond = steps.levels[a] + steps.risers[a] - t;
    if (!recordOnly) AddSloped(d, step.At(zFirst, zSecond), FACE_BODY, body);
    const std::vector<Point3D> top = step.At(zFirst + t, zSecond + t);
    if (!recordOnly) AddSloped(d, top, FACE_BODY, body);
    d.AddFaceFan(top.data(), static_cast<int32_t>(top.size()), this);
    if (recordOnly) continue;
    for (const StepSide* side : {&step.inner, &step.outer})
      AddSideFaces(d, *side, zFirst, zSecond, zFirst + t, zSecond + t, FACE_SIDES, body);
    if (i == 0)
      d.AddVerticalQuadEven(l.inner[0], l.outer[0], steps.previous == nullptr ? SHOWN : HIDDEN, steps.levels[0] - t, t,
                            FACE_ENDS, body);
    if (i == n - 1)
      d.AddVerticalQuadEven(l.inner[b], l.outer[b], steps.next == nullptr ? SHOWN : HIDDEN, zSecond, t, FACE_ENDS,
                            body);
  }
}

void CStairFlight::BuildSolidBody(const StairFlightSteps& steps) {
  CStairDefinition& d = *m_definition;
  const int32_t n = steps.Count();
  const double t = steps.thickness;
  const StairTreadLines& l = steps.lines;
  LPCSTR body = d.textures[STAIR_TEXTURE_BODY];
  for (int32_t i = 0; i < n; ++i) {
    const size_t a = static_cast<size_t>(i), b = a + 1;
    const double level = steps.levels[a], riser = steps.risers[a], top = level + riser;
    d.AddFaceSeparator();
    d.AddVerticalQuadEven(l.inner[a], l.outer[a], SHOWN, level, riser, FACE_BODY, body);
    const StepOutline step = Step(*this, l.inner[a], l.outer[a], l.inner[b], l.outer[b]);
    const std::vector<Point2D> plan = step.Plan();
    std::vector<BYTE> flags(plan.size(), 1);
    d.AddHorizontalPolygon(plan.data(), static_cast<int32_t>(plan.size()), flags.data(), top, FACE_BODY, body);
    AddSloped(d, step.At(level - t, top - t), FACE_BODY, body);
    for (const StepSide* side : {&step.inner, &step.outer})
      AddSideFaces(d, *side, level - t, top - t, top, top, FACE_SIDES, body);
    if (i == 0)
      d.AddVerticalQuadEven(l.inner[0], l.outer[0], steps.previous == nullptr ? SHOWN : HIDDEN, level - t, t,
                            FACE_ENDS, body);
    if (i == n - 1) {
      BYTE ends[4] = {1, 1, 1, 1};
      if (steps.next != nullptr) ends[0] = ends[1] = ends[2] = ends[3] = 0;
      const bool wedge = !HasTopTread();
      if (wedge) ends[0] = 0;
      d.AddVerticalQuadEven(l.inner[b], l.outer[b], ends, top - t, t, FACE_ENDS, body);
      if (!wedge) continue;
      // The underside is closed beyond the last line by a wedge one tread further.
      const Point2D& cn = l.inner[b];
      const Point2D& on = l.outer[b];
      const Point2D cm = l.inner[a], om = l.outer[a];
      const Point2D cx{2 * cn.x - cm.x, 2 * cn.y - cm.y}, ox{2 * on.x - om.x, 2 * on.y - om.y};
      const double low = steps.levels[b] - t, high = steps.levels[b] + riser - t;
      const Point3D slope[4] = {{cn.x, cn.y, low}, {on.x, on.y, low}, {ox.x, ox.y, high}, {cx.x, cx.y, high}};
      d.AddPolygon3D(slope, SHOWN, 4, FACE_BODY, body);
      const Point2D cap[4] = {cn, on, ox, cx};
      d.AddHorizontalQuad(cap, SHOWN, high, FACE_BODY, body);
      d.AddVerticalQuadEven(cn, on, SHOWN, low, high - low, FACE_BODY, body);
      for (const auto& [p, q] : {std::pair{cn, cx}, std::pair{on, ox}}) {
        const Point3D side[3] = {{p.x, p.y, low}, {q.x, q.y, high}, {p.x, p.y, high}};
        d.AddPolygon3D(side, SHOWN, 3, FACE_SIDES, body);
      }
    }
  }
}

void CStairFlight::BuildFoldedPlate(const StairFlightSteps& steps) {
  CStairDefinition& d = *m_definition;
  const int32_t n = steps.Count();
  const double t = steps.thickness;
  const StairTreadLines& l = steps.lines;
  LPCSTR body = d.textures[STAIR_TEXTURE_BODY];
  for (int32_t i = 0; i < n; ++i) {
    const size_t a = static_cast<size_t>(i), b = a + 1;
    const double level = steps.levels[a], h = steps.risers[a], top = level + h;
    d.AddFaceSeparator();
    StepOutline step{{l.inner[a], l.inner[b]}, {l.outer[a], l.outer[b]}};
    if (i + 1 < n)
      FindTreadCorners(l.inner[a], l.outer[a], l.inner[b], l.outer[b], step.inner.corner, step.inner.hasCorner,
                       step.outer.corner, step.outer.hasCorner);
    // Each step is a block one riser high, reaching T on under the next one.
    Point2D from[2], to[2];
    const StepSide* sides[2] = {&step.inner, &step.outer};
    for (int k = 0; k < 2; ++k) {
      const StepSide& side = *sides[k];
      const Point2D u = Unit(side.hasCorner ? side.corner : side.first, side.second);
      from[k] = i == 0 ? side.first : Moved(side.first, u, t);
      to[k] = i == n - 1 ? side.second : Moved(side.second, u, t);
    }
    const Point2D tread[4] = {l.inner[a], l.outer[a], l.outer[b], l.inner[b]};
    d.AddHorizontalQuad(tread, SHOWN, top, FACE_BODY, body);
    const Point2D onward[4] = {l.inner[b], l.outer[b], to[1], to[0]};
    d.AddHorizontalQuad(onward, HIDDEN, top, FACE_BODY, body);
    const Point2D back[4] = {l.inner[a], l.outer[a], from[1], from[0]};
    d.AddHorizontalQuad(back, HIDDEN, level, FACE_BODY, body);
    const Point2D bottom[4] = {from[0], from[1], to[1], to[0]};
    d.AddHorizontalQuad(bottom, SHOWN, level, FACE_BODY, body);
    d.AddVerticalQuadEven(l.inner[a], l.outer[a], SHOWN, level, h, FACE_BODY, body);
    d.AddVerticalQuadEven(to[0], to[1], SHOWN, level, h, FACE_SIDES, body);
    for (int k = 0; k < 2; ++k) {
      const StepSide& side = *sides[k];
      if (!side.hasCorner) {
        d.AddVerticalQuadEven(side.first, to[k], SHOWN, level, h, FACE_SIDES, body);
        continue;
      }
      d.AddVerticalQuadEven(side.first, side.corner, SHOWN, level, h, FACE_SIDES, body);
      d.AddVerticalQuadEven(side.corner, to[k], SHOWN, level, h, FACE_SIDES, body);
      const Point2D turn[3] = {side.first, side.corner, side.second};
      d.AddHorizontalTriangle(turn, SHOWN, top, FACE_BODY, body);
      const Point2D under[4] = {side.first, side.corner, to[k], from[k]};
      d.AddHorizontalQuad(under, SHOWN, level, FACE_BODY, body);
    }
  }
}

void CStairFlight::BuildCoverings(const StairFlightSteps& steps) {
  CStairDefinition& d = *m_definition;
  const int32_t n = steps.Count();
  const int32_t method = d.constructionMethod;
  const double d1 = d.GetD1(), d2 = d.GetD2(), d3 = d.GetD3();
  const StairTreadLines& l = steps.lines;
  LPCSTR covering = d.textures[STAIR_TEXTURE_COVERING];
  if ((method == 0 || method == 1) && std::fabs(d2) > 1e-7)
    for (int32_t i = 0; i < n; ++i) {
      const size_t a = static_cast<size_t>(i);
      Point2D c, w, o;
      OffsetTreadLine(l.inner[a], l.walk[a], l.outer[a], c, w, o, d2);
      double bottom = steps.levels[a] + d3, height = steps.risers[a] - d3;
      // The first riser of a chain reaches down to the floor and up under the tread covering.
      if (i == 0 && steps.previous == nullptr) {
        bottom = steps.levels[0];
        height = steps.risers[0] + d3;
      }
      d.AddFaceSeparator();
      AddPlate(d, {l.inner[a], l.outer[a], o, c}, bottom, height, FACE_RISER_COVERING, covering);
    }
  if (std::fabs(d3) <= 1e-7) return;
  for (int32_t i = 0; i < n; ++i) {
    const size_t a = static_cast<size_t>(i), b = a + 1;
    Point2D c = l.inner[a], w = l.walk[a], o = l.outer[a];
    if (std::fabs(d1 + d2) > 1e-7) OffsetTreadLine(l.inner[a], l.walk[a], l.outer[a], c, w, o, d1 + d2);
    const std::vector<Point2D> plate = Step(*this, c, o, l.inner[b], l.outer[b]).Plan();
    if (method == 2) {
      d.AddFaceSeparator();
      BuildSeparateTread(steps, i);
    }
    AddPlate(d, plate, steps.levels[a] + steps.risers[a], d3, FACE_TREAD_COVERING, covering);
  }
}

void CStairFlight::BuildSeparateTread(const StairFlightSteps& steps, int32_t i) {
  CStairDefinition& d = *m_definition;
  const int32_t n = steps.Count();
  const StairTreadLines& l = steps.lines;
  const size_t a = static_cast<size_t>(i), b = a + 1;
  LPCSTR body = d.textures[STAIR_TEXTURE_BODY];
  const StepOutline step = Step(*this, l.inner[a], l.outer[a], l.inner[b], l.outer[b]);
  // The riser of the flight the stringer runs on into.
  double rise = steps.risers[a];
  if (i == n - 1 && steps.next != nullptr && steps.next->type != STAIR_AREA_LANDING) rise = steps.next->Riser();
  const double k = d.thickness;
  const double height = d.GetD3() + steps.risers[a] + d.lk2 + d.lk1;
  const double zFirst = steps.levels[a] - d.lk2, zSecond = zFirst + rise;
  const bool startShown = i == 0 && steps.previous == nullptr;
  const bool endShown = i == n - 1 && steps.next == nullptr;
  // The outer side answers to the first contour's stringer flag and the inner side to the second's.
  const StepSide* sides[2] = {&step.outer, &step.inner};
  const StepSide* others[2] = {&step.inner, &step.outer};
  for (int32_t flag = 0; flag < 2; ++flag) {
    if (stringerShown.size() >= 2 && stringerShown[static_cast<size_t>(flag)] == 0) continue;
    const StepSide& side = *sides[flag];
    const StepSide& other = *others[flag];
    StepSide out = side;
    out.first = Moved(side.first, Unit(other.first, side.first), k);
    out.second = Moved(side.second, Unit(other.second, side.second), k);
    if (side.hasCorner) {
      // The corner of the outer face: where its two edges, moved parallel through the moved ends, meet.
      Line2D e1, e2;
      const Point2D d1 = Unit(side.first, side.corner), d2 = Unit(side.corner, side.second);
      Point2D meet = side.corner;
      if (NormalizedLineFromSegment(Segment2D{out.first, Moved(out.first, d1, 1.0)}, e1) == STATUS_DONE &&
          NormalizedLineFromSegment(Segment2D{out.second, Moved(out.second, d2, -1.0)}, e2) == STATUS_DONE &&
          IntersectLines(e1, e2, meet) == 0)
        meet = side.corner;
      out.corner = meet;
    }
    std::vector<size_t> faces;
    AddSideFaces(d, side, zFirst, zSecond, zFirst + height, zSecond + height, FACE_RISER_COVERING, body, &faces);
    AddSideFaces(d, out, zFirst, zSecond, zFirst + height, zSecond + height, FACE_RISER_COVERING, body, &faces);
    for (size_t face : faces) d.AddStringerPick(face, this, flag);
    d.AddVerticalQuadEven(side.first, out.first, startShown ? SHOWN : HIDDEN, zFirst, height, FACE_RISER_COVERING,
                          body);
    d.AddVerticalQuadEven(side.second, out.second, endShown ? SHOWN : HIDDEN, zSecond, height, FACE_RISER_COVERING,
                          body);
    std::vector<Point3D> bottom{{side.first.x, side.first.y, zFirst}, {out.first.x, out.first.y, zFirst}};
    if (side.hasCorner)
      bottom.push_back({out.corner.x, out.corner.y, CornerHeight(out.corner, out.first, zFirst, out.second, zSecond)});
    bottom.push_back({out.second.x, out.second.y, zSecond});
    bottom.push_back({side.second.x, side.second.y, zSecond});
    if (side.hasCorner)
      bottom.push_back(
          {side.corner.x, side.corner.y, CornerHeight(side.corner, side.first, zFirst, side.second, zSecond)});
    AddSloped(d, bottom, FACE_BODY, body);
    for (Point3D& p : bottom) p.z += height;
    AddSloped(d, bottom, FACE_BODY, body);
  }
}

namespace {

// A stringer along an edge of a landing's outline, between the edge P-Q and its offset P'-Q'.
struct LandingEdge {
  Point2D p, q;
  int32_t contour;  // the index of the contour the edge belongs to, that of its stringer flag
  bool beam = false;
};

// The stringers of a separate-treads landing along its free edges, continuing the stringer of the flight that
// arrives at it.
void AddLandingStringers(CStairFlight& landing, std::vector<LandingEdge> edges, double e, double d3) {
  CStairDefinition& d = *landing.GetDefinition();
  std::vector<Point2D> outline;
  for (const LandingEdge& edge : edges) outline.push_back(edge.p);
  const int32_t n = static_cast<int32_t>(outline.size());
  // Offsets move edges to their left, the outside of a clockwise outline.
  if (!IsPolygonClockwise(outline.data(), n)) {
    std::reverse(edges.begin(), edges.end());
    for (LandingEdge& edge : edges) std::swap(edge.p, edge.q);
  }
  const double k = d.thickness;
  // The edges moved out and joined again: edge i's offset runs between the mitres at its ends.
  std::vector<Segment2D> offset;
  for (const LandingEdge& edge : edges) offset.push_back(Segment2D{edge.p, edge.q});
  OffsetEdges(offset.data(), n, k);
  for (LandingEdge& edge : edges) {
    // An edge another area ends on is where that area walks on, and a hidden stringer is left out.
    bool open = false;
    for (const auto& other : d.areas)
      if (other.get() != &landing && other->HasContourPoints(edge.p, edge.q)) open = true;
    const bool shown = static_cast<size_t>(edge.contour) >= landing.stringerShown.size() ||
                       landing.stringerShown[static_cast<size_t>(edge.contour)] != 0;
    edge.beam = !open && shown;
  }
  const CStairFlight* previous = landing.PreviousArea();
  const double arriving = previous != nullptr && previous->type != STAIR_AREA_LANDING ? previous->Riser() : 0.0;
  const double bottom = e - d.lk2, height = d.lk2 + d3 + arriving + d.lk1;
  LPCSTR body = d.textures[STAIR_TEXTURE_BODY];
  const size_t count = edges.size();
  for (size_t i = 0; i < count; ++i) {
    const LandingEdge& edge = edges[i];
    if (!edge.beam) continue;
    const Point2D along = Unit(edge.p, edge.q), outward{-along.y, along.x};
    // Beside an edge without a beam the end is cut square; between two beams at their mitre.
    const Point2D p2 = edges[(i + count - 1) % count].beam ? offset[i].p1 : Moved(edge.p, outward, k);
    const Point2D q2 = edges[(i + 1) % count].beam ? offset[i].p2 : Moved(edge.q, outward, k);
    const Point2D plan[4] = {edge.p, edge.q, q2, p2};
    d.AddHorizontalQuad(plan, SHOWN, bottom, FACE_RISER_COVERING, body);
    d.AddHorizontalQuad(plan, SHOWN, bottom + height, FACE_RISER_COVERING, body);
    for (const auto& [a, b] : {std::pair{edge.p, edge.q}, std::pair{p2, q2}}) {
      const size_t face = d.faces.size();
      d.AddVerticalQuadEven(a, b, SHOWN, bottom, height, FACE_RISER_COVERING, body);
      d.AddStringerPick(face, &landing, edge.contour);
    }
    d.AddVerticalQuadEven(edge.p, p2, HIDDEN, bottom, height, FACE_RISER_COVERING, body);
    d.AddVerticalQuadEven(edge.q, q2, HIDDEN, bottom, height, FACE_RISER_COVERING, body);
  }
}

}  // namespace

void CStairFlight::BuildLanding3D() {
  CStairDefinition& d = *m_definition;
  // The outline gives the end point of every contour line, so a point's contour is that of the edge arriving at it.
  std::vector<Point2D> outline;
  std::vector<int32_t> arriving;
  for (size_t c = 0; c < contours.size(); ++c)
    if (const CStairContour* contour = d.FindContour(contours[c]))
      for (const auto& line : contour->lines) {
        line->AppendPoints(outline, false, false);
        arriving.resize(outline.size(), static_cast<int32_t>(c));
      }
  // A repeated point would make an edge of no length; a closed chain would give its first point twice.
  for (size_t k = 1; k < outline.size();)
    if (PointsEqual2D(outline[k], outline[k - 1])) {
      outline.erase(outline.begin() + static_cast<std::ptrdiff_t>(k));
      arriving.erase(arriving.begin() + static_cast<std::ptrdiff_t>(k));
    } else {
      ++k;
    }
  while (outline.size() > 1 && PointsEqual2D(outline.front(), outline.back())) {
    arriving.front() = arriving.back();
    outline.pop_back();
    arriving.pop_back();
  }
  if (outline.size() < 3) return;
  const double e = elevation ? elevation->Evaluate() : 0.0;
  const double t = thickness ? thickness->Evaluate() : 0.0;
  const double d3 = d.GetD3();
  LPCSTR body = d.textures[STAIR_TEXTURE_BODY];
  const size_t n = outline.size();
  for (size_t k = 0; k < n; ++k)
    d.AddVerticalQuadEven(outline[k], outline[(k + 1) % n], SHOWN, e - t, t + d3, FACE_RISER_COVERING, body);
  std::vector<BYTE> flags(n, 1);
  d.AddHorizontalPolygon(outline.data(), static_cast<int32_t>(n), flags.data(), e - t, FACE_RISER_COVERING, body);
  d.AddHorizontalPolygon(outline.data(), static_cast<int32_t>(n), flags.data(), e + d3, FACE_RISER_COVERING,
                         std::fabs(d3) > 1e-7 ? d.textures[STAIR_TEXTURE_COVERING] : body);
  d.AddFacePolygon(outline.data(), static_cast<int32_t>(n), e, this);
  if (d.constructionMethod != 2) return;
  std::vector<LandingEdge> edges;
  for (size_t k = 0; k < n; ++k) edges.push_back(LandingEdge{outline[k], outline[(k + 1) % n], arriving[(k + 1) % n]});
  AddLandingStringers(*this, edges, e, d3);
}

void CStairFlight::BuildRailings3D() {
  for (int32_t railingId : railings)
    if (const CStairRailing* railing = m_definition->FindRailing(railingId)) railing->Build3D(*this);
}
