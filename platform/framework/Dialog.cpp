// CDialog: template dialogs attached to the framework at WM_INITDIALOG, modal and modeless.
#include "platform/framework/Dialog.h"

#include "platform/framework/WinApp.h"

// Creates dialogs from templates and ties each window to its CDialog. DoModal, Create and
// CreateIndirect pass the object as the creation parameter; AfxDlgProc gets it with WM_INITDIALOG,
// subclasses the window and calls OnInitDialog, which fills the controls. Later commands arrive
// through the message map, where OnOK reads the controls back before closing and OnCancel closes
// without reading.
IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_COMMAND(IDOK, OnOK)
ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  (void)wParam;
  // FALSE leaves a message to the default dialog handling. Some, such as WM_SETFONT, arrive before
  // WM_INITDIALOG, when no object is attached yet.
  if (message != WM_INITDIALOG) return FALSE;
  auto* dialog = reinterpret_cast<CDialog*>(lParam);
  if (!dialog) return TRUE;
  // The dialog class keeps its own procedure as the super procedure, so DefWindowProc reaches DefDlgProc.
  if (CWnd::FromHandlePermanent(hWnd) != dialog) dialog->SubclassWindow(hWnd);
  // The window is attached by now, which UpdateData needs to find the controls. TRUE lets the
  // system set the first focus; an override that sets it itself returns FALSE.
  return dialog->OnInitDialog();
}

namespace {
BOOL PreTranslateInModalLoop(HWND dialog, MSG* msg) { return CWnd::WalkPreTranslateTree(dialog, msg); }
}  // namespace

void AfxInstallModalMessageFilter() { orv::platform::SetModalMessageFilter(&PreTranslateInModalLoop); }

CDialog::CDialog() = default;

// MAKEINTRESOURCE stores the number in the pointer, so m_lpszTemplateName isn't always a readable
// string.
CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_lpszTemplateName(MAKEINTRESOURCE(nIDTemplate)), m_nIDHelp(nIDTemplate), m_pParentWnd(pParentWnd) {}

CDialog::CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
    : m_lpszTemplateName(lpszTemplateName), m_pParentWnd(pParentWnd) {}

// The derived part is already gone here, so messages sent during destruction no longer reach its
// overrides.
CDialog::~CDialog() {
  if (m_hWnd && ::IsWindow(m_hWnd)) DestroyWindow();
}

// Only the pointer is kept: the template must stay valid until DoModal, which prefers it to a
// template name.
BOOL CDialog::InitModalIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd) {
  m_lpDialogTemplate = lpDialogTemplate;
  m_pParentWnd = pParentWnd;
  return lpDialogTemplate != nullptr;
}

INT_PTR CDialog::DoModal() {
  // Without a parent the active window becomes the owner, so it is disabled while the dialog runs.
  HWND owner = m_pParentWnd ? m_pParentWnd->GetSafeHwnd() : ::GetActiveWindow();
  const LPARAM self = reinterpret_cast<LPARAM>(this);
  INT_PTR result = -1;
  AfxInstallModalMessageFilter();
  if (m_lpDialogTemplate) {
    result = ::DialogBoxIndirectParamA(AfxGetResourceHandle(), m_lpDialogTemplate, owner, &AfxDlgProc, self);
  } else if (m_lpszTemplateName) {
    result = ::DialogBoxParamA(AfxGetResourceHandle(), m_lpszTemplateName, owner, &AfxDlgProc, self);
  }
  // DialogBox destroyed the window; a detach left over from a failed creation is harmless.
  if (m_hWnd && !::IsWindow(m_hWnd)) Detach();
  return result;
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) { return Create(MAKEINTRESOURCE(nIDTemplate), pParentWnd); }

// A null parent keeps the one given earlier. OnInitDialog has already run when this returns, and
// the object must outlive the window attached to it.
BOOL CDialog::Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd) {
  m_lpszTemplateName = lpszTemplateName;
  if (pParentWnd) m_pParentWnd = pParentWnd;
  HWND parent = m_pParentWnd ? m_pParentWnd->GetSafeHwnd() : nullptr;
  HWND hWnd = ::CreateDialogParamA(AfxGetResourceHandle(), lpszTemplateName, parent, &AfxDlgProc,
                                   reinterpret_cast<LPARAM>(this));
  return hWnd != nullptr;
}

BOOL CDialog::CreateIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd) {
  if (pParentWnd) m_pParentWnd = pParentWnd;
  HWND parent = m_pParentWnd ? m_pParentWnd->GetSafeHwnd() : nullptr;
  HWND hWnd = ::CreateDialogIndirectParamA(AfxGetResourceHandle(), lpDialogTemplate, parent, &AfxDlgProc,
                                           reinterpret_cast<LPARAM>(this));
  return hWnd != nullptr;
}

// Ends a modal loop. A modeless dialog is closed with DestroyWindow instead, so its class should
// override OnOK and OnCancel.
void CDialog::EndDialog(int nResult) {
  if (!m_hWnd) return;
  ::EndDialog(m_hWnd, nResult);
}

BOOL CDialog::OnInitDialog() {
  UpdateData(FALSE);
  return TRUE;
}

void CDialog::OnOK() {
  // A failed field keeps the dialog open for correction.
  if (!UpdateData(TRUE)) return;
  EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

// IsDialogMessage dispatches what it handles, so TRUE is needed to keep the caller from
// dispatching the key twice.
BOOL CDialog::PreTranslateMessage(MSG* pMsg) {
  if (CWnd::PreTranslateMessage(pMsg)) return TRUE;
  // A modeless dialog's keyboard: the modal loop does this itself.
  if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST && ::IsDialogMessageA(m_hWnd, pMsg)) return TRUE;
  return FALSE;
}
