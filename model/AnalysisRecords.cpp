// The earthquake records of a storey, the modal-analysis results of a project and the members' result tables, in
// their file form.
#include "model/AnalysisRecords.h"

#include <bit>
#include <new>
#include <utility>

#include "model/BinaryFile.h"

// Moves analysis data between memory and the project file, each reader mirroring its writer field
// by field, so the two must change together. Tables of variable length start with a count, which
// is checked against the bytes left before memory is taken for it. Floats travel as the int32 with
// the same bits. After a failed read, point loads and member tables keep their old content, while
// the other tables end up empty.
bool ReadPointLoads(CBinaryFile& stream, std::vector<BeamPointLoad>& loads) {
  int32_t count = 0;
  if (!stream.ReadInt(&count)) return false;
  // Dividing the bytes left avoids the overflow that multiplying a corrupt count could cause. With
  // 40 bytes left, a count of 2 passes and 3 fails.
  if (count < 0 || count > stream.GetRemaining() / BeamPointLoad::STORED_SIZE) {
    stream.FailRead();
    return false;
  }
  std::vector<BeamPointLoad> read(static_cast<size_t>(count));
  for (BeamPointLoad& load : read) {
    int32_t position = 0, value = 0;
    uint8_t tail[4];
    if (!stream.ReadInt(&position) || !stream.ReadInt(&value) || !stream.ReadInt(&load.loadCase) ||
        !stream.ReadBytes(tail, 4))
      return false;
    load.position = std::bit_cast<float>(position);
    load.value = std::bit_cast<float>(value);
    load.kind = tail[0];
  }
  loads = std::move(read);
  return true;
}

void WritePointLoads(CBinaryFile& stream, const std::vector<BeamPointLoad>& loads) {
  stream.WriteInt(static_cast<int32_t>(loads.size()));
  for (const BeamPointLoad& load : loads) {
    // The padding is written as zeros, whatever the memory held.
    const uint8_t tail[4] = {load.kind, 0, 0, 0};
    stream.WriteInt(std::bit_cast<int32_t>(load.position));
    stream.WriteInt(std::bit_cast<int32_t>(load.value));
    stream.WriteInt(load.loadCase);
    stream.WriteBytes(tail, 4);
  }
}

template <int32_t COLUMNS>
bool CResultTable<COLUMNS>::ReadRows(CBinaryFile& stream) {
  Clear();
  int32_t rows = 0;
  if (!stream.ReadInt(&rows)) return false;
  // A row of seven columns takes 56 bytes, so 120 bytes left allow two rows.
  if (rows < 0 || rows > stream.GetRemaining() / (8 * COLUMNS)) {
    stream.FailRead();
    return false;
  }
  SetRowCount(rows);
  for (int32_t row = 0; row < rows; ++row)
    for (int32_t column = 0; column < COLUMNS; ++column)
      if (!stream.ReadDouble(&At(row, column))) {
        Clear();
        return false;
      }
  return true;
}

template <int32_t COLUMNS>
void CResultTable<COLUMNS>::WriteRows(CBinaryFile& stream) const {
  const int32_t rows = GetRowCount();
  stream.WriteInt(rows);
  for (int32_t row = 0; row < rows; ++row)
    for (int32_t column = 0; column < COLUMNS; ++column) stream.WriteDouble(At(row, column));
}

// ReadRows and WriteRows are defined in this file, so a table with another column count needs its
// own line here to link.
template class CResultTable<7>;
template class CResultTable<5>;

bool CStoryQuakeData::Read(CBinaryFile& stream) {
  // ReadRows clears only the columns, so the two values are reset here in case it fails.
  m_values = {0.0, 0.0};
  if (!ReadRows(stream)) return false;
  if (stream.ReadDouble(&m_values[0]) && stream.ReadDouble(&m_values[1])) return true;
  // The rows have already been read by now, so they are dropped too rather than kept without their
  // two values.
  Clear();
  return false;
}

void CStoryQuakeData::Write(CBinaryFile& stream) const {
  WriteRows(stream);
  stream.WriteDouble(m_values[0]);
  stream.WriteDouble(m_values[1]);
}

template <int32_t ROWS>
bool CMemberResultTable<ROWS>::Read(CBinaryFile& stream) {
  // The size is fixed, so the file holds no count: twelve rows take 12 * 14 * 4 = 672 bytes.
  if (stream.GetRemaining() < int64_t{ROWS} * LOAD_CASES * 4) {
    stream.FailRead();
    return false;
  }
  std::array<std::array<float, LOAD_CASES>, ROWS> values{};
  for (auto& row : values)
    for (float& value : row) {
      int32_t bits = 0;
      if (!stream.ReadInt(&bits)) return false;
      value = std::bit_cast<float>(bits);
    }
  // Assigned only once every value has been read, so a failure halfway leaves the old table whole.
  m_values = values;
  return true;
}

template <int32_t ROWS>
void CMemberResultTable<ROWS>::Write(CBinaryFile& stream) const {
  for (const auto& row : m_values)
    for (float value : row) stream.WriteInt(std::bit_cast<int32_t>(value));
}

// Beams and columns 12 rows, single footings 16, strip foundations 7.
template class CMemberResultTable<12>;
template class CMemberResultTable<16>;
template class CMemberResultTable<7>;

bool CFoundationResultTable::Resize(int32_t n) {
  // The old arrays go first, so old and new memory are not held together. Their values are lost
  // even when the allocation fails.
  Free();
  m_pointCount = n < 0 ? 0 : n;
  try {
    for (auto& values : m_arrays) values.assign(static_cast<std::size_t>(m_pointCount), 0.0);
  } catch (const std::bad_alloc&) {
    // Memory may run out after some arrays have been filled, so those are released and the count
    // returns to 0.
    Init();
    return false;
  }
  return true;
}

bool CFoundationResultTable::Read(CBinaryFile& stream) {
  Init();
  int32_t n = 0;
  if (!stream.ReadInt(&n)) return false;
  // Every point costs a double in each of the seventy arrays.
  if (n < 0 || n > stream.GetRemaining() / (8 * LINES * LOAD_CASES)) {
    stream.FailRead();
    return false;
  }
  if (!Resize(n)) {
    // Lack of memory is reported as a read failure too, so the caller has one kind of error to
    // handle.
    stream.FailRead();
    return false;
  }
  for (int32_t c = 0; c < LOAD_CASES; ++c)
    for (int32_t q = 0; q < LINES; ++q)
      for (double& value : m_arrays[Index(q, c)])
        if (!stream.ReadDouble(&value)) {
          Init();
          return false;
        }
  return true;
}

void CFoundationResultTable::Write(CBinaryFile& stream) const {
  stream.WriteInt(m_pointCount);
  for (int32_t c = 0; c < LOAD_CASES; ++c)
    for (int32_t q = 0; q < LINES; ++q) {
      const std::vector<double>& values = m_arrays[Index(q, c)];
      // An array never allocated is written as zeros, so that the record keeps its length.
      for (int32_t i = 0; i < m_pointCount; ++i)
        stream.WriteDouble(static_cast<std::size_t>(i) < values.size() ? values[static_cast<std::size_t>(i)] : 0.0);
    }
}
