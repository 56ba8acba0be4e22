// "Donatı Seçimi": every row of boxes against its diameter row in a saved settings file, the entries the boxes do
// not show, the beam and tie-beam switch with Cancel, and an empty row. The sheet from the menu is tried with the
// detail-drawing settings sheet, in tests/drawings/.
#include "design/RebarSelectionSheet.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "model/BinaryFile.h"
#include "model/DesignSettings.h"
#include "model/SettingsRecord.h"
#include "platform/testing/Input.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/PlatformTest.h"
#include "resources/design.h"
#include "tests/analysis/LoadsFixture.h"
#include "tests/model/ModelTestFiles.h"

namespace {

using orv::testing::ScriptModalDialog;

// A row of boxes, the page it is on, and where its diameter row lies in the stored record.
struct RowPlace {
  int page;
  int firstItem;
  bool tieBeams;     // on the beam page, shown after "Bağ Kirişi"
  int32_t recordAt;  // the sub-record's offset in the design settings record
  int32_t tableAt;   // the row's offset in the sub-record
  CBarRow& (*row)();
};

CDesignSettings& S() { return *g_designSettings; }

const RowPlace kRows[] = {
    {0, IDC_BARS_BEAM_ASSEMBLY, false, 0, 77, []() -> CBarRow& { return S().m_beam.m_assemblyBars; }},
    {0, IDC_BARS_BEAM_STRAIGHT, false, 0, 100, []() -> CBarRow& { return S().m_beam.m_straightBars; }},
    {0, IDC_BARS_BEAM_BENT_UP, false, 0, 123, []() -> CBarRow& { return S().m_beam.m_bentUpBars; }},
    {0, IDC_BARS_BEAM_ADDITIONAL, false, 0, 146, []() -> CBarRow& { return S().m_beam.m_additionalBars; }},
    {0, IDC_BARS_BEAM_STIRRUPS, false, 0, 169, []() -> CBarRow& { return S().m_beam.m_stirrups; }},
    {0, IDC_BARS_BEAM_ASSEMBLY, true, 192, 77, []() -> CBarRow& { return S().m_tieBeam.m_assemblyBars; }},
    {0, IDC_BARS_BEAM_STRAIGHT, true, 192, 100, []() -> CBarRow& { return S().m_tieBeam.m_straightBars; }},
    {0, IDC_BARS_BEAM_BENT_UP, true, 192, 123, []() -> CBarRow& { return S().m_tieBeam.m_bentUpBars; }},
    {0, IDC_BARS_BEAM_ADDITIONAL, true, 192, 146, []() -> CBarRow& { return S().m_tieBeam.m_additionalBars; }},
    {0, IDC_BARS_BEAM_STIRRUPS, true, 192, 169, []() -> CBarRow& { return S().m_tieBeam.m_stirrups; }},
    {1, IDC_BARS_COLUMN_CORNER, false, 736, 49, []() -> CBarRow& { return S().m_column.m_cornerBars; }},
    {1, IDC_BARS_COLUMN_EDGE, false, 736, 72, []() -> CBarRow& { return S().m_column.m_edgeBars; }},
    {1, IDC_BARS_COLUMN_STIRRUPS, false, 736, 95, []() -> CBarRow& { return S().m_column.m_stirrups; }},
    {2, IDC_BARS_PANEL_LONGITUDINAL, false, 856, 148, []() -> CBarRow& { return S().m_panel.m_longitudinalBars; }},
    {2, IDC_BARS_PANEL_END, false, 856, 171, []() -> CBarRow& { return S().m_panel.m_endBars; }},
    {3, IDC_BARS_SLAB, false, 384, 56, []() -> CBarRow& { return S().m_slab.m_bars; }},
    {3, IDC_BARS_RAFT, false, 656, 56, []() -> CBarRow& { return S().m_raft.m_bars; }},
    {4, IDC_BARS_FOOTING, false, 1320, 26, []() -> CBarRow& { return S().m_footing.m_bars; }},
    {5, IDC_BARS_FOUNDATION_ASSEMBLY, false, 1056, 96, []() -> CBarRow& { return S().m_foundation.m_assemblyBars; }},
    {5, IDC_BARS_FOUNDATION_STRAIGHT, false, 1056, 119, []() -> CBarRow& { return S().m_foundation.m_straightBars; }},
    {5, IDC_BARS_FOUNDATION_BENT_UP, false, 1056, 142, []() -> CBarRow& { return S().m_foundation.m_bentUpBars; }},
    {5, IDC_BARS_FOUNDATION_ADDITIONAL, false, 1056, 188,
     []() -> CBarRow& { return S().m_foundation.m_additionalBars; }},
    {5, IDC_BARS_FOUNDATION_STIRRUPS, false, 1056, 211, []() -> CBarRow& { return S().m_foundation.m_stirrups; }},
    {5, IDC_BARS_FOUNDATION_WEB, false, 1056, 165, []() -> CBarRow& { return S().m_foundation.m_webBars; }},
    {5, IDC_BARS_FOUNDATION_FLANGE, false, 1056, 234, []() -> CBarRow& { return S().m_foundation.m_flangeBars; }},
    {6, IDC_BARS_JOIST_ASSEMBLY, false, 464, 77, []() -> CBarRow& { return S().m_joist.m_assemblyBars; }},
    {6, IDC_BARS_JOIST_STRAIGHT, false, 464, 100, []() -> CBarRow& { return S().m_joist.m_straightBars; }},
    {6, IDC_BARS_JOIST_BENT_UP, false, 464, 123, []() -> CBarRow& { return S().m_joist.m_bentUpBars; }},
    {6, IDC_BARS_JOIST_ADDITIONAL, false, 464, 146, []() -> CBarRow& { return S().m_joist.m_additionalBars; }},
    {6, IDC_BARS_JOIST_STIRRUPS, false, 464, 169, []() -> CBarRow& { return S().m_joist.m_stirrups; }},
};

// The box of the diameter (8, 10, ... 22) in a row.
int Box(int firstItem, int diameter) { return firstItem + (diameter - 8) / 2; }

class RebarSelectionSheetTest : public orv::testing::LoadsTest {
 protected:
  // Runs the sheet over the frame-less test window; the script works on it while it shows, then OK or Cancel.
  INT_PTR Run(const std::function<void(CRebarSelectionSheet&)>& script, bool ok = true) {
    CRebarSelectionSheet sheet(nullptr);
    ScriptModalDialog([&](HWND) {
      script(sheet);
      sheet.PressButton(ok ? PSBTN_OK : PSBTN_CANCEL);
    });
    return sheet.DoModal();
  }
  static CPropertyPage& Page(CRebarSelectionSheet& sheet, int index) {
    sheet.SetActivePage(index);
    orv::testing::PumpUntilIdle();
    return *sheet.GetPage(index);
  }
  static bool Checked(CPropertyPage& page, int item) { return ::IsDlgButtonChecked(page.m_hWnd, item) == BST_CHECKED; }
  // A click on the box or radio, as the user makes it.
  static void Press(CPropertyPage& page, int item) {
    HWND button = ::GetDlgItem(page.m_hWnd, item);
    ASSERT_NE(nullptr, button) << item;
    RECT r{};
    ::GetClientRect(button, &r);
    orv::testing::Click(button, POINT{3, r.bottom / 2});
    orv::testing::PumpUntilIdle();
  }
  // The stored design settings record of a settings file written now (the file's empty header is one NUL).
  std::vector<unsigned char> SavedRecord() {
    const std::string path = ProgramPath("bars.set");
    CBinaryFile file(path.c_str(), ORV_FILE_WRITE, "", false);
    EXPECT_FALSE(file.GetError());
    S().Save(file);
    file.Close();
    std::vector<unsigned char> bytes = orv::testing::FileBytes(path);
    return std::vector<unsigned char>(bytes.begin() + 1, bytes.end());
  }
};

TEST_F(RebarSelectionSheetTest, EveryBoxLandsOnItsDiameterInItsRowOfTheSavedRecordAndTheHiddenEntriesKeepTheirs) {
  // Every entry holds 7, the shown ones 0; the test then ticks one diameter per row, another in each row.
  for (const RowPlace& place : kRows) {
    CBarRow& row = place.row();
    for (int d = 0; d < BAR_ROW_SIZE; ++d) row.m_flags[d] = 7;
    for (int d = 8; d <= 22; d += 2) row.m_flags[d] = 0;
  }
  const auto diameterOf = [](size_t index) { return 8 + 2 * static_cast<int>(index % 8); };
  EXPECT_EQ(IDOK, Run([&](CRebarSelectionSheet& sheet) {
              CPropertyPage& beams = Page(sheet, 0);
              EXPECT_TRUE(Checked(beams, IDC_BARS_SHOW_BEAMS));
              for (size_t i = 0; i < std::size(kRows); ++i)
                if (kRows[i].page == 0 && !kRows[i].tieBeams) Press(beams, Box(kRows[i].firstItem, diameterOf(i)));
              Press(beams, IDC_BARS_SHOW_TIE_BEAMS);
              for (size_t i = 0; i < std::size(kRows); ++i)
                if (kRows[i].page == 0 && kRows[i].tieBeams) Press(beams, Box(kRows[i].firstItem, diameterOf(i)));
              for (size_t i = 0; i < std::size(kRows); ++i) {
                if (kRows[i].page == 0) continue;
                CPropertyPage& page = Page(sheet, kRows[i].page);
                for (int d = 8; d <= 22; d += 2) EXPECT_FALSE(Checked(page, Box(kRows[i].firstItem, d))) << i;
                Press(page, Box(kRows[i].firstItem, diameterOf(i)));
              }
            }));
  const std::vector<unsigned char> record = SavedRecord();
  ASSERT_EQ(static_cast<size_t>(CDesignSettings::SIZE), record.size());
  for (size_t i = 0; i < std::size(kRows); ++i) {
    const size_t at = static_cast<size_t>(kRows[i].recordAt + kRows[i].tableAt);
    for (int d = 0; d < BAR_ROW_SIZE; ++d) {
      int expected = 7;
      if (d >= 8 && d % 2 == 0) expected = d == diameterOf(i) ? 1 : 0;
      EXPECT_EQ(expected, record[at + static_cast<size_t>(d)]) << "row " << i << ", diameter " << d;
    }
  }
}

TEST_F(RebarSelectionSheetTest, SwitchingFamiliesShowsTheBoxesAsLeftAndCancelGivesBothFamiliesBack) {
  const std::vector<BYTE> before = WriteSettingsImage(S());
  Run(
      [&](CRebarSelectionSheet& sheet) {
        CPropertyPage& page = Page(sheet, 0);
        // The defaults: beam bars 12 to 18, tie-beam bars every shown diameter from 12 on.
        EXPECT_FALSE(Checked(page, Box(IDC_BARS_BEAM_ASSEMBLY, 10)));
        EXPECT_TRUE(Checked(page, Box(IDC_BARS_BEAM_ASSEMBLY, 12)));
        EXPECT_FALSE(Checked(page, Box(IDC_BARS_BEAM_ASSEMBLY, 20)));
        Press(page, Box(IDC_BARS_BEAM_ASSEMBLY, 12));
        Press(page, Box(IDC_BARS_BEAM_STIRRUPS, 14));
        Press(page, IDC_BARS_SHOW_TIE_BEAMS);
        EXPECT_EQ(1, sheet.m_beams.GetShownFamily());
        EXPECT_TRUE(Checked(page, Box(IDC_BARS_BEAM_ASSEMBLY, 12)));
        EXPECT_TRUE(Checked(page, Box(IDC_BARS_BEAM_ASSEMBLY, 22)));
        EXPECT_FALSE(Checked(page, Box(IDC_BARS_BEAM_STIRRUPS, 14)));
        Press(page, Box(IDC_BARS_BEAM_ASSEMBLY, 22));
        // A click on the family already shown changes nothing.
        Press(page, IDC_BARS_SHOW_TIE_BEAMS);
        EXPECT_FALSE(Checked(page, Box(IDC_BARS_BEAM_ASSEMBLY, 22)));
        Press(page, IDC_BARS_SHOW_BEAMS);
        EXPECT_EQ(0, sheet.m_beams.GetShownFamily());
        EXPECT_FALSE(Checked(page, Box(IDC_BARS_BEAM_ASSEMBLY, 12)));
        EXPECT_TRUE(Checked(page, Box(IDC_BARS_BEAM_ASSEMBLY, 14)));
        EXPECT_TRUE(Checked(page, Box(IDC_BARS_BEAM_STIRRUPS, 14)));
        // The switches wrote into the live rows.
        EXPECT_EQ(0, S().m_beam.m_assemblyBars.m_flags[12]);
        EXPECT_EQ(0, S().m_tieBeam.m_assemblyBars.m_flags[22]);
      },
      false);
  EXPECT_EQ(before, WriteSettingsImage(S()));
}

TEST_F(RebarSelectionSheetTest, OkWhileTieBeamsAreShownStoresTheBoxesIntoTheTieBeamRows) {
  CDesignSettings expected = S();
  Run([&](CRebarSelectionSheet& sheet) {
    CPropertyPage& page = Page(sheet, 0);
    Press(page, Box(IDC_BARS_BEAM_ASSEMBLY, 14));
    Press(page, IDC_BARS_SHOW_TIE_BEAMS);
    Press(page, Box(IDC_BARS_BEAM_ASSEMBLY, 16));
    Press(page, Box(IDC_BARS_BEAM_STIRRUPS, 14));
  });
  // The beam rows hold what the switch stored; the tie-beam rows what was shown at OK.
  expected.m_beam.m_assemblyBars.m_flags[14] = 0;
  expected.m_tieBeam.m_assemblyBars.m_flags[16] = 0;
  expected.m_tieBeam.m_stirrups.m_flags[14] = 1;
  EXPECT_EQ(WriteSettingsImage(expected), WriteSettingsImage(S()));
}

TEST_F(RebarSelectionSheetTest, ARowLeftWithoutAnyDiameterIsStoredAsItIs) {
  EXPECT_EQ(IDOK, Run([&](CRebarSelectionSheet& sheet) {
              CPropertyPage& page = Page(sheet, 1);
              for (int d = 8; d <= 22; d += 2)
                if (Checked(page, Box(IDC_BARS_COLUMN_CORNER, d))) Press(page, Box(IDC_BARS_COLUMN_CORNER, d));
            }));
  EXPECT_TRUE(orv::testing::MessageBoxes().empty());
  for (int d = 0; d < BAR_ROW_SIZE; ++d) EXPECT_FALSE(S().m_column.m_cornerBars.Allows(d)) << d;
  EXPECT_TRUE(S().m_column.m_edgeBars.Allows(16));
}

}  // namespace
