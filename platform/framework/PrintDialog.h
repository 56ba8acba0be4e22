// CPrintDialog: the framework's print and printer set-up dialogs on PrintDlg, and the default printer's records.
#pragma once

#include "platform/framework/Dialog.h"
#include "platform/graphics/Printers.h"
#include "platform/windowing/CommonDialogs.h"

class CPrintDialog : public CDialog {
  DECLARE_DYNAMIC(CPrintDialog)

 public:
  explicit CPrintDialog(BOOL bPrintSetupOnly,
                        DWORD dwFlags = PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE |
                                        PD_NOSELECTION,
                        CWnd* pParentWnd = nullptr);
  // Frees the printer records the dialog made (a caller keeping them sets m_pd's handles to null first); the
  // application's own records (CWinApp::m_hDevMode, m_hDevNames) are left to it.
  ~CPrintDialog() override;

  // IDOK or IDCANCEL.
  INT_PTR DoModal() override;
  // The default printer's records without a dialog.
  BOOL GetDefaults();

  CString GetDeviceName() const;
  CString GetDriverName() const;
  CString GetPortName() const;
  // The settings record, locked for as long as the dialog lives (null before the dialog ran).
  LPDEVMODE GetDevMode() const;
  // A device context for the chosen printer (the caller deletes it); null when none can be made.
  HDC GetPrinterDC() const;
  int GetCopies() const { return m_pd.nCopies; }
  int GetFromPage() const { return m_pd.nFromPage; }
  int GetToPage() const { return m_pd.nToPage; }
  BOOL PrintAll() const { return !PrintRange() && !PrintSelection(); }
  BOOL PrintRange() const { return (m_pd.Flags & PD_PAGENUMS) != 0; }
  BOOL PrintSelection() const { return (m_pd.Flags & PD_SELECTION) != 0; }
  BOOL PrintCollate() const { return (m_pd.Flags & PD_COLLATE) != 0; }

  PRINTDLGA& m_pd;

 private:
  CString NameAt(int which) const;
  PRINTDLGA m_pdActual;
};
