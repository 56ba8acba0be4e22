// The default-button border follows the focus among a dialog's push buttons and returns to the default button.
#include <gtest/gtest.h>

#include <vector>

#include "platform/testing/Input.h"
#include "platform/testing/WindowTest.h"
#include "platform/win32.h"
#include "tests/platform/controls/DialogTemplate.h"

namespace {

using orv::testing::TemplateBuilder;

// Builds one modeless dialog with an edit, three push buttons and an owner-drawn button, then
// checks which button carries the default border as the focus moves. Pump delivers the keys and
// clicks, offering each message to the dialog keyboard handling first. Button presses come back
// through PressRecorder, which adds their ids to the running test's list.
const int kEdit = 100, kApply = 300, kOwnerDrawn = 301;

// The dialog procedure gets no pointer to the fixture, so it finds the list here; while this is
// null, clicks are not recorded.
std::vector<int>* g_pressed = nullptr;

INT_PTR CALLBACK PressRecorder(HWND, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) return TRUE;
  if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED && g_pressed) {
    g_pressed->push_back(LOWORD(wParam));
    return TRUE;
  }
  return FALSE;
}

class DefaultButtonTest : public orv::testing::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    g_pressed = &pressed_;
    TemplateBuilder t(WS_POPUP | WS_CAPTION | WS_VISIBLE, 200, 80, "Ayarlar");
    t.Item("Edit", "", kEdit, WS_BORDER | WS_TABSTOP, 5, 5, 80, 12)
        .Item("Button", "Tamam", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 5, 50, 50, 14)
        .Item("Button", "İptal", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 60, 50, 50, 14)
        .Item("Button", "Uygula", kApply, BS_PUSHBUTTON | WS_TABSTOP, 115, 50, 50, 14)
        .Item("Button", "", kOwnerDrawn, BS_OWNERDRAW | WS_TABSTOP, 170, 50, 20, 14);
    dialog_ = CreateDialogIndirectParamA(nullptr, t.Get(), nullptr, PressRecorder, 0);
    ASSERT_NE(dialog_, nullptr);
  }
  void TearDown() override {
    // Cleared before the base teardown, so that a late command can no longer write to the list.
    g_pressed = nullptr;
    WindowTest::TearDown();
  }
  void Pump() {
    MSG msg{};
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (!IsDialogMessageA(dialog_, &msg)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
      }
    }
  }
  // The button that shows the default border, or 0 when none does.
  int Bordered() {
    for (int id : {IDOK, IDCANCEL, kApply}) {
      // Asks each button for its present state. DM_GETDEFID would not do, as the dialog's default
      // stays IDOK while the border moves.
      if (SendDlgItemMessageA(dialog_, id, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON) return id;
    }
    return 0;
  }

  HWND dialog_ = nullptr;
  std::vector<int> pressed_;
};

TEST_F(DefaultButtonTest, TheBorderFollowsTheFocusedPushButtonAndComesBackToTheDefault) {
  EXPECT_EQ(GetDlgCtrlID(GetFocus()), kEdit);
  EXPECT_EQ(Bordered(), IDOK);
  struct Step {
    int focused;
    // Tab follows the template order from the edit and wraps back to it. The owner-drawn button
    // cannot show the border, so there it returns to IDOK.
    int bordered;
  } steps[] = {{IDOK, IDOK}, {IDCANCEL, IDCANCEL}, {kApply, kApply}, {kOwnerDrawn, IDOK}, {kEdit, IDOK}};
  for (const Step& s : steps) {
    orv::testing::PressKey(VK_TAB);
    Pump();
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), s.focused);
    EXPECT_EQ(Bordered(), s.bordered) << "with the focus on " << s.focused;
  }
  // The owner-draw type shares its style bits with the default push button type, so moving the
  // border must not overwrite it.
  EXPECT_EQ(GetWindowLongA(GetDlgItem(dialog_, kOwnerDrawn), GWL_STYLE) & BS_TYPEMASK, BS_OWNERDRAW);
  EXPECT_EQ(LOWORD(SendMessageA(dialog_, DM_GETDEFID, 0, 0)), IDOK) << "the dialog's default stays as it was";
}

TEST_F(DefaultButtonTest, EnterPressesTheFocusedPushButtonElseTheDefault) {
  orv::testing::Click(GetDlgItem(dialog_, kApply), POINT{3, 3});
  Pump();
  EXPECT_EQ(Bordered(), kApply);
  orv::testing::PressKey(VK_RETURN);
  Pump();
  SetFocus(GetDlgItem(dialog_, kEdit));
  EXPECT_EQ(Bordered(), IDOK);
  orv::testing::PressKey(VK_RETURN);
  Pump();
  // kApply appears twice, once for the click and once for Enter; IDOK comes from Enter in the
  // edit.
  EXPECT_EQ(pressed_, (std::vector<int>{kApply, kApply, IDOK}));
}

}  // namespace
