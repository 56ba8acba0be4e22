// The grid as the declaration tables show it: typed cells, marks and padlocks, state colours, a bold row, a cut
// text, and the focused row's current cell; and an empty grid's message.
#include <gtest/gtest.h>

#include "platform/testing/WindowCapture.h"
#include "tests/ui/GridFixture.h"

using gridtest::GridTest;
using gridtest::Pump;

namespace {

// Checks how the grid paints itself, using the windows and input helpers of GridTest. The first
// test fills a table whose look comes from three places, namely the cells, the state source and
// the host's row formats, and compares it with a stored picture. The second captures an empty grid
// and counts pixels of the system's grey text colour. The state source is registered globally, so
// the test that sets it also clears it.
class GridPicture : public GridTest {};

// Members 100 to 102: failing, warned, both.
class CPictureStates : public CMemberStateSource {
 public:
  CDrawObject* FindMember(int32_t handle) override {
    return handle >= 100 && handle <= 102 ? reinterpret_cast<CDrawObject*>(&members[handle - 100]) : nullptr;
  }
  // Index 0 only fails, index 1 only has a warning level, and index 2 has both.
  bool HasFailure(CDrawObject* member) override { return Index(member) != 1; }
  int WarningLevel(CDrawObject* member) override { return Index(member) == 0 ? 0 : 2; }
  int Index(CDrawObject* member) const { return static_cast<int>(reinterpret_cast<char*>(member) - members); }
  char members[3] = {};
};

}  // namespace

TEST_F(GridPicture, TypedCellsMarksAndStateColours) {
  MakeGrid(360, 140);
  CPictureStates states;
  SetMemberStateSource(&states);
  grid.AddColumn("Kolon", 0.16, 1, LVCFMT_LEFT, CGridCtrl::COLUMN_TEXT);
  grid.AddColumn("Kesit", 0.22, 0, LVCFMT_LEFT, CGridCtrl::COLUMN_TEXT);
  grid.AddColumn("b (cm)", 0.16, 0, LVCFMT_RIGHT, CGridCtrl::COLUMN_TEXT);
  grid.AddColumn("h (cm)", 0.16, 0, LVCFMT_RIGHT, CGridCtrl::COLUMN_TEXT);
  grid.AddColumn("Seç", 0.12, 0, LVCFMT_CENTER, CGridCtrl::COLUMN_MARK);
  // The other five take 0.82 of the width, which leaves this one about 0.18.
  grid.AddLastColumn("Kilit", 0, LVCFMT_CENTER, CGridCtrl::COLUMN_MARK);
  grid.EnableHighlight();
  grid.m_markedImage[5] = CGridCtrl::IMAGE_LOCKED;
  grid.m_unmarkedImage[5] = CGridCtrl::IMAGE_UNLOCKED;
  grid.UseStateColours();
  // Handles 7, 8 and 9 match no member, so those rows get no state colour; 100 to 102 colour rows
  // 1 to 3.
  const struct {
    const char* name;
    const char* section;
    double b;
    int h;
    BYTE chosen;
    BYTE locked;
    LPARAM handle;
  } rows[] = {
      {"S1", "Dikdörtgen", 30, 60, 1, 0, 7}, {"S2", "Dikdörtgen", 25.5, 50, 0, 1, 100},
      {"S3", "Daire", 40, 40, 1, 0, 101},    {"S4", "Çok uzun bir kesit adı", 30, 90, 0, 0, 102},
      {"S5", "L", 20, 70, 1, 1, 8},          {"S6", "T", 35.25, 80, 0, 0, 9},
  };
  for (const auto& r : rows) {
    // AppendRow returns the new row count, so the index of the added row is one less.
    const int row = grid.AppendRow(r.handle) - 1;
    grid.SetCellText(row, 0, r.name);
    grid.SetCellText(row, 1, r.section);
    grid.SetCellDouble(row, 2, r.b);
    grid.SetCellInt(row, 3, r.h);
    grid.SetCellMark(row, 4, r.chosen);
    grid.SetCellMark(row, 5, r.locked);
  }
  // CGridHost treats flags of 0 as no answer, so the first five entries only place the bold one at
  // index 5.
  host.rowFormats = {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {CGridNotify::BOLD, 0}};
  // Gives the grid the focus and makes row 4, column 2 the current cell, both of which show in the
  // picture.
  ClickCell(4, 2);
  ASSERT_EQ(GetFocus(), grid.m_hWnd);
  orv::testing::MoveMouse(host.m_hWnd, CPoint(2, 2));  // the mouse off the grid: no tip in the picture
  Pump();
  EXPECT_TRUE(orv::testing::WindowMatchesGolden(grid.m_hWnd, "ui/grid-typed-cells"));
  SetMemberStateSource(nullptr);
}

TEST_F(GridPicture, AnEmptyGridSaysSoBelowItsHeader) {
  MakeGrid(240, 60);
  grid.AddColumn("Kat", 0.5, 0, LVCFMT_LEFT, CGridCtrl::COLUMN_TEXT);
  grid.AddLastColumn("Kot", 0, LVCFMT_RIGHT, CGridCtrl::COLUMN_TEXT);
  grid.Invalidate();
  Pump();
  auto picture = orv::testing::CaptureWindow(grid.m_hWnd);
  ASSERT_NE(picture, nullptr);
  // Grey text somewhere in the strip just below the header.
  const uint32_t grey = 0xFF000000u | (GetSysColor(COLOR_GRAYTEXT) & 0xFF) << 16 |
                        (GetSysColor(COLOR_GRAYTEXT) & 0xFF00) | (GetSysColor(COLOR_GRAYTEXT) >> 16 & 0xFF);
  // A COLORREF keeps red in its lowest byte and the picture keeps blue there, so the two were
  // swapped above. The alpha byte is forced to 0xFF on both sides so that it cannot affect the
  // match.
  int greyPixels = 0;
  for (int y = 0; y < picture->Height(); ++y)
    for (int x = 0; x < picture->Width(); ++x) greyPixels += (picture->Row(y)[x] | 0xFF000000u) == grey ? 1 : 0;
  EXPECT_GT(greyPixels, 20);
}
