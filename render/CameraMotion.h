// A camera's flight along a camera path, frame by frame: its positions on the smooth path and its angles turned
// from key frame to key frame, and the names of the frames recorded from it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/GeometryRecords.h"
#include "model/CameraView.h"

class CCameraPath;

// The signed turn d that takes angle b to angle a (b + d equals a modulo 360), the shorter way round. Angles no turn
// joins (one outside [0, 360), as an upward look of -10) show "Angle Error" and give 0.
double CameraAngleStep(double a, double b);

// The file of frame `frame` recorded into the chosen path: the path's folder (up to its last "\" or "/"), the
// prefix, the frame number right-aligned in 8 - (prefix length) places, ".bmp", every blank after the folder made
// "0". False, and nothing written, when the path has no folder.
bool MakeFrameFileName(std::string& out, const std::string& prefix, const std::string& chosenPath, int32_t frame);
// The prefix of the frames recorded into the chosen path: the first characters of its file name up to the first
// ".", at most 3.
std::string FramePrefix(const std::string& chosenPath);

// The key frames' angles are spread over the frames: each segment's turn over the frames that fall to it in
// proportion to its length.
class CCameraMotion {
 public:
  // The path sampled for `wanted` frames, the angles at its first key frame. False (no frames) for a path of fewer
  // than two key frames or one that could not be sampled.
  bool Start(const CCameraPath& path, int32_t wanted);
  int32_t GetFrameCount() const { return static_cast<int32_t>(m_points.size()); }
  const Point3D& GetPosition(int32_t frame) const { return m_points[static_cast<size_t>(frame)]; }
  // Moves the angles on to the next frame.
  void Advance();

  double m_upwardLookAngle = 0;
  double m_leanAngle = 0;
  double m_direction = 0;

 private:
  void ComputeSteps();
  double SegmentLength(size_t segment) const;

  std::vector<CameraKeyframe> m_keyframes;
  std::vector<Point3D> m_points;
  double m_length = 0;  // the key frames' polygon
  size_t m_segment = 0;
  int32_t m_segmentFrame = 0;
  double m_steps[3] = {0, 0, 0};  // upward look, lean, direction
};
