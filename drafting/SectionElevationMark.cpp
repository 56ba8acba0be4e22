// The height mark of section and elevation drawings: a triangle on a height line with the height of its point.
#include "drafting/SectionElevationMark.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "model/BinaryFile.h"
#include "model/DrawingWndModel.h"
#include "model/GraphicsDevice.h"
#include "model/ModelGeometry.h"
#include "model/ObjectKinds.h"
#include "model/ObjectSettings.h"
#include "model/TextItem.h"

namespace {

// Builds a height mark from one point: the point's y is the level, and the value text, triangle,
// leaders and height line are worked out from it. BuildSymbol is the centre: it sets the symbol's
// x, the level, the text and its width, and then the derived points, and TextPosition and DrawText
// rely on those results, so it has to run first. Style fields come from the shared settings
// through LoadDefaults, or from a binary record through Read. Settings hold most lengths in
// millimetres while the mark works in metres.
constexpr double kSectionElevationMarkEps = 1e-7;

// Holds the upper end only: 25 becomes 20 and 2 stays 2.
int32_t ClampDecimals(int32_t decimals) { return std::min(decimals, SECTION_MARK_MAX_DECIMALS); }

}  // namespace

CSectionElevationMark::CSectionElevationMark(CDrawingWndModel* window) : CDrawObject(window, 1) {
  SetKind(KIND_SECTION_ELEVATION_MARK);
  // Set before LoadDefaults, which returns early without a settings record; the font has no
  // initializer of its own, while the other style fields would keep theirs.
  InitDefaultLogFont(m_font);
  LoadDefaults();
}

// The class in the factories

CDrawObject* CSectionElevationMark::Read(CDrawingWndModel* window, CBinaryFile& stream, int32_t) {
  auto* mark = new CSectionElevationMark(window);
  // The sequence must match Write field for field, since the record has no names to go by. The
  // chain stops at the first failed read, and the values the constructor took from the settings
  // are overwritten as it goes.
  const bool read =
      mark->ReadBase(stream) && stream.ReadInt(&mark->m_placementMode) && stream.ReadDouble(&mark->m_textHeight) &&
      stream.ReadInt(&mark->m_textColor) && stream.ReadInt(&mark->m_lineColor) &&
      stream.ReadInt(&mark->m_symbolColor) && stream.ReadInt(&mark->m_type) && stream.ReadInt(&mark->m_sizeFactor) &&
      stream.ReadInt(&mark->m_direction) && stream.ReadInt(&mark->m_fill) && stream.ReadDouble(&mark->m_sizeUnit) &&
      stream.ReadDouble(&mark->m_firstOffset) && stream.ReadDouble(&mark->m_secondOffset) &&
      stream.ReadInt(&mark->m_directionSign) && stream.ReadLogFont(&mark->m_font) &&
      stream.ReadDouble(&mark->m_reservedPoints[0].x) && stream.ReadDouble(&mark->m_reservedPoints[0].y) &&
      stream.ReadDouble(&mark->m_reservedPoints[1].x) && stream.ReadDouble(&mark->m_reservedPoints[1].y) &&
      stream.ReadDouble(&mark->m_symbolX) && stream.ReadDouble(&mark->m_level) && stream.ReadInt(&mark->m_decimals) &&
      stream.ReadDouble(&mark->m_textOffsetX) && stream.ReadDouble(&mark->m_textOffsetY);
  // A mark without a point is refused as well, because BuildSymbol reads the first coordinate
  // without testing.
  if (!read || mark->GetPointCount() < 1) {
    delete mark;
    return nullptr;
  }
  // The face name comes from the file and may lack its terminator.
  mark->m_font.lfFaceName[LF_FACESIZE - 1] = '\0';
  mark->m_decimals = ClampDecimals(mark->m_decimals);
  return mark;
}

CDrawObject* CSectionElevationMark::Make(CDrawingWndModel* window, int32_t) {
  return new CSectionElevationMark(window);
}

void CSectionElevationMark::Register(bool on) {
  RegisterObjectReader(KIND_SECTION_ELEVATION_MARK, on ? Read : nullptr);
  RegisterObjectMaker(KIND_SECTION_ELEVATION_MARK, on ? Make : nullptr);
}

// The symbol

void CSectionElevationMark::MakeText() {
  // Formatted into the buffer's size, so that a huge height is cut short rather than overrunning it; the digits
  // are then cut, never rounded, as a height read off a section must not be shown higher than it is.
  if (std::fabs(m_level) > kSectionElevationMarkEps)
    std::snprintf(m_text, sizeof m_text, "%f", m_level);
  else
    std::snprintf(m_text, sizeof m_text, "±%f", 0.0);
  // The text has six digits after the separator at this stage: with two decimals 3.456789 becomes
  // 3.45, and a level within 1e-7 of zero becomes ±0.00.
  TruncateDecimals(m_text, ClampDecimals(m_decimals));
}

// Uses the symbol's x, the level and the text width as BuildSymbol left them; called earlier, it
// answers for the previous state.
Point2D CSectionElevationMark::TextPosition() const {
  const double d = m_directionSign;
  const double s = m_sizeFactor * m_sizeUnit;
  // Half the triangle's base. The size factor enters twice: with a unit of 0.4, factor 1 gives a
  // height of 0.4 and a half base of 0.2, factor 2 gives 0.8 and 0.8.
  const double b = m_sizeFactor * s / 2;
  const double h = m_textHeight;
  // Below the line the baseline drops by the text height, so that the top of the text, not its
  // foot, meets the triangle's base level.
  const double g = m_directionSign == 1 ? 0 : -h;
  Point2D at{m_symbolX, m_level + d * s + g};
  switch (m_type) {
    case 1:
      at = Point2D{m_symbolX + b, m_level + d * s + g};
      break;
    case 2:
      // Centred on the symbol, which is why the width must be measured beforehand.
      at = Point2D{m_symbolX - m_textWidth / 2, m_level + d * s + g};
      break;
    case 3:
      // Beside the triangle at half its height; the drop for hanging marks is not applied here.
      at = Point2D{m_symbolX + b, m_level + d * s / 2};
      break;
    case 4:
      // Twice as far from the apex as the right corner in both directions, so before the text
      // offset the leader carries on the line of the triangle's slanting side.
      at = Point2D{m_symbolX + 2 * b, m_level + 2 * d * s + g};
      break;
    default:
      // Type 5, and the types the dialog does not offer: the text on the triangle's upright side.
      break;
  }
  // Added alike for both directions: a positive y offset raises the text even when the triangle
  // hangs below.
  return Point2D{at.x + m_textOffsetX, at.y + m_textOffsetY};
}

void CSectionElevationMark::BuildSymbol(bool draw) {
  CGraphicsDevice* device = draw && m_window ? m_window->GetDevice() : nullptr;
  // A drawing call without a device returns before anything is worked out, so the earlier results
  // stay. With draw false no device is needed.
  if (draw && !device) return;
  if (device) {
    device->SetPen(m_lineColor, DEVICE_PEN_SOLID, 1);
    device->SetBrush(m_lineColor);
  }
  const double px = m_x[0];
  m_symbolX = px;
  // For a point at x = 10 and offsets 2.0 and 0.2, mode 1 puts the symbol at 12.0 and mode 2 at
  // 12.2; other modes leave it at 10.
  if (m_placementMode == 1) m_symbolX = px + m_firstOffset;
  if (m_placementMode == 2) m_symbolX = px + m_firstOffset + m_secondOffset;
  m_level = m_y[0];
  // Needs the level set just above, and must precede the measuring, which works on the new text.
  MakeText();
  const double h = m_textHeight;
  m_textWidth = MeasureTextWidth(m_text, -1, m_font, h, 0);

  const double d = m_directionSign;
  const double s = m_sizeFactor * m_sizeUnit;
  const double b = m_sizeFactor * s / 2;
  Point2D* p = m_derived;
  p[SECTION_MARK_APEX] = Point2D{m_symbolX, m_level};
  p[SECTION_MARK_LEFT] = Point2D{m_symbolX - b, m_level + d * s};
  // Type 5 has its right corner straight over or under the apex, making a right-angled triangle
  // with an upright side at the symbol's x.
  p[SECTION_MARK_RIGHT] = m_type == 5 ? Point2D{m_symbolX, m_level + d * s} : Point2D{m_symbolX + b, m_level + d * s};
  const Point2D t = TextPosition();
  p[SECTION_MARK_BASELINE_START] = t;
  p[SECTION_MARK_BASELINE_END] = Point2D{t.x + m_textWidth, t.y};
  p[SECTION_MARK_TOP_END] = Point2D{t.x + m_textWidth, t.y + h};
  p[SECTION_MARK_TOP_START] = Point2D{t.x, t.y + h};
  // For type 5 the upright side runs on to twice the triangle's height; for the others this point
  // falls together with the apex.
  p[SECTION_MARK_LEADER_END] =
      m_type == 5 ? Point2D{m_symbolX, m_level + 2 * d * m_sizeFactor * m_sizeUnit} : Point2D{m_symbolX, m_level};
  // The height line spans both offsets whatever the placement mode, so the symbol stands somewhere
  // along it.
  p[SECTION_MARK_LINE_START] = Point2D{px + m_firstOffset + m_secondOffset, m_level};
  p[SECTION_MARK_LINE_END] = Point2D{px, m_level};
  // All derived points are complete here; a call that only wants the geometry ends.
  if (!device) return;

  device->SetPen(m_symbolColor, DEVICE_PEN_SOLID, 1);
  device->SetBrush(m_symbolColor);
  const Point2D& a = p[SECTION_MARK_APEX];
  const Point2D& l = p[SECTION_MARK_LEFT];
  const Point2D& r = p[SECTION_MARK_RIGHT];
  // Any value but 1 fills. The outline is drawn afterwards in either case.
  if (m_fill != 1) {
    const Point2D triangle[3] = {a, l, r};
    device->Polygon(triangle, 3);
  }
  device->Line(a.x, a.y, l.x, l.y);
  device->Line(l.x, l.y, r.x, r.y);
  device->Line(r.x, r.y, a.x, a.y);
  device->SetPen(m_lineColor, DEVICE_PEN_SOLID, 1);
  if (m_type == 4) {
    // Under the text when the triangle stands above the line, over it when it hangs below.
    const double y = t.y + (m_directionSign == 1 ? 0 : h);
    // One stroke from the right corner to the text, then one along its whole width.
    device->Line(r.x, r.y, t.x, y);
    device->Line(t.x, y, t.x + m_textWidth, y);
  } else if (m_type == 5) {
    const Point2D& v = p[SECTION_MARK_LEADER_END];
    // The horizontal stroke stays at the corner's height and ends where the text ends, so the text
    // offset changes its length but not its level.
    device->Line(r.x, r.y, t.x + m_textWidth, r.y);
    device->Line(r.x, r.y, v.x, v.y);
  }
  const Point2D& from = p[SECTION_MARK_LINE_START];
  const Point2D& to = p[SECTION_MARK_LINE_END];
  device->Line(from.x, from.y, to.x, to.y);
}

void CSectionElevationMark::DrawText() {
  CGraphicsDevice* device = m_window ? m_window->GetDevice() : nullptr;
  // Takes the text from m_text as it stands, so Draw calls BuildSymbol first.
  if (!device) return;
  TextItem item;
  InitTextItem(item);
  item.font = m_font;
  item.color = m_textColor;
  item.text = m_text;
  item.height = m_textHeight;
  const Point2D at = TextPosition();
  item.x = at.x;
  item.y = at.y;
  device->Text(item);
}

// Drawing

void CSectionElevationMark::Draw() {
  if (!m_window || !m_window->GetDevice() || m_pointCount < 1) return;
  BuildSymbol(true);
  DrawText();
}

void CSectionElevationMark::DrawPreview() {
  if (!m_window || !m_window->GetDevice() || m_pointCount < 1 || HasStatus(OBJECT_NO_PREVIEW)) return;
  // The value text is left out of the preview, though its width is still measured for the leaders.
  BuildSymbol(true);
}

// Passed by address so that the colours can be replaced for the redraw; a colour missing from the
// list would leave its part of the mark visible.
void CSectionElevationMark::Erase() { EraseInColours({&m_color, &m_textColor, &m_lineColor, &m_symbolColor}); }

void CSectionElevationMark::DrawGrips() {
  if (!m_window) return;
  m_window->DrawMarker(m_extents.minX, m_extents.minY);
  m_window->DrawMarker(m_extents.maxX, m_extents.minY);
  m_window->DrawMarker(m_extents.maxX, m_extents.maxY);
  m_window->DrawMarker(m_extents.minX, m_extents.maxY);
}

CDrawObject* CSectionElevationMark::Clone() const {
  // The constructor fills the copy from the current settings, so each field must be copied over
  // it; one left out would silently take today's default. The derived points and the text width
  // are copied too, so the copy can be asked for them without a rebuild.
  auto* copy = new CSectionElevationMark(m_window);
  CopyBaseTo(copy);
  copy->m_textHeight = m_textHeight;
  copy->m_textColor = m_textColor;
  copy->m_lineColor = m_lineColor;
  copy->m_symbolColor = m_symbolColor;
  copy->m_type = m_type;
  copy->m_sizeFactor = m_sizeFactor;
  copy->m_direction = m_direction;
  copy->m_fill = m_fill;
  copy->m_sizeUnit = m_sizeUnit;
  copy->m_firstOffset = m_firstOffset;
  copy->m_secondOffset = m_secondOffset;
  copy->m_font = m_font;
  copy->m_directionSign = m_directionSign;
  copy->m_reservedPoints[0] = m_reservedPoints[0];
  copy->m_reservedPoints[1] = m_reservedPoints[1];
  copy->m_placementMode = m_placementMode;
  copy->m_symbolX = m_symbolX;
  copy->m_level = m_level;
  std::memcpy(copy->m_text, m_text, sizeof m_text);
  std::copy(std::begin(m_derived), std::end(m_derived), copy->m_derived);
  copy->m_decimals = m_decimals;
  copy->m_textOffsetX = m_textOffsetX;
  copy->m_textOffsetY = m_textOffsetY;
  copy->m_textWidth = m_textWidth;
  return copy;
}

// Defaults

void CSectionElevationMark::StoreDefaults() {
  if (!g_objectSettings) return;
  CSectionElevSettings& settings = g_objectSettings->m_sectionElev;
  settings.m_font = m_font;
  // Metres to millimetres, 0.2 to 200, the inverse of LoadDefaults. The text offsets are metres on
  // both sides and go over unscaled.
  settings.m_textHeightMm = m_textHeight * 1000;
  settings.m_textColor = m_textColor;
  settings.m_lineColor = m_lineColor;
  settings.m_symbolColor = m_symbolColor;
  settings.m_type = m_type;
  settings.m_sizeFactor = m_sizeFactor;
  // The sign is not stored with it, as LoadDefaults derives it anew.
  settings.m_direction = m_direction;
  settings.m_fill = m_fill;
  settings.m_sizeUnitMm = m_sizeUnit * 1000;
  settings.m_firstOffsetMm = m_firstOffset * 1000;
  settings.m_secondOffsetMm = m_secondOffset * 1000;
  settings.m_decimals = m_decimals;
  settings.m_textOffsetX = m_textOffsetX;
  settings.m_textOffsetY = m_textOffsetY;
}

void CSectionElevationMark::LoadDefaults() {
  if (!g_objectSettings) return;
  const CSectionElevSettings& settings = g_objectSettings->m_sectionElev;
  m_font = settings.m_font;
  m_font.lfFaceName[LF_FACESIZE - 1] = '\0';
  m_textHeight = settings.m_textHeightMm * 0.001;
  m_textColor = settings.m_textColor;
  m_lineColor = settings.m_lineColor;
  m_symbolColor = settings.m_symbolColor;
  m_type = settings.m_type;
  m_sizeFactor = settings.m_sizeFactor;
  m_direction = settings.m_direction;
  m_fill = settings.m_fill;
  m_sizeUnit = settings.m_sizeUnitMm * 0.001;
  m_firstOffset = settings.m_firstOffsetMm * 0.001;
  m_secondOffset = settings.m_secondOffsetMm * 0.001;
  m_decimals = ClampDecimals(settings.m_decimals);
  m_textOffsetX = settings.m_textOffsetX;
  m_textOffsetY = settings.m_textOffsetY;
  // 1 puts the triangle above the line; any other direction puts it below. This must follow the
  // assignment of m_direction.
  m_directionSign = m_direction == 1 ? 1 : -1;
}

// Stored form

void CSectionElevationMark::Write(CBinaryFile* binary, CGpdFile*) {
  // A GPD target alone writes nothing.
  if (!binary) return;
  WriteBase(*binary);
  binary->WriteInt(m_placementMode);
  binary->WriteDouble(m_textHeight);
  binary->WriteInt(m_textColor);
  binary->WriteInt(m_lineColor);
  binary->WriteInt(m_symbolColor);
  binary->WriteInt(m_type);
  binary->WriteInt(m_sizeFactor);
  binary->WriteInt(m_direction);
  binary->WriteInt(m_fill);
  binary->WriteDouble(m_sizeUnit);
  binary->WriteDouble(m_firstOffset);
  binary->WriteDouble(m_secondOffset);
  // Stored beside the direction because Read takes it as it is and does not derive it.
  binary->WriteInt(m_directionSign);
  binary->WriteLogFont(m_font);
  binary->WriteDouble(m_reservedPoints[0].x);
  binary->WriteDouble(m_reservedPoints[0].y);
  binary->WriteDouble(m_reservedPoints[1].x);
  binary->WriteDouble(m_reservedPoints[1].y);
  // Stored as part of the record, although BuildSymbol works both out again from the point.
  binary->WriteDouble(m_symbolX);
  binary->WriteDouble(m_level);
  binary->WriteInt(m_decimals);
  binary->WriteDouble(m_textOffsetX);
  binary->WriteDouble(m_textOffsetY);
}
