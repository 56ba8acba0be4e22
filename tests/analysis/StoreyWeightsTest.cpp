// The storey values of the load analysis against sums worked by hand (volumes × unit weights, areas × unit loads),
// and the cantilever ends it marks on beams and strip foundations.
#include <gtest/gtest.h>

#include <string>

#include "analysis/loads/StoreyWeights.h"
#include "model/Story.h"
#include "structure/MemberChains.h"
#include "tests/analysis/LoadsFixture.h"

namespace {

class StoreyWeights : public orv::testing::LoadsTest {
 protected:
  // One bay of 5 × 4 m on the ground storey below an upper storey: columns A (0, 0) 30 × 30, B (5, 0) 30 × 60,
  // C (0, 4) 30 × 30, D (5, 4) 60 × 30, the four beams (25 × 50) between them and the slab on their axes.
  void BuildBay() {
    upper_ = AddStorey("1. KAT");
    ground_ = Storey(1)->GetWindow();
    AddColumn(ground_, {0, 0}, 0.3, 0.3);
    AddColumn(ground_, {5, 0}, 0.3, 0.6);
    AddColumn(ground_, {0, 4}, 0.3, 0.3);
    AddColumn(ground_, {5, 4}, 0.6, 0.3);
    ab_ = AddBeam(ground_, {0, 0}, {5, 0});
    cd_ = AddBeam(ground_, {0, 4}, {5, 4});
    ac_ = AddBeam(ground_, {0, 0}, {0, 4});
    bd_ = AddBeam(ground_, {5, 0}, {5, 4});
    Regenerate(ground_);
    slab_ = AddSlab(ground_, {{0, 0}, {5, 0}, {5, 4}, {0, 4}}, {ab_, bd_, cd_, ac_});
  }

  CDrawingWnd* upper_ = nullptr;
  CDrawingWnd* ground_ = nullptr;
  CBeam *ab_ = nullptr, *cd_ = nullptr, *ac_ = nullptr, *bd_ = nullptr;
  CSlab* slab_ = nullptr;
};

// Clear spans between the column faces: AB 0.15 to 4.85, CD 0.15 to 4.70, AC 0.15 to 3.85, BD 0.30 to 3.85.
constexpr double kClearSpans = 4.70 + 4.55 + 3.70 + 3.55;
constexpr double kColumnAreas = 0.09 + 0.18 + 0.09 + 0.18;

}  // namespace

TEST_F(StoreyWeights, AOneBayStoreyWeighsItsMembersSlabLoadsAndTheWallsStandingOnIt) {
  BuildBay();
  AddPointLoad(ground_, {2, 2}, 500, 300);
  AddLineLoad(ground_, {1, 1}, {1, 3}, 100, 50);
  AddWall(upper_, {0, 0}, {5, 0}, 2.7, 1500);
  AddWall(upper_, {0, 4}, {3, 4}, 2.7, 1000);
  Regenerate(upper_);
  // Walls drawn in the plan below stand on another floor and weigh nothing here.
  AddWall(ground_, {0, 2}, {5, 2}, 2.7, 1500);
  Regenerate(ground_);
  const double h = Storey(1)->m_height;
  ASSERT_DOUBLE_EQ(2.8, h);

  const double columns = kColumnAreas * h * 2.5;
  const double beams = kClearSpans * 0.25 * 0.5 * 2.5;
  const double slab = 20 * 1000 * 0.001;
  const double loads = 500 * 0.001 + 2 * 100 * 0.001;
  const double walls = 5 * 0.2 * 2.7 * 1.5 + 3 * 0.2 * 2.7 * 1.0;
  ASSERT_EQ(Storey(0), FindStoreyAbove(*Storey(1)));
  EXPECT_NEAR(columns + beams + slab + loads + walls, ComputeStoreyDeadWeight(*Storey(1)), 1e-9);
  EXPECT_NEAR(20 * 200 * 0.001 + 300 * 0.001 + 2 * 50 * 0.001, ComputeLiveLoad(ground_), 1e-9);

  // The top storey has nothing above it.
  EXPECT_EQ(nullptr, FindStoreyAbove(*Storey(0)));
  EXPECT_NEAR(0, ComputeStoreyDeadWeight(*Storey(0)), 1e-12);

  // The centre weighs the columns by their volumes: (Σ A x / Σ A, Σ A y / Σ A), all of one height.
  ComputeStoreyRigidityCentre(*Storey(1));
  EXPECT_NEAR((0.18 * 5 + 0.18 * 5) / kColumnAreas, Storey(1)->m_values[STORY_CENTRE_X], 1e-9);
  EXPECT_NEAR((0.09 * 4 + 0.18 * 4) / kColumnAreas, Storey(1)->m_values[STORY_CENTRE_Y], 1e-9);

  // The extents reach the outer faces of the columns (B reaches down to y = -0.3, D out to x = 5.3) and beams.
  ComputeStoreyExtents(*Storey(1));
  EXPECT_NEAR(5.3, Storey(1)->m_values[STORY_MAX_X], 1e-9);
  EXPECT_NEAR(4.15, Storey(1)->m_values[STORY_MAX_Y], 1e-9);
  EXPECT_NEAR(-0.15, Storey(1)->m_values[STORY_MIN_X], 1e-9);
  EXPECT_NEAR(-0.3, Storey(1)->m_values[STORY_MIN_Y], 1e-9);
}

TEST_F(StoreyWeights, TheUsersDistributedLoadsReplaceTheWallsAbove) {
  BuildBay();
  AddWall(upper_, {0, 0}, {5, 0}, 2.7, 1500);
  Regenerate(upper_);
  for (CBeam* beam : {ab_, cd_, ac_, bd_}) beam->m_wallLoad = 0;
  ab_->m_wallLoad = 800;
  bd_->m_wallLoad = 400;
  // A panel's wall load is not a beam's.
  CBeam* panel = AddBeam(ground_, {8, 0}, {11, 0}, BEAM_SUBTYPE_PANEL);
  panel->m_wallLoad = 1000;
  Regenerate(ground_);
  const double withWalls = ComputeStoreyDeadWeight(*Storey(1));
  g_designSettings->m_project.m_userBeamLoads = 1;
  EXPECT_NEAR(withWalls - 5 * 0.2 * 2.7 * 1.5 + 4.70 * 800 * 0.001 + 3.55 * 400 * 0.001,
              ComputeStoreyDeadWeight(*Storey(1)), 1e-9);
}

TEST_F(StoreyWeights, TheCentreWeighsPanelsAtTheirMiddleAndIsTheOriginWithoutVerticalMembers) {
  CDrawingWnd* plan = Storey(0)->GetWindow();
  AddBeam(plan, {0, 0}, {4, 0});
  Regenerate(plan);
  Storey(0)->m_values[STORY_CENTRE_X] = Storey(0)->m_values[STORY_CENTRE_Y] = 7;
  ComputeStoreyRigidityCentre(*Storey(0));
  EXPECT_EQ(0, Storey(0)->m_values[STORY_CENTRE_X]);
  EXPECT_EQ(0, Storey(0)->m_values[STORY_CENTRE_Y]);

  // A column of 0.09 m² at (0, 0), 2.8 m high, and a panel 0.25 m thick along y = 6 from x = 2 to 5.
  AddColumn(plan, {0, 0}, 0.3, 0.3);
  CBeam* panel = AddBeam(plan, {2, 6}, {5, 6}, BEAM_SUBTYPE_PANEL);
  Regenerate(plan);
  const double column = 0.09 * 2.8, wall = 3 * 0.25 * panel->m_height;
  ComputeStoreyRigidityCentre(*Storey(0));
  EXPECT_NEAR(wall * 3.5 / (column + wall), Storey(0)->m_values[STORY_CENTRE_X], 1e-9);
  EXPECT_NEAR(wall * 6 / (column + wall), Storey(0)->m_values[STORY_CENTRE_Y], 1e-9);
}

TEST_F(StoreyWeights, CantileverEndsAreMarkedWhereOnlyTheOtherEndIsHeld) {
  struct Case {
    const char* what;
    bool columnAtStart, columnAtEnd;
    uint32_t options;  // before the marking
    uint32_t expected;
  };
  const Case cases[] = {
      {"held at the start only", true, false, 0, OPTION_RCONSOLE},
      {"held at the end only", false, true, 0, OPTION_LCONSOLE},
      {"held at both ends", true, true, OPTION_LCONSOLE | OPTION_RCONSOLE, 0},
      {"free at both ends", false, false, OPTION_RCONSOLE, 0},
      {"the user's own flag kept", true, true, OPTION_USERCONSOLE | OPTION_LCONSOLE,
       OPTION_USERCONSOLE | OPTION_LCONSOLE},
      {"the user's two flags cleared", false, false, OPTION_USERCONSOLE | OPTION_LCONSOLE | OPTION_RCONSOLE,
       OPTION_USERCONSOLE},
  };
  const uint32_t flags = OPTION_LCONSOLE | OPTION_RCONSOLE | OPTION_USERCONSOLE;
  for (const Case& c : cases) {
    CStory* storey = project_->InsertStory(0, true);
    CDrawingWnd* plan = storey->GetWindow();
    if (c.columnAtStart) AddColumn(plan, {0, 0}, 0.3, 0.3);
    if (c.columnAtEnd) AddColumn(plan, {4, 0}, 0.3, 0.3);
    CBeam* beam = AddBeam(plan, {0, 0}, {4, 0});
    CStripFoundation* footing = AddFooting(plan, {0, 0}, {4, 0});
    Regenerate(plan);
    for (CDrawObject* member : {static_cast<CDrawObject*>(beam), static_cast<CDrawObject*>(footing)}) {
      member->SetOptionFlags(flags, false);
      member->SetOptionFlags(c.options, true);
    }
    MarkCantileverEnds(plan);
    EXPECT_EQ(c.expected, beam->m_optionFlags & flags) << c.what;
    // A lone footing leans on no aligned footing at its other end, so it is never a cantilever; the user's flags
    // stay as the beam's do.
    EXPECT_EQ(c.expected & OPTION_USERCONSOLE ? c.expected : 0, footing->m_optionFlags & flags) << c.what;
  }
}

TEST_F(StoreyWeights, AChainCarriedOnOrMeetingItsNameTwiceIsNoCantilever) {
  CDrawingWnd* plan = Storey(0)->GetWindow();
  // A beam held at (0, 0) whose free end at (4, 0) meets an aligned beam of another name running on to a column.
  AddColumn(plan, {0, 0}, 0.3, 0.3);
  CBeam* held = AddBeam(plan, {0, 0}, {4, 0});
  held->SetEntityId("K1");
  CBeam* beyond = AddBeam(plan, {4, 0}, {7, 0});
  beyond->SetEntityId("K2");
  AddColumn(plan, {7, 0}, 0.3, 0.3);
  // A cantilever from the column at (0, 0) to (0, 3), whose free end meets two beams of one name.
  CBeam* arm = AddBeam(plan, {0, 0}, {0, 3});
  arm->SetEntityId("K3");
  CBeam* first = AddBeam(plan, {0, 3}, {-2, 5});
  CBeam* second = AddBeam(plan, {0, 3}, {2, 5});
  first->SetEntityId("K9");
  second->SetEntityId("K9");
  Regenerate(plan);
  ASSERT_NE(nullptr, GetChainEndAlignedMember20(held));
  EXPECT_FALSE(HasSameNamedMemberAtEnd(held, 1));
  EXPECT_TRUE(HasSameNamedMemberAtEnd(arm, 1));
  EXPECT_FALSE(HasSameNamedMemberAtEnd(arm, 0));
  MarkCantileverEnds(plan);
  EXPECT_FALSE(held->HasOption(OPTION_RCONSOLE | OPTION_LCONSOLE));
  EXPECT_FALSE(beyond->HasOption(OPTION_RCONSOLE | OPTION_LCONSOLE));
  EXPECT_FALSE(arm->HasOption(OPTION_RCONSOLE | OPTION_LCONSOLE));
  // Renamed, the two beams no longer hold the arm's end: it is a cantilever at its far end.
  second->SetEntityId("K10");
  MarkCantileverEnds(plan);
  EXPECT_TRUE(arm->HasOption(OPTION_RCONSOLE));
  EXPECT_FALSE(arm->HasOption(OPTION_LCONSOLE));
}
