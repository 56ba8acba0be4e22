// The command-bar frame: keys and clicks while popup menus are open, commands refused while customizing, the
// Window menu's list of windows, the menu bar's hooks, the custom toolbars' identifiers and dock states.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/LinkedList.h"
#include "platform/framework.h"
#include "platform/framework/MDIChildWnd.h"
#include "platform/testing/Input.h"
#include "platform/testing/WindowTest.h"
#include "ui/CommandBarServices.h"
#include "ui/FrameBarLinks.h"
#include "ui/FrameBarManager.h"
#include "ui/OrvMDIFrameWnd.h"
#include "ui/OrvToolBar.h"

namespace {

// CTestFrame handles this command. It is not one of the window commands, so a popup holding only
// this one gets no window list.
constexpr UINT kTestCommand = 11290;

// A popup menu window that records what reaches it.
class CTestPopup : public CWnd, public CFramePopupMenu {
 public:
  std::vector<UINT> keys;
  int closes = 0;
  struct Item {
    UINT command;
    std::string text;
    BOOL checked;
  };
  std::vector<Item> items;  // command 0: a separator
  HMENU menu = nullptr;

  // A popup window without a parent is placed in screen co-ordinates, so the tests can compare
  // click points with the rectangle directly.
  BOOL Open(const CRect& screen) {
    return CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, screen, nullptr, 0);
  }
  HWND GetPopupWindow() const override { return m_hWnd; }
  HMENU GetPopupMenuHandle() const override { return menu; }
  // The items are only recorded, in the order the frame adds them; the HMENU given to the popup is
  // not changed here.
  void AppendPopupItem(UINT command, LPCTSTR text, BOOL checked) override { items.push_back({command, text, checked}); }
  void AppendPopupSeparator() override { items.push_back({0, "", FALSE}); }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_KEYDOWN) keys.push_back(static_cast<UINT>(wParam));
    // The message still goes on to the base class, and the default handling of WM_CLOSE destroys
    // the window. A popup closed by the frame therefore has no window left, while its object and
    // its counters stay readable.
    if (message == WM_CLOSE) ++closes;
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

class CTestMenuBar : public CFrameMenuBar {
 public:
  UINT defaultMenuId = 0;
  HMENU builtFrom = nullptr;
  std::string mnemonics = "PD";
  int maximizeCalls = 0;
  BOOL lastMaximized = FALSE;
  void SetDefaultMenuId(UINT menuId) override { defaultMenuId = menuId; }
  void BuildFromMenu(HMENU menu) override { builtFrom = menu; }
  // The comparison is exact, so only the capitals P and D count as mnemonics.
  BOOL OnMenuChar(UINT character) override { return mnemonics.find(static_cast<char>(character)) != std::string::npos; }
  void SetMaximizeMode(BOOL maximized, CWnd*) override {
    ++maximizeCalls;
    lastMaximized = maximized;
  }
};

class CTestFrame : public COrvMDIFrameWnd {
 public:
  int commands = 0;
  // The list only refers to the windows; the test that fills it owns them. It must be emptied
  // before those windows are deleted.
  CLinkedList windows;
  CTestFrame() { CLinkedList::Init(&windows); }
  ~CTestFrame() override { windows.RemoveAll(); }
  // This is where the frame's Window menu gets its windows from, so a test decides the list by
  // filling `windows`.
  CLinkedList* GetOpenChildWindows() override { return &windows; }

 protected:
  afx_msg void OnTestCommand() { ++commands; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTestFrame, COrvMDIFrameWnd)
ON_COMMAND(kTestCommand, OnTestCommand)
END_MESSAGE_MAP()

class FrameBars : public orv::testing::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // Created with new and never deleted here: an MFC frame window deletes its own object once its
    // window is destroyed, which is why TearDown calls DestroyWindow only.
    frame_ = new CTestFrame;
    ASSERT_TRUE(frame_->Create(nullptr, "Orv", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(100, 100, 700, 500)));
  }
  void TearDown() override {
    // The flag is global and some tests end with it set, so without this line the next test would
    // start in customize mode.
    g_customizeMode = FALSE;
    // Popup windows go before their objects, and both before the frame. A popup that was closed or
    // destroyed during the test has a null m_hWnd and is passed over.
    for (auto& popup : popups_)
      if (popup->m_hWnd) popup->DestroyWindow();
    popups_.clear();
    if (frame_ && ::IsWindow(frame_->m_hWnd)) frame_->DestroyWindow();
    AfxDeleteTempMaps();
    WindowTest::TearDown();
  }

  // The window is opened before the frame hears of it, so the frame is given a popup with a valid
  // handle. The object stays in popups_ until TearDown, and a test can read its keys and closes
  // even after it closed.
  CTestPopup* ShowPopup(const CRect& screen, HMENU menu = nullptr) {
    popups_.push_back(std::make_unique<CTestPopup>());
    CTestPopup* popup = popups_.back().get();
    popup->menu = menu;
    EXPECT_TRUE(popup->Open(screen));
    frame_->OnShowPopupMenu(popup);
    return popup;
  }

  // Hands the message straight to the frame's filter without queueing or dispatching it. TRUE
  // means that the frame swallowed it, FALSE that it would go on to its window. The `pt` member
  // stays (0, 0), so a click's position comes from lParam alone.
  BOOL Filter(UINT message, WPARAM wParam, LPARAM lParam, HWND window = nullptr) {
    MSG msg{};
    msg.hwnd = window ? window : frame_->m_hWnd;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    return frame_->PreTranslateMessage(&msg);
  }

  CTestFrame* frame_ = nullptr;
  CTestMenuBar bar;  // outlives the frame, as the main frame's own menu bar does
  std::vector<std::unique_ptr<CTestPopup>> popups_;
};

}  // namespace

// Keys

TEST_F(FrameBars, AKeyGoesToTheOpenPopupMenuAndNoFurther) {
  // With no menu open the key passes, which shows that the TRUE results below come from the popup.
  EXPECT_FALSE(Filter(WM_KEYDOWN, VK_DOWN, 0));
  CTestPopup* popup = ShowPopup(CRect(150, 150, 250, 300));
  EXPECT_TRUE(Filter(WM_KEYDOWN, VK_DOWN, 0));
  EXPECT_TRUE(Filter(WM_KEYDOWN, VK_RETURN, 0));
  EXPECT_EQ(popup->keys, (std::vector<UINT>{VK_DOWN, VK_RETURN}));
}

TEST_F(FrameBars, AKeyAfterThePopupMenuClosedIsNotTaken) {
  CTestPopup* popup = ShowPopup(CRect(150, 150, 250, 300));
  // This only tells the frame; the popup's window still exists. The empty key list below therefore
  // proves that the frame let go of it, not that the window was unable to receive keys.
  frame_->OnClosePopupMenu(popup);
  EXPECT_FALSE(Filter(WM_KEYDOWN, VK_DOWN, 0));
  EXPECT_EQ(frame_->m_barManager.GetActivePopup(), nullptr);
  EXPECT_EQ(frame_->m_barManager.GetPopupWindowCount(), 0);
  EXPECT_TRUE(popup->keys.empty());
}

TEST_F(FrameBars, AnAcceleratorWhileAPopupMenuIsOpenClosesTheMenuInsteadOfRunningTheCommand) {
  CTestPopup* popup = ShowPopup(CRect(150, 150, 250, 300));
  // A 1 in the high word of wParam marks the command as coming from an accelerator. The popup gets
  // an Escape key instead of the command being run.
  frame_->SendMessage(WM_COMMAND, MAKEWPARAM(kTestCommand, 1), 0);
  EXPECT_EQ(frame_->commands, 0);
  EXPECT_EQ(popup->keys, std::vector<UINT>{VK_ESCAPE});
  // The test popup records Escape but doesn't act on it, so the test has to report the closing
  // itself before the same accelerator can run the command.
  frame_->OnClosePopupMenu(popup);
  frame_->SendMessage(WM_COMMAND, MAKEWPARAM(kTestCommand, 1), 0);
  EXPECT_EQ(frame_->commands, 1);
}

// Clicks

TEST_F(FrameBars, AClickInsideAnyOpenMenuLeavesTheMenusOpen) {
  CTestPopup* menu = ShowPopup(CRect(150, 150, 250, 300));
  CTestPopup* subMenu = ShowPopup(CRect(250, 170, 350, 260));
  // The point (200, 200) lies in the first menu and (300, 200) in the submenu, which spans x from
  // 250 to 350. Both have to count as inside, although only one of the menus can be the active
  // one.
  EXPECT_FALSE(Filter(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(200, 200)));
  EXPECT_FALSE(Filter(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(300, 200)));
  EXPECT_EQ(menu->closes + subMenu->closes, 0);
}

TEST_F(FrameBars, ACaptionClickOutsideClosesTheActiveMenuAndIsSwallowedAClientClickIsNot) {
  struct Case {
    UINT message;
    BOOL swallowed;
  } cases[] = {{WM_NCLBUTTONDOWN, TRUE}, {WM_NCRBUTTONDOWN, TRUE}, {WM_NCMBUTTONDOWN, TRUE},
               {WM_LBUTTONDOWN, FALSE},  {WM_RBUTTONDOWN, FALSE},  {WM_MBUTTONDOWN, FALSE}};
  for (const Case& c : cases) {
    CTestPopup* popup = ShowPopup(CRect(150, 150, 250, 300));
    // (500, 400) on the screen lies outside the popup; the client click is given in frame client co-ordinates.
    POINT client{500, 400};
    ::ScreenToClient(frame_->m_hWnd, &client);
    // The client button messages have higher numbers than the non-client ones, so this comparison
    // separates the two groups. Non-client messages carry screen co-ordinates, client messages
    // those of their window.
    const LPARAM where = c.message >= WM_LBUTTONDOWN ? MAKELPARAM(client.x, client.y) : MAKELPARAM(500, 400);
    EXPECT_EQ(Filter(c.message, 0, where), c.swallowed) << c.message;
    EXPECT_EQ(popup->closes, 1) << c.message;
    // Makes the frame forget this popup, so the next case starts with no menu open and its click
    // can only close its own popup.
    frame_->OnClosePopupMenu(popup);
  }
}

TEST_F(FrameBars, AClientClickIsConvertedThroughItsOwnWindowBeforeTheMenusAreHitTested) {
  CTestPopup* popup = ShowPopup(CRect(150, 150, 250, 300));
  // The frame starts at (100, 100), so this screen point becomes at most (100, 100) in client
  // co-ordinates. Taken as a screen point without conversion, it would lie outside the popup,
  // which begins at 150, and would close the menu.
  POINT client{200, 200};
  ::ScreenToClient(frame_->m_hWnd, &client);
  // In the frame's client co-ordinates the point lies inside the popup on the screen.
  Filter(WM_LBUTTONDOWN, 0, MAKELPARAM(client.x, client.y));
  EXPECT_EQ(popup->closes, 0);
}

TEST_F(FrameBars, WhileCustomizingClicksCloseNoMenu) {
  CTestPopup* popup = ShowPopup(CRect(150, 150, 250, 300));
  g_customizeMode = TRUE;
  EXPECT_FALSE(Filter(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(500, 400)));
  EXPECT_EQ(popup->closes, 0);
}

TEST_F(FrameBars, AClosedPopupWindowIsSkippedWhenClicksAreHitTested) {
  CTestPopup* first = ShowPopup(CRect(150, 150, 250, 300));
  CTestPopup* second = ShowPopup(CRect(400, 150, 500, 300));
  first->DestroyWindow();  // gone without telling the frame
  // The click falls where the first popup used to be. As that window is gone the point counts as
  // outside every menu, so the remaining popup is closed and the click swallowed.
  EXPECT_TRUE(Filter(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(200, 200)));
  EXPECT_EQ(second->closes, 1);
}

// Commands

TEST_F(FrameBars, WhileCustomizingEveryCommandIsRefused) {
  g_customizeMode = TRUE;
  // The high word is 0 here, as for a command from a menu, and no popup is open, so the customize
  // flag alone causes the refusal.
  frame_->SendMessage(WM_COMMAND, kTestCommand, 0);
  EXPECT_EQ(frame_->commands, 0);
  g_customizeMode = FALSE;
  frame_->SendMessage(WM_COMMAND, kTestCommand, 0);
  EXPECT_EQ(frame_->commands, 1);
}

// The Window menu

namespace {

struct WindowMenuCase {
  int windows;
  int listed;
  bool more;
};

}  // namespace

TEST_F(FrameBars, TheWindowMenuListsAtMostTwentyOneWindowsThenTheEntryForTheOthers) {
  // The limit shows at 21 windows: all of them are listed and the extra entry still appears, while
  // 20 windows bring none. With no windows the separator is the only item.
  const WindowMenuCase cases[] = {{25, 21, true}, {21, 21, true}, {20, 20, false}, {0, 0, false}};
  for (const WindowMenuCase& c : cases) {
    std::vector<std::unique_ptr<CWnd>> windows;
    frame_->windows.RemoveAll();
    for (int i = 0; i < c.windows; ++i) {
      windows.push_back(std::make_unique<CWnd>());
      const std::string title = "Pencere " + std::to_string(i);
      ASSERT_TRUE(windows.back()->Create(nullptr, title.c_str(), WS_CHILD, CRect(0, 0, 10, 10), frame_, 100 + i));
      frame_->windows.Append(windows.back().get());
    }
    // The list is added only to a popup whose menu holds a window command, so this one needs the
    // cascade entry.
    HMENU menu = ::CreatePopupMenu();
    ::AppendMenuA(menu, MF_STRING, ID_WINDOW_CASCADE, "&Üst Üste");
    CTestPopup* popup = ShowPopup(CRect(150, 150, 250, 300), menu);
    ASSERT_FALSE(popup->items.empty()) << c.windows;
    EXPECT_EQ(popup->items[0].command, 0u) << "a separator first";
    // 25 windows give 1 separator + 21 titles + 1 extra entry = 23 items, and 20 windows give 1 +
    // 20 = 21.
    const size_t expected = 1 + static_cast<size_t>(c.listed) + (c.more ? 1 : 0);
    ASSERT_EQ(popup->items.size(), expected) << c.windows;
    for (int i = 0; i < c.listed; ++i) {
      // Commands are numbered in list order: "Pencere 2", the third window, gets
      // kFirstWindowCommand + 2.
      EXPECT_EQ(popup->items[1 + i].command, kFirstWindowCommand + static_cast<UINT>(i));
      EXPECT_EQ(popup->items[1 + i].text, "Pencere " + std::to_string(i));
      EXPECT_FALSE(popup->items[1 + i].checked);
    }
    if (c.more) {
      EXPECT_EQ(popup->items.back().command, kMoreWindowsCommand);
      EXPECT_EQ(popup->items.back().text, "Diğer Pencereler");
    }
    frame_->OnClosePopupMenu(popup);
    // `windows` deletes its objects at the end of this pass, so the list must drop its pointers
    // first.
    frame_->windows.RemoveAll();
    ::DestroyMenu(menu);
  }
}

TEST_F(FrameBars, APopupWithoutWindowCommandsGetsNoWindowList) {
  HMENU menu = ::CreatePopupMenu();
  ::AppendMenuA(menu, MF_STRING, kTestCommand, "&Yeni Proje");
  CTestPopup* popup = ShowPopup(CRect(150, 150, 250, 300), menu);
  EXPECT_TRUE(popup->items.empty());
  EXPECT_EQ(frame_->m_barManager.GetActivePopup(), popup);
  ::DestroyMenu(menu);
}

TEST_F(FrameBars, WhileCustomizingAPopupBecomesActiveButIsNotTracked) {
  g_customizeMode = TRUE;
  HMENU menu = ::CreatePopupMenu();
  ::AppendMenuA(menu, MF_STRING, ID_WINDOW_CASCADE, "&Üst Üste");
  CTestPopup* popup = ShowPopup(CRect(150, 150, 250, 300), menu);
  EXPECT_EQ(frame_->m_barManager.GetActivePopup(), popup);
  // The popup is active but absent from the count, and its menu gets no window list although it
  // holds a window command.
  EXPECT_EQ(frame_->m_barManager.GetPopupWindowCount(), 0);
  EXPECT_TRUE(popup->items.empty());
  ::DestroyMenu(menu);
}

// The menu bar

TEST_F(FrameBars, AttachingTheMenuBarBuildsItFromTheFramesMenuAndTakesTheWindowsMenuAway) {
  HMENU menu = ::CreateMenu();
  ::AppendMenuA(menu, MF_STRING, kTestCommand, "&Proje");
  ::SetMenu(frame_->m_hWnd, menu);
  // The menu must already be set on the frame, because attaching reads it from there. Afterwards
  // the frame window no longer holds the menu, so destroying the frame won't free it and the test
  // does so itself.
  frame_->m_barManager.AttachMenuBar(&bar);
  EXPECT_EQ(bar.builtFrom, menu);
  EXPECT_EQ(frame_->m_barManager.GetDefaultMenu(), menu);
  EXPECT_EQ(::GetMenu(frame_->m_hWnd), nullptr);
  ::DestroyMenu(menu);
}

TEST_F(FrameBars, AMnemonicOfTheMenuBarAnswersMenuCharWithCloseAndHandled) {
  frame_->m_barManager.AttachMenuBar(&bar);
  // The cast keeps the low 32 bits, so the comparison doesn't depend on how the reply fills the
  // upper half of a 64-bit LRESULT. P is among the bar's mnemonics, Q is not.
  EXPECT_EQ(static_cast<uint32_t>(frame_->SendMessage(WM_MENUCHAR, 'P', 0)), 0xFFFF0002u);
  EXPECT_NE(static_cast<uint32_t>(frame_->SendMessage(WM_MENUCHAR, 'Q', 0)), 0xFFFF0002u);
}

TEST_F(FrameBars, MovingTheFrameTellsTheMenuBarWhetherAChildIsMaximised) {
  frame_->m_barManager.AttachMenuBar(&bar);
  // The two zeros are ignored because of SWP_NOSIZE, so this is a move only. One move may notify
  // the bar more than once, hence the "at least 1" below. No child window exists, so the answer
  // has to be FALSE.
  frame_->SetWindowPos(nullptr, 120, 120, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  EXPECT_GE(bar.maximizeCalls, 1);
  EXPECT_FALSE(bar.lastMaximized);
}

// Custom toolbars and dock states

TEST_F(FrameBars, CustomToolbarIdentifiersAreTheRangeGivenBothEndsIncluded) {
  frame_->m_barManager.SetCustomToolbarsInfo("Software\\Orv\\Orv\\Custom Toolbars", 59432, 59441);
  EXPECT_EQ(frame_->m_barManager.GetFirstCustomId(), 59432);
  EXPECT_EQ(frame_->m_barManager.GetLastCustomId(), 59441);
  EXPECT_STREQ(frame_->m_barManager.GetRegistryPath(), "Software\\Orv\\Orv\\Custom Toolbars");
  struct Case {
    UINT id;
    BOOL custom;
  } cases[] = {{59431, FALSE}, {59432, TRUE}, {59436, TRUE}, {59441, TRUE}, {59442, FALSE}, {15001, FALSE}};
  // The cases sit on both ends of the range and one step beyond each: 59431 and 59442 are out,
  // 59432 and 59441 are in.
  for (const Case& c : cases) {
    CControlBar* bar = new CToolBar;
    ASSERT_TRUE(static_cast<CToolBar*>(bar)->Create(frame_, WS_CHILD | CBRS_TOP, c.id));
    EXPECT_EQ(frame_->m_barManager.IsCustomToolbar(bar), c.custom) << c.id;
    // A CToolBar doesn't delete itself with its window, so the window is destroyed first and the
    // object after it.
    bar->DestroyWindow();
    delete bar;
  }
}

TEST_F(FrameBars, WithNoSavedCustomToolbarNoneIsCreated) {
  frame_->m_barManager.SetCustomToolbarsInfo("Software\\Orv\\Orv\\Custom Toolbars", 59432, 59441);
  frame_->m_barManager.CreateCustomToolbars();
  EXPECT_EQ(frame_->m_barManager.GetCustomToolbarCount(), 0);
  // With a count of 0, index 0 is already out of range and must give null.
  EXPECT_EQ(frame_->m_barManager.GetCustomToolbar(0), nullptr);
  for (UINT id = 59432; id <= 59441; ++id) EXPECT_EQ(frame_->GetControlBar(id), nullptr) << id;
}

TEST_F(FrameBars, ADockStateNamingABarTheFrameLacksIsRejectedUnlessThatBarFloats) {
  frame_->EnableDocking(CBRS_ALIGN_ANY);
  CToolBar bar;
  ASSERT_TRUE(bar.Create(frame_, WS_CHILD | WS_VISIBLE | CBRS_TOP, 15001));
  bar.EnableDocking(CBRS_ALIGN_ANY);
  frame_->DockControlBar(&bar);
  CControlBarInfo docked;
  docked.m_nBarID = 15001;
  docked.m_nDockBarID = AFX_IDW_DOCKBAR_TOP;
  // Each copy differs from the one before in a single field. `missing` changes only the
  // identifier, to a bar the frame doesn't have, and `floating` adds only the floating flag, so
  // the different verdicts below come from that flag.
  CControlBarInfo missing = docked;
  missing.m_nBarID = 15077;
  CControlBarInfo floating = missing;
  floating.m_bFloating = TRUE;

  CDockState good;
  good.Add(docked);
  good.Add(floating);
  EXPECT_TRUE(frame_->m_barManager.IsDockStateValid(good));
  CDockState bad;
  bad.Add(docked);
  bad.Add(missing);
  EXPECT_FALSE(frame_->m_barManager.IsDockStateValid(bad));
  // A state without any bars names nothing that could be missing, so it is valid.
  EXPECT_TRUE(frame_->m_barManager.IsDockStateValid(CDockState()));
}

// The toolbars menu

namespace {

std::vector<CPoint> g_menuPoints;
class CRecordingBarServices : public CCommandBarServices {
 public:
  // Records the point and shows no menu, so the test isn't held up by a menu loop.
  void ShowToolbarsMenu(CPoint screen) override { g_menuPoints.push_back(screen); }
};
CRecordingBarServices g_recordingBarServices;

}  // namespace

TEST_F(FrameBars, ARightClickOnTheDockAreaShowsTheToolbarsMenuThereExceptWhileCustomizing) {
  g_menuPoints.clear();
  SetCommandBarServices(&g_recordingBarServices);
  frame_->EnableDocking(CBRS_ALIGN_ANY);
  CControlBar* dock = frame_->GetControlBar(AFX_IDW_DOCKBAR_TOP);
  ASSERT_NE(dock, nullptr);
  // The point is in the dock bar's client co-ordinates, as in the message below. Its screen
  // position is worked out here because that is what the recorder must receive.
  POINT screen{5, 3};
  ::ClientToScreen(dock->m_hWnd, &screen);
  EXPECT_FALSE(Filter(WM_RBUTTONUP, 0, MAKELPARAM(5, 3), dock->m_hWnd));  // passed on all the same
  ASSERT_EQ(g_menuPoints.size(), 1u);
  EXPECT_EQ(g_menuPoints[0], CPoint(screen));

  Filter(WM_RBUTTONUP, 0, MAKELPARAM(5, 3), frame_->m_hWndMDIClient);  // not a dock bar
  g_customizeMode = TRUE;
  Filter(WM_RBUTTONUP, 0, MAKELPARAM(5, 3), dock->m_hWnd);
  // Covers both clicks above at once: neither the one on the MDI client nor the one made while
  // customizing added a point.
  EXPECT_EQ(g_menuPoints.size(), 1u);
  // The services pointer is global, so later tests would otherwise keep reporting to this
  // recorder.
  SetCommandBarServices(nullptr);
}
