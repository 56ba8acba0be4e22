// A railing in the plan: a band of its thickness along its shown lines, mitred where they meet (also across to the
// railings named PREV and NEXT), capped where the chain ends, and registered as a mask over the plan lines below.
#include <cmath>

#include "architecture/PlanDegrees.h"
#include "architecture/StairDefinition.h"
#include "architecture/StairFlight.h"
#include "architecture/StairOutput.h"
#include "architecture/StairRailing.h"
#include "foundation/Angles.h"
#include "foundation/ArcGeometry.h"
#include "foundation/PlanSegments.h"

namespace {

// The line through the point at the angle.
Line2D CutLine(const Point2D& p, double angleDegrees) {
  Line2D line{};
  // The 1000 only gives the segment a length. The cut is an endless line, so angles 180 degrees
  // apart give the same cut.
  NormalizedLineFromSegment(Segment2D{p, PointAlong(p, angleDegrees, 1000.0)}, line);
  return line;
}

// The angle of a vector in degrees, from -180 to 180. Its length does not matter, so a sum of unit
// vectors can be passed: (1, 1) gives 45.
double Direction(double x, double y) { return std::atan2(y, x) / RADIANS_PER_DEGREE; }

// Whether the line's path can be built: two nodes for a straight line, an arc, a fitted curve.
bool Buildable(const StairLinePath& path) {
  ArcRecord arc;
  if (path.shape == STAIR_LINE_ARC) return path.Arc(arc);
  if (path.shape == STAIR_LINE_CURVE) return !path.CurvePoints().empty();
  // Draw takes points[0] and points[1] of a straight line without a further test, so it relies on
  // this check.
  return path.points.size() >= 2;
}

}  // namespace

// Neighbours and mitres

const CStairRailing* CStairRailingLine::GetRailing() const {
  // A line keeps no pointer to its railing, so it is searched for by address through the whole
  // definition, again on each call of GetPrevious or GetNext.
  for (const auto& railing : m_definition->railings)
    for (const auto& line : railing->lines)
      if (line.get() == this) return railing.get();
  return nullptr;
}

const CStairRailingLine* CStairRailingLine::GetPrevious() const {
  const CStairRailing* railing = GetRailing();
  if (railing == nullptr) return nullptr;
  const CStairRailingLine* found = nullptr;
  for (size_t i = 0; i < railing->lines.size(); ++i)
    if (railing->lines[i].get() == this) {
      if (i > 0) {
        found = railing->lines[i - 1].get();
      } else if (const CStairRailing* before = m_definition->FindRailingByName(railing->previous)) {
        // Only the first line of a railing looks across to the one named PREV; if that railing has
        // no lines there is no neighbour.
        if (!before->lines.empty()) found = before->lines.back().get();
      }
      break;
    }
  return found != nullptr && found->shown != 0 ? found : nullptr;
}

const CStairRailingLine* CStairRailingLine::GetNext() const {
  const CStairRailing* railing = GetRailing();
  if (railing == nullptr) return nullptr;
  const CStairRailingLine* found = nullptr;
  for (size_t i = 0; i < railing->lines.size(); ++i)
    if (railing->lines[i].get() == this) {
      if (i + 1 < railing->lines.size()) {
        found = railing->lines[i + 1].get();
      } else if (const CStairRailing* after = m_definition->FindRailingByName(railing->next)) {
        // The link is followed from this side only. If the named railing does not name this one as
        // its PREV, this end is mitred while the other railing's start is treated as free.
        if (!after->lines.empty()) found = after->lines.front().get();
      }
      break;
    }
  return found != nullptr && found->shown != 0 ? found : nullptr;
}

double CStairRailingLine::PreviousDirection(const CStairRailingLine& previous) const {
  const StairLinePath path = previous.Path();
  double angle = path.AngleAt(path.GetLength());
  // The previous line should arrive at this line's first node. If its last node is a different one
  // it is taken to run the other way: a straight line stored at 90 degrees away from the corner
  // counts as 270 towards it.
  if (previous.nodes.empty() || nodes.empty() || previous.nodes.back() != nodes.front()) angle += 180.0;
  NormalizeAngle(angle);
  return angle;
}

double CStairRailingLine::NextDirection(const CStairRailingLine& next) const {
  double angle = next.Path().AngleAt(0.0);
  // The mirror case: the next line should leave from this line's last node, otherwise its
  // direction is reversed.
  if (next.nodes.empty() || nodes.empty() || next.nodes.front() != nodes.back()) angle += 180.0;
  NormalizeAngle(angle);
  return angle;
}

void CStairRailingLine::MitreAngles(double& start, double& end) const {
  const StairLinePath path = Path();
  const double f = path.AngleAt(0.0);
  const double m = path.AngleAt(path.GetLength());
  const CStairRailingLine* previous = GetPrevious();
  const CStairRailingLine* following = GetNext();
  // Without a neighbour the line's own direction stands in, so the bisector is that direction and
  // the cut is square to the line.
  const double d = previous != nullptr ? PreviousDirection(*previous) : f;
  const double o = following != nullptr ? NextDirection(*following) : m;
  if (path.shape == STAIR_LINE_STRAIGHT) {
    // The sum of the two unit vectors points along the bisector, and the cut stands square to it.
    // A previous direction of 90 and an own direction of 0 give 45, so the cut lies at 135.
    start = Direction(std::cos(f * RADIANS_PER_DEGREE) + std::cos(d * RADIANS_PER_DEGREE),
                      std::sin(f * RADIANS_PER_DEGREE) + std::sin(d * RADIANS_PER_DEGREE)) +
            90.0;
    end = Direction(std::cos(o * RADIANS_PER_DEGREE) + std::cos(m * RADIANS_PER_DEGREE),
                    std::sin(o * RADIANS_PER_DEGREE) + std::sin(m * RADIANS_PER_DEGREE)) +
          90.0;
  } else {
    // Plain averages serve here: 350 and 10 give 180 instead of 0, but a cut turned by 180 degrees
    // is the same line. The -90 and +90 are equivalent for that reason too.
    start = (d + f) / 2.0 - 90.0;
    end = (m + o) / 2.0 + 90.0;
  }
}

// Plan drawing

void CStairRailing::Draw(const CStairFlight& area) const {
  CStairDefinition& d = *m_definition;
  const double half = (thickness ? thickness->Evaluate() : 0.0) / 2.0;
  const int32_t colour = d.colours[STAIR_COLOUR_RAILINGS];
  LPCSTR before = area.GetRailingLineTypeName();
  LPCSTR after = area.GetRailingLineTypeNameAlt();
  // The states live outside the loop, so a chain that has passed the section line stays in the
  // after type on its later lines. Each edge has its own, since the two can cross at different
  // places.
  int32_t leftState = STAIR_BEFORE_SECTION, rightState = STAIR_BEFORE_SECTION;
  for (const auto& line : lines) {
    if (line->shown == 0) continue;
    const StairLinePath path = line->Path();
    if (!Buildable(path)) continue;
    double startAngle = 0.0, endAngle = 0.0;
    line->MitreAngles(startAngle, endAngle);
    Point2D first{0.0, 0.0}, last{0.0, 0.0};
    path.PointAt(0.0, first);
    path.PointAt(path.GetLength(), last);
    const Line2D startCut = CutLine(first, startAngle), endCut = CutLine(last, endAngle);
    // The two edges from the line's start to its end: left (+90 degrees from its direction) and right.
    std::vector<Point2D> left, right;
    if (path.shape == STAIR_LINE_STRAIGHT) {
      Segment2D l, r;
      // This helper takes the full width and halves it itself, while the arc and polyline helpers
      // take the offset of one edge.
      RailingBandStraight(startCut, endCut, Segment2D{path.points[0], path.points[1]}, 2.0 * half, l, r);
      leftState = AddLineBroken(area, leftState, l.p1, l.p2, colour, before, after, true);
      rightState = AddLineBroken(area, rightState, r.p1, r.p2, colour, before, after, true);
      left = {l.p1, l.p2};
      right = {r.p1, r.p2};
    } else if (path.shape == STAIR_LINE_ARC) {
      ArcRecord arc;
      path.Arc(arc);
      // The arc runs counterclockwise from its start angle; node 0 may lie at either end.
      const bool fromStart = AngleDifference(LineAngle(arc.centre.x, arc.centre.y, first.x, first.y), arc.startAngle) <= 0.1;
      // The band arc keeps running counterclockwise, so the cuts are matched to the arc's own ends
      // rather than to the line's.
      const Line2D& atStart = fromStart ? startCut : endCut;
      const Line2D& atEnd = fromStart ? endCut : startCut;
      // Left of the direction of travel is outwards when the arc runs clockwise.
      for (double offset : {fromStart ? -half : half, fromStart ? half : -half}) {
        // The left edge comes first. With radius 2 and half 0.05 it has radius 1.95 when the line
        // runs with the arc, and 2.05 when it runs against it.
        const ArcRecord band = RailingBandArc(atStart, atEnd, arc, offset);
        Point2D run[30];
        ArcPoints(30, run, band.centre.x, band.centre.y, band.radius, band.startAngle * RADIANS_PER_DEGREE,
                  band.endAngle * RADIANS_PER_DEGREE);
        std::vector<Point2D> edge(run, run + 30);
        // The samples follow the arc; reversing them makes the edge run from the line's start to
        // its end, as the caps and the outline below expect.
        if (!fromStart) edge.assign(edge.rbegin(), edge.rend());
        int32_t& state = offset == (fromStart ? -half : half) ? leftState : rightState;
        state = AddArcBroken(area, state, band, edge.front(), edge.back(), colour, before, after, true);
        (offset == (fromStart ? -half : half) ? left : right) = edge;
      }
    } else {
      const std::vector<Point2D> samples = path.CurvePoints();
      const auto count = static_cast<int32_t>(samples.size());
      left = RailingBandPolyline(samples.data(), count, half, startCut, endCut);
      right = RailingBandPolyline(samples.data(), count, -half, startCut, endCut);
      // The sample count is used again for both edges, so RailingBandPolyline has to return one
      // point for each sample.
      leftState = AddPolylineBroken(area, leftState, left.data(), count, colour, before, after, true);
      rightState = AddPolylineBroken(area, rightState, right.data(), count, colour, before, after, true);
    }
    if (left.empty() || right.empty()) continue;
    // Only a free end is closed. Where a shown neighbour joins, the band stays open so that no
    // stroke crosses the mitre.
    if (line->GetPrevious() == nullptr)
      d.AddLineClipped(left.front().x, left.front().y, right.front().x, right.front().y, "CONTINUOUS", colour);
    if (line->GetNext() == nullptr)
      d.AddLineClipped(left.back().x, left.back().y, right.back().x, right.back().y, "CONTINUOUS", colour);
    // The band hides the plan lines drawn under it afterwards.
    std::vector<Point2D> outline = left;
    // Out along the left edge and back along the right one in reverse, so the outline does not
    // cross itself: left (0,1) (4,1) and right (0,-1) (4,-1) give (0,1) (4,1) (4,-1) (0,-1).
    outline.insert(outline.end(), right.rbegin(), right.rend());
    d.AddMaskPolygon(outline.data(), static_cast<int32_t>(outline.size()));
  }
}
