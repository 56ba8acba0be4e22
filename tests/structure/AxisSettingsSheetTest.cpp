// "Aks Ayarları": the naming of new axes, the renaming of an edited one, the automatic label height, the deltas and
// the line-type lists, through the sheet's own controls.
#include "structure/AxisSettingsSheet.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "model/ObjectSettings.h"
#include "platform/testing/Input.h"
#include "platform/testing/ModalScript.h"
#include "resources/shared.h"
#include "resources/structure.h"
#include "structure/AxisDefineDlg.h"
#include "tests/structure/AxisFixture.h"

namespace {

using orv::testing::ScriptModalDialog;

// Drives the axis settings sheet through its real controls and checks where the entries end up:
// the plan's m_axisNaming, the shared defaults in g_objectSettings->m_axis or, when an axis is
// edited, the caller's name buffer. A test hands Run a script that clicks and types while the
// modal sheet is up. Checks inside the script see what the controls show; checks after Run see
// what the sheet stored when it closed. The static helpers find a control by its page and resource
// id, so they work while that page has a window, which means inside a script.
class AxisSettingsSheetTest : public orv::testing::AxisTest {
 protected:
  // Runs the sheet on the plan (for the axis named so, or the defaults), lets the script work on it, then presses
  // OK (or Cancel); returns what the sheet returned.
  INT_PTR Run(char* axisName, const std::function<void(CAxisSettingsSheet&)>& script, bool ok = true) {
    // A non-null name goes in as a writable buffer: the sheet puts the edited name back into it,
    // so it must outlive the call and have room for a name.
    CAxisSettingsSheet sheet(plan_, axisName);
    // Set up before DoModal, which does not return until the sheet closes. The lambda captures by
    // reference, which holds because sheet, script and ok all live until DoModal is back.
    ScriptModalDialog([&](HWND) {
      script(sheet);
      // Ends the modal loop, so a script must leave the sheet open when it returns.
      sheet.PressButton(ok ? PSBTN_OK : PSBTN_CANCEL);
    });
    return sheet.DoModal();
  }
  // Pages are also read here without being brought to the front, so their windows must already
  // exist when the script starts.
  static HWND Item(CPropertyPage& page, int id) { return ::GetDlgItem(page.m_hWnd, id); }
  static std::string Text(CPropertyPage& page, int id) {
    // Zero-filled, so a failed read gives an empty string; text beyond 255 characters would be
    // cut.
    char text[256] = {};
    ::GetWindowTextA(Item(page, id), text, sizeof text);
    return text;
  }
  // Types into the item on its page, which comes to the front first.
  static void Type(CPropertyPage& page, int id, const std::string& text) {
    // Key strokes go to the control that has the focus, so the page comes forward before the focus
    // is set. If the parent is not a sheet the cast gives null and the page stays where it is.
    if (auto* sheet = dynamic_cast<CPropertySheet*>(CWnd::FromHandle(::GetParent(page.m_hWnd))))
      sheet->SetActivePage(&page);
    ::SetWindowTextA(Item(page, id), "");
    ::SetFocus(Item(page, id));
    // Goes in as key strokes rather than as a finished text, so that the control's own filtering
    // of characters is part of the test.
    orv::testing::TypeText(text);
    // Lets the queued strokes reach the control before the caller reads it back.
    orv::testing::PumpUntilIdle();
  }
  // Sent, not posted: the click has been handled when this returns. On a check box it toggles, so
  // two clicks restore the first state.
  static void Click(CPropertyPage& page, int id) { ::SendMessageA(Item(page, id), BM_CLICK, 0, 0); }
};

TEST_F(AxisSettingsSheetTest, TwoLettersTypedForLetteredNamesNameTheNextAxisAndAThirdIsNotKept) {
  // Starts from numbered names, so that the 1 expected below can come only from the click on the
  // lettered choice.
  plan_->m_axisNaming.nameIsText = 0;
  EXPECT_EQ(Run(nullptr,
                [&](CAxisSettingsSheet& sheet) {
                  Click(sheet.m_general, IDC_AXIS_LETTERED);
                  Type(sheet.m_general, IDC_AXIS_NEXT_NAME, "KLM");
                  // Read before OK: the third letter is dropped in the field itself, K and L
                  // staying, and not first when the name is stored.
                  EXPECT_EQ(Text(sheet.m_general, IDC_AXIS_NEXT_NAME), "KL");
                }),
            IDOK);
  EXPECT_EQ(plan_->m_axisNaming.nameIsText, 1);
  EXPECT_STREQ(plan_->m_axisNaming.name, "KL");
  // The definition dialog proposes it for the next axis.
  CAxisDefineDlg dialog(plan_);
  // A second modal window with a script of its own, opened after Run has stored the naming. It is
  // cancelled because just its proposal in the first cell matters.
  ScriptModalDialog([&](HWND window) {
    EXPECT_EQ(orv::testing::CellText(dialog.m_grid, 0, 0), "KL");
    ::SendMessageA(window, WM_COMMAND, IDCANCEL, 0);
  });
  dialog.DoModal();
}

TEST_F(AxisSettingsSheetTest, ALowerCaseNameIsShownAndStoredUpper) {
  Run(nullptr, [&](CAxisSettingsSheet& sheet) {
    Type(sheet.m_general, IDC_AXIS_NEXT_NAME, "xy");
    // The field already shows capitals while the sheet is open; the check after Run covers the
    // stored name.
    EXPECT_EQ(Text(sheet.m_general, IDC_AXIS_NEXT_NAME), "XY");
  });
  EXPECT_STREQ(plan_->m_axisNaming.name, "XY");
}

TEST_F(AxisSettingsSheetTest, NumberedNamesTakeTheTypedNumberAndTheSuffix) {
  Run(nullptr, [&](CAxisSettingsSheet& sheet) {
    Click(sheet.m_general, IDC_AXIS_NUMBERED);
    // Of the three strokes 1 and 2 stay, which gives 12.
    Type(sheet.m_general, IDC_AXIS_NEXT_NUMBER, "1a2");  // letters are refused
    Click(sheet.m_general, IDC_AXIS_SUFFIX_FLAG);
    Type(sheet.m_general, IDC_AXIS_SUFFIX, "'b");
  });
  EXPECT_EQ(plan_->m_axisNaming.nameIsText, 0);
  EXPECT_EQ(plan_->m_axisNaming.nextNumber, 12);
  EXPECT_EQ(plan_->m_axisNaming.suffixFlag, 1);
  // Two characters were typed and one is kept: the apostrophe stays, the b goes.
  EXPECT_STREQ(plan_->m_axisNaming.suffix, "'");
}

TEST_F(AxisSettingsSheetTest, EditingAnAxisGreysTheNamingAndKeepsFourUpperCaseCharactersOfItsName) {
  char name[ENTITY_ID_SIZE] = "A";
  // A marker: editing an existing axis must leave the name proposed for the next one alone, so C
  // has to survive the OK.
  std::strcpy(plan_->m_axisNaming.name, "C");
  Run(name, [&](CAxisSettingsSheet& sheet) {
    // The naming of future axes is out of reach while one axis is edited; the id is printed
    // because a failure in the loop would not tell which control it was.
    for (int id : {IDC_AXIS_SUFFIX, IDC_AXIS_SUFFIX_FLAG, IDC_AXIS_LETTERED, IDC_AXIS_NUMBERED, IDC_AXIS_NEXT_NUMBER,
                   IDC_AXIS_NEXT_NAME})
      EXPECT_FALSE(::IsWindowEnabled(Item(sheet.m_general, id))) << id;
    EXPECT_TRUE(::IsWindowEnabled(Item(sheet.m_general, IDC_AXIS_NAME)));
    EXPECT_EQ(Text(sheet.m_general, IDC_AXIS_NAME), "A");
    ::SetWindowTextA(Item(sheet.m_general, IDC_AXIS_NAME), "abcdef");
  });
  // The text was set whole, past the keyboard, so the limit and the capitals must hold without
  // typing: abcdef becomes ABCD.
  EXPECT_STREQ(name, "ABCD");
  EXPECT_STREQ(plan_->m_axisNaming.name, "C");
}

TEST_F(AxisSettingsSheetTest, TheSettingsCommandGreysTheAxisName) {
  Run(nullptr, [&](CAxisSettingsSheet& sheet) {
    // The reverse of editing: with a null name there is no axis to rename, but the next name can
    // be set.
    EXPECT_FALSE(::IsWindowEnabled(Item(sheet.m_general, IDC_AXIS_NAME)));
    EXPECT_TRUE(::IsWindowEnabled(Item(sheet.m_general, IDC_AXIS_NEXT_NAME)));
  });
}

TEST_F(AxisSettingsSheetTest, TheAutomaticLabelHeightGreysTheHeightAtOnce) {
  // Starts switched off, so the three clicks below run 0 to 1, 1 to 0 and 0 to 1.
  g_objectSettings->m_axis.m_automaticLabelHeight = 0;
  Run(nullptr, [&](CAxisSettingsSheet& sheet) {
    sheet.SetActivePage(1);
    EXPECT_TRUE(::IsWindowEnabled(Item(sheet.m_labels, IDC_AXIS_LABEL_HEIGHT)));
    Click(sheet.m_labels, IDC_AXIS_AUTO_HEIGHT);
    EXPECT_FALSE(::IsWindowEnabled(Item(sheet.m_labels, IDC_AXIS_LABEL_HEIGHT)));
    Click(sheet.m_labels, IDC_AXIS_AUTO_HEIGHT);
    EXPECT_TRUE(::IsWindowEnabled(Item(sheet.m_labels, IDC_AXIS_LABEL_HEIGHT)));
    Click(sheet.m_labels, IDC_AXIS_AUTO_HEIGHT);
    // The height takes no sign.
    Type(sheet.m_labels, IDC_AXIS_LABEL_HEIGHT, "-0.3");
    EXPECT_EQ(Text(sheet.m_labels, IDC_AXIS_LABEL_HEIGHT), "0.3");
  });
  // The height is stored although the automatic flag is on, so a typed height is there again once
  // the flag is cleared.
  EXPECT_EQ(g_objectSettings->m_axis.m_automaticLabelHeight, 1);
  EXPECT_DOUBLE_EQ(g_objectSettings->m_axis.m_labelTextHeight, 0.3);
}

TEST_F(AxisSettingsSheetTest, AnEmptyLeftDeltaGivesZero) {
  // Both start away from zero, so that a zero afterwards must come from the emptied field and not
  // from an untouched value.
  g_objectSettings->m_axis.m_leftDelta = 0.5;
  g_objectSettings->m_axis.m_rightDelta = 0.25;
  Run(nullptr, [&](CAxisSettingsSheet& sheet) {
    EXPECT_EQ(Text(sheet.m_general, IDC_AXIS_LEFT_DELTA), "0.5");
    ::SetWindowTextA(Item(sheet.m_general, IDC_AXIS_LEFT_DELTA), "");
    // Unlike the label height, a delta takes a minus sign.
    Type(sheet.m_general, IDC_AXIS_RIGHT_DELTA, "-1.5");
  });
  EXPECT_EQ(g_objectSettings->m_axis.m_leftDelta, 0.0);
  EXPECT_EQ(g_objectSettings->m_axis.m_rightDelta, -1.5);
}

TEST_F(AxisSettingsSheetTest, TheLineTypeListsOpenOnTheBlocksNamesAndKeepTheChoice) {
  Run(nullptr, [&](CAxisSettingsSheet& sheet) {
    EXPECT_EQ(Text(sheet.m_advanced, IDC_AXIS_LINE_IN), "HIDDEN2");
    EXPECT_EQ(Text(sheet.m_advanced, IDC_AXIS_LINE_OUT), "CONTINUOUS");
    ::SendMessageA(Item(sheet.m_advanced, IDC_AXIS_LINE_OUT), CB_SELECTSTRING, static_cast<WPARAM>(-1),
                   reinterpret_cast<LPARAM>("DASHED"));
  });
  EXPECT_STREQ(g_objectSettings->m_axis.m_lineIn, "HIDDEN2");
  // CB_SELECTSTRING picks an entry that begins with the text, so comparing the whole name also
  // shows that no longer name was taken.
  EXPECT_STREQ(g_objectSettings->m_axis.m_lineOut, "DASHED");
}

TEST_F(AxisSettingsSheetTest, ChecksAndNumbersOfEveryPageGoBackToTheBlock) {
  CAxisSettings& block = g_objectSettings->m_axis;
  Run(nullptr, [&](CAxisSettingsSheet& sheet) {
    // The clicks move their settings from 1 to 0. The right label is not clicked and must still be
    // 1, which would show a mix-up of the two sides.
    Click(sheet.m_general, IDC_AXIS_LEFT_LABEL);
    Click(sheet.m_general, IDC_AXIS_INFO_M);
    Click(sheet.m_general, IDC_AXIS_EXTEND);
    Type(sheet.m_labels, IDC_AXIS_LABEL_RADIUS, "0.35");
    Type(sheet.m_labels, IDC_AXIS_LEFT_X, "-0.35");
    Click(sheet.m_labels, IDC_AXIS_HORIZONTAL_TEXT);
    Type(sheet.m_advanced, IDC_AXIS_INFO_DISTANCE, "0.5");
    Click(sheet.m_advanced, IDC_AXIS_INNER_LINE);
  });
  EXPECT_EQ(block.m_leftLabel, 0);
  EXPECT_EQ(block.m_rightLabel, 1);
  EXPECT_EQ(block.m_infoUnitCm, 0);
  EXPECT_EQ(block.m_extendToBoundary, 0);
  // Compared exactly: the typed text has to be read as the same double as the literal, so a detour
  // through float would fail here.
  EXPECT_EQ(block.m_labelRadius, 0.35);
  EXPECT_EQ(block.m_leftX, -0.35);
  EXPECT_EQ(block.m_horizontalLabelText, 0);
  EXPECT_EQ(block.m_infoDistance, 0.5);
  EXPECT_EQ(block.m_innerLine, 0);
}

TEST_F(AxisSettingsSheetTest, CancelStoresNothing) {
  // Copies, not references, so that they keep the old values if the sheet wrote to the originals.
  const CAxisSettings before = g_objectSettings->m_axis;
  const AxisNaming naming = plan_->m_axisNaming;
  EXPECT_EQ(Run(
                nullptr,
                [&](CAxisSettingsSheet& sheet) {
                  Type(sheet.m_general, IDC_AXIS_NEXT_NAME, "Q");
                  Click(sheet.m_general, IDC_AXIS_EXTEND);
                  Type(sheet.m_labels, IDC_AXIS_LABEL_RADIUS, "1");
                },
                false),
            IDCANCEL);
  EXPECT_STREQ(plan_->m_axisNaming.name, naming.name);
  EXPECT_EQ(g_objectSettings->m_axis.m_extendToBoundary, before.m_extendToBoundary);
  EXPECT_EQ(g_objectSettings->m_axis.m_labelRadius, before.m_labelRadius);
}

}  // namespace
