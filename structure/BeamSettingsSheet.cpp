// "Kiriş Ayarları" and "Bağ Kirişi Ayarları": the defaults of new beams and tie beams, or one member being edited,
// and the window's beam and tie-beam counters.
#include "structure/BeamSettingsSheet.h"

#include <cstdio>

#include "model/DrawObject.h"
#include "model/ObjectKinds.h"
#include "model/ObjectSettings.h"
#include "model/SettingsRanges.h"
#include "resources/shared.h"
#include "resources/structure.h"
#include "shell/DrawingWnd.h"
#include "structure/MemberSheetItems.h"
#include "structure/TwoNodeMember.h"
#include "ui/DialogItems.h"
#include "ui/NumericChars.h"
#include "ui/ParamValueCheck.h"

namespace {

// The pages the two sheets open on next time, for as long as the program runs.
int g_beamSheetPage = 0;
int g_tieBeamSheetPage = 0;

// A panel keeps the beam block's layout in a block of its own.
CBeamSettings& MemberBlock(int32_t kind) {
  if (kind == KIND_PANEL) return g_objectSettings->m_panel;
  return kind == KIND_TIE_BEAM ? static_cast<CBeamSettings&>(g_objectSettings->m_tieBeam) : g_objectSettings->m_beam;
}

// The numeric edits of the general page.
const int kGeneralEdits[4] = {IDC_BEAM_WIDTH, IDC_BEAM_HEIGHT, IDC_BEAM_ELEVATION, IDC_BEAM_DELTA};

// The alignment radios in the order of EdgeAlignment.
const int kAlignmentButtons[4] = {IDC_BEAM_ALIGN_UPPER, IDC_BEAM_ALIGN_UNDER, IDC_BEAM_ALIGN_MIDDLE,
                                  IDC_BEAM_ALIGN_DEFINED};

// The beam and tie-beam pages share their item ids.
const CTextPlacementItems kPlacementItems = {
    IDC_BEAM_NAME_LEFT, IDC_BEAM_NAME_RIGHT,
    IDC_BEAM_SIZE_LEFT, IDC_BEAM_SIZE_RIGHT,
    IDC_BEAM_COMBINED,  {IDC_BEAM_COMBINED_0, IDC_BEAM_COMBINED_1, IDC_BEAM_COMBINED_2, IDC_BEAM_COMBINED_3}};
const CTextStyleItems kStyleItems = {
    IDC_BEAM_NAME_HEIGHT, IDC_BEAM_NAME_COLOR, IDC_BEAM_NAME_FONT, IDC_BEAM_NAME_OFFSET_X, IDC_BEAM_NAME_OFFSET_Y,
    IDC_BEAM_SIZE_HEIGHT, IDC_BEAM_SIZE_COLOR, IDC_BEAM_SIZE_FONT, IDC_BEAM_SIZE_OFFSET_X, IDC_BEAM_SIZE_OFFSET_Y};

}  // namespace

// General page

BEGIN_MESSAGE_MAP(CBeamGeneralPage, COrvPropertyPage)
ON_BN_CLICKED(IDC_BEAM_ALIGN_UPPER, OnAlignUpper)
ON_BN_CLICKED(IDC_BEAM_ALIGN_UNDER, OnAlignUnder)
ON_BN_CLICKED(IDC_BEAM_ALIGN_MIDDLE, OnAlignMiddle)
ON_BN_CLICKED(IDC_BEAM_ALIGN_DEFINED, OnAlignDefined)
ON_EN_CHANGE(IDC_BEAM_WIDTH, OnWidthChange)
ON_BN_CLICKED(IDC_BEAM_HATCH, OnHatch)
END_MESSAGE_MAP()

CBeamGeneralPage::CBeamGeneralPage(CDrawingWnd* window, char* beamName)
    : CBeamGeneralPage(IDD_BEAM_GENERAL, KIND_BEAM, COUNTER_BEAM, window, beamName) {}

CBeamGeneralPage::CBeamGeneralPage(UINT templateId, int32_t kind, int counter, CDrawingWnd* window, char* memberName)
    : COrvPropertyPage(templateId), m_window(window), m_memberName(memberName), m_kind(kind), m_counter(counter) {}

CBeamSettings& CBeamGeneralPage::Block() const { return MemberBlock(m_kind); }

BOOL CBeamGeneralPage::OnInitDialog() {
  m_opened = false;
  COrvPropertyPage::OnInitDialog();
  const CBeamSettings& b = Block();
  m_color.Attach(this, IDC_BEAM_COLOR);
  m_hatch.Attach(this, IDC_BEAM_HATCH);
  m_texture.Attach(this, IDC_BEAM_TEXTURE);
  for (int i = 0; i < 4; ++i) m_edits[i].SubclassWithChars(this, kGeneralEdits[i], SIGNED_NUMBER_CHARS);
  m_texture.SetTexture(b.m_texture);
  OpenMemberNameField(this, IDC_BEAM_NAME_PREFIX, IDC_BEAM_NAME, m_memberName,
                      m_window ? &m_window->m_nameCounters[static_cast<size_t>(m_counter)] : nullptr, m_nameEdit,
                      SIGNED_NUMBER_CHARS);
  m_width = b.m_thickness;
  m_offset = b.m_delta;
  m_hatch.m_bitmapId = b.m_fillPattern;
  m_hatch.m_foreground = b.m_hatchForeColor;
  m_hatch.m_background = b.m_hatchBackColor;
  m_alignment = ClassifyEdgeAlignment(m_offset, m_width);
  for (int i = 0; i < 4; ++i)
    ::CheckDlgButton(m_hWnd, kAlignmentButtons[i], i == m_alignment ? BST_CHECKED : BST_UNCHECKED);
  SetDlgItemDouble(this, IDC_BEAM_DELTA, b.m_delta);
  SetDlgItemDouble(this, IDC_BEAM_WIDTH, b.m_thickness);
  SetDlgItemDouble(this, IDC_BEAM_ELEVATION, b.m_elevation);
  SetDlgItemDouble(this, IDC_BEAM_HEIGHT, b.m_height);
  m_color.SetColorIndex(b.m_color);
  m_opened = true;
  m_offset = ShowEdgeOffset(this, m_alignment, IDC_BEAM_WIDTH, IDC_BEAM_DELTA, m_width);
  return TRUE;
}

void CBeamGeneralPage::SetAlignment(int alignment) {
  m_alignment = alignment;
  m_offset = ShowEdgeOffset(this, m_alignment, IDC_BEAM_WIDTH, IDC_BEAM_DELTA, m_width);
}

void CBeamGeneralPage::OnAlignUpper() { SetAlignment(EDGE_ALIGN_UPPER); }
void CBeamGeneralPage::OnAlignUnder() { SetAlignment(EDGE_ALIGN_UNDER); }
void CBeamGeneralPage::OnAlignMiddle() { SetAlignment(EDGE_ALIGN_MIDDLE); }
void CBeamGeneralPage::OnAlignDefined() { SetAlignment(EDGE_ALIGN_DEFINED); }

void CBeamGeneralPage::OnWidthChange() {
  if (!m_opened) return;
  // A panel's offset keeps following the previous thickness while the field reads 0 or is empty; a beam's and a tie
  // beam's offset follows the width as read.
  m_offset = ShowEdgeOffset(this, m_alignment, IDC_BEAM_WIDTH, IDC_BEAM_DELTA, m_width, m_kind == KIND_PANEL);
}

void CBeamGeneralPage::OnHatch() { m_hatch.RunOptionsDialog(this, true); }

BOOL CBeamGeneralPage::OnKillActive() {
  // A width or depth typed as 0 or left empty keeps the previous one, as OK reads it.
  const NumberRangeField sizes[] = {{IDC_BEAM_WIDTH, MEMBER_WIDTH_RANGE.least, MEMBER_WIDTH_RANGE.most, true},
                                    {IDC_BEAM_HEIGHT, MEMBER_DEPTH_RANGE.least, MEMBER_DEPTH_RANGE.most, true}};
  return CheckNumberRanges(this, sizes) && COrvPropertyPage::OnKillActive();
}

void CBeamGeneralPage::OnOK() {
  CBeamSettings& b = Block();
  m_texture.GetTextureName(b.m_texture);
  // A width, depth or defined offset typed as 0 or left empty keeps the previous one; the level reads it as 0.
  double width = b.m_thickness;
  GetDlgItemDouble(this, IDC_BEAM_WIDTH, width, 1);
  b.m_elevation = 0;
  GetDlgItemDouble(this, IDC_BEAM_ELEVATION, b.m_elevation, 0);
  double delta = b.m_delta;
  switch (m_alignment) {
    case EDGE_ALIGN_UPPER:
      delta = 0;
      break;
    case EDGE_ALIGN_UNDER:
      delta = width;
      break;
    case EDGE_ALIGN_MIDDLE:
      delta = width / 2;
      break;
    default:
      GetDlgItemDouble(this, IDC_BEAM_DELTA, delta, 1);
      break;
  }
  GetDlgItemDouble(this, IDC_BEAM_HEIGHT, b.m_height, 1);
  b.m_thickness = width;
  b.m_delta = delta;
  b.m_color = m_color.GetColorIndex();
  StoreMemberNameField(this, IDC_BEAM_NAME, m_memberName,
                       m_window ? &m_window->m_nameCounters[static_cast<size_t>(m_counter)] : nullptr);
  b.m_fillPattern = m_hatch.m_bitmapId;
  b.m_hatchForeColor = m_hatch.m_foreground;
  b.m_hatchBackColor = m_hatch.m_background;
  COrvPropertyPage::OnOK();
}

// Texts and fonts pages

CBeamTextsPage::CBeamTextsPage() : CBeamTextsPage(IDD_BEAM_TEXTS, KIND_BEAM) {}

CBeamTextsPage::CBeamTextsPage(UINT templateId, int32_t kind)
    : CMemberTextsPage(templateId, nullptr, &kPlacementItems, SIGNED_NUMBER_CHARS), m_kind(kind) {}

CTextPlacementFields CBeamTextsPage::PlacementFields() { return MemberTextPlacement(MemberBlock(m_kind)); }

CBeamFontsPage::CBeamFontsPage() : CBeamFontsPage(IDD_BEAM_FONTS, KIND_BEAM) {}

CBeamFontsPage::CBeamFontsPage(UINT templateId, int32_t kind)
    : CMemberTextsPage(templateId, &kStyleItems, nullptr, SIGNED_NUMBER_CHARS), m_kind(kind) {}

CTextStyleFields CBeamFontsPage::StyleFields() { return MemberTextStyle(MemberBlock(m_kind)); }

// Static page

CBeamStaticPage::CBeamStaticPage() : COrvPropertyPage(IDD_BEAM_STATIC) {}

void CBeamStaticPage::DoDataExchange(CDataExchange* pDX) {
  COrvPropertyPage::DoDataExchange(pDX);
  DDXCheckByte(pDX, IDC_BEAM_DOUBLE_BENT_UP, m_doubleBentUp);
  DDXCheckByte(pDX, IDC_BEAM_DOUBLE_STIRRUP, m_doubleStirrup);
}

BOOL CBeamStaticPage::OnInitDialog() {
  const CBeamSettings& b = g_objectSettings->m_beam;
  m_doubleBentUp = b.m_doubleBentUp;
  m_doubleStirrup = b.m_doubleStirrup;
  COrvPropertyPage::OnInitDialog();
  const int items[4] = {IDC_BEAM_WALL_LOAD, IDC_BEAM_BENT_UP_ANGLE, IDC_BEAM_BENT_UP_MIN, IDC_BEAM_BENT_UP_MAX};
  for (int i = 0; i < 4; ++i) m_edits[i].SubclassWithChars(this, items[i], UNSIGNED_NUMBER_CHARS);
  SetDlgItemDouble(this, IDC_BEAM_WALL_LOAD, b.m_wallLoad);
  SetDlgItemDouble(this, IDC_BEAM_BENT_UP_ANGLE, b.m_bentUpAngle);
  SetDlgItemDouble(this, IDC_BEAM_BENT_UP_MIN, b.m_bentUpShareMin);
  SetDlgItemDouble(this, IDC_BEAM_BENT_UP_MAX, b.m_bentUpShareMax);
  return TRUE;
}

BOOL CBeamStaticPage::OnKillActive() {
  // As the strip foundation's: the angle keeps its value when typed as 0 or left empty, the shares are parts of the
  // whole. An empty wall load or share is read as none.
  const auto blankIsZero = [](NumberRangeField field) {
    field.blankIsZero = true;
    return field;
  };
  const NumberRangeField numbers[] = {blankIsZero(SettingsRangeField(IDC_BEAM_WALL_LOAD, WALL_LOAD_RANGE)),
                                      SettingsRangeField(IDC_BEAM_BENT_UP_ANGLE, BENT_UP_ANGLE_RANGE, true),
                                      blankIsZero(SettingsRangeField(IDC_BEAM_BENT_UP_MIN, BENT_UP_MIN_RANGE)),
                                      blankIsZero(SettingsRangeField(IDC_BEAM_BENT_UP_MAX, BENT_UP_MAX_RANGE))};
  return CheckNumberRanges(this, numbers) && COrvPropertyPage::OnKillActive();
}

void CBeamStaticPage::OnOK() {
  CBeamSettings& b = g_objectSettings->m_beam;
  b.m_wallLoad = 0;
  GetDlgItemDouble(this, IDC_BEAM_WALL_LOAD, b.m_wallLoad, 0);
  // An angle of 0 bends nothing up: typed as 0 or left empty it keeps the previous angle.
  GetDlgItemDouble(this, IDC_BEAM_BENT_UP_ANGLE, b.m_bentUpAngle, 1);
  b.m_bentUpShareMin = 0;
  b.m_bentUpShareMax = 0;
  GetDlgItemDouble(this, IDC_BEAM_BENT_UP_MIN, b.m_bentUpShareMin, 0);
  GetDlgItemDouble(this, IDC_BEAM_BENT_UP_MAX, b.m_bentUpShareMax, 0);
  // The checks come back only now: leaving the page for another must not store them before OK.
  UpdateData(TRUE);
  b.m_doubleBentUp = m_doubleBentUp;
  b.m_doubleStirrup = m_doubleStirrup;
  COrvPropertyPage::OnOK();
}

// The beam sheet

CBeamSettingsSheet::CBeamSettingsSheet(CDrawingWnd* window, char* beamName)
    : CBaseSheet(IDS_BEAM_SETTINGS, &g_beamSheetPage, window), m_general(window, beamName) {
  AddPage(&m_general);
  AddPage(&m_texts);
  AddPage(&m_fonts);
  AddPage(&m_static);
}

// The tie-beam sheet

CTieBeamGeneralPage::CTieBeamGeneralPage(CDrawingWnd* window, char* tieBeamName)
    : CBeamGeneralPage(IDD_TIE_BEAM_GENERAL, KIND_TIE_BEAM, COUNTER_TIE_BEAM, window, tieBeamName) {}

BOOL CTieBeamGeneralPage::OnInitDialog() {
  CBeamGeneralPage::OnInitDialog();
  ::CheckDlgButton(m_hWnd, IDC_BEAM_DUMMY, Block().m_dummy ? BST_CHECKED : BST_UNCHECKED);
  return TRUE;
}

void CTieBeamGeneralPage::OnOK() {
  Block().m_dummy = ::IsDlgButtonChecked(m_hWnd, IDC_BEAM_DUMMY) ? 1 : 0;
  CBeamGeneralPage::OnOK();
}

CTieBeamTextsPage::CTieBeamTextsPage() : CBeamTextsPage(IDD_TIE_BEAM_TEXTS, KIND_TIE_BEAM) {}

CTieBeamFontsPage::CTieBeamFontsPage() : CBeamFontsPage(IDD_TIE_BEAM_FONTS, KIND_TIE_BEAM) {}

CTieBeamSettingsSheet::CTieBeamSettingsSheet(CDrawingWnd* window, char* tieBeamName)
    : CBaseSheet(IDS_TIE_BEAM_SETTINGS, &g_tieBeamSheetPage, window), m_general(window, tieBeamName) {
  AddPage(&m_general);
  AddPage(&m_texts);
  AddPage(&m_fonts);
}
