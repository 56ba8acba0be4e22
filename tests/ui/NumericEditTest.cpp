// The numeric edit: keystrokes typed into it, taken or refused by its character set or its picture.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/display/HeadlessDisplay.h"
#include "platform/framework.h"
#include "platform/testing/Input.h"
#include "platform/testing/PlatformTest.h"
#include "platform/testing/WindowTest.h"
#include "ui/NumericEdit.h"

using orv::testing::PressKey;
using orv::testing::PumpUntilIdle;
using orv::testing::TypeText;

namespace {

// Sends keystrokes and pastes to an Edit control on a host window and checks what CNumericEdit
// lets stay in it. A test sets or types a text, pumps the queue, then reads back the text, the
// selection and the number of beeps, which is how a refusal shows. SetUp creates the control
// without a filter; the test attaches a CNumericEdit to it, by a character set or by a picture.
// There is one control for the whole fixture, so a test that uses several edits must unsubclass
// each before attaching the next.
constexpr int EDIT_ID = 100;

class NumericEdit : public orv::testing::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    ASSERT_TRUE(
        host_.CreateEx(0, nullptr, "Ayarlar", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
    ASSERT_NE(CreateWindowExA(0, "Edit", "", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, 10, 10, 120, 20,
                              host_.m_hWnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(EDIT_ID)), nullptr, nullptr),
              nullptr);
  }
  void TearDown() override {
    host_.DestroyWindow();
    WindowTest::TearDown();
  }

  // Looked up by ID on each call, so the helpers work whether or not a CNumericEdit is attached to
  // the control.
  HWND Edit() const { return GetDlgItem(host_.m_hWnd, EDIT_ID); }
  std::string Text() const {
    char text[256] = "";
    GetWindowTextA(Edit(), text, sizeof text);
    return text;
  }
  std::pair<int, int> Selection() const {
    DWORD start = 0, end = 0;
    SendMessageA(Edit(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return {static_cast<int>(start), static_cast<int>(end)};
  }
  // Types the keys into the focused field and says how many beeps they gave.
  size_t Type(const std::string& keys) {
    // The list still holds the beeps of earlier keystrokes, so the answer is the growth during
    // this call, not the length.
    const size_t before = orv::testing::Headless().Beeps().size();
    SetFocus(Edit());
    TypeText(keys);
    // The keys are queued input; without this the text and the beeps would be read before the
    // control had handled them.
    PumpUntilIdle();
    return orv::testing::Headless().Beeps().size() - before;
  }
  size_t Press(int key) {
    const size_t before = orv::testing::Headless().Beeps().size();
    SetFocus(Edit());
    PressKey(key);
    PumpUntilIdle();
    return orv::testing::Headless().Beeps().size() - before;
  }
  // Puts the field in a known state without keystrokes. Equal start and end in EM_SETSEL select
  // nothing and just place the caret.
  void Start(const char* text, int caret) {
    SetWindowTextA(Edit(), text);
    SendMessageA(Edit(), EM_SETSEL, static_cast<WPARAM>(caret), caret);
  }

  CWnd host_;
  CNumericEdit edit_;
};

}  // namespace

TEST_F(NumericEdit, AnAllowedSetRefusesLettersAndMinusButTestsOnlyTheCharacter) {
  ASSERT_TRUE(edit_.SubclassWithChars(&host_, EDIT_ID, "0123456789."));
  EXPECT_EQ(Type("12"), 0u);
  EXPECT_EQ(Type("a"), 1u);
  EXPECT_EQ(Text(), "12");
  EXPECT_EQ(Selection(), std::make_pair(2, 2)) << "the caret goes back where it was";
  EXPECT_EQ(Type("-"), 1u);
  EXPECT_EQ(Type("K"), 1u);
  EXPECT_EQ(Text(), "12");
  EXPECT_EQ(Type(".5."), 0u) << "a second point passes the character test";
  EXPECT_EQ(Text(), "12.5.");
  EXPECT_EQ(Press(VK_BACK), 0u);
  EXPECT_EQ(Text(), "12.5");
  // The newest beep is still the one for the refused K, as neither the digits and points nor the
  // backspace gave another.
  EXPECT_EQ(orv::testing::Headless().Beeps().back(), 0xFFFFFFFFu);
}

TEST_F(NumericEdit, ARefusedLetterLeavesASelectionAsItWas) {
  ASSERT_TRUE(edit_.SubclassWithChars(&host_, EDIT_ID, "0123456789"));
  SetWindowTextA(Edit(), "2500");
  // Selects the "50" of "2500". The refused x must not replace it, while the 7 does: 2, 7, 0.
  SendMessageA(Edit(), EM_SETSEL, 1, 3);
  EXPECT_EQ(Type("x"), 1u);
  EXPECT_EQ(Text(), "2500");
  EXPECT_EQ(Selection(), std::make_pair(1, 3));
  EXPECT_EQ(Type("7"), 0u);
  EXPECT_EQ(Text(), "270");
}

TEST_F(NumericEdit, AFieldWithNeitherFilterTakesEverything) {
  ASSERT_TRUE(edit_.SubclassWithChars(&host_, EDIT_ID, ""));
  EXPECT_EQ(Type("Kat-1"), 0u);
  EXPECT_EQ(Text(), "Kat-1");
}

TEST_F(NumericEdit, PicturesCountTheirDigitsAroundThePoint) {
  const struct {
    const char* picture;
    int integer, decimal;
  } cases[] = {{"#", 1, 0}, {"##", 2, 0}, {"###", 3, 0}, {"#.#", 1, 1}, {"#.##", 1, 2}, {"#.####", 1, 4}};
  for (const auto& c : cases) {
    CNumericEdit edit;
    // The bounds are far wider than the values used here, so only the digits of the picture
    // decide.
    ASSERT_TRUE(edit.SubclassWithFormat(&host_, EDIT_ID, c.picture, -1.7e200, 1.7e200));
    EXPECT_EQ(edit.GetIntegerDigits(), c.integer) << c.picture;
    EXPECT_EQ(edit.GetDecimalDigits(), c.decimal) << c.picture;
    // The control outlives this edit, so it is released before the edit goes out of scope and the
    // next one attaches.
    edit.UnsubclassWindow();
  }
}

TEST_F(NumericEdit, AWholeNumberPictureRefusesAThirdDigitAndAPoint) {
  ASSERT_TRUE(edit_.SubclassWithFormat(&host_, EDIT_ID, "##", -1.7e200, 1.7e200));
  EXPECT_EQ(Type("25"), 0u);
  // "25" already fills both integer digits; the point below is refused because the picture has no
  // decimals.
  EXPECT_EQ(Type("3"), 1u);
  EXPECT_EQ(Type("."), 1u);
  EXPECT_EQ(Type("x"), 1u);
  EXPECT_EQ(Text(), "25");
}

TEST_F(NumericEdit, ADecimalPictureInsertsThePointAndStopsAtItsDecimals) {
  ASSERT_TRUE(edit_.SubclassWithFormat(&host_, EDIT_ID, "#.##", -1.7e200, 1.7e200));
  // The 1 uses up the single integer digit, so the 2 can only be a decimal, and the point is put
  // in before it.
  EXPECT_EQ(Type("12"), 0u);
  EXPECT_EQ(Text(), "1.2");
  EXPECT_EQ(Selection(), std::make_pair(3, 3)) << "the caret stands after the 2";
  EXPECT_EQ(Type("5"), 0u);
  EXPECT_EQ(Text(), "1.25");
  EXPECT_EQ(Type("7"), 1u);
  EXPECT_EQ(Text(), "1.25");
}

TEST_F(NumericEdit, DeletingThePointOfADecimalIsUndone) {
  ASSERT_TRUE(edit_.SubclassWithFormat(&host_, EDIT_ID, "#.##", -1.7e200, 1.7e200));
  // Without its point 1.25 would become 125, three integer digits where the picture has one.
  // Delete at caret 1 and backspace at caret 2 both aim at that point.
  Start("1.25", 1);
  EXPECT_EQ(Press(VK_DELETE), 1u);
  EXPECT_EQ(Text(), "1.25");
  EXPECT_EQ(Selection(), std::make_pair(1, 1));
  Start("1.25", 2);
  EXPECT_EQ(Press(VK_BACK), 1u);
  EXPECT_EQ(Text(), "1.25");
  Start("1.25", 4);
  EXPECT_EQ(Press(VK_BACK), 0u) << "a decimal may go";
  EXPECT_EQ(Text(), "1.2");
}

TEST_F(NumericEdit, TheMinusSignIsNoIntegerDigit) {
  ASSERT_TRUE(edit_.SubclassWithFormat(&host_, EDIT_ID, "#.####", -1.7e200, 1.7e200));
  // One integer digit is allowed and the 0 takes it; if the sign counted as well, the 0 would be
  // refused.
  EXPECT_EQ(Type("-0.5"), 0u);
  EXPECT_EQ(Text(), "-0.5");
}

TEST_F(NumericEdit, APictureKeepsTheValueWithinItsBounds) {
  ASSERT_TRUE(edit_.SubclassWithFormat(&host_, EDIT_ID, "##", 0.0, 50.0));
  // The bounds are tested after each key: 5 stands, 51 is taken back to 5, and 50 passes because
  // the upper bound itself is allowed.
  EXPECT_EQ(Type("5"), 0u);
  EXPECT_EQ(Type("1"), 1u) << "51 is above 50";
  EXPECT_EQ(Type("0"), 0u);
  EXPECT_EQ(Text(), "50");
  Start("", 0);
  // Two keys but one beep: a lone minus is let through, as a number may still follow, and only the
  // 1 that makes it -1 is refused.
  EXPECT_EQ(Type("-1"), 1u) << "-1 is below 0";
  EXPECT_EQ(Text(), "-");
}

TEST_F(NumericEdit, ControlCharactersAreRefusedSoACutComesBack) {
  ASSERT_TRUE(edit_.SubclassWithChars(&host_, EDIT_ID, "0123456789"));
  SetWindowTextA(Edit(), "42");
  // Everything is selected, so a cut that went through would leave the field empty.
  SendMessageA(Edit(), EM_SETSEL, 0, -1);
  const size_t before = orv::testing::Headless().Beeps().size();
  SetFocus(Edit());
  orv::testing::PressKeys({VK_CONTROL}, 'X');
  PumpUntilIdle();
  EXPECT_EQ(Text(), "42");
  EXPECT_GE(orv::testing::Headless().Beeps().size(), before + 1);
}

TEST_F(NumericEdit, WritingAValueUsesThePicturesDigitsAndTrims) {
  const struct {
    const char* picture;
    double value;
    const char* text;
  } cases[] = {{"#.####", 0.25, "0.25"}, {"##", 5, "5"}, {"#.##", 12.3456, "12.35"},
               {"#.####", 3.0, "3"},     {"##", 0, "0"}, {"#.#", -2.5, "-2.5"}};
  for (const auto& c : cases) {
    CNumericEdit edit;
    ASSERT_TRUE(edit.SubclassWithFormat(&host_, EDIT_ID, c.picture, -1.7e200, 1.7e200));
    // 12.3456 in "#.##" is rounded to 12.35 although the picture has one integer digit. 3.0 in
    // "#.####" loses its zeros and its point too.
    edit.SetFormatted(c.value);
    EXPECT_EQ(Text(), c.text) << c.picture << " " << c.value;
    edit.UnsubclassWindow();
  }
}

TEST_F(NumericEdit, GetEditDoubleReadsTextThatIsNoNumberAsZero) {
  const struct {
    const char* text;
    double value;
  } cases[] = {{"2.75", 2.75}, {"-3", -3}, {"abc", 0}, {"", 0}, {"7.5cm", 7.5}};
  for (const auto& c : cases) {
    // No CNumericEdit is attached here: the function reads a plain handle. "7.5cm" gives its
    // leading number, 7.5, and "abc" has none, so 0.
    SetWindowTextA(Edit(), c.text);
    EXPECT_DOUBLE_EQ(GetEditDouble(Edit()), c.value) << c.text;
  }
}

namespace {

void PutOnClipboard(const char* text) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  // CF_TEXT data ends with a null character, so the terminator is copied too.
  const size_t size = std::strlen(text) + 1;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
  std::memcpy(GlobalLock(block), text, size);
  GlobalUnlock(block);
  // From here the block belongs to the clipboard, so it is not freed here.
  SetClipboardData(CF_TEXT, block);
  CloseClipboard();
}

}  // namespace

TEST_F(NumericEdit, APasteIsHeldToTheWholeTextItMakes) {
  ASSERT_TRUE(edit_.SubclassWithChars(&host_, EDIT_ID, "0123456789."));
  const struct {
    const char* clipboard;
    const char* text;
    size_t beeps;
  } allowed[] = {{"12.5", "12.5", 0}, {"3a", "", 1}, {"-4", "", 1}};
  // A paste is taken or refused as a whole: "3a" leaves the field empty rather than "3", and gives
  // one beep, not one for each character.
  for (const auto& c : allowed) {
    Start("", 0);
    PutOnClipboard(c.clipboard);
    SetFocus(Edit());
    const size_t before = orv::testing::Headless().Beeps().size();
    orv::testing::PressKeys({VK_SHIFT}, VK_INSERT);
    PumpUntilIdle();
    EXPECT_EQ(Text(), c.text) << c.clipboard;
    EXPECT_EQ(orv::testing::Headless().Beeps().size() - before, c.beeps) << c.clipboard;
  }
  // The same control gets a picture next, so the character set has to let go of it first.
  edit_.UnsubclassWindow();

  CNumericEdit picture;
  ASSERT_TRUE(picture.SubclassWithFormat(&host_, EDIT_ID, "#.##", -1.7e200, 1.7e200));
  const struct {
    const char* clipboard;
    const char* text;
  } pictured[] = {{"1.25", "1.25"}, {"-0.5", "-0.5"}, {"12", ""}, {"1.256", ""}, {"1.2.", ""}, {"x", ""}};
  // The point that typing would insert is not inserted for a paste: "12" typed into "#.##" becomes
  // 1.2, but pasted it is refused.
  for (const auto& c : pictured) {
    Start("", 0);
    PutOnClipboard(c.clipboard);
    SetFocus(Edit());
    orv::testing::PressKeys({VK_SHIFT}, VK_INSERT);
    PumpUntilIdle();
    EXPECT_EQ(Text(), c.text) << c.clipboard;
  }
}
