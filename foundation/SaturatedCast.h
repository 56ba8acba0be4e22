// Conversion of a double to an integer that holds at the integer's ends, for numbers that may come from a file.
#pragma once

#include <limits>
#include <type_traits>

// The value truncated toward zero as static_cast does, a value beyond the integer's range its nearest end, NaN 0:
// a cast of such a value is undefined, and a drawing of a damaged number must still draw nothing wrong.
template <class Int>
constexpr Int SaturatedCast(double value) {
  static_assert(std::is_integral_v<Int>);
  if (value != value) return 0;
  // The lowest value is zero or minus a power of two, and the highest plus one a power of two: both exact doubles.
  constexpr double low = static_cast<double>(std::numeric_limits<Int>::min());
  constexpr double beyond = static_cast<double>(std::numeric_limits<Int>::max() / 2 + 1) * 2.0;
  if (value <= low) return std::numeric_limits<Int>::min();
  if (value >= beyond) return std::numeric_limits<Int>::max();
  return static_cast<Int>(value);
}
