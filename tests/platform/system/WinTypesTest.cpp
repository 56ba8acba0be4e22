// The base types keep the widths that stored fields and message parameters rely on.
#include <gtest/gtest.h>

#include "platform/win32.h"

// Pins the bit layout of the packing macros, colour values and handle conversions, and the byte
// encoding of string literals, by comparing each with worked constants.
TEST(WinTypes, PackingMacrosSplitAndJoinWords) {
  EXPECT_EQ(MAKELONG(0x1234, 0xABCD), static_cast<LONG>(0xABCD1234u));
  EXPECT_EQ(LOWORD(0xABCD1234u), 0x1234);
  EXPECT_EQ(HIWORD(0xABCD1234u), 0xABCD);
  // The halves have to be sign-extended: -5 is stored as 0xFFFB, which a plain LOWORD would read
  // as 65531.
  EXPECT_EQ(GET_X_LPARAM(MAKELPARAM(-5, 7)), -5);
  EXPECT_EQ(GET_Y_LPARAM(MAKELPARAM(-5, -7)), -7);
}

TEST(WinTypes, ColourRefIsBlueGreenRed) {
  COLORREF c = RGB(0x11, 0x22, 0x33);
  EXPECT_EQ(c, 0x00332211u);
  EXPECT_EQ(GetRValue(c), 0x11);
  EXPECT_EQ(GetGValue(c), 0x22);
  EXPECT_EQ(GetBValue(c), 0x33);
}

TEST(WinTypes, HandlesRoundTripTheirIndex) {
  HWND h = HandleFromIndex<HWND>(42);
  EXPECT_EQ(IndexFromHandle(h), 42u);
  EXPECT_TRUE(IS_INTRESOURCE(MAKEINTRESOURCE(151)));
}

TEST(WinTypes, TurkishLiteralsAreOneByteEach) {
  const char text[] = "ıİşŞ";
  // Four code page 1254 bytes and the terminator; as UTF-8 the same letters would need nine.
  ASSERT_EQ(sizeof(text), 5u);
  EXPECT_EQ(static_cast<unsigned char>(text[0]), 0xFD);
  EXPECT_EQ(static_cast<unsigned char>(text[1]), 0xDD);
  EXPECT_EQ(static_cast<unsigned char>(text[2]), 0xFE);
  EXPECT_EQ(static_cast<unsigned char>(text[3]), 0xDE);
}
