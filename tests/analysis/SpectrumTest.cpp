// The design spectrum and the zone coefficients against the code's tables: TA and TB of every soil class, S(T) on
// each branch and at its floor, A0 and C0 of every zone.
#include <gtest/gtest.h>

#include <cmath>

#include "analysis/quake/Spectrum.h"
#include "model/DesignSettings.h"
#include "model/Story.h"
#include "platform/testing/PlatformTest.h"

namespace {

class Spectrum : public orv::testing::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    saved_ = g_designSettings;
    g_designSettings = new CDesignSettings;
  }
  void TearDown() override {
    delete g_designSettings;
    g_designSettings = saved_;
    PlatformTest::TearDown();
  }
  CProjectParameters& Parameters() { return g_designSettings->m_project; }

 private:
  CDesignSettings* saved_ = nullptr;
};

}  // namespace

TEST_F(Spectrum, TheSoilClassesGiveTheCodesPeriodsAndTheUserClassItsOwn) {
  Parameters().m_ta = 0.25;
  Parameters().m_tb = 0.75;
  const struct Case {
    int32_t soil;
    double ta, tb;
  } cases[] = {{1, 0.10, 0.30}, {2, 0.15, 0.40}, {3, 0.15, 0.60}, {4, 0.20, 0.90}, {5, 0.25, 0.75}, {0, 0.25, 0.75}};
  for (const Case& c : cases) {
    Parameters().m_soilClass = c.soil;
    double ta = -1, tb = -1;
    GetSpectrumPeriods(&ta, &tb);
    EXPECT_EQ(c.ta, ta) << c.soil;
    EXPECT_EQ(c.tb, tb) << c.soil;
  }
}

TEST_F(Spectrum, TheCoefficientRisesToThePlateauAndFallsToItsFloor) {
  Parameters().m_ta = 0.3;
  Parameters().m_tb = 1.0;
  // Each branch written out: the rise 1 + 1.5 T / TA, the plateau 2.5 (and for a negative period), the fall
  // 2.5 (TB / T)^0.8, and the floor 0.7.
  const auto fall = [](double tb, double t) { return 2.5 * std::pow(tb / t, 0.8); };
  const struct Case {
    int32_t soil;
    double period, expected;
  } cases[] = {
      {1, 0.0, 1.0},
      {1, 0.05, 1 + 1.5 * 0.05 / 0.10},
      {1, 0.10, 2.5},
      {1, 0.30, 2.5},
      {1, 0.6, fall(0.3, 0.6)},
      {2, 0.12, 1 + 1.5 * 0.12 / 0.15},
      {2, 0.4, 2.5},
      {2, 1.0, fall(0.4, 1.0)},
      {3, 1.2, fall(0.6, 1.2)},
      {3, 10.0, 0.7},
      {4, 0.1, 1 + 1.5 * 0.1 / 0.2},
      {4, 0.9, 2.5},
      {4, 2.0, fall(0.9, 2.0)},
      {4, 20.0, 0.7},
      {5, 0.15, 1 + 1.5 * 0.15 / 0.3},
      {5, 0.5, 2.5},
      {5, 2.0, fall(1.0, 2.0)},
      {3, -0.5, 2.5},
  };
  for (const Case& c : cases) {
    Parameters().m_soilClass = c.soil;
    EXPECT_NEAR(c.expected, SpectrumCoefficient(c.period), 1e-12) << c.soil << " " << c.period;
  }
}

TEST_F(Spectrum, ZoneThreeAtOnePointTwoSecondsAndTheFloorAtTenSeconds) {
  Parameters().m_soilClass = 3;
  EXPECT_NEAR(1.436, SpectrumCoefficient(1.2), 5e-4);
  // The falling branch alone would give 2.5 × 0.06^0.8 ≈ 0.263 at 10 s.
  EXPECT_NEAR(0.263, 2.5 * std::pow(0.6 / 10, 0.8), 5e-4);
  EXPECT_EQ(0.7, SpectrumCoefficient(10));
}

TEST_F(Spectrum, EveryZoneHasItsGroundAccelerationAndOldCodeCoefficient) {
  const struct Case {
    int32_t zone;
    double a0, c0;
  } cases[] = {{1, 0.4, 0.10}, {2, 0.3, 0.08}, {3, 0.2, 0.06}, {4, 0.1, 0.03}, {0, 0.1, 0.03}, {7, 0.1, 0.03}};
  for (const Case& c : cases) {
    Parameters().m_earthquakeZone = c.zone;
    EXPECT_EQ(c.a0, GetGroundAccelerationA0()) << c.zone;
    EXPECT_EQ(c.c0, GetZoneCoefficientC0()) << c.zone;
  }
}
