// "Ölçülendirme Ayarları": the sizes, unit, colours, font and drawn lines of the intersection dimension.
#include "placement/DimensionSettingsDlg.h"

#include "model/ObjectSettings.h"
#include "resources/placement.h"
#include "resources/shared.h"
#include "shell/StructCommand.h"
#include "ui/DialogItems.h"

namespace {

// Moves one settings record, g_objectSettings->m_dimension, to the dialog's controls and back.
// OnInitDialog fills the controls and OnOK writes them to the record, which stays untouched in
// between. The two row flags travel through DoDataExchange and byte members, the other values
// directly between record and controls. A menu action opens the same class with the plan's
// template, so both templates edit the same record.
constexpr char kNumberChars[] = "0123456789.-";
// The order does not matter to loading or storing, which name the controls by identifier. The
// count must match m_edits and the loop in OnInitDialog.
constexpr int kEdits[6] = {IDC_DIM_TEXT_HEIGHT,     IDC_DIM_ROW_SPACING,    IDC_DIM_DECIMALS,
                           IDC_DIM_TERMINATOR_SIZE, IDC_DIM_LINE_EXTENSION, IDC_DIM_TEXT_OFFSET};
// The record keeps lengths in metres; the dialog shows the sizes in millimetres.
constexpr double kMillimetres = 1000.0;
constexpr double kMetres = 0.001;

// The plan's menu item "Plan Ölçülendirme Ayarları".
constexpr UINT kPlanDimensionSettingsItem = 11870;

// Opens the plan's template of the dialog for its structural menu item.
class CDimensionSettingsAction : public CStructuralAction {
 public:
  void Run(const StructuralCall& call) override {
    CDimensionSettingsDlg dialog(call.parent, IDD_DIMENSION_SETTINGS_PLAN);
    DoModalRefocus(dialog);
  }
};
// Registered by address, so it has to outlive its registration; it holds no state between runs.
CDimensionSettingsAction g_dimensionSettingsAction;

// The value starts at 0, so a read that writes nothing yields 0.
double Number(CWnd* dialog, int item) {
  double value = 0;
  GetDlgItemDouble(dialog, item, value, 0);
  return value;
}

}  // namespace

CDimensionSettingsDlg::CDimensionSettingsDlg(CWnd* parent, UINT templateId) : CBaseDialog(parent, templateId) {}

CDimensionSettingsDlg::~CDimensionSettingsDlg() = default;

void CDimensionSettingsDlg::DoDataExchange(CDataExchange* exchange) {
  CBaseDialog::DoDataExchange(exchange);
  DDXCheckByte(exchange, IDC_DIM_ROW_TOTAL, m_total);
  DDXCheckByte(exchange, IDC_DIM_ROW_DETAIL, m_detail);
}

BOOL CDimensionSettingsDlg::OnInitDialog() {
  // The flags are loaded before the base call, because MFC's initialisation runs DoDataExchange
  // and sets the check boxes from them.
  if (g_objectSettings) {
    m_total = g_objectSettings->m_dimension.m_rowEnabled[DIMENSION_TOTAL_ROW];
    m_detail = g_objectSettings->m_dimension.m_rowEnabled[DIMENSION_DETAIL_ROW];
  }
  CBaseDialog::OnInitDialog();
  m_textColor.Attach(this, IDC_DIM_TEXT_COLOR);
  m_lineColor.Attach(this, IDC_DIM_LINE_COLOR);
  m_tickColor.Attach(this, IDC_DIM_TERMINATOR_COLOR);
  m_font.SubclassDlgItem(IDC_DIM_FONT, this);
  for (size_t i = 0; i < 6; ++i) m_edits[i].SubclassWithChars(this, kEdits[i], kNumberChars);
  // Without a record the controls are still attached, but stay unfilled.
  if (!g_objectSettings) return TRUE;
  const CDimensionSettings& s = g_objectSettings->m_dimension;
  m_font.m_font = s.m_font;
  SetDlgItemDouble(this, IDC_DIM_TEXT_HEIGHT, s.m_textHeight * kMillimetres);
  SetDlgItemDouble(this, IDC_DIM_TERMINATOR_SIZE, s.m_terminatorSize * kMillimetres);
  SetDlgItemDouble(this, IDC_DIM_LINE_EXTENSION, s.m_lineExtension * kMillimetres);
  ::SetDlgItemInt(m_hWnd, IDC_DIM_DECIMALS, static_cast<UINT>(s.m_decimals), TRUE);
  // Unlike the sizes around it this is not scaled: a spacing of 0.5 shows as 0.5, while a text
  // offset of 0.002 shows as 2.
  SetDlgItemDouble(this, IDC_DIM_ROW_SPACING, s.m_rowSpacing);
  SetDlgItemDouble(this, IDC_DIM_TEXT_OFFSET, s.m_textOffset * kMillimetres);
  ::CheckDlgButton(m_hWnd, IDC_DIM_UNIT_CM, s.m_unitCm ? BST_CHECKED : BST_UNCHECKED);
  ::CheckDlgButton(m_hWnd, IDC_DIM_UNIT_M, s.m_unitCm ? BST_UNCHECKED : BST_CHECKED);
  m_textColor.SetColorIndex(s.m_textColor);
  m_lineColor.SetColorIndex(s.m_lineColor);
  m_tickColor.SetColorIndex(s.m_terminatorColor);
  return TRUE;
}

void CDimensionSettingsDlg::OnOK() {
  // Brings the check boxes into m_total and m_detail. If the exchange fails, the dialog stays open
  // and the record keeps its old values.
  if (!UpdateData(TRUE)) return;
  if (g_objectSettings) {
    CDimensionSettings& s = g_objectSettings->m_dimension;
    s.m_decimals = GetDlgItemIntOr(this, IDC_DIM_DECIMALS, 0);
    s.m_textColor = m_textColor.GetColorIndex();
    s.m_lineColor = m_lineColor.GetColorIndex();
    s.m_terminatorColor = m_tickColor.GetColorIndex();
    // Undoes the scaling of OnInitDialog: 3 typed is stored as 0.003.
    s.m_textHeight = Number(this, IDC_DIM_TEXT_HEIGHT) * kMetres;
    s.m_terminatorSize = Number(this, IDC_DIM_TERMINATOR_SIZE) * kMetres;
    s.m_lineExtension = Number(this, IDC_DIM_LINE_EXTENSION) * kMetres;
    // The centimetre button alone decides; when it is not checked, the unit is metres.
    s.m_unitCm = ::IsDlgButtonChecked(m_hWnd, IDC_DIM_UNIT_CM) == BST_CHECKED ? 1 : 0;
    // The distance between the lines is typed in metres, as the record keeps it.
    s.m_rowSpacing = Number(this, IDC_DIM_ROW_SPACING);
    s.m_textOffset = Number(this, IDC_DIM_TEXT_OFFSET) * kMetres;
    s.m_font = m_font.m_font;
    s.m_rowEnabled[DIMENSION_TOTAL_ROW] = m_total;
    s.m_rowEnabled[DIMENSION_DETAIL_ROW] = m_detail;
  }
  CBaseDialog::OnOK();
}

void RegisterDimensionSettingsAction() {
  RegisterStructuralAction(kPlanDimensionSettingsItem, &g_dimensionSettingsAction);
}

void UnregisterDimensionSettingsAction() { UnregisterStructuralAction(kPlanDimensionSettingsItem); }
