// Freehand sketch lines: the mouse positions recorded while the button was held, kept as single-precision points
// and drawn as a polyline in a colour and a pen width.
#include "drafting/FreehandLine.h"

#include <bit>
#include "drafting/DraftingRecord.h"
#include "foundation/Angles.h"
#include "model/BinaryFile.h"
#include "model/DrawingWndModel.h"
#include "model/GraphicsDevice.h"
#include "model/ObjectKinds.h"
#include "model/ObjectSettings.h"

namespace {

// Bytes of one stored point: two IEEE 754 singles.
constexpr int64_t kStoredPointSize = 8;

// The bytes go out lowest first by shifting, so the stored form does not depend on the byte order
// of the machine. 1.0f has the bits 0x3F800000 and is written as 00 00 80 3F; ReadFloat puts them
// together the same way.
void WriteFloat(CBinaryFile& stream, float value) {
  const auto bits = std::bit_cast<uint32_t>(value);
  const BYTE bytes[4] = {static_cast<BYTE>(bits), static_cast<BYTE>(bits >> 8), static_cast<BYTE>(bits >> 16),
                         static_cast<BYTE>(bits >> 24)};
  stream.WriteBytes(bytes, 4);
}

// On a short read the result is false and *value keeps what it held.
bool ReadFloat(CBinaryFile& stream, float* value) {
  BYTE bytes[4] = {};
  if (!stream.ReadBytes(bytes, 4)) return false;
  const uint32_t bits = static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
                        static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
  *value = std::bit_cast<float>(bits);
  return true;
}

}  // namespace

// LoadDefaults changes nothing while there are no object settings; the pen width then stays at the
// 1 of its initializer.
CFreehandLine::CFreehandLine(CDrawingWndModel* window) : CDrawObject(window, 2) {
  SetKind(KIND_FREEHAND_LINE);
  m_reserved = DRAFTING_RESERVED_WORD;
  LoadDefaults();
}

// The class in the factories

CDrawObject* CFreehandLine::Read(CDrawingWndModel* window, CBinaryFile& stream, int32_t) {
  // The fields are read in the order Write puts them: base, count, x and y of each point, pen
  // width. Until the last one has arrived the line belongs to this function, which deletes it on
  // failure.
  auto* line = new CFreehandLine(window);
  int32_t count = 0;
  // The count is checked against what the file still holds before anything is reserved for it.
  bool sound = line->ReadBase(stream) && stream.ReadInt(&count) && count >= 0 &&
               count <= stream.GetRemaining() / kStoredPointSize;
  // With 80 bytes left a count of 10 passes and 11 fails. The check leaves out the pen width
  // behind the points, so a file that ends right after them fails at the ReadInt below.
  if (sound) {
    line->m_xs.reserve(static_cast<size_t>(count));
    line->m_ys.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count && sound; ++i) {
      float x = 0, y = 0;
      sound = ReadFloat(stream, &x) && ReadFloat(stream, &y);
      if (sound) line->AddPoint(x, y);
    }
  }
  if (sound) sound = stream.ReadInt(&line->m_lineThickness);
  if (!sound) {
    stream.FailRead();
    delete line;
    return nullptr;
  }
  // DrawGrips marks node points 0 and 1, so a record whose base brought fewer is topped up to two.
  if (line->m_pointCount < 2) line->AddNodePoints(2 - line->m_pointCount);
  return line;
}

CDrawObject* CFreehandLine::Make(CDrawingWndModel* window, int32_t) { return new CFreehandLine(window); }

// Switching off hands null to both factories for this kind.
void CFreehandLine::Register(bool on) {
  RegisterObjectReader(KIND_FREEHAND_LINE, on ? Read : nullptr);
  RegisterObjectMaker(KIND_FREEHAND_LINE, on ? Make : nullptr);
}

// The two vectors grow together here and must stay equally long: the loops over the points take
// their bound from m_xs and index m_ys with it.
void CFreehandLine::AddPoint(float x, float y) {
  m_xs.push_back(x);
  m_ys.push_back(y);
}

// Drawing

void CFreehandLine::DrawLines(CGraphicsDevice& device) const {
  // Starting at 1 joins each point to the one before it: five points give four segments, and none
  // or one gives nothing.
  for (size_t i = 1; i < m_xs.size(); ++i) device.Line(m_xs[i - 1], m_ys[i - 1], m_xs[i], m_ys[i]);
}

void CFreehandLine::Draw() {
  CGraphicsDevice* device = m_window ? m_window->GetDevice() : nullptr;
  if (!device) return;
  device->SetPen(m_color, DEVICE_PEN_SOLID, m_lineThickness);
  DrawLines(*device);
}

// No pen is set here, unlike in Draw, so the polyline comes out in whatever pen the device already
// holds.
void CFreehandLine::DrawPreview() {
  if (HasStatus(OBJECT_NO_PREVIEW) || !m_window) return;
  if (CGraphicsDevice* device = m_window->GetDevice()) DrawLines(*device);
}

// The markers sit on the two node points of the base, not on recorded points.
void CFreehandLine::DrawGrips() {
  if (!HasStatus(OBJECT_SELECTED) || !m_window || m_pointCount < 2) return;
  m_window->DrawMarker(m_x[0], m_y[0]);
  m_window->DrawMarker(m_x[1], m_y[1]);
}

CDrawObject* CFreehandLine::Clone() const {
  // The constructor gives the copy the default pen width, so the line's own width has to be copied
  // over it below.
  auto* copy = new CFreehandLine(m_window);
  CopyBaseTo(copy);
  copy->m_xs = m_xs;
  copy->m_ys = m_ys;
  copy->m_lineThickness = m_lineThickness;
  return copy;
}

// Editing

void CFreehandLine::Move(double dx, double dy, int32_t flag) {
  CDrawObject::Move(dx, dy, flag);
  for (size_t i = 0; i < m_xs.size(); ++i) {
    m_xs[i] = static_cast<float>(static_cast<double>(m_xs[i]) + dx);
    m_ys[i] = static_cast<float>(static_cast<double>(m_ys[i]) + dy);
  }
}

void CFreehandLine::Rotate(double degrees, const Point2D& centre) {
  CDrawObject::Rotate(degrees, centre);
  for (size_t i = 0; i < m_xs.size(); ++i) {
    // Each rotated coordinate depends on both old ones, so the pair is taken into p before either
    // is overwritten.
    Point2D p{m_xs[i], m_ys[i]};
    RotatePointInPlace(centre, p, degrees);
    m_xs[i] = static_cast<float>(p.x);
    m_ys[i] = static_cast<float>(p.y);
  }
}

// Defaults

void CFreehandLine::StoreDefaults() {
  if (!g_objectSettings) return;
  g_objectSettings->m_drafting.m_color = m_color;
  g_objectSettings->m_drafting.m_lineThickness = m_lineThickness;
}

// The constructor calls this, which is how values saved by StoreDefaults reach lines made later.
void CFreehandLine::LoadDefaults() {
  if (!g_objectSettings) return;
  m_color = g_objectSettings->m_drafting.m_color;
  m_lineThickness = g_objectSettings->m_drafting.m_lineThickness;
}

// Stored forms

void CFreehandLine::Write(CBinaryFile* binary, CGpdFile*) {
  // Without a binary stream nothing is written. A change in the order or width of these fields has
  // to be made in Read as well.
  if (!binary) return;
  WriteBase(*binary);
  binary->WriteInt(static_cast<int32_t>(m_xs.size()));
  for (size_t i = 0; i < m_xs.size(); ++i) {
    WriteFloat(*binary, m_xs[i]);
    WriteFloat(*binary, m_ys[i]);
  }
  binary->WriteInt(m_lineThickness);
}
