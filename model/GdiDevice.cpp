// The output devices over a device context: passes and back buffer, pens and brushes, clipping and the plain
// primitives.
#include "model/GdiDevice.h"

#include <cmath>
#include <vector>

#include "foundation/ArcGeometry.h"
#include "foundation/ColourPalette.h"
#include "foundation/GeometryRecords.h"
#include "model/DrawingWndModel.h"
#include "model/OutputState.h"
#include "model/Project.h"

namespace {

// Crossing parameters along a segment and along a client edge count within this range.
constexpr double kClipLow = -1e-7;
constexpr double kClipHigh = 1.0000002;

// Device co-ordinates for move-to and line-to: plus a half, truncated towards zero.
int32_t Rounded(double v) { return static_cast<int32_t>(v + 0.5); }

// Whether a device co-ordinate can be handed to the device context as an int: damaged files bring coordinates and
// radii that are not finite or lie far beyond any page, which are left undrawn.
bool FitsDevice(double v) { return v > -2e9 && v < 2e9; }

COLORREF PaletteColour(int32_t color) {
  BYTE r = 0, g = 0, b = 0;
  ColorIndexToRGB(color, r, g, b);
  return RGB(r, g, b);
}

COLORREF ScreenColour(int32_t color) {
  // A colour outside the palette draws black, as the palette gives it for numbers below 0.
  if (color < 0 || color >= COLOUR_COUNT) return RGB(0, 0, 0);
  return g_screenColours[static_cast<size_t>(color)];
}

// The crossing of segment p (a to b) with edge q (c to d) when both parameters lie within the range.
bool CrossEdge(double ax, double ay, double bx, double by, double cx, double cy, double dx, double dy, double& x,
               double& y) {
  const double rx = bx - ax, ry = by - ay, sx = dx - cx, sy = dy - cy;
  const double denominator = rx * sy - ry * sx;
  if (std::fabs(denominator) <= GEOM_EPS) return false;
  const double t = ((cx - ax) * sy - (cy - ay) * sx) / denominator;
  const double u = ((cx - ax) * ry - (cy - ay) * rx) / denominator;
  if (t < kClipLow || t > kClipHigh || u < kClipLow || u > kClipHigh) return false;
  x = ax + t * rx;
  y = ay + t * ry;
  return true;
}

}  // namespace

// Construction

CGdiDevice::CGdiDevice(CDrawingWndModel* window) : CGraphicsDevice(window, DEVICE_SCREEN), m_view(window) {}

CGdiDevice::CGdiDevice(CDrawingWndModel* window, int32_t type, HDC dc)
    : CGraphicsDevice(window, type), m_view(window), m_dc(dc), m_nesting(1) {}

CGdiDevice::~CGdiDevice() {
  ReleaseGdiObjects();
  // A screen device dropped in the middle of a pass still owns its device context and back buffer.
  if (m_type == DEVICE_SCREEN && m_nesting > 0) {
    m_nesting = 1;
    EndDraw();
  }
}

CPaintDevice::CPaintDevice(CDrawingWndModel* window, HDC dc) : CGdiDevice(window, DEVICE_PAINT, dc) {}

CPaintDevice::~CPaintDevice() {
  m_nesting = 0;
  ReleaseGdiObjects();
  m_dc = nullptr;
}

CBitmapDevice::CBitmapDevice(CDrawingWndModel* window, HDC dc) : CGdiDevice(window, DEVICE_BITMAP, dc) {}

CBitmapDevice::~CBitmapDevice() {
  m_nesting = 0;
  ReleaseGdiObjects();
  m_dc = nullptr;
}

// Drawing passes of the screen device

void CGdiDevice::BeginDraw() {
  if (m_nesting > 0) {
    ++m_nesting;
    return;
  }
  if (m_dc) {
    if (m_windowDC)
      ::ReleaseDC(m_view->GetWindowHandle(), m_dc);
    else
      ::DeleteDC(m_dc);
    m_dc = nullptr;
  }
  HWND window = m_view->GetWindowHandle();
  m_windowDC = false;
  if (m_buffered) {
    HDC client = ::GetDC(window);
    m_dc = ::CreateCompatibleDC(client);
    const RECT area = m_view->GetClientRectangle();
    const int width = area.right - area.left, height = area.bottom - area.top;
    m_backBuffer = ::CreateCompatibleBitmap(client, width, height);
    ::ReleaseDC(window, client);
    if (m_dc && m_backBuffer) {
      m_previousBitmap = ::SelectObject(m_dc, m_backBuffer);
      HBRUSH background = ::CreateSolidBrush(PaletteColour(m_view->GetBackgroundColor()));
      const RECT fill = {0, 0, width, height};
      ::FillRect(m_dc, &fill, background);
      ::DeleteObject(background);
    }
  } else if (window) {
    m_dc = ::GetDC(window);
    m_windowDC = true;
  } else {
    m_dc = ::CreateCompatibleDC(nullptr);
  }
  m_nesting = 1;
  ResetCache();
}

void CGdiDevice::EndDraw() {
  if (m_nesting > 0 && --m_nesting == 0) {
    ReleaseGdiObjects();
    if (m_backBuffer) {
      if (m_dc) ::SelectObject(m_dc, m_previousBitmap);
      ::DeleteObject(m_backBuffer);
      m_backBuffer = nullptr;
      m_previousBitmap = nullptr;
    }
    if (m_dc) {
      if (m_windowDC)
        ::ReleaseDC(m_view->GetWindowHandle(), m_dc);
      else
        ::DeleteDC(m_dc);
    }
    m_dc = nullptr;
    m_windowDC = false;
  }
  ResetCache();
}

void CGdiDevice::Present() {
  HWND window = m_view->GetWindowHandle();
  if (!m_dc || !window) return;
  HDC client = ::GetDC(window);
  if (!client) return;
  const RECT area = m_view->GetClientRectangle();
  ::BitBlt(client, 0, 0, area.right - area.left, area.bottom - area.top, m_dc, 0, 0, SRCCOPY);
  ::ReleaseDC(window, client);
}

// Pens, brushes and colours

COLORREF CGdiDevice::RealColour(int32_t color) const {
  if (m_layerGrey) {
    BYTE r = 0, g = 0, b = 0;
    ColorIndexToRGB(color, r, g, b);
    return GreyOfColor(r, g, b);
  }
  if (m_window->IsHighlighting()) return ScreenColour(m_view->GetHighlightColor());
  if (g_printing) return PaletteColour(color);
  return ScreenColour(color);
}

void CGdiDevice::ApplyPen() {
  if (!m_dc) return;
  int32_t width = m_penWidth;
  // On paper the width comes from the colour's pen width (millimetres) at the print scale, unless the colour itself
  // was replaced by the grey or the highlight colour.
  if (g_printing && !m_layerGrey && !m_window->IsHighlighting()) {
    const double millimetres =
        m_penColor >= 0 && m_penColor < PEN_WIDTH_COUNT ? g_penWidths[static_cast<size_t>(m_penColor)] : 0.0;
    width = PrintPenWidth(millimetres);
  }
  HPEN pen = ::CreatePen(m_penStyle, width, RealColour(m_penColor));
  if (!pen) return;
  HGDIOBJ previous = ::SelectObject(m_dc, pen);
  if (!m_priorPen) m_priorPen = previous;
  if (m_ownPen) ::DeleteObject(m_ownPen);
  m_ownPen = pen;
}

void CGdiDevice::ApplyBrush() {
  if (!m_dc) return;
  HBRUSH brush = ::CreateSolidBrush(RealColour(m_brushColor));
  if (!brush) return;
  HGDIOBJ previous = ::SelectObject(m_dc, brush);
  if (!m_priorBrush) m_priorBrush = previous;
  if (m_ownBrush) ::DeleteObject(m_ownBrush);
  m_ownBrush = brush;
}

void CGdiDevice::ApplyBackColor() {
  if (m_dc) ::SetBkColor(m_dc, RealColour(m_backColor));
}

void CGdiDevice::ApplyTextColor() {
  if (m_dc) ::SetTextColor(m_dc, RealColour(m_textColor));
}

void CGdiDevice::ReleaseGdiObjects() {
  if (m_dc) {
    if (m_priorPen) ::SelectObject(m_dc, m_priorPen);
    if (m_priorBrush) ::SelectObject(m_dc, m_priorBrush);
  }
  if (m_ownPen) ::DeleteObject(m_ownPen);
  if (m_ownBrush) ::DeleteObject(m_ownBrush);
  m_ownPen = nullptr;
  m_ownBrush = nullptr;
  m_priorPen = nullptr;
  m_priorBrush = nullptr;
  ResetCache();
}

// Clipping

void CGdiDevice::ClientSize(double& width, double& height) const {
  const RECT area = m_view->GetClientRectangle();
  width = area.right - area.left;
  height = area.bottom - area.top;
}

bool CGdiDevice::ClipSegment(double& x1, double& y1, double& x2, double& y2) const {
  if (g_printing) return true;
  double width = 0, height = 0;
  ClientSize(width, height);
  // A pixel's co-ordinates truncated towards zero lie within 0 and the size; compared as doubles, so that a value
  // beyond any integer, or one that is not a number, counts as outside.
  const auto inside = [&](double x, double y) {
    return x > -1 && x < std::floor(width) + 1 && y > -1 && y < std::floor(height) + 1;
  };
  const bool firstInside = inside(x1, y1), secondInside = inside(x2, y2);
  if (firstInside && secondInside) return true;

  double gathered[2][2];
  int count = 0;
  if (firstInside) gathered[count][0] = x1, gathered[count][1] = y1, ++count;
  if (secondInside) gathered[count][0] = x2, gathered[count][1] = y2, ++count;
  // Bottom, right, top and left edge of the client area.
  const double edges[4][4] = {
      {0, height, width, height}, {width, 0, width, height}, {0, 0, width, 0}, {0, 0, 0, height}};
  for (const auto& e : edges) {
    if (count == 2) break;
    double x = 0, y = 0;
    if (CrossEdge(x1, y1, x2, y2, e[0], e[1], e[2], e[3], x, y)) {
      gathered[count][0] = x;
      gathered[count][1] = y;
      ++count;
    }
  }
  if (count < 2) return false;
  x1 = gathered[0][0];
  y1 = gathered[0][1];
  x2 = gathered[1][0];
  y2 = gathered[1][1];
  return true;
}

// Primitives

void CGdiDevice::DrawDeviceSegment(double x1, double y1, double x2, double y2, bool round) {
  if (!m_dc || !ClipSegment(x1, y1, x2, y2)) return;
  // On screen the clipped ends lie in the client area; on paper they are not clipped.
  if (!FitsDevice(x1) || !FitsDevice(y1) || !FitsDevice(x2) || !FitsDevice(y2)) return;
  if (round) {
    ::MoveToEx(m_dc, Rounded(x1), Rounded(y1), nullptr);
    ::LineTo(m_dc, Rounded(x2), Rounded(y2));
  } else {
    ::MoveToEx(m_dc, static_cast<int32_t>(x1), static_cast<int32_t>(y1), nullptr);
    ::LineTo(m_dc, static_cast<int32_t>(x2), static_cast<int32_t>(y2));
  }
}

void CGdiDevice::DrawWorldSegment(double x1, double y1, double x2, double y2) {
  double dx1 = 0, dy1 = 0, dx2 = 0, dy2 = 0;
  m_view->WorldToDevice(x1, y1, &dx1, &dy1);
  m_view->WorldToDevice(x2, y2, &dx2, &dy2);
  DrawDeviceSegment(dx1, dy1, dx2, dy2, true);
}

void CGdiDevice::Line(double x1, double y1, double x2, double y2) {
  if (!m_layerOn) return;
  DrawWorldSegment(x1, y1, x2, y2);
}

void CGdiDevice::Circle(double cx, double cy, double radius) {
  if (!m_layerOn || !m_dc || !std::isfinite(radius)) return;
  const int32_t pixels = m_view->WorldLengthToPixels(radius);
  // A negative radius is as large a circle as its size: both go by chords beyond the limit.
  if (pixels > GDI_PLATFORM_CIRCLE_LIMIT || pixels < -GDI_PLATFORM_CIRCLE_LIMIT || g_printing) {
    std::vector<Point2D> points(GDI_CIRCLE_CHORDS);
    ArcPoints(GDI_CIRCLE_CHORDS, points.data(), cx, cy, radius, 0.0, 2 * M_PI);
    for (int32_t i = 0; i < GDI_CIRCLE_CHORDS; ++i) {
      const Point2D& a = points[static_cast<size_t>(i)];
      const Point2D& b = points[static_cast<size_t>((i + 1) % GDI_CIRCLE_CHORDS)];
      DrawWorldSegment(a.x, a.y, b.x, b.y);
    }
    return;
  }
  double x = 0, y = 0;
  m_view->WorldToDevice(cx, cy, &x, &y);
  if (!FitsDevice(x) || !FitsDevice(y)) return;
  const auto ix = static_cast<int32_t>(x), iy = static_cast<int32_t>(y);
  ::Arc(m_dc, ix - pixels, iy - pixels, ix + pixels, iy + pixels, ix + pixels, iy, ix + pixels, iy);
}

void CGdiDevice::Arc(double cx, double cy, double radius, double startAngle, double endAngle) {
  if (!m_layerOn || !m_dc) return;
  // Equal angles are a whole turn.
  if (endAngle == startAngle) endAngle = startAngle + 360.0;
  std::vector<Point2D> points(GDI_ARC_POINTS);
  ArcPoints(GDI_ARC_POINTS, points.data(), cx, cy, radius, startAngle * DEG_TO_RAD, endAngle * DEG_TO_RAD);
  for (size_t i = 0; i + 1 < points.size(); ++i)
    DrawWorldSegment(points[i].x, points[i].y, points[i + 1].x, points[i + 1].y);
}

void CGdiDevice::Quad(const QuadRecord& quad, double dx, double dy) {
  if (!m_layerOn) return;
  for (int32_t i = 0; i < 4; ++i) {
    if (quad.hiddenEdges & (1 << i)) continue;
    const Point3D& a = quad.corners[i];
    const Point3D& b = quad.corners[(i + 1) % 4];
    DrawWorldSegment(a.x + dx, a.y + dy, b.x + dx, b.y + dy);
  }
}

int32_t CGdiDevice::Polygon(const Point2D* points, int32_t count) {
  if (!m_layerOn || !m_dc || !points || count <= 0) return count;
  std::vector<POINT> device(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) {
    double x = 0, y = 0;
    m_view->WorldToDevice(points[i].x, points[i].y, &x, &y);
    // A corner that is no number or far beyond any page leaves the polygon undrawn, as such a line is.
    if (!FitsDevice(x) || !FitsDevice(y)) return count;
    device[static_cast<size_t>(i)] = POINT{static_cast<LONG>(x), static_cast<LONG>(y)};
  }
  ::Polygon(m_dc, device.data(), count);
  return count;
}

// Device-unit operations

void CGdiDevice::FillRegion(HRGN region, HBRUSH brush) {
  if (!m_layerOn || !m_dc || !region) return;
  // Without a brush of its own the region takes the device context's current brush.
  if (brush)
    ::FillRgn(m_dc, region, brush);
  else
    ::PaintRgn(m_dc, region);
}

void CGdiDevice::FillRect(const RECT* rect, HBRUSH brush) {
  if (m_layerOn && m_dc && rect) ::FillRect(m_dc, rect, brush);
}

void CGdiDevice::RawPolyline(const POINT* points, int32_t count) {
  if (m_layerOn && m_dc && points && count > 0) ::Polyline(m_dc, points, count);
}

void CGdiDevice::RawMoveTo(int32_t x, int32_t y) {
  if (m_dc) ::MoveToEx(m_dc, x, y, nullptr);
}

void CGdiDevice::RawLineTo(int32_t x, int32_t y) {
  if (m_dc) ::LineTo(m_dc, x, y);
}

void CGdiDevice::FocusRect(const RECT* rect) {
  if (m_dc && rect) ::DrawFocusRect(m_dc, rect);
}

void CGdiDevice::Pie(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t xStart, int32_t yStart,
                     int32_t xEnd, int32_t yEnd) {
  if (m_dc) ::Pie(m_dc, left, top, right, bottom, xStart, yStart, xEnd, yEnd);
}

int32_t CGdiDevice::SetDrawMode(int32_t rop2) { return m_dc ? ::SetROP2(m_dc, rop2) : 0; }

UINT CGdiDevice::SetTextAlign(UINT flags) { return m_dc ? ::SetTextAlign(m_dc, flags) : 0; }
