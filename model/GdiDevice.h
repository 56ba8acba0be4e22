// The output devices that draw through a device context: the screen device every drawing window owns, the device
// of one paint message and the device over a caller's context (a printer page or a memory bitmap).
#pragma once

#include <cstdint>

#include "model/GraphicsDevice.h"

class CDrawingWndModel;

// Circles up to this radius in pixels are one platform arc on screen; larger ones, and all circles on paper, are
// drawn as chords.
inline constexpr int32_t GDI_PLATFORM_CIRCLE_LIMIT = 400;
inline constexpr int32_t GDI_CIRCLE_CHORDS = 80;
inline constexpr int32_t GDI_ARC_POINTS = 50;

class CGdiDevice : public CGraphicsDevice {
 public:
  explicit CGdiDevice(CDrawingWndModel* window);
  ~CGdiDevice() override;

  // The screen device opens its own device context (and back buffer); the others are given theirs.
  void BeginDraw() override;
  void EndDraw() override;
  void Line(double x1, double y1, double x2, double y2) override;
  void Circle(double cx, double cy, double radius) override;
  void Arc(double cx, double cy, double radius, double startAngle, double endAngle) override;
  void Quad(const QuadRecord& quad, double dx, double dy) override;
  // Dashes of the current line type fitted to the primitive (GdiLineTypes.cpp).
  void StyledLine(double x1, double y1, double x2, double y2) override;
  void StyledCircle(double cx, double cy, double radius) override;
  void StyledArc(double cx, double cy, double radius, double startAngle, double endAngle) override;
  // A rotated font, or glyph outlines on paper with hollow fonts (GdiText.cpp).
  void Text(TextItem& item) override;
  int32_t Polygon(const Point2D* points, int32_t count) override;

  void FillRegion(HRGN region, HBRUSH brush) override;
  void FillRect(const RECT* rect, HBRUSH brush) override;
  void RawPolyline(const POINT* points, int32_t count) override;
  void RawMoveTo(int32_t x, int32_t y) override;
  void RawLineTo(int32_t x, int32_t y) override;
  void FocusRect(const RECT* rect) override;
  void Pie(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t xStart, int32_t yStart, int32_t xEnd,
           int32_t yEnd) override;
  // Previous raster operation.
  int32_t SetDrawMode(int32_t rop2) override;
  UINT SetTextAlign(UINT flags) override;
  HDC GetDC() override { return m_dc; }

  void BeginBuffered() override { m_buffered = 1; }
  // Copies the client area of the back buffer onto the window.
  void Present() override;
  void EndBuffered() override { m_buffered = 0; }

  void ApplyPen() override;
  void ApplyBackColor() override;
  void ApplyBrush() override;
  void ApplyTextColor() override;

  // The visible part of a segment in device co-ordinates; false when none of it is in the client area.
  bool ClipSegment(double& x1, double& y1, double& x2, double& y2) const;
  // Whether a line-type pattern would be drawn too fine to show over the stretch (SoftwareLineTypes.cpp).
  bool PatternBelowPixels(double pattern, double length, double x1, double y1, double x2, double y2) const;
  // Gives the device context its own pen and brush back, deletes the device's and resets the cache.
  void ReleaseGdiObjects();
  void DrawTextOutlines(TextItem& item);

  CDrawingWndModel* GetView() const { return m_view; }
  int32_t GetNesting() const { return m_nesting; }
  bool IsBuffered() const { return m_buffered != 0; }

 protected:
  // For the paint and bitmap devices: already open over the caller's device context.
  CGdiDevice(CDrawingWndModel* window, int32_t type, HDC dc);

  // The platform colour of a palette index by the layer, highlight and printing rules.
  COLORREF RealColour(int32_t color) const;
  // World to device, each co-ordinate plus 0.5 and truncated, as move-to and line-to take them.
  void DrawDeviceSegment(double x1, double y1, double x2, double y2, bool round);
  void DrawWorldSegment(double x1, double y1, double x2, double y2);
  void ClientSize(double& width, double& height) const;

  CDrawingWndModel* m_view;
  HBITMAP m_backBuffer = nullptr;
  HGDIOBJ m_previousBitmap = nullptr;
  BYTE m_buffered = 0;
  HDC m_dc = nullptr;
  int32_t m_nesting = 0;
  HGDIOBJ m_priorPen = nullptr;
  HGDIOBJ m_priorBrush = nullptr;
  HPEN m_ownPen = nullptr;
  HBRUSH m_ownBrush = nullptr;
  // Whether the screen device's device context came from the window (released) or was made (deleted).
  bool m_windowDC = false;
};

// The paint device context of one paint message; the caller keeps the context.
class CPaintDevice : public CGdiDevice {
 public:
  CPaintDevice(CDrawingWndModel* window, HDC dc);
  ~CPaintDevice() override;
  void BeginDraw() override {}
  void EndDraw() override {}
};

// A device context the caller supplies: a printer page or a memory bitmap; the caller keeps the context.
class CBitmapDevice : public CGdiDevice {
 public:
  CBitmapDevice(CDrawingWndModel* window, HDC dc);
  ~CBitmapDevice() override;
  void BeginDraw() override {}
  void EndDraw() override {}
};
