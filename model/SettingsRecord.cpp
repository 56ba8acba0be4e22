// Field-by-field transfer of the fixed-size settings records between memory, the binary stream and byte images.
#include "model/SettingsRecord.h"

#include <cmath>
#include <cstring>
#include <string>

#include "foundation/TextUtils.h"
#include "model/BinaryFile.h"
#include "resources/model.h"

// Moves settings records field by field between memory and a layout of fixed offsets, over a
// stream or a byte image. A field call first has Reach pass the bytes since the previous field,
// then runs the Transfer step of the reader or writer in use, then has Advance move the position
// or latch the failure. Fields must therefore be listed by rising offset, and once one fails the
// later ones are left alone. The check moves no bytes: it notes whether values are plausible and
// words the message for the first labelled range that is broken.
LOGFONTA DefaultSettingsFont() {
  LOGFONTA font{};
  font.lfHeight = 26;
  font.lfWeight = 400;
  font.lfCharSet = 162;     // Turkish
  font.lfOutPrecision = 4;  // TrueType
  font.lfQuality = 6;
  font.lfPitchAndFamily = 18;  // variable pitch, Roman
  SetSettingsText(font.lfFaceName, "Times New Roman");
  return font;
}

void SetSettingsText(char* field, int32_t fieldSize, LPCSTR text) {
  // The last byte is kept for the NUL, so a 32-byte field takes at most 31 characters. A null text
  // empties the field.
  if (fieldSize <= 0) return;
  const size_t length = text ? strnlen(text, static_cast<size_t>(fieldSize - 1)) : 0;
  // The text may overlap the field, hence memmove. Zeroing the tail afterwards keeps leftovers of
  // a longer, earlier text out of the record.
  if (length) std::memmove(field, text, length);
  std::memset(field + length, 0, static_cast<size_t>(fieldSize) - length);
}

// The pass

bool CSettingsTransfer::Reach(int32_t offset) {
  if (m_failed) return false;
  const int32_t target = m_base + offset;
  // Kept bytes serve a gap only if they cover it to its end. From position 10 to target 16, a kept
  // size of 16 passes bytes 10 to 15, while a size of 12 passes none of them and the gap counts as
  // unkept.
  const bool kept = m_unlisted && target <= m_unlistedSize;
  // A target behind the position means overlapping or unordered fields and fails the transfer,
  // since the pass only runs forward. Adjacent fields give a gap of 0 bytes.
  if (target < m_position || !TransferGap(kept ? m_unlisted + m_position : nullptr, target - m_position)) {
    m_failed = true;
    return false;
  }
  m_position = target;
  return true;
}

void CSettingsTransfer::Advance(bool done, int32_t width) {
  // The width is the field's size in the layout, not in memory. A failure is never cleared here,
  // so Reach refuses what follows.
  if (done)
    m_position += width;
  else
    m_failed = true;
}

void CSettingsTransfer::Byte(int32_t offset, BYTE& value) {
  if (Reach(offset)) Advance(TransferByte(value), 1);
}

void CSettingsTransfer::Int(int32_t offset, int32_t& value) {
  if (Reach(offset)) Advance(TransferInt(value), 4);
}

void CSettingsTransfer::Double(int32_t offset, double& value) {
  if (Reach(offset)) Advance(TransferDouble(value), 8);
}

void CSettingsTransfer::Byte(int32_t offset, BYTE& value, const CSettingsRange& range) {
  if (!Reach(offset)) return;
  // The range is judged after the transfer, so that a reader has its new value checked, and not at
  // all when the transfer failed and the value may be stale.
  const bool done = TransferByte(value);
  Advance(done, 1);
  if (done) CheckRange(value, range);
}

void CSettingsTransfer::Int(int32_t offset, int32_t& value, const CSettingsRange& range) {
  if (!Reach(offset)) return;
  const bool done = TransferInt(value);
  Advance(done, 4);
  if (done) CheckRange(value, range);
}

void CSettingsTransfer::Double(int32_t offset, double& value, const CSettingsRange& range) {
  if (!Reach(offset)) return;
  const bool done = TransferDouble(value);
  Advance(done, 8);
  if (done) CheckRange(value, range);
}

void CSettingsTransfer::Color(int32_t offset, int32_t& value) {
  if (!Reach(offset)) return;
  const bool done = TransferInt(value);
  Advance(done, 4);
  if (done) CheckColor(value);
}

void CSettingsTransfer::Font(int32_t offset, LOGFONTA& font) {
  // 60 bytes are five 4-byte values, eight single bytes and a 32-byte face name.
  if (Reach(offset)) Advance(TransferFont(font), 60);
}

void CSettingsTransfer::Text(int32_t offset, char* text, int32_t size) {
  if (!Reach(offset)) return;
  // The text passes through a zeroed copy of the field. The string's own terminator behind it
  // bounds c_str() even when all the bytes read are characters.
  std::string field(static_cast<size_t>(size), '\0');
  if (IsReading()) {
    // A failed read returns before the caller's text is touched.
    if (!TransferBytes(field.data(), size)) return Advance(false, size);
    SetSettingsText(text, size, field.c_str());  // a text without its NUL is cut to the field
  } else {
    // Padding the copy with zeros keeps whatever follows the NUL in memory from being written out.
    SetSettingsText(field.data(), size, text);
    if (!TransferBytes(field.data(), size)) return Advance(false, size);
  }
  Advance(true, size);
}

void CSettingsTransfer::Bytes(int32_t offset, BYTE* bytes, int32_t count) {
  if (Reach(offset)) Advance(TransferBytes(bytes, count), count);
}

// The binary stream

void FailSettingsRead(CBinaryFile& stream) { stream.FailRead(); }

// Gaps are read rather than sought past: a seek drops the stream's buffer, and a record has hundreds of gaps.
bool CSettingsStreamReader::TransferGap(BYTE* kept, int32_t count) {
  if (kept) return m_stream.ReadBytes(kept, count);
  BYTE ignored[256];
  while (count > 0) {
    // A gap of 600 bytes goes in parts of 256, 256 and 88, so the stack buffer bounds each read
    // whatever the gap's size.
    const int32_t part = count < 256 ? count : 256;
    if (!m_stream.ReadBytes(ignored, part)) return false;
    count -= part;
  }
  return true;
}
bool CSettingsStreamReader::TransferByte(BYTE& value) { return m_stream.ReadByte(&value); }
bool CSettingsStreamReader::TransferInt(int32_t& value) { return m_stream.ReadInt(&value); }
bool CSettingsStreamReader::TransferDouble(double& value) { return m_stream.ReadDouble(&value); }
bool CSettingsStreamReader::TransferFont(LOGFONTA& font) { return m_stream.ReadLogFont(&font); }
bool CSettingsStreamReader::TransferBytes(void* bytes, int32_t count) { return m_stream.ReadBytes(bytes, count); }

bool CSettingsStreamWriter::TransferGap(BYTE* kept, int32_t count) {
  if (kept) {
    m_stream.WriteBytes(kept, count);
    return true;
  }
  // A gap without kept bytes is still written, as zeros, because the fields after it must land on
  // their offsets.
  static const BYTE zeros[256] = {};
  while (count > 0) {
    const int32_t part = count < 256 ? count : 256;
    m_stream.WriteBytes(zeros, part);
    count -= part;
  }
  return true;
}
bool CSettingsStreamWriter::TransferByte(BYTE& value) {
  m_stream.WriteByte(value);
  return true;
}
bool CSettingsStreamWriter::TransferInt(int32_t& value) {
  m_stream.WriteInt(value);
  return true;
}
bool CSettingsStreamWriter::TransferDouble(double& value) {
  m_stream.WriteDouble(value);
  return true;
}
bool CSettingsStreamWriter::TransferFont(LOGFONTA& font) {
  m_stream.WriteLogFont(font);
  return true;
}
bool CSettingsStreamWriter::TransferBytes(void* bytes, int32_t count) {
  m_stream.WriteBytes(bytes, count);
  return true;
}

// Byte images

namespace {

uint64_t LoadLittleEndian(const BYTE* bytes, int width) {
  uint64_t value = 0;
  // Starts at the highest byte and shifts it up: 34 12 gives 0x12 first, then 0x1234. The result
  // does not depend on the machine's byte order.
  for (int i = width - 1; i >= 0; --i) value = value << 8 | bytes[i];
  return value;
}

void StoreLittleEndian(BYTE* bytes, uint64_t value, int width) {
  for (int i = 0; i < width; ++i, value >>= 8) bytes[i] = static_cast<BYTE>(value);
}

// The font record's layout: five 32-bit values, eight bytes, the 32-byte face name.
constexpr int kFontBytesOffset = 20;
constexpr int kFontFaceOffset = 28;

}  // namespace

const BYTE* CSettingsImageReader::Take(int32_t count) {
  // Comparing with what is left avoids a sum that could overflow. With 10 bytes, 8 of them used, a
  // request for 4 exceeds the remaining 2, returns null and uses up nothing.
  if (count < 0 || count > m_size - m_used) return nullptr;
  const BYTE* at = m_bytes + m_used;
  m_used += count;
  return at;
}

// With no place to keep them, the gap's bytes are still taken, so the next field is read from its
// own offset.
bool CSettingsImageReader::TransferGap(BYTE* kept, int32_t count) { return TransferBytes(kept, count); }

bool CSettingsImageReader::TransferByte(BYTE& value) {
  const BYTE* at = Take(1);
  if (at) value = *at;
  return at != nullptr;
}

bool CSettingsImageReader::TransferInt(int32_t& value) {
  const BYTE* at = Take(4);
  // Narrowing to 32 bits before the signed cast restores negative values: FF FF FF FF becomes -1.
  if (at) value = static_cast<int32_t>(static_cast<uint32_t>(LoadLittleEndian(at, 4)));
  return at != nullptr;
}

bool CSettingsImageReader::TransferDouble(double& value) {
  const BYTE* at = Take(8);
  if (!at) return false;
  const uint64_t bits = LoadLittleEndian(at, 8);
  // Copies the bit pattern, so a NaN or an infinity arrives unchanged; judging it is left to the
  // check.
  std::memcpy(&value, &bits, 8);
  return true;
}

bool CSettingsImageReader::TransferFont(LOGFONTA& font) {
  const BYTE* at = Take(60);
  if (!at) return false;
  // These tables follow the order of the layout and must match those in the image writer, or a
  // saved font would come back with its members exchanged.
  LONG* values[5] = {&font.lfHeight, &font.lfWidth, &font.lfEscapement, &font.lfOrientation, &font.lfWeight};
  for (int i = 0; i < 5; ++i) *values[i] = static_cast<LONG>(static_cast<uint32_t>(LoadLittleEndian(at + 4 * i, 4)));
  BYTE* bytes[8] = {&font.lfItalic,       &font.lfUnderline,     &font.lfStrikeOut, &font.lfCharSet,
                    &font.lfOutPrecision, &font.lfClipPrecision, &font.lfQuality,   &font.lfPitchAndFamily};
  for (int i = 0; i < 8; ++i) *bytes[i] = at[kFontBytesOffset + i];
  std::memcpy(font.lfFaceName, at + kFontFaceOffset, 32);
  font.lfFaceName[31] = '\0';  // a face name without its NUL stays inside the record, as the stream reads it
  return true;
}

bool CSettingsImageReader::TransferBytes(void* bytes, int32_t count) {
  const BYTE* at = Take(count);
  if (at && count && bytes) std::memcpy(bytes, at, static_cast<size_t>(count));
  return at != nullptr;
}

BYTE* CSettingsImageWriter::Take(int32_t count) {
  // Same bound as the reader's: a record too long for the image fails before anything is written
  // past its end.
  if (count < 0 || count > m_size - m_used) return nullptr;
  BYTE* at = m_bytes + m_used;
  m_used += count;
  return at;
}

bool CSettingsImageWriter::TransferGap(BYTE* kept, int32_t count) {
  BYTE* at = Take(count);
  if (at && count) {
    if (kept)
      std::memcpy(at, kept, static_cast<size_t>(count));
    else
      std::memset(at, 0, static_cast<size_t>(count));
  }
  return at != nullptr;
}

bool CSettingsImageWriter::TransferByte(BYTE& value) {
  BYTE* at = Take(1);
  if (at) *at = value;
  return at != nullptr;
}

bool CSettingsImageWriter::TransferInt(int32_t& value) {
  BYTE* at = Take(4);
  // Low byte first, so -2 is stored as FE FF FF FF.
  if (at) StoreLittleEndian(at, static_cast<uint32_t>(value), 4);
  return at != nullptr;
}

bool CSettingsImageWriter::TransferDouble(double& value) {
  BYTE* at = Take(8);
  if (!at) return false;
  uint64_t bits;
  std::memcpy(&bits, &value, 8);
  StoreLittleEndian(at, bits, 8);
  return true;
}

bool CSettingsImageWriter::TransferFont(LOGFONTA& font) {
  BYTE* at = Take(60);
  if (!at) return false;
  const LONG values[5] = {font.lfHeight, font.lfWidth, font.lfEscapement, font.lfOrientation, font.lfWeight};
  for (int i = 0; i < 5; ++i) StoreLittleEndian(at + 4 * i, static_cast<uint32_t>(values[i]), 4);
  const BYTE bytes[8] = {font.lfItalic,       font.lfUnderline,     font.lfStrikeOut, font.lfCharSet,
                         font.lfOutPrecision, font.lfClipPrecision, font.lfQuality,   font.lfPitchAndFamily};
  std::memcpy(at + kFontBytesOffset, bytes, 8);
  std::memcpy(at + kFontFaceOffset, font.lfFaceName, 32);
  return true;
}

bool CSettingsImageWriter::TransferBytes(void* bytes, int32_t count) {
  BYTE* at = Take(count);
  if (at && count) std::memcpy(at, bytes, static_cast<size_t>(count));
  return at != nullptr;
}

// The check

bool IsSaneSettingsFont(const LOGFONTA& font) {
  const auto inRange = [](LONG value, LONG range) { return value >= -range && value <= range; };
  // Heights and widths may be negative, as Windows reads a negative height as the character
  // height. Angles are in tenths of a degree, so 3600 is a full turn either way.
  if (!inRange(font.lfHeight, SETTINGS_FONT_SIZE_RANGE) || !inRange(font.lfWidth, SETTINGS_FONT_SIZE_RANGE) ||
      !inRange(font.lfEscapement, 3600) || !inRange(font.lfOrientation, 3600) || font.lfWeight < 0 ||
      font.lfWeight > 1000 || font.lfItalic > 1 || font.lfUnderline > 1 || font.lfStrikeOut > 1)
    return false;
  const size_t length = strnlen(font.lfFaceName, sizeof font.lfFaceName);
  // strnlen returns the whole field size when it finds no NUL, and such a name is refused. An
  // empty name passes.
  if (length == sizeof font.lfFaceName) return false;
  // Without the unsigned cast, letters above 0x7F, such as Turkish ones, would be negative where
  // char is signed and be refused as control characters.
  for (size_t i = 0; i < length; ++i)
    if (static_cast<unsigned char>(font.lfFaceName[i]) < 0x20) return false;
  return true;
}

bool CSettingsCheck::TransferDouble(double& value) {
  // The comparison is negated because any comparison with NaN is false; testing for greater than
  // the limit would let NaN through. Returning true regardless lets the check go on to the
  // remaining fields.
  if (!(std::fabs(value) <= SETTINGS_VALUE_RANGE)) m_sane = false;  // NaN too
  return true;
}

bool CSettingsCheck::TransferFont(LOGFONTA& font) {
  if (!IsSaneSettingsFont(font)) m_sane = false;
  return true;
}

void CSettingsCheck::CheckColor(int32_t value) {
  // A colour is a palette index, from 0 up to one less than the palette size.
  if (value < 0 || value >= SETTINGS_PALETTE_SIZE) m_sane = false;
}

void CSettingsCheck::CheckRange(double value, const CSettingsRange& range) {
  if (range.Holds(value)) return;
  m_sane = false;
  // The first labelled damage keeps its message. A range without a label still marks the record as
  // not sane, but leaves the message free for a later one that has a name to show.
  if (!m_damage.empty() || !range.label) return;
  m_damage = SettingsRangeDamage(range, value);
}

std::string SettingsRangeDamage(const CSettingsRange& range, double value) {
  char numbers[3][32] = {};
  // Ten significant digits show 0.01 and 25000 as typed, without the binary tail of a double.
  SnprintfC(numbers[0], sizeof numbers[0], "%.10g", value);
  SnprintfC(numbers[1], sizeof numbers[1], "%.10g", range.least);
  SnprintfC(numbers[2], sizeof numbers[2], "%.10g", range.most);
  const char* label = range.label ? range.label : "";
  if (range.choices) {
    // The list as the dialog offers it: "14, 16, 20 ... 50".
    std::string list;
    for (int32_t i = 0; i < range.choiceCount; ++i) {
      char choice[32] = {};
      SnprintfC(choice, sizeof choice, "%.10g", range.choices[i]);
      list += (i ? ", " : "") + std::string(choice);
    }
    // The 64 spare bytes hold the value, at most 31 characters, and the terminator; the label and
    // the list are counted at their real lengths.
    std::string text(RES_STRING_SIZE + std::strlen(label) + list.size() + 64, '\0');
    FormatResString(text.data(), text.size(), IDS_DAMAGED_SETTING_CHOICE, label, numbers[0], list.c_str());
    // The string was sized as a buffer, so it is cut at the NUL; otherwise its length would
    // include the unused zeros.
    text.resize(std::strlen(text.c_str()));
    return text;
  }
  // Three numbers of at most 31 characters make 93, which with the terminator fits the 96 spare
  // bytes.
  std::string text(RES_STRING_SIZE + std::strlen(label) + 96, '\0');
  // A range that excludes its own least value gets a different wording, since 0 is refused where
  // the least is 0.
  FormatResString(text.data(), text.size(), range.aboveLeast ? IDS_DAMAGED_SETTING_ABOVE : IDS_DAMAGED_SETTING_VALUE,
                  label, numbers[0], numbers[1], numbers[2]);
  text.resize(std::strlen(text.c_str()));
  return text;
}
