// A railing in 3D: its handrail swept along every shown line at HEIGHT above the walking surface, and its
// balusters revolved between the walking surface and the handrail, each shifted along its line by the user.
#include <cmath>

#include "architecture/PlanDegrees.h"
#include "architecture/Profile.h"
#include "architecture/StairDefinition.h"
#include "architecture/StairFlight.h"
#include "architecture/StairRailing.h"
#include "foundation/Angles.h"
#include "foundation/PolygonOps.h"

namespace {

// Turns a railing's plan lines into solid geometry. A line takes its end heights from the walking
// surface under its corner points plus the railing height, and neighbouring lines share the value
// at their common corner. The handrail is then swept between those heights, in one piece on a
// straight line and in short pieces on an arc or curve. Where there is a baluster profile,
// balusters are set out evenly, shifted by their stored offsets and dropped to the surface below.
// The same surface lookup serves both steps, so the handrail and the baluster feet follow one set
// of planes.
double SurfaceHeight(const StairPlanePolygon& surface, const Point2D& p) {
  const Plane3D& plane = surface.plane;
  // A vertical plane has no single height over a plan point, and c is the divisor below, so such a
  // surface gives its stored z, as a horizontal one does.
  if (surface.horizontal != 0 || std::fabs(plane.c) <= 1e-12) return surface.z;
  return -(plane.a * p.x + plane.b * p.y + plane.d) / plane.c;
}

}  // namespace

// Looks only at surfaces of the given flight and its two neighbours. A true outline wins over a
// widened one, which catches points just off the edge, and among several hits of one sort the last
// in the list wins. A point over none of them gets 0.
double CStairRailing::GetSurfaceHeight(const Point2D& point, const CStairFlight& area) const {
  const CStairFlight* areas[3] = {&area, area.PreviousArea(), area.NextArea()};
  const StairPlanePolygon* inside = nullptr;
  const StairPlanePolygon* around = nullptr;
  for (const StairPlanePolygon& surface : m_definition->planePolygons) {
    // The null test matters because a missing neighbour is a null entry in areas: without it, a
    // surface that belongs to no flight would match that entry.
    const bool ours = surface.area != nullptr &&
                      (surface.area == areas[0] || surface.area == areas[1] || surface.area == areas[2]);
    if (!ours) continue;
    if (PointInPolygon(point, surface.outline.data(), static_cast<int32_t>(surface.outline.size()))) inside = &surface;
    if (PointInPolygon(point, surface.widened.data(), static_cast<int32_t>(surface.widened.size()))) around = &surface;
  }
  if (inside != nullptr) return SurfaceHeight(*inside, point);
  return around != nullptr ? SurfaceHeight(*around, point) : 0.0;
}

std::vector<double> CStairRailing::GetHeights(const CStairFlight& area) const {
  // One height per line and one for the end of the last, for as many lines as the railing has.
  std::vector<double> heights;
  const double above = height ? height->Evaluate() : 0.0;
  for (size_t i = 0; i < lines.size(); ++i) {
    const StairLinePath path = lines[i]->Path();
    // A line without points still yields a height, measured at the origin, so the result keeps one
    // entry per line plus one.
    const Point2D first = path.points.empty() ? Point2D{0.0, 0.0} : path.points.front();
    heights.push_back(GetSurfaceHeight(first, area) + above);
    if (i + 1 == lines.size()) {
      const Point2D last = path.points.empty() ? Point2D{0.0, 0.0} : path.points.back();
      heights.push_back(GetSurfaceHeight(last, area) + above);
    }
  }
  return heights;
}

void CStairRailing::Build3D(const CStairFlight& area) const {
  const std::vector<double> heights = GetHeights(area);
  // The end height of line i is the start height of line i + 1, so the handrail does not jump at a
  // corner. Reading i + 1 is in range because GetHeights adds the extra entry for the last line.
  for (size_t i = 0; i < lines.size(); ++i) lines[i]->Build3D(heights[i], heights[i + 1], area);
}

void CStairRailingLine::Build3D(double z0, double z1, const CStairFlight& area) const {
  CStairDefinition& d = *m_definition;
  const CProfile* handrail = d.handrailProfile.get();
  const CProfile* baluster = d.balusterProfile.get();
  // The handrail is required: without its profile the balusters are not built either.
  if (shown == 0 || handrail == nullptr || handrail->points.empty()) return;
  const CStairRailing* railing = GetRailing();
  if (railing == nullptr) return;
  const bool balusters = baluster != nullptr && !baluster->points.empty();
  const int32_t sides = d.railingSurfaces < 3 ? 3 : d.railingSurfaces;
  const int32_t n = GetBalusterCount();
  const bool hasPrevious = GetPrevious() != nullptr;
  double startAngle = 0.0, endAngle = 0.0;
  MitreAngles(startAngle, endAngle);
  // A baluster stands on the walking surface under its top.
  auto stand = [&](const Point3D& top, int32_t index) {
    // Over no surface the foot is 0, and the baluster then reaches from its top down to height
    // zero.
    const double foot = railing->GetSurfaceHeight(Point2D{top.x, top.y}, area);
    baluster->Revolve(d, top, top.z - foot, sides);
    d.AddEdgePoint(top, top.z - foot, this, index);
  };
  const StairLinePath path = Path();
  if (path.shape == STAIR_LINE_STRAIGHT) {
    if (path.points.size() < 2) return;
    const Point3D p0{path.points[0].x, path.points[0].y, z0}, p1{path.points[1].x, path.points[1].y, z1};
    handrail->Sweep(d, p0, p1, startAngle, endAngle, true, true);
    if (!balusters) return;
    // The step between balusters; a lone baluster stands where the first of a longer line would.
    const double parts = n > 1 ? n - 1 : 1;
    const Point3D step{(p1.x - p0.x) / parts, (p1.y - p0.y) / parts, (p1.z - p0.z) / parts};
    const double stepPlan = std::hypot(step.x, step.y), step3D = std::hypot(stepPlan, step.z);
    // The shift below is divided by stepPlan, so a line with no length in plan stops here, after
    // its handrail has been swept.
    if (stepPlan <= 1e-12) return;
    Box2D extents;
    baluster->GetExtents(extents);
    const double width = extents.maxX - extents.minX;
    // With a previous line the loop starts at 1, since that line's last baluster already stands at
    // the shared corner.
    for (int32_t k = hasPrevious ? 1 : 0; k < n; ++k) {
      Point3D top{p0.x + k * step.x, p0.y + k * step.y, p0.z + k * step.z};
      if (k == 0) {
        // The first baluster is kept clear of the line's start by its own width.
        top = Point3D{top.x + width * step.x / step3D, top.y + width * step.y / step3D, top.z + width * step.z / step3D};
      }
      // The shift is a plan distance, turned here into a fraction of a step so that height follows
      // the slope. With a step of 300 in plan and 150 up, a shift of 30 gives 0.1 and moves the
      // top 30 along and 15 up.
      const double shift = balusterShifts[static_cast<size_t>(k)] / stepPlan;
      top = Point3D{top.x + shift * step.x, top.y + shift * step.y, top.z + shift * step.z};
      stand(top, k);
    }
    return;
  }
  if (path.shape == STAIR_LINE_ARC) {
    ArcRecord arc;
    if (!path.Arc(arc)) return;
    const bool fromStart = AngleDifference(LineAngle(arc.centre.x, arc.centre.y, path.points[0].x, path.points[0].y),
                                           arc.startAngle) <= 0.1;
    double za = z0, zb = z1;
    if (fromStart)
      startAngle += 180.0;
    else
      std::swap(za, zb);
    double sweep = arc.endAngle - arc.startAngle;
    // An arc may pass through zero degrees: from 350 to 80 the difference is -270, which becomes a
    // sweep of 90.
    if (sweep < 0.0) sweep += 360.0;
    auto at = [&](double t, double z) {
      const double angle = (arc.startAngle + sweep * t) * RADIANS_PER_DEGREE;
      return Point3D{arc.centre.x + arc.radius * std::cos(angle), arc.centre.y + arc.radius * std::sin(angle), z};
    };
    // The arc is approximated by 19 chords. Height and cut angle are interpolated with the same
    // fraction, so each chord begins where the last one ended, and just the first and last are
    // flagged as ends.
    for (int32_t i = 0; i < 19; ++i) {
      const double t0 = i / 19.0, t1 = (i + 1) / 19.0;
      handrail->Sweep(d, at(t0, za + (zb - za) * t0), at(t1, za + (zb - za) * t1),
                      startAngle + (endAngle - startAngle) * t0, startAngle + (endAngle - startAngle) * t1, i == 0,
                      i == 18);
    }
    if (!balusters) return;
    const double length = arc.radius * sweep * RADIANS_PER_DEGREE;
    // The baluster at node 0 is the previous line's last, at whichever end of the arc node 0 lies.
    const int32_t atNode0 = fromStart ? 0 : n - 1;
    for (int32_t k = 0; k < n; ++k) {
      if (k == atNode0 && hasPrevious) continue;
      const double t = n > 1 ? static_cast<double>(k) / (n - 1) : 0.0;
      const double s = balusterShifts[static_cast<size_t>(k)];
      // The shift turns the baluster clockwise round the centre and lowers it with the handrail.
      const double angle = (arc.startAngle + sweep * t) * RADIANS_PER_DEGREE - s / arc.radius;
      const double z = za + (zb - za) * t - (length > 1e-12 ? (z1 - z0) * s / length : 0.0);
      stand(Point3D{arc.centre.x + arc.radius * std::cos(angle), arc.centre.y + arc.radius * std::sin(angle), z}, k);
    }
    return;
  }
  const std::vector<Point2D> samples = path.CurvePoints();
  if (samples.size() < 2) return;
  const int32_t pieces = static_cast<int32_t>(samples.size()) - 1;
  const double length = path.GetLength();
  double from = path.AngleAt(0.0) + 90.0;
  for (int32_t i = 0; i < pieces; ++i) {
    const double to = path.AngleAt(i * length / pieces) + 90.0;
    // Height is shared out equally by piece: with four pieces rising from 0 to 100, the second
    // runs from 25 to 50.
    const double za = z0 + (z1 - z0) * i / pieces, zb = z0 + (z1 - z0) * (i + 1) / pieces;
    handrail->Sweep(d, Point3D{samples[static_cast<size_t>(i)].x, samples[static_cast<size_t>(i)].y, za},
                    Point3D{samples[static_cast<size_t>(i) + 1].x, samples[static_cast<size_t>(i) + 1].y, zb}, from, to,
                    i == 0, i == pieces - 1);
    // The next piece starts with the angle this one ended with, so their cuts match.
    from = to;
  }
  if (!balusters || length <= 1e-12) return;
  for (int32_t k = hasPrevious ? 1 : 0; k < n; ++k) {
    const double t = n > 1 ? static_cast<double>(k) / (n - 1) : 0.0;
    const double s = balusterShifts[static_cast<size_t>(k)];
    Point2D p = samples.front();
    path.PointAt(t * length + s, p);
    // The height follows the shifted distance. On a curve 900 long rising from 0 to 90, baluster 1
    // of 4 with a shift of 50 stands 350 along, at 30 + 5 = 35.
    stand(Point3D{p.x, p.y, z0 + t * (z1 - z0) + (z1 - z0) * s / length}, k);
  }
}
