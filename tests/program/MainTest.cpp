// The program itself on a virtual display, as scripts/run.sh starts it where there is no display: the maximised
// main frame with its menu bar and toolbars, the menu a click on the first title opens, and a clean end.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/graphics/Surface.h"
#include "platform/testing/Golden.h"
#include "platform/testing/PlatformTest.h"
#include "platform/testing/SystemTools.h"

// Xlib's region type shares its name with the layer's; the test needs neither.
#define Region XlibRegion
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#undef Region

namespace {

using orv::testing::FindProgram;
using orv::testing::MissingTool;

// The screen run.sh gives the program when there is no display.
constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 1024;
// The first title of the menu bar ("Proje") on that screen.
constexpr int kFirstTitleX = 28;
constexpr int kFirstTitleY = 31;

pid_t Spawn(const std::vector<std::string>& args, const std::string& display) {
  const pid_t pid = fork();
  if (pid == 0) {
    setenv("DISPLAY", display.c_str(), 1);
    if (!freopen("/dev/null", "w", stdout)) _exit(126);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  return pid;
}

// Waits for the process to end within `seconds`; its exit code, or -1 when a signal ended it or it did not end in
// time. One that did not is killed: left running, it would hold the test's output open, and the test runner would
// wait on it long after the test had failed.
int WaitFor(pid_t pid, int seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (std::chrono::steady_clock::now() < deadline) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  return -1;
}

// A window the program shuts between the test listing it and asking after it (the menu an Escape closes) is no
// fault of the test's; Xlib's own handler would end the test there, leaving its server and the program running.
int IgnoreMainTestXError(Display*, XErrorEvent*) { return 0; }

class ProgramOnX11 : public orv::testing::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    if (FindProgram("Xvfb").empty()) return MissingTool("Xvfb is not installed, so there is no X server to run on");
    if (FindProgram("xdotool").empty()) return MissingTool("xdotool is not installed, so no click can be made");
    for (int attempt = 0; attempt < 8 && !x_; ++attempt) {
      const int number = 100 + static_cast<int>((getpid() + attempt * 41) % 800);
      display_ = ":";
      display_ += std::to_string(number);
      std::string lock = "/tmp/.X";
      lock += std::to_string(number);
      lock += "-lock";
      if (access(lock.c_str(), F_OK) == 0) continue;
      StartServer();
    }
    if (!x_) return MissingTool("no Xvfb server could be started and reached (last tried " + display_ + ")");
    XSetErrorHandler(IgnoreMainTestXError);
    // The program's folder, holding its data folders, is the test's own folder (the current one).
    std::filesystem::create_directory(ProgramPath("RUD"));
    std::filesystem::create_directory(ProgramPath("STAIR"));
  }

  void TearDown() override {
    if (program_ > 0) {
      kill(program_, SIGKILL);
      waitpid(program_, nullptr, 0);
    }
    if (x_) XCloseDisplay(x_);
    if (server_ > 0) {
      kill(server_, SIGTERM);
      waitpid(server_, nullptr, 0);
    }
    PlatformTest::TearDown();
  }

  void StartServer() {
    const std::string size = std::to_string(kScreenWidth) + "x" + std::to_string(kScreenHeight) + "x24";
    server_ = fork();
    if (server_ < 0) return;
    if (server_ == 0) {
      if (!freopen("/dev/null", "w", stderr) || !freopen("/dev/null", "w", stdout)) _exit(126);
      execlp("Xvfb", "Xvfb", display_.c_str(), "-screen", "0", size.c_str(), "-nolisten", "tcp", nullptr);
      _exit(127);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
      int status = 0;
      if (waitpid(server_, &status, WNOHANG) == server_) break;  // the display is taken
      if ((x_ = XOpenDisplay(display_.c_str()))) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(server_, SIGTERM);
    waitpid(server_, nullptr, 0);
    server_ = 0;
  }

  // The screen's pixels.
  std::unique_ptr<Surface> Screen() {
    XImage* image = XGetImage(x_, DefaultRootWindow(x_), 0, 0, kScreenWidth, kScreenHeight, AllPlanes, ZPixmap);
    if (!image) return nullptr;
    auto surface = std::make_unique<Surface>(kScreenWidth, kScreenHeight);
    for (int y = 0; y < kScreenHeight; ++y)
      for (int x = 0; x < kScreenWidth; ++x)
        surface->SetPixel(x, y, static_cast<uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFFu);
    XDestroyImage(image);
    return surface;
  }

  static bool Same(const Surface& a, const Surface& b) {
    for (int y = 0; y < a.Height(); ++y)
      for (int x = 0; x < a.Width(); ++x)
        if (a.Pixel(x, y) != b.Pixel(x, y)) return false;
    return true;
  }

  // The screen once `ready` holds for it and it has stopped changing; null when it does not settle in time.
  std::unique_ptr<Surface> SettledScreen(const std::function<bool(const Surface&)>& ready) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    std::unique_ptr<Surface> last;
    while (std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
      std::unique_ptr<Surface> now = Screen();
      if (now && ready(*now) && last && Same(*now, *last)) return now;
      last = std::move(now);
    }
    return nullptr;
  }

  // The program's top-level window: the largest one mapped.
  Window MainWindow() {
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    Window best = 0;
    long bestArea = 0;
    if (!XQueryTree(x_, DefaultRootWindow(x_), &root, &parent, &children, &count)) return 0;
    for (unsigned i = 0; i < count; ++i) {
      XWindowAttributes attributes;
      if (!XGetWindowAttributes(x_, children[i], &attributes) || attributes.map_state != IsViewable) continue;
      const long area = static_cast<long>(attributes.width) * attributes.height;
      if (area > bestArea) {
        bestArea = area;
        best = children[i];
      }
    }
    if (children) XFree(children);
    return best;
  }

  // What a window manager's close button sends.
  void AskToClose(Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(x_, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(x_, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(x_, window, False, NoEventMask, &event);
    XFlush(x_);
  }

  Display* x_ = nullptr;
  pid_t server_ = 0;
  pid_t program_ = 0;
  std::string display_;
};

// The title bar's blue runs along the top of a maximised frame.
bool FrameShown(const Surface& screen) { return screen.Pixel(400, 5) == 0x000080u; }

// The splash window's picture has a light beam across the middle of the screen while it shows.
bool SplashGone(const Surface& screen) { return screen.Pixel(kScreenWidth / 2, kScreenHeight / 2) != 0xE6E6DCu; }

TEST_F(ProgramOnX11, TheProgramOpensMaximisedAndAClickOnTheFirstTitleOpensItsMenu) {
  program_ = Spawn({ORV_PROGRAM_PATH}, display_);
  ASSERT_GT(program_, 0);
  // The splash window goes by itself after about four seconds; the frame is then shown alone.
  std::unique_ptr<Surface> started =
      SettledScreen([](const Surface& screen) { return FrameShown(screen) && SplashGone(screen); });
  ASSERT_NE(started, nullptr) << "the main frame did not show";
  EXPECT_TRUE(MatchesGolden(*started, "program/started"));

  const std::string x = std::to_string(kFirstTitleX), y = std::to_string(kFirstTitleY);
  const pid_t click = Spawn({"xdotool", "mousemove", x, y, "click", "1"}, display_);
  ASSERT_EQ(WaitFor(click, 20), 0);
  std::unique_ptr<Surface> menu =
      SettledScreen([&](const Surface& screen) { return FrameShown(screen) && !Same(screen, *started); });
  ASSERT_NE(menu, nullptr) << "the menu did not open";
  EXPECT_TRUE(MatchesGolden(*menu, "program/menu-open"));

  // Closed as a window manager closes it, the program ends by itself and leaves its settings file.
  const pid_t escape = Spawn({"xdotool", "key", "Escape"}, display_);
  ASSERT_EQ(WaitFor(escape, 20), 0);
  const Window frame = MainWindow();
  ASSERT_NE(frame, 0u);
  AskToClose(frame);
  EXPECT_EQ(WaitFor(program_, 60), 0);
  program_ = 0;
  EXPECT_TRUE(std::filesystem::exists(ProgramPath("stwpx.set")));
}

}  // namespace
