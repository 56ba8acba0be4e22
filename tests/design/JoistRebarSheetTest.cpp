// "Nervür->Kaset Betonarme" worked through its grids and buttons on the designed building: the rib spans of the
// ribbed slabs, their cells and warning, the steel of the current span, bar edits that Cancel gives back byte for
// byte; and the sheet as the user opens it from the structural menu.
#include "design/JoistRebarSheet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "analysis/slabs/SlabGrids.h"
#include "foundation/TextUtils.h"
#include "model/Project.h"
#include "model/Story.h"
#include "platform/graphics/Surface.h"
#include "platform/testing/Golden.h"
#include "platform/testing/Input.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/PlatformTest.h"
#include "platform/testing/WindowCapture.h"
#include "resources/design.h"
#include "resources/ui.h"
#include "structure/Slab.h"
#include "tests/analysis/DesignedBuildingFixture.h"
#include "tests/design/RebarSheetFixture.h"

namespace {

using orv::testing::DialogItemText;
using orv::testing::GridCellText;
using orv::testing::PumpUntilIdle;
using orv::testing::ScriptModalDialog;
using R = CRebarRecord;

// Expected texts go through the formatter itself, so the tests compare strings exactly instead of
// parsing the fields back into numbers.
std::string JoistTrimmed(double value) {
  char text[64];
  FormatDoubleTrimmed(text, "%6.3f", value);
  return text;
}

// Area of one bar is π d² / 4 in mm², and a further 100 turns it into cm², hence the 400. Two 12
// mm bars give 2 · π · 144 / 400 = 2.262 cm².
double JoistBars(int count, int diameter) { return count * std::numbers::pi * diameter * diameter / 400.0; }

class JoistSheetTest : public orv::testing::RebarSheetTest<CJoistRebarSheet> {
 protected:
  CSlab* SlabNamed(int32_t storey, const char* name) const {
    // The storey holds objects of other kinds too, so the cast filters before the name is
    // compared. The first slab of that name wins, and a name not found gives null.
    for (CDrawObject* object : Objects(storey))
      if (auto* slab = dynamic_cast<CSlab*>(object); slab && std::string(slab->m_entityId) == name) return slab;
    return nullptr;
  }
  // The sheet of the mode on the plan.
  INT_PTR Run(CDrawingWnd* plan, int32_t mode, const std::function<void(CJoistRebarSheet&)>& script, bool ok = true) {
    return RunSheet(script, ok, plan, mode);
  }
  // Returns void because the ASSERT macros need it. A failed assertion ends only this helper, and
  // the calling script goes on.
  static void DoubleClickCell(CJoistRebarSheet& sheet, int row, int column) {
    // The list page is brought up and its messages are handled before the cell's rectangle is
    // asked for, since the click goes to that position in the grid's window.
    sheet.SetActivePage(&sheet.m_list);
    PumpUntilIdle();
    CGridCtrl& grid = sheet.ListGrid();
    CRect rect;
    ASSERT_TRUE(grid.GetCellRect(row, column, rect)) << row << ", " << column;
    orv::testing::DoubleClick(grid.m_hWnd, rect.CenterPoint());
    PumpUntilIdle();
  }
  // Has to be called before the double-click that opens the dialog, because the dialog is modal
  // and the click does not return until it closes. The texts are captured by value since the
  // script runs after this function has returned.
  static void ScriptBars(const std::string& first, const std::string& second) {
    ScriptModalDialog([first, second](HWND dialog) {
      ::SetDlgItemTextA(dialog, IDC_PARAM_0, first.c_str());
      ::SetDlgItemTextA(dialog, IDC_PARAM_1, second.c_str());
      ::SendMessageA(::GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
    });
  }
};

}  // namespace

TEST_F(JoistSheetTest, TheRibbedSlabsRibSpansAreListedAndAWaffleModeOnTheSameStoreyListsNothing) {
  CSlab* ribbed = SlabNamed(0, "D2");
  const size_t spans = GetRibSpans(*ribbed).size();
  // Without this check, a slab with no spans would let the loops below pass with nothing compared.
  ASSERT_GT(spans, 0u);
  // A plain slab selected: no ribbed slab is, so every ribbed slab is listed.
  SlabNamed(0, "D1")->SetStatusFlags(OBJECT_SELECTED, true);
  Run(Plan(0), SLAB_RIBBED, [&](CJoistRebarSheet& sheet) {
    ASSERT_EQ(spans, sheet.GetItems().size());
    for (size_t i = 0; i < spans; ++i) {
      EXPECT_EQ("D2, " + std::to_string(i + 1), GridCellText(sheet.ListGrid(), static_cast<int>(i), JOIST_CELL_NAME));
      EXPECT_EQ("10", GridCellText(sheet.ListGrid(), static_cast<int>(i), JOIST_CELL_B));
      EXPECT_EQ("25", GridCellText(sheet.ListGrid(), static_cast<int>(i), JOIST_CELL_H));
    }
  });
  Run(Plan(0), SLAB_WAFFLE, [&](CJoistRebarSheet& sheet) {
    EXPECT_TRUE(sheet.GetItems().empty());
    EXPECT_EQ(nullptr, sheet.GetCurrentItem());
    EXPECT_EQ("", DialogItemText(sheet.m_forces.m_hWnd, IDC_JOIST_SHEET_LEFT_TOP));
  });
  // The flag sits on the slab, not on a span, so each of its rows has to show the warning. The
  // text is cut into seven pieces for adjacent cells, the blank third one parting its two words,
  // which relies on the seven column numbers following JOIST_CELL_LEFT_TOP without a gap.
  ribbed->SetStatusFlags(DESIGN_STEEL_ABOVE_MAXIMUM, true);
  Run(Plan(0), SLAB_RIBBED, [&](CJoistRebarSheet& sheet) {
    const char* const warning[] = {"KE", "SİT", "", "YE", "TER", "SİZ", "!!!"};
    for (int row = 0; row < sheet.ListGrid().GetRowCount(); ++row)
      for (int i = 0; i < 7; ++i) EXPECT_EQ(warning[i], GridCellText(sheet.ListGrid(), row, JOIST_CELL_LEFT_TOP + i));
  });
}

TEST_F(JoistSheetTest, WithOneOfTwoRibbedSlabsSelectedOnlyItsSpansAreListed) {
  CSlab* first = SlabNamed(0, "D2");
  CSlab* second = SlabNamed(0, "D3");
  ASSERT_NE(nullptr, second);
  // D3 ribbed too, with D2's span and a second one like it, so that the two lists differ in length as well as in
  // name.
  std::vector<CRibSpan> spans = GetRibSpans(*first);
  ASSERT_FALSE(spans.empty());
  second->m_construction = SLAB_RIBBED;
  std::copy(std::begin(first->m_rib), std::end(first->m_rib), second->m_rib);
  spans.push_back(spans.front());
  // GetRibSpans hands back a list of its own here, so the added span reaches the slab only through
  // this call.
  SetRibSpans(*second, spans);
  const size_t firstCount = GetRibSpans(*first).size(), secondCount = spans.size();
  // With n spans in D2 and n + 1 in D3, the three cases expect 2n + 1, n and n + 1 rows. The null
  // case selects neither slab, as both comparisons below come out false.
  const struct {
    CSlab* selected;
    std::vector<std::pair<const char*, size_t>> listed;  // the slab's name and its span count, in the list's order
  } cases[] = {{nullptr, {{"D2", firstCount}, {"D3", secondCount}}},
               {first, {{"D2", firstCount}}},
               {second, {{"D3", secondCount}}}};
  for (const auto& c : cases) {
    first->SetStatusFlags(OBJECT_SELECTED, c.selected == first);
    second->SetStatusFlags(OBJECT_SELECTED, c.selected == second);
    Run(Plan(0), SLAB_RIBBED, [&](CJoistRebarSheet& sheet) {
      std::vector<std::string> expected;
      // Numbering starts again at 1 for each slab, so the first D3 row reads "D3, 1" whatever D2
      // has.
      for (const auto& [name, count] : c.listed)
        for (size_t i = 0; i < count; ++i) expected.push_back(std::string(name) + ", " + std::to_string(i + 1));
      std::vector<std::string> shown;
      for (int row = 0; row < sheet.ListGrid().GetRowCount(); ++row)
        shown.push_back(GridCellText(sheet.ListGrid(), row, JOIST_CELL_NAME));
      EXPECT_EQ(expected, shown) << (c.selected ? c.selected->m_entityId : "none selected");
      EXPECT_EQ(expected.size(), sheet.GetItems().size());
    });
  }
}

TEST_F(JoistSheetTest, AWaffleSlabsRibsShowTheWidthOfTheirOwnDirection) {
  CSlab* slab = SlabNamed(0, "D2");
  slab->m_construction = SLAB_WAFFLE;
  // Ribs 12 cm wide in the first direction and 15 cm in the second, 30 cm deep.
  slab->m_waffle[4] = 0.12;
  slab->m_waffle[5] = 0.15;
  slab->m_waffle[6] = 0.30;
  std::vector<CRibSpan> spans = GetRibSpans(*slab);
  ASSERT_FALSE(spans.empty());
  // A copy of the first span makes sure there are at least two, so that alternating the direction
  // by index puts both widths in the list.
  spans.push_back(spans.front());
  for (size_t i = 0; i < spans.size(); ++i) spans[i].m_direction = static_cast<BYTE>(i % 2);
  SetRibSpans(*slab, spans);
  Run(Plan(0), SLAB_WAFFLE, [&](CJoistRebarSheet& sheet) {
    ASSERT_EQ(spans.size(), sheet.GetItems().size());
    for (size_t i = 0; i < spans.size(); ++i) {
      const int row = static_cast<int>(i);
      EXPECT_EQ(i % 2 == 0 ? "12" : "15", GridCellText(sheet.ListGrid(), row, JOIST_CELL_B)) << i;
      EXPECT_EQ("30", GridCellText(sheet.ListGrid(), row, JOIST_CELL_H)) << i;
    }
  });
  // The slab counts as a waffle slab now, so the ribbed mode must no longer pick it up.
  Run(Plan(0), SLAB_RIBBED, [&](CJoistRebarSheet& sheet) { EXPECT_TRUE(sheet.GetItems().empty()); });
}

TEST_F(JoistSheetTest, TheProvidedSteelIsSummedFromTheBarGroupsOfEachPlace) {
  CSlab* ribbed = SlabNamed(0, "D2");
  std::vector<CRibSpan> spans = GetRibSpans(*ribbed);
  ASSERT_FALSE(spans.empty());
  auto& v = spans[0].m_bars.m_values;
  // The bars already in the record are cleared so that only the groups set below enter the sums.
  v.fill(0);
  // Each group has its own diameter, so a group left out of a place or added to the wrong one
  // changes that place's sum.
  const int32_t groups[][3] = {{R::STRAIGHT_DIAMETER, R::STRAIGHT_COUNT, 12}, {R::BENT_DIAMETER, R::BENT_COUNT, 10},
                               {R::THROUGH_DIAMETER, R::THROUGH_COUNT, 8},    {R::LEFT_TOP_DIAMETER, R::LEFT_TOP_COUNT, 14},
                               {R::LEFT_BOTTOM_DIAMETER, R::LEFT_BOTTOM_COUNT, 16},
                               {R::RIGHT_TOP_DIAMETER, R::RIGHT_TOP_COUNT, 18},
                               {R::RIGHT_BOTTOM_DIAMETER, R::RIGHT_BOTTOM_COUNT, 20}};
  for (const auto& g : groups) {
    v[static_cast<size_t>(g[0])] = g[2];
    v[static_cast<size_t>(g[1])] = 2;
  }
  SetRibSpans(*ribbed, spans);
  const double straight = JoistBars(2, 12), bent = JoistBars(2, 10), through = JoistBars(2, 8);
  // Bent bars count at the top over both supports and at the bottom in the span, while through
  // bars count at the top everywhere. Left top, for example, is 2 ø 10 + 2 ø 8 + 2 ø 14 = 1.571 +
  // 1.005 + 3.079 = 5.655 cm².
  const struct {
    int field;
    double provided;
  } places[] = {{IDC_JOIST_SHEET_LEFT_TOP, bent + through + JoistBars(2, 14)},
                {IDC_JOIST_SHEET_RIGHT_TOP, bent + through + JoistBars(2, 18)},
                {IDC_JOIST_SHEET_SPAN_TOP, through},
                {IDC_JOIST_SHEET_LEFT_BOTTOM, straight + JoistBars(2, 16)},
                {IDC_JOIST_SHEET_RIGHT_BOTTOM, straight + JoistBars(2, 20)},
                {IDC_JOIST_SHEET_SPAN_BOTTOM, straight + bent}};
  Run(Plan(0), SLAB_RIBBED, [&](CJoistRebarSheet& sheet) {
    ASSERT_FALSE(sheet.GetItems().empty());
    // The provided steel is read from the control two ids after the place's own, so the resource
    // ids of each place have to keep that spacing.
    for (const auto& p : places)
      EXPECT_EQ(JoistTrimmed(p.provided), DialogItemText(sheet.m_forces.m_hWnd, p.field + 2));
    EXPECT_EQ("2 ø 12", GridCellText(sheet.ListGrid(), 0, JOIST_CELL_STRAIGHT));
    const CGridCtrl& forces = sheet.m_forces.m_grid;
    ASSERT_EQ(2, forces.GetRowCount());
    char expected[64];
    FormatDoubleTrimmed(expected, "%7.4f", spans[0].m_startMoment[1]);
    EXPECT_EQ(expected, GridCellText(forces, 1, 2));
  });
}

TEST_F(JoistSheetTest, BarEditsThenCancelLeaveTheStoredRecordsByteForByte) {
  CSlab* ribbed = SlabNamed(0, "D2");
  // A copy taken before the sheet opens. Edits go straight into the slab's records, so Cancel has
  // to put the old ones back and cannot merely drop pending changes.
  const auto before = ribbed->m_joistRecords;
  Run(
      Plan(0), SLAB_RIBBED,
      [&](CJoistRebarSheet& sheet) {
        ScriptBars("3", "14");
        DoubleClickCell(sheet, 0, JOIST_CELL_STRAIGHT);
        EXPECT_EQ("3 ø 14", GridCellText(sheet.ListGrid(), 0, JOIST_CELL_STRAIGHT));
        EXPECT_EQ(3, GetRibSpans(*ribbed)[0].m_bars.m_values[R::STRAIGHT_COUNT]) << "stored at once";
        // Only the first two fields are filled in, the diameter and the first spacing. The 15 in
        // the expected text does not come from this script.
        ScriptBars("10", "30");
        DoubleClickCell(sheet, 0, JOIST_CELL_STIRRUP);
        EXPECT_EQ("ø10/30/15", GridCellText(sheet.ListGrid(), 0, JOIST_CELL_STIRRUP));
      },
      false);
  EXPECT_EQ(before, ribbed->m_joistRecords);
}

TEST_F(JoistSheetTest, FromTheMenuTheRibsOfTheStoreyAreListed) {
  project_->m_workingMode = WORKING_MODE_FLOOR_PLAN;
  LoadsTest::Storey(0)->ShowPlanWindow(false);
  PumpUntilIdle();
  frame_->activeDrawingWindow = Plan(0);
  // Queued before the command is sent, because SendMessage returns only once the modal sheet has
  // closed.
  ScriptModalDialog([&](HWND dialog) {
    // The permanent map yields the sheet object the program itself created. A window without one
    // gives null, and so does one of another class after the cast.
    auto* sheet = dynamic_cast<CJoistRebarSheet*>(CWnd::FromHandlePermanent(dialog));
    ASSERT_NE(nullptr, sheet);
    EXPECT_FALSE(sheet->GetItems().empty());
    sheet->SetActivePage(&sheet->m_list);
    PumpUntilIdle();
    std::unique_ptr<Surface> picture = orv::testing::CaptureWindow(sheet->m_hWnd);
    ASSERT_TRUE(picture);
    EXPECT_TRUE(MatchesGolden(*picture, "design/joist-sheet"));
    sheet->PressButton(PSBTN_OK);
  });
  frame_->SendMessage(WM_COMMAND, ID_STRUCT_RIBBED_DESIGN, 0);
  // Shows that the script was used up. If the command opened no sheet, the checks inside the
  // script would never run and the test would otherwise pass.
  EXPECT_EQ(0u, orv::testing::PendingModalScripts());
}
