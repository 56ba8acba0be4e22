// Tests of the geometry check's member checks on small plans: members lying over one another, short members and
// chains, and names given twice.
#include "commands/GeometryChecks.h"

#include <gtest/gtest.h>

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
