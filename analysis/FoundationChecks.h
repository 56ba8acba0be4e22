// The checks of foundations and shear walls that the analysis runs and the design and the reports call again.
#pragma once

#include <cstdint>

class CDrawObject;
class CDrawingWnd;
class CSingleFooting;
class CStripFoundation;

// Warning bits of the members' status flags, each cleared at the start of the check that owns it.
inline constexpr uint32_t STATUS_FOOTING_SHEAR = 8;      // a single footing's shear capacity exceeded
inline constexpr uint32_t STATUS_FOOTING_PUNCHING = 32;  // a single footing's punching capacity exceeded
inline constexpr uint32_t STATUS_SOIL_STRESS = 64;       // soil stress above the allowable, or negative when checked

// The punching check of a footing for the combination with the largest punching stress (t, m, t/m²).
struct CPunchingRecord {
  double capacity = -1.7e200;   // V_pr
  double force = -1.7e200;      // V_pd
  double stress = -1.7e200;     // V_pd / (d u_p)
  double perimeter = -1.7e200;  // u_p
  double columnLoad = -1.7e200;
  double soilStress = -1.7e200;
};

// The shear check of a footing: the largest demands of the x and the y sides over the combinations and the
// capacities of the sides (t).
struct CFootingShearRecord {
  double demandX = 0;
  double demandY = 0;
  double capacityX = 0;
  double capacityY = 0;
};

// The largest magnitude of a member's end values (fourteen load cases at each end) combined over all forty-one
// combinations, used or not, with the combination and the end (0 or 1) it came from.
double DesignShearForCombinations(const double endI[14], const double endJ[14], int32_t& combination, int32_t& end);
// The design shear for the project's earthquake method: the combinations for methods 0 to 2, otherwise 0 (the outputs
// untouched).
double DesignShearByCode(const double endI[14], const double endJ[14], int32_t method, int32_t& combination,
                         int32_t& end);

// The soil stress under the footing's sixteen settlement points over the soil-check combinations: sets bit 64 on a
// stress above the allowable one, or below zero when that check is on. The extremes go to the outputs that are given.
void CheckFootingSoilStress(CSingleFooting& footing, double* smallest, double* largest);
// The punching of the column through the footing: sets bit 32 when the punching force exceeds the capacity in a used
// combination, or when the footing is no deeper than its cover. The record (when given) takes the values of the
// combination with the largest punching stress; it holds zeros when no combination gives one (no used combination,
// no depth, no column outline).
CPunchingRecord* CheckFootingPunching(CSingleFooting& footing, CPunchingRecord* record);
// The shear of the footing's four overhangs against the capacity of its section: sets bit 8.
void CheckFootingShear(CSingleFooting& footing, CFootingShearRecord* record);
// The soil stress under the five settlement lines of a strip foundation, or its centre line's mean when the project
// judges by the mean: sets bit 64. A strip foundation that carries a raft has its outputs 0.
void CheckStripFoundationSoilStress(CStripFoundation& foundation, double* smallest, double* largest,
                                    double* largestMean);

// The wall stack of a column acting as a wall or of a panel: its height hw, its critical height hcr and its length
// lw (m), and the eight design moments of the member, four at its bottom and four at its top.
void CalcWallCriticalHeight(const CDrawObject* member, double& hw, double& hcr, double& lw, double moments[8]);
// The member of the window that the member stands on (downwards) or that stands on it: a column on the same node
// with matching levels, a panel on the same segment with matching levels; null when none or no window.
CDrawObject* FindStackedMember(const CDrawObject* member, const CDrawingWnd* window, bool downwards);
