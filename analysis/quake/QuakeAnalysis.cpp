// The earthquake analysis: storey masses, natural modes by shifted inverse iteration and the code's storey forces.
#include "analysis/quake/QuakeAnalysis.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "analysis/AnalysisAbort.h"
#include "analysis/UpperBandSolver.h"
#include "analysis/frame/FrameModel.h"
#include "analysis/quake/Spectrum.h"
#include "design/CodeChecks.h"
#include "foundation/InterruptibleRun.h"
#include "foundation/TextUtils.h"
#include "model/DesignSettings.h"
#include "model/Project.h"
#include "model/Story.h"
#include "platform/win32.h"
#include "resources/analysis.h"
#include "ui/ProgressDlg.h"

namespace {

// 1 / 9.81: storey weights in tonnes become masses in t·s²/m.
constexpr double kInverseGravity = 0.1019367991845056;
constexpr double kGravity = 9.81;
constexpr double kTwoPi = 6.283185308;
// The weight left to rigid basement storeys when every storey is one, so that the building keeps a mode.
constexpr double kAllBasementScale = 0.00001;
// Rounds of the iteration at a shift before it gives the shift up, unless each round still shrinks the change of the
// vector to kContraction of the round before: then the shift lies close to an eigenvalue and the iteration goes on.
constexpr int32_t kShiftRounds = 6;
constexpr double kContraction = 0.5;
// Rounds of the first mode's unshifted iteration, and of a contracting one at a shift: a singular stiffness (a
// mechanism) never converges.
constexpr int32_t kFirstModeRounds = 10000;
// The vector is compared with the last one relative to its largest component. A double carries about 16 digits and
// the solution with a nearly singular K - σM loses a few: no tolerance below this one is asked of it.
constexpr double kReachableTolerance = 1e-12;
// A change that stops shrinking below this share of the largest component is the rounding of the solution itself:
// the iteration has gone as far as the machine takes it.
constexpr double kRoundingLevel = 1.5e-8;
// Shifts the sweep tries at most, whatever the eigenvalue bound says.
constexpr int32_t kMaxShifts = 1000000;
// The storey forces are distributed by Σ(W·H); one this small distributes nothing.
constexpr double kQuakeAnalysisNoMoment = 1e-7;

// Progress of the convergence checks: the detailed line every kDetailedEvery checks, the count every kCountEvery.
constexpr int32_t kDetailedEvery = 2000;
constexpr int32_t kCountEvery = 129;

double SeismicStoreyWeight(const CStory& story) {
  const auto& v = story.m_values;
  return v[STORY_DEAD_LOAD] + v[STORY_LIVE_LOAD_FACTOR] * v[STORY_LIVE_LOAD];
}

}  // namespace

double CqcCorrelation(double r) { return 0.02 * std::pow(r, 1.5) / (((1 - r) * (1 - r) + 0.01 * r) * (1 + r)); }

// Construction

CQuakeAnalysis::CQuakeAnalysis(int32_t method) : CQuakeAnalysis(method, nullptr, nullptr) {
  CFrameModel frame(1);
  frame.CondenseStoreyStiffness(m_storeyCount, m_kx, m_ky);
}

CQuakeAnalysis::CQuakeAnalysis(int32_t method, std::unique_ptr<CMatrix> kx, std::unique_ptr<CMatrix> ky)
    : m_method(method), m_kx(std::move(kx)), m_ky(std::move(ky)) {
  const CProject* project = GetOpenProject();
  const CProjectParameters* parameters = g_designSettings ? &g_designSettings->m_project : nullptr;
  m_storeyCount = project ? project->GetStoryCount() : 0;
  m_basementNumber = parameters ? parameters->m_rigidBasementStorey : -1;
  int32_t m = parameters ? parameters->m_modeCount : 1;
  if (m < 3 && m_storeyCount > 3) m = 3;
  int32_t above = 0;
  for (int32_t i = 0; i < m_storeyCount; ++i)
    if (project->GetStory(i)->m_number > m_basementNumber) ++above;
  m = std::min(m, above);
  if (m <= 0) m = 1;
  if (m_method == QUAKE_SEMI_DYNAMIC) m = 1;
  m_requestedModes = m_modeCount = m;
  if (parameters) m_epsilon = parameters->m_epsilon;
  m_progress = std::make_unique<CProgressHolder>(1);
  if (CProgressDlg* dialog = m_progress->Dialog()) dialog->SetTextRes(IDS_QUAKE_PROGRESS, 0);
}

CQuakeAnalysis::~CQuakeAnalysis() = default;

bool CQuakeAnalysis::Allocate() {
  const int32_t n = m_storeyCount, m = m_requestedModes;
  m_mass = std::make_unique<CVector>(n);
  m_a = std::make_unique<CMatrix>(n, n);
  m_shapes = std::make_unique<CMatrix>(n, m);
  m_massShares = std::make_unique<CMatrix>(n, m);
  m_participating = std::make_unique<CMatrix>(n, m);
  m_eigenvalues = std::make_unique<CVector>(m + 1);
  m_massRoots = std::make_unique<CVector>(m);
  m_participation = std::make_unique<CVector>(m);
  m_periods = std::make_unique<CVector>(m);
  m_x = std::make_unique<CVector>(n);
  m_z = std::make_unique<CVector>(n);
  for (const CMatrix* matrix : {m_a.get(), m_shapes.get(), m_massShares.get(), m_participating.get()})
    if (matrix->IsOutOfMemory()) return false;
  for (const CVector* vector : {m_mass.get(), m_eigenvalues.get(), m_massRoots.get(), m_participation.get(),
                                m_periods.get(), m_x.get(), m_z.get()})
    if (vector->IsOutOfMemory()) return false;
  for (CMatrix* matrix : {m_shapes.get(), m_massShares.get(), m_participating.get()}) matrix->Fill(0);
  for (CVector* vector : {m_mass.get(), m_eigenvalues.get(), m_massRoots.get(), m_participation.get(), m_periods.get()})
    vector->Fill(0);
  return true;
}

CStoryQuakeData& CQuakeAnalysis::Holder(CStory& story) const {
  return m_direction == 0 ? story.m_quakeX : story.m_quakeY;
}

// One direction

bool CQuakeAnalysis::AnalyseDirection(int32_t direction) {
  CProject* project = GetOpenProject();
  m_direction = direction;
  m_k = direction == 0 ? m_kx.get() : m_ky.get();
  if (!project || m_storeyCount <= 0 || project->GetStoryCount() != m_storeyCount || !m_k ||
      m_k->GetRows() != m_storeyCount || m_k->GetColumns() != m_storeyCount || !Allocate())
    return false;
  LumpMasses();
  // A storey without mass adds no mode: K⁻¹M has as many eigenvalues as storeys with mass.
  int32_t withMass = 0;
  for (int32_t i = 1; i <= m_storeyCount; ++i)
    if (*m_mass->At(i) > 0) ++withMass;
  m_modeCount = std::max(1, std::min(m_requestedModes, withMass));
  if (const int32_t missing = FindModes()) {
    char text[RES_STRING_SIZE * 2];
    const char* name = direction == 0 ? "X" : "Y";
    if (missing == 1)
      FormatResString(text, sizeof text, IDS_QUAKE_FIRST_MODE_FAILED, name);
    else
      FormatResString(text, sizeof text, IDS_QUAKE_MODE_FAILED, name, missing);
    ShowMessageText(text, MB_ICONSTOP);
    SetAnalysisAbort();
    return false;
  }
  for (int32_t i = 0; i < m_storeyCount; ++i) {
    CStoryQuakeData& holder = Holder(*project->GetStory(i));
    holder.SetRowCount(m_modeCount);
    holder.m_values = {0.0, 0.0};
    for (int32_t k = 1; k <= m_modeCount; ++k) holder.At(k - 1, QUAKE_SHAPE_TOP) = *m_shapes->At(i + 1, k);
  }
  for (int32_t k = 1; k <= m_modeCount; ++k) NormaliseMode(k);
  for (int32_t k = 1; k <= m_modeCount; ++k) *m_periods->At(k) = kTwoPi / std::sqrt(std::fabs(*m_eigenvalues->At(k)));
  ComputeForces();
  return true;
}

void CQuakeAnalysis::LumpMasses() {
  const CProject* project = GetOpenProject();
  // In a building that is all rigid basement the storeys keep a trace of their weight, so that it still has a mode.
  const bool allBasement = IsAllRigidBasement();
  for (int32_t i = 0; i < m_storeyCount; ++i) {
    const CStory& story = *project->GetStory(i);
    double w = SeismicStoreyWeight(story);
    if (story.m_number <= m_basementNumber) w = allBasement ? w * kAllBasementScale : 0.0;
    *m_mass->At(i + 1) += w * kInverseGravity;
  }
}

// The modes

int32_t CQuakeAnalysis::FindModes() {
  m_shift = 0;
  if (FindEigenpair()) return 1;
  const double first = std::fabs(m_eigenvalue);
  // A first eigenvalue of nothing would step the shift by nothing.
  if (!(first > 0) || !std::isfinite(first)) return 1;
  ShowModeProgress(1);
  *m_eigenvalues->At(1) = first;
  StoreTopNormalisedShape(1);
  m_step = first;
  double last = first;
  int32_t found = 1;
  bool stopped = false;
  // No eigenvalue lies above the bound: a shift past it by a step converges, if at all, on what a lower one had.
  const double bound = EigenvalueBound();
  for (int32_t shifts = 0; found < m_modeCount && shifts < kMaxShifts; ++shifts) {
    m_shift += m_step;
    if (m_shift > bound + m_step) break;
    const bool stop = CInterruptibleRun::AskedToStop();
    if (!FindEigenpair() && std::fabs(m_eigenvalue - last) > m_step) {
      ++found;
      last = std::fabs(m_eigenvalue);
      ShowModeProgress(found);
      *m_eigenvalues->At(found) = m_eigenvalue;
      StoreTopNormalisedShape(found);
    }
    if (stop) {
      stopped = true;
      break;
    }
  }
  // The user's stop keeps the modes found; a mode the sweep passed by is an analysis that cannot go on.
  if (found < m_modeCount && !stopped) return found + 1;
  m_modeCount = found;
  return 0;
}

double CQuakeAnalysis::EigenvalueBound() const {
  // Gershgorin's discs of M⁻¹K over the storeys with mass; storeys without mass only lower the eigenvalues.
  const int32_t n = m_storeyCount;
  double bound = 0;
  for (int32_t i = 1; i <= n; ++i) {
    const double mass = *m_mass->At(i);
    if (!(mass > 0)) continue;
    double sum = 0;
    for (int32_t j = 1; j <= n; ++j) {
      const int32_t low = std::min(i, j), high = std::max(i, j);
      sum += std::fabs(*m_k->At(low, high - low + 1));
    }
    bound = std::max(bound, sum / mass);
  }
  return bound;
}

bool CQuakeAnalysis::FindEigenpair() {
  const int32_t n = m_storeyCount;
  for (int32_t i = 1; i <= n; ++i) {
    for (int32_t l = 1; l <= n; ++l) *m_a->At(i, l) = *m_k->At(i, l);
    *m_a->At(i, 1) -= m_shift * *m_mass->At(i);
  }
  BandSolve(1);
  // Unshifted, the stiffness itself is factorised: a pivot that falls to nothing is a mechanism, whose iteration would
  // settle on a vector of no meaning.
  if (m_shift == 0 && m_singular) return true;
  m_x->Fill(1);
  const double tolerance = std::max(m_epsilon, kReachableTolerance);
  double lastChange = 0;
  int32_t rounds = 0, stalled = 0;
  for (;;) {
    for (int32_t i = 1; i <= n; ++i) *m_z->At(i) = *m_mass->At(i) * *m_x->At(i);
    BandSolve(2);
    double norm = 0;
    for (int32_t i = 1; i <= n; ++i) norm += *m_z->At(i) * *m_z->At(i);
    double s = std::sqrt(norm);
    if (ReferenceComponent() < 0) s = -s;
    // Nothing to scale (no mass reached the vector) or a vector gone beyond numbers: the shift yields nothing.
    if (s == 0 || !std::isfinite(s)) return true;
    double largest = 0;
    for (int32_t i = 1; i <= n; ++i) {
      *m_z->At(i) /= s;
      largest = std::max(largest, std::fabs(*m_z->At(i)));
    }
    m_eigenvalue = 1 / s + m_shift;
    bool converged = true;
    double change = 0;
    for (int32_t i = 1; i <= n; ++i) {
      const double difference = std::fabs(*m_z->At(i) - *m_x->At(i));
      change = std::max(change, difference);
      if (!converged) continue;
      ++m_checkCount;
      ShowCheckProgress(difference);
      if (difference > tolerance * largest) converged = false;
    }
    // A change that no longer shrinks at the rounding level of the solution: the machine goes no further.
    stalled = rounds > 0 && change >= lastChange && change <= kRoundingLevel * largest ? stalled + 1 : 0;
    if (converged || stalled >= 2) return false;
    m_z->CopyTo(*m_x);
    ++rounds;
    const bool contracting = rounds > 1 && change <= kContraction * lastChange;
    lastChange = change;
    if (rounds >= kFirstModeRounds) return true;
    if (m_shift != 0 && rounds >= kShiftRounds && !contracting) return true;
  }
}

void CQuakeAnalysis::BandSolve(int32_t step) {
  const int32_t n = m_storeyCount;
  CMatrix& a = *m_a;
  if (step == 1) {
    m_singular = false;
    for (int32_t k = 1; k <= n; ++k) {
      double* row = a.Row(k);
      const int32_t c = n - k + 1;
      const double pivot = row[0];
      const double diagonal = *m_k->At(k, 1) - m_shift * *m_mass->At(k);
      if (!(pivot > BAND_MECHANISM_RATIO * std::fabs(diagonal))) m_singular = true;
      // The shifted matrix is meant to be nearly singular; only a pivot of exactly nothing is left out.
      if (pivot == 0) {
        std::fill(row + 1, row + c, 0.0);
        continue;
      }
      for (int32_t l = 2; l <= c; ++l) {
        const double f = row[l - 1] / pivot;
        double* target = a.Row(k + l - 1);
        for (int32_t j = l; j <= c; ++j) target[j - l] -= f * row[j - 1];
        row[l - 1] = f;
      }
    }
    return;
  }
  CVector& z = *m_z;
  for (int32_t k = 1; k < n; ++k) {
    const double v = *z.At(k);
    for (int32_t l = 2; l <= n - k + 1; ++l) *z.At(k + l - 1) -= *a.At(k, l) * v;
  }
  for (int32_t k = 1; k <= n; ++k)
    if (*a.At(k, 1) != 0) *z.At(k) /= *a.At(k, 1);
  for (int32_t k = n - 1; k >= 1; --k)
    for (int32_t l = 2; l <= n - k + 1; ++l) *z.At(k) -= *a.At(k, l) * *z.At(k + l - 1);
}

double CQuakeAnalysis::ReferenceComponent() const {
  const double top = *m_z->At(1);
  double largest = 0;
  for (int32_t i = 1; i <= m_storeyCount; ++i)
    if (std::fabs(*m_z->At(i)) > std::fabs(largest)) largest = *m_z->At(i);
  // A top component within the iteration's tolerance of nothing (the top storey stands still in this mode) is
  // noise: its sign would flip the vector from round to round, and it would scale the shape beyond all measure.
  return std::fabs(top) <= m_epsilon * std::fabs(largest) ? largest : top;
}

void CQuakeAnalysis::StoreTopNormalisedShape(int32_t mode) {
  const double scale = ReferenceComponent();
  for (int32_t i = 1; i <= m_storeyCount; ++i) *m_shapes->At(i, mode) = *m_z->At(i) / scale;
}

void CQuakeAnalysis::NormaliseMode(int32_t k) {
  const int32_t n = m_storeyCount;
  double g = 0;
  for (int32_t i = 1; i <= n; ++i) g += *m_shapes->At(i, k) * *m_shapes->At(i, k) * *m_mass->At(i);
  const double root = std::sqrt(g);
  *m_massRoots->At(k) = root;
  if (root > 0)
    for (int32_t i = 1; i <= n; ++i) *m_shapes->At(i, k) /= root;
  double gamma = 0;
  for (int32_t i = 1; i <= n; ++i) gamma += *m_mass->At(i) * *m_shapes->At(i, k);
  *m_participation->At(k) = gamma;
  for (int32_t i = 1; i <= n; ++i) {
    *m_massShares->At(i, k) = *m_mass->At(i) * gamma * *m_shapes->At(i, k);
    *m_participating->At(i, k) = gamma * *m_shapes->At(i, k);
  }
}

// Progress

void CQuakeAnalysis::ShowModeProgress(int32_t mode) {
  CProgressDlg* dialog = m_progress ? m_progress->Dialog() : nullptr;
  if (!dialog) return;
  char text[RES_STRING_SIZE];
  FormatResString(text, sizeof text, m_direction == 0 ? IDS_QUAKE_MODE_X : IDS_QUAKE_MODE_Y, mode);
  dialog->SetText(text, 1);
}

void CQuakeAnalysis::ShowCheckProgress(double difference) {
  CProgressDlg* dialog = m_progress ? m_progress->Dialog() : nullptr;
  if (!dialog) return;
  char text[RES_STRING_SIZE];
  if (m_checkCount % kDetailedEvery == 0) {
    FormatResString(text, sizeof text, IDS_QUAKE_PASS_FOUND, m_checkCount, m_epsilon, difference);
    dialog->SetText(text, 1);
  }
  if (m_checkCount % kCountEvery == 0) {
    FormatResString(text, sizeof text, IDS_QUAKE_PASS, m_checkCount);
    dialog->SetText(text, 1);
  }
}

// The forces

void CQuakeAnalysis::ComputeForces() {
  CProject* project = GetOpenProject();
  const CProjectParameters* parameters = g_designSettings ? &g_designSettings->m_project : nullptr;
  const int32_t n = m_storeyCount, m = m_modeCount;
  double ta = 0, tb = 0;
  GetSpectrumPeriods(&ta, &tb);

  // The storeys above the rigid basement carry the building's weight and lever arms; W_i·H_i is 0 below it.
  std::vector<double> moments(static_cast<size_t>(n), 0.0);
  double height = 0, weight = 0, sumMoment = 0;
  for (int32_t i = 0; i < n; ++i) {
    const CStory& story = *project->GetStory(i);
    if (story.m_number <= m_basementNumber) continue;
    const double w = SeismicStoreyWeight(story);
    height += story.m_height;
    weight += w;
    moments[static_cast<size_t>(i)] = w * story.TopLevel(true);
    sumMoment += moments[static_cast<size_t>(i)];
  }

  const double A0 = GetGroundAccelerationA0();
  const double I = parameters ? parameters->m_importance : 1.0;
  const double R = GetBehaviourFactorR();
  const auto Ra = [&](double T) { return T > ta ? R : 1.5 + (R - 1.5) * T / ta; };

  double T1 = *m_periods->At(1);
  const double T1A = 0.07 * std::pow(height, 0.75);
  // The semi-dynamic method takes the code's empirical period, raised, for a tall building.
  if (m_method == QUAKE_SEMI_DYNAMIC && T1A > 1.0) T1 = 1.3 * T1A;
  const double A1 = A0 * I * SpectrumCoefficient(T1);
  const double Vt = std::max(A1 * weight / Ra(T1), 0.10 * A0 * I * weight);
  const double topForce = height < 25 ? 0.0 : std::min(0.07 * T1 * Vt, 0.2 * Vt);

  CModalResults& modal = m_direction == 0 ? project->m_modalX : project->m_modalY;
  modal.SetRowCount(m);
  std::vector<double> Sa(static_cast<size_t>(m) + 1), Rk(static_cast<size_t>(m) + 1), Vk(static_cast<size_t>(m) + 1);
  for (int32_t k = 1; k <= m; ++k) {
    const double T = *m_periods->At(k), S = SpectrumCoefficient(T), gamma = *m_participation->At(k);
    modal.At(k - 1, MODAL_PERIOD) = T;
    modal.At(k - 1, MODAL_SPECTRUM) = S;
    modal.At(k - 1, MODAL_EIGENVALUE) = *m_eigenvalues->At(k);
    modal.At(k - 1, MODAL_MASS_ROOT) = *m_massRoots->At(k);
    modal.At(k - 1, MODAL_PARTICIPATION) = gamma;
    const size_t s = static_cast<size_t>(k);
    Sa[s] = A0 * I * S * kGravity;
    Rk[s] = Ra(T);
    Vk[s] = Sa[s] * gamma * gamma / Rk[s];
  }

  const bool distributes = std::fabs(sumMoment) > kQuakeAnalysisNoMoment;
  std::vector<double> F(static_cast<size_t>(m) + 1);
  for (int32_t i = 0; i < n; ++i) {
    CStoryQuakeData& holder = Holder(*project->GetStory(i));
    const double moment = moments[static_cast<size_t>(i)];
    double equivalent = distributes ? moment * (Vt - topForce) / sumMoment : 0.0;
    if (i == 0) equivalent += topForce;
    holder.m_values[QUAKE_EQUIVALENT_FORCE] = equivalent;
    for (int32_t k = 1; k <= m; ++k) {
      const size_t s = static_cast<size_t>(k);
      const double share = *m_massShares->At(i + 1, k);
      const double distributed = distributes ? std::fabs(Vk[s] * moment / sumMoment) : 0.0;
      F[s] = Sa[s] * share < 0 ? -distributed : distributed;
      const int32_t row = k - 1;
      holder.At(row, QUAKE_MASS_SHARE) = share;
      holder.At(row, QUAKE_REDUCED_FORCE) = Sa[s] * share / Rk[s];
      holder.At(row, QUAKE_DISTRIBUTED_FORCE) = F[s];
      holder.At(row, QUAKE_UNREDUCED_FORCE) = F[s] * Rk[s];
      holder.At(row, QUAKE_SHAPE_MASS) = *m_shapes->At(i + 1, k);
      holder.At(row, QUAKE_PARTICIPATING) = *m_participating->At(i + 1, k);
    }
    double sum = 0;
    for (int32_t k = 1; k <= m; ++k)
      for (int32_t l = 1; l <= m; ++l) {
        const double r = *m_periods->At(l) / *m_periods->At(k);
        sum += CqcCorrelation(r) * F[static_cast<size_t>(k)] * F[static_cast<size_t>(l)];
      }
    // The correlations form a positive matrix: only rounding takes the sum below nothing.
    holder.m_values[QUAKE_COMBINED_FORCE] = std::sqrt(std::max(sum, 0.0));
  }
}
