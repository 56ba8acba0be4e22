// The drawing windows as MDI children: their frames with their icons and kinds, the frame's child list, activation,
// the placement kept over a close, and the question a new free drawing asks when it is closed.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "model/LayerTable.h"
#include "platform/testing/PlatformTest.h"
#include "resources/shared.h"
#include "resources/shell.h"
#include "tests/shell/DrawingWindowsFixture.h"
#include "ui/OrvToolBar.h"
#include "ui/ToolbarComboBoxButton.h"

namespace {

using orv::testing::ExpectMessageBox;
using orv::testing::MessageBoxes;
using orv::testing::PumpUntilIdle;

class DrawingWndFrame : public orv::testing::DrawingWindowsTest {};

const char kKeepQuestion[] = "Bu çizimi projede saklamak istiyor musunuz ?";

TEST_F(DrawingWndFrame, PlanAndFreeDrawingOpenAsChildrenWithTheirIconsAndKindsInCreationOrder) {
  // The plan opens before the sheet, and the child list checks below rely on that order: index 0
  // is the plan, index 1 the sheet.
  project_->GetStory(0)->ShowPlanWindow(false);
  CDrawingWnd* plan = Plan();
  CDrawingWnd* sheet = frame_->NewDrawingWindow("2D", false, false);
  PumpUntilIdle();
  ASSERT_NE(plan->m_hWnd, nullptr);
  ASSERT_NE(sheet->m_hWnd, nullptr);
  EXPECT_EQ(::GetParent(plan->m_hWnd), frame_->m_hWndMDIClient);
  EXPECT_EQ(plan->GetChildKind(), CHILD_KIND_STOREY_PLAN);
  EXPECT_EQ(sheet->GetChildKind(), CHILD_KIND_FREE_DRAWING);
  EXPECT_TRUE(plan->IsOpen() && sheet->IsOpen());
  const struct {
    CDrawingWnd* window;
    UINT icon;
  } cases[] = {{plan, IDI_STOREY_PLAN_WINDOW}, {sheet, IDI_FREE_DRAWING_WINDOW}};
  for (const auto& c : cases) {
    // The icon is read from the window class, so a plan and a sheet need classes with different
    // icons. LoadIcon answers the same shared handle for the same resource, which is why comparing
    // handles is enough.
    const auto icon = reinterpret_cast<HICON>(::GetClassLongPtrA(c.window->m_hWnd, GCLP_HICON));
    EXPECT_NE(icon, nullptr);
    EXPECT_EQ(icon, ::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCE(c.icon))) << c.window->GetTitle();
  }
  ASSERT_EQ(frame_->childWindows.GetCount(), 2);
  EXPECT_EQ(frame_->childWindows.GetAt(0), static_cast<CWnd*>(plan));
  EXPECT_EQ(frame_->childWindows.GetAt(1), static_cast<CWnd*>(sheet));
  // The project counts free drawings apart from plans, so the sheet is number 0 here although it
  // is number 1 among the frame's children.
  EXPECT_EQ(project_->GetFreeWindow(0), sheet);
  CString caption;
  sheet->GetWindowText(caption);
  EXPECT_STREQ(caption, "2D");
}

TEST_F(DrawingWndFrame, ActivationMakesTheActiveDrawingWindowHidesCommandBarsAndListsTheLayers) {
  // The layers are added before the plan opens, so the combo filled on activation has to list
  // them.
  Plan()->GetLayerTable()->AddLayer("Kolonlar");
  Plan()->GetLayerTable()->AddLayer("Kirişler");
  COrvToolBar* commandBar = frame_->GetToolbar(CMainFrame::kToolbarIds[5]);
  ASSERT_NE(commandBar, nullptr);
  // The bar is shown first, or the check that activation hides it would also pass for a bar that
  // was hidden all along.
  frame_->ShowControlBar(commandBar, TRUE, FALSE);
  project_->GetStory(0)->ShowPlanWindow(false);
  PumpUntilIdle();
  EXPECT_EQ(frame_->activeDrawingWindow, Plan());
  EXPECT_EQ(frame_->activeChild, static_cast<CWnd*>(Plan()));
  EXPECT_FALSE(commandBar->IsWindowVisible());
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(frame_->GetToolbar(CMainFrame::kToolbarIds[i])->IsWindowVisible()) << i;
  COrvToolBar* drawingBar = frame_->GetToolbar(IDR_TOOLBAR_DRAWING);
  auto* combo = dynamic_cast<COrvToolbarComboBoxButton*>(
      drawingBar->GetButton(drawingBar->CommandToIndex(IDC_ACTIVE_LAYER_COMBO)));
  ASSERT_NE(combo, nullptr);
  const CLayerTable* layers = Plan()->GetLayerTable();
  // The count comes from the combo's own control and the texts from the toolbar button, so the two
  // must agree with the layer table and with each other.
  ASSERT_EQ(::SendMessageA(combo->GetControlWindow(), CB_GETCOUNT, 0, 0), layers->GetCount());
  for (int i = 0; i < layers->GetCount(); ++i)
    EXPECT_STREQ(combo->GetComboItemText(i), layers->GetLayer(i)->m_name) << i;
  // Index -1 lies outside the list just compared; it is expected to answer the layer added last.
  EXPECT_STREQ(combo->GetComboItemText(-1), "Kirişler");
}

// The frame's title names the active plan as its caption does, also when the caption changes with the working mode
// while the plan stays active.
TEST_F(DrawingWndFrame, TheFramesTitleFollowsTheActivePlansCaptionAcrossTheWorkingMode) {
  // The program's frame names its active child before its own title.
  frame_->ModifyStyle(0, FWS_ADDTOTITLE | FWS_PREFIXTITLE);
  project_->GetStory(0)->ShowPlanWindow(false);
  PumpUntilIdle();
  ASSERT_EQ(frame_->activeDrawingWindow, Plan());
  // Reads both texts at the same moment and copies them into strings of their own, since the
  // CStrings end with the call.
  const auto captions = [&] {
    CString plan, title;
    Plan()->GetWindowText(plan);
    frame_->GetWindowText(title);
    return std::pair<std::string, std::string>(static_cast<LPCTSTR>(plan), static_cast<LPCTSTR>(title));
  };
  const auto [before, titleBefore] = captions();
  // A search from position 0 backwards can match only at the very start, so a result of 0 means
  // that the title begins with the plan's caption and " - ".
  EXPECT_EQ(titleBefore.rfind(before + " - ", 0), 0u) << titleBefore;
  // The command is a switch: the first pass must change the caption, the second must bring the
  // first one back. The title has to follow both times.
  for (int i = 0; i < 2; ++i) {
    frame_->SendMessage(WM_COMMAND, ID_FORMWORK_MODE);
    PumpUntilIdle();
    const auto [plan, title] = captions();
    EXPECT_EQ(plan == before, i == 1) << plan;
    EXPECT_EQ(title.rfind(plan + " - ", 0), 0u)
        << "the frame's title \"" << title << "\" names the plan as \"" << plan << "\" no more";
  }
}

TEST_F(DrawingWndFrame, ClosingAndReopeningAStoreyPlanRestoresItsPlacement) {
  const struct {
    int show;
    bool iconic, zoomed;
  } cases[] = {{SW_SHOWNORMAL, false, false}, {SW_SHOWMINIMIZED, true, false}, {SW_SHOWMAXIMIZED, false, true}};
  for (const auto& c : cases) {
    CStory* story = project_->GetStory(0);
    story->ShowPlanWindow(false);
    CDrawingWnd* plan = Plan();
    // A reopened plan takes back its last state, so the maximized case starts from a minimized
    // window. It must be normal before MoveWindow, which would otherwise not set the normal
    // rectangle that is compared later.
    plan->ShowWindow(SW_SHOWNORMAL);
    plan->MoveWindow(30, 40, 420, 300);
    plan->ShowWindow(c.show);
    PumpUntilIdle();
    plan->SendMessage(WM_CLOSE);
    PumpUntilIdle();
    // Closing destroys the window but not the plan object, which keeps the placement for the next
    // opening and may still be read here.
    EXPECT_EQ(plan->m_hWnd, nullptr);
    EXPECT_FALSE(plan->IsOpen());
    // The length is the full size of WINDOWPLACEMENT: 12 bytes of numbers, two points of 8 and a
    // rectangle of 16 make 44.
    EXPECT_EQ(plan->m_placement.length, 44u);
    EXPECT_EQ(frame_->childWindows.GetCount(), 0);
    EXPECT_EQ(frame_->activeDrawingWindow, nullptr);

    story->ShowPlanWindow(false);
    PumpUntilIdle();
    ASSERT_NE(plan->m_hWnd, nullptr);
    EXPECT_EQ(plan->IsIconic() != 0, c.iconic) << c.show;
    EXPECT_EQ(plan->IsZoomed() != 0, c.zoomed) << c.show;
    WINDOWPLACEMENT placement = {};
    placement.length = sizeof placement;
    plan->GetWindowPlacement(&placement);
    // MoveWindow took a width and a height, the rectangle holds corners: 30 + 420 = 450 and 40 +
    // 300 = 340. Minimized and maximized windows must keep this normal rectangle too.
    EXPECT_EQ(CRect(placement.rcNormalPosition), CRect(30, 40, 450, 340)) << c.show;
    plan->SendMessage(WM_CLOSE);
    PumpUntilIdle();
  }
}

TEST_F(DrawingWndFrame, TheSystemCloseOfAnUnkeptFreeDrawingAsksWhetherItStays) {
  const struct {
    int answer;
    bool open, inProject;
  } cases[] = {{IDCANCEL, true, true}, {IDYES, false, true}, {IDNO, false, false}};
  for (const auto& c : cases) {
    CDrawingWnd* sheet = frame_->NewDrawingWindow("2D", false, false);
    PumpUntilIdle();
    // The handle is kept apart because after IDNO the sheet object is gone and its m_hWnd may not
    // be read.
    const HWND handle = sheet->m_hWnd;
    // The list of message boxes grows over the rounds, so each round counts from where it began.
    const size_t asked = MessageBoxes().size();
    ExpectMessageBox(c.answer, kKeepQuestion);
    ::SendMessageA(handle, WM_SYSCOMMAND, SC_CLOSE, 0);
    PumpUntilIdle();
    ASSERT_EQ(MessageBoxes().size(), asked + 1);
    EXPECT_EQ(::IsWindow(handle) != 0, c.open) << c.answer;
    // Looked up by pointer rather than by a fixed index, since the sheets of earlier rounds can
    // still be in the project.
    EXPECT_EQ(project_->IndexOfWindow(sheet) >= 0, c.inProject) << c.answer;
    if (!c.inProject) continue;  // the window has gone with its frame
    // The flag stays 1 after a cancel, as the question is still open, and drops to 0 once the user
    // has chosen to keep the drawing.
    EXPECT_EQ(sheet->m_keepOrDiscard, c.answer == IDCANCEL ? 1 : 0);
    if (c.open) {
      // Kept open: closing with every child closes it without asking.
      EXPECT_TRUE(frame_->CloseAllChildren());
      EXPECT_EQ(MessageBoxes().size(), asked + 1);
      EXPECT_FALSE(::IsWindow(handle));
    }
    // A kept drawing closes without the question.
    sheet->m_keepOrDiscard = 0;
  }
}

TEST_F(DrawingWndFrame, ClosingEveryChildClosesPlansAndSheetsAndForgetsThem) {
  AddStorey("1. KAT");
  project_->GetStory(0)->ShowPlanWindow(false);
  project_->GetStory(1)->ShowPlanWindow(false);
  CDrawingWnd* sheet = frame_->NewDrawingWindow("2D", false, false);
  PumpUntilIdle();
  EXPECT_EQ(frame_->childWindows.GetCount(), 3);
  EXPECT_TRUE(frame_->CloseAllChildren());
  PumpUntilIdle();
  EXPECT_EQ(frame_->childWindows.GetCount(), 0);
  EXPECT_EQ(frame_->MDIGetActive(), nullptr);
  EXPECT_EQ(frame_->activeDrawingWindow, nullptr);
  EXPECT_EQ(frame_->activeChild, nullptr);
  EXPECT_FALSE(sheet->IsOpen());
  EXPECT_TRUE(MessageBoxes().empty());
  // Closing takes the sheet off the screen but leaves it in the project, without asking.
  EXPECT_GE(project_->IndexOfWindow(sheet), 0);
}

TEST_F(DrawingWndFrame, AWindowDestroyedWithItsStoreyLeavesNothingBehindInTheFrame) {
  // The added storey takes index 0, so GetStory(0) below is the upper one; the assertion on the
  // active window confirms it.
  CDrawingWnd* upper = AddStorey("1. KAT");
  project_->GetStory(0)->ShowPlanWindow(false);
  PumpUntilIdle();
  ASSERT_EQ(frame_->activeDrawingWindow, upper);
  // The storey goes while its window is open. From here upper may not be read, so the checks ask
  // the frame alone.
  project_->RemoveStoryAt(0);
  PumpUntilIdle();
  EXPECT_EQ(frame_->childWindows.GetCount(), 0);
  EXPECT_EQ(frame_->activeDrawingWindow, nullptr);
  EXPECT_EQ(frame_->activeChild, nullptr);
}

TEST_F(DrawingWndFrame, ALongStoreyNameGivesCaptionsOfAtMost255Characters) {
  const std::string name(300, 'K');
  CDrawingWnd* plan = AddStorey(name.c_str());
  EXPECT_EQ(std::string(plan->GetTitle()), name.substr(0, 255));
  project_->GetStory(0)->ShowPlanWindow(false);
  PumpUntilIdle();
  // The buffer is larger than the 255 characters expected, so a shorter caption comes from the
  // window and not from this read.
  char caption[512] = "";
  ::GetWindowTextA(plan->m_hWnd, caption, sizeof caption);
  EXPECT_EQ(std::string(caption), name.substr(0, 255));
}

TEST_F(DrawingWndFrame, TheWindowShowsTheCursorOfItsNumberInsideItsClientArea) {
  HINSTANCE resources = AfxGetResourceHandle();
  // The cursors must exist first: a missing one loads as null, and the comparisons below could
  // then pass with null on both sides.
  for (int number : {24010, 24020, 24030, 24100, 24260, 24450, 24500, 24550, 26421})
    EXPECT_NE(::LoadCursorA(resources, MAKEINTRESOURCE(number)), nullptr) << number;
  project_->GetStory(0)->ShowPlanWindow(false);
  PumpUntilIdle();
  CDrawingWnd* plan = Plan();
  EXPECT_EQ(plan->GetCursorRes(), 24020);
  // Windows asks for a cursor when the mouse moves over a window, so the pointer has to enter the
  // client area before the cursor is compared.
  orv::testing::MoveMouse(plan->m_hWnd, {60, 60});
  PumpUntilIdle();
  EXPECT_EQ(::GetCursor(), ::LoadCursorA(resources, MAKEINTRESOURCE(24020)));
  // No mouse move or pumping follows, so SetCursorRes itself must change the cursor on the screen
  // while the pointer is inside.
  plan->SetCursorRes(24450);
  EXPECT_EQ(plan->GetCursorRes(), 24450);
  EXPECT_EQ(::GetCursor(), ::LoadCursorA(resources, MAKEINTRESOURCE(24450)));
}

}  // namespace
