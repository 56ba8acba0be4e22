// Steps the commands that move, turn, mirror, scale, clone and paste objects share: the inverted previews, the
// rebuilding of a changed object, and the objects of a selection list.
#pragma once

#include <functional>
#include <vector>

#include "foundation/GeometryRecords.h"

class CDrawObject;
class CDrawingWnd;
class CGraphicsDevice;
class CLinkedList;

// Runs `draw` inside a drawing pass with the inverting raster operation, so that drawing the same figure twice
// erases it; the device's mode is put back afterwards.
void DrawInverted(CDrawingWnd* window, const std::function<void(CGraphicsDevice*)>& draw);
// The rubber line from a to b, drawn (or, drawn again, erased) with the inverting raster operation.
void DrawInvertedLine(CDrawingWnd* window, const Point2D& a, const Point2D& b);
// After its points changed: the object's own geometry, what follows from its links, its last touches and extents.
void RebuildObject(CDrawObject* object);
// The objects of a list of object pointers, in list order.
std::vector<CDrawObject*> ListedObjects(CLinkedList* list);
// Both co-ordinates within 1e-7 scaled by their size.
bool SamePoint(const Point2D& a, const Point2D& b);
// The reflection of the point in the line through a and b.
Point2D ReflectPoint(const Point2D& p, const Point2D& a, const Point2D& b);

// A copy a command made of one of its objects, with the object it was made of.
struct SourcedCopy {
  CDrawObject* source;
  CDrawObject* copy;  // the command's own until it is placed in the window
};
// A copy of every object (made by its class), in order; an object whose class gives none is left out.
std::vector<SourcedCopy> CopyObjects(const std::vector<CDrawObject*>& objects);
// Deletes every copy still listed and empties the list.
void DeleteCopies(std::vector<SourcedCopy>& copies);
