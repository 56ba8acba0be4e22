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

void DesignBeamEnvelope(CBeam& beam, CDesignEnvelope& envelope);
void DesignColumn(CColumn& column, CColumnDesignRecord& record, bool useStoreyFactors);
// As DesignColumn, with the wall moments of the stack the column belongs to (the panel it stands for, or null).
void DesignColumnWithWallMoments(CColumn& column, CColumnDesignRecord& record, bool useStoreyFactors,
                                 CDrawObject* stackMember);
void DesignRibSection(CRibSpan& span);
// The span moment is taken at least as the span floor; -1.7e200 means no floor.
void DesignStripFoundationSection(CStripFoundation& strip, CDesignEnvelope& envelope, double spanFloor);
// Fills the first entry of the tie beam's envelope with its design axial force.
void DesignTieBeam(CBeam& tieBeam, CDesignEnvelope& envelope);
void DesignSingleFooting(CSingleFooting& footing);
