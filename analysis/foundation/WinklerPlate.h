// The plate element of the foundation plates: the twelve-freedom bending element with the bed of Winkler springs
// that the strip and single footing models add to it.
#pragma once

#include <cstdint>

#include "analysis/slabs/PlateElement.h"

// The bending stiffness of a plate a by b of thickness t, modulus e and Poisson's ratio nu, plus the springs of
// a bed of `springs` (t/m³) when that is above 1e-7.
PlateMatrix WinklerPlateMatrix(double a, double b, double t, double e, double nu, double springs);
// The springs alone for a bed of `springs`: the bed's work on the deflection of the cubic shapes along each side,
// ∫∫ springs · N_i · N_j over the element, with N the products of the cubic Hermite shapes along x and along y. A
// uniform deflection w therefore meets springs · w · a · b, a quarter at each corner: a plate under an even
// pressure p settles by p / springs exactly.
PlateMatrix WinklerSpringMatrix(double a, double b, double springs);
