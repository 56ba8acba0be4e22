// The bars and stirrups of beams, chain by chain: the chain's first span carries the bars of the whole chain, and a
// bar over a support is shared with the neighbour across it so that it is counted once.
#include <algorithm>
#include <cmath>
#include <optional>

#include "analysis/FoundationChecks.h"
#include "design/Bars.h"
#include "design/CurrentSettings.h"
#include "design/Materials.h"
#include "design/Rules.h"
#include "design/Runs.h"
#include "design/Section.h"
#include "design/Tolerant.h"
#include "foundation/ObjectSetWalk.h"
#include "foundation/SaturatedCast.h"
#include "model/DesignSettings.h"
#include "model/DrawingWndModel.h"
#include "model/ObjectKinds.h"
#include "model/Project.h"
#include "structure/Beam.h"
#include "structure/BuildingContour.h"
#include "structure/LoadCases.h"
#include "structure/MemberChains.h"

namespace {

using design::Settings;

const CBeamDesignSettings& Family(const CBeam& beam) {
  if (beam.GetKind() == KIND_TIE_BEAM) return Settings().m_tieBeam;
  return Settings().m_beam;
}

// Envelope slots: top at the first end, the second end and the span, then the bottom in the same order.
constexpr size_t kStartTop = 0, kEndTop = 1, kSpanTop = 2, kStartBottom = 3, kEndBottom = 4, kSpanBottom = 5;
// Extra steel below this (cm2) asks no bar.
constexpr double kNoExtra = 0.001;
// A chain's later spans have their stations counted on by this per span.
constexpr double kSpanStation = 1000;

bool UserEdited(const CBeam& beam) { return beam.HasStatus(DESIGN_BARS_FIXED); }
bool IsCantileverSpan(const CBeam& beam) { return IsLeftCantilever(&beam) || IsRightCantilever(&beam); }

int32_t& BeamBarsField(CBeam& beam, int32_t index) { return beam.m_rebars.m_values[static_cast<size_t>(index)]; }
int32_t BeamBarsField(const CBeam& beam, int32_t index) { return beam.m_rebars.m_values[static_cast<size_t>(index)]; }

// The area of a group given by the index of its diameter; its count follows.
double GroupArea(const CBeam& beam, int32_t diameterIndex) {
  return BarArea(BeamBarsField(beam, diameterIndex)) * BeamBarsField(beam, diameterIndex + 1);
}

// The layer width of a beam's bars: its web less the covers (m).
double LayerWidth(const CBeam& beam) { return beam.m_thickness - 2 * Family(beam).m_cover / 100; }

void StoreGroup(CBeam& beam, int32_t diameterIndex, int32_t diameter, int32_t count, int32_t layers) {
  BeamBarsField(beam, diameterIndex) = diameter;
  BeamBarsField(beam, diameterIndex + 1) = count;
  BeamBarsField(beam, diameterIndex + 2) = layers;
}

// The steel the span's minimum rules ask of a face: the span rule where that face is in tension under the largest
// span moment, the section rule where it is not.
void ApplySpanFaceMinimum(CBeam& beam, bool faceInTension, double& steel) {
  if (faceInTension) {
    ApplyBeamSpanMinSteel(beam, beam.m_thickness, beam.m_height, steel);
  } else {
    ApplyBeamSectionMinSteel(beam, beam.m_height, beam.m_thickness, steel);
  }
}

// The aligned beam across a support with its share of the beam's width; a cantilever leans on its one neighbour at
// both ends, and a neighbour whose bars anchor in the support between is none.
struct Neighbour {
  CBeam* beam = nullptr;
  double share = 0;
};

void FindNeighbours(const CBeam& beam, int32_t face, Neighbour& start, Neighbour& end) {
  start = {const_cast<CBeam*>(GetChainStartAlignedMember(&beam)), 0};
  end = {const_cast<CBeam*>(GetChainEndAlignedMember(&beam)), 0};
  start.share = BeamWidthOverlapRatio(&beam, start.beam, face);
  end.share = BeamWidthOverlapRatio(&beam, end.beam, face);
  if (IsLeftCantilever(&beam)) {
    start = end;
  } else if (IsRightCantilever(&beam)) {
    end = start;
  }
  if (start.beam && SupportAnchorsBars(start.beam, 1, face)) start = {};
  if (end.beam && SupportAnchorsBars(end.beam, 0, face)) end = {};
}

// The extra bars at a support for the steel the continuing bars leave; nothing for less than a thousandth of a cm2.
void SelectSupportExtra(CBeam& beam, int32_t end, double required, double provided, int32_t diameterIndex) {
  const double extra = required - provided;
  if (extra <= kNoExtra) return;
  const CBarRow& row = Family(beam).m_additionalBars;
  const double width = BeamSupportBarWidth(beam, end) - 2 * Family(beam).m_cover / 100;
  int32_t count = 0, diameter = 0, layers = 0;
  if (!SelectLayeredBars(1, Settings().m_project.m_maxAdditionalBars, width, extra, row, count, diameter, layers)) {
    // Nothing fits: the thickest bars the row allows, as many as the steel asks, or none for a steel no bars cover.
    diameter = 8;
    for (int32_t d = 0; d < BAR_ROW_SIZE; ++d)
      if (row.Allows(d)) diameter = d;
    const std::optional<int32_t> asked = BarCountWithinReach(std::ceil(extra / BarArea(diameter)));
    count = asked.value_or(0);
    if (!asked) diameter = 0;
  }
  StoreGroup(beam, diameterIndex, diameter, count, layers);
}

// The bars over a shared support are one set: the larger of the two sides' extras serves both. A neighbour whose
// bars the user fixed keeps them.
void ShareSupportExtra(CBeam& beam, int32_t ownIndex, CBeam& neighbour, int32_t theirIndex) {
  const double own = GroupArea(beam, ownIndex), theirs = GroupArea(neighbour, theirIndex);
  if (theirs >= own) {
    for (int32_t i = 0; i < 3; ++i) BeamBarsField(beam, ownIndex + i) = BeamBarsField(neighbour, theirIndex + i);
  } else if (!UserEdited(neighbour)) {
    for (int32_t i = 0; i < 3; ++i) BeamBarsField(neighbour, theirIndex + i) = BeamBarsField(beam, ownIndex + i);
  }
}

// The support extras of one face: top (the bars over the supports) or bottom.
void SelectSupportBars(CBeam& beam, bool top) {
  if (!IsFirstSpan(&beam)) return;
  CDesignEnvelope& envelope = beam.m_envelope;
  CDesignEntry& start = envelope.m_slots[top ? kStartTop : kStartBottom];
  CDesignEntry& end = envelope.m_slots[top ? kEndTop : kEndBottom];
  double startSteel = start.m_steel, endSteel = end.m_steel;
  if (top) {
    ApplyBeamStartTopSteel(beam, startSteel);
    ApplyBeamEndTopSteel(beam, endSteel);
  } else {
    ApplyBeamStartBottomSteel(beam, startSteel);
    ApplyBeamEndBottomSteel(beam, endSteel);
  }
  start.m_companion = startSteel;
  end.m_companion = endSteel;
  if (UserEdited(beam)) return;

  const int32_t face = top ? MEMBER_FACE_TOP : MEMBER_FACE_TOP + 1;
  Neighbour before, after;
  FindNeighbours(beam, face, before, after);
  // The bars that run on over a support: the bent-up and top span bars on top, the straight bars below.
  const auto continuing = [top](const CBeam& member) {
    return top ? GroupArea(member, CRebarRecord::BENT_DIAMETER) + GroupArea(member, CRebarRecord::THROUGH_DIAMETER)
               : GroupArea(member, CRebarRecord::STRAIGHT_DIAMETER);
  };
  const auto provided = [&](const Neighbour& n) {
    return continuing(beam) + (n.beam ? n.share * continuing(*n.beam) : 0.0);
  };
  const int32_t startIndex = top ? CRebarRecord::LEFT_TOP_DIAMETER : CRebarRecord::LEFT_BOTTOM_DIAMETER;
  const int32_t endIndex = top ? CRebarRecord::RIGHT_TOP_DIAMETER : CRebarRecord::RIGHT_BOTTOM_DIAMETER;
  SelectSupportExtra(beam, 0, startSteel, provided(before), startIndex);
  SelectSupportExtra(beam, 1, endSteel, provided(after), endIndex);
  if (!IsLeftCantilever(&beam) && before.beam) ShareSupportExtra(beam, startIndex, *before.beam, endIndex);
  if (!IsRightCantilever(&beam) && after.beam) ShareSupportExtra(beam, endIndex, *after.beam, startIndex);
}

// The top span bars for the steel over the layers, raised to the count the largest spacing allows across the web.
void SelectTopSpanBars(CBeam& beam, double steel) {
  const CBeamDesignSettings& family = Family(beam);
  int32_t count = 0, diameter = 0, layers = 0;
  SelectLayeredBars(2, 9999, LayerWidth(beam), steel, family.m_assemblyBars, count, diameter, layers);
  StoreGroup(beam, CRebarRecord::THROUGH_DIAMETER, diameter, count, layers);
}

}  // namespace

// The chain's envelope

void UnifyBeamChainEnvelope(CBeam& beam) {
  if (!IsFirstSpan(&beam)) return;
  const CBeam* last = GetLastSpan(&beam);
  if (last == &beam) return;
  CDesignEntry top, bottom;
  double largest = -1.7e200, station = 0, offset = 0;
  const CBeam* span = &beam;
  // Walks to the chain's end; a ring of spans stops where it comes back.
  for (int32_t guard = 0; span && guard < 10000; ++guard) {
    if (span->GetMaxSpanMoment() > largest) {
      top.KeepLarger(span->m_envelope.m_slots[kSpanTop]);
      bottom.KeepLarger(span->m_envelope.m_slots[kSpanBottom]);
      largest = span->GetMaxSpanMoment();
      station = offset + span->GetMaxSpanMomentPosition();
    }
    if (span == last) break;
    span = GetAdjacentSpan(1, span);
    offset += kSpanStation;
  }
  if (largest > 0) top.Reset();
  CDesignEnvelope& envelope = beam.m_envelope;
  envelope.m_slots[kSpanTop] = top;
  envelope.m_slots[kSpanBottom] = bottom;
  envelope.m_slots[kEndTop] = last->m_envelope.m_slots[kEndTop];
  envelope.m_slots[kEndBottom] = last->m_envelope.m_slots[kEndBottom];
  beam.SetSpanMoments(largest, station, beam.GetZeroMomentFromStart(), beam.GetZeroMomentFromEnd());
}

// Span bars

void SelectBeamSpanBottomBars(CBeam& beam) {
  if (!IsFirstSpan(&beam) || IsCantileverSpan(beam)) return;
  CDesignEntry& slot = beam.m_envelope.m_slots[kSpanBottom];
  double steel = slot.m_steel;
  ApplySpanFaceMinimum(beam, beam.GetMaxSpanMoment() > 0, steel);
  slot.m_companion = steel;
  if (UserEdited(beam)) return;
  const CBeamDesignSettings& family = Family(beam);
  const bool bent = beam.GetKind() != KIND_TIE_BEAM && beam.CanUseBentBars() && beam.m_bentUpRatioMax != 0;
  SelectSpanMainBars(bent, LayerWidth(beam), steel, 1 - beam.m_bentUpRatioMax, 1 - beam.m_bentUpRatioMin,
                     family.m_straightBars, family.m_bentUpBars, beam.m_rebars);
}

void SelectBeamSpanTopBars(CBeam& beam) {
  if (!IsFirstSpan(&beam) || IsCantileverSpan(beam)) return;
  CDesignEntry& slot = beam.m_envelope.m_slots[kSpanTop];
  double steel = slot.m_steel;
  ApplySpanFaceMinimum(beam, !(beam.GetMaxSpanMoment() > 0), steel);
  slot.m_companion = steel;
  if (UserEdited(beam)) return;
  SelectTopSpanBars(beam, steel);
  // Across the web the top bars stand no further apart than the settings' largest spacing; a spacing so small that
  // no web takes the bars it asks fails the selection.
  const CBeamDesignSettings& family = Family(beam);
  const std::optional<int32_t> least = BarCountWithinReach(
      std::max(0.0, std::floor((beam.m_thickness * 100 - 2 * family.m_cover) / family.m_maxAssemblySpacing + 1)));
  if (!least) {
    StoreGroup(beam, CRebarRecord::THROUGH_DIAMETER, 0, 0, MAX_BAR_LAYERS + 1);
    return;
  }
  int32_t& count = BeamBarsField(beam, CRebarRecord::THROUGH_COUNT);
  if (BeamBarsField(beam, CRebarRecord::THROUGH_DIAMETER) != 0 && count < *least) count = *least;
}

// Support bars

void SelectBeamSupportTopBars(CBeam& beam) { SelectSupportBars(beam, true); }

void SelectBeamSupportBottomBars(CBeam& beam) { SelectSupportBars(beam, false); }

void CheckBeamSpanTopMinimum(CBeam& beam) {
  if (!IsFirstSpan(&beam) || IsCantileverSpan(beam) || UserEdited(beam)) return;
  // A third of the bars over the larger support runs on through the span.
  const double bent = GroupArea(beam, CRebarRecord::BENT_DIAMETER);
  const double required = std::max(GroupArea(beam, CRebarRecord::LEFT_TOP_DIAMETER) + bent,
                                   GroupArea(beam, CRebarRecord::RIGHT_TOP_DIAMETER) + bent) /
                          3;
  if (GroupArea(beam, CRebarRecord::THROUGH_DIAMETER) > required) return;
  beam.m_envelope.m_slots[kSpanTop].m_companion = required;
  SelectTopSpanBars(beam, required);
}

double BeamSupportBarWidth(const CBeam& beam, int32_t end) {
  const auto width = [](const CBeam& member) {
    return member.m_thickness + (member.GetFlangeWidth() - member.m_thickness) / 2;
  };
  double w = width(beam);
  const CBeam* aligned = end == 0 ? GetChainStartAlignedMember(&beam) : GetChainEndAlignedMember(&beam);
  if (!aligned) return w;
  if (!design::Same(aligned->m_elevation, beam.m_elevation)) return beam.m_thickness;
  return std::min(w, width(*aligned));
}

// Shear

void CalcBeamCapacityShear(CBeam& beam, CBeamShearReport* report) {
  // The chain's stirrups belong to its first span with its other bars.
  if (!IsFirstSpan(&beam)) return;
  const CDesignSettings& settings = Settings();
  const CBeamDesignSettings& family = Family(beam);
  const bool tie = beam.GetKind() == KIND_TIE_BEAM;
  const CBeam* last = GetLastSpan(&beam);
  // The shear at the first end of the span and at the second end of the chain's last span.
  const int32_t rowI = tie ? 0 : 2, rowJ = tie ? 3 : 8;
  double endI[LOAD_CASE_COUNT] = {}, endJ[LOAD_CASE_COUNT] = {};
  for (int32_t c = 0; c < LOAD_CASE_COUNT; ++c) {
    endI[c] = beam.GetResultValue(rowI, c);
    endJ[c] = last->GetResultValue(rowJ, c);
  }
  const CProject* project = GetOpenProject();
  int32_t combination = 0, end = 0;
  double vd = DesignShearByCode(endI, endJ, project ? project->m_analysisMode : 1, combination, end);

  CBeamShearReport values;
  bool concrete = true;
  const bool capacityDesign = project && project->m_codeEdition != 0 && project->m_ductilityLevel != 0 &&
                              beam.GetKind() == KIND_BEAM && !IsChainFreeAtEnds(&beam) && !IsCantileverSpan(beam);
  if (capacityDesign) {
    const double ln = GetChainClearSpanLength(&beam);
    const double g = settings.m_project.m_deadLoadFactor, q = settings.m_project.m_liveLoadFactor;
    values.m_gravityShears[0] = std::fabs(g * endI[LOAD_CASE_G] + q * endI[LOAD_CASE_Q]);
    values.m_gravityShears[1] = std::fabs(g * endJ[LOAD_CASE_G] + q * endJ[LOAD_CASE_Q]);
    // The plastic moments of both faces at both ends.
    const int32_t places[2] = {BEAM_POSITION_LEFT_SUPPORT, BEAM_POSITION_RIGHT_SUPPORT};
    for (int32_t e = 0; e < 2; ++e) {
      values.m_plasticMoments[2 * e] = 1.4 * CalcBeamMomentCapacity(beam, places[e], BEAM_FACE_TOP, true, false);
      values.m_plasticMoments[2 * e + 1] =
          1.4 * CalcBeamMomentCapacity(beam, places[e], BEAM_FACE_BOTTOM, true, false);
    }
    const double* mp = values.m_plasticMoments;
    const double w = ln > 0 ? std::max(mp[0] + mp[3], mp[1] + mp[2]) / ln : 0.0;
    vd = 0;
    for (int32_t e = 0; e < 2; ++e) {
      const double vdy = values.m_gravityShears[e];
      values.m_capacityShears[e] = std::max(std::fabs(vdy + w), std::fabs(vdy - w));
      vd = std::max(vd, values.m_capacityShears[e]);
    }
    for (int32_t e = 0; e < 2; ++e)
      if (values.m_capacityShears[e] - values.m_gravityShears[e] > vd / 2) concrete = false;
    values.m_resistingShear = vd;
    // The capacity shear of the larger end governs.
    end = values.m_capacityShears[1] > values.m_capacityShears[0] ? 1 : 0;
  }
  values.m_combination = combination;
  values.m_end = end;

  const double bw = beam.m_thickness * 100, d = beam.m_height * 100 - family.m_cover;
  const double fctd = GetBeamFctd(), fcd = GetBeamFcd(), fywd = GetBeamStirrupFyd() * 0.001;
  const double vcr = 0.65 * fctd * bw * d;
  const double vc = 0.8 * vcr;
  const double vmax = 0.25 * fcd * bw * d / 1000;
  const double vw = concrete ? vd - vc / 1000 : vd;
  const double required = fywd > 0 && d > 0 ? std::max(vw / (fywd * d), 0.3 * fctd * 0.001 / fywd * bw) : 0.0;
  if (report) {
    values.m_designShear = vd;
    values.m_crackingShear = vcr;
    values.m_concreteShear = vc;
    values.m_maxShear = vmax;
    values.m_stirrupArea = required * 100;
    *report = values;
    return;
  }
  if (UserEdited(beam)) return;
  beam.SetStatusFlags(DESIGN_SECTION_INSUFFICIENT, vd > vmax);
  int32_t legs = beam.m_thickness > family.m_doubleStirrupMinWidth || beam.HasOption(OPTION_CIFT_ETRIYE) ? 4 : 2;
  int32_t diameter = 0, spacing = 0;
  if (!SelectStirrups(family.m_stirrups, legs, required, family.m_minStirrupSpacing, family.m_maxStirrupSpacing,
                      diameter, spacing)) {
    // Nothing within the limits: the first diameter the row allows at the largest spacing.
    diameter = 0;
    for (int32_t dd = 0; dd < BAR_ROW_SIZE && diameter == 0; ++dd)
      if (family.m_stirrups.Allows(dd)) diameter = dd;
    spacing = diameter != 0 ? SaturatedCast<int32_t>(family.m_maxStirrupSpacing) : 0;
  }
  double limited = spacing / 100.0;
  if (spacing != 0) LimitBeamConfinementSpacing(beam, limited);
  BeamBarsField(beam, CRebarRecord::STIRRUP_DIAMETER) = diameter;
  // The record keeps twice the confinement spacing: the spacing of the span between the confinement zones.
  BeamBarsField(beam, CRebarRecord::STIRRUP_SPACING) = static_cast<int32_t>(std::floor(2 * limited * 100 + 1e-7));
}

void ShareChainShearVerdict(CBeam& beam) {
  const CBeam* first = GetFirstSpan(&beam);
  if (!first || first == &beam) return;
  beam.SetStatusFlags(DESIGN_SECTION_INSUFFICIENT, first->HasStatus(DESIGN_SECTION_INSUFFICIENT));
}

// The storey run

void DesignStoreyBeams(CDrawingWndModel* window) {
  if (!window) return;
  CObjectSet* objects = window->GetObjectTable();
  const auto beams = [objects](auto work) {
    ForEach<CDrawObject>(objects, [&work](CDrawObject* object) {
      if (object->GetKind() != KIND_BEAM || object->GetSubtype() == BEAM_SUBTYPE_PANEL) return;
      if (auto* beam = dynamic_cast<CBeam*>(object)) work(*beam);
    });
  };
  beams([](CBeam& beam) { DesignBeamEnvelope(beam, beam.m_envelope); });
  beams([](CBeam& beam) {
    UnifyBeamChainEnvelope(beam);
    beam.SetStatusFlags(DESIGN_STEEL_ABOVE_MAXIMUM, false);
  });
  beams([](CBeam& beam) {
    if (!UserEdited(beam)) beam.m_rebars.Clear();
    SelectBeamSpanBottomBars(beam);
    SelectBeamSpanTopBars(beam);
  });
  beams([](CBeam& beam) {
    SelectBeamSupportTopBars(beam);
    SelectBeamSupportBottomBars(beam);
  });
  beams([](CBeam& beam) {
    CheckBeamSpanTopMinimum(beam);
    CalcBeamCapacityShear(beam);
  });
  beams([](CBeam& beam) { ShareChainShearVerdict(beam); });
  // The top extras are chosen again for the top span bars the minimum may have grown; a panel's record holds its
  // wall bars in those places and is left alone.
  beams([](CBeam& beam) {
    if (!UserEdited(beam)) beam.m_rebars.ClearGroups2And4();
  });
  beams([](CBeam& beam) { SelectBeamSupportTopBars(beam); });
  beams([](CBeam& beam) {
    beam.SetStatusFlags(DESIGN_TENSION_RATIO, false);
    for (int32_t face : {BEAM_FACE_TOP, BEAM_FACE_BOTTOM})
      for (int32_t position : {BEAM_POSITION_LEFT_SUPPORT, BEAM_POSITION_RIGHT_SUPPORT, BEAM_POSITION_SPAN}) {
        int32_t flags[4] = {};
        CalcBeamMomentCapacity(beam, position, face, true, false, flags);
      }
  });
}
