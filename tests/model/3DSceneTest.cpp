// The render scene as objects fill it: storeys and groups, face numbers, the lift, quads, repeated vertices, texture
// axes, face holes, the sun and the light table, and the scene made from a section's face list.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "foundation/ColourPalette.h"
#include "model/3DScene.h"
#include "model/FaceList.h"
#include "model/ObjectSettings.h"
#include "tests/model/ProjectGlobals.h"

namespace {

// The 1e-12 tolerance is there because coordinates come out of floating-point sums: 2.8 + 3 need
// not equal the literal 5.8 to the last bit.
void ExpectPoint(const Point3D& p, double x, double y, double z) {
  EXPECT_NEAR(p.x, x, 1e-12);
  EXPECT_NEAR(p.y, y, 1e-12);
  EXPECT_NEAR(p.z, z, 1e-12);
}

// MakeQuad walks along the bottom from the first plan point to the second and returns along the
// top. The scene's lift is added to both heights, so 0 and 3 become 2.8 and 5.8. This vertex order
// is part of what the test pins down.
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

// Group numbers and face numbers run separately. The second group's face gets 2, not 1, because
// the face counter belongs to the scene and does not restart with a group. A null texture name and
// an empty one are both accepted, and the empty one leaves the face's name empty.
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

// In mode 0 the five vertices shrink to three: the doubled (1, 0, 0) becomes one and the closing
// (0, 0, 0) that repeats the start costs another. Modes 1 and 2 must keep all five, so code that
// relies on distinct neighbours cannot count on them there.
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

// The last argument of AddFace decides whether the lift is added. With true and a lift of 2 the
// face's first vertex rises from 0 to 2, while the hole's vertex stays at 0.5. No group has been
// begun here, and the scene still takes the face.
TEST(C3DScene, HolesGoWithTheirFaceAndAreNotLifted) {
  C3DScene scene(0);
  scene.m_lift = 2;
  std::unique_ptr<C3DFace> face = C3DFace::Create(3);
  face->m_vertices[1] = Point3D{1, 0, 0};
  face->m_vertices[2] = Point3D{0, 1, 0};
  std::unique_ptr<C3DFaceHole> hole = CreateFaceHole(3);
  EXPECT_EQ(hole->m_rectangular, 0);
  hole->m_vertices[0].z = 0.5;
  // Holes have to be attached before the face is moved into the scene, since face.get() gives null
  // after the move. A null hole is ignored, which is why one hole is counted below, not two.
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

// Answers the scene's texture questions without loading anything. "yok.bmp" plays the missing
// texture and other names get the address of one shared slot. The names are recorded in the order
// asked, so a test can also show that no lookup took place.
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
  // The scene code receives a plain pointer to a member of this fixture. TearDown has to clear it,
  // or the next test would call into a destroyed object.
  void SetUp() override { SetSceneTextureServices(&textures_); }
  void TearDown() override { SetSceneTextureServices(nullptr); }
  FakeSceneTextures textures_;
};

// These starting values matter to other tests: a face that gets no texture axes from AddFace still
// shows the origin (1, 0, 0). Drop axis 3 lies outside 0 to 2 and means that no projection has
// been chosen yet.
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

// Dropping the first vertex on a closing repeat moves the start of the outline: a, b, c, a is kept
// as b, c, a and not as a, b, c. Code that takes the first vertex as an anchor therefore sees b.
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
  // The second vertex is 1e-9 away from the first and counts as the same point, so the U axis is
  // (4, 1, 0) - (1, 1, 0) = (3, 0, 0). An exact comparison would give (0, 0, 1e-9), which is
  // useless as a direction.
  face->m_vertices = {{1, 1, 0}, {1, 1, 1e-9}, {4, 1, 0}, {4, 1, 2}};
  C3DFace* added = opengl.AddFace(std::move(face), "tugla.bmp", false);
  ASSERT_NE(added->m_texture, nullptr);
  ExpectPoint(added->m_textureOrigin, 1, 1, 0);
  ExpectPoint(added->m_textureU, 3, 0, 0);
  EXPECT_EQ(added->m_id, 1);
  EXPECT_EQ(added->m_transparent, 0);

  // With all its vertices in one place the face offers no direction for a U axis, so it is
  // disabled with number -1 and gets no texture. AddFace still returns it, and it uses up a
  // number: the faces added after it are 3 and 4.
  std::unique_ptr<C3DFace> point = C3DFace::Create(3);
  for (Point3D& v : point->m_vertices) v = Point3D{2, 2, 2};
  C3DFace* disabled = opengl.AddFace(std::move(point), "tugla.bmp", false);
  EXPECT_EQ(disabled->m_id, -1);
  EXPECT_EQ(disabled->m_texture, nullptr);

  // Axes the object set itself stay.
  std::unique_ptr<C3DFace> own = C3DFace::Create(4);
  own->m_vertices = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}};
  // With this flag set, AddFace leaves both the U axis and the origin alone. The origin is
  // therefore still the (1, 0, 0) of a new face and not the first vertex (0, 0, 0).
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

// The transparent flag comes from asking the texture service about the texture found, not from the
// file name. A null name skips the lookup altogether, so three quads leave two names in the
// record.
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
  // In modes 0 and 1 the sun is 10000 away: the squares of the three parts add up to 12.5e6 +
  // 37.5e6 + 50e6 = 1e8. In mode 2 the distance is 200 (5000 + 15000 + 20000 = 40000) and the sign
  // of z is turned round, so a position from one mode cannot be used in another.
  const Case cases[] = {
      {0, 0, true, {3535.53, -6123.72, 7071.07}},
      {1, 0, true, {3535.53, -6123.72, 7071.07}},
      {2, 0, true, {70.7107, -122.474, -141.421}},
      {0, 1, false, {}},
      {2, 1, false, {}},
  };
  for (const Case& c : cases) {
    // The night setting has to be in place before the scene is made, because the constructor reads
    // it and decides there whether to add the sun.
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

// A light's number is its index, so the last one accepted is 254. AddLight reports a full table by
// returning false, and the table stays at 255 entries.
TEST(C3DScene, TheLightTableKeeps255LightsAndDropsTheRest) {
  C3DScene scene(0);
  scene.m_night = 1;
  // The constructor may already have put a sun in the table, so the filling starts from the count
  // found and not from 0.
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

// Group numbers start again at 1 in each storey, unlike face numbers, which run on from group to
// group. Beginning a storey also leaves no current group until BeginGroup is called, and GetGroups
// then shows the new storey's groups, not those of the one before.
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
  // An empty storey's box is inside out, with a huge minimum and a hugely negative maximum, so
  // that the first point measured replaces both ends. A start at 0 would wrongly pull the origin
  // into the box.
  EXPECT_EQ(second->m_min.x, 1.7e200);
  EXPECT_EQ(second->m_max.z, -1.7e200);
  // Groups are closed unless told otherwise. Objects that are not solids have to clear the flag,
  // since closed groups lose the faces turned away from the eye.
  EXPECT_EQ(second->m_groups[0]->m_closed, 1);
}

TEST(C3DScene, AFaceListBecomesOneStoreyOfOpenGroupsTexturedByTheirMaterial) {
  CFaceList list;
  list.m_baseZ = 2;
  list.AddGroup();
  // The material is a fixed character array, so the copy is bounded by the array's own size and
  // cut off if it is too long. The second group gets no material, and its faces end up with an
  // empty texture name.
  std::snprintf(list.GetCurrentGroup()->m_material, sizeof list.GetCurrentGroup()->m_material, "%s", "beton.bmp");
  list.AddQuad({0, 0}, {1, 0}, 0, 1);
  // A list face numbered -1 is left out of the scene, so the first group ends up with one face
  // although two quads were added.
  list.AddQuad({1, 0}, {1, 1}, 0, 1)->m_number = -1;
  list.AddGroup();
  list.AddQuad({0, 0}, {0, 1}, 0, 3);
  C3DScene scene(2);
  // The lift of 9 and the group begun next are there to be discarded. The result has one storey
  // holding just the list's two groups, and the top of the last quad is at 2 + 3 = 5, where the
  // lift would have made it 14.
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

namespace {

constexpr double kViewTestPi = 3.14159265358979323846;

struct ViewVec {
  double x, y, z;
};

// A right-handed turn of the vector about a co-ordinate axis (0 x, 1 y, 2 z) by degrees.
ViewVec ViewTurnAbout(int axis, double degrees, ViewVec v) {
  const double a = degrees * kViewTestPi / 180, c = std::cos(a), s = std::sin(a);
  switch (axis) {
    case 0:
      return {v.x, c * v.y - s * v.z, s * v.y + c * v.z};
    case 1:
      return {c * v.x + s * v.z, v.y, -s * v.x + c * v.z};
    default:
      return {c * v.x - s * v.y, s * v.x + c * v.y, v.z};
  }
}

// Camera space (x right, y ahead, z up) to world directions: about x first, then y, then z.
struct ViewPinhole {
  double aboutX, aboutY, aboutZ;
  int width, height;
  // The innermost call is applied first, which gives the order x, y, z. Turns about different axes
  // do not commute, so nesting them another way gives another camera as soon as two angles are not
  // 0.
  ViewVec World(ViewVec v) const { return ViewTurnAbout(2, aboutZ, ViewTurnAbout(1, aboutY, ViewTurnAbout(0, aboutX, v))); }
  // The picture must cover a window 0.4 wide and 0.3 high on the view plane, so the larger of the
  // two pixel sizes wins. For 800 x 300 these are 0.0005 and 0.001, and 0.001 is used for both
  // directions; the picture is then 0.8 wide and 0.3 high.
  double PixelSize() const { return std::max(0.3 / height, 0.4 / width); }
};

// The program turns degrees into radians with a rounded factor: a few parts in 1e9 at the far ends of the edge lines.
void ExpectViewVec(const Point3D& actual, ViewVec expected, const char* what) {
  // The allowed error grows with the expected value: 1e-8 near 0 and about 1e-5 at 1000, where the
  // edge lines begin. A fixed 1e-8 would fail on those far points.
  EXPECT_NEAR(actual.x, expected.x, 1e-8 * (1 + std::fabs(expected.x))) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-8 * (1 + std::fabs(expected.y))) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-8 * (1 + std::fabs(expected.z))) << what;
}

class SceneView : public ::testing::Test {
 protected:
  void SetUp() override { orv::testing::MakeProjectGlobals(); }
  void TearDown() override { orv::testing::DropProjectGlobals(); }
  CRenderSettings& Settings() { return g_objectSettings->m_render; }
};

TEST_F(SceneView, TheCameraAgreesWithAPinholeModel) {
  const ViewPinhole cases[] = {
      {0, 0, 0, 640, 480}, {10, 0, 30, 640, 480}, {-20, 5, 135, 800, 300}, {0, 0, 90, 300, 800}, {45, -30, 250, 641, 480},
  };
  for (const ViewPinhole& c : cases) {
    // The camera settings are filled in before the scene is made, since the constructor derives
    // the whole view from them. Changing them afterwards would not be seen by the checks below.
    Settings().m_angleAboutX = c.aboutX;
    Settings().m_angleAboutY = c.aboutY;
    Settings().m_angleAboutZ = c.aboutZ;
    Settings().m_imageWidth = c.width;
    Settings().m_imageHeight = c.height;
    Settings().m_cameraX = 3;
    Settings().m_cameraY = -7;
    Settings().m_cameraZ = 1.6;
    C3DScene scene(0);
    SCOPED_TRACE(testing::Message() << c.aboutX << " " << c.aboutY << " " << c.aboutZ);
    EXPECT_EQ(scene.m_eye.x, 3);
    EXPECT_EQ(scene.m_eye.y, -7);
    EXPECT_EQ(scene.m_eye.z, 1.6);
    EXPECT_NEAR(scene.m_pixelSize, c.PixelSize(), 1e-12);
    const ViewVec right = c.World({1, 0, 0}), ahead = c.World({0, 1, 0}), up = c.World({0, 0, 1});
    ExpectViewVec(scene.m_viewDirection, ahead, "view direction");
    ExpectViewVec(scene.m_verticalCentre.direction, up, "up");
    ExpectViewVec(scene.m_horizontalCentre.direction, right, "right");
    ExpectViewVec(scene.m_topEdge.direction, right, "top edge");
    ExpectViewVec(scene.m_leftEdge.direction, up, "left edge");
    // For 640 x 480 the pixel is 0.000625, which gives half sizes of 0.2 and 0.15. The top edge
    // line starts 1000 to the left at height 0.15 and runs right; the left edge line starts 1000
    // down at -0.2 and runs up.
    const double halfW = c.width * c.PixelSize() / 2, halfH = c.height * c.PixelSize() / 2;
    // The edges pass through the picture's top and left borders on the view plane.
    const ViewVec top = c.World({-1000, 0.4, halfH});
    ExpectViewVec(scene.m_topEdge.origin, top, "top edge origin");
    const ViewVec left = c.World({-halfW, 0.4, -1000});
    ExpectViewVec(scene.m_leftEdge.origin, left, "left edge origin");
    // The view plane is 0.4 m ahead of the eye, facing along the view direction either way.
    const double facing = scene.m_viewPlane.a * ahead.x + scene.m_viewPlane.b * ahead.y + scene.m_viewPlane.c * ahead.z;
    // The plane may be stored with its normal towards the eye or away from it, both describing the
    // same plane. Absolute values are compared so that the test does not fix the sign.
    EXPECT_NEAR(std::fabs(facing), 1, 1e-9);
    EXPECT_NEAR(std::fabs(scene.m_viewPlane.d), 0.4, 1e-9);
  }
}

TEST_F(SceneView, PixelSizesFollowTheNarrowerSideAndBadSidesBecomeTen) {
  struct Case {
    int width, height;
    int expectWidth, expectHeight;
    double pixel;
  };
  // A side of 0 or less becomes 10 before the pixel size is worked out. A width of -5 gives 0.4 /
  // 10 = 0.04 and a height of 0 gives 0.3 / 10 = 0.03. Without the replacement a zero side would
  // mean a division by zero and edge lines that are not finite.
  const Case cases[] = {
      {640, 480, 640, 480, 0.000625}, {800, 300, 800, 300, 0.001},  {300, 800, 300, 800, 0.4 / 300},
      {-5, 480, 10, 480, 0.04},       {0, 480, 10, 480, 0.04},      {640, 0, 640, 10, 0.03},
  };
  for (const Case& c : cases) {
    Settings().m_imageWidth = c.width;
    Settings().m_imageHeight = c.height;
    C3DScene scene(0);
    EXPECT_EQ(scene.m_width, c.expectWidth) << c.width << "x" << c.height;
    EXPECT_EQ(scene.m_height, c.expectHeight) << c.width << "x" << c.height;
    EXPECT_EQ(scene.m_halfWidth, c.expectWidth / 2);
    EXPECT_EQ(scene.m_halfHeight, c.expectHeight / 2);
    EXPECT_NEAR(scene.m_pixelSize, c.pixel, 1e-9) << c.width << "x" << c.height;
    EXPECT_TRUE(std::isfinite(scene.m_topEdge.origin.z));
  }
}

TEST_F(SceneView, FogNeedsABandAheadOfTheEye) {
  struct Case {
    BYTE on;
    double start, end;
    BYTE expected;
  };
  // Fog stays on under three conditions together: the setting is on, the start is greater than 0
  // and the end is greater than the start. An empty band (5 to 5) and a reversed one (5 to 4) both
  // switch it off in the scene, whatever the setting says.
  const Case cases[] = {{1, 5, 5, 0}, {1, 0, 20, 0}, {1, 5, 20, 1}, {0, 5, 20, 0}, {1, 5, 4, 0}};
  for (const Case& c : cases) {
    Settings().m_fog = c.on;
    Settings().m_fogMin = c.start;
    Settings().m_fogMax = c.end;
    C3DScene scene(0);
    EXPECT_EQ(scene.m_fog, c.expected) << c.start << " " << c.end;
  }
}

TEST_F(SceneView, FogColourAndAmbientDarkenAtNight) {
  Settings().m_fogColor = 7;
  BYTE r = 0, g = 0, b = 0;
  ColorIndexToRGB(7, r, g, b);
  // Night scales the fog colour to a tenth but the ambient light to a half, from 0.3 to 0.15. The
  // two factors are separate, so changing one must not carry over to the other.
  for (BYTE night : {0, 1}) {
    Settings().m_night = night;
    C3DScene scene(0);
    const double dusk = night ? 0.1 : 1.0;
    EXPECT_DOUBLE_EQ(scene.m_fogRed, r * dusk);
    EXPECT_DOUBLE_EQ(scene.m_fogGreen, g * dusk);
    EXPECT_DOUBLE_EQ(scene.m_fogBlue, b * dusk);
    EXPECT_DOUBLE_EQ(scene.m_ambient, night ? 0.15 : 0.3);
  }
}

TEST_F(SceneView, TheGroundLiesAtItsLevelBelowTheEye) {
  struct Case {
    double eyeZ, level;
    double normalZ;
  };
  // The ground level is taken relative to the eye: a level of -0.5 seen from 1.6 gives -2.1, and
  // an eye at -2 gives +2, ground above the eye. The plane's own normal stays +z in all four
  // cases, while m_groundNormal turns to the eye's side. An eye exactly on the ground counts as
  // below it and gets -1.
  const Case cases[] = {{1.6, 0, 1}, {1.6, -0.5, 1}, {-2, 0, -1}, {0, 0, -1}};
  for (const Case& c : cases) {
    Settings().m_cameraZ = c.eyeZ;
    Settings().m_groundLevel = c.level;
    C3DScene scene(0);
    const double g = c.level - c.eyeZ;
    EXPECT_DOUBLE_EQ(scene.m_groundBelowEye, g);
    EXPECT_NEAR(scene.m_groundPlane.a, 0, 1e-12);
    EXPECT_NEAR(scene.m_groundPlane.b, 0, 1e-12);
    EXPECT_NEAR(scene.m_groundPlane.c, 1, 1e-12);
    // On the plane z = g the plane's value vanishes.
    EXPECT_NEAR(scene.m_groundPlane.c * g + scene.m_groundPlane.d, 0, 1e-12);
    EXPECT_NEAR(scene.m_groundDistance, g, 1e-12);
    EXPECT_EQ(scene.m_groundNormal.z, c.normalZ) << c.eyeZ;
  }
}

}  // namespace

namespace {

// The scene takes ownership of the face, so the returned pointer is good for as long as the scene
// lives. The face is added unlifted and without a texture, which leaves the given vertices as they
// are in the modes that do no clean-up.
C3DFace* AddPreparedFace(C3DScene& scene, std::vector<Point3D> vertices, BYTE rectangular = 1) {
  auto face = C3DFace::Create(static_cast<int32_t>(vertices.size()));
  face->m_vertices = std::move(vertices);
  face->m_rectangular = rectangular;
  return scene.AddFace(std::move(face), nullptr, false);
}

// The six faces of the box from lo to hi as one object group.
std::vector<C3DFace*> AddPreparedBox(C3DScene& scene, Point3D lo, Point3D hi, BYTE closed, BYTE rectangular = 1) {
  scene.BeginGroup();
  // The flag belongs to the group just begun and holds for the whole box. The next box or
  // BeginGroup starts a new group, while loose faces added right after a box join that box's
  // group.
  scene.GetCurrentGroup()->m_closed = closed;
  const double x0 = lo.x, y0 = lo.y, z0 = lo.z, x1 = hi.x, y1 = hi.y, z1 = hi.z;
  // The tests pick faces by index: 0 bottom, 1 top, 2 and 3 the y sides, 4 and 5 the x sides, each
  // with its minimum first. Bottom and top run the same way round, so both raw normals point up;
  // the vertex order does not tell which side is outside.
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
    // With no turn about y these angles give a view direction of about (-0.52, 0.74, -0.42), close
    // to the direction from the eye to the origin, (-0.57, 0.68, -0.46).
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

  // Three points on one line, or fewer than three points, span no plane. ComputePlane then sets
  // the number to -1, the same mark that disables a face elsewhere, instead of leaving a zero
  // normal to be used later.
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
  // The plane is stored as normal and offset with n . p + d = 0. For a point at z = 2 and the
  // normal (0, 0, -1) that makes d = 2, positive although the face lies above the origin.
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
  // Sizes are compared without their sign, so -0.8 beats 0.6. The projection keeps the two other
  // co-ordinates in their order: dropping y from (1, 2, 3) leaves (1, 3). On a tie between x and
  // y, as with 0.7071 twice, x is dropped.
  const Case cases[] = {
      {1, 0, 0, 0, {2, 3}},       {0, 1, 0, 1, {1, 3}},     {0, 0, 1, 2, {1, 2}},    {0, 0, -1, 2, {1, 2}},
      {0.6, 0.8, 0, 1, {1, 3}},   {0.6, 0, 0.8, 2, {1, 2}}, {0, 0.6, 0.8, 2, {1, 2}}, {0.7071, 0.7071, 0, 0, {2, 3}},
      {-0.8, 0.6, 0, 0, {2, 3}},  {0.5, 0.6, 0.62, 2, {1, 2}},
  };
  for (const Case& c : cases) {
    C3DFace face;
    // One vertex is enough here, because Project reads the plane already stored in the face and
    // does not work it out from the vertices.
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
  // Axis 3 is what a new face carries before it has been projected. ProjectPoint leaves its output
  // untouched for it, so a caller has to give the point a value beforehand.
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
    // The front list keeps the order in which the faces were added, here 1, 2 and 5 of the box.
    // The shadow list still has all six, since a face turned away from the eye can stand between a
    // point and a light.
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
    // An open group may show the back of a face, so no face can be dropped for being turned away.
    // The same box gives six front faces here and three when it is closed.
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
  // Prepare has moved the eye to the origin, so v points from the eye to the face. A normal turned
  // to the eye makes an angle of at least 90 degrees with it and the product is 0 or less; the
  // small margin covers faces seen edge-on.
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
  // Each of the two touching faces goes by its own group's flag: with a closed and b open, a's
  // side is removed and b's stays visible. In the last case a's group has 31 faces and is not
  // compared at all, so b keeps its side too.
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
    // The far side at x = 0 touches nothing and must keep its number, which shows that faces are
    // removed by position and not a whole solid at a time.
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

// Boxes packed side by side, open and closed, some moved by fractions and multiples of the vertex tolerance, with
// loose plates lying on their shared sides and a group too large to compare: the faces left out are those that
// comparing every face with every face of the other groups, in the scene's order, leaves out.
TEST_F(ScenePreparation, SharedFacesRemovedAsByComparingEveryPair) {
  C3DScene scene(0);
  uint32_t seed = 2024;
  auto next = [&seed](uint32_t n) {
    // A fixed seed gives the same scene on each run, so a failure can be repeated. The lowest 8
    // bits are dropped because in a generator that wraps at a power of two they repeat after short
    // cycles and would make poor small choices.
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) % n;
  };
  const double nudges[] = {0, 0.3e-4, -0.6e-4, 2e-4};
  for (int i = 0; i < 5; ++i)
    for (int j = 0; j < 4; ++j)
      for (int k = 0; k < 3; ++k) {
        // The shift in y grows with the column: the nudge 0.3e-4 becomes 1.5e-4 in the fifth.
        // Neighbours therefore end up on both sides of the tolerance, some still coinciding and
        // some just too far apart.
        const double d = nudges[next(4)] * (i + 1), x = 10.0 * i, y = 10.0 * j + d, z = 10.0 * k;
        AddPreparedBox(scene, {x, y, z}, {x + 10, y + 10, z + 10}, next(3) ? 1 : 0);
        if (next(4) == 0) {
          scene.BeginGroup();
          scene.GetCurrentGroup()->m_closed = static_cast<BYTE>(next(2));
          AddPreparedFace(scene, {{x + 10, y, z}, {x + 10, y + 10, z}, {x + 10, y + 10, z + 10}, {x + 10, y, z + 10}});
        }
      }
  // This group has 31 faces, one more than is compared. Some of its plates lie where the first
  // column's y = 0 sides are, so a removal pass that forgot the limit would show up as a
  // difference.
  scene.BeginGroup();
  for (int n = 0; n < 31; ++n)
    AddPreparedFace(scene, {{0, 0, 10.0 * n}, {10, 0, 10.0 * n}, {10, 0, 10.0 * n + 10}, {0, 0, 10.0 * n + 10}});
  // The steps are called one by one instead of through Prepare, so that the reference can read the
  // numbers after the planes are known and just before RemoveDuplicateFaces changes them.
  scene.TranslateToEye();
  scene.ComputeBounds();
  scene.ComputePlanes();
  scene.ProjectFaces();
  scene.ProjectHoles();
  scene.ComputeBounds2D();
  scene.OrientNormals();
  scene.BuildFrontLists();
  // The reference on the faces' numbers as they stand now.
  std::vector<const C3DObjectGroup*> small;
  // The reference marks removals in this copy of the numbers and leaves the faces alone; otherwise
  // the pass under test would start from faces already removed.
  std::vector<std::vector<int32_t>> ids;
  for (const auto& storey : scene.GetStoreys())
    for (const auto& group : storey->m_groups)
      if (!group->m_faces.empty() && group->m_faces.size() <= 30) {
        small.push_back(group.get());
        ids.emplace_back();
        for (const auto& face : group->m_faces) ids.back().push_back(face->m_id);
      }
  for (size_t g = 0; g < small.size(); ++g)
    for (size_t f = 0; f < small[g]->m_faces.size(); ++f) {
      // A face removed earlier takes no further turn, but one that loses its number during its own
      // turn goes on to the end of it. With three coinciding faces of closed groups, the first
      // face's turn removes all three; stopping at the first match would leave the third standing.
      if (ids[g][f] == -1) continue;
      for (size_t h = 0; h < small.size(); ++h) {
        if (h == g) continue;
        for (size_t e = 0; e < small[h]->m_faces.size(); ++e) {
          if (ids[h][e] == -1 || !FacesCoincide(*small[g]->m_faces[f], *small[h]->m_faces[e])) continue;
          if (small[g]->m_closed) ids[g][f] = -1;
          if (small[h]->m_closed) ids[h][e] = -1;
        }
      }
    }
  scene.RemoveDuplicateFaces();
  int removed = 0;
  for (size_t g = 0; g < small.size(); ++g)
    for (size_t f = 0; f < small[g]->m_faces.size(); ++f) {
      EXPECT_EQ(small[g]->m_faces[f]->m_id == -1, ids[g][f] == -1) << g << " " << f;
      removed += ids[g][f] == -1 ? 1 : 0;
    }
  // Shared sides are found, and some sides too far apart are kept.
  EXPECT_GT(removed, 40);
  EXPECT_LT(removed, 200);
}

TEST_F(ScenePreparation, FacesCoincideWhateverTheirVertexOrder) {
  C3DFace a, b, c;
  a.m_vertices = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}};
  // The same triangle starting at another vertex, with one corner 0.00005 off, still coincides;
  // 0.001 off does not. Different vertex counts do not coincide either, and a face compared with
  // itself gives false.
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
    // AddFace was given no texture name and so set no axes. The test puts in the first edge
    // unscaled, as AddFace would, and leaves it to Prepare to bring it to length 1. For the first
    // shape U becomes (1, 0, 0), and with the normal (0, -1, 0) V is (0, 0, 1), up the wall.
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
  // The line passes through the origin along d. In the first case it reaches x = 2 at (2, 0.2,
  // 0.2), within -1 to 1 in y and z, so it hits. In the third it is at y = 10 there and misses.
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
  // The plane's value at the origin of the ray is -2 and changes by 1 per step along +z, so the
  // hit is 2 steps ahead. Pointing down, the same sum gives -2, which lies behind and is refused;
  // a ray parallel to the plane has no step to divide by and also gives false.
  EXPECT_TRUE(RayHitsPlane(Ray3D{{1, 1, 0}, {0, 0, 1}}, plane, hit));
  EXPECT_DOUBLE_EQ(hit.z, 2);
  EXPECT_FALSE(RayHitsPlane(Ray3D{{1, 1, 0}, {0, 0, -1}}, plane, hit));
  EXPECT_FALSE(RayHitsPlane(Ray3D{{1, 1, 0}, {1, 0, 0}}, plane, hit));
}

}  // namespace
