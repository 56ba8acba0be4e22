// Code page 1254 to Unicode and back where fonts meet program text: glyph look-up and font-family names.
#include "platform/graphics/FontCodePage.h"

namespace {

// Code page 1254 from 0x80 to 0x9F (the Windows additions: quotes, dashes, the euro sign); 0 marks the bytes the
// code page leaves undefined, which map to the C1 control of the same value.
const char16_t kCp1254From80[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0,      0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0,      0x0178,
};

// The six Turkish letters where code page 1254 departs from Latin-1 above 0x9F: G breve, I dot, S cedilla and their
// lower-case forms (dotless i for 0xFD).
struct TurkishLetter {
  unsigned char byte;
  char16_t unicode;
};
const TurkishLetter kTurkishLetters[] = {
    {0xD0, 0x011E}, {0xDD, 0x0130}, {0xDE, 0x015E}, {0xF0, 0x011F}, {0xFD, 0x0131}, {0xFE, 0x015F},
};

void AppendUtf8(std::string* out, char32_t ch) {
  if (ch < 0x80) {
    out->push_back(static_cast<char>(ch));
  } else if (ch < 0x800) {
    out->push_back(static_cast<char>(0xC0 | (ch >> 6)));
    out->push_back(static_cast<char>(0x80 | (ch & 0x3F)));
  } else if (ch < 0x10000) {
    out->push_back(static_cast<char>(0xE0 | (ch >> 12)));
    out->push_back(static_cast<char>(0x80 | ((ch >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (ch & 0x3F)));
  } else {
    out->push_back(static_cast<char>(0xF0 | (ch >> 18)));
    out->push_back(static_cast<char>(0x80 | ((ch >> 12) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | ((ch >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (ch & 0x3F)));
  }
}

}  // namespace

char32_t FontCharToUnicode(BYTE byte) {
  if (byte >= 0x80 && byte < 0xA0) {
    char16_t u = kCp1254From80[byte - 0x80];
    return u != 0 ? u : byte;
  }
  for (const TurkishLetter& letter : kTurkishLetters) {
    if (letter.byte == byte) return letter.unicode;
  }
  return byte;
}

std::string FontNameFromUtf8(std::string_view utf8) {
  std::string out;
  size_t i = 0;
  while (i < utf8.size()) {
    unsigned char lead = static_cast<unsigned char>(utf8[i]);
    char32_t ch = 0;
    size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + length > utf8.size()) {
      out.push_back('?');
      ++i;
      continue;
    }
    ch = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) ch = (ch << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    i += length;
    char byte = '?';
    for (int b = 0; b < 256; ++b) {
      if (FontCharToUnicode(static_cast<BYTE>(b)) == ch && (b < 0x80 || b >= 0xA0 || kCp1254From80[b - 0x80])) {
        byte = static_cast<char>(b);
        break;
      }
    }
    out.push_back(byte);
  }
  return out;
}

std::string FontNameToUtf8(std::string_view text) {
  std::string out;
  for (char c : text) AppendUtf8(&out, FontCharToUnicode(static_cast<BYTE>(c)));
  return out;
}
