// The report command file "orvrpt.tmp": the one writer of every report's commands and values, and the one launcher
// of the report viewer that lays them out.
#include "reports/ReportStream.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "foundation/FileUtils.h"
#include "foundation/ShellServices.h"
#include "foundation/TextUtils.h"
#include "model/TextItem.h"
#include "resources/reports.h"

namespace {

// CopyResString's buffer for a report text.
constexpr size_t kReportTextSize = 256;

// RoundToDecimals scales into 32 bits; beyond that it cannot round.
constexpr double kLargestRoundable = 2147483647.0;

}  // namespace

// The full path keeps the file in the program folder whatever the current directory is. Text mode
// "wt" turns each '\n' written below into CR LF. m_failed is set here once and never changes;
// later trouble goes to m_writeFailed.
CReportStream::CReportStream() {
  const std::string path = ShellServices().ProgramFolder() + "\\" + REPORT_COMMAND_FILE;
  m_stream = m_file.Open(path.c_str(), "wt");
  m_failed = m_stream == nullptr;
}

// After Run this does nothing, because Close has already cleared m_stream. The result is dropped
// here, so a failure at this point shows no message.
CReportStream::~CReportStream() { Close(); }

// May be called repeatedly: once m_stream is null it only repeats the earlier result. A stream
// that never opened also returns true, which is why Run tests m_failed first.
bool CReportStream::Close() {
  if (!m_stream) return !m_writeFailed;
  // Cleared before the commit, so that any later write is ignored instead of reaching a closed
  // file.
  m_stream = nullptr;
  if (!m_file.Commit()) m_writeFailed = true;
  return !m_writeFailed;
}

// Lines

void CReportStream::WriteLine(const char* text) {
  if (!m_stream) return;
  // Output is buffered, so a full disk may show only at the commit; both places set the same flag,
  // and nothing resets it.
  if (std::fputs(text, m_stream) < 0 || std::fputc('\n', m_stream) == EOF) m_writeFailed = true;
}

// A null text still writes an empty line. Leaving the line out would shift the items after it, and
// a number would be read as the text.
void CReportStream::WriteText(const char* text) {
  if (!m_stream) return;
  std::string line = text ? text : "";
  // A line break would end the item early and make the rest of the text read as commands.
  for (char& c : line)
    if (c == '\r' || c == '\n') c = ' ';
  WriteLine(line.c_str());
}

void CReportStream::WriteInt(int32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%i", static_cast<int>(value));
  WriteLine(text);
}

// A cell takes five lines. PrintInt(12, 0, 4) writes the print command, "12", "0", "4" and the tab
// command. An empty text still moves on one tab, so the columns after it stay in place.
void CReportStream::WriteCell(const char* text, int32_t a, int32_t b) {
  WriteLine("ORV_CMD_PRINT_DATA");
  WriteText(text);
  WriteInt(a);
  WriteInt(b);
  GotoNextTab();
}

// Commands without arguments

void CReportStream::InitializeReport() { WriteLine("ORV_CMD_INITIALIZE_REPORT"); }
void CReportStream::EndInitialize() { WriteLine("ORV_CMD_END_INITIALIZE"); }
void CReportStream::RemoveTabs() { WriteLine("ORV_CMD_REMOVE_TABS"); }
void CReportStream::RemoveHeaderItems() { WriteLine("ORV_CMD_REMOVE_HEADER_ITEMS"); }
void CReportStream::GotoNextTab() { WriteLine("ORV_CMD_GOTO_NEXT_TAB"); }
void CReportStream::NextPage() { WriteLine("ORV_CMD_NEXT_PAGE"); }
void CReportStream::PrintHeader() { WriteLine("ORV_CMD_PRINT_HEADER"); }
void CReportStream::PrintTitle() { WriteLine("ORV_CMD_PRINT_TITLE"); }
void CReportStream::PrintSubTitle() { WriteLine("ORV_CMD_PRINT_SUB_TITLE"); }

// Commands with numbers

void CReportStream::DrawLine(int32_t a, int32_t b) {
  WriteLine("ORV_CMD_DRAW_LINE");
  WriteInt(a);
  WriteInt(b);
}

void CReportStream::SkipLine(int32_t lines, int32_t b) {
  WriteLine("ORV_CMD_SKIP_LINE");
  WriteInt(lines);
  WriteInt(b);
}

void CReportStream::NextLine(int32_t a) {
  WriteLine("ORV_CMD_NEXT_LINE");
  WriteInt(a);
}

void CReportStream::AddTab(int32_t position) {
  WriteLine("ORV_CMD_ADD_TAB");
  WriteInt(position);
}

// The positions are read as int, so each argument must be an int and there must be at least
// `count` of them; the compiler checks neither.
void CReportStream::AddTabs(int32_t count, ...) {
  va_list positions;
  va_start(positions, count);
  for (int32_t i = 0; i < count; ++i) AddTab(va_arg(positions, int));
  va_end(positions);
}

void CReportStream::SkipTabs(int32_t n) {
  for (int32_t i = 0; i < n; ++i) GotoNextTab();
}

// Commands with a text

void CReportStream::AddPageHeaderLine(const char* text) {
  WriteLine("ORV_CMD_ADD_PAGE_HEADER_LINE");
  WriteText(text);
}

void CReportStream::AddPageHeaderLineRes(UINT id) {
  char text[kReportTextSize];
  AddPageHeaderLine(CopyResString(text, sizeof text, id));
}

void CReportStream::SetTitle(const char* text) {
  WriteLine("ORV_CMD_SET_TITLE");
  WriteText(text);
}

void CReportStream::SetTitleRes(UINT id) {
  char text[kReportTextSize];
  SetTitle(CopyResString(text, sizeof text, id));
}

void CReportStream::SetSubTitle(const char* text) {
  WriteLine("ORV_CMD_SET_SUB_TITLE");
  WriteText(text);
}

void CReportStream::SetSubTitleRes(UINT id) {
  char text[kReportTextSize];
  SetSubTitle(CopyResString(text, sizeof text, id));
}

void CReportStream::AddHeaderItem(const char* text, int32_t kind) {
  WriteLine("ORV_CMD_ADD_HEADER_ITEM");
  WriteText(text);
  WriteInt(kind);
}

void CReportStream::AddHeaderItemRes(UINT id, int32_t kind) {
  char text[kReportTextSize];
  AddHeaderItem(CopyResString(text, sizeof text, id), kind);
}

// Cells

void CReportStream::PrintText(const char* text, int32_t a, int32_t b) { WriteCell(text, a, b); }

void CReportStream::PrintTextRes(UINT id, int32_t a, int32_t b) {
  char text[kReportTextSize];
  WriteCell(CopyResString(text, sizeof text, id), a, b);
}

void CReportStream::PrintInt(int32_t value, int32_t a, int32_t b) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
  WriteCell(text, a, b);
}

// Yields an empty text instead of an error, so a value that cannot be shown leaves its cell blank
// and the row keeps its columns.
std::string CReportStream::FormatReal(double value, int32_t decimals) {
  // Limiting the decimals to 0 to 9 keeps the format below to a single digit, which its 8-byte
  // buffer relies on.
  if (decimals < 0) decimals = 0;
  if (decimals > 9) decimals = 9;
  // The limit applies to the scaled value: 30000000 with 2 decimals scales to 3000000000 and comes
  // out empty, while with 1 decimal it scales to 300000000 and is written.
  if (!std::isfinite(value) || std::fabs(value * std::pow(10.0, decimals)) >= kLargestRoundable) return "";
  // Rounding comes before printf so that ties follow the report's own rule: 0.125 with 2 decimals
  // becomes 0.13, where printf alone may give 0.12.
  double rounded = RoundToDecimals(decimals, value);
  // A small negative value rounds to a negative zero, which printf would show with its sign.
  if (rounded == 0) rounded = 0;
  // The doubled percent sign yields one, so 2 decimals build the format "%.2f".
  char format[8];
  std::snprintf(format, sizeof format, "%%.%df", static_cast<int>(decimals));
  char text[64];
  std::snprintf(text, sizeof text, format, rounded);
  return text;
}

void CReportStream::PrintReal(double value, int32_t decimals, int32_t a, int32_t b) {
  WriteCell(FormatReal(value, decimals).c_str(), a, b);
}

void CReportStream::PrintReal2(double value) {
  // The threshold is far below what 2 decimals can show: 0.001 is printed as "0.00", while
  // 0.00000001 leaves the cell empty. The temporary string lives until WriteCell returns, so its
  // pointer stays valid.
  WriteCell(std::fabs(value) > 1e-7 ? FormatReal(value, 2).c_str() : "", 0, 4);
}

// Settings

void CReportStream::WriteFont(const char* key, int32_t size, int32_t size2, bool bold, bool underline, bool italic) {
  // The default font supplies only the strike-out flag and the face name; sizes, weight and the
  // other styles come from the arguments. Italic is written before underline, the reverse of the
  // parameter order.
  LOGFONT font;
  InitDefaultLogFont(font);
  WriteLine(key);
  WriteInt(size);
  WriteInt(size2);
  WriteInt(bold ? 700 : 400);
  WriteInt(italic ? 1 : 0);
  WriteInt(underline ? 1 : 0);
  WriteInt(font.lfStrikeOut);
  WriteText(font.lfFaceName);
}

void CReportStream::SetPageMargin(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  WriteLine("ORV_SETTING_PAGE_MARGIN");
  WriteInt(left);
  WriteInt(top);
  WriteInt(right);
  WriteInt(bottom);
}

// The viewer

bool CReportStream::Run(bool view) {
  // No message is shown for a file that was never created; the caller learns of it from Failed().
  if (m_failed) return false;
  // The end command must precede Close, which drops the stream. It also counts as a write, so its
  // failure stops the viewer too.
  WriteLine("ORV_CMD_END_REPORT");
  if (!Close()) {
    // An incomplete report would reach the viewer as if it were whole.
    ShowMessageById(IDS_REPORT_FAILED, MB_OK | MB_ICONINFORMATION);
    return false;
  }
  std::string arguments = REPORT_COMMAND_FILE;
  if (view) arguments += " view";
  // The viewer gets the bare file name, so it depends on being started in the program folder,
  // where the constructor put the file.
  if (StartExternalProgram(REPORT_VIEWER_PROGRAM, arguments.c_str(), true)) return true;
  ShowMessageById(IDS_REPORT_FAILED, MB_OK | MB_ICONINFORMATION);
  return false;
}
