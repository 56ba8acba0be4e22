// Ordering of points by their distance from a reference point.
#pragma once

#include <cstdint>

#include "foundation/GeometryRecords.h"

// Sorts the n points by ascending distance from the reference point. A point takes the place of the nearest found so
// far only when nearer by more than (|d| + 1)·1e-7, so points at nearly equal distances keep their order.
void SortPointsByDistance(const Point3D& reference, Point3D* points, int32_t n);
