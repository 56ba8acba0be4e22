// The minimum and maximum reinforcement of every member family: the least steel the code and the settings ask
// before bars are chosen, and the maxima that mark a member.
#include <algorithm>
#include <cmath>

#include "analysis/AnalysisAbort.h"
#include "analysis/slabs/RibSpan.h"
#include "design/CurrentSettings.h"
#include "design/Materials.h"
#include "design/Rules.h"
#include "design/Tolerant.h"
#include "foundation/TextUtils.h"
#include "model/DesignSettings.h"
#include "model/ElementMeasures.h"
#include "model/Node.h"
#include "model/ObjectKinds.h"
#include "model/Project.h"
#include "resources/design.h"
#include "structure/Beam.h"
#include "structure/BuildingContour.h"
#include "structure/Column.h"
#include "structure/MemberChains.h"
#include "structure/SingleFooting.h"
#include "structure/Slab.h"
#include "structure/StripFoundation.h"

using design::Same;

namespace {

// Two bars of 12 mm, of 10 mm and four of 12 mm: the least bars a beam span, a joist and a strip's opposite face
// carry; a column never has less than 8 cm2.
constexpr double kBeamFloor = 2.26;
constexpr double kRibFloor = 1.56;
constexpr double kStripOtherFaceFloor = 4.52;
constexpr double kColumnFloor = 8.0;
// The steel ratio no section may pass whatever the settings say.
constexpr double kAbsoluteMaxRatio = 0.02;
// Steel at or below this counts as no requirement at all; the rules below compare with it instead
// of with zero, so that rounding residue does not trigger a minimum.
constexpr double kNegligible = 1e-7;

using design::Settings;

// With no project open the 1997 rules apply, and so they do for every edition number but 0.
bool UsesCode1997() {
  const CProject* project = GetOpenProject();
  return !project || project->m_codeEdition != 0;
}

// The minima and the cover of a tie beam come from its own settings; every other kind falls back
// to the beam settings.
const CBeamDesignSettings& BeamFamily(const CBeam& beam) {
  if (beam.GetKind() == KIND_TIE_BEAM) return Settings().m_tieBeam;
  return Settings().m_beam;
}

// The section area (cm2) of width b to the depth h less the cover (cm).
double EffectiveArea(double b, double h, double cover) { return (h - cover / 100) * b * 1e4; }

// A requirement below the tension minimum is raised by a third, at least to the total minimum, at most to the
// tension minimum; a zero requirement stays.
void ApplyOneThirdRule(double& steel, double tensionRatio, double totalRatio, double area) {
  // With a tension minimum of 3 cm2 and a total minimum of 2 cm2, a requirement of 1 becomes 2, 2
  // becomes 2.66, and 2.5 stops at 3 instead of 3.325. One of 3 or more is left alone.
  if (std::fabs(steel) <= kNegligible || steel >= tensionRatio * area) return;
  steel = std::min(std::max(1.33 * steel, totalRatio * area), tensionRatio * area);
}

// Raises the mark but never clears it, so several limits can be tested in turn without one undoing
// another. Steel exactly at the limit is not marked.
void FlagAbove(CDrawObject& member, double steel, double limit) {
  if (steel > limit) member.SetStatusFlags(DESIGN_STEEL_ABOVE_MAXIMUM, true);
}

// The beam's own area and maxima over its own section, as at a support.
double BeamSupportArea(const CBeam& beam) {
  // Thickness and height are in metres, the cover in cm: 0.25 by 0.50 with a cover of 5 gives 0.45
  // * 0.25 * 1e4 = 1125 cm2.
  return EffectiveArea(beam.m_thickness, beam.m_height, BeamFamily(beam).m_cover);
}

// The limits use the cover and ratio of the beam settings for tie beams too, unlike the minima.
// The steel itself is not reduced here, only the member marked.
void FlagBeamMaxima(CBeam& beam, double steel, bool withAbsolute) {
  const CBeamDesignSettings& own = Settings().m_beam;
  const double area = EffectiveArea(beam.m_thickness, beam.m_height, own.m_cover);
  if (withAbsolute) FlagAbove(beam, steel, kAbsoluteMaxRatio * area);
  FlagAbove(beam, steel, own.m_maxRatio * area);
}

void ApplyBeamTopSteel(CBeam& beam, bool cantilever, double& steel) {
  // A cantilever's free end needs no support steel; returning here also keeps it clear of the
  // minima and the maxima check below.
  if (cantilever) {
    steel = 0;
    return;
  }
  // Members whose chain is free at its ends skip both minima, yet their steel is still held
  // against the maxima.
  if (!IsChainFreeAtEnds(&beam)) {
    const double area = BeamSupportArea(beam);
    steel = std::max(steel, BeamFamily(beam).m_minTensionRatio * area);
    if (UsesCode1997()) {
      // The 1997 minimum is the ratio fctd / fyd over the effective area; the test on fyd keeps a
      // missing steel strength from dividing by zero.
      const double fyd = GetBeamSteelFyd();
      if (fyd > 0) steel = std::max(steel, GetBeamFctd() / fyd * area);
    }
  }
  FlagBeamMaxima(beam, steel, true);
}

// In the 1997 code the bottom steel at a support carries a share of the top steel there: half in the two strongest
// earthquake zones, 0.3 in the others.
void ApplyBeamBottomSteel(CBeam& beam, bool cantilever, int32_t place, double& steel) {
  if (cantilever) {
    steel = 0;
    return;
  }
  if (!IsChainFreeAtEnds(&beam) && UsesCode1997()) {
    const int32_t zone = Settings().m_project.m_earthquakeZone;
    const double share = zone <= 2 ? 0.5 : 0.3;
    // The share is taken of the top steel provided at this same place, so the top bars must be
    // settled before this runs. With 8 cm2 on top, zone 2 asks for 4 cm2 below and zone 3 for 2.4.
    steel = std::max(steel, share * CalcBeamProvidedSteel(&beam, place, MEMBER_FACE_TOP));
  }
  FlagBeamMaxima(beam, steel, false);
}

// The thinnest of the through, straight and bent-up bars, each counted only when given.
int32_t ThinnestLongitudinalBar(const CRebarRecord& bars) {
  // A diameter of 0 means the bar is not given. Through 0, straight 16 and bent 14 give 14; with
  // none given the result is 0, which callers must test for.
  int32_t diameter = bars.m_values[CRebarRecord::THROUGH_DIAMETER];
  for (int32_t field : {CRebarRecord::STRAIGHT_DIAMETER, CRebarRecord::BENT_DIAMETER}) {
    const int32_t d = bars.m_values[static_cast<size_t>(field)];
    if (d != 0 && (diameter == 0 || d < diameter)) diameter = d;
  }
  return diameter;
}

double RibArea(double b, double h) {
  const double cover = Settings().m_joist.m_cover / 100;
  return (b - cover) * (h - cover) * 1e4;
}

// Zero steel skips the one-third rule either way, so `strict` matters only for a negative
// requirement: strict sends it straight to the floor, otherwise it is first raised to the total
// minimum.
void ApplyRibRule(double b, double h, double& steel, bool strict) {
  const CJoistDesignSettings& joist = Settings().m_joist;
  const double area = RibArea(b, h);
  if (!strict || steel > kNegligible) ApplyOneThirdRule(steel, joist.m_minTensionRatio, joist.m_minTotalRatio, area);
  steel = std::max(steel, kRibFloor);
}

// Over a beam the rib's own section carries the minimum: its web times its depth, b (h - cover), the section area of
// the other rules, not the narrowed one of the span minimum.
void ApplyRibContinuous(const CRibSpan& span, bool noBeam, double& steel) {
  if (noBeam) {
    steel = 0;
    return;
  }
  const double area = span.m_width * (span.m_height - Settings().m_joist.m_cover / 100) * 1e4;
  // The cap is applied last and therefore wins over both the minimum and the incoming steel.
  steel = std::min(std::max(steel, Settings().m_joist.m_minTensionRatio * area), kAbsoluteMaxRatio * area);
}

double StripArea(const CStripFoundation& strip) {
  return EffectiveArea(strip.m_thickness, strip.m_height, Settings().m_foundation.m_cover);
}

void ApplyStripSupport(const CStripFoundation& strip, bool cantilever, int32_t end, double& steel) {
  if (cantilever) {
    steel = 0;
    return;
  }
  const CNode* node = strip.GetNode(end);
  // The minimum applies only where a column or a panel at another angle holds the strip's end, and
  // only to steel that is really required; elsewhere the value passes unchanged.
  const bool held = node && (node->GetColumnCount() > 0 || HasSkewedPanelAtNode(&strip, node));
  if (!held || steel <= kNegligible) return;
  const double area = StripArea(strip);
  steel = std::min(std::max(steel, Settings().m_foundation.m_minTensionRatio * area), kAbsoluteMaxRatio * area);
}

}  // namespace

// Beams and tie beams

void ApplyBeamSpanMinSteel(CBeam& beam, double b, double h, double& steel) {
  const CBeamDesignSettings& family = BeamFamily(beam);
  ApplyOneThirdRule(steel, family.m_minTensionRatio, family.m_minTotalRatio,
                    EffectiveArea(b, h, family.m_cover));
  // The one-third rule leaves a zero requirement at zero, so this floor is what gives such a span
  // its least bars. It must come before the maxima are tested.
  steel = std::max(steel, kBeamFloor);
  const CBeamDesignSettings& own = Settings().m_beam;
  const double area = EffectiveArea(b, h, own.m_cover);
  FlagAbove(beam, steel, kAbsoluteMaxRatio * area);
  FlagAbove(beam, steel, own.m_maxRatio * area);
}

void ApplyBeamSectionMinSteel(CBeam& beam, double s1, double s2, double& steel) {
  const CBeamDesignSettings& family = BeamFamily(beam);
  const double cover = family.m_cover / 100;
  // A negative requirement is kept out of the one-third rule, which would lift it to the total
  // minimum; it gets the floor alone.
  if (steel > kNegligible)
    ApplyOneThirdRule(steel, family.m_minTensionRatio, family.m_minTotalRatio, (s1 - cover) * (s2 - cover) * 1e4);
  steel = std::max(steel, kBeamFloor);
  const CBeamDesignSettings& own = Settings().m_beam;
  const double ownCover = own.m_cover / 100;
  FlagAbove(beam, steel, kAbsoluteMaxRatio * (s1 - ownCover) * (s2 - ownCover) * 1e4);
  FlagAbove(beam, steel, own.m_maxRatio * s2 * (s1 - ownCover) * 1e4);
}

// The left console option stands for the start of the beam and the right one for its end, in the
// bottom-steel functions and the strip foundations as well.
void ApplyBeamStartTopSteel(CBeam& beam, double& steel) {
  ApplyBeamTopSteel(beam, beam.HasOption(OPTION_LCONSOLE), steel);
}

void ApplyBeamEndTopSteel(CBeam& beam, double& steel) {
  ApplyBeamTopSteel(beam, beam.HasOption(OPTION_RCONSOLE), steel);
}

void ApplyBeamStartBottomSteel(CBeam& beam, double& steel) {
  ApplyBeamBottomSteel(beam, beam.HasOption(OPTION_LCONSOLE), MEMBER_PLACE_START, steel);
}

void ApplyBeamEndBottomSteel(CBeam& beam, double& steel) {
  ApplyBeamBottomSteel(beam, beam.HasOption(OPTION_RCONSOLE), MEMBER_PLACE_END, steel);
}

void ApplyTieBeamMinMaxSteel(CBeam& tieBeam, double b, double h, double& steel) {
  const CTieBeamDesignSettings& tie = Settings().m_tieBeam;
  // The ratios are applied to half the gross section, with no cover taken off. For 0.30 by 0.50
  // the half is 750 cm2, so a maximum ratio of 0.04 allows 30 cm2; a requirement of 35 is marked
  // and cut to 30.
  const double half = b * h * 1e4 / 2;
  steel = std::max(steel, tie.m_minTotalRatio * half);
  // Cleared first, so after the call the mark speaks for this steel only.
  tieBeam.SetStatusFlags(DESIGN_STEEL_ABOVE_MAXIMUM, false);
  if (steel > tie.m_maxRatio * half) {
    tieBeam.SetStatusFlags(DESIGN_STEEL_ABOVE_MAXIMUM, true);
    steel = tie.m_maxRatio * half;
  }
}

// The spacing, in metres, can only shrink. A beam 0.50 deep whose thinnest bar is 12 mm gets the
// least of 0.125, 0.096 and 0.15, so 0.096.
void LimitBeamConfinementSpacing(const CBeam& beam, double& spacing) {
  spacing = std::min(spacing, beam.m_height / 4);
  // A cantilever's bars run on from the span it leans on.
  const CBeam* source = &beam;
  if (IsLeftCantilever(&beam)) {
    source = GetChainEndAlignedMember(&beam);
  } else if (IsRightCantilever(&beam)) {
    source = GetChainStartAlignedMember(&beam);
  }
  // Without a neighbour to lean on, the cantilever's own bars decide.
  if (!source) source = &beam;
  const int32_t diameter = ThinnestLongitudinalBar(source->m_rebars);
  // Bars not yet chosen give a diameter of 0, which would force the spacing to zero if it were not
  // skipped. The 1000.0 turns mm into metres and keeps the division from being an integer one.
  if (diameter != 0) spacing = std::min(spacing, 8 * diameter / 1000.0);
  spacing = std::min(spacing, 0.15);
}

// Joists

void ApplyRibMinSteel(CRibSpan& span, double b, double h, double& steel) {
  ApplyRibRule(b, h, steel, false);
  const double cap = kAbsoluteMaxRatio * RibArea(b, h);
  if (steel > cap) {
    // The mark goes to the slab, which may be absent. It is not cleared here, so a later rib
    // within its limit does not wipe out the mark of an earlier one.
    if (span.m_slab) span.m_slab->SetStatusFlags(DESIGN_STEEL_ABOVE_MAXIMUM, true);
    steel = cap;
  }
}

// The same floor and cap without marking the slab, for callers that only need the figure; a
// negative requirement gets the floor alone.
void ApplyRibMinSteelQuiet(const CRibSpan&, double b, double h, double& steel) {
  ApplyRibRule(b, h, steel, true);
  steel = std::min(steel, kAbsoluteMaxRatio * RibArea(b, h));
}

void ApplyRibStartContinuousMin(const CRibSpan& span, double& steel) {
  ApplyRibContinuous(span, CRibSpan::StartHasNoBeam(&span), steel);
}

void ApplyRibEndContinuousMin(const CRibSpan& span, double& steel) {
  ApplyRibContinuous(span, CRibSpan::EndHasNoBeam(&span), steel);
}

// Strip foundations

void ApplyStripSpanMinSteel(CStripFoundation& strip, double& steel) {
  const CFoundationDesignSettings& foundation = Settings().m_foundation;
  // Kept because the next step may raise `steel` from zero, and the one-third rule must answer to
  // the requirement as it came in.
  const double incoming = steel;
  const CRebarRecord& bars = strip.m_rebars.m_bars;
  const auto group = [&](int32_t diameter) {
    const auto d = static_cast<size_t>(diameter);
    // The bar count sits in the field right after its diameter, so the order of the record's
    // fields matters here.
    return BarArea(bars.m_values[d]) * bars.m_values[d + 1];
  };
  // At least a quarter of the straight and bent-up bars already in the strip: 12 cm2 of them ask
  // for 3 cm2.
  steel = std::max(steel, (group(CRebarRecord::STRAIGHT_DIAMETER) + group(CRebarRecord::BENT_DIAMETER)) / 4);
  const double area = StripArea(strip);
  if (incoming > kNegligible)
    ApplyOneThirdRule(steel, foundation.m_minTensionRatio, foundation.m_minTotalRatio, area);
  // The cap comes after the floor, so a very small section may end below 2.26 cm2.
  steel = std::min(std::max(steel, kBeamFloor), kAbsoluteMaxRatio * area);
}

void ApplyStripOtherFaceMinSteel(CStripFoundation& strip, double& steel) {
  const CFoundationDesignSettings& foundation = Settings().m_foundation;
  const double incoming = steel;
  const double area = StripArea(strip);
  ApplyOneThirdRule(steel, foundation.m_minTensionRatio, foundation.m_minTotalRatio, area);
  strip.SetStatusFlags(DESIGN_QUARTER_RULE, false);
  // The quarter rule is judged by the requirement as it came in. A zero stays zero through the
  // division and gets its steel from the floor below; a negative one has first been raised to the
  // total minimum, of which a quarter is left.
  if (incoming <= kNegligible) {
    steel /= 4;
    strip.SetStatusFlags(DESIGN_QUARTER_RULE, true);
  }
  steel = std::min(std::max(steel, kStripOtherFaceFloor), kAbsoluteMaxRatio * area);
}

void ApplyStripStartSupportMinSteel(const CStripFoundation& strip, double& steel) {
  ApplyStripSupport(strip, strip.HasOption(OPTION_LCONSOLE), 0, steel);
}

void ApplyStripEndSupportMinSteel(const CStripFoundation& strip, double& steel) {
  ApplyStripSupport(strip, strip.HasOption(OPTION_RCONSOLE), 1, steel);
}

void ZeroStripStartIfCantilever(const CStripFoundation& strip, double& steel) {
  if (strip.HasOption(OPTION_LCONSOLE)) steel = 0;
}

void ZeroStripEndIfCantilever(const CStripFoundation& strip, double& steel) {
  if (strip.HasOption(OPTION_RCONSOLE)) steel = 0;
}

void ApplyStripDesignMinSteel(const CStripFoundation& strip, double& steel) {
  const CFoundationDesignSettings& foundation = Settings().m_foundation;
  // The mean of the two heights, turned into cm, less the cover. Heights of 0.30 and 0.50 with a
  // cover of 5 give 35 cm; a ratio of 0.002 over a width of 100 cm then asks for 7 cm2.
  const double depth = (strip.m_upperH1 + strip.m_underH1) / 2 * 100 - foundation.m_cover;
  steel = std::max(steel, depth * foundation.m_minFlangeRatio * 100);
}

// Columns and walls

double CColumn::GetMinSteel() const {
  // The section area is in m2. At a ratio of 0.01, a 0.30 by 0.30 column needs 9 cm2, while 0.25
  // by 0.30 would need 7.5 and gets the floor of 8.
  return std::max(ColumnSectionArea(this) * 1e4 * Settings().m_column.m_minRatio, kColumnFloor);
}

void ApplyColumnMinMaxSteel(CColumn& column, double& steel) {
  const CColumnDesignSettings& settings = Settings().m_column;
  const double area = ColumnSectionArea(&column) * 1e4;
  steel = std::max(steel, area * settings.m_minRatio);
  column.SetStatusFlags(DESIGN_STEEL_ABOVE_MAXIMUM, false);
  FlagAbove(column, steel, settings.m_maxRatio * area);
  // The floor follows the maximum check, so a small column is not marked merely because the floor
  // lifted its steel.
  steel = std::max(steel, kColumnFloor);
}

void ApplyPanelWebMinSteel(CDrawObject& member, double b, double h, double& steel) {
  const CPanelDesignSettings& panel = Settings().m_panel;
  const double area = b * h * 1e4;
  steel = std::max(steel, panel.m_minRatio * area);
  // An old mark is dropped before the test; steel over the maximum is marked but not cut, unlike
  // in a tie beam.
  member.SetStatusFlags(DESIGN_STEEL_ABOVE_MAXIMUM, false);
  FlagAbove(member, steel, panel.m_maxRatio * area);
}

void ApplyPanelEndMinSteel(const CDrawObject& member, double b, double h, double& endSteel, double& webSteel) {
  const CPanelDesignSettings& panel = Settings().m_panel;
  const double area = b * h * 1e4;
  // Only slender walls get an end-zone minimum, doubled below the critical height; in other walls
  // `endSteel` stays as it came. At a ratio of 0.001, a 0.25 by 3.00 wall asks 7.5 cm2, or 15
  // below that height. The web minimum holds for both.
  if (IsSlenderWall(&member)) {
    const double ratio = panel.m_minEndZoneRatio * (IsBelowWallCriticalHeight(&member) ? 2 : 1);
    endSteel = std::max(endSteel, ratio * area);
  }
  webSteel = std::max(webSteel, panel.m_minWebRatio * area);
}

// Slabs and footings

void ApplySlabMinSteel(double& steel, const CSlab& slab, const CSlabStrip& strip) {
  const CSlabDesignSettings& settings = CSlab::GetDesignSettings(&slab);
  // A ratio times this depth gives cm2 per metre of width.
  const double depth = (slab.m_thickness * 100 - settings.m_cover) * 100;
  // The strip's working shape picks the ratio; in each known case the steel can only rise.
  switch (strip.GetWorkingShape()) {
    case 1:
      steel = std::max(steel, settings.m_minMainRatio * depth);
      break;
    case 2:
      steel = std::max(steel, settings.m_minJoistRatio * depth);
      break;
    case 3:
      steel = std::max(steel, settings.m_minSecondaryRatio * depth);
      break;
    case 4:
      // Here the steel must also reach a fifth of the minimum of shape 2. With ratios of 0.0005
      // and 0.003 and a depth figure of 1300, the fifth decides: 0.78 against 0.65 cm2.
      steel = std::max({steel, settings.m_minJoistOtherRatio * depth, 0.2 * settings.m_minJoistRatio * depth});
      break;
    default: {
      char text[RES_STRING_SIZE * 2];
      // An unknown shape has no minimum: the user is told the storey and slab, and the steel is
      // left as it was.
      FormatResString(text, sizeof text, IDS_SLAB_WORKING_SHAPE_UNKNOWN, StoreyNameOf(slab.GetWindow()),
                      slab.m_entityId);
      ShowMessageText(text, MB_ICONINFORMATION);
      break;
    }
  }
}

void ApplyFootingMinSteel(const CSingleFooting& footing, double& steel) {
  const CFootingDesignSettings& settings = Settings().m_footing;
  // A height of 0.50 m at the column with a cover of 5 leaves 45 cm; at a ratio of 0.002 that is 9
  // cm2 per metre of width.
  steel = std::max(steel, (footing.m_heightByColumn * 100 - settings.m_cover) * settings.m_minRatio * 100);
}

void RaiseToMinimums(double& value, double minimum1, double minimum2) {
  // The result never falls below 0.02, even when both minimums are zero.
  value = std::max({value, 0.02, minimum1, minimum2});
}

// Panels stand in the node's beam list as beams with a subtype of their own. One running in line
// with the member does not count, so the member cannot match itself; a null member or node gives
// false.
bool HasSkewedPanelAtNode(const CDrawObject* member, const CNode* node) {
  if (!member || !node) return false;
  for (int32_t i = 0; i < node->GetMemberCount(NODE_LIST_BEAMS); ++i) {
    const CDrawObject* other = node->MemberAt(NODE_LIST_BEAMS, i);
    if (other && other->GetKind() == KIND_BEAM && other->GetSubtype() == BEAM_SUBTYPE_PANEL &&
        !Same(other->m_planAngle, member->m_planAngle))
      return true;
  }
  return false;
}
