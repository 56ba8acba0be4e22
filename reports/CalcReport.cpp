// The calculation report: the frame every calculation report shares (the command file with its margins, fonts and
// page header, the progress window, the check and the viewer at the end) and the report of the selected sections.
#include "reports/CalcReport.h"

#include <array>
#include <cstring>
#include <string>

#include "analysis/frame/FrameModel.h"
#include "foundation/TextUtils.h"
#include "model/DesignSettings.h"
#include "model/DrawObject.h"
#include "model/Project.h"
#include "model/Story.h"
#include "reports/PreReportCheck.h"
#include "resources/reports.h"
#include "shell/DrawingWnd.h"
#include "ui/ProgressDlg.h"

namespace {

using SectionWriter = void (*)(CCalcReport& report);

// The writer of each section, by switch index (then the A2-A3 check); null while the program has none, so that its
// switch writes nothing:
//   0 dynamic analysis, 1 storey data, 2 lateral loads, 3 storey displacements, 4 frame elements, 5 end forces,
//   6 joint displacements, 7 beam loads, 8 beam bars, 9 tie beams, 10 strip foundations, 11 columns, 12 slabs,
//   13 single footings, 14 panels, 15 joist loads, 16 ribbed joists (30), 17 waffle joists (40), 18 rafts,
//   19 code general report, 20 code columns, 21 code beams, 22 the section of menu id 12250, 23 joint shear,
//   24 the A2-A3 check.
constexpr std::array<SectionWriter, CALC_REPORT_SECTION_COUNT> kSectionWriters{
    [](CCalcReport& report) { report.WriteDynamicAnalysis(); },
    [](CCalcReport& report) { report.WriteStoreyInfo(); },
    [](CCalcReport& report) { report.WriteStoreyLateralLoads(); },
    [](CCalcReport& report) { report.WriteStoreyDisplacements(); },
    [](CCalcReport& report) { report.WriteFrameElements(); },
    [](CCalcReport& report) { report.WriteEndForces(); },
    [](CCalcReport& report) { report.WriteJointDisplacements(); },
    [](CCalcReport& report) { report.WriteBeamLoads(); },
    [](CCalcReport& report) { report.WriteBeamRebars(); },
    [](CCalcReport& report) { report.WriteTieBeams(); },
    [](CCalcReport& report) { report.WriteStripFootings(); },
    [](CCalcReport& report) { report.WriteColumns(); },
    [](CCalcReport& report) { report.WriteSlabs(); },
    [](CCalcReport& report) { report.WriteSingleFootings(); },
    [](CCalcReport& report) { report.WritePanels(); },
    [](CCalcReport& report) { report.WriteJoistLoads(); },
    [](CCalcReport& report) { report.WriteJoistRebars(30); },
    [](CCalcReport& report) { report.WriteJoistRebars(40); },
    [](CCalcReport& report) { report.WriteRafts(); },
    [](CCalcReport& report) { report.WriteCodeGeneral(); },
    [](CCalcReport& report) { report.WriteCodeColumns(); },
    [](CCalcReport& report) { report.WriteCodeBeams(); },
    [](CCalcReport& report) { report.WriteSection12250(); },
    [](CCalcReport& report) { report.WriteJointShear(); },
    [](CCalcReport& report) { report.WriteA2A3Check(); },
};

// The layout numbers of every cell of the calculation report.
constexpr int32_t kCellA = 0;
constexpr int32_t kCellB = 4;
// Rows show a storey by the start of its name.
constexpr size_t kStoreyLabelSize = 9;

// The order of the selected report, by switch index.
constexpr int32_t kSelectedOrder[CALC_REPORT_SWITCH_COUNT] = {4, 1, 0,  2,  6,  3,  5,  19, 12, 15, 16, 17,
                                                              7, 8, 21, 11, 20, 23, 14, 18, 13, 10, 9,  22};
// The progress range of the selected report: more than its steps, so the bar stops short of its end.
constexpr int32_t kSelectedProgressRange = 35;

// The page header's widths: the designer's half of its line, and a whole line.
constexpr size_t kHeaderHalf = 50;
constexpr size_t kHeaderLine = 100;

// The report's page settings: margins left, top, right, bottom, and the five fonts.
constexpr int32_t kMargins[4] = {15, 10, 5, 10};
struct CalcReportFont {
  const char* key;
  int32_t size;
  int32_t size2;
  bool bold;
  bool italic;
};
constexpr CalcReportFont kFonts[4] = {
    {"ORV_SETTING_PAGE_HEADER_FONT", 4, 2, true, true},
    {"ORV_SETTING_TITLE_FONT", 4, 2, true, false},
    {"ORV_SETTING_SUB_TITLE_FONT", 4, 1, true, false},
    {"ORV_SETTING_HEADER_FONT", 3, 1, true, false},
};
constexpr int32_t kLargeDataFont = 3;
constexpr int32_t kSmallDataFont = 2;

std::string ReportResText(UINT id) {
  char text[256];
  return CopyResString(text, sizeof text, id);
}

std::string CutToWidth(const std::string& text, size_t size) {
  return text.size() > size ? text.substr(0, size) : text;
}

}  // namespace

bool WriteReportOpening(CReportStream& stream, bool largeFont) {
  const CCalcReportSettings* settings = g_designSettings ? &g_designSettings->m_calcReport : nullptr;
  stream.SetPageMargin(kMargins[0], kMargins[1], kMargins[2], kMargins[3]);
  for (const CalcReportFont& font : kFonts)
    stream.WriteFont(font.key, font.size, font.size2, font.bold, false, font.italic);
  stream.WriteFont("ORV_SETTING_DATA_FONT", largeFont ? kLargeDataFont : kSmallDataFont, 1, false, false, false);
  if (stream.Failed()) {
    ShowMessageById(IDS_REPORT_FAILED, MB_OK | MB_ICONINFORMATION);
    return false;
  }

  stream.InitializeReport();
  stream.AddPageHeaderLineRes(IDS_REPORT_PRODUCT_TITLE);
  stream.AddPageHeaderLine("");
  const std::string designer = settings ? std::string(settings->m_designer, strnlen(settings->m_designer, 50)) : "";
  const std::string checker = settings ? std::string(settings->m_checker, strnlen(settings->m_checker, 50)) : "";
  std::string people = CutToWidth(ReportResText(IDS_REPORT_DESIGNER) + designer, kHeaderHalf);
  people += "    " + ReportResText(IDS_REPORT_CHECKER) + checker;
  stream.AddPageHeaderLine(CutToWidth(people, kHeaderLine).c_str());
  const CProject* project = GetOpenProject();
  const std::string name = project ? std::string(project->m_name, strnlen(project->m_name, PROJECT_NAME_SIZE)) : "";
  stream.AddPageHeaderLine(CutToWidth(ReportResText(IDS_REPORT_PROJECT) + name, kHeaderLine).c_str());
  stream.AddTab(0);
  stream.EndInitialize();
  return true;
}

CCalcReport::CCalcReport(CDrawingWnd* activeWindow)
    : m_stream(std::make_unique<CReportStream>()), m_activeWindow(activeWindow) {
  const CCalcReportSettings* settings = g_designSettings ? &g_designSettings->m_calcReport : nullptr;
  m_activeStoreyOnly = settings && settings->m_activeStoreyOnly;
  m_selectedOnly = settings && settings->m_selectedOnly;
  if (!WriteReportOpening(*m_stream, !settings || settings->m_largeFont)) {
    m_abandoned = true;
    return;
  }
  m_progress = std::make_unique<CProgressHolder>(1);
}

CCalcReport::~CCalcReport() {
  m_progress.reset();
  if (!m_abandoned) m_stream->Run(RunPreReportCheck());
}

// Sections

bool CCalcReport::HasSectionWriter(int32_t section) {
  return section >= 0 && section < CALC_REPORT_SECTION_COUNT && kSectionWriters[static_cast<size_t>(section)];
}

const int32_t* CCalcReport::SelectedSectionOrder() { return kSelectedOrder; }

bool CCalcReport::WriteSection(int32_t section) {
  if (m_abandoned || !HasSectionWriter(section)) return false;
  kSectionWriters[static_cast<size_t>(section)](*this);
  return true;
}

void CCalcReport::WriteSelectedSections() {
  if (m_abandoned) return;
  CProgressDlg* progress = m_progress ? m_progress->Dialog() : nullptr;
  if (progress) {
    progress->SetTextRes(IDS_REPORT_IN_PROGRESS, 0);
    progress->SetRange(kSelectedProgressRange);
  }
  const BYTE* switches = g_designSettings ? g_designSettings->m_calcReport.m_sections : nullptr;
  for (int32_t section : kSelectedOrder) {
    if (switches && switches[section]) WriteSection(section);
    if (progress) progress->Step(1);
  }
}

// What every section shares

void CCalcReport::BeginSection() {
  if (m_sectionWritten) {
    m_stream->RemoveHeaderItems();
    m_stream->SetTitle("");
    m_stream->SetSubTitle("");
    if (g_designSettings && g_designSettings->m_calcReport.m_newPage)
      m_stream->NextPage();
    else
      m_stream->SkipLine(3, 0);
  }
  m_sectionWritten = true;
}

void CCalcReport::Cell(const char* text) { m_stream->PrintText(text ? text : "", kCellA, kCellB); }
void CCalcReport::CellRes(UINT id) { m_stream->PrintTextRes(id, kCellA, kCellB); }
void CCalcReport::CellReal(double value, int32_t decimals) { m_stream->PrintReal(value, decimals, kCellA, kCellB); }
void CCalcReport::CellInt(int32_t value) { m_stream->PrintInt(value, kCellA, kCellB); }

std::string CCalcReport::StoreyLabel(const CStory* story) {
  if (!story) return "";
  return std::string(story->m_name, strnlen(story->m_name, kStoreyLabelSize));
}

// Which storeys and members a member section lists

bool CCalcReport::TakesStorey(const CStory* story) const {
  if (!story) return false;
  if (m_selectedOnly) return true;
  if (m_activeStoreyOnly) return m_activeWindow && m_activeWindow->GetOwnerStory() == story;
  return story->m_reportFlag != 0;
}

bool CCalcReport::TakesMember(const CDrawObject* member) const {
  return member && (!m_selectedOnly || member->HasStatus(OBJECT_SELECTED));
}

// The selected report

void RunSelectedReports(CDrawingWnd* activeWindow) {
  const bool activeOnly = g_designSettings && g_designSettings->m_calcReport.m_activeStoreyOnly;
  if (activeOnly && (!activeWindow || !activeWindow->GetOwnerStory())) {
    ShowMessageById(IDS_REPORT_NOT_STOREY_WINDOW, MB_OK | MB_ICONINFORMATION);
    return;
  }
  CCalcReport report(activeWindow);
  report.WriteSelectedSections();
}
