// Speed of the renderers on grids of boxes over 1, 5 and 20 storeys (about 1,000, 10,000 and 100,000 faces):
// the ray tracer's rays per second with shadows off and on, one and eight lights and in fast mode, against a
// reference written here that tests every face of the scene for every ray; a 640 × 480 picture of the 20-storey
// grid; setting pixels into a memory bitmap against plain stores into a vector; and a frame of the perspective wire
// view. The aims: at least 10 times the reference from 10,000 faces on, the 640 × 480 picture under 10 s, pixels at
// a quarter of the plain stores at least, the 100,000-face wire frame under 0.5 s.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "bench/BoxGridScene.h"
#include "bench/ThreadCpuClock.h"
#include "foundation/PolygonOps.h"
#include "model/3DScene.h"
#include "model/ObjectSettings.h"
#include "platform/framework.h"
#include "render/RayTracer.h"
#include "render/RenderFrame.h"
#include "render/WireView.h"

namespace {

using namespace benchgrid;

// The reference: the nearest of every face of the scene, each tested on its plane, bounds and outline.
double BruteForceNearest(const C3DScene& scene, const Point3D& d) {
  double nearest = 1.5e200;
  for (const auto& storey : scene.GetStoreys())
    for (const auto& group : storey->m_groups)
      for (const auto& face : group->m_faces) {
        if (face->IsDisabled()) continue;
        const double k = face->m_plane[0] * d.x + face->m_plane[1] * d.y + face->m_plane[2] * d.z;
        if (std::fabs(k) < 1e-5) continue;
        const double t = -face->m_plane[3] / k;
        if (t < 0 || t >= nearest) continue;
        Point2D q{0, 0};
        ProjectPoint(face->m_dropAxis, Point3D{t * d.x, t * d.y, t * d.z}, q);
        if (q.x < face->m_minU || q.x > face->m_maxU || q.y < face->m_minV || q.y > face->m_maxV) continue;
        if (face->m_rectangular ||
            PointInPolygon(q, face->m_projected.data(), static_cast<int32_t>(face->m_projected.size())))
          nearest = t;
      }
  return nearest;
}

// Rays per second of the tracer over a 160 × 120 picture, and of the reference over every 8th of its rays.
void BM_RayTracer(benchmark::State& state) {
  const auto storeys = static_cast<int32_t>(state.range(0));
  const bool shadows = state.range(1) != 0;
  const auto lights = static_cast<int32_t>(state.range(2));
  const bool fast = state.range(3) != 0;
  constexpr int32_t kWidth = 160, kHeight = 120;
  double tracedRays = 0, tracerSeconds = 0, referenceRays = 0, referenceSeconds = 0, faces = 0;
  for (auto _ : state) {
    state.PauseTiming();
    AimAtGrid(storeys, kWidth, kHeight, shadows, fast);
    std::unique_ptr<C3DScene> scene = GridScene(0, storeys, lights);
    faces = static_cast<double>(FaceCount(*scene));
    scene->Prepare();
    state.ResumeTiming();
    const auto start = ThreadCpuClock::now();
    CRayTracer tracer(*scene);
    std::vector<COLORREF> row;
    for (int32_t r = 0; r < kHeight; ++r) tracer.TraceRow(r, row);
    tracerSeconds += std::chrono::duration<double>(ThreadCpuClock::now() - start).count();
    tracedRays += fast ? kWidth * kHeight / 2.0 : kWidth * kHeight;
    state.PauseTiming();
    const auto referenceStart = ThreadCpuClock::now();
    double sum = 0;
    for (int32_t r = 0; r < kHeight; r += 8)
      for (int32_t c = 0; c < kWidth; c += 8) {
        sum += BruteForceNearest(*scene, tracer.PixelDirection(c, r));
        referenceRays += 1;
      }
    benchmark::DoNotOptimize(sum);
    referenceSeconds += std::chrono::duration<double>(ThreadCpuClock::now() - referenceStart).count();
    state.ResumeTiming();
  }
  const double tracerRate = tracedRays / tracerSeconds, referenceRate = referenceRays / referenceSeconds;
  state.counters["faces"] = faces;
  state.counters["rays_per_s"] = tracerRate;
  state.counters["every_face_rays_per_s"] = referenceRate;
  state.counters["x_every_face"] = tracerRate / referenceRate;
  std::printf("ray tracer, %d storeys (%.0f faces), shadows %s, %d lights%s: %.0f rays/s, %.1f x the every-face "
              "reference (%.0f rays/s)\n",
              storeys, faces, shadows ? "on" : "off", lights, fast ? ", fast" : "", tracerRate,
              tracerRate / referenceRate, referenceRate);
}

void TracerCases(benchmark::internal::Benchmark* b) {
  for (int64_t storeys : {1, 5, 20}) {
    b->Args({storeys, 0, 1, 0});
    b->Args({storeys, 1, 1, 0});
    b->Args({storeys, 0, 8, 0});
    b->Args({storeys, 1, 8, 0});
    b->Args({storeys, 0, 1, 1});
  }
}

// The whole 640 × 480 picture of the 20-storey grid with shadows off, preparation included.
void BM_RayTracerPicture(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    AimAtGrid(20, 640, 480, false, false);
    std::unique_ptr<C3DScene> scene = GridScene(0, 20, 1);
    state.ResumeTiming();
    scene->Prepare();
    CRayTracer tracer(*scene);
    std::vector<COLORREF> row;
    for (int32_t r = 0; r < 480; ++r) tracer.TraceRow(r, row);
    benchmark::DoNotOptimize(row.data());
  }
  std::printf("ray tracer, 640 x 480 of 20 storeys, shadows off: aim under 10 s\n");
}

// SetPixel into a memory bitmap, against a plain store of each pixel into a vector.
void BM_SetPixel(benchmark::State& state) {
  Program();
  constexpr int32_t kWidth = 640, kHeight = 480;
  HDC screen = ::GetDC(nullptr);
  HDC memory = ::CreateCompatibleDC(screen);
  HBITMAP bitmap = ::CreateCompatibleBitmap(screen, kWidth, kHeight);
  HGDIOBJ old = ::SelectObject(memory, bitmap);
  std::vector<uint32_t> plain(static_cast<size_t>(kWidth) * kHeight);
  double pixels = 0, setSeconds = 0, plainSeconds = 0;
  for (auto _ : state) {
    const auto start = ThreadCpuClock::now();
    for (int32_t y = 0; y < kHeight; ++y)
      for (int32_t x = 0; x < kWidth; ++x) ::SetPixel(memory, x, y, RGB(x & 0xFF, y & 0xFF, (x + y) & 0xFF));
    setSeconds += std::chrono::duration<double>(ThreadCpuClock::now() - start).count();
    const auto plainStart = ThreadCpuClock::now();
    for (int32_t y = 0; y < kHeight; ++y)
      for (int32_t x = 0; x < kWidth; ++x)
        plain[static_cast<size_t>(y) * kWidth + x] = RGB(x & 0xFF, y & 0xFF, (x + y) & 0xFF);
    benchmark::DoNotOptimize(plain.data());
    benchmark::ClobberMemory();
    plainSeconds += std::chrono::duration<double>(ThreadCpuClock::now() - plainStart).count();
    pixels += kWidth * kHeight;
  }
  ::SelectObject(memory, old);
  ::DeleteObject(bitmap);
  ::DeleteDC(memory);
  ::ReleaseDC(nullptr, screen);
  const double setRate = pixels / setSeconds, plainRate = pixels / plainSeconds;
  state.counters["pixels_per_s"] = setRate;
  state.counters["vector_pixels_per_s"] = plainRate;
  state.counters["x_vector"] = setRate / plainRate;
  std::printf("SetPixel: %.3g pixels/s, %.2f of plain vector stores (%.3g pixels/s); aim at least 0.25\n", setRate,
              setRate / plainRate, plainRate);
}

// One frame of the perspective wire view, 640 × 480.
void BM_WireView(benchmark::State& state) {
  const auto storeys = static_cast<int32_t>(state.range(0));
  AimAtGrid(storeys, 640, 480, false, false);
  std::unique_ptr<C3DScene> scene = GridScene(1, storeys, 1);
  CRenderFrame* window = EnsureResultWindow(*scene);
  for (auto _ : state) DrawWireFaces(*scene);
  state.counters["faces"] = static_cast<double>(FaceCount(*scene));
  if (window) {
    window->m_askToSave = 0;
    window->Close();
  }
  std::printf("wire view, %d storeys: aim under 0.5 s a frame at 100,000 faces\n", storeys);
}

}  // namespace

BENCHMARK(BM_RayTracer)->Apply(TracerCases)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_RayTracerPicture)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_SetPixel)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_WireView)->Arg(1)->Arg(5)->Arg(20)->Unit(benchmark::kMillisecond)->Iterations(3);
