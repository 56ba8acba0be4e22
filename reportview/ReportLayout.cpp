// The report viewer's pages: a report document laid out on a printer's paper, and each page drawn on a DC in the
// printer's device units (a printer DC, or the preview's DC of its page).
#include "reportview/ReportLayout.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace {

constexpr double kMillimetresPerInch = 25.4;
constexpr int32_t kPointsPerInch = 72;
// Rules are a fifth of a millimetre wide.
constexpr double kRuleWidthMm = 0.2;
constexpr char kPageNumberFormat[] = "Sayfa %d";

constexpr uint64_t kNoCommand = ~uint64_t{0};
// A table or a line is drawn no smaller than this share of its fonts' sizes to fit the page's width; what is still
// too wide then is cut at the right margin.
constexpr double kSmallestFit = 0.35;
// A table made smaller is tried at this share of the size its width asks for, so that the smaller font's rounded
// advances seldom ask for another try; after this many tries it stays as it is.
constexpr double kFitSpare = 0.995;
constexpr int kFitTries = 8;
// Tab moves since a line's last cell are counted up to this, far past the stops of any line.
constexpr int32_t kMostTabMoves = 1 << 24;
// The spaces a table keeps between the texts of a row.
constexpr int32_t kTableGapSpaces = 3;

// Device units along a line. A line may be far wider than the page and than an int: a 3 MB line of a wide letter at
// the largest font is some 2.4e9 units at 600 dpi. Widths and places along a line are summed in 64 bits and only what
// is placed on the page is brought back to the device's int range (ReportDeviceX).
using ReportUnits = int64_t;
// Texts that begin further right than this lie far past the right margin, and are clipped away whole.
constexpr ReportUnits kReportFarRight = ReportUnits{1} << 30;
int32_t ReportDeviceX(ReportUnits x) { return static_cast<int32_t>(std::clamp(x, -kReportFarRight, kReportFarRight)); }

struct ReportHeaderItem {
  std::string text;
  int32_t kind;
  bool operator==(const ReportHeaderItem&) const = default;
};

// A list that only grows or is emptied, shared by the states copied from it: a copy costs the same however long the
// list is, and a state laid out again from a page start, growing the list as it grew the first time, shares the
// entries instead of copying them.
template <class T>
class ReportLog {
 public:
  size_t size() const { return m_size; }
  const T& operator[](size_t i) const { return (*m_items)[i]; }
  // The entries held, which other logs may share.
  const std::vector<T>* Storage() const { return m_items.get(); }
  bool operator==(const ReportLog& other) const {
    if (m_size != other.m_size) return false;
    for (size_t i = 0; i < m_size; ++i)
      if (!((*this)[i] == other[i])) return false;
    return true;
  }
  void Clear() {
    m_items.reset();
    m_size = 0;
  }
  void Append(const T& item) {
    if (!m_items) {
      m_items = std::make_shared<std::vector<T>>();
    } else if (m_size < m_items->size()) {
      if ((*m_items)[m_size] == item) {
        ++m_size;
        return;
      }
      m_items = std::make_shared<std::vector<T>>(m_items->begin(), m_items->begin() + static_cast<ptrdiff_t>(m_size));
    }
    m_items->push_back(item);
    ++m_size;
  }

 private:
  std::shared_ptr<std::vector<T>> m_items;
  size_t m_size = 0;
};

// A title set by the report, held by every page start that keeps it.
using SharedText = std::shared_ptr<const std::string>;

// What the tables of a report are made of, followed alike by the pass that sizes the tables and by the pages: the
// tab stops, the column titles and whether they are shown, which table is being written, and the cursor of the
// current line.
struct TableState {
  ReportLog<int32_t> tabs;  // mm from the left margin
  ReportLog<ReportHeaderItem> headerItems;
  // The column titles shown since they were printed, and whether a cell or rule has been drawn under them since: a
  // table they head. They head the next table when its stops come right after them, and stop repeating once a
  // table they headed is followed by another.
  bool headerShown = false;
  bool headerHeads = false;
  // What is written under one set of stops is one table: the tables so far, the stops of the current one, and
  // whether the stops have been changed since; stops set again as they were (column titles printed, then the same
  // stops given for the rows) go on with the same table.
  uint64_t table = 0;
  ReportLog<int32_t> tableTabs;
  bool tabsChanged = false;
  int32_t column = 0;       // the column of the line's last cell
  int32_t tabMoves = 0;     // since the line's last cell, or its start
  ReportUnits lineEnd = 0;  // past the line's texts as they stand at the stops given, at the fonts' sizes
  bool lineHasCell = false;
};

// Where a cell goes: its column; whether it ends with its column (under a title of kind 2), or follows the cell
// before it in that column; whether it starts a new line, having passed the last stop.
struct CellPlace {
  int32_t column = 0;
  bool right = false;
  bool follows = false;
  bool newLine = false;
};

// The right-aligned texts of a column under a title of kind 2 (its numbers) and its titles of kind 2 stand as one
// block that ends with the column, as wide as the widest of them: the numbers flush right in it, each title centred
// on it, so that a title stands over its numbers however wide its column is. The widths are of boxes, in device
// units; a column without numbers keeps its titles centred in the column.
struct ColumnBlock {
  ReportUnits numbers = 0;
  ReportUnits titles = 0;
  // How far short of the column's end a text of width `box` of the block ends.
  ReportUnits Inset(ReportUnits box) const { return std::max(ReportUnits{0}, (std::max(numbers, titles) - box) / 2); }
};

// How a table is drawn: the share of their sizes its fonts are drawn at, where its columns begin (device units from
// the left margin), for the columns its cells and titles use, and the blocks of its columns with numbers.
struct TableGeometry {
  uint64_t table = 0;
  double scale = 1;
  std::vector<std::pair<int32_t, ReportUnits>> columns;  // column, left edge; by column
  std::vector<std::pair<int32_t, ColumnBlock>> blocks;   // by column
  ReportUnits edge = 0;                                  // the right end of the last column
};

// A font at one height: the advance of every byte and the ink that reaches past it on either side.
struct FontMeasure {
  HFONT font = nullptr;
  std::array<int32_t, 256> advance{};
  std::array<int32_t, 256> inkBefore{};
  std::array<int32_t, 256> inkAfter{};
  int32_t height = 0;  // tmHeight
  int32_t ascent = 0;
};

// A text's advance and the ink beyond it: its box runs from x - before to x + width + after.
struct TextMeasure {
  ReportUnits width = 0;
  ReportUnits before = 0;
  ReportUnits after = 0;
  ReportUnits Box() const { return before + width + after; }
};

}  // namespace

// The passes over the commands. The first sizes every table: where its columns go so that no cell or title runs
// into the next, at its fonts' sizes or smaller until it fits the width. The second counts the pages and keeps, for
// each, what its layout starts from; a page is then laid out again alone from there, so that no more than one page
// is held at a time.
class CReportLayout::Builder {
 public:
  Builder(const ReportDocument& document, HDC printer) : m_fontSpecs(document.fonts) {
    const int32_t dpiX = GetDeviceCaps(printer, LOGPIXELSX), dpiY = GetDeviceCaps(printer, LOGPIXELSY);
    m_dpiX = dpiX > 0 ? dpiX : 600;
    m_dpiY = dpiY > 0 ? dpiY : 600;
    const int32_t width = GetDeviceCaps(printer, HORZRES), height = GetDeviceCaps(printer, VERTRES);
    const auto& m = document.margins;
    m_left = MmX(m[0]);
    m_top = MmY(m[1]);
    m_right = std::max(width - MmX(m[2]), m_left + 1);
    m_bottom = std::max(height - MmY(m[3]), m_top + 1);
    m_width = m_right - m_left;
    // Text is measured on a DC of the printer's own: the printer's may be gone when a page is laid out again.
    m_dc = CreateCompatibleDC(printer);
    m_naturalGap = Measure(REPORT_FONT_DATA, NaturalHeight(REPORT_FONT_DATA), " ").width;
    m_overrun = Measure(REPORT_FONT_DATA, NaturalHeight(REPORT_FONT_DATA), "0000").width;
    UseGeometry();
  }
  ~Builder() {
    for (auto& [key, measure] : m_measures) DeleteObject(measure->font);
    if (m_dc) DeleteDC(m_dc);
  }
  Builder(const Builder&) = delete;
  Builder& operator=(const Builder&) = delete;

  int32_t PageCount() const { return static_cast<int32_t>(m_starts.size()); }
  int32_t DpiY() const { return m_dpiY; }
  uint64_t CharactersMeasured() const { return m_charactersMeasured; }
  // The entries of the page starts' lists, each list shared by several starts counted once.
  uint64_t EntriesKept() const {
    std::unordered_set<const void*> seen;
    uint64_t entries = 0;
    const auto count = [&](const auto& log) {
      if (log.Storage() && seen.insert(log.Storage()).second) entries += log.Storage()->size();
    };
    for (const PageStart& start : m_starts) {
      count(start.state.pageHeader);
      count(start.state.table.tabs);
      count(start.state.table.headerItems);
    }
    return entries;
  }

  // Tables

  // The first pass: every table sized, each read again at a smaller size while it is too wide.
  void SizeTables(CReportCommandStream& stream) {
    TableState state;
    TableStart start{stream.Position(), state};
    TableRun run = NewRun(state, 1);
    ReportCommand command{ReportOp::RemoveTabs, 0, {}};
    for (;;) {
      const uint64_t position = stream.Position();
      if (!stream.Next(command)) break;
      if (!ChangesTabs(command.op) && NewTable(state)) {
        // The table before ends with the changes of stops, which only its state follows.
        const uint64_t resume = stream.Position();
        if (FinishTable(stream, run, start, position)) stream.Seek(resume);
        start = TableStart{position, state};
        run = NewRun(state, 1);
      }
      Gather(run, state, command);
    }
    FinishTable(stream, run, start, kNoCommand);
  }

  // Pages

  // The second pass: the page starts, each with the place of the command that began it.
  void Count(CReportCommandStream& stream) {
    m_counting = true;
    m_headerAt = kNoHeaderLine;
    stream.Seek(0);
    UseGeometry();
    ReportCommand command{ReportOp::RemoveTabs, 0, {}};
    for (;;) {
      m_position = stream.Position();
      m_before = m_state;
      if (!stream.Next(command)) break;
      Do(command);
    }
    // A report without a body still shows its page header.
    if (m_pageNumber == 0) {
      m_position = kNoCommand;
      m_before = m_state;
      StartPage();
    }
    m_counting = false;
  }

  // The page laid out again from its start.
  void Lay(CReportCommandStream& stream, int32_t index, ReportPage& page) {
    const PageStart& start = m_starts[static_cast<size_t>(index)];
    m_state = start.state;
    UseGeometry();
    m_pageNumber = start.number;
    m_target = start.number;
    m_pageOpen = false;
    m_breakPending = false;
    m_lineUsed = false;
    m_lineRight = kNoBox;
    m_headerAt = kNoHeaderLine;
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
    if (!m_stop) PutPendingHeader();
    m_page = nullptr;
  }

  // Draws a text as laid out: its runs of the role's font, each character after the escape in the Symbol font of the
  // same height, the pen moving on by the advances the layout measured.
  // What starts past the clip's right end shows nothing and is not drawn, so the pen stays within the device's range
  // however long the text.
  void Draw(HDC dc, const ReportTextItem& item) {
    const FontMeasure& plain = Font(item.font, item.height, false);
    const RECT clip{item.x - item.height, item.y - item.height, std::max(item.x, item.right), item.y + 2 * item.height};
    const int32_t baseline = item.y + plain.ascent;
    const std::string& text = item.text;
    int32_t x = item.x;
    size_t i = 0;
    while (i < text.size() && x < clip.right) {
      if (static_cast<unsigned char>(text[i]) == kReportSymbolEscape && i + 1 < text.size()) {
        const FontMeasure& symbol = Font(item.font, item.height, true);
        SelectObject(dc, symbol.font);
        ExtTextOutA(dc, x, baseline, ETO_CLIPPED, &clip, text.data() + i + 1, 1, nullptr);
        x += symbol.advance[static_cast<unsigned char>(text[i + 1])];
        i += 2;
        continue;
      }
      size_t end = i;
      int32_t after = x;  // the pen after the run's characters that start within the clip
      while (end < text.size() && after < clip.right &&
             (static_cast<unsigned char>(text[end]) != kReportSymbolEscape || end + 1 == text.size()))
        after += plain.advance[static_cast<unsigned char>(text[end++])];
      SelectObject(dc, plain.font);
      ExtTextOutA(dc, x, baseline, ETO_CLIPPED, &clip, text.data() + i, static_cast<UINT>(end - i), nullptr);
      x = after;
      i = end;
    }
  }

 private:
  // The right end of no box: the line holds no text yet.
  static constexpr ReportUnits kNoBox = INT64_MIN;
  // No line of column titles waits to be drawn.
  static constexpr int32_t kNoHeaderLine = INT32_MIN;

  struct PageState {
    TableState table;
    ReportLog<std::string> pageHeader;
    SharedText title;
    SharedText subTitle;
    bool titleShown = false;
    bool subTitleShown = false;
  };
  struct PageStart {
    PageState state;
    int32_t number;     // the pages before it
    uint64_t position;  // of the command that begins it in the command stream
  };
  // Where a table begins in the commands, and the state it begins from, to read it again at a smaller size.
  struct TableStart {
    uint64_t position;
    TableState state;
  };
  // What the cells and titles of a table ask of its columns, gathered at one size: for each pair of column edges,
  // the least distance between them. Edge c is the left end of column c; -1 is the left margin, and the stops'
  // count the right end of the last column. A column's numbers end short of its end by as much as its titles are
  // wider, which is known once the whole table is read: their needs are kept apart until then, and the rows of
  // column titles (whose place depends on the numbers under them) are laid last.
  struct TableRun {
    uint64_t table = 0;
    int32_t stops = 1;
    double scale = 1;
    int32_t dataHeight = 0, headerHeight = 0, gap = 0;
    std::unordered_map<uint64_t, ReportUnits> needs;
    std::unordered_map<uint64_t, ReportUnits> numberNeeds;  // ending at the column's end
    std::unordered_map<int32_t, ColumnBlock> blocks;        // by column
    std::vector<std::vector<ReportHeaderItem>> titleRows;
    bool headerIncluded = false;
    ReportUnits beyond = 0;  // how far texts reach past the end of the last column
    // The right end of the current row's last box: an edge and a distance from it.
    int32_t lastEdge = -1;
    ReportUnits lastOffset = 0;
    bool rowHasBox = false;
  };

  int32_t MmX(double mm) const { return static_cast<int32_t>(mm * m_dpiX / kMillimetresPerInch + 0.5); }
  int32_t MmY(double mm) const { return static_cast<int32_t>(mm * m_dpiY / kMillimetresPerInch + 0.5); }

  // Fonts

  int32_t NaturalHeight(int32_t role) const {
    return std::max(1, MulDiv(m_fontSpecs[static_cast<size_t>(role)].Points(), m_dpiY, kPointsPerInch));
  }
  int32_t ScaledHeight(int32_t role, double scale) const {
    return std::max(1, static_cast<int32_t>(NaturalHeight(role) * scale + 1e-9));
  }
  const FontMeasure& Font(int32_t role, int32_t height, bool symbol) {
    const uint64_t key = (static_cast<uint64_t>(role) << 40) | (static_cast<uint64_t>(height) << 1) | (symbol ? 1 : 0);
    std::unique_ptr<FontMeasure>& measure = m_measures[key];
    if (measure) return *measure;
    measure = std::make_unique<FontMeasure>();
    measure->font = CReportLayout::CreateReportFontAt(m_fontSpecs[static_cast<size_t>(role)], height, symbol);
    HGDIOBJ old = SelectObject(m_dc, measure->font);
    GetCharWidth32A(m_dc, 0, 255, measure->advance.data());
    std::array<ABC, 256> abc{};
    if (GetCharABCWidthsA(m_dc, 0, 255, abc.data())) {
      for (size_t i = 0; i < abc.size(); ++i) {
        measure->inkBefore[i] = std::max(0, -abc[i].abcA);
        measure->inkAfter[i] = std::max(0, -abc[i].abcC);
      }
    }
    TEXTMETRICA metrics{};
    GetTextMetricsA(m_dc, &metrics);
    SelectObject(m_dc, old);
    measure->height = metrics.tmHeight;
    measure->ascent = metrics.tmAscent;
    return *measure;
  }
  TextMeasure Measure(int32_t role, int32_t height, const std::string& text) {
    TextMeasure result;
    m_charactersMeasured += text.size();
    const FontMeasure& plain = Font(role, height, false);
    bool first = true;
    for (size_t i = 0; i < text.size(); ++i) {
      const FontMeasure* font = &plain;
      if (static_cast<unsigned char>(text[i]) == kReportSymbolEscape && i + 1 < text.size()) {
        font = &Font(role, height, true);
        ++i;
      }
      const auto byte = static_cast<unsigned char>(text[i]);
      if (first) result.before = font->inkBefore[byte];
      first = false;
      result.width += font->advance[byte];
      result.after = font->inkAfter[byte];
    }
    return result;
  }
  // The line of a role at a height: the font's own and the space below it, made smaller with the font.
  int32_t LineHeight(int32_t role, int32_t height) {
    const int32_t spacing = m_fontSpecs[static_cast<size_t>(role)].SpacingPoints() * m_dpiY / kPointsPerInch;
    return std::max(1, Font(role, height, false).height + spacing * height / NaturalHeight(role));
  }
  // The room a table keeps between texts: three spaces of the larger of its two fonts, clearly more than the
  // spaces between the words of a label, so that a value ending its column and the label that begins the next read
  // as two fields.
  int32_t TableGap(int32_t dataHeight, int32_t headerHeight) {
    return static_cast<int32_t>(kTableGapSpaces * std::max(Measure(REPORT_FONT_DATA, dataHeight, " ").width,
                                                           Measure(REPORT_FONT_HEADER, headerHeight, " ").width));
  }
  // The height at which a text fits `room`: its font's own, or less down to the smallest share.
  int32_t FitHeight(int32_t role, const std::string& text, ReportUnits room) {
    const int32_t natural = NaturalHeight(role);
    ReportUnits width = Measure(role, natural, text).Box();
    if (width <= room) return natural;
    const int32_t smallest = ScaledHeight(role, kSmallestFit);
    int32_t height = natural;
    while (height > smallest && width > room) {
      const auto asked = static_cast<int32_t>(static_cast<double>(height) * static_cast<double>(room) / width);
      height = std::max(smallest, std::min(height - 1, asked));
      width = Measure(role, height, text).Box();
    }
    return height;
  }

  // The cursor shared by both passes

  // Stop i where the report puts it, and the end of its column (device units from the left margin).
  int32_t GivenStop(const TableState& s, int32_t i) const {
    return i >= 0 && static_cast<size_t>(i) < s.tabs.size() ? MmX(s.tabs[static_cast<size_t>(i)]) : 0;
  }
  int32_t GivenEnd(const TableState& s, int32_t i) const {
    return static_cast<size_t>(i) + 1 < s.tabs.size() ? std::min(GivenStop(s, i + 1), m_width) : m_width;
  }
  static int32_t StopCount(const TableState& s) { return static_cast<int32_t>(std::max<size_t>(s.tabs.size(), 1)); }
  // A column under an empty title of kind 1: the room a group's rows are indented by.
  static bool IsIndent(const TableState& s, int32_t column) {
    if (static_cast<size_t>(column) >= s.headerItems.size()) return false;
    const ReportHeaderItem& item = s.headerItems[static_cast<size_t>(column)];
    return item.kind == 1 && item.text.empty();
  }
  static bool ChangesTabs(ReportOp op) { return op == ReportOp::RemoveTabs || op == ReportOp::AddTab; }
  // Before any command but a change of stops: whether the stops changed since the table began, beginning another.
  static bool NewTable(TableState& s) {
    if (!s.tabsChanged) return false;
    s.tabsChanged = false;
    if (s.tabs == s.tableTabs) return false;
    s.tableTabs = s.tabs;
    ++s.table;
    if (s.headerHeads) s.headerShown = s.headerHeads = false;
    return true;
  }
  static void FreshLine(TableState& s) {
    s.column = 0;
    s.tabMoves = 0;
    s.lineEnd = 0;
    s.lineHasCell = false;
  }
  // What every command but a cell does to the tables' state.
  static void Track(TableState& s, const ReportCommand& command) {
    switch (command.op) {
      case ReportOp::RemoveTabs:
        s.tabs.Clear();
        s.tabsChanged = true;
        s.column = 0;
        s.tabMoves = 0;
        break;
      case ReportOp::AddTab:
        s.tabs.Append(command.number);
        s.tabsChanged = true;
        break;
      case ReportOp::RemoveHeaderItems:
        s.headerItems.Clear();
        s.headerShown = false;
        break;
      case ReportOp::AddHeaderItem:
        s.headerItems.Append(ReportHeaderItem{command.text, command.number});
        s.headerShown = false;
        break;
      case ReportOp::GotoNextTab:
        s.tabMoves = std::min(s.tabMoves + 1, kMostTabMoves);
        break;
      case ReportOp::PrintHeader:
        FreshLine(s);
        s.headerShown = true;
        s.headerHeads = false;
        break;
      case ReportOp::DrawLine:
        FreshLine(s);
        s.headerHeads = s.headerShown;
        break;
      case ReportOp::NextLine:
      case ReportOp::SkipLine:
      case ReportOp::PrintTitle:
      case ReportOp::PrintSubTitle:
        FreshLine(s);
        break;
      default:
        break;
    }
  }
  // The column of a cell. Each tab after a cell moves to the next column, so that a row's cells keep their columns
  // however wide a value is. A label wider than its column reaches over the stops after it, and the tab moves
  // written to pass it (more than one, or one into the indent of a group's rows) go on as a typewriter's do, from the
  // next stop past the label's text: the totals written after "PROJE TOPLAM" stand under their column. Past the last
  // stop a cell starts a new line.
  CellPlace PlaceCell(TableState& s, const std::string& text) {
    const int32_t stops = StopCount(s);
    CellPlace place;
    int32_t target = s.tabMoves;
    if (s.lineHasCell && s.tabMoves == 0) {
      target = s.column;
      place.follows = true;
    } else if (s.lineHasCell) {
      target = s.column + s.tabMoves;
      if (s.tabMoves > 1 || IsIndent(s, target)) {
        int32_t past = s.column + 1;
        while (past < stops && GivenStop(s, past) + m_overrun < s.lineEnd) ++past;
        past += s.tabMoves - 1;
        if (past > target && past < stops) target = past;
      }
    }
    if (target >= stops) {
      place.newLine = s.lineHasCell;
      target %= stops;
      s.lineEnd = 0;
    }
    place.column = target;
    place.right = !place.follows && static_cast<size_t>(target) < s.headerItems.size() &&
                  s.headerItems[static_cast<size_t>(target)].kind == 2;
    if (!text.empty()) {
      const ReportUnits width = Measure(REPORT_FONT_DATA, NaturalHeight(REPORT_FONT_DATA), text).width;
      const ReportUnits x =
          place.follows
              ? s.lineEnd
              : std::max(place.right ? GivenEnd(s, target) - width : ReportUnits{GivenStop(s, target)}, s.lineEnd);
      s.lineEnd = x + width + m_naturalGap;
    } else if (!place.follows) {
      s.lineEnd = std::max(s.lineEnd, ReportUnits{GivenStop(s, target)});
    }
    s.column = target;
    s.tabMoves = 0;
    s.lineHasCell = true;
    s.headerHeads = s.headerShown;
    return place;
  }

  // Sizing a table

  TableRun NewRun(const TableState& s, double scale) {
    TableRun run;
    run.table = s.table;
    run.stops = StopCount(s);
    run.scale = scale;
    run.dataHeight = ScaledHeight(REPORT_FONT_DATA, scale);
    run.headerHeight = ScaledHeight(REPORT_FONT_HEADER, scale);
    run.gap = TableGap(run.dataHeight, run.headerHeight);
    NewRow(run);
    return run;
  }
  static void NewRow(TableRun& run) {
    run.lastEdge = -1;
    run.lastOffset = -run.gap;
    run.rowHasBox = false;
  }
  // Edge `to` lies at least `distance` right of edge `from`.
  static void Need(std::unordered_map<uint64_t, ReportUnits>& needs, int32_t from, int32_t to, ReportUnits distance) {
    if (from >= to) return;
    const uint64_t key = (static_cast<uint64_t>(from + 1) << 32) | static_cast<uint32_t>(to);
    auto [at, added] = needs.emplace(key, distance);
    if (!added) at->second = std::max(at->second, distance);
  }
  static void Need(TableRun& run, int32_t from, int32_t to, ReportUnits distance) {
    Need(run.needs, from, to, distance);
  }
  // Where a column's right-aligned texts end: a gap before the next column, or at the right end of the last.
  static int32_t EndOffset(const TableRun& run, int32_t column) { return column + 1 < run.stops ? -run.gap : 0; }
  // Left from the column's start; Number ending with the column's block of numbers; Right ending `inset` short of
  // the column's end; Centre in the column; Follow after the row's last box.
  enum class Align { Left, Number, Right, Centre, Follow };
  // A box of the row at its column: what it asks of the columns, and where the row's right end is after it.
  static void AddBox(TableRun& run, int32_t column, Align align, ReportUnits box, ReportUnits inset = 0) {
    const ReportUnits after = run.lastOffset + run.gap;
    // A text that follows another in its column starts from the column when the row holds no text yet.
    if (align == Align::Follow && !run.rowHasBox) align = Align::Left;
    run.rowHasBox = true;
    switch (align) {
      case Align::Follow:
        run.lastOffset = after + box;
        // Past the end of the last column (column titles past the last stop): the columns leave the room.
        if (run.lastEdge == run.stops) run.beyond = std::max(run.beyond, run.lastOffset);
        Need(run, run.lastEdge, run.stops, run.lastOffset);
        return;
      case Align::Left:
        Need(run, run.lastEdge, column, after);
        Need(run, column, run.stops, box);
        run.lastEdge = column;
        run.lastOffset = box;
        return;
      case Align::Number: {
        Need(run.numberNeeds, run.lastEdge, column + 1, after + box - EndOffset(run, column));
        ColumnBlock& block = run.blocks[column];
        block.numbers = std::max(block.numbers, box);
        break;
      }
      case Align::Right:
        Need(run, run.lastEdge, column + 1, after + box + inset - EndOffset(run, column));
        run.lastEdge = column + 1;
        run.lastOffset = EndOffset(run, column) - inset;
        return;
      case Align::Centre:
        Need(run, run.lastEdge, column, after);
        Need(run, column, column + 1, box - EndOffset(run, column));
        break;
    }
    run.lastEdge = column + 1;
    run.lastOffset = EndOffset(run, column);
  }
  // The column titles shown over the table, kept to be laid once its numbers are known; a title of kind 2 widens its
  // column's block.
  void AddTitles(TableRun& run, const TableState& s) {
    std::vector<ReportHeaderItem> row;
    for (size_t i = 0; i < s.headerItems.size(); ++i) row.push_back(s.headerItems[i]);
    if (!run.titleRows.empty() && run.titleRows.back() == row) return;
    for (size_t i = 0; i < row.size(); ++i) {
      const auto column = static_cast<int32_t>(i);
      if (row[i].text.empty() || row[i].kind != 2 || column >= run.stops) continue;
      ColumnBlock& block = run.blocks[column];
      block.titles = std::max(block.titles, Measure(REPORT_FONT_HEADER, run.headerHeight, row[i].text).Box());
    }
    run.titleRows.push_back(std::move(row));
  }
  // The column titles as one row: a title of kind 2 centred on its column's numbers (in its column when it has
  // none), any other from its stop; a title past the last stop follows the one before it.
  void AddHeaderRow(TableRun& run, const std::vector<ReportHeaderItem>& row) {
    NewRow(run);
    for (size_t i = 0; i < row.size(); ++i) {
      const ReportHeaderItem& item = row[i];
      if (item.text.empty()) continue;
      const ReportUnits box = Measure(REPORT_FONT_HEADER, run.headerHeight, item.text).Box();
      const auto column = static_cast<int32_t>(i);
      if (column >= run.stops) {
        AddBox(run, column, Align::Follow, box);
      } else if (item.kind != 2) {
        AddBox(run, column, Align::Left, box);
      } else if (const auto block = run.blocks.find(column); block != run.blocks.end() && block->second.numbers > 0) {
        AddBox(run, column, Align::Right, box, block->second.Inset(box));
      } else {
        AddBox(run, column, Align::Centre, box);
      }
    }
    NewRow(run);
  }
  static bool DrawsOnAPage(ReportOp op) {
    switch (op) {
      case ReportOp::PrintData:
      case ReportOp::PrintHeader:
      case ReportOp::PrintTitle:
      case ReportOp::PrintSubTitle:
      case ReportOp::DrawLine:
      case ReportOp::NextPage:
      case ReportOp::NextLine:
      case ReportOp::SkipLine:
        return true;
      default:
        return false;
    }
  }
  // One command of a table's body. The column titles shown belong to the table too: they repeat at the top of every
  // page it runs onto.
  void Gather(TableRun& run, TableState& s, const ReportCommand& command) {
    if (!ChangesTabs(command.op)) NewTable(s);
    if (DrawsOnAPage(command.op) && s.headerShown && !run.headerIncluded) {
      AddTitles(run, s);
      run.headerIncluded = true;
    }
    switch (command.op) {
      case ReportOp::PrintData: {
        const CellPlace place = PlaceCell(s, command.text);
        if (place.newLine) NewRow(run);
        if (command.text.empty()) break;
        const ReportUnits box = Measure(REPORT_FONT_DATA, run.dataHeight, command.text).Box();
        AddBox(run, place.column, place.follows ? Align::Follow : place.right ? Align::Number : Align::Left, box);
        break;
      }
      case ReportOp::PrintHeader:
        Track(s, command);
        AddTitles(run, s);
        run.headerIncluded = true;
        break;
      case ReportOp::AddHeaderItem:
      case ReportOp::RemoveHeaderItems:
        Track(s, command);
        run.headerIncluded = false;
        break;
      default:
        Track(s, command);
        if (DrawsOnAPage(command.op)) NewRow(run);
        break;
    }
  }
  // The table's geometry, its columns where the report puts them unless its texts need them further right, moved
  // left where that makes it fit; when even its texts alone are wider than the page, read again at a smaller size.
  // True when the table was read again (the stream is then elsewhere).
  bool FinishTable(CReportCommandStream& stream, TableRun& run, const TableStart& start, uint64_t end) {
    CompleteRun(run);
    if (run.needs.empty()) return false;
    TableGeometry geometry;
    int32_t tries = 0;
    for (;;) {
      const ReportUnits needed = Solve(run, start.state, geometry);
      if (needed <= m_width || run.scale <= kSmallestFit || tries >= kFitTries) break;
      ++tries;
      const double scale = std::max(kSmallestFit, run.scale * m_width / static_cast<double>(needed) * kFitSpare);
      TableState state = start.state;
      run = NewRun(state, scale);
      stream.Seek(start.position);
      ReportCommand command{ReportOp::RemoveTabs, 0, {}};
      while (stream.Position() != end && stream.Next(command)) Gather(run, state, command);
      CompleteRun(run);
    }
    m_tables.push_back(std::move(geometry));
    return tries > 0;
  }
  // The whole table read: its numbers' needs with their blocks' insets, and its rows of column titles.
  void CompleteRun(TableRun& run) {
    for (const auto& [key, distance] : run.numberNeeds) {
      const auto column = static_cast<int32_t>(key & 0xFFFFFFFFu) - 1;
      const ColumnBlock& block = run.blocks[column];
      Need(run, static_cast<int32_t>(key >> 32) - 1, column + 1, distance + block.Inset(block.numbers));
    }
    run.numberNeeds.clear();
    for (const std::vector<ReportHeaderItem>& row : run.titleRows) AddHeaderRow(run, row);
    run.titleRows.clear();
  }
  // Places the columns the run uses; the width its texts need when that is more than the page's, else 0.
  ReportUnits Solve(const TableRun& run, const TableState& s, TableGeometry& geometry) {
    // The edges in use, the right end last.
    std::vector<int32_t> edges;
    for (const auto& [key, distance] : run.needs) {
      const auto from = static_cast<int32_t>(key >> 32) - 1;
      const auto to = static_cast<int32_t>(key & 0xFFFFFFFFu);
      if (from >= 0 && from < run.stops) edges.push_back(from);
      if (to < run.stops) edges.push_back(to);
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    const auto count = static_cast<int32_t>(edges.size()) + 1;
    const auto node = [&](int32_t edge) {
      if (edge >= run.stops) return count - 1;
      return static_cast<int32_t>(std::lower_bound(edges.begin(), edges.end(), edge) - edges.begin());
    };
    struct Bound {
      int32_t from, to;  // nodes; from -1 is the left margin
      ReportUnits distance;
    };
    std::vector<Bound> needs;
    needs.reserve(run.needs.size());
    for (const auto& [key, distance] : run.needs) {
      const auto from = static_cast<int32_t>(key >> 32) - 1;
      needs.push_back(Bound{from < 0 ? -1 : node(from), node(static_cast<int32_t>(key & 0xFFFFFFFFu)), distance});
    }
    std::sort(needs.begin(), needs.end(), [](const Bound& a, const Bound& b) { return a.to < b.to; });
    // Each edge as far left as the needs and `least` allow, in order.
    const auto forward = [&](const std::vector<ReportUnits>& least) {
      std::vector<ReportUnits> x(static_cast<size_t>(count), 0);
      size_t n = 0;
      for (int32_t i = 0; i < count; ++i) {
        ReportUnits at = std::max(least[static_cast<size_t>(i)], i > 0 ? x[static_cast<size_t>(i) - 1] : 0);
        for (; n < needs.size() && needs[n].to == i; ++n)
          at = std::max(at, (needs[n].from < 0 ? 0 : x[static_cast<size_t>(needs[n].from)]) + needs[n].distance);
        x[static_cast<size_t>(i)] = at;
      }
      return x;
    };
    std::vector<ReportUnits> least(static_cast<size_t>(count), 0);
    const std::vector<ReportUnits> tightest = forward(least);
    const ReportUnits needed = tightest.back() + run.beyond;
    // The room of the columns: the text width less what reaches past them.
    const ReportUnits width = m_width - run.beyond;
    for (int32_t i = 0; i + 1 < count; ++i)
      least[static_cast<size_t>(i)] =
          static_cast<ReportUnits>(GivenStop(s, edges[static_cast<size_t>(i)]) * run.scale + 0.5);
    std::vector<ReportUnits> x = forward(least);
    if (x.back() > width && needed <= m_width) {
      // The stops as given make it too wide: each edge no further right than the edges after it leave room for.
      std::vector<ReportUnits> most(static_cast<size_t>(count), width);
      std::vector<Bound> backward = needs;
      std::sort(backward.begin(), backward.end(), [](const Bound& a, const Bound& b) { return a.from > b.from; });
      size_t n = 0;
      for (int32_t i = count - 1; i >= 0; --i) {
        if (i + 1 < count)
          most[static_cast<size_t>(i)] = std::min(most[static_cast<size_t>(i)], most[static_cast<size_t>(i) + 1]);
        for (; n < backward.size() && backward[n].from >= i; ++n)
          if (backward[n].from == i)
            most[static_cast<size_t>(i)] = std::min(most[static_cast<size_t>(i)],
                                                    most[static_cast<size_t>(backward[n].to)] - backward[n].distance);
      }
      for (int32_t i = 0; i < count; ++i)
        least[static_cast<size_t>(i)] = std::min(least[static_cast<size_t>(i)], most[static_cast<size_t>(i)]);
      x = forward(least);
    }
    geometry.table = run.table;
    geometry.scale = run.scale;
    geometry.columns.clear();
    for (int32_t i = 0; i + 1 < count; ++i)
      geometry.columns.emplace_back(edges[static_cast<size_t>(i)], x[static_cast<size_t>(i)]);
    geometry.blocks.assign(run.blocks.begin(), run.blocks.end());
    std::sort(geometry.blocks.begin(), geometry.blocks.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    geometry.edge = std::max(width, x.back());
    return needed > m_width ? needed : 0;
  }

  // Pages

  // The geometry of the table being written, and its fonts: a table never sized is drawn at its fonts' sizes from
  // its stops.
  void UseGeometry() {
    const uint64_t table = m_state.table.table;
    const auto found = std::lower_bound(m_tables.begin(), m_tables.end(), table,
                                        [](const TableGeometry& g, uint64_t t) { return g.table < t; });
    m_geometry = found != m_tables.end() && found->table == table ? &*found : nullptr;
    const double scale = m_geometry ? m_geometry->scale : 1.0;
    m_dataHeight = ScaledHeight(REPORT_FONT_DATA, scale);
    m_headerHeight = ScaledHeight(REPORT_FONT_HEADER, scale);
    m_gap = TableGap(m_dataHeight, m_headerHeight);
    m_dataLine = LineHeight(REPORT_FONT_DATA, m_dataHeight);
    m_headerLine = LineHeight(REPORT_FONT_HEADER, m_headerHeight);
  }
  // The left edge of a column and the end of its right-aligned texts, on the page.
  ReportUnits ColumnX(int32_t column) const {
    const TableState& s = m_state.table;
    if (column >= StopCount(s)) return m_left + (m_geometry ? m_geometry->edge : m_width);
    if (m_geometry) {
      const auto& columns = m_geometry->columns;
      const auto found = std::lower_bound(columns.begin(), columns.end(), std::make_pair(column, kNoBox));
      if (found != columns.end() && found->first == column) return m_left + found->second;
      return m_left + static_cast<int32_t>(GivenStop(s, column) * m_geometry->scale + 0.5);
    }
    return m_left + GivenStop(s, column);
  }
  ReportUnits ColumnEnd(int32_t column) const {
    return column + 1 < StopCount(m_state.table) ? ColumnX(column + 1) - m_gap : ColumnX(column + 1);
  }
  // How far short of its column's end a number ends, centred under a title wider than the column's numbers.
  ReportUnits NumberInset(int32_t column) const {
    const ColumnBlock* block = Block(column);
    return block ? block->Inset(block->numbers) : 0;
  }
  // The block of a column's numbers and titles; null for a column without numbers.
  const ColumnBlock* Block(int32_t column) const {
    if (!m_geometry) return nullptr;
    const auto& blocks = m_geometry->blocks;
    const auto found =
        std::lower_bound(blocks.begin(), blocks.end(), column,
                         [](const std::pair<int32_t, ColumnBlock>& b, int32_t c) { return b.first < c; });
    return found != blocks.end() && found->first == column && found->second.numbers > 0 ? &found->second : nullptr;
  }

  void Put(int32_t role, int32_t height, ReportUnits x, const std::string& text) {
    if (m_page && !m_stop) m_page->texts.push_back(ReportTextItem{role, ReportDeviceX(x), m_y, m_right, text, height});
  }
  // A line of one text at the left margin in its role's font, made smaller where it is wider than `room`.
  void PutFitted(int32_t role, const std::string& text, ReportUnits room) {
    const int32_t height = FitHeight(role, text, room);
    Put(role, height, m_left + Measure(role, height, text).before, text);
  }

  void StartPage() {
    PutPendingHeader();
    // Laying out one page, the start of the next ends it.
    if (m_page && m_pageNumber > m_target) {
      m_stop = true;
      return;
    }
    // What the page starts from: the state before the command that begins it, which is done again from there.
    if (m_counting) m_starts.push_back(PageStart{m_before, m_pageNumber, m_position});
    ++m_pageNumber;
    m_pageOpen = true;
    m_breakPending = false;
    m_y = m_top;
    char number[32];
    std::snprintf(number, sizeof number, kPageNumberFormat, static_cast<int>(m_pageNumber));
    const std::string pageNumber = number;
    const int32_t headerHeight = NaturalHeight(REPORT_FONT_PAGE_HEADER);
    const int32_t headerLine = LineHeight(REPORT_FONT_PAGE_HEADER, headerHeight);
    // What repeats at the top of a page takes at most half of it and the rest is left off, so that a page header
    // taller than the page still leaves the body its room and every page costs the same.
    const int32_t topEnd = m_top + (m_bottom - m_top) / 2;
    const auto fits = [&](int32_t height) { return m_y + height <= topEnd; };
    const size_t lines = std::max<size_t>(m_state.pageHeader.size(), 1);
    const TextMeasure numberWidth = Measure(REPORT_FONT_PAGE_HEADER, headerHeight, pageNumber);
    for (size_t i = 0; i < lines && (i == 0 || fits(headerLine)); ++i) {
      ReportUnits room = m_width;
      if (i == 0) room -= numberWidth.Box() + Measure(REPORT_FONT_PAGE_HEADER, headerHeight, " ").width;
      if (i < m_state.pageHeader.size()) PutFitted(REPORT_FONT_PAGE_HEADER, m_state.pageHeader[i], room);
      if (i == 0)
        Put(REPORT_FONT_PAGE_HEADER, headerHeight,
            std::max(ReportUnits{m_left}, m_right - numberWidth.width - numberWidth.after), pageNumber);
      m_y += headerLine;
    }
    if (m_state.titleShown && m_state.title && !m_state.title->empty() && fits(NaturalLine(REPORT_FONT_TITLE)))
      PutLine(REPORT_FONT_TITLE, *m_state.title);
    if (m_state.subTitleShown && m_state.subTitle && !m_state.subTitle->empty() &&
        fits(NaturalLine(REPORT_FONT_SUB_TITLE)))
      PutLine(REPORT_FONT_SUB_TITLE, *m_state.subTitle);
    if (m_state.table.headerShown && fits(m_headerLine)) {
      PutHeaderLine();
      m_y += m_headerLine;
    }
    m_lineUsed = false;
    m_lineRight = kNoBox;
  }
  int32_t NaturalLine(int32_t role) { return LineHeight(role, NaturalHeight(role)); }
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
    if (m_lineUsed) MoveDown(m_dataLine);
    m_lineUsed = false;
    m_lineRight = kNoBox;
  }

  void PutLine(int32_t role, const std::string& text) {
    PutFitted(role, text, m_width);
    m_y += NaturalLine(role);
  }
  // The column titles in the table's font, each where the table's sizing left room for it.
  void PutHeaderLine() {
    ReportUnits lineRight = kNoBox;
    const TableState& s = m_state.table;
    const int32_t stops = StopCount(s);
    for (size_t i = 0; i < s.headerItems.size(); ++i) {
      const ReportHeaderItem& item = s.headerItems[i];
      if (item.text.empty()) continue;
      const TextMeasure text = Measure(REPORT_FONT_HEADER, m_headerHeight, item.text);
      const auto column = static_cast<int32_t>(i);
      ReportUnits left = column < stops ? ColumnX(column) : m_left;
      if (column < stops && item.kind == 2) {
        if (const ColumnBlock* block = Block(column))
          left = ColumnEnd(column) - block->Inset(text.Box()) - text.Box();
        else
          left += std::max(ReportUnits{0}, (ColumnEnd(column) - left - text.Box()) / 2);
      }
      if (column >= stops && lineRight == kNoBox) left = m_left;
      if (lineRight != kNoBox) left = std::max(left, lineRight + m_gap);
      Put(REPORT_FONT_HEADER, m_headerHeight, left + text.before, item.text);
      lineRight = left + text.Box();
    }
  }
  // The column titles printed last, drawn on their line once the table they head is known: at its first cell or
  // rule, or whatever comes first of the other things drawn, a page's end and the report's.
  void PutPendingHeader() {
    if (m_headerAt == kNoHeaderLine) return;
    const int32_t y = m_y;
    m_y = m_headerAt;
    m_headerAt = kNoHeaderLine;
    PutHeaderLine();
    m_y = y;
  }

  // Commands

  void Do(const ReportCommand& command) {
    if (!ChangesTabs(command.op) && NewTable(m_state.table)) UseGeometry();
    switch (command.op) {
      case ReportOp::PrintData:
      case ReportOp::DrawLine:
      case ReportOp::PrintTitle:
      case ReportOp::PrintSubTitle:
      case ReportOp::PrintHeader:
      case ReportOp::AddHeaderItem:
      case ReportOp::RemoveHeaderItems:
        PutPendingHeader();
        break;
      default:
        break;
    }
    switch (command.op) {
      case ReportOp::RemoveTabs:
      case ReportOp::AddTab:
        Track(m_state.table, command);
        break;
      case ReportOp::AddPageHeaderLine:
        m_state.pageHeader.Append(command.text);
        break;
      case ReportOp::NextPage:
        if (m_pageOpen) m_breakPending = true;
        break;
      case ReportOp::NextLine:
      case ReportOp::SkipLine: {
        const int32_t lines = command.op == ReportOp::NextLine ? 1 : command.number;
        MoveDown(lines * m_dataLine);
        Track(m_state.table, command);
        m_lineUsed = false;
        m_lineRight = kNoBox;
        break;
      }
      case ReportOp::PrintHeader:
        EndUsedLine();
        Room(m_headerLine);
        Track(m_state.table, command);
        m_headerAt = m_y;
        m_y += m_headerLine;
        break;
      case ReportOp::PrintTitle:
      case ReportOp::PrintSubTitle: {
        const bool title = command.op == ReportOp::PrintTitle;
        const int32_t role = title ? REPORT_FONT_TITLE : REPORT_FONT_SUB_TITLE;
        EndUsedLine();
        Room(NaturalLine(role));
        Track(m_state.table, command);
        const SharedText& text = title ? m_state.title : m_state.subTitle;
        PutLine(role, text ? *text : std::string());
        (title ? m_state.titleShown : m_state.subTitleShown) = true;
        break;
      }
      case ReportOp::PrintData: {
        const CellPlace place = PlaceCell(m_state.table, command.text);
        if (place.newLine) {
          MoveDown(m_dataLine);
          m_lineRight = kNoBox;
        }
        Room(m_dataLine);
        if (!command.text.empty()) {
          const TextMeasure text = Measure(REPORT_FONT_DATA, m_dataHeight, command.text);
          ReportUnits left = ColumnX(place.column);
          if (place.follows && m_lineRight != kNoBox)
            left = m_lineRight + m_gap;
          else if (place.right)
            left = ColumnEnd(place.column) - NumberInset(place.column) - text.Box();
          // Where a table could not be made to fit, its texts still never run into each other.
          if (m_lineRight != kNoBox) left = std::max(left, m_lineRight + m_gap);
          Put(REPORT_FONT_DATA, m_dataHeight, left + text.before, command.text);
          m_lineRight = left + text.Box();
        }
        m_lineUsed = true;
        break;
      }
      case ReportOp::SetTitle:
        m_state.title = std::make_shared<const std::string>(command.text);
        m_state.titleShown = false;
        break;
      case ReportOp::SetSubTitle:
        m_state.subTitle = std::make_shared<const std::string>(command.text);
        m_state.subTitleShown = false;
        break;
      case ReportOp::DrawLine:
        EndUsedLine();
        Room(m_dataLine);
        Track(m_state.table, command);
        if (m_page && !m_stop) m_page->rules.push_back(ReportRule{m_left, m_right, m_y + m_dataLine / 2});
        break;
      case ReportOp::RemoveHeaderItems:
      case ReportOp::AddHeaderItem:
      case ReportOp::GotoNextTab:
        Track(m_state.table, command);
        break;
    }
  }

  std::array<ReportFontSpec, REPORT_FONT_COUNT> m_fontSpecs;
  HDC m_dc = nullptr;
  int32_t m_dpiX = 600, m_dpiY = 600;
  int32_t m_left = 0, m_top = 0, m_right = 0, m_bottom = 0, m_width = 0;
  std::unordered_map<uint64_t, std::unique_ptr<FontMeasure>> m_measures;
  uint64_t m_charactersMeasured = 0;
  // At the data font's size: the room after a text, and how far a label may reach past the next stop before a
  // tab written to pass it passes that stop by.
  ReportUnits m_naturalGap = 0, m_overrun = 0;
  // The tables sized, by their number.
  std::vector<TableGeometry> m_tables;

  PageState m_state;
  PageState m_before;  // the state before the command being done
  // The table being written: its geometry and its fonts' heights, lines and gap.
  const TableGeometry* m_geometry = nullptr;
  int32_t m_dataHeight = 0, m_headerHeight = 0, m_dataLine = 1, m_headerLine = 1, m_gap = 0;
  // Pages started so far.
  int32_t m_pageNumber = 0;
  // Counting: the page starts, and the place of the command being done.
  bool m_counting = false;
  std::vector<PageStart> m_starts;
  uint64_t m_position = 0;
  // Laying out one page: where its items go, its index, and whether the next page has begun.
  ReportPage* m_page = nullptr;
  int32_t m_target = 0;
  bool m_stop = false;

  bool m_pageOpen = false;
  bool m_breakPending = false;
  int32_t m_y = 0;                     // the top of the current line
  int32_t m_headerAt = kNoHeaderLine;  // the line of column titles printed and not yet drawn
  bool m_lineUsed = false;             // the current line holds a cell
  ReportUnits m_lineRight = kNoBox;    // the right end of the current line's last text
};

CReportLayout::CReportLayout(const ReportDocument& document, HDC printer) : m_document(document) {
  m_builder = std::make_unique<Builder>(m_document, printer);
  m_stream = std::make_unique<CReportCommandStream>(m_document);
  m_builder->SizeTables(*m_stream);
  m_builder->Count(*m_stream);
}

CReportLayout::~CReportLayout() = default;

int32_t CReportLayout::PageCount() const { return m_builder->PageCount(); }

ReportLayoutWork CReportLayout::Work() const {
  ReportLayoutWork work;
  work.commandsRead = m_stream->CommandsRead();
  work.bytesSearched = m_stream->BytesSearched();
  work.charactersMeasured = m_builder->CharactersMeasured();
  work.entriesKept = m_builder->EntriesKept();
  return work;
}

const ReportPage& CReportLayout::Page(int32_t index) const {
  if (index < 0 || index >= PageCount()) {
    static const ReportPage kNoPage;
    return kNoPage;
  }
  if (index != m_pageIndex) {
    m_builder->Lay(*m_stream, index, m_page);
    m_pageIndex = index;
  }
  return m_page;
}

HFONT CReportLayout::CreateReportFont(const ReportFontSpec& fontRecord, int32_t dpi) {
  return CreateReportFontAt(fontRecord, MulDiv(fontRecord.Points(), dpi, kPointsPerInch));
}

HFONT CReportLayout::CreateReportFontAt(const ReportFontSpec& fontRecord, int32_t height, bool symbol) {
  LOGFONTA font{};
  font.lfHeight = -height;
  font.lfWeight = fontRecord.weight;
  font.lfItalic = fontRecord.italic ? 1 : 0;
  font.lfUnderline = fontRecord.underline ? 1 : 0;
  font.lfStrikeOut = fontRecord.strikeOut ? 1 : 0;
  font.lfCharSet = symbol ? SYMBOL_CHARSET : TURKISH_CHARSET;
  const std::string& face = symbol ? std::string("Symbol") : fontRecord.face;
  std::memcpy(font.lfFaceName, face.data(), std::min(face.size(), sizeof font.lfFaceName - 1));
  return CreateFontIndirectA(&font);
}

void CReportLayout::DrawPage(HDC dc, int32_t index) const {
  if (index < 0 || index >= PageCount()) return;
  const ReportPage& page = Page(index);
  const int saved = SaveDC(dc);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 0, 0));
  SetTextAlign(dc, TA_LEFT | TA_BASELINE | TA_NOUPDATECP);
  for (const ReportTextItem& item : page.texts)
    if (!item.text.empty()) m_builder->Draw(dc, item);
  if (!page.rules.empty()) {
    const int width = std::max(1, static_cast<int>(kRuleWidthMm * m_builder->DpiY() / kMillimetresPerInch + 0.5));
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
