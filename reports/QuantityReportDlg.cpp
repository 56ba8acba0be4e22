// "Metraj Rapor Ayarları": the reports, mode, element groups and font of the quantity take-off, and the button that
// writes it.
#include "reports/QuantityReportDlg.h"

#include "model/DesignSettings.h"
#include "reports/QuantityReport.h"
#include "resources/reports.h"
#include "ui/DialogItems.h"

namespace {

// The radios of the modes 991 to 995.
constexpr int kQuantityModeRadios[5] = {IDC_QR_DETAILED, IDC_QR_BY_STOREY, IDC_QR_BY_ELEMENT,
                                        IDC_QR_BY_STOREY_AND_ELEMENT, IDC_QR_BY_ELEMENT_AND_STOREY};
// The order OnOK reads them in, with their modes.
struct QuantityModeRadio {
  int radio;
  int32_t mode;
};
// The loop in OnOK takes the first checked entry, so this order decides only if more than one
// radio were checked. Each entry carries its own mode, so unlike kQuantityModeRadios the sequence
// need not follow the mode values.
constexpr QuantityModeRadio kQuantityModeOrder[5] = {{IDC_QR_DETAILED, QUANTITY_DETAILED},
                                                     {IDC_QR_BY_ELEMENT_AND_STOREY, QUANTITY_BY_ELEMENT_AND_STOREY},
                                                     {IDC_QR_BY_STOREY_AND_ELEMENT, QUANTITY_BY_STOREY_AND_ELEMENT},
                                                     {IDC_QR_BY_ELEMENT, QUANTITY_BY_ELEMENT},
                                                     {IDC_QR_BY_STOREY, QUANTITY_BY_STOREY}};
// The group boxes are 10 apart from the first.
constexpr int kQuantityGroupBoxStep = 10;

// The dispatcher is given this object's address, so it has to be one lasting instance. It holds no
// state of its own between runs.
CQuantityReportAction g_quantityReportAction;

}  // namespace

BEGIN_MESSAGE_MAP(CQuantityReportDlg, CBaseDialog)
ON_BN_CLICKED(IDC_QR_SELECT_ALL, OnSelectAll)
ON_BN_CLICKED(IDC_QR_SELECT_NONE, OnSelectNone)
ON_BN_CLICKED(IDC_QR_CREATE_REPORT, OnCreateReport)
END_MESSAGE_MAP()

CQuantityReportDlg::CQuantityReportDlg(CWnd* parent) : CBaseDialog(parent, IDD_QUANTITY_REPORT) {}

// The mode's distance from 991 is the index: 994 gives index 3, the storey-and-element radio. Any
// value outside 991 to 995 gives 0, which callers must treat as "no radio".
int CQuantityReportDlg::ModeRadio(int32_t mode) {
  return mode >= QUANTITY_DETAILED && mode <= QUANTITY_BY_ELEMENT_AND_STOREY
             ? kQuantityModeRadios[mode - QUANTITY_DETAILED]
             : 0;
}

BOOL CQuantityReportDlg::OnInitDialog() {
  CBaseDialog::OnInitDialog();
  const CQuantityReportSettings& settings = g_designSettings->m_quantityReport;
  // A stored mode out of range leaves every mode radio unchecked. OnOK then finds none checked and
  // keeps the stored value.
  if (const int radio = ModeRadio(settings.m_detail)) ::CheckDlgButton(m_hWnd, radio, BST_CHECKED);
  ::CheckDlgButton(m_hWnd, settings.m_largeFont ? IDC_QR_LARGE_FONT : IDC_QR_SMALL_FONT, BST_CHECKED);
  return TRUE;
}

// The boxes are bound straight to the settings record, without copies in the dialog, so a save
// exchange changes the settings at once. The mode and font radios are not part of it; OnInitDialog
// and OnOK move them by hand.
void CQuantityReportDlg::DoDataExchange(CDataExchange* pDX) {
  CBaseDialog::DoDataExchange(pDX);
  CQuantityReportSettings& settings = g_designSettings->m_quantityReport;
  DDXCheckByte(pDX, IDC_QR_FORMWORK, settings.m_formwork);
  DDXCheckByte(pDX, IDC_QR_CONCRETE, settings.m_concrete);
  DDXCheckByte(pDX, IDC_QR_REBAR, settings.m_reinforcement);
  // The box ids must stay 10 apart in group order, because index i selects both the box and its
  // switch: i = 3, the beams, is IDC_QR_SLABS + 30.
  for (int32_t i = 0; i < QUANTITY_GROUP_COUNT; ++i)
    DDXCheckByte(pDX, IDC_QR_SLABS + kQuantityGroupBoxStep * i, settings.m_memberTypes[i]);
  DDXCheckByte(pDX, IDC_QR_POSITION_LIST, settings.m_itemList);
  DDXCheckByte(pDX, IDC_QR_NEW_PAGE, settings.m_newPage);
}

void CQuantityReportDlg::OnOK() {
  CQuantityReportSettings& settings = g_designSettings->m_quantityReport;
  for (const QuantityModeRadio& item : kQuantityModeOrder) {
    if (::IsDlgButtonChecked(m_hWnd, item.radio) == BST_CHECKED) {
      settings.m_detail = item.mode;
      break;
    }
  }
  // Only the large-font radio is read; anything but a checked one means the small font.
  settings.m_largeFont = ::IsDlgButtonChecked(m_hWnd, IDC_QR_LARGE_FONT) == BST_CHECKED;
  CBaseDialog::OnOK();
}

// Changes the boxes on screen only. The settings follow when OnOK runs, so cancelling still
// discards the change.
void CQuantityReportDlg::CheckGroups(bool on) {
  for (int32_t i = 0; i < QUANTITY_GROUP_COUNT; ++i)
    ::CheckDlgButton(m_hWnd, IDC_QR_SLABS + kQuantityGroupBoxStep * i, on ? BST_CHECKED : BST_UNCHECKED);
}

void CQuantityReportDlg::OnSelectAll() { CheckGroups(true); }

void CQuantityReportDlg::OnSelectNone() { CheckGroups(false); }

void CQuantityReportDlg::OnCreateReport() {
  // The settings must be stored before the report is made, since the report reads them from the
  // settings record and gets nothing from the dialog.
  OnOK();
  // The scope of this local matters: its constructor opens the command file, Run fills it, and its
  // destructor starts the viewer when the handler returns.
  CQuantityReport report;
  report.Run();
}

void CQuantityReportAction::Run(const StructuralCall& call) {
  CQuantityReportDlg dialog(call.parent);
  DoModalRefocus(dialog);
}

CStructuralAction& QuantityReportAction() { return g_quantityReportAction; }
