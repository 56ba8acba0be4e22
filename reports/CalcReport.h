// The calculation report: the frame every calculation report shares (the command file with its margins, fonts and
// page header, the progress window, the check and the viewer at the end) and the report of the selected sections.
#pragma once

#include <cstdint>
#include <memory>

#include "reports/ReportStream.h"

class CDrawObject;
class CDrawingWnd;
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

  bool m_selectedOnly = false;
  bool m_sectionWritten = false;
  bool m_activeStoreyOnly = false;

 private:
  std::unique_ptr<CReportStream> m_stream;
  std::unique_ptr<CProgressHolder> m_progress;
  CDrawingWnd* m_activeWindow;
  bool m_abandoned = false;
};

// The report of the sections selected in the report settings. With active storey only and no storey plan window
// active, message 23670 and no report.
void RunSelectedReports(CDrawingWnd* activeWindow);
