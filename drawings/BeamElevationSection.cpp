// The cross-section of a beam line's first span beside its elevation: the bars, the stirrup with its hook or the
// double stirrups, the web bars, the slab stubs, the dimensions, the title and the unfolded stirrup; and the rules
// of the bar groups and web bars that the bar layout of every span shares.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "design/Materials.h"
#include "design/Rules.h"
#include "drafting/Block.h"
#include "drawings/BeamElevation.h"
#include "drawings/RebarShape.h"
#include "drawings/RebarShapeCreators.h"
#include "foundation/GeometryRecords.h"
#include "foundation/PolygonOps.h"
#include "model/DesignSettings.h"
#include "model/MemberRecords.h"
#include "model/ObjectKinds.h"
#include "model/TextItem.h"
#include "shell/DrawingWnd.h"
#include "structure/Beam.h"
#include "structure/ClearSpans.h"
#include "structure/MemberChains.h"
#include "structure/MemberNames.h"
#include "structure/NumericHelpers.h"

namespace {

const CDesignSettings& BeamSectionSettings() {
  static const CDesignSettings defaults;
  return g_designSettings ? *g_designSettings : defaults;
}

// Any face of a beam but the top (3) is its bottom.
constexpr int32_t kBeamSectionBottomFace = 0;
constexpr double kBeamSectionDotRadius = 0.01;
// Layers of web bars closer than this (m) take a larger bar; the last digits keep a layer of exactly 15 cm closer.
constexpr double kBeamWebLayerSpacing = 0.150000115;
// The web-bar diameter is enlarged no further once it reaches this (mm).
constexpr int32_t kBeamWebLargestDiameter = 22;

bool BeamSectionRowAllowsAny(const CBarRow& row) {
  return std::any_of(std::begin(row.m_flags), std::end(row.m_flags), [](BYTE flag) { return flag != 0; });
}

}  // namespace

// Shared rules of the bars

BeamBarGroup GetBeamBarGroup(const CBeam* member, int32_t diameterIndex) {
  if (!member || diameterIndex < 0 || diameterIndex + 1 >= CRebarRecord::INT_COUNT) return {};
  const auto& values = member->m_rebars.m_values;
  return {values[static_cast<size_t>(diameterIndex)], values[static_cast<size_t>(diameterIndex) + 1]};
}

const CBeam* GetSpanBarsMember(const CBeam* member) {
  if (!member) return nullptr;
  const CBeam* other = nullptr;
  if (IsRightCantilever(member))
    other = GetChainStartAlignedMember(member);
  else if (IsLeftCantilever(member))
    other = GetChainEndAlignedMember(member);
  return other ? other : member;
}

void FormatBarLabel(char* text, size_t size, int32_t count, LPCSTR sign, int32_t diameter) {
  std::snprintf(text, size, "%d%s%d", count, sign, diameter);
}

void GetBeamWebBars(const CBeam* member, int32_t memberKind, int32_t& layers, int32_t& diameter) {
  layers = diameter = 0;
  if (!member) return;
  const CDesignSettings& settings = BeamSectionSettings();
  const CBeamDesignSettings& own = memberKind == KIND_TIE_BEAM ? settings.m_tieBeam : settings.m_beam;
  const CBarRow& row = settings.m_foundation.m_webBars;
  int32_t d = settings.m_beam.m_webBarDiameter;
  if (d <= 0 || !BeamSectionRowAllowsAny(row)) return;
  const double h = member->m_height, limit = own.m_webBarMinHeight;
  double t = std::ceil((h + 0.0001 - limit) / 0.3);
  const double quarter = GetChainClearSpanLength(member) / 4;
  if (h <= quarter + tol(quarter)) {
    if (h < limit - tol(limit)) t = 0;
  } else {
    // A deep beam carries 0.3 of its largest steel on its sides, in layers at least 15 cm apart.
    const double area =
        0.3 * MaxOf({CalcBeamProvidedSteel(member, MEMBER_PLACE_START, MEMBER_FACE_TOP),
                     CalcBeamProvidedSteel(member, MEMBER_PLACE_END, MEMBER_FACE_TOP),
                     CalcBeamProvidedSteel(member, MEMBER_PLACE_START, kBeamSectionBottomFace),
                     CalcBeamProvidedSteel(member, MEMBER_PLACE_END, kBeamSectionBottomFace)});
    for (;;) {
      const double radius = d / 2.0;
      t = std::ceil(area / (2 * M_PI * radius * radius * 0.01));
      if (h / (t + 1) > kBeamWebLayerSpacing || d >= 21) break;
      int32_t next = 0;
      for (int32_t candidate = d + 1; candidate <= kBeamWebLargestDiameter && !next; ++candidate)
        if (candidate % 2 == 0 && row.Allows(candidate)) next = candidate;
      if (!next) break;
      d = next;
    }
  }
  // No more layers than the section could hold at a millimetre apart: a broken steel figure cannot flood the drawing,
  // and one that is no number draws none.
  const double most = std::min(std::max(0.0, std::floor(h * 1000)), 1e6);
  layers = std::isnan(t) ? 0 : static_cast<int32_t>(std::clamp(t, 0.0, most));
  diameter = d;
}

// The section

void CBeamElevation::DrawSection(const CBeam* member) {
  if (!member || !m_scratchWindow || !m_lineBlock || m_mode != ELEVATION_MODE_LINES) return;
  auto section = std::make_unique<CBlock>(m_scratchWindow);
  CBlock& block = *section;
  m_x += 0.3;
  const double x = m_x, c = m_beamCover, b = member->m_thickness, h = member->m_height, top = member->m_elevation;
  const double small = m_smallTextHeight;
  char text[128];

  // Web bars, two a layer, their labels to the left.
  int32_t layers = 0, webDiameter = 0;
  GetBeamWebBars(member, m_memberKind, layers, webDiameter);
  const double webRadius = (webDiameter / 2) * 0.001;
  for (int32_t k = 1; k <= layers; ++k) {
    const double y = top - k * h / (layers + 1);
    block.AddCircle(x + c + webRadius, y, webRadius, m_barColor);
    block.AddCircle(x + b - c - webRadius, y, webRadius, m_barColor);
    FormatBarLabel(text, sizeof text, 2, m_barSign, webDiameter);
    block.AddText(text, x - 0.03, y + webRadius, small, "Symbol", 0, m_textColor, TEXT_ALIGN_RIGHT,
                  TEXT_ALIGN_BASELINE);
  }

  // A row of n bars of the diameter from the left cover to the right one; one bar stands at the left.
  const auto barRow = [&](int32_t n, int32_t diameter, bool atTop) {
    if (n <= 0 || diameter <= 0) return;
    const double r = diameter * 0.0005;
    const double y = atTop ? top - c - r : top - h + c + r;
    const double step = n > 1 ? (b - 2 * c - 2 * r) / (n - 1) : 0;
    for (int32_t i = 0; i < n; ++i) block.AddCircle(x + c + r + i * step, y, r, m_barColor);
  };
  const CBeam* spanBars = GetSpanBarsMember(member);
  const BeamBarGroup topBars = GetBeamBarGroup(spanBars, CRebarRecord::THROUGH_DIAMETER);
  if (!topBars.IsEmpty()) {
    FormatBarLabel(text, sizeof text, topBars.count, m_barSign, topBars.diameter);
    block.AddText(text, x + b / 2, top + 0.01, small, "Symbol", 0, m_textColor, TEXT_ALIGN_CENTRE,
                  TEXT_ALIGN_BASELINE);
    barRow(topBars.count, topBars.diameter, true);
  }
  const BeamBarGroup straight = GetBeamBarGroup(spanBars, CRebarRecord::STRAIGHT_DIAMETER);
  const BeamBarGroup bent = GetBeamBarGroup(member, CRebarRecord::BENT_DIAMETER);
  int32_t bottomCount = 0, bottomDiameter = 0;
  if (!straight.IsEmpty()) {
    FormatBarLabel(text, sizeof text, straight.count, m_barSign, straight.diameter);
    block.AddText(text, x - 0.03, top - h, small, "Symbol", 0, m_textColor, TEXT_ALIGN_RIGHT, TEXT_ALIGN_BASELINE);
    bottomCount += straight.count;
    bottomDiameter = straight.diameter;
  }
  if (!bent.IsEmpty()) {
    FormatBarLabel(text, sizeof text, bent.count, m_barSign, bent.diameter);
    block.AddText(text, x - 0.03, top - h + small + 0.02, small, "Symbol", 0, m_textColor, TEXT_ALIGN_RIGHT,
                  TEXT_ALIGN_BASELINE);
    bottomCount += bent.count;
    bottomDiameter = std::max(bottomDiameter, bent.diameter);
  }
  barRow(bottomCount, bottomDiameter, false);

  block.AddLine(x, top, x + b, top, m_bodyColor);
  block.AddLine(x, top - h, x + b, top - h, m_bodyColor);

  // The stirrup, closed by its hook at the top right, with two inner legs when the web is wide enough for two.
  const int32_t stirrupGrade = GetBeamStirrupSteelGrade();
  const int32_t stirrupDiameter = member->m_rebars.m_values[CRebarRecord::STIRRUP_DIAMETER];
  const int32_t stirrupSpacing = member->m_rebars.m_values[CRebarRecord::STIRRUP_SPACING];
  const double xl = x + c, xr = x + b - c, yt = top - c, yb = top - h + c, w = xr - xl;
  const CDesignSettings& settings = BeamSectionSettings();
  const double doubleWidth =
      (m_memberKind == KIND_TIE_BEAM ? settings.m_tieBeam : settings.m_beam).m_doubleStirrupMinWidth;
  m_stirrupSets = b >= doubleWidth - tol(doubleWidth) ? 2 : 1;
  const double ys = m_levelBelow - h;
  if (stirrupDiameter > 0) {
    block.AddLine(xl, yt, xl, yb, m_barColor);
    block.AddLine(xl, yb, xr, yb, m_barColor);
    block.AddLine(xr, yb, xr, yt, m_barColor);
    block.AddLine(xr, yt, xl, yt, m_barColor);
    const double hook = HookExtensionS220(std::max(topBars.diameter, 0), stirrupGrade);
    if (hook > 0) {
      const double o = std::max(topBars.diameter, 0) * 0.001 * 0.73;
      const double dx = hook * std::cos(225 * M_PI / 180), dy = hook * std::sin(225 * M_PI / 180);
      block.AddLine(xr - o, yt, xr - o + dx, yt + dy, m_barColor);
      block.AddLine(xr, yt - o, xr + dx, yt - o + dy, m_barColor);
    }
    if (m_stirrupSets == 2)
      for (double at : {xl + w / 3, xl + 2 * w / 3}) block.AddLine(at, yt, at, yb, m_barColor);

    // The stirrup unfolded under the section, one for each set.
    const double stirrupHook = StirrupHookLength(stirrupDiameter, stirrupGrade);
    const int32_t ribbed = IsRibbedSteel(stirrupGrade) ? 1 : 0;
    const double width = m_stirrupSets == 2 ? 2 * w / 3 : w;
    block.AddObject(CreateStirrupShape(m_scratchWindow, 0, xl, ys, width, h - 2 * c, stirrupHook, m_barColor,
                                       m_textColor, small, ribbed, 1));
    if (m_stirrupSets == 2)
      block.AddObject(CreateStirrupShape(m_scratchWindow, 0, xl + w / 3, ys + 2 * small, width, h - 2 * c,
                                         stirrupHook, m_barColor, m_textColor, small, ribbed, 1));
    std::snprintf(text, sizeof text, "%s%d/%d", m_stirrupSign, stirrupDiameter, stirrupSpacing);
    block.AddText(text, xl, ys - 2 * small, small, "Symbol", 0, m_textColor, TEXT_ALIGN_LEFT, TEXT_ALIGN_TOP);
  }

  std::string name;
  GetMemberDisplayName(member, name);
  block.AddText(name.c_str(), x, ys - 0.25, m_labelHeight, "Times New Roman", 0, m_nameColor, TEXT_ALIGN_LEFT,
                TEXT_ALIGN_TOP);

  // The sides: below the slabs beside the web, with the slabs' stubs.
  std::vector<double> levels = {top, top - h};
  bool slabOnRight = false;
  for (int32_t side = 0; side < 2; ++side) {
    const double at = side == 0 ? x : x + b;
    const double stub = side == 0 ? at - 0.15 : at + 0.15;
    const CDrawObject* slab = FindSlabBesideMember(member, side);
    if (!slab) {
      block.AddLine(at, top, at, top - h, m_bodyColor);
      continue;
    }
    const double slabTop = slab->m_elevation, slabBottom = slab->m_elevation - slab->m_thickness;
    block.AddLine(at, top, at, slabTop, m_bodyColor);
    block.AddLine(at, top - h, at, slabBottom, m_bodyColor);
    block.AddLine(at, slabTop, stub, slabTop, m_bodyColor);
    block.AddLine(at, slabBottom, stub, slabBottom, m_bodyColor);
    levels.push_back(slabTop);
    levels.push_back(slabBottom);
    if (side == 1) slabOnRight = true;
  }

  // The width under the section.
  const double yd = top - h - 0.1;
  block.AddLine(x, yd, x + b, yd, m_dimensionColor);
  for (double at : {x, x + b}) {
    block.AddLine(at, yd - 0.05, at, yd + 0.05, m_dimensionColor);
    block.AddCircle(at, yd, kBeamSectionDotRadius, m_dimensionColor);
  }
  std::snprintf(text, sizeof text, "%ld", std::lround(b * 100));
  block.AddText(text, x + b / 2, yd + 0.01, small, "Times New Roman", 0, m_textColor, TEXT_ALIGN_CENTRE,
                TEXT_ALIGN_BASELINE);

  // The depth on the right, in pieces at the slabs' faces.
  const double xd = x + b + 0.1 + (slabOnRight ? 0.15 : 0);
  SortDoubles(levels.data(), static_cast<int32_t>(levels.size()));
  block.AddLine(xd, top, xd, top - h, m_dimensionColor);
  for (size_t i = 0; i < levels.size(); ++i) {
    if (i > 0 && NearlyEqual(levels[i], levels[i - 1], GEOM_EPS)) continue;
    block.AddLine(xd - 0.05, levels[i], xd + 0.05, levels[i], m_dimensionColor);
    block.AddCircle(xd, levels[i], kBeamSectionDotRadius, m_dimensionColor);
  }
  double lower = levels.front();
  for (size_t i = 1; i < levels.size(); ++i) {
    const double upper = levels[i];
    if (NearlyEqual(upper, lower, GEOM_EPS)) continue;
    std::snprintf(text, sizeof text, "%ld", std::lround((upper - lower) * 100));
    block.AddText(text, xd - 0.03, (lower + upper) / 2, small, "Times New Roman", 90, m_textColor, TEXT_ALIGN_CENTRE,
                  TEXT_ALIGN_BASELINE);
    lower = upper;
  }

  m_lineBlock->AddObject(section.release());
}
