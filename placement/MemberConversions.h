// Arcs and circles of a plan turned into chains of straight walls, beams or panels that follow the curve.
#pragma once

#include <cstdint>

class CArc;
class CCircle;
class CDrawingWnd;

// `count` members of `kind` (2 wall, 5 beam, 17 panel) between `count` + 1 points evenly spaced along the arc from
// its start angle to its end angle, each made with its kind's settings, added to the window and recorded for undo
// with a record of its own; the window is regenerated. Every member keeps the settings' DELTA of its thickness on
// the right of the way from the start angle to the end angle, whichever way the member itself runs.
void ConvertArcToMembers(CArc* arc, CDrawingWnd* window, int32_t count, int32_t kind);
// The same for a circle: `count` points from angle 0 counterclockwise, the last member closing the ring.
void ConvertCircleToMembers(CCircle* circle, CDrawingWnd* window, int32_t count, int32_t kind);
