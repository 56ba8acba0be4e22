// Code page 1254 to Unicode and back where fonts meet program text: glyph look-up and font-family names.
#pragma once

#include <string>
#include <string_view>

#include "platform/system/WinTypes.h"

// The Unicode character of a code page 1254 byte; undefined bytes map to the C1 control of the same value.
char32_t FontCharToUnicode(BYTE byte);

// A font-family name from fontconfig (UTF-8) as program text; a character the code page lacks becomes '?'.
std::string FontNameFromUtf8(std::string_view utf8);

// Program text as UTF-8, for asking fontconfig about a face name.
std::string FontNameToUtf8(std::string_view text);
