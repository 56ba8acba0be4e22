// The steps of a flight: riser counts, risers and treads, the balanced widths of winders, the tread points on the
// inner and outer contours and a tread line moved towards the start.
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

#include "architecture/StairGeometry.h"
#include "platform/testing/PlatformTest.h"
#include "tests/architecture/StairFlightFixture.h"

using namespace stairtest;

namespace {

class StairFlightGeometryTest : public StairFlightFixture {};

double Sum(const std::vector<double>& v) { return std::accumulate(v.begin(), v.end(), 0.0); }

}  // namespace

TEST_F(StairFlightGeometryTest, StepsAreCountedFromTheCountTheRiserOrTheTread) {
  struct Case {
    const char* what;
    int32_t type;
    double count, rise, tread;
    int32_t skewBegin, skewEnd;
    BYTE topTread;
    int32_t n;
    double riser;
  };
  // A flight 4.5 long with a total rise of 3.00.
  const Case cases[] = {
      {"riser 0.17: 3.00 / 0.17 - 1 = 16.65", STAIR_AREA_FLIGHT, 0, 0.17, 0, 0, 0, 0, 17, 0.17},
      {"riser 0.17 with a top tread: 17.65", STAIR_AREA_FLIGHT, 0, 0.17, 0, 0, 0, 1, 18, 0.17},
      {"count 17: 18 risers", STAIR_AREA_FLIGHT, 17, 0, 0, 0, 0, 0, 17, 3.0 / 18},
      {"count 17 with a top tread: 17 risers", STAIR_AREA_FLIGHT, 17, 0, 0, 0, 0, 1, 17, 3.0 / 17},
      {"tread 0.28: 4.5 / 0.28 = 16.07", STAIR_AREA_FLIGHT, 0, 0, 0.28, 0, 0, 0, 16, 3.0 / 17},
      {"tread 0.28 with 9 + 8 winders", STAIR_AREA_FLIGHT, 0, 0, 0.28, 9, 8, 0, 18, 3.0 / 19},
      {"count 7.9 is cut, not rounded", STAIR_AREA_FLIGHT, 7.9, 0, 0, 5, 5, 0, 7, 3.0 / 8},
      {"count 0.5: no steps", STAIR_AREA_FLIGHT, 0.5, 0, 0, 0, 0, 0, 0, 0.0},
      {"a negative count: no steps", STAIR_AREA_FLIGHT, -4, 0, 0, 0, 0, 0, 0, 0.0},
      {"count 1e-8 counts as none", STAIR_AREA_FLIGHT, 1e-8, 0, 0, 0, 0, 0, 3, 0.75},
      {"a landing", STAIR_AREA_LANDING, 17, 0.17, 0.28, 0, 0, 0, 0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CStairFlight& area = StraightFlight("F", 4.5);
    area.type = c.type;
    area.totalRise = std::make_unique<CStairExpression>(&d_, "3");
    area.riserCount = c.count;
    area.rise = c.rise;
    area.tread = c.tread;
    area.skewBegin = c.skewBegin;
    area.skewEnd = c.skewEnd;
    area.topTread = c.topTread;
    EXPECT_EQ(area.RiserCount(), c.n);
    EXPECT_NEAR(area.Riser(), c.riser, 1e-12);
    EXPECT_NEAR(area.Tread(), c.type == STAIR_AREA_LANDING ? 0.0 : c.tread > 0 ? c.tread : c.n > 0 ? 4.5 / c.n : 0.0,
                1e-12);
  }
}

TEST_F(StairFlightGeometryTest, TheRiserTakesTheCoveringAdjustmentsExceptForSeparateTreads) {
  CStairFlight& area = StraightFlight("F", 4.5);
  area.totalRise = std::make_unique<CStairExpression>(&d_, "3");
  area.riserCount = 17;
  d_.d3 = 0.06;
  area.firstRiserAdjust = 1;
  EXPECT_NEAR(area.Riser(), 3.06 / 18, 1e-12);
  area.lastRiserAdjust = 1;
  EXPECT_NEAR(area.Riser(), 3.0 / 18, 1e-12);
  area.lastRiserAdjust = 0;
  d_.constructionMethod = 2;
  EXPECT_NEAR(area.Riser(), 3.0 / 18, 1e-12);
}

TEST(StairBalancedWidths, WindersShareTheRestSymmetrically) {
  // Linear, m = 4, t = 0.30, R = 0.80: e = (4 * 0.30 - 0.80) / 6.
  const std::vector<double> linear = BalancedTreadWidths(STAIR_SKEW_LINEAR, 4, 0.30, 0.80, 0.1);
  const double e = 0.4 / 6.0;
  ASSERT_EQ(linear.size(), 4u);
  EXPECT_NEAR(linear[0], 0.30 - e, 1e-12);
  EXPECT_NEAR(linear[1], 0.30 - 2 * e, 1e-12);
  EXPECT_NEAR(linear[2], 0.30 - 2 * e, 1e-12);
  EXPECT_NEAR(linear[3], 0.30 - e, 1e-12);
  struct Case {
    int32_t method, m;
    double minTread;
  };
  const Case cases[] = {{STAIR_SKEW_CONSTANT, 5, 0.1}, {STAIR_SKEW_LINEAR, 5, 0.1},    {STAIR_SKEW_LINEAR, 1, 0.1},
                        {STAIR_SKEW_NONLINEAR, 6, 0.1}, {STAIR_SKEW_NONLINEAR, 7, 0.1}, {STAIR_SKEW_NONLINEAR, 6, 0.0},
                        {STAIR_SKEW_NONLINEAR, 3, 0.1}, {STAIR_SKEW_NONLINEAR, 2, 0.1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "method " << c.method << " m " << c.m << " minimum " << c.minTread);
    const std::vector<double> w = BalancedTreadWidths(c.method, c.m, 0.30, 1.2, c.minTread);
    ASSERT_EQ(w.size(), static_cast<size_t>(c.m));
    EXPECT_NEAR(Sum(w), 1.2, 1e-12);
    for (size_t i = 0; i < w.size(); ++i) {
      EXPECT_TRUE(std::isfinite(w[i]));
      EXPECT_NEAR(w[i], w[w.size() - 1 - i], 1e-12);
    }
  }
  // The nonlinear run narrows to the minimum tread in its middle.
  const std::vector<double> odd = BalancedTreadWidths(STAIR_SKEW_NONLINEAR, 7, 0.30, 1.2, 0.1);
  EXPECT_NEAR(odd[3], 0.1, 1e-12);
  const std::vector<double> even = BalancedTreadWidths(STAIR_SKEW_NONLINEAR, 6, 0.30, 1.2, 0.1);
  EXPECT_NEAR(even[2], 0.1, 1e-12);
  EXPECT_NEAR(even[3], 0.1, 1e-12);
  // With two treads a half the sums are those of NonlinearSteps.
  const std::vector<double> four = BalancedTreadWidths(STAIR_SKEW_NONLINEAR, 4, 0.30, 4.0, 0.2);
  ASSERT_EQ(four.size(), 4u);
  EXPECT_NEAR(four[0], 1.8, 1e-12);
  EXPECT_NEAR(four[1], 0.2, 1e-12);
  EXPECT_NEAR(four[2], 0.2, 1e-12);
  EXPECT_NEAR(four[3], 1.8, 1e-12);
  EXPECT_TRUE(BalancedTreadWidths(STAIR_SKEW_LINEAR, 0, 0.30, 1.2, 0.1).empty());
  EXPECT_TRUE(BalancedTreadWidths(STAIR_SKEW_NONLINEAR, -2, 0.30, 1.2, 0.1).empty());
}

TEST_F(StairFlightGeometryTest, TreadPointsLieAtEqualFractionsAndOnTheContours) {
  CStairFlight& area = StraightFlight("F", 4.5);
  area.riserCount = 9;
  area.side = 1;
  const StairTreadLines lines = area.TreadLines();
  ASSERT_EQ(lines.Count(), 9);
  for (int32_t i = 0; i <= 9; ++i) {
    SCOPED_TRACE(i);
    const size_t k = static_cast<size_t>(i);
    const double y = 4.5 * i / 9;
    EXPECT_NEAR(lines.fractions[k], i / 9.0, 1e-12);
    EXPECT_NEAR(lines.walk[k].x, 0.6, 1e-9);
    EXPECT_NEAR(lines.walk[k].y, y, 1e-9);
    // The constant method on an inner contour as long as the walk line: C(i) at i L / n.
    EXPECT_NEAR(lines.inner[k].x, 0.0, 1e-9);
    EXPECT_NEAR(lines.inner[k].y, y, 1e-9);
    EXPECT_NEAR(lines.outer[k].x, 1.2, 1e-9);
    EXPECT_NEAR(lines.outer[k].y, y, 1e-9);
  }
  // Walking up with the tread lines running to the right: the walking direction is anticlockwise from them.
  EXPECT_EQ(area.side, 0);
  // One step keeps the side it had.
  area.side = 1;
  area.riserCount = 1;
  EXPECT_EQ(area.TreadLines().Count(), 1);
  EXPECT_EQ(area.side, 1);
}

TEST_F(StairFlightGeometryTest, WindersTurnRoundTheInnerCornerAndAddUpToItsLength) {
  // A quarter turn: the inner contour turns at (1, 1); the walk line runs 0.5 further out.
  CStairFlight& area = QuarterTurn();
  area.riserCount = 10;
  for (int32_t method : {STAIR_SKEW_CONSTANT, STAIR_SKEW_LINEAR, STAIR_SKEW_NONLINEAR}) {
    SCOPED_TRACE(method);
    area.skewMethod = method;
    area.minTread = 0.15;
    const StairTreadLines lines = area.TreadLines();
    ASSERT_EQ(lines.Count(), 10);
    // The first and last treads are full; the balanced ones end where the inner contour ends.
    EXPECT_NEAR(lines.inner[1].y, -0.5, 1e-9);
    EXPECT_NEAR(lines.inner[10].x, -1.0, 1e-9);
    EXPECT_NEAR(lines.inner[10].y, 1.0, 1e-9);
    EXPECT_NEAR(lines.inner[9].x, -0.5, 1e-9);
    // Every outer end lies on the outer contour, on the line from the inner end through the walk point.
    for (size_t k = 0; k <= 10; ++k) {
      const Point2D& c = lines.inner[k];
      const Point2D& w = lines.walk[k];
      const Point2D& o = lines.outer[k];
      EXPECT_TRUE(std::fabs(o.x - 2.0) < 1e-9 || std::fabs(o.y - 2.0) < 1e-9) << k;
      EXPECT_NEAR((w.x - c.x) * (o.y - c.y) - (w.y - c.y) * (o.x - c.x), 0.0, 1e-9) << k;
    }
  }
}

TEST_F(StairFlightGeometryTest, AFlightWithoutAnInsideContourIsToldOnceAndUsesItsFirst) {
  CStairFlight& area = AddArea("F");
  AddContour(area, {{0.0, 0.0}, {0.0, 3.0}}, false);
  AddContour(area, {{1.2, 0.0}, {1.2, 3.0}}, false);
  AddWalkLine(area, {{0.6, 0.0}, {0.6, 3.0}});
  area.riserCount = 6;
  orv::testing::ExpectMessageBox(IDOK, "Alan \"F\" için iç kontur belirlenemedi !");
  const size_t shown = orv::testing::MessageBoxes().size();
  const StairTreadLines lines = area.TreadLines();
  EXPECT_EQ(orv::testing::MessageBoxes().size(), shown + 1);
  ASSERT_EQ(lines.Count(), 6);
  EXPECT_NEAR(lines.inner[3].x, 0.0, 1e-9);
  EXPECT_NEAR(lines.inner[3].y, 1.5, 1e-9);
  // No other inside contour: the outer ends stay at the walk points.
  EXPECT_NEAR(lines.outer[3].x, 0.6, 1e-9);
  EXPECT_NEAR(lines.outer[3].y, 1.5, 1e-9);
}

TEST_F(StairFlightGeometryTest, AnAreaWithoutAWalkLineOrStepsHasNoTreadPoints) {
  CStairFlight& area = AddArea("F");
  AddContour(area, {{0.0, 0.0}, {0.0, 3.0}}, true);
  area.riserCount = 6;
  std::vector<Point2D> inner{{1, 1}}, walk{{1, 1}};
  std::vector<double> fractions{0.5};
  EXPECT_EQ(area.ComputeTreadPoints(inner, walk, fractions), 0);
  EXPECT_TRUE(inner.empty() && walk.empty() && fractions.empty());
  EXPECT_EQ(area.Tread(), 0.0);
  area.tread = 0.3;
  area.riserCount = 0;
  EXPECT_EQ(area.RiserCount(), 1);  // a walk line 0 long over the tread, at least one balanced step
  CStairFlight& half = StraightFlight("G", 3.0);
  half.riserCount = 0.5;
  EXPECT_EQ(half.TreadLines().Count(), 0);
}

TEST_F(StairFlightGeometryTest, ATreadLineMovesTowardsTheStartWithItsEndsOnTheContours) {
  // A flight narrowing upwards: the outer edge slants, so the moved line's outer end is found again on it.
  CStairFlight& area = AddArea("F");
  AddContour(area, {{0.0, 0.0}, {0.0, 4.0}}, true);
  AddContour(area, {{1.2, 0.0}, {1.0, 4.0}}, true);
  AddWalkLine(area, {{0.6, 0.0}, {0.6, 4.0}});
  area.riserCount = 4;
  const StairTreadLines lines = area.TreadLines();
  ASSERT_EQ(lines.Count(), 4);
  Point2D c, w, o;
  area.OffsetTreadLine(lines.inner[2], lines.walk[2], lines.outer[2], c, w, o, 0.1);
  EXPECT_NEAR(c.x, 0.0, 1e-9);
  EXPECT_NEAR(c.y, 1.9, 1e-9);
  EXPECT_NEAR(w.y, 1.9, 1e-9);
  EXPECT_NEAR(o.y, 1.9, 1e-9);
  EXPECT_NEAR(o.x, 1.2 - 0.2 * 1.9 / 4.0, 1e-9);
}
