// The foundation and shear-wall checks: soil stresses, punching and shear of footings, the governing shear of a
// member over the combinations and the critical height of a wall stack.
#include "analysis/FoundationChecks.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "design/Materials.h"
#include "foundation/Angles.h"
#include "foundation/Distances.h"
#include "foundation/ObjectSetWalk.h"
#include "model/DesignSettings.h"
#include "model/ObjectKinds.h"
#include "model/Project.h"
#include "model/Story.h"
#include "shell/DrawingWnd.h"
#include "structure/Beam.h"
#include "structure/Column.h"
#include "structure/LoadCases.h"
#include "structure/MemberChains.h"
#include "structure/MemberGeometry.h"
#include "structure/SingleFooting.h"
#include "structure/StripFoundation.h"

namespace {

// Judges footings and strip foundations by superposing stored results: each load combination
// factors the dead, live and one lateral case, and the governing value over the combinations is
// compared with a limit. The footing and strip checks clear their own status flag first and raise
// it again on failure, so they can be repeated, but the results they read must already be stored.
// Optional output pointers receive the extreme values, which start from the sentinel below. The
// wall part follows a column or panel through the storey windows to find the height of its stack,
// its critical height and the moments to design for.
constexpr double kNone = 1.7e200;

// Factors for dead, live and lateral results; `lateral` is the index of the load case that `e`
// multiplies.
struct Combination {
  double g = 0, q = 0, e = 0;
  int32_t lateral = 0;
  // With g = 0.9, q = 0 and e = 1, a lateral value of 12 and a dead one of 10 give 12 + 9 = 21.
  double Of(double lateralValue, double dead, double live) const { return e * lateralValue + q * live + g * dead; }
};

Combination LoadCombination(int32_t k) {
  Combination c;
  GetLoadCombination(k, &c.g, &c.q, &c.e, &c.lateral);
  return c;
}

// The combinations of the soil checks: the service combination G + Q as number 0, combination 1 when the project
// adds it, the earthquake ones when the project checks them; none that the project's loads leave out.
std::vector<Combination> SoilCombinations() {
  const CProjectParameters& p = g_designSettings->m_project;
  std::vector<Combination> all;
  for (int32_t k = 0; k <= LOAD_COMBINATION_COUNT; ++k) {
    if (!IsCombinationUsed(k)) continue;
    if (k == 1 && !p.m_soilCombinationOne) continue;
    if (k >= 2 && !p.m_soilEarthquakeCases) continue;
    // Number 0 has its factors written here: G and Q by 1, and e = 0 cancels whatever lateral case
    // is read.
    all.push_back(k == 0 ? Combination{1, 1, 0, 0} : LoadCombination(k));
  }
  return all;
}

// The tolerance is taken from b, growing with its size: around 3 it is 4e-7.
bool Same(double a, double b) { return std::fabs(a - b) <= (std::fabs(b) + 1) * 1e-7; }

bool IsPanel(const CDrawObject* member) {
  return member->GetKind() == KIND_BEAM && member->GetSubtype() == BEAM_SUBTYPE_PANEL;
}

// A member whose window has no storey is measured from elevation 0.
double StoreyElevationOf(const CDrawObject* member) {
  const auto* window = dynamic_cast<const CDrawingWnd*>(member->GetWindow());
  const CStory* story = window ? window->GetOwnerStory() : nullptr;
  return story ? story->m_elevation : 0.0;
}

double MemberHeight(const CDrawObject* member) {
  return IsPanel(member) ? static_cast<const CBeam*>(member)->m_height : member->GetHeight();
}

double MemberBottom(const CDrawObject* member) { return StoreyElevationOf(member) + member->m_elevation; }

// Anything that is not a column is cast to a beam unchecked, so callers may pass only columns and
// beams.
double MemberResult(const CDrawObject* member, int32_t component, int32_t loadCase) {
  if (member->GetKind() == KIND_COLUMN) return static_cast<const CColumn*>(member)->GetResultValue(component, loadCase);
  return static_cast<const CBeam*>(member)->GetResultValue(component, loadCase);
}

// The segment of a panel's chain: its first span's start to its last span's end.
Segment2D ChainSegment(const CBeam* panel) {
  // The whole chain is taken so that panels match between storeys even when their spans are
  // divided differently.
  const CBeam* first = GetFirstSpan(panel);
  const CBeam* last = GetLastSpan(panel);
  return Segment2D{{first->m_x[0], first->m_y[0]}, {last->m_x[1], last->m_y[1]}};
}

// One segment must lie wholly on the other. Panels from 0 to 6 and from 2 to 5 on one line match;
// 0 to 4 and 2 to 6 only overlap and do not.
bool SegmentsOnEachOther(const Segment2D& a, const Segment2D& b) {
  return (PointOnSegment(a, b.p1) && PointOnSegment(a, b.p2)) || (PointOnSegment(b, a.p1) && PointOnSegment(b, a.p2));
}

}  // namespace

// The governing shear

double DesignShearForCombinations(const double endI[14], const double endJ[14], int32_t& combination, int32_t& end) {
  // Starting below any real value makes the first combination set both output numbers, even when
  // its shear is 0.
  double best = -kNone;
  for (int32_t e = 0; e < 2; ++e) {
    const double* v = e == 0 ? endI : endJ;
    for (int32_t k = 1; k <= LOAD_COMBINATION_COUNT; ++k) {
      const Combination f = LoadCombination(k);
      const double c = std::fabs(f.Of(v[f.lateral], v[LOAD_CASE_G], v[LOAD_CASE_Q]));
      if (c > best) {
        best = c;
        combination = k;
        end = e;
      }
    }
  }
  return std::fabs(best);
}

double DesignShearByCode(const double endI[14], const double endJ[14], int32_t method, int32_t& combination,
                         int32_t& end) {
  // An unknown method answers 0 and leaves both outputs untouched; the three known ones share the
  // same calculation.
  if (method < 0 || method > 2) return 0;
  return DesignShearForCombinations(endI, endJ, combination, end);
}

// Single footings

void CheckFootingSoilStress(CSingleFooting& footing, double* smallest, double* largest) {
  // Cleared once here and only raised in the loops, so one failing point in one combination is
  // enough.
  footing.SetStatusFlags(STATUS_SOIL_STRESS, false);
  const CProjectParameters& p = g_designSettings->m_project;
  double low = kNone, high = -kNone;
  for (const Combination& f : SoilCombinations())
    for (int32_t i = 0; i < SINGLE_FOOTING_RESULT_ROWS; ++i) {
      // Soil pressure is the bed coefficient times the combined settlement; factoring the
      // settlements first is allowed because the plate solution is linear.
      const double sigma =
          p.m_subgradeCoefficient * f.Of(footing.GetResultValue(i, f.lateral), footing.GetResultValue(i, LOAD_CASE_G),
                                         footing.GetResultValue(i, LOAD_CASE_Q));
      // Negative pressure, where the footing lifts, fails only when the project asks for that
      // check.
      if (sigma > p.m_allowableSoilStress || (sigma < 0 && p.m_negativeSoilStress))
        footing.SetStatusFlags(STATUS_SOIL_STRESS, true);
      low = std::min(low, sigma);
      high = std::max(high, sigma);
    }
  if (smallest) *smallest = low;
  if (largest) *largest = high;
}

CPunchingRecord* CheckFootingPunching(CSingleFooting& footing, CPunchingRecord* record) {
  const double ks = g_designSettings->m_project.m_subgradeCoefficient;
  // The cover is in centimetres and the depth in metres.
  const double d = footing.m_heightByColumn - g_designSettings->m_footing.m_cover / 100.0;
  const double t = d / 2;
  // The punching line stands half the depth off the column on each side whose line is switched on.
  // With d = 0.6, two sides add 0.6 to the width and one adds 0.3.
  const double g = t * ((footing.m_leftLine ? 1 : 0) + (footing.m_rightLine ? 1 : 0));
  const double f = t * ((footing.m_topLine ? 1 : 0) + (footing.m_bottomLine ? 1 : 0));
  const auto* column = dynamic_cast<const CColumn*>(footing.GetParent(0));
  double bx = 0, by = 0;
  // A polygon column is turned back by its own angle before its extents are taken; measured in
  // plan, a turned outline would come out too wide.
  if (column && column->m_columnType == COLUMN_TYPE_POLYGON && column->GetPointCount() > 0) {
    // The polygon's extents in its own axes.
    const Point2D centre = column->m_origin;
    double box[4] = {kNone, kNone, -kNone, -kNone};
    for (int32_t i = 0; i < column->GetPointCount(); ++i) {
      Point2D q;
      RotatePoint(centre, Point2D{column->m_x[i], column->m_y[i]}, -column->m_planAngle, q);
      box[0] = std::min(box[0], q.x);
      box[1] = std::min(box[1], q.y);
      box[2] = std::max(box[2], q.x);
      box[3] = std::max(box[3], q.y);
    }
    bx = box[2] - box[0];
    by = box[3] - box[1];
  } else if (column) {
    bx = column->m_xLength;
    by = column->m_yLength;
  }
  footing.SetStatusFlags(STATUS_FOOTING_PUNCHING, false);
  // Every caller reads a finite record: zeros until a combination gives the governing values.
  if (record) *record = CPunchingRecord{0, 0, 0, 0, 0, 0};
  // A 0.5 by 0.5 column with 0.6 added both ways gives 2 × (1.1 + 1.1) = 4.4.
  const double perimeter = 2 * ((bx + g) + (by + f));
  if (!(d > 0)) {
    // A footing no deeper than its cover has no section to resist punching: it fails, whatever it carries.
    footing.SetStatusFlags(STATUS_FOOTING_PUNCHING, true);
    return record;
  }
  // Without a column's outline or a free side nothing punches.
  if (!(perimeter > 0)) return record;
  // With a strength of 10, d = 0.6 and a perimeter of 4.4 this is 10 × 10 × 0.6 × 4.4 = 264.
  const double capacity = 10 * GetSingleFootingFctd() * d * perimeter;
  double largestStress = -kNone;
  for (int32_t k = 1; k <= LOAD_COMBINATION_COUNT; ++k) {
    if (!IsCombinationUsed(k)) continue;
    const Combination c = LoadCombination(k);
    // The column's compression (positive in the frame's results) less the soil's pressure inside the punching line.
    const double n = column ? c.Of(column->GetResultValue(1, c.lateral), column->GetResultValue(1, LOAD_CASE_G),
                                   column->GetResultValue(1, LOAD_CASE_Q))
                            : 0.0;
    double q = -kNone;
    // Rows 0 to 11 are the points along the outline; the four inner corners after them are left
    // out. The largest pressure of the twelve is taken as uniform inside the punching line.
    for (int32_t i = 0; i < 12; ++i)
      q = std::max(q, ks * c.Of(footing.GetResultValue(i, c.lateral), footing.GetResultValue(i, LOAD_CASE_G),
                                footing.GetResultValue(i, LOAD_CASE_Q)));
    const double force = n - (bx + g) * (by + f) * q;
    const double stress = force / (d * perimeter);
    // The section is the same for every combination, so the largest stress also marks the largest
    // force, and the record holds one combination's values together.
    if (std::isfinite(stress) && stress > largestStress) {
      largestStress = stress;
      if (record) *record = CPunchingRecord{capacity, force, stress, perimeter, n, q};
    }
    // Tested for each combination, whether or not a record was asked for.
    if (force > capacity) footing.SetStatusFlags(STATUS_FOOTING_PUNCHING, true);
  }
  return record;
}

void CheckFootingShear(CSingleFooting& footing, CFootingShearRecord* record) {
  const double ks = g_designSettings->m_project.m_subgradeCoefficient;
  const double fctd = GetSingleFootingFctd();
  // In centimetres here, unlike the metres of the punching check; the 0.065 in the capacities goes
  // with this unit.
  const double d = 100 * footing.m_heightByColumn - g_designSettings->m_footing.m_cover;
  const double capacityX = 0.065 * fctd * d * footing.m_height;
  const double capacityY = 0.065 * fctd * d * footing.m_width;
  footing.SetStatusFlags(STATUS_FOOTING_SHEAR, false);
  // The order +x, −x, +y, −y is shared with the table of points and with the demand below.
  const double overhang[4] = {footing.GetOverhangXPlus(), footing.GetOverhangXMinus(), footing.GetOverhangYPlus(),
                              footing.GetOverhangYMinus()};
  // The points of the outline under each overhang: +x, −x, +y, −y.
  static constexpr int32_t kSidePoints[4][4] = {{10, 5, 6, 9}, {4, 11, 3, 0}, {9, 1, 8, 0}, {6, 2, 7, 3}};
  double largestX = -kNone, largestY = -kNone;
  for (int32_t k = 1; k <= LOAD_COMBINATION_COUNT; ++k) {
    if (!IsCombinationUsed(k)) continue;
    const Combination c = LoadCombination(k);
    double demand[4];
    for (int32_t side = 0; side < 4; ++side) {
      double sum = 0;
      for (int32_t p : kSidePoints[side])
        sum += ks * c.Of(footing.GetResultValue(p, c.lateral), footing.GetResultValue(p, LOAD_CASE_G),
                         footing.GetResultValue(p, LOAD_CASE_Q));
      // Mean pressure times the overhang's area: pressures of 18, 20, 22 and 20 with an overhang
      // of 1.5 and a side of 3 give 20 × 1.5 × 3 = 90. The x overhangs run along m_height, the y
      // ones along m_width, as in the capacities.
      demand[side] = sum / 4 * overhang[side] * (side < 2 ? footing.m_height : footing.m_width);
    }
    // Opposite overhangs have the same section, so only the worse of each pair is compared.
    const double dx = std::max(demand[0], demand[1]), dy = std::max(demand[2], demand[3]);
    largestX = std::max(largestX, dx);
    largestY = std::max(largestY, dy);
    if (dx > capacityX || dy > capacityY) footing.SetStatusFlags(STATUS_FOOTING_SHEAR, true);
  }
  if (record) *record = CFootingShearRecord{largestX, largestY, capacityX, capacityY};
}

// Strip foundations

void CheckStripFoundationSoilStress(CStripFoundation& foundation, double* smallest, double* largest,
                                    double* largestMean) {
  // Cleared before the raft test, so a strip that has become part of a raft does not keep an old
  // failure.
  foundation.SetStatusFlags(STATUS_SOIL_STRESS, false);
  if (CountChildSlabs(&foundation) > 0) {
    // The foundation beam of a raft: the raft's own analysis judges the soil under it.
    for (double* out : {smallest, largest, largestMean})
      if (out) *out = 0;
    return;
  }
  const CProjectParameters& p = g_designSettings->m_project;
  const CFoundationResultTable& table = foundation.m_settlements;
  const int32_t points = table.GetPointCount();
  double low = kNone, high = -kNone, highMean = -kNone;
  for (const Combination& f : SoilCombinations())
    for (int32_t line = 0; line < CFoundationResultTable::LINES; ++line) {
      double sum = 0;
      for (int32_t j = 0; j < points; ++j) {
        const double sigma =
            p.m_subgradeCoefficient *
            f.Of(table.Get(line, f.lateral, j), table.Get(line, LOAD_CASE_G, j), table.Get(line, LOAD_CASE_Q, j));
        if (sigma > p.m_allowableSoilStress || (sigma < 0 && p.m_negativeSoilStress))
          foundation.SetStatusFlags(STATUS_SOIL_STRESS, true);
        // The extremes cover every line and point, while the mean below is formed for the last
        // line only.
        low = std::min(low, sigma);
        high = std::max(high, sigma);
        sum += sigma;
      }
      // The centre line's mean, over the points there are.
      if (line == CFoundationResultTable::LINES - 1 && points > 0) highMean = std::max(highMean, sum / points);
    }
  // With no points or no combinations the sentinels are still in place; they are turned into 0 so
  // that callers do not see 1.7e200.
  if (low > 1e20) low = 0;
  if (high < -1e20) high = 0;
  if (highMean < -1e20) highMean = 0;
  // With averaging on, this replaces the verdict of the single points, including one for negative
  // pressure: only the centre line's mean decides.
  if (p.m_averageSoilStress) foundation.SetStatusFlags(STATUS_SOIL_STRESS, highMean > p.m_allowableSoilStress);
  if (smallest) *smallest = low;
  if (largest) *largest = high;
  if (largestMean) *largestMean = highMean;
}

// Wall stacks

CDrawObject* FindStackedMember(const CDrawObject* member, const CDrawingWnd* window, bool downwards) {
  // A missing window or member answers null, as does a member that is neither column nor panel.
  if (!window || !member) return nullptr;
  CDrawObject* found = nullptr;
  if (member->GetKind() == KIND_COLUMN) {
    const auto* column = static_cast<const CColumn*>(member);
    ForEach<CDrawObject>(window->GetObjectTable(), [&](CDrawObject* object) {
      // The walk visits the whole table, so this test is what makes the first match win.
      if (found || object->GetKind() != KIND_COLUMN) return;
      const auto* other = static_cast<const CColumn*>(object);
      // Columns stack only when their origins coincide in plan; their sizes may differ from storey
      // to storey.
      if (!Same(other->m_origin.x, column->m_origin.x) || !Same(other->m_origin.y, column->m_origin.y)) return;
      // Downwards the other column's top must meet this one's foot, upwards its foot must meet
      // this one's top.
      const bool meets = downwards ? Same(other->m_upperElevation, column->m_elevation)
                                   : Same(other->m_elevation, column->m_upperElevation);
      if (meets) found = object;
    });
    return found;
  }
  if (!IsPanel(member)) return nullptr;
  const Segment2D segment = ChainSegment(static_cast<const CBeam*>(member));
  // Panel levels include the storey's elevation, so panels from different storeys can be compared
  // directly.
  const double bottom = MemberBottom(member), top = bottom + MemberHeight(member);
  ForEach<CDrawObject>(window->GetObjectTable(), [&](CDrawObject* object) {
    if (found || object == member || !IsPanel(object)) return;
    if (!SegmentsOnEachOther(segment, ChainSegment(static_cast<const CBeam*>(object)))) return;
    const double otherBottom = MemberBottom(object), otherTop = otherBottom + MemberHeight(object);
    if (downwards ? Same(otherTop, bottom) : Same(otherBottom, top)) found = object;
  });
  return found;
}

void CalcWallCriticalHeight(const CDrawObject* member, double& hw, double& hcr, double& lw, double moments[8]) {
  // The outputs are zeroed first, so a null member leaves defined values.
  hw = hcr = lw = 0;
  for (int32_t i = 0; i < 8; ++i) moments[i] = 0;
  if (!member) return;
  const auto* start = dynamic_cast<const CDrawingWnd*>(member->GetWindow());
  // Down to the stack's foot.
  const CDrawObject* lowest = member;
  // The height starts with the member itself; the two walks add only the members below and above
  // it.
  hw = MemberHeight(member);
  for (const CDrawingWnd* window = start ? start->GetNextStoreyWindow() : nullptr; window;
       window = window->GetNextStoreyWindow()) {
    const CDrawObject* below = FindStackedMember(lowest, window, true);
    // The first storey without a matching member ends the stack, so a gap is not bridged.
    if (!below) break;
    hw += MemberHeight(below);
    lowest = below;
  }
  if (lowest->GetKind() == KIND_COLUMN) {
    const auto* column = static_cast<const CColumn*>(lowest);
    // The wall length comes from the lowest member: the longer side of a column, or the axis
    // length of a panel.
    lw = std::max(column->m_xLength, column->m_yLength);
  } else {
    lw = GetMemberAxisLength(static_cast<const CBeam*>(lowest));
  }
  double base[4], top[4];
  // Component 3 is read at the foot of the stack and component 9 at its head, for the first four
  // load cases.
  for (int32_t c = 0; c < 4; ++c) base[c] = MemberResult(lowest, 3, c);
  // Up to its head.
  const CDrawObject* highest = member;
  for (const CDrawingWnd* window = start ? start->GetPrevStoreyWindow() : nullptr; window;
       window = window->GetPrevStoreyWindow()) {
    const CDrawObject* above = FindStackedMember(highest, window, false);
    if (!above) break;
    hw += MemberHeight(above);
    highest = above;
  }
  for (int32_t c = 0; c < 4; ++c) top[c] = MemberResult(highest, 9, c);
  // A rigid basement does not count in the stack's height.
  double basementTop = 0;
  const CProject* project = GetOpenProject();
  if (const CStory* basement = project ? project->FindStoryAtBaseLevel() : nullptr) {
    basementTop = basement->m_elevation + basement->m_height;
    const CStory* lowestStorey = project->GetStory(project->GetStoryCount() - 1);
    // The height from the lowest storey's elevation up to the basement's top is taken off: with
    // elevations of −6 and 0 a stack of 30 counts as 24.
    hw -= basementTop - lowestStorey->m_elevation;
  }
  // At least the wall length and a sixth of the height, but no more than twice the length. With lw
  // = 3 and hw = 24 it is max(3, 4) = 4, below the cap of 6.
  hcr = std::min(std::max(lw, hw / 6), 2 * lw);
  // A stack no taller than twice its length keeps the member's own results: with lw = 3 that holds
  // up to hw = 6, the tolerance letting an exact 6 through.
  if (hw <= 2 * lw + (std::fabs(2 * lw) + 1) * 1e-7) {
    for (int32_t c = 0; c < 4; ++c) {
      // Entries 0 to 3 belong to the member's bottom and 4 to 7 to its top, one for each load
      // case.
      moments[c] = MemberResult(member, 3, c);
      moments[4 + c] = MemberResult(member, 9, c);
    }
    return;
  }
  const double zb = MemberBottom(member), zt = zb + MemberHeight(member);
  // Measured from the top of the rigid basement, or from level 0 without one, to compare with the
  // member's absolute levels.
  const double critical = hcr + basementTop;
  const double tolerance = (std::fabs(critical) + 1) * 1e-7;
  for (int32_t c = 0; c < 4; ++c) {
    // Up to the critical level the stack's foot moment applies unreduced, however low its own
    // result is there. Bottom and top are judged separately, so a member crossing that level can
    // take the foot moment at its bottom only.
    moments[c] = zb <= critical + tolerance ? base[c] : (base[c] - top[c]) * (hw + hcr - zb) / hw;
    moments[4 + c] = zt <= critical + tolerance ? base[c] : (base[c] - top[c]) * (hw + hcr - zt) / hw;
  }
}
