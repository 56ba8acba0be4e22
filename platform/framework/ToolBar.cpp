// CToolBar: the toolbar window and its default size; what goes on it is the deriving toolbar's.
#include "platform/framework/ToolBar.h"

#include "platform/framework/FrameWnd.h"

// The bar is created as a child window with its borders and bar style already stored, then sized
// by the layout calls. Create funnels into CreateEx; CalcDynamicLayout turns its mode bits into a
// CalcFixedLayout call, which adds the button size to what the base class reports.
IMPLEMENT_DYNAMIC(CToolBar, CControlBar)

CToolBar::CToolBar() {
  // A toolbar's borders are thin; its gripper and edges give it room.
  m_cxLeftBorder = m_cxRightBorder = 1;
  m_cyTopBorder = m_cyBottomBorder = 2;
}

BOOL CToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
  // The CRect carries four border widths, not a position: 1, 2, 1, 2 with the constructor's
  // values.
  return CreateEx(pParentWnd, 0, dwStyle, CRect(m_cxLeftBorder, m_cyTopBorder, m_cxRightBorder, m_cyBottomBorder), nID);
}

BOOL CToolBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect rcBorders, UINT nID) {
  if (!pParentWnd || !pParentWnd->m_hWnd) return FALSE;
  SetBorders(&rcBorders);
  m_dwStyle = dwStyle & CBRS_ALL;
  const DWORD windowStyle = (dwStyle & ~CBRS_ALL) | dwCtrlStyle | WS_CHILD;
  LPCTSTR cls = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW),
                                    reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1)));
  // The window starts empty because its size comes from a later layout.
  return CWnd::Create(cls, nullptr, windowStyle, CRect(0, 0, 0, 0), pParentWnd, nID);
}

void CToolBar::SetSizes(SIZE sizeButton, SIZE sizeImage) {
  m_sizeButton = sizeButton;
  m_sizeImage = sizeImage;
  if (m_hWnd && m_pDockSite) m_pDockSite->DelayRecalcLayout();
}

CSize CToolBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
  CSize size = CControlBar::CalcFixedLayout(FALSE, bHorz);
  size.cx += m_sizeButton.cx;
  size.cy += m_sizeButton.cy;
  // Only the length is stretched: a horizontal bar gets cx 32767 while cy still includes one
  // button height, 22 by default.
  if (bStretch) {
    if (bHorz)
      size.cx = 32767;
    else
      size.cy = 32767;
  }
  return size;
}

CSize CToolBar::CalcDynamicLayout(int, DWORD nMode) {
  return CalcFixedLayout((nMode & LM_STRETCH) != 0, (nMode & LM_HORZ) != 0);
}

void CToolBar::OnUpdateCmdUI(CFrameWnd*, BOOL) {}
