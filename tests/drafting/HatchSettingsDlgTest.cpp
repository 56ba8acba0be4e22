// The hatch settings dialog: the settings shown and taken back, zero spacings and scales kept, the pattern list of
// the "HATCH" folder with its preview of sixteen tiles, long file names, and the bitmap pattern's chooser.
#include "drafting/HatchSettingsDlg.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "commands/ObjectEditSheets.h"
#include "drafting/DraftingEditSheets.h"
#include "drafting/Hatch.h"
#include "model/ObjectSettings.h"
#include "model/OutputState.h"
#include "platform/framework.h"
#include "platform/testing/Input.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/WindowCapture.h"
#include "platform/testing/WindowTest.h"
#include "resources/drafting.h"
#include "tests/model/ModelTestWindow.h"

using orv::testing::ScriptModalDialog;

namespace {

// The dialog takes its values from g_objectSettings and puts them back there on OK. A test
// therefore prepares the settings and the pattern files first, works on the open dialog through
// Run, and checks the settings afterwards.
class HatchSettings : public orv::testing::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    ResetOutputState();
    g_objectSettings = new CObjectSettings;
    std::filesystem::create_directories(ProgramPath("HATCH"));
  }
  void TearDown() override {
    delete g_objectSettings;
    // Set to null after the delete, so that the global does not keep pointing at freed settings
    // between tests.
    g_objectSettings = nullptr;
    WindowTest::TearDown();
  }
  // The stream is a temporary and closes at once, so a file written before Run is complete when
  // the dialog opens.
  void WritePattern(const std::string& name, const std::string& text) {
    std::ofstream(ProgramPath("HATCH/" + name), std::ios::binary) << text;
  }
  // Opens the dialog without a parent and returns how it was closed. The lambda holds script by
  // reference, which works because DoModal returns before Run does. Pending messages are handled
  // first, so the script finds the dialog filled and painted.
  INT_PTR Run(const std::function<void(HWND, CHatchSettingsDlg&)>& script) {
    CHatchSettingsDlg dialog(nullptr);
    ScriptModalDialog([&](HWND window) {
      orv::testing::PumpUntilIdle();
      script(window, *dynamic_cast<CHatchSettingsDlg*>(CWnd::FromHandlePermanent(window)));
    });
    return dialog.DoModal();
  }
  static std::string Text(HWND dialog, int id) {
    char text[256];
    GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
  }
  static void SelectPattern(HWND dialog, const std::string& name) {
    HWND list = GetDlgItem(dialog, IDC_HATCH_SET_PATTERNS);
    // Searching from -1 covers the whole list. LB_SELECTSTRING matches the beginning of an entry
    // without regard to case, so name must not also be the start of an earlier entry.
    SendMessageA(list, LB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(name.c_str()));
    // LB_SELECTSTRING does not notify the parent, so the LBN_SELCHANGE that a user's click would
    // cause is sent by hand.
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_HATCH_SET_PATTERNS, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
    orv::testing::PumpUntilIdle();
  }
};

}  // namespace

TEST_F(HatchSettings, TheSettingsAreShownAndZeroSpacingsOrScaleKeepTheirValues) {
  WritePattern("HATCH.STY", "ORVMIMAR_HATCH_FILE KAROLAJ DEFAULT_SCALE 0.25 LINE 0 0 1 0\n");
  CHatchSettings& s = g_objectSettings->m_hatch;
  s.m_spacingX = 0.3;
  s.m_ratio = 2;
  const INT_PTR result = Run([&](HWND dialog, CHatchSettingsDlg& d) {
    // Fields are compared as numbers, so "90" and "90.00" would both pass. The 90 is a default of
    // CObjectSettings, as the test does not set it.
    EXPECT_EQ(std::atof(Text(dialog, IDC_HATCH_SET_FAMILY_ANGLE).c_str()), 90);
    EXPECT_EQ(std::atof(Text(dialog, IDC_HATCH_SET_SPACING1).c_str()), 0.3);
    EXPECT_EQ(std::atof(Text(dialog, IDC_HATCH_SET_SCALE).c_str()), 2);
    EXPECT_EQ(Text(dialog, IDC_HATCH_SET_INFO), "KAROLAJ , 0.25 / 0.25");
    // Nothing was selected in the list: the pattern is loaded because HATCH.STY is the file named
    // in the fresh settings.
    EXPECT_EQ(d.GetPreview().m_pattern.GetLineCount(), 1);
    // Zeros go into one spacing and the scale, a valid value into the other spacing. After OK the
    // first spacing must still be 0.3 and the scale 2, while the second spacing becomes 0.6.
    SetDlgItemTextA(dialog, IDC_HATCH_SET_SPACING1, "0");
    SetDlgItemTextA(dialog, IDC_HATCH_SET_SPACING2, "0.6");
    SetDlgItemTextA(dialog, IDC_HATCH_SET_SCALE, "0");
    SetDlgItemTextA(dialog, IDC_HATCH_SET_ANGLE, "-45");
    SetDlgItemTextA(dialog, IDC_HATCH_SET_FAMILY_ANGLE, "0");
    SetDlgItemTextA(dialog, IDC_HATCH_SET_OFFSET, "-0.1");
    orv::testing::Click(GetDlgItem(dialog, IDOK), POINT{4, 4});
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(s.m_spacingX, 0.3);
  EXPECT_EQ(s.m_spacingY, 0.6);
  EXPECT_EQ(s.m_ratio, 2);
  EXPECT_EQ(s.m_angle, -45);
  EXPECT_EQ(s.m_familyAngle, 0);  // an angle may be zero
  EXPECT_EQ(s.m_offset, -0.1);
  EXPECT_STREQ(s.m_patternFile, "HATCH.STY");
}

TEST_F(HatchSettings, ADiagonalPatternPreviewsThroughEachOfSixteenTiles) {
  WritePattern("CAPRAZ.STY", "ORVMIMAR_HATCH_FILE CAPRAZ DEFAULT_SCALE 3 LINE 0 0 1 1\n");
  std::strcpy(g_objectSettings->m_hatch.m_patternFile, "CAPRAZ.STY");
  Run([&](HWND dialog, CHatchSettingsDlg&) {
    HWND preview = GetDlgItem(dialog, IDC_HATCH_SET_PREVIEW);
    RECT client{};
    GetClientRect(preview, &client);
    // The tiles fill the client area inside a margin of 5 pixels on each side, four by four. A
    // client width of 210 would give (210 - 10) * 0.25 = 50 per tile, with the first middle at 5 +
    // 25 = 30.
    const double tw = (client.right - 10) * 0.25, th = (client.bottom - 10) * 0.25;
    // A pixel in the margin, outside the tiles, serves as the reference for an empty background.
    const uint32_t white = orv::testing::ClientPixelAt(preview, POINT{1, 1});
    for (int column = 0; column < 4; ++column)
      for (int row = 0; row < 4; ++row) {
        // The diagonal runs from the tile's lower-left corner to its upper-right one: look about its middle.
        const double cx = 5 + column * tw + tw / 2, cy = 5 + row * th + th / 2;
        bool drawn = false;
        // Nine pixels around the middle are examined, because rounding may put the line one pixel
        // beside the computed point.
        for (int dx = -1; dx <= 1; ++dx)
          for (int dy = -1; dy <= 1; ++dy)
            drawn = drawn || orv::testing::ClientPixelAt(
                                 preview, POINT{static_cast<LONG>(cx) + dx, static_cast<LONG>(cy) + dy}) != white;
        EXPECT_TRUE(drawn) << column << " " << row;
        // Off the diagonal, the tile's upper-left quarter stays empty.
        EXPECT_EQ(orv::testing::ClientPixelAt(preview, POINT{static_cast<LONG>(5 + column * tw + tw / 4),
                                                             static_cast<LONG>(5 + row * th + th / 4)}),
                  white);
      }
    orv::testing::Click(GetDlgItem(dialog, IDCANCEL), POINT{4, 4});
  });
}

TEST_F(HatchSettings, LongPatternFileNamesLoadAndOverlongOnesAreNotListed) {
  // 36 letters and ".STY" make 40 characters.
  std::string forty(36, 'd');
  forty += ".STY";
  ASSERT_EQ(forty.size(), 40u);
  WritePattern(forty, "ORVMIMAR_HATCH_FILE UZUN DEFAULT_SCALE 1 LINE 0 0 1 0 LINE 0 1 1 0\n");
  // This name has 134 characters. That is still within the usual limit of 255 for a file name, so
  // the file exists in the folder and the list has to leave it out.
  std::string overlong(130, 'u');
  overlong += ".STY";
  WritePattern(overlong, "ORVMIMAR_HATCH_FILE COKUZUN DEFAULT_SCALE 1 LINE 0 0 1 0\n");
  Run([&](HWND dialog, CHatchSettingsDlg& d) {
    // Of the two files in the folder only the 40-character one is listed.
    EXPECT_EQ(SendDlgItemMessageA(dialog, IDC_HATCH_SET_PATTERNS, LB_GETCOUNT, 0, 0), 1);
    SelectPattern(dialog, forty);
    EXPECT_EQ(d.GetPreview().m_pattern.GetLineCount(), 2);
    EXPECT_EQ(Text(dialog, IDC_HATCH_SET_INFO), "UZUN , 1.00 / 1.00");
    orv::testing::Click(GetDlgItem(dialog, IDOK), POINT{4, 4});
  });
  // The name must be stored whole, because a shortened one would no longer find its file.
  EXPECT_EQ(std::string(g_objectSettings->m_hatch.m_patternFile), forty);
  orv::testing::ModelTestWindow window;
  // A new hatch reads the pattern named in the settings while it is built, so this also proves
  // that the long name can be opened again.
  CHatch hatch(&window);
  EXPECT_STREQ(hatch.m_pattern.m_name, "UZUN");
  EXPECT_EQ(hatch.m_pattern.GetLineCount(), 2);
}

TEST_F(HatchSettings, TheBitmapPatternIsChosenWithoutColours) {
  const INT_PTR result = Run([&](HWND dialog, CHatchSettingsDlg&) {
    // Registered inside the first script, just before the click that opens the second dialog, so
    // that the chooser takes it.
    ScriptModalDialog([&](HWND options) {
      orv::testing::PumpUntilIdle();
      EXPECT_FALSE(IsWindowVisible(GetDlgItem(options, IDC_HATCH_COLOUR)));
      orv::testing::Click(GetDlgItem(options, 25010), POINT{5, 5});
      orv::testing::Click(GetDlgItem(options, IDOK), POINT{4, 4});
    });
    orv::testing::Click(GetDlgItem(dialog, IDC_HATCH_SET_BITMAP), POINT{5, 5});
    orv::testing::PumpUntilIdle();
    // The chooser's script has been used up, so the chooser did open and its checks ran.
    EXPECT_EQ(orv::testing::PendingModalScripts(), 0u);
    orv::testing::Click(GetDlgItem(dialog, IDOK), POINT{4, 4});
  });
  EXPECT_EQ(result, IDOK);
  // The pattern passes through two OKs, the chooser's and the settings dialog's. The colours,
  // which the chooser hid, keep the defaults of 134 and 7.
  EXPECT_EQ(g_objectSettings->m_hatch.m_fillPattern, 25010);
  EXPECT_EQ(g_objectSettings->m_hatch.m_color, 134);
  EXPECT_EQ(g_objectSettings->m_hatch.m_backgroundColor, 7);
}

// What the object edit command does for a picked hatch: its defaults into the settings, the dialog, and the
// settings back into the hatch after "Tamam", which reads the newly chosen pattern.
TEST_F(HatchSettings, EditingAHatchThroughItsDefaults) {
  WritePattern("A.STY", "ORVMIMAR_HATCH_FILE A DEFAULT_SCALE 1 LINE 0 0 1 0\n");
  WritePattern("B.STY", "ORVMIMAR_HATCH_FILE B DEFAULT_SCALE 1 LINE 0 0 1 0 LINE 0 0 0 1\n");
  std::strcpy(g_objectSettings->m_hatch.m_patternFile, "A.STY");
  orv::testing::ModelTestWindow window;
  CHatch hatch(&window);
  // Changed on the hatch alone. StoreDefaults carries the 0.25 into the settings, which is where
  // the dialog gets it from.
  hatch.m_spacing1 = 0.25;
  hatch.StoreDefaults();
  Run([&](HWND dialog, CHatchSettingsDlg&) {
    EXPECT_EQ(std::atof(Text(dialog, IDC_HATCH_SET_SPACING1).c_str()), 0.25);
    SelectPattern(dialog, "B.STY");
    SetDlgItemTextA(dialog, IDC_HATCH_SET_ANGLE, "90");
    orv::testing::Click(GetDlgItem(dialog, IDOK), POINT{4, 4});
  });
  // The dialog has changed the settings, not the hatch. LoadDefaults brings them in, loads B.STY
  // and turns its lines.
  hatch.LoadDefaults();
  EXPECT_EQ(hatch.m_spacing1, 0.25);
  EXPECT_STREQ(hatch.m_pattern.m_name, "B");
  ASSERT_EQ(hatch.m_transformed.GetLineCount(), 2);
  // The first line of B runs from (0, 0) to (1, 0). Turned by 90 degrees its end lies at (0, 1),
  // so y2 is 1 up to rounding in the sine and cosine.
  EXPECT_NEAR(hatch.m_transformed.m_lines[0].y2, 1, 1e-9);
  EXPECT_TRUE(hatch.IsDirty());
}

TEST_F(HatchSettings, TheObjectEditCommandFindsTheDialogsOfTheDraftingKinds) {
  orv::testing::ModelTestWindow window;
  CHatch hatch(&window);
  // Before registration there is no dialog for a hatch, which shows that the sheet found below
  // comes from RegisterDraftingEditSheets.
  EXPECT_EQ(FindObjectEditSheet(&hatch), nullptr);
  RegisterDraftingEditSheets();
  CObjectEditSheet* sheet = FindObjectEditSheet(&hatch);
  ASSERT_NE(sheet, nullptr);
  ScriptModalDialog([](HWND dialog) {
    char caption[64] = {};
    GetWindowTextA(dialog, caption, sizeof caption);
    EXPECT_STREQ(caption, "Tarama Ayarları");
    orv::testing::Click(GetDlgItem(dialog, IDCANCEL), POINT{4, 4});
  });
  // Run hands back the dialog's own result, so the click on cancel arrives here as IDCANCEL.
  EXPECT_EQ(sheet->Run(nullptr, &hatch), IDCANCEL);
  // The registration does not belong to the fixture, and TearDown does not undo it. Without this
  // call it would remain for later tests in the same process.
  UnregisterDraftingEditSheets();
  EXPECT_EQ(FindObjectEditSheet(&hatch), nullptr);
}
