// The plate element of the foundation plates: the twelve-freedom bending element with the bed of Winkler springs
// that the strip and single footing models add to it.
#pragma once

#include <cstdint>

#include "analysis/slabs/PlateElement.h"

// The coefficients of the spring table in units of the sides: entry (i, j) times s(i)·s(j), where s is 1 for a
// deflection, a for ∂w/∂x and b for −∂w/∂y, times springs·a·b/1225. The table is the foundation models' own; it is
// close to, not equal to, the consistent matrix of the element (its deflection block sums to 1220, not 1225).
extern const int32_t WINKLER_TABLE[12][12];

// The bending stiffness of a plate a by b of thickness t, modulus e and Poisson's ratio nu, plus the spring table for
// a bed of `springs` (t/m³) when that is above 1e-7.
PlateMatrix WinklerPlateMatrix(double a, double b, double t, double e, double nu, double springs);
// The spring table alone for a bed of `springs`.
PlateMatrix WinklerSpringMatrix(double a, double b, double springs);
