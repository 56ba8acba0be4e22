// The strip of plates on springs under a strip foundation: its element against the stiffness integrated here from
// the twelve-term polynomial, its numbering, and the settlements of its lines under prescribed centre lines against
// rigid-body motion and the self-weight constant worked by hand.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <utility>

#include "analysis/foundation/StripPlateModel.h"
#include "analysis/foundation/WinklerPlate.h"
#include "model/GeneralOptions.h"
#include "model/ObjectKinds.h"
#include "shell/OrvApp.h"
#include "structure/StripFoundation.h"
#include "tests/analysis/AbortFlagApp.h"
#include "tests/analysis/PlateReference.h"
#include "tests/structure/StructureTestWindow.h"

namespace {

using orv::testing::AbortFlagApp;
using Matrix12 = orv::testing::PlateMatrix;

// The bending stiffness of an a × b element of thickness t.
Matrix12 IntegratedStiffness(double a, double b, double e, double t, double nu) {
  return orv::testing::IntegratedPlateStiffness(a, b, nu, e * t * t * t / (12 * (1 - nu * nu)));
}

// Which of the five lines a settlement quantity is, and its distance across the strip from the centre line.
struct Line {
  int32_t quantity;
  double offset;
};

class StripPlate : public orv::testing::StructureTest {
 protected:
  void SetUp() override {
    StructureTest::SetUp();
    strip_ = std::make_unique<CStripFoundation>(window_.get(), KIND_STRIP_FOUNDATION);
    strip_->m_thickness = 0.4;
    strip_->m_height = 1.0;
    strip_->m_underThickness = 0.6;
    strip_->m_upperThickness = 0.5;
    strip_->m_underH1 = 0.3;
    strip_->m_underH2 = 0.5;
    strip_->m_upperH1 = 0.25;
    strip_->m_upperH2 = 0.45;
    strip_->m_elevation = -0.2;
    strip_->SetEntityId("TS7");
  }
  void TearDown() override {
    strip_.reset();
    StructureTest::TearDown();
  }
  // A member of n sections of the length, every case's centre line from the function (point k, case j, row 0 to 2
  // for w, θ1, θ2).
  template <class F>
  CStripMember Member(int32_t n, double length, F value) {
    CStripMember member;
    member.sections = n;
    member.points = n + 1;
    member.object = strip_.get();
    member.sectionLength = length;
    member.displacements = std::make_unique<CMatrix>(3 * (n + 1), 14);
    for (int32_t k = 0; k <= n; ++k)
      for (int32_t j = 0; j < 14; ++j)
        for (int32_t r = 0; r < 3; ++r) *member.displacements->At(3 * k + r + 1, j + 1) = value(k, j, r);
    return member;
  }
  // The lines in table order (L0, L1, L2, L3, centre) and their distances along the plate's y from the centre.
  std::array<Line, 5> Lines() const {
    const double half = strip_->m_thickness / 2;
    const double under = std::fabs(strip_->m_underThickness) > 1e-7 ? strip_->m_underThickness : 0.01;
    const double upper = std::fabs(strip_->m_upperThickness) > 1e-7 ? strip_->m_upperThickness : 0.01;
    return {{{0, -half - under}, {1, -half}, {2, half}, {3, half + upper}, {4, 0}}};
  }
  // The settlement constant of the dead-load case, worked from the section by hand: the weight per metre over the
  // full width, so that the bed presses back with the weight per square metre.
  double SelfWeightSettlement() const {
    const CStripFoundation& f = *strip_;
    const double area = f.m_upperThickness * (f.m_upperH1 + f.m_upperH2) / 2 + f.m_thickness * f.m_height +
                        f.m_underThickness * (f.m_underH1 + f.m_underH2) / 2;
    const double width = f.m_upperThickness + f.m_thickness + f.m_underThickness;
    const double k = g_designSettings->m_project.m_subgradeCoefficient;
    return (area * 2.5 + ((f.m_height - f.m_elevation) * width - area) * 2.1) / (k * width);
  }
  std::unique_ptr<CStripFoundation> strip_;
};

}  // namespace

TEST_F(StripPlate, TheElementIsTheIntegralOfTheTwelveTermPolynomialForUnequalSides) {
  g_designSettings->m_project.m_subgradeCoefficient = 0;
  CStripMember member = Member(2, 1.0, [](int32_t, int32_t, int32_t) { return 0.0; });
  CStripPlateModel model(member);
  for (const auto& [a, b] : {std::pair{0.5, 1.0}, std::pair{1.2, 0.6}}) {
    const double t = 0.45;
    const PlateMatrix k = model.ElementMatrix(a, b, t);
    const Matrix12 expected = IntegratedStiffness(a, b, 3.0e7, t, 0.2);
    for (int i = 0; i < 12; ++i)
      for (int j = 0; j < 12; ++j)
        EXPECT_NEAR(expected[i][j], k[i][j], 1e-9 * std::fabs(expected[0][0])) << a / b << ' ' << i << ' ' << j;
  }
}

TEST_F(StripPlate, TheSpringsAreTheBedsWorkOnTheCubicShapesAndHoldAnEvenSettlementInFull) {
  g_designSettings->m_project.m_subgradeCoefficient = 1500;
  CStripMember member = Member(2, 1.0, [](int32_t, int32_t, int32_t) { return 0.0; });
  CStripPlateModel model(member);
  const double a = 0.8, b = 0.4, t = 0.3, springs = 10 * 1500;
  const PlateMatrix k = model.ElementMatrix(a, b, t);
  const Matrix12 bending = IntegratedStiffness(a, b, 3.0e7, t, 0.2);
  // The shapes the bed sees: cubic Hermite along each side, products at the corners (0,0), (a,0), (a,b), (0,b) for
  // w, ∂w/∂x and −∂w/∂y; their products integrated by four Gauss points a side, exact for these degrees.
  const auto hermite = [](double s, double L, int32_t which) {
    switch (which) {
      case 0: return 1 - 3 * s * s + 2 * s * s * s;
      case 1: return L * (s - 2 * s * s + s * s * s);
      case 2: return 3 * s * s - 2 * s * s * s;
      default: return L * (s * s * s - s * s);
    }
  };
  const auto shape = [&](int32_t dof, double u, double v) {
    static constexpr int32_t kCorner[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const int32_t n = dof / 3, f = dof % 3;
    const double along = hermite(u, a, 2 * kCorner[n][0] + (f == 1 ? 1 : 0));
    const double across = hermite(v, b, 2 * kCorner[n][1] + (f == 2 ? 1 : 0));
    return (f == 2 ? -1 : 1) * along * across;
  };
  const double r1 = std::sqrt(3.0 / 7 - 2.0 / 7 * std::sqrt(1.2)), r2 = std::sqrt(3.0 / 7 + 2.0 / 7 * std::sqrt(1.2));
  const double w1 = (18 + std::sqrt(30.0)) / 36, w2 = (18 - std::sqrt(30.0)) / 36;
  const double points[4] = {(1 - r2) / 2, (1 - r1) / 2, (1 + r1) / 2, (1 + r2) / 2};
  const double weights[4] = {w2 / 2, w1 / 2, w1 / 2, w2 / 2};
  double evenSettlement[12] = {};
  for (int i = 0; i < 12; ++i)
    for (int j = 0; j < 12; ++j) {
      double integral = 0;
      for (int p = 0; p < 4; ++p)
        for (int q = 0; q < 4; ++q)
          integral += weights[p] * weights[q] * shape(i, points[p], points[q]) * shape(j, points[p], points[q]);
      const double expected = springs * integral * a * b;  // ten times the bed, as the plates take it
      EXPECT_NEAR(expected, k[i][j] - bending[i][j], 1e-9 * std::fabs(bending[0][0])) << i << ' ' << j;
      if (j % 3 == 0) evenSettlement[i] += k[i][j];
    }
  // A unit settlement of every corner, its slopes held at none: the bed pushes back with springs · a · b in all, a
  // quarter at each corner (the plate's bending takes no part in a move of the whole).
  for (int i = 0; i < 12; i += 3) EXPECT_NEAR(springs * a * b / 4, evenSettlement[i], 1e-9 * springs);
}

TEST_F(StripPlate, TheLinesAreNumberedWithTheCentreLineLast) {
  CStripMember member = Member(6, 0.5, [](int32_t, int32_t, int32_t) { return 0.0; });
  CStripPlateModel model(member);
  ASSERT_TRUE(model.Run());
  const int32_t n = 6;
  const int32_t* starts = model.GetLineStarts();
  EXPECT_EQ(1, starts[0]);
  EXPECT_EQ(3 * n + 4, starts[1]);
  EXPECT_EQ(12 * n + 13, starts[2]);
  EXPECT_EQ(6 * n + 7, starts[3]);
  EXPECT_EQ(9 * n + 10, starts[4]);
  EXPECT_EQ(105, model.GetEquationCount());
  EXPECT_EQ(69, model.GetHalfBand());
  EXPECT_EQ(24u, model.GetElements().size());
  EXPECT_EQ(7, strip_->m_settlements.GetPointCount());
}

TEST_F(StripPlate, WithoutABedTheStripFollowsItsCentreLineAsARigidBody) {
  g_designSettings->m_project.m_subgradeCoefficient = 0;
  const int32_t n = 6;
  const double length = 0.5, w0 = 0.004, along = 0.001, across = 0.002;
  for (double angle : {0.0, 30.0, 135.0}) {
    strip_->m_planAngle = angle;
    const double alpha = angle * 0.01745329252;
    // Case 0 a uniform deflection; case 1 a slope along the strip; case 2 a slope across it, as global rotations
    // θ1 = s cos α, θ2 = s sin α.
    CStripMember member = Member(n, length, [&](int32_t k, int32_t j, int32_t r) {
      if (j == 0) return r == 0 ? w0 : 0.0;
      if (j == 1) return r == 0 ? along * k * length : r == 1 ? -along * std::sin(alpha) : along * std::cos(alpha);
      if (j == 2) return r == 0 ? 0.0 : r == 1 ? across * std::cos(alpha) : across * std::sin(alpha);
      return 0.0;
    });
    CStripPlateModel model(member);
    ASSERT_TRUE(model.Run());
    const CFoundationResultTable& table = strip_->m_settlements;
    for (const Line& line : Lines())
      for (int32_t k = 0; k <= n; ++k) {
        EXPECT_NEAR(w0, table.Get(line.quantity, 0, k), 1e-9) << angle << ' ' << line.quantity << ' ' << k;
        EXPECT_NEAR(along * k * length, table.Get(line.quantity, 1, k), 1e-9) << angle << ' ' << line.quantity;
        // −∂w/∂y is the prescribed slope: every line lies the slope times its distance below the centre line.
        EXPECT_NEAR(-across * line.offset, table.Get(line.quantity, 2, k), 1e-9) << angle << ' ' << line.quantity;
        // Without a bed the dead-load case has no self-weight settlement to add (and no division by zero).
        EXPECT_EQ(0.0, table.Get(line.quantity, 4, k)) << angle << ' ' << line.quantity;
      }
  }
}

TEST_F(StripPlate, ABedHoldsTheOuterLinesBackWithTheSameSign) {
  g_designSettings->m_project.m_subgradeCoefficient = 2000;
  const int32_t n = 6;
  for (double w0 : {0.003, -0.003}) {
    CStripMember member = Member(n, 0.5, [&](int32_t, int32_t j, int32_t r) { return j == 0 && r == 0 ? w0 : 0.0; });
    CStripPlateModel model(member);
    ASSERT_TRUE(model.Run());
    for (const Line& line : Lines())
      for (int32_t k = 0; k <= n; ++k) {
        const double w = strip_->m_settlements.Get(line.quantity, 0, k);
        if (line.quantity == 4) {
          EXPECT_EQ(w0, w);
          continue;
        }
        EXPECT_GT(w * w0, 0) << line.quantity << ' ' << k;
        EXPECT_LT(std::fabs(w), std::fabs(w0)) << line.quantity << ' ' << k;
      }
    // The far edges move less than the faces of the web.
    EXPECT_LT(std::fabs(strip_->m_settlements.Get(0, 0, 3)), std::fabs(strip_->m_settlements.Get(1, 0, 3)));
    EXPECT_LT(std::fabs(strip_->m_settlements.Get(3, 0, 3)), std::fabs(strip_->m_settlements.Get(2, 0, 3)));
  }
}

TEST_F(StripPlate, TheDeadLoadCaseCarriesTheSelfWeightSettlementEverywhere) {
  g_designSettings->m_project.m_subgradeCoefficient = 2000;
  const int32_t n = 4;
  // Q (case 5) and G (case 4) prescribe the same centre line but at point 2, where G is zero.
  CStripMember member = Member(n, 0.6, [](int32_t k, int32_t j, int32_t r) {
    if (r != 0 || (j != 4 && j != 5)) return 0.0;
    return j == 4 && k == 2 ? 0.0 : 0.001 * (k + 1);
  });
  *member.displacements->At(3 * 2 + 1, 6) = 0.0;
  CStripPlateModel model(member);
  ASSERT_TRUE(model.Run());
  const double e = SelfWeightSettlement();
  EXPECT_GT(e, 0);
  for (const Line& line : Lines())
    for (int32_t k = 0; k <= n; ++k) {
      const double g = strip_->m_settlements.Get(line.quantity, 4, k),
                   q = strip_->m_settlements.Get(line.quantity, 5, k);
      EXPECT_NEAR(e, g - q, 1e-12) << line.quantity << ' ' << k;
    }
  EXPECT_NEAR(e, strip_->m_settlements.Get(4, 4, 2), 1e-15);
}

TEST_F(StripPlate, AMissingFlangeIsAThinWeakStripOneCentimetreWide) {
  g_designSettings->m_project.m_subgradeCoefficient = 0;
  strip_->m_upperThickness = 0;
  const int32_t n = 3;
  const double across = 0.002;
  CStripMember member = Member(n, 0.5, [&](int32_t, int32_t j, int32_t r) { return j == 0 && r == 1 ? across : 0.0; });
  CStripPlateModel model(member);
  ASSERT_TRUE(model.Run());
  const auto& elements = model.GetElements();
  ASSERT_EQ(static_cast<size_t>(4 * n), elements.size());
  for (int32_t i = 0; i < n; ++i) {
    EXPECT_EQ(0.01, elements[static_cast<size_t>(3 * n + i)].b);
    EXPECT_EQ(0.001, elements[static_cast<size_t>(3 * n + i)].t);
    EXPECT_EQ(0.6, elements[static_cast<size_t>(i)].b);
  }
  // L2 and L3 lie 0.01 apart across the slope.
  for (int32_t k = 0; k <= n; ++k)
    EXPECT_NEAR(-across * 0.01, strip_->m_settlements.Get(3, 0, k) - strip_->m_settlements.Get(2, 0, k), 1e-10);
}

TEST_F(StripPlate, APlateWithAStripThatResistsNothingRefusesTheSolveWithItsMessage) {
  AbortFlagApp app;
  orv::testing::Headless().Clear();
  g_designSettings->m_project.m_subgradeCoefficient = 0;
  // A web of negative height (a damaged record) has a negative stiffness: the elimination cannot go on.
  strip_->m_underH2 = strip_->m_upperH2 = -0.5;
  strip_->m_settlements.Resize(2);
  strip_->m_settlements.Set(0, 0, 1, 7.5);
  CStripMember member = Member(3, 0.5, [](int32_t, int32_t j, int32_t r) { return j == 0 && r == 0 ? 0.01 : 0.0; });
  orv::testing::ExpectMessageBox(IDOK, "TS7 temelinin plak modelinde");
  CStripPlateModel model(member);
  EXPECT_FALSE(model.Run());
  EXPECT_EQ(1, app->analysisAbort);
  EXPECT_EQ(1u, orv::testing::MessageBoxes().size());
  EXPECT_EQ(2, strip_->m_settlements.GetPointCount());
  EXPECT_EQ(7.5, strip_->m_settlements.Get(0, 0, 1));
}
