// The render scene as the drawing objects fill it: object groups of planar faces with colours and texture names.
#include "model/3DScene.h"

#include <cmath>

#include "foundation/ColourPalette.h"
#include "foundation/GeometryRecords.h"

namespace {

bool SamePoint(const Point3D& a, const Point3D& b) {
  return NearlyEqual(a.x, b.x, GEOM_EPS) && NearlyEqual(a.y, b.y, GEOM_EPS) && NearlyEqual(a.z, b.z, GEOM_EPS);
}

// Of a run of equal vertices the last stays, and a face whose last vertex repeats its first loses the first: the ray
// tracer needs every edge to have a length.
void RemoveDuplicateVertices(std::vector<Point3D>& vertices) {
  std::vector<Point3D> kept;
  for (size_t i = 0; i < vertices.size(); ++i) {
    bool repeated = false;
    for (size_t j = i + 1; j < vertices.size() && !repeated; ++j) repeated = SamePoint(vertices[i], vertices[j]);
    if (!repeated) kept.push_back(vertices[i]);
  }
  vertices.swap(kept);
}

}  // namespace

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

C3DScene::C3DScene(int32_t mode) : m_mode(mode) {}

C3DScene::~C3DScene() = default;

int32_t C3DScene::BeginGroup() {
  m_groups.push_back(std::make_unique<C3DObjectGroup>());
  m_current = m_groups.back().get();
  return static_cast<int32_t>(m_groups.size());
}

C3DFace* C3DScene::AddFace(std::unique_ptr<C3DFace> face, LPCSTR textureName, bool lift) {
  if (!face) return nullptr;
  if (face->m_id == 0) face->m_id = m_nextFaceId++;
  if (lift)
    for (Point3D& v : face->m_vertices) v.z += m_lift;
  if (m_mode == 0) RemoveDuplicateVertices(face->m_vertices);
  if (textureName) face->m_textureName = textureName;
  if (!m_current) BeginGroup();
  m_current->m_faces.push_back(std::move(face));
  return m_current->m_faces.back().get();
}
