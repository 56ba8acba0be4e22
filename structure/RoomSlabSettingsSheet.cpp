// "Döşeme (Mahal) Ayarları": the defaults of room slabs (the floor areas of rooms), or the room slab being edited and
// its room name.
#include "structure/RoomSlabSettingsSheet.h"

#include <cstring>

#include "model/ObjectSettings.h"
#include "resources/structure.h"
#include "ui/DialogItems.h"
#include "ui/NumericChars.h"

namespace {

// The page the sheet opens on next time, for as long as the program runs.
int g_roomSlabSheetPage = 0;

// The room name field reads at most this many characters, the covering name at most 33.
constexpr int kRoomNameCharacters = 28;
constexpr int kCoveringCharacters = 33;

CRoomSlabSettings& Block() { return g_objectSettings->m_roomSlab; }

const CTextStyleItems kStyleItems = {
    IDC_ROOM_SLAB_NAME_HEIGHT, IDC_ROOM_SLAB_NAME_COLOR, IDC_ROOM_SLAB_NAME_FONT, 0, 0,
    IDC_ROOM_SLAB_SIZE_HEIGHT, IDC_ROOM_SLAB_SIZE_COLOR, IDC_ROOM_SLAB_SIZE_FONT, 0, 0};

}  // namespace

// General page

CRoomSlabGeneralPage::CRoomSlabGeneralPage() : COrvPropertyPage(IDD_ROOM_SLAB_GENERAL) {}

void CRoomSlabGeneralPage::DoDataExchange(CDataExchange* pDX) {
  COrvPropertyPage::DoDataExchange(pDX);
  DDXCheckByte(pDX, IDC_ROOM_SLAB_PLASTER, m_subtractPlaster);
  DDXCheckByte(pDX, IDC_ROOM_SLAB_DRAW_TEXT, m_drawText);
}

BOOL CRoomSlabGeneralPage::OnInitDialog() {
  const CRoomSlabSettings& b = Block();
  m_subtractPlaster = b.m_subtractPlaster;
  m_drawText = b.m_drawText;
  COrvPropertyPage::OnInitDialog();
  m_color.Attach(this, IDC_ROOM_SLAB_COLOR);
  m_texture.Attach(this, IDC_ROOM_SLAB_TEXTURE);
  m_edits[0].SubclassWithChars(this, IDC_ROOM_SLAB_HEIGHT, SIGNED_NUMBER_CHARS);
  m_edits[1].SubclassWithChars(this, IDC_ROOM_SLAB_ELEVATION, SIGNED_NUMBER_CHARS);
  m_edits[2].SubclassWithChars(this, IDC_ROOM_SLAB_TEXT_DISTANCE, UNSIGNED_NUMBER_CHARS);
  // The record keeps the surface texture in the text it copies into the slab.
  m_texture.SetTexture(b.m_text);
  SetDlgItemDouble(this, IDC_ROOM_SLAB_TEXT_DISTANCE, b.m_nameAreaDistance);
  SetDlgItemDouble(this, IDC_ROOM_SLAB_HEIGHT, b.m_thickness);
  SetDlgItemDouble(this, IDC_ROOM_SLAB_ELEVATION, b.m_elevation);
  m_color.SetColorIndex(b.m_color);
  return TRUE;
}

void CRoomSlabGeneralPage::OnOK() {
  CRoomSlabSettings& b = Block();
  // No keep rule here: an empty field is 0.
  b.m_thickness = 0;
  b.m_elevation = 0;
  b.m_nameAreaDistance = 0;
  GetDlgItemDouble(this, IDC_ROOM_SLAB_HEIGHT, b.m_thickness, 0);
  GetDlgItemDouble(this, IDC_ROOM_SLAB_ELEVATION, b.m_elevation, 0);
  GetDlgItemDouble(this, IDC_ROOM_SLAB_TEXT_DISTANCE, b.m_nameAreaDistance, 0);
  b.m_color = m_color.GetColorIndex();
  m_texture.GetTextureName(b.m_text);
  // The checks come back only now: leaving the page for another must not store them before OK.
  UpdateData(TRUE);
  b.m_subtractPlaster = m_subtractPlaster;
  b.m_drawText = m_drawText;
  COrvPropertyPage::OnOK();
}

// Texts page

CRoomSlabTextsPage::CRoomSlabTextsPage(char* roomName)
    : CMemberTextsPage(IDD_ROOM_SLAB_TEXTS, &kStyleItems, nullptr, UNSIGNED_NUMBER_CHARS), m_roomName(roomName) {}

CTextStyleFields CRoomSlabTextsPage::StyleFields() {
  CRoomSlabSettings& b = Block();
  return {&b.m_nameFont, &b.m_nameHeight, &b.m_nameColor, nullptr, nullptr,
          &b.m_areaFont, &b.m_areaHeight, &b.m_areaColor, nullptr, nullptr};
}

BOOL CRoomSlabTextsPage::OnInitDialog() {
  CMemberTextsPage::OnInitDialog();
  SetDlgItemString(this, IDC_ROOM_SLAB_COVERING, Block().m_material);
  if (m_roomName)
    SetDlgItemString(this, IDC_ROOM_SLAB_NAME, m_roomName);
  else
    EnableDlgItem(this, IDC_ROOM_SLAB_NAME, 0);
  return TRUE;
}

void CRoomSlabTextsPage::OnOK() {
  char text[sizeof Block().m_material] = {};
  ::GetDlgItemTextA(m_hWnd, IDC_ROOM_SLAB_COVERING, text, kCoveringCharacters + 1);
  std::memcpy(Block().m_material, text, sizeof text);
  if (m_roomName) {
    // As typed, not in capitals: a room is named in words.
    char name[kRoomNameCharacters + 1] = {};
    ::GetDlgItemTextA(m_hWnd, IDC_ROOM_SLAB_NAME, name, sizeof name);
    std::memcpy(m_roomName, name, std::strlen(name) + 1);
  }
  CMemberTextsPage::OnOK();
}

// The sheet

CRoomSlabSettingsSheet::CRoomSlabSettingsSheet(CWnd* parent, char* roomName)
    : CBaseSheet(IDS_ROOM_SLAB_SETTINGS, &g_roomSlabSheetPage, parent), m_texts(roomName) {
  AddPage(&m_general);
  AddPage(&m_texts);
}
