// CView: a window showing a document, drawn by OnDraw on the screen and, page by page, on a printer.
#include "platform/framework/View.h"

#include "platform/graphics/PrinterDC.h"

IMPLEMENT_DYNAMIC(CView, CWnd)

BEGIN_MESSAGE_MAP(CView, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

CView::~CView() {
  if (m_pDocument) m_pDocument->RemoveView(this);
}

void CView::OnPaint() {
  CPaintDC dc(this);
  OnPrepareDC(&dc, nullptr);
  OnDraw(&dc);
}

// A document whose length is not known prints one page unless the view says otherwise.
void CView::OnPrepareDC(CDC*, CPrintInfo* pInfo) {
  if (pInfo && pInfo->GetMaxPage() == 0xFFFF) pInfo->m_bContinuePrinting = pInfo->m_nCurPage == 1;
}

BOOL CView::OnPreparePrinting(CPrintInfo*) { return TRUE; }
void CView::OnBeginPrinting(CDC*, CPrintInfo*) {}
void CView::OnPrint(CDC* pDC, CPrintInfo*) { OnDraw(pDC); }
void CView::OnEndPrinting(CDC*, CPrintInfo*) {}

BOOL CView::PrintPages(CDC* pPrinterDC, CPrintInfo* pInfo, LPCTSTR lpszOutput) {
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
  UINT last = pInfo->GetToPage();
  for (pInfo->m_nCurPage = pInfo->GetFromPage(); pInfo->m_nCurPage <= last; ++pInfo->m_nCurPage) {
    OnPrepareDC(pPrinterDC, pInfo);
    if (!pInfo->m_bContinuePrinting) break;
    if (::StartPage(pPrinterDC->GetSafeHdc()) <= 0) {
      failed = true;
      break;
    }
    // A view may have changed the page's state while preparing; each page draws from a fresh one.
    int saved = pPrinterDC->SaveDC();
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
  OnEndPrinting(pPrinterDC, pInfo);
  BOOL written = failed ? (::AbortDoc(pPrinterDC->GetSafeHdc()), FALSE) : ::EndDoc(pPrinterDC->GetSafeHdc()) > 0;
  pPrinterDC->m_bPrinting = FALSE;
  return written;
}
