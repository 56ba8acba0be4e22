// Text and numbers in the items of any window, and the empty context menu that lists fill with their own commands.
#pragma once

#include "platform/framework.h"

// Removes the leading blanks of the item's text (at most 255 characters are read); a text without them stays.
void TrimDlgItemText(HWND window, int item);
// Puts 84 blanks in front of the item's text unless it already begins with a blank.
void PadDlgItemText(HWND window, int item);
// Writes the number with the printf format, trimmed ("inf" beyond ±1e50 and for NaN); the text is set only when it
// differs from the item's current text, so writing the same value twice notifies once.
void SetDlgItemDoubleFormat(HWND window, int item, double value, const char* format);
// Reads the item's number (text that is no number reads as 0) into `value`; with keepOnZero a number within 1e-7 of
// zero leaves `value` as it was.
void ReadDlgItemNumber(HWND window, int item, double& value, bool keepOnZero);

// Loads the one-pop-up context menu into `menu` and removes its placeholder item; the caller adds its own items to
// the then empty pop-up (menu.GetSubMenu(0)) and tracks it. Returns the result of the removal.
BOOL LoadContextMenu201(CMenu& menu);
