// Tests of "BREAK" on real lines, circles and arcs, driven by clicks in the plan; the pieces are compared with the
// projections and angles worked out in the test.
#include "commands/BreakCommand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/testing/PlatformTest.h"
#include "tests/commands/EditingFixture.h"

#include "resources/commands.h"
namespace orv::testing {
namespace {

inline constexpr UINT kBreak = 13940;

class BreakCommandTest : public EditingCommandsTest {
 public:
  // Picks the object at `pick`, then breaks it at the two points.
  void Break(Point2D pick, Point2D first, Point2D second) {
    Start(kBreak);
    EXPECT_EQ(plan_->GetLastPrompt(), static_cast<UINT>(IDS_PROMPT_BREAK_OBJECT));
    ClickAt(pick.x, pick.y);
    ClickAt(first.x, first.y);
    ClickAt(second.x, second.y);
  }
};

TEST_F(BreakCommandTest, ALineLosesTheStretchBetweenTheProjectedPoints) {
  struct Case {
    double y;
    Point2D first, second;
    std::vector<Segment2D> pieces;
  };
  const auto seg = [](double x1, double y1, double x2, double y2) {
    Segment2D s;
    s.Set(x1, y1, x2, y2);
    return s;
  };
  const Case cases[] = {
      {0, {3, 1}, {6, -1}, {seg(0, 0, 3, 0), seg(10, 0, 6, 0)}},            // the gap between the feet
      {-3, {4, -2.5}, {4, -3.5}, {seg(0, -3, 4, -3), seg(4, -3, 10, -3)}},  // one inner point: split in two
      {3, {3, 3.5}, {10.5, 3}, {seg(0, 3, 3, 3)}},                          // beyond the end: all to that end
  };
  for (const Case& c : cases) {
    const size_t before = Segments().size();
    AddLine(0, c.y, 10, c.y);
    Break({8.5, c.y}, c.first, c.second);
    EXPECT_EQ(Current(), Base());
    EXPECT_EQ(Segments().size(), before + c.pieces.size()) << c.y;
    for (const Segment2D& s : c.pieces) {
      // The pieces run from the line's ends, so the direction is checked too.
      bool found = false;
      for (const Segment2D& t : Segments())
        found = found || (Distance(s.p1, t.p1) < kEditClose && Distance(s.p2, t.p2) < kEditClose);
      EXPECT_TRUE(found) << c.y << " " << s.p1.x << " " << s.p2.x;
    }
    EXPECT_FALSE(HasLine({0, c.y}, {10, c.y}));
  }
  // One undo restores the last line and removes its piece.
  plan_->Undo();
  EXPECT_EQ(plan_->GetLastStatusText(), std::string("Break geri alındı."));
  EXPECT_TRUE(HasLine({0, 3}, {10, 3}));
  EXPECT_FALSE(HasLine({0, 3}, {3, 3}));
}

TEST_F(BreakCommandTest, ACircleBrokenAtZeroThenNinetyKeepsTheThreeQuartersFromNinetyToZero) {
  AddCircle(0, 0, 2);
  Break({-2, 0}, {2, 0}, {0, 2});
  EXPECT_TRUE(Circles().empty());
  const std::vector<ArcRecord> arcs = Arcs();
  ASSERT_EQ(arcs.size(), 1u);
  EXPECT_NEAR(arcs[0].startAngle, 90, 1e-7);
  EXPECT_NEAR(std::remainder(arcs[0].endAngle, 360), 0, 1e-7);
  EXPECT_NEAR(arcs[0].radius, 2, kEditClose);
  plan_->Undo();
  EXPECT_EQ(Circles().size(), 1u);
  EXPECT_TRUE(Arcs().empty());
}

TEST_F(BreakCommandTest, OnePointOnACircleIsRefusedAndChangesNothing) {
  AddCircle(0, 0, 2);
  Break({-2, 0}, {0, 2}, {0, 2});
  EXPECT_EQ(plan_->GetLastPrompt(), static_cast<UINT>(IDS_BREAK_CIRCLE_ONE_POINT));
  EXPECT_EQ(Current(), Base());
  EXPECT_EQ(Circles().size(), 1u);
  EXPECT_EQ(plan_->GetUndoSize(), 0);
  for (CDrawObject* circle : OfKind(KIND_CIRCLE)) EXPECT_FALSE(circle->HasStatus(OBJECT_SELECTED));
}

TEST_F(BreakCommandTest, AnArcBrokenInsideAndBeyondItsEndKeepsOnlyTheStartSide) {
  // From 30 to 120 degrees, broken at 60 and at 200 (outside: taken as the end).
  const auto on = [](double degrees) {
    return Point2D{2 * std::cos(degrees * 0.01745329252), 2 * std::sin(degrees * 0.01745329252)};
  };
  AddArc(0, 0, 2, 30, 120);
  Break(on(100), on(60), on(200));
  const std::vector<ArcRecord> arcs = Arcs();
  ASSERT_EQ(arcs.size(), 1u);
  EXPECT_NEAR(arcs[0].startAngle, 30, 1e-7);
  // The click lands on the nearest pixel, whose direction the piece ends at.
  const Point2D clicked = World(on(60).x, on(60).y);
  EXPECT_NEAR(arcs[0].endAngle, std::atan2(clicked.y, clicked.x) / 0.01745329252, 1e-7);
  plan_->Undo();
  ASSERT_EQ(Arcs().size(), 1u);
  EXPECT_NEAR(Arcs()[0].endAngle, 120, 1e-7);
}

}  // namespace
}  // namespace orv::testing
