// Wizards: Back, Next and Finish as the pages set them, refusals, the page a page sends the user to, and Cancel.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/framework.h"
#include "platform/testing/Input.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/WindowTest.h"
#include "tests/platform/framework/SheetTestPages.h"

namespace {

using orv::testing::ScriptModalDialog;
using sheets_test::CCountingPage;

// Drives a three-page wizard through its real buttons and checks which page is active, how the
// buttons look and what the pages were told. SetUp fills the sheet and switches it to wizard mode.
// A test hands its script to ScriptModalDialog before calling DoModal, because DoModal does not
// return until the dialog is closed, here by the script's last click. Checks inside the script see
// live windows; those after DoModal read its result and the counts logged by the pages.
class WizardTest : public orv::testing::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    const DWORD buttons[] = {PSWIZB_NEXT, PSWIZB_BACK | PSWIZB_NEXT, PSWIZB_BACK | PSWIZB_FINISH};
    for (int i = 0; i < 3; ++i) {
      pages_.push_back(std::make_unique<CCountingPage>("Geometri Kontrolü", i));
      pages_.back()->wizardButtons = buttons[i];
      // The sheet gets a raw pointer while pages_ keeps ownership. Growing the vector moves the
      // unique_ptrs, not the pages, so earlier pointers stay valid.
      sheet_.AddPage(pages_.back().get());
    }
    sheet_.SetWizardMode();
  }
  static void Press(HWND sheet, int id) {
    HWND button = GetDlgItem(sheet, id);
    // A failed ASSERT returns from Press alone; the calling script carries on.
    ASSERT_NE(button, nullptr);
    orv::testing::Click(button, POINT{5, 5});
    orv::testing::PumpUntilIdle();
  }
  static bool Shown(HWND sheet, int id) { return IsWindowVisible(GetDlgItem(sheet, id)) != 0; }
  static bool Enabled(HWND sheet, int id) { return IsWindowEnabled(GetDlgItem(sheet, id)) != 0; }
  CCountingPage& Page(int i) { return *pages_[static_cast<size_t>(i)]; }

  // Declared before sheet_ so that it is destroyed after it: the sheet holds pointers to these
  // pages.
  std::vector<std::unique_ptr<CCountingPage>> pages_;
  CPropertySheet sheet_{"Geometri Kontrolü"};
};

TEST_F(WizardTest, WalksBackAndNextAndOffersFinishOnTheLastPage) {
  ScriptModalDialog([&](HWND hWnd) {
    EXPECT_EQ(GetDlgItem(hWnd, AFX_IDC_TAB_CONTROL), nullptr);
    EXPECT_EQ(GetDlgItem(hWnd, IDOK), nullptr);
    EXPECT_EQ(sheet_.GetActiveIndex(), 0);
    EXPECT_FALSE(Enabled(hWnd, ID_WIZBACK));
    EXPECT_TRUE(Shown(hWnd, ID_WIZNEXT) && Enabled(hWnd, ID_WIZNEXT));
    EXPECT_FALSE(Shown(hWnd, ID_WIZFINISH));

    Press(hWnd, ID_WIZNEXT);
    EXPECT_EQ(sheet_.GetActiveIndex(), 1);
    EXPECT_TRUE(Enabled(hWnd, ID_WIZBACK));
    EXPECT_TRUE(IsWindowVisible(Page(1).GetSafeHwnd()));
    EXPECT_FALSE(IsWindowVisible(Page(0).GetSafeHwnd()));

    Press(hWnd, ID_WIZBACK);
    EXPECT_EQ(sheet_.GetActiveIndex(), 0);
    EXPECT_FALSE(Enabled(hWnd, ID_WIZBACK));

    Press(hWnd, ID_WIZNEXT);
    Press(hWnd, ID_WIZNEXT);
    EXPECT_EQ(sheet_.GetActiveIndex(), 2);
    EXPECT_FALSE(Shown(hWnd, ID_WIZNEXT));
    EXPECT_TRUE(Shown(hWnd, ID_WIZFINISH) && Enabled(hWnd, ID_WIZFINISH));
    // DM_GETDEFID puts a flag in the high word and the button's id in the low one.
    EXPECT_EQ(LOWORD(SendMessageA(hWnd, DM_GETDEFID, 0, 0)), ID_WIZFINISH);
    Press(hWnd, ID_WIZFINISH);
  });
  EXPECT_EQ(sheet_.DoModal(), ID_WIZFINISH);
  // The route is 0, 1, 0, 1, 2, so pages 0 and 1 are activated twice and page 2 once.
  EXPECT_EQ(Page(0).log.setActive, 2);
  EXPECT_EQ(Page(1).log.setActive, 2);
  EXPECT_EQ(Page(2).log.setActive, 1);
  EXPECT_EQ(Page(0).log.killActive, 2) << "leaving a page asks it, going back as going on";
}

TEST_F(WizardTest, APageCanKeepTheUserWhereHeIsOrSendHimElsewhere) {
  Page(0).refuseNext = true;
  ScriptModalDialog([&](HWND hWnd) {
    Press(hWnd, ID_WIZNEXT);
    EXPECT_EQ(sheet_.GetActiveIndex(), 0);
    // No window yet: a page's window is created when the page is first shown.
    EXPECT_EQ(Page(1).GetSafeHwnd(), nullptr);
    Page(0).refuseNext = false;
    Page(0).refuseToLeave = true;
    Press(hWnd, ID_WIZNEXT);
    EXPECT_EQ(sheet_.GetActiveIndex(), 0);
    Page(0).refuseToLeave = false;
    sheet_.PressButton(PSBTN_NEXT);
    EXPECT_EQ(sheet_.GetActiveIndex(), 1);
    sheet_.SetWizardButtons(PSWIZB_BACK | PSWIZB_DISABLEDFINISH);
    EXPECT_TRUE(Shown(hWnd, ID_WIZFINISH));
    EXPECT_FALSE(Enabled(hWnd, ID_WIZFINISH));
    // Setting the finish text also enables Finish and hides Back, overriding the button set above.
    sheet_.SetFinishText("Kapat");
    EXPECT_TRUE(Enabled(hWnd, ID_WIZFINISH));
    EXPECT_FALSE(Shown(hWnd, ID_WIZBACK));
    char text[16];
    GetDlgItemTextA(hWnd, ID_WIZFINISH, text, sizeof text);
    EXPECT_STREQ(text, "Kapat");
    Press(hWnd, IDCANCEL);
  });
  EXPECT_EQ(sheet_.DoModal(), IDCANCEL);
  EXPECT_EQ(Page(0).log.cancel, 1);
  EXPECT_EQ(Page(1).log.cancel, 1);
  // Page 2 was never reached, so Cancel does not notify it.
  EXPECT_EQ(Page(2).log.cancel, 0);
  EXPECT_EQ(Page(0).log.ok, 0);
}

}  // namespace
