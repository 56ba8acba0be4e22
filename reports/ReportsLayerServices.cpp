// The report layer's part of the program's wiring: the items of the "&Rapor" menu it provides, and the report
// viewer's place.
#include "reports/ReportsLayerServices.h"

#include <cstdlib>
#include <string>

#include "drawings/DrawingsLayerServices.h"
#include "reports/CalcReport.h"
#include "reports/PreReportCheck.h"
#include "reports/QReportCommand.h"
#include "reports/QuantityReportDlg.h"
#include "reports/StaticReportDlg.h"
#include "resources/reports.h"
#include "ui/BaseDialog.h"

namespace {

CReportStructuralActions g_reportActions;

// The section each section item of the "&Rapor" menu writes (switch indices; the A2-A3 check has no switch).
struct ReportMenuItem {
  UINT id;
  int32_t section;
};
constexpr ReportMenuItem kReportItems[] = {
    {12100, 12}, {12130, 7},  {12140, 8},  {40014, 15}, {12110, 16}, {12120, 17}, {12160, 11},
    {12150, 14}, {12180, 10}, {12190, 13}, {12200, 9},  {12170, 18}, {12030, 0},  {12040, 1},
    {12050, 2},  {12060, 3},  {12070, 4},  {12080, 5},  {12090, 6},  {12220, 19}, {40015, CALC_REPORT_SECTION_A2A3},
    {12230, 20}, {12240, 21}, {12260, 23}, {12250, 22}};

// The viewer's Windows name, as the program-name mapping looks it up.
constexpr char kViewerName[] = "orvrpt2";
constexpr char kViewerVariable[] = "ORV_PROGRAM_ORVRPT2";

}  // namespace

int32_t CReportStructuralActions::SectionOfItem(UINT menuId) {
  for (const ReportMenuItem& item : kReportItems)
    if (item.id == menuId) return item.section;
  return -1;
}

void CReportStructuralActions::Run(const StructuralCall& call) {
  if (call.item->id == ID_REPORT_SELECTED_SECTIONS) {
    CStaticReportDlg dialog(call.parent, call.window);
    DoModalRefocus(dialog);
    return;
  }
  const int32_t section = SectionOfItem(call.item->id);
  if (section < 0) return;
  CCalcReport report(call.window);
  if (call.selectedMembersOnly) report.m_selectedOnly = true;
  report.WriteSection(section);
}

void RegisterReportActions(bool on) {
  if (on) {
    RegisterStructuralAction(ID_REPORT_SELECTED_SECTIONS, &g_reportActions);
    RegisterStructuralAction(ID_REPORT_QUANTITIES, &QuantityReportAction());
  } else {
    UnregisterStructuralAction(ID_REPORT_SELECTED_SECTIONS);
    UnregisterStructuralAction(ID_REPORT_QUANTITIES);
  }
  for (const ReportMenuItem& item : kReportItems) {
    if (on && CCalcReport::HasSectionWriter(item.section))
      RegisterStructuralAction(item.id, &g_reportActions);
    else if (!on)
      UnregisterStructuralAction(item.id);
  }
}

void MapReportViewer(bool on) {
  if (!on) {
    SetProgramCommand(kViewerName, nullptr);
    return;
  }
  const char* chosen = std::getenv(kViewerVariable);
  if (chosen && *chosen) return;
  char program[MAX_PATH] = {};
  const DWORD length = GetModuleFileNameA(nullptr, program, sizeof program);
  if (length == 0 || length >= sizeof program) return;
  std::string folder(program, length);
  const size_t slash = folder.find_last_of("\\/");
  folder.resize(slash == std::string::npos ? 0 : slash + 1);
  // A mapped command is a command of this system, started as it stands: the viewer's disk path, not the Windows
  // form of it the module name gives. It is split as a Windows command line, so it goes quoted and a folder with
  // blanks stays one word.
  const std::string viewer = HostPathFromWindows((folder + kViewerName).c_str());
  SetProgramCommand(kViewerName, ("\"" + viewer + "\"").c_str());
}

void InstallReportsLayerServices() {
  InstallDrawingsLayerServices();
  ForgetSectionAdequacyListNotice();
  RegisterReportActions(true);
  CQReportCommand::Register(true);
  MapReportViewer(true);
}

void RemoveReportsLayerServices() {
  ForgetSectionAdequacyListNotice();
  MapReportViewer(false);
  CQReportCommand::Register(false);
  RegisterReportActions(false);
  RemoveDrawingsLayerServices();
}
