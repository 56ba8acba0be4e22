// The steps of a flight: how many, how high and how deep, and where its tread lines lie, balanced round the
// corners of its inner contour.
#include <cmath>
#include <cstring>

#include "architecture/PlanDegrees.h"
#include "architecture/StairContour.h"
#include "architecture/StairDefinition.h"
#include "architecture/StairFlight.h"
#include "architecture/StairGeometry.h"
#include "architecture/StairLine.h"
#include "foundation/Angles.h"
#include "foundation/Distances.h"
#include "foundation/PlanSegments.h"
#include "foundation/TextUtils.h"

namespace {

// Zero, within 1e-7, stands for a field left open, so the callers derive the value instead. A
// negative value counts as given.
bool Given(double value) { return std::fabs(value) > 1e-7; }

// Half away from zero, as the step counts are rounded.
int32_t RoundHalfAway(double x) { return static_cast<int32_t>(x > 0.0 ? x + 0.5 : x - 0.5); }

// Widths shrink by an equal amount e towards the middle and grow back the same way, with e chosen
// so that they add up to the rest. For m = 4, t = 28, rest = 100, e is 12 / 6 = 2 and the widths
// are 26, 24, 24, 26. A rest longer than m * t makes e negative, and the middle treads become the
// widest.
std::vector<double> LinearWidths(int32_t m, double t, double rest) {
  std::vector<double> widths;
  if (m % 2 == 0) {
    const int32_t k = m / 2;
    const double e = (2.0 * k * t - rest) / (k * (k + 1.0));
    for (int32_t j = 1; j <= k; ++j) widths.push_back(t - j * e);
    for (int32_t j = k; j >= 1; --j) widths.push_back(t - j * e);
  } else {
    // With an odd count the middle tread stands once: m = 3, t = 28, rest = 76 gives e = 2 and 26,
    // 24, 26.
    const int32_t h = (m + 1) / 2;
    const double e = 4.0 * (t * m - rest) / ((m + 1.0) * (m + 1.0));
    for (int32_t j = 1; j <= h; ++j) widths.push_back(t - j * e);
    for (int32_t j = h - 1; j >= 1; --j) widths.push_back(t - j * e);
  }
  return widths;
}

}  // namespace

std::vector<double> BalancedTreadWidths(int32_t method, int32_t m, double tread, double rest, double minTread) {
  if (m < 1) return {};
  if (method == STAIR_SKEW_CONSTANT) return std::vector<double>(static_cast<size_t>(m), rest / m);
  const int32_t half = (m + 1) / 2;
  // The cumulative sums divide by the minimum tread and by the treads of a half less one.
  if (method != STAIR_SKEW_NONLINEAR || minTread <= 1e-7 || half < 2) return LinearWidths(m, tread, rest);
  const bool even = m % 2 == 0;
  // For an odd count both halves share the middle tread, so each is given half of the rest plus
  // one minimum tread. With m = 5, rest = 110 and minTread = 10 a half of three sums to 60, and
  // two halves less a shared middle of 10 give 110 again. The mirroring loop therefore starts one
  // tread earlier for odd counts.
  const std::vector<double> a = NonlinearSteps(half, even ? rest / 2.0 : (rest + minTread) / 2.0, minTread);
  std::vector<double> widths(a.begin(), a.end());
  for (int32_t j = even ? half - 1 : half - 2; j >= 0; --j) widths.push_back(a[static_cast<size_t>(j)]);
  return widths;
}

// Step counts

double CStairFlight::WalkLength() const {
  const CStairTravelLine* walk = FindWalkLine();
  return walk != nullptr ? walk->GetLength() : 0.0;
}

const CStairTravelLine* CStairFlight::FindWalkLine() const {
  return travelLines.empty() ? nullptr : m_definition->FindTravelLine(travelLines.front());
}

// The sources are tried in order: a given count, the total rise over a given rise, the walk length
// over a given tread, and last a default of 3. It reads the fields rise and tread, not Riser() and
// Tread(), which call it in turn and would recurse.
int32_t CStairFlight::RiserCount() const {
  if (type == STAIR_AREA_LANDING) return 0;
  // Winders at either end that no flight can hold leave it without steps, as a count beyond the limit does.
  if (skewBegin < 0 || skewEnd < 0 || skewBegin + int64_t{skewEnd} >= STAIR_MAX_RISERS) return 0;
  if (Given(riserCount)) {
    // A count below one leaves the flight without steps rather than with none to divide by, and so does one no
    // stair can have.
    const double whole = std::trunc(riserCount);
    return whole < 1.0 || whole > STAIR_MAX_RISERS ? 0 : static_cast<int32_t>(whole);
  }
  int32_t k = 0;
  if (Given(rise)) {
    double x = (totalRise ? totalRise->Evaluate() : 0.0) / rise;
    // The last riser leads onto the floor above: one tread fewer than risers.
    if (!HasTopTread()) x -= 1.0;
    // Checked before rounding, because casting a double that is not finite or does not fit to
    // int32_t is undefined.
    if (!std::isfinite(x) || std::fabs(x) > STAIR_MAX_RISERS) return 0;
    k = RoundHalfAway(x);
  } else if (Given(tread)) {
    const double x = WalkLength() / tread;
    if (!std::isfinite(x) || std::fabs(x) > STAIR_MAX_RISERS) return 0;
    k = RoundHalfAway(x);
  } else {
    return 3;
  }
  // A derived count is raised until one tread is left between the winders: skewBegin = 3, skewEnd
  // = 3 and k = 5 give 7.
  return k - skewBegin - skewEnd > 0 ? k : skewBegin + skewEnd + 1;
}

double CStairFlight::Riser() const {
  if (type == STAIR_AREA_LANDING) return 0.0;
  if (Given(rise)) return rise;
  const int32_t n = RiserCount();
  if (n < 1) return 0.0;
  // Without a top tread, n treads need n + 1 risers.
  const int32_t risers = n + (HasTopTread() ? 0 : 1);
  double height = totalRise ? totalRise->Evaluate() : 0.0;
  if (m_definition->constructionMethod != 2) {
    // Build3D takes D3 off the first riser again, so it is spread over all risers here. A rise of
    // 300 with D3 = 4 and 16 risers gives 304 / 16 = 19; a first riser of 15 and 15 of 19 make
    // 300.
    if (firstRiserAdjust != 0) height += m_definition->GetD3();
    if (lastRiserAdjust != 0) height -= m_definition->GetD3();
  }
  return height / risers;
}

double CStairFlight::Tread() const {
  if (type == STAIR_AREA_LANDING) return 0.0;
  if (Given(tread)) return tread;
  const int32_t n = RiserCount();
  return n > 0 ? WalkLength() / n : 0.0;
}

// Tread points

const CStairContour* CStairFlight::FindInnerContour(bool tell) const {
  // The shortest contour flagged inside wins, and the earlier one on a tie. If none is flagged the
  // first contour stands in, after a message when tell is set.
  const CStairContour* inner = nullptr;
  double shortest = 0.0;
  for (int32_t contourId : contours) {
    const CStairContour* contour = m_definition->FindContour(contourId);
    if (contour == nullptr || contour->inside == 0) continue;
    const double length = contour->GetLength();
    if (inner == nullptr || length < shortest) {
      inner = contour;
      shortest = length;
    }
  }
  if (inner != nullptr || contours.empty()) return inner;
  if (tell) {
    char message[512];
    FormatResString(message, sizeof message, IDS_STAIR_NO_INNER_CONTOUR, name);
    ShowMessageTextFor(nullptr, message, MB_OK | MB_ICONINFORMATION);
  }
  return m_definition->FindContour(contours.front());
}

int32_t CStairFlight::ComputeTreadPoints(std::vector<Point2D>& inner, std::vector<Point2D>& walk,
                                         std::vector<double>& fractions) {
  inner.clear();
  walk.clear();
  fractions.clear();
  const CStairTravelLine* line = FindWalkLine();
  const int32_t n = line != nullptr ? RiserCount() : 0;
  if (n < 1) return 0;
  // n treads lie between n + 1 lines, so the fractions run from 0 to 1 inclusive.
  for (int32_t i = 0; i <= n; ++i) fractions.push_back(static_cast<double>(i) / n);
  line->PointsAtRatios(fractions, walk);
  if (skewMethod == STAIR_SKEW_CONSTANT)
    SkewConstant(inner);
  else if (skewMethod == STAIR_SKEW_NONLINEAR)
    SkewNonlinear(inner);
  else
    SkewLinear(inner);
  if (n > 1) {
    // Turns the first line, from inner to walk point, by 90 degrees and tests whether the walk
    // runs that way (side 0) or the opposite way (side 1). OffsetTreadLine depends on this, so
    // tread points must be computed before it is called.
    const double a = (LineAngle(inner[0].x, inner[0].y, walk[0].x, walk[0].y) + 90.0) * RADIANS_PER_DEGREE;
    const double vx = walk[1].x - walk[0].x, vy = walk[1].y - walk[0].y;
    side = vx * std::cos(a) + vy * std::sin(a) < 0.0 ? 1 : 0;
  }
  return n;
}

namespace {

// C(0) .. C(n) along the inner contour: B treads of depth t, the balanced widths, E treads of depth t.
void PlaceInnerPoints(const CStairFlight& area, int32_t method, std::vector<Point2D>& points) {
  const int32_t n = area.RiserCount();
  points.assign(static_cast<size_t>(n < 0 ? 0 : n) + 1, Point2D{0.0, 0.0});
  const CStairContour* contour = area.FindInnerContour();
  if (contour == nullptr) return;
  const double t = area.Tread();
  // The length left for the balanced treads. With a contour of 156, one plain tread of 28 at each
  // end and four linear ones between, rest is 100 and the distances are 0, 28, 54, 78, 102, 128,
  // 156.
  const double rest = contour->GetLength() - (area.skewBegin + area.skewEnd) * t;
  std::vector<double> widths(static_cast<size_t>(area.skewBegin > 0 ? area.skewBegin : 0), t);
  const std::vector<double> balanced =
      BalancedTreadWidths(method, n - area.skewBegin - area.skewEnd, t, rest, area.minTread);
  widths.insert(widths.end(), balanced.begin(), balanced.end());
  widths.insert(widths.end(), static_cast<size_t>(area.skewEnd > 0 ? area.skewEnd : 0), t);
  std::vector<double> distances(1, 0.0);
  double distance = 0.0;
  for (int32_t j = 1; j <= n; ++j) {
    if (static_cast<size_t>(j) <= widths.size()) distance += widths[static_cast<size_t>(j - 1)];
    distances.push_back(distance);
  }
  contour->PointsAt(distances, points);
}

}  // namespace

void CStairFlight::SkewConstant(std::vector<Point2D>& inner) const { PlaceInnerPoints(*this, STAIR_SKEW_CONSTANT, inner); }

void CStairFlight::SkewLinear(std::vector<Point2D>& inner) const { PlaceInnerPoints(*this, STAIR_SKEW_LINEAR, inner); }

void CStairFlight::SkewNonlinear(std::vector<Point2D>& inner) const {
  PlaceInnerPoints(*this, STAIR_SKEW_NONLINEAR, inner);
}

StairTreadLines CStairFlight::TreadLines() {
  StairTreadLines lines;
  const int32_t n = ComputeTreadPoints(lines.inner, lines.walk, lines.fractions);
  // A line that meets no outer contour keeps its walk point as its outer end.
  lines.outer = lines.walk;
  for (int32_t i = 0; i <= n && n > 0; ++i)
    ExtendToContour(lines.inner[static_cast<size_t>(i)], lines.walk[static_cast<size_t>(i)],
                    lines.outer[static_cast<size_t>(i)], 1);
  return lines;
}

// Moves p to the hit nearest to a on the line through a and b; mode 0 tries the inner contour,
// other modes the remaining contours flagged inside. Without a hit, or when a and b coincide, p
// keeps its value, so callers must set it beforehand.
void CStairFlight::ExtendToContour(const Point2D& a, const Point2D& b, Point2D& p, int32_t mode) const {
  const CStairContour* inner = FindInnerContour(false);
  Line2D ray;
  if (NormalizedLineFromSegment(Segment2D{a, b}, ray) != STATUS_DONE) return;
  const Segment2D direction{a, b};
  double nearest = 1.7e200;
  auto consider = [&](const CStairContour* contour) {
    Point2D hit;
    if (!contour->IntersectRay(ray, hit, a, direction)) return;
    const double distance = PointDistance2D(a, hit);
    if (distance < nearest) {
      nearest = distance;
      p = hit;
    }
  };
  if (mode == 0) {
    if (inner != nullptr) consider(inner);
    return;
  }
  for (int32_t contourId : contours) {
    const CStairContour* contour = m_definition->FindContour(contourId);
    if (contour != nullptr && contour->inside != 0 && contour != inner) consider(contour);
  }
}

void CStairFlight::OffsetTreadLine(const Point2D& c, const Point2D& w, const Point2D& o, Point2D& c2, Point2D& w2,
                                   Point2D& o2, double distance) const {
  // Whichever side is set, a positive distance moves the line back against the direction of
  // travel.
  const double a = LineAngle(c.x, c.y, o.x, o.y) + (side != 0 ? 90.0 : -90.0);
  c2 = PointAlong(c, a, distance);
  w2 = PointAlong(w, a, distance);
  o2 = PointAlong(o, a, distance);
  // The order matters: the outer end is found first, and the second call then casts from that new
  // end back to the inner contour.
  ExtendToContour(c2, w2, o2, 1);
  ExtendToContour(o2, w2, c2, 0);
}

// Neighbours

namespace {

CStairFlight* Named(const CStairDefinition* definition, const char* name) {
  return name[0] == '\0' ? nullptr : definition->FindFlightByName(name);
}

}  // namespace

CStairFlight* CStairFlight::PreviousArea() const { return Named(m_definition, previous); }

CStairFlight* CStairFlight::NextArea() const { return Named(m_definition, next); }

// Counts the risers of the flights before this one; landings add none. After two flights of 8
// treads without a top tread the first number is 1 + 9 + 9 = 19.
int32_t CStairFlight::FirstStepNumber() const {
  int32_t number = 1;
  // A chain of PREV names that loops back is followed no further than there are areas.
  size_t steps = m_definition->areas.size();
  // The test against this ends a loop that returns here; the step counter ends one that circles
  // among other areas.
  for (const CStairFlight* area = PreviousArea(); area != nullptr && area != this && steps > 0;
       area = area->PreviousArea(), --steps)
    if (area->type != STAIR_AREA_LANDING) number += area->RiserCount() + (area->HasTopTread() ? 0 : 1);
  return number;
}
