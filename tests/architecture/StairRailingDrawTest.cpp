// A railing in the plan: its band's edges, mitres where lines meet (also across PREV and NEXT), caps where the
// chain ends, hidden lines, and the outline that masks the plan lines below it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "tests/architecture/StairFlightFixture.h"

using namespace stairtest;

namespace {

constexpr int32_t RAILINGS = 21;

class StairRailingDrawTest : public StairFlightFixture {
 protected:
  void SetUp() override {
    StairFlightFixture::SetUp();
    d_.colours[STAIR_COLOUR_RAILINGS] = RAILINGS;
    area_ = &AddArea("F", STAIR_AREA_LANDING);
  }
  CStairRailing& AddRailing(const char* name, const std::vector<Point2D>& points) {
    return stairtest::AddRailing(d_, *area_, name, points);
  }
  // The railing-coloured lines joining the two edges: the caps, by their middle points.
  std::vector<Point2D> Caps() const {
    std::vector<Point2D> caps;
    for (const StairPlanLine& line : d_.lines) {
      const Segment2D& s = line.segment;
      if (line.colour == RAILINGS && std::hypot(s.p2.x - s.p1.x, s.p2.y - s.p1.y) < 0.051)
        caps.push_back(Point2D{(s.p1.x + s.p2.x) / 2.0, (s.p1.y + s.p2.y) / 2.0});
    }
    return caps;
  }
  void ExpectPoint(const Point2D& p, double x, double y) {
    EXPECT_NEAR(p.x, x, 1e-9);
    EXPECT_NEAR(p.y, y, 1e-9);
  }
  CStairFlight* area_ = nullptr;
};

}  // namespace

TEST_F(StairRailingDrawTest, AStraightLineIsABandWithTwoCapsAndItsOutlineMasks) {
  AddRailing("R", {{0.0, 0.0}, {2.0, 0.0}});
  d_.RebuildPlan(true);
  ASSERT_EQ(d_.lines.size(), 4u);
  ExpectPoint(d_.lines[0].segment.p1, 0.0, 0.025);
  ExpectPoint(d_.lines[0].segment.p2, 2.0, 0.025);
  ExpectPoint(d_.lines[1].segment.p1, 0.0, -0.025);
  ExpectPoint(d_.lines[1].segment.p2, 2.0, -0.025);
  EXPECT_EQ(Caps().size(), 2u);
  ASSERT_EQ(d_.maskPolygons.size(), 1u);
  const std::vector<Point2D>& outline = d_.maskPolygons[0];
  ASSERT_EQ(outline.size(), 4u);
  ExpectPoint(outline[0], 0.0, 0.025);
  ExpectPoint(outline[1], 2.0, 0.025);
  ExpectPoint(outline[2], 2.0, -0.025);
  ExpectPoint(outline[3], 0.0, -0.025);
  // A tread line drawn afterwards across the band is cut by it.
  d_.AddLineClipped(1.0, -1.0, 1.0, 1.0, "CONTINUOUS", 1);
  ASSERT_EQ(d_.lines.size(), 6u);
  ExpectPoint(d_.lines[4].segment.p2, 1.0, -0.025);
  ExpectPoint(d_.lines[5].segment.p1, 1.0, 0.025);
}

TEST_F(StairRailingDrawTest, LinesAtARightAngleMeetInAMitreWithoutACap) {
  AddRailing("R", {{0.0, 0.0}, {2.0, 0.0}, {2.0, 2.0}});
  double start = 0.0, end = 0.0;
  d_.railings[0]->lines[0]->MitreAngles(start, end);
  EXPECT_NEAR(std::fmod(end + 360.0, 180.0), 135.0, 1e-9);  // the cut at 45 degrees to both lines
  d_.RebuildPlan(true);
  // The outer edges meet at (2.025, -0.025) and the inner ones at (1.975, 0.025).
  ExpectPoint(d_.lines[0].segment.p2, 1.975, 0.025);
  ExpectPoint(d_.lines[1].segment.p2, 2.025, -0.025);
  const std::vector<Point2D> caps = Caps();
  ASSERT_EQ(caps.size(), 2u);
  ExpectPoint(caps[0], 0.0, 0.0);
  ExpectPoint(caps[1], 2.0, 2.0);
}

TEST_F(StairRailingDrawTest, ARailingNamedNextTakesTheEndCapAndAHiddenLineLeavesCapsTowardsIt) {
  CStairRailing& first = AddRailing("R1", {{0.0, 0.0}, {2.0, 0.0}});
  CStairRailing& second = AddRailing("R2", {{2.0, 0.0}, {2.0, 2.0}});
  // The railings meet at one node: through a node of its own the second would be taken to run the other way.
  second.lines[0]->nodes[0] = first.lines[0]->nodes[1];
  std::strcpy(first.next, "R2");
  std::strcpy(d_.railings[1]->previous, "R1");
  d_.RebuildPlan(true);
  std::vector<Point2D> caps = Caps();
  ASSERT_EQ(caps.size(), 2u);
  ExpectPoint(caps[0], 0.0, 0.0);
  ExpectPoint(caps[1], 2.0, 2.0);
  ExpectPoint(d_.lines[0].segment.p2, 1.975, 0.025);
  // Drawn down from (2, 2) through a node of its own, the second runs the other way: the same mitre.
  const int32_t corner = second.lines[0]->nodes[0];
  second.lines[0]->nodes = {second.lines[0]->nodes[1], AddLot(d_, "R", 2.0, 0.0)->id};
  d_.RebuildPlan(true);
  ExpectPoint(d_.lines[0].segment.p2, 1.975, 0.025);
  second.lines[0]->nodes = {corner, second.lines[0]->nodes[0]};
  // Hidden, the second railing's line is neither drawn nor anybody's neighbour.
  d_.railings[1]->lines[0]->shown = 0;
  d_.RebuildPlan(true);
  caps = Caps();
  ASSERT_EQ(caps.size(), 2u);
  ExpectPoint(caps[0], 0.0, 0.0);
  ExpectPoint(caps[1], 2.0, 0.0);
  EXPECT_EQ(d_.maskPolygons.size(), 1u);
}
