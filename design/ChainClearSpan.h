// The clear span of a chain of beams as its elevation and its design sheet show it: between the faces of the
// columns and panels it frames into, or the edges of the beams it rests on.
#pragma once

#include <cstdint>

#include "foundation/GeometryRecords.h"

class CBeam;

// At that end (0 or 1) of the member's chain, the first span of the beam (kind 5) of another name that crosses it
// at the largest angle; null when none does. A beam parallel to the chain never crosses it.
const CBeam* FindCrossingBeamAtChainEnd(const CBeam* member, int32_t end);

// From the chain's start to its end along its centre line, each end stopped at the face of the support there or,
// without one, at the edge of a crossing beam; the end then lies on the line through the start in the member's
// direction. Unlike GetChainClearSpanPoints, a crossing beam stops the span too.
void GetChainClearSpan(const CBeam* member, Segment2D& out);
