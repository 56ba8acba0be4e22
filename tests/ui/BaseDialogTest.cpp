// The dialog base: where it opens, its modeless creation, the focus after a modal run, and its scroll-bar steps.
#include <gtest/gtest.h>

#include "foundation/ShellServices.h"
#include "platform/framework.h"
#include "platform/testing/Input.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/WindowTest.h"
#include "resources/shared.h"
#include "ui/BaseDialog.h"
#include "ui/DialogItems.h"
#include "ui/FreeTopColumnDlg.h"

using orv::testing::ScriptModalDialog;

namespace {

class BaseDialog : public orv::testing::WindowTest {};

// A dialog that takes a size of its own before the base places it.
class CSizedDialog : public CBaseDialog {
 public:
  CSizedDialog(CWnd* parent, int width, int height) : CBaseDialog(parent, IDD_INPUT), width_(width), height_(height) {}
  BOOL OnInitDialog() override {
    // The size has to be set before the base class runs, because the base centres the window by
    // the size it finds. The corner (5, 5) matches no expected position, so a dialog that was
    // never moved is noticed.
    SetWindowPos(nullptr, 5, 5, width_, height_, SWP_NOZORDER);
    return CBaseDialog::OnInitDialog();
  }

 private:
  int width_;
  int height_;
};

RECT WindowRectOf(HWND window) {
  RECT rect;
  GetWindowRect(window, &rect);
  return rect;
}

}  // namespace

TEST_F(BaseDialog, OpensCentredOnTheScreenTenPixelsAboveItsMiddleWhateverTheParent) {
  // The rectangles below are plain numbers that hold for this screen size alone, so any other size
  // stops the test here.
  ASSERT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024);
  ASSERT_EQ(GetSystemMetrics(SM_CYSCREEN), 768);
  CWnd parent;
  ASSERT_TRUE(
      parent.CreateEx(0, nullptr, "Ana", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(600, 500, 900, 700), nullptr, 0));
  // For 300 x 200, left is (1024 - 300) / 2 = 362 and top is (768 - 200) / 2 - 10 = 274. For 1100
  // x 900 the same sums give -38 and -66 - 10 = -76: nothing pulls the window back onto the
  // screen.
  const struct {
    int width, height;
    RECT expected;
  } cases[] = {
      {300, 200, {362, 274, 662, 474}},
      {301, 201, {361, 273, 662, 474}},    // halves truncate
      {1100, 900, {-38, -76, 1062, 824}},  // larger than the screen: still centred
  };
  for (const auto& c : cases) {
    CSizedDialog dialog(&parent, c.width, c.height);
    // Filled in by the script, as the window no longer exists when DoModal returns.
    RECT seen = {};
    ScriptModalDialog([&](HWND window) {
      seen = WindowRectOf(window);
      EndDialog(window, IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(seen.left, c.expected.left) << c.width;
    EXPECT_EQ(seen.top, c.expected.top) << c.height;
    EXPECT_EQ(seen.right, c.expected.right) << c.width;
    EXPECT_EQ(seen.bottom, c.expected.bottom) << c.height;
  }
  parent.DestroyWindow();
}

TEST_F(BaseDialog, ModelessCreationUsesTheRememberedTemplateAndParent) {
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, "Ana", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300), nullptr, 0));
  CBaseDialog dialog(&parent, IDD_INPUT);
  ASSERT_TRUE(dialog.CreateModeless());
  EXPECT_NE(GetDlgItem(dialog.m_hWnd, IDC_INPUT_EDIT), nullptr);
  EXPECT_EQ(GetParent(dialog.m_hWnd), parent.m_hWnd);
  const RECT rect = WindowRectOf(dialog.m_hWnd);
  // The template fixes the size here, so it is read from the window and put through the same sums
  // as in the modal case.
  EXPECT_EQ(rect.left, (1024 - (rect.right - rect.left)) / 2);
  EXPECT_EQ(rect.top, (768 - (rect.bottom - rect.top)) / 2 - 10);
  dialog.DestroyWindow();
  parent.DestroyWindow();
}

namespace {

// Lets a test decide which child window counts as the last activated one, and change it between
// dialog runs.
class ChildServices : public CShellServices {
 public:
  HWND child = nullptr;
  HWND LastActiveMdiChild() const override { return child; }
};

}  // namespace

TEST_F(BaseDialog, AfterAModalRunTheLastActivatedChildHasTheFocus) {
  CWnd frame;
  ASSERT_TRUE(
      frame.CreateEx(0, nullptr, "Çerçeve", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 500, 400), nullptr, 0));
  CWnd child;
  ASSERT_TRUE(child.CreateEx(0, nullptr, "Kat", WS_CHILD | WS_VISIBLE, CRect(10, 10, 200, 200), &frame, 1));
  ChildServices services;
  // The services are a local object, so they are unregistered at the end of the test, before they
  // go out of scope.
  SetShellServices(&services);

  // No child recorded: the focus is left where the dialog's end put it.
  CBaseDialog first(&frame, IDD_INPUT);
  ScriptModalDialog([](HWND window) { EndDialog(window, IDOK); });
  EXPECT_EQ(DoModalRefocus(first), IDOK);
  EXPECT_NE(GetFocus(), child.m_hWnd);

  // This run ends with Cancel, unlike the first: the focus goes to the child whatever the dialog's
  // result.
  services.child = child.m_hWnd;
  CBaseDialog second(&frame, IDD_INPUT);
  ScriptModalDialog([](HWND window) { EndDialog(window, IDCANCEL); });
  EXPECT_EQ(DoModalRefocus(second), IDCANCEL);
  EXPECT_EQ(GetFocus(), child.m_hWnd);

  // A child that has closed since is not refocused.
  child.DestroyWindow();
  // The services still return the destroyed window's handle during this run, and the dialog's own
  // result must come back all the same.
  CBaseDialog third(&frame, IDD_INPUT);
  ScriptModalDialog([](HWND window) { EndDialog(window, IDOK); });
  EXPECT_EQ(DoModalRefocus(third), IDOK);
  SetShellServices(nullptr);
  frame.DestroyWindow();
}

// Scroll-bar stepping

namespace {

// A scroll-bar control as far as the stepping needs one: it keeps its range and position.
struct FakeBar {
  // sets counts the position writes, which tells a bar left alone from one set to the position it
  // already had.
  int min = 0, max = 0, pos = 0;
  int sets = 0;
};

LRESULT CALLBACK FakeBarProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Null until the test attaches its state after creation; the messages sent while the window is
  // being created therefore go to the default procedure.
  auto* bar = reinterpret_cast<FakeBar*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  if (bar && message == SBM_GETSCROLLINFO) {
    auto* info = reinterpret_cast<SCROLLINFO*>(lParam);
    // Only the fields the mask asks for are filled in, as a scroll bar does; the page size is
    // never supplied.
    if (info->fMask & SIF_RANGE) info->nMin = bar->min, info->nMax = bar->max;
    if (info->fMask & SIF_POS) info->nPos = bar->pos;
    return TRUE;
  }
  if (bar && message == SBM_SETSCROLLINFO) {
    const auto* info = reinterpret_cast<const SCROLLINFO*>(lParam);
    // The position is stored as given, without being held to the range. A result within 0 to 20 is
    // therefore the dialog's doing, not the control's.
    if (info->fMask & SIF_POS) bar->pos = info->nPos, ++bar->sets;
    return bar->pos;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

TEST_F(BaseDialog, ScrollBarControlsStepByLinePageAndThumbWithinTheirRange) {
  WNDCLASSA cls = {};
  cls.lpfnWndProc = FakeBarProc;
  cls.hInstance = GetProgramInstance();
  cls.lpszClassName = "OrvTestBar";
  RegisterClassA(&cls);

  CBaseDialog dialog(nullptr, IDD_INPUT);
  ASSERT_TRUE(dialog.CreateModeless());
  FakeBar state;
  const HWND barWindow =
      CreateWindowExA(0, "OrvTestBar", "", WS_CHILD, 0, 0, 10, 100, dialog.m_hWnd,
                      reinterpret_cast<HMENU>(static_cast<uintptr_t>(300)), GetProgramInstance(), nullptr);
  ASSERT_NE(barWindow, nullptr);
  // The window keeps the address of state, so the cases below assign new values into that same
  // object instead of making another.
  SetWindowLongPtrA(barWindow, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&state));

  // With the range 0 to 20 a page moves by 10: 5 becomes 15, 5 - 10 is held at 0, and 15 + 10 is
  // held at 20. A thumb dragged to 40 also stops at 20.
  const struct {
    const char* name;
    int start;
    UINT code;
    UINT thumb;
    int expected;
  } cases[] = {
      {"line down", 5, SB_LINEDOWN, 0, 6},
      {"line up", 5, SB_LINEUP, 0, 4},
      {"line down at the maximum", 20, SB_LINEDOWN, 0, 20},
      {"page up from 5", 5, SB_PAGEUP, 0, 0},
      {"page down", 5, SB_PAGEDOWN, 0, 15},
      {"page down past the maximum", 15, SB_PAGEDOWN, 0, 20},
      {"thumb track", 5, SB_THUMBTRACK, 17, 17},
      {"thumb track beyond", 5, SB_THUMBTRACK, 40, 20},
      {"thumb position changes nothing", 5, SB_THUMBPOSITION, 12, 5},
      {"end scroll changes nothing", 5, SB_ENDSCROLL, 0, 5},
  };
  for (const auto& c : cases) {
    state = FakeBar{0, 20, c.start, 0};
    // The low word carries the scroll code and the high word the thumb position; lParam names the
    // control, which is how the dialog knows which bar to move.
    SendMessageA(dialog.m_hWnd, WM_VSCROLL, MAKEWPARAM(c.code, c.thumb), reinterpret_cast<LPARAM>(barWindow));
    EXPECT_EQ(state.pos, c.expected) << c.name;
  }

  // The window's own scroll bar (no control) is not touched.
  state = FakeBar{0, 20, 5, 0};
  SendMessageA(dialog.m_hWnd, WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
  // Counts writes rather than comparing positions, so even a write of the unchanged position would
  // fail.
  EXPECT_EQ(state.sets, 0);
  dialog.DestroyWindow();
}

// The free-top-column question

TEST_F(BaseDialog, FreeTopColumnQuestionShowsTheStateAndKeepsItOnlyOnOK) {
  // In the last row the box is clicked off and the dialog cancelled, so the member must still be
  // 1; the second row makes the same click, and OK turns it into 0.
  const struct {
    int start;
    bool click;
    int button;
    INT_PTR result;
    int end;
  } cases[] = {
      {1, false, IDOK, IDOK, 1},
      {1, true, IDOK, IDOK, 0},
      {0, true, IDOK, IDOK, 1},
      {1, true, IDCANCEL, IDCANCEL, 1},
  };
  for (const auto& c : cases) {
    CFreeTopColumnDlg dialog;
    dialog.m_freeTop = c.start;
    ScriptModalDialog([&](HWND window) {
      char caption[64];
      GetWindowTextA(window, caption, sizeof caption);
      EXPECT_STREQ(caption, "Üstü Serbest Kolon");
      EXPECT_EQ(IsDlgButtonChecked(window, IDC_FREE_TOP_CHECK),
                static_cast<UINT>(c.start ? BST_CHECKED : BST_UNCHECKED));
      // The box is clicked before the closing button, since that second click ends the dialog.
      if (c.click) orv::testing::Click(GetDlgItem(window, IDC_FREE_TOP_CHECK), POINT{3, 3});
      orv::testing::Click(GetDlgItem(window, c.button), POINT{4, 4});
    });
    EXPECT_EQ(dialog.DoModal(), c.result);
    EXPECT_EQ(dialog.m_freeTop, c.end);
  }
}
