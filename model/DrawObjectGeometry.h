// Geometry on drawing objects: where lines, arcs and circles meet or would meet when prolonged, the families of
// parallel lines laid across an outline, and the overlap of an object's segment with another segment.
#pragma once

#include <cstdint>

#include "foundation/GeometryRecords.h"

class CDrawObject;
class CLinkedList;

// Appends the crossings of two line, arc or circle objects to the caller's malloc'ed array (AddUniquePoint: a
// point already there is not added again). Other kinds add nothing.
void IntersectDrawObjects(const CDrawObject* o1, const CDrawObject* o2, Point2D** points, int* count);
// Appends the points where o1 prolonged (a line to its whole line, an arc to its whole circle) meets o2, leaving
// out the points on o1 itself. A circle first, other kinds, or a line without length add nothing.
void IntersectExtension(const CDrawObject* o1, const CDrawObject* o2, Point2D** points, int* count);

// Fills the list (emptied first; its TaggedSegment records are deleted) with the pieces inside the object's outline
// of the lines parallel to its direction line `which`: at distances b + m(c + d) on either side, each followed at
// d by a partner when pairs is set. The first side numbers its lines -1, -2, ..., the second 1, 2, ...; a line is
// tagged 1 when its number (on the second side its magnitude) equals markA or markB. With nudge every step is
// moved slightly off its exact value. Steps that cannot carry the line across the outline (c + d of zero, not
// finite, or too small to move it by the kernel's tolerance) give no lines.
void GenerateParallelLinesInOutline(const CDrawObject* object, int32_t which, CLinkedList* list, double b, double c,
                                    double d, int32_t markA, int32_t markB, bool nudge, bool pairs);
// The length of the stretch that the object's segment and the given, nearly collinear, segment share; 0 when they
// do not overlap or the object has no segment.
double SegmentOverlapLength(const CDrawObject* object, const Segment2D& segment);
