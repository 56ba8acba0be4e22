// The display backend on an X server: top-level windows as X windows, X events injected as the layer's input.
#include "platform/display/X11Display.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <vector>

#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/Icons.h"
#include "platform/graphics/Surface.h"
#include "platform/system/Clock.h"
#include "platform/system/CodePage.h"
#include "platform/system/Resources.h"
#include "platform/windowing/Clipboard.h"
#include "platform/windowing/Cursor.h"
#include "platform/windowing/DropFiles.h"
#include "platform/windowing/Input.h"
#include "platform/windowing/Keyboard.h"
#include "platform/windowing/Message.h"
#include "platform/windowing/MessageBox.h"
#include "platform/windowing/Paint.h"
#include "platform/windowing/Window.h"
#include "platform/windowing/WindowActivation.h"
#include "platform/windowing/WindowTable.h"

// Xlib names its region type Region, as the layer names its own class; X's is renamed while its headers are read.
#define Region XlibRegion
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/cursorfont.h>
#include <X11/keysym.h>
#undef Region

namespace orv::platform {

namespace {

// Keys that give no character, by keysym: the virtual key of each.
struct NamedKey {
  KeySym keysym;
  int vk;
};
constexpr NamedKey kNamedKeys[] = {
    {XK_BackSpace, VK_BACK},
    {XK_Tab, VK_TAB},
    {XK_ISO_Left_Tab, VK_TAB},
    {XK_Return, VK_RETURN},
    {XK_KP_Enter, VK_RETURN},
    {XK_Escape, VK_ESCAPE},
    {XK_Delete, VK_DELETE},
    {XK_KP_Delete, VK_DELETE},
    {XK_Insert, VK_INSERT},
    {XK_KP_Insert, VK_INSERT},
    {XK_Home, VK_HOME},
    {XK_KP_Home, VK_HOME},
    {XK_End, VK_END},
    {XK_KP_End, VK_END},
    {XK_Prior, VK_PRIOR},
    {XK_KP_Prior, VK_PRIOR},
    {XK_Next, VK_NEXT},
    {XK_KP_Next, VK_NEXT},
    {XK_Left, VK_LEFT},
    {XK_KP_Left, VK_LEFT},
    {XK_Up, VK_UP},
    {XK_KP_Up, VK_UP},
    {XK_Right, VK_RIGHT},
    {XK_KP_Right, VK_RIGHT},
    {XK_Down, VK_DOWN},
    {XK_KP_Down, VK_DOWN},
    {XK_KP_Begin, VK_CLEAR},
    {XK_Pause, VK_PAUSE},
    {XK_Scroll_Lock, VK_SCROLL},
    {XK_Print, VK_SNAPSHOT},
    {XK_Num_Lock, VK_NUMLOCK},
    {XK_Caps_Lock, VK_CAPITAL},
    {XK_Shift_L, VK_LSHIFT},
    {XK_Shift_R, VK_RSHIFT},
    {XK_Control_L, VK_LCONTROL},
    {XK_Control_R, VK_RCONTROL},
    {XK_Alt_L, VK_LMENU},
    {XK_Alt_R, VK_RMENU},
    {XK_Meta_L, VK_LMENU},
    {XK_Meta_R, VK_RMENU},
    {XK_Super_L, VK_LWIN},
    {XK_Super_R, VK_RWIN},
    {XK_Menu, VK_APPS},
    {XK_KP_Multiply, VK_MULTIPLY},
    {XK_KP_Add, VK_ADD},
    {XK_KP_Subtract, VK_SUBTRACT},
    {XK_KP_Decimal, VK_DECIMAL},
    {XK_KP_Separator, VK_DECIMAL},
    {XK_KP_Divide, VK_DIVIDE},
};

// The Unicode character of a keysym, or 0. Latin-1 keysyms are their own characters and Unicode keysyms carry
// theirs; the few Turkish letters and the rest of code page 1254 that X names in its legacy sets are listed.
char32_t CharacterOfKeysym(KeySym keysym) {
  if ((keysym >= 0x20 && keysym <= 0x7E) || (keysym >= 0xA0 && keysym <= 0xFF)) return static_cast<char32_t>(keysym);
  if ((keysym & 0xFF000000u) == 0x01000000u) return static_cast<char32_t>(keysym & 0x00FFFFFFu);
  static constexpr struct {
    KeySym keysym;
    char32_t ch;
  } kLegacy[] = {
      {0x1AA, 0x015E},  {0x1BA, 0x015F},  {0x2A9, 0x0130},  {0x2B9, 0x0131},  {0x2AB, 0x011E}, {0x2BB, 0x011F},
      {0x13BC, 0x0152}, {0x13BD, 0x0153}, {0x13BE, 0x0178}, {0x20AC, 0x20AC}, {0x1A9, 0x0160}, {0x1B9, 0x0161},
  };
  for (const auto& k : kLegacy)
    if (k.keysym == keysym) return k.ch;
  return 0;
}

int NamedVirtualKey(KeySym keysym) {
  if (keysym >= XK_F1 && keysym <= XK_F24) return VK_F1 + static_cast<int>(keysym - XK_F1);
  if (keysym >= XK_KP_0 && keysym <= XK_KP_9) return VK_NUMPAD0 + static_cast<int>(keysym - XK_KP_0);
  for (const NamedKey& k : kNamedKeys)
    if (k.keysym == keysym) return k.vk;
  return 0;
}

bool Down(int vk) { return IsAsyncKeyDown(vk); }

// The keysyms whose keys make a virtual key, for asking the server's key map which keys are down.
std::vector<KeySym> KeysymsOfVirtualKey(int vk) {
  std::vector<KeySym> keysyms;
  switch (vk) {
    case VK_SHIFT:
      return {XK_Shift_L, XK_Shift_R};
    case VK_CONTROL:
      return {XK_Control_L, XK_Control_R};
    case VK_MENU:
      return {XK_Alt_L, XK_Alt_R, XK_Meta_L, XK_Meta_R, XK_ISO_Level3_Shift};
    case VK_RMENU:
      return {XK_Alt_R, XK_Meta_R, XK_ISO_Level3_Shift};
    case VK_SPACE:
      return {XK_space};
    default:
      break;
  }
  if (vk >= VK_F1 && vk <= VK_F1 + 23) return {static_cast<KeySym>(XK_F1 + (vk - VK_F1))};
  if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) return {static_cast<KeySym>(XK_KP_0 + (vk - VK_NUMPAD0))};
  if (vk >= 'A' && vk <= 'Z') return {static_cast<KeySym>(XK_a + (vk - 'A'))};
  if (vk >= '0' && vk <= '9') return {static_cast<KeySym>(XK_0 + (vk - '0'))};
  for (const NamedKey& k : kNamedKeys)
    if (k.vk == vk) keysyms.push_back(k.keysym);
  if (!keysyms.empty()) return keysyms;
  // The punctuation and Turkish letter keys: by the character the key gives unshifted on the Turkish Q layout.
  const int byte = CharacterOfKey(vk, false, false, false);
  if (byte <= 0) return keysyms;
  const char32_t ch = Cp1254ToUnicode(static_cast<unsigned char>(byte));
  keysyms.push_back(ch <= 0xFF ? static_cast<KeySym>(ch) : static_cast<KeySym>(0x01000000u | ch));
  static constexpr struct {
    KeySym keysym;
    char32_t ch;
  } kLegacyLetters[] = {{0x1BA, 0x015F}, {0x2B9, 0x0131}, {0x2BB, 0x011F},
                        {0x1AA, 0x015E}, {0x2A9, 0x0130}, {0x2AB, 0x011E}};
  for (const auto& k : kLegacyLetters)
    if (k.ch == ch) keysyms.push_back(k.keysym);
  return keysyms;
}

// The local files of a text/uri-list (RFC 2483): "file:" URIs of this host, percent-decoded to UTF-8 paths;
// comments, other schemes and other hosts are left out.
std::vector<std::string> FilePathsOfUriList(const std::string& list) {
  std::vector<std::string> paths;
  size_t start = 0;
  while (start < list.size()) {
    size_t end = list.find('\n', start);
    if (end == std::string::npos) end = list.size();
    std::string line = list.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#' || line.compare(0, 5, "file:") != 0) continue;
    std::string rest = line.substr(5);
    if (rest.compare(0, 2, "//") == 0) {
      const size_t slash = rest.find('/', 2);
      if (slash == std::string::npos) continue;
      const std::string host = rest.substr(2, slash - 2);
      char here[256] = {};
      gethostname(here, sizeof here - 1);
      if (!host.empty() && host != "localhost" && host != here) continue;
      rest = rest.substr(slash);
    }
    std::string path;
    bool malformed = false;
    for (size_t i = 0; i < rest.size(); ++i) {
      if (rest[i] != '%') {
        path.push_back(rest[i]);
        continue;
      }
      auto hex = [](char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
      };
      if (i + 2 >= rest.size() || hex(rest[i + 1]) < 0 || hex(rest[i + 2]) < 0) {
        malformed = true;
        break;
      }
      const int byte = hex(rest[i + 1]) * 16 + hex(rest[i + 2]);
      if (byte == 0) {  // a NUL would cut the name short: no such file can be meant
        malformed = true;
        break;
      }
      path.push_back(static_cast<char>(byte));
      i += 2;
    }
    if (!malformed && !path.empty() && path[0] == '/') paths.push_back(path);
  }
  return paths;
}

// The X font cursor closest to a system cursor.
unsigned FontCursorOf(HCURSOR cursor) {
  const IconResource* shape = cursor ? GetIconResource(cursor) : nullptr;
  switch (shape ? shape->systemId : 0) {
    case 32513:
      return XC_xterm;
    case 32514:
      return XC_watch;
    case 32515:
      return XC_crosshair;
    case 32642:
      return XC_bottom_right_corner;
    case 32643:
      return XC_bottom_left_corner;
    case 32644:
      return XC_sb_h_double_arrow;
    case 32645:
      return XC_sb_v_double_arrow;
    case 32646:
      return XC_fleur;
    case 32648:
      return XC_X_cursor;
    case 32649:
      return XC_hand2;
    case 32650:
      return XC_watch;
    default:
      return XC_left_ptr;
  }
}

// Requests about windows that the server or a window manager has just destroyed fail harmlessly; Xlib's own handler
// would end the program for them.
int IgnoreXError(::Display*, XErrorEvent*) { return 0; }

// The mouse buttons whose presses can move the focus, as X's state masks.
constexpr unsigned kClickButtons = Button1Mask | Button2Mask | Button3Mask;
// Keys wait at most this long behind a press the server holds back (a button held down over another program).
constexpr auto kLongestKeyHold = std::chrono::seconds(1);
// A press over a window of ours is on its way for as long as the window manager takes to let it go, which a busy
// machine stretches past a second; the keys wait for it longer, but not for ever (a press the manager keeps, on its
// own frame's title, comes to us as no press at all).
constexpr auto kLongestKeyHoldOverOurs = std::chrono::seconds(10);
// How often, in milliseconds, the server is asked again while keys wait.
constexpr int kKeyHoldCheck = 10;

unsigned MaskOfButton(unsigned button) {
  switch (button) {
    case Button1:
      return Button1Mask;
    case Button2:
      return Button2Mask;
    case Button3:
      return Button3Mask;
    default:
      return 0;
  }
}

// Whether server time `a` is earlier than `b` (the millisecond clock wraps at 32 bits).
bool EarlierTime(Time a, Time b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b)) < 0;
}

}  // namespace

struct X11Display::Impl {
  ::Display* display = nullptr;
  int screen = 0;
  ::Window root = 0;
  Visual* visual = nullptr;
  int depth = 24;
  GC gc = nullptr;
  Atom wmProtocols = 0, wmDeleteWindow = 0, motifHints = 0, netWmName = 0, utf8String = 0, netWmState = 0,
       netWmStateAbove = 0, netWmStateModal = 0, netWmWindowType = 0, typeNormal = 0, typeDialog = 0, typeUtility = 0,
       typeMenu = 0, clipboard = 0, targets = 0, textTarget = 0, incr = 0, transfer = 0, xdndAware = 0, xdndEnter = 0,
       xdndPosition = 0, xdndStatus = 0, xdndLeave = 0, xdndDrop = 0, xdndFinished = 0, xdndSelection = 0,
       xdndTypeList = 0, xdndActionCopy = 0, uriList = 0;

  // A drag from another program over one of our windows (the XDND protocol, we being the target).
  struct Drag {
    ::Window source = 0;
    ::Window target = 0;       // our X window the pointer is over
    bool offersFiles = false;  // the source offers text/uri-list
    bool accepted = false;     // the last position lay over a window that takes files
    POINT at{0, 0};            // the last position, screen co-ordinates
    bool awaitingData = false;
  } drag;
  ::Window selectionWindow = 0;  // never shown: owns the clipboard selection and receives converted selections

  struct TopWindow {
    ::Window xwindow = 0;
    std::shared_ptr<Surface> surface;
    RECT rect{};  // where the X window is (or was asked to be), in screen co-ordinates
    bool mapped = false;
    bool viewable = false;       // the server has mapped it (a window manager maps it later than asked)
    std::string title;           // the title last given to X, code page 1254
    std::deque<RECT> requested;  // geometries asked of the server whose ConfigureNotify has not come back yet
    std::deque<RECT> superseded;  // the geometries the window had before those requests
    int border = 0;              // the X window's border width
    ::Window frame = 0;          // the window manager's frame holding the window, 0 while the root does
    POINT frameOrigin{0, 0};     // the inside corner of that frame on the screen
    POINT inFrame{0, 0};         // the window's inside corner within the frame
    bool frameShown = false;     // the frame is mapped (a frame not yet shown may still be on its way to its place)
    bool deepFrame = false;      // the window's parent is a frame inside another
  };
  std::map<HWND, TopWindow> windows;
  std::map<::Window, HWND> byXWindow;
  std::map<::Window, HWND> byFrame;  // the window managers' frames round our windows
  std::map<unsigned, int> pressedKeys;               // X key code -> the virtual key injected for it
  std::map<int, std::vector<KeyCode>> keyCodesOfVk;  // asked of the server once per keyboard mapping
  std::map<unsigned, Cursor> fontCursors;
  Cursor programCursor = 0;  // the program's own cursor on show, if it is one
  HCURSOR shownCursor = nullptr;
  bool cursorShown = false;
  std::vector<::Window> stacked;   // our mapped X windows in the order last put on screen, front first
  HWND focused = nullptr;          // the window the X input focus was last given to
  unsigned long focusRequest = 0;  // the serial of that request: older focus news is stale
  // The X keyboard went to another program (or to nobody) after it was last ours. The layer's active window does not
  // change for that, so a click on one of our windows must ask for the keyboard again: a person clicking a window
  // expects to type into it, whichever program took the keyboard meanwhile.
  bool keyboardElsewhere = false;
  ::Window grabbing = 0;           // the X window holding the pointer grab while a window of ours has the capture

  // A window manager looks at a click on a window before the window gets it (it raises and focuses the window, then
  // lets the press go on), while keys typed meanwhile reach us at once: keys that come while the server has a button
  // down whose press we have not had wait for it, so that they go where the click puts the focus, as on Windows.
  unsigned buttonsSeen = 0;  // the buttons (X state masks) whose press reached us and whose release has not
  std::deque<XKeyEvent> heldKeys;
  std::chrono::steady_clock::time_point heldSince;

  // The server's clock against the layer's: an event is read at the earliest as it happens, so the difference seen
  // at the event read soonest is the truest (a busy machine reads events late, and in bunches).
  bool serverClockKnown = false;
  DWORD serverToTick = 0;

  // The server's clock learnt from a notice it sends at once, as the connection opens, before any input is read:
  // a change to the hidden window's property, stamped with the server's time.
  void LearnServerClock() {
    XChangeProperty(display, selectionWindow, transfer, XA_STRING, 8, PropModeAppend, nullptr, 0);
    XEvent notice;
    XIfEvent(
        display, &notice,
        [](::Display*, XEvent* e, XPointer window) -> Bool {
          return e->type == PropertyNotify && e->xproperty.window == *reinterpret_cast<::Window*>(window);
        },
        reinterpret_cast<XPointer>(&selectionWindow));
    TickOf(notice.xproperty.time);
  }

  // When an event stamped with the server's time happened, on the layer's clock (now for an event of no time).
  DWORD TickOf(Time time) {
    const DWORD now = GetTickCount();
    if (time == CurrentTime) return now;
    const DWORD offset = now - static_cast<DWORD>(time);
    if (!serverClockKnown || static_cast<int32_t>(offset - serverToTick) < 0) serverToTick = offset;
    serverClockKnown = true;
    return static_cast<DWORD>(time) + serverToTick;
  }

  // The buttons the server has down whose press has not reached us (0 when it cannot be asked).
  // `overOurs` tells whether the pointer stands over a window of ours or a window manager's frame round one.
  unsigned UnseenButtons(bool* overOurs = nullptr) {
    ::Window rootReturn = 0, childReturn = 0;
    int rootX = 0, rootY = 0, x = 0, y = 0;
    unsigned mask = 0;
    if (!XQueryPointer(display, root, &rootReturn, &childReturn, &rootX, &rootY, &x, &y, &mask)) return 0;
    if (overOurs) {
      // Down through the window managers' frames, which may stand inside one another, to a window of ours.
      *overOurs = false;
      for (int depth = 0; childReturn && depth < 4; ++depth) {
        if (WindowOf(childReturn) || byFrame.count(childReturn) > 0) {
          *overOurs = true;
          break;
        }
        ::Window under = 0;
        if (!XQueryPointer(display, childReturn, &rootReturn, &under, &rootX, &rootY, &x, &y, &mask)) break;
        childReturn = under;
      }
    }
    const unsigned down = mask & kClickButtons;
    buttonsSeen &= down;  // a release that went elsewhere
    return down & ~buttonsSeen;
  }

  // Whether a press on a window of ours, made before `key` was typed, already waits in the queue behind it. A window
  // manager that held the click back and let it go sends it on with the time it was made, after the keys typed
  // meanwhile: by then the server has the button up again, and only the queue tells that the press came first.
  bool EarlierPressQueued(const XKeyEvent& key) {
    struct Search {
      const Impl* impl;
      Time keyTime;
      bool found;
    } search{this, key.time, false};
    XEvent unused;
    // The predicate takes nothing, so every event stays where it is; it only looks at each in turn.
    XCheckIfEvent(
        display, &unused,
        [](::Display*, XEvent* event, XPointer arg) -> Bool {
          auto* s = reinterpret_cast<Search*>(arg);
          const XButtonEvent& b = event->xbutton;
          if (event->type == ButtonPress && (MaskOfButton(b.button) & kClickButtons) && s->impl->WindowOf(b.window) &&
              !EarlierTime(s->keyTime, b.time))
            s->found = true;
          return False;
        },
        reinterpret_cast<XPointer>(&search));
    return search.found;
  }

  // Keeps a key back while a press is on its way (or others wait already); false when it may go at once.
  bool HoldKey(const XKeyEvent& key) {
    if (heldKeys.empty()) {
      // Asking the server first brings into the queue every event it sent before the answer.
      if (!UnseenButtons() && !EarlierPressQueued(key)) return false;
      heldSince = std::chrono::steady_clock::now();
    }
    heldKeys.push_back(key);
    return true;
  }

  // The keys held back that were typed before `time` (all of them when null).
  void ReleaseHeldKeys(const Time* before) {
    while (!heldKeys.empty() && (!before || EarlierTime(heldKeys.front().time, *before))) {
      XKeyEvent key = heldKeys.front();
      heldKeys.pop_front();
      HandleKey(key, key.type == KeyPress);
    }
  }

  // Whether the keys held back may go: the press they waited for has come, went elsewhere, or never comes.
  bool HeldKeysMayGo() {
    bool overOurs = false;
    if (!UnseenButtons(&overOurs)) return true;
    const auto held = std::chrono::steady_clock::now() - heldSince;
    return overOurs ? held >= kLongestKeyHoldOverOurs : held >= kLongestKeyHold;
  }

  // Our windows stand on screen in the layer's order: an owned window (a dialog, a message box) in front of its
  // owner, the active window in front of the rest. Without a window manager nobody else restacks them; with one,
  // the raises are requests it honours, and the owner relation (transient-for) keeps dialogs above their frames.
  void Restack() {
    std::vector<::Window> wanted;
    if (WindowObject* desktop = Desktop()) {
      for (HWND h : desktop->children) {
        auto it = windows.find(h);
        if (it != windows.end() && it->second.mapped && it->second.xwindow) wanted.push_back(it->second.xwindow);
      }
    }
    if (wanted == stacked) return;
    // The windows at the back that already stand as wanted stay; the others are raised from the back forward.
    size_t kept = 0;
    while (kept < wanted.size() && kept < stacked.size() &&
           wanted[wanted.size() - 1 - kept] == stacked[stacked.size() - 1 - kept])
      ++kept;
    for (size_t i = wanted.size() - kept; i-- > 0;) XRaiseWindow(display, wanted[i]);
    stacked = std::move(wanted);
  }

  // The active window has the X input focus, so keys typed go to it whatever the pointer is over (without a window
  // manager the server's focus otherwise follows the pointer). A window not yet viewable gets it when it is mapped.
  void FocusActive() {
    HWND active = GetActiveWindow();
    if (active == focused) return;
    auto it = windows.find(active);
    if (it == windows.end() || !it->second.viewable) return;
    focused = active;
    focusRequest = NextRequest(display);
    XSetInputFocus(display, it->second.xwindow, RevertToParent, CurrentTime);
  }

  void ShowState() {
    Restack();
    FocusActive();
  }

  // While a window of ours has the mouse capture (a popup menu, a drag), the pointer is grabbed on its top-level
  // X window so that presses outside every window of ours still reach it, as captured input does on Windows.
  void FollowCapture() {
    ::Window wanted = 0;
    if (HWND capture = GetCapture()) {
      auto it = windows.find(GetAncestor(capture, GA_ROOT));
      if (it != windows.end() && it->second.mapped) wanted = it->second.xwindow;
    }
    if (wanted == grabbing) return;
    if (grabbing) XUngrabPointer(display, CurrentTime);
    grabbing = 0;
    if (wanted &&
        XGrabPointer(display, wanted, True,
                     PointerMotionMask | ButtonPressMask | ButtonReleaseMask | EnterWindowMask | LeaveWindowMask,
                     GrabModeAsync, GrabModeAsync, None, None, CurrentTime) == GrabSuccess)
      grabbing = wanted;
  }

  // Shows the layer's current cursor (what the last WM_SETCURSOR chose) over every window of ours.
  void UpdateCursor() {
    const HCURSOR current = GetCursor();
    if (cursorShown && current == shownCursor) return;
    shownCursor = current;
    cursorShown = true;
    Cursor xcursor = ProgramCursor(current);
    const Cursor previousOwn = programCursor;
    programCursor = xcursor;
    if (!xcursor) {
      const unsigned shape = FontCursorOf(current);
      Cursor& font = fontCursors[shape];
      if (!font) font = XCreateFontCursor(display, shape);
      xcursor = font;
    }
    for (auto& [window, t] : windows)
      if (t.xwindow) XDefineCursor(display, t.xwindow, xcursor);
    if (previousOwn) XFreeCursor(display, previousOwn);
  }

  // The program's own cursor (from its cursor resources or made at run time) as an X cursor of two colours; 0 for
  // the system's shapes. A Windows cursor's inverting pixels have no X counterpart and show black.
  Cursor ProgramCursor(HCURSOR cursor) {
    if (!cursor) return 0;
    if (const IconResource* resource = GetIconResource(cursor); resource && resource->systemId != 0) return 0;
    // Only the cursor on show is kept: a handle freed and made anew must not find an old shape.
    Cursor made = 0;
    IconImage image;
    if (!GetIconImage(cursor, 32, 32, image) || !image.mask || !image.color) return 0;
    const int width = image.color->Width(), height = image.color->Height();
    const int rowBytes = (width + 7) / 8;
    std::vector<char> shape(static_cast<size_t>(rowBytes) * static_cast<size_t>(height), 0);
    std::vector<char> shown(shape.size(), 0);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const bool keep = (image.mask->Pixel(x, y) & 0xFFFFFF) != 0;
        const COLORREF colour = ColorFromPixel(image.color->Pixel(x, y));
        const bool black = (GetRValue(colour) + GetGValue(colour) + GetBValue(colour)) < 384;
        const bool visible = !keep || (colour & 0xFFFFFF) != 0;  // kept with a colour: an inverting pixel
        const size_t at = static_cast<size_t>(y) * static_cast<size_t>(rowBytes) + static_cast<size_t>(x / 8);
        const char bit = static_cast<char>(1 << (x % 8));
        if (visible) shown[at] |= bit;
        if (visible && (keep || black)) shape[at] |= bit;
      }
    }
    Pixmap source =
        XCreateBitmapFromData(display, root, shape.data(), static_cast<unsigned>(width), static_cast<unsigned>(height));
    Pixmap mask =
        XCreateBitmapFromData(display, root, shown.data(), static_cast<unsigned>(width), static_cast<unsigned>(height));
    XColor foreground{}, background{};
    foreground.red = foreground.green = foreground.blue = 0;
    background.red = background.green = background.blue = 0xFFFF;
    foreground.flags = background.flags = DoRed | DoGreen | DoBlue;
    made = XCreatePixmapCursor(display, source, mask, &foreground, &background,
                               static_cast<unsigned>(std::clamp<LONG>(image.hotspot.x, 0, width - 1)),
                               static_cast<unsigned>(std::clamp<LONG>(image.hotspot.y, 0, height - 1)));
    XFreePixmap(display, source);
    XFreePixmap(display, mask);
    return made;
  }

  HWND WindowOf(::Window x) const {
    auto it = byXWindow.find(x);
    return it == byXWindow.end() ? nullptr : it->second;
  }

  void PutPixels(TopWindow& t, RECT area) {
    if (!t.surface || !t.xwindow) return;
    const RECT b = t.surface->Bounds();
    if (area.left < 0) area.left = 0;
    if (area.top < 0) area.top = 0;
    if (area.right > b.right) area.right = b.right;
    if (area.bottom > b.bottom) area.bottom = b.bottom;
    if (area.right <= area.left || area.bottom <= area.top) return;
    Surface& s = *t.surface;
    // The surface is 32-bit BGRA in host order, which is what a 24-bit TrueColor X image holds in 32 bits.
    XImage* image = XCreateImage(display, visual, static_cast<unsigned>(depth), ZPixmap, 0,
                                 reinterpret_cast<char*>(s.Row(0)), static_cast<unsigned>(s.Width()),
                                 static_cast<unsigned>(s.Height()), 32, static_cast<int>(s.Stride() * 4));
    if (!image) return;
    image->byte_order = LSBFirst;
    XPutImage(display, t.xwindow, gc, image, area.left, area.top, area.left, area.top,
              static_cast<unsigned>(area.right - area.left), static_cast<unsigned>(area.bottom - area.top));
    image->data = nullptr;  // the surface owns the pixels
    XDestroyImage(image);
  }

  void SetTitle(TopWindow& t, const std::string& text) {
    if (t.title == text && t.mapped) return;
    t.title = text;
    const std::string utf8 = Cp1254ToUtf8(text);
    const auto* bytes = reinterpret_cast<const unsigned char*>(utf8.data());
    XChangeProperty(display, t.xwindow, netWmName, utf8String, 8, PropModeReplace, bytes,
                    static_cast<int>(utf8.size()));
    XChangeProperty(display, t.xwindow, XA_WM_NAME, utf8String, 8, PropModeReplace, bytes,
                    static_cast<int>(utf8.size()));
  }

  // Sets what the window manager must know before the window is mapped: decoration, owner, stacking.
  void PrepareForMapping(HWND window, TopWindow& t) {
    const WindowObject* w = LookupWindow(window);
    if (!w) return;
    const bool captioned = (w->style & WS_CAPTION) == WS_CAPTION;
    // A popup without a caption (a menu, a tool tip, a drop-down list) is no window the window manager may place,
    // frame or focus. A captioned tool window (a floating bar) is one of the program's windows like its dialogs:
    // transient for its owner, so that it stays above it and another program's window goes over both, as an owned
    // window does on Windows; only WS_EX_TOPMOST puts a window above every program's.
    const bool overrideRedirect = (w->style & WS_POPUP) && !captioned;
    const bool tool = (w->exStyle & WS_EX_TOOLWINDOW) != 0;
    XSetWindowAttributes attributes{};
    attributes.override_redirect = overrideRedirect ? True : False;
    XChangeWindowAttributes(display, t.xwindow, CWOverrideRedirect, &attributes);
    // No decoration from the window manager: the layer draws the frame and caption on the surface.
    const long motif[5] = {2 /* decorations given */, 0, 0 /* none */, 0, 0};
    XChangeProperty(display, t.xwindow, motifHints, motifHints, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(motif), 5);
    Atom type = overrideRedirect ? typeMenu : tool ? typeUtility : (w->owner ? typeDialog : typeNormal);
    XChangeProperty(display, t.xwindow, netWmWindowType, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&type), 1);
    auto owner = windows.find(w->owner);
    if (w->owner && owner != windows.end() && owner->second.xwindow)
      XSetTransientForHint(display, t.xwindow, owner->second.xwindow);
    // A window shown while its owner is disabled is the owner's modal dialog: window managers keep it in front.
    std::vector<Atom> states;
    if (w->exStyle & WS_EX_TOPMOST) states.push_back(netWmStateAbove);
    if (w->owner && !IsWindowEnabled(w->owner)) states.push_back(netWmStateModal);
    if (!states.empty()) {
      XChangeProperty(display, t.xwindow, netWmState, XA_ATOM, 32, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(states.data()), static_cast<int>(states.size()));
    } else {
      XDeleteProperty(display, t.xwindow, netWmState);
    }
    // The window goes where the layer put it, not where a window manager would choose.
    XSizeHints hints{};
    hints.flags = USPosition | USSize | PPosition | PSize;
    hints.x = t.rect.left;
    hints.y = t.rect.top;
    hints.width = t.rect.right - t.rect.left;
    hints.height = t.rect.bottom - t.rect.top;
    XSetWMNormalHints(display, t.xwindow, &hints);
    XWMHints wmHints{};
    wmHints.flags = InputHint;
    // A tool window takes no activation from a click (its owner stays active): the window manager gives it no focus,
    // which the layer asks for itself when one of its fields takes the keyboard.
    wmHints.input = tool ? False : True;
    XSetWMHints(display, t.xwindow, &wmHints);
    SetTitle(t, w->text);
  }

  // Whether the keyboard stays with the program as a window of ours loses it: the program took the window away itself
  // (a dialog closed), or the focus news that follows gives it to a window of ours (the server sends the two halves of
  // a focus change together, so the other half is read already when it is ours).
  bool FocusStaysWithUs(const XFocusChangeEvent& out) {
    auto window = windows.find(WindowOf(out.window));
    if (window == windows.end() || !window->second.mapped) return true;
    struct Scan {
      const Impl* self;
      int verdict;  // -1 no focus news yet, 0 the keyboard goes elsewhere, 1 to a window of ours
    } scan{this, -1};
    XEvent unused;
    XCheckIfEvent(
        display, &unused,
        [](::Display*, XEvent* e, XPointer data) -> Bool {
          auto* s = reinterpret_cast<Scan*>(data);
          if (s->verdict < 0 && (e->type == FocusIn || e->type == FocusOut))
            s->verdict = e->type == FocusIn && s->self->WindowOf(e->xfocus.window) ? 1 : 0;
          return False;  // only looked at: every event stays queued
        },
        reinterpret_cast<XPointer>(&scan));
    return scan.verdict == 1;
  }

  // A key held down for the layer whose release reached no window of ours (the keyboard was between windows as it
  // was let go: a dialog closed by Alt and a letter, Alt released before the frame had the keyboard back) would stay
  // down for ever and make every later key a system key. The server's key map, sent as the keyboard or the pointer
  // arrives, says which keys are down at that point of the events; the others are let go quietly, as when the
  // keyboard goes to another program. A release still held back behind a click goes its own way.
  void ForgetKeysReleasedElsewhere(const char (&keys)[32]) {
    for (auto it = pressedKeys.begin(); it != pressedKeys.end();) {
      const unsigned code = it->first;
      const bool down = code < 256 && (keys[code >> 3] & (1 << (code & 7))) != 0;
      const bool releaseHeld = std::any_of(heldKeys.begin(), heldKeys.end(), [code](const XKeyEvent& key) {
        return key.type == KeyRelease && key.keycode == code;
      });
      if (down || releaseHeld) {
        ++it;
        continue;
      }
      SetAsyncKeyState(it->second, false);
      QueueKeyStateChange(it->second, false);
      it = pressedKeys.erase(it);
    }
  }

  void HandleKey(XKeyEvent& event, bool down) {
    const InputEventTime stamp(TickOf(event.time));
    if (!down) {
      auto it = pressedKeys.find(event.keycode);
      if (it == pressedKeys.end()) return;
      const int vk = it->second;
      pressedKeys.erase(it);
      InjectKey(vk, false);
      return;
    }
    char buffer[16];
    KeySym keysym = NoSymbol;
    // XLookupString reads the keyboard map alone; the process locale is left as it is (numbers stay in C).
    XLookupString(&event, buffer, sizeof buffer, &keysym, nullptr);
    if (keysym == XK_ISO_Level3_Shift || keysym == XK_Mode_switch) return;  // AltGr: applied per character below
    if (int vk = NamedVirtualKey(keysym); vk != 0) {
      pressedKeys[event.keycode] = vk;
      InjectKey(vk, true);
      return;
    }
    const char32_t ch = CharacterOfKeysym(keysym);
    unsigned char byte = 0;
    if (ch == 0 || !UnicodeToCp1254(ch, &byte)) return;
    // The key of the Turkish Q layout that gives this character, with the modifiers the layer must see for it.
    // Where the X keyboard's own shift state gives another character on that layout, shift is pressed or released
    // around the key so the program gets the character the user typed.
    const SHORT scan = VkKeyScanA(static_cast<CHAR>(byte));
    if (scan == -1) {
      if (HWND focus = GetFocus()) PostMessageA(focus, WM_CHAR, byte, 1);
      return;
    }
    const int vk = scan & 0xFF;
    const bool altGr = (scan & 0x600) == 0x600;
    const bool shiftNow = Down(VK_SHIFT);
    const bool caps = (GetKeyState(VK_CAPITAL) & 1) != 0;
    const bool control = Down(VK_CONTROL);
    bool toggleShift = false;
    if (!altGr && !control) {
      toggleShift =
          CharacterOfKey(vk, shiftNow, caps, false) != byte && CharacterOfKey(vk, !shiftNow, caps, false) == byte;
    }
    const bool addAltGr = altGr && !(Down(VK_CONTROL) && Down(VK_MENU));
    if (toggleShift) InjectKey(VK_LSHIFT, !shiftNow);
    if (addAltGr) {
      InjectKey(VK_LCONTROL, true);
      InjectKey(VK_RMENU, true);
    }
    InjectKey(vk, true);
    pressedKeys[event.keycode] = vk;
    if (addAltGr) {
      InjectKey(VK_RMENU, false);
      InjectKey(VK_LCONTROL, false);
    }
    if (toggleShift) InjectKey(VK_LSHIFT, shiftNow);
  }

  // Where a window of ours stands on the screen follows from the events, not from asking the server as an event of
  // the window's own is handled: a reparenting window manager puts the window into a frame of its own (made at the
  // screen's corner) and moves the frame to its place afterwards, so that a position asked for between the two would
  // be the corner's, and no event of the window's own would tell of the frame's move. The frame's own events do.
  void HandleConfigure(const XConfigureEvent& event) {
    auto frame = byFrame.find(event.window);
    if (frame != byFrame.end()) {
      auto it = windows.find(frame->second);
      if (it == windows.end()) return;
      TopWindow& t = it->second;
      t.frameOrigin = POINT{event.x + event.border_width, event.y + event.border_width};
      if (!t.frameShown) return;
      MovedTo(it->first, t, t.frameOrigin.x + t.inFrame.x, t.frameOrigin.y + t.inFrame.y, t.rect.right - t.rect.left,
              t.rect.bottom - t.rect.top);
      return;
    }
    HWND window = WindowOf(event.window);
    auto it = windows.find(window);
    if (!window || it == windows.end()) return;
    TopWindow& t = it->second;
    t.border = event.border_width;
    int x = event.x, y = event.y;
    if (!event.send_event) {
      // A real event is relative to the parent the window has as the event comes: the root, or a frame.
      x += event.border_width;
      y += event.border_width;
      if (t.deepFrame) {
        // A frame inside frames moves with its outermost one, whose events are not followed: the server is asked.
        ::Window child = 0;
        XTranslateCoordinates(display, event.window, root, 0, 0, &x, &y, &child);
      } else if (t.frame) {
        t.inFrame = POINT{x, y};
        // In a frame not yet shown the window has no place on the screen yet: only its size is news.
        if (!t.frameShown) {
          x = t.rect.left;
          y = t.rect.top;
        } else {
          x += t.frameOrigin.x;
          y += t.frameOrigin.y;
        }
      }
    }
    MovedTo(window, t, x, y, event.width, event.height);
  }

  // A window manager has put a window of ours into its frame, or taken it out again.
  void HandleReparent(const XReparentEvent& event) {
    HWND window = WindowOf(event.window);
    auto it = windows.find(window);
    if (!window || it == windows.end()) return;
    TopWindow& t = it->second;
    if (t.frame) byFrame.erase(t.frame);
    t.frame = event.parent == root ? 0 : event.parent;
    t.inFrame = POINT{event.x + t.border, event.y + t.border};
    t.frameOrigin = POINT{0, 0};
    t.frameShown = false;
    t.deepFrame = false;
    if (!t.frame) return;
    ::Window frameRoot = 0, frameParent = 0, *children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, t.frame, &frameRoot, &frameParent, &children, &count) && children) XFree(children);
    if (frameParent != root) {
      t.deepFrame = true;
      t.frame = 0;
      return;
    }
    byFrame[t.frame] = window;
    // From here on every move of the frame comes as an event; where it stands until then is asked once.
    XSelectInput(display, t.frame, StructureNotifyMask);
    XWindowAttributes attributes{};
    ::Window child = 0;
    if (!XGetWindowAttributes(display, t.frame, &attributes)) return;
    XTranslateCoordinates(display, t.frame, root, 0, 0, &t.frameOrigin.x, &t.frameOrigin.y, &child);
    // A frame not yet shown is still on its way to its place; its showing tells where it went.
    if (attributes.map_state == IsViewable) FrameShown(t.frame, true);
  }

  void FrameShown(::Window frameWindow, bool shown) {
    auto frame = byFrame.find(frameWindow);
    if (frame == byFrame.end()) return;
    auto it = windows.find(frame->second);
    if (it == windows.end()) return;
    TopWindow& t = it->second;
    t.frameShown = shown;
    if (!shown) return;
    MovedTo(it->first, t, t.frameOrigin.x + t.inFrame.x, t.frameOrigin.y + t.inFrame.y, t.rect.right - t.rect.left,
            t.rect.bottom - t.rect.top);
  }

  // The window stands at a place on the screen: the layer's window follows unless that is where the layer put it.
  void MovedTo(HWND window, TopWindow& t, int x, int y, int width, int height) {
    const RECT now{x, y, x + width, y + height};
    // The echo of a move the layer made itself (perhaps an older one while the pointer drags the caption on) is
    // no news: only a change from outside moves the layer's window.
    for (size_t i = 0; i < t.requested.size(); ++i) {
      if (std::memcmp(&now, &t.requested[i], sizeof now) == 0) {
        t.requested.erase(t.requested.begin(), t.requested.begin() + static_cast<std::ptrdiff_t>(i) + 1);
        if (t.requested.empty()) t.superseded.clear();
        return;
      }
    }
    // While moves of the layer's are on their way (a window manager applies them when it comes to them), news of a
    // place the window had before them (a raise answered first) is old news too.
    if (!t.requested.empty())
      for (const RECT& old : t.superseded)
        if (std::memcmp(&now, &old, sizeof now) == 0) return;
    if (std::memcmp(&now, &t.rect, sizeof now) == 0) return;
    const bool sized =
        now.right - now.left != t.rect.right - t.rect.left || now.bottom - now.top != t.rect.bottom - t.rect.top;
    t.rect = now;
    SetWindowPos(window, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    if (sized) RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
  }

  // Another program asks for the clipboard this process holds: the list of targets, or the text as UTF-8 or Latin-1.
  void AnswerSelectionRequest(const XSelectionRequestEvent& request) {
    XSelectionEvent reply{};
    reply.type = SelectionNotify;
    reply.display = request.display;
    reply.requestor = request.requestor;
    reply.selection = request.selection;
    reply.target = request.target;
    reply.time = request.time;
    reply.property = None;
    // Clients of the old protocol name no property: the target's name serves.
    const Atom property = request.property != None ? request.property : request.target;
    std::string text;
    if (request.selection == clipboard && request.owner == selectionWindow && ClipboardTextForOthers(&text)) {
      if (request.target == targets) {
        const Atom offered[] = {targets, utf8String, textTarget, XA_STRING};
        XChangeProperty(display, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(offered), 4);
        reply.property = property;
      } else if (request.target == utf8String || request.target == textTarget || request.target == XA_STRING) {
        std::string out;
        size_t pos = 0;
        const std::string utf8 = Cp1254ToUtf8(text);
        while (pos < utf8.size()) {
          const char32_t ch = DecodeUtf8(utf8, &pos);
          if (ch == U'\r' && pos < utf8.size() && utf8[pos] == '\n') continue;  // X text ends its lines with LF alone
          if (request.target == XA_STRING)
            out.push_back(ch <= 0xFF ? static_cast<char>(ch) : '?');
          else
            AppendUtf8(&out, ch);
        }
        const Atom type = request.target == XA_STRING ? XA_STRING : utf8String;
        XChangeProperty(display, request.requestor, property, type, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(out.data()), static_cast<int>(out.size()));
        reply.property = property;
      }
    }
    XSendEvent(display, request.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
    XFlush(display);
  }

  // Whether the layer window under a screen point, or an ancestor of it, takes dropped files.
  static bool TakesFilesAt(POINT at) {
    for (HWND window = WindowFromPoint(at); window; window = GetParent(window))
      if (GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_ACCEPTFILES) return true;
    return false;
  }

  void SendToSource(::Window source, Atom type, long l0, long l1, long l2, long l3, long l4) {
    XEvent reply{};
    reply.xclient.type = ClientMessage;
    reply.xclient.display = display;
    reply.xclient.window = source;
    reply.xclient.message_type = type;
    reply.xclient.format = 32;
    reply.xclient.data.l[0] = l0;
    reply.xclient.data.l[1] = l1;
    reply.xclient.data.l[2] = l2;
    reply.xclient.data.l[3] = l3;
    reply.xclient.data.l[4] = l4;
    XSendEvent(display, source, False, NoEventMask, &reply);
    XFlush(display);
  }

  // The XDND messages of a drag source; false for any other client message.
  bool HandleDragMessage(const XClientMessageEvent& message) {
    const Atom type = message.message_type;
    const ::Window source = static_cast<::Window>(message.data.l[0]);
    if (type == xdndEnter) {
      drag = Drag{};
      drag.source = source;
      drag.target = message.window;
      if (message.data.l[1] & 1) {
        // More than three types: the list is a property of the source.
        Atom actualType = None;
        int format = 0;
        unsigned long count = 0, remaining = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display, source, xdndTypeList, 0, 1024, False, XA_ATOM, &actualType, &format, &count,
                               &remaining, &data) == Success &&
            data && format == 32) {
          const auto* atoms = reinterpret_cast<const Atom*>(data);
          for (unsigned long i = 0; i < count; ++i) drag.offersFiles = drag.offersFiles || atoms[i] == uriList;
        }
        if (data) XFree(data);
      } else {
        for (int i = 2; i <= 4; ++i)
          drag.offersFiles = drag.offersFiles || static_cast<Atom>(message.data.l[i]) == uriList;
      }
      return true;
    }
    if (type == xdndPosition) {
      if (source != drag.source) return true;
      drag.target = message.window;
      const unsigned long packed = static_cast<unsigned long>(message.data.l[2]);
      drag.at = POINT{static_cast<LONG>((packed >> 16) & 0xFFFF), static_cast<LONG>(packed & 0xFFFF)};
      drag.accepted = drag.offersFiles && TakesFilesAt(drag.at);
      // Accepted or not, positions keep coming (bit 1), since another window under the pointer may take files.
      SendToSource(source, xdndStatus, static_cast<long>(message.window), (drag.accepted ? 1 : 0) | 2, 0, 0,
                   drag.accepted ? static_cast<long>(xdndActionCopy) : 0);
      return true;
    }
    if (type == xdndLeave) {
      if (source == drag.source) drag = Drag{};
      return true;
    }
    if (type == xdndDrop) {
      if (source != drag.source) return true;
      if (!drag.accepted) {
        SendToSource(source, xdndFinished, static_cast<long>(message.window), 0, 0, 0, 0);
        drag = Drag{};
        return true;
      }
      drag.awaitingData = true;
      XConvertSelection(display, xdndSelection, uriList, transfer, drag.target, static_cast<Time>(message.data.l[2]));
      XFlush(display);
      return true;
    }
    return false;
  }

  // The source has put its file list on our window: the files reach the layer as a drop, and the source is told.
  void FinishDrop(const XSelectionEvent& notice) {
    std::vector<std::string> paths;
    if (notice.property != None) {
      Atom actualType = None;
      int format = 0;
      unsigned long count = 0, remaining = 0;
      unsigned char* data = nullptr;
      if (XGetWindowProperty(display, drag.target, transfer, 0, 1 << 20, True, AnyPropertyType, &actualType, &format,
                             &count, &remaining, &data) == Success &&
          data && format == 8)
        paths = FilePathsOfUriList(std::string(reinterpret_cast<const char*>(data), count));
      if (data) XFree(data);
    }
    const bool taken = !paths.empty() && DropFiles(drag.at, paths) != nullptr;
    SendToSource(drag.source, xdndFinished, static_cast<long>(drag.target), taken ? 1 : 0, 0, 0,
                 taken ? static_cast<long>(xdndActionCopy) : 0);
    drag = Drag{};
  }

  // Asks the clipboard's owner for its text as `target` and waits up to three seconds (a busy machine can be slow to
  // answer); false when none comes.
  bool ConvertClipboard(Atom target, std::string* bytes, Atom* type) {
    XDeleteProperty(display, selectionWindow, transfer);
    XConvertSelection(display, clipboard, target, transfer, selectionWindow, CurrentTime);
    XFlush(display);
    XEvent event;
    bool arrived = false;
    for (int waited = 0; waited < 3000 && !arrived; waited += 20) {
      arrived = XCheckTypedWindowEvent(display, selectionWindow, SelectionNotify, &event);
      if (!arrived) {
        pollfd fd{ConnectionNumber(display), POLLIN, 0};
        poll(&fd, 1, 20);
      }
    }
    if (!arrived || event.xselection.property == None) return false;
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    // Up to 4 MB in one piece; larger texts would come in increments (INCR), which the program does not need.
    if (XGetWindowProperty(display, selectionWindow, transfer, 0, 1 << 20, True, AnyPropertyType, &actualType, &format,
                           &count, &remaining, &data) != Success)
      return false;
    const bool usable = data && format == 8 && actualType != incr && remaining == 0;
    if (usable) bytes->assign(reinterpret_cast<const char*>(data), count);
    if (data) XFree(data);
    *type = actualType;
    return usable;
  }

  void Handle(XEvent& event) {
    switch (event.type) {
      case Expose: {
        auto it = windows.find(WindowOf(event.xexpose.window));
        if (it == windows.end()) break;
        const XExposeEvent& e = event.xexpose;
        PutPixels(it->second, RECT{e.x, e.y, e.x + e.width, e.y + e.height});
        break;
      }
      case ConfigureNotify:
        HandleConfigure(event.xconfigure);
        break;
      case MotionNotify: {
        const InputEventTime stamp(TickOf(event.xmotion.time));
        InjectMouseMove(POINT{event.xmotion.x_root, event.xmotion.y_root});
        break;
      }
      case EnterNotify:
      case LeaveNotify: {
        // Leaving: the pointer is somewhere no window of ours is, as far as the layer can tell from the point.
        const InputEventTime stamp(TickOf(event.xcrossing.time));
        InjectMouseMove(POINT{event.xcrossing.x_root, event.xcrossing.y_root});
        break;
      }
      case ButtonPress:
      case ButtonRelease: {
        const XButtonEvent& b = event.xbutton;
        const POINT at{b.x_root, b.y_root};
        const bool down = event.type == ButtonPress;
        const InputEventTime stamp(TickOf(b.time));
        if (down) {
          // Keys typed before the press go first; those after it wait on till the server has let it go.
          ReleaseHeldKeys(&b.time);
          buttonsSeen |= MaskOfButton(b.button);
          // The keyboard is asked for once the click has been seen, for the window it leaves active. A press that
          // reaches us through our pointer grab may lie outside every window of ours, and takes nothing.
          if (keyboardElsewhere && !grabbing) {
            keyboardElsewhere = false;
            focused = nullptr;
          }
        } else {
          buttonsSeen &= ~MaskOfButton(b.button);
        }
        switch (b.button) {
          case Button1:
            InjectMouseButton(MouseButton::Left, down, at);
            break;
          case Button2:
            InjectMouseButton(MouseButton::Middle, down, at);
            break;
          case Button3:
            InjectMouseButton(MouseButton::Right, down, at);
            break;
          case Button4:
            if (down) InjectMouseWheel(WHEEL_DELTA, at);
            break;
          case Button5:
            if (down) InjectMouseWheel(-WHEEL_DELTA, at);
            break;
          default:
            break;
        }
        break;
      }
      case KeyPress:
      case KeyRelease:
        if (!HoldKey(event.xkey)) HandleKey(event.xkey, event.type == KeyPress);
        break;
      case ReparentNotify:
        HandleReparent(event.xreparent);
        break;
      case MapNotify:
      case UnmapNotify: {
        FrameShown(event.xany.window, event.type == MapNotify);
        auto it = windows.find(WindowOf(event.xany.window));
        if (it != windows.end()) it->second.viewable = event.type == MapNotify && it->second.mapped;
        break;
      }
      case FocusIn: {
        if (event.xfocus.detail != NotifyPointer && WindowOf(event.xfocus.window)) keyboardElsewhere = false;
        // News of a focus change older than our last request, a grab's, or the pointer's (the server's focus
        // following it) says nothing about which window the user chose.
        if (event.xfocus.serial < focusRequest ||
            (event.xfocus.mode != NotifyNormal && event.xfocus.mode != NotifyWhileGrabbed) ||
            event.xfocus.detail == NotifyPointer)
          break;
        HWND window = WindowOf(event.xfocus.window);
        const WindowObject* w = LookupWindow(window);
        if (!w || GetActiveWindow() == window) break;
        // The focus arriving where the layer last sent it is the answer to that request, not a choice of the user's:
        // the layer may have activated another window since (one not yet on the screen, such as a dialog opened at
        // once), which keeps the keys.
        if (window == focused) break;
        if ((w->style & WS_VISIBLE) && IsWindowEnabled(window))
          SetActiveWindow(window);
        else
          focused = nullptr;  // a window that takes no input (the owner of a modal dialog): the focus goes back
        break;
      }
      case FocusOut:
        // Keys held when the keyboard goes elsewhere (Alt of an Alt+Tab to another program) would stay down for
        // the layer; they are let go quietly, without messages, so that no menu opens for an Alt released alone,
        // and behind the keys already queued, which were typed with them down. The keyboard going on to another
        // window of ours (a dialog coming up or closing as Shift is held) leaves them as they are.
        if (event.xfocus.detail != NotifyInferior && event.xfocus.mode != NotifyGrab &&
            !FocusStaysWithUs(event.xfocus)) {
          keyboardElsewhere = true;
          for (const auto& [code, vk] : pressedKeys) {
            SetAsyncKeyState(vk, false);
            QueueKeyStateChange(vk, false);
          }
          pressedKeys.clear();
        }
        break;
      case KeymapNotify:
        ForgetKeysReleasedElsewhere(event.xkeymap.key_vector);
        break;
      case SelectionNotify:
        if (drag.awaitingData && event.xselection.requestor == drag.target) FinishDrop(event.xselection);
        break;
      case ClientMessage:
        if (HandleDragMessage(event.xclient)) break;
        if (event.xclient.message_type == wmProtocols && static_cast<Atom>(event.xclient.data.l[0]) == wmDeleteWindow) {
          if (HWND window = WindowOf(event.xclient.window)) PostMessageA(window, WM_CLOSE, 0, 0);
        }
        break;
      case SelectionRequest:
        AnswerSelectionRequest(event.xselectionrequest);
        break;
      case MappingNotify:
        if (event.xmapping.request != MappingPointer) {
          XRefreshKeyboardMapping(&event.xmapping);
          keyCodesOfVk.clear();
        }
        break;
      default:
        break;
    }
  }
};

std::unique_ptr<X11Display> X11Display::Open(const char* displayName) {
  ::Display* display = XOpenDisplay(displayName);
  if (!display) return nullptr;
  XSetErrorHandler(&IgnoreXError);
  auto impl = std::make_unique<Impl>();
  impl->display = display;
  impl->screen = DefaultScreen(display);
  impl->root = RootWindow(display, impl->screen);
  impl->visual = DefaultVisual(display, impl->screen);
  impl->depth = DefaultDepth(display, impl->screen);
  impl->gc = XCreateGC(display, impl->root, 0, nullptr);
  auto atom = [display](const char* name) { return XInternAtom(display, name, False); };
  impl->wmProtocols = atom("WM_PROTOCOLS");
  impl->wmDeleteWindow = atom("WM_DELETE_WINDOW");
  impl->motifHints = atom("_MOTIF_WM_HINTS");
  impl->netWmName = atom("_NET_WM_NAME");
  impl->utf8String = atom("UTF8_STRING");
  impl->netWmState = atom("_NET_WM_STATE");
  impl->netWmStateAbove = atom("_NET_WM_STATE_ABOVE");
  impl->netWmStateModal = atom("_NET_WM_STATE_MODAL");
  impl->netWmWindowType = atom("_NET_WM_WINDOW_TYPE");
  impl->typeNormal = atom("_NET_WM_WINDOW_TYPE_NORMAL");
  impl->typeDialog = atom("_NET_WM_WINDOW_TYPE_DIALOG");
  impl->typeUtility = atom("_NET_WM_WINDOW_TYPE_UTILITY");
  impl->typeMenu = atom("_NET_WM_WINDOW_TYPE_POPUP_MENU");
  impl->clipboard = atom("CLIPBOARD");
  impl->targets = atom("TARGETS");
  impl->textTarget = atom("TEXT");
  impl->incr = atom("INCR");
  impl->transfer = atom("ORV_SELECTION");
  impl->xdndAware = atom("XdndAware");
  impl->xdndEnter = atom("XdndEnter");
  impl->xdndPosition = atom("XdndPosition");
  impl->xdndStatus = atom("XdndStatus");
  impl->xdndLeave = atom("XdndLeave");
  impl->xdndDrop = atom("XdndDrop");
  impl->xdndFinished = atom("XdndFinished");
  impl->xdndSelection = atom("XdndSelection");
  impl->xdndTypeList = atom("XdndTypeList");
  impl->xdndActionCopy = atom("XdndActionCopy");
  impl->uriList = atom("text/uri-list");
  XSetWindowAttributes attributes{};
  attributes.event_mask = PropertyChangeMask;
  impl->selectionWindow =
      XCreateWindow(display, impl->root, -10, -10, 1, 1, 0, 0, InputOnly, CopyFromParent, CWEventMask, &attributes);
  // A held key repeats as presses alone, as on Windows, not as release-press pairs.
  XkbSetDetectableAutoRepeat(display, True, nullptr);
  // The layer's screen is the X screen: its size bounds maximised and centred windows and the first frame.
  SetScreenSurface(
      std::make_shared<Surface>(DisplayWidth(display, impl->screen), DisplayHeight(display, impl->screen)));
  if (WindowObject* desktop = Desktop()) desktop->rect = desktop->client = ScreenRect();
  impl->LearnServerClock();
  return std::unique_ptr<X11Display>(new X11Display(std::move(impl)));
}

X11Display::X11Display(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

X11Display::~X11Display() {
  for (auto& [shape, cursor] : impl_->fontCursors) XFreeCursor(impl_->display, cursor);
  if (impl_->programCursor) XFreeCursor(impl_->display, impl_->programCursor);
  for (auto& [window, t] : impl_->windows)
    if (t.xwindow) XDestroyWindow(impl_->display, t.xwindow);
  XDestroyWindow(impl_->display, impl_->selectionWindow);
  XFreeGC(impl_->display, impl_->gc);
  XCloseDisplay(impl_->display);
}

int X11Display::ShowMessageBox(HWND owner, const std::string& text, const std::string& caption, UINT type) {
  return RunMessageBoxDialog(owner, text, caption, type);
}

void X11Display::Beep(UINT) {
  XBell(impl_->display, 0);
  XFlush(impl_->display);
}

bool X11Display::PlaySystemSound(const std::string&, DWORD) { return false; }

bool X11Display::ShowHelp(HWND, const std::string&, UINT, ULONG_PTR) { return false; }

std::shared_ptr<Surface> X11Display::CreateWindowSurface(HWND window, int width, int height) {
  auto surface = std::make_shared<Surface>(width > 0 ? width : 1, height > 0 ? height : 1);
  Impl::TopWindow& t = impl_->windows[window];
  t.surface = surface;
  if (!t.xwindow) {
    const WindowObject* w = LookupWindow(window);
    if (w) t.rect = w->rect;
    XSetWindowAttributes attributes{};
    attributes.background_pixmap = None;  // the surface covers every pixel: no flash of a background
    attributes.event_mask = ExposureMask | StructureNotifyMask | PointerMotionMask | ButtonPressMask |
                            ButtonReleaseMask | KeyPressMask | KeyReleaseMask | EnterWindowMask | LeaveWindowMask |
                            FocusChangeMask | KeymapStateMask;
    t.xwindow = XCreateWindow(impl_->display, impl_->root, t.rect.left, t.rect.top,
                              static_cast<unsigned>(surface->Width()), static_cast<unsigned>(surface->Height()), 0,
                              impl_->depth, InputOutput, impl_->visual, CWBackPixmap | CWEventMask, &attributes);
    XSetWMProtocols(impl_->display, t.xwindow, &impl_->wmDeleteWindow, 1);
    // Files may be dragged in from other programs (XDND version 5); which window takes them is decided per drop.
    const Atom version = 5;
    XChangeProperty(impl_->display, t.xwindow, impl_->xdndAware, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&version), 1);
    impl_->byXWindow[t.xwindow] = window;
    impl_->cursorShown = false;
  }
  return surface;
}

void X11Display::DestroyWindowSurface(HWND window) {
  auto it = impl_->windows.find(window);
  if (it == impl_->windows.end()) return;
  if (it->second.xwindow) {
    impl_->byXWindow.erase(it->second.xwindow);
    XDestroyWindow(impl_->display, it->second.xwindow);
    XFlush(impl_->display);
  }
  if (impl_->grabbing == it->second.xwindow) impl_->grabbing = 0;  // a grab ends with its window
  if (it->second.frame) impl_->byFrame.erase(it->second.frame);
  auto& stacked = impl_->stacked;
  stacked.erase(std::remove(stacked.begin(), stacked.end(), it->second.xwindow), stacked.end());
  impl_->windows.erase(it);
  if (impl_->focused == window) impl_->focused = nullptr;
}

void X11Display::PresentWindow(HWND window, const RECT& screenRect, bool visible, const RECT& dirty) {
  auto it = impl_->windows.find(window);
  if (it == impl_->windows.end() || !it->second.xwindow) return;
  Impl::TopWindow& t = it->second;
  ::Display* d = impl_->display;
  if (!visible) {
    if (t.mapped) XUnmapWindow(d, t.xwindow);
    t.mapped = false;
    t.viewable = false;
    if (impl_->focused == window) impl_->focused = nullptr;
    XFlush(d);
    return;
  }
  const int width = std::max<int>(1, screenRect.right - screenRect.left);
  const int height = std::max<int>(1, screenRect.bottom - screenRect.top);
  if (std::memcmp(&screenRect, &t.rect, sizeof screenRect) != 0 || !t.mapped) {
    // The server answers a change of geometry only; asking for the same one brings no ConfigureNotify to wait for.
    if (std::memcmp(&screenRect, &t.rect, sizeof screenRect) != 0) {
      t.requested.push_back(screenRect);
      t.superseded.push_back(t.rect);
    }
    if (t.superseded.size() > 64) t.superseded.pop_front();
    if (t.requested.size() > 64) t.requested.pop_front();
    t.rect = screenRect;
    XMoveResizeWindow(d, t.xwindow, screenRect.left, screenRect.top, static_cast<unsigned>(width),
                      static_cast<unsigned>(height));
  }
  if (!t.mapped) {
    impl_->PrepareForMapping(window, t);
    XMapRaised(d, t.xwindow);
    t.mapped = true;
    // A window it owns that is up already (a floating bar shown before its frame) named it as its owner while the
    // window manager knew no such window: named again now, it is kept above it.
    for (const auto& [owned, o] : impl_->windows) {
      const WindowObject* w = o.mapped && o.xwindow ? LookupWindow(owned) : nullptr;
      if (w && w->owner == window) XSetTransientForHint(d, o.xwindow, t.xwindow);
    }
  } else if (const WindowObject* w = LookupWindow(window)) {
    impl_->SetTitle(t, w->text);
  }
  impl_->PutPixels(t, dirty);
  impl_->UpdateCursor();
  impl_->ShowState();
  XFlush(d);
}

bool X11Display::ProcessPendingEvents() {
  bool any = false;
  for (;;) {
    while (XPending(impl_->display) > 0) {
      XEvent event;
      XNextEvent(impl_->display, &event);
      impl_->Handle(event);
      any = true;
    }
    if (impl_->heldKeys.empty() || !impl_->HeldKeysMayGo()) break;
    // Asking the server brings the events sent before its answer: they come before the keys held back.
    if (XPending(impl_->display) > 0) continue;
    impl_->ReleaseHeldKeys(nullptr);
    any = true;
    break;
  }
  if (any) impl_->UpdateCursor();
  impl_->ShowState();
  impl_->FollowCapture();
  return any;
}

bool X11Display::WaitForInput(DWORD timeout) {
  impl_->FollowCapture();
  XFlush(impl_->display);
  if (ProcessPendingEvents()) return true;
  pollfd fd{ConnectionNumber(impl_->display), POLLIN, 0};
  int ms = timeout == 0xFFFFFFFFu ? -1 : static_cast<int>(std::min<DWORD>(timeout, 0x7FFFFFFF));
  // Keys held back behind a press are looked at again soon: the press may go to another program's window.
  if (!impl_->heldKeys.empty() && (ms < 0 || ms > kKeyHoldCheck)) ms = kKeyHoldCheck;
  if (poll(&fd, 1, ms) > 0) ProcessPendingEvents();
  // Input may come at any time from the server; the caller looks at its queue and timers again.
  return true;
}

void X11Display::ClaimClipboard() {
  XSetSelectionOwner(impl_->display, impl_->clipboard, impl_->selectionWindow, CurrentTime);
  XFlush(impl_->display);
}

bool X11Display::ForeignClipboardText(std::string* text) {
  ::Window owner = XGetSelectionOwner(impl_->display, impl_->clipboard);
  if (owner == None || owner == impl_->selectionWindow) return false;
  std::string bytes;
  Atom type = None;
  std::string unicode;
  if (impl_->ConvertClipboard(impl_->utf8String, &bytes, &type) && type == impl_->utf8String) {
    unicode = bytes;
  } else if (impl_->ConvertClipboard(XA_STRING, &bytes, &type)) {
    for (unsigned char byte : bytes) AppendUtf8(&unicode, byte);  // Latin-1
  } else {
    return false;
  }
  // Program text ends its lines with CR LF.
  const std::string converted = Utf8ToCp1254(unicode);
  text->clear();
  for (size_t i = 0; i < converted.size(); ++i) {
    if (converted[i] == '\n' && (i == 0 || converted[i - 1] != '\r')) text->push_back('\r');
    text->push_back(converted[i]);
  }
  return true;
}

int X11Display::QueryKeyDown(int virtualKey) {
  ::Display* d = impl_->display;
  if (virtualKey == VK_LBUTTON || virtualKey == VK_RBUTTON || virtualKey == VK_MBUTTON) {
    ::Window rootReturn = 0, childReturn = 0;
    int rootX = 0, rootY = 0, x = 0, y = 0;
    unsigned mask = 0;
    if (!XQueryPointer(d, impl_->root, &rootReturn, &childReturn, &rootX, &rootY, &x, &y, &mask)) return -1;
    const unsigned button = virtualKey == VK_LBUTTON   ? Button1Mask
                            : virtualKey == VK_RBUTTON ? Button3Mask
                                                       : Button2Mask;
    return (mask & button) ? 1 : 0;
  }
  auto cached = impl_->keyCodesOfVk.find(virtualKey);
  if (cached == impl_->keyCodesOfVk.end()) {
    std::vector<KeyCode> codes;
    for (KeySym keysym : KeysymsOfVirtualKey(virtualKey))
      if (KeyCode code = XKeysymToKeycode(d, keysym); code != 0) codes.push_back(code);
    cached = impl_->keyCodesOfVk.emplace(virtualKey, std::move(codes)).first;
  }
  if (cached->second.empty()) return -1;  // a key this keyboard lacks: the layer's own state stands
  char keys[32];
  XQueryKeymap(d, keys);
  for (KeyCode code : cached->second)
    if (keys[code / 8] & (1 << (code % 8))) return 1;
  return 0;
}

// What the window manager leaves free of its panels on the current desktop (_NET_WORKAREA); without a window
// manager that says, the whole screen: no task bar is there to keep clear.
bool X11Display::WorkArea(RECT* area) {
  ::Display* d = impl_->display;
  *area = RECT{0, 0, DisplayWidth(d, impl_->screen), DisplayHeight(d, impl_->screen)};
  const auto cardinals = [&](const char* name, std::vector<long>* values) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    const bool read = XGetWindowProperty(d, impl_->root, XInternAtom(d, name, False), 0, 1024, False, XA_CARDINAL,
                                         &type, &format, &count, &remaining, &data) == Success &&
                      data && type == XA_CARDINAL && format == 32;
    if (read) values->assign(reinterpret_cast<const long*>(data), reinterpret_cast<const long*>(data) + count);
    if (data) XFree(data);
    return read;
  };
  std::vector<long> workAreas, desktop;
  if (!cardinals("_NET_WORKAREA", &workAreas)) return true;
  const size_t index = cardinals("_NET_CURRENT_DESKTOP", &desktop) && !desktop.empty() ? desktop[0] : 0;
  if (workAreas.size() < 4 * (index + 1)) return true;
  const long* a = &workAreas[4 * index];
  if (a[2] > 0 && a[3] > 0)
    *area = RECT{static_cast<LONG>(a[0]), static_cast<LONG>(a[1]), static_cast<LONG>(a[0] + a[2]),
                 static_cast<LONG>(a[1] + a[3])};
  return true;
}

unsigned long X11Display::XCursorShown() const {
  if (!impl_->cursorShown) return 0;
  if (impl_->programCursor) return impl_->programCursor;
  auto font = impl_->fontCursors.find(FontCursorOf(impl_->shownCursor));
  return font == impl_->fontCursors.end() ? 0 : font->second;
}

unsigned long X11Display::XWindowOf(HWND window) const {
  auto it = impl_->windows.find(window);
  return it == impl_->windows.end() ? 0 : it->second.xwindow;
}

void X11Display::Sync() { XSync(impl_->display, False); }

}  // namespace orv::platform
