// Device contexts: a surface, an origin and a clip on it, and the drawing state the program selects into it.
#include "platform/graphics/DeviceContext.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "platform/graphics/Gdi.h"
#include "platform/graphics/GdiObjects.h"
#include "platform/graphics/PrinterDC.h"
#include "platform/system/LastError.h"

namespace {

// What the display answers for its colour depth.
int g_displayColorBits = 32;

// A DC's handle is made from its index in dcs. A deleted DC leaves an empty slot whose index waits
// in freeSlots, so the other indices never shift while their handles are in use.
struct DcTable {
  std::vector<std::unique_ptr<DeviceContext>> dcs{1};  // index 0 is never a handle
  std::vector<uint32_t> freeSlots;
  std::shared_ptr<Surface> screen;
  WindowDCHooks hooks;
};

// Built on the first call, so that the table exists however early in the program a DC is asked
// for.
DcTable& Dcs() {
  static DcTable table;
  return table;
}

// Each DcState, current or saved, holds one reference to every object selected in it, and
// ReleaseState gives those back. The clip needs none, since it is held as a region of its own and
// not as a handle.
void RetainState(const DcState& s) {
  for (HGDIOBJ h : {static_cast<HGDIOBJ>(s.pen), static_cast<HGDIOBJ>(s.brush), static_cast<HGDIOBJ>(s.font),
                    static_cast<HGDIOBJ>(s.bitmap), static_cast<HGDIOBJ>(s.palette)})
    if (h) RetainGdiObject(h);
}

void ReleaseState(const DcState& s) {
  for (HGDIOBJ h : {static_cast<HGDIOBJ>(s.pen), static_cast<HGDIOBJ>(s.brush), static_cast<HGDIOBJ>(s.font),
                    static_cast<HGDIOBJ>(s.bitmap), static_cast<HGDIOBJ>(s.palette)})
    if (h) ReleaseGdiObject(h);
}

// Takes ownership, selects the stock objects and returns the handle. The bitmap is not chosen
// here: CreateCompatibleDC sets and retains it afterwards, so RetainState must not be run again
// for it.
HDC AddDC(std::unique_ptr<DeviceContext> dc) {
  DcTable& table = Dcs();
  dc->state.pen = static_cast<HPEN>(GetStockObject(BLACK_PEN));
  dc->state.brush = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  dc->state.font = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
  dc->state.palette = static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE));
  RetainState(dc->state);
  uint32_t index;
  // The slot freed last is reused first, so a new DC can receive the same handle value that a
  // deleted one had.
  if (!table.freeSlots.empty()) {
    index = table.freeSlots.back();
    table.freeSlots.pop_back();
    table.dcs[index] = std::move(dc);
  } else {
    index = static_cast<uint32_t>(table.dcs.size());
    table.dcs.push_back(std::move(dc));
  }
  return HandleFromIndex<HDC>(index);
}

// Puts a memory DC on its selected bitmap's surface.
void AttachBitmap(DeviceContext& dc, HDC handle) {
  BitmapObject* bitmap = LookupBitmap(dc.state.bitmap);
  if (!bitmap) return;
  dc.surface = bitmap->surface;
  // A stock bitmap is never marked, which lets it sit in many memory DCs at once; SelectObject
  // refuses a bitmap marked for another DC.
  if (!LookupGdiObject(dc.state.bitmap)->stock) bitmap->selectedInto = handle;
  dc.origin = POINT{0, 0};
  dc.ClipChanged();
}

// Finds the bitmap through state.bitmap, so it must run before that field is replaced or its
// reference released. Otherwise the old bitmap would stay marked and no other DC could select it.
void DetachBitmap(DeviceContext& dc) {
  BitmapObject* bitmap = LookupGdi<BitmapObject>(dc.state.bitmap, GdiKind::Bitmap);
  if (bitmap) bitmap->selectedInto = nullptr;
}

// Returns the previous value, or T{} for an unknown DC. It does not mark the clip as changed, so
// it suits only fields that ClipRects does not read.
template <typename T>
T Swap(HDC handle, T DcState::*field, T value) {
  DeviceContext* dc = LookupDC(handle);
  if (!dc) return T{};
  T old = dc->state.*field;
  dc->state.*field = value;
  return old;
}

template <typename T>
T Read(HDC handle, T DcState::*field) {
  DeviceContext* dc = LookupDC(handle);
  return dc ? dc->state.*field : T{};
}

// previous may be null. The points set this way do not enter the cached clip, which is built from
// device coordinates and the DC's origin, so no ClipChanged is needed.
BOOL SetPoint(HDC handle, POINT DcState::*field, int x, int y, LPPOINT previous) {
  DeviceContext* dc = LookupDC(handle);
  if (!dc) return FALSE;
  if (previous) *previous = dc->state.*field;
  dc->state.*field = POINT{x, y};
  return TRUE;
}

BOOL GetPoint(HDC handle, POINT DcState::*field, LPPOINT out) {
  DeviceContext* dc = LookupDC(handle);
  if (!dc || !out) return FALSE;
  *out = dc->state.*field;
  return TRUE;
}

}  // namespace

// Internal interface

DeviceContext* LookupDC(HDC handle) {
  // Index 0, an index past the table and the empty slot of a deleted DC all give null. The table
  // owns each DC through a pointer, so the result stays valid while the table grows, until
  // DeleteDC.
  DcTable& table = Dcs();
  uint32_t index = IndexFromHandle(handle);
  if (index == 0 || index >= table.dcs.size()) return nullptr;
  return table.dcs[index].get();
}

// The area that may be drawn on, in surface coordinates: the surface's bounds, cut by the system
// clip and then by the program's clip. The result is cached, so whoever changes surface, origin,
// systemClip or state.clip must call ClipChanged afterwards.
const std::vector<RECT>& DeviceContext::ClipRects() {
  if (!m_clipValid) {
    Region visible(surface ? surface->Bounds() : RECT{0, 0, 0, 0});
    if (systemClip) visible = Region::Combine(visible, *systemClip, RGN_AND);
    if (state.clip) {
      // Shifts a copy, since state.clip stays in device coordinates. With the origin at (10, 20),
      // a clip of (0, 0, 50, 50) becomes (10, 20, 60, 70) on the surface.
      Region user = *state.clip;
      user.Offset(origin.x, origin.y);
      visible = Region::Combine(visible, user, RGN_AND);
    }
    m_clipRects = visible.Rects();
    m_clipBox = visible.Box();
    m_clipValid = true;
  }
  return m_clipRects;
}

RECT DeviceContext::ClipBox() {
  // Called for its effect: it brings m_clipBox up to date.
  ClipRects();
  return m_clipBox;
}

RasterTarget DeviceContext::Target() {
  RasterTarget target;
  target.surface = surface.get();
  // ClipRects has to run before m_clipBox is read below. The target points into this DC's own
  // cache and surface, so it is meant for one drawing call and not to be kept across a change of
  // clip or surface.
  target.clip = &ClipRects();
  target.clipBox = m_clipBox;
  target.rop2 = state.rop2;
  return target;
}

HDC CreateSurfaceDC(DcKind kind, std::shared_ptr<Surface> surface, POINT origin, const Region* systemClip) {
  auto dc = std::make_unique<DeviceContext>();
  dc->kind = kind;
  dc->surface = std::move(surface);
  dc->origin = origin;
  if (systemClip) dc->systemClip = *systemClip;
  return AddDC(std::move(dc));
}

// Moves an existing DC to another surface or place while its selected objects, colours and own
// clip stay as they are. A null systemClip removes the earlier one.
void SetSurfaceDCPlacement(HDC handle, std::shared_ptr<Surface> surface, POINT origin, const Region* systemClip) {
  DeviceContext* dc = LookupDC(handle);
  if (!dc) return;
  dc->surface = std::move(surface);
  dc->origin = origin;
  if (systemClip)
    dc->systemClip = *systemClip;
  else
    dc->systemClip.reset();
  dc->ClipChanged();
}

void SetDisplayColorBits(int bits) { g_displayColorBits = bits; }

void SetDeviceCaps(HDC handle, const DeviceCaps& caps) {
  if (DeviceContext* dc = LookupDC(handle)) dc->caps = caps;
}

std::shared_ptr<Surface> ScreenSurface() {
  DcTable& table = Dcs();
  // A 1024 by 768 surface stands in until SetScreenSurface supplies one.
  if (!table.screen) table.screen = std::make_shared<Surface>(1024, 768);
  return table.screen;
}

// DCs created earlier share ownership of the previous surface and go on drawing there; only later
// calls of ScreenSurface see the new one.
void SetScreenSurface(std::shared_ptr<Surface> surface) { Dcs().screen = std::move(surface); }

void SetWindowDCHooks(const WindowDCHooks& hooks) { Dcs().hooks = hooks; }

// Creating and deleting DCs

HDC GetDC(HWND window) {
  // A window's DC comes from the hook, or is null without one. With no window, each call creates a
  // new DC for the whole screen, which the caller must hand to ReleaseDC.
  if (window) {
    auto& hooks = Dcs().hooks;
    return hooks.getDC ? hooks.getDC(window) : nullptr;
  }
  return CreateSurfaceDC(DcKind::Screen, ScreenSurface(), POINT{0, 0}, nullptr);
}

int ReleaseDC(HWND window, HDC dc) {
  if (window && Dcs().hooks.releaseDC) return Dcs().hooks.releaseDC(window, dc);
  DeviceContext* context = LookupDC(dc);
  // Without a hook to take it, only a screen DC is deleted here; a memory or printer DC is left
  // alone and gives 0.
  if (!context || context->kind != DcKind::Screen) return 0;
  return DeleteDC(dc);
}

HDC CreateDCA(LPCSTR driver, LPCSTR device, LPCSTR output, const void* initData) {
  // Only the exact name "DISPLAY", in capitals, means the screen. Everything else, a null driver
  // included, goes to the printer code.
  if (!driver || std::strcmp(driver, "DISPLAY") != 0) return CreatePrinterDC(driver, device, output, initData);
  return CreateSurfaceDC(DcKind::Screen, ScreenSurface(), POINT{0, 0}, nullptr);
}

HDC CreateCompatibleDC(HDC) {
  auto dc = std::make_unique<DeviceContext>();
  dc->kind = DcKind::Memory;
  // Kept because AddDC takes the pointer away, while AttachBitmap needs both the DC and the handle
  // that AddDC returns. The object itself does not move.
  DeviceContext* raw = dc.get();
  HDC handle = AddDC(std::move(dc));
  raw->state.bitmap = DefaultMemoryBitmap();
  // AddDC retained the state before the bitmap was set, so its reference is taken here; DeleteDC
  // releases it with the rest.
  RetainGdiObject(raw->state.bitmap);
  AttachBitmap(*raw, handle);
  return handle;
}

BOOL DeleteDC(HDC handle) {
  DeviceContext* dc = LookupDC(handle);
  if (!dc) return FALSE;
  // Must come first, while the state's reference still keeps the bitmap alive. The saved states
  // then give back their own references, one set for each SaveDC not yet restored.
  DetachBitmap(*dc);
  for (auto& s : dc->saved) ReleaseState(s);
  ReleaseState(dc->state);
  DcTable& table = Dcs();
  uint32_t index = IndexFromHandle(handle);
  table.dcs[index].reset();
  table.freeSlots.push_back(index);
  return TRUE;
}

int SaveDC(HDC handle) {
  DeviceContext* dc = LookupDC(handle);
  if (!dc) return 0;
  // The copy needs its own references, so that selecting another object later does not drop the
  // last one to an object RestoreDC will bring back.
  RetainState(dc->state);
  dc->saved.push_back(dc->state);
  // The depth after saving, counting from 1, is the number RestoreDC accepts.
  return static_cast<int>(dc->saved.size());
}

BOOL RestoreDC(HDC handle, int savedDC) {
  DeviceContext* dc = LookupDC(handle);
  if (!dc) return FALSE;
  int depth = static_cast<int>(dc->saved.size());
  // With three saved states, -1 gives 3 + 1 - 1 = 3, the latest, and -3 gives 1, the oldest. Zero
  // and anything beyond the depth are refused below with nothing changed.
  int target = savedDC < 0 ? depth + 1 + savedDC : savedDC;  // negative counts back from the latest
  if (target < 1 || target > depth) return FALSE;
  // States saved after the wanted one are dropped for good, which leaves the wanted one at the
  // back.
  while (static_cast<int>(dc->saved.size()) > target) {
    ReleaseState(dc->saved.back());
    dc->saved.pop_back();
  }
  DetachBitmap(*dc);
  ReleaseState(dc->state);
  // The saved copy's references pass to the current state along with it, so nothing is retained or
  // released for them here.
  dc->state = std::move(dc->saved.back());
  dc->saved.pop_back();
  // The restored bitmap may differ from the one just detached, so the surface and the mark in the
  // bitmap have to follow it.
  if (dc->kind == DcKind::Memory && dc->state.bitmap) AttachBitmap(*dc, handle);
  // Needed for every kind of DC, since the restored state brings its own clip.
  dc->ClipChanged();
  return TRUE;
}

int GetDeviceCaps(HDC handle, int index) {
  DeviceContext* dc = LookupDC(handle);
  if (!dc) return 0;
  // A DC without caps of its own answers with the defaults, and a resolution of 0 means that of
  // the screen surface.
  DeviceCaps caps = dc->caps.value_or(DeviceCaps{});
  auto screen = ScreenSurface();
  int width = caps.horzRes ? caps.horzRes : screen->Width();
  int height = caps.vertRes ? caps.vertRes : screen->Height();
  switch (index) {
    case DRIVERVERSION:
      return 0x400;
    case TECHNOLOGY:
      return caps.technology;
    case HORZSIZE:
      // An inch is 25.4 mm, written as 254 / 10 to stay in integers: 1024 pixels at 96 per inch
      // give 1024 * 254 / 960 = 270.
      return caps.horzSize ? caps.horzSize : width * 254 / (caps.logPixelsX * 10);  // millimetres
    case VERTSIZE:
      return caps.vertSize ? caps.vertSize : height * 254 / (caps.logPixelsY * 10);
    case HORZRES:
      return width;
    case VERTRES:
      return height;
    case DESKTOPHORZRES:
      return width;
    case DESKTOPVERTRES:
      return height;
    case BITSPIXEL:
      // Comes before the depth set for the display, so a memory DC reports 1 as soon as a
      // monochrome bitmap is selected into it.
      if (dc->surface && dc->surface->IsMonochrome()) return 1;
      return dc->kind == DcKind::Printer ? 32 : g_displayColorBits;
    case PLANES:
      return 1;
    case NUMBRUSHES:
    case NUMPENS:
    case NUMCOLORS:
      return -1;  // true colour: no fixed palette
    case NUMFONTS:
      return 0;
    case NUMMARKERS:
      return 0;
    case CURVECAPS:
      return 0xFF;
    case LINECAPS:
      return 0xFE;
    case POLYGONALCAPS:
      return 0xFF;
    case TEXTCAPS:
      return 0;
    case CLIPCAPS:
      return 1;
    case RASTERCAPS:
      return RC_BITBLT | RC_BITMAP64 | RC_GDI20_OUTPUT | RC_DI_BITMAP | RC_DIBTODEV | RC_BIGFONT | RC_STRETCHBLT |
             RC_STRETCHDIB;
    case ASPECTX:
    case ASPECTY:
      return 36;
    case ASPECTXY:
      return 51;
    case LOGPIXELSX:
      return caps.logPixelsX;
    case LOGPIXELSY:
      return caps.logPixelsY;
    case SIZEPALETTE:
    case NUMRESERVED:
      return 0;
    case COLORRES:
      return 24;
    case PHYSICALWIDTH:
      // The physical page, its size and its offsets, exists only for a raster printer. A size left
      // at 0 there falls back to HORZRES or VERTRES, meaning a page without margins.
      return caps.technology == DT_RASPRINTER ? (caps.physicalWidth ? caps.physicalWidth : width) : 0;
    case PHYSICALHEIGHT:
      return caps.technology == DT_RASPRINTER ? (caps.physicalHeight ? caps.physicalHeight : height) : 0;
    case PHYSICALOFFSETX:
      return caps.technology == DT_RASPRINTER ? caps.physicalOffsetX : 0;
    case PHYSICALOFFSETY:
      return caps.technology == DT_RASPRINTER ? caps.physicalOffsetY : 0;
    case VREFRESH:
      return 60;
    case BLTALIGNMENT:
      return 0;
    default:
      return 0;
  }
}

// Selected objects

HGDIOBJ SelectObject(HDC handle, HGDIOBJ object) {
  DeviceContext* dc = LookupDC(handle);
  GdiObject* o = LookupLiveGdiObject(object);
  if (!dc || !o) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  // Retains the new object before releasing the old one, so that selecting the object already in
  // the slot cannot bring its count to zero in between.
  auto swap = [&](auto& slot) -> HGDIOBJ {
    HGDIOBJ old = slot;
    RetainGdiObject(object);
    slot = static_cast<std::remove_reference_t<decltype(slot)>>(object);
    if (old) ReleaseGdiObject(old);
    return old;
  };
  switch (o->Kind()) {
    case GdiKind::Pen:
      return swap(dc->state.pen);
    case GdiKind::Brush:
      return swap(dc->state.brush);
    case GdiKind::Font:
      return swap(dc->state.font);
    case GdiKind::Palette:
      return swap(dc->state.palette);
    case GdiKind::Region: {
      // A region is copied into the clip, not held, so there is no previous handle to return; the
      // caller gets the region type, or ERROR, cast to a handle.
      int type = SelectClipRgn(handle, static_cast<HRGN>(object));
      return reinterpret_cast<HGDIOBJ>(static_cast<uintptr_t>(type));
    }
    case GdiKind::Bitmap: {
      auto* bitmap = static_cast<BitmapObject*>(o);
      // Other kinds of DC draw on a surface given to them, which a bitmap must not replace.
      if (dc->kind != DcKind::Memory) return nullptr;
      if (bitmap->selectedInto && bitmap->selectedInto != handle) return nullptr;  // one DC at a time
      // The order matters: the old bitmap is unmarked while state.bitmap still names it, then swap
      // exchanges the references, and AttachBitmap reads the new handle to find the surface.
      DetachBitmap(*dc);
      HGDIOBJ old = swap(dc->state.bitmap);
      AttachBitmap(*dc, handle);
      // Selecting a bitmap resets the clip to the new surface.
      dc->state.clip.reset();
      // AttachBitmap has already called this, but the clip was reset after that.
      dc->ClipChanged();
      return old;
    }
  }
  return nullptr;
}

HGDIOBJ GetCurrentObject(HDC handle, UINT type) {
  DeviceContext* dc = LookupDC(handle);
  if (!dc) return nullptr;
  switch (type) {
    case OBJ_PEN:
      return dc->state.pen;
    case OBJ_BRUSH:
      return dc->state.brush;
    case OBJ_FONT:
      return dc->state.font;
    case OBJ_BITMAP:
      return dc->state.bitmap;
    case OBJ_PAL:
      return dc->state.palette;
    default:
      return nullptr;
  }
}

HPALETTE SelectPalette(HDC handle, HPALETTE palette, BOOL) {
  // SelectObject would accept an object of any kind, so a handle that is not a palette is turned
  // away here.
  if (!LookupPalette(palette)) return nullptr;
  return static_cast<HPALETTE>(SelectObject(handle, palette));
}

// Always 0 entries changed for a valid DC.
UINT RealizePalette(HDC handle) { return LookupDC(handle) ? 0 : GDI_ERROR; }

COLORREF GetNearestColor(HDC handle, COLORREF color) {
  DeviceContext* dc = LookupDC(handle);
  if (!dc) return CLR_INVALID;
  // The colour goes to a pixel of this surface and back, so the answer is what the surface can
  // hold.
  return ColorFromPixel(PixelForSurface(*dc->surface, color));
}

// Drawing state

int SetROP2(HDC dc, int rop2) {
  // Valid codes start at 1, so 0 can only mean a refused mode or an unknown DC. The other mode
  // setters here follow the same pattern and leave the state alone when they refuse.
  if (rop2 < R2_BLACK || rop2 > R2_WHITE) return 0;
  return Swap(dc, &DcState::rop2, rop2);
}
int GetROP2(HDC dc) { return Read(dc, &DcState::rop2); }
int SetBkMode(HDC dc, int mode) {
  if (mode != TRANSPARENT && mode != OPAQUE) return 0;
  return Swap(dc, &DcState::bkMode, mode);
}
int GetBkMode(HDC dc) { return Read(dc, &DcState::bkMode); }
COLORREF SetBkColor(HDC dc, COLORREF color) {
  // The DC is looked up first because Swap's 0 for an unknown one would read as black. The mask
  // drops the top byte, which holds flags and no colour: 0x02FF0000 is stored as 0x00FF0000.
  return LookupDC(dc) ? Swap(dc, &DcState::bkColor, color & 0x00FFFFFFu) : CLR_INVALID;
}
COLORREF GetBkColor(HDC dc) { return Read(dc, &DcState::bkColor); }
COLORREF SetTextColor(HDC dc, COLORREF color) {
  return LookupDC(dc) ? Swap(dc, &DcState::textColor, color & 0x00FFFFFFu) : CLR_INVALID;
}
COLORREF GetTextColor(HDC dc) { return Read(dc, &DcState::textColor); }
int SetPolyFillMode(HDC dc, int mode) {
  if (mode != ALTERNATE && mode != WINDING) return 0;
  return Swap(dc, &DcState::polyFillMode, mode);
}
int GetPolyFillMode(HDC dc) { return Read(dc, &DcState::polyFillMode); }
int SetStretchBltMode(HDC dc, int mode) {
  if (mode < BLACKONWHITE || mode > HALFTONE) return 0;
  return Swap(dc, &DcState::stretchMode, mode);
}
int GetStretchBltMode(HDC dc) { return Read(dc, &DcState::stretchMode); }
int SetArcDirection(HDC dc, int direction) {
  if (direction != AD_COUNTERCLOCKWISE && direction != AD_CLOCKWISE) return 0;
  return Swap(dc, &DcState::arcDirection, direction);
}
int GetArcDirection(HDC dc) { return Read(dc, &DcState::arcDirection); }
BOOL SetBrushOrgEx(HDC dc, int x, int y, LPPOINT previous) {
  return SetPoint(dc, &DcState::brushOrigin, x, y, previous);
}
BOOL GetBrushOrgEx(HDC dc, LPPOINT origin) { return GetPoint(dc, &DcState::brushOrigin, origin); }
BOOL MoveToEx(HDC dc, int x, int y, LPPOINT previous) { return SetPoint(dc, &DcState::position, x, y, previous); }
BOOL GetCurrentPositionEx(HDC dc, LPPOINT position) { return GetPoint(dc, &DcState::position, position); }

int SetMapMode(HDC dc, int mode) {
  // MM_TEXT is the sole mode, so logical and device coordinates differ by a shift and never by a
  // scale; LPtoDP, DPtoLP and the clip code depend on that.
  if (mode != MM_TEXT || !LookupDC(dc)) return 0;
  return MM_TEXT;
}
int GetMapMode(HDC dc) { return LookupDC(dc) ? MM_TEXT : 0; }
BOOL SetViewportOrgEx(HDC dc, int x, int y, LPPOINT previous) {
  return SetPoint(dc, &DcState::viewportOrigin, x, y, previous);
}
BOOL GetViewportOrgEx(HDC dc, LPPOINT origin) { return GetPoint(dc, &DcState::viewportOrigin, origin); }
BOOL SetWindowOrgEx(HDC dc, int x, int y, LPPOINT previous) {
  return SetPoint(dc, &DcState::windowOrigin, x, y, previous);
}
BOOL GetWindowOrgEx(HDC dc, LPPOINT origin) { return GetPoint(dc, &DcState::windowOrigin, origin); }
BOOL OffsetViewportOrgEx(HDC handle, int dx, int dy, LPPOINT previous) {
  DeviceContext* dc = LookupDC(handle);
  if (!dc) return FALSE;
  POINT p = dc->state.viewportOrigin;
  // Goes through the setter so that previous receives the origin as it was before the move.
  return SetViewportOrgEx(handle, p.x + dx, p.y + dy, previous);
}
BOOL OffsetWindowOrgEx(HDC handle, int dx, int dy, LPPOINT previous) {
  DeviceContext* dc = LookupDC(handle);
  if (!dc) return FALSE;
  POINT p = dc->state.windowOrigin;
  return SetWindowOrgEx(handle, p.x + dx, p.y + dy, previous);
}
BOOL LPtoDP(HDC handle, LPPOINT points, int count) {
  DeviceContext* dc = LookupDC(handle);
  // A null array is accepted only when there is nothing to convert.
  if (!dc || (!points && count > 0)) return FALSE;
  for (int i = 0; i < count; ++i) {
    // With the viewport origin at (10, 10) and the window origin at (3, 0), the logical point (5,
    // 5) becomes (12, 15). The DC's place on its surface is not included, as device coordinates
    // count from that origin.
    points[i].x += dc->state.viewportOrigin.x - dc->state.windowOrigin.x;
    points[i].y += dc->state.viewportOrigin.y - dc->state.windowOrigin.y;
  }
  return TRUE;
}
BOOL DPtoLP(HDC handle, LPPOINT points, int count) {
  DeviceContext* dc = LookupDC(handle);
  if (!dc || (!points && count > 0)) return FALSE;
  for (int i = 0; i < count; ++i) {
    // The exact inverse of LPtoDP: (12, 15) goes back to (5, 5) with those origins.
    points[i].x -= dc->state.viewportOrigin.x - dc->state.windowOrigin.x;
    points[i].y -= dc->state.viewportOrigin.y - dc->state.windowOrigin.y;
  }
  return TRUE;
}

// Clipping

namespace {

// The clip region as the program sees it, in device coordinates: the selected one, or the whole device.
Region CurrentDeviceClip(DeviceContext& dc) {
  if (dc.state.clip) return *dc.state.clip;
  // The surface's bounds are moved back by the origin: a 100 by 80 surface with the origin at (10,
  // 20) gives (-10, -20, 90, 60), so the device's corner is at (0, 0).
  RECT bounds = dc.surface->Bounds();
  return Region(RECT{bounds.left - dc.origin.x, bounds.top - dc.origin.y, bounds.right - dc.origin.x,
                     bounds.bottom - dc.origin.y});
}

}  // namespace

int ExtSelectClipRgn(HDC handle, HRGN region, int mode) {
  DeviceContext* dc = LookupDC(handle);
  if (!dc) return ERROR;
  RegionObject* object = LookupRegion(region);
  if (!object) {
    // No region means "remove the clip", which makes sense only for RGN_COPY; the other modes need
    // a second operand.
    if (mode != RGN_COPY) return ERROR;
    dc->state.clip.reset();
  } else if (mode == RGN_COPY) {
    // Stored as a copy, so the program may change or delete its region afterwards without
    // affecting the DC.
    dc->state.clip = object->region;
  } else {
    dc->state.clip = Region::Combine(CurrentDeviceClip(*dc), object->region, mode);
  }
  dc->ClipChanged();
  // The result describes what is left after the surface and the system clip have cut the region,
  // so a non-empty region outside the surface still gives NULLREGION.
  RECT box = dc->ClipBox();
  return IsRectEmptyish(box) ? NULLREGION : (dc->ClipRects().size() == 1 ? SIMPLEREGION : COMPLEXREGION);
}

int SelectClipRgn(HDC dc, HRGN region) { return ExtSelectClipRgn(dc, region, RGN_COPY); }

namespace {

int CombineClipRect(HDC handle, int left, int top, int right, int bottom, int mode) {
  DeviceContext* dc = LookupDC(handle);
  if (!dc) return ERROR;
  // The rectangle is logical; the clip region is kept in device coordinates.
  int dx = dc->state.viewportOrigin.x - dc->state.windowOrigin.x;
  int dy = dc->state.viewportOrigin.y - dc->state.windowOrigin.y;
  // The corners may come in either order. A Region needs left <= right and top <= bottom, hence
  // the min and max before the shift.
  Region rect(RECT{std::min(left, right) + dx, std::min(top, bottom) + dy, std::max(left, right) + dx,
                   std::max(top, bottom) + dy});
  // With no clip selected this starts from the whole device, so excluding a rectangle leaves
  // everything around it. From here on the DC has a clip of its own.
  dc->state.clip = Region::Combine(CurrentDeviceClip(*dc), rect, mode);
  dc->ClipChanged();
  // The type of the program's clip alone, not cut by the surface or the system clip as in
  // ExtSelectClipRgn.
  return dc->state.clip->Type();
}

}  // namespace

int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom) {
  return CombineClipRect(dc, left, top, right, bottom, RGN_DIFF);
}

int IntersectClipRect(HDC dc, int left, int top, int right, int bottom) {
  return CombineClipRect(dc, left, top, right, bottom, RGN_AND);
}

int OffsetClipRgn(HDC handle, int dx, int dy) {
  DeviceContext* dc = LookupDC(handle);
  if (!dc) return ERROR;
  // Without a selected clip there is nothing to move; the whole device stays drawable.
  if (!dc->state.clip) return SIMPLEREGION;
  dc->state.clip->Offset(dx, dy);
  dc->ClipChanged();
  return dc->state.clip->Type();
}

int GetClipBox(HDC handle, LPRECT rect) {
  DeviceContext* dc = LookupDC(handle);
  if (!dc || !rect) return ERROR;
  RECT box = dc->ClipBox();
  // An empty box is reported as zeros and not shifted, so the caller never sees an empty rectangle
  // at some odd position.
  if (IsRectEmptyish(box)) {
    *rect = RECT{0, 0, 0, 0};
    return NULLREGION;
  }
  // Surface coordinates back to logical ones.
  *rect =
      RECT{box.left - dc->OffsetX(), box.top - dc->OffsetY(), box.right - dc->OffsetX(), box.bottom - dc->OffsetY()};
  return dc->ClipRects().size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

int GetClipRgn(HDC handle, HRGN region) {
  DeviceContext* dc = LookupDC(handle);
  RegionObject* object = LookupRegion(region);
  if (!dc || !object) return -1;
  // -1 is a bad handle, 0 means no clip was selected and leaves the region untouched, and 1 means
  // it was overwritten with a copy in device coordinates. The system clip is not part of it.
  if (!dc->state.clip) return 0;
  object->region = *dc->state.clip;
  return 1;
}

BOOL PtVisible(HDC handle, int x, int y) {
  DeviceContext* dc = LookupDC(handle);
  if (!dc) return FALSE;
  // The clip rectangles are in surface coordinates, so the logical point is moved there first.
  // Right and bottom edges are outside: a clip of (0, 0, 10, 10) holds x = 9 but not x = 10.
  x += dc->OffsetX();
  y += dc->OffsetY();
  for (const RECT& r : dc->ClipRects())
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return TRUE;
  return FALSE;
}

BOOL RectVisible(HDC handle, const RECT* rect) {
  DeviceContext* dc = LookupDC(handle);
  if (!dc || !rect) return FALSE;
  // Swapped corners are put in order first, as IntersectRects would otherwise find no overlap.
  RECT r{std::min(rect->left, rect->right) + dc->OffsetX(), std::min(rect->top, rect->bottom) + dc->OffsetY(),
         std::max(rect->left, rect->right) + dc->OffsetX(), std::max(rect->top, rect->bottom) + dc->OffsetY()};
  // One shared pixel with a single clip rectangle is enough; a rectangle lying in a gap of a
  // complex clip is not visible even though it is within the clip box.
  for (const RECT& c : dc->ClipRects())
    if (!IsRectEmptyish(IntersectRects(r, c))) return TRUE;
  return FALSE;
}
