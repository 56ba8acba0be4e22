// The capacity shears of columns and short panels, from the beams' capacities at their joints shared with the
// adjoining columns, and the design shears of walls: the largest shear of their combinations.
#include <algorithm>
#include <cmath>
#include <vector>

#include "design/CodeChecks.h"
#include "design/QuakeCheckWalk.h"
#include "design/Section.h"
#include "model/DrawingWndModel.h"
#include "model/Node.h"
#include "model/Story.h"
#include "resources/design.h"
#include "structure/Beam.h"
#include "structure/Column.h"
#include "structure/LoadCases.h"
#include "structure/PanelColumn.h"

namespace {

using design::IsCapacityDesign;
using design::IsPanelMember;

// The status bit of a column with a zero moment capacity. The axial-force limit of the bar selection shares it.
constexpr uint32_t kZeroMomentCapacity = DESIGN_AXIAL_FORCE_LIMIT;
constexpr uint32_t kWeakAtTop[2] = {DESIGN_WEAK_COLUMN_LOWER_1, DESIGN_WEAK_COLUMN_LOWER_2};
constexpr uint32_t kWeakAtBottom[2] = {DESIGN_WEAK_COLUMN_UPPER_1, DESIGN_WEAK_COLUMN_UPPER_2};
// The end moments of each direction in the result table: at the first (bottom) end and at the second (top) end.
constexpr int32_t kBottomMoment[2] = {3, 5};
constexpr int32_t kTopMoment[2] = {9, 11};
// Moments (t m) and capacities below these count as none.
constexpr double kNoMoment = 0.001;
constexpr double kNoCapacity = 1e-7;
// Plastic moments are the capacities raised by this factor.
constexpr double kOverstrength = 1.4;

// One joint of the column in one direction: the end moment and what it came from.
struct JointEnd {
  double moment = 0;
  double plastic = 0;
  double own = 0;
  double adjoining = 0;
};

bool IsNodeFree(const CNode* node) {
  const CDrawObject* column = node ? node->GetFirstColumn() : nullptr;
  return column && column->HasOption(OPTION_UPPER_NODE_FREE);
}

CBeam* AsShortPanel(CDrawObject* member) {
  auto* panel = IsPanelMember(member) ? dynamic_cast<CBeam*>(member) : nullptr;
  return panel && panel->PanelActsAsColumn() ? panel : nullptr;
}

}  // namespace

void CalcColumnCapacityShear(CColumn* column, const CNode* node, const CNode* second, CDrawingWndModel* own,
                             CDrawingWndModel* bottom, CDrawingWndModel* top, CCapacityShearReport* report) {
  if (report) *report = CCapacityShearReport{};
  if (!column || !node || !IsCapacityDesign()) return;
  const double capacity[2] = {CalcColumnMomentCapacity(*column, 0, true) * 0.01,
                              CalcColumnMomentCapacity(*column, 1, true) * 0.01};
  if (!report && (capacity[0] <= kNoCapacity || capacity[1] <= kNoCapacity))
    column->SetStatusFlags(kZeroMomentCapacity, true);

  const Point2D at = design::JointPoint(node, second);
  const Point2D ends[2] = {design::JointPoint(node, nullptr), design::JointPoint(second, nullptr)};
  const Point2D* first = second ? &ends[0] : nullptr;
  const Point2D* last = second ? &ends[1] : nullptr;
  std::vector<const CNode*> topNodes{node};
  if (second) topNodes.push_back(second);
  const std::vector<const CNode*> bottomNodes = design::NodesAt(bottom, node, second);
  const CDrawObject* above = FindVerticalMemberAt(top, at, first, last);
  const CDrawObject* below = FindVerticalMemberAt(bottom, at, first, last);
  // A column free at its top passes no moment into the joint.
  const bool topFree = IsNodeFree(node);
  const CNode* bottomNode = bottom ? bottom->FindNodeAt(at.x, at.y) : nullptr;
  const bool bottomFree = IsNodeFree(bottomNode);
  const bool shortColumn = column->HasOption(OPTION_SHORTCOL);
  const double principal = column->GetPrincipalAngle();

  JointEnd topEnd[2], bottomEnd[2];
  for (int32_t d = 0; d < 2; ++d) {
    const double direction = d == 0 ? principal + 90 : principal;
    const double fallback = kOverstrength * capacity[d];
    // The top joint: Mp shared with the column above by their moments, the largest own share of the four cases.
    JointEnd& upper = topEnd[d];
    const design::JointBeamSums topSums = design::SumJointBeamCapacities(topNodes, direction);
    if (topFree) {
      upper.moment = 0;
    } else if (shortColumn || column->HasStatus(kWeakAtTop[d]) || topSums.beams == 0) {
      upper.moment = fallback;
    } else {
      upper.plastic = kOverstrength * std::max(topSums.S1(), topSums.S2());
      bool found = false;
      for (int32_t j = 0; j < 4; ++j) {
        const double m = std::fabs(column->GetResultValue(kTopMoment[d], j));
        const double adjoining = std::fabs(GetMemberAboveResult(above, kTopMoment[d], j));
        const double share = m + adjoining <= kNoMoment ? 0.0 : upper.plastic * m / (m + adjoining);
        if (!found || share > upper.moment) {
          found = true;
          upper.moment = share;
          upper.own = m;
          upper.adjoining = adjoining;
        }
      }
    }
    // The bottom joint likewise with the column below; a case where that column has no moment takes the own top
    // moment in its place, and a column below without moment in every case leaves the capacity alone.
    JointEnd& lower = bottomEnd[d];
    const design::JointBeamSums bottomSums = design::SumJointBeamCapacities(bottomNodes, direction);
    if (bottomFree) {
      lower.moment = 0;
    } else if (shortColumn || column->HasStatus(kWeakAtBottom[d]) || bottomSums.beams == 0) {
      lower.moment = fallback;
    } else {
      JointEnd shared;
      shared.plastic = kOverstrength * std::max(bottomSums.S1(), bottomSums.S2());
      bool found = false, adjoiningMoment = false;
      for (int32_t j = 0; j < 4; ++j) {
        const double m = std::fabs(column->GetResultValue(kBottomMoment[d], j));
        double adjoining = std::fabs(GetMemberAboveResult(below, kBottomMoment[d], j));
        if (adjoining >= kNoMoment)
          adjoiningMoment = true;
        else
          adjoining = std::fabs(column->GetResultValue(kTopMoment[d], j));
        const double share = m + adjoining <= kNoMoment ? 0.0 : shared.plastic * m / (m + adjoining);
        if (!found || share > shared.moment) {
          found = true;
          shared.moment = share;
          shared.own = m;
          shared.adjoining = adjoining;
        }
      }
      if (adjoiningMoment)
        lower = shared;
      else
        lower.moment = fallback;
    }
  }

  // The clear height: from the highest beam top at the bottom joint to the lowest beam soffit at the top joint,
  // the column's own ends where no beam frames in.
  const double storeyHeight = own ? own->GetStoreyHeight() : column->GetWindow()->GetStoreyHeight();
  double topLevel = storeyHeight + column->m_upperElevation;
  bool beamOnTop = false;
  for (const CBeam* beam : design::JointBeams(topNodes)) {
    const double soffit = storeyHeight + beam->m_elevation - beam->m_height;
    topLevel = beamOnTop ? std::min(topLevel, soffit) : soffit;
    beamOnTop = true;
  }
  double bottomLevel = column->m_elevation;
  bool beamBelow = false;
  for (const CBeam* beam : design::JointBeams(bottomNodes)) {
    bottomLevel = beamBelow ? std::max(bottomLevel, beam->m_elevation) : beam->m_elevation;
    beamBelow = true;
  }
  const double clearHeight = topLevel - bottomLevel;

  double shear[2] = {};
  for (int32_t d = 0; d < 2; ++d)
    shear[d] = clearHeight > kNoCapacity ? (topEnd[d].moment + bottomEnd[d].moment) / clearHeight : 0.0;
  if (!report) {
    column->m_design.m_capacityShear1 = shear[0];
    column->m_design.m_capacityShear2 = shear[1];
    return;
  }
  for (int32_t d = 0; d < 2; ++d) {
    report->m_momentAbove[d] = topEnd[d].adjoining;
    report->m_ownTop[d] = topEnd[d].own;
    report->m_ownBottom[d] = bottomEnd[d].own;
    report->m_momentBelow[d] = bottomEnd[d].adjoining;
    report->m_plasticTop[d] = topEnd[d].plastic;
    report->m_plasticBottom[d] = bottomEnd[d].plastic;
    report->m_endTop[d] = topEnd[d].moment;
    report->m_endBottom[d] = bottomEnd[d].moment;
    report->m_capacityShear[d] = shear[d];
  }
  report->m_clearHeight = clearHeight;
}

void CalcColumnCapacityShearMember(CDrawObject* member, CCapacityShearReport* report) {
  if (report) *report = CCapacityShearReport{};
  if (!member) return;
  const design::StoreyPlans plans = design::PlansOfWindow(member->GetWindow());
  if (auto* column = dynamic_cast<CColumn*>(member)) {
    CalcColumnCapacityShear(column, column->GetNode(0), nullptr, plans.window, plans.below, plans.above, report);
    return;
  }
  CBeam* panel = AsShortPanel(member);
  if (!panel) return;
  CColumn temporary(panel->GetWindow());
  MakeColumnFromPanel(panel, &temporary);
  CalcColumnCapacityShear(&temporary, design::PanelFirstNode(panel), design::PanelLastNode(panel), plans.window,
                          plans.below, plans.above, report);
  if (!report) MakePanelFromColumn(&temporary, panel, true);
}

void CalcStoreyColumnCapacityShears(CDrawingWndModel* window, CDrawingWndModel* below, CDrawingWndModel* above) {
  for (CDrawObject* member : design::StoreyVerticalMembers(window)) {
    if (auto* column = dynamic_cast<CColumn*>(member)) {
      if (column->ActsAsPanel()) continue;
      design::ShowMemberLine(IDS_CAPACITY_SHEAR_LINE, column, window);
      CalcColumnCapacityShear(column, column->GetNode(0), nullptr, window, below, above, nullptr);
    } else if (CBeam* panel = AsShortPanel(member)) {
      design::ShowMemberLine(IDS_CAPACITY_SHEAR_LINE, panel, window);
      CColumn temporary(panel->GetWindow());
      MakeColumnFromPanel(panel, &temporary);
      CalcColumnCapacityShear(&temporary, design::PanelFirstNode(panel), design::PanelLastNode(panel), window, below,
                              above, nullptr);
      MakePanelFromColumn(&temporary, panel, true);
    }
  }
}

void CalcColumnCapacityShears() {
  if (!IsCapacityDesign()) return;
  // The pass changes columns and panels only: a beam end's capacities hold for every joint it meets.
  const design::CBeamEndCapacities beamEnds;
  const int32_t count = design::StoreyCount();
  design::CQuakePassProgress progress(IDS_CAPACITY_SHEAR_TITLE, count);
  for (int32_t i = 0; i < count; ++i) {
    progress.Step();
    const design::StoreyPlans plans = design::PlansOf(i);
    CalcStoreyColumnCapacityShears(plans.window, plans.below, plans.above);
  }
}

// Design shears of walls

double CalcMemberMaxShear(CDrawObject& member) {
  const auto row = [&](int32_t loadCase) { return GetMemberAboveResult(&member, 2, loadCase); };
  double largest = 0;
  for (int32_t n = 1; n <= LOAD_COMBINATION_COUNT; ++n) {
    if (!IsCombinationUsed(n)) continue;
    double g = 0, q = 0, e = 0;
    int32_t lateral = 0;
    GetLoadCombination(n, &g, &q, &e, &lateral);
    largest = std::max(largest, std::fabs(g * row(LOAD_CASE_G) + q * row(LOAD_CASE_Q) + e * row(lateral)));
  }
  if (auto* column = dynamic_cast<CColumn*>(&member)) {
    column->m_design.m_capacityShear1 = largest;
  } else if (auto* panel = IsPanelMember(&member) ? dynamic_cast<CBeam*>(&member) : nullptr) {
    CColumnDesignRecord design = panel->GetPanelDesign();
    design.m_capacityShear1 = largest;
    panel->SetPanelDesign(design);
  }
  return largest;
}

void CalcStoreyPanelShears(CDrawingWndModel* window) {
  for (CDrawObject* member : design::StoreyVerticalMembers(window)) {
    auto* column = dynamic_cast<CColumn*>(member);
    const bool wall = column ? column->ActsAsPanel() : !static_cast<CBeam*>(member)->PanelActsAsColumn();
    if (!wall) continue;
    design::ShowMemberLine(IDS_CAPACITY_SHEAR_LINE, member, window);
    CalcMemberMaxShear(*member);
  }
}

void CalcPanelShears() {
  if (!IsCapacityDesign()) return;
  const int32_t count = design::StoreyCount();
  design::CQuakePassProgress progress(IDS_PANEL_SHEAR_TITLE, count);
  for (int32_t i = 0; i < count; ++i) {
    progress.Step();
    CalcStoreyPanelShears(design::PlansOf(i).window);
  }
}
