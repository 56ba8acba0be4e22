// The colour button and its palette: opening on a colour, picking with the mouse, releasing outside, placement,
// the command of a button without palette, and the pen width of a Shift-click.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/OutputState.h"
#include "model/Project.h"
#include "platform/framework.h"
#include "platform/testing/Input.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/WindowCapture.h"
#include "platform/testing/WindowTest.h"
#include "resources/shared.h"
#include "ui/ColorButton.h"
#include "ui/ColorPaletteDlg.h"

using orv::testing::ScriptModalDialog;

namespace {
// Presses, drags and releases the mouse on an owner-drawn colour button and checks the colour it
// ends up with. The palette and the pen-width prompt are modal, so a test hands over a script
// first, and the script runs while the press is still being processed. Checks on an open dialog
// therefore sit inside the script, and checks on the button's final state follow the press. Pen
// widths are global and are set back around each test.
void PressKeyEscape() { orv::testing::PressKey(VK_ESCAPE); }
}  // namespace

namespace {

constexpr int BUTTON_ID = 1201;

// A parent that records the commands its children send it.
class CHostWnd : public CWnd {
 public:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    // The command is recorded before the base class sees it, so the record does not depend on how
    // it is handled.
    commands.push_back({wParam, lParam});
    return CWnd::OnCommand(wParam, lParam);
  }
  std::vector<std::pair<WPARAM, LPARAM>> commands;
};

// The point arrives by value, so the caller's copy keeps its client co-ordinates.
POINT ScreenPoint(HWND window, POINT client) {
  ClientToScreen(window, &client);
  return client;
}

// The centre of a palette cell, in the palette's client co-ordinates.
POINT CellCentre(int row, int column) { return POINT{2 + 22 * column + 11, 2 + 20 * row + 10}; }

// The permanent lookup finds just windows that already have a CWnd object of their own, and the
// cast gives null when the dialog is not a palette.
CColorPaletteDlg* Palette(HWND dialog) { return dynamic_cast<CColorPaletteDlg*>(CWnd::FromHandlePermanent(dialog)); }

class ColorButton : public orv::testing::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    ResetOutputState();
    g_penWidths.fill(0.5);
    ASSERT_TRUE(
        host_.CreateEx(0, nullptr, "Ayarlar", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(100, 100, 500, 400), nullptr, 0));
    MakeButton(CRect(20, 20, 60, 40));
  }
  void TearDown() override {
    host_.DestroyWindow();
    // The widths outlive the fixture, so an edited one would otherwise carry over into later
    // tests.
    g_penWidths.fill(0.5);
    WindowTest::TearDown();
  }
  void MakeButton(const CRect& rect) {
    if (button_.m_hWnd) button_.DestroyWindow();
    // A control still holding the id would be found by Attach in place of the new one.
    if (HWND old = GetDlgItem(host_.m_hWnd, BUTTON_ID)) DestroyWindow(old);
    ASSERT_NE(CreateWindowExA(0, "Button", "", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, rect.left, rect.top, rect.Width(),
                              rect.Height(), host_.m_hWnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(BUTTON_ID)),
                              nullptr, nullptr),
              nullptr);
    // Attach takes over an existing control by its id, so the plain button has to be created
    // first.
    ASSERT_TRUE(button_.Attach(&host_, BUTTON_ID));
  }
  // Presses the mouse on the button and keeps it down: the palette opens and runs its script. Presses come a second
  // apart, so that two in a row are never a double click.
  void PressOnButton() {
    AdvanceClock(1000);
    orv::platform::InjectMouseButton(orv::testing::MouseButton::Left, true, ScreenPoint(button_.m_hWnd, {10, 10}));
    orv::testing::PumpUntilIdle();
  }
  // The release is separate from the press, so a script can let go over the palette while the
  // button started the drag.
  static void ReleaseAt(HWND window, POINT client) {
    orv::platform::InjectMouseButton(orv::testing::MouseButton::Left, false, ScreenPoint(window, client));
  }

  CHostWnd host_;
  CColorButton button_;
};

}  // namespace

TEST_F(ColorButton, ThePaletteHoldsItsTwelveRowsOfNine) {
  const int32_t expected[12][9] = {
      {1, 2, 3, 4, 5, 6, 7, 8, 9},
      {18, 48, 78, 108, 138, 168, 198, 228, 178},
      {16, 46, 76, 106, 136, 166, 196, 226, 176},
      {14, 44, 74, 104, 134, 164, 194, 224, 174},
      {12, 42, 72, 102, 132, 162, 192, 222, 172},
      {10, 40, 70, 100, 130, 160, 190, 220, 170},
      {11, 41, 71, 101, 131, 161, 191, 221, 171},
      {13, 43, 73, 103, 133, 163, 193, 223, 173},
      {15, 45, 75, 105, 135, 165, 195, 225, 175},
      {17, 47, 77, 107, 137, 167, 197, 227, 177},
      {19, 49, 79, 109, 139, 169, 199, 229, 179},
      {500, 235, 234, 233, 232, 230, 28, 26, 7},
  };
  // No window is created: the cell colours can be read from the object alone.
  CColorPaletteDlg palette(nullptr, 7);
  for (int r = 0; r < 12; ++r)
    for (int c = 0; c < 9; ++c) EXPECT_EQ(palette.CellColor(r, c), expected[r][c]) << r << "," << c;
}

TEST_F(ColorButton, ANewButtonShowsSevenAndOpensOnTheLastMatchingCell) {
  EXPECT_EQ(button_.GetColorIndex(), 7);
  const struct {
    int32_t colour;
    int row, column;
  } cases[] = {{7, 11, 8}, {4, 0, 3}, {60, 0, 0}, {500, 11, 0}};
  // 7 stands at row 0, column 6 and again at row 11, column 8, and the later one wins. 60 is in no
  // cell, so the palette falls back to row 0, column 0.
  for (const auto& c : cases) {
    button_.SetColorIndex(c.colour);
    // The checks inside the script prove nothing if it never runs; this flag shows that the
    // palette did open.
    bool seen = false;
    ScriptModalDialog([&](HWND dialog) {
      CColorPaletteDlg* palette = Palette(dialog);
      ASSERT_NE(palette, nullptr);
      seen = true;
      EXPECT_EQ(palette->GetCurrentRow(), c.row) << c.colour;
      EXPECT_EQ(palette->GetCurrentColumn(), c.column) << c.colour;
      EXPECT_TRUE(button_.IsPaletteOpen());
      EXPECT_EQ(GetCapture(), dialog) << "the palette follows the mouse wherever it goes";
      PressKeyEscape();
    });
    PressOnButton();
    EXPECT_TRUE(seen);
    // Escape closed the palette with the mouse button still down, so it is let go here before the
    // next case presses again.
    ReleaseAt(button_.m_hWnd, {10, 10});
    orv::testing::PumpUntilIdle();
    EXPECT_FALSE(button_.IsPaletteOpen());
    EXPECT_EQ(button_.GetColorIndex(), c.colour) << "Escape keeps the colour";
  }
}

TEST_F(ColorButton, DraggingOntoACellAndReleasingPicksItsColour) {
  ScriptModalDialog([&](HWND dialog) {
    // The first cell is merely passed over, so the picture below can show that its frame was
    // removed.
    orv::testing::MoveMouse(dialog, CellCentre(5, 2));
    orv::testing::MoveMouse(dialog, CellCentre(3, 4));
    orv::testing::PumpUntilIdle();
    EXPECT_EQ(Palette(dialog)->GetCurrentRow(), 3);
    EXPECT_EQ(Palette(dialog)->GetCurrentColumn(), 4);
    // The cell passed over is plain again, the one under the mouse framed in colour 7.
    EXPECT_TRUE(orv::testing::WindowMatchesGolden(dialog, "ui/colour-palette"));
    // The release is what picks the cell and ends the palette, so it has to happen within the
    // script.
    ReleaseAt(dialog, CellCentre(3, 4));
  });
  PressOnButton();
  EXPECT_EQ(button_.GetColorIndex(), 134);
  // The swatch inside the frame shows the new colour.
  orv::testing::PumpUntilIdle();
  HDC dc = GetDC(button_.m_hWnd);
  // The button is 40 by 20 pixels, so this point is its centre.
  EXPECT_EQ(GetPixel(dc, 20, 10), g_screenColours[134]);
  EXPECT_EQ(GetPixel(dc, 3, 3), RGB(0, 0, 0)) << "the swatch's black outline, 3 pixels in";
  ReleaseDC(button_.m_hWnd, dc);
}

TEST_F(ColorButton, ReleasingOutsideThePaletteKeepsTheColourEvenOneNotAmongItsCells) {
  // 4 and 7 have cells, 60 and 231 have none. Falling back to the first cell on opening must not
  // turn those two into colour 1.
  for (int32_t colour : {4, 7, 60, 231}) {
    button_.SetColorIndex(colour);
    ScriptModalDialog([&](HWND dialog) {
      // Over a cell, then away again before the release.
      orv::testing::MoveMouse(dialog, CellCentre(2, 2));
      // A negative x is left of the palette; the captured mouse still reports it there.
      orv::testing::MoveMouse(dialog, POINT{-40, 300});
      ReleaseAt(dialog, POINT{-40, 300});
    });
    PressOnButton();
    EXPECT_EQ(button_.GetColorIndex(), colour);
    // A plain click: the release lands on the button, outside the palette beside it.
    ScriptModalDialog([](HWND) {});
    AdvanceClock(1000);
    // The empty script does nothing to the palette, so the click's own release has to close it.
    orv::testing::Click(button_.m_hWnd, {10, 10});
    orv::testing::PumpUntilIdle();
    EXPECT_EQ(button_.GetColorIndex(), colour);
  }
}

TEST_F(ColorButton, ThePaletteOpensBesideTheButtonAndTurnsAtTheScreenEdges) {
  // The cases below are laid out for a screen of this size and would turn the palette elsewhere on
  // another.
  ASSERT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024);
  ASSERT_EQ(GetSystemMetrics(SM_CYSCREEN), 768);
  const struct {
    CRect host;
    POINT expected;  // from the button's screen rectangle
    bool left, above;
  } cases[] = {
      {CRect(100, 100, 500, 400), {}, false, false},
      {CRect(880, 100, 1020, 400), {}, true, false},
      {CRect(100, 560, 500, 760), {}, false, true},
  };
  for (const auto& c : cases) {
    host_.MoveWindow(c.host);
    RECT button;
    GetWindowRect(button_.m_hWnd, &button);
    RECT seen = {};
    ScriptModalDialog([&](HWND dialog) {
      GetWindowRect(dialog, &seen);
      PressKeyEscape();
    });
    PressOnButton();
    ReleaseAt(button_.m_hWnd, {10, 10});
    orv::testing::PumpUntilIdle();
    // The palette is 202 wide, nine cells of 22 and 2 on either side. With one pixel of gap that
    // makes 203 when it turns to the left.
    EXPECT_EQ(seen.left, c.left ? button.left - 203 : button.right + 1);
    // The height is 244, twelve rows of 20 and 2 at top and bottom. Opened from a button near y
    // 580 it would reach past 768, so it ends at the button's top instead.
    EXPECT_EQ(seen.top, c.above ? button.top - 244 : button.top);
    EXPECT_EQ(seen.right - seen.left, 202);
    EXPECT_EQ(seen.bottom - seen.top, 244);
  }
}

TEST_F(ColorButton, WithoutPaletteAClickSendsTheNextCommandToTheParent) {
  button_.SetPaletteMode(false);
  orv::testing::Click(button_.m_hWnd, {10, 10});
  orv::testing::PumpUntilIdle();
  ASSERT_FALSE(host_.commands.empty());
  bool found = false;
  // The command is the button's id plus one, 1202 for 1201, with notification code 0 and the
  // button's handle. The search allows for other commands the click may send.
  for (const auto& [wParam, lParam] : host_.commands)
    if (wParam == MAKEWPARAM(1202, 0) && lParam == reinterpret_cast<LPARAM>(button_.m_hWnd)) found = true;
  EXPECT_TRUE(found);
  EXPECT_EQ(button_.GetColorIndex(), 7);
}

TEST_F(ColorButton, AShiftClickEditsThePenWidthOfItsColour) {
  const struct {
    const char* typed;
    double width;
  } cases[] = {{"0.35", 0.35}, {"0", 0.5}, {"-2", 0.5}, {"abc", 0.5}};
  button_.SetColorIndex(3);
  for (const auto& c : cases) {
    // Without this the 0.35 of the first case would remain, and the cases that expect an unchanged
    // 0.5 would fail.
    g_penWidths.fill(0.5);
    ScriptModalDialog([&](HWND dialog) {
      char text[64] = "";
      GetDlgItemTextA(dialog, IDC_INPUT_PROMPT, text, sizeof text);
      EXPECT_STREQ(text, "Yeni Kalınlık (mm) :");
      GetDlgItemTextA(dialog, IDC_INPUT_EDIT, text, sizeof text);
      // The prompt opens with the colour's present width, written without trailing zeros.
      EXPECT_STREQ(text, "0.5");
      SetDlgItemTextA(dialog, IDC_INPUT_EDIT, c.typed);
      orv::testing::Click(GetDlgItem(dialog, IDOK), POINT{4, 4});
    });
    AdvanceClock(1000);
    // Shift stays down until the pump returns, so it still counts when the click is handled.
    orv::testing::KeyDown(VK_SHIFT);
    orv::testing::Click(button_.m_hWnd, {10, 10});
    orv::testing::PumpUntilIdle();
    orv::testing::KeyUp(VK_SHIFT);
    // Colour 3 is the button's colour and also the index of its width. Zero, a negative number and
    // a text that is no number leave 0.5 in place.
    EXPECT_DOUBLE_EQ(g_penWidths[3], c.width) << c.typed;
    EXPECT_EQ(button_.GetColorIndex(), 3);
  }
}
