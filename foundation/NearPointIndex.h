// Points by the cube of space they lie in, to find among many the ones that may equal a given point within a
// tolerance relative to the co-ordinates' size, as NearlyEqual compares: only the eight cubes that can hold such a
// point are looked at, so that a search does not grow with the number of points.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "foundation/GeometryRecords.h"

class CNearPointIndex {
 public:
  // The relative tolerance of the comparisons the caller makes (at most 0.01).
  explicit CNearPointIndex(double tolerance) : m_tolerance(tolerance) {}

  // Makes the cubes large enough for a search about p; true when they had to grow, which empties the index: the
  // caller then adds its points again.
  bool Fit(const Point3D& p);
  // The item at p; a point with a co-ordinate that is not finite equals no point and is left out.
  void Add(const Point3D& p, size_t item);
  void Clear();

  // Calls keep(item) for every item added at a point that may equal p (and some others nearby); an item for which
  // keep returns false leaves the cube it was found in. The same item may be met more than once.
  template <class Keep>
  void Visit(const Point3D& p, Keep&& keep) {
    if (!Finite(p) || m_side <= 0) return;
    const int64_t i = Cube(p.x), j = Cube(p.y), k = Cube(p.z);
    // An equal point lies less than half a side from p on each axis: in p's cube or in the one beyond p's nearer face.
    const int64_t ni = Nearer(p.x), nj = Nearer(p.y), nk = Nearer(p.z);
    for (int64_t di : {int64_t{0}, ni})
      for (int64_t dj : {int64_t{0}, nj})
        for (int64_t dk : {int64_t{0}, nk}) {
          auto found = m_cubes.find(Key(i + di, j + dj, k + dk));
          if (found == m_cubes.end()) continue;
          std::vector<size_t>& items = found->second;
          size_t kept = 0;
          for (size_t n = 0; n < items.size(); ++n) {
            const size_t item = items[n];
            if (keep(item)) items[kept++] = item;
          }
          items.resize(kept);
        }
  }

  static bool Finite(const Point3D& p);

 private:
  int64_t Cube(double v) const;
  // -1 when v lies in the lower half of its cube on its axis, else +1.
  int64_t Nearer(double v) const;
  static uint64_t Key(int64_t i, int64_t j, int64_t k);

  double m_tolerance;
  double m_side = 0;
  std::unordered_map<uint64_t, std::vector<size_t>> m_cubes;
};
