// The structural-menu items of the structural elements: "K&ısa Kolonlar" with its question, "&Kolon Bildirim", and
// the design kind the dispatcher selects members by.
#include <gtest/gtest.h>

#include "model/DesignSettings.h"
#include "platform/testing/ModalScript.h"
#include "resources/resource.h"
#include "shell/StructCommand.h"
#include "structure/StructureLayerServices.h"
#include "tests/structure/ColumnFixture.h"

namespace {

using orv::testing::PumpUntilIdle;
using orv::testing::ScriptModalDialog;

class StructureStructuralActionsTest : public orv::testing::ColumnTest {
 protected:
  void SetUp() override {
    InstallStructureLayerServices();
    ColumnTest::SetUp();
    project_->GetStory(0)->ShowPlanWindow(false);
    PumpUntilIdle();
  }
  void TearDown() override {
    ColumnTest::TearDown();
    RemoveStructureLayerServices();
  }
  CColumn* Selected(double x, double xLength, double yLength) {
    CColumn* column = AddRectangle({x, 0}, xLength, yLength, 0, 0);
    plan_->BeginDraw();
    column->Select();
    plan_->EndDraw();
    return column;
  }
  void Send(UINT id) { frame_->SendMessage(WM_COMMAND, id, 0); }
};

TEST_F(StructureStructuralActionsTest, ShortColumnsAskAndFlagTheSelectedColumns) {
  ASSERT_TRUE(CStructCommand::IsProvided(ID_SHORT_COLUMNS));
  CColumn* columns[] = {Selected(0, 0.3, 0.3), Selected(2, 0.3, 0.6)};
  ScriptModalDialog([](HWND dialog) {
    EXPECT_EQ(::IsDlgButtonChecked(dialog, IDC_SHORT_COLUMN_CHECK), BST_CHECKED);
    ::SendMessageA(dialog, WM_COMMAND, IDOK, 0);
  });
  Send(ID_SHORT_COLUMNS);
  for (CColumn* column : columns) {
    EXPECT_TRUE(column->HasOption(OPTION_SHORTCOL));
    EXPECT_FALSE(column->HasStatus(OBJECT_SELECTED));
  }
  plan_->Undo();
  EXPECT_STREQ(plan_->GetLastStatusText(), "Kısa kolon edit geri alındı.");
  EXPECT_EQ(plan_->GetSelectedCount(), 0);
}

TEST_F(StructureStructuralActionsTest, ACancelledShortColumnQuestionChangesNothing) {
  CColumn* column = Selected(0, 0.3, 0.3);
  ScriptModalDialog([](HWND dialog) { ::SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0); });
  Send(ID_SHORT_COLUMNS);
  EXPECT_FALSE(column->HasOption(OPTION_SHORTCOL));
  EXPECT_TRUE(column->HasStatus(OBJECT_SELECTED));
  EXPECT_EQ(plan_->GetSelectedCount(), 1);
  EXPECT_FALSE(plan_->CanUndo());
}

// A wall-like column (one side at least seven times the other) acts as a panel: the column flags still take it.
TEST_F(StructureStructuralActionsTest, AColumnActingAsAPanelIsAPanelToTheMenusButAColumnToTheFlags) {
  CColumn* wall = Selected(0, 2.1, 0.3);
  ASSERT_TRUE(wall->ActsAsPanel());
  EXPECT_EQ(StructCommandServices().DesignKind(wall), KIND_PANEL);
  ScriptModalDialog([](HWND dialog) { ::SendMessageA(dialog, WM_COMMAND, IDOK, 0); });
  Send(ID_SHORT_COLUMNS);
  EXPECT_TRUE(wall->HasOption(OPTION_SHORTCOL));
}

TEST_F(StructureStructuralActionsTest, TheColumnTableOpensFromTheMenu) {
  AddRectangle({0, 0}, 0.3, 0.3, 0, 0);
  char caption[64] = "";
  ScriptModalDialog([&](HWND dialog) {
    ::GetWindowTextA(dialog, caption, sizeof caption);
    ::SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
  });
  Send(ID_COLUMN_TABLE);
  EXPECT_STREQ(caption, "Kolon Bildirim");
}

}  // namespace
