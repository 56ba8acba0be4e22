// The shared image strip: appending bitmaps and drawing an image plain, disabled and checked.
#include <gtest/gtest.h>

#include "platform/framework.h"
#include "platform/testing/WindowTest.h"
#include "ui/GuiMetrics.h"
#include "ui/ToolbarImages.h"

namespace {

constexpr COLORREF kFace = RGB(192, 192, 192);

// A colour bitmap filled with the face colour, with a black square of 4 x 4 at (5, 5) in each 16-pixel image.
HBITMAP MakeStrip(int width, int height) {
  HBITMAP bitmap = CreateBitmap(width, height, 1, 32, nullptr);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  RECT all{0, 0, width, height};
  HBRUSH face = CreateSolidBrush(kFace);
  FillRect(dc, &all, face);
  DeleteObject(face);
  for (int x = 0; x + 16 <= width; x += 16) PatBlt(dc, x + 5, 5, 4, 4, BLACKNESS);
  SelectObject(dc, old);
  DeleteDC(dc);
  return bitmap;
}

// A 24 x 22 button face to draw on.
class Canvas {
 public:
  Canvas() : dc_(CreateCompatibleDC(nullptr)), bitmap_(CreateBitmap(24, 22, 1, 32, nullptr)) {
    old_ = SelectObject(dc_, bitmap_);
    RECT all{0, 0, 24, 22};
    HBRUSH face = CreateSolidBrush(kFace);
    FillRect(dc_, &all, face);
    DeleteObject(face);
    cdc_.Attach(dc_);
  }
  ~Canvas() {
    cdc_.Detach();
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  CDC* dc() { return &cdc_; }
  COLORREF At(int x, int y) const { return GetPixel(dc_, x, y); }

 private:
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ old_;
  CDC cdc_;
};

class ToolbarImagesTest : public orv::testing::WindowTest {};

TEST_F(ToolbarImagesTest, AppendingBitmapsCountsOnlyWholeImages) {
  CToolbarImages store;
  HBITMAP first = MakeStrip(160, 15);
  HBITMAP second = MakeStrip(45, 20);
  EXPECT_EQ(store.AddBitmap(first), 9);
  EXPECT_EQ(store.GetCount(), 10);
  EXPECT_EQ(store.AddBitmap(second), 11);  // 45 / 16 = 2 more; 13 columns hold no image
  EXPECT_EQ(store.GetCount(), 12);
  BITMAP bm{};
  ASSERT_NE(GetObjectA(store.GetBitmap(), sizeof bm, &bm), 0);
  EXPECT_EQ(bm.bmWidth, 205);
  EXPECT_EQ(bm.bmHeight, 15);  // as high as the strip was
  EXPECT_EQ(store.AddBitmap(nullptr), -1);
  EXPECT_EQ(store.GetCount(), 12);
  DeleteObject(first);
  DeleteObject(second);
}

TEST_F(ToolbarImagesTest, ImagesDrawPlainEmbossedWhenDisabledAndOverTheCheckerboardWhenChecked) {
  CToolbarImages store;
  HBITMAP strip = MakeStrip(32, 15);
  ASSERT_EQ(store.AddBitmap(strip), 1);
  DeleteObject(strip);
  CToolbarDrawState state;
  ASSERT_TRUE(store.PrepareDrawImage(state));
  const COLORREF shadow = g_guiMetrics.clrBtnShadow, light = g_guiMetrics.clrBtnHighlight;

  {
    Canvas plain;
    EXPECT_TRUE(store.Draw(plain.dc(), 0, 0, 4, 3, 1, FALSE, FALSE, FALSE));
    EXPECT_EQ(plain.At(4 + 5, 3 + 5), RGB(0, 0, 0));
    EXPECT_EQ(plain.At(4 + 9, 3 + 9), kFace);
    EXPECT_FALSE(store.Draw(plain.dc(), 0, 0, 4, 3, 2, FALSE, FALSE, FALSE));
    EXPECT_FALSE(store.Draw(plain.dc(), 0, 0, 4, 3, -1, FALSE, FALSE, FALSE));
  }
  {
    // The square in shadow, its highlight copy one pixel lower right showing only where the shadow does not lie.
    Canvas disabled;
    EXPECT_TRUE(store.Draw(disabled.dc(), 0, 0, 4, 3, 0, FALSE, TRUE, FALSE));
    EXPECT_EQ(disabled.At(4 + 5, 3 + 5), shadow);
    EXPECT_EQ(disabled.At(4 + 8, 3 + 8), shadow);
    EXPECT_EQ(disabled.At(4 + 9, 3 + 9), light);
    EXPECT_EQ(disabled.At(4 + 9, 3 + 5), kFace);
    EXPECT_EQ(disabled.At(4 + 5, 3 + 9), kFace);
  }
  {
    // The plain image first, then the checkerboard over the face around it, inside the border.
    Canvas checked;
    store.Draw(checked.dc(), 0, 0, 4, 3, 0, FALSE, FALSE, FALSE);
    EXPECT_TRUE(store.Draw(checked.dc(), 0, 0, 4, 3, 0, TRUE, FALSE, FALSE));
    EXPECT_EQ(checked.At(4 + 6, 3 + 6), RGB(0, 0, 0));
    const COLORREF a = checked.At(3, 3), b = checked.At(4, 3);
    EXPECT_NE(a, b);
    EXPECT_TRUE((a == kFace && b == light) || (a == light && b == kFace));
    EXPECT_EQ(checked.At(3, 4), b);
    EXPECT_EQ(checked.At(0, 0), kFace);  // the border keeps the face
  }
  store.EndDrawImage(state);
}

}  // namespace
