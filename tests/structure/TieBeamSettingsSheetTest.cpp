// "Bağ Kirişi Ayarları": the tie-beam counter the next tie beam is named by, the constructive switch a tie beam keeps
// through the block, the three pages on the tie-beam block alone, and Cancel.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "model/ObjectSettings.h"
#include "resources/shared.h"
#include "resources/structure.h"
#include "shell/DrawingWnd.h"
#include "structure/Beam.h"
#include "structure/BeamSettingsSheet.h"
#include "tests/structure/SettingsSheetFixture.h"

namespace {

// Runs the tie-beam settings sheet by script and compares what it leaves behind in two places: the
// tie-beam block in the shared object settings and the plan's name counter. A test first puts
// known values into the block or the counter, then Run opens a sheet on the plan, the script fills
// in controls while it is open, and the checks read the stored values once it has closed. One test
// also carries a beam through the block in both directions, with StoreDefaults before the sheet
// and LoadDefaults after it.
class TieBeamSettingsSheetTest : public orv::testing::SettingsSheetTest {
 protected:
  INT_PTR Run(char* name, const std::function<void(CTieBeamSettingsSheet&)>& script, bool ok = true) {
    CTieBeamSettingsSheet sheet(plan_, name);
    return RunSheet(sheet, script, ok);
  }
  CBeamSettings& Block() { return g_objectSettings->m_tieBeam; }
};

TEST_F(TieBeamSettingsSheetTest, TheSheetShowsBKAndTheNextNumberAndFourNamesTheNextTieBeamBK4) {
  // The counter holds the next number itself, not the last one used: 2 is shown as "2", and 4
  // typed in makes the next beam BK4.
  plan_->m_nameCounters[COUNTER_TIE_BEAM] = 2;
  // This sheet is only constructed, never run, so its page count must be complete when the
  // constructor returns.
  EXPECT_EQ(3, [&] {
    CTieBeamSettingsSheet sheet(plan_, nullptr);
    return sheet.GetPageCount();
  }());
  Run(nullptr, [&](CTieBeamSettingsSheet& sheet) {
    EXPECT_EQ("BK", Text(sheet.m_general, IDC_BEAM_NAME_PREFIX));
    EXPECT_EQ("2", Text(sheet.m_general, IDC_BEAM_NAME));
    Set(sheet.m_general, IDC_BEAM_NAME, "4");
  });
  EXPECT_EQ(4, plan_->m_nameCounters[COUNTER_TIE_BEAM]);
  CBeam next(plan_, KIND_TIE_BEAM, BEAM_SUBTYPE_BEAM);
  EXPECT_STREQ("BK4", next.m_entityId);
}

TEST_F(TieBeamSettingsSheetTest, AConstructiveTieBeamKeepsItsDummyFlagThroughTheBlock) {
  // As the object edit command brackets the sheet: the tie beam's values into the block, the sheet, then back.
  auto tieBeam = std::make_unique<CBeam>(plan_, KIND_TIE_BEAM, BEAM_SUBTYPE_BEAM);
  tieBeam->SetOptionFlags(OPTION_DUMMY, true);
  tieBeam->m_thickness = 0.3;
  // From here the block, not the beam, is what the sheet shows and edits; without this step the
  // box below would reflect whatever the block held before.
  tieBeam->StoreDefaults();
  EXPECT_EQ(1, Block().m_dummy);
  Run(tieBeam->m_entityId, [&](CTieBeamSettingsSheet& sheet) {
    EXPECT_TRUE(Checked(sheet.m_general, IDC_BEAM_DUMMY));
    Set(sheet.m_general, IDC_BEAM_HEIGHT, "0.6");
  });
  // Brings the edited height of 0.6 back together with the thickness of 0.3, which no control
  // touched and which must survive the round trip.
  tieBeam->LoadDefaults();
  EXPECT_TRUE(tieBeam->HasOption(OPTION_DUMMY));
  EXPECT_DOUBLE_EQ(0.6, tieBeam->m_height);
  EXPECT_DOUBLE_EQ(0.3, tieBeam->m_thickness);
  // Unticked, the flag goes.
  Run(nullptr, [&](CTieBeamSettingsSheet& sheet) {
    sheet.SetActivePage(&sheet.m_general);
    // The block still holds the flag from the first run, so the box opens ticked and one press
    // clears it.
    Press(sheet.m_general, IDC_BEAM_DUMMY);
  });
  tieBeam->LoadDefaults();
  EXPECT_FALSE(tieBeam->HasOption(OPTION_DUMMY));
}

TEST_F(TieBeamSettingsSheetTest, ThePagesEditTheTieBeamBlockAndLeaveTheBeamBlockAlone) {
  // A copy, not a reference: the last three checks need the beam block as it was before the sheet
  // ran.
  const CBeamSettings beam = g_objectSettings->m_beam;
  // Starts away from 2, so that the 2 found afterwards can only come from the button pressed on
  // the texts page.
  Block().m_combinedPosition = 0;
  Run(nullptr, [&](CTieBeamSettingsSheet& sheet) {
    Set(sheet.m_general, IDC_BEAM_WIDTH, "0.4");
    sheet.SetActivePage(&sheet.m_texts);
    Press(sheet.m_texts, IDC_BEAM_COMBINED_2);
    sheet.SetActivePage(&sheet.m_fonts);
    Set(sheet.m_fonts, IDC_BEAM_SIZE_HEIGHT, "0.3");
  });
  // The width field is stored as m_thickness.
  EXPECT_EQ(0.4, Block().m_thickness);
  EXPECT_EQ(2, Block().m_combinedPosition);
  EXPECT_EQ(0.3, Block().m_sizeTextHeight);
  EXPECT_EQ(beam.m_thickness, g_objectSettings->m_beam.m_thickness);
  EXPECT_EQ(beam.m_combinedPosition, g_objectSettings->m_beam.m_combinedPosition);
  EXPECT_EQ(beam.m_sizeTextHeight, g_objectSettings->m_beam.m_sizeTextHeight);
}

TEST_F(TieBeamSettingsSheetTest, CancelLeavesTheBlockAndTheCounterUnchanged) {
  plan_->m_nameCounters[COUNTER_TIE_BEAM] = 6;
  const double width = Block().m_thickness;
  // The script sets the box to the opposite of this value, so an edit that got through Cancel
  // would show whichever state the block started in.
  const BYTE dummy = Block().m_dummy;
  Run(
      nullptr,
      [&](CTieBeamSettingsSheet& sheet) {
        Set(sheet.m_general, IDC_BEAM_WIDTH, "0.9");
        Set(sheet.m_general, IDC_BEAM_NAME, "40");
        ::CheckDlgButton(sheet.m_general.m_hWnd, IDC_BEAM_DUMMY, dummy ? BST_UNCHECKED : BST_CHECKED);
      },
      false);
  EXPECT_EQ(width, Block().m_thickness);
  EXPECT_EQ(dummy, Block().m_dummy);
  EXPECT_EQ(6, plan_->m_nameCounters[COUNTER_TIE_BEAM]);
}

}  // namespace
