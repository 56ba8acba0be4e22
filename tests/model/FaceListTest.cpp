// The section face list as objects fill it: groups, numbering, the lift of the base z and vertical quads.
#include <gtest/gtest.h>

#include "model/FaceList.h"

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
}  // namespace
