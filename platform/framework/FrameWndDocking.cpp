// CFrameWnd's docking: its dock bars, docking and floating bars, and the dock state saved in the profile.
#include <algorithm>
#include <vector>

#include "platform/framework/DockBar.h"
#include "platform/framework/DockContext.h"
#include "platform/framework/DockState.h"
#include "platform/framework/FrameWnd.h"
#include "platform/framework/MiniDockFrameWnd.h"

namespace {

// The sides in the order their dock bars are made and tried: top and bottom before the sides.
struct Side {
  // Tested against dock style masks; id is the child window id that GetControlBar finds the dock
  // bar by.
  DWORD align;
  UINT id;
};
constexpr Side kSides[] = {{CBRS_ALIGN_TOP, AFX_IDW_DOCKBAR_TOP},
                           {CBRS_ALIGN_BOTTOM, AFX_IDW_DOCKBAR_BOTTOM},
                           {CBRS_ALIGN_LEFT, AFX_IDW_DOCKBAR_LEFT},
                           {CBRS_ALIGN_RIGHT, AFX_IDW_DOCKBAR_RIGHT}};

// Lets SetDockState turn away a saved id that names no side dock bar before it looks the id up.
bool IsSideDockBarID(UINT id) {
  return std::any_of(std::begin(kSides), std::end(kSides), [id](const Side& s) { return s.id == id; });
}

}  // namespace

// Styles add up over calls. Before the frame has a window only the mask is recorded, and no dock
// bars are made.
void CFrameWnd::EnableDocking(DWORD dwDockStyle) {
  m_dwDockStyle |= dwDockStyle & CBRS_ALIGN_ANY;
  if (!m_hWnd) return;
  for (const Side& side : kSides) {
    // Sides that already have a dock bar are passed over, so asking for top and later for top and
    // left makes only the left one the second time.
    if (!(dwDockStyle & side.align) || GetControlBar(side.id)) continue;
    auto* dock = new CDockBar;
    dock->m_bAutoDelete = TRUE;
    if (!dock->Create(this, side.align, side.id)) delete dock;
  }
  RecalcLayout();
}

// Turns an id into a dock bar for the other overload, which does nothing when given null. With id
// 0, a side counts only if the bar allows it and the frame has a dock bar there: a bar allowed
// left and right, in a frame with only a right dock bar, goes right.
void CFrameWnd::DockControlBar(CControlBar* pBar, UINT nDockBarID, LPCRECT lpRect) {
  if (!pBar) return;
  CDockBar* dock = nullptr;
  if (nDockBarID) {
    dock = dynamic_cast<CDockBar*>(GetControlBar(nDockBarID));
  } else {
    for (const Side& side : kSides) {
      if (!(pBar->m_dwDockStyle & side.align)) continue;
      if ((dock = dynamic_cast<CDockBar*>(GetControlBar(side.id)))) break;
    }
  }
  DockControlBar(pBar, dock, lpRect);
}

void CFrameWnd::DockControlBar(CControlBar* pBar, CDockBar* pDockBar, LPCRECT lpRect) {
  if (!pBar || !pBar->m_hWnd || !pDockBar || !pDockBar->m_hWnd) return;
  if (!pBar->m_pDockSite) pBar->m_pDockSite = this;
  // The place has to be remembered before the move, while the bar is still there.
  if (pBar->m_pDockContext) pBar->m_pDockContext->RememberPlace();
  pDockBar->DockControlBar(pBar, lpRect);
  RecalcLayout();
}

void CFrameWnd::FloatControlBar(CControlBar* pBar, CPoint point, DWORD dwStyle) {
  if (!pBar || !pBar->m_hWnd || !m_hWnd) return;
  if (!pBar->m_pDockSite) pBar->m_pDockSite = this;
  // A style without alignment bits counts as horizontal.
  const bool horz = (dwStyle & CBRS_ALIGN_ANY) == 0 || (dwStyle & CBRS_ORIENT_HORZ) != 0;
  if (pBar->IsFloating() && ((pBar->m_dwStyle & CBRS_ORIENT_HORZ) != 0) == horz) {
    // Already floating this way: its frame only moves.
    if (CFrameWnd* floating = pBar->GetParentFrame()) {
      floating->SetWindowPos(nullptr, point.x, point.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return;
  }
  if (pBar->m_pDockContext) pBar->m_pDockContext->RememberPlace();
  auto* floating = new CMiniDockFrameWnd;
  // On failure the pointer must not be used again; the bar has not been moved yet and stays where
  // it was.
  if (!floating->Create(this, horz ? CBRS_ALIGN_TOP : CBRS_ALIGN_LEFT)) return;  // a frame that fails deletes itself
  floating->m_wndDockBar.DockControlBar(pBar);
  floating->SetWindowPos(nullptr, point.x, point.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  floating->RecalcLayout();
  // A hidden bar keeps its new frame hidden too, so no empty frame appears.
  if (pBar->IsVisible()) floating->ShowWindow(SW_SHOWNA);
  // The main frame is laid out as well, since the bar may have left one of its dock bars.
  RecalcLayout();
}

// Dock state

void CFrameWnd::GetDockState(CDockState& state) const {
  state.Clear();
  for (POSITION pos = m_listControlBars.GetHeadPosition(); pos;) {
    auto* bar = static_cast<CControlBar*>(m_listControlBars.GetNext(pos));
    // Dock bars sit in the same list as the bars they hold, but they are containers and get no
    // entry of their own.
    if (bar->IsDockBar() || !bar->m_hWnd) continue;
    CControlBarInfo info;
    info.m_nBarID = static_cast<UINT>(bar->GetDlgCtrlID());
    // A pending delayed show or hide counts as done, so the state records what the bar is about to
    // be, not what is on screen now.
    info.m_bVisible = bar->IsVisible() || (bar->m_nStateFlags & CControlBar::delayShow);
    if (bar->m_nStateFlags & CControlBar::delayHide) info.m_bVisible = FALSE;
    info.m_bHorz = (bar->m_dwStyle & CBRS_ORIENT_HORZ) ? TRUE : FALSE;
    if (CDockBar* dock = bar->m_pDockBar) {
      if (dock->m_bFloating) {
        info.m_bFloating = TRUE;
        if (CWnd* floating = dock->GetParent()) {
          CRect rect;
          floating->GetWindowRect(&rect);
          info.m_pointPos = rect.TopLeft();
        }
      } else {
        info.m_nDockBarID = static_cast<UINT>(dock->GetDlgCtrlID());
        // Row and offset are filled in only for a bar docked at a side; a floating one saves its
        // frame's top-left corner instead.
        dock->FindBar(bar, &info.m_nRow, &info.m_nOffset);
      }
    }
    if (const CDockContext* context = bar->m_pDockContext) {
      info.m_uMRUDockID = context->m_uMRUDockID;
      info.m_rectMRUDockPos = context->m_rectMRUDockPos;
      info.m_bMRUFloat = context->m_bMRUFloat;
      info.m_ptMRUFloatPos = context->m_ptMRUFloatPos;
      info.m_dwMRUFloatStyle = context->m_dwMRUFloatStyle;
    }
    state.Add(info);
  }
}

// Works in passes: match entries to existing bars, take the docked ones out of their old places,
// dock them again in sorted order, float the others, then restore the remembered places and
// visibility. Dock bars must already exist, as none are made here.
void CFrameWnd::SetDockState(const CDockState& state) {
  struct Placed {
    CControlBarInfo* info;
    CControlBar* bar;
  };
  // The info pointers come from state and are used until the end of the method.
  std::vector<Placed> placed;
  for (int i = 0; i < state.GetCount(); ++i) {
    CControlBarInfo* info = state.GetInfo(i);
    CControlBar* bar = info ? GetControlBar(info->m_nBarID) : nullptr;
    // A bar the program no longer makes is passed over; so is anything but a bar.
    if (!bar || bar->IsDockBar()) continue;
    // When two entries name the same bar, the first one wins.
    if (std::any_of(placed.begin(), placed.end(), [&](const Placed& p) { return p.bar == bar; })) continue;
    placed.push_back(Placed{info, bar});
  }
  // The docked bars leave their dock bars first, so that their saved rows are built afresh, in order.
  std::vector<Placed> docked;
  for (const Placed& p : placed) {
    const CControlBarInfo& info = *p.info;
    // A bar that is neither floating nor saved at a known side stays where it is; only its
    // remembered places and visibility are restored below.
    if (info.m_bFloating || !IsSideDockBarID(info.m_nDockBarID)) continue;
    auto* dock = dynamic_cast<CDockBar*>(GetControlBar(info.m_nDockBarID));
    if (!dock || !dock->m_hWnd) continue;
    if (CDockBar* old = p.bar->m_pDockBar) {
      // Out of a floating frame through its new parent, so that the emptied frame goes without the bar.
      p.bar->SetParent(dock);
      old->RemoveControlBar(p.bar);
    }
    docked.push_back(p);
  }
  // Sorting by dock bar, row and offset makes bars of one row neighbours, which the row test in
  // the next loop relies on. Equal entries keep their saved order.
  std::stable_sort(docked.begin(), docked.end(), [](const Placed& a, const Placed& b) {
    if (a.info->m_nDockBarID != b.info->m_nDockBarID) return a.info->m_nDockBarID < b.info->m_nDockBarID;
    if (a.info->m_nRow != b.info->m_nRow) return a.info->m_nRow < b.info->m_nRow;
    return a.info->m_nOffset < b.info->m_nOffset;
  });
  for (size_t i = 0; i < docked.size(); ++i) {
    const CControlBarInfo& info = *docked[i].info;
    // The cast needs no check: the loop that filled docked has already found a CDockBar under this
    // id.
    auto* dock = static_cast<CDockBar*>(GetControlBar(info.m_nDockBarID));
    const bool sameRow =
        i > 0 && docked[i - 1].info->m_nDockBarID == info.m_nDockBarID && docked[i - 1].info->m_nRow == info.m_nRow;
    // Saved row numbers only group bars and are not used as indexes. On an empty dock bar, saved
    // rows 0, 0 and 2 become 0, 0 and 1: the first bar opens row 0, the second joins the last row
    // (1 - 1 = 0), and the third goes to row 1, the current count.
    const int row = sameRow ? std::max(0, dock->GetRowCount() - 1) : dock->GetRowCount();
    dock->DockControlBarAt(docked[i].bar, row, info.m_nOffset);
  }
  // Floating bars go where they were, kept on the screen.
  const RECT screen{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
  for (const Placed& p : placed) {
    const CControlBarInfo& info = *p.info;
    if (!info.m_bFloating) continue;
    CPoint at = info.m_pointPos;
    // On a screen 1920 wide, x is kept within 0 to 1904, so 2500 becomes 1904 and -300 becomes 0.
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires.
    at.x = std::clamp<LONG>(at.x, screen.left, std::max<LONG>(screen.left, screen.right - 16));
    at.y = std::clamp<LONG>(at.y, screen.top, std::max<LONG>(screen.top, screen.bottom - 16));
    FloatControlBar(p.bar, at, info.m_bHorz ? CBRS_ALIGN_TOP : CBRS_ALIGN_LEFT);
    // If no floating frame could be made, a docked bar's parent frame is still this one, which
    // must not be moved.
    if (CFrameWnd* floating = p.bar->GetParentFrame(); floating && floating != this) {
      floating->SetWindowPos(nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }
  // The remembered places are written after all the moves, because FloatControlBar calls
  // RememberPlace and would replace them.
  for (const Placed& p : placed) {
    if (CDockContext* context = p.bar->m_pDockContext) {
      context->m_uMRUDockID = p.info->m_uMRUDockID;
      context->m_rectMRUDockPos = p.info->m_rectMRUDockPos;
      context->m_bMRUFloat = p.info->m_bMRUFloat;
      context->m_ptMRUFloatPos = p.info->m_ptMRUFloatPos;
      context->m_dwMRUFloatStyle = p.info->m_dwMRUFloatStyle;
    }
    // The delayed form only marks the bar; the RecalcLayout after the loop applies every mark and
    // lays the frame out once.
    ShowControlBar(p.bar, p.info->m_bVisible, TRUE);
  }
  RecalcLayout();
}

void CFrameWnd::SaveBarState(LPCTSTR lpszProfileName) const {
  CDockState state;
  GetDockState(state);
  state.SaveState(lpszProfileName);
}

// Call it after the bars and dock bars have been made, since SetDockState finds both by id. When
// LoadState fails, the current arrangement stays.
void CFrameWnd::LoadBarState(LPCTSTR lpszProfileName) {
  CDockState state;
  if (state.LoadState(lpszProfileName)) SetDockState(state);
}
