// Code page 1254 (Turkish) to Unicode and back, for the resource compiler and the resource readers.
#pragma once

#include <cstdint>

namespace cp1254 {

// Bytes 0x80..0x9F and the six Turkish letters are where the code page leaves Latin-1; the other bytes equal their
// code points. The bytes the code page leaves undefined (0x81, 0x8D..0x90, 0x9D, 0x9E) map to the C1 control of the
// same value, as the system's conversion does, so that every byte survives a round trip.
inline constexpr uint16_t kHighHalf[0x20] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x008E, 0x008F,  // 0x88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x009E, 0x0178,  // 0x98
};

inline constexpr uint16_t ToUnicode(uint8_t byte) {
  if (byte >= 0x80 && byte < 0xA0) return kHighHalf[byte - 0x80];
  switch (byte) {
    case 0xD0:
      return 0x011E;  // Ğ
    case 0xDD:
      return 0x0130;  // İ
    case 0xDE:
      return 0x015E;  // Ş
    case 0xF0:
      return 0x011F;  // ğ
    case 0xFD:
      return 0x0131;  // ı
    case 0xFE:
      return 0x015F;  // ş
    default:
      return byte;
  }
}

// The byte for a code point, or -1 when the code page has no such character. The C1 controls the undefined bytes
// map to are refused unless asked for: a script's text should not carry them, but a stored template may.
inline int FromUnicode(uint32_t codePoint, bool acceptUndefined = false) {
  if (codePoint < 0x80) return static_cast<int>(codePoint);
  for (int b = 0x80; b <= 0xFF; ++b) {
    if (ToUnicode(static_cast<uint8_t>(b)) == codePoint) {
      bool undefined = (b == 0x81 || b == 0x8D || b == 0x8E || b == 0x8F || b == 0x90 || b == 0x9D || b == 0x9E);
      return undefined && !acceptUndefined ? -1 : b;
    }
  }
  return -1;
}

}  // namespace cp1254
