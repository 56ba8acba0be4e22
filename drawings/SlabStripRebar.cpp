// What the plan drawings ask of a slab's design strip when they draw its bars.
#include "drawings/SlabStripRebar.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "foundation/Distances.h"
#include "foundation/Intersections.h"
#include "foundation/PolygonOps.h"
#include "foundation/SaturatedCast.h"
#include "model/ModelHelpers.h"
#include "model/ObjectKinds.h"
#include "structure/Beam.h"
#include "structure/ClearSpans.h"
#include "structure/MemberChains.h"
#include "structure/Slab.h"
#include "structure/StripFoundation.h"

namespace {

// A row of slabs longer than this is taken to loop back on itself.
constexpr int32_t kSlabStripRowLimit = 10000;

// A missing neighbour counts as a different level. The margin only absorbs rounding: at an
// elevation of 3 it is 4e-7.
bool SlabStripSameLevel(const CSlab* slab, const CSlab* other) {
  return other && std::fabs(other->m_elevation - slab->m_elevation) <= (std::fabs(slab->m_elevation) + 1) * 1e-7;
}

// The strip's chord through the slab, on a copy; false when its line misses the slab.
bool SlabStripChord(const CSlab* slab, const CSlabStrip& strip, CSlabStrip& chord) {
  LineClipRecord record{strip.GetLine(), strip.GetSegment()};
  if (!ClipLineToOutline(record, slab)) return false;
  // The copy keeps the strip's other data. It is made after the clip has succeeded, so a miss
  // leaves chord as it was.
  chord = strip;
  chord.SetSegment(record.segment);
  return true;
}

double SlabStripOverlap(const CSlab* slab, const CSlabStrip& strip, int32_t end) {
  const CSlab* beyond = end == 0 ? FindNearestSlabSupportStart(slab, strip) : FindNearestSlabSupportEnd(slab, strip);
  CSlabStrip chord;
  if (!beyond || !SlabStripChord(beyond, strip, chord)) return 0;
  const Segment2D s = chord.GetSegment();
  // The support is sought from the neighbour's own chord and at the same end, which is its far
  // side and not the one shared with this slab. A chord of 4 gives 1 with a support there and 4
  // without.
  const CDrawObject* support = end == 0 ? GetRebarStartSupport(beyond, chord) : GetRebarEndSupport(beyond, chord);
  return PointDistance2D(s.p1, s.p2) * (support ? 0.25 : 1.0);
}

}  // namespace

bool GetSlabStripParity(const CSlab* slab, const CSlabStrip& strip) {
  bool parity = true;
  const CSlab* current = slab;
  std::vector<const CSlab*> met{slab};
  for (int32_t step = 0; current && step < kSlabStripRowLimit; ++step) {
    CSlabStrip chord;
    // The strip is clipped anew to the current slab, so the next search sets out from that slab's
    // start. Parity flips once per neighbour: two slabs before this one give true, false, true.
    if (!SlabStripChord(current, strip, chord)) break;
    const CSlab* next = FindNearestSlabSupportStart(current, chord);
    // A row that comes back to a slab it has met has no free end to count from.
    if (!next || std::find(met.begin(), met.end(), next) != met.end()) break;
    met.push_back(next);
    parity = !parity;
    current = next;
  }
  return parity;
}

// No neighbour and a neighbour at another level both come back as false.
bool HasSameLevelSlabAtStart(const CSlab* slab, const CSlabStrip& strip) {
  return SlabStripSameLevel(slab, FindNearestSlabSupportStart(slab, strip));
}

bool HasSameLevelSlabAtEnd(const CSlab* slab, const CSlabStrip& strip) {
  return SlabStripSameLevel(slab, FindNearestSlabSupportEnd(slab, strip));
}

double GetAdjacentSlabOverlapStart(const CSlab* slab, const CSlabStrip& strip) {
  return SlabStripOverlap(slab, strip, 0);
}

double GetAdjacentSlabOverlapEnd(const CSlab* slab, const CSlabStrip& strip) {
  return SlabStripOverlap(slab, strip, 1);
}

double GetSupportDepth(const CDrawObject* member) {
  if (!member) return 0;
  if (member->GetKind() == KIND_BEAM) return static_cast<const CBeam*>(member)->m_height;
  if (member->GetKind() == KIND_STRIP_FOUNDATION) return static_cast<const CStripFoundation*>(member)->m_height;
  return 0;
}

bool GetSupportFaceLines(const CDrawObject* support, Line2D& first, Line2D& second) {
  if (!support) return false;
  if (support->GetKind() == KIND_STRIP_FOUNDATION) {
    const auto* footing = static_cast<const CStripFoundation*>(support);
    // The second face is not asked for once the first fails, so the lines are to be read on true
    // alone.
    return GetFoundationFaceLine(footing, 3, first) && GetFoundationFaceLine(footing, 4, second);
  }
  // The cast also accepts classes derived from CBeam and gives null for other members.
  const auto* beam = dynamic_cast<const CBeam*>(support);
  if (!beam) return false;
  beam->GetLeftFaceLine(first);
  beam->GetRightFaceLine(second);
  return true;
}

int32_t GetBarCount(int32_t spacing, double width) {
  if (spacing <= 0) return 0;
  // Spacing is in centimetres and width in metres, hence the 100: 3 m at 20 cm gives 15. No extra
  // bar is added for the edge.
  return SaturatedCast<int32_t>(width / spacing * 100);
}

bool GetColumnChord(const CDrawObject* column, const CSlabStrip& strip, Point2D& first, Point2D& last) {
  if (!column) return false;
  const Line2D line = strip.GetLine();
  const std::vector<Point2D> outline = column->GetOutlinePoints();
  std::vector<Point2D> crossings;
  // The index wraps so that the edge from the last point back to the first is tested too.
  for (size_t i = 0; i < outline.size(); ++i) {
    Point2D x{};
    if (IntersectLineSegment(line, {outline[i], outline[(i + 1) % outline.size()]}, x)) crossings.push_back(x);
  }
  if (crossings.size() < 2) return false;
  // A concave outline may be crossed more than twice; sorting brings the outermost crossings to
  // the ends, so the chord spans the notches.
  SortPointsAlongAxis(crossings.data(), static_cast<int32_t>(crossings.size()));
  first = crossings.front();
  last = crossings.back();
  return true;
}
