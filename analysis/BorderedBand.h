// A symmetric matrix whose leading freedoms form a band and whose few trailing freedoms couple with all of them, kept
// as its upper triangle: the frame's storey condensation, where the floor freedoms numbered after every joint reach
// the joints of all storeys.
#pragma once

#include <cstdint>

#include "foundation/DenseMatrix.h"

class CBorderedBand {
 public:
  // `banded` leading rows of upper half band `width` (column 1 the diagonal), then `trailing` rows; every element 0.
  CBorderedBand(int32_t banded, int32_t width, int32_t trailing);
  CBorderedBand(const CBorderedBand&) = delete;
  CBorderedBand& operator=(const CBorderedBand&) = delete;

  bool IsOutOfMemory() const;

  // The element of rows i ≤ j (from 1). Between two leading rows it must lie within the band: the layout keeps
  // nothing beyond it.
  double* At(int32_t i, int32_t j) {
    if (i > m_banded) return m_corner.At(i - m_banded, j - i + 1);
    if (j > m_banded) return m_border.At(i, j - m_banded);
    return m_band.At(i, j - i + 1);
  }
  // The same for any i, j, and 0 where the layout keeps nothing.
  double Get(int32_t i, int32_t j);

  int32_t GetBandedCount() const { return m_banded; }
  int32_t GetTrailingCount() const { return m_trailing; }
  int32_t GetCount() const { return m_banded + m_trailing; }
  int32_t GetWidth() const { return m_width; }
  // The leading rows' band; their columns on the trailing freedoms (row i, column j the freedom banded + j); the
  // trailing rows as an upper band as wide as they are many.
  CMatrix& Band() { return m_band; }
  CMatrix& Border() { return m_border; }
  CMatrix& Corner() { return m_corner; }

 private:
  int32_t m_banded, m_width, m_trailing;
  CMatrix m_band, m_border, m_corner;
};
