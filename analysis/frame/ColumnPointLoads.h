// The point loads that stand on a column: what the frame puts on the column's top and what the report sums beside
// its design.
#pragma once

#include <vector>

class CColumn;
class CDrawingWndModel;
class CLoad;

// One point load inside the column's outline, already shared among its carriers: its dead and live parts (t) and,
// for a load that asks for its eccentricity, its offsets (m) from the section's centroid (0 and 0 otherwise).
struct ColumnPointLoad {
  double dead = 0;
  double live = 0;
  double dx = 0;
  double dy = 0;
};

// The point loads of the column's plan window that stand inside its outline; none for an outline of fewer than three
// points or a column without a window.
std::vector<ColumnPointLoad> GetColumnPointLoads(const CColumn& column);
// The point loads of a plan window in the order its object table lists them.
std::vector<const CLoad*> GetPlanPointLoads(CDrawingWndModel* window);
// The same as GetColumnPointLoads among the point loads of the column's window gathered once for all its columns.
std::vector<ColumnPointLoad> GetColumnPointLoads(const CColumn& column, const std::vector<const CLoad*>& planLoads);

// The sums of the column's point loads, dead and live together: the axial force N (t) and the moments of their
// offsets, Mx = N dy and My = -N dx (t m), as the frame applies them at the column's top.
void SumColumnExtraLoads(const CColumn& column, double& n, double& mx, double& my);
