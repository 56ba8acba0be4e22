// "Tekil Temel Betonarme" worked through its grid, pages and buttons on the designed building's two footings: the
// list, the warnings of its cells, the steel per metre and the required steel, the stress view's combinations,
// edits given back by Cancel, "Betonarme" on the current footing alone; and the sheet as the user opens it from the
// structural menu.
#include "design/SingleFootingRebarSheet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "analysis/FoundationChecks.h"
#include "design/Runs.h"
#include "model/DesignSettings.h"
#include "model/Project.h"
#include "model/Story.h"
#include "platform/graphics/Surface.h"
#include "platform/testing/Golden.h"
#include "platform/testing/Input.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/PlatformTest.h"
#include "platform/testing/WindowCapture.h"
#include "resources/design.h"
#include "resources/shared.h"
#include "resources/shell.h"
#include "resources/ui.h"
#include "shell/OrvApp.h"
#include "structure/LoadCases.h"
#include "structure/SingleFooting.h"
#include "tests/analysis/DesignedBuildingFixture.h"
#include "tests/design/RebarSheetFixture.h"

namespace {

using orv::testing::DialogItemText;
using orv::testing::FormatNumber;
using orv::testing::GridCellText;
using orv::testing::PumpUntilIdle;
using orv::testing::ScriptModalDialog;
using orv::testing::WindowCaption;

// Compared with the bar cells where soil stress or punching fails: the text then stands in place
// of the count and diameter, though the bars stay in the record.
constexpr const char* kFootingWarning = "! ! ! ! ! ! !";

// Builds the cell text from the record, count first: 11 bars of 16 mm give "11 ø 16".
std::string FootingBars(int32_t count, int32_t diameter) {
  char text[64];
  std::snprintf(text, sizeof text, "%d ø %d", count, diameter);
  return text;
}

// The designed building: the footings T1 and T2 under the columns at x = 15 of the base storey.
class FootingSheetTest : public orv::testing::RebarSheetTest<CSingleFootingRebarSheet> {
 protected:
  // The base storey's plan window, the same storey whose objects Footing searches, so the sheet
  // opens over the footings the tests change.
  CDrawingWnd* Base() const { return LoadsTest::Storey(1)->GetWindow(); }
  // The id is compared as text through std::string. The pointer leads to the storey's own object,
  // so a write through it changes the model the sheet shows; an unknown name gives null.
  CSingleFooting* Footing(const char* name) const {
    for (CDrawObject* object : Objects(1))
      if (auto* footing = dynamic_cast<CSingleFooting*>(object); footing && std::string(footing->m_entityId) == name)
        return footing;
    return nullptr;
  }

  // The sheet on the base plan.
  INT_PTR Run(const std::function<void(CSingleFootingRebarSheet&)>& script, bool ok = true) {
    // With ok false the sheet is closed by Cancel, which the test of the undone edits relies on.
    return RunSheet(script, ok, Base());
  }

  // Presses just inside the control's corner, then pumps the messages, so that what the press set
  // off has been handled before the caller checks anything.
  static void Click(HWND parent, int id) {
    orv::testing::Click(::GetDlgItem(parent, id), POINT{4, 4});
    PumpUntilIdle();
  }
  // The clock moves on first, so that a press on the cell double-clicked last is no third click.
  void DoubleClickCell(CSingleFootingRebarSheet& sheet, int row, int column) {
    AdvanceClock(1000);
    // The qualifier is needed: this method hides the base's of the same name, and an unqualified
    // call would call itself without end.
    RebarSheetTest::DoubleClickCell(sheet, row, column);
  }
  // Answers "Donatı Edit" with the count and the diameter.
  static void ScriptBars(const std::string& count, const std::string& diameter) {
    // Must be called before the double click that opens the dialog, since that click does not
    // return while the dialog is up. The strings are captured by value because the script runs
    // after this function has returned.
    ScriptModalDialog([count, diameter](HWND dialog) {
      ::SetDlgItemTextA(dialog, IDC_PARAM_0, count.c_str());
      ::SetDlgItemTextA(dialog, IDC_PARAM_1, diameter.c_str());
      ::SendMessageA(::GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
    });
  }
};

}  // namespace

// The list

TEST_F(FootingSheetTest, WithNoFootingSelectedAllAreListedAndWithSomeSelectedOnlyThose) {
  Run([&](CSingleFootingRebarSheet& sheet) {
    ASSERT_EQ(2u, sheet.GetMembers().size());
    const CGridCtrl& grid = sheet.ListGrid();
    EXPECT_EQ("T1", GridCellText(grid, 0, FOOTING_CELL_NAME));
    EXPECT_EQ("T2", GridCellText(grid, 1, FOOTING_CELL_NAME));
    CSingleFooting* footing = Footing("T1");
    // Sizes are stored in metres and listed in whole centimetres: a footing 1.8 m long shows 180.
    EXPECT_EQ("180", GridCellText(grid, 0, FOOTING_CELL_XL));
    EXPECT_EQ("180", GridCellText(grid, 0, FOOTING_CELL_YL));
    // Rounded before formatting because "%.0f" alone takes an exact half to the even number: 32.5
    // would print as 32, while std::round makes it 33.
    EXPECT_EQ(FormatNumber("%.0f", std::round(footing->m_heightByColumn * 100)),
              GridCellText(grid, 0, FOOTING_CELL_COLUMN_HEIGHT));
    EXPECT_EQ(FormatNumber("%.0f", std::round(footing->m_heightBySide * 100)),
              GridCellText(grid, 0, FOOTING_CELL_EDGE_HEIGHT));
  });
  // Set between the two runs, so the second sheet finds the selection when it opens.
  Footing("T2")->SetStatusFlags(OBJECT_SELECTED, true);
  Run([&](CSingleFootingRebarSheet& sheet) {
    ASSERT_EQ(1u, sheet.GetMembers().size());
    EXPECT_EQ(Footing("T2"), sheet.GetMembers()[0]);
  });
}

TEST_F(FootingSheetTest, AFootingOverTheAllowableSoilStressShowsTheWarningInBothBarCells) {
  CSingleFooting* footing = Footing("T1");
  double smallest = 0, largest = 0;
  // Called for its largest stress, from which the limits below are derived, so the test does not
  // depend on the fixture's loads.
  CheckFootingSoilStress(*footing, &smallest, &largest);
  ASSERT_GT(largest, 0);
  const double allowable = g_designSettings->m_project.m_allowableSoilStress;
  // Half the largest stress puts the footing at twice the allowable value, whatever the loads are.
  g_designSettings->m_project.m_allowableSoilStress = largest / 2;
  Run([&](CSingleFootingRebarSheet& sheet) {
    const CGridCtrl& grid = sheet.ListGrid();
    EXPECT_EQ(kFootingWarning, GridCellText(grid, 0, FOOTING_CELL_MAIN));
    EXPECT_EQ(kFootingWarning, GridCellText(grid, 0, FOOTING_CELL_PERPENDICULAR));
    EXPECT_EQ(FormatNumber("%9.3f", largest), GridCellText(grid, 0, FOOTING_CELL_STRESS));
  });
  // No design runs between the two openings of the sheet, so the flag set here and cleared below
  // comes from opening the sheet alone.
  EXPECT_TRUE(footing->HasStatus(STATUS_SOIL_STRESS));
  // Twice the largest stress, or the old limit if that is higher, so the footing passes even if
  // the project's own limit would have been too low.
  g_designSettings->m_project.m_allowableSoilStress = std::max(allowable, largest * 2);
  // The fixture's T1 passes punching and shear: with the soil stress allowed, its bars show again.
  ASSERT_FALSE(footing->HasStatus(STATUS_FOOTING_PUNCHING | STATUS_FOOTING_SHEAR));
  Run([&](CSingleFootingRebarSheet& sheet) {
    const CFootingRebarRecord& bars = footing->m_rebars;
    ASSERT_GT(bars.m_mainBarCount, 0);
    EXPECT_EQ(FootingBars(bars.m_mainBarCount, bars.m_mainBarDiameter),
              GridCellText(sheet.ListGrid(), 0, FOOTING_CELL_MAIN));
  });
  EXPECT_FALSE(footing->HasStatus(STATUS_SOIL_STRESS));
}

TEST_F(FootingSheetTest, AFootingShortOfSteelIsNamedAsShortAndDrawnRedAndWithADesignProblemPurple) {
  // T2, the second row, away from the selected first one.
  CSingleFooting* footing = Footing("T2");
  ASSERT_NE(nullptr, footing);
  // Taken before the cases touch the record; each case starts again from this copy, so bars
  // removed in one do not carry over to the next.
  const CFootingRebarRecord designed = footing->m_rebars;
  // The four combinations of missing bars and a design problem. The name depends on the bars
  // alone, the colour on both: failure, warning, or a third colour when they meet.
  const struct {
    bool barsTaken;
    uint32_t problem;
    const char* name;
    COLORREF colour;  // none for a plain row
  } cases[] = {{false, 0, "T2", 0},
               {true, 0, "AS(-)!", CGridCtrl::STATE_FAILURE},
               {false, DESIGN_SECTION_INSUFFICIENT, "T2", CGridCtrl::STATE_WARNING},
               {true, DESIGN_SECTION_INSUFFICIENT, "AS(-)!", CGridCtrl::STATE_BOTH}};
  for (const auto& c : cases) {
    footing->m_rebars = designed;
    // Only the count is cleared; the required steel stays in the record, so the provided steel
    // falls short of it.
    if (c.barsTaken) footing->m_rebars.m_mainBarCount = 0;
    // Passing false clears the flag as well, which the third case left set on a footing shared by
    // the whole loop.
    footing->SetStatusFlags(DESIGN_SECTION_INSUFFICIENT, c.problem != 0);
    Run([&](CSingleFootingRebarSheet& sheet) {
      // Asserted because the checks below address the cell as row 1 directly.
      ASSERT_EQ(1, RowOf(sheet, footing));
      EXPECT_EQ(c.name, GridCellText(sheet.ListGrid(), 1, FOOTING_CELL_NAME));
      // Looks for each of the three colours, not just the expected one, so a row drawn in two of
      // them fails. The plain row's 0 is meant to match none.
      for (COLORREF colour : {CGridCtrl::STATE_FAILURE, CGridCtrl::STATE_WARNING, CGridCtrl::STATE_BOTH})
        EXPECT_EQ(colour == c.colour, CellShowsColour(sheet, 1, FOOTING_CELL_NAME, colour))
            << c.name << " " << c.problem << " " << colour;
    });
  }
}

// The pages

TEST_F(FootingSheetTest, TheSteelPageShowsTheProvidedSteelPerMetreAndTheRequiredSteelAfterTheMinimum) {
  CSingleFooting* footing = Footing("T1");
  CFootingRebarRecord& bars = footing->m_rebars;
  // Counts and diameters are set by hand so that the provided steel can be worked out
  // independently of the design.
  bars.m_mainBarCount = 9;
  bars.m_mainBarDiameter = 14;
  bars.m_perpendicularBarCount = 12;
  bars.m_perpendicularBarDiameter = 12;
  bars.m_mainSteel = 0.5;  // below the minimum
  bars.m_perpendicularSteel = 40;
  // The least steel: the ratio of the useful depth (cm) over a metre's width (100 cm).
  const CFootingDesignSettings& settings = g_designSettings->m_footing;
  // The depth is turned from metres into centimetres before the cover is taken off. With 0.30 m, 5
  // cm cover and a ratio of 0.002 it gives (30 - 5) x 100 x 0.002 = 5 cm2 per metre.
  const double minimum = (footing->m_heightByColumn * 100 - settings.m_cover) * 100 * settings.m_minRatio;
  // The two limits keep the minimum between the steels set above: the main one must be raised to
  // it and the perpendicular one, 40, must stand as it is.
  ASSERT_GT(minimum, 0.5);
  ASSERT_LT(minimum, 40);
  const double pi = std::numbers::pi;
  Run([&](CSingleFootingRebarSheet& sheet) {
    Show(sheet, sheet.m_steel);
    const HWND page = sheet.m_steel.m_hWnd;
    // The radius is in centimetres, 0.7 for a 14 mm bar, and the width in metres: 9 bars have
    // 13.85 cm2, which over 1.8 m is 7.697 cm2 per metre.
    EXPECT_EQ(FormatNumber("%9.3f", 9 * pi * 0.7 * 0.7 / footing->m_width), DialogItemText(page, 10302));
    EXPECT_EQ(FormatNumber("%9.3f", 12 * pi * 0.6 * 0.6 / footing->m_height), DialogItemText(page, 10402));
    EXPECT_EQ(FormatNumber("%9.3f", minimum), DialogItemText(page, 10301));
    EXPECT_EQ(FormatNumber("%9.3f", 40.0), DialogItemText(page, 10401));
    // The steel from the design is shown unraised beside the required value, so 0.5 appears here
    // while the item above shows the minimum.
    EXPECT_EQ(FormatNumber("%9.3f", 0.5), DialogItemText(page, 10300));
  });
  // A footing of no length provides nothing per metre, and no number that is not one.
  footing->m_width = 0;
  Run([&](CSingleFootingRebarSheet& sheet) {
    Show(sheet, sheet.m_steel);
    EXPECT_EQ(FormatNumber("%9.3f", 0.0), DialogItemText(sheet.m_steel.m_hWnd, 10302));
    // The letter n is enough to catch a bad result, as both "nan" and "inf" contain it and a
    // formatted number does not.
    for (int item : {10300, 10301, 10401, 10402, 10100, 10200})
      EXPECT_EQ(std::string::npos, DialogItemText(sheet.m_steel.m_hWnd, item).find("n")) << item;
    Show(sheet, sheet.m_shear);
    // Steps through the fields by ten, so it relies on the spacing of their ids; a field numbered
    // between the steps would not be looked at.
    for (int item = IDC_FOOTING_SHEET_VDX; item <= IDC_FOOTING_SHEET_SOIL; item += 10)
      EXPECT_EQ(std::string::npos, DialogItemText(sheet.m_shear.m_hWnd, item).find("n")) << item;
  });
}

TEST_F(FootingSheetTest, TheShearPageShowsThePunchingAndShearChecks) {
  CSingleFooting* footing = Footing("T1");
  // The expected values come from calling the checks directly on the same footing, so this test
  // covers what the page shows, not whether the checks are right.
  CPunchingRecord punching;
  CheckFootingPunching(*footing, &punching);
  CFootingShearRecord shear;
  CheckFootingShear(*footing, &shear);
  // A punching check that cannot be made leaves a record of zeros; without this guard the
  // comparison could pass on zeros alone.
  ASSERT_GT(punching.perimeter, 0);
  Run([&](CSingleFootingRebarSheet& sheet) {
    Show(sheet, sheet.m_shear);
    const HWND page = sheet.m_shear.m_hWnd;
    const struct {
      int item;
      // Punching force and stress are expected as magnitudes, so their sign is dropped below; the
      // other values are compared as the checks return them.
      double value;
    } fields[] = {{IDC_FOOTING_SHEET_VPR, punching.capacity},
                  {IDC_FOOTING_SHEET_VP, std::fabs(punching.force)},
                  {IDC_FOOTING_SHEET_TP, std::fabs(punching.stress)},
                  {IDC_FOOTING_SHEET_UP, punching.perimeter},
                  {IDC_FOOTING_SHEET_N, punching.columnLoad},
                  {IDC_FOOTING_SHEET_SOIL, punching.soilStress},
                  {IDC_FOOTING_SHEET_VDX, shear.demandX},
                  {IDC_FOOTING_SHEET_VDY, shear.demandY},
                  {IDC_FOOTING_SHEET_VCRX, shear.capacityX},
                  {IDC_FOOTING_SHEET_VCRY, shear.capacityY}};
    for (const auto& f : fields) EXPECT_EQ(FormatNumber("%9.3f", f.value), DialogItemText(page, f.item)) << f.item;
  });
}

TEST_F(FootingSheetTest, AFootingNoDeeperThanItsCoverIsFlaggedByTheDesignAndShowsFiniteChecks) {
  // T1 made 3 cm deep under its 5 cm cover and the building taken through Analiz+Betonarme again.
  CSingleFooting* footing = Footing("T1");
  ASSERT_NE(nullptr, footing);
  // The test needs a useful depth below zero: 3 cm less a 5 cm cover is -2 cm. A smaller cover in
  // the settings would make it test something else.
  ASSERT_GT(g_designSettings->m_footing.m_cover, 3);
  footing->m_heightByColumn = footing->m_heightBySide = 0.03;
  // The building is analysed again because the stored results and flags still belong to the old
  // depth.
  ASSERT_TRUE(AnalyseAndDesign());
  // A message box during the run counts as a failure, with its text reported.
  for (const auto& box : orv::testing::MessageBoxes()) ADD_FAILURE() << box.text;
  // No depth resists punching: the footing fails it; T2 beside it, as deep as designed, does not.
  EXPECT_TRUE(footing->HasStatus(STATUS_FOOTING_PUNCHING));
  EXPECT_FALSE(Footing("T2")->HasStatus(STATUS_FOOTING_PUNCHING));
  // Goes through every result row and load case, since one division by the missing depth could
  // spoil a single value that the sheet does not show.
  for (int32_t row = 0; row < SINGLE_FOOTING_RESULT_ROWS; ++row)
    for (int32_t c = 0; c < LOAD_CASE_COUNT; ++c) EXPECT_TRUE(std::isfinite(footing->GetResultValue(row, c)));
  // Filled with sevens so that the zeros expected at the end prove the check wrote to every field,
  // rather than leaving it as it was.
  CPunchingRecord punching{7, 7, 7, 7, 7, 7};
  CheckFootingPunching(*footing, &punching);
  CFootingShearRecord shear;
  CheckFootingShear(*footing, &shear);
  Run([&](CSingleFootingRebarSheet& sheet) {
    const int row = RowOf(sheet, footing);
    ASSERT_GE(row, 0);
    EXPECT_EQ(kFootingWarning, GridCellText(sheet.ListGrid(), row, FOOTING_CELL_MAIN));
    // The pages show the current row, so the footing must be selected before its fields are read.
    sheet.SelectRow(row);
    Show(sheet, sheet.m_shear);
    // The punching check's record is zeros, every other field a number.
    for (int item : {IDC_FOOTING_SHEET_VPR, IDC_FOOTING_SHEET_VP, IDC_FOOTING_SHEET_TP, IDC_FOOTING_SHEET_UP,
                     IDC_FOOTING_SHEET_N, IDC_FOOTING_SHEET_SOIL})
      EXPECT_EQ(FormatNumber("%9.3f", 0.0), DialogItemText(sheet.m_shear.m_hWnd, item)) << item;
    for (double value : {shear.demandX, shear.demandY, shear.capacityX, shear.capacityY})
      EXPECT_TRUE(std::isfinite(value));
  });
  for (double value :
       {punching.capacity, punching.force, punching.stress, punching.perimeter, punching.columnLoad, punching.soilStress})
    EXPECT_EQ(0.0, value);
}

TEST_F(FootingSheetTest, ZeroPointNineGMinusEThreeGivesThatCombinationTimesTheFactorAtEveryPoint) {
  CSingleFooting* footing = Footing("T1");
  const double factor = g_designSettings->m_project.m_subgradeCoefficient;
  Run([&](CSingleFootingRebarSheet& sheet) {
    Show(sheet, sheet.m_stress);
    CFootingStressDiagram& view = sheet.m_stress.m_view;
    ASSERT_EQ(footing, view.GetFooting());
    // The state on opening, checked before any click, so that the combination and direction found
    // later are known to come from the buttons.
    EXPECT_EQ(SOIL_STRESS_G_Q, view.GetCombination());
    EXPECT_EQ(BST_CHECKED, ::IsDlgButtonChecked(sheet.m_stress.m_hWnd, IDC_FOOTING_SHEET_G_Q));
    EXPECT_EQ(BST_CHECKED, ::IsDlgButtonChecked(sheet.m_stress.m_hWnd, IDC_FOOTING_SHEET_E1));
    Click(sheet.m_stress.m_hWnd, IDC_FOOTING_SHEET_09G_MINUS_E);
    Click(sheet.m_stress.m_hWnd, IDC_FOOTING_SHEET_E3);
    EXPECT_EQ(SOIL_STRESS_09G_MINUS_E, view.GetCombination());
    // Directions count from zero, so E3 is 2, the same offset added to the E1 load case below.
    EXPECT_EQ(2, view.GetDirection());
    // Set once a point has both cases different from zero. Without it, a footing with no results
    // would match an expected 0 at every point and the test would pass.
    bool loaded = false;
    for (int32_t i = 0; i < CFootingStressDiagram::POINTS; ++i) {
      const double e3 = footing->GetResultValue(i, LOAD_CASE_E1 + 2), g = footing->GetResultValue(i, LOAD_CASE_G);
      // With e3 = 10 and g = 100 the sum is -10 + 90 = 80, then multiplied by the factor.
      const double expected = (-e3 + 0.9 * g) * factor;
      // The tolerance grows with the value: 1e-9 at zero, about 1e-6 at 1000, so rounding in large
      // stresses does not fail the test.
      EXPECT_NEAR(expected, view.StressAt(i), 1e-9 * (std::fabs(expected) + 1)) << i;
      loaded = loaded || (e3 != 0 && g != 0);
    }
    EXPECT_TRUE(loaded) << "the analysis left both cases under the footing";
    double smallest = 0, largest = 0;
    // This check takes no combination, so the smallest and largest fields are expected to hold its
    // values even though another combination is now chosen.
    CheckFootingSoilStress(*footing, &smallest, &largest);
    EXPECT_EQ(FormatNumber("%9.3f", smallest), DialogItemText(sheet.m_stress.m_hWnd, IDC_FOOTING_SHEET_MIN_STRESS));
    EXPECT_EQ(FormatNumber("%9.3f", largest), DialogItemText(sheet.m_stress.m_hWnd, IDC_FOOTING_SHEET_MAX_STRESS));
  });
}

// Edits

TEST_F(FootingSheetTest, SizesAndBarsTypedAreGivenBackByCancel) {
  CSingleFooting* footing = Footing("T1");
  // Copied by value before the sheet opens, since the edits go straight into the footing while it
  // is up.
  const double width = footing->m_width, edge = footing->m_heightBySide;
  const CFootingRebarRecord bars = footing->m_rebars;
  EXPECT_EQ(IDCANCEL,
            Run(
                [&](CSingleFootingRebarSheet& sheet) {
                  // The answer is queued before the double click that opens the number dialog. It
                  // is typed in centimetres and stored in metres: 230 becomes 2.3.
                  ScriptNumber("230");
                  DoubleClickCell(sheet, 0, FOOTING_CELL_XL);
                  EXPECT_DOUBLE_EQ(2.3, footing->m_width);
                  EXPECT_EQ("230", GridCellText(sheet.ListGrid(), 0, FOOTING_CELL_XL));
                  ScriptNumber("0");  // no size: the old one stays
                  DoubleClickCell(sheet, 0, FOOTING_CELL_EDGE_HEIGHT);
                  EXPECT_EQ(edge, footing->m_heightBySide);
                  ScriptBars("11", "16");
                  DoubleClickCell(sheet, 0, FOOTING_CELL_PERPENDICULAR);
                  EXPECT_EQ(11, footing->m_rebars.m_perpendicularBarCount);
                  EXPECT_EQ(16, footing->m_rebars.m_perpendicularBarDiameter);
                  // A failed check puts the warning in the bar cell, and the new length may change
                  // the checks, so the text is compared only when none of the three flags is set.
                  if (!footing->HasStatus(STATUS_FOOTING_PUNCHING | STATUS_FOOTING_SHEAR | STATUS_SOIL_STRESS)) {
                    EXPECT_EQ("11 ø 16", GridCellText(sheet.ListGrid(), 0, FOOTING_CELL_PERPENDICULAR));
                  }
                },
                false));
  // Checked after the sheet has closed: the width and the whole bar record must be back, not just
  // the fields typed over.
  EXPECT_EQ(width, footing->m_width);
  EXPECT_EQ(bars, footing->m_rebars);
}

// "Betonarme"

TEST_F(FootingSheetTest, BetonarmeRedesignsTheCurrentFootingOnly) {
  CSingleFooting* first = Footing("T1");
  CSingleFooting* other = Footing("T2");
  const CFootingRebarRecord otherBars = other->m_rebars;
  // The design could change sizes as well as bars, so the other footing's four dimensions are kept
  // for comparison too.
  const double otherSizes[4] = {other->m_width, other->m_height, other->m_heightByColumn, other->m_heightBySide};
  Run([&](CSingleFootingRebarSheet& sheet) {
    ScriptNumber("240");
    DoubleClickCell(sheet, 0, FOOTING_CELL_XL);
    EXPECT_DOUBLE_EQ(2.4, first->m_width);
    // Emptied so that a count found afterwards can only come from the button, not from the earlier
    // design.
    first->m_rebars.ClearBars();
    Click(sheet.m_hWnd, IDC_SHEET_DESIGN);
    EXPECT_EQ(frame_, g_app->dialogParent) << "the frame has its dialogs back";
    ASSERT_EQ(2u, sheet.GetMembers().size());
    EXPECT_EQ(0, sheet.ListGrid().GetSelectedRow()) << "the current row kept";
    EXPECT_NE(0, first->m_rebars.m_mainBarCount) << "designed again";
  });
  EXPECT_EQ(otherBars, other->m_rebars);
  const double sizes[4] = {other->m_width, other->m_height, other->m_heightByColumn, other->m_heightBySide};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(otherSizes[i], sizes[i]) << i;
  // Copied first because the design call below writes its result into the same record. Designing
  // the same footing directly gives the reference for what the button produced.
  const CFootingRebarRecord designed = first->m_rebars;
  ASSERT_TRUE(AnalyseAndDesignSingleFooting(*first));
  EXPECT_EQ(designed, first->m_rebars) << "the bars of a fresh design of the longer footing";
}

// The sheet as the user meets it

TEST_F(FootingSheetTest, FromTheMenuALengthOfTwoMetresIsDesignedAgainAndItsStressesShown) {
  CSingleFooting* footing = Footing("T1");
  // The command is sent to the frame as the menu would send it, so the working mode, the visible
  // plan and the active window are set up beforehand.
  project_->m_workingMode = WORKING_MODE_FLOOR_PLAN;
  LoadsTest::Storey(1)->ShowPlanWindow(false);
  PumpUntilIdle();
  frame_->activeDrawingWindow = Base();
  // An ASSERT inside the script leaves only the script, so this flag tells the test itself that
  // the sheet opened with both footings listed.
  bool shown = false;
  ScriptModalDialog([&](HWND dialog) {
    // Looks up only permanently attached windows, so a dialog with no object of its own gives
    // null, and the cast rejects a sheet of another class.
    auto* sheet = dynamic_cast<CSingleFootingRebarSheet*>(CWnd::FromHandlePermanent(dialog));
    ASSERT_NE(nullptr, sheet);
    ASSERT_EQ(2u, sheet->GetMembers().size());
    shown = true;
    ScriptNumber("200");
    DoubleClickCell(*sheet, 0, FOOTING_CELL_XL);
    Click(sheet->m_hWnd, IDC_SHEET_DESIGN);
    Show(*sheet, sheet->m_stress);
    std::unique_ptr<Surface> picture = orv::testing::CaptureWindow(sheet->m_stress.m_hWnd);
    ASSERT_TRUE(picture);
    EXPECT_TRUE(MatchesGolden(*picture, "design/footing-stress-view"));
    // The script has to close the sheet itself: SendMessage below does not return until the modal
    // sheet has ended.
    sheet->PressButton(PSBTN_OK);
  });
  frame_->SendMessage(WM_COMMAND, ID_STRUCT_FOOTING_DESIGN, 0);
  EXPECT_TRUE(shown);
  // A script left over would mean that a dialog expected on the way never opened.
  EXPECT_EQ(0u, orv::testing::PendingModalScripts());
  EXPECT_DOUBLE_EQ(2.0, footing->m_width);
  // Measures the side between the first two corners, so the outline must have been rebuilt and not
  // only the width field; a distance holds at any angle of the footing.
  EXPECT_NEAR(2.0, std::hypot(footing->m_x[1] - footing->m_x[0], footing->m_y[1] - footing->m_y[0]), 1e-9)
      << "the plan's footing is 2.00 m long";
  const CFootingRebarRecord designed = footing->m_rebars;
  ASSERT_TRUE(AnalyseAndDesignSingleFooting(*footing));
  EXPECT_EQ(designed, footing->m_rebars) << "the bars of its fresh design";
}

TEST_F(FootingSheetTest, AyarlarRunsTheFootingParametersWithTheSheetDisabled) {
  // Starts false, so the test also fails if the parameters dialog never opens and its script never
  // runs.
  bool disabled = false;
  Run([&](CSingleFootingRebarSheet& sheet) {
    // Queued from within the sheet's own script, just before the click that opens this second
    // dialog.
    ScriptModalDialog([&](HWND dialog) {
      char caption[64] = {};
      ::GetWindowTextA(dialog, caption, sizeof caption);
      EXPECT_STREQ("Tekil Temel Parametreleri", caption);
      // Read while the dialog is up, the only time the sheet should be disabled; the result is
      // kept for the check after both have closed.
      disabled = !::IsWindowEnabled(sheet.m_hWnd);
      ::SendMessageA(::GetDlgItem(dialog, IDCANCEL), BM_CLICK, 0, 0);
    });
    Click(sheet.m_hWnd, ID_FOOTING_PARAMETERS);
    // The click returns once the dialog is cancelled, and by then the sheet must accept input
    // again.
    EXPECT_TRUE(::IsWindowEnabled(sheet.m_hWnd));
  });
  EXPECT_TRUE(disabled);
}
