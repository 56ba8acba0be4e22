// "Çizim Sınırları Ayarları": the corners of the visible area of the active drawing window, set anew for that
// window or for every drawing window of the project.
#include "drafting/DrawingLimitsDlg.h"

#include "model/ObjectSettings.h"
#include "model/Project.h"
#include "resources/drafting.h"
#include "shell/DrawingWnd.h"
#include "ui/DialogItems.h"

namespace {
constexpr int kEdits[4] = {IDC_LIMITS_LEFT, IDC_LIMITS_BOTTOM, IDC_LIMITS_RIGHT, IDC_LIMITS_TOP};
}  // namespace

CDrawingLimitsDlg::CDrawingLimitsDlg(CDrawingWnd* parent) : CBaseDialog(parent, IDD_DRAWING_LIMITS), m_window(parent) {}

void CDrawingLimitsDlg::DoDataExchange(CDataExchange* exchange) {
  CBaseDialog::DoDataExchange(exchange);
  if (g_objectSettings)
    DDXCheckByte(exchange, IDC_LIMITS_ALL_WINDOWS, g_objectSettings->m_drafting.m_limitsToAllWindows);
}

BOOL CDrawingLimitsDlg::OnInitDialog() {
  CBaseDialog::OnInitDialog();
  for (int i = 0; i < 4; ++i) {
    m_edits[i].SubclassWithChars(this, kEdits[i], "0123456789.-");
    if (m_window) SetDlgItemDouble(this, kEdits[i], m_window->m_viewWindow[static_cast<size_t>(i)]);
  }
  return TRUE;
}

void CDrawingLimitsDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  if (!g_objectSettings) {
    CBaseDialog::OnOK();
    return;
  }
  CDraftingSettings& drafting = g_objectSettings->m_drafting;
  // A zero typed is a zero limit: nothing keeps the previous value.
  for (int i = 0; i < 4; ++i) GetDlgItemDouble(this, kEdits[i], drafting.m_limits[i], 0);
  const double* l = drafting.m_limits;
  CProject* project = GetOpenProject();
  if (drafting.m_limitsToAllWindows && project) {
    for (int32_t i = 0; i < project->GetWindowCount(); ++i)
      if (CDrawingWnd* window = project->GetWindow(i)) {
        window->SetViewWindow(l[0], l[1], l[2], l[3]);
        window->RegenerateAll();
      }
  } else if (m_window) {
    m_window->SetViewWindow(l[0], l[1], l[2], l[3]);
  }
  CBaseDialog::OnOK();
}
