// The member geometry services: the cosine between two segments.
#include <gtest/gtest.h>

#include <cmath>

#include "structure/MemberGeometry.h"

// Checks SegmentCosine on five pairs: the cosine follows from the directions, not from where the
// segments lie, and turning one round flips its sign. The last pair gives 9 / (3 * sqrt(18)) =
// 0.7071.
TEST(MemberGeometry, SegmentCosineIsTheCosineOfTheAngleBetweenTheDirections) {
  struct Case {
    Segment2D a, b;
    double cosine;
  };
  const Case cases[] = {
      {{{0, 0}, {2, 0}}, {{5, 5}, {6, 5}}, 1.0},
      {{{0, 0}, {2, 0}}, {{5, 5}, {4, 5}}, -1.0},
      {{{0, 0}, {2, 0}}, {{0, 0}, {0, 3}}, 0.0},
      {{{0, 0}, {1, 1}}, {{0, 0}, {4, 0}}, std::sqrt(0.5)},
      {{{1, 1}, {1, -2}}, {{0, 0}, {-3, -3}}, std::sqrt(0.5)},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.cosine, SegmentCosine(c.a, c.b), 1e-12);
}
