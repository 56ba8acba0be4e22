// "Çizici Ayarları": what of a drawing window is printed (its screen, extents, limits or the print window), at which
// scale or fitted to the paper, where on the paper, with filled or hollow texts, and the way to the print preview.
#include "shell/PlotSettingsDlg.h"

#include <cmath>
#include <cstdio>

#include "foundation/TextUtils.h"
#include "model/ObjectSettings.h"
#include "resources/shared.h"
#include "resources/shell.h"
#include "shell/DrawingWnd.h"
#include "shell/PenWidthDlg.h"
#include "shell/PrintWindowDlg.h"
#include "ui/DialogItems.h"

namespace {

// Shows the shared print settings in a sheet and stores them back. OnInitDialog fills the controls
// and OnOK reads the edits, text fill and area, while the fit switch, the print window and a
// corrected area go into the settings at once, without waiting for OK. EnableAreas decides which
// areas can be chosen and runs again after the print window changes. RunPrintWindowDialog serves
// both the button and the automatic opening after a pick; it may end the sheet, so its result must
// be checked before more work on the controls.
constexpr char kScaleChars[] = "0123456789.";
// An origin may be negative; the scale's set above has no minus sign.
constexpr char kOriginChars[] = "0123456789.-";
// At least six characters with three decimals: 100 shows as "100.000", 2.5 as " 2.500" with a
// leading space.
constexpr char kScaleFormat[] = "%6.3f";
// An extents corner at this magnitude or beyond is the empty marker.
constexpr double kPlotSettingsDlgEmptyExtents = 1.6999998e200;
// The radio buttons of the areas 0 to 3.
constexpr int kAreaItems[4] = {IDC_PLOT_AREA_SCREEN, IDC_PLOT_AREA_EXTENTS, IDC_PLOT_AREA_LIMITS, IDC_PLOT_AREA_WINDOW};

// The scale as "%6.3f", unlike the trimmed numbers of the other edits.
void ShowScale(CWnd* dialog, double scale) {
  char text[400];
  std::snprintf(text, sizeof text, kScaleFormat, scale);
  ::SetDlgItemTextA(dialog->m_hWnd, IDC_PLOT_SCALE, text);
}

// The tolerance grows with `a`: about 0.0001 at 1000. The added 1 keeps it at 1e-7 near zero,
// where a purely relative one would vanish.
bool Differs(double a, double b) { return std::fabs(a - b) > (std::fabs(a) + 1) * 1e-7; }

// Without object settings a static spare stands in, so m_print is never null and stays valid; what
// is stored there does not reach any object settings.
CPrintSettings& PrintSettings() {
  static CPrintSettings spare;
  return g_objectSettings ? g_objectSettings->m_print : spare;
}

}  // namespace

BEGIN_MESSAGE_MAP(CPlotSettingsDlg, CBaseDialog)
ON_BN_CLICKED(IDC_PLOT_FIT, OnFitToPaper)
ON_BN_CLICKED(IDC_PLOT_PICK_WINDOW, OnPickWindow)
ON_BN_CLICKED(IDC_PLOT_PENS, OnPenWidths)
ON_BN_CLICKED(IDC_PLOT_PREVIEW, OnPreview)
ON_BN_CLICKED(ID_FILE_PRINT_SETUP, OnPrintSetup)
END_MESSAGE_MAP()

CPlotSettingsDlg::CPlotSettingsDlg(CDrawingWnd* window)
    : CBaseDialog(window, IDD_PLOT_SETTINGS), m_window(window), m_print(&PrintSettings()) {}

BOOL CPlotSettingsDlg::OnInitDialog() {
  CBaseDialog::OnInitDialog();
  m_scaleEdit.SubclassWithChars(this, IDC_PLOT_SCALE, kScaleChars);
  m_originXEdit.SubclassWithChars(this, IDC_PLOT_ORIGIN_X, kOriginChars);
  m_originYEdit.SubclassWithChars(this, IDC_PLOT_ORIGIN_Y, kOriginChars);
  // Remembered apart from the edit, so that OnFitToPaper can show it again when fitting is
  // switched off.
  m_scale = m_print->m_scale;
  if (m_print->m_fitToPaper) {
    ::CheckDlgButton(m_hWnd, IDC_PLOT_FIT, BST_CHECKED);
    EnableDlgItem(this, IDC_PLOT_SCALE, 0);
  }
  // Filled texts are the choice when there are no object settings.
  const BYTE filled = g_objectSettings ? g_objectSettings->m_drafting.m_filledPrintFonts : 1;
  ::CheckRadioButton(m_hWnd, IDC_PLOT_FILLED, IDC_PLOT_HOLLOW, filled ? IDC_PLOT_FILLED : IDC_PLOT_HOLLOW);
  SetDlgItemDouble(this, IDC_PLOT_ORIGIN_X, m_print->m_originX);
  SetDlgItemDouble(this, IDC_PLOT_ORIGIN_Y, m_print->m_originY);
  ShowScale(this, m_scale);
  // False means the sheet has already been ended, by a new pick or a cancel, so the areas are left
  // alone.
  if (m_windowPicked && !RunPrintWindowDialog()) return TRUE;
  EnableAreas();
  return TRUE;
}

void CPlotSettingsDlg::EnableAreas() {
  const Box2D* extents = m_window ? &m_window->m_extents : nullptr;
  // One corner value at the empty marker is enough to count the extents as missing; so does a
  // sheet without a window.
  const bool hasExtents = extents && std::fabs(extents->minX) < kPlotSettingsDlgEmptyExtents &&
                          std::fabs(extents->minY) < kPlotSettingsDlgEmptyExtents &&
                          std::fabs(extents->maxX) < kPlotSettingsDlgEmptyExtents &&
                          std::fabs(extents->maxY) < kPlotSettingsDlgEmptyExtents;
  const double* w = m_print->m_window;
  // The corners are x, y, x, y. A window without width or without height counts as none, and so do
  // four zeros, which a cancelled automatic dialog leaves behind.
  const bool hasWindow = Differs(w[0], w[2]) && Differs(w[1], w[3]);
  EnableDlgItem(this, IDC_PLOT_AREA_EXTENTS, hasExtents ? 1 : 0);
  EnableDlgItem(this, IDC_PLOT_AREA_WINDOW, hasWindow ? 1 : 0);
  int32_t area = m_print->m_area;
  // The fallback is written to the settings too: with area 3 stored and no print window, area 0 is
  // both stored and checked.
  if (area < 0 || area > 3 || (area == 1 && !hasExtents) || (area == 3 && !hasWindow)) area = 0;
  m_print->m_area = area;
  ::CheckRadioButton(m_hWnd, kAreaItems[0], kAreaItems[3], 0);
  for (int item : kAreaItems) ::CheckDlgButton(m_hWnd, item, BST_UNCHECKED);
  ::CheckDlgButton(m_hWnd, kAreaItems[area], BST_CHECKED);
}

void CPlotSettingsDlg::OnFitToPaper() {
  const bool fit = ::IsDlgButtonChecked(m_hWnd, IDC_PLOT_FIT) == BST_CHECKED;
  m_print->m_fitToPaper = fit ? 1 : 0;
  EnableDlgItem(this, IDC_PLOT_SCALE, fit ? 0 : 1);
  if (!fit) ShowScale(this, m_scale);
}

// Opens the print window dialog on the settings' own corners and turns its result into the sheet's
// next step: OK stays here, a pick ends the sheet so that the drawing can be reached, and a cancel
// depends on who opened it.
bool CPlotSettingsDlg::RunPrintWindowDialog() {
  // Read before the dialog runs, since OK clears the flag and later openings then count as the
  // user's own.
  const bool automatic = m_windowPicked != 0;
  CPrintWindowDlg dialog(this, m_print->m_window);
  const INT_PTR result = DoModalRefocus(dialog);
  if (result == IDOK) {
    m_windowPicked = 0;
    // The corners may have changed, so the window area may have become available or lost.
    EnableAreas();
    return true;
  }
  if (result == IDC_PRINT_WINDOW_PICK) {
    EndDialog(RESULT_PICK_WINDOW);
    return false;
  }
  if (automatic) {
    // Clears the picked corners, so that EnableAreas finds no print window next time.
    for (double& corner : m_print->m_window) corner = 0.0;
    EndDialog(IDCANCEL);
    return false;
  }
  return true;
}

void CPlotSettingsDlg::OnPickWindow() { RunPrintWindowDialog(); }

// The pen dialog stores its widths on its own OK, so cancelling this sheet afterwards does not
// undo them.
void CPlotSettingsDlg::OnPenWidths() {
  CPenWidthDlg dialog(this);
  DoModalRefocus(dialog);
}

void CPlotSettingsDlg::OnPrintSetup() {
  if (CWinApp* app = AfxGetApp()) app->OnFilePrintSetup();
}

void CPlotSettingsDlg::OnPreview() {
  // Only the system's default printer is asked for; its records go with the dialog object.
  CPrintDialog printer(FALSE);
  // Without a default printer the sheet stays open and nothing is stored.
  if (!printer.GetDefaults()) {
    ShowMessageByIdFor(m_hWnd, IDS_NO_PRINTER, MB_OK | MB_ICONWARNING);
    return;
  }
  // Leaves through OnOK, so the preview finds the same stored settings as a print would; the
  // caller tells the two apart by PreviewRequested.
  m_previewRequested = true;
  OnOK();
}

void CPlotSettingsDlg::OnOK() {
  if (g_objectSettings)
    g_objectSettings->m_drafting.m_filledPrintFonts = ::IsDlgButtonChecked(m_hWnd, IDC_PLOT_FILLED) == BST_CHECKED;
  GetDlgItemDouble(this, IDC_PLOT_ORIGIN_X, m_print->m_originX, 0);
  GetDlgItemDouble(this, IDC_PLOT_ORIGIN_Y, m_print->m_originY, 0);
  GetDlgItemDouble(this, IDC_PLOT_SCALE, m_print->m_scale, 1);
  for (int32_t area = 0; area < 4; ++area)
    if (::IsDlgButtonChecked(m_hWnd, kAreaItems[area]) == BST_CHECKED) m_print->m_area = area;
  EndDialog(IDOK);
}
