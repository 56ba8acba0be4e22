// Dialog data exchange between the controls of a dialog and its members.
#include "platform/framework/DataExchange.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform/framework/Wnd.h"

HWND CDataExchange::PrepareCtrl(int nIDC) {
  m_hWndLastControl = ::GetDlgItem(m_pDlgWnd->GetSafeHwnd(), nIDC);
  m_bEditLastControl = FALSE;
  return m_hWndLastControl;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC) {
  HWND hWnd = PrepareCtrl(nIDC);
  m_bEditLastControl = TRUE;
  return hWnd;
}

void CDataExchange::Fail() {
  m_bFailed = TRUE;
  if (!m_bSaveAndValidate || !m_hWndLastControl) return;
  ::SetFocus(m_hWndLastControl);
  if (m_bEditLastControl) ::SendMessageA(m_hWndLastControl, EM_SETSEL, 0, -1);
}

namespace {

CString ControlText(HWND hWnd) {
  CString text;
  const int length = ::GetWindowTextLengthA(hWnd);
  ::GetWindowTextA(hWnd, text.GetBuffer(length), length + 1);
  text.ReleaseBuffer();
  return text;
}

// A field already failed: later fields are left alone, as an exception would have stopped them.
bool Skipped(CDataExchange* pDX) { return pDX->m_bFailed; }

}  // namespace

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value) {
  if (Skipped(pDX)) return;
  HWND hWnd = pDX->PrepareEditCtrl(nIDC);
  if (!hWnd) return;
  if (pDX->m_bSaveAndValidate) value = ControlText(hWnd);
  else ::SetWindowTextA(hWnd, value);
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value) {
  if (Skipped(pDX)) return;
  HWND hWnd = pDX->PrepareEditCtrl(nIDC);
  if (!hWnd) return;
  if (!pDX->m_bSaveAndValidate) {
    ::SetDlgItemInt(pDX->m_pDlgWnd->GetSafeHwnd(), nIDC, static_cast<UINT>(value), TRUE);
    return;
  }
  BOOL ok = FALSE;
  const UINT read = ::GetDlgItemInt(pDX->m_pDlgWnd->GetSafeHwnd(), nIDC, &ok, TRUE);
  if (!ok) return pDX->Fail();
  value = static_cast<int>(read);
}

void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value) {
  if (Skipped(pDX)) return;
  HWND hWnd = pDX->PrepareEditCtrl(nIDC);
  if (!hWnd) return;
  if (!pDX->m_bSaveAndValidate) {
    ::SetDlgItemInt(pDX->m_pDlgWnd->GetSafeHwnd(), nIDC, value, FALSE);
    return;
  }
  BOOL ok = FALSE;
  const UINT read = ::GetDlgItemInt(pDX->m_pDlgWnd->GetSafeHwnd(), nIDC, &ok, FALSE);
  if (!ok) return pDX->Fail();
  value = read;
}

void DDX_Text(CDataExchange* pDX, int nIDC, double& value) {
  if (Skipped(pDX)) return;
  HWND hWnd = pDX->PrepareEditCtrl(nIDC);
  if (!hWnd) return;
  if (!pDX->m_bSaveAndValidate) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*g", 15, value);
    ::SetWindowTextA(hWnd, text);
    return;
  }
  const CString text = ControlText(hWnd);
  const char* p = text;
  while (*p == ' ') ++p;
  char* end = nullptr;
  errno = 0;
  const double read = std::strtod(p, &end);
  if (end == p || errno == ERANGE) return pDX->Fail();
  while (*end == ' ') ++end;
  if (*end) return pDX->Fail();
  value = read;
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value) {
  if (Skipped(pDX)) return;
  HWND hWnd = pDX->PrepareCtrl(nIDC);
  if (!hWnd) return;
  if (pDX->m_bSaveAndValidate) value = static_cast<int>(::SendMessageA(hWnd, BM_GETCHECK, 0, 0));
  else ::SendMessageA(hWnd, BM_SETCHECK, static_cast<WPARAM>(value), 0);
}

void DDX_Radio(CDataExchange* pDX, int nIDC, int& value) {
  if (Skipped(pDX)) return;
  HWND hWnd = pDX->PrepareCtrl(nIDC);
  if (!hWnd) return;
  if (pDX->m_bSaveAndValidate) value = -1;
  int index = 0;
  // The group runs from nIDC to the next control with WS_GROUP; only radio buttons count.
  for (HWND w = hWnd; w; w = ::GetWindow(w, GW_HWNDNEXT)) {
    if (w != hWnd && (::GetWindowLongA(w, GWL_STYLE) & WS_GROUP)) break;
    if (!(::SendMessageA(w, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON)) continue;
    if (pDX->m_bSaveAndValidate) {
      if (::SendMessageA(w, BM_GETCHECK, 0, 0) == BST_CHECKED) value = index;
    } else {
      ::SendMessageA(w, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    ++index;
  }
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl) {
  if (rControl.GetSafeHwnd()) return;
  HWND hWnd = pDX->PrepareCtrl(nIDC);
  if (hWnd) rControl.SubclassWindow(hWnd);
}

void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars) {
  if (Skipped(pDX)) return;
  if (pDX->m_bSaveAndValidate) {
    if (value.GetLength() > nChars) pDX->Fail();
  } else if (pDX->m_hWndLastControl && pDX->m_bEditLastControl) {
    ::SendMessageA(pDX->m_hWndLastControl, EM_LIMITTEXT, static_cast<WPARAM>(nChars), 0);
  }
}
