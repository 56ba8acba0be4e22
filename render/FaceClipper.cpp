// Clipping at the section line: a face that straddles the line is replaced by its pieces on or beyond it, whose
// edges on the section plane become cut segments of the face's group; loose 3D lines are cut at the line.
#include "render/FaceClipper.h"

#include <algorithm>
#include <cmath>

#include "foundation/Distances.h"
#include "foundation/Geometry3D.h"
#include "foundation/Intersections.h"
#include "foundation/PolygonOps.h"
#include "model/FaceList.h"
#include "render/SectionGenerator.h"

namespace {

// The tolerance grows with the value but keeps an absolute floor: a coordinate of 0 gets 1e-7, one
// of 99 gets 1e-5.
double ClipTol(double v) { return (std::fabs(v) + 1) * 1e-7; }

double ClipDistance(const Point3D& a, const Point3D& b) {
  const double dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

Point3D ClipCross(const Point3D& u, const Point3D& v) {
  return {u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
}

double ClipLength(const Point3D& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

// The ray from the point towards another, its direction a unit vector (zero when the two coincide).
Ray3D ClipRayTowards(const Point3D& from, const Point3D& to) {
  Point3D d{to.x - from.x, to.y - from.y, to.z - from.z};
  const double length = ClipLength(d);
  // Coincident points keep a zero direction instead of dividing by zero. RaysCollinear turns such
  // a ray down, so it cannot link two corners.
  if (length > 0) d = {d.x / length, d.y / length, d.z / length};
  return Ray3D{from, d};
}

// The line where two planes meet, through the point.
Ray3D ClipPlanesLine(const Point3D& through, const Plane3D& a, const Plane3D& b) {
  Ray3D line{};
  // When no common line is found the ray gets a zero direction, which RaysCollinear refuses.
  // Otherwise just the direction of the found line is taken, since the corner's own point is the
  // origin wanted.
  if (!IntersectPlanes(a, b, line)) return Ray3D{through, {0, 0, 0}};
  Point3D d = line.direction;
  const double length = ClipLength(d);
  if (length > 0) d = {d.x / length, d.y / length, d.z / length};
  return Ray3D{through, d};
}

// Both rays lie on one line: their directions are parallel and the second starts on the first's line.
bool RaysCollinear(const Ray3D& a, const Ray3D& b) {
  if (ClipLength(a.direction) == 0 || ClipLength(b.direction) == 0) return false;
  // For unit directions the length of the cross product is the sine of the angle between them, so
  // opposite directions pass too. NextCorner needs that, because two corners on one edge may have
  // rays that point at each other.
  if (ClipLength(ClipCross(a.direction, b.direction)) > 1e-7) return false;
  const Point3D offset{b.origin.x - a.origin.x, b.origin.y - a.origin.y, b.origin.z - a.origin.z};
  const double scale = std::fabs(a.origin.x) + std::fabs(a.origin.y) + std::fabs(a.origin.z) + 1;
  // With a unit direction this length is the distance of the second origin from the first line.
  // The allowance grows with the coordinates of the first origin.
  return ClipLength(ClipCross(offset, a.direction)) <= scale * 1e-7;
}

// The point in the plane of the face's projection axis.
Point2D ClipProject(const Point3D& p, int axis) {
  // The coordinate named by the axis is dropped: (1, 2, 3) gives (2, 3) for axis 0, (1, 3) for
  // axis 1 and (1, 2) for any other value. Points compared with each other must use the same axis.
  if (axis == 0) return {p.y, p.z};
  if (axis == 1) return {p.x, p.z};
  return {p.x, p.y};
}

bool InsideProjected(const Point3D& p, const std::vector<Point3D>& outline, int axis) {
  std::vector<Point2D> projected;
  projected.reserve(outline.size());
  for (const Point3D& v : outline) projected.push_back(ClipProject(v, axis));
  return PointInPolygonEx(ClipProject(p, axis), projected.data(), static_cast<int32_t>(projected.size()));
}

}  // namespace

// The hit lies on the segment when its distances to both ends add up to the segment's length. On a
// segment from 0 to 4, a hit at 1 gives 1 + 3 = 4 and is accepted, while one at 6 gives 6 + 2 = 8
// and is refused. On failure the output point stays as it was.
bool IntersectSegmentPlane(const Segment3D& segment, const Plane3D& plane, Point3D& out) {
  const Ray3D ray{segment.p1, {segment.p2.x - segment.p1.x, segment.p2.y - segment.p1.y, segment.p2.z - segment.p1.z}};
  Point3D x{};
  if (!IntersectRayPlane(ray, plane, x)) return false;
  const double along = ClipDistance(segment.p1, x) + ClipDistance(x, segment.p2);
  if (std::fabs(along - ClipDistance(segment.p1, segment.p2)) > (std::fabs(along) + 1) * 1e-7) return false;
  out = x;
  return true;
}

bool ClipLooseSegment(const Segment3D& segment, const CSectionGenerator& generator, Segment3D& out) {
  const bool first = generator.IsUnderProfile({segment.p1.x, segment.p1.y});
  const bool second = generator.IsUnderProfile({segment.p2.x, segment.p2.y});
  if (!first && !second) return false;
  // The output is filled before the cut is known, so callers may use it only when the result is
  // true.
  out = segment;
  if (first && second) return true;
  // Exactly one end is kept here. The first plane in profile order that meets the segment supplies
  // the new point for the other end, and the direction of the segment is preserved.
  for (const Plane3D& plane : generator.ProfilePlanes()) {
    Point3D x{};
    if (!IntersectSegmentPlane(segment, plane, x)) continue;
    (first ? out.p2 : out.p1) = x;
    return true;
  }
  return false;
}

// The clipper keeps references to the face, the group and the generator, so all three must outlive
// it. Corners, hole copies and pieces pile up in the members and are not cleared, so one object
// serves one face and one run.
CFaceClipper::CFaceClipper(CFacePolygon& face, CFaceGroup& group, CSectionGenerator& generator)
    : m_face(face), m_group(group), m_generator(generator) {}

// The order matters. The first two steps look for crossings and set m_crossed; m_outline must be
// filled before tracing, which tests points against it; holes and loose lines come last because
// they are handed to finished pieces. Crossings also enter the corner list first, so tracing
// starts from one of them.
void CFaceClipper::Run() {
  AddEdgeCrossings();
  AddHoleCorners();
  // A face the line does not cross stays as it is.
  if (!m_crossed) return;
  for (const Point3D& v : m_face.m_vertices) m_outline.push_back(ClipProject(v, m_face.m_projectionAxis));
  AddVertexCorners();
  AddBendCorners();
  TraceFaces();
  AttachUncutHoles();
  ClipOwnSegments();
}

// Corners

bool CFaceClipper::CrossingWithin(const Point3D& a, const Point3D& b, size_t j, Point3D& out) const {
  // Profile segments alternate: even ones run along x and odd ones along y, and plane j belongs to
  // the segment from point j to point j + 1. The index checks keep both lists in range.
  const std::vector<Point2D>& profile = m_generator.Profile();
  const std::vector<Plane3D>& planes = m_generator.ProfilePlanes();
  if (j >= planes.size() || j + 1 >= profile.size()) return false;
  Point3D x{};
  if (!IntersectSegmentPlane(Segment3D{a, b}, planes[j], x)) return false;
  // Segments along the section are measured in x, the jogs across it in y.
  const bool along = j % 2 == 0;
  const double c = along ? x.x : x.y;
  const double p = along ? profile[j].x : profile[j].y;
  const double q = along ? profile[j + 1].x : profile[j + 1].y;
  // The interval leaves out the segment's start and includes its end, so a crossing at a bend
  // counts for one of the two segments meeting there. For a segment from x = 0 to x = 5, a hit at
  // 5 counts and one at 0 does not; run from 5 to 0 it is the reverse. A segment without length
  // takes no crossing.
  bool within = false;
  if (p < q)
    within = c > p + ClipTol(p) && c <= q + ClipTol(q);
  else if (p > q)
    within = c < p - ClipTol(p) && c >= q - ClipTol(q);
  if (within) out = x;
  return within;
}

void CFaceClipper::AddEdgeCrossings() {
  const std::vector<Point3D>& v = m_face.m_vertices;
  const size_t n = v.size();
  for (size_t i = 0; i < n; ++i) {
    const Point3D& a = v[i];
    const Point3D& b = v[(i + 1) % n];
    for (size_t j = 0; j < m_generator.ProfilePlanes().size(); ++j) {
      Point3D x{};
      if (!CrossingWithin(a, b, j, x)) continue;
      Corner corner;
      corner.position = x;
      // The first ray follows the edge and the second follows the section plane within the face. A
      // trace that arrives by one leaves by the other, which is how an outline turns from the edge
      // onto the section.
      corner.first = ClipRayTowards(x, b);
      corner.second = ClipPlanesLine(x, m_generator.ProfilePlanes()[j], m_face.m_plane);
      corner.kind = CORNER_CROSSING;
      m_corners.push_back(corner);
      m_crossed = true;
    }
  }
}

void CFaceClipper::AddHoleCorners() {
  for (const auto& hole : m_face.m_holes) {
    HoleCopy copy;
    // Holes are copied even when the line misses them, because AttachUncutHoles later works from
    // these copies and their cut flag.
    copy.points = hole->m_points;
    const size_t n = copy.points.size();
    for (size_t i = 0; i < n; ++i) {
      const Point3D& a = copy.points[i];
      const Point3D& b = copy.points[(i + 1) % n];
      for (size_t j = 0; j < m_generator.ProfilePlanes().size(); ++j) {
        Point3D x{};
        if (!CrossingWithin(a, b, j, x)) continue;
        Corner corner;
        corner.position = x;
        corner.first = ClipRayTowards(x, b);
        corner.second = ClipPlanesLine(x, m_generator.ProfilePlanes()[j], m_face.m_plane);
        corner.kind = CORNER_CROSSING;
        m_corners.push_back(corner);
        copy.cut = 1;
        m_crossed = true;
      }
    }
    // The boundary of a cut hole becomes part of the pieces' outline, so its kept points must be
    // corners too. An uncut hole adds none, or tracing would make a separate piece of it.
    if (copy.cut)
      for (size_t i = 0; i < n; ++i) {
        const Point3D& p = copy.points[i];
        if (!m_generator.IsUnderProfile({p.x, p.y})) continue;
        Corner corner;
        corner.position = p;
        corner.first = ClipRayTowards(p, copy.points[(i + n - 1) % n]);
        corner.second = ClipRayTowards(p, copy.points[(i + 1) % n]);
        m_corners.push_back(corner);
      }
    m_holes.push_back(std::move(copy));
  }
}

void CFaceClipper::AddVertexCorners() {
  const std::vector<Point3D>& v = m_face.m_vertices;
  const size_t n = v.size();
  for (size_t i = 0; i < n; ++i) {
    const Point3D& p = v[i];
    const Point3D& before = v[(i + n - 1) % n];
    const Point3D& after = v[(i + 1) % n];
    // Vertices on the removed side get no corner; the crossings stand in for them in the traced
    // outline.
    if (!m_generator.IsUnderProfile({p.x, p.y}) || PointsEqual3D(p, before) || PointsEqual3D(p, after)) continue;
    Corner corner;
    corner.position = p;
    corner.first = ClipRayTowards(p, before);
    corner.second = ClipRayTowards(p, after);
    m_corners.push_back(corner);
  }
}

void CFaceClipper::AddBendCorners() {
  const Plane3D& plane = m_face.m_plane;
  // A vertical face has no point above a bend.
  if (std::fabs(plane.c) <= 1e-7) return;
  const std::vector<Point2D>& profile = m_generator.Profile();
  const std::vector<Plane3D>& planes = m_generator.ProfilePlanes();
  std::vector<Point2D> outline;
  // The section line is drawn in plan, so the bends are tested against the face's x and y, not
  // against its projection axis.
  for (const Point3D& v : m_face.m_vertices) outline.push_back({v.x, v.y});
  for (size_t i = 1; i + 1 < profile.size(); ++i) {
    if (!PointInPolygon(profile[i], outline.data(), static_cast<int32_t>(outline.size()))) continue;
    // The height comes from solving the face's plane equation for z. With a = b = 0, c = 1 and d =
    // -3 the bend lies at z = 3. The early return above keeps c away from zero.
    const Point3D at{profile[i].x, profile[i].y, -(plane.a * profile[i].x + plane.b * profile[i].y + plane.d) / plane.c};
    Corner corner;
    corner.position = at;
    // Bend i joins profile segments i - 1 and i, so its two rays run along those planes within the
    // face and carry the trace around the bend.
    corner.first = ClipPlanesLine(at, planes[i - 1], plane);
    corner.second = ClipPlanesLine(at, planes[i], plane);
    corner.kind = CORNER_BEND;
    m_corners.push_back(corner);
  }
}

// Tracing

bool CFaceClipper::CrossesProfile(const Point3D& a, const Point3D& b) const {
  const std::vector<Point2D>& profile = m_generator.Profile();
  const std::vector<Plane3D>& planes = m_generator.ProfilePlanes();
  for (size_t j = 0; j < planes.size() && j + 1 < profile.size(); ++j) {
    const Plane3D& plane = planes[j];
    auto onLine = [&](const Point3D& p) {
      const double value = plane.a * p.x + plane.b * p.y + plane.c * p.z + plane.d;
      return std::fabs(value) <= ClipTol(plane.d);
    };
    // A link that starts or ends on the plane is not a crossing of it. Without this, links that
    // leave a crossing corner or run along the section would be refused.
    if (onLine(a) || onLine(b)) continue;
    Point3D x{};
    if (!IntersectSegmentPlane(Segment3D{a, b}, plane, x)) continue;
    const bool along = j % 2 == 0;
    const double c = along ? x.x : x.y;
    const double p = along ? profile[j].x : profile[j].y;
    const double q = along ? profile[j + 1].x : profile[j + 1].y;
    // Sorting the ends makes the test independent of the profile's direction. Unlike in
    // CrossingWithin both ends are left out, so a touch at a bend does not block a link.
    const double low = std::min(p, q), high = std::max(p, q);
    if (c > low + ClipTol(low) && c < high - ClipTol(high)) return true;
  }
  return false;
}

bool CFaceClipper::PointInFace(const Point3D& p) const {
  return PointInPolygonEx(ClipProject(p, m_face.m_projectionAxis), m_outline.data(),
                          static_cast<int32_t>(m_outline.size()));
}

int32_t CFaceClipper::NextCorner(size_t current) {
  const Corner& p = m_corners[current];
  // rayInUse names the ray by which the trace arrived, so it leaves by the other one.
  const Ray3D& outgoing = p.rayInUse == 0 ? p.second : p.first;
  int32_t best = -1;
  double bestDistance = 1.7e200;
  int32_t bestRay = 0;
  for (size_t k = 0; k < m_corners.size(); ++k) {
    const Corner& q = m_corners[k];
    if (k == current || q.used) continue;
    int32_t ray = -1;
    if (RaysCollinear(outgoing, q.first))
      ray = 0;
    else if (RaysCollinear(outgoing, q.second))
      ray = 1;
    if (ray < 0 || CrossesProfile(p.position, q.position)) continue;
    const Point3D middle{(p.position.x + q.position.x) / 2, (p.position.y + q.position.y) / 2,
                         (p.position.z + q.position.z) / 2};
    // The middle of the link must lie in the face and on the kept side. This refuses a link that
    // is collinear but spans a notch of a concave face or runs through the removed part.
    if (!PointInFace(middle) || !m_generator.IsUnderProfile({middle.x, middle.y})) continue;
    const double d = ClipDistance(p.position, q.position);
    // The nearest candidate wins, so no corner lying between is skipped: of corners 3 and 7 away
    // on the line, the one at 3 is taken. Within the tolerance the earlier corner in the list
    // stays.
    if (d < bestDistance - ClipTol(bestDistance)) {
      best = static_cast<int32_t>(k);
      bestDistance = d;
      bestRay = ray;
    }
  }
  // The chosen corner remembers its arrival ray for the next call. Marking it as used is left to
  // TraceFaces.
  if (best >= 0) m_corners[static_cast<size_t>(best)].rayInUse = bestRay;
  return best;
}

bool CFaceClipper::AddCutSegment(const Point3D& a, const Point3D& b) {
  if (PointsEqual3D(a, b)) return false;
  const std::vector<Point2D>& profile = m_generator.Profile();
  // Stepping by two visits just the segments along the section, so an edge on a jog adds no cut
  // segment. Both ends must lie on the same profile segment in plan.
  for (size_t j = 0; j + 1 < profile.size(); j += 2) {
    const Segment2D line{profile[j], profile[j + 1]};
    if (PointOnSegment(line, {a.x, a.y}) && PointOnSegment(line, {b.x, b.y})) {
      m_group.m_cutSegments.push_back(Segment3D{a, b});
      return true;
    }
  }
  return false;
}

void CFaceClipper::TraceFaces() {
  // Each pass starts at the first unused corner and links corners until none fits. Take a square
  // from (0, 0) to (4, 4), cut at y = 2 with the larger y kept: the trace starts at (4, 2),
  // follows the section to (0, 2), then the edges to (0, 4) and (4, 4). The start is already used,
  // so the piece closes there.
  while (static_cast<int32_t>(m_pieces.size()) < FACE_CLIPPER_MOST_PIECES) {
    size_t start = m_corners.size();
    for (size_t k = 0; k < m_corners.size(); ++k)
      if (!m_corners[k].used) {
        start = k;
        break;
      }
    if (start == m_corners.size()) break;
    m_corners[start].used = 1;
    // Arrival by the first ray is assumed, so the trace leaves by the second; from a crossing that
    // means along the section.
    m_corners[start].rayInUse = 0;
    std::unique_ptr<CFacePolygon> piece = CFacePolygon::Create(0);
    piece->m_number = m_generator.TakeFaceNumber();
    piece->m_plane = m_face.m_plane;
    piece->m_projectionAxis = m_face.m_projectionAxis;
    piece->m_cut = m_face.m_cut;
    piece->m_color = m_face.m_color;
    m_face.m_number = -1;
    std::vector<size_t> path{start};
    piece->AddVertex(m_corners[start].position);
    for (;;) {
      const int32_t next = NextCorner(path.back());
      if (next < 0) break;
      m_corners[static_cast<size_t>(next)].used = 1;
      path.push_back(static_cast<size_t>(next));
      piece->AddVertex(m_corners[static_cast<size_t>(next)].position);
    }
    // Edges on the section plane join the group's cut outline and are not drawn as edges; edge k ends at vertex k,
    // the closing edge at vertex 0.
    if (m_face.m_cut == 1) {
      const size_t n = path.size();
      for (size_t k = 0; k < n && n > 1; ++k) {
        const Corner& from = m_corners[path[(k + n - 1) % n]];
        const Corner& to = m_corners[path[k]];
        // The corner kinds only preselect: two crossings may also be the ends of an ordinary edge.
        // AddCutSegment confirms by position, and the edge flag is cleared only when a segment was
        // really added.
        const bool onPlane =
            from.kind == CORNER_BEND || to.kind == CORNER_BEND || (from.kind == CORNER_CROSSING && to.kind == CORNER_CROSSING);
        if (onPlane && AddCutSegment(from.position, to.position)) piece->m_edgeFlags[k] = 0;
      }
    }
    piece->m_number = m_generator.TakeFaceNumber();
    // The group takes over the piece; m_pieces keeps a plain pointer for the hole and line steps.
    m_pieces.push_back(m_generator.AddFaceToGroup(m_group, std::move(piece)));
  }
}

// Holes and lines

void CFaceClipper::AttachUncutHoles() {
  for (const HoleCopy& hole : m_holes) {
    if (hole.cut) continue;
    // The hole goes to the first piece that contains all its points. A hole that fits in no piece
    // is dropped.
    for (CFacePolygon* piece : m_pieces) {
      bool inside = true;
      for (const Point3D& p : hole.points)
        if (!InsideProjected(p, piece->m_vertices, piece->m_projectionAxis)) {
          inside = false;
          break;
        }
      if (!inside) continue;
      auto contour = CreateFaceContour(0);
      contour->m_points = hole.points;
      AddFaceContour(std::move(contour), piece, nullptr);
      break;
    }
  }
}

void CFaceClipper::ClipOwnSegments() {
  if (m_pieces.empty()) return;
  // All surviving loose lines go to the last piece, whichever piece they lie nearest to.
  CFacePolygon* last = m_pieces.back();
  for (const Segment3D& line : m_face.m_lines) {
    Segment3D clipped{};
    if (ClipLooseSegment(line, m_generator, clipped)) last->m_lines.push_back(clipped);
  }
}
