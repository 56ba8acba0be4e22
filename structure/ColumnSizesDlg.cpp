// "Kolon Boyutları": the new sizes of the selected columns, as absolute or relative centimetres, or their reversal.
#include "structure/ColumnSizesDlg.h"

#include "model/AnalysisGuard.h"
#include "resources/shared.h"
#include "resources/structure.h"

namespace {
// The order must match the texts array in OnOK, which pairs entry i with m_longSide, m_shortSide
// and m_radius.
constexpr int kEdits[3] = {IDC_COLUMN_SIZES_LONG, IDC_COLUMN_SIZES_SHORT, IDC_COLUMN_SIZES_RADIUS};
}  // namespace

BEGIN_MESSAGE_MAP(CColumnSizesDlg, CBaseDialog)
ON_BN_CLICKED(IDC_COLUMN_SIZES_REVERSE, OnReverseClicked)
END_MESSAGE_MAP()

CColumnSizesDlg::CColumnSizesDlg(CWnd* parent) : CBaseDialog(parent, IDD_COLUMN_SIZES) {}

BOOL CColumnSizesDlg::OnInitDialog() {
  CBaseDialog::OnInitDialog();
  for (int i = 0; i < 3; ++i) {
    m_edits[i].SubclassWithChars(this, kEdits[i], "0123456789+-.");
    ::SetDlgItemTextA(m_hWnd, kEdits[i], "+0");
  }
  ::CheckDlgButton(m_hWnd, IDC_COLUMN_SIZES_REVERSE, BST_UNCHECKED);
  ::CheckDlgButton(m_hWnd, IDC_COLUMN_SIZES_ALL_STOREYS, BST_UNCHECKED);
  return TRUE;
}

void CColumnSizesDlg::OnReverseClicked() {
  const bool reverse = ::IsDlgButtonChecked(m_hWnd, IDC_COLUMN_SIZES_REVERSE) == BST_CHECKED;
  // Greyed edits keep their text, so OnOK still reads sizes during a reversal; the caller has to
  // look at m_reverse first.
  for (int item : kEdits) ::EnableWindow(::GetDlgItem(m_hWnd, item), reverse ? FALSE : TRUE);
}

// The texts are stored as typed, without parsing or a range check. If the user declines the
// confirmation, the method returns before the base OnOK and the dialog stays open, with the texts
// and m_reverse already overwritten but m_allStoreys not.
void CColumnSizesDlg::OnOK() {
  char* texts[3] = {m_longSide, m_shortSide, m_radius};
  for (int i = 0; i < 3; ++i) ::GetDlgItemTextA(m_hWnd, kEdits[i], texts[i], TEXT_SIZE - 1);
  m_reverse = ::IsDlgButtonChecked(m_hWnd, IDC_COLUMN_SIZES_REVERSE) == BST_CHECKED;
  // Reversing the sections invalidates what the analysis found for them.
  if (m_reverse && !ConfirmInvalidateAnalysis(m_hWnd)) return;
  m_allStoreys = ::IsDlgButtonChecked(m_hWnd, IDC_COLUMN_SIZES_ALL_STOREYS) == BST_CHECKED;
  CBaseDialog::OnOK();
}
