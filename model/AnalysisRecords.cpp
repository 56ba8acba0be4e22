// The earthquake records of a storey, the modal-analysis results of a project and the members' result tables, in
// their file form.
#include "model/AnalysisRecords.h"

#include <bit>

#include "model/BinaryFile.h"

template <int32_t COLUMNS>
bool CResultTable<COLUMNS>::ReadRows(CBinaryFile& stream) {
  Clear();
  int32_t rows = 0;
  if (!stream.ReadInt(&rows)) return false;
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

template class CResultTable<7>;
template class CResultTable<5>;

bool CStoryQuakeData::Read(CBinaryFile& stream) {
  m_values = {0.0, 0.0};
  if (!ReadRows(stream)) return false;
  if (stream.ReadDouble(&m_values[0]) && stream.ReadDouble(&m_values[1])) return true;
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
