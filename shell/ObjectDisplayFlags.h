// The display switches of one drawing window: one visibility byte per object kind code.
#pragma once

#include <array>
#include <cstdint>

#include "platform/win32.h"

inline constexpr int32_t DISPLAY_FLAG_COUNT = 63;
// The byte of the plaster display setting.
inline constexpr int32_t DISPLAY_FLAG_PLASTER = 42;
// The bytes of the axes' bubbles, co-ordinate texts and inner lines.
inline constexpr int32_t DISPLAY_FLAG_AXIS_LABEL = 54;
inline constexpr int32_t DISPLAY_FLAG_AXIS_DISTANCE = 55;
inline constexpr int32_t DISPLAY_FLAG_AXIS_INNER_LINE = 56;

class CObjectDisplayFlags {
 public:
  // Every kind shown.
  CObjectDisplayFlags() { m_flags.fill(1); }
  // A kind outside the table is shown.
  bool IsKindShown(int32_t kind) const {
    return kind < 0 || kind >= DISPLAY_FLAG_COUNT || m_flags[static_cast<size_t>(kind)] != 0;
  }

  std::array<BYTE, DISPLAY_FLAG_COUNT> m_flags;
};
