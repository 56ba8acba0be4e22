// COleDropSource: the default answers of a drag source and the wait for a drag to begin.
#include "platform/framework/OleDropSource.h"

#include "platform/framework/Wnd.h"

// Decides when a press becomes a drag and, after that, whether the drag goes on, drops or cancels.
// COleDataSource::DoDragDrop sets the two button masks and the start rectangle before it calls
// OnBeginDrag, and both OnBeginDrag and QueryContinueDrag depend on them.
IMPLEMENT_DYNAMIC(COleDropSource, CCmdTarget)

COleDropSource::COleDropSource() : m_bDragStarted(FALSE), m_dwButtonCancel(MK_RBUTTON), m_dwButtonDrop(MK_LBUTTON) {}

SCODE COleDropSource::QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState) {
  // Cancel is tested first, so pressing the other button just as the drop button comes up cancels
  // rather than drops.
  if (bEscapePressed || (dwKeyState & m_dwButtonCancel) != 0) return DRAGDROP_S_CANCEL;
  if ((dwKeyState & m_dwButtonDrop) == 0) return DRAGDROP_S_DROP;
  return S_OK;
}

SCODE COleDropSource::GiveFeedback(DROPEFFECT) { return DRAGDROP_S_USEDEFAULTCURSORS; }

BOOL COleDropSource::OnBeginDrag(CWnd* pWnd) {
  m_bDragStarted = FALSE;
  if (pWnd == nullptr || pWnd->m_hWnd == NULL) return FALSE;
  const HWND hWnd = pWnd->m_hWnd;
  ::SetCapture(hWnd);
  for (;;) {
    // Checked before any input too: the button may be up already.
    if ((orv::platform::DragKeyState() & m_dwButtonDrop) == 0) break;
    MSG msg;
    if (!orv::platform::TakeDragInput(&msg) || ::GetCapture() != hWnd) break;
    if ((msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) && msg.wParam == VK_ESCAPE) break;
    const bool mouse = (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST);
    if (mouse && (orv::platform::DragKeyState() & m_dwButtonDrop) != 0 && !m_rectStartDrag.PtInRect(msg.pt)) {
      // The capture is kept on success, since DoDragDrop then hands the capturing window to the
      // drag loop.
      m_bDragStarted = TRUE;
      return TRUE;
    }
  }
  if (::GetCapture() == hWnd) ::ReleaseCapture();
  return FALSE;
}
