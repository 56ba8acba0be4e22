// The result windows' font, colour scale and colour channels.
#include "analysis/results/ResultPaint.h"

#include <cmath>
#include <cstring>

#include "model/TextItem.h"

HFONT CreateResultFont(int height) {
  LOGFONT font;
  InitDefaultLogFont(font);
  font.lfHeight = height;
  return ::CreateFontIndirectA(&font);
}

namespace {

// The scale's boxes: 20 × 10 pixels, 29 to 9 pixels from the right edge, from y = 10 down; six of green falling to
// nothing, then six of red rising by 42.5 each.
constexpr int kBoxes = 12;
constexpr int kBoxLeft = 29, kBoxRight = 9, kBoxTop = 10, kBoxHeight = 10;
constexpr double kRedStep = 42.5;
// The labels end a pixel left of the boxes, at the first box, the black one and the last.
constexpr int kLabelRight = 30;
constexpr int kLabelTops[3] = {10, 60, 120};
constexpr const char* kLabels[3] = {"MAX", "0", "MIN"};
constexpr int kLabelHeight = 10;
// The titles and read-outs.
constexpr int kTextHeight = 15;

}  // namespace

void DrawColourScale(HDC dc, int width) {
  for (int i = 0; i < kBoxes; ++i) {
    const COLORREF colour = i < 6 ? RGB(0, static_cast<int>((6 - i) / 6.0 * 255), 0)
                                  : RGB(static_cast<int>((i - 6) * kRedStep), 0, 0);
    HBRUSH brush = ::CreateSolidBrush(colour);
    const RECT box{width - kBoxLeft, kBoxTop + i * kBoxHeight, width - kBoxRight, kBoxTop + (i + 1) * kBoxHeight};
    ::FillRect(dc, &box, brush);
    ::DeleteObject(brush);
  }
  HFONT font = CreateResultFont(kLabelHeight);
  HGDIOBJ old = ::SelectObject(dc, font);
  const UINT align = ::SetTextAlign(dc, TA_RIGHT | TA_TOP);
  const int mode = ::SetBkMode(dc, TRANSPARENT);
  const COLORREF text = ::SetTextColor(dc, RGB(0, 0, 0));
  for (int k = 0; k < 3; ++k)
    ::TextOutA(dc, width - kLabelRight, kLabelTops[k], kLabels[k], static_cast<int>(std::strlen(kLabels[k])));
  ::SetTextColor(dc, text);
  ::SetBkMode(dc, mode);
  ::SetTextAlign(dc, align);
  ::SelectObject(dc, old);
  ::DeleteObject(font);
}

void DrawResultText(HDC dc, POINT at, const char* text, bool onBackground) {
  HFONT font = CreateResultFont(kTextHeight);
  HGDIOBJ old = ::SelectObject(dc, font);
  const int mode = ::SetBkMode(dc, onBackground ? OPAQUE : TRANSPARENT);
  const COLORREF background = ::SetBkColor(dc, RESULT_BACKGROUND);
  const COLORREF colour = ::SetTextColor(dc, RGB(0, 0, 0));
  ::TextOutA(dc, at.x, at.y, text, static_cast<int>(std::strlen(text)));
  ::SetTextColor(dc, colour);
  ::SetBkColor(dc, background);
  ::SetBkMode(dc, mode);
  ::SelectObject(dc, old);
  ::DeleteObject(font);
}

int ColourChannel(double share) {
  // 0/0 (every shown value nothing) is the colour of nothing, not a colour of NaN.
  if (!std::isfinite(share) || share <= 0) return 0;
  const double channel = share * 255;
  return channel >= 255 ? 255 : static_cast<int>(channel);
}
