// Planes, lines meeting in space, planarity, spherical co-ordinates and 3D boxes; tolerance GEOM_EPS throughout.
#pragma once

#include <cstdint>

#include "foundation/GeometryRecords.h"

// v lies between a and b, in either order, each bound widened by its own scaled tolerance: the span test of the
// line and plane intersections and of the on-segment tests.
bool IsBetween(double v, double a, double b);

// Radius, azimuth from +x toward +y, polar angle from +z.
struct SphericalCoords {
  double radius;
  double azimuth;
  double polar;
};

// A direction as the vector operations keep it: two leading fields they neither read nor write, then x, y, z.
struct AxisVector {
  double lead[2];
  double x;
  double y;
  double z;

  // The components come first, the two leading values after them.
  void Set(double vx, double vy, double vz, double first, double second);
};

// Modes of IntersectLines3D: what the two segments stand for.
inline constexpr int LINES3D_LINES = 0;
inline constexpr int LINES3D_SEGMENTS = 1;
inline constexpr int LINES3D_LINE_AND_SEGMENT = 2;

// Planes (not normalised)

// Normal u x v and d = -n.p, written also when the normal vanishes (STATUS_DEGENERATE_PLANE).
int PlaneFromPointAndVectors(const Point3D& p, Plane3D& out, const Point3D& u, const Point3D& v);
// STATUS_TWO_POINTS_COINCIDE when two points agree within GEOM_EPS, else the plane through p1 spanned from p0.
int PlaneFromThreePoints(const Point3D& p0, const Point3D& p1, const Point3D& p2, Plane3D& out);
bool PolylineIsPlanar(const Point3D* points, int32_t count);

// Meeting points

// 1 and the point where the infinite line of the ray meets the plane; 0 when they are parallel.
int IntersectRayPlane(const Ray3D& ray, const Plane3D& plane, Point3D& out);
// 1 when the segment's line meets the plane at a point lying, in at least one co-ordinate, within the segment's
// span (callers that need the point on the segment check its distances themselves).
int SegmentPlanePoint(const Segment3D& segment, const Plane3D& plane, Point3D& out);
// 1 and the meeting point of two lines in space, each given by two points and bounded as the mode says.
int IntersectLines3D(int mode, const Segment3D& first, const Segment3D& second, Point3D& out);
int IntersectRays3D(const Ray3D& first, const Ray3D& second, Point3D& out);

// Co-ordinates and boxes

// A box read as (x1, y1, z1, x2, y2, z2); per axis the smaller value first.
void OrderBox3D(const Segment3D& box, Segment3D& out);
// Angles in radians; azimuth in [0, 2 pi), polar in [0, pi]; axis directions get the exact rounded quarter turns.
void CartesianToSpherical(const Point3D& v, SphericalCoords& out);
// Azimuth and polar angle in degrees.
void SphericalToCartesianDeg(const SphericalCoords& s, Point3D& out);
// The unit vector, or zero when the squared length is within GEOM_EPS; only x, y and z are written.
void NormalizeVector3D(const AxisVector& v, AxisVector& out);
