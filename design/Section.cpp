// The section design: the two section kernels (bending of rectangular and flanged sections; a column under two
// moments and an axial force) and the member entries that feed them with geometry, cover and grades.
#include "design/Section.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "analysis/slabs/RibSpan.h"
#include "design/CurrentSettings.h"
#include "design/Materials.h"
#include "design/Rules.h"
#include "foundation/Distances.h"
#include "foundation/GeometryRecords.h"
#include "model/DesignSettings.h"
#include "model/ElementMeasures.h"
#include "structure/Beam.h"
#include "structure/Column.h"
#include "structure/FlangeSection.h"
#include "structure/Slab.h"
#include "structure/StripFoundation.h"

namespace {

constexpr double kSectionTolerance = GEOM_EPS;

// The dimensionless constants of the flexural kernel that depend only on the section's depths and the steel grade.
struct FlexuralConstants {
  double H;  // total depth, cm
  double q;  // 1 - 2c/H
  double u;  // 1 + q, that is 2d/H
  double K;  // limit of the mechanical steel ratio for single reinforcement
  double T;  // limit beyond which the single-reinforcement quadratic has no real root
};

FlexuralConstants MakeConstants(double c, double d, double fyk) {
  FlexuralConstants k;
  k.H = c + d;
  k.q = 1 - 2 * c / k.H;
  k.u = 1 + k.q;
  k.K = 0.646 * k.u / (3 + 0.000404 * fyk);
  k.T = 0.0679375 * k.u * k.u;
  return k;
}

// The mechanical steel ratio of single reinforcement; defined for m up to T.
double SingleRatio(const FlexuralConstants& k, double m) { return 0.3125 * (k.u - std::sqrt(k.u * k.u - 14.7194 * m)); }

double SteelOfRatio(double ratio, double n0, double fyk, double H) { return ratio * n0 * 1e5 / (fyk * H); }

FlexuralSteel DoubleReinforcement(const FlexuralConstants& k, double m, double n0, double fyk) {
  const double mK = 0.4348 * k.K * (k.u - 1.6 * k.K);
  const double r = (m - mK) / (m - mK + 0.8695652173913044 * k.K * k.q);
  const double X = k.K / (1 - r);
  const double as = SteelOfRatio(X, n0, fyk, k.H);
  return {as, r * as};
}

// The compression zone reaches into the web: the flange overhangs carry their share, the web the rest.
FlexuralSteel DesignFlangedSection(const FlexuralConstants& k, double moment, double bw, double beff, double hf,
                                   double fyk, double fck) {
  const double n0w = 1e-5 * fck * bw * k.H * k.H;
  const double mw = moment / n0w;
  const double phi = hf / k.H;
  const double beta = beff / bw - 1;
  const double mf = 0.255 * beta * phi * (k.u - phi);
  const double wf = 2.3 * mf / (k.u - phi);
  const double mr = mw - mf;
  const double Kt = k.K + 1.108 * beta * phi / k.u;
  const double Kw = Kt - wf;
  const auto compressionSteel = [&] { return 1.15 * (mr - 0.8696 * Kw * (k.u / 2 - 0.8 * Kw)) / k.q; };
  double X = 0;
  double ratio = 0;
  if (mr > k.T) {
    const double w = compressionSteel();
    X = wf + Kw + w;
    ratio = w / X;
  } else {
    X = wf + SingleRatio(k, mr);
    if (X > Kt) {
      const double w = compressionSteel();
      X = wf + Kw + w;
      ratio = w / X;
    }
  }
  const double as = SteelOfRatio(X, n0w, fyk, k.H);
  return {as, ratio * as};
}

bool SectionPositive(double value) { return std::isfinite(value) && value > 0; }

// A force that the member entries can store: the design's own value, or 0 where it was not finite.
double SectionStorable(double value) { return std::isfinite(value) ? value : 0; }

}  // namespace

FlexuralSteel DesignFlexuralSection(double a, double c, double bw, double d, double beff, double hf, double fyk,
                                    double fck) {
  const FlexuralConstants k = MakeConstants(c, d, fyk);
  const double moment = std::fabs(a) * 0.01;
  const bool flanged = std::fabs(hf) > kSectionTolerance;
  const double w = flanged ? beff : bw;
  const double n0 = 1e-5 * fck * w * k.H * k.H;
  const double m = moment / n0;
  if (m <= k.T) {
    const double x = SingleRatio(k, m);
    // The flange section designs as a rectangle of its full width while the compression zone stays in the flange.
    if (!flanged || 0.5063 * hf / k.H >= x) {
      if (x <= k.K) return {SteelOfRatio(x, n0, fyk, k.H), 0};
      return DoubleReinforcement(k, m, n0, fyk);
    }
    return DesignFlangedSection(k, moment, bw, beff, hf, fyk, fck);
  }
  if (flanged) return DesignFlangedSection(k, moment, bw, beff, hf, fyk, fck);
  return DoubleReinforcement(k, m, n0, fyk);
}

FlexuralSteel DesignFlexuralSectionEntry(double a, double c, double bw, double d, double beff, double hf, double fyk,
                                         double fck) {
  return DesignFlexuralSection(a, c, bw, d, beff, hf, fyk, fck);
}

bool FlexuralSectionDesignable(double a, double c, double bw, double d, double beff, double hf, double fyk,
                               double fck) {
  if (!std::isfinite(a) || !std::isfinite(c) || c < 0) return false;
  if (!SectionPositive(bw) || !SectionPositive(d) || !SectionPositive(fyk) || !SectionPositive(fck)) return false;
  if (!std::isfinite(hf)) return false;
  if (std::fabs(hf) > kSectionTolerance && (!SectionPositive(beff) || hf < 0)) return false;
  return true;
}

double ColumnBiaxialSteel(double m1, double m2, double n, double b1, double b2, double fck, double fyk, double c) {
  if (std::fabs(m1) <= kSectionTolerance && std::fabs(m2) <= kSectionTolerance && std::fabs(n) <= kSectionTolerance)
    return 0;
  const double nr = std::fabs(n) / (b1 * b2 * fck);
  const double mr1 = std::fabs(m1) / (b1 * b2 * b2 * fck);
  const double mr2 = std::fabs(m2) / (b1 * b1 * b2 * fck);
  const double g = (b2 - 2 * c) / b2;
  double L = 0;
  double W = 0;
  // The coefficient sets of the plain bar (S220) and of the ribbed grades, by band of the axial force.
  if (fyk < 4) {
    if (nr < 0.2) {
      L = mr1 + mr2 * ((3 - 6.65 * nr) * mr2 + 2.65 * nr + 0.1);
      W = 2.92 * nr * nr + 2.86 * L - 1.48 * nr;
    } else if (nr <= 0.3) {
      L = mr1 + mr2 * ((15 * nr - 1.33) * mr2 - 1.4 * nr + 0.91);
      W = 2.92 * L - 0.192;
    } else {
      L = mr1 + mr2 * ((3.67 - 1.67 * nr) * mr2 + 0.85 - 1.2 * nr);
      W = 0.62 * nr * nr + 0.254 * nr + 2.92 * L - 0.33;
    }
  } else {
    if (nr < 0.2) {
      L = mr1 + mr2 * ((2 - 6.65 * nr) * mr2 + 2.65 * nr + 0.2);
      W = 2.92 * nr * nr + 2.86 * L - 1.48 * nr;
    } else if (nr <= 0.3) {
      L = mr1 + mr2 * ((25 * nr - 4.33) * mr2 - 2.05 * nr + 1.14);
      W = 2.92 * L - 0.192;
    } else {
      L = mr1 + mr2 * ((3.67 - 1.67 * nr) * mr2 + 0.75 - 0.75 * nr);
      W = 0.62 * nr * nr + 0.254 * nr + 2.92 * L - 0.32;
    }
  }
  const double kappa =
      nr >= 1 ? 1.12 : 1.137 + 1.223 * nr - 3.445 * nr * nr + 3.083 * nr * nr * nr - 0.87 * nr * nr * nr * nr;
  // The eccentricity factor (0.8e/g + 0.2)/(e + 0.2) with e = L/n; without axial force e grows without bound and the
  // factor tends to 0.8/g, the pure biaxial-bending value.
  double factor = 0.8 / g;
  if (nr > 0) {
    const double e = L / nr;
    factor = (0.8 * e / g + 0.2) / (e + 0.2);
  }
  return W * kappa * factor * b1 * b2 * fck / fyk;
}

bool ColumnSectionDesignable(double m1, double m2, double n, double b1, double b2, double fck, double fyk, double c) {
  if (!std::isfinite(m1) || !std::isfinite(m2) || !std::isfinite(n)) return false;
  if (!SectionPositive(b1) || !SectionPositive(b2) || !SectionPositive(fck) || !SectionPositive(fyk)) return false;
  if (!std::isfinite(c) || c < 0) return false;
  return b2 > 2 * c;
}

// Member entries

namespace {

// Both faces of a moment that produced the given steel; which face takes As is the family's sign convention.
FaceDesign Faces(const FlexuralSteel& steel, bool tensionOnTop, double moment, int32_t combination) {
  FaceDesign faces;
  faces.top.m_steel = tensionOnTop ? steel.tension : steel.compression;
  faces.bottom.m_steel = tensionOnTop ? steel.compression : steel.tension;
  faces.top.m_moment = faces.bottom.m_moment = moment;
  faces.top.m_combination = faces.bottom.m_combination = combination;
  return faces;
}

// The design of a section whose inputs are checked first: one that cannot be designed (or whose caller found its
// force or its design strengths unusable) gets no steel and marks its member, when there is one.
FlexuralSteel CheckedFlexure(CDrawObject* member, double a, double c, double bw, double d, double beff, double hf,
                             double fyk, double fck, bool usable) {
  FlexuralSteel steel;
  if (usable && FlexuralSectionDesignable(a, c, bw, d, beff, hf, fyk, fck))
    steel = DesignFlexuralSection(a, c, bw, d, beff, hf, fyk, fck);
  // A flange as deep as twice the effective depth leaves the flanged rule without a web to share the moment with.
  if (!usable || !std::isfinite(steel.tension) || !std::isfinite(steel.compression) ||
      !FlexuralSectionDesignable(a, c, bw, d, beff, hf, fyk, fck)) {
    if (member) member->SetStatusFlags(DESIGN_SECTION_INSUFFICIENT, true);
    return {};
  }
  return steel;
}

using design::Settings;

}  // namespace

BeamFlange GetBeamBendingFlange(CBeam* beam) {
  BeamFlange flange;
  if (!beam) return flange;
  double inertia = 0, area = 0;
  CalcBeamFlangeSection(beam, inertia, beam->m_thickness, MemberSpanLength(beam), beam->m_height, area,
                        flange.thickness, flange.width);
  return flange;
}

FaceDesign DesignBeamBending(CBeam* beam, double moment, int32_t combination) {
  return beam ? DesignBeamBending(beam, moment, combination, GetBeamBendingFlange(beam)) : FaceDesign{};
}

FaceDesign DesignBeamBending(CBeam* beam, double moment, int32_t combination, const BeamFlange& flange) {
  if (!beam) return {};
  const bool finite = std::isfinite(moment);
  moment = SectionStorable(moment);
  const double c = Settings().m_beam.m_cover;
  const double bw = beam->m_thickness * 100;
  const double d = beam->m_height * 100 - c;
  double hf = flange.thickness, beff = flange.width;
  if (std::fabs(moment) < 1e-5) {
    moment = 0;
  } else if (moment < -kSectionTolerance) {
    beff = 0;
    hf = 0;
  }
  // The design strengths are not the kernel's, but a zero material factor makes the whole design meaningless.
  const bool factors = finite && SectionPositive(GetBeamFcd()) && SectionPositive(GetBeamSteelFyd());
  const FlexuralSteel steel =
      CheckedFlexure(beam, std::fabs(moment * 100), c, bw, d, beff, hf, GetBeamSteelFyk(), GetBeamFck(), factors);
  return Faces(steel, moment < -kSectionTolerance, moment, combination);
}

FaceDesign DesignRibBending(CRibSpan* span, double moment, int32_t combination) {
  if (!span) return {};
  const bool finite = std::isfinite(moment);
  moment = SectionStorable(moment);
  CSlab* slab = span->m_slab;
  const double c = Settings().m_joist.m_cover;
  const double bw = span->m_width * 100;
  const double d = span->m_height * 100 - c;
  // The flange rule takes the span in metres as it takes the slab thickness in centimetres.
  const double length = PointDistance2D(span->m_start, span->m_end);
  double hf = slab ? slab->m_thickness * 100 : 0;
  double beff = std::min(bw + 12 * hf, bw + 12 * length);
  if (moment < -kSectionTolerance) {
    hf = 0;
    beff = bw;
  }
  const int32_t system = slab ? slab->m_construction : SLAB_PLAIN;
  const bool factors = finite && slab && SectionPositive(GetSlabFcd()) && SectionPositive(GetRibSteelFyd(system));
  const FlexuralSteel steel = CheckedFlexure(slab, std::fabs(moment * 100), c, bw, d, beff, hf, GetRibSteelFyk(system),
                                             GetSlabFck(), factors);
  return Faces(steel, moment < -kSectionTolerance, moment, combination);
}

FaceDesign DesignStripFoundationBending(CStripFoundation* foundation, double moment, int32_t combination) {
  if (!foundation) return {};
  const bool finite = std::isfinite(moment);
  moment = SectionStorable(moment);
  const double c = Settings().m_foundation.m_cover;
  const double bw = foundation->m_thickness * 100;
  const double d = foundation->m_height * 100 - c;
  const double beff = (foundation->m_thickness + foundation->m_upperThickness + foundation->m_underThickness) * 100;
  // The flange's thickness is the mean of its heights at the stem and, where a flange juts out, at its outer edge.
  double heights = foundation->m_upperH2 + foundation->m_underH2;
  int32_t count = 2;
  if (std::fabs(foundation->m_upperThickness) > kSectionTolerance) {
    heights += foundation->m_upperH1;
    ++count;
  }
  if (std::fabs(foundation->m_underThickness) > kSectionTolerance) {
    heights += foundation->m_underH1;
    ++count;
  }
  const double hf = 100 * heights / count;
  const bool factors = finite && SectionPositive(GetStripFootingFcd()) && SectionPositive(GetStripFootingSteelFyd());
  const FlexuralSteel steel = CheckedFlexure(foundation, std::fabs(moment * 100), c, bw, d, beff, hf,
                                             GetStripFootingSteelFyk(), GetStripFootingFck(), factors);
  return Faces(steel, moment >= -kSectionTolerance, moment, combination);
}

namespace {

// The column grades in t/cm2 and the column cover, or false (the column marked) when they cannot design a section.
struct ColumnMaterials {
  double fck;
  double fyk;
  double cover;
};
bool ReadColumnMaterials(ColumnMaterials& materials) {
  materials = {GetColumnFck() * 0.001, GetColumnSteelFyk() * 0.001, Settings().m_column.m_cover};
  return SectionPositive(GetColumnFcd()) && SectionPositive(GetColumnSteelFyd());
}

}  // namespace

double PolygonSectionCapacity(const CColumn* column, double m1, double m2, double n, double angle, double* b,
                              double* h) {
  double width = 0, depth = 0;
  if (column) CalcEquivalentRectangle(column, width, depth, angle);
  if (b) *b = width;
  if (h) *h = depth;
  ColumnMaterials materials;
  ReadColumnMaterials(materials);
  return ColumnBiaxialSteel(m1, m2, n, 100 * width, 100 * depth, materials.fck, materials.fyk, materials.cover);
}

void DesignColumnForCombination(CColumn* column, int32_t end, CColumnDesignRecord& record, int32_t combination,
                                double principalAngle, double b1, double b2) {
  if (!column) return;
  const double m1 = record.m_moment1, m2 = record.m_moment2, n = record.m_axialForce;
  if (std::fabs(m1) <= kSectionTolerance && std::fabs(m2) <= kSectionTolerance && std::fabs(n) <= kSectionTolerance) {
    record.m_requiredSteel = 0;
    return;
  }
  record.m_combination = combination;
  record.m_end = end;
  const bool outline = column->m_columnType == COLUMN_TYPE_POLYGON;
  if (!outline && column->m_columnType != COLUMN_TYPE_RECTANGLE) return;
  // An outline column is designed as its equivalent rectangle; its sides in m serve only the square test below.
  double side1 = b1, side2 = b2;
  if (outline) CalcEquivalentRectangle(column, side1, side2, principalAngle);
  const double scale = outline ? 100 : 1;
  ColumnMaterials materials;
  const bool factors = ReadColumnMaterials(materials);
  if (!factors || !ColumnSectionDesignable(m1, m2, n, scale * side1, scale * side2, materials.fck, materials.fyk,
                                           materials.cover)) {
    column->SetStatusFlags(DESIGN_SECTION_INSUFFICIENT, true);
    record.m_requiredSteel = 0;
    if (!std::isfinite(m1)) record.m_moment1 = 0;
    if (!std::isfinite(m2)) record.m_moment2 = 0;
    if (!std::isfinite(n)) record.m_axialForce = 0;
    return;
  }
  const auto steel = [&](double first, double second) {
    return ColumnBiaxialSteel(std::fabs(first * 100), std::fabs(second * 100), std::fabs(n), scale * side1,
                              scale * side2, materials.fck, materials.fyk, materials.cover);
  };
  double required = steel(m1, m2);
  // Only a square section can carry its moments either way round.
  if (NearlyEqual(side1, side2, GEOM_EPS)) required = std::max(required, steel(m2, m1));
  if (!std::isfinite(required)) {
    column->SetStatusFlags(DESIGN_SECTION_INSUFFICIENT, true);
    required = 0;
  }
  record.m_requiredSteel = required;
}
