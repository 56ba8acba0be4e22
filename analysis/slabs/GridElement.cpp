// The grid member of the rib analyses: stiffness with shear deformation in plan axes, fixed-end and end forces.
#include "analysis/slabs/GridElement.h"

#include "analysis/UpperBandSolver.h"

namespace {

// 12 × 1.2 × 2.3: the shear term of a rectangular web with the shear modulus E / 2.3.
constexpr double kShearTerm = 33.12;
constexpr double kShearModulusRatio = 0.4347826;  // 1 / 2.3

using Rotation = std::array<std::array<double, 3>, 3>;

// Turns plan components into local ones: the second local axis runs along the member, the first
// lies across it in plan, the third stays vertical. For a member along x (s = 0, c = 1) the first
// local axis is −y.
Rotation PlanRotation(double s, double c) { return {{{s, -c, 0}, {c, s, 0}, {0, 0, 1}}}; }

}  // namespace

// Is 1 for a member rigid in shear and falls towards 0 as shear governs. I = 0.0054, A = 0.18 and
// L = 6 give 1 / 1.0276, about 0.973. Without an area or length it returns 1, which leaves shear
// deformation out.
double GridShearFactor(double inertia, double area, double length) {
  if (!(area > 0) || !(length > 0)) return 1;
  return 1 / (1 + kShearTerm * inertia / (area * length * length));
}

void TransformToPlanAxes(GridBlock& block, double sinT, double cosT) {
  const Rotation r = PlanRotation(sinT, cosT);
  // T is block-diagonal: every 3 × 3 sub-block k becomes Rᵀ k R.
  GridBlock out{};
  for (int bi = 0; bi < 2; ++bi)
    for (int bj = 0; bj < 2; ++bj)
      for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
          double sum = 0;
          for (int p = 0; p < 3; ++p)
            for (int q = 0; q < 3; ++q) sum += r[p][i] * block[3 * bi + p][3 * bj + q] * r[q][j];
          out[3 * bi + i][3 * bj + j] = sum;
        }
  block = out;
}

// Each end has six equations: across, along, vertical, bending rotation, twist and rotation about
// the vertical. The length must not be zero, since nearly every term divides by it.
GridMatrix GridElementStiffness(const GridMember& m) {
  const double L = m.L, E = m.E, G = E * kShearModulusRatio;
  const double b = GridShearFactor(m.I, m.A, L), bx = GridShearFactor(m.X, m.A, L);
  const double EI = E * m.I, EX = E * m.X;
  // Local blocks, indices from 0 (the table's from 1).
  GridBlock ss{}, ee{}, se{};
  ss[1][1] = E * m.A / L;
  ss[2][2] = 12 * EI * b / (L * L * L);
  ss[2][3] = ss[3][2] = 6 * EI * b / (L * L);
  // Equals EI / L × (3b + 1): the familiar 4EI / L at b = 1, falling towards EI / L as shear
  // governs.
  ss[3][3] = 4 * EI / L * (0.75 * b + 0.25);
  ss[4][4] = G * m.J / L;
  ss[0][0] = 12 * EX * bx / (L * L * L);
  ss[0][5] = ss[5][0] = -6 * EX * bx / (L * L);
  ss[5][5] = 4 * EX / L * (0.75 * bx + 0.25);
  // The far end has the same stiffness, but its couplings between displacement and rotation change
  // sign.
  ee = ss;
  ee[2][3] = ee[3][2] = -ss[2][3];
  ee[0][5] = ee[5][0] = -ss[0][5];
  se[1][1] = -E * m.A / L;
  se[2][2] = -12 * EI * b / (L * L * L);
  se[2][3] = 6 * EI * b / (L * L);
  se[3][2] = -6 * EI * b / (L * L);
  // Equals EI / L × (3b − 1): 2EI / L at b = 1, and negative once b drops below one third.
  se[3][3] = 2 * EI / L * (1.5 * b - 0.5);
  se[4][4] = -G * m.J / L;
  se[0][0] = -12 * EX * bx / (L * L * L);
  se[0][5] = -6 * EX * bx / (L * L);
  se[5][0] = 6 * EX * bx / (L * L);
  se[5][5] = 2 * EX / L * (1.5 * bx - 0.5);
  GridBlock es{};
  // The lower coupling block is the transpose of the upper one, which keeps the whole matrix
  // symmetric.
  for (int i = 0; i < 6; ++i)
    for (int j = 0; j < 6; ++j) es[i][j] = se[j][i];
  for (GridBlock* block : {&ss, &ee, &se, &es}) TransformToPlanAxes(*block, m.sinT, m.cosT);
  GridMatrix k{};
  for (int i = 0; i < 6; ++i)
    for (int j = 0; j < 6; ++j) {
      k[i][j] = ss[i][j];
      k[i][j + 6] = se[i][j];
      k[i + 6][j] = es[i][j];
      k[i + 6][j + 6] = ee[i][j];
    }
  return k;
}

// In local axes, for a uniform load: q = 12 over a length of 4 gives 24 at each end and moments of
// +16 and −16.
GridVector GridFixedEndForces(double q, double length) {
  GridVector f{};
  f[2] = f[8] = q * length / 2;
  f[3] = q * length * length / 12;
  f[9] = -q * length * length / 12;
  return f;
}

// Applies Rᵀ to each of the four triples; GridToLocal applies R and undoes it as long as sinT² +
// cosT² = 1.
GridVector GridToPlan(const GridVector& local, double sinT, double cosT) {
  const Rotation r = PlanRotation(sinT, cosT);
  GridVector plan{};
  for (int block = 0; block < 4; ++block)
    for (int i = 0; i < 3; ++i) {
      double sum = 0;
      for (int p = 0; p < 3; ++p) sum += r[p][i] * local[3 * block + p];
      plan[3 * block + i] = sum;
    }
  return plan;
}

GridVector GridToLocal(const GridVector& plan, double sinT, double cosT) {
  const Rotation r = PlanRotation(sinT, cosT);
  GridVector local{};
  for (int block = 0; block < 4; ++block)
    for (int i = 0; i < 3; ++i) {
      double sum = 0;
      for (int p = 0; p < 3; ++p) sum += r[i][p] * plan[3 * block + p];
      local[3 * block + i] = sum;
    }
  return local;
}

// The displacements come in plan axes and the fixed-end forces in local ones. The product and the
// subtraction are done in plan axes, and only the difference is turned to local.
GridVector GridEndForces(const GridMember& member, const GridVector& displacements, const GridVector& fixedEnd) {
  const GridMatrix k = GridElementStiffness(member);
  GridVector plan{};
  for (int i = 0; i < 12; ++i) {
    double sum = 0;
    for (int j = 0; j < 12; ++j) sum += k[i][j] * displacements[j];
    plan[i] = sum;
  }
  SubtractFixedEndForces(plan, fixedEnd, member.sinT, member.cosT);
  return GridToLocal(plan, member.sinT, member.cosT);
}

// Changes forces in place; they must already be in plan axes, while fixedEnd is turned here.
void SubtractFixedEndForces(GridVector& forces, const GridVector& fixedEnd, double sinT, double cosT) {
  const GridVector fixedPlan = GridToPlan(fixedEnd, sinT, cosT);
  for (size_t i = 0; i < forces.size(); ++i) forces[i] -= fixedPlan[i];
}

int32_t SolveGridSystem(CMatrix& stiffness, CMatrix& loads, int32_t equations, int32_t band, int32_t cases,
                        bool showProgress) {
  UpperBandOptions options;
  options.zeroUnstiffened = true;
  options.showProgress = showProgress;
  return SolveUpperBand(stiffness, loads, equations, band, cases, options);
}
