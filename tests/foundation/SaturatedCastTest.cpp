// Doubles to integers held at the integers' ends.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "foundation/SaturatedCast.h"

TEST(SaturatedCast, ValuesBeyondTheRangeGiveItsEndsAndNaNGivesZero) {
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  constexpr double inf = std::numeric_limits<double>::infinity();
  const struct {
    double value;
    int32_t expected;
  } cases[] = {
      {12.9, 12},
      {-12.9, -12},
      {2147483647.0, INT32_MAX},
      {2147483647.9, INT32_MAX},
      {2147483648.0, INT32_MAX},
      {-2147483648.0, INT32_MIN},
      {-2147483649.5, INT32_MIN},
      {1e300, INT32_MAX},
      {-1e300, INT32_MIN},
      {inf, INT32_MAX},
      {-inf, INT32_MIN},
      {nan, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(SaturatedCast<int32_t>(c.value), c.expected) << c.value;
  EXPECT_EQ(SaturatedCast<int64_t>(9.3e18), INT64_MAX);
  EXPECT_EQ(SaturatedCast<int64_t>(-9.3e18), INT64_MIN);
  EXPECT_EQ(SaturatedCast<int64_t>(-4.5e18), static_cast<int64_t>(-4.5e18));
  EXPECT_EQ(SaturatedCast<uint8_t>(-3.0), 0);
  EXPECT_EQ(SaturatedCast<uint8_t>(255.5), 255);
  EXPECT_EQ(SaturatedCast<uint8_t>(256.0), 255);
}
