// The bars and stirrups of the rib spans of ribbed and waffle slabs. They follow the beams' rules with the rib's
// differences: a fixed share window for bent-up bars, one 12 mm bar where no extra bar fits, stirrups without the
// concrete's share, and a span without a beam at an end that takes the bars of the span it continues.
#include <algorithm>
#include <cmath>

#include "analysis/FoundationChecks.h"
#include "analysis/slabs/RibSpan.h"
#include "design/Bars.h"
#include "design/CurrentSettings.h"
#include "design/Materials.h"
#include "design/Rules.h"
#include "design/Tolerant.h"
#include "foundation/LinkedList.h"
#include "foundation/SaturatedCast.h"
#include "model/DesignSettings.h"
#include "model/ElementMeasures.h"
#include "model/Project.h"
#include "structure/LoadCases.h"
#include "structure/Slab.h"

namespace {

using design::Settings;

// Envelope slots, as the beams': top at the first end, the second end and the span, then the bottom likewise.
constexpr size_t kRibStartTop = 0, kRibEndTop = 1, kRibSpanTop = 2, kRibStartBottom = 3, kRibEndBottom = 4, kRibSpanBottom = 5;
// Extra steel below this (cm2) asks no bar.
constexpr double kRibNoExtra = 0.001;
// The straight bars' share of the span's bottom steel when bent-up bars join them; the beam settings do not apply.
constexpr double kStraightShareLow = 0.5, kStraightShareHigh = 0.7;
// What an extra that fits nowhere gets.
constexpr int32_t kFallbackDiameter = 12;

const CJoistDesignSettings& Joist() { return Settings().m_joist; }

int32_t& Field(CRibSpan& span, int32_t index) { return span.m_bars.m_values[static_cast<size_t>(index)]; }
int32_t Field(const CRibSpan& span, int32_t index) { return span.m_bars.m_values[static_cast<size_t>(index)]; }

double GroupArea(const CRibSpan& span, int32_t diameterIndex) {
  return BarArea(Field(span, diameterIndex)) * Field(span, diameterIndex + 1);
}

void StoreGroup(CRibSpan& span, int32_t diameterIndex, int32_t diameter, int32_t count, int32_t layers) {
  Field(span, diameterIndex) = diameter;
  Field(span, diameterIndex + 1) = count;
  Field(span, diameterIndex + 2) = layers;
}

// The web less the covers (m).
double LayerWidth(const CRibSpan& span) { return span.m_width - 2 * Joist().m_cover / 100; }

// The span and minimum steps leave a span that hangs free at an end to the span it continues.
bool HasFreeEnd(const CRibSpan& span) { return CRibSpan::StartHasNoBeam(&span) || CRibSpan::EndHasNoBeam(&span); }

// The span's design moment, which both span slots keep; an empty slot holds none.
double SpanMoment(const CRibSpan& span) {
  const CDesignEntry& bottom = span.m_envelope.m_slots[kRibSpanBottom];
  return bottom.m_combination >= 0 ? bottom.m_moment : span.m_envelope.m_slots[kRibSpanTop].m_moment;
}

void SelectTopSpanBars(CRibSpan& span, double steel) {
  int32_t count = 0, diameter = 0, layers = 0;
  SelectLayeredBars(2, 9999, LayerWidth(span), steel, Joist().m_assemblyBars, count, diameter, layers);
  StoreGroup(span, CRebarRecord::THROUGH_DIAMETER, diameter, count, layers);
}

struct RibNeighbour {
  CRibSpan* span = nullptr;
  double share = 0;
};

// The spans across both supports with their shares; a span free at one end leans on the other end's neighbour at
// both.
void FindNeighbours(const CRibSpan& span, const CLinkedList& spans, RibNeighbour& start, RibNeighbour& end) {
  start.span = CRibSpan::GetNeighbourAtStart(&span, spans);
  end.span = CRibSpan::GetNeighbourAtEnd(&span, spans);
  start.share = RibSpansContinuous(&span, start.span);
  end.share = RibSpansContinuous(&span, end.span);
  if (CRibSpan::StartHasNoBeam(&span)) {
    start = end;
  } else if (CRibSpan::EndHasNoBeam(&span)) {
    end = start;
  }
}

void SelectSupportExtra(CRibSpan& span, double required, double provided, int32_t diameterIndex) {
  const double extra = required - provided;
  if (extra <= kRibNoExtra) return;
  int32_t count = 0, diameter = 0, layers = 0;
  if (!SelectLayeredBars(1, 9999, LayerWidth(span), extra, Joist().m_additionalBars, count, diameter, layers)) {
    // The rib's own answer when nothing fits: one bar of 12 mm, enabled or not.
    diameter = kFallbackDiameter;
    count = 1;
    layers = 1;
  }
  StoreGroup(span, diameterIndex, diameter, count, layers);
}

// One set of bars crosses a support: the larger of the two sides' extras serves both.
void ShareSupportExtra(CRibSpan& span, int32_t ownIndex, CRibSpan& neighbour, int32_t theirIndex) {
  if (GroupArea(neighbour, theirIndex) >= GroupArea(span, ownIndex)) {
    for (int32_t i = 0; i < 3; ++i) Field(span, ownIndex + i) = Field(neighbour, theirIndex + i);
  } else {
    for (int32_t i = 0; i < 3; ++i) Field(neighbour, theirIndex + i) = Field(span, ownIndex + i);
  }
}

// The support extras of one face: the top over the beams, or the bottom.
void SelectSupportBars(CRibSpan& span, const CLinkedList& spans, bool top) {
  CDesignEntry& start = span.m_envelope.m_slots[top ? kRibStartTop : kRibStartBottom];
  CDesignEntry& end = span.m_envelope.m_slots[top ? kRibEndTop : kRibEndBottom];
  double startSteel = start.m_steel, endSteel = end.m_steel;
  if (top) {
    ApplyRibStartContinuousMin(span, startSteel);
    ApplyRibEndContinuousMin(span, endSteel);
  }
  start.m_companion = startSteel;
  end.m_companion = endSteel;

  RibNeighbour before, after;
  FindNeighbours(span, spans, before, after);
  // The bars that run on over a support: the bent-up and top span bars on top, the straight bars below.
  const auto continuing = [top](const CRibSpan& member) {
    return top ? GroupArea(member, CRebarRecord::BENT_DIAMETER) + GroupArea(member, CRebarRecord::THROUGH_DIAMETER)
               : GroupArea(member, CRebarRecord::STRAIGHT_DIAMETER);
  };
  const auto provided = [&](const RibNeighbour& n) {
    return continuing(span) + (n.span ? n.share * continuing(*n.span) : 0.0);
  };
  const int32_t startIndex = top ? CRebarRecord::LEFT_TOP_DIAMETER : CRebarRecord::LEFT_BOTTOM_DIAMETER;
  const int32_t endIndex = top ? CRebarRecord::RIGHT_TOP_DIAMETER : CRebarRecord::RIGHT_BOTTOM_DIAMETER;
  SelectSupportExtra(span, startSteel, provided(before), startIndex);
  SelectSupportExtra(span, endSteel, provided(after), endIndex);
  if (!CRibSpan::StartHasNoBeam(&span) && before.span) ShareSupportExtra(span, startIndex, *before.span, endIndex);
  if (!CRibSpan::EndHasNoBeam(&span) && after.span) ShareSupportExtra(span, endIndex, *after.span, startIndex);
}

// The level of a rib span is its slab's.
double Level(const CRibSpan& span) { return span.m_slab ? span.m_slab->m_elevation : 0.0; }

}  // namespace

int32_t RibSpansContinuous(const CRibSpan* a, const CRibSpan* b) {
  if (!a || !b || !design::Same(Level(*a), Level(*b))) return 0;
  for (const Point2D& p : {a->m_start, a->m_end})
    for (const Point2D& q : {b->m_start, b->m_end})
      if (PointsEqual2D(p, q)) return 1;
  return 0;
}

// Span bars

void CRibSpan::SelectSpanBottomBars(const CLinkedList& spans) {
  if (HasFreeEnd(*this)) return;
  CDesignEntry& slot = m_envelope.m_slots[kRibSpanBottom];
  double steel = slot.m_steel;
  if (SpanMoment(*this) > 0) {
    ApplyRibMinSteel(*this, m_width, m_height, steel);
  } else {
    ApplyRibMinSteelQuiet(*this, m_width, m_height, steel);
  }
  slot.m_companion = steel;
  SelectSpanMainBars(CanUseBentBars(spans), LayerWidth(*this), steel, kStraightShareLow, kStraightShareHigh,
                     Joist().m_straightBars, Joist().m_bentUpBars, m_bars);
}

void CRibSpan::SelectSpanTopBars() {
  if (HasFreeEnd(*this)) return;
  CDesignEntry& slot = m_envelope.m_slots[kRibSpanTop];
  double steel = slot.m_steel;
  if (SpanMoment(*this) > 0) {
    ApplyRibMinSteelQuiet(*this, m_width, m_height, steel);
  } else {
    ApplyRibMinSteel(*this, m_width, m_height, steel);
  }
  slot.m_companion = steel;
  SelectTopSpanBars(*this, steel);
}

// Support bars

void CRibSpan::SelectSupportTopBars(const CLinkedList& spans) { SelectSupportBars(*this, spans, true); }

void CRibSpan::SelectSupportBottomBars(const CLinkedList& spans) { SelectSupportBars(*this, spans, false); }

// Shear

void CRibSpan::DesignShear(CRibShearReport* report) {
  double endI[LOAD_CASE_COUNT] = {}, endJ[LOAD_CASE_COUNT] = {};
  endI[LOAD_CASE_G] = m_startShear[RIB_DEAD];
  endI[LOAD_CASE_Q] = m_startShear[RIB_LIVE];
  endJ[LOAD_CASE_G] = m_endShear[RIB_DEAD];
  endJ[LOAD_CASE_Q] = m_endShear[RIB_LIVE];
  const CProject* project = GetOpenProject();
  int32_t combination = 0, end = 0;
  const double vd = DesignShearByCode(endI, endJ, project ? project->m_analysisMode : 1, combination, end);

  const CJoistDesignSettings& joist = Joist();
  const int32_t system = m_slab ? m_slab->m_construction : SLAB_PLAIN;
  const double bw = m_width * 100, d = m_height * 100 - joist.m_cover;
  const double fctd = GetSlabFctd(), fywd = GetRibStirrupFyd(system) * 0.001;
  const double vcr = 0.65 * fctd * bw * d;
  // A rib's concrete share is reported but not taken off the shear.
  const double vc = 0.8 * vcr;
  const double required = fywd > 0 && d > 0 ? std::max(vd / (fywd * d), 0.3 * fctd * 0.001 / fywd * bw) : 0.0;
  const double vmax = 0.25 * GetSlabFcd() * 0.001 * bw * d;
  if (report) {
    report->m_designShear = vd;
    report->m_crackingShear = vcr;
    report->m_concreteShear = vc;
    report->m_maxShear = vmax;
    report->m_stirrupArea = required * 100;
    report->m_combination = combination;
    report->m_end = end;
    return;
  }
  int32_t legs = 2, diameter = 0, spacing = 0;
  if (!SelectStirrups(joist.m_stirrups, legs, required, joist.m_minStirrupSpacing, joist.m_maxStirrupSpacing,
                      diameter, spacing)) {
    // Nothing within the limits: the first diameter the row allows (none: 0) at the largest spacing.
    diameter = 0;
    for (int32_t dd = 0; dd < BAR_ROW_SIZE && diameter == 0; ++dd)
      if (joist.m_stirrups.Allows(dd)) diameter = dd;
    spacing = SaturatedCast<int32_t>(joist.m_maxStirrupSpacing);
  }
  Field(*this, CRebarRecord::STIRRUP_DIAMETER) = diameter;
  Field(*this, CRebarRecord::STIRRUP_SPACING) = spacing;
}

// Free ends and the top minimum

void CRibSpan::CopyEndBarsFromNeighbour(const CLinkedList& spans) {
  const CRibSpan* source = nullptr;
  if (StartHasNoBeam(this)) source = GetNeighbourAtEnd(this, spans);
  if (EndHasNoBeam(this)) source = GetNeighbourAtStart(this, spans);
  if (!source) return;
  for (int32_t index : {CRebarRecord::STRAIGHT_DIAMETER, CRebarRecord::STRAIGHT_COUNT, CRebarRecord::THROUGH_DIAMETER,
                        CRebarRecord::THROUGH_COUNT})
    Field(*this, index) = Field(*source, index);
  Field(*this, CRebarRecord::BENT_DIAMETER) = 0;
  Field(*this, CRebarRecord::BENT_COUNT) = 0;
}

void CRibSpan::CheckMinimumSteel() {
  if (HasFreeEnd(*this)) return;
  // A third of the bars over the larger support runs on through the span.
  const double bent = GroupArea(*this, CRebarRecord::BENT_DIAMETER);
  const double required = std::max(GroupArea(*this, CRebarRecord::LEFT_TOP_DIAMETER) + bent,
                                   GroupArea(*this, CRebarRecord::RIGHT_TOP_DIAMETER) + bent) /
                          3;
  if (GroupArea(*this, CRebarRecord::THROUGH_DIAMETER) > required) return;
  m_envelope.m_slots[kRibSpanTop].m_companion = required;
  SelectTopSpanBars(*this, required);
}
