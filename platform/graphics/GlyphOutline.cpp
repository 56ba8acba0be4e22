// Glyph outlines and bitmaps of the selected font, in the system's buffer layout.
#include "platform/graphics/GlyphOutline.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/graphics/FontRealization.h"

#include FT_GLYPH_H

FIXED FixedFromDouble(double value) {
  int32_t raw = static_cast<int32_t>(std::lround(value * 65536.0));
  FIXED fixed;
  fixed.fract = static_cast<WORD>(raw & 0xFFFF);
  fixed.value = static_cast<SHORT>(raw >> 16);
  return fixed;
}

double DoubleFromFixed(FIXED value) { return value.value + value.fract / 65536.0; }

namespace {

int32_t RawFixed(FIXED value) { return static_cast<int32_t>(static_cast<uint32_t>(value.value) << 16 | value.fract); }

// A point of a native outline in 16.16 pixels, y upward.
struct FixedPoint {
  int32_t x;
  int32_t y;
};

struct CurveRecord {
  WORD type;
  std::vector<FixedPoint> points;
};

struct Contour {
  FixedPoint start;
  std::vector<CurveRecord> records;
};

FixedPoint FromOutline(const FT_Vector& v) {
  // 26.6 to 16.16.
  return {static_cast<int32_t>(v.x * 1024), static_cast<int32_t>(v.y * 1024)};
}

FixedPoint Midpoint(FixedPoint a, FixedPoint b) {
  return {static_cast<int32_t>((static_cast<int64_t>(a.x) + b.x) / 2),
          static_cast<int32_t>((static_cast<int64_t>(a.y) + b.y) / 2)};
}

// A TrueType outline's contours as runs of lines and of quadratic B-splines, each spline run ending on the curve
// and leaving out the on-curve points implied halfway between two control points. Each contour starts on the
// curve; it closes with a line back to its start unless its last run is a spline, which then ends at the start.
std::vector<Contour> NativeContours(const FT_Outline& outline) {
  std::vector<Contour> contours;
  int first = 0;
  for (int c = 0; c < outline.n_contours; ++c) {
    int last = outline.contours[c];
    int count = last - first + 1;
    if (count < 1) {
      first = last + 1;
      continue;
    }
    struct Point {
      FixedPoint p;
      bool on;
    };
    std::vector<Point> points;
    for (int i = first; i <= last; ++i) {
      points.push_back({FromOutline(outline.points[i]), FT_CURVE_TAG(outline.tags[i]) == FT_CURVE_TAG_ON});
    }
    first = last + 1;
    // Start at the first point on the curve; a contour of control points alone starts halfway between its first
    // two.
    size_t startIndex = 0;
    while (startIndex < points.size() && !points[startIndex].on) ++startIndex;
    std::vector<Point> ordered;
    if (startIndex == points.size()) {
      FixedPoint mid = Midpoint(points.back().p, points.front().p);
      ordered.push_back({mid, true});
      ordered.insert(ordered.end(), points.begin(), points.end());
    } else {
      ordered.insert(ordered.end(), points.begin() + startIndex, points.end());
      ordered.insert(ordered.end(), points.begin(), points.begin() + startIndex);
    }
    Contour contour;
    contour.start = ordered[0].p;
    ordered.push_back(ordered[0]);  // the walk ends back at the start
    size_t i = 1;
    while (i < ordered.size()) {
      CurveRecord record;
      if (ordered[i].on) {
        record.type = TT_PRIM_LINE;
        while (i < ordered.size() && ordered[i].on) {
          // The closing line back to the start stays implicit.
          if (i + 1 < ordered.size()) record.points.push_back(ordered[i].p);
          ++i;
        }
      } else {
        record.type = TT_PRIM_QSPLINE;
        while (i < ordered.size() && !ordered[i].on) record.points.push_back(ordered[i++].p);
        if (i < ordered.size()) record.points.push_back(ordered[i++].p);
      }
      if (!record.points.empty()) contour.records.push_back(std::move(record));
    }
    contours.push_back(std::move(contour));
  }
  return contours;
}

// The same contours with every quadratic piece raised to a cubic Bezier (three points a piece).
void RaiseToCubics(std::vector<Contour>* contours) {
  for (Contour& contour : *contours) {
    FixedPoint current = contour.start;
    for (CurveRecord& record : contour.records) {
      if (record.type != TT_PRIM_QSPLINE) {
        current = record.points.back();
        continue;
      }
      std::vector<FixedPoint> cubic;
      for (size_t k = 0; k < record.points.size(); ++k) {
        if (k + 1 == record.points.size()) break;
        FixedPoint control = record.points[k];
        FixedPoint end =
            k + 2 == record.points.size() ? record.points[k + 1] : Midpoint(record.points[k], record.points[k + 1]);
        auto twoThirds = [](FixedPoint from, FixedPoint to) {
          return FixedPoint{static_cast<int32_t>(from.x + (static_cast<int64_t>(to.x) - from.x) * 2 / 3),
                            static_cast<int32_t>(from.y + (static_cast<int64_t>(to.y) - from.y) * 2 / 3)};
        };
        cubic.push_back(twoThirds(current, control));
        cubic.push_back(twoThirds(end, control));
        cubic.push_back(end);
        current = end;
      }
      record.type = TT_PRIM_CSPLINE;
      record.points = std::move(cubic);
    }
  }
}

DWORD ContoursSize(const std::vector<Contour>& contours) {
  DWORD size = 0;
  for (const Contour& contour : contours) {
    size += sizeof(TTPOLYGONHEADER);
    for (const CurveRecord& record : contour.records) size += 4 + 8 * static_cast<DWORD>(record.points.size());
  }
  return size;
}

// Field by field, little-endian, as the records are laid out in the caller's buffer.
class BufferWriter {
 public:
  explicit BufferWriter(BYTE* at) : m_at(at) {}
  void Word(WORD v) {
    m_at[0] = static_cast<BYTE>(v);
    m_at[1] = static_cast<BYTE>(v >> 8);
    m_at += 2;
  }
  void Dword(uint32_t v) {
    Word(static_cast<WORD>(v));
    Word(static_cast<WORD>(v >> 16));
  }
  void Point(FixedPoint p) {
    Dword(static_cast<uint32_t>(p.x));
    Dword(static_cast<uint32_t>(p.y));
  }

 private:
  BYTE* m_at;
};

void WriteContours(const std::vector<Contour>& contours, BYTE* buffer) {
  BufferWriter out(buffer);
  for (const Contour& contour : contours) {
    DWORD cb = sizeof(TTPOLYGONHEADER);
    for (const CurveRecord& record : contour.records) cb += 4 + 8 * static_cast<DWORD>(record.points.size());
    out.Dword(cb);
    out.Dword(TT_POLYGON_TYPE);
    out.Point(contour.start);
    for (const CurveRecord& record : contour.records) {
      out.Word(record.type);
      out.Word(static_cast<WORD>(record.points.size()));
      for (const FixedPoint& p : record.points) out.Point(p);
    }
  }
}

}  // namespace

DWORD GlyphOutlineOf(CFontRealization& font, UINT ch, UINT format, LPGLYPHMETRICS metrics, DWORD size, LPVOID buffer,
                     const MAT2* matrix) {
  if (metrics == nullptr || matrix == nullptr) return GDI_ERROR;
  UINT kind = format & ~static_cast<UINT>(GGO_GLYPH_INDEX | GGO_UNHINTED);
  if (kind > GGO_BEZIER) return GDI_ERROR;
  FT_UInt glyph = 0;
  if (format & GGO_GLYPH_INDEX) {
    glyph = ch;
  } else {
    if (ch > 0xFF) return GDI_ERROR;
    glyph = font.GlyphOf(static_cast<BYTE>(ch));
  }

  // The font's own escapement, then the caller's matrix.
  FT_Matrix transform = {0x10000, 0, 0, 0x10000};
  double angle = font.Angle();
  if (angle != 0) {
    double c = 0;
    double s = 0;
    TurnOf(angle, &c, &s);
    transform.xx = static_cast<FT_Fixed>(std::lround(c * 0x10000));
    transform.xy = static_cast<FT_Fixed>(std::lround(-s * 0x10000));
    transform.yx = static_cast<FT_Fixed>(std::lround(s * 0x10000));
    transform.yy = transform.xx;
  }
  FT_Matrix caller = {RawFixed(matrix->eM11), RawFixed(matrix->eM21), RawFixed(matrix->eM12), RawFixed(matrix->eM22)};
  FT_Matrix_Multiply(&caller, &transform);

  int advance = font.GlyphAdvance(glyph);
  FT_Outline* outline = nullptr;
  if (!font.LoadOutline(glyph, &transform, nullptr, (format & GGO_UNHINTED) != 0, &outline)) return GDI_ERROR;

  FT_BBox box;
  FT_Outline_Get_CBox(outline, &box);
  FT_Vector cell = {static_cast<FT_Pos>(advance) * 64, 0};
  FT_Vector_Transform(&cell, &transform);
  std::memset(metrics, 0, sizeof *metrics);
  metrics->gmCellIncX = static_cast<SHORT>((cell.x + 32) >> 6);
  metrics->gmCellIncY = static_cast<SHORT>((cell.y + 32) >> 6);
  if (outline->n_points == 0) {
    // A blank glyph (the space) has a one-pixel black box at its origin and no bits.
    metrics->gmBlackBoxX = 1;
    metrics->gmBlackBoxY = 1;
    metrics->gmptGlyphOrigin = {0, 0};
  } else {
    LONG left = static_cast<LONG>(box.xMin >> 6);
    LONG top = static_cast<LONG>((box.yMax + 63) >> 6);
    metrics->gmBlackBoxX = static_cast<UINT>(std::max<LONG>(1, static_cast<LONG>((box.xMax + 63) >> 6) - left));
    metrics->gmBlackBoxY = static_cast<UINT>(std::max<LONG>(1, top - static_cast<LONG>(box.yMin >> 6)));
    metrics->gmptGlyphOrigin = {left, top};
  }
  if (kind == GGO_METRICS) return 1;

  bool query = buffer == nullptr || size == 0;
  if (kind == GGO_BITMAP) {
    if (outline->n_points == 0) return 0;
    GlyphBits bits;
    if (!font.RenderLoaded(&bits)) return GDI_ERROR;
    DWORD pitch = static_cast<DWORD>((bits.width + 31) / 32 * 4);
    DWORD needed = pitch * static_cast<DWORD>(bits.height);
    metrics->gmBlackBoxX = static_cast<UINT>(bits.width);
    metrics->gmBlackBoxY = static_cast<UINT>(bits.height);
    metrics->gmptGlyphOrigin = {bits.left, bits.top};
    if (query) return needed;
    if (size < needed) return GDI_ERROR;
    BYTE* out = static_cast<BYTE*>(buffer);
    std::memset(out, 0, needed);
    for (int y = 0; y < bits.height; ++y) {
      for (int x = 0; x < bits.width; ++x) {
        if (bits.At(x, y)) out[y * pitch + x / 8] |= static_cast<BYTE>(0x80 >> (x % 8));
      }
    }
    return needed;
  }

  std::vector<Contour> contours = NativeContours(*outline);
  if (kind == GGO_BEZIER) RaiseToCubics(&contours);
  DWORD needed = ContoursSize(contours);
  if (query) return needed;
  if (size < needed) return GDI_ERROR;
  WriteContours(contours, static_cast<BYTE*>(buffer));
  return needed;
}
