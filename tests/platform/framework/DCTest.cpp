// The drawing wrappers: selected objects come back as objects of their own class, composite drawing, fonts,
// bitmaps and regions, and the handle maps' temporary wrappers.
#include "FrameworkTest.h"

namespace {

class DCTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    ASSERT_TRUE(bitmap.CreateBitmap(40, 30, 1, 32, nullptr));
    old = dc.SelectObject(&bitmap)->m_hObject;  // its wrapper is temporary: keep the handle
    dc.FillSolidRect(0, 0, 40, 30, RGB(255, 255, 255));
  }
  void TearDown() override {
    dc.SelectObject(old);
    dc.DeleteDC();
    FrameworkTest::TearDown();
  }
  CDC dc;
  CBitmap bitmap;
  HGDIOBJ old = nullptr;
};

TEST_F(DCTest, SelectingGivesBackThePreviousObjectAsItsOwnClass) {
  CPen pen(PS_SOLID, 1, RGB(255, 0, 0));
  CBrush brush(RGB(0, 0, 255));
  CPen* oldPen = dc.SelectObject(&pen);
  ASSERT_NE(oldPen, nullptr);
  EXPECT_TRUE(oldPen->IsKindOf(RUNTIME_CLASS(CPen)));  // a temporary wrapper of the stock pen
  CBrush* oldBrush = dc.SelectObject(&brush);
  EXPECT_TRUE(oldBrush->IsKindOf(RUNTIME_CLASS(CBrush)));
  EXPECT_EQ(dc.SelectObject(oldPen), &pen);  // the object that owns the handle comes back
  EXPECT_EQ(dc.SelectObject(oldBrush), &brush);
  EXPECT_TRUE(dc.SelectStockObject(BLACK_PEN)->IsKindOf(RUNTIME_CLASS(CPen)));
  EXPECT_EQ(dc.GetCurrentBitmap(), &bitmap);
}

TEST_F(DCTest, FiguresAndCompositeRectanglesDrawThroughTheWrappers) {
  CPen pen(PS_SOLID, 1, RGB(255, 0, 0));
  CPen* oldPen = dc.SelectObject(&pen);
  dc.MoveTo(0, 5);
  dc.LineTo(10, 5);
  EXPECT_EQ(dc.GetPixel(9, 5), RGB(255, 0, 0));
  EXPECT_EQ(dc.GetPixel(10, 5), RGB(255, 255, 255));  // the last pixel is left out
  EXPECT_EQ(dc.GetCurrentPosition(), CPoint(10, 5));
  dc.SelectObject(oldPen);

  dc.Draw3dRect(CRect(20, 10, 30, 20), RGB(0, 255, 0), RGB(0, 0, 255));
  EXPECT_EQ(dc.GetPixel(20, 10), RGB(0, 255, 0));
  EXPECT_EQ(dc.GetPixel(20, 18), RGB(0, 255, 0));
  EXPECT_EQ(dc.GetPixel(29, 10), RGB(0, 0, 255));  // the top-right corner takes the second colour
  EXPECT_EQ(dc.GetPixel(25, 19), RGB(0, 0, 255));
  EXPECT_EQ(dc.GetPixel(25, 15), RGB(255, 255, 255));
  EXPECT_EQ(dc.GetBkColor(), RGB(0, 0, 255));  // left as the background colour, as the framework leaves it

  CBrush brush(RGB(10, 20, 30));
  dc.FillRect(CRect(0, 20, 5, 25), &brush);
  EXPECT_EQ(dc.GetPixel(4, 24), RGB(10, 20, 30));
  EXPECT_EQ(dc.SetViewportOrg(5, 5), CPoint(0, 0));
  CPoint p(1, 1);
  dc.LPtoDP(&p);
  EXPECT_EQ(p, CPoint(6, 6));
  CSize size(3, 4);
  dc.LPtoDP(&size);
  EXPECT_EQ(size, CSize(3, 4));
}

TEST_F(DCTest, FontsBitmapsAndRegionsReportWhatTheyWereMadeWith) {
  CFont font;
  ASSERT_TRUE(font.CreatePointFont(120, "Arial", &dc));
  LOGFONT lf{};
  ASSERT_TRUE(font.GetLogFont(&lf));
  EXPECT_EQ(lf.lfHeight, -16);  // 12 points at 96 pixels an inch
  EXPECT_STREQ(lf.lfFaceName, "Arial");
  CFont* oldFont = dc.SelectObject(&font);
  const CSize extent = dc.GetTextExtent("Ağ", 2);
  EXPECT_GT(extent.cx, 0);
  EXPECT_GT(extent.cy, 0);
  dc.SelectObject(oldFont);

  BITMAP info{};
  ASSERT_TRUE(bitmap.GetBitmap(&info));
  EXPECT_EQ(info.bmWidth, 40);
  EXPECT_EQ(info.bmHeight, 30);

  CRgn a, b;
  ASSERT_TRUE(a.CreateRectRgn(0, 0, 10, 10));
  ASSERT_TRUE(b.CreateRectRgn(5, 5, 20, 20));
  EXPECT_EQ(a.CombineRgn(&a, &b, RGN_OR), COMPLEXREGION);
  CRect box;
  a.GetRgnBox(&box);
  EXPECT_EQ(box, CRect(0, 0, 20, 20));
  EXPECT_TRUE(a.PtInRegion(15, 15));
  EXPECT_FALSE(a.PtInRegion(15, 2));
}

TEST_F(DCTest, TemporaryWrappersLiveUntilDeletedAndAttachedObjectsOwnTheirHandles) {
  HPEN raw = ::CreatePen(PS_SOLID, 1, 0);
  CPen* temporary = CPen::FromHandle(raw);
  EXPECT_EQ(CPen::FromHandle(raw), temporary);
  AfxDeleteTempMaps();
  EXPECT_EQ(::GetObjectType(raw), static_cast<DWORD>(OBJ_PEN));  // deleting the wrapper kept the pen
  {
    CPen owner;
    owner.Attach(raw);
    EXPECT_EQ(CPen::FromHandle(raw), &owner);
  }
  EXPECT_EQ(::GetObjectType(raw), 0u);  // the owner deleted it

  HMENU menu = ::CreatePopupMenu();
  CMenu* wrapper = CMenu::FromHandle(menu);
  EXPECT_EQ(CMenu::FromHandlePermanent(menu), nullptr);
  EXPECT_EQ(wrapper->m_hMenu, menu);
  AfxDeleteTempMaps();
  EXPECT_TRUE(::IsMenu(menu));
  CMenu owner;
  owner.Attach(menu);
  EXPECT_EQ(owner.Detach(), menu);
  EXPECT_TRUE(::IsMenu(menu));
  ::DestroyMenu(menu);
}

}  // namespace
