// The bars chosen for every member kind from its design: columns and walls, beams and tie beams, slab strips and
// single footings (the strip foundation's own steps are members of CStripFoundation).
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

struct CBarRow;
struct Point2D;
class CDrawObject;
class CStripFoundation;
class CBeam;
class CColumn;
class CSingleFooting;
class CSlab;
struct CSlabStrip;
class CDrawingWndModel;

// Columns and walls. The two passes run over every storey after the capacity shears (stirrups) and the panel
// shears (wall shear bars) of the earthquake-code checks; a short panel goes through a temporary column.
void DesignAllColumnStirrups();
void DesignAllWallShear();
// The corner and side bars of a column from its design record, the bars on a circle for a circular one; status bit
// DESIGN_AXIAL_FORCE_LIMIT when its largest axial force reaches half of fck Ac. No pair of enabled diameters within
// the bar distances leaves the corner count with diameter 0 and no side bars.
void SelectColumnBars(CColumn& column);
// The column's outline drawn in by the distance (m), clockwise: the line its bars or its stirrups stand on.
std::vector<Point2D> ColumnInsetOutline(const CColumn& column, double inset);
void SelectCircularColumnBars(CColumn& column);
// The web and end-zone bars of a wall: required steel in cm2, length and thickness in m. A row without an enabled
// diameter gives no bars.
void SelectWallBars(CDrawObject& member, double required, double length, double thickness);
// The steel (cm2) a wall must have from its computed steel, length and thickness (m): the total minimum (the member's
// bit of steel above the maximum set or cleared), split into the two end zones (each m_endZone) and the web by the
// end-zone share of a slender wall, each raised to its own minimum; m_total is then both end zones and the web.
struct CWallRequiredSteel {
  double m_total = 0;
  double m_endZone = 0;
  double m_web = 0;
  double m_share = 0;  // of the total in the end zones, 0 to 1
  bool m_slender = false;
};
CWallRequiredSteel ComputeWallRequiredSteel(CDrawObject& member, double computed, double length, double thickness);
// The length and thickness (m) a column acting as a wall is designed with.
void GetWallColumnSection(const CColumn& column, double& length, double& thickness);
// A wall's bars, a panel's or a column's, in the column record's shape, and written back.
struct CColumnRebarRecord;
CColumnRebarRecord GetMemberWallBars(const CDrawObject& member);
void SetMemberWallBars(CDrawObject& member, const CColumnRebarRecord& bars);
// The wall bars' area (cm2): both end zones and the web.
double ProvidedWallSteel(const CColumnRebarRecord& bars);
// The computed, required and excess steel (cm2) of a panel or of a column acting as a wall; the excess is the
// provided steel less the required and negative when the bars are short. The required steel is the one its bar
// selection works to, with the member's bit of steel above the maximum set or cleared likewise.
struct CPanelSteelAreas {
  double m_computed = 0;
  double m_required = 0;
  double m_excess = 0;
  CWallRequiredSteel m_parts;
};
CPanelSteelAreas ComputePanelSteelAreas(CDrawObject& member);
// The wall bars of a column acting as a wall and of a panel, each into its own record; a short panel takes the bars
// of the column it stands for.
void SelectWallColumnBars(CColumn& column);
void SelectPanelColumnBars(CBeam& panel);
void SelectPanelBars(CBeam& panel);
// What the stirrup design of a column found, for the calculation report: forces in t, areas per length in cm2/cm,
// spacings in cm (before rounding).
struct CColumnStirrupReport {
  struct Direction {
    double m_designShear = 0;       // V
    double m_confinementArea = 0;   // Ash/s
    double m_crackingShear = 0;     // Vcr
    double m_concreteShear = 0;     // Vc
    double m_stirrupArea = 0;       // Asw/s
    double m_maxShear = 0;          // Vmax
  };
  Direction m_directions[2];
  double m_confinementSpacings[2] = {};
};
// The shear and confinement stirrups of a column: its tie diameter and outside, confinement and middle spacings,
// status bit DESIGN_SECTION_INSUFFICIENT when the shear exceeds the section's limit. Returns the middle spacing. With
// a report record the record is filled and the column is left as it was.
int32_t DesignColumnStirrups(CColumn& column, CColumnStirrupReport* report = nullptr);
// The shear a wall (a panel, or a column acting as one) carries with its concrete and horizontal bars (t).
double PanelShearCapacity(const CDrawObject& member);
// The horizontal bars of a wall for its design shear; status bit DESIGN_SECTION_INSUFFICIENT above its capacity.
void DesignWallHorizontalBars(CDrawObject& member);

// Beams, in this order after the beam's envelope is designed. Each step works on the first span of a chain, which
// carries the bars of the whole chain; a beam whose bars the user fixed keeps them and has only the steel its bars
// must provide refreshed.
// The whole run over the beams of a storey plan, pass by pass.
void DesignStoreyBeams(CDrawingWndModel* window);
// The width (m) the bars over the support at the end (0 or 1) spread over: the web and half the flange's overhang,
// no wider than the aligned beam's at the same level, the web alone against one at another level.
double BeamSupportBarWidth(const CBeam& beam, int32_t end);
void UnifyBeamChainEnvelope(CBeam& beam);
void SelectBeamSpanBottomBars(CBeam& beam);
void SelectBeamSpanTopBars(CBeam& beam);
void SelectBeamSupportTopBars(CBeam& beam);
void SelectBeamSupportBottomBars(CBeam& beam);
void CheckBeamSpanTopMinimum(CBeam& beam);
// What the shear design of a beam found, for the calculation report: forces in t, Asw/s in cm2 per metre.
struct CBeamShearReport {
  double m_designShear = 0;      // Vd
  double m_crackingShear = 0;    // Vcr
  double m_concreteShear = 0;    // Vc
  double m_maxShear = 0;         // Vmax
  double m_stirrupArea = 0;      // Asw/s x 100
  double m_plasticMoments[4] = {};  // Mp: top and bottom at the first end, then at the second (t m)
  double m_gravityShears[2] = {};   // Vdy at both ends
  double m_capacityShears[2] = {};  // Ve at both ends
  double m_resistingShear = 0;      // Vr, the shear the capacity design asks
  int32_t m_combination = 0;        // the combination the design shear of the load cases came from (1 to 41)
  int32_t m_end = 0;                // the end (0 or 1) that governs the shear
};
// The shear design and stirrups; with a report record, the record is filled instead of the beam.
void CalcBeamCapacityShear(CBeam& beam, CBeamShearReport* report = nullptr);
// A later span of a chain takes the shear verdict of the chain's first span, which the shear design judged for the
// whole chain, once every first span is judged; a first span is left alone.
void ShareChainShearVerdict(CBeam& beam);
// Equal bars top and bottom and the stirrups of a tie beam from its designed tie force.
void SelectTieBeamBars(CBeam& tieBeam);
// The tie beams of a storey plan: designed, cleared and given their bars.
void DesignStoreyTieBeams(CDrawingWndModel* window);

// Rib spans of ribbed and waffle slabs: their steps are members of the rib span. Two rib spans continue each other
// when both exist at the same level and share an end point: 1, else 0, the share of the neighbour's bars a span
// counts on over their support.
class CRibSpan;
int32_t RibSpansContinuous(const CRibSpan* a, const CRibSpan* b);
// What the shear design of a rib span found, for the calculation report: forces in t (the concrete's in kg), Asw/s in
// cm2 per metre, and the combination and end (0 or 1) the design shear came from.
struct CRibShearReport {
  double m_designShear = 0;    // Vd
  double m_crackingShear = 0;  // Vcr
  double m_concreteShear = 0;  // Vc
  double m_maxShear = 0;       // Vmax
  double m_stirrupArea = 0;    // Asw/s x 100
  int32_t m_combination = 0;
  int32_t m_end = 0;
};

// What the shear design of a strip foundation found, for the calculation report: forces in t (the concrete's in kg),
// the share the bent bars carry in t, Asw/s in cm2 per metre, and the combination and end (0 or 1) the design shear
// came from. The steps themselves are members of the strip foundation.
struct CStripShearReport {
  double m_designShear = 0;    // Vd
  double m_crackingShear = 0;  // Vcr
  double m_concreteShear = 0;  // Vc
  double m_maxShear = 0;       // Vmax
  double m_bentShare = 0;
  double m_stirrupArea = 0;  // Asw/s x 100
  int32_t m_combination = 0;
  int32_t m_end = 0;
};

// Slab and raft strips, in this order for each strip record; a support whose moment is above -0.01 is skipped.
void SelectSlabStripSpanBars(CSlab& slab, CSlabStrip& strip);
void SelectSlabStripStartBars(CSlab& slab, CSlabStrip& strip);
void SelectSlabStripEndBars(CSlab& slab, CSlabStrip& strip);

// The two chosen-bar pairs of the footing's rebar record, after the footing design.
void SelectSingleFootingBars(CSingleFooting& footing);

// Bars of one diameter over up to MAX_BAR_LAYERS layers of the width each, the fewest layers that take them; count
// and diameter 0 with one layer more than the most when none do.
inline constexpr int32_t MAX_BAR_LAYERS = 5;
bool SelectLayeredBars(int32_t minCount, int32_t maxCount, double layerWidth, double required, const CBarRow& row,
                       int32_t& count, int32_t& diameter, int32_t& layers);
// The span's main bars over up to MAX_BAR_LAYERS layers of the width each, the fewest layers that take them: with
// bent set, at least 2 straight and 1 bent-up bar, the straight bars' share of the area between the two shares and
// the diameters within the project's step; else 2 or more straight bars. The straight, bent and layer fields of the
// record take them: zeros with one layer more than the most when none fit.
struct CRebarRecord;
void SelectSpanMainBars(bool bent, double layerWidth, double required, double shareLow, double shareHigh,
                        const CBarRow& straightRow, const CBarRow& bentRow, CRebarRecord& bars);

// A count of bars worked out as a number (a steel over a bar's area, a width over a spacing), truncated, when no more
// than any member's width takes; nothing for a count beyond that or no number, on which the selection fails.
std::optional<int32_t> BarCountWithinReach(double count);

// Selection kernels. Widths and clear distances are in m, areas in cm2, stirrup spacings in cm; only the even
// diameters 8 to 22 of a row are offered, and an empty row always fails. Bars are kept at least 2 cm and one
// diameter apart whatever the clear distance asked.

// A count between the two counts and one diameter of the row whose area covers the required area with the least
// excess, fitting the width; ties keep the smaller diameter.
bool SelectBars(int32_t minCount, int32_t maxCount, double width, double required, double minClear, const CBarRow& row,
                int32_t& count, int32_t& diameter);
// Two groups, the first from the first row carrying a share of the total area between the share limits; the two
// diameters differ by at most twice the diameter step.
bool SelectBarPair(int32_t maxStep, int32_t minCount1, double width, double required, double minClear,
                   double shareLow, double shareHigh, int32_t minCount2, const CBarRow& row1, const CBarRow& row2,
                   int32_t& count1, int32_t& diameter1, int32_t& count2, int32_t& diameter2);
// Stirrups for the required area per length (cm2/cm): the fewest legs from the given number up to five more, then
// the smallest diameter, whose spacing lies within the limits. On failure the outputs are left as they were.
bool SelectStirrups(const CBarRow& row, int32_t& legs, double required, double minSpacing, double maxSpacing,
                    int32_t& diameter, int32_t& spacing);
// The web bars of a strip foundation: diameter and number of rows of two bars; (0, 0) for a low section or when no
// web diameter is enabled.
void SelectMemberBars(const CStripFoundation* strip, int32_t& diameter, int32_t& rows);
// The default distributed bars of a slender wall (a column acting as one, or a panel): diameter and spacing in cm;
// (0, 0) for a wall that is not slender.
void RebarDefaults(const CDrawObject* member, int32_t& diameter, int32_t& spacing);
