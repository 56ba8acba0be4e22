// A user-placed load: a point load at one node point or a linear load along two, each with its dead and live value.
#include "structure/Load.h"

#include <cstdio>
#include <cstring>

#include "foundation/ObjectSetWalk.h"
#include "foundation/PolygonOps.h"
#include "foundation/TextUtils.h"
#include "model/BinaryFile.h"
#include "model/DrawingWndModel.h"
#include "model/GpdFactory.h"
#include "model/GpdFile.h"
#include "model/GraphicsDevice.h"
#include "model/ObjectKinds.h"
#include "model/ObjectSettings.h"
#include "model/TextItem.h"
#include "structure/Beam.h"

// Construction

CLoad::CLoad(CDrawingWndModel* window, int32_t loadType) : CDrawObject(window, loadType == LOAD_TYPE_LINEAR ? 2 : 1) {
  SetKind(KIND_LOAD);
  m_loadType = loadType;
  m_notAllowedWorkingMode = 0;
  m_drawPass = 2;  // loads lie on top of the members they stand on
  // Every type except LOAD_TYPE_LINEAR takes the point pair of defaults, and the settings object
  // is read without a null test, so it must exist before any load is made.
  const CLoadSettings& block = g_objectSettings->m_load;
  m_color = block.m_color;
  m_g = loadType == LOAD_TYPE_LINEAR ? block.m_lineLoadG : block.m_pointLoadG;
  m_q = loadType == LOAD_TYPE_LINEAR ? block.m_lineLoadQ : block.m_pointLoadQ;
  m_useEccentricity = block.m_flag47;
}

CLoad::CLoad(CBinaryFile& stream, CDrawingWndModel* window) : CDrawObject(window, 0) {
  SetKind(KIND_LOAD);
  // When the base record cannot be read, the remaining fields keep the values given in the class:
  // a point load with zero G and Q.
  if (!ReadBase(stream)) return;
  int32_t type = 0;
  double g = 0, q = 0;
  BYTE disp = 0;
  // The values go through locals, so the fields change only once all four have been read; a record
  // cut after G leaves even the type and G untouched. The order must stay that of Write.
  if (!stream.ReadInt(&type) || !stream.ReadDouble(&g) || !stream.ReadDouble(&q) || !stream.ReadByte(&disp)) return;
  m_loadType = type;
  m_g = g;
  m_q = q;
  m_useEccentricity = disp;
}

// The object comes back even when its record was cut short, so a caller learns of the failure from
// the stream and not from a null pointer.
CDrawObject* CLoad::Read(CDrawingWndModel* window, CBinaryFile& stream, int32_t) { return new CLoad(stream, window); }

CDrawObject* CLoad::Make(CDrawingWndModel* window, int32_t) { return new CLoad(window, LOAD_TYPE_POINT); }

CDrawObject* CLoad::ReadGpd(CDrawingWndModel* window, const CGpdFile& stream, int32_t, int32_t) {
  // The type given here is temporary, because ReadKeys sets it again from the record. The result
  // of ReadKeys is dropped.
  auto* load = new CLoad(window, LOAD_TYPE_LINEAR);
  load->ReadKeys(stream);
  return load;
}

void CLoad::Register() {
  RegisterObjectReader(KIND_LOAD, Read);
  RegisterObjectMaker(KIND_LOAD, Make);
  RegisterGpdReader(KIND_LOAD, ReadGpd);
}

void CLoad::Unregister() {
  // Each entry set by Register is cleared by a null function, so a registration added there needs
  // its counterpart here.
  RegisterObjectReader(KIND_LOAD, nullptr);
  RegisterObjectMaker(KIND_LOAD, nullptr);
  RegisterGpdReader(KIND_LOAD, nullptr);
}

CDrawObject* CLoad::Clone() const {
  // The constructor fills in the current defaults, so G, Q and the eccentricity switch must be
  // copied afterwards or the clone would carry the settings' values. m_supportCount is not copied:
  // a clone has 0 until CountSupports runs on it.
  auto* copy = new CLoad(m_window, m_loadType);
  CopyBaseTo(copy);
  copy->m_g = m_g;
  copy->m_q = m_q;
  copy->m_useEccentricity = m_useEccentricity;
  return copy;
}

// Defaults

void CLoad::StoreDefaults() {
  CLoadSettings& block = g_objectSettings->m_load;
  block.m_color = m_color;
  // Colour and eccentricity are shared by both types, while G and Q are stored per type: storing
  // from a linear load leaves the point pair as it was.
  if (m_loadType == LOAD_TYPE_POINT) {
    block.m_pointLoadG = m_g;
    block.m_pointLoadQ = m_q;
  } else if (m_loadType == LOAD_TYPE_LINEAR) {
    block.m_lineLoadG = m_g;
    block.m_lineLoadQ = m_q;
  }
  block.m_flag47 = m_useEccentricity;
}

void CLoad::LoadDefaults() {
  const CLoadSettings& block = g_objectSettings->m_load;
  m_useEccentricity = block.m_flag47;
  // A load of any other type takes only the eccentricity switch and keeps its colour, G and Q.
  if (m_loadType != LOAD_TYPE_POINT && m_loadType != LOAD_TYPE_LINEAR) return;
  m_color = block.m_color;
  m_g = m_loadType == LOAD_TYPE_POINT ? block.m_pointLoadG : block.m_lineLoadG;
  m_q = m_loadType == LOAD_TYPE_POINT ? block.m_pointLoadQ : block.m_lineLoadQ;
}

// Drawing

Point2D CLoad::AnchorPoint() const {
  // A line from (0, 0) to (4, 2) is anchored at (2, 1). A linear load with a single point falls
  // back to that point, and a load without points to the origin.
  if (m_loadType == LOAD_TYPE_LINEAR && m_pointCount >= 2) return {(m_x[0] + m_x[1]) / 2, (m_y[0] + m_y[1]) / 2};
  return m_pointCount > 0 ? Point2D{m_x[0], m_y[0]} : Point2D{0, 0};
}

void CLoad::DrawPreview() {
  CGraphicsDevice* device = m_window ? m_window->GetDevice() : nullptr;
  if (!device) return;
  // Lengths in metres: an arrow head 0.1 wide under a shaft of 0.3 (point) or 0.2 (line).
  if (m_loadType == LOAD_TYPE_POINT && m_pointCount >= 1) {
    // The tip is the load point itself: for a point at (2, 3) the shaft ends at (2, 3.3) and the
    // barbs at (2.1, 3.1) and (1.9, 3.1).
    const double x = m_x[0], y = m_y[0];
    device->Line(x, y, x, y + 0.3);
    device->Line(x, y, x + 0.1, y + 0.1);
    device->Line(x, y, x - 0.1, y + 0.1);
  } else if (m_loadType == LOAD_TYPE_LINEAR && m_pointCount >= 2) {
    device->Line(m_x[0], m_y[0], m_x[1], m_y[1]);
    const Point2D middle = AnchorPoint();
    for (const Point2D& p : {Point2D{m_x[0], m_y[0]}, Point2D{m_x[1], m_y[1]}, middle}) {
      // The arrows start on the line and have their tips at y - 0.2, the reverse of the point
      // load, whose tip touches its point.
      device->Line(p.x, p.y, p.x, p.y - 0.2);
      device->Line(p.x, p.y - 0.2, p.x - 0.1, p.y - 0.1);
      device->Line(p.x, p.y - 0.2, p.x + 0.1, p.y - 0.1);
    }
  }
}

void CLoad::Draw() {
  CGraphicsDevice* device = m_window ? m_window->GetDevice() : nullptr;
  if (!device) return;
  // The pen is chosen here and not in DrawPreview, so a direct call of DrawPreview draws with
  // whatever pen is current.
  m_window->SetPen(m_color, DEVICE_PEN_SOLID, 1);
  DrawPreview();
  const Point2D at = AnchorPoint();
  const char* unit = m_loadType == LOAD_TYPE_POINT ? "kg" : "kg/m";
  const struct {
    const char* name;
    double value;
    double rise;
  } lines[] = {{"Q", m_q, 0.3}, {"G", m_g, 0.525}};
  // Both texts hang on the same anchor: Q has its baseline at 0.3 and, with a height of 0.15,
  // reaches about 0.45, which leaves room below G at 0.525.
  for (const auto& line : lines) {
    char number[128];
    FormatDoubleTrimmed(number, "%f", line.value);
    char text[160];
    std::snprintf(text, sizeof text, "%s=%s %s", line.name, number, unit);
    TextItem item;
    InitTextItem(item);
    item.x = at.x + 0.05;
    item.y = at.y + line.rise;
    item.text = text;
    item.height = 0.15;
    item.color = m_color;
    item.horizontalAlign = TEXT_ALIGN_LEFT;
    item.verticalAlign = TEXT_ALIGN_BASELINE;
    device->Text(item);
  }
}

void CLoad::DrawGrips() { DrawPolygonGrips(m_x.data(), m_y.data(), m_pointCount); }

// Supports

void CLoad::CountSupports() {
  // Leaving here keeps the earlier count; the reset comes only after this test, so repeated calls
  // on a point load do not add up.
  if (m_loadType != LOAD_TYPE_POINT || m_pointCount < 1 || !m_window) return;
  m_supportCount = 0;
  const Point2D at{m_x[0], m_y[0]};
  // Each member that holds the point adds one, so a load over a column where two beam outlines
  // also cover it counts 3. The count is a snapshot and must be taken again after members or the
  // load move.
  ForEach<CDrawObject>(m_window->GetObjectTable(), [&](CDrawObject* object) {
    if (object->GetKind() == KIND_BEAM && object->GetSubtype() == BEAM_SUBTYPE_BEAM) {
      const auto* beam = static_cast<const CBeam*>(object);
      Point2D corners[4];
      // Start-left, start-right, end-right, end-left.
      const int32_t types[4] = {0, 1, 4, 3};
      // The corners must go round the outline in order; with the last two exchanged the polygon
      // would cross itself.
      for (int32_t i = 0; i < 4; ++i) beam->GetCornerPoint(types[i], corners[i]);
      // A point on an outline counts, as it does where the load analysis hands the shares to the beams and the
      // columns: a load on the mitre line of two beams is shared by both.
      if (PointInPolygonEx(at, corners, 4)) ++m_supportCount;
    } else if (object->GetKind() == KIND_COLUMN) {
      const std::vector<Point2D> outline = object->GetOutlinePoints();
      if (!outline.empty() && PointInPolygonEx(at, outline.data(), static_cast<int32_t>(outline.size())))
        ++m_supportCount;
    }
  });
}

// Stored forms

void CLoad::Write(CBinaryFile* binary, CGpdFile* gpd) {
  // The two targets are independent and either may be null. The read constructor consumes the
  // binary fields in exactly this order, so a change here needs the same change there.
  if (binary) {
    WriteBase(*binary);
    binary->WriteInt(m_loadType);
    binary->WriteDouble(m_g);
    binary->WriteDouble(m_q);
    binary->WriteByte(m_useEccentricity);
  }
  if (gpd) {
    gpd->WriteBegin("LOAD");
    WriteKeys(*gpd);
    gpd->WriteInt("LOADTYPE", m_loadType);
    gpd->WriteDouble("LOADG", m_g);
    gpd->WriteDouble("LOADQ", m_q);
    // The key is written only when the switch is on; its absence is how the keyed form says off.
    if (m_useEccentricity) gpd->WriteFlag("DISP", 1);
    gpd->WriteEnd("LOAD");
  }
}

bool CLoad::ReadKeys(const CGpdFile& stream) {
  const bool sound = CDrawObject::ReadKeys(stream);
  // ReadGpd builds the load as linear, so the type is cleared first and that provisional value
  // cannot survive the lookup.
  m_loadType = 0;
  stream.GetInt("LOADTYPE", &m_loadType);
  stream.GetDouble("LOADG", &m_g, 0);
  stream.GetDouble("LOADQ", &m_q, 0);
  m_useEccentricity = stream.GetFlag("DISP");
  return sound;
}

// The names are the ones used in the keyed form. An unknown key gives 0, which cannot be told from
// a zero load or the point type.
double CLoad::GetMeasureField(LPCSTR key) const {
  if (std::strcmp(key, "LOADG") == 0) return m_g;
  if (std::strcmp(key, "LOADQ") == 0) return m_q;
  if (std::strcmp(key, "LOADTYPE") == 0) return m_loadType;
  return 0;
}
