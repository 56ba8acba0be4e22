// The engineering rules of members that the design, the sheets, the code checks, the drawings and the reports share.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "foundation/GeometryRecords.h"
#include "structure/Column.h"

struct Point2D;
class CBeam;
class CDrawObject;
class CStripFoundation;

// Bars and sections

// Area of one bar of d mm, in cm2.
double BarArea(int32_t diameter);
double SquaredNorm2D(double x, double y);
// The second moments (m4) of the closed polygon about the axes through its centroid turned by the angle (degrees)
// from x and y, and its area (m2); the polygon may run either way round. All three 0 for fewer than three points.
void PolygonInertiaAtAngle(int32_t count, const Point2D* points, double angle, double& ix, double& iy, double& area);
// The rectangle with the same two second moments as the column's outline at the angle: b along the turned x axis,
// h along the turned y axis (m). Both 0 for an outline without area.
void CalcEquivalentRectangle(const CColumn* column, double& b, double& h, double angle);

// Provided steel

// What of a support at a beam's end its geometry decides, for SupportAnchorsBars below: whether bars could be
// anchored in it at all (a column acting as a wall that the beam's centre line crosses, no cantilever on either side),
// whether the chain runs on beyond it, and the length of the centre line inside it (m). The bars decide the length
// they need.
struct SupportAnchorage {
  bool possible = false;
  bool beyond = false;
  double width = 0;
};

// Face 3 is the top of a beam and the face of a strip foundation's "Düz" bars; any other value the opposite face.
inline constexpr int32_t MEMBER_FACE_TOP = 3;
// Places along a member.
inline constexpr int32_t MEMBER_PLACE_START = 0;
inline constexpr int32_t MEMBER_PLACE_END = 1;
inline constexpr int32_t MEMBER_PLACE_SPAN = 2;

// The share (0 to 1) of the member's width that the other member covers at the face's level; 0 when other is null,
// its face lies at another level or it lies beside the member.
double BeamWidthOverlapRatio(const CBeam* beam, const CBeam* other, int32_t face);
double StripWidthOverlapRatio(const CStripFoundation* strip, const CStripFoundation* other, int32_t face);
// The steel (cm2) that the bars of the member's chain provide at the place on the face, with the share of the
// aligned neighbour's bars that run on into it over a support.
double CalcBeamProvidedSteel(const CBeam* beam, int32_t place, int32_t face);
// For as long as it lives, the provided steel of a beam looks at its chain's neighbours once for each face (the aligned
// members at the chain's ends, how much of its width they cover, and what the supports between could anchor) and
// takes the rest from the bars as they stand: the design passes and the checks after them ask it of every beam many
// times over. Only while no member moves or changes its size, its level or its cantilever marks.
class CBeamNeighbourLooks {
 public:
  CBeamNeighbourLooks();
  ~CBeamNeighbourLooks();
  CBeamNeighbourLooks(const CBeamNeighbourLooks&) = delete;
  CBeamNeighbourLooks& operator=(const CBeamNeighbourLooks&) = delete;

  // What CalcBeamProvidedSteel takes of the neighbours of the chain of the beam for the face.
  struct Look {
    const CBeam* first = nullptr;
    const CBeam* start = nullptr;
    const CBeam* end = nullptr;
    double startRatio = 0, endRatio = 0;
    SupportAnchorage startAnchorage, endAnchorage;
  };
  // The look, kept by the living set if there is one.
  static Look Of(const CBeam* beam, int32_t face);
  // Off, every look is taken afresh, as a run that is compared with one keeping them does; on by default.
  static void KeepLooks(bool keep);

 private:
  std::unordered_map<const CBeam*, Look> m_looks[2];
  CBeamNeighbourLooks* m_outer;
};
double CalcStripProvidedSteel(const CStripFoundation* strip, int32_t place, int32_t face);

// Anchorage, support zones and span moments (lengths in m, diameters in mm)

// Every grade but the plain 220 is ribbed.
bool IsRibbedSteel(int32_t grade);
// The anchorage length of a bar of d mm with the concrete and longitudinal steel of the family.
double AnchorageLengthColumn(double diameter);
double AnchorageLengthBeam(double diameter);
double AnchorageLengthStripFooting(double diameter);
// The hook extension of a plain bar; exactly 0 for a ribbed grade.
double HookExtensionS220(double diameter, int32_t grade);
double StirrupHookLength(double diameter, int32_t grade);

// The member that supports the beam's end (0 or 1). A panel found there stands as a temporary column that the
// record owns and frees with itself; panel then names the panel it was made from.
struct BeamEndSupport {
  CDrawObject* member = nullptr;
  const CBeam* panel = nullptr;
  std::unique_ptr<CColumn> temporary;
};
BeamEndSupport GetBeamEndSupport(const CBeam* beam, int32_t end);

// At that end (0 or 1) of the member's chain, the first span of the beam (kind 5) of another name that crosses it
// at the largest angle; null when none does. A beam parallel to the chain never crosses it.
const CBeam* FindCrossingBeamAtChainEnd(const CBeam* member, int32_t end);
// The clear span of the member's chain as its elevation and its design sheet show it: from the chain's start to its
// end along its centre line, each end stopped at the face of the support there or, without one, at the edge of a
// crossing beam; the end then lies on the line through the start in the member's direction. Unlike
// GetChainClearSpanPoints, a crossing beam stops the span too.
void GetChainClearSpan(const CBeam* member, Segment2D& out);
// The length of that clear span: the span the chain is designed over, which its elevation draws and dimensions.
// Unlike ContinuousMemberLength, a support whose outline only grazes the member's centre line stops it at its face,
// not at its middle.
double GetChainClearSpanLength(const CBeam* member);
// Whether the support at the beam's end (0 or 1) is long enough to anchor the bars of the face straight: face 3 the
// top bars, any other value the bottom bars.
bool SupportAnchorsBars(const CBeam* beam, int32_t end, int32_t face);
SupportAnchorage GetSupportAnchorage(const CBeam* beam, int32_t end);
bool AnchorageHoldsBars(const SupportAnchorage& anchorage, const CBeam& beam, int32_t end, int32_t face);

// The beam's zero-moment distances, its largest span moment and where it lies, between its two design end points.
void CalcBeamSpanMoments(CBeam& beam, const Point2D& start, const Point2D& end);
// Row 6 of the strip's result table for the dead and live load cases.
void CalcStripSpanMoments(CStripFoundation& strip);
// A span-moment position of a later span of the chain is stored as (span number - 1) * 1000 + offset.
std::string FormatSpanPosition(const CBeam* beam);
// The span of the chain that the beam's span-moment position names; the beam itself when the chain is shorter.
const CBeam* GetSpanOfPosition(const CBeam* beam);

// The length of the support zone over which the top bars run at the chain's start (end 0) or end (end 1).
double CalcBeamEndZoneLength(const CBeam* beam, int32_t end);
double CalcStripEndZoneLength(const CStripFoundation* strip, int32_t end);
// The support zones of the bent-up bars and the straight length left between their bends over the chain.
void CalcBeamBentBarZones(const CBeam* beam, double& startZone, double& endZone, double& straight);
void CalcStripBentBarZones(const CStripFoundation* strip, double& startZone, double& endZone, double& straight);
// Where the bends of the bent-up bars lie along a run of the given length from start to end.
void PlaceBeamBentBarBends(const CBeam* beam, double& first, double start, double end, double length, double& second,
                           double& middle);
void PlaceStripBentBarBends(const CStripFoundation* strip, double& first, double start, double end, double length,
                            double& second, double& middle);

// Column forces

// The largest axial force of the column over the used load combinations, at either end, with its combination
// (1 to 41); -1.7e200 and 0 when none is used.
void GetColumnAxialMax(const CColumn* column, double& value, int32_t& combination);
// The axial force of the smallest magnitude likewise; 0 and combination 0 when none is used.
void GetColumnAxialMinAbs(const CColumn* column, double& value, int32_t& combination);

// Walls (the wall stack of a column acting as a wall or of a panel)

// The stack is higher than twice its length.
bool IsSlenderWall(const CDrawObject* member);
// The member's base level lies below the stack's critical height.
bool IsBelowWallCriticalHeight(const CDrawObject* member);
// The end-zone share of a wall's steel (0 to 1), or 0 when the wall is not slender. A member given decides whether
// it is slender and writes it into slender; without one, slender as given decides.
double GetWallEndBarShare(const CDrawObject* member, bool& slender);
// The length (m) of the end zones of a wall of length lw and thickness bw (m); 0 for a wall that is not slender.
double CalcWallEndZoneLength(const CDrawObject* member, double lw, double bw);

// Minimum and maximum reinforcement (areas in cm2, changed in place; sizes in m)

class CColumn;
class CNode;
class CRibSpan;
class CSingleFooting;
class CSlab;
struct CSlabStrip;

// The 1.33 rule of the span minimum, then the floor of two 12 mm bars. A tie beam takes its own record's ratios and
// cover; the maxima (bit DESIGN_STEEL_ABOVE_MAXIMUM) are always those of beams.
void ApplyBeamSpanMinSteel(CBeam& beam, double b, double h, double& steel);
// The same over a section of s1 by s2, both less the cover.
void ApplyBeamSectionMinSteel(CBeam& beam, double s1, double s2, double& steel);
// The top and bottom steel at the chain's supports: none at a cantilever end; no minimum for a chain free at both
// ends; the 1997 code's tensile and bottom-share minima.
void ApplyBeamStartTopSteel(CBeam& beam, double& steel);
void ApplyBeamEndTopSteel(CBeam& beam, double& steel);
void ApplyBeamStartBottomSteel(CBeam& beam, double& steel);
void ApplyBeamEndBottomSteel(CBeam& beam, double& steel);
// Half the tie-beam record's total ratio per face, capped at half its maximum (and flagged there).
void ApplyTieBeamMinMaxSteel(CBeam& tieBeam, double b, double h, double& steel);
// The stirrup spacing (m) of the confinement zones: a quarter of the height, eight of the thinnest longitudinal bars
// (those of the supporting neighbour for a cantilever), 15 cm.
void LimitBeamConfinementSpacing(const CBeam& beam, double& spacing);
// Joists: the 1.33 rule and the floor of two 10 mm bars, capped at 2 %; only the loud one marks the slab.
void ApplyRibMinSteel(CRibSpan& span, double b, double h, double& steel);
void ApplyRibMinSteelQuiet(const CRibSpan& span, double b, double h, double& steel);
// The continuous top steel at a joist end that a beam carries; none where no beam lies.
void ApplyRibStartContinuousMin(const CRibSpan& span, double& steel);
void ApplyRibEndContinuousMin(const CRibSpan& span, double& steel);
// Strip foundations, over the stem's width and height with the foundation record.
void ApplyStripSpanMinSteel(CStripFoundation& strip, double& steel);
// The face opposite the span's tension face; with no requirement it takes a quarter of the minimum and the strip
// bit DESIGN_QUARTER_RULE.
void ApplyStripOtherFaceMinSteel(CStripFoundation& strip, double& steel);
void ApplyStripStartSupportMinSteel(const CStripFoundation& strip, double& steel);
void ApplyStripEndSupportMinSteel(const CStripFoundation& strip, double& steel);
void ZeroStripStartIfCantilever(const CStripFoundation& strip, double& steel);
void ZeroStripEndIfCantilever(const CStripFoundation& strip, double& steel);
// The flange steel per metre over the flanges' mean depth.
void ApplyStripDesignMinSteel(const CStripFoundation& strip, double& steel);
// The ratio minimum, the maximum flagged, then the floor of 8 cm2.
void ApplyColumnMinMaxSteel(CColumn& column, double& steel);
// The minimum (cm2 per metre) of the strip's working shape; an unknown shape is reported and leaves the steel.
void ApplySlabMinSteel(double& steel, const CSlab& slab, const CSlabStrip& strip);
// A wall of thickness b and length h: the total minimum, the maximum flagged.
void ApplyPanelWebMinSteel(CDrawObject& member, double b, double h, double& steel);
// The end-zone minimum of a slender wall (doubled below its critical height) and the web minimum.
void ApplyPanelEndMinSteel(const CDrawObject& member, double b, double h, double& endSteel, double& webSteel);
// The footing's steel per metre over its depth at the column.
void ApplyFootingMinSteel(const CSingleFooting& footing, double& steel);
void RaiseToMinimums(double& value, double minimum1, double minimum2);
// A panel at the node stands at another plan angle than the member.
bool HasSkewedPanelAtNode(const CDrawObject* member, const CNode* node);

// Provided-steel adequacy (the members' own tests are members of their classes)

// The steel (cm2 per metre) the strip's bars provide at its start support, in its span and at its end support, and
// the reach of its span bars over a support into the strip beyond.
void CalcSlabStripProvidedSteel(const CSlabStrip& strip, double& start, double& span, double& end, double& reach);
// The same with what the strips across its supports reach over them: the values the slab sheet shows and the
// adequacy test compares.
void CalcSlabSheetProvidedSteel(const CSlab& slab, const CSlabStrip& strip, double& start, double& span, double& end);
// The strip's bars, with the reach of the strips across its supports, provide less than its required steel; a strip
// of working shape 4 is tested in its span only.
bool IsSlabStripUnderReinforced(const CSlabStrip& strip, const CSlab& slab);
// The adequacy test of the object's design kind; false for a kind without one.
bool HasUnderReinforcedMember(const CDrawObject* object);

class CMemberStateSource;
// What the grids colour their rows by: the members of the open project, their adequacy and their design problems.
CMemberStateSource& DesignMemberStateSource();
