// The bar selection kernels every member family uses: bars of one diameter, two bar groups within a share window and
// stirrups with their legs; the web bars of strip foundations and the default bars of slender walls.
#include <algorithm>
#include <cmath>
#include <optional>

#include "design/Bars.h"
#include "design/Rules.h"
#include "foundation/SaturatedCast.h"
#include "model/DesignSettings.h"
#include "model/ObjectKinds.h"
#include "structure/Beam.h"
#include "structure/Column.h"
#include "structure/MemberChains.h"
#include "structure/StripFoundation.h"

namespace {

// The diameters the kernels offer, in the order they try them.
constexpr int32_t kDiameters[] = {8, 10, 12, 14, 16, 18, 20, 22};
constexpr double NO_SELECTION = 1.7e200;
// A best excess above this means nothing was admissible.
constexpr double FAILED_EXCESS = 1e5;
// No width a member's bars spread over takes this many bars: a count beyond it, or no number, comes from a steel
// figure no section carries, or a spacing of next to nothing.
constexpr int32_t kMostBarsInWidth = 100000;

// The count of bars of `area` that `steel` asks (truncated), when it lies within what a width may take; beyond that
// only the least counts are tried, which then fail.
std::optional<int32_t> BarsAsked(double steel, double area) { return BarCountWithinReach(steel / area); }

double BarSelectionTolerance(double b) { return (std::fabs(b) + 1) * 1e-7; }

// Bars never stand closer than 2 cm, nor closer than their own diameter.
double ClearDistance(double minClear, int32_t d1, int32_t d2) {
  return std::max({minClear, 0.02, d1 / 1000.0, d2 / 1000.0});
}

// Whether n bars of d mm fit the width with more than the clear distance between them.
bool Fits(int32_t n, int32_t d, double width, double clear) {
  if (n <= 0) return false;
  if (n == 1) return width > d / 1000.0;
  return (width - n * d / 1000.0) / (n - 1) > clear;
}

}  // namespace

std::optional<int32_t> BarCountWithinReach(double count) {
  const std::optional<int32_t> whole = CheckedCast<int32_t>(count);
  if (!whole || *whole > kMostBarsInWidth) return std::nullopt;
  return whole;
}

bool SelectBars(int32_t minCount, int32_t maxCount, double width, double required, double minClear, const CBarRow& row,
                int32_t& count, int32_t& diameter) {
  // No count of bars covers an infinite steel.
  if (!std::isfinite(required)) return false;
  double best = NO_SELECTION;
  int32_t bestCount = 0, bestDiameter = 0;
  for (int32_t d : kDiameters) {
    if (!row.Allows(d)) continue;
    const double area = BarArea(d);
    const double clear = ClearDistance(minClear, d, d);
    int32_t candidates[3] = {minCount, 0, 0};
    int32_t k = 1;
    if (const std::optional<int32_t> n = BarsAsked(required, area))
      for (int32_t c : {*n, *n + 1})
        if (c >= minCount && c <= maxCount) candidates[k++] = c;
    for (int32_t i = 0; i < k; ++i) {
      const int32_t c = candidates[i];
      if (!Fits(c, d, width, clear) || c * area < required - BarSelectionTolerance(required)) continue;
      const double excess = c * area - required;
      if (excess < best) {
        best = excess;
        bestCount = c;
        bestDiameter = d;
      }
    }
  }
  if (best > FAILED_EXCESS) return false;
  count = bestCount;
  diameter = bestDiameter;
  return true;
}

bool SelectBarPair(int32_t maxStep, int32_t minCount1, double width, double required, double minClear, double shareLow,
                   double shareHigh, int32_t minCount2, const CBarRow& row1, const CBarRow& row2, int32_t& count1,
                   int32_t& diameter1, int32_t& count2, int32_t& diameter2) {
  if (!std::isfinite(required)) return false;
  const double g = (shareLow + shareHigh) / 2;
  const double low = shareLow - BarSelectionTolerance(shareLow), high = shareHigh + BarSelectionTolerance(shareHigh);
  double best = NO_SELECTION;
  int32_t found[4] = {};
  for (int32_t d1 : kDiameters) {
    if (!row1.Allows(d1)) continue;
    for (int32_t d2 : kDiameters) {
      if (!row2.Allows(d2) || std::abs(d1 - d2) / 2 > maxStep) continue;
      const double a1 = BarArea(d1), a2 = BarArea(d2);
      const double clear = ClearDistance(minClear, d1, d2);
      const std::optional<int32_t> n1 = BarsAsked(g * required, a1), n2 = BarsAsked((1 - g) * required, a2);
      // Without both counts within reach only the least counts are tried.
      const int32_t tried = n1 && n2 ? 5 : 1;
      const int32_t m = tried > 1 ? *n1 : 0, n = tried > 1 ? *n2 : 0;
      const int32_t candidates[5][2] = {{minCount1, minCount2}, {m, n}, {m, n + 1}, {m + 1, n}, {m + 1, n + 1}};
      for (int32_t i = 0; i < tried; ++i) {
        const auto& c = candidates[i];
        const int32_t m1 = c[0], m2 = c[1];
        if (m1 < minCount1 || m2 < minCount2 || m1 + m2 < 1) continue;
        // A single bar fits whenever the width exceeds its diameter.
        const double free = width - m1 * d1 / 1000.0 - m2 * d2 / 1000.0;
        if (m1 + m2 == 1 ? !(free > 0) : !(free / (m1 + m2 - 1) > clear)) continue;
        const double total = m1 * a1 + m2 * a2;
        if (total < required || total <= 0) continue;
        const double share = m1 * a1 / total;
        if (share < low || share > high) continue;
        if (total - required < best) {
          best = total - required;
          found[0] = m1;
          found[1] = d1;
          found[2] = m2;
          found[3] = d2;
        }
      }
    }
  }
  if (best > FAILED_EXCESS) return false;
  count1 = found[0];
  diameter1 = found[1];
  count2 = found[2];
  diameter2 = found[3];
  return true;
}

bool SelectStirrups(const CBarRow& row, int32_t& legs, double required, double minSpacing, double maxSpacing,
                    int32_t& diameter, int32_t& spacing) {
  if (!(required > 0)) return false;
  for (int32_t n = legs; n <= legs + 5; ++n)
    for (int32_t d : kDiameters) {
      if (!row.Allows(d)) continue;
      const double s = n * 3.1415926536 * (d / 2.0) * (d / 2.0) * 0.01 / required;
      // A spacing of no whole centimetre, or of more than an integer holds, is out of reach as one outside the
      // limits is.
      const std::optional<int32_t> rounded = CheckedCast<int32_t>(std::round(s));
      if (minSpacing <= s && s <= maxSpacing && rounded && *rounded > 0) {
        legs = n;
        diameter = d;
        spacing = *rounded;
        return true;
      }
    }
  return false;
}

void SelectMemberBars(const CStripFoundation* strip, int32_t& diameter, int32_t& rows) {
  diameter = rows = 0;
  if (!strip || !g_designSettings) return;
  const CFoundationDesignSettings& settings = g_designSettings->m_foundation;
  // A cantilever end span shows the bars of the foundation it leans on.
  const CStripFoundation* source = strip;
  if (IsFoundationRightCantilever(strip)) {
    if (const CStripFoundation* aligned = GetFoundationChainStartAligned(strip)) source = aligned;
  } else if (IsFoundationLeftCantilever(strip)) {
    if (const CStripFoundation* aligned = GetFoundationChainEndAligned(strip)) source = aligned;
  }
  const CRebarRecord& bars = source->m_rebars.m_bars;
  const int32_t d = bars.m_values[CRebarRecord::STRAIGHT_DIAMETER];
  const int32_t n = bars.m_values[CRebarRecord::STRAIGHT_COUNT];
  const double g = 2 * n * BarArea(d) * settings.m_webRatio;
  const double h = strip->m_height, h0 = settings.m_webBarMinHeight;
  if (h < h0 - BarSelectionTolerance(h0)) return;

  const CBarRow& row = settings.m_webBars;
  int32_t chosen = 0;
  for (int32_t c : kDiameters)
    if (row.Allows(c)) chosen = c;
  // The area limits of each tier of rows, for 10, 12, 14 and 16 mm.
  static constexpr double kLimits[4][4] = {
      {1.57, 2.26, 3.08, 4.02}, {3.14, 4.52, 6.16, 8.04}, {4.71, 6.78, 9.24, 12.06}, {6.28, 9.04, 12.32, 16.08}};
  int32_t tiers = 0;
  for (int32_t k = 0; k < 4; ++k) {
    const double limit = h0 + 0.3 * k;
    if (h < limit - BarSelectionTolerance(limit)) break;
    tiers = k + 1;
    const double* t = kLimits[k];
    if (g <= t[0] && row.Allows(10))
      chosen = 10;
    else if (g > t[0] && g <= t[1] && row.Allows(12))
      chosen = 12;
    else if (g > t[1] && g <= t[2] && row.Allows(14))
      chosen = 14;
    else if (g > t[2] && g <= t[3] && row.Allows(16))
      chosen = 16;
    else if (g > t[3] && row.Allows(18))
      chosen = 18;
  }
  // Without a web diameter there are no web bars at all.
  if (chosen == 0) return;
  diameter = chosen;
  rows = tiers;
}

void RebarDefaults(const CDrawObject* member, int32_t& diameter, int32_t& spacing) {
  diameter = spacing = 0;
  if (!member || !IsSlenderWall(member)) return;
  double t = 0;
  if (const auto* column = dynamic_cast<const CColumn*>(member))
    t = column->m_yLength * 100;
  else
    t = member->m_thickness * 100;
  if (IsBelowWallCriticalHeight(member))
    spacing = t / 2 < 10 ? SaturatedCast<int32_t>(t / 2) : 10;
  else
    spacing = t < 20 ? SaturatedCast<int32_t>(t) : 20;
  diameter = 8;
}
