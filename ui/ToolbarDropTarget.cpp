// The drop target of one toolbar.
#include "ui/ToolbarDropTarget.h"

#include "ui/OrvToolBar.h"

// Filters the OLE drag calls for one bar. Enter, over and drop reach it if customizing is on, the
// button format is registered and the data offers it; otherwise the answer is no effect or FALSE.
BOOL CToolbarDropTarget::Accepts(COleDataObject* data) {
  return g_customizeMode && data && g_buttonClipboardFormat && data->IsDataAvailable(g_buttonClipboardFormat);
}

DROPEFFECT CToolbarDropTarget::OnDragEnter(CWnd*, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) {
  if (!Accepts(pDataObject)) return DROPEFFECT_NONE;
  return m_bar->OnDragEnter(pDataObject, dwKeyState, point);
}

DROPEFFECT CToolbarDropTarget::OnDragOver(CWnd*, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) {
  if (!Accepts(pDataObject)) return DROPEFFECT_NONE;
  return m_bar->OnDragOver(pDataObject, dwKeyState, point);
}

// Passed on without a test, as no data object comes with it.
void CToolbarDropTarget::OnDragLeave(CWnd*) { m_bar->OnDragLeave(); }

BOOL CToolbarDropTarget::OnDrop(CWnd*, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point) {
  if (!Accepts(pDataObject)) return FALSE;
  return m_bar->OnDrop(pDataObject, dropEffect, point);
}
