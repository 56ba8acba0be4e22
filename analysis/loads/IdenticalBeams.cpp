// Identical beams carry identical slab loads: beams of equal clear span whose slab surroundings match, seen from
// their ends, take the slab records of the first of them.
#include "analysis/loads/IdenticalBeams.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <utility>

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

namespace {

// What a beam is compared by, gathered once: copying loads changes none of it.
struct BeamCandidate {
  CBeam* beam;
  double length;
  SignatureList atStart, atEnd;
  size_t kind;  // beams of one kind have the same records, value for value, bit for bit
};

// The records' values, in order, as bytes: equal keys behave alike in every comparison.
std::string SignatureValueKey(const BeamCandidate& c) {
  std::string key;
  for (const SignatureList* list : {&c.atStart, &c.atEnd}) {
    const uint64_t count = list->records.size();
    key.append(reinterpret_cast<const char*>(&count), sizeof count);
    for (const SlabSignature& r : list->records)
      for (double value : {r.distance, r.cosine, r.dead, r.live})
        key.append(reinterpret_cast<const char*>(&value), sizeof value);
  }
  return key;
}

// A kind's lists with every record's slab handle replaced by where the record stands (1 + 2 × index + end), so that
// a comparison run on them tells which records matched last; 0 stays "none".
std::pair<SignatureList, SignatureList> SignaturePositionLists(const BeamCandidate& c) {
  std::pair<SignatureList, SignatureList> lists{c.atStart, c.atEnd};
  for (int32_t end = 0; end < 2; ++end) {
    std::vector<SlabSignature>& records = end == 0 ? lists.first.records : lists.second.records;
    for (size_t i = 0; i < records.size(); ++i) records[i].slab = static_cast<int32_t>(1 + 2 * i) + end;
    (end == 0 ? lists.first : lists.second).cursor = 0;
  }
  return lists;
}

int32_t HandleAtPosition(const BeamCandidate& c, int32_t position) {
  if (position <= 0) return 0;
  const SignatureList& list = (position - 1) % 2 == 0 ? c.atStart : c.atEnd;
  return list.records[static_cast<size_t>((position - 1) / 2)].slab;
}

// How one comparison of B with A ends: A's cursors afterwards and, on a match, the direction and the positions of
// the pair that matched last.
struct BeamComparison {
  size_t cursorStart = 0, cursorEnd = 0;
  bool matched = false, reversed = false;
  int32_t positionA = 0, positionB = 0;
};

}  // namespace

void EqualiseIdenticalBeamLoads(CDrawingWndModel* window) {
  if (!window) return;
  std::vector<BeamCandidate> beams;
  ForEach<CDrawObject>(window->GetObjectTable(), [&](CDrawObject* object) {
    if (object->GetKind() != KIND_BEAM) return;
    if (auto* beam = dynamic_cast<CBeam*>(object); beam && TakesPart(*beam)) beams.push_back({beam, 0, {}, {}, 0});
  });
  const PlanLoads loads = WindowLoads(window);
  // A regular plan has many beams of few kinds. A comparison's course depends only on the two beams' record values
  // and on A's cursors (B's start at 0): it is run once for each kind of A, kind of B and cursors of A, on lists that
  // carry positions instead of handles, and the handles are read back from the positions of the actual beams.
  std::map<std::string, size_t> kinds;
  std::vector<std::pair<SignatureList, SignatureList>> kindLists;
  for (BeamCandidate& c : beams) {
    c.length = ClearLength(*c.beam);
    CollectSignatures(*c.beam, 0, loads, c.atStart);
    CollectSignatures(*c.beam, 1, loads, c.atEnd);
    const auto [at, added] = kinds.emplace(SignatureValueKey(c), kindLists.size());
    if (added) kindLists.push_back(SignaturePositionLists(c));
    c.kind = at->second;
  }
  std::map<std::array<size_t, 4>, BeamComparison> comparisons;
  const auto compare = [&](size_t kindA, size_t kindB, size_t cursorStart, size_t cursorEnd) -> const BeamComparison& {
    const auto [at, added] = comparisons.try_emplace({kindA, kindB, cursorStart, cursorEnd});
    if (!added) return at->second;
    SignatureList a0 = kindLists[kindA].first, a1 = kindLists[kindA].second;
    SignatureList b0 = kindLists[kindB].first, b1 = kindLists[kindB].second;
    a0.cursor = cursorStart;
    a1.cursor = cursorEnd;
    BeamComparison& c = at->second;
    c.matched = MatchSurroundings(b0, b1, a0, a1, &c.reversed, &c.positionA, &c.positionB);
    c.cursorStart = a0.cursor;
    c.cursorEnd = a1.cursor;
    return c;
  };
  // Every beam B is compared with every A before it, A's cursors running on from one B to the next; B ends with the
  // loads of the last A that matched it, as that A holds them once its own last match has given it its loads.
  // Whether two beams match does not depend on the cursors (a record is sought through the whole list), only which
  // records matched last does: B's last A is found first, and only such an A runs its comparisons in order, up to
  // its last B, to learn the slabs.
  struct Source {
    size_t from = SIZE_MAX;
    bool reversed = false;
    int32_t slabA = 0, slabB = 0;
  };
  const auto sameSpan = [&](size_t i, size_t j) { return NearlyEqual(beams[i].length, beams[j].length, kSpanTolerance); };
  std::vector<Source> sources(beams.size());
  std::vector<size_t> lastTarget(beams.size(), SIZE_MAX);
  for (size_t j = 1; j < beams.size(); ++j)
    for (size_t i = j; i-- > 0;)
      if (sameSpan(i, j) && compare(beams[i].kind, beams[j].kind, 0, 0).matched) {
        sources[j].from = i;
        lastTarget[i] = j;
        break;
      }
  for (size_t i = 0; i < beams.size(); ++i) {
    if (lastTarget[i] == SIZE_MAX) continue;
    const BeamCandidate& a = beams[i];
    size_t cursorStart = 0, cursorEnd = 0;
    for (size_t j = i + 1; j <= lastTarget[i]; ++j) {
      if (!sameSpan(i, j)) continue;
      const BeamComparison& c = compare(a.kind, beams[j].kind, cursorStart, cursorEnd);
      cursorStart = c.cursorStart;
      cursorEnd = c.cursorEnd;
      if (sources[j].from == i)
        sources[j] = {i, c.reversed, HandleAtPosition(a, c.positionA), HandleAtPosition(beams[j], c.positionB)};
    }
  }
  for (size_t j = 0; j < beams.size(); ++j)
    if (const Source& s = sources[j]; s.from != SIZE_MAX)
      CopyBeamSlabLoads(*beams[s.from].beam, *beams[j].beam, beams[j].length, s.reversed, s.slabA, s.slabB);
}
