// The line-by-line key reader of the stair module's text files: definitions and handrail and baluster profiles.
#include "architecture/KeywordReader.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "foundation/TextUtils.h"
#include "model/BinaryFile.h"
#include "model/TextItem.h"
#include "platform/win32.h"

namespace {

// The blanks of the C locale; a letter above 127 is never one, whatever the code page says of it.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// Copies at most size - 1 characters and terminates.
void CopyBounded(char* destination, LPCSTR source, size_t size) {
  size_t n = std::strlen(source);
  // The size must be at least 1, because size - 1 would wrap round for 0. With a size of 32, a
  // text of 40 characters is cut to 31 and the NUL lands at index 31.
  if (n >= size) n = size - 1;
  std::memcpy(destination, source, n);
  destination[n] = '\0';
}

// The next physical line without its newline; what lies past STAIR_LINE_SIZE - 1 characters is read and dropped,
// so a long line is still one line. False at the end of the file with nothing read.
bool ReadPhysicalLine(FILE* file, char* line) {
  int32_t length = 0;
  int c = std::fgetc(file);
  // Only an end of file met before any character counts as the end: an empty line still gives ""
  // and true, and so does a last line that has no newline.
  if (c == EOF) return false;
  while (c != EOF && c != '\n') {
    if (length < STAIR_LINE_SIZE - 1) line[length++] = static_cast<char>(c);
    c = std::fgetc(file);
  }
  line[length] = '\0';
  return true;
}

// Drops blanks outside double quotes and the quotes themselves.
void StripLine(LPCSTR source, char* target) {
  // The state flips at each quote, so NAME = "Oak Step" becomes NAME=Oak Step. A quote left open
  // keeps the blanks up to the end of the line. The result is never longer than the source, so a
  // target of equal size is enough.
  bool inside = false;
  int32_t n = 0;
  for (LPCSTR p = source; *p != '\0'; ++p) {
    if (*p == '"') {
      inside = !inside;
      continue;
    }
    if (!inside && IsBlank(*p)) continue;
    target[n++] = *p;
  }
  target[n] = '\0';
}

// The line's value (after its first "="), once the line is known to carry the key.
void ReadKeyValue(STAIR_FILE* reader, LPCSTR key, char* value, bool strip) {
  value[0] = '\0';
  char line[STAIR_LINE_SIZE];
  // The order of the tests matters: at the end of the file the line was never filled and must not
  // be compared. Nothing searches ahead, so callers have to ask for the keys in the order in which
  // the file holds them.
  if (!ReadKeywordLine(reader, line, strip) || std::strncmp(line, key, std::strlen(key)) != 0)
    FailStairLine(reader, IDS_STAIR_KEY_MISSING, key);
  // Only the first "=" divides key and value, so A=b=c gives b=c.
  LPCSTR equals = std::strchr(line, '=');
  if (equals != nullptr) CopyBounded(value, equals + 1, STAIR_LINE_SIZE);
}

}  // namespace

STAIR_FILE* OpenStairFile(LPCSTR path, const char* mode) {
  if (path == nullptr || path[0] == '\0') return nullptr;
  FILE* file = OpenStdioFile(path, mode);
  if (file == nullptr) return nullptr;
  auto* reader = new (std::nothrow) STAIR_FILE;
  if (reader == nullptr) {
    // No reader owns the file yet, so it has to be closed here.
    std::fclose(file);
    return nullptr;
  }
  reader->file = file;
  reader->lineNumber = 0;
  CopyBounded(reader->path, path, sizeof reader->path);
  return reader;
}

void CloseStairFile(STAIR_FILE* reader) {
  if (reader == nullptr) return;
  if (reader->file != nullptr) std::fclose(reader->file);
  delete reader;
}

bool ReadKeywordLine(STAIR_FILE* reader, char* line, bool strip) {
  char physical[STAIR_LINE_SIZE];
  char stripped[STAIR_LINE_SIZE];
  for (;;) {
    if (!ReadPhysicalLine(reader->file, physical)) return false;
    LPCSTR counted = physical;
    // Without strip the raw line is tested: a line of blanks then counts, and an indented comment
    // is not skipped but returned as its leading blanks.
    if (strip) {
      StripLine(physical, stripped);
      counted = stripped;
    }
    // Counted before the skip test, so that the number in a message matches the line a text editor
    // shows.
    ++reader->lineNumber;
    if (counted[0] == '\0' || std::strncmp(counted, "//", 2) == 0) continue;
    CopyBounded(line, counted, STAIR_LINE_SIZE);
    // The quotes are already gone when strip is set, so a "//" inside a quoted text ends the line
    // too. WIDTH = 2 // m is first stripped to WIDTH=2//m and then cut to WIDTH=2.
    char* comment = std::strstr(line, "//");
    if (comment != nullptr) *comment = '\0';
    return true;
  }
}

void FailStairLine(STAIR_FILE* reader, UINT id, LPCSTR name) {
  char message[512];
  FormatResString(message, sizeof message, id, reader->lineNumber, name != nullptr ? name : "");
  ShowMessageText(message, MB_OK | MB_ICONINFORMATION);
  throw reader;
}

void ReadKeyString(STAIR_FILE* reader, LPCSTR key, char* value, bool strip) { ReadKeyValue(reader, key, value, strip); }

void ReadKeyDouble(STAIR_FILE* reader, LPCSTR key, double* value) {
  *value = 0.0;
  char text[STAIR_LINE_SIZE];
  // Stripping also closes gaps inside a number: 1 200 is read as 1200. An empty value converts to
  // 0.
  ReadKeyValue(reader, key, text, true);
  *value = std::atof(text);
}

void ReadKeyInt(STAIR_FILE* reader, LPCSTR key, int32_t* value) {
  *value = 0;
  char text[STAIR_LINE_SIZE];
  ReadKeyValue(reader, key, text, true);
  *value = std::atoi(text);
}

void ReadKeyFlag(STAIR_FILE* reader, LPCSTR key, BYTE* value) {
  *value = 0;
  char text[STAIR_LINE_SIZE];
  ReadKeyValue(reader, key, text, true);
  *value = static_cast<BYTE>(std::atoi(text));
}

void ReadKeyName(STAIR_FILE* reader, LPCSTR key, char* name) {
  name[0] = '\0';
  char text[STAIR_LINE_SIZE];
  // Read into a full line buffer first, because ReadKeyValue may write up to STAIR_LINE_SIZE
  // bytes, far more than a name holds.
  ReadKeyValue(reader, key, text, true);
  CopyBounded(name, text, STAIR_NAME_SIZE);
}

bool GetDelimitedField(LPCSTR text, char* field, int32_t index, char separator) {
  field[0] = '\0';
  LPCSTR start = text;
  // Each pass steps over one separator: for index 2 in a|b|c the start moves to b and then to c.
  // Index 0 skips the loop and succeeds even on an empty text.
  for (int32_t i = 0; i < index; ++i) {
    start = std::strchr(start, separator);
    if (start == nullptr) return false;
    ++start;
  }
  LPCSTR end = std::strchr(start, separator);
  // The last field has no separator after it and runs to the end of the text.
  size_t length = end != nullptr ? static_cast<size_t>(end - start) : std::strlen(start);
  if (length > STAIR_LINE_SIZE - 1) length = STAIR_LINE_SIZE - 1;
  std::memcpy(field, start, length);
  field[length] = '\0';
  return true;
}

StairLineShape ReadLineShape(LPCSTR value) {
  StairLineShape result;
  char field[STAIR_LINE_SIZE];
  // The return value can be ignored, since a missing field comes back as "". Any word other than
  // the two tested leaves the default, a straight line; x|NURBS|3|8 gives a curve of order 3 with
  // 8 pieces.
  GetDelimitedField(value, field, 1, '|');
  if (std::strcmp(field, "ARC") == 0) {
    result.shape = STAIR_LINE_ARC;
  } else if (std::strcmp(field, "NURBS") == 0) {
    result.shape = STAIR_LINE_CURVE;
    GetDelimitedField(value, field, 2, '|');
    result.order = std::atoi(field);
    GetDelimitedField(value, field, 3, '|');
    result.segments = std::atoi(field);
  }
  return result;
}

void ReadFontKey(STAIR_FILE* reader, LPCSTR key, CStairTextStyle* style) {
  // The defaults go in first because the key sets only some members of the font; the others keep
  // what is set here.
  InitDefaultLogFont(style->font);
  style->height = 0.0;
  char value[STAIR_LINE_SIZE];
  char field[STAIR_LINE_SIZE];
  ReadKeyValue(reader, key, value, true);
  // Arial|0.25|1|0|0|0 gives a height of 0.25 and weight 700. Fields missing at the end read as ""
  // and so as 0: weight 400 and no italic, underline or strikeout.
  GetDelimitedField(value, field, 0, '|');
  CopyBounded(style->font.lfFaceName, field, sizeof style->font.lfFaceName);
  GetDelimitedField(value, field, 1, '|');
  style->height = std::atof(field);
  GetDelimitedField(value, field, 2, '|');
  style->font.lfWeight = std::atoi(field) != 0 ? 700 : 400;
  GetDelimitedField(value, field, 3, '|');
  style->font.lfItalic = static_cast<BYTE>(std::atoi(field));
  GetDelimitedField(value, field, 4, '|');
  style->font.lfUnderline = static_cast<BYTE>(std::atoi(field));
  GetDelimitedField(value, field, 5, '|');
  style->font.lfStrikeOut = static_cast<BYTE>(std::atoi(field));
}

// Binary forms

void WriteTextStyle(CBinaryFile& file, const CStairTextStyle& style) {
  file.WriteLogFont(style.font);
  file.WriteDouble(style.height);
}

bool ReadTextStyle(CBinaryFile& file, CStairTextStyle* style) {
  // The order must match WriteTextStyle. A failed font read stops here and leaves the height as it
  // was.
  return file.ReadLogFont(&style->font) && file.ReadDouble(&style->height);
}
