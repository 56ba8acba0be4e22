// Small routines over the model and its windows: drawing in three passes, the parent test, members at one place and
// a member's centre line against an outline, the order of member lists by storey and name, and the wall load a beam
// carries.
#pragma once

#include <cstdint>

#include "foundation/GeometryRecords.h"

class CDrawObject;
class CDrawingWndModel;

// Draws, pass 0 first, then 1, then 2, every object of the window whose layer is on and whose extents meet the box.
void DrawObjectsInBox(CDrawingWndModel* window, const Box2D& box);
// True when every parent of the object is p or is selected; a parent handle that no longer resolves counts as
// neither and so answers false.
bool AllItemsFlagged(const CDrawObject* p, const CDrawObject* object);
// Whether two members stand at the same plan place: columns on the same first point, beams (kind 5) with the same
// ends in the same order, a column on either end of a beam; false for any other pair.
bool AreMembersConnected(const CDrawObject* a, const CDrawObject* b);
// Whether the centre line of the member's band (between the midpoints of its end faces), taken as infinite, cuts an
// edge of the other object's closed outline; false when either is missing.
bool BeamAxisCrossesOutline(const CDrawObject* member, const CDrawObject* other);
// Orders the members by storey number from the highest down, within a storey those with a number in their name first
// by that number, then the others by name (bytes unsigned); then pulls each member's connected later members up
// behind it.
void SortMembersByStoreyAndName(CDrawObject** members, int32_t n);
// The value of the first run of decimal digits in a member name; 0 when there is none.
int64_t MemberNameNumber(const char* name);
// The weight per unit length (kg/m) of the walls of the storey above that stand on the beam's line, less their
// openings; 0 without a storey above and for a beam without length.
double WallLoadOnBeam(const CDrawObject* beam);
