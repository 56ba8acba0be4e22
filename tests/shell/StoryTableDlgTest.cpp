// "Kat Genel Ayarları" worked through its grid, buttons and the frame's command: storeys inserted and named by their
// numbers, levels and heights that keep the storeys stacked, refused values, deletion with Cancel and with OK, the
// project name, and the analysis results question.
#include "shell/StoryTableDlg.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/testing/Input.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/PlatformTest.h"
#include "resources/shell.h"
#include "tests/shell/DrawingWindowsFixture.h"

namespace {

using orv::testing::ExpectMessageBox;
using orv::testing::ScriptModalDialog;

// Works the storey table dialog as a user would, by typing into grid cells and pressing buttons,
// then checks the project once the dialog has closed. Run opens the dialog with the frame's
// command and hands the live dialog to a script; EditCell and Press act on it and call this loop,
// which passes waiting messages to the modal handler and stops when none are left or after 10000.
// Message box answers must be queued before the action that raises the box. Storeys are indexed
// from the top down, both in the grid and in the project.
void DialogLoop(HWND dialog) {
  MSG msg{};
  for (int i = 0; i < 10000 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++i)
    orv::platform::HandleModalMessage(dialog, &msg);
}

// Types a value into a grid cell through its editor and commits it with Enter, as the user does.
void EditCell(HWND dialog, CGridCtrl& grid, int row, int column, const std::string& text) {
  grid.SetFocus();
  grid.SelectCell(row, column);
  grid.EditCellText(row, column, FALSE);
  // The messages are worked off after each step, so that the editor is ready before the text is
  // typed and the text has arrived before Enter commits it.
  DialogLoop(dialog);
  orv::testing::TypeText(text);
  DialogLoop(dialog);
  orv::testing::PressKey(VK_RETURN);
  DialogLoop(dialog);
}

std::string CellText(const CGridCtrl& grid, int row, int column) {
  char text[STORY_NAME_SIZE] = {};
  grid.GetCellText(row, column, text, sizeof text);
  return text;
}

// The click is sent, not posted, so its handler, with any message box it shows, has run before the
// loop clears what is left over.
void Press(HWND dialog, int id) {
  ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
  DialogLoop(dialog);
}

class StoryTable : public orv::testing::DrawingWindowsTest {
 protected:
  // Runs the dialog through the frame's command; the script ends it with `button` unless it ended it itself.
  void Run(const std::function<void(HWND, CStoryTableDlg&)>& script, int button = IDOK) {
    // The script and button are captured by reference, which holds because the command below runs
    // the dialog before Run returns.
    ScriptModalDialog([&](HWND window) {
      CStoryTableDlg* dialog = dynamic_cast<CStoryTableDlg*>(CWnd::FromHandlePermanent(window));
      ASSERT_NE(dialog, nullptr);
      script(window, *dialog);
      // A dialog already ended by its script may still exist as a window but is hidden, so both
      // checks are needed before pressing the closing button.
      if (::IsWindow(window) && ::IsWindowVisible(window)) Press(window, button);
    });
    frame_->SendMessage(WM_COMMAND, ID_STOREY_TABLE, 0);
    orv::testing::PumpUntilIdle();
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (int32_t i = 0; i < project_->GetStoryCount(); ++i) names.push_back(project_->GetStory(i)->m_name);
    return names;
  }
  std::string Title() const {
    CString text;
    frame_->GetWindowText(text);
    return static_cast<LPCTSTR>(text);
  }
};

TEST_F(StoryTable, TheGridShowsTheStoreysTopFirstWithTheBaseMarked) {
  AddStorey("1. KAT");
  Run(
      [](HWND window, CStoryTableDlg& dialog) {
        ASSERT_EQ(dialog.m_grid.GetRowCount(), 2);
        // Column 0 holds the storey number relative to the base, padded with spaces; a star in
        // place of the first space marks the base storey itself.
        EXPECT_EQ(CellText(dialog.m_grid, 0, 0), "  1   ");
        EXPECT_EQ(CellText(dialog.m_grid, 1, 0), "* 0   ");
        EXPECT_EQ(CellText(dialog.m_grid, 0, 1), "1. KAT");
        EXPECT_EQ(CellText(dialog.m_grid, 1, 1), "ZEMİN KAT");
        char name[64] = {};
        ::GetDlgItemTextA(window, IDC_STOREY_PROJECT_NAME, name, sizeof name);
        EXPECT_STREQ(name, "Deneme");
      },
      IDCANCEL);
}

TEST_F(StoryTable, InsertingAboveTheTopNamesOnlyTheNewStoreyAndBetweenRenamesThemAll) {
  // A name that does not follow from the storey's number shows whether an insertion renames the
  // existing storeys.
  project_->GetStory(0)->SetName("TEMEL");
  Run([](HWND window, CStoryTableDlg& dialog) {
    Press(window, IDC_STOREY_INSERT_ABOVE);
    ASSERT_EQ(dialog.m_grid.GetRowCount(), 2);
    EXPECT_EQ(CellText(dialog.m_grid, 0, 1), "1. KAT");
    EXPECT_EQ(CellText(dialog.m_grid, 1, 1), "TEMEL");
    // The selection stays with TEMEL, which moved from row 0 to row 1, so the next insertion above
    // it falls between the two storeys.
    EXPECT_EQ(dialog.m_grid.GetSelectedRow(), 1);
    // Above the base storey, between the two: every storey takes its number's name.
    Press(window, IDC_STOREY_INSERT_ABOVE);
    ASSERT_EQ(dialog.m_grid.GetRowCount(), 3);
    EXPECT_EQ(CellText(dialog.m_grid, 0, 1), "2. KAT");
    EXPECT_EQ(CellText(dialog.m_grid, 1, 1), "1. KAT");
    // TEMEL is lost here: the insertion in between gives the base storey its numbered name too.
    EXPECT_EQ(CellText(dialog.m_grid, 2, 1), "ZEMİN KAT");
    // Below the last storey only the new one is named.
    dialog.m_grid.SelectCell(2, 1);
    Press(window, IDC_STOREY_INSERT_BELOW);
    EXPECT_EQ(CellText(dialog.m_grid, 3, 1), "1. BODRUM");
    EXPECT_EQ(CellText(dialog.m_grid, 3, 0), "  -1   ");
    // The new storey is 2.8 high. Levels count from the base floor at 0, so the second storey
    // above it lies at 2 x 2.8 = 5.6 and the basement at -2.8.
    EXPECT_EQ(CellText(dialog.m_grid, 3, 3), "2.8");
    EXPECT_EQ(CellText(dialog.m_grid, 0, 2), "5.6");
    EXPECT_EQ(CellText(dialog.m_grid, 3, 2), "-2.8");
  });
  ASSERT_EQ(project_->GetStoryCount(), 4);
  EXPECT_EQ(Names(), (std::vector<std::string>{"2. KAT", "1. KAT", "ZEMİN KAT", "1. BODRUM"}));
  // The base storey had index 0 and now has two storeys above it.
  EXPECT_EQ(project_->m_baseStory, 2);
  for (int32_t i = 0; i < 4; ++i) {
    CStory* story = project_->GetStory(i);
    ASSERT_NE(story->GetWindow(), nullptr) << i;
    // The links must agree both ways for inserted storeys as well: the storey holds its plan
    // window, and the window names that storey as owner.
    EXPECT_EQ(story->GetWindow()->GetOwnerStory(), story);
    EXPECT_EQ(story->m_project, project_.get());
  }
  EXPECT_STREQ(project_->GetStory(0)->GetWindow()->GetTitle(), "2. KAT");
  EXPECT_EQ(project_->m_modified, 1);
}

TEST_F(StoryTable, LevelsMoveTheHeightsAroundThemAndBadValuesAreRefused) {
  AddStorey("1. KAT");
  project_->RecomputeElevations();
  Run([](HWND window, CStoryTableDlg& dialog) {
    // Lowering the upper storey's floor by 0.5: its height grows, the one below shrinks.
    EditCell(window, dialog.m_grid, 0, 2, "2.3");
    EXPECT_EQ(CellText(dialog.m_grid, 0, 2), "2.3");
    // Both storeys were 2.8 high. Moving the floor between them from 2.8 to 2.3 gives 2.8 + 0.5 =
    // 3.3 above and 2.8 - 0.5 = 2.3 below, so the top of the building stays where it was.
    EXPECT_EQ(CellText(dialog.m_grid, 0, 3), "3.3");
    EXPECT_EQ(CellText(dialog.m_grid, 1, 3), "2.3");
    const char* const heightRefused =
        "Yükseklik alanındaki değer geçersiz.\nDeğer 0.01 ile 100 arasında bir sayı olmalı.";
    // Raising it by its height or more would leave it none: refused for the height.
    for (const char* typed : {"6", "5.6"}) {
      SCOPED_TRACE(typed);
      orv::testing::ExpectMessageBox(IDOK, heightRefused);
      EditCell(window, dialog.m_grid, 0, 2, typed);
      EXPECT_EQ(CellText(dialog.m_grid, 0, 2), "2.3");
      EXPECT_EQ(CellText(dialog.m_grid, 0, 3), "3.3");
      // No answer left in the queue proves that the box was shown.
      EXPECT_EQ(orv::testing::PendingMessageBoxAnswers(), 0u);
    }
    // Lowering it to the floor of the storey below would leave that one none.
    orv::testing::ExpectMessageBox(IDOK, heightRefused);
    EditCell(window, dialog.m_grid, 0, 2, "0");
    EXPECT_EQ(CellText(dialog.m_grid, 0, 2), "2.3");
    EXPECT_EQ(CellText(dialog.m_grid, 1, 3), "2.3");
    // A negative height, none at all, or one no building has, is refused with the column's range.
    const char* const refused[] = {"-1", "0", "1e308", "üç", "2.8-1"};
    for (const char* typed : refused) {
      SCOPED_TRACE(typed);
      orv::testing::ExpectMessageBox(IDOK, heightRefused);
      EditCell(window, dialog.m_grid, 1, 3, typed);
      EXPECT_EQ(CellText(dialog.m_grid, 1, 3), "2.3");
      EXPECT_EQ(CellText(dialog.m_grid, 0, 2), "2.3");
      EXPECT_EQ(orv::testing::PendingMessageBoxAnswers(), 0u);
    }
    // Text that is no number is refused with the level column's own range, while the levels above
    // were numbers that failed on the resulting height.
    orv::testing::ExpectMessageBox(IDOK,
                                   "Kot alanındaki değer geçersiz.\nDeğer -1000 ile 1000 arasında bir sayı olmalı.");
    EditCell(window, dialog.m_grid, 0, 2, "iki");
    EXPECT_EQ(CellText(dialog.m_grid, 0, 2), "2.3");
    EXPECT_EQ(orv::testing::PendingMessageBoxAnswers(), 0u);
    EditCell(window, dialog.m_grid, 1, 3, "0.5");
    EXPECT_EQ(CellText(dialog.m_grid, 1, 3), "0.5");
    // A height edit moves the floor above instead of taking from its neighbour: the upper level
    // becomes 0 + 0.5, and the upper height stays 3.3.
    EXPECT_EQ(CellText(dialog.m_grid, 0, 2), "0.5");
    EditCell(window, dialog.m_grid, 0, 1, "ÇATI");
  });
  EXPECT_DOUBLE_EQ(project_->GetStory(0)->m_height, 3.3);
  EXPECT_DOUBLE_EQ(project_->GetStory(1)->m_height, 0.5);
  EXPECT_STREQ(project_->GetStory(0)->m_name, "ÇATI");
}

TEST_F(StoryTable, DeletingTheBaseStoreyAsksAndDoesNothing) {
  AddStorey("1. KAT");
  Run([](HWND window, CStoryTableDlg& dialog) {
    dialog.m_grid.SelectCell(1, 1);
    // The question comes even for the base storey, but a Yes still leaves both rows in place.
    ExpectMessageBox(IDYES, "Bu işlemi geri alamazsınız.");
    Press(window, IDC_STOREY_DELETE);
    EXPECT_EQ(dialog.m_grid.GetRowCount(), 2);
    // No keeps the storey too.
    dialog.m_grid.SelectCell(0, 1);
    ExpectMessageBox(IDNO, "Bu işlemi geri alamazsınız.");
    Press(window, IDC_STOREY_DELETE);
    EXPECT_EQ(dialog.m_grid.GetRowCount(), 2);
  });
  EXPECT_EQ(project_->GetStoryCount(), 2);
}

TEST_F(StoryTable, CancelAfterADeletionLeavesTheProjectWholeAndOkDeletesTheStoreyAndItsWindow) {
  CDrawingWnd* upper = AddStorey("1. KAT");
  CStory* upperStorey = project_->GetStory(0);
  // The plan is opened first so that the deletion has a real window to close.
  upperStorey->ShowPlanWindow(false);
  orv::testing::PumpUntilIdle();
  ASSERT_NE(upper->m_hWnd, nullptr);
  // The same deletion is run twice, ended once with Cancel and once with OK, so that only the
  // closing button makes the difference.
  const auto remove = [](HWND window, CStoryTableDlg& dialog) {
    dialog.m_grid.SelectCell(0, 1);
    ExpectMessageBox(IDYES, "Bu işlemi geri alamazsınız.");
    Press(window, IDC_STOREY_DELETE);
    EXPECT_EQ(dialog.m_grid.GetRowCount(), 1);
    EXPECT_EQ(CellText(dialog.m_grid, 0, 1), "ZEMİN KAT");
  };
  Run(remove, IDCANCEL);
  ASSERT_EQ(project_->GetStoryCount(), 2);
  // After Cancel the very same storey and window objects must be there, not copies; the grid had
  // already dropped the row.
  EXPECT_EQ(project_->GetStory(0), upperStorey);
  EXPECT_EQ(upperStorey->GetWindow(), upper);
  EXPECT_EQ(upper->GetOwnerStory(), upperStorey);
  // The window closed with the deletion and opens again as it was.
  upperStorey->ShowPlanWindow(false);
  orv::testing::PumpUntilIdle();
  EXPECT_NE(upper->m_hWnd, nullptr);
  EXPECT_EQ(project_->m_modified, 0);

  Run(remove);
  ASSERT_EQ(project_->GetStoryCount(), 1);
  EXPECT_EQ(Names(), std::vector<std::string>{"ZEMİN KAT"});
  EXPECT_EQ(project_->IndexOfWindow(upper), -1);
  // Only the upper storey's plan had been opened, so no child window remains once it is deleted.
  EXPECT_EQ(frame_->childWindows.GetCount(), 0);
  EXPECT_EQ(Plan(0)->GetOwnerStory(), project_->GetStory(0));
}

TEST_F(StoryTable, ANewProjectNameRenamesTheProjectAndTheTitle) {
  Run([](HWND window, CStoryTableDlg&) {
    ::SetDlgItemTextA(window, IDC_STOREY_PROJECT_NAME, "OKUL");
    // The change of text is worked off before Run presses OK.
    DialogLoop(window);
  });
  EXPECT_STREQ(project_->m_name, "OKUL");
  EXPECT_EQ(Title(), "orvSTATİK WPX 99 - OKUL");
}

TEST_F(StoryTable, WithAnalysisResultsOkAsksAndNoKeepsTheDialogWithItsEdits) {
  // One of the three flags is enough to bring up the question.
  project_->m_analysisDone = {1, 0, 0};
  Run([](HWND window, CStoryTableDlg& dialog) {
    Press(window, IDC_STOREY_INSERT_ABOVE);
    ExpectMessageBox(IDNO, "Tekrar analiz yapmadan rapor alamazsınız.");
    Press(window, IDOK);
    // No returns to the dialog with the inserted storey still in the grid; the project takes it
    // over only after the Yes below.
    ASSERT_TRUE(::IsWindowVisible(window));
    EXPECT_EQ(dialog.m_grid.GetRowCount(), 2);
    ExpectMessageBox(IDYES, "Tekrar analiz yapmadan rapor alamazsınız.");
    // This press ends the dialog, so Run finds it gone or hidden and presses nothing more.
    Press(window, IDOK);
  });
  EXPECT_EQ(project_->GetStoryCount(), 2);
  EXPECT_EQ(project_->m_analysisDone, (std::array<BYTE, 3>{0, 0, 0}));
}

TEST_F(StoryTable, WithAnalysisResultsNamesAloneOrNothingChangedAskNothingAndKeepTheResults) {
  AddStorey("1. KAT");
  project_->RecomputeElevations();
  project_->m_analysisDone = {1, 1, 1};
  // Opened to open a plan, storeys renamed, a level typed as it was: nothing the analysis used has changed.
  Run([](HWND, CStoryTableDlg&) {}, IDC_STOREY_OPEN);
  Run([](HWND window, CStoryTableDlg& dialog) {
    EditCell(window, dialog.m_grid, 0, 1, "ÇATI KATI");
    // The cell's own text is typed back, so an edit is committed although the level stays the
    // same.
    EditCell(window, dialog.m_grid, 0, 2, CellText(dialog.m_grid, 0, 2));
    ::SetDlgItemTextA(window, IDC_STOREY_PROJECT_NAME, "OKUL");
    DialogLoop(window);
  });
  // Neither of the two runs above may have asked, though both closed the dialog with a button that
  // accepts it.
  EXPECT_TRUE(orv::testing::MessageBoxes().empty());
  EXPECT_EQ(project_->m_analysisDone, (std::array<BYTE, 3>{1, 1, 1}));
  EXPECT_STREQ(project_->GetStory(0)->m_name, "ÇATI KATI");
  EXPECT_STREQ(project_->m_name, "OKUL");
  // A new height asks.
  Run([](HWND window, CStoryTableDlg& dialog) {
    EditCell(window, dialog.m_grid, 0, 3, "3");
    // Queued here for the OK that Run itself presses after the script returns.
    ExpectMessageBox(IDYES, "Tekrar analiz yapmadan rapor alamazsınız.");
  });
  EXPECT_EQ(1u, orv::testing::MessageBoxes().size());
  EXPECT_EQ(project_->m_analysisDone, (std::array<BYTE, 3>{0, 0, 0}));
  EXPECT_DOUBLE_EQ(project_->GetStory(0)->m_height, 3.0);
}

TEST_F(StoryTable, OpenAndOpenAllShowThePlanWindows) {
  AddStorey("1. KAT");
  Run(
      [](HWND window, CStoryTableDlg& dialog) {
        Press(window, IDC_STOREY_INSERT_ABOVE);
        // The row to open is selected explicitly, as the storey inserted last need not be the
        // selected one.
        dialog.m_grid.SelectCell(0, 1);
      },
      IDC_STOREY_OPEN);
  ASSERT_EQ(project_->GetStoryCount(), 3);
  EXPECT_NE(project_->GetStory(0)->GetWindow()->m_hWnd, nullptr);
  EXPECT_EQ(ActiveMdiChild(), project_->GetStory(0)->GetWindow());
  // Open shows the selected storey's plan alone; the one below it has no window yet.
  EXPECT_EQ(project_->GetStory(1)->GetWindow()->m_hWnd, nullptr);
  Run([](HWND, CStoryTableDlg&) {}, IDC_STOREY_OPEN_ALL);
  for (int32_t i = 0; i < 3; ++i) EXPECT_NE(project_->GetStory(i)->GetWindow()->m_hWnd, nullptr) << i;
}

}  // namespace
