// Image lists: each image is kept as its own 32-bit pixels and a transparency flag a pixel, and drawn the way icons
// are, the mask ANDed onto the destination and the image XORed over it.
#include "platform/controls/ImageList.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/graphics/Blit.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/Gdi.h"
#include "platform/graphics/GdiObjects.h"
#include "platform/graphics/Icons.h"
#include "platform/system/LastError.h"
#include "platform/system/Resources.h"

namespace {

// The 24 colour bits, used both as white in a mask and to strip the top byte, so that stray alpha
// bits do not upset a comparison.
constexpr uint32_t kWhite = 0x00FFFFFFu;

// Both vectors are indexed by y * cx + x with the list's size, so they must hold cx * cy entries
// for the size the list has now.
struct Image {
  std::vector<uint32_t> color;  // cx * cy pixels, rows top-down
  std::vector<uint8_t> clear;   // 1 where the image is transparent; all 0 in a list without masks
};

// One list. Its size applies to all of its images, and code that changes pixels or the number of
// images must call DropInfo afterwards, or GetImageInfo would go on handing out an outdated strip.
struct ImageListData {
  int cx = 0;
  int cy = 0;
  UINT flags = 0;
  // CLR_NONE, the starting value, makes a masked list draw transparently when the caller asks for
  // the default background.
  COLORREF background = CLR_NONE;
  std::vector<Image> images;
  // The image index for each overlay number, -1 where none is set. Slot 0 stays unused because a 0
  // in the draw style means no overlay.
  int overlays[16] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  // What GetImageInfo hands out, made on demand and dropped when the images change.
  HBITMAP infoImage = nullptr;
  HBITMAP infoMask = nullptr;

  bool Masked() const { return (flags & ILC_MASK) != 0; }
  // Deletes the bitmaps that GetImageInfo may already have handed out, so a caller's copies of
  // those handles end with the next change to the images.
  void DropInfo() {
    if (infoImage) DeleteObject(infoImage);
    if (infoMask) DeleteObject(infoMask);
    infoImage = infoMask = nullptr;
  }
  // The list owns the two bitmaps, so destroying it releases them. A copied list would delete them
  // twice; Lists therefore holds lists by pointer.
  ~ImageListData() { DropInfo(); }
};

// Handles are slot numbers plus one. A freed slot is never taken again, so that a handle kept after its list was
// destroyed (by the control it was given to, say) is refused rather than taken for a newer list.
std::vector<std::unique_ptr<ImageListData>>& Lists() {
  static std::vector<std::unique_ptr<ImageListData>> lists;
  return lists;
}

// Turns a handle back into its list: handle 1 is slot 0. Null, a number past the end and the
// emptied slot of a destroyed list all give nullptr, which is what the public functions test for.
ImageListData* Lookup(HIMAGELIST handle) {
  auto slot = reinterpret_cast<uintptr_t>(handle);
  auto& lists = Lists();
  if (slot == 0 || slot > lists.size()) return nullptr;
  return lists[slot - 1].get();
}

// The bitmap's pixels, or nullptr for a handle that is not a bitmap. The surface still belongs to
// the bitmap, so the pointer must not outlive it.
const Surface* SurfaceOf(HBITMAP bitmap) {
  BitmapObject* b = LookupBitmap(bitmap);
  return b ? b->surface.get() : nullptr;
}

// Cuts image `n` out of a strip of images side by side; the mask (when given) says which pixels are transparent,
// else the mask colour does (CLR_NONE: none).
Image Cut(const ImageListData& list, const Surface& strip, const Surface* mask, COLORREF maskColor, int n) {
  Image image;
  const size_t size = static_cast<size_t>(list.cx) * static_cast<size_t>(list.cy);
  image.color.assign(size, 0);
  // Pixels the strip does not reach keep these starting values: transparent in a list with masks,
  // black in one without.
  image.clear.assign(size, list.Masked() ? 1 : 0);
  const uint32_t maskPixel = PixelFromColor(maskColor);
  for (int y = 0; y < list.cy; ++y)
    for (int x = 0; x < list.cx; ++x) {
      // Image n starts n widths into the strip: with images 16 wide, pixel 3 of image 2 is read
      // from column 35.
      const int sx = n * list.cx + x;
      const size_t at = static_cast<size_t>(y) * static_cast<size_t>(list.cx) + static_cast<size_t>(x);
      if (!strip.Contains(sx, y)) continue;
      uint32_t pixel = strip.Pixel(sx, y) & kWhite;
      bool clear = false;
      if (mask)
        clear = mask->Contains(sx, y) && (mask->Pixel(sx, y) & kWhite) == kWhite;
      else if (maskColor != CLR_NONE)
        clear = pixel == maskPixel;
      // A list without masks must keep every flag at 0, because DrawImage treats a set flag as
      // see-through or background.
      if (!list.Masked()) clear = false;
      if (clear && !mask) pixel = 0;  // a mask colour becomes black, so the image XORs to nothing there
      image.color[at] = pixel;
      image.clear[at] = clear ? 1 : 0;
    }
  return image;
}

// Adds as many whole images as fit and returns the index of the first, or -1 if the bitmap has no
// pixels to read. A strip 70 wide cut into 16s gives 4 images and the last 6 columns are ignored;
// a strip narrower than one image still gives one. Division by cx is sound because creating and
// resizing a list refuse sizes below 1.
int AddStrip(ImageListData& list, HBITMAP bitmap, HBITMAP maskBitmap, COLORREF maskColor) {
  const Surface* strip = SurfaceOf(bitmap);
  if (!strip) return -1;
  const Surface* mask = maskBitmap ? SurfaceOf(maskBitmap) : nullptr;
  const int count = std::max(1, strip->Width() / list.cx);
  const int first = static_cast<int>(list.images.size());
  for (int n = 0; n < count; ++n) list.images.push_back(Cut(list, *strip, mask, maskColor, n));
  list.DropInfo();
  return first;
}

// Blends each channel by quarters of b: 200 and 100 give (200 * 3 + 100) / 4 = 175 for one quarter
// and 150 for two.
COLORREF Mix(COLORREF a, COLORREF b, int quarters) {
  auto channel = [&](int shift) {
    const int ca = static_cast<int>((a >> shift) & 0xFF), cb = static_cast<int>((b >> shift) & 0xFF);
    return static_cast<COLORREF>((ca * (4 - quarters) + cb * quarters) / 4) << shift;
  };
  return channel(0) | channel(8) | channel(16);
}

// Draws one image and then its overlay. The image is first composed into colour and mask surfaces
// of its own, where blending and background are settled, and then transferred in one or two steps.
// A bad DC or index draws nothing and returns FALSE.
BOOL DrawImage(ImageListData& list, int index, HDC handle, int x, int y, int dx, int dy, COLORREF background,
               COLORREF foreground, UINT style) {
  DeviceContext* dc = LookupDC(handle);
  if (!dc || index < 0 || index >= static_cast<int>(list.images.size())) return FALSE;
  // A size of 0 or less means the whole image, and a larger one is cut to it. A smaller one shows
  // the top left part; nothing is scaled.
  const int width = dx > 0 ? std::min(dx, list.cx) : list.cx;
  const int height = dy > 0 ? std::min(dy, list.cy) : list.cy;
  const Image& image = list.images[static_cast<size_t>(index)];
  if (background == CLR_DEFAULT) background = list.background;
  if (foreground == CLR_DEFAULT || foreground == CLR_NONE) foreground = GetSysColor(COLOR_HIGHLIGHT);
  const int quarters = (style & ILD_BLEND50) ? 2 : (style & ILD_BLEND25) ? 1 : 0;
  // Without masks nothing is see-through. With them, either the style or a missing background
  // colour is enough, so the opaque path below has a real colour to put in the clear pixels.
  const bool transparent = list.Masked() && ((style & ILD_TRANSPARENT) || background == CLR_NONE);

  Surface color(width, height), mask(width, height, true);
  for (int row = 0; row < height; ++row)
    for (int col = 0; col < width; ++col) {
      const size_t at = static_cast<size_t>(row) * static_cast<size_t>(list.cx) + static_cast<size_t>(col);
      const bool clear = image.clear[at] != 0;
      COLORREF pixel = ColorFromPixel(image.color[at]);
      if (clear) {
        // For a transparent draw the stored colour must survive, since it is XORed onto the
        // screen: black leaves the destination as it is, while another colour inverts bits of it,
        // as icons do.
        pixel = transparent ? ColorFromPixel(image.color[at]) : background;
      } else if (quarters) {
        pixel = Mix(pixel, foreground, quarters);
      }
      color.SetPixel(col, row, PixelFromColor(pixel));
      // White keeps the destination under SRCAND and black clears it, making room for the image
      // that SRCINVERT puts there.
      mask.SetPixel(col, row, clear && transparent ? kWhite : 0);
    }

  const int sx = x + dc->OffsetX(), sy = y + dc->OffsetY();
  // The mask is drawn as it is: black and white, not in the DC's colours.
  const COLORREF text = dc->state.textColor, back = dc->state.bkColor;
  dc->state.textColor = RGB(0, 0, 0);
  dc->state.bkColor = RGB(255, 255, 255);
  BlitSource maskSource{&mask, RGB(255, 255, 255)}, colorSource{&color, RGB(255, 255, 255)};
  if (style & ILD_MASK) {
    // The mask alone: black where the image is, white where it is transparent.
    Surface whole(width, height, true);
    for (int row = 0; row < height; ++row)
      for (int col = 0; col < width; ++col)
        whole.SetPixel(col, row,
                       image.clear[static_cast<size_t>(row) * static_cast<size_t>(list.cx) + static_cast<size_t>(col)]
                           ? kWhite
                           : 0);
    BlitSource wholeSource{&whole, RGB(255, 255, 255)};
    TransferBlock(*dc, sx, sy, width, height, &wholeSource, 0, 0, width, height, SRCCOPY);
  } else if (transparent) {
    // The order matters: the mask first blackens the spot where the image goes, and XORing onto
    // black then gives the image's own colours.
    TransferBlock(*dc, sx, sy, width, height, &maskSource, 0, 0, width, height, SRCAND);
    TransferBlock(*dc, sx, sy, width, height, &colorSource, 0, 0, width, height, SRCINVERT);
  } else {
    TransferBlock(*dc, sx, sy, width, height, &colorSource, 0, 0, width, height, SRCCOPY);
  }
  // Restored before the overlay is drawn, so the caller's DC colours come back unchanged.
  dc->state.textColor = text;
  dc->state.bkColor = back;

  // The overlay number sits in bits 8 to 11 of the style, so 0x200 asks for overlay 2 and the
  // result stays within the 16 slots.
  const int overlay = static_cast<int>((style & ILD_OVERLAYMASK) >> 8);
  // The overlay is another image of the same list, drawn transparently in the same place. Removing
  // its number from the style ends the recursion after one level. An index past the last image
  // draws nothing, and the result of this call is ignored.
  if (overlay > 0 && list.overlays[overlay] >= 0 && !(style & ILD_MASK))
    DrawImage(list, list.overlays[overlay], handle, x, y, dx, dy, CLR_NONE, foreground,
              (style & ~ILD_OVERLAYMASK) | ILD_TRANSPARENT);
  return TRUE;
}

}  // namespace

HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int initial, int) {
  // The upper limit also keeps cx * cy at 16,777,216 pixels or fewer, so the products of image
  // coordinates stay in range.
  if (cx <= 0 || cy <= 0 || cx > 4096 || cy > 4096) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto list = std::make_unique<ImageListData>();
  list->cx = cx;
  list->cy = cy;
  list->flags = flags;
  // Only reserves room: the new list has no images, and a large or negative estimate is brought
  // into range rather than refused.
  list->images.reserve(static_cast<size_t>(std::clamp(initial, 0, 1024)));
  auto& lists = Lists();
  lists.push_back(std::move(list));
  // Taken after the push, so the size is the new slot's number plus one and the first list gets
  // handle 1, not null.
  return reinterpret_cast<HIMAGELIST>(static_cast<uintptr_t>(lists.size()));
}

BOOL ImageList_Destroy(HIMAGELIST handle) {
  if (!Lookup(handle)) return FALSE;
  // Empties the slot but keeps it in the vector, so the other handles go on meaning the same
  // lists.
  Lists()[reinterpret_cast<uintptr_t>(handle) - 1].reset();
  return TRUE;
}

int ImageList_GetImageCount(HIMAGELIST handle) {
  ImageListData* list = Lookup(handle);
  // An unknown handle counts as an empty list.
  return list ? static_cast<int>(list->images.size()) : 0;
}

BOOL ImageList_SetImageCount(HIMAGELIST handle, UINT count) {
  ImageListData* list = Lookup(handle);
  if (!list || count > 65536) return FALSE;
  const size_t size = static_cast<size_t>(list->cx) * static_cast<size_t>(list->cy);
  // Existing images are kept as far as the new count reaches. Added ones are black, fully
  // transparent in a list with masks and opaque in one without, until they are replaced.
  list->images.resize(count, Image{std::vector<uint32_t>(size, 0), std::vector<uint8_t>(size, list->Masked())});
  list->DropInfo();
  return TRUE;
}

BOOL ImageList_GetIconSize(HIMAGELIST handle, int* cx, int* cy) {
  ImageListData* list = Lookup(handle);
  if (!list || !cx || !cy) return FALSE;
  *cx = list->cx;
  *cy = list->cy;
  return TRUE;
}

BOOL ImageList_SetIconSize(HIMAGELIST handle, int cx, int cy) {
  ImageListData* list = Lookup(handle);
  if (!list || cx <= 0 || cy <= 0 || cx > 4096 || cy > 4096) return FALSE;
  list->cx = cx;
  list->cy = cy;
  // The stored pixels were laid out for the old size and would be indexed wrongly with the new
  // one, so the images are dropped and have to be added again.
  list->images.clear();
  list->DropInfo();
  return TRUE;
}

COLORREF ImageList_SetBkColor(HIMAGELIST handle, COLORREF color) {
  ImageListData* list = Lookup(handle);
  if (!list) return CLR_NONE;
  const COLORREF old = list->background;
  // The info bitmaps stay, as they hold the images' own pixels and not the background. An icon
  // already flattened onto the old colour by ImageList_ReplaceIcon does not change either.
  list->background = color;
  return old;
}

COLORREF ImageList_GetBkColor(HIMAGELIST handle) {
  ImageListData* list = Lookup(handle);
  return list ? list->background : CLR_NONE;
}

BOOL ImageList_GetImageInfo(HIMAGELIST handle, int index, IMAGEINFO* info) {
  ImageListData* list = Lookup(handle);
  if (!list || !info || index < 0 || index >= static_cast<int>(list->images.size())) return FALSE;
  // The two bitmaps hold all images side by side and are built once, so asking for other indexes
  // reuses them. A list without masks leaves hbmMask null.
  if (!list->infoImage) {
    const int count = static_cast<int>(list->images.size());
    list->infoImage = CreateBitmap(list->cx * count, list->cy, 1, 32, nullptr);
    if (list->Masked()) list->infoMask = CreateBitmap(list->cx * count, list->cy, 1, 1, nullptr);
    Surface* image = LookupBitmap(list->infoImage)->surface.get();
    Surface* mask = list->infoMask ? LookupBitmap(list->infoMask)->surface.get() : nullptr;
    for (int n = 0; n < count; ++n)
      for (int y = 0; y < list->cy; ++y)
        for (int x = 0; x < list->cx; ++x) {
          const size_t at = static_cast<size_t>(y) * static_cast<size_t>(list->cx) + static_cast<size_t>(x);
          const Image& source = list->images[static_cast<size_t>(n)];
          image->SetPixel(n * list->cx + x, y, source.color[at]);
          if (mask) mask->SetPixel(n * list->cx + x, y, source.clear[at] ? kWhite : 0);
        }
  }
  // The handles still belong to the list: the caller must not delete them, and the next change to
  // the images does.
  info->hbmImage = list->infoImage;
  info->hbmMask = list->infoMask;
  info->Unused1 = info->Unused2 = 0;
  // Where the image lies in the strip: with images 16 wide, index 3 covers 48 to 64.
  info->rcImage = RECT{index * list->cx, 0, (index + 1) * list->cx, list->cy};
  return TRUE;
}

int ImageList_Add(HIMAGELIST handle, HBITMAP image, HBITMAP mask) {
  ImageListData* list = Lookup(handle);
  return list ? AddStrip(*list, image, mask, CLR_NONE) : -1;
}

int ImageList_AddMasked(HIMAGELIST handle, HBITMAP image, COLORREF maskColor) {
  ImageListData* list = Lookup(handle);
  return list ? AddStrip(*list, image, nullptr, maskColor) : -1;
}

BOOL ImageList_Replace(HIMAGELIST handle, int index, HBITMAP image, HBITMAP mask) {
  ImageListData* list = Lookup(handle);
  const Surface* strip = SurfaceOf(image);
  if (!list || !strip || index < 0 || index >= static_cast<int>(list->images.size())) return FALSE;
  // Only the first image of the given strip is taken, however wide it is. It is cut to the list's
  // size, so the index and the other images are unaffected.
  list->images[static_cast<size_t>(index)] = Cut(*list, *strip, mask ? SurfaceOf(mask) : nullptr, CLR_NONE, 0);
  list->DropInfo();
  return TRUE;
}

int ImageList_ReplaceIcon(HIMAGELIST handle, int index, HICON icon) {
  ImageListData* list = Lookup(handle);
  // An index of -1 means append, so the lower bound here is -1 and not 0.
  if (!list || index < -1 || index >= static_cast<int>(list->images.size())) return -1;
  IconImage source;
  if (!GetIconImage(icon, list->cx, list->cy, source) || !source.mask || !source.color) return -1;
  Image image;
  const size_t size = static_cast<size_t>(list->cx) * static_cast<size_t>(list->cy);
  image.color.assign(size, 0);
  image.clear.assign(size, 0);
  // A list without masks keeps the icon as drawn on its background colour.
  const uint32_t background = list->background == CLR_NONE ? 0 : PixelFromColor(list->background);
  const Surface& mask = *source.mask;
  const Surface& color = *source.color;
  for (int y = 0; y < list->cy; ++y)
    for (int x = 0; x < list->cx; ++x) {
      // The icon comes at the size asked; should it not, its pixels are picked nearest to scale.
      const int mx = x * mask.Width() / list->cx, my = y * mask.Height() / list->cy;
      // These are coordinates in the icon's colour surface, not the list's size. Colour and mask
      // are scaled separately: a 32 wide source for a 16 wide list reads column 10 for x = 5.
      const int cx = x * color.Width() / list->cx, cy = y * color.Height() / list->cy;
      const bool clear = (mask.Pixel(mx, my) & kWhite) == kWhite;
      const uint32_t pixel = color.Pixel(cx, cy) & kWhite;
      const size_t at = static_cast<size_t>(y) * static_cast<size_t>(list->cx) + static_cast<size_t>(x);
      if (list->Masked()) {
        image.color[at] = pixel;
        image.clear[at] = clear ? 1 : 0;
      } else {
        // The flattened equivalent of drawing the icon: where the mask is clear the colour is
        // XORed with the background, so a black pixel there leaves just the background.
        image.color[at] = clear ? (background ^ pixel) : pixel;
      }
    }
  list->DropInfo();
  if (index == -1) {
    list->images.push_back(std::move(image));
    return static_cast<int>(list->images.size()) - 1;
  }
  list->images[static_cast<size_t>(index)] = std::move(image);
  return index;
}

BOOL ImageList_Remove(HIMAGELIST handle, int index) {
  ImageListData* list = Lookup(handle);
  if (!list || index < -1 || index >= static_cast<int>(list->images.size())) return FALSE;
  if (index == -1)
    list->images.clear();
  else
    list->images.erase(list->images.begin() + index);
  // Overlays name images by index: a removed one is forgotten, later ones move down with their images.
  for (int& overlay : list->overlays) {
    if (index == -1 || overlay == index)
      overlay = -1;
    else if (overlay > index)
      --overlay;
  }
  list->DropInfo();
  return TRUE;
}

// Builds an icon from the image's own pixels and mask, without background or overlay. The caller
// owns the icon and has to destroy it.
HICON ImageList_GetIcon(HIMAGELIST handle, int index, UINT) {
  ImageListData* list = Lookup(handle);
  if (!list || index < 0 || index >= static_cast<int>(list->images.size())) return nullptr;
  const Image& image = list->images[static_cast<size_t>(index)];
  HBITMAP mask = CreateBitmap(list->cx, list->cy, 1, 1, nullptr);
  HBITMAP color = CreateBitmap(list->cx, list->cy, 1, 32, nullptr);
  Surface* m = LookupBitmap(mask)->surface.get();
  Surface* c = LookupBitmap(color)->surface.get();
  for (int y = 0; y < list->cy; ++y)
    for (int x = 0; x < list->cx; ++x) {
      const size_t at = static_cast<size_t>(y) * static_cast<size_t>(list->cx) + static_cast<size_t>(x);
      m->SetPixel(x, y, image.clear[at] ? kWhite : 0);
      c->SetPixel(x, y, image.color[at]);
    }
  ICONINFO info{TRUE, 0, 0, mask, color};
  HICON icon = CreateIconIndirect(&info);
  // CreateIconIndirect makes its own copies of the bitmaps, so these two are no longer needed,
  // whether or not it succeeded.
  DeleteObject(mask);
  DeleteObject(color);
  return icon;
}

BOOL ImageList_SetOverlayImage(HIMAGELIST handle, int image, int overlay) {
  ImageListData* list = Lookup(handle);
  // An image of -1 is accepted and clears the overlay.
  if (!list || overlay < 1 || overlay > 15 || image < -1 || image >= static_cast<int>(list->images.size()))
    return FALSE;
  list->overlays[overlay] = image;
  return TRUE;
}

BOOL ImageList_Draw(HIMAGELIST handle, int index, HDC dc, int x, int y, UINT style) {
  ImageListData* list = Lookup(handle);
  // Zero sizes ask for the whole image, and the CLR_DEFAULT values for the list's background and
  // the system highlight colour.
  return list ? DrawImage(*list, index, dc, x, y, 0, 0, CLR_DEFAULT, CLR_DEFAULT, style) : FALSE;
}

BOOL ImageList_DrawEx(HIMAGELIST handle, int index, HDC dc, int x, int y, int dx, int dy, COLORREF background,
                      COLORREF foreground, UINT style) {
  ImageListData* list = Lookup(handle);
  return list ? DrawImage(*list, index, dc, x, y, dx, dy, background, foreground, style) : FALSE;
}

HIMAGELIST ImageList_LoadImageA(HINSTANCE instance, LPCSTR name, int cx, int grow, COLORREF maskColor, UINT type,
                                UINT flags) {
  if (type != IMAGE_BITMAP) return nullptr;
  HBITMAP bitmap = static_cast<HBITMAP>(LoadImageA(instance, name, IMAGE_BITMAP, 0, 0, flags));
  const Surface* strip = SurfaceOf(bitmap);
  if (!strip) return nullptr;
  // Without a width the images are taken as square: a strip 96 by 16 gives six images of 16 by 16.
  if (cx <= 0) cx = strip->Height();
  // Serves only as the amount to reserve; AddStrip works out the number of images again.
  const int count = std::max(1, strip->Width() / std::max(cx, 1));
  HIMAGELIST list =
      ImageList_Create(cx, strip->Height(), (maskColor != CLR_NONE ? ILC_MASK : 0) | ILC_COLOR32, count, grow);
  if (list) {
    if (maskColor != CLR_NONE)
      ImageList_AddMasked(list, bitmap, maskColor);
    else
      ImageList_Add(list, bitmap, nullptr);
  }
  // The images were copied out of the bitmap pixel by pixel, so it can go, and it goes as well
  // when no list could be created.
  DeleteObject(bitmap);
  return list;
}
