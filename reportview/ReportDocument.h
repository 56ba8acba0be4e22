// The report viewer "orvrpt2": a report command file, its settings read once and its commands read in turn.
//
// The viewer is a program of its own, started by the program on every report:
//   orvrpt2 [--pdf OUT] FILE [view]
// Without --pdf it opens a frame showing the pages in the print preview (page up and down, zoom, and "Yazdır" through
// the print dialog, to a printer queue or a PDF file, whose name is proposed from the report's name in the folder
// the viewer last wrote a file to). With --pdf it writes every page to the PDF file OUT through the printer device
// and ends: 0 on success, 1 when FILE cannot be read, 2 when OUT cannot be written; no window opens. "view" is
// accepted and changes nothing.
//
// What the commands mean here, on A4 portrait paper:
// - "ORV_SETTING_PAGE_MARGIN": millimetres, in the order left, top, right, bottom.
// - A font record: the first size number gives the size in points (1 → 7, 2 → 8, 3 → 10, 4 → 12, any other n →
//   2n + 4), the second the points of space below each of its lines; weight, italic, underline, strike-out and face
//   as written (the face goes through fontconfig).
// - Tab positions are millimetres from the left margin; what is written under one set of stops is a table (the same
//   stops given again go on with it). A cell is drawn left-aligned in its column (flush right with the column's
//   other such cells where the current column titles give the column kind 2), or just past the cell before it when
//   no tab came between. Each "ORV_CMD_GOTO_NEXT_TAB" after a cell moves on to the next column, however wide the
//   cell; the moves written to pass a label wider than its column (more than one, or one into a column under an
//   empty title of kind 1) go on as a typewriter's tabs do, from the next stop past the label (a stop it passes by
//   less than four digits is still taken). Past the last stop the next cell starts a new line.
// - Header items are the column titles, printed by "ORV_CMD_PRINT_HEADER" in the header font, item i over column
//   i: kind 1 left-aligned, kind 2 centred over the column's flush-right cells (those and the titles of kind 2 make
//   one block, as wide as the widest of them, that ends with the column; a column without such cells has its titles
//   centred in it). Titles printed just before the stops of their table is given are drawn over that table; they
//   head their table alone and stop repeating once another table follows it.
// - A table's columns stand where its stops put them unless its cells and titles need them further right, to keep
//   three spaces apart, or further left, to end within the right margin; a table whose texts alone are wider
//   than the text area is drawn in smaller fonts, the same for all its rows, down to 35 % of their sizes. Every row
//   stays one line. A title or page header line wider than the text area is drawn smaller too.
// - The set title and sub-title are printed by their PRINT commands, at the left margin in their fonts. Once
//   printed, and while they stay set, the title, sub-title and column titles repeat at the top of every new page,
//   below the page header lines. The page header lines go on every page, with "Sayfa %d" at the right of the first.
// - "ORV_CMD_DRAW_LINE" rules the text width through the middle of the current line. "ORV_CMD_NEXT_LINE" and
//   "ORV_CMD_SKIP_LINE" n move down one or n lines of the data font and back to the first stop; a line is ended
//   only once, whether by them or by a cell past the last stop. "ORV_CMD_NEXT_PAGE" starts a page for what follows,
//   and a line that would cross the bottom margin starts one too.
// - The byte 0xBF before a character makes it one of the Symbol font: "\xBF" "b" is the Greek beta, "\xBF" "D" the
//   capital delta (code page 1254 has no Greek).
// - The two integers of a cell, and the second of a line command, are read and not used.
// The file is read defensively: an unknown keyword, a missing or malformed argument line, or the end of a file
// without "ORV_CMD_END_REPORT" ends the commands there; what came before is laid out.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The report's fonts, in the order of their keys.
enum ReportFontRole : int32_t {
  REPORT_FONT_PAGE_HEADER = 0,
  REPORT_FONT_TITLE,
  REPORT_FONT_SUB_TITLE,
  REPORT_FONT_HEADER,
  REPORT_FONT_DATA,
  REPORT_FONT_COUNT
};

struct ReportFontSpec {
  int32_t size = 3;
  int32_t size2 = 1;
  int32_t weight = 400;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
  std::string face = "Times New Roman";

  // The font's size and the space below its lines, in points.
  int32_t Points() const;
  int32_t SpacingPoints() const;
};

// The commands that lay the body out (the settings are kept in the document).
enum class ReportOp {
  RemoveTabs,
  AddTab,  // number: millimetres
  RemoveHeaderItems,
  AddPageHeaderLine,  // text
  AddHeaderItem,      // text, number: kind
  GotoNextTab,
  NextPage,
  NextLine,
  SkipLine,  // number: lines
  PrintHeader,
  PrintTitle,
  PrintSubTitle,
  PrintData,    // text
  SetTitle,     // text
  SetSubTitle,  // text
  DrawLine,
};

struct ReportCommand {
  ReportOp op;
  int32_t number = 0;
  std::string text;  // code page 1254
};

struct ReportDocument {
  std::array<int32_t, 4> margins = {15, 10, 5, 10};  // mm: left, top, right, bottom
  std::array<ReportFontSpec, REPORT_FONT_COUNT> fonts;
  // The body's commands, when the document was made from lines in memory.
  std::vector<ReportCommand> commands;
  // The command file, when the document was read from one: its commands are read again as they are laid out, so
  // that a report of any length is never held whole.
  std::string path;
  bool complete = false;  // the file ended with "ORV_CMD_END_REPORT"
  // What the report is called, to name a file it is written to: the project's name from its page header line
  // "Proje : NAME", " - ", and the report's title: the one title its sections set, or, where they set several, its
  // page header's first line past the product's name ("orvSTATİK WPX 99 - "); "Rapor" when it has neither.
  std::string name;
};

// Reads the command file (a program path): its settings, and whether it is complete. False when it cannot be opened;
// a damaged file reads as far as it is sound.
bool ReadReportDocument(const char* path, ReportDocument& document);
// The same from the file's lines, without their line ends, keeping the commands.
ReportDocument ParseReportLines(const std::vector<std::string>& lines);

// The body's commands of a document one at a time, from its file or its command list, with the place of each so
// that a reader can come back to it.
class CReportCommandStream {
 public:
  explicit CReportCommandStream(const ReportDocument& document);
  ~CReportCommandStream();
  CReportCommandStream(const CReportCommandStream&) = delete;
  CReportCommandStream& operator=(const CReportCommandStream&) = delete;

  // Whether the file could be opened (always, for a command list).
  bool IsOpen() const;
  // The next command; false at the end of the commands, where the file is damaged, or when it cannot be read.
  bool Next(ReportCommand& command);
  // Of a file: the settings read so far, and, once Next said false, whether it ended with "ORV_CMD_END_REPORT".
  const ReportDocument& Settings() const { return m_settings; }
  bool Complete() const { return m_complete; }
  // Where the next command is read from, and back there.
  uint64_t Position() const;
  void Seek(uint64_t position);
  // What reading has cost so far, in units no machine or load changes: the commands asked for, and the bytes of the
  // file searched for line ends (each byte once however long its line, so that reading grows with the file).
  uint64_t CommandsRead() const { return m_commandsRead; }
  uint64_t BytesSearched() const;

 private:
  class FileLines;
  const ReportDocument& m_document;
  std::unique_ptr<FileLines> m_file;
  uint64_t m_next = 0;  // in the command list
  bool m_ended = false;
  bool m_complete = false;
  uint64_t m_commandsRead = 0;
  ReportDocument m_settings;
  std::string m_word;
};
