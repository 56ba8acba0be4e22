// The user's own toolbars kept between runs, deleted for good, their limit, and the image-and-text command list
// kept between runs with damaged stored lists refused.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/framework.h"
#include "platform/testing/PlatformTest.h"
#include "platform/testing/WindowTest.h"
#include "ui/CustomToolbars.h"
#include "ui/FrameBarManager.h"
#include "ui/FrameBarState.h"
#include "ui/FrameToolbars.h"
#include "ui/ImageTextCommands.h"
#include "ui/OrvMDIFrameWnd.h"
#include "ui/OrvPopupMenu.h"
#include "ui/OrvToolBar.h"
#include "ui/ShowPopupMenu.h"
#include "ui/ToolbarButton.h"

namespace {

// Built from the company name given to SetRegistryKey and the application name of app_. A change
// to either must be made here too; the bar state test compares this text with
// GetCustomToolbarsKey.
constexpr LPCTSTR kBarsKey = "Software\\Orv Yazılım\\Deneme\\Custom Toolbars";
constexpr int kFirstId = 59432;
// Inclusive: 59432 to 59441 gives ten identifiers, the number the limit test fills up.
constexpr int kLastId = 59441;

// Gives each test a running frame with its custom range set and an empty image-and-text list.
// Restart plays the end of one run and the start of the next inside a single test.
class CustomBars : public orv::testing::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    app_.SetRegistryKey("Orv Yazılım");
    // The list is shared by the whole process, so it is emptied here and again in TearDown;
    // otherwise one test's commands would show up in the next.
    ImageTextCommands().Clear();
    frame_ = MakeFrame();
    ASSERT_NE(frame_, nullptr);
  }
  void TearDown() override {
    CloseFrame();
    ImageTextCommands().Clear();
    AfxDeleteTempMaps();
    WindowTest::TearDown();
  }
  // A frame as the program starts it: the custom range set and the saved custom toolbars made.
  COrvMDIFrameWnd* MakeFrame() {
    auto* frame = new COrvMDIFrameWnd;
    if (!frame->Create(nullptr, "Orv", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(100, 100, 700, 500))) return nullptr;
    app_.m_pMainWnd = frame;
    frame->EnableDocking(CBRS_ALIGN_ANY);
    // The key and range must be set before CreateCustomToolbars, which makes the saved toolbars
    // from them.
    frame->m_barManager.SetCustomToolbarsInfo(kBarsKey, kFirstId, kLastId);
    frame->m_barManager.CreateCustomToolbars();
    return frame;
  }
  // May be called twice: a test that closes its own frame leaves frame_ null, and TearDown then
  // finds nothing to destroy.
  void CloseFrame() {
    if (frame_ && ::IsWindow(frame_->m_hWnd)) frame_->DestroyWindow();
    frame_ = nullptr;
    app_.m_pMainWnd = nullptr;
  }
  // Saved as the frame closes, then started again.
  void Restart() {
    // Saving reads the live toolbars, so it comes before the close. Toolbar pointers taken before
    // a restart must not be used after it; fetch them again through Bars().
    frame_->m_barManager.SaveCustomToolbars();
    CloseFrame();
    AfxDeleteTempMaps();
    frame_ = MakeFrame();
    ASSERT_NE(frame_, nullptr);
  }
  CFrameBarManager& Bars() { return frame_->m_barManager; }
  // The identifiers in the manager's own order, so comparing the vector checks order as well as
  // content.
  std::vector<int> Ids() {
    std::vector<int> ids;
    for (int i = 0; i < Bars().GetCustomToolbarCount(); ++i) ids.push_back(Bars().GetCustomToolbar(i)->GetDlgCtrlID());
    return ids;
  }
  static std::vector<UINT> Commands(const COrvToolBar& bar) {
    std::vector<UINT> commands;
    for (int i = 0; i < bar.GetButtonCount(); ++i) commands.push_back(bar.GetButton(i)->m_commandId);
    return commands;
  }
  static std::string Caption(const CWnd& wnd) {
    CString text;
    wnd.GetWindowText(text);
    return std::string(static_cast<LPCTSTR>(text));
  }

  CWinApp app_{"Deneme"};
  COrvMDIFrameWnd* frame_ = nullptr;
};

TEST_F(CustomBars, ACustomToolbarWithItsButtonsAndNameComesBackAfterARestart) {
  COrvToolBar* bar = CreateCustomToolbar(frame_, "Benim Çubuğum");
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->GetDlgCtrlID(), kFirstId);
  EXPECT_EQ(frame_->GetControlBar(kFirstId), bar);
  const COrvToolbarButton wall(11290, 0, "Duvar");
  const COrvToolbarButton save(11320, 1, "Kaydet");
  bar->InsertButton(&wall);
  bar->InsertButton(&save);

  Restart();
  // `bar` belonged to the closed frame, so the toolbar is looked up afresh from here on.
  ASSERT_EQ(Bars().GetCustomToolbarCount(), 1);
  COrvToolBar* back = Bars().GetCustomToolbar(0);
  EXPECT_EQ(back->GetDlgCtrlID(), kFirstId);
  EXPECT_EQ(Caption(*back), "Benim Çubuğum");
  EXPECT_EQ(Commands(*back), (std::vector<UINT>{11290, 11320}));
  EXPECT_EQ(frame_->GetControlBar(kFirstId), back);
}

TEST_F(CustomBars, ADeletedToolbarFreesItsIdentifierAndStaysGoneAfterARestart) {
  for (const char* name : {"Bir", "İki", "Üç"}) ASSERT_NE(CreateCustomToolbar(frame_, name), nullptr);
  EXPECT_EQ(Ids(), (std::vector<int>{kFirstId, kFirstId + 1, kFirstId + 2}));
  Restart();
  ASSERT_EQ(Bars().GetCustomToolbarCount(), 3);

  COrvToolBar* first = Bars().GetCustomToolbar(0);
  ASSERT_TRUE(DeleteCustomToolbar(frame_, first));
  EXPECT_EQ(frame_->GetControlBar(kFirstId), nullptr);
  EXPECT_FALSE(DeleteCustomToolbar(frame_, first));  // already gone: nothing touched
  Restart();
  // The remaining toolbars keep their identifiers, 59433 and 59434; they are not renumbered to
  // close the gap.
  EXPECT_EQ(Ids(), (std::vector<int>{kFirstId + 1, kFirstId + 2}));

  COrvToolBar* again = CreateCustomToolbar(frame_, "Yeni");
  ASSERT_NE(again, nullptr);
  // The new toolbar takes the freed 59432, not 59435 after the last one in use.
  EXPECT_EQ(again->GetDlgCtrlID(), kFirstId);
}

// `other` is a local object outside the custom range. A deletion that accepted it would destroy a
// bar the manager does not own, so the test also checks that its window is still there.
TEST_F(CustomBars, OnlyTheFramesOwnCustomToolbarsCanBeDeleted) {
  COrvToolBar other;
  ASSERT_TRUE(other.Create(frame_, WS_CHILD | WS_VISIBLE | CBRS_TOP, 15001));
  EXPECT_FALSE(DeleteCustomToolbar(frame_, &other));
  EXPECT_FALSE(DeleteCustomToolbar(frame_, nullptr));
  EXPECT_TRUE(::IsWindow(other.m_hWnd));
  other.DestroyWindow();
}

TEST_F(CustomBars, TheEleventhToolbarIsRefusedWithTheLimitMessage) {
  for (int i = 0; i < 10; ++i) ASSERT_NE(CreateCustomToolbar(frame_, "Çubuk"), nullptr) << i;
  EXPECT_EQ(Ids().back(), kLastId);
  // The answer is queued before the call that raises the box. No pending answer afterwards proves
  // that the box really came.
  orv::testing::ExpectMessageBox(IDOK, "10 taneden fazla toolbar yaratamazsınız!");
  EXPECT_EQ(CreateCustomToolbar(frame_, "Fazla"), nullptr);
  EXPECT_EQ(orv::testing::PendingMessageBoxAnswers(), 0u);
  EXPECT_EQ(Bars().GetCustomToolbarCount(), 10);
}

TEST_F(CustomBars, WithoutACustomRangeNoToolbarIsMade) {
  // Replaces the range that MakeFrame set; -1 for both ends means there is none.
  Bars().SetCustomToolbarsInfo(kBarsKey, -1, -1);
  EXPECT_EQ(CreateCustomToolbar(frame_, "Yok"), nullptr);
  EXPECT_EQ(Bars().GetCustomToolbarCount(), 0);
}

// A command-user-interface probe that records what the update handler decided.
class CProbeCmdUI : public CCmdUI {
 public:
  // Starts at -1 so that a handler that never called Enable can be told from one that disabled the
  // entry, which gives 0. The same holds for checked.
  int enabled = -1;
  int checked = -1;
  void Enable(BOOL on) override { enabled = on ? 1 : 0; }
  void SetCheck(int check) override { checked = check; }
};

// The command number gives the position: 4501 stands for the first custom toolbar and 4502 for the
// second. With two toolbars 4503 has no target, and 4511 would be an eleventh, past the ten the
// range allows.
TEST_F(CustomBars, TheToolbarsMenuEntriesShowAndHideTheCustomToolbarAtTheirPosition) {
  ASSERT_NE(CreateCustomToolbar(frame_, "Bir"), nullptr);
  COrvToolBar* second = CreateCustomToolbar(frame_, "İki");
  ASSERT_NE(second, nullptr);
  ASSERT_TRUE(second->IsWindowVisible());

  CProbeCmdUI probe;
  probe.m_nID = 4502;
  UpdateCustomToolbarCommand(frame_, &probe);
  EXPECT_EQ(probe.enabled, 1);
  EXPECT_EQ(probe.checked, 1);

  ASSERT_TRUE(ToggleCustomToolbar(frame_, 4502));
  EXPECT_FALSE(second->IsWindowVisible());
  // Hiding the second toolbar must leave the first one alone.
  EXPECT_TRUE(Bars().GetCustomToolbar(0)->IsWindowVisible());
  UpdateCustomToolbarCommand(frame_, &probe);
  EXPECT_EQ(probe.checked, 0);
  ASSERT_TRUE(ToggleCustomToolbar(frame_, 4502));
  EXPECT_TRUE(second->IsWindowVisible());

  CProbeCmdUI missing;
  missing.m_nID = 4503;
  UpdateCustomToolbarCommand(frame_, &missing);
  EXPECT_EQ(missing.enabled, 0);
  EXPECT_FALSE(ToggleCustomToolbar(frame_, 4503));
  EXPECT_FALSE(ToggleCustomToolbar(frame_, 4511));
}

// The whole frame's bars through the stored state

struct FrameBars {
  // The bars are members and not owned by the frame, so this object has to outlive the frame's
  // window.
  COrvToolBar menu, general, wall;
  bool Make(COrvMDIFrameWnd* frame) {
    if (!menu.Create(frame, WS_CHILD | WS_VISIBLE | CBRS_TOP, 59412)) return false;
    if (!general.Create(frame, WS_CHILD | WS_VISIBLE | CBRS_TOP, 15001)) return false;
    if (!wall.Create(frame, WS_CHILD | WS_VISIBLE | CBRS_TOP, 15100)) return false;
    for (COrvToolBar* bar : {&menu, &general, &wall}) {
      bar->EnableDocking(CBRS_ALIGN_ANY);
      frame->DockControlBar(bar);
    }
    return true;
  }
  // Saving and loading are both given the bars in this order: menu, general, wall. The array lives
  // in the object, so the returned pointer is good as long as the object is.
  COrvToolBar* const* Table() {
    table[0] = &menu;
    table[1] = &general;
    table[2] = &wall;
    return table;
  }
  COrvToolBar* table[3] = {};
};

TEST_F(CustomBars, SavingTheBarStateAndStartingAgainGivesBackTheBarsTheirButtonsAndHidesCommandBars) {
  EXPECT_EQ(std::string(static_cast<LPCTSTR>(GetCustomToolbarsKey())), kBarsKey);
  auto before = std::make_unique<FrameBars>();
  ASSERT_TRUE(before->Make(frame_));
  // Loaded once with nothing stored yet, as on a first run, before the buttons are added.
  LoadBarState(frame_, before->Table(), 3);
  const COrvToolbarButton open(11300, 0, "Aç");
  const COrvToolbarButton wall(11290, 1, "Duvar");
  before->menu.InsertButton(&open);
  before->general.InsertButton(&wall);
  before->general.InsertButton(&open);
  COrvToolBar* mine = CreateCustomToolbar(frame_, "Benim");
  ASSERT_NE(mine, nullptr);
  mine->InsertButton(&open);
  // The last two arguments span the command toolbars. Of the three bars only wall, 15100, lies
  // between 15100 and 15129, so it alone is expected to be hidden.
  SaveBarState(frame_, before->Table(), 3, 15100, 15129);
  EXPECT_FALSE(before->wall.IsWindowVisible());
  CloseFrame();
  // Freed after the frame is closed, because the bars were docked in it.
  before.reset();
  AfxDeleteTempMaps();

  // Made by hand and not by MakeFrame, which would set the custom range and create the toolbars
  // itself. Here LoadBarState has to bring the custom toolbar back.
  frame_ = new COrvMDIFrameWnd;
  ASSERT_TRUE(frame_->Create(nullptr, "Orv", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(100, 100, 700, 500)));
  app_.m_pMainWnd = frame_;
  frame_->EnableDocking(CBRS_ALIGN_ANY);
  FrameBars after;
  ASSERT_TRUE(after.Make(frame_));
  LoadBarState(frame_, after.Table(), 3);
  EXPECT_EQ(Commands(after.menu), (std::vector<UINT>{11300}));
  EXPECT_EQ(Commands(after.general), (std::vector<UINT>{11290, 11300}));
  EXPECT_FALSE(after.wall.IsWindowVisible());
  ASSERT_EQ(Ids(), (std::vector<int>{kFirstId}));
  EXPECT_EQ(Caption(*Bars().GetCustomToolbar(0)), "Benim");
  EXPECT_EQ(Commands(*Bars().GetCustomToolbar(0)), (std::vector<UINT>{11300}));
  // Closed here because `after` is a local: it would be gone before TearDown closed the frame that
  // still holds its bars.
  CloseFrame();
}

TEST_F(CustomBars, TheStartUpToolbarsAreMadeFromTheirResourcesWithTheCommandToolbarsHidden) {
  COrvToolBar general;
  ASSERT_TRUE(CreateDockedToolbar(frame_, general, 15001));
  EXPECT_EQ(Caption(general), "Genel");
  EXPECT_TRUE(general.IsWindowVisible());
  EXPECT_TRUE(general.IsDocked());
  EXPECT_GT(general.GetButtonCount(), 0);

  auto commands = std::make_unique<COrvToolBar[]>(kCommandToolbarCount);
  CreateCommandToolbars(frame_, commands.get());
  for (int i = 0; i < kCommandToolbarCount; ++i) {
    ASSERT_NE(commands[i].m_hWnd, nullptr) << g_commandToolbarIds[i];
    EXPECT_EQ(static_cast<UINT>(commands[i].GetDlgCtrlID()), g_commandToolbarIds[i]);
    EXPECT_FALSE(commands[i].IsWindowVisible()) << g_commandToolbarIds[i];
    EXPECT_TRUE(commands[i].IsFloating()) << g_commandToolbarIds[i];
  }
  EXPECT_EQ(Caption(commands[0]), "Duvar");
  // The command toolbars start hidden, so one is shown first; without that the hiding call would
  // have nothing to prove.
  frame_->ShowControlBar(&commands[3], TRUE, FALSE);
  HideCommandToolbars(frame_, commands.get());
  EXPECT_FALSE(commands[3].IsWindowVisible());
  CloseFrame();
}

TEST_F(CustomBars, APopupMenuOpensAtAPointOfTheReferenceWindowsClientArea) {
  HMENU menu = ::CreatePopupMenu();
  ::AppendMenuA(menu, MF_STRING, 11300, "&Proje Yükle");
  ASSERT_TRUE(ShowPopupMenu(frame_, menu, CPoint(10, 20), frame_, TRUE));
  CFramePopupMenu* popup = Bars().GetActivePopup();
  ASSERT_NE(popup, nullptr);
  CPoint expected(10, 20);
  // The point is given in client coordinates while the popup's rectangle is in screen coordinates,
  // so the expected corner is converted before comparing, with two pixels of tolerance.
  frame_->ClientToScreen(&expected);
  CRect placed;
  ::GetWindowRect(popup->GetPopupWindow(), &placed);
  EXPECT_LE(std::abs(placed.left - expected.x), 2);
  EXPECT_LE(std::abs(placed.top - expected.y), 2);
  ::DestroyWindow(popup->GetPopupWindow());
}

// Image-and-text commands

TEST_F(CustomBars, WithNothingStoredTheDefaultImageAndTextCommandsApply) {
  LoadMenuItemStates();
  CImageTextCommands& list = ImageTextCommands();
  // SetUp emptied the list, so all 73 entries come from the load.
  ASSERT_EQ(list.GetCount(), 73);
  EXPECT_EQ(list.GetAt(0), 11290u);
  EXPECT_EQ(list.GetAt(72), 11390u);
  EXPECT_TRUE(IsImageAndTextCommand(13700));
  EXPECT_FALSE(IsImageAndTextCommand(11170));
}

TEST_F(CustomBars, TheChangedImageAndTextListSurvivesARestart) {
  LoadMenuItemStates();
  CImageTextCommands& list = ImageTextCommands();
  list.Remove(11290);
  list.Remove(11290);  // absent now: nothing happens
  list.Add(11170);
  list.Add(11170);
  list.Add(0);
  // One command removed and one added keeps the count at 73; the second removal, the repeated
  // 11170 and the 0 change nothing.
  ASSERT_EQ(list.GetCount(), 73);
  SaveMenuItemStates();

  // Emptied so that what the load gives back can come only from the stored list.
  list.Clear();
  LoadMenuItemStates();
  ASSERT_EQ(list.GetCount(), 73);
  // With 11290 gone, 11300 moves up to the front, and the added 11170 stands last, at index 72.
  EXPECT_EQ(list.GetAt(0), 11300u);
  EXPECT_EQ(list.GetAt(72), 11170u);
  EXPECT_FALSE(IsImageAndTextCommand(11290));
  EXPECT_TRUE(IsImageAndTextCommand(11170));
}

TEST_F(CustomBars, AStoredEmptyListMeansNoMenuItemShowsAnImage) {
  // The list is empty since SetUp, so a count of 0 is stored. That must differ from nothing
  // stored, which brings the 73 defaults.
  ImageTextCommands().Save(&app_);
  LoadMenuItemStates();
  EXPECT_EQ(ImageTextCommands().GetCount(), 0);
  EXPECT_FALSE(IsImageAndTextCommand(11290));
}

struct DamagedList {
  const char* what;
  // Kept apart from entries so that the stored count can disagree with what is really there.
  int count;
  std::vector<int> entries;    // stored as "0", "1", ...
  std::vector<UINT> expected;  // empty: the defaults
};

class DamagedImageTextList : public CustomBars, public ::testing::WithParamInterface<DamagedList> {};

TEST_P(DamagedImageTextList, IsRefusedOrCleanedWithoutHarm) {
  const DamagedList& c = GetParam();
  // Written straight to the profile, bypassing Save, which takes its data from a list that already
  // refuses zeros and repeats.
  app_.WriteProfileInt("ImMenuItems", "count", c.count);
  for (size_t i = 0; i < c.entries.size(); ++i) {
    CString entry;
    entry.Format("%d", static_cast<int>(i));
    app_.WriteProfileInt("ImMenuItems", entry, c.entries[i]);
  }
  LoadMenuItemStates();
  const CImageTextCommands& list = ImageTextCommands();
  std::vector<UINT> got;
  for (int i = 0; i < list.GetCount(); ++i) got.push_back(list.GetAt(i));
  // An empty expectation stands for the defaults, which are checked by their number alone.
  if (c.expected.empty()) {
    EXPECT_EQ(got.size(), 73u) << c.what;
  } else {
    EXPECT_EQ(got, c.expected) << c.what;
  }
}

// In the first two cases the count itself is refused, so the valid 11290 is ignored too and the
// defaults apply. In the third, a count of 5 with four entries leaves "4" missing; the 0, the
// second 11170 and the missing entry drop out, and 11170 and 11300 stay in their stored order.
INSTANTIATE_TEST_SUITE_P(
    CustomBars, DamagedImageTextList,
    ::testing::Values(DamagedList{"negative count", -7, {11290}, {}},
                      DamagedList{"absurd count", 2000000000, {11290}, {}},
                      DamagedList{"missing, zero and repeated entries", 5, {11170, 0, 11170, 11300}, {11170, 11300}}));

}  // namespace
