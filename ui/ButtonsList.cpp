// The buttons grid: rows of toolbar buttons laid out like a bar, scrolled by whole rows, selected and dragged.
#include "ui/ButtonsList.h"

#include <algorithm>

#include "ui/GuiMetrics.h"
#include "ui/ToolbarButton.h"
#include "ui/ToolbarImages.h"

namespace {

// Gaps of the grid: buttons stand 4 pixels apart in a row and rows 5 pixels apart; the work area keeps 4 pixels
// free left and right and 5 above and below.
constexpr int kColumnGap = 4;
// RowHeight() in the header repeats this 5 as a literal; both must change together, or scroll
// steps and row counts no longer match the laid rows.
constexpr int kRowGap = 5;
constexpr int kMarginX = 4;
constexpr int kMarginY = 5;
constexpr UINT kScrollBarId = 1;

}  // namespace

IMPLEMENT_DYNAMIC(CButtonsList, CButton)

BEGIN_MESSAGE_MAP(CButtonsList, CButton)
ON_WM_ERASEBKGND()
ON_WM_LBUTTONDOWN()
ON_WM_VSCROLL()
ON_WM_ENABLE()
ON_WM_SYSCOLORCHANGE()
ON_WM_SIZE()
ON_WM_CTLCOLOR()
ON_WM_DRAWITEM_REFLECT()
END_MESSAGE_MAP()

CButtonsList::CButtonsList() = default;

// The catalogue may go first; the grid never touches its buttons on the way out.
CButtonsList::~CButtonsList() = default;

// Contents

void CButtonsList::SetImageStore(CToolbarImages* images) {
  // Call this before filling the grid: the cell size follows the images, and the buttons are
  // dropped because they were laid out for the old cells. Images of 16 by 15 give cells of 22 by
  // 22 and a row step of 27; a null store gives cells of 6 by 7.
  m_images = images;
  const CSize imageSize = images ? images->GetImageSize() : CSize(0, 0);
  m_cellWidth = imageSize.cx + 6;
  m_cellHeight = imageSize.cy + 7;
  RemoveAllButtons();
}

// Each addition lays the whole grid out again once the window exists. Before that Layout returns
// at once, and a later size change or the first DrawItem does the work.
void CButtonsList::AddButton(COrvToolbarButton* button) {
  if (!button) return;
  m_buttons.AddTail(button);
  button->SetParentBar(this);
  Layout();
  // A combo copy shows what it is but is not used here.
  if (HWND control = button->GetControlWindow()) ::EnableWindow(control, FALSE);
}

// Detaches each button through its pointer, so the catalogue must still be alive here, unlike in
// the destructor. The selection is cleared without the WM_COMMAND that SelectButton sends.
void CButtonsList::RemoveAllButtons() {
  m_selected = nullptr;
  for (POSITION pos = m_buttons.GetHeadPosition(); pos != nullptr;)
    static_cast<COrvToolbarButton*>(m_buttons.GetNext(pos))->SetParentBar(nullptr);
  m_buttons.RemoveAll();
  m_laidOut = FALSE;
  ResetScrolling();
  if (m_hWnd) Invalidate();
}

void CButtonsList::ResetScrolling() {
  m_scrollOffset = 0;
  m_scrollMax = 0;
  m_rowsPerPage = 0;
  if (m_scrollBar.m_hWnd) {
    m_scrollBar.ShowScrollBar(FALSE);
    m_scrollBar.SetScrollRange(0, 0);
    m_scrollBar.SetScrollPos(0);
  }
}

// Selection

void CButtonsList::SelectButton(COrvToolbarButton* button) {
  // Choosing the selected button again sends nothing; a null button clears the selection and is
  // reported like any other change.
  if (button == m_selected) return;
  COrvToolbarButton* old = m_selected;
  m_selected = button;
  if (!m_hWnd) return;
  for (COrvToolbarButton* b : {old, button}) {
    if (!b) continue;
    CRect area = ShownRect(b);
    // DrawItem extends the frame of a button with a control window by 2 pixels up and down; the 2
    // added here cover that, so nothing of the old frame stays behind.
    area.InflateRect(2, 2);
    InvalidateRect(&area);
  }
  UpdateWindow();
  // The notification code is 0, which is BN_CLICKED, so the parent sees a click on the grid and
  // can ask GetSelectedButton for the choice.
  if (CWnd* parent = GetParent())
    parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), 0), reinterpret_cast<LPARAM>(m_hWnd));
}

CRect CButtonsList::ShownRect(const COrvToolbarButton* button) const {
  CRect rect = button->m_rect;
  rect.OffsetRect(0, -m_scrollOffset);
  return rect;
}

COrvToolbarButton* CButtonsList::ButtonFromPoint(CPoint point) const {
  for (POSITION pos = m_buttons.GetHeadPosition(); pos != nullptr;) {
    auto* button = static_cast<COrvToolbarButton*>(m_buttons.GetNext(pos));
    if (ShownRect(button).PtInRect(point)) return button;
  }
  return nullptr;
}

CScrollBar* CButtonsList::GetScrollBarCtrl(int bar) const {
  if (bar != SB_VERT || !m_scrollBar.m_hWnd) return nullptr;
  return const_cast<CScrollBar*>(&m_scrollBar);
}

// Layout. Rectangles are kept unscrolled (as if the offset were 0); drawing and hit tests move them by the offset,
// so a layout while scrolled does not shift the grid twice.

void CButtonsList::Layout() {
  if (!m_hWnd || m_buttons.IsEmpty()) return;
  CRect client;
  GetClientRect(&client);
  const int scrollWidth = ::GetSystemMetrics(SM_CXVSCROLL);
  CRect work = client;
  // The scroll bar's width is kept free even while the bar is hidden, so its appearing does not
  // change how the rows wrap.
  work.right -= scrollWidth + 1;
  work.DeflateRect(kMarginX, kMarginY);
  const int rowWidth = std::max(0, static_cast<int>(work.Width()));

  CClientDC dc(this);
  const CSize cell(m_cellWidth, m_cellHeight);
  int x = work.left, y = work.top, bottom = work.top;
  for (POSITION pos = m_buttons.GetHeadPosition(); pos != nullptr;) {
    auto* button = static_cast<COrvToolbarButton*>(m_buttons.GetNext(pos));
    const CSize size = button->MeasureButton(&dc, cell, TRUE);
    int width = size.cx;
    if (x + width > work.right) {
      // A button that is first on its row does not wrap, as that would only leave an empty row
      // above it.
      if (x != work.left) {
        y += size.cy + kRowGap;
        x = work.left;
      }
      // Alone on its row and still too wide: cut to the row.
      width = std::min(width, rowWidth);
    }
    button->m_rect.SetRect(x, y, x + width, y + m_cellHeight);
    button->OnPositionChanged();
    bottom = button->m_rect.bottom;
    x += width + kColumnGap;
  }

  m_rowsPerPage = std::max(0, static_cast<int>(work.Height())) / RowHeight();
  // The margin above equals the row gap, so with buttons measured at the cell height row n ends at
  // n row steps and the division counts rows. At a step of 27 three rows end at 81; a work height
  // of 60 shows 60 / 27 = 2, so one row is extra and the maximum offset is 27.
  const int extraRows = bottom / RowHeight() - m_rowsPerPage;
  if (extraRows > 0) {
    if (!m_scrollBar.m_hWnd) {
      const CRect barRect(client.right - 1 - scrollWidth, client.top + 1, client.right - 1, client.bottom - 1);
      m_scrollBar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, barRect, this, kScrollBarId);
    } else {
      m_scrollBar.ShowScrollBar(TRUE);
    }
    m_scrollMax = extraRows * RowHeight();
    m_scrollBar.SetScrollRange(0, m_scrollMax);
  } else {
    // Everything fits now: nothing is left to scroll.
    m_scrollMax = 0;
    if (m_scrollBar.m_hWnd) {
      m_scrollBar.ShowScrollBar(FALSE);
      m_scrollBar.SetScrollRange(0, 0);
    }
  }
  // A wider or taller grid can have less to scroll than before; the offset is pulled back so that
  // the view does not stay past the new maximum.
  if (m_scrollOffset > m_scrollMax) m_scrollOffset = m_scrollMax;
  if (m_scrollBar.m_hWnd) m_scrollBar.SetScrollPos(m_scrollOffset);
  m_laidOut = TRUE;
}

// Drawing

void CButtonsList::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
  if (!lpDrawItemStruct) return;
  if (!m_laidOut) Layout();
  CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
  const CRect item(lpDrawItemStruct->rcItem);
  const GuiMetrics& gm = g_guiMetrics;
  CToolbarDrawState state;
  // Once this succeeds, the function must reach EndDrawImage, which takes the same state.
  if (!m_images || !m_images->PrepareDrawImage(state)) return;

  const BOOL enabled = IsWindowEnabled();
  for (POSITION pos = m_buttons.GetHeadPosition(); pos != nullptr;) {
    auto* button = static_cast<COrvToolbarButton*>(m_buttons.GetNext(pos));
    const CRect rect = ShownRect(button);
    // Rows run downward in list order, so the first button below the item rectangle ends the loop.
    if (rect.top > item.bottom) break;
    CRect common;
    if (!common.IntersectRect(&rect, &item)) continue;
    const UINT style = button->m_style;
    // The disabled look is lent for this one drawing; the button belongs to the catalogue, so its
    // style is put back afterwards.
    if (!enabled) button->m_style |= TBBS_DISABLED;
    button->DrawButton(pDC, rect, m_images, TRUE, FALSE, FALSE);
    button->m_style = style;
  }

  if (m_selected && enabled) {
    CRect frame = ShownRect(m_selected);
    if (m_selected->GetControlWindow()) {
      frame.top -= 2;
      frame.bottom += 2;
    }
    pDC->DrawFocusRect(&frame);
    frame.DeflateRect(1, 1);
    pDC->DrawFocusRect(&frame);
  }
  m_images->EndDrawImage(state);
  pDC->Draw3dRect(&item, gm.clrBtnShadow, gm.clrBtnHighlight);
}

BOOL CButtonsList::OnEraseBkgnd(CDC* pDC) {
  CRect client;
  GetClientRect(&client);
  pDC->FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
  return TRUE;
}

// Mouse and scrolling

void CButtonsList::OnLButtonDown(UINT, CPoint point) {
  COrvToolbarButton* button = ButtonFromPoint(point);
  if (!button) return;
  // The selection comes first, so the parent knows the button before DoDragDrop, which does not
  // return until the drag ends.
  SelectButton(button);
  if (!m_dragEnabled) return;
  COleDataSource source;
  if (button->WriteToDataSource(&source)) source.DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK);
}

void CButtonsList::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*) {
  const int row = RowHeight();
  int position = m_scrollOffset;
  switch (nSBCode) {
    case SB_LINEUP:
      position -= row;
      break;
    case SB_LINEDOWN:
      position += row;
      break;
    case SB_PAGEUP:
      position -= m_rowsPerPage * row;
      break;
    case SB_PAGEDOWN:
      position += m_rowsPerPage * row;
      break;
    case SB_THUMBPOSITION:
      // Rounds to the nearest whole row: at a step of 27, position 40 gives 27 * (53 / 27) = 27,
      // and 41 gives 27 * (54 / 27) = 54.
      position = row * ((static_cast<int>(nPos) + row / 2) / row);
      break;
    case SB_TOP:
      position = 0;
      break;
    case SB_BOTTOM:
      position = m_scrollMax;
      break;
    // Thumb tracking ends here too, so the grid moves when the thumb is released and not while it
    // is dragged.
    default:
      return;
  }
  position = std::clamp(position, 0, std::max(0, m_scrollMax));
  if (position == m_scrollOffset) return;
  m_scrollOffset = position;
  if (m_scrollBar.m_hWnd) m_scrollBar.SetScrollPos(position);
  CRect area;
  GetClientRect(&area);
  area.right -= ::GetSystemMetrics(SM_CXVSCROLL) + 2;
  area.DeflateRect(1, 1);
  InvalidateRect(&area);
}

// Other messages

void CButtonsList::OnEnable(BOOL) { Invalidate(); }

void CButtonsList::OnSysColorChange() {
  g_guiMetrics.UpdateSysColors();
  Invalidate();
}

void CButtonsList::OnSize(UINT nType, int cx, int cy) {
  CButton::OnSize(nType, cx, cy);
  Layout();
}

HBRUSH CButtonsList::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
  if (pWnd) {
    for (POSITION pos = m_buttons.GetHeadPosition(); pos != nullptr;) {
      auto* button = static_cast<COrvToolbarButton*>(m_buttons.GetNext(pos));
      if (button->GetControlWindow() != pWnd->m_hWnd) continue;
      if (HBRUSH brush = button->GetControlBrush(pDC, nCtlColor)) return brush;
      break;
    }
  }
  return CButton::OnCtlColor(pDC, pWnd, nCtlColor);
}
