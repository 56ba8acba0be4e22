// The engineer's 3D views at an X display, on the analysed building, in one run of the real program, the commands
// opened with the mouse from the "&3 Boyut" menu and the bars: a light and a camera placed in the plan, the OpenGL and
// the ray-traced renders showing the building where a pinhole camera at the camera's place says it stands, a section
// line drawn with "Kesit" and its "Kesit Render" after an Escape, a camera path drawn and played in "Animasyon", and
// the section run from "Kesit Al", whose button the person first puts on the main bar.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/testing/PlatformTest.h"
#include "tests/x11/ProgramOnX.h"
#include "tests/x11/XSession.h"

#define Region XlibRegion
#include <X11/keysym.h>
#undef Region

namespace {

using namespace std::chrono_literals;
using orv::testing::WindowBox;
using orv::testing::XSession;
using orv::testing::kProgramScreenHeight;
using orv::testing::kProgramScreenWidth;
using orv::testing::kProgramTitle;

constexpr int kThreeDCaptionX = 1000;
constexpr double kThreeDPi = 3.14159265358979323846;
// The "&3 Boyut" menu's items: their places and the separators above them.
constexpr int kThreeDRender = 1, kThreeDOpenGl = 3, kThreeDSectionRender = 4;  // one separator above
constexpr int kThreeDPointLight = 6;                                            // two
constexpr int kThreeDCamera = 10, kThreeDPath = 12, kThreeDAnimation = 14;      // three
constexpr int kThreeDSection = 17;                                              // five
// The "Render" button of the "Render" sheet and "Ön Görüntü" of "Kamera Animasyonu Görüntüle", from their corners.
constexpr int kThreeDRenderNowX = 238;
constexpr int kThreeDRenderNowY = 335;
constexpr int kThreeDPreviewX = 229;
// The sheet's boxes of the picture's width and height.
constexpr int kThreeDSizeBoxX = 354;
constexpr int kThreeDWidthBoxY = 85;
constexpr int kThreeDHeightBoxY = 109;
constexpr int kThreeDPreviewY = 39;
// Where the picture of a render window shows, at its first place, in the size the test sets in the "Render" sheet
// (small, so that the ray tracer, which the camera path's view runs at every move of the mouse, keeps up); and a
// point of the plan window's caption beside it.
constexpr WindowBox kThreeDPicture = {34, 129, 320, 240};
constexpr int kThreeDPlanCaptionX = 900;
constexpr int kThreeDPlanCaptionY = 118;
// The frame's title while the ground storey's plan is in front, in the floor's working mode the footings left it in.
constexpr char kThreeDPlanFrameTitle[] = "ZEMİN KAT - ";
// A point inside the floating coordinate box at its first place.
constexpr int kThreeDCoordinateBoxX = 270;
constexpr int kThreeDCoordinateBoxY = 262;
// In the plan: the light's place and the point it is turned to, the camera's place (far from the building, so that
// all of it is in the picture), the camera path's points, and the section line's ends and the side it looks to.
constexpr int kThreeDLightX = 1000, kThreeDLightY = 250;
constexpr int kThreeDCameraX = 150, kThreeDCameraY = 700;
constexpr int kThreeDPathPoints[][2] = {{300, 700}, {700, 720}, {1100, 500}, {1100, 200}};
constexpr int kThreeDSectionY = 410, kThreeDSectionLeft = 480, kThreeDSectionRight = 860, kThreeDSectionSideY = 300;
// "Kesit Al", the section list, is on no menu: the person puts its button on the main bar from "&Özelleştir" of
// the "&Ayarlar" menu, by dragging it from the "3D" category, the seventh of its buttons; from the sheet's top left
// corner the category box, the "3D" line of its list, the button and "Kapat"; and where the button is dropped and
// then stands on the bar.
constexpr int kThreeDSettingsMenuX = 281;
constexpr int kThreeDCustomiseItem = 5;
constexpr int kThreeDCategoryX = 83, kThreeDCategoryY = 138;
constexpr int kThreeD3dCategoryX = 45, kThreeD3dCategoryY = 250;
constexpr int kThreeDSectionListButtonX = 335, kThreeDSectionListButtonY = 147;
constexpr int kThreeDCustomiseCloseX = 352, kThreeDCustomiseCloseY = 369;
constexpr int kThreeDDropX = 740, kThreeDDroppedX = 757, kThreeDBarY = 60;
// The part of the section window below its caption that shows the section.
constexpr WindowBox kThreeDSectionView = {80, 300, 1000, 400};
// A new camera's height over its storey's floor, as the program's settings give it; it looks level.
constexpr double kThreeDCameraHeight = 2.5;
// Below the ground the footings reach down at most this far.
constexpr double kThreeDFootingDepth = 2.0;

struct ThreeDPoint {
  double x, y, z;
};

std::string ThreeDRead(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

double ThreeDValue(const std::string& block, const std::string& key) {
  const size_t at = block.find("\n" + key + "=");
  return at == std::string::npos ? 0.0 : std::strtod(block.c_str() + at + key.size() + 2, nullptr);
}

// The building from its GPD text: the box round its columns, up to the top storey's ceiling and down to the
// footings, and the plan's scale (metres a pixel) and the place of the first axis crossing, worked from the columns
// placed with their corners at the crossings clicked.
struct ThreeDBuilding {
  ThreeDPoint low{1e9, 1e9, -kThreeDFootingDepth}, high{-1e9, -1e9, 0};
  double left = 1e9, top = -1e9, right = -1e9, metresPerPixel = 0;
  int planLeft, planTop;

  // The first crossing at the screen's point, the bay of the given pixels.
  ThreeDBuilding(const std::string& gpd, int crossingX, int crossingY, int bay)
      : planLeft(crossingX), planTop(crossingY) {
    size_t at = 0;
    while ((at = gpd.find("@BEGIN ", at)) != std::string::npos) {
      const size_t end = gpd.find("@END", at);
      if (end == std::string::npos) break;
      const std::string block = gpd.substr(at, end - at);
      if (block.rfind("@BEGIN STORY\r", 0) == 0) high.z += ThreeDValue(block, "HEIGHT");
      if (block.rfind("@BEGIN COLUMN\r", 0) == 0) {
        for (int i = 0; i < 4; ++i) {
          const double x = ThreeDValue(block, std::string("X").append(std::to_string(i))),
                       y = ThreeDValue(block, std::string("Y").append(std::to_string(i)));
          low.x = std::min(low.x, x), low.y = std::min(low.y, y);
          high.x = std::max(high.x, x), high.y = std::max(high.y, y);
        }
        left = std::min(left, ThreeDValue(block, "ORIGINX"));
        right = std::max(right, ThreeDValue(block, "ORIGINX"));
        top = std::max(top, ThreeDValue(block, "ORIGINY"));
      }
      at = end;
    }
    metresPerPixel = (right - left) / (2 * bay);
  }
  // The plan's point under a pixel of the screen.
  double X(int screenX) const { return left + (screenX - planLeft) * metresPerPixel; }
  double Y(int screenY) const { return top - (screenY - planTop) * metresPerPixel; }
};

// A pinhole camera: its eye, its plan angle (it looks level) and its focal length in pixels, for a picture of the
// size shown.
struct ThreeDPinhole {
  ThreeDPoint eye;
  double angle;
  double focal;
  // The picture's pixel of a point ahead of the eye.
  bool Project(const ThreeDPoint& p, double& u, double& v) const {
    const double dx = p.x - eye.x, dy = p.y - eye.y, dz = p.z - eye.z;
    const double ahead = dx * std::cos(angle) + dy * std::sin(angle);
    const double aside = dx * std::sin(angle) - dy * std::cos(angle);
    if (ahead <= 0.1) return false;
    u = kThreeDPicture.width / 2.0 + focal * aside / ahead;
    v = kThreeDPicture.height / 2.0 - focal * dz / ahead;
    return true;
  }
};

class ThreeDDay : public orv::testing::ProgramOnX, public ::testing::WithParamInterface<const char*> {
 protected:
  ThreeDDay() : ProgramOnX(kProgramScreenWidth, kProgramScreenHeight, kThreeDCaptionX) {}
  void SetUp() override {
    ProgramOnX::SetUp();
    StartServer(std::string(GetParam()) == "openbox", "three-d-day-" + TestName());
  }
  void TearDown() override {
    StopProgram();
    StopServer();
    ProgramOnX::TearDown();
  }
  bool Bare() const { return std::string(GetParam()) == "bare"; }

  // A point clicked in the plan changes the plan's picture round it: what the command placed there shows.
  void ExpectDrawnAt(int x, int y, const std::vector<uint32_t>& before, const std::string& what) {
    const WindowBox box = {x - 12, y - 12, 24, 24};
    EXPECT_TRUE(XSession::WaitUntil([&] { return x_->PixelsIn(box) != before; }, 10s))
        << what << " is not drawn in the plan";
  }
  std::vector<uint32_t> Round(int x, int y) { return SettledPixels({x - 12, y - 12, 24, 24}, 200ms); }

  // The render window's picture, once the picture has settled, checked against the pinhole camera: the building's
  // projection holds pixels other than the background's, a pixel of the nearest column's middle on each storey is
  // the building's, and round the projection (past a margin) there is the background alone.
  void ExpectBuildingAsProjected(const ThreeDBuilding& building, const ThreeDPinhole& camera, bool background(uint32_t),
                                 const std::string& step) {
    // The window shows before its picture is made, which a busy machine takes its time over: the picture is awaited,
    // its background round the building, and then the program done with it.
    const auto pictured = [&] {
      const std::vector<uint32_t> now = x_->PixelsIn(kThreeDPicture);
      return std::count_if(now.begin(), now.end(), background) > static_cast<long>(now.size() / 4);
    };
    EXPECT_TRUE(XSession::WaitUntil(pictured, kCatchingUp)) << step << ": the render window shows no picture";
    const std::vector<uint32_t> picture = SettledPixels(kThreeDPicture, 1000ms, kCatchingUp);
    Shot(step);
    ASSERT_EQ(picture.size(), static_cast<size_t>(kThreeDPicture.width * kThreeDPicture.height));
    const auto at = [&](int u, int v) { return picture[static_cast<size_t>(v * kThreeDPicture.width + u)]; };
    // The floating coordinate box stands over a corner of the picture.
    const WindowBox floating = x_->BoxOf(x_->TopLevelAt(kThreeDCoordinateBoxX, kThreeDCoordinateBoxY, true));
    const auto covered = [&](int u, int v) {
      const int x = kThreeDPicture.x + u, y = kThreeDPicture.y + v;
      return x >= floating.x - 2 && x < floating.x + floating.width + 2 && y >= floating.y - 2 &&
             y < floating.y + floating.height + 2;
    };
    double u0 = 1e9, v0 = 1e9, u1 = -1e9, v1 = -1e9;
    for (int i = 0; i < 8; ++i) {
      const ThreeDPoint corner{i & 1 ? building.high.x : building.low.x, i & 2 ? building.high.y : building.low.y,
                               i & 4 ? building.high.z : building.low.z};
      double u = 0, v = 0;
      ASSERT_TRUE(camera.Project(corner, u, v)) << step << ": the building is not ahead of the camera";
      u0 = std::min(u0, u), v0 = std::min(v0, v), u1 = std::max(u1, u), v1 = std::max(v1, v);
    }
    ASSERT_GT(u0, 0.0) << step << ": the building does not fit the picture";
    ASSERT_LT(u1, kThreeDPicture.width - 1.0) << step << ": the building does not fit the picture";
    constexpr int kMargin = 8;
    int outside = 0, outsideBuilding = 0, inside = 0, insideBuilding = 0;
    for (int v = 0; v < kThreeDPicture.height; ++v) {
      for (int u = 0; u < kThreeDPicture.width; ++u) {
        const bool in = u >= u0 && u <= u1 && v >= v0 && v <= v1;
        const bool out = u < u0 - kMargin || u > u1 + kMargin || v < v0 - kMargin || v > v1 + kMargin;
        if (covered(u, v)) continue;
        const bool drawn = !background(at(u, v));
        if (in) ++inside, insideBuilding += drawn;
        if (out) ++outside, outsideBuilding += drawn;
      }
    }
    EXPECT_GT(insideBuilding, inside / 10) << step << ": the building's projection is mostly background";
    EXPECT_LE(outsideBuilding, outside / 200)
        << step << ": " << outsideBuilding << " pixels of the building lie outside its projection";
    // The column nearest the eye, on each storey half way up.
    double nearest = 1e18, cx = 0, cy = 0;
    for (double x : {building.low.x, building.high.x}) {
      for (double y : {building.low.y, building.high.y}) {
        const double d = std::hypot(x - camera.eye.x, y - camera.eye.y);
        if (d < nearest) nearest = d, cx = x, cy = y;
      }
    }
    // Half a column's side in from the building's corner.
    cx += cx == building.low.x ? 0.1 : -0.1;
    cy += cy == building.low.y ? 0.1 : -0.1;
    for (double z : {building.high.z / 4, building.high.z * 3 / 4}) {
      double u = 0, v = 0;
      ASSERT_TRUE(camera.Project({cx, cy, z}, u, v));
      EXPECT_FALSE(background(at(static_cast<int>(u), static_cast<int>(v))))
          << step << ": no column where the nearest one projects, at (" << u << ", " << v << ")";
    }
  }

  // The plan active again: a click on its caption beside the render windows.
  void ActivatePlan() {
    x_->Click(kThreeDPlanCaptionX, kThreeDPlanCaptionY);
    // The frame's title names the window in front first.
    EXPECT_NE(x_->WaitTitled(kThreeDPlanFrameTitle, kCatchingUp, true), 0u)
        << "the plan does not come forward; windows:" << Titles();
  }

  // A render from the menu item through the "Render" sheet's "Render" button, in a window titled after the camera.
  // The first one sets the picture's size, which the sheet keeps for the next.
  bool RenderFrom(int item, const std::string& step, bool setSize) {
    ClickMenu(k3dMenuX, item, 1);
    const Window sheet = AwaitModal("Render", 30s, 1s, step + "-sheet");
    if (!sheet) return false;
    // The picture's size, each box's text selected and typed over once the sheet has the keyboard.
    const WindowBox box = x_->BoxOf(sheet);
    if (setSize) {
      EXPECT_TRUE(XSession::WaitUntil(
          [&] { return x_->PixelAt(box.x + box.width / 2, box.y + kCaptionY) == kActiveCaption; }, 10s))
          << step << ": the sheet is not active";
      x_->Click(box.x + kThreeDSizeBoxX, box.y + kThreeDWidthBoxY);  // "&Genişlik"
      x_->Key(XK_End);
      x_->Key(XK_Home, {XK_Shift_L});
      x_->Type(std::to_string(kThreeDPicture.width));
      x_->Click(box.x + kThreeDSizeBoxX, box.y + kThreeDHeightBoxY);  // "&Yükseklik"
      x_->Key(XK_End);
      x_->Key(XK_Home, {XK_Shift_L});
      x_->Type(std::to_string(kThreeDPicture.height));
    }
    x_->Click(box.x + kThreeDRenderNowX, box.y + kThreeDRenderNowY);
    const bool shown = x_->WaitTitled("RENDER, KAMERA 1, ZEMİN KAT - ", 60s, true) != 0;
    EXPECT_TRUE(shown) << step << ": no render window; windows:" << Titles();
    return shown;
  }
};

// OpenGL's background is black.
bool ThreeDOpenGlBackground(uint32_t pixel) { return pixel == 0; }
// The ray tracer's is its sky (blue) and its ground (green, lit or in shadow).
bool ThreeDRayTracedBackground(uint32_t pixel) {
  const int r = static_cast<int>(pixel >> 16 & 0xFF), g = static_cast<int>(pixel >> 8 & 0xFF),
            b = static_cast<int>(pixel & 0xFF);
  const bool sky = r < 40 && g > 100 && b > 150;
  const bool ground = g > r + 15 && g > b + 15;
  return sky || ground;
}

TEST_P(ThreeDDay, LightsCameraRendersAnimationAndSectionFromThe3dMenu) {
  ASSERT_TRUE(LaunchProgram(kProgramTitle));
  ASSERT_TRUE(BuildAnalysedBuilding(kProgramTitle));
  const std::string gpd = ProgramPath("bina.gpd");
  ClickMenu(kProjectMenuX, 6);  // "GPD Kayde&t"
  if (AwaitModal("Farklı Kaydet", 30s, 1s, "gpd")) {
    x_->Type(gpd);
    x_->Key(XK_Return);
  }
  // The program writes its files under another name and renames them: a file there is whole.
  ASSERT_TRUE(XSession::WaitUntil([&] { return std::filesystem::exists(gpd); }, 20s)) << "windows:" << Titles();
  const ThreeDBuilding building(ThreeDRead(gpd), kBuildingPlanLeft, kBuildingPlanTop, kBuildingBay);
  ASSERT_GT(building.metresPerPixel, 0.0) << "no columns in the project";
  x_->SetPace(Bare() ? std::chrono::milliseconds(0) : std::chrono::milliseconds(200));

  // A point light from the menu's "&Noktasal": its place, then the point it is turned to.
  std::vector<uint32_t> before = Round(kThreeDLightX, kThreeDLightY);
  ClickMenu(k3dMenuX, kThreeDPointLight, 2);
  x_->Click(kThreeDLightX, kThreeDLightY);
  x_->Move(kThreeDLightX - 50, kThreeDLightY + 50);
  x_->Click(kThreeDLightX - 100, kThreeDLightY + 50);
  ExpectDrawnAt(kThreeDLightX, kThreeDLightY, before, "the light");
  Shot("light");

  // The camera, far off the building's corner, turned to the building's middle.
  const int middleX = kBuildingPlanLeft + kBuildingBay, middleY = kBuildingPlanTop + kBuildingBay;
  before = Round(kThreeDCameraX, kThreeDCameraY);
  ClickMenu(k3dMenuX, kThreeDCamera, 3);
  x_->Click(kThreeDCameraX, kThreeDCameraY);
  x_->Move((kThreeDCameraX + middleX) / 2, (kThreeDCameraY + middleY) / 2);
  x_->Click(middleX, middleY);
  ExpectDrawnAt(kThreeDCameraX, kThreeDCameraY, before, "the camera");
  Shot("camera");

  // The section line: its two ends, Enter, the side it looks to, and the section's sheet accepted.
  const int sectionMiddle = (kThreeDSectionLeft + kThreeDSectionRight) / 2 + kBuildingBay / 4;
  before = Round(sectionMiddle, kThreeDSectionY);
  ClickMenu(k3dMenuX, kThreeDSection, 5);
  x_->Click(kThreeDSectionLeft, kThreeDSectionY);
  x_->Click(kThreeDSectionRight, kThreeDSectionY);
  x_->Key(XK_Return);
  x_->Move(middleX, kThreeDSectionSideY + 30);
  x_->Click(middleX, kThreeDSectionSideY);
  // The sheet shares its title with the command's bar ("Kesit"): it is the window that comes over the frame's
  // middle.
  const Window frameTop = x_->TopLevelAt(kProgramScreenWidth / 2, kMenuBarY);
  const auto sheetUp = [&] {
    const Window top = x_->TopLevelAt(kProgramScreenWidth / 2, kProgramScreenHeight / 2);
    return top && top != frameTop;
  };
  EXPECT_TRUE(XSession::WaitUntil(sheetUp, 30s)) << "no section sheet; windows:" << Titles();
  Shot("section-sheet");
  x_->Key(XK_Return);
  EXPECT_TRUE(XSession::WaitUntil([&] { return !sheetUp(); }, 10s)) << "windows:" << Titles();
  // The command waits for the next section until Escape.
  x_->Key(XK_Escape);
  ExpectDrawnAt(sectionMiddle, kThreeDSectionY, before, "the section line");
  Shot("section-line");
  x_->SetPace(std::chrono::milliseconds(0));

  // The renders, seen from the camera placed.
  const double angle =
      std::atan2(building.Y(middleY) - building.Y(kThreeDCameraY), building.X(middleX) - building.X(kThreeDCameraX));
  const ThreeDPoint eye{building.X(kThreeDCameraX), building.Y(kThreeDCameraY), kThreeDCameraHeight};
  // OpenGL's vertical field of view is 45 degrees; the ray tracer's picture plane is 0.3 high at 0.4 from the eye.
  const double openGlFocal = kThreeDPicture.height / 2.0 / std::tan(22.5 * kThreeDPi / 180);
  const double rayTracedFocal = kThreeDPicture.height / 2.0 / (0.15 / 0.4);
  if (RenderFrom(kThreeDOpenGl, "opengl", true))
    ExpectBuildingAsProjected(building, {eye, angle, openGlFocal}, ThreeDOpenGlBackground, "opengl");
  ActivatePlan();
  if (RenderFrom(kThreeDRender, "ray-traced", false))
    ExpectBuildingAsProjected(building, {eye, angle, rayTracedFocal}, ThreeDRayTracedBackground, "ray-traced");

  // "Kesit Render" of the section, its dialog's first section and camera taken, right after an Escape in the plan
  // (as one that ends a command): only an Escape pressed while the run goes asks whether to stop it, so the picture
  // comes, in a window captioned as a render from the camera. It is closed unsaved.
  ActivatePlan();
  x_->Key(XK_Escape);
  ClickMenu(k3dMenuX, kThreeDSectionRender, 1);
  ASSERT_NE(AwaitModal("Kesit Perspektif", 30s, 1s, "section-render-dialog"), 0u);
  x_->Key(XK_Return);
  const auto question = [&] { return x_->FindTitled(kProgramTitle); };
  const auto sectionRender = [&] { return x_->FindTitled("RENDER, KAMERA 1, ZEMİN KAT - ", true); };
  EXPECT_TRUE(XSession::WaitUntil([&] { return question() || sectionRender(); }, 60s)) << "windows:" << Titles();
  Shot("section-render");
  if (question()) {
    ADD_FAILURE() << "the run asks whether to stop at once; windows:" << Titles();
    x_->Key(XK_Return);
  }
  if (sectionRender() && XSession::WaitUntil([&] { return !question(); }, 1s)) {
    x_->Key(XK_F4, {XK_Control_L});
    ASSERT_NE(AwaitModal(kProgramTitle, 30s, 1s, "section-render-save"), 0u);
    x_->Key(XK_h, {XK_Alt_L});  // "&Hayır"
    EXPECT_TRUE(XSession::WaitUntil([&] { return !question(); }, 10s)) << "windows:" << Titles();
  }

  ActivatePlan();
  // The camera path, its points clicked and ended with Enter.
  before = Round(kThreeDPathPoints[1][0], kThreeDPathPoints[1][1]);
  ClickMenu(k3dMenuX, kThreeDPath, 3);
  // The view follows the mouse: the person waits for it before each point.
  x_->SetPace(std::chrono::milliseconds(200));
  for (const auto& point : kThreeDPathPoints) {
    x_->Move(point[0], point[1]);
    std::this_thread::sleep_for(1500ms);
    x_->Click(point[0], point[1]);
  }
  x_->SetPace(std::chrono::milliseconds(0));
  x_->Key(XK_Return);
  // The command renders the camera's view at every point: the path shows once it has caught up.
  EXPECT_TRUE(
      XSession::WaitUntil([&] { return Round(kThreeDPathPoints[1][0], kThreeDPathPoints[1][1]) != before; }, 60s))
      << "the camera path is not drawn in the plan";
  Shot("camera-path");

  // "Animasyon" of the camera path picked in the plan: its preview plays, each frame another picture.
  x_->Click(kThreeDPathPoints[1][0], kThreeDPathPoints[1][1]);
  ClickMenu(k3dMenuX, kThreeDAnimation, 3);
  const Window animation = AwaitModal("Kamera Animasyonu Görüntüle", 30s, 1s, "animation");
  ASSERT_NE(animation, 0u);
  const WindowBox animationBox = x_->BoxOf(animation);
  const std::vector<uint32_t> still = x_->PixelsIn(kThreeDPicture);
  x_->Click(animationBox.x + kThreeDPreviewX, animationBox.y + kThreeDPreviewY);
  // Each frame is drawn as the preview comes to it, which a busy machine takes its time over.
  std::vector<uint32_t> frame;
  EXPECT_TRUE(XSession::WaitUntil([&] { return (frame = x_->PixelsIn(kThreeDPicture)) != still; }, kCatchingUp))
      << "the preview shows nothing";
  Shot("animation-frame");
  EXPECT_TRUE(XSession::WaitUntil([&] { return x_->PixelsIn(kThreeDPicture) != frame; }, kCatchingUp))
      << "the preview does not move along the path";
  Shot("animation-next-frame");
  // Escape ends the dialog once the preview has played. Pressed while it still plays (a busy machine draws its
  // frames slowly), it asks first whether to stop the preview, as every long run does: the person says yes, and
  // Escape again ends the dialog (an Escape too many goes to the plan, where no command waits for it).
  const auto animationDialog = [&] { return x_->FindTitled("Kamera Animasyonu Görüntüle") != 0; };
  const auto stopQuestion = [&] { return x_->FindTitled(kProgramTitle) != 0; };
  x_->Key(XK_Escape);
  EXPECT_TRUE(XSession::WaitUntil([&] { return !animationDialog() || stopQuestion(); }, kCatchingUp))
      << "windows:" << Titles();
  if (stopQuestion()) {
    Shot("animation-stop-question");
    x_->Key(XK_e, {XK_Alt_L});  // "&Evet"
    EXPECT_TRUE(XSession::WaitUntil([&] { return !stopQuestion(); }, kCatchingUp)) << "windows:" << Titles();
    if (animationDialog()) x_->Key(XK_Escape);
  }
  EXPECT_TRUE(XSession::WaitUntil([&] { return !animationDialog(); }, 10s)) << "windows:" << Titles();

  // "Kesit Al" from a button the person puts on the main bar, and the section run from its list with "Görüntüle":
  // the window of the section shows its lines.
  x_->SetPace(std::chrono::milliseconds(200));
  ActivatePlan();
  ClickMenu(kThreeDSettingsMenuX, kThreeDCustomiseItem, 1);
  const Window customise = AwaitModal("Özelleştir", 30s, 1s, "customise");
  ASSERT_NE(customise, 0u);
  const WindowBox sheet = x_->BoxOf(customise);
  x_->Click(sheet.x + kThreeDCategoryX, sheet.y + kThreeDCategoryY);
  x_->Click(sheet.x + kThreeD3dCategoryX, sheet.y + kThreeD3dCategoryY);
  x_->Drag(sheet.x + kThreeDSectionListButtonX, sheet.y + kThreeDSectionListButtonY, kThreeDDropX, kThreeDBarY);
  Shot("customised");
  x_->Click(sheet.x + kThreeDCustomiseCloseX, sheet.y + kThreeDCustomiseCloseY);
  EXPECT_TRUE(XSession::WaitUntil([&] { return !x_->FindTitled("Özelleştir"); }, 10s)) << "windows:" << Titles();
  x_->SetPace(std::chrono::milliseconds(0));
  x_->Click(kThreeDDroppedX, kThreeDBarY);
  ASSERT_NE(AwaitModal("Kesit Al", 30s, 1s, "section-list"), 0u);
  x_->Key(XK_g, {XK_Alt_L});  // "&Görüntüle" of the section drawn, the one listed
  ASSERT_NE(x_->WaitTitled("KESİT - ", 60s, true), 0u) << "no section window; windows:" << Titles();
  const std::vector<uint32_t> section = SettledPixels(kThreeDSectionView, 500ms);
  Shot("section");
  size_t lines = 0;
  for (uint32_t pixel : section) lines += pixel != 0xFFFFFF;
  EXPECT_GT(lines, 1000u) << "the section window shows no lines";
}

INSTANTIATE_TEST_SUITE_P(X11, ThreeDDay, ::testing::Values("bare", "openbox"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
