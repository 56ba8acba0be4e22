// Symmetric banded systems stored as their upper band, solved in place by Gauss elimination without pivoting: the
// elimination the slab plates, the rib grids and the frame share.
#pragma once

#include <cstdint>

#include "platform/win32.h"

class CBorderedBand;
class CMatrix;

// Magnitudes at or below this count as nothing: multipliers are not applied, diagonals not divided by.
inline constexpr double BAND_NEGLIGIBLE = 1e-24;
// A pivot that elimination brings to this share of its row's own diagonal or less leaves a mode that nothing holds;
// a load above this share of its case's largest load on such a mode, or on a freedom that nothing stiffens, marks a
// mechanism. A mode that no load reaches (the twist of a rib between two hinges) is solved with 0 in it.
inline constexpr double BAND_MECHANISM_RATIO = 1e-10;

struct UpperBandOptions {
  // A freedom that nothing stiffens gets 0; otherwise it keeps its (negligible) load, as the plate solver leaves it.
  bool zeroUnstiffened = false;
  // The shared progress dialog shows "Denklem sistemi indirgeniyor." and then "Deplasmanlar hesaplanıyor.".
  bool showProgress = false;
  // The text the progress dialog shows while the band is reduced; 0 for the shared one.
  UINT reducingText = 0;
  // A partial reduction passes over an eliminated pivot that falls to a mode nothing holds instead of answering it:
  // what is left of its row is as small as its pivot, so that the mode reaches none of the rows after the pivots
  // and adds nothing to their condensed stiffness (the solver likewise leaves such a mode alone while no load
  // reaches it).
  bool passFreeModes = false;
};

// K holds rows 1..n of the upper band, column 1 the diagonal and column l the element l - 1 places right of it; F
// holds the loads of `cases` load cases in columns 1..cases. On success F holds the displacements and K the
// multipliers, and the answer is 0. A loaded mechanism leaves both spoilt and answers the equation number (from 1)
// where it was found.
int32_t SolveUpperBand(CMatrix& K, CMatrix& F, int32_t n, int32_t b, int32_t cases, const UpperBandOptions& options);
// The same for a band bordered by trailing freedoms: the leading rows are eliminated as the band's, the trailing rows
// after them as a full matrix, and F (rows 1..K.GetCount()) holds the displacements; the answer as above.
int32_t SolveBorderedBand(CBorderedBand& K, CMatrix& F, int32_t cases, const UpperBandOptions& options);
// Reduces the band in place by the elimination's first `pivots` pivot rows only, so that the rows after them hold the
// stiffness condensed to their freedoms (the eliminated rows hold their multipliers). A freedom that nothing
// stiffens is skipped; an eliminated pivot that falls to a mode nothing holds answers its equation number (from 1),
// the band then spoilt; 0 otherwise.
int32_t ReduceUpperBand(CMatrix& K, int32_t n, int32_t b, int32_t pivots, const UpperBandOptions& options);
// The same for a band bordered by trailing freedoms: every leading row is eliminated, in the order and with the
// roundings of ReduceUpperBand on the whole matrix stored as one band, so that the trailing rows hold the stiffness
// condensed to their freedoms; only the products with elements that the layout keeps at nothing are left out.
int32_t ReduceBorderedBand(CBorderedBand& K, const UpperBandOptions& options);
