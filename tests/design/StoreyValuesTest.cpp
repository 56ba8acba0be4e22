// The storey values of the earthquake code against hand sums: the behaviour factor, the base-shear factor beta, the
// storey force sums and the rigid-basement test.
#include <gtest/gtest.h>

#include <array>
#include <utility>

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
    // The settings pointer is global, so the previous object is kept here and put back in
    // TearDown; what one test changes does not reach the next.
    savedSettings_ = g_designSettings;
    g_designSettings = new CDesignSettings;
    for (int32_t i = 0; i < 3; ++i) project_.InsertStory(0, false);
    SetOpenProject(&project_);
  }
  void TearDown() override {
    // The open project is a member of the fixture, so it is closed before the fixture is
    // destroyed. Some tests have closed it already, so this may be the second call with null.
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
  // Fresh settings start with a factor of 1, so the first check below sees the behaviour value
  // alone.
  EXPECT_EQ(1.0, Parameters().m_weakStoreyFactor);
  Parameters().m_behaviour = 8.0;
  EXPECT_DOUBLE_EQ(8.0, GetBehaviourFactorR());
  Parameters().m_weakStoreyFactor = 0.875;  // the factor of a weakest ratio of 0.7
  EXPECT_DOUBLE_EQ(7.0, GetBehaviourFactorR());
  // The factor is still 0.875 from above: 4.0 x 0.875 = 3.5.
  Parameters().m_behaviour = 4.0;
  EXPECT_DOUBLE_EQ(3.5, GetBehaviourFactorR());
}

// Method 2 gives 1.0 by itself. With the other methods, one A1, B2 or B3 byte on one storey is
// enough to raise 0.9 to 1.0, while A4, B1 and drift leave it.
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
      // Every storey is cleared first, since the flag of the previous round sits on another storey
      // and would keep beta at 1.0. Moving the flag over the three storeys shows that each one is
      // looked at.
      for (int32_t i = 0; i < 3; ++i) project_.GetStory(i)->m_irregularity = {};
      if (c.flag >= 0) project_.GetStory(storey)->m_irregularity[static_cast<size_t>(c.flag)] = 1;
      project_.m_analysisMode = c.method;
      EXPECT_EQ(c.beta, GetDynamicBaseShearBeta()) << c.method << " " << c.flag << " " << storey;
    }
}

TEST_F(StoreyValues, TheForceSumsAddEachSlotOverEveryStoreyPerDirection) {
  // Columns: X slot 0, X slot 1, Y slot 0, Y slot 1. The first result takes slot 0 and the second
  // slot 1, each with X at index 0 and Y at index 1.
  const double slots[3][4] = {{10.5, 11.25, 20.0, 21.5}, {7.0, 8.5, 15.25, 16.0}, {3.25, 4.0, 6.5, 9.75}};
  for (int32_t i = 0; i < 3; ++i) {
    CStory* story = project_.GetStory(i);
    story->m_quakeX.m_values = {slots[i][0], slots[i][1]};
    story->m_quakeY.m_values = {slots[i][2], slots[i][3]};
  }
  // The start value 99 shows that the function overwrites its outputs instead of adding to them.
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
  // Without a project both arrays are set to zero; the sums of the previous call must not remain.
  SumStoreyQuakeForces(first, second);
  EXPECT_EQ((std::array<double, 2>{0, 0}), first);
  EXPECT_EQ((std::array<double, 2>{0, 0}), second);
}

TEST_F(StoreyValues, EveryStoreyIsRigidBasementWhenTheBasementReachesTheTopStoreysNumber) {
  const int32_t top = project_.GetStory(0)->m_number;
  // Index 0 is the top storey and has the higher number; the cases below rely on that.
  ASSERT_GT(top, project_.GetStory(2)->m_number);
  const struct {
    int32_t basement;
    bool all;
  } cases[] = {{-1, false}, {top - 1, false}, {top, true}, {top + 1, true}, {top + 10, true}};
  for (const auto& c : cases) {
    Parameters().m_rigidBasementStorey = c.basement;
    EXPECT_EQ(c.all, IsAllRigidBasement()) << c.basement;
  }
  // The basement is still top + 10 from the last case, so only the closed project can make this
  // false.
  SetOpenProject(nullptr);
  EXPECT_FALSE(IsAllRigidBasement());
}

TEST_F(StoreyValues, WeightsAndEquivalentForcesSumFromTheTopStoreyDownToTheOneNamed) {
  // Per storey from the top: n, g, q, the X and Y forces of the equivalent method and of mode superposition.
  const double values[3][7] = {{0.3, 120, 40, 10, 12, 9, 11}, {0.6, 150, 60, 8, 7, 6, 5}, {0.3, 180, 50, 4, 3, 2, 1}};
  for (int32_t i = 0; i < 3; ++i) {
    CStory* story = project_.GetStory(i);
    // The hand sums take in all three storeys, so each must lie above the rigid basement.
    ASSERT_GT(story->m_number, Parameters().m_rigidBasementStorey);
    story->m_values[STORY_LIVE_LOAD_FACTOR] = values[i][0];
    story->m_values[STORY_DEAD_LOAD] = values[i][1];
    story->m_values[STORY_LIVE_LOAD] = values[i][2];
    story->m_values[STORY_LATERAL_LOAD_X] = values[i][3];
    story->m_values[STORY_LATERAL_LOAD_Y] = values[i][4];
    // The 99 in the second slot would show in a sum that read the wrong slot.
    story->m_quakeX.m_values = {values[i][5], 99};
    story->m_quakeY.m_values = {values[i][6], 99};
  }
  // A storey weighs g + n q: 132, 186 and 195, together 513.
  const double w0 = 40 * 0.3 + 120, w1 = 60 * 0.6 + 150, w2 = 50 * 0.3 + 180;
  EXPECT_DOUBLE_EQ(w0, SumStoreyWeightsAbove(0));
  EXPECT_DOUBLE_EQ(w0 + w1, SumStoreyWeightsAbove(1));
  EXPECT_DOUBLE_EQ(w0 + w1 + w2, SumStoreyWeightsAbove(2));
  // An index past the last storey gives the full sum, and a negative one gives zero.
  EXPECT_DOUBLE_EQ(w0 + w1 + w2, SumStoreyWeightsAbove(7));
  EXPECT_EQ(0, SumStoreyWeightsAbove(-1));
  const struct {
    // Load cases 0 and 1 take the X forces, 2 and 3 the Y forces. Method 0 reads the lateral loads
    // and method 2 the first quake slot: {2, 2, 3} adds 11 + 5 + 1 = 17.
    int32_t method, storey, loadCase;
    double sum;
  } cases[] = {
      {0, 0, 0, 10},     {0, 1, 1, 10 + 8},     {0, 2, 0, 10 + 8 + 4},  // the user's lateral loads, X
      {0, 1, 2, 12 + 7}, {0, 2, 3, 12 + 7 + 3},                         // and Y
      {2, 1, 0, 9 + 6},  {2, 2, 3, 11 + 5 + 1},                         // the equivalent method's storey forces
  };
  for (const auto& c : cases) {
    project_.m_analysisMode = c.method;
    EXPECT_DOUBLE_EQ(c.sum, SumStoreyEquivalentForces(c.storey, c.loadCase)) << c.method << " " << c.storey;
  }
  SetOpenProject(nullptr);
  EXPECT_EQ(0, SumStoreyWeightsAbove(2));
  EXPECT_EQ(0, SumStoreyEquivalentForces(2, 0));
}

TEST_F(StoreyValues, TheCornerDisplacementsOfATurnedFloorAreItsTranslationPlusTheTurnAboutTheOrigin) {
  CStory* story = project_.GetStory(1);
  story->m_values[STORY_MIN_X] = -2;
  story->m_values[STORY_MAX_X] = 10;
  story->m_values[STORY_MIN_Y] = 1;
  story->m_values[STORY_MAX_Y] = 7;
  const double u = 0.012, v = -0.004, theta = 0.0015;
  // The first index picks X translation, Y translation or turn; the second is the load case.
  story->m_floorDisplacements[0][5] = u;
  story->m_floorDisplacements[1][5] = v;
  story->m_floorDisplacements[2][5] = theta;
  // The corners run counterclockwise from minimum x, maximum y, and the results must keep this
  // order. The first one, (-2, 7), moves by 0.012 - 0.0015 x 7 = 0.0015 in x and by -0.004 -
  // 0.0015 x 2 = -0.007 in y.
  const std::array<Point2D, 4> at = {Point2D{-2, 7}, Point2D{-2, 1}, Point2D{10, 1}, Point2D{10, 7}};
  const std::array<Point2D, 4> corners = GetStoreyCornerDisplacements(5, 1);
  for (size_t k = 0; k < 4; ++k) {
    // A small turn theta moves (x, y) by theta (-y, x).
    EXPECT_DOUBLE_EQ(u - theta * at[k].y, corners[k].x) << k;
    EXPECT_DOUBLE_EQ(v + theta * at[k].x, corners[k].y) << k;
  }
  // Only load case 5 of storey 1 was filled. Another load case, another storey or storey 3, one
  // past the last, must give four zero corners.
  for (const auto& [loadCase, storey] : {std::pair{4, 1}, std::pair{5, 0}, std::pair{5, 3}, std::pair{14, 1}})
    for (const Point2D& p : GetStoreyCornerDisplacements(loadCase, storey)) {
      EXPECT_EQ(0, p.x);
      EXPECT_EQ(0, p.y);
    }
}
