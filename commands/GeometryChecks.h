// The checks of the geometry check over the members of one plan: members lying over or through one another, members
// too short, columns off the storeys above and below, beams off their supports, names given twice, doors and windows
// out of their walls and slabs that cannot be analysed. Each answers what it finds, in the window's order.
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

// What a check that counts cases rather than objects found: the objects to select, each once, and the cases.
struct GeometryFindings {
  std::vector<CDrawObject*> objects;
  int32_t count = 0;
};

// Pairs of beams (or of panels) whose side faces cross although the two share no end node, no member of their
// subtype at an end of the first reaches an end of the second, and their depth ranges meet (touching ones do).
// Both are answered; a pair is one case.
GeometryFindings FindWrongCrossings(CDrawingWnd* window);
// Beams and panels whose outline edges cut the outline of a column that stands at neither of their ends nor at an
// end of a member of their subtype that meets them (edges meeting at a point they share do not count). The member is
// answered; each column and member pair is one case.
GeometryFindings FindBeamsThroughColumns(CDrawingWnd* window);
// Beams (design kind 5) with an end that is wrong: at a column, an end point neither inside its outline nor on an
// axis line that cuts it, or a centre line that misses it; with no column, an end offset that is not zero.
std::vector<CDrawObject*> FindWrongBeamOffsets(CDrawingWnd* window);
// Doors and windows below their wall's foot or above its top (the wall is parent 0).
std::vector<CDrawObject*> FindMisplacedOpenings(CDrawingWnd* window);
// Doors (definitions of TYPE 2 or 3) that stand above their wall's foot.
std::vector<CDrawObject*> FindSuspiciousDoors(CDrawingWnd* window);
// Plain floor and raft slabs with fewer than two design axes or with an axis whose line cuts no edge of the outline.
std::vector<CDrawObject*> FindSlabsWithWrongAxes(CDrawingWnd* window);
// Floor and raft slabs with an edge member whose end node no other edge member of the slab shares.
std::vector<CDrawObject*> FindStaticallyWrongSlabs(CDrawingWnd* window);
