// Loading bitmaps from the program's resources and from BMP files, with the mapping of greys to 3D colours.
#include <algorithm>

#include "platform/graphics/Bmp.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/Gdi.h"
#include "platform/graphics/GdiObjects.h"
#include "platform/system/LastError.h"
#include "platform/system/Resources.h"

namespace {

// The system's combo-box arrow: a 16x16 button-face square with our own down arrow in the middle (no edge; the
// caller draws the button around it).
HBITMAP ComboArrowBitmap() {
  HBITMAP handle = CreateBitmapObject(16, 16, 32);
  Surface& s = *LookupBitmap(handle)->surface;
  s.Fill(PixelFromColor(GetSysColor(COLOR_BTNFACE)));
  uint32_t arrow = PixelFromColor(GetSysColor(COLOR_BTNTEXT));
  for (int row = 0; row < 4; ++row)
    for (int x = 4 + row; x < 11 - row; ++x) s.SetPixel(x, 6 + row, arrow);
  return handle;
}

// LR_LOADMAP3DCOLORS: the greys a toolbar strip is drawn in become the system's 3D colours, as Windows maps them.
void MapTo3DColors(Surface& s) {
  const struct {
    uint32_t grey;
    int color;
  } map[] = {{0x808080, COLOR_3DSHADOW}, {0xC0C0C0, COLOR_3DFACE}, {0xDFDFDF, COLOR_3DLIGHT}};
  uint32_t to[3];
  for (int i = 0; i < 3; ++i) to[i] = PixelFromColor(GetSysColor(map[i].color));
  for (int y = 0; y < s.Height(); ++y) {
    uint32_t* row = s.Row(y);
    for (int x = 0; x < s.Width(); ++x)
      for (int i = 0; i < 3; ++i)
        if (row[x] == map[i].grey) {
          row[x] = to[i];
          break;
        }
  }
}

HBITMAP BitmapFromImage(BmpImage& image, UINT flags) {
  const Surface& from = *image.pixels;
  if (flags & LR_LOADTRANSPARENT) {
    // The colour of the first pixel stands for the window's background.
    uint32_t key = from.Pixel(0, 0), window = PixelFromColor(GetSysColor(COLOR_WINDOW));
    for (int y = 0; y < from.Height(); ++y)
      for (int x = 0; x < from.Width(); ++x)
        if (image.pixels->Pixel(x, y) == key) image.pixels->SetPixel(x, y, window);
  }
  if (flags & LR_LOADMAP3DCOLORS) MapTo3DColors(*image.pixels);
  if (flags & LR_CREATEDIBSECTION) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = 40;
    info.bmiHeader.biWidth = from.Width();
    info.bmiHeader.biHeight = from.Height();
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    HBITMAP handle = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, nullptr, nullptr, 0);
    if (!handle) return nullptr;
    Surface& to = *LookupBitmap(handle)->surface;
    for (int y = 0; y < from.Height(); ++y) std::copy(from.Row(y), from.Row(y) + from.Width(), to.Row(y));
    return handle;
  }
  bool blackAndWhite = image.bitCount == 1 && image.palette.size() == 2 &&
                       ((image.palette[0] == 0 && image.palette[1] == 0xFFFFFF) ||
                        (image.palette[0] == 0xFFFFFF && image.palette[1] == 0));
  bool mono = (flags & LR_MONOCHROME) || blackAndWhite;
  HBITMAP handle = CreateBitmapObject(from.Width(), from.Height(), mono ? 1 : 32);
  Surface& to = *LookupBitmap(handle)->surface;
  for (int y = 0; y < from.Height(); ++y)
    for (int x = 0; x < from.Width(); ++x)
      to.SetPixel(x, y, mono ? MonochromeFromPixel(from.Pixel(x, y)) : from.Pixel(x, y));
  return handle;
}

}  // namespace

HBITMAP LoadBitmapA(HINSTANCE instance, LPCSTR name) {
  if (!instance && IS_INTRESOURCE(name) && LOWORD(name) == OBM_COMBO) return ComboArrowBitmap();
  return static_cast<HBITMAP>(LoadImageA(instance, name, IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR));
}

// Bitmaps only (icons and cursors come from LoadIconA and LoadCursorA); the requested size is not applied.
HANDLE LoadImageA(HINSTANCE instance, LPCSTR name, UINT type, int, int, UINT flags) {
  if (type != IMAGE_BITMAP || !name) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return nullptr;
  }
  BmpImage image;
  std::string error;
  if (flags & LR_LOADFROMFILE) {
    if (IS_INTRESOURCE(name) || !ReadBmpFile(name, image, error)) {
      SetLastError(ERROR_FILE_NOT_FOUND);
      return nullptr;
    }
  } else {
    if (!instance && IS_INTRESOURCE(name) && LOWORD(name) == OBM_COMBO) return ComboArrowBitmap();
    HRSRC resource = FindResourceA(instance, name, RT_BITMAP);
    HGLOBAL loaded = resource ? LoadResource(instance, resource) : nullptr;
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data) {
      SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
      return nullptr;
    }
    if (!DecodeBmp(static_cast<const uint8_t*>(data), SizeofResource(instance, resource), false, image, error)) {
      SetLastError(ERROR_INVALID_DATA);
      return nullptr;
    }
  }
  return BitmapFromImage(image, flags);
}
