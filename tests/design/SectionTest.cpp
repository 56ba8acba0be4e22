// The section kernels against their own formulas worked by hand and against stress-block and strain-compatibility
// designs from first principles; the member entries' faces, flanges and the sections that cannot be designed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "analysis/slabs/RibSpan.h"
#include "design/Section.h"
#include "model/DesignSettings.h"
#include "model/ElementMeasures.h"
#include "structure/Beam.h"
#include "structure/Column.h"
#include "structure/Slab.h"
#include "structure/StripFoundation.h"
#include "tests/structure/StructureTestWindow.h"

namespace {

// The dimensionless constants of the flexural kernel, worked from their definitions.
struct Constants {
  double H, q, u, K, T;
};
Constants Hand(double c, double d, double fyk) {
  const double H = c + d;
  const double q = 1 - 2 * c / H;
  const double u = 2 * d / H;
  return {H, q, u, 0.646 * u / (3 + 0.000404 * fyk), 0.0679375 * u * u};
}
double RatioX(const Constants& k, double m) { return 0.3125 * (k.u - std::sqrt(k.u * k.u - 14.7194 * m)); }
double Steel(double ratio, double n0, double fyk, double H) { return ratio * n0 * 1e5 / (fyk * H); }

// Double reinforcement: mK, r and X.
FlexuralSteel HandDouble(const Constants& k, double m, double n0, double fyk) {
  const double mK = 0.4348 * k.K * (k.u - 1.6 * k.K);
  const double r = (m - mK) / (m - mK + 0.8695652173913044 * k.K * k.q);
  const double as = Steel(k.K / (1 - r), n0, fyk, k.H);
  return {as, r * as};
}

// The T-beam of the tests: bw 25, h 50, cover 3, beff 80, hf 8, C20/S420.
constexpr double kTbw = 25, kTd = 47, kTc = 3, kTbeff = 80, kThf = 8, kTfck = 200, kTfyk = 4200;

// The flanged-section rule on the web: phi, beta, mf, wf, Kt, Kw and w'.
struct FlangeHand {
  double n0w, mr, wf, Kt, Kw, T;
  Constants k;
};
FlangeHand HandFlange(double momentTm) {
  FlangeHand f;
  f.k = Hand(kTc, kTd, kTfyk);
  f.n0w = 1e-5 * kTfck * kTbw * f.k.H * f.k.H;
  const double phi = kThf / f.k.H, beta = kTbeff / kTbw - 1;
  const double mf = 0.255 * beta * phi * (f.k.u - phi);
  f.wf = 2.3 * mf / (f.k.u - phi);
  f.mr = momentTm / f.n0w - mf;
  f.Kt = f.k.K + 1.108 * beta * phi / f.k.u;
  f.Kw = f.Kt - f.wf;
  f.T = f.k.T;
  return f;
}
double CompressionRatio(const FlangeHand& f) {
  return 1.15 * (f.mr - 0.8696 * f.Kw * (f.k.u / 2 - 0.8 * f.Kw)) / f.k.q;
}

void ExpectSteel(const FlexuralSteel& expected, const FlexuralSteel& actual, const char* what) {
  EXPECT_NEAR(expected.tension, actual.tension, 1e-9) << what;
  EXPECT_NEAR(expected.compression, actual.compression, 1e-9) << what;
}

}  // namespace

// The flexural kernel, branch by branch

TEST(SectionDesignKernel, ARectangleUnderAModerateMomentIsSinglyReinforced) {
  // 30/60, cover 3, 10 t m, C25/S420.
  const Constants k = Hand(3, 57, 4200);
  const double n0 = 1e-5 * 250 * 30 * k.H * k.H;
  const double x = RatioX(k, 10 / n0);
  EXPECT_NEAR(0.046666, x, 1e-6);
  ASSERT_LT(x, k.K);
  const FlexuralSteel steel = DesignFlexuralSection(1000, 3, 30, 57, 0, 0, 4200, 250);
  EXPECT_NEAR(5.000, steel.tension, 5e-4);
  ExpectSteel({Steel(x, n0, 4200, k.H), 0}, steel, "single");
  // The entry forwards the same arguments.
  ExpectSteel(steel, DesignFlexuralSectionEntry(1000, 3, 30, 57, 0, 0, 4200, 250), "entry");
  // The moment's sign does not matter, and no moment needs no steel.
  ExpectSteel(steel, DesignFlexuralSection(-1000, 3, 30, 57, 0, 0, 4200, 250), "hogging");
  ExpectSteel({0, 0}, DesignFlexuralSection(0, 3, 30, 57, 0, 0, 4200, 250), "none");
}

TEST(SectionDesignKernel, ACompressionZoneBeyondKOrAMomentBeyondTNeedsCompressionSteel) {
  const Constants k = Hand(3, 57, 4200);
  const double n0 = 1e-5 * 250 * 30 * k.H * k.H;
  // 50 t m: m below T, x above K.
  const double m50 = 50 / n0;
  ASSERT_LT(m50, k.T);
  ASSERT_GT(RatioX(k, m50), k.K);
  ExpectSteel(HandDouble(k, m50, n0, 4200), DesignFlexuralSection(5000, 3, 30, 57, 0, 0, 4200, 250), "x above K");
  // Just above T the double branch is taken directly.
  const double m = k.T * (1 + 1e-6);
  const FlexuralSteel steel = DesignFlexuralSection(m * n0 * 100, 3, 30, 57, 0, 0, 4200, 250);
  ExpectSteel(HandDouble(k, m, n0, 4200), steel, "m above T");
  EXPECT_GT(steel.compression, 0);
}

TEST(SectionDesignKernel, AFlangedSectionDesignsAsAWideRectangleWhileTheBlockStaysInTheFlange) {
  // 15 t m on the T-beam: x within 0.5063 hf / H, so the rectangle of the flange width.
  const Constants k = Hand(kTc, kTd, kTfyk);
  const double n0 = 1e-5 * kTfck * kTbeff * k.H * k.H;
  const double x = RatioX(k, 15 / n0);
  ASSERT_LE(x, 0.5063 * kThf / k.H);
  ExpectSteel({Steel(x, n0, kTfyk, k.H), 0}, DesignFlexuralSection(1500, kTc, kTbw, kTd, kTbeff, kThf, kTfyk, kTfck),
              "in the flange");
}

TEST(SectionDesignKernel, AFlangedSectionWhoseBlockReachesTheWebSharesTheMomentBetweenOverhangsAndWeb) {
  // 35 t m: the web's quadratic without compression steel (X within Kt).
  FlangeHand f = HandFlange(35);
  ASSERT_LE(f.mr, f.T);
  double X = f.wf + RatioX(f.k, f.mr);
  ASSERT_LE(X, f.Kt);
  ExpectSteel({Steel(X, f.n0w, kTfyk, f.k.H), 0},
              DesignFlexuralSection(3500, kTc, kTbw, kTd, kTbeff, kThf, kTfyk, kTfck), "web, single");
  // 45 t m: the quadratic's X passes Kt, so compression steel w'.
  f = HandFlange(45);
  ASSERT_LE(f.mr, f.T);
  ASSERT_GT(f.wf + RatioX(f.k, f.mr), f.Kt);
  double w = CompressionRatio(f);
  X = f.wf + f.Kw + w;
  const double as45 = Steel(X, f.n0w, kTfyk, f.k.H);
  ExpectSteel({as45, w / X * as45}, DesignFlexuralSection(4500, kTc, kTbw, kTd, kTbeff, kThf, kTfyk, kTfck),
              "web, X above Kt");
  // 50 t m: the web's share beyond T.
  f = HandFlange(50);
  ASSERT_GT(f.mr, f.T);
  w = CompressionRatio(f);
  X = f.wf + f.Kw + w;
  const double as50 = Steel(X, f.n0w, kTfyk, f.k.H);
  ExpectSteel({as50, w / X * as50}, DesignFlexuralSection(5000, kTc, kTbw, kTd, kTbeff, kThf, kTfyk, kTfck),
              "web, beyond T");
}

// The flexural kernel against a stress-block design from first principles: a block 0.85 fcd deep a, the steel at
// fyd, fcd = fck / 1.5 and fyd = fyk / 1.15.

namespace {

// The tension steel of a T (a rectangle when beff = bw) carrying M (t m) with d in cm: the overhangs first when the
// block leaves the flange.
struct BlockDesign {
  double steel;  // cm2
  double depth;  // a, cm
};
BlockDesign StressBlock(double moment, double bw, double d, double beff, double hf, double fck, double fyk) {
  const double fcd = fck / 1.5, fyd = fyk / 1.15, M = moment * 1e5;  // kg cm
  // The whole width first: As fyd = 0.85 fcd b a and M = As fyd (d - a/2).
  double width = beff;
  double a = d - std::sqrt(d * d - 2 * M / (0.85 * fcd * width));
  if (a <= hf || beff == bw) return {0.85 * fcd * width * a / fyd, a};
  const double overhang = 0.85 * fcd * (beff - bw) * hf;
  const double webMoment = M - overhang * (d - hf / 2);
  width = bw;
  a = d - std::sqrt(d * d - 2 * webMoment / (0.85 * fcd * width));
  return {(overhang + 0.85 * fcd * width * a) / fyd, a};
}

}  // namespace

TEST(SectionDesignKernel, TheKernelNeverGivesLessSteelThanAStressBlockDesignAndAtMostTwoAndAHalfPercentMore) {
  struct Case {
    const char* what;
    double moment, c, bw, d, beff, hf, fck;
    double handSteel;  // the hand design's rounded value, as a check of the hand design itself
  };
  const Case cases[] = {
      {"30/60 at 10 t m", 10, 3, 30, 57, 30, 0, 250, 4.99},
      {"30/60 at 30 t m", 30, 3, 30, 57, 30, 0, 250, 16.45},
      {"T-beam, block in the flange", 15, 3, 25, 47, 80, 8, 200, 9.09},
      {"T-beam, block in the web", 35, 3, 25, 47, 80, 8, 200, 22.67},
  };
  for (const Case& c : cases) {
    const BlockDesign hand = StressBlock(c.moment, c.bw, c.d, c.beff, c.hf, c.fck, 4200);
    EXPECT_NEAR(c.handSteel, hand.steel, 0.005) << c.what;
    const double hf = c.beff == c.bw ? 0 : c.hf;
    const FlexuralSteel steel = DesignFlexuralSection(c.moment * 100, c.c, c.bw, c.d, c.beff, hf, 4200, c.fck);
    EXPECT_EQ(0, steel.compression) << c.what;
    EXPECT_GE(steel.tension, hand.steel) << c.what;
    EXPECT_LE(steel.tension, hand.steel * 1.025) << c.what;
  }
  EXPECT_NEAR(4.29, StressBlock(10, 30, 57, 30, 0, 250, 4200).depth, 0.005);
}

TEST(SectionDesignKernel, DoublyReinforcedBarsCarryTheirMomentByStrainCompatibility) {
  const FlexuralSteel steel = DesignFlexuralSection(5000, 3, 30, 57, 0, 0, 4200, 250);
  EXPECT_NEAR(30.30, steel.tension, 0.005);
  EXPECT_NEAR(2.30, steel.compression, 0.005);
  // The neutral axis x balances the block 0.85 fcd over 0.85 x and the compression steel at the cover (stress from
  // its strain, eps_cu 0.003, Es 2e6, at most fyd) against the yielding tension steel.
  const double fcd = 250 / 1.5, fyd = 4200 / 1.15, Es = 2e6, b = 30, d = 57, dc = 3;
  const auto compressionStress = [&](double x) { return std::clamp(Es * 0.003 * (x - dc) / x, -fyd, fyd); };
  const auto unbalance = [&](double x) {
    return 0.85 * fcd * b * 0.85 * x + steel.compression * compressionStress(x) - steel.tension * fyd;
  };
  double lo = dc, hi = d;
  for (int i = 0; i < 200; ++i) (unbalance((lo + hi) / 2) < 0 ? lo : hi) = (lo + hi) / 2;
  const double x = lo, a = 0.85 * x;
  EXPECT_GE(0.003 * (d - x) / x, fyd / Es) << "the tension steel yields";
  const double moment = (0.85 * fcd * b * a * (d - a / 2) + steel.compression * compressionStress(x) * (d - dc)) / 1e5;
  EXPECT_GT(moment, 50);
  EXPECT_LT(moment, 51);
}

// The column kernel

namespace {

// The kernel's steps worked by hand for one band of one coefficient set.
double HandColumn(double M1, double M2, double N, double B1, double B2, double fck, double fyk, double c, bool ribbed,
                  int band) {
  const double n = N / (B1 * B2 * fck), m1 = M1 / (B1 * B2 * B2 * fck), m2 = M2 / (B1 * B1 * B2 * fck);
  const double g = (B2 - 2 * c) / B2;
  double L = 0, W = 0;
  if (!ribbed && band == 0)
    L = m1 + m2 * ((3 - 6.65 * n) * m2 + 2.65 * n + 0.1), W = 2.92 * n * n + 2.86 * L - 1.48 * n;
  if (!ribbed && band == 1) L = m1 + m2 * ((15 * n - 1.33) * m2 - 1.4 * n + 0.91), W = 2.92 * L - 0.192;
  if (!ribbed && band == 2)
    L = m1 + m2 * ((3.67 - 1.67 * n) * m2 + 0.85 - 1.2 * n), W = 0.62 * n * n + 0.254 * n + 2.92 * L - 0.33;
  if (ribbed && band == 0) L = m1 + m2 * ((2 - 6.65 * n) * m2 + 2.65 * n + 0.2), W = 2.92 * n * n + 2.86 * L - 1.48 * n;
  if (ribbed && band == 1) L = m1 + m2 * ((25 * n - 4.33) * m2 - 2.05 * n + 1.14), W = 2.92 * L - 0.192;
  if (ribbed && band == 2)
    L = m1 + m2 * ((3.67 - 1.67 * n) * m2 + 0.75 - 0.75 * n), W = 0.62 * n * n + 0.254 * n + 2.92 * L - 0.32;
  const double kappa =
      n >= 1 ? 1.12 : 1.137 + 1.223 * n - 3.445 * std::pow(n, 2) + 3.083 * std::pow(n, 3) - 0.87 * std::pow(n, 4);
  const double e = L / n;
  return W * kappa * (0.8 * e / g + 0.2) / (e + 0.2) * B1 * B2 * fck / fyk;
}

}  // namespace

TEST(SectionDesignKernel, EachBandOfTheColumnFitHasItsOwnCoefficients) {
  // 40 x 50, cover 3, C25: B1 B2 fck = 500 t, so N = 500 n.
  struct Case {
    double n;
    int band;
  };
  const Case bands[] = {{0.1, 0}, {0.2, 1}, {0.25, 1}, {0.3, 1}, {0.45, 2}, {1.2, 2}};
  for (bool ribbed : {false, true})
    for (const Case& c : bands) {
      const double fyk = ribbed ? 4.2 : 2.2;
      const double N = 500 * c.n;
      const double expected = HandColumn(1500, 900, N, 40, 50, 0.25, fyk, 3, ribbed, c.band);
      EXPECT_NEAR(expected, ColumnBiaxialSteel(1500, 900, N, 40, 50, 0.25, fyk, 3), 1e-9 * std::fabs(expected) + 1e-9)
          << "n " << c.n << (ribbed ? " ribbed" : " plain");
      // Magnitudes only.
      EXPECT_DOUBLE_EQ(ColumnBiaxialSteel(1500, 900, N, 40, 50, 0.25, fyk, 3),
                       ColumnBiaxialSteel(-1500, -900, -N, 40, 50, 0.25, fyk, 3));
    }
}

TEST(SectionDesignKernel, AColumnWithoutAxialForceTakesThePureBendingLimitAndASmallForceANegativeArea) {
  // N = 0: n = 0 and e = L/n grows without bound, so the factor is 0.8 / g.
  const double m1 = 1000 / (40.0 * 40 * 40 * 0.25), g = (40 - 8) / 40.0;
  const double L = m1, W = 2.86 * L;
  const double expected = W * 1.137 * 0.8 / g * 40 * 40 * 0.25 / 4.2;
  const double steel = ColumnBiaxialSteel(1000, 0, 0, 40, 40, 0.25, 4.2, 4);
  EXPECT_TRUE(std::isfinite(steel));
  EXPECT_NEAR(expected, steel, 1e-9);
  // n = 0.1 with no moments: L = 0, W = 2.92 n^2 - 1.48 n = 0.0292 - 0.148 < 0, and the factor (0.8 e/g + 0.2)/(e +
  // 0.2) is 1 at e = 0.
  const double small = ColumnBiaxialSteel(0, 0, 40, 40, 40, 0.25, 4.2, 4);
  const double n = 0.1, kappa = 1.137 + 1.223 * n - 3.445 * n * n + 3.083 * n * n * n - 0.87 * n * n * n * n;
  EXPECT_NEAR((0.0292 - 0.148) * kappa * 40 * 40 * 0.25 / 4.2, small, 1e-9);
  EXPECT_LT(small, 0);
  EXPECT_NEAR(HandColumn(0, 0, 40, 40, 40, 0.25, 4.2, 4, true, 0), small, 1e-9);
  EXPECT_EQ(0, ColumnBiaxialSteel(0, 0, 0, 40, 40, 0.25, 4.2, 4));
}

// Interaction points from first principles: the kernel's area laid as twelve equal bars at the cover from the faces
// (four on each face, corners shared) reaches the moment under the axial force by strain compatibility.

namespace {

// The moment (t m) a b x h section (cm) with the bars carries under N (t) about the axis across h: block 0.85 fcd over
// 0.85 x, eps_cu 0.003, Es 2e6 kg/cm2, fyd = fyk / 1.15, fcd = fck / 1.5. Twelve equal bars at 4 cm from the faces:
// on four faces, four on each with the corners shared; or on the two faces across h, six on each.
double StrainCompatibilityMoment(double steel, double N, double b = 40, double h = 40, bool twoFaces = false) {
  const double c = 4, fcd = 250 / 1.5, fyd = 4200 / 1.15, Es = 2e6;
  struct Row {
    double depth;
    int bars;
  };
  const std::vector<Row> rows = twoFaces ? std::vector<Row>{{c, 6}, {h - c, 6}}
                                         : std::vector<Row>{{c, 4}, {c + (h - 2 * c) / 3, 2},
                                                            {c + 2 * (h - 2 * c) / 3, 2}, {h - c, 4}};
  const double bar = steel / 12;
  const auto forces = [&](double x, double& moment) {
    const double a = std::min(0.85 * x, h);
    double force = 0.85 * fcd * b * a;
    moment = force * (h / 2 - a / 2);
    for (const Row& row : rows) {
      const double stress = std::clamp(Es * 0.003 * (x - row.depth) / x, -fyd, fyd);
      force += row.bars * bar * stress;
      moment += row.bars * bar * stress * (h / 2 - row.depth);
    }
    return force;
  };
  double lo = 0.01, hi = 10 * h, moment = 0;
  for (int i = 0; i < 200; ++i) {
    const double x = (lo + hi) / 2;
    (forces(x, moment) < N * 1000 ? lo : hi) = x;
  }
  forces(lo, moment);
  return moment / 1e5;
}

}  // namespace

TEST(SectionDesignKernel, TheColumnAreaReachesItsMomentByStrainCompatibilityWithinFourPercent) {
  struct Case {
    double N, M1;
  };
  for (const Case& c : {Case{60, 20}, Case{100, 20}, Case{120, 25}}) {
    const double steel = ColumnBiaxialSteel(c.M1 * 100, 0, c.N, 40, 40, 0.25, 4.2, 4);
    ASSERT_GT(steel, 0);
    EXPECT_NEAR(c.M1, StrainCompatibilityMoment(steel, c.N), 0.04 * c.M1) << "N " << c.N;
  }
}

TEST(SectionDesignKernel, TheColumnAreaIsBlindToTheBarLayoutAndLiesOnTheSafeSideWithBarsOnTwoFaces) {
  // The kernel fits interaction diagrams of bars all round the section: the same area on the two faces across the
  // bending works harder, so the column carries more than it is asked, never less.
  struct Case {
    double b, h, N, M1;
  };
  for (const Case& c : {Case{40, 40, 100, 20}, Case{40, 40, 60, 20}, Case{30, 60, 80, 25}, Case{50, 50, 200, 30},
                        Case{30, 30, 40, 6}, Case{40, 60, 150, 35}}) {
    const double steel = ColumnBiaxialSteel(c.M1 * 100, 0, c.N, c.b, c.h, 0.25, 4.2, 4);
    ASSERT_GT(steel, 0);
    const double all = StrainCompatibilityMoment(steel, c.N, c.b, c.h, false);
    const double two = StrainCompatibilityMoment(steel, c.N, c.b, c.h, true);
    EXPECT_NEAR(c.M1, all, 0.06 * c.M1) << c.b << "x" << c.h << " N " << c.N;
    EXPECT_GT(two, c.M1) << c.b << "x" << c.h << " N " << c.N;
    EXPECT_LT(two, 1.3 * c.M1) << c.b << "x" << c.h << " N " << c.N;
  }
}

// The member entries

namespace {

class SectionDesign : public orv::testing::StructureTest {
 protected:
  void SetUp() override {
    StructureTest::SetUp();
    CProjectParameters& project = g_designSettings->m_project;
    project.m_concreteClasses[0] = 25;  // columns
    project.m_concreteClasses[1] = 25;  // beams
    project.m_concreteClasses[2] = 20;  // strip foundations
    project.m_steelClasses[0] = 420;
    project.m_steelClasses[1] = 420;
    project.m_steelClasses[2] = 420;
  }
  // Each on its own line, so that none is a duplicate of another.
  CBeam* Beam3060() {
    ++beams_;
    CBeam* beam = AddBeam({0, beams_}, {5, beams_});
    beam->m_thickness = 0.3;
    beam->m_height = 0.6;
    return beam;
  }
  // A strip foundation with a stem 50 wide and 100 deep and footing flanges on both sides.
  CStripFoundation* Foundation() {
    auto* foundation = new CStripFoundation(window_.get(), 12);
    window_->m_objects->Add(foundation);
    foundation->m_thickness = 0.5;
    foundation->m_height = 1.0;
    foundation->m_upperThickness = 0.4;
    foundation->m_underThickness = 0.6;
    foundation->m_upperH1 = 0.25;
    foundation->m_upperH2 = 0.35;
    foundation->m_underH1 = 0.2;
    foundation->m_underH2 = 0.4;
    return foundation;
  }
  CColumn* Column() {
    auto* column = new CColumn(window_.get());
    window_->m_objects->Add(column);
    return column;
  }
  // A column given by its outline, the vertices about its node (m).
  CColumn* OutlineColumn(const std::vector<Point2D>& vertices) {
    CColumn* column = Column();
    column->m_columnType = COLUMN_TYPE_POLYGON;
    column->AddNodePoints(static_cast<int32_t>(vertices.size()) - 1);
    column->m_polygon = vertices;
    column->UpdatePoints();
    return column;
  }
  // Two slabs 12 cm thick at one level: the beam becomes a T.
  void AddSlabs(CBeam* beam) {
    for (int i = 0; i < 2; ++i) {
      auto* slab = new orv::testing::CTestSlabKind(window_.get(), {{0, 0}, {5, 0}, {5, 4}}, 0);
      slab->m_thickness = 0.12;
      window_->m_objects->Add(slab);
      beam->AddChild(slab);
    }
  }
  double beams_ = 0;
};

}  // namespace

TEST_F(SectionDesign, ASaggingBeamMomentPutsItsTensionSteelOnTheBottomAndAStripFoundationsOnTheTop) {
  CBeam* beam = Beam3060();
  const FlexuralSteel kernel = DesignFlexuralSection(200, 3, 30, 57, 0, 0, 4200, 250);
  FaceDesign faces = DesignBeamBending(beam, 2, 7);
  EXPECT_DOUBLE_EQ(kernel.compression, faces.top.m_steel);
  EXPECT_DOUBLE_EQ(kernel.tension, faces.bottom.m_steel);
  EXPECT_EQ(2, faces.top.m_moment);
  EXPECT_EQ(2, faces.bottom.m_moment);
  EXPECT_EQ(7, faces.top.m_combination);
  EXPECT_EQ(0, faces.top.m_companion);
  faces = DesignBeamBending(beam, -2, 8);
  EXPECT_DOUBLE_EQ(kernel.tension, faces.top.m_steel);
  EXPECT_DOUBLE_EQ(kernel.compression, faces.bottom.m_steel);
  EXPECT_EQ(-2, faces.bottom.m_moment);

  // The foundation's flange: beff = 50 + 40 + 60, hf the mean of 35, 40, 25 and 20 cm; the cover 5.
  CStripFoundation* foundation = Foundation();
  const FlexuralSteel strip = DesignFlexuralSection(200, 5, 50, 95, 150, 30, 4200, 200);
  ASSERT_GT(strip.tension, 0);
  faces = DesignStripFoundationBending(foundation, 2, 3);
  EXPECT_DOUBLE_EQ(strip.tension, faces.top.m_steel);
  EXPECT_DOUBLE_EQ(strip.compression, faces.bottom.m_steel);
  EXPECT_EQ(3, faces.bottom.m_combination);
  // Hogging puts it on the bottom, with the same flange.
  faces = DesignStripFoundationBending(foundation, -2, 3);
  EXPECT_DOUBLE_EQ(strip.tension, faces.bottom.m_steel);
  // A flange on one side only counts the outer height of that side alone.
  foundation->m_upperThickness = 0;
  faces = DesignStripFoundationBending(foundation, 40, 3);
  EXPECT_DOUBLE_EQ(DesignFlexuralSection(4000, 5, 50, 95, 110, 100 * (0.35 + 0.4 + 0.2) / 3, 4200, 200).tension,
                   faces.top.m_steel);
}

TEST_F(SectionDesign, HoggingIgnoresTheBeamsFlange) {
  CBeam* beam = Beam3060();
  AddSlabs(beam);
  const double beff = 30 + std::min(12 * 12.0, 12 * MemberSpanLength(beam));
  const FaceDesign sagging = DesignBeamBending(beam, 20, 1);
  EXPECT_DOUBLE_EQ(DesignFlexuralSection(2000, 3, 30, 57, beff, 12, 4200, 250).tension, sagging.bottom.m_steel);
  const FaceDesign hogging = DesignBeamBending(beam, -20, 1);
  EXPECT_DOUBLE_EQ(DesignFlexuralSection(2000, 3, 30, 57, 0, 0, 4200, 250).tension, hogging.top.m_steel);
  EXPECT_GT(hogging.top.m_steel, sagging.bottom.m_steel);
}

TEST_F(SectionDesign, AVanishingBeamMomentIsStoredAsNone) {
  const FaceDesign faces = DesignBeamBending(Beam3060(), 0.5e-5, 4);
  EXPECT_EQ(0, faces.top.m_moment);
  EXPECT_EQ(0, faces.bottom.m_moment);
  EXPECT_EQ(0, faces.top.m_steel);
  EXPECT_EQ(0, faces.bottom.m_steel);
  EXPECT_EQ(4, faces.bottom.m_combination);
  // The strip foundation keeps its moment.
  EXPECT_EQ(0.5e-5, DesignStripFoundationBending(Foundation(), 0.5e-5, 4).top.m_moment);
}

TEST_F(SectionDesign, ARibTakesItsSlabAsFlangeWhenSaggingKeepsTinyMomentsAndReadsItsSystemsSteel) {
  auto* slab = new CSlab(window_.get(), 0);
  window_->m_objects->Add(slab);
  slab->m_construction = SLAB_RIBBED;
  slab->m_thickness = 0.08;
  CRibSpan span;
  span.m_slab = slab;
  span.m_width = 0.12;
  span.m_height = 0.30;
  span.m_start = {0, 0};
  struct Case {
    double length;  // m
    double beff;    // the smaller of 12 + 12·8 and 12 + 12·length
  };
  for (const Case& c : {Case{3, 48}, Case{10, 108}}) {
    span.m_end = {0, c.length};
    const FaceDesign faces = DesignRibBending(&span, 1, 2);
    const FlexuralSteel kernel = DesignFlexuralSection(100, 1.5, 12, 28.5, c.beff, 8, 2200, 200);
    EXPECT_DOUBLE_EQ(kernel.tension, faces.bottom.m_steel) << c.length;
    EXPECT_DOUBLE_EQ(kernel.compression, faces.top.m_steel) << c.length;
    EXPECT_EQ(2, faces.bottom.m_combination);
  }
  // Hogging: the web alone.
  FaceDesign faces = DesignRibBending(&span, -1, 1);
  EXPECT_DOUBLE_EQ(DesignFlexuralSection(100, 1.5, 12, 28.5, 12, 0, 2200, 200).tension, faces.top.m_steel);
  EXPECT_EQ(-1, faces.top.m_moment);
  // A tiny moment stays what it is.
  EXPECT_EQ(0.5e-5, DesignRibBending(&span, 0.5e-5, 1).bottom.m_moment);
  // A waffle slab's ribs take the waffle bars' grade.
  g_designSettings->m_project.m_steelClasses[6] = 420;
  slab->m_construction = SLAB_WAFFLE;
  faces = DesignRibBending(&span, 1, 1);
  EXPECT_DOUBLE_EQ(DesignFlexuralSection(100, 1.5, 12, 28.5, 108, 8, 4200, 200).tension, faces.bottom.m_steel);
  EXPECT_FALSE(slab->HasStatus(DESIGN_SECTION_INSUFFICIENT));
  // A rib without its slab has nothing to design with.
  span.m_slab = nullptr;
  faces = DesignRibBending(&span, 1, 1);
  EXPECT_EQ(0.0, faces.bottom.m_steel);
}

TEST_F(SectionDesign, ASquareColumnTakesTheLargerOfBothMomentOrdersAndAnOblongOneTheGivenOrder) {
  CColumn* column = Column();
  const auto design = [&](double b1, double b2) {
    CColumnDesignRecord record;
    record.m_moment1 = 30;
    record.m_moment2 = -10;
    record.m_axialForce = -120;
    DesignColumnForCombination(column, 1, record, 5, 0, b1, b2);
    EXPECT_EQ(5, record.m_combination);
    EXPECT_EQ(1, record.m_end);
    return record.m_requiredSteel;
  };
  // The given order needs less steel than the other for both sections.
  const double given = ColumnBiaxialSteel(3000, 1000, 120, 40, 40, 0.25, 4.2, 2.5);
  const double swapped = ColumnBiaxialSteel(1000, 3000, 120, 40, 40, 0.25, 4.2, 2.5);
  ASSERT_LT(given, swapped);
  EXPECT_DOUBLE_EQ(swapped, design(40, 40));
  const double oblong = ColumnBiaxialSteel(3000, 1000, 120, 40, 60, 0.25, 4.2, 2.5);
  ASSERT_LT(oblong, ColumnBiaxialSteel(1000, 3000, 120, 40, 60, 0.25, 4.2, 2.5));
  EXPECT_DOUBLE_EQ(oblong, design(40, 60));
  // No forces: no steel, and nothing else written.
  CColumnDesignRecord empty;
  empty.m_combination = 9;
  DesignColumnForCombination(column, 1, empty, 5, 0, 40, 40);
  EXPECT_EQ(0, empty.m_requiredSteel);
  EXPECT_EQ(9, empty.m_combination);
  EXPECT_EQ(2, empty.m_end);
  EXPECT_FALSE(column->HasStatus(DESIGN_SECTION_INSUFFICIENT));
}

TEST_F(SectionDesign, AColumnGivenByItsOutlineIsDesignedAsItsEquivalentRectangle) {
  const auto design = [](CColumn* column, double angle) {
    CColumnDesignRecord record;
    record.m_moment1 = 30;
    record.m_moment2 = -10;
    record.m_axialForce = -120;
    DesignColumnForCombination(column, 2, record, 4, angle, 0, 0);
    return record.m_requiredSteel;
  };
  // A 40 x 60 rectangle given as an outline is its own equivalent rectangle: 40 along the principal axis at 0 degrees,
  // 60 across it; turned by 90 degrees the sides change places. Not square, so the moments keep their order.
  CColumn* oblong = OutlineColumn({{-0.2, 0.3}, {0.2, 0.3}, {0.2, -0.3}, {-0.2, -0.3}});
  const double at0 = ColumnBiaxialSteel(3000, 1000, 120, 40, 60, 0.25, 4.2, 2.5);
  const double at90 = ColumnBiaxialSteel(3000, 1000, 120, 60, 40, 0.25, 4.2, 2.5);
  EXPECT_NEAR(at0, design(oblong, 0), 1e-9 * at0);
  EXPECT_NEAR(at90, design(oblong, 90), 1e-9 * at90);
  double b = 0, h = 0;
  EXPECT_NEAR(at0, PolygonSectionCapacity(oblong, 3000, 1000, 120, 0, &b, &h), 1e-9 * at0);
  EXPECT_NEAR(0.4, b, 1e-12);
  EXPECT_NEAR(0.6, h, 1e-12);
  // A regular octagon has the same second moment about every axis: its equivalent square side is (12 I)^(1/4), and
  // the square takes the larger steel of both moment orders.
  std::vector<Point2D> octagon;
  const double radius = 0.25;
  for (int i = 0; i < 8; ++i) octagon.push_back({radius * std::cos(i * M_PI / 4), radius * std::sin(i * M_PI / 4)});
  const double inertia = 8 * radius * radius * radius * radius * std::sin(M_PI / 4) * (2 + std::cos(M_PI / 4)) /
                         24;  // n r^4 sin(2 pi / n) (2 + cos(2 pi / n)) / 24
  const double side = 100 * std::pow(12 * inertia, 0.25);
  const double expected = std::max(ColumnBiaxialSteel(3000, 1000, 120, side, side, 0.25, 4.2, 2.5),
                                   ColumnBiaxialSteel(1000, 3000, 120, side, side, 0.25, 4.2, 2.5));
  EXPECT_NEAR(expected, design(OutlineColumn(octagon), 0), 1e-7 * expected);
  // An outline without area cannot be designed.
  CColumn* flat = OutlineColumn({{0, 0}, {0.5, 0}, {1, 0}});
  EXPECT_EQ(0, design(flat, 0));
  EXPECT_TRUE(flat->HasStatus(DESIGN_SECTION_INSUFFICIENT));
  EXPECT_FALSE(oblong->HasStatus(DESIGN_SECTION_INSUFFICIENT));
}

// Sections that cannot be designed

TEST_F(SectionDesign, AnUnknownGradeAZeroFactorOrACoverAsDeepAsTheSectionGivesNoSteelAndMarksTheMember) {
  struct Case {
    const char* what;
    void (*spoil)(CDesignSettings&);
  };
  const Case cases[] = {
      {"unknown concrete grade", [](CDesignSettings& s) { s.m_project.m_concreteClasses[1] = 0; }},
      {"unknown steel grade", [](CDesignSettings& s) { s.m_project.m_steelClasses[1] = 7; }},
      {"zero concrete factor", [](CDesignSettings& s) { s.m_project.m_concreteSafety = 0; }},
      {"zero steel factor", [](CDesignSettings& s) { s.m_project.m_steelSafety = 0; }},
      {"cover as deep as the beam", [](CDesignSettings& s) { s.m_beam.m_cover = 60; }},
  };
  for (const Case& c : cases) {
    const CDesignSettings saved = *g_designSettings;
    c.spoil(*g_designSettings);
    CBeam* beam = Beam3060();
    beam->m_envelope.Reset();
    for (double moment : {12.0, -12.0, std::nan(""), HUGE_VAL}) {
      const FaceDesign faces = DesignBeamBending(beam, moment, 2);
      beam->m_envelope.UpdateIfLarger(1, faces.top, faces.bottom);
    }
    EXPECT_TRUE(beam->HasStatus(DESIGN_SECTION_INSUFFICIENT)) << c.what;
    for (const CDesignEntry& slot : beam->m_envelope.m_slots) {
      EXPECT_EQ(0, slot.m_steel) << c.what;
      EXPECT_TRUE(std::isfinite(slot.m_moment) && std::isfinite(slot.m_companion)) << c.what;
    }
    *g_designSettings = saved;
  }
  // A sound beam is not marked.
  CBeam* sound = Beam3060();
  EXPECT_GT(DesignBeamBending(sound, 12, 1).bottom.m_steel, 0);
  EXPECT_FALSE(sound->HasStatus(DESIGN_SECTION_INSUFFICIENT));
  // Non-finite forces alone mark the member, and no NaN comes out.
  const FaceDesign faces = DesignBeamBending(sound, std::nan(""), 1);
  EXPECT_EQ(0, faces.top.m_moment);
  EXPECT_EQ(0, faces.bottom.m_steel);
}

TEST_F(SectionDesign, AFlangeTwiceAsDeepAsTheWebLeavesNoSteelRatherThanAnInfiniteOne) {
  // A 30/30 beam beside 54 cm slabs: phi = hf / H equals u = 2d / H, and the flanged rule divides by u - phi.
  CBeam* beam = Beam3060();
  beam->m_height = 0.3;
  for (int i = 0; i < 2; ++i) {
    auto* slab = new orv::testing::CTestSlabKind(window_.get(), {{0, 0}, {5, 0}, {5, 4}}, 0);
    slab->m_thickness = 0.54;
    window_->m_objects->Add(slab);
    beam->AddChild(slab);
  }
  const double beff = 30 + std::min(12 * 54.0, 12 * MemberSpanLength(beam));
  ASSERT_FALSE(std::isfinite(DesignFlexuralSection(20000, 3, 30, 27, beff, 54, 4200, 250).tension));
  const FaceDesign faces = DesignBeamBending(beam, 200, 1);
  EXPECT_EQ(0, faces.bottom.m_steel);
  EXPECT_EQ(0, faces.top.m_steel);
  EXPECT_TRUE(beam->HasStatus(DESIGN_SECTION_INSUFFICIENT));
}

TEST_F(SectionDesign, AStripFoundationOrColumnOfAnUnknownGradeGivesNoSteelAndOnlyFiniteRecords) {
  g_designSettings->m_project.m_concreteClasses[2] = 99;
  CStripFoundation* foundation = Foundation();
  const FaceDesign faces = DesignStripFoundationBending(foundation, 30, 1);
  EXPECT_EQ(0, faces.top.m_steel);
  EXPECT_EQ(0, faces.bottom.m_steel);
  EXPECT_TRUE(foundation->HasStatus(DESIGN_SECTION_INSUFFICIENT));

  struct Case {
    const char* what;
    int32_t grade;
    double b1, b2, n;
  };
  const Case cases[] = {
      {"unknown grade", 0, 40, 40, 80},
      {"B2 no more than twice the cover", 25, 40, 5, 80},
      {"non-finite force", 25, 40, 40, std::nan("")},
  };
  for (const Case& c : cases) {
    g_designSettings->m_project.m_concreteClasses[0] = c.grade;
    CColumn* column = Column();
    CColumnDesignRecord record;
    record.m_moment1 = 10;
    record.m_moment2 = 5;
    record.m_axialForce = c.n;
    DesignColumnForCombination(column, 2, record, 3, 0, c.b1, c.b2);
    EXPECT_EQ(0, record.m_requiredSteel) << c.what;
    EXPECT_TRUE(column->HasStatus(DESIGN_SECTION_INSUFFICIENT)) << c.what;
    EXPECT_TRUE(std::isfinite(record.m_moment1) && std::isfinite(record.m_moment2) &&
                std::isfinite(record.m_axialForce))
        << c.what;
  }
}
