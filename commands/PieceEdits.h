// What trim, extend and break share: an object taken out of the window into its own deletion record, the pieces
// made in its place with its colour and line type, and the crossings of lines, arcs and circles as point lists.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/GeometryRecords.h"
#include "platform/win32.h"

class CDrawObject;
class CDrawingWnd;
class CLinkedList;

// The replaced object's look, which every piece made in its place takes over.
struct PieceLook {
  int32_t color = 0;
  LPCSTR lineType = nullptr;
};

PieceLook LookOfObject(const CDrawObject* object);

// Deselects, erases, detaches and removes the object, and pushes a deletion record holding it. False when it could
// not leave the window (the object then stays where it was).
bool RemoveIntoUndo(CDrawingWnd* window, CDrawObject* object);
// Draws the new piece and pushes its creation record; false when none was made.
bool RecordPiece(CDrawingWnd* window, CDrawObject* piece);
CDrawObject* MakeLinePiece(CDrawingWnd* window, const PieceLook& look, const Point2D& a, const Point2D& b);
CDrawObject* MakeArcPiece(CDrawingWnd* window, const PieceLook& look, const Point2D& centre, double radius,
                          double start, double end);

// Whether the points are the same within the kernel's absolute tolerance.
bool SamePiecePoint(const Point2D& a, const Point2D& b);
// The point on the circle in the direction (degrees) from the centre.
Point2D PointAtAngle(const Point2D& centre, double radius, double degrees);
double DirectionFrom(const Point2D& centre, const Point2D& point);

// Appends to `points` (which may already hold points) the crossings of the object with every other line, arc or
// circle of the list, in list order; a point equal to one already there is not added again. With `prolonged` the
// object counts as prolonged (a line to its whole line, an arc to its whole circle) and only the crossings off
// the object itself are taken.
void CollectCrossings(const CDrawObject* object, CLinkedList* others, std::vector<Point2D>& points, bool prolonged);
