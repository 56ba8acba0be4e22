// The rotation shared by the objects that keep a plan angle of their own (texts, rebar shapes).
#pragma once

#include "foundation/GeometryRecords.h"

class CDrawObject;

// Turns every node point of the object counter-clockwise about the centre, then grows its plan angle by the same
// angle and brings it into [0, 360), so that what the object draws relative to its plan angle turns along.
void RotateWithPlanAngle(CDrawObject& object, double degrees, const Point2D& centre);
