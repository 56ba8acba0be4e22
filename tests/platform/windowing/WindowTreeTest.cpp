// Windows: classes, creation and its messages, the destroy order, the tree and z-order, positions and window data.
#include <gtest/gtest.h>

#include "Recorder.h"

namespace {

// Exercises the window manager from class registration to destruction, through the calls a program
// would make. Most tests build a small tree of recording windows with the fixture, clear the log
// so that creation messages don't count, make one change, and then compare the logged messages or
// the state the query functions report. Handlers put into the log's map replace the default answer
// for one message and stay until the fixture resets the recorder. Handles, classes and z-order are
// shared by the whole window system, so a test counts on starting without windows left from
// another.
TEST_F(WindowsTest, ClassesAreFoundWhateverTheCaseAndKeepTheirFields) {
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = &RecordingProc;
  wc.cbClsExtra = 8;
  wc.hIconSm = reinterpret_cast<HICON>(7);
  wc.lpszClassName = "Other";
  const ATOM atom = RegisterClassExA(&wc);
  ASSERT_NE(atom, 0);
  EXPECT_GE(atom, 0xC000);
  EXPECT_EQ(RegisterClassExA(&wc), 0) << "a class is registered once";
  WNDCLASSA info{};
  ASSERT_TRUE(GetClassInfoA(nullptr, "OTHER", &info));
  EXPECT_EQ(info.lpfnWndProc, &RecordingProc);
  // The atom stands in for the class name, so this also shows that both lead to the same class.
  HWND w = CreateWindowExA(0, MAKEINTATOM(atom), "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(GetClassLongPtrA(w, GCLP_HICONSM), static_cast<ULONG_PTR>(7));
  // Negative indexes reach the fields of the class, while indexes from 0 up are byte offsets into
  // its extra memory. The 8 bytes asked for in cbClsExtra hold exactly one 64-bit value at offset
  // 0.
  SetClassLongPtrA(w, 0, 0x1234);
  EXPECT_EQ(GetClassLongPtrA(w, 0), 0x1234u);
  EXPECT_EQ(GetClassLongA(w, GCW_ATOM), atom);
  EXPECT_EQ(CreateWindowExA(0, "Missing", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CANNOT_FIND_WND_CLASS));
}

TEST_F(WindowsTest, CreationSendsNcCreateThenCreateWithTheCreateStruct) {
  std::string seen;
  // The handler holds `seen` by reference and stays installed until TearDown, so no window may be
  // created once this test's locals are gone. It returns 0 to let the creation go on.
  Log().handlers[WM_CREATE] = [&](HWND, WPARAM, LPARAM l) {
    seen = reinterpret_cast<CREATESTRUCTA*>(l)->lpszName;
    return 0;
  };
  HWND w = Frame("Başlık");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(seen, "Başlık");
  const auto order = Log().Only({WM_GETMINMAXINFO, WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SHOWWINDOW});
  // Stops the test before the indexing below could run past the end. Further messages may follow
  // the first five, which are the ones checked by position.
  ASSERT_GE(order.size(), 5u);
  EXPECT_EQ(order[0].second, static_cast<UINT>(WM_GETMINMAXINFO));
  EXPECT_EQ(order[1].second, static_cast<UINT>(WM_NCCREATE));
  EXPECT_EQ(order[2].second, static_cast<UINT>(WM_NCCALCSIZE));
  EXPECT_EQ(order[3].second, static_cast<UINT>(WM_CREATE));
  EXPECT_EQ(order[4].second, static_cast<UINT>(WM_SHOWWINDOW));
  char text[32];
  // Six letters give a length of 6 because the text is held at one byte a letter; the terminating
  // zero is not counted.
  EXPECT_EQ(GetWindowTextA(w, text, sizeof(text)), 6);
  EXPECT_STREQ(text, "Başlık");
}

// A window that refuses WM_CREATE has already had WM_NCCREATE, so it must still get WM_NCDESTROY,
// once, to release what it set up. No other window exists in this test, so an empty top level
// proves that nothing is left behind.
TEST_F(WindowsTest, MinusOneFromCreateFailsTheCreationAndDestroysTheWindow) {
  Log().handlers[WM_CREATE] = [](HWND, WPARAM, LPARAM) -> LRESULT { return -1; };
  EXPECT_EQ(Frame(), nullptr);
  EXPECT_EQ(Log().Of(WM_NCDESTROY).size(), 1u);
  EXPECT_EQ(GetTopWindow(nullptr), nullptr);
}

// Windows sends WM_DESTROY to a window before its children (front to back, depth first) and WM_NCDESTROY to the
// children before the window.
TEST_F(WindowsTest, DestroyGoesParentFirstForDestroyAndChildrenFirstForNcDestroy) {
  HWND frame = Frame();
  HWND a = Child(frame, 1, {0, 0, 50, 50});
  HWND b = Child(frame, 2, {60, 0, 110, 50});
  // Created after b but expected before it in both passes, which tells a walk down the tree from
  // one in creation order.
  HWND a1 = Child(a, 3, {0, 0, 10, 10});
  Log().log.clear();
  ASSERT_TRUE(DestroyWindow(frame));
  const auto order = Log().Only({WM_DESTROY, WM_NCDESTROY});
  const std::vector<std::pair<HWND, UINT>> expected = {{frame, WM_DESTROY}, {a, WM_DESTROY},      {a1, WM_DESTROY},
                                                       {b, WM_DESTROY},     {a1, WM_NCDESTROY},   {a, WM_NCDESTROY},
                                                       {b, WM_NCDESTROY},   {frame, WM_NCDESTROY}};
  EXPECT_EQ(order, expected);
  for (HWND h : {frame, a, b, a1}) EXPECT_FALSE(IsWindow(h));
}

TEST_F(WindowsTest, OwnedWindowsAreDestroyedBeforeTheirOwner) {
  HWND frame = Frame();
  // With WS_POPUP the window passed as parent becomes the owner instead. The popup is a top-level
  // window, yet GetParent reports its owner.
  HWND popup =
      CreateWindowExA(WS_EX_TOOLWINDOW, "Recorder", "", WS_POPUP, 0, 0, 10, 10, frame, nullptr, nullptr, nullptr);
  EXPECT_EQ(GetWindow(popup, GW_OWNER), frame);
  EXPECT_EQ(GetParent(popup), frame);
  Log().log.clear();
  // Unlike a child, which gets WM_DESTROY after its parent, an owned window is gone before its
  // owner hears of its own destruction.
  DestroyWindow(frame);
  const auto order = Log().Only({WM_DESTROY});
  ASSERT_EQ(order.size(), 2u);
  EXPECT_EQ(order[0].first, popup);
  EXPECT_EQ(order[1].first, frame);
}

// Repeatable handles let two runs of the same calls be compared value by value. The windows must
// be created in the same order each time, since the order decides which handle each one gets.
TEST_F(WindowsTest, TheSameCallsGiveTheSameHandlesAndFreedHandlesAreReusedLowestFirst) {
  auto run = [this] {
    std::vector<HWND> handles;
    HWND f = Frame();
    handles.push_back(f);
    handles.push_back(Child(f, 1, {0, 0, 10, 10}));
    handles.push_back(Child(f, 2, {0, 0, 10, 10}));
    return handles;
  };
  const std::vector<HWND> first = run();
  // Destroying the frame takes both children with it and frees all three handles. The second run
  // gets them back in the original order, which lowest-first reuse gives whatever order they were
  // freed in.
  DestroyWindow(first[0]);
  const std::vector<HWND> second = run();
  EXPECT_EQ(first, second);
  // The reset drops the windows of the second run and the registered classes as well, so the class
  // has to be registered again before anything can be created.
  orv::platform::ResetWindowSystem();
  RegisterRecorderClass();
  EXPECT_EQ(run(), first);
}

TEST_F(WindowsTest, NewChildrenGoToTheBottomAndWindowFromPointFindsTheTopmostDeepest) {
  HWND frame = Frame("F", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN);
  // The two children overlap from (50, 50) to (110, 110), so the point (60, 60) lies in both and
  // the z-order alone decides which is found.
  HWND back = Child(frame, 1, {10, 10, 110, 110});
  HWND front = Child(frame, 2, {50, 50, 150, 150});
  // Created first means on top: GW_CHILD gives the first created.
  EXPECT_EQ(GetWindow(frame, GW_CHILD), back);
  EXPECT_EQ(GetWindow(back, GW_HWNDNEXT), front);
  POINT overlap{60, 60};
  ClientToScreen(frame, &overlap);
  EXPECT_EQ(WindowFromPoint(overlap), back);
  SetWindowPos(front, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(GetTopWindow(frame), front);
  EXPECT_EQ(WindowFromPoint(overlap), front);
  SetWindowPos(front, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(WindowFromPoint(overlap), back);
  // Hiding leaves the z-order as it is, but a hidden window is passed over in the search, so the
  // one beneath it is found.
  ShowWindow(back, SW_HIDE);
  EXPECT_EQ(WindowFromPoint(overlap), front);
  EXPECT_EQ(ChildWindowFromPointEx(frame, POINT{60, 60}, CWP_SKIPINVISIBLE), front);
  // (5, 5) is inside the frame's client area but in neither child, so the answer is the parent
  // itself, not null.
  EXPECT_EQ(ChildWindowFromPoint(frame, POINT{5, 5}), frame);
  POINT outside{2000, 2000};
  EXPECT_EQ(WindowFromPoint(outside), nullptr);
}

TEST_F(WindowsTest, TopmostWindowsStayInFrontOfOthers) {
  HWND a = Frame("A");
  HWND b = Frame("B");
  SetWindowPos(a, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  EXPECT_EQ(GetTopWindow(nullptr), a);
  EXPECT_TRUE(GetWindowLongA(a, GWL_EXSTYLE) & WS_EX_TOPMOST);
  // HWND_TOP raises a window only as far as the front of its own group. As b is not topmost, it
  // stays behind a.
  SetWindowPos(b, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(GetTopWindow(nullptr), a);
  // HWND_NOTOPMOST is what takes the extended style away again; the other z-order moves in this
  // test leave it alone.
  SetWindowPos(a, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  EXPECT_FALSE(GetWindowLongA(a, GWL_EXSTYLE) & WS_EX_TOPMOST);
}

TEST_F(WindowsTest, OwnedWindowsStayInFrontOfTheirOwner) {
  HWND frame = Frame("F");
  HWND bar = CreateWindowExA(WS_EX_TOOLWINDOW, "Recorder", "", WS_POPUP | WS_CAPTION | WS_VISIBLE, 150, 150, 100, 50,
                             frame, nullptr, nullptr, nullptr);
  HWND other = Frame("G");
  // Creating a visible frame activates it and brings it to the front, past both the first frame
  // and its tool window.
  EXPECT_EQ(GetActiveWindow(), other);
  EXPECT_EQ(GetTopWindow(nullptr), other);
  // Activating the owner raises its owned window too and keeps it in front, so the order from the
  // top is bar, frame, other.
  SetActiveWindow(frame);
  EXPECT_EQ(GetTopWindow(nullptr), bar);
  EXPECT_EQ(GetWindow(bar, GW_HWNDNEXT), frame);
  EXPECT_EQ(GetActiveWindow(), frame);
  POINT p{160, 160};
  EXPECT_EQ(WindowFromPoint(p), bar);
  ShowWindow(frame, SW_MINIMIZE);
  EXPECT_FALSE(IsWindowVisible(bar)) << "a minimized owner hides its owned windows";
  ShowWindow(frame, SW_RESTORE);
  EXPECT_TRUE(IsWindowVisible(bar));
  const auto shows = Log().Of(WM_SHOWWINDOW);
  ASSERT_GE(shows.size(), 2u);
  // The last two WM_SHOWWINDOW messages both go to the bar: the one that hid it when its owner was
  // minimized, then the one that showed it again on restore. Counting from the end skips those
  // sent at creation.
  EXPECT_EQ(shows[shows.size() - 2].lParam, SW_PARENTCLOSING);
}

TEST_F(WindowsTest, FrameMetricsMatchAdjustWindowRectAndCoordinatesMapThroughTheTree) {
  HWND frame = Frame("F", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {100, 100, 500, 400});
  RECT client;
  GetClientRect(frame, &client);
  // Adjusting the client size must lead back to the size asked for at creation: 500 - 100 = 400
  // wide and 400 - 100 = 300 high.
  RECT adjusted = client;
  AdjustWindowRect(&adjusted, WS_OVERLAPPEDWINDOW, FALSE);
  EXPECT_EQ(adjusted.right - adjusted.left, 400);
  EXPECT_EQ(adjusted.bottom - adjusted.top, 300);
  HWND child = Child(frame, 5, {20, 30, 120, 80}, WS_CHILD | WS_VISIBLE, WS_EX_CLIENTEDGE);
  RECT cr;
  GetClientRect(child, &cr);
  // The client edge takes 2 pixels on each side, so 100 x 50 leaves 96 x 46.
  EXPECT_EQ(cr.right, 96);
  EXPECT_EQ(cr.bottom, 46);
  POINT p{0, 0};
  ClientToScreen(child, &p);
  POINT frameOrigin{0, 0};
  ClientToScreen(frame, &frameOrigin);
  // The child's client area starts at its position plus the edge: 20 + 2 = 22 across and 30 + 2 =
  // 32 down.
  EXPECT_EQ(p.x, frameOrigin.x + 22);
  EXPECT_EQ(p.y, frameOrigin.y + 32);
  POINT q{5, 5};
  // Mapping adds the same offset: (5, 5) becomes (5 + 22, 5 + 32) = (27, 37).
  MapWindowPoints(child, frame, &q, 1);
  EXPECT_EQ(q.x, 27);
  EXPECT_EQ(q.y, 37);
  EXPECT_EQ(GetDlgItem(frame, 5), child);
  EXPECT_EQ(GetDlgCtrlID(child), 5);
  EXPECT_TRUE(IsChild(frame, child));
}

TEST_F(WindowsTest, SetWindowPosSendsChangingChangedMoveAndSize) {
  HWND frame = Frame();
  HWND child = Child(frame, 1, {0, 0, 50, 50});
  Log().log.clear();
  // Position and size both change here, so the whole sequence is sent. WM_MOVE and WM_SIZE come
  // out of the default handling of WM_WINDOWPOSCHANGED; a procedure that answers that message
  // itself no longer gets them.
  MoveWindow(child, 10, 20, 60, 70, TRUE);
  const auto order = Log().Only({WM_WINDOWPOSCHANGING, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE});
  const std::vector<std::pair<HWND, UINT>> expected = {{child, WM_WINDOWPOSCHANGING},
                                                       {child, WM_NCCALCSIZE},
                                                       {child, WM_WINDOWPOSCHANGED},
                                                       {child, WM_MOVE},
                                                       {child, WM_SIZE}};
  EXPECT_EQ(order, expected);
  // WM_SIZE carries the client size. It equals the window size, 60 x 70, only because this child
  // has no border.
  const Received size = Log().Of(WM_SIZE).back();
  EXPECT_EQ(LOWORD(size.lParam), 60);
  EXPECT_EQ(HIWORD(size.lParam), 70);
  Log().log.clear();
  SetWindowPos(child, nullptr, 30, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  EXPECT_EQ(Log().Of(WM_SIZE).size(), 0u) << "a move alone sends no WM_SIZE";
  EXPECT_EQ(Log().Of(WM_MOVE).size(), 1u);
}

TEST_F(WindowsTest, ASizableWindowKeepsWithinItsTrackSizes) {
  HWND frame = Frame();
  // 10 x 10 is below the system minimum, so the window ends up at the minimum instead and the call
  // does not fail.
  MoveWindow(frame, 0, 0, 10, 10, TRUE);
  RECT r;
  GetWindowRect(frame, &r);
  EXPECT_EQ(r.right - r.left, GetSystemMetrics(SM_CXMINTRACK));
  EXPECT_EQ(r.bottom - r.top, GetSystemMetrics(SM_CYMINTRACK));
  // The structure arrives filled with defaults, so the handler changes just the one limit it cares
  // about.
  Log().handlers[WM_GETMINMAXINFO] = [](HWND, WPARAM, LPARAM l) -> LRESULT {
    reinterpret_cast<MINMAXINFO*>(l)->ptMinTrackSize = POINT{300, 200};
    return 0;
  };
  MoveWindow(frame, 0, 0, 10, 10, TRUE);
  GetWindowRect(frame, &r);
  EXPECT_EQ(r.right - r.left, 300);
  // The handler above is still installed and serves the child's class as well, yet the width of 5
  // is kept.
  HWND child = Child(frame, 1, {0, 0, 5, 5});
  GetWindowRect(child, &r);
  EXPECT_EQ(r.right - r.left, 5) << "children are not tracked";
}

TEST_F(WindowsTest, WindowPlacementIsFortyFourBytesAndRestoresTheNormalRectangle) {
  // Three 32-bit fields (12 bytes), two points (16) and a rectangle (16) make 44, which holds only
  // while the coordinates are 32 bits wide.
  static_assert(sizeof(WINDOWPLACEMENT) == 44);
  HWND frame = Frame("F", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {100, 100, 500, 400});
  ShowWindow(frame, SW_SHOWMAXIMIZED);
  EXPECT_TRUE(IsZoomed(frame));
  WINDOWPLACEMENT wp{};
  // The length has to be set before the structure is passed in.
  wp.length = sizeof(wp);
  ASSERT_TRUE(GetWindowPlacement(frame, &wp));
  EXPECT_EQ(wp.showCmd, static_cast<UINT>(SW_SHOWMAXIMIZED));
  // While the window is maximized, the normal rectangle still holds the place it had before, not
  // the one it has now.
  EXPECT_EQ(wp.rcNormalPosition.left, 100);
  EXPECT_EQ(wp.rcNormalPosition.bottom, 400);
  RECT r;
  GetWindowRect(frame, &r);
  RECT work;
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  // A maximized window reaches past the work area by the width of its sizing frame, so the border
  // falls outside.
  EXPECT_EQ(r.left, work.left - GetSystemMetrics(SM_CXFRAME));
  ShowWindow(frame, SW_MINIMIZE);
  EXPECT_TRUE(IsIconic(frame));
  ShowWindow(frame, SW_RESTORE);
  EXPECT_FALSE(IsIconic(frame));
  // The placement read earlier is reused with a new state and rectangle, so this one call both
  // leaves the maximized state and moves the window.
  wp.showCmd = SW_SHOWNORMAL;
  wp.rcNormalPosition = RECT{10, 20, 210, 220};
  ASSERT_TRUE(SetWindowPlacement(frame, &wp));
  EXPECT_FALSE(IsZoomed(frame));
  GetWindowRect(frame, &r);
  EXPECT_EQ(r.left, 10);
  EXPECT_EQ(r.bottom, 220);
}

// The recorder class reserves 16 extra bytes, and indexes from 0 up are byte offsets into them. A
// pointer-sized slot takes 8, so offset 8 is the last that fits: it covers bytes 8 to 15, while
// offset 12 would run to 19. The message result lies at offset 0 and does not touch the value
// stored at 8.
TEST_F(WindowsTest, WindowLongsReadAndWriteEveryKindOfSlot) {
  HWND frame = Frame();
  HWND child = Child(frame, 9, {0, 0, 10, 10});
  EXPECT_EQ(GetWindowLongPtrA(child, GWLP_ID), 9);
  EXPECT_EQ(GetWindowLongPtrA(child, GWLP_HWNDPARENT), reinterpret_cast<LONG_PTR>(frame));
  EXPECT_EQ(GetWindowLongPtrA(frame, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&RecordingProc));
  SetWindowLongPtrA(frame, GWLP_USERDATA, 77);
  EXPECT_EQ(GetWindowLongPtrA(frame, GWLP_USERDATA), 77);
  SetWindowLongPtrA(frame, 8, static_cast<LONG_PTR>(0x1122334455667788LL));
  EXPECT_EQ(GetWindowLongPtrA(frame, 8), static_cast<LONG_PTR>(0x1122334455667788LL));
  SetWindowLongA(frame, DWLP_MSGRESULT, 5);
  EXPECT_EQ(GetWindowLongA(frame, DWLP_MSGRESULT), 5);
  EXPECT_EQ(GetWindowLongPtrA(frame, 12), 0) << "a slot past the extra bytes";
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_INDEX));
  Log().log.clear();
  // Writing the style is announced before and after the change, which gives the two messages
  // counted below.
  SetWindowLongA(frame, GWL_STYLE, static_cast<LONG>(GetWindowLongA(frame, GWL_STYLE) & ~WS_MAXIMIZEBOX));
  EXPECT_EQ(Log().Only({WM_STYLECHANGING, WM_STYLECHANGED}).size(), 2u);
  EXPECT_FALSE(GetWindowLongA(frame, GWL_STYLE) & WS_MAXIMIZEBOX);
}

// Answers one private message itself and hands the rest to the procedure stored in the window's
// "base" property. It reads the property for each message, so one function can serve windows with
// different original procedures.
LRESULT CALLBACK Subclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_USER + 9) return 99;
  const WNDPROC base = reinterpret_cast<WNDPROC>(GetPropA(window, "base"));
  return CallWindowProcA(base, window, message, wParam, lParam);
}

TEST_F(WindowsTest, ASubclassedWindowGetsItsMessagesFirstAndPassesTheRestOn) {
  HWND w = Frame();
  const LONG_PTR base = SetWindowLongPtrA(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Subclass));
  EXPECT_EQ(base, reinterpret_cast<LONG_PTR>(&RecordingProc));
  // The property must be in place before the next message arrives, because Subclass looks there
  // for the procedure to call.
  SetPropA(w, "base", reinterpret_cast<HANDLE>(base));
  EXPECT_EQ(SendMessageA(w, WM_USER + 9, 0, 0), 99);
  Log().log.clear();
  SetWindowTextA(w, "Yeni");
  EXPECT_EQ(Log().Of(WM_SETTEXT).size(), 1u) << "passed on to the class procedure";
  EXPECT_EQ(GetWindowTextLengthA(w), 4);
  EXPECT_EQ(RemovePropA(w, "base"), reinterpret_cast<HANDLE>(base));
}

TEST_F(WindowsTest, EnableAndShowStatesFollowTheTree) {
  HWND frame = Frame("F", WS_OVERLAPPEDWINDOW);
  HWND child = Child(frame, 1, {0, 0, 10, 10});
  EXPECT_FALSE(IsWindowVisible(child)) << "a visible child of a hidden frame is not visible";
  ShowWindow(frame, SW_SHOW);
  EXPECT_TRUE(IsWindowVisible(child));
  // EnableWindow returns whether the window was disabled before the call: false the first time,
  // true when it is enabled again. Both calls change the state, so each sends one WM_ENABLE.
  EXPECT_FALSE(EnableWindow(child, FALSE));
  EXPECT_FALSE(IsWindowEnabled(child));
  EXPECT_TRUE(EnableWindow(child, TRUE));
  EXPECT_EQ(Log().Of(WM_ENABLE).size(), 2u);
  EXPECT_EQ(GetParent(child), frame);
  HWND other = Frame("G");
  // SetParent returns the previous parent. The child's root follows its new place in the tree.
  EXPECT_EQ(SetParent(child, other), frame);
  EXPECT_EQ(GetParent(child), other);
  EXPECT_EQ(GetAncestor(child, GA_ROOT), other);
}

TEST_F(WindowsTest, EnumChildWindowsVisitsDescendantsDepthFirstAndStopsOnFalse) {
  HWND frame = Frame();
  HWND a = Child(frame, 1, {0, 0, 10, 10});
  HWND a1 = Child(a, 2, {0, 0, 5, 5});
  HWND b = Child(frame, 3, {0, 0, 10, 10});
  std::vector<HWND> seen;
  EnumChildWindows(
      frame,
      [](HWND h, LPARAM p) {
        // The callback is a plain function pointer and cannot capture, so the vector travels
        // through the LPARAM.
        reinterpret_cast<std::vector<HWND>*>(p)->push_back(h);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&seen));
  EXPECT_EQ(seen, (std::vector<HWND>{a, a1, b}));
  seen.clear();
  EnumChildWindows(
      frame,
      [](HWND h, LPARAM p) {
        reinterpret_cast<std::vector<HWND>*>(p)->push_back(h);
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&seen));
  // One entry shows that returning FALSE ends the whole walk, not just the branch below that
  // window.
  EXPECT_EQ(seen.size(), 1u);
}

TEST_F(WindowsTest, ShowCommandsSetTheStateAndActivateOnlyWhenTheyShould) {
  struct Case {
    int command;
    bool visible, iconic, zoomed, active;
  };
  // Each row gives the state a hidden window should reach after one command. SW_SHOWMINIMIZED and
  // SW_MINIMIZE differ only in activation, and a minimized window still counts as visible.
  const Case cases[] = {
      {SW_HIDE, false, false, false, false},          {SW_SHOWNORMAL, true, false, false, true},
      {SW_SHOWMINIMIZED, true, true, false, true},    {SW_SHOWMAXIMIZED, true, false, true, true},
      {SW_SHOWNOACTIVATE, true, false, false, false}, {SW_SHOW, true, false, false, true},
      {SW_MINIMIZE, true, true, false, false},        {SW_SHOWMINNOACTIVE, true, true, false, false},
      {SW_SHOWNA, true, false, false, false},         {SW_RESTORE, true, false, false, true},
  };
  for (const Case& c : cases) {
    // A fresh pair in each round keeps one command's state out of the next. The other window is
    // made active first, so `active` tells whether the command took activation away from it.
    HWND other = Frame("Other");
    HWND w = Frame("W", WS_OVERLAPPEDWINDOW);
    SetActiveWindow(other);
    ShowWindow(w, c.command);
    EXPECT_EQ(IsWindowVisible(w) != FALSE, c.visible) << "command " << c.command;
    EXPECT_EQ(IsIconic(w) != FALSE, c.iconic) << "command " << c.command;
    EXPECT_EQ(IsZoomed(w) != FALSE, c.zoomed) << "command " << c.command;
    EXPECT_EQ(GetActiveWindow() == w, c.active) << "command " << c.command;
    DestroyWindow(w);
    DestroyWindow(other);
  }
}

TEST_F(WindowsTest, ChildNotificationsAndTheClassCursor) {
  HWND frame = Frame();
  HWND child = Child(frame, 4, {0, 0, 50, 50});
  const auto notes = Log().Of(WM_PARENTNOTIFY);
  ASSERT_EQ(notes.size(), 1u);
  // The low word of wParam names the event and the high word the child's id, here 4; lParam
  // carries the child's handle.
  EXPECT_EQ(LOWORD(notes[0].wParam), WM_CREATE);
  EXPECT_EQ(HIWORD(notes[0].wParam), 4);
  EXPECT_EQ(notes[0].lParam, reinterpret_cast<LPARAM>(child));
  // The cursor belongs to the class, so setting it through the child changes it for the frame too.
  // The value is just a recognisable number, compared but never drawn from here.
  SetClassLongPtrA(child, GCLP_HCURSOR, 0x55);
  orv::testing::MoveMouse(child, POINT{5, 5});
  // The cursor changes only when the mouse message is taken from the queue, so the queue must run
  // before the check.
  orv::testing::PumpUntilIdle();
  EXPECT_EQ(GetCursor(), reinterpret_cast<HCURSOR>(0x55)) << "DefWindowProc sets the class cursor over the client area";
}

}  // namespace
