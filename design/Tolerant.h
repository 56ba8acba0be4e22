// The design's tolerant comparisons: each scales the program's tolerance by the reference, the second operand.
#pragma once

#include <cmath>

#include "foundation/GeometryRecords.h"

namespace design {

inline double Tolerance(double reference) { return (std::fabs(reference) + 1) * GEOM_EPS; }
inline bool AtLeast(double a, double b) { return a >= b - Tolerance(b); }
inline bool Above(double a, double b) { return a > b + Tolerance(b); }
inline bool Below(double a, double b) { return a < b - Tolerance(b); }
inline bool Same(double a, double b) { return std::fabs(a - b) <= Tolerance(b); }

}  // namespace design
