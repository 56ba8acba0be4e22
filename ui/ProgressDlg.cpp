// The shared modeless progress dialog of long operations and the holder through which nested operations share it.
#include "ui/ProgressDlg.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "foundation/ShellServices.h"
#include "foundation/TextUtils.h"
#include "resources/ui.h"
#include "ui/WindowUtilities.h"

namespace {

// The bar moves only when the shown percentage is more than this far behind, so that operations of many small
// steps do not spend their time drawing. The slack keeps a difference of exactly 2 % in decimal terms (4.1 − 2.1)
// from counting as more through the rounding of binary fractions.
constexpr double kBarThreshold = 2.0;
constexpr double kPercentSlack = 1e-9;

}  // namespace

// The dialog

CProgressDlg::CProgressDlg(int32_t lines)
    : CBaseDialog(ProgressDialogHost().DialogParent(), IDD_PROGRESS), m_lines(lines) {}

void CProgressDlg::DoDataExchange(CDataExchange* pDX) {
  CBaseDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_PROGRESS_BAR, m_bar);
  DDX_Control(pDX, IDC_PROGRESS_TITLE, m_title);
  DDX_Control(pDX, IDC_PROGRESS_LINE1, m_firstLine);
  DDX_Control(pDX, IDC_PROGRESS_LINE2, m_secondLine);
}

BOOL CProgressDlg::OnInitDialog() {
  CBaseDialog::OnInitDialog();
  m_bar.SetStep(1);
  m_bar.SetPos(0);
  CRect window;
  GetWindowRect(&window);
  SetWindowPos(nullptr, window.left, window.top, window.Width(), m_lines * 24 + 68, SWP_SHOWWINDOW | SWP_FRAMECHANGED);
  return TRUE;
}

const char* CProgressDlg::GetLineText(int line) const { return line >= 0 && line < 3 ? m_texts[line] : nullptr; }

void CProgressDlg::ShowLine(int line) {
  CStatic* controls[3] = {&m_title, &m_firstLine, &m_secondLine};
  CStatic* control = controls[line];
  if (!control->GetSafeHwnd()) return;
  control->SetWindowText(m_texts[line]);
  PumpMessages(control->m_hWnd);
}

void CProgressDlg::SetText(const char* text, int line) {
  if (line < 0 || line > 2) return;
  // Line 2 empties nothing after it; lines 0 and 1 empty every detail line after them. Showing a line draws it at
  // once, which costs more than a short operation's work: a line left as it was is not drawn again.
  char old[3][256];
  std::memcpy(old, m_texts, sizeof old);
  std::snprintf(m_texts[line], sizeof m_texts[line], "%s", text ? text : "");
  for (int below = line + 1; below < 3; ++below) m_texts[below][0] = '\0';
  for (int changed = line; changed < 3; ++changed)
    if (std::strcmp(old[changed], m_texts[changed]) != 0) ShowLine(changed);
}

void CProgressDlg::SetTextRes(UINT stringId, int line) {
  char* text = LoadStringAlloc(stringId);
  SetText(text, line);
  std::free(text);
}

// The bar

void CProgressDlg::SetRange(int32_t n) {
  if (std::fabs(n - m_range) > (std::fabs(m_range) + 1) * 1e-7) {
    m_range = n;
    if (m_bar.GetSafeHwnd()) m_bar.SetRange(0, static_cast<short>(n));
  }
  m_position = 0;
  m_lastPercent = 0;
}

int32_t CProgressDlg::Step(int32_t increment) {
  m_position += increment;
  MoveBar();
  return static_cast<int32_t>(m_position);
}

void CProgressDlg::SetPos(int32_t position) {
  m_position = position;
  MoveBar();
}

void CProgressDlg::MoveBar() {
  // Without a range there is no percentage to show (and no division by zero).
  if (m_range == 0) return;
  const double percent = m_position / m_range * 100.0;
  if (std::fabs(percent - m_lastPercent) <= kBarThreshold + kPercentSlack) return;
  if (m_bar.GetSafeHwnd()) m_bar.SetPos(static_cast<int>(m_position));
  m_lastPercent = percent;
}

// Sharing

namespace {

CProgressDialogHost& DefaultHost() {
  static CProgressDialogHost host;
  return host;
}

CProgressDialogHost* g_installedHost = nullptr;

}  // namespace

CProgressDialogHost::~CProgressDialogHost() { delete m_progressDialog; }

CWnd* CProgressDialogHost::DialogParent() {
  const HWND frame = ShellServices().MainFrameWindow();
  return frame ? CWnd::FromHandle(frame) : nullptr;
}

CProgressDlg* CProgressDialogHost::AcquireProgressDialog(int32_t lines) {
  if (m_progressUsers == 0) {
    m_progressDialog = new CProgressDlg(lines);
    m_progressDialog->CreateModeless();
  }
  ++m_progressUsers;
  return m_progressDialog;
}

void CProgressDialogHost::ReleaseProgressDialog() {
  if (m_progressUsers <= 0) return;
  if (--m_progressUsers > 0) return;
  m_progressDialog->EndDialog(IDCANCEL);
  delete m_progressDialog;
  m_progressDialog = nullptr;
}

CProgressDialogHost& ProgressDialogHost() { return g_installedHost ? *g_installedHost : DefaultHost(); }

void SetProgressDialogHost(CProgressDialogHost* host) { g_installedHost = host; }

CProgressHolder::CProgressHolder(int32_t lines) : m_dialog(ProgressDialogHost().AcquireProgressDialog(lines)) {}

CProgressHolder::~CProgressHolder() { ProgressDialogHost().ReleaseProgressDialog(); }
