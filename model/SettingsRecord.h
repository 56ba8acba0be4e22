// Field-by-field transfer of the fixed-size settings records between memory, the binary stream and byte images.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/win32.h"

class CBinaryFile;

// The values a dialog lets a setting take, and the label the dialog writes before it (without its mnemonic mark and
// colon) to name it when a file brings a value outside; a range without a label is one no dialog names (a check
// box's 0 or 1, a value a command keeps). A setting chosen from a list (a combo box of classes) takes only the
// values listed, between the two ends; one whose least is no value of its own ("en büyük aralıklar 0 olamaz") only
// what lies above it.
struct CSettingsRange {
  LPCSTR label;
  double least;
  double most;
  const double* choices = nullptr;
  int32_t choiceCount = 0;
  bool aboveLeast = false;

  bool Holds(double value) const {
    if (!(value <= most)) return false;  // NaN is outside
    if (aboveLeast ? !(value > least) : !(value >= least)) return false;
    if (!choices) return true;
    for (int32_t i = 0; i < choiceCount; ++i)
      if (choices[i] == value) return true;
    return false;
  }
};
inline constexpr CSettingsRange SETTINGS_SWITCH = {nullptr, 0, 1};

// The font the settings records start with: Times New Roman, 26 high, weight 400, Turkish character set.
LOGFONTA DefaultSettingsFont();

// Copies a text into a fixed text field of `fieldSize` bytes: cut to the field less its NUL, the rest cleared.
void SetSettingsText(char* field, int32_t fieldSize, LPCSTR text);
template <size_t N>
void SetSettingsText(char (&field)[N], LPCSTR text) {
  SetSettingsText(field, static_cast<int32_t>(N), text);
}

// One pass over a record's fields, reading or writing. Each record lists its fields in offset order with the
// offsets of its stored layout (a 32-bit build's, which other code addresses fields by), so the stored record keeps
// that layout whatever the compiler makes of the C++ struct. The bytes between the fields go to and come from the
// store of unlisted bytes when the pass has one, and are skipped (reading) or written as zeros otherwise. A field
// listed behind the pass's position is a layout fault and fails the pass, as does any short read; after a failure
// nothing more is transferred.
class CSettingsTransfer {
 public:
  virtual ~CSettingsTransfer() = default;

  bool Failed() const { return m_failed; }
  // Bytes transferred so far, counted from the start of the outermost record.
  int32_t GetPosition() const { return m_position; }

  void Byte(int32_t offset, BYTE& value);
  void Int(int32_t offset, int32_t& value);
  void Double(int32_t offset, double& value);
  // The same, with the range the setting's dialog allows, which the check pass holds the value to.
  void Byte(int32_t offset, BYTE& value, const CSettingsRange& range);
  void Int(int32_t offset, int32_t& value, const CSettingsRange& range);
  void Double(int32_t offset, double& value, const CSettingsRange& range);
  // A check box's byte: 0 or 1.
  void Switch(int32_t offset, BYTE& value) { Byte(offset, value, SETTINGS_SWITCH); }
  // A row of check boxes' bytes, one after another.
  void Switches(int32_t offset, BYTE* values, int32_t count) {
    for (int32_t i = 0; i < count; ++i) Switch(offset + i, values[i]);
  }
  // An index of the 501-entry palette: an Int to every pass, which the check pass also holds to the palette.
  void Color(int32_t offset, int32_t& value);
  void Font(int32_t offset, LOGFONTA& font);
  // A NUL-terminated text in a field of `size` bytes. Read: cut to the field, the bytes behind its NUL cleared.
  // Written: the text, then zeros to the end of the field.
  void Text(int32_t offset, char* text, int32_t size);
  template <size_t N>
  void Text(int32_t offset, char (&text)[N]) {
    Text(offset, text, static_cast<int32_t>(N));
  }
  // A row of one-byte flags or a block of bytes kept as they are.
  void Bytes(int32_t offset, BYTE* bytes, int32_t count);
  // A sub-record at the offset, its fields at offsets from its own start; the pass then moves to its end.
  template <typename SubRecord>
  void Record(int32_t offset, SubRecord& record) {
    const int32_t outer = m_base;
    if (!Reach(offset)) return;
    m_base = outer + offset;
    record.Exchange(*this);
    Reach(SubRecord::SIZE);
    m_base = outer;
  }
  // Where the bytes between the fields are kept: `size` bytes indexed by their offset in the outermost record.
  void SetUnlistedStore(BYTE* store, int32_t size) {
    m_unlisted = store;
    m_unlistedSize = size;
  }

 protected:
  virtual bool IsReading() const = 0;
  // `kept` is where the gap's bytes are kept, or null.
  virtual bool TransferGap(BYTE* kept, int32_t count) = 0;
  virtual bool TransferByte(BYTE& value) = 0;
  virtual bool TransferInt(int32_t& value) = 0;
  virtual bool TransferDouble(double& value) = 0;
  virtual bool TransferFont(LOGFONTA& font) = 0;
  virtual bool TransferBytes(void* bytes, int32_t count) = 0;
  virtual void CheckColor(int32_t /*value*/) {}
  virtual void CheckRange(double /*value*/, const CSettingsRange& /*range*/) {}

 private:
  bool Reach(int32_t offset);
  void Advance(bool done, int32_t width);

  int32_t m_base = 0;
  int32_t m_position = 0;
  bool m_failed = false;
  BYTE* m_unlisted = nullptr;
  int32_t m_unlistedSize = 0;
};

// A whole record that keeps the bytes no field names has them in `m_unlisted`.
template <typename R>
void UseUnlistedStore(CSettingsTransfer& io, R& record) {
  if constexpr (requires { record.m_unlisted.data(); })
    io.SetUnlistedStore(record.m_unlisted.data(), static_cast<int32_t>(record.m_unlisted.size()));
}

class CSettingsStreamReader : public CSettingsTransfer {
 public:
  explicit CSettingsStreamReader(CBinaryFile& stream) : m_stream(stream) {}

 protected:
  bool IsReading() const override { return true; }
  bool TransferGap(BYTE* kept, int32_t count) override;
  bool TransferByte(BYTE& value) override;
  bool TransferInt(int32_t& value) override;
  bool TransferDouble(double& value) override;
  bool TransferFont(LOGFONTA& font) override;
  bool TransferBytes(void* bytes, int32_t count) override;

 private:
  CBinaryFile& m_stream;
};

// Raises ORV_FILE on a short write, as every writer of the stream does.
class CSettingsStreamWriter : public CSettingsTransfer {
 public:
  explicit CSettingsStreamWriter(CBinaryFile& stream) : m_stream(stream) {}

 protected:
  bool IsReading() const override { return false; }
  bool TransferGap(BYTE* kept, int32_t count) override;
  bool TransferByte(BYTE& value) override;
  bool TransferInt(int32_t& value) override;
  bool TransferDouble(double& value) override;
  bool TransferFont(LOGFONTA& font) override;
  bool TransferBytes(void* bytes, int32_t count) override;

 private:
  CBinaryFile& m_stream;
};

// Byte images: the stored record in memory, little-endian, as the files hold it.
class CSettingsImageReader : public CSettingsTransfer {
 public:
  CSettingsImageReader(const BYTE* bytes, int32_t size) : m_bytes(bytes), m_size(size) {}

 protected:
  bool IsReading() const override { return true; }
  bool TransferGap(BYTE* kept, int32_t count) override;
  bool TransferByte(BYTE& value) override;
  bool TransferInt(int32_t& value) override;
  bool TransferDouble(double& value) override;
  bool TransferFont(LOGFONTA& font) override;
  bool TransferBytes(void* bytes, int32_t count) override;

 private:
  const BYTE* Take(int32_t count);

  const BYTE* m_bytes;
  int32_t m_size;
  int32_t m_used = 0;
};

class CSettingsImageWriter : public CSettingsTransfer {
 public:
  CSettingsImageWriter(BYTE* bytes, int32_t size) : m_bytes(bytes), m_size(size) {}

 protected:
  bool IsReading() const override { return false; }
  bool TransferGap(BYTE* kept, int32_t count) override;
  bool TransferByte(BYTE& value) override;
  bool TransferInt(int32_t& value) override;
  bool TransferDouble(double& value) override;
  bool TransferFont(LOGFONTA& font) override;
  bool TransferBytes(void* bytes, int32_t count) override;

 private:
  BYTE* Take(int32_t count);

  BYTE* m_bytes;
  int32_t m_size;
  int32_t m_used = 0;
};

// The fields a record's Exchange names, as offsets and widths in the stored record; the bytes between them are not
// listed.
class CSettingsFieldList : public CSettingsTransfer {
 public:
  struct Field {
    int32_t offset;
    int32_t width;
  };
  const std::vector<Field>& GetFields() const { return m_fields; }

 protected:
  bool IsReading() const override { return false; }
  bool TransferGap(BYTE*, int32_t) override { return true; }
  bool TransferByte(BYTE&) override { return Note(1); }
  bool TransferInt(int32_t&) override { return Note(4); }
  bool TransferDouble(double&) override { return Note(8); }
  bool TransferFont(LOGFONTA&) override { return Note(60); }
  bool TransferBytes(void*, int32_t count) override { return Note(count); }

 private:
  bool Note(int32_t width) {
    m_fields.push_back({GetPosition(), width});
    return true;
  }

  std::vector<Field> m_fields;
};

// The values a record may hold, field by field: every double finite and within SETTINGS_VALUE_RANGE of zero, every
// colour an index of the palette, every font one a font dialog could have made (a face name in printable characters
// ending within its field, a size and a weight in range, its switches 0 or 1). A record read from a damaged file
// fails it; so does one whose bytes were garbled in memory.
inline constexpr double SETTINGS_VALUE_RANGE = 1e9;
inline constexpr int32_t SETTINGS_PALETTE_SIZE = 501;
inline constexpr LONG SETTINGS_FONT_SIZE_RANGE = 10000;

bool IsSaneSettingsFont(const LOGFONTA& font);
// The words that refuse a value outside a labelled range.
std::string SettingsRangeDamage(const CSettingsRange& range, double value);

class CSettingsCheck : public CSettingsTransfer {
 public:
  // Whether every field seen so far holds a sane value (and the pass itself did not fail).
  bool Passed() const { return m_sane && !Failed(); }
  // The first value found outside a labelled range, in words for the user ("\"Daire kolon nokta sayısı\" değeri 0;
  // 10 ile 120 arasında olmalı"); empty when none was.
  const std::string& GetDamage() const { return m_damage; }

 protected:
  bool IsReading() const override { return false; }
  bool TransferGap(BYTE*, int32_t) override { return true; }
  bool TransferByte(BYTE&) override { return true; }
  bool TransferInt(int32_t&) override { return true; }
  bool TransferDouble(double& value) override;
  bool TransferFont(LOGFONTA& font) override;
  bool TransferBytes(void*, int32_t) override { return true; }
  void CheckColor(int32_t value) override;
  void CheckRange(double value, const CSettingsRange& range) override;

 private:
  bool m_sane = true;
  std::string m_damage;
};

// `damage`, when given, takes the check's words for the first labelled value out of its range.
template <typename R>
bool IsSaneSettingsRecord(const R& record, std::string* damage = nullptr) {
  auto probe = std::make_unique<R>(record);
  CSettingsCheck check;
  check.Record(0, *probe);
  if (damage && damage->empty()) *damage = check.GetDamage();
  return check.Passed();
}

// Whole records. A read fills a copy and replaces the record only when every field was read, so a truncated or
// short source leaves the record as it was; the stream's read failure is then set too.

// Marks the stream as unreadable from here on.
void FailSettingsRead(CBinaryFile& stream);

template <typename R>
bool ReadSettingsRecord(CBinaryFile& stream, R& record) {
  auto copy = std::make_unique<R>(record);
  CSettingsStreamReader reader(stream);
  UseUnlistedStore(reader, *copy);
  reader.Record(0, *copy);
  if (reader.Failed()) {
    FailSettingsRead(stream);
    return false;
  }
  record = *copy;
  return true;
}

template <typename R>
void WriteSettingsRecord(CBinaryFile& stream, const R& record) {
  auto copy = std::make_unique<R>(record);
  CSettingsStreamWriter writer(stream);
  UseUnlistedStore(writer, *copy);
  writer.Record(0, *copy);
}

// False when the image is shorter than the record or a field is out of place.
template <typename R>
bool ReadSettingsImage(const BYTE* bytes, int32_t size, R& record) {
  auto copy = std::make_unique<R>(record);
  CSettingsImageReader reader(bytes, size);
  UseUnlistedStore(reader, *copy);
  reader.Record(0, *copy);
  if (reader.Failed()) return false;
  record = *copy;
  return true;
}

template <typename R>
std::vector<BYTE> WriteSettingsImage(const R& record) {
  std::vector<BYTE> bytes(R::SIZE, 0);
  auto copy = std::make_unique<R>(record);
  CSettingsImageWriter writer(bytes.data(), R::SIZE);
  UseUnlistedStore(writer, *copy);
  writer.Record(0, *copy);
  if (writer.Failed()) bytes.clear();
  return bytes;
}

// Copies into `target` every field in which `before` and `after` differ, whole (a text, a font or a block of bytes
// as one field) and nothing else: the target keeps its other fields and the bytes no field names. False, with the
// target unchanged, when a record's layout cannot be transferred.
template <typename R>
bool CopyChangedFields(const R& before, const R& after, R& target) {
  auto probe = std::make_unique<R>(before);
  CSettingsFieldList list;
  list.Record(0, *probe);
  const std::vector<BYTE> old = WriteSettingsImage(before);
  const std::vector<BYTE> edited = WriteSettingsImage(after);
  std::vector<BYTE> result = WriteSettingsImage(target);
  if (list.Failed() || old.empty() || edited.empty() || result.empty()) return false;
  for (const CSettingsFieldList::Field& field : list.GetFields()) {
    const auto begin = static_cast<size_t>(field.offset);
    const auto end = begin + static_cast<size_t>(field.width);
    if (end > result.size()) return false;
    if (!std::equal(old.begin() + field.offset, old.begin() + end, edited.begin() + field.offset))
      std::copy(edited.begin() + field.offset, edited.begin() + end, result.begin() + field.offset);
  }
  return ReadSettingsImage(result.data(), static_cast<int32_t>(result.size()), target);
}
