// The roof in 3D: each face as a slab of the roof's thickness, a fascia along every eave and the gutter, for the
// render scene and for sections.
#include <cmath>
#include <cstring>
#include <vector>

#include "architecture/Roof.h"
#include "foundation/ColourPalette.h"
#include "foundation/PolygonOps.h"
#include "model/3DScene.h"
#include "model/FaceList.h"

namespace {

// The gutter hangs this far off the eave and below the roof's top, so that its faces never touch the fascia's.
constexpr double kGutterGap = 0.01;
// Faces within this much of upright have no top of their own: the slab's thickness lies in their plane.
constexpr double kUprightTolerance = 9.1e-6;
// The face group class that hatches roofs in sections.
constexpr int32_t kRoofHatchClass = 21;

bool HasRaisedCopy(const CRoofEdge& edge, double thickness) {
  return thickness > GEOM_EPS && std::fabs(edge.m_slope - 90.0) > kUprightTolerance;
}

void AddRenderPolygon(C3DScene* scene, const std::vector<Point3D>& polygon, double raise, const CRoof& roof) {
  std::unique_ptr<C3DFace> face = C3DFace::Create(static_cast<int32_t>(polygon.size()));
  for (size_t i = 0; i < polygon.size(); ++i)
    face->m_vertices[i] = Point3D{polygon[i].x, polygon[i].y, polygon[i].z + raise};
  ColorIndexToRGB(roof.m_color, face->m_red, face->m_green, face->m_blue);
  scene->AddFace(std::move(face), roof.m_roofTexture, true);
}

void AddSectionPolygon(CFaceList* list, const std::vector<Point3D>& polygon, double raise) {
  std::unique_ptr<CFacePolygon> face = CFacePolygon::Create(static_cast<int32_t>(polygon.size()));
  for (size_t i = 0; i < polygon.size(); ++i)
    face->m_vertices[i] = Point3D{polygon[i].x, polygon[i].y, polygon[i].z + raise};
  list->AddFace(std::move(face), true);
}

Point2D Plan(const Point3D& p) { return Point2D{p.x, p.y}; }

}  // namespace

// One face

void CRoofEdge::BuildRenderFace(C3DScene* scene) {
  if (!scene || m_segments.size() < 3) return;
  std::vector<Point3D> polygon;
  if (!ChainOutline(polygon)) return;
  AddRenderPolygon(scene, polygon, 0, *m_owner);
  if (HasRaisedCopy(*this, m_owner->m_thickness)) AddRenderPolygon(scene, polygon, m_owner->m_thickness, *m_owner);
}

void CRoofEdge::BuildSectionFace(CFaceList* list) {
  if (!list || m_segments.size() < 3) return;
  std::vector<Point3D> polygon;
  if (!ChainOutline(polygon)) return;
  AddSectionPolygon(list, polygon, 0);
  if (HasRaisedCopy(*this, m_owner->m_thickness)) AddSectionPolygon(list, polygon, m_owner->m_thickness);
}

// The roof

void BeginRoofFaceGroup(CFaceList* list, LPCSTR texture, int32_t colour, double elevation) {
  list->m_baseZ += elevation;
  list->AddGroup();
  CFaceGroup* group = list->GetCurrentGroup();
  group->m_color = colour;
  std::strncpy(group->m_material, texture, sizeof group->m_material - 1);
  group->m_material[sizeof group->m_material - 1] = '\0';
  group->m_hatchClass = kRoofHatchClass;
}

void CRoof::AddGutterFaces(C3DScene* scene) const {
  const size_t n = m_edges.size();
  if (n == 0) return;
  // The eaves taken backwards run clockwise, so that the offset moves them outwards.
  std::vector<Segment2D> inner(n), outer(n);
  for (size_t i = 0; i < n; ++i) {
    const RoofSegment& eave = m_edges[n - 1 - i]->m_eave;
    inner[i] = outer[i] = Segment2D{Plan(eave.end), Plan(eave.start)};
  }
  OffsetEdges(inner.data(), static_cast<int32_t>(n), kGutterGap);
  OffsetEdges(outer.data(), static_cast<int32_t>(n), m_gutterThickness + kGutterGap);
  const double top = m_thickness - kGutterGap;
  const double bottom = top - m_gutterHeight;
  for (size_t i = 0; i < n; ++i) {
    // Back in the edge's own order and direction.
    const Segment2D a{inner[n - 1 - i].p2, inner[n - 1 - i].p1};
    const Segment2D b{outer[n - 1 - i].p2, outer[n - 1 - i].p1};
    C3DFace::MakeQuad(m_gutterTexture, a.p1, a.p2, bottom, top, scene, m_gutterColor);
    C3DFace::MakeQuad(m_gutterTexture, b.p1, b.p2, bottom, top, scene, m_gutterColor);
    std::unique_ptr<C3DFace> floor = C3DFace::Create(4);
    floor->m_vertices[0] = Point3D{a.p1.x, a.p1.y, bottom};
    floor->m_vertices[1] = Point3D{b.p1.x, b.p1.y, bottom};
    floor->m_vertices[2] = Point3D{b.p2.x, b.p2.y, bottom};
    floor->m_vertices[3] = Point3D{a.p2.x, a.p2.y, bottom};
    ColorIndexToRGB(m_gutterColor, floor->m_red, floor->m_green, floor->m_blue);
    scene->AddFace(std::move(floor), m_gutterTexture, true);
  }
}

void CRoof::BuildRenderFaces(C3DScene* scene) {
  if (!scene) return;
  if (scene->m_selectedOnly && !HasStatus(OBJECT_SELECTED)) return;
  const double savedLift = scene->m_lift;
  scene->m_lift += m_elevation;
  scene->BeginGroup();
  if (m_gutter) AddGutterFaces(scene);
  for (const auto& edge : m_edges) {
    C3DFace::MakeQuad(m_roofTexture, Plan(edge->m_eave.start), Plan(edge->m_eave.end), 0, m_thickness, scene, m_color);
    edge->BuildRenderFace(scene);
  }
  scene->m_lift = savedLift;
}

void CRoof::BuildSectionFaces(CFaceList* list) {
  if (!list || !list->m_switches.roofs) return;
  const double savedBase = list->m_baseZ;
  BeginRoofFaceGroup(list, m_roofTexture, m_color, m_elevation);
  for (const auto& edge : m_edges) {
    edge->BuildSectionFace(list);
    list->AddQuad(Plan(edge->m_eave.start), Plan(edge->m_eave.end), 0, m_thickness);
  }
  list->m_baseZ = savedBase;
}
