// Private-profile (INI) files: sections of key=value lines, CR LF line ends, names compared without case.
#pragma once

#include <string>

#include "platform/system/WinTypes.h"

// The files are read on every call and written atomically on every change, so they are never cached and never
// half-written. Bytes are kept as they are on disk: the program's INI files are code page 1254 like its texts.

// A null section lists the section names, a null key the keys of the section, each with its terminator and one more
// at the end; a list that does not fit is cut, ends in two terminators and gives size - 2. A single value that does
// not fit is cut and gives size - 1. A missing key gives the default with its trailing blanks removed. Values lose
// their surrounding blanks and one pair of surrounding quotes (single or double).
DWORD GetPrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR returned, DWORD size,
                               LPCSTR fileName);
// The value read as an unsigned decimal number (digits up to the first other character); the default when the key
// is missing or empty; 0 for a negative number or a value with no leading digit.
UINT GetPrivateProfileIntA(LPCSTR section, LPCSTR key, INT defaultValue, LPCSTR fileName);
// A null value deletes the key, a null key the section; all three null only flushes (TRUE). Names or values that
// would break the file's lines (line ends, '=' in a key, ']' in a section) are refused with FALSE.
BOOL WritePrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName);
// The lines of a section ("key=value"), each with its terminator and one more at the end.
DWORD GetPrivateProfileSectionA(LPCSTR section, LPSTR returned, DWORD size, LPCSTR fileName);
// Replaces a section's lines by the given list of "key=value" lines (each terminated, one more at the end).
BOOL WritePrivateProfileSectionA(LPCSTR section, LPCSTR lines, LPCSTR fileName);
DWORD GetPrivateProfileSectionNamesA(LPSTR returned, DWORD size, LPCSTR fileName);

// The system's own profile (win.ini), kept in the program's configuration folder.
DWORD GetProfileStringA(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR returned, DWORD size);
UINT GetProfileIntA(LPCSTR section, LPCSTR key, INT defaultValue);
BOOL WriteProfileStringA(LPCSTR section, LPCSTR key, LPCSTR value);

inline DWORD GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR returned, DWORD size,
                                     LPCSTR fileName) {
  return GetPrivateProfileStringA(section, key, defaultValue, returned, size, fileName);
}
inline UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, INT defaultValue, LPCSTR fileName) {
  return GetPrivateProfileIntA(section, key, defaultValue, fileName);
}
inline BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName) {
  return WritePrivateProfileStringA(section, key, value, fileName);
}
inline DWORD GetPrivateProfileSection(LPCSTR section, LPSTR returned, DWORD size, LPCSTR fileName) {
  return GetPrivateProfileSectionA(section, returned, size, fileName);
}
inline BOOL WritePrivateProfileSection(LPCSTR section, LPCSTR lines, LPCSTR fileName) {
  return WritePrivateProfileSectionA(section, lines, fileName);
}
inline DWORD GetProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR returned, DWORD size) {
  return GetProfileStringA(section, key, defaultValue, returned, size);
}
inline UINT GetProfileInt(LPCSTR section, LPCSTR key, INT defaultValue) {
  return GetProfileIntA(section, key, defaultValue);
}
inline BOOL WriteProfileString(LPCSTR section, LPCSTR key, LPCSTR value) {
  return WriteProfileStringA(section, key, value);
}

namespace orv::platform {
// Where a profile file name leads on the disk: a bare name lies in the program's configuration folder (where Windows
// would use its own folder); a path is found as the program's other paths are, whatever the case of its names.
std::string ProfileFilePath(LPCSTR fileName);
}  // namespace orv::platform
