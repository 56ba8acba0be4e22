// Menus as data: building, loading from the resource, editing, states, the system menu and the menu bar.
#include <gtest/gtest.h>

#include <string>

#include "platform/testing/WindowTest.h"
#include "platform/win32.h"
#include "platform/windowing/Menus.h"
#include "resources/shared.h"

namespace {

// Runs the menu functions of the platform layer as data, without drawing a menu: each test builds
// or loads menus, changes them and reads them back through a second call. Menus live in state
// shared by the whole process, so the fixture resets it around every test, which is what lets some
// tests expect a live count of exactly zero. Later tests attach menus to real windows, for the
// system menu, the menu bar and pop-up tracking. Ownership runs through all of it: a pop-up
// belongs to the menu that opens it until it is removed.
class MenusTest : public orv::testing::WindowTest {
 protected:
  // The reset follows the base set-up, so menus left by anything earlier cannot enter this test's
  // counts.
  void SetUp() override {
    WindowTest::SetUp();
    orv::platform::ResetMenus();
  }
  // Mirrors SetUp in reverse: menus are reset while the base fixture is still up.
  void TearDown() override {
    orv::platform::ResetMenus();
    WindowTest::TearDown();
  }
};

// Reads one item's text, with flags choosing whether item is a position or a command. The string
// is built from the returned length, not from a terminator, so a result of 0 gives an empty
// string. Texts over 127 bytes would be cut.
std::string TextOf(HMENU menu, UINT item, UINT flags) {
  char buffer[128];
  const int n = GetMenuStringA(menu, item, buffer, sizeof(buffer), flags);
  return std::string(buffer, static_cast<size_t>(n));
}

TEST_F(MenusTest, BuiltMenuReadsBackItemsByPositionAndCommand) {
  HMENU bar = CreateMenu();
  HMENU file = CreatePopupMenu();
  ASSERT_TRUE(AppendMenuA(file, MF_STRING, 100, "&Aç\tCtrl+O"));
  ASSERT_TRUE(AppendMenuA(file, MF_SEPARATOR, 0, nullptr));
  ASSERT_TRUE(AppendMenuA(file, MF_STRING | MF_GRAYED, 101, "&Kaydet"));
  ASSERT_TRUE(AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "&Dosya"));

  EXPECT_EQ(GetMenuItemCount(bar), 1);
  EXPECT_EQ(GetMenuItemCount(file), 3);
  // The handle passed to AppendMenuA as an integer comes back unchanged; the bar refers to the
  // pop-up itself, not to a copy.
  EXPECT_EQ(GetSubMenu(bar, 0), file);
  EXPECT_EQ(GetMenuItemID(bar, 0), 0xFFFFFFFFu);  // opens a pop-up
  EXPECT_EQ(GetMenuItemID(file, 0), 100u);
  EXPECT_EQ(GetMenuItemID(file, 1), 0u);  // the separator
  EXPECT_EQ(TextOf(bar, 0, MF_BYPOSITION), "&Dosya");
  // By command the pop-ups are searched too.
  EXPECT_EQ(TextOf(bar, 100, MF_BYCOMMAND), "&Aç\tCtrl+O");
  // Command 101 sits in the pop-up, not in the bar, so this answer also depends on the search
  // going down a level.
  EXPECT_EQ(GetMenuState(bar, 101, MF_BYCOMMAND), static_cast<UINT>(MF_GRAYED));
  EXPECT_EQ(GetMenuState(file, 1, MF_BYPOSITION), static_cast<UINT>(MF_SEPARATOR));
  // For an item that opens a pop-up the state carries the pop-up's item count in the high byte and
  // the flags in the low one: three items and MF_POPUP (0x10) give 0x310.
  EXPECT_EQ(GetMenuState(bar, 0, MF_BYPOSITION), (3u << 8) | MF_POPUP);
  EXPECT_EQ(GetMenuState(bar, 999, MF_BYCOMMAND), 0xFFFFFFFFu);
  // A null buffer asks for the length alone. The ten are &, A, ç, the tab and the six of Ctrl+O,
  // so ç has to take one byte; a multi-byte encoding of this source text would break the count.
  EXPECT_EQ(GetMenuStringA(file, 0, nullptr, 0, MF_BYPOSITION), 10);

  // Room for three characters and the terminator: the text is cut, and the result counts what was
  // copied, not the full ten.
  char small[4];
  EXPECT_EQ(GetMenuStringA(file, 100, small, sizeof(small), MF_BYCOMMAND), 3);
  EXPECT_STREQ(small, "&Aç");

  ASSERT_TRUE(DestroyMenu(bar));
  EXPECT_FALSE(IsMenu(file));  // destroyed with the bar that opened it
  EXPECT_EQ(orv::platform::LiveMenuCount(), 0u);
}

TEST_F(MenusTest, LoadedMenuHasTheResourceItemsAndStates) {
  HMENU menu = LoadMenuA(nullptr, "ORV_CHECK_MENU");
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(GetMenuItemCount(menu), 1);
  HMENU popup = GetSubMenu(menu, 0);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(TextOf(menu, 0, MF_BYPOSITION), "Çizimler");
  // In menu order, since the loop below uses the index as the position. The separator has command
  // 0 and no text.
  struct Case {
    UINT id;
    UINT state;
    const char* text;
  } cases[] = {
      {ID_DRAWING_DELETE, 0, "Sil\tDel"},
      {ID_DRAWING_TOGGLE, MF_CHECKED, "Aç/Kapa"},
      {0, MF_SEPARATOR, ""},
      {ID_DRAWING_TO_FRONT, MF_GRAYED, "Pencereyi öne getir"},
  };
  ASSERT_EQ(GetMenuItemCount(popup), 4);
  for (UINT i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(GetMenuItemID(popup, static_cast<int>(i)), cases[i].id);
    EXPECT_EQ(GetMenuState(popup, i, MF_BYPOSITION), cases[i].state);
    EXPECT_EQ(TextOf(popup, i, MF_BYPOSITION), cases[i].text);
  }
  EXPECT_EQ(LoadMenuA(nullptr, "NO_SUCH_MENU"), nullptr);
  DestroyMenu(menu);
}

TEST_F(MenusTest, EditingInsertsModifiesRemovesAndDeletes) {
  HMENU menu = CreatePopupMenu();
  AppendMenuA(menu, MF_STRING, 1, "Bir");
  AppendMenuA(menu, MF_STRING, 3, "Üç");
  ASSERT_TRUE(InsertMenuA(menu, 3, MF_BYCOMMAND | MF_STRING, 2, "İki"));              // before command 3
  ASSERT_TRUE(InsertMenuA(menu, 0xFFFFFFFFu, MF_BYPOSITION | MF_STRING, 4, "Dört"));  // appends
  ASSERT_EQ(GetMenuItemCount(menu), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(GetMenuItemID(menu, i), static_cast<UINT>(i + 1));

  ASSERT_TRUE(ModifyMenuA(menu, 2, MF_BYCOMMAND | MF_STRING | MF_CHECKED, 20, "Yirmi"));
  EXPECT_EQ(GetMenuItemID(menu, 1), 20u);
  EXPECT_EQ(TextOf(menu, 1, MF_BYPOSITION), "Yirmi");
  EXPECT_EQ(GetMenuState(menu, 20, MF_BYCOMMAND), static_cast<UINT>(MF_CHECKED));

  HMENU sub = CreatePopupMenu();
  AppendMenuA(sub, MF_STRING, 50, "Alt");
  // Turns item 0, until now command 1, into one that opens sub. From here sub belongs to menu, and
  // whether it survives depends on which call takes the item out.
  ASSERT_TRUE(ModifyMenuA(menu, 0, MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(sub), "Açılır"));
  ASSERT_TRUE(RemoveMenu(menu, 0, MF_BYPOSITION));
  EXPECT_TRUE(IsMenu(sub));  // removing keeps the pop-up
  ASSERT_TRUE(InsertMenuA(menu, 0, MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(sub), "Açılır"));
  ASSERT_TRUE(DeleteMenu(menu, 0, MF_BYPOSITION));
  EXPECT_FALSE(IsMenu(sub));  // deleting destroys it
  EXPECT_FALSE(DeleteMenu(menu, 77, MF_BYCOMMAND));
  // Commands 20, 3 and 4 are left: the pop-up item is gone and the failed delete of 77 took
  // nothing.
  EXPECT_EQ(GetMenuItemCount(menu), 3);

  // A menu cannot open itself.
  EXPECT_FALSE(AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(menu), "Kendi"));
  DestroyMenu(menu);
  EXPECT_EQ(orv::platform::LiveMenuCount(), 0u);
}

TEST_F(MenusTest, StatesCheckEnableRadioAndDefault) {
  HMENU menu = CreatePopupMenu();
  for (UINT id = 10; id <= 13; ++id) AppendMenuA(menu, MF_STRING, id, "x");
  // The result is the state before the call, so each line here checks the effect of the one before
  // it.
  EXPECT_EQ(CheckMenuItem(menu, 10, MF_BYCOMMAND | MF_CHECKED), static_cast<DWORD>(MF_UNCHECKED));
  EXPECT_EQ(CheckMenuItem(menu, 10, MF_BYCOMMAND | MF_UNCHECKED), static_cast<DWORD>(MF_CHECKED));
  EXPECT_EQ(CheckMenuItem(menu, 99, MF_BYCOMMAND), 0xFFFFFFFFu);
  // Position 1 is command 11, so the next line finds it grayed although it addresses the item the
  // other way.
  EXPECT_EQ(EnableMenuItem(menu, 1, MF_BYPOSITION | MF_GRAYED), MF_ENABLED);
  EXPECT_EQ(EnableMenuItem(menu, 11, MF_BYCOMMAND | MF_ENABLED), MF_GRAYED);
  EXPECT_EQ(EnableMenuItem(menu, 99, MF_BYCOMMAND), -1);

  // Checks 12 and clears the rest of the range in one call, and also gives 12 the radio mark,
  // which is a type flag and so is read through the item info, not the state.
  ASSERT_TRUE(CheckMenuRadioItem(menu, 10, 13, 12, MF_BYCOMMAND));
  for (UINT id = 10; id <= 13; ++id) EXPECT_EQ((GetMenuState(menu, id, MF_BYCOMMAND) & MF_CHECKED) != 0, id == 12);
  MENUITEMINFOA info{};
  info.cbSize = sizeof(info);
  info.fMask = MIIM_FTYPE | MIIM_STATE;
  ASSERT_TRUE(GetMenuItemInfoA(menu, 12, FALSE, &info));
  EXPECT_TRUE(info.fType & MFT_RADIOCHECK);
  // The same range by position: the check moves to position 0, command 10, and 12 loses it.
  ASSERT_TRUE(CheckMenuRadioItem(menu, 0, 3, 0, MF_BYPOSITION));
  EXPECT_EQ(GetMenuState(menu, 12, MF_BYCOMMAND) & MF_CHECKED, 0u);

  EXPECT_EQ(GetMenuDefaultItem(menu, FALSE, 0), 0xFFFFFFFFu);
  ASSERT_TRUE(SetMenuDefaultItem(menu, 11, FALSE));
  EXPECT_EQ(GetMenuDefaultItem(menu, FALSE, 0), 11u);
  // With TRUE the answer is a position: command 11 is the second item, hence 1.
  EXPECT_EQ(GetMenuDefaultItem(menu, TRUE, 0), 1u);
  // Graying hides the default from a plain query but does not forget it: GMDI_USEDISABLED still
  // finds 11, until the default is cleared with 0xFFFFFFFF.
  EnableMenuItem(menu, 11, MF_BYCOMMAND | MF_GRAYED);
  EXPECT_EQ(GetMenuDefaultItem(menu, FALSE, 0), 0xFFFFFFFFu);
  EXPECT_EQ(GetMenuDefaultItem(menu, FALSE, GMDI_USEDISABLED), 11u);
  ASSERT_TRUE(SetMenuDefaultItem(menu, 0xFFFFFFFFu, FALSE));
  EXPECT_EQ(GetMenuDefaultItem(menu, FALSE, GMDI_USEDISABLED), 0xFFFFFFFFu);
  DestroyMenu(menu);
}

TEST_F(MenusTest, ItemInfoSetsAndReadsEveryField) {
  HMENU menu = CreatePopupMenu();
  char text[] = "Çizim";
  MENUITEMINFOA in{};
  in.cbSize = sizeof(in);
  in.fMask = MIIM_ID | MIIM_STRING | MIIM_STATE | MIIM_DATA | MIIM_FTYPE;
  in.wID = 42;
  in.dwTypeData = text;
  in.fState = MFS_CHECKED;
  in.dwItemData = 0x1234;
  in.fType = MFT_OWNERDRAW;
  ASSERT_TRUE(InsertMenuItemA(menu, 0, TRUE, &in));
  char buffer[3];
  MENUITEMINFOA out{};
  out.cbSize = sizeof(out);
  out.fMask = MIIM_ID | MIIM_STRING | MIIM_STATE | MIIM_DATA | MIIM_FTYPE;
  out.dwTypeData = buffer;
  out.cch = sizeof(buffer);
  ASSERT_TRUE(GetMenuItemInfoA(menu, 42, FALSE, &out));
  EXPECT_EQ(out.wID, 42u);
  EXPECT_EQ(out.fState, static_cast<UINT>(MFS_CHECKED));
  EXPECT_EQ(out.dwItemData, 0x1234u);
  EXPECT_EQ(out.fType, static_cast<UINT>(MFT_OWNERDRAW));
  EXPECT_EQ(out.cch, 0u);  // an owner-drawn item has no text to give
  // cbSize tells the call which layout the structure has, so a size that fits none is refused even
  // though every other field is good.
  MENUITEMINFOA bad = in;
  bad.cbSize = 12;
  EXPECT_FALSE(SetMenuItemInfoA(menu, 42, FALSE, &bad));
  DestroyMenu(menu);
}

// Makes a window whose procedure is DefWindowProcA alone, so what the tests see comes from the
// platform and not from a handler. The result may be null and is left to the caller to check.
HWND PlainWindow(DWORD style, HWND parent = nullptr) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = &DefWindowProcA;
  wc.lpszClassName = "MenusTestPlain";
  RegisterClassA(&wc);  // the second registration fails harmlessly
  return CreateWindowExA(0, "MenusTestPlain", "P", style, 10, 10, 300, 200, parent, nullptr, nullptr, nullptr);
}

TEST_F(MenusTest, SystemMenuFollowsTheWindowState) {
  HWND frame = PlainWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  ASSERT_NE(frame, nullptr);
  HMENU sys = GetSystemMenu(frame, FALSE);
  ASSERT_NE(sys, nullptr);
  EXPECT_EQ(GetSystemMenu(frame, FALSE), sys);  // the same copy each time
  const UINT expected[] = {SC_RESTORE, SC_MOVE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, 0, SC_CLOSE};
  ASSERT_EQ(GetMenuItemCount(sys), 7);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(GetMenuItemID(sys, i), expected[i]);
  EXPECT_EQ(TextOf(sys, SC_CLOSE, MF_BYCOMMAND), "&Kapat\tAlt+F4");
  EXPECT_EQ(GetMenuDefaultItem(sys, FALSE, 0), static_cast<UINT>(SC_CLOSE));
  auto grayed = [&](UINT command) { return (GetMenuState(sys, command, MF_BYCOMMAND) & MF_GRAYED) != 0; };
  EXPECT_TRUE(grayed(SC_RESTORE));
  EXPECT_FALSE(grayed(SC_MAXIMIZE));
  ShowWindow(frame, SW_MAXIMIZE);
  // The result is dropped because sys is still the frame's copy; the states are read only after
  // this new request, made with the window maximized.
  GetSystemMenu(frame, FALSE);
  EXPECT_FALSE(grayed(SC_RESTORE));
  EXPECT_TRUE(grayed(SC_MAXIMIZE));
  EXPECT_TRUE(grayed(SC_SIZE));
  EXPECT_TRUE(grayed(SC_MOVE));

  // TRUE puts the standard menu back: it returns null and destroys the copy, so neither sys nor
  // grayed may be used beyond the next check.
  EXPECT_EQ(GetSystemMenu(frame, TRUE), nullptr);
  EXPECT_FALSE(IsMenu(sys));

  HWND child = PlainWindow(WS_CHILD | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, frame);
  HMENU childSys = GetSystemMenu(child, FALSE);
  ASSERT_EQ(GetMenuItemCount(childSys), 8);
  EXPECT_EQ(TextOf(childSys, SC_CLOSE, MF_BYCOMMAND), "&Kapat\tCtrl+F4");
  EXPECT_EQ(GetMenuItemID(childSys, 7), static_cast<UINT>(SC_NEXTWINDOW));

  // A window's copy goes once the window has gone.
  DestroyWindow(child);
  // The child's copy is still counted here though its window is gone, and the frame has none since
  // the reset above. The next call adds one and drops one, so the count stays level.
  const size_t live = orv::platform::LiveMenuCount();
  GetSystemMenu(frame, FALSE);  // makes the frame's copy, and the child's goes
  EXPECT_EQ(orv::platform::LiveMenuCount(), live);
}

TEST_F(MenusTest, MenuBarBelongsToTopLevelWindowsAndTakesClientSpace) {
  HWND frame = PlainWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  RECT before{}, after{};
  GetClientRect(frame, &before);
  HMENU bar = CreateMenu();
  AppendMenuA(bar, MF_STRING, 1, "&Dosya");
  ASSERT_TRUE(SetMenu(frame, bar));
  EXPECT_EQ(GetMenu(frame), bar);
  GetClientRect(frame, &after);
  // The window keeps its outer size, so the bar's height comes out of the client area.
  EXPECT_EQ(before.bottom - after.bottom, GetSystemMetrics(SM_CYMENU));
  EXPECT_TRUE(DrawMenuBar(frame));

  HWND child = PlainWindow(WS_CHILD | WS_VISIBLE, frame);
  // A child window has no menu bar; Windows uses that slot for the child's identifier. The error
  // is read at once, before another call can replace it.
  EXPECT_FALSE(SetMenu(child, bar));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CHILD_WINDOW_MENU));
  EXPECT_EQ(GetMenu(child), nullptr);
  // Detaches the bar without destroying it, which gives the client height back and leaves
  // DestroyMenu to the test.
  ASSERT_TRUE(SetMenu(frame, nullptr));
  GetClientRect(frame, &after);
  EXPECT_EQ(after.bottom, before.bottom);
  DestroyMenu(bar);
}

TEST_F(MenusTest, PopupMenusRunThroughTheInstalledTracker) {
  HWND frame = PlainWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  HMENU popup = CreatePopupMenu();
  AppendMenuA(popup, MF_STRING, 77, "Seç");
  EXPECT_EQ(TrackPopupMenu(popup, TPM_RETURNCMD, 0, 0, 0, frame, nullptr), 0);  // nothing to run it
  HMENU seen = nullptr;
  // Stands in for the user's choice by answering 77 at once. It holds seen by reference, so it
  // must not be called after this test returns.
  orv::platform::SetPopupMenuTracker([&](HMENU menu, UINT, int, int, HWND) {
    seen = menu;
    return 77u;
  });
  EXPECT_EQ(TrackPopupMenu(popup, TPM_RETURNCMD, 5, 5, 0, frame, nullptr), 77);
  EXPECT_EQ(seen, popup);
  // Without TPM_RETURNCMD the result only tells success, and the choice arrives as a WM_COMMAND.
  // It is posted, not sent, which is why PeekMessageA can find it in the queue.
  EXPECT_TRUE(TrackPopupMenu(popup, 0, 5, 5, 0, frame, nullptr));
  MSG msg{};
  ASSERT_TRUE(PeekMessageA(&msg, frame, WM_COMMAND, WM_COMMAND, PM_REMOVE));
  EXPECT_EQ(LOWORD(msg.wParam), 77);
  DestroyMenu(popup);
}

}  // namespace
