// The toolbars that several placement commands share as their own: the slab commands' and the dimension commands'.
#pragma once

#include <cstdint>

// The slab, slab-edge, slab-hole, slab-edit and design-axis commands.
inline constexpr int32_t SLAB_TOOLBAR = 15123;
// The dimension, cross-dimension, elevation-mark and text commands.
inline constexpr int32_t DIMENSION_TOOLBAR = 15124;
