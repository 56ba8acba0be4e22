// Numbers and texts moved in and out of dialog items, check flags, enabling and focus.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "foundation/DialogItemText.h"
#include "platform/framework.h"
#include "platform/testing/WindowTest.h"
#include "resources/shared.h"
#include "ui/BaseDialog.h"
#include "ui/DialogItems.h"

namespace {

// The input dialog made modeless, counting the change notifications of its edit.
class CCountingDialog : public CBaseDialog {
 public:
  CCountingDialog() : CBaseDialog(nullptr, IDD_INPUT) {}
  int changes = 0;
  BYTE flag = 0;

 protected:
  // Counting the notifications lets a test tell a skipped write from one that set the same text
  // again, which reading the text back can't show.
  afx_msg void OnEditChange() { ++changes; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCountingDialog, CBaseDialog)
ON_EN_CHANGE(IDC_INPUT_EDIT, OnEditChange)
END_MESSAGE_MAP()

class DialogItems : public orv::testing::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // Modeless, so control comes back to the test while the dialog stays open.
    ASSERT_TRUE(dialog_.CreateModeless());
  }
  void TearDown() override {
    dialog_.DestroyWindow();
    WindowTest::TearDown();
  }
  std::string Text() const {
    char text[300] = "";
    GetDlgItemTextA(dialog_.m_hWnd, IDC_INPUT_EDIT, text, sizeof text);
    return text;
  }
  void SetText(const char* text) { SetDlgItemTextA(dialog_.m_hWnd, IDC_INPUT_EDIT, text); }

  // GoogleTest builds a fresh fixture for each test, so no change count carries over from one test
  // to the next.
  CCountingDialog dialog_;
};

}  // namespace

TEST_F(DialogItems, NumbersAreWrittenTrimmedAndHugeOnesAsInf) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {2.5, "2.5"},
      {3.0, "3"},
      {0.0, "0"},
      {-0.125, "-0.125"},
      {1234.5678, "1234.5678"},
      {2e50, "inf"},
      {-2e50, "inf"},
      {std::numeric_limits<double>::quiet_NaN(), "inf"},
      {1e-11, "0"},  // beyond the ten decimals
  };
  // The sign of a huge value is lost: -2e50 reads "inf" just like 2e50, and so does a NaN.
  for (const auto& c : cases) {
    EXPECT_EQ(SetDlgItemDouble(&dialog_, IDC_INPUT_EDIT, c.value), 0);
    EXPECT_EQ(Text(), c.text) << c.value;
  }
  // The format makes " 3.142", five characters in a width of six, and the leading blank is
  // dropped. Below, "%3.3f" turns 2.0 into "2.000", which loses its zeros and its point.
  SetDlgItemDoubleFmt(&dialog_, IDC_INPUT_EDIT, 3.14159, "%6.3f");
  EXPECT_EQ(Text(), "3.142");
  SetDlgItemDoubleFmt(&dialog_, IDC_INPUT_EDIT, 2.0, "%3.3f");
  EXPECT_EQ(Text(), "2");
}

TEST_F(DialogItems, WritingTheSameNumberTwiceSetsTheTextOnce) {
  SetDlgItemDouble(&dialog_, IDC_INPUT_EDIT, 7.25);
  // The count so far is the baseline, since this test doesn't rely on how many notifications came
  // before it.
  const int after = dialog_.changes;
  EXPECT_GE(after, 1);
  SetDlgItemDouble(&dialog_, IDC_INPUT_EDIT, 7.25);
  // "%6.3f" gives " 7.250", which trims to the "7.25" already shown, so even another format causes
  // no write and no notification.
  SetDlgItemDoubleFmt(&dialog_, IDC_INPUT_EDIT, 7.25, "%6.3f");
  EXPECT_EQ(dialog_.changes, after);
  SetDlgItemDouble(&dialog_, IDC_INPUT_EDIT, 7.5);
  EXPECT_EQ(dialog_.changes, after + 1);
}

TEST_F(DialogItems, ReadingKeepsTheOldValueForSmallNumbersOnlyInKeepMode) {
  const struct {
    const char* text;
    BYTE keep;
    double expected;  // the variable starts at 9
  } cases[] = {
      {"0", 1, 9.0}, {"1e-8", 1, 9.0},  {"-0.5", 1, -0.5}, {"abc", 1, 9.0},     {"12.75", 1, 12.75},
      {"0", 0, 0.0}, {"1e-8", 0, 1e-8}, {"abc", 0, 0.0},   {"  -3.5", 0, -3.5}, {"2.5m", 0, 2.5},
  };
  for (const auto& c : cases) {
    SetText(c.text);
    // Starting at 9 in every case tells a kept value from a read one. In keep mode 1e-8 counts as
    // small and leaves the 9, while -0.5 is taken, so the size matters and not the sign. "abc"
    // reads as 0, and "2.5m" is read up to the letter.
    double value = 9.0;
    GetDlgItemDouble(&dialog_, IDC_INPUT_EDIT, value, c.keep);
    EXPECT_EQ(value, c.expected) << '"' << c.text << "\" keep " << int(c.keep);
  }
  // A text longer than 127 characters is read from its first 127.
  std::string longText(126, ' ');
  // The text is now 128 characters long. The 127th is the 4 and the 5 falls off, hence the 4.0
  // below.
  longText += "45";
  SetText(longText.c_str());
  double value = 1.0;
  GetDlgItemDouble(&dialog_, IDC_INPUT_EDIT, value, 0);
  EXPECT_EQ(value, 4.0);
}

TEST_F(DialogItems, TextsAreTrimmedAndPaddedOnlyWhenTheyNeedIt) {
  const HWND window = dialog_.m_hWnd;
  SetText("   12");
  TrimDlgItemText(window, IDC_INPUT_EDIT);
  EXPECT_EQ(Text(), "12");
  TrimDlgItemText(window, IDC_INPUT_EDIT);
  EXPECT_EQ(Text(), "12");

  // Padding puts 84 blanks in front, so "12" becomes 86 characters.
  std::string padded(84, ' ');
  padded += "12";
  PadDlgItemText(window, IDC_INPUT_EDIT);
  EXPECT_EQ(Text(), padded);
  // Setting an edit's text raises a notification even when the text is the same, so an unchanged
  // count proves that the second padding wrote nothing.
  const int changes = dialog_.changes;
  PadDlgItemText(window, IDC_INPUT_EDIT);  // already begins with a blank
  EXPECT_EQ(Text(), padded);
  EXPECT_EQ(dialog_.changes, changes);
  TrimDlgItemText(window, IDC_INPUT_EDIT);
  EXPECT_EQ(Text(), "12");

  // The same number routines work on any window's items.
  SetDlgItemDoubleFormat(window, IDC_INPUT_EDIT, 0.5, "%f");
  EXPECT_EQ(Text(), "0.5");
  double value = 3;
  ReadDlgItemNumber(window, IDC_INPUT_EDIT, value, true);
  EXPECT_EQ(value, 0.5);
}

TEST_F(DialogItems, StringsEnablingAndFocusLeaveMissingItemsAlone) {
  EXPECT_EQ(SetDlgItemString(&dialog_, IDC_INPUT_EDIT, "Döşeme"), 0);
  EXPECT_EQ(Text(), "Döşeme");
  SetDlgItemTextRes(&dialog_, IDC_INPUT_PROMPT, IDS_ENTER_NEW_VALUE);
  char prompt[64];
  GetDlgItemTextA(dialog_.m_hWnd, IDC_INPUT_PROMPT, prompt, sizeof prompt);
  EXPECT_STREQ(prompt, "Yeni değeri girin:");
  // A missing string empties the item; the prompt set above doesn't stay.
  SetDlgItemTextRes(&dialog_, IDC_INPUT_PROMPT, 1);  // no such string
  GetDlgItemTextA(dialog_.m_hWnd, IDC_INPUT_PROMPT, prompt, sizeof prompt);
  EXPECT_STREQ(prompt, "");

  const HWND edit = GetDlgItem(dialog_.m_hWnd, IDC_INPUT_EDIT);
  EnableDlgItem(&dialog_, IDC_INPUT_EDIT, 0);
  EXPECT_FALSE(IsWindowEnabled(edit));
  EnableDlgItem(&dialog_, IDC_INPUT_EDIT, 1);
  EXPECT_TRUE(IsWindowEnabled(edit));
  // The dialog has no item 9999, so this call and the focus call below must simply do nothing.
  EnableDlgItem(&dialog_, 9999, 0);

  FocusDlgItem(&dialog_, IDOK);
  EXPECT_EQ(GetFocus(), GetDlgItem(dialog_.m_hWnd, IDOK));
  FocusDlgItem(&dialog_, IDC_INPUT_EDIT);
  EXPECT_EQ(GetFocus(), edit);
  FocusDlgItem(&dialog_, 9999);
  EXPECT_EQ(GetFocus(), edit);
}

namespace {

class CCheckDialog : public CBaseDialog {
 public:
  CCheckDialog() : CBaseDialog(nullptr, IDD_INPUT) {}
  BYTE flag = 0;
  CButton box;
  BOOL OnInitDialog() override {
    // The box has to exist before the base call: MFC's CDialog::OnInitDialog runs
    // UpdateData(FALSE), which reaches DoDataExchange and looks for item 500.
    box.Create("Tüm Katlar", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, CRect(0, 0, 80, 16), this, 500);
    return CBaseDialog::OnInitDialog();
  }
  void DoDataExchange(CDataExchange* exchange) override { DDXCheckByte(exchange, 500, flag); }
};

}  // namespace

TEST_F(DialogItems, CheckBoxesExchangeWithOneByteFlags) {
  CCheckDialog dialog;
  ASSERT_TRUE(dialog.CreateModeless());
  // Setting the flag alone doesn't touch the box. UpdateData(FALSE) carries the flag to the box
  // and UpdateData(TRUE) carries the box back to the flag, so each direction is checked by itself.
  dialog.flag = 1;
  dialog.UpdateData(FALSE);
  EXPECT_EQ(dialog.box.GetCheck(), BST_CHECKED);
  dialog.box.SetCheck(BST_UNCHECKED);
  dialog.UpdateData(TRUE);
  EXPECT_EQ(dialog.flag, 0);
  dialog.box.SetCheck(BST_CHECKED);
  dialog.UpdateData(TRUE);
  EXPECT_EQ(dialog.flag, 1);
  // The dialog object lives on the stack, so its window has to go before the object does.
  dialog.DestroyWindow();
}

TEST_F(DialogItems, TheContextMenuComesEmptyForTheCallersItems) {
  CMenu menu;
  EXPECT_TRUE(LoadContextMenu201(menu));
  CMenu* popup = menu.GetSubMenu(0);
  ASSERT_NE(popup, nullptr);
  // The popup itself is there but holds nothing, so callers can append to it straight away.
  EXPECT_EQ(popup->GetMenuItemCount(), 0);
  menu.DestroyMenu();
}
