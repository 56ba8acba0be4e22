// The rebar shape: one bent reinforcing bar of a detail drawing, a polyline kept in polar form (an anchor point, then
// a length and a direction per segment) with its length texts, total length, diameter text and position label.
#include "drawings/RebarShape.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "drafting/PlanAngleRotation.h"
#include "foundation/Angles.h"
#include "foundation/ObjectSet.h"
#include "foundation/SaturatedCast.h"
#include "model/BinaryFile.h"
#include "model/DrawingWndModel.h"
#include "model/GraphicsDevice.h"
#include "model/ObjectKinds.h"
#include "model/TextItem.h"

namespace {

constexpr double kRebarDegree = 0.01745329252;
// The reserved word of the base record that the objects of generated drawings carry.
constexpr int32_t kRebarReservedWord = 2;
constexpr int32_t kRebarDefaultColor = 5;

// At most size - 1 characters of the source, the rest of the field zeroed, so that every byte written is defined.
template <size_t N>
void CopyRebarField(char (&field)[N], const char* source) {
  std::memset(field, 0, N);
  if (!source) return;
  for (size_t i = 0; i + 1 < N && source[i]; ++i) field[i] = source[i];
}

}  // namespace

void FormatRebarLength(double metres, char (&text)[REBAR_TEXT_SIZE]) {
  double value = 100 * metres;
  value = value > 0 ? value + 0.5 : value - 0.5;
  // A length no drawing holds is kept inside the integers rather than overflowing them.
  if (!(value < INT_MAX)) value = INT_MAX;
  if (!(value > INT_MIN)) value = INT_MIN;
  std::snprintf(text, REBAR_TEXT_SIZE, "%d", static_cast<int>(value));
}

int32_t RoundedCentimetres(double metres) { return SaturatedCast<int32_t>(std::round(metres * 100)); }

CRebarShape::CRebarShape(CDrawingWndModel* window, int32_t pointCount) : CDrawObject(window, pointCount) {
  SetKind(KIND_REBAR_SHAPE);
  m_color = kRebarDefaultColor;
  m_reserved = kRebarReservedWord;
}

CRebarShape::~CRebarShape() = default;

// The class in the factories

CDrawObject* CRebarShape::Read(CDrawingWndModel* window, CBinaryFile& stream, int32_t) {
  auto* shape = new CRebarShape(window, 2);
  if (!shape->ReadBase(stream) || shape->GetPointCount() < 1 || !shape->ReadBody(stream)) {
    stream.FailRead();
    delete shape;
    return nullptr;
  }
  return shape;
}

void CRebarShape::Register(bool on) { RegisterObjectReader(KIND_REBAR_SHAPE, on ? Read : nullptr); }

// Geometry

void CRebarShape::SetSegmentLengths(const double* lengths) {
  m_lengths.assign(lengths, lengths + GetSegmentCount());
  if (HasAngles()) UpdatePoints();
}

void CRebarShape::SetSegmentAngles(const double* angles) {
  m_angles.assign(angles, angles + GetSegmentCount());
  if (HasLengths()) UpdatePoints();
}

void CRebarShape::UpdatePoints() {
  const int32_t n = m_pointCount;
  if (!HasPolarForm() || m_anchorIndex < 0 || m_anchorIndex >= n) return;
  // Back from the anchor point against each segment's direction, then forward along them.
  for (int32_t i = m_anchorIndex; i >= 1; --i) {
    const auto k = static_cast<size_t>(i);
    double theta = m_angles[k - 1] + m_planAngle - 180;
    NormalizeAngle(theta);
    m_x[k - 1] = m_x[k] + m_lengths[k - 1] * std::cos(theta * kRebarDegree);
    m_y[k - 1] = m_y[k] + m_lengths[k - 1] * std::sin(theta * kRebarDegree);
  }
  for (int32_t i = m_anchorIndex; i <= n - 2; ++i) {
    const auto k = static_cast<size_t>(i);
    const double theta = (m_angles[k] + m_planAngle) * kRebarDegree;
    m_x[k + 1] = m_x[k] + m_lengths[k] * std::cos(theta);
    m_y[k + 1] = m_y[k] + m_lengths[k] * std::sin(theta);
  }
}

bool CRebarShape::HasPolarForm() const {
  const auto segments = static_cast<size_t>(GetSegmentCount());
  return m_lengths.size() == segments && m_angles.size() == segments;
}

double CRebarShape::LengthOfSegment(int32_t segment) const {
  if (segment < 1 || segment > GetSegmentCount()) return 0;
  const auto k = static_cast<size_t>(segment - 1);
  if (HasPolarForm()) return m_lengths[k];
  return std::hypot(m_x[k + 1] - m_x[k], m_y[k + 1] - m_y[k]);
}

bool CRebarShape::PointOnSegment(int32_t segment, double fraction, Point2D& point) {
  if (segment < 1 || segment > GetSegmentCount()) return false;
  const auto k = static_cast<size_t>(segment - 1);
  if (!HasPolarForm()) {
    // Without the polar form the segment is the straight run between its points.
    point = {m_x[k] + fraction * (m_x[k + 1] - m_x[k]), m_y[k] + fraction * (m_y[k + 1] - m_y[k])};
    return true;
  }
  NormalizeAngle(m_angles[k]);
  const double theta = (m_angles[k] + m_planAngle) * kRebarDegree;
  point = {m_x[k] + fraction * m_lengths[k] * std::cos(theta), m_y[k] + fraction * m_lengths[k] * std::sin(theta)};
  return true;
}

// Texts

void CRebarShape::AddSegmentText(LPCSTR text, LPCSTR face, int32_t segment, double fraction, int32_t horizontalAlign,
                                 int32_t verticalAlign, int32_t color, double angle, double across, double xShift) {
  RebarTextRecord record{};
  if (text) {
    CopyRebarField(record.text, text);
  } else {
    char length[REBAR_TEXT_SIZE];
    FormatRebarLength(LengthOfSegment(segment), length);
    CopyRebarField(record.text, length);
  }
  CopyRebarField(record.face, face);
  record.segment = segment;
  record.angle = angle;
  record.fraction = fraction;
  record.horizontalAlign = horizontalAlign;
  record.verticalAlign = verticalAlign;
  record.across = across;
  record.xShift = xShift;
  record.color = color;
  Point2D anchor{};
  if (PointOnSegment(segment, fraction, anchor)) {
    record.x = anchor.x;
    record.y = anchor.y;
  }
  m_texts.push_back(record);
}

void CRebarShape::UpdateFromLinks() {
  for (RebarTextRecord& record : m_texts) {
    Point2D anchor{};
    if (!PointOnSegment(record.segment, record.fraction, anchor)) continue;
    record.x = anchor.x;
    record.y = anchor.y;
  }
  if (m_labelOn) PointOnSegment(m_labelSegment, m_labelFraction, m_labelPoint);
}

// Drawing

void CRebarShape::Draw() {
  CGraphicsDevice* device = m_window ? m_window->GetDevice() : nullptr;
  if (!device) return;
  device->SetPen(m_color, DEVICE_PEN_SOLID, 1);
  for (int32_t i = 0; i + 1 < m_pointCount; ++i) {
    const auto k = static_cast<size_t>(i);
    device->Line(m_x[k], m_y[k], m_x[k + 1], m_y[k + 1]);
  }
  for (const RebarTextRecord& record : m_texts) {
    TextItem item;
    InitTextItem(item);
    item.color = record.color;
    lstrcpynA(item.font.lfFaceName, record.face, LF_FACESIZE);
    item.x = record.x + record.xShift;
    item.y = record.y;
    item.text = record.text;
    item.height = m_textHeight;
    item.angle = record.angle + m_planAngle;
    item.horizontalAlign = record.horizontalAlign;
    item.verticalAlign = record.verticalAlign;
    item.offset = record.across;
    device->Text(item);
  }
  if (!m_labelOn) return;
  const double alpha = m_labelAngle + m_planAngle;
  const double a = alpha * kRebarDegree;
  m_circleCentre = {m_labelPoint.x - std::sin(a) * m_labelOffset, m_labelPoint.y + std::cos(a) * m_labelOffset};
  device->Circle(m_circleCentre.x, m_circleCentre.y, m_labelRadius);
  TextItem item;
  InitTextItem(item);
  item.color = m_labelColor;
  item.height = m_textHeight;
  item.angle = alpha;
  item.text = m_labelText;
  item.x = m_circleCentre.x;
  item.y = m_circleCentre.y;
  CenterTextItem(item);
  device->Text(item);
}

void CRebarShape::DrawPreview() {
  if (HasStatus(OBJECT_NO_PREVIEW)) return;
  CGraphicsDevice* device = m_window ? m_window->GetDevice() : nullptr;
  if (!device) return;
  // The caller has chosen the pen and the drawing mode of the outline.
  for (int32_t i = 0; i + 1 < m_pointCount; ++i) {
    const auto k = static_cast<size_t>(i);
    device->Line(m_x[k], m_y[k], m_x[k + 1], m_y[k + 1]);
  }
}

void CRebarShape::DrawGrips() {
  if (!m_window) return;
  for (int32_t i = 0; i < m_pointCount; ++i)
    m_window->DrawMarker(m_x[static_cast<size_t>(i)], m_y[static_cast<size_t>(i)]);
}

void CRebarShape::Erase() {
  if (!m_window) return;
  // Every text in the background too, the label's with them, so that nothing of the shape stays on the screen.
  const int32_t background = m_window->GetBackgroundColor();
  std::vector<int32_t> colors;
  colors.reserve(m_texts.size());
  for (RebarTextRecord& record : m_texts) {
    colors.push_back(record.color);
    record.color = background;
  }
  const int32_t own = m_color;
  const int32_t label = m_labelColor;
  m_color = background;
  m_labelColor = background;
  Draw();
  m_color = own;
  m_labelColor = label;
  for (size_t i = 0; i < m_texts.size(); ++i) m_texts[i].color = colors[i];
}

CDrawObject* CRebarShape::Clone() const {
  auto* copy = new CRebarShape(m_window, m_pointCount);
  CopyBaseTo(copy);
  copy->m_reserved = m_reserved;
  copy->m_textHeight = m_textHeight;
  copy->m_lengths = m_lengths;
  copy->m_angles = m_angles;
  copy->m_texts = m_texts;
  std::memcpy(copy->m_labelText, m_labelText, sizeof m_labelText);
  copy->m_labelSegment = m_labelSegment;
  copy->m_labelAngle = m_labelAngle;
  copy->m_labelFraction = m_labelFraction;
  copy->m_labelPoint = m_labelPoint;
  copy->m_labelReserve1 = m_labelReserve1;
  copy->m_labelReserve2 = m_labelReserve2;
  copy->m_labelOffset = m_labelOffset;
  copy->m_labelReserve3 = m_labelReserve3;
  copy->m_labelColor = m_labelColor;
  // A copy of a labelled shape looks like the original.
  copy->m_labelOn = m_labelOn;
  copy->m_labelRadius = m_labelRadius;
  return copy;
}

void CRebarShape::Rotate(double degrees, const Point2D& centre) { RotateWithPlanAngle(*this, degrees, centre); }

// Stored form

bool CRebarShape::ReadBody(CBinaryFile& stream) {
  BYTE labelOn = 0;
  if (!stream.ReadDouble(&m_textHeight) || !stream.ReadDouble(&m_labelRadius) ||
      !stream.ReadString(m_labelText, REBAR_LABEL_SIZE) || !stream.ReadInt(&m_labelSegment) ||
      !stream.ReadDouble(&m_labelAngle) || !stream.ReadDouble(&m_labelFraction) ||
      !stream.ReadDouble(&m_labelPoint.x) || !stream.ReadDouble(&m_labelPoint.y) || !stream.ReadInt(&m_labelReserve1) ||
      !stream.ReadInt(&m_labelReserve2) || !stream.ReadDouble(&m_labelOffset) || !stream.ReadDouble(&m_labelReserve3) ||
      !stream.ReadByte(&labelOn))
    return false;
  m_labelOn = labelOn;
  // Each count is held against what the rest of the file can still hold, so that a lying count fails at once.
  const int32_t segments = GetSegmentCount();
  if (segments > stream.GetRemaining() / 16) return false;
  std::vector<double> lengths(static_cast<size_t>(segments)), angles(lengths.size());
  for (size_t i = 0; i < lengths.size(); ++i)
    if (!stream.ReadDouble(&lengths[i]) || !stream.ReadDouble(&angles[i])) return false;
  int32_t count = 0;
  if (!stream.ReadInt(&count) || count < 0 || count > stream.GetRemaining() / REBAR_TEXT_RECORD_BYTES) return false;
  std::vector<RebarTextRecord> texts(static_cast<size_t>(count));
  for (RebarTextRecord& record : texts) {
    if (!stream.ReadBytes(record.text, REBAR_TEXT_SIZE) || !stream.ReadBytes(record.face, REBAR_FACE_SIZE) ||
        !stream.ReadInt(&record.segment) || !stream.ReadDouble(&record.angle) || !stream.ReadDouble(&record.fraction) ||
        !stream.ReadDouble(&record.x) || !stream.ReadDouble(&record.y) || !stream.ReadInt(&record.horizontalAlign) ||
        !stream.ReadInt(&record.verticalAlign) || !stream.ReadDouble(&record.across) ||
        !stream.ReadDouble(&record.xShift) || !stream.ReadInt(&record.color) || !stream.Skip(4))
      return false;
    // A field without its NUL would run into the next one when drawn.
    record.text[REBAR_TEXT_SIZE - 1] = '\0';
    record.face[REBAR_FACE_SIZE - 1] = '\0';
  }
  m_lengths = std::move(lengths);
  m_angles = std::move(angles);
  m_texts = std::move(texts);
  m_anchorIndex = 0;
  // The record keeps no colour for the label: a label read back is drawn in the bar's colour.
  m_labelColor = m_color;
  return !stream.HasReadFailed();
}

void CRebarShape::Write(CBinaryFile* binary, CGpdFile*) {
  // A shape has no key=value form.
  if (!binary) return;
  CBinaryFile& stream = *binary;
  WriteBase(stream);
  stream.WriteDouble(m_textHeight);
  stream.WriteDouble(m_labelRadius);
  stream.WriteString(m_labelText);
  stream.WriteInt(m_labelSegment);
  stream.WriteDouble(m_labelAngle);
  stream.WriteDouble(m_labelFraction);
  stream.WriteDouble(m_labelPoint.x);
  stream.WriteDouble(m_labelPoint.y);
  stream.WriteInt(m_labelReserve1);
  stream.WriteInt(m_labelReserve2);
  stream.WriteDouble(m_labelOffset);
  stream.WriteDouble(m_labelReserve3);
  stream.WriteByte(m_labelOn);
  for (int32_t i = 0; i < GetSegmentCount(); ++i) {
    const auto k = static_cast<size_t>(i);
    // A shape whose caller never set its polar form is written in the form its points give.
    double length = 0, angle = 0;
    if (HasPolarForm()) {
      length = m_lengths[k];
      angle = m_angles[k];
    } else {
      length = std::hypot(m_x[k + 1] - m_x[k], m_y[k + 1] - m_y[k]);
      angle = LineAngle(m_x[k], m_y[k], m_x[k + 1], m_y[k + 1]) - m_planAngle;
      NormalizeAngle(angle);
    }
    stream.WriteDouble(length);
    stream.WriteDouble(angle);
  }
  stream.WriteInt(GetTextCount());
  for (const RebarTextRecord& record : m_texts) {
    stream.WriteBytes(record.text, REBAR_TEXT_SIZE);
    stream.WriteBytes(record.face, REBAR_FACE_SIZE);
    stream.WriteInt(record.segment);
    stream.WriteDouble(record.angle);
    stream.WriteDouble(record.fraction);
    stream.WriteDouble(record.x);
    stream.WriteDouble(record.y);
    stream.WriteInt(record.horizontalAlign);
    stream.WriteInt(record.verticalAlign);
    stream.WriteDouble(record.across);
    stream.WriteDouble(record.xShift);
    stream.WriteInt(record.color);
    stream.WriteInt(0);  // unused; zero so that a project file holds nothing but what was saved
  }
}
