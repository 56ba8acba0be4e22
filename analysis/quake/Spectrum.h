// The earthquake code's design spectrum: the characteristic periods of the local soil class and the spectrum
// coefficient S(T) that the earthquake analysis, the frame model and the reports read.
#pragma once

// TA and TB (s) of the design settings' local soil class; a class other than 1 to 4 takes the user's own periods.
void GetSpectrumPeriods(double* ta, double* tb);
// S(T): rising from 1 at T = 0 to 2.5 at TA, flat to TB, then falling as (TB / T)^0.8, never below 0.7. A negative
// period reads as the plateau.
double SpectrumCoefficient(double period);
