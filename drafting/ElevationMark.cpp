// The level mark of a storey plan: a symbol at a point with the level of what lies there written beside it.
#include "drafting/ElevationMark.h"

#include <cmath>
#include <cstdio>

#include "foundation/GeometryRecords.h"
#include "model/BinaryFile.h"
#include "model/DrawingWndModel.h"
#include "model/GraphicsDevice.h"
#include "model/Node.h"
#include "model/ObjectKinds.h"
#include "model/ObjectSettings.h"
#include "model/TextItem.h"
#include "shell/DrawingWnd.h"

namespace {

// The leader runs this far past the text's end; the frame stands this far off the text.
constexpr double kLeaderOverrun = 0.01;
constexpr double kFrameGap = 0.01;
constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180;

// Whole units of a stored setting; a value beyond the 32-bit range is held at its end rather than overflowing.
int32_t WholeUnits(double value) {
  // Only NaN differs from itself. It would pass both range checks below and reach the cast, whose
  // result is then undefined.
  if (!(value == value)) return 0;
  if (value >= 2147483647.0) return 2147483647;
  if (value <= -2147483648.0) return -2147483647 - 1;
  // The cast cuts towards zero: 149.7 gives 149 and -149.7 gives -149.
  return static_cast<int32_t>(value);
}

}  // namespace

CElevationMark::CElevationMark(CDrawingWndModel* window) : CDrawObject(window, 1) {
  SetKind(KIND_ELEVATION_MARK);
  AddNodeIds(1);
  // The font has no initial value in the class, so it is filled before LoadDefaults, which changes
  // nothing when there are no object settings.
  InitDefaultLogFont(m_font);
  LoadDefaults();
}

// The class in the factories

CDrawObject* CElevationMark::Read(CDrawingWndModel* window, CBinaryFile& stream, int32_t) {
  auto* mark = new CElevationMark(window);
  // The fields come in exactly the order Write puts them out, and the chain stops at the first
  // read that fails. A field added to one must be added at the same place in the other.
  const bool read = mark->ReadBase(stream) && stream.ReadDouble(&mark->m_textHeight) &&
                    stream.ReadByte(&mark->m_boxed) && stream.ReadByte(&mark->m_signed) &&
                    stream.ReadDouble(&mark->m_symbolRadius) && stream.ReadInt(&mark->m_textColor) &&
                    stream.ReadInt(&mark->m_symbolColor) && stream.ReadDouble(&mark->m_textWidth) &&
                    stream.ReadDouble(&mark->m_nodeOffsetX) && stream.ReadDouble(&mark->m_nodeOffsetY) &&
                    stream.ReadInt(&mark->m_workingMode) && stream.ReadInt(&mark->m_symbolType) &&
                    stream.ReadLogFont(&mark->m_font) && stream.ReadDouble(&mark->m_textOffsetX) &&
                    stream.ReadDouble(&mark->m_textOffsetY);
  // Drawing, linking and GetPoint use point 0, so a record without a point is refused like one cut
  // short.
  if (!read || mark->GetPointCount() < 1) {
    delete mark;
    return nullptr;
  }
  // A face name that fills its field is ended inside it, so that no font reads past it.
  mark->m_font.lfFaceName[LF_FACESIZE - 1] = '\0';
  return mark;
}

CDrawObject* CElevationMark::Make(CDrawingWndModel* window, int32_t) { return new CElevationMark(window); }

void CElevationMark::Register(bool on) {
  // Registering null under the kind is how the reader and the maker are taken out again.
  RegisterObjectReader(KIND_ELEVATION_MARK, on ? Read : nullptr);
  RegisterObjectMaker(KIND_ELEVATION_MARK, on ? Make : nullptr);
}

// The value

std::string CElevationMark::FormatLevel(double level, bool withSign) {
  // With the sign, 3 gives "+3.00", 0 gives "±0.00" and -1.5 gives "-1.50"; without it, -1.5 gives
  // "1.50".
  char number[64];
  // A level within the tolerance of zero is zero, never "-0.00".
  std::snprintf(number, sizeof number, "%.2f", std::fabs(level) <= GEOM_EPS ? 0.0 : level);
  if (withSign) {
    if (level > GEOM_EPS) return std::string("+") + number;
    if (level < -GEOM_EPS) return number;
    return std::string("±") + number;
  }
  // Only a leading minus is skipped, so the digits stay as they were rounded above.
  return level < -GEOM_EPS && number[0] == '-' ? std::string(number + 1) : std::string(number);
}

void CElevationMark::UpdateFromLinks() {
  // Only a plan window knows its storey and the objects to read; elsewhere the level stays as it is.
  if (const auto* plan = dynamic_cast<const CDrawingWnd*>(m_window)) m_level = plan->GetLevelAt(m_x[0], m_y[0]);
}

// Nodes

void CElevationMark::Detach() {
  if (CNode* node = GetNode(0)) node->Detach(this);
}

void CElevationMark::ConnectPointNodes() {
  if (!m_window || m_pointCount < 1) return;
  CNode* node = m_window->FindOrCreateNode(m_x[0], m_y[0]);
  if (!node) return;
  // Makes sure slot 0 exists before it is written.
  if (m_nodeIds.empty()) AddNodeIds(1);
  m_nodeIds[0] = m_window->GetNodeId(node);
  m_window->AttachToNode(node, this);
}

void CElevationMark::ReconnectNodes() {
  // Detach finds the old node through slot 0, which ConnectPointNodes overwrites. In the other
  // order the old node would keep its link to this mark.
  Detach();
  ConnectPointNodes();
}

void CElevationMark::FollowNodes() {
  const CNode* node = GetNode(0);
  if (!node || m_pointCount < 1) return;
  // A node at (5, 3) with offsets 0.5 and 0 puts the mark at (5.5, 3). A mark without a node stays
  // where it is.
  SetNodeXY(0, node->GetX() + m_nodeOffsetX, node->GetY() + m_nodeOffsetY);
}

// Drawing

Point2D CElevationMark::ToWorld(double x, double y) const {
  Point2D p{x, y};
  // The symbol is laid out around the origin, so the turn by the plan angle is about the mark's
  // own point.
  p.RotateAndMove(m_x[0], m_y[0], m_planAngle);
  return p;
}

void CElevationMark::DrawLocalLine(double x1, double y1, double x2, double y2, bool withTextOffset) {
  CGraphicsDevice* device = m_window ? m_window->GetDevice() : nullptr;
  if (!device) return;
  // The offset is added before the turn into the plan, so it follows the symbol's axes and not
  // those of the drawing.
  if (withTextOffset) {
    x1 += m_textOffsetX;
    x2 += m_textOffsetX;
    y1 += m_textOffsetY;
    y2 += m_textOffsetY;
  }
  const Point2D a = ToWorld(x1, y1);
  const Point2D b = ToWorld(x2, y2);
  device->Line(a.x, a.y, b.x, b.y);
}

void CElevationMark::FillQuarter(double from) {
  // Neither window nor device is checked here: Draw has done so before it calls DrawSymbol, which
  // calls this.
  CGraphicsDevice* device = m_window->GetDevice();
  const double r = m_symbolRadius;
  double cx = 0, cy = 0, sx = 0, sy = 0, ex = 0, ey = 0;
  m_window->WorldToDevice(m_x[0], m_y[0], &cx, &cy);
  // The radial points taken through the view keep the quarter on the side it lies in the plan whichever way the
  // device's y runs.
  const double start = (m_planAngle + from) * kRadiansPerDegree;
  // With a plan angle of 30 and `from` 180, the quarter runs from 210 to 300 degrees.
  const double end = (m_planAngle + from + 90) * kRadiansPerDegree;
  m_window->WorldToDevice(m_x[0] + r * std::cos(start), m_y[0] + r * std::sin(start), &sx, &sy);
  m_window->WorldToDevice(m_x[0] + r * std::cos(end), m_y[0] + r * std::sin(end), &ex, &ey);
  // One pixel radius is used on all four sides of the rounded centre, so the box given to Pie
  // stays square.
  const int32_t radius = m_window->WorldLengthToPixels(r);
  const auto x = static_cast<int32_t>(std::lround(cx));
  const auto y = static_cast<int32_t>(std::lround(cy));
  device->Pie(x - radius, y - radius, x + radius, y + radius, static_cast<int32_t>(std::lround(sx)),
              static_cast<int32_t>(std::lround(sy)), static_cast<int32_t>(std::lround(ex)),
              static_cast<int32_t>(std::lround(ey)));
}

// With a radius of 0.1 and a text height of 0.2, type 3 starts at (0.22, -0.1), which centres the
// text on the cross's horizontal arm; type 4 starts at (0.1, 0.1) and type 5 at (0.1, 0.2).
// DrawFrame repeats these positions in its own numbers, so a change here needs the same change
// there.
Point2D CElevationMark::TextAnchor() const {
  const double r = m_symbolRadius;
  switch (m_symbolType) {
    case 3:
      return Point2D{2.2 * r, -m_textHeight / 2};
    case 4:
      return Point2D{r, r};
    case 5:
      return Point2D{r, 2 * r};
    default:
      // Types 1 and 2, and those the dialog does not offer: the text over the leader.
      return Point2D{2 * r, 0.025};
  }
}

void CElevationMark::DrawSymbol(const std::string& text) {
  CGraphicsDevice* device = m_window->GetDevice();
  device->SetPen(m_symbolColor, DEVICE_PEN_SOLID, 1);
  // Measured before anything is drawn, because the leaders below and later the frame take their
  // length from m_textWidth.
  m_textWidth = MeasureTextWidth(text.c_str(), -1, m_font, m_textHeight, 0);
  const double r = m_symbolRadius;
  const double w = m_textWidth;
  // Type 5 is the cross without a circle.
  if (m_symbolType < 5) device->Circle(m_x[0], m_y[0], r);
  DrawLocalLine(-2 * r, 0, 2 * r, 0, false);
  DrawLocalLine(0, -2 * r, 0, 2 * r, false);
  // The leader carries on from the right arm of the cross: with radius 0.1 and text width 0.5 it
  // runs from 0.2 to 0.71. Like all lines of the symbol it ignores the text offset, so moving the
  // text leaves the leader in place.
  if (m_symbolType == 1 || m_symbolType == 2) DrawLocalLine(2 * r, 0, 2 * r + w + kLeaderOverrun, 0, false);
  if (m_symbolType >= 2 && m_symbolType <= 4) {
    device->SetBrush(m_symbolColor);
    // Quarters starting at 0 and 180 degrees lie opposite each other across the centre.
    FillQuarter(0);
    FillQuarter(180);
  }
  if (m_symbolType == 5) {
    // With radius 0.1 and text width 0.5 the slanted part climbs to (0.1, 0.15) and the level part
    // runs on to x = 0.61, below the text that starts at y = 0.2.
    DrawLocalLine(0, 0, r, 1.5 * r, false);
    DrawLocalLine(r, 1.5 * r, r + w + kLeaderOverrun, 1.5 * r, false);
  }
}

// Builds the box in the symbol's frame from the text width that DrawSymbol has just measured, so
// it must come after it. Its four sides take the text offset and so stay around the text when that
// is moved.
void CElevationMark::DrawFrame() {
  const double r = m_symbolRadius;
  const double w = m_textWidth;
  const double h = m_textHeight;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  switch (m_symbolType) {
    case 1:
    case 2:
      // The text starts at y = 0.025, so these limits leave 0.01 below and above it: a height of
      // 0.2 gives 0.015 to 0.235.
      x1 = 2 * r - kFrameGap, x2 = 2 * r + w + kFrameGap, y1 = 0.015, y2 = h + 0.035;
      break;
    case 3:
      x1 = 2.2 * r - kFrameGap, x2 = 2.2 * r + w + kFrameGap, y1 = -h / 2 - kFrameGap, y2 = h / 2 + kFrameGap;
      break;
    case 4:
      x1 = r - kFrameGap, x2 = r + w + kFrameGap, y1 = r - kFrameGap, y2 = r + h + kFrameGap;
      break;
    case 5:
      x1 = r - kFrameGap, x2 = r + w + kFrameGap, y1 = 2 * r - kFrameGap, y2 = 2 * r + h + kFrameGap;
      break;
    default:
      // Symbol types outside 1 to 5 still get their text, but no frame.
      return;
  }
  DrawLocalLine(x1, y1, x2, y1, true);
  DrawLocalLine(x2, y1, x2, y2, true);
  DrawLocalLine(x2, y2, x1, y2, true);
  DrawLocalLine(x1, y2, x1, y1, true);
}

void CElevationMark::Draw() {
  CGraphicsDevice* device = m_window ? m_window->GetDevice() : nullptr;
  if (!device || m_pointCount < 1 || m_workingMode != m_window->GetWorkingMode()) return;
  // The level has to be fresh before GetValueText formats it.
  UpdateFromLinks();
  const std::string text = GetValueText();
  DrawSymbol(text);

  TextItem item;
  InitTextItem(item);
  item.font = m_font;
  item.color = m_textColor;
  // The item only points at the characters, so `text` must live until the device has drawn it.
  item.text = text.c_str();
  item.height = m_textHeight;
  item.angle = m_planAngle;
  const Point2D anchor = TextAnchor();
  const Point2D at = ToWorld(anchor.x + m_textOffsetX, anchor.y + m_textOffsetY);
  item.x = at.x;
  item.y = at.y;
  device->Text(item);

  // A text of practically no height leaves nothing to frame.
  if (m_boxed && std::fabs(m_textHeight) > GEOM_EPS) DrawFrame();
}

void CElevationMark::DrawPreview() {
  CGraphicsDevice* device = m_window ? m_window->GetDevice() : nullptr;
  if (!device || m_pointCount < 1 || HasStatus(OBJECT_NO_PREVIEW)) return;
  const double r = m_symbolRadius;
  // The circle is drawn for every symbol type, type 5 included, and no level is read or text
  // measured.
  device->Circle(m_x[0], m_y[0], r);
  DrawLocalLine(-2 * r, 0, 2 * r, 0, false);
  DrawLocalLine(0, -2 * r, 0, 2 * r, false);
}

// The text has one colour and everything else in the mark the other, so these two cover all that
// Draw puts out.
void CElevationMark::Erase() { EraseInColours({&m_textColor, &m_symbolColor}); }

void CElevationMark::DrawGrips() {
  if (!m_window) return;
  m_window->DrawMarker(m_extents.minX, m_extents.minY);
  m_window->DrawMarker(m_extents.maxX, m_extents.minY);
  m_window->DrawMarker(m_extents.maxX, m_extents.maxY);
  m_window->DrawMarker(m_extents.minX, m_extents.maxY);
}

CDrawObject* CElevationMark::Clone() const {
  // The constructor fills the copy from the current settings, so a field left out below would
  // silently take the default in place of this mark's value. Each new data member needs its line
  // here.
  auto* copy = new CElevationMark(m_window);
  CopyBaseTo(copy);
  copy->m_level = m_level;
  copy->m_font = m_font;
  copy->m_textHeight = m_textHeight;
  copy->m_symbolType = m_symbolType;
  copy->m_boxed = m_boxed;
  copy->m_signed = m_signed;
  copy->m_symbolRadius = m_symbolRadius;
  copy->m_textColor = m_textColor;
  copy->m_symbolColor = m_symbolColor;
  copy->m_textWidth = m_textWidth;
  copy->m_nodeOffsetX = m_nodeOffsetX;
  copy->m_nodeOffsetY = m_nodeOffsetY;
  copy->m_workingMode = m_workingMode;
  copy->m_textOffsetX = m_textOffsetX;
  copy->m_textOffsetY = m_textOffsetY;
  return copy;
}

// Defaults

void CElevationMark::StoreDefaults() {
  if (!g_objectSettings) return;
  CElevationMarkSettings& settings = g_objectSettings->m_elevationMark;
  settings.m_font = m_font;
  // Metres become whole millimetres, so a height of 0.25 is kept as 250 and fractions of a
  // millimetre are dropped.
  settings.m_textHeightMm = WholeUnits(m_textHeight * 1000);
  settings.m_boxed = m_boxed;
  settings.m_signed = m_signed;
  settings.m_planAngle = WholeUnits(m_planAngle);
  // The setting holds the diameter in millimetres: a radius of 0.1 gives 200, and LoadDefaults
  // turns 200 back into 0.1. A radius of 0.0123 gives 24 and comes back as 0.012.
  settings.m_symbolSizeMm = WholeUnits(m_symbolRadius * 2000);
  settings.m_textColor = m_textColor;
  settings.m_symbolColor = m_symbolColor;
  settings.m_symbolType = m_symbolType;
  settings.m_textOffsetX = m_textOffsetX;
  settings.m_textOffsetY = m_textOffsetY;
}

// The reverse of StoreDefaults. Node offsets, working mode and measured width are not among the
// settings, so a mark being edited keeps its own.
void CElevationMark::LoadDefaults() {
  if (!g_objectSettings) return;
  const CElevationMarkSettings& settings = g_objectSettings->m_elevationMark;
  m_font = settings.m_font;
  m_font.lfFaceName[LF_FACESIZE - 1] = '\0';
  m_textHeight = settings.m_textHeightMm * 0.001;
  m_boxed = settings.m_boxed;
  m_signed = settings.m_signed;
  SetPlanAngle(settings.m_planAngle);
  m_symbolRadius = settings.m_symbolSizeMm * 0.0005;
  m_textColor = settings.m_textColor;
  m_symbolColor = settings.m_symbolColor;
  m_symbolType = settings.m_symbolType;
  m_textOffsetX = settings.m_textOffsetX;
  m_textOffsetY = settings.m_textOffsetY;
}

// Stored form

void CElevationMark::Write(CBinaryFile* binary, CGpdFile*) {
  // Only the binary form exists; without a binary file nothing is written.
  if (!binary) return;
  WriteBase(*binary);
  // This order is the record's layout and has to match Read field by field.
  binary->WriteDouble(m_textHeight);
  binary->WriteByte(m_boxed);
  binary->WriteByte(m_signed);
  binary->WriteDouble(m_symbolRadius);
  binary->WriteInt(m_textColor);
  binary->WriteInt(m_symbolColor);
  binary->WriteDouble(m_textWidth);
  binary->WriteDouble(m_nodeOffsetX);
  binary->WriteDouble(m_nodeOffsetY);
  binary->WriteInt(m_workingMode);
  binary->WriteInt(m_symbolType);
  binary->WriteLogFont(m_font);
  binary->WriteDouble(m_textOffsetX);
  binary->WriteDouble(m_textOffsetY);
}
