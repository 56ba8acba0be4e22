// CControlBar: bar style, the frame's layout through WM_SIZEPARENT, idle updates, painting of the borders and the
// gripper, delayed showing, the start of drags, and passing the bar's commands and notifications on to its owner.
#include "platform/framework/ControlBar.h"

#include <algorithm>

#include "platform/framework/DockBar.h"
#include "platform/framework/DockContext.h"
#include "platform/framework/FrameWnd.h"

// Ties a bar to its frame from creation to destruction, claims its room in the frame's layout,
// paints its edges and turns mouse input into docking drags. OnCreate registers the bar with a
// parent frame, and OnDestroy undoes that. During layout OnSizeParent gets a size from
// CalcDynamicLayout and cuts that strip from a rectangle shared by the bars, so the order in which
// they answer decides who lies outermost. m_dwStyle governs the side, the borders and the gripper.
// Drags need both the context made by EnableDocking and a current dock bar.
IMPLEMENT_DYNAMIC(CControlBar, CWnd)

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_MESSAGE(WM_SIZEPARENT, OnSizeParent)
ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
ON_WM_NCCALCSIZE()
ON_WM_NCPAINT()
ON_WM_NCHITTEST()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_CAPTURECHANGED()
END_MESSAGE_MAP()

namespace {
// The gripper: two raised ridges 3 pixels wide, 1 apart, with 2 pixels before them and 2 after.
constexpr int kGripperDepth = 10;
constexpr int kRidgeWidth = 3;
}  // namespace

CControlBar::CControlBar() = default;

CControlBar::~CControlBar() {
  // A bar whose window is still alive leaves the frame's list and its dock bar before the window goes.
  if (m_pDockBar && m_hWnd) m_pDockBar->RemoveControlBar(this);
  m_pDockBar = nullptr;
  if (m_pDockSite && m_hWnd) m_pDockSite->RemoveControlBar(this);
  m_pDockSite = nullptr;
  // The bar owns its context. It is still null when EnableDocking was never called, and deleting
  // null does nothing.
  delete m_pDockContext;
  m_pDockContext = nullptr;
}

BOOL CControlBar::IsFloating() const { return m_pDockBar && m_pDockBar->m_bFloating ? TRUE : FALSE; }

void CControlBar::EnableDocking(DWORD dwDockStyle) {
  m_dwDockStyle = dwDockStyle & (CBRS_ALIGN_ANY | CBRS_FLOAT_MULTI);
  // A later call changes the allowed sides but keeps the same context, so a drag in progress is
  // not cut off from it.
  if (!m_pDockContext) m_pDockContext = new CDockContext(this);
}

// Layout, the non-client size and the painting all depend on this answer, so the room reserved and
// the strip drawn agree. A floating bar has no gripper.
BOOL CControlBar::HasGripper() const {
  return (m_dwStyle & CBRS_GRIPPER) && m_pDockBar && !IsFloating() ? TRUE : FALSE;
}

CSize CControlBar::GetGripperSize() const {
  if (!HasGripper()) return CSize(0, 0);
  return (m_dwStyle & CBRS_ORIENT_HORZ) ? CSize(kGripperDepth, 0) : CSize(0, kGripperDepth);
}

void CControlBar::DelayShow(BOOL bShow) {
  // The latest request replaces an earlier one. Hiding and then showing a visible bar leaves
  // neither flag set, so nothing happens at the next layout.
  m_nStateFlags &= ~(delayHide | delayShow);
  const BOOL visible = (GetStyle() & WS_VISIBLE) ? TRUE : FALSE;
  if (bShow != visible) m_nStateFlags |= bShow ? delayShow : delayHide;
}

void CControlBar::RecalcDelayShow(AFX_SIZEPARENTPARAMS*) {
  const UINT flags = m_nStateFlags;
  // The request is cleared before ShowWindow sends its messages, so a nested call cannot carry it
  // out twice.
  m_nStateFlags &= ~(delayHide | delayShow);
  if (!m_hWnd) return;
  if (flags & delayShow)
    ShowWindow(SW_SHOWNA);
  else if (flags & delayHide)
    ShowWindow(SW_HIDE);
}

void CControlBar::SetBarStyle(DWORD dwStyle) {
  dwStyle &= CBRS_ALL;
  if (m_dwStyle == dwStyle) return;
  m_dwStyle = dwStyle;
  // This asks for a repaint and no more; a change of side or gripper also needs a new layout from
  // the frame.
  if (m_hWnd) Invalidate();
}

void CControlBar::SetBorders(int cxLeft, int cyTop, int cxRight, int cyBottom) {
  m_cxLeftBorder = cxLeft;
  m_cyTopBorder = cyTop;
  m_cxRightBorder = cxRight;
  m_cyBottomBorder = cyBottom;
}

BOOL CControlBar::IsVisible() const { return m_hWnd && (GetStyle() & WS_VISIBLE) ? TRUE : FALSE; }

CSize CControlBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
  // The bare bar: its borders, across the whole side when stretched.
  CSize size(m_cxLeftBorder + m_cxRightBorder, m_cyTopBorder + m_cyBottomBorder);
  size += GetGripperSize();
  // 32767 stands for the whole side. OnSizeParent trims it to the room available, so in a frame
  // 640 wide a stretched horizontal bar becomes 640 wide.
  if (bStretch) {
    if (bHorz)
      size.cx = 32767;
    else
      size.cy = 32767;
  }
  return size;
}

// The requested length is ignored here; a bar that can wrap its items has to override this.
CSize CControlBar::CalcDynamicLayout(int, DWORD nMode) {
  return CalcFixedLayout((nMode & LM_STRETCH) != 0, (nMode & LM_HORZ) != 0);
}

void CControlBar::CalcInsideRect(CRect& rect, BOOL bHorz) const {
  // The borders lie along the bar's length: across a vertical bar the top and bottom ones swap with the sides.
  if (bHorz) {
    rect.left += m_cxLeftBorder;
    rect.top += m_cyTopBorder;
    rect.right -= m_cxRightBorder;
    rect.bottom -= m_cyBottomBorder;
  } else {
    rect.left += m_cyTopBorder;
    rect.top += m_cxLeftBorder;
    rect.right -= m_cyBottomBorder;
    rect.bottom -= m_cxRightBorder;
  }
  // These widths must match what DrawBorders paints. With a left border of 6 and a 3D left edge,
  // the inside starts at 8. The gripper is not subtracted, because OnNcCalcSize already keeps it
  // out of the client area.
  if (m_dwStyle & CBRS_BORDER_LEFT) rect.left += (m_dwStyle & CBRS_BORDER_3D) ? 2 : 1;
  if (m_dwStyle & CBRS_BORDER_TOP) rect.top += (m_dwStyle & CBRS_BORDER_3D) ? 2 : 1;
  if (m_dwStyle & CBRS_BORDER_RIGHT) rect.right -= (m_dwStyle & CBRS_BORDER_3D) ? 2 : 1;
  if (m_dwStyle & CBRS_BORDER_BOTTOM) rect.bottom -= (m_dwStyle & CBRS_BORDER_3D) ? 2 : 1;
}

// Each bordered edge is a shadow line; with CBRS_BORDER_3D a highlight line lies inside it. The rectangle shrinks
// by what was drawn.
void CControlBar::DrawBorders(CDC* pDC, CRect& rect) {
  const DWORD style = m_dwStyle;
  if (!(style & CBRS_BORDER_ANY)) return;
  const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW), light = ::GetSysColor(COLOR_BTNHIGHLIGHT);
  const bool three = (style & CBRS_BORDER_3D) != 0;
  const int w = rect.Width(), h = rect.Height();
  if (style & CBRS_BORDER_TOP) {
    pDC->FillSolidRect(rect.left, rect.top, w, 1, shadow);
    if (three) pDC->FillSolidRect(rect.left, rect.top + 1, w, 1, light);
  }
  if (style & CBRS_BORDER_BOTTOM) {
    // At the bottom and right the 3D order is reversed: the highlight is the outermost line and
    // the shadow lies inside it.
    pDC->FillSolidRect(rect.left, rect.bottom - 1, w, 1, three ? light : shadow);
    if (three) pDC->FillSolidRect(rect.left, rect.bottom - 2, w, 1, shadow);
  }
  if (style & CBRS_BORDER_LEFT) {
    pDC->FillSolidRect(rect.left, rect.top, 1, h, shadow);
    if (three) pDC->FillSolidRect(rect.left + 1, rect.top, 1, h, light);
  }
  if (style & CBRS_BORDER_RIGHT) {
    pDC->FillSolidRect(rect.right - 1, rect.top, 1, h, three ? light : shadow);
    if (three) pDC->FillSolidRect(rect.right - 2, rect.top, 1, h, shadow);
  }
  // The rectangle shrinks after all four edges are drawn, because they share its original corners.
  // With 3D top and bottom edges, (0, 0, 100, 30) becomes (0, 2, 100, 28).
  const int step = three ? 2 : 1;
  if (style & CBRS_BORDER_TOP) rect.top += step;
  if (style & CBRS_BORDER_BOTTOM) rect.bottom -= step;
  if (style & CBRS_BORDER_LEFT) rect.left += step;
  if (style & CBRS_BORDER_RIGHT) rect.right -= step;
}

void CControlBar::DrawGripper(CDC* pDC, const CRect& rect) {
  const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW), light = ::GetSysColor(COLOR_BTNHIGHLIGHT);
  const bool horz = (m_dwStyle & CBRS_ORIENT_HORZ) != 0;
  for (int i = 0; i < 2; ++i) {
    // The ridges start at 2 and 6, so they cover pixels 2 to 4 and 6 to 8 of the strip.
    const int at = 2 + i * (kRidgeWidth + 1);
    CRect ridge = horz ? CRect(rect.left + at, rect.top + 2, rect.left + at + kRidgeWidth, rect.bottom - 2)
                       : CRect(rect.left + 2, rect.top + at, rect.right - 2, rect.top + at + kRidgeWidth);
    // A strip 4 pixels or less across has nothing left after the 2-pixel margins.
    if (ridge.IsRectEmpty()) continue;
    pDC->Draw3dRect(&ridge, light, shadow);
  }
}

void CControlBar::DoPaint(CDC* pDC) {
  CRect rect;
  GetClientRect(&rect);
  DrawBorders(pDC, rect);
}

// Messages

LRESULT CControlBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM:
    case WM_COMPAREITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM: {
      // What the bar leaves goes to its owner, the frame, as if its controls sat on the frame.
      LRESULT result = 0;
      // The bar's own message map goes first, so a derived bar can keep a control's message from
      // its owner.
      if (OnWndMsg(message, wParam, lParam, &result)) return result;
      CWnd* owner = GetOwner();
      // The parameters pass through unchanged. Without a live owner the message ends here with 0.
      return owner && owner->m_hWnd ? owner->SendMessage(message, wParam, lParam) : 0;
    }
    case WM_KEYDOWN:
      // Before the bar's own key handling: Escape ends a drag with the bar where it was.
      if (wParam == VK_ESCAPE && m_pDockContext && m_pDockContext->IsDragging()) {
        m_pDockContext->CancelDrag();
        return 0;
      }
      return CWnd::WindowProc(message, wParam, lParam);
    default:
      return CWnd::WindowProc(message, wParam, lParam);
  }
}

void CControlBar::PostNcDestroy() {
  // This runs after the window is gone. A bar with m_bAutoDelete must come from new, and nothing
  // may touch it after this line.
  if (m_bAutoDelete) delete this;
}

int CControlBar::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  // A failed creation leaves before the frame has heard of the bar.
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  CWnd* parent = GetParent();
  if (parent && parent->IsFrameWnd()) {
    m_pDockSite = static_cast<CFrameWnd*>(parent);
    m_pDockSite->AddControlBar(this);
  }
  return 0;
}

void CControlBar::OnDestroy() {
  // The drag ends first, while the dock bar and the frame are still known. Both pointers are then
  // cleared so that the destructor does not remove the bar again.
  if (m_pDockContext) m_pDockContext->CancelDrag();
  if (m_pDockBar) m_pDockBar->RemoveControlBar(this);
  m_pDockBar = nullptr;
  if (m_pDockSite) m_pDockSite->RemoveControlBar(this);
  m_pDockSite = nullptr;
  CWnd::OnDestroy();
}

void CControlBar::OnPaint() {
  CPaintDC dc(this);
  DoPaint(&dc);
}

BOOL CControlBar::OnEraseBkgnd(CDC* pDC) {
  CRect rect;
  GetClientRect(&rect);
  pDC->FillSolidRect(&rect, ::GetSysColor(COLOR_BTNFACE));
  // TRUE tells Windows that the background is done.
  return TRUE;
}

LRESULT CControlBar::OnSizeParent(WPARAM, LPARAM lParam) {
  auto* layout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
  // A hidden bar counts as having no side, so it returns below without taking any room.
  const DWORD style = (GetStyle() & WS_VISIBLE) ? m_dwStyle : 0;
  if (!layout || !(style & CBRS_ALIGN_ANY)) return 0;
  CRect rect(layout->rect);
  const CSize avail = rect.Size();
  const bool horz = (style & CBRS_ORIENT_HORZ) != 0;
  DWORD mode = layout->bStretch ? LM_STRETCH : 0;
  mode |= horz ? (LM_HORZ | LM_HORZDOCK) : LM_VERTDOCK;
  CSize size = CalcDynamicLayout(-1, mode);
  // The size is held between 0 and the room left, so the shared rectangle cannot turn inside out
  // when the frame is small.
  size.cx = std::max<LONG>(0, std::min<LONG>(size.cx, avail.cx));
  size.cy = std::max<LONG>(0, std::min<LONG>(size.cy, avail.cy));
  if (horz) {
    // Horizontal bars stack, so their heights add up while the total width is that of the widest
    // one. Vertical bars do the reverse.
    layout->sizeTotal.cy += size.cy;
    layout->sizeTotal.cx = std::max(layout->sizeTotal.cx, size.cx);
    if (style & CBRS_ALIGN_TOP) {
      // In a rectangle from 0 to 480, a top bar 28 high takes 0 to 28. A bottom bar 20 high that
      // answers next takes 460 to 480, and 28 to 460 remains.
      layout->rect.top += size.cy;
    } else {
      rect.top = rect.bottom - size.cy;
      layout->rect.bottom -= size.cy;
    }
  } else {
    layout->sizeTotal.cx += size.cx;
    layout->sizeTotal.cy = std::max(layout->sizeTotal.cy, size.cy);
    if (style & CBRS_ALIGN_LEFT) {
      layout->rect.left += size.cx;
    } else {
      rect.left = rect.right - size.cx;
      layout->rect.right -= size.cx;
    }
  }
  rect.right = rect.left + size.cx;
  rect.bottom = rect.top + size.cy;
  // Without hDWP the frame is just measuring: the rectangle and totals have changed, but no window
  // moves.
  if (layout->hDWP) {
    CRect old;
    GetWindowRect(&old);
    // The layout rectangle is in the parent's client coordinates, so the window's screen position
    // is converted before the comparison.
    if (CWnd* parent = GetParent()) parent->ScreenToClient(&old);
    // A bar already in place is neither moved nor repainted, which avoids flicker on each layout.
    if (old != rect) {
      SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOACTIVATE | SWP_NOZORDER);
      Invalidate();
    }
  }
  return 0;
}

LRESULT CControlBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM) {
  if (!(GetStyle() & WS_VISIBLE)) return 0;
  CWnd* owner = GetOwner();
  CFrameWnd* target = owner && owner->IsFrameWnd() ? static_cast<CFrameWnd*>(owner) : nullptr;
  // A floating bar's parent frame is its mini frame; its commands still belong to the frame it docks in.
  if (!target) target = m_pDockSite ? m_pDockSite : GetParentFrame();
  // wParam says whether items without a handler are to be disabled.
  if (target) OnUpdateCmdUI(target, static_cast<BOOL>(wParam));
  return 0;
}

// The gripper and the mouse

void CControlBar::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS* lpncsp) {
  if (!lpncsp) return;
  const CSize grip = GetGripperSize();
  // The first rectangle comes in as the window and goes out as the client area, so moving its left
  // or top edge sets the gripper strip aside.
  RECT& r = lpncsp->rgrc[0];
  // The limit keeps the client area from inverting: a window 6 pixels wide ends up with a client
  // width of 0.
  r.left = std::min<LONG>(r.right, r.left + grip.cx);
  r.top = std::min<LONG>(r.bottom, r.top + grip.cy);
}

void CControlBar::OnNcPaint() {
  if (!HasGripper()) return;
  CWindowDC dc(this);
  CRect window;
  GetWindowRect(&window);
  // A window DC has its origin at the window's corner, so the screen rectangle is shifted to start
  // at (0, 0).
  window.OffsetRect(-window.left, -window.top);
  const CSize grip = GetGripperSize();
  CRect strip = window;
  if (grip.cx)
    strip.right = strip.left + grip.cx;
  else
    strip.bottom = strip.top + grip.cy;
  dc.FillSolidRect(&strip, ::GetSysColor(COLOR_BTNFACE));
  DrawGripper(&dc, strip);
}

// The gripper lies outside the client area, where a press would normally arrive as a non-client
// message. Answering HTCLIENT sends it to OnLButtonDown, so the gripper can start a drag.
LRESULT CControlBar::OnNcHitTest(CPoint) { return HTCLIENT; }

void CControlBar::OnLButtonDown(UINT nFlags, CPoint point) {
  // A press that no item of the bar took starts a drag of a dockable bar.
  if (m_pDockContext && m_pDockBar) {
    // Drag points are in screen coordinates, as in OnMouseMove and OnLButtonUp, because the bar
    // itself may move or change parent.
    ClientToScreen(&point);
    m_pDockContext->StartDrag(point);
    return;
  }
  CWnd::OnLButtonDown(nFlags, point);
}

void CControlBar::OnLButtonDblClk(UINT nFlags, CPoint point) {
  // A floating bar has a dock bar too, so a double click is taken in either state.
  if (m_pDockContext && m_pDockBar) {
    m_pDockContext->ToggleDocking();
    return;
  }
  CWnd::OnLButtonDblClk(nFlags, point);
}

void CControlBar::OnMouseMove(UINT nFlags, CPoint point) {
  if (m_pDockContext && m_pDockContext->IsDragging()) {
    ClientToScreen(&point);
    m_pDockContext->Move(point);
    return;
  }
  CWnd::OnMouseMove(nFlags, point);
}

void CControlBar::OnLButtonUp(UINT nFlags, CPoint point) {
  if (m_pDockContext && m_pDockContext->IsDragging()) {
    ClientToScreen(&point);
    m_pDockContext->EndDrag(point);
    return;
  }
  CWnd::OnLButtonUp(nFlags, point);
}

// pWnd is the window gaining the mouse, or null on a plain release. A drag still marked as running
// is cancelled in both cases, so EndDrag must finish the drag state before the capture goes.
void CControlBar::OnCaptureChanged(CWnd* pWnd) {
  // Losing the mouse to someone else ends a drag without moving the bar.
  if (m_pDockContext && m_pDockContext->IsDragging() && pWnd != this) m_pDockContext->CancelDrag();
  CWnd::OnCaptureChanged(pWnd);
}
