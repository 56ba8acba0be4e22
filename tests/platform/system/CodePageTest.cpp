// Code page 1254 maps to Unicode as Windows defines it and survives a round trip through UTF-8.
#include <gtest/gtest.h>

#include <string>

#include "platform/win32.h"

namespace {

std::string Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

}  // namespace

TEST(CodePage, TurkishLettersAndHighBytesMapToTheirUnicodeCharacters) {
  struct Case {
    unsigned char byte;
    char32_t unicode;
  };
  const Case cases[] = {
      {'A', U'A'},
      {0xD0, 0x011E},
      {0xDD, 0x0130},
      {0xDE, 0x015E},
      {0xF0, 0x011F},
      {0xFD, 0x0131},
      {0xFE, 0x015F},
      {0xC7, 0x00C7},
      {0xE7, 0x00E7},
      {0xD6, 0x00D6},
      {0xFC, 0x00FC},
      {0x80, 0x20AC},
      {0x9F, 0x0178},
      {0x8A, 0x0160},
      {0x96, 0x2013},
      {0xA0, 0x00A0},
      {0xFF, 0x00FF},
      // Undefined bytes are their own C1 controls.
      {0x81, 0x0081},
      {0x8D, 0x008D},
      {0x90, 0x0090},
      {0x9E, 0x009E},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Cp1254ToUnicode(c.byte), c.unicode) << std::hex << int(c.byte);
    unsigned char back = 0;
    ASSERT_TRUE(UnicodeToCp1254(c.unicode, &back)) << std::hex << int(c.byte);
    EXPECT_EQ(back, c.byte);
  }
}

TEST(CodePage, EveryByteRoundTripsThroughUtf8) {
  std::string all;
  for (int c = 1; c < 256; ++c) all.push_back(static_cast<char>(c));
  EXPECT_EQ(Utf8ToCp1254(Cp1254ToUtf8(all)), all);
}

TEST(CodePage, ConvertsProgramTextToUtf8AndBack) {
  EXPECT_EQ(Cp1254ToUtf8("şeker ığdır İĞÜŞÖÇ"), Utf8(u8"şeker ığdır İĞÜŞÖÇ"));
  EXPECT_EQ(Utf8ToCp1254(Utf8(u8"Çatı Yüzeyi")), "Çatı Yüzeyi");
}

TEST(CodePage, CharactersOutsideTheCodePageBecomeQuestionMarks) {
  // Latin-1 letters that code page 1254 replaced (U+00DD, U+00FE), Greek lambda, a CJK character, an emoji, in
  // UTF-8 bytes.
  EXPECT_EQ(Utf8ToCp1254("a\xC3\x9D"
                         "b\xC3\xBE"
                         "c\xCE\xBB"
                         "d\xE4\xB8\xAD"
                         "e\xF0\x9F\x98\x80"
                         "f"),
            "a?b?c?d?e?f");
  EXPECT_EQ(Utf8ToCp1254("x\xC3"), "x?");
  EXPECT_EQ(Utf8ToCp1254("\xC0\xAFy"), "??y");  // overlong '/'
  std::string exact;
  EXPECT_FALSE(Utf8ToCp1254Exact("a\xCE\xBB", &exact));
  EXPECT_TRUE(Utf8ToCp1254Exact(Utf8(u8"ağaç"), &exact));
  EXPECT_EQ(exact, "ağaç");
}
