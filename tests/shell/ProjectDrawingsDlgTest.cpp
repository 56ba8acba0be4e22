// The project drawings dialog: the project's windows listed with their icons and states, opened and closed from the
// list, and deleted after the question, the base storey always kept.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testing/ModalScript.h"
#include "platform/testing/PlatformTest.h"
#include "resources/shell.h"
#include "shell/ProjectDrawingsDlg.h"
#include "tests/shell/DrawingWindowsFixture.h"

namespace {

using orv::testing::ExpectMessageBox;
using orv::testing::MessageBoxes;
using orv::testing::PumpUntilIdle;
using orv::testing::ScriptModalDialog;

// Drives the project drawings list through the main frame's command and compares its rows with the
// state of the project. The fixture prepares two storeys and one free drawing, of which only the
// base storey's plan is open, and each test hands RunDialog a script that works the list while the
// dialog is modal. Rows are copied out as plain values inside the script, because the list is gone
// when the checks run.
const char kCannotUndo[] = "Bu işlemi geri alamazsınız.\nDevam etmek istiyor musunuz?";

struct Row {
  std::string title;
  std::string state;
  int image;
};

std::vector<Row> RowsOf(CListCtrl* list) {
  std::vector<Row> rows;
  for (int row = 0; row < list->GetItemCount(); ++row) {
    // The texts come from columns 0 and 1, but the icon index has to be asked for through an item
    // whose mask names the image.
    LVITEMA item = {};
    item.mask = LVIF_IMAGE;
    item.iItem = row;
    list->GetItem(&item);
    rows.push_back({std::string(list->GetItemText(row, 0)), std::string(list->GetItemText(row, 1)), item.iImage});
  }
  return rows;
}

POINT RowPoint(CListCtrl* list, int row) {
  CRect rect;
  // The label rectangle leaves the icon out, so a point 6 pixels inside it, at half height, lands
  // on the row's text.
  list->GetItemRect(row, &rect, LVIR_LABEL);
  return POINT{rect.left + 6, rect.top + rect.Height() / 2};
}

// The application's loop: every message offered to the windows' PreTranslateMessage first.
void PumpLikeTheApplication() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (CWnd::WalkPreTranslateTree(nullptr, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

class ProjectDrawingsDlg : public orv::testing::DrawingWindowsTest {
 protected:
  void SetUp() override {
    DrawingWindowsTest::SetUp();
    AddStorey("1. KAT");
    // The storey just added took index 0, so index 1 is the base storey, "ZEMİN KAT".
    project_->GetStory(1)->ShowPlanWindow(false);
    sheet_ = frame_->NewDrawingWindow("Kesit", false, false);
    PumpUntilIdle();
    sheet_->m_keepOrDiscard = 0;
    // The sheet's window is closed but the drawing stays in the project, which gives the list a
    // closed free drawing to show; sheet_ is still used afterwards.
    sheet_->SendMessage(WM_CLOSE);
    PumpUntilIdle();
  }
  // Runs the dialog through the main frame's command with the script.
  void RunDialog(std::function<void(CListCtrl* list, HWND dialog)> script) {
    ScriptModalDialog([script](HWND dialog) {
      // Only the permanent map gives back the dialog's own list object; a temporary wrapper would
      // not be a CListCtrl and the cast would be wrong.
      auto* list = static_cast<CListCtrl*>(CWnd::FromHandlePermanent(::GetDlgItem(dialog, 10000)));
      ASSERT_NE(list, nullptr);
      script(list, dialog);
      ::EndDialog(dialog, IDOK);
    });
    frame_->SendMessage(WM_COMMAND, ID_PROJECT_DRAWINGS, 0);
    PumpUntilIdle();
  }

  CDrawingWnd* sheet_ = nullptr;
};

TEST_F(ProjectDrawingsDlg, ListsStoreysThenFreeDrawingsAndADoubleClickOpensAClosedOne) {
  std::vector<Row> before, after;
  RunDialog([&](CListCtrl* list, HWND) {
    before = RowsOf(list);
    orv::testing::DoubleClick(list->m_hWnd, RowPoint(list, 2));
    PumpUntilIdle();
    after = RowsOf(list);
  });
  ASSERT_EQ(before.size(), 3u);
  // The icon differs between a closed storey (0), an open storey (2) and a closed free drawing
  // (1).
  const Row expected[] = {{"1. KAT", "Kapalı", 0}, {"ZEMİN KAT", "Açık", 2}, {"Kesit", "Kapalı", 1}};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(before[i].title, expected[i].title) << i;
    EXPECT_EQ(before[i].state, expected[i].state) << i;
    EXPECT_EQ(before[i].image, expected[i].image) << i;
  }
  ASSERT_EQ(after.size(), 3u);
  EXPECT_EQ(after[2].state, "Açık");
  EXPECT_TRUE(sheet_->IsOpen());
  EXPECT_NE(sheet_->m_hWnd, nullptr);
}

TEST_F(ProjectDrawingsDlg, TheDeleteKeyAsksAndDeletingEveryRowKeepsTheBaseStorey) {
  CDrawingWnd* base = Plan(1);
  std::vector<Row> afterNo, afterYes;
  // The answers are used in the order they are queued: No for the first Delete, Yes for the
  // second.
  ExpectMessageBox(IDNO, kCannotUndo);
  ExpectMessageBox(IDYES, kCannotUndo);
  RunDialog([&](CListCtrl* list, HWND) {
    for (int row = 0; row < list->GetItemCount(); ++row) list->SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    list->SetFocus();
    orv::testing::PressKey(VK_DELETE);
    // The key is pumped through PreTranslateMessage, as in the running program, instead of being
    // dispatched straight to the list.
    PumpLikeTheApplication();
    afterNo = RowsOf(list);
    // The rows are not selected again: the selection has to survive the refusal for this second
    // Delete to work on them.
    orv::testing::PressKey(VK_DELETE);
    PumpLikeTheApplication();
    afterYes = RowsOf(list);
  });
  ASSERT_EQ(MessageBoxes().size(), 2u);
  EXPECT_EQ(afterNo.size(), 3u);
  ASSERT_EQ(afterYes.size(), 1u);
  EXPECT_EQ(afterYes[0].title, "ZEMİN KAT");
  EXPECT_EQ(project_->GetStoryCount(), 1);
  // With "1. KAT" gone the base storey moves from index 1 to 0, keeps its plan window, and
  // m_baseStory follows it.
  EXPECT_EQ(project_->GetStory(0)->GetWindow(), base);
  EXPECT_EQ(project_->m_baseStory, 0);
  EXPECT_EQ(project_->GetFreeWindowCount(), 0);
  EXPECT_EQ(project_->m_reserved, 1);
  EXPECT_EQ(frame_->childWindows.GetCount(), 1);
}

TEST_F(ProjectDrawingsDlg, TheMenuClosesOpenWindowsAndBringsOneToTheTop) {
  std::vector<Row> rows;
  RunDialog([&](CListCtrl* list, HWND dialog) {
    list->SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(10000, CIconListCtrl::NOTIFY_COMMAND_2),
                   reinterpret_cast<LPARAM>(list->m_hWnd));
    PumpUntilIdle();
    rows = RowsOf(list);
    // Row 1 is deselected first so that the next command applies to row 0 alone.
    list->SetItemState(1, 0, LVIS_SELECTED);
    list->SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(10000, CIconListCtrl::NOTIFY_COMMAND_4),
                   reinterpret_cast<LPARAM>(list->m_hWnd));
    PumpUntilIdle();
    // The first three entries are the list after closing; this fourth one is row 0 after it was
    // brought up, hence the size of 4 below.
    rows.push_back(RowsOf(list)[0]);
  });
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[1].state, "Kapalı");
  EXPECT_FALSE(Plan(1)->IsOpen());
  EXPECT_EQ(rows[3].state, "Açık");
  EXPECT_EQ(ActiveMdiChild(), Plan(0));
}

}  // namespace
