// The bars chosen for every member kind from its design: columns and walls, beams and tie beams, slab strips and
// single footings (the strip foundation's own steps are members of CStripFoundation).
#pragma once

class CBeam;
class CColumn;
class CSingleFooting;
class CSlab;
struct SlabStrip;
struct CBeamShearReport;

// Columns and walls. The two passes run over every storey after the capacity shears (stirrups) and the panel
// shears (wall shear bars) of the earthquake-code checks.
void DesignAllColumnStirrups();
void DesignAllWallShear();
void SelectColumnBars(CColumn& column);
void SelectWallColumnBars(CColumn& column);
void SelectPanelColumnBars(CBeam& panel);
void SelectPanelBars(CBeam& panel);

// Beams, in this order after the beam's envelope is designed.
void UnifyBeamChainEnvelope(CBeam& beam);
void SelectBeamSpanBottomBars(CBeam& beam);
void SelectBeamSpanTopBars(CBeam& beam);
void SelectBeamSupportTopBars(CBeam& beam);
void SelectBeamSupportBottomBars(CBeam& beam);
void CheckBeamSpanTopMinimum(CBeam& beam);
// The shear design and stirrups; with a report record, the record is filled instead of the beam.
void CalcBeamCapacityShear(CBeam& beam, CBeamShearReport* report = nullptr);
void SelectTieBeamBars(CBeam& tieBeam);

// Slab and raft strips, in this order for each strip record; a support whose moment is above -0.01 is skipped.
void SelectSlabStripSpanBars(CSlab& slab, SlabStrip& strip);
void SelectSlabStripStartBars(CSlab& slab, SlabStrip& strip);
void SelectSlabStripEndBars(CSlab& slab, SlabStrip& strip);

// The two chosen-bar pairs of the footing's rebar record, after the footing design.
void SelectSingleFootingBars(CSingleFooting& footing);
