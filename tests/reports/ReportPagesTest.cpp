// The reports as the viewer lays them out on A4 by its own pages, made from the menu after "Analiz+Betonarme": the
// column and single-footing reports of the designed building and the column report of a 20-storey building, each
// column and footing by a name of its own, listed once in each table on a line of its own; every report of the
// designed building and its take-offs in every mode, each text within the margins, the fields of a line two
// spaces clear of each other, and each take-off's column titles over their numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "foundation/ObjectSetWalk.h"
#include "model/DesignSettings.h"
#include "model/Story.h"
#include "platform/graphics/Printers.h"
#include "platform/testing/Golden.h"
#include "platform/testing/ModalScript.h"
#include "reports/QuantityReport.h"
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

// The A2-A3 check's menu item.
constexpr UINT kReportPagesA2A3Item = 40015;

class ReportPages : public orv::testing::DesignedBuildingReportTest {
 protected:
  void SetUp() override {
    DesignedBuildingReportTest::SetUp();
    // The report's file is read here; no list of sections to show.
    g_designSettings->m_project.m_checkBeforeReport = 0;
  }

  // The designed building with a name of its own for every column, S1 onwards storey by storey, analysed and
  // designed by the earthquake method given.
  bool NamedBuilding(int32_t method = 0) {
    Building();
    int32_t number = 0;
    for (int32_t i = 0; i < project_->GetStoryCount(); ++i)
      ForEach<CDrawObject>(LoadsTest::Storey(i)->GetWindow()->GetObjectTable(), [&](CDrawObject* object) {
        if (object->GetKind() != KIND_COLUMN) return;
        char name[16];
        std::snprintf(name, sizeof name, "S%d", static_cast<int>(++number));
        object->SetEntityId(name);
      });
    return AnalyseAndDesign(method);
  }

  // A building of `storeys` storeys, each a frame of 40 × 40 columns on a grid of three bays by two of 5 m, beams
  // along every axis and a slab in every bay, analysed and designed from the menu; its columns S101 to S112 in the
  // top storey, S201 onwards in the next and so on.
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
      int32_t number = 0;
      for (int32_t x = 0; x <= 3; ++x)
        for (int32_t y = 0; y <= 2; ++y) {
          char name[16];
          std::snprintf(name, sizeof name, "S%d", static_cast<int>(100 * (i + 1) + ++number));
          AddColumn(plan, {5.0 * x, 5.0 * y}, 0.4, 0.4)->SetEntityId(name);
        }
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

  // The report of a menu item, as the viewer reads its file.
  ReportDocument MenuReport(UINT item) {
    frame_->activeDrawingWindow = LoadsTest::Storey(0)->GetWindow();
    frame_->SendMessage(WM_COMMAND, item, 0);
    return CommandFile();
  }
  ReportDocument CommandFile() {
    ReportDocument document;
    EXPECT_TRUE(ReadReportDocument(REPORT_COMMAND_FILE, document));
    EXPECT_TRUE(document.complete);
    return document;
  }

  // The column report under the 1997 code, as the viewer reads its file.
  ReportDocument ColumnReport() {
    project_->m_codeEdition = 1;
    return MenuReport(ID_REPORT_COLUMNS);
  }

  // The take-off from the menu in the mode of the radio given, of the reports whose boxes are given (the position
  // lists among them), of every element group; as the viewer reads its file.
  ReportDocument TakeOff(int mode, std::vector<int> reports) {
    orv::testing::ScriptModalDialog([mode, reports](HWND dialog) {
      for (int box : {IDC_QR_FORMWORK, IDC_QR_CONCRETE, IDC_QR_REBAR, IDC_QR_POSITION_LIST}) {
        const bool on = std::find(reports.begin(), reports.end(), box) != reports.end();
        ::CheckDlgButton(dialog, box, on ? BST_CHECKED : BST_UNCHECKED);
      }
      for (int radio : {IDC_QR_DETAILED, IDC_QR_BY_STOREY_AND_ELEMENT, IDC_QR_BY_STOREY, IDC_QR_BY_ELEMENT,
                        IDC_QR_BY_ELEMENT_AND_STOREY})
        ::CheckDlgButton(dialog, radio, radio == mode ? BST_CHECKED : BST_UNCHECKED);
      ::SendMessageA(::GetDlgItem(dialog, IDC_QR_SELECT_ALL), BM_CLICK, 0, 0);
      ::SendMessageA(::GetDlgItem(dialog, IDC_QR_CREATE_REPORT), BM_CLICK, 0, 0);
    });
    frame_->activeDrawingWindow = LoadsTest::Storey(0)->GetWindow();
    frame_->SendMessage(WM_COMMAND, ID_REPORT_QUANTITIES, 0);
    EXPECT_EQ(0u, orv::testing::PendingModalScripts());
    return CommandFile();
  }

  // The A2-A3 check of the upper storey along the axis y = 2, cut by a line across the first slab.
  ReportDocument A2A3Report() {
    orv::testing::SelectA2A3AxisAndCut(LoadsTest::Storey(0)->GetWindow());
    orv::testing::ScriptModalDialog([](HWND dialog) {
      ::SendMessageA(::GetDlgItem(dialog, IDC_A2A3_TOP), BM_CLICK, 0, 0);
      ::SetDlgItemTextA(dialog, IDC_A2A3_DELTA, "0");
      ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
    ReportDocument document = MenuReport(kReportPagesA2A3Item);
    EXPECT_EQ(0u, orv::testing::PendingModalScripts());
    return document;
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

  // Every page's texts within the margins and apart, its fields two spaces apart, each of the names on a line of its
  // own as often as `names` holds it (a member listed once in each of its tables), and with `fromTheMargin` every
  // line of cells starting at the left margin (a row never goes on in a second line); the page `golden` drawn as the
  // preview draws it is the golden picture `name`.
  void CheckPages(const ReportDocument& report, const std::multiset<std::string>& names, bool fromTheMargin,
                  int32_t golden, const std::string& name) {
    CDC printer;
    ASSERT_TRUE(printer.CreateDC("PDF", orv::platform::kPdfPrinterName, "FILE:", nullptr));
    const CReportLayout layout(report, printer.GetSafeHdc());
    const auto [left, right, mm] = PaperOf(report, printer);
    ASSERT_FALSE(names.empty());
    std::multiset<std::string> listed;
    for (int32_t index = 0; index < layout.PageCount(); ++index) {
      SCOPED_TRACE("page " + std::to_string(index + 1));
      const ReportPage& page = layout.Page(index);
      EXPECT_TRUE(orv::testing::TextsKeepApartWithinTheMargins(report, page, left, right));
      EXPECT_TRUE(orv::testing::FieldsStandApart(report, page, 2));
      std::map<int32_t, int32_t> namesOnLine;
      int32_t lineY = -1;
      for (const ReportTextItem& item : page.texts) {
        if (item.font != REPORT_FONT_DATA || item.text.empty()) continue;
        if (item.y != lineY && fromTheMargin) {
          EXPECT_LT(item.x - left, mm) << item.text << " begins a line away from the margin";
        }
        lineY = item.y;
        if (names.count(item.text)) {
          listed.insert(item.text);
          EXPECT_EQ(1, ++namesOnLine[item.y]) << item.text << " shares its line with another member";
        }
      }
    }
    EXPECT_EQ(names, listed);
    ASSERT_LT(golden, layout.PageCount());
    HDC sheet = orv::testing::DrawReportSheet(layout, golden, printer.GetSafeHdc(), 1240);
    EXPECT_TRUE(MatchesGolden(sheet, name));
    orv::testing::DeleteReportSheet(sheet);
    printer.DeleteDC();
  }

  // Each name twice: once in each of the column report's two tables.
  static std::multiset<std::string> Twice(const std::vector<std::string>& names) {
    std::multiset<std::string> twice;
    for (const std::string& name : names) twice.insert({name, name});
    return twice;
  }

  // Whether a text is a number as the report writes one.
  static bool IsNumber(const std::string& text) {
    if (text.empty()) return false;
    char* end = nullptr;
    std::strtod(text.c_str(), &end);
    return end && *end == '\0';
  }

  // The column titles of a report's pages, each with the ink of the numbers under it on every page it heads: the
  // numbers whose middle lies nearer its middle than any other title's of the line of titles last above them.
  class TitlesOverNumbers {
   public:
    explicit TitlesOverNumbers(const ReportDocument& report) : m_meter(report) {}

    void Add(const ReportPage& page) {
      std::map<int32_t, std::vector<std::pair<const ReportTextItem*, orv::testing::ReportInk>>> lines;  // by top
      for (const ReportTextItem& item : page.texts)
        if (item.font == REPORT_FONT_HEADER && !item.text.empty()) lines[item.y].emplace_back(&item, m_meter.Of(item));
      for (const ReportTextItem& item : page.texts) {
        if (item.font != REPORT_FONT_DATA || !IsNumber(item.text)) continue;
        auto line = lines.upper_bound(item.y);
        if (line == lines.begin()) continue;
        --line;
        const orv::testing::ReportInk ink = m_meter.Of(item);
        const std::pair<const ReportTextItem*, orv::testing::ReportInk>* nearest = nullptr;
        for (const auto& title : line->second)
          if (!nearest ||
              std::abs(Middle(title.second) - Middle(ink)) < std::abs(Middle(nearest->second) - Middle(ink)))
            nearest = &title;
        Title& title = m_titles[{nearest->first->text, nearest->second.left}];
        title.ink = nearest->second;
        title.left = std::min(title.left, ink.left);
        title.right = std::max(title.right, ink.right);
      }
    }

    // Every title over its numbers: its middle within their ink, or (a column of kind 1) beginning where they begin.
    ::testing::AssertionResult Check() const {
      std::string faults;
      for (const auto& [key, title] : m_titles) {
        const int32_t middle = Middle(title.ink);
        if (middle >= title.left && middle <= title.right) continue;
        if (std::abs(title.ink.left - title.left) <= title.ink.space) continue;
        faults += "\"" + key.first + "\" stands at " + std::to_string(middle) + ", its numbers from " +
                  std::to_string(title.left) + " to " + std::to_string(title.right) + "\n";
      }
      if (faults.empty()) return ::testing::AssertionSuccess();
      return ::testing::AssertionFailure() << faults;
    }

   private:
    struct Title {
      orv::testing::ReportInk ink;
      int32_t left = INT32_MAX, right = INT32_MIN;  // of its numbers
    };
    static int32_t Middle(const orv::testing::ReportInk& ink) { return (ink.left + ink.right) / 2; }

    orv::testing::ReportInkMeter m_meter;
    std::map<std::pair<std::string, int32_t>, Title> m_titles;  // by text and place
  };
};

TEST_F(ReportPages, TheDesignedBuildingsColumnsStandApartWithinThePage) {
  ASSERT_TRUE(NamedBuilding());
  const std::vector<std::string> names = StandingColumnNames();
  ASSERT_EQ(names.size(), std::set<std::string>(names.begin(), names.end()).size()) << "two columns share a name";
  CheckPages(ColumnReport(), Twice(names), true, 0, "reports/column-report-designed-building");
  for (const auto& box : MessageBoxes()) ADD_FAILURE() << box.text;
}

TEST_F(ReportPages, TheDesignedBuildingsFootingsStandApartWithinThePage) {
  ASSERT_TRUE(NamedBuilding());
  // Each footing in the table of the loads its column brings, by its column's name and its own (the lines of the
  // column's moments under it begin past the empty cells of the names and the place), and in the table of its design
  // by its own.
  std::multiset<std::string> names;
  ForEach<CDrawObject>(LoadsTest::Storey(1)->GetWindow()->GetObjectTable(), [&](CDrawObject* object) {
    if (object->GetKind() != KIND_SINGLE_FOOTING) return;
    std::string footing, column;
    GetMemberDisplayName(object, footing);
    GetMemberDisplayName(object->GetParent(0), column);
    names.insert({column + "(" + footing + ")", footing});
  });
  ASSERT_EQ(4u, names.size());
  CheckPages(MenuReport(ID_REPORT_SINGLE_FOOTINGS), names, false, 0, "reports/single-footing-report-designed-building");
  for (const auto& box : MessageBoxes()) ADD_FAILURE() << box.text;
}

TEST_F(ReportPages, EveryReportOfTheDesignedBuildingKeepsItsFieldsApartAndItsTitlesOverTheirNumbers) {
  // Analysed by mode superposition under the 1997 code, so that the dynamic analysis and the code's general report
  // have their pages.
  project_->m_codeEdition = 1;
  ASSERT_TRUE(NamedBuilding(1));
  CDC printer;
  ASSERT_TRUE(printer.CreateDC("PDF", orv::platform::kPdfPrinterName, "FILE:", nullptr));
  // Each report laid out as soon as it is written, the next report taking its file: every page's texts within the
  // margins and its fields apart; a take-off's numbers, each column's under its title.
  const auto check = [&](const std::string& name, const ReportDocument& report, bool takeOff) {
    SCOPED_TRACE(name);
    const CReportLayout layout(report, printer.GetSafeHdc());
    const Paper paper = PaperOf(report, printer);
    TitlesOverNumbers titles(report);
    EXPECT_GT(layout.PageCount(), 0);
    bool cells = false, numbers = false;
    for (int32_t index = 0; index < layout.PageCount(); ++index) {
      SCOPED_TRACE("page " + std::to_string(index + 1));
      const ReportPage& page = layout.Page(index);
      EXPECT_TRUE(orv::testing::TextsKeepApartWithinTheMargins(report, page, paper.left, paper.right));
      EXPECT_TRUE(orv::testing::FieldsStandApart(report, page, 2));
      titles.Add(page);
      for (const ReportTextItem& item : page.texts) {
        cells = cells || (item.font == REPORT_FONT_DATA && !item.text.empty());
        numbers = numbers || (item.font == REPORT_FONT_DATA && IsNumber(item.text));
      }
    }
    EXPECT_TRUE(cells) << "the report has no cells";
    EXPECT_TRUE(titles.Check());
    if (takeOff) {
      EXPECT_TRUE(numbers) << "the take-off has no numbers";
    }
  };
  const std::pair<UINT, const char*> items[] = {
      {ID_REPORT_DYNAMIC_ANALYSIS, "dinamik"},
      {ID_REPORT_STOREY_INFO, "kat bilgileri"},
      {ID_REPORT_LATERAL_LOADS, "yatay yükler"},
      {ID_REPORT_STOREY_DISPLACEMENTS, "kat deplasmanları"},
      {ID_REPORT_FRAME_ELEMENTS, "çerçeve elemanları"},
      {ID_REPORT_END_FORCES, "uç kuvvetleri"},
      {ID_REPORT_JOINT_DISPLACEMENTS, "düğüm deplasmanları"},
      {ID_REPORT_SLABS, "döşemeler"},
      {ID_REPORT_BEAM_LOADS, "kiriş yükleri"},
      {ID_REPORT_BEAM_BARS, "kiriş donatıları"},
      {ID_REPORT_RAFTS, "radye"},
      {ID_REPORT_PANELS, "paneller"},
      {ID_REPORT_COLUMNS, "kolonlar"},
      {ID_REPORT_STRIP_FOOTINGS, "sürekli temeller"},
      {ID_REPORT_SINGLE_FOOTINGS, "tekil temeller"},
      {ID_REPORT_TIE_BEAMS, "bağ kirişleri"},
      {ID_REPORT_CODE_GENERAL, "yönetmelik genel"},
      {ID_REPORT_CODE_COLUMNS, "yönetmelik kolonlar"},
      {ID_REPORT_CODE_BEAMS, "yönetmelik kirişler"},
      {ID_REPORT_JOINT_SHEAR, "birleşim kesme"},
  };
  for (const auto& [item, name] : items) check(name, MenuReport(item), false);
  check("A2-A3", A2A3Report(), false);
  const std::pair<int, const char*> modes[] = {
      {IDC_QR_DETAILED, "detaylı metraj"},
      {IDC_QR_BY_STOREY, "kata göre metraj"},
      {IDC_QR_BY_ELEMENT, "elemanlara göre metraj"},
      {IDC_QR_BY_STOREY_AND_ELEMENT, "kata ve elemana göre metraj"},
      {IDC_QR_BY_ELEMENT_AND_STOREY, "elemana ve kata göre metraj"},
  };
  for (const auto& [mode, name] : modes)
    check(name, TakeOff(mode, {IDC_QR_FORMWORK, IDC_QR_CONCRETE, IDC_QR_REBAR, IDC_QR_POSITION_LIST}), true);
  printer.DeleteDC();
  for (const auto& box : MessageBoxes()) ADD_FAILURE() << box.text;
}

TEST_F(ReportPages, TheTakeOffsHeightsStandApartFromTheTotals) {
  ASSERT_TRUE(DesignBuilding());
  const ReportDocument report = TakeOff(IDC_QR_DETAILED, {IDC_QR_CONCRETE});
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
  const std::vector<std::string> names = StandingColumnNames();
  ASSERT_EQ(240u, std::set<std::string>(names.begin(), names.end()).size()) << "two columns share a name";
  CheckPages(ColumnReport(), Twice(names), true, 1, "reports/column-report-twenty-storeys");
  for (const auto& box : MessageBoxes()) ADD_FAILURE() << box.text;
}

}  // namespace
