// "Statik Rapor Ayarları": the settings it shows and stores, the buttons that tick every section or none, and the
// report it makes.
#include "reports/StaticReportDlg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>

#include "platform/testing/ModalScript.h"
#include "reports/CalcReport.h"
#include "reports/ReportStream.h"
#include "resources/reports.h"
#include "tests/reports/ReportsFixture.h"

namespace {

using orv::testing::ScriptModalDialog;

// Drives the real dialog by its control messages and then looks at the settings in
// g_designSettings and at the report's command file. A test first puts the settings in a known
// state, then hands Run a script that works the controls and closes the dialog with its last
// button. What the script sees is checked inside it, and what the dialog stored is checked after
// Run returns.
class StaticReportDlg : public orv::testing::ReportsTest {
 protected:
  CCalcReportSettings& Settings() { return g_designSettings->m_calcReport; }
  static bool Checked(HWND dialog, int item) { return ::IsDlgButtonChecked(dialog, item) == BST_CHECKED; }
  // SendMessage returns only after the dialog has handled the click, so the next line of a script
  // already sees its effect.
  static void Press(HWND dialog, int item) { ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(item, BN_CLICKED), 0); }
  static std::string Text(HWND dialog, int item) {
    char text[256] = {};
    ::GetDlgItemTextA(dialog, item, text, sizeof text);
    return text;
  }
  // The script is handed over before DoModal, which blocks until the dialog closes. Scripts may
  // therefore capture the test's locals by reference.
  INT_PTR Run(std::function<void(HWND)> script) {
    ScriptModalDialog(std::move(script));
    CStaticReportDlg dialog(nullptr, Storey(0)->GetWindow());
    return dialog.DoModal();
  }
};

TEST_F(StaticReportDlg, OpensWithTheSettingsAndTicksEverySectionOrNone) {
  std::memset(Settings().m_sections, 0, sizeof Settings().m_sections);
  // Switch 1 is the one shown by the storey box. Switch 22 has no box, so the dialog cannot show
  // it.
  Settings().m_sections[1] = 1;
  Settings().m_sections[22] = 1;
  Settings().m_newPage = 1;
  Settings().m_activeStoreyOnly = 1;
  Settings().m_largeFont = 0;
  std::snprintf(Settings().m_designer, sizeof Settings().m_designer, "%s", "Ayşe");
  const auto& boxes = CStaticReportDlg::SectionBoxes();
  // These gather the result over every box, so that one wrong box turns the flag false for good.
  // Entries of 0 in the list have no box and are skipped.
  bool all = true, none = true;
  EXPECT_EQ(IDCANCEL, Run([&](HWND dialog) {
              EXPECT_TRUE(Checked(dialog, IDC_RS_STOREY));
              EXPECT_FALSE(Checked(dialog, IDC_RS_DYNAMIC));
              EXPECT_TRUE(Checked(dialog, IDC_RS_ACTIVE_STOREY));
              EXPECT_FALSE(Checked(dialog, IDC_RS_WHOLE_PROJECT));
              EXPECT_TRUE(Checked(dialog, IDC_RS_SMALL_FONT));
              EXPECT_EQ("Ayşe", Text(dialog, IDC_RS_DESIGNER));
              Press(dialog, IDC_RS_SELECT_ALL);
              for (int box : boxes)
                if (box) all = all && Checked(dialog, box);
              EXPECT_TRUE(Checked(dialog, IDC_RS_NEW_PAGE));
              Press(dialog, IDC_RS_SELECT_NONE);
              for (int box : boxes)
                if (box) none = none && !Checked(dialog, box);
              EXPECT_TRUE(Checked(dialog, IDC_RS_NEW_PAGE)) << "not a section";
              Press(dialog, IDCANCEL);
            }));
  EXPECT_TRUE(all);
  // Every section was unticked when the dialog was cancelled, so a switch 1 that still reads 1
  // shows that nothing was stored.
  EXPECT_TRUE(none);
  // "İptal" keeps what was chosen before.
  EXPECT_EQ(1, Settings().m_sections[1]);
  EXPECT_EQ(1, Settings().m_newPage);
  EXPECT_STREQ("Ayşe", Settings().m_designer);
  EXPECT_EQ(23, std::count_if(boxes.begin(), boxes.end(), [](int box) { return box != 0; }));
}

TEST_F(StaticReportDlg, OkStoresTheChoicesAndNamesOfAtMost49Characters) {
  std::memset(Settings().m_sections, 1, sizeof Settings().m_sections);
  // The button that unticks every section cannot reach switch 22, so it is cleared here for the
  // loop below, which expects 0 everywhere but at switch 11.
  Settings().m_sections[22] = 0;
  const std::string longName(60, 'x');
  EXPECT_EQ(IDOK, Run([&](HWND dialog) {
              // CheckDlgButton sets a box without a click and leaves the others in its group
              // alone, which is why the script also unticks the choices it replaces.
              Press(dialog, IDC_RS_SELECT_NONE);
              ::CheckDlgButton(dialog, IDC_RS_COLUMNS, BST_CHECKED);
              ::CheckDlgButton(dialog, IDC_RS_WHOLE_PROJECT, BST_UNCHECKED);
              ::CheckDlgButton(dialog, IDC_RS_SELECTED_ONLY, BST_CHECKED);
              ::CheckDlgButton(dialog, IDC_RS_LARGE_FONT, BST_UNCHECKED);
              ::CheckDlgButton(dialog, IDC_RS_SMALL_FONT, BST_CHECKED);
              ::SetDlgItemTextA(dialog, IDC_RS_DESIGNER, longName.c_str());
              ::SetDlgItemTextA(dialog, IDC_RS_CHECKER, "Kontrol Eden");
              Press(dialog, IDOK);
            }));
  for (int32_t i = 0; i < CALC_REPORT_SWITCH_COUNT; ++i)
    EXPECT_EQ(i == 11 ? 1 : 0, Settings().m_sections[i]) << "switch " << i;
  EXPECT_EQ(1, Settings().m_selectedOnly);
  EXPECT_EQ(0, Settings().m_activeStoreyOnly);
  EXPECT_EQ(0, Settings().m_largeFont);
  // Of the 60 characters typed, the first 49 are kept.
  EXPECT_EQ(std::string(49, 'x'), Settings().m_designer);
  EXPECT_STREQ("Kontrol Eden", Settings().m_checker);
  EXPECT_FALSE(Exists(ProgramPath(REPORT_COMMAND_FILE))) << "OK makes no report";
}

TEST_F(StaticReportDlg, CreateReportStoresTheChoicesThenWritesTheReport) {
  // memset fills bytes, so the later check that switch 22 still reads 1 relies on a switch being
  // one byte wide.
  std::memset(Settings().m_sections, 1, sizeof Settings().m_sections);
  EXPECT_EQ(IDOK, Run([&](HWND dialog) {
              Press(dialog, IDC_RS_SELECT_NONE);
              ::CheckDlgButton(dialog, IDC_RS_NEW_PAGE, BST_CHECKED);
              ::SetDlgItemTextA(dialog, IDC_RS_DESIGNER, "Zeynep Şahin");
              Press(dialog, IDC_RS_CREATE_REPORT);
            }));
  EXPECT_EQ(1, Settings().m_newPage);
  EXPECT_EQ(0, Settings().m_sections[0]);
  EXPECT_EQ(1, Settings().m_sections[22]) << "no box of its own";
  const std::string report = ReadBytes(ProgramPath(REPORT_COMMAND_FILE));
  // The name was typed only in the dialog, so finding it in the page header shows that the choices
  // were stored before the report was written.
  EXPECT_NE(std::string::npos, report.find("Projeyi Yapan :    Zeynep Şahin")) << report;
  EXPECT_TRUE(Recorded("orvrpt2"));
}

}  // namespace
