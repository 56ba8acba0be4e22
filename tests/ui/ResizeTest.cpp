// Resizing a button with its own control by dragging its right edge while customizing, the resize cursor, and the
// colours the control asks its bar for.
#include "BarEditTest.h"
#include "ui/ToolbarComboBoxButton.h"

namespace {

using orv::platform::InjectMouseButton;
using orv::platform::InjectMouseMove;
using orv::platform::MouseButton;

constexpr int kComboWidth = 80;

class ResizeTest : public BarEditTest {
 protected:
  void SetUp() override {
    BarEditTest::SetUp();
    COrvToolbarComboBoxButton combo(ID_BE_SILENT, -1, CBS_DROPDOWNLIST | CBS_NOINTEGRALHEIGHT, kComboWidth);
    ASSERT_EQ(Bar().InsertButton(&combo, -1), kCombo);
    frame_->RecalcLayout();
    Pump();
    ASSERT_TRUE(COrvToolBar::SetCustomizeMode(TRUE));
    Pump();
  }
  COrvToolBar& Bar() { return frame_->m_toolBar; }
  COrvToolbarComboBoxButton* Combo() { return dynamic_cast<COrvToolbarComboBoxButton*>(Bar().GetButton(kCombo)); }
  // A point of the combo's button at x from its right edge, half-way down the bar, on the screen.
  POINT FromRightEdge(int dx) {
    CRect client;
    Bar().GetClientRect(&client);
    return ScreenOf(Bar(), POINT{Combo()->m_rect.right + dx, client.Height() / 2});
  }

  static constexpr int kCombo = 6;
};

TEST_F(ResizeTest, DraggingTheRightEdgeSetsTheWidthUnlessTheMoveIsTooSmall) {
  struct Case {
    const char* name;
    int press;    // from the right edge
    int release;  // from the right edge
    int width;
  };
  const Case cases[] = {
      {"wider", -2, 40, kComboWidth + 40},
      {"narrower", -3, -30, kComboWidth - 30},
      {"less than 6 pixels from the old edge", -2, 5, kComboWidth},
      {"back to where it was", -2, -6, kComboWidth},
      {"too close to the left edge", -2, -kComboWidth + 3, kComboWidth},
      {"a press off the edge zone drags the button (onto itself)", -8, -30, kComboWidth},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Combo()->SetButtonWidth(kComboWidth);
    frame_->RecalcLayout();
    Bar().AdjustLayout();
    Pump();
    const CRect before = Combo()->m_rect;
    Drag(FromRightEdge(c.press), FromRightEdge(c.release));
    ASSERT_NE(Combo(), nullptr);
    EXPECT_EQ(Combo()->m_width, c.width);
    EXPECT_EQ(Combo()->m_rect.left, before.left);
    EXPECT_EQ(Combo()->m_rect.Width(), c.width);
    EXPECT_FALSE(Bar().IsResizing());
    EXPECT_EQ(::GetCapture(), nullptr);
    CRect control;
    ::GetWindowRect(Combo()->GetControlWindow(), &control);
    EXPECT_EQ(control.Width(), c.width - 6) << "the control follows its button";
  }
}

TEST_F(ResizeTest, TheResizeCursorShowsWhileResizingAndOverTheSelectedButtonsEdge) {
  orv::testing::AdvanceTimeAndPump(1000);
  InjectMouseMove(FromRightEdge(-2));
  InjectMouseButton(MouseButton::Left, true, FromRightEdge(-2));
  InjectMouseMove(FromRightEdge(20));
  Pump();
  EXPECT_TRUE(Bar().IsResizing());
  EXPECT_EQ(::GetCapture(), Bar().m_hWnd);
  EXPECT_EQ(::GetCursor(), g_toolbarCursor);
  InjectMouseButton(MouseButton::Left, false, FromRightEdge(20));
  Pump();
  EXPECT_EQ(Combo()->m_width, kComboWidth + 20);

  // The combo is still selected: its new edge zone shows the cursor, its middle does not.
  EXPECT_EQ(Bar().GetSelectedIndex(), kCombo);
  InjectMouseMove(FromRightEdge(-3));
  Pump();
  EXPECT_EQ(::GetCursor(), g_toolbarCursor);
  InjectMouseMove(FromRightEdge(-30));
  Pump();
  EXPECT_NE(::GetCursor(), g_toolbarCursor);
}

TEST_F(ResizeTest, AButtonsControlAsksItsBarForColoursAndGetsTheButtonsBrush) {
  const HWND control = Combo()->GetControlWindow();
  ASSERT_NE(control, nullptr);
  HDC dc = ::GetDC(control);
  const auto brush = reinterpret_cast<HBRUSH>(
      Bar().SendMessage(WM_CTLCOLORLISTBOX, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control)));
  EXPECT_EQ(brush, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
  EXPECT_EQ(::GetTextColor(dc), ::GetSysColor(COLOR_WINDOWTEXT));
  // A window that is no button's control gets the framework's answer.
  const auto other = reinterpret_cast<HBRUSH>(Bar().SendMessage(WM_CTLCOLORLISTBOX, reinterpret_cast<WPARAM>(dc),
                                                                reinterpret_cast<LPARAM>(frame_->m_hWndMDIClient)));
  EXPECT_NE(other, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
  ::ReleaseDC(control, dc);
}

}  // namespace
