// Dialog data exchange between the controls of a dialog and its members.
#include "platform/framework/DataExchange.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform/framework/WinApp.h"
#include "platform/framework/Wnd.h"

// Moves values between a dialog's controls and variables, reading the controls when
// m_bSaveAndValidate is set and filling them otherwise. A DDX_ call looks up its control here or
// through PrepareEditCtrl, which records it in the CDataExchange. The DDV_ checks take no control
// id and rely on that record, so a check must directly follow the exchange of its own field. A
// failed read shows a message, sets m_bFailed and focuses the recorded control; later value
// exchanges and checks then return at once, but values already read stay changed. An id the dialog
// lacks leaves its value untouched and is not a failure.
HWND CDataExchange::PrepareCtrl(int nIDC) {
  m_hWndLastControl = ::GetDlgItem(m_pDlgWnd->GetSafeHwnd(), nIDC);
  m_bEditLastControl = FALSE;
  return m_hWndLastControl;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC) {
  HWND hWnd = PrepareCtrl(nIDC);
  // Set after PrepareCtrl, which clears it. The mark lets Fail and DDV_MaxChars send EM_ messages,
  // which mean something only to an edit.
  m_bEditLastControl = TRUE;
  return hWnd;
}

void CDataExchange::Fail() {
  m_bFailed = TRUE;
  // While filling, a failure only sets the flag and the focus stays where it is.
  if (!m_bSaveAndValidate || !m_hWndLastControl) return;
  ::SetFocus(m_hWndLastControl);
  // The range 0 to -1 selects the whole text, so the next key typed replaces the rejected entry.
  if (m_bEditLastControl) ::SendMessageA(m_hWndLastControl, EM_SETSEL, 0, -1);
}

namespace {

CString ControlText(HWND hWnd) {
  CString text;
  // The length leaves out the terminator, hence length + 1 below. It may also exceed the real text
  // length, so ReleaseBuffer then cuts the string at the terminator actually written.
  const int length = ::GetWindowTextLengthA(hWnd);
  ::GetWindowTextA(hWnd, text.GetBuffer(length), length + 1);
  text.ReleaseBuffer();
  return text;
}

// A field already failed: later fields are left alone, as an exception would have stopped them.
bool Skipped(CDataExchange* pDX) { return pDX->m_bFailed; }

// Tells the person what the field takes, then fails the exchange with the focus on the field.
void FailWith(CDataExchange* pDX, const char* text) {
  ::AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
  // Comes after the message box has closed, since the box takes the focus while it is open.
  pDX->Fail();
}

// A field whose text is no number of its kind: a silent failure would leave the person guessing why OK does nothing.
constexpr const char* kNotAnInteger = "Lütfen bir tam sayı girin.";
constexpr const char* kNotANumber = "Lütfen bir sayı girin.";

}  // namespace

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value) {
  if (Skipped(pDX)) return;
  HWND hWnd = pDX->PrepareEditCtrl(nIDC);
  if (!hWnd) return;
  if (pDX->m_bSaveAndValidate)
    value = ControlText(hWnd);
  else
    ::SetWindowTextA(hWnd, value);
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value) {
  if (Skipped(pDX)) return;
  HWND hWnd = pDX->PrepareEditCtrl(nIDC);
  if (!hWnd) return;
  if (!pDX->m_bSaveAndValidate) {
    ::SetDlgItemInt(pDX->m_pDlgWnd->GetSafeHwnd(), nIDC, static_cast<UINT>(value), TRUE);
    return;
  }
  // GetDlgItemInt returns 0 both for the text "0" and for a failure, so only this flag tells them
  // apart. An empty field, letters or a number too large for an int leave it FALSE, and the member
  // keeps its old value.
  BOOL ok = FALSE;
  const UINT read = ::GetDlgItemInt(pDX->m_pDlgWnd->GetSafeHwnd(), nIDC, &ok, TRUE);
  if (!ok) return FailWith(pDX, kNotAnInteger);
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
  // With FALSE for signed, a leading minus is refused: "-5" fails here, while 4294967295 is
  // accepted.
  const UINT read = ::GetDlgItemInt(pDX->m_pDlgWnd->GetSafeHwnd(), nIDC, &ok, FALSE);
  if (!ok) return FailWith(pDX, kNotAnInteger);
  value = read;
}

void DDX_Text(CDataExchange* pDX, int nIDC, double& value) {
  if (Skipped(pDX)) return;
  HWND hWnd = pDX->PrepareEditCtrl(nIDC);
  if (!hWnd) return;
  if (!pDX->m_bSaveAndValidate) {
    char text[64];
    // Fifteen significant digits hide binary rounding: 0.1 shows as 0.1, where 17 digits would
    // show 0.10000000000000001.
    std::snprintf(text, sizeof text, "%.*g", 15, value);
    ::SetWindowTextA(hWnd, text);
    return;
  }
  const CString text = ControlText(hWnd);
  const char* p = text;
  while (*p == ' ') ++p;
  char* end = nullptr;
  // strtod sets errno on a range error but never clears it, so a leftover ERANGE would reject a
  // good number.
  errno = 0;
  const double read = std::strtod(p, &end);
  // An unmoved end means no digits were read, as with an empty field. A number such as 1e999 does
  // move it and is caught by ERANGE.
  if (end == p || errno == ERANGE) return FailWith(pDX, kNotANumber);
  while (*end == ' ') ++end;
  // Only blanks may follow the number: "12 " passes, "12abc" stops at the a and fails.
  if (*end) return FailWith(pDX, kNotANumber);
  value = read;
}

void DDX_Text(CDataExchange* pDX, int nIDC, float& value) {
  // Starts from the current value, so a missing control, which leaves wide alone, writes the same
  // number back.
  double wide = value;
  DDX_Text(pDX, nIDC, wide);
  if (pDX->m_bSaveAndValidate && !pDX->m_bFailed) value = static_cast<float>(wide);
}

// The value is the raw check state: 0 unchecked, 1 checked, 2 for the undetermined state of a
// three-state box. It isn't reduced to true or false.
void DDX_Check(CDataExchange* pDX, int nIDC, int& value) {
  if (Skipped(pDX)) return;
  HWND hWnd = pDX->PrepareCtrl(nIDC);
  if (!hWnd) return;
  if (pDX->m_bSaveAndValidate)
    value = static_cast<int>(::SendMessageA(hWnd, BM_GETCHECK, 0, 0));
  else
    ::SendMessageA(hWnd, BM_SETCHECK, static_cast<WPARAM>(value), 0);
}

// Walks the sibling windows in their z-order, which for a template dialog is the order of the
// controls in the template. With three buttons and the second checked, reading gives 1; filling
// with -1 matches no index and unchecks them all.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value) {
  if (Skipped(pDX)) return;
  HWND hWnd = pDX->PrepareCtrl(nIDC);
  if (!hWnd) return;
  if (pDX->m_bSaveAndValidate) value = -1;
  int index = 0;
  // The group runs from nIDC to the next control with WS_GROUP; only radio buttons count.
  for (HWND w = hWnd; w; w = ::GetWindow(w, GW_HWNDNEXT)) {
    // The first control normally carries WS_GROUP itself, so it is exempt; otherwise the walk
    // would end before it began.
    if (w != hWnd && (::GetWindowLongA(w, GWL_STYLE) & WS_GROUP)) break;
    // Labels and other controls inside the group are passed over without using up an index.
    if (!(::SendMessageA(w, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON)) continue;
    if (pDX->m_bSaveAndValidate) {
      if (::SendMessageA(w, BM_GETCHECK, 0, 0) == BST_CHECKED) value = index;
    } else {
      ::SendMessageA(w, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    ++index;
  }
}

// Attaches once, normally on the first fill; later passes return before touching the recorded
// control. Because the first pass does change that record, a DDX_Control must not stand between a
// field's exchange and its check.
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl) {
  if (rControl.GetSafeHwnd()) return;
  HWND hWnd = pDX->PrepareCtrl(nIDC);
  if (hWnd) rControl.SubclassWindow(hWnd);
}

// List and combo boxes

namespace {

CString ItemText(HWND hWnd, UINT lengthMessage, UINT textMessage, int index) {
  CString text;
  // The text message takes no buffer size, so the length has to be asked first. An invalid index
  // gives a negative length and an empty string.
  const LRESULT length = ::SendMessageA(hWnd, lengthMessage, static_cast<WPARAM>(index), 0);
  if (length < 0) return text;
  ::SendMessageA(hWnd, textMessage, static_cast<WPARAM>(index),
                 reinterpret_cast<LPARAM>(text.GetBuffer(static_cast<int>(length))));
  text.ReleaseBuffer();
  return text;
}

bool HasEdit(HWND combo) {
  // The combo kinds are the values 1, 2 and 3, not separate bits. The drop-down list is 3, so
  // testing for the CBS_DROPDOWN bit alone would wrongly match it too.
  const LONG kind = ::GetWindowLongA(combo, GWL_STYLE) & 3;
  return kind == CBS_SIMPLE || kind == CBS_DROPDOWN;
}

}  // namespace

void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index) {
  if (Skipped(pDX)) return;
  HWND hWnd = pDX->PrepareCtrl(nIDC);
  if (!hWnd) return;
  if (pDX->m_bSaveAndValidate)
    index = static_cast<int>(::SendMessageA(hWnd, LB_GETCURSEL, 0, 0));
  else
    ::SendMessageA(hWnd, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

namespace {
void ExchangeListString(CDataExchange* pDX, int nIDC, CString& value, UINT findMessage) {
  if (Skipped(pDX)) return;
  HWND hWnd = pDX->PrepareCtrl(nIDC);
  if (!hWnd) return;
  if (pDX->m_bSaveAndValidate) {
    const int index = static_cast<int>(::SendMessageA(hWnd, LB_GETCURSEL, 0, 0));
    value = index >= 0 ? ItemText(hWnd, LB_GETTEXTLEN, LB_GETTEXT, index) : CString();
    return;
  }
  // Starting after item -1 searches the list from its top. No match gives -1, which as a selection
  // clears the list.
  const LRESULT found =
      ::SendMessageA(hWnd, findMessage, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(value)));
  ::SendMessageA(hWnd, LB_SETCURSEL, static_cast<WPARAM>(found), 0);
}

void ExchangeComboString(CDataExchange* pDX, int nIDC, CString& value, UINT findMessage) {
  if (Skipped(pDX)) return;
  HWND hWnd = pDX->PrepareCtrl(nIDC);
  if (!hWnd) return;
  if (pDX->m_bSaveAndValidate) {
    // Reads the shown text rather than the selected item, so text typed into the edit counts even
    // if no item has it.
    value = ControlText(hWnd);
    return;
  }
  // Selecting -1 also empties the edit, so text without a match is written only after the
  // selection is set.
  const LRESULT found =
      ::SendMessageA(hWnd, findMessage, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(value)));
  ::SendMessageA(hWnd, CB_SETCURSEL, static_cast<WPARAM>(found), 0);
  // A text no item matches still shows in an edit; a drop-down list has nothing to show it in.
  if (found < 0 && HasEdit(hWnd)) ::SetWindowTextA(hWnd, value);
}
}  // namespace

void DDX_LBString(CDataExchange* pDX, int nIDC, CString& value) { ExchangeListString(pDX, nIDC, value, LB_FINDSTRING); }

void DDX_LBStringExact(CDataExchange* pDX, int nIDC, CString& value) {
  ExchangeListString(pDX, nIDC, value, LB_FINDSTRINGEXACT);
}

void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index) {
  if (Skipped(pDX)) return;
  HWND hWnd = pDX->PrepareCtrl(nIDC);
  if (!hWnd) return;
  if (pDX->m_bSaveAndValidate)
    index = static_cast<int>(::SendMessageA(hWnd, CB_GETCURSEL, 0, 0));
  else
    ::SendMessageA(hWnd, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value) {
  ExchangeComboString(pDX, nIDC, value, CB_FINDSTRING);
}

void DDX_CBStringExact(CDataExchange* pDX, int nIDC, CString& value) {
  ExchangeComboString(pDX, nIDC, value, CB_FINDSTRINGEXACT);
}

// SB_CTL means the handle is the scroll bar itself. The position is held within the control's
// range, so that range must be set before the dialog is filled.
void DDX_Scroll(CDataExchange* pDX, int nIDC, int& value) {
  if (Skipped(pDX)) return;
  HWND hWnd = pDX->PrepareCtrl(nIDC);
  if (!hWnd) return;
  if (pDX->m_bSaveAndValidate)
    value = ::GetScrollPos(hWnd, SB_CTL);
  else
    ::SetScrollPos(hWnd, SB_CTL, value, TRUE);
}

// Checks

namespace {

// Both bounds are inclusive, and the comparison is made in T itself. A NaN fails both comparisons
// and is therefore rejected. Whole numbers are widened to long long for the message, so a DWORD
// bound of 4294967295 doesn't print as -1.
template <typename T>
void CheckRange(CDataExchange* pDX, T value, T minVal, T maxVal, bool whole) {
  if (Skipped(pDX) || !pDX->m_bSaveAndValidate) return;
  if (value >= minVal && value <= maxVal) return;
  char text[160];
  // Numbers in the C locale, as every number the program shows.
  if (whole) {
    ::SnprintfC(text, sizeof text, "Lütfen %lld ile %lld arasında bir tam sayı girin.", static_cast<long long>(minVal),
                static_cast<long long>(maxVal));
  } else {
    ::SnprintfC(text, sizeof text, "Lütfen %.*g ile %.*g arasında bir sayı girin.", 15, static_cast<double>(minVal), 15,
                static_cast<double>(maxVal));
  }
  FailWith(pDX, text);
}

}  // namespace

// EM_LIMITTEXT restrains only what the person types, not text set by the program, so the length is
// checked again on reading. A text of exactly nChars characters passes.
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars) {
  if (Skipped(pDX)) return;
  if (pDX->m_bSaveAndValidate) {
    if (value.GetLength() <= nChars) return;
    char text[96];
    ::SnprintfC(text, sizeof text, "Lütfen en çok %d karakter girin.", nChars);
    FailWith(pDX, text);
  } else if (pDX->m_hWndLastControl && pDX->m_bEditLastControl) {
    ::SendMessageA(pDX->m_hWndLastControl, EM_LIMITTEXT, static_cast<WPARAM>(nChars), 0);
  }
}

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal) {
  CheckRange(pDX, value, minVal, maxVal, true);
}
void DDV_MinMaxLong(CDataExchange* pDX, LONG value, LONG minVal, LONG maxVal) {
  CheckRange(pDX, value, minVal, maxVal, true);
}
void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal) {
  CheckRange(pDX, value, minVal, maxVal, true);
}
void DDV_MinMaxDWord(CDataExchange* pDX, DWORD value, DWORD minVal, DWORD maxVal) {
  CheckRange(pDX, value, minVal, maxVal, true);
}
void DDV_MinMaxByte(CDataExchange* pDX, BYTE value, BYTE minVal, BYTE maxVal) {
  CheckRange(pDX, value, minVal, maxVal, true);
}
void DDV_MinMaxDouble(CDataExchange* pDX, const double& value, double minVal, double maxVal) {
  CheckRange(pDX, value, minVal, maxVal, false);
}
void DDV_MinMaxFloat(CDataExchange* pDX, const float& value, float minVal, float maxVal) {
  CheckRange(pDX, value, minVal, maxVal, false);
}
