// The keyboard page in a modeless sheet over the main frame: shortcuts typed onto its list, refused when another
// command has them, removed and reset with its buttons.
#include "ShortcutTest.h"
#include "resources/ui.h"
#include "ui/KeyboardPage.h"

using orv::testing::Click;
using orv::testing::KeyDown;
using orv::testing::KeyUp;
using orv::testing::PressKeys;

namespace {

// Drives the keyboard page with real clicks and key presses and follows a shortcut through the
// places it shows up: the row's text, the entry in table_, the menu bar and the commands that
// frame_ records. The sheet is modeless, so the test pumps the messages itself and must do so
// after input before it checks anything. Keys go to whichever window has the focus: a chosen row
// captures them as a shortcut, while the focused frame runs them as accelerators.
class KeyboardPageTest : public ShortcutTest {
 protected:
  void SetUp() override {
    ShortcutTest::SetUp();
    sheet_ = std::make_unique<CPropertySheet>("Özelleştir", frame_);
    sheet_->AddPage(&page_);
    ASSERT_TRUE(sheet_->Create(frame_, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE));
    Pump();
    // The list has a window only once Create has built the sheet and its first page.
    ASSERT_NE(page_.GetList().m_hWnd, nullptr);
  }
  void TearDown() override {
    // CloseSheet may already have destroyed the window; the sheet object then remains with a null
    // handle. Both go before the base class takes down the frame that owns them.
    if (sheet_ && sheet_->m_hWnd) sheet_->DestroyWindow();
    sheet_.reset();
    ShortcutTest::TearDown();
  }

  int RowOf(UINT command) {
    CShortcutListCtrl& list = page_.GetList();
    for (int row = 0; row < list.GetItemCount(); ++row)
      if (list.GetItemData(row) == command) return row;
    return -1;
  }
  std::string RowShortcut(UINT command) {
    const int row = RowOf(command);
    // The question mark keeps a command without a row apart from one whose shortcut is empty.
    return row < 0 ? std::string("?") : std::string(page_.GetList().GetItemText(row, 1));
  }
  // Chooses the command's row with the mouse, which leaves the focus on the list; the list is longer than it shows,
  // so the person scrolls to the row first.
  void ChooseRow(UINT command) {
    CShortcutListCtrl& list = page_.GetList();
    const int row = RowOf(command);
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_GE(row, 0);
    list.EnsureVisible(row, FALSE);
    Pump();
    CRect rect;
    list.GetItemRect(row, &rect, LVIR_LABEL);
    Click(list.m_hWnd, POINT{rect.left + 4, rect.top + rect.Height() / 2});
    Pump();
    ASSERT_EQ(list.GetSelectedItem(), row);
  }
  void ClickButton(UINT id) {
    CWnd* button = page_.GetDlgItem(static_cast<int>(id));
    ASSERT_NE(button, nullptr);
    CRect rect;
    button->GetClientRect(&rect);
    Click(button->m_hWnd, rect.CenterPoint());
    Pump();
  }
  std::string Conflict() {
    CString text;
    page_.GetDlgItemText(IDC_SHORTCUT_CONFLICT, text);
    return std::string(text);
  }
  void CloseSheet() {
    sheet_->DestroyWindow();
    Pump();
  }

  // Declared before the sheet, which keeps a pointer to the page, so that the page is destroyed
  // after it.
  CKeyboardPage page_;
  std::unique_ptr<CPropertySheet> sheet_;
};

}  // namespace

TEST_F(KeyboardPageTest, ListsEveryCommandWithItsMenuTextAndShortcutAndSelectsTheFirstRow) {
  CShortcutListCtrl& list = page_.GetList();
  EXPECT_EQ(list.GetItemCount(), table_->GetCount());
  EXPECT_EQ(list.GetSelectedItem(), 0);
  const int row = RowOf(11220);
  ASSERT_GE(row, 0);
  // The list shows the menu text without its ampersand and without the part after the tab:
  // "H&içbirisini Seçme\t Ctrl+N" becomes this name, and Ctrl+N stands in the second column.
  EXPECT_EQ(std::string(list.GetItemText(row, 0)), "Hiçbirisini Seçme");
  EXPECT_EQ(RowShortcut(11220), "Ctrl+N");
  EXPECT_EQ(RowShortcut(11170), "");
  EXPECT_EQ(std::string(list.GetItemText(RowOf(11410), 0)), "Hızlı Çizim Modu");
  EXPECT_EQ(Conflict(), "");
}

TEST_F(KeyboardPageTest, AShortcutTypedOnARowRunsItsCommandShowsInTheMenuAndSurvivesARestart) {
  ChooseRow(11170);
  PressKeys({VK_CONTROL, VK_SHIFT}, 'G');
  Pump();
  EXPECT_EQ(RowShortcut(11170), "Ctrl+Shift+G");
  EXPECT_EQ(Conflict(), "");
  EXPECT_EQ(MenuBarText(11170), "Izgaraya &kilitlen\t Ctrl+Shift+G");
  // The keys went to the list, not to the frame's accelerators.
  EXPECT_TRUE(frame_->commands.empty());

  CloseSheet();
  // With the focus on the frame the same three keys now run the command instead of assigning it.
  frame_->SetFocus();
  PressKeys({VK_CONTROL, VK_SHIFT}, 'G');
  Pump();
  EXPECT_EQ(frame_->commands, std::vector<UINT>{11170});

  Restart();
  EXPECT_EQ(MenuBarText(11170), "Izgaraya &kilitlen\t Ctrl+Shift+G");
  frame_->SetFocus();
  PressKeys({VK_CONTROL, VK_SHIFT}, 'G');
  Pump();
  // One run from before the restart and one from after it.
  EXPECT_EQ(frame_->commands, (std::vector<UINT>{11170, 11170}));
}

TEST_F(KeyboardPageTest, AKeyOfAnotherCommandNamesThatCommandAndAssignsNothing) {
  ChooseRow(11220);
  PressKeys({VK_CONTROL}, 'A');
  Pump();
  EXPECT_EQ(Conflict(), "Hepsini seç");
  // The refused row goes blank, although the table and the menu still hold Ctrl+N.
  EXPECT_EQ(RowShortcut(11220), "");
  EXPECT_EQ(table_->FindEntry(11220)->key, 'N');
  EXPECT_EQ(table_->FindEntry(11210)->key, 'A');
  EXPECT_EQ(MenuBarText(11220), "H&içbirisini Seçme\t Ctrl+N");

  // The next combination is free: the conflict text goes and the shortcut is taken.
  PressKeys({VK_CONTROL}, 'J');
  Pump();
  EXPECT_EQ(Conflict(), "");
  EXPECT_EQ(RowShortcut(11220), "Ctrl+J");
  EXPECT_EQ(table_->FindEntry(11220)->key, 'J');
}

TEST_F(KeyboardPageTest, ModifiersAloneShowInTheRowAssignNothingAndReleasingClearsThem) {
  ChooseRow(11170);
  KeyDown(VK_CONTROL);
  Pump();
  // An unfinished combination lives only in the row's text; the table keeps key 0, which means no
  // shortcut.
  EXPECT_EQ(RowShortcut(11170), "Ctrl+");
  EXPECT_EQ(table_->FindEntry(11170)->key, 0);
  KeyUp(VK_CONTROL);
  Pump();
  EXPECT_EQ(RowShortcut(11170), "");
  EXPECT_EQ(table_->FindEntry(11170)->key, 0);
}

TEST_F(KeyboardPageTest, HoldingACombinationKeepsItAndAFreshPressStartsANewOne) {
  ChooseRow(11170);
  CShortcutListCtrl& list = page_.GetList();
  KeyDown(VK_CONTROL);
  KeyDown('K');
  Pump();
  // An auto-repeat of the held key does not start over.
  ::PostMessageA(list.m_hWnd, WM_KEYDOWN, 'K', (1L << 30) | 1);
  // Bit 30 in the message's lParam says the key was already down, which tells a repeat from a new
  // press.
  Pump();
  EXPECT_EQ(RowShortcut(11170), "Ctrl+K");
  KeyUp('K');
  KeyUp(VK_CONTROL);
  Pump();
  // Releasing the keys clears the row only while no main key has been pressed; a finished
  // combination stays.
  EXPECT_EQ(RowShortcut(11170), "Ctrl+K");
  EXPECT_EQ(table_->FindEntry(11170)->key, 'K');

  orv::testing::PressKey(VK_F11);
  Pump();
  EXPECT_EQ(RowShortcut(11170), "F11");
  EXPECT_EQ(table_->FindEntry(11170)->modifiers, 0);
  EXPECT_EQ(table_->FindEntry(11170)->key, VK_F11);
  // Arrow keys are captured too and never move the selection.
  orv::testing::PressKey(VK_DOWN);
  Pump();
  EXPECT_EQ(list.GetSelectedItem(), RowOf(11170));
  EXPECT_EQ(RowShortcut(11170), "DOWN");
}

TEST_F(KeyboardPageTest, RemoveTakesTheShortcutOutOfTheMenuAtOnceAndResetRestoresEveryDefault) {
  ChooseRow(11300);
  ClickButton(IDC_SHORTCUT_REMOVE);
  EXPECT_EQ(RowShortcut(11300), "");
  EXPECT_EQ(table_->FindEntry(11300)->key, 0);
  EXPECT_EQ(MenuBarText(11300), "&Proje Yükle");

  ChooseRow(11170);
  PressKeys({VK_CONTROL}, 'G');
  Pump();
  ASSERT_EQ(table_->FindEntry(11170)->key, 'G');

  ClickButton(IDC_SHORTCUT_RESET);
  EXPECT_TRUE(orv::testing::MessageBoxes().empty());
  // The two rows cover both directions of a reset: a removed default comes back and an added
  // shortcut goes.
  EXPECT_EQ(RowShortcut(11300), "F3");
  EXPECT_EQ(RowShortcut(11170), "");
  EXPECT_EQ(table_->FindEntry(11170)->key, 0);
  EXPECT_EQ(MenuBarText(11300), "&Proje Yükle\t F3");
  EXPECT_EQ(MenuBarText(11170), "Izgaraya &kilitlen");

  CloseSheet();
  frame_->SetFocus();
  PressKeys({VK_CONTROL}, 'G');
  orv::testing::PressKey(VK_F3);
  Pump();
  // Ctrl+G was pressed as well, so a single entry shows that it no longer runs 11170.
  EXPECT_EQ(frame_->commands, std::vector<UINT>{11300});
}
