// The rib span record of ribbed and waffle slabs: the end forces and geometry the rib grids write, the design's
// envelope and bars, and its 464-byte stored form, which the slab keeps as it is.
#pragma once

#include <array>
#include <cstdint>

#include "foundation/GeometryRecords.h"
#include "model/MemberRecords.h"
#include "platform/win32.h"

class CLinkedList;
class CSlab;
struct CRibShearReport;

// Load cases of the two-valued fields.
inline constexpr int32_t RIB_DEAD = 0;
inline constexpr int32_t RIB_LIVE = 1;

class CRibSpan {
 public:
  static constexpr int32_t STORED_SIZE = 464;

  // The record from its stored bytes; the slab reference is not stored and stays null.
  static CRibSpan FromBytes(const std::array<BYTE, STORED_SIZE>& bytes);
  std::array<BYTE, STORED_SIZE> ToBytes() const;

  // The design steps that choose the span's bars (the design layer's), run step by step over every rib span of one
  // analysis; the list of those spans is where a span finds the one continuing it across a beam. A span whose first
  // or second end has no beam under it takes the continuing span's bars. With a report record, the shear step fills
  // the record and leaves the span alone.
  void SelectSpanBottomBars(const CLinkedList& spans);
  void SelectSpanTopBars();
  void SelectSupportTopBars(const CLinkedList& spans);
  void SelectSupportBottomBars(const CLinkedList& spans);
  void DesignShear(CRibShearReport* report = nullptr);
  void CopyEndBarsFromNeighbour(const CLinkedList& spans);
  void CheckMinimumSteel();

  // Neighbours in a list of rib-span pointers, walked from its first node so that its cursor stays where it is. The
  // span continues across the beam at its start (end 0) or end (end 1) into the span whose other end meets it there,
  // when that beam also bounds another slab of the same system; null otherwise, and never the span itself.
  static CRibSpan* FindAdjacent(int32_t end, const CRibSpan* span, const CLinkedList& list);
  static CRibSpan* GetNeighbourAtStart(const CRibSpan* span, const CLinkedList& list);
  static CRibSpan* GetNeighbourAtEnd(const CRibSpan* span, const CLinkedList& list);
  // No beam carries that end; false for a null span.
  static bool StartHasNoBeam(const CRibSpan* span);
  static bool EndHasNoBeam(const CRibSpan* span);
  // The direction of the rib line in degrees, [0, 360), read from left to right: a line pointing into the left
  // half-plane is turned round; one pointing straight up keeps its direction.
  static double GetDirectionAngle(const CRibSpan* span);
  // The support-bar zones at the two ends and the straight bottom length of the bent-up bars between them (m).
  static void GetBarZones(const CRibSpan* span, double& start, double& end, double& middle, const CLinkedList& list);
  // Whether the straight bottom length between the bends is long enough for bent-up bars (the design's rule).
  bool CanUseBentBars(const CLinkedList& list) const;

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
