// The stirrups of columns (shear, confinement and the middle of the height) and the horizontal bars of walls, with
// the two storey passes that run them after the earthquake-code checks have stored the capacity and design shears.
#include <algorithm>
#include <cmath>
#include <vector>

#include "design/Bars.h"
#include "design/CodeChecks.h"
#include "design/CurrentSettings.h"
#include "design/Materials.h"
#include "design/Rules.h"
#include "design/Runs.h"
#include "design/Tolerant.h"
#include "foundation/ObjectSetWalk.h"
#include "model/DesignSettings.h"
#include "model/ElementMeasures.h"
#include "model/ObjectKinds.h"
#include "model/Project.h"
#include "model/Story.h"
#include "shell/DrawingWnd.h"
#include "structure/Beam.h"
#include "structure/Column.h"
#include "structure/LoadCases.h"
#include "structure/MemberChains.h"
#include "structure/PanelColumn.h"
#include "ui/ProgressDlg.h"

namespace {

using design::Above;
using design::AtLeast;
using design::Settings;

constexpr double kPi = 3.1415926536;
// Shear stirrups never stand further apart than this (cm), nor the horizontal bars of a wall.
constexpr double kLargestStirrupSpacing = 20;
constexpr double kLargestWallBarSpacing = 25;
// The confinement spacing's own limits (cm).
constexpr double kLeastConfinementSpacing = 5;
constexpr double kLargestConfinementSpacing = 10;

// Returns a reference into the record, so the same call serves to write a field.
int32_t& Bar(CColumnRebarRecord& bars, int32_t field) { return bars.m_values[static_cast<size_t>(field)]; }

// False with no project open. DesignColumnStirrups then takes no capacity shear into account and
// reduces the confinement steel by a third.
bool CapacityDesign() {
  const CProject* project = GetOpenProject();
  return project && project->m_codeEdition == 1 && project->m_ductilityLevel == 1;
}

// The first diameter the row allows, 0 for an empty row.
int32_t FirstEnabled(const CBarRow& row) {
  // The index in the row is itself the diameter in mm, which is why 0 can stand for no bar here
  // and in the callers.
  for (int32_t d = 0; d < BAR_ROW_SIZE; ++d)
    if (row.Allows(d)) return d;
  return 0;
}

// Stirrups for the area per length asked, or the row's first diameter at the largest spacing; no stirrups at all
// from an empty row.
void ChooseStirrups(const CBarRow& row, int32_t legs, double required, double least, double largest,
                    int32_t& diameter, int32_t& spacing) {
  diameter = spacing = 0;
  if (SelectStirrups(row, legs, required, least, largest, diameter, spacing)) return;
  diameter = FirstEnabled(row);
  // Truncated so the fallback never passes the limit: a largest spacing of 12.5 cm gives 12.
  spacing = diameter != 0 ? static_cast<int32_t>(std::trunc(largest)) : 0;
}

// The largest shear of the column's result row over the combinations in use (t).
double LargestShear(const CColumn& column, int32_t row) {
  double largest = 0;
  for (int32_t n = 1; n <= LOAD_COMBINATION_COUNT; ++n) {
    if (!IsCombinationUsed(n)) continue;
    double g = 0, q = 0, e = 0;
    int32_t lateral = 0;
    GetLoadCombination(n, &g, &q, &e, &lateral);
    const double v = g * column.GetResultValue(row, LOAD_CASE_G) + q * column.GetResultValue(row, LOAD_CASE_Q) +
                     e * column.GetResultValue(row, lateral);
    // The load cases are added with their signs and only the sum loses its sign. With factors 1,
    // 1, -1 and shears 2, 1, 8 the sum is -5 and counts as 5.
    largest = std::max(largest, std::fabs(v));
  }
  return largest;
}

// The outline's area (cm2) inside the stirrups: drawn in by the cover less the stirrup's 8 mm.
double CoreArea(const CColumn& column, double cover) {
  // The outline is in metres and the cover in cm, so a cover of 2.5 draws it in by (2.5 - 0.8) /
  // 100 = 0.017 m. The factor 1e4 turns m2 into cm2.
  const std::vector<Point2D> core = ColumnInsetOutline(column, (cover - 0.8) / 100);
  return ClosedPolygonArea(core.data(), static_cast<int32_t>(core.size())) * 1e4;
}

struct WallSection {
  double length = 0;     // m
  double thickness = 0;  // m
  double shear = 0;      // the design shear, t
};

// Gives columns and panels one form. A column's longer side is its length, so 0.25 x 2.00 m gives
// length 2.00 and thickness 0.25; a member of another kind leaves all three values at zero.
WallSection WallOf(const CDrawObject& member) {
  WallSection wall;
  if (const auto* column = dynamic_cast<const CColumn*>(&member)) {
    wall.length = std::max(column->m_xLength, column->m_yLength);
    wall.thickness = std::min(column->m_xLength, column->m_yLength);
    wall.shear = column->m_design.m_capacityShear1;
  } else if (const auto* panel = dynamic_cast<const CBeam*>(&member)) {
    wall.length = GetMemberAxisLength(panel);
    wall.thickness = panel->m_thickness;
    wall.shear = panel->GetPanelDesign().m_capacityShear1;
  }
  return wall;
}

bool IsPanel(const CDrawObject* object) {
  return object->GetKind() == KIND_BEAM && object->GetSubtype() == BEAM_SUBTYPE_PANEL;
}

// Every storey's columns and panels (a panel by the first span of its chain), storey by storey behind the progress
// dialog.
template <typename Work>
void ForEachStoreyMember(Work work) {
  const CProject* project = GetOpenProject();
  if (!project) return;
  CProgressHolder progress(1);
  CProgressDlg* dialog = progress.Dialog();
  if (dialog) dialog->SetRange(project->GetStoryCount());
  for (int32_t i = 0; i < project->GetStoryCount(); ++i) {
    // The step comes before the window check, so a storey without a window still moves the bar on.
    if (dialog) dialog->Step(1);
    CDrawingWnd* window = project->GetStory(i)->GetWindow();
    if (!window) continue;
    // Members are gathered first and worked on afterwards, so the work never runs in the middle of
    // the walk over the object table. Each call gets one pointer set and the other null.
    std::vector<CDrawObject*> members;
    ForEach<CDrawObject>(window->GetObjectTable(), [&](CDrawObject* object) {
      if (object->GetKind() == KIND_COLUMN || (IsPanel(object) && IsFirstSpan(static_cast<CBeam*>(object))))
        members.push_back(object);
    });
    for (CDrawObject* member : members) {
      if (auto* column = dynamic_cast<CColumn*>(member)) {
        work(column, nullptr);
      } else if (auto* panel = dynamic_cast<CBeam*>(member)) {
        work(nullptr, panel);
      }
    }
  }
}

}  // namespace

// Columns

int32_t DesignColumnStirrups(CColumn& column, CColumnStirrupReport* report) {
  // Finds shear stirrups for both directions, keeps one diameter and spacing, and derives the
  // confinement and middle spacings from that diameter. The capacity shears and axial force must
  // already be in the design record. Forces are in t and lengths in cm, hence the 0.001 on the
  // strengths.
  const CColumnDesignSettings& settings = Settings().m_column;
  const double cover = settings.m_cover;
  const double fck = GetColumnFck() * 0.001, fcd = GetColumnFcd() * 0.001;
  const double fywd = GetColumnStirrupFyd() * 0.001, fywk = GetColumnStirrupFyk() * 0.001;
  const double fctdKg = GetColumnFctd(), fctd = fctdKg * 0.001;
  const bool capacityDesign = CapacityDesign();
  const CColumnDesignRecord& design = column.m_design;

  double bx = column.m_xLength * 100, by = column.m_yLength * 100;
  // Other shapes are replaced by a rectangle for the side lengths only; the areas further down
  // still come from the real outline.
  if (column.m_columnType != COLUMN_TYPE_RECTANGLE) {
    double b = 0, h = 0;
    CalcEquivalentRectangle(&column, b, h, column.GetPrincipalAngle());
    bx = b * 100;
    by = h * 100;
  }
  const double u = std::min(bx, by);
  const double least = settings.m_minStirrupSpacing;
  // The tightest of three limits: a setting of 25 cm with a smaller side of 30 cm gives min(25,
  // 15, 20) = 15.
  const double largest = std::min({static_cast<double>(settings.m_maxStirrupSpacing), u / 2, kLargestStirrupSpacing});
  const double area = ColumnSectionArea(&column) * 1e4;

  // Shear: direction 1 across the y side, direction 2 across the x side.
  struct Direction {
    int32_t row;
    double capacityShear, bw, d;
    int32_t diameter = 0, spacing = 0;
  };
  Direction directions[2] = {{2, design.m_capacityShear1, by, bx - cover}, {0, design.m_capacityShear2, bx, by - cover}};
  CColumnStirrupReport values;
  bool insufficient = false;
  for (int32_t k = 0; k < 2; ++k) {
    Direction& dir = directions[k];
    CColumnStirrupReport::Direction& out = values.m_directions[k];
    // Without capacity design ve is zero, so the analysis shear alone decides.
    const double ve = capacityDesign ? dir.capacityShear : 0.0;
    const double v = std::max(ve, LargestShear(column, dir.row));
    const double vmax = 0.22 * fcd * bx * by;
    if (Above(v, vmax)) insufficient = true;
    // With fctd 10 kg/cm2, bw 30 and d 47 this is 0.65 * 10 * 30 * 47 = 9165 kg, and the concrete
    // then carries 0.8 of it, 7.33 t.
    const double vcr = 0.65 * fctdKg * dir.bw * dir.d;  // kg
    double vc = 0.8 * vcr / 1000;
    // The concrete counts for nothing when the capacity shear makes up at least half of the shear
    // and the axial force is small. The force keeps its sign here, so a negative one passes the
    // second test.
    if (v / 2 <= ve && design.m_axialForce <= 0.05 * fck * area) vc = 0;
    double required = 0;
    // The steel takes what the concrete does not, but at least the minimum for the width. With
    // fctd 0.01, fywd 3 and bw 30 that minimum is 0.03 cm2 per cm.
    if (fywd > 0 && dir.d > 0)
      required = std::max({(v - vc) / (dir.d * fywd), 0.0, 0.3 * fctd / fywd * dir.bw});
    // Adds legs so that they stand no more than about 20 cm apart: with a cover of 2.5, a width of
    // 30 gives ceil(0.25) + 2 = 3 legs and a width of 50 gives 4.
    const auto legs = static_cast<int32_t>(std::ceil((dir.bw - 2 * cover) * 0.05 - 1)) + 2;
    ChooseStirrups(settings.m_stirrups, legs, required, least, largest, dir.diameter, dir.spacing);
    out.m_designShear = v;
    out.m_crackingShear = vcr / 1000;
    out.m_concreteShear = vc;
    out.m_stirrupArea = required;
    out.m_maxShear = vmax;
  }
  // The stirrups whose one leg gives the more area per length serve both directions, each with its own legs.
  const auto perLength = [](const Direction& dir) { return dir.spacing > 0 ? BarArea(dir.diameter) / dir.spacing : 0.0; };
  // On a tie direction 1 is kept.
  const Direction& kept = Above(perLength(directions[1]), perLength(directions[0])) ? directions[1] : directions[0];
  const int32_t diameter = kept.diameter;
  int32_t outside = 0;
  // The upper limit is applied last and wins if the two cross: a least spacing of 10 with a
  // largest of 9 gives 9.
  if (diameter != 0)
    outside = static_cast<int32_t>(std::trunc(std::min(std::max(static_cast<double>(kept.spacing), least), largest)));

  // Confinement.
  const double core = CoreArea(column, cover);
  const bool heavilyLoaded = capacityDesign && AtLeast(std::fabs(design.m_axialForce), 0.20 * area * fck);
  // A huge value stands for no limit, so the first real spacing replaces it in the minimum. A
  // direction that needs no confinement steel yields the same value.
  double confinement = 1.7e200;
  for (int32_t k = 0; k < 2; ++k) {
    const double bw = directions[k].bw;
    // Width of the core between the stirrups: bw 30 with a cover of 2.5 gives 25.8.
    const double bk = bw - 2 * cover + 0.8;
    double ash = 0;
    if (fywk > 0) {
      ash = 0.075 * bk * fck / fywk;
      // The second formula grows with the share of concrete lying outside the core; without a core
      // area it would divide by zero.
      if (core > 0) ash = std::max(ash, 0.30 * bk * (area / core - 1) * fck / fywk);
    }
    if (!heavilyLoaded) ash *= 0.66666666666;
    // Confinement counts legs by 35 cm steps, not by the shear rule above: a width of 30 gives 2
    // legs and 50 gives 3.
    const double legs = std::ceil(bw / 35 - 1) + 2;
    // Area of all legs in cm2 over the area needed per cm: two 8 mm legs have 1.005 cm2, so ash
    // 0.1 allows 10.05 cm.
    const double spacing = ash > 0 ? legs * kPi * (diameter / 2.0) * (diameter / 2.0) * 0.01 / ash : 1.7e200;
    values.m_directions[k].m_confinementArea = ash;
    values.m_confinementSpacings[k] = spacing;
    confinement = std::min(confinement, spacing);
  }
  double s = std::max(confinement, least / 2);
  s = std::min(s, largest / 2);
  s = std::clamp(s, kLeastConfinementSpacing, kLargestConfinementSpacing);
  // Comes after the clamp on purpose of order: a third of the smaller side may bring the spacing
  // under 5 cm, as 12 / 3 = 4 does.
  s = std::min(s, u / 3);
  const bool confined = IsJointConfined(&column, column.GetNode(0));
  // For s = 7.3 an unconfined joint gives 12.2, cut to 10 below, and a confined one 18.25, cut to
  // 15. These caps come last and so override the least spacing.
  double middle = confined ? 2.5 * s : 1.666666 * s;
  middle = std::min(std::max(middle, least), largest);
  middle = std::min(middle, confined ? 15.0 : 10.0);
  const int32_t middleSpacing = diameter != 0 ? static_cast<int32_t>(std::trunc(middle)) : 0;

  if (report) {
    *report = values;
    // With a report the function ends before the status flag and the bars are written, so a caller
    // can ask for the values alone.
    return middleSpacing;
  }
  column.SetStatusFlags(DESIGN_SECTION_INSUFFICIENT, insufficient);
  // Fixed bars keep their values, though the section flag above has been brought up to date.
  if (column.HasStatus(DESIGN_BARS_FIXED)) return middleSpacing;
  const int32_t confinementSpacing = diameter != 0 ? static_cast<int32_t>(std::lround(s)) : 0;
  // A short column gets the close confinement spacing as its outside spacing too.
  if (column.HasOption(OPTION_SHORTCOL)) outside = confinementSpacing;
  CColumnRebarRecord& bars = column.m_rebars;
  Bar(bars, CColumnRebarRecord::TIE_DIAMETER) = diameter;
  Bar(bars, CColumnRebarRecord::TIE_SPACING) = outside;
  Bar(bars, CColumnRebarRecord::TIE_CONFINEMENT_SPACING) = confinementSpacing;
  Bar(bars, CColumnRebarRecord::TIE_MIDDLE_SPACING) = middleSpacing;
  return middleSpacing;
}

void DesignAllColumnStirrups() {
  // Columns acting as panels are passed over here; DesignAllWallShear takes the rectangular ones.
  ForEachStoreyMember([](CColumn* column, CBeam* panel) {
    if (column) {
      if (!column->ActsAsPanel()) DesignColumnStirrups(*column);
      return;
    }
    if (!panel || !panel->PanelActsAsColumn()) return;
    // The column the short panel stands for; its results go back before it goes. Its capacity shears are the
    // earthquake-code checks' and outlive the design run.
    CColumn temporary(panel->GetWindow());
    MakeColumnFromPanel(panel, &temporary);
    const double shear1 = temporary.m_design.m_capacityShear1, shear2 = temporary.m_design.m_capacityShear2;
    DesignColumn(temporary, temporary.m_design, true);
    // DesignColumnStirrups reads both shears from this record, so they must be back before it
    // runs.
    temporary.m_design.m_capacityShear1 = shear1;
    temporary.m_design.m_capacityShear2 = shear2;
    DesignColumnStirrups(temporary);
    MakePanelFromColumn(&temporary, panel, true);
  });
}

// Walls

double PanelShearCapacity(const CDrawObject& member) {
  // The smaller of a concrete limit and a capacity with a fixed steel ratio of 0.0025, whatever
  // bars the wall has. For d 195, a 25, fcd 0.13, fctd 0.01 and fywd 3.65 the two are 139.4 and
  // 76.2 t, so 76.2 holds.
  const WallSection wall = WallOf(member);
  const double d = wall.length * 100 - Settings().m_panel.m_cover, a = wall.thickness * 100;
  const double fcd = GetPanelFcd() * 0.001, fctd = GetPanelFctd() * 0.001, fywd = GetPanelStirrupFyd() * 0.001;
  return std::min(0.22 * fcd * d * a, d * a * (0.0025 * fywd + 0.65 * fctd));
}

void DesignWallHorizontalBars(CDrawObject& member) {
  const CPanelDesignSettings& settings = Settings().m_panel;
  const WallSection wall = WallOf(member);
  const double d = wall.length * 100 - settings.m_cover, a = wall.thickness * 100;
  const double fctd = GetPanelFctd() * 0.001, fywd = GetPanelStirrupFyd() * 0.001;
  member.SetStatusFlags(DESIGN_SECTION_INSUFFICIENT, Above(wall.shear, PanelShearCapacity(member)));
  double required = 0;
  // Unlike in columns, no concrete share is taken off the shear: 60 t with d 195 and fywd 3.65
  // needs 0.084 cm2 per cm.
  if (fywd > 0 && d > 0) required = std::max({wall.shear / (d * fywd), 0.0, 0.3 * fctd / fywd * a});
  const double largest = std::min(static_cast<double>(settings.m_maxStirrupSpacing), kLargestWallBarSpacing);
  int32_t diameter = 0, spacing = 0;
  // The diameters come from the panel's longitudinal bar row, counted with two legs.
  ChooseStirrups(settings.m_longitudinalBars, 2, required, settings.m_minStirrupSpacing, largest, diameter, spacing);
  if (member.HasStatus(DESIGN_BARS_FIXED)) return;
  if (auto* column = dynamic_cast<CColumn*>(&member)) {
    Bar(column->m_rebars, CColumnRebarRecord::WALL_HORIZONTAL_DIAMETER) = diameter;
    Bar(column->m_rebars, CColumnRebarRecord::WALL_HORIZONTAL_SPACING) = spacing;
  } else if (auto* panel = dynamic_cast<CBeam*>(&member)) {
    // The panel's record is copied, changed and set back, so its other bar values stay as they
    // were.
    CColumnRebarRecord bars = panel->GetWallBars();
    Bar(bars, CColumnRebarRecord::WALL_HORIZONTAL_DIAMETER) = diameter;
    Bar(bars, CColumnRebarRecord::WALL_HORIZONTAL_SPACING) = spacing;
    panel->SetWallBars(bars);
  }
}

void DesignAllWallShear() {
  ForEachStoreyMember([](CColumn* column, CBeam* panel) {
    // Short panels that act as columns are left out, since DesignAllColumnStirrups handles them.
    if (column && column->m_columnType == COLUMN_TYPE_RECTANGLE && column->ActsAsPanel())
      DesignWallHorizontalBars(*column);
    else if (panel && !panel->PanelActsAsColumn())
      DesignWallHorizontalBars(*panel);
  });
}
