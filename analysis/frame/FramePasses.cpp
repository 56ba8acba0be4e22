// The passes of the frame over the open project: the full analysis, the vertical-load pass of the load analysis, the
// old code's simplified earthquake forces, the storey stiffness condensation and the report passes.
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "analysis/AnalysisAbort.h"
#include "analysis/BorderedBand.h"
#include "analysis/UpperBandSolver.h"
#include "analysis/frame/FrameModel.h"
#include "design/Bars.h"
#include "design/CodeChecks.h"
#include "design/Rules.h"
#include "design/Runs.h"
#include "design/Section.h"
#include "foundation/DenseMatrix.h"
#include "foundation/GeometryRecords.h"
#include "foundation/TextUtils.h"
#include "model/DesignSettings.h"
#include "model/Project.h"
#include "model/Story.h"
#include "resources/analysis.h"
#include "structure/Beam.h"
#include "structure/Column.h"
#include "structure/PanelColumn.h"
#include "ui/ProgressDlg.h"

namespace {

// The old code's spectrum S = |1 / (T + shift − T0)| holds this shift as the code's text gives it.
constexpr double kSpectrumShift = 0.08;

constexpr int32_t kModeSuperposition = 1;
constexpr int32_t kCode1997 = 1;

// Painting the progress line takes longer than designing a member: the line shows the member in hand at most this
// often (ms), faster than the eye follows anyway.
constexpr DWORD kMemberLineInterval = 50;

double StoreyWeight(const CStory& story) {
  const auto& v = story.m_values;
  return v[STORY_DEAD_LOAD] + v[STORY_LIVE_LOAD_FACTOR] * v[STORY_LIVE_LOAD];
}

void ComputeSimplifiedStoreyForces(CProject& project, int32_t direction) {
  const CProjectParameters* settings = g_designSettings ? &g_designSettings->m_project : nullptr;
  const double K = settings ? (direction == 0 ? settings->m_kx : settings->m_ky) : 1.0;
  const double C0 = GetZoneCoefficientC0();
  const int32_t count = project.GetStoryCount();
  double H = 0, D = -1.7e200, sumW = 0, sumWh = 0;
  for (int32_t i = 0; i < count; ++i) {
    const CStory& story = *project.GetStory(i);
    const auto& v = story.m_values;
    H += story.m_height;
    const double extent = direction == 0 ? v[STORY_MAX_X] - v[STORY_MIN_X] : v[STORY_MAX_Y] - v[STORY_MIN_Y];
    D = std::max(D, std::fabs(extent));
    sumW += StoreyWeight(story);
    sumWh += StoreyWeight(story) * story.TopLevel(false);
  }
  const double T1 = 0.09 * count;
  // A building without plan extent has no period by its size: the storey count gives it.
  const double T2 = D > 0 ? 0.09 * H / std::sqrt(D) : T1;
  const double T = T2 - (std::fabs(T2) + 1) * 1e-7 > T1 ? T1 : T2;
  const double denominator = T + kSpectrumShift - (settings ? settings->m_t0 : 0.25);
  // A denominator of nothing is the spectrum's cap, not a division.
  const double S = denominator == 0 ? 1.0 : std::min(1.0, std::fabs(1 / denominator));
  const double V = (settings ? settings->m_importance : 1.0) * S * K * C0 * sumW;
  const size_t slot = static_cast<size_t>(direction == 0 ? STORY_LATERAL_LOAD_X : STORY_LATERAL_LOAD_Y);
  for (int32_t i = 0; i < count; ++i) {
    CStory& story = *project.GetStory(i);
    story.m_values[slot] = sumWh != 0 ? V * StoreyWeight(story) * story.TopLevel(false) / sumWh : 0.0;
  }
}

// The storey whose top the member's end node lies on.
const CStory* StoreyOf(const CProject& project, const FrameNode& node) {
  return project.GetStoryFromBottom(node.storey);
}

}  // namespace

// Steps of the passes

bool CFrameModel::BuildForSolution() {
  Build();
  if (m_nodes.empty()) return false;
  PrepareMembers();
  ComputeHalfBandWidth();
  return m_equationCount > 0;
}

bool CFrameModel::CheckFloorsHeld(bool condensing) {
  const CProject* project = GetOpenProject();
  const int32_t count = project ? project->GetStoryCount() : 0;
  for (int32_t i = 0; i < count; ++i) {
    if (FloorDofsOf(count - i)) continue;
    // Nothing carries the storey's forces: its floor is a mechanism.
    const char* name = project->GetStory(i)->m_name;
    if (condensing)
      AbortForStoreyStiffnessMechanism(name);
    else
      AbortForFrameMechanism(name);
    return false;
  }
  return true;
}

bool CFrameModel::AssembleAndSolve() { return Assemble() && Solve(); }

bool CFrameModel::Assemble() {
  if (!CreateMatrices(true)) return false;
  AddStoreyLoads();
  // The stored fixed-end forces may already be turned by an earlier analysis: start again from the load records.
  for (const auto& member : m_members) {
    ComputeBeamFixedEndForces(*member);
    AdjustFixedEndForces(*member);
  }
  CProgressHolder progress(1);
  if (progress.Dialog()) progress->SetRange(static_cast<int32_t>(m_members.size()));
  for (const auto& member : m_members) {
    if (!member->IsConnected()) continue;
    std::unique_ptr<CMatrix> k = MemberStiffness(*member);
    if (!k) return false;
    ApplyRigidEnds(*k, *member);
    AddBeamFixedEndLoads(*member);
    AddVerticalMemberLoads(*member);
    AssembleMember(*k, *member);
    if (progress.Dialog()) progress->Step(1);
  }
  return true;
}

void CFrameModel::StoreStoreyDisplacements() {
  CProject* project = GetOpenProject();
  if (!project || !m_loads) return;
  const int32_t count = project->GetStoryCount();
  for (int32_t i = 0; i < count; ++i) {
    const FrameNodeDofs* floor = FloorDofsOf(count - i);
    if (!floor) continue;
    auto& arrays = project->GetStory(i)->m_floorDisplacements;
    const int32_t dofs[3] = {floor->dof[DOF_UX], floor->dof[DOF_UY], floor->dof[DOF_RZ]};
    for (int32_t c = 1; c <= FRAME_STORED_CASES; ++c)
      for (size_t k = 0; k < 3; ++k) arrays[k][static_cast<size_t>(c - 1)] = *m_loads->At(dofs[k], c);
  }
}

bool CFrameModel::CondenseToDynamicDofs() {
  if (!m_storeyBand) return false;
  const int32_t floors = m_storeyBand->GetTrailingCount(), pivots = m_storeyBand->GetBandedCount();
  UpperBandOptions options;
  options.showProgress = true;
  options.reducingText = IDS_FRAME_CONDENSING;
  // A node freedom that nothing holds (the rotation of a joint about beams without torsional stiffness) moves no
  // floor: passed over, it adds nothing to the storey stiffness, as the frame's solve leaves it while no load reaches
  // it. A floor that nothing holds is refused below.
  options.passFreeModes = true;
  int32_t failed = ReduceBorderedBand(*m_storeyBand, options);
  if (failed == 0 && floors > 0) {
    // The floors' block must hold every floor: a copy of it reduced in full finds one that nothing holds.
    CMatrix& corner = m_storeyBand->Corner();
    CMatrix block(floors, floors);
    if (block.IsOutOfMemory()) return false;
    std::copy_n(corner.GetData(), static_cast<size_t>(floors) * static_cast<size_t>(floors), block.GetData());
    for (int32_t r = 1; r <= floors && failed == 0; ++r)
      if (std::fabs(*block.At(r, 1)) <= BAND_NEGLIGIBLE) failed = pivots + r;
    if (failed == 0) {
      const int32_t free = ReduceUpperBand(block, floors, floors, floors, UpperBandOptions{});
      if (free) failed = pivots + free;
    }
  }
  if (failed == 0) return true;
  m_storeyBand.reset();
  AbortForStoreyStiffnessMechanism(StoreyNameOfEquation(failed));
  return false;
}

void CFrameModel::StoreEndForces() {
  const CProject* project = GetOpenProject();
  if (!project || !m_loads) return;
  const bool code1997 = project->m_codeEdition == kCode1997;
  // Mode superposition under the 1997 code: the earthquake cases are raised to β times the equivalent base shear.
  double scale[2] = {1, 1};
  if (code1997 && project->m_analysisMode == kModeSuperposition) {
    std::array<double, 2> first{}, second{};
    SumStoreyQuakeForces(first, second);
    const double beta = GetDynamicBaseShearBeta();
    for (size_t d = 0; d < 2; ++d)
      if (beta * first[d] > second[d] && second[d] > 0) scale[d] = beta * first[d] / second[d];
  }
  const int32_t basement = g_designSettings ? g_designSettings->m_project.m_rigidBasementStorey : -1;
  CProgressHolder progress(2);
  if (progress.Dialog()) {
    progress->SetTextRes(IDS_DESIGN_PROGRESS, 0);
    progress->SetTextRes(IDS_END_FORCES_PROGRESS, 1);
    progress->SetRange(FRAME_LOAD_CASES);
  }
  // Each member's stiffness is formed once, for the first case, and read for every other.
  std::vector<std::unique_ptr<CMatrix>> stiffness(m_members.size());
  for (int32_t c = 1; c <= FRAME_LOAD_CASES; ++c) {
    if (progress.Dialog()) progress->Step(1);
    if (c > FRAME_STORED_CASES) continue;
    for (size_t index = 0; index < m_members.size(); ++index) {
      const FrameMember& member = *m_members[index];
      if (!member.IsConnected() || member.code == FRAME_CODE_WALL_BEAM || member.code == FRAME_MEMBER_UNSET) continue;
      std::unique_ptr<CMatrix>& k = stiffness[index];
      if (c == 1) {
        k = MemberStiffness(member);
        if (k) ApplyRigidEnds(*k, member);
      }
      double f[12];
      MemberEndForces(member, k.get(), c, f, scale[0], scale[1]);
      const CStory* story = StoreyOf(*project, *GetNode(member.endNode));
      if (code1997 && c <= 4 && story && story->m_number <= basement) {
        double w[12];
        MemberEndForces(member, k.get(), c + 14, w, scale[0], scale[1]);
        for (int32_t i = 0; i < 12; ++i) f[i] = std::copysign(std::sqrt(f[i] * f[i] + w[i] * w[i]), f[i]);
      }
      const int32_t column = c - 1;
      if (member.type == FRAME_MEMBER_VERTICAL && member.code == FRAME_CODE_ORDINARY) {
        auto* object = dynamic_cast<CColumn*>(member.object);
        if (!object) continue;
        for (int32_t i = 0; i < 12; ++i)
          if (i < 6 ? member.holdsEndI : member.holdsEndJ) object->SetResultValue(i, column, f[i]);
      } else if (auto* beam = dynamic_cast<CBeam*>(member.object)) {
        for (int32_t i = 0; i < 12; ++i) beam->SetResultValue(i, column, f[i]);
      }
    }
  }
}

// Design passes

namespace {

// The members the design passes run for: a horizontal member of code 100 is a beam, a vertical one a column, a
// panel chain's vertical member its panel.
CBeam* DesignBeam(const FrameMember& member) {
  if (member.type != FRAME_MEMBER_HORIZONTAL || member.code != FRAME_CODE_ORDINARY) return nullptr;
  auto* beam = dynamic_cast<CBeam*>(member.object);
  return beam && beam->m_subtype != BEAM_SUBTYPE_PANEL ? beam : nullptr;
}
CColumn* DesignColumnOf(const FrameMember& member) {
  if (member.type != FRAME_MEMBER_VERTICAL || member.code != FRAME_CODE_ORDINARY) return nullptr;
  return dynamic_cast<CColumn*>(member.object);
}
CBeam* DesignPanel(const FrameMember& member) {
  if (member.type != FRAME_MEMBER_VERTICAL || member.code != FRAME_CODE_PANEL_CHAIN) return nullptr;
  return dynamic_cast<CBeam*>(member.object);
}

}  // namespace

void CFrameModel::DesignMembers() {
  const CProject* project = GetOpenProject();
  if (!project) return;
  CProgressHolder progress(2);
  CProgressDlg* dialog = progress.Dialog();
  const int32_t count = static_cast<int32_t>(m_members.size());
  if (dialog) dialog->SetRange(7 * count);
  const auto step = [&] {
    if (dialog) dialog->Step(1);
  };
  // "<storey>, <member> ... hesaplanıyor." on the second line.
  bool shown = false;
  DWORD shownAt = 0;
  const auto show = [&](UINT text, const FrameMember& member) {
    if (!dialog) return;
    const DWORD now = GetTickCount();
    if (shown && now - shownAt < kMemberLineInterval) return;
    shown = true;
    shownAt = now;
    const CStory* story = project->GetStoryFromBottom(GetNode(member.endNode)->storey);
    char line[RES_STRING_SIZE];
    FormatResString(line, sizeof line, text, story ? story->m_name : "", member.object->m_entityId);
    dialog->SetText(line, 1);
  };
  const auto members = [&](const auto& work) {
    for (const auto& member : m_members)
      if (member->IsConnected()) work(*member);
  };

  members([&](const FrameMember& member) {
    step();
    if (CBeam* beam = DesignBeam(member)) {
      show(IDS_BEAM_DESIGN_PROGRESS, member);
      // The design end points: each end's node, its joint offset and the member's arm.
      const FrameNode& i = *GetNode(member.startNode);
      const FrameNode& j = *GetNode(member.endNode);
      const Point2D start{i.x + i.dx + member.startDx, i.y + i.dy + member.startDy};
      const Point2D end{j.x + j.dx + member.endDx, j.y + j.dy + member.endDy};
      CalcBeamSpanMoments(*beam, start, end);
      DesignBeamEnvelope(*beam, beam->m_envelope);
    } else if (CBeam* panel = DesignPanel(member)) {
      // A panel is designed as a temporary column and takes its results back.
      CColumn column(panel->GetWindow());
      MakeColumnFromPanel(panel, &column);
      if (panel->PanelActsAsColumn())
        DesignColumn(column, column.m_design, true);
      else
        DesignColumnWithWallMoments(column, column.m_design, true, panel);
      MakePanelFromColumn(&column, panel, true);
      int32_t& second = panel->m_rebars.m_values[1];
      if (second % 2 != 0) ++second;
    } else if (CColumn* column = DesignColumnOf(member)) {
      show(IDS_COLUMN_DESIGN_PROGRESS, member);
      if (column->ActsAsPanel())
        DesignColumnWithWallMoments(*column, column->m_design, true, column);
      else
        DesignColumn(*column, column->m_design, true);
    }
  });
  members([&](const FrameMember& member) {
    if (CBeam* beam = DesignBeam(member)) {
      UnifyBeamChainEnvelope(*beam);
      beam->SetStatusFlags(DESIGN_STEEL_ABOVE_MAXIMUM, false);
    }
  });
  members([&](const FrameMember& member) {
    step();
    if (CBeam* beam = DesignBeam(member)) {
      if (!beam->HasStatus(DESIGN_BARS_FIXED)) beam->m_rebars.Clear();
      show(IDS_BEAM_DESIGN_PROGRESS, member);
      SelectBeamSpanBottomBars(*beam);
      SelectBeamSpanTopBars(*beam);
    } else if (CColumn* column = DesignColumnOf(member)) {
      if (column->m_columnType != COLUMN_TYPE_RECTANGLE || !column->ActsAsPanel())
        SelectColumnBars(*column);
      else
        SelectWallColumnBars(*column);
    } else if (CBeam* panel = DesignPanel(member)) {
      if (panel->PanelActsAsColumn())
        SelectPanelColumnBars(*panel);
      else
        SelectPanelBars(*panel);
    }
  });
  members([&](const FrameMember& member) {
    step();
    if (CBeam* beam = DesignBeam(member)) {
      SelectBeamSupportTopBars(*beam);
      SelectBeamSupportBottomBars(*beam);
      show(IDS_BEAM_DESIGN_PROGRESS, member);
    }
  });
  members([&](const FrameMember& member) {
    step();
    if (CBeam* beam = DesignBeam(member)) {
      CheckBeamSpanTopMinimum(*beam);
      CalcBeamCapacityShear(*beam);
      show(IDS_BEAM_DESIGN_PROGRESS, member);
    }
  });
  members([&](const FrameMember& member) {
    if (CBeam* beam = DesignBeam(member)) ShareChainShearVerdict(*beam);
  });
  members([&](const FrameMember& member) {
    step();
    if (CBeam* beam = DesignBeam(member))
      if (!beam->HasStatus(DESIGN_BARS_FIXED)) beam->m_rebars.ClearGroups2And4();
  });
  members([&](const FrameMember& member) {
    step();
    if (CBeam* beam = DesignBeam(member)) SelectBeamSupportTopBars(*beam);
  });
  members([&](const FrameMember& member) {
    step();
    CBeam* beam = DesignBeam(member);
    if (!beam) return;
    // The capacity check marks a tension ratio beyond the code's limits; its moments are not kept.
    beam->SetStatusFlags(DESIGN_TENSION_RATIO, false);
    for (int32_t face : {MEMBER_FACE_TOP, MEMBER_FACE_TOP + 1})
      for (int32_t position : {MEMBER_PLACE_START, MEMBER_PLACE_END, MEMBER_PLACE_SPAN}) {
        int32_t flags[4] = {};
        CalcBeamMomentCapacity(*beam, position, face, true, false, flags);
      }
  });
  if (dialog) dialog->SetText("", 1);
}

// The passes

void CFrameModel::Analyse(bool check) {
  if (check && !CheckProjectForAnalysis()) return;
  CheckColumnsOnBeams();
  if (!BuildForSolution()) return;
  CProject* project = GetOpenProject();
  for (int32_t i = 0; i < project->GetStoryCount(); ++i) project->GetStory(i)->m_strongColumnRatios.fill(1.0);
  if (!CheckFloorsHeld(false) || !AssembleAndSolve()) {
    m_band.reset();
    return;
  }
  StoreStoreyDisplacements();
  CheckStoreyDriftAndTorsion(nullptr);
  StoreEndForces();
  // The design and the checks change bars, never a member's place, size or cantilever marks.
  const CBeamNeighbourLooks neighbours;
  DesignMembers();
  CheckWeakColumns();
  CalcStoreyAlphaRatios(nullptr);
  RedesignStrongMembers();
  CalcColumnCapacityShears();
  DesignAllColumnStirrups();
  CheckJointShears();
  CalcPanelShears();
  DesignAllWallShear();
  m_band.reset();
}

void CFrameModel::AnalyseVerticalLoads() {
  Build();
  if (m_nodes.empty()) return;
  PrepareMembers();
  for (const auto& member : m_members) ComputeBeamFixedEndForces(*member);
}

void CFrameModel::AnalyseEarthquake() {
  CProject* project = GetOpenProject();
  if (!project) return;
  ComputeSimplifiedStoreyForces(*project, 0);
  ComputeSimplifiedStoreyForces(*project, 1);
}

void CFrameModel::CondenseStoreyStiffness(int32_t storeyCount, std::unique_ptr<CMatrix>& x,
                                          std::unique_ptr<CMatrix>& y) {
  Build();
  if (m_nodes.empty()) return;
  x.reset();
  y.reset();
  PrepareMembers();
  ComputeHalfBandWidth();
  if (m_equationCount <= 0 || !CheckFloorsHeld(true) || !CreateStoreyBand(storeyCount)) return;
  for (const auto& member : m_members) {
    if (!member->IsConnected()) continue;
    std::unique_ptr<CMatrix> k = MemberStiffness(*member);
    if (!k) {
      m_storeyBand.reset();
      return;
    }
    ApplyRigidEnds(*k, *member);
    AssembleMember(*k, *member);
  }
  if (!CondenseToDynamicDofs()) return;
  auto X = std::make_unique<CMatrix>(storeyCount, storeyCount);
  auto Y = std::make_unique<CMatrix>(storeyCount, storeyCount);
  if (X->IsOutOfMemory() || Y->IsOutOfMemory()) {
    m_storeyBand.reset();
    return;
  }
  X->Fill(0);
  Y->Fill(0);
  // The condensed coefficient between two equations.
  const auto coefficient = [&](int32_t a, int32_t b) { return m_storeyBand->Get(a, b); };
  for (int32_t d = 1; d <= storeyCount; ++d) {
    const int32_t S = storeyCount + 1 - d;
    const FrameNodeDofs* own = FloorDofsOf(S);
    if (!own) continue;
    for (int32_t g = 1; g <= S; ++g) {
      const FrameNodeDofs* other = FloorDofsOf(S + 1 - g);
      if (!other) continue;
      *X->At(d, g) = coefficient(own->dof[DOF_UX], other->dof[DOF_UX]);
      *Y->At(d, g) = coefficient(own->dof[DOF_UY], other->dof[DOF_UY]);
    }
  }
  m_storeyBand.reset();
  x = std::move(X);
  y = std::move(Y);
}

void CFrameModel::PrepareForReport() {
  if (!CheckProjectForAnalysis()) return;
  Build();
  if (m_nodes.empty()) return;
  PrepareMembers();
}

bool CFrameModel::SolveForReport() {
  if (!CheckProjectForAnalysis() || !BuildForSolution()) return false;
  const bool solved = CheckFloorsHeld(false) && AssembleAndSolve();
  m_band.reset();
  return solved && m_loads;
}
