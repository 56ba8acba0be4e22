// The GPD text stream: the model as blocks of key=value lines between "@BEGIN" and "@END".
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "foundation/GeometryRecords.h"
#include "model/BinaryFile.h"
#include "platform/win32.h"

class CGpdFile;
struct LineTypeEntry;

// Raised (thrown) by every writer of a CGpdFile when a line was not written whole, and by Close when the last
// buffered lines or the rename into place fail. It carries the failing stream, whose partial file is already thrown
// away: the target keeps its old contents. Nothing below the top level catches it; the command loop of the
// application catches it around each command and reports the failed export, so a failed write never ends the program.
struct GPD_FILE {
  CGpdFile* stream;
};

// A line holds at most this many characters; the rest of a longer line is skipped when reading.
constexpr int32_t GPD_MAX_LINE = 255;

// Values that are zero are not written, so a reader takes an absent key as zero (or as its given default).
// Numbers are written and read in the C locale whatever the environment says.
class CGpdFile {
 public:
  // Mode 1 writes (under a temporary name, put in place by Close), any other mode reads. A file that cannot be
  // opened is not reported here: IsOpen tells, and such a stream reads nothing and raises GPD_FILE on a write.
  CGpdFile(LPCSTR path, int32_t mode);
  // Closes the stream; a written file is put in place unless a write failed or an exception is leaving the scope
  // that made the stream, in which case the old file stays. Call Close to learn of a late failure.
  ~CGpdFile();
  CGpdFile(const CGpdFile&) = delete;
  CGpdFile& operator=(const CGpdFile&) = delete;

  bool IsOpen() const { return m_file != nullptr; }
  // Frees the block's pairs and closes the file; a written file is put in place here, raising GPD_FILE when its
  // last lines or the rename fail.
  void Close();

  // Writing
  void WriteLine(LPCSTR text);
  // Always written, also for an empty text ("KEY="). A line break inside the text would end the line and start a
  // false one, so it is written as a blank.
  void WriteString(LPCSTR key, LPCSTR text);
  void WriteFlag(LPCSTR key, BYTE value);
  void WriteInt(LPCSTR key, int32_t value);
  // Nothing when |value| <= 1e-7; beyond +-3e50 the bound is written; else "%9.20f" trimmed (no exponent).
  void WriteDouble(LPCSTR key, double value);
  // key + "X", key + "Y"; each by the double rule on its own.
  void WritePoint2(LPCSTR key, double x, double y);
  // key + "A", "B", "C".
  void WritePoint3(LPCSTR key, double a, double b, double c);
  // key + index ("PARENT12").
  void WriteIndexedInt(int32_t index, LPCSTR key, int32_t value);
  void WriteIndexedDouble(int32_t index, LPCSTR key, double value);
  // key + index + "1X", "1Y", "2X", "2Y".
  void WriteIndexedSegment(int32_t index, LPCSTR key, double x1, double y1, double x2, double y2);
  // "@BEGIN " / "@END " + the block word of the object's kind.
  void WriteBegin(LPCSTR blockWord);
  void WriteEnd(LPCSTR blockWord);

  // Reading
  // The next line without its line feed, cut to bufferSize - 1 characters (the rest of the line skipped); false at
  // the end of the file.
  bool ReadLine(char* buffer, int32_t bufferSize);
  // Reads every line up to and including the next line beginning with "@END". False when the file ended first:
  // the lines read until then form the block, and reading is over.
  bool NextBlock();
  bool IsAtEnd() const { return m_atEnd; }
  LPCSTR GetBlockType() const { return m_blockType.c_str(); }
  int32_t GetPairCount() const { return static_cast<int32_t>(m_pairs.size()); }

  // A block made in memory (a stream opened without a path holds nothing else): the model's importers describe an
  // object by the keys of its block and let its class's GPD reader make it.
  void BeginBlock(LPCSTR blockType);
  void AddPair(LPCSTR key, LPCSTR value);

  // 0 when found, 1 when absent (the destination then empty). At most bufferSize - 1 characters are copied.
  int32_t GetString(LPCSTR key, char* destination, int32_t bufferSize = GPD_MAX_LINE + 1) const;
  // A new heap copy (free it) of the value, or of an empty text when absent.
  void GetStringAlloc(LPCSTR key, char** text) const;
  // Low 8 bits of the decimal value; the default when absent.
  void GetByte(LPCSTR key, BYTE* value, BYTE defaultValue) const;
  // 0 when absent.
  void GetInt(LPCSTR key, int32_t* value) const;
  void GetDouble(LPCSTR key, double* value, double defaultValue) const;
  BYTE GetFlag(LPCSTR key) const;
  void GetPoint2(LPCSTR key, Point2D* point) const;
  void GetPoint3(LPCSTR key, double* a, double* b, double* c) const;
  void GetIndexedInt(int32_t index, LPCSTR key, int32_t* value) const;
  void GetIndexedDouble(int32_t index, LPCSTR key, double* value) const;
  void GetIndexedSegment(int32_t index, LPCSTR key, Segment2D* segment) const;
  // The application's line type named by the key's text (at most 255 characters), looked up as FindLineType does:
  // the list's first line type for an unknown name or an absent key.
  LineTypeEntry* ReadLinetype(LPCSTR key) const;
  // Whether the block holds the key: for the values a reader leaves as they were when their key is absent.
  bool HasKey(LPCSTR key) const { return Find(key).text != nullptr; }

  // The value text of a double as the writer forms it (empty when it writes nothing).
  static std::string FormatDouble(double value);

  // What a reader found damaged, in words for the user ("12 numaralı Kiriş kaydında ..."), and where it lies
  // ("\"ZEMİN KAT\" katındaki"), as a binary stream keeps them: the first told of each is kept, and the loader that
  // refuses the file names both with it.
  void TellDamage(const std::string& damage) {
    if (m_damage.empty()) m_damage = damage;
  }
  void SetDamagePlace(const std::string& place) {
    if (m_damagePlace.empty()) m_damagePlace = place;
  }
  const std::string& GetDamage() const { return m_damage; }
  const std::string& GetDamagePlace() const { return m_damagePlace; }

 private:
  // A pair's key and value as spans of the block's text; each value is followed there by a NUL.
  struct Pair {
    size_t key;
    size_t keyLength;
    uint32_t keyHash;  // lets a look-up pass over the block's other keys without comparing their text
    size_t value;
    size_t valueLength;
  };
  struct Found {
    const char* text;  // NUL-terminated
    size_t length;     // may stop short of the NUL when the value holds one
  };

  void PutLine(const std::string& line);
  [[noreturn]] void RaiseWriteFailure();
  bool ReadRawLine(std::string* line, size_t limit);
  bool FillReadBuffer();
  void ReadBlock();
  void ClearBlock();
  void AppendPair(const char* key, size_t keyLength, const char* value, size_t valueLength);
  // The first pair of the key, or a null text.
  Found Find(const char* key) const;
  Found Find(const std::string& key) const { return Find(key.c_str()); }

  FILE* m_file = nullptr;
  int32_t m_mode = 0;
  bool m_writeFailed = false;
  bool m_atEnd = false;
  bool m_blockEnded = false;
  int m_exceptionsAtOpen = 0;
  // Reading goes through a buffer of whole blocks of the file; lines and pairs reuse their storage from block to
  // block, so that reading allocates nothing once it is under way.
  std::vector<char> m_readBuffer;
  size_t m_readPosition = 0;
  size_t m_readEnd = 0;
  std::string m_line;
  std::string m_blockText;
  std::vector<Pair> m_pairs;
  std::string m_blockType;
  CReplacingFile m_replacing;
  std::string m_damage;
  std::string m_damagePlace;
};

// GPD numbers as the C library's atoi and atof read them: leading blanks skipped, conversion stopping at the first
// character that does not fit, 0 for a text without a number. Integers beyond the 32-bit range are held at its ends.
int32_t GpdTextToInt(const char* text);
double GpdTextToDouble(const char* text);
