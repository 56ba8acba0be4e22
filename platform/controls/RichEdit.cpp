// The rich edit control: the edit control's text, selection, undo and clipboard, with an event mask that decides
// which notifications the parent gets, key and mouse filtering through EN_MSGFILTER, and one character format.
#include "platform/controls/RichEdit.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/controls/ControlSupport.h"
#include "platform/graphics/Gdi.h"
#include "platform/system/Resources.h"
#include "platform/windowing/Clipboard.h"
#include "platform/windowing/DialogStyles.h"
#include "platform/windowing/Message.h"
#include "platform/windowing/Paint.h"
#include "platform/windowing/Window.h"

namespace orv::platform {
namespace {

// A new rich edit holds at most 32767 characters; a limit of 0 asks for 64K.
const size_t kInitialLimit = 32767;
// Used by both limit messages: EM_LIMITTEXT with 0, and EM_EXLIMITTEXT with 0 or a negative value.
const size_t kZeroLimit = 65536;
// twips per pixel at the screen's 96 dots per inch
const int kTwipsPerPixel = 15;

// What this control adds to the edit control, one record per window; text, selection and limit
// stay with the edit and are reached through Core. Both owned handles are deleted when replaced
// and, at the latest, on WM_NCDESTROY.
struct RichState {
  DWORD eventMask = ENM_NONE;
  bool autoColour = true;
  COLORREF colour = 0;
  bool systemBackground = true;
  COLORREF background = 0;
  HBRUSH backgroundBrush = nullptr;  // owned, for a set background colour
  HFONT ownFont = nullptr;           // owned, made for a character format
};

std::map<HWND, RichState>& RichEditStates() {
  static std::map<HWND, RichState> states;
  return states;
}

// Calls the edit's procedure directly instead of sending a message, so messages that RichEditProc
// handles itself, such as WM_SETFONT and EM_LIMITTEXT, do not come back through its cases.
LRESULT Core(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return EditWindowProc(window, message, wParam, lParam);
}

// Installed as an edit hook on WM_NCCREATE. Only change and update notices depend on the mask, and
// the starting mask of ENM_NONE holds both back.
bool AllowNotification(HWND window, WORD code) {
  const DWORD mask = RichEditStates()[window].eventMask;
  if (code == EN_CHANGE) return (mask & ENM_CHANGE) != 0;
  if (code == EN_UPDATE) return (mask & ENM_UPDATE) != 0;
  return true;
}

// The edit's colour hook: sets the text colours on the dc and returns the background brush. That
// brush stays owned by the system or by the window's record, so it must not be deleted by whoever
// receives it.
HBRUSH Colours(HWND window, HDC dc) {
  RichState& s = RichEditStates()[window];
  SetTextColor(dc, s.autoColour ? GetSysColor(COLOR_WINDOWTEXT) : s.colour);
  SetBkColor(dc, s.systemBackground ? GetSysColor(COLOR_WINDOW) : s.background);
  return s.systemBackground ? GetSysColorBrush(COLOR_WINDOW) : s.backgroundBrush;
}

// The buffer has one byte more than the reported length for the terminator. The result ends at the
// first zero byte, so it can be shorter than that length but never longer.
std::string Text(HWND window) {
  const auto length = static_cast<size_t>(Core(window, WM_GETTEXTLENGTH, 0, 0));
  std::vector<char> buffer(length + 1);
  Core(window, WM_GETTEXT, buffer.size(), reinterpret_cast<LPARAM>(buffer.data()));
  return std::string(buffer.data(), strnlen(buffer.data(), length));
}

CHARRANGE Selection(HWND window) {
  DWORD start = 0, end = 0;
  Core(window, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  return CHARRANGE{static_cast<LONG>(start), static_cast<LONG>(end)};
}

// Copies text[from, to) into a caller's buffer and returns its length.
LRESULT CopyOut(const std::string& text, LONG from, LONG to, LPSTR out) {
  const auto size = static_cast<LONG>(text.size());
  if (to < 0 || to > size) to = size;
  // Clamped after `to` is settled, so the length below cannot be negative. For a text of 5
  // characters, 3 to -1 becomes 3 to 5 and copies two characters plus the terminator.
  from = std::clamp<LONG>(from, 0, to);
  if (!out) return 0;
  std::memcpy(out, text.data() + from, static_cast<size_t>(to - from));
  out[to - from] = '\0';
  return to - from;
}

// The record starts zeroed, so its fields are defined even if GetObjectA fills in nothing.
LOGFONTA CurrentFont(HWND window) {
  LOGFONTA lf{};
  GetObjectA(FontOr(reinterpret_cast<HFONT>(Core(window, WM_GETFONT, 0, 0))), sizeof lf, &lf);
  return lf;
}

// Overwrites the caller's dwMask and fills each supported field, whatever was asked for. Font
// parts are read back from the font in use and the colour from the window's record; the protected
// effect is reported as off and the offset as 0.
DWORD GetFormat(HWND window, CHARFORMATA* cf) {
  const RichState& s = RichEditStates()[window];
  const LOGFONTA lf = CurrentFont(window);
  const DWORD mask = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_PROTECTED | CFM_CHARSET | CFM_OFFSET |
                     CFM_FACE | CFM_COLOR | CFM_SIZE;
  cf->dwMask = mask;
  cf->dwEffects = (lf.lfWeight >= FW_BOLD ? CFE_BOLD : 0) | (lf.lfItalic ? CFE_ITALIC : 0) |
                  (lf.lfUnderline ? CFE_UNDERLINE : 0) | (lf.lfStrikeOut ? CFE_STRIKEOUT : 0) |
                  (s.autoColour ? CFE_AUTOCOLOR : 0);
  // Works for either sign of lfHeight: a font height of -16 pixels is reported as 240 twips, which
  // is 12 points.
  cf->yHeight = (lf.lfHeight < 0 ? -lf.lfHeight : lf.lfHeight) * kTwipsPerPixel;
  cf->yOffset = 0;
  cf->crTextColor = s.autoColour ? GetSysColor(COLOR_WINDOWTEXT) : s.colour;
  cf->bCharSet = lf.lfCharSet;
  cf->bPitchAndFamily = lf.lfPitchAndFamily;
  std::memcpy(cf->szFaceName, lf.lfFaceName, LF_FACESIZE);
  cf->szFaceName[LF_FACESIZE - 1] = '\0';
  return mask;
}

// Applies just the parts named in dwMask. Colour goes into the window's record, while any font
// part means building a whole new font, because a GDI font cannot be altered in place.
BOOL SetFormat(HWND window, const CHARFORMATA* cf) {
  if (!cf || cf->cbSize < sizeof(CHARFORMATA)) return FALSE;
  RichState& s = RichEditStates()[window];
  if (cf->dwMask & CFM_COLOR) {
    s.autoColour = (cf->dwEffects & CFE_AUTOCOLOR) != 0;
    s.colour = cf->crTextColor;
  }
  const DWORD fontParts = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_FACE | CFM_SIZE | CFM_CHARSET;
  if (cf->dwMask & fontParts) {
    // Starting from the font in use keeps the attributes the mask leaves out.
    LOGFONTA lf = CurrentFont(window);
    if (cf->dwMask & CFM_BOLD) lf.lfWeight = (cf->dwEffects & CFE_BOLD) ? FW_BOLD : FW_NORMAL;
    if (cf->dwMask & CFM_ITALIC) lf.lfItalic = (cf->dwEffects & CFE_ITALIC) ? 1 : 0;
    if (cf->dwMask & CFM_UNDERLINE) lf.lfUnderline = (cf->dwEffects & CFE_UNDERLINE) ? 1 : 0;
    if (cf->dwMask & CFM_STRIKEOUT) lf.lfStrikeOut = (cf->dwEffects & CFE_STRIKEOUT) ? 1 : 0;
    // A negative height asks for character height rather than cell height: 240 twips becomes -16.
    // The minimum of 1 matters because a height of 0 would make GDI pick its default size.
    if (cf->dwMask & CFM_SIZE) lf.lfHeight = -std::max<LONG>(1, cf->yHeight / kTwipsPerPixel);
    if (cf->dwMask & CFM_CHARSET) lf.lfCharSet = cf->bCharSet;
    if (cf->dwMask & CFM_FACE) {
      std::memcpy(lf.lfFaceName, cf->szFaceName, LF_FACESIZE);
      lf.lfFaceName[LF_FACESIZE - 1] = '\0';
    }
    // A width of 0 lets GDI choose the width that suits the height and face, instead of stretching
    // the new font to the old width.
    lf.lfWidth = 0;
    HFONT font = CreateFontIndirectA(&lf);
    if (!font) return FALSE;
    // The edit gets the new font before the old one is deleted, so it never holds a dead handle.
    // Going through Core also skips the WM_SETFONT case below, which would delete ownFont itself.
    Core(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    if (s.ownFont) DeleteObject(s.ownFont);
    s.ownFont = font;
  }
  InvalidateRect(window, nullptr, TRUE);
  return TRUE;
}

bool IsKeyMessage(UINT message) { return message >= WM_KEYFIRST && message <= WM_KEYLAST; }
bool IsMouseMessage(UINT message) { return message >= WM_MOUSEFIRST && message <= WM_MOUSELAST; }

LRESULT CALLBACK RichEditProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // The parent sees key and mouse messages first when it asked to, and may change or drop them.
  auto found = RichEditStates().find(window);
  // The lookup uses find rather than operator[], so messages that arrive before WM_NCCREATE or
  // after WM_NCDESTROY do not create a record here.
  if (found != RichEditStates().end() && ((IsKeyMessage(message) && (found->second.eventMask & ENM_KEYEVENTS)) ||
                                          (IsMouseMessage(message) && (found->second.eventMask & ENM_MOUSEEVENTS)))) {
    MSGFILTER filter{};
    filter.nmhdr.hwndFrom = window;
    filter.nmhdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(window));
    filter.nmhdr.code = EN_MSGFILTER;
    filter.msg = message;
    filter.wParam = wParam;
    filter.lParam = lParam;
    HWND parent = GetParent(window);
    if (parent && SendMessageA(parent, WM_NOTIFY, filter.nmhdr.idFrom, reinterpret_cast<LPARAM>(&filter))) return 0;
    // The parent may have destroyed the window while handling the notice, which also erases the
    // record that `found` points to.
    if (!IsWindow(window)) return 0;
    // Taken over before the switch, so a message the parent has changed is handled as the new one.
    message = filter.msg;
    wParam = filter.wParam;
    lParam = filter.lParam;
  }
  switch (message) {
    case WM_NCCREATE: {
      // The edit does its own creation first; the record is then in place before the hooks that
      // read it are installed.
      const LRESULT result = Core(window, message, wParam, lParam);
      RichEditStates()[window] = RichState{};
      EditHooks hooks;
      hooks.allowNotification = AllowNotification;
      hooks.colours = Colours;
      SetEditHooks(window, hooks);
      Core(window, EM_LIMITTEXT, kInitialLimit, 0);
      return result;
    }
    case WM_NCDESTROY: {
      // The record is copied out because erasing it would lose the handles. They are deleted only
      // after the edit has finished its own teardown, since until then it may still be using the
      // font.
      const RichState s = RichEditStates()[window];
      RichEditStates().erase(window);
      const LRESULT result = Core(window, message, wParam, lParam);
      if (s.ownFont) DeleteObject(s.ownFont);
      if (s.backgroundBrush) DeleteObject(s.backgroundBrush);
      return result;
    }
    case WM_SETFONT: {
      const LRESULT result = Core(window, message, wParam, lParam);
      RichState& s = RichEditStates()[window];
      // A font set from outside replaces ours, which can go once the edit has switched over. If
      // the caller passes our own handle back, for example one read with WM_GETFONT, it is still
      // in use and is kept.
      if (s.ownFont && reinterpret_cast<HFONT>(wParam) != s.ownFont) {
        DeleteObject(s.ownFont);
        s.ownFont = nullptr;
      }
      return result;
    }
    case EM_SETEVENTMASK: {
      RichState& s = RichEditStates()[window];
      const DWORD old = s.eventMask;
      s.eventMask = static_cast<DWORD>(lParam);
      return old;
    }
    case EM_GETEVENTMASK:
      return RichEditStates()[window].eventMask;
    case EM_SETCHARFORMAT:
      return SetFormat(window, reinterpret_cast<const CHARFORMATA*>(lParam));
    case EM_GETCHARFORMAT: {
      auto* cf = reinterpret_cast<CHARFORMATA*>(lParam);
      // cbSize must be set by the caller; a smaller record is refused, so GetFormat does not write
      // past its end.
      if (!cf || cf->cbSize < sizeof(CHARFORMATA)) return 0;
      return GetFormat(window, cf);
    }
    case EM_CANPASTE:
      if (GetWindowLongA(window, GWL_STYLE) & ES_READONLY) return FALSE;
      // A format of 0 asks about plain text.
      return IsClipboardFormatAvailable(wParam ? static_cast<UINT>(wParam) : CF_TEXT);
    case EM_EXGETSEL:
      if (lParam) *reinterpret_cast<CHARRANGE*>(lParam) = Selection(window);
      return 0;
    case EM_EXSETSEL: {
      const auto* range = reinterpret_cast<const CHARRANGE*>(lParam);
      // A null range changes nothing and just reports the end of the current selection.
      if (!range) return Selection(window).cpMax;
      // A negative start is passed on as -1, which in EM_SETSEL removes the selection. Otherwise
      // cpMax goes through unchanged, so -1 there selects to the end.
      if (range->cpMin < 0)
        Core(window, EM_SETSEL, static_cast<WPARAM>(-1), 0);
      else
        Core(window, EM_SETSEL, static_cast<WPARAM>(range->cpMin), range->cpMax);
      return Selection(window).cpMax;
    }
    case EM_LIMITTEXT:
      return Core(window, EM_LIMITTEXT, wParam ? wParam : kZeroLimit, 0);
    case EM_EXLIMITTEXT:
      return Core(window, EM_LIMITTEXT, lParam > 0 ? static_cast<WPARAM>(lParam) : kZeroLimit, 0);
    case EM_GETSELTEXT: {
      const CHARRANGE sel = Selection(window);
      // The caller's buffer needs room for the selection and a terminator, as no size comes with
      // the message.
      return CopyOut(Text(window), sel.cpMin, sel.cpMax, reinterpret_cast<LPSTR>(lParam));
    }
    case EM_GETTEXTRANGE: {
      auto* range = reinterpret_cast<TEXTRANGEA*>(lParam);
      if (!range) return 0;
      return CopyOut(Text(window), range->chrg.cpMin, range->chrg.cpMax, range->lpstrText);
    }
    case EM_EXLINEFROMCHAR: {
      const std::string text = Text(window);
      // Negative positions count as 0 and those past the end as the end of the text.
      const size_t at = std::min(text.size(), static_cast<size_t>(std::max<LPARAM>(lParam, 0)));
      LRESULT line = 0;
      for (size_t i = 0; i + 2 <= at; ++i) line += text[i] == '\r' && text[i + 1] == '\n';
      return line;
    }
    case EM_SETBKGNDCOLOR: {
      RichState& s = RichEditStates()[window];
      // Worked out before the fields change; when the system colour was in use, its actual value
      // is returned.
      const COLORREF old = s.systemBackground ? GetSysColor(COLOR_WINDOW) : s.background;
      s.systemBackground = wParam != 0;
      s.background = static_cast<COLORREF>(lParam);
      if (s.backgroundBrush) DeleteObject(s.backgroundBrush);
      // Colours hands this brush out whenever the system background is off, so brush and flag have
      // to change together.
      s.backgroundBrush = s.systemBackground ? nullptr : CreateSolidBrush(s.background);
      InvalidateRect(window, nullptr, TRUE);
      return old;
    }
    case EM_HIDESELECTION:
      // Accepted without effect.
      return 0;
    default:
      return Core(window, message, wParam, lParam);
  }
}

}  // namespace

void RegisterRichEditClass() {
  // Both class names share one procedure, so windows of either class behave the same.
  RegisterControlClass(RICHEDIT_CLASS10A, RichEditProc, IDC_IBEAM);
  RegisterControlClass(RICHEDIT_CLASSA, RichEditProc, IDC_IBEAM);
}

}  // namespace orv::platform
