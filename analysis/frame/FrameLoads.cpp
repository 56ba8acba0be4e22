// The frame's vertical loads: the beams' fixed-end forces from their load records and their partial end fixity, and
// the dead and live load cases built from them, the columns' and panels' weights and the point loads on columns.
#include <algorithm>
#include <cmath>
#include <vector>

#include "analysis/frame/ColumnPointLoads.h"
#include "analysis/frame/FrameModel.h"
#include "foundation/DenseMatrix.h"
#include "foundation/Distances.h"
#include "foundation/ObjectSetWalk.h"
#include "foundation/PolygonOps.h"
#include "model/DesignSettings.h"
#include "model/DrawingWndModel.h"
#include "model/ElementMeasures.h"
#include "model/ModelGeometry.h"
#include "structure/Beam.h"
#include "structure/Column.h"
#include "structure/Load.h"

namespace {

// The loads and weights are kg and kg/m; the frame works in tonnes.
constexpr double kTonnes = 0.001;

// An ordinary beam's horizontal member, which carries span loads; a wall panel's does not.
CBeam* LoadedBeam(const FrameMember& member) {
  if (member.type != FRAME_MEMBER_HORIZONTAL || member.code != FRAME_CODE_ORDINARY) return nullptr;
  auto* beam = dynamic_cast<CBeam*>(member.object);
  return beam && beam->m_subtype != BEAM_SUBTYPE_PANEL ? beam : nullptr;
}

double ConcreteWeight() { return g_designSettings ? g_designSettings->m_project.m_concreteWeight : 0; }

}  // namespace

void CFrameModel::ComputeBeamFixedEndForces(const FrameMember& member) {
  CBeam* beam = LoadedBeam(member);
  if (!beam) return;
  double* dead = beam->m_loadValues + BEAM_FIXED_END_DEAD;
  double* live = beam->m_loadValues + BEAM_FIXED_END_LIVE;
  std::fill(dead, dead + 4, 0.0);
  std::fill(live, live + 4, 0.0);
  Point2D start{}, end{};
  beam->GetClearSpanPoints(start, end);
  const double L = PointDistance2D(start, end);
  if (!(L > 0)) return;
  for (const BeamPointLoad& load : beam->GetPointLoads()) {
    const double p = load.position, P = load.value;
    // A record left outside the span by an edit of the beam carries nothing.
    if (!(p >= -1e-7 && L - p >= -1e-7)) continue;
    const double a = p, b = L - a;
    const double mi = P * a * b * b / (L * L), mj = -P * b * a * a / (L * L);
    double* group = load.kind ? live : dead;
    group[0] += mi;
    group[1] += mj;
    group[2] += P * b / L + (mi + mj) / L;
    group[3] += P * a / L - (mi + mj) / L;
  }
  double w = ElementDeadLoad(beam) / L;
  if (g_designSettings && g_designSettings->m_project.m_userBeamLoads) w += kTonnes * beam->m_wallLoad;
  dead[0] += w * L * L / 12;
  dead[1] -= w * L * L / 12;
  dead[2] += w * L / 2;
  dead[3] += w * L / 2;
}

void CFrameModel::AdjustFixedEndForces(const FrameMember& member) {
  if (member.type != FRAME_MEMBER_HORIZONTAL) return;
  auto* beam = dynamic_cast<CBeam*>(member.object);
  if (!beam || beam->m_subtype == BEAM_SUBTYPE_PANEL) return;
  const double r1 = beam->m_gamaI, r2 = beam->m_gamaJ;
  if (!(std::fabs(r1 - 1) > 2e-7 || std::fabs(r2 - 1) > 2e-7)) return;
  const double L = member.length;
  if (!(L > 0)) return;
  const double D = 4 - r1 * r2, a1 = 3 * r1 / D, a2 = 3 * r2 / D, a12 = 3 * r1 * r2 / D;
  const double kii = 4 * a1 / L, kjj = 4 * a2 / L, kij = 2 * a12 / L;
  const double si = (kij + kii) / L, sj = (kij + kjj) / L;
  for (int32_t group : {BEAM_FIXED_END_DEAD, BEAM_FIXED_END_LIVE}) {
    double* v = beam->m_loadValues + group;
    const double mi = v[0], mj = v[1];
    // The end rotations of the simply supported span under the fixed-end moments, held back by the springs.
    const double ti = -(L / 6) * (mi - 2 * mj), tj = -(L / 6) * (mj - 2 * mi);
    const double C = ti * sj + tj * si;
    v[0] = ti * kij + tj * kii;
    v[1] = tj * kij + ti * kjj;
    v[2] = v[2] - (mi + mj) / L + C;
    v[3] = v[3] + (mi + mj) / L - C;
  }
}

bool CFrameModel::BeamFixedEndVector(int32_t loadCase, const FrameMember& member, double vector[12]) const {
  std::fill(vector, vector + 12, 0.0);
  const CBeam* beam = LoadedBeam(member);
  if (!beam || (loadCase != 5 && loadCase != 6)) return false;
  const double* v = beam->m_loadValues + (loadCase == 5 ? BEAM_FIXED_END_DEAD : BEAM_FIXED_END_LIVE);
  double t[6][6];
  Transformation(member, t);
  const double arms[2][2] = {{member.startDx, member.startDy}, {member.endDx, member.endDy}};
  for (int32_t end = 0; end < 2; ++end) {
    // The local end vector: the shear along axis 3, the moment about axis 1.
    const double local[6] = {0, 0, v[2 + end], v[end], 0, 0};
    double* out = vector + 6 * end;
    for (int32_t j = 0; j < 6; ++j)
      for (int32_t i = 0; i < 6; ++i) out[j] += t[i][j] * local[i];
    out[DOF_RX] += out[DOF_UZ] * arms[end][1];
    out[DOF_RY] -= out[DOF_UZ] * arms[end][0];
  }
  return true;
}

void CFrameModel::AddBeamFixedEndLoads(const FrameMember& member) {
  if (!m_loads) return;
  int32_t numbers[12];
  GetMemberEquations(member, numbers);
  for (int32_t loadCase : {5, 6}) {
    double vector[12];
    if (!BeamFixedEndVector(loadCase, member, vector)) return;
    for (int32_t i = 0; i < 12; ++i) {
      const int32_t dof = i % 6;
      if (numbers[i] && (dof == DOF_UZ || dof == DOF_RX || dof == DOF_RY))
        *m_loads->At(numbers[i], loadCase) += vector[i];
    }
  }
}

void CFrameModel::SubtractBeamFixedEndLoads(int32_t loadCase, const FrameMember& member, double forces[12]) const {
  double vector[12];
  if (!BeamFixedEndVector(loadCase, member, vector)) return;
  for (int32_t i = 0; i < 12; ++i) forces[i] -= vector[i];
}

void CFrameModel::AddVerticalMemberLoads(const FrameMember& member) {
  if (!m_loads || member.type != FRAME_MEMBER_VERTICAL || member.endNode < 0) return;
  // A column split where beams meet it is one weight: the piece that holds its top carries it.
  if (!member.holdsEndJ) return;
  const FrameNodeDofs& top = GetDofs(member.endNode);
  const int32_t uz = top.dof[DOF_UZ];
  if (member.code == FRAME_CODE_ORDINARY) {
    auto* column = dynamic_cast<CColumn*>(member.object);
    if (!column) return;
    if (uz) *m_loads->At(uz, 5) += ElementDeadLoad(column);
    AddColumnPointLoads(*column, top);
  } else if (member.code == FRAME_CODE_PANEL_CHAIN) {
    const auto* panel = dynamic_cast<const CBeam*>(member.object);
    if (!panel || !uz) return;
    Point2D a{}, b{};
    panel->GetChainClearSpanPoints(a, b);
    *m_loads->At(uz, 5) += PointDistance2D(a, b) * panel->m_thickness * panel->m_height * ConcreteWeight();
    if (panel->PanelActsAsColumn()) return;
    const double* dead = panel->m_loadValues + BEAM_FIXED_END_DEAD;
    const double* live = panel->m_loadValues + BEAM_FIXED_END_LIVE;
    *m_loads->At(uz, 5) += std::fabs(dead[2]) + std::fabs(dead[3]);
    *m_loads->At(uz, 6) += std::fabs(live[2]) + std::fabs(live[3]);
  }
}

void CFrameModel::AddColumnPointLoads(const CColumn& column, const FrameNodeDofs& top) {
  if (!m_loads) return;
  const int32_t uz = top.dof[DOF_UZ], rx = top.dof[DOF_RX], ry = top.dof[DOF_RY];
  CDrawingWndModel* window = column.GetWindow();
  if (!window) return;
  auto planLoads = m_planPointLoads.find(window);
  if (planLoads == m_planPointLoads.end())
    planLoads = m_planPointLoads.emplace(window, GetPlanPointLoads(window)).first;
  for (const ColumnPointLoad& load : GetColumnPointLoads(column, planLoads->second)) {
    const double values[2] = {load.dead, load.live};
    for (int32_t k = 0; k < 2; ++k) {
      const int32_t loadCase = 5 + k;
      if (uz) *m_loads->At(uz, loadCase) += values[k];
      // The load stands off the section's centroid on a rigid arm: uz + rx·dy − ry·dx at its point (a load without
      // its eccentricity has no offsets).
      if (rx) *m_loads->At(rx, loadCase) += values[k] * load.dy;
      if (ry) *m_loads->At(ry, loadCase) -= values[k] * load.dx;
    }
  }
}
