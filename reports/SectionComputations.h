// What several sections of the calculation report compute alike: the equivalent earthquake load of one direction,
// the fixed-end forces of a beam span under one group of its loads, the storeys' summed modal shear, and the members
// of a storey grouped as the member sections list them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CBeam;
class CCalcReport;
class CDrawObject;
class CStory;

// The equivalent static earthquake load of one direction, as the report states it beside the dynamic analysis: the
// empirical period T1A = 0.07 Hn^0.75 (s), the base shear Vt and the top force dFN (t) of a building of weight W (t)
// above the rigid basement, height Hn (m) and first-mode period T1 (s). The period used is T1, or 1.3 T1A when T1A
// passes 1 s. A quantity that cannot be had (a TA of 0, an R of 0) comes out not finite, and prints as an empty cell.
void CalcEquivalentEarthquakeLoad(double* dFN, double* T1A, double W, double T1, double Hn, double* Vt);

// One load group's fixed-end forces on a span (t, tm): the moments and shears at the start and the end, the total of
// the point loads and the equivalent uniform load (V1 + V2) / L.
struct BeamEndForceSet {
  double m1 = 0, m2 = 0;
  double v1 = 0, v2 = 0;
  double pointTotal = 0;
  double q = 0;
};
struct BeamFixedEndForces {
  BeamEndForceSet dead;     // G
  BeamEndForceSet live;     // Q
  double lastPosition = 0;  // distance a (m) of the last point load taken; 0 when none was
};

// The fixed-end forces of the beam's span of length L under the loads of one key:
//   - 0 with the project taking the user's distributed loads: the beam's wall load, uniform, dead;
//   - the beam's own handle: its self weight (its concrete volume times the unit weight), uniform, dead;
//   - any other key (a slab's handle, 0 for the walls' loads, a negative key of the beam's own loads): every load
//     record of the key as a point load at its position, dead or live by the record. With includeEnds false only
//     loads strictly inside the span count; with it, loads at the supports too.
// A span of no length carries nothing: every result is 0.
void CalcBeamFixedEndForces(const CBeam* beam, int32_t key, double L, BeamFixedEndForces* out, bool includeEnds);

// The storeys' dynamic (mode-combined) forces summed over the building: direction 0 X, 1 Y.
double SumStoreyModalShear(int32_t direction);

// The members of a storey grouped as the sections list them, each group in name order: beams, wall members and
// column members. A wall member is a panel that stands as a wall or a column that does; a column member
// is a column that stands as a column or a panel that does. A panel chain stands for itself through its first span.
struct StoreyMemberGroups {
  std::vector<CDrawObject*> beams;
  std::vector<CDrawObject*> walls;
  std::vector<CDrawObject*> columns;
};
// With a report given, only the members it takes (the selected ones in a report of the selected members).
StoreyMemberGroups GroupStoreyMembers(const CStory& story, const CCalcReport* report = nullptr);

// Prints the storey's name in the first row of the storey within a table, an empty cell in the others.
class ReportStoreyCell {
 public:
  void Print(CCalcReport& report, const CStory& story);

 private:
  std::string m_last;
};

// The end forces of a column or panel under the earthquake loading (0 to 3) as the skew-axes irregularity combines
// them: at each end tx, ty, tz, mx, my, mb, where tx, ty, mx and my are the largest in magnitude (sign kept) of
// ±F ± 0.3 Fa and ±F ± 0.3 Fb with Fa and Fb the same component under the two perpendicular loadings, and tz and mb
// the loading's own. Zeros for any other member.
void CalcA4MemberForces(const CDrawObject* member, int32_t loading, double forces[12]);
