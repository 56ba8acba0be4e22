// The tip that shows the whole text of a grid cell too narrow for it, over the cell, while the mouse rests there.
#include "ui/ListTipWnd.h"

namespace {

// Shows a borderline-thin popup over a grid cell whose text does not fit, and captures the mouse
// to notice when it leaves. Show measures the text and does nothing if it fits; moving off the
// cell or pressing a button hides the tip and posts the message to the window beneath. The cell's
// screen rectangle, kept by Show, decides when the mouse has left.
constexpr const char* kTipClass = "ZGfxListTip";

void RegisterTipClass() {
  WNDCLASSA known{};
  // Registering the same class twice fails, so a class left by an earlier tip is reused.
  if (::GetClassInfoA(AfxGetInstanceHandle(), kTipClass, &known)) return;
  WNDCLASSA wc{};
  wc.style = CS_SAVEBITS;
  wc.lpfnWndProc = ::DefWindowProcA;
  wc.hInstance = AfxGetInstanceHandle();
  wc.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
  // A system colour used as a class brush must be passed as its index plus one.
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_INFOBK + 1));
  wc.lpszClassName = kTipClass;
  if (!::RegisterClassA(&wc)) AfxThrowResourceException();
}

}  // namespace

BEGIN_MESSAGE_MAP(CListTipWnd, CWnd)
ON_WM_PAINT()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_RBUTTONDOWN()
ON_WM_MBUTTONDOWN()
END_MESSAGE_MAP()

BOOL CListTipWnd::Create(CWnd* pGrid) {
  m_grid = pGrid;
  RegisterTipClass();
  return CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kTipClass, "", WS_POPUP | WS_BORDER, 0, 0, 0, 0, nullptr, nullptr);
}

void CListTipWnd::Show(const CRect& cell, LPCTSTR text, int offset) {
  // A visible tip is not moved or retexted; Hide has to come before Show for another cell.
  if (!m_hWnd || !m_grid || IsWindowVisible() || !text || !*text) return;
  m_text = text;
  m_font = reinterpret_cast<HFONT>(m_grid->SendMessage(WM_GETFONT));
  int width = 0;
  {
    CClientDC dc(m_grid);
    HGDIOBJ old = dc.SelectObject(reinterpret_cast<HGDIOBJ>(m_font));
    width = dc.GetTextExtent(m_text).cx;
    dc.SelectObject(old);
  }
  // With an offset of 4 and text 100 wide, a cell of 111 leaves 111 - 8 - 3 = 100 and needs no
  // tip; a cell of 110 gets one.
  if (cell.Width() - 2 * offset - 3 >= width) return;
  m_area = cell;
  // Kept in screen coordinates, because OnMouseMove compares it with a screen point.
  m_grid->ClientToScreen(&m_area);
  SetWindowPos(&wndTopMost, m_area.left + offset, m_area.top, width + 3, m_area.Height(),
               SWP_SHOWWINDOW | SWP_NOACTIVATE);
  Invalidate();
  UpdateWindow();
  // Without the capture, moves outside the tip would go to other windows and it would not learn
  // that the mouse had left.
  SetCapture();
}

void CListTipWnd::Hide() {
  if (!m_hWnd) return;
  if (IsWindowVisible()) ShowWindow(SW_HIDE);
  // Releases the capture only while the tip holds it, so another window's capture is left alone.
  if (::GetCapture() == m_hWnd) ::ReleaseCapture();
}

void CListTipWnd::OnPaint() {
  CPaintDC dc(this);
  HGDIOBJ old = dc.SelectObject(reinterpret_cast<HGDIOBJ>(m_font ? m_font : ::GetStockObject(DEFAULT_GUI_FONT)));
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(::GetSysColor(COLOR_INFOTEXT));
  dc.TextOut(0, 0, m_text);
  dc.SelectObject(old);
}

void CListTipWnd::PassOn(UINT message, WPARAM wParam, CPoint screen) {
  // Hiding comes first, so that WindowFromPoint finds the window under the tip and not the tip.
  Hide();
  HWND target = ::WindowFromPoint(screen);
  if (!target || target == m_hWnd) target = m_grid ? m_grid->m_hWnd : nullptr;
  if (!target) return;
  const LRESULT hit = ::SendMessageA(target, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y));
  // Outside the client area, a move is posted as its non-client form, which takes the hit-test
  // code and screen coordinates instead of key flags and client ones.
  if (message == WM_MOUSEMOVE && hit != HTCLIENT) {
    ::PostMessageA(target, WM_NCMOUSEMOVE, static_cast<WPARAM>(hit), MAKELPARAM(screen.x, screen.y));
    return;
  }
  CPoint client = screen;
  ::ScreenToClient(target, &client);
  ::PostMessageA(target, message, wParam, MAKELPARAM(client.x, client.y));
}

void CListTipWnd::OnMouseMove(UINT nFlags, CPoint point) {
  CPoint screen = point;
  ClientToScreen(&screen);
  // The test uses the cell, not the wider tip, so moving onto the part of the tip beyond the cell
  // closes it.
  if (m_area.PtInRect(screen)) return;
  PassOn(WM_MOUSEMOVE, nFlags, screen);
}

void CListTipWnd::OnLButtonDown(UINT nFlags, CPoint point) {
  CPoint screen = point;
  ClientToScreen(&screen);
  PassOn(WM_LBUTTONDOWN, nFlags, screen);
}

void CListTipWnd::OnRButtonDown(UINT nFlags, CPoint point) {
  CPoint screen = point;
  ClientToScreen(&screen);
  PassOn(WM_RBUTTONDOWN, nFlags, screen);
}

void CListTipWnd::OnMButtonDown(UINT nFlags, CPoint point) {
  CPoint screen = point;
  ClientToScreen(&screen);
  PassOn(WM_MBUTTONDOWN, nFlags, screen);
}
