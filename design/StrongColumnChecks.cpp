// The strong-column rule at the joints of columns and short panels, the share of each storey's shear that the
// members meeting it carry (the alpha ratios), the redesign of those members with their storey's ratios, and the
// storey sums of the column and panel forces.
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "design/Bars.h"
#include "design/CodeChecks.h"
#include "design/Materials.h"
#include "design/QuakeCheckWalk.h"
#include "design/Rules.h"
#include "design/Runs.h"
#include "design/Section.h"
#include "design/Tolerant.h"
#include "foundation/GeometryRecords.h"
#include "foundation/ObjectSetWalk.h"
#include "model/DrawingWndModel.h"
#include "model/ElementMeasures.h"
#include "model/Node.h"
#include "model/Story.h"
#include "resources/design.h"
#include "resources/shared.h"
#include "shell/DrawingWnd.h"
#include "structure/Beam.h"
#include "structure/Column.h"
#include "structure/MemberChains.h"
#include "structure/PanelColumn.h"

namespace {

using design::Above;
using design::IsCapacityDesign;
using design::IsPanelMember;

constexpr double kStrongColumnDegrees = 3.14159265358979323846 / 180;
constexpr uint32_t kWeakBits =
    DESIGN_WEAK_COLUMN_UPPER_1 | DESIGN_WEAK_COLUMN_LOWER_1 | DESIGN_WEAK_COLUMN_UPPER_2 | DESIGN_WEAK_COLUMN_LOWER_2;
// Per direction: the bit of the joint where the column is the lower one, and where it is the upper one.
constexpr uint32_t kWeakAsLower[2] = {DESIGN_WEAK_COLUMN_LOWER_1, DESIGN_WEAK_COLUMN_LOWER_2};
constexpr uint32_t kWeakAsUpper[2] = {DESIGN_WEAK_COLUMN_UPPER_1, DESIGN_WEAK_COLUMN_UPPER_2};
// A total storey shear within this is none (t).
constexpr double kNoShear = 1e-7;
// A total column force within this leaves the wall share at 0 (t).
constexpr double kNoStoreyForce = 0.01;

// The column's axial force of the smallest magnitude, as a magnitude (t).
double LeastAxialForce(const CColumn& column) {
  double force = 0;
  int32_t combination = 0;
  GetColumnAxialMinAbs(&column, force, combination);
  return std::fabs(force);
}

// A tenth of fck Ac (t), with the column concrete's fck.
double AxialLimit(const CColumn& column) { return 0.10 * ColumnSectionArea(&column) * 1e4 * GetColumnFck() * 0.001; }

// The two end points of a panel's chain.
void PanelEnds(const CBeam* panel, Point2D& first, Point2D& second) {
  panel->GetNodeXY(0, &first.x, &first.y);
  GetChainEnd(1, panel)->GetNodeXY(1, &second.x, &second.y);
}

CBeam* ShortPanelAsColumn(CDrawObject* member) {
  auto* panel = IsPanelMember(member) ? dynamic_cast<CBeam*>(member) : nullptr;
  return panel && panel->PanelActsAsColumn() ? panel : nullptr;
}

// While CheckWeakColumns runs, a column's capacities are computed once: the rule meets it at its own joint and, as
// the column above, at the joint below, and the pass changes only the weak marks. Columns made for a panel for one
// joint are not plan members and are computed each time.
struct WeakColumnCapacities {
  struct Key {
    const CColumn* column;
    int32_t axis;
    bool operator==(const Key& other) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& key) const { return std::hash<const CColumn*>()(key.column) * 31 + key.axis; }
  };
  std::unordered_map<Key, double, KeyHash> capacities;

  WeakColumnCapacities();
  ~WeakColumnCapacities();
  WeakColumnCapacities(const WeakColumnCapacities&) = delete;
  WeakColumnCapacities& operator=(const WeakColumnCapacities&) = delete;
  WeakColumnCapacities* outer;
};
WeakColumnCapacities* g_weakColumnCapacities = nullptr;
WeakColumnCapacities::WeakColumnCapacities() : outer(g_weakColumnCapacities) { g_weakColumnCapacities = this; }
WeakColumnCapacities::~WeakColumnCapacities() { g_weakColumnCapacities = outer; }

bool IsPlanMember(const CColumn& column) {
  const CDrawingWndModel* window = column.GetWindow();
  return window && window->GetObjectTable() && window->GetObjectTable()->Find(column.GetHandle()) == &column;
}

// The capacity (t m) about the axis under the axial force of the smallest magnitude.
double LeastForceCapacity(const CColumn& column, int32_t axis) {
  if (!g_weakColumnCapacities || !IsPlanMember(column)) return CalcColumnMomentCapacity(column, axis, false) * 0.01;
  const auto [at, added] = g_weakColumnCapacities->capacities.try_emplace({&column, axis}, 0.0);
  if (added) at->second = CalcColumnMomentCapacity(column, axis, false) * 0.01;
  return at->second;
}

}  // namespace

// Members above a joint

CDrawObject* FindVerticalMemberAt(const CDrawingWndModel* window, const Point2D& point, const Point2D* first,
                                  const Point2D* second) {
  if (!window) return nullptr;
  if (const CNode* node = window->FindNodeAt(point.x, point.y))
    if (CDrawObject* column = node->GetFirstColumn()) return column;
  if (!first || !second) return nullptr;
  CDrawObject* found = nullptr;
  ForEach<CDrawObject>(window->GetObjectTable(), [&](CDrawObject* object) {
    auto* panel = IsPanelMember(object) ? dynamic_cast<CBeam*>(object) : nullptr;
    if (found || !panel || !IsFirstSpan(panel)) return;
    Point2D a{}, b{};
    PanelEnds(panel, a, b);
    // A panel drawn the other way round stands there as well.
    if ((PointsEqual2D(a, *first) && PointsEqual2D(b, *second)) ||
        (PointsEqual2D(a, *second) && PointsEqual2D(b, *first)))
      found = panel;
  });
  return found;
}

double GetMemberAboveResult(const CDrawObject* member, int32_t component, int32_t loadCase) {
  if (const auto* column = dynamic_cast<const CColumn*>(member)) return column->GetResultValue(component, loadCase);
  if (const auto* panel = IsPanelMember(member) ? dynamic_cast<const CBeam*>(member) : nullptr)
    return panel->GetResultValue(component, loadCase);
  return 0;
}

// The strong-column rule

void CheckWeakColumnJoint(CColumn* column, const CNode* node, const CNode* second, CStrongColumnReport* report) {
  if (report) *report = CStrongColumnReport{};
  if (!column || !node) return;
  if (!report) column->SetStatusFlags(kWeakBits, false);
  if (!IsCapacityDesign()) return;

  const design::StoreyPlans plans = design::PlansOfWindow(column->GetWindow());
  const Point2D at = design::JointPoint(node, second);
  const Point2D ends[2] = {design::JointPoint(node, nullptr), design::JointPoint(second, nullptr)};
  CDrawObject* above = FindVerticalMemberAt(plans.above, at, second ? &ends[0] : nullptr, second ? &ends[1] : nullptr);
  // A panel above takes part as its temporary column, and takes the column's verdict.
  std::unique_ptr<CColumn> temporary;
  auto* upper = dynamic_cast<CColumn*>(above);
  CBeam* upperPanel = nullptr;
  if (!upper && IsPanelMember(above)) {
    upperPanel = static_cast<CBeam*>(above);
    temporary = std::make_unique<CColumn>(upperPanel->GetWindow());
    MakeColumnFromPanel(upperPanel, temporary.get());
    upper = temporary.get();
  }

  const double axialOwn = LeastAxialForce(*column), limitOwn = AxialLimit(*column);
  const double axialAbove = upper ? LeastAxialForce(*upper) : 0.0, limitAbove = upper ? AxialLimit(*upper) : 0.0;
  if (report) {
    report->m_axialOwn = axialOwn;
    report->m_limitOwn = limitOwn;
    report->m_axialAbove = axialAbove;
    report->m_limitAbove = limitAbove;
    report->m_columnAbove = upper ? 1 : 0;
  } else if (!upper || (!Above(axialOwn, limitOwn) && !Above(axialAbove, limitAbove))) {
    // The top storey's columns, and joints whose columns carry little axial force, are not held to the rule.
    return;
  }

  std::vector<const CNode*> nodes{node};
  if (second) nodes.push_back(second);
  const double principal = column->GetPrincipalAngle();
  for (int32_t d = 0; d < 2; ++d) {
    const double direction = d == 0 ? principal + 90 : principal;
    const double own = LeastForceCapacity(*column, d);
    const double onTop = upper ? LeastForceCapacity(*upper, d) : 0.0;
    const design::JointBeamSums sums = design::SumJointBeamCapacities(nodes, direction);
    const double demand = 1.2 * std::max(sums.S1(), sums.S2());
    if (report) {
      CStrongColumnReport::Direction& out = report->m_directions[d];
      out.m_capacityAbove = onTop;
      out.m_capacityOwn = own;
      out.m_positiveBottom = sums.positiveBottom;
      out.m_positiveTop = sums.positiveTop;
      out.m_negativeTop = sums.negativeTop;
      out.m_negativeBottom = sums.negativeBottom;
      report->m_demand[d] = demand;
      continue;
    }
    if (!Above(demand, own + onTop)) continue;
    column->SetStatusFlags(kWeakAsLower[d], true);
    (upperPanel ? static_cast<CDrawObject*>(upperPanel) : upper)->SetStatusFlags(kWeakAsUpper[d], true);
  }
}

void CheckWeakColumnMember(CDrawObject* member, CStrongColumnReport* report) {
  if (auto* column = dynamic_cast<CColumn*>(member)) {
    CheckWeakColumnJoint(column, column->GetNode(0), nullptr, report);
    return;
  }
  CBeam* panel = ShortPanelAsColumn(member);
  if (!panel) {
    if (report) *report = CStrongColumnReport{};
    return;
  }
  CColumn temporary(panel->GetWindow());
  MakeColumnFromPanel(panel, &temporary);
  CheckWeakColumnJoint(&temporary, design::PanelFirstNode(panel), design::PanelLastNode(panel), report);
  if (!report) MakePanelFromColumn(&temporary, panel, true);
}

void CheckWeakColumns() {
  const int32_t count = design::StoreyCount();
  // The bits of every member go first: a column gets those of its bottom joint from the check of the one below.
  for (int32_t i = 0; i < count; ++i)
    for (CDrawObject* member : design::StoreyVerticalMembers(design::PlansOf(i).window))
      member->SetStatusFlags(kWeakBits, false);
  if (!IsCapacityDesign()) return;
  // The pass marks columns and panels only: a beam end's capacities hold for every joint it meets.
  const design::CBeamEndCapacities beamEnds;
  const WeakColumnCapacities columns;
  design::CQuakePassProgress progress(IDS_QUAKE_ANALYSIS_TITLE, count);
  for (int32_t i = 0; i < count; ++i) {
    progress.Step();
    const design::StoreyPlans plans = design::PlansOf(i);
    for (CDrawObject* member : design::StoreyVerticalMembers(plans.window)) {
      if (auto* column = dynamic_cast<CColumn*>(member)) {
        if (column->ActsAsPanel()) continue;
        design::ShowMemberLine(IDS_WEAK_COLUMN_LINE, column, plans.window);
        CheckWeakColumnJoint(column, column->GetNode(0), nullptr, nullptr);
      } else if (CBeam* panel = ShortPanelAsColumn(member)) {
        design::ShowMemberLine(IDS_WEAK_COLUMN_LINE, panel, plans.window);
        CColumn temporary(panel->GetWindow());
        MakeColumnFromPanel(panel, &temporary);
        CheckWeakColumnJoint(&temporary, design::PanelFirstNode(panel), design::PanelLastNode(panel), nullptr);
        panel->SetStatusFlags(kWeakBits, false);
        panel->SetStatusFlags(temporary.m_statusFlags & kWeakBits, true);
      }
    }
  }
}

bool CColumn::CountsAsStrong() const {
  return MeetsStrongColumnRule() || !Above(LeastAxialForce(*this), AxialLimit(*this));
}

// Alpha ratios

namespace {

// The shear terms of a vertical member at its top in one earthquake case, the member's axes turned by the angle:
// along X for cases 0 and 1, along Y for 2 and 3.
double ShearTerms(const CDrawObject* member, int32_t loadCase, double angle) {
  const double c = std::cos(angle * kStrongColumnDegrees), s = std::sin(angle * kStrongColumnDegrees);
  const double v6 = GetMemberAboveResult(member, 6, loadCase), v8 = GetMemberAboveResult(member, 8, loadCase);
  return loadCase < 2 ? std::fabs(v6 * c) + std::fabs(v8 * s) : std::fabs(v6 * s) + std::fabs(v8 * c);
}

struct StoreyShear {
  double strong[4] = {};
  double total[4] = {};
};

StoreyShear SumStoreyShears(const CDrawingWndModel* window) {
  StoreyShear sums;
  for (CDrawObject* member : design::StoreyVerticalMembers(window)) {
    double angle = 0;
    bool strong = false;
    if (auto* column = dynamic_cast<CColumn*>(member)) {
      angle = column->GetPrincipalAngle();
      strong = column->ActsAsPanel() || column->CountsAsStrong();
    } else {
      auto* panel = static_cast<CBeam*>(member);
      // The panel's member stands turned to its plan angle plus 90 degrees, as the frame model turns it.
      angle = panel->m_planAngle + 90;
      strong = true;
      if (panel->PanelActsAsColumn()) {
        CColumn temporary(panel->GetWindow());
        MakeColumnFromPanel(panel, &temporary);
        strong = temporary.CountsAsStrong();
      }
    }
    for (int32_t j = 0; j < 4; ++j) {
      const double terms = ShearTerms(member, j, angle);
      sums.total[j] += terms;
      if (strong) sums.strong[j] += terms;
    }
  }
  return sums;
}

}  // namespace

void CalcStoreyAlphaRatios(CAlphaRatioReport* report) {
  const int32_t count = design::StoreyCount();
  if (report) {
    const int32_t storey = report->m_storey;
    *report = CAlphaRatioReport{};
    report->m_storey = storey;
    std::fill(std::begin(report->m_ratio), std::end(report->m_ratio), 1.0);
  } else {
    for (int32_t i = 0; i < count; ++i) design::PlansOf(i).story->m_strongColumnRatios.fill(1.0);
  }
  if (!IsCapacityDesign()) return;
  for (int32_t i = 0; i < count; ++i) {
    if (report && i != report->m_storey) continue;
    const design::StoreyPlans plans = design::PlansOf(i);
    const StoreyShear sums = SumStoreyShears(plans.window);
    for (int32_t j = 0; j < 4; ++j) {
      const double ratio = std::fabs(sums.total[j]) <= kNoShear ? 1.0 : sums.strong[j] / sums.total[j];
      if (report) {
        report->m_strongShear[j] = sums.strong[j];
        report->m_totalShear[j] = sums.total[j];
        report->m_ratio[j] = ratio;
      } else {
        plans.story->m_strongColumnRatios[static_cast<size_t>(j)] = ratio;
      }
    }
  }
}

// Redesign

void RedesignStrongMembers() {
  if (!IsCapacityDesign()) return;
  const int32_t count = design::StoreyCount();
  design::CQuakePassProgress progress(0, count);
  for (int32_t i = 0; i < count; ++i) {
    progress.Step();
    for (CDrawObject* member : design::StoreyVerticalMembers(design::PlansOf(i).window)) {
      if (auto* column = dynamic_cast<CColumn*>(member)) {
        if (!column->MeetsStrongColumnRule()) continue;
        if (column->ActsAsPanel()) {
          DesignColumnWithWallMoments(*column, column->m_design, true, column);
          SelectWallColumnBars(*column);
        } else {
          DesignColumn(*column, column->m_design, true);
          SelectColumnBars(*column);
        }
        continue;
      }
      auto* panel = static_cast<CBeam*>(member);
      if (panel->HasStatus(kWeakBits)) continue;
      panel->SetStatusFlags(DESIGN_STEEL_ABOVE_MAXIMUM, false);
      const bool actsAsColumn = panel->PanelActsAsColumn();
      CColumn temporary(panel->GetWindow());
      MakeColumnFromPanel(panel, &temporary);
      if (actsAsColumn)
        DesignColumn(temporary, temporary.m_design, true);
      else
        DesignColumnWithWallMoments(temporary, temporary.m_design, true, panel);
      MakePanelFromColumn(&temporary, panel, true);
      if (actsAsColumn)
        SelectPanelColumnBars(*panel);
      else
        SelectPanelBars(*panel);
    }
  }
}

void RedesignVerticalMember(CDrawObject* member) {
  // The joint below the member set its "weak as the upper column" bits; the check at its own top joint clears every
  // weak bit, so those are kept across it.
  constexpr uint32_t kFromJointBelow = DESIGN_WEAK_COLUMN_UPPER_1 | DESIGN_WEAK_COLUMN_UPPER_2;
  if (auto* column = dynamic_cast<CColumn*>(member)) {
    if (column->ActsAsPanel()) return;
    const uint32_t below = column->m_statusFlags & kFromJointBelow;
    CheckWeakColumnJoint(column, column->GetNode(0), nullptr, nullptr);
    column->SetStatusFlags(below, true);
    DesignColumn(*column, column->m_design, column->MeetsStrongColumnRule());
    SelectColumnBars(*column);
    CalcColumnCapacityShearMember(column, nullptr);
    DesignColumnStirrups(*column);
    return;
  }
  CBeam* panel = ShortPanelAsColumn(member);
  if (!panel) return;
  const uint32_t below = panel->m_statusFlags & kFromJointBelow;
  panel->SetStatusFlags(DESIGN_STEEL_ABOVE_MAXIMUM, false);
  {
    CColumn temporary(panel->GetWindow());
    MakeColumnFromPanel(panel, &temporary);
    CheckWeakColumnJoint(&temporary, design::PanelFirstNode(panel), design::PanelLastNode(panel), nullptr);
    temporary.SetStatusFlags(below, true);
    DesignColumn(temporary, temporary.m_design, temporary.MeetsStrongColumnRule());
    MakePanelFromColumn(&temporary, panel, true);
  }
  SelectPanelColumnBars(*panel);
  CalcColumnCapacityShearMember(panel, nullptr);
  CColumn temporary(panel->GetWindow());
  MakeColumnFromPanel(panel, &temporary);
  DesignColumnStirrups(temporary);
  MakePanelFromColumn(&temporary, panel, true);
}

// Storey sums of the column forces

void SumStoreyColumnForces(const CStory* story, int32_t loadCase, CStoreyColumnForces& out) {
  out = CStoreyColumnForces{};
  if (!story) return;
  for (CDrawObject* member : design::StoreyVerticalMembers(story->GetWindow())) {
    double angle = 0;
    bool wall = false;
    if (auto* column = dynamic_cast<CColumn*>(member)) {
      angle = column->GetPrincipalAngle();
      wall = column->ActsAsPanel();
    } else {
      auto* panel = static_cast<CBeam*>(member);
      angle = panel->m_planAngle + 90;
      wall = !panel->PanelActsAsColumn();
    }
    const double c = std::cos(angle * kStrongColumnDegrees), s = std::sin(angle * kStrongColumnDegrees);
    const double m3 = GetMemberAboveResult(member, 3, loadCase), m5 = GetMemberAboveResult(member, 5, loadCase);
    const double x = std::fabs(m3 * c - m5 * s), y = std::fabs(m5 * c + m3 * s);
    out.m_totalX += x;
    out.m_totalY += y;
    if (wall) {
      out.m_wallX += x;
      out.m_wallY += y;
    }
  }
  out.m_wallShareX = out.m_totalX > kNoStoreyForce ? out.m_wallX / out.m_totalX : 0.0;
  out.m_wallShareY = out.m_totalY > kNoStoreyForce ? out.m_wallY / out.m_totalY : 0.0;
}
