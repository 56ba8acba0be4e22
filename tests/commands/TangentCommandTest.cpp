// Tests of "TANGENT" on real circles and arcs and on plain points, driven by clicks and keys in the plan; each
// tangent is checked against its construction: its distance from every centre equals that circle's radius.
#include "commands/TangentCommand.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/testing/PlatformTest.h"
#include "tests/commands/EditingFixture.h"

#include "resources/commands.h"
#include "resources/shared.h"
namespace orv::testing {
namespace {

inline constexpr UINT kTangent = 14362;
constexpr UINT kTangentCommandTestSpace = 32;

// The distance from the point to the infinite line through a and b.
double LineDistance(const Point2D& p, const Point2D& a, const Point2D& b) {
  return std::fabs((p.x - a.x) * (b.y - a.y) - (p.y - a.y) * (b.x - a.x)) / Distance(a, b);
}

class TangentCommandTest : public EditingCommandsTest {
 public:
  CTangentCommand* Tangent() const { return dynamic_cast<CTangentCommand*>(Current()); }
  Segment2D Shown() const {
    Segment2D s{};
    if (CTangentCommand* command = Tangent()) s = {command->m_tangentStart, command->m_tangentEnd};
    return s;
  }
  static bool Same(const Segment2D& a, const Segment2D& b) {
    return Distance(a.p1, b.p1) < kEditClose && Distance(a.p2, b.p2) < kEditClose;
  }
  // The solutions Space walks through, from the one shown, until it comes back to it.
  std::vector<Segment2D> Cycle() {
    std::vector<Segment2D> seen = {Shown()};
    for (int i = 0; i < 6; ++i) {
      Char(kTangentCommandTestSpace);
      if (Same(Shown(), seen.front())) break;
      seen.push_back(Shown());
    }
    return seen;
  }
  void Pick(Point2D first, Point2D second) {
    Start(kTangent);
    EXPECT_EQ(plan_->GetLastPrompt(), static_cast<UINT>(IDS_PROMPT_TANGENT_PICK));
    ClickAt(first.x, first.y);
    ClickAt(second.x, second.y);
  }
};

TEST_F(TangentCommandTest, CirclesApartShowOuterOuterInnerInnerStartingWithTheSecond) {
  AddCircle(0, 0, 1);
  AddCircle(5, 0, 1);
  Pick({-1, 0}, {6, 0});
  ASSERT_NE(Tangent(), nullptr);
  EXPECT_EQ(plan_->GetLastPrompt(), static_cast<UINT>(IDS_PROMPT_TANGENT_CHOOSE));
  // The inner tangents cross the centre line at its middle and touch where cos = r / 2.5.
  const double c = 1 / 2.5;
  const double s = std::sqrt(1 - c * c);
  const Segment2D expected[4] = {{{0, 1}, {5, 1}}, {{0, -1}, {5, -1}}, {{c, s}, {5 - c, -s}}, {{c, -s}, {5 - c, s}}};
  for (int step : {1, 2, 3, 0, 1}) {
    EXPECT_TRUE(Same(Shown(), expected[step])) << step;
    Char(kTangentCommandTestSpace);
  }
  // Enter takes the one shown (the third now), one undo takes it away again.
  Char(13);
  EXPECT_EQ(Current(), Base());
  ASSERT_EQ(Segments().size(), 1u);
  EXPECT_TRUE(HasLine(expected[2].p1, expected[2].p2));
  plan_->Undo();
  EXPECT_TRUE(Segments().empty());
}

TEST_F(TangentCommandTest, EachRelationOfTwoCirclesOffersItsOwnNumberOfTangentsAllTouchingBoth) {
  struct Case {
    CircleRecord c1;
    CircleRecord c2;
    Point2D click1;
    Point2D click2;
    size_t count;
  };
  const Case cases[] = {
      {{{0, 5}, 2}, {{3, 5}, 2}, {-2, 5}, {5, 5}, 2},      // crossing
      {{{0, 0}, 1}, {{3, 0}, 2}, {-1, 0}, {5, 0}, 3},      // touching from outside
      {{{0, -6}, 3}, {{1, -6}, 2}, {-3, -6}, {1, -4}, 1},  // touching from inside
  };
  // The pairs lie apart from each other.
  for (const Case& k : cases) {
    AddCircle(k.c1.centre.x, k.c1.centre.y, k.c1.radius);
    AddCircle(k.c2.centre.x, k.c2.centre.y, k.c2.radius);
    Pick(k.click1, k.click2);
    ASSERT_NE(Tangent(), nullptr) << k.count;
    const std::vector<Segment2D> cycle = Cycle();
    EXPECT_EQ(cycle.size(), k.count);
    for (const Segment2D& t : cycle) {
      if (Distance(t.p1, t.p2) < 1e-6) {
        // Circles touching from inside: the tangent touches both where they touch.
        EXPECT_NEAR(Distance(t.p1, k.c1.centre), k.c1.radius, kEditClose);
        EXPECT_NEAR(Distance(t.p1, k.c2.centre), k.c2.radius, kEditClose);
        continue;
      }
      EXPECT_NEAR(LineDistance(k.c1.centre, t.p1, t.p2), k.c1.radius, kEditClose);
      EXPECT_NEAR(LineDistance(k.c2.centre, t.p1, t.p2), k.c2.radius, kEditClose);
    }
    Char(27);
    EXPECT_EQ(Current(), Base());
  }
}

TEST_F(TangentCommandTest, APointInsideACircleHasNoTangentAndTheCommandEnds) {
  AddCircle(0, 0, 2);
  Pick({2, 0}, {0.5, 0.5});
  EXPECT_EQ(plan_->GetLastPrompt(), static_cast<UINT>(IDS_NO_TANGENT));
  EXPECT_EQ(Current(), Base());
  EXPECT_TRUE(Segments().empty());
  for (CDrawObject* circle : OfKind(KIND_CIRCLE)) EXPECT_FALSE(circle->HasStatus(OBJECT_SELECTED));
}

TEST_F(TangentCommandTest, FromAPointOnlyTheTangentTouchingTheArcsOwnRangeIsOffered) {
  // The upper half of the unit circle; from (3, 0) the tangents touch at x = 1/3, y = +-sqrt(8)/3.
  AddArc(0, 0, 1, 0, 180);
  const Point2D point = World(3, 0);
  Pick({3, 0}, {0, 1});
  ASSERT_NE(Tangent(), nullptr);
  const std::vector<Segment2D> cycle = Cycle();
  ASSERT_EQ(cycle.size(), 1u);
  const double d2 = point.x * point.x + point.y * point.y;
  EXPECT_NEAR(Distance(cycle[0].p1, point), 0, kEditClose);
  EXPECT_GT(cycle[0].p2.y, 0);
  EXPECT_NEAR(Distance(cycle[0].p2, {0, 0}), 1, kEditClose);
  EXPECT_NEAR(LineDistance({0, 0}, cycle[0].p1, cycle[0].p2), 1, kEditClose);
  EXPECT_NEAR(cycle[0].p2.x * point.x + cycle[0].p2.y * point.y, 1, 1e-9 * d2);  // the radius is perpendicular
}

TEST_F(TangentCommandTest, TwoPlainPointsGiveTheLineBetweenThemAndOneUndoRemovesIt) {
  const Point2D a = World(1, 1);
  const Point2D b = World(4, 3);
  Pick({1, 1}, {4, 3});
  ASSERT_NE(Tangent(), nullptr);
  EXPECT_TRUE(Same(Shown(), {a, b}));
  ClickAt(2, -4);  // a third click takes it as Enter does
  EXPECT_EQ(Current(), Base());
  EXPECT_TRUE(HasLine(a, b));
  EXPECT_EQ(Segments().size(), 1u);
  plan_->Undo();
  EXPECT_TRUE(Segments().empty());
}

}  // namespace
}  // namespace orv::testing
