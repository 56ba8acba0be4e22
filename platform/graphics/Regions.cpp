// Region objects: creating, combining and testing them, and painting them on a DC.
#include <algorithm>
#include <cstdint>

#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/Gdi.h"
#include "platform/graphics/GdiObjects.h"
#include "platform/graphics/Polygons.h"
#include "platform/system/LastError.h"

namespace {

// Puts swapped corners in order, because Region treats a reversed rectangle as empty. Equal edges
// stay equal and still give an empty region.
RECT Normalised(int left, int top, int right, int bottom) {
  return RECT{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
}

}  // namespace

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
  return CreateRegionObject(Region(Normalised(left, top, right, bottom)));
}

HRGN CreateRectRgnIndirect(const RECT* rect) {
  if (!rect) return nullptr;
  return CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom);
}

// Turns the polygon into rows of spans with the scan converter, then lets Region::FromRows sort,
// merge and band them. The rows run from the smallest y up to but not including the largest, so
// points all on one y give no rows and an empty region.
HRGN CreatePolygonRgn(const POINT* points, int count, int fillMode) {
  if (!points || count < 3 || (fillMode != ALTERNATE && fillMode != WINDING)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  std::vector<std::vector<POINT>> polygons{std::vector<POINT>(points, points + count)};
  int top = points[0].y, bottom = points[0].y;
  for (int i = 1; i < count; ++i) {
    top = std::min(top, static_cast<int>(points[i].y));
    bottom = std::max(bottom, static_cast<int>(points[i].y));
  }
  // A region is kept row band by row band; one taller than 2^24 rows could not be held, and is refused.
  if (int64_t{bottom} - top > (int64_t{1} << 24)) {
    // The height is compared in 64 bits because the difference of two ints may not fit in one:
    // from -2000000000 to 2000000000 it is 4000000000. The test precedes the Collector, which
    // allocates one vector per row.
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  // Gathers the spans the scan converter reports. Span does not check y, so it must lie within
  // [top, bottom); the order of spans in a row is free.
  struct Collector : SpanSink {
    int top;
    std::vector<std::vector<std::pair<int, int>>> rows;
    Collector(int t, int b) : top(t), rows(static_cast<size_t>(b - t)) {}
    void Span(int y, int x0, int x1) override { rows[y - top].push_back({x0, x1}); }
  } collector(top, bottom);
  ScanPolygons(polygons, fillMode, top, bottom, collector);
  return CreateRegionObject(Region::FromRows(top, std::move(collector.rows)));
}

int CombineRgn(HRGN dest, HRGN src1, HRGN src2, int mode) {
  RegionObject* d = LookupRegion(dest);
  RegionObject* a = LookupRegion(src1);
  // A copy uses only src1, so src2 may be null or unknown then; standing in a for b lets the check
  // below pass.
  RegionObject* b = mode == RGN_COPY ? a : LookupRegion(src2);
  if (!d || !a || !b || mode < RGN_AND || mode > RGN_COPY) return ERROR;
  // Combine builds its result apart from its operands, so dest may be the same region as src1 or
  // src2.
  d->region = Region::Combine(a->region, b->region, mode);
  return d->region.Type();
}

BOOL SetRectRgn(HRGN region, int left, int top, int right, int bottom) {
  RegionObject* r = LookupRegion(region);
  if (!r) return FALSE;
  // Replaces the shape inside the existing object, so the caller's handle stays valid.
  r->region = Region(Normalised(left, top, right, bottom));
  return TRUE;
}

int OffsetRgn(HRGN region, int dx, int dy) {
  RegionObject* r = LookupRegion(region);
  if (!r) return ERROR;
  r->region.Offset(dx, dy);
  return r->region.Type();
}

// An empty region is not a failure: the box is all zeros and the result NULLREGION, while ERROR is
// kept for a bad handle or a null rect.
int GetRgnBox(HRGN region, LPRECT rect) {
  RegionObject* r = LookupRegion(region);
  if (!r || !rect) return ERROR;
  *rect = r->region.Box();
  return r->region.Type();
}

BOOL PtInRegion(HRGN region, int x, int y) {
  RegionObject* r = LookupRegion(region);
  return r && r->region.Contains(x, y);
}

BOOL RectInRegion(HRGN region, const RECT* rect) {
  RegionObject* r = LookupRegion(region);
  if (!r || !rect) return FALSE;
  // Intersects answers false for a reversed rectangle, so the corners are put in order first.
  return r->region.Intersects(Normalised(rect->left, rect->top, rect->right, rect->bottom));
}

// Comparing the bands is enough because they are canonical: equal shapes have equal bands however
// they were built. An unknown handle on either side gives FALSE, even if both are the same.
BOOL EqualRgn(HRGN a, HRGN b) {
  RegionObject* ra = LookupRegion(a);
  RegionObject* rb = LookupRegion(b);
  return ra && rb && ra->region == rb->region;
}

// Painting regions: the region is in logical coordinates of the DC.

namespace {

// Shared last step of the painting functions: moves each rectangle of the region to surface
// coordinates and fills it under the given operation. Only the local copy of the target gets rop2,
// so the DC's own setting stays as it was.
BOOL PaintRegionWith(HDC handle, const Region& region, const Ink* ink, int rop2) {
  DeviceContext* dc = LookupDC(handle);
  if (!dc) return FALSE;
  RasterTarget target = dc->Target();
  target.rop2 = rop2;
  // Rects gives disjoint rectangles, so inverting and other operations that read the destination
  // touch a pixel only once.
  for (RECT r : region.Rects()) {
    r = RECT{r.left + dc->OffsetX(), r.top + dc->OffsetY(), r.right + dc->OffsetX(), r.bottom + dc->OffsetY()};
    // Without an ink a default solid one of colour 0 is used, which suits only operations that
    // ignore the pen, such as R2_NOT.
    FillSurfaceRect(target, ink ? *ink : Ink{}, r);
  }
  return TRUE;
}

}  // namespace

BOOL FillRgn(HDC handle, HRGN region, HBRUSH brush) {
  DeviceContext* dc = LookupDC(handle);
  RegionObject* r = LookupRegion(region);
  if (!dc || !r) return FALSE;
  Ink ink;
  // A brush that yields no ink, null or unknown, makes this call fail, whereas PaintRgn treats the
  // same case as success with nothing drawn.
  if (!BrushInk(*dc, brush, ink)) return FALSE;
  return PaintRegionWith(handle, r->region, &ink, R2_COPYPEN);
}

BOOL PaintRgn(HDC handle, HRGN region) {
  DeviceContext* dc = LookupDC(handle);
  RegionObject* r = LookupRegion(region);
  if (!dc || !r) return FALSE;
  Ink ink;
  if (!BrushInk(*dc, dc->state.brush, ink)) return TRUE;
  // Unlike FillRgn, which always copies the brush, this follows the DC's current raster operation.
  return PaintRegionWith(handle, r->region, &ink, dc->state.rop2);
}

BOOL InvertRgn(HDC handle, HRGN region) {
  RegionObject* r = LookupRegion(region);
  if (!r) return FALSE;
  // The DC handle is not checked here because PaintRegionWith looks it up and returns FALSE for an
  // unknown one.
  return PaintRegionWith(handle, r->region, nullptr, R2_NOT);
}

// The frame is the region less the region shrunk: what a copy moved by up to width or height pixels in any of the
// four directions no longer covers.
BOOL FrameRgn(HDC handle, HRGN region, HBRUSH brush, int width, int height) {
  DeviceContext* dc = LookupDC(handle);
  RegionObject* r = LookupRegion(region);
  // A width or height of 0 would leave the moved copies on that axis equal to the region, so no
  // frame would arise there.
  if (!dc || !r || width < 1 || height < 1) return FALSE;
  Region inner = r->region;
  for (auto [dx, dy] : {std::pair{width, 0}, std::pair{-width, 0}, std::pair{0, height}, std::pair{0, -height}}) {
    Region moved = r->region;
    moved.Offset(dx, dy);
    inner = Region::Combine(inner, moved, RGN_AND);
  }
  Region frame = Region::Combine(r->region, inner, RGN_DIFF);
  Ink ink;
  if (!BrushInk(*dc, brush, ink)) return FALSE;
  // The frame is still in logical coordinates, as PaintRegionWith adds the DC offset itself.
  return PaintRegionWith(handle, frame, &ink, R2_COPYPEN);
}
