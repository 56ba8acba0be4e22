// The dimension chains under a foundation line and the inverted-T section of its first chain beside it.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "design/Bars.h"
#include "design/Materials.h"
#include "design/Rules.h"
#include "drafting/Block.h"
#include "drawings/FoundationElevation.h"
#include "drawings/RebarShape.h"
#include "drawings/RebarShapeCreators.h"
#include "foundation/TextUtils.h"
#include "model/DesignSettings.h"
#include "model/MemberRecords.h"
#include "model/TextItem.h"
#include "structure/MemberChains.h"
#include "structure/MemberNames.h"
#include "structure/StripFoundation.h"

namespace {

constexpr double kFoundationTick = 0.01;
// Beyond this many distribution bars a flange is not drawn bar by bar: a broken spacing cannot flood the drawing.
constexpr int32_t kFoundationMostFlangeBars = 100000;

// The tolerance grows with the second value: against 0.6 it is 1.6e-7. Levels that differ only by
// rounding therefore count as one.
bool FoundationSectionNear(double a, double b) { return std::fabs(a - b) <= (std::fabs(b) + 1) * 1e-7; }

struct FoundationBarGroup {
  int32_t count = 0;
  int32_t diameter = 0;
  bool IsEmpty() const { return count <= 0 || diameter <= 0; }
};

// The record keeps a count right after its diameter, while the group lists the count first, hence
// the swapped indices. Without a member the group is empty, so callers need no null test of their
// own.
FoundationBarGroup FoundationSectionGroup(const CStripFoundation* member, int32_t diameterIndex) {
  if (!member) return {};
  const auto& values = member->m_rebars.m_bars.m_values;
  return {values[static_cast<size_t>(diameterIndex) + 1], values[static_cast<size_t>(diameterIndex)]};
}

}  // namespace

// Draws two rows under everything already in the line block: the lower one gives each part's whole
// length, the upper one splits it at column zones or at the axis. It also fixes m_lowerTextLine
// for what is placed further down.
void CFoundationElevationDrawing::DrawDimensionChains() {
  if (!m_lineBlock) return;
  CBlock& block = *m_lineBlock;
  // The extent has to be brought up to date before it is read, and read before the rows below are
  // added, or they would push themselves down. A block without a finite lower bound counts as
  // ending at level 0.
  block.RebuildGeometry();
  block.UpdateFromLinks();
  block.FinishGeometry();
  block.RecomputeExtent();
  const double y0 = std::isfinite(block.m_extents.minY) ? block.m_extents.minY : 0;
  const double line1 = y0 - 0.1, line2 = y0 - 0.2;
  char text[128];
  // Lengths are in metres and written in centimetres, so 0.35 becomes 35. The shared text buffer
  // is refilled on each call, and the text goes to the block at once.
  const auto value = [&](double length, double at, double line) {
    FormatDoubleTrimmed(text, "%6.1f", length * 100);
    block.AddText(text, at, line + 0.01, m_smallTextHeight, "Times New Roman", 0, m_textColor, TEXT_ALIGN_CENTRE,
                  TEXT_ALIGN_BASELINE);
  };
  const auto innerTick = [&](double at) {
    block.AddCircle(at, line1, kFoundationTick, m_dimensionColor);
    block.AddLine(at, line1 + 0.05, at, line1 - 0.05, m_dimensionColor);
  };
  double x = 0;
  for (const FoundationElevationPart& part : m_parts) {
    // Skipping a free end leaves x as it is, which is right only because such a part has no width.
    if (part.freeEnd) continue;
    const double length = part.length;
    for (double line : {line1, line2}) {
      block.AddLine(x, line, x + length, line, m_dimensionColor);
      block.AddCircle(x, line, kFoundationTick, m_dimensionColor);
      block.AddCircle(x + length, line, kFoundationTick, m_dimensionColor);
    }
    block.AddLine(x, line1 + 0.05, x, line2 - 0.05, m_dimensionColor);
    block.AddLine(x + length, line1 + 0.05, x + length, line2 - 0.05, m_dimensionColor);
    value(length, x + length / 2, line2);
    bool split = false;
    if (part.kind == FOUNDATION_PART_CHAIN) {
      const double h = part.height;
      // Each end with a column gets a zone of twice the height, and the split is made only if at
      // least 0.6 m remains between. For h = 0.6 and columns at both ends the zones take 2.4, so
      // 3.0 is needed: a chain of 5.0 reads 120, 260 and 120, one of 2.9 only 290. The small
      // tolerance lets a length of exactly 3.0 pass despite rounding.
      const double zones = (part.columnAtStart ? 2 * h : 0) + (part.columnAtEnd ? 2 * h : 0);
      const double needed = zones + 0.6;
      if (zones > 0 && length >= needed - (std::fabs(needed) + 1) * 1e-7) {
        split = true;
        if (part.columnAtStart) {
          innerTick(x + 2 * h);
          value(2 * h, x + h, line1);
        }
        if (part.columnAtEnd) {
          innerTick(x + length - 2 * h);
          value(2 * h, x + length - h, line1);
        }
        value(length - zones, x + length / 2, line1);
      }
    } else {
      const double d = part.axisDistance;
      // An axis on or outside a face leaves nothing to split. A support of 0.4 with its axis at
      // 0.15 reads 15 and 25.
      if (d > 1e-7 && d < length - 1e-7) {
        split = true;
        innerTick(x + d);
        value(d, x + d / 2, line1);
        value(length - d, x + d + (length - d) / 2, line1);
      }
    }
    if (!split) value(length, x + length / 2, line1);
    x += length;
  }
  // Lies 0.21 under the foot of the outer ticks, which reach 0.05 below the second row: with y0 =
  // -1.5 it is -1.96.
  m_lowerTextLine = y0 - 0.2 - 0.05 - 0.21;
}

// Builds the section in a block of its own, 0.3 to the right of the drawn line, and hands it to
// the line's container at the end. It moves m_runningX, so it has to come after the last chain and
// its end support.
void CFoundationElevationDrawing::DrawCrossSection(CStripFoundation* chain) {
  CDrawingWndModel* window = TargetWindow();
  if (!chain || !window || !m_lineContainer) return;
  auto section = std::make_unique<CBlock>(window);
  section->AssignHandle();
  CBlock& block = *section;
  m_runningX += 0.3;
  const double x0 = m_runningX, z = chain->m_elevation, h = chain->m_height, b = z - h;
  // The total width is left flange, web and right flange: 0.4 + 0.3 + 0.4 gives 1.1. With a cover
  // of 0.05 the stirrup's legs then stand at x0 + 0.45 and x0 + 0.65.
  const double u = chain->m_underThickness, w = chain->m_thickness, o = chain->m_upperThickness, T = u + w + o;
  const double c = m_foundationCover, xl = x0 + u + c, xr = x0 + u + w - c, sth = m_smallTextHeight;
  static const CFoundationDesignSettings defaults;
  const CFoundationDesignSettings& settings = g_designSettings ? g_designSettings->m_foundation : defaults;
  char text[128];
  const auto label = [&](double x, double y, int32_t horizontal, int32_t vertical) {
    block.AddText(text, x, y, sth, "Symbol", 0, m_textColor, horizontal, vertical);
  };
  const auto dimension = [&](double value, double x, double y, double angle) {
    std::snprintf(text, sizeof text, "%ld", std::lround(value * 100));
    block.AddText(text, x, y, sth, "Times New Roman", angle, m_textColor, TEXT_ALIGN_CENTRE, TEXT_ALIGN_BASELINE);
  };

  // 1. The outline.
  const double h1 = chain->m_underH1, h2 = chain->m_underH2, h3 = chain->m_upperH2, h4 = chain->m_upperH1;
  block.AddLine(x0, b, x0 + T, b, m_bodyColor);
  block.AddLine(x0, b, x0, b + h1, m_bodyColor);
  block.AddLine(x0, b + h1, x0 + u, b + h2, m_bodyColor);
  block.AddLine(x0 + u, b + h2, x0 + u, z, m_bodyColor);
  block.AddLine(x0 + u, z, x0 + u + w, z, m_bodyColor);
  block.AddLine(x0 + u + w, z, x0 + u + w, b + h3, m_bodyColor);
  block.AddLine(x0 + u + w, b + h3, x0 + T, b + h4, m_bodyColor);
  block.AddLine(x0 + T, b + h4, x0 + T, b, m_bodyColor);

  // 2. The bottom bars of the web; a cantilever chain carries those of the foundation it leans on.
  const CStripFoundation* barsOf = chain;
  // A right cantilever looks to the foundation aligned at its start, a left one to that at its
  // end. If none is found, the chain's own bars stay in use.
  if (IsFoundationRightCantilever(chain)) {
    if (const CStripFoundation* aligned = GetFoundationChainStartAligned(chain)) barsOf = aligned;
  } else if (IsFoundationLeftCantilever(chain)) {
    if (const CStripFoundation* aligned = GetFoundationChainEndAligned(chain)) barsOf = aligned;
  }
  const FoundationBarGroup bottom = FoundationSectionGroup(barsOf, CRebarRecord::STRAIGHT_DIAMETER);
  if (!bottom.IsEmpty()) {
    std::snprintf(text, sizeof text, "%d%s%d", bottom.count, m_longitudinalSign, bottom.diameter);
    label(x0 + u + c + 0.03, b + c + sth + 0.01, TEXT_ALIGN_LEFT, TEXT_ALIGN_BASELINE);
    // Half the diameter, from millimetres to metres: 14 gives 0.007. Four such bars in a web of
    // 0.3 with a cover of 0.05 stand (0.3 - 0.1 - 0.014) / 3 = 0.062 apart. A single bar gets step
    // 0, which avoids a division by zero, and stands at the left leg.
    const double r = bottom.diameter * 0.0005;
    const double step = bottom.count > 1 ? (w - 2 * c - 2 * r) / (bottom.count - 1) : 0;
    for (int32_t i = 0; i < bottom.count; ++i) block.AddCircle(x0 + u + c + r + i * step, b + c + r, r, m_barColor);
  }

  // 3. The web bars, two a row.
  int32_t webDiameter = 0, rows = 0;
  // Both values start at 0, so nothing is drawn unless the call finds web bars. The rows divide
  // the height evenly: two rows in a height of 0.9 lie 0.3 and 0.6 below the top.
  SelectMemberBars(chain, webDiameter, rows);
  if (webDiameter > 0 && rows > 0) {
    const double r = (webDiameter / 2) * 0.001;
    for (int32_t k = 1; k <= rows; ++k) {
      const double y = z - k * h / (rows + 1);
      const double left = x0 + u + c + r;
      block.AddCircle(left, y, r, m_barColor);
      block.AddCircle(x0 + u + w - c - r, y, r, m_barColor);
      std::snprintf(text, sizeof text, "%d%s%d", 2, m_longitudinalSign, webDiameter);
      label(left + r + 0.03, y + r, TEXT_ALIGN_LEFT, TEXT_ALIGN_BASELINE);
    }
  }

  // 4. The distribution bars of the flanges; a spacing never set places none.
  const double s = settings.m_maxDistributionSpacing * 0.01;
  if (s > 0) {
    for (int32_t side = 0; side < 2; ++side) {
      const double f = side == 0 ? u : o;
      if (f <= 0) continue;
      // A flange of 0.4 with cover 0.05 and spacing 0.25 gives ceil(1.4) + 1 = 3 positions. The
      // limits are applied while the number is still a double, since one too large for int32_t
      // must not be converted; the lower limit of 2 also keeps the step's divisor from being 0.
      const double bars = std::ceil((f - c) / s) + 1;
      const int32_t n = static_cast<int32_t>(std::clamp(bars, 2.0, static_cast<double>(kFoundationMostFlangeBars)));
      std::snprintf(text, sizeof text, "%d%s%d", n - 1, m_flangeSign, 10);
      const double start = side == 0 ? x0 + c : xr;
      label(start + 0.03, b + c + 0.02, TEXT_ALIGN_LEFT, TEXT_ALIGN_BASELINE);
      const double step = (f - 0.01) / (n - 1);
      // The position beside the web's stirrup leg is left out, the last on the left and the first
      // on the right, which is why the label counts n - 1. In the example above the left flange
      // gets bars at x0 + 0.055 and x0 + 0.25, and the skipped one would be at x0 + 0.445.
      for (int32_t i = side == 0 ? 0 : 1; i < (side == 0 ? n - 1 : n); ++i)
        block.AddCircle(start + 0.005 + i * step, b + c + 0.005, 0.005, m_barColor);
    }
  }

  // 5. The top bars of the web: the span group, the cantilever's as above, and the chain's own bent bars.
  const FoundationBarGroup top1 = FoundationSectionGroup(barsOf, CRebarRecord::THROUGH_DIAMETER);
  const FoundationBarGroup top2 = FoundationSectionGroup(chain, CRebarRecord::BENT_DIAMETER);
  if (!top1.IsEmpty()) {
    std::snprintf(text, sizeof text, "%d%s%d", top1.count, m_longitudinalSign, top1.diameter);
    label(x0 + u - 0.03, z, TEXT_ALIGN_RIGHT, TEXT_ALIGN_TOP);
  }
  if (!top2.IsEmpty()) {
    std::snprintf(text, sizeof text, "%d%s%d", top2.count, m_longitudinalSign, top2.diameter);
    label(x0 + u - 0.03, z - sth - 0.01, TEXT_ALIGN_RIGHT, TEXT_ALIGN_TOP);
  }
  // The two groups are labelled apart but drawn as one evenly spaced row with the larger diameter:
  // 4 bars of 16 and 2 of 14 become six circles of radius 0.008. An empty group adds neither count
  // nor diameter.
  const int32_t topCount = (top1.IsEmpty() ? 0 : top1.count) + (top2.IsEmpty() ? 0 : top2.count);
  const int32_t topDiameter = std::max(top1.IsEmpty() ? 0 : top1.diameter, top2.IsEmpty() ? 0 : top2.diameter);
  if (topCount > 0 && topDiameter > 0) {
    const double r = topDiameter * 0.0005;
    const double step = topCount > 1 ? (w - 2 * c - 2 * r) / (topCount - 1) : 0;
    for (int32_t i = 0; i < topCount; ++i) block.AddCircle(x0 + u + c + r + i * step, z - c - r, r, m_barColor);
  }

  // 6. The widths under the section.
  for (double y : {b - 0.1, b - 0.2}) {
    block.AddLine(x0 - 0.05, y, x0 + T + 0.05, y, m_dimensionColor);
    block.AddCircle(x0, y, kFoundationTick, m_dimensionColor);
    block.AddCircle(x0 + T, y, kFoundationTick, m_dimensionColor);
  }
  block.AddLine(x0, b - 0.05, x0, b - 0.25, m_dimensionColor);
  block.AddLine(x0 + T, b - 0.05, x0 + T, b - 0.25, m_dimensionColor);
  dimension(T, x0 + T / 2, b - 0.2 + 0.01, 0);
  // A side without a flange gets no tick and no value, which would otherwise be a 0 on top of the
  // web's edge.
  if (u > 0) {
    block.AddLine(x0 + u, b - 0.05, x0 + u, b - 0.15, m_dimensionColor);
    block.AddCircle(x0 + u, b - 0.1, kFoundationTick, m_dimensionColor);
    dimension(u, x0 + u / 2, b - 0.1 + 0.01, 0);
  }
  if (o > 0) {
    block.AddLine(x0 + u + w, b - 0.05, x0 + u + w, b - 0.15, m_dimensionColor);
    block.AddCircle(x0 + u + w, b - 0.1, kFoundationTick, m_dimensionColor);
    dimension(o, x0 + u + w + o / 2, b - 0.1 + 0.01, 0);
  }
  dimension(w, x0 + u + w / 2, b - 0.1 + 0.01, 0);

  // 7. The heights on the right: the whole height outside, the flanges' and the web's steps inside.
  const double xd1 = x0 + T + 0.1, xd2 = x0 + T + 0.2;
  block.AddLine(xd1, z + 0.05, xd1, b - 0.05, m_dimensionColor);
  block.AddLine(xd2, z + 0.05, xd2, b - 0.05, m_dimensionColor);
  for (double y : {z, b}) {
    block.AddLine(x0 + T + 0.05, y, x0 + T + 0.25, y, m_dimensionColor);
    block.AddCircle(xd1, y, kFoundationTick, m_dimensionColor);
    block.AddCircle(xd2, y, kFoundationTick, m_dimensionColor);
  }
  dimension(h, xd2 - 0.03, z - h / 2, 90);
  // Sorting turns the heights into steps from the bottom up, each written as the difference from
  // the one before. With flanges of 0.3 at the edge and 0.5 at the web in a height of 1.0, the
  // values are 30, 20 and 50. Equal levels are written once, a level of 0 is passed over, and the
  // full height gets no tick because its line is already there.
  double levels[5] = {h1, h2, h, h3, h4};
  std::sort(std::begin(levels), std::end(levels));
  double previous = 0;
  for (double level : levels) {
    if (level == 0) continue;
    if (!FoundationSectionNear(level, h) && !FoundationSectionNear(level, previous)) {
      block.AddLine(x0 + T + 0.05, b + level, x0 + T + 0.15, b + level, m_dimensionColor);
      block.AddCircle(xd1, b + level, kFoundationTick, m_dimensionColor);
    }
    if (!FoundationSectionNear(level, previous)) {
      dimension(level - previous, xd1 - 0.03, b + (level + previous) / 2, 90);
      previous = level;
    }
  }

  // 8. The bars: the stirrup, the flange bar with its legs and hooks, the stirrup's closing hooks.
  const int32_t stirrupGrade = GetStripFootingStirrupSteelGrade();
  const int32_t stirrupDiameter = chain->m_rebars.m_bars.m_values[CRebarRecord::STIRRUP_DIAMETER];
  const int32_t flangeDiameter = chain->m_rebars.m_flangeDiameter;
  const int32_t flangeSpacing = chain->m_rebars.m_flangeSpacing;
  // Only three sides of the stirrup are drawn: its bottom side falls on the flange bar's line,
  // which runs at the same level from edge to edge.
  block.AddLine(xl, z - c, xl, b + c, m_barColor);
  block.AddLine(xr, z - c, xr, b + c, m_barColor);
  block.AddLine(xl, z - c, xr, z - c, m_barColor);
  block.AddLine(x0 + c, b + c, x0 + T - c, b + c, m_barColor);
  block.AddLine(x0 + c, b + c, x0 + c, b + h1 - c, m_barColor);
  block.AddLine(x0 + T - c, b + c, x0 + T - c, b + h4 - c, m_barColor);
  const double legHook = HookExtensionS220(flangeDiameter, GetStripFootingSteelGrade());
  const auto hookLine = [&](double x, double y, double length, double degrees) {
    const double a = degrees * M_PI / 180;
    block.AddLine(x, y, x + length * std::cos(a), y + length * std::sin(a), m_barColor);
  };
  // Both hooks turn down and inwards, the left one at 315 degrees and the right one at 225.
  hookLine(x0 + c, b + h1 - c, legHook, 315);
  hookLine(x0 + T - c, b + h4 - c, legHook, 225);
  const double stirrupHook = StirrupHookLength(stirrupDiameter, stirrupGrade);
  // Sets the stirrup's two closing hooks apart, one along the top side and one down the leg, so
  // that they show as parallel strokes from the same corner. For top bars of 16 the shift is
  // 0.0117 m.
  const double offset = 0.73 * topDiameter * 0.001;
  hookLine(xr - offset, z - c, stirrupHook, 225);
  hookLine(xr, z - c - offset, stirrupHook, 225);

  // 9. The stirrups' inner legs and, under the section, each stirrup unrolled.
  const double W = xr - xl, v = settings.m_doubleStirrupMinWidth;
  // One stirrup below the set width, two from that width, three from twice it. With a limit of
  // 0.4, webs of 0.3, 0.4 and 0.8 get 1, 2 and 3; the tolerance puts a width that rounding left
  // just under a limit in the higher class.
  const int32_t stirrups = w < v - (std::fabs(v) + 1) * 1e-7 ? 1 : w < 2 * v - (std::fabs(2 * v) + 1) * 1e-7 ? 2 : 3;
  for (int32_t k = 1; stirrups > 1 && k <= stirrups; ++k) {
    const double at = xl + k * W / (stirrups + 1);
    block.AddLine(at, z - c, at, b + c, m_barColor);
  }
  const double ys = b - h - 0.5, xs = u == 0 ? xl + 0.3 : xl, height = h - 2 * c;
  const int32_t ribbed = IsRibbedSteel(stirrupGrade) ? 1 : 0;
  const auto shape = [&](int32_t index, double x, double y, double width) {
    block.AddObject(CreateStirrupShape(window, index, x, y, width, height, stirrupHook, m_barColor, m_textColor, sth,
                                       ribbed, 1));
  };
  if (stirrups == 1) {
    shape(0, xs, ys, W);
  } else if (stirrups == 2) {
    // Each of the two covers two thirds of the width and they overlap in the middle third, so
    // their inner sides match the two legs drawn in the section. The second is raised by two text
    // heights to keep the overlapping shapes apart.
    shape(0, xs, ys, 2 * W / 3);
    shape(1, xs + W / 3, ys + 2 * sth, 2 * W / 3);
  } else {
    shape(0, xs, ys, W / 2);
    shape(1, xs + W / 3, ys + 2 * sth, W / 2);
    shape(2, xl + 2 * W / 3, ys, W / 2);
  }

  // 10. The flange bar unrolled.
  if (flangeDiameter != 0 && flangeSpacing != 0) {
    std::snprintf(text, sizeof text, "%s%d/%d", m_flangeSign, flangeDiameter, flangeSpacing);
    block.AddObject(CreateHookedBarShape(window, 1, 0, HookExtensionS220(flangeDiameter, GetFootingFlangeSteelGrade()),
                                         h1 - 2 * c, T - 2 * c, h4 - 2 * c, x0 + c, b - h - 0.7, 0, sth, text,
                                         m_barColor, m_textColor, m_totalColor, 1, 1));
  }

  // 11. The title.
  std::string name;
  GetMemberDisplayName(chain, name);
  block.AddText(name.c_str(), x0, b - h - 0.75, m_textHeight, "Times New Roman", 0, m_nameColor, TEXT_ALIGN_LEFT,
                TEXT_ALIGN_TOP);
  // Ownership passes to the container only here; until then the unique_ptr would delete the
  // unfinished section.
  m_lineContainer->AddObject(section.release());
}
