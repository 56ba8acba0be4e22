// The plan output of a stair definition: its records with line types, mask clipping, the splitting at an area's
// section line, dashed polylines, railing footprints, and the shift and turn into the plan.
#include "architecture/StairOutput.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "architecture/PlanDegrees.h"
#include "architecture/StairDefinition.h"
#include "architecture/StairFlight.h"
#include "foundation/Angles.h"
#include "foundation/ArcGeometry.h"
#include "foundation/Distances.h"
#include "foundation/Intersections.h"
#include "foundation/LinkedList.h"
#include "foundation/PlanSegments.h"
#include "foundation/PolygonOps.h"
#include "model/DrawingTables.h"
#include "model/GraphicsDevice.h"
#include "model/ModelHelpers.h"

namespace {

// The record methods use this to drop a record with a NaN or an infinity without a word; a single
// such value would spoil the extents and the clipping.
bool Finite(std::initializer_list<double> values) {
  for (double v : values)
    if (!std::isfinite(v)) return false;
  return true;
}

// A missing type and the word NULL both mean that nothing is drawn. That differs from CONTINUOUS,
// which is drawn and has no list entry.
bool IsNull(LPCSTR lineType) { return lineType == nullptr || std::strcmp(lineType, "NULL") == 0; }

// The line type of the application's list with exactly that name: the list answers a missing name with its first
// entry, which must not stand in for it.
const LineTypeEntry* LookUpLineType(LPCSTR name) {
  // A null result does not suppress the line: the record is still added, with no line type entry.
  // It stands for CONTINUOUS as well as for a name the list does not have.
  if (name == nullptr || std::strcmp(name, "CONTINUOUS") == 0) return nullptr;
  const LineTypeEntry* entry = FindLineType(name);
  return entry != nullptr && entry->name != nullptr && std::strcmp(entry->name, name) == 0 ? entry : nullptr;
}

// Whether the section-line splitting applies to the area's output.
bool Splits(const CStairFlight& area) { return area.hasBreak != 0 && area.GetDefinition()->drawSectionLine != 0; }

bool Crossing(const Segment2D& a, const Segment2D& b, Point2D& out) { return IntersectSegments(a, b, out) != 0; }

// A counterclockwise turn for positive angles: (10, 0) turned by 90 degrees becomes (0, 10). The
// point is replaced as a whole because both new co-ordinates need the old x and y.
void Turn(Point2D& p, double c, double s) { p = Point2D{p.x * c - p.y * s, p.x * s + p.y * c}; }

// Turns the plan output about the origin; text angles follow unless they are fixed.
void TurnOutput(CStairDefinition& d, double degrees) {
  if (std::fabs(degrees) <= 1e-7) return;
  const double c = std::cos(degrees * RADIANS_PER_DEGREE), s = std::sin(degrees * RADIANS_PER_DEGREE);
  for (StairPlanLine& line : d.lines) {
    Turn(line.segment.p1, c, s);
    Turn(line.segment.p2, c, s);
  }
  for (StairPlanArc& arc : d.arcs) {
    Turn(arc.centre, c, s);
    // The angles are not brought back into one turn: 350 turned by 20 is kept as 370.
    arc.startAngle += degrees;
    arc.endAngle += degrees;
  }
  for (StairPlanCircle& circle : d.circles) Turn(circle.centre, c, s);
  for (StairPlanText& text : d.texts) {
    Point2D at{text.item.x, text.item.y};
    Turn(at, c, s);
    text.item.x = at.x;
    text.item.y = at.y;
    if (text.fixedAngle == 0) text.item.angle += degrees;
  }
}

}  // namespace

// Records

void CStairDefinition::AddLine(double x1, double y1, double x2, double y2, int32_t colour, LPCSTR lineType) {
  if (IsNull(lineType) || !Finite({x1, y1, x2, y2})) return;
  StairPlanLine line;
  line.segment.Set(x1, y1, x2, y2);
  line.lineType = LookUpLineType(lineType);
  line.colour = colour;
  lines.push_back(line);
}

void CStairDefinition::AddLineChecked(double x1, double y1, double x2, double y2, int32_t colour, LPCSTR lineType,
                                      bool clip) {
  // A preview skips the mask clipping and adds the whole line.
  if (clip && previewMode == 0)
    AddLineClipped(x1, y1, x2, y2, lineType, colour);
  else
    AddLine(x1, y1, x2, y2, colour, lineType);
}

void CStairDefinition::AddLineClipped(double x1, double y1, double x2, double y2, LPCSTR lineType, int32_t colour) {
  if (previewMode != 0 || maskPolygons.empty()) {
    AddLine(x1, y1, x2, y2, colour, lineType);
    return;
  }
  if (IsNull(lineType) || !Finite({x1, y1, x2, y2})) return;
  // Split at every mask edge the line crosses, then drop the pieces whose middle a mask covers.
  const Segment2D line{{x1, y1}, {x2, y2}};
  const double length = std::hypot(x2 - x1, y2 - y1);
  // Cuts are fractions of the line from its first point. A line from (0, 0) to (100, 0) over a
  // mask from x 40 to 60 gets 0, 0.4, 0.6 and 1; the middle piece is dropped and two lines are
  // added.
  std::vector<double> cuts{0.0, 1.0};
  for (const auto& mask : maskPolygons) {
    const size_t n = mask.size();
    // The edge index wraps round, so the mask's last point is joined to its first without being
    // repeated in the list.
    for (size_t i = 0; i < n; ++i) {
      Point2D hit;
      if (length > 1e-7 && Crossing(line, Segment2D{mask[i], mask[(i + 1) % n]}, hit))
        cuts.push_back(std::clamp(std::hypot(hit.x - x1, hit.y - y1) / length, 0.0, 1.0));
    }
  }
  // Crossings are found in the order of masks and edges, not along the line, and the pieces below
  // are taken between neighbours.
  std::sort(cuts.begin(), cuts.end());
  for (size_t i = 1; i < cuts.size(); ++i) {
    // A line through a mask's corner can meet both edges there and leave the same cut twice; the
    // empty piece between them is skipped.
    if (cuts[i] - cuts[i - 1] <= 1e-12) continue;
    const Point2D a{x1 + (x2 - x1) * cuts[i - 1], y1 + (y2 - y1) * cuts[i - 1]};
    const Point2D b{x1 + (x2 - x1) * cuts[i], y1 + (y2 - y1) * cuts[i]};
    // After cutting at the mask edges a piece does not change sides within its length, so its
    // middle can answer for all of it.
    const Point2D middle{(a.x + b.x) / 2.0, (a.y + b.y) / 2.0};
    bool hidden = false;
    for (const auto& mask : maskPolygons)
      hidden = hidden || PointInPolygon(middle, mask.data(), static_cast<int32_t>(mask.size()));
    if (!hidden) AddLine(a.x, a.y, b.x, b.y, colour, lineType);
  }
}

// An arc is added whole; the masks are not applied to it, nor to circles and texts.
void CStairDefinition::AddArc(const Point2D& centre, double radius, double startAngle, double endAngle, int32_t colour,
                              LPCSTR lineType) {
  if (IsNull(lineType) || !Finite({centre.x, centre.y, radius, startAngle, endAngle})) return;
  arcs.push_back(StairPlanArc{centre, radius, 1, startAngle, endAngle, LookUpLineType(lineType), colour});
}

void CStairDefinition::AddCircle(const Point2D& centre, double radius, int32_t colour, LPCSTR lineType) {
  if (IsNull(lineType) || !Finite({centre.x, centre.y, radius})) return;
  circles.push_back(StairPlanCircle{centre, radius, LookUpLineType(lineType), colour});
}

void CStairDefinition::AddText(const TextItem& item, bool fixedAngle) {
  if (!Finite({item.x, item.y, item.angle, item.height})) return;
  // The characters go into the record itself and the caller's pointer is cleared below, so the
  // record does not depend on how long the caller keeps its text. A null text becomes an empty
  // one.
  StairPlanText text{item, item.text != nullptr ? item.text : "", static_cast<BYTE>(fixedAngle ? 1 : 0)};
  text.item.text = nullptr;
  texts.push_back(std::move(text));
}

void CStairDefinition::AddMaskPolygon(const Point2D* points, int32_t count) {
  // Fewer than three points enclose no area, and one point that is not finite refuses the whole
  // mask.
  if (count < 3) return;
  for (int32_t i = 0; i < count; ++i)
    if (!Finite({points[i].x, points[i].y})) return;
  maskPolygons.emplace_back(points, points + count);
}

// The masks are left in place; RebuildPlan clears them itself.
void CStairDefinition::FreePlanOutput() {
  lines.clear();
  arcs.clear();
  circles.clear();
  texts.clear();
}

// Rebuild, shift and turn

void CStairDefinition::RebuildPlan(bool resetCaches) {
  if (resetCaches) ResetCaches();
  FreePlanOutput();
  maskPolygons.clear();
  if (loadFailed == 0) {
    // Clipping sees just the masks present when a line is added. With a loop of its own before the
    // plans, a mask added here by any area clips the plan lines of all areas, whatever their
    // order.
    for (const auto& area : areas) area->DrawBreakAndRailings();
    for (const auto& area : areas) area->DrawPlan();
  }
  // The shift must come before the turn, which goes about the origin and so carries the shift with
  // it: with a shift of (100, 0) and an angle of 90, the origin ends at (0, 100), not at (100, 0).
  ShiftOutput();
  RotateOutput();
}

// The masks are not moved, so lines to be clipped must be added before this step, while both lie
// in the same plane.
void CStairDefinition::ShiftOutput() {
  if (std::fabs(shiftX) <= 1e-7 && std::fabs(shiftY) <= 1e-7) return;
  auto shift = [this](Point2D& p) { p = Point2D{p.x + shiftX, p.y + shiftY}; };
  for (StairPlanLine& line : lines) {
    shift(line.segment.p1);
    shift(line.segment.p2);
  }
  for (StairPlanArc& arc : arcs) shift(arc.centre);
  for (StairPlanCircle& circle : circles) shift(circle.centre);
  for (StairPlanText& text : texts) {
    text.item.x += shiftX;
    text.item.y += shiftY;
  }
}

void CStairDefinition::RotateOutput() { TurnOutput(*this, planAngle); }

// Changes the existing output in place, without a rebuild. It relies on the output being turned by
// planAngle already: going from 30 to 45 turns back by 30 and then on by 45.
void CStairDefinition::SetPlanAngle(double degrees) {
  TurnOutput(*this, -planAngle);
  TurnOutput(*this, degrees);
  planAngle = degrees;
}

Box2D CStairDefinition::GetPlanExtents() const {
  // The box starts inside out, so the first point taken sets all four sides. With no output it is
  // returned that way, its minimum above its maximum.
  Box2D box{1.7e200, 1.7e200, -1.7e200, -1.7e200};
  auto take = [&box](const Point2D& p) {
    box.minX = std::min(box.minX, p.x);
    box.minY = std::min(box.minY, p.y);
    box.maxX = std::max(box.maxX, p.x);
    box.maxY = std::max(box.maxY, p.y);
  };
  for (const StairPlanLine& line : lines) {
    take(line.segment.p1);
    take(line.segment.p2);
  }
  for (const StairPlanArc& arc : arcs) {
    // The arc is measured through 100 sample points, so the part of the circle it does not cover
    // leaves the box alone. ArcPoints takes radians, while the records hold degrees.
    Point2D points[100];
    ArcPoints(100, points, arc.centre.x, arc.centre.y, arc.radius, arc.startAngle * RADIANS_PER_DEGREE,
              arc.endAngle * RADIANS_PER_DEGREE);
    for (const Point2D& p : points) take(p);
  }
  for (const StairPlanCircle& circle : circles) {
    take(Point2D{circle.centre.x - circle.radius, circle.centre.y - circle.radius});
    take(Point2D{circle.centre.x + circle.radius, circle.centre.y + circle.radius});
  }
  for (const StairPlanText& text : texts) {
    // The stored item has no text pointer, so the box is measured on the item the record hands
    // out.
    TextItem item = text.Item();
    Point2D corners[4];
    CGraphicsDevice::GetTextBox(item, corners);
    for (const Point2D& p : corners)
      if (Finite({p.x, p.y})) take(p);
  }
  return box;
}

// Section-line splitting

int32_t AddLineBroken(const CStairFlight& area, int32_t state, const Point2D& p1, const Point2D& p2, int32_t colour,
                      LPCSTR before, LPCSTR after, bool clip, Point2D* crossing) {
  CStairDefinition& d = *area.GetDefinition();
  if (!Splits(area)) {
    d.AddLineChecked(p1.x, p1.y, p2.x, p2.y, colour, before, clip);
    return state;
  }
  // Past the section the line is not tested again and takes the second type whole. Callers drawing
  // a chain pass each returned state to the next line for this to work.
  if (state == STAIR_AFTER_SECTION) {
    d.AddLineChecked(p1.x, p1.y, p2.x, p2.y, colour, after, clip);
    return state;
  }
  const Segment2D line{p1, p2};
  Point2D c1, c2;
  const bool first = Crossing(line, area.firstSectionLine, c1);
  const bool second = Crossing(line, area.secondSectionLine, c2);
  if (!first && !second) {
    d.AddLineChecked(p1.x, p1.y, p2.x, p2.y, colour, before, clip);
    return state;
  }
  // The stretch between the two section segments stays empty. A line from 0 to 100 crossing them
  // at 40 and 50 gives 0 to 40 in the first type and 50 to 100 in the second, so p1 is expected on
  // the near side.
  if (first && second) {
    d.AddLineChecked(p1.x, p1.y, c1.x, c1.y, colour, before, clip);
    d.AddLineChecked(c2.x, c2.y, p2.x, p2.y, colour, after, clip);
  } else {
    const Point2D& c = first ? c1 : c2;
    d.AddLineChecked(c.x, c.y, p2.x, p2.y, colour, after, clip);
  }
  // The crossing with the first section segment is preferred; without any crossing the caller's
  // point is untouched.
  if (crossing != nullptr) *crossing = first ? c1 : c2;
  return STAIR_AFTER_SECTION;
}

int32_t AddArcBroken(const CStairFlight& area, int32_t state, const ArcRecord& arc, const Point2D& start,
                     const Point2D& end, int32_t colour, LPCSTR before, LPCSTR after, bool) {
  CStairDefinition& d = *area.GetDefinition();
  // The angles come from the points and not from the record, because start and end tell the
  // direction in which the arc is walked.
  const double startAngle = LineAngle(arc.centre.x, arc.centre.y, start.x, start.y);
  const double endAngle = LineAngle(arc.centre.x, arc.centre.y, end.x, end.y);
  // An arc stored from the far end runs counterclockwise from the end point: its pieces keep that sense.
  const bool exchanged = std::fabs(arc.startAngle - startAngle) > (std::fabs(startAngle) + 1.0) * 1e-7;
  // Takes angles in walking order and stores them counterclockwise. Walking from 90 to 0 on an arc
  // stored as 0 to 90, the piece from 90 to 60 is added as 60 to 90.
  auto emit = [&](double from, double to, LPCSTR type) {
    if (exchanged)
      d.AddArc(arc.centre, arc.radius, to, from, colour, type);
    else
      d.AddArc(arc.centre, arc.radius, from, to, colour, type);
  };
  if (!Splits(area)) {
    emit(startAngle, endAngle, before);
    return state;
  }
  // The crossing search needs the arc in degrees and counterclockwise, so the ends are exchanged
  // here under the same condition as in emit.
  ArcRecord run = arc;
  run.unit = VECTOR_ANGLE_DEGREES;
  run.startAngle = exchanged ? endAngle : startAngle;
  run.endAngle = exchanged ? startAngle : endAngle;
  // The crossing of a section segment with the arc; of two, the one whose direction lies farther from the end's.
  auto cross = [&](const Segment2D& section, double& angle) {
    Point2D q1, q2;
    int count = 0;
    if (!IntersectArcWithSegment(run, section, q1, q2, count) || count == 0) return false;
    angle = LineAngle(arc.centre.x, arc.centre.y, q1.x, q1.y);
    if (count == 2) {
      const double other = LineAngle(arc.centre.x, arc.centre.y, q2.x, q2.y);
      if (AngleDifference(other, endAngle) > AngleDifference(angle, endAngle)) angle = other;
    }
    return true;
  };
  double a1 = 0.0, a2 = 0.0;
  const bool first = cross(area.firstSectionLine, a1);
  const bool second = cross(area.secondSectionLine, a2);
  if (!first && !second) {
    // An arc that misses both section segments keeps one type, chosen by the state it came with,
    // and passes that state on.
    emit(startAngle, endAngle, state == STAIR_AFTER_SECTION ? after : before);
    return state;
  }
  if (first) emit(startAngle, a1, before);
  if (second) emit(a2, endAngle, after);
  if (!first) return state;
  return state == STAIR_AFTER_SECTION ? STAIR_BEFORE_SECTION : STAIR_AFTER_SECTION;
}

int32_t AddPolylineBroken(const CStairFlight& area, int32_t state, const Point2D* points, int32_t count, int32_t colour,
                          LPCSTR before, LPCSTR after, bool clip) {
  CStairDefinition& d = *area.GetDefinition();
  if (!Splits(area)) {
    AddStyledPolyline(d, points, count, colour, before, clip);
    return state;
  }
  // The part up to the first crossing of section segment 1.
  std::vector<Point2D> head;
  bool crossed = false;
  for (int32_t i = 0; i < count; ++i) {
    head.push_back(points[i]);
    Point2D hit;
    // The last point has no piece after it, but it must still be pushed, so the loop runs to count
    // and the test guards the piece.
    if (i + 1 < count && Crossing(Segment2D{points[i], points[i + 1]}, area.firstSectionLine, hit)) {
      head.push_back(hit);
      crossed = true;
      break;
    }
  }
  // Without a crossing of section segment 1 the head holds every point. Head and tail are separate
  // polylines, so a dash pattern starts afresh in each.
  AddStyledPolyline(d, head.data(), static_cast<int32_t>(head.size()), colour,
                    state == STAIR_AFTER_SECTION ? after : before, clip);
  // The part from the first crossing of section segment 2 to the end.
  for (int32_t i = 0; i + 1 < count; ++i) {
    Point2D hit;
    if (!Crossing(Segment2D{points[i], points[i + 1]}, area.secondSectionLine, hit)) continue;
    std::vector<Point2D> tail{hit};
    // The tail goes on with the points after the crossed piece: with six points and a hit between
    // points 2 and 3, it is the hit followed by points 3, 4 and 5.
    tail.insert(tail.end(), points + i + 1, points + count);
    AddStyledPolyline(d, tail.data(), static_cast<int32_t>(tail.size()), colour, after, clip);
    crossed = true;
    break;
  }
  return crossed ? STAIR_AFTER_SECTION : state;
}

void AddLineCut(const CStairFlight& area, bool after, double x1, double y1, double x2, double y2, LPCSTR before,
                LPCSTR afterType) {
  CStairDefinition& d = *area.GetDefinition();
  const int32_t colour = d.colours[STAIR_COLOUR_TREADS];
  if (!Splits(area)) {
    d.AddLineClipped(x1, y1, x2, y2, before, colour);
    return;
  }
  const Segment2D& s1 = area.firstSectionLine;
  const Segment2D& s2 = area.secondSectionLine;
  // The second segment is taken backwards so that the four points run round the strip between the
  // section segments; in the order p1, p2 the outline of two segments of like direction would
  // cross itself.
  const Point2D band[4] = {s1.p1, s1.p2, s2.p2, s2.p1};
  const Point2D ends[2] = {{x1, y1}, {x2, y2}};
  // A line with both ends in the strip lies in the gap of the section and is left out.
  if (PointInPolygonEx(ends[0], band, 4) && PointInPolygonEx(ends[1], band, 4)) return;
  const Segment2D line{ends[0], ends[1]};
  Point2D c1, c2;
  const bool first = Crossing(line, s1, c1);
  const bool second = Crossing(line, s2, c2);
  if (!first && !second) {
    // Without a crossing the line cannot show on which side it lies, so the caller's flag decides.
    d.AddLineClipped(x1, y1, x2, y2, after ? afterType : before, colour);
    return;
  }
  // The middle of the strip tells the sides apart: an end is on the first side when the way to it
  // from here crosses s1. With s1 at x 40, s2 at x 50 and the middle at (45, 0), a line from (100,
  // 0) to (0, 0) gives 40 to 0 in the first type and 50 to 100 in the second, so its direction
  // does not matter.
  const Point2D centre{(s1.p1.x + s1.p2.x + s2.p1.x + s2.p2.x) / 4.0, (s1.p1.y + s1.p2.y + s2.p1.y + s2.p2.y) / 4.0};
  for (const Point2D& end : ends) {
    Point2D unused;
    if (first && Crossing(Segment2D{centre, end}, s1, unused))
      d.AddLineClipped(c1.x, c1.y, end.x, end.y, before, colour);
    if (second && Crossing(Segment2D{centre, end}, s2, unused))
      d.AddLineClipped(c2.x, c2.y, end.x, end.y, afterType, colour);
  }
}

// Dashed polylines

namespace {

// The most dashes of a pattern one segment is split into: a hundred metres of the finest pattern of centimetres.
constexpr double kStairOutputMostDashes = 10000;

}  // namespace

void AddStyledPolyline(CStairDefinition& d, const Point2D* points, int32_t count, int32_t colour, LPCSTR lineType,
                       bool clip) {
  if (IsNull(lineType)) return;
  const LineTypeEntry* entry = LookUpLineType(lineType);
  std::vector<double> dashes;
  if (entry != nullptr)
    ForEachListItem<double>(entry->dashes, [&dashes](const double* dash) { dashes.push_back(*dash); });
  // Without a pattern the pieces keep the line type's name. Patterned lines are added below as
  // separate CONTINUOUS dashes, each clipped by itself, so the pattern is not applied to them
  // again.
  if (d.previewMode != 0 || dashes.empty()) {
    LPCSTR solid = d.previewMode != 0 ? "CONTINUOUS" : lineType;
    for (int32_t i = 1; i < count; ++i)
      d.AddLineChecked(points[i - 1].x, points[i - 1].y, points[i].x, points[i].y, colour, solid, clip);
    return;
  }
  // One pattern along the whole polyline: a dash left unfinished at a corner goes on along the next segment.
  size_t element = 0;
  auto lengthOf = [&dashes](size_t k) {
    // A dot has no length of its own; it is drawn this long so that the pattern moves on.
    return std::fabs(dashes[k]) <= 1e-7 ? 0.015 : std::fabs(dashes[k]);
  };
  // Since a dot counts with a length, the sum is above 0 and can divide below, and each step along
  // a segment moves forward.
  double pattern = 0.0;
  for (size_t k = 0; k < dashes.size(); ++k) pattern += lengthOf(k);
  // What is left of the current element. Like the element it lives outside the loop over the
  // segments, which carries the pattern round corners.
  double rest = lengthOf(0);
  for (int32_t i = 1; i < count; ++i) {
    const Point2D& a = points[i - 1];
    const Point2D& b = points[i];
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    if (!Finite({length})) return;
    // A segment that would take more dashes than any drawing shows, from a node moved far off, is drawn plain.
    if (length / pattern * static_cast<double>(dashes.size()) > kStairOutputMostDashes) {
      // The plain segment leaves the pattern where it was; the next segment goes on from there.
      d.AddLineChecked(a.x, a.y, b.x, b.y, colour, "CONTINUOUS", clip);
      continue;
    }
    const double angle = LineAngle(a.x, a.y, b.x, b.y);
    double at = 0.0;
    while (length - at > 1e-12) {
      // Elements of 0 and above are drawn, negative ones are gaps of that length.
      const bool drawn = dashes[element] >= 0.0;
      // The segment ends within the element. With a dash of 5 and a gap of 3, a segment of 6 draws
      // 0 to 5 and uses 1 of the gap; the next segment skips 2 and draws from 2 to 7.
      if (length - at < rest) {
        if (drawn) {
          const Point2D p = PointAlong(a, angle, at);
          d.AddLineChecked(p.x, p.y, b.x, b.y, colour, "CONTINUOUS", clip);
        }
        rest -= length - at;
        break;
      }
      if (drawn) {
        const Point2D p = PointAlong(a, angle, at);
        const Point2D q = PointAlong(a, angle, at + rest);
        d.AddLineChecked(p.x, p.y, q.x, q.y, colour, "CONTINUOUS", clip);
      }
      at += rest;
      element = (element + 1) % dashes.size();
      rest = lengthOf(element);
    }
  }
}

// Railing footprints

void RailingBandStraight(const Line2D& startLine, const Line2D& endLine, const Segment2D& segment, double width,
                         Segment2D& left, Segment2D& right) {
  // A quarter turn counterclockwise from the segment's direction, so positive offsets lie to its
  // left. A width of 40 puts the left side at +20 and the right at -20.
  const double across = LineAngle(segment.p1.x, segment.p1.y, segment.p2.x, segment.p2.y) + 90.0;
  Segment2D* sides[2] = {&left, &right};
  const double offsets[2] = {width / 2.0, -width / 2.0};
  for (int k = 0; k < 2; ++k) {
    Segment2D& side = *sides[k];
    side = Segment2D{PointAlong(segment.p1, across, offsets[k]), PointAlong(segment.p2, across, offsets[k])};
    Line2D line;
    // A segment without length gives no line to cut; the side keeps its shifted ends.
    if (NormalizedLineFromSegment(side, line) != STATUS_DONE) continue;
    Point2D hit;
    // Each side is cut by itself, so a slanted end line gives a mitre. For a segment from (0, 0)
    // to (100, 0), width 40 and an end line rising at 45 degrees through (100, 0), the left side
    // ends at (120, 20) and the right at (80, -20). An end line parallel to the side leaves the
    // shifted end.
    if (IntersectLines(line, startLine, hit) != 0) side.p1 = hit;
    if (IntersectLines(line, endLine, hit) != 0) side.p2 = hit;
  }
}

ArcRecord RailingBandArc(const Line2D& startLine, const Line2D& endLine, const ArcRecord& arc, double offset) {
  ArcRecord band = arc;
  band.unit = VECTOR_ANGLE_DEGREES;
  // The band is concentric with the arc: a positive offset lies outside it and a negative one
  // inside.
  band.radius = arc.radius + offset;
  const double ends[2] = {arc.startAngle, arc.endAngle};
  const Line2D* cuts[2] = {&startLine, &endLine};
  double* angles[2] = {&band.startAngle, &band.endAngle};
  for (int k = 0; k < 2; ++k) {
    // The arc's own end carried to the new radius. A line can meet the circle twice, and the hit
    // nearer to this point is the cut at this end; without a hit the end angle stays as it was.
    Point2D moved = PointAlong(arc.centre, ends[k], band.radius);
    Point2D q1, q2;
    int count = 0;
    ArcRecord circle = band;
    circle.startAngle = circle.endAngle = 0.0;  // the whole circle
    if (IntersectArcWithLine2D(circle, *cuts[k], q1, q2, count) && count > 0) {
      moved = count == 2 && PointDistance2D(q2, moved) < PointDistance2D(q1, moved) ? q2 : q1;
      *angles[k] = LineAngle(arc.centre.x, arc.centre.y, moved.x, moved.y);
    }
  }
  return band;
}

std::vector<Point2D> RailingBandPolyline(const Point2D* points, int32_t count, double offset, const Line2D& startLine,
                                         const Line2D& endLine) {
  std::vector<Point2D> band;
  // The cuts at the ends need one piece at least, so a shorter input gives an empty band.
  if (count < 2) return band;
  for (int32_t i = 0; i < count; ++i) {
    // Each point moves square to the piece that follows it. The last has none and takes the piece
    // before it: of four points, point 3 uses the piece from 2 to 3.
    const int32_t from = i + 1 < count ? i : i - 1;
    const double across = LineAngle(points[from].x, points[from].y, points[from + 1].x, points[from + 1].y) + 90.0;
    band.push_back(PointAlong(points[i], across, offset));
  }
  Line2D line;
  Point2D hit;
  if (NormalizedLineFromSegment(Segment2D{band[0], band[1]}, line) == STATUS_DONE &&
      IntersectLines(line, startLine, hit) != 0)
    band.front() = hit;
  const size_t n = band.size();
  // With two points this piece begins at the front just moved, which still lies on the same line,
  // so the first cut does not disturb this one.
  if (NormalizedLineFromSegment(Segment2D{band[n - 2], band[n - 1]}, line) == STATUS_DONE &&
      IntersectLines(line, endLine, hit) != 0)
    band.back() = hit;
  return band;
}
