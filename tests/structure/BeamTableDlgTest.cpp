// "Kiriş Bildirim", "Panel Bildirim" and "Bağ Kirişi Bildirim": a row per member of the sort with the axis along it
// and the columns at its ends, sizes left exact where their cells were not touched, a width change that keeps a
// centred or flush member in place, the cantilever cell, panels that keep what their table does not edit, and OK as
// one undo step of three records.
#include "structure/BeamTableDlg.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "foundation/ObjectSetWalk.h"
#include "platform/testing/ModalScript.h"
#include "resources/structure.h"
#include "structure/Axis.h"
#include "structure/Beam.h"
#include "tests/structure/AxisFixture.h"
#include "tests/structure/ColumnFixture.h"

namespace {

using orv::testing::CellText;
using orv::testing::EditCell;
using orv::testing::ScriptModalDialog;

// Column indices in the order of the ten-column beam table. The panel and tie beam tables have
// seven columns, and the tests use just NAME to HEIGHT on them, so the last three values must not
// be used as cells there.
enum Cell { NAME, AXIS, DELTA, LEFT, RIGHT, WIDTH, HEIGHT, ARCH_WALL, WALL, CANTILEVER };

// Fixture for the three member tables. Members go straight into the plan window, a script edits
// the grid of the running modal dialog, and the tests then look at the members themselves, at the
// undo records or at the status text.
class BeamTableDlgTest : public orv::testing::ColumnTest {
 protected:
  // The base fixture is set up before the beam class is registered, and TearDown undoes the two in
  // the opposite order.
  void SetUp() override {
    ColumnTest::SetUp();
    CBeam::Register();
  }
  void TearDown() override {
    CBeam::Unregister();
    ColumnTest::TearDown();
  }
  // Runs the table of the sort with the script, then presses the button.
  void Run(CBeamTableDlg& dialog, const std::function<void(HWND, CBeamTableDlg&)>& script, UINT button = IDOK) {
    // The script has to be in place before DoModal, which does not return until the dialog is
    // closed. The button message follows the script within the same callback, and a failed ASSERT
    // in the script leaves just the script, so the dialog still closes and the test does not hang.
    ScriptModalDialog([&](HWND window) {
      script(window, dialog);
      ::SendMessageA(window, WM_COMMAND, button, 0);
    });
    dialog.DoModal();
  }
  // A fresh dialog is built per call, so its rows reflect the members as they are at that moment.
  void RunBeams(const std::function<void(HWND, CBeamTableDlg&)>& script, UINT button = IDOK) {
    CBeamTableDlg dialog(plan_, BEAM_SUBTYPE_BEAM, IDD_BEAM_TABLE);
    Run(dialog, script, button);
  }
  // The end points are set before MakeLeftToRight, which needs both of them to order the ends, and
  // the window gets the beam after that. Name, width and offset are written last, over what the
  // constructor took from the settings; height and wall load keep the constructor's values unless
  // a test sets them. Width and offset are in metres, while the table shows centimetres.
  CBeam* AddMember(LPCSTR name, Point2D a, Point2D b, double width, double delta, int32_t kind = KIND_BEAM,
                   int32_t subtype = BEAM_SUBTYPE_BEAM) {
    auto* beam = new CBeam(plan_, kind, subtype);
    beam->SetNodeXY(0, a.x, a.y);
    beam->SetNodeXY(1, b.x, b.y);
    beam->AssignHandle();
    beam->MakeLeftToRight();
    beam->AddToWindow(plan_, 0);
    beam->SetEntityId(name);
    beam->m_thickness = width;
    beam->m_delta = delta;
    return beam;
  }
  // An axis goes directly into the object table, without the AddToWindow step that the members
  // take.
  void AddAxis(LPCSTR name, Point2D a, Point2D b) {
    auto* axis = new CAxis(plan_);
    axis->AssignHandle();
    axis->SetNodeXY(0, a.x, a.y);
    axis->SetNodeXY(1, b.x, b.y);
    axis->SetEntityId(name);
    plan_->GetObjectTable()->Add(axis);
  }
};

TEST_F(BeamTableDlgTest, AnEmptyTableStillPushesItsGroupOfThreeAndOneUndoTakesItBack) {
  RunBeams([&](HWND, CBeamTableDlg& dialog) {
    EXPECT_EQ(0, dialog.m_grid.GetRowCount());
    EXPECT_EQ(10, dialog.m_grid.GetGridColumnCount());
  });
  // Three records are pushed even though there is no row to change, and the single Undo below must
  // bring the position back to 0, so the three have to act as one group.
  EXPECT_EQ(3, plan_->GetUndoSize());
  plan_->Undo();
  EXPECT_EQ(0, plan_->GetUndoPosition());
  EXPECT_STREQ("Kiriş bildirim tablosunda yapılan değişiklikler geri alındı.", plan_->GetLastStatusText());
}

TEST_F(BeamTableDlgTest, EveryBeamIsARowWithTheAxisAlongItAndTheColumnsAtItsEnds) {
  // The axis class is registered for this test alone and unregistered at its end. An ASSERT added
  // outside the script would return early and skip that.
  CAxis::Register();
  AddAxis("A", {-2, 0}, {10, 0});
  AddAxis("1", {0, -2}, {0, 6});
  plan_->RegenerateAll();
  AddRectangle({0, 0}, 0.4, 0.4, 0.2, 0.2)->SetEntityId("S1");
  AddRectangle({5, 0}, 0.4, 0.4, 0.2, 0.2)->SetEntityId("S2");
  CBeam* along = AddMember("K1", {0, 0}, {5, 0}, 0.29, 0.145);
  along->m_height = 0.5;
  along->m_wallLoad = 325;
  // K2 starts at S2 but ends at (5, 4), where no column stands, and no axis runs along x = 5, so
  // its axis and right-hand cells are expected to be empty.
  CBeam* free = AddMember("K2", {5, 0}, {5, 4}, 0.25, 0.1);
  // The letter in the last column needs both flags: the user flag says that the choice is the
  // user's, and the right flag makes it "R". K1 has neither and shows "P".
  free->SetOptionFlags(OPTION_USERCONSOLE | OPTION_RCONSOLE, true);
  AddMember("P1", {0, 4}, {5, 4}, 0.3, 0.15, KIND_BEAM, BEAM_SUBTYPE_PANEL);  // not a beam row
  AddMember("BK1", {0, 0}, {0, 4}, 0.3, 0.15, KIND_TIE_BEAM);                 // nor this
  plan_->RegenerateAll();
  RunBeams(
      [&](HWND, CBeamTableDlg& dialog) {
        ASSERT_EQ(2, dialog.m_grid.GetRowCount());
        // Lengths appear in centimetres, so 0.145 becomes "14.5" and 0.29 becomes "29", while the
        // wall load of 325 is not scaled. The height of 50 and the load of 325 in the K2 row are
        // the constructor's values, as the test sets neither on that beam.
        const char* expected[2][10] = {{"K1", "A", "14.5", "S1", "S2", "29", "50", "0", "325", "P"},
                                       {"K2", "", "10", "S2", "", "25", "50", "0", "325", "R"}};
        for (int row = 0; row < 2; ++row)
          for (int cell = 0; cell < 10; ++cell)
            EXPECT_EQ(expected[row][cell], CellText(dialog.m_grid, row, cell)) << row << "," << cell;
      },
      IDCANCEL);
  // Cancel pushes no records, in contrast to OK, which pushes three even for an empty table.
  EXPECT_EQ(0, plan_->GetUndoSize());
  CAxis::Unregister();
}

TEST_F(BeamTableDlgTest, SizesAreShownInWholeCentimetresAndStayExactWhereTheirCellsWereNotTouched) {
  CBeam* narrow = AddMember("K1", {0, 0}, {5, 0}, 0.29, 0.0);
  // These values do not survive rounding: 25.5 shows as "26" and 50.5 as "51". Were OK to write
  // the shown text back, the width would turn into 0.26 and the height into 0.51.
  CBeam* odd = AddMember("K2", {0, 3}, {5, 3}, 0.255, 0.1234567);
  odd->m_height = 0.505;
  odd->m_wallLoad = 325.1234567;
  CBeam* edited = AddMember("K3", {0, 6}, {5, 6}, 0.3, 0.0);
  RunBeams([&](HWND window, CBeamTableDlg& dialog) {
    EXPECT_EQ("29", CellText(dialog.m_grid, 0, WIDTH));
    EXPECT_EQ("26", CellText(dialog.m_grid, 1, WIDTH));
    EXPECT_EQ("51", CellText(dialog.m_grid, 1, HEIGHT));
    EditCell(window, dialog.m_grid, 2, WIDTH, "35");
    EditCell(window, dialog.m_grid, 2, HEIGHT, "70");
  });
  // The untouched members are compared exactly, since even a harmless trip through centimetres and
  // back could alter the last bits.
  EXPECT_EQ(0.29, narrow->m_thickness);
  EXPECT_EQ(0.255, odd->m_thickness);
  EXPECT_EQ(0.505, odd->m_height);
  EXPECT_EQ(0.1234567, odd->m_delta);
  EXPECT_EQ(325.1234567, odd->m_wallLoad);
  EXPECT_DOUBLE_EQ(0.35, edited->m_thickness);
  EXPECT_DOUBLE_EQ(0.70, edited->m_height);
  EXPECT_EQ(0.0, edited->m_delta);
}

TEST_F(BeamTableDlgTest, AWidthChangeKeepsACentredOrFlushBeamInPlaceUnlessItsOffsetWasTyped) {
  struct Case {
    double delta;
    const char* typedDelta;  // null: the offset cell is left alone
    double expected;
  };
  // The width goes from 0.30 to 0.40. A centred offset of 0.15 becomes 0.20, a flush one of 0.30
  // becomes 0.40, and 0 stays flush on the other side. An offset of 0.05 is neither, so it is
  // kept. In the last case the typed 5 cm wins over the centring and gives 0.05 instead of 0.20.
  const Case cases[] = {
      {0.15, nullptr, 0.20}, {0.30, nullptr, 0.40}, {0.0, nullptr, 0.0}, {0.05, nullptr, 0.05}, {0.15, "5", 0.05}};
  for (const Case& c : cases) {
    CBeam* beam = AddMember("K1", {0, 0}, {5, 0}, 0.30, c.delta);
    RunBeams([&](HWND window, CBeamTableDlg& dialog) {
      EditCell(window, dialog.m_grid, 0, WIDTH, "40");
      if (c.typedDelta) EditCell(window, dialog.m_grid, 0, DELTA, c.typedDelta);
    });
    EXPECT_DOUBLE_EQ(0.40, beam->m_thickness) << c.delta;
    EXPECT_DOUBLE_EQ(c.expected, beam->m_delta) << c.delta;
    // The cases all edit row 0, so the beam must leave the window before the next one is added.
    // Remove hands the object back, and the test deletes it.
    beam->Detach();
    delete static_cast<CDrawObject*>(plan_->GetObjectTable()->Remove(beam->GetHandle()));
  }
}

TEST_F(BeamTableDlgTest, TheCantileverCellSetsTheUsersCantileverOrHandsItBackToTheProgram) {
  struct Case {
    const char* typed;
    uint32_t before;
    bool user, left, right;
  };
  // A typed "l" or "R" sets the user flag with that one end, in either letter case. An empty cell
  // is also a choice by the user: it sets the flag and clears the left end that was there before,
  // meaning no cantilever at all.
  const Case cases[] = {
      {"l", 0, true, true, false},
      {"R", 0, true, false, true},
      {"", OPTION_LCONSOLE, true, false, false},
      // "P" leaves the ends as they were for the program to decide again.
      {"p", OPTION_USERCONSOLE | OPTION_LCONSOLE, false, true, false},
  };
  for (const Case& c : cases) {
    CBeam* beam = AddMember("K1", {0, 0}, {5, 0}, 0.30, 0.15);
    beam->SetOptionFlags(c.before, true);
    RunBeams([&](HWND window, CBeamTableDlg& dialog) {
      // The empty text is put into the grid directly instead of being typed through EditCell.
      if (*c.typed)
        EditCell(window, dialog.m_grid, 0, CANTILEVER, c.typed);
      else
        dialog.m_grid.SetCellText(0, CANTILEVER, "");
    });
    EXPECT_EQ(c.user, beam->HasOption(OPTION_USERCONSOLE)) << c.typed;
    EXPECT_EQ(c.left, beam->HasOption(OPTION_LCONSOLE)) << c.typed;
    EXPECT_EQ(c.right, beam->HasOption(OPTION_RCONSOLE)) << c.typed;
    beam->Detach();
    delete static_cast<CDrawObject*>(plan_->GetObjectTable()->Remove(beam->GetHandle()));
  }
}

TEST_F(BeamTableDlgTest, OkOnThePanelTableLeavesWallLoadCantileversAndHeightAsTheyWere) {
  CBeam* panel = AddMember("P1", {0, 0}, {5, 0}, 0.25, 0.125, KIND_BEAM, BEAM_SUBTYPE_PANEL);
  panel->m_height = 2.8;
  panel->m_wallLoad = 500;
  panel->SetOptionFlags(OPTION_USERCONSOLE | OPTION_LCONSOLE, true);
  CBeam* beam = AddMember("K1", {0, 3}, {5, 3}, 0.25, 0.125);
  CBeamTableDlg dialog(plan_, BEAM_SUBTYPE_PANEL, IDD_PANEL_TABLE);
  Run(dialog, [&](HWND window, CBeamTableDlg& table) {
    ASSERT_EQ(1, table.m_grid.GetRowCount());
    EXPECT_EQ(7, table.m_grid.GetGridColumnCount());
    // The height is shown as 280 and the cell accepts 300, yet the member must still be 2.8 high
    // after OK.
    EXPECT_EQ("280", CellText(table.m_grid, 0, HEIGHT));
    EditCell(window, table.m_grid, 0, HEIGHT, "300");
    EditCell(window, table.m_grid, 0, WIDTH, "35");
    EditCell(window, table.m_grid, 0, NAME, "P7");
  });
  EXPECT_STREQ("P7", panel->m_entityId);
  EXPECT_DOUBLE_EQ(0.35, panel->m_thickness);
  // The offset began as half the width, 0.125 of 0.25, so it follows to half of 0.35. Panels keep
  // their place just as beams do.
  EXPECT_DOUBLE_EQ(0.175, panel->m_delta);
  EXPECT_EQ(2.8, panel->m_height);
  EXPECT_EQ(500, panel->m_wallLoad);
  EXPECT_TRUE(panel->HasOption(OPTION_USERCONSOLE));
  EXPECT_TRUE(panel->HasOption(OPTION_LCONSOLE));
  // The beam is not listed in the panel table, so OK must leave its name and width alone.
  EXPECT_STREQ("K1", beam->m_entityId);
  EXPECT_EQ(0.25, beam->m_thickness);
}

TEST_F(BeamTableDlgTest, OneUndoRestoresEveryListedBeamAndRedoShowsTheSecondHalf) {
  CBeam* first = AddMember("K1", {0, 0}, {5, 0}, 0.30, 0.15);
  CBeam* second = AddMember("K2", {0, 3}, {5, 3}, 0.25, 0.0);
  RunBeams([&](HWND window, CBeamTableDlg& dialog) {
    EditCell(window, dialog.m_grid, 0, NAME, "K10");
    EditCell(window, dialog.m_grid, 0, WIDTH, "40");
    EditCell(window, dialog.m_grid, 1, WALL, "0");
    EditCell(window, dialog.m_grid, 1, CANTILEVER, "L");
  });
  // The rows are read from the object table on each call and not through first and second, because
  // Undo can put other objects in the window under the same handles. The comparisons also depend
  // on the walk meeting the members in the same order.
  auto rows = [&] {
    std::vector<std::tuple<std::string, double, double, double, bool>> found;
    ForEach<CDrawObject>(plan_->GetObjectTable(), [&](CDrawObject* o) {
      if (auto* b = dynamic_cast<CBeam*>(o))
        found.emplace_back(b->m_entityId, b->m_thickness, b->m_delta, b->m_wallLoad, b->HasOption(OPTION_LCONSOLE));
    });
    return found;
  };
  // Neither beam had its wall load set, so the value to return to after Undo is the one from the
  // settings.
  const double load = g_objectSettings->m_beam.m_wallLoad;
  using Row = std::tuple<std::string, double, double, double, bool>;
  EXPECT_EQ(first->m_thickness, 0.40);
  EXPECT_EQ(second->m_wallLoad, 0.0);
  // The edited state is captured before Undo, as the reference that Redo must reproduce in full.
  const std::vector<Row> after = rows();
  plan_->Undo();
  EXPECT_EQ(rows(), (std::vector<Row>{Row{"K1", 0.30, 0.15, load, false}, Row{"K2", 0.25, 0.0, load, false}}));
  EXPECT_STREQ("Kiriş bildirim tablosunda yapılan değişiklikler geri alındı.", plan_->GetLastStatusText());
  plan_->Redo();
  EXPECT_EQ(after, rows());
  EXPECT_STREQ("Kiriş bildirim tablosunda yapılan değişiklikler ileri alındı.", plan_->GetLastStatusText());
}

TEST_F(BeamTableDlgTest, TheTieBeamTableListsTieBeamsAndTakesTheirHeight) {
  CBeam* tieBeam = AddMember("BK1", {0, 0}, {5, 0}, 0.30, 0.15, KIND_TIE_BEAM);
  tieBeam->m_height = 0.5;
  AddMember("K1", {0, 3}, {5, 3}, 0.25, 0.0);
  CTieBeamTableDlg dialog(plan_);
  Run(dialog, [&](HWND window, CBeamTableDlg& table) {
    ASSERT_EQ(1, table.m_grid.GetRowCount());
    EXPECT_EQ(7, table.m_grid.GetGridColumnCount());
    EXPECT_EQ("BK1", CellText(table.m_grid, 0, NAME));
    EditCell(window, table.m_grid, 0, WIDTH, "40");
    // Unlike the panel table, this one stores the height: 60 cm becomes 0.60.
    EditCell(window, table.m_grid, 0, HEIGHT, "60");
  });
  EXPECT_DOUBLE_EQ(0.40, tieBeam->m_thickness);
  EXPECT_DOUBLE_EQ(0.20, tieBeam->m_delta);
  EXPECT_DOUBLE_EQ(0.60, tieBeam->m_height);
  // The handle is read while the pointer still refers to the object in the window; after Undo the
  // member has to be looked up again.
  const int32_t handle = tieBeam->GetHandle();
  plan_->Undo();
  // Undo puts the copy back in the window in place of the edited tie beam.
  auto* restored = dynamic_cast<CBeam*>(static_cast<CDrawObject*>(plan_->GetObjectTable()->Find(handle)));
  ASSERT_NE(nullptr, restored);
  EXPECT_EQ(0.30, restored->m_thickness);
  EXPECT_STREQ("Bağ kiriş bildirim tablosunda yapılan değişiklikler geri alındı.", plan_->GetLastStatusText());
}

}  // namespace

// A size no member can have, as its settings sheet would refuse it, is refused on OK naming the column and the range in
// centimetres; the table stays open and the member keeps its sizes, so that no member is saved that a file could not
// bring back.
TEST_F(BeamTableDlgTest, ASizeItsSheetRefusesIsRefusedAndTheTableStaysOpen) {
  // A flush beam, offset 0, keeps the width change at the end from moving the offset as well.
  CBeam* beam = AddMember("K1", {0, 0}, {5, 0}, 0.25, 0);
  beam->m_height = 0.5;
  // The cases sit at or beyond the limits of 1 to 1000 cm: zero, one above the top, and a negative
  // height. The first spells out the range as well, while the others give just the line that names
  // the column, B for the width and H for the height.
  const struct {
    int cell;
    const char* typed;
    const char* message;
  } cases[] = {{WIDTH, "0", "B alanındaki değer geçersiz.\nDeğer 1 ile 1000 arasında bir sayı olmalı."},
               {WIDTH, "1001", "B alanındaki değer geçersiz."},
               {HEIGHT, "-50", "H alanındaki değer geçersiz."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    RunBeams(
        [&](HWND window, CBeamTableDlg& dialog) {
          EditCell(window, dialog.m_grid, 0, c.cell, c.typed);
          // The message box has to be expected before OK is sent, since SendMessage does not
          // return until the box has been answered.
          orv::testing::ExpectMessageBox(IDOK, c.message);
          ::SendMessageA(window, WM_COMMAND, IDOK, 0);
          // The dialog is still on screen after the refused OK; the Cancel that Run sends next is
          // what closes it.
          EXPECT_TRUE(::IsWindowVisible(window));
        },
        IDCANCEL);
    EXPECT_EQ(beam->m_thickness, 0.25);
    EXPECT_EQ(beam->m_height, 0.5);
  }
  // Within the range the size is taken.
  RunBeams([&](HWND window, CBeamTableDlg& dialog) { EditCell(window, dialog.m_grid, 0, WIDTH, "1000"); });
  // The top of the range itself is accepted: 1000 cm is stored as 10 m.
  EXPECT_DOUBLE_EQ(beam->m_thickness, 10.0);
}
