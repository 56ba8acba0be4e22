// Character classes, casing and collation of code page 1254, the lstr functions, and numbers in the C locale.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdio>

#include "platform/system/WinTypes.h"

// Casing and classes
// The Windows default casing of code page 1254: i/I, ı (0xFD) upper is I, İ (0xDD) lower is i, each Turkish letter
// with its capital, the Latin-1 letters as Windows pairs them, š/Š, œ/Œ and ÿ/Ÿ. The Turkish dotted-i rule of the
// Turkish locale is not applied here. A pointer whose high bits are zero carries one character in its low byte and
// the converted character comes back the same way.
LPSTR CharUpperA(LPSTR text);
LPSTR CharLowerA(LPSTR text);
DWORD CharUpperBuffA(LPSTR text, DWORD length);
DWORD CharLowerBuffA(LPSTR text, DWORD length);
BOOL IsCharAlphaA(CHAR ch);
BOOL IsCharAlphaNumericA(CHAR ch);
BOOL IsCharUpperA(CHAR ch);
BOOL IsCharLowerA(CHAR ch);

// The same mappings on one byte, for the layer's own use (file-name matching).
unsigned char CharUpper1254(unsigned char ch);
unsigned char CharLower1254(unsigned char ch);

#define CharUpper CharUpperA
#define CharLower CharLowerA
#define CharUpperBuff CharUpperBuffA
#define CharLowerBuff CharLowerBuffA
#define IsCharAlpha IsCharAlphaA
#define IsCharAlphaNumeric IsCharAlphaNumericA
#define IsCharUpper IsCharUpperA
#define IsCharLower IsCharLowerA

// Collation
typedef DWORD LCID;
#define LOCALE_SYSTEM_DEFAULT 0x0800
#define LOCALE_USER_DEFAULT 0x0400
#define LOCALE_INVARIANT 0x007F
#define NORM_IGNORECASE 0x00000001
#define NORM_IGNORENONSPACE 0x00000002
#define NORM_IGNORESYMBOLS 0x00000004
#define SORT_STRINGSORT 0x00001000
#define CSTR_LESS_THAN 1
#define CSTR_EQUAL 2
#define CSTR_GREATER_THAN 3

// Compares in the Turkish alphabetical order of the system's default locale, whatever locale is named. A length
// of -1 means NUL-terminated. Returns 0 (ERROR_INVALID_PARAMETER) for a null text or unknown flags. Hyphens and
// apostrophes are ordinary symbols here (no word-sort special case); SORT_STRINGSORT is accepted and changes nothing.
int CompareStringA(LCID locale, DWORD flags, LPCSTR text1, int length1, LPCSTR text2, int length2);
#define CompareString CompareStringA

// The lstr family: comparisons through CompareStringA (negative, 0 or positive; a null text sorts first).
int lstrcmpA(LPCSTR text1, LPCSTR text2);
int lstrcmpiA(LPCSTR text1, LPCSTR text2);
int lstrlenA(LPCSTR text);
LPSTR lstrcpyA(LPSTR destination, LPCSTR source);
LPSTR lstrcpynA(LPSTR destination, LPCSTR source, int maxLength);
LPSTR lstrcatA(LPSTR destination, LPCSTR source);
#define lstrcmp lstrcmpA
#define lstrcmpi lstrcmpiA
#define lstrlen lstrlenA
#define lstrcpy lstrcpyA
#define lstrcpyn lstrcpynA
#define lstrcat lstrcatA

// Windows' own small formatter: %c %d %i %u %x %X %s %p with '-', '0', '#', width and precision; 'l' and 'h' size
// prefixes are accepted and mean a 32-bit value (no floating point, as on Windows). At most 1024 characters
// including the terminator are written.
int wsprintfA(LPSTR buffer, LPCSTR format, ...);
int wvsprintfA(LPSTR buffer, LPCSTR format, va_list args);
#define wsprintf wsprintfA
#define wvsprintf wvsprintfA

// Numbers in the C locale
// The program reads and writes numbers with '.' as the decimal point whatever the environment's locale says. These
// replace strtod/atof/sscanf/snprintf/fprintf in program code; the process itself never switches LC_NUMERIC away
// from "C" (nothing in the layer calls setlocale).
double ParseDoubleC(const char* text, char** end);
double AtofC(const char* text);
int SscanfC(const char* text, const char* format, ...) __attribute__((format(scanf, 2, 3)));
int VsscanfC(const char* text, const char* format, va_list args);
int SnprintfC(char* buffer, size_t size, const char* format, ...) __attribute__((format(printf, 3, 4)));
int VsnprintfC(char* buffer, size_t size, const char* format, va_list args);
// sprintf into a buffer the caller promises is large enough; formats in the C locale.
int SprintfC(char* buffer, const char* format, ...) __attribute__((format(printf, 2, 3)));
int FprintfC(FILE* stream, const char* format, ...) __attribute__((format(printf, 2, 3)));
int VfprintfC(FILE* stream, const char* format, va_list args);
