// Code page 1254 to Unicode and back where fonts meet program text: glyph look-up and font-family names.
#include "platform/graphics/FontCodePage.h"

#include "platform/system/CodePage.h"

char32_t FontCharToUnicode(BYTE byte) { return Cp1254ToUnicode(byte); }

std::string FontNameFromUtf8(std::string_view utf8) { return Utf8ToCp1254(utf8); }

std::string FontNameToUtf8(std::string_view text) { return Cp1254ToUtf8(text); }
