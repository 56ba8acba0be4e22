// The font and hatch buttons: what they draw, and how they open the dialogs installed for them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "model/OutputState.h"
#include "platform/framework.h"
#include "platform/testing/Input.h"
#include "platform/testing/WindowCapture.h"
#include "platform/testing/WindowTest.h"
#include "ui/DraftingServices.h"
#include "ui/FontButton.h"
#include "ui/HatchButton.h"

namespace {

constexpr int SWATCH_BUTTON_ID = 300;

// What the installed stand-in dialogs saw and answer.
struct DialogLog {
  int fontRuns = 0;
  HWND fontParent = nullptr;
  // Starts as TRUE, so that a later FALSE can come only from a dialog that really ran.
  BOOL parentEnabled = TRUE;
  std::string faceSeen;
  bool answerOK = true;
  int hatchRuns = 0;
  bool showColours = false;
  int32_t bitmapSeen = 0, colourSeen = 0, backgroundSeen = 0;
};
// Written by the fake dialogs and read by the tests, which also choose the next answer through it.
DialogLog g_log;

class CFakeDraftingServices : public CDraftingServices {
 public:
  bool RunFontDialog(CWnd* parent, LOGFONT& font) override;
  bool RunHatchDialog(CWnd* parent, bool showColours, int32_t& bitmapId, int32_t& colour, int32_t& background) override;
};
CFakeDraftingServices g_fakeDialogs;

bool CFakeDraftingServices::RunFontDialog(CWnd* parent, LOGFONT& font) {
  ++g_log.fontRuns;
  g_log.fontParent = parent ? parent->m_hWnd : nullptr;
  // The dialog's parent is the button, so this looks one level up, at the window that holds the
  // button.
  g_log.parentEnabled = IsWindowEnabled(GetParent(parent->m_hWnd));
  g_log.faceSeen = font.lfFaceName;
  // The log is filled before this point, so a cancelled run is counted too, while the caller's
  // font stays untouched.
  if (!g_log.answerOK) return false;
  std::strcpy(font.lfFaceName, "Arial");
  font.lfWeight = 700;
  return true;
}

bool CFakeDraftingServices::RunHatchDialog(CWnd*, bool showColours, int32_t& bitmapId, int32_t& colour,
                                           int32_t& background) {
  ++g_log.hatchRuns;
  g_log.showColours = showColours;
  g_log.bitmapSeen = bitmapId;
  g_log.colourSeen = colour;
  g_log.backgroundSeen = background;
  // On Cancel the three references keep the caller's values; on OK all three are replaced.
  if (!g_log.answerOK) return false;
  bitmapId = 25010;
  colour = 3;
  background = 5;
  return true;
}

class SwatchButtons : public orv::testing::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    ResetOutputState();
    g_log = DialogLog();
    SetDraftingServices(&g_fakeDialogs);
    ASSERT_TRUE(
        host_.CreateEx(0, nullptr, "Ayarlar", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(100, 100, 500, 400), nullptr, 0));
  }
  void TearDown() override {
    host_.DestroyWindow();
    SetDraftingServices(nullptr);
    WindowTest::TearDown();
  }
  // Creates just the native control. The caller connects an object to it, either by subclassing
  // the handle or by looking up the fixed ID in the host.
  HWND MakeButton(int width, int height) {
    return CreateWindowExA(0, "Button", "", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 20, 20, width, height, host_.m_hWnd,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(SWATCH_BUTTON_ID)), nullptr, nullptr);
  }
  static void SetTimesNewRoman(LOGFONT& font) {
    // Clears the fields that are not set below, so that the font does not depend on what the
    // structure held before.
    std::memset(&font, 0, sizeof font);
    font.lfHeight = 26;
    font.lfWeight = 400;
    font.lfCharSet = 162;
    std::strcpy(font.lfFaceName, "Times New Roman");
  }
  // The bottom row and the leftmost and rightmost columns holding a dark pixel inside the frame.
  struct Ink {
    // With no dark pixel found, bottom stays at -1, which the tests check before they trust the
    // other numbers.
    int bottom = -1, left = 1 << 20, right = -1;
  };
  static Ink InkOf(HWND button) {
    RECT client;
    GetClientRect(button, &client);
    HDC dc = GetDC(button);
    Ink ink;
    // The outermost pixel on each side is left out, because a black frame there would count as
    // text. Pixels must be exactly black to count.
    for (int y = 1; y < client.bottom - 1; ++y)
      for (int x = 1; x < client.right - 1; ++x)
        if (GetPixel(dc, x, y) == RGB(0, 0, 0)) {
          ink.bottom = y > ink.bottom ? y : ink.bottom;
          ink.left = x < ink.left ? x : ink.left;
          ink.right = x > ink.right ? x : ink.right;
        }
    ReleaseDC(button, dc);
    return ink;
  }

  CWnd host_;
};

}  // namespace

TEST_F(SwatchButtons, AFontButtonWritesAFittingFaceNameAtFullHeightOnTheBottomRow) {
  HWND window = MakeButton(200, 20);
  CFontButton button;
  SetTimesNewRoman(button.m_font);
  ASSERT_TRUE(button.SubclassWindow(window));
  UpdateWindow(window);
  orv::testing::PumpUntilIdle();
  // Painting writes the fitted size back into the button's font: the height asked for was 26, and
  // a button 20 pixels high brings it down to 17.
  EXPECT_EQ(button.m_font.lfHeight, 17);
  EXPECT_EQ(button.m_font.lfWidth, 0);
  const Ink ink = InkOf(window);
  ASSERT_GE(ink.bottom, 0) << "the face name is written";
  EXPECT_LE(ink.bottom, 18) << "the text stands on row 19";
  EXPECT_NEAR((ink.left + ink.right) / 2, 100, 3) << "centred";
}

TEST_F(SwatchButtons, AFontButtonShrinksAFaceNameTwiceItsWidth) {
  LOGFONT font;
  SetTimesNewRoman(font);
  // Measures at 17, the height a button 20 pixels high settles on when the name fits its width.
  font.lfHeight = 17;
  HDC screen = GetDC(nullptr);
  HFONT measuring = CreateFontIndirectA(&font);
  HGDIOBJ old = SelectObject(screen, measuring);
  SIZE extent = {};
  GetTextExtentPoint32A(screen, font.lfFaceName, static_cast<int>(std::strlen(font.lfFaceName)), &extent);
  // The old font goes back first, since a font must not be deleted while a device context has it
  // selected.
  SelectObject(screen, old);
  DeleteObject(measuring);
  ReleaseDC(nullptr, screen);
  // Guarantees a button more than 20 pixels wide, because half of this extent becomes its width.
  ASSERT_GT(extent.cx, 40);

  HWND window = MakeButton(extent.cx / 2, 20);
  CFontButton button;
  SetTimesNewRoman(button.m_font);
  ASSERT_TRUE(button.SubclassWindow(window));
  UpdateWindow(window);
  orv::testing::PumpUntilIdle();
  // The name is twice as wide as the button, so the height is halved: 17 / 2 = 8.5, less 2 is 6.5,
  // stored as 6.
  EXPECT_EQ(button.m_font.lfHeight, 6) << "8.5 - 2, truncated";
  const Ink ink = InkOf(window);
  ASSERT_GE(ink.bottom, 0);
  EXPECT_LE(ink.bottom, 11) << "the text stands on row 12";
  // The lower bound makes sure that the small text stands near its base row and not at the top of
  // the button.
  EXPECT_GE(ink.bottom, 8);
}

TEST_F(SwatchButtons, PressingAndReleasingOnTheFontButtonOpensTheFontDialogOnItsFont) {
  HWND window = MakeButton(200, 20);
  CFontButton button;
  SetTimesNewRoman(button.m_font);
  ASSERT_TRUE(button.SubclassWindow(window));
  // Nothing has been painted on purpose here; the click alone has to lead to the dialog.
  orv::testing::Click(window, {50, 10});
  orv::testing::PumpUntilIdle();
  EXPECT_EQ(g_log.fontRuns, 1);
  EXPECT_EQ(g_log.fontParent, window) << "the button is the dialog's parent";
  EXPECT_FALSE(g_log.parentEnabled) << "the button's parent is disabled while the dialog runs";
  EXPECT_EQ(g_log.faceSeen, "Times New Roman");
  EXPECT_STREQ(button.m_font.lfFaceName, "Arial");
  EXPECT_EQ(button.m_font.lfWeight, 700);
  EXPECT_TRUE(IsWindowEnabled(host_.m_hWnd));
  // The pressed state must be cleared once the dialog has closed, or the button would go on
  // looking pushed.
  EXPECT_EQ(button.m_pressed, 0);

  g_log.answerOK = false;
  // Lets the double-click time pass, so that the next click counts as a new single click.
  orv::testing::AdvanceTimeAndPump(1000);
  orv::testing::Click(window, {50, 10});
  orv::testing::PumpUntilIdle();
  EXPECT_EQ(g_log.fontRuns, 2);
  EXPECT_STREQ(button.m_font.lfFaceName, "Arial") << "Cancel keeps the font";
}

TEST_F(SwatchButtons, ReleasingOffTheFontButtonOpensNothing) {
  HWND window = MakeButton(200, 20);
  CFontButton button;
  SetTimesNewRoman(button.m_font);
  ASSERT_TRUE(button.SubclassWindow(window));
  // The button is 20 pixels high, so a release at y = 80 in its coordinates lies well below it.
  orv::testing::Drag(window, {50, 10}, {50, 80});
  orv::testing::PumpUntilIdle();
  EXPECT_EQ(g_log.fontRuns, 0);
  EXPECT_EQ(button.m_pressed, 0);
  EXPECT_STREQ(button.m_font.lfFaceName, "Times New Roman");
}

TEST_F(SwatchButtons, AHatchButtonPaintsItsPatternInTheTwoPaletteColours) {
  HWND window = MakeButton(40, 24);
  CHatchButton button;
  // Attach finds the control by its ID in the host, so the native button has to exist already.
  ASSERT_TRUE(button.Attach(&host_, SWATCH_BUTTON_ID));
  EXPECT_EQ(button.m_bitmapId, 25001);
  button.m_bitmapId = 25000;  // no pattern: the background alone inside the outline
  button.m_foreground = 3;
  button.m_background = 5;
  InvalidateRect(window, nullptr, TRUE);
  orv::testing::PumpUntilIdle();
  HDC dc = GetDC(window);
  // Column 20 is the middle of a button 40 pixels wide; rows 1 to 22 lie inside the outline.
  for (int y = 1; y < 23; ++y) EXPECT_EQ(GetPixel(dc, 20, y), g_screenColours[5]) << y;
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0, 0, 0)) << "the rectangle's outline in the current pen";
  ReleaseDC(window, dc);

  // The horizontal lines of pattern 25001: one row of lines in eight, the rest background.
  button.m_bitmapId = 25001;
  InvalidateRect(window, nullptr, TRUE);
  orv::testing::PumpUntilIdle();
  dc = GetDC(window);
  int lineRows = 0, backgroundRows = 0;
  for (int y = 1; y < 23; ++y) {
    const COLORREF pixel = GetPixel(dc, 20, y);
    if (pixel == g_screenColours[3]) ++lineRows;
    if (pixel == g_screenColours[5]) ++backgroundRows;
  }
  ReleaseDC(window, dc);
  EXPECT_GE(lineRows, 2);
  // All 22 inner rows are one of the two colours, so no third colour was drawn.
  EXPECT_EQ(lineRows + backgroundRows, 22);
  // With one line in eight, 22 rows hold two or three lines: 20 > 10 or 19 > 15. Four lines would
  // fail, as 18 is not above 20.
  EXPECT_GT(backgroundRows, lineRows * 5);
}

// In the settings pages' colours (500 on 7) the swatch looks the same focused, pressed or disabled.
TEST_F(SwatchButtons, AHatchButtonLooksTheSameInEveryState) {
  HWND window = MakeButton(18, 18);
  CHatchButton button;
  ASSERT_TRUE(button.Attach(&host_, SWATCH_BUTTON_ID));
  for (int32_t pattern : {25001, 25000}) {
    SCOPED_TRACE(pattern);
    button.m_bitmapId = pattern;
    // The previous pattern's round ends with the button disabled, so it is enabled again here.
    EnableWindow(window, TRUE);
    InvalidateRect(window, nullptr, TRUE);
    orv::testing::PumpUntilIdle();
    std::string golden = "ui/hatch-button-";
    golden += std::to_string(pattern);
    // One stored image per pattern serves all the states, so any focus mark, pushed edge or
    // greying makes a later comparison fail.
    EXPECT_TRUE(orv::testing::WindowMatchesGolden(window, golden));
    SetFocus(window);
    // Sets the pushed look directly, without a click, so no command is sent to the host.
    SendMessageA(window, BM_SETSTATE, TRUE, 0);
    orv::testing::PumpUntilIdle();
    EXPECT_TRUE(orv::testing::WindowMatchesGolden(window, golden)) << "focused and pressed";
    SendMessageA(window, BM_SETSTATE, FALSE, 0);
    EnableWindow(window, FALSE);
    orv::testing::PumpUntilIdle();
    EXPECT_TRUE(orv::testing::WindowMatchesGolden(window, golden)) << "disabled";
  }
}

TEST_F(SwatchButtons, AHatchButtonClickReachesItsOwnerWhichOpensTheHatchDialog) {
  // The owner: a dialog-like parent that opens the options on the button's BN_CLICKED.
  class COwner : public CWnd {
   public:
    CHatchButton button;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
      // The low word holds the control's ID and the high word the notification code. Other
      // commands go on to the base class.
      if (LOWORD(wParam) == SWATCH_BUTTON_ID && HIWORD(wParam) == BN_CLICKED) {
        // Unlike the font button, the hatch button leaves opening its dialog to the owner. The
        // dialog runs inside this handler and changes the button's values before it returns.
        button.RunOptionsDialog(this, true);
        return TRUE;
      }
      return CWnd::OnCommand(wParam, lParam);
    }
  } owner;
  ASSERT_TRUE(owner.CreateEx(0, nullptr, "Sayfa", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
  ASSERT_NE(CreateWindowExA(0, "Button", "", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 20, 20, 40, 24, owner.m_hWnd,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(SWATCH_BUTTON_ID)), nullptr, nullptr),
            nullptr);
  ASSERT_TRUE(owner.button.Attach(&owner, SWATCH_BUTTON_ID));
  // Values different from the fake dialog's answers 3 and 5, so the checks can tell what went in
  // from what came out.
  owner.button.m_foreground = 12;
  owner.button.m_background = 9;
  orv::testing::Click(owner.button.m_hWnd, {10, 10});
  orv::testing::PumpUntilIdle();
  EXPECT_EQ(g_log.hatchRuns, 1);
  EXPECT_TRUE(g_log.showColours);
  EXPECT_EQ(g_log.bitmapSeen, 25001);
  EXPECT_EQ(g_log.colourSeen, 12);
  EXPECT_EQ(g_log.backgroundSeen, 9);
  EXPECT_EQ(owner.button.m_bitmapId, 25010);
  EXPECT_EQ(owner.button.m_foreground, 3);
  EXPECT_EQ(owner.button.m_background, 5);

  g_log.answerOK = false;
  // Called directly and not by a click: the result must say that nothing was chosen.
  EXPECT_FALSE(owner.button.RunOptionsDialog(&owner, false));
  EXPECT_EQ(owner.button.m_bitmapId, 25010) << "Cancel keeps the pattern";
  // The owner is a local object, so its window is destroyed before the object goes out of scope.
  owner.DestroyWindow();
}

TEST_F(SwatchButtons, WithoutInstalledDialogsTheButtonsKeepTheirValues) {
  // Removes what SetUp installed; the fake dialogs stay idle for the rest of this test.
  SetDraftingServices(nullptr);
  HWND window = MakeButton(200, 20);
  CFontButton button;
  SetTimesNewRoman(button.m_font);
  ASSERT_TRUE(button.SubclassWindow(window));
  orv::testing::Click(window, {50, 10});
  orv::testing::PumpUntilIdle();
  EXPECT_STREQ(button.m_font.lfFaceName, "Times New Roman");
  CHatchButton hatch;
  // This button was never attached to a window. Without services the call still returns false and
  // keeps the default pattern.
  EXPECT_FALSE(hatch.RunOptionsDialog(&host_, true));
  EXPECT_EQ(hatch.m_bitmapId, 25001);
}
