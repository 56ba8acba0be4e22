// A banded symmetric matrix with a dense border of trailing freedoms, in its upper triangle.
#include "analysis/BorderedBand.h"

#include <algorithm>

CBorderedBand::CBorderedBand(int32_t banded, int32_t width, int32_t trailing)
    : m_banded(std::max(banded, 0)),
      m_width(std::max(width, 1)),
      m_trailing(std::max(trailing, 0)),
      m_band(m_banded, m_width),
      m_border(m_banded, m_trailing),
      m_corner(m_trailing, m_trailing) {}

bool CBorderedBand::IsOutOfMemory() const {
  return m_band.IsOutOfMemory() || m_border.IsOutOfMemory() || m_corner.IsOutOfMemory();
}

double CBorderedBand::Get(int32_t i, int32_t j) {
  if (i > j) std::swap(i, j);
  if (i < 1 || j > GetCount()) return 0;
  if (j <= m_banded && j - i >= m_width) return 0;
  return *At(i, j);
}
