// The checks of the geometry check that look at the members of one plan by themselves: members lying over one
// another, members too short, and names given twice. Each answers the objects it finds, in the window's order.
#pragma once

#include <cstdint>
#include <vector>

class CDrawObject;
class CDrawingWnd;

// The minimum member length the check starts with.
inline constexpr double GEOMETRY_CHECK_MIN_LENGTH = 0.15;

// Walls (2), beams and panels (5) or strip foundations (12) lying over an earlier one of their kind: the same plan
// angle, the same first or the same second point and, for walls and beams, height ranges that meet (touching ones do
// not). Each later object found is answered once.
std::vector<CDrawObject*> FindOverlappingMembers(CDrawingWnd* window, int32_t kind);
// Columns whose outline overlaps the outline of an earlier column (tried both ways); each later one answered once.
std::vector<CDrawObject*> FindOverlappingColumns(CDrawingWnd* window);
// Columns of the window that do not stand on, or carry, the first column at their node's place in the storey
// directly above or below: two circular columns (option CIRCLECOLUMN) are wrong unless the lower one's radius plus
// 0.05 reaches the centres' distance plus the upper one's radius; other columns are wrong when an outline point of
// the upper one lies outside the lower one's outline (an edge counts as inside) or the lower one's UPPERELEV lies
// above the upper one's elevation.
std::vector<CDrawObject*> FindColumnsOffOtherStoreys(CDrawingWnd* window);
// Walls, beams or strip foundations whose whole member (a beam's or a foundation's chain from its first span to its
// last, a wall by itself) is not longer than the minimum; every span of a short chain is answered.
std::vector<CDrawObject*> FindShortMembers(CDrawingWnd* window, int32_t kind, double minimum);
// Columns, beams, axes, slabs, strip foundations, tie beams, doors and windows and single footings with a name an
// earlier object of their kind has too (exact comparison); spans of one chain are one member. Both are answered.
std::vector<CDrawObject*> FindSameNames(CDrawingWnd* window);
