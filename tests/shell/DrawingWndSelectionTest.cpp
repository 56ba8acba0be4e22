// The drawing window's selection commands: all, none and the inverse, within the running command's kind and, for a
// node command, with the nodes.
#include <gtest/gtest.h>

#include "model/LayerTable.h"
#include "model/Node.h"
#include "tests/commands/CommandsFixture.h"

#include "resources/shared.h"
#include "resources/shell.h"
namespace {

using orv::testing::CTestObject;
using orv::testing::kLineSingle;

// Sends the commands for all, none and the inverse to a plan holding a line, a column, a line on a
// locked layer and a bare node, then reads the selected bits back. SetUp builds these anew for
// each test, so no test leans on the selection another left. What differs between the tests is the
// running command: none started, then one working on lines, then a node selection.
constexpr UINT kNodeSelection = 11600;

class DrawingWndSelection : public orv::testing::CommandsTest {
 protected:
  void SetUp() override {
    CommandsTest::SetUp();
    line_ = Line(0, 0, 1, 0);
    column_ = Line(0, 1, 1, 1, KIND_COLUMN);
    locked_ = Line(0, 2, 1, 2);
    CLayer* layer = plan_->GetLayerTable()->AddLayer("KİLİTLİ");
    layer->m_locked = 1;
    locked_->m_layer = layer->m_id;
    node_ = plan_->FindOrCreateNode(4, 4);
  }
  bool Selected(const CTestObject* object) const { return object->HasStatus(OBJECT_SELECTED); }

  CTestObject* line_ = nullptr;
  CTestObject* column_ = nullptr;
  CTestObject* locked_ = nullptr;
  CNode* node_ = nullptr;
};

TEST_F(DrawingWndSelection, TheIdleWindowSelectsEveryKindButLeavesLockedLayersAlone) {
  SendCommand(ID_SELECT_ALL);
  EXPECT_TRUE(Selected(line_));
  EXPECT_TRUE(Selected(column_));
  EXPECT_FALSE(Selected(locked_));
  EXPECT_FALSE(node_->HasFlags(NODE_SELECTED));

  // Makes the state mixed before the inverse: the line is on and the column off, so a right
  // inverse swaps both.
  column_->Deselect(false);
  SendCommand(ID_INVERT_SELECTION);
  EXPECT_FALSE(Selected(line_));
  EXPECT_TRUE(Selected(column_));
  EXPECT_FALSE(Selected(locked_));

  // Set by hand because select all passes over the locked line; select none must then leave the
  // bit standing.
  locked_->SetStatusFlags(OBJECT_SELECTED, true);
  SendCommand(ID_SELECT_NONE);
  EXPECT_FALSE(Selected(column_));
  EXPECT_TRUE(Selected(locked_));
}

TEST_F(DrawingWndSelection, ACommandsKindLimitsAllAndNoneButNotTheInverse) {
  frame_->StartCommand(plan_, kLineSingle);  // the spy works on lines
  SendCommand(ID_SELECT_ALL);
  EXPECT_TRUE(Selected(line_));
  EXPECT_FALSE(Selected(column_));

  // Select none must spare this column under a line command. That leaves line off and column on,
  // so the inverse has to change both kinds.
  column_->SetStatusFlags(OBJECT_SELECTED, true);
  SendCommand(ID_SELECT_NONE);
  EXPECT_FALSE(Selected(line_));
  EXPECT_TRUE(Selected(column_));

  SendCommand(ID_INVERT_SELECTION);
  EXPECT_TRUE(Selected(line_));
  EXPECT_FALSE(Selected(column_));
}

TEST_F(DrawingWndSelection, ANodeCommandSelectsTheNodesWithTheirPositionsSavedAndDeselectsThem) {
  frame_->StartCommand(plan_, kNodeSelection);
  Running()->m_layerKind = 1;  // the node selection runs on top of the idle command
  SendCommand(ID_SELECT_ALL);
  EXPECT_TRUE(node_->HasFlags(NODE_SELECTED));
  ASSERT_NE(node_->GetSavedPosition(), nullptr);
  EXPECT_EQ(node_->GetSavedPosition()->x, 4);
  EXPECT_EQ(node_->GetSavedPosition()->y, 4);

  SendCommand(ID_SELECT_NONE);
  EXPECT_FALSE(node_->HasFlags(NODE_SELECTED));
}

}  // namespace
