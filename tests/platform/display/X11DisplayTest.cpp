// The X11 backend against a private Xvfb server: windows on screen as the headless surface has them, real input.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/display/HeadlessDisplay.h"
#include "platform/display/X11Display.h"
#include "platform/graphics/Surface.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/PlatformTest.h"
#include "platform/testing/SystemTools.h"
#include "platform/testing/WindowCapture.h"
#include "platform/win32.h"
#include "platform/windowing/DialogTemplateWriter.h"
#include "tests/demo/DemoFrame.h"

// Xlib's region type shares its name with the layer's; the test needs neither.
#define Region XlibRegion
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#undef Region

namespace {

using orv::platform::X11Display;
using orv::testing::FindProgram;
using orv::testing::MissingTool;

constexpr char kNoXdotool[] = "xdotool is not installed, so no input can be synthesised";

// Runs a program to its end with the given display; its standard output goes to `output` when given.
int RunProgram(const std::vector<std::string>& args, const std::string& display, const std::string& output = "") {
  const pid_t pid = fork();
  if (pid == 0) {
    setenv("DISPLAY", display.c_str(), 1);
    if (!output.empty()) {
      if (!freopen(output.c_str(), "wb", stdout)) _exit(126);
    }
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Everything the windows under test were sent, by the class below.
struct Received {
  HWND window;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};
std::vector<Received> g_received;

LRESULT CALLBACK PaintedProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK || message == WM_MOUSEWHEEL || message == WM_CHAR ||
      message == WM_SYSKEYDOWN || message == WM_SYSCHAR || message == WM_CLOSE || message == WM_SIZE ||
      message == WM_MOVE || message == WM_MOUSELEAVE || message == WM_DROPFILES)
    g_received.push_back({window, message, wParam, lParam});
  if (message == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    RECT client;
    GetClientRect(window, &client);
    HBRUSH brush =
        CreateSolidBrush(GetWindowLongA(window, GWL_STYLE) & WS_CHILD ? RGB(40, 120, 200) : RGB(250, 240, 200));
    FillRect(dc, &client, brush);
    DeleteObject(brush);
    MoveToEx(dc, 0, 0, nullptr);
    LineTo(dc, client.right, client.bottom);
    TextOutA(dc, 8, 8, "Çizim ğüşöçı İ", 14);
    EndPaint(window, &ps);
    return 0;
  }
  if (message == WM_CLOSE) return 0;  // the test looks at it; the window stays
  return DefWindowProcA(window, message, wParam, lParam);
}

// How many pixels of a top-level window's headless picture differ from the screen where the window stands.
int DifferingPixels(const Surface& expected, const RECT& rect, const std::vector<uint32_t>& screen, int width,
                    int height, POINT* first) {
  int differing = 0;
  for (int y = 0; y < expected.Height(); ++y) {
    for (int x = 0; x < expected.Width(); ++x) {
      const int sx = rect.left + x, sy = rect.top + y;
      if (sx < 0 || sy < 0 || sx >= width || sy >= height) continue;
      if ((expected.Pixel(x, y) & 0xFFFFFF) != screen[static_cast<size_t>(sy) * width + sx] && differing++ == 0)
        *first = POINT{x, y};
    }
  }
  return differing;
}

class X11Screen : public ::testing::Test {
 protected:
  void SetUp() override {
    orv::platform::ResetWindowSystem();
    g_received.clear();
    if (FindProgram("Xvfb").empty())
      return MissingTool("Xvfb is not installed, so there is no X server to test against");
    // A display number of our own, from the process id; another number when a server already holds it.
    std::unique_ptr<X11Display> x11;
    for (int attempt = 0; attempt < 8 && !x11; ++attempt) {
      const int number = 100 + static_cast<int>((getpid() + attempt * 37) % 800);
      char name[16];
      std::snprintf(name, sizeof name, ":%d", number);
      display_ = std::string(name);
      std::string lock = "/tmp/.X";
      lock += std::to_string(number);
      lock += "-lock";
      if (access(lock.c_str(), F_OK) == 0) continue;
      x11 = StartServer();
    }
    if (!x11) return MissingTool("no Xvfb server could be started and reached (last tried " + display_ + ")");
    x11_ = x11.get();
    orv::platform::InstallDisplayBackend(std::move(x11));
    probe_ = XOpenDisplay(display_.c_str());
    ASSERT_NE(probe_, nullptr);

    WNDCLASSA cls{};
    cls.style = CS_DBLCLKS;
    cls.lpfnWndProc = &PaintedProc;
    cls.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    cls.lpszClassName = "X11Painted";
    ASSERT_NE(RegisterClassA(&cls), 0);
  }

  void TearDown() override {
    orv::platform::ResetWindowSystem();
    if (probe_) XCloseDisplay(probe_);
    orv::testing::Headless();  // puts the headless display back, closing the connection
    if (server_ > 0) {
      kill(server_, SIGTERM);
      waitpid(server_, nullptr, 0);
    }
  }

  // Starts Xvfb on display_ and connects to it; null (and no server left running) when either fails.
  std::unique_ptr<X11Display> StartServer() {
    server_ = fork();
    if (server_ < 0) return nullptr;
    if (server_ == 0) {
      if (!freopen("/dev/null", "w", stderr) || !freopen("/dev/null", "w", stdout)) _exit(126);
      execlp("Xvfb", "Xvfb", display_.c_str(), "-screen", "0", screen_.c_str(), "-nolisten", "tcp", nullptr);
      _exit(127);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
      int status = 0;
      if (waitpid(server_, &status, WNOHANG) == server_) break;  // the server gave up (the display is taken)
      if (std::unique_ptr<X11Display> x11 = X11Display::Open(display_.c_str())) return x11;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(server_, SIGTERM);
    waitpid(server_, nullptr, 0);
    server_ = 0;
    return nullptr;
  }

  // A frame with a caption and a child, shown and painted.
  HWND OpenFrame(HWND* child) {
    HWND frame = CreateWindowExA(0, "X11Painted", "Çerçeve şİ", WS_OVERLAPPEDWINDOW, 60, 50, 320, 220, nullptr, nullptr,
                                 nullptr, nullptr);
    *child = CreateWindowExA(0, "X11Painted", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 30, 40, 150, 90, frame,
                             reinterpret_cast<HMENU>(7), nullptr, nullptr);
    ShowWindow(frame, SW_SHOW);
    UpdateWindow(frame);
    return frame;
  }

  // A frame whose child has the focus, the X keyboard given to the frame (as a window manager gives it), settled.
  HWND FrameWithTheKeyboard(HWND* child) {
    HWND frame = OpenFrame(child);
    SetFocus(*child);
    XSetInputFocus(probe_, x11_->XWindowOf(frame), RevertToParent, CurrentTime);
    XSync(probe_, False);
    Pump([] { return false; }, 200);
    return frame;
  }

  // Lets the server and the layer trade events until `done` holds or a few seconds pass.
  bool Pump(const std::function<bool()>& done, int milliseconds = 3000) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    do {
      x11_->Sync();
      x11_->WaitForInput(10);
      MSG msg;
      while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
      }
      if (done()) return true;
    } while (std::chrono::steady_clock::now() < deadline);
    return false;
  }

  // Runs a program to its end while the layer keeps answering the server (a program that asks this process for
  // the clipboard waits on it); its standard output is returned.
  std::string RunWhilePumping(const std::vector<std::string>& args) {
    char path[] = "/tmp/orv-out-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) return {};
    close(fd);
    const pid_t pid = fork();
    if (pid == 0) {
      setenv("DISPLAY", display_.c_str(), 1);
      if (!freopen(path, "wb", stdout)) _exit(126);
      std::vector<char*> argv;
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      execvp(argv[0], argv.data());
      _exit(127);
    }
    int status = 0;
    Pump([&] { return waitpid(pid, &status, WNOHANG) == pid; }, 15000);
    std::string out;
    if (FILE* file = std::fopen(path, "rb")) {
      char buffer[4096];
      size_t n;
      while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) out.append(buffer, n);
      std::fclose(file);
    }
    unlink(path);
    return out;
  }

  // The screen as xwd writes it, in 0x00RRGGBB pixels; empty when it cannot be read.
  std::vector<uint32_t> Screenshot(int* width, int* height) {
    char path[] = "/tmp/orv-xwd-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) return {};
    close(fd);
    std::vector<uint32_t> pixels;
    if (RunProgram({"xwd", "-root", "-silent"}, display_, path) == 0) pixels = ReadXwd(path, width, height);
    unlink(path);
    return pixels;
  }

  static std::vector<uint32_t> ReadXwd(const char* path, int* width, int* height) {
    FILE* file = std::fopen(path, "rb");
    if (!file) return {};
    std::vector<unsigned char> bytes;
    unsigned char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.insert(bytes.end(), buffer, buffer + n);
    std::fclose(file);
    if (bytes.size() < 100) return {};
    // The header is 25 big-endian 32-bit fields.
    auto field = [&](int i) {
      const unsigned char* p = &bytes[static_cast<size_t>(i) * 4];
      return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
    };
    const uint32_t headerSize = field(0), version = field(1), w = field(4), h = field(5), byteOrder = field(7),
                   bitsPerPixel = field(11), bytesPerLine = field(12), colours = field(19);
    if (version != 7 || bitsPerPixel != 32 || w > 8192 || h > 8192) return {};
    const size_t start = headerSize + size_t{colours} * 12;
    if (bytes.size() < start + size_t{bytesPerLine} * h) return {};
    std::vector<uint32_t> pixels(size_t{w} * h);
    for (uint32_t y = 0; y < h; ++y) {
      for (uint32_t x = 0; x < w; ++x) {
        const unsigned char* p = &bytes[start + size_t{y} * bytesPerLine + size_t{x} * 4];
        const uint32_t v = byteOrder == 0 ? (uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16))
                                          : ((uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]});
        pixels[size_t{y} * w + x] = v & 0xFFFFFF;
      }
    }
    *width = static_cast<int>(w);
    *height = static_cast<int>(h);
    return pixels;
  }

  // The window holding the X keyboard.
  ::Window XFocus() {
    ::Window focus = 0;
    int revert = 0;
    XGetInputFocus(probe_, &focus, &revert);
    return focus;
  }
  bool HasXFocus(HWND window) { return XFocus() == x11_->XWindowOf(window); }

  // A frame with two fields, the keyboard in the first; the test's own connection grabs the frame's first button
  // as a window manager does, holding each press back; "abc" is typed right after a click on the second field.
  // The fields and the frame's X window, where the grab holds the press until the test lets it go.
  struct TwoFields {
    HWND first = nullptr, second = nullptr;
    ::Window xframe = 0;
  };
  TwoFields ClickTheSecondFieldAndTypeWhileAGrabHoldsTheClick() {
    TwoFields fields;
    HWND frame = CreateWindowExA(0, "X11Painted", "Çerçeve", WS_OVERLAPPEDWINDOW, 60, 50, 320, 220, nullptr, nullptr,
                                 nullptr, nullptr);
    fields.first = CreateWindowExA(0, "Edit", "", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, 20, 20, 150, 24,
                                   frame, reinterpret_cast<HMENU>(1), nullptr, nullptr);
    fields.second = CreateWindowExA(0, "Edit", "", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, 20, 80, 150,
                                    24, frame, reinterpret_cast<HMENU>(2), nullptr, nullptr);
    ShowWindow(frame, SW_SHOW);
    UpdateWindow(frame);
    SetFocus(fields.first);
    Pump([] { return false; }, 200);
    fields.xframe = x11_->XWindowOf(frame);
    XSetInputFocus(probe_, fields.xframe, RevertToParent, CurrentTime);
    XGrabButton(probe_, Button1, AnyModifier, fields.xframe, False, ButtonPressMask, GrabModeSync, GrabModeAsync,
                None, None);
    XSync(probe_, False);
    Pump([] { return false; }, 200);
    POINT at{30, 12};
    ClientToScreen(fields.second, &at);
    EXPECT_EQ(RunProgram({"xdotool", "mousemove", std::to_string(at.x), std::to_string(at.y), "click", "1", "type",
                          "abc"},
                         display_),
              0);
    return fields;
  }
  // The grabbing window manager lets the press it holds go on to the window clicked.
  void LetTheHeldClickGo(::Window xframe) {
    XEvent press{};
    ASSERT_TRUE(XCheckTypedEvent(probe_, ButtonPress, &press)) << "the press did not reach the grab";
    XAllowEvents(probe_, ReplayPointer, CurrentTime);
    XUngrabButton(probe_, Button1, AnyModifier, xframe);
    XSync(probe_, False);
  }
  static std::string TextOf(HWND edit) {
    char buffer[64] = {};
    GetWindowTextA(edit, buffer, sizeof buffer);
    return std::string(buffer);
  }

  // A second captioned window of the program's, not yet shown (a dialog of its own, to give the keyboard to).
  static HWND OtherWindow() {
    return CreateWindowExA(0, "X11Painted", "Öteki", WS_POPUP | WS_CAPTION | WS_SYSMENU, 420, 60, 200, 120, nullptr,
                           nullptr, nullptr, nullptr);
  }

  std::string display_;
  std::string screen_ = "1024x768x24";
  pid_t server_ = 0;
  X11Display* x11_ = nullptr;
  ::Display* probe_ = nullptr;
};

TEST_F(X11Screen, AFrameWithAChildOnScreenMatchesTheHeadlessSurfacePixelForPixel) {
  HWND child = nullptr;
  HWND frame = OpenFrame(&child);
  ASSERT_NE(frame, nullptr);
  ASSERT_NE(x11_->XWindowOf(frame), 0u);
  EXPECT_EQ(x11_->XWindowOf(child), 0u) << "a child window draws on its top-level window's surface";
  Pump([] { return false; }, 300);  // exposure and configuration settle
  RECT rect;
  GetWindowRect(frame, &rect);
  int width = 0, height = 0;
  const std::vector<uint32_t> screen = Screenshot(&width, &height);
  ASSERT_FALSE(screen.empty()) << "xwd gave no readable picture";

  // The same windows, drawn headless.
  orv::platform::ResetWindowSystem();
  orv::testing::Headless();
  x11_ = nullptr;
  WNDCLASSA cls{};
  cls.style = CS_DBLCLKS;
  cls.lpfnWndProc = &PaintedProc;
  cls.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  cls.lpszClassName = "X11Painted";
  ASSERT_NE(RegisterClassA(&cls), 0);
  HWND headlessChild = nullptr;
  HWND headlessFrame = CreateWindowExA(0, "X11Painted", "Çerçeve şİ", WS_OVERLAPPEDWINDOW, 60, 50, 320, 220, nullptr,
                                       nullptr, nullptr, nullptr);
  headlessChild = CreateWindowExA(0, "X11Painted", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 30, 40, 150, 90,
                                  headlessFrame, reinterpret_cast<HMENU>(7), nullptr, nullptr);
  ShowWindow(headlessFrame, SW_SHOW);
  UpdateWindow(headlessFrame);
  ASSERT_NE(headlessChild, nullptr);
  std::unique_ptr<Surface> expected = orv::testing::CaptureWindow(headlessFrame);
  ASSERT_NE(expected, nullptr);
  ASSERT_EQ(expected->Width(), rect.right - rect.left);
  ASSERT_EQ(expected->Height(), rect.bottom - rect.top);
  POINT first{-1, -1};
  EXPECT_EQ(DifferingPixels(*expected, rect, screen, width, height, &first), 0)
      << "first difference at " << first.x << "," << first.y;
}

TEST_F(X11Screen, AFocusedEditShowsItsCaretOnScreenAndItBlinksOnTheRealClock) {
  orv::platform::RegisterDialogClasses();
  HWND frame = CreateWindowExA(0, "X11Painted", "Kolon", WS_OVERLAPPEDWINDOW, 60, 50, 320, 220, nullptr, nullptr,
                               nullptr, nullptr);
  HWND edit = CreateWindowExA(0, "Edit", "Kolon", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, 30, 40, 150, 24,
                              frame, reinterpret_cast<HMENU>(7), nullptr, nullptr);
  ASSERT_NE(edit, nullptr);
  ShowWindow(frame, SW_SHOW);
  UpdateWindow(frame);
  Pump([] { return false; }, 300);  // exposure and configuration settle
  SetFocus(edit);
  SendMessageA(edit, WM_KEYDOWN, VK_END, 0);
  ASSERT_EQ(GetFocus(), edit);
  // The blink runs on the real clock here, as in the program.
  orv::platform::UseRealClock();
  struct VirtualAgain {
    ~VirtualAgain() { orv::platform::UseVirtualClock(0); }
  } virtualAgain;
  RECT rect;
  GetWindowRect(frame, &rect);
  // The caret's pixels stay as they are between looks at the queue, so the screen is read with them known.
  for (bool drawn : {true, false}) {
    SCOPED_TRACE(drawn ? "on" : "off");
    ASSERT_TRUE(Pump([&] { return orv::platform::CurrentCaret().drawn == drawn; }, 2000)) << "the caret never blinked";
    x11_->Sync();
    int width = 0, height = 0;
    const std::vector<uint32_t> screen = Screenshot(&width, &height);
    ASSERT_FALSE(screen.empty()) << "xwd gave no readable picture";
    const std::unique_ptr<Surface> withCaret = orv::testing::CaptureWindow(frame, true);
    const std::unique_ptr<Surface> without = orv::testing::CaptureWindow(frame);
    const int caretPixels = orv::testing::Difference(*withCaret, *without).pixels;
    if (drawn)
      EXPECT_GT(caretPixels, 8) << "a caret a line high";
    else
      EXPECT_EQ(caretPixels, 0);
    POINT first{-1, -1};
    EXPECT_EQ(DifferingPixels(*withCaret, rect, screen, width, height, &first), 0)
        << "first difference at " << first.x << "," << first.y;
    EXPECT_EQ(DifferingPixels(*without, rect, screen, width, height, &first), caretPixels);
  }
}

TEST_F(X11Screen, AClickArrivesAsAButtonDownWithTheChildsClientCoordinates) {
  if (FindProgram("xdotool").empty()) return MissingTool(kNoXdotool);
  HWND child = nullptr;
  OpenFrame(&child);
  Pump([] { return false; }, 200);
  POINT at{17, 23};
  ClientToScreen(child, &at);
  ASSERT_EQ(RunProgram({"xdotool", "mousemove", std::to_string(at.x), std::to_string(at.y), "click", "1"}, display_),
            0);
  const auto clicked = [&] {
    for (const Received& r : g_received)
      if (r.message == WM_LBUTTONDOWN) return true;
    return false;
  };
  ASSERT_TRUE(Pump(clicked));
  for (const Received& r : g_received) {
    if (r.message != WM_LBUTTONDOWN) continue;
    EXPECT_EQ(r.window, child);
    EXPECT_EQ(GET_X_LPARAM(r.lParam), 17);
    EXPECT_EQ(GET_Y_LPARAM(r.lParam), 23);
  }
}

TEST_F(X11Screen, TurkishLettersTypedArriveAsCodePage1254Characters) {
  if (FindProgram("xdotool").empty()) return MissingTool(kNoXdotool);
  HWND child = nullptr;
  HWND frame = OpenFrame(&child);
  SetFocus(child);
  Pump([] { return false; }, 200);
  // The letter keys of a Turkish keyboard on spare key codes, each with its small and capital letter, in the
  // keysyms the Turkish layout gives them (the older sets' ğ, ş, ı and İ) and, for ğ, in Unicode keysyms too; the
  // map is in place before any key is pressed, so the backend has it.
  const struct {
    KeySym small, capital;
  } keys[] = {
      {XK_ccedilla, XK_Ccedilla}, {XK_odiaeresis, XK_Odiaeresis}, {XK_udiaeresis, XK_Udiaeresis},
      {XK_gbreve, XK_Gbreve},     {XK_scedilla, XK_Scedilla},     {XK_i, XK_Iabovedot},
      {XK_idotless, XK_I},        {0x100011F, 0x100011E},
  };
  constexpr size_t kKeys = sizeof keys / sizeof keys[0];
  int low = 0, high = 0;
  XDisplayKeycodes(probe_, &low, &high);
  int perCode = 0;
  KeySym* map = XGetKeyboardMapping(probe_, static_cast<KeyCode>(low), high - low + 1, &perCode);
  std::vector<int> spare;
  for (int code = high; code >= low && spare.size() < kKeys; --code) {
    bool empty = true;
    for (int i = 0; i < perCode; ++i) empty = empty && map[(code - low) * perCode + i] == NoSymbol;
    if (empty) spare.push_back(code);
  }
  XFree(map);
  ASSERT_EQ(spare.size(), kKeys);
  std::vector<std::string> presses = {"xdotool", "key"};
  for (size_t i = 0; i < kKeys; ++i) {
    KeySym pair[2] = {keys[i].small, keys[i].capital};
    XChangeKeyboardMapping(probe_, spare[i], 2, pair, 1);
    // The small letter, then the capital with Shift.
    presses.push_back(std::to_string(spare[i]));
    presses.push_back("shift+" + std::to_string(spare[i]));
  }
  XSetInputFocus(probe_, x11_->XWindowOf(frame), RevertToParent, CurrentTime);
  XSync(probe_, False);
  Pump([] { return false; }, 200);
  ASSERT_EQ(RunProgram(presses, display_), 0);
  const std::string expected = "çÇöÖüÜğĞşŞiİıIğĞ";
  std::string typed;
  const auto all = [&] {
    typed.clear();
    for (const Received& r : g_received)
      if (r.message == WM_CHAR && r.window == child) typed += static_cast<char>(r.wParam);
    return typed.size() >= expected.size();
  };
  Pump(all);
  EXPECT_EQ(typed, expected);
  EXPECT_EQ(GetKeyState(VK_SHIFT) & 0x8000, 0) << "Shift is let go again";
}

TEST_F(X11Screen, TheWindowManagersCloseAndAMoveReachTheWindow) {
  HWND child = nullptr;
  HWND frame = OpenFrame(&child);
  Pump([] { return false; }, 200);
  const ::Window xwindow = x11_->XWindowOf(frame);
  // A move and resize from outside, as a window manager makes.
  XMoveResizeWindow(probe_, xwindow, 100, 90, 400, 260);
  XEvent close{};
  close.xclient.type = ClientMessage;
  close.xclient.window = xwindow;
  close.xclient.message_type = XInternAtom(probe_, "WM_PROTOCOLS", False);
  close.xclient.format = 32;
  close.xclient.data.l[0] = static_cast<long>(XInternAtom(probe_, "WM_DELETE_WINDOW", False));
  XSendEvent(probe_, xwindow, False, NoEventMask, &close);
  XSync(probe_, False);
  const auto closed = [&] {
    for (const Received& r : g_received)
      if (r.message == WM_CLOSE && r.window == frame) return true;
    return false;
  };
  ASSERT_TRUE(Pump(closed));
  RECT rect;
  GetWindowRect(frame, &rect);
  EXPECT_EQ(rect.left, 100);
  EXPECT_EQ(rect.top, 90);
  EXPECT_EQ(rect.right - rect.left, 400);
  EXPECT_EQ(rect.bottom - rect.top, 260);
  bool sized = false;
  for (const Received& r : g_received) sized = sized || (r.message == WM_SIZE && r.window == frame);
  EXPECT_TRUE(sized);
}

TEST_F(X11Screen, ADoubleClickAndTheWheelArriveAsTheirMessages) {
  if (FindProgram("xdotool").empty()) return MissingTool(kNoXdotool);
  HWND child = nullptr;
  OpenFrame(&child);
  SetFocus(child);
  Pump([] { return false; }, 200);
  POINT at{40, 30};
  ClientToScreen(child, &at);
  ASSERT_EQ(RunProgram({"xdotool", "mousemove", std::to_string(at.x), std::to_string(at.y), "click", "--repeat", "2",
                        "--delay", "40", "1", "click", "4", "click", "5"},
                       display_),
            0);
  std::vector<UINT> seen;
  std::vector<int> wheel;
  Pump([&] {
    seen.clear();
    wheel.clear();
    for (const Received& r : g_received) {
      if (r.window != child || r.message < WM_MOUSEFIRST || r.message > WM_MOUSELAST) continue;
      seen.push_back(r.message);
      if (r.message == WM_MOUSEWHEEL) wheel.push_back(GET_WHEEL_DELTA_WPARAM(r.wParam));
    }
    return wheel.size() >= 2;
  });
  EXPECT_EQ(seen, (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_MOUSEWHEEL, WM_MOUSEWHEEL}));
  EXPECT_EQ(wheel, (std::vector<int>{WHEEL_DELTA, -WHEEL_DELTA}));
}

// A double click read in two parts, the second long after the first (as a busy machine reads its input), is still a
// double click, and two clicks made far apart in time are two however soon they are read: each click carries the
// server's time of it.
TEST_F(X11Screen, ClicksKeepTheServersTimeOfThemHoweverLateTheyAreRead) {
  if (FindProgram("xdotool").empty()) return MissingTool(kNoXdotool);
  // The program's clock, which the server's times are put on.
  orv::platform::UseRealClock();
  struct VirtualAgain {
    ~VirtualAgain() { orv::platform::UseVirtualClock(0); }
  } virtualAgain;
  HWND child = nullptr;
  OpenFrame(&child);
  POINT at{40, 30};
  ClientToScreen(child, &at);
  ASSERT_EQ(RunProgram({"xdotool", "mousemove", std::to_string(at.x), std::to_string(at.y)}, display_), 0);
  Pump([] { return false; }, 200);
  const auto count = [](UINT message) {
    return std::count_if(g_received.begin(), g_received.end(), [&](const Received& r) { return r.message == message; });
  };
  g_received.clear();
  const pid_t clicker = fork();
  if (clicker == 0) {
    setenv("DISPLAY", display_.c_str(), 1);
    execlp("xdotool", "xdotool", "click", "1", "sleep", "0.2", "click", "1", nullptr);
    _exit(127);
  }
  ASSERT_GT(clicker, 0);
  // The first click is read as it comes; the second waits unread until a second has passed.
  const bool first = Pump([&] { return count(WM_LBUTTONDOWN) > 0; });
  std::this_thread::sleep_for(std::chrono::seconds(1));
  Pump([&] { return count(WM_LBUTTONDBLCLK) > 0; }, 1000);
  waitpid(clicker, nullptr, 0);
  ASSERT_TRUE(first);
  EXPECT_EQ(count(WM_LBUTTONDOWN), 1) << "the second click, read late, is a click of its own";
  EXPECT_EQ(count(WM_LBUTTONDBLCLK), 1);
  // Two clicks a second apart, read together.
  Pump([] { return false; }, 600);
  g_received.clear();
  ASSERT_EQ(RunProgram({"xdotool", "click", "1", "sleep", "1", "click", "1"}, display_), 0);
  Pump([&] { return count(WM_LBUTTONDOWN) + count(WM_LBUTTONDBLCLK) >= 2; });
  EXPECT_EQ(count(WM_LBUTTONDOWN), 2);
  EXPECT_EQ(count(WM_LBUTTONDBLCLK), 0) << "two clicks a second apart, read together, made a double click";
}

TEST_F(X11Screen, AltWithALetterAndF10ArriveAsSystemKeys) {
  if (FindProgram("xdotool").empty()) return MissingTool(kNoXdotool);
  HWND child = nullptr;
  FrameWithTheKeyboard(&child);
  ASSERT_EQ(RunProgram({"xdotool", "key", "alt+x", "F10"}, display_), 0);
  std::vector<std::pair<UINT, WPARAM>> seen;
  Pump([&] {
    seen.clear();
    for (const Received& r : g_received)
      if (r.window == child && (r.message == WM_SYSKEYDOWN || r.message == WM_SYSCHAR))
        seen.push_back({r.message, r.wParam});
    return seen.size() >= 4;
  });
  EXPECT_EQ(seen, (std::vector<std::pair<UINT, WPARAM>>{
                      {WM_SYSKEYDOWN, VK_MENU}, {WM_SYSKEYDOWN, 'X'}, {WM_SYSCHAR, 'x'}, {WM_SYSKEYDOWN, VK_F10}}));
}

TEST_F(X11Screen, ThePointerLeavingOurWindowsEndsTheTrackedStay) {
  if (FindProgram("xdotool").empty()) return MissingTool(kNoXdotool);
  HWND child = nullptr;
  OpenFrame(&child);
  Pump([] { return false; }, 200);
  POINT at{20, 20};
  ClientToScreen(child, &at);
  ASSERT_EQ(RunProgram({"xdotool", "mousemove", std::to_string(at.x), std::to_string(at.y)}, display_), 0);
  POINT pointer{};
  ASSERT_TRUE(Pump([&] { return GetCursorPos(&pointer) && pointer.x == at.x && pointer.y == at.y; }));
  TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, child, HOVER_DEFAULT};
  ASSERT_TRUE(TrackMouseEvent(&track));
  ASSERT_EQ(RunProgram({"xdotool", "mousemove", "1000", "740"}, display_), 0);
  EXPECT_TRUE(Pump([] {
    for (const Received& r : g_received)
      if (r.message == WM_MOUSELEAVE) return true;
    return false;
  }));
}

TEST_F(X11Screen, OnTheRealClockALoopThatOnlyPeeksStillGetsTheInput) {
  if (FindProgram("xdotool").empty()) return MissingTool(kNoXdotool);
  HWND child = nullptr;
  OpenFrame(&child);
  Pump([] { return false; }, 200);
  orv::platform::UseRealClock();
  POINT at{12, 9};
  ClientToScreen(child, &at);
  ASSERT_EQ(RunProgram({"xdotool", "mousemove", std::to_string(at.x), std::to_string(at.y), "click", "1"}, display_),
            0);
  bool clicked = false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  while (!clicked && std::chrono::steady_clock::now() < deadline) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      clicked = clicked || (msg.message == WM_LBUTTONDOWN && msg.hwnd == child);
      DispatchMessageA(&msg);
    }
  }
  orv::platform::UseVirtualClock(0);
  EXPECT_TRUE(clicked);
}

TEST_F(X11Screen, AKeyHeldWhenTheKeyboardGoesElsewhereIsLetGo) {
  if (FindProgram("xdotool").empty()) return MissingTool(kNoXdotool);
  HWND child = nullptr;
  FrameWithTheKeyboard(&child);
  ASSERT_EQ(RunProgram({"xdotool", "keydown", "alt"}, display_), 0);
  ASSERT_TRUE(Pump([] { return (GetKeyState(VK_MENU) & 0x8000) != 0; }));
  XSetInputFocus(probe_, PointerRoot, RevertToPointerRoot, CurrentTime);
  XSync(probe_, False);
  // The layer's own record lets the key go; the device itself still has it down, as GetAsyncKeyState says.
  EXPECT_TRUE(Pump([] { return !orv::platform::IsAsyncKeyDown(VK_MENU); }));
  EXPECT_NE(GetAsyncKeyState(VK_MENU) & 0x8000, 0);
  RunProgram({"xdotool", "keyup", "alt"}, display_);
  EXPECT_EQ(GetAsyncKeyState(VK_MENU) & 0x8000, 0);
}

// Shift held as the program gives the keyboard to another window of its own (a dialog coming up) while a letter
// typed with it still waits in the queue: the letter is a capital, and Shift stays down for the keys after it, also
// when that window goes again (the dialog closed).
TEST_F(X11Screen, ShiftHeldAsTheKeyboardMovesBetweenWindowsOfOursStaysDown) {
  if (FindProgram("xdotool").empty()) return MissingTool(kNoXdotool);
  HWND child = nullptr;
  HWND frame = OpenFrame(&child);
  HWND other = OtherWindow();
  ShowWindow(other, SW_SHOWNOACTIVATE);
  SetFocus(child);
  ASSERT_TRUE(Pump([&] { return HasXFocus(frame) && IsWindowVisible(other); }));
  Pump([] { return false; }, 200);
  ASSERT_EQ(RunProgram({"xdotool", "keydown", "shift"}, display_), 0);
  ASSERT_TRUE(Pump([] { return GetKeyState(VK_SHIFT) < 0; }));
  g_received.clear();
  ASSERT_EQ(RunProgram({"xdotool", "keydown", "a"}, display_), 0);
  // The letter is read and queued as the program activates the other window, whose X focus then comes back as
  // news before the letter is taken from the queue.
  SetActiveWindow(other);
  x11_->Sync();
  x11_->ProcessPendingEvents();
  ASSERT_TRUE(Pump([&] { return HasXFocus(other); }, 3000)) << "the other window never had the X focus";
  std::string typed;
  for (const Received& r : g_received)
    if (r.message == WM_CHAR) typed += static_cast<char>(r.wParam);
  EXPECT_EQ(typed, "A");
  EXPECT_LT(GetKeyState(VK_SHIFT), 0) << "Shift, still held, was let go";
  RunProgram({"xdotool", "keyup", "a"}, display_);
  // The window holding the keyboard goes while the frame is disabled, as a modal dialog closes: the server hands the
  // keyboard back to the screen before the program gives it to the frame again.
  EnableWindow(frame, FALSE);
  ShowWindow(other, SW_HIDE);
  x11_->Sync();
  x11_->ProcessPendingEvents();
  EnableWindow(frame, TRUE);
  SetActiveWindow(frame);
  ASSERT_TRUE(Pump([&] { return HasXFocus(frame); }, 3000)) << "the frame never had the X focus back";
  EXPECT_LT(GetKeyState(VK_SHIFT), 0) << "Shift, still held, was let go as the window went";
  RunProgram({"xdotool", "keyup", "shift"}, display_);
  EXPECT_TRUE(Pump([] { return GetKeyState(VK_SHIFT) >= 0; }));
}

// Alt let go while the keyboard is between windows of ours (a dialog closed by Alt and a letter, the frame not yet
// given the keyboard back) reaches no window of ours: the layer lets it go once the keyboard is back, and the next
// letter is a plain character, not a system key that would choose a menu.
TEST_F(X11Screen, AKeyLetGoWhileTheKeyboardIsBetweenOurWindowsIsLetGoWhenItComesBack) {
  if (FindProgram("xdotool").empty()) return MissingTool(kNoXdotool);
  HWND child = nullptr;
  HWND frame = OpenFrame(&child);
  HWND other = OtherWindow();
  ShowWindow(other, SW_SHOW);
  ASSERT_TRUE(Pump([&] { return HasXFocus(other); })) << "the other window never had the X focus";
  // The pointer rests where no window is, so that a key going to the screen reaches nobody.
  ASSERT_EQ(RunProgram({"xdotool", "mousemove", "1200", "900"}, display_), 0);
  ASSERT_EQ(RunProgram({"xdotool", "keydown", "alt"}, display_), 0);
  ASSERT_TRUE(Pump([] { return GetKeyState(VK_MENU) < 0; }));
  // The window holding the keyboard goes while the frame cannot take it yet, as a dialog ends; Alt is let go then.
  EnableWindow(frame, FALSE);
  ShowWindow(other, SW_HIDE);
  x11_->Sync();
  x11_->ProcessPendingEvents();
  ASSERT_EQ(RunProgram({"xdotool", "keyup", "alt"}, display_), 0);
  EnableWindow(frame, TRUE);
  SetActiveWindow(frame);
  SetFocus(child);
  ASSERT_TRUE(Pump([&] { return HasXFocus(frame); })) << "the frame never had the X focus back";
  EXPECT_TRUE(Pump([] { return !orv::platform::IsAsyncKeyDown(VK_MENU) && GetKeyState(VK_MENU) >= 0; }))
      << "Alt, let go, stays down";
  g_received.clear();
  ASSERT_EQ(RunProgram({"xdotool", "key", "q"}, display_), 0);
  std::vector<std::pair<UINT, WPARAM>> seen;
  Pump([&] {
    seen.clear();
    for (const Received& r : g_received)
      if (r.message == WM_CHAR || r.message == WM_SYSCHAR) seen.push_back({r.message, r.wParam});
    return !seen.empty();
  });
  EXPECT_EQ(seen, (std::vector<std::pair<UINT, WPARAM>>{{WM_CHAR, 'q'}})) << "the letter came as a system key";
}

// Shift held as the keyboard goes to another program while a letter typed with it still waits in the queue: the
// letter is a capital, and Shift is let go behind it.
TEST_F(X11Screen, AKeyQueuedBeforeTheKeyboardGoesElsewhereKeepsTheShiftItWasTypedWith) {
  if (FindProgram("xdotool").empty()) return MissingTool(kNoXdotool);
  HWND child = nullptr;
  FrameWithTheKeyboard(&child);
  ASSERT_EQ(RunProgram({"xdotool", "keydown", "shift"}, display_), 0);
  ASSERT_TRUE(Pump([] { return GetKeyState(VK_SHIFT) < 0; }));
  g_received.clear();
  ASSERT_EQ(RunProgram({"xdotool", "keydown", "a"}, display_), 0);
  XSetInputFocus(probe_, None, RevertToNone, CurrentTime);
  XSync(probe_, False);
  // The letter and the focus going are read together, before the letter is taken from the queue.
  x11_->Sync();
  x11_->ProcessPendingEvents();
  EXPECT_FALSE(orv::platform::IsAsyncKeyDown(VK_SHIFT));
  Pump([] { return false; }, 200);
  std::string typed;
  for (const Received& r : g_received)
    if (r.message == WM_CHAR) typed += static_cast<char>(r.wParam);
  EXPECT_EQ(typed, "A");
  EXPECT_GE(GetKeyState(VK_SHIFT), 0) << "Shift stays held for the program after the keyboard went";
  RunProgram({"xdotool", "keyup", "a", "keyup", "shift"}, display_);
}

TEST_F(X11Screen, ALoopThatTakesNoMessagesSeesKeysAndButtonsGoDownAndUp) {
  if (FindProgram("xdotool").empty()) return MissingTool(kNoXdotool);
  HWND child = nullptr;
  OpenFrame(&child);
  Pump([] { return false; }, 200);
  // Nothing below takes a message or waits for input: the answers come from the server's key map.
  GetAsyncKeyState('A');  // forgets any earlier press
  ASSERT_EQ(RunProgram({"xdotool", "keydown", "a"}, display_), 0);
  const SHORT held = GetAsyncKeyState('A');
  EXPECT_NE(held & 0x8000, 0);
  EXPECT_NE(held & 1, 0) << "the press is reported once";
  EXPECT_EQ(GetAsyncKeyState('A') & 1, 0);
  ASSERT_EQ(RunProgram({"xdotool", "keydown", "shift"}, display_), 0);
  EXPECT_NE(GetAsyncKeyState(VK_SHIFT) & 0x8000, 0);
  RunProgram({"xdotool", "keyup", "shift", "keyup", "a"}, display_);
  EXPECT_EQ(GetAsyncKeyState('A') & 0x8000, 0);
  EXPECT_EQ(GetAsyncKeyState(VK_SHIFT) & 0x8000, 0);

  POINT at{12, 9};
  ClientToScreen(child, &at);
  ASSERT_EQ(
      RunProgram({"xdotool", "mousemove", std::to_string(at.x), std::to_string(at.y), "mousedown", "1"}, display_), 0);
  EXPECT_NE(GetAsyncKeyState(VK_LBUTTON) & 0x8000, 0);
  RunProgram({"xdotool", "mouseup", "1"}, display_);
  EXPECT_EQ(GetAsyncKeyState(VK_LBUTTON) & 0x8000, 0);
  Pump([] { return false; }, 100);  // the queued input goes its way
}

// A window activated while the X focus is still on its way to the window active before it (a dialog opened by a key
// typed as a splash picture comes up) keeps the activation and the keyboard: the focus arriving where it was sent is
// no choice of the user's.
TEST_F(X11Screen, AWindowActivatedWhileTheFocusIsOnItsWayToAnotherKeepsIt) {
  HWND child = nullptr;
  OpenFrame(&child);
  Pump([] { return false; }, 200);
  HWND splash = CreateWindowExA(WS_EX_TOPMOST, "X11Painted", "", WS_POPUP | WS_VISIBLE, 300, 200, 200, 100, nullptr,
                                nullptr, nullptr, nullptr);
  const ::Window xsplash = x11_->XWindowOf(splash);
  // The layer gives the splash the X focus; the news of it waits, unread, while a dialog comes up.
  bool sent = false;
  for (int i = 0; i < 300 && !sent; ++i) {
    x11_->ProcessPendingEvents();
    x11_->Sync();
    sent = XFocus() == xsplash;
    if (!sent) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_TRUE(sent) << "the splash never had the X focus";
  HWND dialog = CreateWindowExA(0, "X11Painted", "Proje Yükle", WS_POPUP | WS_CAPTION | WS_SYSMENU, 100, 100, 300, 200,
                                nullptr, nullptr, nullptr, nullptr);
  ShowWindow(dialog, SW_SHOW);
  ASSERT_EQ(GetActiveWindow(), dialog);
  EXPECT_TRUE(Pump([&] { return XFocus() == x11_->XWindowOf(dialog); })) << "the keyboard did not reach the dialog";
  EXPECT_EQ(GetActiveWindow(), dialog) << "the splash took the activation back";
}

// Keys typed right after a click go where the click puts the focus even when a window manager holds the click back
// to look at it first (it raises and focuses the window clicked, then lets the press go on) while the keys reach the
// program at once: here the test's own connection holds the press, as a window manager slow to answer does.
TEST_F(X11Screen, KeysTypedWhileAWindowManagerHoldsTheClickGoWhereTheClickPutsTheFocus) {
  if (FindProgram("xdotool").empty()) return MissingTool(kNoXdotool);
  const TwoFields fields = ClickTheSecondFieldAndTypeWhileAGrabHoldsTheClick();
  // The keys came while the press waits on the grab: none may go to the old focus meanwhile, however long a busy
  // window manager takes.
  Pump([] { return false; }, 1500);
  EXPECT_EQ(TextOf(fields.first), "") << "keys typed after the click reached the old focus";
  LetTheHeldClickGo(fields.xframe);
  EXPECT_TRUE(Pump([&] { return TextOf(fields.second) == "abc"; }))
      << "the field clicked has \"" << TextOf(fields.second) << "\"";
  EXPECT_EQ(TextOf(fields.first), "");
  EXPECT_EQ(GetFocus(), fields.second);
}

// A window manager that lets the click go before the program reads its input (a busy machine) sends the press on
// with the time it was made, behind the keys typed after it, while the server has the button up again: the keys
// still go where the click put the focus.
TEST_F(X11Screen, KeysReadBeforeAClickTheWindowManagerLetGoEarlierGoWhereTheClickPutsTheFocus) {
  if (FindProgram("xdotool").empty()) return MissingTool(kNoXdotool);
  const TwoFields fields = ClickTheSecondFieldAndTypeWhileAGrabHoldsTheClick();
  // The window manager lets the press go, and the release after it, before the program has read a thing.
  LetTheHeldClickGo(fields.xframe);
  EXPECT_TRUE(Pump([&] { return TextOf(fields.second) == "abc"; }))
      << "the field clicked has \"" << TextOf(fields.second) << "\"";
  EXPECT_EQ(TextOf(fields.first), "") << "keys typed after the click reached the old focus";
  EXPECT_EQ(GetFocus(), fields.second);
}

// A window moved as it is shown stays where it was moved to when the window manager (the test's own connection)
// restacks the window before it applies the move: the restacking's news of the place the window had before is old
// news.
TEST_F(X11Screen, AWindowMovedAsItIsShownStaysWhereItWasMovedWhenARestackingIsAnsweredFirst) {
  XSelectInput(probe_, DefaultRootWindow(probe_), SubstructureRedirectMask | SubstructureNotifyMask);
  XSync(probe_, False);
  HWND window = CreateWindowExA(0, "X11Painted", "Aks", WS_POPUP | WS_CAPTION | WS_SYSMENU, 10, 10, 60, 40, nullptr,
                                nullptr, nullptr, nullptr);
  Pump([] { return false; }, 100);
  SetWindowPos(window, nullptr, 200, 150, 180, 50, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  UpdateWindow(window);
  x11_->Sync();
  const ::Window xwindow = x11_->XWindowOf(window);
  XEvent event{};
  XConfigureRequestEvent move{};
  bool moved = false, mapped = false;
  ASSERT_TRUE(Pump([&] {
    while (XCheckTypedEvent(probe_, ConfigureRequest, &event))
      if (event.xconfigurerequest.window == xwindow && (event.xconfigurerequest.value_mask & (CWX | CWY))) {
        move = event.xconfigurerequest;
        moved = true;
      }
    mapped = mapped || XCheckTypedEvent(probe_, MapRequest, &event);
    return moved && mapped;
  })) << "no request to move and map the window";
  // The restacking first, where the window still stands, then the window shown, then the move.
  XLowerWindow(probe_, xwindow);
  XMapWindow(probe_, xwindow);
  XSync(probe_, False);
  Pump([] { return false; }, 200);
  XMoveResizeWindow(probe_, xwindow, move.x, move.y, static_cast<unsigned>(move.width),
                    static_cast<unsigned>(move.height));
  XSync(probe_, False);
  Pump([] { return false; }, 200);
  RECT rect{};
  GetWindowRect(window, &rect);
  EXPECT_EQ(rect.left, 200);
  EXPECT_EQ(rect.top, 150);
  EXPECT_EQ(rect.right - rect.left, 180);
  EXPECT_EQ(rect.bottom - rect.top, 50);
  XWindowAttributes attributes{};
  ::Window child = 0;
  int x = 0, y = 0;
  XGetWindowAttributes(probe_, xwindow, &attributes);
  XTranslateCoordinates(probe_, xwindow, DefaultRootWindow(probe_), 0, 0, &x, &y, &child);
  EXPECT_EQ(x, 200) << "the window went elsewhere on the screen";
  EXPECT_EQ(y, 150);
}

// Where a window stands follows a reparenting window manager: it puts the window into a frame made at the screen's
// corner, configures the window inside it, and only then moves the frame to the window's place and shows it, telling
// the window nothing of the frame's moves (the test's own connection is that window manager). The layer's window stays
// where the screen shows it, through the frame's showing and a later move of the frame.
TEST_F(X11Screen, AWindowInAWindowManagersFrameStaysWhereTheScreenShowsIt) {
  XSelectInput(probe_, DefaultRootWindow(probe_), SubstructureRedirectMask | SubstructureNotifyMask);
  XSync(probe_, False);
  HWND window = CreateWindowExA(0, "X11Painted", "Çizici", WS_POPUP | WS_CAPTION | WS_SYSMENU, 200, 150, 300, 200,
                                nullptr, nullptr, nullptr, nullptr);
  ShowWindow(window, SW_SHOW);
  UpdateWindow(window);
  x11_->Sync();
  const ::Window xwindow = x11_->XWindowOf(window);
  XEvent event{};
  ASSERT_TRUE(Pump([&] { return XCheckTypedEvent(probe_, MapRequest, &event); })) << "no request to map the window";
  ASSERT_EQ(event.xmaprequest.window, xwindow);
  XSetWindowAttributes attributes{};
  const ::Window frame = XCreateWindow(probe_, DefaultRootWindow(probe_), 0, 0, 1, 1, 0, CopyFromParent, InputOutput,
                                       CopyFromParent, 0, &attributes);
  XReparentWindow(probe_, xwindow, frame, 5, 5);
  XMoveResizeWindow(probe_, xwindow, 0, 0, 300, 200);
  XMapWindow(probe_, xwindow);
  XSync(probe_, False);
  // The window's own events come while its frame is still at the corner.
  Pump([] { return false; }, 200);
  XMoveResizeWindow(probe_, frame, 200, 150, 300, 200);
  XMapWindow(probe_, frame);
  XSync(probe_, False);
  Pump([] { return false; }, 200);
  RECT rect{};
  GetWindowRect(window, &rect);
  EXPECT_EQ(rect.left, 200);
  EXPECT_EQ(rect.top, 150);
  EXPECT_EQ(rect.right - rect.left, 300);
  // The window manager moves the frame.
  XMoveWindow(probe_, frame, 260, 180);
  XSync(probe_, False);
  EXPECT_TRUE(Pump([&] {
    GetWindowRect(window, &rect);
    return rect.left == 260 && rect.top == 180;
  })) << "the window stands at " << rect.left << "," << rect.top;
  EXPECT_EQ(rect.right - rect.left, 300);
  EXPECT_EQ(rect.bottom - rect.top, 200);
}

void PutTextOnClipboard(HWND owner, const char* text) {
  ASSERT_TRUE(OpenClipboard(owner));
  ASSERT_TRUE(EmptyClipboard());
  const size_t size = std::strlen(text) + 1;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
  std::memcpy(GlobalLock(block), text, size);
  GlobalUnlock(block);
  SetClipboardData(CF_TEXT, block);
  ASSERT_TRUE(CloseClipboard());
}

std::string TextOnClipboard() {
  std::string text;
  if (!OpenClipboard(nullptr)) return "<not opened>";
  if (HANDLE block = GetClipboardData(CF_TEXT)) {
    text = static_cast<const char*>(GlobalLock(block));
    GlobalUnlock(block);
  }
  CloseClipboard();
  return text;
}

TEST_F(X11Screen, TextCopiedInTheProgramIsPastedByOtherProgramsAsUtf8) {
  if (FindProgram("xclip").empty())
    return MissingTool("xclip is not installed, so no other program can ask for the clipboard");
  HWND child = nullptr;
  HWND frame = OpenFrame(&child);
  PutTextOnClipboard(frame, "Kat planı ş\r\nİkinci satır");
  EXPECT_EQ(RunWhilePumping({"xclip", "-o", "-selection", "clipboard"}), Cp1254ToUtf8("Kat planı ş\nİkinci satır"));
  EXPECT_EQ(RunWhilePumping({"xclip", "-o", "-selection", "clipboard", "-t", "TARGETS"}),
            "TARGETS\nUTF8_STRING\nTEXT\nSTRING\n");
  // Still this process's own text, without a trip through the server.
  EXPECT_EQ(TextOnClipboard(), "Kat planı ş\r\nİkinci satır");
}

TEST_F(X11Screen, TextCopiedInAnotherProgramIsPastedAsCodePage1254) {
  if (FindProgram("xclip").empty())
    return MissingTool("xclip is not installed, so no other program can fill the clipboard");
  HWND child = nullptr;
  HWND frame = OpenFrame(&child);
  PutTextOnClipboard(frame, "eski");
  char path[] = "/tmp/orv-clip-XXXXXX";
  const int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  // An emoji at the end has no place in the code page.
  const std::string utf8 = Cp1254ToUtf8("Çatı ğ\nİç ") + "\xF0\x9F\x98\x80";
  ASSERT_EQ(write(fd, utf8.data(), utf8.size()), static_cast<ssize_t>(utf8.size()));
  close(fd);
  // xclip leaves a process behind that holds the selection until the server goes.
  ASSERT_EQ(RunProgram({"xclip", "-i", "-selection", "clipboard", path}, display_), 0);
  unlink(path);
  // xclip may take the selection only after it has gone to the background.
  Pump([] { return GetClipboardOwner() == nullptr; }, 5000);
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
  EXPECT_EQ(TextOnClipboard(), "Çatı ğ\r\nİç ?");
  EXPECT_EQ(GetClipboardOwner(), nullptr) << "another program owns it";
  // Copying again takes the clipboard back.
  PutTextOnClipboard(frame, "yeni");
  EXPECT_EQ(RunWhilePumping({"xclip", "-o", "-selection", "clipboard"}), "yeni");
}

TEST_F(X11Screen, TheProgramsOwnCursorShowsAsAnXCursorOfItsOwn) {
  HWND child = nullptr;
  HWND frame = OpenFrame(&child);
  Pump([] { return false; }, 100);
  // A 32 x 32 cursor whose top-left 8 x 8 square is black, the rest clear.
  std::vector<uint8_t> maskBits(32 * 4, 0xFF), colourBits(32 * 4, 0x00);
  for (int y = 0; y < 8; ++y) maskBits[static_cast<size_t>(y) * 4] = 0x00;
  HBITMAP mask = CreateBitmap(32, 32, 1, 1, maskBits.data());
  HBITMAP colour = CreateBitmap(32, 32, 1, 1, colourBits.data());
  ICONINFO info{FALSE, 3, 4, mask, colour};
  HCURSOR own = CreateIconIndirect(&info);
  ASSERT_NE(own, nullptr);

  SetCursor(LoadCursorA(nullptr, IDC_ARROW));
  RedrawWindow(frame, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  const unsigned long arrow = x11_->XCursorShown();
  EXPECT_NE(arrow, 0u);
  SetCursor(own);
  RedrawWindow(frame, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  const unsigned long shown = x11_->XCursorShown();
  EXPECT_NE(shown, 0u);
  EXPECT_NE(shown, arrow);
  SetCursor(LoadCursorA(nullptr, IDC_ARROW));
  RedrawWindow(frame, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  EXPECT_EQ(x11_->XCursorShown(), arrow);
  DestroyIcon(own);
  DeleteObject(mask);
  DeleteObject(colour);
}

// A popup that holds the capture and closes itself when a press lands outside it, as the program's menus do.
LRESULT CALLBACK CapturingPopupProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_LBUTTONDOWN) {
    g_received.push_back({window, message, wParam, lParam});
    POINT at{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
    RECT client;
    GetClientRect(window, &client);
    if (!PtInRect(&client, at)) {
      ReleaseCapture();
      DestroyWindow(window);
    }
    return 0;
  }
  return PaintedProc(window, message, wParam, lParam);
}

TEST_F(X11Screen, APopupHoldingTheCaptureClosesWhenThePointerClicksOutsideEveryWindow) {
  if (FindProgram("xdotool").empty()) return MissingTool(kNoXdotool);
  WNDCLASSA cls{};
  cls.lpfnWndProc = &CapturingPopupProc;
  cls.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  cls.lpszClassName = "X11CapturingPopup";
  ASSERT_NE(RegisterClassA(&cls), 0);
  HWND child = nullptr;
  HWND frame = OpenFrame(&child);
  HWND popup = CreateWindowExA(0, "X11CapturingPopup", "", WS_POPUP | WS_BORDER, 100, 100, 120, 80, frame, nullptr,
                               nullptr, nullptr);
  ShowWindow(popup, SW_SHOWNA);
  UpdateWindow(popup);
  SetCapture(popup);
  Pump([] { return false; }, 200);
  // Far from the frame and the popup: only the grab brings the press to the program.
  ASSERT_EQ(RunProgram({"xdotool", "mousemove", "900", "700", "click", "1"}, display_), 0);
  EXPECT_TRUE(Pump([&] { return !IsWindow(popup); }));
  ASSERT_FALSE(g_received.empty());
  EXPECT_EQ(g_received.back().message, static_cast<UINT>(WM_LBUTTONDOWN));
  EXPECT_EQ(g_received.back().window, popup);
  // The grab went with the capture: a press now reaches the frame's child as usual.
  POINT at{12, 9};
  ClientToScreen(child, &at);
  ASSERT_EQ(RunProgram({"xdotool", "mousemove", std::to_string(at.x), std::to_string(at.y), "click", "1"}, display_),
            0);
  EXPECT_TRUE(Pump([&] { return g_received.back().window == child; }));
}

// A view that opens a modal dialog when it is clicked, as a placement command opens its settings: the view holds the
// capture, and the dialog's parent is the view itself, a child window.
std::function<void()> g_whileModal;
HWND g_modalDialog = nullptr;

INT_PTR CALLBACK ModalDialogProc(HWND dialog, UINT message, WPARAM, LPARAM) {
  if (message == WM_INITDIALOG) g_modalDialog = dialog;
  return message == WM_INITDIALOG ? TRUE : FALSE;
}

LRESULT CALLBACK ModalOpeningProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_LBUTTONDOWN && g_whileModal) {
    g_received.push_back({window, message, wParam, lParam});
    SetCapture(window);
    orv::platform::DialogTemplateWriter t(DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 160,
                                          70, "Aks Ayarları");
    t.Item("Button", "Tamam", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 20, 45, 50, 14);
    t.Item("Button", "İptal", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 90, 45, 50, 14);
    std::function<void()> script = std::move(g_whileModal);
    g_whileModal = nullptr;
    orv::testing::ScriptModalDialog([script](HWND) { script(); });
    DialogBoxIndirectParamA(nullptr, t.Get(), window, &ModalDialogProc, 0);
    return 0;
  }
  if (message == WM_LBUTTONUP) ReleaseCapture();  // as the view does on the button's release
  return PaintedProc(window, message, wParam, lParam);
}

// With and without a window manager: a bare server restacks nothing by itself, a window manager reparents the
// windows into frames of its own and keeps transient windows above their owners.
class X11Modal : public X11Screen, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    screen_ = "1280x1024x24";  // larger than the layer's own screen, which the program must not assume
    X11Screen::SetUp();
  }

  void TearDown() override {
    if (manager_ > 0) {
      kill(manager_, SIGTERM);
      waitpid(manager_, nullptr, 0);
    }
    X11Screen::TearDown();
  }

  // Starts openbox on the display and waits until it manages the screen; false when it cannot.
  bool StartWindowManager() {
    if (FindProgram("openbox").empty()) return false;
    manager_ = fork();
    if (manager_ == 0) {
      setenv("DISPLAY", display_.c_str(), 1);
      if (!freopen("/dev/null", "r", stdin) || !freopen("/dev/null", "w", stderr) || !freopen("/dev/null", "w", stdout))
        _exit(126);
      execlp("openbox", "openbox", "--sm-disable", nullptr);
      _exit(127);
    }
    const Atom check = XInternAtom(probe_, "_NET_SUPPORTING_WM_CHECK", False);
    for (int i = 0; i < 100; ++i) {
      Atom type = None;
      int format = 0;
      unsigned long count = 0, remaining = 0;
      unsigned char* data = nullptr;
      const bool managed = XGetWindowProperty(probe_, DefaultRootWindow(probe_), check, 0, 1, False, AnyPropertyType,
                                              &type, &format, &count, &remaining, &data) == Success &&
                           count > 0;
      if (data) XFree(data);
      // Managing: it redirects the mapping of top-level windows to itself.
      XWindowAttributes root{};
      if (managed && XGetWindowAttributes(probe_, DefaultRootWindow(probe_), &root) &&
          (root.all_event_masks & SubstructureRedirectMask)) {
        // It finishes starting up (its own windows, its theme) before it answers mapping requests.
        std::this_thread::sleep_for(std::chrono::milliseconds(1000));
        return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

  // Where a window of ours stands among the screen's top windows (its window manager frame's place, under one),
  // higher in front; -1 when it is not on screen.
  int StackingPlace(::Window window) {
    ::Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    ::Window top = window;
    for (;;) {
      if (!XQueryTree(probe_, top, &root, &parent, &children, &count)) return -1;
      if (children) XFree(children);
      if (parent == root || parent == 0) break;
      top = parent;
    }
    if (!XQueryTree(probe_, root, &root, &parent, &children, &count)) return -1;
    int place = -1;
    for (unsigned i = 0; i < count; ++i)
      if (children[i] == top) place = static_cast<int>(i);
    if (children) XFree(children);
    return place;
  }

  // A window of another program (the test's own connection), raised where it asks to stand.
  ::Window OtherProgramsWindow(int x, int y, int width, int height) {
    const ::Window other = XCreateSimpleWindow(probe_, DefaultRootWindow(probe_), x, y, static_cast<unsigned>(width),
                                               static_cast<unsigned>(height), 0, 0,
                                               WhitePixel(probe_, DefaultScreen(probe_)));
    XSizeHints hints{};
    hints.flags = USPosition | USSize;
    hints.x = x;
    hints.y = y;
    hints.width = width;
    hints.height = height;
    XSetWMNormalHints(probe_, other, &hints);
    XMapRaised(probe_, other);
    XFlush(probe_);
    return other;
  }

  bool Viewable(::Window window) {
    XWindowAttributes attributes{};
    return XGetWindowAttributes(probe_, window, &attributes) && attributes.map_state == IsViewable;
  }

  // Whether the dialog stands viewable, in front of the frame, with the keyboard, and shows on screen what the
  // layer drew for it.
  void ExpectInFront(HWND dialog, HWND frame) {
    const ::Window xdialog = x11_->XWindowOf(dialog), xframe = x11_->XWindowOf(frame);
    ASSERT_NE(xdialog, 0u);
    EXPECT_TRUE(Viewable(xdialog));
    EXPECT_GT(StackingPlace(xdialog), StackingPlace(xframe)) << "the dialog lies under its frame";
    EXPECT_EQ(XFocus(), xdialog) << "the keyboard is not with the dialog";
    EXPECT_EQ(GetActiveWindow(), dialog);
    RECT rect;
    GetWindowRect(dialog, &rect);
    int width = 0, height = 0;
    const std::vector<uint32_t> screen = Screenshot(&width, &height);
    ASSERT_FALSE(screen.empty()) << "xwd gave no readable picture";
    const std::unique_ptr<Surface> drawn = orv::testing::CaptureWindow(dialog);
    ASSERT_NE(drawn, nullptr);
    POINT first{-1, -1};
    EXPECT_EQ(DifferingPixels(*drawn, rect, screen, width, height, &first), 0)
        << "the dialog is not painted on screen; first difference at " << first.x << "," << first.y;
  }

  pid_t manager_ = 0;
};

TEST_P(X11Modal, ADialogOpenedByAClickStandsInFrontPaintedAndFocusedAndTheFrameTakesNoClicksMeanwhile) {
  if (x11_ == nullptr) return;  // the fixture reported the missing server
  if (FindProgram("xdotool").empty()) return MissingTool(kNoXdotool);
  if (GetParam() && !StartWindowManager()) return MissingTool("openbox cannot be started, so no window manager runs");
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1280) << "the layer's screen is the X screen";
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 1024);
  orv::platform::UseRealClock();
  struct VirtualAgain {
    ~VirtualAgain() { orv::platform::UseVirtualClock(0); }
  } virtualAgain;
  WNDCLASSA cls{};
  cls.lpfnWndProc = &ModalOpeningProc;
  cls.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  cls.lpszClassName = "X11ModalOpener";
  ASSERT_NE(RegisterClassA(&cls), 0);
  HWND frame = CreateWindowExA(0, "X11Painted", "Çerçeve", WS_OVERLAPPEDWINDOW, 40, 40, 600, 420, nullptr, nullptr,
                               nullptr, nullptr);
  HWND view = CreateWindowExA(0, "X11ModalOpener", "", WS_CHILD | WS_VISIBLE, 0, 0, 580, 370, frame,
                              reinterpret_cast<HMENU>(7), nullptr, nullptr);
  ShowWindow(frame, SW_SHOW);
  UpdateWindow(frame);
  // Shown where the layer has it (a window manager may place it first and tell the layer after).
  const auto inPlace = [&] {
    RECT rect;
    GetWindowRect(frame, &rect);
    int x = -1, y = -1;
    ::Window child = 0;
    const ::Window xframe = x11_->XWindowOf(frame);
    return Viewable(xframe) && XTranslateCoordinates(probe_, xframe, DefaultRootWindow(probe_), 0, 0, &x, &y, &child) &&
           x == rect.left && y == rect.top;
  };
  if (!Pump(inPlace, 10000)) {
    RECT rect;
    GetWindowRect(frame, &rect);
    int x = -1, y = -1;
    ::Window child = 0;
    XTranslateCoordinates(probe_, x11_->XWindowOf(frame), DefaultRootWindow(probe_), 0, 0, &x, &y, &child);
    XWindowAttributes a{};
    XGetWindowAttributes(probe_, x11_->XWindowOf(frame), &a);
    ::Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    XQueryTree(probe_, x11_->XWindowOf(frame), &root, &parent, &children, &count);
    if (children) XFree(children);
    FAIL() << "the frame stands at " << x << "," << y << " on screen and at " << rect.left << "," << rect.top
           << " for the layer; map state " << a.map_state << ", reparented " << (parent != root) << " visible "
           << IsWindowVisible(frame);
  }
  Pump([] { return false; }, 200);

  bool checked = false;
  g_whileModal = [&] {
    HWND dialog = g_modalDialog;
    // Within a second the dialog is up, whatever else the click left in the queue.
    Pump([&] { return Viewable(x11_->XWindowOf(dialog)) && XFocus() == x11_->XWindowOf(dialog); }, 1000);
    Pump([] { return false; }, 150);
    EXPECT_FALSE(IsWindowEnabled(frame)) << "the frame of the view that opened the dialog is disabled";
    ExpectInFront(dialog, frame);
    // A click on the frame, away from the dialog, reaches nothing and leaves the dialog in front.
    const size_t before = g_received.size();
    POINT at{20, 300};
    ClientToScreen(view, &at);
    EXPECT_EQ(RunProgram({"xdotool", "mousemove", std::to_string(at.x), std::to_string(at.y), "click", "1"}, display_),
              0);
    Pump([] { return false; }, 400);
    for (size_t i = before; i < g_received.size(); ++i)
      EXPECT_NE(g_received[i].message, static_cast<UINT>(WM_LBUTTONDOWN)) << "the frame took a click while disabled";
    ExpectInFront(dialog, frame);
    checked = true;
    EndDialog(dialog, IDOK);
  };
  POINT at{300, 200};
  ClientToScreen(view, &at);
  ASSERT_EQ(RunProgram({"xdotool", "mousemove", std::to_string(at.x), std::to_string(at.y), "click", "1"}, display_),
            0);
  ASSERT_TRUE(Pump([&] { return checked; }, 8000)) << "the click at " << at.x << "," << at.y << " opened no dialog";
  EXPECT_TRUE(IsWindowEnabled(frame));
  EXPECT_EQ(GetActiveWindow(), frame);
}

// A captioned tool window (a floating bar) is one of the program's own windows: the window manager keeps it above the
// frame that owns it, shown before the frame or after, and another program's window raised over them covers it as it
// covers the frame, until the frame comes to the front again and brings it along.
TEST_P(X11Modal, AToolWindowStaysAboveItsFrameButNotAboveAnotherProgramsWindow) {
  if (x11_ == nullptr) return;  // the fixture reported the missing server
  if (GetParam() && FindProgram("xdotool").empty()) return MissingTool(kNoXdotool);
  if (GetParam() && !StartWindowManager()) return MissingTool("openbox cannot be started, so no window manager runs");
  HWND frame = CreateWindowExA(0, "X11Painted", "Çerçeve", WS_OVERLAPPEDWINDOW, 40, 40, 600, 420, nullptr, nullptr,
                               nullptr, nullptr);
  HWND tool = CreateWindowExA(WS_EX_TOOLWINDOW, "X11Painted", "Koordinat", WS_POPUP | WS_CAPTION, 100, 100, 200, 100,
                              frame, nullptr, nullptr, nullptr);
  ASSERT_NE(tool, nullptr);
  // The bar comes up before its frame, as the program's floating bars do.
  ShowWindow(tool, SW_SHOWNOACTIVATE);
  ShowWindow(frame, SW_SHOW);
  UpdateWindow(frame);
  const ::Window xframe = x11_->XWindowOf(frame), xtool = x11_->XWindowOf(tool);
  ASSERT_TRUE(Pump([&] { return Viewable(xframe) && Viewable(xtool); }, 10000)) << "the frame or the bar is not up";
  XWindowAttributes attributes{};
  ASSERT_TRUE(XGetWindowAttributes(probe_, xtool, &attributes));
  EXPECT_FALSE(attributes.override_redirect) << "the bar stands outside the window manager's stacking";
  ::Window owner = 0;
  EXPECT_TRUE(XGetTransientForHint(probe_, xtool, &owner) && owner == xframe) << "the bar is not named as the frame's";
  EXPECT_TRUE(Pump([&] { return StackingPlace(xtool) > StackingPlace(xframe); }, 5000))
      << "the bar lies under its frame";

  // Another program's window raised over both.
  const ::Window other = OtherProgramsWindow(60, 60, 400, 300);
  EXPECT_TRUE(Pump([&] { return Viewable(other) && StackingPlace(other) > StackingPlace(xtool); }, 5000))
      << "the bar stays above another program's window";

  // A window manager brings the frame clicked to the front, and its bar with it; a bare server raises nothing.
  if (GetParam()) {
    EXPECT_EQ(RunProgram({"xdotool", "mousemove", "550", "420", "click", "1"}, display_), 0);
    EXPECT_TRUE(Pump(
        [&] { return StackingPlace(xframe) > StackingPlace(other) && StackingPlace(xtool) > StackingPlace(xframe); },
        5000))
        << "the bar does not come back in front with its frame";
  }
  XDestroyWindow(probe_, other);
  XFlush(probe_);
}

// The keyboard taken by another program (a report viewer the program started, which the program then took the
// keyboard back from as its own dialog closed) comes back when a window of ours is clicked, as on any desktop:
// without a window manager nobody else gives it back, and the layer's active window has not changed to make it ask.
TEST_P(X11Modal, AClickTakesTheKeyboardBackFromAnotherProgram) {
  if (x11_ == nullptr) return;  // the fixture reported the missing server
  if (FindProgram("xdotool").empty()) return MissingTool(kNoXdotool);
  if (GetParam() && !StartWindowManager()) return MissingTool("openbox cannot be started, so no window manager runs");
  HWND frame = CreateWindowExA(0, "X11Painted", "Çerçeve", WS_OVERLAPPEDWINDOW, 40, 40, 400, 300, nullptr, nullptr,
                               nullptr, nullptr);
  HWND child = CreateWindowExA(0, "X11Painted", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 30, 40, 150, 90, frame,
                               reinterpret_cast<HMENU>(7), nullptr, nullptr);
  ShowWindow(frame, SW_SHOW);
  UpdateWindow(frame);
  SetFocus(child);
  const ::Window xframe = x11_->XWindowOf(frame);
  ASSERT_TRUE(Pump([&] { return Viewable(xframe) && XFocus() == xframe; }, 10000)) << "the frame never had the keyboard";

  const ::Window other = OtherProgramsWindow(600, 100, 300, 200);
  ASSERT_TRUE(Pump([&] { return Viewable(other); }, 5000)) << "the other program's window is not up";
  XSetInputFocus(probe_, other, RevertToParent, CurrentTime);
  XSync(probe_, False);
  ASSERT_TRUE(Pump([&] { return XFocus() == other; })) << "the other program did not get the keyboard";
  Pump([] { return false; }, 200);  // the layer reads that the keyboard went

  POINT at{20, 20};
  ClientToScreen(child, &at);
  ASSERT_EQ(RunProgram({"xdotool", "mousemove", std::to_string(at.x), std::to_string(at.y), "click", "1"}, display_),
            0);
  EXPECT_TRUE(Pump([&] { return XFocus() == xframe; }, 5000)) << "the click left the keyboard with the other program";
  g_received.clear();
  ASSERT_EQ(RunProgram({"xdotool", "key", "q"}, display_), 0);
  EXPECT_TRUE(Pump([&] {
    for (const Received& r : g_received)
      if (r.window == child && r.message == WM_CHAR && r.wParam == 'q') return true;
    return false;
  })) << "the key typed after the click did not reach the window clicked";
  XDestroyWindow(probe_, other);
  XFlush(probe_);
}

INSTANTIATE_TEST_SUITE_P(Managers, X11Modal, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "UnderOpenbox" : "OnABareServer");
                         });

// Another program dragging files in: the test plays the XDND source on its own connection.
class XdndSource {
 public:
  XdndSource(::Display* display, ::Window target) : d_(display), target_(target) {
    window_ = XCreateSimpleWindow(d_, DefaultRootWindow(d_), 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(d_, window_, PropertyChangeMask);
    XSetSelectionOwner(d_, Named("XdndSelection"), window_, CurrentTime);
    XSync(d_, False);
  }
  ~XdndSource() { XDestroyWindow(d_, window_); }

  ::Atom Named(const char* name) { return XInternAtom(d_, name, False); }

  void Send(const char* type, long l1, long l2, long l3, long l4) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = target_;
    e.xclient.message_type = Named(type);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(window_);
    e.xclient.data.l[1] = l1;
    e.xclient.data.l[2] = l2;
    e.xclient.data.l[3] = l3;
    e.xclient.data.l[4] = l4;
    XSendEvent(d_, target_, False, NoEventMask, &e);
    XSync(d_, False);
  }

  // Answers a request for the dragged data, and keeps the target's replies; call between pumps.
  void Serve(const std::string& uriList) {
    while (XPending(d_) > 0) {
      XEvent e;
      XNextEvent(d_, &e);
      if (e.type == SelectionRequest) {
        const XSelectionRequestEvent& r = e.xselectionrequest;
        XChangeProperty(d_, r.requestor, r.property, r.target, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(uriList.data()), static_cast<int>(uriList.size()));
        XEvent reply{};
        reply.xselection.type = SelectionNotify;
        reply.xselection.requestor = r.requestor;
        reply.xselection.selection = r.selection;
        reply.xselection.target = r.target;
        reply.xselection.property = r.property;
        reply.xselection.time = r.time;
        XSendEvent(d_, r.requestor, False, NoEventMask, &reply);
        XSync(d_, False);
      } else if (e.type == ClientMessage) {
        replies.push_back(e.xclient);
      }
    }
  }

  bool Replied(const char* type, XClientMessageEvent* out) {
    for (const XClientMessageEvent& r : replies) {
      if (r.message_type == Named(type)) {
        *out = r;
        return true;
      }
    }
    return false;
  }

  std::vector<XClientMessageEvent> replies;

 private:
  ::Display* d_;
  ::Window target_;
  ::Window window_ = 0;
};

TEST_F(X11Screen, TheWorkAreaIsTheScreenOrWhatTheWindowManagerLeavesFreeOfItsPanels) {
  RECT area{};
  ASSERT_TRUE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0));
  EXPECT_EQ(area.left, 0);
  EXPECT_EQ(area.top, 0);
  EXPECT_EQ(area.right, 1024);
  EXPECT_EQ(area.bottom, 768) << "no window manager keeps a task bar's strip";

  // A window manager with a panel at the top of the second desktop, which is the current one.
  const Atom cardinal = XInternAtom(probe_, "CARDINAL", False);
  const long workAreas[8] = {0, 0, 1024, 768, 0, 30, 1024, 700};
  const long current = 1;
  XChangeProperty(probe_, DefaultRootWindow(probe_), XInternAtom(probe_, "_NET_WORKAREA", False), cardinal, 32,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(workAreas), 8);
  XChangeProperty(probe_, DefaultRootWindow(probe_), XInternAtom(probe_, "_NET_CURRENT_DESKTOP", False), cardinal, 32,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(&current), 1);
  XSync(probe_, False);
  ASSERT_TRUE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0));
  EXPECT_EQ(area.top, 30);
  EXPECT_EQ(area.bottom, 730);
  EXPECT_EQ(area.right, 1024);
  // A maximised frame fills it, its borders beyond.
  HWND frame = CreateWindowExA(0, "X11Painted", "Çerçeve", WS_OVERLAPPEDWINDOW, 60, 50, 320, 220, nullptr, nullptr,
                               nullptr, nullptr);
  ShowWindow(frame, SW_MAXIMIZE);
  RECT client;
  GetClientRect(frame, &client);
  POINT origin{0, 0};
  ClientToScreen(frame, &origin);
  EXPECT_GE(origin.y, 30);
  EXPECT_LE(origin.y + client.bottom, 730);
  DestroyWindow(frame);
}

TEST_F(X11Screen, FilesDraggedInFromAnotherProgramArriveAsADrop) {
  HWND child = nullptr;
  HWND frame = OpenFrame(&child);
  DragAcceptFiles(frame, TRUE);
  Pump([] { return false; }, 200);
  const ::Window target = x11_->XWindowOf(frame);
  XdndSource source(probe_, target);
  const std::string uris =
      "# dragged\r\nfile:///tmp/a%20b.gpr\r\nfile://localhost/tmp/"
      "%C3%A7at%C4%B1.gpr\r\n"
      "http://example.invalid/x\r\nfile:///tmp/bad%00name\r\n";
  POINT at{20, 30};
  ClientToScreen(child, &at);
  source.Send("XdndEnter", 5L << 24, static_cast<long>(source.Named("text/uri-list")), 0, 0);
  source.Send("XdndPosition", 0, (at.x << 16) | at.y, CurrentTime, static_cast<long>(source.Named("XdndActionCopy")));
  XClientMessageEvent status{};
  ASSERT_TRUE(Pump([&] {
    source.Serve(uris);
    return source.Replied("XdndStatus", &status);
  }));
  EXPECT_EQ(status.data.l[1] & 1, 1) << "the child lies in a frame that takes files";
  source.Send("XdndDrop", 0, CurrentTime, 0, 0);
  XClientMessageEvent finished{};
  ASSERT_TRUE(Pump([&] {
    source.Serve(uris);
    return source.Replied("XdndFinished", &finished);
  }));
  EXPECT_EQ(finished.data.l[1] & 1, 1);
  HDROP drop = nullptr;
  ASSERT_TRUE(Pump([&] {
    for (const Received& r : g_received)
      if (r.message == WM_DROPFILES && r.window == frame) drop = reinterpret_cast<HDROP>(r.wParam);
    return drop != nullptr;
  }));
  ASSERT_EQ(DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0), 2u) << "comments, other schemes and a NUL are left out";
  char name[MAX_PATH];
  DragQueryFileA(drop, 0, name, sizeof name);
  EXPECT_STREQ(name, "/tmp/a b.gpr");
  DragQueryFileA(drop, 1, name, sizeof name);
  EXPECT_STREQ(name, "/tmp/çatı.gpr");
  POINT where{};
  DragQueryPoint(drop, &where);
  POINT expected = at;
  ScreenToClient(frame, &expected);
  EXPECT_EQ(where.x, expected.x);
  EXPECT_EQ(where.y, expected.y);
  DragFinish(drop);
}

TEST_F(X11Screen, ADragOverAWindowThatTakesNoFilesIsRefused) {
  HWND child = nullptr;
  HWND frame = OpenFrame(&child);
  Pump([] { return false; }, 200);
  XdndSource source(probe_, x11_->XWindowOf(frame));
  POINT at{20, 30};
  ClientToScreen(child, &at);
  source.Send("XdndEnter", 5L << 24, static_cast<long>(source.Named("text/uri-list")), 0, 0);
  source.Send("XdndPosition", 0, (at.x << 16) | at.y, CurrentTime, static_cast<long>(source.Named("XdndActionCopy")));
  XClientMessageEvent status{};
  ASSERT_TRUE(Pump([&] {
    source.Serve("file:///tmp/x\r\n");
    return source.Replied("XdndStatus", &status);
  }));
  EXPECT_EQ(status.data.l[1] & 1, 0);
  source.Send("XdndDrop", 0, CurrentTime, 0, 0);
  XClientMessageEvent finished{};
  ASSERT_TRUE(Pump([&] {
    source.Serve("file:///tmp/x\r\n");
    return source.Replied("XdndFinished", &finished);
  }));
  EXPECT_EQ(finished.data.l[1] & 1, 0);
  for (const Received& r : g_received) EXPECT_NE(r.message, static_cast<UINT>(WM_DROPFILES));
}

TEST_F(X11Screen, AFrameWithMenuStatusBarChildAndADialogOnScreenMatchesTheHeadlessPicture) {
  orv::demo::DemoWindows shown = orv::demo::OpenDemoWindows();
  ASSERT_NE(shown.frame, nullptr);
  ASSERT_NE(shown.child, nullptr);
  ASSERT_NE(shown.dialog, nullptr);
  const HWND frame = shown.frame->m_hWnd;
  ASSERT_NE(x11_->XWindowOf(frame), 0u);
  ASSERT_NE(x11_->XWindowOf(shown.dialog), 0u) << "a dialog is a top-level window of its own";
  EXPECT_EQ(x11_->XWindowOf(shown.child->m_hWnd), 0u);
  Pump([] { return false; }, 300);
  RECT frameRect, dialogRect;
  GetWindowRect(frame, &frameRect);
  GetWindowRect(shown.dialog, &dialogRect);
  int width = 0, height = 0;
  const std::vector<uint32_t> screen = Screenshot(&width, &height);
  ASSERT_FALSE(screen.empty()) << "xwd gave no readable picture";
  DestroyWindow(shown.dialog);
  DestroyWindow(frame);

  orv::platform::ResetWindowSystem();
  orv::testing::Headless();
  x11_ = nullptr;
  orv::demo::DemoWindows drawn = orv::demo::OpenDemoWindows();
  ASSERT_NE(drawn.frame, nullptr);
  std::unique_ptr<Surface> framePicture = orv::testing::CaptureWindow(drawn.frame->m_hWnd);
  std::unique_ptr<Surface> dialogPicture = orv::testing::CaptureWindow(drawn.dialog);
  ASSERT_TRUE(framePicture && dialogPicture);
  ASSERT_EQ(framePicture->Width(), frameRect.right - frameRect.left);
  ASSERT_EQ(dialogPicture->Width(), dialogRect.right - dialogRect.left);
  POINT first{-1, -1};
  EXPECT_EQ(DifferingPixels(*framePicture, frameRect, screen, width, height, &first), 0)
      << "frame: first difference at " << first.x << "," << first.y;
  EXPECT_EQ(DifferingPixels(*dialogPicture, dialogRect, screen, width, height, &first), 0)
      << "dialog: first difference at " << first.x << "," << first.y;
  DestroyWindow(drawn.dialog);
  DestroyWindow(drawn.frame->m_hWnd);
}

}  // namespace
