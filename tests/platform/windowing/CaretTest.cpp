// The caret in an edit field: inverted on the surface where the text goes, blinking on the clock, on again at once
// after a move, kept whole through repaints and gone with the focus.
#include <gtest/gtest.h>

#include <memory>

#include "platform/testing/ControlParent.h"
#include "platform/testing/Input.h"
#include "platform/testing/WindowCapture.h"
#include "platform/win32.h"
#include "platform/windowing/Caret.h"

namespace {

using orv::platform::CurrentCaret;
using orv::testing::AdvanceTimeAndPump;
using orv::testing::CaptureWindow;
using orv::testing::Difference;
using orv::testing::PumpUntilIdle;

class Caret : public orv::testing::ControlParentTest {
 protected:
  void SetUp() override {
    ControlParentTest::SetUp();
    orv::platform::RegisterDialogClasses();
  }
  // The caret's rectangle in the window's own picture (which starts at its frame).
  static RECT InPicture(HWND window, RECT client) {
    RECT frame;
    GetWindowRect(window, &frame);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    OffsetRect(&client, origin.x - frame.left, origin.y - frame.top);
    return client;
  }
};

TEST_F(Caret, AFocusedEditShowsItsCaretInvertedAndItBlinksOnTheClock) {
  HWND edit = Make("Edit", ES_AUTOHSCROLL, "Kolon");
  SetFocus(edit);
  PumpUntilIdle();
  const orv::platform::CaretInfo caret = CurrentCaret();
  ASSERT_EQ(caret.window, edit);
  ASSERT_TRUE(caret.visible);
  EXPECT_TRUE(caret.drawn);
  const std::unique_ptr<Surface> on = CaptureWindow(edit, true);
  const UINT blink = GetCaretBlinkTime();
  ASSERT_GT(blink, 0u);

  // Half a blink later it is still on; a whole blink later it is off: only the caret's pixels changed, each to its
  // inverse, exactly over the caret (one pixel wide, a line high).
  AdvanceTimeAndPump(blink / 2);
  EXPECT_EQ(Difference(*on, *CaptureWindow(edit, true)).pixels, 0);
  AdvanceTimeAndPump(blink - blink / 2);
  EXPECT_FALSE(CurrentCaret().drawn);
  const std::unique_ptr<Surface> off = CaptureWindow(edit, true);
  const orv::testing::PictureDifference blinked = Difference(*on, *off);
  const RECT expected = InPicture(edit, caret.rect);
  EXPECT_EQ(blinked.pixels, (expected.right - expected.left) * (expected.bottom - expected.top));
  EXPECT_TRUE(blinked.inverted);
  EXPECT_TRUE(EqualRect(&blinked.box, &expected));
  EXPECT_GT(expected.bottom - expected.top, 8) << "as high as a line of text";
  EXPECT_EQ(Difference(*off, *CaptureWindow(edit)).pixels, 0) << "pictures for tests leave the caret out";

  // On, off, on: the blink goes on while the field has the focus.
  for (bool drawn : {true, false, true}) {
    AdvanceTimeAndPump(blink);
    EXPECT_EQ(CurrentCaret().drawn, drawn);
    EXPECT_EQ(Difference(drawn ? *on : *off, *CaptureWindow(edit, true)).pixels, 0);
  }
}

TEST_F(Caret, AMoveBringsTheCaretOnAtOnceAndRepaintsKeepItWhole) {
  HWND edit = Make("Edit", ES_AUTOHSCROLL, "Kolon");
  SetFocus(edit);
  PumpUntilIdle();
  const UINT blink = GetCaretBlinkTime();
  AdvanceTimeAndPump(blink);  // off
  ASSERT_FALSE(CurrentCaret().drawn);
  const RECT before = CurrentCaret().rect;
  orv::testing::PressKey(VK_END);
  PumpUntilIdle();
  const orv::platform::CaretInfo moved = CurrentCaret();
  EXPECT_GT(moved.rect.left, before.left);
  EXPECT_TRUE(moved.drawn) << "the caret shows where it went";

  // A repaint of the whole field leaves exactly one caret, inverted over the freshly painted text.
  const std::unique_ptr<Surface> shown = CaptureWindow(edit, true);
  InvalidateRect(edit, nullptr, TRUE);
  PumpUntilIdle();
  EXPECT_TRUE(CurrentCaret().drawn);
  EXPECT_EQ(Difference(*shown, *CaptureWindow(edit, true)).pixels, 0);
  const orv::testing::PictureDifference caret = Difference(*shown, *CaptureWindow(edit));
  EXPECT_TRUE(caret.inverted);
  const RECT expected = InPicture(edit, moved.rect);
  EXPECT_TRUE(EqualRect(&caret.box, &expected));

  // Without the focus there is no caret, and nothing of it stays behind.
  SetFocus(GetParent(edit));
  PumpUntilIdle();
  EXPECT_EQ(CurrentCaret().window, nullptr);
  EXPECT_EQ(Difference(*CaptureWindow(edit, true), *CaptureWindow(edit)).pixels, 0);
  AdvanceTimeAndPump(blink);
  EXPECT_EQ(Difference(*CaptureWindow(edit, true), *CaptureWindow(edit)).pixels, 0);
}

}  // namespace
