// The hatch options dialog as the hatch buttons open it: swatches, the active pattern, the colours and their palette.
#include <gtest/gtest.h>

#include "drafting/DraftingLayerServices.h"
#include "drafting/HatchOptionsDlg.h"
#include "model/OutputState.h"
#include "platform/framework.h"
#include "platform/testing/Input.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/WindowCapture.h"
#include "platform/testing/WindowTest.h"
#include "resources/drafting.h"
#include "ui/HatchButton.h"

using orv::testing::ScriptModalDialog;

namespace {

constexpr int BUTTON_ID = 300;

// Gives a script the dialog's C++ object, so it can read members before the dialog closes. The
// result is null if the handle has no permanent CHatchOptionsDlg attached.
CHatchOptionsDlg* DialogObject(HWND dialog) {
  return dynamic_cast<CHatchOptionsDlg*>(CWnd::FromHandlePermanent(dialog));
}

// Reads what is actually on the window at a client position. A DC from GetDC has to be released,
// so the colour is kept in a variable first.
COLORREF PixelOf(HWND window, int x, int y) {
  HDC dc = GetDC(window);
  const COLORREF pixel = GetPixel(dc, x, y);
  ReleaseDC(window, dc);
  return pixel;
}

// A settings page that opens the options when its hatch button is clicked.
class CPageWnd : public CWnd {
 public:
  CHatchButton button;
  // Read at the moment of the click, so a test sets it before calling ClickHatchButton.
  bool showColours = true;
  // A button's WM_COMMAND carries the control ID in the low word and the notification in the high
  // word. RunOptionsDialog is modal, so this handler returns only after the dialog has closed.
  // Other commands go on to CWnd.
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    if (LOWORD(wParam) == BUTTON_ID && HIWORD(wParam) == BN_CLICKED) {
      button.RunOptionsDialog(this, showColours);
      return TRUE;
    }
    return CWnd::OnCommand(wParam, lParam);
  }
};

// The page stands in for a settings page: a click on its button arrives as WM_COMMAND and opens
// the dialog from OnCommand. Tests register their script before ClickHatchButton and read the
// pattern and both colours from page_.button afterwards.
class HatchOptions : public orv::testing::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    ResetOutputState();
    InstallDraftingLayerServices();
    ASSERT_TRUE(
        page_.CreateEx(0, nullptr, "Sayfa", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(50, 50, 400, 300), nullptr, 0));
    // The handle is only checked, not kept, because Attach below finds the button through the page
    // and the ID. The window must therefore exist before Attach is called.
    ASSERT_NE(CreateWindowExA(0, "Button", "", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 20, 20, 40, 24, page_.m_hWnd,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(BUTTON_ID)), nullptr, nullptr),
              nullptr);
    ASSERT_TRUE(page_.button.Attach(&page_, BUTTON_ID));
    // Known starting values: a test that expects something to stay unchanged compares with 25004,
    // 12 and 9.
    page_.button.m_bitmapId = 25004;
    page_.button.m_foreground = 12;
    page_.button.m_background = 9;
  }
  // The page goes first, taking its child button with it while the member objects still exist. The
  // services are removed after that.
  void TearDown() override {
    page_.DestroyWindow();
    RemoveDraftingLayerServices();
    WindowTest::TearDown();
  }
  void ClickHatchButton() {
    orv::testing::AdvanceTimeAndPump(1000);
    orv::testing::Click(page_.button.m_hWnd, {10, 10});
    orv::testing::PumpUntilIdle();
  }

  CPageWnd page_;
};

}  // namespace

TEST_F(HatchOptions, TheButtonOpensTheOptionsOnItsPatternAndASwatchClickChoosesAnother) {
  bool ran = false;
  ScriptModalDialog([&](HWND dialog) {
    ran = true;
    char caption[64];
    GetWindowTextA(dialog, caption, sizeof caption);
    EXPECT_STREQ(caption, "Tarama Seçenekleri");
    // The swatch IDs form an unbroken run, so a gap would show up as a missing control.
    for (int id = IDB_PATTERN_FIRST; id <= IDB_PATTERN_LAST; ++id) EXPECT_NE(GetDlgItem(dialog, id), nullptr) << id;
    const HWND active = GetDlgItem(dialog, IDC_HATCH_ACTIVE);
    // The active pattern is a display, not a choice, so it takes no input.
    EXPECT_FALSE(IsWindowEnabled(active));
    // The active pattern: once 25000 (no pattern) is chosen the background colour alone.
    orv::testing::Click(GetDlgItem(dialog, 25000), POINT{5, 5});
    orv::testing::PumpUntilIdle();
    // Read from the dialog object, since the dialog is still open and has not been accepted.
    EXPECT_EQ(DialogObject(dialog)->m_bitmapId, 25000);
    // Index 9 is the button's background colour. The point (20, 20) lies inside the control, clear
    // of its outline.
    EXPECT_EQ(PixelOf(active, 20, 20), g_screenColours[9]);
    // A second choice before OK: 25033 must replace 25000 in the result.
    orv::testing::Click(GetDlgItem(dialog, 25033), POINT{5, 5});
    orv::testing::Click(GetDlgItem(dialog, IDOK), POINT{4, 4});
  });
  ClickHatchButton();
  ASSERT_TRUE(ran);
  EXPECT_EQ(page_.button.m_bitmapId, 25033);
  EXPECT_EQ(page_.button.m_foreground, 12);
  EXPECT_EQ(page_.button.m_background, 9);
}

TEST_F(HatchOptions, CancelKeepsThePattern) {
  ScriptModalDialog([&](HWND dialog) {
    // Another pattern is chosen first, so the unchanged 25004 shows that Escape discards the
    // choice.
    orv::testing::Click(GetDlgItem(dialog, 25010), POINT{5, 5});
    orv::testing::PressKey(VK_ESCAPE);
  });
  ClickHatchButton();
  EXPECT_EQ(page_.button.m_bitmapId, 25004);
}

TEST_F(HatchOptions, WithoutColoursTheirTextsAndButtonsAreHiddenAndTheColoursComeBackUnchanged) {
  page_.showColours = false;
  // Values other than the fixture's 12 and 9, so the result cannot match by way of those starting
  // values.
  page_.button.m_foreground = 500;
  page_.button.m_background = 7;
  ScriptModalDialog([&](HWND dialog) {
    for (int id : {IDC_HATCH_COLOUR_LABEL, IDC_HATCH_BACKGROUND_LABEL, IDC_HATCH_COLOUR, IDC_HATCH_BACKGROUND})
      EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, id))) << id;
    // Being hidden and being disabled are separate states of a window, so both are checked.
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDC_HATCH_COLOUR)));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDC_HATCH_BACKGROUND)));
    orv::testing::Click(GetDlgItem(dialog, 25002), POINT{5, 5});
    orv::testing::Click(GetDlgItem(dialog, IDOK), POINT{4, 4});
  });
  ClickHatchButton();
  // The pattern can still be changed without the colours: 25002 comes back while 500 and 7 pass
  // through.
  EXPECT_EQ(page_.button.m_bitmapId, 25002);
  EXPECT_EQ(page_.button.m_foreground, 500);
  EXPECT_EQ(page_.button.m_background, 7);
}

TEST_F(HatchOptions, TheColourButtonsOpenThePaletteThroughTheDialog) {
  // Scripts are nested here: each palette is a modal dialog opened from within the outer one, so
  // its script is registered inside the outer script, just before the press that opens it.
  ScriptModalDialog([&](HWND dialog) {
    orv::testing::PumpUntilIdle();
    // Compared before any click, so the picture shows the dialog in its opening state.
    EXPECT_TRUE(orv::testing::WindowMatchesGolden(dialog, "drafting/hatch-options-dialog"));
    // The hatch colour: pressed on its button, dragged onto row 2, column 1 of the palette (46), released there.
    ScriptModalDialog([&](HWND palette) {
      EXPECT_FALSE(IsWindowEnabled(dialog)) << "the options wait while the palette is open";
      // Cells are 22 by 20 pixels and start at an offset of 2. Column 1, row 2, plus half a cell,
      // gives (35, 52), the middle of the cell.
      POINT cell = {2 + 22 * 1 + 11, 2 + 20 * 2 + 10};
      orv::testing::MoveMouse(palette, cell);
      // MoveMouse has taken the point in the palette's coordinates, while the injected release
      // needs screen coordinates. The point is converted in place, so this must come after the
      // move.
      ClientToScreen(palette, &cell);
      orv::platform::InjectMouseButton(orv::testing::MouseButton::Left, false, cell);
    });
    POINT press = {5, 5};
    ClientToScreen(GetDlgItem(dialog, IDC_HATCH_COLOUR), &press);
    // Only the press is sent here. The palette opens while the button is held, and the release
    // comes from the palette's own script.
    orv::platform::InjectMouseButton(orv::testing::MouseButton::Left, true, press);
    orv::testing::PumpUntilIdle();
    // A script still waiting would mean that no palette had opened and that the next modal dialog
    // would take the wrong script.
    EXPECT_EQ(orv::testing::PendingModalScripts(), 0u) << "the palette opened";
    EXPECT_TRUE(IsWindowEnabled(dialog));
    EXPECT_EQ(DialogObject(dialog)->m_colour, 46);
    EXPECT_EQ(PixelOf(GetDlgItem(dialog, IDC_HATCH_ACTIVE), 1, 1), RGB(0, 0, 0)) << "outline";
    // The background: a plain click, released on the button beside the palette, keeps it.
    ScriptModalDialog([](HWND) {});
    orv::testing::AdvanceTimeAndPump(1000);
    orv::testing::Click(GetDlgItem(dialog, IDC_HATCH_BACKGROUND), POINT{5, 5});
    orv::testing::PumpUntilIdle();
    EXPECT_EQ(orv::testing::PendingModalScripts(), 0u) << "only the background's palette opened";
    orv::testing::Click(GetDlgItem(dialog, IDOK), POINT{4, 4});
  });
  ClickHatchButton();
  // Only the hatch colour changed: 46 replaces 12, while the background and the pattern keep their
  // starting values.
  EXPECT_EQ(page_.button.m_foreground, 46);
  EXPECT_EQ(page_.button.m_background, 9);
  EXPECT_EQ(page_.button.m_bitmapId, 25004);
}
