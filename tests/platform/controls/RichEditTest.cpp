// The rich edit control: notifications by event mask, key filtering, character format, selection, limits, and
// paste and undo availability.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/framework.h"
#include "platform/testing/ControlParent.h"
#include "platform/testing/Input.h"

namespace {

using orv::testing::PumpUntilIdle;
using orv::testing::TypeText;

// What the parent does with the key and character messages the control filters through it.
struct RichEditTestNotes {
  // Copies, not pointers, because the notification structure belongs to the sender and is valid
  // just for the call.
  std::vector<MSGFILTER> filtered;
  // Zero matches no real key, so nothing is dropped until a test sets this.
  WPARAM dropKey = 0;   // a key the parent drops
  WPARAM swapFrom = 0;  // a character the parent replaces ...
  WPARAM swapTo = 0;    // ... with this one
};

// The control has the id 104, which the tests expect in both commands and notifications. Commands
// land in the inherited log_, where Count looks them up, while filter notices go through the hook
// installed in SetUp and end up in notes_.
class RichEditTest : public orv::testing::ControlParentTest {
 protected:
  void SetUp() override {
    ControlParentTest::SetUp();
    orv::platform::RegisterDialogClasses();
    edit_ = Make(RICHEDIT_CLASS10A, ES_AUTOHSCROLL, RECT{10, 10, 210, 34}, "", 104);
    // The hook reads notes_ at the time of the call, so a test can change the rules after SetUp. A
    // nonzero answer to EN_MSGFILTER makes the control ignore the message; zero lets it go on with
    // whatever wParam the structure then holds.
    log_.notify = [this](NMHDR* header) -> LRESULT {
      if (header->code != EN_MSGFILTER) return 0;
      auto* filter = reinterpret_cast<MSGFILTER*>(header);
      // Recorded before the swap below, so the log holds the character as typed and not its
      // replacement.
      notes_.filtered.push_back(*filter);
      if (filter->msg == WM_KEYDOWN && filter->wParam == notes_.dropKey) return 1;
      if (filter->msg == WM_CHAR && filter->wParam == notes_.swapFrom) filter->wParam = notes_.swapTo;
      return 0;
    };
    SetFocus(edit_);
    // Taking the focus may itself send a command, so the log is emptied last and the tests count
    // from zero.
    log_.commands.clear();
  }
  std::string Text() {
    char buffer[256] = {};
    GetWindowTextA(edit_, buffer, sizeof buffer);
    return buffer;
  }

  HWND edit_ = nullptr;
  RichEditTestNotes notes_;
};

// The mask starts as ENM_NONE, so typing "ab" alters the text without a notice. EM_SETEVENTMASK
// answers the old mask, and after it one typed "c" gives exactly one EN_CHANGE.
TEST_F(RichEditTest, ChangesAreReportedOnlyWhenTheEventMaskAsks) {
  TypeText("ab");
  PumpUntilIdle();
  EXPECT_EQ(Text(), "ab");
  EXPECT_EQ(Count(EN_CHANGE), 0);
  EXPECT_EQ(SendMessageA(edit_, EM_SETEVENTMASK, 0, ENM_CHANGE | ENM_KEYEVENTS), ENM_NONE);
  EXPECT_EQ(SendMessageA(edit_, EM_GETEVENTMASK, 0, 0), ENM_CHANGE | ENM_KEYEVENTS);
  TypeText("c");
  PumpUntilIdle();
  EXPECT_EQ(Count(EN_CHANGE), 1);
  EXPECT_EQ(Count(EN_UPDATE), 0);  // not asked for
  for (auto& c : log_.commands) EXPECT_EQ(c.first, 104);
  // Focus notices come whatever the mask says.
  SetFocus(parent_);
  EXPECT_EQ(Count(EN_KILLFOCUS), 1);
}

TEST_F(RichEditTest, KeyEventsPassThroughTheParentWhichMayDropOrChangeThem) {
  SetWindowTextA(edit_, "abc");
  SendMessageA(edit_, EM_SETEVENTMASK, 0, ENM_KEYEVENTS);
  // Equal ends place the caret without selecting anything. Position 3 is behind "abc", so if
  // VK_LEFT got through, the new character would land before the 'c' and give "abyc".
  CHARRANGE end{3, 3};
  SendMessageA(edit_, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&end));
  notes_.dropKey = VK_LEFT;
  notes_.swapFrom = 'x';
  notes_.swapTo = 'y';
  orv::testing::PressKey(VK_LEFT);  // dropped: the caret stays at the end
  TypeText("x");                    // changed into 'y'
  PumpUntilIdle();
  EXPECT_EQ(Text(), "abcy");
  bool sawDown = false, sawChar = false, sawUp = false;
  for (const MSGFILTER& f : notes_.filtered) {
    EXPECT_EQ(f.nmhdr.hwndFrom, edit_);
    EXPECT_EQ(f.nmhdr.idFrom, 104u);
    // The dropped key-down must still show up here, since the parent records a message before it
    // decides. The flags gather what was seen and do not check the order.
    sawDown |= f.msg == WM_KEYDOWN && f.wParam == VK_LEFT;
    sawChar |= f.msg == WM_CHAR;
    sawUp |= f.msg == WM_KEYUP;
  }
  EXPECT_TRUE(sawDown && sawChar && sawUp);
  // Without the mask nothing is filtered.
  SendMessageA(edit_, EM_SETEVENTMASK, 0, ENM_NONE);
  notes_.filtered.clear();
  TypeText("z");
  PumpUntilIdle();
  EXPECT_TRUE(notes_.filtered.empty());
  EXPECT_EQ(Text(), "abcyz");
}

TEST_F(RichEditTest, CharacterFormatKeepsColourAndFontAndTheSelection) {
  SetWindowTextA(edit_, "Kolon");
  // Covers "ol". Both format calls below must leave this selection as it is.
  CHARRANGE sel{1, 3};
  SendMessageA(edit_, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&sel));
  CHARFORMAT cf{};
  // The control tells the structure's version from cbSize, so it has to be set before each call;
  // the last check in this test shows a size of 8 being refused.
  cf.cbSize = sizeof cf;
  cf.dwMask = CFM_COLOR;
  cf.crTextColor = RGB(200, 0, 0);
  EXPECT_TRUE(SendMessageA(edit_, EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&cf)));
  EXPECT_TRUE(SendMessageA(edit_, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf)));
  CHARRANGE now{};
  SendMessageA(edit_, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&now));
  EXPECT_EQ(now.cpMin, 1);
  EXPECT_EQ(now.cpMax, 3);

  // The second format leaves CFM_COLOR out of the mask, so the red set before must survive. The
  // read-back below checks that the two calls add up.
  cf = CHARFORMAT{};
  cf.cbSize = sizeof cf;
  cf.dwMask = CFM_FACE | CFM_SIZE | CFM_BOLD;
  cf.dwEffects = CFE_BOLD;
  // Heights are in twips, twentieths of a point: 240 / 20 = 12.
  cf.yHeight = 240;  // 12 points
  std::strcpy(cf.szFaceName, "Arial");
  EXPECT_TRUE(SendMessageA(edit_, EM_SETCHARFORMAT, SCF_ALL, reinterpret_cast<LPARAM>(&cf)));

  CHARFORMAT got{};
  got.cbSize = sizeof got;
  const DWORD mask =
      static_cast<DWORD>(SendMessageA(edit_, EM_GETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&got)));
  EXPECT_TRUE(mask & CFM_COLOR);
  EXPECT_EQ(got.crTextColor, RGB(200, 0, 0));
  // With CFE_AUTOCOLOR set, the system text colour would be used in place of crTextColor, so an
  // explicit colour has to clear it.
  EXPECT_FALSE(got.dwEffects & CFE_AUTOCOLOR);
  EXPECT_TRUE(got.dwEffects & CFE_BOLD);
  EXPECT_EQ(got.yHeight, 240);
  EXPECT_STREQ(got.szFaceName, "Arial");

  CHARFORMAT tooSmall{};
  tooSmall.cbSize = 8;
  EXPECT_FALSE(SendMessageA(edit_, EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&tooSmall)));
}

TEST_F(RichEditTest, SelectionRangesAndTextLimits) {
  SetWindowTextA(edit_, "Döşeme kalınlığı");
  // The text is 6 + 1 + 9 = 16 characters long, and positions count characters. An end of -1 from
  // start 0 selects everything, an end past the text is held at 16, and a start of -1 puts an
  // empty selection at the end.
  struct Case {
    CHARRANGE set;
    LONG min, max;
  } cases[] = {{{0, -1}, 0, 16}, {{2, 6}, 2, 6}, {{3, 100}, 3, 16}, {{-1, 0}, 16, 16}};
  for (const Case& c : cases) {
    CHARRANGE range = c.set;
    SendMessageA(edit_, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
    CHARRANGE got{};
    SendMessageA(edit_, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&got));
    EXPECT_EQ(got.cpMin, c.min) << c.set.cpMin << "," << c.set.cpMax;
    EXPECT_EQ(got.cpMax, c.max) << c.set.cpMin << "," << c.set.cpMax;
  }
  // Position 7 is just after the first word and its space, so the selection holds 16 - 7 = 9
  // characters, the length EM_GETSELTEXT answers.
  CHARRANGE word{7, 16};
  SendMessageA(edit_, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&word));
  char selected[32] = {};
  EXPECT_EQ(SendMessageA(edit_, EM_GETSELTEXT, 0, reinterpret_cast<LPARAM>(selected)), 9);
  EXPECT_STREQ(selected, "kalınlığı");

  EXPECT_EQ(SendMessageA(edit_, EM_GETLIMITTEXT, 0, 0), 32767);
  SendMessageA(edit_, EM_EXLIMITTEXT, 0, 5);
  // The old text is longer than the new limit of 5, so it is cleared first; otherwise no typed
  // character would fit.
  SetWindowTextA(edit_, "");
  SendMessageA(edit_, EM_SETEVENTMASK, 0, ENM_CHANGE);
  log_.commands.clear();
  TypeText("1234567");
  PumpUntilIdle();
  EXPECT_EQ(Text(), "12345");
  // The last two of the seven characters do not fit. EN_MAXTEXT is expected although the mask asks
  // for ENM_CHANGE alone.
  EXPECT_GE(Count(EN_MAXTEXT), 1);
  // Zero does not forbid text: it sets the limit to 65536, which differs from the 32767 a new
  // control starts with.
  SendMessageA(edit_, EM_EXLIMITTEXT, 0, 0);
  EXPECT_EQ(SendMessageA(edit_, EM_GETLIMITTEXT, 0, 0), 65536);
}

TEST_F(RichEditTest, PasteAndUndoAreOfferedOnlyWhenTheyCanWork) {
  OpenClipboard(parent_);
  // The clipboard has to be open to be emptied. Without this, text left there earlier could make
  // EM_CANPASTE succeed.
  EmptyClipboard();
  CloseClipboard();
  EXPECT_FALSE(SendMessageA(edit_, EM_CANPASTE, 0, 0));
  EXPECT_FALSE(SendMessageA(edit_, EM_CANUNDO, 0, 0));
  TypeText("kiriş");
  PumpUntilIdle();
  EXPECT_TRUE(SendMessageA(edit_, EM_CANUNDO, 0, 0));
  // WM_COPY copies the selection, so everything is selected first; with nothing selected the
  // clipboard would stay empty.
  SendMessageA(edit_, EM_SETSEL, 0, -1);
  SendMessageA(edit_, WM_COPY, 0, 0);
  EXPECT_TRUE(SendMessageA(edit_, EM_CANPASTE, 0, 0));
  EXPECT_TRUE(SendMessageA(edit_, EM_CANPASTE, CF_TEXT, 0));
  // The clipboard still holds the copied text, so the refusal that follows comes from the
  // read-only state alone.
  SendMessageA(edit_, EM_SETREADONLY, TRUE, 0);
  EXPECT_FALSE(SendMessageA(edit_, EM_CANPASTE, 0, 0));
}

TEST_F(RichEditTest, CRichEditCtrlWrapsTheControl) {
  CRichEditCtrl ctrl;
  ASSERT_TRUE(ctrl.Create(WS_CHILD | WS_VISIBLE, CRect(10, 50, 210, 74), CWnd::FromHandle(parent_), 105));
  EXPECT_EQ(ctrl.SetEventMask(ENM_CHANGE | ENM_KEYEVENTS), static_cast<DWORD>(ENM_NONE));
  ctrl.SetWindowText("Perde");
  ctrl.SetSel(0, -1);
  LONG start = -1, end = -1;
  ctrl.GetSel(start, end);
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, 5);
  EXPECT_EQ(ctrl.GetSelText(), CString("Perde"));
  // Unlike in the raw message tests, cbSize is not filled in here: the calls through the wrapper
  // must work without it.
  CHARFORMAT cf{};
  cf.dwMask = CFM_COLOR;
  cf.crTextColor = RGB(0, 0, 255);
  EXPECT_TRUE(ctrl.SetDefaultCharFormat(cf));
  CHARFORMAT got{};
  ctrl.GetSelectionCharFormat(got);
  EXPECT_EQ(got.crTextColor, RGB(0, 0, 255));
  ctrl.LimitText(3);
  EXPECT_EQ(ctrl.GetLimitText(), 3);
  ctrl.DestroyWindow();
}

}  // namespace
