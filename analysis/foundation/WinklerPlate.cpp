// The plate element of the foundation plates: bending stiffness and the spring table of the bed.
#include "analysis/foundation/WinklerPlate.h"

const int32_t WINKLER_TABLE[12][12] = {
    {169, 23, -23, 58, -8, -14, 20, -4, 4, 58, 14, 8}, {23, 4, -3, 8, -1, -1, 4, -1, 1, 14, 3, 1},
    {-23, -3, 4, -14, 1, 3, -4, 1, -1, -8, -1, -1},    {58, 8, -14, 169, -23, -23, 58, -14, 8, 20, 4, 4},
    {-8, -1, 1, -23, 4, 3, -14, 3, -1, -4, -1, -1},    {-14, -1, 3, -23, 3, 4, -8, 1, -1, -4, -1, -1},
    {20, 4, -4, 58, -14, -8, 169, -23, 23, 58, 8, 14}, {-4, -1, 1, -14, 3, 1, -23, 4, -3, -8, -1, -1},
    {4, 1, -1, 8, -1, -1, 23, -3, 4, 14, 1, 3},        {58, 14, -8, 20, -4, -4, 58, -8, 14, 169, 23, 23},
    {14, 3, -1, 4, -1, -1, 8, -1, 1, 23, 4, 3},        {8, 1, -1, 4, -1, -1, 14, -1, 3, 23, 3, 4},
};

PlateMatrix WinklerSpringMatrix(double a, double b, double springs) {
  const double scale[3] = {1, a, b};
  const double factor = springs * a * b / 1225.0;
  PlateMatrix m{};
  for (int i = 0; i < 12; ++i)
    for (int j = 0; j < 12; ++j) m[i][j] = factor * WINKLER_TABLE[i][j] * scale[i % 3] * scale[j % 3];
  return m;
}

PlateMatrix WinklerPlateMatrix(double a, double b, double t, double e, double nu, double springs) {
  const double rigidity = e * t * t * t / (12.0 * (1.0 - nu * nu));
  PlateMatrix m = PlateElementStiffness(a, b, nu, rigidity);
  if (springs > 1e-7) {
    const PlateMatrix w = WinklerSpringMatrix(a, b, springs);
    for (int i = 0; i < 12; ++i)
      for (int j = 0; j < 12; ++j) m[i][j] += w[i][j];
  }
  return m;
}
