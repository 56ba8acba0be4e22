// CFrameWnd: creation from resources, bar layout, prompts in the status bar, command routing, titles and dropped
// files.
#include "platform/framework/FrameWnd.h"

#include <string>

#include "platform/framework/PreviewView.h"
#include "platform/framework/WinApp.h"

#include "resources/shared.h"
IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_CLOSE()
ON_WM_SIZE()
ON_WM_SETFOCUS()
ON_WM_INITMENUPOPUP()
ON_WM_MENUSELECT()
ON_WM_DROPFILES()
ON_MESSAGE(WM_SETMESSAGESTRING, OnSetMessageString)
ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
ON_UPDATE_COMMAND_UI(ID_VIEW_STATUS_BAR, OnUpdateControlBarMenu)
ON_COMMAND_EX(ID_VIEW_STATUS_BAR, OnBarCheck)
ON_UPDATE_COMMAND_UI(ID_VIEW_TOOLBAR, OnUpdateControlBarMenu)
ON_COMMAND_EX(ID_VIEW_TOOLBAR, OnBarCheck)
END_MESSAGE_MAP()

// CWnd's frame look-ups live here, beside the class they look for.

CFrameWnd* CWnd::GetParentFrame() const {
  if (!m_hWnd) return nullptr;
  for (CWnd* parent = GetParent(); parent; parent = parent->GetParent()) {
    if (parent->IsFrameWnd()) return static_cast<CFrameWnd*>(parent);
  }
  return nullptr;
}

CFrameWnd* CWnd::GetTopLevelFrame() const {
  if (!m_hWnd) return nullptr;
  CFrameWnd* frame = IsFrameWnd() ? static_cast<CFrameWnd*>(const_cast<CWnd*>(this)) : GetParentFrame();
  while (frame) {
    CFrameWnd* up = frame->GetParentFrame();
    if (!up) break;
    frame = up;
  }
  return frame;
}

CFrameWnd::CFrameWnd() = default;

CFrameWnd::~CFrameWnd() {
  if (m_hMenuDefault && ::IsMenu(m_hMenuDefault)) ::DestroyMenu(m_hMenuDefault);
  m_hMenuDefault = nullptr;
}

void CFrameWnd::PostNcDestroy() { delete this; }

// Creation

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs) {
  if (!cs.lpszClass) {
    cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorA(nullptr, IDC_ARROW),
                                       reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1)));
  }
  if (cs.style & FWS_ADDTOTITLE) cs.style |= FWS_PREFIXTITLE;
  return TRUE;
}

BOOL CFrameWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                       LPCTSTR lpszMenuName, DWORD dwExStyle, CCreateContext* pContext) {
  // A frame that cannot be made deletes itself, as one whose window failed after it was made does (frames live on
  // the heap), so that every failure leaves the caller with nothing to delete.
  WNDCLASSA info{};
  if ((lpszClassName && !::GetClassInfoA(AfxGetInstanceHandle(), lpszClassName, &info)) ||
      (pParentWnd && !::IsWindow(pParentWnd->m_hWnd))) {
    PostNcDestroy();
    return FALSE;
  }
  HMENU menu = nullptr;
  if (lpszMenuName) {
    menu = ::LoadMenuA(AfxGetResourceHandle(), lpszMenuName);
    if (!menu) {
      PostNcDestroy();
      return FALSE;
    }
  }
  m_strTitle = lpszWindowName ? lpszWindowName : "";
  // The default rectangle leaves position and size to the system.
  const bool byDefault = rect.left == CW_USEDEFAULT;
  const int x = byDefault ? CW_USEDEFAULT : rect.left, y = byDefault ? CW_USEDEFAULT : rect.top;
  const int cx = byDefault ? CW_USEDEFAULT : rect.right - rect.left;
  const int cy = byDefault ? CW_USEDEFAULT : rect.bottom - rect.top;
  if (!CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, x, y, cx, cy,
                pParentWnd ? pParentWnd->m_hWnd : nullptr, menu, pContext)) {
    // The object may be gone with its window; only the menu it never took is freed here.
    if (menu && ::IsMenu(menu)) ::DestroyMenu(menu);
    return FALSE;
  }
  m_hMenuDefault = menu;
  return TRUE;
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext) {
  m_nIDHelp = nIDResource;
  CString full;
  full.LoadString(nIDResource);
  const int lineBreak = full.Find('\n');
  const CString title = lineBreak < 0 ? full : full.Left(lineBreak);
  HINSTANCE instance = AfxGetResourceHandle();
  HICON icon = ::LoadIconA(instance, MAKEINTRESOURCE(nIDResource));
  LPCTSTR className = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorA(nullptr, IDC_ARROW),
                                          reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1)), icon);
  if (!Create(className, title, dwDefaultStyle, rectDefault, pParentWnd, MAKEINTRESOURCE(nIDResource), 0, pContext))
    return FALSE;
  m_hAccelTable = ::LoadAcceleratorsA(instance, MAKEINTRESOURCE(nIDResource));
  if (!pContext) SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
  return TRUE;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext*) { return TRUE; }

int CFrameWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  return OnCreateHelper(lpCreateStruct, static_cast<CCreateContext*>(lpCreateStruct->lpCreateParams));
}

int CFrameWnd::OnCreateHelper(LPCREATESTRUCT lpCreateStruct, CCreateContext* pContext) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  if (!OnCreateClient(lpCreateStruct, pContext)) return -1;
  // The status bar (made after this) starts with the idle prompt.
  PostMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
  RecalcLayout();
  return 0;
}

void CFrameWnd::OnDestroy() {
  // The menu bar goes with the window, as on Windows; the frame's own menu goes with the object.
  HMENU current = ::GetMenu(m_hWnd);
  if (current && current != m_hMenuDefault) {
    ::SetMenu(m_hWnd, nullptr);
    if (::IsMenu(current)) ::DestroyMenu(current);
  }
  m_pViewActive = nullptr;
  CWnd::OnDestroy();
}

void CFrameWnd::OnClose() { DestroyWindow(); }

// Layout and bars

void CFrameWnd::RecalcLayout(BOOL) {
  if (m_bInRecalcLayout || !m_hWnd) return;
  m_bInRecalcLayout = TRUE;
  m_nIdleFlags &= ~(idleLayout | idleNotify);
  // Bars shown or hidden with a delay change now, before their sizes are asked for.
  for (POSITION pos = m_listControlBars.GetHeadPosition(); pos;) {
    static_cast<CControlBar*>(m_listControlBars.GetNext(pos))->RecalcDelayShow(nullptr);
  }
  RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, reposExtra, &m_rectBorder);
  m_bInRecalcLayout = FALSE;
}

void CFrameWnd::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  if (nType != SIZE_MINIMIZED) RecalcLayout();
}

void CFrameWnd::AddControlBar(CControlBar* pBar) {
  if (pBar && !m_listControlBars.Find(pBar)) m_listControlBars.AddTail(pBar);
}

void CFrameWnd::RemoveControlBar(CControlBar* pBar) {
  if (POSITION pos = m_listControlBars.Find(pBar)) m_listControlBars.RemoveAt(pos);
}

CControlBar* CFrameWnd::GetControlBar(UINT nID) {
  for (POSITION pos = m_listControlBars.GetHeadPosition(); pos;) {
    auto* bar = static_cast<CControlBar*>(m_listControlBars.GetNext(pos));
    if (bar->m_hWnd && static_cast<UINT>(::GetDlgCtrlID(bar->m_hWnd)) == nID) return bar;
  }
  return nullptr;
}

void CFrameWnd::ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay) {
  if (!pBar || !pBar->m_hWnd) return;
  if (bDelay) {
    pBar->DelayShow(bShow);
    DelayRecalcLayout();
  } else {
    pBar->m_nStateFlags &= ~(CControlBar::delayHide | CControlBar::delayShow);
    pBar->ShowWindow(bShow ? SW_SHOWNA : SW_HIDE);
  }
  if (pBar->IsFloating()) {
    // The floating frame shows with its bar.
    if (CFrameWnd* floating = pBar->GetParentFrame(); floating && floating != this) {
      floating->RecalcLayout();
      floating->ShowWindow(bShow ? SW_SHOWNA : SW_HIDE);
    }
  }
  if (!bDelay) RecalcLayout();
}

void CFrameWnd::OnUpdateControlBarMenu(CCmdUI* pCmdUI) {
  if (CControlBar* bar = GetControlBar(pCmdUI->m_nID)) {
    pCmdUI->SetCheck(bar->IsVisible() ? 1 : 0);
    return;
  }
  pCmdUI->ContinueRouting();
}

BOOL CFrameWnd::OnBarCheck(UINT nID) {
  CControlBar* bar = GetControlBar(nID);
  if (!bar) return FALSE;
  ShowControlBar(bar, !bar->IsVisible(), FALSE);
  return TRUE;
}

// Activation and routing

void CFrameWnd::ActivateFrame(int nCmdShow) {
  if (nCmdShow == -1) {
    if (!IsWindowVisible())
      nCmdShow = SW_SHOWNORMAL;
    else if (IsIconic())
      nCmdShow = SW_RESTORE;
  }
  if (nCmdShow != -1) ShowWindow(nCmdShow);
  if (nCmdShow != SW_HIDE && !(GetStyle() & WS_CHILD)) {
    HWND popup = ::GetLastActivePopup(m_hWnd);
    if (popup && ::IsWindowVisible(popup)) ::BringWindowToTop(popup);
  }
}

void CFrameWnd::SetActiveView(CWnd* pViewNew, BOOL) {
  m_pViewActive = pViewNew;
  if (pViewNew && pViewNew->m_hWnd && ::GetActiveWindow() == GetTopLevelParent()->m_hWnd) pViewNew->SetFocus();
}

void CFrameWnd::OnSetFocus(CWnd* pOldWnd) {
  if (m_pViewActive && m_pViewActive->m_hWnd)
    m_pViewActive->SetFocus();
  else
    CWnd::OnSetFocus(pOldWnd);
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  if (m_pViewActive && m_pViewActive->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  CWinApp* app = AfxGetApp();
  return app && app->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

HACCEL CFrameWnd::GetDefaultAccelerator() { return m_hAccelTable; }

BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg) {
  if (CWnd::PreTranslateMessage(pMsg)) return TRUE;
  if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST) {
    HACCEL accel = GetDefaultAccelerator();
    return accel && ::TranslateAcceleratorA(m_hWnd, accel, pMsg);
  }
  return FALSE;
}

void CFrameWnd::OnInitMenuPopup(CMenu* pPopupMenu, UINT, BOOL bSysMenu) {
  if (bSysMenu || !pPopupMenu) return;
  AfxUpdateMenuCmdUI(pPopupMenu, this, m_bAutoMenuEnable);
}

// Prompts

void CFrameWnd::GetMessageString(UINT nID, CString& rMessage) const {
  rMessage.Empty();
  CString full;
  if (!full.LoadString(nID)) return;
  const int lineBreak = full.Find('\n');
  rMessage = lineBreak < 0 ? full : full.Left(lineBreak);
}

CWnd* CFrameWnd::GetMessageBar() { return GetDescendantWindow(AFX_IDW_STATUS_BAR, TRUE); }

void CFrameWnd::SetMessageText(LPCTSTR lpszText) {
  SendMessage(WM_SETMESSAGESTRING, 0, reinterpret_cast<LPARAM>(lpszText ? lpszText : ""));
}

void CFrameWnd::SetMessageText(UINT nID) { SendMessage(WM_SETMESSAGESTRING, nID); }

LRESULT CFrameWnd::OnSetMessageString(WPARAM wParam, LPARAM lParam) {
  const UINT last = m_nIDLastMessage;
  const UINT id = static_cast<UINT>(wParam);
  if (CWnd* bar = GetMessageBar()) {
    CString message;
    LPCTSTR text = "";
    CFrameWnd* active = GetActiveFrame();
    auto* preview = active ? dynamic_cast<CPreviewView*>(active->GetActiveView()) : nullptr;
    if (lParam) {
      text = reinterpret_cast<LPCTSTR>(lParam);
    } else if (id == AFX_IDS_IDLEMESSAGE && preview) {
      // While a print preview stands in the frame, the pages it shows are the idle text.
      message = preview->GetPageDescription();
      text = message;
    } else if (id) {
      GetMessageString(id, message);
      text = message;
    }
    bar->SetWindowText(text);
    // The frame that holds the bar (an MDI child's bar is its main frame's) remembers what it shows.
    CFrameWnd* holder = bar->GetParentFrame();
    if (holder && holder != this) holder->m_nIDLastMessage = holder->m_nIDTracking = id;
  }
  m_nIDLastMessage = m_nIDTracking = id;
  return last;
}

// A highlighted item's prompt: system commands have theirs from AFX_IDS_SCFIRST, the window list one for all;
// separators and items that open a pop-up have none; a closing menu brings back the idle prompt.
void CFrameWnd::OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu) {
  CFrameWnd* top = GetTopLevelFrame();
  if (!top) top = this;
  UINT id;
  if (nFlags == 0xFFFF && hSysMenu == nullptr)
    id = AFX_IDS_IDLEMESSAGE;
  else if (nItemID == 0 || (nFlags & (MF_SEPARATOR | MF_POPUP)))
    id = 0;
  else if (nItemID >= 0xF000 && nItemID < 0xF1F0)
    id = AFX_IDS_SCFIRST + ((nItemID - 0xF000) >> 4);
  else if (nItemID >= AFX_IDM_FIRST_MDICHILD)
    id = AFX_IDS_MDICHILD;
  else
    id = nItemID;
  top->m_nIDTracking = id;
  top->SendMessage(WM_SETMESSAGESTRING, id);
}

// Idle work, titles and menus

LRESULT CFrameWnd::OnIdleUpdateCmdUI(WPARAM, LPARAM) {
  const UINT flags = m_nIdleFlags;
  m_nIdleFlags = 0;
  if (flags & idleMenu) OnUpdateFrameMenu(nullptr);
  if (flags & idleTitle) OnUpdateFrameTitle(TRUE);
  if (flags & idleLayout) RecalcLayout((flags & idleNotify) != 0);
  return 0;
}

void CFrameWnd::OnUpdateFrameTitle(BOOL) {
  if (!(GetStyle() & FWS_ADDTOTITLE)) return;
  UpdateFrameTitleForDocument(nullptr);
}

void CFrameWnd::UpdateFrameTitleForDocument(LPCTSTR lpszDocName) {
  CString title;
  CString name = lpszDocName ? lpszDocName : "";
  if (!name.IsEmpty() && m_nWindow > 0) {
    CString number;
    number.Format(":%d", m_nWindow);
    name += number;
  }
  if (GetStyle() & FWS_PREFIXTITLE) {
    if (!name.IsEmpty()) title = name + " - ";
    title += m_strTitle;
  } else {
    title = m_strTitle;
    if (!name.IsEmpty()) title += " - " + name;
  }
  CString current;
  GetWindowText(current);
  if (current != title) SetWindowText(title);
}

void CFrameWnd::OnUpdateFrameMenu(HMENU hMenuAlt) {
  // A frame whose menu bar was taken away (the program draws its own) stays without one.
  HMENU current = ::GetMenu(m_hWnd);
  if (!current) return;
  if (!hMenuAlt) hMenuAlt = m_hMenuDefault;
  if (hMenuAlt && hMenuAlt != current) ::SetMenu(m_hWnd, hMenuAlt);
}

// Dropped files: each is opened as a document, then the drop is released.
void CFrameWnd::OnDropFiles(HDROP hDropInfo) {
  SetActiveWindow();
  CWinApp* app = AfxGetApp();
  const UINT count = ::DragQueryFileA(hDropInfo, 0xFFFFFFFFu, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    std::string name(::DragQueryFileA(hDropInfo, i, nullptr, 0) + 1, '\0');
    name.resize(::DragQueryFileA(hDropInfo, i, name.data(), static_cast<UINT>(name.size())));
    if (app) app->OpenDocumentFile(name.c_str());
  }
  ::DragFinish(hDropInfo);
}
