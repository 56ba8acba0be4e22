// CDockContext: dragging a bar by its gripper or its floating frame's caption, with an inverted outline drawn on
// the screen, and toggling between docked and floating.
#include "platform/framework/DockContext.h"

#include <algorithm>

#include "platform/framework/ControlBar.h"
#include "platform/framework/DockBar.h"
#include "platform/framework/FrameWnd.h"
#include "platform/framework/MiniDockFrameWnd.h"

namespace {

// An empty dock bar still catches a bar dragged this far into the frame from its edge.
constexpr int kDockZone = 8;
// The outline: thin where the bar would dock, thick where it would float.
constexpr int kDockOutline = 1;
constexpr int kFloatOutline = 3;
// The floating frame's styles, for the outline of where it would go.
constexpr DWORD kFloatStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kFloatExStyle = WS_EX_TOOLWINDOW;

CRect ScreenRectOf(const CWnd* wnd) {
  CRect rect;
  wnd->GetWindowRect(&rect);
  return rect;
}

// Moves the rectangle so the point lies within it, when it does not.
void KeepPointInside(CRect& rect, CPoint pt) {
  if (pt.x >= rect.right) rect.OffsetRect(pt.x - rect.right + rect.Width() / 2, 0);
  if (pt.y >= rect.bottom) rect.OffsetRect(0, pt.y - rect.bottom + rect.Height() / 2);
}

}  // namespace

CDockContext::CDockContext(CControlBar* pBar) : m_pBar(pBar) {}

CDockContext::~CDockContext() = default;

CFrameWnd* CDockContext::Site() const { return m_pBar ? m_pBar->GetDockingFrame() : nullptr; }

void CDockContext::StartDrag(CPoint pt) {
  if (m_bDragging || !m_pBar->m_hWnd || !Site()) return;
  const CRect bar = ScreenRectOf(m_pBar);
  const CPoint origin = bar.TopLeft();
  const CSize horz = m_pBar->CalcDynamicLayout(-1, LM_HORZ | LM_HORZDOCK);
  const CSize vert = m_pBar->CalcDynamicLayout(-1, LM_VERTDOCK);
  m_rectDragHorz = CRect(origin, horz);
  m_rectDragVert = CRect(origin, vert);
  if (!m_pBar->IsFloating()) {
    if (m_pBar->m_dwStyle & CBRS_ORIENT_HORZ)
      m_rectDragHorz = bar;
    else
      m_rectDragVert = bar;
  }
  KeepPointInside(m_rectDragHorz, pt);
  KeepPointInside(m_rectDragVert, pt);
  // The floating frame goes where its bar keeps the place the outline started at.
  const bool floatsHorz = !m_pBar->IsFloating() || (m_pBar->m_dwStyle & CBRS_ORIENT_HORZ);
  const CSize floating = m_pBar->CalcDynamicLayout(-1, (floatsHorz ? LM_HORZ : 0) | LM_MRUWIDTH);
  CRect window(0, 0, floating.cx, floating.cy);
  ::AdjustWindowRectEx(&window, kFloatStyle, FALSE, kFloatExStyle);
  m_rectFloat = CRect(CPoint(origin.x + window.left, origin.y + window.top), window.Size());
  if (m_pBar->IsFloating()) {
    m_rectFloat = ScreenRectOf(m_pBar->GetParentFrame());
  }
  m_ptStart = m_ptLast = pt;
  m_rectLast.SetRectEmpty();
  m_nLastThickness = 0;
  m_bDragging = TRUE;
  // Windows' drag runs a loop of its own that sees every key; here the keys come to the bar instead.
  m_hWndFocusBefore = ::GetFocus();
  if (m_hWndFocusBefore != m_pBar->m_hWnd) ::SetFocus(m_pBar->m_hWnd);
  m_pBar->SetCapture();
  UpdateOutline();
}

void CDockContext::Move(CPoint pt) {
  if (!m_bDragging) return;
  const CSize delta = pt - m_ptLast;
  m_ptLast = pt;
  m_rectDragHorz.OffsetRect(delta);
  m_rectDragVert.OffsetRect(delta);
  m_rectFloat.OffsetRect(delta);
  UpdateOutline();
}

void CDockContext::EndDrag(CPoint pt) {
  if (!m_bDragging) return;
  Move(pt);
  const bool moved = pt != m_ptStart;
  CDockBar* target = m_pTarget;
  const CRect dockRect = target && target->IsHorz() ? m_rectDragHorz : m_rectDragVert;
  const CRect floatRect = m_rectFloat;
  CancelDrag();
  CFrameWnd* site = Site();
  if (!moved || !site) return;
  if (target) {
    site->DockControlBar(m_pBar, target, &dockRect);
  } else {
    const DWORD orient =
        (m_pBar->IsFloating() && !(m_pBar->m_dwStyle & CBRS_ORIENT_HORZ)) ? CBRS_ALIGN_LEFT : CBRS_ALIGN_TOP;
    site->FloatControlBar(m_pBar, floatRect.TopLeft(), orient);
  }
}

void CDockContext::CancelDrag() {
  if (!m_bDragging) return;
  m_bDragging = FALSE;
  if (m_nLastThickness) DrawOutline(m_rectLast, m_nLastThickness);
  m_rectLast.SetRectEmpty();
  m_nLastThickness = 0;
  m_pTarget = nullptr;
  if (m_pBar->m_hWnd && ::GetCapture() == m_pBar->m_hWnd) ::ReleaseCapture();
  const HWND before = m_hWndFocusBefore;
  m_hWndFocusBefore = nullptr;
  if (m_pBar->m_hWnd && ::GetFocus() == m_pBar->m_hWnd && before != m_pBar->m_hWnd)
    ::SetFocus(before && ::IsWindow(before) ? before : nullptr);
}

void CDockContext::ToggleDocking() {
  CFrameWnd* site = Site();
  if (!site || !m_pBar->m_hWnd) return;
  if (m_pBar->IsFloating()) {
    CDockBar* dock = nullptr;
    if (m_uMRUDockID) dock = dynamic_cast<CDockBar*>(site->GetControlBar(m_uMRUDockID));
    if (dock && dock->m_hWnd && (m_pBar->m_dwDockStyle & dock->m_dwStyle & CBRS_ALIGN_ANY)) {
      CRect rect = m_rectMRUDockPos;
      dock->ClientToScreen(&rect);
      site->DockControlBar(m_pBar, dock, &rect);
    } else {
      site->DockControlBar(m_pBar, 0u, nullptr);
    }
    return;
  }
  CPoint pos = m_ptMRUFloatPos;
  DWORD orient = m_dwMRUFloatStyle ? m_dwMRUFloatStyle : CBRS_ALIGN_TOP;
  if (!m_bMRUFloat) {
    // Never floated: a little below and right of where it is docked.
    const CRect bar = ScreenRectOf(m_pBar);
    pos = bar.TopLeft() + CSize(16, 16);
    orient = CBRS_ALIGN_TOP;
  }
  site->FloatControlBar(m_pBar, pos, orient);
}

void CDockContext::RememberPlace() {
  if (!m_pBar->m_hWnd || !m_pBar->m_pDockBar) return;
  CDockBar* dock = m_pBar->m_pDockBar;
  if (m_pBar->IsFloating()) {
    CWnd* frame = dock->GetParent();
    if (!frame) return;
    m_ptMRUFloatPos = ScreenRectOf(frame).TopLeft();
    m_dwMRUFloatStyle = (m_pBar->m_dwStyle & CBRS_ORIENT_HORZ) ? CBRS_ALIGN_TOP : CBRS_ALIGN_LEFT;
    m_bMRUFloat = TRUE;
  } else {
    m_uMRUDockID = static_cast<UINT>(dock->GetDlgCtrlID());
    CRect rect = ScreenRectOf(m_pBar);
    dock->ScreenToClient(&rect);
    m_rectMRUDockPos = rect;
  }
}

// Where the bar would go

CDockBar* CDockContext::FindDockBar() const {
  CFrameWnd* site = Site();
  if (!site) return nullptr;
  static constexpr UINT kOrder[] = {AFX_IDW_DOCKBAR_TOP, AFX_IDW_DOCKBAR_BOTTOM, AFX_IDW_DOCKBAR_LEFT,
                                    AFX_IDW_DOCKBAR_RIGHT};
  for (UINT id : kOrder) {
    auto* dock = dynamic_cast<CDockBar*>(site->GetControlBar(id));
    if (!dock || !dock->m_hWnd || !(m_pBar->m_dwDockStyle & dock->m_dwStyle & CBRS_ALIGN_ANY)) continue;
    CRect zone = ScreenRectOf(dock);
    const DWORD side = dock->m_dwStyle & CBRS_ALIGN_ANY;
    if (side == CBRS_ALIGN_TOP) zone.bottom = std::max(zone.bottom, zone.top + kDockZone);
    if (side == CBRS_ALIGN_BOTTOM) zone.top = std::min(zone.top, zone.bottom - kDockZone);
    if (side == CBRS_ALIGN_LEFT) zone.right = std::max(zone.right, zone.left + kDockZone);
    if (side == CBRS_ALIGN_RIGHT) zone.left = std::min(zone.left, zone.right - kDockZone);
    CRect overlap;
    const CRect& outline = dock->IsHorz() ? m_rectDragHorz : m_rectDragVert;
    if (overlap.IntersectRect(&zone, &outline)) return dock;
  }
  return nullptr;
}

void CDockContext::UpdateOutline() {
  m_pTarget = FindDockBar();
  const CRect rect = m_pTarget ? (m_pTarget->IsHorz() ? m_rectDragHorz : m_rectDragVert) : m_rectFloat;
  const int thickness = m_pTarget ? kDockOutline : kFloatOutline;
  if (rect == m_rectLast && thickness == m_nLastThickness) return;
  if (m_nLastThickness) DrawOutline(m_rectLast, m_nLastThickness);
  DrawOutline(rect, thickness);
  m_rectLast = rect;
  m_nLastThickness = thickness;
}

// Inverting twice gives the screen back, so the outline comes off exactly as it went on.
void CDockContext::DrawOutline(const CRect& rect, int thickness) const {
  HDC dc = ::GetDC(nullptr);
  if (!dc) return;
  const int w = rect.Width(), h = rect.Height();
  const int t = std::min({thickness, w / 2, h / 2});
  if (t > 0) {
    ::PatBlt(dc, rect.left, rect.top, w, t, DSTINVERT);
    ::PatBlt(dc, rect.left, rect.bottom - t, w, t, DSTINVERT);
    ::PatBlt(dc, rect.left, rect.top + t, t, h - 2 * t, DSTINVERT);
    ::PatBlt(dc, rect.right - t, rect.top + t, t, h - 2 * t, DSTINVERT);
  } else if (w > 0 && h > 0) {
    ::PatBlt(dc, rect.left, rect.top, w, h, DSTINVERT);
  }
  ::ReleaseDC(nullptr, dc);
}
