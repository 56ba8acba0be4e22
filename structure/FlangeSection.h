// The flanged sections of beams and ribs: the slab beside a beam (or over a rib) acting with its web as a T or an L.
#pragma once

class CDrawObject;

// The section of a beam with the slabs among its children: none gives the web alone, one slab an L, several slabs a
// T when they all lie at one level and an L otherwise; the flange is as thick as the thickest slab. The web width bw,
// the height h and the span are in metres; the inertia comes out in m4, the area in m2, the flange thickness hf and
// the flange width in cm. A null beam gives the web alone.
void CalcBeamFlangeSection(const CDrawObject* beam, double& inertia, double bw, double span, double h, double& area,
                           double& hf, double& width);
// The T section of a rib under the given slab, whose thickness is the flange; units as for the beam.
void CalcSlabTeeSection(const CDrawObject* slab, double& inertia, double bw, double span, double h, double& area,
                        double& hf, double& width);
