// The preparation passes of a render scene on hand-made scenes: planes, drop axes, front faces of closed solids,
// faces that two solids share, texture axes and the line-and-box test.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "model/3DScene.h"
#include "model/ObjectSettings.h"
#include "tests/model/ProjectGlobals.h"

namespace {

C3DFace* AddPreparedFace(C3DScene& scene, std::vector<Point3D> vertices, BYTE rectangular = 1) {
  auto face = C3DFace::Create(static_cast<int32_t>(vertices.size()));
  face->m_vertices = std::move(vertices);
  face->m_rectangular = rectangular;
  return scene.AddFace(std::move(face), nullptr, false);
}

// The six faces of the box from lo to hi as one object group.
std::vector<C3DFace*> AddPreparedBox(C3DScene& scene, Point3D lo, Point3D hi, BYTE closed, BYTE rectangular = 1) {
  scene.BeginGroup();
  scene.GetCurrentGroup()->m_closed = closed;
  const double x0 = lo.x, y0 = lo.y, z0 = lo.z, x1 = hi.x, y1 = hi.y, z1 = hi.z;
  return {
      AddPreparedFace(scene, {{x0, y0, z0}, {x1, y0, z0}, {x1, y1, z0}, {x0, y1, z0}}, rectangular),  // bottom
      AddPreparedFace(scene, {{x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}}, rectangular),  // top
      AddPreparedFace(scene, {{x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1}}, rectangular),  // y = y0
      AddPreparedFace(scene, {{x0, y1, z0}, {x1, y1, z0}, {x1, y1, z1}, {x0, y1, z1}}, rectangular),  // y = y1
      AddPreparedFace(scene, {{x0, y0, z0}, {x0, y1, z0}, {x0, y1, z1}, {x0, y0, z1}}, rectangular),  // x = x0
      AddPreparedFace(scene, {{x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}, {x1, y0, z1}}, rectangular),  // x = x1
  };
}

class ScenePreparation : public ::testing::Test {
 protected:
  void SetUp() override {
    orv::testing::MakeProjectGlobals();
    // The eye at (5, -6, 4) looking towards the origin's side: turned about z so that +y points at the unit cube.
    CRenderSettings& s = g_objectSettings->m_render;
    s.m_cameraX = 5;
    s.m_cameraY = -6;
    s.m_cameraZ = 4;
    s.m_angleAboutX = -25;
    s.m_angleAboutZ = 35;
    s.m_night = 1;  // no sun, so the light list is empty
  }
  void TearDown() override { orv::testing::DropProjectGlobals(); }
};

TEST_F(ScenePreparation, APlaneComesFromTheFirstTripleThatSpansOne) {
  C3DFace face;
  face.m_vertices = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 1, 0}};
  face.m_id = 5;
  face.ComputePlane();
  EXPECT_EQ(face.m_id, 5);
  // (0, 1, 2) is a line; (0, 1, 3) gives the normal (1, 0, 0) x (2, 1, 0) = (0, 0, 1).
  EXPECT_NEAR(face.m_plane[0], 0, 1e-12);
  EXPECT_NEAR(face.m_plane[1], 0, 1e-12);
  EXPECT_NEAR(face.m_plane[2], 1, 1e-12);
  EXPECT_NEAR(face.m_plane[3], 0, 1e-12);

  C3DFace line;
  line.m_vertices = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
  line.ComputePlane();
  EXPECT_EQ(line.m_id, -1);
  C3DFace two;
  two.m_vertices = {{0, 0, 0}, {1, 0, 0}};
  two.ComputePlane();
  EXPECT_EQ(two.m_id, -1);
}

TEST_F(ScenePreparation, ADownwardNormalIsScaledUpAndStaysAUnitNormal) {
  C3DFace face;
  face.m_vertices = {{0, 0, 2}, {0, 1, 2}, {1, 1, 2}};  // (0, 1, 0) x (1, 1, 0) = (0, 0, -1)
  face.ComputePlane();
  EXPECT_NEAR(face.m_plane[2], -1, 1e-12);
  EXPECT_NEAR(face.m_plane[3], 2, 1e-12);
}

TEST_F(ScenePreparation, TheDropAxisIsTheNormalsLargestComponent) {
  struct Case {
    double a, b, c;
    BYTE axis;
    Point2D first;  // the projection of (1, 2, 3)
  };
  const Case cases[] = {
      {1, 0, 0, 0, {2, 3}},       {0, 1, 0, 1, {1, 3}},     {0, 0, 1, 2, {1, 2}},    {0, 0, -1, 2, {1, 2}},
      {0.6, 0.8, 0, 1, {1, 3}},   {0.6, 0, 0.8, 2, {1, 2}}, {0, 0.6, 0.8, 2, {1, 2}}, {0.7071, 0.7071, 0, 0, {2, 3}},
      {-0.8, 0.6, 0, 0, {2, 3}},  {0.5, 0.6, 0.62, 2, {1, 2}},
  };
  for (const Case& c : cases) {
    C3DFace face;
    face.m_vertices = {{1, 2, 3}};
    face.m_plane[0] = c.a;
    face.m_plane[1] = c.b;
    face.m_plane[2] = c.c;
    face.Project(false);
    EXPECT_EQ(face.m_dropAxis, c.axis) << c.a << " " << c.b << " " << c.c;
    ASSERT_EQ(face.m_projected.size(), 1u);
    EXPECT_EQ(face.m_projected[0].x, c.first.x);
    EXPECT_EQ(face.m_projected[0].y, c.first.y);
  }
  Point2D unchanged{7, 8};
  ProjectPoint(3, Point3D{1, 2, 3}, unchanged);
  EXPECT_EQ(unchanged.x, 7);
  EXPECT_EQ(unchanged.y, 8);
}

TEST_F(ScenePreparation, AClosedCubeKeepsTheThreeFacesTurnedToTheEye) {
  for (BYTE rectangular : {0, 1}) {
    C3DScene scene(0);
    const std::vector<C3DFace*> faces = AddPreparedBox(scene, {0, 0, 0}, {1, 1, 1}, 1, rectangular);
    scene.Prepare();
    const C3DObjectGroup& group = *scene.GetGroups()[0];
    // From (5, -6, 4) the top, the y = 0 side and the x = 1 side face the eye.
    ASSERT_EQ(group.m_frontFaces.size(), 3u) << int(rectangular);
    EXPECT_EQ(group.m_frontFaces[0], faces[1]);
    EXPECT_EQ(group.m_frontFaces[1], faces[2]);
    EXPECT_EQ(group.m_frontFaces[2], faces[5]);
    EXPECT_EQ(group.m_shadowFaces.size(), 6u);
  }
}

TEST_F(ScenePreparation, AnOpenGroupAndApproximateShadowsKeepTheirLists) {
  {
    C3DScene scene(0);
    AddPreparedBox(scene, {0, 0, 0}, {1, 1, 1}, 0);
    scene.Prepare();
    EXPECT_EQ(scene.GetGroups()[0]->m_frontFaces.size(), 6u);
  }
  g_objectSettings->m_render.m_approximateShadows = 1;
  C3DScene scene(0);
  AddPreparedBox(scene, {0, 0, 0}, {1, 1, 1}, 1);
  scene.Prepare();
  EXPECT_EQ(scene.GetGroups()[0]->m_frontFaces.size(), 3u);
  EXPECT_EQ(scene.GetGroups()[0]->m_shadowFaces, scene.GetGroups()[0]->m_frontFaces);
}

TEST_F(ScenePreparation, EyeSideNormalsPointToTheEye) {
  C3DScene scene(0);
  const std::vector<C3DFace*> faces = AddPreparedBox(scene, {0, 0, 0}, {1, 1, 1}, 1);
  scene.Prepare();
  for (C3DFace* face : faces) {
    const Point3D& v = face->m_vertices[0];  // relative to the eye now
    const Point3D& n = face->m_eyeNormal;
    EXPECT_LE(v.x * n.x + v.y * n.y + v.z * n.z, 1e-7);
  }
}

TEST_F(ScenePreparation, TwoSmallClosedSolidsLoseTheFaceTheyShare) {
  struct Case {
    int extraFaces;
    BYTE closedA, closedB;
    bool removedA, removedB;
  };
  const Case cases[] = {
      {0, 1, 1, true, true}, {0, 1, 0, true, false}, {0, 0, 0, false, false}, {25, 1, 1, false, false},
  };
  for (const Case& c : cases) {
    C3DScene scene(0);
    const std::vector<C3DFace*> a = AddPreparedBox(scene, {0, 0, 0}, {1, 1, 1}, c.closedA);
    // 24 extra faces make 30 in the group, still compared; 25 make 31.
    for (int i = 0; i < c.extraFaces; ++i)
      AddPreparedFace(scene, {{-5.0 - i, 0, 0}, {-4.5 - i, 0, 0}, {-4.5 - i, 0, 1}, {-5.0 - i, 0, 1}});
    const std::vector<C3DFace*> b = AddPreparedBox(scene, {1, 0, 0}, {2, 1, 1}, c.closedB);
    scene.Prepare();
    // a's x = 1 side lies on b's x = 1 side.
    EXPECT_EQ(a[5]->m_id == -1, c.removedA) << c.extraFaces << " " << int(c.closedA) << int(c.closedB);
    EXPECT_EQ(b[4]->m_id == -1, c.removedB) << c.extraFaces << " " << int(c.closedA) << int(c.closedB);
    EXPECT_NE(a[4]->m_id, -1);
  }
  {
    C3DScene scene(0);
    const std::vector<C3DFace*> a = AddPreparedBox(scene, {0, 0, 0}, {1, 1, 1}, 1);
    for (int i = 0; i < 24; ++i)
      AddPreparedFace(scene, {{-5.0 - i, 0, 0}, {-4.5 - i, 0, 0}, {-4.5 - i, 0, 1}, {-5.0 - i, 0, 1}});
    const std::vector<C3DFace*> b = AddPreparedBox(scene, {1, 0, 0}, {2, 1, 1}, 1);
    scene.Prepare();
    EXPECT_EQ(a[5]->m_id, -1) << "30 faces are compared";
    EXPECT_EQ(b[4]->m_id, -1);
  }
}

TEST_F(ScenePreparation, FacesCoincideWhateverTheirVertexOrder) {
  C3DFace a, b, c;
  a.m_vertices = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}};
  b.m_vertices = {{1, 0, 1.00005}, {0, 0, 0}, {1, 0, 0}};
  c.m_vertices = {{1, 0, 1.001}, {0, 0, 0}, {1, 0, 0}};
  EXPECT_TRUE(FacesCoincide(a, b));
  EXPECT_FALSE(FacesCoincide(a, c));
  EXPECT_FALSE(FacesCoincide(a, a));
  C3DFace d;
  d.m_vertices = {{0, 0, 0}, {1, 0, 0}};
  EXPECT_FALSE(FacesCoincide(a, d));
}

TEST_F(ScenePreparation, TextureAxesAreAUnitUAndUTurnedAboutTheNormal) {
  // The axes pass only asks whether a face has a texture; it never reads one.
  int notATexture = 0;
  auto* texture = reinterpret_cast<CTexture*>(&notATexture);
  C3DScene scene(0);
  scene.BeginGroup();
  const std::vector<std::vector<Point3D>> shapes = {
      {{0, 0, 0}, {3, 0, 0}, {3, 0, 2}, {0, 0, 2}},
      {{0, 0, 0}, {0, 4, 0}, {-2, 4, 0}},
      {{1, 1, 0}, {2, 2, 1}, {1, 3, 1}},
  };
  std::vector<C3DFace*> faces;
  for (const auto& shape : shapes) {
    C3DFace* face = AddPreparedFace(scene, shape, 0);
    face->m_texture = texture;
    face->m_textureU = Point3D{shape[1].x - shape[0].x, shape[1].y - shape[0].y, shape[1].z - shape[0].z};
    faces.push_back(face);
  }
  scene.Prepare();
  for (C3DFace* face : faces) {
    const Point3D& u = face->m_textureU;
    const Point3D& v = face->m_textureV;
    const double n[3] = {face->m_plane[0], face->m_plane[1], face->m_plane[2]};
    EXPECT_NEAR(u.Length(), 1, 1e-12);
    // v = n x u: a quarter turn of u about n, right-handed.
    EXPECT_NEAR(v.x, n[1] * u.z - n[2] * u.y, 1e-9);
    EXPECT_NEAR(v.y, n[2] * u.x - n[0] * u.z, 1e-9);
    EXPECT_NEAR(v.z, n[0] * u.y - n[1] * u.x, 1e-9);
  }
}

TEST(SceneLineHitsBox, CasesAlongAndAcrossTheAxes) {
  struct Case {
    Point3D d, lo, hi;
    bool hits;
  };
  const Case cases[] = {
      {{1, 0.1, 0.1}, {2, -1, -1}, {3, 1, 1}, true},     // through the x = min face
      {{-1, 0.1, 0.1}, {2, -1, -1}, {3, 1, 1}, true},    // the line runs both ways
      {{1, 5, 0}, {2, -1, -1}, {3, 1, 1}, false},        // passes beside
      {{0, 1, 0.1}, {-1, 2, -1}, {1, 3, 1}, true},       // parallel to x, within its x range: the y faces
      {{0, 1, 0.1}, {0.5, 2, -1}, {1, 3, 1}, false},     // parallel to x, beside the box
      {{0, 0, 1}, {-1, -1, 2}, {1, 1, 3}, true},         // straight up through the z = min face
      {{0.1, 0.1, 0}, {-1, -1, -1}, {1, 1, 1}, false},   // no z part: never
      {{1, 0, 0}, {2, 0, -1}, {3, 1, 1}, false},         // along the box's y = min face: not strictly inside
      {{0, 0, 1}, {-1, -1, -3}, {1, 1, -2}, true},       // below the origin, the line's other way
  };
  for (const Case& c : cases)
    EXPECT_EQ(LineHitsBox(c.d, c.lo, c.hi), c.hits) << c.d.x << " " << c.d.y << " " << c.d.z;
}

TEST(SceneRayHitsPlane, OnlyAheadOfTheOrigin) {
  const double plane[4] = {0, 0, 1, -2};  // z = 2
  Point3D hit{};
  EXPECT_TRUE(RayHitsPlane(Ray3D{{1, 1, 0}, {0, 0, 1}}, plane, hit));
  EXPECT_DOUBLE_EQ(hit.z, 2);
  EXPECT_FALSE(RayHitsPlane(Ray3D{{1, 1, 0}, {0, 0, -1}}, plane, hit));
  EXPECT_FALSE(RayHitsPlane(Ray3D{{1, 1, 0}, {1, 0, 0}}, plane, hit));
}

}  // namespace
