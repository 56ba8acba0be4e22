// The stair in a plan window and in the 3D views: its plan output drawn at the insertion point, its node markers,
// and its faces handed to the render scene and the section generator.
#include <cmath>

#include "architecture/Stair.h"
#include "architecture/StairLot.h"
#include "architecture/StairNode.h"
#include "foundation/ColourPalette.h"
#include "model/3DScene.h"
#include "model/DrawingWndModel.h"
#include "model/FaceList.h"
#include "model/GraphicsDevice.h"
#include "model/ObjectKinds.h"
#include "model/ObjectSettings.h"

// Moves the geometry of the stair's definition to the plan position of node 0 and passes it on,
// either as 2D strokes to the window's device or as faces to a scene or section list. Erase runs
// the same path as Draw with m_color switched for the duration. The two Build methods add the
// elevation to their target and rebuild the definition's faces before a Transfer method copies
// them, since the Transfer methods read the faces as they stand. The two static flags are shared
// by all stairs and choose the node markers that end a Draw.
BYTE CStair::s_showPrimaryNodes = 0;
BYTE CStair::s_showSecondaryNodes = 0;

namespace {

// The colour an object drawn in the erase colour paints with: the window's background.
int32_t PenColour(const CDrawingWndModel* window, int32_t objectColour, int32_t recordColour) {
  // The object's colour is only compared with the erase colour here; otherwise each record paints
  // in its own.
  return objectColour == STAIR_ERASE_COLOUR ? window->GetBackgroundColor() : recordColour;
}

// A section group of the stair: concrete, merged with concrete, no material.
void BeginSectionGroup(CFaceList* list) {
  list->AddGroup();
  CFaceGroup* group = list->GetCurrentGroup();
  group->m_hatchClass = 10;
  group->m_mergeClass = 10;
  group->m_material[0] = '\0';
}

}  // namespace

// Drawing

void CStair::Draw() {
  CGraphicsDevice* device = m_window != nullptr ? m_window->GetDevice() : nullptr;
  if (device == nullptr) return;
  const CStairDefinition& d = *m_definition;
  double ix = 0.0, iy = 0.0;
  // Definition coordinates are relative to node 0. With node 0 at (500, 200), a line from (0, 0)
  // to (100, 0) is drawn from (500, 200) to (600, 200).
  GetNodeXY(0, &ix, &iy);
  for (const StairPlanLine& line : d.lines) {
    device->SetPen(PenColour(m_window, m_color, line.colour), DEVICE_PEN_SOLID, 1);
    const Segment2D& s = line.segment;
    if (line.lineType != nullptr) {
      device->SetLinetype(line.lineType);
      device->StyledLine(s.p1.x + ix, s.p1.y + iy, s.p2.x + ix, s.p2.y + iy);
    } else {
      device->Line(s.p1.x + ix, s.p1.y + iy, s.p2.x + ix, s.p2.y + iy);
    }
  }
  for (const StairPlanArc& arc : d.arcs) {
    device->SetPen(PenColour(m_window, m_color, arc.colour), DEVICE_PEN_SOLID, 1);
    if (arc.lineType != nullptr) {
      device->SetLinetype(arc.lineType);
      device->StyledArc(arc.centre.x + ix, arc.centre.y + iy, arc.radius, arc.startAngle, arc.endAngle);
    } else {
      device->Arc(arc.centre.x + ix, arc.centre.y + iy, arc.radius, arc.startAngle, arc.endAngle);
    }
  }
  for (const StairPlanCircle& circle : d.circles) {
    device->SetPen(PenColour(m_window, m_color, circle.colour), DEVICE_PEN_SOLID, 1);
    device->Circle(circle.centre.x + ix, circle.centre.y + iy, circle.radius);
  }
  if (m_window->IsDisplayEntryOn(KIND_TEXT))
    for (const StairPlanText& text : d.texts) {
      // The shift and the colour go into a local item, so repeated drawing does not move the
      // definition's text.
      TextItem item = text.Item();
      item.x += ix;
      item.y += iy;
      item.color = PenColour(m_window, m_color, item.color);
      device->Text(item);
    }
  DrawNodeMarkers();
}

void CStair::DrawNodeMarkers() {
  if (s_showPrimaryNodes == 0 && s_showSecondaryNodes == 0) return;
  if (g_objectSettings == nullptr) return;
  CDraftingSettings& drafting = g_objectSettings->m_drafting;
  // The settings are global and held by reference, so the radius must be put back before leaving;
  // a return added further down would leave it at 2 for other users.
  const int32_t savedRadius = drafting.m_nodeRadius;
  // Stair nodes lie close together: their markers are drawn small whatever the window's size.
  drafting.m_nodeRadius = 2;
  m_window->SetPen(drafting.m_nodeColor, DEVICE_PEN_SOLID, 1);
  const CStairDefinition& d = *m_definition;
  if (s_showPrimaryNodes != 0)
    for (const auto& node : d.nodes) {
      const Point2D p = DefinitionToPlan(CStairMeasure::Value(*node, true), CStairOffset::Value(*node));
      m_window->DrawMarker(p.x, p.y);
    }
  if (s_showSecondaryNodes != 0)
    for (const auto& lot : d.secondaryNodes) {
      const Point2D p = DefinitionToPlan(lot->GetX(), lot->GetY());
      m_window->DrawMarker(p.x, p.y);
    }
  drafting.m_nodeRadius = savedRadius;
}

// Sets no pen and no line type, so the device's current pen draws plain outlines; texts and node
// markers are left out.
void CStair::DrawPreview() {
  CGraphicsDevice* device = m_window != nullptr ? m_window->GetDevice() : nullptr;
  if (device == nullptr || HasStatus(OBJECT_NO_PREVIEW)) return;
  double ix = 0.0, iy = 0.0;
  GetNodeXY(0, &ix, &iy);
  for (const StairPlanLine& line : m_definition->lines)
    device->Line(line.segment.p1.x + ix, line.segment.p1.y + iy, line.segment.p2.x + ix, line.segment.p2.y + iy);
  for (const StairPlanArc& arc : m_definition->arcs)
    device->Arc(arc.centre.x + ix, arc.centre.y + iy, arc.radius, arc.startAngle, arc.endAngle);
  for (const StairPlanCircle& circle : m_definition->circles)
    device->Circle(circle.centre.x + ix, circle.centre.y + iy, circle.radius);
}

void CStair::DrawGrips() {
  if (m_window == nullptr) return;
  const Box2D& e = m_extents;
  const Point2D corners[4] = {{e.minX, e.minY}, {e.maxX, e.minY}, {e.maxX, e.maxY}, {e.minX, e.maxY}};
  for (const Point2D& corner : corners) m_window->DrawMarker(corner.x, corner.y);
}

// Covers the old strokes by drawing them again, so it must run before the position or the
// definition changes.
void CStair::Erase() {
  const int32_t saved = m_color;
  m_color = STAIR_ERASE_COLOUR;
  Draw();
  m_color = saved;
}

// Faces

void CStair::BuildRenderFaces(C3DScene* scene) {
  if (scene == nullptr || (scene->m_selectedOnly != 0 && !HasStatus(OBJECT_SELECTED))) return;
  // Added to the lift already there: 300 and an elevation of 150 give 450. The vertices therefore
  // keep the definition's own z.
  scene->m_lift += m_elevation;
  scene->BeginGroup();
  m_definition->RebuildFaces(true);
  TransferRenderFaces(scene);
}

void CStair::TransferRenderFaces(C3DScene* scene) const {
  double ix = 0.0, iy = 0.0;
  GetNodeXY(0, &ix, &iy);
  for (const StairFace& record : m_definition->faces) {
    // An empty record carries no geometry; it matters only to the section transfer, as a group
    // separator.
    if (record.points.empty()) continue;
    std::unique_ptr<C3DFace> face = C3DFace::Create(static_cast<int32_t>(record.points.size()));
    for (size_t i = 0; i < record.points.size(); ++i)
      face->m_vertices[i] = Point3D{record.points[i].x + ix, record.points[i].y + iy, record.points[i].z};
    ColorIndexToRGB(record.colour, face->m_red, face->m_green, face->m_blue);
    // The scene takes over the face here, so vertices and colour have to be set before this call.
    scene->AddFace(std::move(face), record.texture.c_str(), true);
  }
}

void CStair::BuildSectionFaces(CFaceList* list) {
  if (list == nullptr) return;
  list->m_baseZ += m_elevation;
  // Opens the group for the first faces; further groups start at empty records during the
  // transfer.
  BeginSectionGroup(list);
  m_definition->RebuildFaces(true);
  TransferSectionFaces(list);
}

void CStair::TransferSectionFaces(CFaceList* list) const {
  double ix = 0.0, iy = 0.0;
  GetNodeXY(0, &ix, &iy);
  for (const StairFace& record : m_definition->faces) {
    // Records A, B, empty, C thus give two groups, A with B and then C alone.
    if (record.points.empty()) {
      BeginSectionGroup(list);
      continue;
    }
    const size_t n = record.points.size();
    std::unique_ptr<CFacePolygon> face = CFacePolygon::Create(static_cast<int32_t>(n));
    // With n = 4, vertex 0 takes flag 3 and vertex 1 takes flag 0. Adding n before the modulo
    // keeps the unsigned index from wrapping below zero at j = 0.
    for (size_t j = 0; j < n; ++j) {
      face->m_vertices[j] = Point3D{record.points[j].x + ix, record.points[j].y + iy, record.points[j].z};
      // The section list flags the edge that ends at a vertex; the record flags the edge that starts there.
      face->m_edgeFlags[j] = record.edgeVisible[(j + n - 1) % n];
    }
    face->m_color = record.colour;
    list->AddFace(std::move(face), true);
  }
}
