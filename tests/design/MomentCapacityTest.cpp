// Moment capacities: beam sections against the equilibrium of the equivalent stress block worked in the test, column
// sections against strain compatibility solved exactly in the test, and the compression block of a re-entrant
// outline against areas worked by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "design/Rules.h"
#include "design/Section.h"
#include "model/DesignSettings.h"
#include "model/ElementMeasures.h"
#include "model/ObjectKinds.h"
#include "structure/Beam.h"
#include "structure/Column.h"
#include "structure/LoadCases.h"
#include "tests/structure/StructureTestWindow.h"

namespace {

constexpr double kMomentPi = 3.1415926536;
double Bar(int32_t d) { return kMomentPi * (d / 20.0) * (d / 20.0); }

// The root of a function that changes sign once between lo and hi, by halving.
double Root(const std::function<double(double)>& f, double lo, double hi) {
  const bool rising = f(hi) > 0;
  for (int i = 0; i < 200; ++i) {
    const double mid = (lo + hi) / 2;
    if ((f(mid) > 0) == rising) {
      hi = mid;
    } else {
      lo = mid;
    }
  }
  return (lo + hi) / 2;
}

class BeamCapacity : public orv::testing::StructureTest {
 protected:
  void SetUp() override {
    StructureTest::SetUp();
    // C20 (k1 0.85) and S420 with the factors that give fcd 130 and fyd 3650 kg/cm2.
    CProjectParameters& p = g_designSettings->m_project;
    p.m_concreteClasses[1] = 20;
    p.m_steelClasses[1] = 420;
    p.m_concreteSafety = 200.0 / 130;
    p.m_steelSafety = 4200.0 / 3650;
  }
  // A 25/50 beam with no column at its ends and the given slabs beside it.
  CBeam* Beam(int32_t slabs) {
    CBeam* beam = AddBeam({0, 0}, {5, 0});
    beam->m_thickness = 0.25;
    beam->m_delta = 0.125;
    beam->m_height = 0.5;
    for (int32_t i = 0; i < slabs; ++i) {
      auto* slab = new orv::testing::CTestSlabKind(window_.get(), {{0, 0}, {5, 0}, {5, 4}}, 0);
      slab->m_thickness = 0.12;
      window_->m_objects->Add(slab);
      beam->AddChild(slab);
    }
    Regenerate();
    return beam;
  }
  static void SetGroup(CBeam* beam, int32_t diameterField, int32_t d, int32_t n) {
    beam->m_rebars.m_values[static_cast<size_t>(diameterField)] = d;
    beam->m_rebars.m_values[static_cast<size_t>(diameterField) + 1] = n;
  }
};

// The section of the case: fcd and fyd in kg/cm2, sizes in cm.
constexpr double fcd = 130, fyd = 3650, k1 = 0.85, b = 25, d = 47, cover = 3;

// The hand capacity of a section with yielding tension steel and no compression steel: the block's depth from the
// balance of forces, the moment of the block (and its flange overhangs) about the steel.
struct Hand {
  double a, moment;
};

Hand Rectangle(double as, double width) {
  const double a = as * fyd / (0.85 * fcd * width);
  return {a, 0.85 * fcd * width * a * (d - a / 2) * 1e-5};
}

}  // namespace

TEST_F(BeamCapacity, TheRectangleOfTheCaseHasItsBlockAndMomentAndOnlyTheSecondFlag) {
  // The case itself, As = 10 cm2: a = 3650 x 10 / (0.85 x 130 x 25) and Mr = C (d - a/2).
  const Hand hand = Rectangle(10, 25);
  EXPECT_NEAR(13.21, hand.a, 0.005);
  EXPECT_NEAR(14.74, hand.moment, 0.005);
  // Its ratio 10 / (25 x 47) = 0.00851 is above 0.235 fcd / fyd = 0.00837 and below the balanced ratio.
  const double balanced = 0.85 * k1 * fcd / fyd * 6000 / (6000 + fyd);
  EXPECT_GT(10 / (b * d), 0.235 * fcd / fyd);
  EXPECT_LT(10 / (b * d), 0.85 * balanced);

  // Five 16 mm bars at the left support's top: 10.05 cm2.
  CBeam* beam = Beam(0);
  SetGroup(beam, CRebarRecord::LEFT_TOP_DIAMETER, 16, 5);
  const double as = 5 * Bar(16);
  int32_t flags[4] = {9, 9, 9, 9};
  const double moment = CalcBeamMomentCapacity(*beam, BEAM_POSITION_LEFT_SUPPORT, BEAM_FACE_TOP, false, false, flags);
  EXPECT_NEAR(Rectangle(as, 25).moment, moment, 1e-9);
  EXPECT_NEAR(14.74, moment, 0.01 * 14.74);
  EXPECT_EQ(0, flags[0]);
  EXPECT_EQ(0, flags[1]);
  EXPECT_EQ(1, flags[2]);
  EXPECT_EQ(0, flags[3]);
  EXPECT_TRUE(beam->HasStatus(DESIGN_TENSION_RATIO));

  // The same steel in tension at the bottom of a support marks no beam, whatever its flags.
  beam->SetStatusFlags(DESIGN_TENSION_RATIO, false);
  SetGroup(beam, CRebarRecord::LEFT_TOP_DIAMETER, 0, 0);
  SetGroup(beam, CRebarRecord::LEFT_BOTTOM_DIAMETER, 16, 5);
  EXPECT_NEAR(moment, CalcBeamMomentCapacity(*beam, BEAM_POSITION_LEFT_SUPPORT, BEAM_FACE_BOTTOM, false, false, flags),
              1e-9);
  EXPECT_EQ(1, flags[2]);
  EXPECT_FALSE(beam->HasStatus(DESIGN_TENSION_RATIO));
  // In the span it does.
  SetGroup(beam, CRebarRecord::STRAIGHT_DIAMETER, 16, 5);
  CalcBeamMomentCapacity(*beam, BEAM_POSITION_SPAN, BEAM_FACE_BOTTOM, false, false, flags);
  EXPECT_TRUE(beam->HasStatus(DESIGN_TENSION_RATIO));
}

TEST_F(BeamCapacity, HeavySteelPassesTheBalancedRatioAndSetsTheFirstAndLastFlags) {
  CBeam* beam = Beam(0);
  SetGroup(beam, CRebarRecord::RIGHT_TOP_DIAMETER, 25, 5);
  const double as = 5 * Bar(25);
  const double balanced = 0.85 * k1 * fcd / fyd * 6000 / (6000 + fyd);
  ASSERT_GT(as / (b * d), balanced);
  int32_t flags[4] = {};
  const double moment = CalcBeamMomentCapacity(*beam, BEAM_POSITION_RIGHT_SUPPORT, BEAM_FACE_TOP, true, false, flags);
  EXPECT_NEAR(Rectangle(as, 25).moment, moment, 1e-9);
  EXPECT_EQ(0, flags[0]);
  EXPECT_EQ(1, flags[1]);
  EXPECT_EQ(1, flags[2]);
  EXPECT_EQ(1, flags[3]);
}

TEST_F(BeamCapacity, AFlangedSpanHoldsItsBlockInTheFlangeOrReachesTheWebBelowIt) {
  struct Case {
    const char* what;
    int32_t slabs;  // two at one level make a T, one an L
    int32_t count, diameter;
    bool inFlange;
  };
  const Case cases[] = {{"T, light steel", 2, 5, 16, true}, {"L, heavy steel", 1, 5, 25, false}};
  for (const Case& c : cases) {
    window_ = std::make_unique<orv::testing::StructureTestWindow>();
    CBeam* beam = Beam(c.slabs);
    SetGroup(beam, CRebarRecord::STRAIGHT_DIAMETER, c.diameter, c.count);
    const double as = c.count * Bar(c.diameter), hf = 12;
    const double span = MemberSpanLength(beam);
    const double bf = b + (c.slabs == 2 ? std::min(12 * hf, 12 * span) : std::min(6 * hf, 6 * span));
    // The flange alone balances the steel or it does not.
    EXPECT_EQ(c.inFlange, 0.85 * fcd * bf * hf > as * fyd) << c.what;
    double expected = 0;
    if (c.inFlange) {
      expected = Rectangle(as, bf).moment;
      EXPECT_LT(Rectangle(as, bf).a, hf) << c.what;
    } else {
      // The overhangs carry 0.85 fcd (bf - b) hf at d - hf/2; the web the rest.
      const double overhang = 0.85 * fcd * (bf - b) * hf;
      const double a = (as * fyd - overhang) / (0.85 * fcd * b);
      EXPECT_GT(a, hf) << c.what;
      expected = (overhang * (d - hf / 2) + 0.85 * fcd * b * a * (d - a / 2)) * 1e-5;
    }
    int32_t flags[4] = {};
    EXPECT_NEAR(expected, CalcBeamMomentCapacity(*beam, BEAM_POSITION_SPAN, BEAM_FACE_BOTTOM, false, false, flags),
                1e-9)
        << c.what;
    // At a support the web alone works unless the flange is asked for there.
    SetGroup(beam, CRebarRecord::LEFT_BOTTOM_DIAMETER, 0, 0);
    EXPECT_NEAR(Rectangle(as, b).moment,
                CalcBeamMomentCapacity(*beam, BEAM_POSITION_LEFT_SUPPORT, BEAM_FACE_BOTTOM, false, false, flags), 1e-9)
        << c.what;
    EXPECT_NEAR(expected,
                CalcBeamMomentCapacity(*beam, BEAM_POSITION_LEFT_SUPPORT, BEAM_FACE_BOTTOM, false, true, flags), 1e-9)
        << c.what;
  }
}

TEST_F(BeamCapacity, CompressionSteelThatDoesNotYieldIsTakenAtItsStrainAndSetsTheZeroFlag) {
  CBeam* beam = Beam(0);
  // Top at the support: 2 16 mm through bars and 3 16 mm extras; bottom: 3 16 mm straight bars.
  SetGroup(beam, CRebarRecord::THROUGH_DIAMETER, 16, 2);
  SetGroup(beam, CRebarRecord::LEFT_TOP_DIAMETER, 16, 3);
  SetGroup(beam, CRebarRecord::STRAIGHT_DIAMETER, 16, 3);
  const double as = 5 * Bar(16), as2 = 3 * Bar(16);
  // Equilibrium with the compression steel at Es times its strain: 0.85 fcd b a + As' 6000 (1 - k1 d'/a) = As fyd.
  const auto balance = [&](double a) { return 0.85 * fcd * b * a + as2 * 6000 * (1 - k1 * cover / a) - as * fyd; };
  const double a = Root(balance, 1, 40);
  const double fs2 = 6000 * (1 - k1 * cover / a);
  ASSERT_LT(fs2, fyd);
  ASSERT_GT(fs2, 0);
  const double expected = (0.85 * fcd * b * a * (d - a / 2) + as2 * fs2 * (d - cover)) * 1e-5;
  int32_t flags[4] = {};
  EXPECT_NEAR(expected, CalcBeamMomentCapacity(*beam, BEAM_POSITION_LEFT_SUPPORT, BEAM_FACE_TOP, true, false, flags),
              1e-7);
  EXPECT_EQ(1, flags[0]);
  // Without the compression steel the plain rectangle.
  EXPECT_NEAR(Rectangle(as, b).moment,
              CalcBeamMomentCapacity(*beam, BEAM_POSITION_LEFT_SUPPORT, BEAM_FACE_TOP, false, false, flags), 1e-9);
  EXPECT_EQ(0, flags[0]);
}

// Columns

namespace {

class ColumnCapacity : public orv::testing::StructureTest {
 protected:
  void SetUp() override {
    StructureTest::SetUp();
    CProjectParameters& p = g_designSettings->m_project;
    p.m_concreteClasses[0] = 25;
    p.m_steelClasses[0] = 420;
    g_designSettings->m_column.m_cover = 2.5;
  }
  // A 40 x 40 column with a 20 mm bar at each corner and edge bars of 20 mm, under the axial force n (t) of the
  // dead load alone, which the first combination multiplies by its factor.
  CColumn* Square(int32_t edgeBars, double n) {
    column_ = std::make_unique<CColumn>(window_.get());
    CColumn* column = column_.get();
    column->AddNodePoints(3);
    column->m_xLength = column->m_yLength = 0.4;
    column->m_deltaX = column->m_deltaY = 0.2;
    column->UpdatePoints();
    auto& bars = column->m_rebars.m_values;
    bars[CColumnRebarRecord::CORNER_DIAMETER] = 20;
    bars[CColumnRebarRecord::CORNER_COUNT] = 4;
    bars[CColumnRebarRecord::SIDE_DIAMETER] = 20;
    bars[CColumnRebarRecord::SIDE_COUNT] = edgeBars;
    const double g = n / g_designSettings->m_project.m_deadLoadFactor;
    column->SetResultValue(1, LOAD_CASE_G, g);
    column->SetResultValue(7, LOAD_CASE_G, g);
    return column;
  }
  std::unique_ptr<CColumn> column_;
};

// fcd and fyd of C25 and S420 in t/cm2.
constexpr double kMomentCapacityFcd = 0.25 / 1.5, kFyd = 4.2 / 1.15, kK1 = 0.85;

double SteelStress(double strain) { return std::fabs(strain) < 0.001825 ? 2000 * strain : std::copysign(kFyd, strain); }

// A 40 cm square about its centre line with rows of bars (height from the bottom, area), solved exactly: the depth
// c (cm) where the block and the bars balance N, and the moment (t m) there.
double StrainCompatibility(const std::vector<std::pair<double, double>>& rows, double n) {
  const auto force = [&](double c) {
    double total = 0.85 * kMomentCapacityFcd * 40 * std::min(kK1 * c, 40.0);
    for (const auto& [y, as] : rows) total += as * SteelStress(0.003 * (y - (40 - c)) / c);
    return total - n;
  };
  const double c = Root(force, 0.01, 39.99);
  const double a = kK1 * c;
  double moment = 0.85 * kMomentCapacityFcd * 40 * a * (20 - a / 2);
  for (const auto& [y, as] : rows) moment += as * SteelStress(0.003 * (y - (40 - c)) / c) * (y - 20);
  return moment / 100;
}

}  // namespace

TEST_F(ColumnCapacity, ASquareColumnMatchesStrainCompatibilityWithinItsDepthStep) {
  // 3.5 cm from the faces: three bars in the top and the bottom rows, two at mid-height.
  const double a = Bar(20);
  const std::vector<std::pair<double, double>> rows = {{36.5, 3 * a}, {20, 2 * a}, {3.5, 3 * a}};
  struct Case {
    double n, expected;
  };
  for (const Case& c : {Case{100, 22.51}, Case{0, 15.38}}) {
    const double exact = StrainCompatibility(rows, c.n);
    EXPECT_NEAR(c.expected, exact, 0.005) << c.n;
    const CColumn* column = Square(4, c.n);
    for (int32_t axis : {0, 1}) {
      const double routine = CalcColumnMomentCapacity(*column, axis, true) * 0.01;
      EXPECT_NEAR(exact, routine, 0.005 * exact) << c.n << " axis " << axis;
      EXPECT_GE(routine, exact - 1e-9) << "the first depth past the balance";
    }
  }
}

TEST_F(ColumnCapacity, SixEdgeBarsCountOnePerSide) {
  const double withFour = CalcColumnMomentCapacity(*Square(4, 100), 0, true);
  EXPECT_NEAR(withFour, CalcColumnMomentCapacity(*Square(6, 100), 0, true), 1e-9);
  EXPECT_GT(withFour, CalcColumnMomentCapacity(*Square(0, 100), 0, true));
}

TEST_F(ColumnCapacity, AForceTheSectionCannotReachIsTriedAgainAtSixtyFivePerCentThenGivesNothing) {
  // The square reaches about 250 t before the neutral axis leaves it.
  const double a = Bar(20);
  const std::vector<std::pair<double, double>> rows = {{36.5, 3 * a}, {20, 2 * a}, {3.5, 3 * a}};
  const double retried = StrainCompatibility(rows, 0.65 * 300);
  EXPECT_NEAR(retried, CalcColumnMomentCapacity(*Square(4, 300), 0, true) * 0.01, 0.005 * retried);
  EXPECT_EQ(0.0, CalcColumnMomentCapacity(*Square(4, 1000), 0, true));
}

TEST_F(ColumnCapacity, APolygonCircleIsTheSquareOfItsSecondMomentWithEightEqualBars) {
  const int32_t n = 64;
  const double r = 0.3, step = 2 * kMomentPi / n;
  std::vector<Point2D> circle;
  for (int32_t i = 0; i < n; ++i) circle.push_back({r * std::cos(i * step), r * std::sin(i * step)});
  auto* column = new CColumn(window_.get());
  column_.reset(column);
  column->m_columnType = COLUMN_TYPE_POLYGON;
  column->AddNodePoints(n - 1);
  column->m_polygon = circle;
  column->UpdatePoints();
  auto& bars = column->m_rebars.m_values;
  bars[CColumnRebarRecord::CORNER_DIAMETER] = 16;
  bars[CColumnRebarRecord::CORNER_COUNT] = 10;
  // The 64-gon's second moment about any axis, and the square that has it: close to (3 pi)^(1/4) R.
  const double inertia = n * std::pow(r, 4) * std::sin(step) * (2 + std::cos(step)) / 24;
  const double side = std::pow(12 * inertia, 0.25);
  EXPECT_NEAR(std::pow(3 * kMomentPi, 0.25) * r, side, 0.002 * side);
  // The ten bars spread over eight, at the corners and mid-sides of the square drawn in by the cover and half a bar.
  const double in = 0.025 + 0.008, share = 10 * Bar(16) / 8;
  std::vector<CapacityBar> expectedBars;
  for (double x : {in, side / 2, side - in})
    for (double y : {in, side / 2, side - in})
      if (x != side / 2 || y != side / 2) expectedBars.push_back({x, y, share, 0});
  ASSERT_EQ(8u, expectedBars.size());
  const Point2D square[] = {{0, 0}, {side, 0}, {side, side}, {0, side}};
  const double expected = SolveSectionMoment(square, 4, expectedBars, 0);
  EXPECT_GT(expected, 0);
  EXPECT_NEAR(expected, CalcColumnMomentCapacity(*column, 0, true), 1e-6 * expected);
}

TEST_F(ColumnCapacity, TheBlockOfAnLCutIntoTwoPiecesHasTheirAreasAndCentroid) {
  // An L standing on its corner: legs of 3 sqrt 2 by sqrt 2 along the diagonals, area 2 x 6 - 2 = 10.
  const Point2D l[] = {{0, 0}, {3, 3}, {2, 4}, {0, 2}, {-2, 4}, {-3, 3}};
  struct Case {
    double cut;  // the level of the block's underside
    double area, centroid;
  };
  // Above 3: two triangles of base 2 and height 1 (area 1, centroid 10/3 each). Above 2.5: each piece adds a band 2
  // wide and 0.5 high. Above 1 one piece: all but the corner's triangle of area 1.
  const Case cases[] = {{3, 2, 10.0 / 3}, {2.5, 4, (10.0 / 3 + 2.75) / 2}, {1, 9, -1}};
  for (const Case& c : cases) {
    const double depth = (4 - c.cut) / kK1;  // the column concrete's k1 (C25)
    double centroid = 0;
    EXPECT_NEAR(c.area, CompressionBlockArea(l, 6, depth, 4, &centroid, true), 1e-9) << c.cut;
    if (c.centroid > 0) {
      EXPECT_NEAR(c.centroid, centroid, 1e-9) << c.cut;
    }
  }
  // No vertex below k1 c: nothing.
  const Point2D high[] = {{0, 5}, {1, 5}, {1, 6}, {0, 6}};
  EXPECT_EQ(0.0, CompressionBlockArea(high, 4, 1, 6, nullptr, false));
}

TEST_F(ColumnCapacity, ADepthNoMemberCanHaveGivesNothingWithoutWalkingIt) {
  // Sections 0.4 m wide with a bar near each face, as deep as the largest member a dialog allows and as deep as a
  // damaged size of ten thousand kilometres; the walk of the neutral axis counts its depths before it starts.
  struct Case {
    double depth;
    bool capacity;
  };
  for (const Case& c : {Case{10.0, true}, Case{1e7, false}}) {
    SCOPED_TRACE(c.depth);
    const double top = c.depth;
    const Point2D outline[4] = {{0, 0}, {0.4, 0}, {0.4, top}, {0, top}};
    std::vector<CapacityBar> bars = {{0.2, 0.05, 10, 0}, {0.2, top - 0.05, 10, 0}};
    const double moment = SolveSectionMoment(outline, 4, bars, 0);
    EXPECT_EQ(moment > 0, c.capacity) << moment;
  }
}
