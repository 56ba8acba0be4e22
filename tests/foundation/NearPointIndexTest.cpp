// Points by the cube of space they lie in, found again from any point they may equal.
#include "foundation/NearPointIndex.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "foundation/GeometryRecords.h"

namespace {

constexpr double kNearPointTolerance = 1e-4;

// The items a search about p is shown.
std::set<size_t> NearPointItemsAbout(CNearPointIndex& index, const Point3D& p) {
  std::set<size_t> met;
  index.Visit(p, [&](size_t item) {
    met.insert(item);
    return true;
  });
  return met;
}

// A point NearlyEqual takes for p on every axis, moved by the whole tolerance, each axis in the direction of its
// sign: from every part of a cube, to both of its neighbours on each axis, for co-ordinates small and large.
TEST(NearPointIndex, APointFindsEveryPointEqualToItFromAnyPartOfItsCube) {
  CNearPointIndex index(kNearPointTolerance);
  index.Fit({1000, 1000, 1000});
  // The cubes of points up to 1000 are a quarter wide.
  const double side = 0.25;
  std::vector<Point3D> queries;
  for (double base : {0.0, 3.0, -7.5, 999.0})
    for (double part : {0.0, 0.1, 0.49, 0.5, 0.51, 0.9, 0.999})
      queries.push_back({base + part * side, base + (1 - part) * side, base - part * side});
  std::vector<Point3D> equals;
  for (const Point3D& q : queries)
    for (int signs = 0; signs < 8; ++signs) {
      const auto moved = [&](double v, int bit) {
        const double step = 0.999 * kNearPointTolerance * (std::fabs(v) + 1);
        return v + ((signs >> bit) & 1 ? step : -step);
      };
      const Point3D e{moved(q.x, 0), moved(q.y, 1), moved(q.z, 2)};
      ASSERT_TRUE(NearlyEqual(q.x, e.x, kNearPointTolerance) && NearlyEqual(q.y, e.y, kNearPointTolerance) &&
                  NearlyEqual(q.z, e.z, kNearPointTolerance));
      index.Add(e, equals.size());
      equals.push_back(e);
    }
  for (size_t n = 0; n < queries.size(); ++n) {
    const std::set<size_t> met = NearPointItemsAbout(index, queries[n]);
    for (size_t item = 8 * n; item < 8 * n + 8; ++item) EXPECT_TRUE(met.count(item)) << n << " " << item;
  }
}

// Points far apart are not shown, and an item the search lets go is gone from the next one.
TEST(NearPointIndex, ASearchShowsOnlyNearbyItemsAndDropsThoseLetGo) {
  CNearPointIndex index(kNearPointTolerance);
  index.Fit({10, 10, 10});
  index.Add({1, 1, 1}, 0);
  index.Add({1, 1, 1.00005}, 1);
  index.Add({1, 1, 2}, 2);
  index.Add({5, 1, 1}, 3);
  EXPECT_EQ((std::set<size_t>{0, 1}), NearPointItemsAbout(index, {1, 1, 1}));
  index.Visit({1, 1, 1}, [](size_t item) { return item != 1; });
  EXPECT_EQ((std::set<size_t>{0}), NearPointItemsAbout(index, {1, 1, 1}));
  EXPECT_TRUE(NearPointItemsAbout(index, {1, 1, std::nan("")}).empty());
}

}  // namespace
