// What every scenario of the real program on its own X server shares: the server (bare or under openbox), the
// program's data folders, numbered screenshots kept when a step fails, the program killed at the end, and the steps
// a person takes at the frame (a menu item by its mnemonics, a modal window awaited on top).
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/testing/PlatformTest.h"
#include "platform/testing/SystemTools.h"
#include "tests/x11/XSession.h"

#define Region XlibRegion
#include <X11/keysym.h>
#undef Region

namespace orv::testing {

// The screen every scenario's display has, and the title of the program's frame.
inline constexpr int kProgramScreenWidth = 1600;
inline constexpr int kProgramScreenHeight = 1000;
inline constexpr char kProgramTitle[] = "orvSTATİK WPX 99";

class ProgramOnX : public PlatformTest {
 protected:
  // The screen's size; the caption point is a point of the maximised frame's caption past its title.
  ProgramOnX(int width, int height, int captionX) : width_(width), height_(height), captionX_(captionX) {}

  // The server started and the program's folder made ready, screenshots going to the folder of that name; the test
  // is skipped (a missing tool) when the server or the window manager cannot run.
  void StartServer(bool windowManager, const std::string& shotsName) {
    if (FindProgram("Xvfb").empty()) return MissingTool("Xvfb is not installed, so there is no X server to run on");
    if (windowManager && FindProgram("openbox").empty())
      return MissingTool("openbox is not installed, so the program cannot be run under a window manager");
    std::string name = shotsName;
    for (char& c : name)
      if (c == '/') c = '-';
    shots_ = std::string(ORV_X11_SCREENS_DIR) + "/" + name;
    std::filesystem::remove_all(shots_);
    std::filesystem::create_directories(shots_);
    x_ = std::make_unique<XSession>(width_, height_);
    const std::string why = x_->Start(windowManager);
    if (!why.empty()) return MissingTool(why);
    // The program's folder, holding its data folders, is the test's own folder (the current one).
    std::filesystem::create_directory(ProgramPath("RUD"));
    std::filesystem::create_directory(ProgramPath("STAIR"));
  }
  // The name of the running test, for its screenshots' folder.
  static std::string TestName() { return ::testing::UnitTest::GetInstance()->current_test_info()->name(); }

  // The program started, its frame with the title up and the splash picture over it gone; false (with a failure)
  // when either does not happen.
  bool LaunchProgram(const std::string& frameTitle) {
    using namespace std::chrono_literals;
    program_ = x_->Spawn({ORV_PROGRAM_PATH}, shots_ + "/program.log");
    if (program_ <= 0) {
      ADD_FAILURE() << "the program did not start";
      return false;
    }
    const Window frame = x_->WaitTitled(frameTitle, 30s);
    if (!frame) {
      ADD_FAILURE() << "the main frame did not show; windows:" << Titles();
      return false;
    }
    const Window frameTop = x_->TopLevelOf(frame);
    const auto splashUp = [&] {
      const Window top = x_->TopLevelAt(width_ / 2, height_ / 2, true);
      return top && top != frameTop;
    };
    XSession::WaitUntil(splashUp, 30s);
    if (!XSession::WaitUntil([&] { return !splashUp(); }, 30s)) {
      ADD_FAILURE() << "the splash picture stays over the frame";
      return false;
    }
    return true;
  }
  void StopProgram() {
    if (program_ > 0) {
      kill(program_, SIGKILL);
      waitpid(program_, nullptr, 0);
      program_ = 0;
    }
  }
  // The server goes with the program; the screenshots stay only when a step failed.
  void StopServer() {
    StopProgram();
    x_.reset();
    if (!HasFailure() && !IsSkipped() && !shots_.empty()) std::filesystem::remove_all(shots_);
  }

  // The processor time a process of the test's has spent so far, in seconds: how long it took over something, whatever
  // else the machine was busy with meanwhile (-1 when it cannot be read).
  static double CpuSecondsOf(pid_t process) {
    std::ifstream in("/proc/" + std::to_string(process) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t name = stat.rfind(')');
    if (process <= 0 || name == std::string::npos) return -1;
    std::istringstream fields(stat.substr(name + 1));
    std::string field;
    long long user = 0, system = 0;
    // After the name: the state, ten more fields, then the user and the system time in clock ticks.
    for (int i = 0; i < 11 && fields >> field; ++i) {
    }
    if (!(fields >> user >> system)) return -1;
    return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
  }
  double ProgramCpuSeconds() const { return CpuSecondsOf(program_); }

  // A screenshot for the step, numbered in order.
  void Shot(const std::string& step) {
    char number[16];
    std::snprintf(number, sizeof number, "%02d-", ++shot_);
    x_->SaveScreen(shots_ + "/" + number + step + ".png");
  }

  std::string Titles() const {
    std::string text;
    for (const std::string& t : x_->Titles()) text += " \"" + t + "\"";
    return text;
  }

  // The window with the title, once it is viewable and on top; 0 (with a failure) when it does not come or stays
  // behind, which is what a person cannot get past. A window whose title changes as it shows what it holds is awaited
  // by the title's start (`prefix`).
  Window AwaitModal(const std::string& title, std::chrono::milliseconds showsWithin,
                    std::chrono::milliseconds onTopWithin, const std::string& shot, bool prefix = false) {
    Window window = 0;
    const bool shown = XSession::WaitUntil([&] { return (window = x_->FindTitled(title, prefix)) != 0; }, showsWithin);
    const bool up = shown && XSession::WaitUntil([&] { return x_->OnTop(window); }, onTopWithin);
    if (!shot.empty()) Shot(shot);
    if (!up) {
      ADD_FAILURE() << "\"" << title << "\" is not " << (shown ? "on top" : "viewable") << "; windows:" << Titles();
      return 0;
    }
    return window;
  }

  // Keys go to the active window: a person types into the frame once its caption shows it active again (after
  // the splash picture, after a dialog has closed).
  void WaitForActiveFrame() {
    using namespace std::chrono_literals;
    EXPECT_TRUE(XSession::WaitUntil([&] { return x_->PixelAt(captionX_, kCaptionY) == kActiveCaption; }, kCatchingUp))
        << "the frame is not active; windows:" << Titles();
  }
  // A menu item by the mnemonics of its title and of the item.
  void Menu(unsigned long title, unsigned long item) {
    WaitForActiveFrame();
    x_->Key(title, {XK_Alt_L});
    x_->Key(item);
  }
  // A menu item whose mnemonic another item shares, by its place: the menu opens on its first item.
  void MenuAt(unsigned long title, int index) {
    WaitForActiveFrame();
    x_->Key(title, {XK_Alt_L});
    for (int i = 0; i < index; ++i) x_->Key(XK_Down);
    x_->Key(XK_Return);
  }

  // A menu item as a person picks it with the mouse: a click on the title in the frame's menu bar, and once the menu
  // has dropped, a click on the item at its place: the index counts the items above it, the separators above it are
  // counted apart.
  void ClickMenu(int titleX, int index, int separatorsAbove = 0) {
    using namespace std::chrono_literals;
    const Window frameTop = x_->TopLevelAt(titleX, kMenuBarY);
    x_->Click(titleX, kMenuBarY);
    const int itemX = titleX + kMenuItemInset;
    const int itemY = kFirstMenuItemY + index * kMenuItemHeight + separatorsAbove * kMenuSeparatorHeight;
    EXPECT_TRUE(XSession::WaitUntil([&] { return x_->TopLevelAt(itemX, itemY, true) != frameTop; }, kCatchingUp))
        << "the menu did not drop; windows:" << Titles();
    x_->Click(itemX, itemY);
  }

  // The building's plan, clicked on the drawing bar's buttons: three axes each way and a column on every crossing.
  void DrawAxesAndColumns() {
    for (int i = 0; i < 3; ++i) {
      x_->Click(kAxisButtonX, kDrawingBarY);
      x_->Click(BuildingX(0) - 30, BuildingY(i));
      x_->Click(BuildingX(2) + 30, BuildingY(i));
    }
    for (int i = 0; i < 3; ++i) {
      x_->Click(kAxisButtonX, kDrawingBarY);
      x_->Click(BuildingX(i), BuildingY(0) - 30);
      x_->Click(BuildingX(i), BuildingY(2) + 30);
    }
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) {
        x_->Click(kColumnButtonX, kDrawingBarY);
        x_->Click(BuildingX(j), BuildingY(i));
        x_->Click(BuildingX(j), BuildingY(i));
      }
    }
  }
  // Beams along every axis of that plan, and a slab in each of its four bays.
  void DrawBeamsAndSlabs() {
    for (int i = 0; i < 3; ++i) {
      x_->Click(kBeamButtonX, kDrawingBarY);
      for (int j = 0; j < 3; ++j) x_->Click(BuildingX(j), BuildingY(i));
      x_->Key(XK_Escape);
    }
    for (int j = 0; j < 3; ++j) {
      x_->Click(kBeamButtonX, kDrawingBarY);
      for (int i = 0; i < 3; ++i) x_->Click(BuildingX(j), BuildingY(i));
      x_->Key(XK_Escape);
    }
    for (int i = 0; i < 2; ++i) {
      for (int j = 0; j < 2; ++j) {
        x_->Click(kSlabButtonX, kDrawingBarY);
        x_->Click(BuildingX(j) + kBuildingBay / 2, BuildingY(i) + kBuildingBay / 2);
        x_->Click(BuildingX(j) + kBuildingBay / 2 - 10, BuildingY(i) + kBuildingBay / 2 - 10);
      }
    }
  }
  // The plan's axis crossings on the screen.
  static constexpr int BuildingX(int i) { return kBuildingPlanLeft + kBuildingBay * i; }
  static constexpr int BuildingY(int i) { return kBuildingPlanTop + kBuildingBay * i; }

  // The building of the scenarios that go on after the analysis, built as a person builds it on a new project and
  // run through "Analiz+Betonarme": two storeys, each with three axes each way, a 25/50 column at every crossing,
  // beams along the axes and a slab in each of the four bays, the upper storey a quick copy of the ground one, and a
  // single footing under each column of the ground storey. False (with a failure) when a step did not get through.
  // Without `analyse` the building is left as drawn.
  bool BuildAnalysedBuilding(const std::string& frameTitle, bool analyse = true) {
    using namespace std::chrono_literals;
    ClickMenu(kProjectMenuX, 0);  // "&Yeni Proje"
    if (!x_->WaitTitled(frameTitle + " - ", 10s, true)) {
      ADD_FAILURE() << "no new project; windows:" << Titles();
      return false;
    }
    ClickMenu(kDeclarationsMenuX, 1);  // "&Kat Genel": a storey above the ground one
    const Window storeys = AwaitModal("Kat Genel Ayarları", 30s, 1s, "building-storeys");
    if (!storeys) return false;
    x_->Key(XK_u, {XK_Alt_L});  // "Y&ukarı Ekle"
    const WindowBox storeysBox = x_->BoxOf(storeys);
    x_->Click(storeysBox.x + kStoreysOkX, storeysBox.y + kStoreysOkY);
    if (!XSession::WaitUntil([&] { return !x_->FindTitled("Kat Genel Ayarları"); }, 5s)) {
      ADD_FAILURE() << "the storey sheet stays open; windows:" << Titles();
      return false;
    }
    WaitForActiveFrame();
    DrawAxesAndColumns();
    DrawBeamsAndSlabs();
    Shot("building-ground-storey");
    // "&Hızlı Kopyala" to the storey above, every object and not only the selected ones.
    ClickMenu(kCreateMenuX, 0);
    const Window copy = AwaitModal("Hızlı Kopyalama", 30s, 1s, "building-copy");
    if (!copy) return false;
    x_->Key(XK_a, {XK_Alt_L});  // "S&adece seçilen objeleri kopyala" off
    const WindowBox copyBox = x_->BoxOf(copy);
    x_->Click(copyBox.x + kCopyOkX, copyBox.y + kCopyOkY);
    if (!XSession::WaitUntil([&] { return !x_->FindTitled("Hızlı Kopyalama"); }, 10s)) {
      ADD_FAILURE() << "the quick copy stays open; windows:" << Titles();
      return false;
    }
    // The footings, in the ground storey's floor plan: the column, the click that fixes the footing, Enter on the
    // name offered.
    WaitForActiveFrame();
    x_->Click(kFormworkModeX, kMainBarY);
    ClickMenu(kDrawMenuX, 2);  // "Tekil Temel Çiz"
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) {
        x_->Click(BuildingX(j) + kInColumnX, BuildingY(i) + kInColumnY);
        x_->Click(BuildingX(j) + kInColumnX, BuildingY(i) + kInColumnY);
        x_->Key(XK_Return);
      }
    }
    x_->Key(XK_Escape);
    Shot("building-footings");
    if (!analyse) return true;
    // "Analiz+Betonarme": the question, then the run to its end with no message.
    x_->Click(kAnalysisAndDesignX, kMainBarY);
    if (AwaitModal(frameTitle, 30s, 1s, "building-analysis-question")) x_->Key(XK_Return);
    const bool analysed = ProgramCaughtUp(kAnalysisTakes) && !x_->FindTitled(frameTitle);
    Shot("building-analysed");
    if (!analysed) ADD_FAILURE() << "the analysis did not end, or ended with a message; windows:" << Titles();
    return analysed;
  }

  // Whether the program has come to the end of the work and the input it was given before (an analysis, the clicks
  // queued behind it) within the time: the tool tip of the main bar's first button comes up under the pointer moved
  // onto the button only once the program handles the move (and its timer after it), which it does not while it
  // works, nor while a message waits for its answer. The pointer leaves the bar again, and the tip goes.
  bool ProgramCaughtUp(std::chrono::milliseconds within) {
    using namespace std::chrono_literals;
    const auto tipUp = [&] {
      return x_->TopLevelAt(kToolTipX, kToolTipY, true) != x_->TopLevelAt(kToolTipX, kToolTipY);
    };
    x_->Move(kFirstMainButtonX, kMainBarY);
    const bool caughtUp = XSession::WaitUntil(tipUp, within);
    x_->Move(captionX_, kCaptionY);
    if (caughtUp) {
      EXPECT_TRUE(XSession::WaitUntil([&] { return !tipUp(); }, kCatchingUp)) << "the tool tip stays";
    }
    return caughtUp;
  }

  // The report viewers the program started from this test's folder: the program hands them to the system, so
  // they are found by their program file and their current folder.
  std::vector<pid_t> Viewers() const {
    std::vector<pid_t> found;
    std::error_code error;
    const std::filesystem::path viewer =
        std::filesystem::canonical(std::filesystem::path(ORV_PROGRAM_PATH).parent_path() / "orvrpt2", error);
    if (error) return found;
    const std::filesystem::path folder = std::filesystem::canonical(ProgramPath("."), error);
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
      const std::string name = entry.path().filename().string();
      if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
      std::error_code gone;
      if (std::filesystem::read_symlink(entry.path() / "exe", gone) == viewer && !gone &&
          std::filesystem::read_symlink(entry.path() / "cwd", gone) == folder && !gone)
        found.push_back(static_cast<pid_t>(std::stoi(name)));
    }
    return found;
  }
  void StopViewers() {
    for (pid_t viewer : Viewers()) kill(viewer, SIGKILL);
  }

  // A point of a dialog given in its template's units (the dialogs' font makes a unit one and a half pixels each way),
  // on the screen; a person clicks a control there.
  void ClickDialog(Window dialog, double unitX, double unitY) {
    const WindowBox box = x_->BoxOf(dialog);
    x_->Click(box.x + kDialogLeft + static_cast<int>(unitX * 1.5), box.y + kDialogTop + static_cast<int>(unitY * 1.5));
  }

  // The pixels of a part of the screen once the program has caught up with the input: unchanged over the pause (as
  // they stand after `within` when they never stay so).
  std::vector<uint32_t> SettledPixels(const WindowBox& box, std::chrono::milliseconds pause,
                                      std::chrono::milliseconds within = std::chrono::seconds(10)) {
    std::vector<uint32_t> last = x_->PixelsIn(box);
    XSession::WaitUntil(
        [&] {
          std::this_thread::sleep_for(pause);
          std::vector<uint32_t> now = x_->PixelsIn(box);
          const bool same = now == last;
          last = std::move(now);
          return same;
        },
        within);
    return last;
  }

  // The longest the program may take to answer what a person did: input given at once queues up while the program
  // works through the input before it, which a program built with the sanitizers among other tests' programs on a busy
  // machine takes its time over. What it shows in answer is awaited, never assumed after a pause.
  static constexpr std::chrono::milliseconds kCatchingUp{60000};

  // The frame's menu bar: the middle of its row, the places of the titles a scenario opens (their text's middle in
  // the maximised frame), the middle of a dropped menu's first item, the heights of an item and of a separator, and
  // a point of an item past its picture.
  static constexpr int kMenuBarY = 32;
  static constexpr int kProjectMenuX = 27;
  static constexpr int kDeclarationsMenuX = 67;
  static constexpr int kCreateMenuX = 158;
  static constexpr int kDrawMenuX = 196;
  static constexpr int kChangeMenuX = 233;
  static constexpr int k3dMenuX = 381;
  static constexpr int kDesignMenuX = 478;
  static constexpr int kDrawingsMenuX = 530;
  static constexpr int kReportMenuX = 568;
  static constexpr int kFirstMenuItemY = 55;
  static constexpr int kMenuItemHeight = 18;
  static constexpr int kMenuSeparatorHeight = 8;
  static constexpr int kMenuItemInset = 30;

  // The longest the analyses of the scenarios' buildings take on a busy machine.
  static constexpr std::chrono::milliseconds kAnalysisTakes{180000};

  // The main bar's first button ("Yeni Proje") and a point of the tool tip that comes up under the pointer resting on
  // it.
  static constexpr int kFirstMainButtonX = 17;
  static constexpr int kToolTipX = 45;
  static constexpr int kToolTipY = 88;

  // The frame's bars: the main bar's buttons of "Kalıp Planı Modu" and "Analiz+Betonarme", and the drawing bar's of
  // "Aks", "Dikdörtgen Kolon", "Sürekli kiriş" and "Döşeme".
  static constexpr int kMainBarY = 60;
  static constexpr int kFormworkModeX = 115;
  static constexpr int kAnalysisAndDesignX = 782;
  static constexpr int kDrawingBarY = 88;
  static constexpr int kAxisButtonX = 20;
  static constexpr int kColumnButtonX = 42;
  static constexpr int kBeamButtonX = 63;
  static constexpr int kSlabButtonX = 106;
  // The analysed building's plan on the screen: its first axis crossing and the bay, clear of the floating bars,
  // and a point inside the column placed at a crossing (its corner is at the crossing).
  static constexpr int kBuildingPlanLeft = 550;
  static constexpr int kBuildingPlanTop = 350;
  static constexpr int kBuildingBay = 120;
  static constexpr int kInColumnX = 6;
  static constexpr int kInColumnY = 2;
  // The "Tamam" buttons of "Kat Genel Ayarları" and of "Hızlı Kopyalama", from their top left corners.
  static constexpr int kStoreysOkX = 447;
  static constexpr int kStoreysOkY = 42;
  static constexpr int kCopyOkX = 122;
  static constexpr int kCopyOkY = 300;

  // A dialog's client area from its window's top left corner: its border and caption.
  static constexpr int kDialogLeft = 3;
  static constexpr int kDialogTop = 22;

  // The caption's row and the colour of an active caption.
  static constexpr int kCaptionY = 6;
  static constexpr uint32_t kActiveCaption = 0x000080;

  const int width_;
  const int height_;
  const int captionX_;
  std::unique_ptr<XSession> x_;
  pid_t program_ = 0;
  std::string shots_;
  int shot_ = 0;
};

}  // namespace orv::testing
