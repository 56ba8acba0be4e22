// One dialog with every kind of standard control, compared pixel for pixel with its golden picture.
#include <gtest/gtest.h>

#include "DialogTemplate.h"
#include "platform/testing/Input.h"
#include "platform/testing/WindowCapture.h"
#include "platform/testing/WindowTest.h"
#include "platform/win32.h"

namespace {

using orv::testing::TemplateBuilder;

// TRUE for WM_INITDIALOG lets the dialog manager set the default focus; FALSE for all other
// messages leaves them to its default handling.
INT_PTR CALLBACK KeepDefaults(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

// Counting from 100 keeps these ids apart from IDOK and IDCANCEL, which the same dialog uses.
// kRadioA and kRadioB must stay neighbours, since CheckRadioButton clears a whole range of ids.
enum {
  kLabel = 100,
  kName,
  kNotes,
  kCheck,
  kCheckOn,
  kThird,
  kRadioA,
  kRadioB,
  kGroup,
  kList,
  kCombo,
  kDropDown,
  kSimple,
  kBar,
  kIcon,
  kEtched,
  kSunken
};

class StandardControlsGoldenTest : public orv::testing::WindowTest {};

// The dialog is built from a template in memory, filled, put into fixed states, then shown and
// captured. Any change to a text, place, style or state below alters the picture, so the golden
// has to change with it.
TEST_F(StandardControlsGoldenTest, EveryStandardControlKindDrawsAsItShould) {
  // Sizes and places are in dialog units, which scale with the dialog font, not in pixels.
  // WS_VISIBLE is not among the styles given; ShowWindow comes after the controls are filled.
  TemplateBuilder t(DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 280, 190, "Kat Özellikleri");
  t.Item("Static", "&Adı:", kLabel, SS_LEFT, 7, 9, 30, 8)
      .Item("Edit", "Zemin kat", kName, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 40, 7, 90, 12)
      .Item("Edit", "Birinci satır\r\nİkinci satır", kNotes, ES_MULTILINE | WS_BORDER | WS_TABSTOP, 40, 22, 90, 28)
      .Item("Button", "Seçenekler", kGroup, BS_GROUPBOX, 7, 54, 123, 76)
      .Item("Button", "&Kolonlar", kCheck, BS_AUTOCHECKBOX | WS_TABSTOP, 14, 66, 100, 10)
      .Item("Button", "K&irişler", kCheckOn, BS_AUTOCHECKBOX | WS_TABSTOP, 14, 78, 100, 10)
      .Item("Button", "&Perdeler", kThird, BS_AUTO3STATE | WS_TABSTOP, 14, 90, 100, 10)
      .Item("Button", "&Betonarme", kRadioA, BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP, 14, 103, 100, 10)
      .Item("Button", "&Çelik", kRadioB, BS_AUTORADIOBUTTON, 14, 115, 100, 10)
      .Item("ListBox", "", kList, LBS_NOTIFY | WS_BORDER | WS_VSCROLL | WS_TABSTOP, 140, 7, 70, 60)
      .Item("ComboBox", "", kCombo, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 140, 72, 70, 60)
      .Item("ComboBox", "", kDropDown, CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP, 140, 90, 70, 60)
      .Item("ComboBox", "", kSimple, CBS_SIMPLE | WS_TABSTOP, 215, 7, 58, 60)
      .Item("ScrollBar", "", kBar, SBS_HORZ | WS_TABSTOP, 140, 110, 133, 10)
      .Item("Static", "", kIcon, SS_ICON, 215, 72, 20, 20)
      .Item("Static", "", kEtched, SS_ETCHEDHORZ, 7, 140, 266, 2)
      .Item("Static", "Hazır", kSunken, SS_LEFT | SS_SUNKEN, 7, 150, 120, 10)
      .Item("Button", "Tamam", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 169, 168, 50, 14)
      .Item("Button", "İptal", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 223, 168, 50, 14);
  HWND dialog = CreateDialogIndirectParamA(nullptr, t.Get(), nullptr, KeepDefaults, 0);
  ASSERT_NE(dialog, nullptr);
  // No list is given a sort style, so the items keep this order and the indices below can be read
  // off it.
  for (const char* item : {"Temel", "Bodrum", "Zemin", "Kat 1", "Kat 2", "Kat 3", "Çatı"}) {
    SendDlgItemMessageA(dialog, kList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    SendDlgItemMessageA(dialog, kCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    SendDlgItemMessageA(dialog, kDropDown, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    SendDlgItemMessageA(dialog, kSimple, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
  }
  // The indices pick "Zemin" in the list, then "Kat 1", "Bodrum" and "Temel" in the three combo
  // boxes, so a mix-up between the controls would show in the picture.
  SendDlgItemMessageA(dialog, kList, LB_SETCURSEL, 2, 0);
  SendDlgItemMessageA(dialog, kCombo, CB_SETCURSEL, 3, 0);
  SendDlgItemMessageA(dialog, kDropDown, CB_SETCURSEL, 1, 0);
  SendDlgItemMessageA(dialog, kSimple, CB_SETCURSEL, 0, 0);
  CheckDlgButton(dialog, kCheckOn, BST_CHECKED);
  // The third state needs a three-state button, which is why kThird is made with BS_AUTO3STATE.
  CheckDlgButton(dialog, kThird, BST_INDETERMINATE);
  CheckRadioButton(dialog, kRadioA, kRadioB, kRadioA);
  // Range 0 to 100, page 20, position 30: well inside the limit of 100 - 20 + 1 = 81, so the thumb
  // stands clear of both ends.
  SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 100, 20, 30, 0};
  SetScrollInfo(GetDlgItem(dialog, kBar), SB_CTL, &info, TRUE);
  // A stock system icon is shared, so it must not be destroyed afterwards.
  SendDlgItemMessageA(dialog, kIcon, STM_SETICON, reinterpret_cast<WPARAM>(LoadIconA(nullptr, IDI_INFORMATION)), 0);
  ShowWindow(dialog, SW_SHOWNORMAL);
  // The focus changes how a control is drawn, so it is put on a fixed control rather than left to
  // the activation.
  SetFocus(GetDlgItem(dialog, kName));
  // Painting is done by queued messages, so they have to be handled before the capture.
  orv::testing::PumpUntilIdle();
  // Not fatal, so that the dialog is still destroyed when the pictures differ.
  EXPECT_TRUE(orv::testing::WindowMatchesGolden(dialog, "platform/controls/standard-controls"));
  DestroyWindow(dialog);
}

}  // namespace
