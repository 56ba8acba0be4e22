// The ray tracer against a pinhole camera written here, and the cases of its shading: ground and sky, faces below
// the ground, see-through panes, brightness, smoothing, fast mode, lights and shadows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/3DScene.h"
#include "model/ObjectSettings.h"
#include "platform/testing/PlatformTest.h"
#include "render/RayTracer.h"
#include "render/Texture.h"
#include "tests/render/TestBitmaps.h"

namespace {

constexpr double kTracerTestPi = 3.14159265358979323846;

// A plain vector of doubles for the pinhole camera, which uses its own operators below and none of
// the scene's point arithmetic. Both sides of the comparison therefore share no vector code.
struct Vec {
  double x, y, z;
};
Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec operator*(double k, Vec a) { return {k * a.x, k * a.y, k * a.z}; }
double Dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// The length must not be zero, as nothing here catches the division. Direction meets this because
// its vector starts with 0.4 ahead of the eye.
Vec Unit(Vec a) {
  const double n = std::sqrt(Dot(a, a));
  return {a.x / n, a.y / n, a.z / n};
}

struct Colour {
  double r = 0, g = 0, b = 0;
};

// Brightness b raises each channel by (c/3 + 40) b; then the largest excess over 255 comes off every channel.
Colour Brighten(Colour c, double b) {
  double* ch[3] = {&c.r, &c.g, &c.b};
  // Each channel is held at zero before the excess is measured. With b = 1 a channel of 30 becomes
  // 30 + (10 + 40) = 80; with b = -1 a channel of 0 would be -40 and becomes 0.
  for (double* v : ch) *v = std::max(*v + (*v / 3 + 40) * b, 0.0);
  const double excess = std::max({c.r, c.g, c.b}) - 255;
  // The same amount comes off all three channels, so their differences survive but not their
  // ratios: (300, 200, 100) has an excess of 45 and becomes (255, 155, 55). A small channel may go
  // below zero here and is clamped again.
  if (excess > 0)
    for (double* v : ch) *v = std::max(*v - excess, 0.0);
  return c;
}

// A light in world co-ordinates. At the distance `reach` it gives 0.6 of its colour; beyond
// `cutOff` it gives nothing.
struct PinholeLight {
  Vec position;
  double reach, cutOff;
  Colour colour;  // 0..1
};

// The camera of the render settings built from scratch: the view plane 0.4 ahead of the eye, the picture's pixels
// square on it, the camera turned first about its x axis (positive looks up) and then about the vertical (positive
// turns left); a unit cube standing on a plinth of `base` above the ground plane z = 0.
struct Pinhole {
  Vec eye;
  double aboutX, aboutZ;  // degrees
  int width, height;
  double base;
  Colour cube;
  std::vector<PinholeLight> lights;
  double ambient;
  double brightness;
  bool night;

  // The side of a square pixel on the view plane, 0.4 ahead. For 80 x 60 both terms are 0.005; for
  // other proportions the larger one wins, so the picture spans at least 0.4 by 0.3.
  double Pixel() const { return std::max(0.3 / height, 0.4 / width); }

  Vec Direction(int column, int row) const {
    const double p = Pixel();
    // Rows count downwards while z points up, hence the reversed subtraction. In an 80 x 60
    // picture column 40, row 30 looks exactly along the axis, and column 0, row 0 gives (-0.2,
    // 0.4, 0.15).
    const Vec c{(column - width / 2) * p, 0.4, (height / 2 - row) * p};
    const double x = aboutX * kTracerTestPi / 180, z = aboutZ * kTracerTestPi / 180;
    // The turn about x must come before the one about the vertical: that way the camera's x axis
    // stays level. A negative aboutX gives the ray ahead a negative z, so -18 looks down.
    const Vec a{c.x, std::cos(x) * c.y - std::sin(x) * c.z, std::sin(x) * c.y + std::cos(x) * c.z};
    return Unit(Vec{std::cos(z) * a.x - std::sin(z) * a.y, std::sin(z) * a.x + std::cos(z) * a.y, a.z});
  }

  // The distance to the cube along the ray and its outward normal there; false when the ray misses it.
  bool HitCube(Vec d, double& t, Vec& normal) const {
    const double lo[3] = {0, 0, base}, hi[3] = {1, 1, base + 1};
    const double o[3] = {eye.x, eye.y, eye.z}, v[3] = {d.x, d.y, d.z};
    // `enter` becomes the latest entry into a pair of planes and `leave` the earliest exit; the
    // ray is in the cube between them. The axis and sign of the latest entry give the normal.
    double enter = -1e300, leave = 1e300;
    int axis = -1;
    double sign = 0;
    for (int i = 0; i < 3; ++i) {
      // A ray parallel to this pair never crosses it: it misses unless it already runs between the
      // planes. Going on without dividing also avoids a quotient by nearly zero.
      if (std::fabs(v[i]) < 1e-12) {
        if (o[i] < lo[i] || o[i] > hi[i]) return false;
        continue;
      }
      double t1 = (lo[i] - o[i]) / v[i], t2 = (hi[i] - o[i]) / v[i];
      double s = -1;
      // A ray running towards smaller co-ordinates meets the upper plane first, so the distances
      // are swapped and the normal points the positive way. From x = 3.2 with v = -1 they are 3.2
      // and 2.2, and the ray enters at 2.2 through x = 1.
      if (t1 > t2) {
        std::swap(t1, t2);
        s = 1;
      }
      if (t1 > enter) {
        enter = t1;
        axis = i;
        sign = s;
      }
      leave = std::min(leave, t2);
    }
    // A cube behind the eye, or one the eye is inside, counts as missed. On a miss t and normal
    // keep the caller's values.
    if (enter > leave || enter < 0 || axis < 0) return false;
    t = enter;
    normal = Vec{axis == 0 ? sign : 0, axis == 1 ? sign : 0, axis == 2 ? sign : 0};
    return true;
  }

  // Sums the lights' diffuse parts without any shadow test, which fits the fixture's settings with
  // shadows off. Brightness comes last because its clamping would give another result if applied
  // to each part.
  Colour Lambert(Colour surface, Vec p, Vec n) const {
    Colour c;
    for (const PinholeLight& l : lights) {
      const double s = std::sqrt(Dot(l.position - p, l.position - p));
      if (s > l.cutOff) continue;
      const double cosine = Dot(Unit(l.position - p), n);
      // A negative cosine means that the light is behind the surface; without this line it would
      // take colour away.
      if (cosine < 0) continue;
      // The strength falls with the square of the distance: with a reach of 2 it is 0.6 at 2 and
      // 0.15 at 4. The cap of 1.2 holds from about 0.71 of the reach inwards, so a sun with a
      // reach of 1e10 has it at any distance up to about 7e9.
      const double f = std::min(0.6 * (l.reach / s) * (l.reach / s), 1.2);
      c.r += surface.r * l.colour.r * f * cosine;
      c.g += surface.g * l.colour.g * f * cosine;
      c.b += surface.b * l.colour.b * f * cosine;
    }
    c.r += ambient * surface.r;
    c.g += ambient * surface.g;
    c.b += ambient * surface.b;
    return Brighten(c, brightness);
  }

  // Gives the colour along a unit direction. `depth` also tells what was seen: above zero for the
  // cube, exactly zero for ground and sky, which is how the test counts the cube's pixels.
  Colour See(Vec d, double& depth) const {
    Vec n{0, 0, 0};
    depth = 0;
    if (HitCube(d, depth, n)) return Lambert(cube, eye + depth * d, n);
    depth = 0;
    // The distance to z = 0 is found by dividing by the slope, so rays less steep than this limit
    // are taken as sky. From 2.6 up with d.z = -0.5 the ground is 5.2 away.
    if (d.z < -1e-5) {
      const double t = -eye.z / d.z;
      return Lambert(Colour{0, 135, 16}, eye + t * d, Vec{0, 0, 1});
    }
    const double k = night ? 0.25 : 1.0;
    return Brighten(Colour{0, (160 - 50 * d.z) * k, (230 - 80 * d.z) * k}, brightness);
  }
};

// Gives each test its own settings object in the global pointer, so that what a test changes does
// not reach the next one. Tests change the settings before they make a scene and a tracer.
class RayTracer : public orv::testing::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    // The earlier object is kept, not deleted; TearDown deletes the test's own object and puts
    // this one back.
    kept_ = g_objectSettings;
    g_objectSettings = new CObjectSettings;
    CRenderSettings& s = Settings();
    // The size must stay equal to the 80 x 60 written into the pinhole and the loops below.
    // Smoothing and fog are off because the pinhole has neither.
    s.m_imageWidth = 80;
    s.m_imageHeight = 60;
    s.m_shadows = 0;
    s.m_antiAlias = 0;
    s.m_fog = 0;
    s.m_groundLevel = 0;
  }
  void TearDown() override {
    delete g_objectSettings;
    g_objectSettings = kept_;
    PlatformTest::TearDown();
  }
  static CRenderSettings& Settings() { return g_objectSettings->m_render; }
  static void Camera(double x, double y, double z, double aboutX, double aboutZ) {
    CRenderSettings& s = Settings();
    s.m_cameraX = x;
    s.m_cameraY = y;
    s.m_cameraZ = z;
    s.m_angleAboutX = aboutX;
    // The pinhole has no turn about the viewing axis, so this angle stays zero.
    s.m_angleAboutY = 0;
    s.m_angleAboutZ = aboutZ;
  }

  CObjectSettings* kept_ = nullptr;
};

// Adds the face to the scene, which takes it over; the pointer returned is for setting textures or
// comparing hits and must not be deleted.
C3DFace* AddQuad(C3DScene& scene, std::initializer_list<Point3D> corners, BYTE r, BYTE g, BYTE b) {
  auto face = C3DFace::Create(static_cast<int32_t>(corners.size()));
  std::copy(corners.begin(), corners.end(), face->m_vertices.begin());
  face->m_red = r;
  face->m_green = g;
  face->m_blue = b;
  return scene.AddFace(std::move(face), nullptr, false);
}

// Puts six faces in a group of their own. Opposite faces list their corners in the same sense, so
// the corner order does not tell the outside from the inside.
void AddCube(C3DScene& scene, double x, double y, double z, double side, BYTE r, BYTE g, BYTE b) {
  scene.BeginGroup();
  const double X = x + side, Y = y + side, Z = z + side;
  AddQuad(scene, {{x, y, z}, {X, y, z}, {X, Y, z}, {x, Y, z}}, r, g, b);
  AddQuad(scene, {{x, y, Z}, {X, y, Z}, {X, Y, Z}, {x, Y, Z}}, r, g, b);
  AddQuad(scene, {{x, y, z}, {X, y, z}, {X, y, Z}, {x, y, Z}}, r, g, b);
  AddQuad(scene, {{x, Y, z}, {X, Y, z}, {X, Y, Z}, {x, Y, Z}}, r, g, b);
  AddQuad(scene, {{x, y, z}, {x, Y, z}, {x, Y, Z}, {x, y, Z}}, r, g, b);
  AddQuad(scene, {{X, y, z}, {X, Y, z}, {X, Y, Z}, {X, y, Z}}, r, g, b);
}

// Makes a light for the caller to hand over. The position is in world co-ordinates, so the light
// is added before the scene is prepared; the colour channels run from 0 to 1.
std::unique_ptr<C3DLight> PointLight(Point3D at, double reach, double cutOff, double r, double g, double b) {
  auto light = std::make_unique<C3DLight>();
  light->m_type = LIGHT_POINT;
  light->m_position = at;
  light->m_reach = reach;
  light->m_cutOff = cutOff;
  light->m_red = r;
  light->m_green = g;
  light->m_blue = b;
  return light;
}

// The colour the tracer gives a ray from the eye towards a world point.
COLORREF TraceTowards(CRayTracer& tracer, const C3DScene& scene, const Point3D& world) {
  // Rays are given as directions from the eye, so the eye is taken off the world point and the
  // rest brought to length 1. The unrounded colour and the hit face stay in the tracer for the
  // caller to read.
  const Point3D d{world.x - scene.m_eye.x, world.y - scene.m_eye.y, world.z - scene.m_eye.z};
  const double n = d.Length();
  tracer.TracePrimaryRay(Point3D{d.x / n, d.y / n, d.z / n});
  return RGB(static_cast<BYTE>(tracer.m_red), static_cast<BYTE>(tracer.m_green), static_cast<BYTE>(tracer.m_blue));
}

TEST_F(RayTracer, EveryPixelAgreesWithThePinholeCamera) {
  struct Case {
    const char* name;
    BYTE night;
    double brightness;
  };
  const Case cases[] = {{"day, lit by the sun", 0, 0}, {"night, one lamp, brighter", 1, 0.4}};
  for (const Case& c : cases) {
    Settings().m_night = c.night;
    Settings().m_brightness = c.brightness;
    Camera(3.2, -3.5, 2.6, -18, 40);
    C3DScene scene(0, "RENDER");
    // The cube starts 0.5 above the ground, since a face at ground level is not shown.
    AddCube(scene, 0, 0, 0.5, 1, 200, 120, 60);
    // Written in the order of the struct's members. Eye, angles, size, base and colour repeat the
    // values set above, so a change to one side needs the same change to the other.
    Pinhole pinhole{{3.2, -3.5, 2.6}, -18, 40, 80, 60, 0.5, {200, 120, 60}, {}, c.night ? 0.15 : 0.3,
                    c.brightness, c.night != 0};
    if (c.night) {
      scene.AddLight(PointLight({2.5, -1.5, 3}, 2.0, 100, 1, 0.8, 0.6));
      pinhole.lights.push_back({{2.5, -1.5, 3}, 2.0, 100, {1, 0.8, 0.6}});
    } else {
      // Read before Prepare: afterwards light positions count from the eye, as the next test uses
      // them, whereas the pinhole works in world co-ordinates.
      const Point3D sun = scene.GetLights()[0]->m_position;
      pinhole.lights.push_back({{sun.x, sun.y, sun.z}, 1e10, 2e10, {0.9, 0.9, 0.9}});
    }
    scene.Prepare();
    CRayTracer tracer(scene);
    std::vector<COLORREF> row;
    int cubePixels = 0, worst = 0;
    for (int r = 0; r < 60; ++r) {
      tracer.TraceRow(r, row);
      for (int col = 0; col < 80; ++col) {
        double depth = 0;
        const Colour expected = pinhole.See(pinhole.Direction(col, r), depth);
        if (depth > 0) ++cubePixels;
        const COLORREF got = row[static_cast<size_t>(col)];
        // Both colours are cut down to whole numbers, so a tiny difference near a whole value can
        // show as 1; more than that is an error.
        worst = std::max({worst, std::abs(GetRValue(got) - static_cast<int>(expected.r)),
                          std::abs(GetGValue(got) - static_cast<int>(expected.g)),
                          std::abs(GetBValue(got) - static_cast<int>(expected.b))});
        ASSERT_LE(worst, 1) << c.name << " at " << col << ", " << r;
      }
    }
    // Without enough cube pixels the test could pass on ground and sky alone.
    EXPECT_GT(cubePixels, 200) << c.name;
    // The depth of the cube along sample rays.
    for (int col : {30, 40, 50})
      for (int r : {20, 30, 40}) {
        double depth = 0;
        const Vec d = pinhole.Direction(col, r);
        pinhole.See(d, depth);
        tracer.TracePrimaryRay(tracer.PixelDirection(col, r));
        EXPECT_NEAR(tracer.m_hitDistance, depth, 1e-9) << col << ", " << r;
        EXPECT_EQ(tracer.m_hitFace != nullptr, depth > 0);
      }
  }
}

TEST_F(RayTracer, RaysThatMeetNothingShowTheLitGroundOrTheSky) {
  Camera(0, 0, 2, 0, 0);
  C3DScene scene(0, "RENDER");
  scene.Prepare();
  CRayTracer tracer(scene);
  // Downwards: the ground's colour lit by the sun, plus the ambient part.
  tracer.TracePrimaryRay(Point3D{0, 0.6, -0.8});
  const Point3D sun = scene.GetLights()[0]->m_position;  // from the eye
  // The ray falls 0.8 for each unit of length, so from 2 m up it lands after 2.5: at 1.5 ahead and
  // 2 below the eye.
  const Point3D ground{0, 1.5, -2};
  const Point3D toSun{sun.x - ground.x, sun.y - ground.y, sun.z - ground.z};
  const double cosine = toSun.z / toSun.Length();
  // The sun's 0.9 times the capped strength 1.2 times the cosine, plus the daytime ambient 0.3.
  // Brightness is zero, so nothing is added afterwards.
  EXPECT_NEAR(tracer.m_green, 135 * (0.9 * 1.2 * cosine + 0.3), 1e-9);
  EXPECT_NEAR(tracer.m_blue, 16 * (0.9 * 1.2 * cosine + 0.3), 1e-9);
  EXPECT_EQ(tracer.m_red, 0);
  // Upwards: the sky's gradient, from the horizon to straight up.
  struct Sky {
    Point3D d;
    double green, blue;
  };
  // Green is 160 - 50 z and blue 230 - 80 z: at z = 0.8 that makes 120 and 166.
  for (const Sky& s : {Sky{{0, 1, 0}, 160, 230}, Sky{{0, 0, 1}, 110, 150}, Sky{{0, 0.6, 0.8}, 120, 166}}) {
    tracer.TracePrimaryRay(s.d);
    EXPECT_NEAR(tracer.m_red, 0, 1e-9);
    EXPECT_NEAR(tracer.m_green, s.green, 1e-9);
    EXPECT_NEAR(tracer.m_blue, s.blue, 1e-9);
  }
}

TEST_F(RayTracer, AFaceAtOrBelowTheGroundIsNotShown) {
  Camera(0, 0, 2, 0, 0);
  for (double z : {0.0, -0.5, 0.3}) {
    C3DScene scene(0, "RENDER");
    scene.BeginGroup();
    scene.GetCurrentGroup()->m_closed = 0;
    AddQuad(scene, {{-5, 0, z}, {5, 0, z}, {5, 10, z}, {-5, 10, z}}, 255, 255, 255);
    scene.Prepare();
    CRayTracer tracer(scene);
    // The ray meets the face's rectangle at all three heights, for instance at y = 1.275 for z =
    // 0.3, so the height alone decides whether it is shown.
    tracer.TracePrimaryRay(Point3D{0, 0.6, -0.8});
    EXPECT_EQ(tracer.m_hitFace != nullptr, z > 0) << z;
  }
}

// A texture of one palette index everywhere, or of one 24-bit colour.
std::unique_ptr<CTexture> PlainTexture(const std::string& path, int bits, uint8_t value) {
  orv::testing::TestBitmap b = bits == 8 ? orv::testing::PatternBitmap8(4, 4) : orv::testing::PatternBitmap24(4, 4);
  // Overwrites the pattern, so it does not matter which texel a ray meets. In the 24-bit bitmap
  // the value fills each byte, and so each channel.
  std::fill(b.texels.begin(), b.texels.end(), value);
  orv::testing::WriteBitmapFile(path, orv::testing::EncodeBitmap(b));
  auto texture = std::make_unique<CTexture>();
  texture->LoadFile(path.c_str());
  texture->m_seeThrough = 1;
  return texture;
}

TEST_F(RayTracer, SeeThroughPanesTintWhatLiesBehindThemBlue) {
  Camera(0, 0, 1, 0, 0);
  Settings().m_night = 1;  // the ambient part alone: the tint shows as it is
  const std::unique_ptr<CTexture> clear = PlainTexture(ProgramPath("clear.bmp"), 8, 3);
  const std::unique_ptr<CTexture> index4 = PlainTexture(ProgramPath("four.bmp"), 8, 4);
  const std::unique_ptr<CTexture> colour = PlainTexture(ProgramPath("colour.bmp"), 24, 3);
  ASSERT_FALSE(clear->m_failed);
  ASSERT_FALSE(colour->m_failed);
  struct Case {
    const char* name;
    std::vector<const CTexture*> panes;
    // The blue added to what is seen behind: 65 for the first pane and 10 for the next, hence 75
    // for two.
    double tint;
    bool wallShown;
  };
  const Case cases[] = {
      {"no pane", {}, 0, true},
      {"one clear pane", {clear.get()}, 65, true},
      {"two clear panes", {clear.get(), clear.get()}, 75, true},
      {"a pane of index 4", {index4.get()}, 0, false},
      {"a 24-bit pane", {colour.get()}, 0, false},
  };
  for (const Case& c : cases) {
    C3DScene scene(0, "RENDER");
    scene.BeginGroup();
    scene.GetCurrentGroup()->m_closed = 0;
    // The wall is added before the panes although it stands behind them, so the nearest face
    // cannot be found by the order of adding.
    C3DFace* wall = AddQuad(scene, {{-5, 6, 0}, {5, 6, 0}, {5, 6, 5}, {-5, 6, 5}}, 40, 60, 20);
    double y = 2;
    for (const CTexture* texture : c.panes) {
      C3DFace* pane = AddQuad(scene, {{-5, y, 0}, {5, y, 0}, {5, y, 5}, {-5, y, 5}}, 250, 250, 250);
      // The face merely points at the texture, which the test owns and keeps until all the scenes
      // are gone.
      pane->m_texture = const_cast<CTexture*>(texture);
      pane->m_transparent = 1;
      pane->m_textureOrigin = pane->m_vertices[0];
      pane->m_textureU = Point3D{1, 0, 0};
      y += 1;
    }
    scene.Prepare();
    CRayTracer tracer(scene);
    tracer.TracePrimaryRay(Point3D{0, 1, 0});
    ASSERT_NE(tracer.m_hitFace, nullptr) << c.name;
    EXPECT_EQ(tracer.m_hitFace == wall, c.wallShown) << c.name;
    if (!c.wallShown) continue;
    // At night the wall has 0.15 of its colour, so red is 6. The tint goes to blue alone: 3 + 65 =
    // 68 behind one pane.
    EXPECT_NEAR(tracer.m_red, 40 * 0.15, 1e-9) << c.name;
    EXPECT_NEAR(tracer.m_blue, 20 * 0.15 + c.tint, 1e-9) << c.name;
  }
}

TEST_F(RayTracer, BrightnessRaisesTheChannelsAndTheExcessComesOffAll) {
  struct Case {
    double brightness;
    double in[3];
    double out[3];
  };
  const Case cases[] = {
      {0, {30, 30, 30}, {30, 30, 30}},
      {1, {30, 30, 30}, {80, 80, 80}},
      {0, {300, 200, 100}, {255, 155, 55}},
      {0, {-20, 100, 300}, {0, 55, 255}},
      {-1, {30, 90, 0}, {0, 20, 0}},
  };
  for (const Case& c : cases) {
    Settings().m_brightness = c.brightness;
    C3DScene scene(0, "RENDER");
    CRayTracer tracer(scene);
    // The channels are set by hand and no ray is traced, so the scene needs no Prepare. At
    // brightness -1 a channel of 90 loses 30 + 40 and ends at 20.
    tracer.m_red = c.in[0];
    tracer.m_green = c.in[1];
    tracer.m_blue = c.in[2];
    tracer.FinishColour();
    EXPECT_NEAR(tracer.m_red, c.out[0], 1e-9) << c.brightness << " " << c.in[0];
    EXPECT_NEAR(tracer.m_green, c.out[1], 1e-9) << c.brightness << " " << c.in[1];
    EXPECT_NEAR(tracer.m_blue, c.out[2], 1e-9) << c.brightness << " " << c.in[2];
  }
}

TEST_F(RayTracer, SmoothingSparesTheFirstRowAndColumnAndFastModeRepeatsEvenColumns) {
  Camera(3.2, -3.5, 2.6, -18, 40);
  // Renders the same cube afresh for each pair of settings, which are stored before the scene and
  // tracer are made. The rows are traced from the top down because smoothing uses the row above.
  auto picture = [](BYTE antiAlias, BYTE fast) {
    Settings().m_antiAlias = antiAlias;
    Settings().m_fastRender = fast;
    C3DScene scene(0, "RENDER");
    AddCube(scene, 0, 0, 0.5, 1, 200, 120, 60);
    scene.Prepare();
    CRayTracer tracer(scene);
    std::vector<std::vector<COLORREF>> rows(60);
    for (int r = 0; r < 60; ++r) tracer.TraceRow(r, rows[static_cast<size_t>(r)]);
    return rows;
  };
  const auto plain = picture(0, 0), smooth = picture(1, 0), fast = picture(0, 1);
  EXPECT_EQ(smooth[0], plain[0]);
  int changed = 0;
  for (int r = 1; r < 60; ++r) {
    EXPECT_EQ(smooth[r][0], plain[r][0]) << r;
    for (int c = 1; c < 80; ++c) {
      const COLORREF p = plain[r][c], above = plain[r - 1][c], left = plain[r][c - 1];
      // The pixel, the one above and twice the one to its left (the buffer's left entry already holds this row).
      auto mean = [&](int shift) {
        // The weights add up to 4: a pixel of 200 with 100 above and 50 to its left gives (200 +
        // 100 + 100) / 4 = 100.
        return static_cast<BYTE>(((p >> shift & 0xFF) + (above >> shift & 0xFF) + 2 * (left >> shift & 0xFF)) / 4.0);
      };
      const COLORREF s = smooth[r][c];
      EXPECT_LE(std::abs(static_cast<int>(s & 0xFF) - mean(0)), 1) << c << ", " << r;
      EXPECT_LE(std::abs(static_cast<int>(s >> 8 & 0xFF) - mean(8)), 1) << c << ", " << r;
      if (s != p) ++changed;
    }
  }
  // Shows that smoothing did something; an unchanged picture could pass the tolerance in flat
  // areas.
  EXPECT_GT(changed, 10);
  for (int r = 0; r < 60; ++r)
    for (int c = 0; c < 80; c += 2) {
      EXPECT_EQ(fast[r][c], plain[r][c]);
      EXPECT_EQ(fast[r][c + 1], plain[r][c]);
    }
}

TEST_F(RayTracer, LightsGiveNothingBeyondTheirReachBehindTheFaceOrOutsideTheirCone) {
  Settings().m_night = 1;
  C3DScene scene(0, "RENDER");
  CRayTracer tracer(scene);
  const Point3D p{0, 0, 0}, up{0, 0, 1};
  struct Case {
    const char* name;
    int32_t type;
    Point3D at;
    double cutOff;
    Point3D direction;
    double cosHalfAngle;
    bool lights;
  };
  const Case cases[] = {
      {"point light above", LIGHT_POINT, {0, 0, 2}, 10, {0, 0, 0}, 0, true},
      {"beyond its cut-off", LIGHT_POINT, {0, 0, 20}, 10, {0, 0, 0}, 0, false},
      {"behind the face", LIGHT_POINT, {0, 0, -2}, 10, {0, 0, 0}, 0, false},
      {"directed at the point", LIGHT_DIRECTED, {0, 0, 2}, 10, {0, 0, -1}, 0, true},
      {"directed away", LIGHT_DIRECTED, {0, 0, 2}, 10, {0, 0, 1}, 0, false},
      {"cone around the point", LIGHT_CONE, {0, 0, 2}, 10, {0, 0, -1}, 0.9, true},
      {"cone beside the point", LIGHT_CONE, {2, 0, 2}, 10, {0, 0, -1}, 0.9, false},
      {"a light of no known type", 7, {0, 0, 2}, 10, {0, 0, -1}, 0, false},
  };
  for (const Case& c : cases) {
    C3DLight light;
    light.m_type = c.type;
    light.m_position = c.at;
    light.m_reach = 2;
    light.m_cutOff = c.cutOff;
    light.m_red = light.m_green = light.m_blue = 1;
    light.m_direction = c.direction;
    light.m_exponent = 2;
    // The limit is a cosine, so a larger value is a narrower cone. From (2, 0, 2) the point lies
    // 45 degrees off the axis, cosine 0.71, which is below 0.9 and so outside.
    light.m_cosHalfAngle = c.cosHalfAngle;
    // The contribution is added to the channels, so they must be cleared for each light or an
    // earlier one would hide a failure.
    tracer.m_red = tracer.m_green = tracer.m_blue = 0;
    tracer.m_surfaceRed = tracer.m_surfaceGreen = tracer.m_surfaceBlue = 100;
    tracer.AddLightContribution(light, 0, p, up);
    EXPECT_EQ(tracer.m_red > 0, c.lights) << c.name;
  }
  // Straight under a point light at its reach: 0.6 of the surface's colour.
  C3DLight lamp;
  lamp.m_position = Point3D{0, 0, 2};
  lamp.m_reach = 2;
  lamp.m_cutOff = 10;
  lamp.m_red = lamp.m_green = lamp.m_blue = 1;
  // The surface colour of 100 is still the one set in the loop. At a distance equal to the reach,
  // with the light straight above, 0.6 x 100 gives 60.
  tracer.m_red = 0;
  tracer.AddLightContribution(lamp, 0, p, up);
  EXPECT_NEAR(tracer.m_red, 60, 1e-9);
}

TEST_F(RayTracer, AFaceBetweenTheSunAndAPointShadowsItAndApproximateShadowsUseOnlyFrontFaces) {
  Settings().m_shadows = 1;
  Settings().m_sunAzimuth = 270;  // due south
  Settings().m_sunElevation = 45;
  Camera(0, 0, 2, -30, 0);
  // The ground point 3 m ahead; the sun's ray to it passes through a roof 4 m up, 1 m behind the eye.
  const Point3D ground{0, 3, 0};
  const double roof = 4;
  struct Case {
    const char* name;
    BYTE approximate;
    BYTE closed;
    bool shadowed;
  };
  const Case cases[] = {
      {"full shadows", 0, 1, true},
      {"approximate, a back face", 1, 1, false},
      {"approximate, an open group", 1, 0, true},
  };
  for (const Case& c : cases) {
    Settings().m_approximateShadows = c.approximate;
    C3DScene scene(0, "RENDER");
    scene.BeginGroup();
    // The group's flag decides whether approximate shadows leave out its back faces: the same roof
    // casts no shadow in a closed group but does in an open one.
    scene.GetCurrentGroup()->m_closed = c.closed;
    // Its corners lie behind the eye, so that it is not a face the eye sees.
    AddQuad(scene, {{-2, -3, roof}, {2, -3, roof}, {2, -0.2, roof}, {-2, -0.2, roof}}, 90, 90, 90);
    scene.Prepare();
    CRayTracer tracer(scene);
    TraceTowards(tracer, scene, ground);
    EXPECT_EQ(tracer.m_hitFace, nullptr) << c.name;
    // A shadowed point keeps the ambient part alone, 40.5. Lit, it gains about 135 x 0.9 x 1.2 x
    // 0.71 = 103, well clear of the margin of 50.
    const double ambientOnly = 135 * 0.3;
    if (c.shadowed)
      EXPECT_NEAR(tracer.m_green, ambientOnly, 1e-9) << c.name;
    else
      EXPECT_GT(tracer.m_green, ambientOnly + 50) << c.name;
  }
}

// The reference: every face of the front lists in the scene's order, culled by the scene's, storeys' and groups'
// boxes as the tracer culls them; see-through panes tint by their count when the last of them lies before the face.
struct BruteHit {
  const C3DFace* face = nullptr;
  double t = 1.5e200;
  double tint = 0;
};

// The point must already lie in the face's plane: one axis is dropped for the test in two
// dimensions, so a distance from the plane would go unnoticed.
bool BruteOnFace(const C3DScene& scene, const C3DFace& face, const Point3D& p) {
  Point2D q{0, 0};
  ProjectPoint(face.m_dropAxis, p, q);
  return scene.PointOnFace(q, face);
}

bool BruteSeeThrough(const C3DFace& face, const Point3D& p) {
  return face.m_transparent && SeeThroughTexel(face, p) == SEE_THROUGH_INDEX;
}

Point3D BruteMinus(const Point3D& a, const Point3D& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }

// The groups a line from the origin along d may reach through the boxes, in the scene's order.
std::vector<const C3DObjectGroup*> BruteGroups(const C3DScene& scene, const Point3D& o, const Point3D& d) {
  std::vector<const C3DObjectGroup*> groups;
  // The box is shifted so that the line's origin is at zero, as for the storeys and groups below.
  if (!LineHitsBox(d, BruteMinus(scene.m_min, o), BruteMinus(scene.m_max, o))) return groups;
  const auto& storeys = scene.GetStoreys();
  for (const auto& storey : storeys) {
    // A single storey is not tested on its own; its groups still are.
    if (storeys.size() >= 2 && !LineHitsBox(d, BruteMinus(storey->m_min, o), BruteMinus(storey->m_max, o))) continue;
    for (const auto& group : storey->m_groups) {
      const bool empty =
          group->m_min.x > group->m_max.x || group->m_min.y > group->m_max.y || group->m_min.z > group->m_max.z;
      if (!empty && LineHitsBox(d, BruteMinus(group->m_min, o), BruteMinus(group->m_max, o)))
        groups.push_back(group.get());
    }
  }
  return groups;
}

BruteHit BrutePrimary(const C3DScene& scene, const Point3D& d) {
  BruteHit hit;
  double lastPane = 1.5e200;
  bool pane = false;
  for (const C3DObjectGroup* group : BruteGroups(scene, {0, 0, 0}, d))
    for (const C3DFace* face : group->m_frontFaces) {
      if (face->IsDisabled()) continue;
      const double k = face->m_plane[0] * d.x + face->m_plane[1] * d.y + face->m_plane[2] * d.z;
      if (std::fabs(k) < 1e-5) continue;
      // The plane equation solved along the ray from the eye at the origin: for y = 2, stored as
      // (0, 1, 0, -2), the direction (0, 1, 0) gives t = 2.
      const double t = -face->m_plane[3] / k;
      // The comparison is strict, so of two faces at the same distance the earlier one stays. The
      // face lying on a box's front depends on this.
      if (t < 0 || !(t < hit.t)) continue;
      const Point3D p{t * d.x, t * d.y, t * d.z};
      if (!BruteOnFace(scene, *face, p)) continue;
      if (BruteSeeThrough(*face, p)) {
        pane = true;
        // A pane raises the tint but leaves hit.t alone, so faces behind it can still be found.
        // Panes already beyond the nearest face so far were dropped above, so the count depends on
        // the scene's order.
        hit.tint += hit.tint == 0 ? 65 : 10;
        lastPane = t;
        continue;
      }
      hit.t = t;
      hit.face = face;
    }
  // The last pane counted must lie before the final face or the whole tint goes. With no face
  // hit.t keeps its huge starting value, so a pane before the sky or ground still tints.
  if (!pane || !(hit.t > lastPane)) hit.tint = 0;
  return hit;
}

// Follows the line from the light along the unit direction D for the length s, which ends at the
// shaded point. The first face that blocks it settles the answer.
bool BruteShadowed(const C3DScene& scene, const C3DLight& light, int32_t faceId, double s, const Point3D& D) {
  const Point3D& L = light.m_position;
  for (const C3DObjectGroup* group : BruteGroups(scene, L, D))
    for (const C3DFace* face : group->m_shadowFaces) {
      // The shaded face itself meets the line at its very end and would otherwise shadow itself.
      if (face->IsDisabled() || face->m_id == faceId) continue;
      const double k = face->m_plane[0] * D.x + face->m_plane[1] * D.y + face->m_plane[2] * D.z;
      if (std::fabs(k) < 1e-5 || static_cast<size_t>(light.m_id) >= face->m_lightValues.size()) continue;
      // The value stored for this light takes the place of -m_plane[3] in BrutePrimary, because
      // this line starts at the light and not at the eye.
      const double t = face->m_lightValues[static_cast<size_t>(light.m_id)] / k;
      if (t < 0 || t > s) continue;
      const Point3D at{L.x + t * D.x, L.y + t * D.y, L.z + t * D.z};
      if (BruteOnFace(scene, *face, at) && !BruteSeeThrough(*face, at)) return true;
    }
  return false;
}

// Three storeys of boxes behind and among see-through panes (some made before what they stand behind, some after),
// open groups with a face lying on a box's face in another colour, lit by the sun and a lamp with shadows: every
// pixel shows the face, distance, tint and colour the reference gives, and every shadow test agrees with it.
TEST_F(RayTracer, EveryPixelAndShadowAsTestingEveryFaceInOrder) {
  Settings().m_shadows = 1;
  Settings().m_sunAzimuth = 250;
  Settings().m_sunElevation = 50;
  Camera(1, -9, 4, -12, 8);
  const std::unique_ptr<CTexture> clear = PlainTexture(ProgramPath("clear.bmp"), 8, 3);
  ASSERT_FALSE(clear->m_failed);
  C3DScene scene(0, "RENDER");
  // Each pane gets an open group of its own, so it can be added before or after the boxes and the
  // order of faces varies.
  auto pane = [&](double y, double x0, double x1, double z0, double z1) {
    scene.BeginGroup();
    scene.GetCurrentGroup()->m_closed = 0;
    C3DFace* face = AddQuad(scene, {{x0, y, z0}, {x1, y, z0}, {x1, y, z1}, {x0, y, z1}}, 250, 250, 250);
    face->m_texture = clear.get();
    face->m_transparent = 1;
    face->m_textureOrigin = face->m_vertices[0];
    face->m_textureU = Point3D{1, 0, 0};
  };
  for (int storey = 0; storey < 3; ++storey) {
    scene.BeginStorey();
    const double z = 3.0 * storey;
    pane(6, -4, 1, z, z + 2.5);  // behind the first boxes, made before them
    for (int i = 0; i < 4; ++i)
      AddCube(scene, -4 + 2.2 * i, 2 + storey, z + 0.2, 1.5, static_cast<BYTE>(60 * i), 120,
              static_cast<BYTE>(200 - 40 * storey));
    pane(-1, -1, 3, z + 0.5, z + 2);  // in front, made after
    pane(-2, 0, 2, z + 1, z + 2.8);
    scene.BeginGroup();
    scene.GetCurrentGroup()->m_closed = 0;
    // On the front face of the storey's first box: at the same distance, the box's own face is shown.
    const double y = 2 + storey;
    AddQuad(scene, {{-4, y, z + 0.2}, {-2.5, y, z + 0.2}, {-2.5, y, z + 1.7}, {-4, y, z + 1.7}}, 255, 0, 255);
    AddQuad(scene, {{-6, 9, z}, {6, 9, z}, {6, 9, z + 3}, {-6, 9, z + 3}}, 90, 90, 90);
  }
  scene.AddLight(PointLight({1, 0, 5}, 6.0, 100, 1, 0.9, 0.7));
  scene.Prepare();
  // The second tracer only shades: the face and point come from the plain search, so a difference
  // points to how the first tracer finds its hits or shadows.
  CRayTracer tracer(scene), reference(scene);
  int faces = 0, tinted = 0, shadowTests = 0, shadowed = 0;
  for (int r = 0; r < 60; ++r)
    for (int c = 0; c < 80; ++c) {
      const Point3D d = tracer.PixelDirection(c, r);
      tracer.TracePrimaryRay(d);
      const BruteHit hit = BrutePrimary(scene, d);
      // Heights count from the eye here, so the hit point's z is compared with the ground's z
      // below the eye. A face that fails this gives way to the background.
      const bool shown = hit.face && hit.t * d.z > scene.m_groundBelowEye;
      ASSERT_EQ(tracer.m_hitFace, shown ? hit.face : nullptr) << c << ", " << r;
      // Exact equality, with no tolerance: a change to the order of arithmetic in the tracer's
      // distance must be made in BrutePrimary too.
      ASSERT_EQ(tracer.m_hitDistance, shown ? hit.t : 0) << c << ", " << r;
      reference.m_red = reference.m_green = 0;
      // The tint is put into blue before shading, which adds to it, so the brightness step and its
      // clamping act on the sum.
      reference.m_blue = hit.tint;
      Point3D p{0, 0, 0};
      int32_t faceId = 0;
      if (shown) {
        p = Point3D{hit.t * d.x, hit.t * d.y, hit.t * d.z};
        faceId = hit.face->m_id;
        reference.ShadeFacePoint(*hit.face, p);
      } else {
        reference.ShadeBackground(d);
      }
      ASSERT_EQ(tracer.m_red, reference.m_red) << c << ", " << r;
      ASSERT_EQ(tracer.m_green, reference.m_green) << c << ", " << r;
      ASSERT_EQ(tracer.m_blue, reference.m_blue) << c << ", " << r;
      faces += shown ? 1 : 0;
      tinted += hit.tint > 0 ? 1 : 0;
      if (!shown) continue;
      for (const auto& light : scene.GetLights()) {
        Ray3D ray{};
        // A light lying on the shaded point gives no direction, so that pair is passed over.
        if (Ray3DFromPoints(light->m_position, p, ray) != STATUS_DONE || ray.Normalize() != STATUS_DONE) continue;
        const Point3D& D = ray.direction;
        // The distance is taken from the first component of D that is not close to zero, to avoid
        // a division by almost nothing. As D has length 1, one of the three is always large
        // enough.
        const double s = std::fabs(D.x) > 1e-5   ? (p.x - light->m_position.x) / D.x
                         : std::fabs(D.y) > 1e-5 ? (p.y - light->m_position.y) / D.y
                                                 : (p.z - light->m_position.z) / D.z;
        const bool expected = BruteShadowed(scene, *light, faceId, s, D);
        ASSERT_EQ(tracer.IsShadowed(*light, faceId, s, ray), expected) << c << ", " << r;
        ++shadowTests;
        shadowed += expected ? 1 : 0;
      }
    }
  // The picture holds faces, tinted pixels and shadows.
  EXPECT_GT(faces, 1500);
  EXPECT_GT(tinted, 100);
  EXPECT_GT(shadowed, 300);
  // Lit points are required as well as shadowed ones; otherwise a test that always gave one answer
  // could pass.
  EXPECT_GT(shadowTests - shadowed, 300);
}

}  // namespace
