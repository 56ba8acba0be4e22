// Message boxes answer from the test's script, in order, and an unscripted one fails the test instead of hanging.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "platform/testing/PlatformTest.h"
#include "platform/win32.h"

using orv::testing::MessageBoxes;
using orv::testing::ScriptMessageBoxAnswer;

// Checks that message boxes, beeps, sounds and help calls made under test are answered and
// recorded without a person. Answers are queued before a box is shown, MessageBoxA uses them first
// to last, and MessageBoxes() lists what was shown. Where a failure is the wanted result,
// EXPECT_NONFATAL_FAILURE catches it so that the test itself passes. The tests count records from
// zero, so they depend on starting with empty lists.
TEST(MessageBox, ScriptedAnswersArriveInOrderAndBoxesAreRecorded) {
  ScriptMessageBoxAnswer(IDYES);
  ScriptMessageBoxAnswer(IDCANCEL);
  ScriptMessageBoxAnswer(IDRETRY);
  EXPECT_EQ(MessageBoxA(nullptr, "Kaydedilsin mi?", "orvSTATİK", MB_YESNOCANCEL | MB_ICONQUESTION), IDYES);
  EXPECT_EQ(MessageBoxA(nullptr, "İkinci", "Başlık", MB_OKCANCEL), IDCANCEL);
  EXPECT_EQ(MessageBoxA(nullptr, "Üçüncü", nullptr, MB_RETRYCANCEL | MB_ICONEXCLAMATION | MB_DEFBUTTON2), IDRETRY);
  ASSERT_EQ(MessageBoxes().size(), 3u);
  EXPECT_EQ(MessageBoxes()[0].text, "Kaydedilsin mi?");
  EXPECT_EQ(MessageBoxes()[0].caption, "orvSTATİK");
  EXPECT_EQ(MessageBoxes()[0].type, MB_YESNOCANCEL | MB_ICONQUESTION);
  EXPECT_EQ(MessageBoxes()[1].caption, "Başlık");
  EXPECT_EQ(MessageBoxes()[2].caption, "Error");  // a null caption reads "Error", as on Windows
  // The type packs buttons, icon and default button into separate bits, and a mask takes out one
  // of them: 5 | 0x30 | 0x100 is 0x135, which gives 0x30 here and 0x100 with MB_DEFMASK.
  EXPECT_EQ(MessageBoxes()[2].type & MB_ICONMASK, MB_ICONEXCLAMATION);
  EXPECT_EQ(MessageBoxes()[2].type & MB_DEFMASK, MB_DEFBUTTON2);
  EXPECT_EQ(orv::testing::PendingMessageBoxAnswers(), 0u);
}

TEST(MessageBox, UnscriptedBoxFailsTheTestWithItsTextAndCaption) {
  int answer = 0;
  // The macro wants exactly one non-fatal failure containing this text. The box still returns
  // after failing, so its answer can be checked below.
  EXPECT_NONFATAL_FAILURE(answer = MessageBoxA(nullptr, "Dosya yazilamadi", "Kayit hatasi", MB_YESNO),
                          "Unscripted message box \"Kayit hatasi\": \"Dosya yazilamadi\"");
  EXPECT_EQ(answer, IDNO);
  ASSERT_EQ(MessageBoxes().size(), 1u);
  EXPECT_FALSE(MessageBoxes()[0].scripted);
}

TEST(MessageBox, ReportsShowTurkishTextReadably) {
  // The report is expected in UTF-8, where C4 B1 is the dotless i, and with the line break written
  // out as a backslash and an n.
  EXPECT_NONFATAL_FAILURE(MessageBoxA(nullptr, "Dosya yazılamadı\nTekrar?", "Kayıt", MB_OK),
                          "\"Kay\xC4\xB1t\": \"Dosya yaz\xC4\xB1lamad\xC4\xB1\\nTekrar?\"");
}

TEST(MessageBox, UnscriptedBoxesGetTheAnswerThatDeclines) {
  // Cancel declines where there is one, then No or Abort; a box with OK alone can answer nothing
  // else.
  const struct {
    UINT type;
    int answer;
  } cases[] = {{MB_OK, IDOK},    {MB_OKCANCEL, IDCANCEL},   {MB_ABORTRETRYIGNORE, IDABORT}, {MB_YESNOCANCEL, IDCANCEL},
               {MB_YESNO, IDNO}, {MB_RETRYCANCEL, IDCANCEL}};
  for (const auto& c : cases) {
    int answer = 0;
    // The added icon must not disturb the choice by buttons: MB_YESNO | MB_ICONHAND is 0x14 and
    // still answers IDNO.
    EXPECT_NONFATAL_FAILURE(answer = MessageBoxA(nullptr, "x", "y", c.type | MB_ICONHAND), "Unscripted");
    EXPECT_EQ(answer, c.answer) << "type " << c.type;
  }
}

TEST(MessageBox, AnswerThatIsNotAButtonFailsAndDeclines) {
  // An OK and Cancel box has no Yes, so this answer is refused and the box gives its declining
  // one.
  ScriptMessageBoxAnswer(IDYES);
  int answer = 0;
  EXPECT_NONFATAL_FAILURE(answer = MessageBoxA(nullptr, "Devam?", "Soru", MB_OKCANCEL), "is not a button");
  EXPECT_EQ(answer, IDCANCEL);
}

TEST(MessageBox, ExpectedTextIsChecked) {
  // The expected text need only occur within the box's text: "kaydedilsin mi" is found in "Proje
  // kaydedilsin mi?".
  orv::testing::ExpectMessageBox(IDYES, "kaydedilsin mi");
  EXPECT_EQ(MessageBoxA(nullptr, "Proje kaydedilsin mi?", "orv", MB_YESNO), IDYES);
  orv::testing::ExpectMessageBox(IDNO, "silinsin mi");
  int answer = 0;
  EXPECT_NONFATAL_FAILURE(
      answer = MessageBoxA(nullptr, "Proje kaydedilsin mi?", "orv", MB_YESNO),
      "Expected a message box with \"silinsin mi\", got message box \"orv\": \"Proje kaydedilsin mi?\"");
  // IDNO is both the answer scripted here and the one an unscripted Yes/No box gives.
  EXPECT_EQ(answer, IDNO);
}

TEST(MessageBox, ConstantsHaveTheirWindowsValues) {
  // Buttons count up from 0, icons in steps of 0x10, and default button and modality use higher
  // digits, so one value of each can be combined with |.
  EXPECT_EQ(MB_OK, 0u);
  EXPECT_EQ(MB_OKCANCEL, 1u);
  EXPECT_EQ(MB_ABORTRETRYIGNORE, 2u);
  EXPECT_EQ(MB_YESNOCANCEL, 3u);
  EXPECT_EQ(MB_YESNO, 4u);
  EXPECT_EQ(MB_RETRYCANCEL, 5u);
  EXPECT_EQ(MB_ICONHAND, 0x10u);
  EXPECT_EQ(MB_ICONQUESTION, 0x20u);
  EXPECT_EQ(MB_ICONEXCLAMATION, 0x30u);
  EXPECT_EQ(MB_ICONASTERISK, 0x40u);
  EXPECT_EQ(MB_DEFBUTTON2, 0x100u);
  EXPECT_EQ(MB_SYSTEMMODAL, 0x1000u);
  EXPECT_EQ(MB_TASKMODAL, 0x2000u);
  const int ids[] = {IDOK, IDCANCEL, IDABORT, IDRETRY, IDIGNORE, IDYES, IDNO};
  // The ids run without a gap from IDOK, 1, to IDNO, 7; IDRETRY at index 3 is 4.
  for (int i = 0; i < 7; ++i) EXPECT_EQ(ids[i], i + 1);
}

TEST(MessageBox, ShowingABoxDoesNotMoveTheVirtualClock) {
  // Peeking does not step the clock, so equal readings before and after mean that the box took no
  // virtual time.
  const DWORD before = orv::platform::PeekVirtualClock();
  ScriptMessageBoxAnswer(IDOK);
  MessageBoxA(nullptr, "Bilgi", "orv", MB_OK | MB_ICONINFORMATION);
  EXPECT_EQ(orv::platform::PeekVirtualClock(), before);
}

// A box shown inside a fixture test is answered the same way; answers left over fail the test at its end.
class MessageBoxFixture : public orv::testing::PlatformTest {};

TEST_F(MessageBoxFixture, ResponderWorksInsideTheFixture) {
  ScriptMessageBoxAnswer(IDNO);
  EXPECT_EQ(MessageBox(nullptr, "Silinsin mi?", "Sil", MB_YESNO), IDNO);
}

TEST(MessageBeep, BeepsAndSoundsAreRecorded) {
  MessageBeep(MB_ICONEXCLAMATION);
  MessageBeep(0xFFFFFFFFu);
  EXPECT_EQ(orv::testing::Headless().Beeps(), (std::vector<UINT>{MB_ICONEXCLAMATION, 0xFFFFFFFFu}));
}

TEST(PlaySound, MenuAliasesPlayAndUnknownAliasesFallBackOrStaySilent) {
  EXPECT_TRUE(PlaySoundA("MenuPopup", nullptr, SND_ASYNC | SND_NODEFAULT | SND_ALIAS));
  // The alias is found without regard to case and without SND_ALIAS, and is recorded in its own
  // spelling, "MenuCommand".
  EXPECT_TRUE(PlaySoundA("menucommand", nullptr, SND_ASYNC | SND_NODEFAULT));
  EXPECT_FALSE(PlaySoundA("NoSuchSound", nullptr, SND_ASYNC | SND_NODEFAULT | SND_ALIAS));
  // Without SND_NODEFAULT an unknown name plays the default sound, recorded as "SystemDefault".
  EXPECT_TRUE(PlaySoundA("NoSuchSound", nullptr, SND_ASYNC | SND_ALIAS));
  EXPECT_TRUE(PlaySoundA(nullptr, nullptr, 0));
  const auto& sounds = orv::testing::Headless().Sounds();
  // Five calls leave four records: the unknown alias with SND_NODEFAULT played nothing, while the
  // null name is recorded as an empty one.
  ASSERT_EQ(sounds.size(), 4u);
  EXPECT_EQ(sounds[0].name, "MenuPopup");
  EXPECT_EQ(sounds[1].name, "MenuCommand");
  EXPECT_EQ(sounds[2].name, "SystemDefault");
  EXPECT_EQ(sounds[3].name, "");
}

TEST(WinHelp, HelpFilesCannotBeShownButQuitSucceeds) {
  EXPECT_FALSE(WinHelpA(nullptr, "orvyapi.hlp", HELP_FINDER, 0));
  EXPECT_FALSE(WinHelpA(nullptr, "orvw.hlp", HELP_CONTEXT, 1234));
  EXPECT_TRUE(WinHelpA(nullptr, "orvw.hlp", HELP_QUIT, 0));
  const auto& calls = orv::testing::Headless().HelpCalls();
  // Refused help calls are recorded along with the one that succeeds.
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].file, "orvyapi.hlp");
  EXPECT_EQ(calls[0].command, HELP_FINDER);
  EXPECT_EQ(calls[1].data, 1234u);
}

TEST(WinHelp, ContextHelpRemembersItsFile) {
  EXPECT_TRUE(InitContextHelp("orvw.hlp", 1));
  EXPECT_EQ(orv::platform::ContextHelpFile(), "orvw.hlp");
  EXPECT_EQ(orv::platform::ContextHelpMode(), 1);
}
