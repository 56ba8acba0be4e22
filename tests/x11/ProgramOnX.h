// What every scenario of the real program on its own X server shares: the server (bare or under openbox), the
// program's data folders, numbered screenshots kept when a step fails, the program killed at the end, and the steps
// a person takes at the frame (a menu item by its mnemonics, a modal window awaited on top).
#pragma once

#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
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
  // behind, which is what a person cannot get past.
  Window AwaitModal(const std::string& title, std::chrono::milliseconds showsWithin,
                    std::chrono::milliseconds onTopWithin, const std::string& shot) {
    Window window = 0;
    const bool shown = XSession::WaitUntil([&] { return (window = x_->FindTitled(title)) != 0; }, showsWithin);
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
    EXPECT_TRUE(XSession::WaitUntil([&] { return x_->PixelAt(captionX_, kCaptionY) == kActiveCaption; }, 10s))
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

  // The pixels of a part of the screen once the program has caught up with the input: unchanged over the pause.
  std::vector<uint32_t> SettledPixels(const WindowBox& box, std::chrono::milliseconds pause) {
    using namespace std::chrono_literals;
    std::vector<uint32_t> last = x_->PixelsIn(box);
    XSession::WaitUntil(
        [&] {
          std::this_thread::sleep_for(pause);
          std::vector<uint32_t> now = x_->PixelsIn(box);
          const bool same = now == last;
          last = std::move(now);
          return same;
        },
        10s);
    return last;
  }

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
