// The small file routines every reader of the program's files uses, and the starting of external programs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "platform/win32.h"

// Room a ReadTextLine destination must have.
inline constexpr int TEXT_LINE_SIZE = 1024;

// False for a null or empty path; true when FindFirstFile finds an entry for the path (so a pattern with a wildcard
// is true when anything matches) or, failing that, when the file opens for reading.
bool FileExists(LPCSTR path);
// The stream's length in bytes (characters of a text stream); its position is left where it was.
int32_t FileLength(FILE* stream);
// Reads one line without its newline into `destination`. A line longer than TEXT_LINE_SIZE - 1 characters is cut
// there and the rest of it skipped, so that its tail never reads as further lines. False at the end of the file or
// on a read error, leaving `destination` alone.
bool ReadTextLine(FILE* stream, char* destination);
// Copies what follows the path's last '.' into `destination` (of `size` bytes; a longer extension is cut to fit) and
// returns whether the extension has at most 3 characters; a path without '.' gives false and leaves `destination`
// alone.
bool GetFileExtension(LPCSTR path, char* destination, size_t size);

// A search over the entries that match a pattern:
//   CFileSearch search;
//   for (bool end = search.First(pattern); !end; end = search.Next()) use(search.name);
//   search.Close();
struct CFileSearch {
  WIN32_FIND_DATAA data = {};
  HANDLE handle = INVALID_HANDLE_VALUE;
  const char* name = data.cFileName;  // the current entry's name

  CFileSearch() = default;
  CFileSearch(const CFileSearch&) = delete;
  CFileSearch& operator=(const CFileSearch&) = delete;
  ~CFileSearch() { Close(); }

  // Each returns true when there is no (further) entry.
  bool First(LPCSTR pattern);
  bool Next();
  void Close();
};

// Starts a program and does not wait for it: with inProgramFolder the program file of the program folder, else the
// one the system finds by its name; the program folder is its current folder. A program that cannot be started is
// reported in a message box "<program> programı çalıştırılamadı."; the result says whether it was started.
bool RunExternalProgram(LPCSTR program, LPCSTR arguments, bool inProgramFolder);
// The same start without the message: for callers that report a failure in their own words.
bool StartExternalProgram(LPCSTR program, LPCSTR arguments, bool inProgramFolder);
