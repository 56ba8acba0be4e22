// The record every drawn text is described by, its default font, and the measuring and alignment of a text.
#include "model/TextItem.h"

#include <cmath>
#include <cstring>

#include "foundation/GeometryRecords.h"

namespace {

// Texts are measured in a font of this em height for a text height of 100 units: the em is 4/3 of the height.
constexpr LONG kMeasureFontHeight = -133;
constexpr double kMeasureHeightUnits = 100.0;
// The quality byte the program's fonts carry (a ClearType value on Windows; glyphs here are never smoothed).
constexpr BYTE kDefaultFontQuality = 6;

// An angle as a font's escapement in tenths of a degree, truncated toward zero; whole turns fall away first so that
// no angle overflows.
LONG Escapement(double angle) {
  if (!std::isfinite(angle)) return 0;
  return static_cast<LONG>(std::fmod(angle, 360.0) * 10.0);
}

}  // namespace

void InitDefaultLogFont(LOGFONT& font) {
  std::memset(&font, 0, sizeof(font));
  font.lfHeight = 26;
  font.lfWeight = FW_NORMAL;
  font.lfCharSet = TURKISH_CHARSET;
  font.lfOutPrecision = OUT_TT_PRECIS;
  font.lfQuality = kDefaultFontQuality;
  font.lfPitchAndFamily = VARIABLE_PITCH | FF_ROMAN;
  lstrcpynA(font.lfFaceName, "Times New Roman", LF_FACESIZE);
}

void InitTextItem(TextItem& item) {
  std::memset(&item, 0, sizeof(item));
  InitDefaultLogFont(item.font);
  item.color = 7;
  item.text = nullptr;
  item.horizontalAlign = TEXT_ALIGN_LEFT;
  item.verticalAlign = TEXT_ALIGN_BASELINE;
  item.length = -1;
  item.height = 0.2;
}

double MeasureTextWidth(const char* text, int32_t length, LOGFONT font, double height, double angle) {
  if (std::fabs(height) <= GEOM_EPS || !text) return 0;
  const size_t available = std::strlen(text);
  // A length beyond the text measures the text, never what lies after its NUL.
  const int count = length < 0 || static_cast<size_t>(length) > available ? static_cast<int>(available) : length;

  font.lfHeight = kMeasureFontHeight;
  font.lfEscapement = font.lfOrientation = Escapement(angle);
  HDC dc = CreateCompatibleDC(nullptr);
  if (!dc) return 0;
  HFONT handle = CreateFontIndirect(&font);
  HGDIOBJ previous = handle ? SelectObject(dc, handle) : nullptr;
  SetTextAlign(dc, TA_BASELINE);
  SIZE extent = {0, 0};
  const BOOL measured = handle && GetTextExtentPoint32(dc, text, count, &extent);
  if (previous) SelectObject(dc, previous);
  if (handle) DeleteObject(handle);
  DeleteDC(dc);
  if (!measured || extent.cy == 0) return 0;
  return extent.cx * height / kMeasureHeightUnits;
}

void AlignTextHorizontal(const TextItem& item, double& x, double& y) {
  x = item.x;
  y = item.y;
  if (item.horizontalAlign == TEXT_ALIGN_LEFT) return;
  double w = MeasureTextWidth(item.text, -1, item.font, item.height, 0);
  if (item.horizontalAlign == TEXT_ALIGN_CENTRE) w *= 0.5;
  const double a = item.angle * DEG_TO_RAD;
  x = item.x - w * std::cos(a);
  y = item.y - w * std::sin(a);
}

void AlignTextVertical(const TextItem& item, double& x, double& y) {
  x = item.x;
  y = item.y;
  if (item.verticalAlign == TEXT_ALIGN_BASELINE) return;
  const double a = item.angle * DEG_TO_RAD;
  x = item.x + item.height * std::sin(a);
  y = item.y - item.height * std::cos(a);
}

void GetTextItemCorners(const TextItem& item, Point2D corners[4]) {
  const double w = MeasureTextWidth(item.text, -1, item.font, item.height, item.angle);
  const double h = item.height;
  const double a = item.angle * DEG_TO_RAD;
  const double c = std::cos(a);
  const double s = std::sin(a);
  corners[0] = {item.x, item.y};
  corners[1] = {corners[0].x + w * c, corners[0].y + w * s};
  corners[2] = {corners[1].x - h * s, corners[1].y + h * c};
  corners[3] = {corners[2].x - w * c, corners[2].y - w * s};
  double back = 0;
  if (item.horizontalAlign == TEXT_ALIGN_RIGHT)
    back = w;
  else if (item.horizontalAlign == TEXT_ALIGN_CENTRE)
    back = w / 2;
  const double down = item.verticalAlign == TEXT_ALIGN_TOP ? h : 0;
  for (int i = 0; i < 4; ++i) {
    corners[i].x += -back * c + down * s;
    corners[i].y += -back * s - down * c;
  }
}

void CenterTextItem(TextItem& item) {
  const int32_t n = item.length == -1 ? (item.text ? static_cast<int32_t>(std::strlen(item.text)) : 0) : item.length;
  // Three halves of the bubble's size shared among the characters keeps one or two of them inside the circle.
  if (n != 0) item.height = item.height * 1.5 / n;
  item.horizontalAlign = TEXT_ALIGN_CENTRE;
  const double a = item.angle * DEG_TO_RAD;
  // The baseline goes below the centre, so that the body of the glyphs rather than their baseline is centred.
  item.x += 0.5 * item.height * std::sin(a);
  item.y -= 0.46511627906976744 * item.height * std::cos(a);
}
