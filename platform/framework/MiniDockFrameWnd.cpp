// CMiniDockFrameWnd: the floating bar's frame: made around the bar, closed by hiding the bar, dragged by its caption.
#include "platform/framework/MiniDockFrameWnd.h"

#include "platform/framework/DockContext.h"

// Wraps a pop-up caption window around an embedded dock bar and passes user actions on the window
// to the control bar inside. Create makes the window before the dock bar, which needs it as
// parent; RecalcLayout later fits the window to the dock bar's layout and takes over the control
// bar's title. The close and mouse handlers look the bar up through GetBar on each call.
IMPLEMENT_DYNCREATE(CMiniDockFrameWnd, CMiniFrameWnd)

BEGIN_MESSAGE_MAP(CMiniDockFrameWnd, CMiniFrameWnd)
ON_WM_CLOSE()
ON_WM_NCLBUTTONDOWN()
ON_WM_NCLBUTTONDBLCLK()
END_MESSAGE_MAP()

CMiniDockFrameWnd::CMiniDockFrameWnd() : m_wndDockBar(TRUE) {}

BOOL CMiniDockFrameWnd::Create(CWnd* pParent, DWORD dwBarStyle) {
  const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN | MFS_MOVEFRAME | MFS_SYNCACTIVE;
  if (!CMiniFrameWnd::CreateEx(0, nullptr, "", style, CRect(0, 0, 40, 40), pParent, 0)) return FALSE;
  // With no alignment bits the bar counts as top. For example, CBRS_ALIGN_RIGHT has no horizontal
  // bit and becomes left below, while CBRS_ALIGN_BOTTOM becomes top.
  const DWORD align = (dwBarStyle & CBRS_ALIGN_ANY) ? (dwBarStyle & CBRS_ALIGN_ANY) : CBRS_ALIGN_TOP;
  // The side bits pick the orientation only: a vertical floating bar stands on the left.
  const DWORD side = (align & CBRS_ORIENT_HORZ) ? CBRS_ALIGN_TOP : CBRS_ALIGN_LEFT;
  if (!m_wndDockBar.Create(this, side, AFX_IDW_DOCKBAR_FLOAT)) {
    DestroyWindow();
    return FALSE;
  }
  return TRUE;
}

CControlBar* CMiniDockFrameWnd::GetBar() const {
  CControlBar* first = nullptr;
  for (int r = 0; r < m_wndDockBar.GetRowCount(); ++r) {
    for (CControlBar* bar : m_wndDockBar.GetRowBars(r)) {
      if (bar->IsVisible()) return bar;
      if (!first) first = bar;
    }
  }
  // Reached only when no bar is visible, so OnClose and the title still find a hidden bar.
  return first;
}

void CMiniDockFrameWnd::RecalcLayout(BOOL bNotify) {
  if (m_hWnd && m_wndDockBar.m_hWnd && !m_bInRecalcLayout) {
    const CSize inside = m_wndDockBar.CalcFixedLayout(FALSE, m_wndDockBar.IsHorz());
    CRect rect(0, 0, inside.cx, inside.cy);
    ::AdjustWindowRectEx(&rect, GetStyle(), FALSE, GetExStyle());
    CRect window;
    GetWindowRect(&window);
    // The window is resized only when the size differs, so a layout call set off by the resize
    // itself finds nothing to change.
    if (window.Size() != rect.Size()) {
      SetWindowPos(nullptr, 0, 0, rect.Width(), rect.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (CControlBar* bar = GetBar()) {
      CString title;
      bar->GetWindowText(title);
      SetWindowText(title);
    }
  }
  CMiniFrameWnd::RecalcLayout(bNotify);
}

void CMiniDockFrameWnd::OnClose() {
  // Closing a floating bar hides it; it keeps its place for when it is shown again.
  CControlBar* bar = GetBar();
  CFrameWnd* site = bar ? bar->GetDockingFrame() : nullptr;
  if (site && site->m_hWnd)
    site->ShowControlBar(bar, FALSE, FALSE);
  else
    ShowWindow(SW_HIDE);
}

void CMiniDockFrameWnd::OnNcLButtonDown(UINT nHitTest, CPoint point) {
  CControlBar* bar = GetBar();
  // Returning without the base handler keeps Windows from starting its own move loop on the
  // caption.
  if (nHitTest == HTCAPTION && bar && bar->m_pDockContext) {
    bar->m_pDockContext->StartDrag(point);
    return;
  }
  CMiniFrameWnd::OnNcLButtonDown(nHitTest, point);
}

void CMiniDockFrameWnd::OnNcLButtonDblClk(UINT nHitTest, CPoint point) {
  CControlBar* bar = GetBar();
  if (nHitTest == HTCAPTION && bar && bar->m_pDockContext) {
    bar->m_pDockContext->ToggleDocking();
    return;
  }
  CMiniFrameWnd::OnNcLButtonDblClk(nHitTest, point);
}
