// The cell texts of the declaration tables: lengths shown in whole centimetres and numbers shown trimmed.
#pragma once

#include <string>

#include "foundation/TextUtils.h"

// The value rounded half away from zero.
inline int RoundedInt(double value) { return static_cast<int>(value > 0 ? value + 0.5 : value - 0.5); }

// The value with its trailing zeros (and a trailing point) dropped.
inline std::string TrimmedNumber(double value) {
  char text[64];
  FormatDoubleTrimmed(text, "%f", value);
  return text;
}
