// A roof plane: one planar roof slab over a closed plan polygon, level with its elevation along a reference line
// and rising perpendicular to it at a slope in percent.
#include "architecture/RoofPlane.h"

#include <cmath>
#include <cstring>

#include "foundation/ColourPalette.h"
#include "foundation/Distances.h"
#include "foundation/Geometry3D.h"
#include "model/3DScene.h"
#include "model/BinaryFile.h"
#include "model/DrawingWndModel.h"
#include "model/FaceList.h"
#include "model/GpdFactory.h"
#include "model/GpdFile.h"
#include "model/Node.h"
#include "model/ObjectKinds.h"
#include "model/ObjectSettings.h"
#include "model/SettingsRecord.h"

namespace {

// The settings keep the thickness in centimetres, the plane in metres.
constexpr double kCentimetres = 100.0;

}  // namespace

// Construction

CRoofPlane::CRoofPlane(CDrawingWndModel* window) : CDrawObject(window, 1) {
  SetKind(KIND_ROOF_PLANE);
  LoadDefaults();
}

// Unlike the window constructor, this one doesn't call LoadDefaults: a field the stream fails to
// supply isn't filled from the current settings.
CRoofPlane::CRoofPlane(CBinaryFile& stream, CDrawingWndModel* window) : CDrawObject(window, 0) {
  SetKind(KIND_ROOF_PLANE);
  // When the base record can't be read, the reference line stays at its initial (0,0)-(0,0).
  if (!ReadBase(stream)) return;
  // The order must match Write: texture, show flag, slope. The chain stops at the first failed
  // read, so a record that ends early leaves the slope at ROOF_PLANE_DEFAULT_SLOPE.
  if (stream.ReadString(m_texture, ROOF_TEXTURE_SIZE) && stream.ReadByte(&m_showReference)) stream.ReadDouble(&m_slope);
  TakeReferenceLine();
}

CDrawObject* CRoofPlane::Read(CDrawingWndModel* window, CBinaryFile& stream, int32_t) {
  return new CRoofPlane(stream, window);
}

CDrawObject* CRoofPlane::Make(CDrawingWndModel* window, int32_t) { return new CRoofPlane(window); }

CDrawObject* CRoofPlane::ReadGpd(CDrawingWndModel* window, const CGpdFile& stream, int32_t, int32_t) {
  auto* plane = new CRoofPlane(window);
  plane->ReadKeys(stream);
  // The constructor has already loaded the slope from the settings; this replaces it, so a block
  // without SLOPE reads the same whatever the user's settings are.
  stream.GetDouble("SLOPE", &plane->m_slope, ROOF_PLANE_DEFAULT_SLOPE);
  // One empty id for each point read, which UpdatePoints below replaces with the nodes found or
  // made at the points.
  plane->m_nodeIds.assign(static_cast<size_t>(plane->m_pointCount), 0);
  plane->TakeReferenceLine();
  plane->UpdatePoints();
  return plane;
}

void CRoofPlane::Register(bool on) {
  RegisterObjectReader(KIND_ROOF_PLANE, on ? Read : nullptr);
  RegisterObjectMaker(KIND_ROOF_PLANE, on ? Make : nullptr);
  RegisterGpdReader(KIND_ROOF_PLANE, on ? ReadGpd : nullptr);
}

// m_reference is a copy of the last two points, so this must run again after the points change.
// With 6 points, the corners are 0 to 3 and the line takes 4 and 5. With fewer than 2 points the
// old line stays.
void CRoofPlane::TakeReferenceLine() {
  if (m_pointCount < 2) return;
  for (int32_t k = 0; k < 2; ++k) {
    const auto i = static_cast<size_t>(m_pointCount - 2 + k);
    m_reference[k] = Point2D{m_x[i], m_y[i]};
  }
}

// Defaults

void CRoofPlane::StoreDefaults() {
  // Counterpart of LoadDefaults: a field added to one belongs in the other too, with the same unit
  // conversion. A thickness of 0.2 is stored as 20.
  if (!g_objectSettings) return;
  CRoofPlaneSettings& settings = g_objectSettings->m_roofPlane;
  settings.m_elevation = m_elevation;
  settings.m_thickness = m_thickness * kCentimetres;
  settings.m_color = m_color;
  settings.m_showReference = m_showReference;
  settings.m_slope = m_slope;
  SetSettingsText(settings.m_texture, m_texture);
}

void CRoofPlane::LoadDefaults() {
  if (!g_objectSettings) return;
  const CRoofPlaneSettings& settings = g_objectSettings->m_roofPlane;
  m_elevation = settings.m_elevation;
  m_thickness = settings.m_thickness / kCentimetres;
  m_color = settings.m_color;
  m_showReference = settings.m_showReference;
  m_slope = settings.m_slope;
  SetSettingsText(m_texture, settings.m_texture);
}

// Heights

bool CRoofPlane::ComputeHeights(std::vector<double>& heights) const {
  // Cleared first, so every false return leaves the caller an empty list.
  heights.clear();
  const int32_t m = GetCornerCount();
  const Point2D a = m_reference[0], b = m_reference[1];
  const Segment2D reference{a, b};
  for (int32_t i = 0; i < m; ++i) {
    const Point2D corner{m_x[static_cast<size_t>(i)], m_y[static_cast<size_t>(i)]};
    // The distance is taken without its sign, so with a positive slope the first corner off the
    // line decides which side rises.
    const double distance = std::fabs(SignedPointLineDistance(corner, reference));
    // A corner on the reference line can't fix the plane, since its three points would be
    // collinear; the next corner is tried.
    if (distance <= GEOM_EPS) continue;
    // The plane through the reference line at height 0 and the first corner off it at its rise.
    Plane3D plane{0, 0, 0, 0};
    // A plane with c near zero is vertical and has no single height over a plan point; rejecting
    // it also protects the division by plane.c below.
    if (PlaneFromThreePoints(Point3D{a.x, a.y, 0}, Point3D{b.x, b.y, 0},
                             Point3D{corner.x, corner.y, distance * m_slope / 100}, plane) != STATUS_DONE ||
        std::fabs(plane.c) <= GEOM_EPS)
      return false;
    heights.resize(static_cast<size_t>(m));
    for (int32_t j = 0; j < m; ++j) {
      const auto k = static_cast<size_t>(j);
      // Solves ax + by + cz + d = 0 for z. With the line along y = 0, slope 33 and a first
      // off-line corner at y = 4, that corner gets 1.32; a corner at y = 2 gets 0.66, and one
      // across the line at y = -2 gets -0.66.
      heights[k] = -(plane.d + plane.a * m_x[k] + plane.b * m_y[k]) / plane.c;
    }
    return true;
  }
  return false;
}

// The size of heights sets the number of vertices, which keeps the two reference points out. The
// elevation isn't included; the callers apply it through the scene or face list.
std::vector<Point3D> CRoofPlane::Polygon(const std::vector<double>& heights, double raise) const {
  std::vector<Point3D> polygon(heights.size());
  for (size_t j = 0; j < heights.size(); ++j) polygon[j] = Point3D{m_x[j], m_y[j], heights[j] + raise};
  return polygon;
}

// Drawing

void CRoofPlane::Draw() {
  if (!m_window) return;
  m_window->SetPen(m_color, DEVICE_PEN_SOLID, 1);
  DrawPreview();
}

void CRoofPlane::DrawPreview() {
  if (HasStatus(OBJECT_NO_PREVIEW) || !m_window) return;
  CGraphicsDevice* device = m_window->GetDevice();
  if (!device) return;
  // The reference ends are left out of the outline. With no corners the loop doesn't run, so the
  // remainder by m never divides by zero.
  const auto m = static_cast<size_t>(GetCornerCount());
  for (size_t i = 0; i < m; ++i) {
    const size_t j = (i + 1) % m;
    device->Line(m_x[i], m_y[i], m_x[j], m_y[j]);
  }
  if (m_showReference) device->Line(m_reference[0].x, m_reference[0].y, m_reference[1].x, m_reference[1].y);
}

void CRoofPlane::DrawGrips() {
  if (!m_window) return;
  const Box2D& box = m_extents;
  m_window->DrawMarker(box.minX, box.minY);
  m_window->DrawMarker(box.maxX, box.minY);
  m_window->DrawMarker(box.maxX, box.maxY);
  m_window->DrawMarker(box.minX, box.maxY);
}

CDrawObject* CRoofPlane::Clone() const {
  auto* copy = new CRoofPlane(m_window);
  CopyBaseTo(copy);
  SetSettingsText(copy->m_texture, m_texture);
  copy->m_slope = m_slope;
  copy->m_showReference = m_showReference;
  // The line is derived from the copy's own points, so this has to follow CopyBaseTo.
  copy->TakeReferenceLine();
  return copy;
}

// Nodes

void CRoofPlane::Detach() {
  for (int32_t i = 0; i < static_cast<int32_t>(m_nodeIds.size()); ++i)
    if (CNode* node = GetNode(i)) node->Detach(this);
}

// Each point takes the position of its node. The reference ends have nodes as well, so the line is
// taken again once all points have moved.
void CRoofPlane::FollowNodes() {
  for (int32_t i = 0; i < m_pointCount && i < static_cast<int32_t>(m_nodeIds.size()); ++i)
    if (CNode* node = GetNode(i)) SetNodeXY(i, node->GetX(), node->GetY());
  TakeReferenceLine();
}

void CRoofPlane::ConnectPointNodes() {
  if (!m_window) return;
  // The id list must cover every point before the loop writes into it by index.
  if (static_cast<int32_t>(m_nodeIds.size()) < m_pointCount)
    AddNodeIds(m_pointCount - static_cast<int32_t>(m_nodeIds.size()));
  for (int32_t i = 0; i < m_pointCount; ++i) {
    const auto k = static_cast<size_t>(i);
    CNode* node = m_window->FindOrCreateNode(m_x[k], m_y[k]);
    // A point that gets no node keeps its previous id.
    if (!node) continue;
    m_nodeIds[k] = m_window->GetNodeId(node);
    m_window->AttachToNode(node, this);
  }
}

void CRoofPlane::ReconnectNodes() {
  // Detach finds the nodes through the stored ids, so it must run before ConnectPointNodes
  // overwrites them.
  Detach();
  ConnectPointNodes();
}

// Faces

void CRoofPlane::BuildRenderFaces(C3DScene* scene) {
  if (!scene) return;
  if (scene->m_selectedOnly && !HasStatus(OBJECT_SELECTED)) return;
  std::vector<double> heights;
  if (!ComputeHeights(heights)) return;
  // The heights are relative to the elevation, so the lift carries it while the faces are added.
  // It is restored at the end, so that what is built next doesn't inherit it.
  const double savedLift = scene->m_lift;
  scene->m_lift += m_elevation;
  scene->BeginGroup();
  // The underside lies at the computed heights and the top one thickness above, measured
  // vertically rather than square to the slope.
  for (double raise : {0.0, m_thickness}) {
    const std::vector<Point3D> polygon = Polygon(heights, raise);
    std::unique_ptr<C3DFace> face = C3DFace::Create(static_cast<int32_t>(polygon.size()));
    face->m_vertices = polygon;
    ColorIndexToRGB(m_color, face->m_red, face->m_green, face->m_blue);
    scene->AddFace(std::move(face), m_texture, true);
  }
  // One side face per polygon edge closes the slab; the last edge wraps back to corner 0.
  const size_t m = heights.size();
  for (size_t j = 0; j < m; ++j) {
    const size_t k = (j + 1) % m;
    C3DFace::MakeSlopedQuad(m_texture, Point2D{m_x[j], m_y[j]}, Point2D{m_x[k], m_y[k]}, heights[j],
                            heights[j] + m_thickness, heights[k], heights[k] + m_thickness, scene, m_color);
  }
  scene->m_lift = savedLift;
}

// Builds the same slab as BuildRenderFaces, as section faces: underside, top and one side per
// edge. Changes to the shape belong in both.
void CRoofPlane::BuildSectionFaces(CFaceList* list) {
  if (!list || !list->m_switches.roofs) return;
  std::vector<double> heights;
  if (!ComputeHeights(heights)) return;
  // Kept so the base can be put back after the group, whose elevation is passed to
  // BeginRoofFaceGroup.
  const double savedBase = list->m_baseZ;
  BeginRoofFaceGroup(list, m_texture, m_color, m_elevation);
  for (double raise : {0.0, m_thickness}) {
    const std::vector<Point3D> polygon = Polygon(heights, raise);
    std::unique_ptr<CFacePolygon> face = CFacePolygon::Create(static_cast<int32_t>(polygon.size()));
    face->m_vertices = polygon;
    list->AddFace(std::move(face), true);
  }
  const size_t m = heights.size();
  for (size_t j = 0; j < m; ++j) {
    const size_t k = (j + 1) % m;
    list->AddSkewQuad(Point2D{m_x[j], m_y[j]}, Point2D{m_x[k], m_y[k]}, heights[j], heights[j] + m_thickness,
                      heights[k], heights[k] + m_thickness);
  }
  list->m_baseZ = savedBase;
}

// Stored forms

void CRoofPlane::Write(CBinaryFile* binary, CGpdFile* gpd) {
  // The two forms are independent: either pointer may be null, and both are written when both are
  // given.
  if (binary) {
    WriteBase(*binary);
    binary->WriteString(m_texture);
    binary->WriteByte(m_showReference);
    binary->WriteDouble(m_slope);
  }
  if (!gpd) return;
  LPCSTR word = GetGpdWord(this);
  if (!word) return;
  gpd->WriteBegin(word);
  WriteKeys(*gpd);
  // A zero is written too: a block without SLOPE reads the default slope, not a flat plane.
  if (!CGpdFile::FormatDouble(m_slope).empty())
    gpd->WriteDouble("SLOPE", m_slope);
  else
    gpd->WriteLine("SLOPE=0");
  gpd->WriteEnd(word);
}
