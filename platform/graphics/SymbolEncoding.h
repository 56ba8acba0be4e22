// The Symbol font's byte encoding, as Unicode characters, for drawing Symbol-font text with a Unicode face.
#pragma once

#include "platform/system/WinTypes.h"

// The Unicode character the Symbol font shows for a byte ('F' is capital phi, 0xC6 the empty-set sign used for bar
// diameters); 0 for the bytes the encoding leaves undefined.
char32_t SymbolToUnicode(BYTE byte);
