// The numeric helpers: extremes of a few values and a width that carries its offset.
#include "structure/NumericHelpers.h"

#include <gtest/gtest.h>

#include <vector>

#include "foundation/GeometryRecords.h"

namespace {

TEST(NumericHelpers, TheExtremesOfManyValuesAreTheLargestAndTheSmallest) {
  // Sixty values in a scrambled order, beyond the handful the callers usually pass.
  std::vector<double> values;
  for (int i = 0; i < 60; ++i) values.push_back(((i * 37) % 60) * 0.5 - 11.0);
  EXPECT_DOUBLE_EQ(MaxOf(values), 59 * 0.5 - 11.0);
  EXPECT_DOUBLE_EQ(MinOf(values), -11.0);
  EXPECT_DOUBLE_EQ(MaxOfArray(values.data(), 60), 59 * 0.5 - 11.0);
  EXPECT_DOUBLE_EQ(MaxOf({2.0}), 2.0);
  EXPECT_DOUBLE_EQ(MinOf({3.0, -1.5, 7.25}), -1.5);
  EXPECT_DOUBLE_EQ(MaxOf({3.0, -1.5, 7.25}), 7.25);
}

TEST(NumericHelpers, NearlyEqualValuesDoNotDisplaceTheFirstOfThem) {
  // Within the tolerance of 1 the second value does not count as smaller, so the sort keeps 1 in front.
  EXPECT_DOUBLE_EQ(MinOf({1.0, 1.0 - 1e-8}), 1.0);
  EXPECT_DOUBLE_EQ(MaxOf({1.0, 1.0 - 1e-8}), 1.0 - 1e-8);
  EXPECT_DOUBLE_EQ(MinOf({1.0, 1.0 - 1e-3}), 1.0 - 1e-3);
}

TEST(NumericHelpers, TheLargestMagnitudeKeepsItsSignAndTheFirstOfEqualOnes) {
  struct Case {
    std::vector<double> values;
    double expected;
  };
  const Case cases[] = {{{-5, 4, 5}, -5}, {{5, -5}, 5}, {{0.5, -2, 1}, -2}, {{}, 0}};
  for (const Case& c : cases) {
    double r = 0;
    switch (c.values.size()) {
      case 0:
        r = MaxAbsOf({});
        break;
      case 2:
        r = MaxAbsOf({c.values[0], c.values[1]});
        break;
      default:
        r = MaxAbsOf({c.values[0], c.values[1], c.values[2]});
        break;
    }
    EXPECT_DOUBLE_EQ(r, c.expected);
  }
  EXPECT_DOUBLE_EQ(MaxOfArray(nullptr, 0), -FAR_VALUE);
  const double one = 3;
  EXPECT_DOUBLE_EQ(MaxOfArray(&one, -1), -FAR_VALUE);
}

TEST(NumericHelpers, AFlushOrCentredOffsetFollowsItsWidthAndAnyOtherStays) {
  struct Case {
    double offset;
    double expected;
  };
  const Case cases[] = {{0.15, 0.20}, {0.30, 0.40}, {0.10, 0.10}};
  for (const Case& c : cases) {
    double offset = c.offset, width = 0.30;
    StepValuePair(offset, width, 0.40);
    EXPECT_NEAR(offset, c.expected, 1e-12) << c.offset;
    EXPECT_DOUBLE_EQ(width, 0.40);
  }
  // A narrower member keeps flush the same way.
  double offset = 0.30, width = 0.30;
  StepValuePair(offset, width, 0.25);
  EXPECT_NEAR(offset, 0.25, 1e-12);
}

}  // namespace
