// Tool tips: the hover delay on the virtual clock, texts given or asked for, hiding, and the framework's tips over
// child controls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/framework.h"
#include "platform/testing/Input.h"
#include "platform/testing/WindowTest.h"

namespace {

using orv::testing::AdvanceTimeAndPump;
using orv::testing::MoveMouse;
using orv::testing::PumpUntilIdle;

// The owner answers TTN_NEEDTEXT and records the tip notifications.
struct ToolTipTestNotes {
  std::vector<UINT> codes;
  std::vector<UINT_PTR> asked;  // idFrom of each TTN_NEEDTEXT
  // The flags as the tip control sent them, before the answer adds its own.
  UINT flagsAsked = 0;
  std::string answer = "Geri istenen";
  bool keep = false;  // answer with TTF_DI_SETITEM
};
// OwnerProc reaches the running test's notes through this pointer. It is set once the windows
// exist and cleared before they are torn down, so notifications outside that span go to
// DefWindowProcA and never touch a dead fixture.
ToolTipTestNotes* g_toolTipTestNotes = nullptr;

// Serves both the owner and its child, which share a window class. Each WM_NOTIFY is logged by its
// code, and a request for text is answered in place, by writing into the structure the tip control
// passed.
LRESULT CALLBACK OwnerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NOTIFY && g_toolTipTestNotes) {
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    g_toolTipTestNotes->codes.push_back(header->code);
    if (header->code == TTN_NEEDTEXT) {
      auto* info = reinterpret_cast<NMTTDISPINFO*>(lParam);
      g_toolTipTestNotes->asked.push_back(header->idFrom);
      g_toolTipTestNotes->flagsAsked = info->uFlags;
      // szText is a fixed array, so a longer answer is cut to fit and still terminated.
      std::snprintf(info->szText, sizeof info->szText, "%s", g_toolTipTestNotes->answer.c_str());
      if (g_toolTipTestNotes->keep) info->uFlags |= TTF_DI_SETITEM;
    }
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

// The owner stands at 100, 100 on the screen without a border, so its client point 30, 30 is the
// screen point 130, 130. Its child covers 200, 100 to 280, 160 in client coordinates, clear of the
// rectangles used as tools.
class ToolTipTest : public orv::testing::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    orv::platform::RegisterDialogClasses();
    WNDCLASSA wc{};
    wc.lpfnWndProc = OwnerProc;
    wc.lpszClassName = "ToolTipTestOwner";
    RegisterClassA(&wc);
    owner_ = CreateWindowExA(0, "ToolTipTestOwner", "", WS_POPUP | WS_VISIBLE, 100, 100, 300, 200, nullptr, nullptr,
                             nullptr, nullptr);
    child_ = CreateWindowExA(0, "ToolTipTestOwner", "", WS_CHILD | WS_VISIBLE, 200, 100, 80, 60, owner_,
                             reinterpret_cast<HMENU>(42), nullptr, nullptr);
    tip_ = CreateWindowExA(0, TOOLTIPS_CLASS, nullptr, WS_POPUP, 0, 0, 0, 0, owner_, nullptr, nullptr, nullptr);
    g_toolTipTestNotes = &notes_;
  }
  void TearDown() override {
    g_toolTipTestNotes = nullptr;
    WindowTest::TearDown();
  }
  void AddRectTool(UINT_PTR id, RECT rect, LPSTR text) {
    TOOLINFO ti{};
    ti.cbSize = sizeof ti;
    // With TTF_SUBCLASS the tip control watches the mouse messages of hwnd itself, so the tests
    // need not relay them.
    ti.uFlags = TTF_SUBCLASS;
    ti.hwnd = owner_;
    ti.uId = id;
    ti.rect = rect;
    ti.lpszText = text;
    ASSERT_TRUE(SendMessageA(tip_, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti)));
  }
  void AddChildTool(LPSTR text) {
    TOOLINFO ti{};
    ti.cbSize = sizeof ti;
    // TTF_IDISHWND makes uId a window handle and the whole child the tool, so no rectangle is
    // given. The owner remains the window that gets the notifications.
    ti.uFlags = TTF_SUBCLASS | TTF_IDISHWND;
    ti.hwnd = owner_;
    ti.uId = reinterpret_cast<UINT_PTR>(child_);
    ti.lpszText = text;
    ASSERT_TRUE(SendMessageA(tip_, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti)));
  }
  // Gives an empty string for a hidden tip, so one comparison checks both that the tip is visible
  // and what it says.
  std::string Shown() {
    if (!IsWindowVisible(tip_)) return "";
    char text[256] = {};
    GetWindowTextA(tip_, text, sizeof text);
    return text;
  }
  // The pointer moves and the move is handled before any time passes.
  void Hover(HWND window, POINT client) {
    MoveMouse(window, client);
    PumpUntilIdle();
  }
  int Count(UINT code) const {
    int n = 0;
    for (UINT c : notes_.codes) n += c == code;
    return n;
  }

  HWND owner_ = nullptr;
  HWND child_ = nullptr;
  HWND tip_ = nullptr;
  ToolTipTestNotes notes_;
};

// The default delay is 500 ms: after 450 nothing may show, and after 450 + 100 = 550 the tip must
// be there. The active window is noted first so that showing the tip can be seen to leave it
// alone.
TEST_F(ToolTipTest, TipAppearsOnlyAfterTheHoverDelayAndNeverTakesActivation) {
  AddRectTool(1, RECT{10, 10, 110, 60}, const_cast<LPSTR>("Kolon &ekle"));
  const HWND active = GetActiveWindow();
  EXPECT_EQ(SendMessageA(tip_, TTM_GETDELAYTIME, TTDT_INITIAL, 0), 500);
  MoveMouse(owner_, POINT{30, 30});
  PumpUntilIdle();
  AdvanceTimeAndPump(450);
  EXPECT_FALSE(IsWindowVisible(tip_));
  AdvanceTimeAndPump(100);
  EXPECT_EQ(Shown(), "Kolon ekle");  // a single '&' marks nothing in a tip
  EXPECT_EQ(Count(TTN_SHOW), 1);
  EXPECT_EQ(GetActiveWindow(), active);
  EXPECT_NE(GetActiveWindow(), tip_);
  // It sits below the pointer.
  RECT r;
  GetWindowRect(tip_, &r);
  // The pointer rests at screen y = 100 + 30 = 130.
  EXPECT_GT(r.top, 130);
  EXPECT_TRUE(SendMessageA(tip_, TTM_GETCURRENTTOOL, 0, 0));
}

TEST_F(ToolTipTest, CallbackTextComesFromTheOwnersAnswer) {
  AddChildTool(LPSTR_TEXTCALLBACK);
  Hover(child_, POINT{5, 5});
  AdvanceTimeAndPump(600);
  EXPECT_EQ(Shown(), "Geri istenen");
  ASSERT_EQ(notes_.asked.size(), 1u);
  // The request carries the child's window handle, not its control id 42, because the tool was
  // added with TTF_IDISHWND.
  EXPECT_EQ(notes_.asked[0], reinterpret_cast<UINT_PTR>(child_));
  EXPECT_TRUE(notes_.flagsAsked & TTF_IDISHWND);
}

TEST_F(ToolTipTest, AnAnswerMarkedToKeepIsNotAskedForAgain) {
  AddChildTool(LPSTR_TEXTCALLBACK);
  notes_.keep = true;
  Hover(child_, POINT{5, 5});
  AdvanceTimeAndPump(600);
  // Leaves the child so that the next hover starts afresh. The answer is changed in between: a
  // second request would show "Yeni" and make asked grow to 2.
  Hover(owner_, POINT{5, 5});
  notes_.answer = "Yeni";
  Hover(child_, POINT{6, 6});
  AdvanceTimeAndPump(600);
  EXPECT_EQ(Shown(), "Geri istenen");
  EXPECT_EQ(notes_.asked.size(), 1u);
}

TEST_F(ToolTipTest, LeavingTheToolOrClickingHidesTheTip) {
  AddRectTool(1, RECT{10, 10, 110, 60}, const_cast<LPSTR>("Kiriş"));
  Hover(owner_, POINT{30, 30});
  AdvanceTimeAndPump(600);
  ASSERT_EQ(Shown(), "Kiriş");
  // Outside the tool's rectangle and outside the child too, so no tool lies under the pointer.
  Hover(owner_, POINT{150, 150});
  EXPECT_FALSE(IsWindowVisible(tip_));
  EXPECT_EQ(Count(TTN_POP), 1);

  // A click on the tool hides it, and resting on after the click brings nothing back.
  Hover(owner_, POINT{40, 40});
  AdvanceTimeAndPump(600);
  ASSERT_TRUE(IsWindowVisible(tip_));
  orv::testing::Click(owner_, POINT{40, 40});
  PumpUntilIdle();
  EXPECT_FALSE(IsWindowVisible(tip_));
  // One pixel further on, still over the same tool: after a click this small move must not start
  // the delay again, even with 2000 ms to run.
  Hover(owner_, POINT{41, 40});
  AdvanceTimeAndPump(2000);
  EXPECT_FALSE(IsWindowVisible(tip_));
}

TEST_F(ToolTipTest, TipPopsAfterTheAutomaticDelayAndWhenDeactivated) {
  AddRectTool(1, RECT{10, 10, 110, 60}, const_cast<LPSTR>("Döşeme"));
  // TTDT_AUTOMATIC derives all delays from one number: the initial delay becomes 100 ms and the
  // time a tip stays up ten times that, 1000 ms.
  SendMessageA(tip_, TTM_SETDELAYTIME, TTDT_AUTOMATIC, MAKELPARAM(100, 0));
  EXPECT_EQ(SendMessageA(tip_, TTM_GETDELAYTIME, TTDT_AUTOPOP, 0), 1000);
  Hover(owner_, POINT{30, 30});
  AdvanceTimeAndPump(150);
  ASSERT_TRUE(IsWindowVisible(tip_));
  AdvanceTimeAndPump(1000);
  EXPECT_FALSE(IsWindowVisible(tip_));

  SendMessageA(tip_, TTM_ACTIVATE, FALSE, 0);
  // The pointer goes out and back in so that a new hover begins while the control is inactive. The
  // 500 ms that follow are well over the 100 ms delay, so the tip stays away because of
  // TTM_ACTIVATE alone.
  Hover(owner_, POINT{150, 150});
  Hover(owner_, POINT{30, 30});
  AdvanceTimeAndPump(500);
  EXPECT_FALSE(IsWindowVisible(tip_));
}

TEST_F(ToolTipTest, ToolsAreFoundUpdatedAndRemoved) {
  AddRectTool(1, RECT{10, 10, 110, 60}, const_cast<LPSTR>("Eski"));
  AddRectTool(2, RECT{10, 70, 110, 120}, const_cast<LPSTR>("İkinci"));
  EXPECT_EQ(SendMessageA(tip_, TTM_GETTOOLCOUNT, 0, 0), 2);

  TTHITTESTINFO hit{};
  hit.hwnd = owner_;
  hit.pt = POINT{20, 80};
  // The nested structure needs its own size, as the control fills it in with the tool it finds.
  hit.ti.cbSize = sizeof(TOOLINFO);
  ASSERT_TRUE(SendMessageA(tip_, TTM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
  EXPECT_EQ(hit.ti.uId, 2u);

  TOOLINFO ti{};
  ti.cbSize = sizeof ti;
  ti.hwnd = owner_;
  // A tool is identified by hwnd and uId together, so these fields are enough for the update, the
  // query and the removal below. The rectangle stays zero here until the query fills it.
  ti.uId = 1;
  ti.lpszText = const_cast<LPSTR>("Yeni metin");
  SendMessageA(tip_, TTM_UPDATETIPTEXT, 0, reinterpret_cast<LPARAM>(&ti));
  char buffer[80] = {};
  // Has to point at a writable buffer before the query, because the control writes the text
  // through it; until now it pointed at a literal.
  ti.lpszText = buffer;
  ASSERT_TRUE(SendMessageA(tip_, TTM_GETTOOLINFO, 0, reinterpret_cast<LPARAM>(&ti)));
  EXPECT_STREQ(buffer, "Yeni metin");
  // The old bottom edge shows that changing the text left the rectangle alone.
  EXPECT_EQ(ti.rect.bottom, 60);

  Hover(owner_, POINT{30, 30});
  AdvanceTimeAndPump(600);
  EXPECT_EQ(Shown(), "Yeni metin");
  // The tool being removed is the one whose tip is up, so the tip has to go with it. A later query
  // for the same id then fails, while tool 2 remains.
  SendMessageA(tip_, TTM_DELTOOL, 0, reinterpret_cast<LPARAM>(&ti));
  EXPECT_FALSE(IsWindowVisible(tip_));
  EXPECT_EQ(SendMessageA(tip_, TTM_GETTOOLCOUNT, 0, 0), 1);
  EXPECT_FALSE(SendMessageA(tip_, TTM_GETTOOLINFO, 0, reinterpret_cast<LPARAM>(&ti)));
}

TEST_F(ToolTipTest, RelayedMessagesWorkWithoutSubclassing) {
  TOOLINFO ti{};
  ti.cbSize = sizeof ti;
  // No TTF_SUBCLASS here, so the tip control sees no mouse messages of the owner until one is
  // passed on with TTM_RELAYEVENT.
  ti.hwnd = owner_;
  ti.uId = 3;
  ti.rect = RECT{0, 0, 50, 50};
  ti.lpszText = const_cast<LPSTR>("Aktarılan");
  SendMessageA(tip_, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti));
  SetCursorPos(110, 110);
  // The cursor and the message have to agree: client point 10, 10 of the owner is 110, 110 on the
  // screen.
  MSG msg{owner_, WM_MOUSEMOVE, 0, MAKELPARAM(10, 10), 0, POINT{110, 110}};
  SendMessageA(tip_, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&msg));
  AdvanceTimeAndPump(600);
  EXPECT_EQ(Shown(), "Aktarılan");
}

TEST_F(ToolTipTest, DestroyingAToolWindowRemovesItsTools) {
  AddChildTool(const_cast<LPSTR>("Çocuk"));
  AddRectTool(1, RECT{10, 10, 110, 60}, const_cast<LPSTR>("Ana"));
  // Takes the child's tool away and leaves the rectangle tool on the owner, hence a count of 1.
  DestroyWindow(child_);
  EXPECT_EQ(SendMessageA(tip_, TTM_GETTOOLCOUNT, 0, 0), 1);
  DestroyWindow(tip_);
  // The owner's own procedure is back: it still answers.
  Hover(owner_, POINT{30, 30});
}

// Framework: EnableToolTips shows the tips of child controls through PreTranslateMessage.
class TipWindow : public CWnd {
 public:
  std::vector<UINT_PTR> asked;

 protected:
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
    auto* info = reinterpret_cast<NMTTDISPINFO*>(lParam);
    // The code is tested first because other notifications may carry a smaller structure, in which
    // uFlags would lie beyond the end.
    if (info->hdr.code == TTN_NEEDTEXT && (info->uFlags & TTF_IDISHWND)) {
      // idFrom is a window handle under TTF_IDISHWND, so it is turned back into the control id
      // that the test compares.
      const int id = ::GetDlgCtrlID(reinterpret_cast<HWND>(info->hdr.idFrom));
      asked.push_back(static_cast<UINT_PTR>(id));
      std::snprintf(info->szText, sizeof info->szText, "Denetim %d", id);
      *pResult = 0;
      // TRUE ends the handling here with the result set above; other notifications go on to the
      // base class.
      return TRUE;
    }
    return CWnd::OnNotify(wParam, lParam, pResult);
  }
};

// Offers each queued message to the framework before dispatching it, as an MFC message loop does.
// A message that WalkPreTranslateTree consumes is not dispatched, yet it still counts in the
// answer.
int PumpWithPreTranslate() {
  int n = 0;
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    ++n;
    if (!CWnd::WalkPreTranslateTree(nullptr, &msg)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }
  return n;
}

TEST_F(ToolTipTest, FrameworkWindowShowsTheTipsOfItsChildControls) {
  TipWindow wnd;
  ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, 400, 100, 300, 200, nullptr, nullptr));
  CButton button;
  ASSERT_TRUE(button.Create("Tamam", WS_CHILD | WS_VISIBLE, CRect(10, 10, 90, 40), &wnd, 77));
  CStatic label;
  ASSERT_TRUE(label.Create("Etiket", WS_CHILD | WS_VISIBLE, CRect(10, 60, 90, 80), &wnd));
  wnd.EnableToolTips();

  TOOLINFO ti{};
  ti.cbSize = sizeof ti;
  // Over the button the hit test answers its control id, 77, and fills uId with its window handle.
  // The label, created without an id, answers -1 just like the empty spot at 200, 150.
  EXPECT_EQ(wnd.OnToolHitTest(CPoint(20, 20), &ti), 77);
  EXPECT_EQ(ti.uId, reinterpret_cast<UINT_PTR>(button.m_hWnd));
  EXPECT_EQ(wnd.OnToolHitTest(CPoint(20, 70), nullptr), -1);
  EXPECT_EQ(wnd.OnToolHitTest(CPoint(200, 150), nullptr), -1);

  MoveMouse(wnd, POINT{20, 20});
  // The move is handled before the clock advances, so the hover delay starts first. The second
  // pump then delivers what became due within the 600 ms.
  PumpWithPreTranslate();
  orv::platform::AdvanceVirtualClock(600);
  PumpWithPreTranslate();
  // The framework makes the tip window itself, so the test looks for it by class among the
  // top-level windows.
  HWND tip = FindWindowA(TOOLTIPS_CLASS, nullptr);
  ASSERT_NE(tip, nullptr);
  EXPECT_TRUE(IsWindowVisible(tip));
  char text[64] = {};
  GetWindowTextA(tip, text, sizeof text);
  EXPECT_STREQ(text, "Denetim 77");
  EXPECT_EQ(wnd.asked, std::vector<UINT_PTR>{77});

  // Onto the label, which has no tip: it goes.
  MoveMouse(wnd, POINT{20, 70});
  PumpWithPreTranslate();
  EXPECT_FALSE(IsWindowVisible(tip));
  wnd.DestroyWindow();
}

}  // namespace
