// The load analysis's storey values: dead weight, live load, the centre of the vertical members and the plan extents,
// and the cantilever ends of beams and strip foundations.
#pragma once

#include <cstdint>

class CDrawObject;
class CDrawingWndModel;
class CStory;

// The storey whose number is one higher than this one's, when it has a plan window; null otherwise (the top storey).
CStory* FindStoreyAbove(const CStory& storey);

// Tonnes: the dead weight of every object of the plan but walls and strip foundations, then either the beams' own
// wall loads (clear length × WALLLOAD) when the user's distributed loads are chosen, or the walls standing on this
// floor, which are drawn in the plan above (null: none).
double ComputeDeadWeight(CDrawingWndModel* window, CDrawingWndModel* above);
double ComputeStoreyDeadWeight(const CStory& storey);
// Tonnes: the live load of every object of the plan.
double ComputeLiveLoad(CDrawingWndModel* window);
// The volume-weighted centre of the plan's columns and panels into the storey's values; (0, 0) without any.
void ComputeStoreyRigidityCentre(CStory& storey);
// The largest and smallest x and y over the storey's columns, beams and structural slab edges.
void ComputeStoreyExtents(CStory& storey);

// The LCONSOLE and RCONSOLE flags of the plan's beams and strip foundations: set at a chain end that no column or
// panel holds while the other end is held and nothing carries the chain on; never both, and left alone where the
// user fixed them.
void MarkCantileverEnds(CDrawingWndModel* window);
// Whether two different members of the member's kind at the node of that end (0 or 1) bear the same name.
bool HasSameNamedMemberAtEnd(const CDrawObject* member, int32_t end);
