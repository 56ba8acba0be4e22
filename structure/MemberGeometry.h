// Small geometry services of the members: the cosine between two segments' directions.
#pragma once

#include "foundation/GeometryRecords.h"

// The cosine of the angle between the directions of the two segments; neither may have zero length.
double SegmentCosine(const Segment2D& first, const Segment2D& second);
