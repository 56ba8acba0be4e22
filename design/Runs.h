// The design of each member kind over the load combinations: the envelopes and design records that the bar
// selection reads.
#pragma once

class CBeam;
class CColumn;
class CDrawObject;
class CRibSpan;
class CSingleFooting;
class CStripFoundation;
struct CColumnDesignRecord;
struct CDesignEnvelope;

// Every run starts from an empty record, so that a run never mixes with an older design, and keeps per slot the
// largest steel over the combinations it visits in ascending order (an equal steel keeps the earlier combination).
// A member standing on beams (or the beam carrying one) has its beam and column forces increased by half. A section
// that cannot be designed, or whose forces are not finite, gets no steel and marks its member.

// The stored largest span moment with combination 0, then the two end moments (the second with its sign turned).
void DesignBeamEnvelope(CBeam& beam, CDesignEnvelope& envelope);
// Whether a column's principal angle (degrees) lies off the plan's axes, within the program's tolerance of each.
bool IsSkewPrincipalAngle(double angle);
// Both ends under two moments and the axial force, a skew column's earthquake moments with 30 % of the other
// direction's; with the storey factors, the earthquake moments divided by the column storey's factor of their case.
void DesignColumn(CColumn& column, CColumnDesignRecord& record, bool useStoreyFactors);
// As DesignColumn, with the wall moments of the stack the column belongs to (the panel it stands for; the column's
// own stack when null). The column's result table is left exactly as it was.
void DesignColumnWithWallMoments(CColumn& column, CColumnDesignRecord& record, bool useStoreyFactors,
                                 CDrawObject* stackMember);
// Under the project's dead- and live-load factors only, the span moment where the dead or live load's shear vanishes.
void DesignRibSection(CRibSpan& span);
// The span moment is taken at least as the span floor; -1.7e200 means no floor.
void DesignStripFoundationSection(CStripFoundation& strip, CDesignEnvelope& envelope, double spanFloor);
// Fills the first entry of the tie beam's envelope: the tie force, a share of its columns' largest axial force by
// earthquake zone and soil class, as its moment, and the steel that carries it with the minimum of the zone.
void DesignTieBeam(CBeam& tieBeam, CDesignEnvelope& envelope);
// The four face moments of the footing per metre of face from the soil pressures at its points, each direction
// keeping its governing face and combination with the steel of a metre's strip.
void DesignSingleFooting(CSingleFooting& footing);
// The footing's plate analysis and then its design; false when the analysis failed (the design then reads the results
// the footing kept).
bool AnalyseAndDesignSingleFooting(CSingleFooting& footing);
