// The report viewer "orvrpt2": a report command file read into its settings and commands.
#include "reportview/ReportDocument.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/win32.h"

namespace {

// Bounds that keep a damaged file from asking for absurd pages: sizes and margins in their units.
constexpr int32_t kLargestFontSize = 48;
constexpr int32_t kLargestSpacing = 72;
constexpr int32_t kLargestMargin = 100;
constexpr int32_t kLargestTab = 1000;
constexpr int32_t kLargestSkip = 500;
constexpr int32_t kLargestWeight = 1000;

// Reads the lines in turn; every read past the end fails.
class ReportLineReader {
 public:
  explicit ReportLineReader(const std::vector<std::string>& lines) : m_lines(lines) {}
  bool Text(std::string& text) {
    if (m_next >= m_lines.size()) return false;
    text = m_lines[m_next++];
    return true;
  }
  bool Number(int32_t& value) {
    std::string text;
    if (!Text(text)) return false;
    const char* begin = text.c_str();
    while (*begin == ' ' || *begin == '\t') ++begin;
    char* end = nullptr;
    errno = 0;
    const long number = std::strtol(begin, &end, 10);
    if (end == begin || errno != 0 || number < INT32_MIN || number > INT32_MAX) return false;
    while (*end == ' ' || *end == '\t') ++end;
    if (*end) return false;
    value = static_cast<int32_t>(number);
    return true;
  }

 private:
  const std::vector<std::string>& m_lines;
  size_t m_next = 0;
};

int32_t ClampReportValue(int32_t value, int32_t low, int32_t high) { return std::min(std::max(value, low), high); }

struct ReportKeyword {
  const char* word;
  ReportOp op;
  int numbers;  // the argument lines after a text, or alone
  bool text;
};

// The body's commands with their argument lines.
constexpr ReportKeyword kKeywords[] = {
    {"ORV_CMD_REMOVE_TABS", ReportOp::RemoveTabs, 0, false},
    {"ORV_CMD_ADD_TAB", ReportOp::AddTab, 1, false},
    {"ORV_CMD_REMOVE_HEADER_ITEMS", ReportOp::RemoveHeaderItems, 0, false},
    {"ORV_CMD_ADD_PAGE_HEADER_LINE", ReportOp::AddPageHeaderLine, 0, true},
    {"ORV_CMD_ADD_HEADER_ITEM", ReportOp::AddHeaderItem, 1, true},
    {"ORV_CMD_GOTO_NEXT_TAB", ReportOp::GotoNextTab, 0, false},
    {"ORV_CMD_NEXT_PAGE", ReportOp::NextPage, 0, false},
    {"ORV_CMD_NEXT_LINE", ReportOp::NextLine, 1, false},
    {"ORV_CMD_SKIP_LINE", ReportOp::SkipLine, 2, false},
    {"ORV_CMD_PRINT_HEADER", ReportOp::PrintHeader, 0, false},
    {"ORV_CMD_PRINT_TITLE", ReportOp::PrintTitle, 0, false},
    {"ORV_CMD_PRINT_SUB_TITLE", ReportOp::PrintSubTitle, 0, false},
    {"ORV_CMD_PRINT_DATA", ReportOp::PrintData, 2, true},
    {"ORV_CMD_SET_TITLE", ReportOp::SetTitle, 0, true},
    {"ORV_CMD_SET_SUB_TITLE", ReportOp::SetSubTitle, 0, true},
    {"ORV_CMD_DRAW_LINE", ReportOp::DrawLine, 2, false},
};

constexpr const char* kFontKeys[REPORT_FONT_COUNT] = {"ORV_SETTING_PAGE_HEADER_FONT", "ORV_SETTING_TITLE_FONT",
                                                      "ORV_SETTING_SUB_TITLE_FONT", "ORV_SETTING_HEADER_FONT",
                                                      "ORV_SETTING_DATA_FONT"};

bool ReadReportFont(ReportLineReader& reader, ReportFontSpec& font) {
  int32_t values[6];
  for (int32_t& value : values)
    if (!reader.Number(value)) return false;
  std::string face;
  if (!reader.Text(face)) return false;
  font.size = ClampReportValue(values[0], 1, kLargestFontSize);
  font.size2 = ClampReportValue(values[1], 0, kLargestSpacing);
  font.weight = ClampReportValue(values[2], 0, kLargestWeight);
  font.italic = values[3] != 0;
  font.underline = values[4] != 0;
  font.strikeOut = values[5] != 0;
  font.face = face;
  return true;
}

}  // namespace

int32_t ReportFontSpec::Points() const {
  switch (size) {
    case 1:
      return 7;
    case 2:
      return 8;
    case 3:
      return 10;
    case 4:
      return 12;
    default:
      return 2 * size + 4;
  }
}

int32_t ReportFontSpec::SpacingPoints() const { return size2; }

ReportDocument ParseReportLines(const std::vector<std::string>& lines) {
  ReportDocument document;
  ReportLineReader reader(lines);
  std::string word;
  while (reader.Text(word)) {
    if (word == "ORV_CMD_END_REPORT") {
      document.complete = true;
      break;
    }
    if (word == "ORV_CMD_INITIALIZE_REPORT" || word == "ORV_CMD_END_INITIALIZE") continue;
    if (word == "ORV_SETTING_PAGE_MARGIN") {
      std::array<int32_t, 4> margins;
      bool read = true;
      for (int32_t& margin : margins) read = read && reader.Number(margin);
      if (!read) break;
      for (size_t i = 0; i < margins.size(); ++i) document.margins[i] = ClampReportValue(margins[i], 0, kLargestMargin);
      continue;
    }
    const auto* font = std::find(std::begin(kFontKeys), std::end(kFontKeys), word);
    if (font != std::end(kFontKeys)) {
      if (!ReadReportFont(reader, document.fonts[static_cast<size_t>(font - std::begin(kFontKeys))])) break;
      continue;
    }
    const auto* keyword = std::find_if(std::begin(kKeywords), std::end(kKeywords),
                                       [&](const ReportKeyword& k) { return word == k.word; });
    if (keyword == std::end(kKeywords)) break;
    ReportCommand command{keyword->op, 0, {}};
    if (keyword->text && !reader.Text(command.text)) break;
    bool read = true;
    for (int i = 0; i < keyword->numbers && read; ++i) {
      int32_t value = 0;
      read = reader.Number(value);
      if (i == 0) command.number = value;
    }
    if (!read) break;
    if (command.op == ReportOp::AddTab) command.number = ClampReportValue(command.number, 0, kLargestTab);
    if (command.op == ReportOp::SkipLine) command.number = ClampReportValue(command.number, 0, kLargestSkip);
    document.commands.push_back(std::move(command));
  }
  return document;
}

bool ReadReportDocument(const char* path, ReportDocument& document) {
  // Read whole and split here: a report of a large building has hundreds of thousands of lines.
  FILE* stream = OpenStdioFile(path, "rb");
  if (!stream) return false;
  std::string bytes;
  if (std::fseek(stream, 0, SEEK_END) == 0) {
    const long size = std::ftell(stream);
    if (size > 0) bytes.reserve(static_cast<size_t>(size));
    std::fseek(stream, 0, SEEK_SET);
  }
  char buffer[1 << 16];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, stream)) > 0;) bytes.append(buffer, n);
  std::fclose(stream);
  // A text file ends at a Ctrl-Z; its lines end in CR LF (a lone LF is taken too).
  const size_t end = bytes.find('\x1A');
  if (end != std::string::npos) bytes.resize(end);
  std::vector<std::string> lines;
  for (size_t begin = 0; begin < bytes.size();) {
    size_t next = bytes.find('\n', begin);
    if (next == std::string::npos) next = bytes.size();
    size_t stop = next;
    if (stop > begin && bytes[stop - 1] == '\r') --stop;
    lines.emplace_back(bytes, begin, stop - begin);
    begin = next + 1;
  }
  document = ParseReportLines(lines);
  return true;
}
