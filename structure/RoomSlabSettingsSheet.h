// "Döşeme (Mahal) Ayarları": the defaults of room slabs (the floor areas of rooms), or the room slab being edited and
// its room name.
#pragma once

#include "platform/framework.h"
#include "structure/MemberTextPages.h"
#include "ui/BaseSheet.h"
#include "ui/ColorButton.h"
#include "ui/NumericEdit.h"
#include "ui/TextureButton.h"

// The slab's thickness, level difference and colour, the plaster rule of the area, the slab text switch, the
// distance between the name and area texts, and the surface texture.
class CRoomSlabGeneralPage : public COrvPropertyPage {
 public:
  CRoomSlabGeneralPage();

  BOOL OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(CDataExchange* pDX) override;

  CTextureButton m_texture;

 private:
  CColorButton m_color;
  CNumericEdit m_edits[3];
  BYTE m_subtractPlaster = 0;
  BYTE m_drawText = 0;
};

// The name and area texts' heights, colours and fonts, the covering name and the room name when there is one.
class CRoomSlabTextsPage : public CMemberTextsPage {
 public:
  // `roomName` is the edited slab's room name (replaced on OK); null disables the field.
  explicit CRoomSlabTextsPage(char* roomName);

  BOOL OnInitDialog() override;
  void OnOK() override;

 protected:
  CTextStyleFields StyleFields() override;

 private:
  char* m_roomName;
};

// Edits the room-slab block of the object settings in place: each page's OK writes its controls back, Cancel
// nothing.
class CRoomSlabSettingsSheet : public CBaseSheet {
 public:
  CRoomSlabSettingsSheet(CWnd* parent, char* roomName);

  CRoomSlabGeneralPage m_general;
  CRoomSlabTextsPage m_texts;
};
