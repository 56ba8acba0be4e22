// What the base record of every drafting object (lines, curves, blocks, dimensions, freehand lines) holds alike.
#pragma once

#include <cstdint>

// The reserved word of the base record that drafting objects carry.
inline constexpr int32_t DRAFTING_RESERVED_WORD = 2;
