// The shared progress dialog: its bar moves only in steps of more than 2 %, its lines keep or empty as set, nested
// users share it, and a long operation that drives it stays responsive.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "foundation/TextUtils.h"
#include "platform/framework.h"
#include "platform/testing/Input.h"
#include "platform/testing/WindowCapture.h"
#include "platform/testing/WindowTest.h"
#include "resources/shared.h"
#include "resources/ui.h"
#include "ui/ProgressDlg.h"
#include "ui/WindowUtilities.h"

namespace {

class ProgressDialog : public orv::testing::WindowTest {
 protected:
  void TearDown() override {
    EXPECT_EQ(ProgressDialogHost().ProgressUsers(), 0);
    SetProgressDialogHost(nullptr);
    orv::testing::WindowTest::TearDown();
  }

  static HWND Bar(CProgressDlg* dialog) { return GetDlgItem(dialog->m_hWnd, IDC_PROGRESS_BAR); }
  static int BarPos(CProgressDlg* dialog) { return static_cast<int>(SendMessageA(Bar(dialog), PBM_GETPOS, 0, 0)); }
  static int BarMax(CProgressDlg* dialog) {
    return static_cast<int>(SendMessageA(Bar(dialog), PBM_GETRANGE, FALSE, 0));
  }
  static bool NeedsPaint(HWND window) { return GetUpdateRect(window, nullptr, FALSE) != FALSE; }
  static std::string Text(CProgressDlg* dialog, int id) {
    char text[300] = "";
    GetDlgItemTextA(dialog->m_hWnd, id, text, sizeof text);
    return text;
  }
  // Paints whatever waits, so that the next change shows as a new invalidation.
  static void Settle() { orv::testing::PumpUntilIdle(); }
};

// The application's dialog parent, as the main frame would give it.
class CParentHost : public CProgressDialogHost {
 public:
  explicit CParentHost(CWnd* parent) : m_parent(parent) {}
  CWnd* DialogParent() override { return m_parent; }

 private:
  CWnd* m_parent;
};

}  // namespace

TEST_F(ProgressDialog, TheBarMovesOnlyWhenThePercentageHasMovedByMoreThanTwo) {
  CProgressHolder holder(3);
  CProgressDlg* dialog = holder.Dialog();
  ASSERT_NE(dialog->m_hWnd, nullptr);
  dialog->SetRange(1000);
  EXPECT_EQ(BarMax(dialog), 1000);
  Settle();
  int repaints = 0;
  std::string moves;
  for (int step = 1; step <= 100; ++step) {
    EXPECT_EQ(dialog->Step(1), step);
    if (NeedsPaint(Bar(dialog))) {
      ++repaints;
      moves += std::to_string(BarPos(dialog)) + " ";
      Settle();
    }
  }
  // 2.1 % first, then every further 2.1 %: the bar is redrawn four times in a hundred steps.
  EXPECT_EQ(repaints, 4);
  EXPECT_EQ(moves, "21 42 63 84 ");
  EXPECT_EQ(BarPos(dialog), 84);

  // A jump far back moves the bar at once; a set position within 2 % of the last shown one does not.
  dialog->SetPos(500);
  EXPECT_EQ(BarPos(dialog), 500);
  Settle();
  dialog->SetPos(520);
  EXPECT_FALSE(NeedsPaint(Bar(dialog)));
  EXPECT_EQ(BarPos(dialog), 500);
  dialog->SetPos(100);
  EXPECT_EQ(BarPos(dialog), 100);
}

TEST_F(ProgressDialog, SettingTheSameRangeRestartsTheCountWithoutTouchingTheBar) {
  CProgressHolder holder(3);
  CProgressDlg* dialog = holder.Dialog();
  dialog->SetRange(1000);
  dialog->SetPos(300);
  EXPECT_EQ(BarPos(dialog), 300);
  Settle();
  dialog->SetRange(1000);
  EXPECT_FALSE(NeedsPaint(Bar(dialog)));
  EXPECT_EQ(BarPos(dialog), 300);
  EXPECT_EQ(BarMax(dialog), 1000);
  // The count starts again from 0: twenty steps are within 2 %, the twenty-first moves the bar back to 21.
  for (int step = 0; step < 20; ++step) dialog->Step(1);
  EXPECT_EQ(BarPos(dialog), 300);
  EXPECT_EQ(dialog->Step(1), 21);
  EXPECT_EQ(BarPos(dialog), 21);

  // A new range reaches the bar, and again leaves its position alone.
  dialog->SetRange(200);
  EXPECT_EQ(BarMax(dialog), 200);
  EXPECT_EQ(BarPos(dialog), 21);
  EXPECT_EQ(dialog->Step(5), 5);
  EXPECT_EQ(BarPos(dialog), 5);
}

TEST_F(ProgressDialog, WithoutARangeTheBarStaysStill) {
  CProgressHolder holder(3);
  Settle();
  EXPECT_EQ(holder->Step(10), 10);
  holder->SetPos(50);
  EXPECT_EQ(BarPos(holder.Dialog()), 0);
  EXPECT_FALSE(NeedsPaint(Bar(holder.Dialog())));
}

TEST_F(ProgressDialog, EachLineKeepsOrEmptiesTheLinesAfterIt) {
  CProgressHolder holder(3);
  CProgressDlg* dialog = holder.Dialog();
  struct Case {
    const char* text;
    int line;
    const char* title;
    const char* first;
    const char* second;
  };
  const Case cases[] = {
      {"Analiz", 0, "Analiz", "", ""},
      {"Kat 1", 1, "Analiz", "Kat 1", ""},
      {"Kolonlar", 2, "Analiz", "Kat 1", "Kolonlar"},
      {"Kirişler", 2, "Analiz", "Kat 1", "Kirişler"},
      {"Kat 2", 1, "Analiz", "Kat 2", ""},
      {"Döşemeler", 2, "Analiz", "Kat 2", "Döşemeler"},
      {"Boşta", 3, "Analiz", "Kat 2", "Döşemeler"},  // no such line: nothing changes
      {"Boşta", -1, "Analiz", "Kat 2", "Döşemeler"},
      {"Tasarım", 0, "Tasarım", "", ""},
  };
  for (const Case& c : cases) {
    dialog->SetText(c.text, c.line);
    EXPECT_EQ(Text(dialog, IDC_PROGRESS_TITLE), c.title) << c.text << " on " << c.line;
    EXPECT_EQ(Text(dialog, IDC_PROGRESS_LINE1), c.first) << c.text << " on " << c.line;
    EXPECT_EQ(Text(dialog, IDC_PROGRESS_LINE2), c.second) << c.text << " on " << c.line;
    EXPECT_STREQ(dialog->GetLineText(0), c.title);
    EXPECT_STREQ(dialog->GetLineText(2), c.second);
  }
}

TEST_F(ProgressDialog, OnlyTheLinesThatChangedArePaintedAtOnce) {
  CProgressHolder holder(3);
  CProgressDlg* dialog = holder.Dialog();
  const HWND title = GetDlgItem(dialog->m_hWnd, IDC_PROGRESS_TITLE);
  const HWND first = GetDlgItem(dialog->m_hWnd, IDC_PROGRESS_LINE1);
  const HWND second = GetDlgItem(dialog->m_hWnd, IDC_PROGRESS_LINE2);
  Settle();
  // Damage the title and first line from outside: a change of the second line paints only the second line.
  InvalidateRect(title, nullptr, TRUE);
  InvalidateRect(first, nullptr, TRUE);
  dialog->SetText("Kolonlar", 2);
  EXPECT_FALSE(NeedsPaint(second));
  EXPECT_TRUE(NeedsPaint(title));
  EXPECT_TRUE(NeedsPaint(first));
  // A new first line empties the second: both paint, the title waits for the message loop.
  dialog->SetText("Kat 1", 1);
  EXPECT_FALSE(NeedsPaint(first));
  EXPECT_FALSE(NeedsPaint(second));
  EXPECT_TRUE(NeedsPaint(title));
  dialog->SetText("Analiz", 0);
  EXPECT_FALSE(NeedsPaint(title));
}

TEST_F(ProgressDialog, TextsComeFromTheStringTableAndLongOnesAreCut) {
  CProgressHolder holder(3);
  holder->SetTextRes(IDS_GROUND_FLOOR, 0);
  EXPECT_EQ(Text(holder.Dialog(), IDC_PROGRESS_TITLE), "ZEMİN KAT");
  const std::string longText(400, 'x');
  holder->SetText(longText.c_str(), 1);
  EXPECT_EQ(Text(holder.Dialog(), IDC_PROGRESS_LINE1), std::string(255, 'x'));
  holder->SetText(nullptr, 1);
  EXPECT_EQ(Text(holder.Dialog(), IDC_PROGRESS_LINE1), "");
}

TEST_F(ProgressDialog, TheHeightFollowsTheNumberOfLinesAndTheDialogShowsWithoutACaption) {
  for (const auto& [lines, height] : {std::pair{2, 116}, std::pair{3, 140}, std::pair{1, 92}}) {
    CProgressHolder holder(lines);
    const HWND window = holder->m_hWnd;
    ASSERT_NE(window, nullptr);
    RECT rect;
    GetWindowRect(window, &rect);
    EXPECT_EQ(rect.bottom - rect.top, height) << lines;
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_EQ(GetWindowLongA(window, GWL_STYLE) & WS_CAPTION, 0) << "no caption";
    EXPECT_EQ(holder->GetLineCount(), lines);
  }
}

TEST_F(ProgressDialog, NestedHoldersShareOneDialogThatGoesWithTheLast) {
  CWnd frame;
  ASSERT_TRUE(frame.CreateEx(0, nullptr, "Ana", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 600, 400), nullptr, 0));
  CParentHost host(&frame);
  SetProgressDialogHost(&host);
  HWND shared = nullptr;
  {
    CProgressHolder outer(2);
    shared = outer->m_hWnd;
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(GetParent(shared), frame.m_hWnd);  // the application's dialog parent owns it
    {
      CProgressHolder inner(3);
      EXPECT_EQ(inner.Dialog(), outer.Dialog());
      EXPECT_EQ(inner->GetLineCount(), 2);  // the first user's lines
      EXPECT_EQ(host.ProgressUsers(), 2);
    }
    EXPECT_TRUE(IsWindow(shared));
    EXPECT_TRUE(IsWindowVisible(shared));
    EXPECT_EQ(host.ProgressUsers(), 1);
  }
  EXPECT_FALSE(IsWindow(shared));
  EXPECT_EQ(host.ProgressDialog(), nullptr);
  EXPECT_EQ(host.ProgressUsers(), 0);
  // A later operation gets a fresh dialog with its own lines.
  {
    CProgressHolder later(3);
    EXPECT_EQ(later->GetLineCount(), 3);
  }
  SetProgressDialogHost(nullptr);
  frame.DestroyWindow();
}

TEST_F(ProgressDialog, ALongOperationThatPumpsItsDialogSeesTheUsersEscapeAndKeepsItsLinesPainted) {
  CProgressHolder holder(3);
  CProgressDlg* dialog = holder.Dialog();
  SetFocus(dialog->m_hWnd);
  Settle();
  dialog->SetText("Analiz", 0);
  dialog->SetRange(500);
  const HWND first = GetDlgItem(dialog->m_hWnd, IDC_PROGRESS_LINE1);
  int stoppedAt = -1;
  int unpaintedLines = 0;
  for (int step = 1; step <= 500; ++step) {
    Sleep(20);  // the work of one step, on the virtual clock
    dialog->Step(1);
    if (step % 10 == 0) {
      char line[32];
      std::snprintf(line, sizeof line, "Eleman %d", step);
      dialog->SetText(line, 1);
      if (NeedsPaint(first)) ++unpaintedLines;
    }
    // The user presses Escape while step 250 runs; the operation sees it once the dialog's messages are pumped.
    if (step == 250) orv::testing::KeyDown(VK_ESCAPE);
    if (IsKeyDown(VK_ESCAPE)) {
      stoppedAt = step;
      break;
    }
    PumpMessages(dialog->m_hWnd);
  }
  orv::testing::KeyUp(VK_ESCAPE);
  Settle();
  EXPECT_EQ(stoppedAt, 251);
  EXPECT_EQ(unpaintedLines, 0);
  EXPECT_EQ(Text(dialog, IDC_PROGRESS_LINE1), "Eleman 250");
  EXPECT_EQ(BarPos(dialog), 242);  // the last move past a multiple of 2 %: 11 × 22 steps
}

TEST_F(ProgressDialog, ShowsItsBarAndLinesInTheClassicLook) {
  CProgressHolder holder(3);
  holder->SetText("Kat 2 analiz ediliyor", 0);
  holder->SetText("Kolonlar", 1);
  holder->SetText("S12", 2);
  holder->SetRange(100);
  holder->SetPos(45);
  // The whole dialog painted in the usual order, parent before children.
  Settle();
  RedrawWindow(holder->m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  Settle();
  EXPECT_TRUE(orv::testing::WindowMatchesGolden(holder->m_hWnd, "ui/progress-dialog"));
}
