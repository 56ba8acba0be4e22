// Where a vertical section along a direction cuts a column: the two faces an elevation draws, for the column itself
// and for whatever column or short panel stands at the same place in another storey.
#pragma once

#include "foundation/GeometryRecords.h"

class CDrawObject;
class CDrawingWndModel;

// Turns the column's outline by -angle degrees about the point and cuts it with the horizontal line through the
// point: A is the cut with the smallest x, B the one with the largest. False when the line meets no edge, A and B then
// left at +1.7e200 and -1.7e200.
bool SectionExtentAlongLine(const CDrawObject* column, const Point2D& point, double angle, Point2D& a, Point2D& b);
// The faces, in the same turned frame, of the column standing at the window's node at the point, or of the first
// panel there taken as a column. Both faces are the point itself when the window, the node, or a column or panel
// there is missing, and when the line misses that column: what is not met is not there. True when one was met.
bool SectionExtentAtPoint(CDrawingWndModel* window, const Point2D& point, double angle, Point2D& a, Point2D& b);
