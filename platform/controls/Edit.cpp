// The "Edit" control: single-line and multi-line text in code page 1254 with selection, caret, horizontal scrolling,
// undo and the clipboard.
#include <algorithm>
#include <cstring>
#include <map>
#include <string>

#include "platform/controls/ControlSupport.h"
#include "platform/graphics/Gdi.h"
#include "platform/graphics/TextOut.h"
#include "platform/system/Resources.h"
#include "platform/system/Text.h"
#include "platform/windowing/Caret.h"
#include "platform/windowing/Clipboard.h"
#include "platform/windowing/DialogStyles.h"
#include "platform/windowing/GlobalMemory.h"
#include "platform/windowing/Input.h"
#include "platform/windowing/Keyboard.h"
#include "platform/windowing/Message.h"
#include "platform/windowing/MessageBox.h"
#include "platform/windowing/Paint.h"
#include "platform/windowing/ScrollBar.h"
#include "platform/windowing/Window.h"
#include "platform/windowing/WindowActivation.h"

namespace orv::platform {
namespace {

// The limit a new edit control has, as on Windows.
const size_t kDefaultLimit = 30000;
// Pixels between the control's edge and its text.
const int kMargin = 2;

// Holds what one edit window remembers between messages; the window procedure and its helpers look
// it up by handle. Typing, pasting and deleting go through Replace, which filters the input,
// applies the limit and saves the undo copy, while WM_SETTEXT and undo write the text directly.
// Both routes end in Changed, which corrects the scroll position, moves the caret and notifies the
// parent. Anchor and caret are byte offsets into the text, where a line end is the pair CR LF.
struct EditState {
  std::string text;
  size_t anchor = 0;  // the fixed end of the selection
  size_t caret = 0;   // the moving end
  size_t limit = kDefaultLimit;
  // Set by Changed on each change of the text; WM_SETTEXT and EM_SETMODIFY can clear it again.
  bool modified = false;
  bool focused = false;
  // True from the left button going down until it comes up; only then does WM_MOUSEMOVE extend the
  // selection.
  bool tracking = false;
  // The whole text as it was before the last undoable replacement, not just the part that changed.
  // It means something only while canUndo is set.
  std::string undoText;
  size_t undoCaret = 0;
  bool canUndo = false;
  int scrollX = 0;         // pixels scrolled to the left
  int scrollY = 0;         // the first line shown (multi-line)
  bool mayScroll = false;  // created with WS_VSCROLL: the bar follows the lines
  HFONT font = nullptr;
  char passwordChar = '*';
  EditHooks hooks;
};

// WM_NCCREATE puts a fresh entry here and WM_NCDESTROY erases it. Helpers keep references to an
// entry while calling each other, which works because a std::map does not move its elements when
// others are added. Indexing with an unknown handle creates a default entry.
std::map<HWND, EditState>& EditStates() {
  static std::map<HWND, EditState> states;
  return states;
}

// The parent hears of a change unless a control built on this one holds the notification back.
void Notify(HWND window, WORD code) {
  const EditHooks& hooks = EditStates()[window].hooks;
  if (!hooks.allowNotification || hooks.allowNotification(window, code)) NotifyParent(window, code);
}

bool Multiline(HWND window) { return (StyleOf(window) & ES_MULTILINE) != 0; }

size_t SelStart(const EditState& s) { return std::min(s.anchor, s.caret); }
size_t SelEnd(const EditState& s) { return std::max(s.anchor, s.caret); }

// What is shown: the text, or as many password characters.
std::string Shown(HWND window, const EditState& s) {
  // The masked string has exactly one character per byte of the text, so offsets found in one are
  // valid in the other. That lets CaretPoint, IndexAt and Paint measure the masked string and
  // still use the selection's offsets. A password character of zero shows the text itself.
  if ((StyleOf(window) & ES_PASSWORD) && !Multiline(window) && s.passwordChar)
    return std::string(s.text.size(), s.passwordChar);
  return s.text;
}

// Start of the line holding `at` in a multi-line control, and its number.
size_t LineStart(const std::string& text, size_t at, int* line) {
  size_t start = 0;
  int n = 0;
  for (size_t i = 0; i + 1 < text.size() && i + 1 <= at; ++i) {
    if (text[i] == '\r' && text[i + 1] == '\n' && i + 2 <= at) {
      start = i + 2;
      ++n;
    }
  }
  if (line) *line = n;
  return start;
}

int TextWidth(HDC dc, const std::string& text, size_t from, size_t to) {
  // The caller must already have selected the control's font into the DC, since the width is
  // measured with whatever font is there.
  if (to <= from) return 0;
  SIZE size{};
  GetTextExtentPoint32A(dc, text.data() + from, static_cast<int>(to - from), &size);
  return size.cx;
}

int LineHeight(HWND window) {
  HDC dc = GetDC(window);
  // The old font goes back before the DC is released, so the control's font is not left selected
  // in it. The fallback height of 16 keeps the result above zero, as VisibleLines and IndexAt
  // divide by it.
  HGDIOBJ old = SelectObject(dc, FontOr(EditStates()[window].font));
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  SelectObject(dc, old);
  ReleaseDC(window, dc);
  return tm.tmHeight > 0 ? tm.tmHeight : 16;
}

int LineCount(const std::string& text) {
  // Counts line ends plus one, so an empty text has one line and "a\r\n" has two, the second of
  // them empty.
  int lines = 1;
  for (size_t i = 0; i + 1 < text.size(); ++i) lines += text[i] == '\r' && text[i + 1] == '\n';
  return lines;
}

// Whole lines that fit between the margins (at least one).
int VisibleLines(HWND window) {
  RECT r;
  GetClientRect(window, &r);
  // A client area 100 pixels high less two margins of 2 leaves 96, which is six lines of 16
  // pixels. The minimum of one keeps paging and clamping meaningful in a very low window.
  return std::max(1, static_cast<int>(r.bottom - 2 * kMargin) / LineHeight(window));
}

void UpdateScrollBar(HWND window) {
  EditState& s = EditStates()[window];
  if (!s.mayScroll || !Multiline(window)) return;
  const int lines = LineCount(s.text);
  // The range covers all lines and the page is what fits, so the bar's furthest position equals
  // the limit in SetFirstLine: with 20 lines and 6 visible, the range is 0 to 19 and the last
  // position 14. SIF_DISABLENOSCROLL greys the bar when everything fits instead of hiding it, so
  // the client width does not change.
  SCROLLINFO info{sizeof(SCROLLINFO),
                  SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL,
                  0,
                  lines - 1,
                  static_cast<UINT>(VisibleLines(window)),
                  s.scrollY,
                  0};
  SetScrollInfo(window, SB_VERT, &info, TRUE);
}

// Shows the text from `line` on, as far as there is text to show; true when that moved it.
bool SetFirstLine(HWND window, int line) {
  EditState& s = EditStates()[window];
  line = std::clamp(line, 0, std::max(0, LineCount(s.text) - VisibleLines(window)));
  if (line == s.scrollY) return false;
  s.scrollY = line;
  UpdateScrollBar(window);
  InvalidateRect(window, nullptr, TRUE);
  return true;
}

// Caret position in client co-ordinates; with `follow`, the text scrolls first to bring the caret into view.
POINT CaretPoint(HWND window, EditState& s, bool follow = true) {
  HDC dc = GetDC(window);
  HGDIOBJ old = SelectObject(dc, FontOr(s.font));
  const std::string shown = Shown(window, s);
  int line = 0;
  // Widths are measured from the start of the caret's line, so x is relative to that line and not
  // yet to the scrolled view.
  const size_t start = Multiline(window) ? LineStart(shown, s.caret, &line) : 0;
  const int x = TextWidth(dc, shown, start, s.caret);
  SelectObject(dc, old);
  ReleaseDC(window, dc);
  RECT r;
  GetClientRect(window, &r);
  const int visible = r.right - r.left - 2 * kMargin;
  if (follow) {
    // Leaving the view scrolls a quarter of the width further than needed, so the next few
    // characters don't each cause a scroll. With 100 visible pixels and no scroll, a caret at 130
    // sets scrollX to 55 and appears 75 pixels in. Going back to 40 then sets it to 15.
    if (x - s.scrollX > visible) s.scrollX = x - visible + visible / 4;
    if (x < s.scrollX) s.scrollX = std::max(0, x - visible / 4);
    if (Multiline(window)) {
      const int lines = VisibleLines(window);
      if (line < s.scrollY)
        SetFirstLine(window, line);
      else if (line >= s.scrollY + lines)
        SetFirstLine(window, line - lines + 1);
    }
  }
  // SetFirstLine above changes the same state entry that `s` refers to, so this uses the new
  // scrollY. Without `follow` the point can lie outside the client area.
  return POINT{kMargin + x - s.scrollX, kMargin + (line - s.scrollY) * LineHeight(window)};
}

void UpdateCaret(HWND window, bool follow = true) {
  EditState& s = EditStates()[window];
  // The system caret exists only between WM_SETFOCUS and WM_KILLFOCUS here, so without the focus
  // there is nothing to place, and no scrolling to the caret happens either.
  if (!s.focused) return;
  const POINT p = CaretPoint(window, s, follow);
  SetCaretPos(p.x, p.y);
}

// The character index nearest to a client point.
size_t IndexAt(HWND window, POINT p) {
  EditState& s = EditStates()[window];
  const std::string shown = Shown(window, s);
  size_t start = 0, end = shown.size();
  if (Multiline(window)) {
    const int offset = p.y - kMargin;
    const int height = LineHeight(window);
    // Division rounds down for points above the text too, which plain integer division would not
    // do: with a height of 16, an offset of -1 means one line up and -17 means two. A result
    // before the first line becomes 0, and one past the end stops at the last line because the
    // loop below runs out of line ends.
    const int wanted = std::max(0, s.scrollY + (offset < 0 ? -1 - (-offset - 1) / height : offset / height));
    int line = 0;
    for (size_t i = 0; i + 1 < shown.size() && line < wanted; ++i) {
      if (shown[i] == '\r' && shown[i + 1] == '\n') {
        ++line;
        start = i + 2;
      }
    }
    end = shown.find("\r\n", start);
    if (end == std::string::npos) end = shown.size();
  }
  HDC dc = GetDC(window);
  HGDIOBJ old = SelectObject(dc, FontOr(s.font));
  const int x = p.x - kMargin + s.scrollX;
  size_t best = start;
  // Walks the boundaries between characters and stops at the first whose preceding character has
  // its middle to the right of x. With characters 8 pixels wide, x = 11 passes the middle of the
  // first (4) but not of the second (12), so the result is one character after the start. A point
  // beyond the line's end gives that end.
  for (size_t i = start; i <= end; ++i) {
    const int w = TextWidth(dc, shown, start, i);
    if (i > start) {
      const int prev = TextWidth(dc, shown, start, i - 1);
      if (x < (prev + w) / 2) break;
    }
    best = i;
  }
  SelectObject(dc, old);
  ReleaseDC(window, dc);
  return best;
}

void Changed(HWND window) {
  // The text must already be in its final state here, because the scroll range, caret and
  // notifications are all derived from it. The order matters as well: the parent hears of the
  // change last, when the control's own state agrees with the new text.
  EditStates()[window].modified = true;
  InvalidateRect(window, nullptr, TRUE);
  // Fewer lines may leave nothing below the last one shown.
  SetFirstLine(window, EditStates()[window].scrollY);
  // Needed even after SetFirstLine, which updates the bar only when the first line moved, while
  // the number of lines may have changed without that.
  UpdateScrollBar(window);
  UpdateCaret(window);
  Notify(window, EN_UPDATE);
  Notify(window, EN_CHANGE);
}

// Typed or pasted text after the control's own rules: digits only, the system's casing, line ends only where lines
// are kept.
std::string Filtered(HWND window, const std::string& text, bool typed) {
  const LONG style = StyleOf(window);
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    unsigned char ch = static_cast<unsigned char>(text[i]);
    if (!Multiline(window) && (ch == '\r' || ch == '\n')) {
      // A typed line end is dropped by itself, whereas pasted "12\r\n34" leaves "12" in a
      // single-line control.
      if (typed) continue;
      break;  // a single-line control takes a pasted text up to its first line end
    }
    // The digits-only style holds back typed characters only; pasted text and text set by the
    // program pass through.
    if ((style & ES_NUMBER) && typed && (ch < '0' || ch > '9')) continue;
    if (style & ES_UPPERCASE)
      ch = CharUpper1254(ch);
    else if (style & ES_LOWERCASE)
      ch = CharLower1254(ch);
    out.push_back(static_cast<char>(ch));
  }
  return out;
}

// Replaces the selection; returns false when nothing could be inserted.
bool Replace(HWND window, const std::string& raw, bool typed, bool canUndo) {
  EditState& s = EditStates()[window];
  std::string insert = Filtered(window, raw, typed);
  // Something was typed but the filter left nothing of it, such as a letter in a digits-only
  // control. The selection stays untouched in that case.
  if (typed && insert.empty() && !raw.empty()) {
    MessageBeep(0xFFFFFFFF);
    return false;
  }
  const size_t start = SelStart(s), end = SelEnd(s);
  // The selected text is about to go, so it doesn't count against the limit. With a limit of 10, 9
  // characters of text and 1 of them selected, 8 remain and an insertion of 5 is cut to 2. If the
  // program has set a text longer than the limit, nothing is inserted, but a selection can still
  // be deleted.
  const size_t remaining = s.text.size() - (end - start);
  bool full = false;
  if (remaining + insert.size() > s.limit) {
    insert.resize(s.limit > remaining ? s.limit - remaining : 0);
    full = true;
  }
  // Nothing to insert and nothing selected means no change: the undo copy survives and EN_CHANGE
  // is not sent, though a full control still reports EN_MAXTEXT.
  if (insert.empty() && start == end) {
    if (full) Notify(window, EN_MAXTEXT);
    return false;
  }
  if (canUndo) {
    // Must be saved before the replacement below, as it is the complete old text.
    s.undoText = s.text;
    s.undoCaret = s.caret;
    s.canUndo = true;
  }
  s.text.replace(start, end - start, insert);
  s.anchor = s.caret = start + insert.size();
  Changed(window);
  if (full) Notify(window, EN_MAXTEXT);
  return true;
}

void SetSelection(HWND window, size_t anchor, size_t caret) {
  EditState& s = EditStates()[window];
  // Offsets past the end are pulled back to it, which keeps later substr and replace calls within
  // the text. Anchor may be greater than caret; SelStart and SelEnd put them in order.
  s.anchor = std::min(anchor, s.text.size());
  s.caret = std::min(caret, s.text.size());
  InvalidateRect(window, nullptr, TRUE);
  UpdateCaret(window);
}

void CopySelection(HWND window) {
  EditState& s = EditStates()[window];
  // The password style alone decides, whatever the password character is, so even a password shown
  // in plain form is not copied.
  if ((StyleOf(window) & ES_PASSWORD) || SelStart(s) == SelEnd(s)) return;
  const std::string part = s.text.substr(SelStart(s), SelEnd(s) - SelStart(s));
  if (!OpenClipboard(window)) return;
  EmptyClipboard();
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, part.size() + 1);
  if (memory) {
    char* p = static_cast<char*>(GlobalLock(memory));
    std::memcpy(p, part.c_str(), part.size() + 1);
    GlobalUnlock(memory);
    // The block must be movable memory and unlocked by now. Once SetClipboardData succeeds it
    // belongs to the clipboard, so it is not freed here.
    SetClipboardData(CF_TEXT, memory);
  }
  CloseClipboard();
}

void Paste(HWND window) {
  if (!OpenClipboard(window)) return;
  HANDLE data = GetClipboardData(CF_TEXT);
  std::string text;
  if (data) {
    const char* p = static_cast<const char*>(GlobalLock(data));
    // The block's size bounds the search for the terminating zero, so a block without one is not
    // read past its end. The text is copied out because the handle belongs to the clipboard and
    // may not be used after it closes.
    if (p) text.assign(p, strnlen(p, GlobalSize(data)));
    GlobalUnlock(data);
  }
  CloseClipboard();
  // Runs with the clipboard closed again, since Replace notifies the parent, whose handler may
  // want to open it.
  if (!text.empty()) Replace(window, text, false, true);
}

bool ReadOnly(HWND window) { return (StyleOf(window) & ES_READONLY) != 0; }

void Paint(HWND window, HDC dc) {
  EditState& s = EditStates()[window];
  const bool enabled = IsWindowEnabled(window);
  // Asking for the brush also lets the hook or the parent set the DC's text colour, so this comes
  // before the colour is read below. A read-only or disabled control asks as a static one does.
  HBRUSH brush = s.hooks.colours
                     ? s.hooks.colours(window, dc)
                     : ControlColour(window, dc, (ReadOnly(window) || !enabled) ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT);
  RECT r;
  GetClientRect(window, &r);
  FillRect(dc, &r, brush);
  HGDIOBJ old = SelectObject(dc, FontOr(s.font));
  if (!enabled) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  SetBkMode(dc, TRANSPARENT);
  const std::string shown = Shown(window, s);
  const int height = LineHeight(window);
  const size_t selStart = SelStart(s), selEnd = SelEnd(s);
  const bool showSelection = s.focused || (StyleOf(window) & ES_NOHIDESEL);
  size_t start = 0;
  int y = kMargin - s.scrollY * height;
  const COLORREF textColour = GetTextColor(dc);
  // The condition allows start to equal the size, so the empty line after a final line end is
  // still visited. Lines scrolled out above get a negative y and fall outside the client area.
  while (start <= shown.size()) {
    size_t end = Multiline(window) ? shown.find("\r\n", start) : std::string::npos;
    if (end == std::string::npos) end = shown.size();
    int x = kMargin - s.scrollX;
    // Three runs: before, inside and after the selection.
    const size_t cuts[4] = {start, std::clamp(selStart, start, end), std::clamp(selEnd, start, end), end};
    for (int run = 0; run < 3; ++run) {
      const size_t a = cuts[run], b = cuts[run + 1];
      if (b <= a) continue;
      const int width = TextWidth(dc, shown, a, b);
      if (run == 1 && showSelection) {
        RECT sel{x, y, x + width, y + height};
        FillRect(dc, &sel, GetSysColorBrush(COLOR_HIGHLIGHT));
        SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
      } else {
        SetTextColor(dc, textColour);
      }
      TextOutA(dc, x, y, shown.data() + a, static_cast<int>(b - a));
      x += width;
    }
    if (end >= shown.size()) break;
    start = end + 2;
    y += height;
  }
  SetTextColor(dc, textColour);
  SelectObject(dc, old);
}

void MoveCaret(HWND window, size_t to) {
  EditState& s = EditStates()[window];
  // With Shift held the anchor stays and the selection grows or shrinks; otherwise both ends move
  // and the selection disappears.
  const bool extend = GetKeyState(VK_SHIFT) < 0;
  SetSelection(window, extend ? s.anchor : to, to);
}

// Keys that move or delete; characters come as WM_CHAR.
void KeyDown(HWND window, WPARAM key) {
  EditState& s = EditStates()[window];
  const bool control = GetKeyState(VK_CONTROL) < 0;
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  const std::string& t = s.text;
  switch (key) {
    case VK_LEFT:
      // Without Shift, an existing selection first collapses to its left end and the caret moves
      // no further. Otherwise a step crosses CR LF as a whole, so the caret doesn't land between
      // the two characters.
      if (!shift && s.anchor != s.caret)
        SetSelection(window, SelStart(s), SelStart(s));
      else if (s.caret > 0)
        MoveCaret(window, s.caret >= 2 && t.compare(s.caret - 2, 2, "\r\n") == 0 ? s.caret - 2 : s.caret - 1);
      break;
    case VK_RIGHT:
      if (!shift && s.anchor != s.caret)
        SetSelection(window, SelEnd(s), SelEnd(s));
      else if (s.caret < t.size())
        MoveCaret(window, t.compare(s.caret, 2, "\r\n") == 0 ? s.caret + 2 : s.caret + 1);
      break;
    case VK_HOME:
      MoveCaret(window, control || !Multiline(window) ? 0 : LineStart(t, s.caret, nullptr));
      break;
    case VK_END: {
      size_t end = t.size();
      if (Multiline(window) && !control) {
        // The search begins at the caret, so a caret already at the end of its line finds that
        // same line end and stays.
        end = t.find("\r\n", s.caret);
        if (end == std::string::npos) end = t.size();
      }
      MoveCaret(window, end);
      break;
    }
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT: {
      if (!Multiline(window)) {
        // A single line: Up and Down move as Left and Right do; the page keys do nothing.
        if (key == VK_UP)
          KeyDown(window, VK_LEFT);
        else if (key == VK_DOWN)
          KeyDown(window, VK_RIGHT);
        break;
      }
      // The same x on the line above or below (a page of lines for the page keys).
      const POINT at = CaretPoint(window, s);
      // A page is one line less than what fits, which keeps one line of the old view as overlap.
      const int lines = (key == VK_PRIOR || key == VK_NEXT) ? std::max(1, VisibleLines(window) - 1) : 1;
      const int step = (key == VK_UP || key == VK_PRIOR) ? -lines : lines;
      int line = 0;
      LineStart(t, s.caret, &line);
      const int target = std::clamp(line + step, 0, LineCount(t) - 1);
      if (target == line) break;
      // The caret's y is moved by whole line heights, so IndexAt arrives exactly at the target
      // line even when the point lies outside the window, and then picks the character nearest to
      // the old x. SetSelection scrolls the new position into view afterwards.
      MoveCaret(window, IndexAt(window, POINT{at.x, at.y + (target - line) * LineHeight(window)}));
      break;
    }
    case VK_DELETE:
      if (ReadOnly(window)) break;
      if (shift) {
        SendMessageA(window, WM_CUT, 0, 0);
        break;
      }
      if (s.anchor == s.caret) {
        if (s.caret >= t.size()) break;
        // With nothing selected, the anchor moves over the next character or the whole CR LF, and
        // Replace with an empty text removes that range. The caret stays put, so the undo copy
        // remembers the place it had.
        s.anchor = t.compare(s.caret, 2, "\r\n") == 0 ? s.caret + 2 : s.caret + 1;
      }
      Replace(window, std::string(), false, true);
      break;
    case VK_INSERT:
      if (control)
        SendMessageA(window, WM_COPY, 0, 0);
      else if (shift)
        SendMessageA(window, WM_PASTE, 0, 0);
      break;
    default:
      break;
  }
}

void Char(HWND window, WPARAM wParam) {
  EditState& s = EditStates()[window];
  const unsigned char ch = static_cast<unsigned char>(wParam);
  // Ctrl with a letter arrives as the letter's place in the alphabet: Ctrl+C is 3 and Ctrl+V is
  // 22, or 0x16. These are handled before the read-only test so that copying and selecting all
  // still work there; cutting and pasting make that test in their own messages.
  switch (ch) {
    case 0x03:
      SendMessageA(window, WM_COPY, 0, 0);
      return;
    case 0x16:
      SendMessageA(window, WM_PASTE, 0, 0);
      return;
    case 0x18:
      SendMessageA(window, WM_CUT, 0, 0);
      return;
    case 0x1A:
      SendMessageA(window, WM_UNDO, 0, 0);
      return;
    case 0x01:
      SetSelection(window, 0, s.text.size());
      return;
    default:
      break;
  }
  if (ReadOnly(window)) {
    MessageBeep(0xFFFFFFFF);
    return;
  }
  if (ch == '\b') {
    if (s.anchor == s.caret) {
      if (s.caret == 0) return;
      // The same way of deleting as for the Delete key, with the anchor moved backwards: one
      // character, or two when a line end precedes the caret.
      s.anchor = s.caret >= 2 && s.text.compare(s.caret - 2, 2, "\r\n") == 0 ? s.caret - 2 : s.caret - 1;
    }
    Replace(window, std::string(), false, true);
    return;
  }
  if (ch == '\r') {
    // Passed as not typed, because the digits-only rule would otherwise remove both characters and
    // beep.
    if (Multiline(window)) Replace(window, "\r\n", false, true);
    return;
  }
  if (ch < 0x20 && ch != '\t') return;
  if (ch == '\t' && !Multiline(window)) return;
  Replace(window, std::string(1, static_cast<char>(ch)), true, true);
}

}  // namespace

LRESULT CALLBACK EditWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCCREATE: {
      // Resets whatever an earlier window with the same handle value may have left. The initial
      // text is taken as given, without the filter or the limit.
      EditStates()[window] = EditState{};
      auto* cs = reinterpret_cast<CREATESTRUCTA*>(lParam);
      if (cs->lpszName) EditStates()[window].text = cs->lpszName;
      EditStates()[window].mayScroll = (cs->style & WS_VSCROLL) != 0;
      // The control keeps its own text; the window's own copy stays empty.
      CREATESTRUCTA copy = *cs;
      copy.lpszName = "";
      return DefWindowProcA(window, message, wParam, reinterpret_cast<LPARAM>(&copy));
    }
    case WM_NCDESTROY:
      EditStates().erase(window);
      return DefWindowProcA(window, message, wParam, lParam);
    case WM_PAINT:
      return PaintControl(window, wParam, Paint);
    case WM_ERASEBKGND:
      // Paint fills the whole client area itself, so erasing first would only add flicker.
      return TRUE;
    case WM_SETTEXT: {
      EditState& s = EditStates()[window];
      // The limit binds what the person types and pastes, not what the program puts in.
      s.text = Filtered(window, lParam ? reinterpret_cast<LPCSTR>(lParam) : "", false);
      s.anchor = s.caret = 0;
      s.scrollX = 0;
      s.scrollY = 0;
      s.canUndo = false;
      Changed(window);
      // Changed has just set the flag, so it is cleared afterwards: a text set by the program
      // doesn't count as modified.
      s.modified = false;
      return TRUE;
    }
    case WM_GETTEXT: {
      const std::string& text = EditStates()[window].text;
      if (wParam == 0 || !lParam) return 0;
      // The buffer size in wParam includes the terminating zero. With 5 and the text "abcdef",
      // four characters and the zero are written and 4 is returned.
      const size_t n = std::min(text.size(), static_cast<size_t>(wParam) - 1);
      std::memcpy(reinterpret_cast<char*>(lParam), text.data(), n);
      reinterpret_cast<char*>(lParam)[n] = '\0';
      return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(EditStates()[window].text.size());
    case WM_SETFONT:
      EditStates()[window].font = reinterpret_cast<HFONT>(wParam);
      if (lParam) InvalidateRect(window, nullptr, TRUE);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(EditStates()[window].font);
    case WM_GETDLGCODE: {
      LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
      const MSG* msg = reinterpret_cast<const MSG*>(lParam);
      // A multi-line control keeps Enter when it asks for it; Tab and Escape stay with the dialog.
      if (Multiline(window) && msg && msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN &&
          (StyleOf(window) & ES_WANTRETURN))
        code |= DLGC_WANTALLKEYS;
      return code;
    }
    case WM_SETFOCUS: {
      EditState& s = EditStates()[window];
      // Has to be set before UpdateCaret, which does nothing without it. The caret must also exist
      // before it is placed, and a new one is hidden until ShowCaret.
      s.focused = true;
      CreateCaret(window, nullptr, 1, LineHeight(window));
      UpdateCaret(window);
      ShowCaret(window);
      InvalidateRect(window, nullptr, TRUE);
      Notify(window, EN_SETFOCUS);
      return 0;
    }
    case WM_KILLFOCUS:
      EditStates()[window].focused = false;
      DestroyCaret();
      InvalidateRect(window, nullptr, TRUE);
      Notify(window, EN_KILLFOCUS);
      return 0;
    case WM_LBUTTONDOWN: {
      if (GetFocus() != window) SetFocus(window);
      const size_t at = IndexAt(window, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      EditState& s = EditStates()[window];
      SetSelection(window, (wParam & MK_SHIFT) ? s.anchor : at, at);
      s.tracking = true;
      // Capture keeps the mouse messages coming when a drag leaves the window; WM_LBUTTONUP gives
      // it back.
      SetCapture(window);
      return 0;
    }
    case WM_MOUSEMOVE:
      if (EditStates()[window].tracking) {
        const size_t at = IndexAt(window, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        SetSelection(window, EditStates()[window].anchor, at);
      }
      return 0;
    case WM_LBUTTONUP:
      if (EditStates()[window].tracking) {
        EditStates()[window].tracking = false;
        ReleaseCapture();
      }
      return 0;
    case WM_KEYDOWN:
      KeyDown(window, wParam);
      return 0;
    case WM_CHAR:
      Char(window, wParam);
      return 0;
    case EM_GETSEL: {
      const EditState& s = EditStates()[window];
      if (wParam) *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(SelStart(s));
      if (lParam) *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(SelEnd(s));
      // The return value has only 16 bits for each end, so an offset of 70000 is returned as
      // 65535. The two pointers receive the 32-bit values.
      return MAKELRESULT(std::min<size_t>(SelStart(s), 0xFFFF), std::min<size_t>(SelEnd(s), 0xFFFF));
    }
    case EM_SETSEL: {
      const EditState& s = EditStates()[window];
      // Narrowing to int first makes -1 negative however wide the parameter is. Start 0 with end
      // -1 selects everything, and start 5 with end 2 keeps 5 as the anchor and puts the caret at
      // 2.
      const auto start = static_cast<long long>(static_cast<int>(wParam));
      const auto end = static_cast<long long>(static_cast<int>(lParam));
      if (start < 0) {
        SetSelection(window, s.caret, s.caret);  // -1 removes the selection
      } else {
        const size_t size = s.text.size();
        const size_t a = static_cast<size_t>(std::min<long long>(start, static_cast<long long>(size)));
        const size_t b = end < 0 ? size : static_cast<size_t>(std::min<long long>(end, static_cast<long long>(size)));
        SetSelection(window, a, b);
      }
      return 0;
    }
    case EM_REPLACESEL:
      // Not counted as typed, so the digits-only rule is skipped, but the limit and the casing
      // styles apply. wParam decides whether the old text is kept for undo.
      Replace(window, lParam ? reinterpret_cast<LPCSTR>(lParam) : "", false, wParam != 0);
      return 0;
    case EM_LIMITTEXT:
      // Zero asks for the large limit, not for an empty control. Text already longer than the new
      // limit is not shortened.
      EditStates()[window].limit = wParam ? static_cast<size_t>(wParam) : 0x7FFFFFFE;
      return 0;
    case EM_GETLIMITTEXT:
      return static_cast<LRESULT>(EditStates()[window].limit);
    case EM_GETMODIFY:
      return EditStates()[window].modified;
    case EM_SETMODIFY:
      EditStates()[window].modified = wParam != 0;
      return 0;
    case EM_CANUNDO:
      return EditStates()[window].canUndo;
    case EM_EMPTYUNDOBUFFER:
      EditStates()[window].canUndo = false;
      return 0;
    case EM_UNDO:
    case WM_UNDO: {
      EditState& s = EditStates()[window];
      if (!s.canUndo) return FALSE;
      // Undo swaps, so a second undo redoes.
      std::swap(s.text, s.undoText);
      std::swap(s.caret, s.undoCaret);
      // The selection collapses to the restored caret, clamped to the length of the text that is
      // now current.
      s.anchor = s.caret = std::min(s.caret, s.text.size());
      Changed(window);
      return TRUE;
    }
    case EM_SETREADONLY: {
      const LONG style = StyleOf(window);
      SetWindowLongA(window, GWL_STYLE, wParam ? (style | ES_READONLY) : (style & ~ES_READONLY));
      InvalidateRect(window, nullptr, TRUE);
      return TRUE;
    }
    case EM_SETPASSWORDCHAR:
      EditStates()[window].passwordChar = static_cast<char>(wParam);
      InvalidateRect(window, nullptr, TRUE);
      return 0;
    case EM_GETPASSWORDCHAR:
      return static_cast<unsigned char>(EditStates()[window].passwordChar);
    case WM_SIZE:
      // A taller window may show more lines than remain below the first one, so that line is
      // clamped again. The bar is updated separately because its page size changes even when the
      // first line doesn't.
      SetFirstLine(window, EditStates()[window].scrollY);
      UpdateScrollBar(window);
      return 0;
    case WM_VSCROLL: {
      if (!Multiline(window)) return 0;
      EditState& s = EditStates()[window];
      const int page = std::max(1, VisibleLines(window) - 1);
      int line = s.scrollY;
      switch (LOWORD(wParam)) {
        case SB_LINEUP:
          line -= 1;
          break;
        case SB_LINEDOWN:
          line += 1;
          break;
        case SB_PAGEUP:
          line -= page;
          break;
        case SB_PAGEDOWN:
          line += page;
          break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
          line = HIWORD(wParam);
          break;
        case SB_TOP:
          line = 0;
          break;
        case SB_BOTTOM:
          // One past the last line on purpose; SetFirstLine clamps it, as it does the steps above
          // that lead past either end.
          line = LineCount(s.text);
          break;
        default:
          return 0;
      }
      // Scrolling by the bar leaves the caret where it is, out of view if need be.
      if (SetFirstLine(window, line)) {
        UpdateCaret(window, false);
        NotifyParent(window, EN_VSCROLL);
      }
      return 0;
    }
    case WM_MOUSEWHEEL:
      // A wheel notch is 120, and each one moves three lines. Turning forward is positive and goes
      // towards the start: 240 lowers the first line by 6.
      if (Multiline(window) &&
          SetFirstLine(window, EditStates()[window].scrollY - 3 * (static_cast<short>(HIWORD(wParam)) / 120)))
        UpdateCaret(window, false);
      return 0;
    case EM_GETFIRSTVISIBLELINE:
      return Multiline(window) ? EditStates()[window].scrollY : 0;
    case EM_LINESCROLL:
      if (!Multiline(window)) return FALSE;
      SetFirstLine(window, EditStates()[window].scrollY + static_cast<int>(lParam));
      UpdateCaret(window, false);
      return TRUE;
    case EM_SCROLL: {
      if (!Multiline(window)) return FALSE;
      const int before = EditStates()[window].scrollY;
      // Only the line and page steps, codes 0 to 3, are accepted.
      if (LOWORD(wParam) > SB_PAGEDOWN) return FALSE;
      SendMessageA(window, WM_VSCROLL, LOWORD(wParam), 0);
      return MAKELRESULT(static_cast<WORD>(EditStates()[window].scrollY - before), TRUE);
    }
    case EM_SCROLLCARET: {
      EditState& s = EditStates()[window];
      // Called for its scrolling, with the point thrown away, because UpdateCaret does nothing in
      // a control without the focus. The repaint below is needed since a horizontal scroll in
      // CaretPoint doesn't request one.
      CaretPoint(window, s, true);
      UpdateCaret(window, false);
      InvalidateRect(window, nullptr, TRUE);
      return TRUE;
    }
    case EM_LINEFROMCHAR: {
      const EditState& s = EditStates()[window];
      const size_t at = static_cast<int>(wParam) < 0 ? SelStart(s) : std::min<size_t>(wParam, s.text.size());
      int line = 0;
      LineStart(s.text, at, &line);
      return Multiline(window) ? line : 0;
    }
    case EM_LINELENGTH: {
      const EditState& s = EditStates()[window];
      // A negative index stands for the caret's line. In a single-line control the whole text is
      // the line, whatever the index.
      const size_t at = static_cast<int>(wParam) < 0 ? s.caret : std::min<size_t>(wParam, s.text.size());
      const size_t start = Multiline(window) ? LineStart(s.text, at, nullptr) : 0;
      size_t end = Multiline(window) ? s.text.find("\r\n", start) : std::string::npos;
      if (end == std::string::npos) end = s.text.size();
      return static_cast<LRESULT>(end - start);
    }
    case EM_GETLINE: {
      // The buffer's first word holds its size; the line is copied without a terminating zero.
      const EditState& s = EditStates()[window];
      char* buffer = reinterpret_cast<char*>(lParam);
      if (!buffer) return 0;
      WORD size = 0;
      // Read before the copy below overwrites it, and with memcpy because a character buffer need
      // not be aligned for a WORD.
      std::memcpy(&size, buffer, sizeof size);
      size_t start = 0;
      for (WPARAM line = 0; line < wParam; ++line) {
        const size_t next = s.text.find("\r\n", start);
        // A line past the end copies nothing and returns 0, as does any line but the first in a
        // single-line control.
        if (next == std::string::npos || !Multiline(window)) return 0;
        start = next + 2;
      }
      size_t end = Multiline(window) ? s.text.find("\r\n", start) : std::string::npos;
      if (end == std::string::npos) end = s.text.size();
      const size_t n = std::min<size_t>(end - start, size);
      std::memcpy(buffer, s.text.data() + start, n);
      return static_cast<LRESULT>(n);
    }
    case EM_GETLINECOUNT: {
      const std::string& t = EditStates()[window].text;
      LRESULT lines = 1;
      for (size_t i = 0; i + 1 < t.size(); ++i) lines += t[i] == '\r' && t[i + 1] == '\n';
      return lines;
    }
    case EM_LINEINDEX: {
      const EditState& s = EditStates()[window];
      if (static_cast<int>(wParam) < 0) return static_cast<LRESULT>(LineStart(s.text, s.caret, nullptr));
      size_t start = 0;
      for (WPARAM line = 0; line < wParam; ++line) {
        const size_t end = s.text.find("\r\n", start);
        if (end == std::string::npos) return -1;
        start = end + 2;
      }
      return static_cast<LRESULT>(start);
    }
    case WM_COPY:
      CopySelection(window);
      return 0;
    case WM_CUT:
      if (ReadOnly(window)) return 0;
      CopySelection(window);
      // CopySelection refuses a password, so its text must not be deleted either, or cutting would
      // lose it without a copy.
      if (!(StyleOf(window) & ES_PASSWORD)) Replace(window, std::string(), false, true);
      return 0;
    case WM_CLEAR:
      if (!ReadOnly(window)) Replace(window, std::string(), false, true);
      return 0;
    case WM_PASTE:
      if (!ReadOnly(window)) Paste(window);
      return 0;
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

// Replaces both hooks together; one left null restores the usual behaviour for its part.
void SetEditHooks(HWND window, const EditHooks& hooks) { EditStates()[window].hooks = hooks; }

void RegisterEditClass() { RegisterControlClass("Edit", EditWindowProc, IDC_IBEAM); }

}  // namespace orv::platform
