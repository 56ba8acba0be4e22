// Numbers, texts, check flags, focus and scroll-bar steps in the items of a dialog or property page.
#pragma once

#include "platform/framework.h"

// Each takes the dialog or page window first.

// Reads the item's number (text that is no number reads as 0); with keepSmall set, a number within 1e-7 of zero
// leaves `value` as it was.
void GetDlgItemDouble(CWnd* dialog, int item, double& value, BYTE keepSmall);
// Writes the number "%10.10f" trimmed ("2.5", "3", "inf" beyond ±1e50 and for NaN); an unchanged text is not set
// again. Returns 0.
int SetDlgItemDouble(CWnd* dialog, int item, double value);
// The signed integer of the item's text, held within 32 bits; `fallback` for a text that is no number.
int GetDlgItemIntOr(CWnd* dialog, int item, int fallback);
// The same with the caller's format.
void SetDlgItemDoubleFmt(CWnd* dialog, int item, double value, const char* format);
// Data exchange of a check box with a one-byte flag.
void DDXCheckByte(CDataExchange* exchange, int item, BYTE& flag);
// Sets the item's text to a string-table text (empty when the id has none).
void SetDlgItemTextRes(CWnd* dialog, int item, UINT stringId);
// Enables or disables the item; nothing happens when there is no such item.
void EnableDlgItem(CWnd* dialog, int item, BYTE enable);
// Sets the item's text. Returns 0.
int SetDlgItemString(CWnd* dialog, int item, const char* text);
// Gives the item the focus when it exists.
void FocusDlgItem(CWnd* dialog, int item);
// Where a value the dialog refuses goes back to be put right, as a failed data exchange leaves it: the item takes the
// focus with its whole text selected, through its dialog's keyboard handling, so that the dialog keeps it when it is
// activated again; a page of a property sheet comes to the front first.
void FocusRefusedItem(CWnd* dialog, int item);

// The WM_VSCROLL and WM_HSCROLL handlers of dialogs with scroll-bar controls: after the framework's default
// handling, a scroll-bar control (never the window's own bars) steps by 1 a line and 10 a page, or follows the
// dragged thumb, clamped to its range. The dialog reads the position from the control when it needs it.
void OnVScrollStep(CWnd* dialog, UINT code, UINT position, CScrollBar* bar);
void OnHScrollStep(CWnd* dialog, UINT code, UINT position, CScrollBar* bar);
