// The earthquake records of a storey, the modal-analysis results of a project, the members' result tables and load
// lists: what the analysis fills and the project file carries.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

class CBinaryFile;

// A load the analysis puts on a beam or a strip foundation (16 bytes in files: the four fields and three bytes of
// padding).
struct BeamPointLoad {
  static constexpr int32_t STORED_SIZE = 16;

  float position;    // m from the first point of the axis it was added on
  float value;       // the negated value given
  int32_t loadCase;  // a beam's load case; a strip foundation's slab key (the slab's handle)
  uint8_t kind;      // 0 dead load, any other live load

  bool operator==(const BeamPointLoad&) const = default;
};

// The load list of a member: the count, then the records. False (the list as it was, the stream's read failure set)
// for a negative count, one the rest of the file cannot hold, or a file that ends inside the records.
bool ReadPointLoads(CBinaryFile& stream, std::vector<BeamPointLoad>& loads);
void WritePointLoads(CBinaryFile& stream, const std::vector<BeamPointLoad>& loads);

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

// The columns of a storey's earthquake data, one row per mode; the shapes are the mode's components at the storey.
enum StoryQuakeColumn : int32_t {
  QUAKE_MASS_SHARE = 0,         // M_i Γ_k φ_ik with the mass-normalised shape
  QUAKE_UNREDUCED_FORCE = 1,    // the distributed modal force times Ra(T_k)
  QUAKE_REDUCED_FORCE = 2,      // Sa_k M_i Γ_k φ_ik / Ra(T_k), t
  QUAKE_DISTRIBUTED_FORCE = 3,  // the mode's base shear distributed as the equivalent static forces, t
  QUAKE_SHAPE_TOP = 4,          // φ_ik with the top storey's component 1
  QUAKE_SHAPE_MASS = 5,         // φ_ik with φ_kᵀ M φ_k = 1
  QUAKE_PARTICIPATING = 6,      // Γ_k φ_ik
};
// The two values of a storey's earthquake data (m_values).
inline constexpr int32_t QUAKE_EQUIVALENT_FORCE = 0;  // the equivalent static force, the top force ΔF_N included, t
inline constexpr int32_t QUAKE_COMBINED_FORCE = 1;    // the CQC combination of the distributed modal forces, t

// The columns of a project's modal results, one row per mode.
enum ModalResultColumn : int32_t {
  MODAL_PERIOD = 0,         // T_k, s
  MODAL_SPECTRUM = 1,       // S(T_k)
  MODAL_EIGENVALUE = 2,     // ω_k²
  MODAL_MASS_ROOT = 3,      // the square root of the generalised mass of the top-normalised shape
  MODAL_PARTICIPATION = 4,  // Γ_k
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

// The settlements under a strip foundation that the strip plate model leaves: five lines (L0 to L3 and the centre
// line) by the fourteen load cases, each an array of the same number of points along the strip. The table owns its
// arrays; an array that is there holds exactly the point count of doubles.
class CFoundationResultTable {
 public:
  static constexpr int32_t LINES = 5;
  static constexpr int32_t LOAD_CASES = 14;

  // No points and no arrays.
  void Init() {
    m_pointCount = 0;
    Free();
  }
  // Drops every array; the point count stays as it was.
  void Free() {
    for (auto& values : m_arrays) std::vector<double>().swap(values);
  }
  // n points in every array; the values are the caller's to fill (zero here). False, the table empty, when the
  // memory is not there.
  bool Resize(int32_t n);
  void CopyTo(CFoundationResultTable& target) const { target = *this; }
  int32_t GetPointCount() const { return m_pointCount; }
  // The caller keeps to the bounds, as the analysis does in its loops.
  double Get(int32_t line, int32_t loadCase, int32_t point) const {
    return m_arrays[Index(line, loadCase)][static_cast<std::size_t>(point)];
  }
  void Set(int32_t line, int32_t loadCase, int32_t point, double value) {
    m_arrays[Index(line, loadCase)][static_cast<std::size_t>(point)] = value;
  }

  // The point count, then the arrays load case by load case, line by line inside each, point 0 first. False (the
  // table empty, the stream's read failure set) for a negative count, one the rest of the file cannot hold, or a
  // file that ends inside the values.
  bool Read(CBinaryFile& stream);
  void Write(CBinaryFile& stream) const;

  bool operator==(const CFoundationResultTable&) const = default;

 private:
  static std::size_t Index(int32_t line, int32_t loadCase) {
    return static_cast<std::size_t>(line) * LOAD_CASES + static_cast<std::size_t>(loadCase);
  }

  int32_t m_pointCount = 0;
  std::array<std::vector<double>, LINES * LOAD_CASES> m_arrays;
};
