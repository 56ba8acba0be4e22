// "Yazı Objesi Ayarları": the letter height, line spacing, colour and font of new texts, or of one text being edited.
#include "drafting/TextSettingsDlg.h"

#include "model/ObjectSettings.h"
#include "resources/drafting.h"
#include "ui/DialogItems.h"

namespace {
// Heights and spacings are never negative.
constexpr char kDigits[] = "0123456789.";
}  // namespace

CTextSettingsDlg::CTextSettingsDlg(CWnd* parent) : CBaseDialog(parent, IDD_TEXT_SETTINGS) {}

CTextSettingsDlg::~CTextSettingsDlg() = default;

// The controls are bound before the settings are tested, so without a settings record the dialog
// still opens with working but unfilled fields.
BOOL CTextSettingsDlg::OnInitDialog() {
  CBaseDialog::OnInitDialog();
  m_height.SubclassWithChars(this, IDC_TEXT_HEIGHT, kDigits);
  m_lineSpacing.SubclassWithChars(this, IDC_TEXT_LINE_SPACING, kDigits);
  m_color.Attach(this, IDC_TEXT_COLOR);
  m_font.SubclassDlgItem(IDC_TEXT_FONT, this);
  if (!g_objectSettings) return TRUE;
  const CDraftingSettings& settings = g_objectSettings->m_drafting;
  SetDlgItemDouble(this, IDC_TEXT_HEIGHT, settings.m_textHeight);
  SetDlgItemDouble(this, IDC_TEXT_LINE_SPACING, settings.m_textLineSpacing);
  m_color.SetColorIndex(settings.m_color);
  m_font.m_font = settings.m_textFont;
  // TRUE leaves the initial keyboard focus to Windows.
  return TRUE;
}

// Writes straight into the shared drafting record, which a text picks up only through its
// LoadDefaults; without a record, OK just closes the dialog.
void CTextSettingsDlg::OnOK() {
  if (g_objectSettings) {
    CDraftingSettings& settings = g_objectSettings->m_drafting;
    // Lines, arcs and circles load this same colour field as their default, so a choice made here
    // reaches new ones too.
    settings.m_color = m_color.GetColorIndex();
    settings.m_textFont = m_font.m_font;
    GetDlgItemDouble(this, IDC_TEXT_LINE_SPACING, settings.m_textLineSpacing, 0);
    GetDlgItemDouble(this, IDC_TEXT_HEIGHT, settings.m_textHeight, 0);
  }
  CBaseDialog::OnOK();
}
