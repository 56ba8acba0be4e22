// "Etiket Ayarları": the label defaults shown, the arrowhead's whole width in the field and half of it stored, the
// heights and lengths of nothing that keep the old ones, the end type of the checked button, and Cancel.
#include "drafting/LabelSettingsDlg.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "drafting/Label.h"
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

class LabelSettingsDlg : public orv::testing::DraftingTest {};

TEST_F(LabelSettingsDlg, OkStoresTheFieldsWithHalfTheWidthShown) {
  std::string height, width, length;
  // Both start as the opposite of what is expected, so the test fails if the script never runs.
  bool closedChecked = false, crossChecked = true;
  // The script is set up before DoModal(), which does not return until the dialog closes. It
  // captures the locals by reference, so they must live until then; their values are checked
  // afterwards.
  ScriptModalDialog([&](HWND dialog) {
    height = ItemText(dialog, IDC_LABEL_TEXT_HEIGHT);
    width = ItemText(dialog, IDC_LABEL_MARK_WIDTH);
    length = ItemText(dialog, IDC_LABEL_MARK_LENGTH);
    closedChecked = Checked(dialog, IDC_LABEL_END_CLOSED);
    crossChecked = Checked(dialog, IDC_LABEL_END_CROSS);
    TypeInto(dialog, IDC_LABEL_TEXT_HEIGHT, "0.5");
    TypeInto(dialog, IDC_LABEL_MARK_WIDTH, "0.5");
    TypeInto(dialog, IDC_LABEL_MARK_LENGTH, "0.8");
    Press(dialog, IDC_LABEL_END_FILLED);
    // Pressing another end type must clear the one that was checked.
    EXPECT_FALSE(Checked(dialog, IDC_LABEL_END_CLOSED));
    // The cast holds because the dialog has attached its own button object to this control while
    // it is open; FromHandle() then returns that object.
    auto* line = static_cast<CColorButton*>(CWnd::FromHandle(GetDlgItem(dialog, IDC_LABEL_LINE_COLOR)));
    line->SetColorIndex(12);
    auto* text = static_cast<CColorButton*>(CWnd::FromHandle(GetDlgItem(dialog, IDC_LABEL_TEXT_COLOR)));
    text->SetColorIndex(3);
    auto* font = static_cast<CFontButton*>(CWnd::FromHandle(GetDlgItem(dialog, IDC_LABEL_FONT)));
    // Writes straight into the button's font, so no font chooser has to be opened from the script.
    std::strcpy(font->m_font.lfFaceName, "Arial");
    Press(dialog, IDOK);
  });
  CLabelSettingsDlg dialog(nullptr);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(height, "0.35");
  EXPECT_EQ(width, "0.3");  // twice the stored half width
  EXPECT_EQ(length, "0.4");
  EXPECT_TRUE(closedChecked);
  EXPECT_FALSE(crossChecked);
  const CLabelSettings& s = g_objectSettings->m_label;
  EXPECT_EQ(s.m_textHeight, 0.5);
  // The typed width of 0.5 is halved on the way back.
  EXPECT_EQ(s.m_markHalfWidth, 0.25);
  EXPECT_EQ(s.m_markLength, 0.8);
  EXPECT_EQ(s.m_endType, LABEL_END_FILLED_ARROW);
  EXPECT_EQ(s.m_lineColor, 12);
  EXPECT_EQ(s.m_textColor, 3);
  EXPECT_STREQ(s.m_font.lfFaceName, "Arial");
}

// A label needs a height and a mark length, so those fall back to the old values, while a mark
// without width is accepted.
TEST_F(LabelSettingsDlg, NothingForTheHeightOrLengthKeepsThemButNothingForTheWidthIsNoWidth) {
  struct Case {
    const char* typed;
  };
  // The last entry is positive but too small to count as a size. Its half, 5e-9, also stays within
  // the 1e-8 allowed for the width below.
  const Case cases[] = {{"0"}, {""}, {"0.00000001"}};
  for (const Case& c : cases) {
    CLabelSettings& s = g_objectSettings->m_label;
    // Set again for each case, because the previous round stored a width of about zero. The
    // reference points at the live settings that the dialog writes to.
    s.m_textHeight = 0.35;
    s.m_markLength = 0.4;
    s.m_markHalfWidth = 0.15;
    ScriptModalDialog([&](HWND dialog) {
      TypeInto(dialog, IDC_LABEL_TEXT_HEIGHT, c.typed);
      TypeInto(dialog, IDC_LABEL_MARK_LENGTH, c.typed);
      TypeInto(dialog, IDC_LABEL_MARK_WIDTH, c.typed);
      Press(dialog, IDOK);
    });
    CLabelSettingsDlg dialog(nullptr);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(s.m_textHeight, 0.35) << c.typed;
    EXPECT_EQ(s.m_markLength, 0.4) << c.typed;
    EXPECT_NEAR(s.m_markHalfWidth, 0, 1e-8) << c.typed;
  }
}

TEST_F(LabelSettingsDlg, AnEndTypeOutsideTheButtonsChecksNoneAndIsKept) {
  // The buttons stand for types 1 to 4, so none of them matches 7.
  g_objectSettings->m_label.m_endType = 7;
  bool anyChecked = true;
  ScriptModalDialog([&](HWND dialog) {
    anyChecked = false;
    for (int item : {IDC_LABEL_END_CROSS, IDC_LABEL_END_OPEN, IDC_LABEL_END_FILLED, IDC_LABEL_END_CLOSED})
      anyChecked = anyChecked || Checked(dialog, item);
    Press(dialog, IDOK);
  });
  CLabelSettingsDlg dialog(nullptr);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_FALSE(anyChecked);
  // OK with no button checked must not replace the stored type with a default.
  EXPECT_EQ(g_objectSettings->m_label.m_endType, 7);
}

TEST_F(LabelSettingsDlg, CancelChangesNothingAndALabelIsEditedThroughItsDefaults) {
  ScriptModalDialog([&](HWND dialog) {
    TypeInto(dialog, IDC_LABEL_TEXT_HEIGHT, "2");
    Press(dialog, IDC_LABEL_END_CROSS);
    Press(dialog, IDCANCEL);
  });
  CLabelSettingsDlg cancelled(nullptr);
  EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
  EXPECT_EQ(g_objectSettings->m_label.m_textHeight, 0.35);
  // 4 is the closed arrow, the type in force before the dialog opened.
  EXPECT_EQ(g_objectSettings->m_label.m_endType, 4);

  CLabel label(window.get());
  label.m_endType = LABEL_END_OPEN_ARROW;
  label.m_markLength = 1.5;
  // Editing one label takes three steps: its values go into the defaults, the dialog changes the
  // defaults, and LoadDefaults() brings them back. The label is not touched in between.
  label.StoreDefaults();
  ScriptModalDialog([&](HWND dialog) {
    EXPECT_TRUE(Checked(dialog, IDC_LABEL_END_OPEN));
    EXPECT_EQ(ItemText(dialog, IDC_LABEL_MARK_LENGTH), "1.5");
    Press(dialog, IDC_LABEL_END_CROSS);
    Press(dialog, IDOK);
  });
  CLabelSettingsDlg edit(nullptr);
  ASSERT_EQ(edit.DoModal(), IDOK);
  label.LoadDefaults();
  EXPECT_EQ(label.m_endType, LABEL_END_CROSS);
  // The length was not edited, so it has to survive the whole trip.
  EXPECT_EQ(label.m_markLength, 1.5);
}

TEST_F(LabelSettingsDlg, TheDialogMatchesItsGoldenImage) {
  ScriptModalDialog([&](HWND dialog) {
    // Waiting messages are handled first, so the controls are painted before the window is
    // captured.
    orv::testing::PumpUntilIdle();
    EXPECT_TRUE(orv::testing::WindowMatchesGolden(dialog, "drafting/label-settings-dialog"));
    // The script must close the dialog, or DoModal() below would not return.
    Press(dialog, IDCANCEL);
  });
  CLabelSettingsDlg dialog(nullptr);
  dialog.DoModal();
}

}  // namespace
