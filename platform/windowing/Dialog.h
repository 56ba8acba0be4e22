// The dialog manager: dialogs from templates, dialog procedures, modal loops, dialog units and keyboard navigation.
#pragma once

#include <functional>

#include "platform/system/WinTypes.h"
#include "platform/windowing/DialogStyles.h"

typedef INT_PTR(CALLBACK* DLGPROC)(HWND, UINT, WPARAM, LPARAM);

// The in-memory template headers as the program builds them; both are followed by their variable-length parts.
#pragma pack(push, 2)
struct DLGTEMPLATE {
  DWORD style;
  DWORD dwExtendedStyle;
  WORD cdit;
  short x;
  short y;
  short cx;
  short cy;
};
struct DLGITEMTEMPLATE {
  DWORD style;
  DWORD dwExtendedStyle;
  short x;
  short y;
  short cx;
  short cy;
  WORD id;
};
#pragma pack(pop)
typedef const DLGTEMPLATE* LPCDLGTEMPLATEA;
typedef LPCDLGTEMPLATEA LPCDLGTEMPLATE;

// The dialog class's window data: the result slot, the dialog procedure and one slot for the program.
#define DLGWINDOWEXTRA (DWLP_USER + (int)sizeof(void*))
#define WC_DIALOG MAKEINTATOM(0x8002)

// Creation. A template whose control cannot be created fails unless it has DS_NOFAILCREATE.
HWND CreateDialogIndirectParamA(HINSTANCE instance, LPCDLGTEMPLATEA dialogTemplate, HWND parent, DLGPROC proc,
                                LPARAM param);
HWND CreateDialogParamA(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc, LPARAM param);
// Modal: the owner is disabled while the dialog's own loop runs; returns EndDialog's result, or -1 on failure.
INT_PTR DialogBoxIndirectParamA(HINSTANCE instance, LPCDLGTEMPLATEA dialogTemplate, HWND parent, DLGPROC proc,
                                LPARAM param);
INT_PTR DialogBoxParamA(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc, LPARAM param);
BOOL EndDialog(HWND dialog, INT_PTR result);
LRESULT DefDlgProcA(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Dialog units: horizontal in quarters of the dialog font's average character width, vertical in eighths of its
// height. GetDialogBaseUnits answers for the system font.
LONG GetDialogBaseUnits();
BOOL MapDialogRect(HWND dialog, LPRECT rect);

// Items
BOOL SetDlgItemTextA(HWND dialog, int id, LPCSTR text);
UINT GetDlgItemTextA(HWND dialog, int id, LPSTR text, int size);
BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned);
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned);
BOOL CheckDlgButton(HWND dialog, int id, UINT check);
BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId);
UINT IsDlgButtonChecked(HWND dialog, int id);
LRESULT SendDlgItemMessageA(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);

// Keyboard navigation
BOOL IsDialogMessageA(HWND dialog, LPMSG msg);
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);

#define CreateDialogIndirectParam CreateDialogIndirectParamA
#define CreateDialogParam CreateDialogParamA
#define DialogBoxIndirectParam DialogBoxIndirectParamA
#define DialogBoxParam DialogBoxParamA
#define DefDlgProc DefDlgProcA
#define SetDlgItemText SetDlgItemTextA
#define GetDlgItemText GetDlgItemTextA
#define SendDlgItemMessage SendDlgItemMessageA
#define IsDialogMessage IsDialogMessageA
#define CreateDialogA(i, n, p, f) CreateDialogParamA(i, n, p, f, 0)
#define CreateDialog CreateDialogA
#define CreateDialogIndirectA(i, t, p, f) CreateDialogIndirectParamA(i, t, p, f, 0)
#define CreateDialogIndirect CreateDialogIndirectA
#define DialogBoxA(i, n, p, f) DialogBoxParamA(i, n, p, f, 0)
#define DialogBox DialogBoxA
#define DialogBoxIndirectA(i, t, p, f) DialogBoxIndirectParamA(i, t, p, f, 0)
#define DialogBoxIndirect DialogBoxIndirectA

namespace orv::platform {
// Called once a modal dialog is initialised and shown, before its loop runs (the test harness's script). When it
// returns with the dialog ended, the loop does not run. No responder: the loop runs for the person at the screen.
using ModalDialogResponder = std::function<void(HWND dialog)>;
void SetModalDialogResponder(ModalDialogResponder responder);
// True once EndDialog was called for the dialog.
bool IsDialogEnded(HWND dialog);
// The framework's first look at each message a modal dialog's loop takes (its windows' PreTranslateMessage);
// true when it took the message. The layer itself knows nothing of framework objects.
using ModalMessageFilter = bool (*)(HWND dialog, MSG* msg);
void SetModalMessageFilter(ModalMessageFilter filter);
// One message of a modal dialog's loop: the framework's filter, the dialog's keyboard, then translate and dispatch.
void HandleModalMessage(HWND dialog, MSG* msg);
// Registers the dialog class and the standard controls' classes (done on first use, again after a reset).
void RegisterDialogClasses();
}  // namespace orv::platform
