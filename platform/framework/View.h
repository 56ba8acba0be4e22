// CView: a window showing a document, drawn by OnDraw on the screen and, page by page, on a printer.
#pragma once

#include "platform/framework/DC.h"
#include "platform/framework/Document.h"
#include "platform/framework/PrintInfo.h"
#include "platform/framework/Wnd.h"

class CView : public CWnd {
  DECLARE_DYNAMIC(CView)
  friend class CDocument;

 public:
  CView() = default;
  ~CView() override;

  CDocument* GetDocument() const { return m_pDocument; }

  // Drawing: the screen through WM_PAINT, the printer through OnPrint.
  virtual void OnDraw(CDC* pDC) = 0;
  virtual void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr);

  // Printing, in the order the print loop calls them.
  virtual BOOL OnPreparePrinting(CPrintInfo* pInfo);
  virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo);
  virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo);
  virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo);

  // The print loop on a printer DC: one document named after the document's title (written to `lpszOutput` when
  // given), OnBeginPrinting, then for each page of the range OnPrepareDC, StartPage, OnPrint and EndPage while the
  // view lets printing continue, then OnEndPrinting. FALSE when the document could not be started or written, or
  // was cut short by a failed page.
  BOOL PrintPages(CDC* pPrinterDC, CPrintInfo* pInfo, LPCTSTR lpszOutput = nullptr);

 protected:
  afx_msg void OnPaint();
  DECLARE_MESSAGE_MAP()

  CDocument* m_pDocument = nullptr;
};
