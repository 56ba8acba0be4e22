// The sheet base: every page ready before it shows, the last page remembered, no Apply, extra buttons in the row,
// and help asked for on a page answered.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "foundation/ShellServices.h"
#include "model/GeneralOptions.h"
#include "platform/framework.h"
#include "platform/testing/Input.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/PlatformTest.h"
#include "platform/testing/WindowTest.h"
#include "resources/shared.h"
#include "ui/BaseSheet.h"

using orv::testing::ScriptModalDialog;

namespace {

// A page from a template in memory that counts its initialisations.
class CTestPage : public COrvPropertyPage {
 public:
  explicit CTestPage(const std::string& title)
      : page_(std::make_unique<orv::platform::DialogTemplateWriter>(WS_CHILD | WS_CAPTION, 0, 0, 0, 180, 90, title)) {
    page_->Item("Edit", "25", 100, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 10, 10, 60, 12);
    m_psp.dwFlags |= PSP_DLGINDIRECT;
    m_psp.pResource = page_->Get();
  }
  BOOL OnInitDialog() override {
    ++initialised;
    return COrvPropertyPage::OnInitDialog();
  }
  int initialised = 0;

 private:
  std::unique_ptr<orv::platform::DialogTemplateWriter> page_;
};

// A sheet of three pages.
struct TestSheet {
  explicit TestSheet(int* remembered) : sheet(IDS_APP_TITLE, remembered, nullptr) {
    for (CTestPage* page : {&first, &second, &third}) sheet.AddPage(page);
  }
  CTestPage first{"Genel"};
  CTestPage second{"Kolon"};
  CTestPage third{"Kiriş"};
  CBaseSheet sheet;
};

class BaseSheet : public orv::testing::WindowTest {
 protected:
  void TearDown() override {
    g_generalOptions = savedOptions_;
    WindowTest::TearDown();
  }
  // Opens a sheet remembering into `remembered`, notes the page it opens on, leaves it on `leaveOn` with OK.
  int OpenAndLeave(int* remembered, int leaveOn) {
    TestSheet test(remembered);
    int openedOn = -1;
    ScriptModalDialog([&](HWND) {
      openedOn = test.sheet.GetActiveIndex();
      test.sheet.SetActivePage(leaveOn);
      test.sheet.PressButton(PSBTN_OK);
    });
    EXPECT_EQ(test.sheet.DoModal(), IDOK);
    return openedOn;
  }

  CGeneralOptions* savedOptions_ = g_generalOptions;
};

}  // namespace

TEST_F(BaseSheet, EveryPageIsInitialisedOnceBeforeTheSheetShowsAndThereIsNoApply) {
  TestSheet test(nullptr);
  ScriptModalDialog([&](HWND window) {
    EXPECT_EQ(test.first.initialised, 1);
    EXPECT_EQ(test.second.initialised, 1);
    EXPECT_EQ(test.third.initialised, 1);
    EXPECT_EQ(test.sheet.GetActiveIndex(), 0);
    // Controls of a page never opened can be read.
    char text[8];
    GetDlgItemTextA(test.third.m_hWnd, 100, text, sizeof text);
    EXPECT_STREQ(text, "25");
    const HWND apply = GetDlgItem(window, ID_APPLY_NOW);
    EXPECT_TRUE(apply == nullptr || !IsWindowVisible(apply));
    EXPECT_NE(GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_CONTEXTHELP, 0);
    test.sheet.PressButton(PSBTN_CANCEL);
  });
  EXPECT_EQ(test.sheet.DoModal(), IDCANCEL);
  EXPECT_NE(test.sheet.m_psh.dwFlags & PSH_NOAPPLYNOW, 0u);
}

TEST_F(BaseSheet, ASheetReopensOnThePageItWasLeftOnWhileTheOptionIsOn) {
  CGeneralOptions options;
  g_generalOptions = &options;
  int remembered = 0;
  EXPECT_EQ(OpenAndLeave(&remembered, 2), 0);
  EXPECT_EQ(remembered, 2);
  EXPECT_EQ(OpenAndLeave(&remembered, 1), 2);
  EXPECT_EQ(remembered, 1);

  // With the option off the sheet opens on its first page, but the page it is left on is still noted.
  options.m_rememberSheetPage = 0;
  EXPECT_EQ(OpenAndLeave(&remembered, 2), 0);
  EXPECT_EQ(remembered, 2);
  options.m_rememberSheetPage = 1;
  EXPECT_EQ(OpenAndLeave(&remembered, 0), 2);

  // Without a remembered page: always the first.
  EXPECT_EQ(OpenAndLeave(nullptr, 2), 0);
  EXPECT_EQ(OpenAndLeave(nullptr, 1), 0);
  // A stored index the sheet does not have opens the first page.
  remembered = 7;
  EXPECT_EQ(OpenAndLeave(&remembered, 0), 0);
}

TEST_F(BaseSheet, ExtraButtonsStandInARowLeftOfTheExistingOne) {
  TestSheet test(nullptr);
  std::vector<RECT> rects;
  ScriptModalDialog([&](HWND window) {
    test.sheet.AddButton(IDOK, 21, IDS_APP_TITLE, 0);
    test.sheet.AddButton(21, 22, IDS_ENTER_NEW_VALUE, 0);
    test.sheet.AddButton(22, 23, IDS_DELETE, BS_AUTOCHECKBOX);
    ASSERT_EQ(test.sheet.GetExtraButtonCount(), 3);
    for (int id : {IDOK, 21, 22, 23}) {
      RECT rect;
      GetWindowRect(GetDlgItem(window, id), &rect);
      rects.push_back(rect);
    }
    char caption[32];
    GetDlgItemTextA(window, 23, caption, sizeof caption);
    EXPECT_STREQ(caption, "Sil");
    EXPECT_EQ(GetWindowLongA(GetDlgItem(window, 23), GWL_STYLE) & 0xF, BS_AUTOCHECKBOX);
    EXPECT_EQ(SendDlgItemMessageA(window, 23, WM_GETFONT, 0, 0), SendMessageA(window, WM_GETFONT, 0, 0));
    test.sheet.PressButton(PSBTN_CANCEL);
  });
  test.sheet.DoModal();
  ASSERT_EQ(rects.size(), 4u);
  const int width = rects[0].right - rects[0].left;
  for (size_t i = 1; i < rects.size(); ++i) {
    EXPECT_EQ(rects[i].right - rects[i].left, width);
    EXPECT_EQ(rects[i].top, rects[0].top);
    EXPECT_EQ(rects[i].bottom, rects[0].bottom);
    EXPECT_EQ(rects[i - 1].left - rects[i].left, width + width / 8);
  }
}

TEST_F(BaseSheet, AWizardRunVisitsNoPageAhead) {
  TestSheet test(nullptr);
  ScriptModalDialog([&](HWND) {
    EXPECT_EQ(test.first.initialised, 1);
    EXPECT_EQ(test.third.initialised, 0);
    test.sheet.PressButton(PSBTN_CANCEL);
  });
  EXPECT_EQ(test.sheet.DoModalWizard(), IDCANCEL);
  EXPECT_NE(test.sheet.m_psh.dwFlags & PSH_WIZARD, 0u);
}

TEST_F(BaseSheet, HelpOnAPageSaysTheContextHelpFileCannotBeShownHere) {
  const std::string file = std::filesystem::canonical(std::filesystem::current_path()).string() + "/orvw.hlp";
  // The context help file is not installed beside the program.
  const std::string told = "Yardım dosyası " + file + "\nbu sistemde kurulu değil.";
  TestSheet test(nullptr);
  // The sheet's help button where a sheet has one, and F1 on a page's field.
  test.sheet.m_psh.dwFlags |= PSH_HASHELP;
  test.second.m_psp.dwFlags |= PSP_HASHELP;
  ScriptModalDialog([&](HWND window) {
    test.sheet.SetActivePage(1);
    orv::testing::ExpectMessageBox(IDOK, told);
    orv::testing::Click(GetDlgItem(window, IDHELP), POINT{5, 5});
    orv::testing::PumpModalDialog(window);
    EXPECT_EQ(orv::testing::PendingMessageBoxAnswers(), 0u) << "the help button said nothing";
    orv::testing::ExpectMessageBox(IDOK, told);
    ::SetFocus(GetDlgItem(test.second.m_hWnd, 100));
    orv::testing::PressKey(VK_F1);
    orv::testing::PumpModalDialog(window);
    EXPECT_EQ(orv::testing::PendingMessageBoxAnswers(), 0u) << "F1 said nothing";
    test.sheet.PressButton(PSBTN_CANCEL);
  });
  test.sheet.DoModal();
  // Both asked the help viewer for the page's topic of the context help file first.
  const auto& calls = orv::testing::Headless().HelpCalls();
  ASSERT_EQ(calls.size(), 2u);
  for (const auto& call : calls) {
    EXPECT_EQ(call.command, static_cast<UINT>(HELP_CONTEXT));
    EXPECT_EQ(call.data, HID_BASE_RESOURCE + test.second.m_nIDHelp);
    EXPECT_TRUE(call.file.ends_with("\\orvw.hlp")) << call.file;
  }
}

TEST(OrvPropertyPage, IsADynamicallyCreatablePageClass) {
  CRuntimeClass* pageClass = RUNTIME_CLASS(COrvPropertyPage);
  EXPECT_STREQ(pageClass->m_lpszClassName, "COrvPropertyPage");
  std::unique_ptr<CObject> made(pageClass->CreateObject());
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CPropertyPage)));
  EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(COrvPropertyPage)));
}
