// Small geometry services of the members: the cosine between two segments' directions, and the re-homing of an
// object in another window.
#pragma once

#include "foundation/GeometryRecords.h"

// The cosine of the angle between the directions of the two segments; neither may have zero length.
double SegmentCosine(const Segment2D& first, const Segment2D& second);

class CDrawObject;
class CDrawingWndModel;

// The object belongs to the window from now on; a block passes the window on to its sub-objects first.
void SetObjectWindow(CDrawObject* object, CDrawingWndModel* window);
