// The earthquake records of a storey, the modal-analysis results of a project and the members' result tables: what
// the analysis fills and the project file carries.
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

// A member's end forces as the analysis leaves them: ROWS components (for beams and columns 0 to 5 at the first end,
// 6 to 11 at the second) by the fourteen load cases, kept as float32 and stored row by row, 56 bytes a row.
template <int32_t ROWS>
class CMemberResultTable {
 public:
  static constexpr int32_t LOAD_CASES = 14;
  static constexpr int32_t ROW_COUNT = ROWS;

  // The callers keep to the bounds: no check here, as the analysis indexes it in its inner loops.
  double Get(int32_t row, int32_t loadCase) const { return m_values[row][loadCase]; }
  void Set(int32_t row, int32_t loadCase, double value) { m_values[row][loadCase] = static_cast<float>(value); }
  void Clear() {
    for (auto& row : m_values) row.fill(0.0f);
  }

  // False (the table as it was, the stream's read failure set) when the file ends inside the table.
  bool Read(CBinaryFile& stream);
  void Write(CBinaryFile& stream) const;

  bool operator==(const CMemberResultTable&) const = default;

 private:
  std::array<std::array<float, LOAD_CASES>, ROWS> m_values{};
};
