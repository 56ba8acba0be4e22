// Lays a run of text out in device pixels: glyph positions along the (possibly turned) baseline, alignment, the
// character cells, underline and strike-out, rendered into a pixel mask the device context paints.
#include "platform/graphics/TextLayout.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// Device positions beyond this are off every surface, and kept out of integer arithmetic.
const double kFarAway = 1e8;

struct PlacedGlyph {
  int originX;  // the pixel whose top-left corner holds the glyph's origin
  int originY;
  GlyphBits bits;
};

// A rectangle of the text's own frame: u along the baseline, v across it (downward), both from the reference point.
struct TextFrameRect {
  double u0, u1, v0, v1;
};

}  // namespace

int TextRunWidth(const TextRun& run) {
  int width = 0;
  for (int i = 0; i < run.count; ++i) {
    width += run.dx != nullptr ? run.dx[i] : run.font->Advance(static_cast<BYTE>(run.text[i]));
  }
  return width;
}

int LayoutTextRun(const TextRun& run, TextMask* mask) {
  CFontRealization& font = *run.font;
  const TEXTMETRICA& tm = font.Metrics();
  const int width = TextRunWidth(run);
  const double angle = font.Angle();
  double c = 1;
  double s = 0;
  TurnOf(angle, &c, &s);

  // Alignment moves the baseline's start within the text's frame.
  double u0 = 0;
  if ((run.align & TA_CENTER) == TA_CENTER) {
    u0 = -(width / 2);
  } else if ((run.align & TA_CENTER) == TA_RIGHT) {
    u0 = -width;
  }
  double v0 = 0;
  if ((run.align & TA_BASELINE) == TA_BASELINE) {
    v0 = 0;
  } else if ((run.align & TA_BASELINE) == TA_BOTTOM) {
    v0 = -tm.tmDescent;
  } else {
    v0 = tm.tmAscent;
  }
  auto toDevice = [&](double u, double v, double* dx, double* dy) {
    *dx = run.x + u * c + v * s;
    *dy = run.y - u * s + v * c;
  };

  // Glyphs, each rendered at its own sub-pixel origin so that a turned baseline stays straight.
  std::vector<PlacedGlyph> glyphs;
  double pen = 0;
  for (int i = 0; i < run.count; ++i) {
    BYTE byte = static_cast<BYTE>(run.text[i]);
    double ox = 0;
    double oy = 0;
    toDevice(u0 + pen, v0, &ox, &oy);
    pen += run.dx != nullptr ? run.dx[i] : font.Advance(byte);
    // A glyph whose origin lies this far away cannot reach any surface.
    if (std::fabs(ox) > kFarAway || std::fabs(oy) > kFarAway) continue;
    PlacedGlyph placed;
    placed.originX = static_cast<int>(std::floor(ox));
    placed.originY = static_cast<int>(std::floor(oy));
    FT_BBox clip;
    clip.xMin = run.clip.left - placed.originX;
    clip.xMax = run.clip.right - placed.originX;
    clip.yMin = placed.originY - run.clip.bottom;
    clip.yMax = placed.originY - run.clip.top;
    if (clip.xMin >= clip.xMax || clip.yMin >= clip.yMax) continue;
    if (!font.Render(font.GlyphOf(byte), angle, ox - placed.originX, oy - placed.originY, &placed.bits, &clip)) {
      continue;
    }
    if (placed.bits.width > 0 && placed.bits.height > 0) glyphs.push_back(std::move(placed));
  }

  // The cells, and the bars of underline and strike-out, as rectangles of the text's frame.
  TextFrameRect cell = {u0, u0 + width, v0 - tm.tmAscent, v0 + tm.tmDescent};
  std::vector<TextFrameRect> bars;
  if (font.LogFont().lfUnderline) {
    double top = v0 + font.UnderlineOffset();
    bars.push_back({u0, u0 + width, top, top + font.UnderlineThickness()});
  }
  if (font.LogFont().lfStrikeOut) {
    double top = v0 + font.StrikeOutOffset();
    bars.push_back({u0, u0 + width, top, top + font.StrikeOutThickness()});
  }

  // The mask covers the cell and every glyph, within the clip.
  double minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
  for (double u : {cell.u0, cell.u1}) {
    for (double v : {cell.v0, cell.v1}) {
      double dx = 0;
      double dy = 0;
      toDevice(u, v, &dx, &dy);
      minX = std::min(minX, std::floor(dx));
      minY = std::min(minY, std::floor(dy));
      maxX = std::max(maxX, std::ceil(dx));
      maxY = std::max(maxY, std::ceil(dy));
    }
  }
  for (const PlacedGlyph& g : glyphs) {
    minX = std::min<double>(minX, g.originX + g.bits.left);
    minY = std::min<double>(minY, g.originY - g.bits.top);
    maxX = std::max<double>(maxX, g.originX + g.bits.left + g.bits.width);
    maxY = std::max<double>(maxY, g.originY - g.bits.top + g.bits.height);
  }
  minX = std::max<double>(minX, run.clip.left);
  minY = std::max<double>(minY, run.clip.top);
  maxX = std::min<double>(maxX, run.clip.right);
  maxY = std::min<double>(maxY, run.clip.bottom);
  if (minX >= maxX || minY >= maxY) {
    *mask = TextMask();
    return width;
  }
  mask->left = static_cast<int>(minX);
  mask->top = static_cast<int>(minY);
  mask->width = std::max(0, static_cast<int>(maxX - minX));
  mask->height = std::max(0, static_cast<int>(maxY - minY));
  mask->pixels.assign(static_cast<size_t>(mask->width) * mask->height, TextMask::kNone);
  if (mask->width == 0 || mask->height == 0) return width;

  // A pixel belongs to a frame rectangle when its centre does; for an unturned run this gives exactly the pixels of
  // the integer rectangle.
  auto fill = [&](const TextFrameRect& r, uint8_t value) {
    for (int y = 0; y < mask->height; ++y) {
      for (int x = 0; x < mask->width; ++x) {
        double dx = mask->left + x + 0.5 - run.x;
        double dy = mask->top + y + 0.5 - run.y;
        double u = dx * c - dy * s;
        double v = dx * s + dy * c;
        if (u >= r.u0 && u < r.u1 && v >= r.v0 && v < r.v1)
          mask->pixels[static_cast<size_t>(y) * mask->width + x] = value;
      }
    }
  };
  fill(cell, TextMask::kCell);
  for (const PlacedGlyph& g : glyphs) {
    for (int y = 0; y < g.bits.height; ++y) {
      int my = g.originY - g.bits.top + y - mask->top;
      if (my < 0 || my >= mask->height) continue;
      for (int x = 0; x < g.bits.width; ++x) {
        int mx = g.originX + g.bits.left + x - mask->left;
        if (mx < 0 || mx >= mask->width || !g.bits.At(x, y)) continue;
        mask->pixels[static_cast<size_t>(my) * mask->width + mx] = TextMask::kInk;
      }
    }
  }
  for (const TextFrameRect& bar : bars) fill(bar, TextMask::kInk);
  return width;
}
