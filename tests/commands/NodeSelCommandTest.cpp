// Tests of "@NODESEL", driven through the window's input: nodes toggled by a click and by a window, and the two
// ways out.
#include "commands/NodeSelCommand.h"

#include <gtest/gtest.h>

#include "model/GeneralOptions.h"
#include "model/Node.h"
#include "model/NodeTable.h"
#include "shell/MainFrame.h"
#include "tests/commands/CommandsFixture.h"

#include "resources/commands.h"
namespace orv::testing {
namespace {

// Exercises interactive node selection on nodes placed directly in the plan's node table. The
// selection runs as the plan's transparent command, so the tests watch that slot to see whether it
// is still active. Clicks go through the window, and the results are read from each node's
// selected flag and from the status bar.
constexpr UINT kNodeSelection = 11600;

class NodeSelCommandTest : public CommandsTest {
 protected:
  void SetUp() override {
    CommandsTest::SetUp();
    RegisterCommandClass("CNodeSelCommand", MakeCommand<CNodeSelCommand>);
    UsePlainInput();
    g_generalOptions->m_rightButtonMenu = 0;
  }
  CNode* Node(double x, double y) {
    auto* node = new CNode(plan_, x, y);
    node->AssignId();
    plan_->GetNodeTable()->Add(node);
    return node;
  }
  std::string Prompt() const { return std::string(frame_->GetStatusBar()->GetPaneText(1)); }
  static bool Selected(const CNode* node) { return node->HasFlags(NODE_SELECTED); }
};

TEST_F(NodeSelCommandTest, AWindowTogglesTheNodesInsideItAndCountsThem) {
  CNode* first = Node(1, 1);
  CNode* other = Node(3, 2);
  CNode* outside = Node(8, 8);
  // Selected beforehand so that the window has one node to switch off as well as one to switch on.
  first->Select();
  frame_->StartCommand(plan_, kNodeSelection);
  PumpUntilIdle();
  CWindowCommand* selection = plan_->GetTransparentCommand();
  ASSERT_NE(selection, nullptr);
  EXPECT_EQ(plan_->GetLastPrompt(), static_cast<UINT>(IDS_PROMPT_SELECT_NODES));

  // No node lies here, so the click opens a window that the click at (5, 4) closes. It holds (1,
  // 1) and (3, 2) but not (8, 8).
  ClickAt(0, 0);
  MoveTo(3, 3);
  ClickAt(5, 4);
  // The count covers nodes toggled in either direction: one switched off and one on make 2.
  EXPECT_EQ(Prompt(), "2 düğüm noktası bulundu.");
  EXPECT_FALSE(Selected(first));
  EXPECT_TRUE(Selected(other));
  EXPECT_FALSE(Selected(outside));
  ASSERT_NE(other->GetSavedPosition(), nullptr);
  // Still there for more clicks.
  EXPECT_EQ(plan_->GetTransparentCommand(), selection);
}

TEST_F(NodeSelCommandTest, AClickTogglesTheNodeUnderItAndTheRightButtonKeepsTheSelection) {
  CNode* node = Node(2, 2);
  frame_->StartCommand(plan_, kNodeSelection);
  PumpUntilIdle();
  ClickAt(2, 2);
  EXPECT_TRUE(Selected(node));
  ClickAt(2, 2);
  EXPECT_FALSE(Selected(node));
  // A third click leaves the node selected again, so the right button has a selection to keep.
  ClickAt(2, 2);
  ClickAt(6, 6, MouseButton::Right);
  EXPECT_EQ(plan_->GetTransparentCommand(), nullptr);
  EXPECT_TRUE(Selected(node));
}

TEST_F(NodeSelCommandTest, EscapeAlsoDeselectsTheCollectedSelection) {
  CNode* collected = Node(1, 1);
  CNode* picked = Node(4, 4);
  collected->Select();
  // Collected before the command starts, which sets this node apart from the one clicked later:
  // Escape deselects the first and leaves the second selected.
  plan_->CollectSelection();
  frame_->StartCommand(plan_, kNodeSelection);
  PumpUntilIdle();
  ClickAt(4, 4);
  ASSERT_TRUE(Selected(picked));
  Char(27);
  EXPECT_EQ(plan_->GetTransparentCommand(), nullptr);
  EXPECT_FALSE(Selected(collected));
  EXPECT_TRUE(Selected(picked));
}

}  // namespace
}  // namespace orv::testing
