// The slab in 3D: its render faces with the openings of its holes cut out, and its faces for sections with its ribs.
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "foundation/ColourPalette.h"
#include "model/3DScene.h"
#include "model/DrawingWndModel.h"
#include "model/FaceList.h"
#include "model/ObjectKinds.h"
#include "structure/Slab.h"
#include "structure/SlabHole.h"

namespace {

// Slabs lie a little above the members whose tops they share, so that the two faces never fight.
constexpr double kSlabRenderLift = 0.0002;
// A top exactly at level 0 would meet the ground plane.
constexpr double kGroundClearance = 0.001;
// The scene's mode in which solids show their sides only.
constexpr int32_t kSidesOnlyMode = 1;

std::vector<const CDrawObject*> Holes(const CDrawObject& slab) {
  std::vector<const CDrawObject*> holes;
  for (int32_t i = 0; i < slab.GetChildCount(); ++i) {
    const CDrawObject* child = slab.GetChild(i);
    if (child && child->GetKind() == KIND_SLAB_HOLE && child->GetPointCount() > 0) holes.push_back(child);
  }
  return holes;
}

}  // namespace

double CSlab::TopLevel() const {
  double top = m_elevation;
  if (m_type == SLAB_TYPE_FLOOR && m_window) top += m_window->GetStoreyHeight();
  return top;
}

void CSlab::BuildRenderFaces(C3DScene* scene) {
  if (!scene || m_pointCount <= 0) return;
  if (scene->m_selectedOnly && !HasStatus(OBJECT_SELECTED)) return;
  double top = TopLevel() + kSlabRenderLift;
  if (std::fabs(top) <= 1e-7) top += kGroundClearance;
  const double bottom = top - m_thickness;
  const std::vector<Point2D> outline = GetOutlinePoints();
  const std::vector<const CDrawObject*> holes = Holes(*this);
  const size_t n = outline.size();

  scene->BeginGroup();
  for (size_t i = 0; i < n; ++i)
    C3DFace::MakeQuad(m_texture, outline[i], outline[(i + 1) % n], bottom, top, scene, m_color);
  for (const CDrawObject* hole : holes) {
    const std::vector<Point2D> points = hole->GetOutlinePoints();
    const size_t m = points.size();
    // The opening's sides face into it: its edges run the other way round.
    for (size_t i = m; i > 0; --i)
      C3DFace::MakeQuad(m_texture, points[i % m], points[i - 1], bottom, top, scene, m_color);
  }
  if (scene->GetMode() == kSidesOnlyMode) return;

  for (double z : {top, bottom}) {
    std::unique_ptr<C3DFace> face = C3DFace::Create(static_cast<int32_t>(n));
    for (size_t i = 0; i < n; ++i) {
      // The bottom faces down: its vertices run the other way round.
      const Point2D& p = z == top ? outline[i] : outline[n - 1 - i];
      face->m_vertices[i] = Point3D{p.x, p.y, z};
    }
    ColorIndexToRGB(m_color, face->m_red, face->m_green, face->m_blue);
    for (const CDrawObject* hole : holes) {
      const std::vector<Point2D> points = hole->GetOutlinePoints();
      std::unique_ptr<C3DFaceHole> opening = CreateFaceHole(static_cast<int32_t>(points.size()));
      // Holes are not lifted with their face.
      for (size_t i = 0; i < points.size(); ++i)
        opening->m_vertices[i] = Point3D{points[i].x, points[i].y, z + scene->m_lift};
      AddFaceHole(std::move(opening), face.get());
    }
    scene->AddFace(std::move(face), m_texture, true);
  }
}

void CSlab::AddJoistFaces(CFaceList* list, int32_t direction, double first, double spacing, double width,
                          double depth) const {
  // Joists that do not step forward are not laid in the plan either.
  if (!(spacing + width > 0) || !std::isfinite(spacing + width)) return;
  list->AddRibs(this, direction, first, spacing, width, depth);
}

void CSlab::BuildSectionFaces(CFaceList* list) {
  if (!list || m_pointCount <= 0) return;
  const SectionKindSwitches& on = list->m_switches;
  const BYTE taken = m_type == SLAB_TYPE_ROOM    ? on.archSlabs
                     : m_type == SLAB_TYPE_FLOOR ? on.structSlabs
                                                 : on.raftSlabs;
  if (!taken) return;
  const double savedBase = list->m_baseZ;
  // The faces stand on the slab's bottom; its ribs hang below it.
  list->m_baseZ += TopLevel() - m_thickness;
  const double t = m_thickness;

  list->AddGroup();
  CFaceGroup* group = list->GetCurrentGroup();
  std::strncpy(group->m_material, m_texture, sizeof group->m_material - 1);
  group->m_material[sizeof group->m_material - 1] = '\0';
  group->m_color = m_color;
  group->m_hatchClass = 10;
  group->m_mergeClass = 15;

  const std::vector<Point2D> outline = GetOutlinePoints();
  const size_t n = outline.size();
  for (size_t i = 0; i < n; ++i) list->AddQuad(outline[i], outline[(i + 1) % n], 0, t);
  const std::vector<const CDrawObject*> holes = Holes(*this);
  for (const CDrawObject* hole : holes)
    if (const auto* own = dynamic_cast<const CSlabHole*>(hole)) own->BuildSideFaces(list, 0, t);
  for (double z : {t, 0.0}) {
    std::unique_ptr<CFacePolygon> face = CFacePolygon::Create(static_cast<int32_t>(n));
    for (size_t i = 0; i < n; ++i) face->m_vertices[i] = Point3D{outline[i].x, outline[i].y, z};
    for (const CDrawObject* hole : holes) {
      const std::vector<Point2D> points = hole->GetOutlinePoints();
      std::unique_ptr<CFaceContour> contour = CreateFaceContour(static_cast<int32_t>(points.size()));
      for (size_t i = 0; i < points.size(); ++i) contour->m_points[i] = Point3D{points[i].x, points[i].y, z};
      AddFaceContour(std::move(contour), face.get(), list);
    }
    list->AddFace(std::move(face), true);
  }
  if (m_construction == SLAB_RIBBED) {
    AddJoistFaces(list, 0, m_rib[0], m_rib[1], m_rib[2], m_rib[3] - t);
  } else if (m_construction == SLAB_WAFFLE) {
    AddJoistFaces(list, 0, m_waffle[0], m_waffle[2], m_waffle[4], m_waffle[6] - t);
    AddJoistFaces(list, 1, m_waffle[1], m_waffle[3], m_waffle[5], m_waffle[6] - t);
  }
  list->m_baseZ = savedBase;
}
