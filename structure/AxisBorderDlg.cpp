// "Aks Sınırı Ayarları": the four margins by which the building contour's box widens into the axis boundary.
#include "structure/AxisBorderDlg.h"

#include <array>
#include <cmath>

#include "foundation/GeometryRecords.h"
#include "model/UndoRecords.h"
#include "resources/structure.h"
#include "shell/DrawingWnd.h"
#include "ui/DialogItems.h"

namespace {

// The edits in the order of the window's margins: left, right, top, bottom.
const int kMarginItems[4] = {IDC_AXIS_BORDER_LEFT, IDC_AXIS_BORDER_RIGHT, IDC_AXIS_BORDER_TOP, IDC_AXIS_BORDER_BOTTOM};

}  // namespace

CAxisBorderDlg::CAxisBorderDlg(CDrawingWnd* window) : CBaseDialog(window, IDD_AXIS_BORDER), m_window(window) {}

BOOL CAxisBorderDlg::OnInitDialog() {
  CBaseDialog::OnInitDialog();
  for (size_t i = 0; i < 4; ++i) {
    // No sign: a margin only widens the boundary.
    m_edits[i].SubclassWithChars(this, kMarginItems[i], "0123456789.");
    SetDlgItemDouble(this, kMarginItems[i], m_window->m_margins[i]);
  }
  return TRUE;
}

void CAxisBorderDlg::OnOK() {
  const std::array<double, 4> old = m_window->m_margins;
  for (size_t i = 0; i < 4; ++i) GetDlgItemDouble(this, kMarginItems[i], m_window->m_margins[i], 0);
  m_window->ComputeLimits();
  bool changed = false;
  for (size_t i = 0; i < 4; ++i) changed = changed || std::fabs(m_window->m_margins[i] - old[i]) > tol(old[i]);
  if (changed) {
    m_window->TruncateRedo();
    m_window->PushUndo(new CUndoAxisBorder(old));
    m_window->RegenerateAll();
  }
  CBaseDialog::OnOK();
}
