// The design of each member kind over the load combinations: the envelopes and design records that the bar
// selection reads.
#include "design/Runs.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "analysis/FoundationChecks.h"
#include "analysis/foundation/FootingPlate.h"
#include "analysis/slabs/RibSpan.h"
#include "design/CurrentSettings.h"
#include "design/Materials.h"
#include "design/Rules.h"
#include "design/Section.h"
#include "model/DesignSettings.h"
#include "model/ElementMeasures.h"
#include "model/Node.h"
#include "model/Story.h"
#include "shell/DrawingWnd.h"
#include "structure/Beam.h"
#include "structure/Column.h"
#include "structure/LoadCases.h"
#include "structure/SingleFooting.h"
#include "structure/Slab.h"
#include "structure/StripFoundation.h"

namespace {

constexpr double kRunNone = 1.7e200;
constexpr double kAmplification = 1.5;
constexpr double kTolerance = 1e-7;

// Envelope locations.
constexpr int32_t kFirstEnd = 1;
constexpr int32_t kSecondEnd = 2;
constexpr int32_t kSpan = 3;

using design::Settings;

bool Positive(double value) { return std::isfinite(value) && value > 0; }
double Storable(double value) { return std::isfinite(value) ? value : 0; }

struct RunCombination {
  int32_t number = 0;
  double g = 0, q = 0, lateral = 0;
  int32_t lateralCase = 0;

  double Of(double dead, double live, double side) const { return g * dead + q * live + lateral * side; }
  // Combination 1 names case 0 as its lateral case with no factor on it.
  bool IsEarthquake() const { return number >= 2 && lateralCase >= LOAD_CASE_E1 && lateralCase <= LOAD_CASE_E4; }
};

// The combinations the project uses, in ascending order.
std::vector<RunCombination> UsedCombinations() {
  std::vector<RunCombination> used;
  for (int32_t n = 1; n <= LOAD_COMBINATION_COUNT; ++n) {
    if (!IsCombinationUsed(n)) continue;
    RunCombination c;
    c.number = n;
    GetLoadCombination(n, &c.g, &c.q, &c.lateral, &c.lateralCase);
    used.push_back(c);
  }
  return used;
}

double Amplification(const CDrawObject& member) { return member.HasStatus(DESIGN_ON_BEAMS) ? kAmplification : 1; }

// The member's own flexural entry, folded into the envelope at the location.
template <typename Member, typename Entry>
void Fold(CDesignEnvelope& envelope, Member* member, Entry entry, int32_t location, double moment,
          int32_t combination) {
  const FaceDesign faces = entry(member, moment, combination);
  envelope.UpdateIfLarger(location, faces.top, faces.bottom);
}

}  // namespace

// Beams

void DesignBeamEnvelope(CBeam& beam, CDesignEnvelope& envelope) {
  envelope.Reset();
  const double amplification = Amplification(beam);
  // Marking a section insufficient changes nothing the flange is found from: it is found once for all moments.
  const BeamFlange flange = GetBeamBendingFlange(&beam);
  const auto bending = [&flange](CBeam* member, double moment, int32_t combination) {
    return DesignBeamBending(member, moment, combination, flange);
  };
  Fold(envelope, &beam, bending, kSpan, beam.GetMaxSpanMoment() * amplification, 0);
  // The frame's end moments turn the same way at both ends: the second end's sagging is the first end's hogging.
  struct End {
    int32_t row;
    double sign;
    int32_t location;
  };
  const std::vector<RunCombination> used = UsedCombinations();
  for (const End& end : {End{3, 1, kFirstEnd}, End{9, -1, kSecondEnd}})
    for (const RunCombination& c : used) {
      const double force = c.Of(beam.GetResultValue(end.row, LOAD_CASE_G), beam.GetResultValue(end.row, LOAD_CASE_Q),
                                beam.GetResultValue(end.row, c.lateralCase));
      Fold(envelope, &beam, bending, end.location, end.sign * force * amplification, c.number);
    }
}

// Strip foundations

void DesignStripFoundationSection(CStripFoundation& strip, CDesignEnvelope& envelope, double spanFloor) {
  envelope.Reset();
  const CProjectParameters& project = Settings().m_project;
  // The soil pushes up: the foundation's moments are the frame's with the sign turned.
  double span = -(project.m_deadLoadFactor * strip.GetResult(6, LOAD_CASE_G) +
                  project.m_liveLoadFactor * strip.GetResult(6, LOAD_CASE_Q));
  if (span < spanFloor) span = spanFloor;
  Fold(envelope, &strip, DesignStripFoundationBending, kSpan, span, 0);
  const std::vector<RunCombination> used = UsedCombinations();
  for (const auto& [row, location] : {std::pair{1, kFirstEnd}, std::pair{4, kSecondEnd}})
    for (const RunCombination& c : used) {
      const double force = c.Of(strip.GetResult(row, LOAD_CASE_G), strip.GetResult(row, LOAD_CASE_Q),
                                strip.GetResult(row, c.lateralCase));
      Fold(envelope, &strip, DesignStripFoundationBending, location, -force, c.number);
    }
}

// Rib spans

namespace {

// The span moment of one load on a rib: where its shear V1 vanishes inside the span, M1 + V1 t / 2 with t = V1 / w;
// else the larger end moment. A load that is not there (live only) gives none.
double RibLoadSpanMoment(double v1, double m1, double m2, double w, double length, bool noneWithoutLoad) {
  double t = 0;
  if (w != 0) {
    t = v1 / w;
  } else if (v1 != 0) {
    t = v1 > 0 ? kRunNone : -kRunNone;  // the shear never vanishes
  }
  if (!std::isfinite(t) || t > 0 || -t > length) return std::max(-m2, m1);
  if (noneWithoutLoad && std::fabs(w) <= kTolerance) return 0;
  return m1 + 0.5 * v1 * t;
}

}  // namespace

void DesignRibSection(CRibSpan& span) {
  span.m_envelope.Reset();
  const CProjectParameters& project = Settings().m_project;
  const double fg = project.m_deadLoadFactor, fq = project.m_liveLoadFactor;
  const CSlab* slab = span.m_slab;
  double spanMoment = 0;
  if (slab && slab->m_construction == SLAB_RIBBED) {
    // The slab's loads in kg/m2 over the rib spacing in m, and the rib's own web.
    const double spacing = slab->m_rib[1];
    const double wG = span.m_height * span.m_width * project.m_concreteWeight + slab->m_deadLoad * spacing * 0.001;
    const double wQ = slab->m_liveLoad * spacing * 0.001;
    const double mG = RibLoadSpanMoment(span.m_startShear[RIB_DEAD], span.m_startMoment[RIB_DEAD],
                                        span.m_endMoment[RIB_DEAD], wG, span.m_length, false);
    const double mQ = RibLoadSpanMoment(span.m_startShear[RIB_LIVE], span.m_startMoment[RIB_LIVE],
                                        span.m_endMoment[RIB_LIVE], wQ, span.m_length, true);
    spanMoment = fg * mG + fq * mQ;
  } else {
    spanMoment = fg * span.m_spanMoment[RIB_DEAD] + fq * span.m_spanMoment[RIB_LIVE];
  }
  Fold(span.m_envelope, &span, DesignRibBending, kSpan, spanMoment, 0);
  // Ribs carry the slab's gravity loads alone: combination 1 only.
  const double first = fg * span.m_startMoment[RIB_DEAD] + fq * span.m_startMoment[RIB_LIVE];
  const double second = -(fg * span.m_endMoment[RIB_DEAD] + fq * span.m_endMoment[RIB_LIVE]);
  Fold(span.m_envelope, &span, DesignRibBending, kFirstEnd, first, 1);
  Fold(span.m_envelope, &span, DesignRibBending, kSecondEnd, second, 1);
}

// Columns

namespace {

// The sides B1 and B2 (cm) of a rectangular column about its principal axes at the angle; other sections keep their
// stored lengths, which the combination's design replaces by the outline's own.
void ColumnSides(const CColumn& column, double angle, double& b1, double& b2) {
  b1 = column.m_xLength;
  b2 = column.m_yLength;
  if (column.m_columnType != COLUMN_TYPE_RECTANGLE) return;
  const std::vector<Point2D> outline = column.GetOutlinePoints();
  double i1 = 0, i2 = 0, area = 0;
  PolygonInertiaAtAngle(static_cast<int32_t>(outline.size()), outline.data(), angle, i1, i2, area);
  const double a = std::fabs(ColumnSectionArea(&column));
  // A section without a moment about an axis has no side across it: the design refuses it.
  const auto side = [a](double inertia) {
    return std::fabs(inertia) > 0 ? 100 * std::sqrt(a * a * a / (12 * std::fabs(inertia))) : 0.0;
  };
  b1 = side(i1);
  b2 = side(i2);
}

const CStory* StoreyOf(const CDrawObject& member) {
  const auto* window = dynamic_cast<const CDrawingWnd*>(member.GetWindow());
  return window ? window->GetOwnerStory() : nullptr;
}

// The earthquake moment of a skew column: the worst of the case's own with 30 % of either case of the other direction
// added or taken away, either sign.
double SkewEarthquakeMoment(double e, double ea, double eb) {
  const double candidates[8] = {e + 0.3 * ea, e - 0.3 * ea, 0.3 * ea - e, -e - 0.3 * ea,
                                e + 0.3 * eb, e - 0.3 * eb, 0.3 * eb - e, -e - 0.3 * eb};
  double worst = candidates[0];
  for (double candidate : candidates)
    if (std::fabs(candidate) > std::fabs(worst)) worst = candidate;
  return worst;
}

}  // namespace

// An earthquake along either plan axis bends a skew section about both of its principal axes.
bool IsSkewPrincipalAngle(double angle) {
  if (std::fabs(angle) <= kTolerance) return false;
  for (double right : {90.0, 180.0, 270.0})
    if (std::fabs(angle - right) <= (angle + 1) * kTolerance) return false;
  return true;
}

void DesignColumn(CColumn& column, CColumnDesignRecord& record, bool useStoreyFactors) {
  const double angle = column.GetPrincipalAngle();
  const bool skew = IsSkewPrincipalAngle(angle);
  double b1 = 0, b2 = 0;
  ColumnSides(column, angle, b1, b2);
  std::array<double, 4> factors = {1, 1, 1, 1};
  if (useStoreyFactors)
    if (const CStory* story = StoreyOf(column)) factors = story->m_strongColumnRatios;
  record.Reset();
  const std::vector<RunCombination> used = UsedCombinations();
  // A storey factor of 0 or less leaves the earthquake moments without a finite value.
  for (const RunCombination& c : used)
    if (c.IsEarthquake() && !Positive(factors[static_cast<size_t>(c.lateralCase)])) {
      column.SetStatusFlags(DESIGN_SECTION_INSUFFICIENT, true);
      record.m_requiredSteel = 0;
      return;
    }
  const double amplification = Amplification(column);
  struct End {
    int32_t code, moment1, moment2, axial;
  };
  for (const End& end : {End{1, 3, 5, 1}, End{2, 9, 11, 7}})
    for (const RunCombination& c : used) {
      const int32_t rows[3] = {end.moment1, end.moment2, end.axial};
      double values[3] = {};
      for (int32_t i = 0; i < 3; ++i) {
        const int32_t row = rows[i];
        double g = column.GetResultValue(row, LOAD_CASE_G), q = column.GetResultValue(row, LOAD_CASE_Q);
        double e = column.GetResultValue(row, c.lateralCase);
        if (c.IsEarthquake() && i < 2) {
          if (skew) {
            const int32_t other = c.lateralCase < 2 ? 2 : 0;
            e = SkewEarthquakeMoment(e, column.GetResultValue(row, other), column.GetResultValue(row, other + 1));
          }
          e /= factors[static_cast<size_t>(c.lateralCase)];
        }
        g *= amplification;
        q *= amplification;
        e *= amplification;
        values[i] = c.Of(g, q, e);
      }
      CColumnDesignRecord candidate;
      candidate.m_moment1 = values[0];
      candidate.m_moment2 = values[1];
      candidate.m_axialForce = values[2];
      DesignColumnForCombination(&column, end.code, candidate, c.number, angle, b1, b2);
      record.KeepLarger(candidate);
    }
}

void DesignColumnWithWallMoments(CColumn& column, CColumnDesignRecord& record, bool useStoreyFactors,
                                 CDrawObject* stackMember) {
  // The wall moments stand in the result table only while the design reads them.
  struct Restore {
    CColumn& column;
    const CMemberResultTable<12> saved;
    ~Restore() { column.m_results = saved; }
  } restore{column, column.m_results};
  double hw = 0, hcr = 0, lw = 0, moments[8] = {};
  CalcWallCriticalHeight(stackMember ? stackMember : &column, hw, hcr, lw, moments);
  for (int32_t c = 0; c < 4; ++c) {
    column.SetResultValue(3, LOAD_CASE_E1 + c, moments[c]);
    column.SetResultValue(9, LOAD_CASE_E1 + c, moments[4 + c]);
  }
  DesignColumn(column, record, useStoreyFactors);
}

// Tie beams

namespace {

// The share of the columns' axial force a tie beam carries and the least bar (mm) of its four, by earthquake zone and
// soil class; none for any other zone or class.
struct TieRule {
  double share;
  int32_t bar;
};
TieRule TieRuleOf(int32_t zone, int32_t soilClass) {
  static constexpr TieRule kStrong[4] = {{0.06, 14}, {0.08, 16}, {0.10, 16}, {0.12, 18}};
  static constexpr TieRule kWeak[4] = {{0.04, 14}, {0.06, 14}, {0.08, 16}, {0.10, 16}};
  if (soilClass < 1 || soilClass > 4) return {0, 0};
  if (zone == 1 || zone == 2) return kStrong[soilClass - 1];
  if (zone == 3 || zone == 4) return kWeak[soilClass - 1];
  return {0, 0};
}

}  // namespace

void DesignTieBeam(CBeam& tieBeam, CDesignEnvelope& envelope) {
  envelope.Reset();
  // The verdict of an earlier design goes with its envelope.
  tieBeam.SetStatusFlags(DESIGN_SECTION_INSUFFICIENT, false);
  const std::vector<RunCombination> used = UsedCombinations();
  double largest = 0;
  bool finite = true;
  for (int32_t end : {0, 1}) {
    const CNode* node = tieBeam.GetNode(end);
    const auto* column = node ? dynamic_cast<const CColumn*>(node->GetFirstColumn()) : nullptr;
    if (!column) continue;
    for (const RunCombination& c : used) {
      const double axial =
          std::fabs(c.Of(column->GetResultValue(1, LOAD_CASE_G), column->GetResultValue(1, LOAD_CASE_Q),
                         column->GetResultValue(1, c.lateralCase)));
      if (!std::isfinite(axial)) finite = false;
      largest = std::max(largest, Storable(axial));
    }
  }
  const CDesignSettings& settings = Settings();
  const TieRule rule = TieRuleOf(settings.m_project.m_earthquakeZone, settings.m_project.m_soilClass);
  const double force = rule.share * largest;
  CDesignEntry& slot = envelope.m_slots[0];
  slot.m_moment = force;
  const double b1 = tieBeam.m_thickness * 100, b2 = tieBeam.m_height * 100;
  const double fck = GetStripFootingFck() * 0.001, fyk = GetStripFootingSteelFyk() * 0.001;
  const double cover = settings.m_tieBeam.m_cover;
  const bool factors = Positive(GetStripFootingFcd()) && Positive(GetStripFootingSteelFyd());
  double steel = 0;
  if (finite && factors && ColumnSectionDesignable(0, 0, force, b1, b2, fck, fyk, cover))
    steel = ColumnBiaxialSteel(0, 0, force, b1, b2, fck, fyk, cover);
  if (!finite || !factors || !ColumnSectionDesignable(0, 0, force, b1, b2, fck, fyk, cover) || !std::isfinite(steel)) {
    tieBeam.SetStatusFlags(DESIGN_SECTION_INSUFFICIENT, true);
    return;
  }
  if (rule.bar > 0) steel = std::max(steel, 4 * BarArea(rule.bar));
  slot.m_steel = steel;
}

// Single footings

namespace {

// A face of the column on the footing: the points whose pressures load its overhang fully and by half.
struct FootingFace {
  int32_t code;
  int32_t full[2];
  int32_t half[2];
};
constexpr FootingFace kFootingFaces[4] = {
    {0, {0, 3}, {4, 11}},  // negative x
    {1, {6, 9}, {5, 10}},  // positive x
    {3, {0, 9}, {1, 8}},   // positive y
    {4, {3, 6}, {2, 7}},   // negative y
};

double FaceOverhang(const CSingleFooting& footing, int32_t code) {
  switch (code) {
    case 0:
      return footing.GetOverhangXMinus();
    case 1:
      return footing.GetOverhangXPlus();
    case 3:
      return footing.GetOverhangYPlus();
    default:
      return footing.GetOverhangYMinus();
  }
}

}  // namespace

void DesignSingleFooting(CSingleFooting& footing) {
  const CDesignSettings& settings = Settings();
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
  const double cover = settings.m_footing.m_cover;
  // A face moment per metre of face, designed on a strip a metre wide at the mean of the depths.
  const double width = 100;
  const double d = (2 * footing.m_heightByColumn + footing.m_heightBySide) / 3 * 100 - cover;
  const double fyk = GetSingleFootingSteelFyk(), fck = GetSingleFootingFck();
  const bool factors = Positive(GetSingleFootingFcd()) && Positive(GetSingleFootingSteelFyd());
  double overhangs[4] = {};
  for (int32_t f = 0; f < 4; ++f) overhangs[f] = FaceOverhang(footing, kFootingFaces[f].code);
  CFootingRebarRecord& result = footing.m_rebars;
  double largestX = -kRunNone, largestY = -kRunNone;
  for (int32_t kind = 0; kind < 5; ++kind)
    for (int32_t loadCase = 0; loadCase < 4; ++loadCase) {
      const int32_t number = kind == 0 ? 1 : kind + 1 + 4 * loadCase;
      const Kind& k = kinds[kind];
      const auto pressure = [&](int32_t point) {
        return bed *
               (k.g * footing.GetResultValue(point, LOAD_CASE_G) + k.q * footing.GetResultValue(point, LOAD_CASE_Q) +
                k.e * footing.GetResultValue(point, LOAD_CASE_E1 + loadCase));
      };
      for (int32_t f = 0; f < 4; ++f) {
        const FootingFace& face = kFootingFaces[f];
        const double length = overhangs[f];
        const double moment =
            length * length / 6 *
            ((pressure(face.half[0]) + pressure(face.half[1])) / 2 + pressure(face.full[0]) + pressure(face.full[1]));
        const double a = std::fabs(moment * 100);
        double steel = 0;
        if (std::isfinite(moment) && factors && FlexuralSectionDesignable(a, cover, width, d, 0, 0, fyk, fck))
          steel = DesignFlexuralSection(a, cover, width, d, 0, 0, fyk, fck).tension;
        if (!std::isfinite(moment) || !factors || !FlexuralSectionDesignable(a, cover, width, d, 0, 0, fyk, fck) ||
            !std::isfinite(steel)) {
          footing.SetStatusFlags(DESIGN_SECTION_INSUFFICIENT, true);
          steel = 0;
        }
        const bool alongX = face.code < 3;
        double& largest = alongX ? largestX : largestY;
        if (!(steel > largest)) continue;
        largest = steel;
        (alongX ? result.m_mainMoment : result.m_perpendicularMoment) = Storable(moment);
        (alongX ? result.m_mainSteel : result.m_perpendicularSteel) = steel;
        (alongX ? result.m_mainCombination : result.m_perpendicularCombination) = number;
        (alongX ? result.m_mainSide : result.m_perpendicularSide) = face.code;
      }
    }
}

bool AnalyseAndDesignSingleFooting(CSingleFooting& footing) {
  bool analysed = false;
  {
    CFootingPlate plate(footing);
    analysed = plate.Run();
  }
  DesignSingleFooting(footing);
  return analysed;
}
