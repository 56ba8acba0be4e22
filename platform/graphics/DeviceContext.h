// Device contexts: a surface, an origin and a clip on it, and the drawing state the program selects into it.
// This header is the layer's internal side; program code uses the functions of Gdi.h.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/graphics/GdiTypes.h"
#include "platform/graphics/Raster.h"
#include "platform/graphics/Region.h"
#include "platform/graphics/Surface.h"

enum class DcKind { Window, Paint, Memory, Screen, Printer };

class PdfDevice;
struct PrintJob;

// What GetDeviceCaps answers for a DC whose device is not the screen (printers set this).
struct DeviceCaps {
  int technology = DT_RASDISPLAY;
  int horzRes = 0;  // pixels; 0 means the surface's size
  int vertRes = 0;
  int logPixelsX = 96;
  int logPixelsY = 96;
  int horzSize = 0;  // millimetres; 0 means from the resolution
  int vertSize = 0;
  int physicalWidth = 0;  // 0 means horzRes
  int physicalHeight = 0;
  int physicalOffsetX = 0;
  int physicalOffsetY = 0;
};

// The part of a DC that SaveDC saves and RestoreDC brings back. Selected objects are retained by every state
// holding them. The text layer reads font, textColor, bkMode, bkColor, textAlign and textCharacterExtra.
struct DcState {
  HPEN pen = nullptr;
  HBRUSH brush = nullptr;
  HFONT font = nullptr;
  HBITMAP bitmap = nullptr;  // memory DCs only
  HPALETTE palette = nullptr;
  int rop2 = R2_COPYPEN;
  int bkMode = OPAQUE;
  COLORREF bkColor = RGB(255, 255, 255);
  COLORREF textColor = RGB(0, 0, 0);
  UINT textAlign = 0;
  int textCharacterExtra = 0;
  POINT position{0, 0};
  int polyFillMode = ALTERNATE;
  int stretchMode = BLACKONWHITE;
  int arcDirection = AD_COUNTERCLOCKWISE;
  POINT brushOrigin{0, 0};
  int mapMode = MM_TEXT;
  POINT windowOrigin{0, 0};
  POINT viewportOrigin{0, 0};
  std::optional<Region> clip;  // device coordinates; none means the whole device
};

class DeviceContext {
 public:
  DcKind kind = DcKind::Memory;
  std::shared_ptr<Surface> surface;
  POINT origin{0, 0};                // device (0, 0) on the surface
  std::optional<Region> systemClip;  // surface coordinates; none means the whole surface
  std::optional<DeviceCaps> caps;
  // A printer DC draws figures on its document's pages instead of pixels on its surface (which then only gives the
  // page's bounds to clipping); every drawing function asks for `vector` first.
  std::shared_ptr<PdfDevice> vector;
  std::shared_ptr<PrintJob> printJob;
  DcState state;
  std::vector<DcState> saved;

  // Logical coordinates to surface coordinates (MM_TEXT: a translation).
  int OffsetX() const { return origin.x + state.viewportOrigin.x - state.windowOrigin.x; }
  int OffsetY() const { return origin.y + state.viewportOrigin.y - state.windowOrigin.y; }
  // A logical point on the surface. Coordinates are limited to +-2^29 so that figures far outside the surface never
  // overflow on the way (nothing that far out is visible; Windows limits coordinates to 2^27).
  POINT ToSurface(int64_t x, int64_t y) const {
    constexpr int64_t limit = int64_t{1} << 29;
    return POINT{static_cast<LONG>(std::clamp<int64_t>(x + OffsetX(), -limit, limit)),
                 static_cast<LONG>(std::clamp<int64_t>(y + OffsetY(), -limit, limit))};
  }
  // The visible part of the surface, as disjoint rectangles in surface coordinates, and a raster target on it.
  const std::vector<RECT>& ClipRects();
  RECT ClipBox();
  RasterTarget Target();
  void ClipChanged() { m_clipValid = false; }

 private:
  bool m_clipValid = false;
  std::vector<RECT> m_clipRects;
  RECT m_clipBox{};
};

DeviceContext* LookupDC(HDC dc);

// A DC over a given surface: what a window or paint DC is. The origin is where the DC's device (0, 0) lies on the
// surface (a window's client area); systemClip, in surface coordinates, is what the DC may touch (the window's
// visible area less its children), or null for the whole surface. The DC shares the surface.
HDC CreateSurfaceDC(DcKind kind, std::shared_ptr<Surface> surface, POINT origin, const Region* systemClip);
// Moves an existing DC onto a (possibly new) surface, origin and system clip, e.g. after a window moved.
void SetSurfaceDCPlacement(HDC dc, std::shared_ptr<Surface> surface, POINT origin, const Region* systemClip);
// Sets what GetDeviceCaps answers (printer DCs).
void SetDeviceCaps(HDC dc, const DeviceCaps& caps);

// The colour depth GetDeviceCaps(BITSPIXEL) answers for the display's colour DCs: 32 unless a test sets a shallower
// display (printers stay at 32, monochrome bitmaps at 1).
void SetDisplayColorBits(int bits);

// The screen: GetDC(NULL) draws on it. Headless it is 1024x768; a display backend may install its own.
std::shared_ptr<Surface> ScreenSurface();
void SetScreenSurface(std::shared_ptr<Surface> surface);

// GetDC(hwnd) and ReleaseDC(hwnd, dc) for real windows are answered by the window layer once it installs these.
struct WindowDCHooks {
  HDC (*getDC)(HWND window) = nullptr;
  int (*releaseDC)(HWND window, HDC dc) = nullptr;
};
void SetWindowDCHooks(const WindowDCHooks& hooks);
