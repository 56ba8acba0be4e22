// "Kiriş Ayarları" and "Bağ Kirişi Ayarları": the defaults of new beams and tie beams, or one member being edited,
// and the window's beam and tie-beam counters.
#pragma once

#include <cstdint>

#include "platform/framework.h"
#include "structure/MemberTextPages.h"
#include "ui/BaseSheet.h"
#include "ui/ColorButton.h"
#include "ui/HatchButton.h"
#include "ui/NumericEdit.h"
#include "ui/TextureButton.h"

class CDrawingWnd;
struct CBeamSettings;

// Width, depth, level, edge alignment, colour, hatch, texture and name. Given the name of a member being edited it
// shows and renames it; without one it edits the window's counter, the number the next member is named by.
class CBeamGeneralPage : public COrvPropertyPage {
 public:
  CBeamGeneralPage(CDrawingWnd* window, char* beamName);

  BOOL OnInitDialog() override;
  // A width or depth that is no number of a member's range keeps the page, with its message.
  BOOL OnKillActive() override;
  void OnOK() override;

  // The alignment (EdgeAlignment) the radios chose.
  int GetAlignment() const { return m_alignment; }

  // The pattern and its colours as the hatch button last chose them; the block takes them on OK.
  CHatchButton m_hatch;
  CTextureButton m_texture;

 protected:
  // The tie-beam and panel pages: the template, the block of that kind and its counter.
  CBeamGeneralPage(UINT templateId, int32_t kind, int counter, CDrawingWnd* window, char* memberName);
  CBeamSettings& Block() const;

  afx_msg void OnAlignUpper();
  afx_msg void OnAlignUnder();
  afx_msg void OnAlignMiddle();
  afx_msg void OnAlignDefined();
  afx_msg void OnWidthChange();
  afx_msg void OnHatch();
  DECLARE_MESSAGE_MAP()

 private:
  void SetAlignment(int alignment);

  CDrawingWnd* m_window;
  char* m_memberName;  // the edited member's ENTITYID; null for the defaults
  int32_t m_kind;
  int m_counter;  // the window's counter of the kind
  CColorButton m_color;
  CNumericEdit m_edits[4];
  CNumericEdit m_nameEdit;  // the counter's number, while the defaults are edited
  int m_alignment = 0;
  double m_width = 0;     // as shown
  double m_offset = 0;    // as shown
  bool m_opened = false;  // the width rule waits until the page has filled its fields
};

// Where the name and size texts go: each on either side, or both as one text at one of four corners.
class CBeamTextsPage : public CMemberTextsPage {
 public:
  CBeamTextsPage();

 protected:
  CBeamTextsPage(UINT templateId, int32_t kind);
  CTextPlacementFields PlacementFields() override;

 private:
  int32_t m_kind;
};

// The name and size texts' heights, colours, fonts and offsets.
class CBeamFontsPage : public CMemberTextsPage {
 public:
  CBeamFontsPage();

 protected:
  CBeamFontsPage(UINT templateId, int32_t kind);
  CTextStyleFields StyleFields() override;

 private:
  int32_t m_kind;
};

// The wall load, the bent-up bars (angle, smallest and largest share) and the doubled bent-up bars and stirrups.
class CBeamStaticPage : public COrvPropertyPage {
 public:
  CBeamStaticPage();

  BOOL OnInitDialog() override;
  BOOL OnKillActive() override;
  void OnOK() override;
  void DoDataExchange(CDataExchange* pDX) override;

 private:
  CNumericEdit m_edits[4];
  BYTE m_doubleBentUp = 0;
  BYTE m_doubleStirrup = 0;
};

// Edits the beam block of the object settings in place: each page's OK writes its controls back, Cancel nothing.
class CBeamSettingsSheet : public CBaseSheet {
 public:
  // `beamName` is the name of the beam being edited (renamed on OK), null for the defaults.
  CBeamSettingsSheet(CDrawingWnd* window, char* beamName);

  CBeamGeneralPage m_general;
  CBeamTextsPage m_texts;
  CBeamFontsPage m_fonts;
  CBeamStaticPage m_static;
};

// The beam's general page on the tie-beam block, with "Ko&nstrüktif" for the constructive tie beam.
class CTieBeamGeneralPage : public CBeamGeneralPage {
 public:
  CTieBeamGeneralPage(CDrawingWnd* window, char* tieBeamName);

  BOOL OnInitDialog() override;
  void OnOK() override;
};

class CTieBeamTextsPage : public CBeamTextsPage {
 public:
  CTieBeamTextsPage();
};

class CTieBeamFontsPage : public CBeamFontsPage {
 public:
  CTieBeamFontsPage();
};

// Edits the tie-beam block as the beam sheet edits the beam's, without the static page.
class CTieBeamSettingsSheet : public CBaseSheet {
 public:
  CTieBeamSettingsSheet(CDrawingWnd* window, char* tieBeamName);

  CTieBeamGeneralPage m_general;
  CTieBeamTextsPage m_texts;
  CTieBeamFontsPage m_fonts;
};
