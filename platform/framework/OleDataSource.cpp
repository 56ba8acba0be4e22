// COleDataSource: the cache of global-memory data by format and the drag that carries it.
#include "platform/framework/OleDataSource.h"

#include <algorithm>
#include <cstring>

#include "platform/framework/OleDropSource.h"
#include "platform/framework/Wnd.h"
#include "platform/windowing/GlobalMemory.h"

IMPLEMENT_DYNAMIC(COleDataSource, CCmdTarget)

COleDataSource::~COleDataSource() { Empty(); }

void COleDataSource::CacheGlobalData(CLIPFORMAT cfFormat, HGLOBAL hGlobal) {
  if (hGlobal == NULL) return;
  for (auto& entry : m_cache) {
    if (entry.first != cfFormat) continue;
    if (entry.second != hGlobal) ::GlobalFree(entry.second);
    entry.second = hGlobal;
    return;
  }
  m_cache.emplace_back(cfFormat, hGlobal);
}

void COleDataSource::Empty() {
  for (auto& entry : m_cache) ::GlobalFree(entry.second);
  m_cache.clear();
}

bool COleDataSource::HasFormat(CLIPFORMAT format) const {
  return std::any_of(m_cache.begin(), m_cache.end(), [format](const auto& e) { return e.first == format; });
}

HGLOBAL COleDataSource::CopyFormat(CLIPFORMAT format) const {
  for (const auto& entry : m_cache) {
    if (entry.first != format) continue;
    const SIZE_T size = ::GlobalSize(entry.second);
    HGLOBAL copy = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, size);
    if (copy == NULL) return NULL;
    if (size > 0) {
      const void* from = ::GlobalLock(entry.second);
      void* to = ::GlobalLock(copy);
      if (from != nullptr && to != nullptr) std::memcpy(to, from, size);
      ::GlobalUnlock(copy);
      ::GlobalUnlock(entry.second);
    }
    return copy;
  }
  return NULL;
}

DROPEFFECT COleDataSource::DoDragDrop(DWORD dwEffects, LPCRECT lpRectStartDrag, COleDropSource* pDropSource) {
  if (orv::platform::IsDragLoopRunning()) return DROPEFFECT_NONE;
  COleDropSource defaultSource;
  COleDropSource* pSource = pDropSource != nullptr ? pDropSource : &defaultSource;
  pSource->m_bDragStarted = FALSE;

  // The button held now is the one whose release drops; the other one cancels.
  const DWORD keys = orv::platform::DragKeyState();
  const bool right = (keys & MK_LBUTTON) == 0 && (keys & MK_RBUTTON) != 0;
  pSource->m_dwButtonDrop = right ? MK_RBUTTON : MK_LBUTTON;
  pSource->m_dwButtonCancel = right ? MK_LBUTTON : MK_RBUTTON;

  if (lpRectStartDrag != NULL) {
    pSource->m_rectStartDrag = *lpRectStartDrag;
  } else {
    // Around the press that started it: the point of the message being handled.
    const CPoint point(::GetMessagePos());
    const int cx = std::max(1, ::GetSystemMetrics(SM_CXDRAG)), cy = std::max(1, ::GetSystemMetrics(SM_CYDRAG));
    pSource->m_rectStartDrag.SetRect(point.x - cx, point.y - cy, point.x + cx + 1, point.y + cy + 1);
  }

  const HWND hWnd = orv::platform::DragSourceWindow();
  if (hWnd == NULL || !pSource->OnBeginDrag(CWnd::FromHandle(hWnd))) return DROPEFFECT_NONE;
  // A begin-drag override may have left the mouse free; the loop holds it for the source window then.
  const HWND hCapture = ::GetCapture() != NULL ? ::GetCapture() : hWnd;
  return orv::platform::RunDragLoop(*this, pSource->AsDragSource(), dwEffects, hCapture);
}
