// The design settings sheets the placement and object-edit commands open.
#pragma once

#include "structure/BeamSettingsSheet.h"
#include "ui/BaseSheet.h"

class CDrawingWnd;

// A panel is drawn as a beam of the panel kind and keeps the beam block's layout, so its pages are the beam pages on
// the panel block, with the panel's own templates and name counter.

// "Genel Ayarlar": thickness, height, level, alignment, colour, hatch, texture, and the name of the panel edited or
// the window's running panel number.
class CPanelGeneralPage : public CBeamGeneralPage {
 public:
  CPanelGeneralPage(CDrawingWnd* window, char* panelName);
};

// "Yazılar": where the panel's name and size texts go.
class CPanelLabelPage : public CBeamTextsPage {
 public:
  CPanelLabelPage();
};

// "Yazı Tipleri": the fonts, heights, colours and offsets of the two texts.
class CPanelFontPage : public CBeamFontsPage {
 public:
  CPanelFontPage();
};

// "Panel Ayarları": edits the panel block of the object settings in place; each page's OK writes its controls back,
// Cancel nothing. Opened for the panel defaults, or by the object edit command for one panel, whose own values the
// block then holds.
class CPanelSettingsSheet : public CBaseSheet {
 public:
  // `panelName` is the name of the panel being edited (renamed on OK), null for the defaults.
  CPanelSettingsSheet(CDrawingWnd* window, char* panelName);

  CPanelGeneralPage m_general;
  CPanelLabelPage m_labels;
  CPanelFontPage m_fonts;
};

// The object edit command's sheet for a panel: registered while the design layer's services are installed.
void RegisterPanelEditSheet(bool on);
