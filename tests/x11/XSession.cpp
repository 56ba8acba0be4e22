// The virtual X server, its window manager and the person's input.
#include "tests/x11/XSession.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "platform/graphics/Png.h"
#include "platform/system/CodePage.h"

// Xutil.h, read here and not in the header, is what declares Xlib's region type, so the rename is
// made again around these includes and undone after them.
#define Region XlibRegion
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#undef Region

namespace orv::testing {

namespace {

// The program's windows come and go while the session looks at them: a window gone between the list and the look
// is skipped (each call's result says so), not a reason to end the test.
int IgnoreError(Display*, XErrorEvent*) { return 0; }

// Clearing the caller's pid makes a second call harmless, since StopProcess returns at once for 0.
void Stop(pid_t& pid) {
  StopProcess(pid);
  pid = 0;
}

}  // namespace

// Looks first without signalling, then asks with SIGTERM, and only after the grace forces the end.
// The result is the raw status for WIFEXITED and WIFSIGNALED; a child that exited with code 0
// gives 0 too.
int StopProcess(pid_t pid, std::chrono::milliseconds grace) {
  if (pid <= 0) return 0;
  int status = 0;
  // With WNOHANG the answer is the pid once the child has ended, 0 while it still runs, and -1
  // when there is no such child to wait for.
  const pid_t now = waitpid(pid, &status, WNOHANG);
  if (now == pid) return status;
  if (now < 0) return 0;  // reaped already: its number may be another process's by now
  kill(pid, SIGTERM);
  // A stopped process takes the signal once it goes on.
  kill(pid, SIGCONT);
  const auto deadline = std::chrono::steady_clock::now() + grace;
  // Polling every 10 ms returns soon after the child ends; the default grace of 1500 ms allows
  // about 150 looks.
  while (std::chrono::steady_clock::now() < deadline) {
    const pid_t ended = waitpid(pid, &status, WNOHANG);
    if (ended == pid) return status;
    if (ended < 0) return 0;  // not our child, or reaped already
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // SIGKILL can be neither caught nor ignored, so the wait below may block without a limit of its
  // own.
  kill(pid, SIGKILL);
  return waitpid(pid, &status, 0) == pid ? status : 0;
}

XSession::~XSession() {
  // Closed while the server still runs: Xlib by default ends the whole process when a connection
  // in use breaks.
  if (x_) XCloseDisplay(x_);
  // The programs first, while their server is there to take their last requests.
  for (pid_t& pid : spawned_) Stop(pid);
  // Spawn has put the window manager's pid in `spawned_` too, so the loop above has normally
  // reaped it. StopProcess then gets -1 from waitpid and sends no signal to a number that may have
  // been reused.
  Stop(windowManager_);
  Stop(server_);
}

// A non-null `x_` is the sign that an attempt worked and ends the loop. Whatever was started
// before a failure is left for the destructor to stop.
std::string XSession::Start(bool windowManager) {
  for (int attempt = 0; attempt < 8 && !x_; ++attempt) {
    // Numbers run from 100 to 899 and depend on the pid, so tests running side by side tend to
    // start apart. Pid 1234 gives 8638 % 800 = 638, so :738, then :791, :844, :897 and, wrapping
    // round, :150.
    const int number = 100 + static_cast<int>((getpid() * 7 + attempt * 53) % 800);
    name_ = ":";
    name_ += std::to_string(number);
    // A lock file marks a display in use. Another server may still take the number after this
    // look; StartServer then sees its own server end, and the next number is tried.
    if (access(("/tmp/.X" + std::to_string(number) + "-lock").c_str(), F_OK) == 0) continue;
    StartServer();
  }
  if (!x_) return "no Xvfb server could be started and reached (last tried " + name_ + ")";
  // The handler holds for the whole process. Xlib's default one would end the test on the first
  // protocol error, such as a request about a window that has just closed.
  XSetErrorHandler(IgnoreError);
  int event = 0, error = 0, major = 0, minor = 0;
  if (!XTestQueryExtension(x_, &event, &error, &major, &minor)) return "the X server has no XTest extension";
  // The Turkish letters' keys are in the map before any client comes, so that no client has to take a new map
  // between two keys typed at once.
  for (const unsigned char letter : {0xE7, 0xF6, 0xFC, 0xF0, 0xFE, 0xDD, 0xFD}) {
    // Only the binding matters here; the answer is not used. 0xDD stands for the pair of i and
    // 0xFD for the pair of I, so the seven bytes cover all seven rows of the table.
    bool capital = false;
    TurkishKey(letter, &capital);
  }
  if (!windowManager) return "";
  windowManager_ = Spawn({"openbox", "--sm-disable"}, "/dev/null");
  // The window manager has taken the screen once it owns the selection of the screen's manager.
  const Atom manager = XInternAtom(x_, "WM_S0", False);
  // The atom is made if it does not exist yet, so the question can be asked before openbox has
  // started. WM_S0 belongs to screen 0, the one StartServer sets up.
  if (!WaitUntil([&] { return XGetSelectionOwner(x_, manager) != None; }, std::chrono::seconds(10)))
    return "openbox did not take the screen";
  return "";
}

// Leaves either an open connection in `x_`, or `x_` null and, once a fork has worked, `server_`
// back at 0, ready for Start's next attempt.
void XSession::StartServer() {
  // For 1280 by 1024 this is "1280x1024x24". The depth of 24 bits is what lets the screen readers
  // below take a pixel as 0xRRGGBB.
  const std::string size = std::to_string(width_) + "x" + std::to_string(height_) + "x24";
  server_ = fork();
  if (server_ < 0) return;
  // The child leaves by _exit, not exit, so that it neither runs the test's exit handlers nor
  // writes out the test's buffered output a second time.
  if (server_ == 0) {
    if (!freopen("/dev/null", "w", stderr) || !freopen("/dev/null", "w", stdout)) _exit(126);
    execlp("Xvfb", "Xvfb", name_.c_str(), "-screen", "0", size.c_str(), "-nolisten", "tcp", nullptr);
    _exit(127);
  }
  // Ten seconds on a quiet machine.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10) * Slowdown();
  // The server is ready only when a connection succeeds, so opening the display is itself the
  // test. Its end is looked for first, so that a server that gave up does not cost the whole wait.
  while (std::chrono::steady_clock::now() < deadline) {
    int status = 0;
    if (waitpid(server_, &status, WNOHANG) == server_) break;  // the display is taken
    if ((x_ = XOpenDisplay(name_.c_str()))) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  // Reached when the server has ended and been reaped, or is alive but did not answer in time;
  // Stop copes with both.
  Stop(server_);
}

// `args` must hold at least the program's name. A failed fork returns -1, but a program that
// cannot be run still returns a pid: the failure shows only as the child's exit code 127.
pid_t XSession::Spawn(const std::vector<std::string>& args, const std::string& log) const {
  const pid_t pid = fork();
  if (pid == 0) {
    setenv("DISPLAY", name_.c_str(), 1);
    // Both streams open the same file separately; append mode puts each write at the file's end,
    // so neither overwrites the other.
    if (!freopen(log.c_str(), "a", stdout) || !freopen(log.c_str(), "a", stderr)) _exit(126);
    std::vector<char*> argv;
    // execvp wants pointers that are not const, ended by a null one. They point into `args`, which
    // stays alive in the child until the new program replaces it.
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  if (pid > 0) spawned_.push_back(pid);
  return pid;
}

void XSession::PauseWindowManager(bool paused) {
  // The check matters: kill with pid 0 would stop the test's own process group.
  if (windowManager_ > 0) kill(windowManager_, paused ? SIGSTOP : SIGCONT);
  // ClickGotThrough reads this to skip a wait that a stopped window manager could hold up to its
  // limit.
  windowManagerPaused_ = paused && windowManager_ > 0;
}

// Input

void XSession::Settle() const {
  // XSync returns once the server has handled the requests sent so far, so the pause counts from
  // the event's arrival and not from its queuing. With no pace set, 1 ms remains.
  XSync(x_, False);
  std::this_thread::sleep_for(pace_.count() > 0 ? pace_ : std::chrono::milliseconds(1));
}

void XSession::Key(unsigned long keysym, const std::vector<unsigned long>& modifiers) {
  PressCode(XKeysymToKeycode(x_, keysym), modifiers);
}

// Modifiers go down in the order given and come up in reverse, as nested keys do: Control and
// Shift with S gives Control down, Shift down, S down, S up, Shift up, Control up.
void XSession::PressCode(unsigned char code, const std::vector<unsigned long>& modifiers) {
  std::vector<KeyCode> held;
  for (unsigned long modifier : modifiers) {
    held.push_back(XKeysymToKeycode(x_, modifier));
    XTestFakeKeyEvent(x_, held.back(), True, CurrentTime);
    Settle();
  }
  XTestFakeKeyEvent(x_, code, True, CurrentTime);
  // Only a sync and no pace here: a key held for a long pace could start the server's key repeat.
  XSync(x_, False);
  XTestFakeKeyEvent(x_, code, False, CurrentTime);
  Settle();
  for (auto it = held.rbegin(); it != held.rend(); ++it) XTestFakeKeyEvent(x_, *it, False, CurrentTime);
  Settle();
}

// Finds the letter's row, then returns the key already bound to it or binds a free one. The map is
// changed on the server, so it holds for every client of the display.
unsigned char XSession::TurkishKey(unsigned char letter, bool* capital) {
  // The letter keys of a Turkish keyboard, each with its small and capital letter (code page 1254) and keysyms.
  static constexpr struct {
    unsigned char small, capital;
    KeySym smallKeysym, capitalKeysym;
  } kLetters[] = {
      {0xE7, 0xC7, XK_ccedilla, XK_Ccedilla},
      {0xF6, 0xD6, XK_odiaeresis, XK_Odiaeresis},
      {0xFC, 0xDC, XK_udiaeresis, XK_Udiaeresis},
      {0xF0, 0xD0, XK_gbreve, XK_Gbreve},
      {0xFE, 0xDE, XK_scedilla, XK_Scedilla},
      {'i', 0xDD, XK_i, XK_Iabovedot},
      {0xFD, 'I', XK_idotless, XK_I},
  };
  for (const auto& l : kLetters) {
    // Either letter of a pair finds the row: 0xC7 matches the first one as its capital, and its
    // key is then looked up under the small letter 0xE7.
    if (letter != l.small && letter != l.capital) continue;
    *capital = letter == l.capital;
    auto known = letterKeys_.find(l.small);
    if (known != letterKeys_.end()) return known->second;
    // A key of no symbols takes the pair.
    int low = 0, high = 0;
    XDisplayKeycodes(x_, &low, &high);
    int perCode = 0;
    KeySym* map = XGetKeyboardMapping(x_, static_cast<KeyCode>(low), high - low + 1, &perCode);
    if (!map) return 0;
    // 0 can mean "none found", because X key codes start at 8.
    int spare = 0;
    for (int code = high; code >= low && !spare; --code) {
      bool empty = true;
      // Each code has `perCode` entries in a row, counted from `low`: with low 8 and 7 per code,
      // code 10 has entries 14 to 20. All must be empty for the key to count as free.
      for (int i = 0; i < perCode; ++i) empty = empty && map[(code - low) * perCode + i] == NoSymbol;
      if (empty) spare = code;
    }
    XFree(map);
    if (!spare) return 0;
    // The first keysym is what the key gives alone, the second what it gives with Shift, which is
    // why Type adds Shift for a capital.
    KeySym pair[2] = {l.smallKeysym, l.capitalKeysym};
    XChangeKeyboardMapping(x_, spare, 2, pair, 1);
    XSync(x_, False);
    // The clients read the new map when its notice reaches them, before any key pressed after it.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // Remembered only after the binding is made, so a letter that found no free key is tried again
    // next time.
    letterKeys_[l.small] = static_cast<unsigned char>(spare);
    return static_cast<unsigned char>(spare);
  }
  return 0;
}

// Bytes from 0x80 up go through TurkishKey and the rest through the server's own map. A high byte
// that gets no key is passed over.
void XSession::Type(const std::string& text) {
  for (char c : text) {
    // Plain char may be signed, and 0xE7 would then be negative and fail the comparison below.
    const unsigned char byte = static_cast<unsigned char>(c);
    if (byte >= 0x80) {
      bool capital = false;
      if (const unsigned char code = TurkishKey(byte, &capital))
        PressCode(code, capital ? std::vector<unsigned long>{XK_Shift_L} : std::vector<unsigned long>{});
      continue;
    }
    // For printable ASCII the keysym equals the character code. A line break is outside that range
    // and needs the Return key by name.
    const KeySym keysym = c == '\n' ? XK_Return : static_cast<KeySym>(byte);
    // For 'A' the key's first level is 'a', which differs, so Shift is held; for 'a' the two are
    // equal and it is not.
    const KeyCode code = XKeysymToKeycode(x_, keysym);
    // A character on the key's second level needs Shift.
    const bool shifted = code && XkbKeycodeToKeysym(x_, code, 0, 0) != keysym;
    Key(keysym, shifted ? std::vector<unsigned long>{XK_Shift_L} : std::vector<unsigned long>{});
  }
}

void XSession::ClickGotThrough() const {
  if (windowManagerPaused_) return;
  const Window root = DefaultRootWindow(x_);
  // The result is dropped: if a button still counts as down at the limit, the caller goes on.
  WaitUntil(
      [&] {
        Window rootReturn = 0, child = 0;
        int rootX = 0, rootY = 0, x = 0, y = 0;
        unsigned mask = 0;
        XQueryPointer(x_, root, &rootReturn, &child, &rootX, &rootY, &x, &y, &mask);
        // The mask also carries modifiers such as Shift, so only the five button bits are tested.
        return (mask & (Button1Mask | Button2Mask | Button3Mask | Button4Mask | Button5Mask)) == 0;
      },
      std::chrono::seconds(10));
}

void XSession::Move(int x, int y) {
  XTestFakeMotionEvent(x_, DefaultScreen(x_), x, y, CurrentTime);
  Settle();
}

// The button stays down for 20 ms so that press and release are apart in time. In X, buttons 4 and
// 5 are the wheel, so a click of one is a wheel step.
void XSession::Click(int x, int y, unsigned button) {
  Move(x, y);
  XTestFakeButtonEvent(x_, button, True, CurrentTime);
  XSync(x_, False);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  XTestFakeButtonEvent(x_, button, False, CurrentTime);
  Settle();
  ClickGotThrough();
}

// From (10, 10) to (110, 50) the pointer passes (60, 30) with the button down. Each Move settles,
// so the pace applies to every stage.
void XSession::Drag(int fromX, int fromY, int toX, int toY) {
  Move(fromX, fromY);
  XTestFakeButtonEvent(x_, 1, True, CurrentTime);
  Settle();
  // On its way, as a hand moves: the program sees the drag start before the drop.
  Move((fromX + toX) / 2, (fromY + toY) / 2);
  Move(toX, toY);
  XTestFakeButtonEvent(x_, 1, False, CurrentTime);
  Settle();
  ClickGotThrough();
}

// The two presses come about 60 ms apart whatever the pace is, since a slow pace between them
// could turn them into two single clicks. The wait for the buttons therefore comes after both.
void XSession::DoubleClick(int x, int y) {
  Move(x, y);
  for (int i = 0; i < 2; ++i) {
    XTestFakeButtonEvent(x_, 1, True, CurrentTime);
    XSync(x_, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    XTestFakeButtonEvent(x_, 1, False, CurrentTime);
    XSync(x_, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
  }
  Settle();
  ClickGotThrough();
}

// Windows

std::string XSession::TitleOf(Window window) const {
  // The UTF-8 title is preferred, and the older WM_NAME is read only when there is none of that
  // type.
  const Atom netName = XInternAtom(x_, "_NET_WM_NAME", False);
  const Atom utf8 = XInternAtom(x_, "UTF8_STRING", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::string title;
  // The length counts units of 32 bits, so up to 4096 bytes are read. A missing property still
  // gives Success, with no data, hence the further tests.
  if (XGetWindowProperty(x_, window, netName, 0, 1024, False, utf8, &type, &format, &count, &after, &data) == Success &&
      data && type == utf8) {
    title = Utf8ToCp1254(std::string(reinterpret_cast<char*>(data), count));
  } else {
    char* name = nullptr;
    if (XFetchName(x_, window, &name) && name) {
      title = name;
      XFree(name);
    }
  }
  // Data of another type also has to be freed, so this stands outside both branches.
  if (data) XFree(data);
  return title;
}

// Visits a window before its children. Depth 0 covers the direct children alone, so 2 from the
// root covers the top-level windows and two levels inside them. A window that is not viewable is
// skipped with all it holds.
void XSession::Walk(Window window, int depth, const std::function<void(Window)>& visit) const {
  Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  // The children come ordered from the bottom of the stack to the top, which is why the loop
  // counts down.
  if (!XQueryTree(x_, window, &root, &parent, &children, &count)) return;
  // Top of the stack first.
  for (unsigned i = count; i-- > 0;) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(x_, children[i], &attributes) || attributes.map_state != IsViewable) continue;
    visit(children[i]);
    if (depth > 0) Walk(children[i], depth - 1, visit);
  }
  if (children) XFree(children);
}

Window XSession::FindTitled(const std::string& title, bool prefix) const {
  Window found = 0;
  // A window manager puts each top-level window into a frame of its own: two levels down at most.
  Walk(DefaultRootWindow(x_), 2, [&](Window w) {
    // Walk has no way to stop early, so later visits do nothing and the first match, the one
    // highest in the stack, is kept.
    if (found) return;
    const std::string t = TitleOf(w);
    if (prefix ? t.rfind(title, 0) == 0 && !t.empty() : t == title) found = w;
  });
  return found;
}

std::vector<Window> XSession::AllTitled(const std::string& title) const {
  std::vector<Window> found;
  Walk(DefaultRootWindow(x_), 2, [&](Window w) {
    if (TitleOf(w) == title) found.push_back(w);
  });
  return found;
}

Window XSession::WaitTitled(const std::string& title, std::chrono::milliseconds timeout, bool prefix) const {
  Window found = 0;
  // Each look overwrites `found`, so it is 0 after a timeout. The limit stretches with the
  // machine's load, as WaitUntil does it.
  WaitUntil([&] { return (found = FindTitled(title, prefix)) != 0; }, timeout);
  return found;
}

std::vector<std::string> XSession::Titles() const {
  std::vector<std::string> titles;
  Walk(DefaultRootWindow(x_), 2, [&](Window w) {
    const std::string t = TitleOf(w);
    if (!t.empty()) titles.push_back(t);
  });
  return titles;
}

// Climbs from parent to parent until the next one up is the root. The root itself has parent 0 and
// is returned as it is; a window that has gone gives 0.
Window XSession::TopLevelOf(Window window) const {
  const Window rootWindow = DefaultRootWindow(x_);
  for (;;) {
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(x_, window, &root, &parent, &children, &count)) return 0;
    if (children) XFree(children);
    if (parent == rootWindow || parent == 0) return window;
    window = parent;
  }
}

bool XSession::OnTop(Window window) const {
  XWindowAttributes attributes;
  if (!window || !XGetWindowAttributes(x_, window, &attributes) || attributes.map_state != IsViewable) return false;
  const Window top = TopLevelOf(window);
  Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(x_, DefaultRootWindow(x_), &root, &parent, &children, &count)) return false;
  Window highest = 0;
  // Going down from the top, the first viewable window that is not set aside decides, and the loop
  // ends there.
  for (unsigned i = count; i-- > 0 && !highest;) {
    XWindowAttributes a;
    if (XGetWindowAttributes(x_, children[i], &a) && a.map_state == IsViewable && !SetAside(children[i], a))
      highest = children[i];
  }
  if (children) XFree(children);
  return highest == top;
}

bool XSession::SetAside(Window top, const XWindowAttributes& attributes) const {
  if (attributes.override_redirect) return true;
  const Atom windowType = XInternAtom(x_, "_NET_WM_WINDOW_TYPE", False);
  const Atom utility = XInternAtom(x_, "_NET_WM_WINDOW_TYPE_UTILITY", False);
  const auto isUtility = [&](Window w) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // Xlib hands 32-bit property items over as longs, the size of an Atom, so the data can be read
    // as one.
    const bool found = XGetWindowProperty(x_, w, windowType, 0, 1, False, XA_ATOM, &type, &format, &count, &after,
                                          &data) == Success &&
                       data && count == 1 && *reinterpret_cast<Atom*>(data) == utility;
    if (data) XFree(data);
    return found;
  };
  if (isUtility(top)) return true;
  // A window manager's frame holds the window itself one level down.
  Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  bool utilityInside = false;
  if (XQueryTree(x_, top, &root, &parent, &children, &count))
    for (unsigned i = 0; i < count && !utilityInside; ++i) utilityInside = isUtility(children[i]);
  if (children) XFree(children);
  return utilityInside;
}

// Goes down the stack, so where windows overlap the upper one is found. The root's children have
// their positions in screen co-ordinates and need no translation.
Window XSession::TopLevelAt(int x, int y, bool overrideRedirect) const {
  Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(x_, DefaultRootWindow(x_), &root, &parent, &children, &count)) return 0;
  Window found = 0;
  for (unsigned i = count; i-- > 0 && !found;) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(x_, children[i], &a) || a.map_state != IsViewable) continue;
    if (!overrideRedirect && SetAside(children[i], a)) continue;
    // The position is that of the border's outer corner, but the width leaves the border out. With
    // x 100, width 200 and border 1, the window covers 100 to 301.
    if (x >= a.x && x < a.x + a.width + 2 * a.border_width && y >= a.y && y < a.y + a.height + 2 * a.border_width)
      found = children[i];
  }
  if (children) XFree(children);
  return found;
}

bool XSession::HasKeyboard(Window window) const {
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(x_, &focus, &revert);
  // None and PointerRoot are special values and not windows, so they must not reach TopLevelOf.
  if (!window || focus == None || focus == PointerRoot) return false;
  return TopLevelOf(focus) == TopLevelOf(window);
}

WindowBox XSession::BoxOf(Window window) const {
  WindowBox box;
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(x_, window, &attributes)) return box;
  Window child = 0;
  // The position in the attributes is relative to the parent, which may be a window manager's
  // frame, so the window's origin is translated to the root. A window already gone has left the
  // box all zero above.
  XTranslateCoordinates(x_, window, DefaultRootWindow(x_), 0, 0, &box.x, &box.y, &child);
  box.width = attributes.width;
  box.height = attributes.height;
  return box;
}

// The screen

std::unique_ptr<Surface> XSession::Screen() const {
  XImage* image = XGetImage(x_, DefaultRootWindow(x_), 0, 0, static_cast<unsigned>(width_),
                            static_cast<unsigned>(height_), AllPlanes, ZPixmap);
  if (!image) return nullptr;
  auto surface = std::make_unique<Surface>(width_, height_);
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) surface->SetPixel(x, y, static_cast<uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFFu);
  XDestroyImage(image);
  return surface;
}

uint32_t XSession::PixelAt(int x, int y) const {
  // A point outside the screen makes the request fail, and the 0 returned then looks the same as
  // black.
  XImage* image = XGetImage(x_, DefaultRootWindow(x_), x, y, 1, 1, AllPlanes, ZPixmap);
  if (!image) return 0;
  const auto pixel = static_cast<uint32_t>(XGetPixel(image, 0, 0)) & 0xFFFFFFu;
  XDestroyImage(image);
  return pixel;
}

// The pixel at (x, y) of the box is at y * width + x: in a box 10 wide, (3, 2) is at 23. The box
// must lie wholly on the screen, or the read fails and the result is empty.
std::vector<uint32_t> XSession::PixelsIn(const WindowBox& box) const {
  std::vector<uint32_t> pixels;
  XImage* image = XGetImage(x_, DefaultRootWindow(x_), box.x, box.y, static_cast<unsigned>(box.width),
                            static_cast<unsigned>(box.height), AllPlanes, ZPixmap);
  if (!image) return pixels;
  pixels.reserve(static_cast<size_t>(box.width) * static_cast<size_t>(box.height));
  for (int y = 0; y < box.height; ++y)
    for (int x = 0; x < box.width; ++x) pixels.push_back(static_cast<uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFFu);
  XDestroyImage(image);
  return pixels;
}

bool XSession::SaveScreen(const std::string& path) const {
  const std::unique_ptr<Surface> screen = Screen();
  std::string error;
  // False covers both a screen that could not be read and a file that could not be written; the
  // error text is not passed on.
  return screen && WritePngFile(path, *screen, error);
}

std::string XSession::ClipboardText(std::chrono::milliseconds timeout) const {
  const Atom clipboard = XInternAtom(x_, "CLIPBOARD", False);
  const Atom utf8 = XInternAtom(x_, "UTF8_STRING", False);
  const Atom property = XInternAtom(x_, "ORV_TEST_PASTE", False);
  // A paste needs a window to receive it: the clipboard's owner puts the text in a property of
  // this one and the notice is sent to it. It is never shown.
  const Window requestor = XCreateSimpleWindow(x_, DefaultRootWindow(x_), 0, 0, 1, 1, 0, 0, 0);
  XConvertSelection(x_, clipboard, utf8, property, requestor, CurrentTime);
  XFlush(x_);
  XEvent event;
  std::string text;
  const bool answered =
      WaitUntil([&] { return XCheckTypedWindowEvent(x_, requestor, SelectionNotify, &event) != False; }, timeout);
  // The notice also comes when the text is refused or nobody owns the clipboard; its property is
  // then None.
  if (answered && event.xselection.property != None) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(x_, requestor, property, 0, 1 << 20, True, AnyPropertyType, &type, &format, &count, &after,
                           &data) == Success &&
        data && format == 8)
      text = Utf8ToCp1254(std::string(reinterpret_cast<char*>(data), count));
    if (data) XFree(data);
  }
  XDestroyWindow(x_, requestor);
  return text;
}

void XSession::ClearClipboard() const {
  // A selection whose owner window goes has no owner.
  const Window owner = XCreateSimpleWindow(x_, DefaultRootWindow(x_), 0, 0, 1, 1, 0, 0, 0);
  XSetSelectionOwner(x_, XInternAtom(x_, "CLIPBOARD", False), owner, CurrentTime);
  XDestroyWindow(x_, owner);
  // Makes sure the server has dropped the owner before the caller lets a program copy.
  XSync(x_, False);
}

bool XSession::WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  std::chrono::duration<double, std::milli> left = timeout;
  auto last = std::chrono::steady_clock::now();
  for (;;) {
    // Looked at before the time is, so `done` runs at least once even with a timeout of 0, and
    // once more after the last sleep.
    if (done()) return true;
    const auto now = std::chrono::steady_clock::now();
    // Time is charged at the current load: at a slowdown of 4, a pass of 50 ms takes 12.5 ms off,
    // so a limit of one second lasts about four.
    left -= (now - last) / Slowdown();
    last = now;
    if (left.count() <= 0) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

double XSession::Slowdown() {
  std::ifstream loadAverage("/proc/loadavg");
  double load = 0;
  const long processors = sysconf(_SC_NPROCESSORS_ONLN);
  if (!(loadAverage >> load) || processors <= 0) return 1.0;
  // A load of 12 on 4 processors gives 3; a load of 2 gives 0.5, raised to 1. The result is never
  // below 1, so dividing by it cannot shorten a wait.
  return std::max(1.0, load / static_cast<double>(processors));
}

}  // namespace orv::testing
