// "Pafta Sınırı Ayarları": the sheet border's margins and colours in the detail-drawing settings.
#include "drawings/SheetBorderDlg.h"

#include "model/DesignSettings.h"
#include "platform/framework.h"
#include "resources/drawings.h"
#include "ui/DialogItems.h"

namespace {

// The order must match the margins in SheetBorderMargin, since one index serves both.
const int kSheetBorderItems[4] = {IDC_SHEET_BORDER_TOP, IDC_SHEET_BORDER_BOTTOM, IDC_SHEET_BORDER_LEFT,
                                  IDC_SHEET_BORDER_RIGHT};

// Returns a pointer into the settings themselves, so writing through it changes them at once. i
// must be 0 to 3.
double* SheetBorderMargin(CDetailDrawingSettings& settings, int i) {
  double* margins[4] = {&settings.m_borderTop, &settings.m_borderBottom, &settings.m_borderLeft,
                        &settings.m_borderRight};
  return margins[i];
}

}  // namespace

CSheetBorderDlg::CSheetBorderDlg(CWnd* parent) : CBaseDialog(parent, IDD_SHEET_BORDER) {}

BOOL CSheetBorderDlg::OnInitDialog() {
  CBaseDialog::OnInitDialog();
  // The settings must exist before the dialog opens; the fields are filled from them, and nothing
  // is written back until OnOK.
  CDetailDrawingSettings& settings = g_designSettings->m_detailDrawing;
  for (int i = 0; i < 4; ++i) {
    // No sign: a margin never reaches into the drawing.
    m_margins[i].SubclassWithChars(this, kSheetBorderItems[i], "0123456789.");
    SetDlgItemDouble(this, kSheetBorderItems[i], *SheetBorderMargin(settings, i));
  }
  // The button is attached to its control before it is given a colour.
  m_textColor.Attach(this, IDC_SHEET_BORDER_TEXT_COLOR);
  m_textColor.SetColorIndex(settings.m_borderTextColor);
  m_frameColor.Attach(this, IDC_SHEET_BORDER_FRAME_COLOR);
  m_frameColor.SetColorIndex(settings.m_borderFrameColor);
  return TRUE;
}

// Writes straight into the shared settings, with no copy in between.
void CSheetBorderDlg::OnOK() {
  CDetailDrawingSettings& settings = g_designSettings->m_detailDrawing;
  for (int i = 0; i < 4; ++i) GetDlgItemDouble(this, kSheetBorderItems[i], *SheetBorderMargin(settings, i), 0);
  settings.m_borderTextColor = m_textColor.GetColorIndex();
  settings.m_borderFrameColor = m_frameColor.GetColorIndex();
  // The base call comes last, when the fields and colours have already been read.
  CBaseDialog::OnOK();
}
