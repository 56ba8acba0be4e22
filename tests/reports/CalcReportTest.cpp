// The calculation report's frame: its page settings and page header byte for byte, the selected report's order and
// progress, and the reports that are refused before they start.
#include "reports/CalcReport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "reports/PreReportCheck.h"
#include "reports/ReportsLayerServices.h"
#include "resources/reports.h"
#include "structure/Slab.h"
#include "tests/reports/DesignedBuildingReportFixture.h"
#include "tests/reports/ReportsFixture.h"
#include "tests/reports/SectionsFixture.h"
#include "ui/ProgressDlg.h"

namespace {

using orv::testing::ExpectMessageBox;
using orv::testing::MessageBoxes;

class CalcReport : public orv::testing::ReportsTest {
 protected:
  void SetUp() override {
    ReportsTest::SetUp();
    std::memset(g_designSettings->m_calcReport.m_sections, 0, sizeof g_designSettings->m_calcReport.m_sections);
  }
  // The frame's lines before the sections, with the data font and the page header's people line.
  static std::vector<std::string> Opening(const char* dataFont, const std::string& people) {
    return {"ORV_SETTING_PAGE_MARGIN",
            "15",
            "10",
            "5",
            "10",
            "ORV_SETTING_PAGE_HEADER_FONT",
            "4",
            "2",
            "700",
            "1",
            "0",
            "0",
            "Times New Roman",
            "ORV_SETTING_TITLE_FONT",
            "4",
            "2",
            "700",
            "0",
            "0",
            "0",
            "Times New Roman",
            "ORV_SETTING_SUB_TITLE_FONT",
            "4",
            "1",
            "700",
            "0",
            "0",
            "0",
            "Times New Roman",
            "ORV_SETTING_HEADER_FONT",
            "3",
            "1",
            "700",
            "0",
            "0",
            "0",
            "Times New Roman",
            "ORV_SETTING_DATA_FONT",
            dataFont,
            "1",
            "400",
            "0",
            "0",
            "0",
            "Times New Roman",
            "ORV_CMD_INITIALIZE_REPORT",
            "ORV_CMD_ADD_PAGE_HEADER_LINE",
            "orvSTATİK WPX 99 - Betonarme Yapı Statik Hesap Raporu",
            "ORV_CMD_ADD_PAGE_HEADER_LINE",
            "",
            "ORV_CMD_ADD_PAGE_HEADER_LINE",
            people,
            "ORV_CMD_ADD_PAGE_HEADER_LINE",
            "Proje               :    Deneme Binası",
            "ORV_CMD_ADD_TAB",
            "0",
            "ORV_CMD_END_INITIALIZE"};
  }
};

TEST_F(CalcReport, ASelectedReportWithoutSectionsHasItsFrameAndStartsTheViewer) {
  struct Case {
    bool large;
    const char* dataFont;
  };
  // Forty characters: the name is cut where "Projeyi Yapan :    " and it reach fifty.
  const std::string designer = "Ahmet Mühendis Yılmaz Çelik Öztürk İnşa.";
  ASSERT_EQ(40u, designer.size());
  for (const Case& c : {Case{true, "3"}, Case{false, "2"}}) {
    SCOPED_TRACE(c.dataFont);
    CCalcReportSettings& settings = g_designSettings->m_calcReport;
    settings.m_largeFont = c.large;
    std::snprintf(settings.m_designer, sizeof settings.m_designer, "%s", designer.c_str());
    std::snprintf(settings.m_checker, sizeof settings.m_checker, "%s", "Veli Kontrolcü");
    std::remove(RecordPath("orvrpt2").c_str());
    RunSelectedReports(Storey(0)->GetWindow());
    const std::string people = "Projeyi Yapan :    " + designer.substr(0, 31) + "    Proje Kontrol :    Veli Kontrolcü";
    std::vector<std::string> expected = Opening(c.dataFont, people);
    expected.push_back("ORV_CMD_END_REPORT");
    EXPECT_EQ(CrLf(expected), ReadBytes(ProgramPath(REPORT_COMMAND_FILE)));
    EXPECT_EQ(50u, people.find("    Proje Kontrol"));
    // The check is off: the viewer is asked to show the report.
    const auto viewer = Recorded("orvrpt2");
    ASSERT_TRUE(viewer);
    ASSERT_EQ(3u, viewer->size());
    EXPECT_EQ("view", (*viewer)[2]);
  }
  EXPECT_TRUE(MessageBoxes().empty());
}

TEST_F(CalcReport, TheSelectedReportVisitsEverySwitchAndStopsItsProgressAt24Of35) {
  const std::vector<int32_t> order(CCalcReport::SelectedSectionOrder(),
                                   CCalcReport::SelectedSectionOrder() + CALC_REPORT_SWITCH_COUNT);
  EXPECT_EQ(
      (std::vector<int32_t>{4, 1, 0, 2, 6, 3, 5, 19, 12, 15, 16, 17, 7, 8, 21, 11, 20, 23, 14, 18, 13, 10, 9, 22}),
      order);
  std::memset(g_designSettings->m_calcReport.m_sections, 1, sizeof g_designSettings->m_calcReport.m_sections);
  // A report of the selected members, with none selected: every section has nothing to write.
  g_designSettings->m_calcReport.m_selectedOnly = 1;
  {
    ::CCalcReport report(Storey(0)->GetWindow());
    report.WriteSelectedSections();
    CProgressDlg* progress = report.GetProgress()->Dialog();
    ASSERT_NE(nullptr, progress);
    EXPECT_STREQ("Rapor oluşturuluyor.", progress->GetLineText(0));
    EXPECT_EQ(24, progress->Step(0));
  }
  // The report is its frame.
  std::vector<std::string> expected = Opening("3", "Projeyi Yapan :         Proje Kontrol :     ");
  expected.push_back("ORV_CMD_END_REPORT");
  EXPECT_EQ(CrLf(expected), ReadBytes(ProgramPath(REPORT_COMMAND_FILE)));
}

// The sections fixture's building records: storeys, loads and earthquake results, enough for several sections to
// write their tables.
class CalcReportOrder : public orv::testing::ReportSectionsTest {
 protected:
  // The text of each title the lines set, in order.
  static std::vector<std::string> Titles(const std::vector<std::string>& lines) {
    std::vector<std::string> titles;
    for (size_t i = 0; i + 1 < lines.size(); ++i)
      if (lines[i] == "ORV_CMD_SET_TITLE" && !lines[i + 1].empty()) titles.push_back(lines[i + 1]);
    return titles;
  }
};

TEST_F(CalcReportOrder, TheSelectedReportWritesTheSectionsSwitchedOnInItsOwnOrder) {
  // Each section alone, by its switch: the first title it sets, where no other section starts with the same one.
  // The frame's own sections are left out: the fixture's storeys hold no member, and a frame of none is refused.
  const auto framed = [](int32_t section) { return section == 4 || section == 5 || section == 6; };
  std::map<std::string, std::vector<int32_t>> owners;
  for (int32_t section = 0; section < CALC_REPORT_SWITCH_COUNT; ++section) {
    if (framed(section)) continue;
    const std::vector<std::string> titles = Titles(Body([section](::CCalcReport& report) {
      report.WriteSection(section);
    }));
    if (!titles.empty()) owners[titles.front()].push_back(section);
  }
  std::map<int32_t, std::string> titleOf;
  for (const auto& [title, sections] : owners)
    if (sections.size() == 1) titleOf[sections.front()] = title;
  ASSERT_GE(titleOf.size(), 4u) << "enough sections write a title of their own to show an order";
  // Every section switched on but the first one that writes a title.
  const int32_t off = titleOf.begin()->first;
  std::memset(g_designSettings->m_calcReport.m_sections, 1, sizeof g_designSettings->m_calcReport.m_sections);
  g_designSettings->m_calcReport.m_sections[off] = 0;
  for (int32_t section = 0; section < CALC_REPORT_SWITCH_COUNT; ++section)
    if (framed(section)) g_designSettings->m_calcReport.m_sections[section] = 0;
  const std::vector<std::string> written = Titles(Body([](::CCalcReport& report) { report.WriteSelectedSections(); }));
  const int32_t order[] = {4, 1, 0, 2, 6, 3, 5, 19, 12, 15, 16, 17, 7, 8, 21, 11, 20, 23, 14, 18, 13, 10, 9, 22};
  std::vector<std::string> expected;
  for (int32_t section : order)
    if (section != off && titleOf.count(section)) expected.push_back(titleOf[section]);
  std::vector<std::string> seen;
  for (const std::string& title : written)
    if (std::any_of(titleOf.begin(), titleOf.end(), [&](const auto& entry) { return entry.second == title; }) &&
        std::find(seen.begin(), seen.end(), title) == seen.end())
      seen.push_back(title);
  EXPECT_EQ(expected, seen);
  EXPECT_EQ(written.end(), std::find(written.begin(), written.end(), titleOf[off])) << "switched off: " << off;
}

// The designed building, analysed and designed through the structural menu: every section has members or results
// to list, so that each writes a title of its own.
class CalcReportOrderOnADesignedBuilding : public orv::testing::DesignedBuildingReportTest {
 protected:
  // The titles the report of the sections sets, in order.
  std::vector<std::string> Titles(const std::function<void(::CCalcReport&)>& write) {
    {
      ::CCalcReport report(LoadsTest::Storey(0)->GetWindow());
      write(report);
    }
    std::ifstream in(ProgramPath(REPORT_COMMAND_FILE), std::ios::binary);
    const std::string text(std::istreambuf_iterator<char>(in), {});
    std::vector<std::string> lines, titles;
    for (size_t at = 0; at < text.size();) {
      const size_t end = text.find("\r\n", at);
      if (end == std::string::npos) break;
      lines.push_back(text.substr(at, end - at));
      at = end + 2;
    }
    for (size_t i = 0; i + 1 < lines.size(); ++i)
      if ((lines[i] == "ORV_CMD_SET_TITLE" || lines[i] == "ORV_CMD_SET_SUB_TITLE") && !lines[i + 1].empty())
        titles.push_back(lines[i + 1]);
    return titles;
  }
};

TEST_F(CalcReportOrderOnADesignedBuilding, EverySectionHasATitleOfItsOwnAndTheSelectedReportKeepsTheirOrder) {
  Building();
  // The upper storey's ribbed slab made waffle, so that both joist sections have members; the building analysed by
  // mode superposition, so that the dynamic analysis has its pages.
  ForEach<CDrawObject>(LoadsTest::Storey(0)->GetWindow()->GetObjectTable(), [](CDrawObject* object) {
    if (auto* slab = dynamic_cast<CSlab*>(object); slab && slab->m_construction == SLAB_RIBBED)
      slab->m_construction = SLAB_WAFFLE;
  });
  ASSERT_TRUE(AnalyseAndDesign(1));
  g_designSettings->m_project.m_checkBeforeReport = 0;
  g_designSettings->m_calcReport.m_activeStoreyOnly = 0;
  g_designSettings->m_calcReport.m_selectedOnly = 0;
  // Each section alone, by its switch: the first title it sets. The switch of index 22 has a writer that writes
  // nothing, not even its opening.
  constexpr int32_t kSilent = 22;
  std::vector<std::string> titleOf(CALC_REPORT_SWITCH_COUNT);
  for (int32_t section = 0; section < CALC_REPORT_SWITCH_COUNT; ++section) {
    const std::vector<std::string> titles = Titles([section](::CCalcReport& report) { report.WriteSection(section); });
    if (section == kSilent) {
      EXPECT_TRUE(titles.empty()) << titles.front();
      continue;
    }
    ASSERT_FALSE(titles.empty()) << "section " << section << " sets no title";
    titleOf[static_cast<size_t>(section)] = titles.front();
  }
  for (int32_t a = 0; a < CALC_REPORT_SWITCH_COUNT; ++a)
    for (int32_t b = a + 1; b < CALC_REPORT_SWITCH_COUNT; ++b)
      if (a != kSilent && b != kSilent) {
        EXPECT_NE(titleOf[static_cast<size_t>(a)], titleOf[static_cast<size_t>(b)]) << a << " and " << b;
      }
  // Every section switched on: each first title once, in the report's own order.
  std::memset(g_designSettings->m_calcReport.m_sections, 1, sizeof g_designSettings->m_calcReport.m_sections);
  const std::vector<std::string> written = Titles([](::CCalcReport& report) { report.WriteSelectedSections(); });
  const int32_t order[] = {4, 1, 0, 2, 6, 3, 5, 19, 12, 15, 16, 17, 7, 8, 21, 11, 20, 23, 14, 18, 13, 10, 9, 22};
  std::vector<std::string> expected, seen;
  for (int32_t section : order)
    if (section != kSilent) expected.push_back(titleOf[static_cast<size_t>(section)]);
  for (const std::string& title : written)
    if (!title.empty() && std::find(titleOf.begin(), titleOf.end(), title) != titleOf.end() &&
        std::find(seen.begin(), seen.end(), title) == seen.end())
      seen.push_back(title);
  EXPECT_EQ(expected, seen);
  // A section switched off is left out.
  g_designSettings->m_calcReport.m_sections[order[5]] = 0;
  const std::vector<std::string> without = Titles([](::CCalcReport& report) { report.WriteSelectedSections(); });
  EXPECT_EQ(without.end(), std::find(without.begin(), without.end(), titleOf[static_cast<size_t>(order[5])]));
}

TEST_F(CalcReport, AnActiveStoreyReportWithoutAStoreyWindowIsRefused) {
  g_designSettings->m_calcReport.m_activeStoreyOnly = 1;
  ExpectMessageBox(IDOK, "Aktif pencere bir kat penceresi değildir");
  RunSelectedReports(nullptr);
  EXPECT_EQ(1u, MessageBoxes().size());
  EXPECT_FALSE(Exists(ProgramPath(REPORT_COMMAND_FILE)));
  EXPECT_FALSE(Recorded("orvrpt2", false));
}

TEST_F(CalcReport, AReportWhoseFileCannotBeMadeIsSaidOnceAndAbandoned) {
  orv::testing::ReportsShell shell(WindowsPathFromHost(ProgramPath("yok")));
  CShellServices* saved = &ShellServices();
  SetShellServices(&shell);
  g_designSettings->m_project.m_checkBeforeReport = 1;
  project_->m_analysisDone = {0, 0, 0};
  ExpectMessageBox(IDOK, "Rapor oluşturulurken hata");
  {
    ::CCalcReport report(Storey(0)->GetWindow());
    EXPECT_TRUE(report.IsAbandoned());
    report.WriteSelectedSections();
  }
  SetShellServices(saved);
  // No check ran (it would have shown its findings) and nothing started.
  EXPECT_EQ(1u, MessageBoxes().size());
  EXPECT_FALSE(Exists(ProgramPath(SECTION_ADEQUACY_LIST)));
  EXPECT_FALSE(Recorded("orvrpt2", false));
}

TEST_F(CalcReport, MemberSectionsTakeTheStoreysOfTheScope) {
  CStory* lower = Storey(0);
  AddStorey("2. KAT");
  CStory* upper = Storey(0);
  upper->m_reportFlag = 0;
  {
    ::CCalcReport report(lower->GetWindow());
    EXPECT_FALSE(report.TakesStorey(upper));
    EXPECT_TRUE(report.TakesStorey(lower));
    report.m_activeStoreyOnly = true;
    EXPECT_FALSE(report.TakesStorey(upper));
    EXPECT_TRUE(report.TakesStorey(lower));
    report.m_selectedOnly = true;
    EXPECT_TRUE(report.TakesStorey(upper));
    report.Abandon();
  }
  EXPECT_FALSE(Recorded("orvrpt2", false));
}

}  // namespace
