// The layer dialog driven through its buttons and its table: new, deleted, renamed, switched and locked layers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/LayerTable.h"
#include "platform/framework.h"
#include "platform/testing/Input.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/WindowCapture.h"
#include "platform/testing/WindowTest.h"
#include "resources/ui.h"
#include "ui/CellEditors.h"
#include "ui/LayerDlg.h"

using orv::testing::ExpectMessageBox;
using orv::testing::MessageBoxes;
using orv::testing::ScriptModalDialog;

namespace {

// Works the layer dialog from inside a modal script, through its buttons, its grid and the cell
// editor, and then checks the table it hands back. The helpers take the dialog's HWND, since that
// is what a script receives, and find the C++ objects from it. Input helpers end in Loop, so its
// effects are in place when the script reads names or marks. The dialog edits a copy: the caller's
// table is compared to show that it kept its layers, and TakeTable gives the edited one after OK.
class LayerDialog : public orv::testing::WindowTest {
 protected:
  // FromHandlePermanent finds the object already attached to the window and makes no temporary
  // CWnd, for which the cast would be wrong.
  static CLayerDlg* Dialog(HWND dialog) { return static_cast<CLayerDlg*>(CWnd::FromHandlePermanent(dialog)); }
  static CGridCtrl& Grid(HWND dialog) { return Dialog(dialog)->Grid(); }
  static std::vector<std::string> Names(HWND dialog) {
    std::vector<std::string> names;
    CGridCtrl& grid = Grid(dialog);
    for (int row = 0; row < grid.GetRowCount(); ++row) {
      // Room for the longest layer name, 127 characters, and its terminator.
      char name[128];
      grid.GetCellText(row, CLayerDlg::COLUMN_NAME, name, sizeof name);
      names.emplace_back(name);
    }
    // The rows are counted in the grid's own store and the items in the list control under it;
    // every call of Names compares the two.
    EXPECT_EQ(static_cast<int>(names.size()), grid.GetItemCount()) << "the store and the list agree";
    return names;
  }
  static std::vector<int> Marks(HWND dialog, int column) {
    std::vector<int> marks;
    CGridCtrl& grid = Grid(dialog);
    for (int row = 0; row < grid.GetRowCount(); ++row) marks.push_back(grid.GetCellMark(row, column));
    return marks;
  }
  // The image a mark cell shows, as the list asks the grid for it.
  static std::string Shown(HWND dialog, int row, int column) {
    return std::string(Grid(dialog).GetItemText(row, column));
  }
  // The dialog's own loop body, which gives the grid and its editor the keys first.
  static void Loop(HWND dialog) {
    MSG msg{};
    // The limit ends the loop even if handling a message keeps posting new ones.
    for (int i = 0; i < 10000 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++i)
      orv::platform::HandleModalMessage(dialog, &msg);
    orv::testing::PumpUntilIdle();
  }
  static void Press(HWND dialog, int button) {
    orv::testing::Click(GetDlgItem(dialog, button), POINT{4, 4});
    Loop(dialog);
  }
  static void Select(HWND dialog, int row) { Grid(dialog).SelectCell(row, CLayerDlg::COLUMN_NAME); }
  // Null while no cell is being edited, which is how the tests tell whether an editor is open.
  static HWND Editor(HWND dialog) { return GetDlgItem(Grid(dialog).m_hWnd, IDC_CELL_EDITOR); }
  // Renames through the name cell's editor: Enter opens it with the whole name selected, the typed name replaces
  // it, Enter commits.
  static void Rename(HWND dialog, int row, const char* name) {
    CGridCtrl& grid = Grid(dialog);
    // Typed keys go to the focused window, so the grid needs the focus for Enter to open the cell.
    grid.SetFocus();
    grid.SelectCell(row, CLayerDlg::COLUMN_NAME);
    orv::testing::PressKey(VK_RETURN);
    Loop(dialog);
    ASSERT_NE(Editor(dialog), nullptr);
    orv::testing::TypeText(name);
    Loop(dialog);
    orv::testing::PressKey(VK_RETURN);
    Loop(dialog);
    // Holds for a refused name as well: the editor closes and the cell shows the old name again.
    EXPECT_EQ(Editor(dialog), nullptr);
  }
  // A click into a cell of the table, far enough in time from the last not to be a double click.
  static void ClickCell(HWND dialog, int row, int column) {
    CGridCtrl& grid = Grid(dialog);
    CRect cell;
    grid.GetCellRect(row, column, cell);
    orv::platform::AdvanceVirtualClock(1000);
    // The middle of the cell, in the grid's client coordinates.
    orv::testing::Click(grid.m_hWnd, POINT{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2});
    Loop(dialog);
  }
  // Compares the exact bytes, so "Kiriş" and "kiriş" are different layers. The index is also the
  // grid's row as long as the table and the dialog's copy are in the same order.
  static int RowOf(const CLayerTable& table, const char* name) {
    for (int i = 0; i < table.GetCount(); ++i)
      if (std::string(table.GetLayer(i)->m_name) == name) return i;
    return -1;
  }
};

}  // namespace

TEST_F(LayerDialog, OpensWithOneRowPerLayerInTurkishOrderAndTheirMarks) {
  CLayerTable table;
  table.AddLayer("şerit");
  table.AddLayer("Zemin");
  table.AddLayer("üst");
  table.AddLayer("ışık2");
  CLayerDlg dialog(nullptr, table);
  ScriptModalDialog([&](HWND window) {
    char caption[64];
    GetWindowTextA(window, caption, sizeof caption);
    EXPECT_STREQ(caption, "Katman Ayarları");
    const std::vector<std::string> names = Names(window);
    // 36 standard layers and the four added above. It is an ASSERT because the lines below index
    // into the vector.
    ASSERT_EQ(names.size(), 40u);
    EXPECT_EQ(names[0], "Standart");
    EXPECT_EQ(names[1], "Eskiz");
    // The rows can be compared one by one because opening the dialog sorts the caller's table as
    // well.
    for (int i = 0; i < table.GetCount(); ++i) EXPECT_EQ(names[static_cast<size_t>(i)], table.GetLayer(i)->m_name);
    const auto on = Marks(window, CLayerDlg::COLUMN_ON);
    EXPECT_EQ(on[0], 1);
    EXPECT_EQ(on[1], 0);  // the sketch layer starts off
    EXPECT_EQ(Marks(window, CLayerDlg::COLUMN_LOCKED)[0], 0);
    // The on column shows the crossed and the empty box, the locked column the padlocks.
    EXPECT_EQ(Shown(window, 0, CLayerDlg::COLUMN_ON), "0");
    // The text is the number of an image, not the mark itself: in the on column mark 1 shows image
    // 0 and mark 0 shows image 1. In the locked column an open lock is 5 and a closed one 4.
    EXPECT_EQ(Shown(window, 1, CLayerDlg::COLUMN_ON), "1");
    EXPECT_EQ(Shown(window, 0, CLayerDlg::COLUMN_LOCKED), "5");
    // The columns take 70 and 14 per cent of the client's width and the locked column the rest, beside the
    // vertical bar.
    CGridCtrl& grid = Grid(window);
    CRect client;
    grid.GetClientRect(&client);
    // The casts cut off the fraction and the last column takes up what is lost: a client 333 wide
    // would give 233, 46 and 54.
    EXPECT_EQ(grid.GetColumnWidth(0), static_cast<int>(client.Width() * 0.70));
    EXPECT_EQ(grid.GetColumnWidth(1), static_cast<int>(client.Width() * 0.14));
    EXPECT_EQ(grid.GetColumnWidth(0) + grid.GetColumnWidth(1) + grid.GetColumnWidth(2), client.Width());
    Press(window, IDCANCEL);
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  // Sorted in the system's collation: ı before İ-less k..., ş after s, ü after u, z last.
  EXPECT_LT(RowOf(table, "Işık"), RowOf(table, "ışık2"));
  EXPECT_LT(RowOf(table, "Serbest Çizgi"), RowOf(table, "şerit"));
  EXPECT_LT(RowOf(table, "şerit"), RowOf(table, "Tarama"));
  EXPECT_LT(RowOf(table, "Tekil Temel"), RowOf(table, "üst"));
  EXPECT_LT(RowOf(table, "üst"), RowOf(table, "Yük"));
  EXPECT_EQ(RowOf(table, "Zemin"), table.GetCount() - 1);
}

TEST_F(LayerDialog, NewLayersAreNumberedAndReachTheTableOnOK) {
  CLayerTable table;
  const int32_t before = table.GetCount();
  CLayerDlg dialog(nullptr, table);
  ScriptModalDialog([&](HWND window) {
    Press(window, IDC_LAYER_NEW);
    // Pressed while the first new name may still be open in its editor; both names must come out
    // as they were given.
    Press(window, IDC_LAYER_NEW);
    const auto names = Names(window);
    ASSERT_EQ(names.size(), static_cast<size_t>(before + 2));
    // New layers go to the end of the grid, so with 36 layers they are rows 36 and 37, and they
    // stay there until OK.
    EXPECT_EQ(names[static_cast<size_t>(before)], "Yeni Katman");
    EXPECT_EQ(names[static_cast<size_t>(before + 1)], "Yeni Katman1");
    EXPECT_EQ(Grid(window).GetNextItem(-1, LVNI_SELECTED), before + 1);
    // The new name's cell is open for editing.
    EXPECT_NE(Editor(window), nullptr);
    Press(window, IDOK);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(table.GetCount(), before);  // the window's table changes only through the caller
  // Ownership of the edited copy passes to the caller here.
  std::unique_ptr<CLayerTable> edited = dialog.TakeTable();
  ASSERT_NE(edited, nullptr);
  EXPECT_EQ(edited->GetCount(), before + 2);
  ASSERT_NE(edited->FindByName("Yeni Katman1", false), nullptr);
  // The first new layer takes the table's next id and the second the one after it.
  EXPECT_EQ(edited->FindByName("Yeni Katman1", false)->m_id, table.GetNextId() + 1);
  // OK sorts the copy.
  EXPECT_LT(RowOf(*edited, "Yeni Katman"), RowOf(*edited, "Yük"));
}

TEST_F(LayerDialog, RenamingTakesANewNameAndRefusesOneAnotherLayerHas) {
  CLayerTable table;
  // Looked up before the dialog sorts the table, so it relies on "Kolon" keeping its row on
  // opening.
  const int kolon = RowOf(table, "Kolon");
  CLayerDlg dialog(nullptr, table);
  ScriptModalDialog([&](HWND window) {
    Rename(window, kolon, "Kolonlar");
    EXPECT_EQ(Names(window)[static_cast<size_t>(kolon)], "Kolonlar");
    EXPECT_EQ(Shown(window, kolon, CLayerDlg::COLUMN_NAME), "Kolonlar");
    // Registered before the action that raises the box, with the button to answer and the text to
    // expect.
    ExpectMessageBox(IDOK, "Aynı isimde bir katman daha var !");
    Rename(window, kolon, "Kiriş");
    EXPECT_EQ(Names(window)[static_cast<size_t>(kolon)], "Kolonlar");
    EXPECT_EQ(Shown(window, kolon, CLayerDlg::COLUMN_NAME), "Kolonlar");
    // "kiriş" in other letters is no clash.
    Rename(window, kolon, "kiriş");
    Press(window, IDOK);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  auto edited = dialog.TakeTable();
  EXPECT_NE(edited->FindByName("kiriş", false), nullptr);
  // Both spellings exist side by side in the result.
  EXPECT_NE(edited->FindByName("Kiriş", false), nullptr);
  EXPECT_EQ(edited->FindByName("Kolon", false), nullptr);
  EXPECT_EQ(edited->FindByName("Kolonlar", false), nullptr);
  // Only "Kiriş" raised a box; the other two renames went through silently.
  ASSERT_EQ(MessageBoxes().size(), 1u);
  EXPECT_EQ(MessageBoxes()[0].caption, "orvSTATİK WPX 99");
}

TEST_F(LayerDialog, ALayerRenamedInTheGridComesBackRenamed) {
  CLayerTable table;
  const int32_t id = table.FindByName("Duvar", false)->m_id;
  CLayerDlg dialog(nullptr, table);
  ScriptModalDialog([&](HWND window) {
    Rename(window, RowOf(table, "Duvar"), "Perde Duvar");
    Press(window, IDOK);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  auto edited = dialog.TakeTable();
  ASSERT_NE(edited->FindByName("Perde Duvar", false), nullptr);
  // The id is what ties the renamed layer to the old one; a delete followed by a new layer would
  // give another.
  EXPECT_EQ(edited->FindByName("Perde Duvar", false)->m_id, id);
  EXPECT_EQ(edited->FindByName("Duvar", false), nullptr);
  EXPECT_EQ(edited->GetCount(), table.GetCount());
}

TEST_F(LayerDialog, LooksAsItDid) {
  CLayerTable table;
  // One locked layer and one switched off put the less common images into the picture too.
  table.FindByName("Kolon", false)->m_locked = 1;
  table.FindByName("Aks", false)->m_on = 0;
  CLayerDlg dialog(nullptr, table);
  ScriptModalDialog([&](HWND window) {
    Select(window, 2);
    // Lets the selection be painted before the window is compared with the stored picture.
    Loop(window);
    EXPECT_TRUE(orv::testing::WindowMatchesGolden(window, "ui/layer-dialog"));
    Press(window, IDCANCEL);
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(LayerDialog, TheStandardAndSketchLayersStayAndOthersGoAfterTheQuestion) {
  CLayerTable table;
  const int count = table.GetCount();
  const int duvar = RowOf(table, "Duvar");
  CLayerDlg dialog(nullptr, table);
  ScriptModalDialog([&](HWND window) {
    Press(window, IDC_LAYER_DELETE);  // nothing selected: nothing happens
    Select(window, 0);
    ExpectMessageBox(IDOK, "Standart katman silinemez!");
    Press(window, IDC_LAYER_DELETE);
    Select(window, 1);
    ExpectMessageBox(IDOK, "Eskiz katmanı silinemez!");
    Press(window, IDC_LAYER_DELETE);
    Select(window, duvar);
    ExpectMessageBox(IDNO, "\"Duvar\" Katmanını silmek istiyor musunuz?");
    Press(window, IDC_LAYER_DELETE);
    // Answering No leaves the row, and the selection with it, so the next press asks about the
    // same layer.
    EXPECT_EQ(Grid(window).GetRowCount(), count);
    ExpectMessageBox(IDYES, "\"Duvar\" Katmanını silmek istiyor musunuz?");
    Press(window, IDC_LAYER_DELETE);
    EXPECT_EQ(Grid(window).GetRowCount(), count - 1);
    EXPECT_EQ(Grid(window).GetItemCount(), count - 1);
    // The selection stays at the same row number, which now belongs to the layer that followed
    // "Duvar".
    EXPECT_EQ(Grid(window).GetNextItem(-1, LVNI_SELECTED), duvar);
    Press(window, IDOK);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  auto edited = dialog.TakeTable();
  EXPECT_EQ(edited->GetCount(), count - 1);
  EXPECT_EQ(edited->FindByName("Duvar", false), nullptr);
  // Two refusals and two questions; the press with nothing selected raised no box.
  ASSERT_EQ(MessageBoxes().size(), 4u);
  EXPECT_EQ(MessageBoxes()[0].type, static_cast<UINT>(MB_OK | MB_ICONINFORMATION));
  EXPECT_EQ(MessageBoxes()[2].type, static_cast<UINT>(MB_YESNO));
}

TEST_F(LayerDialog, SwitchesFollowTheButtonsAndTheCellClicks) {
  CLayerTable table;
  const int aks = RowOf(table, "Aks");
  CLayerDlg dialog(nullptr, table);
  ScriptModalDialog([&](HWND window) {
    Press(window, IDC_LAYER_ALL_OFF);
    for (int mark : Marks(window, CLayerDlg::COLUMN_ON)) EXPECT_EQ(mark, 0);
    Press(window, IDC_LAYER_LOCK_ALL);
    for (int mark : Marks(window, CLayerDlg::COLUMN_LOCKED)) EXPECT_EQ(mark, 1);
    // Puts all layers back to on and unlocked, so that the two clicks on "Aks" are the only
    // differences left.
    Press(window, IDC_LAYER_ALL_ON);
    Press(window, IDC_LAYER_UNLOCK_ALL);
    ClickCell(window, aks, CLayerDlg::COLUMN_ON);
    ClickCell(window, aks, CLayerDlg::COLUMN_LOCKED);
    // A click turns the mark over: on goes from 1 to 0 and locked from 0 to 1.
    EXPECT_EQ(Marks(window, CLayerDlg::COLUMN_ON)[static_cast<size_t>(aks)], 0);
    EXPECT_EQ(Marks(window, CLayerDlg::COLUMN_LOCKED)[static_cast<size_t>(aks)], 1);
    EXPECT_EQ(Shown(window, aks, CLayerDlg::COLUMN_LOCKED), "4");
    Press(window, IDOK);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  auto edited = dialog.TakeTable();
  for (int i = 0; i < edited->GetCount(); ++i) {
    const CLayer* layer = edited->GetLayer(i);
    const bool isAks = std::string(layer->m_name) == "Aks";
    // "Eskiz" is expected on as well, although it starts off, because the button for all layers
    // includes it.
    EXPECT_EQ(layer->m_on, isAks ? 0 : 1) << layer->m_name;
    EXPECT_EQ(layer->m_locked, isAks ? 1 : 0) << layer->m_name;
  }
}

TEST_F(LayerDialog, CancelLeavesTheWindowsLayersAsTheyWere) {
  CLayerTable table;
  CLayerDlg dialog(nullptr, table);
  ScriptModalDialog([&](HWND window) {
    // Both a switch and a new layer are pending when Cancel is pressed, and neither may reach the
    // table.
    Press(window, IDC_LAYER_ALL_OFF);
    Press(window, IDC_LAYER_NEW);
    Press(window, IDCANCEL);
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(table.GetCount(), 36);
  // Row 1 is "Eskiz", the one layer that is off from the start.
  for (int i = 0; i < table.GetCount(); ++i) EXPECT_EQ(table.GetLayer(i)->m_on, i == 1 ? 0 : 1);
}
