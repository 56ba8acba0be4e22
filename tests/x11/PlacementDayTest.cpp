// Placement commands at an X display, on the analysed building, in one run of the real program: the axis command's
// own "Aks Ayarları" sheet comes up on top at once from its bar, and an axis, a panel, a tie beam, a strip footing and
// a drafting line placed with the mouse are in the project's GPD text after. The bare server's run goes at a
// person's pace (200 ms between events), the window manager's at xdotool's, so that every command is driven at both.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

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

constexpr int kPlacementScreenWidth = 1600;
constexpr int kPlacementScreenHeight = 1000;
constexpr int kPlacementCaptionX = 1000;
constexpr char kPlacementAppTitle[] = "orvSTATİK WPX 99";
// The "Aks" bar of the running axis command: its "Aks Ayarları" button, from the bar's top left corner.
constexpr int kPlacementAxisSettingsX = 63;
constexpr int kPlacementAxisSettingsY = 30;
// The drawing bar's "Temel Kirişi" and "Çizgi" buttons.
constexpr int kPlacementStripButtonX = 129;
constexpr int kPlacementLineButtonX = 313;
// The "Çi&z" menu's "Panel Çiz" and "Bağ Kirişi Çiz".
constexpr int kPlacementPanelItem = 0;
constexpr int kPlacementTieBeamItem = 1;
// In the ground storey's plan, clear of the building: the new axis, the panel's ends and the line's ends.
constexpr int kPlacementAxisX = 1100, kPlacementAxisTop = 150, kPlacementAxisBottom = 650;
constexpr int kPlacementPanelX = 300, kPlacementPanelTop = 400, kPlacementPanelBottom = 500;
constexpr int kPlacementLine[] = {1150, 300, 1180, 400};
// The tie beam between the first two columns of the first row, a point inside each.
constexpr int kPlacementInColumnX = 6, kPlacementInColumnY = 2;

std::string PlacementRead(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

size_t PlacementCount(const std::string& text, const std::string& kind) {
  const std::string what = "@BEGIN " + kind + "\r\n";
  size_t count = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++count;
  return count;
}

class PlacementDay : public orv::testing::ProgramOnX, public ::testing::WithParamInterface<const char*> {
 protected:
  PlacementDay() : ProgramOnX(kPlacementScreenWidth, kPlacementScreenHeight, kPlacementCaptionX) {}
  void SetUp() override {
    ProgramOnX::SetUp();
    StartServer(std::string(GetParam()) == "openbox", "placement-day-" + TestName());
  }
  void TearDown() override {
    StopProgram();
    StopServer();
    ProgramOnX::TearDown();
  }

  std::string Gpd(const std::string& name) {
    const std::string path = ProgramPath(name);
    ClickMenu(kProjectMenuX, 6);  // "GPD Kayde&t"
    if (AwaitModal("Farklı Kaydet", 30s, 1s, name)) {
      x_->Type(path);
      x_->Key(XK_Return);
    }
    EXPECT_TRUE(XSession::WaitUntil([&] { return std::filesystem::exists(path); }, 20s)) << "windows:" << Titles();
    std::this_thread::sleep_for(300ms);
    return PlacementRead(path);
  }
};

TEST_P(PlacementDay, TheAxisSheetComesAtOnceAndTheCommandsPlaceTheirObjects) {
  ASSERT_TRUE(LaunchProgram(kPlacementAppTitle));
  ASSERT_TRUE(BuildAnalysedBuilding(kPlacementAppTitle));
  const std::string before = Gpd("once.gpd");
  x_->SetPace(std::string(GetParam()) == "bare" ? 200ms : 0ms);

  // "Aks": its bar's "Aks Ayarları" sheet on top within a second of the click, cancelled; then an axis.
  WaitForActiveFrame();
  x_->Click(kAxisButtonX, kDrawingBarY);
  const Window bar = x_->WaitTitled("Aks", 10s);
  ASSERT_NE(bar, 0u) << "no axis bar; windows:" << Titles();
  const WindowBox barBox = x_->BoxOf(bar);
  x_->Click(barBox.x + kPlacementAxisSettingsX, barBox.y + kPlacementAxisSettingsY);
  const auto clicked = std::chrono::steady_clock::now();
  const Window sheet = AwaitModal("Aks Ayarları", 30s, 1s, "axis-settings");
  const auto took =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - clicked).count();
  ASSERT_NE(sheet, 0u);
  EXPECT_LE(took, 1000) << "\"Aks Ayarları\" took " << took << " ms to come up on top";
  x_->Key(XK_Escape);
  EXPECT_TRUE(XSession::WaitUntil([&] { return !x_->FindTitled("Aks Ayarları"); }, 5s)) << "windows:" << Titles();
  x_->Click(kPlacementAxisX, kPlacementAxisTop);
  x_->Click(kPlacementAxisX, kPlacementAxisBottom);
  x_->Key(XK_Escape);
  Shot("axis");

  // "Panel Çiz": its two ends.
  ClickMenu(kDrawMenuX, kPlacementPanelItem);
  x_->Click(kPlacementPanelX, kPlacementPanelTop);
  x_->Click(kPlacementPanelX, kPlacementPanelBottom);
  x_->Key(XK_Escape);
  Shot("panel");

  // "Bağ Kirişi Çiz": from the first column to the next.
  ClickMenu(kDrawMenuX, kPlacementTieBeamItem);
  x_->Click(kBuildingPlanLeft + kPlacementInColumnX, kBuildingPlanTop + kPlacementInColumnY);
  x_->Click(kBuildingPlanLeft + kBuildingBay + kPlacementInColumnX, kBuildingPlanTop + kPlacementInColumnY);
  x_->Key(XK_Escape);
  Shot("tie-beam");

  // "Temel Kirişi": a strip footing along the last row of columns, from the first to the next, ended with Escape.
  x_->Click(kPlacementStripButtonX, kDrawingBarY);
  x_->Click(kBuildingPlanLeft + kPlacementInColumnX, kBuildingPlanTop + 2 * kBuildingBay + kPlacementInColumnY);
  x_->Click(kBuildingPlanLeft + kBuildingBay + kPlacementInColumnX,
            kBuildingPlanTop + 2 * kBuildingBay + kPlacementInColumnY);
  x_->Key(XK_Escape);
  Shot("strip-footing");

  // A drafting line from the drawing bar.
  x_->Click(kPlacementLineButtonX, kDrawingBarY);
  x_->Click(kPlacementLine[0], kPlacementLine[1]);
  x_->Click(kPlacementLine[2], kPlacementLine[3]);
  x_->Key(XK_Escape);
  Shot("line");

  x_->SetPace(0ms);
  const std::string after = Gpd("sonra.gpd");
  for (const char* kind : {"AXIS", "PANEL", "CONBEAM", "FOUNDATION", "LINE"})
    EXPECT_EQ(PlacementCount(after, kind), PlacementCount(before, kind) + 1) << kind << " placed once";
  for (const char* kind : {"COLUMN", "BEAM", "SLAB2", "SFOUND"})
    EXPECT_EQ(PlacementCount(after, kind), PlacementCount(before, kind)) << kind << " changed";
}

INSTANTIATE_TEST_SUITE_P(X11, PlacementDay, ::testing::Values("bare", "openbox"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
