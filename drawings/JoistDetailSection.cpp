// The dimension chains under a joist line and the cross-section of its first span beside it.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "analysis/slabs/RibSpan.h"
#include "design/Rules.h"
#include "drafting/Block.h"
#include "drawings/JoistDetail.h"
#include "drawings/RebarShape.h"
#include "drawings/RebarShapeCreators.h"
#include "foundation/SaturatedCast.h"
#include "foundation/TextUtils.h"
#include "model/MemberRecords.h"
#include "model/TextItem.h"
#include "structure/MemberNames.h"
#include "structure/Slab.h"

namespace {

// Radius of the small circles that mark dimension ends, shared by the chains and the section.
constexpr double kJoistTick = 0.01;
// Beyond this many levels a broken web-bar height does not flood the section.
constexpr int32_t kJoistMostWebLevels = 1000;

// Counts a value just under the limit as reaching it, so rounding does not drop a rib out of a
// rule. For a limit of 0.5 the slack is 1.5e-7.
bool JoistAtLeast(double value, double limit) { return value >= limit - (std::fabs(limit) + 1) * 1e-7; }

}  // namespace

// Reads a bar group from the span or, with neighbourRule, from the neighbour of a span with a free
// end, so a cantilever shows the bars that run on into it. A start without a beam is tested first,
// so a span free at both ends looks only in direction 1. If no neighbour is found the span's own
// values stand.
JoistBarGroup CJoistDetailGenerator::Group(const CRibSpan* span, int32_t diameterIndex, bool neighbourRule) const {
  if (!span) return {};
  const CRibSpan* source = span;
  if (neighbourRule) {
    const bool startFree = CRibSpan::StartHasNoBeam(span), endFree = CRibSpan::EndHasNoBeam(span);
    const CRibSpan* neighbour = nullptr;
    if (startFree)
      neighbour = CRibSpan::FindAdjacent(1, span, m_spanList);
    else if (endFree)
      neighbour = CRibSpan::FindAdjacent(0, span, m_spanList);
    if (neighbour) source = neighbour;
  }
  const auto& v = source->m_bars.m_values;
  // The count is stored one slot after its diameter, so diameterIndex must name a diameter slot.
  return {v[static_cast<size_t>(diameterIndex) + 1], v[static_cast<size_t>(diameterIndex)]};
}

// Besides drawing, this sets m_shapeTop, from which the shape rows of DrawTopBars, DrawBottomBars,
// DrawWebBars and DrawBentUpBars are placed, so it has to run before DrawSpanBars. Without an
// elevation m_shapeTop keeps its old value.
void CJoistDetailGenerator::DrawDimensionChains() {
  if (!m_elevation) return;
  CBlock& block = *m_elevation;
  block.SetNodeXY(0, 0, 0);
  block.RebuildGeometry();
  block.UpdateFromLinks();
  block.FinishGeometry();
  block.RecomputeExtent();
  // The lowest point is taken before the chains are added, so they do not push themselves down. A
  // minimum that is not finite counts as 0.
  const double m = std::isfinite(block.m_extents.minY) ? block.m_extents.minY : 0;
  const double yA = m - 0.1, yB = m - 0.2;
  char text[64];
  double x = 0;
  for (const JoistElevationItem& item : m_items) {
    // A skipped item does not advance x, so the next one starts where the last drawn one ended.
    if (item.noBeam) continue;
    const double L = item.length;
    for (double y : {yA, yB}) {
      block.AddLine(x, y, x + L, y, m_dimensionColor);
      block.AddCircle(x, y, kJoistTick, m_dimensionColor);
      block.AddCircle(x + L, y, kJoistTick, m_dimensionColor);
    }
    block.AddLine(x, yA + 0.05, x, yB - 0.05, m_dimensionColor);
    block.AddLine(x + L, yA + 0.05, x + L, yB - 0.05, m_dimensionColor);
    // Lengths are in metres and the figures in centimetres: 3.5 is written from 350.0.
    FormatDoubleTrimmed(text, "%6.1f", L * 100);
    for (double y : {yB, yA})
      block.AddText(text, x + L / 2, y + 0.01, m_textHeight, "Times New Roman", 0, m_textColor, TEXT_ALIGN_CENTRE,
                    TEXT_ALIGN_BASELINE);
    x += L;
  }
  // Lower chain, half its tick and a gap of 0.14: with m at -0.5 the shape rows start at -0.89.
  m_shapeTop = m - 0.2 - 0.05 - 0.14;
}

// Builds the section in a block of its own, measured from the rib's top left corner (X0, T). The
// early return comes before m_x is moved, so a skipped section takes no room.
void CJoistDetailGenerator::DrawSection(CRibSpan* first) {
  CDrawingWndModel* window = TargetWindow();
  if (!first || !window || !m_outer) return;
  auto section = std::make_unique<CBlock>(window);
  section->AssignHandle();
  CBlock& block = *section;
  m_x += 0.3;
  const double X0 = m_x, T = LevelOf(first), H = HeightOf(first), W = WidthOf(first), c = m_cover;
  const double th = m_textHeight;
  char text[64];
  const auto label = [&](const JoistBarGroup& group, double x, double y, int32_t horizontal) {
    std::snprintf(text, sizeof text, "%d%s%d", group.count, m_mainSign, group.diameter);
    block.AddText(text, x, y, th, "Symbol", 0, m_textColor, horizontal, TEXT_ALIGN_BASELINE);
  };
  // A row of bars of radius r at y, from the first cover to the last; one bar sits at the first place.
  const auto row = [&](int32_t count, double r, double y) {
    // The spacing is between centres, with the outer bars touching the cover. For W 0.15, c 0.02,
    // r 0.006 and three bars the step is 0.049. The test on count also avoids a division by zero.
    const double step = count > 1 ? (W - 2 * c - 2 * r) / (count - 1) : 0;
    for (int32_t i = 0; i < count; ++i) block.AddCircle(X0 + c + r + i * step, y, r, m_barColor);
  };

  // 1. Web bars: two of 10 mm at each level.
  if (m_webBarHeight > 0 && JoistAtLeast(H, m_webBarHeight)) {
    const int32_t levels = std::min(kJoistMostWebLevels, SaturatedCast<int32_t>(std::floor(H / m_webBarHeight)));
    // One gap more than there are levels keeps the bars off the top and bottom edges. H 0.7 with a
    // web-bar height of 0.3 gives 2 levels, 0.233 apart.
    const double dy = H / (levels + 1);
    for (int32_t i = 1; i <= levels; ++i) {
      const double y = T - i * dy;
      block.AddCircle(X0 + c + 0.005, y, 0.005, m_barColor);
      block.AddCircle(X0 + W - c - 0.005, y, 0.005, m_barColor);
      label({2, 10}, X0 - 0.03, y + 0.005, TEXT_ALIGN_RIGHT);
    }
  }

  // 2. Top bars.
  const JoistBarGroup top = Group(first, CRebarRecord::THROUGH_DIAMETER, true);
  if (!top.IsEmpty()) {
    label(top, X0 + W / 2, T + 0.01, TEXT_ALIGN_CENTRE);
    // Half the diameter, from millimetres to metres: 12 becomes 0.006.
    const double r = top.diameter * 0.0005;
    row(top.count, r, T - c - r);
  }

  // 3. Bottom bars: the straight and the bent-up bars in one row.
  const JoistBarGroup straight = Group(first, CRebarRecord::STRAIGHT_DIAMETER, true);
  // The bent-up bars are always the span's own, while the straight ones may come from the
  // neighbour.
  const JoistBarGroup bent = Group(first, CRebarRecord::BENT_DIAMETER, false);
  if (!straight.IsEmpty()) label(straight, X0 - 0.03, T - H, TEXT_ALIGN_RIGHT);
  if (!bent.IsEmpty()) label(bent, X0 - 0.03, T - H + th + 0.02, TEXT_ALIGN_RIGHT);
  const int32_t bottomCount = (straight.IsEmpty() ? 0 : straight.count) + (bent.IsEmpty() ? 0 : bent.count);
  if (bottomCount > 0) {
    // The larger diameter serves the whole row, so no circle reaches into the cover.
    const double r = std::max(straight.IsEmpty() ? 0 : straight.diameter, bent.IsEmpty() ? 0 : bent.diameter) * 0.0005;
    row(bottomCount, r, T - H + c + r);
  }

  // 4. The outline with the topping on both sides.
  const double S = first->m_slab ? first->m_slab->m_elevation : T;
  const double t = first->m_slab ? first->m_slab->m_thickness : 0;
  block.AddLine(X0, T, X0 + W, T, m_outlineColor);
  block.AddLine(X0, T - H, X0 + W, T - H, m_outlineColor);
  // Each side face is drawn in two pieces, leaving it open between S and S - t where the topping
  // joins the rib.
  block.AddLine(X0, T, X0, S, m_outlineColor);
  block.AddLine(X0, S - t, X0, T - H, m_outlineColor);
  block.AddLine(X0 - 0.15, S, X0, S, m_outlineColor);
  block.AddLine(X0 - 0.15, S - t, X0, S - t, m_outlineColor);
  block.AddLine(X0 + W, T, X0 + W, S, m_outlineColor);
  block.AddLine(X0 + W, S - t, X0 + W, T - H, m_outlineColor);
  block.AddLine(X0 + W, S, X0 + W + 0.15, S, m_outlineColor);
  block.AddLine(X0 + W, S - t, X0 + W + 0.15, S - t, m_outlineColor);

  // 5. The stirrup with its two hooks.
  const double l = X0 + c, r = X0 + W - c, u = T - c, d = T - H + c;
  block.AddLine(l, u, l, d, m_barColor);
  block.AddLine(l, d, r, d, m_barColor);
  block.AddLine(r, d, r, u, m_barColor);
  block.AddLine(r, u, l, u, m_barColor);
  const double k = HookExtensionS220(straight.diameter, m_mainGrade);
  // The square root of one half splits the hook length into equal parts across and down, for a 45
  // degree line.
  const double dm = top.diameter * 0.001, hook = k * std::sqrt(0.5);
  block.AddLine(r - 0.73 * dm, u, r - 0.73 * dm - hook, u - hook, m_barColor);
  block.AddLine(r, u - 0.73 * dm, r - hook, u - 0.73 * dm - hook, m_barColor);

  // 6. Double stirrups in wide ribs.
  const bool twin = JoistAtLeast(W, m_doubleStirrupWidth);
  if (twin)
    for (double f : {1.0 / 3, 2.0 / 3}) block.AddLine(l + f * (W - 2 * c), u, l + f * (W - 2 * c), d, m_barColor);

  // 7. The stirrup shapes.
  const int32_t stirrupDiameter = first->m_bars.m_values[CRebarRecord::STIRRUP_DIAMETER];
  const double stirrupHook = StirrupHookLength(stirrupDiameter, m_stirrupGrade);
  // AddStirrupQuantity uses the same widths and the same limit; change both together, or the steel
  // listed no longer matches the shape drawn.
  const double width = twin ? 2 * (W - 2 * c) / 3 : W;
  const int32_t ribbed = IsRibbedSteel(m_stirrupGrade) ? 1 : 0;
  block.AddObject(CreateStirrupShape(window, 0, X0 + c, T - H - 0.9, width - 2 * c, H - 2 * c, stirrupHook,
                                     m_barColor, m_textColor, th, ribbed, 1));
  if (twin)
    block.AddObject(CreateStirrupShape(window, 0, X0 + c + (W - 2 * c) / 3, T - H - 0.9 + 2 * th, width - 2 * c,
                                       H - 2 * c, stirrupHook, m_barColor, m_textColor, th, ribbed, 1));

  // 8. The name.
  std::string name;
  if (first->m_slab) GetSlabStripDisplayName(first->m_slab, TypicalOf(first), name);
  block.AddText(name.c_str(), X0, T - H - 1.15, m_nameHeight, "Times New Roman", 0, m_nameColor, TEXT_ALIGN_LEFT,
                TEXT_ALIGN_TOP);

  // 9. The width.
  const double yw = T - H - 0.1;
  block.AddLine(X0, yw, X0 + W, yw, m_dimensionColor);
  for (double x : {X0, X0 + W}) {
    block.AddLine(x, T - H - 0.05, x, T - H - 0.15, m_dimensionColor);
    block.AddCircle(x, yw, kJoistTick, m_dimensionColor);
  }
  std::snprintf(text, sizeof text, "%d", RoundedCentimetres(W));
  block.AddText(text, X0 + W / 2, T - H - 0.09, th, "Times New Roman", 0, m_textColor, TEXT_ALIGN_CENTRE,
                TEXT_ALIGN_BASELINE);

  // 10. The height.
  const double xh = X0 + W + 0.25;
  block.AddLine(xh, T, xh, T - H, m_dimensionColor);
  for (double y : {T, T - H}) {
    block.AddLine(xh - 0.05, y, xh + 0.05, y, m_dimensionColor);
    block.AddCircle(xh, y, kJoistTick, m_dimensionColor);
  }
  std::snprintf(text, sizeof text, "%d", RoundedCentimetres(H));
  block.AddText(text, xh - 0.03, T - H / 2, th, "Times New Roman", 90, m_textColor, TEXT_ALIGN_CENTRE,
                TEXT_ALIGN_BASELINE);

  // The block is handed over only when complete; until then the unique_ptr frees it if anything
  // throws.
  m_outer->AddObject(section.release());
}
