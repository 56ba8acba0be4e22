// Conversion of a double to an integer that holds at the integer's ends, or that tells a value beyond them, for
// numbers that may come from a file or grow from one.
#pragma once

#include <cmath>
#include <limits>
#include <optional>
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

// The value truncated toward zero as static_cast does, when the integer holds that; nothing for NaN, an infinity or
// a value beyond the integer's range. For a count or a size that a value out of reach makes a failure of, which the
// caller reports, where a number held at the range's end would pass for a result.
template <class Int>
std::optional<Int> CheckedCast(double value) {
  static_assert(std::is_integral_v<Int>);
  constexpr double low = static_cast<double>(std::numeric_limits<Int>::min());
  constexpr double beyond = static_cast<double>(std::numeric_limits<Int>::max() / 2 + 1) * 2.0;
  const double whole = std::trunc(value);
  if (!(whole >= low && whole < beyond)) return std::nullopt;
  return static_cast<Int>(whole);
}
