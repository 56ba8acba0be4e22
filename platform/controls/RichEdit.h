// The rich edit control: class names, messages, event masks, notifications and records with their Windows values.
// Built on the edit control; it keeps one character format for its whole text (no runs), which is all the program
// asks of it.
#pragma once

#include "platform/controls/CommonControls.h"
#include "platform/graphics/Font.h"
#include "platform/system/WinTypes.h"
#include "platform/windowing/WinMessages.h"

#define EM_CANPASTE (WM_USER + 50)
#define EM_EXGETSEL (WM_USER + 52)
#define EM_EXLIMITTEXT (WM_USER + 53)
#define EM_EXLINEFROMCHAR (WM_USER + 54)
#define EM_EXSETSEL (WM_USER + 55)
#define EM_GETCHARFORMAT (WM_USER + 58)
#define EM_GETEVENTMASK (WM_USER + 59)
#define EM_GETSELTEXT (WM_USER + 62)
#define EM_HIDESELECTION (WM_USER + 63)
#define EM_SETBKGNDCOLOR (WM_USER + 67)
#define EM_SETCHARFORMAT (WM_USER + 68)
#define EM_SETEVENTMASK (WM_USER + 69)
#define EM_GETTEXTRANGE (WM_USER + 75)

// Event mask: which notifications the parent gets (EN_SETFOCUS, EN_KILLFOCUS and EN_MAXTEXT always come).
#define ENM_NONE 0x00000000
#define ENM_CHANGE 0x00000001
#define ENM_UPDATE 0x00000002
#define ENM_KEYEVENTS 0x00010000
#define ENM_MOUSEEVENTS 0x00020000

// WM_NOTIFY codes
#define EN_MSGFILTER 0x0700

// Character format: dwMask says which fields count, dwEffects holds the CFE_* bits, yHeight is in twips.
#define CFM_BOLD 0x00000001
#define CFM_ITALIC 0x00000002
#define CFM_UNDERLINE 0x00000004
#define CFM_STRIKEOUT 0x00000008
#define CFM_PROTECTED 0x00000010
#define CFM_CHARSET 0x08000000
#define CFM_OFFSET 0x10000000
#define CFM_FACE 0x20000000
#define CFM_COLOR 0x40000000
#define CFM_SIZE 0x80000000
#define CFE_BOLD 0x0001
#define CFE_ITALIC 0x0002
#define CFE_UNDERLINE 0x0004
#define CFE_STRIKEOUT 0x0008
#define CFE_PROTECTED 0x0010
#define CFE_AUTOCOLOR 0x40000000
// EM_SETCHARFORMAT targets
#define SCF_DEFAULT 0x0000
#define SCF_SELECTION 0x0001
#define SCF_WORD 0x0002
#define SCF_ALL 0x0004

struct CHARFORMATA {
  UINT cbSize;
  DWORD dwMask;
  DWORD dwEffects;
  LONG yHeight;
  LONG yOffset;
  COLORREF crTextColor;
  BYTE bCharSet;
  BYTE bPitchAndFamily;
  char szFaceName[LF_FACESIZE];
};
typedef CHARFORMATA CHARFORMAT;

struct CHARRANGE {
  LONG cpMin;
  LONG cpMax;  // -1: to the end
};

struct TEXTRANGEA {
  CHARRANGE chrg;
  LPSTR lpstrText;  // room for the range and a terminator
};
typedef TEXTRANGEA TEXTRANGE;

// EN_MSGFILTER: a key (ENM_KEYEVENTS) or mouse (ENM_MOUSEEVENTS) message about to be handled. The parent may change
// it, or answer non-zero to have it dropped.
struct MSGFILTER {
  NMHDR nmhdr;
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
};
