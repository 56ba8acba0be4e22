// Tool tips: a pop-up that never takes activation, shown over a tool after the mouse rests on it for the initial
// delay of the layer's clock, hidden again after the automatic-pop delay, a click or a move off the tool.
#include "platform/controls/ToolTip.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/controls/ControlSupport.h"
#include "platform/graphics/Gdi.h"
#include "platform/graphics/TextDraw.h"
#include "platform/system/Clock.h"
#include "platform/system/Resources.h"
#include "platform/windowing/Input.h"
#include "platform/windowing/Message.h"
#include "platform/windowing/Paint.h"
#include "platform/windowing/Window.h"
#include "platform/windowing/WindowActivation.h"
#include "platform/windowing/WindowRects.h"

namespace orv::platform {
namespace {

// Follows which tool the pointer is over and drives the pop-up from two timers. Mouse messages
// come in through TTM_RELAYEVENT or through ToolWindowProc, installed in tool windows that asked
// for it; both lead to Relay and, for moves, to Hover, which starts the show timer. When that
// fires, Show fetches the text, sizes and places the tip and starts the pop timer, which ends in
// Hide. One map holds the state of each tip and another the windows taken over. Notifications sent
// on the way run the owner's code, which may change both, so Show and TextOf look the state up
// again afterwards.
const UINT_PTR kShowTimer = 1;
const UINT_PTR kPopTimer = 2;
// The tip sits this far below the pointer's hot spot, clear of the arrow.
const int kBelowPointer = 20;
// Pixels between the border and the text.
const int kMarginX = 3;
const int kMarginY = 1;

// A tool is identified by hwnd and id together. With TTF_IDISHWND the id is itself a window
// handle, and the whole window is the tool whatever rect says. The text has one source at a time:
// the callback, a string resource or text.
struct Tool {
  UINT flags = 0;
  HWND hwnd = nullptr;
  UINT_PTR id = 0;
  RECT rect{};
  HINSTANCE hinst = nullptr;
  LPARAM lParam = 0;
  bool callback = false;
  UINT stringId = 0;  // a string-table text, read when shown
  std::string text;
};

// current is -1 or an index into tools, so removing a tool has to adjust it. Hide reads it to name
// the tool in TTN_POP; callers therefore change it after hiding, not before.
struct TipState {
  std::vector<Tool> tools;
  bool active = true;
  int current = -1;  // the tool under the pointer
  bool shown = false;
  bool suppressed = false;                      // a click on the current tool: no tip until the pointer leaves it
  int initial = -1, autopop = -1, reshow = -1;  // -1: from the double-click time
  int maxWidth = -1;
  COLORREF background = CLR_DEFAULT, foreground = CLR_DEFAULT;
  HFONT font = nullptr;
  // Kept from Show so that measuring and painting use the same string and a repaint does not ask
  // the owner again.
  std::string shownText;
};

std::map<HWND, TipState>& TipStates() {
  static std::map<HWND, TipState> states;
  return states;
}

// The windows whose procedure a tip has taken over to watch their mouse messages.
struct Subclass {
  // The procedure found in place at takeover; ToolWindowProc passes messages on to it.
  WNDPROC original = nullptr;
  // Several tips can watch one window. The takeover is undone only once this list is empty.
  std::vector<HWND> tips;
};
std::map<HWND, Subclass>& Subclassed() {
  static std::map<HWND, Subclass> windows;
  return windows;
}

// The delays follow the double-click time, as on Windows, unless set.
int Delay(const TipState& s, int which) {
  // A double-click time of 500 ms gives 500 before the first tip, 100 between tools and 5000 until
  // it hides. A delay set to 0 counts as set; only negative values fall back.
  const int base = static_cast<int>(GetDoubleClickTime());
  switch (which) {
    case TTDT_RESHOW:
      return s.reshow >= 0 ? s.reshow : base / 5;
    case TTDT_AUTOPOP:
      return s.autopop >= 0 ? s.autopop : base * 10;
    default:
      return s.initial >= 0 ? s.initial : base;
  }
}

// The window that the mouse must be over, which differs from the owner in hwnd when TTF_IDISHWND
// is set.
HWND ToolWindow(const Tool& t) { return (t.flags & TTF_IDISHWND) ? reinterpret_cast<HWND>(t.id) : t.hwnd; }

int FindTool(const TipState& s, HWND hwnd, UINT_PTR id) {
  for (size_t i = 0; i < s.tools.size(); ++i)
    if (s.tools[i].hwnd == hwnd && s.tools[i].id == id) return static_cast<int>(i);
  return -1;
}

// The tool at a point in `window`'s client co-ordinates.
int ToolAt(const TipState& s, HWND window, POINT client) {
  // The first match wins, so where rectangles overlap the tool added earlier gets the tip.
  for (size_t i = 0; i < s.tools.size(); ++i) {
    const Tool& t = s.tools[i];
    if (t.flags & TTF_IDISHWND) {
      if (reinterpret_cast<HWND>(t.id) == window) return static_cast<int>(i);
    } else if (t.hwnd == window && PtInRect(&t.rect, client)) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

// Old sources are cleared first so that two cannot be set at once. The callback marker and
// resource numbers are not real string addresses, so both are sorted out before text is read as a
// string.
void SetText(Tool& t, LPSTR text) {
  t.callback = text == LPSTR_TEXTCALLBACKA;
  t.stringId = 0;
  t.text.clear();
  if (t.callback || !text) return;
  if (IS_INTRESOURCE(text))
    t.stringId = static_cast<UINT>(reinterpret_cast<ULONG_PTR>(text));
  else
    t.text = text;
}

bool ReadTool(const TOOLINFOA* ti, Tool& t) {
  // Callers may pass the older, shorter record. lParam is read only when cbSize covers it, and a
  // record below the minimum size is refused before t is touched.
  if (!ti || ti->cbSize < TTTOOLINFOA_V1_SIZE) return false;
  t.flags = ti->uFlags;
  t.hwnd = ti->hwnd;
  t.id = ti->uId;
  t.rect = ti->rect;
  t.hinst = ti->hinst;
  t.lParam = ti->cbSize >= sizeof(TOOLINFOA) ? ti->lParam : 0;
  SetText(t, ti->lpszText);
  return true;
}

std::string StringOf(HINSTANCE hinst, UINT id) {
  char buffer[1024];
  // The length is clamped at 0, so a missing string yields an empty text.
  const int n = LoadStringA(hinst, id, buffer, sizeof buffer);
  return std::string(buffer, static_cast<size_t>(std::max(n, 0)));
}

// Copies a tool out; a text goes into the caller's buffer (at most `room` bytes with the terminator).
void WriteTool(const Tool& t, TOOLINFOA* ti, size_t room) {
  ti->uFlags = t.flags;
  ti->hwnd = t.hwnd;
  ti->uId = t.id;
  ti->rect = t.rect;
  ti->hinst = t.hinst;
  // An older, shorter record has no room for this field, and writing it would run past its end.
  if (ti->cbSize >= sizeof(TOOLINFOA)) ti->lParam = t.lParam;
  if (t.callback) {
    ti->lpszText = LPSTR_TEXTCALLBACKA;
  } else if (t.stringId) {
    ti->lpszText = MAKEINTRESOURCE(t.stringId);
  } else if (ti->lpszText && ti->lpszText != LPSTR_TEXTCALLBACKA && !IS_INTRESOURCE(ti->lpszText) && room > 0) {
    // With room for 80 bytes, at most 79 are text and the last is the terminator.
    const size_t n = std::min(t.text.size(), room - 1);
    std::memcpy(ti->lpszText, t.text.data(), n);
    ti->lpszText[n] = '\0';
  }
}

// For TTN_GETDISPINFO the header is the start of a larger record, so the owner reaches the rest of
// that record through the same pointer.
LRESULT Notify(HWND tip, const Tool& t, UINT code, NMHDR* header) {
  header->hwndFrom = tip;
  header->idFrom = t.id;
  header->code = code;
  if (!IsWindow(t.hwnd)) return 0;
  return SendMessageA(t.hwnd, WM_NOTIFY, t.id, reinterpret_cast<LPARAM>(header));
}

// The text to show: the tool's own, a string-table text, or the owner's answer to TTN_GETDISPINFO.
std::string TextOf(HWND tip, int index) {
  // A copy, not a reference: the notification below runs the owner's code, which may add or delete
  // tools and move the vector's elements. The index must be valid on entry.
  Tool t = TipStates()[tip].tools[static_cast<size_t>(index)];
  if (t.stringId) return StringOf(t.hinst, t.stringId);
  if (!t.callback) return t.text;
  NMTTDISPINFOA info{};
  // The owner may write into this buffer, point lpszText at its own string, or put a resource
  // number there; the branches below tell these apart.
  info.lpszText = info.szText;
  info.hinst = t.hinst;
  info.uFlags = t.flags;
  info.lParam = t.lParam;
  Notify(tip, t, TTN_GETDISPINFOA, &info.hdr);
  // strnlen limits the read when the owner filled the whole buffer and left no terminator. A
  // resource number is loaded from info.hinst, which the owner may have changed.
  std::string text;
  if (!info.lpszText || info.lpszText == LPSTR_TEXTCALLBACKA)
    text.clear();
  else if (info.lpszText == info.szText)
    text.assign(info.szText, strnlen(info.szText, sizeof info.szText));
  else if (IS_INTRESOURCE(info.lpszText))
    text = StringOf(info.hinst, static_cast<UINT>(reinterpret_cast<ULONG_PTR>(info.lpszText)));
  else
    text = info.lpszText;
  // The owner may have removed the tool while answering.
  TipState& s = TipStates()[tip];
  // Searched by identity because the old index may now belong to another tool.
  const int again = FindTool(s, t.hwnd, t.id);
  // TTF_DI_SETITEM asks to keep the answer: with the callback flag off, later showings use the
  // stored text.
  if (again >= 0 && (info.uFlags & TTF_DI_SETITEM)) {
    s.tools[static_cast<size_t>(again)].callback = false;
    s.tools[static_cast<size_t>(again)].text = text;
  }
  return text;
}

// '&' marks nothing in a tip: a single one is dropped, a doubled one shows once.
std::string WithoutPrefixes(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    // "Save && &Exit" becomes "Save & Exit": in both places the first '&' is skipped and the next
    // character copied as it is. An '&' at the very end has no successor and is dropped.
    if (text[i] == '&' && i + 1 < text.size())
      ++i;
    else if (text[i] == '&')
      continue;
    out.push_back(text[i]);
  }
  return out;
}

HFONT TipFont(const TipState& s) { return s.font ? s.font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)); }

// Shared by TipSize and Paint, so lines break at the same places when measured and when drawn. A
// width limit of -1 means one line.
UINT TextFormat(const TipState& s) { return DT_NOPREFIX | (s.maxWidth >= 0 ? DT_WORDBREAK : DT_SINGLELINE); }

// Adds the border pixel and the margin on each side: text of 60 by 13 needs a window of 68 by 17.
// Paint takes the same amounts off again.
SIZE TipSize(HWND tip, const TipState& s) {
  HDC dc = GetDC(tip);
  HGDIOBJ old = SelectObject(dc, TipFont(s));
  RECT r{0, 0, s.maxWidth >= 0 ? s.maxWidth : 0, 0};
  DrawTextA(dc, s.shownText.c_str(), static_cast<int>(s.shownText.size()), &r, TextFormat(s) | DT_CALCRECT);
  SelectObject(dc, old);
  ReleaseDC(tip, dc);
  return SIZE{r.right - r.left + 2 * (kMarginX + 1), r.bottom - r.top + 2 * (kMarginY + 1)};
}

void Hide(HWND tip) {
  TipState& s = TipStates()[tip];
  KillTimer(tip, kPopTimer);
  if (!s.shown) return;
  // Cleared before the window is hidden and the owner told, so a nested call to Hide stops at the
  // check above.
  s.shown = false;
  ShowWindow(tip, SW_HIDE);
  if (s.current >= 0) {
    NMHDR header{};
    Notify(tip, s.tools[static_cast<size_t>(s.current)], TTN_POP, &header);
  }
}

// Whether the pointer still rests on the tool, and its window may show tips now.
bool PointerOnTool(HWND tip, const Tool& t) {
  // Asked when the show timer fires, since the pointer may have left or the window been hidden
  // during the delay.
  const HWND window = ToolWindow(t);
  if (!IsWindow(window) || !IsWindowVisible(window)) return false;
  POINT cursor;
  GetCursorPos(&cursor);
  const HWND under = WindowFromPoint(cursor);
  // A child of the tool's window still counts as the tool.
  if (under != window && !IsChild(window, under)) return false;
  if (!(t.flags & TTF_IDISHWND)) {
    POINT client = cursor;
    ScreenToClient(t.hwnd, &client);
    if (!PtInRect(&t.rect, client)) return false;
  }
  // Without TTS_ALWAYSTIP the active window must share its root owner with the tool's window, so
  // tools of an inactive application stay quiet.
  if (GetWindowLongA(tip, GWL_STYLE) & TTS_ALWAYSTIP) return true;
  const HWND active = GetActiveWindow();
  return active && GetAncestor(active, GA_ROOTOWNER) == GetAncestor(window, GA_ROOTOWNER);
}

void Show(HWND tip) {
  TipState& s = TipStates()[tip];
  if (!s.active || s.current < 0 || s.shown) return;
  if (!PointerOnTool(tip, s.tools[static_cast<size_t>(s.current)])) {
    // Forgetting the tool makes the next move over it count as a new arrival, which starts the
    // delay again.
    s.current = -1;
    return;
  }
  const int index = s.current;
  std::string text = TextOf(tip, index);
  // Getting the text may have called the owner. If the current tool has changed since, or there is
  // no text, nothing is shown.
  TipState& now = TipStates()[tip];
  if (now.current != index || text.empty()) return;
  if (!(GetWindowLongA(tip, GWL_STYLE) & TTS_NOPREFIX)) text = WithoutPrefixes(text);
  now.shownText = text;
  SetWindowTextA(tip, text.c_str());
  // Measures now.shownText, so that must be set first.
  const SIZE size = TipSize(tip, now);
  POINT at;
  GetCursorPos(&at);
  at.y += kBelowPointer;
  const RECT screen = ScreenRect();
  if (at.x + size.cx > screen.right) at.x = std::max<LONG>(screen.left, screen.right - size.cx);
  // With a screen bottom of 600 and the pointer at 590, the tip would start at 610. A tip 17 high
  // then goes to 610 - 20 - 17 - 2 = 571 and ends at 588, just above the pointer instead of under
  // it.
  if (at.y + size.cy > screen.bottom) at.y = std::max<LONG>(screen.top, at.y - kBelowPointer - size.cy - 2);
  SetWindowPos(tip, nullptr, at.x, at.y, size.cx, size.cy, SWP_NOACTIVATE | SWP_NOZORDER);
  NMHDR header{};
  Notify(tip, now.tools[static_cast<size_t>(index)], TTN_SHOW, &header);  // may move the tip itself
  // The TTN_SHOW handler may have changed the current tool; the tip then stays hidden.
  TipState& shown = TipStates()[tip];
  if (shown.current != index) return;
  shown.shown = true;
  // Raises and shows the tip in one call, keeping the place the owner may have given it and
  // leaving the activation alone.
  SetWindowPos(tip, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  InvalidateRect(tip, nullptr, TRUE);
  SetTimer(tip, kPopTimer, static_cast<UINT>(Delay(shown, TTDT_AUTOPOP)), nullptr);
}

// The pointer is over tool `index` (or none).
void Hover(HWND tip, int index) {
  TipState& s = TipStates()[tip];
  // Moves within one tool do not restart the delay. It also means that a tip hidden by the pop
  // timer stays away until the pointer leaves the tool.
  if (index == s.current) return;
  // Read before Hide clears it, as it picks the shorter delay below.
  const bool wasShown = s.shown;
  Hide(tip);
  KillTimer(tip, kShowTimer);
  // Set after Hide, so that TTN_POP still goes to the tool just left.
  s.current = index;
  s.suppressed = false;
  if (index < 0 || !s.active) return;
  // Moving from one shown tip to the next tool shows the next one sooner.
  SetTimer(tip, kShowTimer, static_cast<UINT>(Delay(s, wasShown ? TTDT_RESHOW : TTDT_INITIAL)), nullptr);
}

void Relay(HWND tip, const MSG* msg) {
  if (!msg || !IsWindow(msg->hwnd)) return;
  TipState& s = TipStates()[tip];
  switch (msg->message) {
    case WM_MOUSEMOVE: {
      const POINT client{GET_X_LPARAM(msg->lParam), GET_Y_LPARAM(msg->lParam)};
      const int index = ToolAt(s, msg->hwnd, client);
      if (index == s.current && s.suppressed) return;
      Hover(tip, index);
      break;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
      // A click hides the tip and cancels one still waiting. current stays, so moving on within
      // the same tool starts nothing.
      Hide(tip);
      KillTimer(tip, kShowTimer);
      s.suppressed = true;
      break;
    default:
      break;
  }
}

// Subclassed tool windows

LRESULT CALLBACK ToolWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

void WatchWindow(HWND tip, HWND window) {
  if (!IsWindow(window)) return;
  auto& all = Subclassed();
  auto it = all.find(window);
  // A record whose window no longer runs our procedure is left from a window system that was reset.
  if (it == all.end() || GetWindowLongPtrA(window, GWLP_WNDPROC) != reinterpret_cast<LONG_PTR>(ToolWindowProc)) {
    Subclass record;
    // Setting the new procedure returns the old one, which must be kept for passing messages on.
    record.original =
        reinterpret_cast<WNDPROC>(SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ToolWindowProc)));
    // Overwrites a stale record together with its list of tips.
    it = all.insert_or_assign(window, record).first;
  }
  // One entry per tip is enough for several tools in a window; a second would relay each mouse
  // message twice.
  if (std::find(it->second.tips.begin(), it->second.tips.end(), tip) == it->second.tips.end())
    it->second.tips.push_back(tip);
}

// Gives the window its own procedure back once no tip of `tip` watches it (and nobody subclassed it after us).
void UnwatchWindow(HWND tip, HWND window) {
  auto& all = Subclassed();
  auto it = all.find(window);
  if (it == all.end()) return;
  // Another subclassing tool in the same window keeps the watch alive. Callers must therefore take
  // the departing tool out of the list before calling this.
  for (const Tool& t : TipStates()[tip].tools)
    if ((t.flags & TTF_SUBCLASS) && ToolWindow(t) == window) return;
  auto& tips = it->second.tips;
  tips.erase(std::remove(tips.begin(), tips.end(), tip), tips.end());
  if (!tips.empty()) return;
  // If someone else's procedure now sits on top, restoring ours would cut it out of the chain. The
  // record then stays, because ToolWindowProc still needs the original procedure from it.
  if (IsWindow(window) && GetWindowLongPtrA(window, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(ToolWindowProc)) {
    SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(it->second.original));
    all.erase(it);
  }
}

LRESULT CALLBACK ToolWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto it = Subclassed().find(window);
  if (it == Subclassed().end()) return DefWindowProcA(window, message, wParam, lParam);
  // Copied out, since the record may be erased before the last line uses it.
  const WNDPROC original = it->second.original;
  if ((message >= WM_MOUSEFIRST && message <= WM_MBUTTONDBLCLK) || message == WM_NCLBUTTONDOWN ||
      message == WM_NCRBUTTONDOWN) {
    MSG msg{window, message, wParam, lParam, static_cast<DWORD>(GetMessageTime()), {}};
    GetCursorPos(&msg.pt);
    // A copy again, because relaying can notify owners who add or delete tools and so change the
    // list during the loop. Tips that have gone meanwhile are skipped; count is used because []
    // would create a record for them.
    const std::vector<HWND> tips = it->second.tips;
    for (HWND tip : tips)
      if (TipStates().count(tip)) Relay(tip, &msg);
  }
  if (message == WM_NCDESTROY) {
    // The window goes: its tools go with it, and its procedure is its own again.
    const std::vector<HWND> tips = Subclassed()[window].tips;
    for (HWND tip : tips) {
      auto state = TipStates().find(tip);
      if (state == TipStates().end()) continue;
      auto& tools = state->second.tools;
      if (state->second.current >= 0 && ToolWindow(tools[static_cast<size_t>(state->second.current)]) == window) {
        // Hiding comes before the tools are removed, because Hide still reads the current one.
        Hide(tip);
        state->second.current = -1;
      }
      // Removes the tools that are this window as well as those it owns, whose notifications would
      // have nowhere to go.
      tools.erase(std::remove_if(tools.begin(), tools.end(),
                                 [&](const Tool& t) { return ToolWindow(t) == window || t.hwnd == window; }),
                  tools.end());
    }
    SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
    Subclassed().erase(window);
  }
  return CallWindowProcA(original, window, message, wParam, lParam);
}

// Tools

BOOL AddTool(HWND tip, const TOOLINFOA* ti) {
  Tool t;
  if (!ReadTool(ti, t)) return FALSE;
  TipState& s = TipStates()[tip];
  // Adding a tool with a known hwnd and id replaces the earlier one in place, so indexes do not
  // move.
  const int existing = FindTool(s, t.hwnd, t.id);
  if (existing >= 0)
    s.tools[static_cast<size_t>(existing)] = t;
  else
    s.tools.push_back(t);
  if (t.flags & TTF_SUBCLASS) WatchWindow(tip, ToolWindow(t));
  return TRUE;
}

void DeleteTool(HWND tip, const TOOLINFOA* ti) {
  if (!ti) return;
  TipState& s = TipStates()[tip];
  const int index = FindTool(s, ti->hwnd, ti->uId);
  if (index < 0) return;
  if (index == s.current) {
    Hide(tip);
    KillTimer(tip, kShowTimer);
    s.current = -1;
  } else if (index < s.current) {
    // Keeps pointing at the same tool: with 3 current, deleting 1 makes it 2.
    --s.current;
  }
  // Copied before the erase because UnwatchWindow, which needs the tool's window, must see the
  // list without this tool.
  const Tool gone = s.tools[static_cast<size_t>(index)];
  s.tools.erase(s.tools.begin() + index);
  if (gone.flags & TTF_SUBCLASS) UnwatchWindow(tip, ToolWindow(gone));
}

// Painting

void Paint(HWND tip, HDC dc) {
  const TipState& s = TipStates()[tip];
  RECT r;
  GetClientRect(tip, &r);
  FrameRect(dc, &r, GetSysColorBrush(COLOR_WINDOWFRAME));
  InflateRect(&r, -1, -1);
  if (s.background == CLR_DEFAULT) {
    FillRect(dc, &r, GetSysColorBrush(COLOR_INFOBK));
  } else {
    // A brush made here is deleted here, unlike the system brush in the other branch.
    HBRUSH brush = CreateSolidBrush(s.background);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
  }
  InflateRect(&r, -kMarginX, -kMarginY);
  HGDIOBJ old = SelectObject(dc, TipFont(s));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, s.foreground == CLR_DEFAULT ? GetSysColor(COLOR_INFOTEXT) : s.foreground);
  DrawTextA(dc, s.shownText.c_str(), static_cast<int>(s.shownText.size()), &r, TextFormat(s));
  SelectObject(dc, old);
}

LRESULT CALLBACK ToolTipProc(HWND tip, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCCREATE: {
      TipStates()[tip] = TipState{};
      // A tip is always a pop-up tool window on top, never active, whatever its creator asked.
      SetWindowLongA(
          tip, GWL_STYLE,
          static_cast<LONG>((GetWindowLongA(tip, GWL_STYLE) & ~(WS_CHILD | WS_CAPTION | WS_THICKFRAME)) | WS_POPUP));
      SetWindowLongA(tip, GWL_EXSTYLE,
                     GetWindowLongA(tip, GWL_EXSTYLE) | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE | WS_EX_TOPMOST);
      return DefWindowProcA(tip, message, wParam, lParam);
    }
    case WM_NCDESTROY: {
      KillTimer(tip, kShowTimer);
      KillTimer(tip, kPopTimer);
      // The windows are gathered first because UnwatchWindow erases from the map this loop walks
      // over. Clearing the tools next lets it find no reason to keep watching, and the tip's state
      // goes last because UnwatchWindow reads it.
      std::vector<HWND> watched;
      for (auto& [window, record] : Subclassed())
        if (std::find(record.tips.begin(), record.tips.end(), tip) != record.tips.end()) watched.push_back(window);
      TipStates()[tip].tools.clear();
      for (HWND window : watched) UnwatchWindow(tip, window);
      TipStates().erase(tip);
      return DefWindowProcA(tip, message, wParam, lParam);
    }
    case WM_MOUSEACTIVATE:
      return MA_NOACTIVATE;
    case WM_NCHITTEST:
      // The mouse passes through the tip to what lies beneath, so a tip covering its own tool does
      // not end the hover.
      return HTTRANSPARENT;
    case WM_PAINT:
      return PaintControl(tip, wParam, Paint);
    case WM_ERASEBKGND:
      return TRUE;
    case WM_SETFONT:
      TipStates()[tip].font = reinterpret_cast<HFONT>(wParam);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(TipStates()[tip].font);
    case WM_TIMER:
      // Timers repeat until killed; this makes both of them fire once.
      KillTimer(tip, wParam);
      if (wParam == kShowTimer)
        Show(tip);
      else if (wParam == kPopTimer)
        Hide(tip);
      return 0;
    case TTM_ACTIVATE:
      TipStates()[tip].active = wParam != 0;
      if (!wParam) {
        Hide(tip);
        KillTimer(tip, kShowTimer);
        // After the tip is switched on again, the next move over the same tool counts as an
        // arrival.
        TipStates()[tip].current = -1;
      }
      return 0;
    case TTM_SETDELAYTIME: {
      TipState& s = TipStates()[tip];
      // The low word is read as signed, so 0xFFFF gives -1 and the longest delay is 32767 ms.
      const int ms = static_cast<short>(LOWORD(lParam));  // -1 restores the default
      switch (wParam) {
        case TTDT_AUTOMATIC:
          s.initial = ms;
          // TTDT_AUTOMATIC sets all three in the same proportions as the defaults: 600 gives 6000
          // until hiding and 120 between tools.
          s.autopop = ms < 0 ? -1 : ms * 10;
          s.reshow = ms < 0 ? -1 : ms / 5;
          break;
        case TTDT_RESHOW:
          s.reshow = ms;
          break;
        case TTDT_AUTOPOP:
          s.autopop = ms;
          break;
        case TTDT_INITIAL:
          s.initial = ms;
          break;
        default:
          break;
      }
      return 0;
    }
    case TTM_GETDELAYTIME:
      return Delay(TipStates()[tip], static_cast<int>(wParam));
    case TTM_ADDTOOLA:
      return AddTool(tip, reinterpret_cast<const TOOLINFOA*>(lParam));
    case TTM_DELTOOLA:
      DeleteTool(tip, reinterpret_cast<const TOOLINFOA*>(lParam));
      return 0;
    case TTM_NEWTOOLRECTA:
    case TTM_SETTOOLINFOA:
    case TTM_UPDATETIPTEXTA: {
      const auto* ti = reinterpret_cast<const TOOLINFOA*>(lParam);
      if (!ti) return 0;
      TipState& s = TipStates()[tip];
      const int index = FindTool(s, ti->hwnd, ti->uId);
      if (index < 0) return 0;
      Tool& t = s.tools[static_cast<size_t>(index)];
      if (message == TTM_NEWTOOLRECTA) {
        t.rect = ti->rect;
      } else if (message == TTM_UPDATETIPTEXTA) {
        SetText(t, ti->lpszText);
        // Hides and shows the tip again so that the new text is measured and the window resized.
        if (index == s.current && s.shown) SendMessageA(tip, TTM_UPDATE, 0, 0);
      } else {
        Tool replacement;
        // Read into a separate tool first, so a refused record leaves the old one unchanged.
        if (ReadTool(ti, replacement)) t = replacement;
      }
      return 0;
    }
    case TTM_GETTOOLINFOA:
    case TTM_GETTEXTA: {
      auto* ti = reinterpret_cast<TOOLINFOA*>(lParam);
      if (!ti) return FALSE;
      const TipState& s = TipStates()[tip];
      const int index = FindTool(s, ti->hwnd, ti->uId);
      if (index < 0) return FALSE;
      const Tool& t = s.tools[static_cast<size_t>(index)];
      if (message == TTM_GETTOOLINFOA) {
        // The record carries no buffer size, so the caller's text buffer is taken to hold 80
        // bytes.
        WriteTool(t, ti, 80);
      } else if (ti->lpszText && !IS_INTRESOURCE(ti->lpszText) && ti->lpszText != LPSTR_TEXTCALLBACKA) {
        const std::string text = t.stringId ? StringOf(t.hinst, t.stringId) : t.text;
        // Here wParam may give the buffer size; 0 means 80. For a callback tool the text is empty,
        // as the owner is not asked.
        const size_t room = wParam ? static_cast<size_t>(wParam) : 80;
        const size_t n = std::min(text.size(), room - 1);
        std::memcpy(ti->lpszText, text.data(), n);
        ti->lpszText[n] = '\0';
      }
      return TRUE;
    }
    case TTM_ENUMTOOLSA: {
      auto* ti = reinterpret_cast<TOOLINFOA*>(lParam);
      const TipState& s = TipStates()[tip];
      // wParam is unsigned, so this one comparison covers the range.
      if (!ti || wParam >= s.tools.size()) return FALSE;
      WriteTool(s.tools[wParam], ti, 80);
      return TRUE;
    }
    case TTM_GETCURRENTTOOLA: {
      const TipState& s = TipStates()[tip];
      if (!s.shown || s.current < 0) return FALSE;
      // A null lParam just asks whether a tip is showing.
      if (auto* ti = reinterpret_cast<TOOLINFOA*>(lParam)) WriteTool(s.tools[static_cast<size_t>(s.current)], ti, 80);
      return TRUE;
    }
    case TTM_HITTESTA: {
      auto* hit = reinterpret_cast<TTHITTESTINFOA*>(lParam);
      if (!hit) return FALSE;
      const TipState& s = TipStates()[tip];
      const int index = ToolAt(s, hit->hwnd, hit->pt);
      if (index < 0) return FALSE;
      if (hit->ti.cbSize >= TTTOOLINFOA_V1_SIZE) WriteTool(s.tools[static_cast<size_t>(index)], &hit->ti, 80);
      return TRUE;
    }
    case TTM_GETTOOLCOUNT:
      return static_cast<LRESULT>(TipStates()[tip].tools.size());
    case TTM_RELAYEVENT:
      Relay(tip, reinterpret_cast<const MSG*>(lParam));
      return 0;
    case TTM_POP:
      Hide(tip);
      KillTimer(tip, kShowTimer);
      // As after a click, no tip returns until the pointer leaves the tool.
      TipStates()[tip].suppressed = true;
      return 0;
    case TTM_UPDATE:
      if (TipStates()[tip].shown) {
        // Hide keeps current, which is what lets Show bring the same tool back, if the pointer is
        // still on it.
        Hide(tip);
        Show(tip);
      }
      return 0;
    case TTM_SETMAXTIPWIDTH: {
      TipState& s = TipStates()[tip];
      const int old = s.maxWidth;
      s.maxWidth = static_cast<int>(lParam);
      return old;
    }
    case TTM_GETMAXTIPWIDTH:
      return TipStates()[tip].maxWidth;
    case TTM_SETTIPBKCOLOR:
      TipStates()[tip].background = static_cast<COLORREF>(wParam);
      InvalidateRect(tip, nullptr, TRUE);
      return 0;
    case TTM_SETTIPTEXTCOLOR:
      TipStates()[tip].foreground = static_cast<COLORREF>(wParam);
      InvalidateRect(tip, nullptr, TRUE);
      return 0;
    case TTM_GETTIPBKCOLOR: {
      const COLORREF c = TipStates()[tip].background;
      // The default marker is turned into the system colour, so callers receive one they can draw
      // with.
      return c == CLR_DEFAULT ? GetSysColor(COLOR_INFOBK) : c;
    }
    case TTM_GETTIPTEXTCOLOR: {
      const COLORREF c = TipStates()[tip].foreground;
      return c == CLR_DEFAULT ? GetSysColor(COLOR_INFOTEXT) : c;
    }
    default:
      return DefWindowProcA(tip, message, wParam, lParam);
  }
}

}  // namespace

void RegisterToolTipClass() { RegisterControlClass(TOOLTIPS_CLASSA, ToolTipProc, IDC_ARROW); }

}  // namespace orv::platform
