// The report viewer's window: a frame whose view prints the report's pages, shown in the print preview for as long
// as the viewer runs, and the PDF the viewer writes without a window.
#include "reportview/ReportView.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/TextUtils.h"
#include "resources/shared.h"

namespace {

// Posted by the end of a preview, handled once a print asked from it is done.
constexpr UINT kAfterPreview = WM_APP + 0x164;
constexpr char kViewerTitle[] = "orvSTATİK Rapor";
// The profile: the maker's registry key, and where the folder last written to is kept.
constexpr char kViewerRegistryKey[] = "orvYAPI";
constexpr char kViewerPrintSection[] = "Print";
constexpr char kViewerFolderEntry[] = "LastFolder";

// The folder of a path, either separator; empty for a bare name.
std::string ReportViewFolderOf(const std::string& path) {
  const size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? std::string() : path.substr(0, slash == 0 ? 1 : slash);
}

bool ReportViewIsFolder(const std::string& path) {
  const DWORD attributes = ::GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

// The view

BEGIN_MESSAGE_MAP(CReportView, CView)
ON_COMMAND(ID_FILE_PRINT, OnPrintCommand)
ON_MESSAGE(kAfterPreview, OnAfterPreview)
END_MESSAGE_MAP()

void CReportView::OnDraw(CDC*) {}

void CReportView::LayOut(CDC* pDC, CPrintInfo* pInfo) {
  if (!pDC || !pDC->GetSafeHdc()) return;
  m_layout = std::make_unique<CReportLayout>(m_document, pDC->GetSafeHdc());
  if (pInfo) pInfo->SetMaxPage(static_cast<UINT>(m_layout->PageCount()));
}

BOOL CReportView::OnPreparePrinting(CPrintInfo* pInfo) {
  // The print dialog offers the report's pages: those of the pages laid out last (the preview's), else of the pages
  // on the application's printer.
  if (!m_layout && !pInfo->m_bPreview) LayOutOnDefaultPrinter();
  if (m_layout) pInfo->SetMaxPage(static_cast<UINT>(std::max<int32_t>(m_layout->PageCount(), 1)));
  if (!DoPreparePrinting(pInfo)) return FALSE;
  // The page count is known before the pages are drawn, so the preview and the print dialog can offer them all.
  if (pInfo->m_pPD && pInfo->m_pPD->m_pd.hDC) {
    CDC printer;
    printer.Attach(pInfo->m_pPD->m_pd.hDC);
    LayOut(&printer, pInfo);
    printer.Detach();
  }
  return TRUE;
}

void CReportView::LayOutOnDefaultPrinter() {
  CPrintDialog defaults(FALSE);
  CWinApp* app = AfxGetApp();
  if (!(app ? app->GetPrinterDeviceDefaults(&defaults.m_pd) : defaults.GetDefaults())) return;
  CDC printer;
  if (!printer.Attach(defaults.GetPrinterDC())) return;
  LayOut(&printer, nullptr);
  printer.DeleteDC();
}

void CReportView::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) { LayOut(pDC, pInfo); }

void CReportView::OnPrint(CDC* pDC, CPrintInfo* pInfo) {
  if (m_layout && pDC && pInfo) m_layout->DrawPage(pDC->GetSafeHdc(), static_cast<int32_t>(pInfo->m_nCurPage) - 1);
}

void CReportView::OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo, POINT point, CPreviewView* pView) {
  CView::OnEndPrintPreview(pDC, pInfo, point, pView);
  m_printAsked = false;
  if (m_hWnd) PostMessage(kAfterPreview, 0, 0);
}

BOOL CReportView::DoPrintFileDialog(CString& path) {
  CWinApp* app = AfxGetApp();
  std::string folder;
  if (app) folder = static_cast<LPCTSTR>(app->GetProfileString(kViewerPrintSection, kViewerFolderEntry));
  if (folder.empty() || !ReportViewIsFolder(folder)) folder = ReportViewFolderOf(m_document.path);
  if (!folder.empty() && ReportViewIsFolder(folder)) {
    std::string proposed = folder;
    if (proposed.back() != '\\' && proposed.back() != '/') proposed += '\\';
    proposed += static_cast<LPCTSTR>(path);
    path = proposed.c_str();
  }
  if (!CView::DoPrintFileDialog(path)) return FALSE;
  const std::string chosen = ReportViewFolderOf(static_cast<LPCTSTR>(path));
  if (app && !chosen.empty()) app->WriteProfileString(kViewerPrintSection, kViewerFolderEntry, chosen.c_str());
  return TRUE;
}

void CReportView::OnPrintCommand() {
  m_printAsked = true;
  CView::OnFilePrint();
}

LRESULT CReportView::OnAfterPreview(WPARAM, LPARAM) {
  const bool printed = m_printAsked;
  m_printAsked = false;
  if (printed) {
    CPreviewView::Start(this);
  } else if (m_closeWithPreview) {
    if (CFrameWnd* frame = GetParentFrame()) frame->PostMessage(WM_CLOSE, 0, 0);
  }
  return 0;
}

// The command line

bool ParseViewerArguments(int argc, char** argv, ReportViewerArguments& arguments) {
  arguments = ReportViewerArguments{};
  std::vector<std::string> words;
  for (int i = 1; i < argc; ++i) words.emplace_back(argv[i] ? argv[i] : "");
  size_t next = 0;
  if (next < words.size() && words[next] == "--pdf") {
    if (next + 1 >= words.size() || words[next + 1].empty()) return false;
    arguments.pdf = words[next + 1];
    next += 2;
  }
  if (next >= words.size() || words[next].empty()) return false;
  arguments.file = words[next++];
  if (next < words.size() && words[next] == "view") {
    arguments.view = true;
    ++next;
  }
  return next == words.size();
}

// The PDF

int WriteReportPdf(const char* commandFile, const char* pdfPath) {
  ReportDocument document;
  if (!ReadReportDocument(commandFile, document)) return 1;
  CDC printer;
  if (!printer.CreateDC("PDF", orv::platform::kPdfPrinterName, "FILE:", nullptr)) return 2;
  CReportView view(document);
  CPrintInfo info;
  info.m_bDirect = TRUE;
  const BOOL written = view.PrintPages(&printer, &info, pdfPath);
  printer.DeleteDC();
  return written ? 0 : 2;
}

// The viewer with a window

CReportViewerApp::CReportViewerApp(const std::string& file) : CWinApp(kViewerTitle), m_file(file) {}

CReportViewerApp::~CReportViewerApp() {
  // The frame deletes itself with its window.
  if (m_frameWindow && ::IsWindow(m_frameWindow)) ::DestroyWindow(m_frameWindow);
  m_pMainWnd = nullptr;
  if (m_view) m_title.RemoveView(m_view.get());
}

CFrameWnd* CReportViewerApp::GetFrame() const { return m_frameWindow && ::IsWindow(m_frameWindow) ? m_frame : nullptr; }

BOOL CReportViewerApp::InitInstance() {
  SetRegistryKey(kViewerRegistryKey);
  if (!ReadReportDocument(m_file.c_str(), m_document)) {
    char text[RES_STRING_SIZE + 260];
    FormatResString(text, sizeof text, IDS_NOT_FOUND, m_file.c_str());
    ShowMessageText(text, MB_OK | MB_ICONINFORMATION);
    return FALSE;
  }
  m_frame = new CFrameWnd;
  if (!m_frame->Create(nullptr, kViewerTitle, WS_OVERLAPPEDWINDOW, CRect(0, 0, 900, 1000))) {
    m_frame = nullptr;
    return FALSE;
  }
  m_frameWindow = m_frame->m_hWnd;
  m_pMainWnd = m_frame;
  m_view = std::make_unique<CReportView>(m_document);
  m_view->SetCloseWithPreview(true);
  CRect client;
  m_frame->GetClientRect(&client);
  if (!m_view->Create(nullptr, "", WS_CHILD | WS_VISIBLE, client, m_frame, AFX_IDW_PANE_FIRST)) return FALSE;
  m_title.SetTitle(m_document.name.c_str());
  m_title.AddView(m_view.get());
  m_frame->SetActiveView(m_view.get());
  m_frame->ShowWindow(m_nCmdShow);
  m_frame->UpdateWindow();
  return CPreviewView::Start(m_view.get());
}
