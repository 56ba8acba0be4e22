// "Yazı Objesi Ayarları": the drafting defaults of new texts shown and stored on OK, left alone on Cancel, and a
// text's own values edited through them.
#include "drafting/TextSettingsDlg.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "drafting/Text.h"
#include "model/ObjectSettings.h"
#include "platform/testing/Input.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/WindowCapture.h"
#include "resources/drafting.h"
#include "tests/drafting/DialogItems.h"
#include "tests/drafting/DraftingFixture.h"

namespace {

using orv::testing::ItemText;
using orv::testing::Press;
using orv::testing::ScriptModalDialog;
using orv::testing::TypeInto;

// Runs the modal dialog for the drafting defaults of texts. SetUp writes known values into the
// shared record g_objectSettings->m_drafting, a script queued before DoModal reads and changes the
// controls, and the test then looks at that record. OK writes the controls back to it and Cancel
// leaves it alone. A text's own values are edited by storing them as the defaults first and
// loading them again once the dialog has closed.
class TextSettingsDlg : public orv::testing::DraftingTest {
 protected:
  void SetUp() override {
    // The base class runs first, since the values set below go into the settings the tests use.
    DraftingTest::SetUp();
    CDraftingSettings& d = g_objectSettings->m_drafting;
    d.m_textHeight = 0.5;
    d.m_textLineSpacing = 0.2;
    d.m_color = 3;
  }
};

TEST_F(TextSettingsDlg, OkStoresTheHeightSpacingColourAndFont) {
  std::string height, spacing;
  ScriptModalDialog([&](HWND dialog) {
    height = ItemText(dialog, IDC_TEXT_HEIGHT);
    spacing = ItemText(dialog, IDC_TEXT_LINE_SPACING);
    TypeInto(dialog, IDC_TEXT_HEIGHT, "-0.3x5");  // only digits and the point get through
    TypeInto(dialog, IDC_TEXT_LINE_SPACING, "0.15");
    // The colour is set on the button object itself, without opening a chooser; the cast needs
    // that object to be attached to the handle.
    auto* color = static_cast<CColorButton*>(CWnd::FromHandle(GetDlgItem(dialog, IDC_TEXT_COLOR)));
    color->SetColorIndex(12);
    auto* font = static_cast<CFontButton*>(CWnd::FromHandle(GetDlgItem(dialog, IDC_TEXT_FONT)));
    std::strcpy(font->m_font.lfFaceName, "Arial");
    Press(dialog, IDOK);
  });
  CTextSettingsDlg dialog(nullptr);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(height, "0.5");
  EXPECT_EQ(spacing, "0.2");
  const CDraftingSettings& d = g_objectSettings->m_drafting;
  // The minus sign and the x are dropped from "-0.3x5", which leaves 0.35.
  EXPECT_EQ(d.m_textHeight, 0.35);
  EXPECT_EQ(d.m_textLineSpacing, 0.15);
  EXPECT_EQ(d.m_color, 12);
  EXPECT_STREQ(d.m_textFont.lfFaceName, "Arial");
}

TEST_F(TextSettingsDlg, CancelChangesNothing) {
  ScriptModalDialog([&](HWND dialog) {
    TypeInto(dialog, IDC_TEXT_HEIGHT, "9");
    Press(dialog, IDCANCEL);
  });
  CTextSettingsDlg dialog(nullptr);
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(g_objectSettings->m_drafting.m_textHeight, 0.5);
}

TEST_F(TextSettingsDlg, ATextIsEditedBetweenItsStoreAndLoadDefaults) {
  CText text(window.get());
  text.m_height = 1.25;
  text.m_color = 6;
  // Without this the dialog would show the 0.5 from SetUp and not the text's own 1.25.
  text.StoreDefaults();
  ScriptModalDialog([&](HWND dialog) {
    EXPECT_EQ(ItemText(dialog, IDC_TEXT_HEIGHT), "1.25");
    TypeInto(dialog, IDC_TEXT_LINE_SPACING, "0.4");
    Press(dialog, IDOK);
  });
  CTextSettingsDlg dialog(nullptr);
  ASSERT_EQ(dialog.DoModal(), IDOK);
  // Only the spacing was typed; the height and colour must come back unchanged from the round trip
  // through the defaults.
  text.LoadDefaults();
  EXPECT_EQ(text.m_height, 1.25);
  EXPECT_EQ(text.m_lineSpacing, 0.4);
  EXPECT_EQ(text.m_color, 6);
}

TEST_F(TextSettingsDlg, TheDialogMatchesItsGoldenImage) {
  ScriptModalDialog([&](HWND dialog) {
    // The controls must have painted before the window is compared.
    orv::testing::PumpUntilIdle();
    EXPECT_TRUE(orv::testing::WindowMatchesGolden(dialog, "drafting/text-settings-dialog"));
    Press(dialog, IDCANCEL);
  });
  CTextSettingsDlg dialog(nullptr);
  dialog.DoModal();
}

}  // namespace
