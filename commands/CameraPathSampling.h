// Sampling of a camera path's control polygon as a uniform cubic B-spline, the positions a camera flies along.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/GeometryRecords.h"

class CLinkedList;
struct CameraKeyframe;

// A control point or a sample of a camera path: its place in its list and its position in metres.
struct PathPoint {
  int32_t index;
  double x;
  double y;
  double z;
};

// A new zeroed path point (free it with std::free); null when out of memory.
PathPoint* NewPathPoint();

// Appends to *samples (made when null) the samples of the uniform cubic B-spline of the first m PathPoints of
// `controls`, in curve order with indices from 0; the caller frees the records. `count` is the requested number on
// entry, raised to a multiple of m - 2 and spread evenly over the m - 3 spans, and the number made on return. With
// fewer than 4 control points, or fewer in the list than m, nothing is sampled and count is 0. Returns 1 without
// doing anything when there is no control list or no place for the output, else 0.
int SampleCubicBSpline(int32_t m, const CLinkedList* controls, int32_t& count, CLinkedList** samples);

// The smooth path of a camera path through its key frames' positions: the control polygon is the positions with
// 2·K0 − K1 in front and 2·Kn−1 − Kn−2 at the end, so that the curve starts at the first key frame and ends at the
// last. `count` is the number wanted on entry and the number made on return; with fewer than two key frames, or
// when the curve cannot be sampled, there are none and count is 0.
std::vector<Point3D> SampleKeyframePath(const std::vector<CameraKeyframe>& keyframes, int32_t& count);
