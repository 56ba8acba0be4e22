// The dialog manager with the standard controls: layout in dialog units, keyboard navigation, edits, radio groups
// and modal dialogs under a script.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/testing/Input.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/PlatformTest.h"
#include "platform/testing/WindowTest.h"
#include "platform/win32.h"
#include "resources/shared.h"
#include "tests/platform/controls/DialogTemplate.h"

namespace {

using orv::testing::ScriptModalDialog;

using orv::testing::TemplateBuilder;

// What a test dialog saw: the commands it received, in order.
struct Record {
  std::vector<std::pair<int, int>> commands;  // id, notification
  // When set, a click on OK or Cancel ends the dialog. A test that goes on using the dialog after
  // such a command has to clear it.
  bool endOnButtons = true;
};

// Finds its Record through DWLP_USER, which WM_INITDIALOG fills from the creation parameter. Until
// then the pointer is null, so commands sent while the controls are being created are not
// recorded. After that each WM_COMMAND is logged and reported as handled.
INT_PTR CALLBACK RecordingDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    SetWindowLongPtrA(dialog, DWLP_USER, lParam);
    return TRUE;
  }
  auto* record = reinterpret_cast<Record*>(GetWindowLongPtrA(dialog, DWLP_USER));
  if (message == WM_COMMAND && record) {
    record->commands.emplace_back(LOWORD(wParam), HIWORD(wParam));
    // Enter and Escape also arrive as BN_CLICKED with these ids, so the keyboard ends the dialog
    // in the same way as the mouse.
    if (record->endOnButtons && HIWORD(wParam) == BN_CLICKED && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL))
      EndDialog(dialog, LOWORD(wParam));
    return TRUE;
  }
  return FALSE;
}

// A modeless dialog's loop body: the dialog keyboard first, then the usual dispatch.
void PumpDialog(HWND dialog) {
  MSG msg{};
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    // A message that IsDialogMessageA has handled must not be dispatched again, or the control
    // would get the key twice.
    if (!IsDialogMessageA(dialog, &msg)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }
}

// The three radio ids are consecutive because CheckRadioButton takes the group as a range from
// first to last id.
const int kName = 101, kNotes = 102, kLabel = 103, kRadioA = 110, kRadioB = 111, kRadioC = 112, kCheck = 120;

// The template shared by these tests, 200 by 120 dialog units. The order of the items is the Tab
// order, and WS_GROUP marks where a group begins: the radio buttons run from kRadioA up to the
// check box, whose own WS_GROUP closes them. The label has to stay directly before kName, since
// its mnemonic passes the focus to the next control. WS_VISIBLE is absent, so tests with a
// modeless dialog show it themselves when they need it.
TemplateBuilder Form() {
  TemplateBuilder t(DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 200, 120, "Kat Özellikleri");
  t.Item("Static", "&Ad:", kLabel, SS_LEFT, 7, 9, 30, 8)
      .Item("Edit", "", kName, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_GROUP, 40, 7, 100, 12)
      .Item("Edit", "", kNotes, ES_MULTILINE | ES_WANTRETURN | WS_BORDER | WS_TABSTOP, 40, 22, 100, 30)
      .Item("Button", "Bir", kRadioA, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 7, 58, 40, 10)
      .Item("Button", "İki", kRadioB, BS_AUTORADIOBUTTON, 7, 70, 40, 10)
      .Item("Button", "Üç", kRadioC, BS_AUTORADIOBUTTON, 7, 82, 40, 10)
      .Item("Button", "&Kilitli", kCheck, BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP, 60, 58, 60, 10)
      .Item("Button", "Tamam", IDOK, BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP, 143, 7, 50, 14)
      .Item("Button", "İptal", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 143, 24, 50, 14);
  return t;
}

class DialogTest : public orv::testing::WindowTest {};

// Works out the base units from the font the dialog reports, then expects each sampled control at
// its template position scaled by them: x in quarters of baseX, y in eighths of baseY.
TEST_F(DialogTest, ControlsSitAtTheTemplatePositionsInDialogUnitsOfTheDialogFont) {
  TemplateBuilder t = Form();
  Record record;
  HWND dialog =
      CreateDialogIndirectParamA(nullptr, t.Get(), nullptr, RecordingDialogProc, reinterpret_cast<LPARAM>(&record));
  ASSERT_NE(dialog, nullptr);

  // Base units as Windows takes them: half-rounded average width of the 52 letters, and the font's height.
  HFONT font = reinterpret_cast<HFONT>(SendMessageA(dialog, WM_GETFONT, 0, 0));
  ASSERT_NE(font, nullptr);
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  SIZE letters{};
  GetTextExtentPoint32A(dc, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52, &letters);
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  // The dialog goes on using this font, so it is taken out of the DC before the DC is released.
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  // Dividing by 26 gives twice the average letter width, and (n + 1) / 2 rounds the half up: a
  // width of 338 gives 13 and then 7, where the average is 6.5.
  const int baseX = (letters.cx / 26 + 1) / 2, baseY = tm.tmHeight;

  struct Case {
    int id;
    int x, y, cx, cy;
  } cases[] = {{kName, 40, 7, 100, 12}, {kRadioC, 7, 82, 40, 10}, {IDCANCEL, 143, 24, 50, 14}};
  for (const Case& c : cases) {
    RECT r;
    GetWindowRect(GetDlgItem(dialog, c.id), &r);
    // Treats the rectangle as two points and turns both from screen into dialog client
    // coordinates, which the template uses.
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    EXPECT_EQ(r.left, MulDiv(c.x, baseX, 4)) << c.id;
    EXPECT_EQ(r.top, MulDiv(c.y, baseY, 8)) << c.id;
    EXPECT_EQ(r.right, MulDiv(c.x + c.cx, baseX, 4)) << c.id;
    // The far edges are scaled from the sum, not added up from a rounded position and size. With a
    // baseY of 13, kRadioC ends at MulDiv(92, 13, 8) = 150, while 133 + 16 would give 149.
    EXPECT_EQ(r.bottom, MulDiv(c.y + c.cy, baseY, 8)) << c.id;
    EXPECT_EQ(SendMessageA(GetDlgItem(dialog, c.id), WM_GETFONT, 0, 0), reinterpret_cast<LRESULT>(font));
  }
  RECT client;
  GetClientRect(dialog, &client);
  // The template size is that of the client area; the caption and the frame come on top of it.
  EXPECT_EQ(client.right, MulDiv(200, baseX, 4));
  EXPECT_EQ(client.bottom, MulDiv(120, baseY, 8));
  EXPECT_EQ(LOWORD(SendMessageA(dialog, DM_GETDEFID, 0, 0)), IDOK);
  // The dialog holds a pointer to the local record, so it is destroyed while the record still
  // exists.
  DestroyWindow(dialog);
}

TEST_F(DialogTest, TabWalksTheTabStopsAndShiftTabWalksBack) {
  TemplateBuilder t = Form();
  Record record;
  HWND dialog =
      CreateDialogIndirectParamA(nullptr, t.Get(), nullptr, RecordingDialogProc, reinterpret_cast<LPARAM>(&record));
  ASSERT_NE(dialog, nullptr);
  ShowWindow(dialog, SW_SHOW);
  SetFocus(GetDlgItem(dialog, kName));
  CheckRadioButton(dialog, kRadioA, kRadioC, kRadioB);
  // The radio group is reached at its checked button; the disabled check box is skipped.
  EnableWindow(GetDlgItem(dialog, kCheck), FALSE);
  // kRadioB is reached although only kRadioA has WS_TABSTOP in the template. The multi-line edit
  // lets Tab through even though it keeps Enter, and the last step wraps from IDCANCEL to kName.
  const int forward[] = {kNotes, kRadioB, IDOK, IDCANCEL, kName};
  for (int id : forward) {
    orv::testing::PressKey(VK_TAB);
    PumpDialog(dialog);
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, id)) << id;
  }
  orv::testing::PressKeys({VK_SHIFT}, VK_TAB);
  PumpDialog(dialog);
  // kName is the first tab stop, so one step back wraps to the last one.
  EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDCANCEL));
  DestroyWindow(dialog);
}

TEST_F(DialogTest, EnterPressesTheDefaultButtonUnlessTheFocusedControlWantsIt) {
  TemplateBuilder t = Form();
  Record record;
  // The Enter and Escape presses below would otherwise end the dialog in the middle of the test.
  record.endOnButtons = false;
  HWND dialog =
      CreateDialogIndirectParamA(nullptr, t.Get(), nullptr, RecordingDialogProc, reinterpret_cast<LPARAM>(&record));
  ASSERT_NE(dialog, nullptr);
  ShowWindow(dialog, SW_SHOW);

  SetFocus(GetDlgItem(dialog, kNotes));  // multi-line with ES_WANTRETURN: Enter is a new line
  orv::testing::TypeText("a");
  orv::testing::PressKey(VK_RETURN);
  PumpDialog(dialog);
  char notes[32];
  GetDlgItemTextA(dialog, kNotes, notes, sizeof notes);
  // One Enter is stored as carriage return and line feed, so the text grows by two bytes.
  EXPECT_STREQ(notes, "a\r\n");
  // Typing logs edit notifications too, so the test looks for the id of the default button instead
  // of an empty list.
  for (auto& command : record.commands) EXPECT_NE(command.first, IDOK);

  record.commands.clear();
  SetFocus(GetDlgItem(dialog, kName));
  orv::testing::PressKey(VK_RETURN);
  PumpDialog(dialog);
  ASSERT_FALSE(record.commands.empty());
  // Only the last command is compared, since moving the focus may log edit notifications ahead of
  // it.
  EXPECT_EQ(record.commands.back(), std::make_pair(IDOK, static_cast<int>(BN_CLICKED)));

  // Escape is Cancel, and Alt with a mnemonic presses its button.
  record.commands.clear();
  orv::testing::PressKey(VK_ESCAPE);
  PumpDialog(dialog);
  ASSERT_FALSE(record.commands.empty());
  EXPECT_EQ(record.commands.back(), std::make_pair(IDCANCEL, static_cast<int>(BN_CLICKED)));
  orv::testing::PressKeys({VK_MENU}, 'K');
  PumpDialog(dialog);
  // K is the mnemonic of "&Kilitli", which starts unchecked, so a single press leaves it checked.
  EXPECT_EQ(IsDlgButtonChecked(dialog, kCheck), static_cast<UINT>(BST_CHECKED));
  DestroyWindow(dialog);
}

TEST_F(DialogTest, TypingIntoAnEditNotifiesChangesAndKeepsCodePage1254Bytes) {
  TemplateBuilder t = Form();
  Record record;
  HWND dialog =
      CreateDialogIndirectParamA(nullptr, t.Get(), nullptr, RecordingDialogProc, reinterpret_cast<LPARAM>(&record));
  ASSERT_NE(dialog, nullptr);
  ShowWindow(dialog, SW_SHOW);
  SetFocus(GetDlgItem(dialog, kName));
  // Drops whatever the focus change logged, so that the count below covers the typing alone.
  record.commands.clear();
  orv::testing::TypeText("şİ");
  PumpDialog(dialog);
  char text[16];
  // Two letters have to make two bytes: ş is 0xFE and İ is 0xDD in code page 1254.
  ASSERT_EQ(GetDlgItemTextA(dialog, kName, text, sizeof text), 2u);
  EXPECT_EQ(static_cast<unsigned char>(text[0]), 0xFE);
  EXPECT_EQ(static_cast<unsigned char>(text[1]), 0xDD);
  int changes = 0;
  // Adds 1 for each EN_CHANGE from kName. Two letters have to give 2, one notification per letter
  // and not one for the whole input.
  for (auto& command : record.commands) changes += command.first == kName && command.second == EN_CHANGE;
  EXPECT_EQ(changes, 2);
  EXPECT_TRUE(SendDlgItemMessageA(dialog, kName, EM_GETMODIFY, 0, 0));

  // Tab into the edit selects it all, so typing replaces it.
  orv::testing::PressKey(VK_TAB);
  orv::testing::PressKeys({VK_SHIFT}, VK_TAB);
  PumpDialog(dialog);
  // 9 lies beyond the two-character text, so a message that leaves the variables unwritten cannot
  // pass.
  DWORD start = 9, end = 9;
  SendDlgItemMessageA(dialog, kName, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 0u);
  EXPECT_EQ(end, 2u);
  DestroyWindow(dialog);
}

// Keys typed ahead, before the dialog has handled any of them (a fast typist, or a busy program reading its input
// late and all at once), go where the keys before them put the focus: Alt with a label's mnemonic and the value typed
// at once replace the labelled field's text, and the field that had the keyboard keeps its own.
TEST_F(DialogTest, KeysTypedRightAfterAMnemonicGoIntoTheFieldItChose) {
  TemplateBuilder t = Form();
  Record record;
  HWND dialog =
      CreateDialogIndirectParamA(nullptr, t.Get(), nullptr, RecordingDialogProc, reinterpret_cast<LPARAM>(&record));
  ASSERT_NE(dialog, nullptr);
  ShowWindow(dialog, SW_SHOW);
  SetDlgItemTextA(dialog, kName, "0.25");
  SetDlgItemTextA(dialog, kNotes, "not");
  SetFocus(GetDlgItem(dialog, kNotes));
  // Settles the earlier messages first, so that the mnemonic and both digits are handled in one
  // run of the next PumpDialog.
  PumpDialog(dialog);
  orv::testing::PressKeys({VK_MENU}, 'A');  // "&Ad:"
  orv::testing::TypeText("99");
  PumpDialog(dialog);
  EXPECT_EQ(GetFocus(), GetDlgItem(dialog, kName));
  char text[16];
  GetDlgItemTextA(dialog, kName, text, sizeof text);
  // The mnemonic has to select the old text as well as move the focus; otherwise the digits would
  // be added to "0.25" instead of replacing it.
  EXPECT_STREQ(text, "99") << "the keys typed after the mnemonic went elsewhere";
  GetDlgItemTextA(dialog, kNotes, text, sizeof text);
  EXPECT_STREQ(text, "not");
  DestroyWindow(dialog);
}

TEST_F(DialogTest, ARadioGroupChecksOneButton) {
  TemplateBuilder t = Form();
  Record record;
  HWND dialog =
      CreateDialogIndirectParamA(nullptr, t.Get(), nullptr, RecordingDialogProc, reinterpret_cast<LPARAM>(&record));
  ASSERT_NE(dialog, nullptr);
  ShowWindow(dialog, SW_SHOW);
  CheckRadioButton(dialog, kRadioA, kRadioC, kRadioA);
  orv::testing::Click(GetDlgItem(dialog, kRadioC), POINT{4, 4});
  PumpDialog(dialog);
  EXPECT_EQ(IsDlgButtonChecked(dialog, kRadioA), 0u);
  EXPECT_EQ(IsDlgButtonChecked(dialog, kRadioB), 0u);
  EXPECT_EQ(IsDlgButtonChecked(dialog, kRadioC), 1u);
  // An arrow moves within the group and checks the button it reaches.
  orv::testing::PressKey(VK_UP);
  PumpDialog(dialog);
  // Up goes to the previous button in template order, here from kRadioC to kRadioB.
  EXPECT_EQ(GetFocus(), GetDlgItem(dialog, kRadioB));
  EXPECT_EQ(IsDlgButtonChecked(dialog, kRadioB), 1u);
  EXPECT_EQ(IsDlgButtonChecked(dialog, kRadioC), 0u);
  DestroyWindow(dialog);
}

TEST_F(DialogTest, ScriptedModalDialogReturnsTheButtonPressed) {
  TemplateBuilder t = Form();
  Record record;
  // The owner below is itself created from the "#32770" class, so the dialog classes have to be
  // registered first.
  orv::platform::RegisterDialogClasses();
  HWND owner =
      CreateWindowExA(0, "#32770", "owner", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(owner, nullptr);
  bool ownerDisabled = false;
  // Queued before the call because DialogBoxIndirectParamA returns only once the dialog has ended.
  // The owner's state is captured inside the script and judged afterwards, when the owner is
  // enabled again.
  ScriptModalDialog([&](HWND dialog) {
    ownerDisabled = !IsWindowEnabled(owner);
    // The click reaches RecordingDialogProc, whose EndDialog makes the modal call return IDCANCEL.
    orv::testing::Click(GetDlgItem(dialog, IDCANCEL), POINT{5, 5});
  });
  EXPECT_EQ(DialogBoxIndirectParamA(nullptr, t.Get(), owner, RecordingDialogProc, reinterpret_cast<LPARAM>(&record)),
            IDCANCEL);
  EXPECT_TRUE(ownerDisabled);
  EXPECT_TRUE(IsWindowEnabled(owner));
  DestroyWindow(owner);
}

// Whether top-level window a stands in front of b.
bool InFront(HWND a, HWND b) {
  // Walks from the topmost sibling of b downwards, so the window met first is the one in front. If
  // neither turns up, the answer is false.
  for (HWND w = GetWindow(b, GW_HWNDFIRST); w; w = GetWindow(w, GW_HWNDNEXT)) {
    if (w == a) return true;
    if (w == b) return false;
  }
  return false;
}

TEST_F(DialogTest, AModalDialogOfAChildWindowDisablesItsFrameWhichBeepsAndNeitherTakesClicksNorComesToTheFront) {
  TemplateBuilder t = Form();
  Record record;
  orv::platform::RegisterDialogClasses();
  HWND frame = CreateWindowExA(0, "#32770", "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 600, 400, nullptr, nullptr,
                               nullptr, nullptr);
  HWND view = CreateWindowExA(0, "#32770", "", WS_CHILD | WS_VISIBLE, 0, 0, 500, 300, frame, nullptr, nullptr, nullptr);
  ASSERT_NE(view, nullptr);
  UpdateWindow(frame);
  // Each flag starts at the opposite of what is expected below, so a script that did not run would
  // fail the test.
  bool frameDisabled = false, viewFocused = true, dialogInFront = false, dialogStillActive = false;
  size_t beeps = 0;
  ScriptModalDialog([&](HWND dialog) {
    frameDisabled = !IsWindowEnabled(frame);
    // The dialog was given the child view as its parent, but its owner has to be the top-level
    // frame around it.
    EXPECT_EQ(GetWindow(dialog, GW_OWNER), frame);
    // The dialog's controls are painted before the loop runs: the button's face is on screen already.
    EXPECT_FALSE(GetUpdateRect(GetDlgItem(dialog, IDOK), nullptr, FALSE));
    // The frame's own code cannot take the keyboard back, nor bring the frame to the front.
    SetFocus(view);
    viewFocused = GetFocus() == view;
    dialogInFront = InFront(dialog, frame);
    // Taken just before the click, so that beeps from earlier steps are not counted.
    const size_t before = orv::testing::Headless().Beeps().size();
    RECT dialogRect;
    GetWindowRect(dialog, &dialogRect);
    // The point has to miss the dialog and still hit the disabled frame. If the form grows, the
    // frame has to stay large enough to reach 20 pixels beyond the dialog's lower right corner.
    orv::testing::ClickScreen(POINT{dialogRect.right + 20, dialogRect.bottom + 20});
    // The click has to be handled before the beeps are counted and the active window is read.
    orv::testing::PumpUntilIdle();
    beeps = orv::testing::Headless().Beeps().size() - before;
    dialogStillActive = GetActiveWindow() == dialog && InFront(dialog, frame);
    orv::testing::Click(GetDlgItem(dialog, IDCANCEL), POINT{5, 5});
  });
  EXPECT_EQ(DialogBoxIndirectParamA(nullptr, t.Get(), view, RecordingDialogProc, reinterpret_cast<LPARAM>(&record)),
            IDCANCEL);
  EXPECT_TRUE(frameDisabled);
  EXPECT_FALSE(viewFocused);
  EXPECT_TRUE(dialogInFront);
  EXPECT_EQ(beeps, 1u);
  EXPECT_TRUE(dialogStillActive);
  EXPECT_TRUE(IsWindowEnabled(frame));
  EXPECT_TRUE(IsWindowEnabled(view));
  // Activation returns to the frame, although the call was given the view.
  EXPECT_EQ(GetActiveWindow(), frame);
  DestroyWindow(frame);
}

TEST_F(DialogTest, AModalDialogEndedWhileItIsSetUpIsNeverShown) {
  TemplateBuilder t = Form();
  // Captures nothing, so that the lambda converts to the plain function pointer that the dialog
  // call takes.
  auto proc = [](HWND dialog, UINT message, WPARAM, LPARAM) -> INT_PTR {
    if (message == WM_INITDIALOG) {
      // The value given here has to come back as the result of the modal call, although its loop
      // never shows the dialog.
      EndDialog(dialog, 7);
      return TRUE;
    }
    return FALSE;
  };
  // No script waits: a dialog shown would fail the test.
  EXPECT_EQ(DialogBoxIndirectParamA(nullptr, t.Get(), nullptr, proc, 0), 7);
  EXPECT_EQ(orv::testing::PendingModalScripts(), 0u);
}

TEST_F(DialogTest, TheInputDialogFromTheResourcesTakesTextAndEnter) {
  std::string typed;
  // Without captures the procedure cannot see typed, so the string's address travels through the
  // creation parameter and DWLP_USER.
  auto proc = [](HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) -> INT_PTR {
    if (message == WM_INITDIALOG) {
      SetWindowLongPtrA(dialog, DWLP_USER, lParam);
      return TRUE;
    }
    if (message == WM_COMMAND && LOWORD(wParam) == IDOK) {
      char text[64];
      // The text is read before EndDialog, while the edit control still exists, and is cut to fit
      // the buffer if longer.
      GetDlgItemTextA(dialog, IDC_INPUT_EDIT, text, sizeof text);
      *reinterpret_cast<std::string*>(GetWindowLongPtrA(dialog, DWLP_USER)) = text;
      EndDialog(dialog, IDOK);
      return TRUE;
    }
    return FALSE;
  };
  ScriptModalDialog([](HWND dialog) {
    char caption[64];
    GetWindowTextA(dialog, caption, sizeof caption);
    EXPECT_STREQ(caption, "orvSTATİK WPX 99");
    SetFocus(GetDlgItem(dialog, IDC_INPUT_EDIT));
    orv::testing::TypeText("K1");
    // Enter in the edit presses the default button, and that arrives in the procedure above as
    // IDOK.
    orv::testing::PressKey(VK_RETURN);
  });
  EXPECT_EQ(DialogBoxParamA(GetProgramInstance(), MAKEINTRESOURCE(IDD_INPUT), nullptr, proc,
                            reinterpret_cast<LPARAM>(&typed)),
            IDOK);
  EXPECT_EQ(typed, "K1");
}

TEST_F(DialogTest, AnUnscriptedModalDialogFailsTheTestWithItsCaption) {
  TemplateBuilder t = Form();
  Record record;
  INT_PTR result = 0;
  EXPECT_NONFATAL_FAILURE(result = DialogBoxIndirectParamA(nullptr, t.Get(), nullptr, RecordingDialogProc,
                                                           reinterpret_cast<LPARAM>(&record)),
                          "Kat Özellikleri");
  // The unscripted dialog is still closed, as if cancelled, so the caller gets an answer and the
  // test run goes on.
  EXPECT_EQ(result, IDCANCEL);
}

TEST_F(DialogTest, DialogItemIntegersReadOnlyWholeNumbers) {
  TemplateBuilder t = Form();
  Record record;
  HWND dialog =
      CreateDialogIndirectParamA(nullptr, t.Get(), nullptr, RecordingDialogProc, reinterpret_cast<LPARAM>(&record));
  ASSERT_NE(dialog, nullptr);
  // Blanks around the number are accepted, trailing letters and empty text are not, and a minus
  // sign needs isSigned. The limits are exact: 4294967295 is the largest unsigned value, and
  // 2147483648 is one more than the largest signed one. A failed conversion gives 0, so only the
  // flag tells it from a real zero.
  struct Case {
    const char* text;
    BOOL isSigned;
    BOOL translated;
    UINT value;
  } cases[] = {{"42", FALSE, TRUE, 42},
               {" -17 ", TRUE, TRUE, static_cast<UINT>(-17)},
               {"-17", FALSE, FALSE, 0},
               {"12a", TRUE, FALSE, 0},
               {"", TRUE, FALSE, 0},
               {"4294967295", FALSE, TRUE, 4294967295u},
               {"4294967296", FALSE, FALSE, 0},
               {"2147483648", TRUE, FALSE, 0}};
  for (const Case& c : cases) {
    SetDlgItemTextA(dialog, kName, c.text);
    // -1 is neither TRUE nor FALSE, so a call that leaves the flag unwritten fails the comparison.
    BOOL translated = -1;
    EXPECT_EQ(GetDlgItemInt(dialog, kName, &translated, c.isSigned), c.value) << c.text;
    EXPECT_EQ(translated, c.translated) << c.text;
  }
  // -5 is passed as the unsigned 4294967291; the TRUE makes it read as signed and written with its
  // minus.
  SetDlgItemInt(dialog, kName, static_cast<UINT>(-5), TRUE);
  char text[16];
  GetDlgItemTextA(dialog, kName, text, sizeof text);
  EXPECT_STREQ(text, "-5");
  DestroyWindow(dialog);
}

}  // namespace
