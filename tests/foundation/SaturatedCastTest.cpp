// Doubles to integers held at the integers' ends, or refused beyond them.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>

#include "foundation/SaturatedCast.h"

// Drives two conversions from double to integer through tables whose rows sit on both sides of the
// 32-bit limits. The saturating one answers with a plain integer even for infinities and NaN, so
// its rows name the limit that an oversized value lands on. The checked one answers with an
// optional, so its rows name the values that must come back empty. The checked one judges the
// range after the fraction is dropped, so 2147483647.9 still fits while 2147483648.0 does not.
// Shorter checks after each table repeat this for 64-bit and unsigned 8-bit targets.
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
  // The signed 64-bit range reaches down to about -9.22e18, so -4.5e18 must come through
  // unclamped.
  EXPECT_EQ(SaturatedCast<int64_t>(-4.5e18), static_cast<int64_t>(-4.5e18));
  EXPECT_EQ(SaturatedCast<uint8_t>(-3.0), 0);
  EXPECT_EQ(SaturatedCast<uint8_t>(255.5), 255);
  EXPECT_EQ(SaturatedCast<uint8_t>(256.0), 255);
}

TEST(CheckedCast, ValuesTheIntegerHoldsAreTruncatedAndAnyOtherIsNone) {
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  constexpr double inf = std::numeric_limits<double>::infinity();
  const struct {
    double value;
    std::optional<int32_t> expected;
  } cases[] = {
      {12.9, 12},
      {-12.9, -12},
      {2147483647.0, INT32_MAX},
      {2147483647.9, INT32_MAX},
      {-2147483648.9, INT32_MIN},
      {2147483648.0, std::nullopt},
      {-2147483649.0, std::nullopt},
      // The steel of a tie beam 10 000 km long, in bars.
      {1.4e10, std::nullopt},
      {std::numeric_limits<double>::max(), std::nullopt},
      {-std::numeric_limits<double>::max(), std::nullopt},
      {inf, std::nullopt},
      {-inf, std::nullopt},
      {nan, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(CheckedCast<int32_t>(c.value), c.expected) << c.value;
  EXPECT_EQ(CheckedCast<int64_t>(9.3e18), std::nullopt);
  EXPECT_EQ(CheckedCast<int64_t>(-4.5e18), static_cast<int64_t>(-4.5e18));
  // Truncation turns -0.5 into 0, which an unsigned byte holds, while -1.0 stays below zero and is
  // refused.
  EXPECT_EQ(CheckedCast<uint8_t>(-0.5), uint8_t{0});
  EXPECT_EQ(CheckedCast<uint8_t>(-1.0), std::nullopt);
  EXPECT_EQ(CheckedCast<uint8_t>(255.5), uint8_t{255});
  EXPECT_EQ(CheckedCast<uint8_t>(256.0), std::nullopt);
}
