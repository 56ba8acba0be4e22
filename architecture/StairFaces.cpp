// The 3D output of a stair definition: its face records, the walking surfaces and pick records of the areas, and
// the rebuild that raises, shifts and turns them.
#include <cmath>

#include "architecture/PlanDegrees.h"
#include "architecture/StairDefinition.h"
#include "architecture/StairFlight.h"
#include "foundation/Geometry3D.h"
#include "foundation/PolygonOps.h"

namespace {

// Fills the definition's lists of face records, walking surfaces and pick records, which the
// areas' geometry reaches through the Add methods. RebuildFaces drives it: it empties the lists,
// has every area build its body and then its railings, and moves the finished records in place.
// The polygon adders refuse coordinates that are not finite, so one bad value costs a record and
// not the rebuild. Pick links and stringer entries refer to a face by its index, so the faces keep
// their order until all lists are emptied together.
bool Finite(const Point3D& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

// The points with every point that equals its successor (cyclic) dropped together with its edge flag.
StairFace WithoutRepeats(const Point3D* points, const BYTE* flags, int32_t count, int32_t colour, LPCSTR texture) {
  StairFace face{{}, {}, colour, STAIR_FACE_KIND_POLYGON, texture != nullptr ? texture : ""};
  for (int32_t i = 0; i < count; ++i) {
    // Without the count test a single point would be its own successor and vanish. For A, B, B, C
    // the first B goes with the flag of the edge of no length, while the second B keeps the flag
    // of the edge to C.
    if (count > 1 && PointsEqual3D(points[i], points[(i + 1) % count])) continue;
    face.points.push_back(points[i]);
    // Without flags every edge counts as visible.
    face.edgeVisible.push_back(flags != nullptr ? flags[i] : 1);
  }
  return face;
}

bool AllFinite(const StairFace& face) {
  for (const Point3D& p : face.points)
    if (!Finite(p)) return false;
  return true;
}

// The points with every point equal to its predecessor (cyclic) dropped.
std::vector<Point3D> WithoutFollowingRepeats(const Point3D* points, int32_t count) {
  std::vector<Point3D> kept;
  // Each point is compared with the last one kept, so a run collapses onto its first point. The
  // loop below then closes the ring: A, B, C, A becomes A, B, C.
  for (int32_t i = 0; i < count; ++i)
    if (kept.empty() || !PointsEqual3D(points[i], kept.back())) kept.push_back(points[i]);
  while (kept.size() > 1 && PointsEqual3D(kept.front(), kept.back())) kept.pop_back();
  return kept;
}

std::vector<Point3D> Raised(const Point2D* points, int32_t count, double z) {
  std::vector<Point3D> raised;
  for (int32_t i = 0; i < count; ++i) raised.push_back(Point3D{points[i].x, points[i].y, z});
  return raised;
}

}  // namespace

// Face records

void CStairDefinition::AddVerticalQuad(const Point2D& p1, const Point2D& p2, const BYTE flags[4], double z1, double z2,
                                       double h1, double h2, int32_t colour, LPCSTR texture) {
  // The corners run along the bottom from p1 to p2 and back along the top, so the flags belong to
  // the bottom edge, the side at p2, the top edge and the side at p1. The heights count from each
  // end's own level: z1 = 1 with h1 = 2 puts the top at 3. Repeated corners stay, so a quad of
  // zero height at one end still has four points.
  StairFace face{{{p1.x, p1.y, z1}, {p2.x, p2.y, z2}, {p2.x, p2.y, z2 + h2}, {p1.x, p1.y, z1 + h1}},
                 {flags[0], flags[1], flags[2], flags[3]},
                 colour,
                 STAIR_FACE_KIND_FLAT,
                 texture != nullptr ? texture : ""};
  if (AllFinite(face)) faces.push_back(std::move(face));
}

void CStairDefinition::AddVerticalQuadEven(const Point2D& p1, const Point2D& p2, const BYTE flags[4], double z,
                                           double h, int32_t colour, LPCSTR texture) {
  AddVerticalQuad(p1, p2, flags, z, z, h, h, colour, texture);
}

void CStairDefinition::AddHorizontalPolygon(const Point2D* points, int32_t count, const BYTE* flags, double z,
                                            int32_t colour, LPCSTR texture) {
  std::vector<Point3D> raised = Raised(points, count, z);
  AddPolygon3D(raised.data(), flags, count, colour, texture);
}

void CStairDefinition::AddHorizontalQuad(const Point2D points[4], const BYTE flags[4], double z, int32_t colour,
                                         LPCSTR texture) {
  AddHorizontalPolygon(points, 4, flags, z, colour, texture);
}

void CStairDefinition::AddHorizontalTriangle(const Point2D points[3], const BYTE flags[3], double z, int32_t colour,
                                             LPCSTR texture) {
  AddHorizontalPolygon(points, 3, flags, z, colour, texture);
}

// Returns the stored record, or null when nothing was added. The pointer leads into the faces
// list, so it must not be used once FreeFaces has run.
StairFace* CStairDefinition::AddPolygon3D(const Point3D* points, const BYTE* flags, int32_t count, int32_t colour,
                                          LPCSTR texture) {
  StairFace face = WithoutRepeats(points, flags, count, colour, texture);
  // Fewer than three points bound nothing, and an empty record would read as a separator.
  if (face.points.size() < 3 || !AllFinite(face)) return nullptr;
  faces.push_back(std::move(face));
  return &faces.back();
}

// Returns how many records were added: 0 when refused, 1 for a planar polygon, and up to count - 2
// for the fan that replaces a polygon out of plane.
int32_t CStairDefinition::AddPolygonOrFan(const Point3D* points, const BYTE* flags, int32_t count, int32_t colour,
                                          LPCSTR texture) {
  if (count < 3) return 0;
  if (PolylineIsPlanar(points, count)) return AddPolygon3D(points, flags, count, colour, texture) != nullptr ? 1 : 0;
  // Each triangle shows the polygon's own edges it carries; its inner edges, the diagonals, stay hidden.
  int32_t made = 0;
  // All triangles share point 0. Five points give (0,1,2), (0,2,3) and (0,3,4): the first carries
  // flags 0 and 1, the second flag 2, the last flags 3 and 4.
  for (int32_t i = 0; i + 2 < count; ++i) {
    const BYTE first = i == 0 ? flags[0] : 0;
    const BYTE last = i + 3 == count ? flags[count - 1] : 0;
    StairFace triangle{{points[0], points[i + 1], points[i + 2]},
                       {first, flags[i + 1], last},
                       colour,
                       STAIR_FACE_KIND_FLAT,
                       texture != nullptr ? texture : ""};
    // Only the triangle with the bad point is left out, and it is not counted.
    if (!AllFinite(triangle)) continue;
    faces.push_back(std::move(triangle));
    ++made;
  }
  return made;
}

// Unlike AddPolygonOrFan, this keeps a polygon out of plane as one record, with its repeated
// points and their flags.
void CStairDefinition::AddPolygonFace(const Point3D* points, const BYTE* flags, int32_t count, int32_t colour,
                                      LPCSTR texture) {
  if (count >= 3 && PolylineIsPlanar(points, count)) {
    AddPolygon3D(points, flags, count, colour, texture);
    return;
  }
  StairFace face{{points, points + count}, {}, colour, STAIR_FACE_KIND_POLYGON, texture != nullptr ? texture : ""};
  for (int32_t i = 0; i < count; ++i) face.edgeVisible.push_back(flags != nullptr ? flags[i] : 1);
  if (count >= 3 && AllFinite(face)) faces.push_back(std::move(face));
}

// A separator is a record without points. It takes up an index like any face, and the loops that
// move points pass over it.
void CStairDefinition::AddFaceSeparator() { faces.push_back(StairFace{{}, {}, 0, STAIR_FACE_KIND_FLAT, ""}); }

// Auxiliary records

void CStairDefinition::AddEdgePoint(const Point3D& point, double height, const void* owner, int32_t value) {
  if (!Finite(point) || !std::isfinite(height)) return;
  // The second point lies straight below the first: z = 3 with a height of 1 gives 2.
  pickPoints.push_back(StairPickPoint{point, Point3D{point.x, point.y, point.z - height}, owner, value});
}

void CStairDefinition::AddFaceLink(size_t face, int32_t value, const CStairFlight* area) {
  pickLinks.push_back(StairPickLink{face, value, area});
}

void CStairDefinition::AddStringerPick(size_t face, const CStairFlight* area, int32_t flag) {
  // A separator has no outline to pick, so it is refused like an index past the end.
  if (face < faces.size() && !faces[face].points.empty())
    stringerEntries.push_back(CStairStringerEntry{face, area, flag});
}

void CStairDefinition::AddFacePolygon(const Point2D* points, int32_t count, double z, const CStairFlight* area) {
  if (count < 3 || !std::isfinite(z)) return;
  for (int32_t i = 0; i < count; ++i)
    if (!std::isfinite(points[i].x) || !std::isfinite(points[i].y)) return;
  // The plane of a level surface follows from its height alone: at z = 2.5 it is (0, 0, 1, -2.5).
  StairPlanePolygon polygon{{points, points + count}, {points, points + count}, z, Plane3D{0, 0, 1, -z}, 1, area};
  // The offset works in place, so it is given the copy and the true outline stays as it was.
  OffsetPolygon(polygon.widened.data(), count, 0.3);
  planePolygons.push_back(std::move(polygon));
}

void CStairDefinition::AddFace(const Point3D* points, int32_t count, const CStairFlight* area) {
  const std::vector<Point3D> kept = WithoutFollowingRepeats(points, count);
  if (kept.size() < 3) return;
  for (const Point3D& p : kept)
    if (!Finite(p)) return;
  StairPlanePolygon polygon{{}, {}, 0.0, Plane3D{0, 0, 0, 0}, 0, area};
  // The outline is kept in plan only; the heights of a sloped surface survive in its plane.
  for (const Point3D& p : kept) polygon.outline.push_back(Point2D{p.x, p.y});
  polygon.widened = polygon.outline;
  OffsetPolygon(polygon.widened.data(), static_cast<int32_t>(polygon.widened.size()), 0.3);
  // The plane comes from the first three points, which is why repeated ones had to go first. It is
  // normalized only when it could be worked out.
  if (PlaneFromThreePoints(kept[0], kept[1], kept[2], polygon.plane) == STATUS_DONE) polygon.plane.Normalize();
  planePolygons.push_back(std::move(polygon));
}

void CStairDefinition::AddFaceFan(const Point3D* points, int32_t count, const CStairFlight* area) {
  // Repeated points would make the planarity test and the fan degenerate.
  const std::vector<Point3D> kept = WithoutFollowingRepeats(points, count);
  const auto n = static_cast<int32_t>(kept.size());
  if (n < 3) return;
  if (PolylineIsPlanar(kept.data(), n)) {
    AddFace(kept.data(), n, area);
    return;
  }
  // A surface out of plane becomes n - 2 triangles around the first point, each with a plane of
  // its own.
  for (int32_t k = 2; k < n; ++k) {
    const Point3D triangle[3] = {kept[0], kept[static_cast<size_t>(k - 1)], kept[static_cast<size_t>(k)]};
    AddFace(triangle, 3, area);
  }
}

void CStairDefinition::FreeFaces() {
  faces.clear();
  pickPoints.clear();
  pickLinks.clear();
  stringerEntries.clear();
  planePolygons.clear();
}

// Rebuild, shift and turn

void CStairDefinition::RebuildFaces(bool resetCaches) {
  // Must come before the areas build, or they would work from the values of the last rebuild.
  if (resetCaches) ResetCaches();
  FreeFaces();
  // A definition that failed to load ends up with empty lists, and the moves below then find
  // nothing to do.
  if (loadFailed == 0) {
    // Two passes, so that no railing is built before the bodies of all areas are.
    for (const auto& area : areas) area->Build3D();
    for (const auto& area : areas) area->BuildRailings3D();
  }
  if (std::fabs(stairElevation) > 1e-7)
    for (StairFace& face : faces)
      for (Point3D& p : face.points) p.z += stairElevation;
  ShiftFaces();
  RotateFaces();
}

void CStairDefinition::ShiftFaces() {
  // A shift along one axis is enough to go on; only when both are negligible is there nothing to
  // do.
  if (std::fabs(shiftX) <= 1e-7 && std::fabs(shiftY) <= 1e-7) return;
  for (StairFace& face : faces)
    for (Point3D& p : face.points) {
      p.x += shiftX;
      p.y += shiftY;
    }
  for (StairPickPoint& pick : pickPoints)
    for (Point3D* p : {&pick.point, &pick.lowered}) {
      p->x += shiftX;
      p->y += shiftY;
    }
}

void CStairDefinition::RotateFaces() {
  if (std::fabs(planAngle) <= 1e-7) return;
  // The turn is about the origin and comes after the shift, so it turns the shift as well: with a
  // shift of (10, 0) and 90 degrees, a point at the origin ends at (0, 10).
  const double c = std::cos(planAngle * RADIANS_PER_DEGREE), s = std::sin(planAngle * RADIANS_PER_DEGREE);
  for (StairFace& face : faces)
    for (Point3D& p : face.points) {
      // The new x waits in a local because the next line still needs the old one.
      const double x = p.x * c - p.y * s;
      p.y = p.x * s + p.y * c;
      p.x = x;
    }
}
