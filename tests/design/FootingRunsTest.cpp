// The single-footing design run on soil pressures the tests write: the face moments of the overhangs against the
// cantilever under its pressures, the governing face and combination of each direction, and the steel of a metre's
// strip.
#include <gtest/gtest.h>

#include <cmath>

#include "analysis/foundation/FootingPlate.h"
#include "design/Materials.h"
#include "design/Runs.h"
#include "design/Section.h"
#include "model/DesignSettings.h"
#include "structure/Column.h"
#include "structure/LoadCases.h"
#include "structure/SingleFooting.h"
#include "tests/structure/FootingBuilders.h"
#include "tests/structure/StructureTestWindow.h"

namespace {

class FootingRuns : public orv::testing::StructureTest {
 protected:
  void SetUp() override {
    StructureTest::SetUp();
    g_designSettings->m_project.m_subgradeCoefficient = kBed;
    // A 40/40 column centred in a 200 by 160 footing.
    column_ = orv::testing::AddCornerColumn(window_.get(), {-0.2, 0.2}, 0.4, 0.4);
    footing_ = orv::testing::AddFootingUnder(window_.get(), column_, 2.0, 1.6);
    footing_->m_heightByColumn = 0.6;
    footing_->m_heightBySide = 0.3;
    footing_->m_elevation = 0;
    footing_->FinishGeometry();
  }
  // Sets the stored settlement of every point so that the pressure of the case is the field's at the point.
  template <typename Field>
  void SetPressures(int32_t loadCase, Field field) {
    CFootingPlate plate(*footing_);
    plate.SetupGeometry();
    for (int32_t row = 0; row < 12; ++row) {
      const Point2D at = plate.CharacteristicPoint(row);
      footing_->SetResultValue(row, loadCase, field(at.x, at.y) / kBed);
    }
  }
  double Pressure(int32_t row, double g, double q, double e) const {
    return kBed * (g * footing_->GetResultValue(row, LOAD_CASE_G) + q * footing_->GetResultValue(row, LOAD_CASE_Q) +
                   e * footing_->GetResultValue(row, LOAD_CASE_E1));
  }
  // The face's moment per metre from its two full-weight and two half-weight points.
  double FaceMoment(double overhang, int32_t f1, int32_t f2, int32_t h1, int32_t h2, double g, double q,
                    double e) const {
    return overhang * overhang / 6 *
           ((Pressure(h1, g, q, e) + Pressure(h2, g, q, e)) / 2 + Pressure(f1, g, q, e) + Pressure(f2, g, q, e));
  }
  // The flexural kernel on a strip 100 cm wide at the mean depth (2·0.6 + 0.3)/3 = 0.5 m, cover 5, C16/S220.
  static double Steel(double moment) {
    return DesignFlexuralSection(std::fabs(moment * 100), 5, 100, 45, 0, 0, 2200, 160).tension;
  }

  static constexpr double kBed = 1000;
  // The overhangs of the footing beyond the column (m).
  static constexpr double kX = 0.75, kY = 0.55;
  CColumn* column_ = nullptr;
  CSingleFooting* footing_ = nullptr;
};

}  // namespace

TEST_F(FootingRuns, WithoutPressureTheFootingKeepsNoSteelFromTheFirstCombinationAndFaces) {
  footing_->m_rebars.m_mainSide = 1;
  footing_->m_rebars.m_perpendicularSide = 4;
  DesignSingleFooting(*footing_);
  const CFootingRebarRecord& r = footing_->m_rebars;
  EXPECT_EQ(0.0, r.m_mainSteel);
  EXPECT_EQ(0.0, r.m_perpendicularSteel);
  EXPECT_EQ(1, r.m_mainCombination);
  EXPECT_EQ(1, r.m_perpendicularCombination);
  EXPECT_EQ(0, r.m_mainSide);
  EXPECT_EQ(3, r.m_perpendicularSide);
}

TEST_F(FootingRuns, AnEvenPressureBendsEachOverhangAsACantilever) {
  // The overhangs reach from the column's face, widened by the footing's inner offset, to the edge.
  const double lx = kX, ly = kY;
  ASSERT_NEAR(lx, footing_->GetOverhangXMinus(), 1e-9);
  ASSERT_NEAR(lx, footing_->GetOverhangXPlus(), 1e-9);
  ASSERT_NEAR(ly, footing_->GetOverhangYPlus(), 1e-9);
  ASSERT_NEAR(ly, footing_->GetOverhangYMinus(), 1e-9);
  // 10 t/m2 of dead load under 1.4: p L²/2 per metre of face.
  SetPressures(LOAD_CASE_G, [](double, double) { return 10.0; });
  DesignSingleFooting(*footing_);
  const CFootingRebarRecord& r = footing_->m_rebars;
  const double mx = 1.4 * 10 * lx * lx / 2, my = 1.4 * 10 * ly * ly / 2;
  EXPECT_NEAR(3.9375, mx, 1e-12);
  EXPECT_NEAR(mx, r.m_mainMoment, 1e-5);
  EXPECT_NEAR(my, r.m_perpendicularMoment, 1e-5);
  EXPECT_NEAR(Steel(mx), r.m_mainSteel, 1e-6);
  EXPECT_NEAR(Steel(my), r.m_perpendicularSteel, 1e-6);
  // Both faces of a direction carry the same steel: the first stays.
  EXPECT_EQ(0, r.m_mainSide);
  EXPECT_EQ(3, r.m_perpendicularSide);
  EXPECT_EQ(1, r.m_mainCombination);
  // A stress block of 0.85 fcd on the metre strip with fyd at the steel gives within 1 % of it.
  const double fcd = 160 / 1.5, fyd = 2200 / 1.15;
  const double a = fyd * fyd / (2 * 0.85 * fcd * 100), b = -fyd * 45, c = mx * 1e5;
  EXPECT_NEAR((-b - std::sqrt(b * b - 4 * a * c)) / (2 * a), r.m_mainSteel, 0.01 * r.m_mainSteel);
}

TEST_F(FootingRuns, UnderALinearFieldEachDirectionKeepsItsGoverningFaceAndCombination) {
  // G: 10 + 4x + 2y, Q: 3, E1: 20x (t/m2).
  SetPressures(LOAD_CASE_G, [](double x, double y) { return 10 + 4 * x + 2 * y; });
  SetPressures(LOAD_CASE_Q, [](double, double) { return 3.0; });
  SetPressures(LOAD_CASE_E1, [](double x, double) { return 20 * x; });
  DesignSingleFooting(*footing_);
  const CFootingRebarRecord& r = footing_->m_rebars;
  // x: the positive face under G + Q + E1 (combination 2) outweighs 1.4 G + 1.6 Q and the negative face under
  // G + Q − E1 (combination 3).
  const double xPlus2 = FaceMoment(kX, 6, 9, 5, 10, 1, 1, 1);
  const double xPlus1 = FaceMoment(kX, 6, 9, 5, 10, 1.4, 1.6, 0);
  const double xMinus3 = FaceMoment(kX, 0, 3, 4, 11, 1, 1, -1);
  ASSERT_GT(xPlus2, xPlus1);
  ASSERT_GT(xPlus2, xMinus3);
  EXPECT_NEAR(xPlus2, r.m_mainMoment, 1e-5);
  EXPECT_NEAR(Steel(xPlus2), r.m_mainSteel, 1e-6);
  EXPECT_EQ(2, r.m_mainCombination);
  EXPECT_EQ(1, r.m_mainSide);
  // y: E1 cancels over each y face, so 1.4 G + 1.6 Q governs, on the positive face where G is larger.
  const double yPlus1 = FaceMoment(kY, 0, 9, 1, 8, 1.4, 1.6, 0);
  const double yMinus1 = FaceMoment(kY, 3, 6, 2, 7, 1.4, 1.6, 0);
  ASSERT_GT(yPlus1, yMinus1);
  EXPECT_NEAR(yPlus1, r.m_perpendicularMoment, 1e-5);
  EXPECT_NEAR(Steel(yPlus1), r.m_perpendicularSteel, 1e-6);
  EXPECT_EQ(1, r.m_perpendicularCombination);
  EXPECT_EQ(3, r.m_perpendicularSide);
}

TEST_F(FootingRuns, AFootingTooShallowForItsCoverGetsNoSteelAndIsMarked) {
  footing_->m_heightByColumn = footing_->m_heightBySide = 0.04;
  SetPressures(LOAD_CASE_G, [](double, double) { return 10.0; });
  DesignSingleFooting(*footing_);
  EXPECT_TRUE(footing_->HasStatus(DESIGN_SECTION_INSUFFICIENT));
  EXPECT_EQ(0.0, footing_->m_rebars.m_mainSteel);
  EXPECT_NEAR(1.4 * 10 * kX * kX / 2, footing_->m_rebars.m_mainMoment, 1e-5);
}

TEST_F(FootingRuns, TheAnalysisAndDesignLeaveTheDesignOfTheStoredPressures) {
  column_->SetResultValue(1, LOAD_CASE_G, 100);  // compression, as the frame keeps it
  column_->SetResultValue(1, LOAD_CASE_Q, 40);
  ASSERT_TRUE(AnalyseAndDesignSingleFooting(*footing_));
  const CFootingRebarRecord designed = footing_->m_rebars;
  EXPECT_GT(designed.m_mainSteel, 0);
  EXPECT_GT(designed.m_mainMoment, 0);
  DesignSingleFooting(*footing_);
  EXPECT_EQ(designed, footing_->m_rebars);
}
