// The drawing window on screen: painting through a paint device, the background, the output size, scrolling that
// moves pixels and repaints once at its end, panning through the back buffer, and showing or hiding the grid and the
// borders.
#include <cmath>

#include "foundation/ColourPalette.h"
#include "foundation/GeometryRecords.h"
#include "model/GdiDevice.h"
#include "model/Project.h"
#include "shell/DrawingWnd.h"

namespace {

constexpr int32_t kHorizontal = 0;
constexpr int32_t kVertical = 1;

}  // namespace

void CDrawingWnd::OnPaint() {
  // Without a project, and while a scroll moves the pixels, the update area is only validated.
  if (!GetOpenProject() || m_scrolling[kHorizontal] || m_scrolling[kVertical]) {
    Default();
    return;
  }
  PAINTSTRUCT paint;
  HDC dc = ::BeginPaint(m_hWnd, &paint);
  CGraphicsDevice* kept = m_device;
  {
    CPaintDevice device(this, dc);
    m_device = &device;
    DrawContents();
    if (CWindowCommand* command = GetRunningCommand()) command->RedrawAfterPaint();
    m_device = kept;
  }
  ::EndPaint(m_hWnd, &paint);
  m_painted = 1;
}

BOOL CDrawingWnd::OnEraseBkgnd(CDC* pDC) {
  BYTE r = 0, g = 0, b = 0;
  ColorIndexToRGB(m_colors[0], r, g, b);
  RECT client;
  GetClientRect(&client);
  HBRUSH brush = ::CreateSolidBrush(RGB(r, g, b));
  ::FillRect(pDC->GetSafeHdc(), &client, brush);
  ::DeleteObject(brush);
  return TRUE;
}

void CDrawingWnd::OnSize(UINT nType, int cx, int cy) {
  CChildFrame::OnSize(nType, cx, cy);
  SetOutputSize(cx, cy);
}

// Scrolling

void CDrawingWnd::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  CChildFrame::OnHScroll(nSBCode, nPos, pScrollBar);
  Scroll(kHorizontal, nSBCode, nPos);
}

void CDrawingWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  CChildFrame::OnVScroll(nSBCode, nPos, pScrollBar);
  Scroll(kVertical, nSBCode, nPos);
}

void CDrawingWnd::Scroll(int32_t bar, UINT code, UINT position) {
  const auto index = static_cast<size_t>(bar);
  int32_t step = 0;
  switch (code) {
    case SB_LINELEFT:
      step = -1;
      break;
    case SB_LINERIGHT:
      step = 1;
      break;
    case SB_PAGELEFT:
      step = -10;
      break;
    case SB_PAGERIGHT:
      step = 10;
      break;
    case SB_THUMBTRACK:
      step = static_cast<int32_t>(position) - m_scroll[index];
      if (step == 0) return;
      break;
    case SB_ENDSCROLL:
      // The one full repaint of the scroll, at the new position.
      m_scrolling[index] = 0;
      Invalidate();
      return;
    default:
      return;
  }
  m_scrolling[index] = 1;
  const double shift = step * 0.5 / GetZoomFactor();
  const int32_t pixels = WorldLengthToPixels(shift);
  m_scroll[index] += step;
  if (bar == kHorizontal)
    ScrollWindow(-pixels, 0);
  else
    ScrollWindow(0, -pixels);
  SetScrollPos(bar == kHorizontal ? SB_HORZ : SB_VERT, m_scroll[index], TRUE);
}

void CDrawingWnd::Pan(double dx, double dy) {
  if (std::fabs(dx) <= GEOM_EPS && std::fabs(dy) <= GEOM_EPS) return;
  m_scroll[kHorizontal] += static_cast<int32_t>(dx);
  m_scroll[kVertical] -= static_cast<int32_t>(dy);
  if (m_hWnd) {
    SetScrollPos(SB_HORZ, m_scroll[kHorizontal], TRUE);
    SetScrollPos(SB_VERT, m_scroll[kVertical], TRUE);
  }
  if (!m_device) return;
  // Drawn whole aside and shown at once, so the window never shows the background between two pictures.
  m_device->BeginBuffered();
  BeginDraw();
  DrawContents();
  if (CWindowCommand* command = GetRunningCommand()) command->RedrawAfterPaint();
  m_device->Present();
  EndDraw();
  m_device->EndBuffered();
}

// Showing and hiding

void CDrawingWnd::ShowGrid() {
  BeginDraw();
  m_device->SetPen(m_colors[2], DEVICE_PEN_SOLID, 1);
  DrawGrid();
  EndDraw();
}

void CDrawingWnd::EraseGrid() {
  BeginDraw();
  m_device->SetPen(m_colors[0], DEVICE_PEN_SOLID, 1);
  DrawGrid();
  EndDraw();
}

void CDrawingWnd::ShowAxisBorder() {
  m_axisBorderShown = 1;
  BeginDraw();
  DrawAxisBorder(true);
  EndDraw();
}

void CDrawingWnd::HideAxisBorder() {
  m_axisBorderShown = 0;
  BeginDraw();
  DrawAxisBorder(true);
  EndDraw();
}

void CDrawingWnd::ShowContour() {
  m_contourShown = 1;
  BeginDraw();
  DrawContour(true);
  EndDraw();
}

void CDrawingWnd::HideContour() {
  m_contourShown = 0;
  BeginDraw();
  DrawContour(true);
  EndDraw();
}

void CDrawingWnd::DrawTransformedLine(double dx, double dy, double angle, const Point2D& first, const Point2D& second) {
  const double c = std::cos(angle * DEG_TO_RAD);
  const double s = std::sin(angle * DEG_TO_RAD);
  const auto place = [&](const Point2D& p) { return Point2D{p.x * c - p.y * s + dx, p.x * s + p.y * c + dy}; };
  const Point2D a = place(first);
  const Point2D b = place(second);
  m_device->Line(a.x, a.y, b.x, b.y);
}
