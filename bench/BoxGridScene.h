// The renderers' benchmark scenes: grids of closed boxes over 1, 5 and 20 storeys (about 1,000, 10,000 and 100,000
// faces), the render settings that look at them from in front and a little above, and the program they need.
#pragma once

#include <cstdint>
#include <memory>

#include "bench/ProgramFixture.h"
#include "model/3DScene.h"
#include "model/ObjectSettings.h"

namespace benchgrid {

inline CBenchProgram& Program() {
  static CBenchProgram program;
  return program;
}

inline constexpr double kSpacing = 3.0;  // box to box, and storey to storey
inline constexpr double kBoxSide = 1.0;
inline constexpr double kBoxHeight = 2.5;

// Boxes per side of a storey: 13 × 13 boxes of 6 faces on one storey, 18 × 18 on five, 29 × 29 on twenty.
inline int32_t BoxesPerSide(int32_t storeys) { return storeys >= 20 ? 29 : storeys >= 5 ? 18 : 13; }

inline void AddBox(C3DScene& scene, double x, double y, double z) {
  scene.BeginGroup();
  const double X = x + kBoxSide, Y = y + kBoxSide, Z = z + kBoxHeight;
  const Point3D faces[6][4] = {
      {{x, y, z}, {X, y, z}, {X, Y, z}, {x, Y, z}}, {{x, y, Z}, {X, y, Z}, {X, Y, Z}, {x, Y, Z}},
      {{x, y, z}, {X, y, z}, {X, y, Z}, {x, y, Z}}, {{x, Y, z}, {X, Y, z}, {X, Y, Z}, {x, Y, Z}},
      {{x, y, z}, {x, Y, z}, {x, Y, Z}, {x, y, Z}}, {{X, y, z}, {X, Y, z}, {X, Y, Z}, {X, y, Z}},
  };
  for (const auto& quad : faces) {
    auto face = C3DFace::Create(4);
    for (int i = 0; i < 4; ++i) face->m_vertices[i] = quad[i];
    face->m_red = 200;
    face->m_green = 160;
    face->m_blue = 120;
    face->m_rectangular = 1;
    scene.AddFace(std::move(face), nullptr, false);
  }
}

// The render settings for a picture of the grid from in front of it, a little above its middle.
inline void AimAtGrid(int32_t storeys, int32_t width, int32_t height, bool shadows, bool fast) {
  Program();
  const double side = BoxesPerSide(storeys) * kSpacing;
  CRenderSettings& s = g_objectSettings->m_render;
  s.m_imageWidth = width;
  s.m_imageHeight = height;
  s.m_cameraX = side / 2;
  s.m_cameraY = -side;
  s.m_cameraZ = storeys * kSpacing * 0.6 + 2;
  s.m_angleAboutX = -12;
  s.m_angleAboutY = 0;
  s.m_angleAboutZ = 0;
  s.m_shadows = shadows ? 1 : 0;
  s.m_approximateShadows = 0;
  s.m_antiAlias = 1;
  s.m_fog = 0;
  s.m_night = 0;
  s.m_fastRender = fast ? 1 : 0;
}

inline std::unique_ptr<C3DScene> GridScene(int32_t mode, int32_t storeys, int32_t lights) {
  auto scene = std::make_unique<C3DScene>(mode, "HIZ");
  const int32_t n = BoxesPerSide(storeys);
  for (int32_t s = 0; s < storeys; ++s) {
    scene->BeginStorey();
    for (int32_t i = 0; i < n; ++i)
      for (int32_t j = 0; j < n; ++j) AddBox(*scene, i * kSpacing, j * kSpacing, s * kSpacing);
  }
  // The sun is the first light; the others hang over the grid.
  for (int32_t l = 1; l < lights; ++l) {
    auto light = std::make_unique<C3DLight>();
    light->m_position = Point3D{n * kSpacing * (l % 3) / 2, n * kSpacing * (l % 2), storeys * kSpacing + 5};
    light->m_reach = 20;
    light->m_cutOff = 1e6;
    light->m_red = light->m_green = light->m_blue = 0.3;
    scene->AddLight(std::move(light));
  }
  return scene;
}

inline size_t FaceCount(const C3DScene& scene) {
  size_t count = 0;
  for (const auto& storey : scene.GetStoreys())
    for (const auto& group : storey->m_groups) count += group->m_faces.size();
  return count;
}

}  // namespace benchgrid
