// Banded linear systems: the in-place LU factorisation without pivoting and the substitution that reads it.
#pragma once

#include <cstdint>

// A band matrix of order n and half bandwidth m keeps only the elements with |i - j| <= m, row by row, in one array
// of n * (2m + 1) doubles: element (i, j), counted from 0, stands at i * (2m + 1) + m + (j - i), so every row keeps
// its diagonal in its slot m. Slots of the first and last m rows that would hold columns outside 0..n-1 are never
// read or written.

// Smallest pivot magnitude the factorisation accepts; absolute, not scaled by the matrix.
inline constexpr double BAND_PIVOT_TOLERANCE = 1e-11;

// Factors the band matrix in place into a unit lower triangle L (left of the diagonal; its ones are not stored) and
// an upper triangle U (on and right of it), rows never exchanged. 0 when done (at once for n = 1 or m = 0); 1 as soon
// as a pivot's magnitude is not greater than BAND_PIVOT_TOLERANCE or is not a number, with the matrix partly
// factorised. Takes a work area for the call, (m + 1)(2m + 1) doubles for half bands under 40, 5m + 4 up to 99 and
// 64m + 2048 from 100 on; without that memory it runs slower loops that give the same bits.
int FactorBandedLU(double* band, int32_t n, int32_t m);

// Solves L U x = b with the factors of FactorBandedLU: forward substitution into x, x copied into b, then back
// substitution into x. A zero diagonal element of U (a matrix the factorisation refused) gives 0 for that unknown
// rather than an infinity. Returns 0.
int BandSolve(const double* band, int32_t n, int32_t m, double* b, double* x);
