// What the plan drawings ask of a slab strip: the bar count, the support depth, the column chord, and the side of
// the line a slab's bars take along a row of slabs.
#include "drawings/SlabStripRebar.h"

#include <gtest/gtest.h>

#include <vector>

#include "structure/ClearSpans.h"
#include "structure/Slab.h"
#include "tests/analysis/LoadsFixture.h"

namespace {

// Checks the slab strip functions on small plans built in the window of storey 0. SetUp takes that
// window only after the base fixture has been set up, and the beams, slabs, footings and columns
// of the tests are then added to it. Row builds neighbouring slabs that share the beam between
// them, and Strip gives a horizontal strip at mid-depth of such a row. The plan is regenerated
// before a slab is added and again at the end of Row, so the strip functions run on a finished
// plan.
class SlabStripRebar : public orv::testing::LoadsTest {
 protected:
  void SetUp() override {
    LoadsTest::SetUp();
    plan_ = Storey(0)->GetWindow();
  }
  // Slabs side by side along x between the beams at the given axes, each 4 m deep.
  std::vector<CSlab*> Row(const std::vector<double>& axes, double elevationOfSecond = 0) {
    std::vector<CBeam*> across;
    for (double x : axes) {
      CBeam* beam = AddBeam(plan_, {x, 0}, {x, 4});
      beam->m_height = 0.6;
      across.push_back(beam);
    }
    std::vector<CSlab*> slabs;
    // Written as i + 1 < size because size - 1 would wrap round for an empty list. Four axes give
    // three slabs.
    for (size_t i = 0; i + 1 < axes.size(); ++i) {
      CBeam* south = AddBeam(plan_, {axes[i], 0}, {axes[i + 1], 0});
      CBeam* north = AddBeam(plan_, {axes[i], 4}, {axes[i + 1], 4});
      Regenerate(plan_);
      // The outline stays 0.125 inside the axes, so axes 4 m apart leave 3.75 m of slab. The
      // supports follow the order of the outline's edges: south, right, north, left.
      CSlab* slab = AddSlab(plan_,
                            {{axes[i] + 0.125, 0.125}, {axes[i + 1] - 0.125, 0.125}, {axes[i + 1] - 0.125, 3.875},
                             {axes[i] + 0.125, 3.875}},
                            {south, across[i + 1], north, across[i]});
      if (i == 1) slab->m_elevation = elevationOfSecond;
      slabs.push_back(slab);
    }
    Regenerate(plan_);
    return slabs;
  }
  static CSlabStrip Strip(double x0, double x1) {
    CSlabStrip strip;
    // The coefficients of 0x + 1y - 2 = 0, the line y = 2 on which the segment below lies.
    strip.SetLine({0, 1, -2});
    strip.SetSegment({{x0, 2}, {x1, 2}});
    return strip;
  }
  CDrawingWnd* plan_ = nullptr;
};

TEST_F(SlabStripRebar, TheBarCountTruncatesAndAZeroSpacingGivesNone) {
  struct Case {
    int32_t spacing;
    double width;
    int32_t count;
  };
  // Spacing is in centimetres and width in metres: 100 / 15 = 6.67 gives 6 bars, and 99 / 20 =
  // 4.95 gives 4.
  const Case cases[] = {{15, 1.0, 6}, {10, 1.0, 10}, {20, 0.99, 4}, {0, 1.0, 0}, {-5, 1.0, 0}};
  for (const Case& c : cases) EXPECT_EQ(c.count, GetBarCount(c.spacing, c.width)) << c.spacing << " " << c.width;
}

TEST_F(SlabStripRebar, TheSupportDepthIsABeamsOrAStripFoundationsHeight) {
  CBeam* beam = AddBeam(plan_, {0, 0}, {5, 0});
  beam->m_height = 0.6;
  CStripFoundation* footing = AddFooting(plan_, {0, 10}, {5, 10});
  footing->m_height = 0.8;
  CColumn* column = AddColumn(plan_, {20, 0}, 0.4, 0.4);
  EXPECT_EQ(0.6, GetSupportDepth(beam));
  EXPECT_EQ(0.8, GetSupportDepth(footing));
  EXPECT_EQ(0.0, GetSupportDepth(column));
  EXPECT_EQ(0.0, GetSupportDepth(nullptr));
}

TEST_F(SlabStripRebar, TheColumnChordIsTheFirstAndLastCrossingOfItsOutline) {
  CColumn* column = AddColumn(plan_, {1, 2}, 0.4, 0.6);
  Regenerate(plan_);
  Point2D first{}, last{};
  // The column is 0.4 wide about x = 1, so the line enters it at 0.8 and leaves it at 1.2.
  ASSERT_TRUE(GetColumnChord(column, Strip(0, 5), first, last));
  EXPECT_NEAR(0.8, first.x, 1e-9);
  EXPECT_NEAR(1.2, last.x, 1e-9);
  EXPECT_NEAR(2, first.y, 1e-9);
  CSlabStrip missing = Strip(0, 5);
  // At y = 5 the line passes above the column, which ends at 2.3. The -7 set below shows that a
  // miss leaves the output point alone.
  missing.SetLine({0, 1, -5});
  first = last = {-7, -7};
  EXPECT_FALSE(GetColumnChord(column, missing, first, last));
  EXPECT_EQ(-7, first.x);
}

TEST_F(SlabStripRebar, ParityAlternatesAlongARowAndLevelsDecideTheContinuation) {
  const std::vector<CSlab*> slabs = Row({0, 4, 8, 12});
  const bool expected[3] = {true, false, true};
  for (size_t i = 0; i < slabs.size(); ++i) {
    const double x0 = 4.0 * static_cast<double>(i) + 0.125;
    EXPECT_EQ(expected[i], GetSlabStripParity(slabs[i], Strip(x0, x0 + 3.75))) << i;
  }
  const CSlabStrip middle = Strip(4.125, 7.875);
  EXPECT_TRUE(HasSameLevelSlabAtStart(slabs[1], middle));
  EXPECT_TRUE(HasSameLevelSlabAtEnd(slabs[1], middle));
  // A quarter of the neighbour's 3.75 m, which rests on a beam at its far end.
  EXPECT_NEAR(0.9375, GetAdjacentSlabOverlapStart(slabs[1], middle), 1e-9);
  EXPECT_NEAR(0.9375, GetAdjacentSlabOverlapEnd(slabs[1], middle), 1e-9);
  // The first slab has nothing before it, which reads as no overlap and no continuation.
  EXPECT_EQ(0.0, GetAdjacentSlabOverlapStart(slabs[0], Strip(0.125, 3.875)));
  EXPECT_FALSE(HasSameLevelSlabAtStart(slabs[0], Strip(0.125, 3.875)));
}

TEST_F(SlabStripRebar, ASlabAtAnotherLevelIsANeighbourButNotAContinuation) {
  const std::vector<CSlab*> slabs = Row({0, 4, 8}, -0.3);
  const CSlabStrip first = Strip(0.125, 3.875);
  // The second slab lies 0.3 lower. The neighbour search still returns it, and only the level test
  // turns it down.
  EXPECT_EQ(slabs[1], FindNearestSlabSupportEnd(slabs[0], first));
  EXPECT_FALSE(HasSameLevelSlabAtEnd(slabs[0], first));
}

}  // namespace
