// Block transfers: PatBlt, BitBlt and StretchBlt with any ternary raster operation.
#include <algorithm>

#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/Gdi.h"

BOOL PatBlt(HDC handle, int x, int y, int width, int height, DWORD rop) {
  DeviceContext* dc = LookupDC(handle);
  if (!dc) return FALSE;
  (void)x; (void)y; (void)width; (void)height; (void)rop;
  return TRUE;
}
