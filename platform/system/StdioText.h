// C stdio streams on program paths, with the Windows text mode that the program's text formats are defined in.
#pragma once

#include <cstdio>

#include "platform/system/WinTypes.h"

// fopen for program paths (code page 1254, '\' or '/', any case; see HostPathFromWindows). Modes as on Windows:
// "r", "w", "a" with an optional '+', and 't' (text) or 'b' (binary); neither means text, the Windows default.
// A binary stream is the disk's bytes. A text stream writes a line feed as CR LF, reads CR LF back as one line feed
// (a lone CR stays), and ends at a Ctrl-Z (0x1A) when reading. A text stream's positions (ftell, fgetpos) count
// characters as the program sees them, a CR LF pair as one; fseek takes any such position back (and 0 or the end,
// SEEK_END), so a position is not the byte offset on disk, and finding the end of a text stream reads the file.
// Returns null with errno and the last-error code set when the file cannot be opened.
FILE* OpenStdioFile(LPCSTR path, const char* mode);
// The same over an open descriptor, which the stream then owns and closes (the descriptor stays open when it
// cannot be made). A text stream over a descriptor open for writing only cannot find its positions.
FILE* OpenStdioDescriptor(int fd, const char* mode);
