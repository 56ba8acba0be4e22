// The rule of the parameter dialogs: which values it refuses, the label it names and where it leaves the focus.
#include "ui/ParamValueCheck.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "foundation/ShellServices.h"
#include "platform/framework.h"
#include "platform/testing/PlatformTest.h"
#include "platform/testing/WindowTest.h"
#include "resources/shared.h"

namespace {

using orv::testing::ExpectMessageBox;
using orv::testing::MessageBoxes;

// Checks the rules that the parameter dialogs apply to their fields, using a plain window with
// child controls instead of a dialog template. The fixture creates the parent and attaches dialog_
// to it; tests add labels and fields through Child in reading order, because a field's label is
// looked for in what stands before it. A test queues the message box it expects, runs the check,
// then looks at the result, the boxes shown and the focus. The rules that need no window are
// tested without the fixture, and the number prompt is answered by a replacement for the shell
// services.
class ParamValueCheck : public orv::testing::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    parent_ = CreateWindowExA(0, "Static", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 300, nullptr, nullptr,
                              nullptr, nullptr);
    ASSERT_NE(nullptr, parent_);
    dialog_.Attach(parent_);
  }
  void TearDown() override {
    // dialog_ only borrows the handle. It gives it back first, so that it holds no window when it
    // is destructed.
    dialog_.Detach();
    DestroyWindow(parent_);
    WindowTest::TearDown();
  }
  // A child in z-order after those before it, as a template creates them.
  HWND Child(const char* className, const char* text, int id) {
    // Each child is placed 20 pixels below the one before: 10, 30, 50 and so on.
    const int y = 10 + 20 * next_++;
    // For a child window the menu parameter carries the control ID; the labels all use -1, as
    // nobody looks them up.
    return CreateWindowExA(0, className, text, WS_CHILD | WS_VISIBLE, 10, y, 120, 16, parent_,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
  }

  HWND parent_ = nullptr;
  CWnd dialog_;
  int next_ = 0;
};

}  // namespace

TEST(ParamValueRules, ACoverRatioOrSpacingIsNeverNegativeAndAGreatestSpacingNeverZero) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double value;
    ParamValueRule rule;
    bool acceptable;
  };
  // There is no tolerance around zero: -1e-300 is already negative and 1e-9 already a valid
  // greatest spacing. NaN breaks both rules; since every ordered comparison with NaN is false, a
  // rule written as "refuse if value < 0" would let it through.
  const Case cases[] = {
      {0.0, ParamValueRule::NotNegative, true},      {25.0, ParamValueRule::NotNegative, true},
      {-1e-300, ParamValueRule::NotNegative, false}, {-5.0, ParamValueRule::NotNegative, false},
      {0.0, ParamValueRule::Positive, false},        {1e-9, ParamValueRule::Positive, true},
      {-5.0, ParamValueRule::Positive, false},       {nan, ParamValueRule::NotNegative, false},
      {nan, ParamValueRule::Positive, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.acceptable, ParamValueAcceptable(c.value, c.rule)) << c.value << " " << static_cast<int>(c.rule);
}

TEST_F(ParamValueCheck, TheLabelIsTheStaticTextBeforeTheFieldAsTheUserReadsIt) {
  Child("Edit", "1", 100);  // the first child: nothing stands before it
  Child("Static", "Ma&x etriye aralığı :", -1);
  Child("Edit", "", 101);
  Child("Static", "G&övde çapı : ", -1);
  Child("Edit", "", 102);
  Child("Static", "&Min. açk. çekme purs.:", -1);
  Child("Edit", "", 103);
  Child("Static", "Kar && Rüzgar", -1);
  Child("Edit", "", 104);
  Child("Edit", "", 105);  // an edit before it, no label
  // The radio button whose choice the field belongs to names it; a push button names nothing.
  const HWND radio = Child("Button", "&Tanımlı", -1);
  ::SetWindowLongA(radio, GWL_STYLE, ::GetWindowLongA(radio, GWL_STYLE) | BS_AUTORADIOBUTTON);
  Child("Edit", "", 106);
  Child("Button", "&Uygula", -1);
  Child("Edit", "", 107);
  EXPECT_EQ("", ParamFieldLabel(parent_, 100));
  // The ampersand of the shortcut is dropped, wherever it stands in the word, and so are the colon
  // and the blanks at the end. A doubled ampersand is kept as one, and the full stop of "purs."
  // stays.
  EXPECT_EQ("Max etriye aralığı", ParamFieldLabel(parent_, 101));
  EXPECT_EQ("Gövde çapı", ParamFieldLabel(parent_, 102));
  EXPECT_EQ("Min. açk. çekme purs.", ParamFieldLabel(parent_, 103));
  EXPECT_EQ("Kar & Rüzgar", ParamFieldLabel(parent_, 104));
  EXPECT_EQ("", ParamFieldLabel(parent_, 105));
  EXPECT_EQ("Tanımlı", ParamFieldLabel(parent_, 106));
  EXPECT_EQ("", ParamFieldLabel(parent_, 107));
  EXPECT_EQ("", ParamFieldLabel(parent_, 999)) << "no such field";
}

TEST_F(ParamValueCheck, TheFirstFieldBreakingItsRuleIsNamedAndTakesTheFocusWithItsTextSelected) {
  Child("Static", "&Paspayı :", -1);
  Child("Edit", "3", 100);
  Child("Static", "M&ontaj max. aralığı :", -1);
  const HWND spacing = Child("Edit", "0", 101);
  Child("Static", "E&triye max. aralığı :", -1);
  Child("Edit", "-2", 102);
  // Both 101 and 102 break their rule; the one listed first has to be reported, and the other not
  // mentioned.
  const ParamValueField fields[] = {
      {100, 3.0, ParamValueRule::NotNegative},
      {101, 0.0, ParamValueRule::Positive},
      {102, -2.0, ParamValueRule::Positive},
  };
  // Queued before the check, which shows the box and needs its answer before it can return.
  ExpectMessageBox(
      IDOK, "Montaj max. aralığı alanındaki değer geçersiz.\nDeğer negatif olamaz; en büyük aralıklar 0 olamaz.");
  EXPECT_FALSE(CheckParamValues(&dialog_, fields));
  ASSERT_EQ(1u, MessageBoxes().size()) << "one message, for the first field only";
  EXPECT_EQ(parent_, MessageBoxes().back().owner);
  // The mask keeps the other bits of the type, such as the choice of buttons, out of the
  // comparison.
  EXPECT_EQ(static_cast<UINT>(MB_ICONWARNING), MessageBoxes().back().type & MB_ICONWARNING);
  EXPECT_EQ(spacing, GetFocus());
  // Starts from values that neither expectation matches, so a selection that was not filled in
  // would fail. The text "0" is one character long, hence 0 to 1.
  DWORD start = 5, end = 5;
  SendMessageA(spacing, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(0u, start);
  EXPECT_EQ(1u, end);

  const ParamValueField kept[] = {{100, 3.0, ParamValueRule::NotNegative}, {101, 20.0, ParamValueRule::Positive}};
  EXPECT_TRUE(CheckParamValues(&dialog_, kept));
  // Still the one box from the refusal above: values that pass show nothing.
  EXPECT_EQ(1u, MessageBoxes().size());
}

TEST(NumberRanges, OnlyAWholeFiniteNumberIsReadAsOne) {
  // The whole text has to be a decimal number, with blanks allowed around it. A plain strtod is
  // more lenient: it takes "inf", "nan" and "0x10", and reads the front of "2.8m". 1e308 still
  // fits a double, 1e309 does not.
  const struct {
    const char* text;
    bool number;
    double value;
  } cases[] = {
      {"2.8", true, 2.8},     {" -0.25 ", true, -0.25}, {"1e3", true, 1000.0}, {"+.5", true, 0.5}, {"3.", true, 3.0},
      {"0.2-1", false, 0},    {"abc", false, 0},        {"2.8m", false, 0},    {"", false, 0},     {"  ", false, 0},
      {"1e308", true, 1e308}, {"1e309", false, 0},      {"1e", false, 0},      {"-", false, 0},    {".", false, 0},
      {"1.2.3", false, 0},    {"inf", false, 0},        {"nan", false, 0},     {"0x10", false, 0}, {"1,5", false, 0},
  };
  for (const auto& c : cases) {
    // A value no case contains: after a refusal it must still be there, since the caller's
    // variable may be written only on success.
    double value = -7;
    EXPECT_EQ(c.number, ReadWholeNumber(c.text, value)) << c.text;
    EXPECT_EQ(c.number ? c.value : -7.0, value) << c.text;
  }
}

TEST_F(ParamValueCheck, AFieldOutsideItsRangeOrNoNumberIsRefusedWithTheRangeAndTakesTheFocus) {
  Child("Static", "&Genişlik :", -1);
  const HWND width = Child("Edit", "", 100);
  Child("Static", "Önem &katsayısı :", -1);
  const HWND importance = Child("Edit", "1.2", 101);
  // The fourth member lets field 100 be empty or 0 although its range starts at 0.01. Field 101
  // leaves it out, so there an empty text is refused. The bounds themselves are allowed: 1.0
  // passes for 101.
  const NumberRangeField fields[] = {{100, 0.01, 10.0, true}, {101, 1.0, 2.0}};
  const struct {
    const char* width;
    const char* importance;
    HWND refused;
    const char* message;
  } cases[] = {
      {"0.3", "1.2", nullptr, ""},
      {"", "1.4", nullptr, ""},  // an empty width keeps the previous one
      {"0", "1.0", nullptr, ""},
      {"-0.25", "1.2", width, "Genişlik alanındaki değer geçersiz.\nDeğer 0.01 ile 10 arasında bir sayı olmalı."},
      {"0.2-1", "1.2", width, "Genişlik alanındaki değer geçersiz.\nDeğer 0.01 ile 10 arasında bir sayı olmalı."},
      {"1e308", "1.2", width, "Genişlik alanındaki değer geçersiz.\nDeğer 0.01 ile 10 arasında bir sayı olmalı."},
      {"0.3", "-1301", importance,
       "Önem katsayısı alanındaki değer geçersiz.\nDeğer 1 ile 2 arasında bir sayı olmalı."},
      {"0.3", "bir", importance, "Önem katsayısı alanındaki değer geçersiz.\nDeğer 1 ile 2 arasında bir sayı olmalı."},
      {"0.3", "", importance, "Önem katsayısı alanındaki değer geçersiz.\nDeğer 1 ile 2 arasında bir sayı olmalı."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.width) + " " + c.importance);
    SetWindowTextA(width, c.width);
    SetWindowTextA(importance, c.importance);
    // Drops the box of the row before, so that the count below is 0 or 1 for this row alone.
    orv::testing::Headless().Clear();
    if (c.refused) ExpectMessageBox(IDOK, c.message);
    EXPECT_EQ(c.refused == nullptr, CheckNumberRanges(&dialog_, fields));
    EXPECT_EQ(c.refused ? 1u : 0u, MessageBoxes().size());
    // The focus matters only after a refusal; for accepted values the test leaves it open.
    if (c.refused) {
      EXPECT_EQ(c.refused, GetFocus());
    }
  }
}

// A field the dialog reads as 0 when it is empty passes empty where 0 lies in its range, and one the dialog stores as
// a whole number refuses a fraction, with the same message as a number outside the range.
TEST_F(ParamValueCheck, AnEmptyFieldMayStandForZeroAndAWholeNumberFieldRefusesAFraction) {
  Child("Static", "&Duvar yükü :", -1);
  const HWND load = Child("Edit", "", 100);
  Child("Static", "&Q  :", -1);
  const HWND live = Child("Edit", "", 101);
  NumberRangeField fields[] = {{100, 0.0, 100000.0}, {101, 0.0, 10000.0}};
  fields[0].blankIsZero = true;
  // Only the second field is held to whole numbers. That is judged by value, not by spelling:
  // "2e2" is 200 and passes, while 150.5 is refused though it lies in the range. The load takes
  // 325.5.
  fields[1].blankIsZero = fields[1].whole = true;
  const std::string loadRefused =
      "Duvar yükü alanındaki değer geçersiz.\nDeğer 0 ile 100000 arasında bir sayı olmalı.";
  const std::string liveRefused = "Q alanındaki değer geçersiz.\nDeğer 0 ile 10000 arasında bir sayı olmalı.";
  const struct {
    const char* load;
    const char* live;
    HWND refused;
    const std::string* message;
  } cases[] = {
      {"", "", nullptr, nullptr},           {"  ", "200", nullptr, nullptr},      {"325.5", "2e2", nullptr, nullptr},
      {"-1", "", load, &loadRefused},       {"", "150.5", live, &liveRefused},    {"", "1e308", live, &liveRefused},
      {"", "iki", live, &liveRefused},      {"", "0.2-1", live, &liveRefused},    {"", "-200", live, &liveRefused},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.load) + " " + c.live);
    SetWindowTextA(load, c.load);
    SetWindowTextA(live, c.live);
    orv::testing::Headless().Clear();
    if (c.refused) ExpectMessageBox(IDOK, *c.message);
    EXPECT_EQ(c.refused == nullptr, CheckNumberRanges(&dialog_, fields));
    EXPECT_EQ(c.refused ? 1u : 0u, MessageBoxes().size());
    if (c.refused) {
      EXPECT_EQ(c.refused, GetFocus());
    }
  }
  // Without the rule an empty field is no number.
  fields[0].blankIsZero = false;
  SetWindowTextA(load, "");
  SetWindowTextA(live, "");
  orv::testing::Headless().Clear();
  ExpectMessageBox(IDOK, loadRefused);
  EXPECT_FALSE(CheckNumberRanges(&dialog_, fields));
}

namespace {

// The one-line input box answered from the test.
class ParamValueCheckInput : public CShellServices {
 public:
  // The buffer works both ways: it comes in with the text the box would start with, which is
  // recorded, and goes out with the answer, cut to size. On Cancel it is left as it came.
  bool RunInputDialog(HWND, int promptId, char* text, int size) override {
    prompts.push_back(promptId);
    shown = text;
    if (!answer) return false;
    std::snprintf(text, static_cast<size_t>(size), "%s", answer);
    return true;
  }
  const char* answer = nullptr;  // null for Cancel
  std::vector<int> prompts;
  std::string shown;
};

}  // namespace

TEST_F(ParamValueCheck, AnAskedNumberIsTakenOnlyWithinItsRangeAndARefusalNamesTheRange) {
  ParamValueCheckInput input;
  // Keeps the services in use before the test, because input is a local and must not stay
  // installed after it.
  CShellServices& saved = ShellServices();
  SetShellServices(&input);
  // There are three outcomes, not two. Cancel, an empty text, 0 and the unchanged 30 give no
  // number and no message either; -50, 0.5, 1000.5 or a text that is no number is refused with the
  // box; 45 and " 120.5 " are taken.
  const struct {
    const char* typed;  // null: Cancel
    bool taken;
    bool refused;
  } cases[] = {
      {"45", true, false},   {" 120.5 ", true, false}, {nullptr, false, false}, {"", false, false},
      {"0", false, false},   {"30", false, false},     {"-50", false, true},    {"1e308", false, true},
      {"otuz", false, true}, {"0.2-1", false, true},   {"0.5", false, true},    {"1000.5", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed ? c.typed : "Cancel");
    input.answer = c.typed;
    orv::testing::Headless().Clear();
    if (c.refused) ExpectMessageBox(IDOK, "B alanındaki değer geçersiz.\nDeğer 1 ile 1000 arasında bir sayı olmalı.");
    // Stays at -7 unless a number is taken, which the second expectation below checks.
    double answer = -7;
    EXPECT_EQ(c.taken, AskNumberInRange(parent_, "B", 30, 1, 1000, answer));
    // std::stod skips the blanks in front and stops at those behind, so " 120.5 " is compared as
    // 120.5.
    EXPECT_EQ(c.taken ? std::stod(c.typed) : -7.0, answer);
    EXPECT_EQ(c.refused ? 1u : 0u, MessageBoxes().size());
    // Shows that a box queued for a refused row was really asked for and not left over.
    EXPECT_EQ(0u, orv::testing::PendingMessageBoxAnswers());
  }
  // The box asks for a new value and starts with the present one.
  EXPECT_EQ(IDS_ENTER_NEW_VALUE, input.prompts.back());
  EXPECT_EQ("30", input.shown);
  // The loop uses EXPECT rather than ASSERT, so a row that fails its expectation does not leave
  // the test before this line.
  SetShellServices(&saved);
}
