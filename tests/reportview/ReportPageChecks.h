// What the tests of the report viewer's pages look for in a laid-out page: the ink of each text, measured afresh
// from its font on a DC of its own (the character after the Symbol escape in the Symbol font), whether the texts
// of a page keep a space apart within the margins and the fields of its lines two; and a page drawn as the preview
// draws it, for golden pictures.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/framework.h"
#include "platform/graphics/PrinterDC.h"
#include "reportview/ReportDocument.h"
#include "reportview/ReportLayout.h"

namespace orv::testing {

// The ink of a text on its line: from the first glyph's ink to the last one's, and the cell's height.
struct ReportInk {
  int32_t left = 0;
  int32_t right = 0;
  int32_t top = 0;
  int32_t bottom = 0;
  int32_t space = 0;  // a space of the text's font
};

class ReportInkMeter {
 public:
  explicit ReportInkMeter(const ReportDocument& document)
      : m_fonts(document.fonts), m_dc(CreateCompatibleDC(nullptr)) {}
  ~ReportInkMeter() { DeleteDC(m_dc); }
  ReportInkMeter(const ReportInkMeter&) = delete;
  ReportInkMeter& operator=(const ReportInkMeter&) = delete;

  ReportInk Of(const ReportTextItem& item) {
    // The runs of the text: the character after the escape in the Symbol font, the others in the role's.
    struct Run {
      std::string text;
      bool symbol;
    };
    std::vector<Run> runs;
    const std::string& text = item.text;
    for (size_t i = 0; i < text.size(); ++i) {
      const bool symbol = static_cast<unsigned char>(text[i]) == kReportSymbolEscape && i + 1 < text.size();
      if (symbol) ++i;
      if (runs.empty() || runs.back().symbol != symbol || symbol) runs.push_back(Run{"", symbol});
      runs.back().text += text[i];
    }
    ReportInk ink;
    int32_t pen = item.x;
    bool first = true;
    for (const Run& run : runs) {
      HFONT font = CReportLayout::CreateReportFontAt(m_fonts[static_cast<size_t>(item.font)], item.height, run.symbol);
      HGDIOBJ old = SelectObject(m_dc, font);
      SIZE size{};
      GetTextExtentPoint32A(m_dc, run.text.c_str(), static_cast<int>(run.text.size()), &size);
      ABC head{}, tail{};
      GetCharABCWidthsA(m_dc, static_cast<unsigned char>(run.text.front()),
                        static_cast<unsigned char>(run.text.front()), &head);
      GetCharABCWidthsA(m_dc, static_cast<unsigned char>(run.text.back()), static_cast<unsigned char>(run.text.back()),
                        &tail);
      if (first) {
        ink.left = pen + head.abcA;
        TEXTMETRICA metrics{};
        GetTextMetricsA(m_dc, &metrics);
        ink.top = item.y;
        ink.bottom = item.y + metrics.tmHeight;
        SIZE space{};
        GetTextExtentPoint32A(m_dc, " ", 1, &space);
        ink.space = space.cx;
      }
      first = false;
      pen += size.cx;
      ink.right = pen - tail.abcC;
      SelectObject(m_dc, old);
      DeleteObject(font);
    }
    return ink;
  }

 private:
  std::array<ReportFontSpec, REPORT_FONT_COUNT> m_fonts;
  HDC m_dc;
};

// Every text of the page within the margins (device units), and any two on one line at least a space apart (the
// smaller of their fonts' spaces).
inline ::testing::AssertionResult TextsKeepApartWithinTheMargins(const ReportDocument& document, const ReportPage& page,
                                                                 int32_t left, int32_t right) {
  ReportInkMeter meter(document);
  std::vector<std::pair<const ReportTextItem*, ReportInk>> inks;
  for (const ReportTextItem& item : page.texts)
    if (!item.text.empty()) inks.emplace_back(&item, meter.Of(item));
  std::ostringstream faults;
  for (const auto& [item, ink] : inks)
    if (ink.left < left || ink.right > right)
      faults << "\"" << item->text << "\" runs from " << ink.left << " to " << ink.right << ", past the margins "
             << left << " and " << right << "\n";
  for (size_t i = 0; i < inks.size(); ++i)
    for (size_t j = i + 1; j < inks.size(); ++j) {
      const ReportInk &a = inks[i].second, &b = inks[j].second;
      if (a.bottom <= b.top || b.bottom <= a.top) continue;
      const int32_t gap = std::max(b.left - a.right, a.left - b.right);
      if (gap < std::min(a.space, b.space))
        faults << "\"" << inks[i].first->text << "\" and \"" << inks[j].first->text << "\" are " << gap
               << " apart, less than a space (" << std::min(a.space, b.space) << ")\n";
    }
  if (faults.str().empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << faults.str();
}

// The fields of every line of the page's body (cells and column titles) at least `spaces` spaces apart (the smaller
// of their fonts' spaces): a label never reads as the words that go on from the value before it.
inline ::testing::AssertionResult FieldsStandApart(const ReportDocument& document, const ReportPage& page,
                                                   int32_t spaces) {
  ReportInkMeter meter(document);
  std::map<int32_t, std::vector<std::pair<const ReportTextItem*, ReportInk>>> lines;  // by their top
  for (const ReportTextItem& item : page.texts)
    if (!item.text.empty() && (item.font == REPORT_FONT_DATA || item.font == REPORT_FONT_HEADER))
      lines[item.y].emplace_back(&item, meter.Of(item));
  std::ostringstream faults;
  for (auto& [y, fields] : lines) {
    std::sort(fields.begin(), fields.end(), [](const auto& a, const auto& b) { return a.second.left < b.second.left; });
    for (size_t i = 1; i < fields.size(); ++i) {
      const ReportInk &a = fields[i - 1].second, &b = fields[i].second;
      const int32_t least = spaces * std::min(a.space, b.space);
      if (b.left - a.right < least)
        faults << "\"" << fields[i - 1].first->text << "\" and \"" << fields[i].first->text << "\" are "
               << b.left - a.right << " apart, less than " << spaces << " spaces (" << least << ")\n";
    }
  }
  if (faults.str().empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << faults.str();
}

// The page drawn as the preview draws it, on a white sheet of `width` pixels in the paper's proportions, into a
// memory DC the caller deletes with DeleteReportSheet.
inline HDC DrawReportSheet(const CReportLayout& layout, int32_t index, HDC printer, int32_t width) {
  const int32_t height = width * GetDeviceCaps(printer, VERTRES) / std::max(1, GetDeviceCaps(printer, HORZRES));
  HDC screen = GetDC(nullptr);
  HDC sheet = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
  ReleaseDC(nullptr, screen);
  SelectObject(sheet, bitmap);
  const RECT whole{0, 0, width, height};
  HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
  FillRect(sheet, &whole, white);
  DeleteObject(white);
  HDC preview = CreatePreviewDC(printer, sheet, whole);
  layout.DrawPage(preview, index);
  DeleteDC(preview);
  return sheet;
}

inline void DeleteReportSheet(HDC sheet) {
  HGDIOBJ bitmap = GetCurrentObject(sheet, OBJ_BITMAP);
  DeleteDC(sheet);
  DeleteObject(bitmap);
}

}  // namespace orv::testing
