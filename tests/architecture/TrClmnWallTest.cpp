// "TRCLMN" with a wall as its target, driven by clicks in the plan: the column's face moves onto the wall's side face
// nearer to the click, a slanted wall makes a polygon column, and one undo restores the column.
#include <gtest/gtest.h>

#include <cmath>

#include "architecture/wall/Wall.h"
#include "commands/StructureServices.h"
#include "commands/TrClmnCommand.h"
#include "platform/testing/PlatformTest.h"
#include "structure/StructureLayerServices.h"
#include "tests/commands/TransformFixture.h"

#include "resources/shared.h"
namespace orv::testing {
namespace {

inline constexpr UINT kTrClmn = 14260;
inline constexpr double kClose = 1e-9;

class TrClmnWallTest : public TransformTest {
 protected:
  void SetUp() override {
    TransformTest::SetUp();
    CWall::Register(true);
    SetStructureServices(&structure_);
    // Walls are picked in the working mode that shows both the structure and the architecture.
    project_->m_workingMode = 0;
  }
  void TearDown() override {
    SetStructureServices(nullptr);
    TransformTest::TearDown();
    CWall::Register(false);
  }
  // A wall 0.2 thick centred on the line from a to b, shaped as the wall command leaves it.
  CWall* AddWall(Point2D a, Point2D b) {
    auto* wall = new CWall(plan_, KIND_WALL);
    wall->m_thickness = 0.2;
    wall->m_delta = 0.1;
    wall->SetNodeXY(0, a.x, a.y);
    wall->SetNodeXY(1, b.x, b.y);
    wall->AssignHandle();
    wall->NormalizeDirection();
    wall->AddToWindow(plan_, 0);
    wall->RebuildGeometry();
    wall->RecomputeExtent();
    return wall;
  }
  void Remove(CDrawObject* object) {
    object->Detach();
    delete static_cast<CDrawObject*>(plan_->GetObjectTable()->Remove(object->GetHandle()));
  }
  CStructureCommandServices structure_;
};

TEST_F(TrClmnWallTest, TheTopFaceMovesOntoTheWallFaceNearerTheClick) {
  // The 0.4 × 0.6 column on (5, 5) reaches from y 4.7 to 5.3; the wall along y 5.5 has its faces at 5.4 and 5.6.
  struct Case {
    const char* what;
    Point2D targetClick;
    double yLength, deltaY;
  };
  const Case cases[] = {
      {"near face", {2, 5.43}, 0.7, 0.4},
      {"far face", {2, 5.57}, 0.9, 0.6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CColumn* column = RealColumn({5, 5}, 0.4, 0.6);
    CWall* wall = AddWall({0, 5.5}, {10, 5.5});
    Start(kTrClmn);
    ClickAt(5, 5);
    ClickAt(5.0, 5.29);
    EXPECT_EQ(plan_->GetLastPrompt(), static_cast<UINT>(IDS_PROMPT_TRCLMN_TARGET));
    ClickAt(c.targetClick.x, c.targetClick.y);
    EXPECT_NEAR(column->m_xLength, 0.4, kClose);
    EXPECT_NEAR(column->m_yLength, c.yLength, kClose);
    EXPECT_NEAR(column->m_deltaY, c.deltaY, kClose);
    EXPECT_NEAR(column->m_origin.y, 5, kClose);
    EXPECT_EQ(Current(), Base());
    plan_->Undo();
    const std::vector<CDrawObject*> columns = Others(KIND_COLUMN, {});
    ASSERT_EQ(columns.size(), 1u);
    EXPECT_NEAR(columns[0]->GetMeasureField("YLENGTH"), 0.6, kClose);
    // The next case starts from an empty plan.
    Remove(columns[0]);
    Remove(wall);
  }
}

TEST_F(TrClmnWallTest, ASlantedWallFaceTurnsTheColumnIntoAPolygonColumnUndoneInOneStep) {
  CColumn* column = RealColumn({5, 5}, 0.4, 0.6);
  column->SetEntityId("S1");
  plan_->m_nameCounters[COUNTER_COLUMN] = 4;
  // Centre line y = 5.3 + 0.04 x; the lower face lies 0.1 below it across the wall: y = 5.3 + 0.04 x − 0.1·√1.0016.
  AddWall({0, 5.3}, {10, 5.7});
  const auto lowerFace = [](double x) { return 5.3 + 0.04 * x - 0.1 * std::sqrt(1.0016); };
  Start(kTrClmn);
  ClickAt(5, 5);
  ClickAt(5.0, 5.29);
  // Inside the wall, nearer its lower face (5.280) than its upper one (5.480).
  ClickAt(2, 5.31);
  EXPECT_EQ(Current(), Base());
  EXPECT_FALSE(InWindow(column));
  const std::vector<CDrawObject*> columns = Others(KIND_COLUMN, {});
  ASSERT_EQ(columns.size(), 1u);
  auto* polygon = static_cast<CColumn*>(columns[0]);
  EXPECT_EQ(polygon->m_columnType, COLUMN_TYPE_POLYGON);
  EXPECT_STREQ(polygon->m_entityId, "S4");
  EXPECT_NEAR(polygon->m_origin.x, 5, kClose);
  EXPECT_NEAR(polygon->m_origin.y, 5, kClose);
  // Clockwise from the lowest (then leftmost) corner; the top edge now lies on the wall's lower face.
  const Point2D expected[4] = {{4.8, 4.7}, {4.8, lowerFace(4.8)}, {5.2, lowerFace(5.2)}, {5.2, 4.7}};
  ASSERT_EQ(polygon->GetPointCount(), 4);
  for (int32_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(polygon->m_x[i], expected[i].x, kClose) << i;
    EXPECT_NEAR(polygon->m_y[i], expected[i].y, kClose) << i;
  }
  plan_->Undo();
  const std::vector<CDrawObject*> back = Others(KIND_COLUMN, {});
  ASSERT_EQ(back.size(), 1u);
  EXPECT_STREQ(back[0]->m_entityId, "S1");
  EXPECT_EQ(back[0]->GetMeasureField("COLUMNTYPE"), 0.0);
  EXPECT_NEAR(back[0]->GetMeasureField("YLENGTH"), 0.6, kClose);
}

}  // namespace
}  // namespace orv::testing
