// A camera's flight along a camera path, frame by frame, and the names of the frames recorded from it.
#include "render/CameraMotion.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "foundation/Angles.h"
#include "foundation/Distances.h"
#include "foundation/TextUtils.h"
#include "render/CameraPath.h"

namespace {

constexpr char kAngleError[] = "Angle Error";
constexpr char kSegmentError[] = "ERROR";
constexpr size_t kFrameNameDigits = 8;
constexpr size_t kLongestPrefix = 3;
constexpr double kFewestFrames = 1e-7;

// Takes the angle by value because NormalizeAngle changes its argument in place, so the caller's
// angle stays as it was.
double Normalized(double a) {
  NormalizeAngle(a);
  return a;
}

}  // namespace

// AngleDifference supplies only the size of the turn; the sign is found by trying both ways and
// keeping the one that lands on a. For a = 350 and b = 10 with a difference of 20, 10 + 20 misses,
// while 10 - 20 normalizes to 350, so the step is -20.
double CameraAngleStep(double a, double b) {
  const double r = AngleDifference(a, b);
  // The tolerance grows with the angle, from 1e-7 at 0 to about 3.6e-5 at 359, to absorb rounding
  // in the normalized sum.
  const double tolerance = (std::fabs(a) + 1) * 1e-7;
  if (std::fabs(Normalized(b + r) - a) <= tolerance) return r;
  if (std::fabs(Normalized(b - r) - a) <= tolerance) return -r;
  ShowMessageText(kAngleError, MB_OK | MB_ICONINFORMATION);
  return 0;
}

bool MakeFrameFileName(std::string& out, const std::string& prefix, const std::string& chosenPath, int32_t frame) {
  // The platform's paths may carry either separator.
  const size_t separator = chosenPath.find_last_of("\\/");
  if (separator == std::string::npos) return false;
  out.assign(chosenPath, 0, separator + 1);
  out += prefix;
  // A prefix of "abc" leaves width 5, so frame 12 becomes "abc00012.bmp". The width is a minimum:
  // a longer number is written whole.
  const int width = prefix.size() < kFrameNameDigits ? static_cast<int>(kFrameNameDigits - prefix.size()) : 0;
  char number[32];
  std::snprintf(number, sizeof number, "%*d", width, frame);
  out += number;
  out += ".bmp";
  // The scan starts behind the separator so that blanks in the folder name survive; blanks in the
  // prefix turn into zeros as well.
  for (size_t i = separator + 1; i < out.size(); ++i)
    if (out[i] == ' ') out[i] = '0';
  return true;
}

std::string FramePrefix(const std::string& chosenPath) {
  const size_t separator = chosenPath.find_last_of("\\/");
  const std::string name = separator == std::string::npos ? chosenPath : chosenPath.substr(separator + 1);
  // Without a dot, find gives npos and the minimum is 3. "flight.bmp" gives "fli", "a.bmp" gives
  // "a".
  return name.substr(0, std::min(name.find('.'), kLongestPrefix));
}

// The motion

bool CCameraMotion::Start(const CCameraPath& path, int32_t wanted) {
  m_keyframes = path.Keyframes();
  m_points.clear();
  if (m_keyframes.size() < 2) return false;
  // SamplePath takes the count by reference and may change it, so the test below looks at the
  // returned value.
  int32_t count = wanted;
  path.SamplePath(count, m_points);
  if (count <= 0) {
    m_points.clear();
    return false;
  }
  m_length = 0;
  for (size_t i = 0; i + 1 < m_keyframes.size(); ++i) m_length += SegmentLength(i);
  const CameraKeyframe& first = m_keyframes[0];
  m_upwardLookAngle = first.upwardLookAngle;
  m_leanAngle = first.leanAngle;
  m_direction = first.direction;
  m_segment = 0;
  m_segmentFrame = 0;
  // Must follow the reset of m_segment, which selects the pair of key frames the steps are taken
  // from.
  ComputeSteps();
  return true;
}

double CCameraMotion::SegmentLength(size_t segment) const {
  const CameraKeyframe &a = m_keyframes[segment], &b = m_keyframes[segment + 1];
  return PointDistance3D(Point3D{a.x, a.y, a.z}, Point3D{b.x, b.y, b.z});
}

void CCameraMotion::ComputeSteps() {
  const CameraKeyframe &from = m_keyframes[m_segment], &to = m_keyframes[m_segment + 1];
  // The target angle goes first: CameraAngleStep returns the turn from its second argument to its
  // first.
  m_steps[0] = CameraAngleStep(to.upwardLookAngle, from.upwardLookAngle);
  m_steps[1] = CameraAngleStep(to.leanAngle, from.leanAngle);
  m_steps[2] = CameraAngleStep(to.direction, from.direction);
}

void CCameraMotion::Advance() {
  // Key frames that all lie at one place leave no length to spread the turns over: the angles stay.
  if (m_keyframes.size() < 2 || !(m_length > 0)) return;
  const double frames = static_cast<double>(GetFrameCount());
  // With segments of length 3 and 1 and 8 frames, the shares are 6 and 2.
  const double share = SegmentLength(m_segment) / m_length * frames;
  if (std::floor(share) < m_segmentFrame) {
    m_segmentFrame = 0;
    // On the last segment the index stays put, because ComputeSteps reads key frame m_segment + 1
    // and would run past the end.
    if (m_segment + 2 >= m_keyframes.size())
      ShowMessageText(kSegmentError, MB_OK | MB_ICONINFORMATION);
    else
      ++m_segment;
    ComputeSteps();
  }
  // Worked out again because m_segment may just have moved on.
  const double segmentFrames = SegmentLength(m_segment) / m_length * frames;
  // Two successive key frames at one place give a segment of no frames; the test keeps the
  // division below from blowing up.
  if (std::fabs(segmentFrames) > kFewestFrames) {
    m_upwardLookAngle += m_steps[0] / segmentFrames;
    m_leanAngle += m_steps[1] / segmentFrames;
    m_direction += m_steps[2] / segmentFrames;
  }
  ++m_segmentFrame;
}
