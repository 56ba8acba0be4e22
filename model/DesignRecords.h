// The design records the members carry: what the reinforced-concrete design chose and the file keeps with them.
#pragma once

#include <array>
#include <cstdint>

class CBinaryFile;

// The governing longitudinal design of a column. An empty record starts below any real design, so the first design
// always replaces it.
struct CColumnDesignRecord {
  static constexpr double EMPTY_STEEL = -999999.0;

  void Reset() { *this = CColumnDesignRecord(); }
  // False (the record as it was, the stream's read failure set) when the file ends inside it.
  bool Read(CBinaryFile& stream);
  void Write(CBinaryFile& stream) const;
  bool operator==(const CColumnDesignRecord&) const = default;

  double m_requiredSteel = EMPTY_STEEL;  // cm2
  double m_moment1 = 0;                  // t m
  double m_moment2 = 0;                  // t m
  double m_axialForce = 0;               // t
  int32_t m_combination = 0;             // 1 to 41
  int32_t m_end = 2;                     // 1 the first end, 2 the second
  double m_capacityShear1 = 0;           // t
  double m_capacityShear2 = 0;           // t
};

// The bars chosen for a column: eight int32 in this order, 32 bytes in the file.
struct CColumnRebarRecord {
  enum Field : int32_t {
    CORNER_DIAMETER,
    CORNER_COUNT,
    SIDE_DIAMETER,
    SIDE_COUNT,
    TIE_DIAMETER,
    TIE_SPACING,
    TIE_CONFINEMENT_SPACING,
    TIE_MIDDLE_SPACING,
    FIELD_COUNT
  };

  void Clear() { m_values.fill(0); }
  bool Read(CBinaryFile& stream);
  void Write(CBinaryFile& stream) const;
  bool operator==(const CColumnRebarRecord&) const = default;

  std::array<int32_t, FIELD_COUNT> m_values{};
};
