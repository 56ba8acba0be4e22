// Two model values compared with the one geometric tolerance, shared by the model's sources.
#pragma once

#include <cmath>

#include "foundation/GeometryRecords.h"

// a equals b within the tolerance scaled to b.
inline bool NearValue(double a, double b) { return std::fabs(a - b) <= tol(b); }
