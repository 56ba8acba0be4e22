// "Döşeme Ayarları": the defaults of new slabs and raft slabs and the window's slab counter, or one slab being edited
// and its name.
#pragma once

#include "platform/framework.h"
#include "ui/BaseSheet.h"
#include "ui/ColorButton.h"
#include "ui/FontButton.h"
#include "ui/NumericEdit.h"
#include "ui/TextureButton.h"

class CDrawingWnd;

// Thickness, drop, finish and live loads, the name (or the counter the next slab is named by), the colour, the
// surface texture and the label switch.
class CSlabGeneralPage : public COrvPropertyPage {
 public:
  CSlabGeneralPage(CDrawingWnd* window, char* slabName);

  BOOL OnInitDialog() override;
  BOOL OnKillActive() override;
  void OnOK() override;
  void DoDataExchange(CDataExchange* pDX) override;

  CTextureButton m_texture;
  CColorButton m_color;

 private:
  CDrawingWnd* m_window;
  char* m_slabName;  // the edited slab's ENTITYID; null for the defaults
  CNumericEdit m_edits[4];
  CNumericEdit m_nameEdit;  // the counter's number, while the defaults are edited
  BYTE m_drawText = 0;
};

// The label: the circle's diameter and colour, the name and parameter colours and the label font.
class CSlabAdvancedPage : public COrvPropertyPage {
 public:
  CSlabAdvancedPage();

  BOOL OnInitDialog() override;
  void OnOK() override;

  CColorButton m_nameColor;
  CColorButton m_parameterColor;
  CColorButton m_circleColor;
  CFontButton m_font;

 private:
  CNumericEdit m_diameter;
};

// The ribbed slab's joists: the typical joists and their counts, D1, D2, W, H and the joist colour.
class CSlabRibPage : public COrvPropertyPage {
 public:
  CSlabRibPage();

  BOOL OnInitDialog() override;
  void OnOK() override;

  CColorButton m_color;

 private:
  CNumericEdit m_edits[8];
};

// The waffle slab's joists: the typical joists and their counts, the depth, D1, D2 and W of both directions and
// the colour.
class CSlabWafflePage : public COrvPropertyPage {
 public:
  CSlabWafflePage();

  BOOL OnInitDialog() override;
  void OnOK() override;

  CColorButton m_color;

 private:
  CNumericEdit m_edits[11];
};

// The analysis: the finite-element width and whether the design strips are drawn.
class CSlabStaticPage : public COrvPropertyPage {
 public:
  CSlabStaticPage();

  BOOL OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(CDataExchange* pDX) override;

 private:
  CNumericEdit m_width;
  BYTE m_drawStrips = 0;
};

// Edits the slab block of the object settings in place: each page's OK writes its controls back, Cancel nothing.
class CSlabSettingsSheet : public CBaseSheet {
 public:
  // Without a slab name the name field edits the window's slab counter.
  CSlabSettingsSheet(CDrawingWnd* window, char* slabName);

  CSlabGeneralPage m_general;
  CSlabAdvancedPage m_advanced;
  CSlabRibPage m_ribs;
  CSlabWafflePage m_waffle;
  CSlabStaticPage m_static;
};
