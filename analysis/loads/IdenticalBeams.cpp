// Identical beams carry identical slab loads: beams of equal clear span whose slab surroundings match, seen from
// their ends, take the slab records of the first of them.
#include "analysis/loads/IdenticalBeams.h"

#include <cmath>

#include "foundation/Distances.h"
#include "foundation/Intersections.h"
#include "foundation/ObjectSetWalk.h"
#include "foundation/PolygonOps.h"
#include "model/DrawingWndModel.h"
#include "model/ObjectKinds.h"
#include "structure/Beam.h"
#include "structure/ClearSpans.h"
#include "structure/Load.h"
#include "structure/MemberGeometry.h"
#include "structure/Slab.h"

namespace {

// Clear spans this close (relative to the second, plus one) count as equal.
constexpr double kSpanTolerance = 0.005;
constexpr double kDistanceTolerance = 0.01;
constexpr double kCosineTolerance = 0.005;
constexpr double kSumTolerance = 1e-7;
// A point this close to the beam's end makes no direction with it.
constexpr double kSamePoint = 1e-9;

std::vector<Point2D> NodePoints(const CDrawObject& object) {
  std::vector<Point2D> points;
  for (int32_t i = 0; i < object.GetPointCount(); ++i) points.push_back({object.m_x[i], object.m_y[i]});
  return points;
}

std::vector<const CSlab*> ChildSlabs(const CBeam& beam) {
  std::vector<const CSlab*> slabs;
  for (int32_t i = 0; i < beam.GetChildCount(); ++i)
    if (const auto* slab = dynamic_cast<const CSlab*>(beam.GetChild(i)); slab && slab->GetKind() == KIND_SLAB)
      slabs.push_back(slab);
  return slabs;
}

bool TakesPart(const CBeam& beam) {
  for (const CSlab* slab : ChildSlabs(beam))
    if (slab->m_construction == SLAB_RIBBED || slab->m_construction == SLAB_WAFFLE) return false;
  return true;
}

double ClearLength(const CBeam& beam) {
  Segment2D span{};
  GetClearSpanPoints(&beam, span);
  return PointDistance2D(span.p1, span.p2);
}

// The point and line loads of a plan, in the table's walk order; gathered once for all the beams of a storey.
struct PlanLoads {
  std::vector<const CLoad*> points;
  std::vector<const CLoad*> lines;
};

PlanLoads WindowLoads(const CDrawingWndModel* window) {
  PlanLoads loads;
  if (!window) return loads;
  ForEach<CDrawObject>(window->GetObjectTable(), [&](CDrawObject* object) {
    const auto* load = object->GetKind() == KIND_LOAD ? dynamic_cast<const CLoad*>(object) : nullptr;
    if (!load) return;
    if (load->m_loadType == LOAD_TYPE_POINT && load->GetPointCount() >= 1)
      loads.points.push_back(load);
    else if (load->m_loadType == LOAD_TYPE_LINEAR && load->GetPointCount() >= 2)
      loads.lines.push_back(load);
  });
  return loads;
}

void CollectSlabSignatures(const CBeam& beam, const CSlab& slab, int32_t end, const PlanLoads& loads,
                           SignatureList& list) {
  if (beam.GetPointCount() < 2) return;
  AddSlabSignature({(beam.m_x[0] + beam.m_x[1]) / 2, (beam.m_y[0] + beam.m_y[1]) / 2}, slab, beam, end, list);
  const std::vector<Point2D> outline = NodePoints(slab);
  const auto n = static_cast<int32_t>(outline.size());
  for (const Point2D& vertex : outline) AddSlabSignature(vertex, slab, beam, end, list);
  for (int32_t i = 0; i < slab.GetChildCount(); ++i) {
    const CDrawObject* hole = slab.GetChild(i);
    if (!hole || hole->GetKind() != KIND_SLAB_HOLE) continue;
    for (const Point2D& vertex : NodePoints(*hole)) AddSlabSignature(vertex, slab, beam, end, list);
  }
  if (!slab.GetWindow() || n < 3) return;
  for (const CLoad* load : loads.points) {
    const Point2D at{load->m_x[0], load->m_y[0]};
    if (PointInPolygon(at, outline.data(), n)) AddSlabSignature(at, slab, beam, end, list);
  }
  for (const CLoad* load : loads.lines) {
    const Segment2D segment{{load->m_x[0], load->m_y[0]}, {load->m_x[1], load->m_y[1]}};
    AddLineLoadSignatures(outline.data(), n, segment, slab, beam, end, list);
  }
}

void CollectSignatures(const CBeam& beam, int32_t end, const PlanLoads& loads, SignatureList& list) {
  for (const CSlab* slab : ChildSlabs(beam))
    if (slab->m_construction == SLAB_PLAIN) CollectSlabSignatures(beam, *slab, end, loads, list);
}

void CollectSignatures(const CBeam& beam, int32_t end, SignatureList& list) {
  CollectSignatures(beam, end, WindowLoads(beam.GetWindow()), list);
}

// Every record of `from` has a match in `in`; the handles of the last match, `from`'s first.
bool AllMatch(SignatureList& from, SignatureList& in, int32_t* fromSlab, int32_t* inSlab) {
  for (const SlabSignature& r : from.records)
    if (!FindMatchingSignature(r, in, fromSlab, inSlab)) return false;
  return true;
}

}  // namespace

void AddSlabSignature(const Point2D& point, const CSlab& slab, const CBeam& beam, int32_t end, SignatureList& list) {
  const Point2D node{beam.m_x[end], beam.m_y[end]};
  const Point2D other{beam.m_x[1 - end], beam.m_y[1 - end]};
  SlabSignature record;
  record.slab = slab.GetHandle();
  const double volume = slab.GetNetArea() * slab.m_thickness;
  record.dead = slab.m_deadLoad * volume;
  record.live = slab.m_liveLoad * volume;
  record.distance = PointDistance2D(node, point);
  // The point at the end itself makes no angle: it is taken as lying along the beam.
  record.cosine = record.distance <= kSamePoint || PointDistance2D(node, other) <= kSamePoint
                      ? 1.0
                      : std::fabs(SegmentCosine(Segment2D{node, other}, Segment2D{node, point}));
  list.records.push_back(record);
}

void AddLineLoadSignatures(const Point2D* outline, int32_t count, const Segment2D& load, const CSlab& slab,
                           const CBeam& beam, int32_t end, SignatureList& list) {
  for (int32_t i = 0; i < count; ++i) {
    const Segment2D edge{outline[i], outline[(i + 1) % count]};
    Point2D crossing{};
    if (IntersectSegments(load, edge, crossing)) AddSlabSignature(crossing, slab, beam, end, list);
  }
  if (PointInPolygon(load.p1, outline, count)) AddSlabSignature(load.p1, slab, beam, end, list);
  if (PointInPolygon(load.p2, outline, count)) AddSlabSignature(load.p2, slab, beam, end, list);
}

void CollectSlabSignatures(const CBeam& beam, const CSlab& slab, int32_t end, SignatureList& list) {
  CollectSlabSignatures(beam, slab, end, WindowLoads(slab.GetWindow()), list);
}

bool SignaturesMatch(const SlabSignature& r, const SlabSignature& s, int32_t* rSlab, int32_t* sSlab) {
  if (!NearlyEqual(r.distance, s.distance, kDistanceTolerance) || !NearlyEqual(r.cosine, s.cosine, kCosineTolerance) ||
      !NearlyEqual(r.dead, s.dead, kSumTolerance) || !NearlyEqual(r.live, s.live, kSumTolerance))
    return false;
  if (rSlab) *rSlab = r.slab;
  if (sSlab) *sSlab = s.slab;
  return true;
}

bool FindMatchingSignature(const SlabSignature& r, SignatureList& list, int32_t* rSlab, int32_t* sSlab) {
  const size_t n = list.records.size();
  for (size_t k = 0; k < n; ++k) {
    const size_t i = (list.cursor + k) % n;
    if (SignaturesMatch(r, list.records[i], rSlab, sSlab)) {
      list.cursor = i;
      return true;
    }
  }
  return false;
}

namespace {

// B's lists are searched from their start; A's lists keep their cursors from one B to the next.
bool MatchSurroundings(SignatureList& b0, SignatureList& b1, SignatureList& a0, SignatureList& a1, bool* reversed,
                       int32_t* slabA, int32_t* slabB) {
  int32_t handleA = 0, handleB = 0;
  const auto matches = [&](SignatureList& atStart, SignatureList& atEnd) {
    return b0.records.size() == atStart.records.size() && AllMatch(atStart, b0, &handleA, &handleB) &&
           b1.records.size() == atEnd.records.size() && AllMatch(b1, atEnd, &handleB, &handleA);
  };
  bool isReversed = false;
  if (!matches(a0, a1)) {
    if (!matches(a1, a0)) return false;
    isReversed = true;
  }
  if (reversed) *reversed = isReversed;
  if (slabA) *slabA = handleA;
  if (slabB) *slabB = handleB;
  return true;
}

}  // namespace

bool MatchBeamSurroundings(const CBeam& b, SignatureList& a0, SignatureList& a1, bool* reversed, int32_t* slabA,
                           int32_t* slabB) {
  SignatureList b0, b1;
  CollectSignatures(b, 0, b0);
  CollectSignatures(b, 1, b1);
  return MatchSurroundings(b0, b1, a0, a1, reversed, slabA, slabB);
}

int32_t MapSlabKey(const CBeam& /*a*/, const CBeam& b, int32_t key, int32_t slabA, int32_t slabB) {
  if (key == slabA) return slabB;
  for (const CSlab* slab : ChildSlabs(b))
    if (slab->GetHandle() != slabB) return slab->GetHandle();
  return -1;
}

void CopyBeamSlabLoads(const CBeam& a, CBeam& b, double lengthB, bool reversed, int32_t slabA, int32_t slabB) {
  std::vector<BeamPointLoad> loads;
  for (const BeamPointLoad& record : a.GetPointLoads()) {
    if (record.loadCase == 0 || record.loadCase == a.GetHandle()) continue;
    BeamPointLoad copy = record;
    if (reversed) copy.position = static_cast<float>(lengthB - record.position);
    copy.loadCase = MapSlabKey(a, b, record.loadCase, slabA, slabB);
    loads.push_back(copy);
  }
  for (const BeamPointLoad& record : b.GetPointLoads())
    if (record.loadCase == 0 || record.loadCase == b.GetHandle()) loads.push_back(record);
  b.SetPointLoads(std::move(loads));
}

void EqualiseIdenticalBeamLoads(CDrawingWndModel* window) {
  if (!window) return;
  // What a beam is compared by is gathered once: the pair loop below only compares, so that a storey of n beams
  // costs n gatherings rather than n² walks of its plan. Copying the loads changes none of it.
  struct Candidate {
    CBeam* beam;
    double length;
    SignatureList atStart, atEnd;
  };
  std::vector<Candidate> beams;
  ForEach<CDrawObject>(window->GetObjectTable(), [&](CDrawObject* object) {
    if (object->GetKind() != KIND_BEAM) return;
    if (auto* beam = dynamic_cast<CBeam*>(object); beam && TakesPart(*beam)) beams.push_back({beam, 0, {}, {}});
  });
  const PlanLoads loads = WindowLoads(window);
  for (Candidate& c : beams) {
    c.length = ClearLength(*c.beam);
    CollectSignatures(*c.beam, 0, loads, c.atStart);
    CollectSignatures(*c.beam, 1, loads, c.atEnd);
  }
  for (size_t i = 0; i < beams.size(); ++i) {
    Candidate& a = beams[i];
    a.atStart.cursor = a.atEnd.cursor = 0;
    for (size_t j = i + 1; j < beams.size(); ++j) {
      Candidate& b = beams[j];
      if (!NearlyEqual(a.length, b.length, kSpanTolerance)) continue;
      b.atStart.cursor = b.atEnd.cursor = 0;
      bool reversed = false;
      int32_t slabA = 0, slabB = 0;
      if (MatchSurroundings(b.atStart, b.atEnd, a.atStart, a.atEnd, &reversed, &slabA, &slabB))
        CopyBeamSlabLoads(*a.beam, *b.beam, b.length, reversed, slabA, slabB);
    }
  }
}
