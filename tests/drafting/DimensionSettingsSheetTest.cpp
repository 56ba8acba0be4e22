// "Ölçülendirme Ayarları": what each page shows of the dimension settings, what it stores on OK, the marks without a
// radio of their own, and the edit of one dimension through the object edit command's steps.
#include "drafting/DimensionSettingsSheet.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "commands/ObjectEditSheets.h"
#include "drafting/Dimension.h"
#include "drafting/DraftingEditSheets.h"
#include "model/ObjectSettings.h"
#include "resources/drafting.h"
#include "resources/shared.h"
#include "tests/structure/SettingsSheetFixture.h"

namespace {

// Opens the dimension settings sheet on a plan, lets a script read or change the controls of its
// pages, and closes it with OK or by cancelling. The data under test is one shared record,
// g_objectSettings->m_dimension: the sheet shows it and OK writes it back, so the tests compare
// the record before and after. Run makes a new sheet for each script, and Block reaches the
// record. The last test goes the longer way, from a dimension through StoreDefaults, the
// registered edit sheet and LoadDefaults back into the dimension.
class DimensionSettingsSheetTest : public orv::testing::SettingsSheetTest {
 protected:
  // A reference into the shared settings: what is written through it is what the next sheet opens
  // with.
  CDimensionSettings& Block() { return g_objectSettings->m_dimension; }
  // Gives back the result the sheet closed with, IDOK or, with `ok` false, IDCANCEL.
  INT_PTR Run(const std::function<void(CDimensionSettingsSheet&)>& script, bool ok = true) {
    CDimensionSettingsSheet sheet(plan_);
    return RunSheet<CDimensionSettingsSheet>(sheet, script, ok);
  }
};

// Every field of the record, bytes and all, so that "unchanged" means unchanged.
void ExpectSameSettings(const CDimensionSettings& a, const CDimensionSettings& b) {
  // Compared as raw bytes, so even what stands behind the end of the face name must survive.
  EXPECT_EQ(std::memcmp(&a.m_font, &b.m_font, sizeof a.m_font), 0);
  EXPECT_EQ(a.m_textColor, b.m_textColor);
  EXPECT_EQ(a.m_lineColor, b.m_lineColor);
  EXPECT_EQ(a.m_terminatorColor, b.m_terminatorColor);
  // Doubles are compared exactly: a height shown as 150 and read back must be the very value
  // stored before, with no rounding drift.
  EXPECT_EQ(a.m_textHeight, b.m_textHeight);
  EXPECT_EQ(a.m_terminatorSize, b.m_terminatorSize);
  EXPECT_EQ(a.m_extensionLength, b.m_extensionLength);
  EXPECT_EQ(a.m_lineExtension, b.m_lineExtension);
  EXPECT_EQ(a.m_overshoot, b.m_overshoot);
  EXPECT_EQ(a.m_textPosition, b.m_textPosition);
  EXPECT_EQ(a.m_extensionMode, b.m_extensionMode);
  EXPECT_EQ(a.m_terminatorStyle, b.m_terminatorStyle);
  EXPECT_EQ(a.m_decimals, b.m_decimals);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(a.m_rowEnabled[i], b.m_rowEnabled[i]) << i;
  EXPECT_EQ(a.m_offsetOption, b.m_offsetOption);
  EXPECT_EQ(a.m_considerColumns, b.m_considerColumns);
  EXPECT_EQ(a.m_considerPlaster, b.m_considerPlaster);
  EXPECT_EQ(a.m_offsetDistance, b.m_offsetDistance);
  EXPECT_EQ(a.m_rowSpacing, b.m_rowSpacing);
  EXPECT_EQ(a.m_textOffset, b.m_textOffset);
  EXPECT_EQ(a.m_textGapOutside, b.m_textGapOutside);
  EXPECT_EQ(a.m_unitCm, b.m_unitCm);
}

TEST_F(DimensionSettingsSheetTest, TheDefaultsShowInTheirUnitsAndConfirmingKeepsEveryValue) {
  // A copy, since OK writes into the record that Block refers to.
  const CDimensionSettings before = Block();
  EXPECT_EQ(Run([&](CDimensionSettingsSheet& sheet) {
              CPropertyPage& general = sheet.m_general;
              CPropertyPage& advanced = sheet.m_advanced;
              // The record holds the text height in metres and the page shows millimetres, so 0.15
              // reads 150. Row spacing and offset distance are shown in metres, as they are held.
              EXPECT_EQ(Text(general, IDC_DIM_TEXT_HEIGHT), "150");
              EXPECT_EQ(Text(general, IDC_DIM_DECIMALS), "2");
              EXPECT_EQ(Text(general, IDC_DIM_ROW_SPACING), "0.4");
              EXPECT_EQ(Text(general, IDC_DIM_OFFSET_DISTANCE), "2");
              EXPECT_TRUE(Checked(general, IDC_DIM_TEXT_ABOVE));
              EXPECT_TRUE(Checked(general, IDC_DIM_EXTENSION_TO_OBJECT));
              EXPECT_FALSE(Checked(general, IDC_DIM_EXTENSION_TICK));
              EXPECT_TRUE(Checked(general, IDC_DIM_CIRCLE));
              EXPECT_FALSE(Checked(general, IDC_DIM_SLASH));
              EXPECT_TRUE(Checked(general, IDC_DIM_UNIT_M));
              EXPECT_FALSE(Checked(general, IDC_DIM_UNIT_CM));
              for (int id : {IDC_DIM_ROW_DETAIL, IDC_DIM_ROW_AXIS, IDC_DIM_ROW_WALL_TOTAL, IDC_DIM_ROW_TOTAL,
                             IDC_DIM_OFFSET_OPTION, IDC_DIM_CONSIDER_COLUMNS})
                EXPECT_TRUE(Checked(general, id)) << id;
              EXPECT_FALSE(Checked(general, IDC_DIM_CONSIDER_PLASTER));
              EXPECT_EQ(Text(advanced, IDC_DIM_TERMINATOR_SIZE), "75");
              EXPECT_EQ(Text(advanced, IDC_DIM_OVERSHOOT), "200");
              EXPECT_EQ(Text(advanced, IDC_DIM_LINE_EXTENSION), "100");
              EXPECT_EQ(Text(advanced, IDC_DIM_EXTENSION_LENGTH), "0.25");
              // The record holds this gap in millimetres already, unlike the terminator size or
              // the overshoot, so it is shown without conversion.
              EXPECT_EQ(Text(advanced, IDC_DIM_TEXT_GAP_OUTSIDE), "300");
              EXPECT_EQ(Text(advanced, IDC_DIM_TEXT_OFFSET), "10");
            }),
            IDOK);
  ExpectSameSettings(Block(), before);
}

TEST_F(DimensionSettingsSheetTest, MarksWithoutARadioOpenWithNoneCheckedAndAreKept) {
  for (const int32_t style : {DIMENSION_CIRCLE_CROSS, DIMENSION_DOT}) {
    // The page has radios for the circle and the slash alone. With neither checked, OK must leave
    // the style as it was and not read the missing choice as one of the two.
    Block().m_terminatorStyle = style;
    Run([&](CDimensionSettingsSheet& sheet) {
      EXPECT_FALSE(Checked(sheet.m_general, IDC_DIM_CIRCLE));
      EXPECT_FALSE(Checked(sheet.m_general, IDC_DIM_SLASH));
    });
    EXPECT_EQ(Block().m_terminatorStyle, style);
  }
}

TEST_F(DimensionSettingsSheetTest, TypedValuesAreStoredInTheRecordsUnits) {
  Run([&](CDimensionSettingsSheet& sheet) {
    CPropertyPage& general = sheet.m_general;
    CPropertyPage& advanced = sheet.m_advanced;
    Set(general, IDC_DIM_TEXT_HEIGHT, "200");
    Set(general, IDC_DIM_DECIMALS, "-1");
    Set(general, IDC_DIM_ROW_SPACING, "0.5");
    Set(general, IDC_DIM_OFFSET_DISTANCE, "0");
    ::CheckRadioButton(general.m_hWnd, IDC_DIM_TEXT_ABOVE, IDC_DIM_TEXT_BELOW, IDC_DIM_TEXT_BELOW);
    ::CheckRadioButton(general.m_hWnd, IDC_DIM_EXTENSION_NONE, IDC_DIM_EXTENSION_TO_OBJECT, IDC_DIM_EXTENSION_FIXED);
    ::CheckRadioButton(general.m_hWnd, IDC_DIM_SLASH, IDC_DIM_CIRCLE, IDC_DIM_SLASH);
    ::CheckDlgButton(general.m_hWnd, IDC_DIM_UNIT_M, BST_UNCHECKED);
    ::CheckDlgButton(general.m_hWnd, IDC_DIM_UNIT_CM, BST_CHECKED);
    ::CheckDlgButton(general.m_hWnd, IDC_DIM_ROW_AXIS, BST_UNCHECKED);
    ::CheckDlgButton(general.m_hWnd, IDC_DIM_CONSIDER_PLASTER, BST_CHECKED);
    Set(advanced, IDC_DIM_TERMINATOR_SIZE, "50");
    Set(advanced, IDC_DIM_OVERSHOOT, "150");
    Set(advanced, IDC_DIM_LINE_EXTENSION, "0");
    Set(advanced, IDC_DIM_EXTENSION_LENGTH, "0.3");
    Set(advanced, IDC_DIM_TEXT_GAP_OUTSIDE, "250");
    Set(advanced, IDC_DIM_TEXT_OFFSET, "-20");
  });
  // 200 millimetres are divided by 1000, which may round in the last digit, hence the tolerant
  // comparison. Row spacing is stored as typed and compared exactly.
  EXPECT_DOUBLE_EQ(Block().m_textHeight, 0.2);
  // A negative count is stored as typed and not raised to zero.
  EXPECT_EQ(Block().m_decimals, -1);
  EXPECT_EQ(Block().m_rowSpacing, 0.5);
  EXPECT_EQ(Block().m_offsetDistance, 0);
  // Text positions count from 1: above, on the line, below.
  EXPECT_EQ(Block().m_textPosition, 3);
  // Extension modes count from 0: none, tick, fixed length, to the object.
  EXPECT_EQ(Block().m_extensionMode, 2);
  EXPECT_EQ(Block().m_terminatorStyle, DIMENSION_SLASH);
  EXPECT_EQ(Block().m_unitCm, 1);
  // The array counts from 0, so the unticked axis row is index 1; its neighbour at index 0 must
  // not change with it.
  EXPECT_EQ(Block().m_rowEnabled[1], 0);
  EXPECT_EQ(Block().m_rowEnabled[0], 1);
  EXPECT_EQ(Block().m_considerPlaster, 1);
  EXPECT_DOUBLE_EQ(Block().m_terminatorSize, 0.05);
  EXPECT_DOUBLE_EQ(Block().m_overshoot, 0.15);
  EXPECT_EQ(Block().m_lineExtension, 0);
  EXPECT_EQ(Block().m_extensionLength, 0.3);
  // 250 and not 0.25: a dimension converts this gap to metres when it takes its defaults.
  EXPECT_EQ(Block().m_textGapOutside, 250);
  EXPECT_DOUBLE_EQ(Block().m_textOffset, -0.02);
}

TEST_F(DimensionSettingsSheetTest, AnEmptyDecimalsFieldStoresNoneAndCancelStoresNothing) {
  // An empty field reads as 0, not as the 2 that stood there before.
  Run([&](CDimensionSettingsSheet& sheet) { Set(sheet.m_general, IDC_DIM_DECIMALS, ""); });
  EXPECT_EQ(Block().m_decimals, 0);
  // Taken after the first run, so its decimals are already 0 and the cancelled run must leave them
  // so.
  const CDimensionSettings before = Block();
  EXPECT_EQ(Run(
                [&](CDimensionSettingsSheet& sheet) {
                  Set(sheet.m_general, IDC_DIM_TEXT_HEIGHT, "999");
                  ::CheckDlgButton(sheet.m_general.m_hWnd, IDC_DIM_UNIT_CM, BST_CHECKED);
                },
                false),
            IDCANCEL);
  ExpectSameSettings(Block(), before);
}

// What the object edit command does for a picked dimension: its values into the settings, the sheet, and the
// settings back into the dimension after OK.
TEST_F(DimensionSettingsSheetTest, EditingADimensionThroughTheObjectEditSheet) {
  CDimension dimension(plan_, KIND_DIMENSION_OUTSIDE);
  // The dot has no radio, so this also tests that the edit keeps a mark the page cannot show.
  dimension.m_textHeight = 0.25;
  dimension.m_terminatorStyle = DIMENSION_DOT;
  dimension.m_textGapOutside = 0.45;
  // Nothing is found before registration, which shows that the later answer comes from
  // RegisterDraftingEditSheets.
  EXPECT_EQ(FindObjectEditSheet(&dimension), nullptr);
  RegisterDraftingEditSheets();
  CObjectEditSheet* sheet = FindObjectEditSheet(&dimension);
  ASSERT_NE(sheet, nullptr);
  // Puts the dimension's values into the shared settings, the gap of 0.45 m as 450 mm; without
  // this the sheet would show the settings of before.
  dimension.StoreDefaults();
  // The script is set first because Run returns only after the dialog has closed.
  orv::testing::ScriptModalDialog([](HWND window) {
    char caption[64] = {};
    ::GetWindowTextA(window, caption, sizeof caption);
    EXPECT_STREQ(caption, "Ölçülendirme Ayarları");
    auto* shown = dynamic_cast<CDimensionSettingsSheet*>(CWnd::FromHandle(window));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(Text(shown->m_general, IDC_DIM_TEXT_HEIGHT), "250");
    EXPECT_EQ(Text(shown->m_advanced, IDC_DIM_TEXT_GAP_OUTSIDE), "450");
    Set(shown->m_general, IDC_DIM_DECIMALS, "3");
    shown->PressButton(PSBTN_OK);
  });
  EXPECT_EQ(sheet->Run(plan_, &dimension), IDOK);
  // OK changed the shared settings alone; this step brings them back into the dimension.
  dimension.LoadDefaults();
  EXPECT_EQ(dimension.m_decimals, 3);
  EXPECT_EQ(dimension.m_textHeight, 0.25);
  EXPECT_EQ(dimension.m_terminatorStyle, DIMENSION_DOT);
  EXPECT_DOUBLE_EQ(dimension.m_textGapOutside, 0.45);
  // Leaves later tests without a registered sheet, the state this test itself starts from.
  UnregisterDraftingEditSheets();
}

}  // namespace
