// "Kesit Kot Ayarları": the section elevation defaults shown, the radio groups with their fallbacks, the numbers in
// millimetres, the decimals held to twenty, Cancel, and the object edit command's way through a mark's defaults.
#include "drafting/SectionElevationDlg.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "commands/ObjectEditSheets.h"
#include "drafting/DraftingEditSheets.h"
#include "drafting/SectionElevationMark.h"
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

// Drives the modal dialog that shows and stores the section elevation defaults. Because DoModal
// does not return until the dialog closes, each test first queues a script that reads or operates
// the controls and ends by pressing OK or Cancel. The record in g_objectSettings->m_sectionElev is
// the shared state: the dialog fills its controls from it and writes it back on OK. Editing an
// existing mark takes the same road, with StoreDefaults before the dialog and LoadDefaults after
// it, so that order matters.
class SectionElevationDlg : public orv::testing::DraftingTest {};

TEST_F(SectionElevationDlg, TheRecordIsShownAndOkStoresEveryField) {
  CSectionElevSettings& s = g_objectSettings->m_sectionElev;
  std::string unit, first, second, height, dx, decimals;
  bool type5 = false, size1 = false, above = false, outline = false;
  // The script writes into locals captured by reference; they stay alive because it runs inside
  // DoModal below, in the same function.
  ScriptModalDialog([&](HWND dialog) {
    unit = ItemText(dialog, IDC_SELEV_SIZE_UNIT);
    first = ItemText(dialog, IDC_SELEV_FIRST_OFFSET);
    second = ItemText(dialog, IDC_SELEV_SECOND_OFFSET);
    height = ItemText(dialog, IDC_SELEV_TEXT_HEIGHT);
    dx = ItemText(dialog, IDC_SELEV_TEXT_DX);
    decimals = ItemText(dialog, IDC_SELEV_DECIMALS);
    type5 = Checked(dialog, IDC_SELEV_TYPE_5);
    size1 = Checked(dialog, IDC_SELEV_SIZE_1);
    above = Checked(dialog, IDC_SELEV_ABOVE);
    outline = Checked(dialog, IDC_SELEV_OUTLINE);
    // The radio buttons map to values counted from 1: TYPE_2 is stored as 2, and BELOW and FILLED
    // are each the second of their pair.
    Press(dialog, IDC_SELEV_TYPE_2);
    Press(dialog, IDC_SELEV_SIZE_2);
    Press(dialog, IDC_SELEV_BELOW);
    Press(dialog, IDC_SELEV_FILLED);
    TypeInto(dialog, IDC_SELEV_SIZE_UNIT, "300");
    TypeInto(dialog, IDC_SELEV_FIRST_OFFSET, "-1500");
    TypeInto(dialog, IDC_SELEV_SECOND_OFFSET, "0");
    TypeInto(dialog, IDC_SELEV_TEXT_HEIGHT, "250");
    TypeInto(dialog, IDC_SELEV_TEXT_DX, "-50");
    // 35 lies above the limit of twenty, so the value stored on OK must differ from the one typed.
    TypeInto(dialog, IDC_SELEV_DECIMALS, "35");
    // The cast holds only if the dialog has attached a CColorButton object to this handle; a plain
    // temporary CWnd would not be one.
    static_cast<CColorButton*>(CWnd::FromHandle(GetDlgItem(dialog, IDC_SELEV_TEXT_COLOR)))->SetColorIndex(1);
    static_cast<CColorButton*>(CWnd::FromHandle(GetDlgItem(dialog, IDC_SELEV_LINE_COLOR)))->SetColorIndex(2);
    static_cast<CColorButton*>(CWnd::FromHandle(GetDlgItem(dialog, IDC_SELEV_SYMBOL_COLOR)))->SetColorIndex(3);
    auto* font = static_cast<CFontButton*>(CWnd::FromHandle(GetDlgItem(dialog, IDC_SELEV_FONT)));
    // The face name is written straight into the button's font record, so no font chooser opens;
    // OK must pick it up from there.
    std::strcpy(font->m_font.lfFaceName, "Arial");
    Press(dialog, IDOK);
  });
  CSectionElevationDlg dialog(nullptr);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(unit, "400");
  EXPECT_EQ(first, "2000");
  EXPECT_EQ(second, "200");
  EXPECT_EQ(height, "200");
  EXPECT_EQ(dx, "100");
  EXPECT_EQ(decimals, "2");
  EXPECT_TRUE(type5);
  EXPECT_TRUE(size1);
  EXPECT_TRUE(above);
  EXPECT_TRUE(outline);
  EXPECT_EQ(s.m_type, 2);
  EXPECT_EQ(s.m_sizeFactor, 2);
  EXPECT_EQ(s.m_direction, 2);
  EXPECT_EQ(s.m_fill, 2);
  EXPECT_EQ(s.m_sizeUnitMm, 300);
  EXPECT_EQ(s.m_firstOffsetMm, -1500);
  EXPECT_EQ(s.m_secondOffsetMm, 0);
  EXPECT_EQ(s.m_textHeightMm, 250);
  // This offset is kept in metres while its neighbours are kept in millimetres: -50 typed becomes
  // -50 / 1000 = -0.05.
  EXPECT_DOUBLE_EQ(s.m_textOffsetX, -0.05);
  EXPECT_EQ(s.m_decimals, 20);
  EXPECT_EQ(s.m_textColor, 1);
  EXPECT_EQ(s.m_lineColor, 2);
  EXPECT_EQ(s.m_symbolColor, 3);
  EXPECT_STREQ(s.m_font.lfFaceName, "Arial");
}

// Zero matches no radio button, so each group opens with nothing checked and OK stores the group's
// last value instead of the zero.
TEST_F(SectionElevationDlg, GroupsWithNothingCheckedTakeTheirLastValues) {
  CSectionElevSettings& s = g_objectSettings->m_sectionElev;
  s.m_type = 0;
  s.m_sizeFactor = 0;
  s.m_direction = 0;
  s.m_fill = 0;
  ScriptModalDialog([&](HWND dialog) { Press(dialog, IDOK); });
  CSectionElevationDlg dialog(nullptr);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(s.m_type, 5);
  EXPECT_EQ(s.m_sizeFactor, 3);
  EXPECT_EQ(s.m_direction, 2);
  EXPECT_EQ(s.m_fill, 2);
}

// The first half relies on the fixture's defaults, type 5 and 2 decimals, still being in place
// after Cancel.
TEST_F(SectionElevationDlg, CancelChangesNothingAndAMarkIsEditedThroughItsDefaults) {
  ScriptModalDialog([&](HWND dialog) {
    Press(dialog, IDC_SELEV_TYPE_1);
    TypeInto(dialog, IDC_SELEV_DECIMALS, "4");
    Press(dialog, IDCANCEL);
  });
  CSectionElevationDlg cancelled(nullptr);
  EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
  EXPECT_EQ(g_objectSettings->m_sectionElev.m_type, 5);
  EXPECT_EQ(g_objectSettings->m_sectionElev.m_decimals, 2);

  CSectionElevationMark mark(window.get());
  mark.m_type = 3;
  mark.m_firstOffset = 1.25;
  // The sheet can be looked up by object only while the drafting sheets are registered.
  RegisterDraftingEditSheets();
  CObjectEditSheet* sheet = FindObjectEditSheet(&mark);
  ASSERT_NE(sheet, nullptr);
  // The dialog reads the defaults and not the mark, so the mark's values must be stored first:
  // 1.25 m then shows as 1250.
  mark.StoreDefaults();
  ScriptModalDialog([&](HWND dialog) {
    char caption[64] = {};
    GetWindowTextA(dialog, caption, sizeof caption);
    EXPECT_STREQ(caption, "Kesit Kot Ayarları");
    EXPECT_TRUE(Checked(dialog, IDC_SELEV_TYPE_3));
    EXPECT_EQ(ItemText(dialog, IDC_SELEV_FIRST_OFFSET), "1250");
    Press(dialog, IDC_SELEV_BELOW);
    Press(dialog, IDOK);
  });
  EXPECT_EQ(sheet->Run(nullptr, &mark), IDOK);
  // The edit reaches the mark only here. Direction 2 also gives the sign -1, and 1250 mm turns
  // back into 1.25 m.
  mark.LoadDefaults();
  UnregisterDraftingEditSheets();
  EXPECT_EQ(mark.m_type, 3);
  EXPECT_EQ(mark.m_direction, 2);
  EXPECT_EQ(mark.m_directionSign, -1);
  EXPECT_DOUBLE_EQ(mark.m_firstOffset, 1.25);
}

TEST_F(SectionElevationDlg, TheDialogMatchesItsGoldenImage) {
  ScriptModalDialog([&](HWND dialog) {
    // Pending messages are handled first, so that the controls have painted before the window is
    // compared.
    orv::testing::PumpUntilIdle();
    EXPECT_TRUE(orv::testing::WindowMatchesGolden(dialog, "drafting/section-elevation-dialog"));
    Press(dialog, IDCANCEL);
  });
  CSectionElevationDlg dialog(nullptr);
  dialog.DoModal();
}

}  // namespace
