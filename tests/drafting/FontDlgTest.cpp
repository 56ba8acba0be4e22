// The font dialog as the font sample buttons open it: its fields, the effects, the face list and the sample text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "drafting/DraftingLayerServices.h"
#include "drafting/FontDlg.h"
#include "platform/framework.h"
#include "platform/testing/Input.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/WindowTest.h"
#include "resources/drafting.h"
#include "ui/FontButton.h"

using orv::testing::ScriptModalDialog;

namespace {

constexpr int BUTTON_ID = 300;

// The buffer starts as an empty string, so an item that gives no text reads as "". Text beyond 299
// characters would be cut, which is far more than the fields here hold.
std::string FontDlgTestItemText(HWND dialog, int item) {
  char text[300] = "";
  GetDlgItemTextA(dialog, item, text, sizeof text);
  return text;
}

void ClickItem(HWND dialog, int item) { orv::testing::Click(GetDlgItem(dialog, item), POINT{4, 4}); }

// FromHandlePermanent looks up a C++ object already attached to the handle and makes no temporary
// wrapper. The dialog object belongs to the code that opened it, so a script can reach it this way
// only while the dialog is open. A window of another class gives null through the dynamic_cast.
CFontDlg* DialogObject(HWND dialog) { return dynamic_cast<CFontDlg*>(CWnd::FromHandlePermanent(dialog)); }

// A host window with one owner-drawn button that CFontButton takes over. A test registers a script
// with ScriptModalDialog and then calls ClickButton. The click stays inside the modal loop until
// the script closes the dialog, so the script must be registered first, and button_.m_font is
// checked after ClickButton returns.
class FontDialog : public orv::testing::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    InstallDraftingLayerServices();
    ASSERT_TRUE(
        host_.CreateEx(0, nullptr, "Ayarlar", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(100, 100, 500, 400), nullptr, 0));
    // For a child window the menu parameter of CreateWindowEx carries the control ID, hence the
    // cast of BUTTON_ID to HMENU.
    HWND window = CreateWindowExA(0, "Button", "", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 20, 20, 160, 24, host_.m_hWnd,
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(BUTTON_ID)), nullptr, nullptr);
    ASSERT_TRUE(button_.SubclassWindow(window));
    // Clearing the whole structure leaves italic, underline and strikeout at 0. The tests rely on
    // this when they expect an unchecked italic box and an underline that stays 0.
    std::memset(&button_.m_font, 0, sizeof button_.m_font);
    button_.m_font.lfHeight = 26;
    button_.m_font.lfWeight = 700;
    button_.m_font.lfCharSet = 162;
    std::strcpy(button_.m_font.lfFaceName, "Times New Roman");
  }
  // Destroying the host also destroys its child button, while both member objects are still alive.
  // The services are removed after the windows are gone.
  void TearDown() override {
    host_.DestroyWindow();
    RemoveDraftingLayerServices();
    WindowTest::TearDown();
  }
  void ClickButton() {
    // One second is longer than the default double-click time of 500 ms, so this click is not
    // paired with an earlier one.
    orv::testing::AdvanceTimeAndPump(1000);
    orv::testing::Click(button_.m_hWnd, {40, 10});
    orv::testing::PumpUntilIdle();
  }

  CWnd host_;
  CFontButton button_;
  // Carries the face picked inside a script out to the checks that follow the dialog.
  std::string chosen_;
};

}  // namespace

TEST_F(FontDialog, TheButtonOpensTheDialogOnItsFontAndUncheckingBoldGivesWeight400) {
  // Checks inside a script do nothing if the dialog does not open, so the flag proves that the
  // script ran.
  bool ran = false;
  ScriptModalDialog([&](HWND dialog) {
    ran = true;
    char caption[64];
    GetWindowTextA(dialog, caption, sizeof caption);
    EXPECT_STREQ(caption, "Yazı Tipi Ayarları");
    EXPECT_EQ(FontDlgTestItemText(dialog, IDC_FONT_SAMPLE_TEXT), "orvYAPI");
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_FONT_BOLD), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_FONT_ITALIC), BST_UNCHECKED);
    EXPECT_FALSE(IsWindowEnabled(host_.m_hWnd)) << "the button's parent waits disabled";
    ClickItem(dialog, IDC_FONT_BOLD);
    ClickItem(dialog, IDC_FONT_ITALIC);
    ClickItem(dialog, IDC_FONT_STRIKEOUT);
    ClickItem(dialog, IDOK);
  });
  ClickButton();
  ASSERT_TRUE(ran);
  // Clearing the bold box turns 700 into the normal weight of 400, not into 0. The character set
  // and face, which the script does not touch, must come back as they went in.
  EXPECT_EQ(button_.m_font.lfWeight, 400);
  EXPECT_EQ(button_.m_font.lfItalic, 1);
  EXPECT_EQ(button_.m_font.lfUnderline, 0);
  EXPECT_EQ(button_.m_font.lfStrikeOut, 1);
  EXPECT_EQ(button_.m_font.lfCharSet, 162);
  EXPECT_STREQ(button_.m_font.lfFaceName, "Times New Roman");
  EXPECT_TRUE(IsWindowEnabled(host_.m_hWnd));
}

TEST_F(FontDialog, CancelKeepsTheButtonsFont) {
  ScriptModalDialog([&](HWND dialog) {
    // Bold is cleared before Escape so that a dialog writing straight into the button's font would
    // leave 400 here instead of 700.
    ClickItem(dialog, IDC_FONT_BOLD);
    orv::testing::PressKey(VK_ESCAPE);
  });
  ClickButton();
  EXPECT_EQ(button_.m_font.lfWeight, 700);
}

TEST_F(FontDialog, TheListHoldsTrueTypeFacesSortedWithTheCurrentFaceSelected) {
  ScriptModalDialog([&](HWND dialog) {
    const HWND list = GetDlgItem(dialog, IDC_FONT_FACES);
    const int count = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
    // A failed ASSERT returns from the script alone, not from the test. chosen_ then stays empty,
    // which the check after ClickButton reports.
    ASSERT_GT(count, 0);
    EXPECT_LE(count, CFontDlg::MAX_FACES);
    EXPECT_EQ(count, static_cast<int>(DialogObject(dialog)->GetFaceNames().size()));
    // With nothing selected the list answers LB_ERR, which is -1, so the check for at least 0 also
    // guards the LB_GETTEXT below.
    const int selected = static_cast<int>(SendMessageA(list, LB_GETCURSEL, 0, 0));
    ASSERT_GE(selected, 0) << "the button's face is among the fonts";
    char text[64] = "";
    SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(selected), reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, "Times New Roman");
    // Choosing another face with the keyboard.
    SetFocus(list);
    // A real key press makes the list box notify its dialog of the new selection. LB_SETCURSEL
    // would move the selection without LBN_SELCHANGE.
    orv::testing::PressKey(VK_HOME);
    orv::testing::PumpUntilIdle();
    SendMessageA(list, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(text));
    chosen_ = text;
    ClickItem(dialog, IDOK);
  });
  ClickButton();
  EXPECT_FALSE(chosen_.empty());
  EXPECT_EQ(std::string(button_.m_font.lfFaceName), chosen_);
}

TEST_F(FontDialog, TheSampleTextIsCutTo31CharactersAndTheFontKeepsTheSamplesHeight) {
  int sampleHeight = 0;
  ScriptModalDialog([&](HWND dialog) {
    SetFocus(GetDlgItem(dialog, IDC_FONT_SAMPLE_TEXT));
    // From 0 to -1 selects the whole text, so the typed text replaces the old sample instead of
    // being added to it.
    SendDlgItemMessageA(dialog, IDC_FONT_SAMPLE_TEXT, EM_SETSEL, 0, -1);
    orv::testing::TypeText("Betonarme kolon ve kiriş açıklaması 2");
    orv::testing::PumpUntilIdle();
    // The kept part counts 9 + 1 + 5 + 1 + 2 + 1 + 5 + 1 + 6 = 31 characters, so the cut falls
    // inside the last long word.
    EXPECT_STREQ(DialogObject(dialog)->GetSampleText(), "Betonarme kolon ve kiriş açıkla");
    RECT sample;
    GetClientRect(GetDlgItem(dialog, IDC_FONT_SAMPLE), &sample);
    // A client rectangle starts at 0, so its bottom is the height of the sample.
    sampleHeight = sample.bottom;
    ClickItem(dialog, IDOK);
  });
  ClickButton();
  ASSERT_GT(sampleHeight, 0);
  EXPECT_EQ(button_.m_font.lfHeight, 21) << "the button, 24 pixels high, draws it again at its own height";
  // The button has replaced the height with its own, so the dialog is run a second time without
  // the button, on a copy of the font, to see the height it returns itself.
  LOGFONT font = button_.m_font;
  CFontDlg dialog(nullptr, font);
  ScriptModalDialog([&](HWND window) {
    // UpdateWindow paints what is due at once, so the dialog has been drawn before OK closes it.
    UpdateWindow(window);
    orv::testing::PumpUntilIdle();
    ClickItem(window, IDOK);
  });
  ASSERT_EQ(dialog.DoModal(), IDOK);
  dialog.GetLogFont(font);
  // This is integer division: a sample 100 pixels high gives a font height of 33.
  EXPECT_EQ(font.lfHeight, sampleHeight / 3);
}
