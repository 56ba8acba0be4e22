// A grid inside a modal dialog: the dialog's own loop gives the grid and its editors the keys first, so Enter opens
// an editor instead of pressing the default button, and Tab moves between cells instead of between controls.
#include <gtest/gtest.h>

#include "platform/framework.h"
#include "platform/testing/Input.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/WindowTest.h"
#include "resources/shared.h"
#include "ui/GridCtrl.h"

namespace {

class CTableDlg : public CDialog {
 public:
  CTableDlg() : CDialog(IDD_INPUT, nullptr) {}
  CGridCtrl m_grid;
  int m_changes = 0;

 protected:
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    m_grid.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | 0x40D, CRect(5, 5, 305, 85), this, 1003);
    m_grid.SendMessage(WM_SETFONT, SendMessage(WM_GETFONT), FALSE);
    m_grid.AddColumn("Ad", 0.5, 1, LVCFMT_LEFT, CGridCtrl::COLUMN_TEXT);
    m_grid.AddLastColumn("Değer", 0, LVCFMT_RIGHT, CGridCtrl::COLUMN_TEXT);
    m_grid.SetRowCount(3);
    for (int row = 0; row < 3; ++row) m_grid.SetCellInt(row, 1, row);
    return TRUE;
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == UM_GRID_NOTIFY && CGridCtrl::IsEditDoneNotify(reinterpret_cast<CGridNotify*>(lParam))) ++m_changes;
    return CDialog::WindowProc(message, wParam, lParam);
  }
};

// The body of the dialog's modal loop, for what the script queued.
void DialogLoop(HWND dialog) {
  MSG msg{};
  for (int i = 0; i < 10000 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
    orv::platform::HandleModalMessage(dialog, &msg);
  }
}

HWND EditorOf(CGridCtrl& grid) { return GetDlgItem(grid.m_hWnd, IDC_CELL_EDITOR); }

class GridInDialog : public orv::testing::WindowTest {};

}  // namespace

TEST_F(GridInDialog, TheGridAndItsEditorTakeEnterAndTabBeforeTheDialog) {
  CTableDlg dialog;
  orv::testing::ScriptModalDialog([&](HWND window) {
    CGridCtrl& grid = dialog.m_grid;
    grid.SetFocus();
    grid.SelectCell(0, 1);
    orv::testing::PressKey(VK_RETURN);
    DialogLoop(window);
    ASSERT_FALSE(orv::platform::IsDialogEnded(window));  // not the default button
    ASSERT_NE(EditorOf(grid), nullptr);
    EXPECT_EQ(GetFocus(), EditorOf(grid));
    orv::testing::TypeText("9");
    DialogLoop(window);
    orv::testing::PressKey(VK_TAB);
    DialogLoop(window);
    EXPECT_NE(EditorOf(grid), nullptr);  // the next cell's editor, not the next control
    EXPECT_EQ(grid.GetNextItem(-1, LVNI_FOCUSED), 1);
    char value[16];
    grid.GetCellText(0, 1, value, sizeof value);
    EXPECT_STREQ(value, "9");
    EndDialog(window, IDCANCEL);
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(dialog.m_changes, 1);
}
