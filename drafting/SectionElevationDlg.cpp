// "Kesit Kot Ayarları": the type, size, direction, fill, colours, font, offsets and decimals of new section
// elevation marks, or of one mark being edited.
#include "drafting/SectionElevationDlg.h"

#include <algorithm>

#include "drafting/SectionElevationMark.h"
#include "model/ObjectSettings.h"
#include "resources/drafting.h"
#include "ui/DialogItems.h"

namespace {

// Moves the section elevation settings between the shared g_objectSettings record and the dialog's
// controls. Opening subclasses the controls and then fills them from the record; OK reads them
// back in the same units and closes. Four radio groups are described by small tables, so one pair
// of helpers converts between a checked button and a value counted from 1. Nothing is written to
// the record before OK, and marks meet the new values only when they load their defaults.
constexpr char kSignedChars[] = "0123456789.-";
// Without the minus sign, for the text height; the size unit and the offsets use the signed set.
constexpr char kSizeChars[] = "0123456789.";
constexpr char kSectionElevationDlgDigits[] = "0123456789";

// Each radio group: its buttons for the values 1, 2, ... in order, and the value stored when none is checked.
struct RadioGroup {
  // Shorter groups leave the tail zero, so loops must stop at count and not at the array's size.
  int buttons[5];
  int count;
  // In each table below this equals the last button's value, which is why ReadRadio need not test
  // that button.
  int32_t fallback;
};
const RadioGroup kTypes = {
    {IDC_SELEV_TYPE_1, IDC_SELEV_TYPE_2, IDC_SELEV_TYPE_3, IDC_SELEV_TYPE_4, IDC_SELEV_TYPE_5}, 5, 5};
const RadioGroup kSizes = {{IDC_SELEV_SIZE_1, IDC_SELEV_SIZE_2, IDC_SELEV_SIZE_3}, 3, 3};
const RadioGroup kDirections = {{IDC_SELEV_ABOVE, IDC_SELEV_BELOW}, 2, 2};
const RadioGroup kFills = {{IDC_SELEV_OUTLINE, IDC_SELEV_FILLED}, 2, 2};

// Every button is set explicitly, so an old check cannot remain. A value outside 1 to count leaves
// the group blank, and OK then stores the fallback: a type of 0 comes back as 5.
void ShowRadio(HWND dialog, const RadioGroup& group, int32_t value) {
  for (int i = 0; i < group.count; ++i)
    ::CheckDlgButton(dialog, group.buttons[i], value == i + 1 ? BST_CHECKED : BST_UNCHECKED);
}

// Only the first value's buttons are tested: the last one and none both give the fallback.
int32_t ReadRadio(HWND dialog, const RadioGroup& group) {
  // For the sizes only buttons 1 and 2 are tested; with neither checked the result is 3.
  for (int i = 0; i < group.count - 1; ++i)
    if (::IsDlgButtonChecked(dialog, group.buttons[i]) == BST_CHECKED) return i + 1;
  return group.fallback;
}

}  // namespace

CSectionElevationDlg::CSectionElevationDlg(CWnd* parent) : CBaseDialog(parent, IDD_SECTION_ELEVATION_SETTINGS) {}

CSectionElevationDlg::~CSectionElevationDlg() = default;

BOOL CSectionElevationDlg::OnInitDialog() {
  CBaseDialog::OnInitDialog();
  // The controls are bound before any value is set, since the colours and the font go in through
  // these members.
  m_textColor.Attach(this, IDC_SELEV_TEXT_COLOR);
  m_lineColor.Attach(this, IDC_SELEV_LINE_COLOR);
  m_symbolColor.Attach(this, IDC_SELEV_SYMBOL_COLOR);
  m_font.SubclassDlgItem(IDC_SELEV_FONT, this);
  m_sizeUnit.SubclassWithChars(this, IDC_SELEV_SIZE_UNIT, kSignedChars);
  m_firstOffset.SubclassWithChars(this, IDC_SELEV_FIRST_OFFSET, kSignedChars);
  m_secondOffset.SubclassWithChars(this, IDC_SELEV_SECOND_OFFSET, kSignedChars);
  m_textHeight.SubclassWithChars(this, IDC_SELEV_TEXT_HEIGHT, kSizeChars);
  m_textDx.SubclassWithChars(this, IDC_SELEV_TEXT_DX, kSignedChars);
  m_textDy.SubclassWithChars(this, IDC_SELEV_TEXT_DY, kSignedChars);
  m_decimals.SubclassWithChars(this, IDC_SELEV_DECIMALS, kSectionElevationDlgDigits);
  // Without a settings record the controls are still bound, but nothing is filled in.
  if (!g_objectSettings) return TRUE;
  const CSectionElevSettings& s = g_objectSettings->m_sectionElev;
  ShowRadio(m_hWnd, kTypes, s.m_type);
  ShowRadio(m_hWnd, kSizes, s.m_sizeFactor);
  ShowRadio(m_hWnd, kDirections, s.m_direction);
  ShowRadio(m_hWnd, kFills, s.m_fill);
  m_textColor.SetColorIndex(s.m_textColor);
  m_lineColor.SetColorIndex(s.m_lineColor);
  m_symbolColor.SetColorIndex(s.m_symbolColor);
  m_font.m_font = s.m_font;
  SetDlgItemDouble(this, IDC_SELEV_SIZE_UNIT, s.m_sizeUnitMm);
  SetDlgItemDouble(this, IDC_SELEV_FIRST_OFFSET, s.m_firstOffsetMm);
  SetDlgItemDouble(this, IDC_SELEV_SECOND_OFFSET, s.m_secondOffsetMm);
  SetDlgItemDouble(this, IDC_SELEV_TEXT_HEIGHT, s.m_textHeightMm);
  // The text offsets are kept in metres and shown in millimetres.
  SetDlgItemDouble(this, IDC_SELEV_TEXT_DX, s.m_textOffsetX * 1000);
  SetDlgItemDouble(this, IDC_SELEV_TEXT_DY, s.m_textOffsetY * 1000);
  ::SetDlgItemInt(m_hWnd, IDC_SELEV_DECIMALS, static_cast<UINT>(s.m_decimals), TRUE);
  // TRUE leaves it to Windows to give the first control the focus.
  return TRUE;
}

void CSectionElevationDlg::OnOK() {
  if (g_objectSettings) {
    // A reference into the shared record, so each assignment below takes effect at once.
    CSectionElevSettings& s = g_objectSettings->m_sectionElev;
    s.m_type = ReadRadio(m_hWnd, kTypes);
    s.m_sizeFactor = ReadRadio(m_hWnd, kSizes);
    // Only the direction is stored; the mark derives its sign from it in LoadDefaults.
    s.m_direction = ReadRadio(m_hWnd, kDirections);
    s.m_fill = ReadRadio(m_hWnd, kFills);
    s.m_textColor = m_textColor.GetColorIndex();
    s.m_lineColor = m_lineColor.GetColorIndex();
    s.m_symbolColor = m_symbolColor.GetColorIndex();
    s.m_font = m_font.m_font;
    GetDlgItemDouble(this, IDC_SELEV_SIZE_UNIT, s.m_sizeUnitMm, 0);
    GetDlgItemDouble(this, IDC_SELEV_FIRST_OFFSET, s.m_firstOffsetMm, 0);
    GetDlgItemDouble(this, IDC_SELEV_SECOND_OFFSET, s.m_secondOffsetMm, 0);
    GetDlgItemDouble(this, IDC_SELEV_TEXT_HEIGHT, s.m_textHeightMm, 0);
    // Read into locals because the record keeps metres: 100 in the edit becomes 0.1. The other
    // lengths go straight in as millimetres.
    double dx = 0, dy = 0;
    GetDlgItemDouble(this, IDC_SELEV_TEXT_DX, dx, 0);
    GetDlgItemDouble(this, IDC_SELEV_TEXT_DY, dy, 0);
    s.m_textOffsetX = dx * 0.001;
    s.m_textOffsetY = dy * 0.001;
    // Held to the limit the marks use, so typing 25 stores 20.
    s.m_decimals = std::min(GetDlgItemIntOr(this, IDC_SELEV_DECIMALS, 0), SECTION_MARK_MAX_DECIMALS);
  }
  // Comes last because it closes the dialog, and the controls must be read before that.
  CBaseDialog::OnOK();
}
