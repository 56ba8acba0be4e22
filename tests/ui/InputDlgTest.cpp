// The one-line input dialog, and number prompts answered through it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "foundation/TextUtils.h"
#include "platform/framework.h"
#include "platform/testing/Input.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/WindowTest.h"
#include "resources/shared.h"
#include "ui/InputDlg.h"
#include "ui/UiServices.h"

using orv::testing::ScriptModalDialog;

namespace {

// Answers the modal input dialog from a script and checks what comes back. A test registers its
// script before DoModal or AskNumber, because that call does not return until the dialog is
// closed; the script gets the dialog's window, reads the prompt and the edit through ItemText and
// ends it with a key or a click. The return value, the caller's buffer and the cancelled flag are
// checked afterwards.
std::string ItemText(HWND dialog, int item) {
  char text[300] = "";
  GetDlgItemTextA(dialog, item, text, sizeof text);
  return text;
}

class InputDialog : public orv::testing::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    SetShellServices(&services_);
  }
  void TearDown() override {
    // The shell was given the address of a fixture member, so it is cleared before that member
    // goes.
    SetShellServices(nullptr);
    WindowTest::TearDown();
  }
  CUiServices services_;
};

}  // namespace

TEST_F(InputDialog, ShowsThePromptAndTheTextAndOKCopiesAtMostSizeLessOneCharacters) {
  char name[18] = "1";
  CInputDlg dialog(IDS_ENTER_NEW_VALUE, name, sizeof name);
  ScriptModalDialog([](HWND window) {
    EXPECT_EQ(ItemText(window, IDC_INPUT_PROMPT), "Yeni değeri girin:");
    EXPECT_EQ(ItemText(window, IDC_INPUT_EDIT), "1");
    char caption[64];
    GetWindowTextA(window, caption, sizeof caption);
    EXPECT_STREQ(caption, "orvSTATİK WPX 99");
    SetFocus(GetDlgItem(window, IDC_INPUT_EDIT));
    // Selecting everything makes the typed text replace the "1", which would otherwise take one of
    // the 17 places.
    SendDlgItemMessageA(window, IDC_INPUT_EDIT, EM_SETSEL, 0, -1);
    orv::testing::TypeText("KİRİŞ-ABCDEFGHIJKLMNOP");  // more than the edit takes
    orv::testing::PressKey(VK_RETURN);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  // Of the 22 characters typed the first 17 are kept: 18 bytes less the terminator, with one byte
  // for a Turkish letter too.
  EXPECT_EQ(std::strlen(name), 17u);
  EXPECT_STREQ(name, "KİRİŞ-ABCDEFGHIJK");
}

TEST_F(InputDialog, CancelLeavesTheBufferAsItWas) {
  char text[20] = "Perde";
  CInputDlg dialog(IDS_NEW_THICKNESS, text, sizeof text);
  ScriptModalDialog([](HWND window) {
    EXPECT_EQ(ItemText(window, IDC_INPUT_PROMPT), "Yeni Kalınlık (mm) :");
    SetDlgItemTextA(window, IDC_INPUT_EDIT, "Kolon");
    orv::testing::PressKey(VK_ESCAPE);
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_STREQ(text, "Perde");
}

TEST_F(InputDialog, AskNumberOffersTheTrimmedValueAndReadsTheAnswer) {
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, "Ana", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
  ScriptModalDialog([&](HWND window) {
    EXPECT_EQ(GetParent(window), parent.m_hWnd);
    EXPECT_EQ(ItemText(window, IDC_INPUT_PROMPT), "Yeni Kalınlık (mm) :");
    EXPECT_EQ(ItemText(window, IDC_INPUT_EDIT), "12.5");
    SetDlgItemTextA(window, IDC_INPUT_EDIT, "42.75");
    orv::testing::Click(GetDlgItem(window, IDOK), POINT{4, 4});
  });
  // Starts as the opposite of the expected answer, so the check fails unless AskNumber writes the
  // flag.
  bool cancelled = true;
  EXPECT_DOUBLE_EQ(AskNumber(false, parent.m_hWnd, 12.5, IDS_NEW_THICKNESS, &cancelled), 42.75);
  EXPECT_FALSE(cancelled);
  EXPECT_EQ(GetFocus(), parent.m_hWnd);
  parent.DestroyWindow();
}

TEST_F(InputDialog, AskNumberKeepsTheValueOnCancelAndOnARejectedZero) {
  // A rejected zero hands back the old 25 but is not reported as cancelled. 0.00000005 counts as
  // zero too, so the comparison has a tolerance, while -3.5 passes: the size matters, not the
  // sign.
  const struct {
    const char* name;
    bool rejectZero;
    const char* typed;  // null: Cancel
    double result;
    bool cancelled;
  } cases[] = {
      {"cancel", false, nullptr, 25.0, true},
      {"zero rejected", true, "0", 25.0, false},
      {"tiny rejected", true, "0.00000005", 25.0, false},
      {"zero taken", false, "0", 0.0, false},
      {"letters read as zero", false, "abc", 0.0, false},
      {"negative", true, "-3.5", -3.5, false},
  };
  for (const auto& c : cases) {
    ScriptModalDialog([&](HWND window) {
      EXPECT_EQ(ItemText(window, IDC_INPUT_PROMPT), "Yeni değeri girin:") << c.name;
      EXPECT_EQ(ItemText(window, IDC_INPUT_EDIT), "25") << c.name;
      if (!c.typed) {
        orv::testing::Click(GetDlgItem(window, IDCANCEL), POINT{4, 4});
        return;
      }
      SetDlgItemTextA(window, IDC_INPUT_EDIT, c.typed);
      orv::testing::Click(GetDlgItem(window, IDOK), POINT{4, 4});
    });
    bool cancelled = !c.cancelled;
    // The prompt id -1 brings up the same text as IDS_ENTER_NEW_VALUE.
    EXPECT_EQ(AskNumber(c.rejectZero, nullptr, 25.0, -1, &cancelled), c.result) << c.name;
    EXPECT_EQ(cancelled, c.cancelled) << c.name;
  }
}
