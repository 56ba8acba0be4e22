// CView: a window showing a document, drawn by OnDraw on the screen and, page by page, on a printer.
#pragma once

#include "platform/framework/DC.h"
#include "platform/framework/Document.h"
#include "platform/framework/PrintInfo.h"
#include "platform/framework/Wnd.h"

// The printing commands: printer set-up (the application's), print with the dialog, print at once on the chosen
// printer, and the print preview.
#define ID_FILE_PRINT_SETUP 0xE106
#define ID_FILE_PRINT 0xE107
#define ID_FILE_PRINT_DIRECT 0xE108
#define ID_FILE_PRINT_PREVIEW 0xE109

class CPreviewView;
class CPrintingDialog;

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
  // was cut short by a failed page. With a box of the job in progress, each page's number shows in it and the
  // queue runs before each page and before the end; once its Cancel was pressed the document is dropped, nothing
  // written, and FALSE returned (the box then says IsCancelled).
  BOOL PrintPages(CDC* pPrinterDC, CPrintInfo* pInfo, LPCTSTR lpszOutput = nullptr, CPrintingDialog* pStatus = nullptr);

  // For OnPreparePrinting: the printer and its DC. A preview or a direct job takes the application's printer (its
  // default printer the first time) without asking; any other job runs the print dialog. The range the user chose
  // becomes the job's page range. FALSE when the user cancelled or no printer DC could be made.
  BOOL DoPreparePrinting(CPrintInfo* pInfo);

  // The print command (ID_FILE_PRINT, or ID_FILE_PRINT_DIRECT for printing without the dialog): prepares the job,
  // asks for the file name when the printer writes files (or the user chose printing to a file), then prints the
  // pages under the box of the job in progress (CPrintingDialog). Nothing is printed when the user cancels anywhere,
  // the box's Cancel included; a job that fails says so in a message box.
  afx_msg void OnFilePrint();
  // The file a print to a file writes, asked of the user in the file dialog "Dosyaya Yazdır" with `path` proposed:
  // the document's title as a file name, opening the dialog in the current folder (a path with a folder opens it
  // there). FALSE when the user cancels. A view proposes a place of its own, or keeps where its user chose, here.
  virtual BOOL DoPrintFileDialog(CString& path);
  // The print preview (ID_FILE_PRINT_PREVIEW): the pages on screen in place of the frame's contents (CPreviewView).
  afx_msg void OnFilePrintPreview();
  // The end of a preview: OnEndPrinting, then the frame as it was; pDC and pInfo go with the preview. An override
  // calls this first and touches neither afterwards.
  virtual void OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo, POINT point, CPreviewView* pView);

 protected:
  afx_msg void OnPaint();
  DECLARE_MESSAGE_MAP()

  CDocument* m_pDocument = nullptr;
};
