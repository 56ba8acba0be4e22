// The render scene as objects fill it: storeys and groups, face numbers, the lift, quads, repeated vertices, texture
// axes, face holes, the sun and the light table, and the scene made from a section's face list.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "foundation/ColourPalette.h"
#include "model/3DScene.h"
#include "model/FaceList.h"
#include "model/ObjectSettings.h"
#include "tests/model/ProjectGlobals.h"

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

// A texture stand-in: the scene only passes the pointer on.
struct FakeTextureSlot {
  int unused = 0;
};

class FakeSceneTextures : public CSceneTextureServices {
 public:
  CTexture* FindTexture(C3DScene&, LPCSTR name) override {
    asked.push_back(name);
    return std::string(name) == "yok.bmp" ? nullptr : reinterpret_cast<CTexture*>(&slot);
  }
  bool IsSeeThrough(const CTexture*) const override { return seeThrough; }
  FakeTextureSlot slot;
  std::vector<std::string> asked;
  bool seeThrough = false;
};

class SceneTextures : public ::testing::Test {
 protected:
  void SetUp() override { SetSceneTextureServices(&textures_); }
  void TearDown() override { SetSceneTextureServices(nullptr); }
  FakeSceneTextures textures_;
};

TEST(C3DScene, NewFacesAndHolesHaveTheirVerticesAtTheOrigin) {
  std::unique_ptr<C3DFace> face = C3DFace::Create(5);
  std::unique_ptr<C3DFaceHole> hole = CreateFaceHole(3);
  for (const Point3D& v : face->m_vertices) ExpectPoint(v, 0, 0, 0);
  for (const Point3D& v : hole->m_vertices) ExpectPoint(v, 0, 0, 0);
  EXPECT_TRUE(C3DFace::Create(0)->m_vertices.empty());
  EXPECT_EQ(face->m_id, 0);
  EXPECT_EQ(face->m_dropAxis, 3);
  ExpectPoint(face->m_textureOrigin, 1, 0, 0);
  ExpectPoint(face->m_textureU, 1, 0, 0);
  ExpectPoint(face->m_textureV, 0, 1, 0);
}

TEST(C3DScene, RepeatedVerticesLeaveTheLastOfARunAndAClosingRepeatLosesTheFirst) {
  const Point3D a{0, 0, 0}, b{1, 0, 0}, c{1, 1, 0};
  struct Case {
    std::vector<Point3D> given, kept;
  };
  const Case cases[] = {{{a, b, b, c}, {a, b, c}}, {{a, b, c, a}, {b, c, a}}, {{a, b, c}, {a, b, c}}};
  for (const Case& k : cases) {
    C3DScene scene(0);
    std::unique_ptr<C3DFace> face = C3DFace::Create(0);
    face->m_vertices = k.given;
    C3DFace* added = scene.AddFace(std::move(face), nullptr, false);
    ASSERT_EQ(added->m_vertices.size(), k.kept.size());
    for (size_t i = 0; i < k.kept.size(); ++i) ExpectPoint(added->m_vertices[i], k.kept[i].x, k.kept[i].y, k.kept[i].z);
  }
}

TEST_F(SceneTextures, ATexturedFaceTakesItsUAxisFromTheFirstVertexThatDiffers) {
  C3DScene scene(0);
  scene.BeginGroup();
  std::unique_ptr<C3DFace> face = C3DFace::Create(0);
  // Vertices equal within the tolerance count as one: only the mode-0 clean-up keeps the last of a run, so the
  // OpenGL scene sees them all.
  C3DScene opengl(2);
  opengl.BeginGroup();
  face->m_vertices = {{1, 1, 0}, {1, 1, 1e-9}, {4, 1, 0}, {4, 1, 2}};
  C3DFace* added = opengl.AddFace(std::move(face), "tugla.bmp", false);
  ASSERT_NE(added->m_texture, nullptr);
  ExpectPoint(added->m_textureOrigin, 1, 1, 0);
  ExpectPoint(added->m_textureU, 3, 0, 0);
  EXPECT_EQ(added->m_id, 1);
  EXPECT_EQ(added->m_transparent, 0);

  std::unique_ptr<C3DFace> point = C3DFace::Create(3);
  for (Point3D& v : point->m_vertices) v = Point3D{2, 2, 2};
  C3DFace* disabled = opengl.AddFace(std::move(point), "tugla.bmp", false);
  EXPECT_EQ(disabled->m_id, -1);
  EXPECT_EQ(disabled->m_texture, nullptr);

  // Axes the object set itself stay.
  std::unique_ptr<C3DFace> own = C3DFace::Create(4);
  own->m_vertices = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}};
  own->m_ownTextureAxes = 1;
  own->m_textureU = Point3D{0, 0, 7};
  C3DFace* kept = opengl.AddFace(std::move(own), "tugla.bmp", false);
  ExpectPoint(kept->m_textureU, 0, 0, 7);
  ExpectPoint(kept->m_textureOrigin, 1, 0, 0);

  // A missing texture leaves the face untextured and its axes as they were.
  C3DFace* plain = opengl.AddFace(C3DFace::Create(3), "yok.bmp", false);
  EXPECT_EQ(plain->m_texture, nullptr);
  EXPECT_EQ(plain->m_id, 4);
  EXPECT_EQ(plain->m_textureName, "yok.bmp");
}

TEST_F(SceneTextures, ASeeThroughTextureMakesTheFaceLetLightThrough) {
  C3DScene scene(0);
  textures_.seeThrough = true;
  C3DFace* glass = C3DFace::MakeQuad("cam.bmp", {0, 0}, {1, 0}, 0, 1, &scene, 1);
  EXPECT_EQ(glass->m_transparent, 1);
  textures_.seeThrough = false;
  C3DFace* brick = C3DFace::MakeQuad("tugla.bmp", {0, 0}, {1, 0}, 0, 1, &scene, 1);
  EXPECT_EQ(brick->m_transparent, 0);
  C3DFace* none = C3DFace::MakeQuad(nullptr, {0, 0}, {1, 0}, 0, 1, &scene, 1);
  EXPECT_EQ(none->m_texture, nullptr);
  EXPECT_EQ(textures_.asked, (std::vector<std::string>{"cam.bmp", "tugla.bmp"}));
}

TEST(C3DScene, TheSunStandsAlongTheSettingsAnglesUnlessItIsNight) {
  orv::testing::MakeProjectGlobals();
  struct Case {
    int32_t mode;
    BYTE night;
    bool sun;
    Point3D at;
  };
  const Case cases[] = {
      {0, 0, true, {3535.53, -6123.72, 7071.07}},
      {1, 0, true, {3535.53, -6123.72, 7071.07}},
      {2, 0, true, {70.7107, -122.474, -141.421}},
      {0, 1, false, {}},
      {2, 1, false, {}},
  };
  for (const Case& c : cases) {
    g_objectSettings->m_render.m_night = c.night;
    C3DScene scene(c.mode);
    ASSERT_EQ(scene.GetLights().size(), c.sun ? 1u : 0u) << c.mode;
    EXPECT_EQ(scene.m_night, c.night);
    if (!c.sun) continue;
    const C3DLight& sun = *scene.GetLights()[0];
    EXPECT_NEAR(sun.m_position.x, c.at.x, 0.01) << c.mode;
    EXPECT_NEAR(sun.m_position.y, c.at.y, 0.01) << c.mode;
    EXPECT_NEAR(sun.m_position.z, c.at.z, 0.01) << c.mode;
    EXPECT_EQ(sun.m_type, LIGHT_POINT);
    EXPECT_EQ(sun.m_id, 0);
    EXPECT_DOUBLE_EQ(sun.m_reach, 1e10);
    EXPECT_DOUBLE_EQ(sun.m_cutOff, 2e10);
    EXPECT_DOUBLE_EQ(sun.m_red, 0.9);
  }
  g_objectSettings->m_render.m_night = 0;
  orv::testing::DropProjectGlobals();
}

TEST(C3DScene, TheLightTableKeeps255LightsAndDropsTheRest) {
  C3DScene scene(0);
  scene.m_night = 1;
  const size_t before = scene.GetLights().size();
  for (size_t i = before; i < 255; ++i) EXPECT_TRUE(scene.AddLight(std::make_unique<C3DLight>()));
  EXPECT_FALSE(scene.AddLight(std::make_unique<C3DLight>()));
  ASSERT_EQ(scene.GetLights().size(), 255u);
  EXPECT_EQ(scene.GetLights()[254]->m_id, 254);
}

TEST(C3DScene, AFaceHoldsMoreThan255Holes) {
  C3DScene scene(0);
  std::unique_ptr<C3DFace> face = C3DFace::Create(3);
  for (int i = 0; i < 300; ++i) AddFaceHole(CreateFaceHole(3), face.get());
  C3DFace* added = scene.AddFace(std::move(face), nullptr, false);
  EXPECT_EQ(added->m_holes.size(), 300u);
}

TEST(C3DScene, StoreysHoldTheirOwnObjectGroups) {
  C3DScene scene(1, "RENDER");
  EXPECT_STREQ(scene.GetTitle(), "RENDER");
  EXPECT_TRUE(scene.GetStoreys().empty());
  scene.BeginStorey();
  scene.BeginGroup();
  EXPECT_EQ(scene.BeginGroup(), 2);
  C3DStoreyGroup* second = scene.BeginStorey();
  EXPECT_EQ(scene.GetCurrentGroup(), nullptr);
  EXPECT_TRUE(scene.GetGroups().empty());
  EXPECT_EQ(scene.BeginGroup(), 1);
  ASSERT_EQ(scene.GetStoreys().size(), 2u);
  EXPECT_EQ(scene.GetStoreys()[0]->m_groups.size(), 2u);
  EXPECT_EQ(scene.GetStoreys()[1].get(), second);
  EXPECT_EQ(second->m_min.x, 1.7e200);
  EXPECT_EQ(second->m_max.z, -1.7e200);
  EXPECT_EQ(second->m_groups[0]->m_closed, 1);
}

TEST(C3DScene, AFaceListBecomesOneStoreyOfOpenGroupsTexturedByTheirMaterial) {
  CFaceList list;
  list.m_baseZ = 2;
  list.AddGroup();
  std::snprintf(list.GetCurrentGroup()->m_material, sizeof list.GetCurrentGroup()->m_material, "%s", "beton.bmp");
  list.AddQuad({0, 0}, {1, 0}, 0, 1);
  list.AddQuad({1, 0}, {1, 1}, 0, 1)->m_number = -1;
  list.AddGroup();
  list.AddQuad({0, 0}, {0, 1}, 0, 3);
  C3DScene scene(2);
  scene.m_lift = 9;
  scene.BeginGroup();
  scene.BuildFromFaceList(list);
  ASSERT_EQ(scene.GetStoreys().size(), 1u);
  const auto& groups = scene.GetStoreys()[0]->m_groups;
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0]->m_closed, 0);
  EXPECT_EQ(groups[1]->m_closed, 0);
  ASSERT_EQ(groups[0]->m_faces.size(), 1u);
  EXPECT_EQ(groups[0]->m_faces[0]->m_textureName, "beton.bmp");
  EXPECT_EQ(groups[1]->m_faces[0]->m_textureName, "");
  // The list's faces are absolute already: the scene's lift is 0 while it copies them.
  EXPECT_DOUBLE_EQ(groups[1]->m_faces[0]->m_vertices[2].z, 5);
  EXPECT_DOUBLE_EQ(scene.m_lift, 0);
  EXPECT_EQ(groups[1]->m_faces[0]->m_red, 0);
}

}  // namespace
