// What the plan drawings ask of a slab's design strip when they draw its bars: the side its bars lie on, the
// neighbouring slabs they run into, the depth of the supports they anchor in and the number of bars across it.
#pragma once

#include <cstdint>

#include "foundation/GeometryRecords.h"

class CDrawObject;
class CSlab;
struct CSlabStrip;

// Whether the slab is the 1st, 3rd, 5th ... of the row of slabs the strip's line runs through, counted from the
// free end at the strip's start; the bars of neighbouring slabs alternate sides by it.
bool GetSlabStripParity(const CSlab* slab, const CSlabStrip& strip);
// A slab lies beyond the support at that end of the strip at the slab's own level.
bool HasSameLevelSlabAtStart(const CSlab* slab, const CSlabStrip& strip);
bool HasSameLevelSlabAtEnd(const CSlab* slab, const CSlabStrip& strip);
// How far the bars run on into the slab beyond that end: a quarter of the strip's chord through that slab when the
// slab rests on a support at its far end, the whole chord when it does not (a cantilever); 0 with no slab there.
double GetAdjacentSlabOverlapStart(const CSlab* slab, const CSlabStrip& strip);
double GetAdjacentSlabOverlapEnd(const CSlab* slab, const CSlabStrip& strip);
// The depth the bars anchor in: a beam's height, a strip foundation's; 0 for anything else.
double GetSupportDepth(const CDrawObject* member);
// The two side faces of a beam or strip foundation the strip rests on (a strip foundation's stem faces), the left
// one first; false for any other member.
bool GetSupportFaceLines(const CDrawObject* support, Line2D& first, Line2D& second);
// The bars across a strip of that width (m) at that spacing (cm); 0 for a spacing that is not positive.
int32_t GetBarCount(int32_t spacing, double width);
// The first and the last crossing of the strip's line with the column's outline, along the dominant axis; false, both
// untouched, when the line crosses it fewer than twice.
bool GetColumnChord(const CDrawObject* column, const CSlabStrip& strip, Point2D& first, Point2D& last);
