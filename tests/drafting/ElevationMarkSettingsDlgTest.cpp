// "Kot Ayarları": the elevation mark defaults shown, the whole-number fields, the offsets in millimetres, the type of
// the checked button (kept when none is), Cancel, and the object edit command's way through a mark's defaults.
#include "drafting/ElevationMarkSettingsDlg.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "commands/ObjectEditSheets.h"
#include "drafting/DraftingEditSheets.h"
#include "drafting/ElevationMark.h"
#include "model/ObjectSettings.h"
#include "platform/testing/Input.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/WindowCapture.h"
#include "resources/drafting.h"
#include "tests/drafting/DialogItems.h"
#include "tests/drafting/DraftingFixture.h"

namespace {

using orv::testing::Checked;
using orv::testing::ItemText;
using orv::testing::Press;
using orv::testing::ScriptModalDialog;
using orv::testing::TypeInto;

// Each test queues a script for the dialog before calling DoModal, which blocks until the script
// presses a button. What the script reads goes into captured locals and is mostly checked after
// DoModal returns.
class ElevationMarkSettingsDlg : public orv::testing::DraftingTest {};

TEST_F(ElevationMarkSettingsDlg, TheRecordIsShownAndOkStoresEveryField) {
  CElevationMarkSettings& s = g_objectSettings->m_elevationMark;
  // 0.025 m is shown as "25", because the dialog multiplies the stored metres by 1000.
  s.m_textOffsetX = 0.025;
  std::string size, angle, height, dx, dy;
  bool type1 = false, unboxed = false, signedOn = false;
  ScriptModalDialog([&](HWND dialog) {
    size = ItemText(dialog, IDC_ELEV_SYMBOL_SIZE);
    angle = ItemText(dialog, IDC_ELEV_ANGLE);
    height = ItemText(dialog, IDC_ELEV_TEXT_HEIGHT);
    dx = ItemText(dialog, IDC_ELEV_TEXT_DX);
    dy = ItemText(dialog, IDC_ELEV_TEXT_DY);
    type1 = Checked(dialog, IDC_ELEV_TYPE_1);
    unboxed = Checked(dialog, IDC_ELEV_UNBOXED);
    signedOn = Checked(dialog, IDC_ELEV_SIGNED);
    // These choices differ from the ones read above, so a button that is not stored shows up as an
    // unchanged field.
    Press(dialog, IDC_ELEV_TYPE_4);
    Press(dialog, IDC_ELEV_BOXED);
    Press(dialog, IDC_ELEV_UNSIGNED);
    // The fraction tells cutting from rounding: 350.9 must be stored as 350, where rounding would
    // give 351.
    TypeInto(dialog, IDC_ELEV_SYMBOL_SIZE, "350.9");
    TypeInto(dialog, IDC_ELEV_ANGLE, "-45");
    TypeInto(dialog, IDC_ELEV_TEXT_HEIGHT, "150");
    TypeInto(dialog, IDC_ELEV_TEXT_DX, "-20");
    TypeInto(dialog, IDC_ELEV_TEXT_DY, "0");
    // The unchecked casts hold only because the dialog has its own CColorButton and CFontButton
    // objects attached to these controls. For an unattached control FromHandle would return a
    // plain temporary CWnd.
    static_cast<CColorButton*>(CWnd::FromHandle(GetDlgItem(dialog, IDC_ELEV_TEXT_COLOR)))->SetColorIndex(3);
    static_cast<CColorButton*>(CWnd::FromHandle(GetDlgItem(dialog, IDC_ELEV_SYMBOL_COLOR)))->SetColorIndex(12);
    auto* font = static_cast<CFontButton*>(CWnd::FromHandle(GetDlgItem(dialog, IDC_ELEV_FONT)));
    std::strcpy(font->m_font.lfFaceName, "Arial");
    Press(dialog, IDOK);
  });
  CElevationMarkSettingsDlg dialog(nullptr);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(size, "200");
  EXPECT_EQ(angle, "0");
  EXPECT_EQ(height, "200");
  EXPECT_EQ(dx, "25");
  EXPECT_EQ(dy, "0");
  EXPECT_TRUE(type1);
  EXPECT_TRUE(unboxed);
  EXPECT_TRUE(signedOn);
  EXPECT_EQ(s.m_symbolType, 4);
  EXPECT_EQ(s.m_boxed, 1);
  EXPECT_EQ(s.m_signed, 0);
  EXPECT_EQ(s.m_symbolSizeMm, 350);  // the whole-number part
  EXPECT_EQ(s.m_planAngle, -45);
  EXPECT_EQ(s.m_textHeightMm, 150);
  // The way back divides by 1000: -20 mm typed becomes -0.02 m.
  EXPECT_DOUBLE_EQ(s.m_textOffsetX, -0.02);
  EXPECT_EQ(s.m_textOffsetY, 0);
  EXPECT_EQ(s.m_textColor, 3);
  EXPECT_EQ(s.m_symbolColor, 12);
  EXPECT_STREQ(s.m_font.lfFaceName, "Arial");
}

TEST_F(ElevationMarkSettingsDlg, ATypeOutsideTheButtonsIsKeptAndCancelChangesNothing) {
  CElevationMarkSettings& s = g_objectSettings->m_elevationMark;
  // 8 has no button among the five, so none is checked when the dialog opens and OK has no type to
  // store.
  s.m_symbolType = 8;
  ScriptModalDialog([&](HWND dialog) {
    for (int item : {IDC_ELEV_TYPE_1, IDC_ELEV_TYPE_2, IDC_ELEV_TYPE_3, IDC_ELEV_TYPE_4, IDC_ELEV_TYPE_5})
      EXPECT_FALSE(Checked(dialog, item));
    Press(dialog, IDOK);
  });
  CElevationMarkSettingsDlg kept(nullptr);
  EXPECT_EQ(kept.DoModal(), IDOK);
  EXPECT_EQ(s.m_symbolType, 8);

  ScriptModalDialog([&](HWND dialog) {
    Press(dialog, IDC_ELEV_TYPE_2);
    TypeInto(dialog, IDC_ELEV_TEXT_HEIGHT, "999");
    Press(dialog, IDCANCEL);
  });
  // The first OK left the type at 8, so this dialog starts with no type checked. The script picks
  // type 2 and height 999, and neither may reach the record.
  CElevationMarkSettingsDlg cancelled(nullptr);
  EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
  EXPECT_EQ(s.m_symbolType, 8);
  EXPECT_EQ(s.m_textHeightMm, 200);
}

TEST_F(ElevationMarkSettingsDlg, TheObjectEditCommandEditsAMarkThroughItsDefaults) {
  CElevationMark mark(window.get());
  mark.m_symbolType = 3;
  mark.m_textHeight = 0.3;
  RegisterDraftingEditSheets();
  CObjectEditSheet* sheet = FindObjectEditSheet(&mark);
  ASSERT_NE(sheet, nullptr);
  // The sheet's dialog edits the shared settings, not the mark. The mark must therefore be stored
  // there before Run and loaded back after it, or the dialog would show the old defaults and the
  // mark would miss the edit.
  mark.StoreDefaults();
  ScriptModalDialog([&](HWND dialog) {
    char caption[64] = {};
    GetWindowTextA(dialog, caption, sizeof caption);
    EXPECT_STREQ(caption, "Kot Ayarları");
    EXPECT_TRUE(Checked(dialog, IDC_ELEV_TYPE_3));
    EXPECT_EQ(ItemText(dialog, IDC_ELEV_TEXT_HEIGHT), "300");
    Press(dialog, IDC_ELEV_TYPE_5);
    Press(dialog, IDOK);
  });
  EXPECT_EQ(sheet->Run(nullptr, &mark), IDOK);
  mark.LoadDefaults();
  UnregisterDraftingEditSheets();
  EXPECT_EQ(mark.m_symbolType, 5);
  // The height was not edited, yet it makes the whole trip: 0.3 m to 300 mm and back to 0.3 m.
  EXPECT_DOUBLE_EQ(mark.m_textHeight, 0.3);
}

TEST_F(ElevationMarkSettingsDlg, TheDialogMatchesItsGoldenImage) {
  ScriptModalDialog([&](HWND dialog) {
    // Pending paint messages must be handled before the capture, or the image could miss controls
    // not yet drawn.
    orv::testing::PumpUntilIdle();
    EXPECT_TRUE(orv::testing::WindowMatchesGolden(dialog, "drafting/elevation-mark-settings-dialog"));
    Press(dialog, IDCANCEL);
  });
  CElevationMarkSettingsDlg dialog(nullptr);
  dialog.DoModal();
}

}  // namespace
