// Code page 1254 (Windows Turkish) to Unicode and back, and UTF-8 conversion for the platform's edges.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/system/WinTypes.h"

#define CP_ACP 0
#define CP_OEMCP 1
#define CP_UTF8 65001

// The Unicode character of a code page 1254 byte. Bytes the code page leaves undefined (0x81, 0x8D-0x90, 0x9D,
// 0x9E) map to the C1 control of the same value, as Windows maps them.
char32_t Cp1254ToUnicode(unsigned char byte);

// The code page 1254 byte of a Unicode character; false when the code page has no such character.
bool UnicodeToCp1254(char32_t ch, unsigned char* byte);

// Program text (code page 1254) as UTF-8.
std::string Cp1254ToUtf8(std::string_view text);

// UTF-8 as program text; a character the code page lacks, and a malformed UTF-8 sequence, become '?'.
std::string Utf8ToCp1254(std::string_view utf8);

// As Utf8ToCp1254, but false (and `out` left incomplete) when any character does not convert exactly. File names use
// it to tell names the program can address from names it cannot.
bool Utf8ToCp1254Exact(std::string_view utf8, std::string* out);

// Appends one Unicode character to a UTF-8 string.
void AppendUtf8(std::string* out, char32_t ch);

// Decodes the UTF-8 character at text[*pos], moving *pos past it; a malformed sequence gives U+FFFD and moves one
// byte.
char32_t DecodeUtf8(std::string_view text, size_t* pos);
