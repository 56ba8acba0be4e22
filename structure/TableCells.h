// The cells of the declaration tables: lengths shown in whole centimetres (rounded or cut), numbers shown trimmed,
// and the guard of the cell-change handlers while a dialog writes cells itself.
#pragma once

#include <string>

#include "foundation/TextUtils.h"
#include "platform/framework.h"

// The value rounded half away from zero.
inline int RoundedInt(double value) { return static_cast<int>(value > 0 ? value + 0.5 : value - 0.5); }

// A length in metres as whole centimetres, the fraction cut off. A length that is a whole number of centimetres
// keeps it even where its binary value lies a hair below (1.15 m is 114.99999... cm).
inline int TruncatedCentimetres(double metres) {
  const double centimetres = metres * 100;
  return static_cast<int>(centimetres + (centimetres < 0 ? -1e-6 : 1e-6));
}

// The value with its trailing zeros (and a trailing point) dropped.
inline std::string TrimmedNumber(double value) {
  char text[64];
  FormatDoubleTrimmed(text, "%f", value);
  return text;
}

// Sets the byte for as long as the dialog writes cells, on every way out.
class CFillingGuard {
 public:
  explicit CFillingGuard(BYTE& flag) : m_flag(flag) { m_flag = 1; }
  ~CFillingGuard() { m_flag = 0; }
  CFillingGuard(const CFillingGuard&) = delete;
  CFillingGuard& operator=(const CFillingGuard&) = delete;

 private:
  BYTE& m_flag;
};
