// The ray tracer: one primary ray per pixel, the nearest face of the front lists, diffuse light from every light of
// the scene with optional shadows, an ambient part, textures, the ground and the sky, fog and brightness.
#include "render/RayTracer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "foundation/Angles.h"
#include "foundation/InterruptibleRun.h"
#include "foundation/PolygonOps.h"
#include "foundation/TextUtils.h"
#include "platform/framework.h"
#include "render/RenderFrame.h"
#include "render/SceneBuilder.h"
#include "render/Texture.h"
#include "resources/render.h"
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
// A face's box is widened by this part of each co-ordinate's size (plus one), far more than the rounding of a hit
// point, so that a ray that meets the face always meets its box.
constexpr double kTreeMargin = 1e-6;
// Faces in a leaf of the hierarchy, and the depth its halving can reach (far beyond any scene).
constexpr uint32_t kLeafFaces = 4;
constexpr int kTreeStack = 96;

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

// The box of the points of the face's plane whose 2D points fall within its 2D bounds: every point a ray may find on
// the face lies in it. A face whose box cannot be told gets the whole of space.
void FaceBox(const C3DFace& face, double lo[3], double hi[3]) {
  const double inf = std::numeric_limits<double>::infinity();
  for (int a = 0; a < 3; ++a) {
    lo[a] = -inf;
    hi[a] = inf;
  }
  const int drop = face.m_dropAxis;
  if (drop > 2 || !(face.m_minU <= face.m_maxU) || !(face.m_minV <= face.m_maxV)) return;
  const int u = drop == 0 ? 1 : 0, v = drop == 2 ? 1 : 2;
  const double* plane = face.m_plane;
  if (plane[drop] == 0) return;
  double wLo = inf, wHi = -inf;
  for (double cu : {face.m_minU, face.m_maxU})
    for (double cv : {face.m_minV, face.m_maxV}) {
      const double w = -(plane[u] * cu + plane[v] * cv + plane[3]) / plane[drop];
      wLo = std::min(wLo, w);
      wHi = std::max(wHi, w);
    }
  const double fromLo[3] = {drop == 0 ? wLo : face.m_minU, drop == 1 ? wLo : (drop == 0 ? face.m_minU : face.m_minV),
                            drop == 2 ? wLo : face.m_minV};
  const double fromHi[3] = {drop == 0 ? wHi : face.m_maxU, drop == 1 ? wHi : (drop == 0 ? face.m_maxU : face.m_maxV),
                            drop == 2 ? wHi : face.m_maxV};
  for (int a = 0; a < 3; ++a) {
    if (!std::isfinite(fromLo[a]) || !std::isfinite(fromHi[a])) return;
  }
  for (int a = 0; a < 3; ++a) {
    lo[a] = fromLo[a] - (std::fabs(fromLo[a]) + 1) * kTreeMargin;
    hi[a] = fromHi[a] + (std::fabs(fromHi[a]) + 1) * kTreeMargin;
  }
}

// A ray's origin and direction as the box tests need them.
struct TracerRay {
  double origin[3];
  double inverse[3];
  bool along[3];  // the direction has (almost) nothing on the axis

  TracerRay(const Point3D& o, const Point3D& d) : origin{o.x, o.y, o.z}, inverse{0, 0, 0}, along{false, false, false} {
    const double dir[3] = {d.x, d.y, d.z};
    for (int a = 0; a < 3; ++a) {
      along[a] = !(std::fabs(dir[a]) > 1e-200);
      inverse[a] = along[a] ? 0 : 1 / dir[a];
    }
  }

  // Whether the ray meets the box between 0 and `to`, and from where.
  bool Meets(const double lo[3], const double hi[3], double to, double& from) const {
    double t0 = 0;
    for (int a = 0; a < 3; ++a) {
      if (along[a]) {
        if (origin[a] < lo[a] || origin[a] > hi[a]) return false;
        continue;
      }
      double t1 = (lo[a] - origin[a]) * inverse[a], t2 = (hi[a] - origin[a]) * inverse[a];
      if (t1 > t2) std::swap(t1, t2);
      if (t1 > t0) t0 = t1;
      if (t2 < to) to = t2;
      if (!(t0 <= to)) return false;
    }
    from = t0;
    return true;
  }
};

}  // namespace

// A bounding-volume hierarchy over faces: each node's box holds its faces' boxes; an inner node (count 0) has its
// children at `first` and `second`, a leaf lists `count` items from `first`.
struct CRayTracer::FaceTree {
  struct Node {
    double lo[3], hi[3];
    uint32_t first = 0, count = 0, second = 0;
  };
  struct Item {
    const C3DFace* face;
    uint32_t group;
    // The face's place in the scene's order of the list the tree is of.
    uint32_t order;
  };
  std::vector<Node> nodes;
  std::vector<Item> items;

  void Build(std::vector<Item> faces) {
    const size_t n = faces.size();
    std::vector<double> boxes(n * 6);
    for (size_t i = 0; i < n; ++i) FaceBox(*faces[i].face, &boxes[i * 6], &boxes[i * 6 + 3]);
    std::vector<uint32_t> index(n);
    for (size_t i = 0; i < n; ++i) index[i] = static_cast<uint32_t>(i);
    auto centre = [&](uint32_t i, int a) {
      const double l = boxes[i * 6 + a], h = boxes[i * 6 + 3 + a];
      // A box without end on an axis counts as standing at 0 there.
      return std::isfinite(l) && std::isfinite(h) ? (l + h) / 2 : 0.0;
    };
    nodes.clear();
    nodes.reserve(n / kLeafFaces * 2 + 1);
    struct Pending {
      uint32_t node, begin, end;
    };
    std::vector<Pending> pending;
    nodes.push_back({});
    pending.push_back({0, 0, static_cast<uint32_t>(n)});
    while (!pending.empty()) {
      const Pending p = pending.back();
      pending.pop_back();
      Node& node = nodes[p.node];
      double clo[3], chi[3];
      for (int a = 0; a < 3; ++a) {
        node.lo[a] = clo[a] = std::numeric_limits<double>::infinity();
        node.hi[a] = chi[a] = -std::numeric_limits<double>::infinity();
      }
      for (uint32_t k = p.begin; k < p.end; ++k)
        for (int a = 0; a < 3; ++a) {
          node.lo[a] = std::min(node.lo[a], boxes[index[k] * 6 + a]);
          node.hi[a] = std::max(node.hi[a], boxes[index[k] * 6 + 3 + a]);
          clo[a] = std::min(clo[a], centre(index[k], a));
          chi[a] = std::max(chi[a], centre(index[k], a));
        }
      if (p.end - p.begin <= kLeafFaces) {
        node.first = p.begin;
        node.count = p.end - p.begin;
        continue;
      }
      // Halved at the median along the axis the centres spread most on: the depth stays that of a balanced tree.
      int axis = 0;
      for (int a = 1; a < 3; ++a)
        if (chi[a] - clo[a] > chi[axis] - clo[axis]) axis = a;
      const uint32_t middle = p.begin + (p.end - p.begin) / 2;
      std::nth_element(index.begin() + p.begin, index.begin() + middle, index.begin() + p.end,
                       [&](uint32_t x, uint32_t y) {
                         const double cx = centre(x, axis), cy = centre(y, axis);
                         return cx < cy || (cx == cy && x < y);
                       });
      const uint32_t first = static_cast<uint32_t>(nodes.size());
      nodes.push_back({});
      const uint32_t second = static_cast<uint32_t>(nodes.size());
      nodes.push_back({});
      nodes[p.node].first = first;
      nodes[p.node].second = second;
      pending.push_back({second, middle, p.end});
      pending.push_back({first, p.begin, middle});
    }
    items.resize(n);
    for (size_t k = 0; k < n; ++k) items[k] = faces[index[k]];
  }
};

// Primary rays

CRayTracer::CRayTracer(C3DScene& scene)
    : m_scene(scene), m_front(std::make_unique<FaceTree>()), m_shadow(std::make_unique<FaceTree>()) {
  std::vector<FaceTree::Item> front, shadow;
  const auto& storeys = scene.GetStoreys();
  for (size_t st = 0; st < storeys.size(); ++st)
    for (const auto& group : storeys[st]->m_groups) {
      // A group without a box was never reached by a ray.
      if (BoxIsEmpty(group->m_min, group->m_max)) continue;
      const auto g = static_cast<uint32_t>(m_groups.size());
      m_groupIndex.emplace(group.get(), g);
      m_groups.push_back(group.get());
      m_groupStorey.push_back(static_cast<uint32_t>(st));
      for (const C3DFace* face : group->m_frontFaces)
        if (!face->IsDisabled()) front.push_back({face, g, static_cast<uint32_t>(front.size())});
      for (const C3DFace* face : group->m_shadowFaces)
        if (!face->IsDisabled()) shadow.push_back({face, g, static_cast<uint32_t>(shadow.size())});
    }
  m_front->Build(std::move(front));
  m_shadow->Build(std::move(shadow));
  m_groupStamp.assign(m_groups.size(), 0);
  m_groupPass.assign(m_groups.size(), 0);
  m_storeyStamp.assign(storeys.size(), 0);
  m_storeyPass.assign(storeys.size(), 0);
  m_rowAbove.assign(static_cast<size_t>(std::max(scene.m_width, 1)) * 3, 0.0);
}

CRayTracer::~CRayTracer() = default;

void CRayTracer::NextStamp() {
  if (++m_stamp == 0) {
    std::fill(m_groupStamp.begin(), m_groupStamp.end(), 0);
    std::fill(m_storeyStamp.begin(), m_storeyStamp.end(), 0);
    m_stamp = 1;
  }
}

bool CRayTracer::GroupReached(uint32_t g, const Point3D& o, const Point3D& d) {
  if (m_groupStamp[g] == m_stamp) return m_groupPass[g] != 0;
  m_groupStamp[g] = m_stamp;
  bool pass = true;
  const auto& storeys = m_scene.GetStoreys();
  if (storeys.size() >= 2) {
    const uint32_t st = m_groupStorey[g];
    if (m_storeyStamp[st] != m_stamp) {
      m_storeyStamp[st] = m_stamp;
      m_storeyPass[st] = LineHitsBox(d, Minus(storeys[st]->m_min, o), Minus(storeys[st]->m_max, o)) ? 1 : 0;
    }
    pass = m_storeyPass[st] != 0;
  }
  const C3DObjectGroup& group = *m_groups[g];
  if (pass) pass = LineHitsBox(d, Minus(group.m_min, o), Minus(group.m_max, o));
  m_groupPass[g] = pass ? 1 : 0;
  return pass;
}

Point3D CRayTracer::PixelDirection(int32_t column, int32_t row) const {
  const C3DScene& s = m_scene;
  const Point3D camera{(column - s.m_halfWidth) * s.m_pixelSize, s.m_pixelPoint.y, (s.m_halfHeight - row) * s.m_pixelSize};
  const Point3D d = TransformDirection(camera, s.m_rotation);
  const double length = d.Length();
  return length > 0 ? Point3D{d.x / length, d.y / length, d.z / length} : d;
}

void CRayTracer::NearestFace(const Point3D& d, const C3DFace*& hit, double& nearest, double& nearestPane) {
  hit = nullptr;
  nearest = kNothingHit;
  nearestPane = kNothingHit;
  const FaceTree& tree = *m_front;
  if (tree.items.empty()) return;
  const Point3D origin{0, 0, 0};
  const TracerRay ray(origin, d);
  uint32_t hitOrder = 0;
  struct Entry {
    uint32_t node;
    double from;
  } stack[kTreeStack];
  int depth = 0;
  double from = 0;
  if (!ray.Meets(tree.nodes[0].lo, tree.nodes[0].hi, nearest, from)) return;
  stack[depth++] = {0, from};
  while (depth > 0) {
    const Entry entry = stack[--depth];
    if (entry.from > nearest) continue;
    const FaceTree::Node& node = tree.nodes[entry.node];
    if (node.count == 0) {
      double fromA = 0, fromB = 0;
      const bool a = ray.Meets(tree.nodes[node.first].lo, tree.nodes[node.first].hi, nearest, fromA);
      const bool b = ray.Meets(tree.nodes[node.second].lo, tree.nodes[node.second].hi, nearest, fromB);
      // The nearer child is taken first: the farther one is often passed over once a face is found.
      if (a && b) {
        const bool firstNearer = fromA <= fromB;
        stack[depth++] = firstNearer ? Entry{node.second, fromB} : Entry{node.first, fromA};
        stack[depth++] = firstNearer ? Entry{node.first, fromA} : Entry{node.second, fromB};
      } else if (a) {
        stack[depth++] = {node.first, fromA};
      } else if (b) {
        stack[depth++] = {node.second, fromB};
      }
      continue;
    }
    for (uint32_t k = node.first; k < node.first + node.count; ++k) {
      const FaceTree::Item& item = tree.items[k];
      const C3DFace* face = item.face;
      if (face->IsDisabled()) continue;
      const double kk = face->m_plane[0] * d.x + face->m_plane[1] * d.y + face->m_plane[2] * d.z;
      if (std::fabs(kk) < kParallel) continue;
      const double t = -face->m_plane[3] / kk;
      // Of faces at one distance the first in the scene's order is shown.
      if (t < 0 || !(t < nearest || (t == nearest && hit && item.order < hitOrder))) continue;
      if (!GroupReached(item.group, origin, d)) continue;
      const Point3D p{t * d.x, t * d.y, t * d.z};
      if (!OnFace(m_scene, *face, p)) continue;
      if (face->m_transparent && SeeThroughTexel(*face, p) == SEE_THROUGH_INDEX) {
        nearestPane = std::min(nearestPane, t);
        continue;
      }
      nearest = t;
      hit = face;
      hitOrder = item.order;
    }
  }
}

void CRayTracer::TraceInOrder(const Point3D& d, const C3DFace*& hit, double& nearest, double& paneTint,
                              double& lastPane, bool& throughPane) {
  // Every face the ray meets, then taken in the scene's order: a pane tints only when no face met before it in
  // that order lies nearer.
  m_ordered.clear();
  const FaceTree& tree = *m_front;
  const Point3D origin{0, 0, 0};
  const TracerRay ray(origin, d);
  uint32_t stack[kTreeStack];
  int depth = 0;
  double from = 0;
  if (!tree.items.empty() && ray.Meets(tree.nodes[0].lo, tree.nodes[0].hi, kNothingHit, from)) stack[depth++] = 0;
  while (depth > 0) {
    const FaceTree::Node& node = tree.nodes[stack[--depth]];
    if (node.count == 0) {
      for (uint32_t child : {node.first, node.second})
        if (ray.Meets(tree.nodes[child].lo, tree.nodes[child].hi, kNothingHit, from)) stack[depth++] = child;
      continue;
    }
    for (uint32_t k = node.first; k < node.first + node.count; ++k) {
      const FaceTree::Item& item = tree.items[k];
      const C3DFace* face = item.face;
      if (face->IsDisabled()) continue;
      const double kk = face->m_plane[0] * d.x + face->m_plane[1] * d.y + face->m_plane[2] * d.z;
      if (std::fabs(kk) < kParallel) continue;
      const double t = -face->m_plane[3] / kk;
      if (t < 0 || !(t < kNothingHit)) continue;
      if (!GroupReached(item.group, origin, d)) continue;
      const Point3D p{t * d.x, t * d.y, t * d.z};
      if (!OnFace(m_scene, *face, p)) continue;
      m_ordered.push_back({item.order, t, face, face->m_transparent && SeeThroughTexel(*face, p) == SEE_THROUGH_INDEX});
    }
  }
  std::sort(m_ordered.begin(), m_ordered.end(),
            [](const OrderedHit& a, const OrderedHit& b) { return a.order < b.order; });
  for (const OrderedHit& h : m_ordered) {
    if (!(h.t < nearest)) continue;
    if (h.pane) {
      throughPane = true;
      paneTint += paneTint == 0 ? kFirstPaneTint : kNextPaneTint;
      lastPane = h.t;
      continue;
    }
    nearest = h.t;
    hit = h.face;
  }
}

void CRayTracer::TracePrimaryRay(const Point3D& d) {
  m_red = m_green = m_blue = 0;
  double nearest = kNothingHit;
  double paneTint = 0, lastPane = kNothingHit;
  bool throughPane = false;
  const C3DFace* hit = nullptr;
  const C3DScene& s = m_scene;
  if (LineHitsBox(d, s.m_min, s.m_max)) {
    NextStamp();
    double nearestPane = kNothingHit;
    NearestFace(d, hit, nearest, nearestPane);
    // A pane nearer than the face found tints it by as many panes as come before a nearer face in the scene's
    // order: those rays are traced again in that order. A pane behind the face never tints it.
    if (nearestPane < nearest) {
      hit = nullptr;
      nearest = kNothingHit;
      TraceInOrder(d, hit, nearest, paneTint, lastPane, throughPane);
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
  NextStamp();
  // The face that blocked the light last likely blocks this ray too. It passes the boxes' tests as any other face,
  // so that whether a point is in shadow does not depend on the rays traced before.
  const C3DFace* cached = light.m_occluder;
  if (cached && cached->m_id != faceId && !cached->IsDisabled()) {
    const auto group = m_groupIndex.find(light.m_occluderGroup);
    if (group != m_groupIndex.end() && FaceBlocks(*cached, light, D, s) && GroupReached(group->second, L, D))
      return true;
  }
  const FaceTree& tree = *m_shadow;
  if (tree.items.empty()) return false;
  // Any face that blocks will do: the first one met is kept for the next ray, which likely meets it too.
  const TracerRay tracerRay(L, D);
  uint32_t stack[kTreeStack];
  int depth = 0;
  double from = 0;
  if (tracerRay.Meets(tree.nodes[0].lo, tree.nodes[0].hi, s, from)) stack[depth++] = 0;
  while (depth > 0) {
    const FaceTree::Node& node = tree.nodes[stack[--depth]];
    if (node.count == 0) {
      for (uint32_t child : {node.second, node.first})
        if (tracerRay.Meets(tree.nodes[child].lo, tree.nodes[child].hi, s, from)) stack[depth++] = child;
      continue;
    }
    for (uint32_t k = node.first; k < node.first + node.count; ++k) {
      const FaceTree::Item& item = tree.items[k];
      C3DFace* face = const_cast<C3DFace*>(item.face);
      if (face->IsDisabled() || face->m_id == faceId || face == cached) continue;
      if (!FaceBlocks(*face, light, D, s) || !GroupReached(item.group, L, D)) continue;
      light.m_occluder = face;
      light.m_occluderGroup = const_cast<C3DObjectGroup*>(m_groups[item.group]);
      return true;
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
  const CInterruptibleRun run;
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
      if (CInterruptibleRun::AskedToStop()) {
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
  // Escape pressed while the scene is built stops the trace at its first row.
  const CInterruptibleRun run;
  {
    CProgressHolder progress(1);
    scene.m_progress = &progress;
    BuildFromModel(scene, project);
    scene.m_progress = nullptr;
  }
  Raytrace(scene);
}
