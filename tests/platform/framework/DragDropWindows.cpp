// The drag-and-drop tests' windows, targets and the fixture.
#include <cstring>

#include "DragDropTest.h"

namespace dragdrop_test {

// Builds the windows, drop source and targets that the drag tests drive, and the helpers that
// queue their input. A press makes CSourceWnd cache its payload and sit in DoDragDrop until the
// drag ends; meanwhile the target's callbacks count calls and answer, and a drop copies the data
// out. QueueDrag just queues events, so nothing moves until a test pumps messages.
HGLOBAL BlockOf(const std::string& bytes) {
  HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, bytes.size());
  if (!bytes.empty()) {
    std::memcpy(::GlobalLock(block), bytes.data(), bytes.size());
    ::GlobalUnlock(block);
  }
  return block;
}

std::string BytesOf(HGLOBAL block) {
  if (block == NULL) return {};
  const SIZE_T size = ::GlobalSize(block);
  std::string bytes(static_cast<const char*>(::GlobalLock(block)), size);
  ::GlobalUnlock(block);
  return bytes;
}

// Recording source

SCODE CRecordingDropSource::QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState) {
  ++queries;
  // Read before the base decides, so the entry is the cursor left by earlier feedback.
  cursors.push_back(::GetCursor());
  return COleDropSource::QueryContinueDrag(bEscapePressed, dwKeyState);
}

SCODE CRecordingDropSource::GiveFeedback(DROPEFFECT dropEffect) {
  feedback.push_back(dropEffect);
  return COleDropSource::GiveFeedback(dropEffect);
}

// Source window

BEGIN_MESSAGE_MAP(CSourceWnd, CWnd)
ON_WM_LBUTTONDOWN()
ON_WM_RBUTTONDOWN()
END_MESSAGE_MAP()

BOOL CSourceWnd::CreateAt(int x, int y, int cx, int cy) {
  return CreateEx(0, nullptr, "Kaynak", WS_POPUP | WS_VISIBLE, x, y, cx, cy, nullptr, nullptr);
}

void CSourceWnd::OnLButtonDown(UINT, CPoint) {
  ++drags;
  COleDataSource data;
  data.CacheGlobalData(format, BlockOf(payload));
  // Returns when the drag is over, by which time the window may be destroyed; the CSourceWnd
  // object itself must still exist for `result`.
  result = data.DoDragDrop(allowed, nullptr, source);
}

void CSourceWnd::OnRButtonDown(UINT, CPoint) {
  ++drags;
  COleDataSource data;
  data.CacheGlobalData(format, BlockOf(payload));
  rightResult = data.DoDragDrop(allowed, nullptr, source);
}

// Recording target

DROPEFFECT CRecordingTarget::OnDragEnter(CWnd*, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) {
  ++enters;
  return Answer(pDataObject, dwKeyState, point);
}

DROPEFFECT CRecordingTarget::OnDragOver(CWnd*, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) {
  ++overs;
  return Answer(pDataObject, dwKeyState, point);
}

DROPEFFECT CRecordingTarget::Answer(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) {
  ++answers;
  lastKeys = dwKeyState;
  lastPoint = point;
  // The hook may destroy the target's window but must not delete this object, since the next line
  // still reads `accepts`.
  if (onAnswer) onAnswer(answers);
  if (!pDataObject->IsDataAvailable(accepts)) return DROPEFFECT_NONE;
  // Answers without regard to what the source allows: with Ctrl held and a move-only source this
  // says copy, and the loop must turn that into no effect.
  return (dwKeyState & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
}

void CRecordingTarget::OnDragLeave(CWnd*) { ++leaves; }

BOOL CRecordingTarget::OnDrop(CWnd*, COleDataObject* pDataObject, DROPEFFECT effect, CPoint point) {
  ++drops;
  dropEffect = effect;
  lastPoint = point;
  HGLOBAL block = pDataObject->GetGlobalData(accepts);
  dropped = BytesOf(block);
  ::GlobalFree(block);
  return block != NULL;
}

// Target window

BEGIN_MESSAGE_MAP(CTargetWnd, CWnd)
ON_MESSAGE(kSelfDestroy, OnSelfDestroy)
END_MESSAGE_MAP()

BOOL CTargetWnd::CreateAt(int x, int y, int cx, int cy) {
  if (!CreateEx(0, nullptr, "Hedef", WS_POPUP | WS_VISIBLE, x, y, cx, cy, nullptr, nullptr)) return FALSE;
  // Registration needs the window's handle, so it follows creation.
  return target.Register(this);
}

void CTargetWnd::PostNcDestroy() {
  if (deleteOnDestroy) delete this;
}

LRESULT CTargetWnd::OnSelfDestroy(WPARAM, LPARAM) {
  DestroyWindow();
  return 0;
}

// Fixture

void DragDropTest::TearDown() {
  AfxDeleteTempMaps();
  WindowTest::TearDown();
}

void DragDropTest::QueueDrag(POINT from, POINT to, int steps, bool release) {
  orv::platform::InjectMouseButton(orv::platform::MouseButton::Left, true, from);
  for (int i = 1; i <= steps; ++i) {
    // Multiplying before dividing makes the last step land exactly on `to`: from x 50 to 350 in 4
    // steps gives 125, 200, 275, 350.
    orv::platform::InjectMouseMove(POINT{from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps});
  }
  if (release) orv::platform::InjectMouseButton(orv::platform::MouseButton::Left, false, to);
}

POINT DragDropTest::ScreenOf(const CWnd& wnd, POINT client) {
  ::ClientToScreen(wnd.m_hWnd, &client);
  return client;
}

}  // namespace dragdrop_test
