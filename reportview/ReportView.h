// The report viewer's window: a frame whose view prints the report's pages, shown in the print preview for as long
// as the viewer runs, and the PDF the viewer writes without a window.
#pragma once

#include <memory>
#include <string>

#include "platform/framework.h"
#include "reportview/ReportDocument.h"
#include "reportview/ReportLayout.h"

// The view prints the pages of its document, laid out afresh on the printer of each job.
class CReportView : public CView {
 public:
  explicit CReportView(const ReportDocument& document) : m_document(document) {}

  void OnDraw(CDC* pDC) override;
  BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
  void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
  void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
  // The preview is the viewer's whole screen: once it ends it opens again after a print, else the frame closes.
  void OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo, POINT point, CPreviewView* pView) override;
  // A print to a file proposes the report's own name in the folder the viewer last wrote a file to (kept in the
  // application's profile), or else in the report's own folder, and keeps the folder chosen.
  BOOL DoPrintFileDialog(CString& path) override;

  // The layout of the last job (null before one).
  const CReportLayout* GetLayout() const { return m_layout.get(); }
  // Whether the frame closes when the preview ends without printing (the viewer's own frame does).
  void SetCloseWithPreview(bool close) { m_closeWithPreview = close; }

 protected:
  afx_msg void OnPrintCommand();
  afx_msg LRESULT OnAfterPreview(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  void LayOut(CDC* pDC, CPrintInfo* pInfo);
  void LayOutOnDefaultPrinter();

  const ReportDocument& m_document;
  std::unique_ptr<CReportLayout> m_layout;
  bool m_closeWithPreview = false;
  bool m_printAsked = false;
};

// The viewer's command line: orvrpt2 [--pdf OUT] FILE [view].
struct ReportViewerArguments {
  std::string file;
  std::string pdf;  // empty: show the pages
  bool view = false;
};
// False for a command line the viewer does not take.
bool ParseViewerArguments(int argc, char** argv, ReportViewerArguments& arguments);

// Writes every page of the command file (a program path) to the PDF file through the printer device: 0 on success,
// 1 when the command file cannot be read, 2 when the PDF cannot be written.
int WriteReportPdf(const char* commandFile, const char* pdfPath);

// The viewer with a window: its frame and view over the report, in the print preview, its document titled with the
// report's name; its profile (the folder it last wrote a file to) under the maker's registry key.
class CReportViewerApp : public CWinApp {
 public:
  explicit CReportViewerApp(const std::string& file);
  ~CReportViewerApp() override;

  // Reads the report and opens the frame in the preview; a report that cannot be read is said so, and the viewer
  // ends.
  BOOL InitInstance() override;

  CReportView* GetView() const { return m_view.get(); }
  // The frame while its window lives.
  CFrameWnd* GetFrame() const;

 private:
  std::string m_file;
  ReportDocument m_document;
  CDocument m_title;
  std::unique_ptr<CReportView> m_view;
  CFrameWnd* m_frame = nullptr;
  HWND m_frameWindow = nullptr;
};
