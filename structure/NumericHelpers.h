// Small numeric helpers of the structural members: extremes of a few values and a width that carries its offset.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>

// The largest and the smallest of the values, found by a tolerant ascending selection: values within the tolerance
// of the running minimum do not displace it. 0 for no values; callers pass at least one.
double MaxOf(std::span<const double> values);
double MaxOf(std::initializer_list<double> values);
double MinOf(std::span<const double> values);
double MinOf(std::initializer_list<double> values);
// The value of largest magnitude with its sign; the first of equal magnitudes; 0 for no values.
double MaxAbsOf(std::initializer_list<double> values);
// The largest element; -FAR_VALUE for n <= 0.
double MaxOfArray(const double* values, int32_t n);
// Sets the width to newWidth; an offset flush with one side (equal to the width) or centred (half the width) moves
// with the change so that the member stays flush or centred, any other offset stays.
void StepValuePair(double& offset, double& width, double newWidth);
