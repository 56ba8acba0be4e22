// Scenarios of the line command driven through the plan window's input: single lines, chains with their own undo
// records and the local undo, rectangles on the side of the mouse in one undo, refused repeated points, the cancel
// that leaves no line and no node, and the inverted rubber band that leaves no pixels behind.
#include "placement/LineCommand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "drafting/Line.h"
#include "model/GeneralOptions.h"
#include "model/Node.h"
#include "model/UndoRecords.h"
#include "platform/testing/WindowCapture.h"
#include "tests/placement/PlacementFixture.h"

namespace orv::testing {
namespace {

constexpr UINT kLineSingle = 12560;
constexpr UINT kLineMulti = 12930;
constexpr UINT kLineRectangle = 12940;
constexpr UINT kLocalUndo = 11540;
constexpr UINT kEscape = 27;

class LineCommandTest : public PlacementTest {
 protected:
  // The cast gives null both when no command runs and when another kind of command does, so a null
  // here is how the tests see that the line command has ended.
  CLineCommand* Command() const { return dynamic_cast<CLineCommand*>(Running()); }
  std::vector<CDrawObject*> Lines() const { return ObjectsOfKind(KIND_LINE); }
  // Sends the menu command straight to the plan window, then drains the message queue so that work
  // posted by the command is finished before the test looks at the lines.
  void LocalUndo() {
    plan_->SendMessage(WM_COMMAND, kLocalUndo, 0);
    PumpUntilIdle();
  }
  // Compares the ends in order: a line drawn from b to a fails even though it covers the same
  // ground. The null check comes first because the coordinates are read through the pointer, and
  // the text names the line in a failure.
  static void ExpectLine(const CDrawObject* line, Point2D a, Point2D b, const std::string& what) {
    ASSERT_NE(line, nullptr) << what;
    EXPECT_NEAR(line->m_x[0], a.x, 1e-9) << what;
    EXPECT_NEAR(line->m_y[0], a.y, 1e-9) << what;
    EXPECT_NEAR(line->m_x[1], b.x, 1e-9) << what;
    EXPECT_NEAR(line->m_y[1], b.y, 1e-9) << what;
  }
};

// The mouse rests at (3, 2) but the click comes at (4, 2), so the expected end shows that the
// click fixes the point and not the last move before it.
TEST_F(LineCommandTest, ASingleLineTakesTwoClicksAndEndsTheCommand) {
  SendCommand(kLineSingle);
  ASSERT_NE(Command(), nullptr);
  EXPECT_EQ(Prompt(), "Çizginin ilk noktasını belirleyin.");
  ClickAt(1, 1);
  EXPECT_EQ(Prompt(), "Çizginin ikinci noktasını belirleyin.");
  MoveTo(3, 2);
  ClickAt(4, 2);
  ASSERT_EQ(Lines().size(), 1u);
  ExpectLine(Lines()[0], {1, 1}, {4, 2}, "line");
  EXPECT_EQ(plan_->GetUndoSize(), 1);
  EXPECT_EQ(Command(), nullptr);
  plan_->Undo();
  EXPECT_TRUE(Lines().empty());
}

TEST_F(LineCommandTest, AChainOfThreeClicksAndTheRightButtonLeavesTwoLinesWithTheirOwnUndoRecords) {
  // The right button that is not the menu button.
  g_generalOptions->m_rightButtonMenu = 0;
  SendCommand(kLineMulti);
  ClickAt(0, 0);
  ClickAt(4, 0);
  ClickAt(4, 3);
  MoveTo(1, 5);
  // The right click at (1, 5) only ends the chain. If it counted as a point there would be a third
  // line from (4, 3), and the count of two below would fail.
  ClickAt(1, 5, MouseButton::Right);
  EXPECT_EQ(Command(), nullptr);
  const std::vector<CDrawObject*> lines = Lines();
  ASSERT_EQ(lines.size(), 2u);
  ExpectLine(lines[0], {0, 0}, {4, 0}, "A-B");
  ExpectLine(lines[1], {4, 0}, {4, 3}, "B-C");
  ASSERT_EQ(plan_->GetUndoSize(), 2);
  plan_->Undo();
  ASSERT_EQ(Lines().size(), 1u);
  ExpectLine(Lines()[0], {0, 0}, {4, 0}, "A-B after one undo");
}

// With A (0, 0), B (4, 0) and C (4, 3), the first local undo removes B-C and moves the start back
// to B, and the second removes A-B and moves it back to A. The third finds only the start left and
// changes nothing, so the command keeps running with one start point and the next click draws from
// A.
TEST_F(LineCommandTest, TheLocalUndoTakesAChainBackStepByStepAndNothingAtItsStart) {
  SendCommand(kLineMulti);
  ClickAt(0, 0);
  ClickAt(4, 0);
  ClickAt(4, 3);
  ASSERT_EQ(Lines().size(), 2u);
  LocalUndo();
  ASSERT_EQ(Lines().size(), 1u);
  ExpectLine(Lines()[0], {0, 0}, {4, 0}, "A-B left");
  ASSERT_NE(Command(), nullptr);
  ASSERT_NE(Command()->GetLineInHand(), nullptr);
  EXPECT_EQ(Command()->GetLineInHand()->m_x[0], 4);  // the rubber band starts at B again
  LocalUndo();
  EXPECT_TRUE(Lines().empty());
  EXPECT_EQ(Command()->GetLineInHand()->m_x[0], 0);
  EXPECT_EQ(Command()->GetStartCount(), 1);
  LocalUndo();
  EXPECT_EQ(Command()->GetStartCount(), 1);
  // The local undo has to take the chain's records back as well as its lines; otherwise a plain
  // undo would later meet a line that is already gone.
  EXPECT_EQ(plan_->GetUndoPosition(), 0);
  // The chain goes on from A.
  ClickAt(0, 2);
  ASSERT_EQ(Lines().size(), 1u);
  ExpectLine(Lines()[0], {0, 0}, {0, 2}, "A-D");
}

TEST_F(LineCommandTest, ARectangleLiesOnTheSideOfTheMouseAndGoesInOneUndo) {
  struct Case {
    Point2D third;
    double y;  // of the side opposite the base
  };
  // The base runs along y = 0 from x = 0 to 4, so the y of the third click alone gives the depth.
  // Its x, 2 or 3, lies short of the base's end and must not shorten the rectangle, which the
  // check of the greatest x against 4 proves.
  const Case cases[] = {{{2, -2}, -2}, {{3, 1.5}, 1.5}};
  for (const Case& c : cases) {
    SendCommand(kLineRectangle);
    EXPECT_EQ(Prompt(), "Dörtlü çizginin ilk noktasını belirleyin.");
    ClickAt(0, 0);
    EXPECT_EQ(Prompt(), "Dörtlü çizginin ikinci noktasını belirleyin.");
    ClickAt(4, 0);
    EXPECT_EQ(Prompt(), "Dörtlü çizginin üçüncü ve dördüncü noktalarını belirleyin.");
    // The mouse crosses the base line: the rectangle flips with it.
    MoveTo(c.third.x, -c.third.y);
    MoveTo(c.third.x, c.third.y);
    // Taken just before the closing click, so the difference counts only what that click records:
    // one record for each of the four sides. The single Undo further down must still take all four
    // back together, and it also empties the plan for the next case.
    const int32_t undo = plan_->GetUndoPosition();
    ClickAt(c.third.x, c.third.y);
    const std::vector<CDrawObject*> lines = Lines();
    ASSERT_EQ(lines.size(), 4u) << c.y;
    // Each side starts where the one before it ends, the last closing on the first.
    for (int i = 0; i < 4; ++i) {
      // The remainder wraps the index, so side 3 is compared with side 0 and the outline is
      // closed.
      const CDrawObject* next = lines[static_cast<size_t>((i + 1) % 4)];
      EXPECT_NEAR(lines[static_cast<size_t>(i)]->m_x[1], next->m_x[0], 1e-9);
      EXPECT_NEAR(lines[static_cast<size_t>(i)]->m_y[1], next->m_y[0], 1e-9);
    }
    double minY = 0, maxY = 0, maxX = 0;
    for (const CDrawObject* line : lines)
      for (int k = 0; k < 2; ++k) {
        minY = std::min(minY, line->m_y[static_cast<size_t>(k)]);
        maxY = std::max(maxY, line->m_y[static_cast<size_t>(k)]);
        maxX = std::max(maxX, line->m_x[static_cast<size_t>(k)]);
      }
    // For the third point (2, -2) the lowest y must be -2 and the highest 0; for (3, 1.5) the
    // highest must be 1.5 and the lowest 0.
    EXPECT_NEAR(c.y < 0 ? minY : maxY, c.y, 1e-9);
    EXPECT_NEAR(c.y < 0 ? maxY : minY, 0, 1e-9);
    EXPECT_NEAR(maxX, 4, 1e-9);
    EXPECT_EQ(plan_->GetUndoPosition(), undo + 4);
    plan_->Undo();
    EXPECT_TRUE(Lines().empty()) << c.y;
  }
}

// A refused click keeps the command and its start point. The start is (1, 1) at first and (3, 1)
// once a line is drawn, so the refusal is tried against both the first point and a chained one.
TEST_F(LineCommandTest, AClickOnThePreviousPointIsRefused) {
  SendCommand(kLineMulti);
  ClickAt(1, 1);
  ClickAt(1, 1);
  EXPECT_EQ(Prompt(), "Başlangıç ve bitiş noktaları aynı olamaz !");
  EXPECT_TRUE(Lines().empty());
  ClickAt(3, 1);
  ASSERT_EQ(Lines().size(), 1u);
  ClickAt(3, 1);
  EXPECT_EQ(Prompt(), "Başlangıç ve bitiş noktaları aynı olamaz !");
  EXPECT_EQ(Lines().size(), 1u);
  ASSERT_NE(Command(), nullptr);
}

TEST_F(LineCommandTest, EscapeAfterTheFirstClickLeavesNoLineAndNoNode) {
  const int32_t nodes = NodeCount();
  SendCommand(kLineSingle);
  ClickAt(2, 2);
  // The first click already puts a node in the plan, before any line exists. The cancel has to
  // remove it again, or every abandoned line would leave a stray node behind.
  EXPECT_EQ(NodeCount(), nodes + 1);
  MoveTo(5, 4);
  Char(kEscape);
  EXPECT_TRUE(Lines().empty());
  EXPECT_EQ(NodeCount(), nodes);
  EXPECT_EQ(plan_->GetUndoSize(), 0);
  EXPECT_EQ(Command(), nullptr);
}

// Builds the line by hand instead of through the command, so that attaching, purging, undo and
// redo can be checked one step at a time.
TEST_F(LineCommandTest, TheNodesALineIsAttachedToOutliveAPurgeAndTakeItBackOnRedo) {
  auto* line = new CLine(plan_);
  line->SetNodeXY(0, 1, 1);
  line->SetNodeXY(1, 4, 2);
  line->AssignHandle();
  plan_->GetObjectTable()->Add(line);
  CNode* start = line->AttachNode(0);
  CNode* end = line->AttachNode(1);
  ASSERT_NE(start, nullptr);
  ASSERT_NE(end, nullptr);
  plan_->TruncateRedo();
  plan_->PushUndo(new CUndoCreate(line, true));
  plan_->PurgeUnusedNodes();
  EXPECT_EQ(line->GetNode(0), start);
  EXPECT_EQ(line->GetNode(1), end);
  EXPECT_TRUE(start->HasMember(line));
  EXPECT_TRUE(end->HasMember(line));
  // Taken back, the line leaves its nodes unused; brought again, it stands on nodes at its points.
  plan_->Undo();
  EXPECT_TRUE(Lines().empty());
  // Purging between undo and redo removes the nodes the line had, so the redo cannot lean on them.
  // That is why the loop below checks membership and position rather than comparing with the
  // earlier pointers.
  plan_->PurgeUnusedNodes();
  plan_->Redo();
  ASSERT_EQ(Lines().size(), 1u);
  plan_->PurgeUnusedNodes();
  for (int32_t i = 0; i < 2; ++i) {
    CNode* node = Lines()[0]->GetNode(i);
    ASSERT_NE(node, nullptr) << i;
    EXPECT_TRUE(node->HasMember(Lines()[0])) << i;
    EXPECT_EQ(node->GetX(), Lines()[0]->m_x[i]) << i;
  }
}

TEST_F(LineCommandTest, TheRubberBandLeavesNoPixelsBehind) {
  const auto before = CaptureWindow(plan_->m_hWnd);
  SendCommand(kLineRectangle);
  ClickAt(1, 1);
  MoveTo(5, 3);
  ClickAt(6, 1);
  MoveTo(4, 4);
  const auto shown = CaptureWindow(plan_->m_hWnd);
  // Proves that the capture sees the rubber band. Without it, the final comparison would also pass
  // if nothing had ever been drawn.
  EXPECT_GT(Difference(*before, *shown).pixels, 0);
  Char(kEscape);
  const auto after = CaptureWindow(plan_->m_hWnd);
  EXPECT_EQ(Difference(*before, *after).pixels, 0);
  EXPECT_TRUE(Lines().empty());
}

}  // namespace
}  // namespace orv::testing
