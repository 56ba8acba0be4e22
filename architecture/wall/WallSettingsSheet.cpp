// "Duvar Ayarları": the wall defaults (thickness, alignment, height, unit weight, elevation, plaster, colours, hatch,
// texture and the four extra elevations), or the walls being edited through them.
#include "architecture/wall/WallSettingsSheet.h"

#include <cmath>
#include <cstring>
#include <string>

#include "foundation/GeometryRecords.h"
#include "foundation/TextUtils.h"
#include "model/ObjectSettings.h"
#include "model/SettingsRecord.h"
#include "resources/architecture.h"
#include "ui/DialogItems.h"

namespace {

// The page the sheet opens on next time, for as long as the program runs.
int g_wallSheetPage = 0;

// The minus sign is for values that may go below zero: the elevations and the plaster thickness.
// The other number fields get the set without it.
const char kWallSettingsSheetSignedDigits[] = "0123456789.-";
const char kDigits[] = "0123456789.";

// This is the shared settings record itself and not a copy, so what a page writes through it takes
// effect at once.
CWallSettings& Block() { return g_objectSettings->m_wall; }

// A number of the page; an empty text or no number is 0.
double ReadNumber(CWnd* page, int item) {
  double value = 0;
  GetDlgItemDouble(page, item, value, 0);
  return value;
}

// The order must match the WALL_ALIGN values, because the position in this array is compared with
// the alignment when the buttons are checked.
constexpr int kAlignmentRadios[] = {IDC_WALL_ALIGN_TOP, IDC_WALL_ALIGN_BOTTOM, IDC_WALL_ALIGN_MIDDLE,
                                    IDC_WALL_ALIGN_DEFINED};

}  // namespace

// The alignment is recovered from the part left of the axis. For a thickness of 0.2, a delta of 0
// is top, 0.2 bottom, 0.1 middle and 0.05 defined. With no thickness all three tests fit a delta
// of 0, and top wins by coming first.
int32_t WallAlignmentOf(double delta, double thickness) {
  if (std::fabs(delta) <= GEOM_EPS) return WALL_ALIGN_TOP;
  if (std::fabs(delta - thickness) <= (std::fabs(thickness) + 1) * GEOM_EPS) return WALL_ALIGN_BOTTOM;
  if (std::fabs(delta - thickness / 2) <= (std::fabs(thickness / 2) + 1) * GEOM_EPS) return WALL_ALIGN_MIDDLE;
  return WALL_ALIGN_DEFINED;
}

// General page

BEGIN_MESSAGE_MAP(CWallGeneralPage, COrvPropertyPage)
ON_BN_CLICKED(IDC_WALL_ALIGN_TOP, OnAlignTop)
ON_BN_CLICKED(IDC_WALL_ALIGN_BOTTOM, OnAlignBottom)
ON_BN_CLICKED(IDC_WALL_ALIGN_MIDDLE, OnAlignMiddle)
ON_BN_CLICKED(IDC_WALL_ALIGN_DEFINED, OnAlignDefined)
ON_EN_CHANGE(IDC_WALL_THICKNESS, OnThicknessChanged)
ON_BN_CLICKED(IDC_WALL_HATCH, OnHatchClicked)
END_MESSAGE_MAP()

CWallGeneralPage::CWallGeneralPage() : COrvPropertyPage(IDD_WALL_GENERAL) {}

BOOL CWallGeneralPage::OnInitDialog() {
  COrvPropertyPage::OnInitDialog();
  // Filling the thickness field raises its change message, which leads to UpdateAlignment. While
  // this is false that call does nothing, so it cannot read a page that is only half filled.
  m_initialised = false;
  m_color.Attach(this, IDC_WALL_COLOR);
  m_plasterColor.Attach(this, IDC_WALL_PLASTER_COLOR);
  m_hatch.Attach(this, IDC_WALL_HATCH);
  m_texture.Attach(this, IDC_WALL_TEXTURE);
  m_edits[0].SubclassWithChars(this, IDC_WALL_THICKNESS, kDigits);
  m_edits[1].SubclassWithChars(this, IDC_WALL_HEIGHT, kDigits);
  m_edits[2].SubclassWithChars(this, IDC_WALL_WEIGHT, kDigits);
  m_edits[3].SubclassWithChars(this, IDC_WALL_ELEVATION, kWallSettingsSheetSignedDigits);
  m_edits[4].SubclassWithChars(this, IDC_WALL_DELTA, kDigits);
  m_edits[5].SubclassWithChars(this, IDC_WALL_PLASTER_THICKNESS, kWallSettingsSheetSignedDigits);

  const CWallSettings& b = Block();
  m_thickness = b.m_thickness;
  m_delta = b.m_delta;
  ::CheckDlgButton(m_hWnd, IDC_WALL_PLASTER, b.m_plaster ? BST_CHECKED : BST_UNCHECKED);
  // The record holds no alignment of its own, only the delta and the thickness it follows from.
  m_alignment = WallAlignmentOf(m_delta, m_thickness);
  for (int32_t i = 0; i < 4; ++i)
    ::CheckDlgButton(m_hWnd, kAlignmentRadios[i], i == m_alignment ? BST_CHECKED : BST_UNCHECKED);
  SetDlgItemDouble(this, IDC_WALL_DELTA, m_delta);
  SetDlgItemDouble(this, IDC_WALL_THICKNESS, m_thickness);
  SetDlgItemDouble(this, IDC_WALL_PLASTER_THICKNESS, b.m_plasterThickness);
  SetDlgItemDouble(this, IDC_WALL_HEIGHT, b.m_height);
  SetDlgItemDouble(this, IDC_WALL_WEIGHT, b.m_weight);
  SetDlgItemDouble(this, IDC_WALL_ELEVATION, b.m_elevation);
  m_color.SetColorIndex(b.m_color);
  m_plasterColor.SetColorIndex(b.m_plasterColor);
  // A stored record need not end its text.
  m_texture.SetTexture(std::string(b.m_texture, strnlen(b.m_texture, sizeof b.m_texture)).c_str());
  // The hatch comes from the record once: a hatch chosen with the button outlives later changes of the thickness or
  // the alignment in the same run of the sheet.
  m_hatchPattern = b.m_fillPattern;
  m_hatchColor = b.m_hatchColor;
  m_hatchBackColor = b.m_hatchBackColor;
  m_hatch.m_bitmapId = m_hatchPattern;
  m_hatch.m_foreground = m_hatchColor;
  m_hatch.m_background = m_hatchBackColor;
  // From here on changes count. The call that follows brings the delta into line with the numbers
  // as the fields now show them.
  m_initialised = true;
  UpdateAlignment();
  return TRUE;
}

// Besides giving the delta, this reads the thickness field into m_thickness, and OnOK relies on
// that. With middle chosen, changing the thickness from 0.2 to 0.3 gives 0.15.
double CWallGeneralPage::DeltaOfChoice() {
  m_thickness = ReadNumber(this, IDC_WALL_THICKNESS);
  switch (m_alignment) {
    case WALL_ALIGN_TOP:
      return 0;
    case WALL_ALIGN_BOTTOM:
      return m_thickness;
    case WALL_ALIGN_MIDDLE:
      return m_thickness / 2;
    default:
      return ReadNumber(this, IDC_WALL_DELTA);
  }
}

void CWallGeneralPage::UpdateAlignment() {
  if (!m_initialised) return;
  m_delta = DeltaOfChoice();
  // A defined delta is the user's own entry, so its field is read but never written over here.
  if (m_alignment != WALL_ALIGN_DEFINED) SetDlgItemDouble(this, IDC_WALL_DELTA, m_delta);
}

void CWallGeneralPage::ChooseAlignment(int32_t alignment) {
  // The choice has to be stored first, since the update works out the delta from it.
  m_alignment = alignment;
  UpdateAlignment();
}

void CWallGeneralPage::OnAlignTop() { ChooseAlignment(WALL_ALIGN_TOP); }
void CWallGeneralPage::OnAlignBottom() { ChooseAlignment(WALL_ALIGN_BOTTOM); }
void CWallGeneralPage::OnAlignMiddle() { ChooseAlignment(WALL_ALIGN_MIDDLE); }
void CWallGeneralPage::OnAlignDefined() { ChooseAlignment(WALL_ALIGN_DEFINED); }
// The delta field follows the thickness as it is typed, except with the defined alignment.
void CWallGeneralPage::OnThicknessChanged() { UpdateAlignment(); }

void CWallGeneralPage::OnHatchClicked() {
  // The button is loaded with the current choice so that the dialog opens on it. If the dialog is
  // cancelled the page's own values stay as they were; the settings record gets a new hatch only
  // in OnOK.
  m_hatch.m_bitmapId = m_hatchPattern;
  m_hatch.m_foreground = m_hatchColor;
  m_hatch.m_background = m_hatchBackColor;
  if (!m_hatch.RunOptionsDialog(this, true)) return;
  m_hatchPattern = m_hatch.m_bitmapId;
  m_hatchColor = m_hatch.m_foreground;
  m_hatchBackColor = m_hatch.m_background;
}

void CWallGeneralPage::OnOK() {
  CWallSettings& b = Block();
  b.m_elevation = ReadNumber(this, IDC_WALL_ELEVATION);
  // The delta is worked out afresh from the fields, which also refreshes the thickness needed by
  // the test below.
  m_delta = DeltaOfChoice();
  // The part left of the reference line cannot be more than the whole wall.
  if (m_delta > m_thickness + (std::fabs(m_thickness) + 1) * GEOM_EPS) {
    ShowMessageById(IDS_WALL_DELTA_TOO_LARGE, MB_OK | MB_ICONERROR);
    COrvPropertyPage::OnOK();
    return;
  }
  b.m_height = ReadNumber(this, IDC_WALL_HEIGHT);
  b.m_weight = ReadNumber(this, IDC_WALL_WEIGHT);
  b.m_plasterThickness = ReadNumber(this, IDC_WALL_PLASTER_THICKNESS);
  b.m_plaster = ::IsDlgButtonChecked(m_hWnd, IDC_WALL_PLASTER) == BST_CHECKED ? 1 : 0;
  b.m_thickness = m_thickness;
  b.m_delta = m_delta;
  b.m_color = m_color.GetColorIndex();
  b.m_plasterColor = m_plasterColor.GetColorIndex();
  b.m_fillPattern = m_hatchPattern;
  b.m_hatchColor = m_hatchColor;
  b.m_hatchBackColor = m_hatchBackColor;
  // The buffer starts zeroed, so it is a valid empty text before the name is fetched.
  char texture[64] = {};
  m_texture.GetTextureName(texture);
  SetSettingsText(b.m_texture, texture);
  COrvPropertyPage::OnOK();
}

// Elevations page

CWallElevationsPage::CWallElevationsPage() : COrvPropertyPage(IDD_WALL_ELEVATIONS) {}

BOOL CWallElevationsPage::OnInitDialog() {
  COrvPropertyPage::OnInitDialog();
  // Left is the wall's start and right its end; 1 shifts the bottom and 2 the top, as the wall's
  // faces use them. All four take a sign, as an end may be lowered as well as raised.
  const int items[4] = {IDC_WALL_LEFT_ELEVATION1, IDC_WALL_LEFT_ELEVATION2, IDC_WALL_RIGHT_ELEVATION1,
                        IDC_WALL_RIGHT_ELEVATION2};
  for (int i = 0; i < 4; ++i) m_edits[i].SubclassWithChars(this, items[i], kWallSettingsSheetSignedDigits);
  const CWallSettings& b = Block();
  SetDlgItemDouble(this, IDC_WALL_LEFT_ELEVATION1, b.m_leftElevation1);
  SetDlgItemDouble(this, IDC_WALL_LEFT_ELEVATION2, b.m_leftElevation2);
  SetDlgItemDouble(this, IDC_WALL_RIGHT_ELEVATION1, b.m_rightElevation1);
  SetDlgItemDouble(this, IDC_WALL_RIGHT_ELEVATION2, b.m_rightElevation2);
  return TRUE;
}

void CWallElevationsPage::OnOK() {
  CWallSettings& b = Block();
  // A field left empty is stored as 0, which means no shift at that corner.
  b.m_leftElevation1 = ReadNumber(this, IDC_WALL_LEFT_ELEVATION1);
  b.m_leftElevation2 = ReadNumber(this, IDC_WALL_LEFT_ELEVATION2);
  b.m_rightElevation1 = ReadNumber(this, IDC_WALL_RIGHT_ELEVATION1);
  b.m_rightElevation2 = ReadNumber(this, IDC_WALL_RIGHT_ELEVATION2);
  COrvPropertyPage::OnOK();
}

// The sheet

CWallSettingsSheet::CWallSettingsSheet(CWnd* parent) : CBaseSheet(IDS_WALL_SETTINGS, &g_wallSheetPage, parent) {
  // The pages are members of the sheet and live as long as it does. The order they are added in
  // fixes the page numbers, and so the page that g_wallSheetPage stands for.
  AddPage(&m_general);
  AddPage(&m_elevations);
}
