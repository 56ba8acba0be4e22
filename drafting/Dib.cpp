// CDib: BMP files read into a movable global block, and the block drawn through the device-independent bitmap
// functions; also the picture the file dialog's preview shows.
#include "drafting/Dib.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "foundation/FileUtils.h"
#include "platform/win32.h"
#include "ui/FilePreviewCtrl.h"

namespace {

// The info header of a packed bitmap: 40 bytes or more (the later headers extend the 40-byte one), else the 12-byte
// core header with 16-bit sizes.
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kCoreHeaderSize = 12;

// The bytes of a locked block, unlocked when the view goes.
class BlockView {
 public:
  explicit BlockView(HGLOBAL block)
      : m_block(block),
        m_data(block ? static_cast<const uint8_t*>(GlobalLock(block)) : nullptr),
        m_size(m_data ? static_cast<size_t>(GlobalSize(block)) : 0) {}
  ~BlockView() {
    if (m_data) GlobalUnlock(m_block);
  }
  BlockView(const BlockView&) = delete;
  BlockView& operator=(const BlockView&) = delete;

  const uint8_t* Data() const { return m_data; }
  size_t Size() const { return m_size; }

 private:
  HGLOBAL m_block;
  const uint8_t* m_data;
  size_t m_size;
};

bool IsInfoHeader(uint32_t headerSize) { return headerSize >= kInfoHeaderSize; }

uint32_t HeaderSizeOf(const uint8_t* data, size_t size) { return size >= 4 ? ReadU32(data) : 0; }

// Colour-table entries by bit count, for headers without a count of their own.
uint32_t EntriesForBitCount(uint32_t bitCount) {
  switch (bitCount) {
    case 1:
      return 2;
    case 4:
      return 16;
    case 8:
      return 256;
    default:
      return 0;
  }
}

// Bytes from the start of the block to the first pixel row: the header, then the colour table (4-byte entries after
// an info header, colours-used of them when that is not 0; 3-byte entries after a core header), then for bit-field
// bitmaps with a plain 40-byte header the three colour masks.
size_t RowsOffset(const uint8_t* data, size_t size) {
  const uint32_t headerSize = HeaderSizeOf(data, size);
  if (IsInfoHeader(headerSize)) {
    if (size < kInfoHeaderSize) return SIZE_MAX;
    const uint32_t bitCount = ReadU16(data + 14);
    const uint32_t colorsUsed = ReadU32(data + 32);
    size_t table = colorsUsed ? static_cast<size_t>(colorsUsed) * 4 : EntriesForBitCount(bitCount) * 4;
    if (headerSize == kInfoHeaderSize && ReadU32(data + 16) == BI_BITFIELDS) table += 12;
    return headerSize + table;
  }
  if (size < kCoreHeaderSize) return SIZE_MAX;
  return kCoreHeaderSize + static_cast<size_t>(EntriesForBitCount(ReadU16(data + 10))) * 3;
}

// Where the rows begin, when the block holds a header the drawing functions read and every row it promises.
const uint8_t* DrawableRows(const uint8_t* data, size_t size) {
  if (!data) return nullptr;
  DibFormat format;
  std::string error;
  if (!ReadDibHeader(data, size, format, error)) return nullptr;
  const size_t offset = RowsOffset(data, size);
  if (offset > size || format.ImageBytes() > size - offset) return nullptr;
  return data + offset;
}

// The palette of a packed bitmap, for the time one drawing call takes.
class DrawPalette {
 public:
  DrawPalette(HDC dc, HGLOBAL block) : m_dc(dc) {
    if (CreateDibPalette(block, &m_palette)) {
      m_previous = SelectPalette(dc, static_cast<HPALETTE>(m_palette.GetSafeHandle()), FALSE);
      RealizePalette(dc);
    }
  }
  ~DrawPalette() {
    if (m_previous) SelectPalette(m_dc, m_previous, FALSE);
  }
  DrawPalette(const DrawPalette&) = delete;
  DrawPalette& operator=(const DrawPalette&) = delete;

 private:
  HDC m_dc;
  CPalette m_palette;
  HPALETTE m_previous = nullptr;
};

}  // namespace

// Loading

CDib::CDib(LPCSTR path) { Load(path); }

bool CDib::Load(LPCSTR path) {
  Free();
  m_loadFailed = false;
  m_dib = nullptr;
  m_width = 0;
  m_height = 0;
  HGLOBAL block = nullptr;
  if (path && *path) {
    if (FILE* file = OpenStdioFile(path, "rb")) {
      const int32_t length = FileLength(file);
      uint8_t fileHeader[14] = {};
      if (length >= 14 && std::fread(fileHeader, 1, sizeof fileHeader, file) == sizeof fileHeader &&
          ReadU16(fileHeader) == 19778) {  // "BM"
        // The block is what follows the file header and no more: zeros beyond a cut file would pass for its rows.
        const size_t wanted = static_cast<size_t>(length) - 14;
        block = GlobalAlloc(GHND, static_cast<SIZE_T>(std::max<size_t>(wanted, 1)));
        if (block) {
          auto* data = static_cast<uint8_t*>(GlobalLock(block));
          const size_t read = data ? std::fread(data, 1, wanted, file) : 0;
          if (data) GlobalUnlock(block);
          if (read < wanted) block = GlobalFree(block);  // null once freed
        }
      }
      std::fclose(file);
    }
  }
  m_dib = block;
  m_loadFailed = block == nullptr;
  if (m_loadFailed) return false;

  BlockView view(m_dib);
  const uint8_t* data = view.Data();
  // A file too short for the sizes its header form keeps loads with none.
  const size_t size = view.Size();
  if (IsInfoHeader(HeaderSizeOf(data, size))) {
    if (size >= 12) {
      m_width = static_cast<int32_t>(ReadU32(data + 4));
      m_height = static_cast<int32_t>(ReadU32(data + 8));
    }
  } else if (size >= 8) {
    m_width = ReadU16(data + 4);
    m_height = ReadU16(data + 6);
  }
  return true;
}

void CDib::Attach(HGLOBAL block) {
  Free();
  if (!block) return;
  {
    BlockView view(block);
    const uint8_t* data = view.Data();
    const uint32_t headerSize = HeaderSizeOf(data, view.Size());
    const size_t needed = IsInfoHeader(headerSize) ? kInfoHeaderSize : kCoreHeaderSize;
    if (!data || view.Size() < needed) return;
    if (IsInfoHeader(headerSize)) {
      m_width = static_cast<int32_t>(ReadU32(data + 4));
      m_height = static_cast<int32_t>(ReadU32(data + 8));
    } else {
      m_width = ReadU16(data + 4);
      m_height = ReadU16(data + 6);
    }
  }
  m_dib = block;
  m_loadFailed = false;
}

void CDib::Free() {
  if (!m_loadFailed && m_dib) GlobalFree(m_dib);
  m_dib = nullptr;
  m_loadFailed = true;
  m_width = 0;
  m_height = 0;
}

// Palette

BOOL CreateDibPalette(HGLOBAL block, CPalette* palette) {
  if (!block || !palette) return FALSE;
  BlockView view(block);
  const uint8_t* data = view.Data();
  const size_t size = view.Size();
  const uint32_t headerSize = HeaderSizeOf(data, size);
  uint32_t entries = 0;
  size_t entrySize = 4;
  size_t tableStart = 0;
  if (IsInfoHeader(headerSize)) {
    if (size < kInfoHeaderSize) return FALSE;
    const uint32_t colorsUsed = ReadU32(data + 32);
    entries = colorsUsed ? colorsUsed : EntriesForBitCount(ReadU16(data + 14));
    tableStart = headerSize;
  } else {
    if (size < kCoreHeaderSize) return FALSE;
    entries = EntriesForBitCount(ReadU16(data + 10));
    entrySize = 3;
    tableStart = kCoreHeaderSize;
  }
  // A logical palette holds at most 256 colours here; the table must lie within the block.
  if (entries == 0 || entries > 256 || tableStart > size || entries * entrySize > size - tableStart) return FALSE;

  std::vector<uint8_t> storage(sizeof(LOGPALETTE) + entries * sizeof(PALETTEENTRY));
  auto* logical = reinterpret_cast<LOGPALETTE*>(storage.data());
  logical->palVersion = 0x300;
  logical->palNumEntries = static_cast<WORD>(entries);
  for (uint32_t i = 0; i < entries; ++i) {
    const uint8_t* entry = data + tableStart + i * entrySize;  // blue, green, red
    logical->palPalEntry[i] = PALETTEENTRY{entry[2], entry[1], entry[0], 0};
  }
  palette->DeleteObject();
  return palette->CreatePalette(logical);
}

// Drawing

void CDib::Draw(HDC dc, int x, int y) const {
  if (m_loadFailed || !dc) return;
  BlockView view(m_dib);
  const uint8_t* rows = DrawableRows(view.Data(), view.Size());
  if (!rows) return;
  DrawPalette palette(dc, m_dib);
  SetStretchBltMode(dc, COLORONCOLOR);
  const auto height = static_cast<DWORD>(std::abs(m_height));
  SetDIBitsToDevice(dc, x, y, static_cast<DWORD>(m_width), height, 0, 0, 0, height, rows,
                    reinterpret_cast<const BITMAPINFO*>(view.Data()), DIB_RGB_COLORS);
}

void CDib::DrawStretched(HDC dc, int x, int y, int w, int h) const {
  if (m_loadFailed || !dc) return;
  BlockView view(m_dib);
  const uint8_t* rows = DrawableRows(view.Data(), view.Size());
  if (!rows) return;
  DrawPalette palette(dc, m_dib);
  SetStretchBltMode(dc, COLORONCOLOR);
  StretchDIBits(dc, x, y, w, h, 0, 0, m_width, std::abs(m_height), rows,
                reinterpret_cast<const BITMAPINFO*>(view.Data()), DIB_RGB_COLORS, SRCCOPY);
}

void CDib::DrawFit(HDC dc, int x, int y, int w, int h) const {
  if (m_loadFailed || m_width <= 0 || m_height == 0) return;
  const double width = m_width;
  const double height = std::abs(m_height);
  if (h / height > w / width) {
    const double nh = w * height / width;
    DrawStretched(dc, x, static_cast<int>(y + (h - nh) * 0.5), w, static_cast<int>(nh));
  } else {
    const double nw = h * width / height;
    DrawStretched(dc, static_cast<int>(x + (w - nw) * 0.5), y, static_cast<int>(nw), h);
  }
}

void CDib::DrawTiled(HDC dc, int x, int y, int w, int h) const {
  if (m_loadFailed || m_width <= 0 || m_height == 0) return;
  const double width = m_width;
  const double height = std::abs(m_height);
  // Every tile moves the next one on by at least a pixel, so a rectangle far larger than its tiles still ends.
  if (h / height > w / width) {
    const double th = w * height / width;
    for (int top = y; top < y + h; top = std::max(top + 1, static_cast<int>(top + th)))
      DrawStretched(dc, x, top, w, static_cast<int>(th));
  } else {
    const double tw = h * width / height;
    for (int left = x; left < x + w; left = std::max(left + 1, static_cast<int>(left + tw)))
      DrawStretched(dc, left, y, static_cast<int>(tw), h);
  }
}

CBitmap* CDib::CreateBitmap() const {
  if (m_loadFailed) return nullptr;
  BlockView view(m_dib);
  const uint8_t* rows = DrawableRows(view.Data(), view.Size());
  if (!rows) return nullptr;
  const auto* info = reinterpret_cast<const BITMAPINFO*>(view.Data());
  HDC screen = GetDC(nullptr);
  HBITMAP bitmap = CreateDIBitmap(screen, &info->bmiHeader, CBM_INIT, rows, info, DIB_RGB_COLORS);
  ReleaseDC(nullptr, screen);
  if (!bitmap) return nullptr;
  auto* object = new CBitmap;
  object->Attach(bitmap);
  return object;
}

// The preview control's picture

namespace {

class CDibPreviewPicture : public CPreviewPicture {
 public:
  bool LoadFile(LPCSTR path) override { return m_dib.Load(path); }
  void Attach(HGLOBAL block) override { m_dib.Attach(block); }
  void Free() override { m_dib.Free(); }
  bool HasBitmap() const override { return !m_dib.IsLoadFailed(); }
  void Draw(HDC dc, int x, int y) const override { m_dib.Draw(dc, x, y); }
  void DrawFit(HDC dc, int x, int y, int w, int h) const override { m_dib.DrawFit(dc, x, y, w, h); }

 private:
  CDib m_dib;
};

}  // namespace

std::unique_ptr<CPreviewPicture> MakeDibPreviewPicture() { return std::make_unique<CDibPreviewPicture>(); }
