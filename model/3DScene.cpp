// The render scene: storey groups of object groups of planar faces with colours, textures and holes, and the lights
// that shine on them.
#include "model/3DScene.h"

#include <cmath>
#include <cstring>

#include "foundation/ColourPalette.h"
#include "foundation/GeometryRecords.h"
#include "model/FaceList.h"
#include "model/ObjectSettings.h"

namespace {

CSceneTextureServices g_defaultSceneTextures;
CSceneTextureServices* g_sceneTextures = nullptr;

// Sun distances: far enough for parallel shadows in the ray tracer, inside the far plane of the OpenGL view.
constexpr double SUN_DISTANCE = 10000.0;
constexpr double SUN_DISTANCE_OPENGL = 200.0;

}  // namespace

CTexture* CSceneTextureServices::FindTexture(C3DScene&, LPCSTR) { return nullptr; }

bool CSceneTextureServices::IsSeeThrough(const CTexture*) const { return false; }

void CSceneTextureServices::LoadBackgroundTextures(C3DScene&) {}

CSceneTextureServices& SceneTextureServices() { return g_sceneTextures ? *g_sceneTextures : g_defaultSceneTextures; }

void SetSceneTextureServices(CSceneTextureServices* services) { g_sceneTextures = services; }

std::unique_ptr<C3DFaceHole> CreateFaceHole(int32_t n) {
  auto hole = std::make_unique<C3DFaceHole>();
  if (n > 0) hole->m_vertices.assign(static_cast<size_t>(n), Point3D{0, 0, 0});
  return hole;
}

void AddFaceHole(std::unique_ptr<C3DFaceHole> hole, C3DFace* face) {
  if (hole && face) face->m_holes.push_back(std::move(hole));
}

std::unique_ptr<C3DFace> C3DFace::Create(int32_t n) {
  auto face = std::make_unique<C3DFace>();
  if (n > 0) face->m_vertices.assign(static_cast<size_t>(n), Point3D{0, 0, 0});
  return face;
}

C3DFace* C3DFace::MakeQuad(LPCSTR textureName, const Point2D& a, const Point2D& b, double bottom, double top,
                           C3DScene* scene, int32_t color) {
  std::unique_ptr<C3DFace> face = Create(4);
  face->m_vertices[0] = Point3D{a.x, a.y, bottom};
  face->m_vertices[1] = Point3D{b.x, b.y, bottom};
  face->m_vertices[2] = Point3D{b.x, b.y, top};
  face->m_vertices[3] = Point3D{a.x, a.y, top};
  face->m_rectangular = 1;
  ColorIndexToRGB(color, face->m_red, face->m_green, face->m_blue);
  return scene->AddFace(std::move(face), textureName, true);
}

C3DFace* C3DFace::MakeSlopedQuad(LPCSTR textureName, const Point2D& a, const Point2D& b, double bottomA, double topA,
                                 double bottomB, double topB, C3DScene* scene, int32_t color) {
  std::unique_ptr<C3DFace> face = Create(4);
  face->m_vertices[0] = Point3D{a.x, a.y, bottomA};
  face->m_vertices[1] = Point3D{b.x, b.y, bottomB};
  face->m_vertices[2] = Point3D{b.x, b.y, topB};
  face->m_vertices[3] = Point3D{a.x, a.y, topA};
  ColorIndexToRGB(color, face->m_red, face->m_green, face->m_blue);
  return scene->AddFace(std::move(face), textureName, true);
}

// The ray tracer needs every edge to have a length.
void C3DFace::RemoveDuplicateVertices() {
  std::vector<Point3D> kept;
  kept.reserve(m_vertices.size());
  for (size_t i = 0; i < m_vertices.size(); ++i) {
    bool repeated = false;
    for (size_t j = i + 1; j < m_vertices.size() && !repeated; ++j) repeated = PointsEqual3D(m_vertices[i], m_vertices[j]);
    if (!repeated) kept.push_back(m_vertices[i]);
  }
  m_vertices.swap(kept);
}

C3DScene::C3DScene(int32_t mode, LPCSTR title) : m_mode(mode), m_title(title) {
  if (g_objectSettings) {
    const CRenderSettings& settings = g_objectSettings->m_render;
    m_night = settings.m_night;
    m_fastRender = settings.m_fastRender;
    m_selectedOnly = settings.m_selectedOnly;
    m_openGLTextureMode = settings.m_openGLTextureMode;
    m_openGLShading = settings.m_openGLShading;
    m_openGLDrawMode = settings.m_openGLDrawMode;
  }
  AddDefaultLight();
  SetupView();
  if (m_mode == 0) SceneTextureServices().LoadBackgroundTextures(*this);
}

C3DScene::~C3DScene() = default;

C3DStoreyGroup* C3DScene::BeginStorey() {
  m_storeys.push_back(std::make_unique<C3DStoreyGroup>());
  m_currentStorey = m_storeys.back().get();
  m_current = nullptr;
  return m_currentStorey;
}

int32_t C3DScene::BeginGroup() {
  if (!m_currentStorey) BeginStorey();
  m_currentStorey->m_groups.push_back(std::make_unique<C3DObjectGroup>());
  m_current = m_currentStorey->m_groups.back().get();
  return static_cast<int32_t>(m_currentStorey->m_groups.size());
}

const std::vector<std::unique_ptr<C3DObjectGroup>>& C3DScene::GetGroups() const {
  static const std::vector<std::unique_ptr<C3DObjectGroup>> none;
  return m_currentStorey ? m_currentStorey->m_groups : none;
}

C3DFace* C3DScene::AddFace(std::unique_ptr<C3DFace> face, LPCSTR textureName, bool lift) {
  if (!face) return nullptr;
  if (face->m_id == 0) face->m_id = m_nextFaceId++;
  if (lift)
    for (Point3D& v : face->m_vertices) v.z += m_lift;
  if (m_mode == 0) face->RemoveDuplicateVertices();
  if (!m_current) BeginGroup();
  m_current->m_faces.push_back(std::move(face));
  C3DFace* added = m_current->m_faces.back().get();
  if (textureName) {
    added->m_textureName = textureName;
    added->m_texture = SceneTextureServices().FindTexture(*this, textureName);
  }
  if (added->m_texture && !added->m_ownTextureAxes && !added->m_vertices.empty()) {
    const Point3D& first = added->m_vertices[0];
    added->m_textureOrigin = first;
    const Point3D* other = nullptr;
    for (size_t i = 1; i < added->m_vertices.size() && !other; ++i)
      if (!PointsEqual3D(added->m_vertices[i], first)) other = &added->m_vertices[i];
    if (!other) {
      added->m_id = -1;
      added->m_texture = nullptr;
    } else {
      added->m_textureU = Point3D{other->x - first.x, other->y - first.y, other->z - first.z};
    }
  }
  if (added->m_texture && SceneTextureServices().IsSeeThrough(added->m_texture)) added->m_transparent = 1;
  return added;
}

bool C3DScene::AddLight(std::unique_ptr<C3DLight> light) {
  if (!light || static_cast<int32_t>(m_lights.size()) >= SCENE_LIGHT_SLOTS) return false;
  light->m_id = m_nextLightId++;
  m_lights.push_back(std::move(light));
  return true;
}

void C3DScene::AddDefaultLight() {
  if (m_night) return;
  double elevation = 45.0, azimuth = 300.0;
  if (g_objectSettings) {
    elevation = g_objectSettings->m_render.m_sunElevation;
    azimuth = g_objectSettings->m_render.m_sunAzimuth;
  }
  double distance = SUN_DISTANCE;
  if (m_mode == 2) {
    distance = SUN_DISTANCE_OPENGL;
    elevation = -elevation;
  }
  const double e = elevation * DEG_TO_RAD, a = azimuth * DEG_TO_RAD;
  auto sun = std::make_unique<C3DLight>();
  sun->m_type = LIGHT_POINT;
  sun->m_position =
      Point3D{distance * std::cos(e) * std::cos(a), distance * std::cos(e) * std::sin(a), distance * std::sin(e)};
  sun->m_reach = 1e10;
  sun->m_cutOff = 2e10;
  sun->m_red = sun->m_green = sun->m_blue = 0.9;
  AddLight(std::move(sun));
}

void C3DScene::BuildFromFaceList(const CFaceList& list) {
  m_storeys.clear();
  m_currentStorey = nullptr;
  m_current = nullptr;
  BeginStorey();
  m_lift = 0;
  m_storeyHeight = 0;
  for (const auto& group : list.GetGroups()) {
    BeginGroup();
    m_current->m_closed = 0;
    for (const auto& polygon : group->m_faces) {
      if (polygon->m_number == -1) continue;
      std::unique_ptr<C3DFace> face = C3DFace::Create(static_cast<int32_t>(polygon->m_vertices.size()));
      face->m_vertices = polygon->m_vertices;
      AddFace(std::move(face), group->m_material, true);
    }
  }
}
