// The base of the program's dialogs, and the call through which every modal dialog and sheet runs.
#include "ui/BaseDialog.h"

#include <cstdlib>

#include "foundation/ShellServices.h"
#include "ui/DialogItems.h"

// Centres a dialog on the screen as it opens, and hands the keyboard back to an MDI child after a
// modal run.
IMPLEMENT_DYNAMIC(CBaseDialog, CDialog)

BEGIN_MESSAGE_MAP(CBaseDialog, CDialog)
ON_WM_VSCROLL()
END_MESSAGE_MAP()

CBaseDialog::CBaseDialog(CWnd* parent, UINT templateId)
    : CDialog(templateId, parent), m_parent(parent), m_templateId(templateId) {}

CBaseDialog::~CBaseDialog() = default;

BOOL CBaseDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  WINDOWPLACEMENT placement = {};
  placement.length = sizeof placement;
  GetWindowPlacement(&placement);
  const int width = std::abs(placement.rcNormalPosition.right - placement.rcNormalPosition.left);
  const int height = std::abs(placement.rcNormalPosition.bottom - placement.rcNormalPosition.top);
  // The screen metrics describe the primary monitor. A 400 by 300 dialog on a 1024 by 768 screen
  // goes to x = 312 and y = 234 - 10 = 224.
  const int x = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
  const int y = (GetSystemMetrics(SM_CYSCREEN) - height) / 2 - 10;
  SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  return TRUE;
}

BOOL CBaseDialog::CreateModeless() { return CDialog::Create(m_templateId, m_parent); }

void CBaseDialog::OnVScroll(UINT code, UINT position, CScrollBar* bar) { OnVScrollStep(this, code, position, bar); }

void RefocusLastActiveChild() {
  // A window handle can outlast its window, so IsWindow is asked before the focus moves.
  const HWND child = ShellServices().LastActiveMdiChild();
  if (child && IsWindow(child)) SetFocus(child);
}
