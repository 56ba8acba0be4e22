// The table of graphics objects (pens, brushes, fonts, bitmaps, regions, palettes) behind their handles.
#include "platform/graphics/GdiObjects.h"

#include <algorithm>
#include <cstring>

#include "platform/graphics/FontObject.h"
#include "platform/graphics/Gdi.h"
#include "platform/system/LastError.h"

namespace {

// Keeps graphics objects in one process-wide table and hands out their slot indices as handles.
// Creation functions build an object, fill it and pass it to AddGdiObject, which owns it from then
// on; later calls turn the handle back into a borrowed pointer. Selection counts and the
// deletePending flag decide whether DeleteObject frees a slot at once or leaves that to the last
// ReleaseGdiObject. The stock set is built on first use through the same table, so code that runs
// during its construction must not ask for the stock set again.
struct Table {
  // Indices below 32 are never handles: where a brush goes, FillRect and the window classes take a system colour
  // index plus one.
  std::vector<std::unique_ptr<GdiObject>> objects{32};
  // Indices of emptied slots, reused last in, first out. An index may appear here only while its
  // slot is null, or two objects would end up sharing one handle.
  std::vector<uint32_t> freeSlots;
};

Table& Objects() {
  static Table table;
  return table;
}

// A null buffer asks for the full record size, whatever size says. Otherwise the record is cut to
// size bytes, so a short buffer gets a leading part, and a zero or negative size writes nothing
// and returns 0.
template <typename T>
int CopyOut(const T& record, int size, void* buffer) {
  if (!buffer) return static_cast<int>(sizeof(T));
  int n = std::min(size, static_cast<int>(sizeof(T)));
  if (n <= 0) return 0;
  std::memcpy(buffer, &record, static_cast<size_t>(n));
  return n;
}

// Does no range or null check, so the caller must already know the handle names an occupied slot.
// Pointers obtained earlier from a lookup dangle afterwards.
void Destroy(HGDIOBJ handle) {
  Table& table = Objects();
  uint32_t index = IndexFromHandle(handle);
  table.objects[index].reset();
  table.freeSlots.push_back(index);
}

// Fills the object directly instead of calling CreatePen, which calls StockObjects and would
// re-enter the static still being constructed. The width keeps its default of 1.
HGDIOBJ MakeStockPen(int style, COLORREF color) {
  auto pen = std::make_unique<PenObject>();
  pen->style = static_cast<UINT>(style);
  pen->color = color;
  pen->stock = true;
  return AddGdiObject(std::move(pen));
}

HGDIOBJ MakeStockBrush(UINT style, COLORREF color) {
  auto brush = std::make_unique<BrushObject>();
  brush->style = style;
  brush->color = color;
  brush->stock = true;
  return AddGdiObject(std::move(brush));
}

HGDIOBJ MakeStockFont(int index) { return AddGdiObject(CreateStockFontObject(index)); }

// Stock objects by their GetStockObject index (9 is not a stock object); made once on first use.
struct Stock {
  // Entries left unset stay null, and GetStockObject returns that null for them.
  HGDIOBJ objects[DEFAULT_GUI_FONT + 1] = {};
  // This bitmap and the halftone brush have no GetStockObject index, so they are held beside the
  // array and reached through their own accessors.
  HGDIOBJ memoryBitmap = nullptr;
  HGDIOBJ halftone = nullptr;
  Stock() {
    objects[WHITE_BRUSH] = MakeStockBrush(BS_SOLID, RGB(255, 255, 255));
    objects[LTGRAY_BRUSH] = MakeStockBrush(BS_SOLID, RGB(192, 192, 192));
    objects[GRAY_BRUSH] = MakeStockBrush(BS_SOLID, RGB(128, 128, 128));
    objects[DKGRAY_BRUSH] = MakeStockBrush(BS_SOLID, RGB(64, 64, 64));
    objects[BLACK_BRUSH] = MakeStockBrush(BS_SOLID, RGB(0, 0, 0));
    objects[NULL_BRUSH] = MakeStockBrush(BS_NULL, 0);
    objects[WHITE_PEN] = MakeStockPen(PS_SOLID, RGB(255, 255, 255));
    objects[BLACK_PEN] = MakeStockPen(PS_SOLID, RGB(0, 0, 0));
    objects[NULL_PEN] = MakeStockPen(PS_NULL, 0);
    for (int i : {OEM_FIXED_FONT, ANSI_FIXED_FONT, ANSI_VAR_FONT, SYSTEM_FONT, DEVICE_DEFAULT_FONT, SYSTEM_FIXED_FONT,
                  DEFAULT_GUI_FONT})
      objects[i] = MakeStockFont(i);
    auto palette = std::make_unique<PaletteObject>();
    palette->stock = true;
    // The 20 reserved colours of the default palette: 8 dark, 4 special, 8 bright.
    static const BYTE rgb[20][3] = {{0, 0, 0},       {128, 0, 0},     {0, 128, 0},     {128, 128, 0},
                                    {0, 0, 128},     {128, 0, 128},   {0, 128, 128},   {192, 192, 192},
                                    {192, 220, 192}, {166, 202, 240}, {255, 251, 240}, {160, 160, 164},
                                    {128, 128, 128}, {255, 0, 0},     {0, 255, 0},     {255, 255, 0},
                                    {0, 0, 255},     {255, 0, 255},   {0, 255, 255},   {255, 255, 255}};
    for (auto& c : rgb) palette->entries.push_back(PALETTEENTRY{c[0], c[1], c[2], 0});
    objects[DEFAULT_PALETTE] = AddGdiObject(std::move(palette));
    memoryBitmap = CreateBitmapObject(1, 1, 1);
    // CreateBitmapObject makes ordinary objects, so the flag is set afterwards; it is what makes
    // DeleteObject leave the bitmap alone.
    LookupGdiObject(memoryBitmap)->stock = true;
    // The halftone brush: a 50% checker of black and white 8x8 pattern, drawn in text and background colours.
    HBITMAP checker = CreateBitmapObject(8, 8, 1);
    auto* bitmap = LookupBitmap(checker);
    // Odd x + y gives white and even gives black: (0,0) is black, (1,0) and (0,1) are white.
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) bitmap->surface->SetPixel(x, y, ((x + y) & 1) ? 0x00FFFFFFu : 0u);
    halftone = CreatePatternBrush(checker);
    LookupGdiObject(halftone)->stock = true;
    // CreatePatternBrush copied the pixels, so the source can go. Destroy is called directly
    // because DeleteObject would re-enter StockObjects here.
    Destroy(checker);
  }
};

Stock& StockObjects() {
  static Stock stock;
  return stock;
}

}  // namespace

// Table

HGDIOBJ AddGdiObject(std::unique_ptr<GdiObject> object) {
  Table& table = Objects();
  uint32_t index;
  // The most recently freed slot is taken first, so a handle value can come back with a different
  // object, even of another kind.
  if (!table.freeSlots.empty()) {
    index = table.freeSlots.back();
    table.freeSlots.pop_back();
    table.objects[index] = std::move(object);
  } else {
    // The size before the push is the new index; with the 32 reserved entries, the first object
    // added gets index 32.
    index = static_cast<uint32_t>(table.objects.size());
    table.objects.push_back(std::move(object));
  }
  return HandleFromIndex<HGDIOBJ>(index);
}

// Swaps the object behind a handle while the handle value stays valid for those holding it. The
// new object must not be null; if the handle names nothing, it is simply destroyed.
void ReplaceGdiObject(HGDIOBJ handle, std::unique_ptr<GdiObject> object) {
  GdiObject* old = LookupGdiObject(handle);
  if (!old) return;
  // The stock flag and selection count belong to the handle's users, so they move across before
  // the assignment below destroys the old object.
  object->stock = old->stock;
  object->selections = old->selections;
  Objects().objects[IndexFromHandle(handle)] = std::move(object);
}

// The table keeps ownership of the result. Growth of the vector moves only the owning pointers, so
// the object's address holds until it is destroyed or replaced. Reserved and freed slots give
// null.
GdiObject* LookupGdiObject(HGDIOBJ handle) {
  Table& table = Objects();
  uint32_t index = IndexFromHandle(handle);
  if (index >= table.objects.size()) return nullptr;
  return table.objects[index].get();
}

GdiObject* LookupLiveGdiObject(HGDIOBJ handle) {
  GdiObject* object = LookupGdiObject(handle);
  return object && !object->deletePending ? object : nullptr;
}

void RetainGdiObject(HGDIOBJ handle) {
  Table& table = Objects();
  uint32_t index = IndexFromHandle(handle);
  if (index >= table.objects.size() || !table.objects[index]) return;
  ++table.objects[index]->selections;
}

void ReleaseGdiObject(HGDIOBJ handle) {
  Table& table = Objects();
  uint32_t index = IndexFromHandle(handle);
  if (index >= table.objects.size() || !table.objects[index]) return;
  GdiObject* object = table.objects[index].get();
  // With two selections, DeleteObject only marks the object; the first release brings the count to
  // 1 and the second to 0, which destroys it. Without the mark, reaching 0 leaves the object in
  // the table.
  if (--object->selections <= 0 && object->deletePending) Destroy(handle);
}

HBITMAP DefaultMemoryBitmap() { return static_cast<HBITMAP>(StockObjects().memoryBitmap); }

HBITMAP CreateBitmapObject(int width, int height, int bitsPerPixel) {
  auto bitmap = std::make_unique<BitmapObject>();
  // The requested depth is kept for reporting only; any value other than 1 gets the same kind of
  // non-monochrome surface.
  bitmap->bitsPerPixel = bitsPerPixel;
  bitmap->surface = std::make_shared<Surface>(width, height, bitsPerPixel == 1);
  return static_cast<HBITMAP>(AddGdiObject(std::move(bitmap)));
}

HRGN CreateRegionObject(Region region) {
  auto object = std::make_unique<RegionObject>();
  object->region = std::move(region);
  return static_cast<HRGN>(AddGdiObject(std::move(object)));
}

// Describing objects

int PenObject::Describe(int size, void* buffer) const {
  LOGPEN record{style, POINT{width, 0}, color};
  return CopyOut(record, size, buffer);
}

int BrushObject::Describe(int size, void* buffer) const {
  // The last field depends on the style: the source bitmap's handle for a pattern brush, otherwise
  // the hatch number.
  LOGBRUSH record{style, color,
                  style == BS_PATTERN ? reinterpret_cast<ULONG_PTR>(patternBitmap) : static_cast<ULONG_PTR>(hatch)};
  return CopyOut(record, size, buffer);
}

int BitmapObject::Describe(int size, void* buffer) const {
  BITMAP record{};
  record.bmWidth = surface->Width();
  record.bmHeight = surface->Height();
  // Device-dependent rows are padded to 16 bits, DIB section rows to 32.
  int align = dibSection ? 32 : 16;
  // Rounds the row's bits up to whole units, then converts to bytes. Ten pixels at 24 bits are 240
  // bits: 8 units of 32 give 32 bytes in a DIB section, 15 units of 16 give 30 otherwise.
  record.bmWidthBytes = (record.bmWidth * bitsPerPixel + align - 1) / align * (align / 8);
  record.bmPlanes = 1;
  record.bmBitsPixel = static_cast<WORD>(bitsPerPixel);
  // Points into the object's own storage, not a copy, so it is good only while the bitmap lives
  // and that vector is not resized.
  record.bmBits = dibSection && !dibStorage.empty() ? const_cast<uint32_t*>(dibStorage.data()) : nullptr;
  // The longer record needs a buffer that holds all of it. A smaller buffer, or a null one asking
  // for the size, is answered with the plain BITMAP.
  if (dibSection && buffer && size >= static_cast<int>(sizeof(DIBSECTION))) {
    DIBSECTION section{};
    section.dsBm = record;
    section.dsBmih = dibHeader;
    return CopyOut(section, size, buffer);
  }
  return CopyOut(record, size, buffer);
}

int RegionObject::Describe(int, void*) const { return 0; }

int PaletteObject::Describe(int size, void* buffer) const {
  // A palette is described by its entry count alone, as one WORD; the colours come from
  // GetPaletteEntries.
  WORD count = static_cast<WORD>(entries.size());
  return CopyOut(count, size, buffer);
}

// Stock objects, deletion, description

HGDIOBJ GetStockObject(int index) {
  if (index < 0 || index > DEFAULT_GUI_FONT) return nullptr;
  return StockObjects().objects[index];
}

HBRUSH GetHalftoneBrush() { return static_cast<HBRUSH>(StockObjects().halftone); }

BOOL DeleteObject(HGDIOBJ handle) {
  // Builds the stock set before the lookup, so the stock flags are in place when they are tested
  // below.
  StockObjects();
  GdiObject* object = LookupLiveGdiObject(handle);
  // A handle already waiting for deletion also lands here, so deleting a selected object twice
  // fails the second time.
  if (!object) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // Reports success but changes nothing, so callers may delete stock handles like any other.
  if (object->stock) return TRUE;
  if (object->selections > 0) {
    // Still selected somewhere: the handle stops working now and the object goes when it is deselected.
    object->deletePending = true;
    return TRUE;
  }
  Destroy(handle);
  return TRUE;
}

int GetObjectA(HGDIOBJ handle, int size, LPVOID buffer) {
  GdiObject* object = LookupLiveGdiObject(handle);
  if (!object) return 0;
  return object->Describe(size, buffer);
}

DWORD GetObjectType(HGDIOBJ handle) {
  GdiObject* object = LookupLiveGdiObject(handle);
  if (!object) return 0;
  switch (object->Kind()) {
    case GdiKind::Pen:
      return OBJ_PEN;
    case GdiKind::Brush:
      return OBJ_BRUSH;
    case GdiKind::Font:
      return OBJ_FONT;
    case GdiKind::Bitmap:
      return OBJ_BITMAP;
    case GdiKind::Region:
      return OBJ_REGION;
    case GdiKind::Palette:
      return OBJ_PAL;
  }
  return 0;
}

// Pens and brushes

HPEN CreatePen(int style, int width, COLORREF color) {
  // Lets the stock objects take their slots before this pen takes one.
  StockObjects();
  // Only the line style is range-checked; the end-cap and join bits are masked out here but kept
  // in the stored style.
  int kind = style & PS_STYLE_MASK;
  if (kind > PS_INSIDEFRAME) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto pen = std::make_unique<PenObject>();
  pen->style = static_cast<UINT>(style);
  pen->width = std::max(width, 0);
  // Keeps the three colour bytes and drops the top one: 0x02FF8000 is stored as 0x00FF8000.
  pen->color = color & 0x00FFFFFFu;
  return static_cast<HPEN>(AddGdiObject(std::move(pen)));
}

HPEN CreatePenIndirect(const LOGPEN* pen) {
  if (!pen) return nullptr;
  return CreatePen(static_cast<int>(pen->lopnStyle), pen->lopnWidth.x, pen->lopnColor);
}

HBRUSH CreateSolidBrush(COLORREF color) {
  StockObjects();
  auto brush = std::make_unique<BrushObject>();
  brush->color = color & 0x00FFFFFFu;
  return static_cast<HBRUSH>(AddGdiObject(std::move(brush)));
}

HBRUSH CreateHatchBrush(int hatch, COLORREF color) {
  if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  StockObjects();
  auto brush = std::make_unique<BrushObject>();
  brush->style = BS_HATCHED;
  brush->hatch = hatch;
  brush->color = color & 0x00FFFFFFu;
  return static_cast<HBRUSH>(AddGdiObject(std::move(brush)));
}

HBRUSH CreatePatternBrush(HBITMAP bitmap) {
  BitmapObject* source = LookupBitmap(bitmap);
  // LookupBitmap still finds bitmaps waiting for deletion, so these are refused explicitly. This
  // function must not call StockObjects, because the stock constructor uses it for the halftone
  // brush.
  if (!source || source->deletePending || source->surface->Width() == 0 || source->surface->Height() == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto brush = std::make_unique<BrushObject>();
  brush->style = BS_PATTERN;
  brush->patternBitmap = bitmap;
  const Surface& from = *source->surface;
  brush->pattern = std::make_shared<Surface>(from.Width(), from.Height(), from.IsMonochrome());
  // Copies row by row through Row, so nothing is assumed about how rows follow one another in
  // memory. Later drawing on the source bitmap does not change the brush.
  for (int y = 0; y < from.Height(); ++y) std::copy(from.Row(y), from.Row(y) + from.Width(), brush->pattern->Row(y));
  return static_cast<HBRUSH>(AddGdiObject(std::move(brush)));
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* brush) {
  if (!brush) return nullptr;
  // lbHatch is read according to the style: a hatch number for BS_HATCHED, a bitmap handle for
  // BS_PATTERN. BS_NULL creates nothing and returns the shared stock brush.
  switch (brush->lbStyle) {
    case BS_SOLID:
      return CreateSolidBrush(brush->lbColor);
    case BS_NULL:
      return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    case BS_HATCHED:
      return CreateHatchBrush(static_cast<int>(brush->lbHatch), brush->lbColor);
    case BS_PATTERN:
      return CreatePatternBrush(reinterpret_cast<HBITMAP>(brush->lbHatch));
    default:
      SetLastError(ERROR_INVALID_PARAMETER);
      return nullptr;
  }
}

// Palettes: the surface is true colour, so palettes are kept and reported but change nothing drawn.

HPALETTE CreatePalette(const LOGPALETTE* palette) {
  if (!palette || palette->palVersion != 0x300 || palette->palNumEntries == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto object = std::make_unique<PaletteObject>();
  // The entries trail the header in the caller's memory, which must really hold palNumEntries of
  // them.
  object->entries.assign(palette->palPalEntry, palette->palPalEntry + palette->palNumEntries);
  return static_cast<HPALETTE>(AddGdiObject(std::move(object)));
}

UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, PALETTEENTRY* entries) {
  PaletteObject* object = LookupPalette(palette);
  if (!object) return 0;
  UINT size = static_cast<UINT>(object->entries.size());
  // A null buffer asks for the total count, and start is ignored in that case.
  if (!entries) return size;
  if (start >= size) return 0;
  // The check above keeps the subtraction from wrapping. With 20 entries, start 18 and count 5
  // copy 2.
  UINT n = std::min(count, size - start);
  std::copy_n(object->entries.begin() + start, n, entries);
  return n;
}

UINT GetNearestPaletteIndex(HPALETTE palette, COLORREF color) {
  PaletteObject* object = LookupPalette(palette);
  if (!object || object->entries.empty()) return CLR_INVALID;
  UINT best = 0;
  // Larger than any possible distance, 3 * 255 * 255 = 195075, so the first entry is always
  // accepted.
  int bestDistance = 1 << 30;
  for (UINT i = 0; i < object->entries.size(); ++i) {
    const PALETTEENTRY& e = object->entries[i];
    int dr = e.peRed - GetRValue(color), dg = e.peGreen - GetGValue(color), db = e.peBlue - GetBValue(color);
    int d = dr * dr + dg * dg + db * db;
    // The strict comparison keeps the lowest index on a tie. In the default palette, RGB(200, 200,
    // 200) is 192 from entry 7 and 528 from entry 8, so 7 is returned.
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  return best;
}
