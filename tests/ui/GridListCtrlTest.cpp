// The grid's permanent scroll bars: both always shown, each disabled while there is nothing to scroll that way.
#include <gtest/gtest.h>

#include <string>

#include "platform/testing/WindowCapture.h"
#include "tests/ui/GridFixture.h"

using gridtest::GridTest;
using gridtest::Pump;

namespace {

class GridScrollBars : public GridTest {
 protected:
  // A grid whose client shows ten rows below its header, with two columns.
  void MakeTenRowGrid(int width) {
    MakeGrid(width, 200);
    grid.AddColumn("Kat", 0.5, 0, LVCFMT_LEFT, CGridCtrl::COLUMN_TEXT);
    grid.AddLastColumn("Kot", 0, LVCFMT_RIGHT, CGridCtrl::COLUMN_TEXT);
    CRect header;
    grid.GetHeaderCtrl()->GetWindowRect(&header);
    CRect window;
    grid.GetWindowRect(&window);
    CRect client;
    grid.GetClientRect(&client);
    const int frame = window.Height() - client.Height();
    grid.SetWindowPos(nullptr, 0, 0, window.Width(), frame + header.Height() + 10 * CGridListCtrl::kRowHeight + 5,
                      SWP_NOMOVE | SWP_NOZORDER);
    Pump();
    ASSERT_EQ(grid.GetCountPerPage(), 10);
  }
  // Whether the first arrow of a bar is drawn active: its glyph is black, a disabled one grey with a white shadow.
  bool ArrowActive(int bar) {
    CRect window, client;
    grid.GetWindowRect(&window);
    grid.GetClientRect(&client);
    grid.ClientToScreen(&client);
    client.OffsetRect(-window.left, -window.top);
    const int size = bar == SB_VERT ? GetSystemMetrics(SM_CXVSCROLL) : GetSystemMetrics(SM_CYHSCROLL);
    const CRect arrow = bar == SB_VERT ? CRect(client.right, client.top, client.right + size, client.top + size)
                                       : CRect(client.left, client.bottom, client.left + size, client.bottom + size);
    auto picture = orv::testing::CaptureWindow(grid.m_hWnd);
    if (!picture) return false;
    // Inside the button's two-pixel edges only the glyph is dark.
    for (int y = arrow.top + 3; y < arrow.bottom - 3; ++y)
      for (int x = arrow.left + 3; x < arrow.right - 3; ++x)
        if ((picture->Row(y)[x] & 0xFFFFFFu) == 0) return true;
    return false;
  }
  bool BothShown() { return (grid.GetStyle() & (WS_VSCROLL | WS_HSCROLL)) == (WS_VSCROLL | WS_HSCROLL); }
  void Rows(int count) {
    grid.SetRowCount(count);
    for (int row = 0; row < count; ++row) grid.SetCellInt(row, 0, row);
    Pump();
  }
};

}  // namespace

TEST_F(GridScrollBars, BarsAreShownAlwaysAndEnabledOnlyWhenThereIsSomethingToScroll) {
  MakeTenRowGrid(300);
  struct Case {
    int rows;
    bool vertical;
  };
  const Case cases[] = {{0, false}, {3, false}, {20, true}, {9, false}, {11, true}};
  for (const Case& c : cases) {
    Rows(c.rows);
    EXPECT_TRUE(BothShown()) << c.rows << " rows";
    EXPECT_EQ(ArrowActive(SB_VERT), c.vertical) << c.rows << " rows";
    // A page is what the client shows beside both bars, so the last row can be scrolled to.
    SCROLLINFO info{sizeof info, SIF_PAGE, 0, 0, 0, 0, 0};
    grid.GetScrollInfo(SB_VERT, &info);
    if (c.rows > 10) {
      EXPECT_EQ(info.nPage, 10u) << c.rows << " rows";
    }
    // The columns fill the client exactly: nothing to scroll sideways.
    EXPECT_FALSE(ArrowActive(SB_HORZ)) << c.rows << " rows";
  }
}

TEST_F(GridScrollBars, AFirstRowWiderThanTheClientEnablesTheHorizontalBar) {
  MakeTenRowGrid(300);
  Rows(3);
  EXPECT_FALSE(ArrowActive(SB_HORZ));
  grid.SetColumnWidth(1, 400);
  Pump();
  EXPECT_TRUE(BothShown());
  EXPECT_TRUE(ArrowActive(SB_HORZ));
  EXPECT_FALSE(ArrowActive(SB_VERT));
  // Resizing keeps both bars.
  CRect window;
  grid.GetWindowRect(&window);
  grid.SetWindowPos(nullptr, 0, 0, window.Width() + 30, window.Height() - 40, SWP_NOMOVE | SWP_NOZORDER);
  Pump();
  EXPECT_TRUE(BothShown());
  EXPECT_TRUE(ArrowActive(SB_HORZ));
}
