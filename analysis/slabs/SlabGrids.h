// The slab analysis of the ribbed and the waffle slabs of one storey window as grids of T-section ribs: their rib
// span records and the design of those ribs.
#pragma once

#include <cstdint>
#include <vector>

#include "analysis/slabs/RibGrid.h"
#include "analysis/slabs/RibSpan.h"

class CDrawingWndModel;
class CSlab;

enum class GridRunResult {
  Done,
  Nothing,    // no slab of the construction, or no equation: the records stay as they were
  Mechanism,  // the solver refused: message, abort flag, records as they were
};

// The ribbed slabs (CONSTRUCTION 1) of a window: one member per typical rib span between the beams that carry its
// ends, continuous across beams shared with the next slab's ribs; one record per typical span.
class CRibbedSlabGrid {
 public:
  explicit CRibbedSlabGrid(CDrawingWndModel* window);
  GridRunResult Run();
  CRibGrid& Grid() { return m_grid; }

 private:
  void BuildElements();
  void AddRib(CSlab* slab, const RibLine& line);

  CDrawingWndModel* m_window;
  std::vector<CSlab*> m_slabs;
  CRibGrid m_grid;
};

// The waffle slabs (CONSTRUCTION 2) of a window: every rib line of both directions, cut at their crossings, the
// slab's whole load spread over the ribs; one record per typical rib line.
class CWaffleSlabGrid {
 public:
  explicit CWaffleSlabGrid(CDrawingWndModel* window);
  GridRunResult Run();
  CRibGrid& Grid() { return m_grid; }

 private:
  void BuildElements();

  CDrawingWndModel* m_window;
  std::vector<CSlab*> m_slabs;
  CRibGrid m_grid;
};

// The records of a slab's rib spans as the slab stores them.
std::vector<CRibSpan> GetRibSpans(const CSlab& slab);
void SetRibSpans(CSlab& slab, const std::vector<CRibSpan>& spans);

// The pieces of the rib from a to b between its crossings with the other lines, in order from a.
std::vector<Segment2D> CutRibAtCrossings(const Point2D& a, const Point2D& b, const std::vector<Segment2D>& others);
