// Command routing: accelerators through the application's pump, commands from children and menus along the route
// (active child, frame, application), and update handlers for menu items and bar buttons alike.
#include <string>
#include <vector>

#include "FrameworkTest.h"
#include "resources/shared.h"

namespace {

constexpr UINT ID_APP_ONLY = 500;
constexpr UINT ID_NOBODY = 501;

std::vector<std::string>& RoutingLog() {
  static std::vector<std::string> log;
  return log;
}

class CRouteApp : public CWinApp {
 public:
  CRouteApp() : CWinApp("Orv") {}

 protected:
  afx_msg void OnAppOnly() { RoutingLog().emplace_back("app"); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CRouteApp, CWinApp)
ON_COMMAND(ID_APP_ONLY, OnAppOnly)
END_MESSAGE_MAP()

// Stands for a view: it takes the commands it knows before its frame.
class CRouteView : public CWnd {
 public:
  afx_msg void OnDelete() { RoutingLog().emplace_back("view delete"); }

 protected:
  // Checks the item and lets the frame decide whether it is enabled.
  afx_msg void OnUpdateToFront(CCmdUI* pCmdUI) {
    pCmdUI->SetCheck(1);
    pCmdUI->ContinueRouting();
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CRouteView, CWnd)
ON_COMMAND(ID_DRAWING_DELETE, OnDelete)
ON_UPDATE_COMMAND_UI(ID_DRAWING_TO_FRONT, OnUpdateToFront)
END_MESSAGE_MAP()

// A view that routes a command to a public handler its base class declares, as a print view names
// CView::OnFilePrint, and one whose handler name is overloaded.
class CDerivedRouteView : public CRouteView {
 public:
  afx_msg void OnToFront() { RoutingLog().emplace_back("derived to front"); }
  afx_msg void OnToFront(int) { RoutingLog().emplace_back("wrong overload"); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDerivedRouteView, CRouteView)
ON_COMMAND(ID_DRAWING_TOGGLE, CRouteView::OnDelete)
ON_COMMAND(ID_APP_ONLY, OnToFront)
END_MESSAGE_MAP()

// A frame-like window: accelerators in PreTranslateMessage, the route active child, itself, the application.
class CRouteFrame : public CWnd {
 public:
  CWnd* m_pActiveChild = nullptr;
  HACCEL m_hAccel = nullptr;
  bool m_toFrontEnabled = false;

  BOOL PreTranslateMessage(MSG* pMsg) override { return m_hAccel && ::TranslateAccelerator(m_hWnd, m_hAccel, pMsg); }
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override {
    if (m_pActiveChild && m_pActiveChild->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    CWinApp* app = AfxGetApp();
    return app && app->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
  }

 protected:
  afx_msg void OnToggle() { RoutingLog().emplace_back("frame toggle"); }
  afx_msg void OnDelete() { RoutingLog().emplace_back("frame delete"); }
  afx_msg void OnToFront() { RoutingLog().emplace_back("frame to front"); }
  afx_msg void OnUpdateToFront(CCmdUI* pCmdUI) { pCmdUI->Enable(m_toFrontEnabled); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CRouteFrame, CWnd)
ON_COMMAND(ID_DRAWING_TOGGLE, OnToggle)
ON_COMMAND(ID_DRAWING_DELETE, OnDelete)
ON_COMMAND(ID_DRAWING_TO_FRONT, OnToFront)
ON_UPDATE_COMMAND_UI(ID_DRAWING_TO_FRONT, OnUpdateToFront)
END_MESSAGE_MAP()

// A bar of buttons that brings them up to date when the application goes idle, as control bars do.
class CButtonBar : public CWnd {
 public:
  CCmdTarget* m_pTarget = nullptr;

 protected:
  afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM) {
    UpdateDialogControls(m_pTarget, static_cast<BOOL>(wParam));
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CButtonBar, CWnd)
ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

class CommandRoutingTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    RoutingLog().clear();
    ASSERT_TRUE(
        frame.CreateEx(0, nullptr, "Çerçeve", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 400, 300, nullptr, nullptr));
    app.m_pMainWnd = &frame;
    ASSERT_TRUE(view.Create(nullptr, "", WS_VISIBLE, CRect(0, 0, 200, 200), &frame, 1));
    frame.m_pActiveChild = &view;
  }
  void TearDown() override {
    app.m_pMainWnd = nullptr;
    FrameworkTest::TearDown();
  }
  std::vector<std::string> Commands(UINT id, WPARAM code = 0, HWND from = nullptr) {
    RoutingLog().clear();
    frame.SendMessage(WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(from));
    return RoutingLog();
  }

  CRouteApp app;
  CRouteFrame frame;
  CRouteView view;
};

using Strings = std::vector<std::string>;

TEST_F(CommandRoutingTest, CtrlKeyRunsTheAcceleratorsCommandThroughTheApplicationsPump) {
  frame.m_hAccel = ::LoadAccelerators(nullptr, "ORV_CHECK_ACCELERATORS");
  ASSERT_NE(frame.m_hAccel, nullptr);
  frame.SetFocus();
  PumpApp(app);
  RoutingLog().clear();

  orv::testing::PressKey('T');  // the entry wants Ctrl
  PumpApp(app);
  EXPECT_EQ(RoutingLog(), Strings{});

  orv::testing::PressKeys({VK_CONTROL}, 'T');
  PumpApp(app);
  EXPECT_EQ(RoutingLog(), Strings{"frame toggle"});

  // Del goes to the view first, which takes it.
  RoutingLog().clear();
  orv::testing::PressKey(VK_DELETE);
  PumpApp(app);
  EXPECT_EQ(RoutingLog(), Strings{"view delete"});

  // Ctrl+F is a character entry; its command runs only while its update handler enables it.
  RoutingLog().clear();
  orv::testing::PressKeys({VK_CONTROL}, 'F');
  PumpApp(app);
  EXPECT_EQ(RoutingLog(), Strings{});
  frame.m_toFrontEnabled = true;
  orv::testing::PressKeys({VK_CONTROL}, 'F');
  PumpApp(app);
  EXPECT_EQ(RoutingLog(), Strings{"frame to front"});
}

TEST_F(CommandRoutingTest, CommandsFollowTheRouteActiveChildFrameApplication) {
  // A child control's notification reaches the frame's handler.
  CWnd button;
  ASSERT_TRUE(button.Create(nullptr, "Aç/Kapa", WS_VISIBLE, CRect(0, 0, 50, 20), &frame, ID_DRAWING_TOGGLE));
  EXPECT_EQ(Commands(ID_DRAWING_TOGGLE, BN_CLICKED, button.m_hWnd), Strings{"frame toggle"});
  // The active child is asked before the frame, the application after it.
  EXPECT_EQ(Commands(ID_DRAWING_DELETE), Strings{"view delete"});
  frame.m_pActiveChild = nullptr;
  EXPECT_EQ(Commands(ID_DRAWING_DELETE), Strings{"frame delete"});
  EXPECT_EQ(Commands(ID_APP_ONLY), Strings{"app"});
  EXPECT_EQ(Commands(ID_NOBODY), Strings{});
  // Asking who would handle a command runs nothing.
  AFX_CMDHANDLERINFO info{nullptr, nullptr};
  RoutingLog().clear();
  EXPECT_TRUE(frame.OnCmdMsg(ID_APP_ONLY, CN_COMMAND, nullptr, &info));
  EXPECT_EQ(info.pTarget, &app);
  EXPECT_NE(info.pEntry, nullptr);
  EXPECT_EQ(RoutingLog(), Strings{});
}

TEST_F(CommandRoutingTest, AMapEntryMayNameABaseClassHandlerOrOneOfOverloads) {
  CDerivedRouteView derived;
  ASSERT_TRUE(derived.Create(nullptr, "", WS_VISIBLE, CRect(0, 0, 100, 100), &frame, 2));
  frame.m_pActiveChild = &derived;
  EXPECT_EQ(Commands(ID_DRAWING_TOGGLE), Strings{"view delete"});
  EXPECT_EQ(Commands(ID_APP_ONLY), Strings{"derived to front"});
  EXPECT_EQ(Commands(ID_DRAWING_DELETE), Strings{"view delete"}) << "the base's own map still answers";
  frame.m_pActiveChild = &view;
  derived.DestroyWindow();
}

TEST_F(CommandRoutingTest, UpdateHandlerDisablesTheMenuItemAndTheBarButtonAlike) {
  CMenu menu;
  ASSERT_TRUE(menu.LoadMenu("ORV_CHECK_MENU"));
  CMenu* popup = menu.GetSubMenu(0);
  ASSERT_NE(popup, nullptr);
  popup->EnableMenuItem(ID_DRAWING_TO_FRONT, MF_BYCOMMAND | MF_ENABLED);
  popup->AppendMenu(MF_STRING, ID_NOBODY, "Sahipsiz");

  CButtonBar bar;
  ASSERT_TRUE(bar.Create(nullptr, "", WS_VISIBLE, CRect(0, 200, 400, 230), &frame, 2));
  bar.m_pTarget = &frame;
  CWnd toFront, remove;
  ASSERT_TRUE(toFront.Create(nullptr, "", WS_VISIBLE, CRect(0, 0, 20, 20), &bar, ID_DRAWING_TO_FRONT));
  ASSERT_TRUE(remove.Create(nullptr, "", WS_VISIBLE, CRect(20, 0, 40, 20), &bar, ID_DRAWING_DELETE));

  auto menuGrayed = [&](UINT id) { return (popup->GetMenuState(id, MF_BYCOMMAND) & MF_GRAYED) != 0; };
  AfxUpdateMenuCmdUI(popup, &frame, TRUE);
  app.OnIdle(0);
  EXPECT_TRUE(menuGrayed(ID_DRAWING_TO_FRONT));
  EXPECT_TRUE(popup->GetMenuState(ID_DRAWING_TO_FRONT, MF_BYCOMMAND) & MF_CHECKED);  // the view passed it on
  EXPECT_FALSE(toFront.IsWindowEnabled());
  // Items with a handler and no update handler are enabled; one nobody handles is not.
  EXPECT_FALSE(menuGrayed(ID_DRAWING_DELETE));
  EXPECT_TRUE(remove.IsWindowEnabled());
  EXPECT_TRUE(menuGrayed(ID_NOBODY));

  frame.m_toFrontEnabled = true;
  AfxUpdateMenuCmdUI(popup, &frame, TRUE);
  app.OnIdle(0);
  EXPECT_FALSE(menuGrayed(ID_DRAWING_TO_FRONT));
  EXPECT_TRUE(toFront.IsWindowEnabled());

  // A bar's own item type gets the same answer through its CCmdUI.
  struct CItemUI : CCmdUI {
    int enabled = -1;
    void Enable(BOOL bOn) override {
      enabled = bOn;
      m_bEnableChanged = TRUE;
    }
  } item;
  item.m_nID = ID_DRAWING_TO_FRONT;
  frame.m_toFrontEnabled = false;
  item.DoUpdate(&frame, TRUE);
  EXPECT_EQ(item.enabled, FALSE);
}

TEST_F(CommandRoutingTest, CmdUISetsCheckTextAndRadioOnTheMenuItem) {
  CMenu popup;
  popup.CreatePopupMenu();
  popup.AppendMenu(MF_STRING, ID_DRAWING_TOGGLE, "Eski");
  CCmdUI ui;
  ui.m_pMenu = &popup;
  ui.m_nIndex = 0;
  ui.m_nID = ID_DRAWING_TOGGLE;
  ui.SetCheck(1);
  ui.SetText("Yeni");
  CString text;
  popup.GetMenuString(0, text, MF_BYPOSITION);
  EXPECT_EQ(text, "Yeni");
  EXPECT_TRUE(popup.GetMenuState(0, MF_BYPOSITION) & MF_CHECKED);
  ui.SetRadio(FALSE);
  EXPECT_FALSE(popup.GetMenuState(0, MF_BYPOSITION) & MF_CHECKED);
}

}  // namespace
