// Cutting segments and lines against polygons and boxes, and the end points of overlapping segments.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/GeometryRecords.h"

class CLinkedList;

// The item of the segment lists these operations fill and cut: a segment with a tag (an edge code, or 1 for a
// marked line) and an index (the signed number of the line that produced it). The records are made with new;
// the list's owner deletes them.
struct TaggedSegment {
  Segment2D segment;
  int32_t tag;
  int32_t index;
};

// Results of ClipSegmentOutsidePolygon.
inline constexpr int CLIP_INSIDE = 0;  // the caller removes the segment
inline constexpr int CLIP_KEPT = 1;    // one piece, possibly shortened
inline constexpr int CLIP_SPLIT = 2;   // the part after the polygon is in a new record

// Removes the part of the segment inside the polygon. On a split the segment keeps the part before the polygon
// and *newPiece receives a new record (same tag and index) with the part after it, which the caller inserts after
// the segment. Everything between the first and the last crossing goes, whatever lies between.
int ClipSegmentOutsidePolygon(const Point2D* vertices, int32_t n, TaggedSegment& segment, TaggedSegment** newPiece);
// Replaces the segment by its part inside the box (which may run the other way); false, unchanged, when it does
// not cross the box.
bool ClipSegmentToBox(const Box2D& box, Segment2D& segment);
// The polygon cut to the box, side by side (Sutherland-Hodgman): within the box it covers, by the even-odd rule and by
// winding alike, what the polygon covers; outside it, nothing. Fewer than three points when nothing is left. Corners
// that are not finite leave nothing.
std::vector<Point2D> ClipPolygonToBox(const std::vector<Point2D>& polygon, const Box2D& box);
bool LineMeetsBox(const Box2D& box, const Line2D& line);
// Writes the line's distances from the corners (min, min), (max, min), (max, max), (min, max); true when every
// one grew beyond its tolerance, that is once a moving line has left the box.
bool RectangleLineDistances(const Line2D& line, double& d1, double& d2, double& d3, double& d4, const Box2D& box);
// Appends to the list, as new records {piece, tag, index}, the pieces of the line inside the outline.
void AppendLinePiecesInOutline(const Line2D& line, const Point2D* outline, int32_t n, CLinkedList* list,
                               const Box2D& box, int32_t tag, int32_t index);
// Records where a cross line meets the segment (or, missing it, the segment end its start lines up with) as the
// first point, else as a second point distinct from the first.
void CollectOverlapPoint(const Segment2D& cross, const Segment2D& segment, Point2D& first, Point2D& second,
                         bool& haveFirst, bool& haveSecond);
