// The system colours, brushes, border sizes and fonts the command bars paint with, kept in one global record.
#pragma once

#include "platform/win32.h"

struct GuiMetrics {
  GuiMetrics();
  ~GuiMetrics();
  GuiMetrics(const GuiMetrics&) = delete;
  GuiMetrics& operator=(const GuiMetrics&) = delete;

  // Reads the eleven colours again and makes the two brushes anew (the toolbar calls it on WM_SYSCOLORCHANGE).
  void UpdateSysColors();

  int cxBorder = 1;  // edge sizes: 2 on system versions 4 and later
  int cyBorder = 1;
  HBRUSH hbrHighlight = nullptr;  // COLOR_BTNHIGHLIGHT
  HBRUSH hbrShadow = nullptr;     // COLOR_BTNSHADOW
  COLORREF clrBtnFace = 0;
  COLORREF clrBtnShadow = 0;
  COLORREF clrBtnHighlight = 0;
  COLORREF clrBtnText = 0;
  COLORREF clr3dDkShadow = 0;
  COLORREF clr3dLight = 0;
  COLORREF clrGrayText = 0;
  COLORREF clrHighlight = 0;
  COLORREF clrHighlightText = 0;
  COLORREF clrMenu = 0;
  COLORREF clrMenuText = 0;
  BYTE bNewSystem = 0;  // 1 on system versions 4 and later
  WORD wReserved = 0;
  HFONT hFont = nullptr;      // the bars' regular text
  HFONT hFontBold = nullptr;  // the same, bold
  HFONT hFontVert = nullptr;  // text running upward on vertical bars; null when the stock font could not be read
  HICON hIcon = nullptr;
};

// Built before the application object, freed at program end.
extern GuiMetrics g_guiMetrics;
