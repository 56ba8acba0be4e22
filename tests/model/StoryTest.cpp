// Storeys and the project's storey list: defaults, numbering, levels, insertion and removal, and shared copies.
#include <gtest/gtest.h>

#include "model/Project.h"
#include "model/Story.h"
#include "tests/model/ProjectTestFixture.h"

namespace {

using orv::testing::ProjectTest;

// The last test stands outside the unnamed namespace but uses this same class, as gtest requires
// of all tests that share a suite name.
class Story : public ProjectTest {};

// Three storeys from the top: heights 3.0, 2.8 (the ground storey at elevation 0) and 3.5 (a basement).
void MakeThreeStoreys(CProject& project) {
  // InitNew already supplies the ground storey, so two insertions make three. Index 0 is the top
  // storey, and inserting at the count appends below the lowest one.
  project.InitNew("P");
  project.InsertStory(0, true);                        // above the ground storey
  project.InsertStory(project.GetStoryCount(), true);  // a basement
  // The ground storey now stands at index 1 and keeps its default 2.8. Heights are written
  // straight to the fields, so a test that reads elevations must call RecomputeElevations first.
  project.GetStory(0)->m_height = 3.0;
  project.GetStory(2)->m_height = 3.5;
}

TEST_F(Story, NewProjectHasOneGroundStoreyWithItsPlanWindow) {
  CProject project;
  project.InitNew("Deneme");
  ASSERT_EQ(project.GetStoryCount(), 1);
  const CStory* ground = project.GetStory(0);
  EXPECT_STREQ(ground->m_name, "ZEMİN KAT");
  EXPECT_DOUBLE_EQ(ground->m_height, 2.8);
  EXPECT_DOUBLE_EQ(ground->m_elevation, 0.0);
  EXPECT_DOUBLE_EQ(ground->m_values[STORY_LIVE_LOAD_FACTOR], 0.3);
  EXPECT_EQ(ground->m_strongColumnRatios, (std::array<double, 4>{1.0, 1.0, 1.0, 1.0}));
  EXPECT_EQ(ground->m_number, 0);
  EXPECT_EQ(project.m_baseStory, 0);
  EXPECT_EQ(project.m_nextHandle, 1);
  EXPECT_EQ(project.m_nextNodeId, 1);
  EXPECT_EQ(project.m_workingMode, 0);
  // A fatal check, because the lines below dereference the window.
  ASSERT_NE(ground->GetWindow(), nullptr);
  auto* window = static_cast<CDrawingWnd*>(ground->GetWindow());
  EXPECT_EQ(window->GetWindowKind(), WINDOW_KIND_PLAN);
  EXPECT_EQ(window->GetChildKind(), 0);
  EXPECT_STREQ(window->GetTitle(), "ZEMİN KAT");
  EXPECT_EQ(window->GetOwnerStory(), ground);
}

TEST_F(Story, InsertingAboveAndBelowTheBaseNumbersFromTheGroundStorey) {
  CProject project;
  project.InitNew("P");
  project.InsertStory(0, false);
  // The new storey takes index 0 and pushes the ground storey to 1, so the base index has to
  // follow it. A storey's number is the base index minus its own: 1 - 0 = 1 above, 1 - 1 = 0 for
  // the ground storey and 1 - 2 = -1 for the basement added below.
  EXPECT_EQ(project.m_baseStory, 1);
  EXPECT_EQ(project.GetStory(0)->m_number, 1);
  EXPECT_EQ(project.GetStory(1)->m_number, 0);
  project.InsertStory(2, false);  // below the base: a basement
  EXPECT_EQ(project.m_baseStory, 1);
  EXPECT_EQ(project.GetStory(2)->m_number, -1);
  EXPECT_DOUBLE_EQ(project.GetStory(2)->m_height, 2.8);
}

TEST_F(Story, ElevationsFollowFromTheBaseStorey) {
  CProject project;
  MakeThreeStoreys(project);
  project.RecomputeElevations();
  // An elevation is the level of a storey's floor. Upwards, the height of the storey below is
  // added (0 + 2.8); downwards, the storey's own height is taken off (0 - 3.5).
  EXPECT_DOUBLE_EQ(project.GetStory(0)->m_elevation, 2.8);
  EXPECT_DOUBLE_EQ(project.GetStory(1)->m_elevation, 0.0);
  EXPECT_DOUBLE_EQ(project.GetStory(2)->m_elevation, -3.5);
  EXPECT_DOUBLE_EQ(project.TotalHeight(), 9.3);
  // Positions from the bottom count from 1, so with three storeys 0 and 4 are both outside and
  // give null. The position is the count minus the index: 3 - 2 = 1 for the basement.
  EXPECT_EQ(project.GetStoryFromBottom(1), project.GetStory(2));
  EXPECT_EQ(project.GetStoryFromBottom(0), nullptr);
  EXPECT_EQ(project.GetStoryFromBottom(4), nullptr);
  EXPECT_EQ(project.GetStory(2)->PositionFromBottom(), 1);
  EXPECT_EQ(project.GetStory(0)->PositionFromBottom(), 3);
}

TEST_F(Story, HeightsBelowZeroAreRefused) {
  CStory story("K", nullptr, false);
  // A refused height leaves the old value in place; zero is the lowest height accepted.
  EXPECT_FALSE(story.SetHeight(-0.5));
  EXPECT_DOUBLE_EQ(story.m_height, 2.8);
  EXPECT_TRUE(story.SetHeight(0.0));
  EXPECT_DOUBLE_EQ(story.m_height, 0.0);
}

TEST_F(Story, RaisingAFloorShortensItsStoreyAndLengthensTheOneBelow) {
  CProject project;
  MakeThreeStoreys(project);
  project.RecomputeElevations();
  CStory* upper = project.GetStory(0);
  // The floor rises by 0.3 from 2.8. The storey gives up that amount (3.0 to 2.7) and the one
  // below gains it (2.8 to 3.1), so the top of the building and the basement floor stay where they
  // are.
  ASSERT_TRUE(upper->SetElevation(3.1));
  EXPECT_DOUBLE_EQ(upper->m_height, 2.7);
  EXPECT_DOUBLE_EQ(project.GetStory(1)->m_height, 3.1);
  EXPECT_DOUBLE_EQ(upper->m_elevation, 3.1);
  EXPECT_DOUBLE_EQ(project.GetStory(2)->m_elevation, -3.5);
  // More than the storey's own height is refused and changes nothing.
  EXPECT_FALSE(upper->SetElevation(10.0));
  EXPECT_DOUBLE_EQ(upper->m_height, 2.7);
}

TEST_F(Story, RemovingAStoreyAboveTheBaseMovesTheBaseIndex) {
  CProject project;
  MakeThreeStoreys(project);
  // The storey points to the project but was not inserted, so RemoveStory has to go by the
  // project's list. It leaves the object alone, and the test deletes it.
  CStory* outsider = new CStory("X", &project, false);
  project.RemoveStory(outsider);  // not in the project: nothing changes
  delete outsider;
  EXPECT_EQ(project.GetStoryCount(), 3);
  // The storey removed stood above the base, so the base index drops from 1 to 0. The remaining
  // storeys thereby keep their numbers, 0 and -1.
  project.RemoveStoryAt(0);
  EXPECT_EQ(project.GetStoryCount(), 2);
  EXPECT_EQ(project.m_baseStory, 0);
  EXPECT_EQ(project.GetStory(0)->m_number, 0);
  EXPECT_EQ(project.GetStory(1)->m_number, -1);
}

TEST_F(Story, LateralLoadsComeFromTheQuakeRecordsInTheAnalysisModes) {
  CProject project;
  project.InitNew("P");
  CStory* story = project.GetStory(0);
  story->m_values[STORY_LATERAL_LOAD_X] = 7.0;
  // The three possible sources hold different values, so each result shows which was read: mode 1
  // takes the second quake value, mode 2 the first, and modes 0 and 3 the storey's own load.
  story->m_quakeX.m_values = {11.0, 12.0};
  const struct {
    int32_t mode;
    double expected;
  } cases[] = {{1, 12.0}, {2, 11.0}, {0, 7.0}, {3, 7.0}};
  for (const auto& c : cases) {
    project.m_analysisMode = c.mode;
    EXPECT_DOUBLE_EQ(story->LateralLoadX(), c.expected) << "mode " << c.mode;
  }
}

TEST_F(Story, BasementForcesUseTheZoneCoefficient) {
  CProject project;
  project.InitNew("P");
  project.InsertStory(1, false);  // a basement, number -1
  CStory* basement = project.GetStory(1);
  basement->m_values[STORY_DEAD_LOAD] = 100.0;
  basement->m_values[STORY_LIVE_LOAD] = 50.0;
  // This matches the number of the storey inserted below the ground storey, which makes it the one
  // whose forces are checked.
  g_designSettings->m_project.m_rigidBasementStorey = -1;
  g_designSettings->m_project.m_earthquakeZone = 2;
  g_designSettings->m_project.m_importance = 1.5;
  // (2/3) x 0.3 x 1.5 x (50 x 0.3 + 100)
  EXPECT_NEAR(basement->EquivalentForceX(), 34.5, 1e-12);
  EXPECT_NEAR(basement->LateralForceY(), 34.5, 1e-12);
}

TEST_F(Story, CopiedProjectSharesTheWindowsButFreesNoneOfThem) {
  CProject project;
  MakeThreeStoreys(project);
  auto* free = new CDrawingWnd(nullptr, WINDOW_KIND_FREE, "Serbest");
  project.AddFreeWindow(free);
  // Rows count from 0, so two rows are needed before row 1 can be written.
  project.GetStory(1)->m_quakeY.SetRowCount(2);
  project.GetStory(1)->m_quakeY.At(1, 6) = 4.5;

  auto* copy = new CProject;
  // This gives the copy a storey of its own first, so CopyTo has to replace existing contents and
  // not just fill an empty project.
  copy->InitNew("Kopya");
  project.CopyTo(copy);
  ASSERT_EQ(copy->GetStoryCount(), 3);
  for (int32_t i = 0; i < 3; ++i) {
    // Both projects hold the same window pointer; OwnsWindow tells which storey frees it, and
    // after a copy that is still the original's.
    EXPECT_EQ(copy->GetStory(i)->GetWindow(), project.GetStory(i)->GetWindow());
    EXPECT_FALSE(copy->GetStory(i)->OwnsWindow());
    EXPECT_TRUE(project.GetStory(i)->OwnsWindow());
  }
  EXPECT_EQ(copy->GetFreeWindow(0), free);
  // Unlike the windows, the quake records are compared by content.
  EXPECT_EQ(copy->GetStory(1)->m_quakeY, project.GetStory(1)->m_quakeY);
  EXPECT_EQ(copy->m_baseStory, project.m_baseStory);
  delete copy;  // the sanitizers see any window freed here when the original frees it again

  // The original's windows are still whole.
  for (int32_t i = 0; i < 3; ++i)
    EXPECT_EQ(static_cast<CDrawingWnd*>(project.GetStory(i)->GetWindow())->GetOwnerStory(), project.GetStory(i));
  EXPECT_STREQ(static_cast<CDrawingWnd*>(project.GetFreeWindow(0))->GetTitle(), "Serbest");
}

TEST_F(Story, CeilingViewRetitlesThePlansAndTheFloorPlanRestoresThem) {
  CProject project;
  MakeThreeStoreys(project);
  // Needed before the titles are checked, because the ceiling title quotes a level that is worked
  // out from the elevation.
  project.RecomputeElevations();
  project.ToggleWorkingMode();
  EXPECT_EQ(project.m_workingMode, 1);
  project.GetStory(1)->SetName("ZEMİN");
  project.EnsureCeilingMode();  // already in the ceiling view: nothing changes
  auto* top = static_cast<CDrawingWnd*>(project.GetStory(0)->GetWindow());
  // Renamed while the ceiling view is on; back in the floor plan the title must be the new name
  // alone.
  project.GetStory(0)->SetName("1. KAT");
  project.ToggleWorkingMode();
  EXPECT_EQ(project.m_workingMode, 0);
  EXPECT_STREQ(top->GetTitle(), "1. KAT");
  project.EnsureCeilingMode();
  // The level is that of the ceiling, the storey's floor plus its height: 2.8 + 3.0 = 5.80.
  EXPECT_STREQ(top->GetTitle(), "1. KAT TAVANI,  5.80 KOTU");
}

TEST_F(Story, WindowsAreListedStoreysFirstAndOpenWindowsReopen) {
  CProject project;
  MakeThreeStoreys(project);
  auto* free = new CDrawingWnd(nullptr, WINDOW_KIND_FREE, "Serbest");
  auto* other = new CDrawingWnd(nullptr, WINDOW_KIND_FREE, "Diğer");
  project.AddFreeWindow(free);
  project.AddFreeWindow(other);
  // The three storey windows take indexes 0 to 2 and the free windows follow in the order they
  // were added, at 3 and 4. An index past the end gives null.
  ASSERT_EQ(project.GetWindowCount(), 5);
  EXPECT_EQ(project.GetWindow(1), project.GetStory(1)->GetWindow());
  EXPECT_EQ(project.GetWindow(4), other);
  EXPECT_EQ(project.GetWindow(5), nullptr);
  EXPECT_EQ(project.IndexOfWindow(free), 3);

  other->m_windowOpen = 1;
  project.m_activeWindowIndex = 4;
  // Only the window whose m_windowOpen flag is set gets opened, and the stored active index is
  // used up: it reads -1 afterwards.
  project.ReopenWindows();
  EXPECT_TRUE(other->IsOpen());
  EXPECT_FALSE(free->IsOpen());
  EXPECT_EQ(project.m_activeWindowIndex, -1);

  project.DeleteFreeWindow(other);  // closed and deleted; the sanitizers see it go
  EXPECT_EQ(project.GetFreeWindowCount(), 1);
  EXPECT_EQ(project.IndexOfWindow(free), 3);
}

}  // namespace

TEST_F(Story, APointOfTheFloorMovesWithTheFloorsTranslationAndRotation) {
  CProject project;
  project.InitNew("P");
  CStory* story = project.GetStory(0);
  // Case 2 (E3): u 0.01 m, v -0.02 m, theta 0.001 rad; case 5 holds other values that must not be read.
  story->m_floorDisplacements[0][2] = 0.01;
  story->m_floorDisplacements[1][2] = -0.02;
  story->m_floorDisplacements[2][2] = 0.001;
  story->m_floorDisplacements[0][5] = 9.0;
  story->m_floorDisplacements[1][5] = 9.0;
  story->m_floorDisplacements[2][5] = 9.0;
  const struct {
    double x, y;
    double dx, dy;
  } cases[] = {
      {0, 0, 0.01, -0.02},
      {3, -2, 0.01 + 0.001 * 2, -0.02 + 0.001 * 3},  // u - theta y, v + theta x
      {-4, 5, 0.01 - 0.001 * 5, -0.02 - 0.001 * 4},
  };
  for (const auto& c : cases) {
    // Starting at -1 shows up any output that the call leaves unwritten.
    double dx = -1, dy = -1, rotation = -1;
    // For (3, -2) the shifts are 0.01 - 0.001 x (-2) = 0.012 and -0.02 + 0.001 x 3 = -0.017; the
    // rotation is the same at every point of the floor.
    story->GetPointDisplacement(2, c.x, c.y, &dx, &dy, &rotation);
    EXPECT_DOUBLE_EQ(c.dx, dx) << c.x << " " << c.y;
    EXPECT_DOUBLE_EQ(c.dy, dy) << c.x << " " << c.y;
    EXPECT_DOUBLE_EQ(0.001, rotation);
  }
  // A case the analysis left untouched is at rest everywhere.
  double dx = -1, dy = -1, rotation = -1;
  // The point lies away from the origin, so a stray rotation in this case would also show in dx
  // and dy.
  story->GetPointDisplacement(13, 7, 8, &dx, &dy, &rotation);
  EXPECT_EQ(0.0, dx);
  EXPECT_EQ(0.0, dy);
  EXPECT_EQ(0.0, rotation);
}
