// "İlkel Obje Ayarları": the colour, line type and line thickness of new lines, arcs and circles.
#include "shell/PrimitiveSettingsDlg.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "model/ModelHelpers.h"
#include "model/ObjectSettings.h"
#include "resources/shell.h"

namespace {

// Carries the drafting settings of the shared g_objectSettings into a colour button and two
// combos, and back again on OK. Nothing is stored before OnOK, so a cancelled dialog leaves the
// settings as they were. Without object settings the dialog ends itself with IDCANCEL as it opens.
constexpr int kThickest = 30;

}  // namespace

CPrimitiveSettingsDlg::CPrimitiveSettingsDlg(CWnd* parent) : CBaseDialog(parent, IDD_PRIMITIVE_SETTINGS) {}

BOOL CPrimitiveSettingsDlg::OnInitDialog() {
  CBaseDialog::OnInitDialog();
  if (!g_objectSettings) {
    EndDialog(IDCANCEL);
    return TRUE;
  }
  const CDraftingSettings& drafting = g_objectSettings->m_drafting;
  m_colour.Attach(this, IDC_PRIMITIVE_COLOUR);
  m_colour.SetColorIndex(drafting.m_color);
  HWND lineTypes = ::GetDlgItem(m_hWnd, IDC_PRIMITIVE_LINE_TYPE);
  // The combo must hold its entries before the current line type can be searched for; the -1 below
  // starts that search at the top.
  FillLineTypeCombo(lineTypes);
  ::SendMessageA(lineTypes, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(drafting.m_lineType));
  HWND thickness = ::GetDlgItem(m_hWnd, IDC_PRIMITIVE_THICKNESS);
  char text[16];
  for (int i = 1; i <= kThickest; ++i) {
    std::snprintf(text, sizeof text, "%i", i);
    ::SendMessageA(thickness, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
  }
  // A thickness outside the list leaves the combo without a selection.
  std::snprintf(text, sizeof text, "%i", drafting.m_lineThickness);
  // The exact search compares whole entries, so a thickness of 3 does not stop at 30. With no
  // match it gives -1, which CB_SETCURSEL takes as a request to clear the selection.
  const LRESULT at =
      ::SendMessageA(thickness, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text));
  ::SendMessageA(thickness, CB_SETCURSEL, static_cast<WPARAM>(at), 0);
  return TRUE;
}

void CPrimitiveSettingsDlg::OnOK() {
  if (g_objectSettings) {
    CDraftingSettings& drafting = g_objectSettings->m_drafting;
    drafting.m_color = m_colour.GetColorIndex();
    // The buffer has the size of the setting and starts zeroed, so the copy below overwrites the
    // whole field and leaves no tail of a longer old name.
    char lineType[sizeof drafting.m_lineType] = {};
    ::GetDlgItemTextA(m_hWnd, IDC_PRIMITIVE_LINE_TYPE, lineType, sizeof lineType);
    std::memcpy(drafting.m_lineType, lineType, sizeof lineType);
    char thickness[10] = {};
    ::GetDlgItemTextA(m_hWnd, IDC_PRIMITIVE_THICKNESS, thickness, sizeof thickness);
    drafting.m_lineThickness = static_cast<int32_t>(std::strtol(thickness, nullptr, 10));
  }
  CBaseDialog::OnOK();
}
