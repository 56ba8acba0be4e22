// Editing the bars while customizing: selecting a button, dragging it to another place, bar or off every bar, the
// marker showing where a dragged button would land, resizing a button by its right edge, and the buttons' context
// menu.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/framework.h"
#include "resources/ui.h"
#include "ui/CommandBarServices.h"
#include "ui/FrameBarLinks.h"
#include "ui/ImageTextCommands.h"
#include "ui/OrvPopupMenu.h"
#include "ui/OrvToolBar.h"
#include "ui/ToolbarDropSource.h"
#include "ui/ToolbarDropTarget.h"

namespace {

// A button moved along its own bar by at least this much starts (or ends) a group.
constexpr int kGroupMove = 6;
// The drop marker is this wide across the insertion edge.
constexpr int kMarkerWidth = 6;
// A press this close to a resizable button's right edge resizes it; a release must lie further than this from the
// old edge to change the width, and further right than kMinResizeWidth of the left edge.
constexpr int kResizeZone = 6;
constexpr int kMinResizeWidth = 4;
constexpr int kResizeOutline = 2;
constexpr UINT kButtonMenuCommands[] = {ID_TOOLBAR_BUTTON_DELETE, ID_TOOLBAR_BUTTON_IMAGE, ID_TOOLBAR_BUTTON_TEXT,
                                        ID_TOOLBAR_BUTTON_IMAGE_TEXT, ID_TOOLBAR_BUTTON_GROUP};

// Set when a bar refused the button dropped on it: the drag then ends as if it had been cancelled, for a refused
// button must not be lost as one dropped outside every bar would be. Drags are modal, so one flag serves all bars.
BOOL g_dropRefused = FALSE;

// The buttons' context menu (the first pop-up of its resource), detached so that the popup menu can own it. A
// caller's own resource module may lack it; the program's always has it.
HMENU LoadButtonMenu() {
  HMENU menu = ::LoadMenuA(AfxGetResourceHandle(), MAKEINTRESOURCE(IDR_TOOLBAR_BUTTON_MENU));
  if (!menu) menu = ::LoadMenuA(nullptr, MAKEINTRESOURCE(IDR_TOOLBAR_BUTTON_MENU));
  if (!menu) return nullptr;
  HMENU popup = ::GetSubMenu(menu, 0);
  if (popup) ::RemoveMenu(menu, 0, MF_BYPOSITION);
  ::DestroyMenu(menu);
  return popup;
}

struct Row {
  int first;
  int last;
  CRect rect;  // union of the row's buttons
};

}  // namespace

void COrvToolBar::RegisterDropTarget() {
  RegisterButtonClipboardFormat();
  if (!m_dropTarget) m_dropTarget = new CToolbarDropTarget(this);
  m_dropTarget->Register(this);
}

void COrvToolBar::RevokeDropTarget() {
  if (!m_dropTarget) return;
  m_dropTarget->Revoke();
  delete m_dropTarget;
  m_dropTarget = nullptr;
}

COrvToolbarButton* COrvToolBar::CreateDroppedButton(COleDataObject* data) {
  COrvToolbarButton* button = COrvToolbarButton::ReadFromDataObject(data);
  if (!button) return nullptr;
  // The accelerator text after a tab belongs to a menu, not to a bar.
  const int tab = button->m_text.Find('\t');
  if (tab >= 0) button->m_text = button->m_text.Left(tab);
  return button;
}

void COrvToolBar::OnCustomizeButtonDown(UINT nFlags, CPoint point) {
  const int hit = HitTest(point);
  COrvToolbarButton* button = GetButton(hit);
  const int oldSelection = m_selectedIndex;
  if (!button) {
    m_selectedIndex = -1;
    InvalidateButton(oldSelection);
    OnChangeHot(-1);
    CToolBar::OnLButtonDown(nFlags, point);
    return;
  }
  m_selectedIndex = hit;
  InvalidateButton(oldSelection);
  InvalidateButton(hit);
  if (IsInResizeZone(button, point)) {
    m_dragButton = button;
    m_resizing = TRUE;
    m_resizeRect = button->m_rect;
    if (button->GetControlWindow()) m_resizeRect.InflateRect(2, 2);
    SetCapture();
    ::SetCursor(g_toolbarCursor);
    // The new selection is painted first: a later paint would wipe the outline and leave its inversions out of step.
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    InvertResizeOutline();
    return;
  }
  if (!button->IsStorable()) return;

  COleDataSource source;
  if (!button->WriteToDataSource(&source)) return;
  m_dragButton = button;
  ShowCommandMessageString(button->m_commandId);
  m_dragStart = point;
  CRect start = button->m_rect;
  ClientToScreen(&start);
  CToolbarDropSource& dropSource = ToolbarDropSource();
  const HWND self = m_hWnd;
  // A popup menu may close while its item is dragged out (the menu bar opens the menu under the cursor); the drag
  // outlives it when the window it belongs to holds the mouse.
  if (m_menuMode)
    if (CWnd* top = GetTopLevelParent())
      if (HWND keeper = ::GetWindow(top->m_hWnd, GW_OWNER)) ::SetCapture(keeper);
  g_dropRefused = FALSE;
  const DROPEFFECT effect = source.DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE, &start, &dropSource);
  const BOOL refused = g_dropRefused;
  g_dropRefused = FALSE;
  if (!::IsWindow(self) || CWnd::FromHandlePermanent(self) != this) return;

  // A drop on this bar has already placed the button (and cleared m_dragButton).
  if (COrvToolbarButton* dragged = m_dragButton) {
    const int index = ButtonToIndex(dragged);
    CPoint cursor;
    ::GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    if (!dropSource.m_bDragStarted || dragged->m_rect.PtInRect(cursor)) {
      if (index != m_hotIndex) {
        const int oldHot = m_hotIndex;
        m_hotIndex = index;
        InvalidateButton(oldHot);
        InvalidateButton(index);
      }
      OnChangeHot(index);
    } else if (effect != DROPEFFECT_COPY && !dropSource.m_escape && !refused && index >= 0) {
      // Moved to another bar, or dropped outside every bar: either way it leaves this one.
      RemoveButton(index);
      m_selectedIndex = -1;
      if (CFrameWnd* frame = GetParentFrame()) frame->RecalcLayout();
      AdjustLayout();
      Invalidate();
    }
  }
  m_dragButton = nullptr;
  m_dragStart = CPoint(-1, -1);
}

DROPEFFECT COrvToolBar::OnDragEnter(COleDataObject* data, DWORD keyState, CPoint point) {
  if (m_fixedContents) return DROPEFFECT_NONE;
  m_dropIndex = -1;
  ToolbarDropSource().m_forceCursor = FALSE;
  return OnDragOver(data, keyState, point);
}

DROPEFFECT COrvToolBar::OnDragOver(COleDataObject*, DWORD keyState, CPoint point) {
  if (m_fixedContents) return DROPEFFECT_NONE;
  if (!m_dragButton && m_selectedIndex >= 0) {
    const int old = m_selectedIndex;
    m_selectedIndex = -1;
    InvalidateButton(old);
  }
  CRect marker;
  const int index = FindDropIndex(point, marker);
  if (index != m_dropIndex || marker != m_dropRect) {
    CRect old = m_dropRect;
    old.InflateRect(2, 2);
    if (m_hWnd) InvalidateRect(&old);
    m_dropIndex = index;
    m_dropRect = index >= 0 ? marker : CRect();
    CRect now = m_dropRect;
    now.InflateRect(2, 2);
    if (m_hWnd) InvalidateRect(&now);
  }
  const int hot = HitTest(point);
  if (hot != m_hotIndex) {
    const int oldHot = m_hotIndex;
    m_hotIndex = hot;
    InvalidateButton(oldHot);
    InvalidateButton(hot);
    OnChangeHot(hot);
  }
  return (keyState & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
}

void COrvToolBar::OnDragLeave() {
  m_dropIndex = -1;
  CRect old = m_dropRect;
  old.InflateRect(2, 2);
  if (m_hWnd) InvalidateRect(&old);
  m_dropRect.SetRectEmpty();
  ToolbarDropSource().m_forceCursor = TRUE;
}

int COrvToolBar::FindDropIndex(CPoint point, CRect& marker) const {
  CRect client;
  if (m_hWnd) GetClientRect(&client);
  const int count = GetButtonCount();
  if (count == 0) {
    marker = client;
    return 0;
  }
  const BOOL horizontal = IsHorizontal();

  // A vertical bar is one column; a horizontal one is cut into rows after its wrapped buttons.
  std::vector<Row> rows;
  for (int i = 0; i < count; ++i) {
    const COrvToolbarButton* button = GetButton(i);
    if (rows.empty() || (horizontal && GetButton(i - 1)->m_wrap)) rows.push_back(Row{i, i, button->m_rect});
    rows.back().last = i;
    rows.back().rect.UnionRect(&rows.back().rect, &button->m_rect);
  }
  size_t rowNumber = 0;
  if (horizontal) {
    const int height = std::max<int>(1, rows[0].rect.Height());
    const int gap = rows.size() > 1 ? rows[1].rect.top - rows[0].rect.bottom : 0;
    const int pitch = std::max(1, height + gap + (rows.size() == 1 ? height : 0));
    const int y = std::max<int>(0, point.y - rows[0].rect.top);
    rowNumber = static_cast<size_t>(y / pitch);
    if (rowNumber >= rows.size()) return -1;
  }
  const Row& row = rows[rowNumber];

  int index = row.last + 1;
  int edge = horizontal ? GetButton(row.last)->m_rect.right : GetButton(row.last)->m_rect.bottom;
  const int along = horizontal ? point.x : point.y;
  for (int i = row.first; i <= row.last; ++i) {
    const CRect& r = GetButton(i)->m_rect;
    const int low = horizontal ? r.left : r.top;
    const int high = horizontal ? r.right : r.bottom;
    if (along < low || (along < high && 2 * along <= low + high)) {
      index = i;
      edge = low;
      break;
    }
    if (along < high) {
      index = i + 1;
      edge = high;
      break;
    }
  }

  // A strip centred on the insertion edge, kept inside the client area.
  if (horizontal)
    marker.SetRect(edge - kMarkerWidth / 2, row.rect.top, edge + kMarkerWidth / 2, row.rect.bottom);
  else
    marker.SetRect(row.rect.left, edge - kMarkerWidth / 2, row.rect.right, edge + kMarkerWidth / 2);
  if (!client.IsRectEmpty()) {
    if (marker.left < client.left) marker.OffsetRect(client.left - marker.left, 0);
    if (marker.right > client.right) marker.OffsetRect(client.right - marker.right, 0);
    if (marker.top < client.top) marker.OffsetRect(0, client.top - marker.top);
    if (marker.bottom > client.bottom) marker.OffsetRect(0, client.bottom - marker.bottom);
  }
  return index;
}

BOOL COrvToolBar::OnDrop(COleDataObject* data, DROPEFFECT effect, CPoint point) {
  if (m_dropIndex < 0 || m_fixedContents) {
    OnDragLeave();
    g_dropRefused = TRUE;
    return FALSE;
  }
  int dropIndex = m_dropIndex;
  COrvToolbarButton* dragged = m_dragButton;
  m_dragButton = nullptr;
  OnDragLeave();

  COrvToolbarButton* button = CreateDroppedButton(data);
  if (!button) {
    g_dropRefused = TRUE;
    return FALSE;
  }

  if (dragged && effect != DROPEFFECT_COPY) {
    const int own = ButtonToIndex(dragged);
    if (dropIndex == own || dropIndex == own + 1) {
      // Dropped on itself: only a clear move along the bar starts or ends a group before it.
      delete button;
      const int moved = IsLaidOutInRows() ? point.x - m_dragStart.x : point.y - m_dragStart.y;
      if (own > 0) {
        const BOOL separatorBefore = GetButton(own - 1)->IsSeparator();
        if (moved >= kGroupMove && !separatorBefore)
          InsertSeparator(own);
        else if (moved <= -kGroupMove && separatorBefore)
          RemoveButton(own - 1);
      }
      if (CFrameWnd* frame = GetParentFrame()) frame->RecalcLayout();
      AdjustLayout();
      Invalidate();
      return TRUE;
    }
    if (own >= 0) {
      RemoveButton(own);
      if (dropIndex > own) --dropIndex;
      dropIndex = std::min(dropIndex, GetButtonCount());
    }
  }

  if (InsertButtonObject(button, dropIndex) < 0) {
    delete button;
    g_dropRefused = TRUE;
    return FALSE;
  }
  if (CFrameWnd* frame = GetParentFrame()) frame->RecalcLayout();
  AdjustLayout();
  m_selectedIndex = -1;
  Invalidate();
  return TRUE;
}

void COrvToolBar::DrawDropMarker(CDC* pDC) {
  if (!pDC || m_dropRect.IsRectEmpty()) return;
  const HDC dc = pDC->GetSafeHdc();
  const HGDIOBJ oldPen = ::SelectObject(dc, m_dropPen ? m_dropPen : ::GetStockObject(BLACK_PEN));
  const CRect& r = m_dropRect;
  // Two passes a pixel apart draw an I-beam: a line along the strip's middle with short caps across its ends.
  for (int pass = 0; pass < 2; ++pass) {
    if (IsHorizontal()) {
      const int x = r.left + r.Width() / 2 - 1 + pass;
      ::MoveToEx(dc, x, r.top, nullptr);
      ::LineTo(dc, x, r.bottom);
      ::MoveToEx(dc, r.left, r.top + pass, nullptr);
      ::LineTo(dc, r.right, r.top + pass);
      ::MoveToEx(dc, r.left, r.bottom - 1 - pass, nullptr);
      ::LineTo(dc, r.right, r.bottom - 1 - pass);
    } else {
      const int y = r.top + r.Height() / 2 - 1 + pass;
      ::MoveToEx(dc, r.left, y, nullptr);
      ::LineTo(dc, r.right, y);
      ::MoveToEx(dc, r.left + pass, r.top, nullptr);
      ::LineTo(dc, r.left + pass, r.bottom);
      ::MoveToEx(dc, r.right - 1 - pass, r.top, nullptr);
      ::LineTo(dc, r.right - 1 - pass, r.bottom);
    }
  }
  ::SelectObject(dc, oldPen);
}

void COrvToolBar::RemoveDraggedButton() {
  COrvToolbarButton* dragged = m_dragButton;
  m_dragButton = nullptr;
  if (m_resizing) return;
  const int index = ButtonToIndex(dragged);
  if (index >= 0) RemoveButton(index);
}

// Resizing

BOOL COrvToolBar::IsInResizeZone(const COrvToolbarButton* button, CPoint point) const {
  return button && button->IsResizable() && button->m_rect.PtInRect(point) &&
         point.x >= button->m_rect.right - kResizeZone;
}

void COrvToolBar::InvertResizeOutline() {
  if (!m_hWnd || m_resizeRect.IsRectEmpty()) return;
  // A control may reach far below the bar (a combo box with its list); the outline stays within the bar.
  CRect client;
  GetClientRect(&client);
  CRect r = m_resizeRect;
  r.top = std::max(r.top, client.top);
  r.bottom = std::min(r.bottom, client.bottom);
  const int w = r.Width(), h = r.Height();
  const int t = std::min({kResizeOutline, w / 2, h / 2});
  if (t <= 0) return;
  // The bar's own DC draws over its buttons' controls.
  HDC dc = ::GetDC(m_hWnd);
  if (!dc) return;
  ::PatBlt(dc, r.left, r.top, w, t, DSTINVERT);
  ::PatBlt(dc, r.left, r.bottom - t, w, t, DSTINVERT);
  ::PatBlt(dc, r.left, r.top + t, t, h - 2 * t, DSTINVERT);
  ::PatBlt(dc, r.right - t, r.top + t, t, h - 2 * t, DSTINVERT);
  ::ReleaseDC(m_hWnd, dc);
}

void COrvToolBar::EndResize(CPoint point, BOOL apply) {
  if (!m_resizing) return;
  InvertResizeOutline();
  m_resizing = FALSE;
  COrvToolbarButton* button = m_dragButton;
  m_dragButton = nullptr;
  if (ButtonToIndex(button) < 0) button = nullptr;
  if (apply && button && point.x > button->m_rect.left + kMinResizeWidth &&
      std::abs(point.x - button->m_rect.right) > kResizeZone) {
    button->SetButtonWidth(point.x - button->m_rect.left);
    if (CFrameWnd* frame = GetParentFrame()) frame->RecalcLayout();
    AdjustLayout();
  }
  m_resizeRect.SetRectEmpty();
  if (::GetCapture() == m_hWnd) ::ReleaseCapture();
  if (m_hWnd) Invalidate();
}

BOOL COrvToolBar::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  if (IsCustomizing() && nHitTest == HTCLIENT) {
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    if (m_resizing || IsInResizeZone(GetButton(m_selectedIndex), point)) {
      ::SetCursor(g_toolbarCursor);
      return TRUE;
    }
  }
  return CToolBar::OnSetCursor(pWnd, nHitTest, message);
}

// The colours of a button's own control

HBRUSH COrvToolBar::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
  const HWND asking = pWnd ? pWnd->m_hWnd : nullptr;
  for (POSITION pos = m_buttons.GetHeadPosition(); asking && pos;) {
    auto* button = static_cast<COrvToolbarButton*>(m_buttons.GetNext(pos));
    const HWND control = button->GetControlWindow();
    if (!control || (control != asking && !::IsChild(control, asking))) continue;
    if (HBRUSH brush = button->GetControlBrush(pDC, nCtlColor)) return brush;
    break;
  }
  return CToolBar::OnCtlColor(pDC, pWnd, nCtlColor);
}

// The buttons' context menu

void COrvToolBar::OnContextMenu(CWnd*, CPoint pos) {
  SetFocus();
  const BOOL fromKeyboard = pos.x == -1 && pos.y == -1;
  CPoint client = pos;
  if (fromKeyboard)
    client = CPoint(5, 5);
  else
    ScreenToClient(&client);
  if (!IsCustomizing()) {
    // Popup menus have no context menu of their own; a bar offers its toolbars menu off its live buttons.
    if (m_menuMode || m_fixedContents) return;
    COrvToolbarButton* button = GetButton(HitTest(client));
    if (button && !(button->m_style & TBBS_DISABLED)) return;
    CPoint screen = client;
    ClientToScreen(&screen);
    CommandBarServices().ShowToolbarsMenu(screen);
    return;
  }
  OnChangeHot(-1);
  const int hit = fromKeyboard ? m_selectedIndex : HitTest(client);
  if (hit != m_selectedIndex) {
    const int old = m_selectedIndex;
    m_selectedIndex = hit;
    InvalidateButton(old);
    InvalidateButton(hit);
  }
  COrvToolbarButton* button = GetButton(hit);
  if (!button || !button->IsStorable()) return;
  ShowButtonMenu(pos, fromKeyboard);
}

void COrvToolBar::GetButtonMenuState(UINT command, const COrvToolbarButton* button, BOOL* enabled,
                                     BOOL* checked) const {
  *enabled = TRUE;
  *checked = FALSE;
  if (!button) {
    *enabled = FALSE;
    return;
  }
  const BOOL hasImage = button->m_image != -1;
  switch (command) {
    case ID_TOOLBAR_BUTTON_IMAGE:
      *enabled = hasImage;
      *checked = !button->m_showText;
      break;
    case ID_TOOLBAR_BUTTON_TEXT:
      *checked = button->m_showText && !button->m_showImage;
      break;
    case ID_TOOLBAR_BUTTON_IMAGE_TEXT:
      *enabled = hasImage;
      *checked = button->m_showText && button->m_showImage;
      break;
    default:
      break;
  }
}

void COrvToolBar::ShowButtonMenu(CPoint screen, BOOL fromKeyboard) {
  CloseButtonMenus();
  COrvToolbarButton* button = GetButton(m_selectedIndex);
  HMENU menu = button ? LoadButtonMenu() : nullptr;
  if (!menu) return;
  for (UINT command : kButtonMenuCommands) {
    BOOL enabled = TRUE, checked = FALSE;
    GetButtonMenuState(command, button, &enabled, &checked);
    ::EnableMenuItem(menu, command, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
    ::CheckMenuItem(menu, command, MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
  }
  auto* popup = new COrvPopupMenu;
  const CPoint at = fromKeyboard ? CPoint(-1, -1) : screen;
  if (!popup->Create(this, at.x, at.y, menu)) return;
  // A menu, not a bar to edit, and its commands come back to this bar.
  popup->m_bar.m_fixedContents = TRUE;
  popup->m_bar.SetOwner(this);
  m_buttonMenu = popup->m_hWnd;
}

void COrvToolBar::CloseButtonMenu() {
  const HWND menu = m_buttonMenu;
  m_buttonMenu = nullptr;
  if (menu && ::IsWindow(menu)) ::DestroyWindow(menu);
}

void COrvToolBar::CloseButtonMenus() {
  // Closing a menu takes its bar out of the list of bars: the menus are collected first.
  std::vector<HWND> menus;
  for (POSITION pos = g_allToolbars.GetHeadPosition(); pos;) {
    auto* bar = static_cast<COrvToolBar*>(g_allToolbars.GetNext(pos));
    if (bar->m_buttonMenu) menus.push_back(bar->m_buttonMenu);
    bar->m_buttonMenu = nullptr;
  }
  for (HWND menu : menus)
    if (::IsWindow(menu)) ::DestroyWindow(menu);
}

void COrvToolBar::OnUpdateButtonMenuCommand(CCmdUI* pCmdUI) {
  BOOL enabled = FALSE, checked = FALSE;
  GetButtonMenuState(pCmdUI->m_nID, GetButton(m_selectedIndex), &enabled, &checked);
  pCmdUI->Enable(enabled);
  pCmdUI->SetCheck(checked ? 1 : 0);
}

void COrvToolBar::OnButtonMenuCommand(UINT id) {
  const int index = m_selectedIndex;
  COrvToolbarButton* button = GetButton(index);
  if (!button || button->IsSeparator()) return;
  switch (id) {
    case ID_TOOLBAR_BUTTON_DELETE:
      RemoveButton(index);
      m_selectedIndex = -1;
      break;
    case ID_TOOLBAR_BUTTON_IMAGE:
      button->m_showText = FALSE;
      button->m_showImage = TRUE;
      break;
    case ID_TOOLBAR_BUTTON_TEXT:
    case ID_TOOLBAR_BUTTON_IMAGE_TEXT: {
      const BOOL withImage = id == ID_TOOLBAR_BUTTON_IMAGE_TEXT;
      button->m_showText = TRUE;
      button->m_showImage = withImage;
      // A menu item's image beside its text is the main frame's list, shared by every menu of the command.
      if (m_menuMode) {
        if (withImage)
          ImageTextCommands().Add(button->m_commandId);
        else
          ImageTextCommands().Remove(button->m_commandId);
      }
      if (button->m_text.IsEmpty()) button->m_text = GetCommandLabel(button->m_commandId);
      if (button->m_text.IsEmpty()) {
        ::MessageBeep(MB_OK);
        button->m_showText = FALSE;
        button->m_showImage = TRUE;
      }
      break;
    }
    case ID_TOOLBAR_BUTTON_GROUP:
      InsertSeparator(index + 1);
      break;
    default:
      return;
  }
  if (CFrameWnd* frame = GetParentFrame()) frame->RecalcLayout();
  AdjustLayout();
  Invalidate();
}
