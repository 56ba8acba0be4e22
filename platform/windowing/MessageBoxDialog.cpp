// The message box drawn as a dialog: the icon of its kind, the text wrapped to a readable width and a row of
// buttons with the Turkish labels of the system, the default one focused; Escape answers Cancel where there is one, and
// Ctrl+C copies the caption, the text and the buttons to the clipboard, as the system's box does.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/graphics/Font.h"
#include "platform/graphics/Gdi.h"
#include "platform/graphics/TextDraw.h"
#include "platform/system/Resources.h"
#include "platform/windowing/Clipboard.h"
#include "platform/windowing/Dialog.h"
#include "platform/windowing/GlobalMemory.h"
#include "platform/windowing/Message.h"
#include "platform/windowing/MessageBox.h"
#include "platform/windowing/Window.h"
#include "platform/windowing/WindowActivation.h"
#include "platform/windowing/WindowRects.h"

namespace orv::platform {
namespace {

// Layout in pixels of the message-box font: margins, the icon, the widest a line of text may run, and the buttons.
const int kMargin = 12;
const int kIconSize = 32;
const int kMaxTextWidth = 420;
const int kButtonWidth = 75;
const int kButtonHeight = 23;
const int kButtonGap = 6;
const int kButtonsAbove = 14;  // between the text (or icon) and the buttons
const int kTextId = 0xFFFF;
const int kIconId = 20;

struct Box {
  std::string text;
  std::string caption;
  UINT type = 0;
};

const char* Label(int id) {
  switch (id) {
    case IDOK:
      return "Tamam";
    case IDCANCEL:
      return "İptal";
    case IDABORT:
      return "&Durdur";
    case IDRETRY:
      return "&Yeniden Dene";
    case IDIGNORE:
      return "Y&oksay";
    case IDYES:
      return "&Evet";
    case IDNO:
      return "&Hayır";
    case IDTRYAGAIN:
      return "&Yeniden Dene";
    case IDCONTINUE:
      return "&Devam";
    default:
      return "";
  }
}

LPCSTR IconOf(UINT type) {
  switch (type & MB_ICONMASK) {
    case MB_ICONHAND:
      return IDI_HAND;
    case MB_ICONQUESTION:
      return IDI_QUESTION;
    case MB_ICONEXCLAMATION:
      return IDI_EXCLAMATION;
    case MB_ICONASTERISK:
      return IDI_ASTERISK;
    default:
      return nullptr;
  }
}

bool HasButton(UINT type, int id) {
  int count = 0;
  const int* buttons = MessageBoxButtons(type, &count);
  return std::find(buttons, buttons + count, id) != buttons + count;
}

// The buttons' own window procedure, behind the one that takes Ctrl+C to the box (the focus is always on a button).
WNDPROC g_buttonProc = nullptr;

LRESULT CALLBACK CopyingButtonProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam) {
  // Ctrl+C types the control character 3.
  if (message == WM_CHAR && wParam == 3) {
    SendMessageA(GetParent(button), WM_COPY, 0, 0);
    return 0;
  }
  return CallWindowProcA(g_buttonProc, button, message, wParam, lParam);
}

// The box's caption, text and buttons as text on the clipboard, laid out as the system lays them out there.
void CopyToClipboard(HWND dialog) {
  const auto textOf = [](HWND window) {
    char text[4096] = {};
    GetWindowTextA(window, text, sizeof text);
    return std::string(text);
  };
  const std::string rule = "---------------------------\r\n";
  std::string copied = rule + textOf(dialog) + "\r\n" + rule + textOf(GetDlgItem(dialog, kTextId)) + "\r\n" + rule;
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    char cls[16] = {};
    GetClassNameA(child, cls, sizeof cls);
    if (std::strcmp(cls, "Button") != 0) continue;
    std::string label = textOf(child);
    label.erase(std::remove(label.begin(), label.end(), '&'), label.end());
    copied += label + "   ";
  }
  copied += "\r\n" + rule;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, copied.size() + 1);
  if (!block) return;
  std::memcpy(GlobalLock(block), copied.c_str(), copied.size() + 1);
  GlobalUnlock(block);
  if (!OpenClipboard(dialog)) {
    GlobalFree(block);
    return;
  }
  EmptyClipboard();
  if (!SetClipboardData(CF_TEXT, block)) GlobalFree(block);
  CloseClipboard();
}

HWND Child(HWND dialog, const char* cls, const char* text, DWORD style, int id, const RECT& r) {
  HWND w =
      CreateWindowExA(0, cls, text, style | WS_CHILD | WS_VISIBLE, r.left, r.top, r.right - r.left, r.bottom - r.top,
                      dialog, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
  if (w) SendMessageA(w, WM_SETFONT, static_cast<WPARAM>(SendMessageA(dialog, WM_GETFONT, 0, 0)), FALSE);
  return w;
}

void Build(HWND dialog, const Box& box) {
  SetWindowTextA(dialog, box.caption.c_str());
  SetWindowLongPtrA(dialog, DWLP_USER, static_cast<LONG_PTR>(box.type));
  HFONT font = reinterpret_cast<HFONT>(SendMessageA(dialog, WM_GETFONT, 0, 0));

  // The text's wrapped size.
  HDC dc = GetDC(dialog);
  HGDIOBJ old = SelectObject(dc, font);
  // Lines as they are when the widest fits; wrapped at the widest a line may run otherwise.
  RECT text{0, 0, kMaxTextWidth, 0};
  DrawTextA(dc, box.text.c_str(), static_cast<int>(box.text.size()), &text, DT_CALCRECT | DT_EXPANDTABS | DT_NOPREFIX);
  if (text.right > kMaxTextWidth) {
    text = RECT{0, 0, kMaxTextWidth, 0};
    DrawTextA(dc, box.text.c_str(), static_cast<int>(box.text.size()), &text,
              DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
  }
  SelectObject(dc, old);
  ReleaseDC(dialog, dc);
  const int textWidth = std::max(1, static_cast<int>(text.right));
  const int textHeight = std::max(1, static_cast<int>(text.bottom));

  LPCSTR iconName = IconOf(box.type);
  int left = kMargin;
  int contentBottom = kMargin + textHeight;
  int textTop = kMargin;
  if (iconName) {
    const RECT iconRect{kMargin, kMargin, kMargin + kIconSize, kMargin + kIconSize};
    HWND icon = Child(dialog, "Static", "", SS_ICON, kIconId, iconRect);
    SendMessageA(icon, STM_SETICON, reinterpret_cast<WPARAM>(LoadIconA(nullptr, iconName)), 0);
    left = iconRect.right + kMargin;
    // A short text sits level with the middle of the icon.
    if (textHeight < kIconSize) textTop = kMargin + (kIconSize - textHeight) / 2;
    contentBottom = std::max(iconRect.bottom, textTop + textHeight);
  }
  const RECT textRect{left, textTop, left + textWidth, textTop + textHeight};
  Child(dialog, "Static", box.text.c_str(), ((box.type & MB_RIGHT) ? SS_RIGHT : SS_LEFT) | SS_NOPREFIX | WS_GROUP,
        kTextId, textRect);

  int count = 0;
  const int* buttons = MessageBoxButtons(box.type, &count);
  const int buttonsWidth = count * kButtonWidth + (count - 1) * kButtonGap;
  const int clientWidth = std::max(textRect.right + kMargin, buttonsWidth + 2 * kMargin);
  const int buttonsTop = contentBottom + kButtonsAbove;
  const int clientHeight = buttonsTop + kButtonHeight + kMargin;
  int defaultIndex = static_cast<int>((box.type & MB_DEFMASK) >> 8);
  if (defaultIndex >= count) defaultIndex = 0;
  int x = (clientWidth - buttonsWidth) / 2;
  HWND focus = nullptr;
  for (int i = 0; i < count; ++i) {
    const bool isDefault = i == defaultIndex;
    const RECT r{x, buttonsTop, x + kButtonWidth, buttonsTop + kButtonHeight};
    HWND button =
        Child(dialog, "Button", Label(buttons[i]),
              (isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | WS_TABSTOP | (i == 0 ? WS_GROUP : 0), buttons[i], r);
    if (isDefault) focus = button;
    const auto own = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(button, GWLP_WNDPROC,
                                                                reinterpret_cast<LONG_PTR>(&CopyingButtonProc)));
    if (own != &CopyingButtonProc) g_buttonProc = own;
    x += kButtonWidth + kButtonGap;
  }
  SendMessageA(dialog, DM_SETDEFID, static_cast<WPARAM>(buttons[defaultIndex]), 0);

  // The frame round the client size, centred on the owner (or the work area).
  RECT frame{0, 0, clientWidth, clientHeight};
  AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongA(dialog, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongA(dialog, GWL_EXSTYLE)));
  const int width = frame.right - frame.left, height = frame.bottom - frame.top;
  RECT around = WorkArea();
  HWND owner = GetWindow(dialog, GW_OWNER);
  if (owner && IsWindowVisible(owner)) GetWindowRect(owner, &around);
  const int ownerX = around.left + (around.right - around.left - width) / 2;
  const int ownerY = around.top + (around.bottom - around.top - height) / 2;
  SetWindowPos(dialog, nullptr, std::max(0, ownerX), std::max(0, ownerY), width, height, SWP_NOZORDER | SWP_NOACTIVATE);
  if (focus) SendMessageA(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(focus), TRUE);
}

INT_PTR CALLBACK MessageBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      Build(dialog, *reinterpret_cast<const Box*>(lParam));
      return FALSE;  // the default button has the focus already
    case WM_COPY:
      CopyToClipboard(dialog);
      return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      const UINT type = static_cast<UINT>(GetWindowLongPtrA(dialog, DWLP_USER));
      if (id == IDCANCEL && !HasButton(type, IDCANCEL)) {
        // Escape and the close box answer a box that only informs; a question needs its answer.
        if ((type & MB_TYPEMASK) == MB_OK)
          EndDialog(dialog, IDOK);
        else
          MessageBeep(0xFFFFFFFF);
        return TRUE;
      }
      if (HasButton(type, id)) EndDialog(dialog, id);
      return TRUE;
    }
    default:
      return FALSE;
  }
}

// The dialog's frame and font; the controls come at WM_INITDIALOG once the text is measured.
std::vector<DWORD> Template() {
  std::vector<BYTE> bytes;
  auto word = [&](WORD w) {
    bytes.push_back(static_cast<BYTE>(w));
    bytes.push_back(static_cast<BYTE>(w >> 8));
  };
  auto dword = [&](DWORD d) {
    word(static_cast<WORD>(d));
    word(static_cast<WORD>(d >> 16));
  };
  auto text = [&](const char* s) {
    for (; *s; ++s) word(static_cast<unsigned char>(*s));  // ASCII only: the face name
    word(0);
  };
  // An extended template: version 1, signature 0xFFFF, help id, extended style, style, no items, a zero rectangle,
  // no menu, the dialog class, an empty title, then the font: 8 points, normal weight, upright, Turkish charset.
  word(1);
  word(0xFFFF);
  dword(0);
  dword(0);
  dword(DS_SETFONT | DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU);
  word(0);
  for (int i = 0; i < 4; ++i) word(0);
  word(0);
  word(0);
  word(0);
  word(8);
  word(FW_NORMAL);
  bytes.push_back(0);
  bytes.push_back(162);
  text("MS Sans Serif");
  std::vector<DWORD> aligned((bytes.size() + 3) / 4, 0);
  std::memcpy(aligned.data(), bytes.data(), bytes.size());
  return aligned;
}

}  // namespace

HWND CreateMessageBoxDialog(HWND owner, const std::string& text, const std::string& caption, UINT type) {
  const std::vector<DWORD> t = Template();
  Box box{text, caption, type};
  HWND dialog = CreateDialogIndirectParamA(nullptr, reinterpret_cast<LPCDLGTEMPLATEA>(t.data()), owner, MessageBoxProc,
                                           reinterpret_cast<LPARAM>(&box));
  if (dialog) ShowWindow(dialog, SW_SHOWNORMAL);
  return dialog;
}

int RunMessageBoxDialog(HWND owner, const std::string& text, const std::string& caption, UINT type) {
  const std::vector<DWORD> t = Template();
  Box box{text, caption, type};
  MessageBeep(type & MB_ICONMASK);
  const INT_PTR result = DialogBoxIndirectParamA(nullptr, reinterpret_cast<LPCDLGTEMPLATEA>(t.data()), owner,
                                                 MessageBoxProc, reinterpret_cast<LPARAM>(&box));
  // A box that could not be made, or was closed without an answer, gives the answer that starts nothing.
  if (result <= 0 || !HasButton(type, static_cast<int>(result))) return SafeMessageBoxAnswer(type);
  return static_cast<int>(result);
}

}  // namespace orv::platform
