// The tab control ("SysTabControl32"): its messages, notifications, styles and item records with their Windows
// values. One row of tabs; TCS_MULTILINE, TCS_BUTTONS, image lists and tool tips are accepted and not shown.
#pragma once

#include "platform/system/WinTypes.h"
#include "platform/windowing/Message.h"
#include "platform/windowing/WinMessages.h"

// Lets callers create a tab control and talk to it by messages. A caller fills a TCITEMA, names
// the valid fields in its mask and sends it, directly or through a TabCtrl_ helper that wraps
// SendMessageA; the window procedure in TabControl.cpp answers. User selections come back to the
// parent as WM_NOTIFY with a TCN_ code. Of the styles, TCS_FOCUSONBUTTONDOWN is the one that
// procedure reads.
#define WC_TABCONTROLA "SysTabControl32"
#define WC_TABCONTROL WC_TABCONTROLA

// Styles
#define TCS_SCROLLOPPOSITE 0x0001
#define TCS_BOTTOM 0x0002
// The same bit as TCS_BOTTOM; on Windows TCS_VERTICAL decides which of the two it means.
#define TCS_RIGHT 0x0002
#define TCS_MULTISELECT 0x0004
#define TCS_FLATBUTTONS 0x0008
#define TCS_FORCEICONLEFT 0x0010
#define TCS_FORCELABELLEFT 0x0020
#define TCS_HOTTRACK 0x0040
#define TCS_VERTICAL 0x0080
// The styles with value 0 name defaults. They cannot be tested with &, only by the absence of
// their opposite.
#define TCS_TABS 0x0000
#define TCS_BUTTONS 0x0100
#define TCS_SINGLELINE 0x0000
#define TCS_MULTILINE 0x0200
#define TCS_RIGHTJUSTIFY 0x0000
#define TCS_FIXEDWIDTH 0x0400
#define TCS_RAGGEDRIGHT 0x0800
#define TCS_FOCUSONBUTTONDOWN 0x1000
#define TCS_OWNERDRAWFIXED 0x2000
#define TCS_TOOLTIPS 0x4000
#define TCS_FOCUSNEVER 0x8000

// Messages: TCM_FIRST is 0x1300.
#define TCM_FIRST 0x1300
#define TCM_GETIMAGELIST (TCM_FIRST + 2)
#define TCM_SETIMAGELIST (TCM_FIRST + 3)
#define TCM_GETITEMCOUNT (TCM_FIRST + 4)
#define TCM_GETITEMA (TCM_FIRST + 5)
#define TCM_SETITEMA (TCM_FIRST + 6)
#define TCM_INSERTITEMA (TCM_FIRST + 7)
#define TCM_DELETEITEM (TCM_FIRST + 8)
#define TCM_DELETEALLITEMS (TCM_FIRST + 9)
#define TCM_GETITEMRECT (TCM_FIRST + 10)
#define TCM_GETCURSEL (TCM_FIRST + 11)
#define TCM_SETCURSEL (TCM_FIRST + 12)
#define TCM_HITTEST (TCM_FIRST + 13)
#define TCM_SETITEMEXTRA (TCM_FIRST + 14)
#define TCM_ADJUSTRECT (TCM_FIRST + 40)
#define TCM_SETITEMSIZE (TCM_FIRST + 41)
#define TCM_REMOVEIMAGE (TCM_FIRST + 42)
#define TCM_SETPADDING (TCM_FIRST + 43)
#define TCM_GETROWCOUNT (TCM_FIRST + 44)
#define TCM_GETTOOLTIPS (TCM_FIRST + 45)
#define TCM_SETTOOLTIPS (TCM_FIRST + 46)
#define TCM_GETCURFOCUS (TCM_FIRST + 47)
#define TCM_SETCURFOCUS (TCM_FIRST + 48)
#define TCM_GETITEM TCM_GETITEMA
#define TCM_SETITEM TCM_SETITEMA
#define TCM_INSERTITEM TCM_INSERTITEMA

// Notifications (WM_NOTIFY codes, counted down from TCN_FIRST = -550). TCN_SELCHANGING's result TRUE keeps the
// current tab.
#define TCN_FIRST (0U - 550U)
#define TCN_KEYDOWN (TCN_FIRST - 0)
// The subtraction is unsigned and wraps, so this is 4294966745, the 32-bit form of -551. It
// matches the unsigned code field of NMHDR.
#define TCN_SELCHANGE (TCN_FIRST - 1)
#define TCN_SELCHANGING (TCN_FIRST - 2)

// Item fields
#define TCIF_TEXT 0x0001
#define TCIF_IMAGE 0x0002
#define TCIF_RTLREADING 0x0004
#define TCIF_PARAM 0x0008
#define TCIF_STATE 0x0010
#define TCIS_BUTTONPRESSED 0x0001
#define TCIS_HIGHLIGHTED 0x0002

// The mask says which fields count in either direction. When reading, pszText must point to the
// caller's buffer and cchTextMax gives its size with the terminator; when writing, pszText is a
// terminated string and cchTextMax is not used.
struct TCITEMA {
  UINT mask;
  DWORD dwState;
  // Limits the state bits returned by a read and the ones replaced by a write.
  DWORD dwStateMask;
  LPSTR pszText;
  int cchTextMax;
  int iImage;
  LPARAM lParam;
};
typedef TCITEMA TCITEM;
typedef TCITEMA* LPTCITEMA;
typedef LPTCITEMA LPTCITEM;
typedef TCITEMA TC_ITEM;

// Hit testing
#define TCHT_NOWHERE 0x0001
#define TCHT_ONITEMICON 0x0002
#define TCHT_ONITEMLABEL 0x0004
#define TCHT_ONITEM (TCHT_ONITEMICON | TCHT_ONITEMLABEL)
// The caller fills pt in client co-ordinates; the control fills flags and returns the tab's index
// or -1.
struct TCHITTESTINFO {
  POINT pt;
  UINT flags;
};
typedef TCHITTESTINFO* LPTCHITTESTINFO;

struct NMTCKEYDOWN {
  NMHDR hdr;
  WORD wVKey;
  UINT flags;
};

inline int TabCtrl_GetItemCount(HWND tab) { return static_cast<int>(SendMessageA(tab, TCM_GETITEMCOUNT, 0, 0)); }
inline int TabCtrl_GetCurSel(HWND tab) { return static_cast<int>(SendMessageA(tab, TCM_GETCURSEL, 0, 0)); }
// Returns the previous selection, or -1, and sends the parent no notification.
inline int TabCtrl_SetCurSel(HWND tab, int item) {
  return static_cast<int>(SendMessageA(tab, TCM_SETCURSEL, static_cast<WPARAM>(item), 0));
}
// Returns the index actually used: a position past the end appends, a negative one fails with -1.
inline int TabCtrl_InsertItem(HWND tab, int at, const TCITEMA* item) {
  return static_cast<int>(SendMessageA(tab, TCM_INSERTITEMA, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(item)));
}
// Tabs after the deleted one move down by one index.
inline BOOL TabCtrl_DeleteItem(HWND tab, int item) {
  return static_cast<BOOL>(SendMessageA(tab, TCM_DELETEITEM, static_cast<WPARAM>(item), 0));
}
// Changes rect in place: TRUE turns a display area into the window rectangle around it, FALSE does
// the reverse.
inline void TabCtrl_AdjustRect(HWND tab, BOOL larger, RECT* rect) {
  SendMessageA(tab, TCM_ADJUSTRECT, static_cast<WPARAM>(larger), reinterpret_cast<LPARAM>(rect));
}
// On a bad index the result is FALSE and rect is left as it was.
inline BOOL TabCtrl_GetItemRect(HWND tab, int item, RECT* rect) {
  return static_cast<BOOL>(
      SendMessageA(tab, TCM_GETITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(rect)));
}
