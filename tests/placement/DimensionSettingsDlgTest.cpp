// "Ölçülendirme Ayarları": the record's defaults shown in millimetres, the typed sizes stored in metres, empty edits
// stored as 0, Cancel that keeps the record, and the plan's menu item that opens the plan template.
#include "placement/DimensionSettingsDlg.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "model/ObjectSettings.h"
#include "platform/testing/Input.h"
#include "platform/testing/ModalScript.h"
#include "resources/placement.h"
#include "resources/shared.h"
#include "shell/StructCommand.h"
#include "tests/placement/PlacementFixture.h"

namespace orv::testing {
namespace {

// Opens the dimension settings dialog and works its controls from a script, then compares what the
// controls showed, or what g_objectSettings->m_dimension holds once the dialog is gone. The script
// is registered with ScriptModalDialog before the dialog opens, because a modal dialog returns
// only when it is closed. For the same reason each script has to end by pressing OK or Cancel.
// What a script reads goes into locals captured by reference and is checked after the dialog
// returns. Both templates, the plan one and the CRSDIM one, edit the same record.
constexpr UINT kPlanDimensionSettingsItem = 11870;

// The buffer starts zeroed, so a control that is not in the dialog gives an empty string. Text
// longer than 63 characters would be cut.
std::string ItemText(HWND dialog, int item) {
  char text[64] = {};
  GetDlgItemTextA(dialog, item, text, sizeof text);
  return text;
}

// The pump lets the messages that follow the click be handled before the script reads or changes
// another control.
void Press(HWND dialog, int button) {
  Click(GetDlgItem(dialog, button), POINT{4, 4});
  PumpUntilIdle();
}

// Typing goes to the focused edit and replaces its selection, so all the text is selected first;
// otherwise "200" would be added to the "150" already there. An empty text has no key to type and
// would leave the old value standing, so Delete removes the selection instead.
void TypeInto(HWND dialog, int item, const std::string& text) {
  HWND edit = GetDlgItem(dialog, item);
  SetFocus(edit);
  SendMessageA(edit, EM_SETSEL, 0, -1);
  if (text.empty())
    PressKey(VK_DELETE);
  else
    TypeText(text);
  PumpUntilIdle();
}

bool Checked(HWND dialog, int item) { return IsDlgButtonChecked(dialog, item) == BST_CHECKED; }

// The cast is unchecked. It holds only for an item that the open dialog has attached to a
// CColorButton, since for other controls FromHandle returns a plain temporary CWnd.
CColorButton* ColorButton(HWND dialog, int item) {
  return static_cast<CColorButton*>(CWnd::FromHandle(GetDlgItem(dialog, item)));
}

class DimensionSettingsDlgTest : public PlacementTest {};

TEST_F(DimensionSettingsDlgTest, TheDefaultsShowInMillimetresWithMetresAndBothLinesChecked) {
  for (UINT templateId : {IDD_DIMENSION_SETTINGS_CRSDIM, IDD_DIMENSION_SETTINGS_PLAN}) {
    std::string height, spacing, decimals, tick, extension, offset, caption;
    // These start as the opposite of what is expected, so a script that never ran would fail the
    // checks.
    bool metres = false, centimetres = true, total = false, detail = false;
    ScriptModalDialog([&](HWND dialog) {
      char text[64] = {};
      GetWindowTextA(dialog, text, sizeof text);
      caption = text;
      height = ItemText(dialog, IDC_DIM_TEXT_HEIGHT);
      spacing = ItemText(dialog, IDC_DIM_ROW_SPACING);
      decimals = ItemText(dialog, IDC_DIM_DECIMALS);
      tick = ItemText(dialog, IDC_DIM_TERMINATOR_SIZE);
      extension = ItemText(dialog, IDC_DIM_LINE_EXTENSION);
      offset = ItemText(dialog, IDC_DIM_TEXT_OFFSET);
      metres = Checked(dialog, IDC_DIM_UNIT_M);
      centimetres = Checked(dialog, IDC_DIM_UNIT_CM);
      total = Checked(dialog, IDC_DIM_ROW_TOTAL);
      detail = Checked(dialog, IDC_DIM_ROW_DETAIL);
      Press(dialog, IDCANCEL);
    });
    CDimensionSettingsDlg dialog(nullptr, templateId);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(caption, "Ölçülendirme Ayarları") << templateId;
    // By the factor that stores a typed 200 as 0.2, these sizes stand for 0.15 m, 0.075 m and 0.1
    // m. The row spacing and the decimals are not scaled.
    EXPECT_EQ(height, "150") << templateId;
    EXPECT_EQ(tick, "75") << templateId;
    EXPECT_EQ(extension, "100") << templateId;
    EXPECT_EQ(decimals, "2") << templateId;
    EXPECT_EQ(spacing, "0.4") << templateId;
    EXPECT_EQ(offset, "10") << templateId;
    EXPECT_TRUE(metres) << templateId;
    EXPECT_FALSE(centimetres) << templateId;
    EXPECT_TRUE(total) << templateId;
    EXPECT_TRUE(detail) << templateId;
  }
}

TEST_F(DimensionSettingsDlgTest, OkStoresSizesInMetresTheSpacingAsTypedAndEveryOtherField) {
  ScriptModalDialog([&](HWND dialog) {
    TypeInto(dialog, IDC_DIM_TEXT_HEIGHT, "200");
    TypeInto(dialog, IDC_DIM_ROW_SPACING, "0.5");
    TypeInto(dialog, IDC_DIM_DECIMALS, "3");
    TypeInto(dialog, IDC_DIM_TERMINATOR_SIZE, "50");
    TypeInto(dialog, IDC_DIM_LINE_EXTENSION, "250");
    // A negative offset keeps its sign through the conversion: -20 becomes -0.02.
    TypeInto(dialog, IDC_DIM_TEXT_OFFSET, "-20");
    // Metres and both rows are checked when the dialog opens, so these two presses change the unit
    // and clear the detail row, while the total row stays on.
    Press(dialog, IDC_DIM_UNIT_CM);
    Press(dialog, IDC_DIM_ROW_DETAIL);
    ColorButton(dialog, IDC_DIM_TEXT_COLOR)->SetColorIndex(3);
    ColorButton(dialog, IDC_DIM_LINE_COLOR)->SetColorIndex(4);
    ColorButton(dialog, IDC_DIM_TERMINATOR_COLOR)->SetColorIndex(5);
    auto* font = static_cast<CFontButton*>(CWnd::FromHandle(GetDlgItem(dialog, IDC_DIM_FONT)));
    // The face name is written straight into the button's font, with no font dialog opened.
    // lfFaceName holds 31 characters and the closing null.
    std::strcpy(font->m_font.lfFaceName, "Arial");
    Press(dialog, IDOK);
  });
  CDimensionSettingsDlg dialog(nullptr, IDD_DIMENSION_SETTINGS_CRSDIM);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  const CDimensionSettings& s = g_objectSettings->m_dimension;
  EXPECT_DOUBLE_EQ(s.m_textHeight, 0.2);
  EXPECT_DOUBLE_EQ(s.m_rowSpacing, 0.5);
  EXPECT_EQ(s.m_decimals, 3);
  EXPECT_DOUBLE_EQ(s.m_terminatorSize, 0.05);
  EXPECT_DOUBLE_EQ(s.m_lineExtension, 0.25);
  EXPECT_DOUBLE_EQ(s.m_textOffset, -0.02);
  EXPECT_EQ(s.m_unitCm, 1);
  EXPECT_EQ(s.m_rowEnabled[0], 0);  // detail
  EXPECT_EQ(s.m_rowEnabled[3], 1);  // total
  EXPECT_EQ(s.m_textColor, 3);
  EXPECT_EQ(s.m_lineColor, 4);
  EXPECT_EQ(s.m_terminatorColor, 5);
  EXPECT_STREQ(s.m_font.lfFaceName, "Arial");
}

TEST_F(DimensionSettingsDlgTest, EmptyEditsStoreZero) {
  ScriptModalDialog([&](HWND dialog) {
    // All six edits open with a non-zero default, so a zero in the record can come only from the
    // emptied text.
    for (int item : {IDC_DIM_TEXT_HEIGHT, IDC_DIM_ROW_SPACING, IDC_DIM_DECIMALS, IDC_DIM_TERMINATOR_SIZE,
                     IDC_DIM_LINE_EXTENSION, IDC_DIM_TEXT_OFFSET})
      TypeInto(dialog, item, "");
    Press(dialog, IDOK);
  });
  CDimensionSettingsDlg dialog(nullptr, IDD_DIMENSION_SETTINGS_PLAN);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  const CDimensionSettings& s = g_objectSettings->m_dimension;
  EXPECT_EQ(s.m_textHeight, 0);
  EXPECT_EQ(s.m_rowSpacing, 0);
  EXPECT_EQ(s.m_decimals, 0);
  EXPECT_EQ(s.m_terminatorSize, 0);
  EXPECT_EQ(s.m_lineExtension, 0);
  EXPECT_EQ(s.m_textOffset, 0);
}

TEST_F(DimensionSettingsDlgTest, CancelLeavesTheRecordUnchanged) {
  // A copy, not a reference: a reference would compare the record with itself.
  const CDimensionSettings before = g_objectSettings->m_dimension;
  ScriptModalDialog([&](HWND dialog) {
    // 999 would be stored as 0.999, far from the default, so a value that slipped through Cancel
    // would show.
    TypeInto(dialog, IDC_DIM_TEXT_HEIGHT, "999");
    Press(dialog, IDC_DIM_UNIT_CM);
    Press(dialog, IDC_DIM_ROW_TOTAL);
    Press(dialog, IDCANCEL);
  });
  CDimensionSettingsDlg dialog(nullptr, IDD_DIMENSION_SETTINGS_CRSDIM);
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  const CDimensionSettings& s = g_objectSettings->m_dimension;
  EXPECT_EQ(s.m_textHeight, before.m_textHeight);
  EXPECT_EQ(s.m_unitCm, before.m_unitCm);
  EXPECT_EQ(s.m_rowEnabled[3], before.m_rowEnabled[3]);
}

TEST_F(DimensionSettingsDlgTest, ThePlanMenuItemOpensThePlanTemplate) {
  CStructuralAction* action = FindStructuralAction(kPlanDimensionSettingsItem);
  ASSERT_NE(action, nullptr);
  const StructItem* item = CStructCommand::FindItem(kPlanDimensionSettingsItem);
  ASSERT_NE(item, nullptr);
  bool hasOffsetEdit = false;
  ScriptModalDialog([&](HWND dialog) {
    // The offset edit tells the templates apart: GetDlgItem gives null when the dialog has no such
    // control.
    hasOffsetEdit = GetDlgItem(dialog, IDC_DIM_PLAN_OFFSET) != nullptr;
    TypeInto(dialog, IDC_DIM_TEXT_HEIGHT, "300");
    Press(dialog, IDOK);
  });
  action->Run(StructuralCall{item, plan_, frame_, false});
  EXPECT_TRUE(hasOffsetEdit);
  // The 300 typed through the menu's dialog arrives as 0.3 in the same record that the directly
  // opened dialogs use.
  EXPECT_DOUBLE_EQ(g_objectSettings->m_dimension.m_textHeight, 0.3);
  RemovePlacementLayerServices();
  EXPECT_EQ(FindStructuralAction(kPlanDimensionSettingsItem), nullptr);
  // The services are put back at once, so that whatever runs after this test finds the menu
  // actions again.
  InstallPlacementLayerServices();
}

}  // namespace
}  // namespace orv::testing
