// The report viewer's pages: a report document laid out on a printer's paper, and each page drawn on a DC in the
// printer's device units (a printer DC, or the preview's DC of its page).
#include "reportview/ReportLayout.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <unordered_map>

namespace {

constexpr double kMillimetresPerInch = 25.4;
constexpr int32_t kPointsPerInch = 72;
// Rules are a fifth of a millimetre wide.
constexpr double kRuleWidthMm = 0.2;
constexpr char kPageNumberFormat[] = "Sayfa %d";

constexpr uint64_t kNoCommand = ~uint64_t{0};

}  // namespace

// The pass over the commands: the cursor and the set titles. A first pass over the whole body counts the pages and
// keeps, for each, what its layout starts from; a page is then laid out again alone from there, so that no more than
// one page is held at a time.
class CReportLayout::Builder {
 public:
  Builder(const ReportDocument& document, HDC dc) : m_dc(dc) {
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
    m_gap = TextWidth(REPORT_FONT_DATA, " ");
    m_overrun = TextWidth(REPORT_FONT_DATA, "0000");
  }
  ~Builder() {
    for (HFONT font : m_fonts) DeleteObject(font);
  }
  Builder(const Builder&) = delete;
  Builder& operator=(const Builder&) = delete;

  // The first pass: the page starts, each with the place of the command that began it. The texts are measured on
  // the printer here, once, for the pages laid out again later.
  void Count(CReportCommandStream& stream, std::vector<PageStart>& starts) {
    m_starts = &starts;
    ReportCommand command{ReportOp::RemoveTabs, 0, {}};
    for (;;) {
      m_position = stream.Position();
      if (!stream.Next(command)) break;
      Do(command);
    }
    // A report without a body still shows its page header.
    if (m_pageNumber == 0) {
      m_position = kNoCommand;
      StartPage();
    }
    m_starts = nullptr;
    m_dc = nullptr;
  }

  // The page laid out again from its start.
  void Lay(CReportCommandStream& stream, const PageStart& start, ReportPage& page) {
    m_state = start.state;
    m_pageNumber = start.number;
    m_target = start.number;
    m_pageOpen = false;
    m_breakPending = false;
    m_wrapPending = false;
    m_lineUsed = false;
    m_stop = false;
    page = ReportPage{};
    m_page = &page;
    if (start.position == kNoCommand) {
      StartPage();
    } else {
      stream.Seek(start.position);
      ReportCommand command{ReportOp::RemoveTabs, 0, {}};
      while (!m_stop && stream.Next(command)) Do(command);
    }
    m_page = nullptr;
  }

 private:
  int32_t MmX(double mm) const { return static_cast<int32_t>(mm * m_dpiX / kMillimetresPerInch + 0.5); }
  int32_t MmY(double mm) const { return static_cast<int32_t>(mm * m_dpiY / kMillimetresPerInch + 0.5); }
  int32_t LineHeight(int32_t role) const { return m_lineHeights[static_cast<size_t>(role)]; }
  int32_t DataLine() const { return LineHeight(REPORT_FONT_DATA); }

  // Measured on the printer in the first pass; a page laid out again finds its texts measured.
  int32_t TextWidth(int32_t role, const std::string& text) {
    auto& widths = m_widths[static_cast<size_t>(role)];
    const auto known = widths.find(text);
    if (known != widths.end()) return known->second;
    SIZE size{};
    if (m_dc) {
      HGDIOBJ old = SelectObject(m_dc, m_fonts[static_cast<size_t>(role)]);
      GetTextExtentPoint32A(m_dc, text.c_str(), static_cast<int>(text.size()), &size);
      SelectObject(m_dc, old);
    }
    widths.emplace(text, size.cx);
    return size.cx;
  }
  // The x of tab stop i, and the end of its column.
  int32_t StopX(size_t i) const { return i < m_state.tabs->size() ? m_left + MmX((*m_state.tabs)[i]) : m_left; }
  int32_t StopEnd(size_t i) const { return i + 1 < m_state.tabs->size() ? std::min(StopX(i + 1), m_right) : m_right; }

  void Put(int32_t role, int32_t x, int32_t right, const std::string& text) {
    if (m_page && !m_stop) m_page->texts.push_back(ReportTextItem{role, x, m_y, right, text});
  }

  // Pages

  void StartPage() {
    // Laying out one page, the start of the next ends it.
    if (m_page && m_pageNumber > m_target) {
      m_stop = true;
      return;
    }
    // What the page starts from: the state before the command that begins it, since what that command did before
    // it asked for room changes nothing a new page keeps.
    if (m_starts) m_starts->push_back(PageStart{m_state, m_pageNumber, m_position});
    ++m_pageNumber;
    m_pageOpen = true;
    m_breakPending = false;
    m_y = m_top;
    char number[32];
    std::snprintf(number, sizeof number, kPageNumberFormat, static_cast<int>(m_pageNumber));
    const std::string pageNumber = number;
    // What repeats at the top of a page takes at most half of it and the rest is left off, so that a page header
    // taller than the page still leaves the body its room and every page costs the same.
    const int32_t topEnd = m_top + (m_bottom - m_top) / 2;
    const auto fits = [&](int32_t role) { return m_y + LineHeight(role) <= topEnd; };
    const size_t lines = std::max<size_t>(m_state.pageHeader->size(), 1);
    for (size_t i = 0; i < lines && (i == 0 || fits(REPORT_FONT_PAGE_HEADER)); ++i) {
      if (i < m_state.pageHeader->size()) Put(REPORT_FONT_PAGE_HEADER, m_left, m_right, (*m_state.pageHeader)[i]);
      if (i == 0) {
        const int32_t width = TextWidth(REPORT_FONT_PAGE_HEADER, pageNumber);
        Put(REPORT_FONT_PAGE_HEADER, std::max(m_left, m_right - width), m_right, pageNumber);
      }
      m_y += LineHeight(REPORT_FONT_PAGE_HEADER);
    }
    if (m_state.titleShown && !m_state.title.empty() && fits(REPORT_FONT_TITLE))
      PutLine(REPORT_FONT_TITLE, m_state.title);
    if (m_state.subTitleShown && !m_state.subTitle.empty() && fits(REPORT_FONT_SUB_TITLE))
      PutLine(REPORT_FONT_SUB_TITLE, m_state.subTitle);
    if (m_state.headerShown && fits(REPORT_FONT_HEADER)) PutHeaderLine();
    // A cell that starts the page keeps the stop it was written for.
    m_wrapPending = false;
    m_lineUsed = false;
    m_lineEnd = m_left;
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
    FreshLine();
  }
  void FreshLine() {
    m_lineUsed = false;
    m_wrapPending = false;
    m_state.tab = 0;
    m_state.column = 0;
    m_lineEnd = m_left;
  }
  // The room a text leaves before the next one on its line, and how far it may reach past the next stop before
  // a tab passes that stop by.
  int32_t Gap() const { return m_gap; }
  int32_t Overrun() const { return m_overrun; }

  void PutLine(int32_t role, const std::string& text) {
    Put(role, m_left, m_right, text);
    m_y += LineHeight(role);
  }
  // A title wider than its column runs on over the empty columns after it; the next title starts past it.
  // Titles pushed past the right margin go on in a second line, each at its own stop.
  void PutHeaderLine() {
    int32_t used = m_left;
    for (size_t i = 0; i < m_state.headerItems->size(); ++i) {
      const ReportHeaderItem& item = (*m_state.headerItems)[i];
      if (item.text.empty()) continue;
      const int32_t width = TextWidth(REPORT_FONT_HEADER, item.text);
      int32_t x = StopX(i);
      if (item.kind == 2) x = std::max(x, x + (StopEnd(i) - x - width) / 2);
      // On a line of its own a title wider than the last column ends at the margin.
      const int32_t own = std::max(std::min(x, m_right - width), m_left);
      if (used > m_left) x = std::max(x, used);
      if (x + width > m_right && used > m_left) {
        m_y += LineHeight(REPORT_FONT_HEADER);
        x = own;
      }
      Put(REPORT_FONT_HEADER, x, m_right, item.text);
      used = x + width + TextWidth(REPORT_FONT_HEADER, " ");
    }
    m_y += LineHeight(REPORT_FONT_HEADER);
  }

  // Commands

  void Do(const ReportCommand& command) {
    switch (command.op) {
      case ReportOp::RemoveTabs:
        m_state.tabs.Clear();
        m_state.tab = 0;
        m_state.column = 0;
        break;
      case ReportOp::AddTab:
        m_state.tabs.Edit().push_back(command.number);
        break;
      case ReportOp::RemoveHeaderItems:
        m_state.headerItems.Clear();
        m_state.headerShown = false;
        break;
      case ReportOp::AddPageHeaderLine:
        m_state.pageHeader.Edit().push_back(command.text);
        break;
      case ReportOp::AddHeaderItem:
        m_state.headerItems.Edit().push_back(ReportHeaderItem{command.text, command.number});
        m_state.headerShown = false;
        break;
      case ReportOp::GotoNextTab: {
        // As a typewriter's tab: on to the next stop past the text the line holds, so that a label wider than
        // its column, and the totals written after one, keep to their columns. A text only a little wider than
        // its column does not cost the row a column: the next cell starts just past it.
        // Past the last stop the next cell starts a new line: at the first stop once the row has had a tab for
        // every stop, at the stop of the column it is written for when wider texts before it pushed it past the
        // stops it had left.
        const size_t column = ++m_state.column;
        size_t next = m_state.tab + 1;
        while (next < m_state.tabs->size() && StopX(next) + Overrun() < m_lineEnd) ++next;
        if (next >= std::max<size_t>(m_state.tabs->size(), 1)) {
          m_state.tab = column < m_state.tabs->size() ? column : 0;
          m_wrapPending = true;
        } else {
          m_state.tab = next;
        }
        break;
      }
      case ReportOp::NextPage:
        if (m_pageOpen) m_breakPending = true;
        break;
      case ReportOp::NextLine:
      case ReportOp::SkipLine: {
        const int32_t lines = command.op == ReportOp::NextLine ? 1 : command.number;
        MoveDown(lines * DataLine());
        FreshLine();
        break;
      }
      case ReportOp::PrintHeader:
        EndUsedLine();
        Room(LineHeight(REPORT_FONT_HEADER));
        PutHeaderLine();
        m_state.headerShown = true;
        break;
      case ReportOp::PrintTitle:
      case ReportOp::PrintSubTitle: {
        const bool title = command.op == ReportOp::PrintTitle;
        const int32_t role = title ? REPORT_FONT_TITLE : REPORT_FONT_SUB_TITLE;
        EndUsedLine();
        Room(LineHeight(role));
        PutLine(role, title ? m_state.title : m_state.subTitle);
        (title ? m_state.titleShown : m_state.subTitleShown) = true;
        break;
      }
      case ReportOp::PrintData: {
        if (m_wrapPending) {
          const size_t tab = m_state.tab;
          MoveDown(DataLine());
          FreshLine();
          m_state.tab = m_state.column = tab;
        }
        Room(DataLine());
        // A cell runs on to the right margin: the tabs keep the next one clear of it. In a column whose title is
        // of kind 2 (the numbers of a table, the values of an information block) it ends where the column does,
        // reaching back over the column's start when wider, never over the text before it.
        const size_t tab = m_state.tab;
        const int32_t width = command.text.empty() ? 0 : TextWidth(REPORT_FONT_DATA, command.text);
        const bool flushRight = tab < m_state.headerItems->size() && (*m_state.headerItems)[tab].kind == 2;
        const int32_t x = std::max(flushRight ? StopEnd(tab) - width : StopX(tab), m_lineEnd);
        Put(REPORT_FONT_DATA, x, m_right, command.text);
        m_lineEnd = command.text.empty() ? std::max(x, m_lineEnd) : x + width + Gap();
        m_lineUsed = true;
        break;
      }
      case ReportOp::SetTitle:
        m_state.title = command.text;
        m_state.titleShown = false;
        break;
      case ReportOp::SetSubTitle:
        m_state.subTitle = command.text;
        m_state.subTitleShown = false;
        break;
      case ReportOp::DrawLine:
        EndUsedLine();
        Room(DataLine());
        if (m_page && !m_stop) m_page->rules.push_back(ReportRule{m_left, m_right, m_y + DataLine() / 2});
        break;
    }
  }

  HDC m_dc;
  int32_t m_dpiX = 600, m_dpiY = 600;
  int32_t m_left = 0, m_top = 0, m_right = 0, m_bottom = 0;
  std::array<HFONT, REPORT_FONT_COUNT> m_fonts{};
  std::array<int32_t, REPORT_FONT_COUNT> m_lineHeights{};
  std::array<std::unordered_map<std::string, int32_t>, REPORT_FONT_COUNT> m_widths;
  int32_t m_gap = 0, m_overrun = 0;

  PageState m_state;
  // Pages started so far.
  int32_t m_pageNumber = 0;
  // The first pass: where the page starts go, and the place of the command being done.
  std::vector<PageStart>* m_starts = nullptr;
  uint64_t m_position = 0;
  // Laying out one page: where its items go, its index, and whether the next page has begun.
  ReportPage* m_page = nullptr;
  int32_t m_target = 0;
  bool m_stop = false;

  bool m_pageOpen = false;
  bool m_breakPending = false;
  int32_t m_y = 0;             // the top of the current line
  bool m_wrapPending = false;  // past the last stop: the next cell starts a new line
  bool m_lineUsed = false;     // the current line holds a cell
  int32_t m_lineEnd = 0;       // past the last text of the current line (the left margin while it has none)
};

CReportLayout::CReportLayout(const ReportDocument& document, HDC printer)
    : m_document(document), m_fontSpecs(document.fonts) {
  const int32_t dpi = GetDeviceCaps(printer, LOGPIXELSY);
  m_dpiY = dpi > 0 ? dpi : 600;
  m_builder = std::make_unique<Builder>(m_document, printer);
  m_stream = std::make_unique<CReportCommandStream>(m_document);
  m_builder->Count(*m_stream, m_starts);
  for (size_t role = 0; role < m_fonts.size(); ++role) m_fonts[role] = CreateReportFont(m_fontSpecs[role], m_dpiY);
}

CReportLayout::~CReportLayout() {
  for (HFONT font : m_fonts) DeleteObject(font);
}

const ReportPage& CReportLayout::Page(int32_t index) const {
  if (index < 0 || index >= PageCount()) {
    static const ReportPage kNoPage;
    return kNoPage;
  }
  if (index != m_pageIndex) {
    m_builder->Lay(*m_stream, m_starts[static_cast<size_t>(index)], m_page);
    m_pageIndex = index;
  }
  return m_page;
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
  const ReportPage& page = Page(index);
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
