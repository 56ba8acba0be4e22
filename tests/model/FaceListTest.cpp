// The section face list as objects fill it: groups, numbering, the lift of the base z, vertical quads, holes and
// band prisms.
#include <gtest/gtest.h>

#include "model/FaceList.h"

#include "foundation/Clipping.h"
#include "foundation/LinkedList.h"

namespace {

TEST(CFaceList, AQuadIsNumberedLiftedAndOwnedByTheCurrentGroup) {
  CFaceList list;
  list.m_baseZ = 3.0;
  EXPECT_EQ(list.AddGroup(), 1);
  CFacePolygon* face = list.AddQuad(Point2D{1, 2}, Point2D{4, 6}, 0, 2.5);
  ASSERT_EQ(face->m_vertices.size(), 4u);
  const Point3D expected[4] = {{1, 2, 3}, {4, 6, 3}, {4, 6, 5.5}, {1, 2, 5.5}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_DOUBLE_EQ(face->m_vertices[i].x, expected[i].x);
    EXPECT_DOUBLE_EQ(face->m_vertices[i].y, expected[i].y);
    EXPECT_DOUBLE_EQ(face->m_vertices[i].z, expected[i].z);
  }
  EXPECT_EQ(face->m_number, 1);
  EXPECT_EQ(face->m_owner, list.GetCurrentGroup());
  EXPECT_EQ(face->m_edgeFlags, std::vector<BYTE>(4, 1));
}

TEST(CFaceList, AGivenNumberStaysAndAnUnliftedFaceKeepsItsHeights) {
  CFaceList list;
  list.m_baseZ = 10;
  list.AddGroup();
  EXPECT_EQ(list.AddQuad(Point2D{0, 0}, Point2D{1, 0}, 0, 1, 77)->m_number, 77);
  std::unique_ptr<CFacePolygon> face = CFacePolygon::Create(3);
  face->m_vertices[2].z = 4;
  CFacePolygon* added = list.AddFace(std::move(face), false);
  EXPECT_EQ(added->m_number, 1);
  EXPECT_DOUBLE_EQ(added->m_vertices[2].z, 4);
  list.AddGroup();
  list.AddFace(CFacePolygon::Create(3), true);
  ASSERT_EQ(list.GetGroups().size(), 2u);
  EXPECT_EQ(list.GetGroups()[0]->m_faces.size(), 2u);
  EXPECT_EQ(list.GetGroups()[1]->m_faces.size(), 1u);
  EXPECT_EQ(list.GetGroups()[1]->m_hatchClass, 15);
  EXPECT_EQ(list.GetGroups()[1]->m_mergeClass, 15);
}

TEST(CFaceList, ANewListTakesEveryKind) {
  CFaceList list;
  EXPECT_EQ(list.m_switches.columns, 1);
  EXPECT_EQ(list.m_switches.beams, 1);
  EXPECT_EQ(list.m_switches.foundations, 1);
  EXPECT_TRUE(list.GetGroups().empty());
}
TEST(CFaceList, AHoleIsLiftedWhenAttachedWithTheListAndNeverByTheFaceThatTakesItLater) {
  CFaceList list;
  list.m_baseZ = 2;
  std::unique_ptr<CFacePolygon> face = CFacePolygon::Create(0);
  for (const Point3D& p : {Point3D{0, 0, 1}, Point3D{4, 0, 1}, Point3D{4, 4, 1}}) face->AddVertex(p);
  EXPECT_EQ(face->m_edgeFlags, std::vector<BYTE>(3, 1));
  std::unique_ptr<CFaceContour> lifted = CreateFaceContour(2);
  lifted->m_points[1] = Point3D{1, 1, 1};
  std::unique_ptr<CFaceContour> kept = CreateFaceContour(1);
  kept->m_points[0].z = 1;
  CFacePolygon* raw = face.get();
  AddFaceContour(std::move(lifted), raw, &list);
  AddFaceContour(std::move(kept), raw, nullptr);
  list.AddFace(std::move(face), true);
  ASSERT_EQ(raw->m_holes.size(), 2u);
  EXPECT_EQ(raw->m_holes[0]->m_owner, raw);
  EXPECT_DOUBLE_EQ(raw->m_holes[0]->m_points[1].z, 3);
  EXPECT_DOUBLE_EQ(raw->m_holes[1]->m_points[0].z, 1);
  EXPECT_DOUBLE_EQ(raw->m_vertices[2].z, 3);
}

TEST(CFaceList, ABandPrismHangsFromTheBaseWithFourSidesAndTwoCaps) {
  CFaceList list;
  list.m_baseZ = 5;
  list.AddGroup();
  CLinkedList segments;
  segments.Append(new TaggedSegment{{{0, 0}, {4, 0}}, 0, 0});
  list.AddBandPrisms(&segments, 0.2, 0.3);
  delete static_cast<TaggedSegment*>(segments.RemoveHead());
  const auto& faces = list.GetCurrentGroup()->m_faces;
  ASSERT_EQ(faces.size(), 6u);
  double low = 1e9, high = -1e9, minY = 1e9, maxY = -1e9;
  for (const auto& face : faces)
    for (const Point3D& v : face->m_vertices) {
      low = std::min(low, v.z);
      high = std::max(high, v.z);
      minY = std::min(minY, v.y);
      maxY = std::max(maxY, v.y);
    }
  EXPECT_DOUBLE_EQ(low, 4.7);
  EXPECT_DOUBLE_EQ(high, 5);
  EXPECT_DOUBLE_EQ(minY, -0.1);
  EXPECT_DOUBLE_EQ(maxY, 0.1);
  for (size_t k : {4u, 5u}) EXPECT_EQ(faces[k]->m_vertices.size(), 4u);
}

}  // namespace
