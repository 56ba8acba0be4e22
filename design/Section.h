// The section design: the two section kernels (bending of rectangular and flanged sections; a column under two
// moments and an axial force), the member entries that feed them with geometry, cover and grades, and the moment
// capacities of beam and column sections.
#pragma once

#include <cstdint>
#include <vector>

#include "model/DrawObject.h"
#include "model/MemberRecords.h"

class CBeam;
class CColumn;
class CRibSpan;
class CStripFoundation;
struct Point2D;

// Tension steel As and compression steel As' of one section, cm2.
struct FlexuralSteel {
  double tension = 0;
  double compression = 0;
};

// The steel of a rectangular (hf = 0) or flanged section under one moment: a is the moment in t cm (its magnitude is
// used), c the distance from the tension face to the steel centre, bw the web width, d the effective depth, beff the
// flange width and hf the flange thickness, all cm; fyk before fck, kg/cm2. A pure function of its inputs: the
// callers see that the section can be designed (FlexuralSectionDesignable) before calling it.
FlexuralSteel DesignFlexuralSection(double a, double c, double bw, double d, double beff, double hf, double fyk,
                                    double fck);
// The same kernel under the name the strip-span and slab-strip designs call.
FlexuralSteel DesignFlexuralSectionEntry(double a, double c, double bw, double d, double beff, double hf, double fyk,
                                         double fck);

// The total longitudinal steel (cm2) of a rectangular column from the polynomial fit of interaction diagrams: the
// moments M1 and M2 in t cm and N in t (magnitudes used), the sides B1 and B2 and the cover c in cm, fck and fyk in
// t/cm2. The moments are taken in the order given. A small N with small moments gives a negative area, which the
// callers compare with their minimum; without axial force the pure biaxial-bending value.
double ColumnBiaxialSteel(double m1, double m2, double n, double b1, double b2, double fck, double fyk, double c);

// Whether a section can be designed at all: every strength, width and the effective depth finite and positive, the
// flange (when hf is not 0) finite with a positive width, and the moment finite. A zero material factor, an unknown
// grade or a cover as deep as the section fails this.
bool FlexuralSectionDesignable(double a, double c, double bw, double d, double beff, double hf, double fyk, double fck);
// The same for a column: the forces finite, the sides and strengths finite and positive, the cover finite and not
// negative, and B2 more than twice the cover.
bool ColumnSectionDesignable(double m1, double m2, double n, double b1, double b2, double fck, double fyk, double c);

// The two faces of one design: top and bottom steel with the moment and combination that produced them.
struct FaceDesign {
  CDesignEntry top;
  CDesignEntry bottom;
};

// One moment (t m, the beam's sign convention: positive sags) on a beam: sagging uses the slab flange beside the
// beam, hogging the web alone; a moment below 1e-5 t m counts as none. Sagging puts As on the bottom face. A section
// that cannot be designed gets no steel, and the beam status bit DESIGN_SECTION_INSUFFICIENT.
FaceDesign DesignBeamBending(CBeam* beam, double moment, int32_t combination);
// The slab flange beside a beam (cm), which every moment on the beam meets alike.
struct BeamFlange {
  double thickness = 0;  // hf
  double width = 0;      // beff
};
BeamFlange GetBeamBendingFlange(CBeam* beam);
// The same with the flange given, for a caller that designs many moments on one beam.
FaceDesign DesignBeamBending(CBeam* beam, double moment, int32_t combination, const BeamFlange& flange);
// One moment on a rib span of a ribbed or waffle slab, as on a beam, with the owning slab as its flange and no moment
// too small to count; a section that cannot be designed gets no steel and marks the owning slab.
FaceDesign DesignRibBending(CRibSpan* span, double moment, int32_t combination);
// One moment on a strip foundation, an inverted T whose flange is the footing slab, used for both signs; a positive
// moment puts As on the top face.
FaceDesign DesignStripFoundationBending(CStripFoundation* foundation, double moment, int32_t combination);

// The total steel (cm2) of a column given by its outline (polygonal and circular columns) under the moments M1 and
// M2 (t cm) and N (t): the rectangle with the outline's two second moments at the angle (degrees), designed by
// ColumnBiaxialSteel with the column grades and cover. b and h, when given, receive that rectangle's sides (m).
double PolygonSectionCapacity(const CColumn* column, double m1, double m2, double n, double angle, double* b = nullptr,
                              double* h = nullptr);

// The steel of one column end under one load combination: the record holds the two moments (t m) and the axial force
// (t) already; its required steel, combination and end (1 or 2) are written. B1 and B2 are the sides in cm. A square
// section takes the larger steel of both moment orders. A column given by its outline is designed as its equivalent
// rectangle at the principal angle (B1 and B2 are then not read). A column that cannot be designed gets no steel and
// the status bit DESIGN_SECTION_INSUFFICIENT.
void DesignColumnForCombination(CColumn* column, int32_t end, CColumnDesignRecord& record, int32_t combination,
                                double principalAngle, double b1, double b2);

// Moment capacities

// Positions along a beam and faces in tension of its moment capacity.
inline constexpr int32_t BEAM_POSITION_LEFT_SUPPORT = 0;
inline constexpr int32_t BEAM_POSITION_RIGHT_SUPPORT = 1;
inline constexpr int32_t BEAM_POSITION_SPAN = 2;
inline constexpr int32_t BEAM_FACE_TOP = 3;
inline constexpr int32_t BEAM_FACE_BOTTOM = 4;

// The moment capacity Mr (t m) of the beam's section at the position with the face in tension, from its provided
// bars, on the equivalent stress block; flags, when given, receives the capacity's four flags: [0] compression steel
// that does not yield, [1] a net tension ratio above the balanced one, [2] above 0.235 fcd / fyd, [3] above 0.85 of
// the balanced one. Each exceedance marks the beam DESIGN_TENSION_RATIO, except on the bottom face at a support.
double CalcBeamMomentCapacity(CBeam& beam, int32_t position, int32_t face, bool withCompressionSteel,
                              bool flangeAtSupports, int32_t flags[4] = nullptr);

// One bar of a column section for its capacity: its place (m), area (cm2) and the force (t) the solver leaves in it.
struct CapacityBar {
  double x = 0;
  double y = 0;
  double area = 0;
  double force = 0;
};

// The moment capacity (t cm) of the column about its major (axis 0) or minor (axis 1) principal axis under its
// largest axial force or the one of smallest magnitude; a force the section cannot reach is tried again at 0.65 of
// it, then gives 0. A polygonal section is taken as the rectangle of its two second moments.
double CalcColumnMomentCapacity(const CColumn& column, int32_t axis, bool useLargestAxialForce);
// The moment (t cm) about the outline's centroid at the first neutral-axis depth, in 1 mm steps down from the top
// (largest y), at which concrete and bars carry more than the compression N (t); 0 when no depth does. The bars'
// forces are left in them. Uses the column grades.
double SolveSectionMoment(const Point2D* outline, int32_t count, std::vector<CapacityBar>& bars, double axialForce);
// The area (m2) of the outline above the line y = ymax - k1 c (the column concrete's k1) and, when asked, its
// centroid ordinate; 0 when no vertex lies below y = k1 c.
double CompressionBlockArea(const Point2D* outline, int32_t count, double depth, double ymax, double* centroidY,
                            bool wantCentroid);
