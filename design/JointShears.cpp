// The shear safety of beam-column joints: the force the beams' bars bring into the joint, less the column's shear,
// against the joint section's limit, confined or not.
#include <algorithm>
#include <cmath>
#include <vector>

#include "design/CodeChecks.h"
#include "design/Materials.h"
#include "design/QuakeCheckWalk.h"
#include "design/Rules.h"
#include "design/Tolerant.h"
#include "foundation/GeometryRecords.h"
#include "model/Node.h"
#include "resources/design.h"
#include "resources/shared.h"
#include "structure/Beam.h"
#include "structure/Column.h"
#include "structure/MemberChains.h"

namespace {

using design::Above;

constexpr double kDegrees = 3.14159265358979323846 / 180;
// The joint's shear limit in t for bj and h in m and fcd in kg/cm2: 0.60 (confined) or 0.45 bj h fcd.
constexpr double kConfinedLimit = 6.0;
constexpr double kOpenLimit = 4.5;
// The bars' overstrength on fyk.
constexpr double kBarOverstrength = 1.25;

// The steels of a beam at the joint (cm2): s1 and s2, the two senses in which the joint can be sheared.
struct JointSteel {
  double s1 = 0;
  double s2 = 0;
};

JointSteel SteelAt(const CBeam* beam, const CNode* node) {
  if (!beam) return {};
  constexpr int32_t kBottom = MEMBER_FACE_TOP + 1;
  if (beam->GetNode(0) == node)
    return {CalcBeamProvidedSteel(beam, MEMBER_PLACE_START, kBottom),
            CalcBeamProvidedSteel(beam, MEMBER_PLACE_START, MEMBER_FACE_TOP)};
  return {CalcBeamProvidedSteel(beam, MEMBER_PLACE_END, MEMBER_FACE_TOP),
          CalcBeamProvidedSteel(beam, MEMBER_PLACE_END, kBottom)};
}

}  // namespace

void CalcJointWidth(const CColumn* column, const CBeam* beam, double& width, double& depth, double* across) {
  width = depth = 0;
  if (across) *across = 0;
  if (!column || !beam) return;
  // The beam's centre line, midway between its faces, as a normalised line: its normal (a, b) and offset c.
  Line2D left{}, right{};
  beam->GetLeftFaceLine(left);
  beam->GetRightFaceLine(right);
  if (left.Normalize() != STATUS_DONE || right.Normalize() != STATUS_DONE) return;
  if (left.a * right.a + left.b * right.b < 0) {
    right.a = -right.a;
    right.b = -right.b;
    right.c = -right.c;
  }
  const double a = left.a, b = left.b, c = (left.c + right.c) / 2;
  const std::vector<Point2D> outline = column->GetOutlinePoints();
  const size_t n = outline.size();
  if (n < 3) return;
  // In the beam's frame: u along the centre line, v across it.
  double nearSide = 0, farSide = 0;
  std::vector<double> crossings;
  for (size_t i = 0; i < n; ++i) {
    const Point2D& p = outline[i];
    const Point2D& q = outline[(i + 1) % n];
    const double vp = a * p.x + b * p.y + c, vq = a * q.x + b * q.y + c;
    nearSide = std::min(nearSide, vp);
    farSide = std::max(farSide, vp);
    if ((vp < 0) != (vq < 0)) {
      const double t = vp / (vp - vq);
      crossings.push_back(-b * (p.x + t * (q.x - p.x)) + a * (p.y + t * (q.y - p.y)));
    }
  }
  std::sort(crossings.begin(), crossings.end());
  for (size_t i = 0; i + 1 < crossings.size(); i += 2) depth += crossings[i + 1] - crossings[i];
  const double e = std::min(farSide, -nearSide);
  width = std::max(0.0, std::min(2 * e, beam->m_thickness + depth));
  if (across) *across = farSide - nearSide;
}

void CheckJointShear(CColumn* column, CJointShearReport* report) {
  if (report) *report = CJointShearReport{};
  if (!column) return;
  if (!report) column->SetStatusFlags(DESIGN_JOINT_SHEAR, false);
  const CNode* node = column->GetNode(0);
  if (!node || !design::IsCapacityDesign()) return;
  const bool confined = IsJointConfined(column, node);
  if (report) report->m_confined = confined ? 1 : 0;
  const double limitFactor = (confined ? kConfinedLimit : kOpenLimit) * GetColumnFcd();
  const double fyk = GetBeamSteelFyk() * 0.001;
  const design::StoreyPlans plans = design::PlansOfWindow(column->GetWindow());
  const CDrawObject* above = FindVerticalMemberAt(plans.above, design::JointPoint(node, nullptr), nullptr, nullptr);
  const double principal = column->GetPrincipalAngle();
  bool exceeded = false;
  for (CBeam* beam : design::JointBeams({node})) {
    const bool atStart = beam->GetNode(0) == node;
    // A beam running on through the joint is met once, from the member that ends there.
    if (atStart && GetChainStartAlignedMember(beam)) continue;
    const CBeam* beyond = atStart ? nullptr : GetChainEndAlignedMember(beam);
    if (beyond && beyond->GetNode(0) != node && beyond->GetNode(1) != node) beyond = nullptr;

    double bj = 0, h = 0, across = 0;
    CalcJointWidth(column, beam, bj, h, &across);
    if (beyond) {
      double bjBeyond = 0, hBeyond = 0;
      CalcJointWidth(column, beyond, bjBeyond, hBeyond);
      if (bjBeyond < bj) {
        bj = bjBeyond;
        h = hBeyond;
      }
    }
    const double limit = limitFactor * bj * h;
    const JointSteel own = SteelAt(beam, node), next = SteelAt(beyond, node);
    const double steel1 = own.s1 + next.s1, steel2 = own.s2 + next.s2;
    const double angle = (beam->m_planAngle - principal) * kDegrees;
    const double c = std::cos(angle), s = std::sin(angle);
    CJointShearReport::Entry entry;
    entry.m_width = bj;
    entry.m_depth = h;
    entry.m_steel1 = steel1;
    entry.m_steel2 = steel2;
    entry.m_maxShear = limit;
    entry.m_beam = beam;
    entry.m_beyond = beyond;
    entry.m_columnWidth = across;
    entry.m_beamSteel1 = own.s1;
    entry.m_beamSteel2 = own.s2;
    entry.m_beyondSteel1 = next.s1;
    entry.m_beyondSteel2 = next.s2;
    for (int32_t j = 0; j < 4; ++j) {
      double columnShear = std::fabs(column->GetResultValue(6, j) * c - column->GetResultValue(8, j) * s);
      if (above)
        columnShear = std::min(
            columnShear, std::fabs(GetMemberAboveResult(above, 0, j) * c - GetMemberAboveResult(above, 2, j) * s));
      // The share of the beam's bars that the earthquake case's direction pulls on.
      const double q = std::fabs(std::cos((beam->m_planAngle - (j < 2 ? 0.0 : 90.0)) * kDegrees));
      const double shear1 = kBarOverstrength * fyk * steel1 * q - columnShear;
      const double shear2 = kBarOverstrength * fyk * steel2 * q - columnShear;
      exceeded = exceeded || Above(shear1, limit) || Above(shear2, limit);
      entry.m_columnShear[j] = columnShear;
      entry.m_shear1[j] = shear1;
      entry.m_shear2[j] = shear2;
    }
    if (report && report->m_count < CJointShearReport::MAX_ENTRIES) report->m_entries[report->m_count++] = entry;
  }
  if (!report && exceeded) column->SetStatusFlags(DESIGN_JOINT_SHEAR, true);
}

void CheckJointShears() {
  const int32_t count = design::StoreyCount();
  const bool active = design::IsCapacityDesign();
  for (int32_t i = 0; i < count; ++i)
    for (CDrawObject* member : design::StoreyVerticalMembers(design::PlansOf(i).window))
      member->SetStatusFlags(DESIGN_JOINT_SHEAR, false);
  if (!active) return;
  design::CQuakePassProgress progress(IDS_QUAKE_ANALYSIS_TITLE, count);
  for (int32_t i = 0; i < count; ++i) {
    progress.Step();
    const design::StoreyPlans plans = design::PlansOf(i);
    for (CDrawObject* member : design::StoreyVerticalMembers(plans.window)) {
      auto* column = dynamic_cast<CColumn*>(member);
      if (!column || column->ActsAsPanel()) continue;
      design::ShowMemberLine(IDS_JOINT_SHEAR_LINE, column, plans.window);
      CheckJointShear(column, nullptr);
    }
  }
}
