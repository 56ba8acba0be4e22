// CPrintDialog: runs PrintDlg and reads the printer records it returns.
#include "platform/framework/PrintDialog.h"

#include "platform/framework/WinApp.h"
#include "platform/graphics/Gdi.h"
#include "platform/windowing/GlobalMemory.h"

// Wraps one PRINTDLGA record, which the constructor fills and DoModal or GetDefaults passes to
// PrintDlgA. The call leaves its results in that record, and the getters read the names, settings
// and DC from there. The destructor frees the record's memory handles unless the application holds
// the same ones.
IMPLEMENT_DYNAMIC(CPrintDialog, CDialog)

CPrintDialog::CPrintDialog(BOOL bPrintSetupOnly, DWORD dwFlags, CWnd* pParentWnd) : m_pd(m_pdActual) {
  m_pParentWnd = pParentWnd;
  m_pdActual = PRINTDLGA{};
  m_pd.lStructSize = sizeof m_pd;
  m_pd.Flags = dwFlags | (bPrintSetupOnly ? PD_PRINTSETUP : 0);
  m_pd.nCopies = 1;
  m_pd.nFromPage = 1;
  m_pd.nToPage = 1;
  m_pd.nMinPage = 1;
  m_pd.nMaxPage = 0xFFFF;
}

CPrintDialog::~CPrintDialog() {
  // Records the application keeps (its printer, lent for the dialog) stay with it.
  CWinApp* app = AfxGetApp();
  if (m_pd.hDevMode) {
    ::GlobalUnlock(m_pd.hDevMode);
    if (!app || app->m_hDevMode != m_pd.hDevMode) ::GlobalFree(m_pd.hDevMode);
  }
  if (m_pd.hDevNames && (!app || app->m_hDevNames != m_pd.hDevNames)) ::GlobalFree(m_pd.hDevNames);
}

INT_PTR CPrintDialog::DoModal() {
  m_pd.hwndOwner = m_pParentWnd ? m_pParentWnd->GetSafeHwnd() : ::GetActiveWindow();
  return ::PrintDlgA(&m_pd) ? IDOK : IDCANCEL;
}

BOOL CPrintDialog::GetDefaults() {
  const DWORD flags = m_pd.Flags;
  m_pd.Flags |= PD_RETURNDEFAULT;
  const BOOL ok = ::PrintDlgA(&m_pd);
  // The caller's flags come back without PD_RETURNDEFAULT, so a later DoModal still shows the
  // dialog.
  m_pd.Flags = flags;
  return ok;
}

CString CPrintDialog::NameAt(int which) const {
  if (!m_pd.hDevNames) return CString();
  const auto* names = static_cast<const DEVNAMES*>(::GlobalLock(m_pd.hDevNames));
  if (!names) return CString();
  // DEVNAMES holds offsets in characters from its own start; in the ANSI form one is a byte, so
  // they are added to a char pointer.
  const WORD offset = which == 0 ? names->wDriverOffset : which == 1 ? names->wDeviceOffset : names->wOutputOffset;
  // Copied while the block is locked, since the pointer is not to be used after the unlock.
  CString text(reinterpret_cast<const char*>(names) + offset);
  ::GlobalUnlock(m_pd.hDevNames);
  return text;
}

CString CPrintDialog::GetDriverName() const { return NameAt(0); }
CString CPrintDialog::GetDeviceName() const { return NameAt(1); }
CString CPrintDialog::GetPortName() const { return NameAt(2); }

LPDEVMODE CPrintDialog::GetDevMode() const {
  return m_pd.hDevMode ? static_cast<LPDEVMODE>(::GlobalLock(m_pd.hDevMode)) : nullptr;
}

HDC CPrintDialog::GetPrinterDC() const {
  // A DC the dialog already returned is handed out as it is, so this and m_pd.hDC are then one
  // handle, to be deleted once.
  if (m_pd.hDC) return m_pd.hDC;
  if (!m_pd.hDevNames) return nullptr;
  return ::CreateDCA(GetDriverName(), GetDeviceName(), GetPortName(), GetDevMode());
}
