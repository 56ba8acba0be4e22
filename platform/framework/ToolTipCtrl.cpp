// CToolTipCtrl: creation and the tool records it builds for the control.
#include "platform/framework/ToolTipCtrl.h"

#include <cstring>

#include "platform/framework/WinApp.h"

// Tools are registered with the tool tip control and later looked up, changed or removed through
// messages that carry a TOOLINFO. FillInToolInfo builds the identifying part of that record for
// the methods that name a tool by window and id, and each then adds the fields its message needs.
// Nothing about the tools is kept here, so callers must pass the same window and id they used in
// AddTool.
IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)

BOOL CToolTipCtrl::Create(CWnd* pParentWnd, DWORD dwStyle) {
  return CWnd::CreateEx(0, TOOLTIPS_CLASS, nullptr, WS_POPUP | dwStyle, 0, 0, 0, 0,
                        pParentWnd ? pParentWnd->GetSafeHwnd() : nullptr, nullptr);
}

// Clears the whole record first, so fields a caller does not set are zero. An id of 0 makes the
// window's own handle the id and its parent the containing window, which then receives the text
// requests of a callback tool.
void CToolTipCtrl::FillInToolInfo(TOOLINFO& ti, CWnd* pWnd, UINT_PTR nIDTool) const {
  std::memset(&ti, 0, sizeof ti);
  ti.cbSize = sizeof ti;
  if (nIDTool == 0) {
    ti.hwnd = ::GetParent(pWnd->GetSafeHwnd());
    ti.uFlags = TTF_IDISHWND;
    ti.uId = reinterpret_cast<UINT_PTR>(pWnd->GetSafeHwnd());
  } else {
    ti.hwnd = pWnd->GetSafeHwnd();
    ti.uId = nIDTool;
  }
}

// A subclassing tool over the rectangle given or the window's client area; the text is literal or, with a module, a
// string id of it.
BOOL CToolTipCtrl::AddToolText(CWnd* pWnd, HINSTANCE module, LPSTR text, LPCRECT lpRectTool, UINT_PTR nIDTool) {
  if (!pWnd) return FALSE;
  TOOLINFO ti;
  FillInToolInfo(ti, pWnd, nIDTool);
  // Added with OR so that the TTF_IDISHWND set for a whole-window tool survives.
  ti.uFlags |= TTF_SUBCLASS;
  if (lpRectTool)
    ti.rect = *lpRectTool;
  else
    pWnd->GetClientRect(&ti.rect);
  ti.hinst = module;
  ti.lpszText = text;
  return static_cast<BOOL>(SendMessage(TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti)));
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, LPCTSTR lpszText, LPCRECT lpRectTool, UINT_PTR nIDTool) {
  return AddToolText(pWnd, nullptr, const_cast<LPSTR>(lpszText), lpRectTool, nIDTool);
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, UINT nIDText, LPCRECT lpRectTool, UINT_PTR nIDTool) {
  return AddToolText(pWnd, AfxGetResourceHandle(), MAKEINTRESOURCE(nIDText), lpRectTool, nIDTool);
}

void CToolTipCtrl::DelTool(CWnd* pWnd, UINT_PTR nIDTool) {
  if (!pWnd) return;
  TOOLINFO ti;
  FillInToolInfo(ti, pWnd, nIDTool);
  SendMessage(TTM_DELTOOL, 0, reinterpret_cast<LPARAM>(&ti));
}

void CToolTipCtrl::GetText(CString& str, CWnd* pWnd, UINT_PTR nIDTool) const {
  TOOLINFO ti;
  FillInToolInfo(ti, pWnd, nIDTool);
  // Starts zeroed, so str becomes empty if the control writes no text.
  char buffer[256] = {};
  ti.lpszText = buffer;
  ::SendMessageA(m_hWnd, TTM_GETTEXT, sizeof buffer, reinterpret_cast<LPARAM>(&ti));
  str = buffer;
}

BOOL CToolTipCtrl::GetToolInfo(CToolInfo& ToolInfo, CWnd* pWnd, UINT_PTR nIDTool) const {
  TOOLINFO& ti = ToolInfo;
  FillInToolInfo(ti, pWnd, nIDTool);
  ToolInfo.szText[0] = '\0';
  // The pointer leads into ToolInfo itself; a copy of the object would still point at the first
  // one's text.
  ti.lpszText = ToolInfo.szText;
  return static_cast<BOOL>(::SendMessageA(m_hWnd, TTM_GETTOOLINFO, 0, reinterpret_cast<LPARAM>(&ti)));
}

void CToolTipCtrl::SetToolRect(CWnd* pWnd, UINT_PTR nIDTool, LPCRECT lpRect) {
  TOOLINFO ti;
  FillInToolInfo(ti, pWnd, nIDTool);
  // lpRect must not be null; its coordinates are relative to the client area of the tool's window.
  ti.rect = *lpRect;
  SendMessage(TTM_NEWTOOLRECT, 0, reinterpret_cast<LPARAM>(&ti));
}

void CToolTipCtrl::UpdateTipText(LPCTSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool) {
  TOOLINFO ti;
  FillInToolInfo(ti, pWnd, nIDTool);
  ti.lpszText = const_cast<LPSTR>(lpszText);
  SendMessage(TTM_UPDATETIPTEXT, 0, reinterpret_cast<LPARAM>(&ti));
}

void CToolTipCtrl::UpdateTipText(UINT nIDText, CWnd* pWnd, UINT_PTR nIDTool) {
  TOOLINFO ti;
  FillInToolInfo(ti, pWnd, nIDTool);
  // A string id means nothing without the module that holds the string, so both are set together.
  ti.hinst = AfxGetResourceHandle();
  ti.lpszText = MAKEINTRESOURCE(nIDText);
  SendMessage(TTM_UPDATETIPTEXT, 0, reinterpret_cast<LPARAM>(&ti));
}

BOOL CToolTipCtrl::HitTest(CWnd* pWnd, CPoint pt, LPTOOLINFO lpToolInfo) const {
  TTHITTESTINFO hit{};
  hit.hwnd = pWnd->GetSafeHwnd();
  hit.pt = pt;
  hit.ti.cbSize = sizeof(TOOLINFO);
  // The caller's own buffer receives the text, so lpszText must be set, to a buffer or null,
  // before the call. On a miss the caller's record stays unchanged.
  if (lpToolInfo) hit.ti.lpszText = lpToolInfo->lpszText;
  if (!::SendMessageA(m_hWnd, TTM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit))) return FALSE;
  if (lpToolInfo) *lpToolInfo = hit.ti;
  return TRUE;
}
