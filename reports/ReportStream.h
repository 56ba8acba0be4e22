// The report command file "orvrpt.tmp": the one writer of every report's commands and values, and the one launcher
// of the report viewer that lays them out.
#pragma once

#include <cstdint>
#include <string>

#include "model/BinaryFile.h"
#include "platform/win32.h"

// The file's name in the program folder, and the viewer's.
inline constexpr char REPORT_COMMAND_FILE[] = "orvrpt.tmp";
inline constexpr char REPORT_VIEWER_PROGRAM[] = "orvrpt2.exe";

// One item a line, every line ending in CR LF; a text item is written as it is, except that a line break inside it
// becomes a blank so that it stays one item. The file is written under a temporary name in the program folder and
// takes its name when the stream closes (Run, or the destructor of a stream abandoned without it), so a viewer still
// reading the previous report is never cut short.
class CReportStream {
 public:
  // Opens the file; test Failed() right afterwards.
  CReportStream();
  // Closes the file when Run has not: what was written takes the file's name, without the end command.
  virtual ~CReportStream();
  CReportStream(const CReportStream&) = delete;
  CReportStream& operator=(const CReportStream&) = delete;

  // The file could not be created. A failed stream writes nothing and starts nothing.
  bool Failed() const { return m_failed; }
  // A write or the close failed (the disk is full ...): the report is incomplete.
  bool WriteFailed() const { return m_writeFailed; }

  // Commands without arguments
  void InitializeReport();
  void EndInitialize();
  void RemoveTabs();
  void RemoveHeaderItems();
  void GotoNextTab();
  void NextPage();
  void PrintHeader();
  void PrintTitle();
  void PrintSubTitle();

  // Commands with numbers
  void DrawLine(int32_t a, int32_t b);
  void SkipLine(int32_t lines, int32_t b);
  void NextLine(int32_t a);
  void AddTab(int32_t position);
  // One tab command per position, in the order given; a count below 1 writes nothing.
  void AddTabs(int32_t count, ...);
  // n tab commands; none for n below 1.
  void SkipTabs(int32_t n);

  // Commands with a text
  void AddPageHeaderLine(const char* text);
  void AddPageHeaderLineRes(UINT id);
  void SetTitle(const char* text);
  void SetTitleRes(UINT id);
  void SetSubTitle(const char* text);
  void SetSubTitleRes(UINT id);
  void AddHeaderItem(const char* text, int32_t kind);
  void AddHeaderItemRes(UINT id, int32_t kind);

  // Cells: the cell's text and its two numbers, then the move to the next tab stop.
  void PrintText(const char* text, int32_t a, int32_t b);
  void PrintTextRes(UINT id, int32_t a, int32_t b);
  void PrintInt(int32_t value, int32_t a, int32_t b);
  // The value rounded half away from zero to `decimals` decimals, written with exactly that many; a value that is
  // not finite, or too large to round, is an empty cell, and a value that rounds to zero is never written "-0.00".
  void PrintReal(double value, int32_t decimals, int32_t a, int32_t b);
  // As PrintReal with 2 decimals for a magnitude above 1e-7, else an empty cell; the numbers are always 0 and 4.
  void PrintReal2(double value);

  // Settings
  void WriteFont(const char* key, int32_t size, int32_t size2, bool bold, bool underline, bool italic);
  void SetPageMargin(int32_t left, int32_t top, int32_t right, int32_t bottom);

  // Writes the end command, closes the file and starts the viewer on it from the program folder, with "view" when
  // asked. A failed write or close, or a viewer that cannot start, shows message 31000 once; the viewer is started
  // only on a complete file. True when the viewer was started.
  bool Run(bool view);

  // The cell text PrintReal writes (empty for a value it cannot show).
  static std::string FormatReal(double value, int32_t decimals);

 private:
  void WriteLine(const char* text);
  void WriteText(const char* text);
  void WriteInt(int32_t value);
  void WriteCell(const char* text, int32_t a, int32_t b);
  // Puts what was written in place; false when a write or the close failed.
  bool Close();

  CReplacingFile m_file;
  FILE* m_stream = nullptr;
  bool m_failed = false;
  bool m_writeFailed = false;
};
