// Geometry on drawing objects: where lines, arcs and circles meet or would meet when prolonged, the families of
// parallel lines laid across an outline, and the overlap of an object's segment with another segment.
#include "model/DrawObjectGeometry.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "foundation/Angles.h"
#include "foundation/Clipping.h"
#include "foundation/Distances.h"
#include "foundation/Intersections.h"
#include "foundation/LinkedList.h"
#include "model/DrawObject.h"
#include "model/ObjectKinds.h"

namespace {

// A circle taken as an arc, for the arc-to-arc operation: nearly the whole turn, so that its start and end differ.
constexpr double kCircleAsArcEnd = 359.9999;
// The prolonged arc of an extension: its whole circle.
constexpr double kProlongedArcEnd = 359.99;
// The half length of the cross lines that find where two segments overlap.
constexpr double kCrossHalfLength = 1000;
// More rounds than any outline of a building needs; a family that does not leave its outline by then is given up.
constexpr int32_t kMaxFamilyRounds = 1000000;

void Add(const Point2D& p, Point2D** points, int* count) { AddUniquePoint(p, points, count, true); }

void AddFound(int found, const Point2D& first, const Point2D& second, Point2D** points, int* count) {
  if (found >= 1) Add(first, points, count);
  if (found >= 2) Add(second, points, count);
}

ArcRecord CircleAsArc(const CircleRecord& circle, double end) {
  return ArcRecord{circle.centre, circle.radius, ANGLE_UNIT_DEGREES, 0, end};
}

CircleRecord CircleOf(const ArcRecord& arc) { return CircleRecord{arc.centre, arc.radius}; }

bool OnArcSpan(const ArcRecord& arc, const Point2D& p) {
  return AngleInRange(arc.startAngle, arc.endAngle, LineAngle(arc.centre.x, arc.centre.y, p.x, p.y));
}

}  // namespace

void IntersectDrawObjects(const CDrawObject* o1, const CDrawObject* o2, Point2D** points, int* count) {
  if (!o1 || !o2 || !points || !count) return;
  // Each pair is handled with the line before the circle and the circle before the arc.
  if (o1->GetKind() > o2->GetKind() && !(o1->GetKind() == KIND_CIRCLE && o2->GetKind() == KIND_ARC)) std::swap(o1, o2);
  if (o1->GetKind() == KIND_ARC && o2->GetKind() == KIND_CIRCLE) std::swap(o1, o2);
  Segment2D segment{}, other{};
  ArcRecord arc{}, otherArc{};
  CircleRecord circle{}, otherCircle{};
  Point2D first{}, second{};
  int found = 0;
  const int32_t k1 = o1->GetKind(), k2 = o2->GetKind();
  if (k1 == KIND_LINE && k2 == KIND_LINE) {
    if (o1->GetSegment(segment) && o2->GetSegment(other) && IntersectSegments(segment, other, first))
      Add(first, points, count);
  } else if (k1 == KIND_LINE && k2 == KIND_CIRCLE) {
    if (o1->GetSegment(segment) && o2->GetCircle(circle)) {
      IntersectCircleSegment(circle, segment, first, second, found);
      AddFound(found, first, second, points, count);
    }
  } else if (k1 == KIND_LINE && k2 == KIND_ARC) {
    if (o1->GetSegment(segment) && o2->GetArc(arc)) {
      IntersectArcWithSegment(arc, segment, first, second, found);
      AddFound(found, first, second, points, count);
    }
  } else if (k1 == KIND_ARC && k2 == KIND_ARC) {
    if (o1->GetArc(arc) && o2->GetArc(otherArc)) {
      IntersectArcs(arc, otherArc, first, second, found);
      AddFound(found, first, second, points, count);
    }
  } else if (k1 == KIND_CIRCLE && k2 == KIND_ARC) {
    if (o1->GetCircle(circle) && o2->GetArc(arc)) {
      IntersectArcs(arc, CircleAsArc(circle, kCircleAsArcEnd), first, second, found);
      AddFound(found, first, second, points, count);
    }
  } else if (k1 == KIND_CIRCLE && k2 == KIND_CIRCLE) {
    if (o1->GetCircle(circle) && o2->GetCircle(otherCircle)) {
      IntersectCircles(circle, otherCircle, first, second, found);
      AddFound(found, first, second, points, count);
    }
  }
}

void IntersectExtension(const CDrawObject* o1, const CDrawObject* o2, Point2D** points, int* count) {
  if (!o1 || !o2 || !points || !count) return;
  const int32_t k1 = o1->GetKind(), k2 = o2->GetKind();
  Point2D first{}, second{};
  int found = 0;
  if (k1 == KIND_LINE) {
    Segment2D own{};
    Line2D line{};
    if (!o1->GetSegment(own) || !o1->GetLineEquation(line)) return;
    // A line without length has no direction to prolong.
    Ray2D ray{};
    if (RayFromPoints(own.p1, own.p2, ray) != STATUS_DONE || ray.Normalize() != STATUS_DONE) return;
    std::vector<Point2D> candidates;
    if (k2 == KIND_LINE) {
      Line2D otherLine{};
      if (o2->GetLineEquation(otherLine) && IntersectLines(line, otherLine, first)) candidates.push_back(first);
    } else if (k2 == KIND_CIRCLE) {
      CircleRecord circle{};
      if (o2->GetCircle(circle)) {
        IntersectCircleLine(circle, ray, first, second, found);
        if (found >= 1) candidates.push_back(first);
        if (found >= 2) candidates.push_back(second);
      }
    } else if (k2 == KIND_ARC) {
      ArcRecord arc{};
      if (o2->GetArc(arc)) {
        IntersectArcWithLine2D(arc, line, first, second, found);
        if (found >= 1) candidates.push_back(first);
        if (found >= 2) candidates.push_back(second);
      }
    }
    for (const Point2D& p : candidates)
      if (!PointInSegmentBox(own, p)) Add(p, points, count);
    return;
  }
  if (k1 != KIND_ARC) return;
  ArcRecord own{};
  if (!o1->GetArc(own)) return;
  std::vector<Point2D> candidates;
  if (k2 == KIND_LINE) {
    Segment2D segment{};
    if (o2->GetSegment(segment)) {
      IntersectCircleSegment(CircleOf(own), segment, first, second, found);
      if (found >= 1) candidates.push_back(first);
      if (found >= 2) candidates.push_back(second);
    }
  } else if (k2 == KIND_CIRCLE) {
    CircleRecord circle{};
    if (o2->GetCircle(circle)) {
      IntersectCircles(CircleOf(own), circle, first, second, found);
      if (found >= 1) candidates.push_back(first);
      if (found >= 2) candidates.push_back(second);
    }
  } else if (k2 == KIND_ARC) {
    ArcRecord arc{};
    if (o2->GetArc(arc)) {
      IntersectArcs(CircleAsArc(CircleOf(own), kProlongedArcEnd), arc, first, second, found);
      if (found >= 1) candidates.push_back(first);
      if (found >= 2) candidates.push_back(second);
    }
  }
  for (const Point2D& p : candidates)
    if (!OnArcSpan(own, p)) Add(p, points, count);
}

namespace {

// Lays the lines of one side of a family: the line moves by `shift` (+1 or -1) times the steps and the lines are
// numbered `numberSign` times 1, 2, .... False when the steps cannot carry the lines out of the outline's extents,
// so the family is given up.
bool LayFamilySide(const CDrawObject* object, const Line2D& direction, const std::vector<Point2D>& outline,
                   CLinkedList* list, double shift, int32_t numberSign, double b, double c, double d, int32_t markA,
                   int32_t markB, bool pairs) {
  const Box2D& box = object->m_extents;
  const auto n = static_cast<int32_t>(outline.size());
  Line2D line = direction;
  double v[4] = {0, 0, 0, 0};
  RectangleLineDistances(line, v[0], v[1], v[2], v[3], box);
  line.c += shift * b;
  for (int32_t round = 1;; ++round) {
    const int32_t k = numberSign * round;
    // The first side compares its negative numbers with the marks as they are, the second its positive ones.
    const int32_t tag = k == markA || k == markB ? 1 : 0;
    const double start = line.c;
    AppendLinePiecesInOutline(line, outline.data(), n, list, box, tag, k);
    line.c += shift * d;
    if (pairs) AppendLinePiecesInOutline(line, outline.data(), n, list, box, tag, k);
    line.c += shift * c;
    const double old[4] = {v[0], v[1], v[2], v[3]};
    if (RectangleLineDistances(line, v[0], v[1], v[2], v[3], box)) return true;
    // A step lost in the line's own magnitude never moves it.
    if (line.c == start) return false;
    // Moving away from every corner by no more than the tolerance of the test, the line would never be seen to
    // leave the extents: the step only grows smaller against the growing distances.
    bool allGrew = true, allBeyondTolerance = true;
    for (int32_t i = 0; i < 4; ++i) {
      allGrew = allGrew && v[i] > old[i];
      allBeyondTolerance = allBeyondTolerance && v[i] > old[i] + tol(old[i]);
    }
    if (allGrew && !allBeyondTolerance) return false;
    if (round >= kMaxFamilyRounds) return false;
  }
}

void EmptySegmentList(CLinkedList* list) {
  while (list->GetCount() > 0) delete static_cast<TaggedSegment*>(list->RemoveHead());
}

}  // namespace

void GenerateParallelLinesInOutline(const CDrawObject* object, int32_t which, CLinkedList* list, double b, double c,
                                    double d, int32_t markA, int32_t markB, bool nudge, bool pairs) {
  if (!list) return;
  EmptySegmentList(list);
  // Steps that do not move the line would lay lines forever.
  if (!object || c + d == 0) return;
  if (nudge) {
    // Off the exact steps, so that no line runs exactly through an outline corner.
    b += 7.6e-6;
    c += 7.7e-6;
    d += 7.8e-6;
  }
  const double step = c + d;
  if (!std::isfinite(b) || !std::isfinite(c) || !std::isfinite(d) || !std::isfinite(step) || step == 0) return;
  Line2D direction{};
  if (!object->GetDirectionLine(which, direction)) return;
  const std::vector<Point2D> outline = object->GetOutlinePoints();
  if (outline.size() < 3) return;
  // The line is seen to have left the extents only when one step moves it away from the farthest corner by more
  // than that corner's tolerance; the corners' spread across the line bounds that distance from below.
  const Box2D& box = object->m_extents;
  const Point2D corners[4] = {{box.minX, box.minY}, {box.maxX, box.minY}, {box.maxX, box.maxY}, {box.minX, box.maxY}};
  double low = FAR_VALUE, high = -FAR_VALUE;
  for (const Point2D& corner : corners) {
    const double value = LineValue(corner, direction);
    low = std::min(low, value);
    high = std::max(high, value);
  }
  if (!std::isfinite(high - low) || std::fabs(step) <= tol(high - low)) return;
  const bool laid = LayFamilySide(object, direction, outline, list, +1, -1, b, c, d, markA, markB, pairs) &&
                    LayFamilySide(object, direction, outline, list, -1, +1, b, c, d, markA, markB, pairs);
  if (!laid) EmptySegmentList(list);
}

double SegmentOverlapLength(const CDrawObject* object, const Segment2D& segment) {
  Segment2D own{};
  if (!object || !object->GetSegment(own)) return 0;
  const double theta = LineAngle(segment.p1.x, segment.p1.y, segment.p2.x, segment.p2.y);
  const double phi = (theta + 90) * DEG_TO_RAD;
  const Point2D n{kCrossHalfLength * std::cos(phi), kCrossHalfLength * std::sin(phi)};
  const auto cross = [&n](const Point2D& p) { return Segment2D{{p.x - n.x, p.y - n.y}, {p.x + n.x, p.y + n.y}}; };
  Point2D first{}, second{};
  bool haveFirst = false, haveSecond = false;
  CollectOverlapPoint(cross(segment.p1), own, first, second, haveFirst, haveSecond);
  CollectOverlapPoint(cross(segment.p2), own, first, second, haveFirst, haveSecond);
  CollectOverlapPoint(cross(own.p1), segment, first, second, haveFirst, haveSecond);
  CollectOverlapPoint(cross(own.p2), segment, first, second, haveFirst, haveSecond);
  return haveFirst && haveSecond ? PointDistance2D(first, second) : 0;
}
