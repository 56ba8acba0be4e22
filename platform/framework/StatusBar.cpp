// CStatusBar: panes and their texts, their layout along the bar, painting in the classic sunken look, and the idle
// update of the indicator panes.
#include "platform/framework/StatusBar.h"

#include <algorithm>

#include "platform/framework/FrameWnd.h"

// Keeps a row of panes in m_panes and derives their rectangles afresh from the client size
// whenever they are needed, so painting, hit testing and partial repainting agree through
// PaneRects. SetIndicators builds the panes and measures their texts; the setters change one pane
// and invalidate what it affects. In idle updates OnUpdateCmdUI walks the panes with a
// CStatusCmdUI, whose calls end in SetPaneStyle and SetPaneText. Pane indexes are checked against
// m_nCount, which must equal m_panes.size(). The window text messages act on pane 0.
IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)

BEGIN_MESSAGE_MAP(CStatusBar, CControlBar)
ON_MESSAGE(WM_SETTEXT, OnSetText)
ON_MESSAGE(WM_GETTEXT, OnGetText)
ON_MESSAGE(WM_GETTEXTLENGTH, OnGetTextLength)
ON_MESSAGE(WM_SETFONT, OnSetFont)
ON_MESSAGE(WM_GETFONT, OnGetFont)
ON_WM_SIZE()
ON_WM_NCHITTEST()
ON_WM_NCLBUTTONDOWN()
END_MESSAGE_MAP()

namespace {

// The look, in pixels: a gap above the panes, a pane's sunken border and the room between it and the text, and the
// gap between panes.
constexpr int kTopGap = 2;
constexpr int kPaneBorder = 1;
constexpr int kTextMargin = 2;
constexpr int kPaneGap = 2;

// Border and margin count on both sides: a text width of 30 gives 30 + 2 * (1 + 2) = 36.
int PaneOuterWidth(int cxText) { return cxText + 2 * (kPaneBorder + kTextMargin); }

// The pane that shows what a command's update handler says: disabled hides the text, checked raises the pane.
class CStatusCmdUI : public CCmdUI {
 public:
  // Must be set before an update handler runs, as every override goes through it; m_nIndex picks
  // the pane.
  CStatusBar* m_pBar = nullptr;

  void Enable(BOOL bOn) override {
    m_bEnableChanged = TRUE;
    const UINT style = m_pBar->GetPaneStyle(static_cast<int>(m_nIndex));
    const UINT wanted = bOn ? (style & ~SBPS_DISABLED) : (style | SBPS_DISABLED);
    if (wanted != style) m_pBar->SetPaneStyle(static_cast<int>(m_nIndex), wanted);
  }
  void SetCheck(int nCheck) override {
    const UINT style = m_pBar->GetPaneStyle(static_cast<int>(m_nIndex));
    const UINT wanted = nCheck ? (style | SBPS_POPOUT) : (style & ~SBPS_POPOUT);
    if (wanted != style) m_pBar->SetPaneStyle(static_cast<int>(m_nIndex), wanted);
  }
  void SetRadio(BOOL bOn) override { SetCheck(bOn ? 1 : 0); }
  void SetText(LPCTSTR lpszText) override { m_pBar->SetPaneText(static_cast<int>(m_nIndex), lpszText); }
};

}  // namespace

CStatusBar::CStatusBar() {
  m_cxLeftBorder = m_cxRightBorder = 0;
  m_cyTopBorder = kTopGap;
  m_cyBottomBorder = 0;
  m_cxDefaultGap = kPaneGap;
  // A stock font needs no deletion, so the destructor has nothing to release.
  m_hFont = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
}

CStatusBar::~CStatusBar() = default;

BOOL CStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) { return CreateEx(pParentWnd, 0, dwStyle, nID); }

BOOL CStatusBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, UINT nID) {
  if (!pParentWnd || !pParentWnd->m_hWnd) return FALSE;
  // The CBRS_ bits are the framework's own; they are kept here and stripped from the style given
  // to the window below.
  m_dwStyle = dwStyle & CBRS_ALL;
  // A frame that the user can size gets the grip in the bar's corner.
  if (pParentWnd->GetStyle() & WS_THICKFRAME) dwCtrlStyle |= SBARS_SIZEGRIP;
  m_dwCtrlStyle = dwCtrlStyle;
  // A class background may be a system colour index plus one, so that index 0 is not taken for no
  // brush.
  LPCTSTR className = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorA(nullptr, IDC_ARROW),
                                          reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1)));
  return CWnd::Create(className, nullptr, (dwStyle & ~CBRS_ALL) | WS_CHILD, CRect(0, 0, 0, 0), pParentWnd, nID);
}

// Panes

int CStatusBar::TextWidth(LPCTSTR text) const {
  // Before the window exists m_hWnd is null and this is the screen's DC, so SetIndicators can
  // measure early.
  HDC dc = ::GetDC(m_hWnd);
  const HGDIOBJ old = ::SelectObject(dc, m_hFont);
  SIZE size{};
  ::GetTextExtentPoint32A(dc, text, static_cast<int>(::lstrlenA(text)), &size);
  ::SelectObject(dc, old);
  ::ReleaseDC(m_hWnd, dc);
  return size.cx;
}

int CStatusBar::BarHeight() const {
  HDC dc = ::GetDC(m_hWnd);
  const HGDIOBJ old = ::SelectObject(dc, m_hFont);
  TEXTMETRICA tm{};
  ::GetTextMetricsA(dc, &tm);
  ::SelectObject(dc, old);
  ::ReleaseDC(m_hWnd, dc);
  // The text with a margin of one pixel above and two below, inside the pane's border, below the top gap.
  return kTopGap + 2 * kPaneBorder + tm.tmHeight + 3;
}

BOOL CStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount) {
  // A count of 0 is allowed, even with a null array, and removes the panes.
  if (nIDCount < 0 || (nIDCount > 0 && !lpIDArray)) return FALSE;
  m_panes.assign(static_cast<size_t>(nIDCount), Pane());
  m_nCount = nIDCount;
  for (int i = 0; i < nIDCount; ++i) {
    Pane& pane = m_panes[static_cast<size_t>(i)];
    pane.nID = lpIDArray[i];
    if (pane.nID != ID_SEPARATOR) {
      pane.strText.LoadString(pane.nID);
      // The width is fixed here: a later SetPaneText does not change it, and longer text is
      // clipped when painted.
      pane.cxText = TextWidth(pane.strText);
    } else if (i == 0) {
      pane.nStyle = SBPS_STRETCH | SBPS_NOBORDERS;
    }
  }
  if (m_hWnd) Invalidate();
  return TRUE;
}

int CStatusBar::CommandToIndex(UINT nIDFind) const {
  // The first match wins, so looking for ID_SEPARATOR finds the leftmost separator.
  for (size_t i = 0; i < m_panes.size(); ++i)
    if (m_panes[i].nID == nIDFind) return static_cast<int>(i);
  return -1;
}

UINT CStatusBar::GetItemID(int nIndex) const {
  // The 0 for a bad index is also ID_SEPARATOR, so the result alone does not tell the two apart.
  return nIndex >= 0 && nIndex < m_nCount ? m_panes[static_cast<size_t>(nIndex)].nID : 0;
}

void CStatusBar::GetItemRect(int nIndex, LPRECT lpRect) const {
  if (!lpRect) return;
  const std::vector<CRect> rects = PaneRects();
  *lpRect = nIndex >= 0 && nIndex < static_cast<int>(rects.size()) ? rects[static_cast<size_t>(nIndex)] : CRect();
}

CString CStatusBar::GetPaneText(int nIndex) const {
  return nIndex >= 0 && nIndex < m_nCount ? m_panes[static_cast<size_t>(nIndex)].strText : CString();
}

BOOL CStatusBar::SetPaneText(int nIndex, LPCTSTR lpszNewText, BOOL bUpdate) {
  if (nIndex < 0 || nIndex >= m_nCount) return FALSE;
  Pane& pane = m_panes[static_cast<size_t>(nIndex)];
  const CString text = lpszNewText ? lpszNewText : "";
  // Unchanged text returns before any repaint, which keeps repeated idle updates from flickering.
  if (pane.strText == text) return TRUE;
  pane.strText = text;
  if (bUpdate && m_hWnd) {
    CRect rect;
    GetItemRect(nIndex, &rect);
    // One rectangle is enough, because text does not influence pane widths.
    InvalidateRect(&rect);
  }
  return TRUE;
}

void CStatusBar::GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const {
  if (nIndex < 0 || nIndex >= m_nCount) {
    nID = 0, nStyle = 0, cxWidth = 0;
    return;
  }
  const Pane& pane = m_panes[static_cast<size_t>(nIndex)];
  nID = pane.nID;
  nStyle = pane.nStyle;
  cxWidth = pane.cxText;
}

void CStatusBar::SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth) {
  if (nIndex < 0 || nIndex >= m_nCount) return;
  Pane& pane = m_panes[static_cast<size_t>(nIndex)];
  pane.nID = nID;
  pane.nStyle = nStyle;
  pane.cxText = std::max(0, cxWidth);
  // A new width or stretch style can move the other panes, so the whole bar is repainted.
  if (m_hWnd) Invalidate();
}

UINT CStatusBar::GetPaneStyle(int nIndex) const {
  return nIndex >= 0 && nIndex < m_nCount ? m_panes[static_cast<size_t>(nIndex)].nStyle : 0;
}

void CStatusBar::SetPaneStyle(int nIndex, UINT nStyle) {
  if (nIndex < 0 || nIndex >= m_nCount) return;
  Pane& pane = m_panes[static_cast<size_t>(nIndex)];
  if (pane.nStyle == nStyle) return;
  pane.nStyle = nStyle;
  if (m_hWnd) Invalidate();
}

// Layout

bool CStatusBar::ShowsGrip() const {
  if (!(m_dwCtrlStyle & SBARS_SIZEGRIP) || !m_hWnd) return false;
  // A maximized frame cannot be sized, so its bar shows no grip.
  CWnd* parent = GetParent();
  return !(parent && parent->IsZoomed());
}

// Panes sit left to right with a gap between them; the first stretching pane takes what the others leave (never
// less than its own width), and the grip keeps the bar's corner.
std::vector<CRect> CStatusBar::PaneRects(CRect* grip) const {
  CRect client;
  if (m_hWnd) GetClientRect(&client);
  const int height = client.Height();
  // The grip is a square that leaves out the top gap: a bar 20 high gives 20 - 2 = 18.
  const int gripSize = ShowsGrip() ? height - kTopGap : 0;
  if (grip)
    *grip =
        gripSize > 0 ? CRect(client.right - gripSize, client.bottom - gripSize, client.right, client.bottom) : CRect();
  const int available = client.Width() - m_cxLeftBorder - m_cxRightBorder - gripSize;
  int used = 0;
  int stretch = -1;
  for (size_t i = 0; i < m_panes.size(); ++i) {
    used += PaneOuterWidth(m_panes[i].cxText) + (i ? kPaneGap : 0);
    if (stretch < 0 && (m_panes[i].nStyle & SBPS_STRETCH)) stretch = static_cast<int>(i);
  }
  // With a width of 400, no side borders, a grip of 18, an empty stretching pane and three of text
  // width 30, used is 6 + 3 * (36 + 2) = 120, available 382 and extra 262. The first pane spans 0
  // to 268 and the last ends at 382, where the grip starts. When space is short, extra is 0 and
  // later panes run past the available width.
  const int extra = std::max(0, available - used);
  std::vector<CRect> rects;
  int x = m_cxLeftBorder;
  for (size_t i = 0; i < m_panes.size(); ++i) {
    int width = PaneOuterWidth(m_panes[i].cxText);
    if (static_cast<int>(i) == stretch) width += extra;
    rects.emplace_back(x, m_cyTopBorder, x + width, height - m_cyBottomBorder);
    x += width + kPaneGap;
  }
  return rects;
}

CSize CStatusBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
  int width = m_cxLeftBorder + m_cxRightBorder;
  for (size_t i = 0; i < m_panes.size(); ++i) width += PaneOuterWidth(m_panes[i].cxText) + (i ? kPaneGap : 0);
  const int height = BarHeight();
  // Stretched, the bar reports 32767 along its length; otherwise the panes' own total, without
  // room for a grip.
  if (bStretch) return bHorz ? CSize(32767, height) : CSize(height, 32767);
  return CSize(width, height);
}

void CStatusBar::OnSize(UINT nType, int cx, int cy) {
  CControlBar::OnSize(nType, cx, cy);
  // Resizing moves the grip and the panes after the stretching one, so areas that were already
  // visible need painting too.
  Invalidate();
}

// Painting

void CStatusBar::DoPaint(CDC* pDC) {
  CRect grip;
  const std::vector<CRect> rects = PaneRects(&grip);
  CFont* oldFont = pDC->SelectObject(CFont::FromHandle(m_hFont));
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  const COLORREF oldColour = pDC->SetTextColor(::GetSysColor(COLOR_BTNTEXT));
  for (size_t i = 0; i < m_panes.size(); ++i) {
    const Pane& pane = m_panes[i];
    CRect rect = rects[i];
    if (rect.left >= rect.right) continue;
    if (pane.nStyle & SBPS_POPOUT)
      pDC->DrawEdge(&rect, BDR_RAISEDINNER, BF_RECT);
    else if (!(pane.nStyle & SBPS_NOBORDERS))
      pDC->DrawEdge(&rect, BDR_SUNKENOUTER, BF_RECT);
    // The border is already drawn at this point; a disabled pane just loses its text.
    if (pane.nStyle & SBPS_DISABLED) continue;
    CRect text = rect;
    // Takes off what PaneOuterWidth added, leaving exactly cxText for an unstretched pane.
    text.DeflateRect(kPaneBorder + kTextMargin, kPaneBorder);
    if (text.left >= text.right) continue;
    // Saving and restoring the DC confines the clip region to this pane; otherwise the next text
    // would be cut to the intersection of both.
    pDC->SaveDC();
    pDC->IntersectClipRect(&text);
    pDC->DrawText(pane.strText, -1, &text, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
    pDC->RestoreDC(-1);
  }
  if (!grip.IsRectEmpty()) pDC->DrawFrameControl(&grip, DFC_SCROLL, DFCS_SCROLLSIZEGRIP);
  pDC->SetTextColor(oldColour);
  pDC->SetBkMode(oldMode);
  pDC->SelectObject(oldFont);
}

// Messages

LRESULT CStatusBar::OnSetText(WPARAM, LPARAM lParam) {
  if (m_nCount == 0) return FALSE;
  SetPaneText(0, reinterpret_cast<LPCTSTR>(lParam));
  return TRUE;
}

LRESULT CStatusBar::OnGetText(WPARAM wParam, LPARAM lParam) {
  char* buffer = reinterpret_cast<char*>(lParam);
  const int size = static_cast<int>(wParam);
  if (!buffer || size <= 0) return 0;
  const CString text = GetPaneText(0);
  // One byte is kept for the terminator: "Ready" into a buffer of 5 stores "Read" and returns 4.
  const int n = std::min(text.GetLength(), size - 1);
  std::copy_n(static_cast<LPCTSTR>(text), n, buffer);
  buffer[n] = '\0';
  return n;
}

LRESULT CStatusBar::OnGetTextLength(WPARAM, LPARAM) { return GetPaneText(0).GetLength(); }

LRESULT CStatusBar::OnSetFont(WPARAM wParam, LPARAM lParam) {
  // The bar borrows the handle and does not delete it; a null one goes back to the stock font.
  m_hFont = wParam ? reinterpret_cast<HFONT>(wParam) : static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
  if (lParam && m_hWnd) Invalidate();
  return 0;
}

LRESULT CStatusBar::OnGetFont(WPARAM, LPARAM) { return reinterpret_cast<LRESULT>(m_hFont); }

LRESULT CStatusBar::OnNcHitTest(CPoint point) {
  CRect grip;
  PaneRects(&grip);
  if (!grip.IsRectEmpty()) {
    // The hit-test point comes in screen co-ordinates, while the grip is in client ones.
    CPoint client = point;
    ScreenToClient(&client);
    // Reporting a corner makes the press arrive in OnNcLButtonDown, though the grip lies in the
    // client area.
    if (grip.PtInRect(client)) return HTBOTTOMRIGHT;
  }
  return CControlBar::OnNcHitTest(point);
}

void CStatusBar::OnNcLButtonDown(UINT nHitTest, CPoint point) {
  // The grip sizes the frame the bar belongs to, from its bottom-right corner (WMSZ_BOTTOMRIGHT).
  if (nHitTest == HTBOTTOMRIGHT) {
    if (CWnd* top = GetTopLevelParent()) {
      // Sent to the top-level window, since default handling would act on the bar itself.
      top->SendMessage(WM_SYSCOMMAND, SC_SIZE + 8, MAKELPARAM(point.x, point.y));
      return;
    }
  }
  CControlBar::OnNcLButtonDown(nHitTest, point);
}

void CStatusBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL) {
  CStatusCmdUI state;
  state.m_pBar = this;
  state.m_pOther = this;
  state.m_nIndexMax = static_cast<UINT>(m_nCount);
  // The handlers reach the pane through m_nIndex, so the loop counter has to be the field itself.
  for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
    state.m_nID = m_panes[state.m_nIndex].nID;
    if (state.m_nID == ID_SEPARATOR) continue;
    // The bar's own handlers first, then the frame's route; a pane without a handler keeps its state.
    if (CWnd::OnCmdMsg(state.m_nID, static_cast<int>(CN_UPDATE_COMMAND_UI), &state, nullptr)) continue;
    state.DoUpdate(pTarget, FALSE);
  }
}
