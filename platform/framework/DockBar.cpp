// CDockBar: rows of docked bars along one side of a frame, or the one bar of a floating mini frame.
#include "platform/framework/DockBar.h"

#include <algorithm>

#include "platform/framework/FrameWnd.h"
#include "platform/framework/MiniDockFrameWnd.h"

// Keeps docked bars as rows of slots, each pairing a bar with its wanted offset, and turns those
// rows into window positions. DockControlBar resolves a screen rectangle to a row and offset, and
// DockControlBarAt then reparents the bar and records it. The slot in m_rows and the bar's
// m_pDockBar must agree, so docking, removal and destruction change both. During the parent's
// layout OnSizeParent settles delayed shows, lets the base class handle the message, then has
// LayoutBars move the bars.
IMPLEMENT_DYNAMIC(CDockBar, CControlBar)

BEGIN_MESSAGE_MAP(CDockBar, CControlBar)
ON_MESSAGE(WM_SIZEPARENT, OnSizeParent)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CDockBar::CDockBar(BOOL bFloating) : m_bFloating(bFloating) {
  // The rows fill the dock bar edge to edge.
  m_cxLeftBorder = m_cxRightBorder = m_cyTopBorder = m_cyBottomBorder = 0;
}

// The bars are not owned here, so they are only detached; otherwise their m_pDockBar would point
// at a dead object.
CDockBar::~CDockBar() {
  for (Row& row : m_rows) {
    for (Slot& slot : row) slot.bar->m_pDockBar = nullptr;
  }
  m_rows.clear();
}

BOOL CDockBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
  m_dwStyle = dwStyle & CBRS_ALL;
  const DWORD windowStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
  return CWnd::Create(AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW)), nullptr, windowStyle,
                      CRect(0, 0, 0, 0), pParentWnd, nID);
}

// Rows

BOOL CDockBar::FindBar(const CControlBar* pBar, int* pRow, int* pOffset) const {
  for (size_t r = 0; r < m_rows.size(); ++r) {
    for (const Slot& slot : m_rows[r]) {
      if (slot.bar != pBar) continue;
      // Either output pointer may be null, and both are left untouched when the bar is not found;
      // DockControlBar's currentRow then stays -1.
      if (pRow) *pRow = static_cast<int>(r);
      if (pOffset) *pOffset = slot.offset;
      return TRUE;
    }
  }
  return FALSE;
}

std::vector<CControlBar*> CDockBar::GetRowBars(int nRow) const {
  std::vector<CControlBar*> bars;
  if (nRow < 0 || nRow >= GetRowCount()) return bars;
  for (const Slot& slot : m_rows[static_cast<size_t>(nRow)]) bars.push_back(slot.bar);
  return bars;
}

int CDockBar::GetDockedCount() const {
  int count = 0;
  for (const Row& row : m_rows) count += static_cast<int>(row.size());
  return count;
}

int CDockBar::GetDockedVisibleCount() const {
  int count = 0;
  for (const Row& row : m_rows) {
    for (const Slot& slot : row) count += slot.bar->IsVisible() ? 1 : 0;
  }
  return count;
}

void CDockBar::DockControlBarAt(CControlBar* pBar, int nRow, int nOffset) {
  if (!pBar || !pBar->m_hWnd || !m_hWnd) return;
  CDockBar* old = pBar->m_pDockBar;
  // Redocking here removes the old slot first, so a bar never holds two. nRow therefore counts the
  // rows left after that removal.
  if (old == this) {
    RemoveControlBar(pBar);
    old = nullptr;
  }
  // The bar takes this dock bar's side, so that it lays itself out along it.
  pBar->m_dwStyle = (pBar->m_dwStyle & ~(CBRS_ALIGN_ANY | CBRS_FLOATING)) | (m_dwStyle & CBRS_ALIGN_ANY);
  if (m_bFloating) pBar->m_dwStyle |= CBRS_FLOATING;
  if (!(pBar->m_dwStyle & CBRS_ALIGN_ANY)) pBar->m_dwStyle |= CBRS_ALIGN_TOP;
  // Into its new parent before it leaves the old one: an emptied mini frame goes, and must not take the bar along.
  if (pBar->GetParent() != this) pBar->SetParent(this);
  // The old dock bar must see the bar already under its new parent, and it clears m_pDockBar, so
  // the new value is set only afterwards.
  if (old && old != this) old->RemoveControlBar(pBar);
  pBar->m_pDockBar = this;
  nOffset = std::max(0, nOffset);
  nRow = std::max(0, nRow);
  // A row past the end means one new last row: with two rows, nRow 7 gives index 2.
  if (nRow >= GetRowCount()) {
    m_rows.push_back(Row{Slot{pBar, nOffset}});
  } else {
    Row& row = m_rows[static_cast<size_t>(nRow)];
    // Slots stay sorted by offset, and a tie goes after the bars already there: 100 put into 0,
    // 100, 200 lands just before 200.
    auto at = std::find_if(row.begin(), row.end(), [&](const Slot& s) { return s.offset > nOffset; });
    row.insert(at, Slot{pBar, nOffset});
  }
  // The gripper comes or goes with the new place.
  pBar->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void CDockBar::DockControlBar(CControlBar* pBar, LPCRECT lpRect) {
  if (!pBar || !pBar->m_hWnd || !m_hWnd) return;
  // Without a rectangle these values stand: a new row after the others, at offset 0.
  int row = GetRowCount(), along = 0;
  bool join = false;
  if (lpRect) {
    CRect rect(*lpRect);
    ScreenToClient(&rect);
    const bool horz = IsHorz() != FALSE;
    const int across = horz ? rect.top : rect.left;
    along = horz ? rect.left : rect.top;
    const std::vector<int> depths = RowDepths();
    int start = 0;
    for (row = 0; row < static_cast<int>(depths.size()); ++row) {
      // With two rows 26 deep, a position of 30 joins row 1, 60 runs off the end and makes row 2,
      // and -5 makes a new row before the first. A row of hidden bars has depth 0 and so is never
      // joined.
      const int depth = depths[static_cast<size_t>(row)];
      if (across < start) break;
      if (across < start + depth) {
        join = true;
        break;
      }
      start += depth;
    }
  }
  // A bar moving within this dock bar leaves its place first; when that empties its row, the rows after it move up.
  int currentRow = -1;
  if (FindBar(pBar, &currentRow, nullptr)) {
    const bool alone = m_rows[static_cast<size_t>(currentRow)].size() == 1;
    RemoveControlBar(pBar);
    // If the bar was alone in row 0 and aims at row 2, its row vanishes and the target becomes 1.
    // If it aims at its own row, there is nothing left to join and a new row is made in that
    // place.
    if (alone && row > currentRow)
      --row;
    else if (alone && row == currentRow)
      join = false;
  }
  row = std::min(row, GetRowCount());
  // The empty row lasts only until the next call fills it. The checks at the top match those in
  // DockControlBarAt, so that call does not return early and leave it empty.
  if (!join) m_rows.insert(m_rows.begin() + row, Row{});
  DockControlBarAt(pBar, row, along);
}

BOOL CDockBar::RemoveControlBar(CControlBar* pBar) {
  for (size_t r = 0; r < m_rows.size(); ++r) {
    Row& row = m_rows[r];
    auto it = std::find_if(row.begin(), row.end(), [&](const Slot& s) { return s.bar == pBar; });
    if (it == row.end()) continue;
    row.erase(it);
    // No empty row is kept, so row numbers count only rows that hold bars, shown or hidden. The
    // loop must not go on after this erase; the function returns instead.
    if (row.empty()) m_rows.erase(m_rows.begin() + static_cast<ptrdiff_t>(r));
    if (pBar->m_pDockBar == this) pBar->m_pDockBar = nullptr;
    if (m_bFloating && m_rows.empty()) {
      // An empty mini frame has nothing to show; it goes, unless its bar is going because the frame is.
      if (CWnd* frame = GetParent();
          frame && ::IsWindow(frame->m_hWnd) && ::IsWindow(pBar->m_hWnd) && pBar->GetParent() != this) {
        frame->DestroyWindow();
      } else if (frame && ::IsWindow(frame->m_hWnd)) {
        // While the bar is still a child here, destroying the frame would destroy its window too,
        // so the frame is only hidden. Redocking within the same floating dock bar takes this
        // path.
        frame->ShowWindow(SW_HIDE);
      }
    }
    return TRUE;
  }
  return FALSE;
}

// Layout

CSize CDockBar::BarSize(CControlBar* pBar) const {
  // A floating bar is measured by its own orientation, a docked one by the dock bar's.
  if (m_bFloating) {
    const DWORD mode = ((pBar->m_dwStyle & CBRS_ORIENT_HORZ) ? LM_HORZ : 0) | LM_MRUWIDTH;
    return pBar->CalcDynamicLayout(-1, mode);
  }
  return IsHorz() ? pBar->CalcDynamicLayout(-1, LM_HORZ | LM_HORZDOCK) : pBar->CalcDynamicLayout(-1, LM_VERTDOCK);
}

// Gives one entry per row, hidden rows included, so the indexes match m_rows. Visible bars 22 and
// 30 deep make a row of 30.
std::vector<int> CDockBar::RowDepths() const {
  std::vector<int> depths;
  const bool horz = IsHorz() != FALSE;
  for (const Row& row : m_rows) {
    int depth = 0;
    for (const Slot& slot : row) {
      if (!slot.bar->IsVisible()) continue;
      const CSize size = const_cast<CDockBar*>(this)->BarSize(slot.bar);
      depth = std::max<int>(depth, horz ? size.cy : size.cx);
    }
    depths.push_back(depth);
  }
  return depths;
}

CSize CDockBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
  CSize total(0, 0);
  // A floating dock bar is exactly as large as its first visible bar, whatever bStretch says, and
  // empty when none is visible.
  if (m_bFloating) {
    for (const Row& row : m_rows) {
      for (const Slot& slot : row) {
        if (slot.bar->IsVisible()) return BarSize(slot.bar);
      }
    }
    return total;
  }
  const std::vector<int> depths = RowDepths();
  int across = 0, along = 0;
  for (size_t r = 0; r < m_rows.size(); ++r) {
    across += depths[r];
    int end = 0;
    for (const Slot& slot : m_rows[r]) {
      if (!slot.bar->IsVisible()) continue;
      const CSize size = BarSize(slot.bar);
      // Must advance as LayoutBars does: a bar 100 long at offset 0 and one 80 long wanting offset
      // 60 end at max(100, 60) + 80 = 180.
      end = std::max(end, slot.offset) + (bHorz ? size.cx : size.cy);
    }
    along = std::max(along, end);
  }
  if (bStretch) along = 32767;
  return bHorz ? CSize(along, across) : CSize(across, along);
}

void CDockBar::LayoutBars() {
  if (!m_hWnd) return;
  const bool horz = IsHorz() != FALSE;
  const std::vector<int> depths = RowDepths();
  int across = 0;
  for (size_t r = 0; r < m_rows.size(); ++r) {
    int along = 0;
    for (const Slot& slot : m_rows[r]) {
      CControlBar* bar = slot.bar;
      if (!bar->IsVisible()) continue;
      const CSize size = BarSize(bar);
      // A bar is pushed along by the one before it, but its stored offset is not changed, so it
      // returns to its wanted place once there is room.
      along = m_bFloating ? 0 : std::max(along, slot.offset);
      const CRect rect = horz || m_bFloating ? CRect(CPoint(along, across), size) : CRect(CPoint(across, along), size);
      CRect old;
      bar->GetWindowRect(&old);
      ScreenToClient(&old);
      // Bars already in place are left alone, which spares them a move and a repaint on every
      // layout.
      if (old != rect) {
        bar->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
        bar->Invalidate();
      }
      along += horz ? size.cx : size.cy;
    }
    across += depths[r];
  }
}

LRESULT CDockBar::OnSizeParent(WPARAM wParam, LPARAM lParam) {
  // Bars shown or hidden with a delay settle first, since they change the rows' sizes.
  for (Row& row : m_rows) {
    for (Slot& slot : row) slot.bar->RecalcDelayShow(reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam));
  }
  const LRESULT result = CControlBar::OnSizeParent(wParam, lParam);
  auto* layout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
  // Without a deferred-positioning handle the message only asks for sizes, so no bar is moved.
  if (layout && layout->hDWP) LayoutBars();
  return result;
}

void CDockBar::OnUpdateCmdUI(CFrameWnd*, BOOL) {}

void CDockBar::OnDestroy() {
  // The bars go with the dock bar's window; they must not come back to a dock bar that is gone.
  for (Row& row : m_rows) {
    for (Slot& slot : row) slot.bar->m_pDockBar = nullptr;
  }
  // Windows sends WM_DESTROY to a parent before its children, so the bars are detached before
  // their own windows go, and the destructor later finds no rows.
  m_rows.clear();
  CControlBar::OnDestroy();
}
