// The bars of strip foundations, chain by chain as for beams: the web's bars of both faces over the chain, the
// support extras shared with the aligned chains, the stirrups with the bent bars carrying a share of the shear, and
// the flange's transverse bars from the soil pressures under each flange.
#include <algorithm>
#include <cmath>
#include <optional>

#include "analysis/FoundationChecks.h"
#include "design/Bars.h"
#include "design/CurrentSettings.h"
#include "design/Materials.h"
#include "design/Rules.h"
#include "design/Section.h"
#include "design/Tolerant.h"
#include "foundation/SaturatedCast.h"
#include "model/DesignSettings.h"
#include "model/Project.h"
#include "structure/LoadCases.h"
#include "structure/MemberChains.h"
#include "structure/StripFoundation.h"

namespace {

using design::AtLeast;
using design::Settings;

// Envelope slots: top at the first end, the second end and the span, then the bottom in the same order.
constexpr size_t kStartTop = 0, kEndTop = 1, kSpanTop = 2, kStartBottom = 3, kEndBottom = 4, kSpanBottom = 5;
// Extra steel below this (cm2) asks no bar.
constexpr double kNoExtra = 0.001;
constexpr int32_t kStripFirstDiameter = 8, kStripLastDiameter = 22;
constexpr double kRadiansPerDegree = 0.01745329252;
// The settlement lines of the strip plate model across the strip: the under-side flange's edge and web face, the
// upper-side web face and flange edge.
constexpr int32_t kUnderEdge = 0, kUnderFace = 1, kUpperFace = 2, kUpperEdge = 3;
// The side codes the flange result keeps: 3 the upper-side flange, 4 the under-side one.
constexpr double kUpperSide = 3, kUnderSide = 4;
// The five doubles of the flange design: moment, combination, side, computed and required steel.
constexpr size_t kFlangeMoment = 0, kFlangeCombination = 1, kFlangeSide = 2, kFlangeSteel = 3, kFlangeRequired = 4;

const CFoundationDesignSettings& Foundation() { return Settings().m_foundation; }

bool UserEdited(const CStripFoundation& strip) { return strip.HasStatus(DESIGN_BARS_FIXED); }
bool IsCantileverSpan(const CStripFoundation& strip) {
  return IsFoundationLeftCantilever(&strip) || IsFoundationRightCantilever(&strip);
}

int32_t& Field(CStripFoundation& strip, int32_t index) {
  return strip.m_rebars.m_bars.m_values[static_cast<size_t>(index)];
}
int32_t Field(const CStripFoundation& strip, int32_t index) {
  return strip.m_rebars.m_bars.m_values[static_cast<size_t>(index)];
}

double GroupArea(const CStripFoundation& strip, int32_t diameterIndex) {
  return BarArea(Field(strip, diameterIndex)) * Field(strip, diameterIndex + 1);
}

void StoreGroup(CStripFoundation& strip, int32_t diameterIndex, int32_t diameter, int32_t count, int32_t layers) {
  Field(strip, diameterIndex) = diameter;
  Field(strip, diameterIndex + 1) = count;
  Field(strip, diameterIndex + 2) = layers;
}

// The web less the covers (m).
double LayerWidth(const CStripFoundation& strip) { return strip.m_thickness - 2 * Foundation().m_cover / 100; }

// The span's design moment, which both span slots keep; an empty slot holds none.
double SpanMoment(const CStripFoundation& strip) {
  const CDesignEntry& top = strip.m_envelope.m_slots[kSpanTop];
  return top.m_combination >= 0 ? top.m_moment : strip.m_envelope.m_slots[kSpanBottom].m_moment;
}

int32_t FirstEnabledStripDiameter(const CBarRow& row) {
  for (int32_t d = kStripFirstDiameter; d <= kStripLastDiameter; ++d)
    if (row.Allows(d)) return d;
  return 0;
}

int32_t LargestEnabled(const CBarRow& row) {
  int32_t largest = 0;
  for (int32_t d = kStripFirstDiameter; d <= kStripLastDiameter; ++d)
    if (row.Allows(d)) largest = d;
  return largest;
}

struct Neighbour {
  CStripFoundation* strip = nullptr;
  double share = 0;
};

// The aligned chains across the supports with their shares of the face; a cantilever leans on its one neighbour at
// both ends.
void FindNeighbours(const CStripFoundation& strip, int32_t face, Neighbour& start, Neighbour& end) {
  start.strip = GetFoundationChainStartAligned(&strip);
  end.strip = GetFoundationChainEndAligned(&strip);
  start.share = StripWidthOverlapRatio(&strip, start.strip, face);
  end.share = StripWidthOverlapRatio(&strip, end.strip, face);
  if (IsFoundationLeftCantilever(&strip)) {
    start = end;
  } else if (IsFoundationRightCantilever(&strip)) {
    end = start;
  }
}

void SelectSupportExtra(CStripFoundation& strip, double width, double required, double provided,
                        int32_t diameterIndex) {
  const double extra = required - provided;
  if (extra <= kNoExtra) return;
  const CBarRow& row = Foundation().m_additionalBars;
  int32_t count = 0, diameter = 0, layers = 0;
  if (!SelectLayeredBars(1, 9999, width, extra, row, count, diameter, layers)) {
    // Nothing fits: the thickest bars the row allows, as many as the steel asks; none without a diameter, nor for a
    // steel no bars cover.
    diameter = LargestEnabled(row);
    const std::optional<int32_t> asked =
        diameter != 0 ? BarCountWithinReach(std::ceil(extra / BarArea(diameter))) : std::nullopt;
    count = asked.value_or(0);
    if (!asked) diameter = 0;
  }
  StoreGroup(strip, diameterIndex, diameter, count, layers);
}

// One set of bars crosses a support: the larger of the two sides' extras serves both; a neighbour whose bars the
// user fixed keeps them.
void ShareSupportExtra(CStripFoundation& strip, int32_t ownIndex, CStripFoundation& neighbour, int32_t theirIndex) {
  if (GroupArea(neighbour, theirIndex) >= GroupArea(strip, ownIndex)) {
    for (int32_t i = 0; i < 3; ++i) Field(strip, ownIndex + i) = Field(neighbour, theirIndex + i);
  } else if (!UserEdited(neighbour)) {
    for (int32_t i = 0; i < 3; ++i) Field(neighbour, theirIndex + i) = Field(strip, ownIndex + i);
  }
}

// The support extras of the first face (the top slots) or of the opposite face (the bottom slots).
void SelectSupportBars(CStripFoundation& strip, bool top) {
  if (!IsFirstFoundationSpan(&strip)) return;
  CDesignEntry& start = strip.m_envelope.m_slots[top ? kStartTop : kStartBottom];
  CDesignEntry& end = strip.m_envelope.m_slots[top ? kEndTop : kEndBottom];
  double startSteel = start.m_steel, endSteel = end.m_steel;
  if (top) {
    ZeroStripStartIfCantilever(strip, startSteel);
    ZeroStripEndIfCantilever(strip, endSteel);
  } else {
    ApplyStripStartSupportMinSteel(strip, startSteel);
    ApplyStripEndSupportMinSteel(strip, endSteel);
  }
  start.m_companion = startSteel;
  end.m_companion = endSteel;
  if (UserEdited(strip)) return;

  Neighbour before, after;
  FindNeighbours(strip, top ? MEMBER_FACE_TOP : MEMBER_FACE_TOP + 1, before, after);
  // A strip foundation is a beam upside down: over its supports the straight bars run along the first face, the
  // erection and bent-up bars along the opposite one, as its elevation draws them and its adequacy check counts them.
  const auto continuing = [top](const CStripFoundation& member) {
    return top ? GroupArea(member, CRebarRecord::STRAIGHT_DIAMETER)
               : GroupArea(member, CRebarRecord::BENT_DIAMETER) + GroupArea(member, CRebarRecord::THROUGH_DIAMETER);
  };
  const auto provided = [&](const Neighbour& n) {
    return continuing(strip) + (n.strip ? n.share * continuing(*n.strip) : 0.0);
  };
  // The opposite face's extras spread over the web and half the flanges.
  const double width = top ? LayerWidth(strip) : (strip.m_upperThickness + strip.m_underThickness) / 2 + LayerWidth(strip);
  const int32_t startIndex = top ? CRebarRecord::LEFT_TOP_DIAMETER : CRebarRecord::LEFT_BOTTOM_DIAMETER;
  const int32_t endIndex = top ? CRebarRecord::RIGHT_TOP_DIAMETER : CRebarRecord::RIGHT_BOTTOM_DIAMETER;
  SelectSupportExtra(strip, width, startSteel, provided(before), startIndex);
  SelectSupportExtra(strip, width, endSteel, provided(after), endIndex);
  if (!IsFoundationLeftCantilever(&strip) && before.strip) ShareSupportExtra(strip, startIndex, *before.strip, endIndex);
  if (!IsFoundationRightCantilever(&strip) && after.strip) ShareSupportExtra(strip, endIndex, *after.strip, startIndex);
}

}  // namespace

// The chain's envelope

void CStripFoundation::UnifyChainEnvelope() {
  if (!IsFirstFoundationSpan(this)) return;
  const CStripFoundation* last = GetLastFoundationSpan(this);
  if (!last || last == this) return;
  CDesignEntry top, bottom;
  const CStripFoundation* span = this;
  // Every span of the chain counts; a ring of spans stops where it comes back.
  for (int32_t guard = 0; span && guard < 10000; ++guard) {
    top.KeepLarger(span->m_envelope.m_slots[kSpanTop]);
    bottom.KeepLarger(span->m_envelope.m_slots[kSpanBottom]);
    if (span == last) break;
    span = GetAdjacentFoundationSpan(1, span);
    if (span == this) break;
  }
  m_envelope.m_slots[kSpanTop] = top;
  m_envelope.m_slots[kSpanBottom] = bottom;
  m_envelope.m_slots[kEndTop] = last->m_envelope.m_slots[kEndTop];
  m_envelope.m_slots[kEndBottom] = last->m_envelope.m_slots[kEndBottom];
}

// Span bars

void CStripFoundation::SelectSpanBars() {
  if (!IsFirstFoundationSpan(this) || IsCantileverSpan(*this)) return;
  CDesignEntry& slot = m_envelope.m_slots[kSpanTop];
  double steel = slot.m_steel;
  if (SpanMoment(*this) > 0) {
    ApplyStripOtherFaceMinSteel(*this, steel);
  } else {
    ApplyStripSpanMinSteel(*this, steel);
  }
  slot.m_companion = steel;
  if (UserEdited(*this)) return;
  const CFoundationDesignSettings& foundation = Foundation();
  SelectSpanMainBars(!HasStatus(DESIGN_QUARTER_RULE) && CanUseBentBars(), LayerWidth(*this), steel,
                     1 - m_bentUpShareMax, 1 - m_bentUpShareMin, foundation.m_straightBars, foundation.m_bentUpBars,
                     m_rebars.m_bars);
}

void CStripFoundation::SelectSpanBarsOtherFace() {
  if (!IsFirstFoundationSpan(this) || IsCantileverSpan(*this)) return;
  CDesignEntry& slot = m_envelope.m_slots[kSpanBottom];
  double steel = slot.m_steel;
  if (SpanMoment(*this) > 0) {
    ApplyStripSpanMinSteel(*this, steel);
  } else {
    ApplyStripOtherFaceMinSteel(*this, steel);
  }
  slot.m_companion = steel;
  if (UserEdited(*this)) return;
  const CFoundationDesignSettings& foundation = Foundation();
  int32_t count = 0, diameter = 0, layers = 0;
  SelectLayeredBars(2, 9999, LayerWidth(*this), steel, foundation.m_assemblyBars, count, diameter, layers);
  // Across the web the bars stand no further apart than the settings' largest spacing; a spacing so small that no
  // web takes the bars it asks fails the selection.
  const std::optional<int32_t> least = BarCountWithinReach(
      std::max(0.0, std::floor((m_thickness * 100 - 2 * foundation.m_cover) / foundation.m_maxAssemblySpacing + 1)));
  if (!least) {
    diameter = count = 0;
    layers = MAX_BAR_LAYERS + 1;
  } else if (diameter != 0 && count < *least) {
    count = *least;
  }
  StoreGroup(*this, CRebarRecord::THROUGH_DIAMETER, diameter, count, layers);
}

// Support bars

void CStripFoundation::SelectStartSupportBars() { SelectSupportBars(*this, true); }

void CStripFoundation::SelectEndSupportBars() { SelectSupportBars(*this, false); }

// Shear

void CStripFoundation::DesignShear(CStripShearReport* report) {
  if (!IsFirstFoundationSpan(this)) return;
  const CFoundationDesignSettings& foundation = Foundation();
  const CStripFoundation* last = GetLastFoundationSpan(this);
  if (!last) last = this;
  double endI[LOAD_CASE_COUNT] = {}, endJ[LOAD_CASE_COUNT] = {};
  for (int32_t c = 0; c < LOAD_CASE_COUNT; ++c) {
    endI[c] = GetResult(0, c);
    endJ[c] = last->GetResult(3, c);
  }
  const CProject* project = GetOpenProject();
  int32_t combination = 0, end = 0;
  const double vd = DesignShearByCode(endI, endJ, project ? project->m_analysisMode : 1, combination, end);

  const double bw = m_thickness * 100, d = m_height * 100 - foundation.m_cover;
  const double fctd = GetStripFootingFctd(), fywd = GetStripFootingStirrupFyd() * 0.001;
  const double vcr = 0.65 * fctd * bw * d;
  const double vc = 0.8 * vcr;
  const double vmax = 0.25 * GetStripFootingFcd() * 0.001 * bw * d;
  // The bent-up bars of the first face carry their vertical share.
  const double bent = BarArea(Field(*this, CRebarRecord::BENT_DIAMETER)) * std::sin(m_bentUpAngle * kRadiansPerDegree) *
                      Field(*this, CRebarRecord::BENT_COUNT) * fywd;
  const double vw = vd - vc / 1000 - bent;
  const double required = fywd > 0 && d > 0 ? std::max(vw / (fywd * d), 0.3 * fctd * 0.001 / fywd * bw) : 0.0;
  if (report) {
    report->m_designShear = vd;
    report->m_crackingShear = vcr;
    report->m_concreteShear = vc;
    report->m_maxShear = vmax;
    report->m_bentShare = bent;
    report->m_stirrupArea = required * 100;
    report->m_combination = combination;
    report->m_end = end;
    return;
  }
  // Only the design judges the section: a report (the sheet's shear page, a filter's VD) leaves the strip as it was.
  if (UserEdited(*this)) return;
  SetStatusFlags(DESIGN_SECTION_INSUFFICIENT, vd > vmax);
  int32_t legs = m_thickness > foundation.m_doubleStirrupMinWidth || HasOption(OPTION_CIFT_ETRIYE) ? 4 : 2;
  int32_t diameter = 0, spacing = 0;
  if (!SelectStirrups(foundation.m_stirrups, legs, required, foundation.m_minStirrupSpacing,
                      foundation.m_maxStirrupSpacing, diameter, spacing)) {
    // Nothing within the limits: the first diameter the row allows at the largest spacing; none without one.
    diameter = FirstEnabledStripDiameter(foundation.m_stirrups);
    spacing = diameter != 0 ? foundation.m_maxStirrupSpacing : 0;
  }
  Field(*this, CRebarRecord::STIRRUP_DIAMETER) = diameter;
  Field(*this, CRebarRecord::STIRRUP_SPACING) = spacing;
}

// The flange

void CStripFoundation::DesignSpan() {
  if (UserEdited(*this)) return;
  CStripRebarRecord& record = m_rebars;
  if (std::fabs(m_upperThickness) <= GEOM_EPS && std::fabs(m_underThickness) <= GEOM_EPS) {
    record.m_design.fill(0);
    record.m_flangeDiameter = record.m_flangeSpacing = 0;
    return;
  }
  const CDesignSettings& settings = Settings();
  const CFoundationDesignSettings& foundation = settings.m_foundation;
  const double bed = settings.m_project.m_subgradeCoefficient;
  // The five kinds of combination, each over the four earthquake cases; the first has no earthquake.
  struct Kind {
    double g, q, e;
  };
  const Kind kinds[5] = {{settings.m_project.m_deadLoadFactor, settings.m_project.m_liveLoadFactor, 0},
                         {1, 1, 1},
                         {1, 1, -1},
                         {0.9, 0, 1},
                         {0.9, 0, -1}};
  struct Side {
    double width, height, code;
    int32_t face, edge;
  };
  // The flange is designed at the web face, over its depth there.
  const Side sides[2] = {{m_upperThickness, m_upperH2, kUpperSide, kUpperFace, kUpperEdge},
                         {m_underThickness, m_underH2, kUnderSide, kUnderFace, kUnderEdge}};
  const double cover = foundation.m_cover;
  const double fyk = GetStripFootingSteelFyk(), fck = GetStripFootingFck();
  const int32_t points = m_settlements.GetPointCount();
  double largest = 0, moment = 0, combination = 0, side = 0;
  for (const Side& s : sides) {
    const double d = s.height * 100 - cover;
    for (int32_t point = 0; point < points; ++point)
      for (int32_t kind = 0; kind < 5; ++kind)
        for (int32_t loadCase = 0; loadCase < 4; ++loadCase) {
          const Kind& k = kinds[kind];
          const auto pressure = [&](int32_t line) {
            return bed * (k.g * m_settlements.Get(line, LOAD_CASE_G, point) +
                          k.q * m_settlements.Get(line, LOAD_CASE_Q, point) +
                          k.e * m_settlements.Get(line, LOAD_CASE_E1 + loadCase, point));
          };
          const double p1 = pressure(s.face), p2 = pressure(s.edge);
          const double low = std::min(p1, p2), high = std::max(p1, p2), L = s.width;
          const double m = L * (high - low) * L / 2 * 2 / 3 + L * low * L / 2;
          const double a = std::fabs(m * 100);
          if (!std::isfinite(m) || !FlexuralSectionDesignable(a, cover, 100, d, 0, 0, fyk, fck)) continue;
          const double steel = DesignFlexuralSectionEntry(a, cover, 100, d, 0, 0, fyk, fck).tension;
          if (!(steel > largest)) continue;
          largest = steel;
          moment = m;
          combination = kind == 0 ? 1 : kind + 1 + 4 * loadCase;
          side = s.code;
        }
  }
  double required = largest;
  ApplyStripDesignMinSteel(*this, required);
  record.m_design[kFlangeMoment] = moment;
  record.m_design[kFlangeCombination] = combination;
  record.m_design[kFlangeSide] = side;
  record.m_design[kFlangeSteel] = largest;
  record.m_design[kFlangeRequired] = required;

  // The largest diameter whose spacing lies within the flange spacings; else the thinnest at the largest spacing.
  const CBarRow& row = foundation.m_flangeBars;
  const double least = foundation.m_minFlangeSpacing, most = foundation.m_maxFlangeSpacing;
  int32_t diameter = 0, spacing = 0;
  for (int32_t d = kStripFirstDiameter; d <= kStripLastDiameter && required > 0; ++d) {
    if (!row.Allows(d)) continue;
    const double s = 100 * BarArea(d) / required;
    if (AtLeast(s, least) && AtLeast(most, s)) {
      diameter = d;
      // Within the tolerance a spacing may pass the largest a setting holds by a little.
      spacing = SaturatedCast<int32_t>(s);
    }
  }
  if (diameter == 0) {
    diameter = FirstEnabledStripDiameter(row);
    spacing = diameter != 0 ? foundation.m_maxFlangeSpacing : 0;
  }
  record.m_flangeDiameter = diameter;
  record.m_flangeSpacing = spacing;
}
