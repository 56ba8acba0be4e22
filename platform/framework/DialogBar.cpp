// CDialogBar: the bar's window made by the dialog manager from a copy of the template made a child, then taken
// over by the object.
#include "platform/framework/DialogBar.h"

#include <cstring>
#include <vector>

#include "platform/framework/FrameWnd.h"
#include "platform/framework/WinApp.h"

IMPLEMENT_DYNAMIC(CDialogBar, CControlBar)

namespace {

// The dialog manager's side of the bar: everything is left to the default dialog handling (and, once the object has
// taken the window over, to its message map first).
INT_PTR CALLBACK BarDialogProc(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG ? TRUE : FALSE; }

// The style word of a compiled template: DLGTEMPLATEEX (signature 0xFFFF at byte 2) keeps it at byte 12, the older
// DLGTEMPLATE at byte 0.
size_t StyleOffset(const std::vector<BYTE>& data) {
  return data.size() >= 4 && data[2] == 0xFF && data[3] == 0xFF ? 12 : 0;
}

}  // namespace

CDialogBar::CDialogBar() { m_cxLeftBorder = m_cxRightBorder = m_cyTopBorder = m_cyBottomBorder = 0; }

CDialogBar::~CDialogBar() = default;

BOOL CDialogBar::Create(CWnd* pParentWnd, LPCTSTR lpszTemplateName, UINT nStyle, UINT nID) {
  if (!pParentWnd || !pParentWnd->m_hWnd || m_hWnd) return FALSE;
  HINSTANCE instance = AfxGetResourceHandle();
  HRSRC resource = ::FindResourceA(instance, lpszTemplateName, RT_DIALOG);
  if (!resource) return FALSE;
  const auto* bytes = static_cast<const BYTE*>(::LockResource(::LoadResource(instance, resource)));
  const DWORD size = ::SizeofResource(instance, resource);
  if (!bytes || size < 18) return FALSE;
  std::vector<BYTE> copy(bytes, bytes + size);
  const size_t at = StyleOffset(copy);
  if (copy.size() < at + 4) return FALSE;
  // The bar is a hidden child of the frame, whatever the template says; it is shown once laid out.
  DWORD style = static_cast<DWORD>(copy[at]) | static_cast<DWORD>(copy[at + 1]) << 8 |
                static_cast<DWORD>(copy[at + 2]) << 16 | static_cast<DWORD>(copy[at + 3]) << 24;
  style &= ~(WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_THICKFRAME | WS_SYSMENU | WS_BORDER | DS_MODALFRAME);
  style |= WS_CHILD;
  for (int i = 0; i < 4; ++i) copy[at + static_cast<size_t>(i)] = static_cast<BYTE>(style >> (8 * i));

  m_dwStyle = nStyle & CBRS_ALL;
  HWND hWnd = ::CreateDialogIndirectParamA(instance, reinterpret_cast<LPCDLGTEMPLATE>(copy.data()), pParentWnd->m_hWnd,
                                           &BarDialogProc, 0);
  if (!hWnd) return FALSE;
  if (!SubclassWindow(hWnd)) {
    ::DestroyWindow(hWnd);
    return FALSE;
  }
  SetDlgCtrlID(static_cast<int>(nID));
  // Made before the object took the window over, so the frame learns of the bar here.
  if (pParentWnd->IsFrameWnd()) {
    m_pDockSite = static_cast<CFrameWnd*>(pParentWnd);
    m_pDockSite->AddControlBar(this);
  }
  CRect rect;
  GetWindowRect(&rect);
  m_sizeDefault = rect.Size();
  if (nStyle & WS_VISIBLE) {
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  }
  return TRUE;
}

CSize CDialogBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
  if (bStretch) return bHorz ? CSize(32767, m_sizeDefault.cy) : CSize(m_sizeDefault.cx, 32767);
  return m_sizeDefault;
}

void CDialogBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {
  UpdateDialogControls(pTarget, bDisableIfNoHndler);
}
