// Tests of the uniform cubic B-spline sampling of camera paths.
#include "commands/CameraPathSampling.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <vector>

#include "foundation/LinkedList.h"
#include "model/CameraView.h"

namespace {

// Control and sample lists with their records, freed when the test ends.
struct PathLists {
  CLinkedList controls;
  CLinkedList* samples = nullptr;

  explicit PathLists(const std::vector<std::array<double, 3>>& points) {
    int32_t index = 0;
    for (const auto& p : points) {
      PathPoint* point = NewPathPoint();
      *point = {index++, p[0], p[1], p[2]};
      controls.Append(point);
    }
  }
  ~PathLists() {
    ForEachListItem<PathPoint>(&controls, [](PathPoint* p) { std::free(p); });
    controls.RemoveAll();
    if (samples) {
      ForEachListItem<PathPoint>(samples, [](PathPoint* p) { std::free(p); });
      samples->Destroy();
    }
  }
  std::vector<PathPoint> Samples() const {
    std::vector<PathPoint> out;
    ForEachListItem<const PathPoint>(samples, [&](const PathPoint* p) { out.push_back(*p); });
    return out;
  }
};

// The textbook uniform cubic B-spline: [t^3 t^2 t 1] M [P0 P1 P2 P3]^T with M = 1/6 [-1 3 -3 1; 3 -6 3 0; -3 0 3 0;
// 1 4 1 0].
double TextbookSpan(double t, double p0, double p1, double p2, double p3) {
  const double m[4][4] = {{-1, 3, -3, 1}, {3, -6, 3, 0}, {-3, 0, 3, 0}, {1, 4, 1, 0}};
  const double powers[4] = {t * t * t, t * t, t, 1};
  const double p[4] = {p0, p1, p2, p3};
  double sum = 0;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) sum += powers[r] * m[r][c] * p[c];
  return sum / 6;
}

const std::vector<std::array<double, 3>> kBentPath = {{-2, 1, 0.5}, {0, 0, 1},   {3, 1, 1.5},
                                                      {4, 5, 1},    {1, 7, 2.5}, {-1, 6, 2}};

}  // namespace

TEST(CameraPathSampling, RequestsSpreadOverTheSpans) {
  struct Case {
    int32_t m;
    int32_t requested;
    int32_t produced;
  };
  // Counts follow: the request raised to a multiple of m - 2, s = floor(R / (m - 3)) steps per span, one start.
  const Case cases[] = {{6, 100, 100}, {6, 20, 19}, {6, 0, 1}, {6, 1, 4}, {6, 4, 4}, {6, 5, 7}, {5, 3, 3}, {4, 7, 9}};
  for (const Case& c : cases) {
    PathLists lists(kBentPath);
    int32_t count = c.requested;
    ASSERT_EQ(SampleCubicBSpline(c.m, &lists.controls, count, &lists.samples), 0);
    EXPECT_EQ(count, c.produced) << "m " << c.m << " request " << c.requested;
    const std::vector<PathPoint> samples = lists.Samples();
    ASSERT_EQ(static_cast<int32_t>(samples.size()), c.produced);
    for (int32_t i = 0; i < count; ++i) EXPECT_EQ(samples[static_cast<size_t>(i)].index, i);
  }
}

TEST(CameraPathSampling, SamplesMatchTheTextbookBasisMatrix) {
  PathLists lists(kBentPath);
  int32_t count = 100;
  ASSERT_EQ(SampleCubicBSpline(6, &lists.controls, count, &lists.samples), 0);
  const std::vector<PathPoint> samples = lists.Samples();
  ASSERT_EQ(samples.size(), 100u);
  const int steps = 33;
  size_t k = 0;
  for (int span = 1; span <= 3; ++span)
    for (int j = span == 1 ? 0 : 1; j <= steps; ++j, ++k) {
      const double t = static_cast<double>(j) / steps;
      const auto& p0 = kBentPath[span - 1];
      const auto& p1 = kBentPath[span];
      const auto& p2 = kBentPath[span + 1];
      const auto& p3 = kBentPath[span + 2];
      EXPECT_NEAR(samples[k].x, TextbookSpan(t, p0[0], p1[0], p2[0], p3[0]), 1e-12);
      EXPECT_NEAR(samples[k].y, TextbookSpan(t, p0[1], p1[1], p2[1], p3[1]), 1e-12);
      EXPECT_NEAR(samples[k].z, TextbookSpan(t, p0[2], p1[2], p2[2], p3[2]), 1e-12);
    }
}

TEST(CameraPathSampling, EvenlySpacedCollinearPointsGiveSamplesOnTheLine) {
  // Evenly spaced points on a line are reproduced exactly by the B-spline: the curve is the line itself, from the
  // second control point to the second last, at even steps.
  std::vector<std::array<double, 3>> line;
  for (int i = 0; i < 6; ++i) line.push_back({1.0 + 2.0 * i, -1.0 + 0.5 * i, 3.0 - i});
  PathLists lists(line);
  int32_t count = 20;
  ASSERT_EQ(SampleCubicBSpline(6, &lists.controls, count, &lists.samples), 0);
  const std::vector<PathPoint> samples = lists.Samples();
  ASSERT_EQ(count, 19);
  for (size_t k = 0; k < samples.size(); ++k) {
    const double u = 1.0 + static_cast<double>(k) / 6;  // the parameter along the control indices
    EXPECT_NEAR(samples[k].x, 1.0 + 2.0 * u, 1e-12);
    EXPECT_NEAR(samples[k].y, -1.0 + 0.5 * u, 1e-12);
    EXPECT_NEAR(samples[k].z, 3.0 - u, 1e-12);
  }
}

TEST(CameraPathSampling, TooFewControlPointsGiveNoSamples) {
  for (int32_t m = 0; m <= 3; ++m) {
    std::vector<std::array<double, 3>> points(static_cast<size_t>(m), {1, 2, 3});
    PathLists lists(points);
    int32_t count = 50;
    EXPECT_EQ(SampleCubicBSpline(m, &lists.controls, count, &lists.samples), 0);
    EXPECT_EQ(count, 0) << m;
    EXPECT_TRUE(lists.Samples().empty());
  }
  // A count larger than the list holds is refused the same way.
  PathLists lists(kBentPath);
  int32_t count = 10;
  EXPECT_EQ(SampleCubicBSpline(9, &lists.controls, count, &lists.samples), 0);
  EXPECT_EQ(count, 0);
}

TEST(CameraPathSampling, NoControlListIsAnError) {
  int32_t count = 10;
  CLinkedList* samples = nullptr;
  EXPECT_EQ(SampleCubicBSpline(6, nullptr, count, &samples), 1);
  EXPECT_EQ(samples, nullptr);
  EXPECT_EQ(count, 10);
}

TEST(CameraPathSampling, AppendsToAGivenList) {
  PathLists lists(kBentPath);
  lists.samples = CLinkedList::Create();
  int32_t count = 4;
  ASSERT_EQ(SampleCubicBSpline(6, &lists.controls, count, &lists.samples), 0);
  int32_t again = 4;
  ASSERT_EQ(SampleCubicBSpline(6, &lists.controls, again, &lists.samples), 0);
  EXPECT_EQ(lists.samples->GetCount(), 8);
}

TEST(CameraPathSampling, AKeyframePathRunsFromTheFirstKeyframeToTheLast) {
  const std::vector<CameraKeyframe> keyframes = {{0, 0, 90, 0, 0, 1.8}, {0, 0, 90, 4, 1, 1.8}, {0, 0, 90, 6, 5, 2.4}};
  // 100 wanted: raised to 102, a multiple of the three key frames, 51 steps in each of the two spans, and the start.
  int32_t count = 100;
  const std::vector<Point3D> points = SampleKeyframePath(keyframes, count);
  ASSERT_EQ(count, 103);
  ASSERT_EQ(points.size(), 103u);
  EXPECT_NEAR(points.front().x, 0, 1e-12);
  EXPECT_NEAR(points.front().y, 0, 1e-12);
  EXPECT_NEAR(points.front().z, 1.8, 1e-12);
  EXPECT_NEAR(points.back().x, 6, 1e-12);
  EXPECT_NEAR(points.back().y, 5, 1e-12);
  EXPECT_NEAR(points.back().z, 2.4, 1e-12);
}

TEST(CameraPathSampling, AKeyframePathNeedsTwoKeyframes) {
  for (size_t n : {0u, 1u}) {
    const std::vector<CameraKeyframe> keyframes(n, CameraKeyframe{0, 0, 90, 1, 2, 3});
    int32_t count = 20;
    EXPECT_TRUE(SampleKeyframePath(keyframes, count).empty());
    EXPECT_EQ(count, 0);
  }
  // Two give one span from the first to the second.
  int32_t count = 2;
  const std::vector<Point3D> points = SampleKeyframePath({{0, 0, 0, 0, 0, 0}, {0, 0, 0, 2, 0, 0}}, count);
  ASSERT_EQ(count, 3);
  EXPECT_NEAR(points[1].x, 1, 1e-12);
}
