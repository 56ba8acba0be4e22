// The outline of a column elevation segment on the three-storey building: faces, the stubs of the columns above and
// below with their cuts, the steps to offset neighbours, and the stubs of the framing beams with their names and,
// at the base, their dimensions.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "drafting/Block.h"
#include "drawings/ColumnElevation.h"
#include "model/MemberRecords.h"
#include "model/TextItem.h"
#include "structure/Beam.h"
#include "structure/Column.h"
#include "tests/drawings/ColumnElevationFixture.h"

namespace {

using orv::testing::BlockDashedLines;
using orv::testing::BlockFindText;
using orv::testing::BlockHasLine;

constexpr int32_t kOutlineBody = 5;
constexpr int32_t kOutlineDimension = 10;

class ColumnElevationOutline : public orv::testing::ColumnElevationBuildingTest {
 protected:
  // The one segment of the column in a run over its storey.
  const CColumnSegmentRecord* Only(const CColumnElevation& run, const CColumn* column) {
    const auto segments = SegmentsOf(run, column);
    EXPECT_EQ(segments.size(), 1u);
    return segments.empty() ? nullptr : segments[0];
  }
  static bool HasDashed(const CBlock& block, double x1, double y1, double x2, double y2) {
    for (const ColumnElevationLine& l : BlockDashedLines(block))
      if (std::fabs(l.x1 - x1) < 1e-9 && std::fabs(l.y1 - y1) < 1e-9 && std::fabs(l.x2 - x2) < 1e-9 &&
          std::fabs(l.y2 - y2) < 1e-9)
        return true;
    return false;
  }
  static bool HasOutline(const CColumnSegmentRecord& s, double x, double y1, double y2) {
    for (int32_t i = 0; i < s.m_outlineLines.GetCount(); ++i) {
      const ColumnElevationLine& l = s.m_outlineLines[i];
      if (std::fabs(l.x1 - x) < 1e-9 && std::fabs(l.x2 - x) < 1e-9 && std::fabs(l.y1 - y1) < 1e-9 &&
          std::fabs(l.y2 - y2) < 1e-9)
        return true;
    }
    return false;
  }
  // A horizontal body line at the level touching x, as a step to a neighbour would be.
  static bool HasStepAt(const CBlock& block, double y, double x) {
    for (int32_t i = 0; i < block.GetLineCount(); ++i) {
      const BlockLine& l = block.GetLine(i);
      if (l.color != kOutlineBody || std::fabs(l.y1 - y) > 1e-9 || std::fabs(l.y2 - y) > 1e-9) continue;
      if (std::fabs(l.x1 - x) < 1e-9 || std::fabs(l.x2 - x) < 1e-9) return true;
    }
    return false;
  }
};

TEST_F(ColumnElevationOutline, AnInteriorColumnRunsBetweenItsBeamsAndItsNeighboursAreCutOffBeyondTheJoints) {
  Building();
  CColumnElevation run;
  run.DrawStorey(storeys_[1].plan);
  const CColumnSegmentRecord* s = Only(run, storeys_[1].s2);
  ASSERT_NE(s, nullptr);
  const CBlock& block = *s->m_block;
  // The faces from the beam bottoms down to the base beams' tops, then the stubs: the same section above and below,
  // 0.3 beyond the joints (the beams' tops at 0, the base beams' bottoms at -3.5).
  ASSERT_EQ(s->m_outlineLines.GetCount(), 6);
  EXPECT_TRUE(HasOutline(*s, 4.8, -0.5, -3));
  EXPECT_TRUE(HasOutline(*s, 5.2, -0.5, -3));
  EXPECT_TRUE(HasOutline(*s, 4.8, 0, 0.3));
  EXPECT_TRUE(HasOutline(*s, 5.2, 0, 0.3));
  EXPECT_TRUE(HasOutline(*s, 4.8, -3.5, -3.8));
  EXPECT_TRUE(HasOutline(*s, 5.2, -3.5, -3.8));
  EXPECT_TRUE(BlockHasLine(block, 4.8, -0.5, 4.8, -3, kOutlineBody));
  EXPECT_DOUBLE_EQ(s->m_stubTop, 0.3);
  // The cuts reach 0.1 beyond the neighbour on each side.
  EXPECT_TRUE(HasDashed(block, 4.7, 0.3, 5.3, 0.3));
  EXPECT_TRUE(HasDashed(block, 4.7, -3.8, 5.3, -3.8));
  // Equal sections leave steps of no length, and none is added.
  for (int32_t i = 0; i < block.GetLineCount(); ++i) {
    const BlockLine& l = block.GetLine(i);
    EXPECT_GT(std::hypot(l.x2 - l.x1, l.y2 - l.y1), 1e-7) << i;
  }
  // The column's name, left of face A at mid-height.
  const BlockText* name = BlockFindText(block, DisplayName(storeys_[1].s2), 4.5, -1.5);
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->horizontalAlign, TEXT_ALIGN_RIGHT);
  EXPECT_NEAR(name->height, 0.15, 1e-12);
  EXPECT_STREQ(name->face, "Times New Roman");
}

TEST_F(ColumnElevationOutline, BeamStubsAreThreeDepthsLongOnALongChainAndOneDepthOnAShortOne) {
  Building();
  // Below, K1's chain is 4.6 m clear against 4 x 0.5 + 2 x 0.10 = 2.2; K2's stirrups at 150 cm ask for 5.0.
  storeys_[2].k1->m_rebars.m_values[CRebarRecord::STIRRUP_SPACING] = 10;
  storeys_[2].k2->m_rebars.m_values[CRebarRecord::STIRRUP_SPACING] = 150;
  CColumnElevation run;
  run.DrawStorey(storeys_[1].plan);
  const CColumnSegmentRecord* s = Only(run, storeys_[1].s2);
  ASSERT_NE(s, nullptr);
  const CBlock& block = *s->m_block;
  // The beams at the top: 1.5 m stubs with their break lines and names under them.
  EXPECT_TRUE(BlockHasLine(block, 3.3, 0, 4.8, 0, kOutlineBody));
  EXPECT_TRUE(BlockHasLine(block, 4.8, -0.5, 3.3, -0.5, kOutlineBody));
  EXPECT_TRUE(HasDashed(block, 3.3, 0.1, 3.3, -0.6));
  EXPECT_TRUE(BlockHasLine(block, 5.2, 0, 6.7, 0, kOutlineBody));
  EXPECT_TRUE(HasDashed(block, 6.7, 0.1, 6.7, -0.6));
  const BlockText* left = BlockFindText(block, DisplayName(storeys_[1].k1), 3.38, -0.58);
  ASSERT_NE(left, nullptr);
  EXPECT_EQ(left->horizontalAlign, TEXT_ALIGN_LEFT);
  EXPECT_EQ(left->verticalAlign, TEXT_ALIGN_TOP);
  EXPECT_NEAR(left->height, 0.1, 1e-12);
  const BlockText* right = BlockFindText(block, DisplayName(storeys_[1].k2), 6.62, -0.58);
  ASSERT_NE(right, nullptr);
  EXPECT_EQ(right->horizontalAlign, TEXT_ALIGN_RIGHT);

  // The long base beam: 1.5 m, with its 2 h = 100 zone 0.2 under it and its depth 0.2 outside its end.
  EXPECT_NEAR(s->m_baseLeftFace, 4.8, 1e-9);
  EXPECT_NEAR(s->m_baseLeftEnd, 3.3, 1e-9);
  EXPECT_TRUE(BlockHasLine(block, 3.3, -3, 4.8, -3, kOutlineBody));
  EXPECT_TRUE(HasDashed(block, 3.3, -2.9, 3.3, -3.6));
  const BlockText* baseName = BlockFindText(block, DisplayName(storeys_[2].k1), 3.38, -2.92);
  ASSERT_NE(baseName, nullptr);
  EXPECT_EQ(baseName->verticalAlign, TEXT_ALIGN_BASELINE);
  EXPECT_NE(BlockFindText(block, "100", 4.3, -3.7), nullptr);
  EXPECT_TRUE(BlockHasLine(block, 3.76, -3.7, 4.84, -3.7, kOutlineDimension, 1e-9));
  EXPECT_TRUE(BlockHasLine(block, 3.8, -3.74, 3.8, -3.66, kOutlineDimension, 1e-9));
  const BlockText* depth = BlockFindText(block, "50", 3.08, -3.25);
  ASSERT_NE(depth, nullptr);
  EXPECT_EQ(depth->horizontalAlign, TEXT_ALIGN_RIGHT);
  EXPECT_TRUE(BlockHasLine(block, 3.1, -3.54, 3.1, -2.96, kOutlineDimension, 1e-9));

  // The short one: h = 0.5 long, its depth only.
  EXPECT_NEAR(s->m_baseRightFace, 5.2, 1e-9);
  EXPECT_NEAR(s->m_baseRightEnd, 5.7, 1e-9);
  EXPECT_TRUE(BlockHasLine(block, 5.2, -3.5, 5.7, -3.5, kOutlineBody));
  EXPECT_NE(BlockFindText(block, "50", 5.92, -3.25), nullptr);
  EXPECT_EQ(BlockFindText(block, "100", 5.7, -3.7), nullptr);
  EXPECT_FALSE(BlockHasLine(block, 5.16, -3.7, 6.24, -3.7, kOutlineDimension, 1e-9));
}

TEST_F(ColumnElevationOutline, ATopStoreyColumnHasNoStubAboveAndStepsToTheReferencePoint) {
  Building();
  CColumnElevation run;
  run.DrawStorey(storeys_[0].plan);
  const CColumnSegmentRecord* s = Only(run, storeys_[0].s2);
  ASSERT_NE(s, nullptr);
  for (int32_t i = 0; i < s->m_outlineLines.GetCount(); ++i) {
    EXPECT_LE(s->m_outlineLines[i].y1, 1e-9);
    EXPECT_LE(s->m_outlineLines[i].y2, 1e-9);
  }
  EXPECT_DOUBLE_EQ(s->m_stubTop, 0);
  for (const ColumnElevationLine& l : BlockDashedLines(*s->m_block)) EXPECT_LT(l.y1, 0.15);
  // No beam spans the column top (the beams' tops are level with it): the steps join the faces to the node.
  EXPECT_TRUE(BlockHasLine(*s->m_block, 5, 0, 4.8, 0, kOutlineBody));
  EXPECT_TRUE(BlockHasLine(*s->m_block, 5, 0, 5.2, 0, kOutlineBody));
}

TEST_F(ColumnElevationOutline, ABeamRisingAboveTheColumnTopRunsItsTopEdgeToTheColumnAboveWithNoStep) {
  Building();
  // The column above is 30 cm along x; this one stops 0.2 under the beams' tops.
  CColumn* above = storeys_[0].s2;
  above->m_xLength = 0.3;
  above->m_deltaX = 0.15;
  above->RebuildGeometry();
  storeys_[0].plan->RegenerateAll();
  storeys_[1].s2->m_upperElevation = -0.2;
  CColumnElevation run;
  run.DrawStorey(storeys_[1].plan);
  const CColumnSegmentRecord* s = Only(run, storeys_[1].s2);
  ASSERT_NE(s, nullptr);
  ASSERT_NEAR(s->m_aboveFaceA.x, 4.85, 1e-9);
  const CBlock& block = *s->m_block;
  EXPECT_TRUE(BlockHasLine(block, 3.3, 0, 4.85, 0, kOutlineBody));
  EXPECT_TRUE(BlockHasLine(block, 4.85, -0.5, 3.3, -0.5, kOutlineBody));
  EXPECT_TRUE(BlockHasLine(block, 5.15, 0, 6.7, 0, kOutlineBody));
  EXPECT_FALSE(HasStepAt(block, -0.2, 4.8));
  EXPECT_FALSE(HasStepAt(block, -0.2, 5.2));
  // The column above stands on the joint's top.
  EXPECT_TRUE(HasOutline(*s, 4.85, 0, 0.3));
}

}  // namespace
