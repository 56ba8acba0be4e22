// Icons as two images, an AND mask and an XOR colour image, from icon files, resources or bitmaps.
#include "platform/graphics/Icons.h"

#include <algorithm>
#include <vector>

#include "platform/graphics/Blit.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/Dib.h"
#include "platform/graphics/Gdi.h"
#include "platform/graphics/GdiObjects.h"
#include "platform/system/LastError.h"
#include "platform/system/Resources.h"

namespace {

// Icons made here get handles from 0x10000 up, clear of the small numbers the resource loader gives its icons.
constexpr uintptr_t kCreatedIconBase = 0x10000;

// A handle is kCreatedIconBase plus an index into this vector, so elements must not be erased or
// reordered; DestroyIcon empties a slot and leaves it in place.
std::vector<std::unique_ptr<IconImage>>& CreatedIcons() {
  static std::vector<std::unique_ptr<IconImage>> icons;
  return icons;
}

// Yields null for a handle below the base, for an index past the end and for a slot whose icon was
// destroyed, so callers need one test for all three.
IconImage* LookupCreatedIcon(HICON icon) {
  uintptr_t value = reinterpret_cast<uintptr_t>(icon);
  if (value < kCreatedIconBase) return nullptr;
  size_t index = value - kCreatedIconBase;
  auto& icons = CreatedIcons();
  return index < icons.size() ? icons[index].get() : nullptr;
}

// The new icon goes at the end even when earlier slots are empty: the first handle is 0x10000, the
// next 0x10001. A destroyed icon's handle therefore does not come to name a later icon.
HICON AddIcon(IconImage image) {
  auto& icons = CreatedIcons();
  icons.push_back(std::make_unique<IconImage>(std::move(image)));
  return reinterpret_cast<HICON>(kCreatedIconBase + icons.size() - 1);
}

// Copies `height` rows starting at row `top` into a new surface, so the icon shares no pixels with
// the source bitmap. The caller keeps top + height within the source.
std::shared_ptr<Surface> CopyOf(const Surface& from, int top, int height, bool mono) {
  auto to = std::make_shared<Surface>(from.Width(), height, mono);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < from.Width(); ++x) {
      uint32_t p = from.Pixel(x, top + y);
      to->SetPixel(x, y, mono ? MonochromeFromPixel(p) : p);
    }
  return to;
}

}  // namespace

bool DecodeIconImage(const uint8_t* data, size_t size, IconImage& image, std::string& error) {
  // A DIB begins with its header size, while a PNG begins with 0x89 'P'; testing this first gives
  // a specific error instead of a header failure.
  if (size >= 8 && data[0] == 0x89 && data[1] == 'P') {
    error = "PNG-compressed icon images are not supported";
    return false;
  }
  DibFormat format;
  if (!ReadDibHeader(data, size, format, error)) return false;
  // The header's height counts the colour image and the mask below it.
  if (format.height % 2 != 0 || format.topDown) {
    error = "icon image height is not that of two images";
    return false;
  }
  // A 32x32 icon has a header height of 64, so each of the two images is 32 rows high.
  int height = format.height / 2;
  DibFormat colorFormat = format;
  colorFormat.height = height;
  // Mask rows hold one bit a pixel, padded to 32 bits: a width of 32 takes 4 bytes, a width of 48
  // takes (48 + 31) / 32 * 4 = 8.
  size_t maskStride = (static_cast<size_t>(format.width) + 31) / 32 * 4;
  // The header size is compared first because size - headerBytes is unsigned and would wrap around
  // for a shorter input.
  if (size < format.headerBytes ||
      size - format.headerBytes < colorFormat.ImageBytes() + maskStride * static_cast<size_t>(height)) {
    error = "icon image truncated";
    return false;
  }
  auto color = std::make_shared<Surface>(format.width, height);
  size_t at = format.headerBytes;
  if (!DecodeDibRows(colorFormat, data + at, size - at, *color, error)) return false;
  // The mask rows follow directly after the colour rows.
  at += colorFormat.ImageBytes();
  DibFormat maskFormat;
  maskFormat.width = format.width;
  maskFormat.height = height;
  maskFormat.bitCount = 1;
  // A 0 bit decodes to black and a 1 bit to white, the meaning IconImage gives its mask.
  maskFormat.palette = {0x000000, 0xFFFFFF};
  maskFormat.stride = maskStride;
  auto mask = std::make_shared<Surface>(format.width, height, true);
  if (at > size || !DecodeDibRows(maskFormat, data + at, size - at, *mask, error)) {
    error = "icon mask truncated";
    return false;
  }
  // The output is assigned only after both images decode, so a failure leaves `image` as it was.
  // The icon flag and hotspot are left for the caller to set.
  image.color = color;
  image.mask = mask;
  return true;
}

// The icon directory: reserved 0, type (1 icon, 2 cursor), count; then 16-byte entries: width, height (0 means
// 256), colour count, reserved, planes or hotspot x, bit count or hotspot y, image size, image offset.
bool DecodeIconFile(const uint8_t* data, size_t size, int width, int height, IconImage& image, std::string& error) {
  if (size < 6 || ReadU16(data) != 0 || (ReadU16(data + 2) != 1 && ReadU16(data + 2) != 2)) {
    error = "not an icon file";
    return false;
  }
  int count = ReadU16(data + 4);
  if (count == 0 || size < 6 + 16 * static_cast<size_t>(count)) {
    error = "icon directory truncated";
    return false;
  }
  bool cursor = ReadU16(data + 2) == 2;
  int best = -1;
  int64_t bestScore = 0;
  for (int i = 0; i < count; ++i) {
    const uint8_t* e = data + 6 + 16 * i;
    int w = e[0] ? e[0] : 256, h = e[1] ? e[1] : 256;
    // With no size asked, the first entry's size becomes the target, yet a later entry of the same
    // size with more bits can still win.
    if (width == 0 && height == 0 && i == 0) {
      width = w;
      height = h;
    }
    // In a cursor entry these bytes hold the hotspot's y, so they must not count as a colour
    // depth.
    int bits = cursor ? 0 : ReadU16(e + 6);
    // The lowest score wins, and one pixel of size difference outweighs any usual bit depth. Asked
    // for 32x32, a 32x32 image scores -8 at 8 bits and -32 at 32 bits, while a 48x48 one at 32
    // bits scores 32 * 1000 - 32 = 31968.
    int64_t score = int64_t{std::abs(w - width) + std::abs(h - height)} * 1000 - bits;
    // The strict comparison keeps the earlier entry on a tie.
    if (best < 0 || score < bestScore) {
      best = i;
      bestScore = score;
    }
  }
  const uint8_t* e = data + 6 + 16 * best;
  uint32_t length = ReadU32(e + 8), offset = ReadU32(e + 12);
  // Checking the offset first keeps size - offset from wrapping, and avoids the sum offset +
  // length, which could overflow 32 bits.
  if (offset > size || length > size - offset) {
    error = "icon image outside the file";
    return false;
  }
  if (!DecodeIconImage(data + offset, length, image, error)) return false;
  image.icon = !cursor;
  // In a cursor file the hotspot comes from the directory entry, whereas CreateIconFromResourceEx
  // reads it from in front of the image.
  if (cursor) image.hotspot = POINT{ReadU16(e + 4), ReadU16(e + 6)};
  return true;
}

namespace {

// Our own 32x32 drawings of the system's icons (a window, a stop sign, a question, a warning, an information sign),
// drawn on a key colour that becomes the transparent part of the mask.
bool SystemIcon(WORD id, IconImage& image) {
  constexpr uint32_t kKey = 0x00FF00FF;
  HBITMAP bitmap = CreateBitmapObject(32, 32, 32);
  HDC dc = CreateCompatibleDC(nullptr);
  // The DC's original objects are kept so that they can be selected back before the DC and the
  // bitmap are deleted.
  HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
  LookupBitmap(bitmap)->surface->Fill(kKey);
  HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
  HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(WHITE_BRUSH));
  // Plots the '#' cells of a pattern with its top-left corner at (x0, y0). Each row ends at its
  // terminating zero, and `count` must not exceed the number of rows.
  auto glyph = [&](const char* const* rows, int count, int x0, int y0, COLORREF color) {
    for (int y = 0; y < count; ++y)
      for (int x = 0; rows[y][x]; ++x)
        if (rows[y][x] == '#') SetPixelV(dc, x0 + x, y0 + y, color);
  };
  static const char* const kQuestion[] = {".####.", "##..##", "....##", "...##.", "..##..",
                                          "..##..", "......", "..##..", "..##.."};
  static const char* const kInfo[] = {"##", "##", "..", "##", "##", "##", "##", "##", "##", "##"};
  static const char* const kBang[] = {"##", "##", "##", "##", "##", "##", "..", "##", "##"};
  bool known = true;
  switch (id) {
    case 32512: {  // IDI_APPLICATION
      Rectangle(dc, 2, 4, 30, 28);
      // The right and bottom edges are excluded, so this fills columns 3 to 28 and rows 5 to 8,
      // just inside the window's outline.
      RECT title{3, 5, 29, 9};
      HBRUSH blue = CreateSolidBrush(RGB(0, 0, 128));
      FillRect(dc, &title, blue);
      DeleteObject(blue);
      break;
    }
    case 32513: {  // IDI_HAND
      HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
      SelectObject(dc, red);
      Ellipse(dc, 1, 1, 31, 31);
      HPEN white = CreatePen(PS_SOLID, 3, RGB(255, 255, 255));
      SelectObject(dc, white);
      MoveToEx(dc, 10, 10, nullptr);
      LineTo(dc, 21, 21);
      MoveToEx(dc, 21, 10, nullptr);
      LineTo(dc, 10, 21);
      // Stock objects replace the pen and brush first, so neither is still selected in the DC when
      // it is deleted.
      SelectObject(dc, GetStockObject(BLACK_PEN));
      SelectObject(dc, GetStockObject(WHITE_BRUSH));
      DeleteObject(white);
      DeleteObject(red);
      break;
    }
    case 32514:  // IDI_QUESTION
      Ellipse(dc, 1, 1, 31, 31);
      glyph(kQuestion, 9, 13, 11, RGB(0, 0, 255));
      break;
    case 32515: {  // IDI_EXCLAMATION
      HBRUSH yellow = CreateSolidBrush(RGB(255, 255, 0));
      SelectObject(dc, yellow);
      POINT triangle[] = {{15, 1}, {30, 29}, {1, 29}};
      Polygon(dc, triangle, 3);
      SelectObject(dc, GetStockObject(WHITE_BRUSH));
      DeleteObject(yellow);
      glyph(kBang, 9, 15, 12, RGB(0, 0, 0));
      break;
    }
    case 32516:  // IDI_ASTERISK
      Ellipse(dc, 1, 1, 31, 31);
      glyph(kInfo, 10, 15, 10, RGB(0, 0, 255));
      break;
    default:
      // An unknown id still passes through the clean-up below, then returns false without touching
      // `image`.
      known = false;
      break;
  }
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldBitmap);
  DeleteDC(dc);
  if (known) {
    // This reference points into the bitmap's own surface, so the bitmap may be deleted only after
    // the loop has read it.
    const Surface& drawn = *LookupBitmap(bitmap)->surface;
    image.mask = std::make_shared<Surface>(32, 32, true);
    image.color = std::make_shared<Surface>(32, 32);
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        // Key pixels become mask white and colour 0, which leaves the destination unchanged under
        // AND then XOR. Other pixels become mask black and their own colour, which replaces it. A
        // drawing here must therefore not use the key colour itself.
        bool clear = drawn.Pixel(x, y) == kKey;
        image.mask->SetPixel(x, y, clear ? 0x00FFFFFFu : 0u);
        image.color->SetPixel(x, y, clear ? 0u : drawn.Pixel(x, y));
      }
  }
  DeleteObject(bitmap);
  return known;
}

}  // namespace

// The size asked matters only for icons decoded from file data: created icons come back at their
// own size and system icons at 32x32. For a created icon the copy shares its surfaces through the
// shared pointers, so writing to them would change the icon itself.
bool GetIconImage(HICON icon, int width, int height, IconImage& image) {
  if (IconImage* created = LookupCreatedIcon(icon)) {
    image = *created;
    return true;
  }
  const IconResource* resource = GetIconResource(icon);
  if (!resource) return false;
  // A resource without file data is drawn by its system id; cursors have no such drawing and fail.
  if (!resource->file) return !resource->cursor && SystemIcon(resource->systemId, image);
  std::string error;
  return DecodeIconFile(resource->file, resource->size, width, height, image, error);
}

// Creating and destroying

HICON CreateIconIndirect(const ICONINFO* info) {
  if (!info) return nullptr;
  BitmapObject* mask = LookupBitmap(info->hbmMask);
  if (!mask) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  IconImage image;
  image.icon = info->fIcon != 0;
  image.hotspot = POINT{static_cast<LONG>(info->xHotspot), static_cast<LONG>(info->yHotspot)};
  const Surface& m = *mask->surface;
  if (BitmapObject* color = LookupBitmap(info->hbmColor)) {
    // Pixels are copied, so the caller may change or delete its bitmaps afterwards.
    image.mask = CopyOf(m, 0, m.Height(), true);
    image.color = CopyOf(*color->surface, 0, color->surface->Height(), false);
  } else {
    // A monochrome icon: the mask bitmap holds the AND image above the XOR image.
    image.mask = CopyOf(m, 0, m.Height() / 2, true);
    // For a 32x64 mask bitmap, rows 0 to 31 are the AND image and rows 32 to 63 the XOR image.
    image.color = CopyOf(m, m.Height() / 2, m.Height() / 2, false);
  }
  return AddIcon(std::move(image));
}

// The version, the desired size and the flags are ignored: the icon keeps the size stored in its
// image.
HICON CreateIconFromResourceEx(const BYTE* bits, DWORD size, BOOL icon, DWORD, int, int, UINT) {
  if (!bits) return nullptr;
  IconImage image;
  std::string error;
  // A cursor's image starts with its hotspot.
  size_t skip = icon ? 0 : 4;
  // The length is tested first, so size - skip cannot wrap and the hotspot bytes read below are
  // known to exist.
  if (size < skip || !DecodeIconImage(bits + skip, size - skip, image, error)) {
    SetLastError(ERROR_INVALID_DATA);
    return nullptr;
  }
  image.icon = icon != 0;
  if (!icon) image.hotspot = POINT{ReadU16(bits), ReadU16(bits + 2)};
  return AddIcon(std::move(image));
}

// Builds two new bitmaps on each call, which belong to the caller and must be deleted by it. Both
// are made even for an icon created from a single monochrome bitmap.
BOOL GetIconInfo(HICON icon, ICONINFO* info) {
  IconImage image;
  if (!info || !GetIconImage(icon, 0, 0, image)) return FALSE;
  info->fIcon = image.icon;
  info->xHotspot = static_cast<DWORD>(image.hotspot.x);
  info->yHotspot = static_cast<DWORD>(image.hotspot.y);
  info->hbmMask = CreateBitmapObject(image.mask->Width(), image.mask->Height(), 1);
  info->hbmColor = CreateBitmapObject(image.color->Width(), image.color->Height(), 32);
  for (auto [from, to] : {std::pair{image.mask.get(), info->hbmMask}, std::pair{image.color.get(), info->hbmColor}}) {
    Surface& s = *LookupBitmap(to)->surface;
    for (int y = 0; y < s.Height(); ++y) std::copy(from->Row(y), from->Row(y) + s.Width(), s.Row(y));
  }
  return TRUE;
}

BOOL DestroyIcon(HICON icon) {
  uintptr_t value = reinterpret_cast<uintptr_t>(icon);
  if (IconImage* created = LookupCreatedIcon(icon)) {
    (void)created;
    // Frees the image but keeps the slot, so the indexes behind all other handles stay valid.
    CreatedIcons()[value - kCreatedIconBase].reset();
    return TRUE;
  }
  // Icons loaded from resources are shared and stay.
  return GetIconResource(icon) != nullptr;
}

// Drawing: the mask ANDed onto the destination, then the colour image XORed onto that.

BOOL DrawIconEx(HDC handle, int x, int y, HICON icon, int width, int height, UINT, HBRUSH, UINT flags) {
  DeviceContext* dc = LookupDC(handle);
  if (!dc) return FALSE;
  // This must come before GetIconImage, which uses the size to choose among a file's images.
  // Without the flag, a zero size is passed on and then replaced by the chosen image's own.
  if (flags & DI_DEFAULTSIZE) {
    if (width == 0) width = GetSystemMetrics(SM_CXICON);
    if (height == 0) height = GetSystemMetrics(SM_CYICON);
  }
  IconImage image;
  if (!GetIconImage(icon, width, height, image)) return FALSE;
  if (width == 0) width = image.color->Width();
  if (height == 0) height = image.color->Height();
  // Flags naming neither the mask nor the image mean both.
  if ((flags & DI_NORMAL) == 0) flags |= DI_NORMAL;
  int dx = x + dc->OffsetX(), dy = y + dc->OffsetY();
  // The mask is drawn as it is: black and white, not in the DC's colours.
  COLORREF text = dc->state.textColor, back = dc->state.bkColor;
  dc->state.textColor = RGB(0, 0, 0);
  dc->state.bkColor = RGB(255, 255, 255);
  BlitSource mask{image.mask.get(), RGB(255, 255, 255)}, color{image.color.get(), RGB(255, 255, 255)};
  // Drawn together, the mask must go first: it blackens the icon's shape, and XOR onto black gives
  // the icon's colours. Drawn alone, either image simply overwrites the destination. Each is taken
  // whole and fitted to width by height.
  bool both = (flags & DI_NORMAL) == DI_NORMAL;
  if (flags & DI_MASK)
    TransferBlock(*dc, dx, dy, width, height, &mask, 0, 0, mask.surface->Width(), mask.surface->Height(),
                  both ? SRCAND : SRCCOPY);
  if (flags & DI_IMAGE)
    TransferBlock(*dc, dx, dy, width, height, &color, 0, 0, color.surface->Width(), color.surface->Height(),
                  both ? SRCINVERT : SRCCOPY);
  // The DC's colours were changed only for the transfers and must be put back for the caller's
  // later drawing.
  dc->state.textColor = text;
  dc->state.bkColor = back;
  return TRUE;
}

// Zero sizes together with DI_DEFAULTSIZE select the system's icon size, not the image's own.
BOOL DrawIcon(HDC dc, int x, int y, HICON icon) {
  return DrawIconEx(dc, x, y, icon, 0, 0, 0, nullptr, DI_NORMAL | DI_DEFAULTSIZE);
}
