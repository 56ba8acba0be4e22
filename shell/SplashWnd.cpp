// The splash window over the freshly shown main frame: a picture for about four seconds or until a click, after
// which the project named on the command line, or else the newest recent file, opens when the option asks for it.
#include "shell/SplashWnd.h"

#include <cstring>
#include <string>

#include "model/GeneralOptions.h"
#include "model/Project.h"
#include "resources/shell.h"
#include "shell/ChildFrame.h"
#include "shell/MainFrame.h"

BEGIN_MESSAGE_MAP(CSplashWnd, CWnd)
ON_WM_CREATE()
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_CLOSE()
ON_WM_TIMER()
END_MESSAGE_MAP()

namespace {
CSplashWnd* g_splash = nullptr;  // the one showing
}  // namespace

HWND GetSplashWindow() { return g_splash && ::IsWindow(g_splash->m_hWnd) ? g_splash->m_hWnd : nullptr; }

void CloseSplashWindow() {
  CSplashWnd* splash = g_splash;
  g_splash = nullptr;
  if (!splash) return;
  if (::GetCapture() == splash->m_hWnd) ::ReleaseCapture();
  delete splash;
}

void CancelStartProject() {
  if (g_splash) g_splash->CancelStartProject();
}

CString ProjectPathOfCommandLine(LPCSTR commandLine) {
  std::string path = commandLine ? commandLine : "";
  if (!path.empty() && path.back() == '"') path.pop_back();
  if (!path.empty() && path.front() == '"') path.erase(0, 1);
  return path.c_str();
}

CSplashWnd::CSplashWnd() {
  if (m_bitmap.LoadBitmap(IDB_SPLASH)) {
    BITMAP info{};
    m_bitmap.GetBitmap(&info);
    m_width = info.bmWidth;
    m_height = info.bmHeight;
  }
}

CSplashWnd::~CSplashWnd() {
  if (m_hWnd) DestroyWindow();
  if (g_splash == this) g_splash = nullptr;
}

BOOL CSplashWnd::Create() {
  LPCTSTR windowClass = AfxRegisterWndClass(0, ::LoadCursorA(nullptr, IDC_ARROW));
  return CreateEx(WS_EX_TOPMOST, windowClass, "", WS_POPUP | WS_VISIBLE, 0, 0, m_width, m_height, nullptr, nullptr);
}

int CSplashWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  g_splash = this;
  m_timer = SetTimer(SPLASH_TIMER_ID, SPLASH_TIMER_PERIOD, nullptr);
  SetCapture();
  CRect rect;
  GetWindowRect(&rect);
  const int x = (::GetSystemMetrics(SM_CXSCREEN) - rect.Width()) / 2;
  const int y = (::GetSystemMetrics(SM_CYSCREEN) - rect.Height()) / 2;
  SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  return 0;
}

void CSplashWnd::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, RGB(0, 0, 0));
  if (!m_bitmap.GetSafeHandle()) return;
  CDC memory;
  if (!memory.CreateCompatibleDC(&dc)) return;
  CBitmap* old = memory.SelectObject(&m_bitmap);
  dc.BitBlt(0, 0, m_width, m_height, &memory, 0, 0, SRCCOPY);
  memory.SelectObject(old);
}

void CSplashWnd::OnLButtonDown(UINT nFlags, CPoint point) {
  CWnd::OnLButtonDown(nFlags, point);
  m_ticks = SPLASH_LAST_TICK;
}

void CSplashWnd::OnClose() {
  if (m_ticks < SPLASH_LAST_TICK) return;
  CWnd::OnClose();
}

void CSplashWnd::OnTimer(UINT_PTR nIDEvent) {
  CWnd::OnTimer(nIDEvent);
  if (nIDEvent != SPLASH_TIMER_ID) return;
  if (m_ticks != SPLASH_LAST_TICK) {
    ++m_ticks;
    return;
  }
  ::ReleaseCapture();
  if (m_timer) KillTimer(m_timer);
  m_timer = 0;
  DestroyWindow();
  if (g_splash == this) g_splash = nullptr;
  // A project open by now is the user's (opened while the picture showed): the start project must not take its place
  // and leave its windows behind with no project to own them.
  if (m_openStartProject && !GetOpenProject() && g_generalOptions && g_generalOptions->m_openLastProject)
    OpenStartProject();
  delete this;
}

void CSplashWnd::OpenStartProject() {
  CMainFrame* frame = GetProgramMainFrame();
  CWinApp* app = AfxGetApp();
  if (!frame || !app) return;
  if (app->m_lpCmdLine && *app->m_lpCmdLine) {
    const CString path = ProjectPathOfCommandLine(app->m_lpCmdLine);
    frame->OpenProjectFile(path, true);
  } else {
    frame->OpenMRU(ID_FIRST_RECENT_FILE, false);
  }
}
