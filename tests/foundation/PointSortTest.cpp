// Points ordered by their distance from a reference point.
#include "foundation/PointSort.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Near-ties keep their order; only a point nearer by more than the tolerance moves ahead.
TEST(PointSort, PointsSortByTheirDistanceAndNearTiesKeepTheirOrder) {
  std::vector<Point3D> points = {{0, 0, 3}, {0, 0, -1}, {0, 0, 2}, {0, 0, 1 + 1e-9}, {0, 0, 1}};
  SortPointsByDistance({0, 0, -1e-10}, points.data(), static_cast<int32_t>(points.size()));
  const double expected[] = {-1, 1 + 1e-9, 1, 2, 3};
  for (size_t i = 0; i < points.size(); ++i) EXPECT_EQ(points[i].z, expected[i]) << i;
  SortPointsByDistance({0, 0, 0}, nullptr, 3);
}

}  // namespace
