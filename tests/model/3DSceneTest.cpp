// The render scene as objects fill it: groups, face numbers, the lift, quads, repeated vertices and face holes.
#include <gtest/gtest.h>

#include "foundation/ColourPalette.h"
#include "model/3DScene.h"

namespace {

void ExpectPoint(const Point3D& p, double x, double y, double z) {
  EXPECT_NEAR(p.x, x, 1e-12);
  EXPECT_NEAR(p.y, y, 1e-12);
  EXPECT_NEAR(p.z, z, 1e-12);
}

TEST(C3DScene, AQuadBetweenTwoPlanPointsStandsOnTheLift) {
  C3DScene scene(0);
  scene.m_lift = 2.8;
  scene.BeginGroup();
  C3DFace* face = C3DFace::MakeQuad("tugla.bmp", Point2D{0, 0}, Point2D{4, 0}, 0, 3, &scene, 12);
  ASSERT_NE(face, nullptr);
  ASSERT_EQ(face->m_vertices.size(), 4u);
  ExpectPoint(face->m_vertices[0], 0, 0, 2.8);
  ExpectPoint(face->m_vertices[1], 4, 0, 2.8);
  ExpectPoint(face->m_vertices[2], 4, 0, 5.8);
  ExpectPoint(face->m_vertices[3], 0, 0, 5.8);
  EXPECT_EQ(face->m_rectangular, 1);
  EXPECT_EQ(face->m_textureName, "tugla.bmp");
  BYTE r = 0, g = 0, b = 0;
  ColorIndexToRGB(12, r, g, b);
  EXPECT_EQ(face->m_red, r);
  EXPECT_EQ(face->m_green, g);
  EXPECT_EQ(face->m_blue, b);
}

TEST(C3DScene, FacesAreNumberedInTurnAndGoToTheCurrentGroup) {
  C3DScene scene(2);
  EXPECT_EQ(scene.BeginGroup(), 1);
  scene.AddFace(C3DFace::Create(3), nullptr, false);
  EXPECT_EQ(scene.BeginGroup(), 2);
  C3DFace* second = scene.AddFace(C3DFace::Create(3), "", true);
  ASSERT_EQ(scene.GetGroups().size(), 2u);
  EXPECT_EQ(scene.GetGroups()[0]->m_faces.size(), 1u);
  EXPECT_EQ(scene.GetGroups()[1]->m_faces.size(), 1u);
  EXPECT_EQ(scene.GetGroups()[0]->m_faces[0]->m_id, 1);
  EXPECT_EQ(second->m_id, 2);
  EXPECT_TRUE(second->m_textureName.empty());
}

TEST(C3DScene, RepeatedVerticesGoOnlyInTheRayTracedMode) {
  for (int32_t mode : {0, 1, 2}) {
    C3DScene scene(mode);
    scene.BeginGroup();
    std::unique_ptr<C3DFace> face = C3DFace::Create(5);
    face->m_vertices = {{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 0, 0}};
    C3DFace* added = scene.AddFace(std::move(face), nullptr, false);
    EXPECT_EQ(added->m_vertices.size(), mode == 0 ? 3u : 5u) << mode;
  }
}

TEST(C3DScene, HolesGoWithTheirFaceAndAreNotLifted) {
  C3DScene scene(0);
  scene.m_lift = 2;
  std::unique_ptr<C3DFace> face = C3DFace::Create(3);
  face->m_vertices[1] = Point3D{1, 0, 0};
  face->m_vertices[2] = Point3D{0, 1, 0};
  std::unique_ptr<C3DFaceHole> hole = CreateFaceHole(3);
  EXPECT_EQ(hole->m_rectangular, 0);
  hole->m_vertices[0].z = 0.5;
  AddFaceHole(std::move(hole), face.get());
  AddFaceHole(nullptr, face.get());
  C3DFace* added = scene.AddFace(std::move(face), nullptr, true);
  ASSERT_EQ(added->m_holes.size(), 1u);
  EXPECT_DOUBLE_EQ(added->m_holes[0]->m_vertices[0].z, 0.5);
  EXPECT_DOUBLE_EQ(added->m_vertices[0].z, 2);
}

}  // namespace
