// The foundation beams' bars are drawn by the span-bar routines; until those are in, the chains show no bars and
// make no items.
#include "drawings/FoundationBeamBars.h"

void CFoundationBeamBars::DrawSpanBars(CFoundationElevationDrawing&, double, int32_t) {}

void CFoundationBeamBars::AddStirrupQuantity(CFoundationElevationDrawing&, CStripFoundation*) {}

void CFoundationBeamBars::DrawEndAnchorBar(CFoundationElevationDrawing&, int32_t, int32_t, double, CStripFoundation*,
                                           double, double) {}

void CFoundationBeamBars::AddRebarQuantity(CFoundationElevationDrawing&, int32_t, int32_t, int32_t, CStripFoundation*,
                                           double, double, const RebarSegments&, double, double) {}
