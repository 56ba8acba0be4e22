// CWnd's tool tips: the default hit test over child controls and the filter that feeds the tip control of the
// window's top-level window.
#include <cstdlib>
#include <cstring>

#include "platform/framework/Wnd.h"

namespace {

// The tip control is kept as a property of the top-level window, so it lives and dies with that window.
const char kToolTipProperty[] = "OrvFrameworkToolTip";

bool IsToolTip(HWND window) {
  char name[32] = {};
  return ::IsWindow(window) && ::GetClassNameA(window, name, sizeof name) > 0 && std::strcmp(name, TOOLTIPS_CLASS) == 0;
}

HWND ToolTipOf(HWND window) {
  const HWND top = ::GetAncestor(window, GA_ROOT);
  if (!top) return nullptr;
  HWND tip = reinterpret_cast<HWND>(::GetPropA(top, kToolTipProperty));
  if (IsToolTip(tip)) return tip;
  tip = ::CreateWindowExA(0, TOOLTIPS_CLASS, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0, top, nullptr, nullptr,
                          nullptr);
  ::SetPropA(top, kToolTipProperty, tip);
  return tip;
}

bool IsToolTipMouseMessage(UINT message) {
  switch (message) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_NCMOUSEMOVE:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
      return true;
    default:
      return false;
  }
}

void FreeToolText(TOOLINFO& ti) {
  if (ti.lpszText && ti.lpszText != LPSTR_TEXTCALLBACK && !IS_INTRESOURCE(ti.lpszText)) std::free(ti.lpszText);
  ti.lpszText = nullptr;
}

}  // namespace

BOOL CWnd::EnableToolTips(BOOL bEnable) {
  const BOOL old = m_bToolTips;
  m_bToolTips = bEnable;
  if (!bEnable && old && m_nLastToolHit != -1) {
    if (HWND tip = reinterpret_cast<HWND>(::GetPropA(::GetAncestor(m_hWnd, GA_ROOT), kToolTipProperty)); IsToolTip(tip))
      ::SendMessageA(tip, TTM_DELTOOL, 0, reinterpret_cast<LPARAM>(&m_lastToolInfo));
    m_nLastToolHit = -1;
  }
  return old;
}

INT_PTR CWnd::OnToolHitTest(CPoint point, TOOLINFO* pTI) const {
  POINT screen = point;
  ::ClientToScreen(m_hWnd, &screen);
  // The topmost visible child under the point.
  for (HWND child = ::GetTopWindow(m_hWnd); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    RECT r;
    if (!::IsWindowVisible(child) || !::GetWindowRect(child, &r) || !::PtInRect(&r, screen)) continue;
    const int id = ::GetDlgCtrlID(child);
    if (id == 0 || id == 0xFFFF || id == -1) return -1;  // a label without an id has no tip
    if (pTI) {
      pTI->hwnd = m_hWnd;
      pTI->uId = reinterpret_cast<UINT_PTR>(child);
      pTI->uFlags |= TTF_IDISHWND;
      pTI->lpszText = LPSTR_TEXTCALLBACK;
    }
    return id;
  }
  return -1;
}

void CWnd::FilterToolTipMessage(MSG* pMsg) {
  if (!pMsg || !m_hWnd) return;
  const UINT message = pMsg->message;
  if (pMsg->hwnd != m_hWnd && !::IsChild(m_hWnd, pMsg->hwnd)) return;
  if (message == WM_KEYDOWN || message == WM_SYSKEYDOWN) {
    if (HWND tip = reinterpret_cast<HWND>(::GetPropA(::GetAncestor(m_hWnd, GA_ROOT), kToolTipProperty)); IsToolTip(tip))
      ::SendMessageA(tip, TTM_POP, 0, 0);
    return;
  }
  if (!IsToolTipMouseMessage(message)) return;
  HWND tip = ToolTipOf(m_hWnd);
  if (!tip) return;

  POINT point = pMsg->pt;
  ::ScreenToClient(m_hWnd, &point);
  TOOLINFO ti{};
  ti.cbSize = sizeof ti;
  const INT_PTR hit = OnToolHitTest(CPoint(point), &ti);
  const bool same = hit == m_nLastToolHit && ti.hwnd == m_lastToolInfo.hwnd && ti.uId == m_lastToolInfo.uId;
  if (!same) {
    if (m_nLastToolHit != -1) ::SendMessageA(tip, TTM_DELTOOL, 0, reinterpret_cast<LPARAM>(&m_lastToolInfo));
    m_nLastToolHit = hit;
    m_lastToolInfo = TOOLINFO{};
    if (hit != -1) {
      // The tool covers the whole window unless the hit test gave its rectangle.
      if (!(ti.uFlags & TTF_IDISHWND) && ::IsRectEmpty(&ti.rect)) ::GetClientRect(ti.hwnd, &ti.rect);
      ti.uFlags &= ~TTF_SUBCLASS;
      ::SendMessageA(tip, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti));
      m_lastToolInfo = ti;
    }
  }
  FreeToolText(ti);
  m_lastToolInfo.lpszText = nullptr;
  if (hit == -1) {
    ::SendMessageA(tip, TTM_POP, 0, 0);
    return;
  }
  // The tip control sees the message as its tool window would.
  MSG relay = *pMsg;
  relay.hwnd =
      (m_lastToolInfo.uFlags & TTF_IDISHWND) ? reinterpret_cast<HWND>(m_lastToolInfo.uId) : m_lastToolInfo.hwnd;
  if (message == WM_NCMOUSEMOVE) relay.message = WM_MOUSEMOVE;
  POINT client = pMsg->pt;
  ::ScreenToClient(relay.hwnd, &client);
  relay.lParam = MAKELPARAM(static_cast<WORD>(client.x), static_cast<WORD>(client.y));
  ::SendMessageA(tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relay));
}
