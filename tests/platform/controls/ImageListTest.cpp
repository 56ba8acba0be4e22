// Image lists: masks from a bitmap or the magenta mask colour, icons, drawing styles, and the list's bookkeeping.
#include <gtest/gtest.h>

#include <vector>

#include "platform/framework.h"
#include "platform/testing/PlatformTest.h"

namespace {

constexpr COLORREF kMagenta = RGB(255, 0, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGrey = RGB(128, 128, 128);

// A memory DC over a colour bitmap, filled with one colour.
class Canvas {
 public:
  Canvas(int width, int height, COLORREF fill) {
    dc = CreateCompatibleDC(nullptr);
    HDC screen = GetDC(nullptr);
    bitmap = CreateCompatibleBitmap(screen, width, height);
    ReleaseDC(nullptr, screen);
    old = SelectObject(dc, bitmap);
    RECT all{0, 0, width, height};
    HBRUSH brush = CreateSolidBrush(fill);
    FillRect(dc, &all, brush);
    DeleteObject(brush);
  }
  ~Canvas() {
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
  }
  COLORREF At(int x, int y) const { return GetPixel(dc, x, y); }

  HDC dc;
  HBITMAP bitmap;
  HGDIOBJ old;
};

// A strip of 4x4 images side by side, each pixel given by a function of (image, x, y).
template <typename F>
HBITMAP MakeStrip(int images, F color) {
  Canvas canvas(4 * images, 4, RGB(0, 0, 0));
  for (int n = 0; n < images; ++n)
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) SetPixel(canvas.dc, n * 4 + x, y, color(n, x, y));
  SelectObject(canvas.dc, canvas.old);
  HBITMAP made = canvas.bitmap;
  canvas.bitmap = CreateBitmap(1, 1, 1, 1, nullptr);  // the canvas deletes this one instead
  canvas.old = SelectObject(canvas.dc, canvas.bitmap);
  return made;
}

// Left half magenta (to become transparent), right half the image's colour.
COLORREF HalfMagenta(int n, int x, int) { return x < 2 ? kMagenta : (n == 0 ? kRed : kBlue); }

class ImageListTest : public orv::testing::PlatformTest {};

TEST_F(ImageListTest, MagentaMaskColourDrawsTransparentAndKeepsTheRest) {
  HIMAGELIST list = ImageList_Create(4, 4, ILC_COLOR24 | ILC_MASK, 2, 2);
  HBITMAP strip = MakeStrip(2, HalfMagenta);
  ASSERT_EQ(ImageList_AddMasked(list, strip, kMagenta), 0);
  EXPECT_EQ(ImageList_GetImageCount(list), 2);

  Canvas canvas(8, 4, kGrey);
  ASSERT_TRUE(ImageList_Draw(list, 1, canvas.dc, 4, 0, ILD_TRANSPARENT));
  EXPECT_EQ(canvas.At(4, 1), kGrey);  // magenta became transparent
  EXPECT_EQ(canvas.At(5, 3), kGrey);
  EXPECT_EQ(canvas.At(6, 1), kBlue);
  EXPECT_EQ(canvas.At(1, 1), kGrey);  // nothing drawn outside the image

  // The stored image has black where the mask colour was, as the info bitmaps show.
  IMAGEINFO info{};
  ASSERT_TRUE(ImageList_GetImageInfo(list, 1, &info));
  EXPECT_EQ(info.rcImage.left, 4);
  EXPECT_EQ(info.rcImage.right, 8);
  HDC probe = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(probe, info.hbmImage);
  EXPECT_EQ(GetPixel(probe, 4, 0), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(probe, 6, 0), kBlue);
  SelectObject(probe, info.hbmMask);
  EXPECT_EQ(GetPixel(probe, 4, 0), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(probe, 6, 0), RGB(0, 0, 0));
  SelectObject(probe, old);
  DeleteDC(probe);
  DeleteObject(strip);
  ImageList_Destroy(list);
}

TEST_F(ImageListTest, MaskBitmapSaysWhichPixelsAreTransparent) {
  HIMAGELIST list = ImageList_Create(4, 4, ILC_COLOR24 | ILC_MASK, 1, 1);
  HBITMAP image = MakeStrip(1, [](int, int, int) { return kRed; });
  // Monochrome mask: white (transparent) in the top two rows only.
  const BYTE rows[8] = {0xF0, 0, 0xF0, 0, 0x00, 0, 0x00, 0};  // 4 rows, each padded to a 16-bit word
  HBITMAP mask = CreateBitmap(4, 4, 1, 1, rows);
  ASSERT_EQ(ImageList_Add(list, image, mask), 0);
  Canvas canvas(4, 4, kGrey);
  // With the background colour CLR_NONE, ILD_NORMAL is transparent too; the red image pixels in the masked part are
  // XORed onto the grey, as Windows does for an image that is not black under its mask.
  ImageList_Draw(list, 0, canvas.dc, 0, 0, ILD_NORMAL);
  EXPECT_EQ(canvas.At(0, 3), kRed);
  EXPECT_EQ(canvas.At(0, 0), RGB(128 ^ 255, 128, 128));
  DeleteObject(image);
  DeleteObject(mask);
  ImageList_Destroy(list);
}

TEST_F(ImageListTest, DrawingStylesFillBlendOrShowTheMask) {
  HIMAGELIST list = ImageList_Create(4, 4, ILC_COLOR24 | ILC_MASK, 1, 1);
  HBITMAP strip = MakeStrip(1, HalfMagenta);
  ImageList_AddMasked(list, strip, kMagenta);
  const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
  auto half = [](COLORREF a, COLORREF b) {
    return RGB((GetRValue(a) + GetRValue(b)) / 2, (GetGValue(a) + GetGValue(b)) / 2, (GetBValue(a) + GetBValue(b)) / 2);
  };
  struct Case {
    COLORREF background;
    UINT style;
    COLORREF clear;   // what the transparent half shows
    COLORREF opaque;  // what the red half shows
  } cases[] = {
      {CLR_NONE, ILD_NORMAL, kGrey, kRed},
      {RGB(0, 255, 0), ILD_NORMAL, RGB(0, 255, 0), kRed},  // the background colour fills the masked part
      {RGB(0, 255, 0), ILD_TRANSPARENT, kGrey, kRed},
      {CLR_NONE, ILD_SELECTED | ILD_TRANSPARENT, kGrey, half(kRed, highlight)},
      {CLR_NONE, ILD_MASK, RGB(255, 255, 255), RGB(0, 0, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    ImageList_SetBkColor(list, c.background);
    Canvas canvas(4, 4, kGrey);
    ImageList_Draw(list, 0, canvas.dc, 0, 0, c.style);
    EXPECT_EQ(canvas.At(0, 0), c.clear);
    EXPECT_EQ(canvas.At(3, 3), c.opaque);
  }
  DeleteObject(strip);
  ImageList_Destroy(list);
}

TEST_F(ImageListTest, ListWithoutMaskDrawsOpaque) {
  HIMAGELIST list = ImageList_Create(4, 4, ILC_COLOR24, 1, 1);
  HBITMAP strip = MakeStrip(1, HalfMagenta);
  ImageList_AddMasked(list, strip, kMagenta);
  Canvas canvas(4, 4, kGrey);
  ImageList_Draw(list, 0, canvas.dc, 0, 0, ILD_TRANSPARENT);
  EXPECT_EQ(canvas.At(0, 0), kMagenta);
  EXPECT_EQ(canvas.At(3, 0), kRed);
  DeleteObject(strip);
  ImageList_Destroy(list);
}

TEST_F(ImageListTest, IconsKeepTheirMaskOrTheirBackground) {
  // A 4x4 icon: transparent left half, blue right half.
  Canvas color(4, 4, RGB(0, 0, 0)), mask(4, 4, RGB(0, 0, 0));
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      SetPixel(color.dc, x, y, x < 2 ? RGB(0, 0, 0) : kBlue);
      SetPixel(mask.dc, x, y, x < 2 ? RGB(255, 255, 255) : RGB(0, 0, 0));
    }
  HBITMAP monoMask = CreateBitmap(4, 4, 1, 1, nullptr);
  HDC m = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(m, monoMask);
  BitBlt(m, 0, 0, 4, 4, mask.dc, 0, 0, SRCCOPY);
  SelectObject(m, old);
  DeleteDC(m);
  SelectObject(color.dc, color.old);
  ICONINFO info{TRUE, 0, 0, monoMask, color.bitmap};
  HICON icon = CreateIconIndirect(&info);
  color.old = SelectObject(color.dc, color.bitmap);
  ASSERT_NE(icon, nullptr);

  CImageList masked, plain;
  ASSERT_TRUE(masked.Create(4, 4, ILC_COLOR24 | ILC_MASK, 1, 1));
  ASSERT_TRUE(plain.Create(4, 4, ILC_COLOR24, 1, 1));
  plain.SetBkColor(RGB(255, 255, 0));
  EXPECT_EQ(masked.Add(icon), 0);
  EXPECT_EQ(plain.Add(icon), 0);
  Canvas canvas(8, 4, kGrey);
  CDC* dc = CDC::FromHandle(canvas.dc);
  masked.Draw(dc, 0, POINT{0, 0}, ILD_TRANSPARENT);
  plain.Draw(dc, 0, POINT{4, 0}, ILD_TRANSPARENT);
  EXPECT_EQ(canvas.At(0, 0), kGrey);
  EXPECT_EQ(canvas.At(3, 0), kBlue);
  EXPECT_EQ(canvas.At(4, 0), RGB(255, 255, 0));  // an icon in a list without masks sits on its background
  EXPECT_EQ(canvas.At(7, 0), kBlue);

  // The icon taken back out keeps its transparency.
  HICON back = masked.ExtractIcon(0);
  Canvas again(4, 4, kGrey);
  DrawIconEx(again.dc, 0, 0, back, 4, 4, 0, nullptr, DI_NORMAL);
  EXPECT_EQ(again.At(0, 0), kGrey);
  EXPECT_EQ(again.At(3, 0), kBlue);
  DestroyIcon(back);
  DestroyIcon(icon);
  DeleteObject(monoMask);
}

TEST_F(ImageListTest, ResourceIconsComeAtTheListsSize) {
  CImageList list;
  ASSERT_TRUE(list.Create(16, 16, ILC_COLOR24 | ILC_MASK, 1, 1));
  list.SetBkColor(CLR_NONE);
  ASSERT_EQ(list.Add(LoadIconA(nullptr, IDI_WARNING)), 0);
  // The icon is drawn inside the image's 16 pixels and leaves some of them to the background.
  Canvas canvas(20, 20, kGrey);
  list.Draw(CDC::FromHandle(canvas.dc), 0, POINT{0, 0}, ILD_NORMAL);
  int drawn = 0, kept = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) {
      const bool grey = canvas.At(x, y) == kGrey;
      if (x >= 16 || y >= 16)
        EXPECT_TRUE(grey) << x << "," << y;
      else
        (grey ? kept : drawn)++;
    }
  EXPECT_GT(drawn, 0);
  EXPECT_GT(kept, 0);
}

TEST_F(ImageListTest, ReplaceRemoveAndCountsKeepIndicesInOrder) {
  CImageList list;
  ASSERT_TRUE(list.Create(4, 4, ILC_COLOR24 | ILC_MASK, 3, 1));
  HBITMAP three = MakeStrip(3, [](int n, int, int) { return RGB(n * 100, 0, 0); });
  CBitmap* bitmap = CBitmap::FromHandle(three);
  EXPECT_EQ(list.Add(bitmap, kMagenta), 0);
  EXPECT_EQ(list.GetImageCount(), 3);
  EXPECT_TRUE(list.Remove(0));
  EXPECT_EQ(list.GetImageCount(), 2);
  Canvas canvas(4, 4, kGrey);
  list.Draw(CDC::FromHandle(canvas.dc), 0, POINT{0, 0}, ILD_NORMAL);
  EXPECT_EQ(canvas.At(0, 0), RGB(100, 0, 0));  // the former second image is now first
  EXPECT_FALSE(list.Remove(5));
  EXPECT_FALSE(ImageList_Draw(list, 2, canvas.dc, 0, 0, ILD_NORMAL));
  HBITMAP blue = MakeStrip(1, [](int, int, int) { return kBlue; });
  EXPECT_TRUE(list.Replace(1, CBitmap::FromHandle(blue), nullptr));
  list.Draw(CDC::FromHandle(canvas.dc), 1, POINT{0, 0}, ILD_NORMAL);
  EXPECT_EQ(canvas.At(2, 2), kBlue);
  EXPECT_TRUE(list.SetImageCount(5));
  EXPECT_EQ(list.GetImageCount(), 5);
  EXPECT_TRUE(list.Remove(-1));
  EXPECT_EQ(list.GetImageCount(), 0);
  int cx = 0, cy = 0;
  EXPECT_TRUE(ImageList_GetIconSize(list, &cx, &cy));
  EXPECT_EQ(cx, 4);
  EXPECT_EQ(cy, 4);
  EXPECT_EQ(CImageList::FromHandle(list.GetSafeHandle()), &list);
  DeleteObject(three);
  DeleteObject(blue);
}

TEST_F(ImageListTest, ForeignAndDestroyedHandlesAreRefused) {
  HIMAGELIST list = ImageList_Create(4, 4, ILC_MASK, 1, 1);
  ASSERT_TRUE(ImageList_Destroy(list));
  EXPECT_FALSE(ImageList_Destroy(list));
  EXPECT_EQ(ImageList_GetImageCount(list), 0);
  EXPECT_EQ(ImageList_Add(reinterpret_cast<HIMAGELIST>(9999), nullptr, nullptr), -1);
  EXPECT_EQ(ImageList_Create(0, 4, ILC_MASK, 1, 1), nullptr);
}

}  // namespace
