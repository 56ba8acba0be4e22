// Lays a run of text out in device pixels: glyph positions along the (possibly turned) baseline, alignment, the
// character cells, underline and strike-out, rendered into a pixel mask the device context paints.
#pragma once

#include <vector>

#include "platform/graphics/FontRealization.h"
#include "platform/graphics/TextOut.h"

// The pixels a text run touches, over a device rectangle.
struct TextMask {
  enum : uint8_t { kNone = 0, kCell = 1, kInk = 2 };
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;
  uint8_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

struct TextRun {
  CFontRealization* font = nullptr;
  const char* text = nullptr;
  int count = 0;
  const int* dx = nullptr;  // device advances, one a character; null for the font's own
  double x = 0;             // the reference point in device pixels (integers are pixel corners)
  double y = 0;
  UINT align = TA_LEFT | TA_TOP;
  RECT clip = {0, 0, 0, 0};  // device pixels worth rendering (the bounds of the clip region)
};

// The run's extent along its baseline in device pixels: the sum of its advances.
int TextRunWidth(const TextRun& run);

// Renders the run into `mask` (cells marked kCell, glyphs, underline and strike-out kInk), limited to run.clip.
// Returns the run's width along the baseline.
int LayoutTextRun(const TextRun& run, TextMask* mask);
