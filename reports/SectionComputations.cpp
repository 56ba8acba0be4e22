// What several sections of the calculation report compute alike: the equivalent earthquake load of one direction,
// the fixed-end forces of a beam span under one group of its loads, the storeys' summed modal shear, and the members
// of a storey grouped as the member sections list them.
#include "reports/SectionComputations.h"

#include <algorithm>
#include <cmath>

#include "analysis/quake/Spectrum.h"
#include "design/CodeChecks.h"
#include "foundation/ObjectSetWalk.h"
#include "model/AnalysisRecords.h"
#include "model/DesignSettings.h"
#include "model/ElementMeasures.h"
#include "model/ObjectKinds.h"
#include "model/Project.h"
#include "model/Story.h"
#include "reports/CalcReport.h"
#include "shell/DrawingWnd.h"
#include "structure/Beam.h"
#include "structure/Column.h"
#include "structure/MemberChains.h"
#include "structure/MemberNames.h"

namespace {

// The least share of the elastic base shear the code allows, and the cap and the threshold of the top force.
constexpr double kLeastBaseShare = 0.10;
constexpr double kTopForceShare = 0.2;
constexpr double kTopForceFactor = 0.07;
constexpr double kTopForceHeight = 25.0;  // m
// The empirical period and its raise for tall buildings.
constexpr double kEmpiricalFactor = 0.07;
constexpr double kEmpiricalExponent = 0.75;
constexpr double kEmpiricalLimit = 1.0;  // s
constexpr double kEmpiricalRaise = 1.3;
// A point load this close to a support lies on it (m).
constexpr double kOnSupport = 1e-7;
constexpr double kKilogramsToTonnes = 0.001;

void AddPointLoad(BeamEndForceSet& set, double P, double a, double b, double L) {
  const double m1 = P * a * b * b / (L * L);
  const double m2 = -P * a * a * b / (L * L);
  const double J = (m1 + m2) / L;
  set.m1 += m1;
  set.m2 += m2;
  set.v1 += P * b / L + J;
  set.v2 += P * a / L - J;
  set.pointTotal += P;
}

// A uniform load of w (t/m) over the span.
void AddUniformLoad(BeamEndForceSet& set, double w, double L) {
  set.m1 += w * L * L / 12;
  set.m2 -= w * L * L / 12;
  set.v1 += w * L / 2;
  set.v2 += w * L / 2;
}

}  // namespace

void CalcEquivalentEarthquakeLoad(double* dFN, double* T1A, double W, double T1, double Hn, double* Vt) {
  double ta = 0, tb = 0;
  GetSpectrumPeriods(&ta, &tb);
  const double empirical = kEmpiricalFactor * std::pow(Hn, kEmpiricalExponent);
  // The report states the equivalent method's figures beside every dynamic analysis, so the empirical period is
  // raised here whenever it passes 1 s. The earthquake analysis raises it only where it distributes by the
  // semi-dynamic method; the two rules answer different questions and stay apart, so that neither changes the other.
  const double T = empirical > kEmpiricalLimit ? kEmpiricalRaise * empirical : T1;
  const double A0 = GetGroundAccelerationA0();
  const double I = g_designSettings ? g_designSettings->m_project.m_importance : 1.0;
  const double A = A0 * I * SpectrumCoefficient(T);
  const double R = GetBehaviourFactorR();
  const double Ra = T <= ta ? 1.5 + (R - 1.5) * T / ta : R;
  double shear = W * A / Ra;
  const double least = kLeastBaseShare * A0 * I * W;
  if (shear < least) shear = least;
  double top = std::min(kTopForceFactor * T * shear, kTopForceShare * shear);
  if (Hn < kTopForceHeight) top = 0;
  *dFN = top;
  *T1A = empirical;
  *Vt = shear;
}

void CalcBeamFixedEndForces(const CBeam* beam, int32_t key, double L, BeamFixedEndForces* out, bool includeEnds) {
  *out = BeamFixedEndForces{};
  if (!beam || !(L > 0) || !std::isfinite(L)) return;
  const bool userLoads = g_designSettings && g_designSettings->m_project.m_userBeamLoads;
  if (key == 0 && userLoads) {
    AddUniformLoad(out->dead, beam->m_wallLoad * kKilogramsToTonnes, L);
  } else if (key == beam->GetHandle()) {
    // The span's own weight in tonnes, as the frame loads it: the concrete volume alone would understate it by the
    // unit weight.
    const double unitWeight = g_designSettings ? g_designSettings->m_project.m_concreteWeight : 0;
    AddUniformLoad(out->dead, BeamVolume(beam) * unitWeight / L, L);
  } else {
    for (const BeamPointLoad& load : beam->GetPointLoads()) {
      if (load.loadCase != key) continue;
      const double a = load.position, b = L - a;
      const bool inside = includeEnds ? (a >= -kOnSupport && b >= -kOnSupport) : (a > kOnSupport && b > kOnSupport);
      if (!inside) continue;
      AddPointLoad(load.kind ? out->live : out->dead, load.value, a, b, L);
      out->lastPosition = a;
    }
  }
  for (BeamEndForceSet* set : {&out->dead, &out->live}) set->q = (set->v1 + set->v2) / L;
}

double SumStoreyModalShear(int32_t direction) {
  const CProject* project = GetOpenProject();
  if (!project) return 0;
  double sum = 0;
  for (int32_t i = 0; i < project->GetStoryCount(); ++i) {
    const CStory* story = project->GetStory(i);
    const CStoryQuakeData& quake = direction == 0 ? story->m_quakeX : story->m_quakeY;
    sum += quake.m_values[QUAKE_COMBINED_FORCE];
  }
  return sum;
}

StoreyMemberGroups GroupStoreyMembers(const CStory& story, const CCalcReport* report) {
  StoreyMemberGroups members;
  ForEach<CDrawObject>(story.GetWindow() ? story.GetWindow()->GetObjectTable() : nullptr, [&](CDrawObject* object) {
    if (report && !report->TakesMember(object)) return;
    if (object->GetKind() == KIND_COLUMN) {
      const auto* column = dynamic_cast<const CColumn*>(object);
      if (column) (column->ActsAsPanel() ? members.walls : members.columns).push_back(object);
      return;
    }
    if (object->GetKind() != KIND_BEAM) return;
    const auto* beam = dynamic_cast<const CBeam*>(object);
    if (!beam) return;
    if (beam->m_subtype != BEAM_SUBTYPE_PANEL) {
      members.beams.push_back(object);
      return;
    }
    if (GetFirstSpan(beam) != beam) return;
    (beam->PanelActsAsColumn() ? members.columns : members.walls).push_back(object);
  });
  for (auto* group : {&members.beams, &members.walls, &members.columns})
    SortMembersByName(group->data(), static_cast<int32_t>(group->size()));
  return members;
}

void ReportStoreyCell::Print(CCalcReport& report, const CStory& story) {
  const std::string label = CCalcReport::StoreyLabel(&story);
  report.Cell(label == m_last ? "" : label.c_str());
  m_last = label;
}
