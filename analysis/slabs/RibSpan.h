// The rib span record of ribbed and waffle slabs: the end forces and geometry the rib grids write, the design's
// envelope and bars, and its 464-byte stored form, which the slab keeps as it is.
#pragma once

#include <array>
#include <cstdint>

#include "foundation/GeometryRecords.h"
#include "model/MemberRecords.h"
#include "platform/win32.h"

class CSlab;

// Load cases of the two-valued fields.
inline constexpr int32_t RIB_DEAD = 0;
inline constexpr int32_t RIB_LIVE = 1;

class CRibSpan {
 public:
  static constexpr int32_t STORED_SIZE = 464;

  // The record from its stored bytes; the slab reference is not stored and stays null.
  static CRibSpan FromBytes(const std::array<BYTE, STORED_SIZE>& bytes);
  std::array<BYTE, STORED_SIZE> ToBytes() const;

  // The design steps that choose the span's bars (the design layer's). A span whose first or second end has no beam
  // under it takes the continuing span's bars.
  void SelectSpanBottomBars();
  void SelectSpanTopBars();
  void SelectSupportTopBars();
  void SelectSupportBottomBars();
  void DesignShear();
  void CopyEndBarsFromNeighbour();
  void CheckMinimumSteel();

  // Analysis: t and t m per load case (RIB_DEAD, RIB_LIVE)
  std::array<double, 2> m_startShear{};
  std::array<double, 2> m_startMoment{};
  std::array<double, 2> m_endShear{};
  std::array<double, 2> m_endMoment{};
  std::array<double, 2> m_spanMoment{};  // a waffle rib's largest moment over its pieces
  double m_position = 0;                 // m from the rib line's start to the span's start
  double m_length = 0;                   // m: of the span's rib segment (ribbed) or of the whole rib line (waffle)
  Segment2D m_rib{};                     // the rib line as oriented
  Point2D m_start{};                     // the ends on the supporting beams' axes
  Point2D m_end{};
  std::array<double, 2> m_lineLoad{};  // the slab's own line loads on the rib, t/m, without the web
  BYTE m_direction = 0;                // waffle ribs: 0 the first direction, 1 the second
  // Design
  CSlab* m_slab = nullptr;  // not stored
  CDesignEnvelope m_envelope;
  CRebarRecord m_bars;
  double m_width = 0;  // m
  double m_height = 0;
};
