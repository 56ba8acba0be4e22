// CView: a window showing a document, drawn by OnDraw on the screen and, page by page, on a printer.
#include "platform/framework/View.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/framework/FileDialog.h"
#include "platform/framework/PreviewView.h"
#include "platform/framework/PrintDialog.h"
#include "platform/framework/PrintingDialog.h"
#include "platform/framework/WinApp.h"
#include "platform/graphics/PrinterDC.h"

namespace {

// Draws a view on the screen and runs its print jobs. OnFilePrint carries a job from start to end:
// OnPreparePrinting, where a view can call DoPreparePrinting to get a printer DC, then the output
// file name when one is needed, then PrintPages under the progress box. The CPrintInfo made there
// passes through the virtual hooks, which can change its range or stop the page loop. The same
// OnDraw serves screen and paper, as OnPaint and the base OnPrint both end in it.
WORD PageNumber(UINT page) { return static_cast<WORD>(std::min<UINT>(page, 0xFFFF)); }

// A file name for the document's title: characters no file name may hold become '_'.
std::string FileNameFor(const CString& title) {
  std::string name = title.IsEmpty() ? std::string("belge") : std::string(static_cast<LPCTSTR>(title));
  const std::string_view forbidden = "\\/:*?\"<>|";
  // The cast matters where char is signed: the bytes of letters beyond ASCII would be negative
  // there, so below 32, and would turn into '_'. A title "A/B: 1" gives "A_B_ 1.pdf".
  for (char& c : name)
    if (forbidden.find(c) != std::string_view::npos || static_cast<unsigned char>(c) < 32) c = '_';
  return name + ".pdf";
}

}  // namespace

IMPLEMENT_DYNAMIC(CView, CWnd)

BEGIN_MESSAGE_MAP(CView, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

CView::~CView() {
  if (m_pDocument) m_pDocument->RemoveView(this);
}

void CView::OnPaint() {
  CPaintDC dc(this);
  // The null print info tells OnPrepareDC that this is the screen, so the page test there is
  // skipped.
  OnPrepareDC(&dc, nullptr);
  OnDraw(&dc);
}

// A document whose length is not known prints one page unless the view says otherwise.
void CView::OnPrepareDC(CDC*, CPrintInfo* pInfo) {
  // 0xFFFF stands for an unknown last page: page 1 sets the flag to TRUE, page 2 to FALSE, and
  // PrintPages then leaves its loop before starting that page.
  if (pInfo && pInfo->GetMaxPage() == 0xFFFF) pInfo->m_bContinuePrinting = pInfo->m_nCurPage == 1;
}

BOOL CView::OnPreparePrinting(CPrintInfo*) { return TRUE; }
void CView::OnBeginPrinting(CDC*, CPrintInfo*) {}
void CView::OnPrint(CDC* pDC, CPrintInfo*) { OnDraw(pDC); }
void CView::OnEndPrinting(CDC*, CPrintInfo*) {}

BOOL CView::PrintPages(CDC* pPrinterDC, CPrintInfo* pInfo, LPCTSTR lpszOutput, CPrintingDialog* pStatus) {
  if (!pPrinterDC || !pInfo || !pPrinterDC->GetSafeHdc()) return FALSE;
  CString title = m_pDocument ? m_pDocument->GetTitle() : CString();
  DOCINFOA info{sizeof(DOCINFOA), title, lpszOutput, nullptr, 0};
  pPrinterDC->m_bPrinting = TRUE;
  if (::StartDocA(pPrinterDC->GetSafeHdc(), &info) <= 0) {
    pPrinterDC->m_bPrinting = FALSE;
    return FALSE;
  }
  OnBeginPrinting(pPrinterDC, pInfo);
  bool failed = false;
  // Read after OnBeginPrinting, so a view that counts its pages there can still set the range.
  UINT last = pInfo->GetToPage();
  for (pInfo->m_nCurPage = pInfo->GetFromPage(); pInfo->m_nCurPage <= last; ++pInfo->m_nCurPage) {
    OnPrepareDC(pPrinterDC, pInfo);
    if (!pInfo->m_bContinuePrinting) break;
    if (pStatus) {
      pStatus->SetPage(pInfo->m_nCurPage);
      if (!pStatus->KeepPrinting()) {
        failed = true;
        break;
      }
    }
    if (::StartPage(pPrinterDC->GetSafeHdc()) <= 0) {
      failed = true;
      break;
    }
    // A view may have changed the page's state while preparing; each page draws from a fresh one.
    int saved = pPrinterDC->SaveDC();
    // The page area starts in device pixels and is converted with the mapping OnPrepareDC has just
    // set, so OnPrint gets it in logical units.
    pInfo->m_rectDraw.SetRect(0, 0, pPrinterDC->GetDeviceCaps(HORZRES), pPrinterDC->GetDeviceCaps(VERTRES));
    pPrinterDC->DPtoLP(&pInfo->m_rectDraw);
    OnPrint(pPrinterDC, pInfo);
    pPrinterDC->RestoreDC(saved);
    if (::EndPage(pPrinterDC->GetSafeHdc()) <= 0) {
      failed = true;
      break;
    }
    if (pInfo->m_nCurPage == 0xFFFF) break;
  }
  // A Cancel pressed while the last page was drawn still drops the document.
  if (!failed && pStatus && !pStatus->KeepPrinting()) failed = true;
  // Runs after a failed or cancelled page too, so what OnBeginPrinting made can be released while
  // the DC still has its document.
  OnEndPrinting(pPrinterDC, pInfo);
  BOOL written = failed ? (::AbortDoc(pPrinterDC->GetSafeHdc()), FALSE) : ::EndDoc(pPrinterDC->GetSafeHdc()) > 0;
  pPrinterDC->m_bPrinting = FALSE;
  return written;
}

BOOL CView::DoPreparePrinting(CPrintInfo* pInfo) {
  if (!pInfo) return FALSE;
  CWinApp* app = AfxGetApp();
  CPrintDialog* dialog = pInfo->m_pPD;
  PRINTDLGA& pd = dialog->m_pd;
  pd.nMinPage = PageNumber(pInfo->GetMinPage());
  pd.nMaxPage = PageNumber(pInfo->GetMaxPage());
  pd.nFromPage = PageNumber(pInfo->GetFromPage());
  // A range with an open end is cut to the last page: to-page 0xFFFF with a maximum of 12 offers
  // 12.
  pd.nToPage = PageNumber(std::min(pInfo->GetToPage(), pInfo->GetMaxPage()));
  if (pInfo->m_bPreview || pInfo->m_bDirect) {
    if (!pd.hDC) {
      // With a known default printer no dialog appears; without one the application asks after
      // all, and with no application the job ends here.
      const BOOL known = app ? app->GetPrinterDeviceDefaults(&pd) : dialog->GetDefaults();
      if (!known && (!app || app->DoPrintDialog(dialog) != IDOK)) return FALSE;
    }
  } else {
    const INT_PTR answer = app ? app->DoPrintDialog(dialog) : dialog->DoModal();
    if (answer != IDOK) return FALSE;
  }
  if (!pd.hDC) pd.hDC = dialog->GetPrinterDC();
  if (!pd.hDC) return FALSE;
  if (!pInfo->m_bPreview && !pInfo->m_bDirect && dialog->PrintRange()) pInfo->SetPageRange(pd.nFromPage, pd.nToPage);
  if (app && app->m_nNumPreviewPages) pInfo->m_nNumPreviewPages = app->m_nNumPreviewPages;
  return TRUE;
}

void CView::OnFilePrint() {
  const MSG* current = GetCurrentMessage();
  CPrintInfo info;
  info.m_bDirect = current && current->message == WM_COMMAND && LOWORD(current->wParam) == ID_FILE_PRINT_DIRECT;
  // The base OnPreparePrinting agrees without getting a DC, so a view that does not prepare a
  // printer prints nothing.
  if (!OnPreparePrinting(&info) || !info.m_pPD->m_pd.hDC) return;
  // A printer that writes files (and printing to a file) needs the file's name; without one nothing is printed.
  CString output;
  if ((info.m_pPD->m_pd.Flags & PD_PRINTTOFILE) || info.m_pPD->GetPortName() == "FILE:") {
    output = FileNameFor(m_pDocument ? m_pDocument->GetTitle() : CString()).c_str();
    if (!DoPrintFileDialog(output) || output.IsEmpty()) return;
  }
  CDC dc;
  dc.Attach(info.m_pPD->m_pd.hDC);
  CPrintingDialog status;
  CWnd* owner = AfxGetMainWnd();
  if (!owner || !owner->m_hWnd) owner = GetTopLevelParent();
  const CString document = m_pDocument ? m_pDocument->GetTitle() : CString();
  const BOOL shown = status.Create(owner, document, info.m_pPD->GetDeviceName());
  const BOOL printed =
      PrintPages(&dc, &info, output.IsEmpty() ? nullptr : static_cast<LPCTSTR>(output), shown ? &status : nullptr);
  // Asked before the box is destroyed; it separates a job the user stopped, which stays silent,
  // from one that failed.
  const BOOL cancelled = status.IsCancelled();
  if (shown) status.DestroyWindow();
  dc.Detach();
  if (!printed && !cancelled) AfxMessageBox("Belge yazdırılamadı.", MB_OK | MB_ICONEXCLAMATION);
}

BOOL CView::DoPrintFileDialog(CString& path) {
  const CString proposed = path;
  CFileDialog ask(FALSE, "pdf", proposed, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST,
                  "PDF Dosyaları (*.pdf)|*.pdf|Tüm Dosyalar (*.*)|*.*||", AfxGetMainWnd());
  ask.m_ofn.lpstrTitle = "Dosyaya Yazdır";
  if (ask.DoModal() != IDOK) return FALSE;
  path = ask.GetPathName();
  return TRUE;
}

void CView::OnFilePrintPreview() { CPreviewView::Start(this); }

void CView::OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo, POINT, CPreviewView* pView) {
  OnEndPrinting(pDC, pInfo);
  if (pView) pView->Finish();
}
