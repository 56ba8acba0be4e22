// System colours (the classic grey scheme) and their brushes, and the system metrics of the classic look.
#include <algorithm>
#include <array>

#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/Gdi.h"
#include "platform/graphics/GdiObjects.h"

namespace {

// The classic Windows scheme by COLOR_* index. COLOR_3DLIGHT is 223,223,223 (the Windows 95 look) rather than the
// 192 of some later classic schemes, so that a button's light edge shows against its face; index 25 is unused.
constexpr std::array<COLORREF, 31> kClassicColors = {
    RGB(192, 192, 192),  //  0 COLOR_SCROLLBAR
    RGB(0, 128, 128),    //  1 COLOR_BACKGROUND
    RGB(0, 0, 128),      //  2 COLOR_ACTIVECAPTION
    RGB(128, 128, 128),  //  3 COLOR_INACTIVECAPTION
    RGB(192, 192, 192),  //  4 COLOR_MENU
    RGB(255, 255, 255),  //  5 COLOR_WINDOW
    RGB(0, 0, 0),        //  6 COLOR_WINDOWFRAME
    RGB(0, 0, 0),        //  7 COLOR_MENUTEXT
    RGB(0, 0, 0),        //  8 COLOR_WINDOWTEXT
    RGB(255, 255, 255),  //  9 COLOR_CAPTIONTEXT
    RGB(192, 192, 192),  // 10 COLOR_ACTIVEBORDER
    RGB(192, 192, 192),  // 11 COLOR_INACTIVEBORDER
    RGB(128, 128, 128),  // 12 COLOR_APPWORKSPACE
    RGB(0, 0, 128),      // 13 COLOR_HIGHLIGHT
    RGB(255, 255, 255),  // 14 COLOR_HIGHLIGHTTEXT
    RGB(192, 192, 192),  // 15 COLOR_BTNFACE
    RGB(128, 128, 128),  // 16 COLOR_BTNSHADOW
    RGB(128, 128, 128),  // 17 COLOR_GRAYTEXT
    RGB(0, 0, 0),        // 18 COLOR_BTNTEXT
    RGB(192, 192, 192),  // 19 COLOR_INACTIVECAPTIONTEXT
    RGB(255, 255, 255),  // 20 COLOR_BTNHIGHLIGHT
    RGB(0, 0, 0),        // 21 COLOR_3DDKSHADOW
    RGB(223, 223, 223),  // 22 COLOR_3DLIGHT
    RGB(0, 0, 0),        // 23 COLOR_INFOTEXT
    RGB(255, 255, 225),  // 24 COLOR_INFOBK
    RGB(192, 192, 192),  // 25 (unused)
    RGB(0, 0, 255),      // 26 COLOR_HOTLIGHT
    RGB(16, 132, 208),   // 27 COLOR_GRADIENTACTIVECAPTION
    RGB(181, 181, 181),  // 28 COLOR_GRADIENTINACTIVECAPTION
    RGB(0, 0, 128),      // 29 COLOR_MENUHILIGHT
    RGB(192, 192, 192),  // 30 COLOR_MENUBAR
};

struct SysColors {
  std::array<COLORREF, 31> colors = kClassicColors;
  std::array<HBRUSH, 31> brushes{};
};

SysColors& Colors() {
  static SysColors colors;
  return colors;
}

}  // namespace

DWORD GetSysColor(int index) {
  if (index < 0 || index >= 31) return 0;
  return Colors().colors[index];
}

// The brushes belong to the system: DeleteObject leaves them, and SetSysColors recolours them in place.
HBRUSH GetSysColorBrush(int index) {
  if (index < 0 || index >= 31) return nullptr;
  SysColors& c = Colors();
  if (!c.brushes[index]) {
    c.brushes[index] = CreateSolidBrush(c.colors[index]);
    LookupGdiObject(c.brushes[index])->stock = true;
  }
  return c.brushes[index];
}

BOOL SetSysColors(int count, const INT* indices, const COLORREF* colors) {
  if (count < 0 || (count > 0 && (!indices || !colors))) return FALSE;
  SysColors& c = Colors();
  for (int i = 0; i < count; ++i) {
    if (indices[i] < 0 || indices[i] >= 31) continue;
    c.colors[indices[i]] = colors[i] & 0x00FFFFFFu;
    if (BrushObject* brush = LookupBrush(c.brushes[indices[i]])) brush->color = colors[i] & 0x00FFFFFFu;
  }
  return TRUE;
}

// The metrics of the classic look at 96 pixels per inch; the screen's size is the screen surface's.
int GetSystemMetrics(int index) {
  auto screen = ScreenSurface();
  switch (index) {
    case SM_CXSCREEN:
    case SM_CXFULLSCREEN:
    case SM_CXVIRTUALSCREEN:
    case SM_CXMAXTRACK:
      return screen->Width();
    case SM_CYSCREEN:
    case SM_CYVIRTUALSCREEN:
    case SM_CYMAXTRACK:
      return screen->Height();
    case SM_CYFULLSCREEN:
      return screen->Height() - 18;
    case SM_CXMAXIMIZED:
      return screen->Width() + 8;
    case SM_CYMAXIMIZED:
      return screen->Height() + 8;
    case SM_XVIRTUALSCREEN:
    case SM_YVIRTUALSCREEN:
      return 0;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB:
      return 16;
    case SM_CYCAPTION:
      return 18;
    case SM_CXBORDER:
    case SM_CYBORDER:
      return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
      return 3;
    case SM_CXFRAME:
    case SM_CYFRAME:
      return 4;
    case SM_CXEDGE:
    case SM_CYEDGE:
      return 2;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR:
      return 32;
    case SM_CXSMICON:
    case SM_CYSMICON:
      return 16;
    case SM_CYMENU:
      return 18;
    case SM_CXMENUSIZE:
    case SM_CYMENUSIZE:
      return 18;
    case SM_CXMENUCHECK:
    case SM_CYMENUCHECK:
      return 13;
    case SM_CXSIZE:
    case SM_CYSIZE:
      return 18;
    case SM_CXSMSIZE:
    case SM_CYSMSIZE:
      return 12;
    case SM_CYSMCAPTION:
      return 15;
    case SM_CXMIN:
      return 112;
    case SM_CYMIN:
      return 27;
    case SM_CXMINTRACK:
      return 112;
    case SM_CYMINTRACK:
      return 27;
    case SM_CXMINIMIZED:
      return 160;
    case SM_CYMINIMIZED:
      return 24;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
    case SM_CXDRAG:
    case SM_CYDRAG:
      return 4;
    case SM_CXICONSPACING:
    case SM_CYICONSPACING:
      return 75;
    case SM_MOUSEPRESENT:
    case SM_MOUSEWHEELPRESENT:
    case SM_CMONITORS:
      return 1;
    case SM_CMOUSEBUTTONS:
      return 3;
    case SM_SWAPBUTTON:
    case SM_MENUDROPALIGNMENT:
      return 0;
    default:
      return 0;
  }
}
