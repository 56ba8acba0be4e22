// "Ölçülendirme Ayarları": the defaults of new dimensions, or one dimension being edited, on two pages.
#include "drafting/DimensionSettingsSheet.h"

#include "drafting/Dimension.h"
#include "model/ObjectSettings.h"
#include "resources/drafting.h"
#include "resources/shared.h"
#include "shell/DrawingWnd.h"
#include "ui/DialogItems.h"

namespace {

// The page the sheet opens on next time, for as long as the program runs.
int g_dimensionSheetPage = 0;

const char kSignedDigits[] = "0123456789.-";

CDimensionSettings& Block() { return g_objectSettings->m_dimension; }

// The check boxes of the general page, in the order of its copies of their bytes.
const int kChecks[7] = {IDC_DIM_ROW_DETAIL,    IDC_DIM_ROW_AXIS,         IDC_DIM_ROW_WALL_TOTAL,  IDC_DIM_ROW_TOTAL,
                        IDC_DIM_OFFSET_OPTION, IDC_DIM_CONSIDER_COLUMNS, IDC_DIM_CONSIDER_PLASTER};

// Radio buttons that stand for the values of one field, in the order of the values.
const int kTextPositions[3] = {IDC_DIM_TEXT_ABOVE, IDC_DIM_TEXT_CENTRED, IDC_DIM_TEXT_BELOW};
const int kExtensionModes[4] = {IDC_DIM_EXTENSION_NONE, IDC_DIM_EXTENSION_TICK, IDC_DIM_EXTENSION_FIXED,
                                IDC_DIM_EXTENSION_TO_OBJECT};

// A number shown in one unit and kept in another: the record's value times `shown` on the page.
struct ScaledNumber {
  int item;
  double CDimensionSettings::*field;
  double shown;
};

const ScaledNumber kGeneralNumbers[3] = {
    {IDC_DIM_TEXT_HEIGHT, &CDimensionSettings::m_textHeight, 1000},
    {IDC_DIM_OFFSET_DISTANCE, &CDimensionSettings::m_offsetDistance, 1},
    {IDC_DIM_ROW_SPACING, &CDimensionSettings::m_rowSpacing, 1},
};

// The gap outside is held in millimetres already.
const ScaledNumber kAdvancedNumbers[6] = {
    {IDC_DIM_TERMINATOR_SIZE, &CDimensionSettings::m_terminatorSize, 1000},
    {IDC_DIM_EXTENSION_LENGTH, &CDimensionSettings::m_extensionLength, 1},
    {IDC_DIM_LINE_EXTENSION, &CDimensionSettings::m_lineExtension, 1000},
    {IDC_DIM_OVERSHOOT, &CDimensionSettings::m_overshoot, 1000},
    {IDC_DIM_TEXT_GAP_OUTSIDE, &CDimensionSettings::m_textGapOutside, 1},
    {IDC_DIM_TEXT_OFFSET, &CDimensionSettings::m_textOffset, 1000},
};

void ShowNumber(CWnd* page, const ScaledNumber& number) {
  SetDlgItemDouble(page, number.item, Block().*number.field * number.shown);
}

void TakeNumber(CWnd* page, const ScaledNumber& number) {
  double value = 0;
  GetDlgItemDouble(page, number.item, value, 0);
  Block().*number.field = number.shown == 1 ? value : value * (1 / number.shown);
}

// Checks the radio of the value (values counted from `first`); none for a value without one.
template <size_t N>
void CheckRadio(CWnd* page, const int (&items)[N], int32_t value, int32_t first) {
  for (size_t i = 0; i < N; ++i)
    ::CheckDlgButton(page->m_hWnd, items[i], static_cast<int32_t>(i) + first == value ? BST_CHECKED : BST_UNCHECKED);
}

// The value of the checked radio; unchanged when none is checked.
template <size_t N>
void TakeRadio(CWnd* page, const int (&items)[N], int32_t& value, int32_t first) {
  for (size_t i = 0; i < N; ++i)
    if (::IsDlgButtonChecked(page->m_hWnd, items[i]) == BST_CHECKED) value = static_cast<int32_t>(i) + first;
}

}  // namespace

// General page

CDimensionGeneralPage::CDimensionGeneralPage() : COrvPropertyPage(IDD_DIMENSION_GENERAL) {}

void CDimensionGeneralPage::DoDataExchange(CDataExchange* pDX) {
  COrvPropertyPage::DoDataExchange(pDX);
  for (size_t i = 0; i < m_checks.size(); ++i) DDXCheckByte(pDX, kChecks[i], m_checks[i]);
}

BOOL CDimensionGeneralPage::OnInitDialog() {
  const CDimensionSettings& block = Block();
  m_checks = {block.m_rowEnabled[0], block.m_rowEnabled[1],   block.m_rowEnabled[2],  block.m_rowEnabled[3],
              block.m_offsetOption,  block.m_considerColumns, block.m_considerPlaster};
  COrvPropertyPage::OnInitDialog();
  m_textColor.Attach(this, IDC_DIM_TEXT_COLOR);
  m_lineColor.Attach(this, IDC_DIM_LINE_COLOR);
  m_terminatorColor.Attach(this, IDC_DIM_TERMINATOR_COLOR);
  m_textColor.SetColorIndex(block.m_textColor);
  m_lineColor.SetColorIndex(block.m_lineColor);
  m_terminatorColor.SetColorIndex(block.m_terminatorColor);
  const int edits[4] = {IDC_DIM_TEXT_HEIGHT, IDC_DIM_DECIMALS, IDC_DIM_OFFSET_DISTANCE, IDC_DIM_ROW_SPACING};
  for (size_t i = 0; i < 4; ++i) m_edits[i].SubclassWithChars(this, edits[i], kSignedDigits);
  for (const ScaledNumber& number : kGeneralNumbers) ShowNumber(this, number);
  ::SetDlgItemInt(m_hWnd, IDC_DIM_DECIMALS, static_cast<UINT>(block.m_decimals), TRUE);
  CheckRadio(this, kTextPositions, block.m_textPosition, 1);
  CheckRadio(this, kExtensionModes, block.m_extensionMode, 0);
  // Only two of the four marks have a radio: the others open with none checked and are kept.
  ::CheckDlgButton(m_hWnd, IDC_DIM_CIRCLE, block.m_terminatorStyle == DIMENSION_CIRCLE ? BST_CHECKED : BST_UNCHECKED);
  ::CheckDlgButton(m_hWnd, IDC_DIM_SLASH, block.m_terminatorStyle == DIMENSION_SLASH ? BST_CHECKED : BST_UNCHECKED);
  ::CheckDlgButton(m_hWnd, block.m_unitCm ? IDC_DIM_UNIT_CM : IDC_DIM_UNIT_M, BST_CHECKED);
  return TRUE;
}

void CDimensionGeneralPage::OnOK() {
  CDimensionSettings& block = Block();
  block.m_decimals = GetDlgItemIntOr(this, IDC_DIM_DECIMALS, 0);
  block.m_textColor = m_textColor.GetColorIndex();
  block.m_lineColor = m_lineColor.GetColorIndex();
  block.m_terminatorColor = m_terminatorColor.GetColorIndex();
  for (const ScaledNumber& number : kGeneralNumbers) TakeNumber(this, number);
  TakeRadio(this, kTextPositions, block.m_textPosition, 1);
  TakeRadio(this, kExtensionModes, block.m_extensionMode, 0);
  if (::IsDlgButtonChecked(m_hWnd, IDC_DIM_SLASH) == BST_CHECKED) block.m_terminatorStyle = DIMENSION_SLASH;
  if (::IsDlgButtonChecked(m_hWnd, IDC_DIM_CIRCLE) == BST_CHECKED) block.m_terminatorStyle = DIMENSION_CIRCLE;
  block.m_unitCm = ::IsDlgButtonChecked(m_hWnd, IDC_DIM_UNIT_CM) == BST_CHECKED ? 1 : 0;
  // The checks come back only now: leaving the page for another must not store them before OK.
  UpdateData(TRUE);
  for (size_t i = 0; i < 4; ++i) block.m_rowEnabled[i] = m_checks[i];
  block.m_offsetOption = m_checks[4];
  block.m_considerColumns = m_checks[5];
  block.m_considerPlaster = m_checks[6];
  COrvPropertyPage::OnOK();
}

// Advanced page

CDimensionAdvancedPage::CDimensionAdvancedPage() : COrvPropertyPage(IDD_DIMENSION_ADVANCED) {}

BOOL CDimensionAdvancedPage::OnInitDialog() {
  COrvPropertyPage::OnInitDialog();
  m_font.SubclassDlgItem(IDC_DIM_FONT, this);
  m_font.m_font = Block().m_font;
  for (size_t i = 0; i < 6; ++i) {
    m_edits[i].SubclassWithChars(this, kAdvancedNumbers[i].item, kSignedDigits);
    ShowNumber(this, kAdvancedNumbers[i]);
  }
  return TRUE;
}

void CDimensionAdvancedPage::OnOK() {
  for (const ScaledNumber& number : kAdvancedNumbers) TakeNumber(this, number);
  Block().m_font = m_font.m_font;
  COrvPropertyPage::OnOK();
}

// The sheet

CDimensionSettingsSheet::CDimensionSettingsSheet(CDrawingWnd* window)
    : CBaseSheet(IDS_DIMENSION_SETTINGS, &g_dimensionSheetPage, window) {
  AddPage(&m_general);
  AddPage(&m_advanced);
}
