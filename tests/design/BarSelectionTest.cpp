// The bar selection kernels against cases whose bar areas are worked by hand, and the web bars of strip foundations.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <limits>
#include <memory>

#include "design/Bars.h"
#include "design/Rules.h"
#include "model/DesignSettings.h"
#include "model/ObjectKinds.h"
#include "structure/StripFoundation.h"
#include "tests/structure/StructureTestWindow.h"

namespace {

// pi (d/20)^2, by hand.
double Area(int32_t d) { return 3.1415926536 * (d / 20.0) * (d / 20.0); }

CBarRow Row(std::initializer_list<int32_t> diameters) {
  CBarRow row;
  for (int32_t d : diameters) row.m_flags[d] = 1;
  return row;
}

}  // namespace

TEST(BarSelection, OneDiameterTakesTheLeastExcessThatFitsTheWidth) {
  struct Case {
    const char* what;
    std::initializer_list<int32_t> row;
    int32_t minCount, maxCount;
    double width, required, minClear;
    bool found;
    int32_t count, diameter;
  };
  const Case cases[] = {
      // 2 and 3 bars of 14 (3.08, 4.62) fall short; 4 give 6.16.
      {"only 14 mm", {14}, 2, 10, 0.30, 5.0, 0.025, true, 4, 14},
      // 4 of 12 give 4.52 (excess 0.02), 3 of 14 give 4.62 (excess 0.12).
      {"12 and 14 mm", {12, 14}, 2, 10, 0.30, 4.5, 0.025, true, 4, 12},
      // Four 12 mm bars leave (0.105 - 0.048) / 3 = 1.9 cm between them: under 2 cm whatever the setting.
      {"1.9 cm apart", {12}, 4, 4, 0.105, 4.5, 0.01, false, 0, 0},
      {"2.1 cm apart", {12}, 4, 4, 0.111, 4.5, 0.01, true, 4, 12},
      // Four of 10 and one of 20 are both pi cm2: the smaller diameter stays.
      {"equal excess", {10, 20}, 1, 10, 0.50, 3.0, 0.025, true, 4, 10},
      // Three 16 mm bars would do, but the largest count allowed is 2.
      {"too few allowed", {16}, 1, 2, 0.30, 6.0, 0.025, false, 0, 0},
      {"empty row", {}, 1, 10, 1.0, 1.0, 0.025, false, 0, 0},
  };
  for (const Case& c : cases) {
    int32_t count = 0, diameter = 0;
    EXPECT_EQ(c.found, SelectBars(c.minCount, c.maxCount, c.width, c.required, c.minClear, Row(c.row), count, diameter))
        << c.what;
    if (!c.found) continue;
    EXPECT_EQ(c.count, count) << c.what;
    EXPECT_EQ(c.diameter, diameter) << c.what;
    EXPECT_GE(count * Area(diameter), c.required) << c.what;
  }
}

TEST(BarSelection, TwoGroupsKeepTheFirstGroupsShareInsideTheWindow) {
  struct Case {
    const char* what;
    std::initializer_list<int32_t> row1, row2;
    int32_t maxStep;
    double shareLow, shareHigh;
    bool found;
    int32_t n1, d1, n2, d2;
  };
  // 10 cm2 over 0.5 m, at least two bars in each group.
  const Case cases[] = {
      // 3 + 2 bars of 16 mm: 10.05 cm2, the first group 0.6 of it.
      {"share 0.6 inside 0.6 to 0.8", {16}, {16}, 0, 0.6, 0.8, true, 3, 16, 2, 16},
      // 3 + 2 is refused at 0.6; 4 + 2 (12.06 cm2, 0.667) is the next inside.
      {"share 0.6 outside 0.65 to 0.8", {16}, {16}, 0, 0.65, 0.8, true, 4, 16, 2, 16},
      // Two bars in the second group never leave the first 0.9 of the area within the width.
      {"no pair in 0.9 to 1.0", {16}, {16}, 0, 0.9, 1.0, false, 0, 0, 0, 0},
      // 12 and 16 mm are two steps apart: refused with one step, allowed with two: 6 of 12 and 2 of 16 give
      // 6.79 + 4.02 = 10.81 cm2, the first group 0.628 of it.
      {"diameters two steps apart, one allowed", {12}, {16}, 1, 0.5, 0.9, false, 0, 0, 0, 0},
      {"diameters two steps apart, two allowed", {12}, {16}, 2, 0.5, 0.9, true, 6, 12, 2, 16},
      {"empty first row", {}, {16}, 0, 0.5, 0.9, false, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    int32_t n1 = 0, d1 = 0, n2 = 0, d2 = 0;
    EXPECT_EQ(c.found, SelectBarPair(c.maxStep, 2, 0.5, 10.0, 0.025, c.shareLow, c.shareHigh, 2, Row(c.row1),
                                     Row(c.row2), n1, d1, n2, d2))
        << c.what;
    if (!c.found) continue;
    EXPECT_EQ(c.n1, n1) << c.what;
    EXPECT_EQ(c.d1, d1) << c.what;
    EXPECT_EQ(c.n2, n2) << c.what;
    EXPECT_EQ(c.d2, d2) << c.what;
    const double a1 = n1 * Area(d1), total = a1 + n2 * Area(d2);
    EXPECT_GE(total, 10.0) << c.what;
    EXPECT_GE(a1 / total, c.shareLow - 1e-6) << c.what;
    EXPECT_LE(a1 / total, c.shareHigh + 1e-6) << c.what;
  }
}

TEST(BarSelection, StirrupsTakeTheFewestLegsBeforeALargerDiameter) {
  struct Case {
    const char* what;
    std::initializer_list<int32_t> row;
    double required;  // cm2/cm
    bool found;
    int32_t legs, diameter, spacing;
  };
  // Spacings of 5 to 10 cm, starting from two legs.
  const Case cases[] = {
      // 2 x 0.503 / 0.05 = 20.1 cm, and more legs only widen it.
      {"too little steel for 8 mm", {8}, 0.05, false, 0, 0, 0},
      // Two 8 mm legs: 4.0 cm, too close; two 10 mm legs: 2 x 0.785 / 0.25 = 6.28 cm, before three 8 mm legs.
      {"two legs of 10 mm", {8, 10}, 0.25, true, 2, 10, 6},
      // Only 8 mm: three legs give 3 x 0.503 / 0.25 = 6.03 cm.
      {"three legs of 8 mm", {8}, 0.25, true, 3, 8, 6},
      {"empty row", {}, 0.25, false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    int32_t legs = 2, diameter = 99, spacing = 77;
    EXPECT_EQ(c.found, SelectStirrups(Row(c.row), legs, c.required, 5, 10, diameter, spacing)) << c.what;
    if (!c.found) {
      EXPECT_EQ(2, legs) << c.what;
      EXPECT_EQ(99, diameter) << c.what;
      EXPECT_EQ(77, spacing) << c.what;
      continue;
    }
    EXPECT_EQ(c.legs, legs) << c.what;
    EXPECT_EQ(c.diameter, diameter) << c.what;
    EXPECT_EQ(c.spacing, spacing) << c.what;
    EXPECT_EQ(c.spacing, std::lround(legs * Area(diameter) / c.required)) << c.what;
  }
}

// Steel no width takes, up to the largest number there is, fails every kernel without a count beyond an integer's
// reach: the 1.4e10 cm2 of a beam 10 000 km long, a count of bars past 2^31, and the largest finite double.
TEST(BarSelection, SteelNoWidthTakesFailsWithoutACountPastAnInteger) {
  const CBarRow row = Row({8, 10, 12, 14, 16, 18, 20, 22});
  for (const double required : {1.4e10, 2.2e9 * Area(8), 1e300, std::numeric_limits<double>::max(),
                                std::numeric_limits<double>::infinity()}) {
    SCOPED_TRACE(required);
    int32_t count = -1, diameter = -1;
    EXPECT_FALSE(SelectBars(2, 9999, 10.0, required, 0.025, row, count, diameter));
    EXPECT_FALSE(SelectBars(1, std::numeric_limits<int32_t>::max(), 10.0, required, 0.025, row, count, diameter));
    EXPECT_EQ(-1, count);
    int32_t n1 = -1, d1 = -1, n2 = -1, d2 = -1;
    EXPECT_FALSE(SelectBarPair(7, 2, 10.0, required, 0.025, 0.5, 0.7, 1, row, row, n1, d1, n2, d2));
    EXPECT_EQ(-1, n1);
    int32_t layers = 0;
    EXPECT_FALSE(SelectLayeredBars(2, 9999, 10.0, required, row, count, diameter, layers));
    EXPECT_EQ(0, count);
    EXPECT_EQ(0, diameter);
    EXPECT_EQ(MAX_BAR_LAYERS + 1, layers);
  }
  // Stirrups for such a steel stand closer than a whole centimetre, and for the least of it farther apart than an
  // integer holds: neither is a spacing, whatever the limits.
  for (const double required : {1e10, 1e300, std::numeric_limits<double>::max()}) {
    SCOPED_TRACE(required);
    int32_t legs = 2, diameter = 99, spacing = 77;
    EXPECT_FALSE(SelectStirrups(row, legs, required, 0, 1e300, diameter, spacing));
    EXPECT_FALSE(SelectStirrups(row, legs, 1 / required, 0, 1e300, diameter, spacing));
    EXPECT_EQ(2, legs);
    EXPECT_EQ(99, diameter);
    EXPECT_EQ(77, spacing);
  }
}

namespace {

class StripWebBars : public orv::testing::StructureTest {
 protected:
  CStripFoundation* Strip(double height) {
    auto* strip = new CStripFoundation(window_.get(), KIND_STRIP_FOUNDATION);
    strip->SetNodeXY(0, 0, 0);
    strip->SetNodeXY(1, 5, 0);
    strip->AssignHandle();
    strip->MakeLeftToRight();
    strip->AddToWindow(window_.get(), 0);
    strip->m_thickness = 0.5;
    strip->m_height = height;
    // Four 16 mm bars: g = 2 x 4 x 2.01 x 0.08 = 1.29 cm2, within the first limit of every tier.
    strip->m_rebars.m_bars.m_values[CRebarRecord::STRAIGHT_DIAMETER] = 16;
    strip->m_rebars.m_bars.m_values[CRebarRecord::STRAIGHT_COUNT] = 4;
    return strip;
  }
};

}  // namespace

TEST_F(StripWebBars, AStripGetsARowOfWebBarsForEveryThirtyCentimetresAboveTheLimit) {
  struct Case {
    double height;
    int32_t diameter, rows;
  };
  // The limit is 0.6 m: rows start at 0.6, 0.9, 1.2 and 1.5 m.
  const Case cases[] = {{0.55, 0, 0}, {0.6, 10, 1}, {0.95, 10, 2}, {1.25, 10, 3}, {2.0, 10, 4}};
  for (const Case& c : cases) {
    window_ = std::make_unique<orv::testing::StructureTestWindow>();
    int32_t diameter = -1, rows = -1;
    SelectMemberBars(Strip(c.height), diameter, rows);
    EXPECT_EQ(c.diameter, diameter) << c.height;
    EXPECT_EQ(c.rows, rows) << c.height;
  }
}

TEST_F(StripWebBars, TheWebAreaPicksTheDiameterOfItsTierAndAnEmptyRowGivesNone) {
  CStripFoundation* strip = Strip(0.95);
  // Eight 22 mm bars: g = 2 x 8 x 3.80 x 0.08 = 4.87 cm2, between 4.52 and 6.16 of the second tier.
  strip->m_rebars.m_bars.m_values[CRebarRecord::STRAIGHT_DIAMETER] = 22;
  strip->m_rebars.m_bars.m_values[CRebarRecord::STRAIGHT_COUNT] = 8;
  int32_t diameter = 0, rows = 0;
  SelectMemberBars(strip, diameter, rows);
  EXPECT_EQ(14, diameter);
  EXPECT_EQ(2, rows);
  // Without 14 mm the diameter stays the largest enabled one.
  g_designSettings->m_foundation.m_webBars = Row({10, 12, 16});
  SelectMemberBars(strip, diameter, rows);
  EXPECT_EQ(16, diameter);
  EXPECT_EQ(2, rows);
  g_designSettings->m_foundation.m_webBars = Row({});
  SelectMemberBars(strip, diameter, rows);
  EXPECT_EQ(0, diameter);
  EXPECT_EQ(0, rows);
}
