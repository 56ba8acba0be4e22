// Small numeric helpers of the structural members: extremes of a few values and a width that carries its offset.
#include "structure/NumericHelpers.h"

#include <cmath>
#include <utility>
#include <vector>

#include "foundation/GeometryRecords.h"

namespace {

// Ascending, by the selection the design tables have always used: the first of nearly equal values keeps its place.
std::vector<double> SortedAscending(std::span<const double> values) {
  std::vector<double> v(values.begin(), values.end());
  for (size_t i = 0; i < v.size(); ++i) {
    double m = FAR_VALUE;
    for (size_t j = i; j < v.size(); ++j) {
      if (v[j] < m - tol(m)) {
        std::swap(v[i], v[j]);
        m = v[i];
      }
    }
  }
  return v;
}

}  // namespace

double MaxOf(std::span<const double> values) {
  const std::vector<double> v = SortedAscending(values);
  return v.empty() ? 0.0 : v.back();
}

double MaxOf(std::initializer_list<double> values) {
  return MaxOf(std::span<const double>(values.begin(), values.size()));
}

double MinOf(std::span<const double> values) {
  const std::vector<double> v = SortedAscending(values);
  return v.empty() ? 0.0 : v.front();
}

double MinOf(std::initializer_list<double> values) {
  return MinOf(std::span<const double>(values.begin(), values.size()));
}

double MaxAbsOf(std::initializer_list<double> values) {
  double r = 0;
  for (const double v : values)
    if (std::fabs(v) > std::fabs(r)) r = v;
  return r;
}

double MaxOfArray(const double* values, int32_t n) {
  double r = -FAR_VALUE;
  for (int32_t i = 0; values && i < n; ++i)
    if (values[i] > r) r = values[i];
  return r;
}

void StepValuePair(double& offset, double& width, double newWidth) {
  const double d = newWidth - width;
  if (NearlyEqual(offset, width, GEOM_EPS))
    offset += d;
  else if (NearlyEqual(offset, width / 2, GEOM_EPS))
    offset += d / 2;
  width = newWidth;
}
