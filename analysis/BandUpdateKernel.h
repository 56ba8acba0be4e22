// The inner kernel of the banded elimination: a tile of rows of the upper band less the sum, over a block of pivots,
// of the pivots' scaled multipliers times their multipliers, on the widest vector unit the processor offers.
#pragma once

#include <cstdint>

// The tile's shape: rows, and the columns of one row the kernel works on at once for the widest vector unit.
inline constexpr int32_t BAND_TILE_ROWS = 6;
inline constexpr int32_t BAND_TILE_COLUMNS_MAX = 16;

struct BandTileKernel {
  // Columns per tile, fixed by the vector unit chosen.
  int32_t columns;
  // rows[r][c] -= Σk scaled[k·BAND_TILE_ROWS + r] · multipliers[k·columns + c] for r < BAND_TILE_ROWS, c < columns.
  void (*subtract)(int32_t pivots, const double* scaled, const double* multipliers, double* const* rows);
  // The same sum stored into out[r·columns + c] instead, for tiles the caller trims.
  void (*store)(int32_t pivots, const double* scaled, const double* multipliers, double* out);
};

// The kernel for the processor the program runs on, chosen once.
const BandTileKernel& GetBandTileKernel();
