// The longitudinal bars of columns and walls: corner and side bars round a column's core, bars on a circle, and the
// end-zone and web bars of walls, panels and columns acting as walls alike.
#include <algorithm>
#include <cmath>
#include <vector>

#include "design/Bars.h"
#include "design/CurrentSettings.h"
#include "design/Materials.h"
#include "design/Rules.h"
#include "design/Tolerant.h"
#include "foundation/Distances.h"
#include "foundation/PolygonOps.h"
#include "model/DesignSettings.h"
#include "model/ElementMeasures.h"
#include "structure/Beam.h"
#include "structure/BuildingContour.h"
#include "structure/Column.h"
#include "structure/MemberChains.h"
#include "structure/PanelColumn.h"

namespace {

using design::AtLeast;
using design::Settings;
using Field = CColumnRebarRecord::Field;

constexpr int32_t kSmallestBar = 8;
constexpr int32_t kLargestBar = 22;
// The least end-zone bars of a slender wall, at each end.
constexpr int32_t kSlenderEndDiameter = 14;
constexpr int32_t kSlenderEndCount = 4;

// No section holds more bars than this. A count beyond it, or no number, comes from a size or a steel figure no
// building has: the diameter is passed over, and a member that has no other is left without bars and marked, rather
// than a count cast to an integer it does not fit.
constexpr double kMostColumnBars = 10000;

bool ColumnBarCount(double value, int32_t& count) {
  if (!(std::fabs(value) <= kMostColumnBars)) return false;
  count = static_cast<int32_t>(value);
  return true;
}

int32_t& Bar(CColumnRebarRecord& bars, int32_t field) { return bars.m_values[static_cast<size_t>(field)]; }

// The enabled diameters of the row from the smallest bar up.
std::vector<int32_t> Enabled(const CBarRow& row) {
  std::vector<int32_t> found;
  for (int32_t d = kSmallestBar; d <= kLargestBar; ++d)
    if (row.Allows(d)) found.push_back(d);
  return found;
}

// The column's largest axial force reaching half of fck Ac, both in kg.
void FlagAxialForceLimit(CColumn& column) {
  double force = 0;
  int32_t combination = 0;
  GetColumnAxialMax(&column, force, combination);
  const double area = ColumnSectionArea(&column) * 1e4;
  column.SetStatusFlags(DESIGN_AXIAL_FORCE_LIMIT,
                        combination != 0 && AtLeast(1000 * force, 0.5 * GetColumnFck() * area));
}

// The column's required steel with the column minimum and maximum.
double RequiredColumnSteel(CColumn& column) {
  double steel = column.m_design.m_requiredSteel;
  ApplyColumnMinMaxSteel(column, steel);
  return steel;
}

// The perimeter (m) of the line the bars stand on: the outline drawn in by the cover.
double CorePerimeter(const CColumn& column, double cover) {
  const std::vector<Point2D> core = ColumnInsetOutline(column, cover);
  const auto n = static_cast<int32_t>(core.size());
  double perimeter = 0;
  for (int32_t i = 0; i < n; ++i)
    perimeter += PointDistance2D(core[static_cast<size_t>(i)], core[static_cast<size_t>((i + 1) % n)]);
  return perimeter;
}

}  // namespace

// Columns

std::vector<Point2D> ColumnInsetOutline(const CColumn& column, double inset) {
  std::vector<Point2D> outline = column.GetOutlinePoints();
  const auto n = static_cast<int32_t>(outline.size());
  if (n < 3) return {};
  NormalizePolygon(NORMALIZE_CLOCKWISE, outline.data(), n);
  OffsetPolygon(outline.data(), n, -inset);
  return outline;
}

void SelectColumnBars(CColumn& column) {
  if (column.HasOption(OPTION_CIRCLECOLUMN)) {
    SelectCircularColumnBars(column);
    return;
  }
  FlagAxialForceLimit(column);
  const double required = RequiredColumnSteel(column);
  if (column.HasStatus(DESIGN_BARS_FIXED)) return;
  const CColumnDesignSettings& settings = Settings().m_column;
  const int32_t corners = column.GetPointCount();
  // Bar distances along the perimeter, in cm as the settings keep them.
  const double perimeter = CorePerimeter(column, settings.m_cover / 100) * 100;
  const int32_t step = Settings().m_project.m_combinationRange;
  const std::vector<int32_t> cornerRow = Enabled(settings.m_cornerBars), sideRow = Enabled(settings.m_edgeBars);

  int32_t best[3] = {0, 0, 0};  // corner diameter, side diameter, side count
  bool found = false, beyond = false;
  for (auto dc = cornerRow.rbegin(); dc != cornerRow.rend(); ++dc)
    for (auto ds = sideRow.rbegin(); ds != sideRow.rend(); ++ds) {
      if (std::abs(*dc - *ds) / 2 > step) continue;
      int32_t sides = 0;
      if (!ColumnBarCount(std::trunc((required - corners * BarArea(*dc)) / BarArea(*ds) + 1), sides)) {
        beyond = true;
        continue;
      }
      // The corner bars alone carry the steel: no side bar is needed.
      sides = std::max(sides, 0);
      if (sides > 0 && sides < corners / 2) continue;
      if (corners % 2 == 0 && sides % 2 != 0) ++sides;
      const double spacing = perimeter / (corners + sides);
      if (!AtLeast(spacing, settings.m_minBarSpacing) || !AtLeast(settings.m_maxBarSpacing, spacing)) continue;
      // The most side bars win; of equal counts the later, thinner pair.
      if (!found || sides >= best[2]) {
        best[0] = *dc;
        best[1] = *ds;
        best[2] = sides;
        found = true;
      }
    }
  if (!found && beyond) column.SetStatusFlags(DESIGN_SECTION_INSUFFICIENT, true);
  CColumnRebarRecord& bars = column.m_rebars;
  Bar(bars, Field::CORNER_DIAMETER) = best[0];
  Bar(bars, Field::CORNER_COUNT) = corners;
  Bar(bars, Field::SIDE_DIAMETER) = best[1];
  Bar(bars, Field::SIDE_COUNT) = best[2];
}

void SelectCircularColumnBars(CColumn& column) {
  FlagAxialForceLimit(column);
  const double required = RequiredColumnSteel(column);
  if (column.HasStatus(DESIGN_BARS_FIXED)) return;
  const CColumnDesignSettings& settings = Settings().m_column;
  // The circle the bars stand on, in cm.
  const double circle = 2 * 3.1415926536 * (GetMeanRadius(&column) * 100 - settings.m_cover);
  CColumnRebarRecord& bars = column.m_rebars;
  Bar(bars, Field::CORNER_DIAMETER) = Bar(bars, Field::CORNER_COUNT) = 0;
  Bar(bars, Field::SIDE_DIAMETER) = Bar(bars, Field::SIDE_COUNT) = 0;
  bool beyond = false;
  for (int32_t d : Enabled(settings.m_cornerBars)) {
    int32_t count = 0;
    if (!ColumnBarCount(std::floor(required / BarArea(d) + 1), count)) {
      beyond = true;
      continue;
    }
    const double spacing = circle / count;
    if (AtLeast(spacing, settings.m_minBarSpacing) && AtLeast(settings.m_maxBarSpacing, spacing)) {
      Bar(bars, Field::CORNER_DIAMETER) = d;
      Bar(bars, Field::CORNER_COUNT) = count;
      return;
    }
  }
  if (beyond) column.SetStatusFlags(DESIGN_SECTION_INSUFFICIENT, true);
}

// Walls

CWallRequiredSteel ComputeWallRequiredSteel(CDrawObject& member, double computed, double length, double thickness) {
  CWallRequiredSteel steel;
  steel.m_total = std::max(computed, 0.0);
  ApplyPanelWebMinSteel(member, thickness, length, steel.m_total);
  steel.m_share = GetWallEndBarShare(&member, steel.m_slender);
  steel.m_endZone = steel.m_share * steel.m_total / 2;
  steel.m_web = steel.m_total - steel.m_share * steel.m_total;
  ApplyPanelEndMinSteel(member, thickness, length, steel.m_endZone, steel.m_web);
  steel.m_total = 2 * steel.m_endZone + steel.m_web;
  return steel;
}

void SelectWallBars(CDrawObject& member, double required, double length, double thickness) {
  const CPanelDesignSettings& settings = Settings().m_panel;
  const double cover = settings.m_cover / 100, clear = Settings().m_project.m_minBarClearance;
  const CWallRequiredSteel steel = ComputeWallRequiredSteel(member, required, length, thickness);
  const bool slender = steel.m_slender;
  const double endSteel = steel.m_endZone, webSteel = steel.m_web;
  const double zone = CalcWallEndZoneLength(&member, length, thickness);

  // End zones: the bars stand round the zone's core.
  bool beyond = false;  // a count no section holds was met
  int32_t endDiameter = 0, endCount = 0;
  const std::vector<int32_t> endRow = Enabled(settings.m_endBars);
  const double around = 2 * (thickness + zone - 3 * cover);
  for (int32_t d : endRow) {
    int32_t n = 0;
    if (!ColumnBarCount(std::trunc(endSteel / BarArea(d) + 1), n)) {
      beyond = true;
      continue;
    }
    if (AtLeast(around / n, clear)) {
      endDiameter = d;
      endCount = n;
      break;
    }
  }
  if (endDiameter == 0 && !endRow.empty() && clear > 0) {
    if (ColumnBarCount(std::trunc(around / clear) + 1, endCount)) {
      endDiameter = endRow.front();
    } else {
      endCount = 0;
      beyond = true;
    }
  }

  // The web: half the bars on each face over the length between the end zones.
  int32_t webDiameter = 0, webCount = 0;
  const std::vector<int32_t> webRow = Enabled(settings.m_longitudinalBars);
  const double web = length - 2 * zone;
  for (int32_t d : webRow) {
    int32_t n = 0;
    if (!ColumnBarCount(std::trunc(webSteel / BarArea(d) + 1), n)) {
      beyond = true;
      continue;
    }
    if (n % 2 != 0) ++n;
    // Two bars alone stand at the web's ends and leave no spacing to test.
    if (n <= 2) continue;
    const double spacing = 2 * web / (n - 2) * 100;
    if (AtLeast(spacing, settings.m_minBarSpacing) && AtLeast(settings.m_maxBarSpacing, spacing)) {
      webDiameter = d;
      webCount = n;
      break;
    }
  }
  if (webDiameter == 0 && !webRow.empty() && settings.m_maxBarSpacing > 0) {
    // The least even count above the one the largest spacing asks.
    int32_t n = 0;
    if (ColumnBarCount(std::trunc(2 * web / (settings.m_maxBarSpacing / 100) + 2), n)) {
      webDiameter = webRow.front();
      webCount = n % 2 == 0 ? n + 2 : n + 1;
    } else {
      beyond = true;
    }
  }

  if (!slender) {
    endDiameter = endCount = 0;
  } else if (endDiameter != 0) {
    endDiameter = std::max(endDiameter, kSlenderEndDiameter);
    endCount = std::max(endCount, kSlenderEndCount);
  }
  if (beyond && (webDiameter == 0 || (slender && endDiameter == 0)))
    member.SetStatusFlags(DESIGN_SECTION_INSUFFICIENT, true);
  if (member.HasStatus(DESIGN_BARS_FIXED)) return;
  CColumnRebarRecord bars = GetMemberWallBars(member);
  Bar(bars, CColumnRebarRecord::WALL_WEB_DIAMETER) = webDiameter;
  Bar(bars, CColumnRebarRecord::WALL_WEB_COUNT) = webCount;
  Bar(bars, CColumnRebarRecord::WALL_END_DIAMETER) = endDiameter;
  Bar(bars, CColumnRebarRecord::WALL_END_COUNT) = endCount;
  SetMemberWallBars(member, bars);
}

void SelectPanelBars(CBeam& panel) {
  SelectWallBars(panel, panel.GetPanelDesign().m_requiredSteel, GetMemberAxisLength(&panel), panel.m_thickness);
}

void GetWallColumnSection(const CColumn& column, double& length, double& thickness) {
  const double x = column.m_xLength, y = column.m_yLength;
  length = std::max(x, y);
  thickness = std::min(x, y);
  if (AtLeast(y, Settings().m_panel.m_minDimensionRatio * x)) {
    length = y;
    thickness = x;
  }
}

void SelectWallColumnBars(CColumn& column) {
  double length = 0, thickness = 0;
  GetWallColumnSection(column, length, thickness);
  SelectWallBars(column, column.m_design.m_requiredSteel, length, thickness);
}

CColumnRebarRecord GetMemberWallBars(const CDrawObject& member) {
  if (const auto* panel = dynamic_cast<const CBeam*>(&member)) return panel->GetWallBars();
  if (const auto* column = dynamic_cast<const CColumn*>(&member)) return column->m_rebars;
  return {};
}

void SetMemberWallBars(CDrawObject& member, const CColumnRebarRecord& bars) {
  if (auto* panel = dynamic_cast<CBeam*>(&member)) panel->SetWallBars(bars);
  if (auto* column = dynamic_cast<CColumn*>(&member)) column->m_rebars = bars;
}

double ProvidedWallSteel(const CColumnRebarRecord& bars) {
  using R = CColumnRebarRecord;
  const auto& v = bars.m_values;
  return 2 * v[R::WALL_END_COUNT] * BarArea(v[R::WALL_END_DIAMETER]) +
         v[R::WALL_WEB_COUNT] * BarArea(v[R::WALL_WEB_DIAMETER]);
}

CPanelSteelAreas ComputePanelSteelAreas(CDrawObject& member) {
  CPanelSteelAreas areas;
  double length = 0, thickness = 0;
  if (auto* panel = dynamic_cast<CBeam*>(&member)) {
    // The panel keeps the design of the column it is designed through: the same steel the bar selection reads.
    areas.m_computed = panel->GetPanelDesign().m_requiredSteel;
    length = GetMemberAxisLength(panel);
    thickness = panel->m_thickness;
  } else if (auto* column = dynamic_cast<CColumn*>(&member)) {
    areas.m_computed = column->m_design.m_requiredSteel;
    GetWallColumnSection(*column, length, thickness);
  } else {
    return areas;
  }
  // A member never designed holds the empty marker as its steel.
  areas.m_computed = std::max(areas.m_computed, 0.0);
  areas.m_parts = ComputeWallRequiredSteel(member, areas.m_computed, length, thickness);
  areas.m_required = areas.m_parts.m_total;
  areas.m_excess = ProvidedWallSteel(GetMemberWallBars(member)) - areas.m_required;
  return areas;
}

void SelectPanelColumnBars(CBeam& panel) {
  CColumn column(panel.GetWindow());
  MakeColumnFromPanel(&panel, &column);
  SelectColumnBars(column);
  MakePanelFromColumn(&column, &panel, true);
}
