// Dialog data exchange with list boxes, combo boxes and scroll bars, the range checks, and UpdateData on a plain
// window.
#include <gtest/gtest.h>

#include "platform/framework.h"
#include "platform/testing/Input.h"
#include "platform/testing/WindowTest.h"
#include "tests/platform/controls/DialogTemplate.h"

namespace {

using orv::testing::TemplateBuilder;

// The ids run on from 200, so kList is 200 and kName is 206. The template, the exchanges and the
// checks must name a control by the same id. CPanel reuses kCombo for its own combo box.
enum { kList = 200, kCombo, kDropDown, kBar, kCount, kRatio, kName };

class CFormDialog : public CDialog {
 public:
  // The two list members start out disagreeing: index 0 is "kat 1" while the text is "kat 3". The
  // selection after filling therefore shows which exchange ran last.
  int m_listIndex = 0;
  CString m_listText = "kat 3";
  CString m_comboText = "kat 2";
  // -1 stands for no selection, so filling with it clears what the text exchange has just
  // selected.
  int m_comboIndex = -1;
  CString m_dropText = "serbest";
  int m_scroll = 40;
  int m_count = 5;
  double m_ratio = 0.5;
  CString m_name = "Aks";
  bool m_checks = true;

  BOOL OnInitDialog() override {
    // Items keep the order they are added in, as none of the three controls has a sort style:
    // index 0 is "kat 1" and index 2 is "kat 3".
    for (const char* item : {"kat 1", "kat 2", "kat 3"}) {
      SendDlgItemMessageA(m_hWnd, kList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
      SendDlgItemMessageA(m_hWnd, kCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
      SendDlgItemMessageA(m_hWnd, kDropDown, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    }
    ::SetScrollRange(::GetDlgItem(m_hWnd, kBar), SB_CTL, 0, 100, FALSE);
    // The base class does the first filling, so the items and the scroll range must be there
    // before it. Without items no text could be matched, and position 40 needs the range 0 to 100.
    return CDialog::OnInitDialog();
  }
  // The same sequence runs for filling and for saving, and the first failure ends a save. A check
  // must directly follow the exchange of its own field, because the focus goes back to the edit
  // exchanged last.
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_LBIndex(pDX, kList, m_listIndex);
    DDX_LBString(pDX, kList, m_listText);
    DDX_CBString(pDX, kCombo, m_comboText);
    DDX_CBIndex(pDX, kCombo, m_comboIndex);
    DDX_CBStringExact(pDX, kDropDown, m_dropText);
    DDX_Scroll(pDX, kBar, m_scroll);
    DDX_Text(pDX, kCount, m_count);
    if (m_checks) DDV_MinMaxInt(pDX, m_count, 1, 99);
    DDX_Text(pDX, kRatio, m_ratio);
    if (m_checks) DDV_MinMaxDouble(pDX, m_ratio, 0.0, 1.0);
    DDX_Text(pDX, kName, m_name);
    if (m_checks) DDV_MaxChars(pDX, m_name, 4);
  }
};

class DataExchangeTest : public orv::testing::WindowTest {
 protected:
  // The caller keeps the returned builder in a variable, so that it outlives the use of what Get()
  // returns.
  TemplateBuilder Form() {
    TemplateBuilder t(WS_POPUP | WS_CAPTION, 200, 120, "Veri");
    // kCombo is a drop-down list and can show nothing but one of its items. kDropDown has an edit
    // part, so it can also hold free text such as "serbest".
    t.Item("ListBox", "", kList, WS_BORDER | WS_VSCROLL, 5, 5, 60, 40)
        .Item("ComboBox", "", kCombo, CBS_DROPDOWNLIST | WS_VSCROLL, 70, 5, 60, 60)
        .Item("ComboBox", "", kDropDown, CBS_DROPDOWN | WS_VSCROLL, 135, 5, 60, 60)
        .Item("ScrollBar", "", kBar, SBS_HORZ, 5, 50, 100, 10)
        .Item("Edit", "", kCount, WS_BORDER | WS_TABSTOP, 5, 65, 40, 12)
        .Item("Edit", "", kRatio, WS_BORDER | WS_TABSTOP, 50, 65, 40, 12)
        .Item("Edit", "", kName, WS_BORDER | WS_TABSTOP, 95, 65, 40, 12);
    return t;
  }
  static std::string Text(HWND w) {
    char buffer[64] = {};
    GetWindowTextA(w, buffer, sizeof buffer);
    return buffer;
  }
};

TEST_F(DataExchangeTest, ListComboAndScrollValuesGoToTheControlsAndComeBack) {
  TemplateBuilder t = Form();
  CFormDialog dialog;
  ASSERT_TRUE(dialog.CreateIndirect(t.Get()));
  HWND hWnd = dialog.GetSafeHwnd();
  // Filling: the later exchange of each control decides.
  EXPECT_EQ(SendDlgItemMessageA(hWnd, kList, LB_GETCURSEL, 0, 0), 2);
  // "kat 2" first selects item 1, then index -1 takes the selection away. LB_ERR and CB_ERR are
  // both -1.
  EXPECT_EQ(SendDlgItemMessageA(hWnd, kCombo, CB_GETCURSEL, 0, 0), LB_ERR) << "the index exchange comes last";
  EXPECT_EQ(Text(GetDlgItem(hWnd, kDropDown)), "serbest") << "an edit shows a text no item matches";
  EXPECT_EQ(GetScrollPos(GetDlgItem(hWnd, kBar), SB_CTL), 40);

  SendDlgItemMessageA(hWnd, kList, LB_SETCURSEL, 1, 0);
  SendDlgItemMessageA(hWnd, kCombo, CB_SETCURSEL, 2, 0);
  SendDlgItemMessageA(hWnd, kDropDown, CB_SETCURSEL, 0, 0);
  SetScrollPos(GetDlgItem(hWnd, kBar), SB_CTL, 70, TRUE);
  EXPECT_TRUE(dialog.UpdateData(TRUE));
  // Index and text are both read from the one selection, item 1, so they agree after a save
  // whatever they held before.
  EXPECT_EQ(dialog.m_listIndex, 1);
  EXPECT_STREQ(static_cast<LPCTSTR>(dialog.m_listText), "kat 2");
  EXPECT_STREQ(static_cast<LPCTSTR>(dialog.m_comboText), "kat 3");
  EXPECT_EQ(dialog.m_comboIndex, 2);
  EXPECT_STREQ(static_cast<LPCTSTR>(dialog.m_dropText), "kat 1");
  EXPECT_EQ(dialog.m_scroll, 70);

  dialog.m_listText = "KAT";  // a prefix in the system's casing selects the first item that begins with it
  dialog.m_comboText = "kat 1";
  dialog.m_comboIndex = 1;
  dialog.m_dropText = "kat";  // exact: no item is just "kat"
  EXPECT_TRUE(dialog.UpdateData(FALSE));
  // m_listIndex is still 1 from the save, so item 1 is selected first and the text exchange then
  // moves the selection to 0.
  EXPECT_EQ(SendDlgItemMessageA(hWnd, kList, LB_GETCURSEL, 0, 0), 0);
  // Here the index wins: the text selects item 0, then m_comboIndex selects item 1.
  EXPECT_EQ(SendDlgItemMessageA(hWnd, kCombo, CB_GETCURSEL, 0, 0), 1);
  EXPECT_EQ(SendDlgItemMessageA(hWnd, kDropDown, CB_GETCURSEL, 0, 0), CB_ERR);
  EXPECT_EQ(Text(GetDlgItem(hWnd, kDropDown)), "kat");
  dialog.DestroyWindow();
}

TEST_F(DataExchangeTest, AValueOutOfRangeOrNotANumberIsReportedAndKeepsTheFocus) {
  TemplateBuilder t = Form();
  CFormDialog dialog;
  ASSERT_TRUE(dialog.CreateIndirect(t.Get()));
  HWND hWnd = dialog.GetSafeHwnd();
  // Each case breaks one field: 120 is above 99, 1.25 is above 1, "Kolon" has five letters against
  // a limit of four, and the last three are not numbers. A decimal comma counts as not a number.
  struct Case {
    int field;
    const char* text;
    const char* message;
  } cases[] = {
      {kCount, "120", "Lütfen 1 ile 99 arasında bir tam sayı girin."},
      {kRatio, "1.25", "Lütfen 0 ile 1 arasında bir sayı girin."},
      {kName, "Kolon", "Lütfen en çok 4 karakter girin."},
      {kCount, "beş", "Lütfen bir tam sayı girin."},
      {kRatio, "0,5", "Lütfen bir sayı girin."},
      {kRatio, "", "Lütfen bir sayı girin."},
  };
  // Members and controls go back to valid values each round. Otherwise the 120 left in kCount
  // would fail first and hide the later cases.
  for (const Case& c : cases) {
    dialog.m_count = 5;
    dialog.m_ratio = 0.5;
    dialog.m_name = "Aks";
    dialog.UpdateData(FALSE);
    SetDlgItemTextA(hWnd, c.field, c.text);
    // The answer is set up beforehand because the message box opens inside UpdateData.
    orv::testing::ExpectMessageBox(IDOK, c.message);
    // The focus starts on the list, so finding it on the edit afterwards proves that the failed
    // exchange moved it.
    SetFocus(GetDlgItem(hWnd, kList));
    EXPECT_FALSE(dialog.UpdateData(TRUE)) << c.text;
    EXPECT_EQ(GetFocus(), GetDlgItem(hWnd, c.field)) << c.text;
    ASSERT_FALSE(orv::testing::MessageBoxes().empty());
    EXPECT_EQ(orv::testing::MessageBoxes().back().type & MB_ICONMASK, MB_ICONEXCLAMATION);
  }
  // Filling never checks.
  dialog.m_count = 500;
  // 500 is above the limit of 99, yet filling succeeds and no message box is expected.
  EXPECT_TRUE(dialog.UpdateData(FALSE));
  dialog.DestroyWindow();
}

// A plain framework window exchanges data with its child controls as a dialog does.
class CPanel : public CWnd {
 public:
  int m_index = 1;
  void DoDataExchange(CDataExchange* pDX) override { DDX_CBIndex(pDX, kCombo, m_index); }
};

TEST_F(DataExchangeTest, UpdateDataWorksOnAnyFrameworkWindow) {
  CPanel panel;
  ASSERT_TRUE(panel.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr));
  CComboBox combo;
  // The combo box is a child of the panel and carries the id that the panel's exchange looks up.
  ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(5, 5, 100, 80), &panel, kCombo));
  combo.AddString("bir");
  combo.AddString("iki");
  EXPECT_TRUE(panel.UpdateData(FALSE));
  EXPECT_EQ(combo.GetCurSel(), 1);
  CString text;
  combo.GetLBText(1, text);
  EXPECT_STREQ(static_cast<LPCTSTR>(text), "iki");
  combo.SetCurSel(0);
  // Without an argument UpdateData saves, so the selection 0 replaces the 1 in m_index.
  EXPECT_TRUE(panel.UpdateData());
  EXPECT_EQ(panel.m_index, 0);
  panel.DestroyWindow();
}

}  // namespace
