// What the filter's keywords mean for each member family, and the matchers the design sheets build their lists with.
#include "design/FilterValues.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "analysis/FoundationChecks.h"
#include "design/Bars.h"
#include "design/FilterCondition.h"
#include "design/Materials.h"
#include "design/Rules.h"
#include "model/DesignSettings.h"
#include "model/ElementMeasures.h"
#include "model/MemberRecords.h"
#include "platform/win32.h"
#include "structure/Beam.h"
#include "structure/Column.h"
#include "structure/PanelColumn.h"
#include "structure/StripFoundation.h"

namespace {

// No NaN or infinity ever reaches a comparison: a member that gives none counts as 0.
double Finite(double value) { return std::isfinite(value) ? value : 0.0; }

double Flag(bool set) { return set ? 1.0 : 0.0; }

// A number is its value, a keyword what the family makes of it, anything else 0.
template <typename KeywordValue>
double OperandValue(const char* operand, KeywordValue keywordValue) {
  if (!operand) return 0;
  if (IsFilterNumber(operand)) return AtofC(operand);
  const FilterKeyword keyword = FindFilterKeyword(operand);
  return keyword == FILTER_NO_KEYWORD ? 0.0 : Finite(keywordValue(keyword));
}

// Provided steel (cm2) over a section of width by height (m): a plain ratio, 0 for a section without area.
double SteelRatio(double steel, double width, double height) {
  const double area = width * height * 10000;
  return area > 0 && std::isfinite(area) ? steel / area : 0.0;
}

constexpr int32_t kBottomFace = MEMBER_FACE_TOP + 1;

// Where along the member and on which face a PUR keyword measures: UST is face 3, ALT the other one.
bool SteelPlace(FilterKeyword keyword, int32_t& place, int32_t& face) {
  switch (keyword) {
    case FILTER_PUR_ACK_ALT:
      place = MEMBER_PLACE_SPAN, face = kBottomFace;
      return true;
    case FILTER_PUR_ACK_UST:
      place = MEMBER_PLACE_SPAN, face = MEMBER_FACE_TOP;
      return true;
    case FILTER_PUR_SOL_ALT:
      place = MEMBER_PLACE_START, face = kBottomFace;
      return true;
    case FILTER_PUR_SOL_UST:
      place = MEMBER_PLACE_START, face = MEMBER_FACE_TOP;
      return true;
    case FILTER_PUR_SAG_ALT:
      place = MEMBER_PLACE_END, face = kBottomFace;
      return true;
    case FILTER_PUR_SAG_UST:
      place = MEMBER_PLACE_END, face = MEMBER_FACE_TOP;
      return true;
    default:
      return false;
  }
}

// The envelope slot of a MOM keyword (left top, right top, span top, left bottom, right bottom, span bottom); -1 for
// any other keyword.
int32_t MomentSlot(FilterKeyword keyword) {
  switch (keyword) {
    case FILTER_MOM_SOL_UST:
      return 0;
    case FILTER_MOM_SAG_UST:
      return 1;
    case FILTER_MOM_ACK_UST:
      return 2;
    case FILTER_MOM_SOL_ALT:
      return 3;
    case FILTER_MOM_SAG_ALT:
      return 4;
    case FILTER_MOM_ACK_ALT:
      return 5;
    default:
      return -1;
  }
}

// The bar group counts of a beam or strip foundation record.
struct BarCounts {
  explicit BarCounts(const CRebarRecord& bars)
      : straight(bars.m_values[CRebarRecord::STRAIGHT_COUNT]),
        bent(bars.m_values[CRebarRecord::BENT_COUNT]),
        through(bars.m_values[CRebarRecord::THROUGH_COUNT]),
        leftTop(bars.m_values[CRebarRecord::LEFT_TOP_COUNT]),
        leftBottom(bars.m_values[CRebarRecord::LEFT_BOTTOM_COUNT]),
        rightTop(bars.m_values[CRebarRecord::RIGHT_TOP_COUNT]),
        rightBottom(bars.m_values[CRebarRecord::RIGHT_BOTTOM_COUNT]) {}
  // Düz, Pilye, Montaj, Sol Üst, Sol Alt, Sağ Üst, Sağ Alt.
  double straight, bent, through, leftTop, leftBottom, rightTop, rightBottom;
};

// The keywords beams and strip foundations read alike: sizes, console options, PILYE, DUZ, the ILV extras and the
// envelope moments. False for any other keyword.
bool CommonLinearValue(const CDrawObject& member, double height, const BarCounts& n, const CDesignEnvelope& envelope,
                       FilterKeyword keyword, double& value) {
  if (const int32_t slot = MomentSlot(keyword); slot >= 0) {
    value = envelope.m_slots[static_cast<size_t>(slot)].m_moment;
    return true;
  }
  switch (keyword) {
    case FILTER_B:
      value = member.m_thickness * 100;
      return true;
    case FILTER_H:
      value = height * 100;
      return true;
    case FILTER_KULKON:
      value = Flag(member.HasOption(OPTION_USERCONSOLE));
      return true;
    case FILTER_SOLKON:
      value = Flag(member.HasOption(OPTION_LCONSOLE));
      return true;
    case FILTER_SAGKON:
      value = Flag(member.HasOption(OPTION_RCONSOLE));
      return true;
    case FILTER_PILYE:
      value = n.bent;
      return true;
    case FILTER_DUZ:
      value = n.straight;
      return true;
    case FILTER_ILV_SOL_UST:
      value = n.leftTop;
      return true;
    case FILTER_ILV_SOL_ALT:
      value = n.leftBottom;
      return true;
    case FILTER_ILV_SAG_UST:
      value = n.rightTop;
      return true;
    case FILTER_ILV_SAG_ALT:
      value = n.rightBottom;
      return true;
    default:
      return false;
  }
}

// Beams

double BeamKeywordValue(CBeam& beam, FilterKeyword keyword) {
  const BarCounts n(beam.m_rebars);
  double value = 0;
  if (CommonLinearValue(beam, beam.m_height, n, beam.m_envelope, keyword, value)) return value;
  int32_t place = 0, face = 0;
  if (SteelPlace(keyword, place, face))
    return SteelRatio(CalcBeamProvidedSteel(&beam, place, face), beam.m_thickness, beam.m_height);
  switch (keyword) {
    case FILTER_OLUMSUZ:
      return Flag(beam.HasStatus(DESIGN_SECTION_INSUFFICIENT | DESIGN_STEEL_ABOVE_MAXIMUM));
    case FILTER_VD: {
      // The shear design in its reporting form leaves the beam as it is.
      CBeamShearReport report;
      CalcBeamCapacityShear(beam, &report);
      return std::max(std::fabs(report.m_capacityShears[0]), std::fabs(report.m_capacityShears[1]));
    }
    case FILTER_ADT_ACK_ALT:
      return n.straight + n.bent;
    case FILTER_ADT_ACK_UST:
      return n.through;
    case FILTER_ADT_SOL_ALT:
      return n.leftBottom + n.bent + n.straight;
    case FILTER_ADT_SOL_UST:
      return n.leftTop + n.through;
    case FILTER_ADT_SAG_ALT:
      return n.rightBottom + n.bent + n.straight;
    case FILTER_ADT_SAG_UST:
      return n.rightTop + n.through;
    case FILTER_EKSIKAS:
      return Flag(beam.IsUnderReinforced());
    default:
      return 0;
  }
}

// Strip foundations: an upturned beam, whose span bars lie at the top and whose erection bars at the bottom.

double StripKeywordValue(CStripFoundation& strip, FilterKeyword keyword) {
  const BarCounts n(strip.m_rebars.m_bars);
  double value = 0;
  if (CommonLinearValue(strip, strip.m_height, n, strip.m_envelope, keyword, value)) return value;
  int32_t place = 0, face = 0;
  if (SteelPlace(keyword, place, face))
    return SteelRatio(CalcStripProvidedSteel(&strip, place, face), strip.m_thickness, strip.m_height);
  switch (keyword) {
    case FILTER_OLUMSUZ:
      return Flag(strip.HasStatus(DESIGN_STEEL_ABOVE_MAXIMUM | DESIGN_SECTION_INSUFFICIENT | DESIGN_SOIL_STRESS_UNSAFE));
    case FILTER_VD: {
      CStripShearReport report;
      strip.DesignShear(&report);
      return report.m_designShear;
    }
    case FILTER_ADT_ACK_ALT:
      return n.through;
    case FILTER_ADT_ACK_UST:
      return n.bent + n.straight;
    case FILTER_ADT_SOL_ALT:
      return n.leftBottom + n.through;
    case FILTER_ADT_SAG_ALT:
      return n.rightBottom + n.through;
    case FILTER_ADT_SOL_UST:
      return n.leftTop + n.bent + n.straight;
    case FILTER_ADT_SAG_UST:
      return n.rightTop + n.bent + n.straight;
    case FILTER_MAXZGER: {
      double smallest = 0, largest = 0, largestMean = 0;
      CheckStripFoundationSoilStress(strip, &smallest, &largest, &largestMean);
      return largest;
    }
    case FILTER_ZEMGER:
      return g_designSettings->m_project.m_allowableSoilStress;
    default:
      return 0;
  }
}

// Columns: sizes, steel and hinge states of the column (a panel's temporary column), flags of the member itself.

double ColumnKeywordValue(CColumn& column, const CDrawObject& own, FilterKeyword keyword) {
  const CColumnDesignRecord& design = column.m_design;
  const auto& bars = column.m_rebars.m_values;
  // Ac in cm2; a section without area gives every ratio 0.
  const double ac = ColumnSectionArea(&column) * 10000;
  const auto perMille = [ac](double steel) { return ac > 0 ? steel / (ac / 1000) : 0.0; };
  switch (keyword) {
    case FILTER_B:
      return column.m_xLength * 100;
    case FILTER_H:
      return column.m_yLength * 100;
    case FILTER_OLUMSUZ:
      return Flag(own.HasStatus(DESIGN_AXIAL_FORCE_LIMIT | DESIGN_STEEL_ABOVE_MAXIMUM | DESIGN_SECTION_INSUFFICIENT |
                                DESIGN_JOINT_SHEAR));
    case FILTER_BIRLESIM:
      return Flag(own.HasStatus(DESIGN_JOINT_SHEAR));
    case FILTER_KISA:
      return Flag(own.HasOption(OPTION_SHORTCOL));
    case FILTER_VD:
      return std::max(std::fabs(design.m_capacityShear1), std::fabs(design.m_capacityShear2));
    case FILTER_SGPUR:
      // A column the design never reached has no calculated steel.
      return design.m_requiredSteel < 0 ? 0.0 : perMille(design.m_requiredSteel);
    case FILTER_PUR:
      return perMille(BarArea(bars[CColumnRebarRecord::CORNER_DIAMETER]) * bars[CColumnRebarRecord::CORNER_COUNT] +
                      BarArea(bars[CColumnRebarRecord::SIDE_DIAMETER]) * bars[CColumnRebarRecord::SIDE_COUNT]);
    case FILTER_ACFCK:
      return ac > 0 && design.m_axialForce != 0 ? std::fabs(GetColumnFck() * ac / 1000 / design.m_axialForce) : 0.0;
    case FILTER_ZYF:
      return Flag(!column.MeetsStrongColumnRule());
    case FILTER_USTMAF:
      return Flag(column.IsWeakAtTop());
    case FILTER_ALTMAF:
      return Flag(column.IsWeakAtBottom());
    case FILTER_ASWS: {
      // The stirrup design in its reporting form leaves the column as it is.
      CColumnStirrupReport report;
      DesignColumnStirrups(column, &report);
      return std::max(report.m_directions[0].m_stirrupArea, report.m_directions[1].m_stirrupArea);
    }
    default:
      return 0;
  }
}

// Calls use with the column that stands for the member: the column itself, a panel's temporary column (gone when
// use returns), or null for any other member.
template <typename Use>
auto WithColumnOf(CDrawObject* member, Use use) {
  if (auto* column = dynamic_cast<CColumn*>(member)) return use(column);
  auto* panel = dynamic_cast<CBeam*>(member);
  if (!panel || panel->GetSubtype() != BEAM_SUBTYPE_PANEL) return use(static_cast<CColumn*>(nullptr));
  CColumn temporary(panel->GetWindow());
  MakeColumnFromPanel(panel, &temporary);
  return use(&temporary);
}

double ColumnOperandValue(CColumn* column, const CDrawObject& own, const char* operand) {
  return OperandValue(operand,
                      [&](FilterKeyword keyword) { return column ? ColumnKeywordValue(*column, own, keyword) : 0.0; });
}

}  // namespace

// Value functions

double GetBeamFilterValue(CBeam* beam, const char* operand) {
  if (!beam) return FilterNumberValue(operand);
  return OperandValue(operand, [beam](FilterKeyword keyword) { return BeamKeywordValue(*beam, keyword); });
}

double GetColumnFilterValue(CDrawObject* member, const char* operand) {
  if (!member) return FilterNumberValue(operand);
  return WithColumnOf(member, [&](CColumn* column) { return ColumnOperandValue(column, *member, operand); });
}

double GetStripFoundationFilterValue(CStripFoundation* strip, const char* operand) {
  if (!strip) return FilterNumberValue(operand);
  return OperandValue(operand, [strip](FilterKeyword keyword) { return StripKeywordValue(*strip, keyword); });
}

double GetPanelFilterValue(const CDrawObject*, const char* operand) { return FilterNumberValue(operand); }

// Matchers

bool MatchBeamFilter(CBeam* beam, const CLinkedList* filter) {
  return MatchFilterConditions(filter, [beam](const char* operand) { return GetBeamFilterValue(beam, operand); });
}

bool MatchColumnFilter(CDrawObject* member, const CLinkedList* filter) {
  if (!filter || filter->GetCount() == 0) return true;
  if (!member) return MatchFilterConditions(filter, FilterNumberValue);
  // One temporary column serves every line.
  return WithColumnOf(member, [&](CColumn* column) {
    return MatchFilterConditions(
        filter, [&](const char* operand) { return ColumnOperandValue(column, *member, operand); });
  });
}

bool MatchStripFoundationFilter(CStripFoundation* strip, const CLinkedList* filter) {
  return MatchFilterConditions(filter,
                               [strip](const char* operand) { return GetStripFoundationFilterValue(strip, operand); });
}

bool MatchSlabFilter(const CSlabStrip&, const CLinkedList* filter) {
  return MatchFilterConditions(filter, FilterNumberValue);
}

bool MatchJoistFilter(const CRibSpan&, const CLinkedList* filter) {
  return MatchFilterConditions(filter, FilterNumberValue);
}

bool MatchPanelFilter(const CDrawObject* member, const CLinkedList* filter) {
  return MatchFilterConditions(filter, [member](const char* operand) { return GetPanelFilterValue(member, operand); });
}

bool MatchFootingFilter(const CSingleFooting*, const CLinkedList* filter) {
  return MatchFilterConditions(filter, FilterNumberValue);
}
