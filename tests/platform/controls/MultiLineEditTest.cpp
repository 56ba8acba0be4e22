// The multi-line edit: lines by the keyboard, scrolling that keeps the caret in view, its scroll bar and the line
// messages.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/testing/ControlParent.h"

namespace {

using orv::testing::ControlParentTest;

class MultiLineEditTest : public ControlParentTest {
 protected:
  // The box is far too low for twelve lines, so the tests' long texts have to scroll.
  HWND Notes(const std::string& text) {
    HWND edit =
        Make("Edit", ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL | WS_BORDER, RECT{10, 10, 160, 70});
    SetWindowTextA(edit, text.c_str());
    return edit;
  }
  // Breaks go between lines and not after the last, so the edit has exactly count lines: Lines(2)
  // is "satır 0\r\nsatır 1".
  static std::string Lines(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += (i ? "\r\n" : "") + std::string("satır ") + std::to_string(i);
    return text;
  }
  static LRESULT FirstLine(HWND edit) { return SendMessageA(edit, EM_GETFIRSTVISIBLELINE, 0, 0); }
  // A character index of -1 asks for the line of the caret, or of the selection's start if there
  // is one.
  static LRESULT CaretLine(HWND edit) { return SendMessageA(edit, EM_LINEFROMCHAR, static_cast<WPARAM>(-1), 0); }
};

TEST_F(MultiLineEditTest, TheTextScrollsToKeepTheCaretInView) {
  HWND edit = Notes(Lines(12));
  SetFocus(edit);
  SendMessageA(edit, EM_SETSEL, 0, 0);
  EXPECT_EQ(FirstLine(edit), 0);
  orv::testing::PressKeys({VK_CONTROL}, VK_END);
  orv::testing::PumpUntilIdle();
  EXPECT_EQ(CaretLine(edit), 11);
  // With the last line at the bottom, the lines from the first visible one to the end are those
  // that fit.
  const LRESULT visible = 12 - FirstLine(edit);
  EXPECT_GE(visible, 2);
  EXPECT_LE(visible, 4);
  EXPECT_EQ(GetScrollPos(edit, SB_VERT), FirstLine(edit));
  for (int i = 0; i < 6; ++i) orv::testing::PressKey(VK_UP);
  orv::testing::PumpUntilIdle();
  EXPECT_EQ(CaretLine(edit), 5);
  // Six lines up from 11 is 5. At most four lines fit, so the caret has passed the top and its
  // line becomes the first one.
  EXPECT_EQ(FirstLine(edit), 5);
  orv::testing::PressKey(VK_PRIOR);
  orv::testing::PumpUntilIdle();
  // A page is one line less than the view: with 3 lines visible the caret goes from 5 to 3.
  EXPECT_EQ(CaretLine(edit), 5 - (visible - 1));
  // Enter opens a new line under the caret, and the text follows it down.
  orv::testing::PressKeys({VK_CONTROL}, VK_END);
  orv::testing::PressKey(VK_RETURN);
  orv::testing::TypeText("son");
  orv::testing::PumpUntilIdle();
  EXPECT_EQ(SendMessageA(edit, EM_GETLINECOUNT, 0, 0), 13);
  EXPECT_EQ(FirstLine(edit), 13 - visible);
}

TEST_F(MultiLineEditTest, TheScrollBarScrollsWithoutMovingTheCaret) {
  HWND edit = Notes(Lines(12));
  SetFocus(edit);
  SendMessageA(edit, EM_SETSEL, 0, 0);
  // Drops what was reported while the text was being set, so only the scrolling is counted.
  log_.commands.clear();
  SendMessageA(edit, WM_VSCROLL, SB_PAGEDOWN, 0);
  EXPECT_GT(FirstLine(edit), 0);
  EXPECT_EQ(CaretLine(edit), 0);
  EXPECT_EQ(Count(EN_VSCROLL), 1);
  SendMessageA(edit, WM_VSCROLL, SB_BOTTOM, 0);
  const LRESULT last = FirstLine(edit);
  SendMessageA(edit, WM_VSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(FirstLine(edit), last) << "the last line stays at the bottom";
  // The count is still 2: the line-down at the end moved nothing and reports nothing.
  EXPECT_EQ(Count(EN_VSCROLL), 2);
  EXPECT_TRUE(SendMessageA(edit, EM_LINESCROLL, 0, -3));
  EXPECT_EQ(FirstLine(edit), last - 3);
  SendMessageA(edit, EM_SCROLLCARET, 0, 0);
  EXPECT_EQ(FirstLine(edit), 0);
  // Shorter text shows from the top again.
  SetWindowTextA(edit, "tek");
  EXPECT_EQ(FirstLine(edit), 0);
}

TEST_F(MultiLineEditTest, UpAndDownKeepTheColumnAndLineMessagesReadLines) {
  HWND edit = Notes("abcdef\r\nab\r\nabcdef");
  SetFocus(edit);
  SendMessageA(edit, EM_SETSEL, 4, 4);
  orv::testing::PressKey(VK_DOWN);
  orv::testing::PumpUntilIdle();
  DWORD start = 0, end = 0;
  SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  // The lines start at 0, 8 and 12, as each break takes two characters. Column 4 does not exist in
  // "ab", so the caret stops at 8 + 2 = 10.
  EXPECT_EQ(start, 10u) << "the short line's end";
  orv::testing::PressKeys({VK_SHIFT}, VK_UP);
  orv::testing::PumpUntilIdle();
  SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  // Going up from column 2 lands on offset 2, and Shift keeps the other end at 10.
  EXPECT_EQ(start, 2u);
  EXPECT_EQ(end, 10u);
  EXPECT_EQ(SendMessageA(edit, EM_LINEFROMCHAR, 12, 0), 2);
  // EM_LINELENGTH takes a character index, not a line number; 9 lies in "ab".
  EXPECT_EQ(SendMessageA(edit, EM_LINELENGTH, 9, 0), 2);
  char buffer[16] = {};
  const WORD size = sizeof buffer;
  // EM_GETLINE reads the buffer's size from its first word.
  std::memcpy(buffer, &size, sizeof size);
  EXPECT_EQ(SendMessageA(edit, EM_GETLINE, 2, reinterpret_cast<LPARAM>(buffer)), 6);
  // The copied line has no terminating null, so the length is given.
  EXPECT_EQ(std::string(buffer, 6), "abcdef");
  EXPECT_EQ(SendMessageA(edit, EM_GETLINE, 3, reinterpret_cast<LPARAM>(buffer)), 0);
}

}  // namespace
