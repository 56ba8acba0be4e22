// Tests of the geometry check's member checks on small plans: members lying over one another, short members and
// chains, and names given twice.
#include "commands/GeometryChecks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/commands/StructureEditFixture.h"

namespace orv::testing {
namespace {

using GeometryChecksTest = StructureEditTest;

TEST_F(GeometryChecksTest, TwoBeamsFromOneStartWithMeetingDepthsAreReportedOnce) {
  Beam({-4, 0}, {0, 0}, "K1");
  CBeam* over = Beam({-4, 0}, {2, 0}, "K2");
  CBeam* below = Beam({-4, 0}, {1, 0}, "K3");
  below->m_elevation = -1.0;  // from -1.5 to -1: apart from the others' 0 to -0.5
  CBeam* elsewhere = Beam({-4, 2}, {0, 2}, "K4");
  (void)elsewhere;
  const std::vector<CDrawObject*> found = FindOverlappingMembers(plan_, KIND_BEAM);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0], over);
  // Depths that only touch do not meet.
  below->m_elevation = -0.5;
  EXPECT_EQ(FindOverlappingMembers(plan_, KIND_BEAM).size(), 1u);
  below->m_elevation = -0.4;
  EXPECT_EQ(FindOverlappingMembers(plan_, KIND_BEAM).size(), 2u);
}

TEST_F(GeometryChecksTest, AColumnOverlappingAnEarlierOneIsReportedOnce) {
  Column({0, 0}, "S1");
  CColumn* overlapping = Column({0.3, 0}, "S2");
  Column({3, 0}, "S3");
  CColumn* inside = Column({0.1, 0.1}, "S4");
  const std::vector<CDrawObject*> found = FindOverlappingColumns(plan_);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0], overlapping);
  EXPECT_EQ(found[1], inside);
}

// A circular column of forty points on its node at the origin, its circle's centre `offset` along x.
CColumn* CircleColumn(CDrawingWnd* window, double radius, double offset) {
  auto* column = new CColumn(window);
  column->AddNodePoints(39);
  column->AssignHandle();
  column->m_anchor = column->m_origin = {0, 0};
  column->ConnectNodes();
  window->GetObjectTable()->Add(column);
  for (int32_t i = 0; i < 40; ++i) {
    const double angle = i * 2 * 3.14159265358979 / 40;
    column->SetNodeXY(i, offset + radius * std::cos(angle), radius * std::sin(angle));
  }
  column->SetOptionFlags(OPTION_CIRCLECOLUMN, true);
  return column;
}

TEST_F(GeometryChecksTest, ACircularColumnMustStandWithinTheOneBelowAndFiveCentimetres) {
  CDrawingWnd* above = AddStorey("1. KAT");
  ASSERT_EQ(plan_->GetPrevStoreyWindow(), above);
  CircleColumn(plan_, 0.30, 0);
  CColumn* upper = CircleColumn(above, 0.25, 0.08);
  EXPECT_TRUE(FindColumnsOffOtherStoreys(above).empty());
  EXPECT_TRUE(FindColumnsOffOtherStoreys(plan_).empty());
  for (int32_t i = 0; i < 40; ++i) {
    double x, y;
    upper->GetNodeXY(i, &x, &y);
    upper->SetNodeXY(i, x + 0.03, y);
  }
  const std::vector<CDrawObject*> found = FindColumnsOffOtherStoreys(above);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0], upper);
  // The lower storey's column is the one reported from its own window.
  EXPECT_EQ(FindColumnsOffOtherStoreys(plan_).size(), 1u);
}

TEST_F(GeometryChecksTest, ARectangularColumnMustLieWithinTheOneBelowAndAboveItsTop) {
  CDrawingWnd* above = AddStorey("1. KAT");
  CColumn* lower = Column({0, 0}, "S1");
  auto* upper = new CColumn(above);
  upper->AddNodePoints(3);
  upper->m_xLength = upper->m_yLength = 0.4;
  upper->m_deltaX = upper->m_deltaY = 0.2;
  upper->AssignHandle();
  upper->m_anchor = upper->m_origin = {0, 0};
  upper->ConnectNodes();
  above->GetObjectTable()->Add(upper);
  upper->FollowNodes();
  upper->RebuildGeometry();
  EXPECT_TRUE(FindColumnsOffOtherStoreys(above).empty());
  // The lower column's top above the upper one's foot.
  lower->m_upperElevation = 0.1;
  EXPECT_EQ(FindColumnsOffOtherStoreys(above).size(), 1u);
  lower->m_upperElevation = 0.0;
  // An upper column wider than the lower one.
  upper->m_xLength = 0.6;
  upper->m_deltaX = 0.3;
  upper->UpdatePoints();
  EXPECT_EQ(FindColumnsOffOtherStoreys(above).size(), 1u);
}

TEST_F(GeometryChecksTest, AChainIsMeasuredWholeAndALoneShortWallIsShort) {
  CBeam* spans[] = {Beam({0, 3}, {0.1, 3}, "K5"), Beam({0.1, 3}, {0.2, 3}, "K5"), Beam({0.2, 3}, {0.6, 3}, "K5")};
  CBeam* lone = Beam({0, 5}, {0.1, 5}, "K6");
  CTestObject* shortWall = Line(2, 0, 2.1, 0, KIND_WALL);
  Line(2, 2, 3, 2, KIND_WALL);
  ASSERT_EQ(StructureServices().FirstSpan(spans[2]), spans[0]);
  const std::vector<CDrawObject*> beams = FindShortMembers(plan_, KIND_BEAM, GEOMETRY_CHECK_MIN_LENGTH);
  ASSERT_EQ(beams.size(), 1u);
  EXPECT_EQ(beams[0], lone);
  const std::vector<CDrawObject*> walls = FindShortMembers(plan_, KIND_WALL, GEOMETRY_CHECK_MIN_LENGTH);
  ASSERT_EQ(walls.size(), 1u);
  EXPECT_EQ(walls[0], shortWall);
  // With a longer minimum every span of the chain is short.
  EXPECT_EQ(FindShortMembers(plan_, KIND_BEAM, 0.6).size(), 4u);
}

TEST_F(GeometryChecksTest, SpansOfOneBeamShareANameAndUnrelatedBeamsDoNot) {
  Beam({-4, 0}, {-2, 0}, "K101");
  Beam({-2, 0}, {0, 0}, "K101");
  EXPECT_TRUE(FindSameNames(plan_).empty());
  CBeam* unrelated = Beam({-4, 3}, {-2, 3}, "K101");
  const std::vector<CDrawObject*> found = FindSameNames(plan_);
  EXPECT_EQ(found.size(), 3u);
  EXPECT_NE(std::find(found.begin(), found.end(), unrelated), found.end());
  // Columns compare among columns only.
  CColumn* a = Column({3, 0}, "S1");
  CColumn* b = Column({3, 3}, "S1");
  Column({5, 0}, "K101");
  const std::vector<CDrawObject*> again = FindSameNames(plan_);
  EXPECT_EQ(again.size(), 5u);
  EXPECT_NE(std::find(again.begin(), again.end(), a), again.end());
  EXPECT_NE(std::find(again.begin(), again.end(), b), again.end());
}

}  // namespace
}  // namespace orv::testing
