// Tests of the solvers' dense matrices and vectors and the integer block helpers.
#include "foundation/DenseMatrix.h"

#include <gtest/gtest.h>

TEST(DenseMatrix, NewMatrixIsZeroAndAddressedFromOneRowByRow) {
  CMatrix m(3, 4);
  ASSERT_FALSE(m.IsOutOfMemory());
  EXPECT_EQ(m.GetRows(), 3);
  EXPECT_EQ(m.GetColumns(), 4);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(m.GetData()[i], 0.0);
  EXPECT_EQ(m.At(1, 1), m.GetData());
  // Elements lie row by row, so with 4 columns element (2, 1) is at (2 - 1) * 4 = 4 and (3, 4) at
  // 2 * 4 + 3 = 11.
  EXPECT_EQ(m.At(2, 1), m.GetData() + 4);
  EXPECT_EQ(m.At(3, 4), m.GetData() + 11);
  EXPECT_EQ(m.Row(3), m.GetData() + 8);
  *m.At(2, 3) = 5.5;
  // Row numbers count from one, but the pointer returned is indexed from zero: column 3 is entry
  // 2.
  EXPECT_EQ(m.Row(2)[2], 5.5);
}

TEST(DenseMatrix, FillSetsEveryElement) {
  CMatrix m(2, 3, false);
  EXPECT_FALSE(m.IsOneBased());
  m.Fill(1.25);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(m.GetData()[i], 1.25);
}

TEST(DenseMatrix, EmptyShapesHoldNothingAndAreNotFailures) {
  // The pair -2 and -3 has the positive product 6, so a check of the product alone would take it
  // for a real shape.
  for (auto [rows, columns] : {std::pair{0, 5}, std::pair{5, 0}, std::pair{-2, -3}}) {
    CMatrix m(rows, columns);
    EXPECT_FALSE(m.IsOutOfMemory());
    EXPECT_EQ(m.GetData(), nullptr);
    m.Fill(3.0);
  }
}

TEST(DenseMatrix, VectorAddressesFromOneAndFromZero) {
  CVector v(5, false);
  ASSERT_FALSE(v.IsOutOfMemory());
  for (int i = 0; i < 5; ++i) EXPECT_EQ(*v.At0(i), 0.0);
  // At counts from one and At0 from zero whatever the flag given to the constructor.
  EXPECT_EQ(v.At(1), v.At0(0));
  EXPECT_EQ(v.At(5), v.At0(4));
  v.Fill(2.0);
  *v.At(3) = 7.0;
  // The target is longer than the source, which shows that the source's count sets how much is
  // copied.
  CVector w(6);
  v.CopyTo(w);
  EXPECT_EQ(*w.At(1), 2.0);
  EXPECT_EQ(*w.At(3), 7.0);
  EXPECT_EQ(*w.At(6), 0.0);  // beyond the source's count
}

TEST(DenseMatrix, EmptyVectorFillAndCopyDoNothing) {
  CVector empty(0);
  EXPECT_FALSE(empty.IsOutOfMemory());
  CVector target(2);
  target.Fill(4.0);
  empty.Fill(1.0);
  empty.CopyTo(target);
  EXPECT_EQ(*target.At(1), 4.0);
  EXPECT_EQ(*target.At(2), 4.0);
}

TEST(DenseMatrix, IntegerBlocksAreClearedAndCopiedOnlyForAPositiveShape) {
  int32_t source[6] = {1, 2, 3, 4, 5, 6};
  int32_t target[6] = {9, 9, 9, 9, 9, 9};
  EXPECT_EQ(CopyInts(source, target, 3, 0), target);
  EXPECT_EQ(target[0], 9);
  CopyInts(source, target, -2, -3);  // both negative: still no block
  EXPECT_EQ(target[0], 9);
  EXPECT_EQ(CopyInts(source, target, 2, 3), target);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(target[i], i + 1);
  // A 1 by 4 block covers entries 0 to 3, so entry 4 keeps its 5.
  ZeroInts(target, 1, 4);
  EXPECT_EQ(target[3], 0);
  EXPECT_EQ(target[4], 5);
  ZeroInts(target, 0, 4);
  EXPECT_EQ(target[4], 5);
}
