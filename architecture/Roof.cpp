// The hip roof of a plan: its edges, defaults, plan drawing, editing and stored forms.
#include "architecture/Roof.h"

#include <cstring>

#include "foundation/Angles.h"
#include "model/BinaryFile.h"
#include "model/DrawingWndModel.h"
#include "model/GpdFactory.h"
#include "model/GpdFile.h"
#include "model/ObjectKinds.h"
#include "model/ObjectSettings.h"
#include "model/SettingsRecord.h"

namespace {

// The settings keep the slab and gutter sizes in centimetres, the roof in metres.
constexpr double kCentimetres = 100.0;
// Each stored edge is its eave (four doubles), its slope and its drawn line (four doubles).
constexpr int64_t kStoredEdgeSize = 9 * 8;

void MovePoint(Point3D& p, double dx, double dy) {
  p.x += dx;
  p.y += dy;
}

// Turns only the plan position: x and y go through a 2D copy, because the rotation works on plan
// points, and z keeps its height.
void RotatePoint3D(Point3D& p, double degrees, const Point2D& centre) {
  Point2D plan{p.x, p.y};
  RotatePointInPlace(centre, plan, degrees);
  p.x = plan.x;
  p.y = plan.y;
}

}  // namespace

// Construction

CRoof::CRoof(CDrawingWndModel* window) : CDrawObject(window, 1) {
  SetKind(KIND_ROOF);
  // Fills the fields from the object settings, so a new roof starts with those sizes and textures
  // but without edges.
  LoadDefaults();
}

CRoof::CRoof(CBinaryFile& stream, CDrawingWndModel* window) : CDrawObject(window, 0) {
  SetKind(KIND_ROOF);
  // A base record that cannot be read ends the construction here, with no edges and nothing
  // generated.
  if (!ReadBase(stream)) return;
  // ReadBody adds edges as it goes, so a failure halfway leaves some behind; they are cleared
  // below rather than generated as an outline that does not close.
  if (ReadBody(stream))
    UpdatePoints();
  else
    m_edges.clear();
}

CRoof::~CRoof() = default;

CDrawObject* CRoof::Read(CDrawingWndModel* window, CBinaryFile& stream, int32_t) { return new CRoof(stream, window); }

CDrawObject* CRoof::Make(CDrawingWndModel* window, int32_t) { return new CRoof(window); }

CDrawObject* CRoof::ReadGpd(CDrawingWndModel* window, const CGpdFile& stream, int32_t, int32_t) {
  auto* roof = new CRoof(window);
  roof->ReadKeys(stream);
  // Runs last because it ends by generating the faces; the constructor has already put the
  // settings' values in the fields.
  roof->ReadGpdKeys(stream);
  return roof;
}

// Passing false replaces the three entries for this kind with null, so the same call both installs
// and withdraws them.
void CRoof::Register(bool on) {
  RegisterObjectReader(KIND_ROOF, on ? Read : nullptr);
  RegisterObjectMaker(KIND_ROOF, on ? Make : nullptr);
  RegisterGpdReader(KIND_ROOF, on ? ReadGpd : nullptr);
}

// Only stores the edge, with no faces generated. The eave given here lasts until the next
// UpdatePoints, which derives it again from the drawn line and the overhang, so callers run
// UpdatePoints once after the last edge.
void CRoof::AddEdgeWithEave(const Segment2D& eave, double slope, const Segment2D& drawn) {
  auto edge = std::make_unique<CRoofEdge>(this);
  edge->m_eave = RoofSegment{{eave.p1.x, eave.p1.y, 0}, {eave.p2.x, eave.p2.y, 0}, 1};
  edge->m_slope = slope;
  edge->m_drawnLine = drawn;
  m_edges.push_back(std::move(edge));
}

void CRoof::AddEdge(double x1, double y1, double x2, double y2, double slope) {
  const Segment2D line{{x1, y1}, {x2, y2}};
  AddEdgeWithEave(line, slope, line);
}

// Defaults

void CRoof::StoreDefaults() {
  if (!g_objectSettings) return;
  CRoofSettings& settings = g_objectSettings->m_roof;
  settings.m_elevation = m_elevation;
  // Metres become centimetres here and LoadDefaults divides again: a slab of 0.2 m is kept as 20.
  // Elevation and overhang pass unscaled in both directions, so a change to one method needs the
  // same change in the other.
  settings.m_thickness = m_thickness * kCentimetres;
  settings.m_color = m_color;
  settings.m_offset = m_offset;
  settings.m_gutter = m_gutter;
  settings.m_gutterHeight = m_gutterHeight * kCentimetres;
  settings.m_gutterThick = m_gutterThickness * kCentimetres;
  settings.m_gutterColor = m_gutterColor;
  SetSettingsText(settings.m_roofTexture, m_roofTexture);
  SetSettingsText(settings.m_gutterTexture, m_gutterTexture);
}

void CRoof::LoadDefaults() {
  // Without settings the fields keep the values they already have.
  if (!g_objectSettings) return;
  const CRoofSettings& settings = g_objectSettings->m_roof;
  m_elevation = settings.m_elevation;
  m_thickness = settings.m_thickness / kCentimetres;
  m_color = settings.m_color;
  m_offset = settings.m_offset;
  m_gutter = settings.m_gutter;
  m_gutterHeight = settings.m_gutterHeight / kCentimetres;
  m_gutterThickness = settings.m_gutterThick / kCentimetres;
  m_gutterColor = settings.m_gutterColor;
  SetSettingsText(m_roofTexture, settings.m_roofTexture);
  SetSettingsText(m_gutterTexture, settings.m_gutterTexture);
}

// Drawing

void CRoof::Draw() {
  if (!m_window) return;
  // The pen is set here because DrawPreview draws with whatever pen the device holds.
  m_window->SetPen(m_color, DEVICE_PEN_SOLID, 1);
  DrawPreview();
}

void CRoof::DrawPreview() {
  // Draw goes through this check too, so the status also suppresses the normal plan drawing.
  if (HasStatus(OBJECT_NO_PREVIEW) || !m_window) return;
  CGraphicsDevice* device = m_window->GetDevice();
  if (!device) return;
  // Pieces that TrimByRidge hid behind another ridge are left out. The heights are dropped, which
  // gives the plan view.
  for (const auto& edge : m_edges)
    for (const RoofSegment& s : edge->m_segments)
      if (s.visible) device->Line(s.start.x, s.start.y, s.end.x, s.end.y);
}

void CRoof::DrawGrips() {
  if (!m_window) return;
  // The start of each eave is enough: in a closed outline the end of one edge is the start of the
  // next.
  for (const auto& edge : m_edges) m_window->DrawMarker(edge->m_eave.start.x, edge->m_eave.start.y);
}

// Editing

CDrawObject* CRoof::Clone() const {
  // The constructor loads the current settings into the copy, so every roof field has to be set
  // again from this roof; a field added to the class needs a line here as well.
  auto* copy = new CRoof(m_window);
  CopyBaseTo(copy);
  SetSettingsText(copy->m_roofTexture, m_roofTexture);
  SetSettingsText(copy->m_gutterTexture, m_gutterTexture);
  copy->m_offset = m_offset;
  copy->m_gutter = m_gutter;
  copy->m_gutterHeight = m_gutterHeight;
  copy->m_gutterThickness = m_gutterThickness;
  copy->m_gutterColor = m_gutterColor;
  for (const auto& edge : m_edges) {
    const Segment2D eave{{edge->m_eave.start.x, edge->m_eave.start.y}, {edge->m_eave.end.x, edge->m_eave.end.y}};
    copy->AddEdgeWithEave(eave, edge->m_slope, edge->m_drawnLine);
  }
  // The faces' pieces, planes and hips are not copied but generated anew from the copied drawn
  // lines, slopes and overhang.
  copy->UpdatePoints();
  return copy;
}

void CRoof::Move(double dx, double dy, int32_t flag) {
  CDrawObject::Move(dx, dy, flag);
  for (auto& edge : m_edges) {
    MovePoint(edge->m_eave.start, dx, dy);
    MovePoint(edge->m_eave.end, dx, dy);
    // The drawn line has to move along with the eave: UpdatePoints computes the eaves from it, and
    // a line left behind would pull the roof back to its old place.
    edge->m_drawnLine.p1.x += dx;
    edge->m_drawnLine.p1.y += dy;
    edge->m_drawnLine.p2.x += dx;
    edge->m_drawnLine.p2.y += dy;
    // The generated pieces are shifted too, so the roof can be drawn at its new place without a
    // new generation.
    for (RoofSegment& s : edge->m_segments) {
      MovePoint(s.start, dx, dy);
      MovePoint(s.end, dx, dy);
    }
  }
}

void CRoof::Rotate(double degrees, const Point2D& centre) {
  CDrawObject::Rotate(degrees, centre);
  for (auto& edge : m_edges) {
    RotatePoint3D(edge->m_eave.start, degrees, centre);
    RotatePoint3D(edge->m_eave.end, degrees, centre);
    // As in Move, the drawn line is the source of later generations and must turn with the eave
    // and the pieces.
    RotateSegment(centre, edge->m_drawnLine, degrees);
    for (RoofSegment& s : edge->m_segments) {
      RotatePoint3D(s.start, degrees, centre);
      RotatePoint3D(s.end, degrees, centre);
    }
  }
}

void CRoof::RebuildGeometry() {
  // Dropping the pieces also resets the apex mark, so nothing of the earlier faces remains when
  // the generation starts.
  for (auto& edge : m_edges) edge->ClearSegments();
  UpdatePoints();
}

// Stored forms

void CRoof::WriteBody(CBinaryFile& stream) const {
  stream.WriteString(m_roofTexture);
  stream.WriteString(m_gutterTexture);
  stream.WriteDouble(m_offset);
  stream.WriteByte(m_gutter);
  stream.WriteDouble(m_gutterHeight);
  stream.WriteDouble(m_gutterThickness);
  stream.WriteInt(m_gutterColor);
  stream.WriteInt(GetEdgeCount());
  for (const auto& edge : m_edges) {
    // Four doubles, the slope and four more make the 72 bytes of kStoredEdgeSize, which ReadBody
    // uses to judge the count. A further value per edge must change that constant too.
    for (double value : {edge->m_eave.start.x, edge->m_eave.start.y, edge->m_eave.end.x, edge->m_eave.end.y})
      stream.WriteDouble(value);
    stream.WriteDouble(edge->m_slope);
    for (double value :
         {edge->m_drawnLine.p1.x, edge->m_drawnLine.p1.y, edge->m_drawnLine.p2.x, edge->m_drawnLine.p2.y})
      stream.WriteDouble(value);
  }
}

bool CRoof::ReadBody(CBinaryFile& stream) {
  int32_t count = 0;
  if (!stream.ReadString(m_roofTexture, ROOF_TEXTURE_SIZE) || !stream.ReadString(m_gutterTexture, ROOF_TEXTURE_SIZE) ||
      !stream.ReadDouble(&m_offset) || !stream.ReadByte(&m_gutter) || !stream.ReadDouble(&m_gutterHeight) ||
      !stream.ReadDouble(&m_gutterThickness) || !stream.ReadInt(&m_gutterColor) || !stream.ReadInt(&count))
    return false;
  // A count the rest of the file cannot hold is damage: no edge is made for it.
  if (count < 0 || count > stream.GetRemaining() / kStoredEdgeSize) {
    stream.FailRead();
    return false;
  }
  std::vector<std::unique_ptr<CRoofEdge>> edges;
  edges.reserve(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) {
    Segment2D eave{}, drawn{};
    double slope = 0;
    if (!stream.ReadDouble(&eave.p1.x) || !stream.ReadDouble(&eave.p1.y) || !stream.ReadDouble(&eave.p2.x) ||
        !stream.ReadDouble(&eave.p2.y) || !stream.ReadDouble(&slope) || !stream.ReadDouble(&drawn.p1.x) ||
        !stream.ReadDouble(&drawn.p1.y) || !stream.ReadDouble(&drawn.p2.x) || !stream.ReadDouble(&drawn.p2.y))
      return false;
    // The edge goes straight into the roof, which is why the caller clears the edges when a later
    // one fails.
    AddEdgeWithEave(eave, slope, drawn);
  }
  return true;
}

void CRoof::WriteGpdKeys(CGpdFile& stream) const {
  stream.WriteDouble("OFFSET", m_offset);
  stream.WriteFlag("GUTTER", m_gutter);
  stream.WriteDouble("GUTTERHEIGHT", m_gutterHeight);
  stream.WriteDouble("GUTTERTHICK", m_gutterThickness);
  stream.WriteInt("GUTTERCOLOR", m_gutterColor);
  stream.WriteInt("EDGECOUNT", GetEdgeCount());
  // Each edge's keys carry its index, and ReadGpdKeys asks for them by the same index, so the
  // outline keeps its order.
  for (int32_t i = 0; i < GetEdgeCount(); ++i) {
    const CRoofEdge& edge = GetEdge(i);
    stream.WriteIndexedSegment(i, "EDGELINE", edge.m_eave.start.x, edge.m_eave.start.y, edge.m_eave.end.x,
                               edge.m_eave.end.y);
    stream.WriteIndexedDouble(i, "EDGEANGLE", edge.m_slope);
    stream.WriteIndexedSegment(i, "EDGEORIGLINE", edge.m_drawnLine.p1.x, edge.m_drawnLine.p1.y, edge.m_drawnLine.p2.x,
                               edge.m_drawnLine.p2.y);
  }
}

void CRoof::ReadGpdKeys(const CGpdFile& stream) {
  stream.GetDouble("OFFSET", &m_offset, 0.0);
  m_gutter = stream.GetFlag("GUTTER");
  stream.GetDouble("GUTTERHEIGHT", &m_gutterHeight, 0.0);
  stream.GetDouble("GUTTERTHICK", &m_gutterThickness, 0.0);
  stream.GetInt("GUTTERCOLOR", &m_gutterColor);
  int32_t count = 0;
  stream.GetInt("EDGECOUNT", &count);
  // Every edge that is more than a point writes at least one key of its own, so a count beyond the block's keys is
  // damage; the roof then has no edges.
  if (count < 0 || count > stream.GetPairCount()) count = 0;
  // The edges are replaced, not added to, so reading keys into a roof that already has edges does
  // not mix two outlines.
  m_edges.clear();
  for (int32_t i = 0; i < count; ++i) {
    Segment2D eave{}, drawn{};
    double slope = 0;
    // The eave read here is provisional: the UpdatePoints after the loop replaces it with one
    // offset from the drawn line.
    stream.GetIndexedSegment(i, "EDGELINE", &eave);
    stream.GetIndexedDouble(i, "EDGEANGLE", &slope);
    stream.GetIndexedSegment(i, "EDGEORIGLINE", &drawn);
    AddEdgeWithEave(eave, slope, drawn);
  }
  UpdatePoints();
}

// Either target may be null, and both may be given; each form is written independently of the
// other.
void CRoof::Write(CBinaryFile* binary, CGpdFile* gpd) {
  if (binary) {
    WriteBase(*binary);
    WriteBody(*binary);
  }
  if (!gpd) return;
  LPCSTR word = GetGpdWord(this);
  // A roof without a word cannot open a block, so the text form is skipped; the binary form is
  // already written by then.
  if (!word) return;
  gpd->WriteBegin(word);
  WriteKeys(*gpd);
  WriteGpdKeys(*gpd);
  gpd->WriteEnd(word);
}
