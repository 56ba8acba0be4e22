// CMDIChildWnd: child frames made and destroyed through the MDI client, their activation and what they leave to the
// main frame (the status bar, the title, the menu).
#include "platform/framework/MDIChildWnd.h"

#include "platform/framework/WinApp.h"

IMPLEMENT_DYNCREATE(CMDIChildWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CMDIChildWnd, CFrameWnd)
ON_WM_CREATE()
ON_WM_MDIACTIVATE()
END_MESSAGE_MAP()

CMDIChildWnd::CMDIChildWnd() = default;

BOOL CMDIChildWnd::PreCreateWindow(CREATESTRUCT& cs) {
  cs.style |= WS_CHILD;
  return CFrameWnd::PreCreateWindow(cs);
}

BOOL CMDIChildWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                          CMDIFrameWnd* pParentWnd, CCreateContext* pContext) {
  if (!pParentWnd) {
    CWnd* main = AfxGetMainWnd();
    if (main && main->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd))) pParentWnd = static_cast<CMDIFrameWnd*>(main);
  }
  // Every failure leaves the object deleted, as frames delete themselves when their window goes.
  if (!pParentWnd || !pParentWnd->m_hWndMDIClient) {
    PostNcDestroy();
    return FALSE;
  }
  CREATESTRUCT cs{};
  cs.style = static_cast<LONG>(dwStyle | WS_CHILD);
  cs.dwExStyle = 0;
  cs.hwndParent = pParentWnd->m_hWnd;
  cs.hInstance = AfxGetInstanceHandle();
  const bool byDefault = rect.left == CW_USEDEFAULT;
  cs.x = byDefault ? CW_USEDEFAULT : rect.left;
  cs.y = byDefault ? CW_USEDEFAULT : rect.top;
  cs.cx = byDefault ? CW_USEDEFAULT : rect.right - rect.left;
  cs.cy = byDefault ? CW_USEDEFAULT : rect.bottom - rect.top;
  cs.lpszClass = lpszClassName;
  cs.lpszName = lpszWindowName;
  cs.lpCreateParams = pContext;
  if (!PreCreateWindow(cs)) {
    PostNcDestroy();
    return FALSE;
  }
  m_strTitle = cs.lpszName ? cs.lpszName : "";
  // Made hidden and shown below, so that it comes up already placed and active.
  MDICREATESTRUCTA mcs{};
  mcs.szClass = cs.lpszClass;
  mcs.szTitle = cs.lpszName;
  mcs.hOwner = cs.hInstance;
  mcs.x = cs.x;
  mcs.y = cs.y;
  mcs.cx = cs.cx;
  mcs.cy = cs.cy;
  mcs.style = static_cast<DWORD>(cs.style) & ~(WS_MAXIMIZE | WS_MINIMIZE | WS_VISIBLE);
  mcs.lParam = reinterpret_cast<LPARAM>(cs.lpCreateParams);
  // The window's first message reaches this object through the client, which makes it.
  WNDCLASSA info{};
  if (!::GetClassInfoA(cs.hInstance, cs.lpszClass, &info)) {
    PostNcDestroy();
    return FALSE;
  }
  const bool framework = info.lpfnWndProc == &AfxWndProc;
  if (framework) AfxHookWindowCreate(this);
  const HWND client = pParentWnd->m_hWndMDIClient;
  HWND hWnd = reinterpret_cast<HWND>(::SendMessageA(client, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs)));
  if (framework && !AfxUnhookWindowCreate()) {
    // The client never made the window: the object goes as a failed frame does.
    PostNcDestroy();
    return FALSE;
  }
  if (!hWnd) {
    // A window the object had taken went with it; otherwise the object goes now.
    if (!framework) PostNcDestroy();
    return FALSE;
  }
  if (!framework && !SubclassWindow(hWnd)) {
    ::DestroyWindow(hWnd);
    PostNcDestroy();
    return FALSE;
  }
  if (cs.style & WS_VISIBLE) {
    // Maximized as asked, or because the active child is: the client keeps one maximized state for all, but for a
    // child without a maximize box, which comes up over the maximized one as it is.
    BOOL activeMaximized = FALSE;
    pParentWnd->MDIGetActive(&activeMaximized);
    if (cs.style & WS_MINIMIZE)
      ShowWindow(SW_SHOWMINIMIZED);
    else if ((cs.style & WS_MAXIMIZE) || (activeMaximized && (GetStyle() & WS_MAXIMIZEBOX)))
      ShowWindow(SW_SHOWMAXIMIZED);
    else
      ShowWindow(SW_SHOWNORMAL);
    ::SendMessageA(client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(hWnd), 0);
  }
  return TRUE;
}

// A child frame from resources: its title, class icon and keys; its menu stays with the program's own menu bar.
BOOL CMDIChildWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext) {
  m_nIDHelp = nIDResource;
  CString full;
  full.LoadString(nIDResource);
  const int lineBreak = full.Find('\n');
  const CString title = lineBreak < 0 ? full : full.Left(lineBreak);
  HINSTANCE instance = AfxGetResourceHandle();
  HICON icon = ::LoadIconA(instance, MAKEINTRESOURCE(nIDResource));
  LPCTSTR className = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorA(nullptr, IDC_ARROW),
                                          reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1)), icon);
  CMDIFrameWnd* frame = pParentWnd && pParentWnd->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd))
                            ? static_cast<CMDIFrameWnd*>(pParentWnd)
                            : nullptr;
  const HACCEL accel = ::LoadAcceleratorsA(instance, MAKEINTRESOURCE(nIDResource));
  if (!Create(className, title, dwDefaultStyle, rectDefault, frame, pContext)) return FALSE;
  m_hAccelTable = accel;
  return TRUE;
}

int CMDIChildWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  // The client hands over the MDICREATESTRUCT, whose lParam is the creation context.
  const auto* mcs = static_cast<const MDICREATESTRUCTA*>(lpCreateStruct->lpCreateParams);
  return OnCreateHelper(lpCreateStruct, mcs ? reinterpret_cast<CCreateContext*>(mcs->lParam) : nullptr);
}

BOOL CMDIChildWnd::DestroyWindow() {
  if (!m_hWnd) return FALSE;
  CMDIFrameWnd* frame = GetMDIFrame();
  if (frame && frame->m_hWndMDIClient && ::GetParent(m_hWnd) == frame->m_hWndMDIClient) {
    // The object may be gone when this returns.
    ::SendMessageA(frame->m_hWndMDIClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(m_hWnd), 0);
    return TRUE;
  }
  return CFrameWnd::DestroyWindow();
}

LRESULT CMDIChildWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (m_pfnSuper) return CFrameWnd::DefWindowProc(message, wParam, lParam);
  return ::DefMDIChildProcA(m_hWnd, message, wParam, lParam);
}

CMDIFrameWnd* CMDIChildWnd::GetMDIFrame() const {
  HWND client = m_hWnd ? ::GetParent(m_hWnd) : nullptr;
  HWND frame = client ? ::GetParent(client) : nullptr;
  CWnd* wnd = CWnd::FromHandlePermanent(frame);
  return wnd && wnd->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd)) ? static_cast<CMDIFrameWnd*>(wnd) : nullptr;
}

void CMDIChildWnd::MDIActivate() {
  if (CMDIFrameWnd* frame = GetMDIFrame()) frame->MDIActivate(this);
}
void CMDIChildWnd::MDIMaximize() {
  if (CMDIFrameWnd* frame = GetMDIFrame()) frame->MDIMaximize(this);
}
void CMDIChildWnd::MDIRestore() {
  if (CMDIFrameWnd* frame = GetMDIFrame()) frame->MDIRestore(this);
}

// Shown as asked; without a command, maximized when the active child was, and made the active child.
void CMDIChildWnd::ActivateFrame(int nCmdShow) {
  CMDIFrameWnd* frame = GetMDIFrame();
  if (nCmdShow == -1) {
    BOOL maximized = FALSE;
    if (frame) frame->MDIGetActive(&maximized);
    const DWORD style = GetStyle();
    if (maximized || (style & WS_MAXIMIZE))
      nCmdShow = SW_SHOWMAXIMIZED;
    else if (style & WS_MINIMIZE)
      nCmdShow = SW_SHOWMINIMIZED;
  }
  CFrameWnd::ActivateFrame(nCmdShow);
  MDIActivate();
}

BOOL CMDIChildWnd::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST) return FALSE;
  CMDIFrameWnd* frame = GetMDIFrame();
  if (!frame) return FALSE;
  // The child's own keys, else the frame's; commands go to the frame, which hands them to this child first.
  HACCEL accel = m_hAccelTable ? m_hAccelTable : frame->GetDefaultAccelerator();
  return accel && ::TranslateAcceleratorA(frame->m_hWnd, accel, pMsg);
}

CWnd* CMDIChildWnd::GetMessageBar() {
  CMDIFrameWnd* frame = GetMDIFrame();
  return frame ? frame->GetMessageBar() : nullptr;
}

void CMDIChildWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
  if (CMDIFrameWnd* frame = GetMDIFrame()) frame->OnUpdateFrameTitle(bAddToTitle);
}

void CMDIChildWnd::OnUpdateFrameMenu(HMENU hMenuAlt) {
  if (CMDIFrameWnd* frame = GetMDIFrame()) frame->OnUpdateFrameMenu(hMenuAlt);
}

void CMDIChildWnd::OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd*) {
  Default();
  // The frame's title names the child that is active now; nothing once the last one has gone.
  OnUpdateFrameTitle(bActivate || pActivateWnd != nullptr);
  if (bActivate || !pActivateWnd) OnUpdateFrameMenu(nullptr);
}
