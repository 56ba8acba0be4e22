// COleDropTarget: registration on a window and the drag loop's questions turned into the framework's calls.
#include "platform/framework/OleDropTarget.h"

#include "platform/framework/OleDataObject.h"
#include "platform/framework/Wnd.h"

// Turns the four calls of a drag loop into overridable handlers that get framework objects.
// Register ties the object to one window handle, kept in m_hWnd. Each later call looks that window
// up, and those that carry data wrap it in a COleDataObject and convert the screen point to client
// co-ordinates. Revoke ends the tie, and the destructor calls it too.
IMPLEMENT_DYNAMIC(COleDropTarget, CCmdTarget)

COleDropTarget::~COleDropTarget() { COleDropTarget::Revoke(); }

BOOL COleDropTarget::Register(CWnd* pWnd) {
  // m_hWnd doubles as the registered mark, so a second Register is refused until Revoke has
  // cleared it.
  if (pWnd == nullptr || pWnd->m_hWnd == NULL || m_hWnd != NULL) return FALSE;
  if (!orv::platform::RegisterDropTarget(pWnd->m_hWnd, this)) return FALSE;
  // Stored only after the platform accepted the window, so a refusal leaves the target free for
  // another try.
  m_hWnd = pWnd->m_hWnd;
  return TRUE;
}

void COleDropTarget::Revoke() {
  if (m_hWnd == NULL) return;
  orv::platform::RevokeDropTarget(m_hWnd, this);
  m_hWnd = NULL;
}

// Defaults: nothing is accepted

DROPEFFECT COleDropTarget::OnDragEnter(CWnd*, COleDataObject*, DWORD, CPoint) { return DROPEFFECT_NONE; }

DROPEFFECT COleDropTarget::OnDragOver(CWnd*, COleDataObject*, DWORD, CPoint) { return DROPEFFECT_NONE; }

void COleDropTarget::OnDragLeave(CWnd*) {}

BOOL COleDropTarget::OnDrop(CWnd*, COleDataObject*, DROPEFFECT, CPoint) { return FALSE; }

DROPEFFECT COleDropTarget::OnDropEx(CWnd*, COleDataObject*, DROPEFFECT, DROPEFFECT, CPoint) {
  return static_cast<DROPEFFECT>(-1);
}

// The drag loop's side

CPoint COleDropTarget::ClientPoint(POINT screen) const {
  ::ScreenToClient(m_hWnd, &screen);
  return CPoint(screen);
}

DROPEFFECT COleDropTarget::DragEnter(const orv::platform::DragData& data, DWORD keyState, POINT screen, DROPEFFECT) {
  // The wrapper lives on the stack for this one call, so a handler must not keep its pointer.
  COleDataObject dataObject;
  dataObject.Attach(&data);
  return OnDragEnter(CWnd::FromHandle(m_hWnd), &dataObject, keyState, ClientPoint(screen));
}

DROPEFFECT COleDropTarget::DragOver(const orv::platform::DragData& data, DWORD keyState, POINT screen, DROPEFFECT) {
  COleDataObject dataObject;
  dataObject.Attach(&data);
  return OnDragOver(CWnd::FromHandle(m_hWnd), &dataObject, keyState, ClientPoint(screen));
}

void COleDropTarget::DragLeave() { OnDragLeave(CWnd::FromHandle(m_hWnd)); }

DROPEFFECT COleDropTarget::Drop(const orv::platform::DragData& data, DWORD, POINT screen, DROPEFFECT proposed,
                                DROPEFFECT allowed) {
  COleDataObject dataObject;
  dataObject.Attach(&data);
  const CPoint point = ClientPoint(screen);
  const DROPEFFECT done = OnDropEx(CWnd::FromHandle(m_hWnd), &dataObject, proposed, allowed, point);
  // Any other answer is final, DROPEFFECT_NONE included, and OnDrop is then not asked.
  if (done != static_cast<DROPEFFECT>(-1)) return done;
  return OnDrop(CWnd::FromHandle(m_hWnd), &dataObject, proposed, point) ? proposed : DROPEFFECT_NONE;
}
