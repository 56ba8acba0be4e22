// The bounded line arrays of a column elevation segment.
#include <gtest/gtest.h>

#include "drawings/ColumnSegmentRecord.h"

namespace {

// Each line carries its own index, so both order and content show: the entry at 49 must hold x1 =
// 49 and y2 = -49 - 1 = -50. The refused append returns false and leaves the count alone.
TEST(ColumnElevationLines, KeepFiftyLinesInOrderAndRefuseTheFiftyFirst) {
  CColumnElevationLines lines;
  for (int32_t i = 0; i < CColumnElevationLines::CAPACITY; ++i) EXPECT_TRUE(lines.Append(i, -i, i, -i - 1));
  EXPECT_EQ(lines.GetCount(), 50);
  EXPECT_FALSE(lines.Append(99, 99, 99, 99));
  EXPECT_EQ(lines.GetCount(), 50);
  EXPECT_EQ(lines[0].x1, 0);
  EXPECT_EQ(lines[49].x1, 49);
  EXPECT_EQ(lines[49].y2, -50);
}

// Nothing is assigned after construction, so these values come from the type itself.
TEST(ColumnSegmentRecord, StartsWithNoBeamsAndNoRecordedLines) {
  const CColumnSegmentRecord s;
  EXPECT_EQ(s.m_leftBeam, nullptr);
  EXPECT_EQ(s.m_baseRightBeam, nullptr);
  EXPECT_EQ(s.m_barLines.GetCount(), 0);
  EXPECT_EQ(s.m_outlineLines.GetCount(), 0);
}

}  // namespace
