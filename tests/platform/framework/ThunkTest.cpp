// Typed thunks: each message's packed parameters reach the handler unpacked into the framework's signature, and
// the handler's result comes back as the message's result.
#include <cstdio>
#include <string>
#include <vector>

#include "FrameworkTest.h"

namespace {

// Sends hand-packed messages to real windows and compares a text trace of what the handlers
// received. CThunkWnd's handlers write their arguments through Seen, and the Name functions turn
// wrapper objects into fixed words by comparing their handles with the globals that
// ThunkTest::SetUp fills. SendMessage returns only after the handler has run, so a test clears the
// trace, sends and compares without a message loop. The signature rule is checked at compile time.
std::string g_seen;
// Creating a window sends several messages and g_seen holds only the last one, so the whole
// sequence is kept here.
std::vector<std::string> g_all;
// SetUp fills these handles after both windows exist, so names traced during the fixture's own
// creation messages carry no meaning.
HWND g_self = nullptr;
HWND g_other = nullptr;
HDC g_dc = nullptr;
HMENU g_menu = nullptr;
// The number is known only at run time, so the map entry names this variable instead of a
// constant.
UINT g_registered = 0;

// Compares handles, not object addresses, because a handler may be given a temporary wrapper for
// the window. A missing window reads "null" and an unexpected one "?", so a failure shows which it
// was.
std::string Name(const CWnd* wnd) {
  if (!wnd) return "null";
  if (wnd->m_hWnd == g_self) return "self";
  if (wnd->m_hWnd == g_other) return "other";
  return "?";
}
// Here a null pointer and a wrong handle both read "?".
std::string Name(const CDC* dc) { return dc && dc->m_hDC == g_dc ? "dc" : "?"; }
std::string Name(const CMenu* menu) { return menu && menu->m_hMenu == g_menu ? "menu" : "?"; }

// The arguments pass through C varargs, so strings must arrive as char pointers, which is why
// handlers call c_str(). The temporary from Name lives until the call ends. Text beyond 255
// characters is cut.
template <class... Args>
void Seen(const char* format, Args... args) {
  char text[256];
  std::snprintf(text, sizeof(text), format, args...);
  g_seen = text;
  g_all.push_back(text);
}

// The handlers record and return without calling the base class, so a handled message has no
// further effect. That is why the SC_CLOSE case can be sent to the shared window without closing
// it before the later cases run. The ON_WM_ entries fix the handler names, while the ON_MESSAGE
// and ON_REGISTERED_MESSAGE entries name theirs.
class CThunkWnd : public CWnd {
 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs) {
    Seen("Create %s", cs->lpszName);
    // Returning 0 lets creation go on, whereas -1 would make it fail.
    return 0;
  }
  afx_msg void OnSize(UINT nType, int cx, int cy) { Seen("Size %u %d %d", nType, cx, cy); }
  afx_msg void OnMove(int x, int y) { Seen("Move %d %d", x, y); }
  afx_msg void OnTimer(UINT_PTR id) { Seen("Timer %zu", static_cast<size_t>(id)); }
  afx_msg void OnLButtonDown(UINT flags, CPoint p) { Seen("LButtonDown %u %d %d", flags, p.x, p.y); }
  afx_msg void OnRButtonUp(UINT flags, CPoint p) { Seen("RButtonUp %u %d %d", flags, p.x, p.y); }
  // The delta is a signed short, since turning the wheel towards the user gives negative values.
  afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint p) {
    Seen("MouseWheel %u %d %d %d", flags, delta, p.x, p.y);
    return TRUE;
  }
  afx_msg void OnKeyDown(UINT ch, UINT repeat, UINT flags) { Seen("KeyDown %u %u %u", ch, repeat, flags); }
  afx_msg void OnChar(UINT ch, UINT repeat, UINT flags) { Seen("Char %u %u %u", ch, repeat, flags); }
  afx_msg void OnSysKeyDown(UINT ch, UINT repeat, UINT flags) { Seen("SysKeyDown %u %u %u", ch, repeat, flags); }
  afx_msg void OnSetFocus(CWnd* old) { Seen("SetFocus %s", Name(old).c_str()); }
  afx_msg void OnCaptureChanged(CWnd* wnd) { Seen("CaptureChanged %s", Name(wnd).c_str()); }
  afx_msg void OnContextMenu(CWnd* wnd, CPoint p) { Seen("ContextMenu %s %d %d", Name(wnd).c_str(), p.x, p.y); }
  afx_msg BOOL OnSetCursor(CWnd* wnd, UINT hit, UINT message) {
    Seen("SetCursor %s %u %u", Name(wnd).c_str(), hit, message);
    return TRUE;
  }
  // The bar is null when the message comes from the window's own scroll bar and not from a
  // control.
  afx_msg void OnHScroll(UINT code, UINT pos, CScrollBar* bar) {
    Seen("HScroll %u %u %s", code, pos, bar ? "bar" : "null");
  }
  afx_msg void OnShowWindow(BOOL show, UINT status) { Seen("ShowWindow %d %u", show, status); }
  afx_msg void OnActivate(UINT state, CWnd* other, BOOL minimized) {
    Seen("Activate %u %s %d", state, Name(other).c_str(), minimized);
  }
  afx_msg int OnMouseActivate(CWnd* top, UINT hit, UINT message) {
    Seen("MouseActivate %s %u %u", Name(top).c_str(), hit, message);
    return MA_NOACTIVATE;
  }
  afx_msg LRESULT OnNcHitTest(CPoint p) {
    Seen("NcHitTest %d %d", p.x, p.y);
    return HTCAPTION;
  }
  afx_msg void OnNcLButtonDblClk(UINT hit, CPoint p) { Seen("NcLButtonDblClk %u %d %d", hit, p.x, p.y); }
  afx_msg void OnGetMinMaxInfo(MINMAXINFO* info) {
    Seen("GetMinMaxInfo");
    // Writes into the sender's structure, which is how this message gives its answer.
    info->ptMaxTrackSize.x = 123;
  }
  afx_msg void OnSysCommand(UINT id, LPARAM lParam) { Seen("SysCommand %X %ld", id, static_cast<long>(lParam)); }
  // One handler serves the whole family of colour messages. The kind equals the message's distance
  // from WM_CTLCOLORMSGBOX: 6 for the static control and 1 for the edit control.
  afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT kind) {
    Seen("CtlColor %s %s %u", Name(dc).c_str(), Name(wnd).c_str(), kind);
    // Not a real brush; the value is only compared with the message's result.
    return reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(0x55));
  }
  afx_msg BOOL OnEraseBkgnd(CDC* dc) {
    Seen("EraseBkgnd %s", Name(dc).c_str());
    return TRUE;
  }
  afx_msg void OnInitMenuPopup(CMenu* menu, UINT index, BOOL sys) {
    Seen("InitMenuPopup %s %u %d", Name(menu).c_str(), index, sys);
  }
  afx_msg LRESULT OnMenuChar(UINT ch, UINT flags, CMenu* menu) {
    Seen("MenuChar %c %u %s", static_cast<char>(ch), flags, Name(menu).c_str());
    // Both halves of the result carry meaning, so the thunk has to pass the whole value back: the
    // item's position is in the low word and the action in the high word.
    return MAKELRESULT(1, MNC_EXECUTE);
  }
  afx_msg void OnMenuSelect(UINT item, UINT flags, HMENU menu) {
    Seen("MenuSelect %u %u %s", item, flags, menu == g_menu ? "menu" : "?");
  }
  afx_msg void OnSettingChange(UINT flags, LPCTSTR section) { Seen("SettingChange %u %s", flags, section); }
  // The handler returns nothing, yet the case for this message expects TRUE, so the thunk has to
  // supply that answer. The same goes for OnDrawItem.
  afx_msg void OnSizing(UINT side, LPRECT rect) { Seen("Sizing %u %d", side, static_cast<int>(rect->right)); }
  afx_msg void OnEnable(BOOL enable) { Seen("Enable %d", enable); }
  afx_msg UINT OnGetDlgCode() {
    Seen("GetDlgCode");
    return 0x2000;
  }
  afx_msg void OnDrawItem(int id, LPDRAWITEMSTRUCT dis) { Seen("DrawItem %d %u", id, dis->itemAction); }
  afx_msg LRESULT OnUserMessage(WPARAM wParam, LPARAM lParam) {
    Seen("User");
    // Adding the two shows in one number that both arrived: 40 + 2 = 42.
    return static_cast<LRESULT>(wParam) + lParam;
  }
  afx_msg LRESULT OnRegistered(WPARAM wParam, LPARAM) {
    Seen("Registered %zu", static_cast<size_t>(wParam));
    return 99;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CThunkWnd, CWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_MOVE()
ON_WM_TIMER()
ON_WM_LBUTTONDOWN()
ON_WM_RBUTTONUP()
ON_WM_MOUSEWHEEL()
ON_WM_KEYDOWN()
ON_WM_CHAR()
ON_WM_SYSKEYDOWN()
ON_WM_SETFOCUS()
ON_WM_CAPTURECHANGED()
ON_WM_CONTEXTMENU()
ON_WM_SETCURSOR()
ON_WM_HSCROLL()
ON_WM_SHOWWINDOW()
ON_WM_ACTIVATE()
ON_WM_MOUSEACTIVATE()
ON_WM_NCHITTEST()
ON_WM_NCLBUTTONDBLCLK()
ON_WM_GETMINMAXINFO()
ON_WM_SYSCOMMAND()
ON_WM_CTLCOLOR()
ON_WM_ERASEBKGND()
ON_WM_INITMENUPOPUP()
ON_WM_MENUCHAR()
ON_WM_MENUSELECT()
ON_WM_SETTINGCHANGE()
ON_WM_SIZING()
ON_WM_ENABLE()
ON_WM_GETDLGCODE()
ON_WM_DRAWITEM()
ON_MESSAGE(WM_USER + 5, OnUserMessage)
ON_REGISTERED_MESSAGE(g_registered, OnRegistered)
END_MESSAGE_MAP()

// A handler is taken only with the framework's exact signature.
struct CRightSignature : CWnd {
  void OnLButtonDown(UINT, CPoint) {}
};
struct CWrongSignature : CWnd {
  // POINT and CPoint convert into each other, but the parameter types of a member function pointer
  // must match exactly, so the cast in the concept does not compile for this class.
  void OnLButtonDown(UINT, POINT) {}
};
// Turns a cast that does not compile into false, so the wrong signature can be asserted without
// breaking the build.
template <class T>
concept MouseHandlerFits = requires {
  static_cast<orv::msgmap::KMouse::Pmf<T>>(&T::OnLButtonDown);
};
static_assert(MouseHandlerFits<CRightSignature>);
static_assert(!MouseHandlerFits<CWrongSignature>);

class ThunkTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    // Registered before the windows are made, so the map entry has its number from their first
    // message on.
    g_registered = ::RegisterWindowMessageA("OrvThunkTest");
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "Pencere", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
    // A second window with a handle of its own, so that a handler given the wrong window is
    // noticed.
    ASSERT_TRUE(other.CreateEx(0, nullptr, "Öteki", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
    g_self = wnd.m_hWnd;
    g_other = other.m_hWnd;
    g_dc = ::CreateCompatibleDC(nullptr);
    g_menu = ::CreatePopupMenu();
  }
  void TearDown() override {
    ::DeleteDC(g_dc);
    FrameworkTest::TearDown();
  }
  CThunkWnd wnd;
  CWnd other;
};

TEST_F(ThunkTest, HandlersGetTheUnpackedArgumentsAndGiveTheirResults) {
  const auto self = [] { return reinterpret_cast<WPARAM>(g_self); };
  const auto otherW = [] { return reinterpret_cast<WPARAM>(g_other); };
  const auto otherL = [] { return reinterpret_cast<LPARAM>(g_other); };
  static char section[] = "intl";
  // The handler reports only the right edge, so 333 stands out from the other members.
  RECT sizing{1, 2, 333, 4};
  // ODA_FOCUS is 4, which is the second number in the expected "DrawItem 9 4".
  DRAWITEMSTRUCT dis{ODT_BUTTON, 9, 0, ODA_FOCUS, 0, g_other, g_dc, {0, 0, 1, 1}, 0};
  struct Case {
    UINT message;
    // Where a message packs two values here, the high word may be signed: -WHEEL_DELTA is stored
    // as 0xFF88 and must come out as -120, not 65416.
    WPARAM wParam;
    // Coordinates are signed 16-bit halves: -5 is stored as 0xFFFB and must not arrive as 65531.
    // Key messages split the same way but unsigned: 0x401E0003 gives repeat 3 and flags 0x401E,
    // which is 16414.
    LPARAM lParam;
    const char* seen;
    // Handlers without a return value answer 0, except for WM_SIZING and WM_DRAWITEM, which answer
    // TRUE.
    LRESULT result;
  } cases[] = {
      {WM_SIZE, SIZE_MAXIMIZED, MAKELPARAM(640, 480), "Size 2 640 480", 0},
      {WM_MOVE, 0, MAKELPARAM(-5, 7), "Move -5 7", 0},
      {WM_TIMER, 42, 0, "Timer 42", 0},
      {WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELPARAM(-3, 12), "LButtonDown 5 -3 12", 0},
      {WM_RBUTTONUP, MK_CONTROL, MAKELPARAM(700, -1), "RButtonUp 8 700 -1", 0},
      {WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, -WHEEL_DELTA), MAKELPARAM(100, 200), "MouseWheel 8 -120 100 200", TRUE},
      {WM_KEYDOWN, 'A', 0x401E0003, "KeyDown 65 3 16414", 0},
      {WM_CHAR, 0xFE, 0x00270001, "Char 254 1 39", 0},
      {WM_SYSKEYDOWN, VK_F10, 0x20440001, "SysKeyDown 121 1 8260", 0},
      {WM_SETFOCUS, otherW(), 0, "SetFocus other", 0},
      {WM_CAPTURECHANGED, 0, otherL(), "CaptureChanged other", 0},
      {WM_CONTEXTMENU, self(), MAKELPARAM(-1, -1), "ContextMenu self -1 -1", 0},
      {WM_SETCURSOR, self(), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE), "SetCursor self 1 512", TRUE},
      {WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, 77), 0, "HScroll 5 77 null", 0},
      {WM_SHOWWINDOW, TRUE, SW_PARENTOPENING, "ShowWindow 1 3", 0},
      {WM_ACTIVATE, MAKEWPARAM(WA_CLICKACTIVE, 1), otherL(), "Activate 2 other 1", 0},
      {WM_MOUSEACTIVATE, otherW(), MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN), "MouseActivate other 1 513", MA_NOACTIVATE},
      {WM_NCHITTEST, 0, MAKELPARAM(10, -20), "NcHitTest 10 -20", HTCAPTION},
      {WM_NCLBUTTONDBLCLK, HTCAPTION, MAKELPARAM(30, 40), "NcLButtonDblClk 2 30 40", 0},
      {WM_SYSCOMMAND, SC_CLOSE, MAKELPARAM(1, 2), "SysCommand F060 131073", 0},
      {WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(g_dc), otherL(), "CtlColor dc other 6", 0x55},
      {WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(g_dc), otherL(), "CtlColor dc other 1", 0x55},
      {WM_ERASEBKGND, reinterpret_cast<WPARAM>(g_dc), 0, "EraseBkgnd dc", TRUE},
      {WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(g_menu), MAKELPARAM(2, TRUE), "InitMenuPopup menu 2 1", 0},
      {WM_MENUCHAR, MAKEWPARAM('d', MF_POPUP), reinterpret_cast<LPARAM>(g_menu), "MenuChar d 16 menu",
       MAKELRESULT(1, MNC_EXECUTE)},
      {WM_MENUSELECT, MAKEWPARAM(100, MF_POPUP | MF_HILITE), reinterpret_cast<LPARAM>(g_menu),
       "MenuSelect 100 144 menu", 0},
      {WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(section), "SettingChange 0 intl", 0},
      {WM_SIZING, 8, reinterpret_cast<LPARAM>(&sizing), "Sizing 8 333", TRUE},
      {WM_ENABLE, FALSE, 0, "Enable 0", 0},
      {WM_GETDLGCODE, 0, 0, "GetDlgCode", 0x2000},
      {WM_DRAWITEM, 9, reinterpret_cast<LPARAM>(&dis), "DrawItem 9 4", TRUE},
      {WM_USER + 5, 40, 2, "User", 42},
      {g_registered, 11, 0, "Registered 11", 99},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seen);
    // Without this, a message that reached no handler would be compared with the previous case's
    // text.
    g_seen.clear();
    const LRESULT result = wnd.SendMessage(c.message, c.wParam, c.lParam);
    EXPECT_EQ(g_seen, c.seen);
    EXPECT_EQ(result, c.result);
  }
}

TEST_F(ThunkTest, PointerParametersReachTheHandlerForItToFillIn) {
  // Starts zeroed, so the 123 can only come from the handler.
  MINMAXINFO info{};
  wnd.SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  EXPECT_EQ(g_seen, "GetMinMaxInfo");
  EXPECT_EQ(info.ptMaxTrackSize.x, 123);
}

TEST_F(ThunkTest, CreationGoesThroughTheMapFromTheFirstMessage) {
  CThunkWnd fresh;
  // Drops what the fixture's own windows recorded while they were created.
  g_all.clear();
  ASSERT_TRUE(fresh.CreateEx(0, nullptr, "Yeni", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
  // The handle leads back to the very object that made the window, not to a temporary wrapper.
  EXPECT_EQ(CWnd::FromHandlePermanent(fresh.m_hWnd), &fresh);
  ASSERT_FALSE(g_all.empty());
  EXPECT_EQ(g_all.front(), "Create Yeni");
  // Sent through the plain API, so it is the window's installed procedure that answers; 1 marks it
  // as the framework's.
  EXPECT_EQ(::SendMessageA(fresh.m_hWnd, WM_QUERYAFXWNDPROC, 0, 0), 1);
}

// A class with its own procedure, which makes a framework-class window of its own while it is created.
LRESULT CALLBACK ForeignProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // This runs while the outer CreateEx is still under way, so the framework sees a second window
  // being made before it has finished with the first.
  if (message == WM_CREATE)
    ::CreateWindowExA(0, AFX_WND_CLASS, "iç", WS_CHILD, 0, 0, 5, 5, hWnd, nullptr, nullptr, nullptr);
  // A marker answer, which tells this procedure apart from the default one.
  if (message == WM_USER + 9) return 1234;
  return ::DefWindowProcA(hWnd, message, wParam, lParam);
}

TEST_F(ThunkTest, AWindowOfAnotherClassIsTakenOverOnceMade) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = &ForeignProc;
  wc.lpszClassName = "ThunkTestForeign";
  ASSERT_NE(::RegisterClassA(&wc), 0);
  AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorA(nullptr, IDC_ARROW));
  CThunkWnd foreign;
  ASSERT_TRUE(foreign.CreateEx(0, "ThunkTestForeign", "Yabancı", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
  // The object has the window it made, not the child the class's procedure made meanwhile.
  char className[64];
  ::GetClassNameA(foreign.m_hWnd, className, sizeof(className));
  EXPECT_STREQ(className, "ThunkTestForeign");
  g_seen.clear();
  foreign.SendMessage(WM_MOVE, 0, MAKELPARAM(3, 4));
  EXPECT_EQ(g_seen, "Move 3 4");
  // What the map leaves goes to the class's own procedure.
  EXPECT_EQ(foreign.SendMessage(WM_USER + 9), 1234);
  // Detaches the object and hands the window back to the caller, so the test has to destroy it by
  // handle.
  HWND hWnd = foreign.UnsubclassWindow();
  ASSERT_NE(hWnd, nullptr);
  g_seen.clear();
  ::SendMessageA(hWnd, WM_MOVE, 0, MAKELPARAM(3, 4));
  EXPECT_EQ(g_seen, "");  // given back to its class
  ::DestroyWindow(hWnd);
}

// SetUp gave the window the seven-letter text "Pencere", which is the length and the text expected
// here.
TEST_F(ThunkTest, UnhandledMessagesGetTheDefaultHandling) {
  // WM_GETTEXTLENGTH has no entry: the window's default procedure answers it.
  EXPECT_EQ(wnd.SendMessage(WM_GETTEXTLENGTH), 7);
  CString text;
  wnd.GetWindowText(text);
  EXPECT_EQ(text, "Pencere");
}

}  // namespace
