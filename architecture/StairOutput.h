// The plan primitives of a stair that know its areas' section lines and line types: lines, arcs and polylines split
// at the cut band, tread lines cut there, dashed polylines and the railing footprints that mask plan lines.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/GeometryRecords.h"
#include "platform/win32.h"

class CStairDefinition;
class CStairFlight;

// States of a line chain against an area's section line.
inline constexpr int32_t STAIR_BEFORE_SECTION = 0;
inline constexpr int32_t STAIR_AFTER_SECTION = 1;

// The splitting applies when the area has a section line and the definition draws it; otherwise the whole element
// is added with the before type and the state comes back as it went in. Pieces are added with the clip flag.

// A line in the after state is drawn whole with the after type. Before it: with no crossing whole with the before
// type; with one crossing (of either section segment) only from there to its end, with the after type; with both,
// from its start to the first section segment with the before type and from the second to its end with the after
// type. `crossing`, when given, receives the crossing of section segment 1 (or the only one).
int32_t AddLineBroken(const CStairFlight& area, int32_t state, const Point2D& p1, const Point2D& p2, int32_t colour,
                      LPCSTR before, LPCSTR after, bool clip, Point2D* crossing = nullptr);
// The arc of the circle from the start point to the end point (angles in degrees; when the start angle is not the
// start point's direction every piece is drawn with its two angles exchanged).
int32_t AddArcBroken(const CStairFlight& area, int32_t state, const ArcRecord& arc, const Point2D& start,
                     const Point2D& end, int32_t colour, LPCSTR before, LPCSTR after, bool clip);
// A sampled curve: up to the first crossing of section segment 1 with the type of the state, and from the first
// crossing of section segment 2 on with the after type.
int32_t AddPolylineBroken(const CStairFlight& area, int32_t state, const Point2D* points, int32_t count, int32_t colour,
                          LPCSTR before, LPCSTR after, bool clip);
// A tread line in the tread colour: dropped inside the cut band, whole when it crosses neither section segment
// (with the after type when `after` is set), otherwise the pieces beyond the band's sides.
void AddLineCut(const CStairFlight& area, bool after, double x1, double y1, double x2, double y2, LPCSTR before,
                LPCSTR afterType);
// A polyline whose line type's dashes run on across its corners, each dash a separate solid line.
void AddStyledPolyline(CStairDefinition& definition, const Point2D* points, int32_t count, int32_t colour,
                       LPCSTR lineType, bool clip);

// Railing footprints: the band of a railing line between the two end lines that cut it.
// The two sides of the segment at +w/2 and -w/2, their ends moved onto the end lines where those meet them.
void RailingBandStraight(const Line2D& startLine, const Line2D& endLine, const Segment2D& segment, double width,
                         Segment2D& left, Segment2D& right);
// The arc at radius + offset, its ends on the end lines (the crossing nearer the radially moved end).
ArcRecord RailingBandArc(const Line2D& startLine, const Line2D& endLine, const ArcRecord& arc, double offset);
// The points moved sideways by the offset, the first and last onto the end lines.
std::vector<Point2D> RailingBandPolyline(const Point2D* points, int32_t count, double offset, const Line2D& startLine,
                                         const Line2D& endLine);
