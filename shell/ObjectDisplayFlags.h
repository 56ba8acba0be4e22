// The display switches of one drawing window: one byte per object kind and per sub-element of some kinds.
#pragma once

#include <array>
#include <cstdint>

#include "platform/win32.h"

inline constexpr int32_t DISPLAY_FLAG_COUNT = 63;
// The wall's hatch ("Duvar Taraması") and plaster ("Duvar Sıvası").
inline constexpr int32_t DISPLAY_FLAG_WALL_HATCH = 38;
inline constexpr int32_t DISPLAY_FLAG_WALL_PLASTER = 39;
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
// The labels of slabs and room slabs, and of raft slabs.
inline constexpr int32_t DISPLAY_FLAG_SLAB_LABEL = 57;
inline constexpr int32_t DISPLAY_FLAG_RAFT_SLAB_LABEL = 58;
// The label of doors and windows ("Kapı/Pencere Etiketi").
inline constexpr int32_t DISPLAY_FLAG_DOOR_WINDOW_LABEL = 61;

// The two display bytes of the object kinds that have their own rules: beams with panels, and slabs with rafts.
inline constexpr int32_t DISPLAY_FLAG_BEAM = 3;
inline constexpr int32_t DISPLAY_FLAG_SLAB = 5;
inline constexpr int32_t DISPLAY_FLAG_RAFT_SLAB = 14;
inline constexpr int32_t DISPLAY_FLAG_PANEL = 15;

class CDrawObject;

class CObjectDisplayFlags {
 public:
  // Every kind shown.
  CObjectDisplayFlags() { m_flags.fill(1); }
  // Whether the object's kind is drawn in the window. A panel hides with either the beams or the panels; a raft
  // follows its own switch and the other slabs theirs; kinds without a switch are always drawn.
  bool IsVisible(const CDrawObject* object) const;
  // The byte that switches a kind with a byte of its own, or -1.
  static int32_t KindFlag(int32_t kind);

  std::array<BYTE, DISPLAY_FLAG_COUNT> m_flags;
};
