// CPrintingDialog: the modeless box of a print job in progress and the message pumping between its pages.
#include "platform/framework/PrintingDialog.h"

#include <string>

#include "platform/windowing/DialogTemplateWriter.h"

// Shows a modeless box while a job prints: Create builds the dialog template in memory and
// disables the parent, SetPage rewrites the page line, and KeepPrinting pumps the thread's
// messages. Cancelling only sets m_bCancelled, which the caller learns from KeepPrinting or
// IsCancelled. The destructor also goes through DestroyWindow, so a parent disabled by Create is
// enabled again.
CPrintingDialog::CPrintingDialog() = default;

CPrintingDialog::~CPrintingDialog() {
  if (m_hWnd) DestroyWindow();
}

BOOL CPrintingDialog::Create(CWnd* pParent, LPCTSTR lpszDocument, LPCTSTR lpszPrinter) {
  m_template = std::make_unique<orv::platform::DialogTemplateWriter>(
      DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 180, 74, "Yazdırılıyor");
  m_template
      ->Item("Static", lpszDocument ? lpszDocument : "", AFX_IDC_PRINT_DOCNAME, WS_VISIBLE | SS_CENTER | SS_NOPREFIX, 8,
             8, 164, 9)
      .Item("Static", std::string(lpszPrinter ? lpszPrinter : "") + " yazıcısına gönderiliyor",
            AFX_IDC_PRINT_PRINTERNAME, WS_VISIBLE | SS_CENTER | SS_NOPREFIX, 8, 20, 164, 9)
      .Item("Static", "", AFX_IDC_PRINT_PAGENUM, WS_VISIBLE | SS_CENTER, 8, 32, 164, 9)
      .Item("Button", "İptal", IDCANCEL, WS_VISIBLE | BS_DEFPUSHBUTTON | WS_TABSTOP, 65, 50, 50, 14);
  m_bCancelled = FALSE;
  if (!CreateIndirect(m_template->Get(), pParent)) return FALSE;
  // Only a parent that was enabled is disabled and remembered; one that something else had
  // disabled stays so when the box goes.
  if (pParent && pParent->m_hWnd && pParent->IsWindowEnabled()) {
    pParent->EnableWindow(FALSE);
    m_pDisabled = pParent;
  }
  ShowWindow(SW_SHOW);
  UpdateWindow();
  return TRUE;
}

BOOL CPrintingDialog::DestroyWindow() {
  if (m_pDisabled && m_pDisabled->m_hWnd) m_pDisabled->EnableWindow(TRUE);
  m_pDisabled = nullptr;
  return CDialog::DestroyWindow();
}

CString CPrintingDialog::PageText(UINT nPage) {
  CString text;
  text.Format("Sayfa %u", nPage);
  return text;
}

void CPrintingDialog::SetPage(UINT nPage) {
  if (!m_hWnd) return;
  SetDlgItemText(AFX_IDC_PRINT_PAGENUM, PageText(nPage));
  UpdateWindow();
}

void CPrintingDialog::OnCancel() {
  m_bCancelled = TRUE;
  if (CWnd* button = GetDlgItem(IDCANCEL)) button->EnableWindow(FALSE);
}

BOOL CPrintingDialog::KeepPrinting() {
  MSG msg;
  // The flag is tested before each message is taken, so once Cancel has been handled the rest of
  // the queue waits for a later loop.
  while (!m_bCancelled && ::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      ::PostQuitMessage(static_cast<int>(msg.wParam));
      return FALSE;
    }
    // A message that IsDialogMessage took has been processed already; dispatching it as well would
    // handle it twice.
    if (m_hWnd && ::IsDialogMessageA(m_hWnd, &msg)) continue;
    ::TranslateMessage(&msg);
    ::DispatchMessageA(&msg);
  }
  return !m_bCancelled;
}
