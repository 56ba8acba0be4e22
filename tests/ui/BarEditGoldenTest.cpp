// The look of bar editing, kept as golden pictures: a combo button's outline, over its control, while its right
// edge is dragged, and the context menu of a text-only button with its check mark and greyed items.
#include "BarEditTest.h"
#include "platform/testing/WindowCapture.h"
#include "ui/ToolbarComboBoxButton.h"

namespace {

using orv::platform::InjectMouseButton;
using orv::platform::InjectMouseMove;
using orv::platform::MouseButton;

TEST_F(BarEditTest, AButtonBeingResizedShowsItsOutlineFollowingTheMouse) {
  COrvToolBar& bar = frame_->m_toolBar;
  COrvToolbarComboBoxButton combo(ID_BE_SILENT, -1, CBS_DROPDOWNLIST | CBS_NOINTEGRALHEIGHT, 80);
  ASSERT_EQ(bar.InsertButton(&combo, -1), 6);
  frame_->RecalcLayout();
  Pump();
  ASSERT_TRUE(COrvToolBar::SetCustomizeMode(TRUE));
  Pump();
  CRect client;
  bar.GetClientRect(&client);
  const int right = bar.GetButton(6)->m_rect.right;
  const POINT from = ScreenOf(bar, POINT{right - 2, client.Height() / 2});
  const POINT to = ScreenOf(bar, POINT{right - 30, client.Height() / 2});
  orv::testing::AdvanceTimeAndPump(1000);
  InjectMouseMove(from);
  InjectMouseButton(MouseButton::Left, true, from);
  InjectMouseMove(to);
  Pump();
  ASSERT_TRUE(bar.IsResizing());
  EXPECT_TRUE(orv::testing::WindowMatchesGolden(bar.m_hWnd, "ui/toolbar-button-resizing"));
  InjectMouseButton(MouseButton::Left, false, to);
  Pump();
}

TEST_F(BarEditTest, TheButtonMenuOfATextOnlyButtonWithoutImageLooksAsItShould) {
  COrvToolBar& bar = frame_->m_toolBar;
  COrvToolbarButton* button = bar.GetButton(3);
  button->m_image = -1;
  button->m_showText = TRUE;
  button->m_showImage = FALSE;
  button->m_text = "Duvar";
  frame_->RecalcLayout();
  ASSERT_TRUE(COrvToolBar::SetCustomizeMode(TRUE));
  RightClick(ButtonPoint(bar, 3));
  COrvPopupMenu* menu = ButtonMenu(bar);
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(orv::testing::WindowMatchesGolden(menu->m_hWnd, "ui/toolbar-button-menu"));
}

}  // namespace
