// "Döşeme Betonarme" and "Döşeme Parametreleri" worked through their grids, fields and buttons on the designed
// building: the strips of the slabs or rafts, their zones and warnings, the steel of the current strip, the zone edits
// that Cancel gives back; the parameters' fields and their refusals; and the sheet as the user opens it.
#include "design/SlabRebarSheet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "design/DesignParamsDlgs.h"
#include "design/Materials.h"
#include "design/Rules.h"
#include "model/DesignSettings.h"
#include "model/Project.h"
#include "model/Story.h"
#include "platform/testing/Input.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/PlatformTest.h"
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
using orv::testing::WindowCaption;

std::string SlabFixed(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%9.3f", value);
  return text;
}

// Steel (cm2 per metre) of bars of d mm every s cm.
double PerMetre(int d, int s) { return std::numbers::pi * (d / 20.0) * (d / 20.0) * 100.0 / s; }

class SlabSheetTest : public orv::testing::RebarSheetTest<CSlabRebarSheet> {
 protected:
  CSlab* SlabNamed(int32_t storey, const char* name) const {
    for (CDrawObject* object : Objects(storey))
      if (auto* slab = dynamic_cast<CSlab*>(object); slab && std::string(slab->m_entityId) == name) return slab;
    return nullptr;
  }

  // The sheet of the mode on the plan.
  INT_PTR Run(CDrawingWnd* plan, int32_t mode, const std::function<void(CSlabRebarSheet&)>& script, bool ok = true) {
    return RunSheet(script, ok, plan, mode);
  }
  static void DoubleClickCell(CSlabRebarSheet& sheet, int row, int column) {
    Show(sheet, sheet.m_list);
    CGridCtrl& grid = sheet.ListGrid();
    CRect rect;
    ASSERT_TRUE(grid.GetCellRect(row, column, rect)) << row << ", " << column;
    // The double-click's first press selects the row.
    orv::testing::DoubleClick(grid.m_hWnd, rect.CenterPoint());
    PumpUntilIdle();
  }
  // Answers "Donatı Edit" with the diameter and the spacing.
  static void ScriptZone(const std::string& diameter, const std::string& spacing) {
    ScriptModalDialog([diameter, spacing](HWND dialog) {
      EXPECT_EQ("Donatı Edit", WindowCaption(dialog));
      ::SetDlgItemTextA(dialog, IDC_PARAM_0, diameter.c_str());
      ::SetDlgItemTextA(dialog, IDC_PARAM_1, spacing.c_str());
      ::SendMessageA(::GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
    });
  }
};

}  // namespace

// The list

TEST_F(SlabSheetTest, SlabsAndRaftsAreListedInTheirOwnModesTheSelectedOnesFirst) {
  // The base storey holds two plain slabs with strips and the raft.
  Run(Plan(1), 1, [&](CSlabRebarSheet& sheet) {
    const std::vector<std::string> names = {"D1", "D1", "D3"};
    ASSERT_EQ(names.size(), sheet.GetItems().size());
    for (size_t i = 0; i < names.size(); ++i) {
      EXPECT_EQ(names[i], sheet.GetItems()[i].slab->m_entityId) << i;
      EXPECT_EQ(std::to_string(sheet.GetItems()[i].number), GridCellText(sheet.ListGrid(), static_cast<int>(i), 1));
    }
  });
  Run(Plan(1), 2, [&](CSlabRebarSheet& sheet) {
    ASSERT_EQ(2u, sheet.GetItems().size());
    for (const SlabSheetItem& item : sheet.GetItems()) EXPECT_STREQ("RD1", item.slab->m_entityId);
  });
  SlabNamed(1, "D3")->SetStatusFlags(OBJECT_SELECTED, true);
  Run(Plan(1), 1, [&](CSlabRebarSheet& sheet) {
    ASSERT_EQ(1u, sheet.GetItems().size());
    EXPECT_STREQ("D3", sheet.GetItems()[0].slab->m_entityId);
  });
  // A storey with no raft lists nothing and leaves the pages and the caption as they were.
  Run(Plan(0), 2, [&](CSlabRebarSheet& sheet) {
    EXPECT_TRUE(sheet.GetItems().empty());
    EXPECT_EQ(0, sheet.ListGrid().GetRowCount());
    EXPECT_EQ("Döşeme Betonarme", WindowCaption(sheet.m_hWnd));
    EXPECT_EQ("", DialogItemText(sheet.m_details.m_hWnd, IDC_SLAB_SHEET_SPAN));
    Press(sheet, IDC_SHEET_NEXT);
    EXPECT_EQ(nullptr, sheet.GetCurrentItem());
  });
}

TEST_F(SlabSheetTest, TheArrowsStopAtTheEndsAndTheCaptionNamesTheShapeAndTheLayout) {
  CSlab* slab = SlabNamed(0, "D1");
  slab->m_strips[0].SetWorkingShape(2);
  slab->m_strips[0].SetBarType(0);
  slab->m_strips[1].SetWorkingShape(4);
  slab->m_strips[1].SetBarType(3);
  Run(Plan(0), 1, [&](CSlabRebarSheet& sheet) {
    ASSERT_EQ(3u, sheet.GetItems().size());
    const std::string storey = LoadsTest::Storey(0)->m_name;
    EXPECT_EQ("Döşeme Betonarme - " + storey + ", D1, 1, Tekyön kısa, düz+pilye", WindowCaption(sheet.m_hWnd));
    Press(sheet, IDC_SHEET_PREVIOUS);
    EXPECT_EQ(&sheet.GetItems()[0], sheet.GetCurrentItem()) << "nothing before the first row";
    Press(sheet, IDC_SHEET_NEXT);
    EXPECT_EQ("Döşeme Betonarme - " + storey + ", D1, 2, Tekyön uzun, üst düz", WindowCaption(sheet.m_hWnd));
    Press(sheet, IDC_SHEET_NEXT);
    Press(sheet, IDC_SHEET_NEXT);
    EXPECT_EQ(&sheet.GetItems()[2], sheet.GetCurrentItem()) << "nothing after the last row";
  });
}

TEST_F(SlabSheetTest, AOneWayLongStripIsShortOfSteelOnlyWhenItsSpanIs) {
  CSlab* slab = SlabNamed(0, "D3");
  CSlabStrip& strip = slab->m_strips[0];
  strip.SetWorkingShape(4);
  strip.SetBarType(1);
  for (int32_t f = 0; f < 6; ++f) strip.SetBarField(f, f % 2 == 0 ? 10 : 20);
  const double provided = PerMetre(10, 20);
  struct Case {
    double support, span;
    bool shortOfSteel;
  };
  for (const Case& c : {Case{provided * 3, provided / 2, false}, Case{provided / 2, provided * 2, true}}) {
    strip.SetRequiredSteel(0, c.support);
    strip.SetRequiredSteel(1, c.support);
    strip.SetRequiredSteel(2, c.span);
    Run(Plan(0), 1, [&](CSlabRebarSheet& sheet) {
      const auto& items = sheet.GetItems();
      const auto at = std::find_if(items.begin(), items.end(), [&](const SlabSheetItem& i) { return i.slab == slab; });
      ASSERT_NE(items.end(), at);
      const int row = static_cast<int>(at - items.begin());
      EXPECT_EQ(c.shortOfSteel ? "AS(-)!" : "D3", GridCellText(sheet.ListGrid(), row, SLAB_CELL_NAME)) << c.span;
    });
  }
}

// The details

TEST_F(SlabSheetTest, TheProvidedSteelOfEveryLayoutIsWorkedOutFromTheZones) {
  CSlab* slab = SlabNamed(0, "D3");
  slab->SetStatusFlags(OBJECT_SELECTED, true);
  CSlabStrip& strip = slab->m_strips[0];
  // ø10/20 at the start, ø12/15 in the span, ø8/25 at the end.
  const int32_t zones[6] = {10, 20, 12, 15, 8, 25};
  for (int32_t f = 0; f < 6; ++f) strip.SetBarField(f, zones[f]);
  const double start = PerMetre(10, 20), span = PerMetre(12, 15), end = PerMetre(8, 25);
  struct Case {
    int32_t layout;
    double start, span, end;
  };
  // 0: the span bars alternate straight and bent up, half of them over each support; 1: straight at the bottom,
  // none over the supports; 2: a cantilever's span carries the smaller support group, and over its supports reaches
  // no more than that (its span zone, larger here, no more than it either); 3: straight at the top, over both supports.
  const double cantilever = std::min({start, end, span});
  const Case cases[] = {{0, start + span, 2 * span, end + span},
                        {1, start, span, end},
                        {2, start + cantilever, std::min(start, end), end + cantilever},
                        {3, start + span, span, end + span}};
  for (const Case& c : cases) {
    strip.SetBarType(c.layout);
    Run(Plan(0), 1, [&](CSlabRebarSheet& sheet) {
      ASSERT_EQ(1u, sheet.GetItems().size());
      HWND page = sheet.m_details.m_hWnd;
      EXPECT_EQ(SlabFixed(c.start), DialogItemText(page, IDC_SLAB_SHEET_START + 2)) << c.layout;
      EXPECT_EQ(SlabFixed(c.span), DialogItemText(page, IDC_SLAB_SHEET_SPAN + 2)) << c.layout;
      EXPECT_EQ(SlabFixed(c.end), DialogItemText(page, IDC_SLAB_SHEET_END + 2)) << c.layout;
      EXPECT_EQ(SlabFixed(strip.GetMoment(2)), DialogItemText(page, IDC_SLAB_SHEET_SPAN_MOMENT));
      EXPECT_EQ(SlabFixed(strip.GetSteel(0)), DialogItemText(page, IDC_SLAB_SHEET_START));
      EXPECT_EQ(SlabFixed(strip.GetRequiredSteel(1)), DialogItemText(page, IDC_SLAB_SHEET_END + 1));
      EXPECT_EQ(SlabFixed(GetSlabFcd()), DialogItemText(page, IDC_SLAB_SHEET_FCD));
    });
  }
}

TEST_F(SlabSheetTest, ASupportsSteelTakesTheReachOfTheStripAcrossIt) {
  // D1's strip along x ends on the beam at x = 5 and D3's starts on the panel at x = 10; a strip of D2 between them
  // runs on over both supports.
  CSlab* first = SlabNamed(0, "D1");
  CSlab* middle = SlabNamed(0, "D2");
  CSlab* last = SlabNamed(0, "D3");
  AddDesignStrip(middle, {5, 2}, {10, 2});
  CSlabStrip& across = middle->m_strips.back();
  const int32_t acrossZones[6] = {8, 30, 10, 10, 8, 30};
  for (int32_t f = 0; f < 6; ++f) across.SetBarField(f, acrossZones[f]);
  const int32_t ownZones[6] = {10, 20, 12, 15, 8, 25};
  for (CSlabStrip* strip : {&first->m_strips[0], &last->m_strips[0]})
    for (int32_t f = 0; f < 6; ++f) strip->SetBarField(f, ownZones[f]);
  struct Case {
    int32_t layout;
    double reach;
  };
  // What D2's span bars carry over a support: half of the doubled span group when they alternate straight and bent,
  // none when straight at the bottom, the whole span group for straight top bars; a cantilever no more than its
  // weaker support group (ø8/30, less than its span group).
  const Case cases[] = {{0, PerMetre(10, 10)}, {1, 0}, {2, PerMetre(8, 30)}, {3, PerMetre(10, 10)}};
  for (const Case& c : cases) {
    across.SetBarType(c.layout);
    for (CSlab* slab : {first, last}) {
      for (CSlab* other : {first, middle, last}) other->SetStatusFlags(OBJECT_SELECTED, other == slab);
      Run(Plan(0), 1, [&](CSlabRebarSheet& sheet) {
        ASSERT_FALSE(sheet.GetItems().empty());
        ASSERT_EQ(slab, sheet.GetItems()[0].slab);
        ASSERT_EQ(0u, sheet.GetItems()[0].index);
        HWND page = sheet.m_details.m_hWnd;
        // Layout 1 of the fixture's strips: their own span bars reach no support.
        const double start = PerMetre(10, 20) + (slab == last ? c.reach : 0.0);
        const double end = PerMetre(8, 25) + (slab == first ? c.reach : 0.0);
        EXPECT_EQ(SlabFixed(start), DialogItemText(page, IDC_SLAB_SHEET_START + 2)) << c.layout << slab->m_entityId;
        EXPECT_EQ(SlabFixed(PerMetre(12, 15)), DialogItemText(page, IDC_SLAB_SHEET_SPAN + 2)) << c.layout;
        EXPECT_EQ(SlabFixed(end), DialogItemText(page, IDC_SLAB_SHEET_END + 2)) << c.layout << slab->m_entityId;
      });
    }
  }
}

// Edits

TEST_F(SlabSheetTest, AZoneOfNoDiameterHasNoBarsAndCancelGivesBackTheFirstValues) {
  CSlab* slab = SlabNamed(0, "D3");
  slab->SetStatusFlags(OBJECT_SELECTED, true);
  CSlabStrip& strip = slab->m_strips[0];
  strip.SetBarType(1);
  const std::vector<BYTE> before(strip.record.begin(), strip.record.end());
  Run(
      Plan(0), 1,
      [&](CSlabRebarSheet& sheet) {
        ScriptZone("14", "12");
        DoubleClickCell(sheet, 0, SLAB_CELL_SPAN);
        EXPECT_EQ("ø14 / 12", GridCellText(sheet.ListGrid(), 0, SLAB_CELL_SPAN));
        EXPECT_EQ(14, strip.GetBarField(2));
        ScriptZone("0", "12");
        DoubleClickCell(sheet, 0, SLAB_CELL_SPAN);
        EXPECT_EQ("", GridCellText(sheet.ListGrid(), 0, SLAB_CELL_SPAN));
        EXPECT_EQ(SlabFixed(0), DialogItemText(sheet.m_details.m_hWnd, IDC_SLAB_SHEET_SPAN + 2));
        ScriptZone("10", "0");
        DoubleClickCell(sheet, 0, SLAB_CELL_SPAN);
        EXPECT_EQ("", GridCellText(sheet.ListGrid(), 0, SLAB_CELL_SPAN));
        EXPECT_EQ(SlabFixed(0), DialogItemText(sheet.m_details.m_hWnd, IDC_SLAB_SHEET_SPAN + 2));
      },
      false);
  EXPECT_EQ(before, std::vector<BYTE>(strip.record.begin(), strip.record.end()));
}

// The parameters

TEST_F(SlabSheetTest, TheSlabParametersStoreTheirFieldsAndRefuseNegativeValuesAndNoGreatestSpacing) {
  struct Case {
    int item;
    const char* typed;
    const char* label;
  };
  for (const Case& c : {Case{IDC_SLAB_PARAMS_COVER, "-1", "Paspayı"},
                        Case{IDC_SLAB_PARAMS_MAX_BAR_SPACING, "0", "Donatı max. aralığı"}}) {
    const CSlabDesignSettings kept = g_designSettings->m_slab;
    ScriptModalDialog([&](HWND dialog) {
      ::SetDlgItemTextA(dialog, c.item, c.typed);
      orv::testing::ExpectMessageBox(
          IDOK, std::string(c.label) + " alanındaki değer geçersiz.\nDeğer negatif olamaz; en büyük aralıklar 0 olamaz.");
      ::SendMessageA(::GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
      EXPECT_EQ(0u, orv::testing::PendingMessageBoxAnswers()) << c.typed;
      EXPECT_TRUE(::IsWindow(dialog)) << "the dialog stays open";
      EXPECT_EQ(::GetDlgItem(dialog, c.item), ::GetFocus());
      ::SendMessageA(::GetDlgItem(dialog, IDCANCEL), BM_CLICK, 0, 0);
    });
    CSlabParametersDlg dialog(nullptr);
    EXPECT_EQ(IDCANCEL, dialog.DoModal());
    EXPECT_EQ(kept.m_cover, g_designSettings->m_slab.m_cover);
    EXPECT_EQ(kept.m_maxBarSpacing, g_designSettings->m_slab.m_maxBarSpacing);
  }
  ScriptModalDialog([](HWND dialog) {
    EXPECT_EQ("Döşeme Parametreleri", WindowCaption(dialog));
    const struct {
      int item;
      const char* typed;
    } typed[] = {{IDC_SLAB_PARAMS_COVER, "2"},           {IDC_SLAB_PARAMS_MIN_MAIN_RATIO, "0.003"},
                 {IDC_SLAB_PARAMS_MIN_OTHER_RATIO, "0.002"}, {IDC_SLAB_PARAMS_MIN_JOIST_RATIO, "0.0015"},
                 {IDC_SLAB_PARAMS_MIN_JOIST_OTHER_RATIO, "0.0006"}, {IDC_SLAB_PARAMS_MIN_BAR_SPACING, "8"},
                 {IDC_SLAB_PARAMS_MAX_BAR_SPACING, "25"}, {IDC_SLAB_PARAMS_MAX_SPACING_BY_DEPTH, "2"}};
    for (const auto& t : typed) ::SetDlgItemTextA(dialog, t.item, t.typed);
    ::SendMessageA(::GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
  });
  CSlabParametersDlg dialog(nullptr);
  EXPECT_EQ(IDOK, dialog.DoModal());
  const CSlabDesignSettings& slab = g_designSettings->m_slab;
  EXPECT_EQ(2.0, slab.m_cover);
  EXPECT_EQ(0.003, slab.m_minMainRatio);
  EXPECT_EQ(0.002, slab.m_minSecondaryRatio);
  EXPECT_EQ(0.0015, slab.m_minJoistRatio);
  EXPECT_EQ(0.0006, slab.m_minJoistOtherRatio);
  EXPECT_EQ(8, slab.m_minBarSpacing);
  EXPECT_EQ(25, slab.m_maxBarSpacing);
  EXPECT_EQ(2.0, slab.m_maxSpacingByDepth);
}

// The sheet as the user meets it

TEST_F(SlabSheetTest, FromTheMenuTheSpanZoneOfTheFirstStripIsRetyped) {
  project_->m_workingMode = WORKING_MODE_FLOOR_PLAN;
  LoadsTest::Storey(0)->ShowPlanWindow(false);
  PumpUntilIdle();
  frame_->activeDrawingWindow = Plan(0);
  CSlabStrip* strip = nullptr;
  std::string provided;
  ScriptModalDialog([&](HWND dialog) {
    auto* sheet = dynamic_cast<CSlabRebarSheet*>(CWnd::FromHandlePermanent(dialog));
    ASSERT_NE(nullptr, sheet);
    ASSERT_FALSE(sheet->GetItems().empty());
    const SlabSheetItem& first = sheet->GetItems()[0];
    strip = &first.slab->m_strips[first.index];
    ScriptZone("10", "15");
    DoubleClickCell(*sheet, 0, SLAB_CELL_SPAN);
    Show(*sheet, sheet->m_details);
    provided = DialogItemText(sheet->m_details.m_hWnd, IDC_SLAB_SHEET_SPAN + 2);
    sheet->PressButton(PSBTN_OK);
  });
  frame_->SendMessage(WM_COMMAND, ID_STRUCT_SLAB_DESIGN, 0);
  EXPECT_EQ(0u, orv::testing::PendingModalScripts());
  ASSERT_NE(nullptr, strip);
  EXPECT_EQ(10, strip->GetBarField(2));
  EXPECT_EQ(15, strip->GetBarField(3));
  ASSERT_EQ(1, strip->GetBarType()) << "bottom straight bars";
  EXPECT_EQ(SlabFixed(PerMetre(10, 15)), provided);
}
