// "Betonarme Aksı Tipi": a design strip's bar type, working shape and valid width.
#include "placement/RcAxisTypeDlg.h"

#include <iterator>

#include "resources/placement.h"
#include "structure/Slab.h"
#include "ui/DialogItems.h"

namespace {

// The position in the array is the value stored in the strip: 0 is straight and bent, 1 bottom, 2
// cantilever, 3 top. Reordering the entries would change the meaning of stored values.
const int kBarTypeButtons[] = {IDC_RC_AXIS_BAR_STRAIGHT_BENT, IDC_RC_AXIS_BAR_BOTTOM, IDC_RC_AXIS_BAR_CANTILEVER,
                               IDC_RC_AXIS_BAR_TOP};
// Indexed by the stored working shape in the same way, from 0 for undefined to 4 for one-way long.
const int kShapeButtons[] = {IDC_RC_AXIS_SHAPE_UNDEFINED, IDC_RC_AXIS_SHAPE_TWO_WAY_SHORT,
                             IDC_RC_AXIS_SHAPE_ONE_WAY_SHORT, IDC_RC_AXIS_SHAPE_TWO_WAY_LONG,
                             IDC_RC_AXIS_SHAPE_ONE_WAY_LONG};

template <size_t N>
void CheckValue(HWND dialog, const int (&buttons)[N], int32_t value) {
  // Every button is set or cleared, so at most one ends up checked. A value outside 0 to N-1
  // leaves them all clear.
  for (size_t i = 0; i < N; ++i)
    ::CheckDlgButton(dialog, buttons[i], static_cast<int32_t>(i) == value ? BST_CHECKED : BST_UNCHECKED);
}

// The value of the checked button; the old value when none is checked.
template <size_t N>
int32_t CheckedValue(HWND dialog, const int (&buttons)[N], int32_t old) {
  for (size_t i = 0; i < N; ++i)
    if (::IsDlgButtonChecked(dialog, buttons[i]) == BST_CHECKED) return static_cast<int32_t>(i);
  // With no button checked the strip keeps its value, so one that matched no button survives OK
  // unchanged.
  return old;
}

}  // namespace

CRcAxisTypeDlg::CRcAxisTypeDlg(CWnd* parent, CSlabStrip* strip)
    : CBaseDialog(parent, IDD_RC_AXIS_TYPE), m_strip(strip) {}

BOOL CRcAxisTypeDlg::OnInitDialog() {
  CBaseDialog::OnInitDialog();
  // Without a strip the dialog still opens, with its fields unfilled; OnOK has the matching test.
  if (!m_strip) return TRUE;
  CheckValue(m_hWnd, kBarTypeButtons, m_strip->GetBarType());
  CheckValue(m_hWnd, kShapeButtons, m_strip->GetWorkingShape());
  // The filter limits which characters can be typed, not their order, so the text may still not be
  // a number.
  m_width.SubclassWithChars(this, IDC_RC_AXIS_WIDTH, "0123456789.-");
  SetDlgItemDouble(this, IDC_RC_AXIS_WIDTH, m_strip->GetValidWidth());
  return TRUE;
}

void CRcAxisTypeDlg::OnOK() {
  if (!m_strip) {
    EndDialog(IDOK);
    return;
  }
  m_strip->SetBarType(CheckedValue(m_hWnd, kBarTypeButtons, m_strip->GetBarType()));
  m_strip->SetWorkingShape(CheckedValue(m_hWnd, kShapeButtons, m_strip->GetWorkingShape()));
  // Starts from the strip's present width, so the variable has a value before the field is read.
  double width = m_strip->GetValidWidth();
  GetDlgItemDouble(this, IDC_RC_AXIS_WIDTH, width, 0);
  m_strip->SetValidWidth(width);
  EndDialog(IDOK);
}
