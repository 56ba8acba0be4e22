// The reports as the viewer lays them out: the column report of the designed building and of a 20-storey building,
// and the designed building's detailed concrete take-off, made from the menu after "Analiz+Betonarme" and laid out
// on A4 by the viewer's own pages: every text of every page within the margins and a space clear of its
// neighbours, every row of a table on one line.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "model/DesignSettings.h"
#include "model/Story.h"
#include "platform/graphics/Printers.h"
#include "platform/testing/Golden.h"
#include "platform/testing/ModalScript.h"
#include "reports/ReportStream.h"
#include "reports/ReportsLayerServices.h"
#include "reportview/ReportDocument.h"
#include "reportview/ReportLayout.h"
#include "resources/analysis.h"
#include "resources/reports.h"
#include "structure/Column.h"
#include "structure/MemberNames.h"
#include "tests/reports/DesignedBuildingReportFixture.h"
#include "tests/reportview/ReportPageChecks.h"

namespace {

using orv::testing::MessageBoxes;

class ReportPages : public orv::testing::DesignedBuildingReportTest {
 protected:
  void SetUp() override {
    DesignedBuildingReportTest::SetUp();
    // The report's file is read here; no list of sections to show.
    g_designSettings->m_project.m_checkBeforeReport = 0;
  }

  // A building of `storeys` storeys, each a frame of 40 × 40 columns on a grid of three bays by two of 5 m, beams
  // along every axis and a slab in every bay, analysed and designed from the menu.
  bool TallBuilding(int32_t storeys) {
    for (int32_t i = 1; i < storeys; ++i) {
      char name[16];
      std::snprintf(name, sizeof name, "%d. KAT", static_cast<int>(i));
      AddStorey(name);
    }
    for (int32_t i = 0; i < storeys; ++i) LoadsTest::Storey(i)->SetHeight(kHeight);
    project_->RecomputeElevations();
    for (int32_t i = 0; i < storeys; ++i) {
      CDrawingWnd* plan = LoadsTest::Storey(i)->GetWindow();
      for (int32_t x = 0; x <= 3; ++x)
        for (int32_t y = 0; y <= 2; ++y) AddColumn(plan, {5.0 * x, 5.0 * y}, 0.4, 0.4);
      std::vector<std::vector<CBeam*>> alongX(3), alongY(4);
      for (int32_t y = 0; y <= 2; ++y)
        for (int32_t x = 0; x < 3; ++x) alongX[y].push_back(AddBeam(plan, {5.0 * x, 5.0 * y}, {5.0 * x + 5, 5.0 * y}));
      for (int32_t x = 0; x <= 3; ++x)
        for (int32_t y = 0; y < 2; ++y) alongY[x].push_back(AddBeam(plan, {5.0 * x, 5.0 * y}, {5.0 * x, 5.0 * y + 5}));
      Regenerate(plan);
      for (int32_t x = 0; x < 3; ++x)
        for (int32_t y = 0; y < 2; ++y) {
          const double x0 = 5.0 * x, y0 = 5.0 * y;
          AddSlab(plan, {{x0, y0}, {x0 + 5, y0}, {x0 + 5, y0 + 5}, {x0, y0 + 5}},
                  {alongX[y][x], alongY[x + 1][y], alongX[y + 1][x], alongY[x][y]});
        }
      Regenerate(plan);
    }
    project_->m_analysisMode = 0;
    frame_->activeDrawingWindow = LoadsTest::Storey(storeys - 1)->GetWindow();
    frame_->SendMessage(WM_COMMAND, ID_STRUCT_ANALYSIS_AND_DESIGN, 0);
    return MessageBoxes().empty();
  }

  // The column report from the menu, as the viewer reads its file.
  ReportDocument ColumnReport() {
    project_->m_codeEdition = 1;
    frame_->activeDrawingWindow = LoadsTest::Storey(0)->GetWindow();
    frame_->SendMessage(WM_COMMAND, ID_REPORT_COLUMNS, 0);
    ReportDocument document;
    EXPECT_TRUE(ReadReportDocument(REPORT_COMMAND_FILE, document));
    EXPECT_TRUE(document.complete);
    return document;
  }

  // The detailed concrete take-off from the menu, as the viewer reads its file.
  ReportDocument ConcreteTakeOff() {
    orv::testing::ScriptModalDialog([](HWND dialog) {
      ::CheckDlgButton(dialog, IDC_QR_FORMWORK, BST_UNCHECKED);
      ::CheckDlgButton(dialog, IDC_QR_CONCRETE, BST_CHECKED);
      ::CheckDlgButton(dialog, IDC_QR_REBAR, BST_UNCHECKED);
      for (int radio :
           {IDC_QR_BY_STOREY_AND_ELEMENT, IDC_QR_BY_STOREY, IDC_QR_BY_ELEMENT, IDC_QR_BY_ELEMENT_AND_STOREY})
        ::CheckDlgButton(dialog, radio, BST_UNCHECKED);
      ::CheckDlgButton(dialog, IDC_QR_DETAILED, BST_CHECKED);
      ::SendMessageA(::GetDlgItem(dialog, IDC_QR_SELECT_ALL), BM_CLICK, 0, 0);
      ::SendMessageA(::GetDlgItem(dialog, IDC_QR_CREATE_REPORT), BM_CLICK, 0, 0);
    });
    frame_->activeDrawingWindow = LoadsTest::Storey(0)->GetWindow();
    frame_->SendMessage(WM_COMMAND, ID_REPORT_QUANTITIES, 0);
    EXPECT_EQ(0u, orv::testing::PendingModalScripts());
    ReportDocument document;
    EXPECT_TRUE(ReadReportDocument(REPORT_COMMAND_FILE, document));
    EXPECT_TRUE(document.complete);
    return document;
  }

  // The names of the columns that stand as columns, once for each such column.
  std::multiset<std::string> ColumnNames() const {
    const std::vector<std::string> names = StandingColumnNames();
    return {names.begin(), names.end()};
  }

  // The report's text area on the PDF printer's paper: its left and right margins and a millimetre, in device units.
  struct Paper {
    int32_t left, right;
    double mm;
  };
  static Paper PaperOf(const ReportDocument& report, CDC& printer) {
    const double mm = printer.GetDeviceCaps(LOGPIXELSX) / 25.4;
    return Paper{static_cast<int32_t>(report.margins[0] * mm + 0.5),
                 printer.GetDeviceCaps(HORZRES) - static_cast<int32_t>(report.margins[2] * mm + 0.5), mm};
  }

  // Every page's texts within the margins and apart, every line of cells starting at the left margin (a row never
  // goes on in a second line), and every column listed in both tables; the page `golden` drawn as the preview draws
  // it is the golden picture `name`.
  void CheckPages(const ReportDocument& report, int32_t golden, const std::string& name) {
    CDC printer;
    ASSERT_TRUE(printer.CreateDC("PDF", orv::platform::kPdfPrinterName, "FILE:", nullptr));
    const CReportLayout layout(report, printer.GetSafeHdc());
    const auto [left, right, mm] = PaperOf(report, printer);
    const std::multiset<std::string> names = ColumnNames();
    ASSERT_FALSE(names.empty());
    std::multiset<std::string> listed;
    for (int32_t index = 0; index < layout.PageCount(); ++index) {
      SCOPED_TRACE("page " + std::to_string(index + 1));
      const ReportPage& page = layout.Page(index);
      EXPECT_TRUE(orv::testing::TextsKeepApartWithinTheMargins(report, page, left, right));
      int32_t lineY = -1;
      for (const ReportTextItem& item : page.texts) {
        if (item.font != REPORT_FONT_DATA || item.text.empty()) continue;
        if (item.y != lineY) {
          EXPECT_LT(item.x - left, mm) << item.text << " begins a line away from the margin";
        }
        lineY = item.y;
        if (names.count(item.text)) listed.insert(item.text);
      }
    }
    for (const std::string& column : names) EXPECT_EQ(2 * names.count(column), listed.count(column)) << column;
    ASSERT_LT(golden, layout.PageCount());
    HDC sheet = orv::testing::DrawReportSheet(layout, golden, printer.GetSafeHdc(), 1240);
    EXPECT_TRUE(MatchesGolden(sheet, name));
    orv::testing::DeleteReportSheet(sheet);
    printer.DeleteDC();
  }
};

TEST_F(ReportPages, TheDesignedBuildingsColumnsStandApartWithinThePage) {
  ASSERT_TRUE(DesignBuilding());
  const ReportDocument report = ColumnReport();
  CheckPages(report, 0, "reports/column-report-designed-building");
  for (const auto& box : MessageBoxes()) ADD_FAILURE() << box.text;
}

TEST_F(ReportPages, TheTakeOffsHeightsStandApartFromTheTotals) {
  ASSERT_TRUE(DesignBuilding());
  const ReportDocument report = ConcreteTakeOff();
  CDC printer;
  ASSERT_TRUE(printer.CreateDC("PDF", orv::platform::kPdfPrinterName, "FILE:", nullptr));
  const CReportLayout layout(report, printer.GetSafeHdc());
  const Paper paper = PaperOf(report, printer);
  // The column titles, the heights' and the totals' among them, on one line at the top of every page.
  std::multiset<std::string> totals;
  for (int32_t index = 0; index < layout.PageCount(); ++index) {
    SCOPED_TRACE("page " + std::to_string(index + 1));
    const ReportPage& page = layout.Page(index);
    EXPECT_TRUE(orv::testing::TextsKeepApartWithinTheMargins(report, page, paper.left, paper.right));
    std::set<int32_t> titleLines;
    for (const ReportTextItem& item : page.texts) {
      if (item.font == REPORT_FONT_HEADER) titleLines.insert(item.y);
      if (item.text.ends_with(" TOPLAM")) totals.insert(item.text);
    }
    EXPECT_EQ(1u, titleLines.size());
  }
  EXPECT_GT(totals.count("KAT TOPLAM"), 0u);
  EXPECT_GT(totals.count("PROJE TOPLAM"), 0u);
  EXPECT_EQ(totals.count("GENEL TOPLAM"), 1u);
  for (const auto& box : MessageBoxes()) ADD_FAILURE() << box.text;
}

TEST_F(ReportPages, ATwentyStoreyBuildingsColumnsStandApartOnEveryPage) {
  ASSERT_TRUE(TallBuilding(20));
  const ReportDocument report = ColumnReport();
  CheckPages(report, 1, "reports/column-report-twenty-storeys");
  for (const auto& box : MessageBoxes()) ADD_FAILURE() << box.text;
}

}  // namespace
