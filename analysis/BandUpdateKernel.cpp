// The banded elimination's tile kernel, compiled for three vector widths and chosen by what the processor offers.
#include "analysis/BandUpdateKernel.h"

#include <cstring>

namespace {

// Twelve accumulators of two vectors by six rows stay in registers on every width: the rows are broadcast, the
// multipliers loaded, and each product is one fused or plain multiply-add.
template <int32_t W>
struct Tile {
  typedef double Vec __attribute__((vector_size(W * sizeof(double))));
  // Two vectors make one tile row: 16 columns for W = 8, which is BAND_TILE_COLUMNS_MAX, 8 for W =
  // 4 and 4 for W = 2.
  static constexpr int32_t kColumns = 2 * W;

  // By reference: a wide vector passed by value would change the calling convention between the widths.
  static inline __attribute__((always_inline)) void Load(Vec& v, const double* p) { std::memcpy(&v, p, sizeof v); }
  // Copying through memcpy lets rows and buffers start at any double, with no vector alignment
  // required.
  static inline __attribute__((always_inline)) void Save(double* p, const Vec& v) { std::memcpy(p, &v, sizeof v); }

  // Both inputs are packed pivot by pivot: six scaled values, one per row, and kColumns
  // multipliers. With W = 4, pivot k = 2 reads scaled from 12 and multipliers from 16 and 20.
  static inline __attribute__((always_inline)) void Sum(int32_t pivots, const double* scaled,
                                                       const double* multipliers, Vec acc[BAND_TILE_ROWS][2]) {
    // Starting from zero makes a call with no pivots valid: Subtract then leaves the rows as they
    // were and Store writes zeros.
    for (int32_t r = 0; r < BAND_TILE_ROWS; ++r) acc[r][0] = acc[r][1] = Vec{};
    for (int32_t k = 0; k < pivots; ++k) {
      Vec b0, b1;
      Load(b0, multipliers + k * kColumns);
      Load(b1, multipliers + k * kColumns + W);
      const double* a = scaled + k * BAND_TILE_ROWS;
#pragma GCC unroll 6
      for (int32_t r = 0; r < BAND_TILE_ROWS; ++r) {
        // The scalar a[r] is spread over the whole vector, so one row takes its product with W
        // columns at once.
        acc[r][0] += a[r] * b0;
        acc[r][1] += a[r] * b1;
      }
    }
  }
  // The rows are reached through separate pointers and need not be adjacent, but each must have
  // kColumns doubles that may be read and written.
  static inline __attribute__((always_inline)) void Subtract(int32_t pivots, const double* scaled,
                                                            const double* multipliers, double* const* rows) {
    Vec acc[BAND_TILE_ROWS][2];
    Sum(pivots, scaled, multipliers, acc);
    for (int32_t r = 0; r < BAND_TILE_ROWS; ++r) {
      Vec c0, c1;
      Load(c0, rows[r]);
      Load(c1, rows[r] + W);
      c0 -= acc[r][0];
      c1 -= acc[r][1];
      Save(rows[r], c0);
      Save(rows[r] + W, c1);
    }
  }
  // Writes the positive sum over whatever out held, so the caller does the subtraction. The buffer
  // needs six full rows, 96 doubles for W = 8.
  static inline __attribute__((always_inline)) void Store(int32_t pivots, const double* scaled,
                                                         const double* multipliers, double* out) {
    Vec acc[BAND_TILE_ROWS][2];
    Sum(pivots, scaled, multipliers, acc);
    for (int32_t r = 0; r < BAND_TILE_ROWS; ++r) {
      Save(out + r * kColumns, acc[r][0]);
      Save(out + r * kColumns + W, acc[r][1]);
    }
  }
};

#if defined(__x86_64__)
// The target attribute enables these instructions for this function alone, and the forced inlining
// compiles the tile code with them. Call it only after the processor test in ChooseKernel.
__attribute__((target("avx512f"))) void Subtract512(int32_t p, const double* a, const double* b, double* const* c) {
  Tile<8>::Subtract(p, a, b, c);
}
__attribute__((target("avx512f"))) void Store512(int32_t p, const double* a, const double* b, double* out) {
  Tile<8>::Store(p, a, b, out);
}
__attribute__((target("avx2,fma"))) void Subtract256(int32_t p, const double* a, const double* b, double* const* c) {
  Tile<4>::Subtract(p, a, b, c);
}
__attribute__((target("avx2,fma"))) void Store256(int32_t p, const double* a, const double* b, double* out) {
  Tile<4>::Store(p, a, b, out);
}
#endif
void Subtract128(int32_t p, const double* a, const double* b, double* const* c) { Tile<2>::Subtract(p, a, b, c); }
void Store128(int32_t p, const double* a, const double* b, double* out) { Tile<2>::Store(p, a, b, out); }

// Tries the widest unit first. The column count travels with its two functions because the
// multipliers must be packed to that same width.
BandTileKernel ChooseKernel() {
#if defined(__x86_64__)
  __builtin_cpu_init();
  if (__builtin_cpu_supports("avx512f")) return {Tile<8>::kColumns, Subtract512, Store512};
  // Both features are tested because the 256-bit functions are compiled for both.
  if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma")) return {Tile<4>::kColumns, Subtract256, Store256};
#endif
  return {Tile<2>::kColumns, Subtract128, Store128};
}

}  // namespace

const BandTileKernel& GetBandTileKernel() {
  static const BandTileKernel kernel = ChooseKernel();
  return kernel;
}
