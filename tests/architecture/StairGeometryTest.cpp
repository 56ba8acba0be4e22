// Balanced tread widths against their cumulative sums, and spherical co-ordinates with their refusals.
#include "architecture/StairGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

// Checks stair step widths and spherical conversion through direct calls. Widths are matched to
// hand-worked values, then to the rules they keep for other counts. The conversion runs through a
// table pairing inputs with a status and a point.
TEST(StairGeometry, NonlinearStepsFollowTheirCumulativeSums) {
  // k = (2 - 0.2) / (0.2 * 3) = 3, sums 0.2, 0.5, 1.0, 2.0.
  std::vector<double> widths = NonlinearSteps(4.0, 2.0, 0.2);
  ASSERT_EQ(widths.size(), 4u);
  // Widest first, the sums differenced backwards: 2.0 - 1.0, 1.0 - 0.5, 0.5 - 0.2, then 0.2
  // itself.
  const double expected[4] = {1.0, 0.5, 0.3, 0.2};
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(widths[i], expected[i], 1e-12);
  // Any count: the first width is the one asked for, and the widths fill the total.
  for (double n : {2.0, 5.0, 9.0}) {
    widths = NonlinearSteps(n, 3.0, 0.25);
    ASSERT_EQ(widths.size(), static_cast<size_t>(n));
    EXPECT_NEAR(widths.back(), 0.25, 1e-12);
    EXPECT_NEAR(std::accumulate(widths.begin(), widths.end(), 0.0), 3.0, 1e-12);
  }
  // A single step is just the first width; the total of 2.0 is not filled.
  EXPECT_EQ(NonlinearSteps(1.0, 2.0, 0.3), (std::vector<double>{0.3}));
  EXPECT_EQ(NonlinearSteps(4.4, 2.0, 0.2).size(), 4u);
  EXPECT_TRUE(NonlinearSteps(0.2, 2.0, 0.2).empty());
}

TEST(StairGeometry, SphericalCoordinatesGivePointsOrRefuse) {
  struct Case {
    double r, azimuth, polar;
    int32_t status;
    double x, y, z;
  };
  const Case cases[] = {
      {2, 0, M_PI / 2, 0, 2, 0, 0},
      {2, M_PI / 2, M_PI / 2, 0, 0, 2, 0},
      {2, 0, 0, 0, 0, 0, 2},
      {2, 2 * M_PI + M_PI / 2, M_PI / 2, 0, 0, 2, 0},  // taken round
      {0, -1, -1, 0, 0, 0, 0},
      {1, -0.1, 1, SPHERICAL_NEGATIVE_ANGLE, 9, 9, 9},
      {1, 0.1, -0.1, SPHERICAL_NEGATIVE_ANGLE, 9, 9, 9},
      {1, 0.1, 3.2, SPHERICAL_POLAR_TOO_LARGE, 9, 9, 9},
  };
  for (const Case& c : cases) {
    // Refused rows expect 9 back, so a refusal must leave the outputs untouched. Radius 0 gives
    // the origin even with negative angles.
    double x = 9, y = 9, z = 9;
    EXPECT_EQ(SphericalToCartesian(c.r, c.azimuth, c.polar, x, y, z), c.status);
    EXPECT_NEAR(x, c.x, 1e-8);
    EXPECT_NEAR(y, c.y, 1e-8);
    EXPECT_NEAR(z, c.z, 1e-8);
  }
}
