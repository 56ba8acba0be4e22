// Dashed line types drawn in software: the current pattern fitted to a line, arc or circle so that a whole number
// of repetitions fills it, beginning and ending with half a dash.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/GeometryRecords.h"

struct DrawingHeader;

// Remainders of a primitive's length over whole patterns up to this length (metres, not a fraction of the pattern)
// stretch the pattern; longer ones add one repetition and compress it.
inline constexpr double PATTERN_STRETCH_LIMIT = 0.50000015;
// A dot of a dashed line is drawn as this fraction of the line's vector.
inline constexpr double PATTERN_DOT_FRACTION = 0.008;
// A dot of a dashed arc is this long before the fitting.
inline constexpr double PATTERN_ARC_DOT = 0.01;
// The degrees of a radian as the arcs are stepped.
inline constexpr double PATTERN_DEGREES_PER_RADIAN = 57.296;
// The subdivision the arc routines draw with.
inline constexpr int32_t PATTERN_ARC_DETAIL = 4;
// A primitive that would take more repetitions of its pattern than this is drawn solid: hundreds of kilometres of
// dashes (a damaged file's coordinates or radius) are no drawing a screen can show, and walking them dash by dash
// would hold the program for minutes and exhaust its memory. Lengths that are not finite are drawn solid too.
inline constexpr double PATTERN_MAX_REPEATS = 1e6;

// One element of a fitted line pattern, in world co-ordinates.
struct LinePatternElement {
  Point2D from;
  Point2D to;
  bool penDown;
};

// One element of a fitted arc pattern, angles in degrees.
struct ArcPatternElement {
  double start;
  double end;
  bool penDown;
};

// The elements of the header's pattern walked from p1 to p2, every repetition; empty for a solid pattern, a line
// without length, and a line of more than PATTERN_MAX_REPEATS patterns.
std::vector<LinePatternElement> FitLinePattern(const DrawingHeader& header, const Point2D& p1, const Point2D& p2);
// The elements walked counterclockwise from the start angle over an arc of the given length; false (nothing
// written) when the arc is to be drawn solid: the continuous line type is current, the arc is shorter than the
// pattern, or it would take more than PATTERN_MAX_REPEATS patterns.
bool FitArcPattern(const DrawingHeader& header, double radius, double startAngle, double arcLength,
                   std::vector<ArcPatternElement>& elements);
// The counterclockwise length of an arc from a1 to a2 (degrees), through 360 when a1 exceeds a2.
double ArcLengthOf(double radius, double startAngle, double endAngle);
