// The dialog manager: building dialogs from templates, the dialog class's procedure, modal loops and the dialog
// keyboard.
#include "platform/windowing/Dialog.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "platform/graphics/Font.h"
#include "platform/graphics/Gdi.h"
#include "platform/graphics/MulDiv.h"
#include "platform/graphics/TextOut.h"
#include "platform/system/Resources.h"
#include "platform/system/Text.h"
#include "platform/windowing/Help.h"
#include "platform/windowing/Input.h"
#include "platform/windowing/Keyboard.h"
#include "platform/windowing/Message.h"
#include "platform/windowing/MessageBox.h"
#include "platform/windowing/Paint.h"
#include "platform/windowing/Window.h"
#include "platform/windowing/WindowActivation.h"

namespace orv::platform {
// Turns parsed dialog templates into windows and runs them until they end. Creation builds the
// dialog window, records its state in a map keyed by window handle, adds the controls and then
// sends WM_INITDIALOG. Modal calls go on to a message loop, in which each message passes the
// filter, the dialog keyboard and ordinary dispatch in that order. DefDlgProcA offers each message
// to the dialog's own procedure first and supplies the default behaviour after it. EndDialog only
// marks the state, which the loop tests, and the state lives until WM_NCDESTROY erases it.
void RegisterStandardControls();  // platform/controls
}

namespace {

// What the manager remembers for one dialog from its creation to WM_NCDESTROY. A window without an
// entry is treated as no dialog, so lookups have to allow for null.
struct DialogState {
  HFONT font = nullptr;
  // True only for a font made from the template; the stock system font is shared and must not be
  // deleted with the dialog.
  bool ownsFont = false;
  // Pixel size of the font's average character: 4 horizontal dialog units make one baseX, 8
  // vertical units one baseY.
  int baseX = 0;
  int baseY = 0;
  // Id of the default push button; 0 means there is none, and Enter then falls back to IDOK.
  WORD defId = 0;
  // Set by EndDialog and polled by the modal loop; the result counts only once this is true.
  bool ended = false;
  INT_PTR result = 0;
  // The control last focused through FocusControl, to which WM_SETFOCUS returns the keyboard. It
  // may have been destroyed since, so it is tested with IsWindow before use.
  HWND lastFocus = nullptr;
};

// A std::map keeps its elements in place, so a pointer from StateOf survives other dialogs being
// opened or closed. It dangles once its own dialog gets WM_NCDESTROY.
std::map<HWND, DialogState>& Dialogs() {
  static std::map<HWND, DialogState> dialogs;
  return dialogs;
}

orv::platform::ModalDialogResponder& Responder() {
  static orv::platform::ModalDialogResponder responder;
  return responder;
}

orv::platform::ModalMessageFilter& ModalFilter() {
  static orv::platform::ModalMessageFilter filter = nullptr;
  return filter;
}

DialogState* StateOf(HWND dialog) {
  auto it = Dialogs().find(dialog);
  return it == Dialogs().end() ? nullptr : &it->second;
}

// Windows measures the average width over the 52 letters, rounding the half up.
void BaseUnitsOf(HFONT font, int* x, int* y) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  SIZE size{};
  static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  // Worked through: an extent of 338 over 52 letters averages 6.5; 338 / 26 is 13, and (13 + 1) /
  // 2 gives 7.
  GetTextExtentPoint32A(dc, kLetters, 52, &size);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  *x = (size.cx / 26 + 1) / 2;
  *y = tm.tmHeight;
  // The base units are multipliers for every dialog coordinate, so a zero from a failed
  // measurement would collapse the whole layout to nothing.
  if (*x <= 0) *x = 1;
  if (*y <= 0) *y = 1;
}

// Asks a control which keys it wants and what kind it is. With a message the control can answer
// for that very key; with null it answers in general.
WORD Code(HWND control, const MSG* msg) {
  return static_cast<WORD>(SendMessageA(control, WM_GETDLGCODE, msg ? msg->wParam : 0, reinterpret_cast<LPARAM>(msg)));
}

bool IsTabStop(HWND w) {
  const LONG style = GetWindowLongA(w, GWL_STYLE);
  return (style & WS_TABSTOP) && IsWindowVisible(w) && IsWindowEnabled(w);
}

// The direct child of the dialog that holds `control` (controls may sit in DS_CONTROL child dialogs; we keep to
// one level).
HWND ChildOf(HWND dialog, HWND control) {
  // Climbs until the parent is the dialog. A window that is not a child ends the climb with null,
  // since its parent link would lead to an owner rather than a container.
  while (control && GetParent(control) != dialog) {
    if (!(GetWindowLongA(control, GWL_STYLE) & WS_CHILD)) return nullptr;
    control = GetParent(control);
  }
  return control;
}

void FocusControl(HWND dialog, HWND control) {
  if (!control) return;
  // Edit-like controls get their whole text selected, so that typing after a Tab replaces the old
  // contents.
  if (Code(control, nullptr) & DLGC_HASSETSEL) SendMessageA(control, EM_SETSEL, 0, -1);
  SetFocus(control);
  if (DialogState* s = StateOf(dialog)) s->lastFocus = control;
}

bool IsControlParent(HWND w) {
  // A hidden or disabled page does not count, so CollectControls lists it as a single window
  // instead of descending into it, and IsTabStop then rejects it.
  return (GetWindowLongA(w, GWL_EXSTYLE) & WS_EX_CONTROLPARENT) && IsWindowVisible(w) && IsWindowEnabled(w);
}

// The dialog's controls in tab order; the controls of a child that is a control parent (a property page) stand in
// its place, as the keyboard reaches them as if they were the dialog's own.
void CollectControls(HWND parent, std::vector<HWND>* out) {
  for (HWND w = GetWindow(parent, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
    if (IsControlParent(w))
      CollectControls(w, out);
    else
      out->push_back(w);
  }
}

std::vector<HWND> DialogControls(HWND dialog) {
  std::vector<HWND> all;
  CollectControls(dialog, &all);
  return all;
}

// The window that holds `control` among the dialog's own or a control parent's children: where its group is.
HWND ContainerOf(HWND dialog, HWND control) {
  HWND parent = control ? GetParent(control) : nullptr;
  if (!parent || parent == dialog || !(GetWindowLongA(control, GWL_STYLE) & WS_CHILD)) return dialog;
  return IsChild(dialog, parent) && IsControlParent(parent) ? parent : dialog;
}

HWND FirstTabStop(HWND dialog) {
  for (HWND w = GetWindow(dialog, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
    if (IsTabStop(w)) return w;
  }
  return nullptr;
}

// Messages whose dialog-procedure result is the value itself rather than DWLP_MSGRESULT.
bool ReturnsValueDirectly(UINT message) {
  return message == WM_INITDIALOG || (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) ||
         message == 0x0039 /* WM_COMPAREITEM */ || message == 0x002E /* WM_VKEYTOITEM */ ||
         message == 0x002F /* WM_CHARTOITEM */ || message == 0x0037 /* WM_QUERYDRAGICON */;
}

LRESULT CALLBACK DialogClassProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefDlgProcA(dialog, message, wParam, lParam);
}

void RegisterDialogClass() {
  WNDCLASSA wc{};
  // Every dialog creation comes through here, so an existing registration ends the call early.
  if (GetClassInfoA(nullptr, "#32770", &wc)) return;
  wc.style = 0x0008 /* CS_DBLCLKS */ | 0x0800 /* CS_SAVEBITS */;
  wc.lpfnWndProc = DialogClassProc;
  // Reserves the per-window slots that DWLP_DLGPROC and DWLP_MSGRESULT address; without them the
  // dialog procedure could not be stored.
  wc.cbWndExtra = DLGWINDOWEXTRA;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  // A class brush given as a system colour is passed as its index plus one, so that colour 0
  // differs from no brush.
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = "#32770";
  RegisterClassA(&wc);
}

// Templates may name the predefined control classes by number instead of by string. An unknown
// number gives null, which the caller has to handle.
const char* ClassOfOrdinal(WORD ordinal) {
  switch (ordinal) {
    case 0x80:
      return "Button";
    case 0x81:
      return "Edit";
    case 0x82:
      return "Static";
    case 0x83:
      return "ListBox";
    case 0x84:
      return "ScrollBar";
    case 0x85:
      return "ComboBox";
    default:
      return nullptr;
  }
}

// Builds the window hidden, then its controls, then lets the procedure initialise them, and shows
// the result last if the template asked for it. Returns null if the dialog or a required control
// cannot be made, or if the procedure destroyed the dialog during WM_INITDIALOG.
HWND CreateFromTemplate(HINSTANCE instance, const DialogTemplate& t, HWND parent, DLGPROC proc, LPARAM param) {
  orv::platform::RegisterDialogClasses();
  DialogState state;
  if (t.hasFont) {
    // Points to pixels at 96 dpi: 9 points give 9 * 96 / 72 = 12. The negative sign asks for a
    // character height rather than a cell height.
    const int height = -MulDiv(t.pointSize, 96, 72);
    state.font = CreateFontA(height, 0, 0, 0, t.weight ? t.weight : FW_NORMAL, t.italic, 0, 0, t.charset, 0, 0, 0, 0,
                             t.faceName.c_str());
    state.ownsFont = state.font != nullptr;
  }
  // Covers both a template without a font and a font that could not be created, so the measuring
  // below has a font to work with.
  if (!state.font) state.font = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
  BaseUnitsOf(state.font, &state.baseX, &state.baseY);

  DWORD style = t.style;
  DWORD exStyle = t.exStyle;
  if (style & DS_MODALFRAME) exStyle |= WS_EX_DLGMODALFRAME;
  // A dialog meant to sit inside another loses its caption and system menu, and becomes a control
  // parent so that Tab reaches its controls from the outer dialog.
  if (style & DS_CONTROL) {
    style &= ~(WS_CAPTION | WS_SYSMENU);
    exStyle |= WS_EX_CONTROLPARENT;
  }
  const bool visible = (style & WS_VISIBLE) != 0;
  // Kept back so that the window does not appear before its controls exist and WM_INITDIALOG has
  // filled them.
  style &= ~WS_VISIBLE;

  RECT r{t.x, t.y, t.x + t.cx, t.y + t.cy};
  // From dialog units to pixels: with baseX 6, x 10 becomes 15 and a right edge of 110 becomes
  // 165, so the client width is 150.
  r.left = MulDiv(r.left, state.baseX, 4);
  r.right = MulDiv(r.right, state.baseX, 4);
  r.top = MulDiv(r.top, state.baseY, 8);
  r.bottom = MulDiv(r.bottom, state.baseY, 8);
  const int clientWidth = r.right - r.left, clientHeight = r.bottom - r.top;
  RECT frame{0, 0, clientWidth, clientHeight};
  // The template gives the client size, so the frame is added around it. With a 3 pixel border a
  // 150 pixel client yields left -3 and width 156, and adding that left to x keeps the client area
  // where the template put it.
  AdjustWindowRectEx(&frame, style, t.menuOrdinal != 0 || !t.menuName.empty(), exStyle);
  int x = r.left + frame.left, y = r.top + frame.top;
  const int width = frame.right - frame.left, height = frame.bottom - frame.top;
  // A child is placed in its parent's client coordinates, without the frame offset. The other
  // cases need screen coordinates: centred on the parent or work area, or moved by the parent's
  // client origin.
  if (style & WS_CHILD) {
    x = r.left;
    y = r.top;
  } else if (style & DS_CENTER) {
    RECT around = orv::platform::WorkArea();
    if (parent) GetWindowRect(parent, &around);
    x = around.left + (around.right - around.left - width) / 2;
    y = around.top + (around.bottom - around.top - height) / 2;
  } else if (parent) {
    POINT origin{0, 0};
    ClientToScreen(parent, &origin);
    x += origin.x;
    y += origin.y;
  }

  const char* className =
      t.className.empty() ? (t.classOrdinal ? ClassOfOrdinal(t.classOrdinal) : "#32770") : t.className.c_str();
  if (!className) className = "#32770";
  HWND dialog = CreateWindowExA(exStyle, className, t.title.c_str(), style, x, y, width, height, parent, nullptr,
                                instance, nullptr);
  if (!dialog) {
    // No state has been stored yet, so WM_NCDESTROY cannot release the font and it has to be done
    // here.
    if (state.ownsFont) DeleteObject(state.font);
    return nullptr;
  }
  // Stored before any control is made, because MapDialogRect below reads the base units from it.
  // Messages sent while the window was being created found no state and no dialog procedure.
  Dialogs()[dialog] = state;
  SetWindowLongPtrA(dialog, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(proc));
  // The dialog hears of a font only if its template names one, whereas the controls below are
  // given the font in every case, the system font included.
  if (t.hasFont) SendMessageA(dialog, WM_SETFONT, reinterpret_cast<WPARAM>(state.font), FALSE);

  for (const DialogTemplateItem& item : t.items) {
    std::string cls = item.className;
    if (cls.empty()) {
      const char* known = ClassOfOrdinal(item.classOrdinal);
      if (known) cls = known;
    }
    RECT ir{item.x, item.y, item.x + item.cx, item.y + item.cy};
    MapDialogRect(dialog, &ir);
    std::string text = item.text;
    // A numeric caption refers to a resource and is passed on in the \"#number\" form: ordinal 5
    // becomes \"#5\".
    if (item.textOrdinal) {
      // Formatted into a buffer and moved in: g++ 12 at -O3 warns falsely of a literal copied into a string.
      char ordinal[16];
      const int length = std::snprintf(ordinal, sizeof ordinal, "#%u", static_cast<unsigned>(item.textOrdinal));
      text = std::string(ordinal, static_cast<size_t>(std::clamp(length, 0, int{sizeof ordinal} - 1)));
    }
    // WS_CHILD is forced whatever the template says, and for a child window the menu argument
    // carries the control id that GetDlgItem later looks for.
    HWND control = CreateWindowExA(item.exStyle | WS_EX_NOPARENTNOTIFY, cls.c_str(), text.c_str(),
                                   item.style | WS_CHILD, ir.left, ir.top, ir.right - ir.left, ir.bottom - ir.top,
                                   dialog, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(item.id)), instance,
                                   item.creationData.empty() ? nullptr : const_cast<BYTE*>(item.creationData.data()));
    if (!control) {
      // With DS_NOFAILCREATE a control that cannot be made is left out; otherwise the half-built
      // dialog is torn down and creation fails as a whole.
      if (t.style & DS_NOFAILCREATE) continue;
      DestroyWindow(dialog);
      return nullptr;
    }
    SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(state.font), FALSE);
    // If several controls report themselves as default buttons, the last one in the template is
    // remembered.
    if (Code(control, nullptr) & DLGC_DEFPUSHBUTTON) Dialogs()[dialog].defId = static_cast<WORD>(item.id);
  }

  HWND first = FirstTabStop(dialog);
  // A nonzero answer leaves the choice of focus to the manager. The first tab stop is looked up
  // again, as the procedure may have hidden, disabled or destroyed the one found before.
  if (SendMessageA(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), param) && IsWindow(dialog)) {
    first = FirstTabStop(dialog);
    if (first) FocusControl(dialog, first);
  }
  // The procedure may have destroyed the dialog while initialising it; callers must then get null
  // and not a dead handle.
  if (!IsWindow(dialog)) return nullptr;
  if (visible) ShowWindow(dialog, SW_SHOWNORMAL);
  return dialog;
}

bool LoadTemplate(HINSTANCE instance, LPCSTR name, DialogTemplate* t) {
  HRSRC found = FindResourceA(instance, name, RT_DIALOG);
  if (!found) return false;
  HGLOBAL data = LoadResource(instance, found);
  return data && ParseDialogTemplate(LockResource(data), SizeofResource(instance, found), t);
}

// A template handed over in memory has no size; its parts are read in order and never beyond the last item.
bool ReadIndirect(LPCDLGTEMPLATEA dialogTemplate, DialogTemplate* t) {
  return dialogTemplate && ParseDialogTemplate(dialogTemplate, 0x100000, t);
}

// `focusBefore`: the window that had the keyboard before the dialog was made (its making takes it).
INT_PTR RunModal(HWND dialog, HWND parent, HWND focusBefore) {
  // Creation failed, so no owner has been disabled yet and there is nothing to undo.
  if (!dialog) return -1;
  // The window disabled is the dialog's owner: the top-level window of the parent given, which may be a child
  // (a view opening its settings); a disabled child alone would leave its frame taking clicks and coming to the
  // front over the dialog.
  HWND owner = GetWindow(dialog, GW_OWNER);
  if (!owner && parent) owner = GetAncestor(parent, GA_ROOT);
  // Only an owner that was enabled is disabled here and enabled again later. With nested dialogs
  // on one owner, the inner one therefore leaves it disabled for the outer one.
  const bool disabledOwner = owner && IsWindowEnabled(owner);
  if (disabledOwner) EnableWindow(owner, FALSE);
  // A dialog that ended while it was set up is never shown, as Windows does it.
  if (!orv::platform::IsDialogEnded(dialog)) {
    ShowWindow(dialog, SW_SHOWNORMAL);
    // Painted before the loop takes the input already queued (the rest of the click that opened it, keys typed
    // ahead), so that it never stands on screen blank.
    if (IsWindow(dialog) && !orv::platform::IsDialogEnded(dialog))
      RedrawWindow(dialog, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    // The responder may end or even destroy the dialog at once; the loop condition tests both
    // before waiting for a message.
    if (Responder()) Responder()(dialog);
  }
  MSG msg{};
  while (IsWindow(dialog) && !orv::platform::IsDialogEnded(dialog)) {
    if (!GetMessageA(&msg, nullptr, 0, 0)) {
      // The quit message has been taken from the queue by this loop, so it is posted again for the
      // loops outside to see.
      if (msg.message == WM_QUIT) PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    orv::platform::HandleModalMessage(dialog, &msg);
  }
  // Read before DestroyWindow, whose WM_NCDESTROY erases the state. A dialog that was destroyed
  // without EndDialog, or cut short by a quit, reports IDCANCEL.
  DialogState* s = StateOf(dialog);
  const INT_PTR result = s && s->ended ? s->result : IDCANCEL;
  // Enabled before the dialog goes away, since a disabled owner could not take the activation and
  // another window might come to the front.
  if (disabledOwner) EnableWindow(owner, TRUE);
  if (IsWindow(dialog)) DestroyWindow(dialog);
  if (owner && IsWindow(owner)) SetActiveWindow(owner);
  // An owner that is a dialog gives the keyboard back to the control that had it, as the dialog manager saves it on
  // losing the activation and restores it on Windows: disabling the owner took the focus from it, and the owner's own
  // choice is its first control. (A frame gives it to its active view by itself.)
  if (focusBefore && IsWindow(focusBefore) && owner && StateOf(owner) && GetActiveWindow() == owner &&
      (focusBefore == owner || IsChild(owner, focusBefore)) && IsWindowVisible(focusBefore) &&
      IsWindowEnabled(focusBefore))
    SetFocus(focusBefore);
  return result;
}

// Finds the first visible, enabled control whose marked letter matches, ignoring case. In \"Save
// && E&xit\" the doubled ampersand is a literal one and is skipped, so the letter is x. Only the
// first single ampersand counts; after a mismatch the search moves to the next control.
HWND Mnemonic(HWND dialog, char ch) {
  const unsigned char want = CharUpper1254(static_cast<unsigned char>(ch));
  for (HWND w : DialogControls(dialog)) {
    if (!IsWindowVisible(w) || !IsWindowEnabled(w)) continue;
    char text[256];
    GetWindowTextA(w, text, sizeof text);
    for (const char* p = text; *p; ++p) {
      if (*p != '&') continue;
      if (p[1] == '&') {
        ++p;
        continue;
      }
      if (p[1] && CharUpper1254(static_cast<unsigned char>(p[1])) == want) return w;
      break;
    }
  }
  return nullptr;
}

bool ActivateMnemonic(HWND dialog, char ch) {
  HWND w = Mnemonic(dialog, ch);
  if (!w) return false;
  const WORD code = Code(w, nullptr);
  // A label cannot take the keyboard, so its letter leads to the tab stop after it, usually the
  // field it describes.
  if (code & DLGC_STATIC) {
    HWND next = GetNextDlgTabItem(dialog, w, FALSE);
    if (next) FocusControl(dialog, next);
  } else if (code & DLGC_BUTTON) {
    FocusControl(dialog, w);
    SendMessageA(w, BM_CLICK, 0, 0);
  } else if (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON | DLGC_RADIOBUTTON)) {
    if (code & DLGC_RADIOBUTTON) FocusControl(dialog, w);
    SendMessageA(w, BM_CLICK, 0, 0);
  } else {
    // Anything that is neither a label nor a button, such as an edit or a list, is only focused.
    FocusControl(dialog, w);
  }
  return true;
}

// F1: help about the control with the focus; its window procedure passes what it does not answer to its parent.
void AskForHelp(HWND dialog, HWND focus) {
  // When the focus lies outside the dialog, help is asked about the dialog itself, with control id
  // 0.
  HWND about = focus && (focus == dialog || IsChild(dialog, focus)) ? focus : dialog;
  HELPINFO info{};
  info.cbSize = sizeof info;
  info.iContextType = HELPINFO_WINDOW;
  info.iCtrlId = about == dialog ? 0 : GetDlgCtrlID(about);
  info.hItemHandle = about;
  GetCursorPos(&info.MousePos);
  SendMessageA(about, WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
}

void PressButton(HWND dialog, int id) {
  HWND button = GetDlgItem(dialog, id);
  // A disabled button blocks the command, but a missing one does not: Escape still sends IDCANCEL
  // to a dialog without a Cancel button, with a null handle in lParam.
  if (button && !IsWindowEnabled(button)) return;
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

}  // namespace

namespace orv::platform {

// An empty responder switches the mechanism off, as RunModal tests it before each call.
void SetModalDialogResponder(ModalDialogResponder responder) { Responder() = std::move(responder); }

void SetModalMessageFilter(ModalMessageFilter filter) { ModalFilter() = filter; }

// The filter comes first and can consume a message before the dialog sees it. IsDialogMessageA
// dispatches what it accepts, so going on after it returned TRUE would deliver the message twice.
void HandleModalMessage(HWND dialog, MSG* msg) {
  if (ModalFilter() && ModalFilter()(dialog, msg)) return;
  if (IsDialogMessageA(dialog, msg)) return;
  TranslateMessage(msg);
  DispatchMessageA(msg);
}

// A dialog already destroyed has no state and counts as not ended, which is why the modal loop
// tests IsWindow as well.
bool IsDialogEnded(HWND dialog) {
  DialogState* s = StateOf(dialog);
  return s && s->ended;
}

void RegisterDialogClasses() {
  RegisterDialogClass();
  RegisterStandardControls();
}

}  // namespace orv::platform

// Creation

HWND CreateDialogIndirectParamA(HINSTANCE instance, LPCDLGTEMPLATEA dialogTemplate, HWND parent, DLGPROC proc,
                                LPARAM param) {
  DialogTemplate t;
  if (!ReadIndirect(dialogTemplate, &t)) return nullptr;
  return CreateFromTemplate(instance, t, parent, proc, param);
}

HWND CreateDialogParamA(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc, LPARAM param) {
  DialogTemplate t;
  if (!LoadTemplate(instance, templateName, &t)) return nullptr;
  return CreateFromTemplate(instance, t, parent, proc, param);
}

INT_PTR DialogBoxIndirectParamA(HINSTANCE instance, LPCDLGTEMPLATEA dialogTemplate, HWND parent, DLGPROC proc,
                                LPARAM param) {
  DialogTemplate t;
  if (!ReadIndirect(dialogTemplate, &t)) return -1;
  // A modal dialog has to be a top-level window: as a child it would be disabled together with the
  // owner that RunModal disables.
  t.style &= ~WS_CHILD;
  // Taken in a statement of its own, because the order in which call arguments are evaluated is
  // not fixed and creating the dialog can move the focus.
  const HWND focus = GetFocus();
  return RunModal(CreateFromTemplate(instance, t, parent, proc, param), parent, focus);
}

INT_PTR DialogBoxParamA(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc, LPARAM param) {
  DialogTemplate t;
  if (!LoadTemplate(instance, templateName, &t)) return -1;
  t.style &= ~WS_CHILD;
  const HWND focus = GetFocus();
  return RunModal(CreateFromTemplate(instance, t, parent, proc, param), parent, focus);
}

// Only marks and hides the dialog; RunModal destroys it after its loop notices. The dialog
// procedure may thus go on using its controls after this call, and a later call before then
// replaces the result.
BOOL EndDialog(HWND dialog, INT_PTR result) {
  DialogState* s = StateOf(dialog);
  if (!s) return FALSE;
  s->ended = true;
  s->result = result;
  ShowWindow(dialog, SW_HIDE);
  return TRUE;
}

// The dialog class

LRESULT DefDlgProcA(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto proc = reinterpret_cast<DLGPROC>(GetWindowLongPtrA(dialog, DWLP_DLGPROC));
  if (proc) {
    // Cleared first, so that a procedure which handles a message without setting a result answers
    // 0 and not the value left by an earlier message.
    SetWindowLongPtrA(dialog, DWLP_MSGRESULT, 0);
    const INT_PTR handled = proc(dialog, message, wParam, lParam);
    if (handled) {
      if (ReturnsValueDirectly(message)) return handled;
      // The procedure may have destroyed the dialog, in which case its window slots can no longer
      // be read.
      return IsWindow(dialog) ? GetWindowLongPtrA(dialog, DWLP_MSGRESULT) : 0;
    }
    if (!IsWindow(dialog)) return 0;
  }
  // Looked up after the procedure has run: had it destroyed the dialog, a pointer taken earlier
  // would refer to an erased entry.
  DialogState* s = StateOf(dialog);
  switch (message) {
    case WM_INITDIALOG:
      return FALSE;
    case WM_ERASEBKGND: {
      HDC dc = reinterpret_cast<HDC>(wParam);
      // The dialog asks itself for the brush, so its procedure can choose the background by
      // answering WM_CTLCOLORDLG; unanswered, the message reaches the case below.
      HBRUSH brush =
          reinterpret_cast<HBRUSH>(SendMessageA(dialog, WM_CTLCOLORDLG, wParam, reinterpret_cast<LPARAM>(dialog)));
      if (!brush) brush = GetSysColorBrush(COLOR_BTNFACE);
      RECT r;
      GetClientRect(dialog, &r);
      FillRect(dc, &r, brush);
      return TRUE;
    }
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
      HDC dc = reinterpret_cast<HDC>(wParam);
      SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
      SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
      return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    }
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX: {
      HDC dc = reinterpret_cast<HDC>(wParam);
      SetBkColor(dc, GetSysColor(COLOR_WINDOW));
      SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
      return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
    }
    case WM_CLOSE:
      // Closing counts as pressing Cancel and destroys nothing by itself. A disabled Cancel button
      // therefore makes the close box do nothing.
      PressButton(dialog, IDCANCEL);
      return 0;
    case WM_SETFOCUS: {
      HWND target = s && s->lastFocus && IsWindow(s->lastFocus) ? s->lastFocus : FirstTabStop(dialog);
      if (target) FocusControl(dialog, target);
      return 0;
    }
    case WM_GETFONT:
      return s ? reinterpret_cast<LRESULT>(s->font) : 0;
    case DM_GETDEFID:
      // The high word tells a real id from none; IsDialogMessageA tests it before using the low
      // word.
      return s && s->defId ? MAKELRESULT(s->defId, DC_HASDEFID) : 0;
    // Moves the default mark from one button to another. Each is restyled only if it reports the
    // matching push button kind, so that an edit or radio button with that id keeps its style. The
    // id is remembered even when no such control exists.
    case DM_SETDEFID: {
      if (!s) return FALSE;
      HWND oldButton = s->defId ? GetDlgItem(dialog, s->defId) : nullptr;
      HWND newButton = GetDlgItem(dialog, static_cast<int>(wParam));
      if (oldButton && oldButton != newButton && (Code(oldButton, nullptr) & DLGC_DEFPUSHBUTTON))
        SendMessageA(oldButton, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
      if (newButton && (Code(newButton, nullptr) & DLGC_UNDEFPUSHBUTTON))
        SendMessageA(newButton, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
      s->defId = static_cast<WORD>(wParam);
      return TRUE;
    }
    case WM_NEXTDLGCTL: {
      HWND target = nullptr;
      // A nonzero low word means wParam is the handle to focus; otherwise wParam is a direction,
      // nonzero for the previous tab stop.
      if (LOWORD(lParam))
        target = reinterpret_cast<HWND>(wParam);
      else
        target = GetNextDlgTabItem(dialog, GetFocus(), wParam != 0);
      FocusControl(dialog, target);
      return 0;
    }
    case WM_NCDESTROY: {
      // The children are gone by the time WM_NCDESTROY arrives, so no control still draws with
      // this font.
      if (s && s->ownsFont) DeleteObject(s->font);
      Dialogs().erase(dialog);
      return DefWindowProcA(dialog, message, wParam, lParam);
    }
    default:
      return DefWindowProcA(dialog, message, wParam, lParam);
  }
}

// Dialog units

LONG GetDialogBaseUnits() {
  int x = 0, y = 0;
  BaseUnitsOf(static_cast<HFONT>(GetStockObject(SYSTEM_FONT)), &x, &y);
  // The horizontal unit is in the low word, the vertical one in the high word.
  return MAKELONG(x, y);
}

// Each edge is scaled by itself: with baseX 6 and baseY 16, the point 10, 7 becomes 15, 14. A
// window without dialog state returns FALSE and leaves the rectangle as it was.
BOOL MapDialogRect(HWND dialog, LPRECT rect) {
  DialogState* s = StateOf(dialog);
  if (!s || !rect) return FALSE;
  rect->left = MulDiv(rect->left, s->baseX, 4);
  rect->right = MulDiv(rect->right, s->baseX, 4);
  rect->top = MulDiv(rect->top, s->baseY, 8);
  rect->bottom = MulDiv(rect->bottom, s->baseY, 8);
  return TRUE;
}

// Items

BOOL SetDlgItemTextA(HWND dialog, int id, LPCSTR text) {
  HWND item = GetDlgItem(dialog, id);
  return item ? SetWindowTextA(item, text) : FALSE;
}

UINT GetDlgItemTextA(HWND dialog, int id, LPSTR text, int size) {
  HWND item = GetDlgItem(dialog, id);
  if (!item) {
    // The buffer is emptied for a missing control too, so a caller that ignores the return value
    // does not read stale text.
    if (text && size > 0) text[0] = '\0';
    return 0;
  }
  return static_cast<UINT>(GetWindowTextA(item, text, size));
}

BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
  // Large enough for the longest value, \"-2147483648\", which takes 12 bytes with its terminator.
  char text[16];
  if (isSigned)
    std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
  else
    std::snprintf(text, sizeof text, "%u", value);
  return SetDlgItemTextA(dialog, id, text);
}

// Accepts spaces around one decimal number and nothing else: \" 42 \" gives 42, \"42a\" fails.
// Failure also returns 0, so only `translated` tells it from a typed 0.
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned) {
  if (translated) *translated = FALSE;
  char text[64];
  if (!GetDlgItemTextA(dialog, id, text, sizeof text)) return 0;
  const char* p = text;
  while (*p == ' ') ++p;
  bool negative = false;
  // In unsigned mode the minus sign is left in place and fails the digit test that follows.
  if (*p == '-' && isSigned) {
    negative = true;
    ++p;
  }
  if (*p < '0' || *p > '9') return 0;
  unsigned long long value = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    value = value * 10 + static_cast<unsigned>(*p - '0');
    // Checked after every digit, so the 64-bit value cannot overflow however long the text is.
    if (value > 0xFFFFFFFFull) return 0;
  }
  while (*p == ' ') ++p;
  if (*p) return 0;
  // The negative side reaches one further: -2147483648 is accepted, while 2147483648 is refused in
  // signed mode.
  if (isSigned && (negative ? value > 0x80000000ull : value > 0x7FFFFFFFull)) return 0;
  if (translated) *translated = TRUE;
  // Negated in 64 bits, where 2147483648 has a negative, and then cut to 32: -5 comes back as
  // 0xFFFFFFFB.
  return negative ? static_cast<UINT>(-static_cast<long long>(value)) : static_cast<UINT>(value);
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
  HWND item = GetDlgItem(dialog, id);
  if (!item) return FALSE;
  SendMessageA(item, BM_SETCHECK, check, 0);
  return TRUE;
}

// Ids without a control are skipped, and a checkId outside the range clears every button in it.
BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId) {
  for (int id = firstId; id <= lastId; ++id) {
    HWND item = GetDlgItem(dialog, id);
    if (item) SendMessageA(item, BM_SETCHECK, id == checkId ? BST_CHECKED : BST_UNCHECKED, 0);
  }
  return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
  HWND item = GetDlgItem(dialog, id);
  return item ? static_cast<UINT>(SendMessageA(item, BM_GETCHECK, 0, 0)) : 0;
}

LRESULT SendDlgItemMessageA(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND item = GetDlgItem(dialog, id);
  return item ? SendMessageA(item, message, wParam, lParam) : 0;
}

// Keyboard navigation

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
  const std::vector<HWND> stops = DialogControls(dialog);
  if (stops.empty()) return nullptr;
  // The place of the control, or of the window holding it, in the order.
  size_t at = stops.size();
  // Climbs from the control until a listed window is found, so a focus inside a compound control,
  // such as the edit of a combo box, counts as that control.
  for (HWND c = control; c && c != dialog && at == stops.size(); c = GetParent(c)) {
    for (size_t i = 0; i < stops.size(); ++i) {
      if (stops[i] == c) at = i;
    }
    if (!(GetWindowLongA(c, GWL_STYLE) & WS_CHILD)) break;
  }
  control = at < stops.size() ? stops[at] : ChildOf(dialog, control);
  const size_t n = stops.size();
  for (size_t step = 1; step <= n; ++step) {
    // Wraps at both ends: with n 5 and at 0, one step back is (0 + 5 - 1) % 5 = 4. If no place was
    // found, at equals n and the search starts at the first or the last control. The final step
    // returns to the starting control.
    size_t i = at == n ? (previous ? n - step : step - 1) : (previous ? (at + n - step) % n : (at + step) % n);
    if (IsTabStop(stops[i])) return stops[i];
  }
  return control;
}

// Works on direct children only, so a caller whose focus is inside a property page has to pass
// that page as the dialog.
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
  control = ChildOf(dialog, control);
  if (!control) return nullptr;
  // The group runs from a WS_GROUP control up to the next one.
  std::vector<HWND> all;
  for (HWND w = GetWindow(dialog, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) all.push_back(w);
  size_t at = 0;
  while (at < all.size() && all[at] != control) ++at;
  if (at == all.size()) return nullptr;
  size_t first = at;
  while (first > 0 && !(GetWindowLongA(all[first], GWL_STYLE) & WS_GROUP)) --first;
  size_t end = at + 1;
  while (end < all.size() && !(GetWindowLongA(all[end], GWL_STYLE) & WS_GROUP)) ++end;
  const size_t n = end - first;
  for (size_t step = 1; step < n; ++step) {
    // Wraps inside the group: for a group at 2 to 4 and at 4, the next is 2 + (4 - 2 + 1) % 3 = 2.
    // Stopping before n steps leaves out the control itself, which is returned when no other is
    // usable.
    size_t i = first + (previous ? (at - first + n - step) % n : (at - first + step) % n);
    if (IsWindowVisible(all[i]) && IsWindowEnabled(all[i])) return all[i];
  }
  return control;
}

// Returns TRUE for every message belonging to the dialog or its descendants, including those it
// merely dispatched; FALSE means the caller still has to deliver it.
BOOL IsDialogMessageA(HWND dialog, LPMSG msg) {
  if (!msg || !dialog || !IsWindow(dialog)) return FALSE;
  if (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd)) return FALSE;
  const KeyHandlingScope keys(msg->message);
  HWND focus = GetFocus();
  HWND target = msg->hwnd;
  const WORD code = Code(target, msg);
  switch (msg->message) {
    case WM_KEYDOWN:
      // Tested before the control's own wishes, so plain F1 brings help even in a control that
      // wants all keys. A negative GetKeyState means the key is down, so with Ctrl or Shift it is
      // an ordinary key.
      if (msg->wParam == VK_F1 && GetKeyState(VK_CONTROL) >= 0 && GetKeyState(VK_SHIFT) >= 0) {
        AskForHelp(dialog, focus);
        return TRUE;
      }
      if (code & DLGC_WANTALLKEYS) break;
      switch (msg->wParam) {
        case VK_TAB:
          // Leaves the inner switch, after which the key is dispatched to the control like any
          // other message.
          if (code & DLGC_WANTTAB) break;
          FocusControl(dialog, GetNextDlgTabItem(dialog, focus, GetKeyState(VK_SHIFT) < 0));
          return TRUE;
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN: {
          if (code & DLGC_WANTARROWS) break;
          HWND container = ContainerOf(dialog, focus);
          HWND next = GetNextDlgGroupItem(container, focus, msg->wParam == VK_LEFT || msg->wParam == VK_UP);
          // With no other usable control in the group the focus stays put and nothing is clicked.
          // Otherwise a radio button reached by arrow is clicked as well, so the selection follows
          // the focus.
          if (next && next != ChildOf(container, focus)) {
            FocusControl(dialog, next);
            if (Code(next, nullptr) & DLGC_RADIOBUTTON) SendMessageA(next, BM_CLICK, 0, 0);
          }
          return TRUE;
        }
        case VK_RETURN: {
          HWND f = ChildOf(dialog, focus);
          // Enter presses the focused push button if there is one; otherwise it presses the
          // default button, or IDOK if the dialog has none.
          if (f && (Code(f, nullptr) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) && IsWindowEnabled(f)) {
            PressButton(dialog, GetDlgCtrlID(f));
          } else {
            const LRESULT def = SendMessageA(dialog, DM_GETDEFID, 0, 0);
            PressButton(dialog, HIWORD(def) == DC_HASDEFID ? LOWORD(def) : IDOK);
          }
          return TRUE;
        }
        case VK_ESCAPE:
          PressButton(dialog, IDCANCEL);
          return TRUE;
        default:
          break;
      }
      break;
    case WM_CHAR:
      // A control that takes characters gets plain letters as text, so its dialog's mnemonics need
      // Alt there, which arrives as WM_SYSCHAR.
      if (code & (DLGC_WANTALLKEYS | DLGC_WANTCHARS)) break;
      // These keys act on WM_KEYDOWN, so their characters are swallowed and not tried as
      // mnemonics.
      if (msg->wParam == '\t' || msg->wParam == '\r' || msg->wParam == 0x1B) return TRUE;
      if (ActivateMnemonic(dialog, static_cast<char>(msg->wParam))) return TRUE;
      break;
    case WM_SYSCHAR:
      if (ActivateMnemonic(dialog, static_cast<char>(msg->wParam))) return TRUE;
      break;
    default:
      break;
  }
  TranslateMessage(msg);
  DispatchMessageA(msg);
  return TRUE;
}
