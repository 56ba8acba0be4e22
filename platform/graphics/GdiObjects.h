// The table of graphics objects (pens, brushes, fonts, bitmaps, regions, palettes) behind their handles.
#pragma once

#include <memory>
#include <vector>

#include "platform/graphics/GdiTypes.h"
#include "platform/graphics/Region.h"
#include "platform/graphics/Surface.h"

enum class GdiKind { Pen, Brush, Font, Bitmap, Region, Palette };

// One object; a handle is its index in the table. A selected object is deleted when its last DC lets go of it.
class GdiObject {
 public:
  explicit GdiObject(GdiKind kind) : m_kind(kind) {}
  virtual ~GdiObject() = default;
  GdiKind Kind() const { return m_kind; }
  // GetObjectA for this kind: fills at most size bytes and returns the bytes written, or the full size when
  // buffer is null; 0 on failure.
  virtual int Describe(int size, void* buffer) const = 0;

  bool stock = false;
  int selections = 0;  // DC states (current and saved) holding the object
  bool deletePending = false;

 private:
  GdiKind m_kind;
};

class PenObject : public GdiObject {
 public:
  PenObject() : GdiObject(GdiKind::Pen) {}
  int Describe(int size, void* buffer) const override;
  UINT style = PS_SOLID;  // with the end-cap and join bits
  int width = 1;
  COLORREF color = 0;
  int Style() const { return static_cast<int>(style & PS_STYLE_MASK); }
};

class BrushObject : public GdiObject {
 public:
  BrushObject() : GdiObject(GdiKind::Brush) {}
  int Describe(int size, void* buffer) const override;
  UINT style = BS_SOLID;
  COLORREF color = 0;
  int hatch = 0;
  // BS_PATTERN: a copy of the bitmap taken at creation; a monochrome one is drawn in the DC's text (black
  // pixels) and background (white pixels) colours.
  std::shared_ptr<Surface> pattern;
  HBITMAP patternBitmap = nullptr;  // reported by GetObjectA; the brush does not depend on it staying alive
};

class BitmapObject : public GdiObject {
 public:
  BitmapObject() : GdiObject(GdiKind::Bitmap) {}
  int Describe(int size, void* buffer) const override;
  std::shared_ptr<Surface> surface;
  int bitsPerPixel = 32;             // as reported; the pixels are always 32-bit (1-bit for monochrome)
  std::vector<uint32_t> dibStorage;  // a DIB section's bits, in its own row order
  bool dibSection = false;
  BITMAPINFOHEADER dibHeader{};
  HDC selectedInto = nullptr;
};

class RegionObject : public GdiObject {
 public:
  RegionObject() : GdiObject(GdiKind::Region) {}
  int Describe(int size, void* buffer) const override;
  Region region;
};

class PaletteObject : public GdiObject {
 public:
  PaletteObject() : GdiObject(GdiKind::Palette) {}
  int Describe(int size, void* buffer) const override;
  std::vector<PALETTEENTRY> entries;
};

// A font handle's object until the text layer defines its own kind of GdiObject with GdiKind::Font and puts it in
// place with ReplaceGdiObject (the stock fonts) or AddGdiObject (created fonts).
class FontPlaceholder : public GdiObject {
 public:
  FontPlaceholder() : GdiObject(GdiKind::Font) {}
  int Describe(int, void*) const override { return 0; }
};

// The table. Handles are small indices, reused once freed; lookups check the kind.
HGDIOBJ AddGdiObject(std::unique_ptr<GdiObject> object);
void ReplaceGdiObject(HGDIOBJ handle, std::unique_ptr<GdiObject> object);
// Drawing finds an object still selected after DeleteObject; the functions taking a handle from the program use
// LookupLiveGdiObject, which does not.
GdiObject* LookupGdiObject(HGDIOBJ handle);
GdiObject* LookupLiveGdiObject(HGDIOBJ handle);
template <typename T>
T* LookupGdi(HGDIOBJ handle, GdiKind kind) {
  GdiObject* object = LookupGdiObject(handle);
  return object && object->Kind() == kind ? static_cast<T*>(object) : nullptr;
}
inline PenObject* LookupPen(HGDIOBJ h) { return LookupGdi<PenObject>(h, GdiKind::Pen); }
inline BrushObject* LookupBrush(HGDIOBJ h) { return LookupGdi<BrushObject>(h, GdiKind::Brush); }
inline BitmapObject* LookupBitmap(HGDIOBJ h) { return LookupGdi<BitmapObject>(h, GdiKind::Bitmap); }
inline RegionObject* LookupRegion(HGDIOBJ h) { return LookupGdi<RegionObject>(h, GdiKind::Region); }
inline PaletteObject* LookupPalette(HGDIOBJ h) { return LookupGdi<PaletteObject>(h, GdiKind::Palette); }

// Selection bookkeeping used by device contexts: a pending deletion happens on the last release.
void RetainGdiObject(HGDIOBJ handle);
void ReleaseGdiObject(HGDIOBJ handle);

// The 1x1 monochrome bitmap a new memory DC starts with (a stock object).
HBITMAP DefaultMemoryBitmap();
// A bitmap object over a new surface; bitsPerPixel 1 makes it monochrome.
HBITMAP CreateBitmapObject(int width, int height, int bitsPerPixel);
// A new region object holding the given region.
HRGN CreateRegionObject(Region region);
