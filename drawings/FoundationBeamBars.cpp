// The bars the foundation elevations draw along their chains: each chain's web bars with their shape and its stirrup
// mark (its longitudinal bars are in FoundationBeamBarsSpans.cpp), the starter bars of the columns standing on them,
// and the items a measuring run gives the take-off.
#include "drawings/FoundationBeamBars.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "design/Bars.h"
#include "design/Materials.h"
#include "design/Rules.h"
#include "drafting/Block.h"
#include "drawings/FoundationElevation.h"
#include "drawings/RebarShape.h"
#include "drawings/RebarShapeCreators.h"
#include "foundation/Distances.h"
#include "model/DesignSettings.h"
#include "model/DrawObject.h"
#include "model/ElementMeasures.h"
#include "model/MemberRecords.h"
#include "model/TextItem.h"
#include "resources/drawings.h"
#include "structure/BuildingContour.h"
#include "structure/MemberChains.h"
#include "structure/StripFoundation.h"

namespace {

using FR = CRebarRecord;

// Beyond this many levels a broken web-bar choice does not flood the drawing.
constexpr int32_t kFoundationMostWebLevels = 1000;

double FoundationChainLength(const CStripFoundation* chain) {
  if (!chain) return 0;
  Segment2D extent{};
  GetFoundationChainExtent(chain, extent);
  return PointDistance2D(extent.p1, extent.p2);
}

// The number of segments each kind's length counts, after the two hooks.
int32_t FoundationSegmentsOf(int32_t barKind) {
  switch (barKind) {
    case IDS_FOUNDATION_STIRRUP_ITEM:
      return 4;
    case IDS_FOUNDATION_BENT_ITEM:
      return 5;
    case IDS_FOUNDATION_WEB_ITEM:
      return 1;
    case IDS_FOUNDATION_ANCHOR_ITEM:
      return 2;
    default:
      return 3;
  }
}

}  // namespace

void CFoundationBeamBars::DrawSpanBars(CFoundationElevationDrawing& state, double x, int32_t part) {
  const auto& parts = state.m_parts;
  const auto count = static_cast<int32_t>(parts.size());
  if (part < 1 || part + 1 >= count || !state.m_lineBlock || !state.m_lineContainer) return;
  const FoundationElevationPart& chain = parts[static_cast<size_t>(part)];
  CStripFoundation* member = chain.member;
  if (!member) return;
  CBlock& block = *state.m_lineBlock;
  const double c = state.m_foundationCover, L = chain.length, h = chain.height, level = chain.elevation;
  const double Ws = parts[static_cast<size_t>(part) - 1].length, We = parts[static_cast<size_t>(part) + 1].length;
  const bool alternate = ((part - 1) / 2) % 2 == 1;
  const auto& v = member->m_rebars.m_bars.m_values;
  const double K = v[FR::STIRRUP_SPACING] * 0.01;

  FoundationSpanContext s;
  s.member = member;
  s.X = x;
  s.L = L;
  s.h = h;
  s.level = level;
  s.Ws = Ws;
  s.We = We;
  s.alternate = alternate;
  if (part >= 3) {
    const FoundationElevationPart& previous = parts[static_cast<size_t>(part) - 2];
    s.previous = previous.member;
    s.prevL = previous.length;
    s.prevH = previous.height;
    s.prevLevel = previous.elevation;
  }
  if (part < count - 3) {
    const FoundationElevationPart& next = parts[static_cast<size_t>(part) + 2];
    s.next = next.member;
    s.nextL = next.length;
    s.nextH = next.height;
    s.nextLevel = next.elevation;
  }
  DrawTopBars(state, s);
  DrawBottomBars(state, s);

  // The web bars, from the member's top, unless the chain hangs free at one end.
  int32_t webDiameter = 0, levels = 0;
  SelectMemberBars(member, webDiameter, levels);
  levels = std::min(levels, kFoundationMostWebLevels);
  const bool cantilever = IsFoundationRightCantilever(member) || IsFoundationLeftCantilever(member);
  if (!cantilever && webDiameter > 0 && levels > 0) {
    double Es = Ws - c, Ee = We - c;
    if (part >= 3) {
      const FoundationElevationPart& previous = parts[static_cast<size_t>(part) - 2];
      if (IsFoundationLeftCantilever(previous.member))
        Es = previous.length + Ws - c + parts[static_cast<size_t>(part) - 3].length;
    }
    if (part < count - 3) {
      const FoundationElevationPart& next = parts[static_cast<size_t>(part) + 2];
      if (IsFoundationRightCantilever(next.member))
        Ee = We + next.length - c + parts[static_cast<size_t>(part) + 3].length;
    }
    const int32_t grade = GetStripFootingSteelGrade();
    const double dy = h / (levels + 1), k = HookExtensionS220(webDiameter, grade), q = 0.7071 * k;
    const double th = state.m_smallTextHeight;
    char label[32];
    std::snprintf(label, sizeof label, "%d%s%d", 2, state.m_longitudinalSign, webDiameter);
    for (int32_t i = 1; i <= levels; ++i) {
      const double y = level - i * dy;
      block.AddLine(x - Es, y, x + L + Ee, y, state.m_barColor);
      block.AddText(label, x + (K + L) / 2 + 0.03 + 4 * th, y + 0.01, th, "Symbol", 0, state.m_textColor,
                    TEXT_ALIGN_LEFT, TEXT_ALIGN_BASELINE);
      block.AddLine(x - Es, y, x - Es + q, y - q, state.m_barColor);
      block.AddLine(x + L + Ee, y, x + L + Ee - q, y - q, state.m_barColor);
    }
    std::snprintf(label, sizeof label, "%d%s%d", 2 * levels, state.m_longitudinalSign, webDiameter);
    const bool doubleBent = member->HasOption(OPTION_CIFT_PILYE) && v[FR::BENT_COUNT] > 1;
    const double ay = state.m_lowerTextLine - 2 * h - 0.2 - (doubleBent ? 0.1 : 0) - (alternate ? 0.1 : 0);
    const double main = Es + L + Ee;
    state.m_lineContainer->AddObject(CreateHookedBarShape(state.TargetWindow(), 1, 0, k, 0, main, 0, x - Es - 0.1, ay,
                                                          0.1, th, label, state.m_barColor, state.m_textColor,
                                                          state.m_totalColor, 1, 1));
    AddRebarQuantity(state, IDS_FOUNDATION_WEB_ITEM, 2 * levels, webDiameter, member, k, k, {main, -1, -1, -1, -1}, 0,
                     0);
  }

  DrawBentUpBars(state, s);

  // The stirrup mark in the middle of the chain; without a spacing there is nothing to count the stirrups by.
  if (K > 0) {
    const double x0 = x + L / 2 - K / 2, yTop = level - c, yBottom = level - h + c, y = yTop - 0.1;
    block.AddLine(x0, yTop, x0, yBottom, state.m_barColor);
    block.AddLine(x0 + K, yTop, x0 + K, yBottom, state.m_barColor);
    block.AddLine(x0, y, x0 + K, y, state.m_dimensionColor);
    block.AddCircle(x0, y, 0.01, state.m_dimensionColor);
    block.AddCircle(x0 + K, y, 0.01, state.m_dimensionColor);
    char text[48];
    std::snprintf(text, sizeof text, "%ld", std::lround(K * 100));
    block.AddText(text, x0 + K / 2, y, state.m_smallTextHeight, "Times New Roman", 0, state.m_textColor,
                  TEXT_ALIGN_CENTRE, TEXT_ALIGN_BASELINE);
    std::snprintf(text, sizeof text, "%ld%s%d", std::lround(L / K), state.m_stirrupSign, v[FR::STIRRUP_DIAMETER]);
    block.AddText(text, x0 - 0.02, y, state.m_smallTextHeight, "Symbol", 0, state.m_textColor, TEXT_ALIGN_RIGHT,
                  TEXT_ALIGN_BASELINE);
  }
}

void CFoundationBeamBars::AddStirrupQuantity(CFoundationElevationDrawing& state, CStripFoundation* chain) {
  if (!chain || !state.m_results) return;
  const double c = state.m_foundationCover, b = chain->m_thickness, h = chain->m_height;
  const double length = FoundationChainLength(chain);
  const auto& v = chain->m_rebars.m_bars.m_values;
  const double t = v[FR::STIRRUP_SPACING] * 0.01;
  // Without a spacing there is nothing to count the stirrups by.
  if (t > 0) {
    static const CFoundationDesignSettings defaults;
    const double limit = (g_designSettings ? g_designSettings->m_foundation : defaults).m_doubleStirrupMinWidth;
    // One stirrup a place in a narrow web, two side by side in a wider one, three in the widest.
    const int32_t n = b < limit - (std::fabs(limit) + 1) * 1e-7           ? 1
                      : b < 2 * limit - (std::fabs(2 * limit) + 1) * 1e-7 ? 2
                                                                           : 3;
    // Side by side they share the web's width inside the covers, each over two thirds (of two) or half (of three),
    // as the section draws them.
    const double inner = b - 2 * c;
    const double width = n == 1 ? inner : n == 2 ? 2 * inner / 3 : inner / 2;
    const double a = h - 2 * c;
    const double hook = StirrupHookLength(v[FR::STIRRUP_DIAMETER], GetStripFootingStirrupSteelGrade());
    const auto count = static_cast<int32_t>(n * std::clamp(std::round(length / t), 0.0, 1e8));
    AddRebarQuantity(state, IDS_FOUNDATION_STIRRUP_ITEM, count, v[FR::STIRRUP_DIAMETER], chain, hook, hook,
                     {width, a, width, a, -1}, 0, 0);
  }
  // The flange bars across the footing, one a spacing along the chain: over the whole base inside the covers, with
  // a leg up each flange's edge, as the section draws them.
  const int32_t flangeDiameter = chain->m_rebars.m_flangeDiameter, flangeSpacing = chain->m_rebars.m_flangeSpacing;
  if (flangeDiameter > 0 && flangeSpacing > 0) {
    const auto count = static_cast<int32_t>(std::clamp(std::round(length / (flangeSpacing * 0.01)), 0.0, 1e8));
    const double hook = HookExtensionS220(flangeDiameter, GetFootingFlangeSteelGrade());
    AddRebarQuantity(state, IDS_FOUNDATION_FLANGE_ITEM, count, flangeDiameter, chain, hook, hook,
                     {chain->m_underH1 - 2 * c, chain->m_underThickness + b + chain->m_upperThickness - 2 * c,
                      chain->m_upperH1 - 2 * c, -1, -1},
                     0, 0);
  }
}

void CFoundationBeamBars::DrawEndAnchorBar(CFoundationElevationDrawing& state, int32_t face, int32_t orientation,
                                           double x, CStripFoundation* chain, double anchorage, double hook) {
  if (!chain || !state.m_lineBlock) return;
  CBlock& block = *state.m_lineBlock;
  const double c = state.m_foundationCover;
  const double top = chain->m_elevation + 1.5 * anchorage, bottom = chain->m_elevation - chain->m_height + c;
  // The run along the bottom stays inside the member.
  const double run = std::clamp(anchorage, 0.0, std::max(0.0, SegmentLength(chain) - 2 * c));
  const double sign = orientation == 0 ? -1 : 1, side = face == 0 ? -1 : 1;
  const double far = x + sign * run, q = 0.7071 * hook;
  block.AddLine(x, top, x, bottom, state.m_barColor);
  block.AddLine(x, bottom, far, bottom, state.m_barColor);
  block.AddLine(x, top, x + side * q, top - q, state.m_barColor);
  block.AddLine(far, bottom, far - sign * q, bottom + q, state.m_barColor);
}

void CFoundationBeamBars::AddRebarQuantity(CFoundationElevationDrawing& state, int32_t barKind, int32_t count,
                                           int32_t diameter, CStripFoundation* member, double firstHook,
                                           double secondHook, const RebarSegments& segments, double length1,
                                           double length2) {
  if (!state.m_results || !member) return;
  double length = 2 * firstHook + 2 * secondHook;
  const int32_t used = FoundationSegmentsOf(barKind);
  for (int32_t i = 0; i < used; ++i) length += segments[static_cast<size_t>(i)];
  if (barKind == IDS_FOUNDATION_BENT_ITEM) length += length1 + length2;
  AddRebarItem(*state.m_results, member->GetHandle(), barKind, length, diameter, count, firstHook, secondHook,
               segments);
}
