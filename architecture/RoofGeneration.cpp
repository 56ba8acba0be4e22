// The roof's faces found from its drawn outline, slopes and overhang: eaves, planes, hips, ridges and valleys, and
// the outline of each face chained from its boundary pieces.
#include <cmath>

#include "architecture/PlanDegrees.h"
#include "architecture/Roof.h"
#include "foundation/Angles.h"
#include "foundation/Distances.h"
#include "foundation/Geometry3D.h"
#include "foundation/Intersections.h"
#include "foundation/PolygonOps.h"

namespace {

// Construction points and planes stand this far into the roof; far enough for any building, near enough to keep
// the arithmetic exact to the millimetre.
constexpr double kFar = 100.0;
// Points are lifted this far off a line to span the vertical plane through it.
constexpr double kLift = 50.0;
// Boundary pieces join when their ends agree to a millimetre per metre.
constexpr double kChainTolerance = 0.001;

Point2D Plan(const Point3D& p) { return Point2D{p.x, p.y}; }

Segment2D PlanSegment(const RoofSegment& s) { return Segment2D{Plan(s.start), Plan(s.end)}; }

bool SameCorner(const Point2D& a, const Point2D& b) {
  return NearlyEqual(a.x, b.x, GEOM_EPS) && NearlyEqual(a.y, b.y, GEOM_EPS);
}

bool ChainEqual(const Point3D& a, const Point3D& b) {
  return NearlyEqual(a.x, b.x, kChainTolerance) && NearlyEqual(a.y, b.y, kChainTolerance) &&
         NearlyEqual(a.z, b.z, kChainTolerance);
}

bool SameEnds(const RoofSegment& a, const RoofSegment& b) {
  return (PointsEqual3D(a.start, b.start) && PointsEqual3D(a.end, b.end)) ||
         (PointsEqual3D(a.start, b.end) && PointsEqual3D(a.end, b.start));
}

// The vertical plane that holds the segment's plan line; degenerate for a segment standing upright.
Plane3D VerticalPlaneThrough(const RoofSegment& s) {
  Plane3D plane{0, 0, 0, 0};
  const Point3D lifted{s.start.x, s.start.y, s.start.z + kLift};
  if (PlaneFromThreePoints(s.start, s.end, lifted, plane) == STATUS_DONE) plane.Normalize();
  return plane;
}

// Where two neighbouring faces meet. Faces of one plane (collinear edges of one slope) meet in the line that runs
// straight up the slope from their shared corner.
Ray3D HipLine(const CRoofEdge& edge, const CRoofEdge& other, double normalAngle) {
  Ray3D line{};
  if (!IntersectPlanes(edge.m_plane, other.m_plane, line)) {
    const Point3D s = edge.m_eave.start, e = edge.m_eave.end;
    const Point3D os = other.m_eave.start, oe = other.m_eave.end;
    Point3D corner{0, 0, 0};
    if (SameCorner(Plan(s), Plan(os))) corner = s;
    if (SameCorner(Plan(s), Plan(oe))) corner = s;
    if (SameCorner(Plan(e), Plan(os))) corner = e;
    if (SameCorner(Plan(e), Plan(oe))) corner = e;
    const double a = normalAngle * RADIANS_PER_DEGREE;
    line.origin = corner;
    line.direction =
        Point3D{kFar * std::cos(a), kFar * std::sin(a), kFar * std::tan(edge.m_slope * RADIANS_PER_DEGREE)};
  }
  line.Normalize();
  return line;
}

// Whether points along the line are ordered by x (a line running along the x axis in the plan) or by y.
bool OrderedByX(const Point3D& first, const Point3D& second) {
  const double angle = LineAngle(first.x, first.y, second.x, second.y);
  return NearlyEqual(angle, 0.0, GEOM_EPS) || NearlyEqual(angle, 180.0, GEOM_EPS) ||
         NearlyEqual(angle, 360.0, GEOM_EPS);
}

// The smallest and the largest point by the key; on a tie the later point wins both.
void Extremes(const Point3D* points, int32_t n, bool byX, int32_t& smallest, int32_t& largest) {
  smallest = 0;
  largest = 0;
  double low = byX ? points[0].x : points[0].y;
  double high = low;
  for (int32_t i = 1; i < n; ++i) {
    const double v = byX ? points[i].x : points[i].y;
    if (v <= low) {
      low = v;
      smallest = i;
    }
    if (v >= high) {
      high = v;
      largest = i;
    }
  }
  // All points alike: any other point serves as the far end.
  if (smallest == largest) largest = smallest == 0 ? 1 : 0;
}

RoofSegment Piece(const Point3D& a, const Point3D& b) { return RoofSegment{a, b, 1}; }

}  // namespace

// Ordering along a line

std::vector<RoofSegment> SplitThreeAlongLine(const Point3D points[3]) {
  int32_t smallest = 0, largest = 0;
  Extremes(points, 3, OrderedByX(points[0], points[1]), smallest, largest);
  const int32_t middle = 3 - smallest - largest;
  return {Piece(points[smallest], points[middle]), Piece(points[middle], points[largest])};
}

std::vector<RoofSegment> SplitFourAlongLine(const Point3D points[4]) {
  int32_t smallest = 0, largest = 0;
  Extremes(points, 4, OrderedByX(points[0], points[1]), smallest, largest);
  int32_t others[2] = {0, 0};
  int32_t n = 0;
  for (int32_t i = 0; i < 4; ++i)
    if (i != smallest && i != largest) others[n++] = i;
  int32_t second = others[0], third = others[1];
  if (PointDistance3D(points[third], points[smallest]) < PointDistance3D(points[second], points[smallest]))
    std::swap(second, third);
  return {Piece(points[smallest], points[second]), Piece(points[second], points[third]),
          Piece(points[third], points[largest])};
}

// The face footprint

bool RoofFootprintContains(const RoofSegment& segment, const CRoofEdge& edge) {
  if (edge.m_segments.size() < 3) return false;
  // The hips as they left the hip step: a face's footprint does not shrink while its own ridges cut its hips back.
  Point2D polygon[4] = {Plan(edge.m_eave.start), Plan(edge.m_eave.end), Plan(edge.m_secondHip.end), {0, 0}};
  int32_t n = 3;
  if (!edge.m_apex) polygon[n++] = Plan(edge.m_firstHip.end);
  NormalizePolygon(NORMALIZE_COUNTERCLOCKWISE, polygon, n);
  const Point2D middle{(segment.start.x + segment.end.x) / 2, (segment.start.y + segment.end.y) / 2};
  return PointInPolygon(middle, polygon, n);
}

// The generation of one edge

void CRoofEdge::ClearSegments() {
  m_segments.clear();
  m_apex = 0;
}

void CRoofEdge::ComputePlane() {
  const Point3D& p1 = m_eave.start;
  const Point3D& p2 = m_eave.end;
  double a = LineAngle(p1.x, p1.y, p2.x, p2.y) + 90.0;
  NormalizeAngle(a);
  const double radians = a * RADIANS_PER_DEGREE;
  const Point2D middle{(p1.x + p2.x) / 2, (p1.y + p2.y) / 2};
  m_eaveMidpoint = Point3D{middle.x, middle.y, 0};
  m_upSlope = Point3D{middle.x + kFar * std::cos(radians), middle.y + kFar * std::sin(radians),
                      kFar * std::tan(m_slope * RADIANS_PER_DEGREE)};
  m_plane = Plane3D{0, 0, 0, 0};
  if (PlaneFromThreePoints(Point3D{p1.x, p1.y, 0}, Point3D{p2.x, p2.y, 0}, m_upSlope, m_plane) == STATUS_DONE)
    m_plane.Normalize();
}

void CRoofEdge::BuildHips(const CRoofEdge& previous, const CRoofEdge& next) {
  const Point3D p1 = m_eave.start;
  const Point3D p2 = m_eave.end;
  const double normalAngle = LineAngle(p1.x, p1.y, p2.x, p2.y) + 90.0;
  m_firstHipLine = HipLine(*this, previous, normalAngle);
  m_secondHipLine = HipLine(*this, next, normalAngle);

  m_segments.clear();
  Point3D apex{};
  if (IntersectRays3D(m_firstHipLine, m_secondHipLine, apex) && apex.z > GEOM_EPS) {
    m_segments = {Piece(p1, p2), Piece(p1, apex), Piece(p2, apex)};
    m_apex = 1;
    m_apexDistance = PointDistance3D(m_eaveMidpoint, apex);
  } else {
    // The hips run on to the vertical plane through the up-slope point and are cut back by the ridges later.
    const double along = LineAngle(p1.x, p1.y, p2.x, p2.y) * RADIANS_PER_DEGREE;
    const Point3D ahead{m_upSlope.x + kFar * std::cos(along), m_upSlope.y + kFar * std::sin(along), 0};
    const Point3D behind{m_upSlope.x - kFar * std::cos(along), m_upSlope.y - kFar * std::sin(along), 0};
    Plane3D far{0, 0, 0, 0};
    PlaneFromThreePoints(m_upSlope, ahead, behind, far);
    Point3D x1{p1.x, p1.y, kFar}, x2{p2.x, p2.y, kFar};
    Point3D hit{};
    if (IntersectRayPlane(m_firstHipLine, far, hit)) x1 = hit;
    if (IntersectRayPlane(m_secondHipLine, far, hit)) x2 = hit;
    m_segments = {Piece(p1, p2), Piece(p1, x1), Piece(p2, x2)};
    m_apex = 0;
  }
  m_firstHip = m_segments[1];
  m_secondHip = m_segments[2];
  m_firstHipPlane = VerticalPlaneThrough(m_segments[1]);
  m_secondHipPlane = VerticalPlaneThrough(m_segments[2]);
  m_eavePlane = VerticalPlaneThrough(m_segments[0]);
}

void CRoofEdge::FindRidges(const std::vector<std::unique_ptr<CRoofEdge>>& edges, size_t self) {
  const size_t n = edges.size();
  if (n == 0 || m_segments.size() < 3) return;
  const size_t previous = (self + n - 1) % n;
  const size_t next = (self + 1) % n;
  for (size_t j = 0; j < n; ++j) {
    if (j == self || j == previous || j == next) continue;
    const CRoofEdge& other = *edges[j];
    if (other.m_segments.size() < 3) continue;
    Ray3D line{};
    if (!IntersectPlanes(m_plane, other.m_plane, line)) continue;
    Point3D points[4];
    int32_t k = 0;
    const Plane3D* planes[4] = {&m_secondHipPlane, &m_firstHipPlane, &other.m_firstHipPlane, &other.m_secondHipPlane};
    for (const Plane3D* plane : planes)
      if (IntersectRayPlane(line, *plane, points[k])) ++k;

    std::vector<RoofSegment> candidates;
    if (k == 2) candidates = {Piece(points[0], points[1])};
    if (k == 3) candidates = SplitThreeAlongLine(points);
    if (k == 4) candidates = SplitFourAlongLine(points);
    const RoofSegment* best = nullptr;
    double bestLength = -1.7e200;
    for (const RoofSegment& candidate : candidates) {
      if (!RoofFootprintContains(candidate, *this) || !RoofFootprintContains(candidate, other)) continue;
      const double length = PointDistance3D(candidate.start, candidate.end);
      // Of pieces of one length the first stays.
      if (length > bestLength && !NearlyEqual(length, bestLength, GEOM_EPS)) {
        best = &candidate;
        bestLength = length;
      }
    }
    if (best && bestLength > GEOM_EPS) m_segments.push_back(*best);
  }
  for (size_t i = 3; i < m_segments.size(); ++i) TrimByRidge(i);
}

void CRoofEdge::TrimByRidge(size_t index) {
  RoofSegment& ridge = m_segments[index];
  for (size_t hip = 1; hip <= 2; ++hip) {
    if (PointOnSegment(PlanSegment(m_segments[hip]), Plan(ridge.start))) m_segments[hip].end = ridge.start;
    if (PointOnSegment(PlanSegment(m_segments[hip]), Plan(ridge.end))) m_segments[hip].end = ridge.end;
  }
  // Seen from the eave, a ridge behind another one is hidden; of two equal ridges one stays.
  const Segment2D sight{Plan(m_eaveMidpoint),
                        Point2D{(ridge.start.x + ridge.end.x) / 2, (ridge.start.y + ridge.end.y) / 2}};
  for (size_t k = 3; k < m_segments.size(); ++k) {
    if (k == index) continue;
    RoofSegment& other = m_segments[k];
    Point2D crossing{};
    if (IntersectSegments(sight, PlanSegment(other), crossing) || PointOnSegment(sight, Plan(other.start)) ||
        PointOnSegment(sight, Plan(other.end)))
      ridge.visible = 0;
    if (SameEnds(ridge, other)) {
      ridge.visible = 1;
      other.visible = 0;
    }
  }
}

// The face outline

int32_t CRoofEdge::FindNextSegment(const Point3D& current, const Point3D& previous, int32_t lastUsed) const {
  for (size_t i = 0; i < m_segments.size(); ++i) {
    if (static_cast<int32_t>(i) == lastUsed) continue;
    const RoofSegment& s = m_segments[i];
    // The piece that leads back to where the outline came from is no way on.
    if (ChainEqual(s.start, current) && !ChainEqual(s.end, previous)) return static_cast<int32_t>(i);
    if (ChainEqual(s.end, current) && !ChainEqual(s.start, previous)) return static_cast<int32_t>(i);
  }
  return -1;
}

bool CRoofEdge::ChainOutline(std::vector<Point3D>& polygon) const {
  polygon.clear();
  if (m_segments.size() < 3) return false;
  const Point3D start = m_segments[0].start;
  Point3D current = start;
  Point3D previous = m_segments[0].end;
  int32_t used = 0;
  const size_t steps = 2 * m_segments.size();
  for (size_t step = 0; step < steps; ++step) {
    const int32_t k = FindNextSegment(current, previous, used);
    if (k < 0) return false;
    const RoofSegment& s = m_segments[static_cast<size_t>(k)];
    const bool fromStart = ChainEqual(s.start, current) && !ChainEqual(s.end, previous);
    previous = fromStart ? s.start : s.end;
    current = fromStart ? s.end : s.start;
    used = k;
    polygon.push_back(current);
    if (ChainEqual(current, start)) return true;
  }
  return false;
}

// The generation of the roof

void CRoof::ApplyEaveOffset() {
  const size_t n = m_edges.size();
  if (std::fabs(m_offset) <= GEOM_EPS) {
    for (auto& edge : m_edges) {
      edge->m_eave.start = Point3D{edge->m_drawnLine.p1.x, edge->m_drawnLine.p1.y, 0};
      edge->m_eave.end = Point3D{edge->m_drawnLine.p2.x, edge->m_drawnLine.p2.y, 0};
    }
    return;
  }
  // Taken backwards the counterclockwise outline runs clockwise, so that every edge moves to its outside.
  std::vector<Segment2D> lines(n);
  for (size_t i = 0; i < n; ++i) {
    const Segment2D& drawn = m_edges[n - 1 - i]->m_drawnLine;
    lines[i] = Segment2D{drawn.p2, drawn.p1};
  }
  OffsetEdges(lines.data(), static_cast<int32_t>(n), m_offset);
  for (size_t i = 0; i < n; ++i) {
    const Segment2D& moved = lines[n - 1 - i];
    m_edges[i]->m_eave.start = Point3D{moved.p2.x, moved.p2.y, 0};
    m_edges[i]->m_eave.end = Point3D{moved.p1.x, moved.p1.y, 0};
  }
}

void CRoof::RebuildNodePoints() {
  const auto n = static_cast<int32_t>(m_edges.size());
  if (n == 0) return;
  if (m_pointCount > n) RemoveNodePoints(m_pointCount - n);
  if (m_pointCount < n) AddNodePoints(n - m_pointCount);
  for (int32_t i = 0; i < n; ++i) {
    const Point3D& p = m_edges[static_cast<size_t>(i)]->m_eave.start;
    SetNodeXYZ(i, p.x, p.y, 0);
  }
}

void CRoof::UpdatePoints() {
  ApplyEaveOffset();
  RebuildNodePoints();
  const size_t n = m_edges.size();
  if (n == 0) return;
  for (auto& edge : m_edges) edge->ComputePlane();
  for (size_t i = 0; i < n; ++i) m_edges[i]->BuildHips(*m_edges[(i + n - 1) % n], *m_edges[(i + 1) % n]);
  for (size_t i = 0; i < n; ++i) m_edges[i]->FindRidges(m_edges, i);
}
