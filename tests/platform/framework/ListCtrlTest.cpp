// CListCtrl under the framework: a subclass draws its owner-drawn rows at the height it measures, hears its own
// clicks through reflection, and refuses narrow columns from its header, the way the program's grids do.
#include <gtest/gtest.h>

#include "platform/framework.h"
#include "platform/testing/Input.h"
#include "platform/testing/WindowTest.h"

namespace {

// Builds report lists under a popup parent and checks what the framework routes back into a
// CListCtrl subclass. One grid counts its draws, clicks and refused column widths, so a test acts
// on the control, pumps messages where painting or input is needed, and then reads the counters.
// The second list fills itself in during creation or turns creation down, which shows that its
// handler runs once and that a failed list keeps no window handle.
constexpr UINT kListId = 300;

class CTestGrid : public CListCtrl {
 public:
  int drawn = 0;
  int lastRowHeight = 0;
  int clicks = 0;
  int refused = 0;

  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override {
    ++drawn;
    lastRowHeight = lpDrawItemStruct->rcItem.bottom - lpDrawItemStruct->rcItem.top;
  }
  // Not an override: the reflected measure entry in the message map leads here, and without it the
  // height of 17 would not reach the list.
  void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) { lpMeasureItemStruct->itemHeight = 17; }

 protected:
  // The header is a child of the list, so its notifications arrive here. The code is tested first,
  // because the other NMHEADER fields are there only in header notifications. A TRUE result vetoes
  // the change, and returning TRUE ends the handling: column 1 at width 12 is refused, at 16 it
  // passes to the base class, and column 0 is exempt.
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
    auto* header = reinterpret_cast<NMHEADER*>(lParam);
    if (header->hdr.code == HDN_ITEMCHANGING && header->iItem > 0 && header->pitem &&
        (header->pitem->mask & HDI_WIDTH) && header->pitem->cxy <= 15) {
      ++refused;
      *pResult = TRUE;
      return TRUE;
    }
    return CListCtrl::OnNotify(wParam, lParam, pResult);
  }
  afx_msg void OnClick(NMHDR*, LRESULT* pResult) {
    ++clicks;
    *pResult = 0;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTestGrid, CListCtrl)
ON_WM_MEASUREITEM_REFLECT()
ON_NOTIFY_REFLECT(NM_CLICK, OnClick)
END_MESSAGE_MAP()

class ListCtrlTest : public orv::testing::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    orv::platform::RegisterDialogClasses();
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "Ana", WS_POPUP | WS_VISIBLE, 0, 0, 320, 220, nullptr, nullptr));
    ASSERT_TRUE(grid.Create(LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_OWNERDRAWFIXED | WS_VISIBLE,
                            CRect(10, 10, 290, 190), &parent, kListId));
    grid.InsertColumn(0, "Ad", LVCFMT_LEFT, 100);
    grid.InsertColumn(1, "Değer", LVCFMT_RIGHT, 80);
    for (int i = 0; i < 3; ++i) grid.InsertItem(i, "satır");
  }
  void TearDown() override {
    // The child goes before its parent, and both go before the temporary wrappers are deleted and
    // the base fixture is torn down.
    grid.DestroyWindow();
    parent.DestroyWindow();
    AfxDeleteTempMaps();
    WindowTest::TearDown();
  }

  CWnd parent;
  CTestGrid grid;
};

TEST_F(ListCtrlTest, OwnerDrawnRowsAreMeasuredAndDrawnByTheSubclass) {
  // Painting comes through messages, so the draw counter is read only after the pump. A row may be
  // drawn more than once, hence at least 3.
  orv::testing::PumpUntilIdle();
  EXPECT_GE(grid.drawn, 3);
  EXPECT_EQ(grid.lastRowHeight, 17);
  CRect row;
  ASSERT_TRUE(grid.GetItemRect(1, &row, LVIR_BOUNDS));
  EXPECT_EQ(row.Height(), 17);
}

TEST_F(ListCtrlTest, ClicksReachTheSubclassAndNarrowColumnsAreRefused) {
  orv::testing::PumpUntilIdle();
  CRect cell;
  ASSERT_TRUE(grid.GetSubItemRect(0, 1, LVIR_BOUNDS, cell));
  orv::testing::Click(grid.m_hWnd, cell.CenterPoint());
  orv::testing::PumpUntilIdle();
  EXPECT_EQ(grid.clicks, 1);
  EXPECT_FALSE(grid.SetColumnWidth(1, 12));
  EXPECT_EQ(grid.GetColumnWidth(1), 80);
  EXPECT_EQ(grid.refused, 1);
  EXPECT_TRUE(grid.SetColumnWidth(1, 16));
  EXPECT_TRUE(grid.SetColumnWidth(0, 5));
  EXPECT_EQ(grid.GetColumnWidth(0), 5);
}

// A list that sets itself up in its own OnCreate, as the program's lists do; or refuses to be made.
class CSelfMadeList : public CListCtrl {
 public:
  bool refuse = false;
  int created = 0;
  // Stays -1 if creation stops early or there is no header, which keeps that apart from a header
  // with 0 columns.
  int columnsAtCreate = -1;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct) {
    ++created;
    // The call is already counted here, so a refused creation still shows one call; -1 makes the
    // window's creation fail.
    if (refuse) return -1;
    if (CListCtrl::OnCreate(lpCreateStruct) == -1) return -1;
    // The list view has made itself by now, so it takes columns.
    InsertColumn(0, "Ad", LVCFMT_LEFT, 100);
    columnsAtCreate = GetHeaderCtrl() ? GetHeaderCtrl()->GetItemCount() : -1;
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSelfMadeList, CListCtrl)
ON_WM_CREATE()
END_MESSAGE_MAP()

class ListCtrlCreation : public orv::testing::WindowTest {};

TEST_F(ListCtrlCreation, ASubclassMadeWithCreateRunsItsOwnOnCreateOnTheFinishedControl) {
  orv::platform::RegisterDialogClasses();
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, "Ana", WS_POPUP | WS_VISIBLE, 0, 0, 320, 220, nullptr, nullptr));
  CSelfMadeList list;
  ASSERT_TRUE(list.Create(LVS_REPORT | WS_VISIBLE, CRect(10, 10, 290, 190), &parent, kListId));
  EXPECT_EQ(list.created, 1);
  EXPECT_EQ(list.columnsAtCreate, 1);
  EXPECT_EQ(CWnd::FromHandlePermanent(list.m_hWnd), &list);
  // The header the list view made during its creation is a window of its own, not taken for the list.
  ASSERT_NE(list.GetHeaderCtrl(), nullptr);
  EXPECT_NE(list.GetHeaderCtrl()->m_hWnd, list.m_hWnd);
  EXPECT_EQ(list.InsertItem(0, "satır"), 0);
  EXPECT_EQ(list.GetItemCount(), 1);
  parent.DestroyWindow();
}

TEST_F(ListCtrlCreation, ASubclassWhoseOnCreateRefusesFailsToBeMadeAndHoldsNoHandle) {
  orv::platform::RegisterDialogClasses();
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, "Ana", WS_POPUP | WS_VISIBLE, 0, 0, 320, 220, nullptr, nullptr));
  CSelfMadeList list;
  list.refuse = true;
  EXPECT_FALSE(list.Create(LVS_REPORT | WS_VISIBLE, CRect(10, 10, 290, 190), &parent, kListId));
  EXPECT_EQ(list.created, 1);
  EXPECT_EQ(list.m_hWnd, nullptr);
  parent.DestroyWindow();
}

}  // namespace
