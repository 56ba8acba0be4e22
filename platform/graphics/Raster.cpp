// The rasterizer's common ground: where to draw, what with, and the binary raster operations.
#include "platform/graphics/Raster.h"

#include <algorithm>

#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/Gdi.h"
#include "platform/graphics/GdiObjects.h"

// Binary raster operations

uint32_t Rop2(int rop2, uint32_t pen, uint32_t dest) {
  // The code minus one is a truth table indexed by (pen bit * 2 + destination bit): bit 0 for (0, 0), bit 1 for
  // (0, 1), bit 2 for (1, 0), bit 3 for (1, 1). R2_COPYPEN (13) is 1100: the result is the pen.
  unsigned table = static_cast<unsigned>(rop2 - 1) & 15u;
  // The four terms cover disjoint cases of pen and destination bit, so OR-ing them looks up the
  // table for the whole pixel at once, without a loop over bits. R2_NOT (6) gives table 0101: the
  // first and third terms together are ~dest, whatever the pen.
  uint32_t result = 0;
  if (table & 1u) result |= ~pen & ~dest;
  if (table & 2u) result |= ~pen & dest;
  if (table & 4u) result |= pen & ~dest;
  if (table & 8u) result |= pen & dest;
  // The complements also set bits 24 to 31; the mask keeps the result a plain 24-bit colour.
  return result & 0x00FFFFFFu;
}

// Trying the operation on an all-zero and an all-one destination shows for each bit whether the
// result depends on the destination. Bits where the two answers differ go into andMask, and the
// answer for zero is xorMask. R2_COPYPEN gives the pen both times, so andMask is 0; R2_NOT gives
// 0xFFFFFF and then 0, so both masks are 0xFFFFFF and Apply inverts.
RopMasks Rop2Masks(int rop2, uint32_t pen) {
  uint32_t onZero = Rop2(rop2, pen, 0);
  uint32_t onOne = Rop2(rop2, pen, 0x00FFFFFFu);
  return RopMasks{(onZero ^ onOne) & 0x00FFFFFFu, onZero};
}

// Inks

Ink SolidInk(const Surface& surface, COLORREF color) {
  Ink ink;
  // Converted here because the fill loops use ink values without converting them again; an ink
  // therefore belongs to the surface it was made for.
  ink.color = PixelForSurface(surface, color);
  return ink;
}

namespace {

// Hatches are 8x8: a pixel of the pattern is set when the hatch line passes through it.
bool HatchBit(int hatch, int x, int y) {
  // Expects x and y already within 0 to 7. A hatch style not listed gives false throughout, so the
  // tile is all background.
  switch (hatch) {
    case HS_HORIZONTAL:
      return y == 4;
    case HS_VERTICAL:
      return x == 4;
    case HS_FDIAGONAL:
      return x == y;  // top left to bottom right
    case HS_BDIAGONAL:
      return x == 7 - y;
    case HS_CROSS:
      return x == 4 || y == 4;
    case HS_DIAGCROSS:
      return x == y || x == 7 - y;
  }
  return false;
}

}  // namespace

bool BrushInk(DeviceContext& dc, HBRUSH handle, Ink& ink) {
  // Clears whatever the caller's ink held, so no pattern or opaque mask from an earlier brush
  // survives, even when the result is false.
  ink = Ink();
  const Surface& surface = *dc.surface;
  BrushObject* brush = LookupBrush(handle);
  if (!brush) {
    // A system colour index plus one stands for that colour's brush.
    uintptr_t value = reinterpret_cast<uintptr_t>(handle);
    // Handle values 1 to 31 map to colour indices 0 to 30, but only if no GDI object answers to
    // that value. Zero is left out, so a null handle ends in false.
    if (value >= 1 && value <= 31 && !LookupGdiObject(handle)) {
      ink = SolidInk(surface, GetSysColor(static_cast<int>(value - 1)));
      return true;
    }
    return false;
  }
  switch (brush->style) {
    case BS_SOLID:
      ink = SolidInk(surface, brush->color);
      return true;
    case BS_NULL:
      return false;
    default:
      break;
  }
  ink.solid = false;
  // The brush origin is relative to the DC, while the fillers work in surface coordinates, so the
  // DC's own origin is added.
  ink.originX = dc.origin.x + dc.state.brushOrigin.x;
  ink.originY = dc.origin.y + dc.state.brushOrigin.y;
  uint32_t fore = PixelForSurface(surface, dc.state.textColor);
  uint32_t back = PixelForSurface(surface, dc.state.bkColor);
  if (brush->style == BS_HATCHED) {
    ink.width = ink.height = 8;
    uint32_t line = PixelForSurface(surface, brush->color);
    bool transparent = dc.state.bkMode == TRANSPARENT;
    ink.pixels.resize(64);
    // The mask exists only in TRANSPARENT mode; left empty, it makes the filler draw the gaps
    // between the lines in the background colour.
    if (transparent) ink.opaque.resize(64);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) {
        bool bit = HatchBit(brush->hatch, x, y);
        ink.pixels[y * 8 + x] = bit ? line : back;
        if (transparent) ink.opaque[y * 8 + x] = bit ? 1 : 0;
      }
    return true;
  }
  const Surface& pattern = *brush->pattern;
  ink.width = pattern.Width();
  ink.height = pattern.Height();
  ink.pixels.resize(static_cast<size_t>(ink.width) * ink.height);
  for (int y = 0; y < ink.height; ++y)
    for (int x = 0; x < ink.width; ++x) {
      // The text and background colours were already converted for the surface, so only a colour
      // pattern on a monochrome surface needs its pixels reduced here. The opaque mask stays empty
      // for patterns, whatever the background mode.
      uint32_t p = pattern.Pixel(x, y);
      // Monochrome patterns: black bits take the text colour, white bits the background colour.
      if (pattern.IsMonochrome())
        p = p ? back : fore;
      else if (surface.IsMonochrome())
        p = MonochromeFromPixel(p);
      ink.pixels[static_cast<size_t>(y) * ink.width + x] = p;
    }
  return true;
}

// Filling

namespace {

// The % operator keeps the sign of a, which would index before the tile for pixels left of or
// above the origin. For a = -2 and m = 8 it gives -2, which becomes 6. m must be positive.
inline int FloorMod(int a, int m) {
  int r = a % m;
  return r < 0 ? r + m : r;
}

}  // namespace

// Expects a span already inside the surface, since it writes to the row without checks; Fill does
// the clipping.
void SpanFiller::FillClipped(int y, int x0, int x1) {
  uint32_t* row = m_target.surface->Row(y);
  if (m_ink.solid) {
    // An andMask of 0 means the destination does not matter, so the row can be overwritten without
    // reading it.
    if (m_masks.andMask == 0) {
      std::fill(row + x0, row + x1, m_masks.xorMask);
    } else {
      for (int x = x0; x < x1; ++x) row[x] = m_masks.Apply(row[x]);
    }
    return;
  }
  const Ink& ink = m_ink;
  int py = FloorMod(y - ink.originY, ink.height);
  const uint32_t* patternRow = ink.pixels.data() + static_cast<size_t>(py) * ink.width;
  const uint8_t* opaqueRow = ink.opaque.empty() ? nullptr : ink.opaque.data() + static_cast<size_t>(py) * ink.width;
  int px = FloorMod(x0 - ink.originX, ink.width);
  for (int x = x0; x < x1; ++x) {
    // The pen colour changes from pixel to pixel in a pattern, so the precomputed masks, made from
    // ink.color, cannot serve here.
    if (!opaqueRow || opaqueRow[px]) row[x] = Rop2(m_target.rop2, patternRow[px], row[x]);
    if (++px == ink.width) px = 0;
  }
}

void SpanFiller::Fill(int y, int x0, int x1) {
  const RECT& box = m_target.clipBox;
  if (y < box.top || y >= box.bottom) return;
  x0 = std::max(x0, static_cast<int>(box.left));
  x1 = std::min(x1, static_cast<int>(box.right));
  if (x1 <= x0) return;
  // The clip rectangles are disjoint, so a pixel is written at most once per call. Operations such
  // as R2_NOT depend on this, as a second pass would undo the first.
  for (const RECT& r : *m_target.clip) {
    if (y < r.top || y >= r.bottom) continue;
    int a = std::max(x0, static_cast<int>(r.left)), b = std::min(x1, static_cast<int>(r.right));
    if (a < b) FillClipped(y, a, b);
  }
}

void FillSpan(const RasterTarget& target, const Ink& ink, int y, int x0, int x1) {
  SpanFiller(target, ink).Fill(y, x0, x1);
}

void FillSurfaceRect(const RasterTarget& target, const Ink& ink, RECT rect) {
  SpanFiller filler(target, ink);
  for (int y = std::max(rect.top, target.clipBox.top); y < std::min(rect.bottom, target.clipBox.bottom); ++y)
    filler.Fill(y, rect.left, rect.right);
}

void SpanRows::Normalise() {
  for (auto& row : m_rows) {
    // Besides saving work, this keeps empty rows away from the resize below, which would give them
    // one entry.
    if (row.size() < 2) continue;
    std::sort(row.begin(), row.end());
    size_t out = 0;
    for (size_t i = 1; i < row.size(); ++i) {
      // Sorted by start, a span can only join the last one kept: (0, 5), (3, 8), (8, 9) becomes
      // (0, 9).
      if (row[i].first <= row[out].second)
        row[out].second = std::max(row[out].second, row[i].second);
      else
        row[++out] = row[i];
    }
    row.resize(out + 1);
  }
}

void SpanRows::Fill(const RasterTarget& target, const Ink& ink) {
  // Merging must come first, or overlapping pieces would be combined with the destination twice.
  Normalise();
  SpanFiller filler(target, ink);
  for (size_t i = 0; i < m_rows.size(); ++i)
    for (auto& s : m_rows[i]) filler.Fill(m_top + static_cast<int>(i), s.first, s.second);
}
