// Points by the cube of space they lie in, for finding the ones that may equal a given point within a relative
// tolerance.
#include "foundation/NearPointIndex.h"

#include <algorithm>
#include <cmath>

bool CNearPointIndex::Finite(const Point3D& p) {
  return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

bool CNearPointIndex::Fit(const Point3D& p) {
  if (!Finite(p)) return false;
  // A co-ordinate b equal to a lies within (|b| + 1) * tolerance of it, at most about (|a| + 1) * tolerance: the side
  // is twice that, so that b lies in a neighbouring cube whatever the rounding, and a power of two, so that it
  // changes seldom.
  const double largest = std::max({std::fabs(p.x), std::fabs(p.y), std::fabs(p.z)});
  const double need = (largest + 2) * 2.1 * m_tolerance;
  if (need <= m_side) return false;
  int exponent = 0;
  std::frexp(need, &exponent);
  m_side = std::ldexp(1.0, exponent);
  m_cubes.clear();
  return true;
}

void CNearPointIndex::Add(const Point3D& p, size_t item) {
  if (!Finite(p) || m_side <= 0) return;
  std::vector<size_t>& items = m_cubes[Key(Cube(p.x), Cube(p.y), Cube(p.z))];
  // An item added twice at one cube (two ends of a short edge) is kept once.
  if (items.empty() || items.back() != item) items.push_back(item);
}

void CNearPointIndex::Clear() { m_cubes.clear(); }

int64_t CNearPointIndex::Cube(double v) const {
  // Co-ordinates far beyond those searched share the outermost cubes: a cube holding more only adds comparisons.
  return static_cast<int64_t>(std::floor(std::clamp(v / m_side, -1e15, 1e15)));
}

int64_t CNearPointIndex::Nearer(double v) const {
  // The side is a power of two: the quotient is exact, and so the half it falls in.
  const double at = std::clamp(v / m_side, -1e15, 1e15);
  return at - std::floor(at) < 0.5 ? -1 : 1;
}

uint64_t CNearPointIndex::Key(int64_t i, int64_t j, int64_t k) {
  // Two cubes with one key share a list, which only adds comparisons.
  uint64_t h = static_cast<uint64_t>(i) * 0x9E3779B97F4A7C15ull;
  h ^= static_cast<uint64_t>(j) * 0xC2B2AE3D27D4EB4Full + (h << 6) + (h >> 2);
  h ^= static_cast<uint64_t>(k) * 0x165667B19E3779F9ull + (h << 6) + (h >> 2);
  return h;
}
