// The line-by-line key reader of the stair module's text files: definitions and handrail and baluster profiles.
#pragma once

#include <cstdint>
#include <cstdio>

#include "platform/win32.h"

class CBinaryFile;

// Lines, values and fields of the files fit 255 characters and their NUL; longer ones are cut there.
inline constexpr int32_t STAIR_LINE_SIZE = 256;
// Record names and font face names fit 31 characters and their NUL.
inline constexpr int32_t STAIR_NAME_SIZE = 32;

// Message ids of the key readers, formatted with the failing line's number (and a name where the text has %s).
inline constexpr UINT IDS_STAIR_AREA_TYPE = 25100;
inline constexpr UINT IDS_STAIR_KEY_MISSING = 25110;
inline constexpr UINT IDS_STAIR_WALK_LINE_MISSING = 25120;
inline constexpr UINT IDS_STAIR_NODE_MISSING = 25130;
inline constexpr UINT IDS_STAIR_RAILING_MISSING = 25180;
inline constexpr UINT IDS_STAIR_CONTOUR_MISSING = 25190;

// One open stair text file; also the exception a key reader raises (as a pointer to the reader whose line failed,
// still open) after it told the user which line and which key. The catcher closes the reader it receives.
struct STAIR_FILE {
  FILE* file;
  int32_t lineNumber;  // lines read so far, skipped ones included: the number every message names
  char path[1024];
};

// A new reader at line 0; null for an empty path or a file that cannot be opened (callers decide what to say).
STAIR_FILE* OpenStairFile(LPCSTR path, const char* mode);
// Closes the file and frees the reader; a null reader is ignored.
void CloseStairFile(STAIR_FILE* reader);

// The next line that counts into `line` (STAIR_LINE_SIZE bytes), cut at its first "//". With `strip` the blanks
// outside double quotes and the quotes themselves are dropped, and empty and comment lines are skipped (still
// counted). False at the end of the file, `line` untouched.
bool ReadKeywordLine(STAIR_FILE* reader, char* line, bool strip);

// Shows message `id` formatted with the reader's line number and `name` (when the text has %s), then raises
// STAIR_FILE with the reader.
[[noreturn]] void FailStairLine(STAIR_FILE* reader, UINT id, LPCSTR name);

// The typed key readers: each clears its output, reads exactly one counted line and raises STAIR_FILE (message
// 25110) when it does not begin with `key` (a case-sensitive prefix test). The value is the text after the first
// "=", or empty without one.
void ReadKeyString(STAIR_FILE* reader, LPCSTR key, char* value, bool strip);
void ReadKeyDouble(STAIR_FILE* reader, LPCSTR key, double* value);
void ReadKeyInt(STAIR_FILE* reader, LPCSTR key, int32_t* value);
void ReadKeyFlag(STAIR_FILE* reader, LPCSTR key, BYTE* value);
// A record name: the key's text cut to STAIR_NAME_SIZE - 1 characters.
void ReadKeyName(STAIR_FILE* reader, LPCSTR key, char* name);

// Field `index` of `text` (fields are separated by `separator`) into `field` (STAIR_LINE_SIZE bytes). False and ""
// when the text has fewer than `index` separators.
bool GetDelimitedField(LPCSTR text, char* field, int32_t index, char separator);

// Shapes of a line record's LINE value.
inline constexpr int32_t STAIR_LINE_STRAIGHT = 0;
inline constexpr int32_t STAIR_LINE_ARC = 1;
inline constexpr int32_t STAIR_LINE_CURVE = 2;

// The shape word of a LINE value (field 1) and, for a curve, its order and number of pieces (fields 2 and 3).
struct StairLineShape {
  int32_t shape = STAIR_LINE_STRAIGHT;
  int32_t order = 0;
  int32_t segments = 0;
};
StairLineShape ReadLineShape(LPCSTR value);

// A text style of the tread numbers: a font and its text height in metres.
struct CStairTextStyle {
  LOGFONT font;
  double height;
};
// A font key: face | height | bold | italic | underline | strikeout over the default font of the text items.
void ReadFontKey(STAIR_FILE* reader, LPCSTR key, CStairTextStyle* style);

// Binary forms shared by the records of a stair stored in a project.
void WriteTextStyle(CBinaryFile& file, const CStairTextStyle& style);
bool ReadTextStyle(CBinaryFile& file, CStairTextStyle* style);
