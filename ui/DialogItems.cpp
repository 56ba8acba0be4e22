// Numbers, texts, check flags, focus and scroll-bar steps in the items of a dialog or property page.
#include "ui/DialogItems.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "foundation/DialogItemText.h"
#include "foundation/TextUtils.h"

// Thin helpers that work on a dialog's items through their window handles, so the same calls serve
// dialogs and property pages. Number reading and formatting is passed to the shared text
// functions, except for integers, which are parsed here. The focus helper for refused values first
// brings the right page forward, then moves the focus. The two scroll handlers run the framework's
// default and then share one stepping routine.
void GetDlgItemDouble(CWnd* dialog, int item, double& value, BYTE keepSmall) {
  ReadDlgItemNumber(dialog->GetSafeHwnd(), item, value, keepSmall != 0);
}

int GetDlgItemIntOr(CWnd* dialog, int item, int fallback) {
  char text[64] = {};
  ::GetDlgItemTextA(dialog->GetSafeHwnd(), item, text, sizeof text);
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  // Parsing stops at the first character that does not fit: "12 mm" gives 12 and "3.7" gives 3. An
  // empty text or "abc" consumes nothing and gives the fallback.
  return end == text ? fallback : static_cast<int>(std::clamp<long>(value, INT32_MIN, INT32_MAX));
}

int SetDlgItemDouble(CWnd* dialog, int item, double value) {
  SetDlgItemDoubleFormat(dialog->GetSafeHwnd(), item, value, "%10.10f");
  return 0;
}

void SetDlgItemDoubleFmt(CWnd* dialog, int item, double value, const char* format) {
  SetDlgItemDoubleFormat(dialog->GetSafeHwnd(), item, value, format);
}

void DDXCheckByte(CDataExchange* exchange, int item, BYTE& flag) {
  // DDX_Check works on an int, so the byte passes through one and is written back after loading
  // and saving alike.
  int state = flag;
  DDX_Check(exchange, item, state);
  flag = static_cast<BYTE>(state & 0xFF);
}

void SetDlgItemTextRes(CWnd* dialog, int item, UINT stringId) {
  char text[SHORT_STRING_SIZE];
  LoadStringTo(stringId, text);
  SetDlgItemTextA(dialog->GetSafeHwnd(), item, text);
}

void EnableDlgItem(CWnd* dialog, int item, BYTE enable) {
  const HWND control = GetDlgItem(dialog->GetSafeHwnd(), item);
  if (control) EnableWindow(control, enable != 0);
}

int SetDlgItemString(CWnd* dialog, int item, const char* text) {
  SetDlgItemTextA(dialog->GetSafeHwnd(), item, text);
  return 0;
}

void FocusDlgItem(CWnd* dialog, int item) {
  const HWND control = GetDlgItem(dialog->GetSafeHwnd(), item);
  if (control) SetFocus(control);
}

void FocusRefusedItem(CWnd* dialog, int item) {
  const HWND window = dialog ? dialog->GetSafeHwnd() : nullptr;
  const HWND control = window ? ::GetDlgItem(window, item) : nullptr;
  if (!control) return;
  if (auto* page = dynamic_cast<CPropertyPage*>(dialog)) {
    // FromHandlePermanent returns only the program's own window object, never a temporary wrapper,
    // so the cast sees the sheet's real class.
    auto* sheet = dynamic_cast<CPropertySheet*>(CWnd::FromHandlePermanent(::GetParent(window)));
    // The page comes forward before the focus moves, since a control on a hidden page is of no use
    // to the user.
    if (sheet && sheet->GetActivePage() != page) sheet->SetActivePage(page);
  }
  // The outermost dialog's keyboard handling selects an edit's text as it gives the focus, and remembers the item.
  const HWND top = ::GetAncestor(control, GA_ROOT);
  ::SendMessageA(top, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control), TRUE);
  // Covers a top window that does not act on the dialog message: the focus and the selection are
  // then set directly.
  if (::GetFocus() != control) {
    ::SetFocus(control);
    ::SendMessageA(control, EM_SETSEL, 0, -1);
  }
}

// Scroll-bar stepping

namespace {

// Reaches the framework's default scroll handlers, which a window's own handler runs first.
struct CDefaultScroll : CWnd {
  using CWnd::OnHScroll;
  using CWnd::OnVScroll;
};

// Line and page codes are the same numbers for both directions (SB_LINEUP = SB_LINELEFT ...).
void StepScrollBar(UINT code, UINT position, CScrollBar* bar) {
  // The scroll messages of a window's own bars carry no control, so they end here.
  if (!bar) return;
  const HWND control = reinterpret_cast<CWnd*>(bar)->GetSafeHwnd();
  if (!control) return;
  int pos = GetScrollPos(control, SB_CTL);
  switch (code) {
    case SB_LINEUP:
      pos -= 1;
      break;
    case SB_LINEDOWN:
      pos += 1;
      break;
    case SB_PAGEUP:
      pos -= 10;
      break;
    case SB_PAGEDOWN:
      pos += 10;
      break;
    case SB_THUMBTRACK:
      pos = static_cast<int>(position);
      break;
    // Other codes, such as the end of scrolling, change nothing; a dragged thumb has already been
    // followed by the tracking messages.
    default:
      return;
  }
  int minimum = 0, maximum = 0;
  GetScrollRange(control, SB_CTL, &minimum, &maximum);
  // With a range of 0 to 100, a page down from 95 gives 105 and is held at 100.
  if (pos < minimum) pos = minimum;
  if (pos > maximum) pos = maximum;
  SetScrollPos(control, SB_CTL, pos, TRUE);
}

}  // namespace

void OnVScrollStep(CWnd* dialog, UINT code, UINT position, CScrollBar* bar) {
  (dialog->*(&CDefaultScroll::OnVScroll))(code, position, bar);
  StepScrollBar(code, position, bar);
}

void OnHScrollStep(CWnd* dialog, UINT code, UINT position, CScrollBar* bar) {
  (dialog->*(&CDefaultScroll::OnHScroll))(code, position, bar);
  StepScrollBar(code, position, bar);
}
