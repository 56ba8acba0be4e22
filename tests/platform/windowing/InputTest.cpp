// Input: mouse routing, capture, double clicks, activation and focus, keys, characters and the keyboard menu path.
#include <gtest/gtest.h>

#include "Recorder.h"

namespace {

using namespace orv::testing;

TEST_F(WindowsTest, AClickOnAChildReachesItInClientCoordinates) {
  HWND frame = Frame();
  HWND child = Child(frame, 1, {40, 30, 140, 130}, WS_CHILD | WS_VISIBLE, WS_EX_CLIENTEDGE);
  PumpUntilIdle();
  Log().log.clear();
  Click(child, POINT{5, 7});
  PumpUntilIdle();
  const auto downs = Log().Of(WM_LBUTTONDOWN);
  ASSERT_EQ(downs.size(), 1u);
  EXPECT_EQ(downs[0].window, child);
  EXPECT_EQ(GET_X_LPARAM(downs[0].lParam), 5);
  EXPECT_EQ(GET_Y_LPARAM(downs[0].lParam), 7);
  EXPECT_EQ(downs[0].wParam, static_cast<WPARAM>(MK_LBUTTON));
  const auto ups = Log().Of(WM_LBUTTONUP);
  ASSERT_EQ(ups.size(), 1u);
  EXPECT_EQ(ups[0].wParam, 0u);
  // The edge around the child is its non-client area.
  Log().log.clear();
  POINT edge{-1, -1};
  ClientToScreen(child, &edge);
  ClickScreen(edge);
  PumpUntilIdle();
  ASSERT_EQ(Log().Of(WM_NCLBUTTONDOWN).size(), 1u);
  EXPECT_EQ(Log().Of(WM_NCLBUTTONDOWN)[0].wParam, static_cast<WPARAM>(HTBORDER));
  EXPECT_EQ(GET_X_LPARAM(Log().Of(WM_NCLBUTTONDOWN)[0].lParam), edge.x) << "screen co-ordinates off the client area";
}

TEST_F(WindowsTest, CaptureSendsADragsMovesToTheCapturingWindow) {
  HWND frame = Frame();
  HWND a = Child(frame, 1, {0, 0, 100, 100});
  HWND b = Child(frame, 2, {200, 0, 300, 100});
  PumpUntilIdle();
  Log().handlers[WM_LBUTTONDOWN] = [](HWND h, WPARAM, LPARAM) -> LRESULT {
    SetCapture(h);
    return 0;
  };
  Log().handlers[WM_LBUTTONUP] = [](HWND, WPARAM, LPARAM) -> LRESULT {
    ReleaseCapture();
    return 0;
  };
  Log().log.clear();
  // Pumped step by step, as a real drag: the capture is taken when the press is handled.
  orv::platform::InjectMouseButton(MouseButton::Left, true, [&] {
    POINT p{50, 50};
    ClientToScreen(a, &p);
    return p;
  }());
  PumpUntilIdle();
  EXPECT_EQ(GetCapture(), a);
  POINT over{250, 50};
  ClientToScreen(frame, &over);
  orv::platform::InjectMouseMove(over);
  orv::platform::InjectMouseButton(MouseButton::Left, false, over);
  PumpUntilIdle();
  const auto moves = Log().Of(WM_MOUSEMOVE);
  ASSERT_FALSE(moves.empty());
  for (const Received& m : moves) EXPECT_EQ(m.window, a);
  EXPECT_EQ(GET_X_LPARAM(moves.back().lParam), 250) << "client co-ordinates of the capturing window";
  EXPECT_EQ(moves.back().wParam, static_cast<WPARAM>(MK_LBUTTON));
  EXPECT_TRUE(Log().Of(WM_LBUTTONUP).size() == 1u && Log().Of(WM_LBUTTONUP)[0].window == a);
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(Log().Of(WM_CAPTURECHANGED).size(), 1u);
  Log().log.clear();
  MoveMouse(b, POINT{10, 10});
  PumpUntilIdle();
  ASSERT_EQ(Log().Of(WM_MOUSEMOVE).size(), 1u);
  EXPECT_EQ(Log().Of(WM_MOUSEMOVE)[0].window, b);
  // A whole drag injected before any of it is handled goes the same way: the queue routes each event when it
  // reaches it, after the press took the capture.
  Log().log.clear();
  orv::platform::AdvanceVirtualClock(1000);  // not a double click with the first press
  Drag(a, POINT{50, 50}, POINT{250, 50}, 4);
  PumpUntilIdle();
  ASSERT_EQ(Log().Of(WM_MOUSEMOVE).size(), 5u);
  for (const Received& m : Log().Of(WM_MOUSEMOVE)) EXPECT_EQ(m.window, a);
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(WindowsTest, ASecondClickSoonAndNearIsADoubleClickOnlyForDoubleClickClasses) {
  HWND frame = Frame();
  HWND child = Child(frame, 1, {0, 0, 100, 100});
  PumpUntilIdle();
  Log().log.clear();
  DoubleClick(child, POINT{10, 10});
  PumpUntilIdle();
  EXPECT_EQ(Log().Of(WM_LBUTTONDOWN).size(), 1u);
  EXPECT_EQ(Log().Of(WM_LBUTTONDBLCLK).size(), 1u);
  // Too late: two single clicks.
  Log().log.clear();
  Click(child, POINT{10, 10});
  orv::platform::AdvanceVirtualClock(GetDoubleClickTime() + 1);
  Click(child, POINT{10, 10});
  PumpUntilIdle();
  EXPECT_EQ(Log().Of(WM_LBUTTONDOWN).size(), 2u);
  EXPECT_EQ(Log().Of(WM_LBUTTONDBLCLK).size(), 0u);
  // A class without CS_DBLCLKS gets two presses.
  WNDCLASSA plain{};
  plain.lpfnWndProc = &RecordingProc;
  plain.lpszClassName = "Plain";
  RegisterClassA(&plain);
  HWND p = CreateWindowExA(0, "Plain", "", WS_CHILD | WS_VISIBLE, 150, 0, 50, 50, frame, nullptr, nullptr, nullptr);
  Log().log.clear();
  DoubleClick(p, POINT{5, 5});
  PumpUntilIdle();
  EXPECT_EQ(Log().Of(WM_LBUTTONDOWN).size(), 2u);
  EXPECT_EQ(Log().Of(WM_LBUTTONDBLCLK).size(), 0u);
}

// Clicks carry the time they happened, not the time they are read (a busy machine reads them late, and in bunches):
// a double click read in two parts, a second apart, is one, and two clicks a second apart read at once are two.
TEST_F(WindowsTest, ClicksAreTimedWhenTheyHappenedNotWhenTheyAreRead) {
  HWND frame = Frame();
  HWND child = Child(frame, 1, {0, 0, 100, 100});
  PumpUntilIdle();
  const auto clickAt = [&](DWORD happened) {
    const orv::platform::InputEventTime stamp(happened);
    Click(child, POINT{10, 10});
  };
  orv::platform::AdvanceVirtualClock(GetDoubleClickTime() + 1);
  Log().log.clear();
  const DWORD start = GetTickCount();
  clickAt(start);
  PumpUntilIdle();
  orv::platform::AdvanceVirtualClock(1000);
  clickAt(start + 100);
  PumpUntilIdle();
  EXPECT_EQ(Log().Of(WM_LBUTTONDBLCLK).size(), 1u) << "a double click read late";
  orv::platform::AdvanceVirtualClock(GetDoubleClickTime() + 1);
  Log().log.clear();
  const DWORD later = GetTickCount();
  clickAt(later - 1000);
  clickAt(later);
  PumpUntilIdle();
  EXPECT_EQ(Log().Of(WM_LBUTTONDOWN).size(), 2u);
  EXPECT_EQ(Log().Of(WM_LBUTTONDBLCLK).size(), 0u) << "two clicks a second apart read at once";
  ASSERT_EQ(Log().Of(WM_LBUTTONUP).size(), 2u);
}

// Two clicks within the double-click time make a double click only when the second lands within the double-click
// rectangle around the first (SM_CXDOUBLECLK by SM_CYDOUBLECLK, 4 by 4 pixels): quick clicks at two points, as a
// person or a script places the two ends of an axis, stay two clicks.
TEST_F(WindowsTest, TwoQuickClicksFarApartAreTwoClicks) {
  HWND frame = Frame();
  HWND child = Child(frame, 1, {0, 0, 380, 260});
  PumpUntilIdle();
  ASSERT_EQ(GetSystemMetrics(SM_CXDOUBLECLK), 4);
  ASSERT_EQ(GetSystemMetrics(SM_CYDOUBLECLK), 4);
  const struct {
    POINT second;
    bool isDouble;
  } kCases[] = {
      {{10, 10}, true},  {{12, 8}, true},    {{8, 12}, true},    {{13, 10}, false},
      {{10, 7}, false},  {{310, 10}, false}, {{10, 210}, false}, {{300, 200}, false},
  };
  for (const auto& c : kCases) {
    orv::platform::AdvanceVirtualClock(GetDoubleClickTime() + 1);  // a fresh first click
    Log().log.clear();
    Click(child, POINT{10, 10});
    Click(child, c.second);  // at once, well within the double-click time
    PumpUntilIdle();
    const std::string at = std::to_string(c.second.x) + "," + std::to_string(c.second.y);
    EXPECT_EQ(Log().Of(WM_LBUTTONDOWN).size(), c.isDouble ? 1u : 2u) << at;
    EXPECT_EQ(Log().Of(WM_LBUTTONDBLCLK).size(), c.isDouble ? 1u : 0u) << at;
    EXPECT_EQ(Log().Of(WM_LBUTTONUP).size(), 2u) << at;
  }
  // A third quick click on the spot of a double click starts a new click, not a second double click.
  orv::platform::AdvanceVirtualClock(GetDoubleClickTime() + 1);
  Log().log.clear();
  for (int i = 0; i < 3; ++i) Click(child, POINT{10, 10});
  PumpUntilIdle();
  EXPECT_EQ(Log().Of(WM_LBUTTONDOWN).size(), 2u);
  EXPECT_EQ(Log().Of(WM_LBUTTONDBLCLK).size(), 1u);
}

// A click on a window that lets the point through (a tool tip shown under the pointer) reaches the window behind it,
// even when that is another top-level window, instead of being lost.
TEST_F(WindowsTest, AClickOnATipReachesTheWindowBehindIt) {
  HWND frame = Frame();
  HWND child = Child(frame, 1, {0, 0, 380, 260});
  WNDCLASSA tipClass{};
  tipClass.lpfnWndProc = [](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
    if (message == WM_NCHITTEST) return HTTRANSPARENT;
    return RecordingProc(window, message, wParam, lParam);
  };
  tipClass.lpszClassName = "PassingTip";
  ASSERT_NE(RegisterClassA(&tipClass), 0);
  POINT corner{20, 20};
  ClientToScreen(child, &corner);
  HWND tip = CreateWindowExA(WS_EX_TOPMOST, "PassingTip", "tip", WS_POPUP | WS_VISIBLE, corner.x, corner.y, 80, 20,
                             frame, nullptr, nullptr, nullptr);
  ASSERT_NE(tip, nullptr);
  PumpUntilIdle();
  ASSERT_EQ(WindowFromPoint(POINT{corner.x + 5, corner.y + 5}), tip);
  Log().log.clear();
  Click(child, POINT{25, 25});
  PumpUntilIdle();
  const auto downs = Log().Of(WM_LBUTTONDOWN);
  ASSERT_EQ(downs.size(), 1u) << "the click was lost";
  EXPECT_EQ(downs[0].window, child);
  EXPECT_EQ(GET_X_LPARAM(downs[0].lParam), 25);
  EXPECT_EQ(GET_Y_LPARAM(downs[0].lParam), 25);
  ASSERT_EQ(Log().Of(WM_LBUTTONUP).size(), 1u);
  EXPECT_EQ(Log().Of(WM_LBUTTONUP)[0].window, child);
  // Where nothing of the program lies behind the tip, the click goes nowhere.
  SetWindowPos(tip, nullptr, 900, 900, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  PumpUntilIdle();
  Log().log.clear();
  ClickScreen(POINT{905, 905});
  PumpUntilIdle();
  EXPECT_TRUE(Log().Of(WM_LBUTTONDOWN).empty());
  DestroyWindow(tip);
}

TEST_F(WindowsTest, ADoubleClickOnTheCaptionMaximizesThroughSysCommand) {
  HWND frame = Frame();
  PumpUntilIdle();
  RECT r;
  GetWindowRect(frame, &r);
  const POINT caption{r.left + 60, r.top + GetSystemMetrics(SM_CYFRAME) + 5};
  ClickScreen(caption);
  ClickScreen(caption);
  PumpUntilIdle();
  ASSERT_EQ(Log().Of(WM_NCLBUTTONDBLCLK).size(), 1u);
  EXPECT_EQ(Log().Of(WM_NCLBUTTONDBLCLK)[0].wParam, static_cast<WPARAM>(HTCAPTION));
  EXPECT_TRUE(IsZoomed(frame));
}

TEST_F(WindowsTest, APopupShownWithoutActivationLeavesTheFrameActive) {
  HWND frame = Frame();
  PumpUntilIdle();
  EXPECT_EQ(GetActiveWindow(), frame);
  struct Case {
    DWORD exStyle;
    int show;
  };
  for (const Case& c : {Case{0, SW_SHOWNOACTIVATE}, Case{0, SW_SHOWNA}, Case{WS_EX_TOOLWINDOW, SW_SHOW}}) {
    HWND popup = CreateWindowExA(c.exStyle, "Recorder", "", WS_POPUP | WS_BORDER, 120, 120, 80, 40, frame, nullptr,
                                 nullptr, nullptr);
    Log().log.clear();
    ShowWindow(popup, c.show);
    PumpUntilIdle();
    EXPECT_TRUE(IsWindowVisible(popup));
    EXPECT_EQ(GetActiveWindow(), frame) << "show command " << c.show;
    EXPECT_TRUE(Log().Of(WM_ACTIVATE).empty());
    // A popup that answers MA_NOACTIVATE keeps the frame active when clicked too.
    Log().handlers[WM_MOUSEACTIVATE] = [](HWND, WPARAM, LPARAM) -> LRESULT { return MA_NOACTIVATE; };
    Click(popup, POINT{5, 5});
    PumpUntilIdle();
    EXPECT_EQ(GetActiveWindow(), frame);
    EXPECT_EQ(Log().Of(WM_LBUTTONDOWN).size(), 1u);
    Log().handlers.erase(WM_MOUSEACTIVATE);
    if (c.exStyle & WS_EX_TOOLWINDOW) {
      orv::platform::AdvanceVirtualClock(1000);
      Click(popup, POINT{5, 5});
      PumpUntilIdle();
      EXPECT_EQ(GetActiveWindow(), frame) << "an owned tool window is clicked without activation by default";
    }
    DestroyWindow(popup);
    EXPECT_EQ(GetActiveWindow(), frame);
  }
}

TEST_F(WindowsTest, ActivationAndFocusSendTheirMessagesInOrder) {
  HWND a = Frame("A");
  HWND edit = Child(a, 1, {0, 0, 50, 20});
  HWND b = Frame("B");
  PumpUntilIdle();
  EXPECT_EQ(GetActiveWindow(), b);
  EXPECT_EQ(GetFocus(), b) << "DefWindowProc gives the activated window the focus";
  Log().log.clear();
  SetFocus(edit);
  const auto order = Log().Only({WM_NCACTIVATE, WM_ACTIVATE, WM_KILLFOCUS, WM_SETFOCUS});
  const std::vector<std::pair<HWND, UINT>> expected = {{b, WM_NCACTIVATE}, {b, WM_ACTIVATE},   {a, WM_NCACTIVATE},
                                                       {a, WM_ACTIVATE},   {b, WM_KILLFOCUS},  {a, WM_SETFOCUS},
                                                       {a, WM_KILLFOCUS},  {edit, WM_SETFOCUS}};
  EXPECT_EQ(order, expected);
  EXPECT_EQ(GetActiveWindow(), a);
  EXPECT_EQ(GetFocus(), edit);
  DestroyWindow(a);
  EXPECT_EQ(GetActiveWindow(), b);
}

// Keys typed at once after a click go where the click puts the focus, even when the click and the keys all arrive
// before the program has handled any of them (a fast typist, or a script at xdotool's pace): a key behind a click
// takes its window when the queue reaches it.
TEST_F(WindowsTest, KeysTypedRightAfterAClickGoWhereTheClickPutTheFocus) {
  HWND frame = Frame();
  HWND first = Child(frame, 1, {0, 0, 100, 20});
  HWND second = Child(frame, 2, {0, 40, 100, 60});
  PumpUntilIdle();
  SetFocus(first);
  Log().handlers[WM_LBUTTONDOWN] = [](HWND h, WPARAM, LPARAM) -> LRESULT {
    SetFocus(h);
    return 0;
  };
  Log().log.clear();
  Click(second, POINT{5, 5});
  PressKey('A');
  PressKey(VK_END);
  PumpUntilIdle();
  const auto downs = Log().Of(WM_KEYDOWN);
  ASSERT_EQ(downs.size(), 2u);
  for (const Received& k : downs) EXPECT_EQ(k.window, second) << "a key went to the focus before the click";
  ASSERT_EQ(Log().Of(WM_KEYUP).size(), 2u);
  EXPECT_EQ(Log().Of(WM_KEYUP)[1].window, second);
  ASSERT_EQ(Log().Of(WM_CHAR).size(), 1u);
  EXPECT_EQ(Log().Of(WM_CHAR)[0].window, second);
  Log().handlers.erase(WM_LBUTTONDOWN);
}

TEST_F(WindowsTest, KeysGoToTheFocusWithRepeatAndTransitionBits) {
  HWND frame = Frame();
  PumpUntilIdle();
  Log().log.clear();
  KeyDown('A');
  KeyDown('A');
  KeyUp('A');
  PumpUntilIdle();
  const auto downs = Log().Of(WM_KEYDOWN);
  ASSERT_EQ(downs.size(), 2u);
  EXPECT_EQ(downs[0].window, frame);
  const DWORD first = static_cast<DWORD>(downs[0].lParam), second = static_cast<DWORD>(downs[1].lParam);
  EXPECT_EQ(first & 0xFFFF, 1u) << "repeat count";
  EXPECT_EQ((first >> 16) & 0xFF, 0x1Eu) << "scan code of A";
  EXPECT_EQ(first & (1u << 30), 0u);
  EXPECT_NE(second & (1u << 30), 0u) << "previous state: already down";
  const DWORD up = static_cast<DWORD>(Log().Of(WM_KEYUP)[0].lParam);
  EXPECT_NE(up & (1u << 31), 0u);
  EXPECT_NE(up & (1u << 30), 0u);
}

TEST_F(WindowsTest, TypingGivesCharactersOfTheTurkishQLayout) {
  Frame();
  PumpUntilIdle();
  Log().log.clear();
  TypeText("aIıiİşğüöçŞ1!@\\");
  PressKeys({VK_CONTROL}, 'C');
  PumpUntilIdle();
  std::string chars;
  for (const Received& r : Log().Of(WM_CHAR)) chars += static_cast<char>(r.wParam);
  EXPECT_EQ(chars, std::string("aIıiİşğüöçŞ1!@\\") + '\x03');
}

TEST_F(WindowsTest, KeyStateFollowsTheQueueAndAsyncStateFollowsTheInput) {
  Frame();
  PumpUntilIdle();
  KeyDown(VK_SHIFT);
  EXPECT_LT(GetAsyncKeyState(VK_SHIFT), 0);
  EXPECT_GE(GetKeyState(VK_SHIFT), 0) << "not yet taken from the queue";
  PumpUntilIdle();
  EXPECT_LT(GetKeyState(VK_SHIFT), 0);
  BYTE state[256];
  GetKeyboardState(state);
  EXPECT_TRUE(state[VK_SHIFT] & 0x80);
  KeyUp(VK_SHIFT);
  PressKey(VK_CAPITAL);
  PumpUntilIdle();
  EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, 1) << "toggled";
}

// A key let go without a message (the keyboard gone to another program while Shift was held) still holds for the
// keys queued before, which were typed with it, and no longer for those after.
TEST_F(WindowsTest, AKeyLetGoWithoutAMessageStillHoldsForTheKeysQueuedBeforeIt) {
  Frame();
  PumpUntilIdle();
  KeyDown(VK_SHIFT);
  PumpUntilIdle();
  Log().log.clear();
  PressKey('A');
  orv::platform::SetAsyncKeyState(VK_SHIFT, false);
  orv::platform::QueueKeyStateChange(VK_SHIFT, false);
  EXPECT_LT(GetKeyState(VK_SHIFT), 0) << "let go before the key typed with it is taken";
  PumpUntilIdle();
  EXPECT_GE(GetKeyState(VK_SHIFT), 0);
  PressKey('A');
  PumpUntilIdle();
  std::string chars;
  for (const Received& r : Log().Of(WM_CHAR)) chars += static_cast<char>(r.wParam);
  EXPECT_EQ(chars, "Aa");
  // With nothing queued the change is at once.
  orv::platform::QueueKeyStateChange(VK_CONTROL, true);
  EXPECT_LT(GetKeyState(VK_CONTROL), 0);
  orv::platform::QueueKeyStateChange(VK_CONTROL, false);
}

TEST_F(WindowsTest, AKeyReleasedToAWindowThatIsDestroyedMeanwhileIsNotLeftHeld) {
  HWND frame = Frame();
  PumpUntilIdle();
  KeyDown(VK_CONTROL);
  PumpUntilIdle();
  ASSERT_LT(GetKeyState(VK_CONTROL), 0);
  KeyUp(VK_CONTROL);
  DestroyWindow(frame);
  PumpUntilIdle();
  EXPECT_GE(GetKeyState(VK_CONTROL), 0);
}

TEST_F(WindowsTest, KeyNamesAndScanCodes) {
  struct Case {
    int vk;
    bool extended;
    const char* name;
  };
  const Case cases[] = {{VK_ESCAPE, false, "Esc"},     {VK_F5, false, "F5"},       {'A', false, "A"},
                        {VK_OEM_7, false, "İ"},        {VK_OEM_1, false, "Ş"},     {VK_DELETE, true, "Delete"},
                        {VK_DELETE, false, "Num Del"}, {VK_SPACE, false, "Space"}, {VK_NEXT, true, "Page Down"}};
  for (const Case& c : cases) {
    const UINT scan = MapVirtualKeyA(static_cast<UINT>(c.vk), MAPVK_VK_TO_VSC);
    char name[64];
    GetKeyNameTextA(static_cast<LONG>((scan << 16) | (c.extended ? (1u << 24) : 0u)), name, sizeof(name));
    EXPECT_STREQ(name, c.name) << "key " << c.vk;
  }
  EXPECT_EQ(MapVirtualKeyA(0x1E, MAPVK_VSC_TO_VK), static_cast<UINT>('A'));
  EXPECT_EQ(MapVirtualKeyA('Q', MAPVK_VK_TO_CHAR), static_cast<UINT>('Q'));
}

// The frame answers WM_MENUCHAR with 0xFFFF0002 when its own menu bar takes the letter: no beep follows.
TEST_F(WindowsTest, AltAndALetterReachTheFrameAsMenuCharWithoutABeep) {
  HWND frame = Frame();
  HWND view = Child(frame, 1, {0, 0, 100, 100});
  PumpUntilIdle();
  SetFocus(view);
  Log().handlers[WM_MENUCHAR] = [](HWND, WPARAM, LPARAM) -> LRESULT { return static_cast<LRESULT>(0xFFFF0002u); };
  Log().log.clear();
  PressKeys({VK_MENU}, 'F');
  PumpUntilIdle();
  ASSERT_EQ(Log().Of(WM_SYSKEYDOWN).size(), 2u);
  EXPECT_EQ(Log().Of(WM_SYSKEYDOWN)[1].window, view);
  ASSERT_EQ(Log().Of(WM_SYSCHAR).size(), 1u);
  const auto commands = Log().Of(WM_SYSCOMMAND);
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].window, frame);
  EXPECT_EQ(commands[0].wParam, static_cast<WPARAM>(SC_KEYMENU));
  const auto menuChars = Log().Of(WM_MENUCHAR);
  ASSERT_EQ(menuChars.size(), 1u);
  EXPECT_EQ(menuChars[0].window, frame);
  EXPECT_EQ(LOWORD(menuChars[0].wParam), 'f');
  EXPECT_TRUE(Headless().Beeps().empty());
  // Left to DefWindowProc, the letter beeps.
  Log().handlers.erase(WM_MENUCHAR);
  PressKeys({VK_MENU}, 'X');
  PumpUntilIdle();
  EXPECT_EQ(Headless().Beeps().size(), 1u);
}

TEST_F(WindowsTest, AltAloneAndF10EnterTheMenuThroughKeyMenu) {
  HWND frame = Frame();
  PumpUntilIdle();
  Log().log.clear();
  PressKey(VK_MENU);
  PressKey(VK_F10);
  PumpUntilIdle();
  const auto commands = Log().Of(WM_SYSCOMMAND);
  ASSERT_EQ(commands.size(), 2u);
  for (const Received& c : commands) {
    EXPECT_EQ(c.window, frame);
    EXPECT_EQ(c.wParam, static_cast<WPARAM>(SC_KEYMENU));
    EXPECT_EQ(c.lParam, 0);
  }
  EXPECT_TRUE(Headless().Beeps().empty());
}

TEST_F(WindowsTest, TheWheelGoesToTheFocusAndUpToTheParentsUntilOneTakesIt) {
  HWND frame = Frame();
  HWND view = Child(frame, 1, {0, 0, 100, 100});
  PumpUntilIdle();
  SetFocus(view);
  Log().log.clear();
  orv::platform::InjectMouseWheel(-WHEEL_DELTA, POINT{300, 300});
  PumpUntilIdle();
  const auto wheels = Log().Of(WM_MOUSEWHEEL);
  ASSERT_EQ(wheels.size(), 2u);
  EXPECT_EQ(wheels[0].window, view);
  EXPECT_EQ(wheels[1].window, frame) << "DefWindowProc passes it to the parent";
  EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(wheels[0].wParam), -WHEEL_DELTA);
  EXPECT_EQ(GET_X_LPARAM(wheels[0].lParam), 300) << "screen co-ordinates";
}

TEST_F(WindowsTest, TrackMouseEventPostsMouseLeaveWhenThePointerLeaves) {
  HWND frame = Frame();
  HWND child = Child(frame, 1, {0, 0, 50, 50});
  PumpUntilIdle();
  MoveMouse(child, POINT{10, 10});
  PumpUntilIdle();
  TRACKMOUSEEVENT tme{sizeof(tme), TME_LEAVE, child, 0};
  ASSERT_TRUE(TrackMouseEvent(&tme));
  Log().log.clear();
  MoveMouse(frame, POINT{200, 200});
  PumpUntilIdle();
  const auto leaves = Log().Of(WM_MOUSELEAVE);
  ASSERT_EQ(leaves.size(), 1u);
  EXPECT_EQ(leaves[0].window, child);
}

TEST_F(WindowsTest, CloseButtonAndSysCommandCloseDestroyTheWindow) {
  HWND frame = Frame();
  PumpUntilIdle();
  RECT r;
  GetWindowRect(frame, &r);
  const POINT close{r.right - GetSystemMetrics(SM_CXFRAME) - 8, r.top + GetSystemMetrics(SM_CYFRAME) + 8};
  EXPECT_EQ(SendMessageA(frame, WM_NCHITTEST, 0, MAKELPARAM(close.x, close.y)), HTCLOSE);
  ClickScreen(close);
  PumpUntilIdle();
  EXPECT_EQ(Log().Of(WM_CLOSE).size(), 1u);
  EXPECT_FALSE(IsWindow(frame));
}

TEST_F(WindowsTest, ClicksOnTheStandardScrollBarSendEveryScrollCode) {
  HWND frame = Frame("F", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_VSCROLL, {100, 100, 400, 400});
  SCROLLINFO si{sizeof(si), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 10, 20, 0};
  SetScrollInfo(frame, SB_VERT, &si, TRUE);
  PumpUntilIdle();
  RECT client;
  GetClientRect(frame, &client);
  POINT origin{client.right, 0};
  ClientToScreen(frame, &origin);
  const int x = origin.x + 8;
  const int top = origin.y, bottom = origin.y + client.bottom;
  struct Case {
    int y;
    int code;
  };
  const Case cases[] = {
      {top + 4, SB_LINEUP}, {bottom - 4, SB_LINEDOWN}, {top + 20, SB_PAGEUP}, {bottom - 30, SB_PAGEDOWN}};
  for (const Case& c : cases) {
    Log().log.clear();
    ClickScreen(POINT{x, c.y});
    PumpUntilIdle();
    const auto scrolls = Log().Of(WM_VSCROLL);
    ASSERT_EQ(scrolls.size(), 2u) << "code " << c.code;
    EXPECT_EQ(LOWORD(scrolls[0].wParam), c.code);
    EXPECT_EQ(LOWORD(scrolls[1].wParam), SB_ENDSCROLL);
    orv::platform::AdvanceVirtualClock(1000);  // no double clicks between cases
  }
  EXPECT_EQ(GetScrollPos(frame, SB_VERT), 20) << "the window moves the thumb, not the bar";
  // Dragging the thumb: tracking positions, then the final position.
  const int range = client.bottom - 2 * 16;
  const int thumbLength = range * 10 / 100;
  const int thumbTop = top + 16 + (range - thumbLength) * 20 / 90;
  Log().log.clear();
  orv::platform::InjectMouseButton(MouseButton::Left, true, POINT{x, thumbTop + 2});
  orv::platform::InjectMouseMove(POINT{x, thumbTop + 2 + (range - thumbLength) / 2});
  orv::platform::InjectMouseButton(MouseButton::Left, false, POINT{x, thumbTop + 2 + (range - thumbLength) / 2});
  PumpUntilIdle();
  const auto scrolls = Log().Of(WM_VSCROLL);
  ASSERT_EQ(scrolls.size(), 3u);
  EXPECT_EQ(LOWORD(scrolls[0].wParam), SB_THUMBTRACK);
  EXPECT_EQ(LOWORD(scrolls[1].wParam), SB_THUMBPOSITION);
  EXPECT_NEAR(HIWORD(scrolls[1].wParam), 65, 1) << "half the track further on";
  EXPECT_EQ(LOWORD(scrolls[2].wParam), SB_ENDSCROLL);
}

TEST_F(WindowsTest, DraggingTheCaptionMovesAndDraggingTheFrameSizesTheWindow) {
  HWND frame = Frame("F", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {100, 100, 500, 400});
  PumpUntilIdle();
  const int border = GetSystemMetrics(SM_CXFRAME);
  auto drag = [](POINT from, POINT to) {
    orv::platform::InjectMouseButton(MouseButton::Left, true, from);
    orv::platform::InjectMouseMove(POINT{(from.x + to.x) / 2, (from.y + to.y) / 2});
    orv::platform::InjectMouseMove(to);
    orv::platform::InjectMouseButton(MouseButton::Left, false, to);
    PumpUntilIdle();
  };
  drag(POINT{200, 100 + border + 5}, POINT{230, 100 + border + 45});
  RECT r;
  GetWindowRect(frame, &r);
  EXPECT_EQ(r.left, 130);
  EXPECT_EQ(r.top, 140);
  EXPECT_EQ(r.right - r.left, 400);
  EXPECT_EQ(Log().Of(WM_ENTERSIZEMOVE).size(), 1u);
  EXPECT_EQ(Log().Of(WM_EXITSIZEMOVE).size(), 1u);
  orv::platform::AdvanceVirtualClock(1000);
  // The right edge, half-way down: wider by 50; then far to the left: no narrower than the minimum track size.
  Log().log.clear();
  drag(POINT{r.right - 2, r.top + 150}, POINT{r.right + 48, r.top + 150});
  GetWindowRect(frame, &r);
  EXPECT_EQ(r.right - r.left, 450);
  EXPECT_FALSE(Log().Of(WM_SIZING).empty());
  orv::platform::AdvanceVirtualClock(1000);
  drag(POINT{r.right - 2, r.top + 150}, POINT{r.left - 300, r.top + 150});
  GetWindowRect(frame, &r);
  EXPECT_EQ(r.right - r.left, GetSystemMetrics(SM_CXMINTRACK));
}

}  // namespace
