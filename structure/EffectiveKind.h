// The effective kind by which design, reports and the status bar class a structural member.
#pragma once

#include <cstdint>

class CDrawObject;

// Slab constructions exist only as effective kinds: no object is stored under these codes.
inline constexpr int32_t KIND_RIBBED_SLAB = 38;
inline constexpr int32_t KIND_WAFFLE_SLAB = 39;

// A column acting as a panel counts as a panel (17) and a panel acting as a column as a column (4); a slab of type 2
// is a raft slab (16) whatever its construction, else construction 1 makes it ribbed (38) and 2 waffle (39); every
// other object counts as its own kind; 0 for null.
int32_t GetEffectiveKind(const CDrawObject* object);
