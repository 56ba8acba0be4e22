// The report viewer's pages: a report document laid out on a printer's paper, and each page drawn on a DC in the
// printer's device units (a printer DC, or the preview's DC of its page).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/win32.h"
#include "reportview/ReportDocument.h"

struct ReportTextItem {
  int32_t font;  // ReportFontRole
  int32_t x;
  int32_t y;      // the top of the text
  int32_t right;  // the text is clipped here
  std::string text;
};

struct ReportRule {
  int32_t left;
  int32_t right;
  int32_t y;
};

struct ReportPage {
  std::vector<ReportTextItem> texts;
  std::vector<ReportRule> rules;
};

class CReportLayout {
 public:
  // Lays the document out on the paper of `printer`, measuring its text there.
  CReportLayout(const ReportDocument& document, HDC printer);
  ~CReportLayout();
  CReportLayout(const CReportLayout&) = delete;
  CReportLayout& operator=(const CReportLayout&) = delete;

  int32_t PageCount() const { return static_cast<int32_t>(m_pages.size()); }
  const ReportPage& Page(int32_t index) const { return m_pages[static_cast<size_t>(index)]; }
  // Draws the page (0-based) on a DC of the printer's device units and resolution.
  void DrawPage(HDC dc, int32_t index) const;

  // The font of a role for a DC of `dpi` dots per inch.
  static HFONT CreateReportFont(const ReportFontSpec& fontRecord, int32_t dpi);

 private:
  class Builder;

  std::array<ReportFontSpec, REPORT_FONT_COUNT> m_fontSpecs;
  int32_t m_dpiY = 600;
  std::vector<ReportPage> m_pages;
  // The fonts of the roles at the printer's resolution, made once for every page.
  std::array<HFONT, REPORT_FONT_COUNT> m_fonts{};
};
