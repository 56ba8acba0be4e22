// "Etiket Ayarları": the colours, note font and height, end mark and arrowhead size of new labels, or of one label
// being edited.
#include "drafting/LabelSettingsDlg.h"

#include "drafting/Label.h"
#include "model/ObjectSettings.h"
#include "resources/drafting.h"
#include "ui/DialogItems.h"

namespace {

// Sizes are never negative.
constexpr char kDigits[] = "0123456789.";
// The radio buttons of the end types 1 to 4, in order.
constexpr int kEndButtons[] = {IDC_LABEL_END_CROSS, IDC_LABEL_END_OPEN, IDC_LABEL_END_FILLED, IDC_LABEL_END_CLOSED};

}  // namespace

CLabelSettingsDlg::CLabelSettingsDlg(CWnd* parent) : CBaseDialog(parent, IDD_LABEL_SETTINGS) {}

CLabelSettingsDlg::~CLabelSettingsDlg() = default;

BOOL CLabelSettingsDlg::OnInitDialog() {
  CBaseDialog::OnInitDialog();
  m_lineColor.Attach(this, IDC_LABEL_LINE_COLOR);
  m_textColor.Attach(this, IDC_LABEL_TEXT_COLOR);
  m_font.SubclassDlgItem(IDC_LABEL_FONT, this);
  m_textHeight.SubclassWithChars(this, IDC_LABEL_TEXT_HEIGHT, kDigits);
  m_markWidth.SubclassWithChars(this, IDC_LABEL_MARK_WIDTH, kDigits);
  m_markLength.SubclassWithChars(this, IDC_LABEL_MARK_LENGTH, kDigits);
  if (!g_objectSettings) return TRUE;
  const CLabelSettings& settings = g_objectSettings->m_label;
  m_lineColor.SetColorIndex(settings.m_lineColor);
  m_textColor.SetColorIndex(settings.m_textColor);
  m_font.m_font = settings.m_font;
  SetDlgItemDouble(this, IDC_LABEL_TEXT_HEIGHT, settings.m_textHeight);
  // The field shows the arrowhead's whole width; the record keeps half of it.
  SetDlgItemDouble(this, IDC_LABEL_MARK_WIDTH, 2 * settings.m_markHalfWidth);
  SetDlgItemDouble(this, IDC_LABEL_MARK_LENGTH, settings.m_markLength);
  for (int type = LABEL_END_CROSS; type <= LABEL_END_CLOSED_ARROW; ++type)
    ::CheckDlgButton(m_hWnd, kEndButtons[type - 1], settings.m_endType == type ? BST_CHECKED : BST_UNCHECKED);
  return TRUE;
}

void CLabelSettingsDlg::OnOK() {
  if (g_objectSettings) {
    CLabelSettings& settings = g_objectSettings->m_label;
    settings.m_lineColor = m_lineColor.GetColorIndex();
    settings.m_textColor = m_textColor.GetColorIndex();
    settings.m_font = m_font.m_font;
    // A height or length of nothing would draw nothing: such a value keeps the one there was.
    GetDlgItemDouble(this, IDC_LABEL_TEXT_HEIGHT, settings.m_textHeight, 1);
    GetDlgItemDouble(this, IDC_LABEL_MARK_LENGTH, settings.m_markLength, 1);
    double width = 0;
    GetDlgItemDouble(this, IDC_LABEL_MARK_WIDTH, width, 0);
    settings.m_markHalfWidth = width * 0.5;
    for (int type = LABEL_END_CROSS; type <= LABEL_END_CLOSED_ARROW; ++type)
      if (::IsDlgButtonChecked(m_hWnd, kEndButtons[type - 1]) == BST_CHECKED) settings.m_endType = type;
  }
  CBaseDialog::OnOK();
}
