// The main frame's status bar: the windows' prompts and undo texts in its panes, and the window list on a click.
#include <gtest/gtest.h>

#include <string>

#include "model/UndoRecords.h"
#include "platform/testing/PlatformTest.h"
#include "resources/shared.h"
#include "resources/shell.h"
#include "shell/MainStatusBar.h"
#include "tests/shell/DrawingWindowsFixture.h"
#include "ui/FrameBarLinks.h"

namespace {

using orv::testing::Click;
using orv::testing::PumpUntilIdle;

class MainStatusBar : public orv::testing::DrawingWindowsTest {
 protected:
  CMainStatusBar& Bar() { return *frame_->GetStatusBar(); }
  // Copies the pane's text, so a result stays valid when the pane changes later.
  std::string Pane(int index) { return std::string(Bar().GetPaneText(index)); }
  CFramePopupMenu* Popup() { return frame_->m_barManager.GetActivePopup(); }
  void ClickBar() {
    // The point is in the bar's client coordinates. Pumping afterwards lets the menu open before
    // Popup() is asked for it.
    Click(Bar().m_hWnd, CPoint(20, 5));
    PumpUntilIdle();
  }
  static std::string ItemText(HMENU menu, int position) {
    char text[256] = {};
    ::GetMenuString(menu, static_cast<UINT>(position), text, sizeof text, MF_BYPOSITION);
    return text;
  }
};

TEST_F(MainStatusBar, StartsWithItsTwoPanesThePromptPaneStretching) {
  ASSERT_TRUE(Bar().m_hWnd);
  EXPECT_EQ(Bar().GetDlgCtrlID(), 59393);
  EXPECT_EQ(Bar().GetItemID(0), static_cast<UINT>(IDS_READY));
  EXPECT_EQ(Bar().GetItemID(1), static_cast<UINT>(IDS_STATUS_PROMPT));
  EXPECT_EQ(Pane(0), "Hazır");
  EXPECT_TRUE(Bar().GetPaneStyle(1) & SBPS_STRETCH);
}

TEST_F(MainStatusBar, AWindowsPromptsAndUndoTextsReachTheFramesPanes) {
  project_->GetStory(0)->ShowPlanWindow(false);
  PumpUntilIdle();
  CDrawingWnd* plan = Plan();
  plan->Undo();
  EXPECT_EQ(Pane(1), "Geri Alınacak Birşey Yok.");
  // The window remembers the prompt by its string ID, while the pane shows the loaded text.
  EXPECT_EQ(plan->GetLastPrompt(), static_cast<UINT>(IDS_NOTHING_TO_UNDO));

  plan->TruncateRedo();
  // One record serves both directions: undoing and redoing it give different texts. Both go to
  // pane 0, unlike the prompt above, which went to pane 1.
  plan->PushUndo(new CUndoMessage(IDS_UNDO_ZOOM));
  plan->Undo();
  EXPECT_EQ(Pane(0), "Zoom geri alındı.");
  plan->Redo();
  EXPECT_EQ(Pane(0), "Zoom ileri alındı.");
  EXPECT_EQ(std::string(plan->GetLastStatusText()), "Zoom ileri alındı.");
}

TEST_F(MainStatusBar, APromptShowsAtMostItsFirst256Characters) {
  // The text has 270 characters, so the cut falls among the b's: 250 a's and 6 b's remain.
  const std::string text = std::string(250, 'a') + std::string(20, 'b');
  frame_->ShowPrompt(text.c_str());
  EXPECT_EQ(Pane(1), text.substr(0, 256));
  // A null prompt is allowed and empties the pane.
  frame_->ShowPrompt(nullptr);
  EXPECT_EQ(Pane(1), "");
}

TEST_F(MainStatusBar, AClickWithoutAProjectOpensNoMenu) {
  SetOpenProject(nullptr);
  ClickBar();
  EXPECT_EQ(Popup(), nullptr);
  // The fixture still holds the project; only the global pointer was cleared, so it is set back
  // before the teardown.
  SetOpenProject(project_.get());
}

TEST_F(MainStatusBar, AClickListsThirtyWindowsThenMoreWindowsAndAChoiceActivatesIt) {
  // The base storey and 34 added ones make 35 windows, five more than the menu lists, so the
  // more-windows entry is needed.
  for (int i = 1; i < 35; ++i) AddStorey(("KAT " + std::to_string(i)).c_str());
  ASSERT_EQ(project_->GetWindowCount(), 35);
  project_->GetStory(0)->ShowPlanWindow(false);
  PumpUntilIdle();
  CDrawingWnd* active = ActiveMdiChild();
  ASSERT_NE(active, nullptr);

  ClickBar();
  CFramePopupMenu* popup = Popup();
  ASSERT_NE(popup, nullptr);
  HMENU menu = popup->GetPopupMenuHandle();
  const int count = ::GetMenuItemCount(menu);
  ASSERT_GE(count, CMainStatusBar::kListedWindows + 1);
  // The resource's own items come first; the windows and the more-windows entry close the menu.
  const int first = count - CMainStatusBar::kListedWindows - 1;
  for (int i = 0; i < CMainStatusBar::kListedWindows; ++i) {
    CDrawingWnd* window = project_->GetWindow(i);
    EXPECT_EQ(::GetMenuItemID(menu, first + i), ID_FIRST_PROJECT_WINDOW + static_cast<UINT>(i));
    EXPECT_EQ(ItemText(menu, first + i), window->GetTitle());
    // Only the active window's entry carries a check mark.
    const bool checked = ::GetMenuState(menu, static_cast<UINT>(first + i), MF_BYPOSITION) & MF_CHECKED;
    EXPECT_EQ(checked, window == active) << i;
  }
  EXPECT_EQ(::GetMenuItemID(menu, count - 1), CMainStatusBar::kMoreWindowsCommand);
  EXPECT_EQ(ItemText(menu, count - 1), "Diğer Pencereler");

  // The ID is read while the popup still exists, since its menu may go with it. It equals
  // ID_FIRST_PROJECT_WINDOW + 3, which is why the project's window 3 must end up active.
  const UINT chosen = ::GetMenuItemID(menu, first + 3);
  ::DestroyWindow(popup->GetPopupWindow());
  PumpUntilIdle();
  // The command is sent straight to the frame in place of a click on the item, so this covers what
  // the chosen ID does, not the popup's own mouse handling.
  frame_->SendMessage(WM_COMMAND, chosen, 0);
  PumpUntilIdle();
  EXPECT_EQ(ActiveMdiChild(), project_->GetWindow(3));
}

}  // namespace
