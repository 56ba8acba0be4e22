// The customization sheet tests' fixture.
#include "CustomSheetTest.h"

#include "platform/testing/ModalScript.h"
#include "platform/testing/PlatformTest.h"
#include "resources/shared.h"
#include "resources/ui.h"
#include "structure/StructureLayerServices.h"
#include "ui/OrvToolBar.h"
#include "ui/ToolbarButton.h"

using orv::platform::InjectMouseButton;
using orv::platform::InjectMouseMove;
using orv::platform::MouseButton;
using orv::testing::PumpUntilIdle;

// The base fixture comes first. The layer services and the tooltip switch are global, so TearDown
// puts both back for the next test.
void CustomSheetTest::SetUp() {
  WindowTest::SetUp();
  app_.SetRegistryKey("Orv Yazılım");
  // As the program does at start-up: the structural edition leaves the architectural commands out.
  InstallStructureLayerServices();
  RegisterButtonClipboardFormat();
  g_showToolTips = TRUE;
}

// Works after a test that stopped halfway, since the sheet and the frame are checked before they
// are destroyed. The sheet goes before the frame, and the base fixture is taken down last.
void CustomSheetTest::TearDown() {
  // Asks the global and not sheet_, which is null unless the sheet came through OpenSheet.
  if (g_customizeSheet && g_customizeSheet->m_hWnd) g_customizeSheet->DestroyWindow();
  if (frame_ && ::IsWindow(frame_->m_hWnd)) frame_->DestroyWindow();
  frame_ = nullptr;
  sheet_ = nullptr;
  app_.m_pMainWnd = nullptr;
  RemoveStructureLayerServices();
  COrvToolBar::SetCustomizeMode(FALSE);
  g_showToolTips = TRUE;
  AfxDeleteTempMaps();
  WindowTest::TearDown();
}

// Call this before the action that opens the dialog, because the script runs when the dialog
// appears. The pointer is captured, not the characters, so `name` must stay valid until then.
void CustomSheetTest::ScriptName(const char* name) {
  orv::testing::ScriptModalDialog([name](HWND dialog) {
    HWND edit = ::GetDlgItem(dialog, IDC_TOOLBAR_NAME);
    ::SetFocus(edit);
    ::SendMessageA(edit, EM_SETSEL, 0, -1);
    // The whole field was just selected, so the typing replaces what it held.
    orv::testing::TypeText(name);
    orv::testing::PumpUntilIdle();
    ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(dialog, IDOK)));
  });
}

CMainFrame* CustomSheetTest::OpenFrame() {
  frame_ = new CMainFrame;
  if (!frame_->LoadFrame(IDR_MENU_MAIN, WS_OVERLAPPEDWINDOW | WS_VISIBLE)) {
    frame_ = nullptr;
    return nullptr;
  }
  frame_->MoveWindow(0, 0, 1000, 700);
  PumpUntilIdle();
  return frame_;
}

// Needs an open frame, as frame_ is used unchecked. WM_CLOSE is sent instead of calling
// DestroyWindow so that the frame's own closing code runs.
void CustomSheetTest::CloseFrame() {
  frame_->SendMessage(WM_CLOSE);
  PumpUntilIdle();
  frame_ = nullptr;
  app_.m_pMainWnd = nullptr;
  // The main window's end asks the loop to quit; the next start runs a loop of its own.
  MSG msg;
  while (::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
  }
  AfxDeleteTempMaps();
}

// The close comes before the registry is read back, because closing is what stores the state.
void CustomSheetTest::RestartFrame() {
  CloseFrame();
  RestartRegistry();
  // A failed ASSERT leaves this helper but not the calling test, which goes on with a null frame_.
  ASSERT_NE(OpenFrame(), nullptr);
}

// The command creates the sheet and the global tells which one it is; the result is null when no
// sheet came up.
COrvToolbarCustomize* CustomSheetTest::OpenSheet() {
  frame_->SendMessage(WM_COMMAND, MAKEWPARAM(ID_CUSTOMIZE, 0), 0);
  PumpUntilIdle();
  sheet_ = g_customizeSheet;
  if (sheet_) {
    // Right of the middle, clear of the bars on the left and of the floating bars' place.
    sheet_->SetWindowPos(nullptr, 560, 120, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    PumpUntilIdle();
  }
  return sheet_;
}

void CustomSheetTest::CloseSheet() {
  CWnd* close = sheet_->GetDlgItem(IDCANCEL);
  ASSERT_NE(close, nullptr);
  CRect rect;
  close->GetClientRect(&rect);
  // Moves the clock on so that this click cannot pair with an earlier one as a double click.
  orv::testing::AdvanceTimeAndPump(1000);
  orv::testing::Click(close->m_hWnd, rect.CenterPoint());
  PumpUntilIdle();
  sheet_ = nullptr;
}

void CustomSheetTest::PressPageButton(CWnd& page, UINT id) {
  CWnd* button = page.GetDlgItem(static_cast<int>(id));
  ASSERT_NE(button, nullptr);
  page.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button->m_hWnd));
  PumpUntilIdle();
}

std::vector<UINT> CustomSheetTest::Commands(const COrvToolBar& bar) {
  std::vector<UINT> commands;
  for (int i = 0; i < bar.GetButtonCount(); ++i) commands.push_back(bar.GetButton(i)->m_commandId);
  return commands;
}

std::string CustomSheetTest::TextOf(const CWnd& wnd) {
  CString text;
  wnd.GetWindowText(text);
  return static_cast<LPCTSTR>(text);
}

POINT CustomSheetTest::ScreenOf(HWND window, POINT client) {
  ::ClientToScreen(window, &client);
  return client;
}

POINT CustomSheetTest::ButtonPoint(const COrvToolBar& bar, int index) {
  CRect r;
  bar.GetItemRect(index, &r);
  return ScreenOf(bar.m_hWnd, r.CenterPoint());
}

void CustomSheetTest::DragOnScreen(POINT from, POINT to) {
  // Presses in a row would otherwise make double clicks.
  orv::testing::AdvanceTimeAndPump(1000);
  InjectMouseButton(MouseButton::Left, true, from);
  // From (100, 200) to (140, 240) the moves land on (110, 210), (120, 220), (130, 230) and (140,
  // 240). The division drops fractions, but the fourth step is exactly `to`.
  for (int i = 1; i <= 4; ++i)
    InjectMouseMove(POINT{from.x + (to.x - from.x) * i / 4, from.y + (to.y - from.y) * i / 4});
  InjectMouseButton(MouseButton::Left, false, to);
  PumpThroughFrame();
}

// Three rounds, so that messages posted while handling earlier ones also pass through
// PreTranslateMessage.
void CustomSheetTest::PumpThroughFrame() {
  for (int round = 0; round < 3; ++round) {
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      // Leaves the inner loop alone; the quit message is already removed, and the next round goes
      // on.
      if (msg.message == WM_QUIT) break;
      if (AfxGetApp()->PreTranslateMessage(&msg)) continue;
      ::TranslateMessage(&msg);
      ::DispatchMessageA(&msg);
    }
    PumpUntilIdle();
  }
}
