// Casing, classes and Turkish collation of program text, the lstr family, and numbers in the C locale.
#include <gtest/gtest.h>

#include <locale.h>
#include <clocale>
#include <cstring>
#include <string>

#include "platform/win32.h"

namespace {

std::string Upper(std::string s) {
  CharUpperA(s.data());
  return s;
}

std::string Lower(std::string s) {
  CharLowerA(s.data());
  return s;
}

unsigned char UpperOne(unsigned char c) {
  // CharUpperA takes a pointer whose upper part is zero as a single character and returns the
  // result the same way, hence the casts through uintptr_t.
  return static_cast<unsigned char>(reinterpret_cast<uintptr_t>(CharUpperA(reinterpret_cast<LPSTR>(uintptr_t{c}))));
}

}  // namespace

// Casing

TEST(Text, CharUpperFollowsTheWindowsDefaultTable) {
  // Both letters lose their difference here, so upper-casing and then lower-casing does not
  // restore the text: "ışık" becomes "IŞIK", and that becomes "işik".
  EXPECT_EQ(Upper("ışık"), "IŞIK");
  EXPECT_EQ(Upper("i"), "I");
  EXPECT_EQ(Upper("ğüşöç àéÿ šœ ß"), "ĞÜŞÖÇ ÀÉ\x9F ŠŒ ß");
  EXPECT_EQ(Upper("kiriş 12-b"), "KIRIŞ 12-B");
}

TEST(Text, CharLowerFollowsTheWindowsDefaultTable) {
  EXPECT_EQ(Lower("İSTANBUL"), "istanbul");
  EXPECT_EQ(Lower("IŞIK"), "işik");
  EXPECT_EQ(Lower("ĞÜŞÖÇ ÀÉ\x9F ŠŒ ×"), "ğüşöç àéÿ šœ ×");
}

TEST(Text, SingleCharacterFormTravelsInThePointer) {
  EXPECT_EQ(UpperOne('i'), 'I');
  EXPECT_EQ(UpperOne(0xFD), 'I');   // ı
  EXPECT_EQ(UpperOne(0xFE), 0xDE);  // ş
  EXPECT_EQ(UpperOne('7'), '7');
  EXPECT_EQ(reinterpret_cast<uintptr_t>(CharLowerA(reinterpret_cast<LPSTR>(uintptr_t{0xDD}))), uintptr_t{'i'});
}

TEST(Text, BufferFormsConvertExactlyTheGivenLength) {
  // A writable array, since the buffer forms change it in place. A length of 2 converts "ağ" and
  // leaves the rest alone.
  char text[] = "ağaç";
  EXPECT_EQ(CharUpperBuffA(text, 2), 2u);
  EXPECT_STREQ(text, "AĞaç");
  EXPECT_EQ(CharLowerBuffA(text, 1), 1u);
  EXPECT_STREQ(text, "aĞaç");
}

TEST(Text, CharacterClasses) {
  struct Case {
    unsigned char c;
    bool alpha, upper, lower;
  };
  // ß (0xDF) counts as lower case although CharUpperA leaves it unchanged, and the signs × (0xD7)
  // and ÷ (0xF7) are not letters although they sit among them in the code page.
  const Case cases[] = {
      {'a', true, false, true},  {'Z', true, true, false},    {'5', false, false, false},  {' ', false, false, false},
      {0xFD, true, false, true}, {0xDD, true, true, false},   {0xDE, true, true, false},   {0xF0, true, false, true},
      {0xDF, true, false, true}, {0xD7, false, false, false}, {0xF7, false, false, false}, {0x80, false, false, false},
  };
  for (const Case& c : cases) {
    // The double negation reduces the BOOL, which may be any nonzero value, to a bool. The int
    // cast makes a failure print the code instead of the character.
    EXPECT_EQ(!!IsCharAlphaA(static_cast<CHAR>(c.c)), c.alpha) << std::hex << int(c.c);
    EXPECT_EQ(!!IsCharUpperA(static_cast<CHAR>(c.c)), c.upper) << std::hex << int(c.c);
    EXPECT_EQ(!!IsCharLowerA(static_cast<CHAR>(c.c)), c.lower) << std::hex << int(c.c);
  }
  EXPECT_TRUE(IsCharAlphaNumericA('5'));
  EXPECT_FALSE(IsCharAlphaNumericA('-'));
}

// Collation

TEST(Text, TurkishAlphabetOrdersLettersWithTheirAccentedSisters) {
  const char* ordered[] = {"a", "b", "c", "ç", "d", "e", "f", "g", "ğ", "h", "ı", "i", "j", "k", "l",
                           "m", "n", "o", "ö", "p", "r", "s", "ş", "t", "u", "ü", "v", "y", "z"};
  const int n = sizeof ordered / sizeof ordered[0];
  // Compares neighbours, 28 pairs for 29 letters, in both directions and with and without case.
  for (int i = 0; i + 1 < n; ++i) {
    for (DWORD flags : {DWORD{0}, DWORD{NORM_IGNORECASE}}) {
      EXPECT_EQ(CompareStringA(LOCALE_SYSTEM_DEFAULT, flags, ordered[i], -1, ordered[i + 1], -1), CSTR_LESS_THAN)
          << ordered[i] << " " << ordered[i + 1];
      EXPECT_EQ(CompareStringA(LOCALE_USER_DEFAULT, flags, ordered[i + 1], -1, ordered[i], -1), CSTR_GREATER_THAN);
    }
  }
}

TEST(Text, SekerSortsBetweenSiraAndTuz) {
  struct Case {
    const char* a;
    const char* b;
    DWORD flags;
    // One of the three CSTR values; 0 is kept for failure.
    int expected;
  };
  // Letters decide first, then accents and case break ties: "KOLON" sorts before "kolonlar", yet
  // "Kolon" sorts after "kolon". Turkish letters such as ç are letters of their own, while é is an
  // accented e, so "café" falls between "cafe" and "cafz".
  const Case cases[] = {
      {"şeker", "sıra", NORM_IGNORECASE, CSTR_GREATER_THAN},
      {"şeker", "tuz", NORM_IGNORECASE, CSTR_LESS_THAN},
      {"şeker", "sıra", 0, CSTR_GREATER_THAN},
      {"şeker", "tuz", 0, CSTR_LESS_THAN},
      {"ŞEKER", "sıra", 0, CSTR_GREATER_THAN},
      {"Şeker", "TUZ", 0, CSTR_LESS_THAN},
      {"ŞEKER", "şeker", NORM_IGNORECASE, CSTR_EQUAL},
      {"şeker", "ŞEKER", 0, CSTR_LESS_THAN},
      {"Kolon", "kolon", 0, CSTR_GREATER_THAN},
      {"kolon", "kolonlar", 0, CSTR_LESS_THAN},
      {"KOLON", "kolonlar", 0, CSTR_LESS_THAN},
      {"ılık", "ILIK", NORM_IGNORECASE, CSTR_EQUAL},
      {"iş", "İŞ", NORM_IGNORECASE, CSTR_EQUAL},
      {"çam", "dam", 0, CSTR_LESS_THAN},
      {"cam", "çam", 0, CSTR_LESS_THAN},
      {"Z", "ç", 0, CSTR_GREATER_THAN},
      {"abc", "abd", 0, CSTR_LESS_THAN},
      {"", "a", 0, CSTR_LESS_THAN},
      {"9", "a", 0, CSTR_LESS_THAN},
      {"-", "0", 0, CSTR_LESS_THAN},
      {"café", "cafe", 0, CSTR_GREATER_THAN},
      {"café", "cafz", 0, CSTR_LESS_THAN},
      {"café", "cafe", NORM_IGNORENONSPACE, CSTR_EQUAL},
      {"a-b", "ab", NORM_IGNORESYMBOLS, CSTR_EQUAL},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CompareStringA(LOCALE_SYSTEM_DEFAULT, c.flags, c.a, -1, c.b, -1), c.expected)
        << c.a << " vs " << c.b << " flags " << c.flags;
  }
}

TEST(Text, CompareStringHonoursExplicitLengthsAndRejectsBadInput) {
  EXPECT_EQ(CompareStringA(LOCALE_USER_DEFAULT, 0, "abcX", 3, "abcY", 3), CSTR_EQUAL);
  // An explicit length counts past the embedded null, so four characters are compared with two.
  EXPECT_EQ(CompareStringA(LOCALE_USER_DEFAULT, 0, "ab\0c", 4, "ab", -1), CSTR_GREATER_THAN);
  // Clears the error code, so an old value cannot satisfy the check below.
  SetLastError(0);
  EXPECT_EQ(CompareStringA(LOCALE_USER_DEFAULT, 0, nullptr, -1, "a", -1), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  EXPECT_EQ(CompareStringA(LOCALE_USER_DEFAULT, 0x40000000, "a", -1, "a", -1), 0);
}

TEST(Text, LstrFunctions) {
  EXPECT_LT(lstrcmpiA("sıra", "ŞEKER"), 0);
  EXPECT_EQ(lstrcmpiA("AĞAÇ", "ağaç"), 0);
  // Lower case sorts first, the opposite of comparing byte values, where 'A' (0x41) comes before
  // 'a' (0x61).
  EXPECT_LT(lstrcmpA("ağaç", "AĞAÇ"), 0);
  EXPECT_GT(lstrcmp("tuz", "şeker"), 0);
  EXPECT_LT(lstrcmpA(nullptr, ""), 0);
  EXPECT_EQ(lstrlenA("şeker"), 5);
  EXPECT_EQ(lstrlenA(nullptr), 0);
  char buffer[8];
  // The count of 5 includes the terminator, so four characters are copied.
  lstrcpynA(buffer, "abcdefghij", 5);
  EXPECT_STREQ(buffer, "abcd");
  lstrcpyA(buffer, "ab");
  lstrcatA(buffer, "ç");
  EXPECT_STREQ(buffer, "abç");
}

TEST(Text, WsprintfFormatsIntegersAndTexts) {
  char buffer[1100];
  EXPECT_EQ(wsprintfA(buffer, "%d|%5u|%-4x|%04X|%s|%c|%ld|%%", -12, 7u, 0xabu, 0x1fu, "şu", 'q', 99), 29);
  EXPECT_STREQ(buffer, "-12|    7|ab  |001F|şu|q|99|%");
  std::string big(2000, 'x');
  // Output is limited to 1024 bytes with the terminator, so 1023 of the 2000 characters arrive and
  // the 1100-byte buffer is large enough.
  EXPECT_EQ(wsprintfA(buffer, "%s", big.c_str()), 1023);
  EXPECT_EQ(std::strlen(buffer), 1023u);
}

// Numbers

TEST(Text, NumbersUseThePointWhateverTheThreadLocale) {
  // A locale with a decimal comma, when the system has one; the helpers must not care.
  locale_t comma = nullptr;
  // Takes the first locale the system has. If none exists, the checks still run under the current
  // one.
  for (const char* name : {"tr_TR.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8", "tr_TR", "de_DE"}) {
    comma = newlocale(LC_ALL_MASK, name, static_cast<locale_t>(nullptr));
    if (comma) break;
  }
  const locale_t previous = comma ? uselocale(comma) : nullptr;

  char buffer[64];
  SnprintfC(buffer, sizeof buffer, "%.3f %g", 1234.5, 0.25);
  EXPECT_STREQ(buffer, "1234.500 0.25");
  SprintfC(buffer, "%.1f", -2.5);
  EXPECT_STREQ(buffer, "-2.5");
  char* end = nullptr;
  EXPECT_DOUBLE_EQ(ParseDoubleC("3.75xyz", &end), 3.75);
  EXPECT_STREQ(end, "xyz");
  EXPECT_DOUBLE_EQ(AtofC("  -0.125"), -0.125);
  double a = 0;
  float b = 0;
  // If the comma were the decimal mark, reading would stop after "1", because the format wants a
  // comma where the text has a point, and the result would be 1 instead of 2.
  EXPECT_EQ(SscanfC("1.5,2.25", "%lf,%f", &a, &b), 2);
  EXPECT_DOUBLE_EQ(a, 1.5);
  EXPECT_FLOAT_EQ(b, 2.25f);

  if (comma) {
    // The previous locale goes back first, because a locale must not be freed while the thread
    // still uses it.
    uselocale(previous);
    freelocale(comma);
  }
  // uselocale affects the calling thread alone, so the process-wide locale must still be "C".
  EXPECT_STREQ(setlocale(LC_NUMERIC, nullptr), "C");
}
