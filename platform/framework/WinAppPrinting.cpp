// CWinApp's printer: the records of the printer the program prints on, and the printer set-up command.
#include "platform/framework/PrintDialog.h"
#include "platform/framework/WinApp.h"
#include "platform/windowing/GlobalMemory.h"

void CWinApp::SelectPrinter(HGLOBAL hDevNames, HGLOBAL hDevMode, BOOL bFreeOld) {
  if (bFreeOld) {
    if (m_hDevNames && m_hDevNames != hDevNames) ::GlobalFree(m_hDevNames);
    if (m_hDevMode && m_hDevMode != hDevMode) ::GlobalFree(m_hDevMode);
  }
  m_hDevNames = hDevNames;
  m_hDevMode = hDevMode;
}

BOOL CWinApp::GetPrinterDeviceDefaults(PRINTDLGA* pPrintDlg) {
  if (!m_hDevNames) {
    CPrintDialog defaults(FALSE);
    if (defaults.GetDefaults()) {
      SelectPrinter(defaults.m_pd.hDevNames, defaults.m_pd.hDevMode, FALSE);
      defaults.m_pd.hDevNames = nullptr;
      defaults.m_pd.hDevMode = nullptr;
    }
  }
  if (!m_hDevNames) return FALSE;
  if (pPrintDlg) {
    pPrintDlg->hDevNames = m_hDevNames;
    pPrintDlg->hDevMode = m_hDevMode;
  }
  return TRUE;
}

// The dialog starts from the application's printer; what it leaves in its records (the new choice after OK, the
// same records after Cancel) stays the application's.
INT_PTR CWinApp::DoPrintDialog(CPrintDialog* pPD) {
  if (!pPD) return IDCANCEL;
  GetPrinterDeviceDefaults(nullptr);
  pPD->m_pd.hDevNames = m_hDevNames;
  pPD->m_pd.hDevMode = m_hDevMode;
  const INT_PTR result = pPD->DoModal();
  SelectPrinter(pPD->m_pd.hDevNames, pPD->m_pd.hDevMode, FALSE);
  return result;
}

void CWinApp::OnFilePrintSetup() {
  CPrintDialog setup(TRUE);
  DoPrintDialog(&setup);
}
