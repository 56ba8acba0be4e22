// The flanged sections of beams and ribs: the slab beside a beam (or over a rib) acting with its web as a T or an L.
#include "structure/FlangeSection.h"

#include <algorithm>
#include <cmath>

#include "foundation/GeometryRecords.h"
#include "model/DrawObject.h"
#include "model/ElementMeasures.h"
#include "structure/Beam.h"

namespace {

// How much of the slab acts with the web: on both sides (T), on one side (L), or none.
enum class Flange { None, L, T };

// The section in cm of a web bw by h with a flange b by hf on top; the inertia in m4 and the area in m2.
void FlangedSection(Flange flange, double bw, double h, double hf, double span, double& inertia, double& area,
                    double& width) {
  double b = bw;
  // The span terms are the span in metres taken as centimetres: a tenth of a tenth of the span per unit of factor.
  if (flange == Flange::T) b = std::min(bw + 12 * hf, bw + 12 * span);
  if (flange == Flange::L) b = std::min(bw + 6 * hf, bw + 6 * span);
  if (flange == Flange::None) hf = 0;
  const double web = h - hf;
  const double t = h - hf / 2;  // the flange's centroid above the bottom
  area = (bw * web + b * hf) * 1e-4;
  width = b;
  // A section without area (a member of no width) has no inertia either.
  if (!(b * hf + bw * web > 0)) {
    inertia = 0;
    return;
  }
  const double y = (b * hf * t + bw * web * web / 2) / (b * hf + bw * web);
  inertia = (bw * web * web * web / 12 + b * hf * hf * hf / 12 + b * hf * (t - y) * (t - y) +
             bw * web * (y - web / 2) * (y - web / 2)) *
            1e-8;
}

}  // namespace

void CalcBeamFlangeSection(const CDrawObject* beam, double& inertia, double bw, double span, double h, double& area,
                           double& hf, double& width) {
  int32_t slabs = 0;
  bool oneLevel = true;
  double level = 0;
  double thickest = 0;
  for (int32_t i = 0; beam && i < beam->GetChildCount(); ++i) {
    const CDrawObject* child = beam->GetChild(i);
    if (!child || child->GetKind() != KIND_SLAB) continue;
    if (slabs == 0) {
      level = child->m_elevation;
      thickest = child->m_thickness;
    } else {
      oneLevel = oneLevel && NearlyEqual(child->m_elevation, level, GEOM_EPS);
      thickest = std::max(thickest, child->m_thickness);
    }
    ++slabs;
  }
  const Flange flange = slabs == 0 ? Flange::None : (slabs > 1 && oneLevel ? Flange::T : Flange::L);
  hf = flange == Flange::None ? 0 : thickest * 100;
  FlangedSection(flange, bw * 100, h * 100, hf, span, inertia, area, width);
}

void CalcSlabTeeSection(const CDrawObject* slab, double& inertia, double bw, double span, double h, double& area,
                        double& hf, double& width) {
  hf = slab ? slab->m_thickness * 100 : 0;
  FlangedSection(slab ? Flange::T : Flange::None, bw * 100, h * 100, hf, span, inertia, area, width);
}

double CBeam::GetFlangeWidth() const {
  double inertia = 0, area = 0, hf = 0, width = 0;
  CalcBeamFlangeSection(this, inertia, m_thickness, MemberSpanLength(this), m_height, area, hf, width);
  return width == 0 ? m_thickness : width / 100;
}
