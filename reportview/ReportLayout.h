// The report viewer's pages: a report document laid out on a printer's paper, and each page drawn on a DC in the
// printer's device units (a printer DC, or the preview's DC of its page).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/win32.h"
#include "reportview/ReportDocument.h"

// The byte before a character of the Symbol font in a report's text: "\xBF" "b" is the Greek beta, "\xBF" "D" the
// capital delta, "\xBF" "\xE5" the summation sign. Code page 1254 has no Greek; the report keeps the Symbol font's
// byte after the escape.
constexpr unsigned char kReportSymbolEscape = 0xBF;

struct ReportTextItem {
  int32_t font;  // ReportFontRole
  int32_t x;
  int32_t y;      // the top of the text
  int32_t right;  // the text is clipped here
  std::string text;
  // The font's height in device units: that of its size, or less where a table or a line is drawn smaller to fit
  // the page's width.
  int32_t height = 0;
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

// What laying a report out has cost so far, in units that no machine or load changes, so that the cost can be held
// to the size of the report: the commands read over every pass and every page laid out, the bytes of the command
// file searched for line ends, the characters measured, and the entries (page header lines, column titles, tab stops)
// that the page starts keep.
struct ReportLayoutWork {
  uint64_t commandsRead = 0;
  uint64_t bytesSearched = 0;
  uint64_t charactersMeasured = 0;
  uint64_t entriesKept = 0;
};

class CReportLayout {
 public:
  // Lays the document out on the paper of `printer`, measuring its text there.
  CReportLayout(const ReportDocument& document, HDC printer);
  ~CReportLayout();
  CReportLayout(const CReportLayout&) = delete;
  CReportLayout& operator=(const CReportLayout&) = delete;

  int32_t PageCount() const;
  // The page (0-based), laid out when asked for: valid until another page is asked for.
  const ReportPage& Page(int32_t index) const;
  // Draws the page (0-based) on a DC of the printer's device units and resolution.
  void DrawPage(HDC dc, int32_t index) const;
  ReportLayoutWork Work() const;

  // The font of a role for a DC of `dpi` dots per inch, at its size or at `height` device units; with `symbol`, the
  // Symbol font of the same height, weight and slant, for the character after kReportSymbolEscape.
  static HFONT CreateReportFont(const ReportFontSpec& fontRecord, int32_t dpi);
  static HFONT CreateReportFontAt(const ReportFontSpec& fontRecord, int32_t height, bool symbol = false);

 private:
  class Builder;

  ReportDocument m_document;
  std::unique_ptr<Builder> m_builder;
  std::unique_ptr<CReportCommandStream> m_stream;
  // The page laid out last.
  mutable ReportPage m_page;
  mutable int32_t m_pageIndex = -1;
};
