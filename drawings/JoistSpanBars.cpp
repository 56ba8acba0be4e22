// The bars of the joist spans: drawn by the span-bar routines; until those are in, the spans show no bars and make no
// items.
#include "drawings/JoistDetail.h"

void CJoistDetailGenerator::DrawSpanBars(double, int32_t) {}

void CJoistDetailGenerator::AddStirrupQuantity(const CRibSpan*) {}
