// Rectangles and single pixels: Rectangle, FillRect, FrameRect, InvertRect, DrawFocusRect, SetPixel, GetPixel.
#include <algorithm>

#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/Gdi.h"
#include "platform/graphics/Lines.h"
#include "platform/graphics/PdfDevice.h"

namespace {

// A logical rectangle, normalised, in surface coordinates.
RECT ToSurfaceRect(DeviceContext& dc, int left, int top, int right, int bottom) {
  POINT a = dc.ToSurface(std::min(left, right), std::min(top, bottom));
  POINT b = dc.ToSurface(std::max(left, right), std::max(top, bottom));
  return RECT{a.x, a.y, b.x, b.y};
}

void FillWithInk(DeviceContext& dc, const Ink& ink, RECT r, int rop2) {
  RasterTarget target = dc.Target();
  target.rop2 = rop2;
  FillSurfaceRect(target, ink, r);
}

}  // namespace

// Rectangle: the outline lies on columns left .. right-1 and rows top .. bottom-1 (a thin pen), the inside is filled
// with the brush. With the null pen the filled area is one pixel smaller: left .. right-2, top .. bottom-2.
BOOL Rectangle(HDC handle, int left, int top, int right, int bottom) {
  DeviceContext* dc = LookupDC(handle);
  if (!dc) return FALSE;
  RECT r = ToSurfaceRect(*dc, left, top, right, bottom);
  if (r.right - r.left < 1 || r.bottom - r.top < 1) return TRUE;
  if (dc->vector) {
    dc->vector->Rectangle(*dc, r);
    return TRUE;
  }
  StrokePen pen = ResolvePen(*dc);
  RasterTarget target = dc->Target();
  Ink ink;
  bool filled = BrushInk(*dc, dc->state.brush, ink);
  if (pen.kind == StrokePen::None) {
    if (filled) FillSurfaceRect(target, ink, RECT{r.left, r.top, r.right - 1, r.bottom - 1});
    return TRUE;
  }
  if (pen.kind == StrokePen::Wide && pen.insideFrame) {
    // The whole frame inside the rectangle.
    int w = std::min({pen.width, (r.right - r.left + 1) / 2, (r.bottom - r.top + 1) / 2});
    if (filled) FillSurfaceRect(target, ink, RECT{r.left + w, r.top + w, r.right - w, r.bottom - w});
    SpanRows rows(std::max(r.top, target.clipBox.top), std::min(r.bottom, target.clipBox.bottom));
    for (int y = rows.Top(); y < rows.Bottom(); ++y) {
      if (y < r.top + w || y >= r.bottom - w) {
        rows.Add(y, r.left, r.right);
      } else {
        rows.Add(y, r.left, r.left + w);
        rows.Add(y, r.right - w, r.right);
      }
    }
    rows.Fill(target, pen.ink);
    return TRUE;
  }
  if (filled) FillSurfaceRect(target, ink, RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1});
  std::vector<POINT> path = {POINT{r.left, r.top}, POINT{r.right - 1, r.top}, POINT{r.right - 1, r.bottom - 1},
                             POINT{r.left, r.bottom - 1}};
  if (pen.kind == StrokePen::Thin && (r.right - r.left == 1 || r.bottom - r.top == 1)) {
    // A degenerate rectangle is a line of pixels, each drawn once.
    Ink line;
    line.color = pen.thin.color;
    FillSurfaceRect(target, line, r);
    return TRUE;
  }
  StrokePath(*dc, pen, path, true);
  return TRUE;
}

int FillRect(HDC handle, const RECT* rect, HBRUSH brush) {
  DeviceContext* dc = LookupDC(handle);
  if (!dc || !rect) return FALSE;
  if (dc->vector) {
    POINT a = dc->ToSurface(rect->left, rect->top), b = dc->ToSurface(rect->right, rect->bottom);
    dc->vector->FillRect(*dc, RECT{a.x, a.y, b.x, b.y}, brush);
    return TRUE;
  }
  Ink ink;
  if (!BrushInk(*dc, brush, ink)) return FALSE;
  // FillRect fills left .. right-1 and top .. bottom-1, copying the brush whatever the raster operation.
  POINT a = dc->ToSurface(rect->left, rect->top), b = dc->ToSurface(rect->right, rect->bottom);
  FillWithInk(*dc, ink, RECT{a.x, a.y, b.x, b.y}, R2_COPYPEN);
  return TRUE;
}

// On a printer the frame is one device pixel wide, drawn as four filled strips.
int FrameRect(HDC handle, const RECT* rect, HBRUSH brush) {
  DeviceContext* dc = LookupDC(handle);
  if (!dc || !rect) return FALSE;
  if (dc->vector) {
    RECT r = ToSurfaceRect(*dc, rect->left, rect->top, rect->right, rect->bottom);
    if (IsRectEmptyish(r)) return TRUE;
    dc->vector->FillRect(*dc, RECT{r.left, r.top, r.right, r.top + 1}, brush);
    dc->vector->FillRect(*dc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, brush);
    dc->vector->FillRect(*dc, RECT{r.left, r.top + 1, r.left + 1, r.bottom - 1}, brush);
    dc->vector->FillRect(*dc, RECT{r.right - 1, r.top + 1, r.right, r.bottom - 1}, brush);
    return TRUE;
  }
  Ink ink;
  if (!BrushInk(*dc, brush, ink)) return FALSE;
  POINT a = dc->ToSurface(rect->left, rect->top), b = dc->ToSurface(rect->right, rect->bottom);
  RECT r{a.x, a.y, b.x, b.y};
  if (IsRectEmptyish(r)) return TRUE;
  FillWithInk(*dc, ink, RECT{r.left, r.top, r.right, r.top + 1}, R2_COPYPEN);
  FillWithInk(*dc, ink, RECT{r.left, r.bottom - 1, r.right, r.bottom}, R2_COPYPEN);
  FillWithInk(*dc, ink, RECT{r.left, r.top + 1, r.left + 1, r.bottom - 1}, R2_COPYPEN);
  FillWithInk(*dc, ink, RECT{r.right - 1, r.top + 1, r.right, r.bottom - 1}, R2_COPYPEN);
  return TRUE;
}

// A printed page cannot be read back: there the rectangle is taken to lie on white paper and becomes black.
BOOL InvertRect(HDC handle, const RECT* rect) {
  DeviceContext* dc = LookupDC(handle);
  if (!dc || !rect) return FALSE;
  RECT r = ToSurfaceRect(*dc, rect->left, rect->top, rect->right, rect->bottom);
  if (dc->vector) {
    dc->vector->FillRect(*dc, r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    return TRUE;
  }
  FillWithInk(*dc, Ink{}, r, R2_NOT);
  return TRUE;
}

// The focus rectangle: every other pixel of the frame inverted, so that drawing it twice removes it.
BOOL DrawFocusRect(HDC handle, const RECT* rect) {
  DeviceContext* dc = LookupDC(handle);
  if (!dc || !rect) return FALSE;
  RECT r = ToSurfaceRect(*dc, rect->left, rect->top, rect->right, rect->bottom);
  if (IsRectEmptyish(r)) return TRUE;
  RasterTarget target = dc->Target();
  RopMasks invert = Rop2Masks(R2_NOT, 0);
  auto dot = [&](int x, int y) {
    for (const RECT& c : *target.clip)
      if (x >= c.left && x < c.right && y >= c.top && y < c.bottom) {
        uint32_t* p = target.surface->Row(y) + x;
        *p = invert.Apply(*p);
        return;
      }
  };
  // Dots on a checkerboard aligned with the rectangle's corner, each frame pixel visited once.
  RECT box = target.clipBox;
  for (int x = std::max(r.left, box.left); x < std::min(r.right, box.right); ++x) {
    if ((x - r.left) % 2 == 0) dot(x, r.top);
    if (r.bottom - 1 > r.top && (x - r.left + r.bottom - 1 - r.top) % 2 == 0) dot(x, r.bottom - 1);
  }
  for (int y = std::max(r.top + 1, box.top); y < std::min(r.bottom - 1, box.bottom); ++y) {
    if ((y - r.top) % 2 == 0) dot(r.left, y);
    if (r.right - 1 > r.left && (r.right - 1 - r.left + y - r.top) % 2 == 0) dot(r.right - 1, y);
  }
  return TRUE;
}

// Pixels

// On a printer the pixel is a filled square one device pixel wide.
COLORREF SetPixel(HDC handle, int x, int y, COLORREF color) {
  DeviceContext* dc = LookupDC(handle);
  if (!dc) return CLR_INVALID;
  x += dc->OffsetX();
  y += dc->OffsetY();
  if (dc->vector) {
    HBRUSH brush = CreateSolidBrush(color & 0x00FFFFFFu);
    dc->vector->FillRect(*dc, RECT{x, y, x + 1, y + 1}, brush);
    DeleteObject(brush);
    return color & 0x00FFFFFFu;
  }
  for (const RECT& c : dc->ClipRects())
    if (x >= c.left && x < c.right && y >= c.top && y < c.bottom) {
      uint32_t pixel = PixelForSurface(*dc->surface, color);
      dc->surface->SetPixel(x, y, pixel);
      return ColorFromPixel(pixel);
    }
  return CLR_INVALID;
}

BOOL SetPixelV(HDC dc, int x, int y, COLORREF color) { return SetPixel(dc, x, y, color) != CLR_INVALID; }

COLORREF GetPixel(HDC handle, int x, int y) {
  DeviceContext* dc = LookupDC(handle);
  if (!dc) return CLR_INVALID;
  x += dc->OffsetX();
  y += dc->OffsetY();
  for (const RECT& c : dc->ClipRects())
    if (x >= c.left && x < c.right && y >= c.top && y < c.bottom) return ColorFromPixel(dc->surface->Pixel(x, y));
  return CLR_INVALID;
}
