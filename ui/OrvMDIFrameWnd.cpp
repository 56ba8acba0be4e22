// The command-bar frame: filtering of keys and clicks for the popup menus, the Window menu's list of windows, and
// commands refused while the bars are customized.
#include "ui/OrvMDIFrameWnd.h"

#include "foundation/LinkedList.h"
#include "platform/framework.h"
#include "resources/shared.h"
#include "ui/CommandBarServices.h"
#include "ui/FrameBarLinks.h"
#include "ui/OrvToolBar.h"

UINT g_msgToolbarCustomize = RegisterWindowMessage("ORVTOOLBAR_CUSTOMIZE");
UINT g_msgToolbarCreate = RegisterWindowMessage("ORVTOOLBAR_CREATE");
UINT g_msgToolbarDelete = RegisterWindowMessage("ORVTOOLBAR_DELETE");

IMPLEMENT_DYNCREATE(COrvMDIFrameWnd, CMDIFrameWnd)

BEGIN_MESSAGE_MAP(COrvMDIFrameWnd, CMDIFrameWnd)
ON_WM_MENUCHAR()
ON_WM_WINDOWPOSCHANGED()
END_MESSAGE_MAP()

COrvMDIFrameWnd::COrvMDIFrameWnd() = default;

BOOL COrvMDIFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext) {
  if (CFrameMenuBar* menuBar = m_barManager.GetMenuBar()) menuBar->SetDefaultMenuId(nIDResource);
  return CMDIFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext);
}

BOOL COrvMDIFrameWnd::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) {
  return CMDIFrameWnd::OnCreateClient(lpcs, pContext) ? TRUE : FALSE;
}

void COrvMDIFrameWnd::OnUpdateFrameMenu(HMENU hMenuAlt) {
  if (m_barManager.GetMenuBar()) return;
  CMDIFrameWnd::OnUpdateFrameMenu(hMenuAlt);
}

// Keys and clicks

BOOL COrvMDIFrameWnd::PreTranslateMessage(MSG* pMsg) {
  switch (pMsg->message) {
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_NCMBUTTONDOWN:
      // A click on a caption or border that closed a menu does nothing more.
      if (m_barManager.CloseOnClickOutside(GET_X_LPARAM(pMsg->lParam), GET_Y_LPARAM(pMsg->lParam))) return TRUE;
      break;
    case WM_KEYDOWN:
      if (m_barManager.ForwardKeyToPopup(static_cast<UINT>(pMsg->wParam))) return TRUE;
      break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: {
      POINT point{GET_X_LPARAM(pMsg->lParam), GET_Y_LPARAM(pMsg->lParam)};
      if (pMsg->hwnd && ::IsWindow(pMsg->hwnd)) ::ClientToScreen(pMsg->hwnd, &point);
      m_barManager.CloseOnClickOutside(point.x, point.y);
      break;
    }
    case WM_RBUTTONUP:
      if (!g_customizeMode) {
        CWnd* window = CWnd::FromHandlePermanent(pMsg->hwnd);
        auto* bar = dynamic_cast<CControlBar*>(window);
        if (bar && bar->IsDockBar()) {
          POINT point{GET_X_LPARAM(pMsg->lParam), GET_Y_LPARAM(pMsg->lParam)};
          ::ClientToScreen(pMsg->hwnd, &point);
          CommandBarServices().ShowToolbarsMenu(CPoint(point));
        }
      }
      break;
    default:
      break;
  }
  return CMDIFrameWnd::PreTranslateMessage(pMsg);
}

// Commands

BOOL COrvMDIFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  // An accelerator pressed while a menu is open closes the menu instead of running its command.
  if (HIWORD(wParam) == 1 && m_barManager.ActivePopupWindow()) {
    m_barManager.ForwardKeyToPopup(VK_ESCAPE);
    return TRUE;
  }
  if (g_customizeMode) {
    MessageBeep(0xFFFFFFFF);
    return FALSE;
  }
  return CMDIFrameWnd::OnCommand(wParam, lParam);
}

LRESULT COrvMDIFrameWnd::OnMenuChar(UINT nChar, UINT nFlags, CMenu* pMenu) {
  CFrameMenuBar* menuBar = m_barManager.GetMenuBar();
  // Low word 2: the system takes the key as handled and closes its own menu mode.
  if (menuBar && menuBar->OnMenuChar(nChar)) return static_cast<LRESULT>(0xFFFF0002u);
  return CMDIFrameWnd::OnMenuChar(nChar, nFlags, pMenu);
}

void COrvMDIFrameWnd::OnWindowPosChanged(WINDOWPOS* lpwndpos) {
  CMDIFrameWnd::OnWindowPosChanged(lpwndpos);
  CFrameMenuBar* menuBar = m_barManager.GetMenuBar();
  if (!menuBar) return;
  BOOL maximized = FALSE;
  CMDIChildWnd* child = MDIGetActive(&maximized);
  menuBar->SetMaximizeMode(maximized && child, child);
}

// Popup menus

void COrvMDIFrameWnd::OnShowPopupMenu(CFramePopupMenu* popup) {
  m_barManager.m_activePopup = popup;
  if (g_customizeMode || !popup) return;
  // A popup made active again when its sub-menu closes is already listed and already has its window list.
  const HWND window = popup->GetPopupWindow();
  CLinkedList* open = m_barManager.m_popupWindows;
  for (int32_t i = 0; i < open->GetCount(); ++i) {
    if (static_cast<HWND>(open->GetAt(i)) == window) return;
  }
  open->Append(window);
  HMENU menu = popup->GetPopupMenuHandle();
  const int count = menu ? ::GetMenuItemCount(menu) : 0;
  for (int i = 0; i < count; ++i) {
    const UINT id = ::GetMenuItemID(menu, i);
    // The framework's Window-menu commands mark the Window menu.
    if (id >= 0xE130 && id <= 0xE13F) {
      AddWindowList(popup);
      return;
    }
  }
}

void COrvMDIFrameWnd::AddWindowList(CFramePopupMenu* popup) {
  popup->AppendPopupSeparator();
  CWnd* active = MDIGetActive();
  bool activeListed = false;
  char title[256];
  if (CLinkedList* windows = GetOpenChildWindows()) {
    const int count = windows->GetCount();
    windows->Seek(LIST_HEAD);
    for (int i = 0; i < count && i < kWindowMenuListed; ++i, windows->Next()) {
      auto* window = static_cast<CWnd*>(windows->GetCurrent());
      title[0] = '\0';
      if (window && window->m_hWnd) ::GetWindowTextA(window->m_hWnd, title, sizeof title);
      const bool isActive = active && window == active;
      activeListed = activeListed || isActive;
      popup->AppendPopupItem(kFirstWindowCommand + static_cast<UINT>(i), title, isActive);
      if (i == kWindowMenuListed - 1) {
        char more[64] = "";
        ::LoadStringA(AfxGetResourceHandle(), IDS_MORE_WINDOWS, more, sizeof more);
        popup->AppendPopupItem(kMoreWindowsCommand, more, FALSE);
      }
    }
  }
  if (active && !activeListed) {
    title[0] = '\0';
    ::GetWindowTextA(active->m_hWnd, title, sizeof title);
    popup->AppendPopupItem(kActiveWindowCommand, title, TRUE);
  }
}

void COrvMDIFrameWnd::OnClosePopupMenu(CFramePopupMenu* popup) {
  if (m_barManager.m_activePopup == popup) m_barManager.m_activePopup = nullptr;
  if (!popup) return;
  // Every occurrence goes: a popup shown again is appended again.
  m_barManager.m_popupWindows->RemoveItem(popup->GetPopupWindow());
}
