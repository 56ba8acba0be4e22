// Code page 1254 tables of our own and the UTF-8 conversions built on them.
#include "platform/system/CodePage.h"

namespace {

// Bytes 0x80-0x9F of code page 1254 as Windows defines them; the undefined ones are their own C1 controls.
// 0xA0-0xFF are ISO 8859-1 except six Turkish letters (kTurkishHigh).
const char16_t kHigh80[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x008E, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x009E, 0x0178,  // 98-9F
};

// Where code page 1254 departs from ISO 8859-1: G with breve, I with dot, S with cedilla and their small forms.
struct TurkishLetter {
  unsigned char byte;
  char16_t unicode;
};
const TurkishLetter kTurkishHigh[6] = {
    {0xD0, 0x011E}, {0xDD, 0x0130}, {0xDE, 0x015E}, {0xF0, 0x011F}, {0xFD, 0x0131}, {0xFE, 0x015F},
};

}  // namespace

char32_t Cp1254ToUnicode(unsigned char byte) {
  if (byte < 0x80) return byte;
  if (byte < 0xA0) return kHigh80[byte - 0x80];
  for (const TurkishLetter& t : kTurkishHigh) {
    if (t.byte == byte) return t.unicode;
  }
  return byte;
}

bool UnicodeToCp1254(char32_t ch, unsigned char* byte) {
  if (ch < 0x80) {
    *byte = static_cast<unsigned char>(ch);
    return true;
  }
  for (int i = 0; i < 32; ++i) {
    if (kHigh80[i] == ch) {
      *byte = static_cast<unsigned char>(0x80 + i);
      return true;
    }
  }
  for (const TurkishLetter& t : kTurkishHigh) {
    if (t.unicode == ch) {
      *byte = t.byte;
      return true;
    }
  }
  if (ch >= 0xA0 && ch <= 0xFF) {
    // The six Latin-1 letters replaced by Turkish ones (Ð, Ý, Þ, ð, ý, þ) have no byte here.
    for (const TurkishLetter& t : kTurkishHigh) {
      if (t.byte == ch) return false;
    }
    *byte = static_cast<unsigned char>(ch);
    return true;
  }
  return false;
}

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

char32_t DecodeUtf8(std::string_view text, size_t* pos) {
  const unsigned char lead = static_cast<unsigned char>(text[*pos]);
  int extra;
  char32_t ch;
  char32_t minimum;
  if (lead < 0x80) {
    ++*pos;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    ch = lead & 0x1F;
    minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    ch = lead & 0x0F;
    minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    ch = lead & 0x07;
    minimum = 0x10000;
  } else {
    ++*pos;
    return 0xFFFD;
  }
  if (text.size() - *pos <= static_cast<size_t>(extra)) {
    ++*pos;
    return 0xFFFD;
  }
  for (int i = 1; i <= extra; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[*pos + i]);
    if ((c & 0xC0) != 0x80) {
      ++*pos;
      return 0xFFFD;
    }
    ch = (ch << 6) | (c & 0x3F);
  }
  // Overlong forms, surrogates and values past U+10FFFF are not characters.
  if (ch < minimum || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) {
    ++*pos;
    return 0xFFFD;
  }
  *pos += extra + 1;
  return ch;
}

std::string Cp1254ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 4);
  for (char c : text) AppendUtf8(&out, Cp1254ToUnicode(static_cast<unsigned char>(c)));
  return out;
}

std::string Utf8ToCp1254(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  size_t pos = 0;
  while (pos < utf8.size()) {
    unsigned char byte;
    if (!UnicodeToCp1254(DecodeUtf8(utf8, &pos), &byte)) byte = '?';
    out.push_back(static_cast<char>(byte));
  }
  return out;
}

bool Utf8ToCp1254Exact(std::string_view utf8, std::string* out) {
  out->clear();
  size_t pos = 0;
  while (pos < utf8.size()) {
    unsigned char byte;
    const char32_t ch = DecodeUtf8(utf8, &pos);
    if (ch == 0xFFFD || !UnicodeToCp1254(ch, &byte)) return false;
    out->push_back(static_cast<char>(byte));
  }
  return true;
}
