// CPreviewView: the print preview: a view's pages on the chosen printer's paper, scaled on a grey background under
// a bar of buttons, shown in place of its frame's contents until closed.
#include "platform/framework/PreviewView.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/framework/ControlBar.h"
#include "platform/framework/FrameWnd.h"
#include "platform/framework/PrintDialog.h"
#include "platform/framework/WinApp.h"
#include "platform/graphics/PrinterDC.h"

#include "resources/shared.h"
namespace {

// Closing and printing are carried out once the button that asked has finished with its click: both take the
// preview, and its buttons, away.
constexpr UINT kDeferredCommand = WM_USER + 0x0300;

// In pixels, as is the button height: (30 - 22) / 2 leaves 4 above and below each button.
constexpr int kBarHeight = 30;
constexpr int kButtonHeight = 22;
constexpr int kMargin = 12;  // around the pages, in pixels
constexpr int kShadow = 3;
// Multiplies the scale that fits the window and is indexed by m_nZoom; its length is the limit for
// zooming in.
constexpr int kZoomFactors[] = {1, 2, 4};

struct ButtonText {
  UINT id;
  const char* text;
};
// In the order the bar shows them; the page button's text says what pressing it shows.
constexpr ButtonText kButtons[] = {
    {AFX_ID_PREVIEW_PRINT, "&Yazdır..."},    {AFX_ID_PREVIEW_NEXT, "&Sonraki Sayfa"},
    {AFX_ID_PREVIEW_PREV, "&Önceki Sayfa"},  {AFX_ID_PREVIEW_NUMPAGE, "&İki Sayfa"},
    {AFX_ID_PREVIEW_ZOOMIN, "Yakı&nlaştır"}, {AFX_ID_PREVIEW_ZOOMOUT, "&Uzaklaştır"},
    {AFX_ID_PREVIEW_CLOSE, "&Kapat"},
};
constexpr char kOnePage[] = "&Tek Sayfa";
constexpr char kTwoPages[] = "&İki Sayfa";

// A button's text without its mnemonic marks, as measured.
std::string Shown(const char* text) {
  // The marks are not drawn as characters, so measuring them would make the buttons too wide:
  // "&Kapat" is measured as "Kapat".
  std::string shown;
  for (const char* c = text; *c; ++c)
    if (*c != '&') shown += *c;
  return shown;
}

}  // namespace

// What the frame looked like before the preview took its place.
struct CPreviewView::Saved {
  CFrameWnd* frame = nullptr;
  HWND pane = nullptr;
  CWnd* activeView = nullptr;
  // Only the bars that were visible, so that Finish does not show one the user had hidden.
  std::vector<CControlBar*> bars;
};

// The object is made on the heap by Start and ends itself. A close or print button posts
// kDeferredCommand, whose handler calls the view's OnEndPrintPreview; that leads to Finish,
// DestroyWindow and at last PostNcDestroy, which deletes the object. m_pInfo and m_dcPrint are
// shared by the page queries, the drawing and the view's print overrides.
IMPLEMENT_DYNAMIC(CPreviewView, CView)

BEGIN_MESSAGE_MAP(CPreviewView, CView)
ON_WM_CREATE()
ON_WM_ERASEBKGND()
ON_WM_SIZE()
ON_WM_HSCROLL()
ON_WM_VSCROLL()
ON_WM_KEYDOWN()
ON_COMMAND(AFX_ID_PREVIEW_CLOSE, OnPreviewClose)
ON_COMMAND(AFX_ID_PREVIEW_PRINT, OnPreviewPrint)
ON_COMMAND(AFX_ID_PREVIEW_NEXT, OnNextPage)
ON_COMMAND(AFX_ID_PREVIEW_PREV, OnPrevPage)
ON_COMMAND(AFX_ID_PREVIEW_NUMPAGE, OnNumPageChange)
ON_COMMAND(AFX_ID_PREVIEW_ZOOMIN, OnZoomIn)
ON_COMMAND(AFX_ID_PREVIEW_ZOOMOUT, OnZoomOut)
ON_MESSAGE(kDeferredCommand, OnDeferredCommand)
END_MESSAGE_MAP()

CPreviewView::CPreviewView() : m_pInfo(std::make_unique<CPrintInfo>()), m_saved(std::make_unique<Saved>()) {}

// The DC was only attached from the print dialog's record, so it is let go before the CDC member's
// own destructor could delete it.
CPreviewView::~CPreviewView() { m_dcPrint.Detach(); }

// Runs as the last step of destroying the window, so no member may be used once DestroyWindow has
// returned.
void CPreviewView::PostNcDestroy() { delete this; }

BOOL CPreviewView::Start(CView* pView) {
  if (!pView) return FALSE;
  CFrameWnd* frame = pView->m_hWnd ? pView->GetParentFrame() : nullptr;
  // The cast gives null when the main window is not a frame, and the next test then refuses the
  // preview.
  if (!frame) frame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
  if (!frame || !frame->m_hWnd) return FALSE;

  auto* preview = new CPreviewView;
  preview->m_pPrintView = pView;
  CPrintInfo* info = preview->m_pInfo.get();
  // Set before OnPreparePrinting, so that the view can tell a preview from a real print job.
  info->m_bPreview = TRUE;
  // A job accepted without a printer DC is refused too, since paper size and resolution come from
  // it. The frame is still untouched here, so deleting the preview is enough.
  if (!pView->OnPreparePrinting(info) || !info->m_pPD->m_pd.hDC) {
    delete preview;
    return FALSE;
  }
  preview->m_dcPrint.Attach(info->m_pPD->m_pd.hDC);
  preview->m_dcPrint.m_bPrinting = TRUE;
  // A view that gives 0 as its first page still starts at page 1.
  preview->m_nCurrentPage = std::max(info->GetMinPage(), 1u);
  // Read after OnPreparePrinting, which gives the view the chance to ask for two pages.
  preview->m_bTwoPages = info->m_nNumPreviewPages == 2;

  // The frame's bars (but the status bar) and its pane make way for the preview.
  Saved& saved = *preview->m_saved;
  saved.frame = frame;
  saved.activeView = frame->GetActiveView();
  for (POSITION pos = frame->m_listControlBars.GetHeadPosition(); pos;) {
    auto* bar = static_cast<CControlBar*>(frame->m_listControlBars.GetNext(pos));
    // The status bar stays because it shows the page number. Bars already hidden are not recorded.
    if (!bar || !bar->m_hWnd || bar->IsDockBar() || bar->GetDlgCtrlID() == AFX_IDW_STATUS_BAR || !bar->IsVisible())
      continue;
    saved.bars.push_back(bar);
  }
  for (CControlBar* bar : saved.bars) frame->ShowControlBar(bar, FALSE, FALSE);
  // The frame lays out the child with the ID AFX_IDW_PANE_FIRST in the space its bars leave. The
  // old pane gives that ID up so that the preview can take it.
  saved.pane = ::GetDlgItem(frame->m_hWnd, AFX_IDW_PANE_FIRST);
  if (saved.pane) {
    ::ShowWindow(saved.pane, SW_HIDE);
    ::SetWindowLongPtrA(saved.pane, GWLP_ID, AFX_IDW_PANE_SAVE);
  }
  CRect client;
  frame->GetClientRect(&client);
  if (!preview->Create(nullptr, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, client, frame, AFX_IDW_PANE_FIRST)) {
    // The window never came, so the frame is put back by hand.
    if (saved.pane) {
      ::SetWindowLongPtrA(saved.pane, GWLP_ID, AFX_IDW_PANE_FIRST);
      ::ShowWindow(saved.pane, SW_SHOW);
    }
    for (CControlBar* bar : saved.bars) frame->ShowControlBar(bar, TRUE, FALSE);
    frame->RecalcLayout();
    delete preview;
    return FALSE;
  }
  frame->SetActiveView(preview);
  frame->RecalcLayout();
  // Comes before UpdateButtons: a view may set its page range or make its fonts here, and
  // PageExists reads that range and may call the view's OnPrepareDC.
  pView->OnBeginPrinting(&preview->m_dcPrint, info);
  preview->UpdateButtons();
  preview->UpdateScrollBars();
  preview->Invalidate();
  preview->SetFocus();  // the keys page and close
  return TRUE;
}

void CPreviewView::Finish() {
  // A copy, because DestroyWindow deletes this object and m_saved with it, while the frame is
  // still needed afterwards.
  Saved saved = *m_saved;
  CFrameWnd* frame = saved.frame;
  // Gives up the pane ID before the old pane takes it back, so that two children never hold it
  // when the frame lays itself out.
  SetDlgCtrlID(0);
  ShowWindow(SW_HIDE);
  // The pane may have been destroyed while the preview stood in its place.
  if (saved.pane && ::IsWindow(saved.pane)) {
    ::SetWindowLongPtrA(saved.pane, GWLP_ID, AFX_IDW_PANE_FIRST);
    ::ShowWindow(saved.pane, SW_SHOW);
  }
  if (frame && frame->m_hWnd) {
    for (CControlBar* bar : saved.bars)
      if (bar->m_hWnd) frame->ShowControlBar(bar, TRUE, FALSE);
    // Done before DestroyWindow, so that the frame does not keep a view that is about to be
    // deleted as its active one.
    frame->SetActiveView(saved.activeView, FALSE);
  }
  DestroyWindow();  // deletes this
  if (frame && frame->m_hWnd) {
    // Laid out only now that the preview is gone, so the restored pane and bars get the whole
    // space.
    frame->RecalcLayout();
    frame->SetMessageText(AFX_IDS_IDLEMESSAGE);
  }
}

int CPreviewView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CView::OnCreate(lpCreateStruct) == -1) return -1;
  HFONT font = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
  // The index in kButtons is also the index in m_buttons, so a button added to the table needs a
  // larger array in the header.
  for (size_t i = 0; i < std::size(kButtons); ++i) {
    HMENU id = reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kButtons[i].id));
    m_buttons[i] = ::CreateWindowExA(0, "Button", kButtons[i].text, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 0, 0, 10,
                                     kButtonHeight, m_hWnd, id, nullptr, nullptr);
    if (!m_buttons[i]) return -1;
    ::SendMessageA(m_buttons[i], WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  }
  // The buttons were created at 0, 0 and 10 pixels wide; their real places and widths are set
  // here.
  LayoutBar();
  return 0;
}

// The buttons in a row, each as wide as its longest text needs.
void CPreviewView::LayoutBar() {
  // Text is measured on a screen DC with the same stock font the buttons were given, or the widths
  // would not match what they draw.
  HDC screen = ::GetDC(nullptr);
  HGDIOBJ old = ::SelectObject(screen, ::GetStockObject(DEFAULT_GUI_FONT));
  int x = 4;
  for (size_t i = 0; i < std::size(kButtons); ++i) {
    if (!m_buttons[i]) continue;
    int width = 0;
    // The page button changes between two texts, and its width must hold the longer one so that
    // the row never shifts. The other buttons just measure their one text twice.
    const char* other = kButtons[i].id == AFX_ID_PREVIEW_NUMPAGE ? kOnePage : kButtons[i].text;
    for (const char* text : {kButtons[i].text, other}) {
      std::string shown = Shown(text);
      SIZE size{};
      ::GetTextExtentPoint32A(screen, shown.c_str(), static_cast<int>(shown.size()), &size);
      width = std::max(width, static_cast<int>(size.cx) + 16);
    }
    // A text 40 pixels wide gives 56 with its padding and is raised to 60; one of 70 gives 86, and
    // from x = 4 the next button then starts at 94.
    width = std::max(width, 60);
    ::MoveWindow(m_buttons[i], x, (kBarHeight - kButtonHeight) / 2, width, kButtonHeight, TRUE);
    x += width + 4;
  }
  ::SelectObject(screen, old);
  ::ReleaseDC(nullptr, screen);
}

// m_bTwoPages keeps its value while zoomed in, so zooming back out to the fit brings the second
// page back.
UINT CPreviewView::GetPagesShown() const { return m_bTwoPages && m_nZoom == 0 ? 2 : 1; }

bool CPreviewView::PageExists(UINT page) {
  CPrintInfo* info = m_pInfo.get();
  if (page < info->GetMinPage() || page > info->GetMaxPage()) return false;
  // With a known last page the range test above is the whole answer; 0xFFFF stands for an unknown
  // length, and only then is the view asked.
  if (info->GetMaxPage() != 0xFFFF) return true;
  // A document of unknown length has the page the view would go on to print.
  const UINT current = info->m_nCurPage;
  const BOOL goOn = info->m_bContinuePrinting;
  // OnPrepareDC may change the mapping mode or origin, so the DC is saved and the question leaves
  // no trace on it.
  const int saved = m_dcPrint.SaveDC();
  info->m_nCurPage = page;
  // Preset to TRUE because a view only clears it, in OnPrepareDC, when the page lies past its end.
  info->m_bContinuePrinting = TRUE;
  m_pPrintView->OnPrepareDC(&m_dcPrint, info);
  const bool exists = info->m_bContinuePrinting;
  m_dcPrint.RestoreDC(saved);
  // The same record serves DrawPage and the view, so a mere question must not move its current
  // page.
  info->m_nCurPage = current;
  info->m_bContinuePrinting = goOn;
  return exists;
}

// Called after each change of page, zoom or page count. OnKeyDown relies on the enabled states set
// here to decide whether a page key acts.
void CPreviewView::UpdateButtons() {
  auto button = [&](UINT id) { return ::GetDlgItem(m_hWnd, static_cast<int>(id)); };
  ::EnableWindow(button(AFX_ID_PREVIEW_PREV), m_nCurrentPage > m_pInfo->GetMinPage());
  ::EnableWindow(button(AFX_ID_PREVIEW_NEXT), PageExists(m_nCurrentPage + GetPagesShown()));
  ::EnableWindow(button(AFX_ID_PREVIEW_ZOOMIN), m_nZoom + 1 < static_cast<int>(std::size(kZoomFactors)));
  ::EnableWindow(button(AFX_ID_PREVIEW_ZOOMOUT), m_nZoom > 0);
  ::EnableWindow(button(AFX_ID_PREVIEW_NUMPAGE), m_nZoom == 0);
  ::SetWindowTextA(button(AFX_ID_PREVIEW_NUMPAGE), m_bTwoPages ? kOnePage : kTwoPages);
  // The page number follows in the status bar.
  if (CFrameWnd* frame = m_saved->frame; frame && frame->m_hWnd) frame->SetMessageText(AFX_IDS_IDLEMESSAGE);
}

CString CPreviewView::GetPageDescription() {
  CString text;
  const UINT shown = GetPagesShown();
  // With two pages asked for but page 5 the last and current one, page 6 does not exist and the
  // text is "Sayfa 5".
  if (shown > 1 && PageExists(m_nCurrentPage + shown - 1))
    text.Format("Sayfa %u-%u", m_nCurrentPage, m_nCurrentPage + shown - 1);
  else
    text.Format("Sayfa %u", m_nCurrentPage);
  return text;
}

// Geometry

double CPreviewView::PaperWidth() const {
  HDC dc = m_dcPrint.GetSafeHdc();
  // Whole sheet in device pixels over pixels per inch: 4800 at 600 per inch gives 8 inches. The
  // lower bound of 1 prevents a division by zero when the device reports no resolution.
  return static_cast<double>(::GetDeviceCaps(dc, PHYSICALWIDTH)) / std::max(::GetDeviceCaps(dc, LOGPIXELSX), 1);
}

double CPreviewView::PaperHeight() const {
  HDC dc = m_dcPrint.GetSafeHdc();
  return static_cast<double>(::GetDeviceCaps(dc, PHYSICALHEIGHT)) / std::max(::GetDeviceCaps(dc, LOGPIXELSY), 1);
}

CRect CPreviewView::PagesArea() const {
  CRect client;
  GetClientRect(&client);
  // In a window lower than the bar the area becomes empty instead of having its top below its
  // bottom.
  client.top = std::min<LONG>(client.bottom, kBarHeight);
  return client;
}

double CPreviewView::Scale() const {
  // The fit is that of the window without scroll bars, so that zooming scales the page exactly.
  CRect window;
  GetWindowRect(&window);
  const CRect area(0, 0, window.Width(), std::max<LONG>(window.Height() - kBarHeight, 0));
  const UINT pages = m_bTwoPages ? 2 : 1;  // the fit does not change when zooming takes the second page away
  // What is left after a margin on each side of every page and one shadow per page. For one 8 by
  // 10 inch sheet in a 1000 by 730 window, across is 973 / 8 = 121.6 and down is 673 / 10 = 67.3,
  // so the fit is 67.3 pixels per inch, and 134.6 at the first zoom step.
  const double across = (area.Width() - kMargin * (pages + 1.0) - kShadow * pages) / (PaperWidth() * pages);
  const double down = (area.Height() - 2.0 * kMargin - kShadow) / PaperHeight();
  // In a tiny window the space left can be zero or negative; the floor of 1 keeps the page size
  // positive.
  return std::max(std::min(across, down), 1.0) * kZoomFactors[m_nZoom];
}

CRect CPreviewView::PageRect(UINT index) const {
  const CRect area = PagesArea();
  const double scale = Scale();
  const int width = static_cast<int>(std::lround(PaperWidth() * scale));
  const int height = static_cast<int>(std::lround(PaperHeight() * scale));
  const UINT pages = GetPagesShown();
  // The pages are centred in the area; when they are larger, the scroll position says which part shows.
  const int total = static_cast<int>(pages) * (width + kShadow) + static_cast<int>(pages + 1) * kMargin;
  // While the pages fit, half the spare space is added and the scroll position is 0. A 538 wide
  // page in a 1000 wide area takes 565 with margins and shadow, so it starts at 217 + 12 = 229.
  int left = area.left + std::max((area.Width() - total) / 2, 0) - m_scroll.x + kMargin;
  int top = area.top + std::max((area.Height() - height - kShadow - 2 * kMargin) / 2, 0) - m_scroll.y + kMargin;
  left += static_cast<int>(index) * (width + kShadow + kMargin);
  return CRect(left, top, left + width, top + height);
}

void CPreviewView::UpdateScrollBars() {
  // Showing or hiding a bar resizes the window, which comes back here.
  if (m_bUpdatingScrollBars) return;
  m_bUpdatingScrollBars = TRUE;
  const bool scrolls = m_nZoom > 0;
  ShowScrollBar(SB_BOTH, scrolls);
  // Measured after the bars were shown or hidden, so that their thickness is already taken off the
  // client area.
  const CRect area = PagesArea();
  const CRect page = PageRect(0);
  const int width = page.Width() + kShadow + 2 * kMargin;
  const int height = page.Height() + kShadow + 2 * kMargin;
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  // Keeps a bar visible but disabled when the page fits in its direction; hiding it would change
  // the client size again.
  si.fMask = SIF_ALL | (scrolls ? SIF_DISABLENOSCROLL : 0);
  si.nMin = 0;
  // The maximum is inclusive, hence the - 1. A width of 1104 in an area of 983 gives a maximum of
  // 1103 and a last position of 1104 - 983 = 121.
  si.nMax = scrolls ? width - 1 : 0;
  si.nPage = scrolls ? static_cast<UINT>(std::max(area.Width(), 0)) : 0;
  // A larger window or a smaller zoom can leave the old position past the end. At the fit it goes
  // back to 0, so zooming in starts at the top left corner.
  m_scroll.x = scrolls ? std::clamp<LONG>(m_scroll.x, 0, std::max(width - area.Width(), 0)) : 0;
  si.nPos = m_scroll.x;
  SetScrollInfo(SB_HORZ, &si, TRUE);
  si.nMax = scrolls ? height - 1 : 0;
  si.nPage = scrolls ? static_cast<UINT>(std::max(area.Height(), 0)) : 0;
  m_scroll.y = scrolls ? std::clamp<LONG>(m_scroll.y, 0, std::max(height - area.Height(), 0)) : 0;
  si.nPos = m_scroll.y;
  SetScrollInfo(SB_VERT, &si, TRUE);
  m_bUpdatingScrollBars = FALSE;
}

void CPreviewView::Scroll(int bar, UINT code, UINT pos) {
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = SIF_ALL;
  if (!GetScrollInfo(bar, &si)) return;
  // A reference, so that the new position lands straight in m_scroll, which PageRect subtracts.
  LONG& at = bar == SB_HORZ ? m_scroll.x : m_scroll.y;
  LONG to = at;
  const LONG page = static_cast<LONG>(si.nPage);
  switch (code) {
    case SB_LINEUP:
      to -= 16;
      break;
    case SB_LINEDOWN:
      to += 16;
      break;
    case SB_PAGEUP:
      to -= page;
      break;
    case SB_PAGEDOWN:
      to += page;
      break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
      to = static_cast<LONG>(pos);
      break;
    case SB_TOP:
      to = 0;
      break;
    case SB_BOTTOM:
      // Lies beyond the last position; the clamp below brings it back.
      to = si.nMax;
      break;
    default:
      return;
  }
  // The same last position as in UpdateScrollBars: 1103 - 983 + 1 = 121.
  to = std::clamp<LONG>(to, 0, std::max<LONG>(si.nMax - page + 1, 0));
  if (to == at) return;
  at = to;
  SetScrollPos(bar, at, TRUE);
  Invalidate(FALSE);
}

// Messages

BOOL CPreviewView::OnEraseBkgnd(CDC*) { return TRUE; }

void CPreviewView::OnSize(UINT nType, int cx, int cy) {
  CView::OnSize(nType, cx, cy);
  if (!m_dcPrint.GetSafeHdc()) return;
  UpdateScrollBars();
  Invalidate(FALSE);
}

void CPreviewView::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar*) { Scroll(SB_HORZ, nSBCode, nPos); }
void CPreviewView::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*) { Scroll(SB_VERT, nSBCode, nPos); }

void CPreviewView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  switch (nChar) {
    case VK_ESCAPE:
      OnPreviewClose();
      return;
    case VK_NEXT:
      // Keys follow the same rule as clicks: when the button is disabled the key does nothing.
      if (::IsWindowEnabled(::GetDlgItem(m_hWnd, AFX_ID_PREVIEW_NEXT))) OnNextPage();
      return;
    case VK_PRIOR:
      if (::IsWindowEnabled(::GetDlgItem(m_hWnd, AFX_ID_PREVIEW_PREV))) OnPrevPage();
      return;
    default:
      CView::OnKeyDown(nChar, nRepCnt, nFlags);
  }
}

void CPreviewView::OnPreviewClose() { PostMessage(kDeferredCommand, AFX_ID_PREVIEW_CLOSE, 0); }
void CPreviewView::OnPreviewPrint() { PostMessage(kDeferredCommand, AFX_ID_PREVIEW_PRINT, 0); }

LRESULT CPreviewView::OnDeferredCommand(WPARAM wParam, LPARAM) {
  // Kept in a local because the next call destroys this object; from there on no member may be
  // touched.
  CView* view = m_pPrintView;
  // The view ends the preview (and this window) and then, when asked to, prints as its print command does.
  view->OnEndPrintPreview(&m_dcPrint, m_pInfo.get(), CPoint(0, 0), this);
  // The command is offered to the view's routing first, so that a handler of the application's own
  // wins; OnFilePrint is used only when nobody took it.
  if (wParam == AFX_ID_PREVIEW_PRINT && !view->OnCmdMsg(ID_FILE_PRINT, CN_COMMAND, nullptr, nullptr))
    view->OnFilePrint();
  return 0;
}

void CPreviewView::OnNextPage() {
  // Takes the focus off the button before UpdateButtons can disable it; a disabled button holding
  // the focus would leave the keys dead.
  SetFocus();
  if (!PageExists(m_nCurrentPage + GetPagesShown())) return;
  // Moves by one page even with two shown: 3-4 of 5 becomes 4-5, and there Next stops because page
  // 6 does not exist.
  ++m_nCurrentPage;
  UpdateButtons();
  Invalidate(FALSE);
}

void CPreviewView::OnPrevPage() {
  SetFocus();
  if (m_nCurrentPage <= m_pInfo->GetMinPage()) return;
  --m_nCurrentPage;
  UpdateButtons();
  Invalidate(FALSE);
}

void CPreviewView::OnNumPageChange() {
  SetFocus();
  if (m_nZoom != 0) return;
  m_bTwoPages = !m_bTwoPages;
  UpdateButtons();
  // The fit depends on the number of pages side by side, so the layout is worked out again.
  UpdateScrollBars();
  Invalidate(FALSE);
}

void CPreviewView::OnZoomIn() {
  SetFocus();
  if (m_nZoom + 1 >= static_cast<int>(std::size(kZoomFactors))) return;
  ++m_nZoom;
  UpdateButtons();
  UpdateScrollBars();
  Invalidate(FALSE);
}

void CPreviewView::OnZoomOut() {
  SetFocus();
  if (m_nZoom == 0) return;
  --m_nZoom;
  // The second page may be back at this zoom, which changes which page Next has to find.
  UpdateButtons();
  UpdateScrollBars();
  Invalidate(FALSE);
}

// Painting

void CPreviewView::OnDraw(CDC* pDC) {
  CRect client;
  GetClientRect(&client);
  CRect bar(client.left, client.top, client.right, std::min<LONG>(client.bottom, kBarHeight));
  pDC->FillSolidRect(&bar, ::GetSysColor(COLOR_BTNFACE));
  CRect line(bar.left, bar.bottom - 1, bar.right, bar.bottom);
  pDC->FillSolidRect(&line, ::GetSysColor(COLOR_BTNSHADOW));
  const CRect area = PagesArea();
  // Bar and area together cover the whole client, which they must, because OnEraseBkgnd clears
  // nothing.
  pDC->FillSolidRect(&area, ::GetSysColor(COLOR_APPWORKSPACE));
  if (!m_dcPrint.GetSafeHdc()) return;
  int saved = pDC->SaveDC();
  // Keeps a page scrolled upwards from painting over the button bar.
  pDC->IntersectClipRect(&area);
  for (UINT i = 0; i < GetPagesShown(); ++i) {
    const UINT page = m_nCurrentPage + i;
    // With two pages asked for at the end of the document, the second place stays grey.
    if (!PageExists(page)) break;
    const CRect where = PageRect(i);
    // The shadow is two strips shifted by kShadow: the right one starts 3 pixels below the page's
    // top, the lower one 3 pixels in from its left.
    CRect shadowRight(where.right, where.top + kShadow, where.right + kShadow, where.bottom + kShadow);
    CRect shadowBelow(where.left + kShadow, where.bottom, where.right, where.bottom + kShadow);
    pDC->FillSolidRect(&shadowRight, RGB(0, 0, 0));
    pDC->FillSolidRect(&shadowBelow, RGB(0, 0, 0));
    DrawPage(pDC, page, where);
  }
  pDC->RestoreDC(saved);
}

// One page: drawn by the view's OnPrint on a preview DC that answers as the printer does, into a white sheet the
// size of the page on screen, then framed.
void CPreviewView::DrawPage(CDC* pDC, UINT page, const CRect& where) {
  CRect visible;
  CRect clip;
  pDC->GetClipBox(&clip);
  // A page scrolled out of sight or outside the part being repainted is skipped, which saves a
  // full run of the view's OnPrint.
  if (!visible.IntersectRect(&where, &clip)) return;
  CDC memory;
  memory.CreateCompatibleDC(pDC);
  CBitmap sheet;
  // Made compatible with pDC and not with memory: a new memory DC holds a monochrome bitmap, and
  // the sheet would come out without colour.
  sheet.CreateCompatibleBitmap(pDC, where.Width(), where.Height());
  CBitmap* oldBitmap = memory.SelectObject(&sheet);
  CRect whole(0, 0, where.Width(), where.Height());
  memory.FillSolidRect(&whole, RGB(255, 255, 255));
  HDC previewDC = ::CreatePreviewDC(m_dcPrint.GetSafeHdc(), memory.GetSafeHdc(), whole);
  // When no preview DC can be made, the sheet is still shown, blank and framed.
  if (previewDC) {
    CDC dc;
    dc.Attach(previewDC);
    dc.m_bPrinting = TRUE;
    CPrintInfo* info = m_pInfo.get();
    info->m_nCurPage = page;
    info->m_bContinuePrinting = TRUE;
    m_pPrintView->OnPrepareDC(&dc, info);
    // Set after OnPrepareDC, since that call chooses the mapping mode by which DPtoLP turns the
    // printable area from device into logical units.
    info->m_rectDraw.SetRect(0, 0, dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES));
    dc.DPtoLP(&info->m_rectDraw);
    m_pPrintView->OnPrint(&dc, info);
    // Detached so that the CDC does not delete the handle a second time. The deletion has to come
    // before the BitBlt below, as the sheet is not complete until then.
    dc.Detach();
    ::DeleteDC(previewDC);  // completes the sheet
  }
  // The sheet's edge.
  CBrush black;
  black.CreateSolidBrush(RGB(0, 0, 0));
  // Drawn after the page, so that its contents cannot cover the edge.
  memory.FrameRect(&whole, &black);
  pDC->BitBlt(where.left, where.top, where.Width(), where.Height(), &memory, 0, 0, SRCCOPY);
  // sheet is destroyed before memory, and a bitmap still selected into a DC cannot be deleted, so
  // the old one goes back first.
  memory.SelectObject(oldBitmap);
}
