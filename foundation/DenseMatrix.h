// Dense matrices and vectors of doubles for the solvers, addressed from 1 as their formulas are written.
#pragma once

#include <cstdint>

// A rows x columns block stored row by row. A failed allocation is reported through IsOutOfMemory, which the solvers
// test after construction; the accessors do not check their indices.
class CMatrix {
 public:
  CMatrix(int32_t rows, int32_t columns, bool oneBased = true);
  ~CMatrix();
  CMatrix(const CMatrix&) = delete;
  CMatrix& operator=(const CMatrix&) = delete;

  double* At(int32_t row, int32_t column) { return m_data + (static_cast<int64_t>(row - 1) * m_columns + column - 1); }
  const double* At(int32_t row, int32_t column) const {
    return m_data + (static_cast<int64_t>(row - 1) * m_columns + column - 1);
  }
  double* Row(int32_t row) { return m_data + static_cast<int64_t>(row - 1) * m_columns; }
  void Fill(double value);

  double* GetData() { return m_data; }
  int32_t GetRows() const { return m_rows; }
  int32_t GetColumns() const { return m_columns; }
  bool IsOutOfMemory() const { return m_outOfMemory; }
  bool IsOneBased() const { return m_oneBased; }

 private:
  int64_t ElementCount() const;

  double* m_data = nullptr;
  int32_t m_columns = 0;
  int32_t m_rows = 0;
  bool m_outOfMemory = false;
  bool m_oneBased = true;  // the owner's addressing; the layout is the same either way
};

class CVector {
 public:
  explicit CVector(int32_t count, bool oneBased = true);
  ~CVector();
  CVector(const CVector&) = delete;
  CVector& operator=(const CVector&) = delete;

  double* At(int32_t index) { return m_data + (index - 1); }
  const double* At(int32_t index) const { return m_data + (index - 1); }
  double* At0(int32_t index) { return m_data + index; }
  const double* At0(int32_t index) const { return m_data + index; }
  // Copies this vector's elements into the front of another that holds at least as many.
  void CopyTo(CVector& other) const;
  void Fill(double value);

  double* GetData() { return m_data; }
  int32_t GetCount() const { return m_count; }
  bool IsOutOfMemory() const { return m_outOfMemory; }
  bool IsOneBased() const { return m_oneBased; }

 private:
  double* m_data = nullptr;
  int32_t m_count = 0;
  bool m_outOfMemory = false;
  bool m_oneBased = true;
};

// Blocks of rows x columns 32-bit integers; nothing happens when the product is 0 or negative.
void ZeroInts(int32_t* block, int32_t rows, int32_t columns);
int32_t* CopyInts(const int32_t* source, int32_t* destination, int32_t rows, int32_t columns);
