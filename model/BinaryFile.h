// The binary stream of every program file: a text header, then typed little-endian values in each format's order.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "foundation/GeometryRecords.h"
#include "foundation/Sha256.h"
#include "platform/win32.h"

class CBinaryFile;
class CDrawObject;
class CDrawingWnd;
class CLinkedList;
class CObjectSet;

// Headers of the program's own formats: the format line, the version line and the maker line, each ended by CR LF;
// the text's NUL is stored after it. A reader accepts only the header its own writer writes.
#define ORV_FILE_HEADER_TAIL "\r\nVer 3 SubVer 37\r\nORV Yazılım\r\n"
#define ORV_PROJECT_FILE_HEADER "ORV BUILDING DESIGNER PROJECT FILE" ORV_FILE_HEADER_TAIL
#define ORV_SETTINGS_FILE_HEADER "ORV BUILDING DESIGNER SETTINGS FILE" ORV_FILE_HEADER_TAIL
#define ORV_BLOCK_FILE_HEADER "ORV BUILDING DESIGNER BLOCK FILE" ORV_FILE_HEADER_TAIL
#define ORV_POLYGON_COLUMN_FILE_HEADER "ORV BUILDING DESIGNER POLYGON COLUMN DEFINITION FILE" ORV_FILE_HEADER_TAIL
constexpr int32_t ORV_MAX_HEADER_LENGTH = 127;

// Stream modes.
constexpr int32_t ORV_FILE_READ = 0;
constexpr int32_t ORV_FILE_WRITE = 1;

// Raised (thrown) by every writer of a CBinaryFile when the C runtime did not take the whole value (disk full, a
// write error), and by Close when the last buffered bytes or the rename into place fail. It carries the failing
// stream, whose partial file is already thrown away: the target keeps its old contents. Nothing below the top level
// catches it; the command loop of the application catches it around each command and reports the failed save, so a
// failed write never ends the program.
struct ORV_FILE {
  CBinaryFile* stream;
};

// A file written under a temporary name beside its target and renamed into place on success, so that a failed or
// abandoned write leaves the old file as it was; a symbolic link is followed and kept, and a FIFO or device (which
// no rename can replace) is written in place (orv::platform::FileReplacement). The GPD stream writes through it too.
class CReplacingFile {
 public:
  CReplacingFile() = default;
  ~CReplacingFile() { Discard(); }
  CReplacingFile(const CReplacingFile&) = delete;
  CReplacingFile& operator=(const CReplacingFile&) = delete;

  // `mode` is "wb" or "wt" (OpenStdioFile). Null when the file cannot be made; a read-only target, a folder and a
  // FIFO that nobody reads are refused, as Windows refuses to open them for writing.
  FILE* Open(LPCSTR path, const char* mode);
  FILE* GetStream() const { return m_file; }
  // Closes the stream and puts the file in place; false (the temporary file removed, the target untouched) when the
  // last bytes could not be written or the rename failed.
  bool Commit();
  // Closes the stream and removes what was written.
  void Discard();

 private:
  FILE* m_file = nullptr;
  std::unique_ptr<orv::platform::FileReplacement> m_replacement;
};

// Tells the user that the file at `path` is of no format the program reads (message 22940).
void ShowUnknownFileFormat(LPCSTR path);
// "Dosya <path> bozuk: ayar değerleri geçersiz, açılmadı.": a file that reads to its end but brings settings the
// program cannot use; with the check's words for a value out of its dialog's range, "Dosya <path> bozuk: ayarlardaki
// <damage>, açılmadı.".
void ShowDamagedSettings(LPCSTR path, const std::string& damage = std::string());
// "Dosya <path> bozuk: <place> <damage>, açılmadı.": a file refused for the damage a reader told its stream
// (CBinaryFile::FailRead); message 22940 when none was told.
void ShowDamagedRecord(LPCSTR path, const CBinaryFile& stream);
// The same for a file of another kind (a GPD file) whose reader told the damage and its place.
void ShowDamagedFile(LPCSTR path, const std::string& place, const std::string& damage);

class CBinaryFile {
 public:
  // Copies the path and opens it (Open). Test GetError() right afterwards.
  CBinaryFile(LPCSTR path, int32_t mode, LPCSTR header, bool showErrors);
  // A stream for writing that makes no file: every value written goes into the digest alone, so that what a save
  // would write can be told apart from what it wrote before without touching the disk. A format's header is the
  // same in every file of it, and no digest takes it.
  explicit CBinaryFile(CSha256* digest);
  // A stream still open for writing is closed: its file is put in place unless a write failed or an exception is
  // leaving the scope that made the stream, in which case the old file stays. Call Close to learn of a late failure.
  ~CBinaryFile();
  CBinaryFile(const CBinaryFile&) = delete;
  CBinaryFile& operator=(const CBinaryFile&) = delete;

  // Opens the stream's path: mode 0 reads and compares the header (its NUL included), mode 1 writes the header.
  // Sets the error flag on an empty path, another mode, a file that cannot be opened or a foreign header (shown as
  // message 22940 with the path when show errors is set).
  void Open(int32_t mode, LPCSTR header);
  // Closes the file and frees the path. A written file is put in place here; raises ORV_FILE when its last bytes
  // or the rename fail.
  void Close();

  bool GetError() const { return m_error; }
  int32_t GetMode() const { return m_mode; }
  LPCSTR GetPath() const { return m_path; }
  // Set once a read ran past the end of the file or met an impossible count or kind; from then on every read does
  // nothing and returns false, leaving the caller's storage as it was. Loaders test it and refuse the file.
  bool HasReadFailed() const { return m_readFailed; }
  // Bytes between the read position and the end of the file.
  int64_t GetRemaining() const { return m_size - m_position; }

  // Readers: true when the whole value was read.
  bool ReadByte(BYTE* value);
  bool ReadInt(int32_t* value);
  bool ReadDouble(double* value);
  bool ReadPoint2(Point2D* point);
  bool ReadPoint3(Point3D* point);
  bool ReadRect(Box2D* box);
  bool ReadRect(double values[4]);
  bool ReadSegment3(Segment3D* segment);
  // Any record with the Windows LOGFONT fields (LOGFONTA): five 32-bit values, eight bytes, a 32-byte face name.
  template <typename LogFont>
  bool ReadLogFont(LogFont* font);
  bool ReadBytes(void* buffer, int32_t count);
  // A counted string into a caller's buffer of `bufferSize` bytes; a longer text is cut to fit (the rest of it is
  // skipped); a null string gives an empty text.
  bool ReadString(char* buffer, int32_t bufferSize);
  // A counted string into a new heap block of the stored length (free it); null for a null string or a failed read.
  bool ReadStringAlloc(char** text);
  // Arrays into new heap blocks (free them); null and count 0 for an empty array or a failed read. A count that is
  // negative or larger than the rest of the file fails the read.
  bool ReadIntArray(int32_t** items, int32_t* count);
  bool ReadByteArray(BYTE** items, int32_t* count);
  bool ReadPoint3Array(Point3D** items, int32_t* count);
  bool ReadPoint2Array(Point2D** items, int32_t* count);
  bool SkipByte();
  bool SkipDouble();
  bool Skip(int32_t count);

  // Writers, each the mirror of its reader; each raises ORV_FILE on a short write.
  void WriteByte(BYTE value);
  void WriteInt(int32_t value);
  void WriteDouble(double value);
  void WritePoint2(const Point2D& point);
  void WritePoint3(const Point3D& point);
  void WriteRect(const Box2D& box);
  void WriteRect(const double values[4]);
  void WriteSegment3(const Segment3D& segment);
  template <typename LogFont>
  void WriteLogFont(const LogFont& font);
  void WriteBytes(const void* buffer, int32_t count);
  // A null text is the null flag 1 alone.
  void WriteString(LPCSTR text);
  void WriteIntArray(const int32_t* items, int32_t count);
  void WriteByteArray(const BYTE* items, int32_t count);
  void WritePoint3Array(const Point3D* items, int32_t count);
  void WritePoint2Array(const Point2D* items, int32_t count);

  // The values written from here on go into the digest too, besides the file (null: no longer).
  void SetDigest(CSha256* digest) { m_digest = digest; }

  // Marks the stream as unreadable from here on (a loader that meets an impossible value).
  void FailRead() { m_readFailed = true; }
  // The same, with what the reader found damaged in words for the user ("4 numaralı düğümün yeri geçersiz ..."); the
  // first damage told is kept. A reader further out adds where it lies ("\"ZEMİN KAT\" katındaki") unless a reader
  // within it has, and the loader that refuses the file names both with the file (ShowDamagedRecord).
  void FailRead(const std::string& damage);
  // The words a reader further out gives for a read that failed (a value refused, or a file ending inside the
  // record) when the reader that failed told none: the record it was reading ("12 numaralı Kolon kaydı geçersiz").
  void TellDamagedRecord(const std::string& damage) {
    if (m_readFailed && m_damage.empty()) m_damage = damage;
  }
  void SetDamagePlace(const std::string& place);
  const std::string& GetDamage() const { return m_damage; }
  const std::string& GetDamagePlace() const { return m_damagePlace; }

 private:
  bool ReadRaw(void* buffer, int64_t count);
  // ReadRaw for a value of a fixed size, copied straight out of the read buffer when the buffer holds it.
  template <size_t Size>
  bool ReadValue(BYTE (&bytes)[Size]);
  // Moves `count` bytes on in the read buffer, refilling it from the file as needed; false at a short file.
  bool TakeBuffered(BYTE* target, int64_t count);
  void WriteRaw(const void* buffer, int64_t count);
  [[noreturn]] void RaiseWriteFailure();
  friend class CViewStateBytes;
  void CloseQuietly(bool keepWritten);

  bool m_error = true;
  char* m_path = nullptr;
  FILE* m_file = nullptr;
  int32_t m_mode = ORV_FILE_READ;
  bool m_showErrors = false;
  bool m_readFailed = false;
  std::string m_damage;
  std::string m_damagePlace;
  bool m_writeFailed = false;
  int64_t m_size = 0;
  int64_t m_position = 0;
  // Reads go through a block of our own: a file holds a few small values a field, and a library call each (or a
  // seek for every skipped byte) would cost more than the reading.
  std::unique_ptr<BYTE[]> m_readBuffer;
  int64_t m_bufferStart = 0;  // the next unread byte of the block
  int64_t m_bufferEnd = 0;    // the block's filled length
  int m_exceptionsAtOpen = 0;
  CReplacingFile m_replacing;
  CSha256* m_digest = nullptr;
  bool m_digestOnly = false;
  int m_viewStateDepth = 0;  // open CViewStateBytes scopes
};

// The bytes a stream writes while one of these lives are written as any others but left out of its digest: they
// record how the project is shown (a window's zoom, place and title, the plan worked in), which a person changes by
// looking at it, not what the project holds.
class CViewStateBytes {
 public:
  explicit CViewStateBytes(CBinaryFile& stream) : m_stream(stream) { ++m_stream.m_viewStateDepth; }
  ~CViewStateBytes() { --m_stream.m_viewStateDepth; }
  CViewStateBytes(const CViewStateBytes&) = delete;
  CViewStateBytes& operator=(const CViewStateBytes&) = delete;

 private:
  CBinaryFile& m_stream;
};

// Font record, field by field: height, width, escapement, orientation, weight, then italic, underline, strike-out,
// character set, output precision, clip precision, quality, pitch and family, then the 32-byte face name.
template <typename LogFont>
bool CBinaryFile::ReadLogFont(LogFont* font) {
  static_assert(sizeof font->lfFaceName == 32, "the face name is 32 bytes in files");
  int32_t height, width, escapement, orientation, weight;
  BYTE bytes[8];
  char face[32];
  if (!ReadInt(&height) || !ReadInt(&width) || !ReadInt(&escapement) || !ReadInt(&orientation) || !ReadInt(&weight) ||
      !ReadBytes(bytes, 8) || !ReadBytes(face, 32))
    return false;
  font->lfHeight = height;
  font->lfWidth = width;
  font->lfEscapement = escapement;
  font->lfOrientation = orientation;
  font->lfWeight = weight;
  font->lfItalic = bytes[0];
  font->lfUnderline = bytes[1];
  font->lfStrikeOut = bytes[2];
  font->lfCharSet = bytes[3];
  font->lfOutPrecision = bytes[4];
  font->lfClipPrecision = bytes[5];
  font->lfQuality = bytes[6];
  font->lfPitchAndFamily = bytes[7];
  face[31] = '\0';  // a face name without its NUL stays inside the record
  for (int i = 0; i < 32; ++i) font->lfFaceName[i] = face[i];
  return true;
}

template <typename LogFont>
void CBinaryFile::WriteLogFont(const LogFont& font) {
  static_assert(sizeof font.lfFaceName == 32, "the face name is 32 bytes in files");
  WriteInt(font.lfHeight);
  WriteInt(font.lfWidth);
  WriteInt(font.lfEscapement);
  WriteInt(font.lfOrientation);
  WriteInt(font.lfWeight);
  const BYTE bytes[8] = {font.lfItalic,       font.lfUnderline,     font.lfStrikeOut, font.lfCharSet,
                         font.lfOutPrecision, font.lfClipPrecision, font.lfQuality,   font.lfPitchAndFamily};
  WriteBytes(bytes, 8);
  WriteBytes(font.lfFaceName, 32);
}

// Object lists
// The object classes come later in the model; the list framing reaches them through this factory, which the
// object kinds install at start-up.
class CObjectFactory {
 public:
  virtual ~CObjectFactory() = default;
  // A new object of the kind, made by its class's read constructor from the stream; null when the kind has no class.
  virtual CDrawObject* CreateObject(int32_t kind, CDrawingWnd* window, CBinaryFile& stream) = 0;
  virtual int32_t GetKind(const CDrawObject* object) = 0;
  // The object's record: its base record, then its class's own fields.
  virtual void WriteObject(CDrawObject* object, CBinaryFile& stream) = 0;
};
void SetObjectFactory(CObjectFactory* factory);
CObjectFactory* GetObjectFactory();

// An item of an object list read with names into a CLinkedList: the object and its text (malloc'ed, may be null).
// The list's owner frees the pair and the text with free and owns the object.
struct CNamedObject {
  CDrawObject* object;
  char* text;
};
// Deletes the objects of a list of CNamedObject pairs, frees their texts and the pairs, and leaves the list empty
// (its header stays).
void FreeNamedObjects(CLinkedList* list);

// Reads an object list: count, then per object its kind code and record (and, with names, a counted string). Each
// object goes into the set (its text dropped) and/or onto the list (as a CNamedObject when read with names). Returns
// false, with the stream's read failure set, when the count is impossible, a kind has no class (its record has no
// length, so the rest cannot be read), lists nest more than 64 deep or the file ends early; the objects read so far
// stay in the set or list.
bool ReadObjectList(CObjectSet* set, CLinkedList* list, CBinaryFile& stream, CDrawingWnd* window, bool withNames);
// The mirror: the objects of the set (in its chain order) or else of the list; with names the list holds
// CNamedObject pairs and each object's text follows its record.
void WriteObjectList(CObjectSet* set, CLinkedList* list, CBinaryFile& stream, bool withNames);

// Empties a heap CLinkedList of plain malloc'ed records and frees its header. Record types 50, 51, 62, 63, 81 and
// 82 are such lists; any other type frees nothing. Returns 0, or 9 for another type or a header that stays.
int32_t FreeRecordList(CLinkedList* list, int32_t recordType);
