// CMiniFrameWnd: creation with the tool-window caption and the caption that follows the owner's activation.
#include "platform/framework/MiniFrameWnd.h"

#include "platform/framework/WinApp.h"

// Turns mini-frame style bits into ordinary window styles at creation and keeps the caption's look
// in step with the owner's. Create forwards to CreateEx, which adjusts the styles before the
// window exists; OnNcActivate reads MFS_SYNCACTIVE back from the live window's style.
IMPLEMENT_DYNCREATE(CMiniFrameWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CMiniFrameWnd, CFrameWnd)
ON_WM_NCACTIVATE()
END_MESSAGE_MAP()

CMiniFrameWnd::CMiniFrameWnd() = default;

BOOL CMiniFrameWnd::PreCreateWindow(CREATESTRUCT& cs) {
  if (!cs.lpszClass) {
    cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorA(nullptr, IDC_ARROW),
                                       reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1)));
  }
  return CFrameWnd::PreCreateWindow(cs);
}

BOOL CMiniFrameWnd::Create(LPCTSTR lpClassName, LPCTSTR lpWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                           UINT nID) {
  return CreateEx(0, lpClassName, lpWindowName, dwStyle, rect, pParentWnd, nID);
}

BOOL CMiniFrameWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpClassName, LPCTSTR lpWindowName, DWORD dwStyle,
                             const RECT& rect, CWnd* pParentWnd, UINT nID) {
  m_strTitle = lpWindowName ? lpWindowName : "";
  // WS_CAPTION is two bits, one of them WS_BORDER, so the full compare keeps a merely bordered
  // window from counting as captioned.
  if ((dwStyle & WS_CAPTION) == WS_CAPTION) dwExStyle |= WS_EX_TOOLWINDOW;
  if (dwStyle & (MFS_THICKFRAME | MFS_4THICKFRAME)) dwStyle |= WS_THICKFRAME;
  if (dwStyle & MFS_BLOCKSYSMENU) dwStyle &= ~WS_SYSMENU;
  // Windows reads this argument as an identifier for a child but as a menu handle for a pop-up, so
  // nID is dropped there.
  const HMENU idOrMenu = (dwStyle & WS_CHILD) ? reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)) : nullptr;
  return CWnd::CreateEx(dwExStyle, lpClassName, lpWindowName, dwStyle, rect.left, rect.top, rect.right - rect.left,
                        rect.bottom - rect.top, pParentWnd ? pParentWnd->m_hWnd : nullptr, idOrMenu);
}

BOOL CMiniFrameWnd::OnNcActivate(BOOL bActive) {
  if (GetStyle() & MFS_SYNCACTIVE) {
    CWnd* owner = GetOwner();
    CWnd* top = owner ? owner->GetTopLevelParent() : nullptr;
    // The incoming flag is overridden: FALSE becomes TRUE while the owner's top-level window is
    // the active one.
    if (top && top->m_hWnd) bActive = ::GetActiveWindow() == top->m_hWnd || ::GetActiveWindow() == m_hWnd;
  }
  return static_cast<BOOL>(DefWindowProc(WM_NCACTIVATE, bActive, 0));
}
