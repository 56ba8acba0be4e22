// Where slab design strips find their supports and neighbours, and the clear spans of members between the faces of
// the columns and panels they frame into.
#pragma once

#include <cstdint>

#include "foundation/GeometryRecords.h"

class CBeam;
class CDrawObject;
class CSlab;
struct CSlabStrip;

// Supports of a strip end (0 the segment's start, 1 its end)

// The beam, panel or strip footing bounding the slab, or a column at one of their nodes, within 0.01 of the end of
// the strip's chord through the slab; null when nothing is that close.
CDrawObject* FindSlabRebarSupport(const CSlab* slab, const CSlabStrip& strip, int32_t end);
CDrawObject* GetRebarStartSupport(const CSlab* slab, const CSlabStrip& strip);
CDrawObject* GetRebarEndSupport(const CSlab* slab, const CSlabStrip& strip);
// That support only when it is a linear member or a strip footing; null otherwise.
CDrawObject* GetRebarStartBeam(const CSlab* slab, const CSlabStrip& strip);
CDrawObject* GetRebarEndBeam(const CSlab* slab, const CSlabStrip& strip);
// That support only when it is a column; null otherwise.
CDrawObject* GetRebarStartColumn(const CSlab* slab, const CSlabStrip& strip);
CDrawObject* GetRebarEndColumn(const CSlab* slab, const CSlabStrip& strip);

// The slab on the other side of the support nearest to the strip end. Across a column the neighbour is one of the
// slabs its node's members (beams for a floor slab, strip footings for a raft) carry that the strip's line crosses
// the column into. With `check` a neighbour that would not find this slab back from the same end is dropped.
CSlab* FindNearestSlabSupport(const CSlab* slab, const CSlabStrip& strip, int32_t end, bool check);
CSlab* FindNearestSlabSupportStart(const CSlab* slab, const CSlabStrip& strip);
CSlab* FindNearestSlabSupportEnd(const CSlab* slab, const CSlabStrip& strip);
// The strip of the neighbouring slab that runs on the same line (either direction) and begins nearest to where
// this one ends; null when none does.
const CSlabStrip* FindSlabRebarAcross(const CSlab* slab, const CSlabStrip& strip, int32_t end);
const CSlabStrip* FindSlabRebarAcrossStart(const CSlab* slab, const CSlabStrip& strip);
const CSlabStrip* FindSlabRebarAcrossEnd(const CSlab* slab, const CSlabStrip& strip);

// Clear spans

// From the first span's start to the last span's end, each end stopped at the face of the column there, or, for a
// member that is not a panel and has no column at that end, at the face of a panel met there.
void ClearSpanPoints(const CBeam* first, const CBeam* last, Segment2D& out);
void GetClearSpanPoints(const CBeam* member, Segment2D& out);
// The same over the member's whole chain.
void GetChainClearSpanPoints(const CBeam* member, Segment2D& out);
double GetClearSpanLength(const CBeam* member);
// Moves the point along the line to the support's face that looks towards the reference: the crossing of the line
// with the outline nearest to the reference, or, where the line misses the outline, the foot of the outline's
// centroid; never farther from the reference than it was.
void ClipSpanPointToSupport(const CDrawObject* support, const Line2D& line, Point2D& point, const Point2D& reference);
// The same with the panel standing as a column; nothing when the panel is the member itself.
void ClipSpanPointToPanel(const CBeam* member, const CBeam* panel, const Line2D& line, Point2D& point,
                          const Point2D& reference);

// The slab child of the linear member nearest to the middle of its band on the right (side 1) or the left (any
// other side); null when none lies there.
CDrawObject* FindSlabBesideMember(const CDrawObject* member, int32_t side);
