// The binary stream of every program file: a text header, then typed little-endian values in each format's order.
#include "model/BinaryFile.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <exception>

#include "foundation/LinkedList.h"
#include "foundation/ObjectSet.h"
#include "foundation/ShownPath.h"
#include "foundation/TextUtils.h"
#include "model/DrawObject.h"
#include "model/ObjectKinds.h"
#include "model/StoredNumbers.h"
#include "resources/model.h"

namespace {

// Little-endian bytes of the stored values, whatever the machine's own order.
void PutUint32(BYTE* bytes, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<BYTE>(value >> (8 * i));
}
uint32_t GetUint32(const BYTE* bytes) {
  uint32_t value = 0;
  for (int i = 0; i < 4; ++i) value |= static_cast<uint32_t>(bytes[i]) << (8 * i);
  return value;
}
void PutUint64(BYTE* bytes, uint64_t value) {
  for (int i = 0; i < 8; ++i) bytes[i] = static_cast<BYTE>(value >> (8 * i));
}
uint64_t GetUint64(const BYTE* bytes) {
  uint64_t value = 0;
  for (int i = 0; i < 8; ++i) value |= static_cast<uint64_t>(bytes[i]) << (8 * i);
  return value;
}

CObjectFactory* g_objectFactory = nullptr;

// Lists inside lists (a block reading its own contents) nest at most this deep; a damaged file could otherwise nest
// until the stack runs out.
constexpr int kMaxListDepth = 64;
int g_listDepth = 0;

struct ListDepth {
  ListDepth() { ++g_listDepth; }
  ~ListDepth() { --g_listDepth; }
  ListDepth(const ListDepth&) = delete;
  ListDepth& operator=(const ListDepth&) = delete;
};

}  // namespace

// Replacing files

FILE* CReplacingFile::Open(LPCSTR path, const char* mode) {
  Discard();
  if (!path || !*path) return nullptr;
  m_replacement = std::make_unique<orv::platform::FileReplacement>();
  if (!m_replacement->Open(HostPathFromWindows(path))) {
    m_replacement.reset();
    return nullptr;
  }
  m_file = OpenStdioDescriptor(m_replacement->Descriptor(), mode);
  if (!m_file) {
    m_replacement.reset();
    return nullptr;
  }
  m_replacement->Release();
  return m_file;
}

bool CReplacingFile::Commit() {
  if (!m_file) return false;
  const bool written = std::fclose(m_file) == 0;
  m_file = nullptr;
  const bool placed = written && m_replacement->Commit();
  m_replacement.reset();  // what was not put in place is thrown away with it
  return placed;
}

void CReplacingFile::Discard() {
  if (m_file) std::fclose(m_file);
  m_file = nullptr;
  m_replacement.reset();
}

// Opening and closing

CBinaryFile::CBinaryFile(LPCSTR path, int32_t mode, LPCSTR header, bool showErrors) : m_showErrors(showErrors) {
  if (path) {
    const size_t length = std::strlen(path) + 1;
    m_path = static_cast<char*>(std::malloc(length));
    std::memcpy(m_path, path, length);
  }
  Open(mode, header);
}

CBinaryFile::CBinaryFile(CSha256* digest) : m_digest(digest), m_digestOnly(true) {
  m_error = !digest;
  m_mode = ORV_FILE_WRITE;
}

CBinaryFile::~CBinaryFile() {
  // Leaving by an exception means the format was not written to its end: keep the old file.
  CloseQuietly(std::uncaught_exceptions() <= m_exceptionsAtOpen);
  std::free(m_path);
}

void CBinaryFile::CloseQuietly(bool keepWritten) {
  if (m_mode == ORV_FILE_WRITE) {
    if (keepWritten && !m_writeFailed && m_file)
      m_replacing.Commit();
    else
      m_replacing.Discard();
  } else if (m_file) {
    std::fclose(m_file);
  }
  m_file = nullptr;
}

void CBinaryFile::Open(int32_t mode, LPCSTR header) {
  if (!m_error && m_file) {
    if (m_mode == ORV_FILE_WRITE) {
      m_file = nullptr;
      if (!m_replacing.Commit()) RaiseWriteFailure();
    } else {
      CloseQuietly(false);
    }
  }
  m_error = false;
  m_readFailed = false;
  m_writeFailed = false;
  m_mode = mode;
  m_size = 0;
  m_position = 0;
  m_bufferStart = m_bufferEnd = 0;
  m_exceptionsAtOpen = std::uncaught_exceptions();
  if (!m_path || !*m_path || !header || (mode != ORV_FILE_READ && mode != ORV_FILE_WRITE)) {
    m_error = true;
    return;
  }
  const size_t headerBytes = std::strlen(header) + 1;
  if (mode == ORV_FILE_WRITE) {
    m_file = m_replacing.Open(m_path, "wb");
    if (!m_file) {
      m_error = true;
      return;
    }
    try {
      WriteRaw(header, static_cast<int64_t>(headerBytes));
    } catch (const ORV_FILE&) {
      m_error = true;  // the file is already thrown away; the caller sees a stream that did not open
    }
    return;
  }
  m_file = OpenStdioFile(m_path, "rb");
  if (!m_file) {
    m_error = true;
    return;
  }
  m_size = -1;
  if (std::fseek(m_file, 0, SEEK_END) == 0) {
    m_size = std::ftell(m_file);
    if (std::fseek(m_file, 0, SEEK_SET) != 0) m_size = -1;
  }
  if (m_size < 0) m_size = INT64_MAX;  // a pipe or device: its end is found by reading
  std::string stored(headerBytes, '\0');
  if (!ReadRaw(stored.data(), static_cast<int64_t>(headerBytes)) ||
      std::memcmp(stored.data(), header, headerBytes) != 0) {
    std::fclose(m_file);
    m_file = nullptr;
    m_error = true;
    m_readFailed = false;
    if (m_showErrors) ShowUnknownFileFormat(m_path);
  }
}

void CBinaryFile::Close() {
  FILE* file = m_file;
  m_file = nullptr;
  const bool wasWriting = file && !m_error && m_mode == ORV_FILE_WRITE;
  if (!m_error && file && m_mode != ORV_FILE_WRITE) std::fclose(file);
  std::free(m_path);
  m_path = nullptr;
  if (wasWriting && !m_replacing.Commit()) RaiseWriteFailure();
}

void CBinaryFile::RaiseWriteFailure() {
  m_writeFailed = true;
  m_file = nullptr;
  m_replacing.Discard();
  throw ORV_FILE{this};
}

// Raw bytes

namespace {
constexpr int64_t kReadBlock = 64 * 1024;
}

bool CBinaryFile::TakeBuffered(BYTE* target, int64_t count) {
  while (count > 0) {
    if (m_bufferStart == m_bufferEnd) {
      if (!m_readBuffer) m_readBuffer = std::make_unique<BYTE[]>(kReadBlock);
      m_bufferStart = 0;
      m_bufferEnd = static_cast<int64_t>(std::fread(m_readBuffer.get(), 1, kReadBlock, m_file));
      if (m_bufferEnd == 0) return false;
    }
    const int64_t step = std::min(count, m_bufferEnd - m_bufferStart);
    if (target) {
      std::memcpy(target, m_readBuffer.get() + m_bufferStart, static_cast<size_t>(step));
      target += step;
    }
    m_bufferStart += step;
    count -= step;
  }
  return true;
}

bool CBinaryFile::ReadRaw(void* buffer, int64_t count) {
  if (m_readFailed || !m_file || m_mode != ORV_FILE_READ || count < 0 || count > GetRemaining()) {
    m_readFailed = true;
    return false;
  }
  if (count == 0) return true;
  if (!TakeBuffered(static_cast<BYTE*>(buffer), count)) {
    m_readFailed = true;
    return false;
  }
  m_position += count;
  return true;
}

template <size_t Size>
bool CBinaryFile::ReadValue(BYTE (&bytes)[Size]) {
  constexpr auto size = static_cast<int64_t>(Size);
  if (!m_readFailed && m_bufferEnd - m_bufferStart >= size && m_file && m_mode == ORV_FILE_READ &&
      size <= GetRemaining()) {
    std::memcpy(bytes, m_readBuffer.get() + m_bufferStart, Size);
    m_bufferStart += size;
    m_position += size;
    return true;
  }
  return ReadRaw(bytes, size);
}

void CBinaryFile::WriteRaw(const void* buffer, int64_t count) {
  if (m_writeFailed || (!m_file && !m_digestOnly) || m_mode != ORV_FILE_WRITE || count < 0) RaiseWriteFailure();
  if (count == 0) return;
  if (m_digest && m_viewStateDepth == 0) m_digest->Add(buffer, static_cast<size_t>(count));
  if (m_file && std::fwrite(buffer, 1, static_cast<size_t>(count), m_file) != static_cast<size_t>(count))
    RaiseWriteFailure();
}

// Values

bool CBinaryFile::ReadByte(BYTE* value) {
  BYTE bytes[1];
  if (!ReadValue(bytes)) return false;
  *value = bytes[0];
  return true;
}
void CBinaryFile::WriteByte(BYTE value) { WriteRaw(&value, 1); }

bool CBinaryFile::ReadInt(int32_t* value) {
  BYTE bytes[4];
  if (!ReadValue(bytes)) return false;
  *value = static_cast<int32_t>(GetUint32(bytes));
  return true;
}
void CBinaryFile::WriteInt(int32_t value) {
  BYTE bytes[4];
  PutUint32(bytes, static_cast<uint32_t>(value));
  WriteRaw(bytes, 4);
}

bool CBinaryFile::ReadDouble(double* value) {
  BYTE bytes[8];
  if (!ReadValue(bytes)) return false;
  const uint64_t bits = GetUint64(bytes);
  double read;
  std::memcpy(&read, &bits, 8);
  // A number beyond what a stored object may hold is a damaged record, as an impossible count is.
  if (!AcceptStoredNumber(this, read)) {
    m_readFailed = true;
    return false;
  }
  *value = read;
  return true;
}

void CBinaryFile::WriteDouble(double value) {
  value = KeptStoredNumber(this, value);
  if (std::vector<int64_t>* offsets = WrittenDoubleOffsets(); offsets && m_file)
    offsets->push_back(static_cast<int64_t>(std::ftell(m_file)));
  uint64_t bits;
  std::memcpy(&bits, &value, 8);
  BYTE bytes[8];
  PutUint64(bytes, bits);
  WriteRaw(bytes, 8);
}

// A record is read whole into locals first, so that a failed read leaves the caller's record as it was.
bool CBinaryFile::ReadPoint2(Point2D* point) {
  double x, y;
  if (!ReadDouble(&x) || !ReadDouble(&y)) return false;
  point->x = x;
  point->y = y;
  return true;
}
void CBinaryFile::WritePoint2(const Point2D& point) {
  WriteDouble(point.x);
  WriteDouble(point.y);
}

bool CBinaryFile::ReadPoint3(Point3D* point) {
  double x, y, z;
  if (!ReadDouble(&x) || !ReadDouble(&y) || !ReadDouble(&z)) return false;
  point->x = x;
  point->y = y;
  point->z = z;
  return true;
}
void CBinaryFile::WritePoint3(const Point3D& point) {
  WriteDouble(point.x);
  WriteDouble(point.y);
  WriteDouble(point.z);
}

bool CBinaryFile::ReadRect(double values[4]) {
  double read[4];
  for (double& value : read)
    if (!ReadDouble(&value)) return false;
  for (int i = 0; i < 4; ++i) values[i] = read[i];
  return true;
}
void CBinaryFile::WriteRect(const double values[4]) {
  for (int i = 0; i < 4; ++i) WriteDouble(values[i]);
}

// A box: min x, min y, max x, max y.
bool CBinaryFile::ReadRect(Box2D* box) {
  double values[4];
  if (!ReadRect(values)) return false;
  box->minX = values[0];
  box->minY = values[1];
  box->maxX = values[2];
  box->maxY = values[3];
  return true;
}
void CBinaryFile::WriteRect(const Box2D& box) {
  const double values[4] = {box.minX, box.minY, box.maxX, box.maxY};
  WriteRect(values);
}

// A 3D segment: point 1 x, y, z, then point 2 x, y, z.
bool CBinaryFile::ReadSegment3(Segment3D* segment) {
  Point3D p1, p2;
  if (!ReadPoint3(&p1) || !ReadPoint3(&p2)) return false;
  segment->p1 = p1;
  segment->p2 = p2;
  return true;
}
void CBinaryFile::WriteSegment3(const Segment3D& segment) {
  WritePoint3(segment.p1);
  WritePoint3(segment.p2);
}

bool CBinaryFile::ReadBytes(void* buffer, int32_t count) { return ReadRaw(buffer, count); }
void CBinaryFile::WriteBytes(const void* buffer, int32_t count) { WriteRaw(buffer, count); }

bool CBinaryFile::SkipByte() {
  BYTE ignored;
  return ReadByte(&ignored);
}
bool CBinaryFile::SkipDouble() {
  double ignored;
  return ReadDouble(&ignored);
}
bool CBinaryFile::Skip(int32_t count) {
  if (m_readFailed || !m_file || m_mode != ORV_FILE_READ || count < 0 || count > GetRemaining()) {
    m_readFailed = true;
    return false;
  }
  // What the block holds is passed over in it; only a longer jump seeks, and past what the block held.
  const int64_t held = std::min<int64_t>(count, m_bufferEnd - m_bufferStart);
  m_bufferStart += held;
  if (count > held) {
    if (std::fseek(m_file, count - held, SEEK_CUR) != 0) {
      m_readFailed = true;
      return false;
    }
    m_bufferStart = m_bufferEnd = 0;
  }
  m_position += count;
  return true;
}

// Counted strings: null flag byte (1 = no string, nothing follows; 0 = a string follows), int length n counting the
// NUL, then the n bytes of the text with its NUL.

namespace {
// The stored length of a present string: at least the NUL, at most what is left of the file.
bool ReadStringLength(CBinaryFile& stream, int32_t* length) {
  int32_t n;
  if (!stream.ReadInt(&n)) return false;
  if (n < 1 || n > stream.GetRemaining()) {
    stream.FailRead();
    return false;
  }
  *length = n;
  return true;
}
}  // namespace

bool CBinaryFile::ReadString(char* buffer, int32_t bufferSize) {
  BYTE isNull;
  if (!ReadByte(&isNull)) return false;
  if (isNull) {
    if (bufferSize > 0) buffer[0] = '\0';
    return true;
  }
  int32_t length;
  if (!ReadStringLength(*this, &length)) return false;
  const int32_t kept = bufferSize > 0 ? std::min(length, bufferSize) : 0;
  if (!ReadRaw(buffer, kept) || !Skip(length - kept)) return false;
  if (kept > 0) buffer[kept - 1] = '\0';  // the stored NUL, or the cut
  return true;
}

bool CBinaryFile::ReadStringAlloc(char** text) {
  BYTE isNull;
  if (!ReadByte(&isNull)) return false;
  if (isNull) {
    *text = nullptr;
    return true;
  }
  int32_t length;
  if (!ReadStringLength(*this, &length)) return false;
  char* copy = static_cast<char*>(std::malloc(static_cast<size_t>(length)));
  if (!ReadRaw(copy, length)) {
    std::free(copy);
    return false;
  }
  copy[length - 1] = '\0';
  *text = copy;
  return true;
}

void CBinaryFile::WriteString(LPCSTR text) {
  if (!text) {
    WriteByte(1);
    return;
  }
  const size_t length = std::strlen(text) + 1;
  WriteByte(0);
  WriteInt(static_cast<int32_t>(length));
  WriteRaw(text, static_cast<int64_t>(length));
}

// Arrays: int count n, then n items.

namespace {
template <typename Item, typename ReadItem>
bool ReadArray(CBinaryFile& stream, int64_t itemBytes, Item** items, int32_t* count, ReadItem readItem) {
  int32_t n;
  if (!stream.ReadInt(&n)) return false;
  if (n < 0 || n * itemBytes > stream.GetRemaining()) {
    stream.FailRead();
    return false;
  }
  Item* array = n > 0 ? static_cast<Item*>(std::malloc(static_cast<size_t>(n) * sizeof(Item))) : nullptr;
  for (int32_t i = 0; i < n; ++i) {
    if (!readItem(&array[i])) {
      std::free(array);
      return false;
    }
  }
  *items = array;
  *count = n;
  return true;
}
}  // namespace

bool CBinaryFile::ReadIntArray(int32_t** items, int32_t* count) {
  return ReadArray(*this, 4, items, count, [this](int32_t* item) { return ReadInt(item); });
}
bool CBinaryFile::ReadByteArray(BYTE** items, int32_t* count) {
  return ReadArray(*this, 1, items, count, [this](BYTE* item) { return ReadByte(item); });
}
bool CBinaryFile::ReadPoint3Array(Point3D** items, int32_t* count) {
  return ReadArray(*this, 24, items, count, [this](Point3D* item) { return ReadPoint3(item); });
}
bool CBinaryFile::ReadPoint2Array(Point2D** items, int32_t* count) {
  return ReadArray(*this, 16, items, count, [this](Point2D* item) { return ReadPoint2(item); });
}

void CBinaryFile::WriteIntArray(const int32_t* items, int32_t count) {
  WriteInt(count);
  for (int32_t i = 0; i < count; ++i) WriteInt(items[i]);
}
void CBinaryFile::WriteByteArray(const BYTE* items, int32_t count) {
  WriteInt(count);
  WriteBytes(items, count);
}
void CBinaryFile::WritePoint3Array(const Point3D* items, int32_t count) {
  WriteInt(count);
  for (int32_t i = 0; i < count; ++i) WritePoint3(items[i]);
}
void CBinaryFile::WritePoint2Array(const Point2D* items, int32_t count) {
  WriteInt(count);
  for (int32_t i = 0; i < count; ++i) WritePoint2(items[i]);
}

// Object lists

void SetObjectFactory(CObjectFactory* factory) { g_objectFactory = factory; }
CObjectFactory* GetObjectFactory() { return g_objectFactory; }

// Count, then per object: kind (int), the object's record, and with names its text (counted string).
bool ReadObjectList(CObjectSet* set, CLinkedList* list, CBinaryFile& stream, CDrawingWnd* window, bool withNames) {
  const ListDepth depth;
  const CStoredNumberScope numbers(stream);
  int32_t count;
  if (!stream.ReadInt(&count)) return false;
  // Every object takes at least its kind code.
  if (count < 0 || count > stream.GetRemaining() / 4 || !g_objectFactory || g_listDepth > kMaxListDepth) {
    stream.FailRead();
    return false;
  }
  // The index is sized once for the whole list; a damaged count is held to what the rest of the file could hold.
  if (set) set->Reserve(set->GetCount() + static_cast<int32_t>(std::min<int64_t>(count, stream.GetRemaining() / 32)));
  for (int32_t i = 0; i < count; ++i) {
    int32_t kind;
    if (!stream.ReadInt(&kind)) return false;
    CDrawObject* object = g_objectFactory->CreateObject(kind, window, stream);
    // A record the list refuses (of no kind, a handle taken or refused), or one whose reader fails or that the file
    // cuts short, is named for the user by the handle its set keys it by, or by its place; a record's own reader
    // names the damage it finds.
    const auto tell = [&] {
      stream.TellDamagedRecord(DamagedObjectWords(object && set ? set->GetKey(object) : 0, kind, i + 1));
    };
    if (!object) {
      // The record has no length of its own, so nothing after it can be found.
      stream.FailRead();
      tell();
      return false;
    }
    char* text = nullptr;
    if (withNames) stream.ReadStringAlloc(&text);
    bool duplicate = false;
    if (set) {
      // A second object under a handle already read could never be found by its handle, and every reference to that
      // handle would be ambiguous: the file is damaged. The set still takes the object, so it is deleted with the rest.
      duplicate = set->Find(set->GetKey(object)) != nullptr;
      const int32_t before = set->GetCount();
      set->Add(object);
      std::free(text);
      text = nullptr;
      if (set->GetCount() == before) {
        // The set refused the object (a negative key, or no memory): nobody would own it. The record is damaged.
        stream.FailRead();
        tell();
        set->DeleteItem(object);
        return false;
      }
    }
    if (list) {
      if (withNames) {
        auto* pair = static_cast<CNamedObject*>(std::malloc(sizeof(CNamedObject)));
        pair->object = object;
        pair->text = text;
        list->Append(pair);
      } else {
        list->Append(object);
      }
    } else {
      std::free(text);
    }
    if (duplicate) stream.FailRead();
    if (stream.HasReadFailed()) {
      tell();
      return false;
    }
  }
  return true;
}

void FreeNamedObjects(CLinkedList* list) {
  if (!list) return;
  while (list->GetCount() > 0) {
    auto* pair = static_cast<CNamedObject*>(list->RemoveHead());
    if (!pair) continue;
    delete pair->object;
    std::free(pair->text);
    std::free(pair);
  }
}

void WriteObjectList(CObjectSet* set, CLinkedList* list, CBinaryFile& stream, bool withNames) {
  const int32_t total = set ? set->GetCount() : list ? list->GetCount() : 0;
  if (total > 0 && !g_objectFactory) throw ORV_FILE{&stream};  // objects that cannot be written: nothing is kept
  const CStoredNumberScope numbers(stream);
  auto writeOne = [&](CDrawObject* object, LPCSTR text) {
    stream.WriteInt(g_objectFactory->GetKind(object));
    g_objectFactory->WriteObject(object, stream);
    if (withNames) stream.WriteString(text);
  };
  if (set) {
    const int32_t count = set->GetCount();
    stream.WriteInt(count);
    CObjectSetNode* node = set->GetFirstNode();
    for (int32_t i = 0; i < count && node; ++i, node = node->next)
      writeOne(static_cast<CDrawObject*>(node->item), nullptr);
    return;
  }
  const int32_t count = list ? list->GetCount() : 0;
  stream.WriteInt(count);
  if (count == 0) return;
  list->Seek(LIST_HEAD);
  for (int32_t i = 0; i < count; ++i, list->Next()) {
    void* item = list->GetCurrent();
    if (withNames) {
      auto* pair = static_cast<CNamedObject*>(item);
      writeOne(pair->object, pair->text);
    } else {
      writeOne(static_cast<CDrawObject*>(item), nullptr);
    }
  }
}

int32_t FreeRecordList(CLinkedList* list, int32_t recordType) {
  switch (recordType) {
    case 50:
    case 51:
    case 62:
    case 63:
    case 81:
    case 82:
      break;
    default:
      return 9;
  }
  if (!list) return 9;
  while (list->GetCount() > 0) std::free(list->RemoveHead());
  return list->Free() == 0 ? 0 : 9;
}

namespace {

void ShowBinaryFileMessage(UINT id, LPCSTR path) {
  const std::string shown = ShownPath(path);
  std::string text(RES_STRING_SIZE + shown.size(), '\0');  // the message's one %s is the path
  FormatResString(text.data(), text.size(), id, shown.c_str());
  ShowMessageText(text.c_str(), MB_OK | MB_ICONINFORMATION);
}

}  // namespace

void ShowUnknownFileFormat(LPCSTR path) { ShowBinaryFileMessage(IDS_FILE_UNKNOWN_FORMAT, path); }

namespace {

void ShowDamage(LPCSTR path, const std::string& place, const std::string& damage) {
  const std::string shown = ShownPath(path);
  std::string text(RES_STRING_SIZE + shown.size() + place.size() + damage.size(), '\0');
  // A file of objects alone (a block file) has no storey or window for the damage to lie in.
  if (place.empty())
    FormatResString(text.data(), text.size(), IDS_FILE_DAMAGED_OBJECTS, shown.c_str(), damage.c_str());
  else
    FormatResString(text.data(), text.size(), IDS_FILE_DAMAGED_RECORD, shown.c_str(), place.c_str(), damage.c_str());
  ShowMessageText(text.c_str(), MB_OK | MB_ICONINFORMATION);
}

}  // namespace

void ShowDamagedSettings(LPCSTR path, const std::string& damage) {
  if (damage.empty()) {
    ShowBinaryFileMessage(IDS_FILE_DAMAGED_SETTINGS, path);
    return;
  }
  char place[SHORT_STRING_SIZE] = {};
  LoadStringTo(IDS_DAMAGE_IN_SETTINGS, place);
  ShowDamage(path, place, damage);
}

void ShowDamagedFile(LPCSTR path, const std::string& place, const std::string& damage) {
  if (damage.empty())
    ShowUnknownFileFormat(path);
  else
    ShowDamage(path, place, damage);
}

void ShowDamagedRecord(LPCSTR path, const CBinaryFile& stream) {
  if (stream.GetDamage().empty()) {
    ShowUnknownFileFormat(path);
    return;
  }
  ShowDamage(path, stream.GetDamagePlace(), stream.GetDamage());
}

void CBinaryFile::FailRead(const std::string& damage) {
  if (!m_readFailed && m_damage.empty()) m_damage = damage;
  FailRead();
}

void CBinaryFile::SetDamagePlace(const std::string& place) {
  if (!m_damage.empty() && m_damagePlace.empty()) m_damagePlace = place;
}
