// Stair geometry helpers with no record of their own: the balanced tread widths of winders and spherical
// co-ordinates.
#include "architecture/StairGeometry.h"

#include <cmath>

std::vector<double> NonlinearSteps(double n, double total, double first) {
  int32_t count = static_cast<int32_t>(std::lround(n));
  if (count < 1) return {};
  if (count == 1) return {first};
  double k = (total - first) / (first * (n - 1.0));
  std::vector<double> widths(static_cast<size_t>(count));
  double previous = 0.0;
  for (int32_t m = 1; m <= count; ++m) {
    double sum = total / (1.0 + k * (n / m - 1.0));
    widths[static_cast<size_t>(count - m)] = sum - previous;
    previous = sum;
  }
  return widths;
}

int32_t SphericalToCartesian(double radius, double azimuth, double polar, double& x, double& y, double& z) {
  if (radius <= 1e-7) {
    x = y = z = 0.0;
    return 0;
  }
  if (polar < -1e-7 || azimuth < -1e-7) return SPHERICAL_NEGATIVE_ANGLE;
  // The turn is the program's own ten-digit 2 pi; the bounds allow for its rounding.
  if (azimuth > 6.283186035518531)
    while (azimuth > 6.2831853072) azimuth -= 6.2831853072;
  if (polar > 3.1415930677592656) return SPHERICAL_POLAR_TOO_LARGE;
  x = radius * std::sin(polar) * std::cos(azimuth);
  y = radius * std::sin(polar) * std::sin(azimuth);
  z = radius * std::cos(polar);
  return 0;
}
