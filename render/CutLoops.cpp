// The outline of the cut material of a section: each group's cut segments chained into closed loops, and touching
// concrete loops united into one, so that a beam resting on a column is one hatched area.
#include "render/CutLoops.h"

#include "foundation/Distances.h"
#include "foundation/Intersections.h"
#include "foundation/PolygonOps.h"
#include "model/FaceList.h"

namespace {

// Drops y, so loop points lie in the x-z plane; the chaining itself still compares the segments'
// ends in all three coordinates.
Point2D CutLoopXZ(const Point3D& p) { return {p.x, p.z}; }

}  // namespace

// Loops

void CLoopBuilder::BuildLoops(CFaceGroup& group) {
  // The segments come in no assumed order or direction: each chain starts at the first unused one
  // and searches the rest for an end that touches its own.
  const std::vector<Segment3D>& segments = group.m_cutSegments;
  const size_t n = segments.size();
  std::vector<BYTE> used(n, 0);
  // A segment whose two ends each meet more than one end of the others sits where chains would fork: it is left out.
  for (size_t i = 0; i < n; ++i) {
    // These count how many ends of other segments touch p1 and p2. In a plain closed outline both
    // are 1; a segment is dropped only when both exceed 1, so a fork at one end alone does not
    // remove it.
    int first = 0, second = 0;
    for (size_t j = 0; j < n; ++j) {
      if (j == i) continue;
      for (const Point3D& end : {segments[j].p1, segments[j].p2}) {
        first += PointsEqual3D(segments[i].p1, end) ? 1 : 0;
        second += PointsEqual3D(segments[i].p2, end) ? 1 : 0;
      }
    }
    if (first > 1 && second > 1) used[i] = 1;
  }
  group.m_cutLoops.clear();
  // Each pass uses up at least one segment, so the loop ends even when the limit is not reached.
  while (static_cast<int32_t>(group.m_cutLoops.size()) < CUT_LOOPS_MOST_PER_GROUP) {
    size_t start = n;
    for (size_t i = 0; i < n; ++i)
      if (!used[i]) {
        start = i;
        break;
      }
    if (start == n) break;
    used[start] = 1;
    CCutLoop loop;
    loop.m_class = group.m_hatchClass;
    const Point3D origin = segments[start].p1;
    Point3D current = segments[start].p2;
    loop.m_points.push_back(CutLoopXZ(origin));
    loop.m_points.push_back(CutLoopXZ(current));
    // A square of four segments yields four points: two from the start segment, two from the next
    // steps, and the last step returns to the origin, which is not stored again.
    while (!PointsEqual3D(current, origin)) {
      bool found = false;
      for (size_t i = 0; i < n && !found; ++i) {
        if (used[i]) continue;
        // A segment may be met from either end; the chain moves on to the opposite one.
        if (PointsEqual3D(segments[i].p1, current))
          current = segments[i].p2;
        else if (PointsEqual3D(segments[i].p2, current))
          current = segments[i].p1;
        else
          continue;
        used[i] = 1;
        found = true;
      }
      // A chain with no continuation stops here and is still stored as a loop from the points
      // gathered so far.
      if (!found) break;
      if (!PointsEqual3D(current, origin)) loop.m_points.push_back(CutLoopXZ(current));
    }
    group.m_cutLoops.push_back(std::move(loop));
  }
}

// Union

CPolygonUnion::CPolygonUnion(const std::vector<Point2D>& first, const std::vector<Point2D>& second)
    : m_first(first), m_second(second) {}

// Appends the parts of one polygon's edges that are to bound the union, leaving out what the other
// polygon covers. Unite calls it once each way round, so both contributions end up in m_edges.
void CPolygonUnion::CollectBoundary(const std::vector<Point2D>& polygon, const std::vector<Point2D>& other) {
  const size_t n = polygon.size(), m = other.size();
  const auto count = static_cast<int32_t>(m);
  for (size_t i = 0; i < n; ++i) {
    const Point2D& a = polygon[i];
    const Point2D& b = polygon[(i + 1) % n];
    const bool aInside = PointInPolygonEx(a, other.data(), count);
    const bool bInside = PointInPolygonEx(b, other.data(), count);
    if (aInside && bInside) continue;
    // The crossings with the other's edges nearest to the edge's start and to its end.
    bool any = false;
    Point2D nearStart{0, 0}, nearEnd{0, 0};
    double fromStart = 0, fromEnd = 0;
    for (size_t j = 0; j < m; ++j) {
      Point2D x{0, 0};
      if (!IntersectSegments(Segment2D{a, b}, Segment2D{other[j], other[(j + 1) % m]}, x)) continue;
      const double ds = PointDistance2D(a, x), de = PointDistance2D(b, x);
      // The first crossing sets both records because any is still false; the zero starting
      // distances are thus never compared.
      if (!any || ds < fromStart) {
        fromStart = ds;
        nearStart = x;
      }
      if (!any || de < fromEnd) {
        fromEnd = de;
        nearEnd = x;
      }
      any = true;
    }
    auto keep = [&](const Point2D& from, const Point2D& to) {
      // Pieces of no length, as when a crossing falls on a corner, are left out so that they
      // cannot start or extend a chain.
      if (!PointsEqual2D(from, to)) m_edges.push_back(Edge{from, to});
    };
    if (!any) {
      keep(a, b);
    } else if (!PointsEqual2D(nearStart, nearEnd)) {
      // Two different crossings cut out the middle. An edge from (0,0) to (10,0) crossed at x = 4
      // and x = 6 keeps 0 to 4 and 6 to 10.
      keep(a, nearStart);
      keep(nearEnd, b);
    } else if (aInside) {
      // With a single crossing point, only the part beyond it lies outside the other polygon;
      // which part that is depends on the end that is inside.
      keep(nearStart, b);
    } else if (bInside) {
      keep(a, nearStart);
    }
  }
}

// Chains the edges much as BuildLoops does, in two dimensions. Only the first loop's points are
// kept; further loops are merely counted, which is enough for Unite to turn the result down.
int32_t CPolygonUnion::ChainEdges() {
  int32_t loops = 0;
  m_result.clear();
  for (;;) {
    if (loops >= CUT_LOOPS_MOST_IN_UNION) break;
    size_t start = m_edges.size();
    for (size_t i = 0; i < m_edges.size(); ++i)
      if (!m_edges[i].used) {
        start = i;
        break;
      }
    if (start == m_edges.size()) break;
    m_edges[start].used = 1;
    std::vector<Point2D> points{m_edges[start].a, m_edges[start].b};
    const Point2D origin = m_edges[start].a;
    Point2D current = m_edges[start].b;
    while (!PointsEqual2D(current, origin)) {
      bool found = false;
      for (Edge& edge : m_edges) {
        if (edge.used) continue;
        if (PointsEqual2D(edge.a, current))
          current = edge.b;
        else if (PointsEqual2D(edge.b, current))
          current = edge.a;
        else
          continue;
        edge.used = 1;
        found = true;
        break;
      }
      if (!found) break;
      // A point met twice in a row is kept once.
      if (!PointsEqual2D(current, origin) && !PointsEqual2D(current, points.back())) points.push_back(current);
    }
    if (loops == 0) m_result = std::move(points);
    ++loops;
  }
  return loops;
}

// The edge list is cleared first because CollectBoundary only appends. Two edges or fewer cannot
// enclose an area, and anything but exactly one loop counts as not united: squares lying apart
// keep all 8 edges, but these form two outlines.
bool CPolygonUnion::Unite() {
  m_edges.clear();
  CollectBoundary(m_first, m_second);
  CollectBoundary(m_second, m_first);
  if (m_edges.size() <= 2) return false;
  return ChainEdges() == 1;
}

// On failure the first polygon keeps its points, so callers can go on using it.
bool TryUnitePolygons(std::vector<Point2D>& first, const std::vector<Point2D>& second) {
  CPolygonUnion polygons(first, second);
  if (!polygons.Unite()) return false;
  first = polygons.Result();
  return true;
}

// The copy grows with each loop of its class that it absorbs, so one new loop can join several
// existing ones. Absorbed loops leave the list and the combined outline is added at the end.
void MergeCutLoop(std::vector<CCutLoop>& merged, const CCutLoop& loop) {
  CCutLoop copy = loop;
  // Classes from CUT_LOOP_CONCRETE_BELOW upwards skip the merging and are appended as they are.
  if (copy.m_class < CUT_LOOP_CONCRETE_BELOW) {
    for (size_t i = 0; i < merged.size();) {
      if (merged[i].m_class == copy.m_class && TryUnitePolygons(copy.m_points, merged[i].m_points)) {
        // The index is not advanced after an erase, because the next loop has moved into this
        // place.
        merged.erase(merged.begin() + static_cast<std::ptrdiff_t>(i));
        continue;
      }
      ++i;
    }
  }
  merged.push_back(std::move(copy));
}
