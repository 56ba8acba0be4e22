// The standard controls on their own: edit rules, selection, undo and the clipboard; button states and
// notifications; owner drawing.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/graphics/Surface.h"
#include "platform/testing/ControlParent.h"
#include "platform/testing/Input.h"
#include "platform/testing/WindowCapture.h"
#include "platform/win32.h"

namespace {

// The recording parent, with the dialog classes registered.
class ControlsTest : public orv::testing::ControlParentTest {
 protected:
  // The base set-up comes first, then the classes are registered, so that both are done before a
  // test makes its first control.
  void SetUp() override {
    ControlParentTest::SetUp();
    orv::platform::RegisterDialogClasses();
  }
};

TEST_F(ControlsTest, EditTypingFollowsTheControlsRules) {
  struct Case {
    DWORD style;
    const char* typed;
    const char* expected;
  } cases[] = {
      {ES_NUMBER, "a1b2", "12"},  {ES_UPPERCASE, "şi", "ŞI"},  // the system's own casing of code page 1254
      {ES_LOWERCASE, "ŞI", "şi"}, {ES_READONLY, "abc", ""},   {0, "ab\bc", "ac"},
  };
  // Each case has its own edit, destroyed at the end of the pass, so no text is carried from one
  // style to the next. Typing goes to the window with the focus, so SetFocus must come before
  // TypeText, and the text is read only after the input has been pumped. In the last case the
  // backspace takes out the "b" before "c" arrives, which leaves "ac".
  for (const Case& c : cases) {
    HWND edit = Make("Edit", c.style);
    SetFocus(edit);
    orv::testing::TypeText(c.typed);
    orv::testing::PumpUntilIdle();
    EXPECT_EQ(Text(edit), c.expected) << c.typed;
    DestroyWindow(edit);
  }
}

TEST_F(ControlsTest, EditLimitCutsInsertedTextAndReportsMaxText) {
  HWND edit = Make("Edit", ES_AUTOHSCROLL);
  // With room for three characters, "a", "b" and "c" go in with one EN_CHANGE each; "d" is refused
  // and gives the single EN_MAXTEXT without a change.
  SendMessageA(edit, EM_LIMITTEXT, 3, 0);
  SetFocus(edit);
  // Clears what was logged while the edit was made and focused, so the counts below cover the
  // typing alone.
  log_.commands.clear();
  orv::testing::TypeText("abcd");
  orv::testing::PumpUntilIdle();
  EXPECT_EQ(Text(edit), "abc");
  EXPECT_EQ(Count(EN_MAXTEXT), 1);
  EXPECT_EQ(Count(EN_CHANGE), 3);
  // Selects just the "b". Replacing it leaves "a" and "c", so the limit of three has room for one
  // character more and "XYZ" is cut to "X".
  SendMessageA(edit, EM_SETSEL, 1, 2);
  SendMessageA(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("XYZ"));
  EXPECT_EQ(Text(edit), "aXc");
}

TEST_F(ControlsTest, EditCutPasteAndUndoGoThroughTheClipboard) {
  HWND edit = Make("Edit", ES_AUTOHSCROLL, "Kolon");
  // The end of a selection is exclusive: 0 to 3 is "Kol", which the cut moves to the clipboard,
  // leaving "on".
  SendMessageA(edit, EM_SETSEL, 0, 3);
  SendMessageA(edit, WM_CUT, 0, 0);
  EXPECT_EQ(Text(edit), "on");
  // An equal start and end select nothing and put the caret after "on", so the paste inserts there
  // and replaces nothing.
  SendMessageA(edit, EM_SETSEL, 2, 2);
  SendMessageA(edit, WM_PASTE, 0, 0);
  EXPECT_EQ(Text(edit), "onKol");
  EXPECT_TRUE(SendMessageA(edit, EM_GETMODIFY, 0, 0));
  // One undo takes back the paste only; the earlier cut stays, so the text is "on" and not
  // "Kolon".
  EXPECT_TRUE(SendMessageA(edit, EM_UNDO, 0, 0));
  EXPECT_EQ(Text(edit), "on");
  // A password edit never gives its text away.
  HWND password = Make("Edit", ES_PASSWORD, "gizli", 8);
  // A range of 0 to -1 selects the whole text. The copy must leave the clipboard alone, so the
  // paste over everything in the first edit brings back "Kol" from the earlier cut; "gizli" there
  // would mean the password got out.
  SendMessageA(password, EM_SETSEL, 0, -1);
  SendMessageA(password, WM_COPY, 0, 0);
  SendMessageA(edit, EM_SETSEL, 0, -1);
  SendMessageA(edit, WM_PASTE, 0, 0);
  EXPECT_EQ(Text(edit), "Kol");
}

TEST_F(ControlsTest, EditKeysMoveAndExtendTheSelection) {
  HWND edit = Make("Edit", ES_AUTOHSCROLL, "abcdef");
  SetFocus(edit);
  SendMessageA(edit, EM_SETSEL, 0, 0);
  // End puts the caret at 6. Two Shift+Left presses stretch the selection back to 4, so Delete
  // removes "ef" and leaves an empty selection at 4.
  orv::testing::PressKey(VK_END);
  orv::testing::PressKeys({VK_SHIFT}, VK_LEFT);
  orv::testing::PressKeys({VK_SHIFT}, VK_LEFT);
  orv::testing::PressKey(VK_DELETE);
  orv::testing::PumpUntilIdle();
  EXPECT_EQ(Text(edit), "abcd");
  DWORD start = 0, end = 0;
  SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 4u);
  EXPECT_EQ(end, 4u);
}

TEST_F(ControlsTest, CheckBoxesFollowTheirKind) {
  struct Case {
    DWORD style;
    std::vector<UINT> afterClicks;
  } cases[] = {
      {BS_AUTOCHECKBOX, {1, 0, 1}},
      {BS_AUTO3STATE, {1, 2, 0}},
      {BS_CHECKBOX, {0, 0, 0}},  // the program checks a plain box itself
  };
  for (const Case& c : cases) {
    HWND box = Make("Button", c.style, "Kutu");
    log_.commands.clear();
    // The state is read after every click, so the pump belongs inside the loop. A three-state box
    // steps from unchecked to checked (1), to indeterminate (2) and back to 0.
    for (UINT expected : c.afterClicks) {
      orv::testing::Click(box, POINT{5, 10});
      orv::testing::PumpUntilIdle();
      EXPECT_EQ(SendMessageA(box, BM_GETCHECK, 0, 0), static_cast<LRESULT>(expected)) << c.style;
    }
    // Three clicks give three notifications for every kind, even for the plain box whose check
    // never changes.
    EXPECT_EQ(Count(BN_CLICKED), 3) << c.style;
    DestroyWindow(box);
  }
}

TEST_F(ControlsTest, APressReleasedOutsideTheButtonDoesNotClickIt) {
  HWND button = Make("Button", BS_PUSHBUTTON, "Tamam");
  // The press lands on the button and the release well outside its 120 by 20 area. That must send
  // no BN_CLICKED and must also leave the button up, which the BST_PUSHED bit shows.
  orv::testing::Drag(button, POINT{5, 5}, POINT{200, 100});
  orv::testing::PumpUntilIdle();
  EXPECT_EQ(Count(BN_CLICKED), 0);
  EXPECT_EQ(SendMessageA(button, BM_GETSTATE, 0, 0) & BST_PUSHED, 0);
  orv::testing::DoubleClick(button, POINT{5, 5});
  orv::testing::PumpUntilIdle();
  EXPECT_EQ(Count(BN_CLICKED), 2);  // a push button takes a double click as two clicks
}

TEST_F(ControlsTest, AGroupBoxLetsClicksThroughToTheControlsItFrames) {
  // Made first, as dialogs make them, the frame lies above the controls inside it.
  HWND group = CreateWindowExA(0, "Button", "Grup", WS_CHILD | WS_VISIBLE | BS_GROUPBOX, 0, 0, 200, 120, parent_,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(5)), nullptr, nullptr);
  HWND button = Make("Button", BS_PUSHBUTTON, "Tamam", 8);
  POINT inside{20, 20};
  ClientToScreen(parent_, &inside);
  // Hit testing passes over the group box: where a button lies under the frame the button is
  // found, and where there is none, as at (150, 100), the parent is.
  EXPECT_EQ(WindowFromPoint(inside), button);
  POINT frameOnly{150, 100};
  ClientToScreen(parent_, &frameOnly);
  EXPECT_EQ(WindowFromPoint(frameOnly), parent_);
  orv::testing::Click(button, POINT{5, 5});
  orv::testing::PumpUntilIdle();
  // Exactly one command may arrive, from the button's id 8; a second entry could be the frame, id
  // 5, reporting the same click.
  ASSERT_EQ(log_.commands.size(), 1u);
  EXPECT_EQ(log_.commands[0], std::make_pair(8, static_cast<int>(BN_CLICKED)));
  DestroyWindow(button);
  DestroyWindow(group);
}

TEST_F(ControlsTest, AGroupBoxMadeAfterItsControlsLeavesThemShowing) {
  // As the print dialogs make theirs: the controls first, the frames after them.
  HWND edit = Make("Edit", WS_BORDER, RECT{20, 30, 120, 50}, "", 8);
  HWND group = CreateWindowExA(0, "Button", "Grup", WS_CHILD | WS_VISIBLE | BS_GROUPBOX, 0, 0, 200, 120, parent_,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(5)), nullptr, nullptr);
  orv::testing::PumpUntilIdle();
  const uint32_t window = PixelFromColor(GetSysColor(COLOR_WINDOW));
  const uint32_t face = PixelFromColor(GetSysColor(COLOR_BTNFACE));
  // If the two colours were equal, the pixel checks below could not tell the edit from the group's
  // face.
  ASSERT_NE(window, face);
  // This point of the edit lies near (70, 40) in the parent, well inside the 200 by 120 group, so
  // a group that painted over its neighbours would show the face colour here.
  EXPECT_EQ(orv::testing::ClientPixelAt(edit, POINT{50, 10}), window) << "the group covers the edit inside it";
  // The frame still shows round the control.
  EXPECT_EQ(orv::testing::ClientPixelAt(group, POINT{150, 100}), face);
  DestroyWindow(group);
  DestroyWindow(edit);
}

TEST_F(ControlsTest, RadioButtonReportsDoubleClicks) {
  HWND radio = Make("Button", BS_AUTORADIOBUTTON, "Bir");
  // The first press and release make the one BN_CLICKED. The second press reports BN_DOUBLECLICKED
  // instead of another click, unlike a push button.
  orv::testing::DoubleClick(radio, POINT{5, 10});
  orv::testing::PumpUntilIdle();
  EXPECT_EQ(Count(BN_CLICKED), 1);
  EXPECT_EQ(Count(BN_DOUBLECLICKED), 1);
}

TEST_F(ControlsTest, OwnerDrawnButtonAsksItsParentToDraw) {
  HWND button = Make("Button", BS_OWNERDRAW, "", 9);
  orv::testing::PumpUntilIdle();
  ASSERT_FALSE(log_.drawn.empty());
  // Painting can happen more than once, so the latest record is the one checked. More records may
  // be added after this, so the check after BM_SETSTATE calls back() again and does not reuse this
  // reference.
  const DRAWITEMSTRUCT& item = log_.drawn.back();
  EXPECT_EQ(item.CtlType, static_cast<UINT>(ODT_BUTTON));
  EXPECT_EQ(item.CtlID, 9u);
  EXPECT_EQ(item.hwndItem, button);
  EXPECT_EQ(item.rcItem.right, 120);
  EXPECT_EQ(item.rcItem.bottom, 20);
  // Sets the pushed look without any mouse input; the button repaints, and its parent sees the
  // state as ODS_SELECTED.
  SendMessageA(button, BM_SETSTATE, TRUE, 0);
  orv::testing::PumpUntilIdle();
  EXPECT_TRUE(log_.drawn.back().itemState & ODS_SELECTED);
}

TEST_F(ControlsTest, StaticKeepsTheImageItIsGiven) {
  HWND picture = Make("Static", SS_ICON);
  HICON icon = LoadIconA(nullptr, IDI_WARNING);
  // STM_SETIMAGE returns the image it replaces, which is 0 here because none was set before. The
  // icon is a shared system one, so the test does not destroy it.
  EXPECT_EQ(SendMessageA(picture, STM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon)), 0);
  EXPECT_EQ(SendMessageA(picture, STM_GETIMAGE, IMAGE_ICON, 0), reinterpret_cast<LRESULT>(icon));
  orv::testing::PumpUntilIdle();
  EXPECT_EQ(SendMessageA(picture, WM_GETDLGCODE, 0, 0), DLGC_STATIC);
}

}  // namespace
