// The storey values of the earthquake code against hand sums: the behaviour factor, the base-shear factor beta, the
// storey force sums and the rigid-basement test.
#include <gtest/gtest.h>

#include <array>

#include "design/CodeChecks.h"
#include "model/DesignSettings.h"
#include "model/Project.h"
#include "model/Story.h"
#include "platform/testing/PlatformTest.h"

namespace {

// A project of three storeys open in a program with fresh design settings.
class StoreyValues : public orv::testing::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    savedSettings_ = g_designSettings;
    g_designSettings = new CDesignSettings;
    for (int32_t i = 0; i < 3; ++i) project_.InsertStory(0, false);
    SetOpenProject(&project_);
  }
  void TearDown() override {
    SetOpenProject(nullptr);
    delete g_designSettings;
    g_designSettings = savedSettings_;
    PlatformTest::TearDown();
  }
  CProjectParameters& Parameters() { return g_designSettings->m_project; }

  CProject project_;

 private:
  CDesignSettings* savedSettings_ = nullptr;
};

// The storey's irregularity bytes: A1, A4, B1, B2, B3, drift.
enum Flag : size_t { A1, A4, B1, B2, B3, DRIFT };

}  // namespace

TEST_F(StoreyValues, RIsTheBehaviourFactorTimesItsWeakStoreyFactor) {
  EXPECT_EQ(1.0, Parameters().m_weakStoreyFactor);
  Parameters().m_behaviour = 8.0;
  EXPECT_DOUBLE_EQ(8.0, GetBehaviourFactorR());
  Parameters().m_weakStoreyFactor = 0.875;  // the factor of a weakest ratio of 0.7
  EXPECT_DOUBLE_EQ(7.0, GetBehaviourFactorR());
  Parameters().m_behaviour = 4.0;
  EXPECT_DOUBLE_EQ(3.5, GetBehaviourFactorR());
}

TEST_F(StoreyValues, BetaIsOneForTheSemiDynamicMethodOrATorsionSoftOrDiscontinuousStorey) {
  const struct {
    int32_t method;
    int32_t flag;  // -1 none
    double beta;
  } cases[] = {
      {1, -1, 0.9}, {2, -1, 1.0}, {0, -1, 0.9},  // by the method alone
      {1, A1, 1.0}, {1, B2, 1.0}, {1, B3, 1.0},  // irregular in torsion, stiffness, continuity
      {1, A4, 0.9}, {1, B1, 0.9}, {1, DRIFT, 0.9}, {2, A4, 1.0},
  };
  for (const auto& c : cases)
    for (int32_t storey = 0; storey < 3; ++storey) {
      for (int32_t i = 0; i < 3; ++i) project_.GetStory(i)->m_irregularity = {};
      if (c.flag >= 0) project_.GetStory(storey)->m_irregularity[static_cast<size_t>(c.flag)] = 1;
      project_.m_analysisMode = c.method;
      EXPECT_EQ(c.beta, GetDynamicBaseShearBeta()) << c.method << " " << c.flag << " " << storey;
    }
}

TEST_F(StoreyValues, TheForceSumsAddEachSlotOverEveryStoreyPerDirection) {
  const double slots[3][4] = {{10.5, 11.25, 20.0, 21.5}, {7.0, 8.5, 15.25, 16.0}, {3.25, 4.0, 6.5, 9.75}};
  for (int32_t i = 0; i < 3; ++i) {
    CStory* story = project_.GetStory(i);
    story->m_quakeX.m_values = {slots[i][0], slots[i][1]};
    story->m_quakeY.m_values = {slots[i][2], slots[i][3]};
  }
  std::array<double, 2> first = {99, 99}, second = {99, 99};
  SumStoreyQuakeForces(first, second);
  EXPECT_DOUBLE_EQ(10.5 + 7.0 + 3.25, first[0]);
  EXPECT_DOUBLE_EQ(20.0 + 15.25 + 6.5, first[1]);
  EXPECT_DOUBLE_EQ(11.25 + 8.5 + 4.0, second[0]);
  EXPECT_DOUBLE_EQ(21.5 + 16.0 + 9.75, second[1]);
  // Whatever the method: both slots are summed.
  project_.m_analysisMode = 2;
  SumStoreyQuakeForces(first, second);
  EXPECT_DOUBLE_EQ(20.75, first[0]);
  SetOpenProject(nullptr);
  SumStoreyQuakeForces(first, second);
  EXPECT_EQ((std::array<double, 2>{0, 0}), first);
  EXPECT_EQ((std::array<double, 2>{0, 0}), second);
}

TEST_F(StoreyValues, EveryStoreyIsRigidBasementWhenTheBasementReachesTheTopStoreysNumber) {
  const int32_t top = project_.GetStory(0)->m_number;
  ASSERT_GT(top, project_.GetStory(2)->m_number);
  const struct {
    int32_t basement;
    bool all;
  } cases[] = {{-1, false}, {top - 1, false}, {top, true}, {top + 1, true}, {top + 10, true}};
  for (const auto& c : cases) {
    Parameters().m_rigidBasementStorey = c.basement;
    EXPECT_EQ(c.all, IsAllRigidBasement()) << c.basement;
  }
  SetOpenProject(nullptr);
  EXPECT_FALSE(IsAllRigidBasement());
}
