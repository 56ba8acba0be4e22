// The soil's push on one piece of a beam on a Winkler bed, from the state of its two ends alone: the bedded beam's own
// deflection line (cosh, sinh times cos, sin of λs) through the ends' deflections and slopes, and the twisting
// beam's line (cosh, sinh of μs) through the ends' twists. The tests of the strip foundations weigh the grid's
// solution against it.
#pragma once

#include <cmath>
#include <utility>

#include "analysis/foundation/StripGrid.h"
#include "foundation/GeometryRecords.h"

namespace orv::testing {

struct BeddedBeamSoil {
  double force = 0;        // ∫ k'·w ds, along the deflection
  double firstMoment = 0;  // ∫ k'·w·s ds, s from the piece's first end
};

// The deflection w(s) = Σ a_i f_i(λs) through w(0), w'(0), w(L), w'(L), its reaction integrated by Simpson's rule.
inline BeddedBeamSoil BeddedBeamReaction(double length, double lambda, double kPrime, const double w[2],
                                         const double slope[2]) {
  const auto basis = [&](double x, double f[4], double d[4]) {
    const double a = lambda * x, ch = std::cosh(a), sh = std::sinh(a), co = std::cos(a), s = std::sin(a);
    f[0] = ch * co, f[1] = ch * s, f[2] = sh * co, f[3] = sh * s;
    d[0] = lambda * (sh * co - ch * s), d[1] = lambda * (sh * s + ch * co), d[2] = lambda * (ch * co - sh * s),
    d[3] = lambda * (ch * s + sh * co);
  };
  double m[4][5] = {};
  double f[4], d[4];
  basis(0, f, d);
  for (int i = 0; i < 4; ++i) m[0][i] = f[i], m[1][i] = d[i];
  basis(length, f, d);
  for (int i = 0; i < 4; ++i) m[2][i] = f[i], m[3][i] = d[i];
  m[0][4] = w[0], m[1][4] = slope[0], m[2][4] = w[1], m[3][4] = slope[1];
  for (int c = 0; c < 4; ++c) {
    int p = c;
    for (int r = c + 1; r < 4; ++r)
      if (std::fabs(m[r][c]) > std::fabs(m[p][c])) p = r;
    for (int k = 0; k < 5; ++k) std::swap(m[c][k], m[p][k]);
    for (int r = 0; r < 4; ++r) {
      if (r == c) continue;
      const double g = m[r][c] / m[c][c];
      for (int k = 0; k < 5; ++k) m[r][k] -= g * m[c][k];
    }
  }
  double a[4];
  for (int i = 0; i < 4; ++i) a[i] = m[i][4] / m[i][i];
  const int steps = 200;
  BeddedBeamSoil sum;
  for (int i = 0; i <= steps; ++i) {
    const double s = length * i / steps;
    basis(s, f, d);
    const double wx = a[0] * f[0] + a[1] * f[1] + a[2] * f[2] + a[3] * f[3];
    const double weight = (i == 0 || i == steps ? 1 : i % 2 ? 4 : 2) * kPrime * length / steps / 3;
    sum.force += weight * wx;
    sum.firstMoment += weight * wx * s;
  }
  return sum;
}

// ∫ k_t·φ ds of a beam twisting on rotational springs k_t per metre, GJ·φ'' = k_t·φ, μ² = k_t / GJ: the twist line
// (φ0·sinh μ(L − s) + φ1·sinh μs) / sinh μL integrates to (φ0 + φ1)·tanh(μL/2)/μ, and to (φ0 + φ1)·L/2 without a bed.
inline double TwistBedReaction(double length, double mu, double kTwist, const double twist[2]) {
  const double mean = mu * length < 1e-8 ? length / 2 : std::tanh(mu * length / 2) / mu;
  return kTwist * (twist[0] + twist[1]) * mean;
}

// The soil's push on a solved strip grid in the case, upwards, and its moment about the point (z up): a push p at
// (x, y) turns by ((y − y0)·p, −(x − x0)·p), and a piece twisted by φ about its axis is turned back by k_t·φ. The bed
// of a piece b wide and h deep is k' = 0.025·h·k·b under bending and k_t = 0.025·h·k·b³/12 under twisting.
struct GridSoil {
  double force = 0, mx = 0, my = 0;
};
inline GridSoil StripGridSoil(CStripGridModel& grid, int32_t loadCase, double bed, Point2D about) {
  GridSoil soil;
  for (int32_t i = 1; i <= grid.GetElementCount(); ++i) {
    const CStripGridElement& element = grid.GetElement(i);
    grid.ElementMatrices(element);
    const CStripGridNode& a = grid.GetNode(element.start);
    const CStripGridNode& b = grid.GetNode(element.end);
    const double length = std::hypot(b.x - a.x, b.y - a.y), ux = (b.x - a.x) / length, uy = (b.y - a.y) / length;
    double w[2], slope[2], twist[2];
    for (int32_t end = 0; end < 2; ++end) {
      const int32_t node = end ? element.end : element.start;
      const double rx = grid.GetDisplacement(node, 2, loadCase), ry = grid.GetDisplacement(node, 3, loadCase);
      w[end] = grid.GetDisplacement(node, 1, loadCase);
      slope[end] = -uy * rx + ux * ry;
      twist[end] = ux * rx + uy * ry;
    }
    const double width = element.soilWidth / 100, c = 0.025 * element.height;
    const double kPrime = c * bed * width, kTwist = c * bed * width * width * width / 12;
    const BeddedBeamSoil push = BeddedBeamReaction(length, grid.GetLambda(), kPrime, w, slope);
    const double turn = TwistBedReaction(length, std::sqrt(kTwist / grid.GetGJ()), kTwist, twist);
    // The push's first moment about the point, from its first moment about the piece's start.
    const double px = (a.x - about.x) * push.force + ux * push.firstMoment;
    const double py = (a.y - about.y) * push.force + uy * push.firstMoment;
    soil.force += push.force;
    soil.mx += py - turn * ux;
    soil.my += -px - turn * uy;
  }
  return soil;
}

}  // namespace orv::testing
