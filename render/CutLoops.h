// The outline of the cut material of a section: each group's cut segments chained into closed loops, and touching
// concrete loops united into one, so that a beam resting on a column is one hatched area.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/GeometryRecords.h"
#include "platform/win32.h"

struct CCutLoop;
struct CFaceGroup;

// A group yields at most this many loops; a union chains at most this many.
inline constexpr int32_t CUT_LOOPS_MOST_PER_GROUP = 80;
inline constexpr int32_t CUT_LOOPS_MOST_IN_UNION = 120;
// Loops of a hatch class below this are concrete and unite with their neighbours of the same class.
inline constexpr int32_t CUT_LOOP_CONCRETE_BELOW = 15;

class CLoopBuilder {
 public:
  // Fills the group's loops from its cut segments, points as (x, z), each of the group's hatch class.
  static void BuildLoops(CFaceGroup& group);
};

class CPolygonUnion {
 public:
  CPolygonUnion(const std::vector<Point2D>& first, const std::vector<Point2D>& second);
  // True when the boundary of the two chains into exactly one loop.
  bool Unite();
  const std::vector<Point2D>& Result() const { return m_result; }

 private:
  struct Edge {
    Point2D a, b;
    BYTE used = 0;
  };
  // The parts of the polygon's edges that lie outside the other.
  void CollectBoundary(const std::vector<Point2D>& polygon, const std::vector<Point2D>& other);
  // The number of loops the boundary edges chain into; the first is kept.
  int32_t ChainEdges();

  const std::vector<Point2D>& m_first;
  const std::vector<Point2D>& m_second;
  std::vector<Edge> m_edges;
  std::vector<Point2D> m_result;
};

// True when the two were united; the first then holds the union.
bool TryUnitePolygons(std::vector<Point2D>& first, const std::vector<Point2D>& second);
// Adds a copy of the loop to the merged list; a concrete loop is first united with every earlier loop of its class
// it touches, in list order, the union replacing them.
void MergeCutLoop(std::vector<CCutLoop>& merged, const CCutLoop& loop);
