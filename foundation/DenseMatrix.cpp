// Dense matrices and vectors of doubles for the solvers, addressed from 1 as their formulas are written.
#include "foundation/DenseMatrix.h"

#include <cstdlib>
#include <cstring>

#include "foundation/OwnedBuffer.h"

namespace {

// The element count of a block, or 0 when a dimension is not positive (no storage, and no failure either).
int64_t BlockSize(int32_t rows, int32_t columns) {
  if (rows <= 0 || columns <= 0) return 0;
  return static_cast<int64_t>(rows) * columns;
}

double* AllocateZeroed(int64_t count, bool& outOfMemory) {
  outOfMemory = false;
  if (count <= 0) return nullptr;
  auto* data = static_cast<double*>(std::calloc(static_cast<size_t>(count), sizeof(double)));
  outOfMemory = data == nullptr;
  return data;
}

}  // namespace

// Matrix

CMatrix::CMatrix(int32_t rows, int32_t columns, bool oneBased)
    : m_columns(columns), m_rows(rows), m_oneBased(oneBased) {
  m_data = AllocateZeroed(ElementCount(), m_outOfMemory);
}

CMatrix::~CMatrix() { FreeOwnedBuffer(m_data); }

int64_t CMatrix::ElementCount() const { return BlockSize(m_rows, m_columns); }

void CMatrix::Fill(double value) {
  if (!m_data) return;
  for (int64_t i = 0, n = ElementCount(); i < n; ++i) m_data[i] = value;
}

// Vector

CVector::CVector(int32_t count, bool oneBased) : m_count(count), m_oneBased(oneBased) {
  m_data = AllocateZeroed(count, m_outOfMemory);
}

CVector::~CVector() { FreeOwnedBuffer(m_data); }

void CVector::CopyTo(CVector& other) const {
  if (!m_data || !other.m_data || m_count <= 0) return;
  std::memmove(other.m_data, m_data, static_cast<size_t>(m_count) * sizeof(double));
}

void CVector::Fill(double value) {
  if (!m_data) return;
  for (int32_t i = 0; i < m_count; ++i) m_data[i] = value;
}

// Integer blocks

void ZeroInts(int32_t* block, int32_t rows, int32_t columns) {
  int64_t n = BlockSize(rows, columns);
  if (n > 0 && block) std::memset(block, 0, static_cast<size_t>(n) * sizeof(int32_t));
}

int32_t* CopyInts(const int32_t* source, int32_t* destination, int32_t rows, int32_t columns) {
  int64_t n = BlockSize(rows, columns);
  if (n > 0 && source && destination) std::memmove(destination, source, static_cast<size_t>(n) * sizeof(int32_t));
  return destination;
}
