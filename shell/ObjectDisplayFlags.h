// The display switches of one drawing window: one visibility byte per object kind code.
#pragma once

#include <array>
#include <cstdint>

#include "platform/win32.h"

inline constexpr int32_t DISPLAY_FLAG_COUNT = 63;
// The bytes of the column's sub-entries: hatch, plaster, name and size text.
inline constexpr int32_t DISPLAY_FLAG_COLUMN_HATCH = 41;
inline constexpr int32_t DISPLAY_FLAG_PLASTER = 42;
inline constexpr int32_t DISPLAY_FLAG_COLUMN_NAME = 52;
inline constexpr int32_t DISPLAY_FLAG_COLUMN_SIZE = 53;
// The linear members' sub-entries: the beam and panel hatches, names and sizes, the tie beam's name and size.
inline constexpr int32_t DISPLAY_FLAG_BEAM_HATCH = 40;
inline constexpr int32_t DISPLAY_FLAG_PANEL_HATCH = 43;
inline constexpr int32_t DISPLAY_FLAG_BEAM_NAME = 44;
inline constexpr int32_t DISPLAY_FLAG_BEAM_SIZE = 45;
inline constexpr int32_t DISPLAY_FLAG_PANEL_NAME = 46;
inline constexpr int32_t DISPLAY_FLAG_PANEL_SIZE = 47;
inline constexpr int32_t DISPLAY_FLAG_TIE_BEAM_NAME = 59;
inline constexpr int32_t DISPLAY_FLAG_TIE_BEAM_SIZE = 60;
// The strip foundation's name and size text.
inline constexpr int32_t DISPLAY_FLAG_FOUNDATION_NAME = 48;
inline constexpr int32_t DISPLAY_FLAG_FOUNDATION_SIZE = 49;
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
