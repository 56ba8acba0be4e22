// "Bağ Kirişi Betonarme" and "Bağ Kirişi Parametreleri" worked through their grid, fields and buttons on the designed
// building: the tie-beam runs, their cells, warnings and marks, the size and bar edits that Cancel gives back, the
// filter, "Betonarme" and the parameters with their refusals; and the dialog as the user opens it from the menu.
#include "design/TieBeamRebarDlg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "design/Bars.h"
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
#include "resources/ui.h"
#include "structure/Beam.h"
#include "structure/NumericHelpers.h"
#include "tests/analysis/DesignedBuildingFixture.h"

namespace {

using orv::testing::PumpUntilIdle;
using orv::testing::ScriptModalDialog;
// The rebar record's indices (other design tests name theirs R).
using TieBar = CRebarRecord;

std::string TieCell(const CGridCtrl& grid, int row, int column) {
  char text[128] = {};
  grid.GetCellText(row, column, text, sizeof text);
  return text;
}

std::string TieItemText(HWND window, int item) {
  char text[512] = {};
  ::GetDlgItemTextA(window, item, text, sizeof text);
  return text;
}

std::string TieCaption(HWND window) {
  char text[512] = {};
  ::GetWindowTextA(window, text, sizeof text);
  return text;
}

std::string TieFixed(double value) {
  char text[128];
  std::snprintf(text, sizeof text, "%9.3f", value);
  return text;
}

// Area (cm2) of `count` bars of `diameter` mm, by hand.
double TieBarArea(int count, int diameter) { return count * std::numbers::pi * (diameter / 20.0) * (diameter / 20.0); }

class TieBeamDlgTest : public orv::testing::DesignedBuildingTest {
 protected:
  void SetUp() override {
    DesignedBuildingTest::SetUp();
    ASSERT_TRUE(DesignBuilding());
  }

  CDrawingWnd* Base() const { return LoadsTest::Storey(1)->GetWindow(); }
  std::vector<CBeam*> TieBeams() const {
    std::vector<CBeam*> tieBeams;
    for (CDrawObject* object : Objects(1))
      if (auto* beam = dynamic_cast<CBeam*>(object); beam && beam->GetKind() == KIND_TIE_BEAM) tieBeams.push_back(beam);
    return tieBeams;
  }
  CBeam* TieBeamNamed(const char* name) const {
    for (CBeam* beam : TieBeams())
      if (std::string(beam->m_entityId) == name) return beam;
    return nullptr;
  }

  // Runs the dialog on the base plan; the script works it, then OK (or Cancel) ends it unless the script did.
  INT_PTR Run(const std::function<void(CTieBeamRebarDlg&)>& script, bool ok = true) {
    CTieBeamRebarDlg dialog(Base());
    ScriptModalDialog([&](HWND) {
      script(dialog);
      if (::IsWindow(dialog.m_hWnd)) Press(dialog, ok ? IDOK : IDCANCEL);
    });
    return dialog.DoModal();
  }

  static void Press(CTieBeamRebarDlg& dialog, int id) {
    orv::testing::Click(::GetDlgItem(dialog.m_hWnd, id), POINT{4, 4});
    PumpUntilIdle();
  }
  static void ClickCell(CTieBeamRebarDlg& dialog, int row, int column) {
    CGridCtrl& grid = dialog.Grid();
    CRect rect;
    ASSERT_TRUE(grid.GetCellRect(row, column, rect)) << row << ", " << column;
    orv::testing::Click(grid.m_hWnd, rect.CenterPoint());
    PumpUntilIdle();
  }
  // The clock moves on first, so that a press on the cell double-clicked last is no third click, and again after the
  // click, so that the double click's first press does not make the double click with it.
  void DoubleClickCell(CTieBeamRebarDlg& dialog, int row, int column) {
    AdvanceClock(1000);
    ClickCell(dialog, row, column);
    AdvanceClock(1000);
    CRect rect;
    dialog.Grid().GetCellRect(row, column, rect);
    orv::testing::DoubleClick(dialog.Grid().m_hWnd, rect.CenterPoint());
    PumpUntilIdle();
  }
  // Answers the bar dialog with the typed values, field by field, and OK or Cancel.
  static void ScriptBars(std::vector<std::string> values, bool ok = true, std::function<void(HWND)> check = nullptr) {
    ScriptModalDialog([values, ok, check](HWND dialog) {
      EXPECT_EQ("Donatı Edit", TieCaption(dialog));
      for (size_t i = 0; i < values.size(); ++i) {
        const int item = IDC_PARAM_0 + 10 * static_cast<int>(i);
        ::SetFocus(::GetDlgItem(dialog, item));
        ::SendDlgItemMessageA(dialog, item, EM_SETSEL, 0, -1);
        orv::testing::TypeText(values[i]);
      }
      PumpUntilIdle();
      if (check) check(dialog);
      orv::testing::Click(::GetDlgItem(dialog, ok ? IDOK : IDCANCEL), POINT{4, 4});
    });
  }
  static void ScriptNumber(const std::string& text) {
    ScriptModalDialog([text](HWND dialog) {
      EXPECT_EQ("Yeni değeri girin:", TieItemText(dialog, IDC_INPUT_PROMPT));
      ::SetDlgItemTextA(dialog, IDC_INPUT_EDIT, text.c_str());
      ::SendMessageA(::GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
    });
  }
};

}  // namespace

// The list

TEST_F(TieBeamDlgTest, TheRunsShowTheirSizesBarsForceAndSteel) {
  CBeam* first = TieBeamNamed("BK1");
  CBeam* second = TieBeamNamed("BK2");
  ASSERT_TRUE(first && second);
  // No erection bars on the second: an empty cell and no steel.
  second->m_rebars.m_values[TieBar::THROUGH_COUNT] = 0;
  Run([&](CTieBeamRebarDlg& dialog) {
    ASSERT_EQ((std::vector<CBeam*>{first, second}), dialog.GetMembers());
    EXPECT_EQ("Bağ Kirişi Betonarme - " + std::string(LoadsTest::Storey(1)->m_name) + ", BK1",
              TieCaption(dialog.m_hWnd));
    const CGridCtrl& grid = dialog.Grid();
    for (int row = 0; row < 2; ++row) {
      const CBeam* tieBeam = dialog.GetMembers()[static_cast<size_t>(row)];
      const auto& v = tieBeam->m_rebars.m_values;
      EXPECT_EQ(tieBeam->m_entityId, TieCell(grid, row, TIE_CELL_NAME));
      EXPECT_EQ("30", TieCell(grid, row, TIE_CELL_B));
      EXPECT_EQ("50", TieCell(grid, row, TIE_CELL_H));
      char bars[64];
      std::snprintf(bars, sizeof bars, "%d ø %d", v[TieBar::STRAIGHT_COUNT], v[TieBar::STRAIGHT_DIAMETER]);
      EXPECT_EQ(bars, TieCell(grid, row, TIE_CELL_STRAIGHT));
      std::snprintf(bars, sizeof bars, "ø%d/%d", v[TieBar::STIRRUP_DIAMETER], v[TieBar::STIRRUP_SPACING]);
      EXPECT_EQ(bars, TieCell(grid, row, TIE_CELL_STIRRUP));
      // Both faces' erection bars: 2 x n x pi (d / 20)^2.
      const double provided = 2 * TieBarArea(v[TieBar::THROUGH_COUNT], v[TieBar::THROUGH_DIAMETER]);
      const CDesignEntry& design = tieBeam->m_envelope.m_slots[0];
      EXPECT_GT(design.m_steel, 0) << tieBeam->m_entityId;
      // Printed with three decimals: within half a unit of the last.
      EXPECT_NEAR(design.m_moment, std::stod(TieCell(grid, row, TIE_CELL_ND)), 5e-4);
      EXPECT_NEAR(provided, std::stod(TieCell(grid, row, TIE_CELL_PROVIDED)), 5e-4);
      EXPECT_NEAR(design.m_steel, std::stod(TieCell(grid, row, TIE_CELL_REQUIRED)), 5e-4);
      EXPECT_NEAR(provided - design.m_steel, std::stod(TieCell(grid, row, TIE_CELL_EXCESS)), 5e-4);
    }
    EXPECT_EQ("", TieCell(grid, 1, TIE_CELL_THROUGH));
    EXPECT_EQ(TieFixed(0), TieCell(grid, 1, TIE_CELL_PROVIDED));
    char through[64];
    std::snprintf(through, sizeof through, "%d ø %d", first->m_rebars.m_values[TieBar::THROUGH_COUNT],
                  first->m_rebars.m_values[TieBar::THROUGH_DIAMETER]);
    EXPECT_EQ(through, TieCell(grid, 0, TIE_CELL_THROUGH));
    // The arrows: nothing before the first row, nothing after the last.
    Press(dialog, IDC_SHEET_PREVIOUS);
    EXPECT_EQ(first, dialog.GetCurrentMember());
    Press(dialog, IDC_SHEET_NEXT);
    EXPECT_EQ(second, dialog.GetCurrentMember());
    EXPECT_EQ("Bağ Kirişi Betonarme - " + std::string(LoadsTest::Storey(1)->m_name) + ", BK2",
              TieCaption(dialog.m_hWnd));
    Press(dialog, IDC_SHEET_NEXT);
    EXPECT_EQ(second, dialog.GetCurrentMember());
  });
}

TEST_F(TieBeamDlgTest, ASectionTheDesignRefusedWarnsInItsCellsAndItsRowIsDarkRed) {
  CBeam* first = TieBeamNamed("BK1");
  for (uint32_t bit : {DESIGN_STEEL_ABOVE_MAXIMUM, DESIGN_SECTION_INSUFFICIENT}) {
    first->m_statusFlags = bit;
    Run([&](CTieBeamRebarDlg& dialog) {
      const CGridCtrl& grid = dialog.Grid();
      EXPECT_EQ("!!!!!!!!!", TieCell(grid, 0, TIE_CELL_THROUGH)) << bit;
      EXPECT_EQ("KESİT", TieCell(grid, 0, TIE_CELL_STRAIGHT)) << bit;
      EXPECT_EQ("YETERSİZ", TieCell(grid, 0, TIE_CELL_STIRRUP)) << bit;
      EXPECT_NE("KESİT", TieCell(grid, 1, TIE_CELL_STRAIGHT));
      // The rows are drawn in their marks: the first in dark red, the second plain (the second selected, so that the
      // first shows its mark rather than the selection).
      Press(dialog, IDC_SHEET_NEXT);
      PumpUntilIdle();
      std::unique_ptr<Surface> picture = orv::testing::CaptureWindow(dialog.Grid().m_hWnd);
      ASSERT_TRUE(picture);
      CRect window;
      dialog.Grid().GetWindowRect(&window);
      const auto rowHas = [&](int row, COLORREF colour) {
        CRect cell;
        dialog.Grid().GetCellRect(row, TIE_CELL_NAME, cell);
        dialog.Grid().ClientToScreen(&cell);
        for (int y = cell.top; y < cell.bottom; ++y)
          for (int x = cell.left; x < cell.right; ++x)
            if (ColorFromPixel(picture->Pixel(x - window.left, y - window.top)) == colour) return true;
        return false;
      };
      EXPECT_TRUE(rowHas(0, CGridCtrl::STATE_WARNING));
      for (COLORREF colour : {CGridCtrl::STATE_FAILURE, CGridCtrl::STATE_BOTH}) EXPECT_FALSE(rowHas(0, colour));
    });
  }
  // A tie force the section cannot carry: the design refuses it, and the row says so.
  g_designSettings->m_project.m_earthquakeZone = 1;
  first->m_height = first->m_thickness = 0.01;
  DesignStoreyTieBeams(Base());
  Run([&](CTieBeamRebarDlg& dialog) { EXPECT_EQ("KESİT", TieCell(dialog.Grid(), 0, TIE_CELL_STRAIGHT)); });
}

// The edits

TEST_F(TieBeamDlgTest, SizeAndBarEditsAreGivenBackByCancel) {
  CBeam* first = TieBeamNamed("BK1");
  const CRebarRecord bars = first->m_rebars;
  const double width = first->m_thickness, delta = first->m_delta, height = first->m_height;
  Run(
      [&](CTieBeamRebarDlg& dialog) {
        // A zero answer keeps the width; a new one keeps the side or centre the beam is flush with.
        ScriptNumber("0");
        DoubleClickCell(dialog, 0, TIE_CELL_B);
        EXPECT_EQ(width, first->m_thickness);
        ScriptNumber("40");
        DoubleClickCell(dialog, 0, TIE_CELL_B);
        EXPECT_DOUBLE_EQ(0.4, first->m_thickness);
        double expectedDelta = delta;
        double expectedWidth = width;
        StepValuePair(expectedDelta, expectedWidth, 0.4);
        EXPECT_DOUBLE_EQ(expectedDelta, first->m_delta);
        EXPECT_EQ("40", TieCell(dialog.Grid(), 0, TIE_CELL_B));
        ScriptNumber("60");
        DoubleClickCell(dialog, 0, TIE_CELL_H);
        EXPECT_DOUBLE_EQ(0.6, first->m_height);
        // The stirrups: a spacing of 15 shows 7 as its dense-zone spacing.
        std::string half;
        ScriptBars({"10", "15"}, true, [&half](HWND dialog) { half = TieItemText(dialog, IDC_PARAM_2); });
        DoubleClickCell(dialog, 0, TIE_CELL_STIRRUP);
        EXPECT_EQ("7", half);
        EXPECT_EQ("ø10/15", TieCell(dialog.Grid(), 0, TIE_CELL_STIRRUP));
        ScriptBars({"4", "16"});
        DoubleClickCell(dialog, 0, TIE_CELL_THROUGH);
        EXPECT_EQ("4 ø 16", TieCell(dialog.Grid(), 0, TIE_CELL_THROUGH));
        EXPECT_EQ(TieFixed(2 * TieBarArea(4, 16)), TieCell(dialog.Grid(), 0, TIE_CELL_PROVIDED));
        // A stirrup spacing of nothing is shown as typed.
        ScriptBars({"8", "0"});
        DoubleClickCell(dialog, 0, TIE_CELL_STIRRUP);
        EXPECT_EQ("ø8/0", TieCell(dialog.Grid(), 0, TIE_CELL_STIRRUP));
        // A double-click on the name rolls the dialog up to its caption; one on the caption unrolls it.
        DoubleClickCell(dialog, 0, TIE_CELL_NAME);
        EXPECT_TRUE(dialog.IsCollapsed());
        dialog.SendMessage(WM_NCLBUTTONDBLCLK, HTCAPTION, 0);
        EXPECT_FALSE(dialog.IsCollapsed());
      },
      false);
  EXPECT_EQ(bars, first->m_rebars);
  EXPECT_EQ(width, first->m_thickness);
  EXPECT_EQ(delta, first->m_delta);
  EXPECT_EQ(height, first->m_height);
}

TEST_F(TieBeamDlgTest, BetonarmeListsTheSelectedRunsAgainAndTheFilterTheWiderOnes) {
  CBeam* first = TieBeamNamed("BK1");
  CBeam* second = TieBeamNamed("BK2");
  second->SetStatusFlags(OBJECT_SELECTED, true);
  Run([&](CTieBeamRebarDlg& dialog) {
    ASSERT_EQ(std::vector<CBeam*>{second}, dialog.GetMembers());
    second->m_rebars.Clear();
    Press(dialog, IDC_SHEET_DESIGN);
    EXPECT_EQ(std::vector<CBeam*>{second}, dialog.GetMembers()) << "the selection is listed again";
    EXPECT_NE(0, second->m_rebars.m_values[TieBar::STRAIGHT_COUNT]) << "designed again";
  });
  second->SetStatusFlags(OBJECT_SELECTED, false);
  second->m_thickness = 0.25;
  Run([&](CTieBeamRebarDlg& dialog) {
    ASSERT_EQ(2u, dialog.GetMembers().size());
    EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(dialog.m_hWnd, IDC_SHEET_FILTER)));
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(dialog.m_hWnd, IDC_SHEET_FILTER)));
    ScriptModalDialog([](HWND filter) {
      ::SetDlgItemTextA(filter, IDC_FILTER_COMMAND, "B>25");
      orv::testing::Click(::GetDlgItem(filter, IDC_FILTER_ADD), POINT{4, 4});
      orv::testing::Click(::GetDlgItem(filter, IDOK), POINT{4, 4});
    });
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_SHEET_FILTER, BN_CLICKED), 0);
    PumpUntilIdle();
    EXPECT_EQ(std::vector<CBeam*>{first}, dialog.GetMembers());
  });
}

TEST_F(TieBeamDlgTest, TheParametersRefuseANegativeOrNoGreatestStirrupSpacing) {
  CTieBeamDesignSettings& settings = g_designSettings->m_tieBeam;
  const CTieBeamDesignSettings before = settings;
  Run([&](CTieBeamRebarDlg& dialog) {
    bool disabled = false;
    ScriptModalDialog([&](HWND params) {
      disabled = !::IsWindowEnabled(dialog.m_hWnd);
      EXPECT_EQ("Bağ Kirişi Parametreleri", TieCaption(params));
      for (const char* refused : {"-5", "0"}) {
        ::SetDlgItemTextA(params, IDC_TIE_BEAM_PARAMS_MAX_STIRRUP_SPACING, refused);
        orv::testing::ExpectMessageBox(IDOK, "Etriye max. aralığı");
        ::SendMessageA(::GetDlgItem(params, IDOK), BM_CLICK, 0, 0);
        EXPECT_TRUE(::IsWindow(params)) << refused;
        EXPECT_EQ(::GetDlgItem(params, IDC_TIE_BEAM_PARAMS_MAX_STIRRUP_SPACING), ::GetFocus()) << refused;
      }
      EXPECT_EQ(before.m_maxStirrupSpacing, settings.m_maxStirrupSpacing) << "nothing stored";
      ::SetDlgItemTextA(params, IDC_TIE_BEAM_PARAMS_MAX_STIRRUP_SPACING, "25");
      ::SetDlgItemTextA(params, IDC_TIE_BEAM_PARAMS_DOUBLE_STIRRUP_WIDTH, "35");
      ::SendMessageA(::GetDlgItem(params, IDOK), BM_CLICK, 0, 0);
    });
    Press(dialog, IDC_TIE_BEAM_SHEET_SETTINGS);
    EXPECT_TRUE(disabled);
    EXPECT_TRUE(::IsWindowEnabled(dialog.m_hWnd));
  });
  EXPECT_EQ(25.0, settings.m_maxStirrupSpacing);
  EXPECT_DOUBLE_EQ(0.35, settings.m_doubleStirrupMinWidth);
  EXPECT_EQ(before.m_cover, settings.m_cover);
  EXPECT_EQ(before.m_maxRatio, settings.m_maxRatio);
}

// The dialog as the user meets it

TEST_F(TieBeamDlgTest, FromTheMenuTypedBarsGiveWayToTheDesign) {
  project_->m_workingMode = WORKING_MODE_FLOOR_PLAN;
  LoadsTest::Storey(1)->ShowPlanWindow(false);
  PumpUntilIdle();
  frame_->activeDrawingWindow = Base();
  ScriptModalDialog([&](HWND window) {
    auto* dialog = dynamic_cast<CTieBeamRebarDlg*>(CWnd::FromHandlePermanent(window));
    ASSERT_NE(nullptr, dialog);
    ASSERT_FALSE(dialog->GetMembers().empty());
    ScriptBars({"3", "14"});
    DoubleClickCell(*dialog, 0, TIE_CELL_STRAIGHT);
    EXPECT_EQ("3 ø 14", TieCell(dialog->Grid(), 0, TIE_CELL_STRAIGHT));
    Press(*dialog, IDC_SHEET_DESIGN);
    std::unique_ptr<Surface> picture = orv::testing::CaptureWindow(dialog->Grid().m_hWnd);
    ASSERT_TRUE(picture);
    EXPECT_TRUE(MatchesGolden(*picture, "design/tie-beam-dialog"));
    Press(*dialog, IDOK);
  });
  frame_->SendMessage(WM_COMMAND, ID_STRUCT_TIE_BEAM_DESIGN, 0);
  EXPECT_EQ(0u, orv::testing::PendingModalScripts());
  std::map<const CBeam*, CRebarRecord> kept;
  for (CBeam* tieBeam : TieBeams()) kept[tieBeam] = tieBeam->m_rebars;
  DesignStoreyTieBeams(Base());
  for (CBeam* tieBeam : TieBeams()) EXPECT_EQ(kept[tieBeam], tieBeam->m_rebars) << tieBeam->m_entityId;
}
