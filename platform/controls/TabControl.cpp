// The tab control: one row of tabs over a raised panel in the classic look, selection by mouse and arrow keys with
// TCN_SELCHANGING (which the parent may refuse) and TCN_SELCHANGE.
#include "platform/controls/TabControl.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/controls/ControlSupport.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Gdi.h"
#include "platform/graphics/TextDraw.h"
#include "platform/graphics/TextOut.h"
#include "platform/system/Resources.h"
#include "platform/windowing/DialogStyles.h"
#include "platform/windowing/Keyboard.h"
#include "platform/windowing/Message.h"
#include "platform/windowing/Paint.h"
#include "platform/windowing/Window.h"
#include "platform/windowing/WindowActivation.h"
#include "platform/windowing/WindowRects.h"

namespace orv::platform {
namespace {

// Keeps the tabs, selection, font and focus flag of each tab control in a record keyed by its
// window, and draws and changes them from one window procedure. Tab positions are not stored:
// TabRects measures the labels anew whenever painting, hit testing or TCM_GETITEMRECT needs them,
// so these agree after a change of text or font. Clicks and arrow keys go through Choose, which
// asks the parent before changing the selection and tells it afterwards. TCM_SETCURSEL and
// TCM_SETCURFOCUS set the selection directly and notify nobody.
struct TabItem {
  std::string text;
  int image = -1;
  LPARAM param = 0;
  DWORD state = 0;
};

// current is -1 for no selection or an index into items, so code that inserts or removes items has
// to move it along with them.
struct TabState {
  HFONT font = nullptr;
  std::vector<TabItem> items;
  int current = -1;
  bool focused = false;
};

// Indexing with [] makes a fresh record for an unknown window, which matters after WM_NCDESTROY
// has erased one.
std::map<HWND, TabState>& TabControlStates() {
  static std::map<HWND, TabState> states;
  return states;
}

// The classic metrics: a tab is its label plus 6 pixels each side, its row the font height plus 6; the selected tab
// stands 2 pixels higher and wider on each side; the panel's 2-pixel edge and a 2-pixel margin surround the display
// area.
const int kPaddingX = 6;
const int kPaddingY = 3;
const int kFirstTabX = 2;
// Used for both directions: the selected tab grows by this much to the left and right, and rises
// by it into space the row height sets aside.
const int kSelectedLift = 2;
const int kPanelInset = 4;

// A font 13 pixels high gives 13 + 2 * 3 + 2 = 21. The last 2 are the room above the unselected
// tabs into which the selected one rises.
int TabControlRowHeight(HWND window) {
  HDC dc = GetDC(window);
  HGDIOBJ old = SelectObject(dc, FontOr(TabControlStates()[window].font));
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  SelectObject(dc, old);
  ReleaseDC(window, dc);
  return tm.tmHeight + 2 * kPaddingY + kSelectedLift;
}

// Each tab's rectangle as an unselected tab, left to right.
std::vector<RECT> TabRects(HWND window) {
  TabState& s = TabControlStates()[window];
  std::vector<RECT> rects;
  HDC dc = GetDC(window);
  HGDIOBJ old = SelectObject(dc, FontOr(s.font));
  const int bottom = TabControlRowHeight(window);
  int x = kFirstTabX;
  for (const TabItem& item : s.items) {
    RECT measured{0, 0, 0, 0};
    // DT_CALCRECT only measures. The '&' handling is left as in PaintTabs, so the measured width
    // fits what is drawn.
    DrawTextA(dc, item.text.c_str(), static_cast<int>(item.text.size()), &measured, DT_SINGLELINE | DT_CALCRECT);
    // A label 40 pixels wide makes a tab of 40 + 12 = 52, and an empty label still gets 12. With a
    // row height of 21, two tabs of 52 and 30 become {2, 2, 54, 21} and {54, 2, 84, 21}.
    const int width = std::max(measured.right - measured.left + 2 * kPaddingX, 2 * kPaddingX);
    rects.push_back(RECT{x, kSelectedLift, x + width, bottom});
    x += width;
  }
  SelectObject(dc, old);
  ReleaseDC(window, dc);
  return rects;
}

// LineTo leaves out the end point, so callers pass an end one step past the last pixel wanted. The
// pen is taken out of the DC before it is deleted, because a selected pen must not be.
void Line(HDC dc, int x1, int y1, int x2, int y2, int colour) {
  HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(colour));
  HGDIOBJ old = SelectObject(dc, pen);
  MoveToEx(dc, x1, y1, nullptr);
  LineTo(dc, x2, y2);
  SelectObject(dc, old);
  DeleteObject(pen);
}

// A tab's outline: light left edge and top with cut corners, dark right edge; the bottom stays open.
void DrawTab(HDC dc, const RECT& r) {
  // For {2, 2, 54, 21} the left edge covers y 20 to 5, the cut corner takes (2, 4) and (3, 3), and
  // the top runs from x 4 to 51. On the right, the shadow stands at x 52 and the dark line at x
  // 53. The order matters: the dark corner pixel at (52, 3) replaces the shadow's first one.
  Line(dc, r.left, r.bottom - 1, r.left, r.top + 2, COLOR_BTNHIGHLIGHT);
  Line(dc, r.left, r.top + 2, r.left + 2, r.top, COLOR_BTNHIGHLIGHT);
  Line(dc, r.left + 2, r.top, r.right - 2, r.top, COLOR_BTNHIGHLIGHT);
  Line(dc, r.right - 2, r.top + 1, r.right - 2, r.bottom, COLOR_BTNSHADOW);
  Line(dc, r.right - 2, r.top + 1, r.right - 1, r.top + 2, COLOR_3DDKSHADOW);
  Line(dc, r.right - 1, r.top + 2, r.right - 1, r.bottom, COLOR_3DDKSHADOW);
}

// The background and panel come first because the selected tab has to draw over the panel's top
// edge.
void PaintTabs(HWND window, HDC dc) {
  TabState& s = TabControlStates()[window];
  RECT client;
  GetClientRect(window, &client);
  HBRUSH brush = ControlColour(window, dc, WM_CTLCOLORDLG);
  FillRect(dc, &client, brush ? brush : GetSysColorBrush(COLOR_BTNFACE));
  const int rowHeight = TabControlRowHeight(window);
  RECT panel{client.left, client.top + rowHeight, client.right, client.bottom};
  DrawEdge(dc, &panel, EDGE_RAISED, BF_RECT);

  HGDIOBJ oldFont = SelectObject(dc, FontOr(s.font));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(IsWindowEnabled(window) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
  const std::vector<RECT> rects = TabRects(window);
  for (size_t i = 0; i < rects.size(); ++i) {
    RECT r = rects[i];
    const bool selected = static_cast<int>(i) == s.current;
    if (selected) {
      // With a row height of 21, an unselected {54, 2, 84, 21} becomes {52, 0, 86, 22}: two pixels
      // out on each side, two up, and one row down into the panel, which starts at 21.
      InflateRect(&r, kSelectedLift, 0);
      r.top -= kSelectedLift;
      r.bottom += 1;
      // The selected tab opens into the panel: its part of the panel's top edge goes.
      RECT gap{r.left + 1, r.bottom - 2, r.right - 2, r.bottom};
      FillRect(dc, &gap, GetSysColorBrush(COLOR_BTNFACE));
    }
    DrawTab(dc, r);
    // The label is placed in the unwidened rectangle, so selecting a tab moves its text up by one
    // pixel but not sideways.
    RECT label = rects[i];
    if (selected) OffsetRect(&label, 0, -1);
    const std::string& text = s.items[i].text;
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &label, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (selected && s.focused) {
      RECT focus = label;
      InflateRect(&focus, -3, -2);
      DrawFocusRect(dc, &focus);
    }
  }
  SelectObject(dc, oldFont);
}

// The header lives on this stack frame, which is enough because SendMessageA returns only after
// the parent has answered; the parent must not keep the pointer. Without a parent the result is 0,
// which Choose takes as consent.
LRESULT Notify(HWND window, UINT code) {
  NMHDR hdr{window, static_cast<UINT_PTR>(GetDlgCtrlID(window)), code};
  HWND parent = GetParent(window);
  if (!parent) return 0;
  return SendMessageA(parent, WM_NOTIFY, hdr.idFrom, reinterpret_cast<LPARAM>(&hdr));
}

// The user's choice of a tab: the parent may keep the current one by answering TCN_SELCHANGING with TRUE.
void Choose(HWND window, int index) {
  TabState& s = TabControlStates()[window];
  // This check also stops the arrow keys at both ends: Left on tab 0 asks for -1 and nothing
  // happens. With no selection, Right asks for 0 and picks the first tab.
  if (index < 0 || index >= static_cast<int>(s.items.size()) || index == s.current) return;
  if (Notify(window, TCN_SELCHANGING)) return;
  // The parent's handler may have destroyed the control. Going on would make a new record for a
  // dead window.
  if (!IsWindow(window)) return;
  TabControlStates()[window].current = index;
  InvalidateRect(window, nullptr, TRUE);
  // Sent after current has changed, so a parent that asks for the selection in its handler gets
  // the new tab.
  Notify(window, TCN_SELCHANGE);
}

// Tests the unselected rectangles, so the extra pixels of the selected tab do not count. Right
// edges are exclusive, so a point on the border of two tabs belongs to the right one.
int HitTest(HWND window, POINT p) {
  const std::vector<RECT> rects = TabRects(window);
  for (size_t i = 0; i < rects.size(); ++i) {
    if (PtInRect(&rects[i], p)) return static_cast<int>(i);
  }
  return -1;
}

void CopyItem(const TabItem& from, TCITEMA* to) {
  if (to->mask & TCIF_TEXT) {
    if (to->pszText && to->cchTextMax > 0) {
      // One place is kept for the terminator: with cchTextMax 5, "General" is copied as "Gene".
      const size_t n = std::min(from.text.size(), static_cast<size_t>(to->cchTextMax - 1));
      std::memcpy(to->pszText, from.text.data(), n);
      to->pszText[n] = '\0';
    }
  }
  if (to->mask & TCIF_IMAGE) to->iImage = from.image;
  if (to->mask & TCIF_PARAM) to->lParam = from.param;
  if (to->mask & TCIF_STATE) to->dwState = from.state & to->dwStateMask;
}

// Fields missing from the mask keep their values, which is why insertion can pass a default item
// and TCM_SETITEMA an existing one. State bits merge: state 3 with dwStateMask 1 and dwState 0
// becomes 2.
void SetItem(const TCITEMA& from, TabItem* to) {
  if ((from.mask & TCIF_TEXT) && from.pszText) to->text = from.pszText;
  if (from.mask & TCIF_IMAGE) to->image = from.iImage;
  if (from.mask & TCIF_PARAM) to->param = from.lParam;
  if (from.mask & TCIF_STATE) to->state = (to->state & ~from.dwStateMask) | (from.dwState & from.dwStateMask);
}

LRESULT CALLBACK TabControlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCCREATE:
      TabControlStates()[window] = TabState{};
      return DefWindowProcA(window, message, wParam, lParam);
    case WM_NCDESTROY:
      TabControlStates().erase(window);
      return DefWindowProcA(window, message, wParam, lParam);
    case WM_PAINT:
      return PaintControl(window, wParam, PaintTabs);
    case WM_ERASEBKGND:
      return TRUE;
    case WM_SETFONT:
      TabControlStates()[window].font = reinterpret_cast<HFONT>(wParam);
      if (lParam) InvalidateRect(window, nullptr, TRUE);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(TabControlStates()[window].font);
    case WM_ENABLE:
      InvalidateRect(window, nullptr, TRUE);
      return 0;
    case WM_GETDLGCODE:
      // Asks the dialog code to deliver the arrow keys here rather than use them to move the
      // focus.
      return DLGC_WANTARROWS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      TabControlStates()[window].focused = message == WM_SETFOCUS;
      InvalidateRect(window, nullptr, FALSE);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      const int index = HitTest(window, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      if (index < 0) return 0;
      if (GetWindowLongA(window, GWL_STYLE) & TCS_FOCUSONBUTTONDOWN) SetFocus(window);
      Choose(window, index);
      return 0;
    }
    case WM_KEYDOWN: {
      const int current = TabControlStates()[window].current;
      if (wParam == VK_LEFT)
        Choose(window, current - 1);
      else if (wParam == VK_RIGHT)
        Choose(window, current + 1);
      return 0;
    }
    case TCM_GETITEMCOUNT:
      return static_cast<LRESULT>(TabControlStates()[window].items.size());
    case TCM_INSERTITEMA: {
      const auto* item = reinterpret_cast<const TCITEMA*>(lParam);
      TabState& s = TabControlStates()[window];
      if (!item || static_cast<int>(wParam) < 0) return -1;
      // A position past the end appends: 10 with three tabs becomes 3.
      const int at = std::min(static_cast<int>(wParam), static_cast<int>(s.items.size()));
      TabItem made;
      SetItem(*item, &made);
      s.items.insert(s.items.begin() + at, std::move(made));
      // Keeps the same tab selected: inserting at 1 while tab 1 is current makes it 2. A selection
      // of -1 stays, so adding the first tab selects nothing.
      if (s.current >= at) ++s.current;
      InvalidateRect(window, nullptr, TRUE);
      return at;
    }
    case TCM_DELETEITEM: {
      TabState& s = TabControlStates()[window];
      const int at = static_cast<int>(wParam);
      if (at < 0 || at >= static_cast<int>(s.items.size())) return FALSE;
      s.items.erase(s.items.begin() + at);
      // Deleting tab 0 while 2 is current makes it 1; deleting the current tab leaves no selection
      // and sends no notification.
      if (s.current == at)
        s.current = -1;
      else if (s.current > at)
        --s.current;
      InvalidateRect(window, nullptr, TRUE);
      return TRUE;
    }
    case TCM_DELETEALLITEMS: {
      TabState& s = TabControlStates()[window];
      s.items.clear();
      s.current = -1;
      InvalidateRect(window, nullptr, TRUE);
      return TRUE;
    }
    case TCM_GETITEMA:
    case TCM_SETITEMA: {
      TabState& s = TabControlStates()[window];
      auto* item = reinterpret_cast<TCITEMA*>(lParam);
      const int at = static_cast<int>(wParam);
      if (!item || at < 0 || at >= static_cast<int>(s.items.size())) return FALSE;
      if (message == TCM_GETITEMA) {
        CopyItem(s.items[static_cast<size_t>(at)], item);
      } else {
        SetItem(*item, &s.items[static_cast<size_t>(at)]);
        InvalidateRect(window, nullptr, TRUE);
      }
      return TRUE;
    }
    case TCM_GETCURSEL:
    case TCM_GETCURFOCUS:
      return TabControlStates()[window].current;
    case TCM_SETCURSEL:
    case TCM_SETCURFOCUS: {
      TabState& s = TabControlStates()[window];
      const int at = static_cast<int>(wParam);
      // -1 stands for a bad index here, and also for no earlier selection when the call succeeds.
      if (at < 0 || at >= static_cast<int>(s.items.size())) return -1;
      const int previous = s.current;
      s.current = at;
      if (previous != at) InvalidateRect(window, nullptr, TRUE);
      return previous;
    }
    case TCM_GETITEMRECT: {
      const std::vector<RECT> rects = TabRects(window);
      auto* r = reinterpret_cast<RECT*>(lParam);
      const int at = static_cast<int>(wParam);
      if (!r || at < 0 || at >= static_cast<int>(rects.size())) return FALSE;
      *r = rects[static_cast<size_t>(at)];
      return TRUE;
    }
    case TCM_HITTEST: {
      auto* info = reinterpret_cast<TCHITTESTINFO*>(lParam);
      if (!info) return -1;
      const int at = HitTest(window, info->pt);
      // Icons are not drawn, so a hit is reported as being on the label wherever it falls in the
      // tab.
      info->flags = at < 0 ? TCHT_NOWHERE : TCHT_ONITEMLABEL;
      return at;
    }
    case TCM_ADJUSTRECT: {
      // Between the window rectangle and the display area below the tab row.
      auto* r = reinterpret_cast<RECT*>(lParam);
      if (!r) return 0;
      const int rowHeight = TabControlRowHeight(window);
      // A nonzero wParam goes from display area to window rectangle, zero the other way. With a
      // row height of 21, {0, 0, 200, 100} becomes {4, 25, 196, 96}, and the opposite sign
      // restores it exactly.
      const int sign = wParam ? -1 : 1;
      r->left += sign * kPanelInset;
      r->right -= sign * kPanelInset;
      r->top += sign * (rowHeight + kPanelInset);
      r->bottom -= sign * kPanelInset;
      return 0;
    }
    case TCM_GETROWCOUNT:
      return 1;
    case TCM_SETITEMEXTRA:
    case TCM_SETITEMSIZE:
    case TCM_SETPADDING:
    case TCM_SETIMAGELIST:
    case TCM_GETIMAGELIST:
    case TCM_REMOVEIMAGE:
    case TCM_GETTOOLTIPS:
    case TCM_SETTOOLTIPS:
      return 0;
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

}  // namespace

void RegisterTabControlClass() { RegisterControlClass(WC_TABCONTROLA, TabControlProc, IDC_ARROW); }

}  // namespace orv::platform
