// Tests of the commands "COPY" and "COPY CONTOUR", driven through the window's mouse.
#include "commands/CopyCommand.h"

#include <gtest/gtest.h>

#include "model/LayerTable.h"
#include "tests/commands/TransformFixture.h"

#include "resources/commands.h"
namespace orv::testing {
namespace {

// The object cases place linked or plain objects in the plan, start the command by its id, click a
// base point and then read the copies from the buffer. With nothing selected, a picking stage
// comes before the base point. The contour case needs no click, since its command fills the
// application's contour buffer and ends as soon as it starts.
inline constexpr UINT kCopy = 12490;
inline constexpr UINT kCopyContour = 12510;

class CopyCommandTest : public TransformTest {
 protected:
  void SetUp() override {
    TransformTest::SetUp();
    MakeApp();
  }
};

TEST_F(CopyCommandTest, ACopiedChildTakesItsParentAlongAndTheLinksReachOnlyTheCopies) {
  CTestObject* wall = Linked(KIND_WALL, {0, 0}, {6, 0});
  CTestObject* door = Linked(KIND_DOOR_WINDOW, {2, 0}, {3, 0});
  CTestObject* window = Linked(KIND_DOOR_WINDOW, {4, 0}, {5, 0});
  door->LinkParent(wall, true);
  window->LinkParent(wall, true);  // a child of the wall left out of the copy
  door->Select();
  Start(kCopy);
  // A selection skips picking.
  EXPECT_EQ(plan_->GetLastPrompt(), static_cast<UINT>(IDS_PROMPT_BASE_POINT));
  ClickAt(1, 1);
  EXPECT_EQ(Current(), Base());

  const std::vector<CDrawObject*> copies = Buffered();
  ASSERT_EQ(copies.size(), 2u);  // the door and the wall it hangs on, in the window's order
  // Either order of the two copies is accepted here; the kind tells them apart.
  CDrawObject* wallCopy = copies[0]->GetKind() == KIND_WALL ? copies[0] : copies[1];
  CDrawObject* doorCopy = copies[0]->GetKind() == KIND_WALL ? copies[1] : copies[0];
  EXPECT_NE(wallCopy, wall);
  EXPECT_EQ(doorCopy->GetKind(), KIND_DOOR_WINDOW);
  // Relative to the base point.
  ExpectPoint(wallCopy, 0, {-1, -1});
  // The base point (1, 1) is subtracted from each point, so the wall's end (6, 0) becomes (5, -1).
  ExpectPoint(wallCopy, 1, {5, -1});
  ExpectPoint(doorCopy, 0, {1, -1});
  // The links reach only the copies.
  ASSERT_EQ(doorCopy->GetParentCount(), 1);
  // The buffered link still carries the handle of the original wall.
  EXPECT_EQ(doorCopy->m_parents[0], wall->GetHandle());
  // The wall has two children, but the unselected window must drop out of its copy's list.
  ASSERT_EQ(wallCopy->GetChildCount(), 1);
  EXPECT_EQ(wallCopy->m_children[0], door->GetHandle());
  // Trimming the copy's links must leave the original's alone.
  EXPECT_EQ(wall->GetChildCount(), 2);
  EXPECT_EQ(g_app->copyFromFreeWindow, 0);
  EXPECT_FALSE(door->HasStatus(OBJECT_SELECTED));
  EXPECT_FALSE(wall->HasStatus(OBJECT_SELECTED));
  EXPECT_EQ(plan_->GetSelectedCount(), 0);
  // The names of the layers go along.
  for (int32_t i = 0; i < 2; ++i) EXPECT_EQ(BufferedLayer(i), plan_->GetLayerTable()->GetLayer(0)->m_name);
}

TEST_F(CopyCommandTest, ACameraPathIsNeverCopied) {
  CTestObject* path = Linked(KIND_CAMPATH, {0, 0}, {6, 0});
  CTestObject* line = Linked(KIND_LINE, {0, 2}, {6, 2});
  path->Select();
  line->Select();
  Start(kCopy);
  ClickAt(0, 0);
  const std::vector<CDrawObject*> copies = Buffered();
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(copies[0]->GetKind(), KIND_LINE);
  // Although it is left out of the buffer, the path loses its selection too.
  EXPECT_FALSE(path->HasStatus(OBJECT_SELECTED));
}

TEST_F(CopyCommandTest, WithoutASelectionItPicksFirst) {
  CTestObject* line = Linked(KIND_LINE, {0, 2}, {6, 2});
  Start(kCopy);
  EXPECT_EQ(plan_->GetLastPrompt(), static_cast<UINT>(IDS_PROMPT_COPY_PICK));
  ClickAt(3, 2);
  EXPECT_TRUE(line->HasStatus(OBJECT_SELECTED));
  // The click only selects; the base point is asked for once picking is ended.
  EndPicking();
  EXPECT_EQ(plan_->GetLastPrompt(), static_cast<UINT>(IDS_PROMPT_BASE_POINT));
  ClickAt(0, 0);
  EXPECT_EQ(Buffered().size(), 1u);
}

TEST_F(CopyCommandTest, CopyContourTakesTheWindowsContourAtOnce) {
  plan_->m_contour = {{0, 0}, {10, 0}, {10, 8}, {0, 8}};
  Start(kCopyContour);
  EXPECT_EQ(Current(), Base());
  ASSERT_EQ(g_app->contourBuffer.size(), 4u);
  // Corner 2 keeps its plan coordinates, as no base point is subtracted.
  EXPECT_DOUBLE_EQ(g_app->contourBuffer[2].x, 10);
  EXPECT_DOUBLE_EQ(g_app->contourBuffer[2].y, 8);
}

}  // namespace
}  // namespace orv::testing
