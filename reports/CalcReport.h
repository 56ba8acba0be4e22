// The calculation report: the frame every calculation report shares (the command file with its margins, fonts and
// page header, the progress window, the check and the viewer at the end) and the report of the selected sections.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "reports/ReportStream.h"

class CDrawObject;
class CDrawingWnd;
class CFrameModel;
class CProgressHolder;
class CStory;

// The section switches of the report settings, by index (the settings record's order).
inline constexpr int32_t CALC_REPORT_SWITCH_COUNT = 24;
// The sections the report can write: the switches, then the A2-A3 check, which only its menu item writes.
inline constexpr int32_t CALC_REPORT_SECTION_A2A3 = CALC_REPORT_SWITCH_COUNT;
inline constexpr int32_t CALC_REPORT_SECTION_COUNT = CALC_REPORT_SWITCH_COUNT + 1;

class CCalcReport {
 public:
  // Opens the report: the command file, its page settings and page header, and the progress window. A file that
  // cannot be created is reported (message 31000) and leaves the report abandoned. `activeWindow` is the active
  // drawing window (null when there is none), whose storey an active-storey report lists.
  explicit CCalcReport(CDrawingWnd* activeWindow);
  // Finishes it: unless abandoned, the check before the report, then the viewer ("view" when the check answers so).
  ~CCalcReport();
  CCalcReport(const CCalcReport&) = delete;
  CCalcReport& operator=(const CCalcReport&) = delete;

  // Every section whose switch is on, in the report's fixed order, the progress moving one step a switch.
  void WriteSelectedSections();
  // One section by its index; false (and nothing written) when the program has no writer for it.
  bool WriteSection(int32_t section);
  static bool HasSectionWriter(int32_t section);
  // The switches in the order WriteSelectedSections visits them.
  static const int32_t* SelectedSectionOrder();

  // What sections ask of the frame
  CReportStream* GetStream() const { return m_stream.get(); }
  CProgressHolder* GetProgress() const { return m_progress.get(); }
  // A section that gives the report up: what it wrote stays, the file gets no end and no viewer starts.
  void Abandon() { m_abandoned = true; }
  bool IsAbandoned() const { return m_abandoned; }
  // Whether a member section lists the storey: with selected only, every storey; with active storey only, the one
  // of the active plan window (none when the active window is no storey window); else the storeys whose "Rapor"
  // flag is set.
  bool TakesStorey(const CStory* story) const;
  // Whether a member section lists the member of a storey it takes: with selected only, the selected members.
  bool TakesMember(const CDrawObject* member) const;

  // Separates a section from the one before it in this report: the column titles, title and sub-title cleared, then
  // a new page ("Her rapora yeni sayfadan başla") or three skipped lines. The first section of a report starts where
  // the page header left it.
  void BeginSection();

  // The building-level sections: every storey, in project order, whatever its "Rapor" flag; nothing at all in a
  // report of the selected members.
  void WriteDynamicAnalysis();
  void WriteStoreyInfo();
  void WriteStoreyLateralLoads();
  void WriteStoreyDisplacements();
  void WriteFrameElements();
  void WriteEndForces();
  void WriteJointDisplacements();

  // The member sections: the storeys the report takes, in project order, and in each the members it takes, by name.
  // A section writes its titles with its first row, so that one without rows leaves no trace.
  void WriteSlabs();
  void WriteRafts();
  void WriteBeamLoads();
  void WriteBeamRebars();
  // The typical beams of ribbed and waffle slabs: their loads, and their bars (system 30 ribbed, 40 waffle).
  void WriteJoistLoads();
  void WriteJoistRebars(int32_t system);
  // The vertical members: columns (with the panels designed as columns) and panels (with the columns designed as
  // walls); under the 1997 code their design results before their bars.
  void WriteColumns();
  void WritePanels();
  // The foundations: the column loads on them, the strip foundations' static results, the design results and bars;
  // and the tie beams' bars.
  void WriteStripFootings();
  void WriteSingleFootings();
  void WriteTieBeams();
  // The earthquake code's checks: the general section over the storeys (only for the dynamic and semi-dynamic
  // methods, and never in a report of the selected members), and the member sections of the 1997 code: columns and
  // slender walls, beams, and the column-beam joints (high ductility only). The section of menu id 12250 writes
  // nothing.
  void WriteCodeGeneral();
  void WriteCodeColumns();
  void WriteCodeBeams();
  void WriteJointShear();
  void WriteSection12250();
  // The A2-A3 irregularity check of the active storey plan across the selected lines, for the region the selected
  // axis and dialog 225 choose. Without a storey plan, a selected axis or selected lines, or when the dialog is
  // cancelled, the report is given up; an empty region is only told.
  void WriteA2A3Check();

  // The "Hesap Ön Bilgileri" blocks in front of the member sections: the design method, the strengths of the member
  // family's materials and its design settings.
  void WriteFoundationPreInfo();
  void WriteSlabPreInfo();
  void WriteRaftPreInfo();
  void WriteBeamPreInfo();
  void WriteColumnPreInfo();
  void WritePanelPreInfo();

  // Cells, with the layout numbers every cell of the calculation report carries. A number is written rounded to its
  // decimals; one that is not finite is an empty cell.
  void Cell(const char* text);
  void CellRes(UINT id);
  void CellReal(double value, int32_t decimals);
  void CellInt(int32_t value);
  // A storey's name as the rows show it: its first 9 characters.
  static std::string StoreyLabel(const CStory* story);

  bool m_selectedOnly = false;
  bool m_sectionWritten = false;
  bool m_activeStoreyOnly = false;

 private:
  // The report's own frame model of the current project, built, or built and solved (solved tells whether a
  // solution was had), with the progress window saying so.
  std::unique_ptr<CFrameModel> BuildReportFrame(bool solve, bool* solved);
  // The strip table of the floor slabs, or of the raft slabs.
  void WriteSlabTable(bool rafts);
  // The A2-A3 check once its storey is known, between hiding the progress window and showing it again.
  void WriteA2A3Body(const CStory& story);

  std::unique_ptr<CReportStream> m_stream;
  std::unique_ptr<CProgressHolder> m_progress;
  CDrawingWnd* m_activeWindow;
  bool m_abandoned = false;
};

// The opening every report of the calculation frame shares: the page margins and the five fonts (the data font large
// or small), then the page header with the designer's, the checker's and the project's names. A file that could not
// be created is reported (message 31000) and gets nothing more: false.
bool WriteReportOpening(CReportStream& stream, bool largeFont);

// The report of the sections selected in the report settings. With active storey only and no storey plan window
// active, message 23670 and no report.
void RunSelectedReports(CDrawingWnd* activeWindow);
