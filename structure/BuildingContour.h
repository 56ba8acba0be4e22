// The building contour of a storey plan and the geometry services over members that belong to no one member class:
// strip-footing chain extents, outline cuts, same places and same ends, free chains, levels and edge records.
#pragma once

#include <cstdint>

#include "foundation/GeometryRecords.h"

class CBeam;
class CDrawObject;
class CDrawingWndModel;
class CLinkedList;
class CStripFoundation;

// "CALCCONT": the window's contour becomes the bounding rectangle of its structural members (columns, beams, panels,
// tie beams, strip footings, single footings and slab edges) and the limits and the plan follow it; a window without
// any keeps its contour.
void ComputeBuildingContour(CDrawingWndModel* window);

// The chain of strip footings that begins with `footing`, from its start to its last span's end, each end cut back
// to the facing face of the column there or, without a column, to the band corner at a crossing footing.
void GetFoundationChainExtent(const CStripFoundation* footing, Segment2D& out);
// At that end (0 or 1) of the footing's chain, the first span of the other footing there that crosses it at the
// largest angle; null when none does.
const CStripFoundation* FindCrossingFoundation(const CStripFoundation* footing, int32_t end);

// The points of the segment's line at the smallest and the largest extent of the object's outline along it: with
// `crossings` where the line cuts the outline, if it does; otherwise at the projections of the outline's points.
bool LineOutlineExtremes(const CDrawObject* object, const Segment2D& segment, Point2D& first, Point2D& last,
                         bool crossings);
// Whether both members (or, with `whole`, both their chains) start at one node place and end at one node place.
bool HaveSameEnds(const CBeam* a, const CBeam* b, bool whole);
// Whether neither end of the member's chain rests on a column or a panel.
bool IsChainFreeAtEnds(const CBeam* member);
// The level of the member's top: its elevation, for a panel measured from the storey's top.
double GetMemberLevel(const CBeam* member);

// Outline records and outline measures

// Appends the edge record {x1, y1, x2, y2} in the colour (kept where segments keep their tag) with flag 1; the list
// owns it.
void AddEdgeRecord(CLinkedList* list, int32_t colour, double x1, double y1, double x2, double y2);
// The average of the object's outline points; false for an object without any.
bool GetOutlineCentroid(const CDrawObject* object, Point2D& out);
// The mean distance of the outline points from their average; 0 without any.
double GetMeanRadius(const CDrawObject* object);
bool AnyPointEquals(const Point2D* points, int32_t n, const Point2D& point);
// The length of the closed polyline, its closing side included.
double PolylineLength(const Point2D* points, int32_t n);
// Unit length in place; a vector of no length stays as it is.
void Normalize2D(Point2D& vector);
double NormalizeAndDot(Point2D& a, Point2D& b);
// False without an open project; else whether every storey has its plan window.
bool AllStoreysHaveWindows();
