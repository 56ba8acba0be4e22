// Where a section along a direction cuts a column, and what stands at the same place in another storey: the faces a
// column elevation is drawn from, against values worked by hand.
#include <gtest/gtest.h>

#include <cmath>

#include "drawings/ColumnElevationFaces.h"
#include "structure/Beam.h"
#include "structure/Column.h"
#include "tests/analysis/LoadsFixture.h"

namespace {

class ColumnElevationFaces : public orv::testing::LoadsTest {
 protected:
  CDrawingWnd* Plan() const { return Storey(0)->GetWindow(); }
  // 40 wide and 60 deep about its node, turned by the angle.
  CColumn* TurnedColumn(Point2D at, double angle) {
    CColumn* column = AddColumn(Plan(), at, 0.4, 0.6);
    column->SetPlanAngle(angle);
    column->UpdatePoints();
    return column;
  }
};

TEST_F(ColumnElevationFaces, TheCutAlongADirectionMeetsTheTwoFacesWorkedByHand) {
  const CColumn* column = TurnedColumn({2, 3}, 30);
  struct Case {
    double direction;
    double halfWidth;
  };
  // Along the column's own x the half side 0.2, along its y 0.3; along world x the line leaves through the long
  // sides at 0.2 / cos 30.
  const Case cases[] = {{30, 0.2}, {120, 0.3}, {210, 0.2}, {0, 0.2 / std::cos(M_PI / 6)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.direction);
    Point2D a{}, b{};
    ASSERT_TRUE(SectionExtentAlongLine(column, {2, 3}, c.direction, a, b));
    EXPECT_NEAR(a.x, 2 - c.halfWidth, 1e-9);
    EXPECT_NEAR(b.x, 2 + c.halfWidth, 1e-9);
    EXPECT_NEAR(a.y, 3, 1e-9);
    EXPECT_NEAR(b.y, 3, 1e-9);
  }
}

TEST_F(ColumnElevationFaces, ALineThatMissesTheSectionLeavesTheFacesAtTheirStartValues) {
  const CColumn* column = TurnedColumn({2, 3}, 0);
  Point2D a{}, b{};
  EXPECT_FALSE(SectionExtentAlongLine(column, {2, 10}, 0, a, b));
  EXPECT_EQ(a.x, 1.7e200);
  EXPECT_EQ(b.x, -1.7e200);
  EXPECT_FALSE(SectionExtentAlongLine(nullptr, {2, 3}, 0, a, b));
}

TEST_F(ColumnElevationFaces, AtAPointOfAnotherStoreyTheColumnOrPanelThereGivesTheFacesElseThePointItself) {
  TurnedColumn({0, 0}, 0);
  // A beam end with nothing standing on it, a short panel, and a column whose section lies wholly off its node.
  AddBeam(Plan(), {0, 0}, {5, 0});
  AddBeam(Plan(), {10, 0}, {10, 1.2}, BEAM_SUBTYPE_PANEL);
  CColumn* offset = AddColumn(Plan(), {20, 0}, 0.4, 0.4);
  offset->m_deltaY = -0.5;
  Regenerate(Plan());
  struct Case {
    Point2D point;
    double direction;
    bool met;
    double a, b;
  };
  const Case cases[] = {
      {{0, 0}, 0, true, -0.2, 0.2},      // the column
      {{0, 0}, 90, true, -0.3, 0.3},     // its deep side
      {{5, 0}, 0, false, 5, 5},          // a beam end
      {{10, 0}, 90, true, 10, 11.2},     // the panel taken as a column, along its length
      {{10, 1.2}, 90, true, 8.8, 10},    // from its other end
      {{20, 0}, 0, false, 20, 20},       // a column the line misses is not there
      {{30, 30}, 0, false, 30, 30},      // no node at all
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.point.x * 1000 + c.point.y + c.direction);
    Point2D a{}, b{};
    EXPECT_EQ(SectionExtentAtPoint(Plan(), c.point, c.direction, a, b), c.met);
    EXPECT_NEAR(a.x, c.a, 1e-9);
    EXPECT_NEAR(b.x, c.b, 1e-9);
    EXPECT_NEAR(a.y, c.point.y, 1e-9);
    EXPECT_NEAR(b.y, c.point.y, 1e-9);
  }
  Point2D a{}, b{};
  EXPECT_FALSE(SectionExtentAtPoint(nullptr, {1, 2}, 0, a, b));
  EXPECT_EQ(a.x, 1);
  EXPECT_EQ(b.y, 2);
}

}  // namespace
