// The door or window in 3D: its own render and section faces, the plain section faces of a definition without 3D
// form, and the holes and reveals it gives its wall's faces.
#include <cmath>
#include <memory>

#include "architecture/DoorWindow.h"
#include "architecture/PlanDegrees.h"
#include "architecture/RudDefinition.h"
#include "architecture/RudPart.h"
#include "architecture/wall/Wall.h"
#include "foundation/ColourPalette.h"
#include "foundation/ContourTree.h"
#include "foundation/Intersections.h"
#include "foundation/LinkedList.h"
#include "foundation/PolygonOps.h"
#include "foundation/TransformMatrix.h"
#include "model/3DScene.h"
#include "model/FaceList.h"

namespace {

// Openings rounder than this show their reveals in sections without the lines between the facets.
constexpr size_t kMaxRevealEdgeLines = 15;

// The point is taken by value because the transformation works in place; the definition's own
// points must stay in its frame for the next use.
Point3D Transformed(const Matrix4& matrix, Point3D p) {
  matrix.TransformPointInPlace(p);
  return p;
}

// The first crossing of the segment with any of the cuts.
bool CrossCuts(const Segment2D& edge, const std::vector<Segment2D>& cuts, Point2D& hit) {
  // First means first in the order of the list, not nearest to the start of the edge.
  for (const Segment2D& cut : cuts)
    if (IntersectSegments(edge, cut, hit)) return true;
  return false;
}

}  // namespace

// The contour's own y is dropped and replaced by -halfDepth and +halfDepth, so an opening spans
// whatever depth the caller asks for. minus[i] and plus[i] come from the same contour point, and
// the reveals depend on that pairing. Without a definition or contours the result is empty.
std::vector<CDoorWindow::OpeningCopy> CDoorWindow::GetOpeningCopies(const Matrix4& matrix, double halfDepth) const {
  std::vector<OpeningCopy> copies;
  if (!m_definition) return copies;
  CLinkedList* contours = m_definition->GetOpeningContours();
  if (!contours) return copies;
  while (contours->GetCount() > 0) {
    // Each contour leaves the list before it is copied and is deleted at the end of its pass, so
    // nothing is left in the list when Free is called.
    std::unique_ptr<CContour> contour(static_cast<CContour*>(contours->RemoveHead()));
    OpeningCopy copy;
    for (int32_t i = 0; i < contour->pointCount; ++i) {
      const Point3D& p = contour->points[i];
      copy.minus.push_back(Transformed(matrix, Point3D{p.x, -halfDepth, p.z}));
      copy.plus.push_back(Transformed(matrix, Point3D{p.x, halfDepth, p.z}));
    }
    copies.push_back(std::move(copy));
  }
  contours->Free();
  return copies;
}

// Render faces

void CDoorWindow::BuildRenderFaces(C3DScene* scene) {
  if (!scene || (scene->m_selectedOnly && !HasStatus(OBJECT_SELECTED))) return;
  Matrix4 matrix;
  matrix.SetIdentity();
  CWall* wall = GetPlacementMatrix(matrix);
  if (!wall || !m_definition) return;
  // The lift has to be raised before the holes below are built, as they read it. It is added to
  // what the caller set and is still raised on return.
  scene->m_lift += wall->m_elevation;
  scene->BeginGroup();
  scene->GetCurrentGroup()->m_closed = 0;
  // The contours must be rebuilt for this opening's sizes before they are walked, because the
  // settings sheet's preview, for one, regenerates a definition at its design sizes.
  m_definition->Regenerate(m_width, m_height, m_thickness);
  ForEachListItem<CContour>(m_definition->m_contours, [&](CContour* contour) {
    if (contour->pointCount <= 0 || !contour->options[RUD_CONTOUR_3D]) return;
    std::unique_ptr<C3DFace> face = C3DFace::Create(contour->pointCount);
    for (int32_t i = 0; i < contour->pointCount; ++i)
      face->m_vertices[static_cast<size_t>(i)] = Transformed(matrix, contour->points[i]);
    ColorIndexToRGB(contour->kind, face->m_red, face->m_green, face->m_blue);
    face->m_transparent = contour->options[RUD_CONTOUR_TRANSPARENT];
    C3DFace* added = scene->AddFace(std::move(face), contour->name, true);
    // AddFace can give back null; the holes are then dropped along with their face.
    for (int32_t k = 0; added && k < contour->childCount; ++k) {
      const CContour* hole = contour->children[k];
      std::unique_ptr<C3DFaceHole> faceHole = CreateFaceHole(hole->pointCount);
      for (int32_t i = 0; i < hole->pointCount; ++i) {
        Point3D p = Transformed(matrix, hole->points[i]);
        // The face went to AddFace without the lift, but AddFaceHole is not given the scene, so
        // the lift is added here to keep the hole in the plane of its face.
        p.z += scene->m_lift;
        faceHole->m_vertices[static_cast<size_t>(i)] = p;
      }
      AddFaceHole(std::move(faceHole), added);
    }
  });
}

// The wall asks while it builds its faces, after it has raised the scene's lift by its own elevation, so the lift
// alone carries the holes into the frame of its lifted faces.
void CDoorWindow::AddOpeningToWallFaces(C3DFace* first, C3DFace* second, int32_t color, LPCSTR textureName,
                                        C3DScene* scene) const {
  Matrix4 matrix;
  matrix.SetIdentity();
  CWall* wall = GetPlacementMatrix(matrix);
  if (!wall || !scene) return;
  // Half the wall's thickness is used, not the opening's own, so that the holes lie in the wall's
  // faces even when the door is thinner. A wall of 0.2 gives copies at -0.1 and +0.1.
  for (OpeningCopy& copy : GetOpeningCopies(matrix, wall->m_thickness / 2)) {
    const size_t n = copy.plus.size();
    if (n == 0) continue;
    for (const auto& [points, face] : {std::pair{&copy.plus, first}, std::pair{&copy.minus, second}}) {
      // A missing wall face loses only its hole; the reveals below are still built.
      if (!face) continue;
      std::unique_ptr<C3DFaceHole> hole = CreateFaceHole(static_cast<int32_t>(n));
      for (size_t i = 0; i < n; ++i) {
        hole->m_vertices[i] = (*points)[i];
        hole->m_vertices[i].z += scene->m_lift;
      }
      AddFaceHole(std::move(hole), face);
    }
    for (size_t i = 0; i < n; ++i) {
      // The index wraps to close the ring: with four points, the last reveal joins point 3 to
      // point 0.
      const size_t j = (i + 1) % n;
      std::unique_ptr<C3DFace> reveal = C3DFace::Create(4);
      // The corners go out along the minus side and back along the plus side. Exchanging the last
      // two would make the quad cross itself.
      reveal->m_vertices = {copy.minus[i], copy.minus[j], copy.plus[j], copy.plus[i]};
      ColorIndexToRGB(color, reveal->m_red, reveal->m_green, reveal->m_blue);
      scene->AddFace(std::move(reveal), textureName, true);
    }
  }
}

// Section faces

void CDoorWindow::BuildSectionFaces(CFaceList* list) {
  if (!list || !list->m_switches.doorsWindows || !m_definition) return;
  // Without a 3D form there are no contours to show, so the opening is closed with flat faces that
  // carry the definition's marked lines.
  if (!m_definition->m_form3D) {
    BuildPlainSectionFaces(list);
    return;
  }
  Matrix4 matrix;
  matrix.SetIdentity();
  CWall* wall = GetPlacementMatrix(matrix);
  if (!wall) return;
  list->m_baseZ += wall->m_elevation;
  list->AddGroup();
  m_definition->Regenerate(m_width, m_height, m_thickness);
  ForEachListItem<CContour>(m_definition->m_contours, [&](CContour* contour) {
    // A contour without points acts as a separator: the faces after it go into a new group.
    if (contour->pointCount <= 0) {
      list->AddGroup();
      return;
    }
    if (!contour->options[RUD_CONTOUR_3D] || !contour->options[RUD_CONTOUR_SECTION]) return;
    std::unique_ptr<CFacePolygon> face = CFacePolygon::Create(contour->pointCount);
    for (int32_t i = 0; i < contour->pointCount; ++i) {
      face->m_vertices[static_cast<size_t>(i)] = Transformed(matrix, contour->points[i]);
      // Without vertex flags, every edge gets the flag 1.
      face->m_edgeFlags[static_cast<size_t>(i)] = contour->vertexFlags ? contour->vertexFlags[i] : 1;
    }
    face->m_color = contour->kind;
    CFacePolygon* added = list->AddFace(std::move(face), true);
    for (int32_t k = 0; k < contour->childCount; ++k) {
      const CContour* hole = contour->children[k];
      std::unique_ptr<CFaceContour> faceHole = CreateFaceContour(hole->pointCount);
      for (int32_t i = 0; i < hole->pointCount; ++i)
        faceHole->m_points[static_cast<size_t>(i)] = Transformed(matrix, hole->points[i]);
      // The points are passed unlifted, unlike the holes in BuildRenderFaces, because
      // AddFaceContour receives the list and applies its base itself.
      AddFaceContour(std::move(faceHole), added, list);
    }
  });
  ForEachListItem<CRudSegment3D>(m_definition->m_segments3D, [&](CRudSegment3D* s) {
    list->AddSegment(Segment3D{Transformed(matrix, {s->x1, s->y1, s->z1}), Transformed(matrix, {s->x2, s->y2, s->z2})});
  });
}

void CDoorWindow::BuildPlainSectionFaces(CFaceList* list) {
  Matrix4 matrix;
  matrix.SetIdentity();
  CWall* wall = GetPlacementMatrix(matrix);
  if (!wall || !list || !m_definition) return;
  list->m_baseZ += wall->m_elevation;
  list->AddGroup();
  // Lit in a render of the section as the wall's reveals are.
  list->GetCurrentGroup()->m_color = wall->RenderColor();
  AddSectionCutFace(list);

  CFacePolygon* minusFace = nullptr;
  CFacePolygon* plusFace = nullptr;
  for (const OpeningCopy& copy : GetOpeningCopies(matrix, wall->m_thickness / 2)) {
    CFacePolygon* added[2] = {};
    int32_t k = 0;
    for (const std::vector<Point3D>* points : {&copy.minus, &copy.plus}) {
      std::unique_ptr<CFacePolygon> face = CFacePolygon::Create(0);
      for (const Point3D& p : *points) face->AddVertex(p);
      face->m_cut = 0;
      face->m_class = 2;
      added[k++] = list->AddFace(std::move(face), true);
    }
    // Only the first opening's pair of faces is kept to carry the definition's lines; the faces of
    // further openings stay plain.
    if (!minusFace && !plusFace) {
      minusFace = added[0];
      plusFace = added[1];
    }
  }

  Point2D c[4];
  SegmentToRectangle(c, m_x[0], m_y[0], m_x[1], m_y[1], m_thickness, m_thickness / 2);
  // Corners 0 and 3 go with the minus face, corners 1 and 2 with the plus face. Each sum is twice
  // the midpoint of its side, left undivided because only the order of the two depths counts.
  const double left = list->GetDepth(Point2D{c[0].x + c[3].x, c[0].y + c[3].y});
  const double right = list->GetDepth(Point2D{c[1].x + c[2].x, c[1].y + c[2].y});
  const Point2D* origin = nullptr;
  CFacePolygon* face = nullptr;
  // The face with the smaller depth gets the lines. The tolerance grows with the depth: at 9 the
  // two must differ by more than 0.000001. When they are closer than that, as with a wall seen end
  // on, neither face is chosen and no lines are added.
  if (right - left > (std::fabs(right) + 1) * 1e-7) {
    origin = &c[0];
    face = minusFace;
  } else if (left - right > (std::fabs(left) + 1) * 1e-7) {
    origin = &c[1];
    face = plusFace;
  }
  if (!origin || !face) return;
  const double a = m_planAngle * RADIANS_PER_DEGREE;
  const double sx = m_definition->ScaleX(), sz = m_definition->ScaleZ();
  // Carries a design point onto the chosen face: x runs along the wall from the origin corner and
  // y is ignored. The lines are pushed onto a face that is already in the list, so the base height
  // has to be added here.
  const auto place = [&](const Point3D& p) {
    return Point3D{origin->x + p.x * sx * std::cos(a), origin->y + p.x * sx * std::sin(a),
                   p.z * sz + m_elevation + list->m_baseZ};
  };
  ForEachListItem<CRudPart>(m_definition->m_parts, [&](CRudPart* part) {
    if (part->GetKind() != RUD_LINE || !(part->m_flags & RUD_FLAG_OPENING_FACE) || part->m_pointCount < 2) return;
    face->m_lines.push_back(Segment3D{place(part->m_points[0]), place(part->m_points[1])});
  });
}

void CDoorWindow::AddSectionCutFace(CFaceList* list) {
  if (!list || !m_definition || m_pointCount < 2) return;
  Point2D c[4];
  SegmentToRectangle(c, m_x[0], m_y[0], m_x[1], m_y[1], m_thickness, m_thickness / 2);
  Point2D hit1{}, hit2{};
  // The cut must cross both long sides of the opening. A plane that misses it, or that meets just
  // one side, gives no face.
  if (!CrossCuts(Segment2D{c[0], c[3]}, list->m_cutSegments, hit1) ||
      !CrossCuts(Segment2D{c[1], c[2]}, list->m_cutSegments, hit2))
    return;
  CFacePolygon* face = list->AddQuad(hit1, hit2, m_elevation, m_elevation + m_height);
  face->m_cut = 0;
  face->m_class = 1;
  const double length = std::hypot(hit2.x - hit1.x, hit2.y - hit1.y);
  // With the two hits together there is no direction to lay lines along, so the quad stays without
  // them.
  if (length <= 1e-12) return;
  const Point2D along{(hit2.x - hit1.x) / length, (hit2.y - hit1.y) / length};
  const double depth = m_definition->m_designDepth;
  // Stretches the design depth to the length of the cut. A design depth near zero would blow up
  // the quotient, so the scale is then 1.
  const double perDepth = std::fabs(depth) > 1e-7 ? length / depth : 1;
  const double sz = m_definition->ScaleZ();
  const auto place = [&](const Point3D& p) {
    // Design y is measured from the middle of the depth, so half the thickness moves it to start
    // at hit1. With a design depth of 0.1 and a square cut through 0.2, perDepth is 2: y = -0.05
    // lands at 0 and y = 0.05 at 0.2.
    const double distance = p.y * perDepth + m_thickness / 2;
    return Point3D{hit1.x + along.x * distance, hit1.y + along.y * distance, p.z * sz + m_elevation + list->m_baseZ};
  };
  ForEachListItem<CRudPart>(m_definition->m_parts, [&](CRudPart* part) {
    if (part->GetKind() != RUD_LINE || !(part->m_flags & RUD_FLAG_SECTION_CUT) || part->m_pointCount < 2) return;
    face->m_lines.push_back(Segment3D{place(part->m_points[0]), place(part->m_points[1])});
  });
}

// The wall asks after it has raised the list's base by its own elevation; AddFaceContour lifts the holes by it.
void CDoorWindow::AddOpeningToWallSection(CFacePolygon* first, CFacePolygon* second, CFaceList* list) const {
  Matrix4 matrix;
  matrix.SetIdentity();
  CWall* wall = GetPlacementMatrix(matrix);
  if (!wall || !list) return;
  for (const OpeningCopy& copy : GetOpeningCopies(matrix, wall->m_thickness / 2)) {
    const size_t n = copy.plus.size();
    if (n == 0) continue;
    for (const auto& [points, face] : {std::pair{&copy.plus, first}, std::pair{&copy.minus, second}}) {
      if (!face) continue;
      std::unique_ptr<CFaceContour> hole = CreateFaceContour(static_cast<int32_t>(n));
      hole->m_points = *points;
      AddFaceContour(std::move(hole), face, list);
    }
    for (size_t i = 0; i < n; ++i) {
      const size_t j = (i + 1) % n;
      std::unique_ptr<CFacePolygon> reveal = CFacePolygon::Create(4);
      reveal->m_vertices = {copy.minus[i], copy.minus[j], copy.plus[j], copy.plus[i]};
      // An opening of 15 points still shows the lines between its facets; from 16 points on all
      // four edge flags are cleared.
      if (n > kMaxRevealEdgeLines) reveal->m_edgeFlags.assign(4, 0);
      list->AddFace(std::move(reveal), true);
    }
  }
}
