// "Statik Rapor Ayarları": the sections, scope, names and data font of the report of selected sections, and the
// button that makes that report.
#include "reports/StaticReportDlg.h"

#include <cstring>

#include "model/DesignSettings.h"
#include "reports/CalcReport.h"
#include "resources/reports.h"
#include "ui/DialogItems.h"

namespace {

// The boxes by switch index: the dialog lists them in its own order, and switch 22 is set only in the settings.
constexpr std::array<int, 24> kSectionBoxes = {IDC_RS_DYNAMIC,
                                               IDC_RS_STOREY,
                                               IDC_RS_LATERAL_LOADS,
                                               IDC_RS_STOREY_DRIFTS,
                                               IDC_RS_FRAME_ELEMENTS,
                                               IDC_RS_END_FORCES,
                                               IDC_RS_JOINT_DRIFTS,
                                               IDC_RS_BEAM_LOADS,
                                               IDC_RS_BEAM_BARS,
                                               IDC_RS_TIE_BEAMS,
                                               IDC_RS_STRIPS,
                                               IDC_RS_COLUMNS,
                                               IDC_RS_SLABS,
                                               IDC_RS_FOOTINGS,
                                               IDC_RS_PANELS,
                                               IDC_RS_JOIST_LOADS,
                                               IDC_RS_RIBS,
                                               IDC_RS_WAFFLES,
                                               IDC_RS_RAFTS,
                                               IDC_RS_CODE_GENERAL,
                                               IDC_RS_CODE_COLUMNS,
                                               IDC_RS_CODE_BEAMS,
                                               0,
                                               IDC_RS_JOINT_SHEAR};

// The names keep room for their terminator in the settings' 50 bytes.
constexpr int kNameLength = 49;

// Copies a box's text into a fixed 50-byte settings field, ending it with a zero within the field.
void ReadName(CWnd* dialog, int item, char (&name)[50]) {
  // The call cuts the text to 49 characters and a terminator; the zeroed buffer reads as an empty
  // name should nothing be copied.
  char text[kNameLength + 1] = {};
  ::GetDlgItemTextA(dialog->m_hWnd, item, text, sizeof text);
  // Clearing the whole field first leaves no tail of an older name: after 4 letters replace 10,
  // bytes 4 to 49 are all zero.
  std::memset(name, 0, sizeof name);
  std::memcpy(name, text, std::strlen(text));
}

}  // namespace

// The section, scope and font buttons need no entries here, as their state is read only when the
// dialog's values are stored.
BEGIN_MESSAGE_MAP(CStaticReportDlg, CBaseDialog)
ON_BN_CLICKED(IDC_RS_SELECT_ALL, OnSelectAll)
ON_BN_CLICKED(IDC_RS_SELECT_NONE, OnSelectNone)
ON_BN_CLICKED(IDC_RS_CREATE_REPORT, OnCreateReport)
END_MESSAGE_MAP()

CStaticReportDlg::CStaticReportDlg(CWnd* parent, CDrawingWnd* activeWindow)
    : CBaseDialog(parent, IDD_STATIC_REPORT), m_activeWindow(activeWindow) {}

// A caller walking the array must pass over the 0 at index 22, as the loops here do.
const std::array<int, 24>& CStaticReportDlg::SectionBoxes() { return kSectionBoxes; }

// Sets what DoDataExchange doesn't carry: scope, names and font. Two switches hold the three
// scopes: selected only wins, then active storey, and with neither set the whole project is
// checked. The names are measured with strnlen, so a field filled to its 50th byte is not read
// past its end.
BOOL CStaticReportDlg::OnInitDialog() {
  CBaseDialog::OnInitDialog();
  const CCalcReportSettings& settings = g_designSettings->m_calcReport;
  const HWND dialog = m_hWnd;
  if (settings.m_selectedOnly)
    ::CheckDlgButton(dialog, IDC_RS_SELECTED_ONLY, BST_CHECKED);
  else
    ::CheckDlgButton(dialog, settings.m_activeStoreyOnly ? IDC_RS_ACTIVE_STOREY : IDC_RS_WHOLE_PROJECT, BST_CHECKED);
  ::SendDlgItemMessageA(dialog, IDC_RS_DESIGNER, EM_LIMITTEXT, kNameLength, 0);
  ::SendDlgItemMessageA(dialog, IDC_RS_CHECKER, EM_LIMITTEXT, kNameLength, 0);
  ::SetDlgItemTextA(dialog, IDC_RS_DESIGNER,
                    std::string(settings.m_designer, strnlen(settings.m_designer, 50)).c_str());
  ::SetDlgItemTextA(dialog, IDC_RS_CHECKER, std::string(settings.m_checker, strnlen(settings.m_checker, 50)).c_str());
  ::CheckDlgButton(dialog, settings.m_largeFont ? IDC_RS_LARGE_FONT : IDC_RS_SMALL_FONT, BST_CHECKED);
  // TRUE leaves it to Windows to set the first keyboard focus.
  return TRUE;
}

// Ties the boxes straight to the global settings, with no copy in the dialog; pDX decides the
// direction. A box's place in kSectionBoxes is the index of its switch, so reordering that array
// would set the wrong sections. Switch 22 has no box and keeps its value.
void CStaticReportDlg::DoDataExchange(CDataExchange* pDX) {
  CBaseDialog::DoDataExchange(pDX);
  CCalcReportSettings& settings = g_designSettings->m_calcReport;
  for (size_t i = 0; i < kSectionBoxes.size(); ++i)
    if (kSectionBoxes[i]) DDXCheckByte(pDX, kSectionBoxes[i], settings.m_sections[i]);
  DDXCheckByte(pDX, IDC_RS_NEW_PAGE, settings.m_newPage);
}

// Stores what DoDataExchange leaves out. The whole project has no switch of its own: it is chosen
// when both scope switches come out false. The controls are read before the base OnOK, the step
// that ends an MFC dialog.
void CStaticReportDlg::OnOK() {
  CCalcReportSettings& settings = g_designSettings->m_calcReport;
  const HWND dialog = m_hWnd;
  settings.m_activeStoreyOnly = ::IsDlgButtonChecked(dialog, IDC_RS_ACTIVE_STOREY) == BST_CHECKED;
  settings.m_selectedOnly = ::IsDlgButtonChecked(dialog, IDC_RS_SELECTED_ONLY) == BST_CHECKED;
  settings.m_largeFont = ::IsDlgButtonChecked(dialog, IDC_RS_LARGE_FONT) == BST_CHECKED;
  ReadName(this, IDC_RS_DESIGNER, settings.m_designer);
  ReadName(this, IDC_RS_CHECKER, settings.m_checker);
  CBaseDialog::OnOK();
}

// Changes only the boxes on screen; the settings follow when the dialog's values are stored. The
// new-page box is not in the array and stays as it is.
void CStaticReportDlg::CheckSections(bool on) {
  for (int box : kSectionBoxes)
    if (box) ::CheckDlgButton(m_hWnd, box, on ? BST_CHECKED : BST_UNCHECKED);
}

void CStaticReportDlg::OnSelectAll() { CheckSections(true); }

void CStaticReportDlg::OnSelectNone() { CheckSections(false); }

// OnOK goes first because RunSelectedReports is given only the window: the choices must already be
// in the settings by then. The dialog object has to outlive OnOK, since m_activeWindow is read
// after it.
void CStaticReportDlg::OnCreateReport() {
  OnOK();
  RunSelectedReports(m_activeWindow);
}
