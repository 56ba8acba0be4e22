// A virtual X server of the test's own (Xvfb, with or without the openbox window manager) and what a person does
// at it: keys and clicks through the XTest extension, windows found by their titles, the screen read back.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/Surface.h"

// Xlib's region type shares its name with the layer's; the session needs neither.
#define Region XlibRegion
#include <X11/Xlib.h>
#undef Region

namespace orv::testing {

// Ends a child process and reaps it without waiting on it for ever: SIGTERM, then SIGKILL once `grace` has passed
// without its end (a process may catch SIGTERM and go on). Its wait status; 0 for no process.
int StopProcess(pid_t pid, std::chrono::milliseconds grace = std::chrono::milliseconds(1500));

struct WindowBox {
  int x = 0, y = 0, width = 0, height = 0;  // the outer rectangle in screen co-ordinates
};

class XSession {
 public:
  XSession(int width, int height) : width_(width), height_(height) {}
  ~XSession();
  XSession(const XSession&) = delete;
  XSession& operator=(const XSession&) = delete;

  // Starts the server on a free display, and the window manager when asked; empty, or why it could not.
  std::string Start(bool windowManager);
  const std::string& DisplayName() const { return name_; }
  Display* X() const { return x_; }
  pid_t ServerProcess() const { return server_; }
  int Width() const { return width_; }
  int Height() const { return height_; }

  // Starts a program on the display in the current folder; its output goes to `log`. The session stops it at its
  // end if it still runs.
  pid_t Spawn(const std::vector<std::string>& args, const std::string& log) const;

  // Stops the window manager where it stands, or lets it go on: a window manager that is slow to pass a click on to
  // the window (a busy machine), made certain.
  void PauseWindowManager(bool paused);

  // The time between two input events: a person's pace, or none at all (xdotool's).
  void SetPace(std::chrono::milliseconds pace) { pace_ = pace; }

  // Input through the XTest extension. Keys are keysyms. `Type` types ASCII text and the Turkish letters (code
  // page 1254) as a Turkish keyboard does: each on a key of its own holding its small and capital letter, Shift
  // giving the capital. (A key holding one letter alone, as xdotool binds one for a letter the map lacks, gives
  // every X client the small letter unshifted.)
  void Key(unsigned long keysym, const std::vector<unsigned long>& modifiers = {});
  void Type(const std::string& text);
  void Move(int x, int y);
  void Click(int x, int y, unsigned button = 1);
  void DoubleClick(int x, int y);
  // The first button held down at one point and let go at the other.
  void Drag(int fromX, int fromY, int toX, int toY);

  // The viewable window whose title (code page 1254) is `title`, or that starts with it when `prefix`; 0 when none.
  Window FindTitled(const std::string& title, bool prefix = false) const;
  // Every viewable window titled so (a frame and a message box may share a title).
  std::vector<Window> AllTitled(const std::string& title) const;
  // Waits up to `timeout` for FindTitled.
  Window WaitTitled(const std::string& title, std::chrono::milliseconds timeout, bool prefix = false) const;
  // The title of a window in code page 1254.
  std::string TitleOf(Window window) const;
  // The titles of every viewable top-level window, top first (for failure messages).
  std::vector<std::string> Titles() const;
  // True when the window is viewable and its top-level window is the top of the stack (override-redirect windows
  // such as tool tips and menus aside, and the floating bars).
  bool OnTop(Window window) const;
  WindowBox BoxOf(Window window) const;
  // True when keys typed now go to the window's top-level window: the server's input focus is in it (the program
  // owning it has taken the focus it was clicked for).
  bool HasKeyboard(Window window) const;
  // The top-level window (a child of the root, so a window manager's frame where one is) that a person sees at a
  // point of the screen, override-redirect ones (tool tips, menus, the splash picture) and the floating bars counted
  // only when asked; and the top-level window holding a window.
  Window TopLevelAt(int x, int y, bool overrideRedirect = false) const;
  Window TopLevelOf(Window window) const;

  std::unique_ptr<Surface> Screen() const;
  // The colour (0xRRGGBB) of one pixel of the screen.
  uint32_t PixelAt(int x, int y) const;
  // The colours of a rectangle of the screen, row by row (empty when it cannot be read).
  std::vector<uint32_t> PixelsIn(const WindowBox& box) const;
  bool SaveScreen(const std::string& path) const;

  // The text on the clipboard (code page 1254), as another program pastes it; empty when there is none or its owner
  // does not answer within the time.
  std::string ClipboardText(std::chrono::milliseconds timeout = std::chrono::seconds(2)) const;
  // The clipboard left with no owner, so that what a program copies next is told from what was copied before.
  void ClearClipboard() const;

  // Waits for `done`, looking every 50 ms, up to `timeout` on a quiet machine. On a busy one the program, the server
  // and the test share the processors with everything else, and what takes a second alone takes several: the limit
  // stretches with the load as the wait goes on.
  static bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout);
  // How many times longer than alone a step takes now: the tasks that want a processor per processor, as the
  // kernel's one-minute load average counts them, when they outnumber the processors (1 otherwise).
  static double Slowdown();

 private:
  void StartServer();
  void Settle() const;
  // Waits until the server has no button down: the click has got through. A window manager that looks at a click
  // first (to raise and focus the window) holds the pointer's buttons back until it lets the click go on, and the
  // server then hands the held presses and releases over where the pointer stands by then, not where they were made:
  // a click made while one is held lands where the test's pointer has already gone on to. (Keys are not held: the
  // program waits for the click before them itself.)
  void ClickGotThrough() const;
  void PressCode(unsigned char code, const std::vector<unsigned long>& modifiers);
  // The key bound to a Turkish letter's pair (bound on first use), and whether the letter is the capital; 0 when
  // the letter is none of them or no key is free.
  unsigned char TurkishKey(unsigned char letter, bool* capital);
  void Walk(Window window, int depth, const std::function<void(Window)>& visit) const;
  // Whether a top-level window is set aside as a tool tip or menu is: override-redirect, or a floating bar (a utility
  // window, in a window manager's frame where one is).
  bool SetAside(Window top, const XWindowAttributes& attributes) const;

  int width_, height_;
  std::string name_;
  Display* x_ = nullptr;
  pid_t server_ = 0;
  pid_t windowManager_ = 0;
  bool windowManagerPaused_ = false;
  mutable std::vector<pid_t> spawned_;
  std::chrono::milliseconds pace_{0};
  std::map<unsigned char, unsigned char> letterKeys_;  // the small letter's byte → its key
};

}  // namespace orv::testing
