// Bitmaps: device-dependent and DIB section bitmaps, their bits, and the DIB transfer functions.
#include <algorithm>
#include <climits>
#include <cstring>

#include "platform/graphics/Blit.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/Dib.h"
#include "platform/graphics/Gdi.h"
#include "platform/graphics/GdiObjects.h"
#include "platform/system/LastError.h"

namespace {

constexpr int kMaxSide = 16384;

// Device-dependent rows are padded to 16 bits: 1 bit a pixel for monochrome bitmaps, 32 for colour ones.
size_t DdbStride(const BitmapObject& b) {
  int bits = b.surface->IsMonochrome() ? 1 : 32;
  return (static_cast<size_t>(b.surface->Width()) * bits + 15) / 16 * 2;
}

void ReadDdbBits(BitmapObject& b, const uint8_t* bits, size_t size) {
  Surface& s = *b.surface;
  size_t stride = DdbStride(b);
  for (int y = 0; y < s.Height(); ++y) {
    if ((static_cast<size_t>(y) + 1) * stride > size) break;
    const uint8_t* row = bits + static_cast<size_t>(y) * stride;
    for (int x = 0; x < s.Width(); ++x) {
      if (s.IsMonochrome())
        s.SetPixel(x, y, (row[x / 8] >> (7 - x % 8)) & 1 ? 0x00FFFFFFu : 0u);
      else
        s.SetPixel(x, y, ReadU32(row + 4 * x) & 0x00FFFFFFu);
    }
  }
}

bool SizeOk(int width, int height) { return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide; }

// Scan lines start .. start + lines - 1 of the DIB described by info, with bits laid out as its header says (the
// caller vouches for the size, as the functions taking a BITMAPINFO and a pointer do). Scan lines count from the
// bottom of a bottom-up DIB and from the top of a top-down one. chunk receives them top-down; firstRow is the row of
// the whole image, counted from the top, where the chunk's first row belongs.
bool DecodeDib(const BITMAPINFO* info, const void* bits, UINT usage, UINT start, UINT lines, DibFormat& format,
               std::unique_ptr<Surface>& chunk, int& firstRow) {
  if (!info || !bits || usage != DIB_RGB_COLORS) return false;
  std::string error;
  const auto* data = reinterpret_cast<const uint8_t*>(info);
  // The header and colour table are at most 124 + 256 * 4 bytes; they are read as far as the header says.
  if (!ReadDibHeader(data, 124 + 1024, format, error)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  if (start >= static_cast<UINT>(format.height) || lines == 0) return false;
  lines = std::min<UINT>(lines, static_cast<UINT>(format.height) - start);
  DibFormat part = format;
  part.height = static_cast<int>(lines);
  chunk = std::make_unique<Surface>(format.width, part.height);
  firstRow = format.topDown ? static_cast<int>(start) : format.height - static_cast<int>(start + lines);
  return DecodeDibRows(part, static_cast<const uint8_t*>(bits), part.ImageBytes(), *chunk, error);
}

}  // namespace

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
  if (!SizeOk(width, height) || planes != 1 || bitsPerPixel == 0 || bitsPerPixel > 32) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  bool mono = bitsPerPixel == 1;
  HBITMAP handle = CreateBitmapObject(width, height, mono ? 1 : 32);
  BitmapObject* b = LookupBitmap(handle);
  if (bits && (mono || bitsPerPixel == 32)) ReadDdbBits(*b, static_cast<const uint8_t*>(bits), SIZE_MAX);
  return handle;
}

HBITMAP CreateCompatibleBitmap(HDC handle, int width, int height) {
  DeviceContext* dc = LookupDC(handle);
  if (!dc) return nullptr;
  if (width == 0 || height == 0) return CreateBitmapObject(1, 1, 1);
  if (!SizeOk(width, height)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // A memory DC still holding its initial bitmap is monochrome, and so is what is made compatible with it.
  return CreateBitmapObject(width, height, dc->surface->IsMonochrome() ? 1 : 32);
}

// DIB sections are 32 bits a pixel here, the bits laid out as the header says (bottom-up unless the height is
// negative) and shared with the surface drawn on.
HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD) {
  if (bits) *bits = nullptr;
  if (!info || usage != DIB_RGB_COLORS || section) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const BITMAPINFOHEADER& h = info->bmiHeader;
  int height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
  if (h.biBitCount != 32 || h.biCompression != BI_RGB || !SizeOk(h.biWidth, height)) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return nullptr;
  }
  auto b = std::make_unique<BitmapObject>();
  b->dibSection = true;
  b->dibHeader = h;
  b->dibHeader.biSizeImage = static_cast<DWORD>(h.biWidth * 4 * height);
  b->dibStorage.assign(static_cast<size_t>(h.biWidth) * height, 0u);
  uint32_t* data = b->dibStorage.data();
  bool topDown = h.biHeight < 0;
  b->surface = std::make_shared<Surface>(h.biWidth, height,
                                         topDown ? data : data + static_cast<size_t>(h.biWidth) * (height - 1),
                                         topDown ? h.biWidth : -static_cast<ptrdiff_t>(h.biWidth));
  if (bits) *bits = data;
  return static_cast<HBITMAP>(AddGdiObject(std::move(b)));
}

LONG GetBitmapBits(HBITMAP bitmap, LONG size, LPVOID bits) {
  BitmapObject* b = LookupBitmap(bitmap);
  if (!b || size < 0) return 0;
  Surface& s = *b->surface;
  size_t stride = DdbStride(*b);
  size_t total = stride * static_cast<size_t>(s.Height());
  if (!bits) return static_cast<LONG>(total);
  std::vector<uint8_t> out(total, 0);
  for (int y = 0; y < s.Height(); ++y) {
    uint8_t* row = out.data() + static_cast<size_t>(y) * stride;
    for (int x = 0; x < s.Width(); ++x) {
      uint32_t p = s.Pixel(x, y);
      if (s.IsMonochrome()) {
        if (p) row[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
      } else {
        std::memcpy(row + 4 * x, &p, 4);
      }
    }
  }
  size_t n = std::min(total, static_cast<size_t>(size));
  std::memcpy(bits, out.data(), n);
  return static_cast<LONG>(n);
}

LONG SetBitmapBits(HBITMAP bitmap, DWORD size, const void* bits) {
  BitmapObject* b = LookupBitmap(bitmap);
  if (!b || !bits) return 0;
  ReadDdbBits(*b, static_cast<const uint8_t*>(bits), size);
  return static_cast<LONG>(std::min<size_t>(size, DdbStride(*b) * b->surface->Height()));
}

// DIBs

int GetDIBits(HDC, HBITMAP bitmap, UINT start, UINT lines, LPVOID bits, BITMAPINFO* info, UINT usage) {
  BitmapObject* b = LookupBitmap(bitmap);
  if (!b || !info || info->bmiHeader.biSize < 40 || usage != DIB_RGB_COLORS) return 0;
  BITMAPINFOHEADER& h = info->bmiHeader;
  const Surface& s = *b->surface;
  if (h.biBitCount == 0) {
    // Asked for the bitmap's own format: fill in the header only.
    h.biWidth = s.Width();
    h.biHeight = s.Height();
    h.biPlanes = 1;
    h.biBitCount = static_cast<WORD>(s.IsMonochrome() ? 1 : 32);
    h.biCompression = BI_RGB;
    h.biSizeImage = static_cast<DWORD>((static_cast<size_t>(s.Width()) * h.biBitCount + 31) / 32 * 4 * s.Height());
    h.biClrUsed = 0;
    h.biClrImportant = 0;
    return 1;
  }
  int bitCount = h.biBitCount;
  if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 && bitCount != 32) return 0;
  bool topDown = h.biHeight < 0;
  h.biWidth = s.Width();
  h.biHeight = topDown ? -s.Height() : s.Height();
  h.biPlanes = 1;
  h.biCompression = BI_RGB;
  size_t stride = (static_cast<size_t>(s.Width()) * bitCount + 31) / 32 * 4;
  h.biSizeImage = static_cast<DWORD>(stride * s.Height());
  std::vector<uint32_t> palette = bitCount <= 8 ? StandardPalette(bitCount) : std::vector<uint32_t>{};
  for (size_t i = 0; i < palette.size(); ++i)
    info->bmiColors[i] = RGBQUAD{static_cast<BYTE>(palette[i]), static_cast<BYTE>(palette[i] >> 8),
                                 static_cast<BYTE>(palette[i] >> 16), 0};
  h.biClrUsed = 0;
  if (!bits) return s.Height();
  if (start >= static_cast<UINT>(s.Height())) return 0;
  lines = std::min<UINT>(lines, static_cast<UINT>(s.Height()) - start);
  std::vector<uint8_t> rows = EncodeDibRows(s, bitCount, palette, topDown);
  std::memcpy(bits, rows.data() + static_cast<size_t>(start) * stride, static_cast<size_t>(lines) * stride);
  return static_cast<int>(lines);
}

int SetDIBits(HDC, HBITMAP bitmap, UINT start, UINT lines, const void* bits, const BITMAPINFO* info, UINT usage) {
  BitmapObject* b = LookupBitmap(bitmap);
  DibFormat format;
  std::unique_ptr<Surface> chunk;
  int firstRow = 0;
  if (!b || !DecodeDib(info, bits, usage, start, lines, format, chunk, firstRow)) return 0;
  Surface& s = *b->surface;
  // A DIB of another height than the bitmap lines up with its top when top-down, with its bottom when bottom-up.
  int shift = format.topDown ? 0 : s.Height() - format.height;
  int columns = std::min(s.Width(), chunk->Width());
  for (int i = 0; i < chunk->Height(); ++i) {
    int to = firstRow + i + shift;
    if (to < 0 || to >= s.Height()) continue;
    for (int x = 0; x < columns; ++x) {
      uint32_t p = chunk->Pixel(x, i);
      s.SetPixel(x, to, s.IsMonochrome() ? MonochromeFromPixel(p) : p);
    }
  }
  return chunk->Height();
}

HBITMAP CreateDIBitmap(HDC handle, const BITMAPINFOHEADER* header, DWORD init, const void* bits, const BITMAPINFO* info,
                       UINT usage) {
  if (!header) return nullptr;
  int height = header->biHeight < 0 ? -header->biHeight : header->biHeight;
  if (!SizeOk(header->biWidth, height)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  DeviceContext* dc = LookupDC(handle);
  bool mono = dc && dc->surface->IsMonochrome();
  HBITMAP bitmap = CreateBitmapObject(header->biWidth, height, mono ? 1 : 32);
  if ((init & CBM_INIT) && bits && !SetDIBits(handle, bitmap, 0, static_cast<UINT>(height), bits, info, usage)) {
    DeleteObject(bitmap);
    return nullptr;
  }
  return bitmap;
}

int SetDIBitsToDevice(HDC handle, int xDest, int yDest, DWORD width, DWORD height, int xSrc, int ySrc, UINT startScan,
                      UINT lines, const void* bits, const BITMAPINFO* info, UINT usage) {
  DeviceContext* dc = LookupDC(handle);
  DibFormat format;
  std::unique_ptr<Surface> chunk;
  int firstRow = 0;
  if (!dc || !DecodeDib(info, bits, usage, startScan, lines, format, chunk, firstRow)) return 0;
  int h = static_cast<int>(height), w = static_cast<int>(width);
  // A bottom-up DIB's source origin is its lower-left corner. Rows outside the scan lines given stay as they are.
  int top = format.topDown ? ySrc : format.height - ySrc - h;
  BlitSource source{chunk.get(), RGB(255, 255, 255)};
  TransferBlock(*dc, xDest + dc->OffsetX(), yDest + dc->OffsetY(), w, h, &source, xSrc, top - firstRow, w, h, SRCCOPY);
  return chunk->Height();
}

int StretchDIBits(HDC handle, int xDest, int yDest, int destWidth, int destHeight, int xSrc, int ySrc, int srcWidth,
                  int srcHeight, const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop) {
  DeviceContext* dc = LookupDC(handle);
  DibFormat format;
  std::unique_ptr<Surface> image;
  int firstRow = 0;
  if (!dc || !DecodeDib(info, bits, usage, 0, UINT_MAX, format, image, firstRow)) return 0;
  int sy = format.topDown ? ySrc : format.height - ySrc - srcHeight;
  BlitSource source{image.get(), RGB(255, 255, 255)};
  TransferBlock(*dc, xDest + dc->OffsetX(), yDest + dc->OffsetY(), destWidth, destHeight, &source, xSrc, sy, srcWidth,
                srcHeight, rop);
  return format.height;
}
