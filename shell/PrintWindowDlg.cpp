// The print window dialog: four number edits for the corners, kept when typed as zero, and the way back to picking.
#include "shell/PrintWindowDlg.h"

#include "resources/shared.h"
#include "resources/shell.h"
#include "ui/DialogItems.h"

namespace {

constexpr int kCornerItems[4] = {IDC_PRINT_WINDOW_X1, IDC_PRINT_WINDOW_Y1, IDC_PRINT_WINDOW_X2, IDC_PRINT_WINDOW_Y2};
constexpr char kNumberChars[] = "0123456789.-";

}  // namespace

BEGIN_MESSAGE_MAP(CPrintWindowDlg, CBaseDialog)
ON_BN_CLICKED(IDC_PRINT_WINDOW_PICK, OnPick)
END_MESSAGE_MAP()

CPrintWindowDlg::CPrintWindowDlg(CWnd* parent, double (&corners)[4])
    : CBaseDialog(parent, IDD_PRINT_WINDOW), m_corners(corners) {}

BOOL CPrintWindowDlg::OnInitDialog() {
  CBaseDialog::OnInitDialog();
  for (int i = 0; i < 4; ++i) {
    m_edits[i].SubclassWithChars(this, kCornerItems[i], kNumberChars);
    SetDlgItemDouble(this, kCornerItems[i], m_corners[i]);
  }
  return TRUE;
}

void CPrintWindowDlg::OnOK() {
  // A corner typed as zero keeps its old value.
  for (int i = 0; i < 4; ++i) GetDlgItemDouble(this, kCornerItems[i], m_corners[i], 1);
  EndDialog(IDOK);
}

void CPrintWindowDlg::OnPick() { EndDialog(IDC_PRINT_WINDOW_PICK); }
