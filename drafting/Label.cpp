// The leader label: a two-segment line from a marked point through an elbow to an end point, a mark at the marked
// point and a one-line note beside the end.
#include "drafting/Label.h"

#include <cmath>
#include <cstdlib>

#include "foundation/Angles.h"
#include "model/BinaryFile.h"
#include "model/DrawingWndModel.h"
#include "model/GraphicsDevice.h"
#include "model/ObjectKinds.h"
#include "model/ObjectSettings.h"
#include "model/TextItem.h"

namespace {
// Keeps, draws and stores a leader with its note. Node point 0 is the marked point, 1 the elbow
// and 2 the end. Drawing relies on two derived values, the plan angle that turns the arrowhead and
// the text width that places a note on the left, so UpdatePoints has to run after the points,
// text, font or height change. Read and Write share one field order, and new labels take their
// looks from the label settings.
constexpr int32_t kShapePoints = 3;
}  // namespace

CLabel::CLabel(CDrawingWndModel* window) : CDrawObject(window, kShapePoints) {
  SetKind(KIND_LABEL);
  // The font gets a valid value first, because LoadDefaults changes nothing when there are no
  // settings.
  InitDefaultLogFont(m_font);
  LoadDefaults();
}

// The class in the factories

CDrawObject* CLabel::Read(CDrawingWndModel* window, CBinaryFile& stream, int32_t) {
  auto* label = new CLabel(window);
  char* text = nullptr;
  // The reads follow the order of Write exactly, and the chain stops at the first failure. The
  // text pointer starts as null so that SetText and free can run even when the string was never
  // reached.
  const bool read = label->ReadBase(stream) && stream.ReadInt(&label->m_textColor) &&
                    stream.ReadInt(&label->m_lineColor) && stream.ReadDouble(&label->m_textHeight) &&
                    stream.ReadInt(&label->m_endType) && stream.ReadDouble(&label->m_markLength) &&
                    stream.ReadDouble(&label->m_markHalfWidth) && stream.ReadLogFont(&label->m_font) &&
                    stream.ReadStringAlloc(&text);
  label->SetText(text);
  std::free(text);
  if (!read) {
    delete label;
    return nullptr;
  }
  // A face name that fills its field is ended inside it, so that no font reads past it.
  label->m_font.lfFaceName[LF_FACESIZE - 1] = '\0';
  // Drawing indexes points 0 to 2 without checking, so a record with fewer is filled up here. The
  // width is not in the record and has to be measured once the text, font and height are known.
  label->KeepShape();
  label->MeasureText();
  return label;
}

CDrawObject* CLabel::Make(CDrawingWndModel* window, int32_t) { return new CLabel(window); }

// Switching off registers null in place of both functions.
void CLabel::Register(bool on) {
  RegisterObjectReader(KIND_LABEL, on ? Read : nullptr);
  RegisterObjectMaker(KIND_LABEL, on ? Make : nullptr);
}

void CLabel::KeepShape() {
  // A label with one point gets two more; one with three or more is left as it is.
  if (m_pointCount < kShapePoints) AddNodePoints(kShapePoints - m_pointCount);
}

// SetText does not call this, so after a change of text the width stays old until UpdatePoints.
void CLabel::MeasureText() { m_textWidth = MeasureTextWidth(m_text.c_str(), -1, m_font, m_textHeight, 0); }

// Geometry

void CLabel::FollowNodes() { SetPlanAngle(LineAngle(m_x[0], m_y[0], m_x[1], m_y[1])); }

void CLabel::UpdatePoints() {
  MeasureText();
  FollowNodes();
}

// Arrow barbs are laid out along the x axis, then turned by the plan angle and moved to the tip.
// With the tip at (2, 3), length 0.4, half width 0.15 and angle 0 they lie at (2.4, 3.15) and
// (2.4, 2.85).
int32_t CLabel::GetMarkPoints(Point2D points[4]) const {
  const Point2D tip = NodePoint(0);
  const double length = m_markLength;
  const double half = m_markHalfWidth;
  if (m_endType == LABEL_END_CROSS) {
    // The cross keeps to the world's axes whatever the leader's direction.
    points[0] = Point2D{tip.x + length, tip.y};
    points[1] = Point2D{tip.x - length, tip.y};
    points[2] = Point2D{tip.x, tip.y + length};
    points[3] = Point2D{tip.x, tip.y - length};
    return 4;
  }
  // The cross has already returned, so this lets types 2 to 4 through; any other type has no mark.
  if (m_endType < LABEL_END_OPEN_ARROW || m_endType > LABEL_END_CLOSED_ARROW) return 0;
  points[0] = tip;
  points[1] = Point2D{length, half};
  points[2] = Point2D{length, -half};
  points[1].RotateAndMove(tip.x, tip.y, m_planAngle);
  points[2].RotateAndMove(tip.x, tip.y, m_planAngle);
  return 3;
}

// Drawing

void CLabel::DrawPreview() {
  // Draw uses this method for the leader, so the status suppresses the two segments there as well,
  // while the mark and the note are still drawn.
  if (HasStatus(OBJECT_NO_PREVIEW) || !m_window) return;
  CGraphicsDevice* device = m_window->GetDevice();
  if (!device) return;
  device->Line(m_x[0], m_y[0], m_x[1], m_y[1]);
  device->Line(m_x[1], m_y[1], m_x[2], m_y[2]);
}

void CLabel::Draw() {
  CGraphicsDevice* device = m_window ? m_window->GetDevice() : nullptr;
  if (!device) return;
  // Pen and brush must be set before DrawPreview, which sets neither; the brush serves the filled
  // arrowhead.
  device->SetPen(m_lineColor, DEVICE_PEN_SOLID, 1);
  device->SetBrush(m_lineColor);
  DrawPreview();

  Point2D mark[4];
  const int32_t count = GetMarkPoints(mark);
  // Four points are two separate strokes, 0 to 1 and 2 to 3. Three points are the tip and two
  // barbs, and only the open arrow leaves the barbs unjoined.
  if (count == 4) {
    device->Line(mark[0].x, mark[0].y, mark[1].x, mark[1].y);
    device->Line(mark[2].x, mark[2].y, mark[3].x, mark[3].y);
  } else if (count == 3) {
    if (m_endType == LABEL_END_FILLED_ARROW) device->Polygon(mark, 3);
    device->Line(mark[0].x, mark[0].y, mark[1].x, mark[1].y);
    device->Line(mark[0].x, mark[0].y, mark[2].x, mark[2].y);
    if (m_endType != LABEL_END_OPEN_ARROW) device->Line(mark[2].x, mark[2].y, mark[1].x, mark[1].y);
  }

  TextItem item;
  InitTextItem(item);
  item.font = m_font;
  item.color = m_textColor;
  item.text = m_text.c_str();
  item.height = m_textHeight;
  // With the end at x = 3 and a width of 1.2, the note starts at 3.15 when the segment runs right,
  // or at 3 - 0.15 - 1.2 = 1.65 when it runs left.
  const Point2D elbow = NodePoint(1);
  const Point2D end = NodePoint(2);
  // A last segment that runs to the left ends its note before the end point, any other starts it after.
  item.x = end.x >= elbow.x ? end.x + LABEL_TEXT_GAP : end.x - LABEL_TEXT_GAP - m_textWidth;
  item.y = end.y - m_textHeight / 2;
  device->Text(item);
}

// Draw takes its colours from the members, so they are swapped for the background and put back
// afterwards. The old strokes are covered only if points, text and sizes are still those last
// drawn, so erase before changing them.
void CLabel::Erase() {
  if (!m_window) return;
  const int32_t text = m_textColor;
  const int32_t line = m_lineColor;
  m_textColor = m_lineColor = m_window->GetBackgroundColor();
  Draw();
  m_textColor = text;
  m_lineColor = line;
}

// The markers stand at the corners of the extents box, not at the node points.
void CLabel::DrawGrips() {
  if (!m_window) return;
  m_window->DrawMarker(m_extents.minX, m_extents.minY);
  m_window->DrawMarker(m_extents.maxX, m_extents.minY);
  m_window->DrawMarker(m_extents.maxX, m_extents.maxY);
  m_window->DrawMarker(m_extents.minX, m_extents.maxY);
}

// The constructor fills the copy with the current defaults, so a field added to the class must be
// copied here too or the clone shows the default instead. The measured width is copied rather than
// measured again.
CDrawObject* CLabel::Clone() const {
  auto* copy = new CLabel(m_window);
  CopyBaseTo(copy);
  copy->m_font = m_font;
  copy->m_textHeight = m_textHeight;
  copy->m_text = m_text;
  copy->m_textColor = m_textColor;
  copy->m_lineColor = m_lineColor;
  copy->m_textWidth = m_textWidth;
  copy->m_endType = m_endType;
  copy->m_markLength = m_markLength;
  copy->m_markHalfWidth = m_markHalfWidth;
  return copy;
}

// Defaults

void CLabel::StoreDefaults() {
  if (!g_objectSettings) return;
  CLabelSettings& settings = g_objectSettings->m_label;
  settings.m_font = m_font;
  settings.m_textHeight = m_textHeight;
  settings.m_textColor = m_textColor;
  settings.m_lineColor = m_lineColor;
  settings.m_endType = m_endType;
  settings.m_markLength = m_markLength;
  settings.m_markHalfWidth = m_markHalfWidth;
}

// Does not measure the text, although font and height may change; a label that already has a note
// needs UpdatePoints afterwards.
void CLabel::LoadDefaults() {
  if (!g_objectSettings) return;
  const CLabelSettings& settings = g_objectSettings->m_label;
  m_font = settings.m_font;
  m_font.lfFaceName[LF_FACESIZE - 1] = '\0';
  m_textHeight = settings.m_textHeight;
  m_textColor = settings.m_textColor;
  m_lineColor = settings.m_lineColor;
  m_endType = settings.m_endType;
  m_markLength = settings.m_markLength;
  m_markHalfWidth = settings.m_markHalfWidth;
}

// Stored form

void CLabel::Write(CBinaryFile* binary, CGpdFile*) {
  // Any change to this order or to the fields must be made in Read as well. The text width is left
  // out because Read measures it again.
  if (!binary) return;
  WriteBase(*binary);
  binary->WriteInt(m_textColor);
  binary->WriteInt(m_lineColor);
  binary->WriteDouble(m_textHeight);
  binary->WriteInt(m_endType);
  binary->WriteDouble(m_markLength);
  binary->WriteDouble(m_markHalfWidth);
  binary->WriteLogFont(m_font);
  binary->WriteString(m_text.c_str());
}
