// The earthquake records of a storey and the modal-analysis results of a project, in their file form.
#include "model/AnalysisRecords.h"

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
