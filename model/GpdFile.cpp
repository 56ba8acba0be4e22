// The GPD text stream: the model as blocks of key=value lines between "@BEGIN" and "@END".
#include "model/GpdFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <system_error>

#include "foundation/TextUtils.h"
#include "model/ModelHelpers.h"
#include "model/StoredNumbers.h"

namespace {

// The number is appended by its end pointer because to_chars writes no NUL. Sixteen characters
// hold the longest 32-bit value, "-2147483648" with its 11, so the conversion needs no error
// check. Indexed writers and getters both build their keys here, which keeps the two sides in
// step.
std::string Indexed(LPCSTR key, int32_t index) {
  char number[16];
  const auto written = std::to_chars(number, number + sizeof number, index);
  return std::string(key).append(number, written.ptr);
}

// A 32-bit FNV-1a hash. The cast keeps bytes above 127 from being sign-extended where char is
// signed. Two keys may share a hash, so Find still compares length and text.
uint32_t KeyHash(const char* key, size_t length) {
  uint32_t hash = 2166136261u;
  for (size_t i = 0; i < length; ++i) hash = (hash ^ static_cast<unsigned char>(key[i])) * 16777619u;
  return hash;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

}  // namespace

int32_t GpdTextToInt(const char* text) {
  while (IsBlank(*text)) ++text;
  bool negative = false;
  // Takes one sign at most: "-5" gives -5, while "+-5" stops at the second sign and gives 0.
  if (*text == '+' || *text == '-') negative = *text++ == '-';
  int64_t value = 0;
  for (; *text >= '0' && *text <= '9'; ++text) {
    value = value * 10 + (*text - '0');
    // The limit is one above INT32_MAX so that "-2147483648" survives the negation below. For
    // positive text such as "9999999999" the held 2147483648 is brought down to 2147483647 at the
    // end.
    if (value > int64_t{INT32_MAX} + 1) value = int64_t{INT32_MAX} + 1;  // held; more digits change nothing
  }
  if (negative) value = -value;
  if (value > INT32_MAX) value = INT32_MAX;
  return static_cast<int32_t>(value);
}

double GpdTextToDouble(const char* text) {
  // Most values are plain decimals, which the character conversion reads without a locale; a sign of '+', a
  // hexadecimal number or a value beyond a double's range go the long way, which reads them as the C library does.
  const char* start = text;
  while (IsBlank(*start)) ++start;
  const char* end = start + std::strlen(start);
  double value = 0.0;
  const auto read = std::from_chars(start, end, value);
  // The text's NUL can be read at the stop position even when the whole text was used. "0x1A"
  // converts as 0 and stops at the 'x', which is why that character sends it to the slower call.
  if (read.ec == std::errc() && *start != '+' && *read.ptr != 'x' && *read.ptr != 'X') return value;
  return AtofC(text);
}

// Opening and closing

CGpdFile::CGpdFile(LPCSTR path, int32_t mode) : m_mode(mode == 1 ? 1 : 0) {
  // The count is remembered, not just tested against zero later, so that a stream made while
  // another exception is already unwinding can still put its file in place.
  m_exceptionsAtOpen = std::uncaught_exceptions();
  if (!path || !*path) return;
  m_file = m_mode == 1 ? m_replacing.Open(path, "wt") : OpenStdioFile(path, "rt");
}

CGpdFile::~CGpdFile() {
  ClearBlock();
  // After a Close or a failed write m_file is null, so this branch does not commit a second time.
  // The result of Commit is not passed on here, since throwing out of a destructor would end the
  // program.
  if (m_mode == 1) {
    // Leaving by an exception means the model was not written to its end: keep the old file.
    if (m_file && !m_writeFailed && std::uncaught_exceptions() <= m_exceptionsAtOpen)
      m_replacing.Commit();
    else
      m_replacing.Discard();
  } else if (m_file) {
    std::fclose(m_file);
  }
  m_file = nullptr;
}

void CGpdFile::Close() {
  ClearBlock();
  FILE* file = m_file;
  // Cleared before anything can throw, so a second Close returns at once and the destructor finds
  // nothing left to commit or close.
  m_file = nullptr;
  if (!file) return;
  if (m_mode != 1) {
    std::fclose(file);
    return;
  }
  if (!m_replacing.Commit()) {
    m_writeFailed = true;
    throw GPD_FILE{this};
  }
}

void CGpdFile::RaiseWriteFailure() {
  m_writeFailed = true;
  // With the file pointer gone and the failure marked, each later PutLine raises again instead of
  // writing to a discarded file.
  m_file = nullptr;
  m_replacing.Discard();
  throw GPD_FILE{this};
}

// Writing

void CGpdFile::PutLine(const std::string& line) {
  // A stream that was never opened, or was opened for reading, fails here in the same way as a
  // full disk.
  if (m_writeFailed || !m_file || m_mode != 1) RaiseWriteFailure();
  const int written = FprintfC(m_file, "%s\n", line.c_str());
  // The count must cover the text and its line feed. Output is buffered, so an error may also show
  // only when the file is committed.
  if (written < 0 || static_cast<size_t>(written) != line.size() + 1) RaiseWriteFailure();
}

void CGpdFile::WriteLine(LPCSTR text) { PutLine(text); }

void CGpdFile::WriteString(LPCSTR key, LPCSTR text) {
  std::string line = std::string(key) + "=" + (text ? text : "");
  // Each break character becomes its own blank, so "A\r\nB" is written as "A", two blanks and "B".
  for (char& c : line)
    if (c == '\n' || c == '\r') c = ' ';
  PutLine(line);
}

void CGpdFile::WriteFlag(LPCSTR key, BYTE value) {
  if (value != 0) WriteInt(key, value);
}

void CGpdFile::WriteInt(LPCSTR key, int32_t value) {
  // GetInt gives 0 for an absent key, so leaving the line out loses nothing.
  if (value == 0) return;
  char number[16];
  SnprintfC(number, sizeof number, "%d", value);
  PutLine(std::string(key) + "=" + number);
}

std::string CGpdFile::FormatDouble(double value) {
  if (!(std::fabs(value) > 1e-7)) return std::string();  // NaN too writes nothing
  if (value > 3e50) value = 3e50;
  if (value < -3e50) value = -3e50;
  char text[128];  // 3e50 in fixed notation with 30 decimals is 82 characters
  // The width of 9 has no effect, as twenty decimals already make at least 22 characters. A value
  // just above 1e-7 starts at the seventh decimal, so the 17 significant digits that fix a double
  // end at the 23rd, within the loop's 30.
  SnprintfC(text, sizeof text, "%9.20f", value);
  // Twenty decimals hold every digit of a number above a thousandth; a smaller one takes the decimals it needs to
  // read back as the same double, so that a file saved again is the same file.
  for (int decimals = 21; decimals <= 30 && GpdTextToDouble(text) != value; ++decimals)
    SnprintfC(text, sizeof text, "%9.*f", decimals, value);
  TrimNumberText(text);
  return text;
}

void CGpdFile::WriteDouble(LPCSTR key, double value) {
  value = KeptStoredNumber(this, value);
  const std::string text = FormatDouble(value);
  // A value too small to be written comes back as the default given to GetDouble, so a reader gets
  // zero back only if its default is zero.
  if (!text.empty()) PutLine(std::string(key) + "=" + text);
}

void CGpdFile::WritePoint2(LPCSTR key, double x, double y) {
  WriteDouble((std::string(key) + "X").c_str(), x);
  WriteDouble((std::string(key) + "Y").c_str(), y);
}

void CGpdFile::WritePoint3(LPCSTR key, double a, double b, double c) {
  WriteDouble((std::string(key) + "A").c_str(), a);
  WriteDouble((std::string(key) + "B").c_str(), b);
  WriteDouble((std::string(key) + "C").c_str(), c);
}

void CGpdFile::WriteIndexedInt(int32_t index, LPCSTR key, int32_t value) {
  WriteInt(Indexed(key, index).c_str(), value);
}

void CGpdFile::WriteIndexedDouble(int32_t index, LPCSTR key, double value) {
  WriteDouble(Indexed(key, index).c_str(), value);
}

void CGpdFile::WriteIndexedSegment(int32_t index, LPCSTR key, double x1, double y1, double x2, double y2) {
  // Index 3 with key "EDGE" gives "EDGE3", and the first coordinate is written as "EDGE31X".
  const std::string base = Indexed(key, index);
  WriteDouble((base + "1X").c_str(), x1);
  WriteDouble((base + "1Y").c_str(), y1);
  WriteDouble((base + "2X").c_str(), x2);
  WriteDouble((base + "2Y").c_str(), y2);
}

void CGpdFile::WriteBegin(LPCSTR blockWord) { PutLine(std::string("@BEGIN ") + blockWord); }
void CGpdFile::WriteEnd(LPCSTR blockWord) { PutLine(std::string("@END ") + blockWord); }

// Reading

// One line without its line feed, at most `limit` characters kept; false when the file has ended before it.
bool CGpdFile::ReadRawLine(std::string* line, size_t limit) {
  line->clear();
  if (!m_file || m_mode == 1 || m_atEnd) return false;
  // Tells a last line without a line feed, which is still returned as a line, from a file that
  // ended right after a feed, which yields no extra empty line.
  bool any = false;
  for (;;) {
    if (m_readPosition == m_readEnd && !FillReadBuffer()) {
      m_atEnd = true;
      return any;
    }
    any = true;
    const char* start = m_readBuffer.data() + m_readPosition;
    const size_t available = m_readEnd - m_readPosition;
    const auto* feed = static_cast<const char*>(std::memchr(start, '\n', available));
    const size_t length = feed ? static_cast<size_t>(feed - start) : available;
    // Only the kept text is limited. The read position still passes the whole line, so the rest of
    // a long line is not taken for the next one. A line that crosses the buffer's end is gathered
    // over several rounds.
    if (line->size() < limit) line->append(start, std::min(length, limit - line->size()));
    m_readPosition += length;
    if (feed) {
      ++m_readPosition;
      return true;
    }
  }
}

// Overwrites the buffer, so it may be called only when all of it has been consumed. A read error
// returns no bytes and counts as the end of the file.
bool CGpdFile::FillReadBuffer() {
  constexpr size_t kReadBlock = 64 * 1024;
  if (m_readBuffer.size() != kReadBlock) m_readBuffer.resize(kReadBlock);
  m_readPosition = 0;
  m_readEnd = std::fread(m_readBuffer.data(), 1, kReadBlock, m_file);
  return m_readEnd > 0;
}

bool CGpdFile::ReadLine(char* buffer, int32_t bufferSize) {
  // With a size of 1 or less the limit is 0: the line is still consumed but no text is kept.
  const bool read = ReadRawLine(&m_line, bufferSize > 0 ? static_cast<size_t>(bufferSize - 1) : 0);
  if (bufferSize > 0) {
    std::memcpy(buffer, m_line.data(), m_line.size());
    buffer[m_line.size()] = '\0';
  }
  return read;
}

void CGpdFile::ClearBlock() {
  m_pairs.clear();
  m_blockText.clear();
  m_blockType.clear();
}

void CGpdFile::AppendPair(const char* key, size_t keyLength, const char* value, size_t valueLength) {
  Pair pair;
  // Spans are stored as offsets because m_blockText may move when it grows. In an empty block
  // "A=12" gives key 0 with length 1, value 1 with length 2, and the text "A12" plus its NUL.
  pair.key = m_blockText.size();
  pair.keyLength = keyLength;
  pair.keyHash = KeyHash(key, keyLength);
  m_blockText.append(key, keyLength);
  pair.value = m_blockText.size();
  pair.valueLength = valueLength;
  m_blockText.append(value, valueLength);
  // Without the NUL a number conversion could run on into the next pair's key.
  m_blockText.push_back('\0');
  m_pairs.push_back(pair);
}

void CGpdFile::ReadBlock() {
  ClearBlock();
  m_blockEnded = false;
  while (ReadRawLine(&m_line, GPD_MAX_LINE)) {
    if (m_line.compare(0, 6, "@BEGIN") == 0) {
      const size_t blank = m_line.find(' ');
      // In "@BEGIN BEAM" the blank is at 6, so the type is taken from 7. A second "@BEGIN" before
      // the "@END" replaces the type but keeps the pairs read so far.
      if (blank != std::string::npos) m_blockType.assign(m_line, blank + 1);
      continue;
    }
    // The word after "@END" is not compared with the block's type; any such line ends the block.
    if (m_line.compare(0, 4, "@END") == 0) {
      m_blockEnded = true;
      return;
    }
    // Splits at the first '=', so a value may itself contain one. Blanks around the key are kept
    // and count in a look-up. Lines without '=' are ignored.
    const size_t equals = m_line.find('=');
    if (equals != std::string::npos)
      AppendPair(m_line.data(), equals, m_line.data() + equals + 1, m_line.size() - equals - 1);
  }
}

void CGpdFile::BeginBlock(LPCSTR blockType) {
  ClearBlock();
  m_blockType = blockType ? blockType : "";
}

void CGpdFile::AddPair(LPCSTR key, LPCSTR value) {
  key = key ? key : "";
  value = value ? value : "";
  AppendPair(key, std::strlen(key), value, std::strlen(value));
}

bool CGpdFile::NextBlock() {
  ReadBlock();
  return m_blockEnded;
}

// Getters: the first pair whose key equals the asked key exactly wins.

CGpdFile::Found CGpdFile::Find(const char* key) const {
  // The returned pointer leads into m_blockText, so it holds only until the block is cleared or
  // another pair is added.
  const size_t length = std::strlen(key);
  const uint32_t hash = KeyHash(key, length);
  const char* text = m_blockText.data();
  for (const Pair& pair : m_pairs)
    if (pair.keyHash == hash && pair.keyLength == length && std::memcmp(text + pair.key, key, length) == 0)
      return {text + pair.value, pair.valueLength};
  return {nullptr, 0};
}

int32_t CGpdFile::GetString(LPCSTR key, char* destination, int32_t bufferSize) const {
  const Found value = Find(key);
  // Without room for even the NUL the destination is left untouched; only the result tells whether
  // the key exists.
  if (bufferSize <= 0) return value.text ? 0 : 1;
  const size_t length = value.text ? std::min(value.length, static_cast<size_t>(bufferSize - 1)) : 0;
  if (length > 0) std::memcpy(destination, value.text, length);
  destination[length] = '\0';
  return value.text ? 0 : 1;
}

void CGpdFile::GetStringAlloc(LPCSTR key, char** text) const {
  const Found value = Find(key);
  // Measured up to the first NUL, so a value holding one is cut there, unlike in GetString, which
  // copies by the stored length.
  const size_t length = value.text ? std::strlen(value.text) : 0;
  char* copy = static_cast<char*>(std::malloc(length + 1));
  if (length > 0) std::memcpy(copy, value.text, length);
  copy[length] = '\0';
  *text = copy;
}

void CGpdFile::GetByte(LPCSTR key, BYTE* value, BYTE defaultValue) const {
  // The cast wraps instead of clamping: "300" gives 44 and "-1" gives 255.
  const Found text = Find(key);
  *value = text.text ? static_cast<BYTE>(GpdTextToInt(text.text)) : defaultValue;
}

void CGpdFile::GetInt(LPCSTR key, int32_t* value) const {
  // An absent key overwrites the caller's value with 0, so a preset does not survive the call;
  // test HasKey first to keep it.
  const Found text = Find(key);
  *value = text.text ? GpdTextToInt(text.text) : 0;
}

void CGpdFile::GetDouble(LPCSTR key, double* value, double defaultValue) const {
  const Found text = Find(key);
  if (!text.text) {
    *value = defaultValue;
    return;
  }
  const double read = GpdTextToDouble(text.text);
  // Beyond what a stored object may hold: the scope's fault is marked and the key reads as absent.
  *value = AcceptStoredNumber(this, read) ? read : defaultValue;
}

LineTypeEntry* CGpdFile::ReadLinetype(LPCSTR key) const {
  // Sized for the longest line read from a file. Values added through AddPair have no such limit
  // and are cut to fit.
  char name[GPD_MAX_LINE + 1] = {};
  GetString(key, name, sizeof name);
  return FindLineType(name);
}

BYTE CGpdFile::GetFlag(LPCSTR key) const {
  BYTE value;
  GetByte(key, &value, 0);
  return value;
}

void CGpdFile::GetPoint2(LPCSTR key, Point2D* point) const {
  // Each coordinate falls back to 0 on its own, matching WritePoint2: the point (0, 5) is stored
  // as its Y line alone.
  GetDouble((std::string(key) + "X").c_str(), &point->x, 0.0);
  GetDouble((std::string(key) + "Y").c_str(), &point->y, 0.0);
}

void CGpdFile::GetPoint3(LPCSTR key, double* a, double* b, double* c) const {
  GetDouble((std::string(key) + "A").c_str(), a, 0.0);
  GetDouble((std::string(key) + "B").c_str(), b, 0.0);
  GetDouble((std::string(key) + "C").c_str(), c, 0.0);
}

void CGpdFile::GetIndexedInt(int32_t index, LPCSTR key, int32_t* value) const {
  GetInt(Indexed(key, index).c_str(), value);
}

void CGpdFile::GetIndexedDouble(int32_t index, LPCSTR key, double* value) const {
  GetDouble(Indexed(key, index).c_str(), value, 0.0);
}

void CGpdFile::GetIndexedSegment(int32_t index, LPCSTR key, Segment2D* segment) const {
  // Must form the same keys as WriteIndexedSegment. A segment with no keys at all reads as four
  // zeros, so the caller cannot tell it from one lying at the origin.
  const std::string base = Indexed(key, index);
  GetDouble((base + "1X").c_str(), &segment->p1.x, 0.0);
  GetDouble((base + "1Y").c_str(), &segment->p1.y, 0.0);
  GetDouble((base + "2X").c_str(), &segment->p2.x, 0.0);
  GetDouble((base + "2Y").c_str(), &segment->p2.y, 0.0);
}
