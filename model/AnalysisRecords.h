// The earthquake records of a storey and the modal-analysis results of a project: columns of doubles the analysis
// fills and the project file carries.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

class CBinaryFile;

// A table of r rows of COLUMNS doubles, stored row by row after its row count.
template <int32_t COLUMNS>
class CResultTable {
 public:
  static constexpr int32_t COLUMN_COUNT = COLUMNS;

  void Clear() {
    for (auto& column : m_columns) column.clear();
  }
  int32_t GetRowCount() const { return static_cast<int32_t>(m_columns[0].size()); }
  void SetRowCount(int32_t rows) {
    for (auto& column : m_columns) column.assign(static_cast<std::size_t>(rows < 0 ? 0 : rows), 0.0);
  }
  double& At(int32_t row, int32_t column) {
    return m_columns[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)];
  }
  double At(int32_t row, int32_t column) const {
    return m_columns[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)];
  }

  // False (the table left empty, the stream's read failure set) for a negative row count, one the rest of the file
  // cannot hold, or a file that ends inside the rows.
  bool ReadRows(CBinaryFile& stream);
  void WriteRows(CBinaryFile& stream) const;

  bool operator==(const CResultTable&) const = default;

 private:
  std::array<std::vector<double>, COLUMNS> m_columns;
};

// A storey's earthquake data of one direction: seven columns and the two values the analysis mode chooses from.
class CStoryQuakeData : public CResultTable<7> {
 public:
  void Clear() {
    CResultTable<7>::Clear();
    m_values = {0.0, 0.0};
  }
  bool Read(CBinaryFile& stream);
  void Write(CBinaryFile& stream) const;

  bool operator==(const CStoryQuakeData&) const = default;

  std::array<double, 2> m_values = {0.0, 0.0};
};

// The project's modal-analysis results of one direction: five columns.
class CModalResults : public CResultTable<5> {
 public:
  bool Read(CBinaryFile& stream) { return ReadRows(stream); }
  void Write(CBinaryFile& stream) const { WriteRows(stream); }
};
