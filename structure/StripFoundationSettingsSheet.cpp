// "Sürekli Temel Ayarları": the defaults of new strip foundations, or one foundation being edited, and the window's
// strip-foundation counter.
#include "structure/StripFoundationSettingsSheet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "foundation/GeometryRecords.h"
#include "model/DrawObject.h"
#include "model/ObjectSettings.h"
#include "resources/resource.h"
#include "shell/DrawingWnd.h"
#include "ui/DialogItems.h"

namespace {

// The page the sheet opens on next time, for as long as the program runs.
int g_foundationSheetPage = 0;

const char kSignedDigits[] = "0123456789.-";
const char kDigits[] = "0123456789.";
constexpr int kNameCharacters = 28;

CStripFoundationSettings& Block() { return g_objectSettings->m_stripFoundation; }

// The ten numeric edits of the general page.
const int kGeneralEdits[10] = {IDC_FOUNDATION_HEIGHT,   IDC_FOUNDATION_THICKNESS,       IDC_FOUNDATION_UPPER_H1,
                               IDC_FOUNDATION_UPPER_H2, IDC_FOUNDATION_UPPER_THICKNESS, IDC_FOUNDATION_UNDER_H1,
                               IDC_FOUNDATION_UNDER_H2, IDC_FOUNDATION_UNDER_THICKNESS, IDC_FOUNDATION_DELTA,
                               IDC_FOUNDATION_ELEVATION};

// The alignment buttons in the order of the alignments.
const int kAlignmentButtons[4] = {IDC_FOUNDATION_ALIGN_UPPER, IDC_FOUNDATION_ALIGN_UNDER, IDC_FOUNDATION_ALIGN_MIDDLE,
                                  IDC_FOUNDATION_ALIGN_DEFINED};

// The combined text's buttons in the order of its positions.
const int kCombinedButtons[4] = {IDC_FOUNDATION_COMBINED_0, IDC_FOUNDATION_COMBINED_1, IDC_FOUNDATION_COMBINED_2,
                                 IDC_FOUNDATION_COMBINED_3};

}  // namespace

// General page

BEGIN_MESSAGE_MAP(CStripFoundationGeneralPage, COrvPropertyPage)
ON_BN_CLICKED(IDC_FOUNDATION_ALIGN_UPPER, OnAlignUpper)
ON_BN_CLICKED(IDC_FOUNDATION_ALIGN_UNDER, OnAlignUnder)
ON_BN_CLICKED(IDC_FOUNDATION_ALIGN_MIDDLE, OnAlignMiddle)
ON_BN_CLICKED(IDC_FOUNDATION_ALIGN_DEFINED, OnAlignDefined)
ON_EN_CHANGE(IDC_FOUNDATION_THICKNESS, OnThicknessChange)
END_MESSAGE_MAP()

CStripFoundationGeneralPage::CStripFoundationGeneralPage(CDrawingWnd* window, char* foundationName)
    : COrvPropertyPage(IDD_FOUNDATION_GENERAL), m_window(window), m_foundationName(foundationName) {}

BOOL CStripFoundationGeneralPage::OnInitDialog() {
  m_opened = false;
  COrvPropertyPage::OnInitDialog();
  const CStripFoundationSettings& b = Block();
  for (int i = 0; i < 10; ++i) m_edits[i].SubclassWithChars(this, kGeneralEdits[i], kSignedDigits);
  if (m_foundationName) {
    ::SetDlgItemTextA(m_hWnd, IDC_FOUNDATION_NAME_PREFIX, "");
  } else {
    // Only the number is typed: the prefix "TK" in front of it makes the name.
    m_nameEdit.SubclassWithChars(this, IDC_FOUNDATION_NAME, "0123456789");
  }
  m_innerColor.Attach(this, IDC_FOUNDATION_INNER_COLOR);
  m_outerColor.Attach(this, IDC_FOUNDATION_OUTER_COLOR);
  m_innerColor.SetColorIndex(b.m_innerColor);
  m_outerColor.SetColorIndex(b.m_outerColor);
  SetDlgItemDouble(this, IDC_FOUNDATION_ELEVATION, b.m_elevation);
  const double t = b.m_thickness;
  if (std::fabs(b.m_delta) <= 1e-7)
    m_alignment = ALIGN_UPPER;
  else if (NearlyEqual(b.m_delta, t, GEOM_EPS))
    m_alignment = ALIGN_UNDER;
  else if (NearlyEqual(b.m_delta, t / 2, GEOM_EPS))
    m_alignment = ALIGN_MIDDLE;
  else
    m_alignment = ALIGN_DEFINED;
  for (int i = 0; i < 4; ++i)
    ::CheckDlgButton(m_hWnd, kAlignmentButtons[i], i == m_alignment ? BST_CHECKED : BST_UNCHECKED);
  SetDlgItemDouble(this, IDC_FOUNDATION_DELTA, b.m_delta);
  SetDlgItemDouble(this, IDC_FOUNDATION_HEIGHT, b.m_height);
  SetDlgItemDouble(this, IDC_FOUNDATION_THICKNESS, b.m_thickness);
  SetDlgItemDouble(this, IDC_FOUNDATION_UPPER_H1, b.m_upperH1);
  SetDlgItemDouble(this, IDC_FOUNDATION_UPPER_H2, b.m_upperH2);
  SetDlgItemDouble(this, IDC_FOUNDATION_UPPER_THICKNESS, b.m_upperThickness);
  SetDlgItemDouble(this, IDC_FOUNDATION_UNDER_H1, b.m_underH1);
  SetDlgItemDouble(this, IDC_FOUNDATION_UNDER_H2, b.m_underH2);
  SetDlgItemDouble(this, IDC_FOUNDATION_UNDER_THICKNESS, b.m_underThickness);
  if (m_foundationName)
    SetDlgItemString(this, IDC_FOUNDATION_NAME, m_foundationName);
  else
    ::SetDlgItemInt(m_hWnd, IDC_FOUNDATION_NAME,
                    static_cast<UINT>(m_window ? m_window->m_nameCounters[COUNTER_STRIP_FOUNDATION] : 0), TRUE);
  m_opened = true;
  ApplyOffsetRule();
  return TRUE;
}

void CStripFoundationGeneralPage::ApplyOffsetRule() {
  m_thickness = 0;
  GetDlgItemDouble(this, IDC_FOUNDATION_THICKNESS, m_thickness, 0);
  switch (m_alignment) {
    case ALIGN_UPPER:
      m_offset = 0;
      ::SetDlgItemTextA(m_hWnd, IDC_FOUNDATION_DELTA, "0");
      break;
    case ALIGN_UNDER:
      m_offset = m_thickness;
      SetDlgItemDouble(this, IDC_FOUNDATION_DELTA, m_offset);
      break;
    case ALIGN_MIDDLE:
      m_offset = m_thickness / 2;
      SetDlgItemDouble(this, IDC_FOUNDATION_DELTA, m_offset);
      break;
    default:
      m_offset = 0;
      GetDlgItemDouble(this, IDC_FOUNDATION_DELTA, m_offset, 0);
      break;
  }
}

void CStripFoundationGeneralPage::OnAlignUpper() {
  m_alignment = ALIGN_UPPER;
  ApplyOffsetRule();
}

void CStripFoundationGeneralPage::OnAlignUnder() {
  m_alignment = ALIGN_UNDER;
  ApplyOffsetRule();
}

void CStripFoundationGeneralPage::OnAlignMiddle() {
  m_alignment = ALIGN_MIDDLE;
  ApplyOffsetRule();
}

void CStripFoundationGeneralPage::OnAlignDefined() {
  m_alignment = ALIGN_DEFINED;
  ApplyOffsetRule();
}

void CStripFoundationGeneralPage::OnThicknessChange() {
  if (m_opened) ApplyOffsetRule();
}

void CStripFoundationGeneralPage::OnOK() {
  CStripFoundationSettings& b = Block();
  b.m_thickness = 0;
  b.m_delta = 0;
  b.m_height = 0;
  GetDlgItemDouble(this, IDC_FOUNDATION_THICKNESS, b.m_thickness, 0);
  GetDlgItemDouble(this, IDC_FOUNDATION_DELTA, b.m_delta, 0);
  GetDlgItemDouble(this, IDC_FOUNDATION_HEIGHT, b.m_height, 0);
  // An empty or zero flange height keeps the previous one; the widths and the level read an empty field as 0.
  GetDlgItemDouble(this, IDC_FOUNDATION_UPPER_H1, b.m_upperH1, 1);
  GetDlgItemDouble(this, IDC_FOUNDATION_UPPER_H2, b.m_upperH2, 1);
  GetDlgItemDouble(this, IDC_FOUNDATION_UNDER_H1, b.m_underH1, 1);
  GetDlgItemDouble(this, IDC_FOUNDATION_UNDER_H2, b.m_underH2, 1);
  GetDlgItemDouble(this, IDC_FOUNDATION_UPPER_THICKNESS, b.m_upperThickness, 0);
  GetDlgItemDouble(this, IDC_FOUNDATION_UNDER_THICKNESS, b.m_underThickness, 0);
  GetDlgItemDouble(this, IDC_FOUNDATION_ELEVATION, b.m_elevation, 0);
  if (m_foundationName) {
    char name[64] = {};
    ::GetDlgItemTextA(m_hWnd, IDC_FOUNDATION_NAME, name, sizeof name);
    name[kNameCharacters] = '\0';
    CharUpperA(name);
    std::memcpy(m_foundationName, name, std::strlen(name) + 1);  // at most 28 characters and the NUL
  } else if (m_window) {
    m_window->m_nameCounters[COUNTER_STRIP_FOUNDATION] = GetDlgItemIntOr(this, IDC_FOUNDATION_NAME, 0);
  }
  b.m_innerColor = m_innerColor.GetColorIndex();
  b.m_outerColor = m_outerColor.GetColorIndex();
  COrvPropertyPage::OnOK();
}

// Texts page

namespace {

struct TextNumber {
  int item;
  double CStripFoundationSettings::*field;
};
const TextNumber kTextNumbers[6] = {
    {IDC_FOUNDATION_NAME_HEIGHT, &CStripFoundationSettings::m_nameTextHeight},
    {IDC_FOUNDATION_NAME_OFFSET_X, &CStripFoundationSettings::m_nameOffsetX},
    {IDC_FOUNDATION_NAME_OFFSET_Y, &CStripFoundationSettings::m_nameOffsetY},
    {IDC_FOUNDATION_SIZE_HEIGHT, &CStripFoundationSettings::m_sizeTextHeight},
    {IDC_FOUNDATION_SIZE_OFFSET_X, &CStripFoundationSettings::m_sizeOffsetX},
    {IDC_FOUNDATION_SIZE_OFFSET_Y, &CStripFoundationSettings::m_sizeOffsetY},
};

}  // namespace

CStripFoundationTextsPage::CStripFoundationTextsPage() : COrvPropertyPage(IDD_FOUNDATION_TEXTS) {}

void CStripFoundationTextsPage::DoDataExchange(CDataExchange* pDX) {
  COrvPropertyPage::DoDataExchange(pDX);
  DDXCheckByte(pDX, IDC_FOUNDATION_COMBINED, m_combined);
}

BOOL CStripFoundationTextsPage::OnInitDialog() {
  const CStripFoundationSettings& b = Block();
  m_combined = b.m_combined;
  COrvPropertyPage::OnInitDialog();
  for (int i = 0; i < 6; ++i) {
    m_edits[i].SubclassWithChars(this, kTextNumbers[i].item, kSignedDigits);
    SetDlgItemDouble(this, kTextNumbers[i].item, b.*kTextNumbers[i].field);
  }
  m_nameColor.Attach(this, IDC_FOUNDATION_NAME_COLOR);
  m_sizeColor.Attach(this, IDC_FOUNDATION_SIZE_COLOR);
  m_nameFont.SubclassDlgItem(IDC_FOUNDATION_NAME_FONT, this);
  m_sizeFont.SubclassDlgItem(IDC_FOUNDATION_SIZE_FONT, this);
  m_nameFont.m_font = b.m_nameFont;
  m_sizeFont.m_font = b.m_sizeFont;
  m_nameColor.SetColorIndex(b.m_nameTextColor);
  m_sizeColor.SetColorIndex(b.m_sizeTextColor);
  ::CheckDlgButton(m_hWnd, b.m_nameOnLeft ? IDC_FOUNDATION_NAME_LEFT : IDC_FOUNDATION_NAME_RIGHT, BST_CHECKED);
  ::CheckDlgButton(m_hWnd, b.m_sizeOnLeft ? IDC_FOUNDATION_SIZE_LEFT : IDC_FOUNDATION_SIZE_RIGHT, BST_CHECKED);
  for (int i = 0; i < 4; ++i)
    ::CheckDlgButton(m_hWnd, kCombinedButtons[i], i == b.m_combinedPosition ? BST_CHECKED : BST_UNCHECKED);
  return TRUE;
}

void CStripFoundationTextsPage::OnOK() {
  CStripFoundationSettings& b = Block();
  for (const TextNumber& number : kTextNumbers) {
    b.*number.field = 0;
    GetDlgItemDouble(this, number.item, b.*number.field, 0);
  }
  b.m_sizeOnLeft = ::IsDlgButtonChecked(m_hWnd, IDC_FOUNDATION_SIZE_LEFT) ? 1 : 0;
  b.m_nameOnLeft = ::IsDlgButtonChecked(m_hWnd, IDC_FOUNDATION_NAME_LEFT) ? 1 : 0;
  for (int i = 0; i < 4; ++i)
    if (::IsDlgButtonChecked(m_hWnd, kCombinedButtons[i])) b.m_combinedPosition = i;
  b.m_nameFont = m_nameFont.m_font;
  b.m_sizeFont = m_sizeFont.m_font;
  b.m_nameTextColor = m_nameColor.GetColorIndex();
  b.m_sizeTextColor = m_sizeColor.GetColorIndex();
  // The check comes back only now: leaving the page for another must not store it before OK.
  UpdateData(TRUE);
  b.m_combined = m_combined;
  COrvPropertyPage::OnOK();
}

// Analysis page

CStripFoundationStaticPage::CStripFoundationStaticPage() : COrvPropertyPage(IDD_FOUNDATION_STATIC) {}

void CStripFoundationStaticPage::DoDataExchange(CDataExchange* pDX) {
  COrvPropertyPage::DoDataExchange(pDX);
  DDXCheckByte(pDX, IDC_FOUNDATION_DOUBLE_BENT_UP, m_doubleBentUp);
}

BOOL CStripFoundationStaticPage::OnInitDialog() {
  const CStripFoundationSettings& b = Block();
  m_doubleBentUp = b.m_doubleBentUp;
  COrvPropertyPage::OnInitDialog();
  const int items[3] = {IDC_FOUNDATION_BENT_UP_ANGLE, IDC_FOUNDATION_BENT_UP_MIN, IDC_FOUNDATION_BENT_UP_MAX};
  for (int i = 0; i < 3; ++i) m_edits[i].SubclassWithChars(this, items[i], kDigits);
  SetDlgItemDouble(this, IDC_FOUNDATION_BENT_UP_ANGLE, b.m_bentUpAngle);
  SetDlgItemDouble(this, IDC_FOUNDATION_BENT_UP_MIN, b.m_bentUpShareMin);
  SetDlgItemDouble(this, IDC_FOUNDATION_BENT_UP_MAX, b.m_bentUpShareMax);
  return TRUE;
}

void CStripFoundationStaticPage::OnOK() {
  CStripFoundationSettings& b = Block();
  // An empty or zero angle keeps the previous one.
  GetDlgItemDouble(this, IDC_FOUNDATION_BENT_UP_ANGLE, b.m_bentUpAngle, 1);
  b.m_bentUpShareMin = 0;
  b.m_bentUpShareMax = 0;
  GetDlgItemDouble(this, IDC_FOUNDATION_BENT_UP_MIN, b.m_bentUpShareMin, 0);
  GetDlgItemDouble(this, IDC_FOUNDATION_BENT_UP_MAX, b.m_bentUpShareMax, 0);
  UpdateData(TRUE);
  b.m_doubleBentUp = m_doubleBentUp;
  COrvPropertyPage::OnOK();
}

// The sheet

CStripFoundationSettingsSheet::CStripFoundationSettingsSheet(CDrawingWnd* window, char* foundationName)
    : CBaseSheet(IDS_STRIP_FOUNDATION_SETTINGS, &g_foundationSheetPage, window), m_general(window, foundationName) {
  AddPage(&m_general);
  AddPage(&m_texts);
  AddPage(&m_static);
}
