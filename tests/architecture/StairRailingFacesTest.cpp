// A railing in 3D: handrail heights over the walking surface, balusters left out after a previous line and kept
// clear of the start, shifts along a sloping line, an arc drawn from its end, a lone baluster, shifts reset, and
// long railings.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "architecture/Profile.h"
#include "tests/architecture/StairFlightFixture.h"

using namespace stairtest;

namespace {

class StairRailingFacesTest : public StairFlightFixture {
 protected:
  void SetUp() override {
    StairFlightFixture::SetUp();
    d_.handrailProfile = std::make_unique<CProfile>();
    d_.handrailProfile->points = {{-0.025, 0.0}, {0.025, 0.0}, {0.025, 0.05}, {-0.025, 0.05}};
    d_.balusterProfile = std::make_unique<CProfile>();
    d_.balusterProfile->points = {{0.0, 0.0}, {0.02, 0.0}, {0.02, 1.0}, {0.0, 1.0}};
    // A sloped slab 2 long rising 1: its walking surface is z = 0.5 y.
    d_.constructionMethod = 3;
    flight_ = &StraightFlight("F", 2.0);
    flight_->totalRise = std::make_unique<CStairExpression>(&d_, "1");
    flight_->riserCount = 4;
  }
  // The tops of the balusters of the line, by index.
  std::map<int32_t, Point3D> Tops(const CStairRailingLine* line) const {
    std::map<int32_t, Point3D> tops;
    for (const StairPickPoint& pick : d_.pickPoints)
      if (pick.owner == line) tops[pick.value] = pick.point;
    return tops;
  }
  CStairFlight* flight_ = nullptr;
};

}  // namespace

TEST_F(StairRailingFacesTest, HandrailsRunAtHeightAboveTheWalkingSurfaceAndBalustersStandOnIt) {
  CStairRailing& railing = AddRailing(d_, *flight_, "R", {{0.6, 0.0}, {0.6, 1.0}, {0.6, 2.0}});
  railing.lines[0]->balusterShifts.assign(5, 0.0);
  d_.RebuildFaces(true);
  const std::vector<double> heights = railing.GetHeights(*flight_);
  ASSERT_EQ(heights.size(), 3u);
  for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(heights[i], 0.5 * i + 0.9, 1e-9) << i;
  // Five balusters on the first line, the first kept its own width clear of the start; four on the second.
  const std::map<int32_t, Point3D> first = Tops(railing.lines[0].get());
  const std::map<int32_t, Point3D> second = Tops(railing.lines[1].get());
  ASSERT_EQ(first.size(), 5u);
  EXPECT_EQ(second.size(), 2u);  // three balusters, the one at the shared node left out
  EXPECT_EQ(second.count(0), 0u);
  const double along = 0.02 / std::hypot(1.0, 0.5);  // the width, along the sloping line
  EXPECT_NEAR(first.at(0).y, along, 1e-9);
  EXPECT_NEAR(first.at(0).z, 0.9 + 0.5 * along, 1e-9);
  EXPECT_NEAR(first.at(2).y, 0.5, 1e-9);
  EXPECT_NEAR(first.at(2).z, 1.15, 1e-9);
  // Each stands on the walking surface: its pick point lowered to its foot.
  for (const StairPickPoint& pick : d_.pickPoints) EXPECT_NEAR(pick.lowered.z, 0.5 * pick.lowered.y, 1e-9);
}

TEST_F(StairRailingFacesTest, AShiftMovesABalusterAlongThePlanAndUpTheSlopeAndAResetRestoresTheFaces) {
  CStairRailing& railing = AddRailing(d_, *flight_, "R", {{0.6, 0.0}, {0.6, 2.0}});
  railing.lines[0]->balusterShifts.assign(5, 0.0);
  d_.RebuildFaces(true);
  const std::vector<StairFace> fresh = d_.faces;
  const Point3D before = Tops(railing.lines[0].get()).at(2);
  railing.lines[0]->balusterShifts[2] = 0.1;
  d_.RebuildFaces(true);
  const Point3D after = Tops(railing.lines[0].get()).at(2);
  EXPECT_NEAR(after.y - before.y, 0.1, 1e-9);
  EXPECT_NEAR(after.z - before.z, 0.05, 1e-9);
  railing.lines[0]->balusterShifts.assign(5, 0.0);
  d_.RebuildFaces(true);
  ASSERT_EQ(d_.faces.size(), fresh.size());
  for (size_t i = 0; i < fresh.size(); ++i) {
    ASSERT_EQ(d_.faces[i].points.size(), fresh[i].points.size()) << i;
    for (size_t k = 0; k < fresh[i].points.size(); ++k) {
      EXPECT_EQ(d_.faces[i].points[k].x, fresh[i].points[k].x);
      EXPECT_EQ(d_.faces[i].points[k].y, fresh[i].points[k].y);
      EXPECT_EQ(d_.faces[i].points[k].z, fresh[i].points[k].z);
    }
  }
}

TEST_F(StairRailingFacesTest, AnArcWhoseFirstNodeIsItsEndBuildsFromTheOtherEnd) {
  // A quarter circle round (0.6, 1) of radius 0.5 from (1.1, 1) anticlockwise to (0.6, 1.5), over the walking
  // surface z = 0.5 y, after a straight line that ends at its node 0; drawn in that order and the other way.
  const double c = 0.5 / std::sqrt(2.0);
  for (bool reversed : {false, true}) {
    SCOPED_TRACE(reversed);
    d_.railings.clear();
    flight_->railings.clear();
    std::vector<Point2D> arc{{1.1, 1.0}, {0.6 + c, 1.0 + c}, {0.6, 1.5}};
    if (reversed) std::swap(arc[0], arc[2]);
    const Point2D start{arc[0].x, arc[0].y - 0.5};
    CStairRailing& railing = AddRailing(d_, *flight_, "R", {start, arc[0], arc[2]});
    CStairRailingLine& line = *railing.lines[1];
    line.nodes = {line.nodes[0], AddLot(d_, "R", arc[1].x, arc[1].y)->id, line.nodes[1]};
    line.shape = STAIR_LINE_ARC;
    line.balusterShifts.assign(5, 0.0);
    // Each end of the handrail at its own node's height, 0.9 above the surface there (within the profile's
    // depth and a nineteenth of the rise); the heights exchanged would put them 0.25 apart.
    auto z = [](const Point2D& p) { return 0.5 * p.y + 0.9; };
    std::unique_ptr<CProfile> profile = std::move(d_.balusterProfile);  // the handrail alone first
    d_.RebuildFaces(true);
    size_t atFirst = 0, atLast = 0;
    for (const StairFace& f : d_.faces)
      for (const Point3D& p : f.points) {
        if (std::hypot(p.x - arc[0].x, p.y - arc[0].y) < 0.03) {
          ++atFirst;
          EXPECT_NEAR(p.z, z(arc[0]), 0.08);
        }
        if (std::hypot(p.x - arc[2].x, p.y - arc[2].y) < 0.03) {
          ++atLast;
          EXPECT_NEAR(p.z, z(arc[2]), 0.08);
        }
      }
    EXPECT_GT(atFirst, 0u);
    EXPECT_GT(atLast, 0u);
    d_.balusterProfile = std::move(profile);
    d_.RebuildFaces(true);
    // Five balusters evenly round the arc; the one on node 0 is the straight line's last and is left out.
    const std::map<int32_t, Point3D> tops = Tops(&line);
    ASSERT_EQ(tops.size(), 4u);
    for (const auto& [k, top] : tops) {
      EXPECT_NEAR(std::hypot(top.x - 0.6, top.y - 1.0), 0.5, 1e-5);  // nodes kept to six decimals
      EXPECT_GT(std::hypot(top.x - arc[0].x, top.y - arc[0].y), 0.1) << k;
    }
    const Point3D& end = tops.at(reversed ? 0 : 4);
    EXPECT_NEAR(end.x, arc[2].x, 1e-6);
    EXPECT_NEAR(end.y, arc[2].y, 1e-6);
    EXPECT_NEAR(end.z, z(arc[2]), 1e-6);
  }
}

TEST_F(StairRailingFacesTest, ALoneBalusterStandsWhereTheFirstOfALongerLineWould) {
  CStairRailing& railing = AddRailing(d_, *flight_, "R", {{0.6, 0.0}, {0.6, 2.0}});
  railing.lines[0]->balusterShifts.assign(1, 0.0);
  d_.RebuildFaces(true);
  const std::map<int32_t, Point3D> tops = Tops(railing.lines[0].get());
  ASSERT_EQ(tops.size(), 1u);
  EXPECT_NEAR(tops.at(0).y, 0.02 / std::hypot(1.0, 0.5), 1e-9);
  for (const StairFace& f : d_.faces)
    for (const Point3D& p : f.points) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
}

TEST_F(StairRailingFacesTest, ARailingOfOneHundredAndFiftyLinesIsBuiltAndDrawn) {
  std::vector<Point2D> points;
  for (int i = 0; i <= 150; ++i) points.push_back(Point2D{0.6 + 0.001 * (i % 2), i * 2.0 / 150});
  CStairRailing& railing = AddRailing(d_, *flight_, "R", points);
  ASSERT_EQ(railing.lines.size(), 150u);
  d_.RebuildFaces(true);
  d_.RebuildPlan(true);
  EXPECT_EQ(railing.GetHeights(*flight_).size(), 151u);
  EXPECT_GT(d_.pickPoints.size(), 150u);
}
