// The rib span's neighbours across its beams, its support-bar and bent-up bar zones worked by hand, and whether it
// may take bent-up bars.
#include <gtest/gtest.h>

#include "tests/analysis/RibSpanFixture.h"

namespace {

// Three ribbed slabs side by side between beams at x = 0, 5, 10 and 15, one rib span across each at y = 2.
class RibSpanZones : public orv::testing::RibSpanTest {
 protected:
  void SetUp() override {
    RibSpanTest::SetUp();
    LayOut(3);
    g_designSettings->m_joist.m_cover = 2.0;
  }
};

}  // namespace

TEST_F(RibSpanZones, ASpanContinuesAcrossABeamIntoTheSpanOfTheNextSlabAndTheCursorStays) {
  list_.Seek(1);  // the tail
  const void* cursor = list_.GetCurrent();
  EXPECT_EQ(nullptr, CRibSpan::GetNeighbourAtStart(&spans_[0], list_));  // the first beam bounds no other slab
  EXPECT_EQ(&spans_[1], CRibSpan::GetNeighbourAtEnd(&spans_[0], list_));
  EXPECT_EQ(&spans_[0], CRibSpan::GetNeighbourAtStart(&spans_[1], list_));
  EXPECT_EQ(&spans_[2], CRibSpan::FindAdjacent(1, &spans_[1], list_));
  EXPECT_EQ(nullptr, CRibSpan::GetNeighbourAtEnd(&spans_[2], list_));
  EXPECT_EQ(cursor, list_.GetCurrent());
  // A slab of another system beyond the beam breaks the chain.
  spans_[2].m_slab->m_construction = SLAB_WAFFLE;
  EXPECT_EQ(nullptr, CRibSpan::GetNeighbourAtEnd(&spans_[1], list_));
}

TEST_F(RibSpanZones, EveryEndHereRestsOnABeam) {
  for (const CRibSpan& span : spans_) {
    EXPECT_FALSE(CRibSpan::StartHasNoBeam(&span));
    EXPECT_FALSE(CRibSpan::EndHasNoBeam(&span));
  }
  EXPECT_FALSE(CRibSpan::StartHasNoBeam(nullptr));
  EXPECT_FALSE(CRibSpan::EndHasNoBeam(nullptr));
  // A rib ending in the open.
  spans_[2].m_rib.p2 = {14, 2};
  EXPECT_TRUE(CRibSpan::EndHasNoBeam(&spans_[2]));
}

TEST_F(RibSpanZones, TheZonesOfASpanWithBothNeighbours) {
  // h 0.30, Lr 5.0, cover 2 cm: each bend runs 0.30 - 0.04 = 0.26 at 45 degrees.
  double start = 0, end = 0, middle = 0;
  g_designSettings->m_detailDrawing.m_fromMomentZero = 1;
  CRibSpan::GetBarZones(&spans_[1], start, end, middle, list_);
  EXPECT_NEAR(1.0, start, 1e-12);  // 0.2 x 5.0
  EXPECT_NEAR(1.0, end, 1e-12);
  EXPECT_NEAR(5.0 - 2.0 - 2 * 0.26, middle, 1e-12);
  // Without a neighbour the end takes 0.14285714 of the length.
  CRibSpan::GetBarZones(&spans_[0], start, end, middle, list_);
  EXPECT_NEAR(0.14285714 * 5.0, start, 1e-12);
  EXPECT_NEAR(1.0, end, 1e-12);
  g_designSettings->m_detailDrawing.m_fromMomentZero = 0;
  CRibSpan::GetBarZones(&spans_[1], start, end, middle, list_);
  EXPECT_NEAR(0.25, start, 1e-12);
  EXPECT_NEAR(0.25, end, 1e-12);
  EXPECT_NEAR(3.98, middle, 1e-12);
}

TEST_F(RibSpanZones, ASpanTakesBentUpBarsWhenItsStraightMiddleExceedsTheThreshold) {
  g_designSettings->m_detailDrawing.m_fromMomentZero = 1;  // middle 2.48 m
  struct Case {
    BYTE halfCheck;
    double minBottom;
    bool can;
  };
  // The threshold: the least bottom length, or with the half check at least half of 5.0 m.
  const Case cases[] = {{0, 1.0, true}, {0, 2.5, false}, {1, 1.0, false}, {1, 2.4, false}, {0, 2.4, true}};
  for (const Case& c : cases) {
    g_designSettings->m_project.m_halfLengthCheck = c.halfCheck;
    g_designSettings->m_project.m_minBottomAfterBentUp = c.minBottom;
    EXPECT_EQ(c.can, spans_[1].CanUseBentBars(list_)) << int(c.halfCheck) << ' ' << c.minBottom;
  }
}

TEST_F(RibSpanZones, ARibIsReadFromLeftToRightAndOneStraightUpKeepsItsDirection) {
  struct Case {
    Point2D from, to;
    double angle;
  };
  const Case cases[] = {
      {{5, 2}, {0, 2}, 0},      // right to left
      {{0, 0}, {3, 3}, 45},     // already left to right
      {{3, 3}, {0, 0}, 45},     // down to the left
      {{0, 0}, {0, 4}, 90},     // straight up
      {{0, 4}, {0, 0}, 90},     // straight down, turned
      {{0, 0}, {-3, 3}, 315},   // up to the left, turned
  };
  for (const Case& c : cases) {
    CRibSpan span;
    span.m_rib = Segment2D{c.from, c.to};
    EXPECT_NEAR(CRibSpan::GetDirectionAngle(&span), c.angle, 1e-9) << c.from.x << "," << c.from.y;
  }
  EXPECT_EQ(CRibSpan::GetDirectionAngle(nullptr), 0);
}
