// A closed 2D profile carried along a 3D path into mitred four-sided faces of a door or window definition.
#include "architecture/ProfileSweep.h"

#include <cmath>
#include <vector>

#include "architecture/RudDefinition.h"
#include "foundation/ContourTree.h"
#include "foundation/Intersections.h"
#include "foundation/TransformMatrix.h"

// Lays every profile point along every path segment as a long edge, trims the edges where segments
// meet, and spans a face between neighbouring edges. The steps share one array with m edges per
// segment, so edge w of segment i is at i * m + w and its continuation m places on. All edges must
// be placed before any are joined, and joined before faces are made.
void PlaceProfileOnSegment(const Point3D* path, int32_t modulus, const Point2D* profile, int32_t m, int32_t segment,
                           int32_t first, SweepEdge* edges) {
  const Point3D& o = path[segment % modulus];
  const Point3D& q = path[(segment + 1) % modulus];
  Matrix4 place;
  place.SetIdentity();
  place.RotateYRad(-std::atan2(q.z - o.z, q.x - o.x));
  place.Translate(o.x, o.y, o.z);
  const double length = std::sqrt((q.x - o.x) * (q.x - o.x) + (q.y - o.y) * (q.y - o.y) + (q.z - o.z) * (q.z - o.z));
  for (int32_t w = 0; w < m; ++w) {
    SweepEdge& edge = edges[first + w];
    place.TransformPoint(Point3D{0, profile[w].x, profile[w].y}, edge.start);
    place.TransformPoint(Point3D{length, profile[w].x, profile[w].y}, edge.end);
  }
}

void MitreJoin(SweepEdge& a, SweepEdge& b) {
  Line2D la{}, lb{};
  if (LineFromPoints(Point2D{a.start.x, a.start.z}, Point2D{a.end.x, a.end.z}, la) != STATUS_DONE ||
      LineFromPoints(Point2D{b.start.x, b.start.z}, Point2D{b.end.x, b.end.z}, lb) != STATUS_DONE)
    return;
  Point2D meet{};
  // Without a meeting point both ends stay as placed. Otherwise only x and z move; each end keeps
  // its y.
  if (!IntersectLines(la, lb, meet)) return;
  a.end.x = b.start.x = meet.x;
  a.end.z = b.start.z = meet.y;
}

void SweepProfile(CRudDefinition& definition, const Point3D* path, int32_t count, const Point2D* profile, int32_t m,
                  const Matrix4* matrix, double sx, double sy, double sz) {
  // The product is formed in 64 bits so that it cannot overflow before it is compared.
  if (!path || !profile || count < 2 || m < 1 || static_cast<int64_t>(count - 1) * m > SWEEP_MAX_EDGES) return;
  const bool closed = PointsEqual3D(path[0], path[count - 1]);
  const int32_t n = count - 1;
  // A closed path repeats its first point at the end. With 5 points it has 4 segments and modulus
  // 4, so segment 3 runs from point 3 back to point 0.
  const int32_t modulus = closed ? n : count;
  std::vector<SweepEdge> edges(static_cast<size_t>(n) * static_cast<size_t>(m));
  for (int32_t i = 0; i < n; ++i) PlaceProfileOnSegment(path, modulus, profile, m, i, i * m, edges.data());
  const int32_t total = n * m;
  for (int32_t k = 0; k < total; ++k) {
    // On a closed path the last segment also joins the first: with 4 segments and m of 3, edge 10
    // meets edge 1.
    if (closed)
      MitreJoin(edges[k], edges[(k + m) % total]);
    else if (k + m < total)
      MitreJoin(edges[k], edges[k + m]);
  }
  CContour face;
  face.AddPoints(4);
  if (face.pointCount != 4) return;
  for (int32_t i = 0; i < n; ++i) {
    for (int32_t w = 0; w < m; ++w) {
      const SweepEdge& a = edges[i * m + w];
      const SweepEdge& b = edges[i * m + (w + 1) % m];
      face.points[0] = a.start;
      face.points[1] = a.end;
      face.points[2] = b.end;
      face.points[3] = b.start;
      // The matrix comes before the factors, which therefore stretch along the axes of the
      // transformed face. The plane is computed last, from the final points.
      face.Transform(matrix);
      for (int32_t j = 0; j < 4; ++j) {
        Point3D& p = face.points[j];
        p.x *= sx;
        p.y *= sy;
        p.z *= sz;
      }
      face.ComputePlane();
      definition.AddContour(face);
    }
  }
}
