// One 2D line piece of a section drawing in section co-ordinates (x along the section, z up), with the depth of the
// edge it came from, its colour and whether it is drawn.
#include "render/SectionSegment.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "model/ObjectSettings.h"

namespace {

constexpr double kSectionSegmentCap = 1.7e200;

float CappedFloat(double v) {
  // Floats hold about 3.4e38: beyond that the box side stays at the largest float of its sign.
  const double capped = std::clamp(v, -kSectionSegmentCap, kSectionSegmentCap);
  const double limit = static_cast<double>(std::numeric_limits<float>::max());
  return static_cast<float>(std::clamp(capped, -limit, limit));
}

}  // namespace

std::unique_ptr<CSectionSegment> CSectionSegment::Make(double x1, double z1, double x2, double z2) {
  auto s = std::make_unique<CSectionSegment>();
  s->m_x1 = x1;
  s->m_z1 = z1;
  s->m_x2 = x2;
  s->m_z2 = z2;
  // Horizontal wins when the segment is both (a point).
  if (std::fabs(z1 - z2) <= (std::fabs(z2) + 1) * 1e-7)
    s->m_orientation = SECTION_SEGMENT_HORIZONTAL;
  else if (std::fabs(x1 - x2) <= (std::fabs(x2) + 1) * 1e-7)
    s->m_orientation = SECTION_SEGMENT_VERTICAL;
  const double minX = std::min(x1, x2), maxX = std::max(x1, x2), minZ = std::min(z1, z2), maxZ = std::max(z1, z2);
  const double wideX = (maxX - minX) * 1e-5, wideZ = (maxZ - minZ) * 1e-5;
  s->m_box[0] = CappedFloat(minX - wideX);
  s->m_box[1] = CappedFloat(minZ - wideZ);
  s->m_box[2] = CappedFloat(maxX + wideX);
  s->m_box[3] = CappedFloat(maxZ + wideZ);
  return s;
}

double CSectionSegment::DepthAt(const Point2D& p) const {
  const double y1 = m_depthLine.p1.y, y2 = m_depthLine.p2.y;
  if (!(m_length > 0)) return y1;
  const double dx = p.x - m_start.x, dy = p.y - m_start.y;
  return y1 + std::sqrt(dx * dx + dy * dy) / m_length * (y2 - y1);
}

bool CSectionSegment::MayCross(const CSectionSegment& a, const CSectionSegment& b) {
  if (a.m_orientation != SECTION_SEGMENT_OBLIQUE && a.m_orientation == b.m_orientation) return false;
  return BoxesOverlap(a, b);
}

void CSectionSegment::SetColourByDepth(const CSectionSettings& settings) {
  const double middle = (m_depthLine.p1.y + m_depthLine.p2.y) / 2;
  m_colour = middle >= settings.m_farDistance ? settings.m_farColor : settings.m_visibleColor;
}
