// Stair geometry helpers with no record of their own: the balanced tread widths of winders and spherical
// co-ordinates.
#pragma once

#include <cstdint>
#include <vector>

// The widths of n treads (n rounded to the nearest whole number) that share the total length, the first being
// `first` and the later ones growing so that the sums up to tread m are total / (1 + k (n / m - 1)), k = (total -
// first) / (first (n - 1)) with n as given. Widest first: the last entry is `first`. One tread is `first` alone.
std::vector<double> NonlinearSteps(double n, double total, double first);

// Status of SphericalToCartesian.
inline constexpr int32_t SPHERICAL_NEGATIVE_ANGLE = 59;
inline constexpr int32_t SPHERICAL_POLAR_TOO_LARGE = 60;

// x, y, z of the radius at the azimuth and polar angle (radians): 0 and the point; (0, 0, 0) for a radius of about
// 0; a negative angle or a polar angle beyond pi gives its status and leaves the point untouched. An azimuth beyond
// a full turn is taken round.
int32_t SphericalToCartesian(double radius, double azimuth, double polar, double& x, double& y, double& z);
