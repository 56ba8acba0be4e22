// Property sheets: pages made and shown as their tabs are chosen, OK, Cancel and Apply through the pages, refusals,
// the sheet's messages, extra buttons, modeless sheets and a picture of a four-page sheet.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/framework.h"
#include "platform/testing/Input.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/WindowCapture.h"
#include "platform/testing/WindowTest.h"
#include "tests/platform/framework/SheetTestPages.h"

namespace {

using orv::testing::ScriptModalDialog;
using sheets_test::CCountingPage;

// Opens property sheets, works them with simulated clicks and keys, and checks what the sheet
// shows and what its pages were told. A modal test registers a script before calling DoModal; the
// script runs while the sheet is open and has to end it, since DoModal returns only then. The
// fixture owns the pages and the sheets hold plain pointers to them, so the pages must outlive the
// sheet. Calls made to a page add up in its log, which the tests read both during the script and
// after the sheet has closed.
class PropertySheetTest : public orv::testing::WindowTest {
 protected:
  // Appends to pages_ without clearing it. Titles repeat after four pages, and the index doubles
  // as the variant that picks the page's labels and edit value.
  void MakePages(int count) {
    static const char* const kTitles[] = {"Genel", "Kolonlar", "Kirişler", "Döşemeler"};
    for (int i = 0; i < count; ++i) pages_.push_back(std::make_unique<CCountingPage>(kTitles[i % 4], i));
  }
  void AddPagesTo(CPropertySheet& sheet) {
    for (auto& page : pages_) sheet.AddPage(page.get());
  }
  // Clicks the centre of the tab's rectangle and pumps, so the page change is finished on return.
  // The helper returns void because the ASSERT macros need that; a failed one leaves only the
  // helper, and the calling script carries on.
  static void ClickTab(HWND sheet, int index) {
    HWND tab = GetDlgItem(sheet, AFX_IDC_TAB_CONTROL);
    ASSERT_NE(tab, nullptr);
    RECT r{};
    ASSERT_TRUE(TabCtrl_GetItemRect(tab, index, &r));
    orv::testing::Click(tab, POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    orv::testing::PumpUntilIdle();
  }
  // The point is in the button's own client coordinates. A disabled or hidden button gets no
  // special handling here, so tests that need to bypass that send WM_COMMAND instead.
  static void ClickButton(HWND sheet, int id) {
    HWND button = GetDlgItem(sheet, id);
    ASSERT_NE(button, nullptr);
    orv::testing::Click(button, POINT{5, 5});
    orv::testing::PumpUntilIdle();
  }
  CCountingPage& Page(int i) { return *pages_[static_cast<size_t>(i)]; }
  std::vector<std::unique_ptr<CCountingPage>> pages_;
};

TEST_F(PropertySheetTest, ASecondPageIsMadeAndShownOnlyWhenItsTabIsClicked) {
  MakePages(3);
  CPropertySheet sheet("Kolon Ayarları");
  AddPagesTo(sheet);
  // Registered before DoModal because that call blocks until the sheet ends. Capturing by
  // reference works since the script runs inside DoModal, while the locals still exist.
  ScriptModalDialog([&](HWND hWnd) {
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), &sheet);
    char caption[64];
    GetWindowTextA(hWnd, caption, sizeof caption);
    EXPECT_STREQ(caption, "Kolon Ayarları");
    ASSERT_NE(Page(0).GetSafeHwnd(), nullptr);
    EXPECT_TRUE(IsWindowVisible(Page(0).GetSafeHwnd()));
    // Pages are created lazily: a null handle here means the page has been added but its tab was
    // never chosen.
    EXPECT_EQ(Page(1).GetSafeHwnd(), nullptr);
    EXPECT_EQ(Page(2).GetSafeHwnd(), nullptr);
    EXPECT_EQ(GetParent(Page(0).GetSafeHwnd()), hWnd);
    EXPECT_EQ(sheet.GetActiveIndex(), 0);

    ClickTab(hWnd, 1);
    ASSERT_NE(Page(1).GetSafeHwnd(), nullptr);
    EXPECT_TRUE(IsWindowVisible(Page(1).GetSafeHwnd()));
    EXPECT_FALSE(IsWindowVisible(Page(0).GetSafeHwnd()));
    EXPECT_EQ(Page(2).GetSafeHwnd(), nullptr);
    EXPECT_EQ(sheet.GetActiveIndex(), 1);
    EXPECT_EQ(sheet.GetActivePage(), &Page(1));
    EXPECT_EQ(reinterpret_cast<HWND>(SendMessageA(hWnd, PSM_GETCURRENTPAGEHWND, 0, 0)), Page(1).GetSafeHwnd());
    ClickButton(hWnd, IDCANCEL);
  });
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
  EXPECT_EQ(Page(0).log.init, 1);
  EXPECT_EQ(Page(1).log.init, 1);
  EXPECT_EQ(Page(2).log.init, 0);
  // Page 0 was asked once, when the click on tab 1 left it.
  EXPECT_EQ(Page(0).log.killActive, 1);
  // The windows are gone but the C++ objects remain, so logs and the active index can still be
  // read.
  EXPECT_EQ(sheet.GetSafeHwnd(), nullptr);
  EXPECT_EQ(Page(1).GetSafeHwnd(), nullptr);
  EXPECT_EQ(sheet.GetActiveIndex(), 1) << "the page the sheet was left on";
}

TEST_F(PropertySheetTest, OkAppliesEveryActivatedPageAndCancelNone) {
  struct Case {
    int button;
    INT_PTR result;
    int okCalls[4];
    int cancelCalls[4];
  };
  // The script starts on page 0 and visits page 2, so only those two columns expect a call. Pages
  // 1 and 3 never get a window and hear of neither OK nor Cancel.
  const Case cases[] = {
      {IDOK, IDOK, {1, 0, 1, 0}, {0, 0, 0, 0}},
      {IDCANCEL, IDCANCEL, {0, 0, 0, 0}, {1, 0, 1, 0}},
  };
  for (const Case& c : cases) {
    // New pages start each case with zeroed logs. The sheet of the previous round was local to the
    // loop body, so nothing points at the old pages any more.
    pages_.clear();
    MakePages(4);
    CPropertySheet sheet("Ayarlar");
    // Set before DoModal, because the flag decides whether the Apply button is made when the sheet
    // is built.
    sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
    AddPagesTo(sheet);
    ScriptModalDialog([&](HWND hWnd) {
      EXPECT_EQ(GetDlgItem(hWnd, ID_APPLY_NOW), nullptr);
      ClickTab(hWnd, 2);
      ClickButton(hWnd, c.button);
    });
    EXPECT_EQ(sheet.DoModal(), c.result);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(Page(i).log.ok, c.okCalls[i]) << "page " << i << " button " << c.button;
      EXPECT_EQ(Page(i).log.cancel, c.cancelCalls[i]) << "page " << i << " button " << c.button;
    }
  }
}

TEST_F(PropertySheetTest, APageThatRefusesToBeLeftKeepsTheTabAndTheSheetOpen) {
  MakePages(2);
  Page(0).refuseToLeave = true;
  CPropertySheet sheet("Ayarlar");
  AddPagesTo(sheet);
  ScriptModalDialog([&](HWND hWnd) {
    ClickTab(hWnd, 1);
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    // The tab control has to show the old tab again, or its selection would disagree with the page
    // on view.
    EXPECT_EQ(TabCtrl_GetCurSel(GetDlgItem(hWnd, AFX_IDC_TAB_CONTROL)), 0);
    EXPECT_EQ(Page(1).GetSafeHwnd(), nullptr);
    EXPECT_FALSE(sheet.SetActivePage(1));
    // OK asks the active page for permission as well. The refusal stops it before OnOK is called,
    // hence the zero count below.
    ClickButton(hWnd, IDOK);
    EXPECT_FALSE(orv::platform::IsDialogEnded(hWnd));
    EXPECT_EQ(Page(0).log.ok, 0);
    Page(0).refuseToLeave = false;
    EXPECT_TRUE(sheet.SetActivePage(1));
    EXPECT_TRUE(IsWindowVisible(Page(1).GetSafeHwnd()));
    ClickButton(hWnd, IDOK);
  });
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(Page(0).log.ok, 1);
  EXPECT_EQ(Page(1).log.ok, 1);
}

TEST_F(PropertySheetTest, ApplyIsEnabledByAModifiedPageAndAppliesWithoutClosing) {
  MakePages(2);
  CPropertySheet sheet("Ayarlar");
  AddPagesTo(sheet);
  ScriptModalDialog([&](HWND hWnd) {
    HWND apply = GetDlgItem(hWnd, ID_APPLY_NOW);
    ASSERT_NE(apply, nullptr);
    EXPECT_TRUE(IsWindowVisible(apply));
    EXPECT_FALSE(IsWindowEnabled(apply));
    Page(0).SetModified();
    EXPECT_TRUE(IsWindowEnabled(apply));
    // Page 0 is the only modified page, so clearing its mark leaves nothing to apply and the
    // button goes grey again.
    Page(0).SetModified(FALSE);
    EXPECT_FALSE(IsWindowEnabled(apply));
    Page(0).SetModified();
    ClickButton(hWnd, ID_APPLY_NOW);
    EXPECT_EQ(Page(0).log.apply, 1);
    // The base OnApply calls OnOK, so one press of Apply raises both counters.
    EXPECT_EQ(Page(0).log.ok, 1);
    EXPECT_FALSE(IsWindowEnabled(apply));
    EXPECT_FALSE(orv::platform::IsDialogEnded(hWnd));

    // After this call the changes can no longer be undone: OK is relabelled as a close button, and
    // Cancel is disabled, which also takes away the effect of Escape.
    Page(0).CancelToClose();
    char text[32];
    GetDlgItemTextA(hWnd, IDOK, text, sizeof text);
    EXPECT_STREQ(text, "Kapat");
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(hWnd, IDCANCEL)));
    orv::testing::PressKey(VK_ESCAPE);
    orv::testing::PumpUntilIdle();
    EXPECT_FALSE(orv::platform::IsDialogEnded(hWnd)) << "nothing left to cancel";
    ClickButton(hWnd, IDOK);
  });
  EXPECT_EQ(sheet.DoModal(), IDOK);
  // One call came from Apply and one from the final OK.
  EXPECT_EQ(Page(0).log.ok, 2);
}

// A sheet as the program's sheets are: extra buttons left of OK, added once the sheet is built.
class CButtonSheet : public CPropertySheet {
 public:
  CButtonSheet() : CPropertySheet("Kiriş") { m_psh.dwFlags |= PSH_NOAPPLYNOW; }
  BOOL OnInitDialog() override {
    // The base runs first, because the OK button must exist in its final place before the new
    // button can be positioned from it.
    const BOOL result = CPropertySheet::OnInitDialog();
    CRect ok;
    GetDlgItem(IDOK)->GetWindowRect(&ok);
    ScreenToClient(&ok);
    // Moves the rectangle left by the button's width plus an eighth of it. A width of 80 gives a
    // shift of 90, leaving a gap of 10 between the buttons.
    ok.OffsetRect(-(ok.Width() + ok.Width() / 8), 0);
    extra.Create(">>", BS_PUSHBUTTON | WS_CHILD | WS_VISIBLE, ok, this, 21);
    // A newly created button does not take over its parent's font, so it is given the sheet's to
    // match its neighbours.
    extra.SetFont(GetFont());
    return result;
  }
  void OnNextObject() { ++presses; }
  CButton extra;
  int presses = 0;
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CButtonSheet, CPropertySheet)
ON_BN_CLICKED(21, OnNextObject)
END_MESSAGE_MAP()

TEST_F(PropertySheetTest, ExtraButtonsAddedOnInitialisationReachTheDerivedSheet) {
  MakePages(1);
  CButtonSheet sheet;
  AddPagesTo(sheet);
  ScriptModalDialog([&](HWND hWnd) {
    HWND extra = GetDlgItem(hWnd, 21);
    ASSERT_NE(extra, nullptr);
    RECT extraRect, okRect;
    GetWindowRect(extra, &extraRect);
    GetWindowRect(GetDlgItem(hWnd, IDOK), &okRect);
    EXPECT_LT(extraRect.right, okRect.left);
    EXPECT_EQ(extraRect.top, okRect.top);
    ClickButton(hWnd, 21);
    EXPECT_EQ(sheet.presses, 1);
    EXPECT_FALSE(orv::platform::IsDialogEnded(hWnd));
    ClickButton(hWnd, IDOK);
  });
  EXPECT_EQ(sheet.DoModal(), IDOK);
}

TEST_F(PropertySheetTest, PagesCanBeAddedRemovedAndStartedAnywhere) {
  MakePages(3);
  // The third argument is the starting page. It already shows in GetActiveIndex before there is a
  // window.
  CPropertySheet sheet("Ayarlar", nullptr, 2);
  AddPagesTo(sheet);
  EXPECT_EQ(sheet.GetPageCount(), 3);
  EXPECT_EQ(sheet.GetPage(1), &Page(1));
  EXPECT_EQ(sheet.GetPageIndex(&Page(2)), 2);
  EXPECT_EQ(sheet.GetActiveIndex(), 2);
  ScriptModalDialog([&](HWND hWnd) {
    EXPECT_EQ(sheet.GetActiveIndex(), 2);
    EXPECT_EQ(Page(0).GetSafeHwnd(), nullptr);
    // Removes the active page, which is also the last, so the choice falls back from index 2 to
    // index 1 and that page gets its window now.
    sheet.RemovePage(2);
    EXPECT_EQ(sheet.GetPageCount(), 2);
    EXPECT_EQ(sheet.GetActiveIndex(), 1);
    EXPECT_TRUE(IsWindowVisible(Page(1).GetSafeHwnd()));
    EXPECT_EQ(TabCtrl_GetItemCount(GetDlgItem(hWnd, AFX_IDC_TAB_CONTROL)), 2);
    // Adding the page back restores its tab but makes no window until it is shown, so OK passes it
    // by.
    sheet.AddPage(&Page(2));
    EXPECT_EQ(TabCtrl_GetItemCount(GetDlgItem(hWnd, AFX_IDC_TAB_CONTROL)), 3);
    EXPECT_TRUE(sheet.SetActivePage(&Page(0)));
    EXPECT_EQ(sheet.GetTabControl()->GetCurSel(), 0);
    SendMessageA(hWnd, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  });
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(Page(2).log.ok, 0) << "its window went with RemovePage";
  EXPECT_EQ(Page(1).log.ok, 1);
  EXPECT_EQ(Page(0).log.ok, 1);
}

TEST_F(PropertySheetTest, TheHelpButtonAndContextHelpReachTheActivePage) {
  MakePages(2);
  // Help needs both flags: this one enables the button for the page, and PSH_HASHELP gives the
  // sheet the button.
  Page(0).m_psp.dwFlags |= PSP_HASHELP;
  CPropertySheet sheet("Ayarlar");
  sheet.m_psh.dwFlags |= PSH_HASHELP;
  AddPagesTo(sheet);
  ScriptModalDialog([&](HWND hWnd) {
    HWND help = GetDlgItem(hWnd, IDHELP);
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(IsWindowEnabled(help));
    ClickButton(hWnd, IDHELP);
    EXPECT_EQ(Page(0).log.help, 1);
    HELPINFO info{};
    info.cbSize = sizeof info;
    info.iContextType = HELPINFO_WINDOW;
    // SendMessage returns after the message is handled, so passing a local structure is fine. The
    // sheet hands the request to the active page, bringing its count to two.
    SendMessageA(hWnd, WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(Page(0).log.help, 2);
    ClickTab(hWnd, 1);
    EXPECT_FALSE(IsWindowEnabled(help)) << "the second page has no help";
    ClickButton(hWnd, IDCANCEL);
  });
  sheet.DoModal();
}

TEST_F(PropertySheetTest, AModelessSheetLivesUntilOkAndTellsThePagesAsAModalOneDoes) {
  MakePages(2);
  CPropertySheet sheet("Özelleştir");
  AddPagesTo(sheet);
  // Create returns with the sheet open, so there is no script here and the test pumps messages
  // itself.
  ASSERT_TRUE(sheet.Create());
  HWND hWnd = sheet.GetSafeHwnd();
  ASSERT_NE(hWnd, nullptr);
  EXPECT_TRUE(IsWindowVisible(hWnd));
  orv::testing::PumpUntilIdle();
  ClickTab(hWnd, 1);
  EXPECT_EQ(sheet.GetActiveIndex(), 1);
  // Its window ends above the standard buttons, which are hidden and disabled.
  RECT client, ok;
  GetClientRect(hWnd, &client);
  GetWindowRect(GetDlgItem(hWnd, IDOK), &ok);
  // Converts only the first point, left and top. The right and bottom of the rectangle stay in
  // screen coordinates and must not be used after this.
  ScreenToClient(hWnd, reinterpret_cast<POINT*>(&ok));
  EXPECT_LE(client.bottom, ok.top);
  for (int id : {IDOK, IDCANCEL, ID_APPLY_NOW}) {
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(hWnd, id))) << id;
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(hWnd, id))) << id;
  }
  // The buttons are hidden and disabled, so the command is sent directly in place of a click.
  SendMessageA(hWnd, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  orv::testing::PumpUntilIdle();
  EXPECT_FALSE(IsWindow(hWnd));
  EXPECT_EQ(sheet.GetSafeHwnd(), nullptr);
  EXPECT_EQ(Page(0).log.ok, 1);
  EXPECT_EQ(Page(1).log.ok, 1);
}

TEST_F(PropertySheetTest, AFourPageSheetLooksAsItShould) {
  MakePages(4);
  CPropertySheet sheet("Kat Ayarları");
  sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW | PSH_HASHELP;
  AddPagesTo(sheet);
  ScriptModalDialog([&](HWND hWnd) {
    // The picture shows the second page, so the capture depends on this click having been handled
    // first.
    ClickTab(hWnd, 1);
    orv::testing::PumpUntilIdle();
    EXPECT_TRUE(orv::testing::WindowMatchesGolden(hWnd, "platform/framework/property-sheet-four-pages"));
    ClickButton(hWnd, IDCANCEL);
  });
  sheet.DoModal();
}

}  // namespace

namespace {

// As the program's sheet base: every page visited once on opening, the page it closes on remembered.
class CVisitingSheet : public CPropertySheet {
 public:
  // Keeps the pointer, not the value, so the integer must outlive the sheet.
  explicit CVisitingSheet(int* remembered) : CPropertySheet("Ayarlar"), remembered_(remembered) {}
  BOOL OnInitDialog() override {
    const BOOL result = CPropertySheet::OnInitDialog();
    const int active = GetActiveIndex();
    // Visiting a page creates its window. With three pages and a remembered index of 2, the active
    // page goes 0, 1, 2, back to 0 and then to 2.
    for (int i = 0; i < GetPageCount(); ++i) SetActivePage(i);
    SetActivePage(active);
    SetActivePage(*remembered_);
    return result;
  }
  // Stores the index on the way into closing. The test leaves the sheet on page 1, so the
  // remembered value changes from 2 to 1.
  BOOL DestroyWindow() override {
    *remembered_ = GetActiveIndex();
    return CPropertySheet::DestroyWindow();
  }
  int* remembered_;
};

TEST_F(PropertySheetTest, ASheetCanVisitEveryPageOnOpeningAndRememberWhereItClosed) {
  MakePages(3);
  int remembered = 2;
  CVisitingSheet sheet(&remembered);
  AddPagesTo(sheet);
  ScriptModalDialog([&](HWND hWnd) {
    for (int i = 0; i < 3; ++i) EXPECT_NE(Page(i).GetSafeHwnd(), nullptr);
    EXPECT_EQ(sheet.GetActiveIndex(), 2);
    EXPECT_TRUE(IsWindowVisible(Page(2).GetSafeHwnd()));
    EXPECT_FALSE(IsWindowVisible(Page(0).GetSafeHwnd()));
    ClickTab(hWnd, 1);
    // The key is left in the queue, and the sheet's modal loop takes it once the script has
    // returned.
    orv::testing::PressKey(VK_ESCAPE);
  });
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
  EXPECT_EQ(remembered, 1);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Page(i).log.init, 1);
  // Cancel reaches all three pages, since the opening round gave each of them a window.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Page(i).log.cancel, 1);
}

}  // namespace
