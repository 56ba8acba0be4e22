// String-table texts, message boxes with the application title, number texts, Turkish upper case and number prompts.
#include <gtest/gtest.h>
#include <malloc.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "foundation/ShellServices.h"
#include "foundation/TextUtils.h"
#include "platform/testing/Input.h"
#include "platform/testing/PlatformTest.h"
#include "resources/foundation.h"
#include "resources/shared.h"

using orv::testing::MessageBoxes;
using orv::testing::ScriptMessageBoxAnswer;

namespace {

// Compared byte for byte with the table text, so this literal must be stored in the same
// single-byte Turkish encoding as the string table.
const char kTitle[] = "orvSTATİK WPX 99";
// An id the string table must not hold. The tests expect an empty text for it, so adding a string
// under this id would break them.
const UINT kNoSuchString = 1;

// A shell with a main frame and an input dialog that answers from the test.
class FakeShell : public CShellServices {
 public:
  // An arbitrary handle value. The tests only compare it with the owner recorded for a message
  // box, so no such window has to exist.
  HWND mainFrame = reinterpret_cast<HWND>(static_cast<uintptr_t>(0x4711));
  // False plays the user's Cancel: the dialog then leaves the text as it was and returns false.
  bool answerOk = true;
  const char* answer = "";  // the text typed into the input box
  // What the dialog was shown.
  std::vector<int> promptIds;
  // Copies, not pointers, because the answer is written into the same buffer that brought the
  // initial text.
  std::vector<std::string> initialTexts;
  // Each call adds one entry here, to promptIds and to initialTexts, so the same index in all
  // three belongs to the same prompt.
  std::vector<HWND> parents;
  // Holds the buffer size of the latest call only.
  int size = 0;

  HWND MainFrameWindow() const override { return mainFrame; }
  // The text buffer carries the offered value in and the reply out, so it is recorded before the
  // answer is written; the other way round, initialTexts would hold the answer. snprintf cuts a
  // long answer to textSize.
  bool RunInputDialog(HWND parent, int promptId, char* text, int textSize) override {
    parents.push_back(parent);
    promptIds.push_back(promptId);
    initialTexts.push_back(text);
    size = textSize;
    if (answerOk) std::snprintf(text, static_cast<size_t>(textSize), "%s", answer);
    return answerOk;
  }
};

// Registers the fake shell for one test. TearDown must clear the registration, since shell_ goes
// away with the fixture and the tests that use no fixture rely on there being no shell.
class WithShell : public ::testing::Test {
 protected:
  void SetUp() override { SetShellServices(&shell_); }
  void TearDown() override { SetShellServices(nullptr); }
  FakeShell shell_;
};

}  // namespace

// String-table texts

TEST(ResStrings, LoadedTextIsAHeapCopyOfTheFullSizeReleasedWithFree) {
  char* title = LoadStringAlloc(IDS_APP_TITLE);
  ASSERT_NE(title, nullptr);
  EXPECT_STREQ(title, kTitle);
  EXPECT_EQ(static_cast<unsigned char>(title[7]), 0xDD);  // the dotted capital I, one byte
  // The block must have the full size although the title is much shorter. malloc_usable_size may
  // report more than was requested, so this is a lower bound.
  EXPECT_GE(malloc_usable_size(title), static_cast<size_t>(RES_STRING_SIZE));
  std::free(title);

  // An unknown id gives an empty heap string rather than null, and the caller releases it in the
  // same way.
  char* none = LoadStringAlloc(kNoSuchString);
  ASSERT_NE(none, nullptr);
  EXPECT_STREQ(none, "");
  std::free(none);
}

TEST(ResStrings, CopyAppendAndFormatUseTheTableTexts) {
  // Starts with old text to show that CopyResString replaces what is there while AppendResString
  // continues after it. The later copy of an unknown id must likewise empty the buffer, not leave
  // the previous text.
  char text[RES_STRING_SIZE] = "stale";
  EXPECT_EQ(CopyResString(text, sizeof text, IDS_ENTER_NEW_VALUE), text);
  EXPECT_STREQ(text, "Yeni değeri girin:");
  EXPECT_EQ(AppendResString(text, sizeof text, IDS_APP_TITLE), text);
  EXPECT_STREQ(text, "Yeni değeri girin:orvSTATİK WPX 99");
  CopyResString(text, sizeof text, kNoSuchString);
  EXPECT_STREQ(text, "");

  // The result is the length without the terminator, as strlen counts it.
  EXPECT_EQ(FormatResString(text, sizeof text, IDS_PROGRAM_NOT_STARTED, "FRAME.EXE"),
            static_cast<int>(std::strlen("FRAME.EXE programı çalıştırılamadı.")));
  EXPECT_STREQ(text, "FRAME.EXE programı çalıştırılamadı.");
  // Numbers always with a point, whatever the environment's locale; every placeholder takes its argument.
  FormatResString(text, sizeof text, IDS_CEILING_TITLE, "ZEMİN KAT", 3.5);
  EXPECT_STREQ(text, "ZEMİN KAT TAVANI,  3.50 KOTU");
}

TEST(ResStrings, TextsAreCutToTheDestinationAndNothingIsWrittenPastIt) {
  // Guard bytes after the destination show any write past its end.
  struct {
    char text[10];
    char guard[6];
  } buffer;
  // The text is filled without a terminator, so a cut text must bring its own. "GUARD" with its
  // terminator is exactly the 6 bytes of the guard, which lets it be compared as a string.
  const auto reset = [&buffer] {
    std::memset(buffer.text, 'x', sizeof buffer.text);
    std::memcpy(buffer.guard, "GUARD", sizeof buffer.guard);
  };
  reset();
  CopyResString(buffer.text, sizeof buffer.text, IDS_ENTER_NEW_VALUE);
  // Nine characters and the terminator fill the 10 bytes; ğ takes one byte.
  EXPECT_STREQ(buffer.text, "Yeni değe");
  EXPECT_STREQ(buffer.guard, "GUARD");

  reset();
  std::strcpy(buffer.text, "Kat ");
  AppendResString(buffer.text, sizeof buffer.text, IDS_APP_TITLE);
  // The size given to AppendResString is that of the whole buffer, not of the room left: "Kat "
  // takes 4 characters, so 5 of the title fit before the terminator.
  EXPECT_STREQ(buffer.text, "Kat orvST");
  EXPECT_STREQ(buffer.guard, "GUARD");

  reset();
  // The result still tells how long the whole text is, as snprintf does.
  EXPECT_EQ(FormatResString(buffer.text, sizeof buffer.text, IDS_NOT_FOUND, "KOLON-12"),
            static_cast<int>(std::strlen("KOLON-12 Bulunamadı.")));
  // The whole text has 20 characters, which is the result checked above, but only the first 9 fit.
  EXPECT_STREQ(buffer.text, "KOLON-12 ");
  EXPECT_STREQ(buffer.guard, "GUARD");

  reset();
  // With size 0 not even a terminator may be written, so the fill from reset must survive both
  // calls.
  FormatResString(buffer.text, 0, IDS_NOT_FOUND, "x");
  CopyResString(buffer.text, 0, IDS_APP_TITLE);
  EXPECT_EQ(buffer.text[0], 'x');
}

// Message boxes

TEST_F(WithShell, MessageBoxesShowTheTextWithTheApplicationTitleAndPassTypeAndAnswerThrough) {
  const FakeShell& shell = shell_;
  // Differs from the main frame's handle, so a box shown with the wrong owner is noticed.
  const HWND other = reinterpret_cast<HWND>(static_cast<uintptr_t>(0x815));
  struct Case {
    const char* name;
    // A plain function pointer, which only lambdas without captures convert to; that is why the
    // owner comes in as an argument.
    int (*show)(HWND other);
    const char* text;
    UINT type;
    int answer;
    HWND owner;
  };
  const Case cases[] = {
      {"by id", [](HWND) { return ShowMessageById(IDS_NOTHING_TO_UNDO, MB_OK | MB_ICONINFORMATION); },
       "Geri Alınacak Birşey Yok.", MB_OK | MB_ICONINFORMATION, IDOK, shell.mainFrame},
      {"text", [](HWND) { return ShowMessageText("Devam?", MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2); },
       "Devam?", MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2, IDNO, shell.mainFrame},
      {"by id for", [](HWND owner) { return ShowMessageByIdFor(owner, IDS_CANNOT_UNDO_CONTINUE, MB_YESNO); },
       "Bu işlemi geri alamazsınız.\nDevam etmek istiyor musunuz?", MB_YESNO, IDYES, other},
      {"text for no owner", [](HWND) { return ShowMessageTextFor(nullptr, "Kayıt", MB_RETRYCANCEL); }, "Kayıt",
       MB_RETRYCANCEL, IDRETRY, nullptr},
      {"missing id", [](HWND) { return ShowMessageById(kNoSuchString, MB_OKCANCEL | MB_ICONWARNING); }, "",
       MB_OKCANCEL | MB_ICONWARNING, IDCANCEL, shell.mainFrame},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The answer has to be set before the box is shown, because the call returns it at once.
    ScriptMessageBoxAnswer(c.answer);
    // Boxes of the earlier rows stay in the record, so each row checks that it added exactly one
    // and then reads the last.
    const size_t before = MessageBoxes().size();
    EXPECT_EQ(c.show(other), c.answer);
    ASSERT_EQ(MessageBoxes().size(), before + 1);
    const auto& box = MessageBoxes().back();
    EXPECT_EQ(box.text, c.text);
    EXPECT_EQ(box.caption, kTitle);
    EXPECT_EQ(box.type, c.type);
    EXPECT_EQ(box.owner, c.owner);
  }
}

TEST_F(WithShell, AFormattedMessageFillsItsPlaceholdersAndShowsUnderTheTitle) {
  char text[RES_STRING_SIZE];
  FormatResString(text, sizeof text, IDS_CEILING_TITLE, "1. KAT", 6.25);
  // Names the answer and the expected text ahead of the call that shows the box.
  orv::testing::ExpectMessageBox(IDOK, "1. KAT TAVANI,  6.25 KOTU");
  EXPECT_EQ(ShowMessageText(text, MB_OK | MB_ICONINFORMATION), IDOK);
  FormatResString(text, sizeof text, IDS_NOT_FOUND, "K-12");
  orv::testing::ExpectMessageBox(IDNO, "K-12 Bulunamadı.");
  EXPECT_EQ(ShowMessageTextFor(nullptr, text, MB_YESNO), IDNO);
  ASSERT_EQ(MessageBoxes().size(), 2u);
  EXPECT_EQ(MessageBoxes()[0].caption, kTitle);
  // ShowMessageText takes the main frame as owner by itself, while ShowMessageTextFor keeps the
  // owner it is given, even null.
  EXPECT_EQ(MessageBoxes()[0].owner, shell_.mainFrame);
  EXPECT_EQ(MessageBoxes()[1].caption, kTitle);
  EXPECT_EQ(MessageBoxes()[1].owner, nullptr);
}

// Uses no fixture, so no shell is registered and there is no main frame to ask for.
TEST(MessageBoxes, BeforeTheMainFrameExistsTheBoxHasNoOwner) {
  ScriptMessageBoxAnswer(IDOK);
  EXPECT_EQ(ShowMessageById(IDS_NOTHING_TO_REDO, MB_OK), IDOK);
  ASSERT_EQ(MessageBoxes().size(), 1u);
  EXPECT_EQ(MessageBoxes()[0].owner, nullptr);
  EXPECT_EQ(MessageBoxes()[0].text, "İleri Alınacak Birşey Yok.");
  EXPECT_EQ(MessageBoxes()[0].caption, kTitle);
}

// Number texts

TEST(NumberText, TrimmingDropsLeadingBlanksAndTrailingZerosOfDecimals) {
  // Trailing zeros go only when they are decimals: "12.500" becomes "12.5", but "120" keeps its
  // zero. A point left without decimals goes too, as in "3.000". The zero of "2.5e+10" belongs to
  // the exponent and stays.
  const struct {
    const char* text;
    const char* trimmed;
  } cases[] = {
      {"12.500", "12.5"}, {"3.000", "3"},       {"0.000", "0"},         {"120", "120"},  {"  7.250", "7.25"},
      {"5.", "5"},        {"100", "100"},       {".000", "."},          {"   12", "12"}, {"", ""},
      {"-0.500", "-0.5"}, {"10.0100", "10.01"}, {"2.5e+10", "2.5e+10"}, {"   ", ""},     {"1200.00", "1200"},
  };
  for (const auto& c : cases) {
    // Trimming works in place, so each literal is first copied into a writable buffer.
    char text[32];
    std::strcpy(text, c.text);
    TrimNumberText(text);
    EXPECT_STREQ(text, c.trimmed) << '"' << c.text << '"';
  }
}

TEST(NumberText, FormattedNumbersAreTrimmedAndHugeOnesShowAsInf) {
  char text[128];
  FormatDoubleTrimmed(text, "%f", 12.5);
  EXPECT_STREQ(text, "12.5");
  // The width of 8 pads this to "  -3.000"; trimming then removes both the leading blanks and the
  // decimals.
  FormatDoubleTrimmed(text, "%8.3f", -3.0);
  EXPECT_STREQ(text, "-3");
  FormatDoubleTrimmed(text, "%.0f", 1500.0);
  EXPECT_STREQ(text, "1500");

  // The largest magnitude written in digits lies between 1e50 and 1.1e50. Whatever is beyond it,
  // and NaN as well, shows as "inf" without a sign, so -1.1e50 reads the same as 1.1e50.
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0.25, "0.25"},
      {1e50, "100000000000000007629769841091887003294964970946560"},
      {1.1e50, "inf"},
      {-1e50, "-100000000000000007629769841091887003294964970946560"},
      {-1.1e50, "inf"},
      {std::numeric_limits<double>::quiet_NaN(), "inf"},
      {std::numeric_limits<double>::infinity(), "inf"},
  };
  for (const auto& c : cases) {
    FormatDoubleForItem(text, "%.2f", c.value);
    EXPECT_STREQ(text, c.text) << c.value;
  }
}

// The length of the text decides, not the value alone: 1e57 under "%f" is 58 digits, a point and 6
// decimals, 65 characters in all, so it is written as "1e+57", while 12.5 keeps its plain form.
TEST(NumberText, ANumberTooLongForTheSmallestBufferIsWrittenInTheShortestExponentFormThatFits) {
  // Callers give 64 bytes at least; "%f" of these takes up to 318.
  const struct {
    const char* format;
    double value;
    const char* text;
  } cases[] = {
      {"%f", 1e300, "1e+300"},
      {"%f", -1.7976931348623157e308, "-1.79769313486232e+308"},
      {"%9.3f", 123456789e60, "1.23456789e+68"},
      {"%f", 1e57, "1e+57"},
      {"%f", std::numeric_limits<double>::quiet_NaN(), "nan"},
      {"%f", -std::numeric_limits<double>::infinity(), "-inf"},
      {"%f", 12.5, "12.5"},
      {"%8.3f", -3.0, "-3"},
  };
  for (const auto& c : cases) {
    char text[80];
    std::memset(text, 'X', sizeof text);
    FormatDoubleTrimmed(text, c.format, c.value);
    EXPECT_STREQ(text, c.text) << c.format << ' ' << c.value;
    // The buffer is larger than the 64 bytes callers promise, so a write past that limit changes
    // an X here instead of damaging other memory.
    for (size_t i = 64; i < sizeof text; ++i) EXPECT_EQ(text[i], 'X') << "byte " << i << " of " << c.value;
  }
}

TEST(NumberText, RoundingTakesHalvesAwayFromZero) {
  const struct {
    // A negative count rounds to the left of the point: with -2, 1250 is 12.5 hundreds, which
    // rounds to 13 and gives 1300.
    int decimals;
    double x;
    double rounded;
  } cases[] = {
      {2, 0.125, 0.13},    {2, -0.125, -0.13},   {2, 0.0, 0.0},
      {1, 0.05, 0.1},      {0, -0.5, -1.0},      {0, 2.4999, 2.0},
      {3, 1.23449, 1.234}, {-2, 1250.0, 1300.0}, {0, 2147483000.4, 2147483000.0},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(RoundToDecimals(c.decimals, c.x), c.rounded) << c.x;
  // EXPECT_DOUBLE_EQ takes -0.0 and 0.0 as equal, so the sign of zero needs its own check.
  EXPECT_FALSE(std::signbit(RoundToDecimals(2, 0.0)));
  // Beyond 32 bits the value is still truncated the same way, not undefined.
  EXPECT_DOUBLE_EQ(RoundToDecimals(0, 1e12 + 0.7), 1e12 + 1);
  EXPECT_TRUE(std::isnan(RoundToDecimals(2, std::numeric_limits<double>::quiet_NaN())));
}

// Characters

TEST(UpperCaseTurkish, DottedAndDotlessIFollowTheProgramsRuleAndOthersTheSystemCasing) {
  // 0xDD is İ and 0xFD is ı. The small i gets the dotted capital and ı gets the plain I, while
  // capitals and digits come back unchanged.
  const struct {
    unsigned char in;
    unsigned char out;
  } cases[] = {
      {'i', 0xDD},  {0xFD, 'I'}, {'a', 'A'}, {'z', 'Z'}, {'I', 'I'}, {0xDD, 0xDD}, {'1', '1'}, {0xFE, 0xDE},  // ş
      {0xE7, 0xC7},                                                                                           // ç
      {0xF0, 0xD0},                                                                                           // ğ
      {0xF6, 0xD6},                                                                                           // ö
      {0xFC, 0xDC},                                                                                           // ü
  };
  for (const auto& c : cases) {
    // Letters above 0x7F are negative as signed char. Casting the result back to unsigned makes
    // 0xDD compare as 221 and not as -35.
    EXPECT_EQ(static_cast<unsigned char>(UpperCaseTurkish(static_cast<signed char>(c.in))), c.out)
        << static_cast<int>(c.in);
  }
}

// Number prompt

TEST_F(WithShell, AskNumberShowsTheTrimmedValueAndReturnsTheAnswer) {
  const HWND parent = reinterpret_cast<HWND>(static_cast<uintptr_t>(0x99));
  shell_.answer = "42.75";
  // Starts as the opposite of what is expected, so the test shows that AskNumber writes the flag
  // on a confirmed answer too.
  bool cancelled = true;
  EXPECT_DOUBLE_EQ(AskNumber(false, parent, 12.5, IDS_NEW_THICKNESS, &cancelled), 42.75);
  EXPECT_FALSE(cancelled);
  ASSERT_EQ(shell_.initialTexts.size(), 1u);
  EXPECT_EQ(shell_.initialTexts[0], "12.5");
  EXPECT_EQ(shell_.promptIds[0], IDS_NEW_THICKNESS);
  EXPECT_EQ(shell_.parents[0], parent);
  EXPECT_EQ(shell_.size, 255);

  // The default prompt, no parent (the shell parents the dialog to the main frame), no flag to set.
  shell_.answer = "abc";
  // A text with no number in it reads as 0. It counts as an answer here because the first
  // argument, false, does not reject zeros.
  EXPECT_EQ(AskNumber(false, nullptr, 3.0, -1, nullptr), 0.0);
  EXPECT_EQ(shell_.promptIds[1], IDS_ENTER_NEW_VALUE);
  EXPECT_EQ(shell_.parents[1], nullptr);
  EXPECT_EQ(shell_.initialTexts[1], "3");
}

TEST_F(WithShell, AskNumberOffersAHugeCurrentValueInItsExponentForm) {
  shell_.answerOk = false;
  bool cancelled = false;
  // On cancel the caller's own double comes back, not a number read again from the offered text.
  EXPECT_EQ(AskNumber(false, nullptr, -1e300, -1, &cancelled), -1e300);
  EXPECT_TRUE(cancelled);
  ASSERT_EQ(shell_.initialTexts.size(), 1u);
  EXPECT_EQ(shell_.initialTexts[0], "-1e+300");
}

TEST_F(WithShell, AskNumberKeepsTheValueOnCancelOrOnARejectedZero) {
  bool cancelled = false;
  shell_.answer = "0";
  // With the first argument true, a zero answer keeps the current value, yet the flag stays false
  // because the user did confirm.
  EXPECT_EQ(AskNumber(true, nullptr, 25.0, -1, &cancelled), 25.0);
  EXPECT_FALSE(cancelled);
  shell_.answer = "0.00000005";
  // 0.00000005 is close enough to zero to be rejected like it.
  EXPECT_EQ(AskNumber(true, nullptr, 25.0, -1, &cancelled), 25.0);
  shell_.answer = "0";
  EXPECT_EQ(AskNumber(false, nullptr, 25.0, -1, &cancelled), 0.0);

  shell_.answerOk = false;
  EXPECT_EQ(AskNumber(false, nullptr, -7.125, -1, &cancelled), -7.125);
  EXPECT_TRUE(cancelled);
  EXPECT_EQ(shell_.initialTexts.back(), "-7.125");
}

// With no shell registered no dialog can run, so the current value comes back and the flag is set,
// just as when the user cancels.
TEST(AskNumber, WithoutAShellThePromptReadsAsCancelled) {
  bool cancelled = false;
  EXPECT_EQ(AskNumber(false, nullptr, 1.5, -1, &cancelled), 1.5);
  EXPECT_TRUE(cancelled);
}

// Keys

TEST(Keys, AKeyIsDownExactlyWhileItIsHeld) {
  EXPECT_EQ(IsKeyDown(VK_SHIFT), 0);
  orv::testing::KeyDown(VK_SHIFT);
  // Only zero or nonzero is promised for the state, so the test does not compare with 1.
  EXPECT_NE(IsKeyDown(VK_SHIFT), 0);
  EXPECT_EQ(IsKeyDown(VK_CONTROL), 0);
  orv::testing::KeyUp(VK_SHIFT);
  EXPECT_EQ(IsKeyDown(VK_SHIFT), 0);
}

// Swaps

TEST(Swaps, EightByteValuesAndPointsExchange) {
  double a = 1.5, b = -2.25;
  SwapPair8(&a, &b);
  EXPECT_EQ(a, -2.25);
  EXPECT_EQ(b, 1.5);
  // The swap moves 8 bytes whatever their type: one double above, a pair of 32-bit integers here.
  int32_t p[2] = {1, 2}, q[2] = {3, 4};
  SwapPair8(p, q);
  EXPECT_EQ(p[0], 3);
  EXPECT_EQ(p[1], 4);
  EXPECT_EQ(q[0], 1);
  EXPECT_EQ(q[1], 2);

  Point3D u{1, 2, 3}, v{4, 5, 6};
  Point3D& first = SwapPoint3D(u, v);
  // The returned reference must be the first argument itself and not a copy, hence the comparison
  // of addresses.
  EXPECT_EQ(&first, &u);
  EXPECT_EQ(u.x, 4);
  EXPECT_EQ(u.z, 6);
  EXPECT_EQ(v.x, 1);
  EXPECT_EQ(v.y, 2);
}

// The empty context menu's resource: one pop-up whose first item is the placeholder the loader removes.
TEST(ContextMenu, ResourceHoldsOnePopupWithThePlaceholderFirst) {
  MenuTemplate menu;
  ASSERT_TRUE(LoadMenuTemplate(GetProgramInstance(), MAKEINTRESOURCE(IDR_CONTEXT_MENU), &menu));
  // Each of these checks ends the test on failure, so items[0] and its first child exist by the
  // time they are read.
  ASSERT_EQ(menu.items.size(), 1u);
  ASSERT_TRUE(menu.items[0].popup);
  ASSERT_EQ(menu.items[0].children.size(), 1u);
  EXPECT_EQ(menu.items[0].children[0].id, 12970u);
  EXPECT_EQ(menu.items[0].children[0].text, "boş");
}
