// Toolbar geometry: one row docked at the top, one column at the side, rows wrapped at a width, and the sizes a
// floating bar takes when resized to a height or a width.
#include "ToolbarTest.h"

namespace {

using orv::testing::PumpUntilIdle;

CSize ClientSize(const CWnd& wnd) {
  CRect r;
  wnd.GetClientRect(&r);
  return r.Size();
}

// The buttons of the shared-image test bar: 22 + 22 + separator 8 + 22 + 22 along a row.
constexpr int kRowLength = 96;

class ToolbarLayoutTest : public ToolbarTest {
 protected:
  // A dynamic bar without border lines, so that its borders are only the framework's and the gripper's room:
  // left 6 + 4, right 6, top 3, bottom 3 along a horizontal bar.
  bool MakeDynamicBar(CToolbarFrame* frame, COrvToolBar& bar) {
    if (!RegisterImages()) return false;
    if (!bar.Create(frame, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_SIZE_DYNAMIC, 0xE812)) return false;
    if (!bar.LoadToolBar(IDR_TEST_TOOLBAR, TRUE)) return false;
    bar.EnableDocking(CBRS_ALIGN_ANY);
    return true;
  }
};

TEST_F(ToolbarLayoutTest, BarWithoutButtonsReportsOneButton) {
  COrvToolBar bar;
  EXPECT_EQ(bar.CalcDynamicLayout(-1, LM_HORZ | LM_HORZDOCK), CSize(22, 22));
  EXPECT_EQ(bar.CalcFixedLayout(TRUE, TRUE), CSize(22, 22));
  EXPECT_EQ(bar.CalcSize(), CSize(22, 22));
}

TEST_F(ToolbarLayoutTest, DockedAtTheTopABarIsOneRowAndAtTheSideOneColumn) {
  CToolbarFrame* frame = MakeFrame();
  ASSERT_NE(frame, nullptr);
  COrvToolBar bar;
  ASSERT_TRUE(MakeDynamicBar(frame, bar));
  frame->DockControlBar(&bar, AFX_IDW_DOCKBAR_TOP);
  frame->RecalcLayout();
  PumpUntilIdle();
  EXPECT_EQ(ClientSize(bar), CSize(kRowLength, 22));
  CRect window;
  bar.GetWindowRect(&window);
  EXPECT_EQ(window.Size(), CSize(kRowLength + 16, 28));
  const CRect row[] = {{0, 0, 22, 22}, {22, 0, 44, 22}, {44, 0, 52, 22}, {52, 0, 74, 22}, {74, 0, 96, 22}};
  for (int i = 0; i < 5; ++i) {
    CRect r;
    bar.GetItemRect(i, &r);
    EXPECT_EQ(r, row[i]) << i;
  }

  frame->DockControlBar(&bar, AFX_IDW_DOCKBAR_LEFT);
  frame->RecalcLayout();
  PumpUntilIdle();
  EXPECT_FALSE(bar.IsHorizontal());
  EXPECT_EQ(ClientSize(bar), CSize(22, kRowLength));
  const CRect column[] = {{0, 0, 22, 22}, {0, 22, 22, 44}, {0, 44, 22, 52}, {0, 52, 22, 74}, {0, 74, 22, 96}};
  for (int i = 0; i < 5; ++i) {
    CRect r;
    bar.GetItemRect(i, &r);
    EXPECT_EQ(r, column[i]) << i;
  }
  frame->DestroyWindow();
}

TEST_F(ToolbarLayoutTest, WrappedRowsAreFiveApartAndASeparatorStartingARowTakesNoRoom) {
  ASSERT_TRUE(RegisterImages());
  COrvToolBar bar;
  bar.m_dwStyle = CBRS_ALIGN_TOP;
  ASSERT_TRUE(bar.LoadToolBar(IDR_TEST_TOOLBAR, TRUE));
  struct Case {
    int width;
    int rows;
    CSize size;
  };
  const Case cases[] = {
      {32767, 1, {kRowLength, 22}},
      {52, 2, {52, 49}},  // the separator ends the first row
      {44, 2, {44, 49}},  // the separator starts the second row and takes nothing
      {22, 4, {22, 22 * 4 + 5 * 3}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(bar.WrapToolBar(c.width), c.rows) << c.width;
    EXPECT_EQ(bar.CalcSize(), c.size) << c.width;
  }
  // Placed in a window, the second row of the last case starts with a separator of no width.
  CToolbarFrame* frame = MakeFrame();
  ASSERT_NE(frame, nullptr);
  COrvToolBar placed;
  ASSERT_TRUE(placed.Create(frame, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, 0xE813));
  ASSERT_TRUE(placed.LoadToolBar(IDR_TEST_TOOLBAR, TRUE));
  placed.WrapToolBar(44);
  placed.AdjustLayout();
  CRect separator, grid;
  placed.GetItemRect(2, &separator);
  placed.GetItemRect(3, &grid);
  EXPECT_EQ(separator, CRect(0, 27, 0, 49));
  EXPECT_EQ(grid, CRect(0, 27, 22, 49));
  frame->DestroyWindow();
}

TEST_F(ToolbarLayoutTest, FloatingBarResizedToAHeightOrAWidthTakesTheNarrowestFittingWidth) {
  CToolbarFrame* frame = MakeFrame();
  ASSERT_NE(frame, nullptr);
  COrvToolBar bar;
  ASSERT_TRUE(MakeDynamicBar(frame, bar));
  frame->FloatControlBar(&bar, CPoint(100, 100));
  PumpUntilIdle();
  ASSERT_TRUE(bar.IsFloating());
  EXPECT_TRUE(bar.m_dwStyle & CBRS_FLOATING);
  // Floating at first on one row.
  EXPECT_EQ(ClientSize(bar), CSize(kRowLength, 22));

  struct Case {
    int length;
    DWORD mode;
    CSize size;
  };
  const Case cases[] = {
      {28, LM_LENGTHY, {kRowLength + 16, 28}},  // one row fits: it stays one row
      {55, LM_LENGTHY, {44 + 16, 55}},          // two rows fit: 44 is the narrowest multiple of 22
      {200, LM_LENGTHY, {22 + 16, 22 * 4 + 15 + 6}},
      {10, LM_LENGTHY, {kRowLength + 16, 28}},  // not even one row fits: one row
      {60 + 16, 0, {44 + 16, 55}},              // a width of 60 gives two rows, as does 44 at the least
  };
  for (const Case& c : cases) EXPECT_EQ(bar.CalcDynamicLayout(c.length, c.mode), c.size) << c.length;

  // A committed floating size becomes the width the bar floats at from then on.
  EXPECT_EQ(bar.CalcDynamicLayout(55, LM_LENGTHY | LM_COMMIT), CSize(60, 55));
  EXPECT_EQ(bar.m_nMRUWidth, 60);
  EXPECT_EQ(bar.CalcDynamicLayout(-1, LM_HORZ | LM_MRUWIDTH), CSize(60, 55));
  frame->DestroyWindow();
}

}  // namespace
