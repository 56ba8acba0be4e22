// What a new user meets at the X display beyond the day's work of the scenario test: the print dialogs show their
// controls as they open, the plan takes its default shortcuts on a bare display, and a storey window brought to the
// front shows its own plan, and Turkish capitals typed into an edit arrive as capitals. The real orvstatik on a virtual
// server of the test's own, driven through the server with real key and mouse events; each scenario is one run of the
// program, on a bare server and under a window manager where both matter. Screenshots of each step stay in the build
// folder when a scenario fails.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/testing/PlatformTest.h"
#include "platform/testing/SystemTools.h"
#include "tests/x11/ProgramOnX.h"
#include "tests/x11/XSession.h"

#define Region XlibRegion
#include <X11/keysym.h>
#undef Region

namespace display_faults {
namespace {

using namespace std::chrono_literals;
using orv::testing::WindowBox;
using orv::testing::XSession;
using orv::testing::kProgramScreenHeight;
using orv::testing::kProgramScreenWidth;
using orv::testing::kProgramTitle;

constexpr char kNewProjectTitle[] = "orvSTATİK WPX 99 - İSİMSİZ PROJE";
// A point of the maximised frame's caption, past its title.
constexpr int kCaptionX = 700;
// The white of edit fields and list boxes, and how much of it a print dialog shows once its printer list, paper
// list and number fields are drawn (its frames' light edges alone come to less than half of it).
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr int kDrawnFieldsWhite = 4000;
// The index of "&Çizdir" in the "&Proje" menu.
constexpr int kPlotItem = 10;
// "Öngörüntüle ve Bas" in "Çizici Ayarları", from the dialog's top left corner.
constexpr int kPlotPreviewX = 81;
constexpr int kPlotPreviewY = 255;
// The print preview's "Yazdır..." button, the first of its bar.
constexpr int kPreviewPrintX = 32;
constexpr int kPreviewButtonsY = 33;
constexpr WindowBox kPreviewBar = {0, kPreviewButtonsY - 10, 400, 20};
// A point of the plan, the main bar's "Kalıp Planı Modu" button and the status bar's prompt pane.
constexpr int kPlanX = 700;
constexpr int kPlanY = 400;
constexpr WindowBox kFormworkButton = {104, 50, 24, 22};
constexpr WindowBox kPromptPane = {120, kProgramScreenHeight - 16, 400, 13};
// The drawing bar's "Aks" button, and an axis across the middle of the front plan with a band round it.
constexpr int kAxisButtonX = 20;
constexpr int kButtonRowY = 88;
constexpr int kAxisLeft = 300;
constexpr int kAxisRight = 1000;
constexpr int kAxisY = 500;
constexpr WindowBox kAxisBand = {400, kAxisY - 6, 500, 12};
// A point of that axis off its middle, where a click picks it; where the pointer rests off the plan (the status bar).
constexpr int kAxisPickX = 560;
// The frame's titles while the storey above the ground one and the ground storey are in front.
constexpr char kUpperStoreyTitle[] = "1. KAT TAVANI";
constexpr char kGroundStoreyTitle[] = "ZEMİN KAT TAVANI";
constexpr int kRestX = 700;
constexpr int kRestY = kProgramScreenHeight - 6;
// The project's name in "Kat Genel Ayarları", in the dialog's units.
constexpr double kProjectNameX = 100;
constexpr double kProjectNameY = 13;

struct DisplaySetting {
  const char* name;
  bool windowManager;
};

class DisplayFaults : public orv::testing::ProgramOnX, public ::testing::WithParamInterface<DisplaySetting> {
 protected:
  DisplayFaults() : ProgramOnX(kProgramScreenWidth, kProgramScreenHeight, kCaptionX) {}
  void SetUp() override {
    ProgramOnX::SetUp();
    StartServer(GetParam().windowManager, TestName());
  }
  void TearDown() override {
    StopServer();
    ProgramOnX::TearDown();
  }

  // The program up with a new project, its frame active once the splash picture has gone.
  bool StartWithNewProject() {
    if (!LaunchProgram(kProgramTitle)) return false;
    Menu(XK_p, XK_y);
    if (!x_->WaitTitled(kNewProjectTitle, 10s)) {
      ADD_FAILURE() << "no new project; windows:" << Titles();
      return false;
    }
    Shot("new-project");
    return true;
  }

  // The modal window with the title, on top; 0 (with a failure) when it does not come.
  Window ExpectModal(const std::string& title) { return AwaitModal(title, 30s, 2s, ""); }
  bool Gone(const std::string& title) {
    return XSession::WaitUntil([&] { return !x_->FindTitled(title); }, 10s);
  }

  std::vector<uint32_t> Settled(const WindowBox& box) { return SettledPixels(box, 250ms); }
  // The pixels other than the plan's white.
  static int Drawn(const std::vector<uint32_t>& pixels) {
    return static_cast<int>(pixels.size()) - CountOf(pixels, kWhite);
  }
  // Waits for the axis across the band, not just any change there (a busy machine may be far behind the clicks).
  bool AxisDrawn(const std::vector<uint32_t>& empty) {
    return XSession::WaitUntil(
        [&] { return Drawn(x_->PixelsIn(kAxisBand)) >= Drawn(empty) + kAxisBand.width / 4; }, kCatchingUp);
  }
  static int CountOf(const std::vector<uint32_t>& pixels, uint32_t colour) {
    int count = 0;
    for (uint32_t p : pixels) count += p == colour;
    return count;
  }
};

// "Yazdır" and "Yazıcı Ayarları" show their printer list and fields as they open, before anything is clicked.
TEST_P(DisplayFaults, ThePrintDialogsShowTheirControlsAsTheyOpen) {
  ASSERT_TRUE(StartWithNewProject());
  const auto expectDrawn = [&](const std::string& title) {
    const Window dialog = ExpectModal(title);
    if (!dialog) return;
    const int white = CountOf(Settled(x_->BoxOf(dialog)), kWhite);
    Shot(title == "Yazdır" ? "print" : "printer-setup");
    EXPECT_GE(white, kDrawnFieldsWhite) << "\"" << title << "\" shows empty frames";
    x_->Key(XK_Escape);
    EXPECT_TRUE(Gone(title)) << "windows:" << Titles();
  };
  // "Çizdir", its "Ayarlar": "Yazıcı Ayarları".
  MenuAt(XK_p, kPlotItem);
  const Window plotSettings = ExpectModal("Çizici Ayarları");
  ASSERT_NE(plotSettings, 0u);
  x_->Key(XK_a, {XK_Alt_L});
  // It comes up over its owner, centred.
  if (const Window setup = ExpectModal("Yazıcı Ayarları")) {
    const WindowBox owner = x_->BoxOf(plotSettings), box = x_->BoxOf(setup);
    EXPECT_NEAR(box.x + box.width / 2, owner.x + owner.width / 2, 2) << "\"Yazıcı Ayarları\" is not over its owner";
    EXPECT_NEAR(box.y + box.height / 2, owner.y + owner.height / 2, 2) << "\"Yazıcı Ayarları\" is not over its owner";
  }
  expectDrawn("Yazıcı Ayarları");
  // Its "Öngörüntüle ve Bas" shows the preview, whose "Yazdır..." asks through "Yazdır".
  const Window plot = x_->FindTitled("Çizici Ayarları");
  ASSERT_TRUE(XSession::WaitUntil([&] { return x_->OnTop(plot); }, 5s));
  const WindowBox box = x_->BoxOf(plot);
  // The preview's bar takes the place of the frame's bars: its buttons are awaited before one is clicked.
  const std::vector<uint32_t> bars = x_->PixelsIn(kPreviewBar);
  x_->Click(box.x + kPlotPreviewX, box.y + kPlotPreviewY);
  ASSERT_TRUE(Gone("Çizici Ayarları")) << "windows:" << Titles();
  EXPECT_TRUE(XSession::WaitUntil([&] { return x_->PixelsIn(kPreviewBar) != bars; }, 30s)) << "no preview shows";
  Settled(kPreviewBar);
  Shot("preview");
  x_->Click(kPreviewPrintX, kPreviewButtonsY);
  expectDrawn("Yazdır");
}

// The default shortcuts of commands no menu item carries work in the plan: Tab switches the formwork mode (its
// button on the main bar changes), Delete and Ctrl+E start their commands (the prompt asks for objects).
TEST_P(DisplayFaults, ThePlanTakesTheDefaultShortcutsOfTheToolbarCommands) {
  ASSERT_TRUE(StartWithNewProject());
  WaitForActiveFrame();
  x_->Click(kPlanX, kPlanY);
  x_->Key(XK_Escape);
  const std::vector<uint32_t> mode = Settled(kFormworkButton);
  x_->Key(XK_Tab);
  EXPECT_TRUE(XSession::WaitUntil([&] { return x_->PixelsIn(kFormworkButton) != mode; }, 10s))
      << "Tab did not switch the formwork mode";
  Shot("tab");
  const std::vector<uint32_t> idle = Settled(kPromptPane);
  x_->Key(XK_Delete);
  EXPECT_TRUE(XSession::WaitUntil([&] { return x_->PixelsIn(kPromptPane) != idle; }, 10s))
      << "Delete started no command";
  Shot("delete");
  x_->Key(XK_Escape);
  EXPECT_TRUE(XSession::WaitUntil([&] { return x_->PixelsIn(kPromptPane) == idle; }, 10s));
  x_->Key(XK_e, {XK_Control_L});
  EXPECT_TRUE(XSession::WaitUntil([&] { return x_->PixelsIn(kPromptPane) != idle; }, 10s))
      << "Ctrl+E started no command";
  Shot("edit");
  x_->Key(XK_Escape);
}

// Two storey windows over each other, an axis drawn in the front one: "Sonraki Pencere" (Alt+Down) brings the
// other forward showing its own empty plan, and again the first with its axis.
TEST_P(DisplayFaults, AWindowBroughtForwardShowsItsOwnPlan) {
  ASSERT_TRUE(StartWithNewProject());
  // "Kat Genel": a storey above, then "Hepsini Aç".
  MenuAt(XK_b, 1);
  ASSERT_NE(ExpectModal("Kat Genel Ayarları"), 0u);
  x_->Key(XK_u, {XK_Alt_L});
  x_->Key(XK_h, {XK_Alt_L});
  ASSERT_TRUE(Gone("Kat Genel Ayarları")) << "windows:" << Titles();
  // The frame's title names the window in front first: the storey above, opened last, before anything is drawn.
  ASSERT_NE(x_->WaitTitled(kUpperStoreyTitle, kCatchingUp, true), 0u) << "windows:" << Titles();
  WaitForActiveFrame();
  x_->Move(kRestX, kRestY);
  const std::vector<uint32_t> empty = Settled(kAxisBand);
  x_->Click(kAxisButtonX, kButtonRowY);
  x_->Click(kAxisLeft, kAxisY);
  x_->Click(kAxisRight, kAxisY);
  x_->Move(kRestX, kRestY);
  ASSERT_TRUE(AxisDrawn(empty)) << "no axis drawn";
  const std::vector<uint32_t> axis = Settled(kAxisBand);
  Shot("axis");
  x_->Key(XK_Escape);
  x_->Key(XK_Down, {XK_Alt_L});
  // A busy machine may take a while to bring the other window forward and longer to paint its plan, which comes
  // after everything else: the window's title is awaited, then its plan.
  EXPECT_NE(x_->WaitTitled(kGroundStoreyTitle, kCatchingUp, true), 0u) << "windows:" << Titles();
  XSession::WaitUntil([&] { return x_->PixelsIn(kAxisBand) != axis; }, kCatchingUp);
  const std::vector<uint32_t> other = Settled(kAxisBand);
  Shot("next-window");
  // The plan brought forward has nothing but its limits' frame in the band.
  EXPECT_LT(4 * Drawn(other), Drawn(axis)) << "the window brought forward shows the other window's axis";
  x_->Key(XK_Down, {XK_Alt_L});
  EXPECT_TRUE(XSession::WaitUntil([&] { return x_->PixelsIn(kAxisBand) == axis; }, kCatchingUp))
      << "the first window does not show its axis again";
  Shot("back");
}

// An axis picked and deleted with Delete goes from the screen whole, the grips drawn round it while it was picked
// with it.
TEST_P(DisplayFaults, ADeletedAxisLeavesNoGripsBehind) {
  ASSERT_TRUE(StartWithNewProject());
  WaitForActiveFrame();
  // The pointer rests off the plan while the test reads it, whose cross-hair it would otherwise draw.
  x_->Move(kRestX, kRestY);
  const std::vector<uint32_t> empty = Settled(kAxisBand);
  x_->Click(kAxisButtonX, kButtonRowY);
  x_->Click(kAxisLeft, kAxisY);
  x_->Click(kAxisRight, kAxisY);
  x_->Key(XK_Escape);
  x_->Move(kRestX, kRestY);
  ASSERT_TRUE(AxisDrawn(empty)) << "no axis drawn";
  const std::vector<uint32_t> drawn = Settled(kAxisBand);
  x_->Click(kAxisPickX, kAxisY);
  x_->Move(kRestX, kRestY);
  ASSERT_TRUE(XSession::WaitUntil([&] { return x_->PixelsIn(kAxisBand) != drawn; }, 10s))
      << "the axis picked shows no grips";
  Shot("picked");
  x_->Key(XK_Delete);
  EXPECT_TRUE(XSession::WaitUntil([&] { return x_->PixelsIn(kAxisBand) == empty; }, 10s))
      << "something of the deleted axis stays on the screen";
  Shot("deleted");
}

// The Turkish capitals typed into an edit arrive as capitals: the project's name typed in "Kat Genel Ayarları"
// names the frame and is saved in the project file as typed.
TEST_P(DisplayFaults, TurkishCapitalsTypedIntoAnEditArriveAsTyped) {
  ASSERT_TRUE(StartWithNewProject());
  MenuAt(XK_b, 1);  // "&Kat Genel"
  ASSERT_NE(ExpectModal("Kat Genel Ayarları"), 0u);
  // The dialog opens with the name selected in its first field.
  const std::string name = "ÇÖÜĞİŞ çöüğış IiAZ";
  x_->Type(name);
  Shot("typed");
  x_->Key(XK_Return);
  ASSERT_TRUE(Gone("Kat Genel Ayarları")) << "windows:" << Titles();
  EXPECT_NE(x_->WaitTitled(std::string(kProgramTitle) + " - " + name, 10s), 0u) << "windows:" << Titles();
  const std::string path = ProgramPath("harfler.prj");
  Menu(XK_p, XK_k);  // "Projeyi &Kaydet": a new project asks for its file
  ASSERT_NE(ExpectModal("Farklı Kaydet"), 0u);
  x_->Type(path);
  x_->Key(XK_Return);
  // The program writes its files under another name and renames them: a file there is whole.
  ASSERT_TRUE(XSession::WaitUntil([&] { return std::filesystem::exists(path); }, 20s)) << "windows:" << Titles();
  std::ifstream in(path, std::ios::binary);
  const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(file.find(name), std::string::npos) << "the project file does not hold the name as typed";
}

// Keys typed right after a click go to the field clicked, even when the window manager holds the click back to look
// at it (here it is stopped meanwhile, as a busy one is slow) while the keys reach the program at once: the project's
// name typed over in "Kat Genel Ayarları", the keyboard having gone to the storey list first, names the frame.
TEST_P(DisplayFaults, KeysTypedRightAfterAClickGoToTheFieldClicked) {
  ASSERT_TRUE(StartWithNewProject());
  MenuAt(XK_b, 1);  // "&Kat Genel"
  const Window storeys = ExpectModal("Kat Genel Ayarları");
  ASSERT_NE(storeys, 0u);
  x_->Key(XK_Tab);
  x_->PauseWindowManager(true);
  ClickDialog(storeys, kProjectNameX, kProjectNameY);
  x_->Key(XK_End);
  x_->Key(XK_Home, {XK_Shift_L});
  x_->Type("YENİ AD\n");
  x_->PauseWindowManager(false);
  EXPECT_TRUE(Gone("Kat Genel Ayarları")) << "windows:" << Titles();
  EXPECT_NE(x_->WaitTitled(std::string(kProgramTitle) + " - YENİ AD", 10s), 0u)
      << "the name typed did not reach its field; windows:" << Titles();
  Shot("typed");
}

INSTANTIATE_TEST_SUITE_P(X11, DisplayFaults,
                         ::testing::Values(DisplaySetting{"bare", false}, DisplaySetting{"openbox", true}),
                         [](const ::testing::TestParamInfo<DisplaySetting>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace display_faults
