// Surface sets and swept profiles of door and window definitions: stretched with the definition or carried by a
// frame, with their planes and section marks.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "architecture/RudParts.h"
#include "tests/architecture/RudTestSupport.h"

using namespace rudtest;

namespace {

// A tilted triangle with a small triangular hole.
CContour* Triangle() {
  auto* c = new CContour;
  c->AddPoints(3);
  c->points[0] = {0, 0, 0};
  c->points[1] = {1, 1, 0};
  c->points[2] = {0, 0, 1};
  auto* hole = new CContour;
  hole->AddPoints(3);
  hole->points[0] = {0.1, 0.1, 0.1};
  hole->points[1] = {0.2, 0.2, 0.1};
  hole->points[2] = {0.1, 0.1, 0.2};
  c->AddChild(hole);
  return c;
}

// A frame that only moves what hangs on it: by 0.5 along x.
CRudFrame* AddMovingFrame(CRudDefinition& d, int32_t id) {
  auto* frame = new CRudFrame(&d);
  frame->m_id = id;
  for (CRudLength& length : frame->m_lengths) length.value = 0;
  frame->m_lengths[CRudFrame::SHIFT_X].value = 0.5;
  d.AddPart(frame);
  return frame;
}

}  // namespace

TEST(RudSurface, ContoursStretchWithTheDefinitionAndTheirPlanesFollow) {
  // Built at width 2, height 3 and depth 4 from a 1 x 1 x 1 design.
  const struct {
    int32_t mode;
    double y;
  } cases[] = {{CRudSurface::SCALE_Y_NONE, 1}, {CRudSurface::SCALE_Y_BY_WIDTH, 2}, {CRudSurface::SCALE_Y_BY_DEPTH, 4}};
  for (const auto& c : cases) {
    std::unique_ptr<CRudDefinition> d(NewDefinition());
    auto* surface = new CRudSurface(d.get());
    surface->m_flags = RUD_FLAG_3D;
    surface->m_scaleMode = c.mode;
    surface->AddSurfaceContour(Triangle());
    d->AddPart(surface);
    d->Regenerate(2, 3, 4);
    const auto faces = Faces(*d);
    ASSERT_EQ(faces.size(), 1u) << c.mode;
    ExpectPoint(faces[0]->points[1], 2, c.y, 0);
    ExpectPoint(faces[0]->points[2], 0, 0, 3);
    ExpectPoint(faces[0]->children[0]->points[1], 0.4, 0.2 * c.y, 0.3);
    // Along (2, y, 0) x (0, 0, 3) = (3y, -6, 0), made unit.
    const double length = std::hypot(3 * c.y, 6);
    EXPECT_NEAR(std::fabs(faces[0]->normal.x), 3 * c.y / length, 1e-9) << c.mode;
    EXPECT_NEAR(std::fabs(faces[0]->normal.y), 6 / length, 1e-9) << c.mode;
    EXPECT_NEAR(faces[0]->normal.x * faces[0]->normal.y, -18 * c.y / (length * length), 1e-9) << c.mode;
    // The part's own contour is untouched.
    EXPECT_EQ(surface->m_contours[0]->points[1].x, 1);
  }
}

TEST(RudSurface, TheSectionByteHoldsOnlyForTheSurfacesOwnBuild) {
  std::unique_ptr<CRudDefinition> d(NewDefinition());
  auto* surface = new CRudSurface(d.get());
  surface->m_flags = RUD_FLAG_3D;
  surface->m_section = 0;
  surface->AddSurfaceContour(Triangle());
  d->AddPart(surface);
  auto* after = new CRudSurface(d.get());
  after->m_flags = RUD_FLAG_3D;
  after->AddSurfaceContour(Triangle());
  after->m_section = 1;
  d->AddPart(after);
  d->Regenerate(1, 1, 1);
  const auto faces = Faces(*d);
  ASSERT_EQ(faces.size(), 2u);
  EXPECT_EQ(faces[0]->options[RUD_CONTOUR_SECTION], 0);
  EXPECT_EQ(faces[1]->options[RUD_CONTOUR_SECTION], 1);
  EXPECT_EQ(d->m_buildSection, 1);
}

TEST(RudSurface, ASurfaceOnAFrameMovesWithItAndOneOnAMissingFrameBuildsNothing) {
  for (int32_t reference : {3, 4}) {
    std::unique_ptr<CRudDefinition> d(NewDefinition());
    AddMovingFrame(*d, 3);
    auto* surface = new CRudSurface(d.get());
    surface->m_flags = RUD_FLAG_3D;
    surface->AddSurfaceContour(Triangle());
    surface->SetFrameReferences(&reference, 1);
    d->AddPart(surface);
    d->Regenerate(2, 1, 1);  // the frame's transform stretches x by 2, then moves by 0.5
    const auto faces = Faces(*d);
    if (reference == 4) {
      EXPECT_TRUE(faces.empty());
      continue;
    }
    ASSERT_EQ(faces.size(), 1u);
    ExpectPoint(faces[0]->points[1], 2.5, 1, 0);
    ExpectPoint(faces[0]->children[0]->points[0], 0.7, 0.1, 0.1);
  }
}

TEST(RudSweep, AProfileIsSweptAlongThePointsStretchedOrCarriedByItsFrame) {
  const struct {
    int32_t reference;  // 0: none
    size_t faces;
    double endX;
  } cases[] = {{0, 4, 2}, {3, 4, 2.5}, {9, 0, 0}};
  for (const auto& c : cases) {
    std::unique_ptr<CRudDefinition> d(NewDefinition());
    AddMovingFrame(*d, 3);
    auto* sweep = new CRudSweep(d.get());
    sweep->m_flags = RUD_FLAG_3D;
    const Point3D path[2] = {{0, 0, 0}, {1, 0, 0}};
    sweep->SetPoints(path, 2);
    sweep->m_profile = SquareProfile(-0.01, 0.01, 0, 0.02);
    if (c.reference) sweep->SetFrameReferences(&c.reference, 1);
    d->AddPart(sweep);
    d->Regenerate(2, 1, 1);
    const auto faces = Faces(*d);
    ASSERT_EQ(faces.size(), c.faces) << c.reference;
    if (!faces.empty()) {
      EXPECT_NEAR(faces[0]->points[1].x, c.endX, 1e-12) << c.reference;
    }
    // The sweep's faces start a group of their own after an empty separator.
    if (c.faces) {
      EXPECT_EQ(Items<CContour>(d->m_contours).front()->pointCount, 0);
    }
  }
}
