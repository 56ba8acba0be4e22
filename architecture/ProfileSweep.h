// A closed 2D profile carried along a 3D path into mitred four-sided faces of a door or window definition.
#pragma once

#include <cstdint>

#include "foundation/GeometryRecords.h"

class CRudDefinition;
struct Matrix4;

// One profile point placed on one path segment: where it lies at the segment's start and at its end.
struct SweepEdge {
  Point3D start;
  Point3D end;
};

// The most profile placements (path segments x profile points) one sweep makes: real parts need a few hundred, and a
// damaged file must not ask for more memory than a machine has.
inline constexpr int64_t SWEEP_MAX_EDGES = 1 << 20;

// Adds to the definition (AddContour, so the faces take the building part's material) one face for every path
// segment and profile edge. The path is closed when its first and last points are equal. Each face is transformed by
// the matrix when there is one, then scaled by sx, sy, sz. A path of fewer than two points, or a sweep of more than
// SWEEP_MAX_EDGES placements, adds nothing.
void SweepProfile(CRudDefinition& definition, const Point3D* path, int32_t count, const Point2D* profile, int32_t m,
                  const Matrix4* matrix, double sx, double sy, double sz);
// Fills the m entries of segment `segment` from `first` on: the profile stands across the segment, its x along y and
// its y across the segment in the x-z plane (to the left of the segment's direction there). Segment i runs from path
// point i to point (i + 1) modulo `modulus`.
void PlaceProfileOnSegment(const Point3D* path, int32_t modulus, const Point2D* profile, int32_t m, int32_t segment,
                           int32_t first, SweepEdge* edges);
// Moves the end of a and the start of b to the meeting point of their lines in the x-z plane (y kept); nothing when
// the lines are parallel or one has no length there.
void MitreJoin(SweepEdge& a, SweepEdge& b);
