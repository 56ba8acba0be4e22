// The message box as a dialog: its buttons, default button, keyboard and layout, and its picture.
#include <gtest/gtest.h>

#include <string>

#include "platform/testing/Input.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/WindowCapture.h"
#include "platform/testing/WindowTest.h"
#include "platform/win32.h"
#include "tests/platform/controls/DialogTemplate.h"

namespace {

using orv::platform::RunMessageBoxDialog;
using orv::testing::ScriptModalDialog;

// Runs message boxes as real dialogs and checks what they show, how the keyboard and mouse answer
// them, and how they look. The modal tests first give ScriptModalDialog a callback that receives
// the dialog's handle, then call RunMessageBoxDialog, which returns once the callback's key or
// click has ended the box. The script has to be set first, because the call does not come back by
// itself. Its return value is the id of the button that answered. The picture test creates a box
// without running it and compares it with a golden image.
class MessageBoxDialogTest : public orv::testing::WindowTest {
 protected:
  static std::string Text(HWND w) {
    // The zeroed buffer makes a window without text read as an empty string; longer text is cut to
    // 255 bytes and the terminator.
    char buffer[256] = {};
    GetWindowTextA(w, buffer, sizeof buffer);
    return buffer;
  }
};

const char kCaption[] = "orvSTATİK WPX 99";

TEST_F(MessageBoxDialogTest, ShowsTheButtonsOfItsTypeWithTheDefaultOneFocused) {
  struct Case {
    UINT type;
    std::vector<std::string> labels;
    // One id serves three checks: the button with the focus, the dialog's default id and, since
    // Return presses that button, the answer returned.
    int focused;
  } cases[] = {
      {MB_OK, {"Tamam"}, IDOK},
      {MB_OKCANCEL | MB_DEFBUTTON2, {"Tamam", "İptal"}, IDCANCEL},
      {MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON3, {"&Evet", "&Hayır", "İptal"}, IDCANCEL},
      {MB_YESNO | MB_DEFBUTTON4, {"&Evet", "&Hayır"}, IDYES},  // no fourth button: the first is default
      {MB_RETRYCANCEL, {"&Yeniden Dene", "İptal"}, IDRETRY},
  };
  for (const Case& c : cases) {
    ScriptModalDialog([&](HWND dialog) {
      EXPECT_EQ(Text(dialog), kCaption);
      std::vector<std::string> labels;
      for (HWND w = GetWindow(dialog, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
        // The default push button answers with one of these bits and the other push buttons with
        // the other, so both are tested; the text and the icon have neither and are skipped.
        if (SendMessageA(w, WM_GETDLGCODE, 0, 0) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))
          labels.push_back(Text(w));
      }
      EXPECT_EQ(labels, c.labels) << c.type;
      EXPECT_EQ(GetDlgCtrlID(GetFocus()), c.focused) << c.type;
      // DM_GETDEFID puts the id in the low word and a "has a default" mark in the high word, so
      // the whole result would not equal the id.
      EXPECT_EQ(LOWORD(SendMessageA(dialog, DM_GETDEFID, 0, 0)), c.focused) << c.type;
      orv::testing::PressKey(VK_RETURN);
    });
    EXPECT_EQ(RunMessageBoxDialog(nullptr, "Devam edilsin mi?", kCaption, c.type), c.focused) << c.type;
  }
}

TEST_F(MessageBoxDialogTest, EscapeAnswersCancelOrOkAndAQuestionWaitsForItsAnswer) {
  struct Case {
    UINT type;
    int answer;
  } cases[] = {{MB_YESNOCANCEL, IDCANCEL}, {MB_OK, IDOK}, {MB_OKCANCEL, IDCANCEL}};
  for (const Case& c : cases) {
    // A box with OK alone has no Cancel to choose, so Escape answers IDOK there and IDCANCEL in
    // the other two.
    ScriptModalDialog([](HWND) { orv::testing::PressKey(VK_ESCAPE); });
    EXPECT_EQ(RunMessageBoxDialog(nullptr, "Metin", kCaption, c.type), c.answer) << c.type;
  }
  ScriptModalDialog([](HWND dialog) {
    orv::testing::PressKey(VK_ESCAPE);
    // Escape has to be handled before the next check; otherwise the box would be visible merely
    // because the key was still waiting.
    orv::testing::PumpUntilIdle();
    EXPECT_TRUE(IsWindowVisible(dialog)) << "Yes or No has no Cancel to fall back on";
    orv::testing::TypeText("h");  // the mnemonic of "&Hayır"
  });
  EXPECT_EQ(RunMessageBoxDialog(nullptr, "Kat silinsin mi?", kCaption, MB_YESNO), IDNO);
}

TEST_F(MessageBoxDialogTest, LongTextWrapsAndTheButtonsStayBelowIt) {
  std::string text;
  for (int i = 0; i < 12; ++i) text += "Kolon donatısı yeniden hesaplanacak. ";
  ScriptModalDialog([](HWND dialog) {
    // The text control has the id 0xFFFF, which is the usual -1 of static controls as 16 bits.
    HWND label = GetDlgItem(dialog, 0xFFFF);
    HWND ok = GetDlgItem(dialog, IDOK);
    RECT textRect, okRect, client;
    GetWindowRect(label, &textRect);
    GetWindowRect(ok, &okRect);
    GetClientRect(dialog, &client);
    EXPECT_LE(textRect.right - textRect.left, 420);
    EXPECT_GT(textRect.bottom - textRect.top, 30) << "the text runs over several lines";
    EXPECT_GT(okRect.top, textRect.bottom);
    // GetWindowRect gives screen coordinates, so the corner is converted before it is compared
    // with the client width; the button's width is the same in both.
    POINT okAt{okRect.left, okRect.top};
    ScreenToClient(dialog, &okAt);
    // For a centred button twice its left edge plus its width equals the client width. Rounding
    // may cost one pixel: a 75 pixel button in 300 starts at 112, and 224 + 75 is 299.
    EXPECT_NEAR(2 * okAt.x + (okRect.right - okRect.left), client.right, 1) << "a lone button sits in the middle";
    orv::testing::Click(ok, POINT{5, 5});
  });
  EXPECT_EQ(RunMessageBoxDialog(nullptr, text, kCaption, MB_OK | MB_ICONINFORMATION), IDOK);
}

// Ctrl+C copies the box to the clipboard, as the system's box does: its caption, its text and its buttons between
// rules, so that a person can paste a message into a report (and a test can read one on any display).
TEST_F(MessageBoxDialogTest, CtrlCCopiesTheCaptionTheTextAndTheButtons) {
  ScriptModalDialog([](HWND) {
    orv::testing::PressKeys({VK_CONTROL}, 'C');
    // Copying leaves the box open, so Escape is still needed to end it, and that gives the
    // IDCANCEL expected below.
    orv::testing::PressKey(VK_ESCAPE);
  });
  EXPECT_EQ(RunMessageBoxDialog(nullptr, "Kat silinsin mi?\nGeri alınamaz.", kCaption, MB_YESNOCANCEL), IDCANCEL);
  ASSERT_TRUE(OpenClipboard(nullptr));
  std::string copied;
  if (HANDLE block = GetClipboardData(CF_TEXT)) {
    // The block belongs to the clipboard: its text is copied into the string while locked, and the
    // handle is not freed here.
    copied = static_cast<const char*>(GlobalLock(block));
    GlobalUnlock(block);
  }
  CloseClipboard();
  // The button labels lose their ampersands and are each followed by three spaces. The line break
  // inside the message stays a bare \n, while the lines of the box itself end in \r\n.
  EXPECT_EQ(copied,
            "---------------------------\r\norvSTATİK WPX 99\r\n---------------------------\r\n"
            "Kat silinsin mi?\nGeri alınamaz.\r\n---------------------------\r\nEvet   Hayır   İptal   \r\n"
            "---------------------------\r\n");
}

// A box over a dialog gives the keyboard back to the control that had it once it is answered, whichever control the
// dialog itself would give it to: the field a person was typing into, not the dialog's first.
TEST_F(MessageBoxDialogTest, AnsweredItGivesTheKeyboardBackToTheControlThatHadIt) {
  orv::platform::RegisterDialogClasses();
  orv::testing::TemplateBuilder t(DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_VISIBLE, 160, 60, "Kat Genel Ayarları");
  t.Item("Edit", "İSİMSİZ PROJE", 101, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 7, 7, 100, 12)
      .Item("Edit", "2.8", 102, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 7, 24, 100, 12);
  // Returning FALSE for every message leaves them all to the default dialog handling.
  HWND dialog = CreateDialogIndirectParamA(nullptr, t.Get(), nullptr, [](HWND, UINT, WPARAM, LPARAM) -> INT_PTR {
    return FALSE;
  }, 0);
  ASSERT_NE(dialog, nullptr);
  const HWND height = GetDlgItem(dialog, 102);
  SetFocus(height);
  ASSERT_EQ(GetFocus(), height);
  ScriptModalDialog([](HWND) { orv::testing::PressKey(VK_RETURN); });
  EXPECT_EQ(RunMessageBoxDialog(dialog, "Yükseklik alanındaki değer geçersiz.", kCaption, MB_OK), IDOK);
  EXPECT_EQ(GetActiveWindow(), dialog);
  EXPECT_EQ(GetFocus(), height) << "the keyboard went to another control";
  DestroyWindow(dialog);
}

TEST_F(MessageBoxDialogTest, AQuestionBoxLooksAsItShould) {
  // This box has no modal loop, so the test pumps its messages itself, which gets it painted
  // before the comparison, and destroys it afterwards.
  HWND box = orv::platform::CreateMessageBoxDialog(nullptr, "Yapılan değişiklikler kaydedilsin mi?", kCaption,
                                                   MB_YESNOCANCEL | MB_ICONQUESTION);
  ASSERT_NE(box, nullptr);
  orv::testing::PumpUntilIdle();
  EXPECT_TRUE(orv::testing::WindowMatchesGolden(box, "platform/windowing/message-box-question"));
  DestroyWindow(box);
}

}  // namespace
