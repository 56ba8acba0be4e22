// The symbol parts of door and window definitions: swing arcs, lines, circles and closed polylines, at the design
// size and stretched.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "architecture/RudParts.h"
#include "tests/architecture/RudTestSupport.h"

using namespace rudtest;

namespace {

// A definition 1 wide, 2 high and 0.2 deep holding one part with the two points given.
template <typename Part>
Part* AddPart(CRudDefinition& d, Point3D a, Point3D b, int32_t flags = RUD_FLAG_PLAN | RUD_FLAG_3D) {
  auto* part = new Part(&d);
  const Point3D ends[2] = {a, b};
  part->SetPoints(ends, 2);
  // RUD_FLAG_PLAN sends a part's lines to m_segments2D and RUD_FLAG_3D to m_segments3D; with both,
  // each list gets its own set.
  part->m_flags = flags;
  // Lines are built in Regenerate, not here, so a test may still change the returned part's fields
  // until it calls that.
  d.AddPart(part);
  return part;
}

}  // namespace

// The two points are the ends of the closed leaf, and their distance of 0.8 is the arc's radius.
// The opening angle keeps its default of 90 degrees.
TEST(RudSwing, ANinetyDegreeArcHasFortyPointsAndItsLeafAtTheOpenEnd) {
  const struct {
    BYTE hingeRight, otherSide;
    Point2D hinge, first, last, leaf;
  } cases[] = {
      {0, 0, {0, 0}, {0.8, 0}, {0, 0.8}, {0, 0.8}},        // 0 to 90 degrees about the left end
      {1, 0, {0.8, 0}, {0.8, 0.8}, {0, 0}, {0.8, 0.8}},    // pi - A to pi about the right end
      {0, 1, {0, 0}, {0, -0.8}, {0.8, 0}, {0, -0.8}},      // -A to 0
      {1, 1, {0.8, 0}, {0, 0}, {0.8, -0.8}, {0.8, -0.8}},  // pi to pi + A
  };
  for (const auto& c : cases) {
    std::unique_ptr<CRudDefinition> d(NewDefinition(1, 2, 0.2));
    auto* swing = AddPart<CRudSwing>(*d, {0, 0, 0}, {0.8, 0, 0}, RUD_FLAG_PLAN);
    swing->m_hingeRight = c.hingeRight;
    swing->m_otherSide = c.otherSide;
    // Regenerating at the design size keeps every stretch ratio at 1, so the expected points are
    // the design coordinates.
    d->Regenerate(1, 2, 0.2);
    const auto lines = Items<CRudSegment2D>(d->m_segments2D);
    const std::string what = std::to_string(c.hingeRight) + std::to_string(c.otherSide);
    ASSERT_EQ(lines.size(), 40u) << what;  // 39 chords joining 40 points, and the leaf
    EXPECT_NEAR(lines[0]->x1, c.first.x, 1e-9) << what;
    EXPECT_NEAR(lines[0]->y1, c.first.y, 1e-9) << what;
    EXPECT_NEAR(lines[38]->x2, c.last.x, 1e-9) << what;
    EXPECT_NEAR(lines[38]->y2, c.last.y, 1e-9) << what;
    EXPECT_NEAR(lines[39]->x1, c.hinge.x, 1e-12) << what;
    // The arc runs counterclockwise in all four cases, so the open end is its last point when the
    // two flags are equal and its first when they differ.
    EXPECT_NEAR(lines[39]->x2, c.leaf.x, 1e-9) << what;
    EXPECT_NEAR(lines[39]->y2, c.leaf.y, 1e-9) << what;
    // The loop ends at the last chord, since the leaf in lines[39] starts at the hinge and does
    // not continue the chain.
    for (size_t i = 0; i + 1 < 39; ++i) {
      EXPECT_EQ(lines[i]->x2, lines[i + 1]->x1);  // a chain
      EXPECT_NEAR(std::hypot(lines[i]->x2 - c.hinge.x, lines[i]->y2 - c.hinge.y), 0.8, 1e-9) << what;
    }
  }
}

TEST(RudSwing, TheArcStretchesWithTheDefinition) {
  std::unique_ptr<CRudDefinition> d(NewDefinition(1, 2, 0.2));
  AddPart<CRudSwing>(*d, {0, 0, 0}, {0.8, 0, 0});
  d->Regenerate(2, 2, 0.2);
  const auto lines = Items<CRudSegment2D>(d->m_segments2D);
  ASSERT_EQ(lines.size(), 40u);
  // Doubling the width moves the far end from 0.8 to 1.6, and the radius follows it.
  EXPECT_NEAR(lines[0]->x1, 1.6, 1e-9);
}

TEST(RudLine, ALineStretchesWithTheDefinitionWhileACircleKeepsItsRadius) {
  std::unique_ptr<CRudDefinition> d(NewDefinition(1, 2, 0.2));
  AddPart<CRudLine>(*d, {0.1, 0.05, 0}, {0.9, 0.05, 2});
  auto* circle = AddPart<CRudCircle>(*d, {0.5, 0, 1}, {0, 0, 0});
  circle->m_radius = 0.3;
  // The ratios are 2 in width, 0.5 in height and 2 in depth, so the line's start x goes from 0.1
  // to 0.2, its y from 0.05 to 0.1 and its end z from 2 to 1.
  d->Regenerate(2, 1, 0.4);
  const auto lines = Items<CRudSegment3D>(d->m_segments3D);
  ASSERT_EQ(lines.size(), 51u);  // the line, then the circle's 50 chords
  EXPECT_NEAR(lines[0]->x1, 0.2, 1e-12);
  EXPECT_NEAR(lines[0]->y1, 0.1, 1e-12);
  EXPECT_NEAR(lines[0]->x2, 1.8, 1e-12);
  EXPECT_NEAR(lines[0]->z2, 1, 1e-12);
  for (size_t i = 1; i < lines.size(); ++i) {
    // The circle's centre stays at its design place too: stretched, it would lie at x = 1 and z =
    // 0.5 instead of 0.5 and 1.
    EXPECT_NEAR(std::hypot(lines[i]->x1 - 0.5, lines[i]->y1), 0.3, 1e-9);
    EXPECT_EQ(lines[i]->z1, 1);
  }
  EXPECT_NEAR(lines[1]->x1, 0.8, 1e-12);  // the first chord starts at angle 0
}

// Zero and negative counts draw nothing, and a huge one is cut to MAX_SEGMENTS; otherwise a single
// bad number would ask for some two billion chords.
TEST(RudCircle, ADamagedSegmentCountDrawsABoundedCircle) {
  const struct {
    int32_t segments;
    size_t lines;
  } cases[] = {{0, 0}, {-5, 0}, {3, 3}, {INT32_MAX, CRudCircle::MAX_SEGMENTS}};
  for (const auto& c : cases) {
    std::unique_ptr<CRudDefinition> d(NewDefinition());
    AddPart<CRudCircle>(*d, {0, 0, 0}, {0, 0, 0}, RUD_FLAG_PLAN)->m_segmentCount = c.segments;
    d->Regenerate(1, 1, 1);
    EXPECT_EQ(Items<CRudSegment2D>(d->m_segments2D).size(), c.lines) << c.segments;
  }
}

// With neither flag the line keeps its own y of 0.3. The front face lies at plus the panel
// thickness and the back face at minus it, and the back wins when both are set.
TEST(RudLine, ALineOnAFrameLiesOnThePanelFaceItNames) {
  const struct {
    BYTE front, back;
    double y;
  } cases[] = {{0, 0, 0.3}, {1, 0, 0.02}, {0, 1, -0.02}, {1, 1, -0.02}};
  for (const auto& c : cases) {
    std::unique_ptr<CRudDefinition> d(NewDefinition(1, 2, 0.2));
    auto* frame = new CRudFrame(d.get());
    frame->m_id = 4;
    frame->m_lengths[CRudFrame::PANEL_THICKNESS].value = 0.02;
    frame->m_lengths[CRudFrame::SHIFT_X].value = 0.5;
    // New lengths evaluate to 1, so without these zeros the frame would carry the line a further
    // unit in y and z.
    frame->m_lengths[CRudFrame::SHIFT_Y].value = 0;
    frame->m_lengths[CRudFrame::SHIFT_Z].value = 0;
    d->AddPart(frame);
    auto* line = AddPart<CRudLine>(*d, {0, 0.3, 0}, {1, 0.3, 2}, RUD_FLAG_3D);
    const int32_t frames[1] = {4};
    line->SetFrameReferences(frames, 1);
    line->m_front = c.front;
    line->m_back = c.back;
    d->Regenerate(1, 2, 0.2);
    const auto lines = Items<CRudSegment3D>(d->m_segments3D);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NEAR(lines[0]->y1, c.y, 1e-12);
    EXPECT_NEAR(lines[0]->x1, 0.5, 1e-12);  // carried by the frame's shift, not by its place
  }
}

// No part has id 42, and a line whose frame cannot be found is left out rather than drawn at its
// own coordinates.
TEST(RudLine, APartHungOnAMissingFrameBuildsNothing) {
  std::unique_ptr<CRudDefinition> d(NewDefinition());
  auto* line = AddPart<CRudLine>(*d, {0, 0, 0}, {1, 0, 1});
  const int32_t frames[1] = {42};
  line->SetFrameReferences(frames, 1);
  d->Regenerate(1, 1, 1);
  EXPECT_TRUE(Items<CRudSegment2D>(d->m_segments2D).empty());
}

TEST(RudPolyline, AClosedPolylineIsDrawnAtItsDesignPlace) {
  std::unique_ptr<CRudDefinition> d(NewDefinition());
  // Built by hand because AddPart gives a part exactly two points.
  auto* polyline = new CRudPolyline(d.get());
  const Point3D points[3] = {{0, 0, 0}, {1, 0, 0}, {1, 0.5, 0}};
  polyline->SetPoints(points, 3);
  polyline->m_flags = RUD_FLAG_PLAN;
  d->AddPart(polyline);
  // The width is three times the design width, yet the point at x = 1 must stay at 1 and not move
  // to 3.
  d->Regenerate(3, 1, 1);
  const auto lines = Items<CRudSegment2D>(d->m_segments2D);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1]->x2, 1);
  EXPECT_EQ(lines[2]->x2, 0);  // closed back to the first point
}
