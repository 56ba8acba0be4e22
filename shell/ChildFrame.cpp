// The common frame of the main frame's MDI children: the frame's child list and active child follow their creation,
// closing and activation, and a fixed-size child keeps its largest client size.
#include "shell/ChildFrame.h"

#include "shell/MainFrame.h"

IMPLEMENT_DYNAMIC(CChildFrame, CMDIChildWnd)

BEGIN_MESSAGE_MAP(CChildFrame, CMDIChildWnd)
ON_WM_CREATE()
ON_WM_CLOSE()
ON_WM_DESTROY()
ON_WM_GETMINMAXINFO()
ON_WM_MDIACTIVATE()
END_MESSAGE_MAP()

CMainFrame* GetProgramMainFrame() { return dynamic_cast<CMainFrame*>(AfxGetMainWnd()); }

CChildFrame::CChildFrame() = default;

void CChildFrame::SetFixedClientSize(int32_t width, int32_t height) {
  m_fixedSize = 1;
  m_clientWidth = width;
  m_clientHeight = height;
}

CMainFrame* CChildFrame::GetMainFrame() const {
  if (auto* frame = dynamic_cast<CMainFrame*>(GetMDIFrame())) return frame;
  return GetProgramMainFrame();
}

int CChildFrame::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CMDIChildWnd::OnCreate(lpCreateStruct) == -1) return -1;
  if (CMainFrame* frame = GetMainFrame()) frame->childWindows.Append(static_cast<CWnd*>(this));
  return 0;
}

void CChildFrame::LeaveMainFrame() {
  CMainFrame* frame = GetMainFrame();
  if (!frame) return;
  frame->childWindows.RemoveItem(static_cast<CWnd*>(this));
  if (frame->activeChild == this) frame->activeChild = nullptr;
}

void CChildFrame::OnClose() {
  LeaveMainFrame();
  CMDIChildWnd::OnClose();
}

// A child destroyed without a close (with its storey, or with the frame) must not stay behind in the frame's list.
void CChildFrame::OnDestroy() {
  LeaveMainFrame();
  CMDIChildWnd::OnDestroy();
}

void CChildFrame::OnGetMinMaxInfo(MINMAXINFO* lpMMI) {
  CMDIChildWnd::OnGetMinMaxInfo(lpMMI);
  if (!m_fixedSize) return;
  RECT rect = {0, 0, m_clientWidth, m_clientHeight};
  ::AdjustWindowRectEx(&rect, GetStyle(), FALSE, GetExStyle());
  const POINT size = {rect.right - rect.left, rect.bottom - rect.top};
  lpMMI->ptMaxSize = size;
  lpMMI->ptMaxTrackSize = size;
}

void CChildFrame::OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd) {
  CMDIChildWnd::OnMDIActivate(bActivate, pActivateWnd, pDeactivateWnd);
  if (!bActivate) return;
  if (CMainFrame* frame = GetMainFrame()) frame->activeChild = this;
  OnActivateWindow();
}
