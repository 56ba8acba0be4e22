// The structural-menu items of the structural elements: "K&ısa Kolonlar" with its question, the column, beam, panel,
// tie-beam and single-footing tables, and the design kind the dispatcher selects members by.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "model/DesignSettings.h"
#include "platform/testing/ModalScript.h"
#include "resources/structure.h"
#include "shell/StructCommand.h"
#include "structure/Axis.h"
#include "structure/Beam.h"
#include "structure/SingleFooting.h"
#include "structure/StructureLayerServices.h"
#include "tests/structure/ColumnFixture.h"
#include "ui/GridCtrl.h"

namespace {

using orv::testing::PumpUntilIdle;
using orv::testing::ScriptModalDialog;

// Runs the structural menu commands from end to end through the frame window. Each test places
// members in the plan, registers a callback that will answer the next modal dialog, then sends the
// command and checks what the callback captured or what changed on the members. The callback has
// to be registered before the command goes out, because sending does not return until the dialog
// has closed. The layer services are installed before the base fixture is set up and removed after
// it is torn down, so they outlast everything the fixture holds.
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
  // Selection accumulates over calls: a second column joins the first, which lets a test hand
  // several columns to one command.
  CColumn* Selected(double x, double xLength, double yLength) {
    CColumn* column = AddRectangle({x, 0}, xLength, yLength, 0, 0);
    plan_->BeginDraw();
    column->Select();
    plan_->EndDraw();
    return column;
  }
  // SendMessage is synchronous, so a modal dialog opens and closes inside this call and the
  // callbacks may capture a test's locals by reference.
  void Send(UINT id) { frame_->SendMessage(WM_COMMAND, id, 0); }
};

TEST_F(StructureStructuralActionsTest, ShortColumnsAskAndFlagTheSelectedColumns) {
  ASSERT_TRUE(CStructCommand::IsProvided(ID_SHORT_COLUMNS));
  // The side ratios are 1 and 2, well below seven, so both count as ordinary columns.
  CColumn* columns[] = {Selected(0, 0.3, 0.3), Selected(2, 0.3, 0.6)};
  ScriptModalDialog([](HWND dialog) {
    // The box arrives ticked, so pressing OK without touching it is enough to set the flag.
    EXPECT_EQ(::IsDlgButtonChecked(dialog, IDC_SHORT_COLUMN_CHECK), BST_CHECKED);
    ::SendMessageA(dialog, WM_COMMAND, IDOK, 0);
  });
  Send(ID_SHORT_COLUMNS);
  for (CColumn* column : columns) {
    EXPECT_TRUE(column->HasOption(OPTION_SHORTCOL));
    EXPECT_FALSE(column->HasStatus(OBJECT_SELECTED));
  }
  // Undo reports the short-column edit by name and does not bring the selection back.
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
  // Cancelling must not leave an undo step; this also relies on placing and selecting the column
  // recording none.
  EXPECT_FALSE(plan_->CanUndo());
}

// A wall-like column (one side at least seven times the other) acts as a panel: the column flags still take it.
TEST_F(StructureStructuralActionsTest, AColumnActingAsAPanelIsAPanelToTheMenusButAColumnToTheFlags) {
  // 2.1 against 0.3 is a ratio of 7, right at the limit.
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

TEST_F(StructureStructuralActionsTest, TheAxisTableOpensFromTheMenuWithTheStoreysAxes) {
  ASSERT_TRUE(CStructCommand::IsProvided(ID_AXIS_TABLE));
  const char* names[] = {"A", "1"};
  // Axis A runs up x = 0 to y = 8 and axis 1 runs along y = 2, so their second ends have Y values
  // 8 and 2.
  const Point2D ends[][2] = {{{0, 0}, {0, 8}}, {{-1, 2}, {9, 2}}};
  for (int i = 0; i < 2; ++i) {
    auto* axis = new CAxis(plan_);
    axis->AssignHandle();
    axis->SetNodeXY(0, ends[i][0].x, ends[i][0].y);
    axis->SetNodeXY(1, ends[i][1].x, ends[i][1].y);
    axis->SetEntityId(names[i]);
    plan_->GetObjectTable()->Add(axis);
  }
  char caption[64] = "";
  std::map<std::string, double> lastY;  // each row's name and Y2
  ScriptModalDialog([&](HWND dialog) {
    ::GetWindowTextA(dialog, caption, sizeof caption);
    // FromHandlePermanent yields only a window object already attached to the handle, never a
    // temporary wrapper, so the cast can recognise the grid. If it gives null, the map stays empty
    // and the final comparison fails.
    if (auto* grid = dynamic_cast<CGridCtrl*>(CWnd::FromHandlePermanent(::GetDlgItem(dialog, IDC_AXIS_TABLE_GRID))))
      for (int row = 0; row < grid->GetRowCount(); ++row) {
        char name[16] = "";
        grid->GetCellText(row, 0, name, sizeof name);
        lastY[name] = grid->GetCellDouble(row, 5);
      }
    ::SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
  });
  Send(ID_AXIS_TABLE);
  EXPECT_STREQ(caption, "Aks Bildirim");
  // Keying by name makes the row order irrelevant, while a row with any other name would break the
  // equality.
  EXPECT_EQ(lastY, (std::map<std::string, double>{{"A", 8.0}, {"1", 2.0}}));
}

TEST_F(StructureStructuralActionsTest, TheBeamPanelAndTieBeamTablesOpenFromTheMenuOnTheirMembers) {
  struct Case {
    UINT item;
    const char* caption;
    const char* firstName;
  };
  // Members are 5 long and lie on separate lines at y = 0, 3 and 6, so they share no end points.
  auto add = [&](LPCSTR name, double y, int32_t kind, int32_t subtype) {
    auto* member = new CBeam(plan_, kind, subtype);
    member->SetNodeXY(0, 0, y);
    member->SetNodeXY(1, 5, y);
    member->AssignHandle();
    member->AddToWindow(plan_, 0);
    member->SetEntityId(name);
  };
  add("K1", 0, KIND_BEAM, BEAM_SUBTYPE_BEAM);
  // The panel shares its kind with K1 and differs by subtype, while BK1 shares K1's subtype and
  // differs by kind. Telling all three apart therefore takes both values.
  add("P1", 3, KIND_BEAM, BEAM_SUBTYPE_PANEL);
  add("BK1", 6, KIND_TIE_BEAM, BEAM_SUBTYPE_BEAM);
  const Case cases[] = {{ID_BEAM_TABLE, "Kiriş Bildirim", "K1"},
                        {ID_PANEL_TABLE, "Panel Bildirim", "P1"},
                        {ID_TIE_BEAM_TABLE, "Bağ Kirişi Bildirim", "BK1"}};
  for (const Case& c : cases) {
    ASSERT_TRUE(CStructCommand::IsProvided(c.item)) << c.item;
    char caption[64] = "";
    char first[64] = "";
    // These start afresh for each table, so a grid that is not found leaves zero rows and an empty
    // name, and the checks fail.
    int rows = 0;
    ScriptModalDialog([&](HWND dialog) {
      ::GetWindowTextA(dialog, caption, sizeof caption);
      // The beam and panel tables use the same grid id; the tie-beam table has its own.
      const int listId = c.item == ID_TIE_BEAM_TABLE ? IDC_TIE_BEAM_TABLE_GRID : IDC_BEAM_TABLE_GRID;
      const HWND list = ::GetDlgItem(dialog, listId);
      if (auto* grid = dynamic_cast<CGridCtrl*>(CWnd::FromHandlePermanent(list))) {
        rows = grid->GetRowCount();
        grid->GetCellText(0, 0, first, sizeof first);
      }
      ::SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    Send(c.item);
    EXPECT_STREQ(c.caption, caption);
    // All three members are in the plan for each pass, so a single row shows that the other two
    // were left out.
    EXPECT_EQ(1, rows) << c.caption;
    EXPECT_STREQ(c.firstName, first);
  }
}

TEST_F(StructureStructuralActionsTest, TheSingleFootingTableOpensFromTheMenuWithTheFootingAndItsColumn) {
  ASSERT_TRUE(CStructCommand::IsProvided(ID_SINGLE_FOOTING_TABLE));
  CColumn* column = AddRectangle({0, 0}, 0.3, 0.3, 0, 0);
  column->SetEntityId("S7");
  auto* footing = new CSingleFooting(plan_);
  footing->AddNodePoints(3);
  footing->AssignHandle();
  // This link is what ties the footing to S7, the name expected in the second cell of its row.
  footing->LinkParent(column, false);
  footing->SetEntityId("T3");
  plan_->GetObjectTable()->Add(footing);
  char caption[64] = "";
  char cells[2][16] = {};
  ScriptModalDialog([&](HWND dialog) {
    ::GetWindowTextA(dialog, caption, sizeof caption);
    if (auto* grid =
            dynamic_cast<CGridCtrl*>(CWnd::FromHandlePermanent(::GetDlgItem(dialog, IDC_SINGLE_FOOTING_TABLE_GRID))))
      for (int cell = 0; cell < 2; ++cell) grid->GetCellText(0, cell, cells[cell], sizeof cells[cell]);
    ::SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
  });
  Send(ID_SINGLE_FOOTING_TABLE);
  EXPECT_STREQ(caption, "Tekil Temel Bildirim");
  EXPECT_STREQ(cells[0], "T3");
  EXPECT_STREQ(cells[1], "S7");
}

}  // namespace
