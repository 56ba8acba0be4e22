// Upper-casing a text in place and appending string-table texts to menus.
#pragma once

#include "platform/win32.h"

// Every character by the C library's rules of the current locale; answers the last character after conversion, 0
// for an empty text.
int UpperCaseInPlace(char* text);
// The string-table text (at most 256 characters) as an enabled text item with the command id.
BOOL AppendMenuString(HMENU menu, UINT id, UINT stringId);
