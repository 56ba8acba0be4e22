// The report viewer's pages: a report document laid out on a printer's paper, and each page drawn on a DC in the
// printer's device units (a printer DC, or the preview's DC of its page).
#include "reportview/ReportLayout.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr double kMillimetresPerInch = 25.4;
constexpr int32_t kPointsPerInch = 72;
// Rules are a fifth of a millimetre wide.
constexpr double kRuleWidthMm = 0.2;
constexpr char kPageNumberFormat[] = "Sayfa %d";

struct ReportHeaderItem {
  std::string text;
  int32_t kind;
};

}  // namespace

// The pass over the commands: the cursor, the set titles and the pages made so far.
class CReportLayout::Builder {
 public:
  Builder(const ReportDocument& document, HDC dc, std::vector<ReportPage>& pages)
      : m_document(document), m_dc(dc), m_pages(pages) {
    const int32_t dpiX = GetDeviceCaps(dc, LOGPIXELSX), dpiY = GetDeviceCaps(dc, LOGPIXELSY);
    m_dpiX = dpiX > 0 ? dpiX : 600;
    m_dpiY = dpiY > 0 ? dpiY : 600;
    const int32_t width = GetDeviceCaps(dc, HORZRES), height = GetDeviceCaps(dc, VERTRES);
    const auto& m = document.margins;
    m_left = MmX(m[0]);
    m_top = MmY(m[1]);
    m_right = std::max(width - MmX(m[2]), m_left + 1);
    m_bottom = std::max(height - MmY(m[3]), m_top + 1);
    for (int32_t role = 0; role < REPORT_FONT_COUNT; ++role) {
      const ReportFontSpec& fontRecord = document.fonts[static_cast<size_t>(role)];
      m_fonts[static_cast<size_t>(role)] = CReportLayout::CreateReportFont(fontRecord, m_dpiY);
      HGDIOBJ old = SelectObject(dc, m_fonts[static_cast<size_t>(role)]);
      TEXTMETRICA metrics{};
      GetTextMetricsA(dc, &metrics);
      SelectObject(dc, old);
      m_lineHeights[static_cast<size_t>(role)] =
          std::max<int32_t>(1, metrics.tmHeight + fontRecord.SpacingPoints() * m_dpiY / kPointsPerInch);
    }
  }
  ~Builder() {
    for (HFONT font : m_fonts) DeleteObject(font);
  }
  Builder(const Builder&) = delete;
  Builder& operator=(const Builder&) = delete;

  void Run() {
    for (const ReportCommand& command : m_document.commands) Do(command);
    // A report without a body still shows its page header.
    if (m_pages.empty()) StartPage();
  }

 private:
  int32_t MmX(double mm) const { return static_cast<int32_t>(mm * m_dpiX / kMillimetresPerInch + 0.5); }
  int32_t MmY(double mm) const { return static_cast<int32_t>(mm * m_dpiY / kMillimetresPerInch + 0.5); }
  int32_t LineHeight(int32_t role) const { return m_lineHeights[static_cast<size_t>(role)]; }
  int32_t DataLine() const { return LineHeight(REPORT_FONT_DATA); }

  int32_t TextWidth(int32_t role, const std::string& text) {
    HGDIOBJ old = SelectObject(m_dc, m_fonts[static_cast<size_t>(role)]);
    SIZE size{};
    GetTextExtentPoint32A(m_dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(m_dc, old);
    return size.cx;
  }
  // The x of tab stop i, and where a text at it is clipped.
  int32_t StopX(size_t i) const { return i < m_tabs.size() ? m_left + MmX(m_tabs[i]) : m_left; }
  int32_t StopEnd(size_t i) const { return i + 1 < m_tabs.size() ? std::min(StopX(i + 1), m_right) : m_right; }

  void Put(int32_t role, int32_t x, int32_t right, const std::string& text) {
    m_pages.back().texts.push_back(ReportTextItem{role, x, m_y, right, text});
  }

  // Pages

  void StartPage() {
    m_pages.emplace_back();
    m_pageOpen = true;
    m_breakPending = false;
    m_y = m_top;
    char number[32];
    std::snprintf(number, sizeof number, kPageNumberFormat, static_cast<int>(m_pages.size()));
    const std::string pageNumber = number;
    // What repeats at the top of a page takes at most half of it and the rest is left off, so that a page header
    // taller than the page still leaves the body its room and every page costs the same.
    const int32_t topEnd = m_top + (m_bottom - m_top) / 2;
    const auto fits = [&](int32_t role) { return m_y + LineHeight(role) <= topEnd; };
    const size_t lines = std::max<size_t>(m_pageHeader.size(), 1);
    for (size_t i = 0; i < lines && (i == 0 || fits(REPORT_FONT_PAGE_HEADER)); ++i) {
      if (i < m_pageHeader.size()) Put(REPORT_FONT_PAGE_HEADER, m_left, m_right, m_pageHeader[i]);
      if (i == 0) {
        const int32_t width = TextWidth(REPORT_FONT_PAGE_HEADER, pageNumber);
        Put(REPORT_FONT_PAGE_HEADER, std::max(m_left, m_right - width), m_right, pageNumber);
      }
      m_y += LineHeight(REPORT_FONT_PAGE_HEADER);
    }
    if (m_titleShown && !m_title.empty() && fits(REPORT_FONT_TITLE)) PutLine(REPORT_FONT_TITLE, m_title);
    if (m_subTitleShown && !m_subTitle.empty() && fits(REPORT_FONT_SUB_TITLE))
      PutLine(REPORT_FONT_SUB_TITLE, m_subTitle);
    if (m_headerShown && fits(REPORT_FONT_HEADER)) PutHeaderLine();
    m_tab = 0;
    m_wrapPending = false;
    m_lineUsed = false;
  }
  // Before anything is drawn: a page to draw on, and room for `height` on it.
  void Room(int32_t height) {
    if (!m_pageOpen || m_breakPending || m_y + height > m_bottom) StartPage();
  }
  // Moves on only on a page: movement at the top of a page still to come is lost with it.
  void MoveDown(int32_t height) {
    if (m_pageOpen && !m_breakPending) m_y += height;
  }
  // Ends a line that holds cells, before a line of another kind.
  void EndUsedLine() {
    if (m_lineUsed || m_wrapPending) MoveDown(DataLine());
    m_lineUsed = false;
    m_wrapPending = false;
    m_tab = 0;
  }

  void PutLine(int32_t role, const std::string& text) {
    Put(role, m_left, m_right, text);
    m_y += LineHeight(role);
  }
  void PutHeaderLine() {
    for (size_t i = 0; i < m_headerItems.size(); ++i) {
      const ReportHeaderItem& item = m_headerItems[i];
      int32_t x = StopX(i);
      const int32_t end = StopEnd(i);
      if (item.kind == 2) x = std::max(x, x + (end - x - TextWidth(REPORT_FONT_HEADER, item.text)) / 2);
      Put(REPORT_FONT_HEADER, x, end, item.text);
    }
    m_y += LineHeight(REPORT_FONT_HEADER);
  }

  // Commands

  void Do(const ReportCommand& command) {
    switch (command.op) {
      case ReportOp::RemoveTabs:
        m_tabs.clear();
        m_tab = 0;
        break;
      case ReportOp::AddTab:
        m_tabs.push_back(command.number);
        break;
      case ReportOp::RemoveHeaderItems:
        m_headerItems.clear();
        m_headerShown = false;
        break;
      case ReportOp::AddPageHeaderLine:
        m_pageHeader.push_back(command.text);
        break;
      case ReportOp::AddHeaderItem:
        m_headerItems.push_back(ReportHeaderItem{command.text, command.number});
        m_headerShown = false;
        break;
      case ReportOp::GotoNextTab:
        if (++m_tab >= std::max<size_t>(m_tabs.size(), 1)) {
          m_tab = 0;
          m_wrapPending = true;
        }
        break;
      case ReportOp::NextPage:
        if (m_pageOpen) m_breakPending = true;
        break;
      case ReportOp::NextLine:
      case ReportOp::SkipLine: {
        const int32_t lines = command.op == ReportOp::NextLine ? 1 : command.number;
        MoveDown(lines * DataLine());
        m_tab = 0;
        m_wrapPending = false;
        m_lineUsed = false;
        break;
      }
      case ReportOp::PrintHeader:
        EndUsedLine();
        Room(LineHeight(REPORT_FONT_HEADER));
        PutHeaderLine();
        m_headerShown = true;
        break;
      case ReportOp::PrintTitle:
      case ReportOp::PrintSubTitle: {
        const bool title = command.op == ReportOp::PrintTitle;
        const int32_t role = title ? REPORT_FONT_TITLE : REPORT_FONT_SUB_TITLE;
        EndUsedLine();
        Room(LineHeight(role));
        PutLine(role, title ? m_title : m_subTitle);
        (title ? m_titleShown : m_subTitleShown) = true;
        break;
      }
      case ReportOp::PrintData:
        if (m_wrapPending) {
          MoveDown(DataLine());
          m_wrapPending = false;
          m_lineUsed = false;
        }
        Room(DataLine());
        Put(REPORT_FONT_DATA, StopX(m_tab), StopEnd(m_tab), command.text);
        m_lineUsed = true;
        break;
      case ReportOp::SetTitle:
        m_title = command.text;
        m_titleShown = false;
        break;
      case ReportOp::SetSubTitle:
        m_subTitle = command.text;
        m_subTitleShown = false;
        break;
      case ReportOp::DrawLine:
        EndUsedLine();
        Room(DataLine());
        m_pages.back().rules.push_back(ReportRule{m_left, m_right, m_y + DataLine() / 2});
        break;
    }
  }

  const ReportDocument& m_document;
  HDC m_dc;
  std::vector<ReportPage>& m_pages;
  int32_t m_dpiX = 600, m_dpiY = 600;
  int32_t m_left = 0, m_top = 0, m_right = 0, m_bottom = 0;
  std::array<HFONT, REPORT_FONT_COUNT> m_fonts{};
  std::array<int32_t, REPORT_FONT_COUNT> m_lineHeights{};

  std::vector<int32_t> m_tabs;  // mm from the left margin
  std::vector<ReportHeaderItem> m_headerItems;
  std::vector<std::string> m_pageHeader;
  std::string m_title;
  std::string m_subTitle;
  bool m_titleShown = false;
  bool m_subTitleShown = false;
  bool m_headerShown = false;

  bool m_pageOpen = false;
  bool m_breakPending = false;
  int32_t m_y = 0;             // the top of the current line
  size_t m_tab = 0;            // the current stop
  bool m_wrapPending = false;  // past the last stop: the next cell starts a new line
  bool m_lineUsed = false;     // the current line holds a cell
};

CReportLayout::CReportLayout(const ReportDocument& document, HDC printer) : m_fontSpecs(document.fonts) {
  const int32_t dpi = GetDeviceCaps(printer, LOGPIXELSY);
  m_dpiY = dpi > 0 ? dpi : 600;
  Builder builder(document, printer, m_pages);
  builder.Run();
  for (size_t role = 0; role < m_fonts.size(); ++role) m_fonts[role] = CreateReportFont(m_fontSpecs[role], m_dpiY);
}

CReportLayout::~CReportLayout() {
  for (HFONT font : m_fonts) DeleteObject(font);
}

HFONT CReportLayout::CreateReportFont(const ReportFontSpec& fontRecord, int32_t dpi) {
  LOGFONTA font{};
  font.lfHeight = -MulDiv(fontRecord.Points(), dpi, kPointsPerInch);
  font.lfWeight = fontRecord.weight;
  font.lfItalic = fontRecord.italic ? 1 : 0;
  font.lfUnderline = fontRecord.underline ? 1 : 0;
  font.lfStrikeOut = fontRecord.strikeOut ? 1 : 0;
  font.lfCharSet = TURKISH_CHARSET;
  std::memcpy(font.lfFaceName, fontRecord.face.data(), std::min(fontRecord.face.size(), sizeof font.lfFaceName - 1));
  return CreateFontIndirectA(&font);
}

void CReportLayout::DrawPage(HDC dc, int32_t index) const {
  if (index < 0 || index >= PageCount()) return;
  const ReportPage& page = m_pages[static_cast<size_t>(index)];
  const int saved = SaveDC(dc);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 0, 0));
  SetTextAlign(dc, TA_LEFT | TA_TOP | TA_NOUPDATECP);
  int32_t current = -1;
  for (const ReportTextItem& item : page.texts) {
    if (item.text.empty()) continue;
    if (item.font != current) {
      SelectObject(dc, m_fonts[static_cast<size_t>(item.font)]);
      current = item.font;
    }
    const RECT clip{item.x, item.y, std::max(item.x, item.right), item.y + m_dpiY};
    ExtTextOutA(dc, item.x, item.y, ETO_CLIPPED, &clip, item.text.c_str(), static_cast<UINT>(item.text.size()),
                nullptr);
  }
  if (!page.rules.empty()) {
    const int width = std::max(1, static_cast<int>(kRuleWidthMm * m_dpiY / kMillimetresPerInch + 0.5));
    HPEN pen = CreatePen(PS_SOLID, width, RGB(0, 0, 0));
    SelectObject(dc, pen);
    for (const ReportRule& rule : page.rules) {
      MoveToEx(dc, rule.left, rule.y, nullptr);
      LineTo(dc, rule.right, rule.y);
    }
    RestoreDC(dc, saved);
    DeleteObject(pen);
  } else {
    RestoreDC(dc, saved);
  }
}
