// Tests of the commands "PASTE" and "PASTE CONTOUR", driven through the window's mouse and the message boxes.
#include "commands/PasteCommand.h"

#include <gtest/gtest.h>

#include "model/ObjectSettings.h"
#include "platform/testing/PlatformTest.h"
#include "tests/commands/TransformFixture.h"

#include "resources/commands.h"
namespace orv::testing {
namespace {

inline constexpr UINT kCopy = 12490;
inline constexpr UINT kPaste = 12540;
inline constexpr UINT kCopyContour = 12510;
inline constexpr UINT kPasteContour = 12520;

class PasteCommandTest : public TransformTest {
 protected:
  void SetUp() override {
    TransformTest::SetUp();
    MakeApp();
    // With this option set, a paste is placed by clicks; tests that clear it get a yes or no
    // question instead.
    g_objectSettings->m_drafting.m_pasteTakesCoordinates = 1;
  }
  // Copies the objects with the base point given.
  void CopyAt(std::initializer_list<CDrawObject*> objects, Point2D base) {
    // The copy command takes the objects selected when it starts, so they are selected first and
    // the one click gives the base point.
    for (CDrawObject* object : objects) object->Select();
    Start(kCopy);
    ClickAt(base.x, base.y);
    ASSERT_EQ(Current(), Base());
  }
  // Pastes with the base point landing on the point.
  void PasteAt(Point2D at) {
    Start(kPaste);
    ASSERT_EQ(plan_->GetLastPrompt(), static_cast<UINT>(IDS_PROMPT_BASE_POINT));
    ClickAt(at.x, at.y);
    EXPECT_EQ(plan_->GetLastPrompt(), static_cast<UINT>(IDS_PROMPT_PASTE_OFFSET));
    // The mouse moves away and the second click returns to the first point, so the offset is zero
    // and the objects stay where the first click put them.
    MoveTo(at.x + 1, at.y + 1);
    ClickAt(at.x, at.y);
    EXPECT_EQ(Current(), Base());
  }
};

// Just the door is copied, yet two objects are pasted: its parent wall comes along, and the new
// door hangs on the new wall and not on the original.
TEST_F(PasteCommandTest, APastedChildAndItsParentAreLinkedAgainUnderNewHandles) {
  CTestObject* wall = Linked(KIND_WALL, {0, 0}, {6, 0});
  CTestObject* door = Linked(KIND_DOOR_WINDOW, {2, 0}, {3, 0});
  door->LinkParent(wall, true);
  CopyAt({door}, {0, 0});
  const int32_t count = ObjectCount();
  const int32_t undoBefore = plan_->GetUndoSize();
  PasteAt({0, 5});

  ASSERT_EQ(ObjectCount(), count + 2);
  const std::vector<CDrawObject*> walls = Others(KIND_WALL, {wall});
  const std::vector<CDrawObject*> doors = Others(KIND_DOOR_WINDOW, {door});
  ASSERT_EQ(walls.size(), 1u);
  ASSERT_EQ(doors.size(), 1u);
  ExpectPoint(walls[0], 0, {0, 5});
  ExpectPoint(doors[0], 1, {3, 5});
  EXPECT_NE(walls[0]->GetHandle(), wall->GetHandle());
  EXPECT_NE(doors[0]->GetHandle(), door->GetHandle());
  ASSERT_EQ(doors[0]->GetParentCount(), 1);
  EXPECT_EQ(doors[0]->GetParent(0), walls[0]);
  ASSERT_EQ(walls[0]->GetChildCount(), 1);
  EXPECT_EQ(walls[0]->GetChild(0), doors[0]);
  // The originals keep their own links.
  EXPECT_EQ(door->GetParent(0), wall);
  // The original wall still has one child, so the pasted door has not been added to it.
  ASSERT_EQ(wall->GetChildCount(), 1);
  // The buffer is back about its base point.
  for (CDrawObject* object : Buffered())
    if (object->GetKind() == KIND_WALL) ExpectPoint(object, 0, {0, 0});

  // The paste leaves four undo entries, and one Undo takes them all back together.
  ASSERT_EQ(plan_->GetUndoSize(), undoBefore + 4);
  plan_->Undo();
  EXPECT_EQ(plan_->GetUndoPosition(), undoBefore);
  EXPECT_EQ(ObjectCount(), count);
}

TEST_F(PasteCommandTest, PastingTwiceAtOnePointAddsTheDraftingAgainAndDropsTheOtherDuplicates) {
  CLine* line = RealLine({0, 0}, {3, 0});
  CArc* arc = RealArc({0, 1}, {2, 1}, {1, 2});
  CCircle* circle = RealCircle({5, 1}, 1);
  CColumn* column = RealColumn({8, 0}, 0.4, 0.4);
  CTestObject* wall = Linked(KIND_WALL, {0, -2}, {6, -2});
  CTestObject* child = Linked(KIND_LINE, {1, -2}, {2, -2});
  child->LinkParent(wall, true);
  // The base point is the origin, so pasting at (0, 6) moves each object up by 6, clear of the
  // originals.
  CopyAt({line, arc, circle, column, wall, child}, {0, 0});
  const int32_t count = ObjectCount();
  PasteAt({0, 6});
  EXPECT_EQ(ObjectCount(), count + 6);
  // The second paste lands exactly on the first, so each object now meets an equal one in its
  // place.
  PasteAt({0, 6});
  // The lines (the test child among them), the arc and the circle came again; the column and the wall did not.
  EXPECT_EQ(ObjectCount(), count + 6 + 4);
  // Each paste adds two lines, the plain one and the wall's child, which makes four besides the
  // originals.
  EXPECT_EQ(Others(KIND_LINE, {line, child}).size(), 4u);
  EXPECT_EQ(Others(KIND_ARC, {arc}).size(), 2u);
  EXPECT_EQ(Others(KIND_CIRCLE, {circle}).size(), 2u);
  EXPECT_EQ(Others(KIND_COLUMN, {column}).size(), 1u);
  const std::vector<CDrawObject*> walls = Others(KIND_WALL, {wall});
  ASSERT_EQ(walls.size(), 1u);
  // The second child hangs on the wall the first paste placed, which lists it.
  EXPECT_EQ(walls[0]->GetChildCount(), 2);
  for (int32_t i = 0; i < walls[0]->GetChildCount(); ++i) {
    CDrawObject* pasted = walls[0]->GetChild(i);
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(pasted->GetParent(0), walls[0]);
  }
}

TEST_F(PasteCommandTest, WithTheOptionClearItAsksAndTheBasePointLandsOnTheOrigin) {
  CLine* line = RealLine({2, 3}, {5, 3});
  CopyAt({line}, {1, 1});
  // The option is cleared after the copy, which still needs its base point from a click; from here
  // on the paste asks a question and takes no point.
  g_objectSettings->m_drafting.m_pasteTakesCoordinates = 0;
  const int32_t count = ObjectCount();
  // The answer no adds nothing and leads back to the base command.
  ExpectMessageBox(IDNO, "Emin misiniz ?");
  Start(kPaste);
  EXPECT_EQ(Current(), Base());
  EXPECT_EQ(ObjectCount(), count);
  ExpectMessageBox(IDYES, "Emin misiniz ?");
  Start(kPaste);
  EXPECT_EQ(Current(), Base());
  EXPECT_EQ(PendingMessageBoxAnswers(), 0u);
  const std::vector<CDrawObject*> lines = Others(KIND_LINE, {line});
  ASSERT_EQ(lines.size(), 1u);
  // The base point (1, 1) moves to (0, 0), so everything shifts by (-1, -1): (2, 3) becomes (1, 2)
  // and (5, 3) becomes (4, 2).
  ExpectPoint(lines[0], 0, {1, 2});
  ExpectPoint(lines[0], 1, {4, 2});
}

// Nothing has been copied here, so the command shows its message and ends without asking for a
// point.
TEST_F(PasteCommandTest, AnEmptyBufferIsSaid) {
  ExpectMessageBox(IDOK, "Bellekte kopyalanacak birşey yok.");
  Start(kPaste);
  EXPECT_EQ(Current(), Base());
  EXPECT_EQ(PendingMessageBoxAnswers(), 0u);
}

TEST_F(PasteCommandTest, PlanObjectsStayOutOfFreeDrawingsButFreeDrawingObjectsGoIntoPlans) {
  CLine* line = RealLine({2, 3}, {5, 3});
  CopyAt({line}, {0, 0});
  CDrawingWnd* sheet = frame_->NewDrawingWindow("2D", false, false);
  PumpUntilIdle();
  ASSERT_NE(sheet, nullptr);
  // With the option clear the paste needs no clicks, so a refused paste and an accepted one differ
  // just in the message box and the object count.
  g_objectSettings->m_drafting.m_pasteTakesCoordinates = 0;
  ExpectMessageBox(IDOK, "sadece kat pencerelerine");
  frame_->StartCommand(sheet, kPaste);
  PumpUntilIdle();
  // The refusal comes before any object is added, so the sheet stays empty.
  EXPECT_EQ(sheet->GetObjectTable()->GetCount(), 0);

  // Copied from the sheet, the objects go into the plan.
  auto* drawn = new CLine(sheet);
  drawn->SetNodeXY(1, 2, 0);
  drawn->AssignHandle();
  sheet->GetObjectTable()->Add(drawn);
  drawn->Select();
  frame_->StartCommand(sheet, kCopy);
  PumpUntilIdle();
  // Grid snap is turned off so that the click below is not pulled to a grid point.
  sheet->m_gridSnap = 0;
  RECT client;
  sheet->GetClientRect(&client);
  // The window shows one unit per 20 pixels of the client area and starts at -10, which puts the
  // origin about 200 pixels in, where it can be clicked.
  sheet->ZoomWindow({-10, -10, -10 + client.right / 20.0, -10 + client.bottom / 20.0});
  PumpUntilIdle();
  double x, y;
  sheet->WorldToDevice(0, 0, &x, &y);
  Click(sheet->m_hWnd, POINT{static_cast<LONG>(std::lround(x)), static_cast<LONG>(std::lround(y))});
  PumpUntilIdle();
  EXPECT_EQ(sheet->GetCurrentCommand(), sheet->GetBaseCommand());
  // Copying from the sheet replaces the line copied from the plan: the buffer holds one object and
  // not two.
  ASSERT_EQ(Buffered().size(), 1u);
  // The flag records that the buffer came from a free drawing.
  EXPECT_EQ(g_app->copyFromFreeWindow, 1);
  ExpectMessageBox(IDYES, "Emin misiniz ?");
  const int32_t count = ObjectCount();
  Start(kPaste);
  EXPECT_EQ(ObjectCount(), count + 1);
  EXPECT_EQ(PendingMessageBoxAnswers(), 0u);
}

TEST_F(PasteCommandTest, AnotherStoreyTakesTheContourAndOneUndoGivesItsOwnBack) {
  plan_->m_contour = {{0, 0}, {10, 0}, {10, 8}, {0, 8}};
  Start(kCopyContour);
  CDrawingWnd* upper = AddStorey("1. KAT");
  project_->GetStory(0)->ShowPlanWindow(false);
  PumpUntilIdle();
  // The upper storey starts with a contour of three points, so the four points after the paste,
  // and the three after the undo, show which contour it holds.
  upper->m_contour = {{0, 0}, {4, 0}, {4, 4}};
  g_objectSettings->m_drafting.m_pasteTakesCoordinates = 0;
  const int32_t undoBefore = upper->GetUndoSize();
  frame_->StartCommand(upper, kPasteContour);
  PumpUntilIdle();
  ASSERT_EQ(upper->m_contour.size(), 4u);
  // The contour keeps its coordinates: its third corner is (10, 8) in the upper storey as in the
  // lower.
  EXPECT_DOUBLE_EQ(upper->m_contour[2].x, 10);
  EXPECT_DOUBLE_EQ(upper->m_contour[2].y, 8);
  // The limits follow the contour: the axis border lies round it.
  double maxX = -1e9;
  for (const Point2D& p : upper->GetAxisBorder()) maxX = std::max(maxX, p.x);
  EXPECT_GT(maxX, 10.0);
  // Unlike the paste of objects, the contour takes a single undo entry.
  ASSERT_EQ(upper->GetUndoSize(), undoBefore + 1);
  upper->Undo();
  ASSERT_EQ(upper->m_contour.size(), 3u);
  EXPECT_DOUBLE_EQ(upper->m_contour[1].x, 4);
}

}  // namespace
}  // namespace orv::testing
