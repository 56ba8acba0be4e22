// The keyboard of a property sheet: Tab and mnemonics reach the controls of the page shown, Ctrl+Tab and
// Ctrl+PageDown change pages, F1 asks the focused control for help and the page answers.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/framework.h"
#include "platform/testing/Input.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/WindowTest.h"
#include "tests/platform/framework/SheetTestPages.h"

namespace {

using orv::testing::PressKey;
using orv::testing::PressKeys;
using orv::testing::ScriptModalDialog;
using sheets_test::CCountingPage;

// Keeps what WM_HELP told the page.
class CHelpPage : public CCountingPage {
 public:
  using CCountingPage::CCountingPage;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_HELP && lParam) helpAsked.push_back(*reinterpret_cast<const HELPINFO*>(lParam));
    return CCountingPage::WindowProc(message, wParam, lParam);
  }
  std::vector<HELPINFO> helpAsked;
};

// Handles the queued input as the sheet's modal loop does, so a script can look between keys.
void PumpSheet(HWND sheet) {
  MSG msg{};
  while (IsWindow(sheet) && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
    orv::platform::HandleModalMessage(sheet, &msg);
}

class SheetKeysTest : public orv::testing::WindowTest {
 protected:
  SheetKeysTest() {
    for (int i = 0; i < 3; ++i) pages_.push_back(std::make_unique<CHelpPage>(i == 1 ? "Kirişler" : "Kolonlar", i));
    for (auto& page : pages_) sheet_.AddPage(page.get());
  }
  HWND PageItem(int page, int id) { return GetDlgItem(pages_[static_cast<size_t>(page)]->GetSafeHwnd(), id); }
  std::vector<std::unique_ptr<CHelpPage>> pages_;
  CPropertySheet sheet_{"Ayarlar"};
};

TEST_F(SheetKeysTest, TabMovesThroughThePageControlsAndOnToTheSheet) {
  ScriptModalDialog([&](HWND hWnd) {
    SetFocus(PageItem(0, 100));
    PressKey(VK_TAB);
    PumpSheet(hWnd);
    EXPECT_EQ(GetFocus(), PageItem(0, 101));
    PressKey(VK_TAB);
    PumpSheet(hWnd);
    EXPECT_EQ(GetFocus(), GetDlgItem(hWnd, AFX_IDC_TAB_CONTROL));
    PressKeys({VK_SHIFT}, VK_TAB);
    PumpSheet(hWnd);
    EXPECT_EQ(GetFocus(), PageItem(0, 101));
    PressKey(VK_ESCAPE);
  });
  EXPECT_EQ(sheet_.DoModal(), IDCANCEL);
}

TEST_F(SheetKeysTest, MnemonicsOfThePageShownWorkWithAltAndAsPlainLettersOffAnEdit) {
  ScriptModalDialog([&](HWND hWnd) {
    SetFocus(GetDlgItem(hWnd, IDOK));
    // "&Yükseklik" labels the edit after it.
    PressKeys({VK_MENU}, 'Y');
    PumpSheet(hWnd);
    EXPECT_EQ(GetFocus(), PageItem(0, 100));
    PressKeys({VK_MENU}, 'P');
    PumpSheet(hWnd);
    EXPECT_EQ(IsDlgButtonChecked(pages_[0]->GetSafeHwnd(), 101), BST_CHECKED);
    // The check box has the focus now and wants no characters: a plain letter is its mnemonic.
    PressKey('P');
    PumpSheet(hWnd);
    EXPECT_EQ(IsDlgButtonChecked(pages_[0]->GetSafeHwnd(), 101), BST_UNCHECKED);
    PressKey(VK_ESCAPE);
  });
  EXPECT_EQ(sheet_.DoModal(), IDCANCEL);
}

TEST_F(SheetKeysTest, CtrlTabAndCtrlPageKeysChangePagesRoundTheRow) {
  struct Case {
    bool shift;
    int key;
    int expected;
  };
  const Case cases[] = {{false, VK_TAB, 1}, {false, VK_NEXT, 2},  {false, VK_TAB, 0},
                        {true, VK_TAB, 2},  {false, VK_PRIOR, 1}, {true, VK_TAB, 0}};
  ScriptModalDialog([&](HWND hWnd) {
    SetFocus(PageItem(0, 100));
    for (const Case& c : cases) {
      if (c.shift)
        PressKeys({VK_CONTROL, VK_SHIFT}, c.key);
      else
        PressKeys({VK_CONTROL}, c.key);
      PumpSheet(hWnd);
      EXPECT_EQ(sheet_.GetActiveIndex(), c.expected);
    }
    // The focus followed into the page shown.
    EXPECT_EQ(GetFocus(), PageItem(0, 100));
    PressKey(VK_ESCAPE);
  });
  EXPECT_EQ(sheet_.DoModal(), IDCANCEL);
  EXPECT_EQ(pages_[1]->log.killActive, 2);
}

TEST_F(SheetKeysTest, F1AsksAboutTheFocusedControlAndThePageAnswers) {
  ScriptModalDialog([&](HWND hWnd) {
    SetFocus(PageItem(0, 100));
    PressKey(VK_F1);
    PumpSheet(hWnd);
    PressKey(VK_ESCAPE);
  });
  EXPECT_EQ(sheet_.DoModal(), IDCANCEL);
  ASSERT_EQ(pages_[0]->helpAsked.size(), 1u);
  const HELPINFO& info = pages_[0]->helpAsked[0];
  EXPECT_EQ(info.cbSize, sizeof(HELPINFO));
  EXPECT_EQ(info.iContextType, HELPINFO_WINDOW);
  EXPECT_EQ(info.iCtrlId, 100);
  EXPECT_EQ(pages_[0]->log.help, 1);
}

}  // namespace
