// The ray tracer: one primary ray per pixel, the nearest face of the front lists, diffuse light from every light of
// the scene with optional shadows, an ambient part, textures, the ground and the sky, fog and brightness.
#include "render/RayTracer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "foundation/Angles.h"
#include "foundation/PolygonOps.h"
#include "foundation/TextUtils.h"
#include "platform/framework.h"
#include "render/RenderFrame.h"
#include "render/SceneBuilder.h"
#include "render/Texture.h"
#include "resources/render.h"
#include "resources/shared.h"
#include "ui/ProgressDlg.h"

namespace {

// Directions this close to lying in a plane do not meet it.
constexpr double kParallel = 1e-5;
// A ray that meets nothing is this far.
constexpr double kNothingHit = 1.5e200;
// The first see-through pane a ray passes tints the blue by this much, every further one by the second.
constexpr double kFirstPaneTint = 65;
constexpr double kNextPaneTint = 10;
// The sky's green and blue at the horizon, and how much they fall towards straight up.
constexpr double kSkyGreen = 160, kSkyGreenFall = 50;
constexpr double kSkyBlue = 230, kSkyBlueFall = 80;
constexpr double kNightSky = 0.25;
// A light gives 0.6 of its colour at its reach, and never more than 1.2.
constexpr double kReachIntensity = 0.6;
constexpr double kMostIntensity = 1.2;
// The ground texture is laid from this point of the plan, so that its tiles do not move with the eye.
constexpr double kGroundTextureOrigin = 10000;
// Brightness b raises a channel c by (c / 3 + 40) b.
constexpr double kBrightnessBase = 40;
// The groups' boxes are widened by this much before they go into the plan grid, more than the tolerance of the
// bounds, so that a ray grazing a box still finds it.
constexpr double kGridMargin = 1e-4;
constexpr int32_t kMostGridCells = 128;

double Dot(const Point3D& a, const Point3D& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// |trunc(value) mod size|: the texel a distance along a texture axis falls on.
int32_t WrapTexel(double value, int32_t size) {
  if (size <= 0 || !std::isfinite(value)) return 0;
  return static_cast<int32_t>(std::fabs(std::fmod(std::trunc(value), static_cast<double>(size))));
}

bool TextureLoaded(const CTexture* texture) { return texture && !texture->m_failed && texture->m_width > 0; }

// The texel of a face's texture at a point of the face.
int32_t FaceTexel(const C3DFace& face, const Point3D& p, BYTE& red, BYTE& green, BYTE& blue) {
  const CTexture& t = *face.m_texture;
  const Point3D local{p.x - face.m_textureOrigin.x, p.y - face.m_textureOrigin.y, p.z - face.m_textureOrigin.z};
  const int32_t column = WrapTexel(Dot(local, face.m_textureU) / t.m_surfaceWidth * t.m_width, t.m_width);
  const int32_t row = WrapTexel(Dot(local, face.m_textureV) / t.m_surfaceHeight * t.m_height, t.m_height);
  return t.GetTexel(column, row, red, green, blue);
}

// Whether the point of the face's plane lies on the face: outside its holes, within its bounds and its outline.
bool OnFace(const C3DScene& scene, const C3DFace& face, const Point3D& point) {
  Point2D q{0, 0};
  ProjectPoint(face.m_dropAxis, point, q);
  if (scene.PointInHoles(q, face)) return false;
  if (q.x < face.m_minU || q.x > face.m_maxU || q.y < face.m_minV || q.y > face.m_maxV) return false;
  return face.m_rectangular ||
         PointInPolygon(q, face.m_projected.data(), static_cast<int32_t>(face.m_projected.size()));
}

bool BoxIsEmpty(const Point3D& lo, const Point3D& hi) { return lo.x > hi.x || lo.y > hi.y || lo.z > hi.z; }

Point3D Minus(const Point3D& a, const Point3D& b) { return Point3D{a.x - b.x, a.y - b.y, a.z - b.z}; }

}  // namespace

// A plan grid over the object groups of one storey: each cell lists the groups whose boxes reach into it.
struct CRayTracer::StoreyGrid {
  const C3DStoreyGroup* storey = nullptr;
  std::vector<const C3DObjectGroup*> groups;
  Point3D lo{0, 0, 0}, hi{0, 0, 0};
  double cellX = 1, cellY = 1;
  int32_t columns = 1, rows = 1;
  std::vector<std::vector<int32_t>> cells;
  std::vector<uint32_t> seen;
};

CRayTracer::CRayTracer(C3DScene& scene) : m_scene(scene) {
  for (const auto& storey : scene.GetStoreys()) {
    auto grid = std::make_unique<StoreyGrid>();
    grid->storey = storey.get();
    bool any = false;
    for (const auto& group : storey->m_groups) {
      if (BoxIsEmpty(group->m_min, group->m_max)) continue;
      const Point3D lo = group->m_min, hi = group->m_max;
      if (!any) {
        grid->lo = lo;
        grid->hi = hi;
        any = true;
      }
      grid->lo = Point3D{std::min(grid->lo.x, lo.x), std::min(grid->lo.y, lo.y), std::min(grid->lo.z, lo.z)};
      grid->hi = Point3D{std::max(grid->hi.x, hi.x), std::max(grid->hi.y, hi.y), std::max(grid->hi.z, hi.z)};
      grid->groups.push_back(group.get());
    }
    if (any) {
      auto widen = [](double& lo, double& hi) {
        lo -= kGridMargin + std::fabs(lo) * 1e-6;
        hi += kGridMargin + std::fabs(hi) * 1e-6;
      };
      widen(grid->lo.x, grid->hi.x);
      widen(grid->lo.y, grid->hi.y);
      widen(grid->lo.z, grid->hi.z);
      const double sizeX = grid->hi.x - grid->lo.x, sizeY = grid->hi.y - grid->lo.y;
      // About one group a cell, the cells as square as the storey allows.
      const double count = static_cast<double>(grid->groups.size());
      const double side = std::sqrt(sizeX * sizeY / std::max(count, 1.0));
      grid->columns = std::clamp(static_cast<int32_t>(sizeX / std::max(side, 1e-9)), 1, kMostGridCells);
      grid->rows = std::clamp(static_cast<int32_t>(sizeY / std::max(side, 1e-9)), 1, kMostGridCells);
      grid->cellX = sizeX / grid->columns;
      grid->cellY = sizeY / grid->rows;
      grid->cells.resize(static_cast<size_t>(grid->columns) * static_cast<size_t>(grid->rows));
      for (size_t g = 0; g < grid->groups.size(); ++g) {
        const C3DObjectGroup& group = *grid->groups[g];
        auto cell = [&](double v, double lo, double size, int32_t n) {
          return std::clamp(static_cast<int32_t>(std::floor((v - lo) / size)), 0, n - 1);
        };
        const double m = kGridMargin;
        const int32_t x0 = cell(group.m_min.x - m, grid->lo.x, grid->cellX, grid->columns);
        const int32_t x1 = cell(group.m_max.x + m, grid->lo.x, grid->cellX, grid->columns);
        const int32_t y0 = cell(group.m_min.y - m, grid->lo.y, grid->cellY, grid->rows);
        const int32_t y1 = cell(group.m_max.y + m, grid->lo.y, grid->cellY, grid->rows);
        for (int32_t y = y0; y <= y1; ++y)
          for (int32_t x = x0; x <= x1; ++x)
            grid->cells[static_cast<size_t>(y) * grid->columns + x].push_back(static_cast<int32_t>(g));
      }
      grid->seen.assign(grid->groups.size(), 0);
    }
    m_grids.push_back(std::move(grid));
  }
  m_rowAbove.assign(static_cast<size_t>(std::max(scene.m_width, 1)) * 3, 0.0);
}

CRayTracer::~CRayTracer() = default;

void CRayTracer::CollectGroups(const StoreyGrid& grid, const Point3D& o, const Point3D& d, double from, double to,
                               bool ordered) {
  m_candidates.clear();
  if (grid.groups.empty()) return;
  // The part of the ray inside the grid's box.
  const double origin[3] = {o.x, o.y, o.z}, dir[3] = {d.x, d.y, d.z};
  const double lo[3] = {grid.lo.x, grid.lo.y, grid.lo.z}, hi[3] = {grid.hi.x, grid.hi.y, grid.hi.z};
  for (int axis = 0; axis < 3; ++axis) {
    if (std::fabs(dir[axis]) < 1e-300) {
      if (origin[axis] < lo[axis] || origin[axis] > hi[axis]) return;
      continue;
    }
    double t1 = (lo[axis] - origin[axis]) / dir[axis], t2 = (hi[axis] - origin[axis]) / dir[axis];
    if (t1 > t2) std::swap(t1, t2);
    from = std::max(from, t1);
    to = std::min(to, t2);
    if (from > to) return;
  }
  auto& seen = const_cast<std::vector<uint32_t>&>(grid.seen);
  if (++m_stamp == 0) {
    for (const auto& g : m_grids) std::fill(g->seen.begin(), g->seen.end(), 0);
    m_stamp = 1;
  }
  std::vector<int32_t> found;
  auto visit = [&](int32_t x, int32_t y) {
    for (int32_t g : grid.cells[static_cast<size_t>(y) * grid.columns + x])
      if (seen[g] != m_stamp) {
        seen[g] = m_stamp;
        found.push_back(g);
      }
  };
  // Walk the plan cells the segment passes, from its entry to its exit.
  const double startX = o.x + from * d.x, startY = o.y + from * d.y;
  int32_t x = std::clamp(static_cast<int32_t>(std::floor((startX - grid.lo.x) / grid.cellX)), 0, grid.columns - 1);
  int32_t y = std::clamp(static_cast<int32_t>(std::floor((startY - grid.lo.y) / grid.cellY)), 0, grid.rows - 1);
  const double inf = std::numeric_limits<double>::infinity();
  const int32_t stepX = d.x > 0 ? 1 : -1, stepY = d.y > 0 ? 1 : -1;
  double nextX = inf, nextY = inf, deltaX = inf, deltaY = inf;
  if (std::fabs(d.x) > 1e-300) {
    nextX = (grid.lo.x + (x + (stepX > 0 ? 1 : 0)) * grid.cellX - o.x) / d.x;
    deltaX = grid.cellX / std::fabs(d.x);
  }
  if (std::fabs(d.y) > 1e-300) {
    nextY = (grid.lo.y + (y + (stepY > 0 ? 1 : 0)) * grid.cellY - o.y) / d.y;
    deltaY = grid.cellY / std::fabs(d.y);
  }
  for (int32_t steps = grid.columns + grid.rows + 2; steps > 0; --steps) {
    visit(x, y);
    if (nextX < nextY) {
      if (nextX > to) break;
      x += stepX;
      if (x < 0 || x >= grid.columns) break;
      nextX += deltaX;
    } else {
      if (nextY > to || nextY == inf) break;
      y += stepY;
      if (y < 0 || y >= grid.rows) break;
      nextY += deltaY;
    }
  }
  if (ordered) std::sort(found.begin(), found.end());
  for (int32_t g : found) m_candidates.push_back(grid.groups[g]);
}

// Primary rays

Point3D CRayTracer::PixelDirection(int32_t column, int32_t row) const {
  const C3DScene& s = m_scene;
  const Point3D camera{(column - s.m_halfWidth) * s.m_pixelSize, s.m_pixelPoint.y, (s.m_halfHeight - row) * s.m_pixelSize};
  const Point3D d = TransformDirection(camera, s.m_rotation);
  const double length = d.Length();
  return length > 0 ? Point3D{d.x / length, d.y / length, d.z / length} : d;
}

void CRayTracer::TracePrimaryRay(const Point3D& d) {
  m_red = m_green = m_blue = 0;
  double nearest = kNothingHit;
  double paneTint = 0, lastPane = kNothingHit;
  bool throughPane = false;
  const C3DFace* hit = nullptr;
  const C3DScene& s = m_scene;
  if (LineHitsBox(d, s.m_min, s.m_max)) {
    const bool severalStoreys = m_grids.size() >= 2;
    for (const auto& grid : m_grids) {
      if (severalStoreys && !LineHitsBox(d, grid->storey->m_min, grid->storey->m_max)) continue;
      CollectGroups(*grid, Point3D{0, 0, 0}, d, 0, nearest, true);
      for (const C3DObjectGroup* group : m_candidates) {
        if (!LineHitsBox(d, group->m_min, group->m_max)) continue;
        for (const C3DFace* face : group->m_frontFaces) {
          if (face->IsDisabled()) continue;
          const double k = face->m_plane[0] * d.x + face->m_plane[1] * d.y + face->m_plane[2] * d.z;
          if (std::fabs(k) < kParallel) continue;
          const double t = -face->m_plane[3] / k;
          if (t < 0 || !(t < nearest)) continue;
          const Point3D p{t * d.x, t * d.y, t * d.z};
          if (!OnFace(s, *face, p)) continue;
          if (face->m_transparent && SeeThroughTexel(*face, p) == SEE_THROUGH_INDEX) {
            throughPane = true;
            paneTint += paneTint == 0 ? kFirstPaneTint : kNextPaneTint;
            lastPane = t;
            continue;
          }
          nearest = t;
          hit = face;
        }
      }
    }
  }
  if (throughPane && nearest > lastPane) m_blue += paneTint;
  const bool shown = hit && nearest * d.z > s.m_groundBelowEye;
  m_hitFace = shown ? hit : nullptr;
  m_hitDistance = shown ? nearest : 0;
  if (shown) {
    ShadeFacePoint(*hit, Point3D{nearest * d.x, nearest * d.y, nearest * d.z});
  } else {
    ShadeBackground(d);
  }
}

void CRayTracer::ShadeFacePoint(const C3DFace& face, const Point3D& p) {
  m_surfaceRed = face.m_red;
  m_surfaceGreen = face.m_green;
  m_surfaceBlue = face.m_blue;
  if (TextureLoaded(face.m_texture)) {
    BYTE r = 0, g = 0, b = 0;
    FaceTexel(face, p, r, g, b);
    m_surfaceRed = r;
    m_surfaceGreen = g;
    m_surfaceBlue = b;
  }
  ShadePoint(face.m_id, p, face.m_eyeNormal);
}

void CRayTracer::ShadeBackground(const Point3D& d) {
  const C3DScene& s = m_scene;
  const double k = s.m_groundPlane.a * d.x + s.m_groundPlane.b * d.y + s.m_groundPlane.c * d.z;
  if (std::fabs(k) >= kParallel) {
    const double t = s.m_groundDistance / k;
    if (t >= 0) {
      const Point3D g{t * d.x, t * d.y, t * d.z};
      m_surfaceRed = GROUND_RED;
      m_surfaceGreen = GROUND_GREEN;
      m_surfaceBlue = GROUND_BLUE;
      const CTexture* ground = s.m_groundTexture;
      if (TextureLoaded(ground)) {
        const int32_t column = WrapTexel(
            (g.x + s.m_eye.x - kGroundTextureOrigin) / ground->m_surfaceWidth * ground->m_width, ground->m_width);
        const int32_t row = WrapTexel(
            (g.y + s.m_eye.y - kGroundTextureOrigin) / ground->m_surfaceHeight * ground->m_height, ground->m_height);
        BYTE r = 0, gr = 0, b = 0;
        ground->GetTexel(column, row, r, gr, b);
        m_surfaceRed = r;
        m_surfaceGreen = gr;
        m_surfaceBlue = b;
      }
      ShadePoint(0, g, s.m_groundNormal);
      return;
    }
  }
  if (s.m_fog) {
    m_red = s.m_fogRed;
    m_green = s.m_fogGreen;
    m_blue = s.m_fogBlue;
    FinishColour();
    return;
  }
  SkyColour(d);
  if (s.m_night) {
    m_red *= kNightSky;
    m_green *= kNightSky;
    m_blue *= kNightSky;
  }
  FinishColour();
}

void CRayTracer::SkyColour(const Point3D& d) {
  const CTexture* sky = m_scene.m_skyTexture.get();
  if (!TextureLoaded(sky)) {
    m_green += kSkyGreen - kSkyGreenFall * d.z;
    m_blue += kSkyBlue - kSkyBlueFall * d.z;
    return;
  }
  const int32_t column = WrapTexel(LineAngle(d.x, d.y, 0, 0) / 360.0 * sky->m_width, sky->m_width);
  const int32_t row = WrapTexel(sky->m_height * std::fabs(d.z), sky->m_height);
  BYTE r = 0, g = 0, b = 0;
  sky->GetTexel(column, row, r, g, b);
  m_red = r;
  m_green = g;
  m_blue = b;
}

// Light

void CRayTracer::ShadePoint(int32_t faceId, const Point3D& p, const Point3D& n) {
  for (const auto& light : m_scene.GetLights()) AddLightContribution(*light, faceId, p, n);
  const C3DScene& s = m_scene;
  m_red += s.m_ambient * m_surfaceRed;
  m_green += s.m_ambient * m_surfaceGreen;
  m_blue += s.m_ambient * m_surfaceBlue;
  if (s.m_fog) {
    const double distance = p.Length();
    if (distance > s.m_fogStart) {
      const double g = distance >= s.m_fogEnd ? 1.0 : (distance - s.m_fogStart) / (s.m_fogEnd - s.m_fogStart);
      m_red = g * s.m_fogRed + (1 - g) * m_red;
      m_green = g * s.m_fogGreen + (1 - g) * m_green;
      m_blue = g * s.m_fogBlue + (1 - g) * m_blue;
    }
  }
  FinishColour();
}

bool SpotFactor(const C3DLight& light, double& factor, const Point3D& toLight) {
  switch (light.m_type) {
    case LIGHT_POINT:
      return true;
    case LIGHT_DIRECTED:
    case LIGHT_CONE: {
      const double k = -Dot(light.m_direction, toLight);
      if (k <= 0) return false;
      if (light.m_type == LIGHT_CONE && k <= light.m_cosHalfAngle) return false;
      factor *= std::pow(k, light.m_exponent);
      return true;
    }
    default:
      return false;
  }
}

void CRayTracer::AddLightContribution(C3DLight& light, int32_t faceId, const Point3D& p, const Point3D& n) {
  Ray3D ray{};
  // A light on the point itself lights nothing there: it has no direction.
  if (Ray3DFromPoints(light.m_position, p, ray) != STATUS_DONE || ray.Normalize() != STATUS_DONE) return;
  const Point3D& D = ray.direction;
  double s = 0;
  if (std::fabs(D.x) > kParallel)
    s = (p.x - light.m_position.x) / D.x;
  else if (std::fabs(D.y) > kParallel)
    s = (p.y - light.m_position.y) / D.y;
  else
    s = (p.z - light.m_position.z) / D.z;
  if (s > light.m_cutOff) return;
  const Point3D toLight = Minus(light.m_position, p);
  const double length = toLight.Length();
  const Point3D L{toLight.x / length, toLight.y / length, toLight.z / length};
  const double cosine = Dot(L, n);
  if (cosine < 0) return;
  double f = kReachIntensity * (light.m_reach / s) * (light.m_reach / s);
  if (!(f <= kMostIntensity)) f = kMostIntensity;
  if (!SpotFactor(light, f, L)) return;
  if (m_scene.m_shadows && IsShadowed(light, faceId, s, ray)) return;
  m_red += m_surfaceRed * light.m_red * f * cosine;
  m_green += m_surfaceGreen * light.m_green * f * cosine;
  m_blue += m_surfaceBlue * light.m_blue * f * cosine;
}

bool CRayTracer::FaceBlocks(const C3DFace& face, const C3DLight& light, const Point3D& D, double s) const {
  const double k = face.m_plane[0] * D.x + face.m_plane[1] * D.y + face.m_plane[2] * D.z;
  if (std::fabs(k) < kParallel) return false;
  const size_t slot = static_cast<size_t>(light.m_id);
  if (slot >= face.m_lightValues.size()) return false;
  const double t = face.m_lightValues[slot] / k;
  if (t < 0 || t > s) return false;
  const Point3D at{light.m_position.x + t * D.x, light.m_position.y + t * D.y, light.m_position.z + t * D.z};
  if (!OnFace(m_scene, face, at)) return false;
  return !face.m_transparent || SeeThroughTexel(face, at) != SEE_THROUGH_INDEX;
}

bool CRayTracer::IsShadowed(C3DLight& light, int32_t faceId, double s, const Ray3D& ray) {
  const C3DScene& scene = m_scene;
  const Point3D& L = light.m_position;
  const Point3D& D = ray.direction;
  if (!LineHitsBox(D, Minus(scene.m_min, L), Minus(scene.m_max, L))) return false;
  const C3DFace* cached = light.m_occluder;
  if (cached && cached->m_id != faceId && FaceBlocks(*cached, light, D, s)) return true;
  const bool severalStoreys = m_grids.size() >= 2;
  for (const auto& grid : m_grids) {
    if (severalStoreys && !LineHitsBox(D, Minus(grid->storey->m_min, L), Minus(grid->storey->m_max, L))) continue;
    CollectGroups(*grid, L, D, 0, s, false);
    for (const C3DObjectGroup* group : m_candidates) {
      if (!LineHitsBox(D, Minus(group->m_min, L), Minus(group->m_max, L))) continue;
      for (C3DFace* face : group->m_shadowFaces) {
        if (face->IsDisabled() || face->m_id == faceId || face == cached) continue;
        if (!FaceBlocks(*face, light, D, s)) continue;
        light.m_occluder = face;
        light.m_occluderGroup = const_cast<C3DObjectGroup*>(group);
        return true;
      }
    }
  }
  return false;
}

void CRayTracer::FinishColour() {
  double* channels[3] = {&m_red, &m_green, &m_blue};
  const double b = m_scene.m_brightness;
  for (double* c : channels) {
    *c += (*c / 3 + kBrightnessBase) * b;
    if (*c < 0) *c = 0;
  }
  const double excess = std::max({m_red, m_green, m_blue}) - 255;
  if (excess > 0)
    for (double* c : channels) *c = std::max(*c - excess, 0.0);
}

int32_t SeeThroughTexel(const C3DFace& face, const Point3D& point) {
  if (!TextureLoaded(face.m_texture)) return TEXEL_NO_INDEX;
  BYTE r = 0, g = 0, b = 0;
  return FaceTexel(face, point, r, g, b);
}

// Rows

void CRayTracer::TraceRow(int32_t row, std::vector<COLORREF>& out) {
  const C3DScene& s = m_scene;
  const int32_t width = s.m_width;
  out.assign(static_cast<size_t>(std::max(width, 0)), 0);
  if (m_rowAbove.size() < static_cast<size_t>(width) * 3) m_rowAbove.resize(static_cast<size_t>(width) * 3, 0.0);
  double left[3] = {0, 0, 0};
  bool firstPixel = true;
  auto toByte = [](double v) -> BYTE { return v > 0 ? static_cast<BYTE>(std::min(v, 255.0)) : 0; };
  for (int32_t c = 0; c < width; ++c) {
    if (s.m_fastRender && (c & 1)) {
      m_red = left[0];
      m_green = left[1];
      m_blue = left[2];
    } else {
      TracePrimaryRay(PixelDirection(c, row));
    }
    const double plain[3] = {m_red, m_green, m_blue};
    double shown[3] = {m_red, m_green, m_blue};
    double* above = &m_rowAbove[static_cast<size_t>(c) * 3];
    if (s.m_antiAlias && !m_firstRow && !firstPixel && c > 0) {
      // The row buffer's entry on the left already holds this row's pixel there.
      const double* aboveLeft = &m_rowAbove[static_cast<size_t>(c - 1) * 3];
      for (int i = 0; i < 3; ++i) shown[i] = (above[i] + plain[i] + aboveLeft[i] + left[i]) * 0.25;
    }
    for (int i = 0; i < 3; ++i) {
      above[i] = plain[i];
      left[i] = plain[i];
    }
    out[static_cast<size_t>(c)] = RGB(toByte(shown[0]), toByte(shown[1]), toByte(shown[2]));
    firstPixel = false;
  }
  m_firstRow = false;
}

// The window

namespace {

// Hands every pending message to its window once, so that the new result window shows before the trace starts.
void DispatchPendingMessages() {
  MSG msg;
  while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      ::PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    ::TranslateMessage(&msg);
    ::DispatchMessageA(&msg);
  }
}

// The display needs at least this many colour bits for a ray-traced picture to look right.
constexpr int kFewestColourBits = 16;

}  // namespace

void Raytrace(C3DScene& scene) {
  CWinApp* app = AfxGetApp();
  if (app) app->BeginWaitCursor();
  // A press of Escape before the trace began does not stop it.
  ::GetAsyncKeyState(VK_ESCAPE);
  scene.Prepare();
  CRenderFrame* window = EnsureResultWindow(scene);
  if (!window || !window->m_hWnd) {
    if (app) app->EndWaitCursor();
    return;
  }
  const int32_t bitmapWidth = window->m_bitmapWidth, bitmapHeight = window->m_bitmapHeight;
  HDC client = ::GetDC(window->m_hWnd);
  auto* bitmap = new CBitmap;
  bitmap->Attach(::CreateCompatibleBitmap(client, bitmapWidth, bitmapHeight));
  const int32_t mode = scene.GetMode();
  if (::GetDeviceCaps(client, BITSPIXEL) < kFewestColourBits && (mode == RENDER_MODE_RAYTRACE || mode == RENDER_MODE_OPENGL))
    ShowMessageById(IDS_RENDER_FEW_COLOURS, MB_OK | MB_ICONWARNING);
  HDC memory = ::CreateCompatibleDC(client);
  HGDIOBJ oldBitmap = ::SelectObject(memory, bitmap->m_hObject);
  const RECT fill = {0, 0, scene.m_width + 10, scene.m_height + 10};
  HBRUSH background = ::CreateSolidBrush(window->m_background);
  ::FillRect(memory, &fill, background);
  ::FillRect(client, &fill, background);
  ::DeleteObject(background);
  DispatchPendingMessages();

  {
    CRayTracer tracer(scene);
    std::vector<COLORREF> pixels;
    for (int32_t r = 0; r < scene.m_height; ++r) {
      tracer.TraceRow(r, pixels);
      for (int32_t c = 0; c < scene.m_width; ++c) ::SetPixel(memory, c, r, pixels[static_cast<size_t>(c)]);
      // The picture grows on screen two rows at a time.
      if (r & 1) ::BitBlt(client, 0, r - 1, scene.m_width, 2, memory, 0, r - 1, SRCCOPY);
      if ((::GetAsyncKeyState(VK_ESCAPE) & 1) &&
          ShowMessageById(IDS_ASK_CANCEL_OPERATION, MB_YESNO | MB_ICONQUESTION) == IDYES) {
        scene.m_abort = 1;
        break;
      }
    }
  }

  ::SelectObject(memory, oldBitmap);
  ::DeleteDC(memory);
  ::ReleaseDC(window->m_hWnd, client);
  window->SetBitmap(bitmap, bitmapWidth, bitmapHeight);
  if (app) app->EndWaitCursor();
}

void RaytraceWithProgress(C3DScene& scene, CProject* project) {
  {
    CProgressHolder progress(1);
    scene.m_progress = &progress;
    BuildFromModel(scene, project);
    scene.m_progress = nullptr;
  }
  Raytrace(scene);
}

void RaytraceFaceList(C3DScene& scene, const CFaceList& list) {
  scene.BuildFromFaceList(list);
  Raytrace(scene);
}
