// The one drawing interface of the model: every object draws through its window's current device, which decides
// what drawing means in that pass (screen, paint, bitmap, explode, hit test, extents, pick).
#include "model/GraphicsDevice.h"

#include <cmath>
#include <cstring>

#include "foundation/Clipping.h"
#include "foundation/LinkedList.h"
#include "model/DrawingTables.h"
#include "model/LayerTable.h"
#include "model/TextItem.h"

// Passes

CDevicePass::CDevicePass(CDeviceWindow* window, CGraphicsDevice* device)
    : m_window(window), m_previous(window ? window->GetDevice() : nullptr) {
  // The initialiser list has already saved the window's device, so replacing it here loses
  // nothing. Without a window the pass does nothing.
  if (m_window) m_window->SetDevice(device);
}

CDevicePass::~CDevicePass() {
  // Nested passes must end in the reverse order of their start, as scoped objects do; otherwise an
  // inner pass would put back a device whose own pass is over.
  if (m_window) m_window->SetDevice(m_previous);
}

// The device

CGraphicsDevice::CGraphicsDevice(CDeviceWindow* window, int32_t type) : m_type(type), m_window(window) {}

CGraphicsDevice::~CGraphicsDevice() = default;

void CGraphicsDevice::BeginDraw() {}
void CGraphicsDevice::EndDraw() {}
void CGraphicsDevice::Line(double, double, double, double) {}
void CGraphicsDevice::Circle(double, double, double) {}
void CGraphicsDevice::Arc(double, double, double, double, double) {}
void CGraphicsDevice::Quad(const QuadRecord&, double, double) {}
// The styled primitives do not fall back on the plain ones: a device that overrides only Line
// still draws nothing for StyledLine.
void CGraphicsDevice::StyledLine(double, double, double, double) {}
void CGraphicsDevice::StyledCircle(double, double, double) {}
void CGraphicsDevice::StyledArc(double, double, double, double, double) {}
void CGraphicsDevice::Text(TextItem&) {}

// Goes through the virtual Line, so a device that overrides only Line gets outlines too. The
// modulo closes the figure: with four points, i = 3 joins point 3 to point 0. A count of zero or
// less never enters the loop, so nothing is divided by zero.
int32_t CGraphicsDevice::Polygon(const Point2D* points, int32_t count) {
  if (!points) return count;
  for (int32_t i = 0; i < count; ++i) {
    const Point2D& a = points[i];
    const Point2D& b = points[(i + 1) % count];
    Line(a.x, a.y, b.x, b.y);
  }
  return count;
}

void CGraphicsDevice::HatchArea(const double*, const double*, int32_t, int32_t, int32_t, int32_t) {}
void CGraphicsDevice::HatchAreaPoints(const Point2D*, int32_t, int32_t, int32_t, int32_t) {}
HRGN CGraphicsDevice::PolygonRegion(const std::vector<Point2D>& points) {
  // Wider than the pages of any printer at its resolution. Around a context's box a wide margin stays, so that a
  // member reaching a little beyond the window keeps the very edges it had; only a far one is cut.
  constexpr double kLargestDeviceSide = 1 << 16;
  constexpr double kMargin = 1 << 12;
  // Used when there is no context or its clip box cannot be had. Otherwise a clip box of 0..800 by
  // 0..600 gives a box of -4096..4896 by -4096..4696.
  Box2D box{-kLargestDeviceSide, -kLargestDeviceSide, kLargestDeviceSide, kLargestDeviceSide};
  RECT clip{};
  if (HDC dc = GetDC(); dc && ::GetClipBox(dc, &clip) != ERROR)
    box = Box2D{clip.left - kMargin, clip.top - kMargin, clip.right + kMargin, clip.bottom + kMargin};
  const std::vector<Point2D> cut = ClipPolygonToBox(points, box);
  // Fewer than three points enclose no area.
  if (cut.size() < 3) return nullptr;
  std::vector<POINT> device(cut.size());
  // The cast drops the fraction towards zero, so 10.9 becomes 10. It must come after the cut,
  // which bounds the values.
  for (size_t i = 0; i < cut.size(); ++i)
    device[i] = POINT{static_cast<LONG>(cut[i].x), static_cast<LONG>(cut[i].y)};
  return ::CreatePolygonRgn(device.data(), static_cast<int>(device.size()), ALTERNATE);
}

void CGraphicsDevice::FillRegion(HRGN, HBRUSH) {}
void CGraphicsDevice::FillRect(const RECT*, HBRUSH) {}
void CGraphicsDevice::RawPolyline(const POINT*, int32_t) {}
void CGraphicsDevice::RawMoveTo(int32_t, int32_t) {}
void CGraphicsDevice::RawLineTo(int32_t, int32_t) {}
void CGraphicsDevice::FocusRect(const RECT*) {}
void CGraphicsDevice::Pie(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {}
int32_t CGraphicsDevice::SetDrawMode(int32_t) { return 1; }
UINT CGraphicsDevice::SetTextAlign(UINT) { return 0; }
HDC CGraphicsDevice::GetDC() { return nullptr; }
void CGraphicsDevice::PickArea(const Point2D*, int32_t) {}
void CGraphicsDevice::PickHole(const Point2D*, int32_t) {}
void CGraphicsDevice::BeginBuffered() {}
void CGraphicsDevice::Present() {}
void CGraphicsDevice::EndBuffered() {}
void CGraphicsDevice::ApplyPen() {}
void CGraphicsDevice::ApplyBackColor() {}
void CGraphicsDevice::ApplyBrush() {}
void CGraphicsDevice::ApplyTextColor() {}

// Layer and line type

void CGraphicsDevice::SetLayer(int32_t layerId) {
  CLayerTable* table = m_window ? m_window->GetLayerTable() : nullptr;
  m_layer = table ? table->FindById(layerId, true) : nullptr;
  // Without any layer to look at, everything is drawn as on a plain visible layer.
  m_layerOn = m_layer ? m_layer->m_on : 1;
  // The flags are copies: a layer switched or greyed later shows only after the next SetLayer. The
  // setters compare this grey flag, so the layer is set before the pen, brush and colours.
  m_layerGrey = m_layer ? m_layer->m_grey : 0;
}

void CGraphicsDevice::SetLinetype(const LineTypeEntry* lineType) {
  // Compared by address, so an entry changed in place is not loaded again while it is current.
  if (lineType == m_lineType) return;
  DrawingTables* tables = lineType && m_window ? m_window->GetDrawingTables() : nullptr;
  if (tables && tables->header) {
    DrawingHeader* header = tables->header;
    const int32_t slots = header->lineTypeCount < LINETYPE_SLOTS ? header->lineTypeCount : LINETYPE_SLOTS;
    for (int32_t i = 0; i < slots; ++i) {
      const LineTypeEntry* entry = header->lineTypeSlots[i];
      // Matched by name, not by address. Without a match the current index stays as it was, but
      // the pattern below is still loaded.
      if (entry && entry->name && lineType->name && std::strcmp(entry->name, lineType->name) == 0) {
        header->currentLineType = i;
        break;
      }
    }

    // The pattern begins and ends with half of its first element, so that a dashed line starts and ends in the
    // middle of a dash and its ends stay visible.
    double values[PATTERN_ELEMENTS] = {};
    int32_t taken = 0;
    if (CLinkedList* dashes = lineType->dashes) {
      const int32_t count = dashes->GetCount();
      // Walking the list moves its own cursor, even though the line type is const here.
      dashes->Seek(LIST_HEAD);
      for (int32_t i = 0; i < count && taken < PATTERN_SOURCE_ELEMENTS; ++i, dashes->Next()) {
        const auto* value = static_cast<const double*>(dashes->GetCurrent());
        values[taken++] = value ? *value : 0.0;
      }
    }
    header->patternLength = lineType->totalLength;
    if (taken > 0) {
      // Dashes of 0.5 and -0.25 become 0.25, -0.25, 0.25: three elements whose lengths still add
      // up to 0.75. The closing half takes one slot more than was read, so PATTERN_ELEMENTS must
      // exceed PATTERN_SOURCE_ELEMENTS.
      values[0] *= 0.5;
      values[taken] = values[0];
      header->patternCount = taken + 1;
    } else {
      header->patternCount = 0;
    }
    // A negative element is a gap, and zero counts as pen down. Every slot is written, so nothing
    // of a longer earlier pattern remains.
    for (int32_t i = 0; i < PATTERN_ELEMENTS; ++i) {
      header->patternLengths[i] = i < header->patternCount ? std::fabs(values[i]) : 0.0;
      header->penDown[i] = i < header->patternCount && values[i] >= 0 ? 1 : 0;
    }
  }
  m_lineType = lineType;
}

// Cached attributes

bool CGraphicsDevice::NeedsRealising(RealisedAttribute attribute, bool valuesChanged) {
  const BYTE grey = m_layerGrey;
  const BYTE highlight = m_window && m_window->IsHighlighting() ? 1 : 0;
  // Two bytes per attribute, grey then highlight: REALISED_BACK (2) uses bytes 4 and 5.
  BYTE* pair = &m_realised[2 * attribute];
  if (!valuesChanged && pair[0] == grey && pair[1] == highlight) return false;
  // The state is recorded before anything is realised, so a caller that gets true must realise at
  // once; asking again would give false.
  pair[0] = grey;
  pair[1] = highlight;
  return true;
}

void CGraphicsDevice::SetPen(int32_t color, int32_t style, int32_t width) {
  const bool changed = color != m_penColor || style != m_penStyle || width != m_penWidth;
  if (!NeedsRealising(REALISED_PEN, changed)) return;
  // The new values are stored first because ApplyPen takes no arguments and can only find them in
  // the members. The other setters keep the same order.
  m_penColor = color;
  m_penStyle = style;
  m_penWidth = width;
  ApplyPen();
}

void CGraphicsDevice::SetBrush(int32_t color) {
  if (!NeedsRealising(REALISED_BRUSH, color != m_brushColor)) return;
  m_brushColor = color;
  ApplyBrush();
}

void CGraphicsDevice::SetTextColor(int32_t color) {
  if (!NeedsRealising(REALISED_TEXT, color != m_textColor)) return;
  m_textColor = color;
  ApplyTextColor();
}

void CGraphicsDevice::SetBackColor(int32_t color) {
  if (!NeedsRealising(REALISED_BACK, color != m_backColor)) return;
  m_backColor = color;
  ApplyBackColor();
}

void CGraphicsDevice::ResetCache() {
  m_penStyle = DEVICE_PEN_NULL;
  m_penWidth = 1;
  m_penColor = m_brushColor = m_textColor = m_backColor = DEVICE_NO_COLOR;
  // Highlighting is recorded as 0 or 1, so a pair of twos never matches, and even a setter given
  // the very values reset above realises.
  std::memset(m_realised, 2, sizeof(m_realised));
}

// Text geometry

void CGraphicsDevice::ApplyTextOffset(TextItem& item) {
  const double d = item.offset;
  // The offset itself is not cleared, so each further call moves the item again.
  if (std::fabs(d) <= GEOM_EPS) return;
  double shift = 0;
  if (item.verticalAlign == TEXT_ALIGN_TOP)
    shift = -d;
  else if (item.verticalAlign == TEXT_ALIGN_BASELINE)
    shift = d;
  const double a = item.angle * DEG_TO_RAD;
  // The shift runs along (-sin a, cos a), square to the text. A baseline item with offset 0.2
  // moves up by 0.2 at 0 degrees and left by 0.2 at 90; a top-aligned one moves the opposite way,
  // and other alignments stay put.
  item.x -= shift * std::sin(a);
  item.y += shift * std::cos(a);
}

void CGraphicsDevice::GetTextBox(TextItem& item, Point2D corners[4]) {
  // Moves the caller's item for good, so the offset must not have been applied before.
  ApplyTextOffset(item);
  GetTextItemCorners(item, corners);
}
