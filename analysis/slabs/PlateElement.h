// The rectangular plate bending element with twelve freedoms (deflection and two slopes at each corner): its
// stiffness, its share of a uniform load and its corner moments, for any sides.
#pragma once

#include <array>

// Freedoms of a corner, in order: the deflection w (positive along the loads), ∂w/∂x and −∂w/∂y. Corners 1 to 4 run
// counter-clockwise from the lower left: (0, 0), (a, 0), (a, b), (0, b).
using PlateMatrix = std::array<std::array<double, 12>, 12>;
using PlateVector = std::array<double, 12>;

// The stiffness of the non-conforming element whose deflection is the twelve-term polynomial
// 1, x, y, x², xy, y², x³, x²y, xy², y³, x³y, xy³, for the flexural rigidity D, the sides a (along x) and b and
// Poisson's ratio ν. The energy's integrals are taken exactly, monomial by monomial.
PlateMatrix PlateElementStiffness(double a, double b, double nu, double D);
// The shares of a uniform load's total T per unit of T: a quarter of the deflection to every corner and the slope
// terms of a twenty-fourth of the side.
PlateVector PlateLoadDistribution(double a, double b);
// The rows that give the bending moments (per unit width, positive sagging) at the corners from the twelve
// displacements: row 2c bends the plate along x at corner c + 1, row 2c + 1 along y; −D (w'' + ν w'') of the
// element's polynomial.
using PlateMomentRows = std::array<std::array<double, 12>, 8>;
PlateMomentRows PlateCornerMomentRows(double a, double b, double nu, double D);
