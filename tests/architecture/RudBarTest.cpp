// Bars of door and window definitions: their faces, their mitres with the bars they meet, and closed bodies.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "architecture/RudParts.h"
#include "foundation/Angles.h"
#include "tests/architecture/RudTestSupport.h"

using namespace rudtest;

namespace {

CRudBar* AddBar(CRudDefinition& d, Point3D a, Point3D b, double depth = 0.03, double width = 0.1, double left = 0.05) {
  auto* bar = new CRudBar(&d);
  const Point3D ends[2] = {a, b};
  bar->SetPoints(ends, 2);
  bar->m_flags = RUD_FLAG_3D;
  bar->m_depth = depth;
  bar->m_width = width;
  bar->m_leftPart = left;
  d.AddPart(bar);
  return bar;
}

}  // namespace

TEST(RudBar, TwoEqualBarsMeetingAtARightAngleGetFortyFiveDegreeMitres) {
  for (bool third : {false, true}) {
    std::unique_ptr<CRudDefinition> d(NewDefinition());
    AddBar(*d, {0, 0, 0}, {1, 0, 0});
    AddBar(*d, {0, 0, 0}, {0, 0, 1});
    if (third) AddBar(*d, {-1, 0, 0}, {0, 0, 0}, 0.2);  // another depth: not mitred with these
    d->Regenerate(1, 1, 1);
    const auto faces = FacesOfGroup(*d, 1);
    ASSERT_EQ(faces.size(), 6u);
    // Left side (z = +0.05) from the inner corner, right side (z = -0.05) from the outer corner.
    ExpectPoint(faces[0]->points[0], 0.05, 0, 0.05);
    ExpectPoint(faces[0]->points[1], 1, 0, 0.05);
    ExpectPoint(faces[1]->points[0], -0.05, 0, -0.05);
    ExpectPoint(faces[1]->points[1], 1, 0, -0.05);
    const Point3D& inner = faces[0]->points[0];
    const Point3D& outer = faces[1]->points[0];
    EXPECT_NEAR(LineAngle(outer.x, outer.z, inner.x, inner.z), 45, 1e-9);
    // The cap bends through the shared point; the far end is square.
    ASSERT_EQ(faces[2]->pointCount, 5);
    ExpectPoint(faces[2]->points[1], 0, 0, 0);
    // The mitred end face has six points and no visible edge; the square far end has its middle point too (the bar
    // is centred on its axis) and shows its edges.
    ASSERT_EQ(faces[4]->pointCount, 6);
    for (int32_t i = 0; i < 6; ++i) EXPECT_EQ(faces[4]->vertexFlags[i], 0);
    ASSERT_EQ(faces[5]->pointCount, 6);
    for (int32_t i = 0; i < 6; ++i) EXPECT_EQ(faces[5]->vertexFlags[i], 1);
    // The second bar mirrors it: its right side (x = +0.05) starts at the inner corner.
    const auto second = FacesOfGroup(*d, 2);
    ASSERT_EQ(second.size(), 6u);
    ExpectPoint(second[1]->points[0], 0.05, 0, 0.05);
    ExpectPoint(second[0]->points[0], -0.05, 0, -0.05);
  }
}

TEST(RudBar, ABarAloneHasSquareEnds) {
  const struct {
    double left;
    int32_t endPoints;
  } cases[] = {{0, 4}, {0.1, 4}, {0.03, 6}};
  for (const auto& c : cases) {
    std::unique_ptr<CRudDefinition> d(NewDefinition());
    AddBar(*d, {0, 0.2, 0}, {0, 0.7, 1}, 0.03, 0.1, c.left);  // the second point's y is taken from the first
    d->Regenerate(1, 1, 1);
    const auto faces = Faces(*d);
    ASSERT_EQ(faces.size(), 6u);
    EXPECT_EQ(faces[2]->pointCount, 4);
    EXPECT_EQ(faces[4]->pointCount, c.endPoints);
    EXPECT_NEAR(faces[0]->points[1].y, 0.2, 1e-12);
    EXPECT_NEAR(faces[0]->points[2].y, 0.23, 1e-12);
    // Upright bar: its left side lies at x = -left.
    EXPECT_NEAR(faces[0]->points[0].x, -c.left, 1e-12);
    if (c.endPoints == 4) {
      ExpectClosed(faces, "left " + std::to_string(c.left));
    }
  }
}

TEST(RudBar, ABarOfNoLengthBuildsNothing) {
  std::unique_ptr<CRudDefinition> d(NewDefinition());
  AddBar(*d, {0.5, 0, 0.5}, {0.5, 1, 0.5});
  d->Regenerate(1, 1, 1);
  EXPECT_TRUE(Faces(*d).empty());
}

TEST(RudBar, ThreeBarsAtAJointAreCutAgainstTheirNeighbours) {
  std::unique_ptr<CRudDefinition> d(NewDefinition());
  AddBar(*d, {0, 0, 0}, {1, 0, 0});
  AddBar(*d, {0, 0, 0}, {0, 0, 1});
  AddBar(*d, {-1, 0, 0}, {0, 0, 0});
  d->Regenerate(1, 1, 1);
  // The bar to the right meets the upright one on its upper side and the bar to the left on its lower side, where
  // the two lower faces are one line: that edge is not cut.
  const auto right = FacesOfGroup(*d, 1);
  ExpectPoint(right[0]->points[0], 0.05, 0, 0.05);
  ExpectPoint(right[1]->points[0], 0, 0, -0.05);
  const auto left = FacesOfGroup(*d, 3);
  ExpectPoint(left[0]->points[1], -0.05, 0, 0.05);  // its left side ends where the upright's left side stands
}
