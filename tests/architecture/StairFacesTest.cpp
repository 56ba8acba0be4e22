// The 3D output of a stair: vertical and horizontal faces, planar polygons and fans with their edge flags, the
// walking surfaces of the areas, and the rebuild that raises, shifts and turns the faces.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "architecture/StairDefinition.h"
#include "tests/architecture/StairTestSupport.h"

using namespace stairtest;

namespace {

class StairFacesTest : public StairFileTest {
 protected:
  CStairDefinition definition_;
};

void ExpectPoint(const Point3D& p, const Point3D& q) {
  EXPECT_NEAR(p.x, q.x, 1e-12);
  EXPECT_NEAR(p.y, q.y, 1e-12);
  EXPECT_NEAR(p.z, q.z, 1e-12);
}

}  // namespace

TEST_F(StairFacesTest, VerticalQuadsRiseFromTheirBottomAtEachEnd) {
  const BYTE flags[4] = {1, 0, 1, 0};
  definition_.AddVerticalQuad({0, 0}, {2, 0}, flags, 0.1, 0.3, 1.0, 2.0, 6, "beton");
  definition_.AddVerticalQuadEven({0, 0}, {0, 1}, flags, 0.5, 1.5, 6, nullptr);
  ASSERT_EQ(definition_.faces.size(), 2u);
  const StairFace& sloped = definition_.faces[0];
  ASSERT_EQ(sloped.points.size(), 4u);
  ExpectPoint(sloped.points[0], {0, 0, 0.1});
  ExpectPoint(sloped.points[1], {2, 0, 0.3});
  ExpectPoint(sloped.points[2], {2, 0, 2.3});
  ExpectPoint(sloped.points[3], {0, 0, 1.1});
  EXPECT_EQ(sloped.edgeVisible, (std::vector<BYTE>{1, 0, 1, 0}));
  EXPECT_EQ(sloped.kind, STAIR_FACE_KIND_FLAT);
  EXPECT_EQ(sloped.colour, 6);
  EXPECT_EQ(sloped.texture, "beton");
  ExpectPoint(definition_.faces[1].points[2], {0, 1, 2.0});
  EXPECT_EQ(definition_.faces[1].texture, "");
}

TEST_F(StairFacesTest, APointEqualToTheNextIsDroppedWithItsEdgeFlag) {
  // The third point repeats the fourth; the last repeats the first (cyclic).
  const Point2D points[6] = {{0, 0}, {1, 0}, {1, 1}, {1, 1}, {0, 1}, {0, 0}};
  const BYTE flags[6] = {1, 1, 0, 1, 1, 0};
  definition_.AddHorizontalPolygon(points, 6, flags, 0.4, 2, "");
  ASSERT_EQ(definition_.faces.size(), 1u);
  const StairFace& face = definition_.faces[0];
  ASSERT_EQ(face.points.size(), 4u);
  EXPECT_EQ(face.edgeVisible, (std::vector<BYTE>{1, 1, 1, 1}));
  EXPECT_EQ(face.points[3].z, 0.4);
  EXPECT_EQ(face.kind, STAIR_FACE_KIND_POLYGON);
}

TEST_F(StairFacesTest, APlanarPolygonIsOneFaceAndATwistedOneAFanOrKeptWhole) {
  // A flat pentagon tilted out of the plan is one face.
  const Point3D flat[5] = {{0, 0, 0}, {2, 0, 0}, {2, 1, 1}, {1, 2, 2}, {0, 1, 1}};
  const BYTE flags[5] = {1, 1, 1, 1, 1};
  EXPECT_EQ(definition_.AddPolygonOrFan(flat, flags, 5, 3, "t"), 1);
  ASSERT_EQ(definition_.faces.size(), 1u);
  EXPECT_EQ(definition_.faces[0].points.size(), 5u);
  EXPECT_EQ(definition_.faces[0].kind, STAIR_FACE_KIND_POLYGON);

  // A twisted pentagon: three triangles (v0, v1, v2), (v0, v2, v3), (v0, v3, v4). The first edge shows only on the
  // first triangle, the last only on the last, the middle edge i + 1 on each.
  definition_.FreeFaces();
  const Point3D twisted[5] = {{0, 0, 0}, {2, 0, 0}, {2, 1, 1}, {1, 2, 0}, {0, 1, 1}};
  const BYTE edges[5] = {1, 1, 0, 1, 1};
  EXPECT_EQ(definition_.AddPolygonOrFan(twisted, edges, 5, 3, "t"), 3);
  ASSERT_EQ(definition_.faces.size(), 3u);
  EXPECT_EQ(definition_.faces[0].edgeVisible, (std::vector<BYTE>{1, 1, 0}));
  EXPECT_EQ(definition_.faces[1].edgeVisible, (std::vector<BYTE>{0, 0, 0}));
  EXPECT_EQ(definition_.faces[2].edgeVisible, (std::vector<BYTE>{0, 1, 1}));
  ExpectPoint(definition_.faces[1].points[1], twisted[2]);
  ExpectPoint(definition_.faces[1].points[2], twisted[3]);
  for (const StairFace& face : definition_.faces) EXPECT_EQ(face.kind, STAIR_FACE_KIND_FLAT);

  // AddPolygonFace keeps the twisted polygon whole as one polygon face.
  definition_.FreeFaces();
  definition_.AddPolygonFace(twisted, edges, 5, 3, "t");
  ASSERT_EQ(definition_.faces.size(), 1u);
  EXPECT_EQ(definition_.faces[0].points.size(), 5u);
  EXPECT_EQ(definition_.faces[0].kind, STAIR_FACE_KIND_POLYGON);
}

TEST_F(StairFacesTest, AFaceWithACoordinateThatIsNotFiniteIsNotAdded) {
  const double inf = std::numeric_limits<double>::infinity();
  const BYTE flags[4] = {1, 1, 1, 1};
  definition_.AddVerticalQuad({0, 0}, {inf, 0}, flags, 0, 0, 1, 1, 1, "");
  const Point3D points[3] = {{0, 0, 0}, {1, 0, std::nan("")}, {0, 1, 0}};
  EXPECT_EQ(definition_.AddPolygon3D(points, flags, 3, 1, ""), nullptr);
  definition_.AddPolygonFace(points, flags, 3, 1, "");
  EXPECT_TRUE(definition_.faces.empty());
  // Nor do the walking surfaces and pick points that the 3D preview measures.
  const Point2D plan[3] = {{0, 0}, {1, 0}, {0, inf}};
  definition_.AddFacePolygon(plan, 3, 0.0, nullptr);
  definition_.AddFace(points, 3, nullptr);
  definition_.AddFaceFan(points, 3, nullptr);
  definition_.AddEdgePoint({0, 0, inf}, 1.0, nullptr, 0);
  EXPECT_TRUE(definition_.planePolygons.empty());
  EXPECT_TRUE(definition_.pickPoints.empty());
}

TEST_F(StairFacesTest, WalkingSurfacesKeepTheirOutlineWidenedAndTheirPlane) {
  const Point2D square[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  definition_.AddFacePolygon(square, 4, 0.5, nullptr);
  ASSERT_EQ(definition_.planePolygons.size(), 1u);
  const StairPlanePolygon& flat = definition_.planePolygons[0];
  EXPECT_EQ(flat.horizontal, 1);
  EXPECT_EQ(flat.z, 0.5);
  ASSERT_EQ(flat.widened.size(), 4u);
  EXPECT_NEAR(std::fabs(std::fabs(flat.widened[0].x - 0.5) - 0.5), 0.3, 1e-9);  // moved 0.3 off the square
  // A sloped quad rising along x: its plane z = x / 2 through its first three points.
  const Point3D slope[5] = {{0, 0, 0}, {0, 0, 0}, {2, 0, 1}, {2, 1, 1}, {0, 1, 0}};
  definition_.AddFaceFan(slope, 5, nullptr);
  ASSERT_EQ(definition_.planePolygons.size(), 2u);
  const StairPlanePolygon& sloped = definition_.planePolygons[1];
  EXPECT_EQ(sloped.outline.size(), 4u);
  const Plane3D& plane = sloped.plane;
  EXPECT_NEAR(plane.a * 2 + plane.b * 1 + plane.c * 1 + plane.d, 0.0, 1e-9);
  EXPECT_NEAR(plane.a * plane.a + plane.b * plane.b + plane.c * plane.c, 1.0, 1e-9);
  EXPECT_NEAR(plane.b, 0.0, 1e-9);
  // A twisted one is kept as its fan triangles.
  const Point3D twisted[4] = {{0, 0, 0}, {2, 0, 1}, {2, 1, 0}, {0, 1, 1}};
  definition_.AddFaceFan(twisted, 4, nullptr);
  EXPECT_EQ(definition_.planePolygons.size(), 4u);
}

TEST_F(StairFacesTest, ARebuildRaisesShiftsAndTurnsTheFaces) {
  definition_.stairElevation = 0.2;
  definition_.shiftX = 1;
  definition_.planAngle = 90;
  const BYTE flags[4] = {1, 1, 1, 1};
  definition_.AddVerticalQuadEven({0, 0}, {1, 0}, flags, 0, 1, 1, "");
  definition_.RebuildFaces(true);
  EXPECT_TRUE(definition_.faces.empty()) << "the rebuild starts afresh";
  // What the areas would add is raised by the elevation, shifted and then turned.
  definition_.AddVerticalQuadEven({0, 0}, {1, 0}, flags, 0, 1, 1, "");
  definition_.AddFaceSeparator();
  for (Point3D& p : definition_.faces[0].points) p.z += definition_.stairElevation;
  definition_.ShiftFaces();
  definition_.RotateFaces();
  ExpectPoint(definition_.faces[0].points[0], {0, 1, 0.2});
  ExpectPoint(definition_.faces[0].points[2], {0, 2, 1.2});
  EXPECT_TRUE(definition_.faces[1].points.empty());
}
