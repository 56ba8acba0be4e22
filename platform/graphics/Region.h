// A region as y-banded rectangles: the shape clip regions, window update areas and region objects share.
#pragma once

#include <utility>
#include <vector>

#include "platform/graphics/GdiTypes.h"

// A band is a run of rows [top, bottom) covered by the same x intervals; intervals are [x0, x1), sorted, neither
// touching nor overlapping; bands are sorted, non-empty, and two touching bands never have equal intervals. Kept in
// this canonical form, two regions are equal exactly when their bands are.
struct RegionBand {
  int top;
  int bottom;
  std::vector<std::pair<int, int>> spans;
  bool operator==(const RegionBand&) const = default;
};

class Region {
 public:
  Region() = default;
  explicit Region(const RECT& rect);

  // A region from rows of spans; rows[i] holds the spans of row top + i, in any order, possibly overlapping.
  static Region FromRows(int top, std::vector<std::vector<std::pair<int, int>>> rows);
  // RGN_AND, RGN_OR, RGN_XOR, RGN_DIFF, RGN_COPY of two regions.
  static Region Combine(const Region& a, const Region& b, int mode);

  bool IsEmpty() const { return m_bands.empty(); }
  int Type() const;  // NULLREGION, SIMPLEREGION or COMPLEXREGION
  RECT Box() const;  // all zeros when empty
  bool Contains(int x, int y) const;
  bool Intersects(const RECT& rect) const;
  void Offset(int dx, int dy);
  std::vector<RECT> Rects() const;
  const std::vector<RegionBand>& Bands() const { return m_bands; }
  bool operator==(const Region&) const = default;

 private:
  std::vector<RegionBand> m_bands;
  void Append(int top, int bottom, std::vector<std::pair<int, int>>&& spans);
};

// A normalised rectangle test: empty when right <= left or bottom <= top.
inline bool IsRectEmptyish(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }
RECT IntersectRects(const RECT& a, const RECT& b);
