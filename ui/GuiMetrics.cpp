// The shared GUI record of the command bars: edge sizes from the system version, colours, brushes and fonts.
#include "ui/GuiMetrics.h"

#include <cstring>

GuiMetrics g_guiMetrics;

namespace {

// The bars' face. The program asks for height -6 of the raster face "MS Sans Serif", which the system cannot shrink
// below its smallest size, 8 points: 11 pixels of character height. The stand-in face here is scalable and would
// really shrink to 6 pixels, so the height the program got on screen is asked for directly.
constexpr LONG kBarFontHeight = -11;

HFONT MakeBarFont(LONG weight) {
  LOGFONTA lf;
  std::memset(&lf, 0, sizeof lf);
  lf.lfHeight = kBarFontHeight;
  lf.lfWeight = weight;
  std::strcpy(lf.lfFaceName, "MS Sans Serif");
  return CreateFontIndirectA(&lf);
}

}  // namespace

GuiMetrics::GuiMetrics() {
  const bool newSystem = (GetVersion() & 0xFF) >= 4;
  cxBorder = cyBorder = newSystem ? 2 : 1;
  bNewSystem = newSystem ? 1 : 0;
  UpdateSysColors();
  hFont = MakeBarFont(0);
  hFontBold = MakeBarFont(FW_BOLD);
  LOGFONTA lf;
  std::memset(&lf, 0, sizeof lf);
  if (GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf) != 0) {
    lf.lfEscapement = 900;
    lf.lfOrientation = 900;
    std::strcpy(lf.lfFaceName, "Arial");
    hFontVert = CreateFontIndirectA(&lf);
  }
}

GuiMetrics::~GuiMetrics() {
  if (hFont) DeleteObject(hFont);
  if (hFontBold) DeleteObject(hFontBold);
  if (hFontVert) DeleteObject(hFontVert);
  if (hbrHighlight) DeleteObject(hbrHighlight);
  if (hbrShadow) DeleteObject(hbrShadow);
  if (hIcon) DestroyIcon(hIcon);
}

void GuiMetrics::UpdateSysColors() {
  clrBtnFace = GetSysColor(COLOR_BTNFACE);
  clrBtnShadow = GetSysColor(COLOR_BTNSHADOW);
  clrBtnHighlight = GetSysColor(COLOR_BTNHIGHLIGHT);
  clrBtnText = GetSysColor(COLOR_BTNTEXT);
  clr3dDkShadow = GetSysColor(COLOR_3DDKSHADOW);
  clr3dLight = GetSysColor(COLOR_3DLIGHT);
  clrGrayText = GetSysColor(COLOR_GRAYTEXT);
  clrHighlight = GetSysColor(COLOR_HIGHLIGHT);
  clrHighlightText = GetSysColor(COLOR_HIGHLIGHTTEXT);
  clrMenu = GetSysColor(COLOR_MENU);
  clrMenuText = GetSysColor(COLOR_MENUTEXT);
  if (hbrHighlight) DeleteObject(hbrHighlight);
  if (hbrShadow) DeleteObject(hbrShadow);
  hbrHighlight = CreateSolidBrush(clrBtnHighlight);
  hbrShadow = CreateSolidBrush(clrBtnShadow);
}
