// Speed of the OpenGL renderer on OSMesa's software rasterizer: a 640 × 480 frame of grids of boxes over 1, 5 and 20
// storeys (about 1,000, 10,000 and 100,000 faces), textured and not, as a wire frame (draw mode 0) and shaded (draw
// mode 2), with the ratio to the ray tracer's time for the same picture; and frames of regular column-and-beam
// buildings of about as many faces, with the scene rebuilt from the model and without. The aims: the 100,000-face
// frame without a rebuild under 1 s, and at least 5 times faster than the ray tracer on it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

#include "bench/BoxGridScene.h"
#include "bench/RegularBuilding.h"
#include "bench/ThreadCpuClock.h"
#include "model/3DScene.h"
#include "model/ObjectSettings.h"
#include "render/OpenGLRenderer.h"
#include "render/RayTracer.h"
#include "render/RenderFrame.h"
#include "render/Texture.h"

namespace {

using namespace benchgrid;

constexpr int32_t kFrameWidth = 640, kFrameHeight = 480;

// A 64 × 64 texture of 24 bits in two shades, a metre each way.
std::shared_ptr<CTexture> BenchTexture() {
  auto texture = std::make_shared<CTexture>();
  texture->m_width = texture->m_height = 64;
  texture->m_rowSize = 64 * 3;
  texture->m_rowCount = 64;
  texture->m_is24Bit = 1;
  texture->m_failed = 0;
  texture->m_pixels.resize(64 * 64 * 3);
  for (size_t i = 0; i < texture->m_pixels.size(); ++i)
    texture->m_pixels[i] = static_cast<BYTE>(((i / 3) / 8 + (i / 3) / 512) % 2 ? 200 : 90);
  return texture;
}

// Every face of the scene under the texture, its axes along its first edge.
void CoverWithTexture(C3DScene& scene, const std::shared_ptr<CTexture>& texture) {
  scene.Textures().push_back(texture);
  for (const auto& storey : scene.GetStoreys())
    for (const auto& group : storey->m_groups)
      for (const auto& face : group->m_faces) {
        const Point3D& a = face->m_vertices[0];
        const Point3D& b = face->m_vertices[1];
        face->m_texture = texture.get();
        face->m_textureOrigin = a;
        face->m_textureU = Point3D{b.x - a.x, b.y - a.y, b.z - a.z};
      }
}

// The ray tracer's seconds for the 640 × 480 picture of the grid, preparation included, measured once a grid.
double RayTracerSeconds(int32_t storeys) {
  static std::map<int32_t, double> measured;
  const auto known = measured.find(storeys);
  if (known != measured.end()) return known->second;
  AimAtGrid(storeys, kFrameWidth, kFrameHeight, false, false);
  std::unique_ptr<C3DScene> scene = GridScene(0, storeys, 1);
  const auto start = ThreadCpuClock::now();
  scene->Prepare();
  CRayTracer tracer(*scene);
  std::vector<COLORREF> row;
  for (int32_t r = 0; r < kFrameHeight; ++r) tracer.TraceRow(r, row);
  benchmark::DoNotOptimize(row.data());
  const double seconds = std::chrono::duration<double>(ThreadCpuClock::now() - start).count();
  measured[storeys] = seconds;
  return seconds;
}

void CloseWindowOf(C3DScene& scene) {
  if (CRenderFrame* window = scene.m_resultWindow) {
    window->m_askToSave = 0;
    window->Close();
  }
}

// A frame of the prepared grid: the first draw prepares the scene, every timed one draws it as it is.
void BM_OpenGLGrid(benchmark::State& state) {
  const auto storeys = static_cast<int32_t>(state.range(0));
  const bool textured = state.range(1) != 0;
  const auto drawMode = static_cast<int32_t>(state.range(2));
  AimAtGrid(storeys, kFrameWidth, kFrameHeight, false, false);
  CRenderSettings& settings = g_objectSettings->m_render;
  settings.m_openGLDrawMode = drawMode;
  settings.m_openGLTextureMode = textured ? 2 : 0;
  settings.m_openGLShading = 0;
  std::unique_ptr<C3DScene> scene = GridScene(RENDER_MODE_OPENGL, storeys, 1);
  if (textured) CoverWithTexture(*scene, BenchTexture());
  RenderOpenGL(*scene, nullptr, true);
  double seconds = 0, frames = 0;
  for (auto _ : state) {
    const auto start = ThreadCpuClock::now();
    RenderOpenGL(*scene, nullptr, false);
    seconds += std::chrono::duration<double>(ThreadCpuClock::now() - start).count();
    frames += 1;
  }
  const double frame = seconds / frames;
  state.counters["faces"] = static_cast<double>(FaceCount(*scene));
  CloseWindowOf(*scene);
  const double traced = RayTracerSeconds(storeys);
  state.counters["x_ray_tracer"] = traced / frame;
  std::printf("OpenGL, %d storeys (%zu faces), %s, draw mode %d: %.3f s a frame, %.1f x faster than the ray tracer "
              "(%.2f s); aim under 1 s and 5 x at 100,000 faces\n",
              storeys, FaceCount(*scene), textured ? "textured" : "untextured", drawMode, frame, traced / frame, traced);
}

void GridCases(benchmark::internal::Benchmark* b) {
  for (int64_t storeys : {1, 5, 20})
    for (int64_t textured : {0, 1})
      for (int64_t drawMode : {0, 2}) b->Args({storeys, textured, drawMode});
}

// Bays a side of the regular building of about 1,000, 10,000 and 100,000 faces on 1, 5 and 20 storeys.
int32_t BaysFor(int32_t storeys) { return storeys >= 20 ? 18 : storeys >= 5 ? 11 : 8; }

// A frame of a regular building, the scene rebuilt from the model each time (range 1 = 1) or drawn as it is.
void BM_OpenGLBuilding(benchmark::State& state) {
  const auto storeys = static_cast<int32_t>(state.range(0));
  const bool rebuild = state.range(1) != 0;
  Program();
  CProject* project = Program().NewProject();
  BuildRegularFrame(project, storeys, BaysFor(storeys), 5.0, 3.0);
  const double side = BaysFor(storeys) * 5.0;
  CRenderSettings& settings = g_objectSettings->m_render;
  settings.m_imageWidth = kFrameWidth;
  settings.m_imageHeight = kFrameHeight;
  settings.m_cameraX = side / 2;
  settings.m_cameraY = -side;
  settings.m_cameraZ = storeys * 3.0 * 0.6 + 2;
  settings.m_angleAboutX = -12;
  settings.m_angleAboutY = 0;
  settings.m_angleAboutZ = 0;
  settings.m_openGLDrawMode = 2;
  settings.m_openGLTextureMode = 0;
  settings.m_fog = 0;
  auto scene = std::make_unique<C3DScene>(RENDER_MODE_OPENGL, "HIZ");
  RenderOpenGL(*scene, project, true);
  const size_t faces = FaceCount(*scene);
  double seconds = 0, frames = 0;
  for (auto _ : state) {
    if (rebuild) {
      state.PauseTiming();
      CloseWindowOf(*scene);
      scene = std::make_unique<C3DScene>(RENDER_MODE_OPENGL, "HIZ");
      state.ResumeTiming();
    }
    const auto start = ThreadCpuClock::now();
    RenderOpenGL(*scene, project, rebuild);
    seconds += std::chrono::duration<double>(ThreadCpuClock::now() - start).count();
    frames += 1;
  }
  state.counters["faces"] = static_cast<double>(faces);
  CloseWindowOf(*scene);
  std::printf("OpenGL, regular building of %d storeys (%zu faces), %s: %.3f s a frame\n", storeys, faces,
              rebuild ? "rebuilt from the model" : "without a rebuild", seconds / frames);
}

}  // namespace

BENCHMARK(BM_OpenGLGrid)->Apply(GridCases)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OpenGLBuilding)
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({5, 0})
    ->Args({5, 1})
    ->Args({20, 0})
    ->Args({20, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
