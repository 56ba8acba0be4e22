// Program paths (code page 1254, '\' or '/', drive letters) to paths on the disk (UTF-8) and back.
#pragma once

#include <string>

#include "platform/system/WinTypes.h"

// Paths the program makes use '\'; '/' is accepted as well. A drive ("C:") stands for the root of the file system,
// and paths the layer hands out carry "C:" so that they look as the program expects; a UNC prefix "\\" is a plain
// root. Each existing name along the path is found whatever its case (an exact match wins; among names differing
// only in case the one first in code-page order is taken); names that do not exist are kept as written, for
// creation. A rooted path whose first folder exists neither at the root nor as anything else there but does in the
// current folder is taken from the current folder: the program builds "\RUD\x.dat" from an empty program folder,
// which on Windows meant a program installed at the root of its drive.
std::string HostPathFromWindows(LPCSTR path);

// A disk path (UTF-8; absolute or relative) in the program's form: code page 1254, '\' separators, "C:" before an
// absolute path. Characters outside the code page become '?'.
std::string WindowsPathFromHost(const std::string& hostPath);

// The absolute, normalised Windows form of a program path ("." and ".." resolved by text, separators made '\',
// the current folder before a relative path); the disk is not consulted.
std::string FullWindowsPath(LPCSTR path);

// The current folder in Windows form.
std::string CurrentWindowsDirectory();

// Windows wildcard matching of one name: '*' any run, '?' one character, case ignored as Windows does; a pattern
// ending in ".*" also matches a name without an extension ("*.*" matches everything).
bool MatchesWildcard(const char* pattern, const char* name);

DWORD GetCurrentDirectoryA(DWORD bufferLength, LPSTR buffer);
BOOL SetCurrentDirectoryA(LPCSTR path);
DWORD GetFullPathNameA(LPCSTR path, DWORD bufferLength, LPSTR buffer, LPSTR* filePart);
// The running program's path in Windows form; the module handle must be null (the program is one module).
DWORD GetModuleFileNameA(HMODULE module, LPSTR buffer, DWORD size);
// The temporary folder ($TMPDIR, else /tmp) in Windows form with a trailing '\'.
DWORD GetTempPathA(DWORD bufferLength, LPSTR buffer);

#define GetCurrentDirectory GetCurrentDirectoryA
#define SetCurrentDirectory SetCurrentDirectoryA
#define GetFullPathName GetFullPathNameA
#define GetModuleFileName GetModuleFileNameA
#define GetTempPath GetTempPathA

// The Windows error code for an errno value, for the layer's file and process functions.
DWORD ErrorFromErrno(int error);
