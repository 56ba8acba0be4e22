// "Sürekli Temel Donatıları" and "Sürekli Temel Parametreleri" worked through their grids, fields and buttons on the
// designed building: the foundation runs, their cells and warnings, the force, steel, flange, soil-stress and shear
// pages of the current run, the edits that Cancel gives back, the DS mark, the filter, the parameters and their
// refusals; and the sheet as the user opens it from the structural menu.
#include "design/StripFoundationRebarSheet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "analysis/AnalysisDrivers.h"
#include "analysis/FoundationChecks.h"
#include "design/Bars.h"
#include "design/Materials.h"
#include "design/Rules.h"
#include "foundation/TextUtils.h"
#include "model/DesignSettings.h"
#include "model/Project.h"
#include "model/Story.h"
#include "platform/graphics/Surface.h"
#include "platform/testing/Golden.h"
#include "platform/testing/Input.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/PlatformTest.h"
#include "platform/testing/WindowCapture.h"
#include "platform/windowing/Hooks.h"
#include "resources/design.h"
#include "resources/shared.h"
#include "resources/ui.h"
#include "shell/OrvApp.h"
#include "structure/LoadCases.h"
#include "structure/MemberChains.h"
#include "structure/MemberGeometry.h"
#include "structure/StripFoundation.h"
#include "tests/analysis/DesignedBuildingFixture.h"
#include "tests/design/RebarSheetFixture.h"

namespace {

using orv::testing::DialogItemText;
using orv::testing::FormatNumber;
using orv::testing::GridCellText;
using orv::testing::PumpUntilIdle;
using orv::testing::ScriptModalDialog;
using orv::testing::WindowCaption;
// The rebar record's indices (other design tests name theirs R).
using StripBar = CRebarRecord;

// Reads from the running program's own resources, since the module handle is null. The buffer
// starts zeroed, so an id with no string gives an empty text, and a longer string is cut at 255
// characters. Expected texts that come from resources are fetched through here, so they follow the
// string table when it changes.
std::string StripString(UINT id) {
  char text[256] = {};
  ::LoadStringA(nullptr, id, text, sizeof text);
  return text;
}

// Area (cm2) of `count` bars of `diameter` mm.
double Bars(int count, int diameter) { return count * std::numbers::pi * diameter * diameter / 400.0; }

// Adds to the shared sheet fixture what the tests below need to find runs on the base plan and
// drive the sheet there. The designed building comes from the fixture. The tests change its
// members and settings directly before opening the sheet, so each expectation depends on what was
// written just before Run.
class StripSheetTest : public orv::testing::RebarSheetTest<CStripFoundationRebarSheet> {
 protected:
  // Storey 1 is the one that carries the foundations, so its plan window is the sheet's context in
  // Run and the active window in the menu test.
  CDrawingWnd* Base() const { return LoadsTest::Storey(1)->GetWindow(); }
  std::vector<CStripFoundation*> Strips() const {
    std::vector<CStripFoundation*> strips;
    // The cast alone does not settle it: the object must also report the strip foundation kind to
    // be counted. The result holds every span, not just the first of each run, so callers that
    // want the sheet's rows filter with IsFirstFoundationSpan.
    for (CDrawObject* object : Objects(1))
      if (auto* strip = dynamic_cast<CStripFoundation*>(object); strip && strip->GetKind() == KIND_STRIP_FOUNDATION)
        strips.push_back(strip);
    return strips;
  }
  // The foundation from a to b.
  CStripFoundation* StripAt(Point2D a, Point2D b) const {
    // Direction matters: a must be the stored start and b the stored end, so swapping them finds
    // nothing. Coordinates are compared exactly, which works for whole-metre grid points such as
    // (5, 0) and (10, 0). A point that was calculated could miss.
    for (CStripFoundation* strip : Strips())
      if (strip->m_x[0] == a.x && strip->m_y[0] == a.y && strip->m_x[1] == b.x && strip->m_y[1] == b.y) return strip;
    return nullptr;
  }
  // The run beside the raft and away from the panel: from the column at x = 5 to the panel's strip.
  CStripFoundation* FreeRun() const { return StripAt({5, 0}, {10, 0}); }

  // The sheet on the base plan.
  INT_PTR Run(const std::function<void(CStripFoundationRebarSheet&)>& script, bool ok = true) {
    // With ok false the sheet is closed by Cancel, which is how the tests below check that edits
    // are given back. The script runs while the sheet is open, so anything checked after Run sees
    // the state the sheet left behind.
    return RunSheet(script, ok, Base());
  }

  static void PressOnPage(CPropertyPage& page, int id) {
    // The point lies just inside the control's top left corner, in the control's own coordinates.
    // Pumping afterwards lets the page handle the press before the caller reads the result.
    orv::testing::Click(::GetDlgItem(page.m_hWnd, id), POINT{4, 4});
    PumpUntilIdle();
  }
  // The clock moves on first, so that a press on the cell double-clicked last is no third click.
  void DoubleClickCell(CStripFoundationRebarSheet& sheet, int row, int column) {
    AdvanceClock(1000);
    // The base class name is spelled out because this method hides the inherited one; without it
    // the call would recurse without end.
    RebarSheetTest::DoubleClickCell(sheet, row, column);
  }
};

}  // namespace

// The list

TEST_F(StripSheetTest, TheRunsAreListedLineByLineAndRaftRunsShowNoStress) {
  // Zero selects the largest stress for the soil cell, one the mean. The setting is written before
  // the sheet opens, and the second half of the test repeats the reading with the other value.
  g_designSettings->m_project.m_averageSoilStress = 0;
  Run([&](CStripFoundationRebarSheet& sheet) {
    const auto& members = sheet.GetMembers();
    ASSERT_FALSE(members.empty());
    bool raft = false, free = false;
    // Row i must show member i, so the index into the member list doubles as the grid row
    // throughout the loop.
    for (size_t i = 0; i < members.size(); ++i) {
      CStripFoundation* strip = members[i];
      const int row = static_cast<int>(i);
      EXPECT_TRUE(IsFirstFoundationSpan(strip)) << strip->m_entityId;
      EXPECT_EQ("40", GridCellText(sheet.ListGrid(), row, STRIP_CELL_BOTTOM_FLANGE));
      EXPECT_EQ("50", GridCellText(sheet.ListGrid(), row, STRIP_CELL_B));
      EXPECT_EQ("40", GridCellText(sheet.ListGrid(), row, STRIP_CELL_TOP_FLANGE));
      EXPECT_EQ("80", GridCellText(sheet.ListGrid(), row, STRIP_CELL_H));
      // The expected stress comes from the same check function that the analysis offers, so this
      // proves that the cell shows the right one of the three results, not that the calculation
      // itself is right.
      double smallest = 0, largest = 0, mean = 0;
      CheckStripFoundationSoilStress(*strip, &smallest, &largest, &mean);
      // A run with child slabs belongs to a raft. Its soil cell must be blank rather than zero,
      // since a number there would read as a result.
      if (CountChildSlabs(strip) > 0) {
        raft = true;
        EXPECT_EQ("", GridCellText(sheet.ListGrid(), row, STRIP_CELL_SOIL)) << strip->m_entityId;
        // Its diagram stays empty.
        sheet.SelectRow(row);
        EXPECT_EQ(strip, sheet.Diagram().GetMember());
        EXPECT_TRUE(sheet.Diagram().Layout(400, 200).empty());
      } else {
        free = true;
        EXPECT_EQ(FormatNumber("%9.3f", largest), GridCellText(sheet.ListGrid(), row, STRIP_CELL_SOIL))
            << strip->m_entityId;
        // Without this a free run with no stress at all would still agree with its cell and pass.
        EXPECT_GT(largest, 0) << strip->m_entityId;
      }
    }
    // Both kinds must have turned up, otherwise one branch above would have been skipped and the
    // test would pass without checking it.
    EXPECT_TRUE(raft && free);
  });
  // With the mean-stress option the cell shows the largest mean.
  g_designSettings->m_project.m_averageSoilStress = 1;
  Run([&](CStripFoundationRebarSheet& sheet) {
    const int row = RowOf(sheet, FreeRun());
    ASSERT_GE(row, 0);
    double smallest = 0, largest = 0, mean = 0;
    CheckStripFoundationSoilStress(*FreeRun(), &smallest, &largest, &mean);
    EXPECT_EQ(FormatNumber("%9.3f", mean), GridCellText(sheet.ListGrid(), row, STRIP_CELL_SOIL));
  });
}

TEST_F(StripSheetTest, RowCellsShowBarsStirrupsFlangeBarsAndTheWarnings) {
  CStripFoundation* strip = FreeRun();
  ASSERT_NE(nullptr, strip);
  // Selecting the run on the plan narrows the sheet to it. That is why the cases below can expect
  // one member and read row 0 without searching.
  strip->SetStatusFlags(OBJECT_SELECTED, true);
  auto& v = strip->m_rebars.m_bars.m_values;
  // Each entry is the diameter's index, the count's index and the diameter in mm. The last group
  // gets diameter 0 but, like the others, a count of 3, so its empty cell shows that a count
  // without a diameter is not written out.
  const int32_t bars[][3] = {{StripBar::LEFT_TOP_DIAMETER, StripBar::LEFT_TOP_COUNT, 16},
                             {StripBar::LEFT_BOTTOM_DIAMETER, StripBar::LEFT_BOTTOM_COUNT, 12},
                             {StripBar::THROUGH_DIAMETER, StripBar::THROUGH_COUNT, 12},
                             {StripBar::STRAIGHT_DIAMETER, StripBar::STRAIGHT_COUNT, 16},
                             {StripBar::BENT_DIAMETER, StripBar::BENT_COUNT, 14},
                             {StripBar::RIGHT_TOP_DIAMETER, StripBar::RIGHT_TOP_COUNT, 14},
                             {StripBar::RIGHT_BOTTOM_DIAMETER, StripBar::RIGHT_BOTTOM_COUNT, 0}};
  for (const auto& b : bars) {
    v[static_cast<size_t>(b[0])] = b[2];
    v[static_cast<size_t>(b[1])] = 3;
  }
  v[StripBar::STIRRUP_DIAMETER] = 10;
  v[StripBar::STIRRUP_SPACING] = 15;
  struct Case {
    uint32_t status;
    int32_t flangeSpacing;
    double allowable;                // t/m2
    std::vector<std::string> cells;  // Sol Üst to Amp.
  };
  const Case cases[] = {
      {0, 20, 1000, {"3 ø 16", "3 ø 12", "3 ø 12", "3 ø 16", "3 ø 14", "3 ø 14", "", "ø10/15", "ø12/20"}},
      // No bars at a spacing of nothing: the flange cell is empty.
      {0, 0, 1000, {"3 ø 16", "3 ø 12", "3 ø 12", "3 ø 16", "3 ø 14", "3 ø 14", "", "ø10/15", ""}},
      {DESIGN_SECTION_INSUFFICIENT,
       20,
       1000,
       {"3 ø 16", "3 ø 12", "3 ø 12", "3 ø 16", "3 ø 14", "3 ø 14", "", "K.Y !", "ø12/20"}},
      {DESIGN_STEEL_ABOVE_MAXIMUM,
       20,
       1000,
       {"3 ø 16", "3 ø 12", "3 ø 12", "3 ø 16", "3 ø 14", "3 ø 14", "", "K.Y !", "ø12/20"}},
      // Soil stress above the allowable: the warning spread over eight cells.
      {0, 20, 0.001, {"ZE", "MİN", "EM", "Nİ", "YET", "O", "LUM", "SUZ", "ø12/20"}},
  };
  for (const Case& c : cases) {
    // Assigning the whole word, instead of setting bits, drops whatever the previous case or the
    // sheet left behind. The soil stress mark in particular must start clear for the check after
    // Run to mean anything.
    strip->m_statusFlags = OBJECT_SELECTED | c.status;
    strip->m_rebars.m_flangeDiameter = 12;
    strip->m_rebars.m_flangeSpacing = c.flangeSpacing;
    // The allowable decides the last case: 1000 t/m2 is far above any stress here and 0.001 far
    // below, so the warning does not hang on the exact stress of the run.
    g_designSettings->m_project.m_allowableSoilStress = c.allowable;
    Run([&](CStripFoundationRebarSheet& sheet) {
      ASSERT_EQ(1u, sheet.GetMembers().size());
      // Cells are addressed as offsets from the left top cell: 0 to 6 are the bar groups, 7 the
      // stirrups and 8 the flange bars. The section warning replaces offset 7 alone, while the
      // soil warning takes 0 to 7 and leaves the flange cell readable.
      for (size_t i = 0; i < c.cells.size(); ++i)
        EXPECT_EQ(c.cells[i], GridCellText(sheet.ListGrid(), 0, STRIP_CELL_LEFT_TOP + static_cast<int>(i)))
            << c.status << " " << c.flangeSpacing << " " << i;
    });
    // Opening the sheet is what puts the soil stress mark on the run, and it must do so in the
    // last case alone, the one whose allowable is below 1.
    EXPECT_EQ(c.allowable < 1, strip->HasStatus(STATUS_SOIL_STRESS));
  }
}

TEST_F(StripSheetTest, ACantileveredRunShowsItsSpanBarCellsAsCantileverCells) {
  CStripFoundation* strip = StripAt({0, 4}, {5, 4});
  ASSERT_NE(nullptr, strip);
  // The option is added to the existing ones, while the status word on the next line is replaced,
  // which leaves the run selected with no design warning to compete for the cells.
  strip->m_optionFlags |= OPTION_LCONSOLE;
  strip->m_statusFlags = OBJECT_SELECTED;
  // Checked before the sheet opens, so that a change in the building's layout fails here with its
  // reason and not later as a wrong cell text.
  ASSERT_TRUE(IsFoundationLeftCantilever(strip)) << "it leans on the foundation beyond the column";
  Run([&](CStripFoundationRebarSheet& sheet) {
    ASSERT_EQ(1u, sheet.GetMembers().size());
    // The through, straight and bent groups all give way to the same text, because these three
    // cells describe the span. The cells of the end bars are not examined.
    for (int cell : {STRIP_CELL_THROUGH, STRIP_CELL_STRAIGHT, STRIP_CELL_BENT})
      EXPECT_EQ("Sol ko.", GridCellText(sheet.ListGrid(), 0, cell)) << cell;
  });
}

TEST_F(StripSheetTest, ARightCantileverShowsItsSpanBarCellsAsCantileverCells) {
  CStripFoundation* strip = StripAt({5, 4}, {10, 4});
  ASSERT_NE(nullptr, strip);
  // The mirror of the left case, on the neighbouring run from x = 5 to 10, where the free side is
  // the run's end.
  strip->m_optionFlags |= OPTION_RCONSOLE;
  strip->m_statusFlags = OBJECT_SELECTED;
  ASSERT_TRUE(IsFoundationRightCantilever(strip)) << "it leans on the foundation before the column";
  Run([&](CStripFoundationRebarSheet& sheet) {
    ASSERT_EQ(1u, sheet.GetMembers().size());
    for (int cell : {STRIP_CELL_THROUGH, STRIP_CELL_STRAIGHT, STRIP_CELL_BENT})
      EXPECT_EQ("Sağ ko.", GridCellText(sheet.ListGrid(), 0, cell)) << cell;
  });
}

TEST_F(StripSheetTest, AfterTheDesignNoRunIsShortOfTheSteelItAsks) {
  // Analiz+Betonarme left every run's bars covering every slot's steel after the minimum rules, as the sheet counts
  // the bars: the straight bars and the first face's extras on the first face over the supports, the erection and
  // bent-up bars and the other face's extras on the other.
  static constexpr int32_t kPlaces[][3] = {{MEMBER_PLACE_START, MEMBER_FACE_TOP, 0},
                                           {MEMBER_PLACE_END, MEMBER_FACE_TOP, 1},
                                           {MEMBER_PLACE_SPAN, MEMBER_FACE_TOP, 2},
                                           {MEMBER_PLACE_START, MEMBER_FACE_TOP + 1, 3},
                                           {MEMBER_PLACE_END, MEMBER_FACE_TOP + 1, 4},
                                           {MEMBER_PLACE_SPAN, MEMBER_FACE_TOP + 1, 5}};
  int32_t runs = 0;
  for (CStripFoundation* run : Strips()) {
    // Later spans of a run are passed over: the sheet lists a run by its first span, and that is
    // the object whose steel is compared here.
    if (!IsFirstFoundationSpan(run)) continue;
    ++runs;
    // Slots 0 to 2 hold the first face at start, end and span, and slots 3 to 5 the other face in
    // the same order. The 0.01 cm2 added to the provided steel absorbs rounding, so a run exactly
    // at its required area does not fail.
    for (const auto& [place, face, slot] : kPlaces)
      EXPECT_GE(CalcStripProvidedSteel(run, place, face) + 0.01,
                run->m_envelope.m_slots[static_cast<size_t>(slot)].m_companion)
          << run->m_entityId << " slot " << slot;
    EXPECT_FALSE(run->IsUnderReinforced()) << run->m_entityId;
  }
  // Guards against an empty pass: if the filter above matched few or no runs, the loop would have
  // proved little.
  EXPECT_GE(runs, 5);
  // The run from the column at x = 5 to the panel's strip asks 4.83 cm2 at its end's first face, above its straight
  // bars: the design gives it extras there.
  EXPECT_GT(FreeRun()->m_envelope.m_slots[1].m_companion,
            Bars(FreeRun()->m_rebars.m_bars.m_values[StripBar::STRAIGHT_COUNT],
                 FreeRun()->m_rebars.m_bars.m_values[StripBar::STRAIGHT_DIAMETER]));
  // The extras at the right top must exist because the straight bars fall short of slot 1, as the
  // comparison above established. Together the two show that the design adds bars where they are
  // asked for.
  EXPECT_GT(FreeRun()->m_rebars.m_bars.m_values[StripBar::RIGHT_TOP_COUNT], 0);
  // The same result seen through the sheet: a run short of steel would have its name replaced by
  // the short-steel text, so no row may show it.
  Run([&](CStripFoundationRebarSheet& sheet) {
    for (int row = 0; row < sheet.ListGrid().GetRowCount(); ++row)
      EXPECT_NE("AS(-) !", GridCellText(sheet.ListGrid(), row, STRIP_CELL_NAME)) << row;
  });
}

TEST_F(StripSheetTest, ARunShortOfSteelIsNamedAsShortAndDrawnRedAndWithADesignProblemPurple) {
  // The first run its design left with all the steel it asks for.
  CStripFoundation* strip = nullptr;
  // Starting from a run with enough steel matters, because two of the cases must appear as not
  // short. The designed bars are copied next and put back at the start of each case.
  for (CStripFoundation* run : Strips())
    if (IsFirstFoundationSpan(run) && !run->IsUnderReinforced()) {
      strip = run;
      break;
    }
  ASSERT_NE(nullptr, strip);
  const CStripRebarRecord designed = strip->m_rebars;
  // The four combinations of missing bars and a design problem. Shortage alone changes the name
  // and gives the failure colour, a problem alone keeps the name and gives the warning colour, and
  // both together change the name and give the third colour.
  const struct {
    bool barsTaken;
    uint32_t problem;
    bool shortName;
    COLORREF colour;  // none for a plain row
  } cases[] = {{false, 0, false, 0},
               {true, 0, true, CGridCtrl::STATE_FAILURE},
               {false, DESIGN_SECTION_INSUFFICIENT, false, CGridCtrl::STATE_WARNING},
               {true, DESIGN_SECTION_INSUFFICIENT, true, CGridCtrl::STATE_BOTH}};
  for (const auto& c : cases) {
    // The restore has to come first, since the case before may have cleared the bars. Without it
    // the third case would still be short of steel and take the colour of the fourth.
    strip->m_rebars = designed;
    // Clearing removes all bars, so any required area above zero leaves the run short. The
    // envelope stays as designed, and it is the envelope that holds what is asked.
    if (c.barsTaken) strip->m_rebars.m_bars.Clear();
    strip->SetStatusFlags(DESIGN_SECTION_INSUFFICIENT, c.problem != 0);
    Run([&](CStripFoundationRebarSheet& sheet) {
      const int row = RowOf(sheet, strip);
      ASSERT_GE(row, 0);
      ASSERT_GT(sheet.ListGrid().GetRowCount(), 1);
      // Another row selected, so that the run's row shows its own colour.
      sheet.SelectRow(row == 0 ? 1 : 0);
      PumpUntilIdle();
      const std::string name = GridCellText(sheet.ListGrid(), row, STRIP_CELL_NAME);
      if (c.shortName)
        EXPECT_EQ("AS(-) !", name);
      else
        EXPECT_NE(std::string::npos, name.find(strip->m_entityId)) << name;
      // All three state colours are tried so that the wrong ones are shown to be absent, not just
      // the right one present. For the plain row the expected value matches none of them, and all
      // three must be missing.
      for (COLORREF colour : {CGridCtrl::STATE_FAILURE, CGridCtrl::STATE_WARNING, CGridCtrl::STATE_BOTH})
        EXPECT_EQ(colour == c.colour, CellShowsColour(sheet, row, STRIP_CELL_NAME, colour))
            << c.barsTaken << " " << c.problem << " " << colour;
    });
  }
}

// The edits

TEST_F(StripSheetTest, EditingABarGroupTicksDsAndCancelGivesEverythingBack) {
  CStripFoundation* strip = FreeRun();
  ASSERT_NE(nullptr, strip);
  strip->SetStatusFlags(OBJECT_SELECTED, true);
  // Cleared before the status is copied below, so that the tick caused by the first edit is a real
  // change and Cancel has something to take back.
  strip->SetStatusFlags(DESIGN_BARS_FIXED, false);
  const CStripRebarRecord bars = strip->m_rebars;
  const uint32_t status = strip->m_statusFlags;
  const double width = strip->m_thickness, delta = strip->m_delta, height = strip->m_height;
  const double bottom = strip->m_underThickness;
  Run(
      [&](CStripFoundationRebarSheet& sheet) {
        ASSERT_EQ(strip, sheet.GetCurrentMember());
        EXPECT_EQ(0, sheet.ListGrid().GetCellMark(0, STRIP_CELL_DS));
        // The answers are queued before the double click because the bar dialog is modal: the
        // click does not return until the dialog has been filled in and closed. The count comes
        // first, then the diameter.
        ScriptBars({"4", "18"});
        DoubleClickCell(sheet, 0, STRIP_CELL_STRAIGHT);
        EXPECT_EQ(4, strip->m_rebars.m_bars.m_values[StripBar::STRAIGHT_COUNT]);
        EXPECT_EQ(18, strip->m_rebars.m_bars.m_values[StripBar::STRAIGHT_DIAMETER]);
        EXPECT_TRUE(strip->HasStatus(DESIGN_BARS_FIXED));
        EXPECT_EQ(1, sheet.ListGrid().GetCellMark(0, STRIP_CELL_DS)) << "the edit ticks DS";
        EXPECT_EQ("4 ø 18", GridCellText(sheet.ListGrid(), 0, STRIP_CELL_STRAIGHT));
        // The flange bars: diameter and spacing.
        ScriptBars({"14", "12"});
        DoubleClickCell(sheet, 0, STRIP_CELL_FLANGE);
        EXPECT_EQ("ø14/12", GridCellText(sheet.ListGrid(), 0, STRIP_CELL_FLANGE));
        // A zero flange width is taken: the flange goes.
        ScriptNumber("0");
        DoubleClickCell(sheet, 0, STRIP_CELL_BOTTOM_FLANGE);
        // Edits reach the foundation itself at once, not on OK. This is why the test can read the
        // member while the sheet is open, and why Cancel must restore it.
        EXPECT_EQ(0.0, strip->m_underThickness);
        // A zero web width or height keeps the old one; a new width keeps the web centred.
        ScriptNumber("0");
        DoubleClickCell(sheet, 0, STRIP_CELL_B);
        EXPECT_EQ(width, strip->m_thickness);
        ScriptNumber("70");
        DoubleClickCell(sheet, 0, STRIP_CELL_B);
        // Sizes are typed in cm and stored in m: 70 becomes 0.7, and the offset that centres the
        // web is half of that, 0.35.
        EXPECT_DOUBLE_EQ(0.7, strip->m_thickness);
        EXPECT_DOUBLE_EQ(0.35, strip->m_delta);
        ScriptNumber("100");
        DoubleClickCell(sheet, 0, STRIP_CELL_H);
        EXPECT_DOUBLE_EQ(1.0, strip->m_height);
        EXPECT_EQ("100", GridCellText(sheet.ListGrid(), 0, STRIP_CELL_H));
      },
      false);
  // Exact equality is meant, for the sizes too: Cancel has to put back the saved values, and
  // converting them from the cells again could differ in the last digit. The status word covers
  // the DS mark that the edits ticked.
  EXPECT_EQ(bars, strip->m_rebars);
  EXPECT_EQ(status, strip->m_statusFlags);
  EXPECT_EQ(width, strip->m_thickness);
  EXPECT_EQ(delta, strip->m_delta);
  EXPECT_EQ(height, strip->m_height);
  EXPECT_EQ(bottom, strip->m_underThickness);
}

TEST_F(StripSheetTest, TheDsMarkFixesTheBarsAndCancelClearsIt) {
  CStripFoundation* strip = FreeRun();
  strip->SetStatusFlags(OBJECT_SELECTED, true);
  strip->SetStatusFlags(DESIGN_BARS_FIXED, false);
  Run(
      [&](CStripFoundationRebarSheet& sheet) {
        // One click ticks the mark and fixes the bars at once. The first run ends with Cancel and
        // must leave the mark clear, the second ends with OK and must keep it, so the same click
        // is followed to both outcomes.
        ClickCell(sheet, 0, STRIP_CELL_DS);
        EXPECT_TRUE(strip->HasStatus(DESIGN_BARS_FIXED));
      },
      false);
  EXPECT_FALSE(strip->HasStatus(DESIGN_BARS_FIXED));
  Run([&](CStripFoundationRebarSheet& sheet) { ClickCell(sheet, 0, STRIP_CELL_DS); });
  EXPECT_TRUE(strip->HasStatus(DESIGN_BARS_FIXED));
}

// The pages of the current run

TEST_F(StripSheetTest, TheForceSteelFlangeAndShearPagesShowTheRunsValues) {
  CStripFoundation* strip = StripAt({0, 0}, {0, 4});
  ASSERT_NE(nullptr, strip);
  strip->SetStatusFlags(OBJECT_SELECTED, true);
  auto& v = strip->m_rebars.m_bars.m_values;
  // The designed bars are wiped so that the expected areas below follow from the written groups
  // alone.
  v.fill(0);
  // Face 3: 3 ø 16 straight and 2 ø 14 bent, 2 ø 16 and 3 ø 14 extras; the other face 2 ø 12 through, 1 ø 12 and
  // 2 ø 10 extras.
  v[StripBar::STRAIGHT_DIAMETER] = 16, v[StripBar::STRAIGHT_COUNT] = 3;
  v[StripBar::BENT_DIAMETER] = 14, v[StripBar::BENT_COUNT] = 2;
  v[StripBar::THROUGH_DIAMETER] = 12, v[StripBar::THROUGH_COUNT] = 2;
  v[StripBar::LEFT_TOP_DIAMETER] = 16, v[StripBar::LEFT_TOP_COUNT] = 2;
  v[StripBar::LEFT_BOTTOM_DIAMETER] = 12, v[StripBar::LEFT_BOTTOM_COUNT] = 1;
  v[StripBar::RIGHT_TOP_DIAMETER] = 14, v[StripBar::RIGHT_TOP_COUNT] = 3;
  v[StripBar::RIGHT_BOTTOM_DIAMETER] = 10, v[StripBar::RIGHT_BOTTOM_COUNT] = 2;
  v[StripBar::STIRRUP_DIAMETER] = 10, v[StripBar::STIRRUP_SPACING] = 15;
  CStripRebarRecord& record = strip->m_rebars;
  // In order: moment, combination number, side, computed steel and required steel. Side 3 is shown
  // as "Üst" and side 4 as "Alt". The values differ where they can, so that a field reading its
  // neighbour's entry would show.
  record.m_design = {2.5, 3, 3, 4.2, 5.1};
  record.m_flangeDiameter = 12;
  record.m_flangeSpacing = 15;
  strip->SetStatusFlags(DESIGN_SECTION_INSUFFICIENT, true);
  // Nothing runs on into the run from a neighbour in line.
  ASSERT_EQ(nullptr, GetFoundationChainStartAligned(strip));
  // If a neighbour continued the run, its bars could count towards the steel at the shared support
  // and the hand-made sums below would be too low.
  ASSERT_EQ(nullptr, GetFoundationChainEndAligned(strip));
  // In cm2: 3 ø 16 give 6.03, 2 ø 14 give 3.08 and 2 ø 12 give 2.26.
  const double straight = Bars(3, 16), bent = Bars(2, 14), through = Bars(2, 12);
  // Bent bars count on the first face in the span and on the other face at the supports. So the
  // first face has 6.03 + 4.02 = 10.05 cm2 at the start and 6.03 + 3.08 = 9.11 in the span, and
  // the other face has 2.26 + 3.08 + 1.13 = 6.47 at the start. The table goes start, span, end
  // while the slots go start, end, span.
  const struct {
    int field;
    size_t slot;
    double provided;
  } places[] = {{IDC_STRIP_SHEET_START_TOP, 0, straight + Bars(2, 16)},
                {IDC_STRIP_SHEET_SPAN_TOP, 2, straight + bent},
                {IDC_STRIP_SHEET_END_TOP, 1, straight + Bars(3, 14)},
                {IDC_STRIP_SHEET_START_BOTTOM, 3, through + bent + Bars(1, 12)},
                {IDC_STRIP_SHEET_SPAN_BOTTOM, 5, through},
                {IDC_STRIP_SHEET_END_BOTTOM, 4, through + bent + Bars(2, 10)}};
  Run([&](CStripFoundationRebarSheet& sheet) {
    ASSERT_EQ(strip, sheet.GetCurrentMember());
    EXPECT_EQ("Sürekli Temel Donatıları - " + std::string(LoadsTest::Storey(1)->m_name) + ", TK3",
              WindowCaption(sheet.m_hWnd));
    HWND steel = sheet.m_steel.m_hWnd;
    for (const auto& p : places) {
      // The four fields of a place have consecutive ids: provided steel, required steel, their
      // difference and the governing combination with its moment. Renumbering one in the resources
      // breaks this reading. The difference is negative where the bars fall short.
      const CDesignEntry& slot = strip->m_envelope.m_slots[p.slot];
      EXPECT_EQ(FormatNumber("%9.3f", p.provided), DialogItemText(steel, p.field)) << p.field;
      EXPECT_EQ(FormatNumber("%9.3f", slot.m_companion), DialogItemText(steel, p.field + 1)) << p.field;
      EXPECT_EQ(FormatNumber("%9.3f", p.provided - slot.m_companion), DialogItemText(steel, p.field + 2)) << p.field;
      // A slot without a governing combination has no name to look up, so its text is left
      // unchecked.
      if (slot.m_combination > 0) {
        char moment[64];
        FormatDoubleTrimmed(moment, "%9.3f", slot.m_moment);
        EXPECT_EQ(
            StripString(IDS_LOAD_COMBINATION_BASE + static_cast<UINT>(slot.m_combination)) + "  / Moment :" + moment,
            DialogItemText(steel, p.field + 3));
      }
    }
    EXPECT_EQ(FormatNumber("%9.3f", GetStripFootingFck()), DialogItemText(steel, IDC_STRIP_SHEET_FCK));
    EXPECT_EQ(FormatNumber("%9.3f", GetStripFootingSteelFyd()), DialogItemText(steel, IDC_STRIP_SHEET_FYD));
    // The end forces: the first three at the run's start, the last three at the far end of its last span.
    CGridCtrl& forces = sheet.m_steel.m_grid;
    ASSERT_EQ(LOAD_CASE_COUNT, forces.GetRowCount());
    EXPECT_EQ("G", GridCellText(forces, LOAD_CASE_G, 0));
    // Column 0 holds the load case's name, which shifts the six components to columns 1 to 6. This
    // run has a single span, so the results at both ends can be read from the one member.
    for (int32_t component = 0; component < 6; ++component) {
      char expected[64];
      FormatDoubleTrimmed(expected, "%7.2f", strip->GetResult(component, LOAD_CASE_G));
      EXPECT_EQ(expected, GridCellText(forces, LOAD_CASE_G, 1 + component)) << component;
    }

    // The flange: its moment, combination and side, computed, required and provided steel per metre.
    HWND flange = sheet.m_flange.m_hWnd;
    EXPECT_EQ(FormatNumber("%9.3f", 2.5), DialogItemText(flange, IDC_STRIP_SHEET_FLANGE_MOMENT));
    EXPECT_EQ(StripString(IDS_LOAD_COMBINATION_BASE + 3), DialogItemText(flange, IDC_STRIP_SHEET_FLANGE_COMBINATION));
    EXPECT_EQ("Üst", DialogItemText(flange, IDC_STRIP_SHEET_FLANGE_SIDE));
    EXPECT_EQ(FormatNumber("%9.3f", 4.2), DialogItemText(flange, IDC_STRIP_SHEET_FLANGE_STEEL));
    EXPECT_EQ(FormatNumber("%9.3f", 5.1), DialogItemText(flange, IDC_STRIP_SHEET_FLANGE_REQUIRED));
    // One bar per spacing, taken over a metre: 1.13 cm2 times 100 / 15 gives 7.54 cm2 per metre.
    EXPECT_EQ(FormatNumber("%9.3f", Bars(1, 12) * 100 / 15), DialogItemText(flange, IDC_STRIP_SHEET_FLANGE_PROVIDED));

    // The shear page gives the run's own shear record, and its warning.
    CStripShearReport report;
    {
      // The status is saved around the direct call so that the test's own use of the shear design
      // cannot disturb the mark, which is checked again further down as evidence about the sheet.
      const uint32_t status = strip->m_statusFlags;
      strip->DesignShear(&report);
      strip->m_statusFlags = status;
    }
    HWND shear = sheet.m_shear.m_hWnd;
    EXPECT_EQ(FormatNumber("%9.3f", report.m_designShear), DialogItemText(shear, IDC_STRIP_SHEET_VD));
    EXPECT_EQ(FormatNumber("%9.3f", report.m_maxShear), DialogItemText(shear, IDC_STRIP_SHEET_VMAX));
    // The cracking and concrete shears are kept in a unit a thousand times smaller than the one
    // shown, unlike the design and largest shears above.
    EXPECT_EQ(FormatNumber("%9.3f", report.m_crackingShear / 1000), DialogItemText(shear, IDC_STRIP_SHEET_VCR));
    EXPECT_EQ(FormatNumber("%9.3f", report.m_concreteShear / 1000), DialogItemText(shear, IDC_STRIP_SHEET_VC));
    EXPECT_EQ(FormatNumber("%9.3f", report.m_stirrupArea), DialogItemText(shear, IDC_STRIP_SHEET_ASW));
    EXPECT_EQ(StripString(report.m_end == 1 ? IDS_SHEAR_END_RIGHT : IDS_SHEAR_END_LEFT),
              DialogItemText(shear, IDC_STRIP_SHEET_END));
    EXPECT_EQ("ø10/15", DialogItemText(shear, IDC_STRIP_SHEET_STIRRUPS));
    EXPECT_EQ("Kayma güvenliği sağlanmıyor !", DialogItemText(shear, IDC_STRIP_SHEET_SHEAR_FAILS));
    // Reads the control's own style bit. IsWindowVisible would also ask for visible parents, and
    // the shear page has not been brought to the front in this test.
    const auto shown = [&] {
      return (::GetWindowLongA(::GetDlgItem(shear, IDC_STRIP_SHEET_SHEAR_FAILS), GWL_STYLE) & WS_VISIBLE) != 0;
    };
    EXPECT_TRUE(shown());
    EXPECT_TRUE(strip->HasStatus(DESIGN_SECTION_INSUFFICIENT)) << "looking at the run changes no verdict";

    // The other flange, and no flange bars.
    record.m_design[2] = 4;
    // A spacing of zero means no flange bars, so the page must show zero steel and not divide by
    // the spacing.
    record.m_flangeSpacing = 0;
    strip->SetStatusFlags(DESIGN_SECTION_INSUFFICIENT, false);
    // Selecting the row again makes the pages read the record afresh. The changes above were
    // written straight into the member, without the sheet being told.
    sheet.SelectRow(0);
    EXPECT_EQ("Alt", DialogItemText(flange, IDC_STRIP_SHEET_FLANGE_SIDE));
    EXPECT_EQ(FormatNumber("%9.3f", 0), DialogItemText(flange, IDC_STRIP_SHEET_FLANGE_PROVIDED));
    EXPECT_FALSE(shown()) << "no shear warning";
  });
}

// The filter and the parameters

TEST_F(StripSheetTest, FiltreWithMaxzgerListsOnlyTheRunsAboveIt) {
  // The soil-stress factor scaled so that 15 t/m2 falls between the largest stresses of the free runs.
  double low = 1e300, high = 0;
  // Raft runs are left out because the range is meant to lie between free runs, and at least two
  // of these must differ for a limit to separate them.
  for (CStripFoundation* strip : Strips()) {
    if (!IsFirstFoundationSpan(strip) || CountChildSlabs(strip) > 0) continue;
    double smallest = 0, largest = 0, mean = 0;
    CheckStripFoundationSoilStress(*strip, &smallest, &largest, &mean);
    low = std::min(low, largest);
    high = std::max(high, largest);
  }
  ASSERT_LT(low, high);
  // The stress follows the factor in proportion, so this moves the midpoint to 15. With stresses
  // of 8 and 12, for example, the factor grows by 1.5 and they become 12 and 18, one on each side
  // of the limit.
  g_designSettings->m_project.m_subgradeCoefficient *= 15 / ((low + high) / 2);
  Run([&](CStripFoundationRebarSheet& sheet) {
    // Taken before the filter is applied, as the member list shrinks with it.
    const size_t all = sheet.GetMembers().size();
    ScriptModalDialog([](HWND dialog) {
      ::SetDlgItemTextA(dialog, IDC_FILTER_COMMAND, "MAXZGER>15");
      orv::testing::Click(::GetDlgItem(dialog, IDC_FILTER_ADD), POINT{4, 4});
      orv::testing::Click(::GetDlgItem(dialog, IDOK), POINT{4, 4});
    });
    Press(sheet, IDC_SHEET_FILTER);
    size_t above = 0;
    for (CStripFoundation* strip : Strips()) {
      // Raft runs are included this time: the filter judges them by the same stress, even though
      // their soil cell is blank.
      if (!IsFirstFoundationSpan(strip)) continue;
      double smallest = 0, largest = 0, mean = 0;
      CheckStripFoundationSoilStress(*strip, &smallest, &largest, &mean);
      const bool listed = RowOf(sheet, strip) >= 0;
      EXPECT_EQ(largest > 15, listed) << strip->m_entityId << " " << largest;
      above += listed ? 1 : 0;
    }
    // Matching counts show that the list holds nothing beyond the runs found above, such as a
    // later span or a run listed twice. The two checks that follow make sure the filter both kept
    // and dropped something.
    EXPECT_EQ(above, sheet.GetMembers().size());
    EXPECT_GT(above, 0u);
    EXPECT_LT(above, all);
  });
}

TEST_F(StripSheetTest, AVdFilterLeavesEveryRunAsItWas) {
  // The cover raised after the design leaves a web of 1 cm: the shear the filter reads now exceeds what the web
  // carries, but only the design may mark the run for it.
  g_designSettings->m_foundation.m_cover = 79;
  // Copied before the direct shear calls below, not just before the sheet opens. Asking a run for
  // its shear report is therefore held to the same rule as the filter: it may not alter the marks
  // or the bars.
  std::map<const CStripFoundation*, std::pair<uint32_t, CStripRebarRecord>> before;
  for (CStripFoundation* strip : Strips()) before[strip] = {strip->m_statusFlags, strip->m_rebars};
  size_t overloaded = 0;
  for (CStripFoundation* strip : Strips()) {
    if (!IsFirstFoundationSpan(strip)) continue;
    CStripShearReport report;
    strip->DesignShear(&report);
    overloaded += report.m_designShear > report.m_maxShear ? 1 : 0;
  }
  // At least one run must be overloaded under the raised cover, or there would be no mark that the
  // filter could set by mistake and the test would show nothing.
  ASSERT_GT(overloaded, 0u);
  Run([&](CStripFoundationRebarSheet& sheet) {
    ScriptModalDialog([](HWND dialog) {
      ::SetDlgItemTextA(dialog, IDC_FILTER_COMMAND, "VD>0");
      orv::testing::Click(::GetDlgItem(dialog, IDC_FILTER_ADD), POINT{4, 4});
      orv::testing::Click(::GetDlgItem(dialog, IDOK), POINT{4, 4});
    });
    Press(sheet, IDC_SHEET_FILTER);
    EXPECT_FALSE(sheet.GetMembers().empty());
  });
  // Nothing left in the queue means that the filter dialog really opened and used its script.
  EXPECT_EQ(0u, orv::testing::PendingModalScripts());
  for (CStripFoundation* strip : Strips()) {
    EXPECT_EQ(before[strip].first, strip->m_statusFlags) << strip->m_entityId;
    // Equality with the earlier status would also hold if the mark had been there from the start,
    // so its absence is checked separately.
    EXPECT_FALSE(strip->HasStatus(DESIGN_SECTION_INSUFFICIENT)) << strip->m_entityId;
    EXPECT_EQ(before[strip].second, strip->m_rebars) << strip->m_entityId;
  }
}

TEST_F(StripSheetTest, TheParametersRefuseANegativeSpacingAndStoreTheRatiosAsTyped) {
  // A reference, so the checks after Run see what the dialog stored, whereas the copy on the next
  // line keeps the values from before it.
  CFoundationDesignSettings& settings = g_designSettings->m_foundation;
  const CFoundationDesignSettings before = settings;
  Run([&](CStripFoundationRebarSheet& sheet) {
    bool disabled = false;
    ScriptModalDialog([&](HWND dialog) {
      disabled = !::IsWindowEnabled(sheet.m_hWnd);
      EXPECT_EQ("Sürekli Temel Parametreleri", WindowCaption(dialog));
      EXPECT_EQ("0.063", DialogItemText(dialog, IDC_STRIP_PARAMS_MIN_TOTAL_RATIO));
      ::SetDlgItemTextA(dialog, IDC_STRIP_PARAMS_MAX_STIRRUP_SPACING, "-5");
      // Announced before the click, because the button's handler shows the box and returns only
      // once it has been answered. The text names the field that was refused.
      orv::testing::ExpectMessageBox(IDOK, "Max etriye aralığı");
      ::SendMessageA(::GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
      EXPECT_TRUE(::IsWindow(dialog)) << "refused: the dialog stays";
      // The refusal puts the user back in the offending field. Zero is refused below just as a
      // negative value is, and the dialog then accepts 25 without being opened again.
      EXPECT_EQ(::GetDlgItem(dialog, IDC_STRIP_PARAMS_MAX_STIRRUP_SPACING), ::GetFocus());
      ::SetDlgItemTextA(dialog, IDC_STRIP_PARAMS_MAX_STIRRUP_SPACING, "0");
      orv::testing::ExpectMessageBox(IDOK, "Max etriye aralığı");
      ::SendMessageA(::GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
      EXPECT_TRUE(::IsWindow(dialog));
      ::SetDlgItemTextA(dialog, IDC_STRIP_PARAMS_MAX_STIRRUP_SPACING, "25");
      // A zero cover keeps the cover; the least total ratio is taken as typed.
      ::SetDlgItemTextA(dialog, IDC_STRIP_PARAMS_COVER, "0");
      ::SetDlgItemTextA(dialog, IDC_STRIP_PARAMS_MIN_TOTAL_RATIO, "0.063");
      ::SetDlgItemTextA(dialog, IDC_STRIP_PARAMS_WEB_BAR_HEIGHT, "70");
      ::SetDlgItemTextA(dialog, IDC_STRIP_PARAMS_MAX_FLANGE_SPACING, "30");
      ::CheckDlgButton(dialog, IDC_STRIP_PARAMS_EARTHQUAKE_CASES, BST_UNCHECKED);
      ::SendMessageA(::GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
    });
    Press(sheet, ID_STRUCT_STRIP_PARAMETERS);
    // The sheet's state was noted inside the script, while the parameters were open over it.
    // Afterwards it must accept input again.
    EXPECT_TRUE(disabled);
    EXPECT_TRUE(::IsWindowEnabled(sheet.m_hWnd));
  });
  // The zero typed for the cover was ignored without a message, unlike the zero spacing.
  EXPECT_EQ(before.m_cover, settings.m_cover);
  EXPECT_EQ(0.063, settings.m_minTotalRatio);
  EXPECT_EQ(25, settings.m_maxStirrupSpacing);
  // The web bar height is typed in cm and stored in m, so 70 becomes 0.7. The spacings stay in cm,
  // as 25 and 30 do.
  EXPECT_DOUBLE_EQ(0.7, settings.m_webBarMinHeight);
  EXPECT_EQ(30, settings.m_maxFlangeSpacing);
  EXPECT_EQ(0, settings.m_earthquakeCases);
  EXPECT_EQ(before.m_minStirrupSpacing, settings.m_minStirrupSpacing);
}

// The sheet as the user meets it

namespace {
// The parents of the windows made while the hook is set.
std::vector<HWND> g_createdParents;
// A hook procedure is a plain function with no context of its own, which is why the parents go
// into a variable at file level. Returning zero lets the window be created.
LRESULT RecordParent(int code, WPARAM, LPARAM lParam) {
  if (code == HCBT_CREATEWND) g_createdParents.push_back(reinterpret_cast<CBT_CREATEWNDA*>(lParam)->lpcs->hwndParent);
  return 0;
}
}  // namespace

TEST_F(StripSheetTest, FromTheMenuTheFreeRunsDiagramAndBetonarme) {
  project_->m_workingMode = WORKING_MODE_FLOOR_PLAN;
  LoadsTest::Storey(1)->ShowPlanWindow(false);
  PumpUntilIdle();
  // The menu command works on the active plan, so the base plan is made active by hand before the
  // command is sent.
  frame_->activeDrawingWindow = Base();
  CStripFoundation* free = FreeRun();
  ASSERT_NE(nullptr, free);
  // This script is queued here but runs inside the SendMessage further down, once the sheet is
  // open. It therefore has to close the sheet itself at its end.
  ScriptModalDialog([&](HWND dialog) {
    // The permanent lookup gives back the object that owns the window, or null. A temporary
    // wrapper would be a plain window and the cast to the sheet would fail.
    auto* sheet = dynamic_cast<CStripFoundationRebarSheet*>(CWnd::FromHandlePermanent(dialog));
    ASSERT_NE(nullptr, sheet);
    const int row = RowOf(*sheet, free);
    ASSERT_GE(row, 0);
    ClickCell(*sheet, row, STRIP_CELL_NAME);
    EXPECT_EQ(free, sheet->GetCurrentMember());
    // The soil page is brought up before its buttons are pressed. The second direction is stored
    // as 1, counting from zero.
    Show(*sheet, sheet->m_soil);
    PressOnPage(sheet->m_soil, IDC_STRIP_SHEET_09G_MINUS_E);
    PressOnPage(sheet->m_soil, IDC_STRIP_SHEET_E2);
    EXPECT_EQ(SOIL_STRESS_09G_MINUS_E, sheet->Diagram().GetCombination());
    EXPECT_EQ(1, sheet->Diagram().GetDirection());
    EXPECT_FALSE(sheet->Diagram().Layout(400, 200).empty());
    std::unique_ptr<Surface> picture = orv::testing::CaptureWindow(sheet->Diagram().m_hWnd);
    ASSERT_TRUE(picture);
    EXPECT_TRUE(MatchesGolden(*picture, "design/soil-stress-diagram"));

    // "Betonarme": the analyses run under the sheet and the list comes back where it was.
    free->m_rebars.ClearBars();
    g_createdParents.clear();
    HHOOK hook = ::SetWindowsHookExA(WH_CBT, RecordParent, nullptr, 0);
    Press(*sheet, IDC_SHEET_DESIGN);
    ::UnhookWindowsHookEx(hook);
    // Recorded while the button was handled, with the list emptied just before, so a match can
    // only come from a window that the analyses opened.
    EXPECT_NE(std::find(g_createdParents.begin(), g_createdParents.end(), sheet->m_hWnd), g_createdParents.end())
        << "the progress of the analyses belongs to the sheet";
    // The sheet takes over as parent for dialogs during the analyses. If this were not undone,
    // later dialogs would be attached to a window that has been closed.
    EXPECT_EQ(frame_, g_app->dialogParent) << "and the frame has its dialogs back";
    EXPECT_EQ(row, sheet->ListGrid().GetSelectedRow());
    EXPECT_NE(0, free->m_rebars.m_bars.m_values[StripBar::STIRRUP_DIAMETER]) << "designed again";
    sheet->PressButton(PSBTN_OK);
  });
  // Returns after the sheet has closed, so everything in the script has happened by the next line,
  // and the empty queue there confirms that the sheet did open.
  frame_->SendMessage(WM_COMMAND, ID_STRUCT_STRIP_DESIGN, 0);
  EXPECT_EQ(0u, orv::testing::PendingModalScripts());
  // OK keeps the bars the analyses gave: running them again changes nothing.
  std::map<const CStripFoundation*, CStripRebarRecord> kept;
  // A copy taken after OK is compared with a fresh pass of both analyses. A difference would mean
  // that OK had put older bars back or that the design does not settle on its own result.
  for (CStripFoundation* strip : Strips()) kept[strip] = strip->m_rebars;
  RunFoundationAnalysis(false);
  RunRaftAnalysis(false);
  for (CStripFoundation* strip : Strips()) EXPECT_EQ(kept[strip], strip->m_rebars) << strip->m_entityId;
}
