// "Kot Ayarları": the symbol type, frame, sign, sizes, colours, font and text offsets of new elevation marks, or of
// one mark being edited.
#include "drafting/ElevationMarkSettingsDlg.h"

#include "drafting/ElevationMark.h"
#include "model/ObjectSettings.h"
#include "resources/drafting.h"
#include "ui/DialogItems.h"

namespace {

// Sizes are never negative; the angle and the offsets may be.
constexpr char kSizeChars[] = "0123456789.";
constexpr char kSignedChars[] = "0123456789.-";
// The radio buttons of the symbol types 1 to 5, in order.
constexpr int kTypeButtons[] = {IDC_ELEV_TYPE_1, IDC_ELEV_TYPE_2, IDC_ELEV_TYPE_3, IDC_ELEV_TYPE_4, IDC_ELEV_TYPE_5};

void Check(HWND dialog, int item, bool on) { ::CheckDlgButton(dialog, item, on ? BST_CHECKED : BST_UNCHECKED); }

}  // namespace

CElevationMarkSettingsDlg::CElevationMarkSettingsDlg(CWnd* parent) : CBaseDialog(parent, IDD_ELEVATION_MARK_SETTINGS) {}

CElevationMarkSettingsDlg::~CElevationMarkSettingsDlg() = default;

BOOL CElevationMarkSettingsDlg::OnInitDialog() {
  CBaseDialog::OnInitDialog();
  m_textColor.Attach(this, IDC_ELEV_TEXT_COLOR);
  m_symbolColor.Attach(this, IDC_ELEV_SYMBOL_COLOR);
  m_font.SubclassDlgItem(IDC_ELEV_FONT, this);
  m_symbolSize.SubclassWithChars(this, IDC_ELEV_SYMBOL_SIZE, kSizeChars);
  m_angle.SubclassWithChars(this, IDC_ELEV_ANGLE, kSignedChars);
  m_textHeight.SubclassWithChars(this, IDC_ELEV_TEXT_HEIGHT, kSizeChars);
  m_textDx.SubclassWithChars(this, IDC_ELEV_TEXT_DX, kSignedChars);
  m_textDy.SubclassWithChars(this, IDC_ELEV_TEXT_DY, kSignedChars);
  if (!g_objectSettings) return TRUE;
  const CElevationMarkSettings& s = g_objectSettings->m_elevationMark;
  for (int type = ELEVATION_MARK_TYPE_FIRST; type <= ELEVATION_MARK_TYPE_LAST; ++type)
    Check(m_hWnd, kTypeButtons[type - 1], s.m_symbolType == type);
  Check(m_hWnd, IDC_ELEV_BOXED, s.m_boxed != 0);
  Check(m_hWnd, IDC_ELEV_UNBOXED, s.m_boxed == 0);
  Check(m_hWnd, IDC_ELEV_SIGNED, s.m_signed != 0);
  Check(m_hWnd, IDC_ELEV_UNSIGNED, s.m_signed == 0);
  ::SetDlgItemInt(m_hWnd, IDC_ELEV_SYMBOL_SIZE, static_cast<UINT>(s.m_symbolSizeMm), TRUE);
  ::SetDlgItemInt(m_hWnd, IDC_ELEV_ANGLE, static_cast<UINT>(s.m_planAngle), TRUE);
  ::SetDlgItemInt(m_hWnd, IDC_ELEV_TEXT_HEIGHT, static_cast<UINT>(s.m_textHeightMm), TRUE);
  // The offsets are kept in metres and shown in millimetres.
  SetDlgItemDouble(this, IDC_ELEV_TEXT_DX, s.m_textOffsetX * 1000);
  SetDlgItemDouble(this, IDC_ELEV_TEXT_DY, s.m_textOffsetY * 1000);
  m_textColor.SetColorIndex(s.m_textColor);
  m_symbolColor.SetColorIndex(s.m_symbolColor);
  m_font.m_font = s.m_font;
  return TRUE;
}

void CElevationMarkSettingsDlg::OnOK() {
  if (g_objectSettings) {
    CElevationMarkSettings& s = g_objectSettings->m_elevationMark;
    for (int type = ELEVATION_MARK_TYPE_FIRST; type <= ELEVATION_MARK_TYPE_LAST; ++type)
      if (::IsDlgButtonChecked(m_hWnd, kTypeButtons[type - 1]) == BST_CHECKED) s.m_symbolType = type;
    s.m_boxed = ::IsDlgButtonChecked(m_hWnd, IDC_ELEV_BOXED) == BST_CHECKED ? 1 : 0;
    s.m_signed = ::IsDlgButtonChecked(m_hWnd, IDC_ELEV_SIGNED) == BST_CHECKED ? 1 : 0;
    // The whole-number part of each: the record keeps whole millimetres and degrees.
    s.m_symbolSizeMm = GetDlgItemIntOr(this, IDC_ELEV_SYMBOL_SIZE, 0);
    s.m_planAngle = GetDlgItemIntOr(this, IDC_ELEV_ANGLE, 0);
    s.m_textHeightMm = GetDlgItemIntOr(this, IDC_ELEV_TEXT_HEIGHT, 0);
    double dx = 0, dy = 0;
    GetDlgItemDouble(this, IDC_ELEV_TEXT_DX, dx, 0);
    GetDlgItemDouble(this, IDC_ELEV_TEXT_DY, dy, 0);
    s.m_textOffsetX = dx * 0.001;
    s.m_textOffsetY = dy * 0.001;
    s.m_textColor = m_textColor.GetColorIndex();
    s.m_symbolColor = m_symbolColor.GetColorIndex();
    s.m_font = m_font.m_font;
  }
  CBaseDialog::OnOK();
}
