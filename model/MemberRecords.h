// The records a member carries for the analysis and the design: the rebar records, the design envelope and the
// column design record.
#pragma once

#include <array>
#include <cstdint>

class CBinaryFile;

// The chosen bars of a beam, tie beam, panel or rib span: 22 integers (diameters in mm, spacings in cm). A panel
// uses the same integers with the column meanings.
struct CRebarRecord {
  static constexpr int32_t INT_COUNT = 22;
  static constexpr int32_t SIZE = INT_COUNT * 4;

  // Indices of the integers (byte offset / 4).
  enum : int32_t {
    STRAIGHT_DIAMETER = 0,
    STRAIGHT_COUNT = 1,
    BENT_DIAMETER = 2,
    BENT_COUNT = 3,
    BOTTOM_ROWS = 4,
    THROUGH_DIAMETER = 5,
    THROUGH_COUNT = 6,
    THROUGH_ROWS = 7,
    LEFT_TOP_DIAMETER = 8,
    LEFT_TOP_COUNT = 9,
    LEFT_TOP_ROWS = 10,
    LEFT_BOTTOM_DIAMETER = 11,
    LEFT_BOTTOM_COUNT = 12,
    LEFT_BOTTOM_ROWS = 13,
    RIGHT_TOP_DIAMETER = 14,
    RIGHT_TOP_COUNT = 15,
    RIGHT_TOP_ROWS = 16,
    RIGHT_BOTTOM_DIAMETER = 17,
    RIGHT_BOTTOM_COUNT = 18,
    RIGHT_BOTTOM_ROWS = 19,
    STIRRUP_DIAMETER = 20,
    STIRRUP_SPACING = 21,
  };

  void Clear() { m_values.fill(0); }
  // The left-end and right-end top groups go; the others stay.
  void ClearGroups2And4();
  // The 88 bytes, integer by integer; false (the record unchanged) when the file ends first.
  bool Read(CBinaryFile& stream);
  void Write(CBinaryFile& stream) const;

  bool operator==(const CRebarRecord&) const = default;

  std::array<int32_t, INT_COUNT> m_values{};
};

// The bars of a strip foundation: the bars of a beam, the five values of the strip span design, and the flange bars
// (136 bytes in files).
struct CStripRebarRecord {
  static constexpr int32_t DESIGN_VALUES = 5;
  static constexpr int32_t SIZE = CRebarRecord::SIZE + DESIGN_VALUES * 8 + 2 * 4;

  // Everything zero.
  void Init() {
    m_design.fill(0);
    ClearBars();
  }
  // The bars and the flange bars go; the design values stay.
  void ClearBars() {
    m_bars.Clear();
    m_flangeDiameter = 0;
    m_flangeSpacing = 0;
  }
  // False (the record unchanged, the stream's read failure set) when the file ends first.
  bool Read(CBinaryFile& stream);
  void Write(CBinaryFile& stream) const;

  bool operator==(const CStripRebarRecord&) const = default;

  CRebarRecord m_bars;
  std::array<double, DESIGN_VALUES> m_design{};
  int32_t m_flangeDiameter = 0;  // mm
  int32_t m_flangeSpacing = 0;   // cm
};

// One governing steel area with the moment and the combination that produced it.
struct CDesignEntry {
  // Equal or barely larger steel (within the program's relative tolerance) keeps the stored entry.
  void KeepLarger(const CDesignEntry& other);
  void Reset() { *this = CDesignEntry{}; }

  bool operator==(const CDesignEntry&) const = default;

  double m_steel = 0;          // cm2
  double m_companion = 0;      // the steel the bars of the slot must provide, set by the bar selection
  double m_moment = 0;         // t m
  int32_t m_combination = -1;  // 1 to 41; 0 for a span moment straight from the analysis; -1 empty
};

// Top and bottom steel at the first end, the second end and the span.
struct CDesignEnvelope {
  static constexpr int32_t SLOT_COUNT = 6;
  // Stored form: per slot three doubles and the combination, slot 0 first.
  static constexpr int32_t STORED_SIZE = SLOT_COUNT * (3 * 8 + 4);

  void Reset();
  // Location 1 first end, 2 second end, 3 span; the top and bottom candidates are folded in independently. Any other
  // location changes nothing.
  void UpdateIfLarger(int32_t location, const CDesignEntry& top, const CDesignEntry& bottom);
  // False (the envelope unchanged) when the file ends first.
  bool Read(CBinaryFile& stream);
  void Write(CBinaryFile& stream) const;

  bool operator==(const CDesignEnvelope&) const = default;

  // 0 first-end top, 1 second-end top, 2 span top, 3 first-end bottom, 4 second-end bottom, 5 span bottom.
  std::array<CDesignEntry, SLOT_COUNT> m_slots{};
};

// The governing longitudinal design of a column. An empty record starts below any real design, so the first design
// always replaces it.
struct CColumnDesignRecord {
  static constexpr double EMPTY_STEEL = -999999.0;

  void Reset() { *this = CColumnDesignRecord(); }
  // Takes the other record's design (steel, moments, axial force, combination and end) when its steel is larger by
  // more than the program's relative tolerance, so that ties keep the earlier combination. The capacity shears stay:
  // they belong to the earthquake-code checks that run after the design.
  void KeepLarger(const CColumnDesignRecord& other);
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
  // A wall, a panel or a column acting as one, keeps its bars in the same fields.
  enum WallField : int32_t {
    WALL_WEB_DIAMETER = CORNER_DIAMETER,
    WALL_WEB_COUNT = CORNER_COUNT,
    WALL_END_DIAMETER = SIDE_DIAMETER,
    WALL_END_COUNT = SIDE_COUNT,
    WALL_HORIZONTAL_DIAMETER = TIE_DIAMETER,
    WALL_HORIZONTAL_SPACING = TIE_SPACING,
  };

  void Clear() { m_values.fill(0); }
  bool Read(CBinaryFile& stream);
  void Write(CBinaryFile& stream) const;
  bool operator==(const CColumnRebarRecord&) const = default;

  std::array<int32_t, FIELD_COUNT> m_values{};
};

// The design of a single footing: the governing moments, steel areas, combinations and sides of its two axes, and
// the bars chosen for them (64 bytes in files).
struct CFootingRebarRecord {
  static constexpr int32_t SIZE = 4 * 8 + 8 * 4;
  // The perpendicular axis governs on side 3 or 4; a new footing starts on 3.
  static constexpr int32_t FIRST_PERPENDICULAR_SIDE = 3;

  // Everything zero but the perpendicular governing side.
  void Init() {
    *this = CFootingRebarRecord{};
    m_perpendicularSide = FIRST_PERPENDICULAR_SIDE;
  }
  // The chosen bars of both axes go; the governing design stays.
  void ClearBars() {
    m_mainBarDiameter = 0;
    m_mainBarCount = 0;
    m_perpendicularBarDiameter = 0;
    m_perpendicularBarCount = 0;
  }
  // False (the record unchanged, the stream's read failure set) when the file ends first.
  bool Read(CBinaryFile& stream);
  void Write(CBinaryFile& stream) const;

  bool operator==(const CFootingRebarRecord&) const = default;

  double m_mainMoment = 0;           // t m
  double m_perpendicularMoment = 0;  // t m
  double m_mainSteel = 0;            // cm2
  double m_perpendicularSteel = 0;   // cm2
  int32_t m_mainCombination = 0;
  int32_t m_perpendicularCombination = 0;
  int32_t m_mainSide = 0;  // 0 or 1
  int32_t m_perpendicularSide = FIRST_PERPENDICULAR_SIDE;
  int32_t m_mainBarDiameter = 0;  // mm
  int32_t m_mainBarCount = 0;
  int32_t m_perpendicularBarDiameter = 0;
  int32_t m_perpendicularBarCount = 0;
};
