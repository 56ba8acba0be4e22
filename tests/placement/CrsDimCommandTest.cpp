// Scenarios of "CRSDIM": clicked points and the crossings of selected lines measured along a drawn axis as one
// block in one undo step, with upright texts, the Lokal Undo of a point, and the refusals.
#include "placement/CrsDimCommand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "drafting/Block.h"
#include "drafting/Line.h"
#include "platform/testing/ModalScript.h"
#include "tests/placement/PlacementFixture.h"

namespace orv::testing {
namespace {

constexpr UINT kCrsDim = 13310;
constexpr UINT kCrsDimSettings = 13320;
constexpr UINT kCrsDimCommandTestLocalUndo = 11540;

class CrsDimCommandTest : public PlacementTest {
 protected:
  void SetUp() override {
    PlacementTest::SetUp();
    saved_ = g_objectSettings->m_dimension;
    CDimensionSettings& s = g_objectSettings->m_dimension;
    s.m_rowEnabled[0] = s.m_rowEnabled[3] = 1;
    s.m_decimals = 2;
    s.m_unitCm = 0;
    s.m_lineExtension = 0.1;
    s.m_rowSpacing = 0.4;
    s.m_terminatorSize = 0.1;
    s.m_textOffset = 0;
  }
  void TearDown() override {
    g_objectSettings->m_dimension = saved_;
    PlacementTest::TearDown();
  }
  CDrawObject* SelectedLine(Point2D a, Point2D b) {
    auto* line = new CLine(plan_);
    line->SetNodeXY(0, a.x, a.y);
    line->SetNodeXY(1, b.x, b.y);
    line->AssignHandle();
    plan_->GetObjectTable()->Add(line);
    line->UpdatePoints();
    plan_->BeginDraw();
    line->Select();
    plan_->EndDraw();
    return line;
  }
  // Points at x = 0 and 5 on y = 0, three selected lines crossing y = 0 at x = 1, 2 and 3, and the axis from `from`
  // to `to`.
  void MeasureAcross(Point2D from, Point2D to) {
    for (double x : {1.0, 2.0, 3.0}) SelectedLine({x, -1.5}, {x, 1.5});
    SendCommand(kCrsDim);
    EXPECT_EQ(Prompt(), "Noktaları verin.");
    ClickAt(0, 0);
    ClickAt(5, 0);
    ClickAt(4, 5, MouseButton::Right);
    EXPECT_EQ(Prompt(), "Aksın ilk noktasını verin.");
    ClickAt(from.x, from.y);
    EXPECT_EQ(Prompt(), "Aksın ikinci noktasını verin.");
    MoveTo((from.x + to.x) / 2, from.y);
    ClickAt(to.x, to.y);
  }
  CBlock* OnlyBlock() const {
    const std::vector<CDrawObject*> blocks = ObjectsOfKind(KIND_BLOCK);
    return blocks.size() == 1 ? dynamic_cast<CBlock*>(blocks[0]) : nullptr;
  }
  static std::multiset<std::string> Texts(const CBlock* block) {
    std::multiset<std::string> texts;
    for (int32_t i = 0; i < block->GetTextCount(); ++i) texts.insert(block->GetText(i).text);
    return texts;
  }

  CDimensionSettings saved_;
};

// Five points at x = 0, 1, 2, 3, 5: one detail line, a circle at each point, four detail texts; the total line
// 0.4 below with its two circles and its text.
TEST_F(CrsDimCommandTest, TwoPointsAndThreeCrossingLinesGiveFiveSortedPointsInOneBlockAndOneUndoStep) {
  MeasureAcross({-1, 0.5}, {6, 0.5});
  CBlock* block = OnlyBlock();
  ASSERT_NE(block, nullptr);
  ASSERT_EQ(block->GetLineCount(), 2);
  ASSERT_EQ(block->GetCircleCount(), 7);
  ASSERT_EQ(block->GetTextCount(), 5);
  // The points are projected on the axis at y = 0.5.
  std::vector<double> xs;
  for (int32_t i = 2; i < 7; ++i) {
    EXPECT_NEAR(block->GetCircle(i).cy, 0.5, 1e-9);
    EXPECT_NEAR(block->GetCircle(i).radius, 0.05, 1e-12);
    xs.push_back(block->GetCircle(i).cx);
  }
  const std::vector<double> expected = {0, 1, 2, 3, 5};
  for (size_t i = 0; i < 5; ++i) EXPECT_NEAR(xs[i], expected[i], 1e-9);
  const BlockLine& detail = block->GetLine(0);
  EXPECT_NEAR(std::min(detail.x1, detail.x2), -0.1, 1e-9);
  EXPECT_NEAR(std::max(detail.x1, detail.x2), 5.1, 1e-9);
  const BlockLine& total = block->GetLine(1);
  EXPECT_NEAR(total.y1, 0.1, 1e-9);
  EXPECT_NEAR(total.y2, 0.1, 1e-9);
  EXPECT_EQ(Texts(block), (std::multiset<std::string>{"5", "1", "1", "1", "2"}));
  for (CDrawObject* line : ObjectsOfKind(KIND_LINE)) EXPECT_FALSE(line->HasStatus(OBJECT_SELECTED));

  plan_->Undo();
  EXPECT_EQ(OnlyBlock(), nullptr);
  EXPECT_FALSE(plan_->CanUndo());
  plan_->Redo();
  EXPECT_NE(OnlyBlock(), nullptr);
}

// Drawn from right to left the axis gives the same block: texts at angle 0, reading from left to right, and the lines
// reaching the extension beyond both end points.
TEST_F(CrsDimCommandTest, AnAxisDrawnFromRightToLeftGivesReadableTexts) {
  MeasureAcross({6, 0}, {-1, 0});
  CBlock* block = OnlyBlock();
  ASSERT_NE(block, nullptr);
  for (int32_t i = 0; i < block->GetTextCount(); ++i) EXPECT_NEAR(block->GetText(i).angle, 0, 1e-9);
  const BlockLine& detail = block->GetLine(0);
  EXPECT_NEAR(std::min(detail.x1, detail.x2), -0.1, 1e-9);
  EXPECT_NEAR(std::max(detail.x1, detail.x2), 5.1, 1e-9);
  // The total row lies below the axis, under the texts' reading direction.
  EXPECT_NEAR(block->GetLine(1).y1, -0.4, 1e-9);
}

// Centimetres with one decimal; the trailing zeros go.
TEST_F(CrsDimCommandTest, LengthsAreWrittenInTheSettingsUnit) {
  g_objectSettings->m_dimension.m_unitCm = 1;
  g_objectSettings->m_dimension.m_decimals = 1;
  g_objectSettings->m_dimension.m_rowEnabled[0] = 0;
  MeasureAcross({-1, 0}, {6, 0});
  CBlock* block = OnlyBlock();
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(Texts(block), (std::multiset<std::string>{"500"}));
  EXPECT_EQ(block->GetLineCount(), 1);
  EXPECT_EQ(block->GetCircleCount(), 2);
}

TEST_F(CrsDimCommandTest, LokalUndoTakesTheLastPointBack) {
  SendCommand(kCrsDim);
  ClickAt(0, 0);
  ClickAt(2, 0);
  ClickAt(3, 0);
  auto* command = dynamic_cast<CCrsDimCommand*>(Running());
  ASSERT_NE(command, nullptr);
  plan_->SendMessage(WM_COMMAND, kCrsDimCommandTestLocalUndo, 0);
  PumpUntilIdle();
  ASSERT_EQ(command->GetPoints().size(), 2u);
  ClickAt(4, 5, MouseButton::Right);
  ClickAt(-1, 0);
  ClickAt(4, 0);
  CBlock* block = OnlyBlock();
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(Texts(block), (std::multiset<std::string>{"2", "2"}));
}

TEST_F(CrsDimCommandTest, OnePointOrBothRowsOffMakeNothing) {
  SendCommand(kCrsDim);
  ClickAt(0, 0);
  ClickAt(4, 5, MouseButton::Right);
  ClickAt(-1, 0);
  ClickAt(4, 0);
  EXPECT_EQ(OnlyBlock(), nullptr);

  g_objectSettings->m_dimension.m_rowEnabled[0] = g_objectSettings->m_dimension.m_rowEnabled[3] = 0;
  SendCommand(kCrsDim);
  ClickAt(0, 0);
  ClickAt(2, 0);
  ClickAt(4, 5, MouseButton::Right);
  ClickAt(-1, 0);
  ClickAt(4, 0);
  EXPECT_EQ(OnlyBlock(), nullptr);
  EXPECT_FALSE(plan_->CanUndo());
}

// The settings word runs the dialog first (either button) and goes on as the plain command.
TEST_F(CrsDimCommandTest, TheSettingsWordRunsTheDialogFirst) {
  ScriptModalDialog([](HWND dialog) { ::SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0); });
  SendCommand(kCrsDimSettings);
  EXPECT_EQ(PendingModalScripts(), 0u);
  ASSERT_NE(dynamic_cast<CCrsDimCommand*>(Running()), nullptr);
  EXPECT_EQ(Running()->m_commandId, 13310);
  EXPECT_EQ(plan_->m_lastCommandId, 13310);
  EXPECT_EQ(Prompt(), "Noktaları verin.");
}

}  // namespace
}  // namespace orv::testing
