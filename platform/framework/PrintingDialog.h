// CPrintingDialog: the box that stands while a document prints, with the document, the printer, the page being
// printed and a Cancel button that drops the job before its next page.
#pragma once

#include <memory>

#include "platform/framework/Dialog.h"

namespace orv::platform {
class DialogTemplateWriter;
}

// The box's texts, for the print command and its tests.
#define AFX_IDC_PRINT_DOCNAME 0xE1A0
#define AFX_IDC_PRINT_PRINTERNAME 0xE1A1
#define AFX_IDC_PRINT_PAGENUM 0xE1A2

class CPrintingDialog : public CDialog {
 public:
  CPrintingDialog();
  ~CPrintingDialog() override;

  // Shows the box over pParent (modeless) and disables pParent, as a modal box would, until the box goes.
  BOOL Create(CWnd* pParent, LPCTSTR lpszDocument, LPCTSTR lpszPrinter);
  // Enables the parent again first, so that the activation returns to it, then destroys the box.
  BOOL DestroyWindow() override;

  // "Sayfa n" in the box.
  void SetPage(UINT nPage);
  // The print loop asks before each page and before finishing: lets the queue run (so the Cancel button can be
  // pressed and windows repaint) and says whether printing may go on. FALSE once the user cancelled, and when the
  // program is quitting (the quit is posted again for the main loop).
  BOOL KeepPrinting();
  BOOL IsCancelled() const { return m_bCancelled; }

  // The page text shown, "Sayfa n".
  static CString PageText(UINT nPage);

 protected:
  // Escape and the Cancel button stop the job; the box stays until the print loop ends.
  void OnCancel() override;
  void OnOK() override {}

 private:
  std::unique_ptr<orv::platform::DialogTemplateWriter> m_template;
  CWnd* m_pDisabled = nullptr;
  BOOL m_bCancelled = FALSE;
};
