// The combo box: the three kinds, the dropped list as a popup, choosing by keyboard and mouse, and what each tells
// its parent.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DialogTemplate.h"
#include "platform/testing/ControlParent.h"
#include "platform/testing/ModalScript.h"

namespace {

using orv::testing::ControlParentTest;

// Checks the combo box from outside, through its messages, real key and mouse input, and the
// notifications its parent receives. The fixture creates a combo, fills it and then empties the
// parent's log, so a scenario counts just what it causes itself. Input is followed by pumping the
// message queue before results are read, as a key or click takes effect only when its messages are
// handled. A dropped list is looked for among the top-level windows, because it is a popup, while
// the simple kind has its list as a child. The last scenario runs a combo in a modal dialog, where
// Enter and Escape could also reach the dialog's buttons.
class ComboBoxTest : public ControlParentTest {
 protected:
  // For the kinds that drop, the height of r is that of the dropped box, not of the closed field:
  // the default rectangle gives 110 - 10 = 100.
  HWND Combo(DWORD style, std::initializer_list<const char*> items, RECT r = RECT{10, 10, 150, 110}) {
    HWND combo = Make("ComboBox", style | WS_VSCROLL, r);
    for (const char* item : items) SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    // Forgets whatever was reported while the combo was created and filled.
    log_.commands.clear();
    return combo;
  }
  // The dropped list: the visible top-level "ComboLBox" window.
  static HWND DroppedList() {
    // A list that has been closed may still exist as a hidden window, so the class name alone is
    // not enough. Null means that no list is dropped.
    for (HWND w = GetWindow(GetDesktopWindow(), GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
      char name[32];
      GetClassNameA(w, name, sizeof name);
      if (std::string(name) == "ComboLBox" && IsWindowVisible(w)) return w;
    }
    return nullptr;
  }
  std::vector<int> Codes() const {
    std::vector<int> codes;
    for (auto& c : log_.commands) codes.push_back(c.second);
    return codes;
  }
};

TEST_F(ComboBoxTest, ADropDownListOpensChoosesWithTheKeyboardAndReportsOneChange) {
  HWND combo = Combo(CBS_DROPDOWNLIST, {"Kolon", "Kiriş", "Perde"});
  SendMessageA(combo, CB_SETCURSEL, 0, 0);
  SetFocus(combo);
  // Taking the focus is itself reported, so the log is emptied again to leave the exact sequence
  // checked at the end.
  log_.commands.clear();
  orv::testing::PressKey(VK_F4);
  orv::testing::PumpUntilIdle();
  EXPECT_TRUE(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0));
  HWND list = DroppedList();
  ASSERT_NE(list, nullptr);
  RECT comboRect, listRect;
  GetWindowRect(combo, &comboRect);
  GetWindowRect(list, &listRect);
  EXPECT_EQ(listRect.top, comboRect.bottom) << "the list drops just below the field";
  EXPECT_EQ(listRect.left, comboRect.left);
  EXPECT_EQ(GetFocus(), combo) << "the popup list never takes the focus";
  // Down moves the choice from 0 to 1 while the list is open, and Return accepts it. The order of
  // the codes matters: the change comes first, then the acceptance, and the closing last.
  orv::testing::PressKey(VK_DOWN);
  orv::testing::PressKey(VK_RETURN);
  orv::testing::PumpUntilIdle();
  EXPECT_FALSE(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_EQ(DroppedList(), nullptr);
  EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 1);
  EXPECT_EQ(Text(combo), "Kiriş");
  EXPECT_EQ(Codes(), (std::vector<int>{CBN_DROPDOWN, CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP}));
}

TEST_F(ComboBoxTest, EscapeClosesWithoutChoosingAndAClosedListMovesWithArrows) {
  HWND combo = Combo(CBS_DROPDOWNLIST, {"a", "b", "c"});
  SetFocus(combo);
  orv::testing::PressKey(VK_DOWN);  // nothing chosen: the first key chooses the first item
  orv::testing::PressKey(VK_DOWN);
  orv::testing::PumpUntilIdle();
  EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 1);
  EXPECT_EQ(Count(CBN_SELCHANGE), 2);
  // Alt+Down opens the list, as F4 does.
  orv::testing::PressKeys({VK_MENU}, VK_DOWN);
  orv::testing::PressKey(VK_ESCAPE);
  orv::testing::PumpUntilIdle();
  EXPECT_FALSE(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_EQ(Count(CBN_SELENDCANCEL), 1);
  EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 1);
  // On a closed list a letter chooses the item that begins with it, here index 2.
  orv::testing::TypeText("c");
  orv::testing::PumpUntilIdle();
  EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 2);
}

TEST_F(ComboBoxTest, AClickDropsTheListAndAClickOnAnItemChoosesIt) {
  HWND combo = Combo(CBS_DROPDOWNLIST, {"bir", "iki", "üç", "dört"});
  RECT client;
  GetClientRect(combo, &client);
  // Five pixels from the right edge is where the drop button sits.
  orv::testing::Click(combo, POINT{client.right - 5, client.bottom / 2});
  orv::testing::PumpUntilIdle();
  HWND list = DroppedList();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(GetFocus(), combo);
  RECT item{};
  // The rectangle comes in the list's own client coordinates, so it can be used for the clicks on
  // the list. Index 2 is the third item.
  SendMessageA(list, LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&item));
  orv::testing::MoveMouse(list, POINT{10, item.top + 2});
  orv::testing::Click(list, POINT{10, item.top + 2});
  orv::testing::PumpUntilIdle();
  EXPECT_EQ(DroppedList(), nullptr);
  EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 2);
  EXPECT_EQ(Count(CBN_SELCHANGE), 1);
  // A click outside closes the list and changes nothing.
  orv::testing::Click(combo, POINT{client.right - 5, client.bottom / 2});
  orv::testing::PumpUntilIdle();
  ASSERT_NE(DroppedList(), nullptr);
  // In the parent's coordinates x = 280 lies well to the right of the combo, which ends at 150.
  orv::testing::Click(parent_, POINT{280, 190});
  orv::testing::PumpUntilIdle();
  EXPECT_EQ(DroppedList(), nullptr);
  EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 2);
  EXPECT_EQ(Count(CBN_SELENDCANCEL), 1);
}

TEST_F(ComboBoxTest, ADropDownComboEditsItsTextAndTakesItemsIntoTheEdit) {
  HWND combo = Combo(CBS_DROPDOWN | CBS_AUTOHSCROLL, {"C20", "C25", "C30"});
  // The edit field is a child window of the combo and takes over the focus given to it.
  HWND edit = GetWindow(combo, GW_CHILD);
  ASSERT_NE(edit, nullptr);
  SetFocus(combo);
  EXPECT_EQ(GetFocus(), edit);
  orv::testing::TypeText("C3");
  orv::testing::PumpUntilIdle();
  EXPECT_EQ(Text(combo), "C3");
  EXPECT_EQ(Count(CBN_EDITCHANGE), 2);
  EXPECT_EQ(Count(CBN_SETFOCUS), 1);
  // Typing chooses nothing by itself, even though "C3" is the beginning of "C30".
  EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), CB_ERR);
  // With nothing chosen, Down starts at the first item, whatever the edit holds.
  orv::testing::PressKey(VK_DOWN);
  orv::testing::PumpUntilIdle();
  EXPECT_EQ(Text(combo), "C20");
  EXPECT_EQ(Count(CBN_EDITCHANGE), 2) << "taking an item into the edit is no edit by the user";
  // Starting from -1 searches the whole list. The match is by beginning and ignores case, so "c3"
  // finds "C30".
  SendMessageA(combo, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("c3"));
  EXPECT_EQ(Text(combo), "C30");
  SetWindowTextA(combo, "serbest");
  EXPECT_EQ(Text(combo), "serbest");
  EXPECT_EQ(SendMessageA(combo, CB_GETLBTEXTLEN, 1, 0), 3);
}

TEST_F(ComboBoxTest, ASimpleComboShowsItsListBelowTheEdit) {
  // The rectangle is 130 - 10 = 120 high, and this kind keeps all of it because its list is always
  // open.
  HWND combo = Combo(CBS_SIMPLE, {"x", "y", "z"}, RECT{10, 10, 150, 130});
  RECT frame;
  GetWindowRect(combo, &frame);
  EXPECT_EQ(frame.bottom - frame.top, 120) << "a simple combo box keeps its full height";
  HWND list = nullptr;
  // The list belongs to the combo here, so its children are searched rather than the top-level
  // windows.
  for (HWND w = GetWindow(combo, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
    char name[32];
    GetClassNameA(w, name, sizeof name);
    if (std::string(name) == "ComboLBox") list = w;
  }
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(IsWindowVisible(list));
  RECT item{};
  SendMessageA(list, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&item));
  orv::testing::Click(list, POINT{5, item.top + 2});
  orv::testing::PumpUntilIdle();
  EXPECT_EQ(Text(combo), "y");
  EXPECT_EQ(Count(CBN_SELCHANGE), 1);
  EXPECT_TRUE(GetFocus() == GetWindow(combo, GW_CHILD) || IsChild(combo, GetFocus()));
}

TEST_F(ComboBoxTest, TheClosedComboIsAsTallAsItsFieldAndDeletionKeepsTheChoice) {
  HWND combo = Combo(CBS_DROPDOWNLIST | CBS_SORT, {"kat 3", "kat 1", "kat 2"});
  RECT frame;
  GetWindowRect(combo, &frame);
  // Asking with -1 gives the height of the field's content; the frame around it adds 6 pixels.
  EXPECT_EQ(frame.bottom - frame.top, SendMessageA(combo, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0) + 6);
  RECT dropped{};
  SendMessageA(combo, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
  EXPECT_EQ(dropped.bottom - dropped.top, 100);
  // Sized again later, the closed box keeps its field's height and the new height is the dropped one.
  const LONG field = frame.bottom - frame.top;
  SetWindowPos(combo, nullptr, 20, 20, 120, 300, SWP_NOZORDER | SWP_NOACTIVATE);
  GetWindowRect(combo, &frame);
  EXPECT_EQ(frame.bottom - frame.top, field);
  EXPECT_EQ(frame.right - frame.left, 120);
  SendMessageA(combo, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
  EXPECT_EQ(dropped.bottom - dropped.top, 300);
  // Sorting puts "kat 3" last, although it was added first.
  EXPECT_EQ(SendMessageA(combo, CB_SETCURSEL, 2, 0), 2);
  EXPECT_EQ(Text(combo), "kat 3");
  // Deleting an item above the chosen one moves its index from 2 to 1 but keeps the choice.
  // Deleting the chosen item itself, next, leaves none and an empty field.
  SendMessageA(combo, CB_DELETESTRING, 0, 0);
  EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 1);
  SendMessageA(combo, CB_DELETESTRING, 1, 0);
  EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), CB_ERR);
  EXPECT_EQ(Text(combo), "");
  // Only one item is left, so index 5 is refused.
  EXPECT_EQ(SendMessageA(combo, CB_SETCURSEL, 5, 0), CB_ERR);
  EXPECT_TRUE(log_.commands.empty()) << "changes the program makes are not notified";
  DestroyWindow(combo);
  EXPECT_EQ(DroppedList(), nullptr);
}

TEST_F(ComboBoxTest, AnOwnerDrawnComboMeasuresItsFieldAndItemsAndDrawsTheChoice) {
  // Set before the combo is made, because the parent is asked for the measures during creation.
  log_.itemHeight = 18;
  HWND combo = Combo(CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED, {});
  // Two questions are asked: item 0 for the lines of the list and -1 for the field.
  EXPECT_EQ(log_.measured, (std::vector<UINT>{0, static_cast<UINT>(-1)}));
  // Without CBS_HASSTRINGS the last argument is stored as the item's data and not read as a
  // string, so a plain 77 can be passed.
  SendMessageA(combo, CB_ADDSTRING, 0, 77);
  SendMessageA(combo, CB_SETCURSEL, 0, 0);
  // Emptied so that the entries checked below come from the painting done by the pump.
  log_.drawn.clear();
  orv::testing::PumpUntilIdle();
  ASSERT_FALSE(log_.drawn.empty());
  EXPECT_EQ(log_.drawn.back().CtlType, static_cast<UINT>(ODT_COMBOBOX));
  EXPECT_EQ(log_.drawn.back().hwndItem, combo);
  EXPECT_EQ(log_.drawn.back().itemData, 77u);
  // This flag tells that the field is being drawn, not a line of the dropped list.
  EXPECT_TRUE(log_.drawn.back().itemState & ODS_COMBOBOXEDIT);
  EXPECT_EQ(SendMessageA(combo, CB_GETITEMHEIGHT, 0, 0), 18);
}

// Fills the list and chooses its first item. Returning TRUE from WM_INITDIALOG lets the system
// focus the first control with a tab stop, which the script relies on.
INT_PTR CALLBACK FillStoreys(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) {
    for (const char* item : {"Bodrum", "Zemin", "Kat 1"})
      SendDlgItemMessageA(dialog, 300, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    SendDlgItemMessageA(dialog, 300, CB_SETCURSEL, 0, 0);
    return TRUE;
  }
  if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
    // Adding 100 keeps the result of OK apart from IDCANCEL and carries the choice out of the
    // dialog: index 2 ends it with 102.
    EndDialog(dialog, LOWORD(wParam) == IDOK ? 100 + SendDlgItemMessageA(dialog, 300, CB_GETCURSEL, 0, 0) : IDCANCEL);
    return TRUE;
  }
  return FALSE;
}

TEST_F(ComboBoxTest, InAModalDialogEnterAndEscapeCloseTheListBeforeTheyReachTheDialog) {
  orv::testing::TemplateBuilder t(DS_MODALFRAME | WS_POPUP | WS_CAPTION, 150, 80, "Kat Seçimi");
  t.Item("ComboBox", "", 300, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 5, 5, 80, 60)
      .Item("Button", "Tamam", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 5, 60, 50, 14)
      .Item("Button", "İptal", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 60, 60, 50, 14);
  orv::testing::ScriptModalDialog([](HWND dialog) {
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), 300);
    // The choice starts at 0 and this Down makes it 1. Escape closes the list but leaves the
    // choice there, so the second Down reaches 2.
    orv::testing::PressKeys({VK_MENU}, VK_DOWN);
    orv::testing::PressKey(VK_DOWN);
    orv::testing::PressKey(VK_ESCAPE);  // closes the list only
    orv::testing::PressKey(VK_F4);
    orv::testing::PressKey(VK_DOWN);
    orv::testing::PressKey(VK_RETURN);  // takes the item, closes the list
    orv::testing::PumpUntilIdle();
    EXPECT_TRUE(IsWindowVisible(dialog));
    EXPECT_EQ(SendDlgItemMessageA(dialog, 300, CB_GETCURSEL, 0, 0), 2);
    // With the list closed, Return goes to the default button, whose IDOK ends the dialog.
    orv::testing::PressKey(VK_RETURN);  // now the dialog's default button
  });
  EXPECT_EQ(DialogBoxIndirectParamA(nullptr, t.Get(), nullptr, FillStoreys, 0), 102);
}

}  // namespace
