// The wall's section and render faces: the two faces with their openings, the end caps, the bottom and the top.
#include <cmath>
#include <cstdio>
#include <memory>

#include "architecture/DoorWindow.h"
#include "architecture/wall/Wall.h"
#include "foundation/ColourPalette.h"
#include "model/3DScene.h"
#include "model/FaceList.h"
#include "model/ObjectKinds.h"

namespace {

// The bottom and top of each end of the wall, over its base.
struct WallHeights {
  // A top already includes the wall's height: a wall 3.0 high with end offsets of 0 and 0.5 has
  // tops at 3.0 and 3.5.
  double startBottom, startTop, endBottom, endTop;
};

// The bottom or top of the wall through its corners, each point at its end's height: one quad when the wall has
// level ends, else the two triangles (ls, le, rs) and (rs, re, le).
template <typename MakeFace>
void AddCap(const Point2D& ls, const Point2D& rs, const Point2D& le, const Point2D& re, double startZ, double endZ,
            bool level, MakeFace make) {
  // Both corners of an end share one height, so once the ends differ and a joint has cut them at
  // an angle, the four corners need not lie in one plane. Triangles are always flat.
  if (level) {
    make(std::vector<Point3D>{{ls.x, ls.y, startZ}, {le.x, le.y, endZ}, {re.x, re.y, endZ}, {rs.x, rs.y, startZ}});
    return;
  }
  make(std::vector<Point3D>{{ls.x, ls.y, startZ}, {le.x, le.y, endZ}, {rs.x, rs.y, startZ}});
  make(std::vector<Point3D>{{rs.x, rs.y, startZ}, {re.x, re.y, endZ}, {le.x, le.y, endZ}});
}

}  // namespace

// This asks for any offset at all, not for a slope. With all four offsets at 0.2 the caps are
// level, yet the answer is true and AddCap splits them into triangles.
bool CWall::HasExtraElevations() const {
  for (double value : {m_leftElevation1, m_leftElevation2, m_rightElevation1, m_rightElevation2})
    if (std::fabs(value) > 1e-7) return true;
  return false;
}

void CWall::BuildSectionFaces(CFaceList* list) {
  if (!list || m_kind == KIND_ARCH_SLAB_EDGE || !list->m_switches.walls || m_pointCount < 2) return;
  // The elevation goes into the list's base and not into the heights in z. The base is still
  // raised when this returns.
  list->m_baseZ += m_elevation;
  list->AddGroup();
  CFaceGroup* group = list->GetCurrentGroup();
  // A name longer than the field is cut, and the text is still terminated.
  std::snprintf(group->m_material, sizeof group->m_material, "%s", m_textureName);
  group->m_color = RenderColor();
  group->m_hatchClass = 20;
  group->m_mergeClass = 10;

  // These corners come from the joined outline, so the faces end where neighbouring walls have
  // trimmed them, not at the square ends.
  const Point2D ls = GetSideLine(0), rs = GetSideLine(1), le = GetSideLine(3), re = GetSideLine(4);
  const WallHeights z{m_leftElevation1, m_height + m_leftElevation2, m_rightElevation1, m_height + m_rightElevation2};
  CFacePolygon* left = list->AddSkewQuad(ls, le, z.startBottom, z.startTop, z.endBottom, z.endTop);
  CFacePolygon* right = list->AddSkewQuad(rs, re, z.startBottom, z.startTop, z.endBottom, z.endTop);
  // Openings come after both side faces exist, because each one is handed the left and the right
  // face together.
  for (int32_t i = 0; i < GetChildCount(); ++i) {
    CDrawObject* child = GetChild(i);
    if (!child || child->GetKind() != KIND_DOOR_WINDOW) continue;
    if (auto* opening = dynamic_cast<CDoorWindow*>(child); opening && opening->CutsWall(*this))
      opening->AddOpeningToWallSection(left, right, list);
  }
  list->AddQuad(rs, ls, z.startBottom, z.startTop);
  list->AddQuad(re, le, z.endBottom, z.endTop);

  const bool level = !HasExtraElevations();
  const auto add = [&](const std::vector<Point3D>& points) {
    std::unique_ptr<CFacePolygon> face = CFacePolygon::Create(static_cast<int32_t>(points.size()));
    face->m_vertices = points;
    list->AddFace(std::move(face), true);
  };
  AddCap(ls, rs, le, re, z.startBottom, z.endBottom, level, add);
  AddCap(ls, rs, le, re, z.startTop, z.endTop, level, add);
}

// Plaster decides the colour only when the option is set and the wall has a thickness.
int32_t CWall::RenderColor() const {
  // A wall without thickness is one face, of the wall's own colour.
  return HasOption(OPTION_PLASTER) && std::fabs(m_thickness) > 1e-7 ? m_plasterColor : m_color;
}

void CWall::BuildRenderFaces(C3DScene* scene) {
  if (!scene || m_kind == KIND_ARCH_SLAB_EDGE || m_pointCount < 2) return;
  if (scene->m_selectedOnly && !HasStatus(OBJECT_SELECTED)) return;
  // The lift is added to, not set, and it is not taken back here, not even on the early returns
  // below.
  scene->m_lift += m_elevation + 0.0004;
  scene->BeginGroup();
  const WallHeights z{m_leftElevation1, m_height + m_leftElevation2, m_rightElevation1, m_height + m_rightElevation2};
  const Point2D p0{m_x[0], m_y[0]}, p1{m_x[1], m_y[1]};
  // Without thickness the two sides coincide, so one face along the axis stands for the wall. No
  // openings, end caps, bottom or top are added, and the group is marked as not closed.
  if (std::fabs(m_thickness) <= 1e-7) {
    C3DFace::MakeSlopedQuad(m_textureName, p0, p1, z.startBottom, z.startTop, z.endBottom, z.endTop, scene, m_color);
    scene->GetCurrentGroup()->m_closed = 0;
    return;
  }
  const int32_t color = RenderColor();
  const Point2D ls = GetSideLine(0), rs = GetSideLine(1), le = GetSideLine(3), re = GetSideLine(4);
  // The joined corners are written back to the stored faces, which GetPlasterBand and
  // FinishGeometry read directly. Building the section faces leaves them alone.
  m_leftFace = {ls, le};
  m_rightFace = {rs, re};
  C3DFace* left =
      C3DFace::MakeSlopedQuad(m_textureName, ls, le, z.startBottom, z.startTop, z.endBottom, z.endTop, scene, color);
  C3DFace* right =
      C3DFace::MakeSlopedQuad(m_textureName, rs, re, z.startBottom, z.startTop, z.endBottom, z.endTop, scene, color);
  C3DFace::MakeQuad(m_textureName, re, le, z.endBottom, z.endTop, scene, color);
  C3DFace::MakeQuad(m_textureName, rs, ls, z.startBottom, z.startTop, scene, color);
  for (int32_t i = 0; i < GetChildCount(); ++i) {
    CDrawObject* child = GetChild(i);
    if (!child || child->GetKind() != KIND_DOOR_WINDOW) continue;
    if (auto* opening = dynamic_cast<CDoorWindow*>(child); opening && opening->CutsWall(*this))
      opening->AddOpeningToWallFaces(left, right, color, m_textureName, scene);
  }
  // Only modes 0 and 2 get the bottom and top; in other modes the group ends with the sides, the
  // end faces and the openings.
  if (scene->GetMode() != 0 && scene->GetMode() != 2) return;
  const bool level = !HasExtraElevations();
  const auto add = [&](const std::vector<Point3D>& points) {
    std::unique_ptr<C3DFace> face = C3DFace::Create(static_cast<int32_t>(points.size()));
    face->m_vertices = points;
    ColorIndexToRGB(color, face->m_red, face->m_green, face->m_blue);
    scene->AddFace(std::move(face), m_textureName, true);
  };
  AddCap(ls, rs, le, re, z.startBottom, z.endBottom, level, add);
  AddCap(ls, rs, le, re, z.startTop, z.endTop, level, add);
}
