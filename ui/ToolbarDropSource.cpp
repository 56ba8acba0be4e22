// The drag source of toolbar buttons.
#include "ui/ToolbarDropSource.h"

#include "resources/ui.h"

// Shares one drag source between the bars. Beginning a drag loads the cursor and resets the flags,
// which the continue queries then use.
CToolbarDropSource& ToolbarDropSource() {
  static CToolbarDropSource source;
  return source;
}

SCODE CToolbarDropSource::QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState) {
  if (m_forceCursor && m_cursor) ::SetCursor(m_cursor);
  m_escape = bEscapePressed;
  return COleDropSource::QueryContinueDrag(bEscapePressed, dwKeyState);
}

// Over a copy or move target, or without a cursor, the base class chooses the feedback; S_OK keeps
// the cursor set here.
SCODE CToolbarDropSource::GiveFeedback(DROPEFFECT dropEffect) {
  if ((dropEffect == DROPEFFECT_COPY || dropEffect == DROPEFFECT_MOVE) || !m_cursor)
    return COleDropSource::GiveFeedback(dropEffect);
  ::SetCursor(m_cursor);
  return S_OK;
}

BOOL CToolbarDropSource::OnBeginDrag(CWnd* pWnd) {
  if (!m_cursor) m_cursor = ::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(IDC_TOOLBAR_REMOVE));
  m_forceCursor = TRUE;
  m_escape = FALSE;
  return COleDropSource::OnBeginDrag(pWnd);
}
