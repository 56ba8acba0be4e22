// "Çizim Yardımcıları": a drawing window's ortho, grid snap, axis boundary, contour, grid and node display, set for
// that window and as the defaults of the windows made later.
#include "commands/DrawingAidsDlg.h"

#include "model/ObjectSettings.h"
#include "resources/commands.h"
#include "shell/DrawingWnd.h"
#include "ui/DialogItems.h"

namespace {

constexpr char kSpacingChars[] = "0123456789.";

bool IsChecked(CWnd* dialog, int item) { return ::IsDlgButtonChecked(dialog->m_hWnd, item) == BST_CHECKED; }

}  // namespace

CDrawingAidsDlg::CDrawingAidsDlg(CDrawingWnd* window) : CBaseDialog(window, IDD_DRAWING_AIDS), m_window(window) {}

BOOL CDrawingAidsDlg::OnInitDialog() {
  CBaseDialog::OnInitDialog();
  m_spacingX.SubclassWithChars(this, IDC_AIDS_GRID_X, kSpacingChars);
  m_spacingY.SubclassWithChars(this, IDC_AIDS_GRID_Y, kSpacingChars);
  if (m_window) {
    SetDlgItemDouble(this, IDC_AIDS_GRID_X, m_window->m_gridSpacingX);
    SetDlgItemDouble(this, IDC_AIDS_GRID_Y, m_window->m_gridSpacingY);
  }
  return TRUE;
}

// The window keeps ortho and grid snap as whole numbers; the exchange goes through bytes.
void CDrawingAidsDlg::DoDataExchange(CDataExchange* exchange) {
  CBaseDialog::DoDataExchange(exchange);
  if (!m_window) return;
  BYTE ortho = m_window->m_ortho != 0 ? 1 : 0;
  BYTE gridSnap = m_window->m_gridSnap != 0 ? 1 : 0;
  DDXCheckByte(exchange, IDC_AIDS_ORTHO, ortho);
  DDXCheckByte(exchange, IDC_AIDS_GRID_SNAP, gridSnap);
  DDXCheckByte(exchange, IDC_AIDS_AXIS_BORDER, m_window->m_axisBorderShown);
  DDXCheckByte(exchange, IDC_AIDS_CONTOUR, m_window->m_contourShown);
  DDXCheckByte(exchange, IDC_AIDS_GRID, m_window->m_gridShown);
  DDXCheckByte(exchange, IDC_AIDS_NODES, m_window->m_nodesShown);
  m_window->m_ortho = ortho;
  m_window->m_gridSnap = gridSnap;
}

void CDrawingAidsDlg::OnOK() {
  if (!m_window) {
    CBaseDialog::OnOK();
    return;
  }
  m_window->EraseGrid();
  GetDlgItemDouble(this, IDC_AIDS_GRID_X, m_window->m_gridSpacingX, 1);
  GetDlgItemDouble(this, IDC_AIDS_GRID_Y, m_window->m_gridSpacingY, 1);
  m_window->ShowGrid();
  if (g_objectSettings) {
    CDraftingSettings& defaults = g_objectSettings->m_drafting;
    defaults.m_gridShown = IsChecked(this, IDC_AIDS_GRID) ? 1 : 0;
    defaults.m_gridSnap = IsChecked(this, IDC_AIDS_GRID_SNAP) ? 1 : 0;
    defaults.m_contourShown = IsChecked(this, IDC_AIDS_CONTOUR) ? 1 : 0;
    defaults.m_axisBorderShown = IsChecked(this, IDC_AIDS_AXIS_BORDER) ? 1 : 0;
    defaults.m_nodesShown = IsChecked(this, IDC_AIDS_NODES) ? 1 : 0;
    defaults.m_ortho = IsChecked(this, IDC_AIDS_ORTHO) ? 1 : 0;
    GetDlgItemDouble(this, IDC_AIDS_GRID_X, defaults.m_gridSpacingX, 1);
    GetDlgItemDouble(this, IDC_AIDS_GRID_Y, defaults.m_gridSpacingY, 1);
  }
  CBaseDialog::OnOK();  // stores the check boxes into the window
}
