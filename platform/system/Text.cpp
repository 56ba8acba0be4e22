// Code page 1254 casing, character classes and Turkish collation; the lstr family; C-locale number helpers.
#include "platform/system/Text.h"

#include <locale.h>
#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/system/LastError.h"

// Casing and classes

unsigned char CharUpper1254(unsigned char c) {
  if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 0x20);
  switch (c) {
    case 0x9A:
      return 0x8A;  // š
    case 0x9C:
      return 0x8C;  // œ
    case 0xFF:
      return 0x9F;  // ÿ
    case 0xFD:
      return 'I';  // dotless ı: the default table gives plain I
    case 0xF7:
      return c;  // division sign
    default:
      break;
  }
  if (c >= 0xE0 && c <= 0xFE) return static_cast<unsigned char>(c - 0x20);  // à-þ range incl. ğ, ş
  return c;  // ß, µ, ƒ, ª, º have no capital in the code page
}

unsigned char CharLower1254(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 0x20);
  switch (c) {
    case 0x8A:
      return 0x9A;
    case 0x8C:
      return 0x9C;
    case 0x9F:
      return 0xFF;
    case 0xDD:
      return 'i';  // İ: the default table gives plain i
    case 0xD7:
      return c;  // multiplication sign
    default:
      break;
  }
  if (c >= 0xC0 && c <= 0xDE) return static_cast<unsigned char>(c + 0x20);
  return c;
}

namespace {

bool IsUpper1254(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || c == 0x8A || c == 0x8C || c == 0x9F || (c >= 0xC0 && c <= 0xDE && c != 0xD7);
}

bool IsLower1254(unsigned char c) {
  return (c >= 'a' && c <= 'z') || c == 0x83 || c == 0x9A || c == 0x9C || c == 0xB5 || (c >= 0xDF && c != 0xF7);
}

bool IsAlpha1254(unsigned char c) { return IsUpper1254(c) || IsLower1254(c) || c == 0xAA || c == 0xBA; }

bool IsSingleCharacter(LPCSTR text) { return (reinterpret_cast<uintptr_t>(text) >> 16) == 0; }

LPSTR MapText(LPSTR text, unsigned char (*map)(unsigned char)) {
  if (IsSingleCharacter(text)) {
    const auto c = static_cast<unsigned char>(reinterpret_cast<uintptr_t>(text) & 0xFF);
    return reinterpret_cast<LPSTR>(static_cast<uintptr_t>(map(c)));
  }
  for (char* p = text; *p; ++p) *p = static_cast<char>(map(static_cast<unsigned char>(*p)));
  return text;
}

}  // namespace

LPSTR CharUpperA(LPSTR text) { return MapText(text, CharUpper1254); }
LPSTR CharLowerA(LPSTR text) { return MapText(text, CharLower1254); }

DWORD CharUpperBuffA(LPSTR text, DWORD length) {
  if (!text) return 0;
  for (DWORD i = 0; i < length; ++i) text[i] = static_cast<char>(CharUpper1254(static_cast<unsigned char>(text[i])));
  return length;
}

DWORD CharLowerBuffA(LPSTR text, DWORD length) {
  if (!text) return 0;
  for (DWORD i = 0; i < length; ++i) text[i] = static_cast<char>(CharLower1254(static_cast<unsigned char>(text[i])));
  return length;
}

BOOL IsCharAlphaA(CHAR ch) { return IsAlpha1254(static_cast<unsigned char>(ch)); }
BOOL IsCharAlphaNumericA(CHAR ch) {
  const auto c = static_cast<unsigned char>(ch);
  return IsAlpha1254(c) || (c >= '0' && c <= '9');
}
BOOL IsCharUpperA(CHAR ch) { return IsUpper1254(static_cast<unsigned char>(ch)); }
BOOL IsCharLowerA(CHAR ch) { return IsLower1254(static_cast<unsigned char>(ch)); }

// Collation
//
// Each byte gets three weights. Primary: symbols first (in code page order), then digits, then letters in the
// Turkish alphabet a b c ç d e f g ğ h ı i j k l m n o ö p q r s ş t u ü v w x y z (µ last). Secondary: the accent
// of a Latin-1 letter outside that alphabet, which sorts with its base letter (á with a, ß with s, æ with a ...).
// Tertiary: lower case before upper case; in the Turkish locale I is the capital of ı and İ that of i. Texts compare
// by primary weights first, then secondary, then (unless case is ignored) tertiary; a text that is a prefix of the
// other sorts first.

namespace {

struct Weight {
  uint16_t primary;
  uint8_t secondary;
  uint8_t tertiary;
  bool symbol;
};

struct CollationTable {
  Weight weights[256];

  CollationTable() {
    // Letters of the alphabet with their small forms in code page 1254.
    const unsigned char alphabet[] = {'a', 'b',  'c', 0xE7, 'd',  'e', 'f', 'g',  0xF0, 'h', 0xFD,
                                      'i', 'j',  'k', 'l',  'm',  'n', 'o', 0xF6, 'p',  'q', 'r',
                                      's', 0xFE, 't', 'u',  0xFC, 'v', 'w', 'x',  'y',  'z', 0xB5};
    // Accented small letters outside the alphabet: byte, base letter, accent rank.
    struct Variant {
      unsigned char byte;
      unsigned char base;
      uint8_t accent;
    };
    const Variant variants[] = {
        {0xE0, 'a', 1}, {0xE1, 'a', 2}, {0xE2, 'a', 3}, {0xE3, 'a', 4}, {0xE4, 'a', 5}, {0xE5, 'a', 6}, {0xE6, 'a', 7},
        {0xAA, 'a', 8}, {0xE8, 'e', 1}, {0xE9, 'e', 2}, {0xEA, 'e', 3}, {0xEB, 'e', 4}, {0xEC, 'i', 1}, {0xED, 'i', 2},
        {0xEE, 'i', 3}, {0xEF, 'i', 4}, {0xF1, 'n', 1}, {0xF2, 'o', 1}, {0xF3, 'o', 2}, {0xF4, 'o', 3}, {0xF5, 'o', 4},
        {0xF8, 'o', 5}, {0x9C, 'o', 6}, {0xBA, 'o', 7}, {0xF9, 'u', 1}, {0xFA, 'u', 2}, {0xFB, 'u', 3}, {0x9A, 's', 1},
        {0xDF, 's', 2}, {0x83, 'f', 1}, {0xFF, 'y', 1},
    };
    // Symbols and digits first.
    uint16_t next = 1;
    for (int c = 0; c < 256; ++c) {
      if (c >= '0' && c <= '9') continue;
      if (IsAlpha1254(static_cast<unsigned char>(c))) continue;
      weights[c] = Weight{next++, 0, 0, true};
    }
    for (int c = '0'; c <= '9'; ++c) weights[c] = Weight{next++, 0, 0, false};
    uint16_t letterPrimary[256] = {};
    for (unsigned char letter : alphabet) {
      letterPrimary[letter] = next;
      weights[letter] = Weight{next++, 0, 0, false};
    }
    for (const Variant& v : variants) weights[v.byte] = Weight{letterPrimary[v.base], v.accent, 0, false};
    // Capitals take their small letter's weights with the upper-case tier.
    for (int c = 0; c < 256; ++c) {
      const auto u = static_cast<unsigned char>(c);
      if (!IsUpper1254(u)) continue;
      unsigned char small = CharLower1254(u);
      if (u == 'I') small = 0xFD;  // Turkish locale: I pairs with ı
      weights[c] = weights[small];
      weights[c].tertiary = 1;
    }
  }
};

const CollationTable& Collation() {
  static const CollationTable table;
  return table;
}

int Sign(int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

std::vector<Weight> WeightsOf(LPCSTR text, int length, bool ignoreSymbols) {
  const CollationTable& table = Collation();
  std::vector<Weight> out;
  const size_t n = length < 0 ? std::strlen(text) : static_cast<size_t>(length);
  out.reserve(n);
  for (size_t i = 0; i < n; ++i) {
    const Weight& w = table.weights[static_cast<unsigned char>(text[i])];
    if (ignoreSymbols && w.symbol) continue;
    out.push_back(w);
  }
  return out;
}

template <typename Field>
int CompareLevel(const std::vector<Weight>& a, const std::vector<Weight>& b, Field field) {
  const size_t n = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < n; ++i) {
    const int d = static_cast<int>(field(a[i])) - static_cast<int>(field(b[i]));
    if (d) return Sign(d);
  }
  return Sign(static_cast<int>(a.size() > b.size()) - static_cast<int>(a.size() < b.size()));
}

// -1, 0 or 1.
int CollateTexts(LPCSTR text1, int length1, LPCSTR text2, int length2, DWORD flags) {
  const bool ignoreSymbols = flags & NORM_IGNORESYMBOLS;
  const auto a = WeightsOf(text1, length1, ignoreSymbols);
  const auto b = WeightsOf(text2, length2, ignoreSymbols);
  int r = CompareLevel(a, b, [](const Weight& w) { return w.primary; });
  if (r || a.size() != b.size()) return r;
  if (!(flags & NORM_IGNORENONSPACE)) {
    r = CompareLevel(a, b, [](const Weight& w) { return w.secondary; });
    if (r) return r;
  }
  if (!(flags & NORM_IGNORECASE)) r = CompareLevel(a, b, [](const Weight& w) { return w.tertiary; });
  return r;
}

}  // namespace

int CompareStringA(LCID, DWORD flags, LPCSTR text1, int length1, LPCSTR text2, int length2) {
  const DWORD known = NORM_IGNORECASE | NORM_IGNORENONSPACE | NORM_IGNORESYMBOLS | SORT_STRINGSORT;
  if (!text1 || !text2 || (flags & ~known) || length1 < -1 || length2 < -1) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return CollateTexts(text1, length1, text2, length2, flags) + CSTR_EQUAL;
}

int lstrcmpA(LPCSTR text1, LPCSTR text2) {
  if (!text1 || !text2) return (text1 != nullptr) - (text2 != nullptr);
  return CollateTexts(text1, -1, text2, -1, 0);
}

int lstrcmpiA(LPCSTR text1, LPCSTR text2) {
  if (!text1 || !text2) return (text1 != nullptr) - (text2 != nullptr);
  return CollateTexts(text1, -1, text2, -1, NORM_IGNORECASE);
}

int lstrlenA(LPCSTR text) { return text ? static_cast<int>(std::strlen(text)) : 0; }

LPSTR lstrcpyA(LPSTR destination, LPCSTR source) {
  if (!destination || !source) return nullptr;
  return std::strcpy(destination, source);
}

LPSTR lstrcpynA(LPSTR destination, LPCSTR source, int maxLength) {
  if (!destination || !source || maxLength <= 0) return destination;
  int i = 0;
  for (; i < maxLength - 1 && source[i]; ++i) destination[i] = source[i];
  destination[i] = '\0';
  return destination;
}

LPSTR lstrcatA(LPSTR destination, LPCSTR source) {
  if (!destination || !source) return nullptr;
  return std::strcat(destination, source);
}

// wsprintf

namespace {

const size_t kWsprintfLimit = 1024;

}  // namespace

int wvsprintfA(LPSTR buffer, LPCSTR format, va_list args) {
  if (!buffer || !format) return 0;
  std::string out;
  char piece[kWsprintfLimit + 64];
  for (const char* p = format; *p && out.size() < kWsprintfLimit; ++p) {
    if (*p != '%') {
      out.push_back(*p);
      continue;
    }
    const char* start = p++;
    if (*p == '%') {
      out.push_back('%');
      continue;
    }
    std::string conversion = "%";
    while (*p == '-' || *p == '#' || *p == '0') conversion.push_back(*p++);
    while (*p >= '0' && *p <= '9') conversion.push_back(*p++);
    if (*p == '.') {
      conversion.push_back(*p++);
      while (*p >= '0' && *p <= '9') conversion.push_back(*p++);
    }
    while (*p == 'l' || *p == 'h') ++p;  // 32-bit either way
    piece[0] = '\0';
    switch (*p) {
      case 'c':
      case 'C':
        conversion.push_back('c');
        std::snprintf(piece, sizeof piece, conversion.c_str(), va_arg(args, int));
        break;
      case 'd':
      case 'i':
        conversion.push_back('d');
        std::snprintf(piece, sizeof piece, conversion.c_str(), va_arg(args, int));
        break;
      case 'u':
      case 'x':
      case 'X':
        conversion.push_back(*p);
        std::snprintf(piece, sizeof piece, conversion.c_str(), va_arg(args, unsigned));
        break;
      case 's':
      case 'S': {
        const char* s = va_arg(args, const char*);
        conversion.push_back('s');
        std::snprintf(piece, sizeof piece, conversion.c_str(), s ? s : "(null)");
        break;
      }
      case 'p':
        std::snprintf(piece, sizeof piece, "%0*llX", static_cast<int>(2 * sizeof(void*)),
                      static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(va_arg(args, void*))));
        break;
      default:
        // An unknown conversion is copied as it stands.
        out.append(start, p + (*p ? 1 : 0));
        if (!*p) --p;
        continue;
    }
    out.append(piece);
  }
  if (out.size() > kWsprintfLimit - 1) out.resize(kWsprintfLimit - 1);
  std::memcpy(buffer, out.c_str(), out.size() + 1);
  return static_cast<int>(out.size());
}

int wsprintfA(LPSTR buffer, LPCSTR format, ...) {
  va_list args;
  va_start(args, format);
  const int n = wvsprintfA(buffer, format, args);
  va_end(args);
  return n;
}

// Numbers in the C locale

namespace {

// glibc hands out its built-in C locale object for "C" without allocating; uselocale switches only this thread.
locale_t CLocale() {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return c;
}

class CNumericScope {
 public:
  CNumericScope() : previous_(uselocale(CLocale())) {}
  ~CNumericScope() { uselocale(previous_); }
  CNumericScope(const CNumericScope&) = delete;
  CNumericScope& operator=(const CNumericScope&) = delete;

 private:
  locale_t previous_;
};

}  // namespace

double ParseDoubleC(const char* text, char** end) { return strtod_l(text, end, CLocale()); }

double AtofC(const char* text) { return strtod_l(text, nullptr, CLocale()); }

int VsscanfC(const char* text, const char* format, va_list args) {
  CNumericScope scope;
  return std::vsscanf(text, format, args);
}

int SscanfC(const char* text, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const int n = VsscanfC(text, format, args);
  va_end(args);
  return n;
}

int VsnprintfC(char* buffer, size_t size, const char* format, va_list args) {
  CNumericScope scope;
  return std::vsnprintf(buffer, size, format, args);
}

int SnprintfC(char* buffer, size_t size, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const int n = VsnprintfC(buffer, size, format, args);
  va_end(args);
  return n;
}

int SprintfC(char* buffer, const char* format, ...) {
  va_list args;
  va_start(args, format);
  CNumericScope scope;
  const int n = std::vsprintf(buffer, format, args);
  va_end(args);
  return n;
}

int VfprintfC(FILE* stream, const char* format, va_list args) {
  CNumericScope scope;
  return std::vfprintf(stream, format, args);
}

int FprintfC(FILE* stream, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const int n = VfprintfC(stream, format, args);
  va_end(args);
  return n;
}
