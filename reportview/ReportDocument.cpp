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

// The number on a line of its own, blanks about it allowed; false past the end or for anything else.
template <class Lines>
bool ReadReportNumber(Lines& lines, int32_t& value) {
  std::string& text = lines.Scratch();
  if (!lines.Text(text)) return false;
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

// Reads the lines in turn; every read past the end fails.
class ReportLineReader {
 public:
  explicit ReportLineReader(const std::vector<std::string>& lines) : m_lines(lines) {}
  bool Text(std::string& text) {
    if (m_next >= m_lines.size()) return false;
    text = m_lines[m_next++];
    return true;
  }
  std::string& Scratch() { return m_scratch; }

 private:
  const std::vector<std::string>& m_lines;
  size_t m_next = 0;
  std::string m_scratch;
};

int32_t ClampReportValue(int32_t value, int32_t low, int32_t high) { return std::min(std::max(value, low), high); }

// The path made absolute: the commands are read again as the pages are laid out, after a file dialog may have
// moved the current folder.
std::string FullReportPath(const char* path) {
  const DWORD size = ::GetFullPathNameA(path, 0, nullptr, nullptr);
  if (size == 0) return path;
  std::string full(size, '\0');
  const DWORD written = ::GetFullPathNameA(path, size, full.data(), nullptr);
  if (written == 0 || written >= size) return path;
  full.resize(written);
  return full;
}

// What names a report, gathered from its commands: its page header lines and the titles its sections set.
class ReportNamer {
 public:
  void Take(const ReportCommand& command) {
    if (command.op == ReportOp::AddPageHeaderLine) {
      const size_t colon = command.text.find(':');
      if (m_firstLine.empty()) m_firstLine = command.text;
      if (colon != std::string::npos && Trimmed(command.text.substr(0, colon)) == kProjectLabel && m_project.empty())
        m_project = Trimmed(command.text.substr(colon + 1));
    } else if (command.op == ReportOp::SetTitle) {
      const std::string title = Trimmed(command.text);
      if (title.empty() || title == m_title || m_titles == 2) return;
      if (m_titles++ == 0) m_title = title;
    }
  }
  std::string Name() const {
    std::string title = m_titles == 1 ? m_title : m_firstLine;
    if (m_titles != 1) {
      const size_t dash = title.find(kProductSeparator);
      if (dash != std::string::npos) title.erase(0, dash + std::strlen(kProductSeparator));
    }
    title = Cut(Trimmed(title));
    if (title.empty()) title = kNoTitle;
    const std::string project = Cut(m_project);
    return project.empty() ? title : project + kProductSeparator + title;
  }

 private:
  static constexpr char kProjectLabel[] = "Proje";
  static constexpr char kProductSeparator[] = " - ";
  static constexpr char kNoTitle[] = "Rapor";
  // A file's name is kept well within what a file system takes, the letters of code page 1254 being two bytes there.
  static constexpr size_t kLongestPart = 60;

  static std::string Trimmed(const std::string& text) {
    size_t begin = 0, end = text.size();
    while (begin < end && (text[begin] == ' ' || text[begin] == '\t')) ++begin;
    while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;
    return text.substr(begin, end - begin);
  }
  static std::string Cut(const std::string& text) {
    return text.size() > kLongestPart ? Trimmed(text.substr(0, kLongestPart)) : text;
  }

  std::string m_firstLine;
  std::string m_project;
  std::string m_title;
  int m_titles = 0;  // the titles found, counted up to two
};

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

template <class Lines>
bool ReadReportFont(Lines& reader, ReportFontSpec& font) {
  int32_t values[6];
  for (int32_t& value : values)
    if (!ReadReportNumber(reader, value)) return false;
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

enum class ReportStep { Command, End, Stop };

// Reads on to the next command of the body, taking the settings met on the way into the document: Command with the
// command, End at "ORV_CMD_END_REPORT", Stop at the end of the lines or where they are damaged.
template <class Lines>
ReportStep ParseReportStep(Lines& reader, ReportDocument& document, std::string& word, ReportCommand& command) {
  while (reader.Text(word)) {
    if (word == "ORV_CMD_END_REPORT") return ReportStep::End;
    if (word == "ORV_CMD_INITIALIZE_REPORT" || word == "ORV_CMD_END_INITIALIZE") continue;
    if (word == "ORV_SETTING_PAGE_MARGIN") {
      std::array<int32_t, 4> margins;
      bool read = true;
      for (int32_t& margin : margins) read = read && ReadReportNumber(reader, margin);
      if (!read) return ReportStep::Stop;
      for (size_t i = 0; i < margins.size(); ++i) document.margins[i] = ClampReportValue(margins[i], 0, kLargestMargin);
      continue;
    }
    const auto* font = std::find(std::begin(kFontKeys), std::end(kFontKeys), word);
    if (font != std::end(kFontKeys)) {
      if (!ReadReportFont(reader, document.fonts[static_cast<size_t>(font - std::begin(kFontKeys))]))
        return ReportStep::Stop;
      continue;
    }
    const auto* keyword = std::find_if(std::begin(kKeywords), std::end(kKeywords),
                                       [&](const ReportKeyword& k) { return word == k.word; });
    if (keyword == std::end(kKeywords)) return ReportStep::Stop;
    command.op = keyword->op;
    command.number = 0;
    command.text.clear();
    if (keyword->text && !reader.Text(command.text)) return ReportStep::Stop;
    for (int i = 0; i < keyword->numbers; ++i) {
      int32_t value = 0;
      if (!ReadReportNumber(reader, value)) return ReportStep::Stop;
      if (i == 0) command.number = value;
    }
    if (command.op == ReportOp::AddTab) command.number = ClampReportValue(command.number, 0, kLargestTab);
    if (command.op == ReportOp::SkipLine) command.number = ClampReportValue(command.number, 0, kLargestSkip);
    return ReportStep::Command;
  }
  return ReportStep::Stop;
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
  ReportCommand command{ReportOp::RemoveTabs, 0, {}};
  ReportNamer namer;
  for (;;) {
    const ReportStep step = ParseReportStep(reader, document, word, command);
    if (step != ReportStep::Command) {
      document.complete = step == ReportStep::End;
      break;
    }
    namer.Take(command);
    document.commands.push_back(command);
  }
  document.name = namer.Name();
  return document;
}

// The command file's lines, read a block at a time: a text file ends at a Ctrl-Z, its lines end in CR LF (a lone LF
// is taken too). Positions are byte offsets of line starts.
class CReportCommandStream::FileLines {
 public:
  explicit FileLines(const std::string& path) : m_file(OpenStdioFile(path.c_str(), "rb")) {}
  ~FileLines() {
    if (m_file) std::fclose(m_file);
  }
  FileLines(const FileLines&) = delete;
  FileLines& operator=(const FileLines&) = delete;

  bool IsOpen() const { return m_file != nullptr; }
  uint64_t Position() const { return m_offset + m_next; }
  uint64_t Searched() const { return m_searched; }
  void Seek(uint64_t position) {
    m_buffer.clear();
    m_next = m_scanned = 0;
    m_offset = position;
    m_atEnd = !m_file || std::fseek(m_file, static_cast<long>(position), SEEK_SET) != 0;
  }
  std::string& Scratch() { return m_scratch; }

  bool Text(std::string& text) {
    for (;;) {
      const char* data = m_buffer.data();
      const size_t size = m_buffer.size();
      const auto* newline = static_cast<const char*>(std::memchr(data + m_scanned, '\n', size - m_scanned));
      const size_t stop = newline ? static_cast<size_t>(newline - data) : size;
      const auto* ctrlZ = static_cast<const char*>(std::memchr(data + m_scanned, '\x1A', stop - m_scanned));
      m_searched += stop - m_scanned;
      if (ctrlZ) {
        // What follows the Ctrl-Z is not the file's.
        m_buffer.resize(static_cast<size_t>(ctrlZ - data));
        m_scanned = m_buffer.size();
        m_atEnd = true;
        continue;
      }
      if (newline) {
        Take(text, stop);
        m_next = m_scanned = stop + 1;
        return true;
      }
      if (m_atEnd) {
        if (m_next >= size) return false;
        Take(text, size);
        m_next = m_scanned = size;
        return true;
      }
      // The line goes on beyond the block: what was searched is not searched again, the lines before it are dropped
      // and the next block read behind it.
      m_scanned = size;
      m_buffer.erase(0, m_next);
      m_offset += m_next;
      m_scanned -= m_next;
      m_next = 0;
      char block[1 << 16];
      const size_t n = m_file ? std::fread(block, 1, sizeof block, m_file) : 0;
      if (n == 0) m_atEnd = true;
      m_buffer.append(block, n);
    }
  }

 private:
  void Take(std::string& text, size_t stop) {
    size_t end = stop;
    if (end > m_next && m_buffer[end - 1] == '\r') --end;
    text.assign(m_buffer, m_next, end - m_next);
  }

  FILE* m_file;
  std::string m_buffer;
  size_t m_next = 0;      // the start of the next line in the buffer
  size_t m_scanned = 0;   // searched for a line end up to here
  uint64_t m_offset = 0;  // the file offset of the buffer's first byte
  bool m_atEnd = false;   // nothing more to read from the file
  uint64_t m_searched = 0;
  std::string m_scratch;
};

CReportCommandStream::CReportCommandStream(const ReportDocument& document) : m_document(document) {
  if (!document.path.empty()) {
    m_file = std::make_unique<FileLines>(document.path);
    m_ended = !m_file->IsOpen();
  }
}

CReportCommandStream::~CReportCommandStream() = default;

bool CReportCommandStream::IsOpen() const { return !m_file || m_file->IsOpen(); }

bool CReportCommandStream::Next(ReportCommand& command) {
  if (m_ended) return false;
  ++m_commandsRead;
  if (!m_file) {
    if (m_next >= m_document.commands.size()) return false;
    command = m_document.commands[static_cast<size_t>(m_next++)];
    return true;
  }
  const ReportStep step = ParseReportStep(*m_file, m_settings, m_word, command);
  if (step == ReportStep::Command) return true;
  m_complete = step == ReportStep::End;
  m_ended = true;
  return false;
}

uint64_t CReportCommandStream::Position() const { return m_file ? m_file->Position() : m_next; }

uint64_t CReportCommandStream::BytesSearched() const { return m_file ? m_file->Searched() : 0; }

void CReportCommandStream::Seek(uint64_t position) {
  if (!m_file) {
    m_next = position;
    return;
  }
  if (!m_file->IsOpen()) return;
  m_file->Seek(position);
  m_ended = false;
}

bool ReadReportDocument(const char* path, ReportDocument& document) {
  // The settings and the end are read through once; the commands are read again as the pages are laid out.
  document = ReportDocument{};
  document.path = path && *path ? FullReportPath(path) : "";
  CReportCommandStream stream(document);
  if (document.path.empty() || !stream.IsOpen()) {
    document.path.clear();
    return false;
  }
  ReportCommand command{ReportOp::RemoveTabs, 0, {}};
  ReportNamer namer;
  while (stream.Next(command)) namer.Take(command);
  document.name = namer.Name();
  document.margins = stream.Settings().margins;
  document.fonts = stream.Settings().fonts;
  document.complete = stream.Complete();
  return true;
}
