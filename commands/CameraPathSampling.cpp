// Sampling of a camera path's control polygon as a uniform cubic B-spline, the positions a camera flies along.
#include "commands/CameraPathSampling.h"

#include <cstdlib>
#include <initializer_list>
#include <vector>

#include "foundation/LinkedList.h"
#include "model/CameraView.h"

PathPoint* NewPathPoint() { return static_cast<PathPoint*>(std::calloc(1, sizeof(PathPoint))); }

namespace {

// One coordinate of a span in power form C + t(I + t(A + tE)); the factors are those of the uniform cubic B-spline
// basis matrix applied to four consecutive control values.
struct SpanCubic {
  double c, i, a, e;
  SpanCubic(double p0, double p1, double p2, double p3)
      : c((p0 + 4 * p1 + p2) / 6), i((p2 - p0) / 2), a((p0 - 2 * p1 + p2) / 2), e((3 * (p1 - p2) - p0 + p3) / 6) {}
  double At(double t) const { return c + t * (i + t * (a + t * e)); }
};

}  // namespace

int SampleCubicBSpline(int32_t m, const CLinkedList* controls, int32_t& count, CLinkedList** samples) {
  if (!controls || !samples) return 1;
  const int32_t requested = count < 0 ? 0 : count;
  count = 0;
  // Four control points make the least span; a shorter path has no curve and the caller takes it as no samples.
  if (m < 4 || controls->GetCount() < m) return 0;
  std::vector<const PathPoint*> p;
  p.reserve(static_cast<size_t>(m));
  ForEachListItem<const PathPoint>(controls, [&](const PathPoint* point) {
    if (static_cast<int32_t>(p.size()) < m) p.push_back(point);
  });
  for (const PathPoint* point : p)
    if (!point) return 0;
  if (!*samples) *samples = CLinkedList::Create();
  if (!*samples) return 0;

  const int32_t perMultiple = m - 2;
  const int32_t r = (requested + perMultiple - 1) / perMultiple * perMultiple;
  const int32_t steps = r / (m - 3);
  for (int32_t span = 1; span <= m - 3; ++span) {
    const PathPoint &p0 = *p[span - 1], &p1 = *p[span], &p2 = *p[span + 1], &p3 = *p[span + 2];
    const SpanCubic cx(p0.x, p1.x, p2.x, p3.x);
    const SpanCubic cy(p0.y, p1.y, p2.y, p3.y);
    const SpanCubic cz(p0.z, p1.z, p2.z, p3.z);
    // The first span also gives its start; every later span starts where the previous one ended.
    for (int32_t j = span == 1 ? 0 : 1; j <= steps; ++j) {
      const double t = steps > 0 ? static_cast<double>(j) / steps : 0.0;
      PathPoint* sample = NewPathPoint();
      if (!sample) return 0;
      sample->index = count;
      sample->x = cx.At(t);
      sample->y = cy.At(t);
      sample->z = cz.At(t);
      const int32_t before = (*samples)->GetCount();
      if ((*samples)->Append(sample) == before) {  // out of memory: the samples so far stand
        std::free(sample);
        return 0;
      }
      ++count;
    }
    if (steps == 0) break;
  }
  return 0;
}

std::vector<Point3D> SampleKeyframePath(const std::vector<CameraKeyframe>& keyframes, int32_t& count) {
  std::vector<Point3D> points;
  const int32_t wanted = count;
  count = 0;
  const size_t n = keyframes.size();
  if (n < 2) return points;
  CLinkedList* controls = CLinkedList::Create();
  CLinkedList* samples = nullptr;
  if (!controls) return points;
  const auto append = [&](double x, double y, double z) {
    PathPoint* point = NewPathPoint();
    if (!point) return;
    point->index = controls->GetCount();
    point->x = x;
    point->y = y;
    point->z = z;
    if (controls->Append(point) == point->index) std::free(point);
  };
  const CameraKeyframe &k0 = keyframes[0], &k1 = keyframes[1], &kl = keyframes[n - 1], &kp = keyframes[n - 2];
  append(2 * k0.x - k1.x, 2 * k0.y - k1.y, 2 * k0.z - k1.z);
  for (const CameraKeyframe& k : keyframes) append(k.x, k.y, k.z);
  append(2 * kl.x - kp.x, 2 * kl.y - kp.y, 2 * kl.z - kp.z);
  int32_t made = wanted;
  // A control point lost to memory leaves the list short, and the sampler then makes nothing.
  if (SampleCubicBSpline(static_cast<int32_t>(n) + 2, controls, made, &samples) == 0 && samples) {
    ForEachListItem<const PathPoint>(samples, [&](const PathPoint* sample) {
      points.push_back(Point3D{sample->x, sample->y, sample->z});
    });
    count = static_cast<int32_t>(points.size());
  }
  for (CLinkedList* list : {controls, samples}) {
    if (!list) continue;
    while (list->GetCount() > 0) std::free(list->RemoveHead());
    list->Destroy();
  }
  return points;
}
