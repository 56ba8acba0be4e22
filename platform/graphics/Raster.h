// The rasterizer's common ground: where to draw (surface and visible rectangles), what with (a solid colour or a
// tiled pattern), and the binary raster operations that combine it with what is there.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/graphics/GdiTypes.h"
#include "platform/graphics/Surface.h"

class DeviceContext;
class BrushObject;

struct RasterTarget {
  Surface* surface = nullptr;
  const std::vector<RECT>* clip = nullptr;  // surface coordinates, disjoint, inside the surface
  RECT clipBox{};
  int rop2 = R2_COPYPEN;
};

// Any binary raster operation with a fixed pen colour is, bit by bit, one of 0, 1, D or ~D, so it is
// (dest & andMask) ^ xorMask; both masks are limited to the 24 colour bits.
struct RopMasks {
  uint32_t andMask;
  uint32_t xorMask;
  uint32_t Apply(uint32_t dest) const { return (dest & andMask) ^ xorMask; }
};
uint32_t Rop2(int rop2, uint32_t pen, uint32_t dest);
RopMasks Rop2Masks(int rop2, uint32_t pen);

// A solid colour, or a pattern whose (0, 0) lies at (originX, originY) on the surface and repeats from there.
// Pattern pixels whose opaque entry is 0 leave the destination alone (a hatch in TRANSPARENT mode).
struct Ink {
  bool solid = true;
  uint32_t color = 0;
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
  std::vector<uint8_t> opaque;  // empty: every pattern pixel is drawn
  int originX = 0;
  int originY = 0;
};
Ink SolidInk(const Surface& surface, COLORREF color);
// The brush as the DC draws it now (colours of a monochrome pattern or hatch, background mode, brush origin);
// false for a null or unknown brush.
bool BrushInk(DeviceContext& dc, HBRUSH brush, Ink& ink);

// Fills row y from x0 to x1 (exclusive), surface coordinates, clipped to the target.
void FillSpan(const RasterTarget& target, const Ink& ink, int y, int x0, int x1);
// The same for many spans of one ink, with what the ink and raster operation give worked out once.
class SpanFiller {
 public:
  SpanFiller(const RasterTarget& target, const Ink& ink)
      : m_target(target), m_ink(ink), m_masks(Rop2Masks(target.rop2, ink.color)) {}
  void Fill(int y, int x0, int x1);

 private:
  void FillClipped(int y, int x0, int x1);
  const RasterTarget& m_target;
  const Ink& m_ink;
  RopMasks m_masks;
};
void FillSurfaceRect(const RasterTarget& target, const Ink& ink, RECT rect);

// Rows of spans gathered before filling, so that overlapping pieces of one figure are drawn once.
class SpanRows {
 public:
  SpanRows(int top, int bottom) : m_top(top), m_rows(bottom > top ? bottom - top : 0) {}
  int Top() const { return m_top; }
  int Bottom() const { return m_top + static_cast<int>(m_rows.size()); }
  void Add(int y, int x0, int x1) {
    if (y < m_top || y >= Bottom() || x1 <= x0) return;
    m_rows[y - m_top].push_back({x0, x1});
  }
  std::vector<std::pair<int, int>>& Row(int y) { return m_rows[y - m_top]; }
  // Sorts each row and merges overlapping or touching spans.
  void Normalise();
  void Fill(const RasterTarget& target, const Ink& ink);

 private:
  int m_top;
  std::vector<std::vector<std::pair<int, int>>> m_rows;
};
