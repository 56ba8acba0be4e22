// Block transfers: PatBlt, BitBlt and StretchBlt with any ternary raster operation.
#include "platform/graphics/Blit.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/Gdi.h"
#include "platform/graphics/PdfDevice.h"

uint32_t Rop3(uint8_t code, uint32_t p, uint32_t s, uint32_t d) {
  switch (code) {  // the frequent ones directly
    case 0x00:
      return 0;
    case 0xFF:
      return 0x00FFFFFFu;
    case 0xCC:
      return s;
    case 0xF0:
      return p;
    case 0x33:
      return ~s & 0x00FFFFFFu;
    case 0x55:
      return ~d & 0x00FFFFFFu;
    case 0x66:
      return s ^ d;
    case 0x88:
      return s & d;
    case 0xEE:
      return s | d;
    case 0x5A:
      return p ^ d;
    case 0xB8:
      return ((p ^ d) & s) ^ p;
    case 0xE2:
      return ((p ^ d) & s) ^ d;
    default:
      break;
  }
  uint32_t result = 0;
  for (int i = 0; i < 8; ++i)
    if ((code >> i) & 1) result |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
  return result & 0x00FFFFFFu;
}

namespace {

// The source pixels under destination pixel i of count (0 <= i < count), out of sourceCount: the one under its
// centre, or, when shrinking with combine set, all those it covers. Mirrored when asked.
struct SourceRange {
  int first;
  int count;
};
SourceRange SourceFor(int i, int count, int sourceCount, bool mirror, bool combine) {
  int64_t a, b;
  if (combine && sourceCount > count) {
    a = int64_t{i} * sourceCount / count;
    b = std::max<int64_t>(a + 1, (int64_t{i} + 1) * sourceCount / count);
  } else {
    a = (int64_t{2} * i + 1) * sourceCount / (int64_t{2} * count);
    b = a + 1;
  }
  if (mirror) {
    int64_t t = sourceCount - b;
    b = sourceCount - a;
    a = t;
  }
  return SourceRange{static_cast<int>(a), static_cast<int>(b - a)};
}

inline int FloorMod(int a, int m) {
  int r = a % m;
  return r < 0 ? r + m : r;
}

}  // namespace

void TransferBlock(DeviceContext& dc, int dx, int dy, int dw, int dh, const BlitSource* source, int sx, int sy, int sw,
                   int sh, DWORD rop) {
  uint8_t code = Rop3Code(rop);
  bool usesSource = Rop3UsesSource(code);
  if (usesSource && (!source || !source->surface)) return;
  if (!usesSource) {
    sw = dw;
    sh = dh;
  }
  if (dw == 0 || dh == 0 || sw == 0 || sh == 0) return;
  bool mirrorX = (dw < 0) != (sw < 0), mirrorY = (dh < 0) != (sh < 0);
  // Normalise both rectangles to their top-left corner and positive extents.
  if (dw < 0) {
    dx += dw + 1;
    dw = -dw;
  }
  if (dh < 0) {
    dy += dh + 1;
    dh = -dh;
  }
  if (sw < 0) {
    sx += sw + 1;
    sw = -sw;
  }
  if (sh < 0) {
    sy += sh + 1;
    sh = -sh;
  }
  Surface& surface = *dc.surface;
  RasterTarget target = dc.Target();
  RECT destRect = IntersectRects(RECT{dx, dy, dx + dw, dy + dh}, target.clipBox);
  if (IsRectEmptyish(destRect)) return;

  // A plain copy between surfaces of one kind, unstretched: whole rows at a time, in the order that reads each source
  // row before it is overwritten when source and destination are the same surface.
  if (code == 0xCC && dw == sw && dh == sh && !mirrorX && !mirrorY &&
      source->surface->IsMonochrome() == surface.IsMonochrome() &&
      (source->surface != &surface || target.clip->size() == 1)) {
    const Surface& from = *source->surface;
    RECT sourceRect = IntersectRects(RECT{sx, sy, sx + sw, sy + sh}, from.Bounds());
    RECT visible = IntersectRects(destRect, RECT{sourceRect.left - sx + dx, sourceRect.top - sy + dy,
                                                 sourceRect.right - sx + dx, sourceRect.bottom - sy + dy});
    bool upwards = &from == &surface && dy > sy;
    for (const RECT& clip : *target.clip) {
      RECT r = IntersectRects(visible, clip);
      if (IsRectEmptyish(r)) continue;
      for (int i = 0; i < r.bottom - r.top; ++i) {
        int y = upwards ? r.bottom - 1 - i : r.top + i;
        std::memmove(surface.Row(y) + r.left, from.Row(y - dy + sy) + (r.left - dx + sx),
                     static_cast<size_t>(r.right - r.left) * sizeof(uint32_t));
      }
    }
    return;
  }
  // The source block, mapped and converted to the destination's kind of pixel before anything is written, so that a
  // transfer within one surface reads what was there before.
  std::vector<uint32_t> block;
  std::vector<uint8_t> present;
  int bw = destRect.right - destRect.left, bh = destRect.bottom - destRect.top;
  if (usesSource) {
    const Surface& from = *source->surface;
    // Shrinking in the BLACKONWHITE mode ANDs the pixels that fall together (keeping black lines on white), in the
    // WHITEONBLACK mode ORs them; the other modes take the pixel under the centre.
    int mode = dc.state.stretchMode;
    bool combine = mode == BLACKONWHITE || mode == WHITEONBLACK;
    std::vector<SourceRange> columns(static_cast<size_t>(bw)), rows(static_cast<size_t>(bh));
    for (int x = 0; x < bw; ++x) columns[x] = SourceFor(destRect.left + x - dx, dw, sw, mirrorX, combine);
    for (int y = 0; y < bh; ++y) rows[y] = SourceFor(destRect.top + y - dy, dh, sh, mirrorY, combine);
    uint32_t fore = PixelFromColor(dc.state.textColor), back = PixelFromColor(dc.state.bkColor);
    uint32_t sourceBack = PixelFromColor(source->bkColor);
    bool toColour = from.IsMonochrome() && !surface.IsMonochrome();
    bool toMono = !from.IsMonochrome() && surface.IsMonochrome();
    block.resize(static_cast<size_t>(bw) * bh);
    present.resize(block.size());
    for (int y = 0; y < bh; ++y) {
      int y0 = std::max(0, sy + rows[y].first), y1 = std::min(from.Height(), sy + rows[y].first + rows[y].count);
      if (y0 >= y1) continue;
      for (int x = 0; x < bw; ++x) {
        int x0 = std::max(0, sx + columns[x].first);
        int x1 = std::min(from.Width(), sx + columns[x].first + columns[x].count);
        if (x0 >= x1) continue;
        uint32_t s = from.Pixel(x0, y0);
        if (y1 - y0 > 1 || x1 - x0 > 1)
          for (int fy = y0; fy < y1; ++fy)
            for (int fx = x0; fx < x1; ++fx)
              s = mode == WHITEONBLACK ? (s | from.Pixel(fx, fy)) : (s & from.Pixel(fx, fy));
        if (toColour)
          s = s ? back : fore;
        else if (toMono)
          s = s == sourceBack ? 0x00FFFFFFu : 0u;
        block[static_cast<size_t>(y) * bw + x] = s;
        present[static_cast<size_t>(y) * bw + x] = 1;
      }
    }
  }
  Ink pattern;
  bool hasPattern = Rop3UsesPattern(code) && BrushInk(dc, dc.state.brush, pattern);
  for (const RECT& clip : *target.clip) {
    RECT r = IntersectRects(destRect, clip);
    if (IsRectEmptyish(r)) continue;
    for (int y = r.top; y < r.bottom; ++y) {
      uint32_t* row = surface.Row(y);
      const uint32_t* patternRow = nullptr;
      if (hasPattern && !pattern.solid)
        patternRow =
            pattern.pixels.data() + static_cast<size_t>(FloorMod(y - pattern.originY, pattern.height)) * pattern.width;
      size_t blockRow = static_cast<size_t>(y - destRect.top) * bw;
      for (int x = r.left; x < r.right; ++x) {
        uint32_t s = 0;
        if (usesSource) {
          size_t at = blockRow + static_cast<size_t>(x - destRect.left);
          if (!present[at]) continue;
          s = block[at];
        }
        uint32_t p = !hasPattern  ? 0
                     : patternRow ? patternRow[FloorMod(x - pattern.originX, pattern.width)]
                                  : pattern.color;
        row[x] = Rop3(code, p, s, row[x]);
      }
    }
  }
}

namespace {

BlitSource SourceOf(DeviceContext& dc) { return BlitSource{dc.surface.get(), dc.state.bkColor}; }

// On a printer page the source is copied as an image whatever the raster operation; the patterns that paint (the
// brush, black, white) fill, and the rest (inverting, keeping the destination) have nothing to show on paper.
void VectorPatBlt(DeviceContext& dc, int x, int y, int width, int height, DWORD rop) {
  RECT r{std::min(x, x + width) + dc.OffsetX(), std::min(y, y + height) + dc.OffsetY(),
         std::max(x, x + width) + dc.OffsetX(), std::max(y, y + height) + dc.OffsetY()};
  if (rop == PATCOPY) dc.vector->FillRect(dc, r, dc.state.brush);
  if (rop == BLACKNESS) dc.vector->FillRect(dc, r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  if (rop == WHITENESS) dc.vector->FillRect(dc, r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
}

BOOL VectorBlit(DeviceContext& to, int x, int y, int width, int height, DeviceContext& from, int xSrc, int ySrc,
                int srcWidth, int srcHeight) {
  if (!from.surface || srcWidth <= 0 || srcHeight <= 0) return FALSE;
  RECT source{xSrc + from.OffsetX(), ySrc + from.OffsetY(), xSrc + from.OffsetX() + srcWidth,
              ySrc + from.OffsetY() + srcHeight};
  RECT dest{x + to.OffsetX(), y + to.OffsetY(), x + to.OffsetX() + width, y + to.OffsetY() + height};
  to.vector->Image(to, *from.surface, source, dest);
  return TRUE;
}

}  // namespace

BOOL PatBlt(HDC handle, int x, int y, int width, int height, DWORD rop) {
  DeviceContext* dc = LookupDC(handle);
  if (!dc || Rop3UsesSource(Rop3Code(rop))) return FALSE;
  if (dc->vector) {
    VectorPatBlt(*dc, x, y, width, height, rop);
    return TRUE;
  }
  TransferBlock(*dc, x + dc->OffsetX(), y + dc->OffsetY(), width, height, nullptr, 0, 0, width, height, rop);
  return TRUE;
}

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int xSrc, int ySrc, DWORD rop) {
  DeviceContext* to = LookupDC(dest);
  if (!to) return FALSE;
  if (!Rop3UsesSource(Rop3Code(rop))) return PatBlt(dest, x, y, width, height, rop);
  DeviceContext* from = LookupDC(src);
  if (!from || width < 0 || height < 0) return FALSE;
  if (to->vector) return VectorBlit(*to, x, y, width, height, *from, xSrc, ySrc, width, height);
  BlitSource source = SourceOf(*from);
  TransferBlock(*to, x + to->OffsetX(), y + to->OffsetY(), width, height, &source, xSrc + from->OffsetX(),
                ySrc + from->OffsetY(), width, height, rop);
  return TRUE;
}

// Stretching samples the source pixel under each destination pixel's centre; shrinking combines the pixels that
// fall together in the BLACKONWHITE and WHITEONBLACK modes (see TransferBlock).
BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC src, int xSrc, int ySrc, int srcWidth, int srcHeight,
                DWORD rop) {
  DeviceContext* to = LookupDC(dest);
  if (!to) return FALSE;
  if (!Rop3UsesSource(Rop3Code(rop))) return PatBlt(dest, x, y, width, height, rop);
  DeviceContext* from = LookupDC(src);
  if (!from) return FALSE;
  if (to->vector) return VectorBlit(*to, x, y, width, height, *from, xSrc, ySrc, srcWidth, srcHeight);
  BlitSource source = SourceOf(*from);
  TransferBlock(*to, x + to->OffsetX(), y + to->OffsetY(), width, height, &source, xSrc + from->OffsetX(),
                ySrc + from->OffsetY(), srcWidth, srcHeight, rop);
  return TRUE;
}
