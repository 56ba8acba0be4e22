// "Kolon Ayarları": the defaults of new columns, or one column being edited, and the window's column counter.
#pragma once

#include "platform/framework.h"
#include "structure/MemberTextPages.h"
#include "ui/BaseSheet.h"
#include "ui/ColorButton.h"
#include "ui/HatchButton.h"
#include "ui/NumericEdit.h"
#include "ui/TextureButton.h"

class CColumn;
class CDrawingWnd;

// Sizes, offsets, levels, growth limits, name, plaster, colours, hatch and the circle's vertex count. Given the name
// of a column being edited it shows and renames that column, and its section cannot change here; without one it
// edits the window's column counter, the number the next column is named by.
class CColumnGeneralPage : public COrvPropertyPage {
 public:
  CColumnGeneralPage(CDrawingWnd* window, char* columnName, CColumn* column);

  BOOL OnInitDialog() override;
  BOOL OnKillActive() override;
  void OnOK() override;
  void DoDataExchange(CDataExchange* pDX) override;

  // The pattern and its colours as the hatch button last chose them; the block takes them on OK.
  CHatchButton m_hatch;

 protected:
  afx_msg void OnHatch();
  afx_msg void OnPolygon();
  DECLARE_MESSAGE_MAP()

 private:
  CDrawingWnd* m_window;
  char* m_columnName;  // the edited column's ENTITYID; null for the defaults
  CColumn* m_column;
  CColorButton m_outlineColor;
  CColorButton m_plasterColor;
  CNumericEdit m_edits[8];
  CNumericEdit m_nameEdit;  // the counter's number, while the defaults are edited
  // The check boxes' bytes between opening and OK: top, left, bottom, right, plaster.
  BYTE m_checks[5] = {};
};

// The name and size texts (height, colour, font, offsets) and the surface texture.
class CColumnAdvancedPage : public CMemberTextsPage {
 public:
  CColumnAdvancedPage();

  BOOL OnInitDialog() override;
  void OnOK() override;

 protected:
  CTextStyleFields StyleFields() override;

 private:
  CTextureButton m_texture;
};

// Edits the column block of the object settings in place: each page's OK writes its controls back, Cancel nothing.
class CColumnSettingsSheet : public CBaseSheet {
 public:
  CColumnSettingsSheet(CDrawingWnd* window, char* columnName, CColumn* column);

  CColumnGeneralPage m_general;
  CColumnAdvancedPage m_advanced;
};
