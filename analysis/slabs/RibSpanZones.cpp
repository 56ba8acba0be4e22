// The rib span's neighbours across its supporting beams and the zones of its support bars and bent-up bars, which
// the joist design and the joist drawings share.
#include <algorithm>

#include "analysis/slabs/RibGrid.h"
#include "analysis/slabs/RibSpan.h"
#include "design/CurrentSettings.h"
#include "foundation/Angles.h"
#include "foundation/Distances.h"
#include "foundation/GeometryRecords.h"
#include "foundation/LinkedList.h"
#include "model/DesignSettings.h"
#include "structure/Beam.h"
#include "structure/Slab.h"

namespace {

// The zone of a support: a fraction of the rib's length, larger where the rib continues.
constexpr double ZONE_CONTINUING = 0.2;
constexpr double ZONE_FREE = 0.14285714;  // this value, not 1/7

using design::Settings;

}  // namespace

CRibSpan* CRibSpan::FindAdjacent(int32_t end, const CRibSpan* span, const CLinkedList& list) {
  if (!span) return nullptr;
  const CBeam* beam = FindBeamOnSegment(span->m_slab, span->m_rib, end);
  if (!beam) return nullptr;
  const int32_t system = span->m_slab ? span->m_slab->m_construction : -1;
  bool across = false;
  for (int32_t i = 0; i < beam->GetChildCount() && !across; ++i) {
    const auto* slab = dynamic_cast<const CSlab*>(beam->GetChild(i));
    across = slab && slab != span->m_slab && slab->m_construction == system;
  }
  if (!across) return nullptr;
  const Point2D& p = end == 0 ? span->m_start : span->m_end;
  for (const CListNode* node = list.GetHeadNode(); node; node = node->next) {
    auto* other = static_cast<CRibSpan*>(node->item);
    if (!other || other == span) continue;
    if (PointsEqual2D(p, end == 0 ? other->m_end : other->m_start)) return other;
  }
  return nullptr;
}

CRibSpan* CRibSpan::GetNeighbourAtStart(const CRibSpan* span, const CLinkedList& list) {
  return FindAdjacent(0, span, list);
}

CRibSpan* CRibSpan::GetNeighbourAtEnd(const CRibSpan* span, const CLinkedList& list) {
  return FindAdjacent(1, span, list);
}

bool CRibSpan::StartHasNoBeam(const CRibSpan* span) {
  return span && IsSegmentFreeOfBeams(span->m_slab, span->m_rib, 0);
}

bool CRibSpan::EndHasNoBeam(const CRibSpan* span) { return span && IsSegmentFreeOfBeams(span->m_slab, span->m_rib, 1); }

double CRibSpan::GetDirectionAngle(const CRibSpan* span) {
  if (!span) return 0;
  double angle = LineAngle(span->m_rib.p1.x, span->m_rib.p1.y, span->m_rib.p2.x, span->m_rib.p2.y);
  // The bounds leave a hair above 90 and 270 so that a line computed as straight up stays as it is.
  if (angle > 90.0000091 && angle <= 270.0000271) {
    angle += 180;
    NormalizeAngle(angle);
  }
  return angle;
}

void CRibSpan::GetBarZones(const CRibSpan* span, double& start, double& end, double& middle, const CLinkedList& list) {
  start = end = middle = 0;
  if (!span) return;
  const double length = PointDistance2D(span->m_rib.p1, span->m_rib.p2);
  const double h = span->m_height;
  const auto zone = [&](int32_t side) {
    const double k = FindAdjacent(side, span, list) ? ZONE_CONTINUING : ZONE_FREE;
    const double d = Settings().m_detailDrawing.m_fromMomentZero ? length * k : 0.0;
    return std::max({d, h / 2, 0.25});
  };
  const double floor = h / 2 > 0.250000125 ? h / 2 : 0.25;
  start = std::max(zone(0), floor);
  end = std::max(zone(1), floor);
  // The bend runs at 45 degrees through the depth less both covers.
  const double cover = Settings().m_joist.m_cover * 0.01;
  middle = length - end - start - 2 * (h - 2 * cover);
}
