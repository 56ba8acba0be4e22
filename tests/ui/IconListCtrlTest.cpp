// The icon list: rows with icons, columns by share of the width, and the double-click, Delete key and right-click
// menu that reach its dialog as command notifications.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/framework.h"
#include "platform/testing/Input.h"
#include "platform/testing/WindowCapture.h"
#include "platform/testing/WindowTest.h"
#include "resources/shared.h"
#include "resources/ui.h"
#include "ui/IconListCtrl.h"

namespace {

// Works an icon list inside an owner window and checks what the owner is told. Commands from the
// list land in CListOwner, and a tracker installed in SetUp stands in for the popup menu: it
// records the menu and returns choice_ as the user's pick. Tests pump in one of two ways, and the
// difference matters: PumpLikeTheApplication lets the list see messages in PreTranslateMessage
// first, while PumpUntilIdle delivers them straight to the window. Set choice_ before pumping,
// since the menu is tracked while messages are handled.
constexpr UINT kListId = 10000;

// One WM_COMMAND taken apart: the control's id from the low word of wParam, the notification code
// from the high word, and the sending window from lParam.
struct Notification {
  UINT id;
  UINT code;
  HWND from;
};

// The dialog side: records the list's command notifications and any other notification it sends.
class CListOwner : public CWnd {
 public:
  std::vector<Notification> commands;
  int notifications = 0;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    commands.push_back({LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam)});
    return TRUE;
  }
  BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* result) override {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    // Only right clicks and right double clicks are counted. Other notifications, such as
    // selection changes, are answered with 0 and leave no trace here.
    if (header->code == static_cast<UINT>(NM_RCLICK) || header->code == static_cast<UINT>(NM_RDBLCLK)) ++notifications;
    *result = 0;
    return TRUE;
  }
};

// What the tracker was handed for one menu, copied out so that tests can check it after the menu
// call has returned.
struct PopupSeen {
  std::vector<std::string> items;
  std::vector<UINT> commands;
  UINT flags = 0;
  POINT at{0, 0};
  HWND owner = nullptr;
};

// Owns the two windows and the record of menus. TearDown destroys the list before its owner, and
// both before the base class ends the window system.
class IconList : public orv::testing::WindowTest {
 protected:
  void SetUp() override {
    orv::testing::WindowTest::SetUp();
    ASSERT_TRUE(
        owner_.CreateEx(0, nullptr, "Proje Çizimleri", WS_POPUP | WS_VISIBLE, CRect(100, 100, 440, 360), nullptr, 0));
    ASSERT_TRUE(list_.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS,
                             CRect(10, 10, 310, 210), &owner_, kListId));
    // No real menu opens, so a test does not wait for a user. The returned value is taken as the
    // chosen command, and 0 means that nothing was chosen.
    orv::platform::SetPopupMenuTracker([this](HMENU menu, UINT flags, int x, int y, HWND owner) -> UINT {
      PopupSeen seen;
      for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        char text[64] = "";
        GetMenuStringA(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
        seen.items.push_back(text);
        seen.commands.push_back(GetMenuItemID(menu, i));
      }
      seen.flags = flags;
      seen.at = POINT{x, y};
      seen.owner = owner;
      popups_.push_back(seen);
      return choice_;
    });
  }
  void TearDown() override {
    // The tracker holds this fixture's address, so it must be removed before the fixture goes
    // away.
    orv::platform::SetPopupMenuTracker(nullptr);
    list_.DestroyWindow();
    owner_.DestroyWindow();
    orv::testing::WindowTest::TearDown();
  }

  // The drawings list as its dialog fills it: three icons, two columns, three rows.
  void Fill() {
    list_.CreateImageList(16, 16, 3, 1);
    // AddIcon returns the icon's index in the image list, and AddItem below refers to icons by
    // these numbers. The image list must therefore exist first.
    EXPECT_EQ(list_.AddIcon(IDI_OBJECT_TREE_ROOT), 0);
    EXPECT_EQ(list_.AddIcon(IDI_OBJECT_TREE_KIND), 1);
    EXPECT_EQ(list_.AddIcon(IDI_OBJECT_TREE_PART), 2);
    // 1 is LVSIL_SMALL, the list that report view draws its row icons from.
    list_.AttachImageList(1);
    list_.AddColumnRes(IDS_LAYER_NAME_COLUMN, 0.7);
    list_.AddColumnRes(IDS_LAYER_ON_COLUMN, 0.25);
    EXPECT_EQ(list_.AddItem("ZEMİN KAT", 0), 0);
    EXPECT_EQ(list_.AddItem("1. KAT", 1), 1);
    // An icon of -1 stands for a row without one.
    EXPECT_EQ(list_.AddItem("Kesit", -1), 2);
    list_.SetItemTextRes(0, 1, IDS_OPEN_CLOSE);
    list_.SetItemText(1, 1, "Kapalı");
  }
  void AddMenu() {
    list_.AddMenuItem(ID_DRAWING_DELETE, IDS_DELETE);
    list_.AddMenuItem(ID_DRAWING_TOGGLE, IDS_OPEN_CLOSE);
    list_.AddMenuItem(ID_DRAWING_TO_FRONT, IDS_BRING_TO_FRONT);
  }
  POINT RowPoint(int row) {
    CRect rect;
    list_.GetItemRect(row, &rect, LVIR_LABEL);
    // Six pixels into the label and halfway down the row, so a click here hits the text and not
    // the icon.
    return POINT{rect.left + 6, rect.top + rect.Height() / 2};
  }
  // Selects without any input, so a test can set the selection without sending the list a click.
  void Select(int row) { list_.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED); }
  // The application's message loop: every message offered to the windows' PreTranslateMessage first.
  static void PumpLikeTheApplication() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      // A message that a window takes here is not dispatched, so the list control's own handling
      // does not see it.
      if (CWnd::WalkPreTranslateTree(nullptr, &msg)) continue;
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }
  void RightClick(int row) { orv::testing::Click(list_.m_hWnd, RowPoint(row), orv::testing::MouseButton::Right); }

  CListOwner owner_;
  CIconListCtrl list_;
  std::vector<PopupSeen> popups_;
  // Stays 0 unless a test sets it, which is like closing the menu without choosing.
  UINT choice_ = 0;
};

}  // namespace

TEST_F(IconList, ColumnsTakeTheirShareOfTheOuterWidthRoundedHalvesAway) {
  struct Case {
    double fraction;
    // Shares are of the outer width, 310 - 10 = 300, borders included. 0.005 * 300 = 1.5 rounds up
    // to 2, and 0.0015 * 300 = 0.45 rounds down to 0. The last column still gets its full 300
    // although the others have used up most of the width.
    int width;
  } const cases[] = {{0.7, 210}, {0.25, 75}, {0.005, 2}, {0.0015, 0}, {1.0, 300}};
  for (const Case& c : cases) list_.AddColumnRes(IDS_DELETE, c.fraction);
  ASSERT_EQ(list_.GetColumnCount(), 5);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(list_.GetColumnWidth(i), cases[i].width) << cases[i].fraction;
  LVCOLUMNA column = {};
  char title[32] = "";
  column.mask = LVCF_TEXT | LVCF_FMT;
  column.pszText = title;
  column.cchTextMax = sizeof title;
  ASSERT_TRUE(list_.GetColumn(0, &column));
  EXPECT_STREQ(title, "Sil");
  EXPECT_EQ(column.fmt & LVCFMT_JUSTIFYMASK, LVCFMT_LEFT);
}

TEST_F(IconList, RowsShowTheirTextsAndIcons) {
  Fill();
  ASSERT_EQ(list_.GetItemCount(), 3);
  EXPECT_EQ(std::string(list_.GetItemText(0, 0)), "ZEMİN KAT");
  EXPECT_EQ(std::string(list_.GetItemText(0, 1)), "Aç/Kapa");
  EXPECT_EQ(std::string(list_.GetItemText(1, 1)), "Kapalı");
  // Row 2 was added without an icon; the loop checks the image number only for the other two rows.
  const int expectedImages[] = {0, 1, -1};
  for (int row = 0; row < 3; ++row) {
    LVITEMA item = {};
    item.mask = LVIF_IMAGE;
    item.iItem = row;
    ASSERT_TRUE(list_.GetItem(&item));
    if (expectedImages[row] >= 0) {
      EXPECT_EQ(item.iImage, expectedImages[row]) << row;
    }
  }
  CImageList* images = list_.GetImageList(LVSIL_SMALL);
  ASSERT_NE(images, nullptr);
  EXPECT_EQ(images->GetImageCount(), 3);
  // The images' background is the window colour, so they blend into unselected rows.
  EXPECT_EQ(images->GetBkColor(), GetSysColor(COLOR_WINDOW));
  EXPECT_EQ(list_.GetImageList(LVSIL_NORMAL), nullptr);
  list_.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
  // Lets the list repaint with row 1 selected before its picture is taken.
  orv::testing::PumpUntilIdle();
  EXPECT_TRUE(orv::testing::WindowMatchesGolden(list_.m_hWnd, "ui/icon-list"));
}

TEST_F(IconList, SelectionQueriesFollowTheUser) {
  Fill();
  EXPECT_EQ(list_.GetSelectedItem(), -1);
  orv::testing::Click(list_.m_hWnd, RowPoint(1));
  orv::testing::PumpUntilIdle();
  EXPECT_EQ(list_.GetSelectedItem(), 1);
  EXPECT_TRUE(list_.IsItemSelected(1));
  EXPECT_FALSE(list_.IsItemSelected(0));
}

TEST_F(IconList, ADoubleClickTellsTheDialog) {
  Fill();
  orv::testing::DoubleClick(list_.m_hWnd, RowPoint(2));
  orv::testing::PumpUntilIdle();
  // The two presses of a double click give a single command.
  ASSERT_EQ(owner_.commands.size(), 1u);
  EXPECT_EQ(owner_.commands[0].id, kListId);
  EXPECT_EQ(owner_.commands[0].code, 11000u);
  EXPECT_EQ(owner_.commands[0].from, list_.m_hWnd);
  EXPECT_EQ(list_.GetSelectedItem(), 2);  // the list's own handling came first
}

TEST_F(IconList, DeleteTellsTheDialogOnlyWithARowSelectedAndAsTheMenuCommandDoes) {
  Fill();
  AddMenu();
  list_.SetFocus();
  // The list has the focus but no selected row, so the key must send nothing.
  orv::testing::PressKey(VK_DELETE);
  PumpLikeTheApplication();
  EXPECT_TRUE(owner_.commands.empty());
  Select(1);
  orv::testing::PressKey(VK_DELETE);
  PumpLikeTheApplication();
  // Chosen before the click is pumped, because the tracker returns it during the pump.
  choice_ = ID_DRAWING_DELETE;
  RightClick(1);
  PumpLikeTheApplication();
  ASSERT_EQ(owner_.commands.size(), 2u);
  // The first command came from the Delete key and the second from the menu. Both must look the
  // same, so the dialog needs just one handler.
  for (const Notification& n : owner_.commands) {
    EXPECT_EQ(n.id, kListId);
    EXPECT_EQ(n.code, 11010u);
    EXPECT_EQ(n.from, list_.m_hWnd);
  }
}

TEST_F(IconList, ARightClickOpensTheMenuOverTheSelectedRowAndSendsTheChosenCommand) {
  Fill();
  AddMenu();
  EXPECT_TRUE(list_.HasContextMenu());
  // Row 0 is selected but the click falls on row 1. The menu needs some selected row, not the one
  // under the mouse, and the command is sent with row 0 still selected.
  Select(0);
  choice_ = ID_DRAWING_TOGGLE;
  RightClick(1);
  PumpLikeTheApplication();
  ASSERT_EQ(popups_.size(), 1u);
  EXPECT_EQ(popups_[0].items, (std::vector<std::string>{"Sil", "Aç/Kapa", "Pencereyi öne getir"}));
  EXPECT_EQ(popups_[0].commands, (std::vector<UINT>{11010, 11020, 11040}));
  EXPECT_TRUE(popups_[0].flags & TPM_RIGHTBUTTON);
  EXPECT_EQ(popups_[0].owner, list_.m_hWnd);
  // The menu opens at the click point, given in screen coordinates, while RowPoint works in the
  // list's client coordinates.
  POINT screen = RowPoint(1);
  ClientToScreen(list_.m_hWnd, &screen);
  EXPECT_EQ(popups_[0].at.x, screen.x);
  EXPECT_EQ(popups_[0].at.y, screen.y);
  ASSERT_EQ(owner_.commands.size(), 1u);
  EXPECT_EQ(owner_.commands[0].code, 11020u);
  // The press and release were the menu's: the list neither moved its selection nor reported a right click.
  EXPECT_EQ(list_.GetSelectedItem(), 0);
  EXPECT_EQ(owner_.notifications, 0);
}

TEST_F(IconList, ARightClickWithNoRowSelectedOpensNothingAndIsNotPassedOn) {
  Fill();
  AddMenu();
  RightClick(1);
  PumpLikeTheApplication();
  // With no selection the click is swallowed altogether: no menu, no command, no notification, and
  // row 1 does not become selected either.
  EXPECT_TRUE(popups_.empty());
  EXPECT_TRUE(owner_.commands.empty());
  EXPECT_EQ(owner_.notifications, 0);
  EXPECT_EQ(list_.GetSelectedItem(), -1);
}

TEST_F(IconList, APressThatReachesTheListSelectsItsRowAndThenOpensTheMenu) {
  // A loop that offers nothing to PreTranslateMessage, as a modal dialog's own loop: the list handles the press.
  Fill();
  AddMenu();
  choice_ = ID_DRAWING_TO_FRONT;
  RightClick(2);
  orv::testing::PumpUntilIdle();
  ASSERT_EQ(popups_.size(), 1u);
  // Here the press selects row 2 before the menu opens, so the command applies to the clicked row
  // even though nothing was selected before.
  EXPECT_EQ(list_.GetSelectedItem(), 2);
  ASSERT_EQ(owner_.commands.size(), 1u);
  EXPECT_EQ(owner_.commands[0].code, 11040u);
}

TEST_F(IconList, WithoutMenuItemsTheRightButtonIsTheListsOwn) {
  Fill();
  // AddMenu was not called, so the list takes no right click ahead of its normal handling, even in
  // the application's loop.
  EXPECT_FALSE(list_.HasContextMenu());
  RightClick(1);
  PumpLikeTheApplication();
  EXPECT_EQ(list_.GetSelectedItem(), 1);
  EXPECT_EQ(owner_.notifications, 1);  // NM_RCLICK
  ASSERT_EQ(popups_.size(), 1u);       // the empty menu, as the list would open it
  EXPECT_TRUE(popups_[0].items.empty());
  // The empty menu offers nothing and choice_ is still 0, so no command follows.
  EXPECT_TRUE(owner_.commands.empty());
}
