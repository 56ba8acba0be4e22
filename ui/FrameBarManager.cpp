// The frame bar manager: custom toolbars, the attached menu bar and the bookkeeping of open popup menus.
#include "ui/FrameBarManager.h"

#include "foundation/LinkedList.h"
#include "ui/FrameBarLinks.h"
#include "ui/OrvMDIFrameWnd.h"
#include "ui/OrvToolBar.h"

// Keeps a frame's custom toolbars, its attached menu bar and the list of its open popup windows.
// SetCustomToolbarsInfo supplies the registry path and identifier range, so it has to run before
// CreateCustomToolbars and SaveCustomToolbars. Toolbars in the list are owned and deleted with the
// manager, while popup entries are plain window handles. Key and click handling start from the
// active popup and do nothing when its window is gone.
CFrameBarManager::CFrameBarManager(COrvMDIFrameWnd* frame) : m_frame(frame), m_popupWindows(CLinkedList::Create()) {}

CFrameBarManager::~CFrameBarManager() {
  while (!m_customToolbars.IsEmpty()) delete static_cast<COrvToolBar*>(m_customToolbars.RemoveHead());
  // The handles belong to their windows; only the list's nodes go.
  if (m_popupWindows) m_popupWindows->Destroy();
}

// Custom toolbars

void CFrameBarManager::SetCustomToolbarsInfo(LPCTSTR registryPath, int firstId, int lastId) {
  m_registryPath = registryPath ? registryPath : "";
  m_firstCustomId = firstId;
  m_lastCustomId = lastId;
}

void CFrameBarManager::CreateCustomToolbars() {
  // The range includes both ends. Each identifier gets a trial window first, and the bar is
  // dropped again when LoadState finds nothing saved for it.
  for (int id = m_firstCustomId; id <= m_lastCustomId; ++id) {
    auto* bar = new COrvToolBar;
    if (!bar->Create(m_frame, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM | CBRS_HIDE_INPLACE,
                     static_cast<UINT>(id))) {
      delete bar;
      continue;
    }
    // Only the toolbars the user made and that were saved come back.
    if (!bar->LoadState(m_registryPath, -1, -1)) {
      bar->DestroyWindow();
      delete bar;
      continue;
    }
    bar->SetBarStyle(bar->GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC);
    // The bar must accept docking before the frame is asked to dock it.
    bar->EnableDocking(CBRS_ALIGN_ANY);
    m_frame->DockControlBar(bar);
    m_customToolbars.AddTail(bar);
  }
}

void CFrameBarManager::SaveCustomToolbars() {
  for (POSITION pos = m_customToolbars.GetHeadPosition(); pos;)
    static_cast<COrvToolBar*>(m_customToolbars.GetNext(pos))->SaveState(m_registryPath, -1, -1);
}

COrvToolBar* CFrameBarManager::GetCustomToolbar(int index) const {
  if (index < 0) return nullptr;
  // An index past the end gives a null position, and so a null toolbar.
  POSITION pos = m_customToolbars.FindIndex(index);
  return pos ? static_cast<COrvToolBar*>(m_customToolbars.GetAt(pos)) : nullptr;
}

void CFrameBarManager::AddCustomToolbar(COrvToolBar* bar) { m_customToolbars.AddTail(bar); }

BOOL CFrameBarManager::RemoveCustomToolbar(COrvToolBar* bar) {
  POSITION pos = bar ? m_customToolbars.Find(bar) : nullptr;
  // FALSE means the bar was null or not in the list, so its ownership has not changed.
  if (!pos) return FALSE;
  m_customToolbars.RemoveAt(pos);
  return TRUE;
}

BOOL CFrameBarManager::IsCustomToolbar(const CControlBar* bar) const {
  // The answer rests on the control identifier, not on the list, so a bar needs a window to be
  // recognised.
  if (!bar || !bar->m_hWnd) return FALSE;
  const int id = bar->GetDlgCtrlID();
  return id >= m_firstCustomId && id <= m_lastCustomId;
}

BOOL CFrameBarManager::IsDockStateValid(const CDockState& state) const {
  for (int i = 0; i < state.GetCount(); ++i) {
    const CControlBarInfo* info = state.GetInfo(i);
    if (info->m_bFloating) continue;
    // One missing docked bar rejects the whole state.
    if (!m_frame->GetControlBar(info->m_nBarID)) return FALSE;
  }
  return TRUE;
}

// Menu bar

void CFrameBarManager::AttachMenuBar(CFrameMenuBar* menuBar) {
  m_menuBar = menuBar;
  // The handle is read before SetMenu detaches the menu from the window; detaching does not
  // destroy it, so GetDefaultMenu can still hand it out.
  m_defaultMenu = m_frame->m_hWnd ? ::GetMenu(m_frame->m_hWnd) : nullptr;
  if (menuBar) menuBar->BuildFromMenu(m_defaultMenu);
  if (m_frame->m_hWnd) ::SetMenu(m_frame->m_hWnd, nullptr);
}

// Popup menus

HWND CFrameBarManager::ActivePopupWindow() const {
  if (!m_activePopup) return nullptr;
  HWND window = m_activePopup->GetPopupWindow();
  return window && ::IsWindow(window) ? window : nullptr;
}

int CFrameBarManager::GetPopupWindowCount() const { return m_popupWindows ? m_popupWindows->GetCount() : 0; }

BOOL CFrameBarManager::ForwardKeyToPopup(UINT virtualKey) {
  HWND popup = ActivePopupWindow();
  if (!popup) return FALSE;
  ::SendMessage(popup, WM_KEYDOWN, virtualKey, 0);
  // TRUE says that the key was sent to the popup, not that the popup had a use for it.
  return TRUE;
}

BOOL CFrameBarManager::CloseOnClickOutside(int screenX, int screenY) {
  // Menus stay open while the bars are being customized.
  if (g_customizeMode) return FALSE;
  HWND popup = ActivePopupWindow();
  if (!popup) return FALSE;
  const POINT point{screenX, screenY};
  const int count = m_popupWindows->GetCount();
  m_popupWindows->Seek(LIST_HEAD);
  // The walk moves the list's own cursor and ends by the count, so every recorded window is tested
  // before the active one is closed.
  for (int i = 0; i < count; ++i, m_popupWindows->Next()) {
    auto window = static_cast<HWND>(m_popupWindows->GetCurrent());
    // PtInRect leaves out the right and bottom edges: a menu from x = 100 to 300 claims 299 but
    // not 300.
    if (!::IsWindow(window)) continue;
    RECT rect;
    // The click belongs to an open menu or one of its sub-menus.
    if (::GetWindowRect(window, &rect) && ::PtInRect(&rect, point)) return FALSE;
  }
  ::SendMessage(popup, WM_CLOSE, 0, 0);
  return TRUE;
}
