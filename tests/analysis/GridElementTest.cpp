// The grid member against a member with shear deformation written out here from the Timoshenko beam (shear modulus
// E / 2.3, shear area A / 1.2), turned into plan axes at 0°, 30° and 90°; its fixed-end and end forces.
#include <gtest/gtest.h>

#include <cmath>

#include "analysis/slabs/GridElement.h"

namespace {

constexpr double kGridElementTestPi = 3.14159265358979323846;

using Matrix = std::array<std::array<double, 12>, 12>;

// The local stiffness, freedoms per end: along x′, along y′ (the member), w, about x′, about y′ (twist), about z.
Matrix LocalMember(const GridMember& m) {
  const double L = m.L, E = m.E, G = m.E / 2.3;
  const double phi = 12 * E * m.I / (G * (m.A / 1.2) * L * L);  // 33.12 I / (A L²)
  const double phiX = 12 * E * m.X / (G * (m.A / 1.2) * L * L);
  Matrix k{};
  const auto put = [&k](int i, int j, double v) {
    k[i][j] = v;
    k[j][i] = v;
  };
  // Axial and torsion
  put(1, 1, E * m.A / L), put(7, 7, E * m.A / L), put(1, 7, -E * m.A / L);
  put(4, 4, G * m.J / L), put(10, 10, G * m.J / L), put(4, 10, -G * m.J / L);
  // Vertical bending: w (2, 8) and the rotation about x′ (3, 9), the rotation being dw/dy′.
  const double c = E * m.I / (L * L * L * (1 + phi));
  put(2, 2, 12 * c), put(8, 8, 12 * c), put(2, 8, -12 * c);
  put(2, 3, 6 * L * c), put(2, 9, 6 * L * c), put(8, 3, -6 * L * c), put(8, 9, -6 * L * c);
  put(3, 3, (4 + phi) * L * L * c), put(9, 9, (4 + phi) * L * L * c), put(3, 9, (2 - phi) * L * L * c);
  // Bending in plan: along x′ (0, 6) and the rotation about z (5, 11), the rotation being −du/dy′.
  const double cx = E * m.X / (L * L * L * (1 + phiX));
  put(0, 0, 12 * cx), put(6, 6, 12 * cx), put(0, 6, -12 * cx);
  put(0, 5, -6 * L * cx), put(0, 11, -6 * L * cx), put(6, 5, 6 * L * cx), put(6, 11, 6 * L * cx);
  put(5, 5, (4 + phiX) * L * L * cx), put(11, 11, (4 + phiX) * L * L * cx), put(5, 11, (2 - phiX) * L * L * cx);
  return k;
}

// Local from plan freedoms: x′ = (sin θ, −cos θ), y′ = (cos θ, sin θ), z kept, for translations and rotations.
Matrix Rotation(double angle) {
  const double s = std::sin(angle * kGridElementTestPi / 180), c = std::cos(angle * kGridElementTestPi / 180);
  Matrix t{};
  for (int b = 0; b < 4; ++b) {
    t[3 * b][3 * b] = s;
    t[3 * b][3 * b + 1] = -c;
    t[3 * b + 1][3 * b] = c;
    t[3 * b + 1][3 * b + 1] = s;
    t[3 * b + 2][3 * b + 2] = 1;
  }
  return t;
}

}  // namespace

TEST(GridElement, EqualsTheShearDeformableMemberTurnedIntoPlanAxes) {
  for (const double angle : {0.0, 30.0, 90.0})
    for (const double X : {0.0, 0.0004}) {
      GridMember m;
      m.E = 2.85e6;
      m.A = 0.08;
      m.J = 2e-6;
      m.I = 0.0009;
      m.X = X;
      m.L = 1.7;
      m.sinT = std::sin(angle * kGridElementTestPi / 180);
      m.cosT = std::cos(angle * kGridElementTestPi / 180);
      const Matrix local = LocalMember(m), t = Rotation(angle);
      const GridMatrix k = GridElementStiffness(m);
      double largest = 0;
      for (const auto& row : local)
        for (double v : row) largest = std::max(largest, std::fabs(v));
      for (int i = 0; i < 12; ++i)
        for (int j = 0; j < 12; ++j) {
          double expected = 0;
          for (int p = 0; p < 12; ++p)
            for (int q = 0; q < 12; ++q) expected += t[p][i] * local[p][q] * t[q][j];
          EXPECT_NEAR(expected, k[i][j], largest * 1e-12) << angle << "° X " << X << " at " << i << ", " << j;
        }
    }
  EXPECT_NEAR(1 / (1 + 33.12 * 0.0009 / (0.08 * 1.7 * 1.7)), GridShearFactor(0.0009, 0.08, 1.7), 1e-15);
}

TEST(GridElement, HeldEndsGiveTheFixedEndMomentsAndTheForcesTurnBackToLocalAxes) {
  GridMember m;
  m.E = 3e6;
  m.A = 0.05;
  m.I = 0.0004;
  m.J = 2e-6;
  m.L = 4;
  m.sinT = std::sin(30 * kGridElementTestPi / 180);
  m.cosT = std::cos(30 * kGridElementTestPi / 180);
  const GridVector fixed = GridFixedEndForces(2.0, 4);
  EXPECT_EQ(4.0, fixed[2]);
  EXPECT_EQ(4.0, fixed[8]);
  EXPECT_NEAR(32.0 / 12, fixed[3], 1e-12);
  EXPECT_NEAR(-32.0 / 12, fixed[9], 1e-12);
  const GridVector f = GridEndForces(m, GridVector{}, fixed);
  EXPECT_NEAR(-4.0, f[2], 1e-12);
  EXPECT_NEAR(-32.0 / 12, f[3], 1e-12);
  EXPECT_NEAR(-4.0, f[8], 1e-12);
  EXPECT_NEAR(32.0 / 12, f[9], 1e-12);
  const GridVector back = GridToLocal(GridToPlan(fixed, m.sinT, m.cosT), m.sinT, m.cosT);
  for (int i = 0; i < 12; ++i) EXPECT_NEAR(fixed[i], back[i], 1e-12);
}
