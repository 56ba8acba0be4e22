// A grid in a window that records what the grid tells it, worked through the input path with the application's
// message loop (pre-translation first, as the program's loop does).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/framework.h"
#include "platform/testing/Input.h"
#include "platform/testing/WindowTest.h"
#include "ui/GridCtrl.h"

namespace gridtest {

constexpr UINT kGridId = 1001;

struct Notice {
  int code;
  int row;
  int column;
  std::string text;
};

// The dialog side: answers format queries and begin-edit requests and records every notification.
class CGridHost : public CWnd {
 public:
  std::vector<Notice> notices;
  int cellClicks = 0;
  int doubleClicks = 0;
  std::vector<std::string> choices;
  LRESULT beginEditAnswer = 1;
  // Format answers by row: flags and colour (rows not listed are not answered).
  std::vector<std::pair<BYTE, COLORREF>> rowFormats;

  int Count(int code) const {
    int n = 0;
    for (const Notice& notice : notices) n += notice.code == code ? 1 : 0;
    return n;
  }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == UM_GRID_NOTIFY) {
      auto* notify = reinterpret_cast<CGridNotify*>(lParam);
      if (notify->m_code == CGridNotify::FORMAT_QUERY) {
        if (notify->m_row >= 0 && notify->m_row < static_cast<int>(rowFormats.size()) &&
            rowFormats[static_cast<size_t>(notify->m_row)].first) {
          notify->m_flags = rowFormats[static_cast<size_t>(notify->m_row)].first;
          notify->m_colour = rowFormats[static_cast<size_t>(notify->m_row)].second;
          return 1;
        }
        return 0;
      }
      notices.push_back({notify->m_code, notify->m_row, notify->m_column, std::string(notify->m_text)});
      if (notify->m_code == CGridNotify::BEGIN_EDIT) {
        for (const std::string& c : choices) notify->m_choices->Add(c.c_str());
        return beginEditAnswer;
      }
      return 1;
    }
    if (message == WM_COMMAND && HIWORD(wParam) == GLN_CELLCLICK) ++cellClicks;
    if (message == WM_NOTIFY) {
      auto* header = reinterpret_cast<NMHDR*>(lParam);
      if (header->code == static_cast<UINT>(NM_DBLCLK) && static_cast<UINT>(header->idFrom) == kGridId) ++doubleClicks;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

// The program's message loop body: each message meets PreTranslateMessage of its window and their parents first.
inline int Pump() {
  int handled = 0;
  MSG msg;
  for (int round = 0; round < 4; ++round) {
    while (handled < 100000 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        PostQuitMessage(static_cast<int>(msg.wParam));
        return handled;
      }
      if (!CWnd::WalkPreTranslateTree(nullptr, &msg)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
      }
      ++handled;
    }
  }
  return handled;
}

class GridTest : public orv::testing::WindowTest {
 protected:
  CGridHost host;
  CGridCtrl grid;

  // The windows go before the window system is emptied, editors and all.
  void TearDown() override {
    if (host.m_hWnd) host.DestroyWindow();
    Pump();
    orv::testing::WindowTest::TearDown();
  }

  // A host window and a grid of the dialogs' style whose client area is `width` by `height` pixels.
  void MakeGrid(int width = 400, int height = 200) {
    ASSERT_TRUE(host.CreateEx(
        0, nullptr, "Tablo", WS_POPUP | WS_VISIBLE,
        CRect(20, 20, 40 + width + GetSystemMetrics(SM_CXVSCROLL), 60 + height + GetSystemMetrics(SM_CYHSCROLL)),
        nullptr, 0));
    // The grid always shows both scroll bars, which the window's size includes.
    const int barWidth = GetSystemMetrics(SM_CXVSCROLL);
    const int barHeight = GetSystemMetrics(SM_CYHSCROLL);
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | 0x40D;
    ASSERT_TRUE(
        grid.Create(style, CRect(10, 10, 10 + width + 2 + barWidth, 10 + height + 2 + barHeight), &host, kGridId));
    grid.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    Pump();
  }

  // Text column 0 (read-only), text columns 1 and 2, a mark column 3 and a read-only mark column 4; five rows.
  void MakeTable() {
    MakeGrid();
    grid.AddColumn("Ad", 0.2, 1, LVCFMT_LEFT, CGridCtrl::COLUMN_TEXT);
    grid.AddColumn("b", 0.2, 0, LVCFMT_RIGHT, CGridCtrl::COLUMN_TEXT);
    grid.AddColumn("h", 0.2, 0, LVCFMT_LEFT, CGridCtrl::COLUMN_TEXT);
    grid.AddColumn("Seç", 0.2, 0, LVCFMT_CENTER, CGridCtrl::COLUMN_MARK);
    grid.AddLastColumn("Kilit", 1, LVCFMT_CENTER, CGridCtrl::COLUMN_MARK);
    grid.SetRowCount(5);
    for (int row = 0; row < 5; ++row) {
      std::string name = "K";
      name += std::to_string(row + 1);
      grid.SetCellText(row, 0, name.c_str());
      grid.SetCellInt(row, 1, 25 + row);
      grid.SetCellInt(row, 2, 50 + row);
    }
    Pump();
  }

  CPoint CellPoint(int row, int column, int dx = -1) {
    CRect cell;
    EXPECT_TRUE(grid.GetCellRect(row, column, cell));
    return CPoint(dx < 0 ? (cell.left + cell.right) / 2 : cell.left + dx, (cell.top + cell.bottom) / 2);
  }
  // One click, far enough in time from the last one not to make a double click.
  void ClickCell(int row, int column, int dx = -1) {
    orv::platform::AdvanceVirtualClock(1000);
    orv::testing::Click(grid.m_hWnd, CellPoint(row, column, dx));
    Pump();
  }
  void Key(int vk) {
    orv::testing::PressKey(vk);
    Pump();
  }
  // Keys reach the window focused when they are pressed, so each step is handled before the next is pressed.
  void Keys(std::initializer_list<int> modifiers, int vk) {
    for (int m : modifiers) {
      orv::testing::KeyDown(m);
      Pump();
    }
    Key(vk);
    for (auto it = modifiers.end(); it != modifiers.begin();) {
      orv::testing::KeyUp(*--it);
      Pump();
    }
  }
  void Type(const std::string& text) {
    for (char c : text) {
      orv::testing::TypeText(std::string(1, c));
      Pump();
    }
  }
  HWND Editor() const { return GetDlgItem(grid.m_hWnd, IDC_CELL_EDITOR); }
  // The field inside a drop-list editor.
  HWND EditorField() const {
    HWND editor = Editor();
    return editor ? GetDlgItem(editor, IDC_CELL_EDITOR + 1) : nullptr;
  }
  static std::string TextOf(HWND window) {
    char text[256] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
  }
  std::string Cell(int row, int column) const {
    char text[256];
    grid.GetCellText(row, column, text, sizeof text);
    return text;
  }
  std::string Shown(int row, int column) { return std::string(grid.GetItemText(row, column)); }
  int FocusedRow() const { return grid.GetNextItem(-1, LVNI_FOCUSED); }
};

}  // namespace gridtest
