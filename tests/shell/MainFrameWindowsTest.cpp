// The main frame's commands on its drawing windows: the window lists, next and previous, a new free drawing that
// replaces others of its title, and the commands whose state follows the kind of the active child.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testing/PlatformTest.h"
#include "resources/shell.h"
#include "shell/ChildFrame.h"
#include "shell/StructCommand.h"
#include "tests/shell/DrawingWindowsFixture.h"

namespace {

// Every structural item provided, so that the enabling rules alone decide their states.
class AllStructuralItemsProvided {
 public:
  // All IDs share the one action object and are registered by its address, so this object must
  // live as long as the states are being asked for; the destructor unregisters the same IDs.
  AllStructuralItemsProvided() {
    for (UINT id : Ids()) RegisterStructuralAction(id, &action_);
  }
  ~AllStructuralItemsProvided() {
    for (UINT id : Ids()) UnregisterStructuralAction(id);
  }

 private:
  static std::vector<UINT> Ids() {
    std::vector<UINT> ids;
    // Steps of ten from 11710 to 12460 give 76 IDs; the two short runs below add 7 and 3, which
    // makes 86.
    for (UINT id = 11710; id <= 12460; id += 10) ids.push_back(id);
    for (UINT id = 14365; id <= 14371; ++id) ids.push_back(id);
    for (UINT id = 40013; id <= 40015; ++id) ids.push_back(id);
    return ids;
  }
  CStructuralAction action_;
};

using orv::testing::ExpectMessageBox;
using orv::testing::MessageBoxes;
using orv::testing::PumpUntilIdle;

class MainFrameWindows : public orv::testing::DrawingWindowsTest {
 protected:
  void Command(UINT id) {
    // SendMessage runs the handler at once, while the pump lets the messages it posted take effect
    // before the test looks at the result.
    frame_->SendMessage(WM_COMMAND, id, 0);
    PumpUntilIdle();
  }
};

// A child of the render kind, as the render and bitmap windows are.
class CRenderTestChild : public CChildFrame {
 public:
  CRenderTestChild() { m_childKind = CHILD_KIND_RENDER; }
  // The child is made with new and frees itself along with its window, so the test must not delete
  // it.
  void PostNcDestroy() override { delete this; }
};

TEST_F(MainFrameWindows, NextAndPreviousGoThroughTheChildrenInCreationOrderAndWrap) {
  CDrawingWnd* upper = AddStorey("1. KAT");
  // The added storey takes index 0 and the base storey moves to 1. Showing story 1 first makes the
  // creation order base, upper, sheet.
  project_->GetStory(1)->ShowPlanWindow(false);
  project_->GetStory(0)->ShowPlanWindow(false);
  CDrawingWnd* sheet = frame_->NewDrawingWindow("2D", false, false);
  PumpUntilIdle();
  CDrawingWnd* base = Plan(1);
  ASSERT_EQ(ActiveMdiChild(), sheet);
  const struct {
    UINT command;
    CDrawingWnd* expected;
  } steps[] = {{ID_NEXT_WINDOW, base},      {ID_NEXT_WINDOW, upper},     {ID_PREVIOUS_WINDOW, base},
               {ID_PREVIOUS_WINDOW, sheet}, {ID_PREVIOUS_WINDOW, upper}, {ID_NEXT_WINDOW, sheet}};
  for (const auto& step : steps) {
    Command(step.command);
    EXPECT_EQ(ActiveMdiChild(), step.expected) << step.command;
    EXPECT_EQ(frame_->activeDrawingWindow, step.expected);
  }
  // A closed child is no longer among them.
  upper->SendMessage(WM_CLOSE);
  PumpUntilIdle();
  // Closing a child may pass the activation to either remaining one, so the sheet is activated to
  // give the two steps below a known start.
  frame_->MDIActivate(sheet);
  Command(ID_NEXT_WINDOW);
  EXPECT_EQ(ActiveMdiChild(), base);
  Command(ID_NEXT_WINDOW);
  EXPECT_EQ(ActiveMdiChild(), sheet);
}

TEST_F(MainFrameWindows, TheWindowListsActivateAndTheProjectListReopensAClosedPlan) {
  CDrawingWnd* upper = AddStorey("1. KAT");
  project_->GetStory(1)->ShowPlanWindow(false);
  project_->GetStory(0)->ShowPlanWindow(false);
  PumpUntilIdle();
  // Two lists are at work: 3000 counts the frame's children in opening order,
  // ID_FIRST_PROJECT_WINDOW counts the project's windows from the top storey down. Index 0 is
  // therefore a different window in each.
  Command(3000);  // the first child opened: the base storey's plan
  EXPECT_EQ(ActiveMdiChild(), Plan(1));
  Command(ID_FIRST_PROJECT_WINDOW);  // the project's first window: the top storey's plan
  EXPECT_EQ(ActiveMdiChild(), upper);
  upper->SendMessage(WM_CLOSE);
  PumpUntilIdle();
  // Closing destroys only the window; the CDrawingWnd object stays in the project, so the pointer
  // remains usable and the command can create the window anew.
  ASSERT_EQ(upper->m_hWnd, nullptr);
  Command(ID_FIRST_PROJECT_WINDOW);
  ASSERT_NE(upper->m_hWnd, nullptr);
  EXPECT_TRUE(upper->IsOpen());
  EXPECT_EQ(ActiveMdiChild(), upper);
  // The base plan holds index 0, so the reopened plan stands at the end of the list.
  EXPECT_EQ(frame_->childWindows.GetAt(1), static_cast<CWnd*>(upper));
  // Beyond the project's windows nothing happens.
  Command(ID_FIRST_PROJECT_WINDOW + 5);
  EXPECT_EQ(ActiveMdiChild(), upper);
}

TEST_F(MainFrameWindows, CloseAllAndOpenAllWindows) {
  AddStorey("1. KAT");
  Command(ID_OPEN_ALL_WINDOWS);
  EXPECT_TRUE(Plan(0)->IsOpen());
  EXPECT_TRUE(Plan(1)->IsOpen());
  EXPECT_EQ(frame_->childWindows.GetCount(), 2);
  Command(ID_NEW_DRAWING_WINDOW);
  ASSERT_EQ(project_->GetFreeWindowCount(), 1);
  EXPECT_STREQ(project_->GetFreeWindow(0)->GetTitle(), "2D");
  EXPECT_EQ(project_->GetFreeWindow(0)->m_keepOrDiscard, 1);
  Command(ID_CLOSE_ALL_WINDOWS);
  EXPECT_EQ(frame_->childWindows.GetCount(), 0);
  EXPECT_FALSE(Plan(0)->IsOpen());
  // Closing is not deleting: no child window is left, yet the free drawing is still part of the
  // project.
  EXPECT_EQ(project_->GetFreeWindowCount(), 1);
}

TEST_F(MainFrameWindows, ANewDrawingReplacesThoseOfItsTitleOnlyWhenTheUserAgrees) {
  CDrawingWnd* first = frame_->NewDrawingWindow("2D", false, false);
  frame_->NewDrawingWindow("Kesit", false, false);
  PumpUntilIdle();
  const char question[] = "Projede ismi 2D olan çizim(ler) var.\nBu çizimleri silmek ister misiniz ?";
  // The answer is set up ahead of the call, because the box opens inside NewDrawingWindow.
  ExpectMessageBox(IDNO, question);
  CDrawingWnd* second = frame_->NewDrawingWindow("2D", true, true);
  // After a No the two drawings stay and the new one joins them, so the title 2D now occurs twice.
  EXPECT_EQ(project_->GetFreeWindowCount(), 3);
  EXPECT_GE(project_->IndexOfWindow(first), 0);
  EXPECT_EQ(second->m_nodesShown, 0);
  ExpectMessageBox(IDYES, question);
  CDrawingWnd* third = frame_->NewDrawingWindow("2D", true, false);
  PumpUntilIdle();
  // Yes removes both earlier drawings titled 2D, not just one: of three, only Kesit stays, and the
  // new drawing follows it.
  ASSERT_EQ(project_->GetFreeWindowCount(), 2);
  EXPECT_STREQ(project_->GetFreeWindow(0)->GetTitle(), "Kesit");
  EXPECT_EQ(project_->GetFreeWindow(1), third);
  // The removed drawings have also left the frame's list of children.
  EXPECT_EQ(frame_->childWindows.GetCount(), 2);
  EXPECT_EQ(MessageBoxes().size(), 2u);
  // No question when no drawing has the title.
  frame_->NewDrawingWindow("Yeni", true, false);
  EXPECT_EQ(MessageBoxes().size(), 2u);
}

TEST_F(MainFrameWindows, CommandsFollowTheKindOfTheActiveChild) {
  AllStructuralItemsProvided provided;
  project_->GetStory(0)->ShowPlanWindow(false);
  CDrawingWnd* sheet = frame_->NewDrawingWindow("2D", false, false);
  auto* render = new CRenderTestChild;
  ASSERT_TRUE(
      render->Create(nullptr, "3D", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault, frame_));
  PumpUntilIdle();
  // These values index both children and the enabled column of each row, so the three orders must
  // agree.
  enum Child { kPlan, kSheet, kRender };
  // Some commands appear once per working mode to show that the mode decides too: with the plan
  // active, 11820 is enabled in mode 1 only and 11810 in mode 0 only. The 16 rows and three
  // children make 48 checks.
  const struct {
    UINT id;
    int workingMode;
    bool enabled[3];  // with the plan, the sheet, the render child active
  } cases[] = {
      {13230, 0, {false, true, false}},  {13770, 0, {false, true, false}},  {11800, 0, {true, false, false}},
      {11990, 0, {true, false, false}},  {14368, 0, {true, false, false}},  {40015, 0, {true, false, false}},
      {11160, 0, {true, true, false}},   {13050, 0, {true, true, false}},   {14364, 0, {true, true, false}},
      {11820, 1, {true, false, false}},  {11820, 0, {false, false, false}}, {14250, 1, {true, false, false}},
      {11810, 0, {true, false, false}},  {11810, 1, {false, false, false}}, {13900, 0, {true, false, false}},
      {14180, 1, {false, false, false}},
  };
  CWnd* children[3] = {Plan(), sheet, render};
  for (int child = kPlan; child <= kRender; ++child) {
    frame_->MDIActivate(children[child]);
    PumpUntilIdle();
    // The states depend on the frame's activeChild, so the rows mean nothing until it has followed
    // the activation.
    ASSERT_EQ(frame_->activeChild, children[child]);
    for (const auto& c : cases) {
      project_->m_workingMode = c.workingMode;
      struct Recorder : CCmdUI {
        void Enable(BOOL on) override { enabled = on; }
        // Starts at -1, which matches neither expected value, so a handler that never calls Enable
        // fails the check instead of passing as disabled.
        int enabled = -1;
      } ui;
      ui.m_nID = c.id;
      // Asks the frame directly, as the framework does when it updates a menu item or button; a
      // true result means that a handler was found.
      EXPECT_TRUE(frame_->OnCmdMsg(c.id, CN_UPDATE_COMMAND_UI, &ui, nullptr)) << c.id;
      EXPECT_EQ(ui.enabled, c.enabled[child] ? 1 : 0) << c.id << " mode " << c.workingMode << " child " << child;
    }
  }
  // The last row leaves the project in mode 1.
  project_->m_workingMode = 0;
}

}  // namespace
