// MulDiv: a 32-bit product divided with a 64-bit intermediate, as font sizes in points become pixels.
#pragma once

#include "platform/system/WinTypes.h"

// number × numerator / denominator, rounded half away from zero; -1 when the denominator is 0 or the result does
// not fit in 32 bits.
int MulDiv(int number, int numerator, int denominator);
