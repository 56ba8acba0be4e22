// The earthquake analysis against closed forms: the modes of two- and three-storey shear buildings, the code's base
// shear, top force and storey forces, the modal forces and their CQC combination, the mode count rules, the rigid
// basement, Escape and the failures, and the storey stiffness of a real frame.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "analysis/quake/QuakeAnalysis.h"
#include "design/Materials.h"
#include "foundation/DenseMatrix.h"
#include "model/DesignSettings.h"
#include "model/Project.h"
#include "model/Story.h"
#include "platform/win32.h"
#include "tests/analysis/LoadsFixture.h"

namespace {

using orv::testing::ExpectMessageBox;
using orv::testing::MessageBoxes;

constexpr double kQuakePi = 3.14159265358979323846;
constexpr double g = 9.81;
// The live-load factor n of every storey here.
constexpr double kLiveFactor = 0.3;

using Full = std::vector<std::vector<double>>;

struct StoreySpec {
  double height, dead, live;  // m, t, t
  double Weight() const { return dead + kLiveFactor * live; }
  double Mass() const { return Weight() / g; }
};

// The code's spectrum written out for the soil periods.
double Spectrum(double T, double ta, double tb) {
  double s = T < ta ? 1 + 1.5 * T / ta : T <= tb ? 2.5 : 2.5 * std::pow(tb / T, 0.8);
  return std::max(s, 0.7);
}

// The concrete modulus of the frame, t/m².
double QuakeTestModulus(double fck) { return (std::sqrt(fck) * 10270 + 140000) * 10; }

double Rho(double r) {
  return 8 * 0.0025 * (1 + r) * std::pow(r, 1.5) / (std::pow(1 - r * r, 2) + 0.01 * r * (1 + r) * (1 + r));
}

class QuakeAnalysisTest : public orv::testing::LoadsTest {
 protected:
  void SetUp() override {
    LoadsTest::SetUp();
    CProjectParameters& p = Parameters();
    p.m_earthquakeZone = 1;
    p.m_soilClass = 2;
    p.m_importance = 1.0;
    p.m_behaviour = 6.0;
    p.m_weakStoreyFactor = 1.0;
    p.m_modeCount = 4;
    p.m_epsilon = 1e-8;
    p.m_rigidBasementStorey = -1;
  }
  static CProjectParameters& Parameters() { return g_designSettings->m_project; }

  // The storeys, the top one first, with their heights and weights.
  void Building(const std::vector<StoreySpec>& storeys) {
    while (project_->GetStoryCount() < static_cast<int32_t>(storeys.size())) AddStorey("KAT");
    while (project_->GetStoryCount() > static_cast<int32_t>(storeys.size())) project_->RemoveStoryAt(0);
    for (size_t i = 0; i < storeys.size(); ++i) {
      CStory* story = project_->GetStory(static_cast<int32_t>(i));
      story->SetHeight(storeys[i].height);
      story->m_values[STORY_DEAD_LOAD] = storeys[i].dead;
      story->m_values[STORY_LIVE_LOAD] = storeys[i].live;
      story->m_values[STORY_LIVE_LOAD_FACTOR] = kLiveFactor;
    }
    project_->RecomputeElevations();
    storeys_ = storeys;
  }
  // The upper band of a full symmetric matrix, column 1 the diagonal.
  static std::unique_ptr<CMatrix> Band(const Full& full) {
    const int32_t n = static_cast<int32_t>(full.size());
    auto band = std::make_unique<CMatrix>(n, n);
    band->Fill(0);
    for (int32_t i = 0; i < n; ++i)
      for (int32_t j = i; j < n; ++j) *band->At(i + 1, j - i + 1) = full[size_t(i)][size_t(j)];
    return band;
  }
  // A shear building's stiffness from its storeys' lateral stiffness, the top storey first: each storey's columns
  // join its floor and the floor below.
  static Full Shear(const std::vector<double>& k) {
    const size_t n = k.size();
    Full K(n, std::vector<double>(n, 0.0));
    for (size_t i = 0; i < n; ++i) {
      K[i][i] += k[i];
      if (i + 1 < n) {
        K[i + 1][i + 1] += k[i];
        K[i][i + 1] = K[i + 1][i] = -k[i];
      }
    }
    return K;
  }
  // Both directions over the same stiffness.
  bool Analyse(const Full& K, int32_t method = QUAKE_MODE_SUPERPOSITION, int32_t* modes = nullptr) {
    CQuakeAnalysis analysis(method, Band(K), Band(K));
    const bool x = analysis.AnalyseDirection(0);
    const bool y = analysis.AnalyseDirection(1);
    if (modes) *modes = analysis.GetModeCount();
    return x && y;
  }
  const CStoryQuakeData& X(int32_t storey) const { return project_->GetStory(storey)->m_quakeX; }
  const CModalResults& Modal() const { return project_->m_modalX; }
  double Period(int32_t mode) const { return Modal().At(mode, MODAL_PERIOD); }
  double EquivalentSum() const {
    double sum = 0;
    for (int32_t i = 0; i < project_->GetStoryCount(); ++i) sum += X(i).m_values[QUAKE_EQUIVALENT_FORCE];
    return sum;
  }
  // Every value of every holder is a number.
  void ExpectAllFinite() const {
    for (const CModalResults* modal : {&project_->m_modalX, &project_->m_modalY})
      for (int32_t k = 0; k < modal->GetRowCount(); ++k)
        for (int32_t c = 0; c < CModalResults::COLUMN_COUNT; ++c) EXPECT_TRUE(std::isfinite(modal->At(k, c))) << k;
    for (int32_t i = 0; i < project_->GetStoryCount(); ++i)
      for (const CStoryQuakeData* q : {&project_->GetStory(i)->m_quakeX, &project_->GetStory(i)->m_quakeY}) {
        for (double v : q->m_values) EXPECT_TRUE(std::isfinite(v)) << i;
        for (int32_t k = 0; k < q->GetRowCount(); ++k)
          for (int32_t c = 0; c < CStoryQuakeData::COLUMN_COUNT; ++c) EXPECT_TRUE(std::isfinite(q->At(k, c))) << i;
      }
  }

  std::vector<StoreySpec> storeys_;
};

void ExpectRelative(double expected, double actual, double tolerance, const std::string& what) {
  EXPECT_NEAR(expected, actual, std::fabs(expected) * tolerance + 1e-12) << what;
}

}  // namespace

// The modes

TEST_F(QuakeAnalysisTest, TwoStoreysGiveTheModesOfTheirCharacteristicEquation) {
  Building({{3, 250, 100}, {3, 350, 150}});
  const double kt = 20000, kb = 30000;
  ASSERT_TRUE(Analyse(Shear({kt, kb})));
  const double m1 = storeys_[0].Mass(), m2 = storeys_[1].Mass();
  // det(K − λM) = 0: m1·m2·λ² − (kt·m2 + (kt + kb)·m1)·λ + kt·kb = 0.
  const double a = m1 * m2, b = kt * m2 + (kt + kb) * m1, c = kt * kb;
  const double root = std::sqrt(b * b - 4 * a * c);
  const double lambda[2] = {(b - root) / (2 * a), (b + root) / (2 * a)};
  ASSERT_EQ(2, Modal().GetRowCount());
  for (int32_t k = 0; k < 2; ++k) {
    const std::string mode = "mode " + std::to_string(k + 1);
    const double l = lambda[k];
    // The first row of (K − λM)φ = 0 with φ_top = 1.
    const double phi[2] = {1, 1 - l * m1 / kt};
    const double mass[2] = {m1, m2};
    const double generalised = std::sqrt(m1 * phi[0] * phi[0] + m2 * phi[1] * phi[1]);
    const double gamma = (m1 * phi[0] + m2 * phi[1]) / generalised;
    ExpectRelative(l, Modal().At(k, MODAL_EIGENVALUE), 1e-6, mode);
    ExpectRelative(2 * kQuakePi / std::sqrt(l), Modal().At(k, MODAL_PERIOD), 1e-6, mode);
    ExpectRelative(generalised, Modal().At(k, MODAL_MASS_ROOT), 1e-6, mode);
    ExpectRelative(gamma, Modal().At(k, MODAL_PARTICIPATION), 1e-6, mode);
    for (int32_t i = 0; i < 2; ++i) {
      const CStoryQuakeData& q = X(i);
      ExpectRelative(phi[i], q.At(k, QUAKE_SHAPE_TOP), 1e-6, mode);
      ExpectRelative(phi[i] / generalised, q.At(k, QUAKE_SHAPE_MASS), 1e-6, mode);
      ExpectRelative(gamma * phi[i] / generalised, q.At(k, QUAKE_PARTICIPATING), 1e-6, mode);
      ExpectRelative(mass[i] * gamma * phi[i] / generalised, q.At(k, QUAKE_MASS_SHARE), 1e-6, mode);
    }
  }
  // All the modes together carry the whole mass.
  const double gamma1 = Modal().At(0, MODAL_PARTICIPATION), gamma2 = Modal().At(1, MODAL_PARTICIPATION);
  ExpectRelative(m1 + m2, gamma1 * gamma1 + gamma2 * gamma2, 1e-6, "mass");
  EXPECT_EQ(project_->m_modalX, project_->m_modalY);
  EXPECT_EQ(X(0), project_->GetStory(0)->m_quakeY);
}

TEST_F(QuakeAnalysisTest, EveryModeIsFoundToAnyToleranceTheMachineCanMeet) {
  // The iteration at a shift near the second eigenvalue takes more than a few rounds to settle to a tight tolerance;
  // one tighter than a double can meet is met as far as it can be.
  Building({{3, 250, 100}, {3, 350, 150}});
  const double kt = 20000, kb = 30000;
  const double m1 = storeys_[0].Mass(), m2 = storeys_[1].Mass();
  const double a = m1 * m2, b = kt * m2 + (kt + kb) * m1, c = kt * kb;
  const double root = std::sqrt(b * b - 4 * a * c);
  const double lambda[2] = {(b - root) / (2 * a), (b + root) / (2 * a)};
  for (const double epsilon : {1e-2, 1e-6, 1e-10, 1e-14, 0.0, -1.0}) {
    Parameters().m_epsilon = epsilon;
    int32_t modes = 0;
    ASSERT_TRUE(Analyse(Shear({kt, kb}), QUAKE_MODE_SUPERPOSITION, &modes)) << epsilon;
    EXPECT_EQ(2, modes) << epsilon;
    ASSERT_EQ(2, Modal().GetRowCount()) << epsilon;
    // The eigenvalue comes from the vector's scale and errs as the vector does.
    const double tolerance = std::max(10 * epsilon, 1e-10);
    for (int32_t k = 0; k < 2; ++k) {
      ExpectRelative(lambda[k], Modal().At(k, MODAL_EIGENVALUE), tolerance, "eps " + std::to_string(epsilon));
      // The top-normalised shape from the first row of (K − λM)φ = 0.
      const double phi = 1 - lambda[k] * m1 / kt;
      EXPECT_NEAR(phi, X(1).At(k, QUAKE_SHAPE_TOP), std::max(epsilon, 1e-12) * 10 + 1e-11) << epsilon << " " << k;
    }
  }
}

TEST_F(QuakeAnalysisTest, AModeTheSweepCannotReachStopsTheAnalysisWithItsMessage) {
  // Two storeys that do not hold each other, the lower half again as stiff: the second eigenvalue lies half the
  // first above it, closer than the sweep's step, and is never taken for a new mode.
  Building({{3, 300, 0}, {3, 300, 0}});
  Parameters().m_modeCount = 2;
  Parameters().m_epsilon = 1e-8;
  const Full K = {{20000, 0}, {0, 30000}};
  CStoryQuakeData& q = project_->GetStory(0)->m_quakeY;
  q.SetRowCount(2);
  q.m_values = {7.0, 8.0};
  const CStoryQuakeData before = q;
  const CModalResults modal = project_->m_modalY;
  app_->analysisAbort = 0;
  ExpectMessageBox(IDOK, "Y yönünde 2. mod bulunamadı");
  CQuakeAnalysis analysis(QUAKE_MODE_SUPERPOSITION, Band(K), Band(K));
  EXPECT_FALSE(analysis.AnalyseDirection(1));
  ASSERT_EQ(1u, MessageBoxes().size());
  EXPECT_EQ(static_cast<UINT>(MB_ICONSTOP), MessageBoxes()[0].type & MB_ICONMASK);
  EXPECT_EQ(1, app_->analysisAbort);
  EXPECT_EQ(before, project_->GetStory(0)->m_quakeY);
  EXPECT_EQ(modal, project_->m_modalY);
  // One mode asked for is found.
  Parameters().m_modeCount = 1;
  app_->analysisAbort = 0;
  CQuakeAnalysis one(QUAKE_MODE_SUPERPOSITION, Band(K), Band(K));
  EXPECT_TRUE(one.AnalyseDirection(1));
  EXPECT_EQ(1, one.GetModeCount());
  ExpectRelative(20000 / storeys_[0].Mass(), project_->m_modalY.At(0, MODAL_EIGENVALUE), 1e-9, "mode 1");
}

TEST_F(QuakeAnalysisTest, AUniformThreeStoreyShearBuildingHasItsSineModes) {
  Building({{3, 300, 0}, {3, 300, 0}, {3, 300, 0}});
  Parameters().m_epsilon = 1e-6;
  const double k = 40000, m = storeys_[0].Mass();
  ASSERT_TRUE(Analyse(Shear({k, k, k})));
  ASSERT_EQ(3, Modal().GetRowCount());
  // A fixed-free chain of n equal springs and masses: λ_j = 4 (k/m) sin²((2j − 1)π / (2(2n + 1))), and the floor
  // s storeys above the ground moves as sin((2j − 1) s π / (2n + 1)).
  const int32_t n = 3;
  for (int32_t j = 1; j <= n; ++j) {
    const double angle = (2 * j - 1) * kQuakePi / (2 * (2 * n + 1));
    const double lambda = 4 * k / m * std::sin(angle) * std::sin(angle);
    ExpectRelative(lambda, Modal().At(j - 1, MODAL_EIGENVALUE), 1e-6, "mode " + std::to_string(j));
    const auto shape = [&](int32_t s) { return std::sin((2 * j - 1) * s * kQuakePi / (2 * n + 1)); };
    for (int32_t i = 0; i < n; ++i)
      ExpectRelative(shape(n - i) / shape(n), X(i).At(j - 1, QUAKE_SHAPE_TOP), 1e-6, "mode " + std::to_string(j));
  }
}

TEST_F(QuakeAnalysisTest, TheModeCountFollowsTheStoreysAndTheMethod) {
  const struct Case {
    int32_t storeys, parameter, method, modes;
  } cases[] = {
      {3, 1, QUAKE_MODE_SUPERPOSITION, 1},  // raised to 3 only above three storeys
      {4, 1, QUAKE_MODE_SUPERPOSITION, 3}, {4, 2, QUAKE_MODE_SUPERPOSITION, 3},
      {4, 4, QUAKE_MODE_SUPERPOSITION, 4}, {2, 4, QUAKE_MODE_SUPERPOSITION, 2},  // no more modes than storeys
      {4, 4, QUAKE_SEMI_DYNAMIC, 1},
  };
  for (const Case& c : cases) {
    Building(std::vector<StoreySpec>(size_t(c.storeys), {3, 300, 0}));
    Parameters().m_modeCount = c.parameter;
    Parameters().m_epsilon = 1e-6;
    int32_t modes = 0;
    ASSERT_TRUE(Analyse(Shear(std::vector<double>(size_t(c.storeys), 40000)), c.method, &modes));
    EXPECT_EQ(c.modes, modes) << c.storeys << " " << c.parameter;
    EXPECT_EQ(c.modes, Modal().GetRowCount()) << c.storeys << " " << c.parameter;
    EXPECT_EQ(c.modes, X(c.storeys - 1).GetRowCount()) << c.storeys << " " << c.parameter;
  }
}

TEST_F(QuakeAnalysisTest, AModeWhoseTopStandsStillIsScaledByItsLargestComponent) {
  Building({{3, g, 0}, {3, g, 0}, {3, g, 0}});  // unit masses
  Parameters().m_epsilon = 1e-6;
  // K = Q Λ Qᵀ with a mode whose top component is all but nothing, (1e-12, 1, −2), and two orthogonal to it.
  const double top = 1e-12;
  std::vector<std::vector<double>> q = {{top, 1, -2}, {1, 2, 1}, {0, 0, 0}};
  const auto normalise = [](std::vector<double>& v) {
    const double s = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    for (double& x : v) x /= s;
  };
  const auto dot = [](const std::vector<double>& a, const std::vector<double>& b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
  };
  normalise(q[0]);
  const double d = dot(q[1], q[0]);
  for (int32_t i = 0; i < 3; ++i) q[1][size_t(i)] -= d * q[0][size_t(i)];
  normalise(q[1]);
  q[2] = {q[0][1] * q[1][2] - q[0][2] * q[1][1], q[0][2] * q[1][0] - q[0][0] * q[1][2],
          q[0][0] * q[1][1] - q[0][1] * q[1][0]};
  // The shift steps by the first eigenvalue and lands close to the others.
  const double lambda[3] = {803, 100, 498};
  Full K(3, std::vector<double>(3, 0.0));
  for (size_t i = 0; i < 3; ++i)
    for (size_t j = 0; j < 3; ++j)
      for (size_t m = 0; m < 3; ++m) K[i][j] += q[m][i] * lambda[m] * q[m][j];
  ASSERT_TRUE(Analyse(K));
  ASSERT_EQ(3, Modal().GetRowCount());
  ExpectAllFinite();
  ExpectRelative(803, Modal().At(2, MODAL_EIGENVALUE), 1e-6, "the still-topped mode");
  // Its shape is scaled so that its largest component is 1; the mass-normalised shape is the eigenvector itself.
  double largest = 0;
  for (int32_t i = 0; i < 3; ++i) largest = std::max(largest, std::fabs(X(i).At(2, QUAKE_SHAPE_TOP)));
  EXPECT_NEAR(1, largest, 1e-9);
  for (int32_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(q[0][size_t(i)] / q[0][2], X(i).At(2, QUAKE_SHAPE_TOP), 1e-6) << i;
    EXPECT_NEAR(std::fabs(q[0][size_t(i)]), std::fabs(X(i).At(2, QUAKE_SHAPE_MASS)), 1e-6) << i;
  }
}

TEST_F(QuakeAnalysisTest, TheSweepEndsPastEveryEigenvalueWithTheModesFound) {
  // A weightless top storey: three storeys above the ground, two masses, so two modes at most.
  Building({{3, 0, 0}, {3, 300, 0}, {3, 300, 0}});
  Parameters().m_modeCount = 3;
  Parameters().m_epsilon = 1e-6;
  int32_t modes = 0;
  ASSERT_TRUE(Analyse(Shear({40000, 40000, 40000}), QUAKE_MODE_SUPERPOSITION, &modes));
  EXPECT_EQ(2, modes);
  EXPECT_EQ(2, Modal().GetRowCount());
  ExpectAllFinite();
  // Nothing loads the top storey's columns: the top floor follows the middle one, and the modes are those of the two
  // storeys below it, a uniform two-storey shear building.
  const double k = 40000, m = storeys_[1].Mass();
  ExpectRelative((3 - std::sqrt(5.0)) / 2 * k / m, Modal().At(0, MODAL_EIGENVALUE), 1e-6, "mode 1");
  ExpectRelative((3 + std::sqrt(5.0)) / 2 * k / m, Modal().At(1, MODAL_EIGENVALUE), 1e-6, "mode 2");
}

// The forces

TEST_F(QuakeAnalysisTest, TheBaseShearFollowsTheSpectrumOnBothSidesOfTAAndItsFloor) {
  Parameters().m_soilClass = 4;  // TA 0.2 s, TB 0.9 s
  Parameters().m_earthquakeZone = 2;
  Parameters().m_importance = 1.2;
  const double ta = 0.2, tb = 0.9, A0 = 0.3, I = 1.2;
  const struct Case {
    double stiffness, R;
    bool belowTA, floor;
  } cases[] = {{4e6, 6, true, false}, {4e4, 6, false, false}, {4e4, 40, false, true}};
  for (const Case& c : cases) {
    Building({{3, 250, 100}, {3, 350, 150}});
    Parameters().m_behaviour = c.R;
    ASSERT_TRUE(Analyse(Shear({c.stiffness, c.stiffness})));
    const double T1 = Period(0);
    EXPECT_EQ(c.belowTA, T1 < ta) << T1;
    const double W = storeys_[0].Weight() + storeys_[1].Weight();
    const double Ra = T1 > ta ? c.R : 1.5 + (c.R - 1.5) * T1 / ta;
    const double A = A0 * I * Spectrum(T1, ta, tb);
    const double floor = 0.10 * A0 * I * W;
    EXPECT_EQ(c.floor, A * W / Ra < floor) << c.R;
    // Below 25 m no top force: the storey forces add up to the base shear.
    ExpectRelative(std::max(A * W / Ra, floor), EquivalentSum(), 1e-9, "Vt");
  }
}

TEST_F(QuakeAnalysisTest, TheTopForceStartsAtTwentyFiveMetres) {
  Parameters().m_soilClass = 3;
  const double ta = 0.15, tb = 0.6, A0 = 0.4, R = 6;
  for (double height : {24.9, 25.0}) {
    const double h = height / 2;
    Building({{h, 200, 100}, {h, 300, 100}});
    ASSERT_TRUE(Analyse(Shear({3000, 3000})));
    const double T1 = Period(0);
    const double W1 = storeys_[0].Weight(), W2 = storeys_[1].Weight();
    const double W = W1 + W2;
    const double Vt = std::max(A0 * Spectrum(T1, ta, tb) * W / R, 0.10 * A0 * W);
    const double top = height < 25 ? 0.0 : std::min(0.07 * T1 * Vt, 0.2 * Vt);
    if (height >= 25) {
      EXPECT_GT(top, 0);
    }
    // F_i = W_i·H_i·(Vt − ΔF_N) / Σ(W·H) with H_i the storey top's level; the top storey adds ΔF_N.
    const double sum = W1 * 2 * h + W2 * h;
    ExpectRelative(W1 * 2 * h * (Vt - top) / sum + top, X(0).m_values[QUAKE_EQUIVALENT_FORCE], 1e-9, "top");
    ExpectRelative(W2 * h * (Vt - top) / sum, X(1).m_values[QUAKE_EQUIVALENT_FORCE], 1e-9, "bottom");
  }
}

TEST_F(QuakeAnalysisTest, TheModalForcesAreTheSpectrumsShareDistributedAndCombinedByCqc) {
  Parameters().m_soilClass = 1;  // TA 0.1 s, TB 0.3 s
  Parameters().m_earthquakeZone = 3;
  const double ta = 0.1, tb = 0.3, A0 = 0.2, R = 6;
  Building({{3, 200, 50}, {3, 300, 100}, {3.5, 320, 100}});
  Parameters().m_epsilon = 1e-6;
  ASSERT_TRUE(Analyse(Shear({15000, 22000, 25000})));
  ASSERT_EQ(3, Modal().GetRowCount());
  const double H[3] = {9.5, 6.5, 3.5};
  double sum = 0;
  for (int32_t i = 0; i < 3; ++i) sum += storeys_[size_t(i)].Weight() * H[i];
  for (int32_t i = 0; i < 3; ++i) {
    const CStoryQuakeData& q = X(i);
    const double W = storeys_[size_t(i)].Weight(), M = storeys_[size_t(i)].Mass();
    std::vector<double> F(3);
    for (int32_t k = 0; k < 3; ++k) {
      const std::string what = "storey " + std::to_string(i) + " mode " + std::to_string(k + 1);
      const double T = Period(k), gamma = Modal().At(k, MODAL_PARTICIPATION);
      const double Ra = T > ta ? R : 1.5 + (R - 1.5) * T / ta;
      const double Sa = A0 * Spectrum(T, ta, tb) * g;
      ExpectRelative(Spectrum(T, ta, tb), Modal().At(k, MODAL_SPECTRUM), 1e-12, what);
      const double share = M * gamma * q.At(k, QUAKE_SHAPE_MASS);
      ExpectRelative(share, q.At(k, QUAKE_MASS_SHARE), 1e-12, what);
      ExpectRelative(Sa * share / Ra, q.At(k, QUAKE_REDUCED_FORCE), 1e-12, what);
      const double Vk = Sa * gamma * gamma / Ra;
      F[size_t(k)] = std::copysign(Vk * W * H[i] / sum, Sa * share);
      ExpectRelative(F[size_t(k)], q.At(k, QUAKE_DISTRIBUTED_FORCE), 1e-12, what);
      ExpectRelative(F[size_t(k)] * Ra, q.At(k, QUAKE_UNREDUCED_FORCE), 1e-12, what);
    }
    double combined = 0;
    for (int32_t k = 0; k < 3; ++k)
      for (int32_t l = 0; l < 3; ++l) combined += Rho(Period(l) / Period(k)) * F[size_t(k)] * F[size_t(l)];
    ExpectRelative(std::sqrt(combined), q.m_values[QUAKE_COMBINED_FORCE], 1e-12, "CQC " + std::to_string(i));
  }
  // The higher modes' forces change sign up the building; the first mode's do not.
  EXPECT_GT(X(0).At(0, QUAKE_DISTRIBUTED_FORCE) * X(2).At(0, QUAKE_DISTRIBUTED_FORCE), 0);
}

TEST(QuakeCqc, EqualPeriodsCorrelateFullyAndNearlyEqualOnesAddUp) {
  EXPECT_DOUBLE_EQ(1.0, CqcCorrelation(1.0));
  for (double r : {0.5, 0.8, 0.95, 1.05, 2.0}) EXPECT_NEAR(Rho(r), CqcCorrelation(r), 1e-12) << r;
  // 0.02 × 0.5^1.5 / ((0.25 + 0.005) × 1.5)
  EXPECT_NEAR(0.0184865, CqcCorrelation(0.5), 1e-7);
  // Two modes of nearly one period: their combination is almost their algebraic sum.
  const double F1 = 3.0, F2 = 2.0, rho = CqcCorrelation(0.998);
  const double combined = std::sqrt(F1 * F1 + F2 * F2 + 2 * rho * F1 * F2);
  EXPECT_NEAR(F1 + F2, combined, 0.001 * (F1 + F2));
  EXPECT_LT(combined, F1 + F2);
}

TEST_F(QuakeAnalysisTest, TheSemiDynamicMethodTakesTheCodesPeriodAboveOneSecond) {
  Parameters().m_behaviour = 4;
  const double ta = 0.15, tb = 0.4, A0 = 0.4;
  for (double height : {30.0, 40.0}) {
    Building({{height / 2, 400, 100}, {height / 2, 400, 100}});
    int32_t modes = 0;
    ASSERT_TRUE(Analyse(Shear({8000, 8000}), QUAKE_SEMI_DYNAMIC, &modes));
    EXPECT_EQ(1, modes);
    const double T1A = 0.07 * std::pow(height, 0.75);
    const double T1 = T1A > 1.0 ? 1.3 * T1A : Period(0);
    if (height == 30) {
      EXPECT_NEAR(0.897, T1A, 5e-4);
    } else {
      EXPECT_NEAR(1.447, T1, 5e-4);
    }
    EXPECT_GT(std::fabs(Period(0) - 1.447), 0.1) << "the computed period stays apart from the code's";
    const double W = 2 * storeys_[0].Weight();
    const double Ra = T1 > ta ? 4 : 1.5 + 2.5 * T1 / ta;
    const double Vt = std::max(A0 * Spectrum(T1, ta, tb) * W / Ra, 0.10 * A0 * W);
    const double top = std::min(0.07 * T1 * Vt, 0.2 * Vt);
    ExpectRelative(Vt, EquivalentSum(), 1e-9, "Vt");
    const double rest = (Vt - top) * 2 / 3;  // W·2h over W·2h + W·h
    ExpectRelative(rest + top, X(0).m_values[QUAKE_EQUIVALENT_FORCE], 1e-9, "top");
  }
}

// The rigid basement

TEST_F(QuakeAnalysisTest, ARigidBasementStoreyHasNoMassAndNoForce) {
  Building({{3, 300, 100}, {3, 300, 100}, {3.5, 900, 100}});
  Parameters().m_rigidBasementStorey = project_->GetStory(2)->m_number;
  Parameters().m_modeCount = 3;
  int32_t modes = 0;
  ASSERT_TRUE(Analyse(Shear({20000, 20000, 1e6}), QUAKE_MODE_SUPERPOSITION, &modes));
  EXPECT_EQ(2, modes);  // no more modes than storeys above the basement
  ExpectAllFinite();
  const CStoryQuakeData& basement = X(2);
  EXPECT_EQ(0, basement.m_values[QUAKE_EQUIVALENT_FORCE]);
  EXPECT_EQ(0, basement.m_values[QUAKE_COMBINED_FORCE]);
  for (int32_t k = 0; k < modes; ++k)
    for (int32_t c : {QUAKE_MASS_SHARE, QUAKE_REDUCED_FORCE, QUAKE_DISTRIBUTED_FORCE, QUAKE_UNREDUCED_FORCE})
      EXPECT_EQ(0, basement.At(k, c)) << k << " " << c;
  // W, H_N and Σ(W·H) leave it out; the levels are measured from its top.
  const double W = 2 * storeys_[0].Weight();
  const double T1 = Period(0), ta = 0.15, tb = 0.4, A0 = 0.4;
  const double Ra = T1 > ta ? 6 : 1.5 + 4.5 * T1 / ta;
  const double Vt = std::max(A0 * Spectrum(T1, ta, tb) * W / Ra, 0.10 * A0 * W);
  ExpectRelative(Vt * 2 / 3, X(0).m_values[QUAKE_EQUIVALENT_FORCE], 1e-9, "top");
  ExpectRelative(Vt / 3, X(1).m_values[QUAKE_EQUIVALENT_FORCE], 1e-9, "middle");
  // The masses above it are a two-storey shear building on the basement's stiff storey.
  const double m = storeys_[0].Mass(), gamma1 = Modal().At(0, MODAL_PARTICIPATION);
  const double gamma2 = Modal().At(1, MODAL_PARTICIPATION);
  ExpectRelative(2 * m, gamma1 * gamma1 + gamma2 * gamma2, 1e-6, "mass");
}

TEST_F(QuakeAnalysisTest, ABuildingAllOfBasementKeepsOneModeAndNoForce) {
  Building({{3, 300, 100}, {3.5, 900, 100}});
  Parameters().m_rigidBasementStorey = project_->GetStory(0)->m_number;
  int32_t modes = 0;
  ASSERT_TRUE(Analyse(Shear({20000, 1e6}), QUAKE_MODE_SUPERPOSITION, &modes));
  EXPECT_EQ(1, modes);
  ExpectAllFinite();
  // The masses are the weights scaled by 0.00001.
  const double m1 = storeys_[0].Mass() * 1e-5, m2 = storeys_[1].Mass() * 1e-5;
  const double a = m1 * m2, b = 20000 * m2 + (20000 + 1e6) * m1, c = 20000 * 1e6;
  const double lambda = (b - std::sqrt(b * b - 4 * a * c)) / (2 * a);
  ExpectRelative(lambda, Modal().At(0, MODAL_EIGENVALUE), 1e-6, "eigenvalue");
  for (int32_t i = 0; i < 2; ++i) {
    EXPECT_EQ(0, X(i).m_values[QUAKE_EQUIVALENT_FORCE]) << i;
    EXPECT_EQ(0, X(i).m_values[QUAKE_COMBINED_FORCE]) << i;
    EXPECT_EQ(0, X(i).At(0, QUAKE_DISTRIBUTED_FORCE)) << i;
  }
}

// Escape and failures

TEST_F(QuakeAnalysisTest, EscapeAfterTheFirstModeKeepsTheModesFound) {
  Building({{3, 300, 0}, {3, 300, 0}, {3, 300, 0}});
  Parameters().m_modeCount = 3;
  Parameters().m_epsilon = 1e-6;
  {
    CQuakeAnalysis analysis(QUAKE_MODE_SUPERPOSITION, Band(Shear({40000, 40000, 40000})),
                            Band(Shear({40000, 40000, 40000})));
    // The key goes down now; the search first looks at it once the first mode is found.
    orv::platform::ScheduleKeyState(VK_ESCAPE, true, orv::platform::PeekVirtualClock());
    ExpectMessageBox(IDYES, "İşlemden Vazgeçilsin mi ?");
    ASSERT_TRUE(analysis.AnalyseDirection(0));
    EXPECT_EQ(1, analysis.GetModeCount());
    ASSERT_EQ(1u, MessageBoxes().size());
    EXPECT_EQ(static_cast<UINT>(MB_YESNO), MessageBoxes()[0].type & MB_TYPEMASK);
    // The key held down is no new press: Y runs whole.
    ASSERT_TRUE(analysis.AnalyseDirection(1));
    EXPECT_EQ(3, analysis.GetModeCount());
  }
  ASSERT_EQ(1, project_->m_modalX.GetRowCount());
  ASSERT_EQ(3, project_->m_modalY.GetRowCount());
  for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(1, X(i).GetRowCount()) << i;
  ExpectAllFinite();
  EXPECT_GT(X(0).m_values[QUAKE_COMBINED_FORCE], 0);
  // The holders go to the project file and come back.
  const std::string path = ProgramPath("deprem.prj");
  ASSERT_TRUE(project_->Write(path.c_str()));
  CProject loaded(false, path.c_str());
  ASSERT_EQ(3, loaded.GetStoryCount());
  EXPECT_EQ(project_->m_modalX, loaded.m_modalX);
  EXPECT_EQ(project_->m_modalY, loaded.m_modalY);
  for (int32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(X(i), loaded.GetStory(i)->m_quakeX) << i;
    EXPECT_EQ(project_->GetStory(i)->m_quakeY, loaded.GetStory(i)->m_quakeY) << i;
  }
}

TEST_F(QuakeAnalysisTest, EscapeAnsweredNoGoesOn) {
  Building({{3, 300, 0}, {3, 300, 0}, {3, 300, 0}});
  Parameters().m_epsilon = 1e-6;
  orv::platform::ScheduleKeyState(VK_ESCAPE, true, orv::platform::PeekVirtualClock());
  ExpectMessageBox(IDNO, "İşlemden Vazgeçilsin mi ?");
  CQuakeAnalysis analysis(QUAKE_MODE_SUPERPOSITION, Band(Shear({40000, 40000, 40000})), nullptr);
  ASSERT_TRUE(analysis.AnalyseDirection(0));
  EXPECT_EQ(3, analysis.GetModeCount());
}

TEST_F(QuakeAnalysisTest, AFirstModeThatCannotBeFoundStopsTheAnalysisAndChangesNothing) {
  const struct Case {
    const char* what;
    double weight;
    std::vector<double> stiffness;
    double epsilon;
  } cases[] = {{"no mass", 0, {20000, 20000}, 1e-8},
               {"a mechanism", 300, {20000, 0}, 1e-8},
               // Two first modes a ten-thousandth apart: the unshifted iteration parts them too slowly to meet the
               // tolerance within its bound of rounds.
               {"an iteration that never settles", 300, {}, 1e-8}};
  for (const Case& c : cases) {
    Building({{3, c.weight, 0}, {3, c.weight, 0}});
    Parameters().m_epsilon = c.epsilon;
    for (int32_t i = 0; i < 2; ++i) {
      CStoryQuakeData& q = project_->GetStory(i)->m_quakeX;
      q.SetRowCount(2);
      q.At(1, QUAKE_SHAPE_TOP) = 0.5;
      q.m_values = {7.0, 8.0};
    }
    project_->m_modalX.SetRowCount(2);
    project_->m_modalX.At(0, MODAL_PERIOD) = 0.4;
    const CStoryQuakeData before = X(0);
    const CModalResults modal = project_->m_modalX;
    app_->analysisAbort = 0;
    ExpectMessageBox(IDOK, "X yönünde birinci mod bulunamadı");
    // Without springs given, two storeys that do not hold each other, of all but equal stiffness.
    const Full K = c.stiffness.empty() ? Full{{20000, 0}, {0, 20000 * (1 + 1e-4)}} : Shear(c.stiffness);
    CQuakeAnalysis analysis(QUAKE_MODE_SUPERPOSITION, Band(K), nullptr);
    EXPECT_FALSE(analysis.AnalyseDirection(0)) << c.what;
    EXPECT_EQ(1, app_->analysisAbort) << c.what;
    EXPECT_EQ(before, X(0)) << c.what;
    EXPECT_EQ(modal, project_->m_modalX) << c.what;
    // No stiffness at all: nothing to analyse, nothing said.
    EXPECT_FALSE(analysis.AnalyseDirection(1)) << c.what;
  }
}

// The frame's storey stiffness

TEST_F(QuakeAnalysisTest, AFrameWithStiffBeamsHasTheShearBuildingsPeriods) {
  Parameters().m_shearDeformations = 0;
  Parameters().m_epsilon = 1e-6;
  // A wide bay keeps the columns' axial shortening under the storeys' overturning out of the drift.
  const double h = 3, L = 20;
  AddStorey("1. KAT");
  for (int32_t i = 0; i < 2; ++i) project_->GetStory(i)->SetHeight(h);
  project_->RecomputeElevations();
  const Point2D corners[] = {{0, 0}, {L, 0}, {L, L}, {0, L}};
  for (int32_t storey : {0, 1}) {
    CDrawingWnd* plan = Storey(storey)->GetWindow();
    for (const Point2D& at : corners) AddColumn(plan, at, 0.3, 0.3);
    for (int32_t i = 0; i < 4; ++i) {
      CBeam* beam = AddBeam(plan, corners[i], corners[(i + 1) % 4]);
      beam->m_thickness = 1.0;  // far stiffer than the columns, not deep enough to be a coupling beam
      beam->m_delta = 0.5;
      beam->m_height = 3;
      beam->m_elevation = 0;
    }
    Regenerate(plan);
    Storey(storey)->m_values[STORY_DEAD_LOAD] = 200;
    Storey(storey)->m_values[STORY_LIVE_LOAD] = 0;
  }
  CQuakeAnalysis analysis(QUAKE_MODE_SUPERPOSITION);
  ASSERT_TRUE(analysis.AnalyseDirection(0));
  ASSERT_TRUE(analysis.AnalyseDirection(1));
  // Four fixed-fixed columns a storey: k = 4 × 12EI / h³; equal masses and storeys give λ = (3 ∓ √5)/2 · k/m.
  const double k = 4 * 12 * QuakeTestModulus(GetColumnFck()) * (0.3 * 0.3 * 0.3 * 0.3 / 12) / (h * h * h);
  const double m = 200 / g;
  const double lambda[2] = {(3 - std::sqrt(5.0)) / 2 * k / m, (3 + std::sqrt(5.0)) / 2 * k / m};
  for (const CModalResults* modal : {&project_->m_modalX, &project_->m_modalY}) {
    ASSERT_EQ(2, modal->GetRowCount());
    for (int32_t j = 0; j < 2; ++j)
      ExpectRelative(2 * kQuakePi / std::sqrt(lambda[j]), modal->At(j, MODAL_PERIOD), 0.01,
                     "mode " + std::to_string(j));
  }
}
