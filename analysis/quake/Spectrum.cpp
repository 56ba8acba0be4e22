// The earthquake code's design spectrum by the local soil class.
#include "analysis/quake/Spectrum.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "model/DesignSettings.h"

namespace {

// The code's characteristic periods (s) of the soil classes Z1 to Z4.
struct SoilPeriods {
  double ta, tb;
};
constexpr SoilPeriods kSpectrumSoilPeriods[] = {{0.10, 0.30}, {0.15, 0.40}, {0.15, 0.60}, {0.20, 0.90}};

// The plateau of the spectrum and the floor the falling branch never goes under.
constexpr double kPlateau = 2.5;
constexpr double kFloor = 0.7;

}  // namespace

void GetSpectrumPeriods(double* ta, double* tb) {
  const CProjectParameters* parameters = g_designSettings ? &g_designSettings->m_project : nullptr;
  const int32_t soil = parameters ? parameters->m_soilClass : 4;
  if (soil >= 1 && soil <= 4) {
    *ta = kSpectrumSoilPeriods[soil - 1].ta;
    *tb = kSpectrumSoilPeriods[soil - 1].tb;
    return;
  }
  // "Tanımlı": the periods the user gave.
  *ta = parameters ? parameters->m_ta : kSpectrumSoilPeriods[3].ta;
  *tb = parameters ? parameters->m_tb : kSpectrumSoilPeriods[3].tb;
}

double SpectrumCoefficient(double period) {
  double ta = 0, tb = 0;
  GetSpectrumPeriods(&ta, &tb);
  return SpectrumCoefficient(period, ta, tb);
}

double SpectrumCoefficient(double period, double ta, double tb) {
  double s = kPlateau;
  if (period >= 0 && period < ta)
    s = 1 + 1.5 * period / ta;
  else if (period > tb)
    s = kPlateau * std::pow(tb / period, 0.8);
  return std::max(s, kFloor);
}
