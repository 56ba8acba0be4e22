// Planes compared coefficient by coefficient, the same or opposite.
#include "foundation/PlaneComparison.h"

#include <gtest/gtest.h>

namespace {

TEST(PlaneComparison, SameOrOppositePlanesAreEqualWithinTheTolerance) {
  const struct {
    Plane3D p, q;
    bool equal;
  } cases[] = {
      {{0, 1, 0, -2}, {0, 1, 0, -2}, true},
      {{0, 1, 0, -2}, {0, -1, 0, 2}, true},             // opposite
      {{0, 1, 0, -2}, {0, 1, 0, -2 + 2e-7}, true},      // within (|q| + 1)·1e-7
      {{0, 1, 0, -2}, {0, 1, 0, -2 + 4e-7}, false},
      {{0, 1, 0, -2}, {0, 1, 0, 2}, false},             // parallel, apart
      {{1, 0, 0, 0}, {0, 1, 0, 0}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(PlanesEqual(c.p, c.q), c.equal) << c.q.d;
}

}  // namespace
