// The "Button" control: push buttons, check boxes, three-state boxes, radio buttons, group boxes and owner-drawn
// buttons, in the grey 3D look.
#include <map>

#include "platform/controls/ControlSupport.h"
#include "platform/graphics/Gdi.h"
#include "platform/graphics/TextDraw.h"
#include "platform/graphics/TextOut.h"
#include "platform/system/Resources.h"
#include "platform/windowing/DialogStyles.h"
#include "platform/windowing/Input.h"
#include "platform/windowing/Keyboard.h"
#include "platform/windowing/Message.h"
#include "platform/windowing/Paint.h"
#include "platform/windowing/Window.h"
#include "platform/windowing/WindowActivation.h"
#include "platform/windowing/WindowRects.h"

namespace orv::platform {
namespace {

// Draws and runs the buttons of the "Button" window class. Windows keeps the type in the style
// bits, and the rest is kept in one ButtonState per window, made at WM_NCCREATE and erased at
// WM_NCDESTROY. ButtonProc turns mouse and keyboard input into the pushed state, and a completed
// press goes through Clicked, which changes the check of the automatic types and then tells the
// parent. Changes of state only invalidate the window; PaintButton draws from the state at the
// next WM_PAINT. When the focus moves, the default border is passed between the push buttons of a
// dialog by style messages.
struct ButtonState {
  HFONT font = nullptr;
  HANDLE image = nullptr;
  UINT check = BST_UNCHECKED;
  bool pushed = false;
  bool focused = false;
  bool tracking = false;
};

std::map<HWND, ButtonState>& ButtonStates() {
  static std::map<HWND, ButtonState> states;
  return states;
}

LONG TypeOf(HWND window) { return GetWindowLongA(window, GWL_STYLE) & BS_TYPEMASK; }

bool IsPushType(LONG type) { return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || type == BS_PUSHBOX; }
bool IsRadioType(LONG type) { return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON; }

// Box of a check box or radio button, as Windows draws it: 13 pixels square.
const int kBoxSize = 13;

void PaintButton(HWND window, HDC dc) {
  ButtonState& s = ButtonStates()[window];
  const LONG style = GetWindowLongA(window, GWL_STYLE);
  const LONG type = style & BS_TYPEMASK;
  RECT r;
  GetClientRect(window, &r);
  // The parent draws the whole button and gets the state in the item flags; neither text, font nor
  // colours are prepared for it here.
  if (type == BS_OWNERDRAW) {
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_BUTTON;
    item.CtlID = static_cast<UINT>(GetDlgCtrlID(window));
    item.itemAction = ODA_DRAWENTIRE;
    item.itemState =
        (s.pushed ? ODS_SELECTED : 0) | (s.focused ? ODS_FOCUS : 0) | (IsWindowEnabled(window) ? 0 : ODS_DISABLED);
    item.hwndItem = window;
    item.hDC = dc;
    item.rcItem = r;
    SendMessageA(GetParent(window), WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
    return;
  }
  HBRUSH brush = ControlColour(window, dc, WM_CTLCOLORBTN);
  HGDIOBJ oldFont = SelectObject(dc, FontOr(s.font));
  // Background mode and text colour are set after the ControlColour call, so these values are the
  // ones the text is drawn with.
  SetBkMode(dc, TRANSPARENT);
  const std::string text = WindowText(window);
  const bool enabled = IsWindowEnabled(window);
  SetTextColor(dc, GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
  if (IsPushType(type)) {
    FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
    RECT face = r;
    if (type == BS_DEFPUSHBUTTON) {
      FrameRect(dc, &face, GetSysColorBrush(COLOR_WINDOWFRAME));
      // The dark border of a default button takes one pixel on each side, and the face, label and
      // focus rectangle all move inwards with it.
      InflateRect(&face, -1, -1);
    }
    DrawFrameControl(dc, &face, DFC_BUTTON, DFCS_BUTTONPUSH | (s.pushed ? DFCS_PUSHED : 0));
    RECT label = face;
    if (s.pushed) OffsetRect(&label, 1, 1);
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &label, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (s.focused) {
      RECT focus = face;
      InflateRect(&focus, -4, -4);
      DrawFocusRect(dc, &focus);
    }
  } else if (type == BS_GROUPBOX) {
    // A group made after the controls it frames lies beneath them but paints after them: it leaves them showing.
    for (HWND sibling = GetWindow(window, GW_HWNDPREV); sibling; sibling = GetWindow(sibling, GW_HWNDPREV)) {
      RECT over;
      GetWindowRect(sibling, &over);
      // Screen coordinates become the group's own, both corners at once, so that they can be
      // compared with its client rectangle. Only a sibling lying wholly inside is spared; one that
      // sticks out is painted over where they overlap.
      MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&over), 2);
      const bool inside = over.left >= r.left && over.top >= r.top && over.right <= r.right && over.bottom <= r.bottom;
      if (inside && IsWindowVisible(sibling)) ExcludeClipRect(dc, over.left, over.top, over.right, over.bottom);
    }
    FillRect(dc, &r, brush);
    SIZE extent{};
    GetTextExtentPoint32A(dc, "M", 1, &extent);
    // The frame's top line runs through the middle of the caption: with letters 16 pixels high it
    // lies 8 pixels down.
    RECT frame{r.left, r.top + extent.cy / 2, r.right, r.bottom};
    DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
    if (!text.empty()) {
      RECT label{r.left + 8, r.top, r.right - 8, r.top + extent.cy};
      RECT measured = label;
      DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &measured, DT_SINGLELINE | DT_CALCRECT);
      // The background is filled over the frame line just as wide as the measured caption, with 2
      // pixels more on each side, so that the line does not run through the letters.
      RECT gap{measured.left - 2, measured.top, measured.right + 2, measured.bottom};
      FillRect(dc, &gap, brush);
      DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &label, DT_SINGLELINE | DT_LEFT);
    }
  } else {
    FillRect(dc, &r, brush);
    const bool leftText = (style & BS_LEFTTEXT) != 0;
    // In a button 21 pixels high the box starts at 4 and ends at 17. In a width of 100 it takes 0
    // to 13 with the label from 17, or with BS_LEFTTEXT 87 to 100 with the label ending at 83.
    const int top = r.top + (r.bottom - r.top - kBoxSize) / 2;
    RECT box{leftText ? r.right - kBoxSize : r.left, top, 0, top + kBoxSize};
    box.right = box.left + kBoxSize;
    UINT state = IsRadioType(type) ? DFCS_BUTTONRADIO : DFCS_BUTTONCHECK;
    if (s.check == BST_CHECKED) state |= DFCS_CHECKED;
    // This replaces the flags gathered so far, since the third state has a box of its own; the
    // pushed and inactive flags therefore have to be added after it.
    if (s.check == BST_INDETERMINATE) state = DFCS_BUTTON3STATE | DFCS_CHECKED;
    if (s.pushed) state |= DFCS_PUSHED;
    if (!enabled) state |= DFCS_INACTIVE;
    DrawFrameControl(dc, &box, DFC_BUTTON, state);
    RECT label = r;
    if (leftText)
      label.right = box.left - 4;
    else
      label.left = box.right + 4;
    RECT measured = label;
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &measured, DT_SINGLELINE | DT_VCENTER | DT_CALCRECT);
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &label, DT_SINGLELINE | DT_VCENTER);
    if (s.focused && !text.empty()) {
      const int height = measured.bottom - measured.top;
      // Only the size of the measured text is used for the height, centred anew in the label: 13
      // pixels of text in a label of 21 give a rectangle from 3 to 18, one pixel outside the text
      // above and below.
      RECT focus{measured.left - 1, label.top + (label.bottom - label.top - height) / 2 - 1, measured.right + 1, 0};
      focus.bottom = focus.top + height + 2;
      DrawFocusRect(dc, &focus);
    }
  }
  SelectObject(dc, oldFont);
}

// Setting the check tells the parent nothing; only Clicked sends BN_CLICKED. An unchanged value
// causes no repainting.
void SetCheck(HWND window, UINT check) {
  ButtonState& s = ButtonStates()[window];
  if (s.check == check) return;
  s.check = check;
  InvalidateRect(window, nullptr, FALSE);
}

// An automatic radio button checks itself and clears the others of its group.
void CheckInGroup(HWND window) {
  HWND parent = GetParent(window);
  std::vector<HWND> siblings;
  for (HWND w = GetWindow(parent, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) siblings.push_back(w);
  size_t at = 0;
  while (at < siblings.size() && siblings[at] != window) ++at;
  // The group runs from the nearest WS_GROUP control at or before the button to just before the
  // next one. With A and D carrying the style in A, B, C, D, a click on C goes back to A, clears A
  // and B and stops at D. A button not found among the siblings leaves both loops without work.
  size_t first = at;
  while (first > 0 && first < siblings.size() && !(GetWindowLongA(siblings[first], GWL_STYLE) & WS_GROUP)) --first;
  for (size_t i = first; i < siblings.size(); ++i) {
    if (i > first && (GetWindowLongA(siblings[i], GWL_STYLE) & WS_GROUP)) break;
    HWND w = siblings[i];
    if (w == window) continue;
    // Other kinds of control in the group are left alone. The message, unlike SetCheck, also takes
    // the tab stop away from the cleared button.
    if (SendMessageA(w, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) SendMessageA(w, BM_SETCHECK, BST_UNCHECKED, 0);
  }
  SetCheck(window, BST_CHECKED);
}

// The automatic types change before the parent hears of the click, so its handler already reads
// the new value. The other types keep their check, and changing it is left to the parent. The
// state is not used after the notification, during which the parent may destroy the button.
void Clicked(HWND window) {
  ButtonState& s = ButtonStates()[window];
  switch (TypeOf(window)) {
    case BS_AUTOCHECKBOX:
      SetCheck(window, s.check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
      break;
    case BS_AUTO3STATE:
      // The values run 0 unchecked, 1 checked, 2 indeterminate, and back to 0.
      SetCheck(window, (s.check + 1) % 3);
      break;
    case BS_AUTORADIOBUTTON:
      CheckInGroup(window);
      break;
    default:
      break;
  }
  NotifyParent(window, BN_CLICKED);
}

// The default-button border follows the focus among a dialog's push buttons: a focused push button shows it, and
// when the focus goes elsewhere it returns to the dialog's default button.
bool IsPlainPush(HWND window) {
  // No button type is -1, so a null window fails both comparisons.
  const LONG type = window ? TypeOf(window) : -1;
  return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON;
}

HWND DialogDefault(HWND dialog) {
  const LRESULT def = dialog ? SendMessageA(dialog, DM_GETDEFID, 0, 0) : 0;
  // The high word tells whether the dialog has a default button at all, the low word which one.
  // Without the mark the id must not be looked up.
  return HIWORD(def) == DC_HASDEFID ? GetDlgItem(dialog, LOWORD(def)) : nullptr;
}

bool InDialog(HWND window) {
  HWND parent = GetParent(window);
  return parent && HIWORD(SendMessageA(parent, DM_GETDEFID, 0, 0)) == DC_HASDEFID;
}

void SetLook(HWND button, LONG type) {
  if (IsPlainPush(button) && TypeOf(button) != type) SendMessageA(button, BM_SETSTYLE, static_cast<WPARAM>(type), TRUE);
}

void FocusArrives(HWND window) {
  if (!IsPlainPush(window) || !InDialog(window)) return;
  HWND def = DialogDefault(GetParent(window));
  if (def && def != window) SetLook(def, BS_PUSHBUTTON);
  SetLook(window, BS_DEFPUSHBUTTON);
}

// Leaving Cancel for an edit field makes Cancel plain and gives the border back to the default OK.
// Going from OK to Cancel changes nothing here; FocusArrives for Cancel then takes the border from
// OK.
void FocusLeaves(HWND window, HWND next) {
  if (!IsPlainPush(window) || !InDialog(window)) return;
  HWND parent = GetParent(window);
  HWND def = DialogDefault(parent);
  // The style bits alone prove little, as a window of another class can have the same low bits;
  // its answer to WM_GETDLGCODE settles whether it is a push button.
  const bool toPushButton = next && GetParent(next) == parent && IsPlainPush(next) &&
                            (SendMessageA(next, WM_GETDLGCODE, 0, 0) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON));
  if (window != def) SetLook(window, BS_PUSHBUTTON);
  if (!toPushButton && def) SetLook(def, BS_DEFPUSHBUTTON);
}

void SetPushed(HWND window, bool pushed) {
  ButtonState& s = ButtonStates()[window];
  if (s.pushed == pushed) return;
  s.pushed = pushed;
  InvalidateRect(window, nullptr, FALSE);
}

LRESULT CALLBACK ButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCCREATE:
      ButtonStates()[window] = ButtonState{};
      return DefWindowProcA(window, message, wParam, lParam);
    case WM_NCDESTROY:
      ButtonStates().erase(window);
      return DefWindowProcA(window, message, wParam, lParam);
    case WM_PAINT:
      return PaintControl(window, wParam, PaintButton);
    // PaintButton fills the background itself, or leaves it to the parent of an owner-drawn
    // button; erasing first would only make it flicker.
    case WM_ERASEBKGND:
      return TRUE;
    case WM_SETTEXT:
    case WM_ENABLE: {
      // The default procedure stores the new text or enabled state first, and the repainting then
      // reads it from the window.
      LRESULT result = DefWindowProcA(window, message, wParam, lParam);
      InvalidateRect(window, nullptr, TRUE);
      return result;
    }
    case WM_SETFONT:
      ButtonStates()[window].font = reinterpret_cast<HFONT>(wParam);
      if (lParam) InvalidateRect(window, nullptr, TRUE);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(ButtonStates()[window].font);
    case WM_NCHITTEST:
      // The frame of a group: clicks pass to the controls inside it and to the dialog around them.
      if (TypeOf(window) == BS_GROUPBOX) return HTTRANSPARENT;
      return DefWindowProcA(window, message, wParam, lParam);
    // The dialog code also serves this control itself: CheckInGroup finds radio buttons by it and
    // FocusLeaves finds push buttons.
    case WM_GETDLGCODE: {
      const LONG type = TypeOf(window);
      if (type == BS_DEFPUSHBUTTON) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
      if (type == BS_PUSHBUTTON || type == BS_PUSHBOX || type == BS_OWNERDRAW)
        return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
      if (IsRadioType(type)) return DLGC_BUTTON | DLGC_RADIOBUTTON;
      if (type == BS_GROUPBOX) return DLGC_STATIC;
      return DLGC_BUTTON;
    }
    case WM_SETFOCUS:
      ButtonStates()[window].focused = true;
      FocusArrives(window);
      InvalidateRect(window, nullptr, FALSE);
      if (GetWindowLongA(window, GWL_STYLE) & BS_NOTIFY) NotifyParent(window, BN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS: {
      ButtonState& s = ButtonStates()[window];
      s.focused = false;
      // A press under way is given up with the focus: without tracking a later WM_LBUTTONUP does
      // nothing, and without the pushed state neither does the release of the space bar.
      s.tracking = false;
      SetPushed(window, false);
      InvalidateRect(window, nullptr, FALSE);
      if (GetCapture() == window) ReleaseCapture();
      FocusLeaves(window, reinterpret_cast<HWND>(wParam));
      if (GetWindowLongA(window, GWL_STYLE) & BS_NOTIFY) NotifyParent(window, BN_KILLFOCUS);
      return 0;
    }
    case WM_LBUTTONDBLCLK: {
      const LONG type = TypeOf(window);
      if (IsRadioType(type) || type == BS_OWNERDRAW || (GetWindowLongA(window, GWL_STYLE) & BS_NOTIFY)) {
        NotifyParent(window, BN_DOUBLECLICKED);
        return 0;
      }
      // For the remaining types the second press of a double click is an ordinary press, so two
      // quick clicks on a check box change it twice.
      [[fallthrough]];
    }
    case WM_LBUTTONDOWN:
      if (TypeOf(window) == BS_GROUPBOX) return 0;
      ButtonStates()[window].tracking = true;
      SetCapture(window);
      if (GetFocus() != window) SetFocus(window);
      SetPushed(window, true);
      return 0;
    case WM_MOUSEMOVE:
      if (ButtonStates()[window].tracking) {
        RECT r;
        GetClientRect(window, &r);
        POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        // Sliding off the button lifts it and coming back presses it again, so at release the
        // pushed state tells whether the mouse is still inside.
        SetPushed(window, PtInRect(&r, p) != 0);
      }
      return 0;
    case WM_LBUTTONUP: {
      ButtonState& s = ButtonStates()[window];
      if (!s.tracking) return 0;
      s.tracking = false;
      // Read before SetPushed clears it. The click comes last, once the capture is released, so
      // that a dialog opened by the parent's handler gets the mouse.
      const bool inside = s.pushed;
      SetPushed(window, false);
      ReleaseCapture();
      if (inside) Clicked(window);
      return 0;
    }
    case WM_KEYDOWN:
      if (wParam == VK_SPACE) SetPushed(window, true);
      return 0;
    case WM_KEYUP:
      if (wParam == VK_SPACE && ButtonStates()[window].pushed) {
        SetPushed(window, false);
        Clicked(window);
      }
      return 0;
    case WM_CHAR:
      return 0;
    case BM_GETCHECK:
      return ButtonStates()[window].check;
    case BM_SETCHECK: {
      const LONG type = TypeOf(window);
      UINT check = static_cast<UINT>(wParam);
      // A type without a third state takes indeterminate as checked.
      if (type != BS_3STATE && type != BS_AUTO3STATE && check == BST_INDETERMINATE) check = BST_CHECKED;
      if (IsPushType(type) || type == BS_GROUPBOX || type == BS_OWNERDRAW) return 0;
      SetCheck(window, check);
      // A checked radio button is the one Tab reaches in its group.
      if (IsRadioType(type)) {
        const LONG style = GetWindowLongA(window, GWL_STYLE);
        SetWindowLongA(window, GWL_STYLE, check ? (style | WS_TABSTOP) : (style & ~WS_TABSTOP));
      }
      return 0;
    }
    case BM_GETSTATE: {
      const ButtonState& s = ButtonStates()[window];
      // The check value and the flags share one number: checked is 1, pushed 4 and focus 8, so a
      // checked button held down with the focus gives 13.
      return static_cast<LRESULT>(s.check | (s.pushed ? BST_PUSHED : 0) | (s.focused ? BST_FOCUS : 0));
    }
    case BM_SETSTATE:
      SetPushed(window, wParam != 0);
      return 0;
    case BM_SETSTYLE: {
      const LONG style = GetWindowLongA(window, GWL_STYLE);
      // The low word, with the type and the other BS_ bits, is replaced as a whole; the window's
      // WS_ bits in the high word stay.
      SetWindowLongA(window, GWL_STYLE, (style & ~0xFFFF) | static_cast<LONG>(wParam & 0xFFFF));
      if (lParam) InvalidateRect(window, nullptr, TRUE);
      return 0;
    }
    case BM_CLICK: {
      if (!IsWindowEnabled(window)) return 0;
      Clicked(window);
      return 0;
    }
    case BM_SETIMAGE: {
      HANDLE old = ButtonStates()[window].image;
      ButtonStates()[window].image = reinterpret_cast<HANDLE>(lParam);
      InvalidateRect(window, nullptr, TRUE);
      // The former image goes back to the sender; neither it nor the new one is freed here.
      return reinterpret_cast<LRESULT>(old);
    }
    case BM_GETIMAGE:
      return reinterpret_cast<LRESULT>(ButtonStates()[window].image);
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

}  // namespace

void RegisterButtonClass() { RegisterControlClass("Button", ButtonProc, IDC_ARROW); }

}  // namespace orv::platform
