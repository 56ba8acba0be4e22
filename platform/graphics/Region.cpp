// A region as y-banded rectangles: the shape clip regions, window update areas and region objects share.
#include "platform/graphics/Region.h"

#include <algorithm>
#include <climits>

// Does set algebra on pixel areas held as sorted bands of rows with sorted x intervals. Areas come
// from a rectangle or from rows of spans, and Combine merges two of them by cutting both at each
// other's edges and deciding strip by strip what stays. FromRows and Combine pass their strips to
// Append from top to bottom, and Append joins equal neighbours, which keeps the form canonical.
// The queries lean on that order to stop early or to read extremes from the ends.
RECT IntersectRects(const RECT& a, const RECT& b) {
  RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
  if (IsRectEmptyish(r)) return RECT{0, 0, 0, 0};
  return r;
}

Region::Region(const RECT& rect) {
  // An empty or reversed rectangle yields no band at all, since stored bands must never be empty.
  if (!IsRectEmptyish(rect)) m_bands.push_back(RegionBand{rect.top, rect.bottom, {{rect.left, rect.right}}});
}

// Strips must arrive in rising y order without overlap, because only the last band is looked at.
// Rows 3 and 4 with equal spans end up as one band [3, 5); an empty strip is dropped and leaves a
// gap.
void Region::Append(int top, int bottom, std::vector<std::pair<int, int>>&& spans) {
  if (spans.empty() || bottom <= top) return;
  if (!m_bands.empty() && m_bands.back().bottom == top && m_bands.back().spans == spans) {
    m_bands.back().bottom = bottom;
    return;
  }
  m_bands.push_back(RegionBand{top, bottom, std::move(spans)});
}

namespace {

// Sorts spans and merges those that overlap or touch.
std::vector<std::pair<int, int>> Normalise(std::vector<std::pair<int, int>> spans) {
  std::sort(spans.begin(), spans.end());
  std::vector<std::pair<int, int>> out;
  for (auto& s : spans) {
    // An empty span would otherwise be stored and break the canonical form that comparison relies
    // on.
    if (s.second <= s.first) continue;
    if (!out.empty() && s.first <= out.back().second)
      out.back().second = std::max(out.back().second, s.second);
    else
      out.push_back(s);
  }
  return out;
}

bool Keep(int mode, bool inA, bool inB) {
  switch (mode) {
    case RGN_AND:
      return inA && inB;
    case RGN_OR:
      return inA || inB;
    case RGN_XOR:
      return inA != inB;
    case RGN_DIFF:
      return inA && !inB;
    // Combine answers RGN_COPY before any spans are compared, so that mode does not reach this
    // switch.
    default:
      return inA;
  }
}

// Combines two normalised interval lists by walking their boundaries in order.
std::vector<std::pair<int, int>> CombineSpans(const std::vector<std::pair<int, int>>& a,
                                              const std::vector<std::pair<int, int>>& b, int mode) {
  std::vector<int> xs;
  xs.reserve(2 * (a.size() + b.size()));
  for (auto& s : a) xs.insert(xs.end(), {s.first, s.second});
  for (auto& s : b) xs.insert(xs.end(), {s.first, s.second});
  std::sort(xs.begin(), xs.end());
  xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
  std::vector<std::pair<int, int>> out;
  size_t ia = 0, ib = 0;
  // Membership cannot change between neighbouring boundaries, so testing the left end settles the
  // whole piece. For a = [0, 10), b = [4, 6) and RGN_DIFF the boundaries are 0, 4, 6, 10, and [0,
  // 4) and [6, 10) are kept.
  for (size_t i = 0; i + 1 < xs.size(); ++i) {
    int x = xs[i];
    while (ia < a.size() && a[ia].second <= x) ++ia;
    while (ib < b.size() && b[ib].second <= x) ++ib;
    bool inA = ia < a.size() && a[ia].first <= x;
    bool inB = ib < b.size() && b[ib].first <= x;
    if (!Keep(mode, inA, inB)) continue;
    // Rejoins pieces split only by a boundary of the other list: [0, 5) or [5, 9) gives [0, 9).
    if (!out.empty() && out.back().second == x)
      out.back().second = xs[i + 1];
    else
      out.push_back({x, xs[i + 1]});
  }
  return out;
}

// The cursor only moves forward, so calls sharing one must pass rising y values. The pointer
// refers into bands or to the shared empty list and holds only while bands is unchanged.
const std::vector<std::pair<int, int>>* SpansAt(const std::vector<RegionBand>& bands, size_t& cursor, int y) {
  static const std::vector<std::pair<int, int>> empty;
  while (cursor < bands.size() && bands[cursor].bottom <= y) ++cursor;
  if (cursor < bands.size() && bands[cursor].top <= y) return &bands[cursor].spans;
  return &empty;
}

}  // namespace

Region Region::FromRows(int top, std::vector<std::vector<std::pair<int, int>>> rows) {
  Region r;
  for (size_t i = 0; i < rows.size(); ++i) {
    int y = top + static_cast<int>(i);
    r.Append(y, y + 1, Normalise(std::move(rows[i])));
  }
  return r;
}

Region Region::Combine(const Region& a, const Region& b, int mode) {
  if (mode == RGN_COPY) return a;
  std::vector<int> ys;
  for (auto& band : a.m_bands) ys.insert(ys.end(), {band.top, band.bottom});
  for (auto& band : b.m_bands) ys.insert(ys.end(), {band.top, band.bottom});
  std::sort(ys.begin(), ys.end());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
  Region out;
  size_t ca = 0, cb = 0;
  // Each strip between neighbouring edges lies wholly inside or outside any band, so one lookup at
  // its top row stands for all its rows.
  for (size_t i = 0; i + 1 < ys.size(); ++i) {
    const auto* sa = SpansAt(a.m_bands, ca, ys[i]);
    const auto* sb = SpansAt(b.m_bands, cb, ys[i]);
    out.Append(ys[i], ys[i + 1], CombineSpans(*sa, *sb, mode));
  }
  return out;
}

int Region::Type() const {
  if (m_bands.empty()) return NULLREGION;
  return m_bands.size() == 1 && m_bands[0].spans.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

RECT Region::Box() const {
  if (m_bands.empty()) return RECT{0, 0, 0, 0};
  // Top and bottom come straight from the first and last band, but left and right need every band,
  // since any of them may reach furthest.
  RECT r{INT_MAX, m_bands.front().top, INT_MIN, m_bands.back().bottom};
  for (auto& band : m_bands) {
    r.left = std::min(r.left, band.spans.front().first);
    r.right = std::max(r.right, band.spans.back().second);
  }
  return r;
}

bool Region::Contains(int x, int y) const {
  for (auto& band : m_bands) {
    // Bands are sorted, so once one starts below y no later one can hold it.
    if (y < band.top) return false;
    if (y >= band.bottom) continue;
    for (auto& s : band.spans)
      if (x >= s.first && x < s.second) return true;
    return false;
  }
  return false;
}

bool Region::Intersects(const RECT& rect) const {
  if (IsRectEmptyish(rect)) return false;
  for (auto& band : m_bands) {
    if (band.bottom <= rect.top || band.top >= rect.bottom) continue;
    for (auto& s : band.spans)
      if (s.first < rect.right && s.second > rect.left) return true;
  }
  return false;
}

// Moving everything by the same amount keeps order and gaps, so the bands need no rebuilding.
void Region::Offset(int dx, int dy) {
  for (auto& band : m_bands) {
    band.top += dy;
    band.bottom += dy;
    for (auto& s : band.spans) {
      s.first += dx;
      s.second += dx;
    }
  }
}

// The rectangles come out disjoint, top to bottom and left to right within a band.
std::vector<RECT> Region::Rects() const {
  std::vector<RECT> out;
  for (auto& band : m_bands)
    for (auto& s : band.spans) out.push_back(RECT{s.first, band.top, s.second, band.bottom});
  return out;
}
