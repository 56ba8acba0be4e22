// The placement commands at an X display: on a small one-storey building drawn through real input, every command that
// places or edits a member or a drafting object is started as a person starts it (the drawing bar's buttons, the
// menus opened by a click on their titles, the buttons of a running command's own bar, and for the commands on
// neither a button the person drags onto the main bar from the customisation sheet) and driven by clicks, at a
// person's pace in one run and at xdotool's in the other, bare and under a window manager. After each step the model
// is read back through the GPD text the program writes, or the plan's pixels where the text holds nothing of it.
// Screenshots of each step stay in the build folder when a scenario fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "tests/x11/PlanDayOnX.h"
#include "tests/x11/XSession.h"

#define Region XlibRegion
#include <X11/keysym.h>
#undef Region

namespace placement_day {
namespace {

using namespace std::chrono_literals;
using orv::testing::Blocks;
using orv::testing::Count;
using orv::testing::Values;
using orv::testing::WindowBox;
using orv::testing::XSession;
using orv::testing::kProgramScreenHeight;
using orv::testing::kProgramScreenWidth;
using orv::testing::kProgramTitle;

// The items used, by their places in their menus.
constexpr int kPanelItem = 0;     // "Panel Çiz"
constexpr int kTieBeamItem = 1;   // "Bağ Kirişi Çiz"
// The drawing bar's buttons past the ones the fixture knows: "Temel Kirişi", "Sürekli Çizgi" and "Çember".
constexpr int kStripFootingButtonX = 130;
constexpr int kLineButtonX = 312;
constexpr int kCircleButtonX = 335;
// The buttons of the axis command's own bar ("Aks Ayarları", from the bar's corner) and of the slab commands'
// ("Döşeme Boşluğu", "Döşeme Yazısı Taşı", "Betonarme Hesap Aksı").
constexpr int kAxisSettingsX = 63;  // from the axis bar's top left corner
constexpr int kAxisSettingsY = 30;
constexpr int kSlabHoleX = 240;
constexpr int kSlabLabelX = 262;
constexpr int kDesignAxisX = 350;
// The plan: the first axis crossing and the bay, as in the other scenarios.
constexpr int kLeft = 550;
constexpr int kTop = 350;
constexpr int kBay = 120;
// The colour of a picked object's handles.
constexpr uint32_t kPickedColour = 0x0000FF;
// The commands on no menu and no bar of their own are put on the main bar by the person from the customisation
// sheet: the grid's buttons ("Noktasal Yük", "Sürekli Temel Kaçıklıkları", "Obje Yönü"), from the sheet's corner.
constexpr int kPointLoadButton[] = {202, 224};
constexpr int kEccentricityButton[] = {332, 145};
constexpr int kDirectionButton[] = {228, 224};
// "Etriye çiz", in the grid's eighth row: the grid scrolled down by three rows.
constexpr int kStirrupButton[] = {306, 251};
constexpr int kStirrupRows = 3;

constexpr int At(int i) { return kLeft + kBay * i; }
constexpr int AtY(int i) { return kTop + kBay * i; }

class PlacementDay : public orv::testing::PlanDayOnX {
 protected:
  PlacementDay() : PlanDayOnX("placement-day-") {}
};

TEST_P(PlacementDay, EveryPlacementCommandPlacesWhatItSays) {
  ASSERT_TRUE(LaunchProgram(kProgramTitle));
  frameTop_ = x_->TopLevelAt(kProgramScreenWidth / 2, kMenuBarY);
  ClickMenu(kProjectMenuX, 0);  // "&Yeni Proje"
  ASSERT_NE(x_->WaitTitled(std::string(kProgramTitle) + " - ", 10s, true), 0u) << "new project; windows:" << Titles();
  WaitForActiveFrame();
  Placing();

  // The axis command's own "Aks Ayarları": on top, the program having spent at most a second of its own time on it
  // from the click on its bar's button (its time rather than the clock's, which a machine busy with other work
  // stretches as it likes).
  x_->Click(kAxisButtonX, kDrawingBarY);
  const Window axisBar = x_->WaitTitled("Aks", 10s);
  ASSERT_NE(axisBar, 0u) << "axis settings: no axis bar; windows:" << Titles();
  const WindowBox axisBarBox = x_->BoxOf(axisBar);
  WaitForActiveFrame();
  const double before = ProgramCpuSeconds();
  x_->Click(axisBarBox.x + kAxisSettingsX, axisBarBox.y + kAxisSettingsY);
  const Window axisSettings = AwaitModal("Aks Ayarları", 30s, 1s, "axis-settings");
  const double spent = ProgramCpuSeconds() - before;
  ASSERT_NE(axisSettings, 0u) << "axis settings: not on top";
  EXPECT_LE(spent, 1.0) << "axis settings: \"Aks Ayarları\" took " << spent << " s of the program's time to come up";
  x_->Key(XK_Escape);
  ASSERT_TRUE(Gone("Aks Ayarları")) << "axis settings: Escape leaves it open; windows:" << Titles();
  // The frame takes input again once it shows active; the axis command goes on after its sheet, and is ended.
  WaitForActiveFrame();
  x_->Key(XK_Escape);

  // Axes, columns and beams, at the run's pace like every placement after them; the middle axis across has a beam in
  // its second bay only.
  DrawAxesAndColumns();
  for (int i = 0; i < 3; ++i) {
    x_->Click(kBeamButtonX, kDrawingBarY);
    for (int j = 0; j < 3; ++j) x_->Click(At(j), AtY(i));
    x_->Key(XK_Escape);
  }
  for (int j : {0, 2}) {
    x_->Click(kBeamButtonX, kDrawingBarY);
    for (int i = 0; i < 3; ++i) x_->Click(At(j), AtY(i));
    x_->Key(XK_Escape);
  }
  x_->Click(kBeamButtonX, kDrawingBarY);
  x_->Click(At(1), AtY(1));
  x_->Click(At(1), AtY(2));
  x_->Key(XK_Escape);
  Shot("frame");
  std::string model = Model("frame");  // back at the run's own pace
  EXPECT_EQ(Count(model, "@BEGIN AXIS\r\n"), 6u) << "frame: axes";
  EXPECT_EQ(Count(model, "@BEGIN COLUMN\r\n"), 9u) << "frame: columns";
  EXPECT_EQ(Count(model, "@BEGIN BEAM\r\n"), 11u) << "frame: beams";

  // A panel from "Çiz", in the first bay of the middle axis.
  ClickMenu(kDrawMenuX, kPanelItem);
  x_->Click(At(1), AtY(0));
  x_->Click(At(1), AtY(1));
  x_->Key(XK_Escape);
  Shot("panel");
  model = Model("panel");
  EXPECT_EQ(Count(model, "@BEGIN PANEL\r\n"), 1u) << "panel: not placed";

  // A slab in each bay.
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j) {
      x_->Click(kSlabButtonX, kDrawingBarY);
      x_->Click(At(j) + kBay / 2, AtY(i) + kBay / 2);
      x_->Click(At(j) + kBay / 2 - 10, AtY(i) + kBay / 2 - 10);
    }
  Shot("slabs");
  model = Model("slabs");
  EXPECT_EQ(Count(model, "@BEGIN SLAB2\r\n"), 4u) << "slabs: not placed";

  // A hole in the last slab from the slab commands' bar: its corners, and the first again.
  x_->Click(kSlabButtonX, kDrawingBarY);
  OwnBarButton(kSlabHoleX, "hole");
  const int holeX[] = {At(1) + 70, At(1) + 100, At(1) + 100, At(1) + 70, At(1) + 70};
  const int holeY[] = {AtY(1) + 70, AtY(1) + 70, AtY(1) + 100, AtY(1) + 100, AtY(1) + 70};
  for (int k = 0; k < 5; ++k) x_->Click(holeX[k], holeY[k]);
  x_->Key(XK_Escape);
  Shot("hole");
  model = Model("hole");
  EXPECT_EQ(Count(model, "@BEGIN SHOLE\r\n"), 1u) << "hole: not placed";

  // The first slab's label moved: the slab picked, the label's new place clicked.
  const std::vector<std::string> labels = Values(model, "SLAB2", "TEXTLOCX");
  x_->Click(kSlabButtonX, kDrawingBarY);
  OwnBarButton(kSlabLabelX, "slab label");
  x_->Click(At(0) + 30, AtY(0) + 90);
  x_->Click(At(0) + 80, AtY(0) + 90);
  Shot("slab-label");
  model = Model("slab-label");
  EXPECT_NE(Values(model, "SLAB2", "TEXTLOCX"), labels) << "slab label: no slab's label moved";

  // A design axis across the second slab: the slab picked, the picking ended by the right button, the axis's two
  // points. The slab is no longer shown picked then, so what changed is the axis drawn.
  const WindowBox secondSlab = {At(1) + 15, AtY(0) + 15, kBay - 30, kBay - 30};
  const std::vector<uint32_t> slabBefore = SettledPixels(secondSlab, 200ms);
  x_->Click(kSlabButtonX, kDrawingBarY);
  OwnBarButton(kDesignAxisX, "design axis");
  x_->Click(At(1) + 100, AtY(0) + 100);
  x_->Click(At(1) + 100, AtY(0) + 100, 3);
  x_->Click(At(1) + 10, AtY(0) + 60);
  x_->Click(At(2) - 10, AtY(0) + 60);
  // The slab is no longer shown picked (its label has the handles' blue as well), and the strip's line is drawn.
  const auto picked = [](const std::vector<uint32_t>& pixels) {
    return std::count(pixels.begin(), pixels.end(), kPickedColour);
  };
  const auto stripDrawn = [&] {
    const std::vector<uint32_t> now = x_->PixelsIn(secondSlab);
    return now != slabBefore && picked(now) == picked(slabBefore);
  };
  EXPECT_TRUE(XSession::WaitUntil(stripDrawn, 10s)) << "design axis: nothing drawn across the slab";
  Shot("design-axis");

  // A point load on the second slab, from its button put on the main bar.
  FromCustomisedBar(kDrawCategory, kPointLoadButton, "point-load");
  x_->Click(At(1) + 40, AtY(0) + 90);
  x_->Key(XK_Escape);
  Shot("point-load");
  model = Model("point-load");
  EXPECT_EQ(Count(model, "@BEGIN LOAD\r\n"), 1u) << "point load: not placed";

  // Drafting: a line and a circle beside the building.
  x_->Click(kLineButtonX, kDrawingBarY);
  x_->Click(At(3), AtY(0));
  x_->Click(At(3) + 100, AtY(0));
  x_->Key(XK_Escape);
  x_->Click(kCircleButtonX, kDrawingBarY);
  x_->Click(At(3) + 50, AtY(1) + 50);
  x_->Click(At(3) + 80, AtY(1) + 50);
  x_->Key(XK_Escape);
  // Three bar circles for a stirrup.
  const int barX[] = {At(3) + 40, At(3) + 120, At(3) + 80};
  const int barY[] = {AtY(2) + 30, AtY(2) + 30, AtY(2) + 90};
  constexpr int kBarRadius = 12;
  for (int k = 0; k < 3; ++k) {
    x_->Click(kCircleButtonX, kDrawingBarY);
    x_->Click(barX[k], barY[k]);
    x_->Click(barX[k] + kBarRadius, barY[k]);
    x_->Key(XK_Escape);
  }
  Shot("drafting");
  model = Model("drafting");
  EXPECT_EQ(Count(model, "@BEGIN LINE\r\n"), 1u) << "line: not placed";
  EXPECT_EQ(Count(model, "@BEGIN CIRCLE\r\n"), 4u) << "circle: not placed";

  // A stirrup round the three bars, from its button put on the main bar: the bars picked in order and the first
  // again. It is kept as a block, which the GPD text leaves out: the plan shows its legs and hooks.
  const WindowBox bars = {At(3) + 10, AtY(2), 160, 120};
  const std::vector<uint32_t> barsBefore = SettledPixels(bars, 200ms);
  FromCustomisedBar(kDrawCategory, kStirrupButton, "stirrup", kStirrupRows);
  for (int k : {0, 1, 2, 0}) x_->Click(barX[k] + kBarRadius, barY[k]);
  const auto blue = [](const std::vector<uint32_t>& pixels) {
    return std::count(pixels.begin(), pixels.end(), kPickedColour);
  };
  EXPECT_TRUE(XSession::WaitUntil(
      [&] {
        const std::vector<uint32_t> now = x_->PixelsIn(bars);
        return now != barsBefore && blue(now) == blue(barsBefore);
      },
      10s))
      << "stirrup: nothing drawn round the bars";
  Shot("stirrup");

  // The foundations, in the storey's floor plan: a strip footing under the first axis down, a tie beam in the last
  // bay of the last axis across.
  x_->Click(kFormworkModeX, kMainBarY);
  x_->Click(kStripFootingButtonX, kDrawingBarY);
  for (int i = 0; i < 3; ++i) x_->Click(At(0), AtY(i));
  x_->Key(XK_Escape);
  Shot("strip-footing");
  model = Model("strip-footing");
  EXPECT_EQ(Count(model, "@BEGIN FOUNDATION\r\n"), 2u) << "strip footing: not placed";

  // The strip footings' eccentricity: the chain picked, the picking ended by the right button, the line their ends
  // are set onto drawn a bay's third left of the axis, clear of what a click there would snap to: the picked
  // footing's ends move there.
  const std::vector<std::string> axisX = Values(model, "FOUNDATION", "X0");
  FromCustomisedBar(kChangeCategory, kEccentricityButton, "eccentricity");
  x_->Click(At(0), AtY(0) + kBay / 2);
  x_->Click(At(0), AtY(0) + kBay / 2, 3);
  x_->Click(At(0) - kBay / 3, AtY(0) - 20);
  x_->Click(At(0) - kBay / 3, AtY(2) + 20);
  Shot("eccentricity");
  model = Model("eccentricity");
  const std::vector<std::string> movedX = Values(model, "FOUNDATION", "X0");
  ASSERT_EQ(movedX.size(), axisX.size()) << "eccentricity: strip footings lost";
  int moved = 0;
  for (size_t k = 0; k < movedX.size(); ++k) moved += std::stod(movedX[k]) < std::stod(axisX[k]) - 1.0;
  EXPECT_GE(moved, 1) << "eccentricity: no strip footing moved left of its axis";
  std::vector<std::string> footings = Blocks(model, "FOUNDATION");

  // A member's direction: the upper strip footing, drawn upwards, turned to run down the screen.
  FromCustomisedBar(kChangeCategory, kDirectionButton, "direction");
  x_->Click(At(0) - kBay / 3, AtY(0) + 10);
  x_->Click(At(0) - kBay / 3, AtY(1) - 10);
  x_->Key(XK_Escape);
  Shot("direction");
  model = Model("direction");
  EXPECT_NE(Blocks(model, "FOUNDATION"), footings) << "direction: the strip footings are as they were";
  ClickMenu(kDrawMenuX, kTieBeamItem);
  x_->Click(At(1), AtY(2));
  x_->Click(At(2), AtY(2));
  x_->Key(XK_Escape);
  Shot("tie-beam");
  model = Model("tie-beam");
  EXPECT_EQ(Count(model, "@BEGIN CONBEAM\r\n"), 1u) << "tie beam: not placed";
}

INSTANTIATE_TEST_SUITE_P(X11, PlacementDay, orv::testing::PlanDayRuns(), orv::testing::PlanDayName);

}  // namespace
}  // namespace placement_day
