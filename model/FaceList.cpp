// The section generator's face list as the drawing objects fill it: face groups of planar polygons with the kind
// switches of the section being generated.
#include "model/FaceList.h"

std::unique_ptr<CFacePolygon> CFacePolygon::Create(int32_t n) {
  auto face = std::make_unique<CFacePolygon>();
  if (n > 0) {
    face->m_vertices.assign(static_cast<size_t>(n), Point3D{0, 0, 0});
    face->m_edgeFlags.assign(static_cast<size_t>(n), 1);
  }
  return face;
}

CFaceList::CFaceList() = default;

CFaceList::~CFaceList() = default;

int32_t CFaceList::AddGroup() {
  m_groups.push_back(std::make_unique<CFaceGroup>());
  m_current = m_groups.back().get();
  return static_cast<int32_t>(m_groups.size());
}

CFacePolygon* CFaceList::AddFace(std::unique_ptr<CFacePolygon> face, bool lift) {
  if (!face) return nullptr;
  if (face->m_number == 0) face->m_number = m_nextNumber++;
  if (lift)
    for (Point3D& v : face->m_vertices) v.z += m_baseZ;
  if (!m_current) AddGroup();
  face->m_owner = m_current;
  m_current->m_faces.push_back(std::move(face));
  return m_current->m_faces.back().get();
}

CFacePolygon* CFaceList::AddQuad(const Point2D& a, const Point2D& b, double z1, double z2, int32_t number) {
  std::unique_ptr<CFacePolygon> face = CFacePolygon::Create(4);
  face->m_vertices[0] = Point3D{a.x, a.y, z1};
  face->m_vertices[1] = Point3D{b.x, b.y, z1};
  face->m_vertices[2] = Point3D{b.x, b.y, z2};
  face->m_vertices[3] = Point3D{a.x, a.y, z2};
  face->m_number = number;
  return AddFace(std::move(face), true);
}
