// The profile sweep: placement across a segment, mitres of closed and open paths, collinear joints, transforms.
#include "architecture/ProfileSweep.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "foundation/TransformMatrix.h"
#include "tests/architecture/RudTestSupport.h"

using namespace rudtest;

namespace {

// A definition whose face list exists and takes what the sweep adds, outside any part's build.
std::unique_ptr<CRudDefinition> Target() {
  std::unique_ptr<CRudDefinition> d(NewDefinition());
  d->Regenerate(1, 1, 1);
  return d;
}

// Across the segment: x from -0.05 to 0.05, and from 0 to 0.1 to the left of the segment in the x-z plane.
const Point2D kProfile[4] = {{-0.05, 0}, {0.05, 0}, {0.05, 0.1}, {-0.05, 0.1}};

}  // namespace

TEST(ProfileSweep, AProfileStandsAcrossItsSegmentToTheLeftOfItsDirection) {
  // Straight up: the left of +z in the x-z plane is -x.
  const Point3D path[2] = {{0, 0, 0}, {0, 0, 2}};
  const Point2D profile[1] = {{0.1, 0.2}};
  SweepEdge edge{};
  PlaceProfileOnSegment(path, 2, profile, 1, 0, 0, &edge);
  ExpectPoint(edge.start, -0.2, 0.1, 0);
  ExpectPoint(edge.end, -0.2, 0.1, 2);
}

TEST(ProfileSweep, AClosedSquarePathGivesFourMitredSegmentsThatCloseIntoOneBody) {
  auto d = Target();
  const Point3D path[5] = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}, {0, 0, 0}};
  SweepProfile(*d, path, 5, kProfile, 4, nullptr, 1, 1, 1);
  const auto faces = Faces(*d);
  ASSERT_EQ(faces.size(), 16u);
  ExpectClosed(faces, "square ring");
  // The first face of the first segment starts on the mitre with the last segment: the inner line of the bottom
  // (z = 0.1) meets the inner line of the left side (x = 0.1) at (0.1, 0.1).
  ExpectPoint(faces[0]->points[0], 0, -0.05, 0);  // profile point (-0.05, 0) on the outer corner
  ExpectPoint(faces[0]->points[1], 1, -0.05, 0);
  ExpectPoint(faces[2]->points[0], 0.1, 0.05, 0.1);
  ExpectPoint(faces[2]->points[1], 0.9, 0.05, 0.1);
}

TEST(ProfileSweep, AnOpenPathMitresOnlyItsInnerJoints) {
  auto d = Target();
  const Point3D path[3] = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}};
  SweepProfile(*d, path, 3, kProfile, 4, nullptr, 1, 1, 1);
  const auto faces = Faces(*d);
  ASSERT_EQ(faces.size(), 8u);
  // Face 2 of segment 0 joins profile points 2 and 3 (both 0.1 to the left): square at the free start, mitred at
  // the bend, where z = 0.1 meets x = 1 - 0.1.
  ExpectPoint(faces[2]->points[0], 0, 0.05, 0.1);
  ExpectPoint(faces[2]->points[1], 0.9, 0.05, 0.1);
  // Segment 1's same face: from the mitre up to the free end, square there.
  ExpectPoint(faces[6]->points[0], 0.9, 0.05, 0.1);
  ExpectPoint(faces[6]->points[1], 0.9, 0.05, 1);
}

TEST(ProfileSweep, CollinearSegmentsKeepTheirSharedPoints) {
  auto d = Target();
  const Point3D path[3] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
  SweepProfile(*d, path, 3, kProfile, 4, nullptr, 1, 1, 1);
  const auto faces = Faces(*d);
  ASSERT_EQ(faces.size(), 8u);
  ExpectPoint(faces[2]->points[1], 1, 0.05, 0.1);
  ExpectPoint(faces[6]->points[0], 1, 0.05, 0.1);
}

TEST(ProfileSweep, FacesAreTransformedThenScaled) {
  const Point3D path[2] = {{0, 0, 0}, {1, 0, 0}};
  const struct {
    bool withMatrix;
    double sx, sy, sz;
    Point3D first;
  } cases[] = {
      {true, 1, 1, 1, {5, -0.05, 0}},   // moved by the matrix
      {false, 2, 3, 4, {0, -0.15, 0}},  // scaled: y by 3
      {true, 2, 1, 1, {10, -0.05, 0}},  // moved, then scaled
  };
  for (const auto& c : cases) {
    auto d = Target();
    Matrix4 m;
    m.SetIdentity();
    m.Translate(5, 0, 0);
    SweepProfile(*d, path, 2, kProfile, 4, c.withMatrix ? &m : nullptr, c.sx, c.sy, c.sz);
    const auto faces = Faces(*d);
    ASSERT_EQ(faces.size(), 4u);
    ExpectPoint(faces[0]->points[0], c.first.x, c.first.y, c.first.z);
    // Every face has its plane: face 0 lies in z = 0.
    EXPECT_NEAR(std::fabs(faces[0]->normal.z), 1, 1e-12);
  }
}

TEST(ProfileSweep, APathOfOnePointGivesNoFaces) {
  auto d = Target();
  const Point3D path[1] = {{0, 0, 0}};
  SweepProfile(*d, path, 1, kProfile, 4, nullptr, 1, 1, 1);
  EXPECT_TRUE(Faces(*d).empty());
}

TEST(ProfileSweep, ASweepBeyondItsBoundAddsNothing) {
  auto d = Target();
  std::vector<Point3D> path(2049);
  for (size_t i = 0; i < path.size(); ++i) path[i] = Point3D{static_cast<double>(i), 0, 0};
  std::vector<Point2D> profile(513, Point2D{0, 0.1});
  SweepProfile(*d, path.data(), 2049, profile.data(), 513, nullptr, 1, 1, 1);  // 2048 x 513 > 2^20 placements
  EXPECT_TRUE(Faces(*d).empty());
  SweepProfile(*d, path.data(), 3, profile.data(), 513, nullptr, 1, 1, 1);
  EXPECT_EQ(Faces(*d).size(), 2u * 513u);
}

TEST(ProfileSweep, APlacementMatrixCarriesEveryFaceIntoItsFrame) {
  // A quarter turn about z, then a move to (2, 3, 0): the sweep along x comes out along y at the new origin.
  auto d = Target();
  const Point3D path[2] = {{0, 0, 0}, {1, 0, 0}};
  Matrix4 m;
  m.SetIdentity();
  ASSERT_EQ(BuildRotationMatrix(ROTATE_ABOUT_Z, nullptr, 90, m), 0);
  m.Translate(2, 3, 0);
  SweepProfile(*d, path, 2, kProfile, 4, &m, 1, 1, 1);
  const auto faces = Faces(*d);
  ASSERT_EQ(faces.size(), 4u);
  // (x, y, z) turns to (-y, x, z) and moves: the profile point (-0.05, 0) at the start and the end of the segment.
  ExpectPoint(faces[0]->points[0], 2.05, 3, 0);
  ExpectPoint(faces[0]->points[1], 2.05, 4, 0);
  // The face across the top of the profile (z = 0.1) keeps its horizontal plane.
  ExpectPoint(faces[2]->points[0], 1.95, 3, 0.1);
  EXPECT_NEAR(std::fabs(faces[2]->normal.z), 1, 1e-12);
}
