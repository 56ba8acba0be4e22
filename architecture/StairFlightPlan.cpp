// A flight in the plan: its section lines, its covering and tread lines cut at the section band, the pieces that
// close its contours at the start, its contours and walk lines, and its step numbers.
#include <cmath>
#include <cstdio>

#include "architecture/PlanDegrees.h"
#include "architecture/StairContour.h"
#include "architecture/StairDefinition.h"
#include "architecture/StairFlight.h"
#include "architecture/StairLine.h"
#include "architecture/StairOutput.h"
#include "architecture/StairRailing.h"
#include "foundation/Angles.h"
#include "foundation/Distances.h"
#include "foundation/Intersections.h"
#include "foundation/PlanSegments.h"

namespace {

// Line-type slots of the coverings and the section lines.
constexpr int32_t LINETYPE_FIRST_COVERING = 1;
constexpr int32_t LINETYPE_SECOND_COVERING = 2;
constexpr int32_t LINETYPE_FIRST_SECTION = 4;
constexpr int32_t LINETYPE_SECOND_SECTION = 5;

// Covering methods.
constexpr int32_t COVERING_FIXED = 0;
// The two parameters are shares of the tread line's length here, but plain lengths under
// COVERING_FIXED.
constexpr int32_t COVERING_RATIO = 1;
// One line from the inner to the outer end; the two parameters are not read.
constexpr int32_t COVERING_FULL = 2;

// The nearest crossing, over every contour of the area, of the line through `p` along `u` that lies ahead of `p`
// towards `toward`; `toward` itself when there is none.
Point2D NearestContourHit(const CStairDefinition& d, const CStairFlight& area, const Point2D& p,
                          const Point2D& toward) {
  Line2D line;
  // A segment that yields no line, as when both points coincide, leaves the caller with `toward`.
  if (NormalizedLineFromSegment(Segment2D{p, toward}, line) != STATUS_DONE) return toward;
  Point2D best = toward;
  double nearest = 1.7e200;
  for (int32_t contourId : area.contours) {
    const CStairContour* contour = d.FindContour(contourId);
    Point2D hit;
    if (contour == nullptr || !contour->IntersectRay(line, hit, p, Segment2D{p, toward})) continue;
    const double distance = PointDistance2D(p, hit);
    // The strict comparison lets the contour listed first win when two are hit at the same
    // distance.
    if (distance < nearest) {
      nearest = distance;
      best = hit;
    }
  }
  return best;
}

// Ids that the definition cannot resolve are skipped. `limit` goes unchanged to every walk line
// and is null where no tread edge bounds them; the flag passed with it is false for the first walk
// line and true for the others.
void DrawContoursAndWalkLines(const CStairDefinition& d, const CStairFlight& area, const Segment2D* limit) {
  for (int32_t contourId : area.contours)
    if (const CStairContour* contour = d.FindContour(contourId)) contour->Draw();
  for (size_t k = 0; k < area.travelLines.size(); ++k)
    if (const CStairTravelLine* walk = d.FindTravelLine(area.travelLines[k])) walk->Draw(limit, k > 0);
}

}  // namespace

// The section band is settled first: BuildBreakLines may clear hasBreak, reset breakRatio and
// rewrite both section lines, and the railings are handed this flight with those values.
void CStairFlight::DrawBreakAndRailings() {
  BuildBreakLines();
  for (int32_t railingId : railings)
    if (const CStairRailing* railing = m_definition->FindRailing(railingId)) railing->Draw(*this);
}

// Cuts the flight at breakRatio of its walk line with two parallel lines, stored from contour to
// contour in firstSectionLine and secondSectionLine. An early return leaves both as they were.
void CStairFlight::BuildBreakLines() {
  CStairDefinition& d = *m_definition;
  if (hasBreak == 0 || d.drawSectionLine == 0) return;
  const CStairTravelLine* walk = FindWalkLine();
  if (walk == nullptr) {
    // This clears the flight's own setting, so later calls return at the first test.
    hasBreak = 0;
    return;
  }
  // The replacement is stored, and DrawTreadLine compares against the same member. A ratio of 1.3
  // becomes 0.4, while 1.0000001 passes as rounding.
  if (breakRatio > 1.0000002 || breakRatio < -1e-7) breakRatio = 0.4;
  Point2D p{0.0, 0.0};
  walk->PointAtRatio(breakRatio, p);
  // With breakAngle 0 the section runs square to the walk line: a walking direction of 90 degrees
  // gives t = 0.
  const double t = walk->AngleAtRatio(breakRatio) + breakAngle - 90.0;
  Segment2D* sections[2] = {&firstSectionLine, &secondSectionLine};
  for (int32_t j = 0; j < 2; ++j) {
    // t + 90 is the walking direction turned by breakAngle, so the second line is the first one
    // shifted by breakDelta.
    if (j == 1) p = PointAlong(p, t + 90.0, breakDelta);
    // The points one unit away serve mainly as directions, but they also become the ends of the
    // section when no contour is hit.
    const Point2D a = NearestContourHit(d, *this, p, PointAlong(p, t, -1.0));
    const Point2D b = NearestContourHit(d, *this, p, PointAlong(p, t, 1.0));
    *sections[j] = Segment2D{a, b};
    // Drawn longer than the band at both ends.
    const Point2D middle{(a.x + b.x) / 2.0, (a.y + b.y) / 2.0};
    // Only the drawn line gets the extension, not the stored one. A section 1.2 long with an
    // extension of 0.1 gives half = 0.7 and a drawn length of 1.4.
    const double half = PointDistance2D(a, b) / 2.0 + breakExtension;
    const double f = LineAngle(a.x, a.y, b.x, b.y);
    const Point2D from = PointAlong(middle, f, -half), to = PointAlong(middle, f, half);
    d.AddLine(from.x, from.y, to.x, to.y, d.colours[STAIR_COLOUR_SECTION],
              d.lineTypes[j == 0 ? LINETYPE_FIRST_SECTION : LINETYPE_SECOND_SECTION]);
  }
  if (breakArrow != 0) walk->DrawArrow(breakRatio);
}

// Draws the tread lines in up to three passes over one local copy, moving it further towards the
// start between passes, so the order of the passes fixes the positions. With d1 = 0.02 and d2 =
// 0.03 the second covering lies at 0, the first at 0.03 and the tread edge at 0.05.
void CStairFlight::DrawPlan() {
  CStairDefinition& d = *m_definition;
  if (type == STAIR_AREA_LANDING || d.constructionMethod == 3) {
    DrawContoursAndWalkLines(d, *this, nullptr);
    return;
  }
  StairTreadLines lines = TreadLines();
  const int32_t n = lines.Count();
  if (n < 1) {
    // Nothing decides where the steps of such a flight lie; its outline is still shown.
    DrawContoursAndWalkLines(d, *this, nullptr);
    return;
  }
  const CStairFlight* nextArea = NextArea();
  const CStairFlight* previousArea = PreviousArea();
  const Point2D firstInner = lines.inner[0], firstOuter = lines.outer[0];
  Segment2D last{lines.inner[static_cast<size_t>(n)], lines.outer[static_cast<size_t>(n)]};
  const double length = FindWalkLine()->GetLength();
  const double d1 = d.GetD1(), d2 = d.GetD2();
  auto at = [](std::vector<Point2D>& v, int32_t i) -> Point2D& { return v[static_cast<size_t>(i)]; };
  // Moves tread line i towards the start of the flight, its fraction with it.
  auto offset = [&](int32_t i, double by) {
    Point2D c, w, o;
    OffsetTreadLine(at(lines.inner, i), at(lines.walk, i), at(lines.outer, i), c, w, o, by);
    at(lines.inner, i) = c;
    at(lines.walk, i) = w;
    at(lines.outer, i) = o;
    // DrawTreadLine compares the fraction with breakRatio, so it has to follow the shift: 0.04 on
    // a walk line of length 4 lowers it by 0.01. The test avoids dividing by a zero length.
    if (length > 1e-7) lines.fractions[static_cast<size_t>(i)] -= by / length;
  };
  if (std::fabs(d2) > 1e-7)
    for (int32_t i = 0; i <= n; ++i)
      DrawTreadLine(i, at(lines.inner, i), at(lines.outer, i), lines.fractions[static_cast<size_t>(i)],
                    d.lineTypes[LINETYPE_SECOND_COVERING], d.lineTypes[LINETYPE_SECOND_COVERING], d.covering2Method,
                    d.covering2Par1, d.covering2Par2);
  if (std::fabs(d1) > 1e-7)
    for (int32_t i = 0; i <= n; ++i) {
      offset(i, d2);
      DrawTreadLine(i, at(lines.inner, i), at(lines.outer, i), lines.fractions[static_cast<size_t>(i)],
                    d.lineTypes[LINETYPE_FIRST_COVERING], d.lineTypes[LINETYPE_FIRST_COVERING], d.covering1Method,
                    d.covering1Par1, d.covering1Par2);
    }
  // Without a first covering its pass was skipped and the lines have not moved yet, so d2 is still
  // due. Either way the total shift is d1 + d2.
  const double s = std::fabs(d1) > 1e-7 ? d1 : d2;
  const bool topTreadOn = HasTopTread();
  for (int32_t i = 0; i <= n; ++i) {
    offset(i, s);
    DrawTreadLine(i, at(lines.inner, i), at(lines.outer, i), lines.fractions[static_cast<size_t>(i)],
                  GetContourLineTypeName(), GetContourLineTypeNameAlt(), COVERING_FULL, 0.0, 0.0);
    if (nextArea == nullptr && ((i == n - 1 && topTreadOn) || (i == n && !topTreadOn)))
      last = Segment2D{at(lines.inner, i), at(lines.outer, i)};
  }
  // The contours run on from the first riser to the first tread edge.
  if (previousArea == nullptr) {
    const int32_t colour = d.colours[STAIR_COLOUR_TREADS];
    // Without a shift the points coincide and no zero-length piece is added.
    if (!PointsEqual2D(firstInner, lines.inner[0]))
      d.AddLine(firstInner.x, firstInner.y, lines.inner[0].x, lines.inner[0].y, colour, GetContourLineTypeName());
    if (!PointsEqual2D(firstOuter, lines.outer[0]))
      d.AddLine(firstOuter.x, firstOuter.y, lines.outer[0].x, lines.outer[0].y, colour, GetContourLineTypeName());
  }
  DrawContoursAndWalkLines(d, *this, &last);
  // The numbers fetch their own tread lines, so the shifts made here do not move them.
  DrawTreadNumbers();
}

// Draws one tread line whole, or as two pieces measured from its inner and outer ends, each passed
// through AddLineCut for the section band.
void CStairFlight::DrawTreadLine(int32_t i, const Point2D& inner, const Point2D& outer, double fraction, LPCSTR before,
                                 LPCSTR after, int32_t method, double par1, double par2) const {
  const int32_t n = RiserCount();
  if ((i == 0 && drawFirstRiser == 0) || (i == n && drawLastRiser == 0)) return;
  // The top step of a flight that ends at the floor above is that floor.
  if (i == n && HasTopTread()) {
    const CStairFlight* nextArea = NextArea();
    if (nextArea == nullptr || nextArea->type == STAIR_AREA_LANDING) return;
  }
  // A line exactly at breakRatio counts as lying before the band.
  const bool beyond = fraction > breakRatio;
  if (method == COVERING_FULL) {
    AddLineCut(*this, beyond, inner.x, inner.y, outer.x, outer.y, before, after);
    return;
  }
  const double length = PointDistance2D(inner, outer);
  double a = 0.0, b = 0.0;
  if (method == COVERING_RATIO) {
    a = length * par1;
    b = length * par2;
  } else if (method == COVERING_FIXED) {
    a = par1;
    b = par2;
  }
  const double angle = LineAngle(inner.x, inner.y, outer.x, outer.y);
  const Point2D innerEnd = PointAlong(inner, angle, a), outerStart = PointAlong(outer, angle, -b);
  AddLineCut(*this, beyond, inner.x, inner.y, innerEnd.x, innerEnd.y, before, after);
  AddLineCut(*this, beyond, outerStart.x, outerStart.y, outer.x, outer.y, before, after);
}

void CStairFlight::DrawTreadNumbers() {
  CStairDefinition& d = *m_definition;
  StairTreadLines lines = TreadLines();
  const int32_t n = lines.Count();
  if (n < 1) return;
  // One point more beyond the last line, so that the last number has a direction.
  for (std::vector<Point2D>* points : {&lines.inner, &lines.walk, &lines.outer}) {
    // Copied by value, since push_back may reallocate the vector. The new point mirrors a about b:
    // 2.7 and 3.0 are followed by 3.3.
    const Point2D a = (*points)[static_cast<size_t>(n - 1)], b = (*points)[static_cast<size_t>(n)];
    points->push_back(Point2D{2.0 * b.x - a.x, 2.0 * b.y - a.y});
  }
  const int32_t first = FirstStepNumber();
  // Lines run from 0 to n, so n = 10 gives 11 numbers, or 10 when the top step is the floor above.
  const int32_t count = n + (HasTopTread() ? 0 : 1);
  const std::vector<Point2D>* base = &lines.walk;
  // Inner and outer swap their left and right roles when `side` is set.
  if (numberSide == STAIR_NUMBERS_LEFT) base = side != 0 ? &lines.outer : &lines.inner;
  if (numberSide == STAIR_NUMBERS_RIGHT) base = side != 0 ? &lines.inner : &lines.outer;
  for (int32_t j = 0; j < count; ++j) {
    const int32_t number = first + j;
    // Numbers only rise, so the first one at the limit ends the loop: a limit of 8 leaves 7 as the
    // last number.
    if (number >= d.noNumbersFromStep) break;
    const size_t k = static_cast<size_t>(j);
    Point2D q = (*base)[k];
    const double g = LineAngle(q.x, q.y, (*base)[k + 1].x, (*base)[k + 1].y);
    const Segment2D treadLine{lines.inner[k], lines.outer[k]};
    double angle = numberAngleGlobal != 0 ? 0.0
                                          : LineAngle(treadLine.p1.x, treadLine.p1.y, treadLine.p2.x, treadLine.p2.y) +
                                                (side != 0 ? 180.0 : 0.0);
    angle += numberAngle;
    // Right-hand numbers move the opposite way from the others for the same offset.
    q = PointAlong(q, g - 90.0, numberSide == STAIR_NUMBERS_RIGHT ? -numberOffsetX : numberOffsetX);
    Line2D across;
    Point2D hit;
    // On a slanted tread line the sideways shift leaves the line. Going back to it along g makes
    // numberOffsetY count from the line itself; without a crossing the shifted point is kept.
    if (NormalizedLineFromSegment(Segment2D{q, PointAlong(q, g, 1.0)}, across) == STATUS_DONE &&
        IntersectLineSegment(across, treadLine, hit) != 0)
      q = hit;
    q = PointAlong(q, g, numberOffsetY);
    q = PointAlong(q, angle - 90.0, numberStyle.height / 2.0);
    // Sixteen characters hold any 32-bit number with its sign and terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%d", number);
    TextItem item;
    InitTextItem(item);
    item.x = q.x;
    item.y = q.y;
    item.font = numberStyle.font;
    item.height = numberStyle.height;
    item.color = d.colours[STAIR_COLOUR_TEXTS];
    item.text = text;
    item.horizontalAlign = 6;
    item.verticalAlign = 24;
    item.angle = angle;
    d.AddText(item, numberAngleGlobal != 0);
  }
}
