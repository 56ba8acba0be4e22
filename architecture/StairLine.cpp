// The line chains of a stair definition: the three line shapes and their measures, and the walk lines made of them.
#include "architecture/StairLine.h"

#include <cmath>
#include <cstring>

#include "architecture/PlanDegrees.h"
#include "architecture/StairDefinition.h"
#include "architecture/StairFlight.h"
#include "architecture/StairLot.h"
#include "architecture/StairNode.h"
#include "architecture/StairOutput.h"
#include "foundation/Angles.h"
#include "foundation/ArcGeometry.h"
#include "foundation/Curves.h"
#include "foundation/Distances.h"
#include "foundation/Intersections.h"
#include "model/BinaryFile.h"
#include "structure/MemberGeometry.h"

namespace {

// The parameter runs from 0 to 1 over the whole curve. FitCurve fits its points at z 0, so
// dropping z loses nothing for its curves.
Point2D CurvePoint(const BSplineCurve* curve, double t) {
  Point3D p{0.0, 0.0, 0.0};
  EvaluateNurbs(curve, p, t);
  return Point2D{p.x, p.y};
}

// Degrees turned from the start angle to the end angle, wrapped when the arc passes 0: from 350 to
// 20 the difference is -330, which becomes 30. Equal angles give 0, not a full turn.
double Sweep(const ArcRecord& arc) {
  double sweep = arc.endAngle - arc.startAngle;
  return sweep < 0.0 ? sweep + 360.0 : sweep;
}

// Whether the path's first point lies at the arc's start angle (within 0.1 degree): the arc then runs from its
// start, otherwise back from its end.
bool StartsAtStartAngle(const ArcRecord& arc, const Point2D& first) {
  // Both angles must be in degrees, so the arc has to come from StairLinePath::Arc, which converts
  // it.
  return AngleDifference(LineAngle(arc.centre.x, arc.centre.y, first.x, first.y), arc.startAngle) <= 0.1;
}

// Whether `hit` lies ahead of `origin` along `direction` (the cosine between them at least -1e-7).
bool Ahead(const Point2D& origin, const Segment2D& direction, const Point2D& hit) {
  const Segment2D toHit{origin, hit};
  // A hit at the origin, or no direction, is taken as ahead.
  if (PointsEqual2D(origin, hit) || PointsEqual2D(direction.p1, direction.p2)) return true;
  // This tests a half plane rather than the exact ray: a hit up to 90 degrees off the direction
  // still counts, and the small negative bound keeps rounding from dropping one exactly at the
  // side.
  return SegmentCosine(toHit, direction) >= -1e-7;
}

// Keeps `hit` in `best` when it lies ahead and nearer than the best so far.
void Consider(const Point2D& origin, const Segment2D& direction, const Point2D& hit, double& bestDistance,
              Point2D& best) {
  if (!Ahead(origin, direction, hit)) return;
  double distance = PointDistance2D(origin, hit);
  // The strict comparison keeps the earlier of two equally near hits.
  if (distance < bestDistance) {
    bestDistance = distance;
    best = hit;
  }
}

}  // namespace

// Curve measures

double CurveLength(const BSplineCurve* curve, int32_t n) {
  // The length is the sum of n chords between evenly spaced parameters, so it depends on n.
  // CurvePointAtLength and CurveAngleAtLength walk the same chords; give all three the same n, or
  // a distance taken from this length will miss the curve's end.
  double length = 0.0;
  if (n < 1) return 0.0;
  Point2D previous = CurvePoint(curve, 0.0);
  for (int32_t i = 1; i <= n; ++i) {
    Point2D next = CurvePoint(curve, static_cast<double>(i) / n);
    length += PointDistance2D(previous, next);
    previous = next;
  }
  return length;
}

// Walks the chords until they cover s, then goes the remainder along the current chord. With
// chords of 1.0 and s = 2.5, two are walked and the point lies 0.5 along the third. A negative s
// runs back from the start along the first chord; an s beyond the last sample leaves `out` as it
// was.
void CurvePointAtLength(const BSplineCurve* curve, double s, int32_t n, Point2D& out) {
  if (n < 1) return;
  double tolerance = (std::fabs(s) + 1.0) * 1e-7;
  double walked = 0.0;
  Point2D previous = CurvePoint(curve, 0.0);
  for (int32_t i = 1; i <= n; ++i) {
    Point2D next = CurvePoint(curve, static_cast<double>(i) / n);
    double piece = PointDistance2D(previous, next);
    // A distance that meets a chord's end within the tolerance gives the sample itself. Without
    // this, the full length could miss the last point by rounding.
    if (std::fabs(walked + piece - s) <= tolerance) {
      out = next;
      return;
    }
    if (walked + piece > s + tolerance) {
      double angle = LineAngle(previous.x, previous.y, next.x, next.y) * RADIANS_PER_DEGREE;
      out = Point2D{previous.x + (s - walked) * std::cos(angle), previous.y + (s - walked) * std::sin(angle)};
      return;
    }
    walked += piece;
    previous = next;
  }
}

// The direction in degrees of the chord that covers s. At a joint it is the chord that ends there,
// and at s = 0 the first one, because the reach is taken slightly short of s. Beyond the curve's
// end the result is 0.
double CurveAngleAtLength(const BSplineCurve* curve, double s, int32_t n) {
  if (n < 1) return 0.0;
  double reach = s - (std::fabs(s) + 1.0) * 1e-7;
  double walked = 0.0;
  Point2D previous = CurvePoint(curve, 0.0);
  for (int32_t i = 1; i <= n; ++i) {
    Point2D next = CurvePoint(curve, static_cast<double>(i) / n);
    walked += PointDistance2D(previous, next);
    if (walked >= reach) return LineAngle(previous.x, previous.y, next.x, next.y);
    previous = next;
  }
  return 0.0;
}

// Line paths

bool StairLinePath::Arc(ArcRecord& arc) const {
  // The arc is defined by the first three points, and further points play no part. When this
  // returns false the record must not be used, which is why callers test it first.
  if (points.size() < 3) return false;
  if (CircleThrough3Points(points[0], points[1], points[2], arc) != 0) return false;
  // The circle's angles arrive in radians. Sweep, StartsAtStartAngle and the point and angle
  // calculations below all count in degrees, so the conversion has to happen here, once.
  arc.startAngle /= RADIANS_PER_DEGREE;
  arc.endAngle /= RADIANS_PER_DEGREE;
  NormalizeAngle(arc.startAngle);
  NormalizeAngle(arc.endAngle);
  arc.unit = VECTOR_ANGLE_DEGREES;
  return true;
}

// The caller owns the curve and must release it with FreeBSpline. Null means too few points, an
// order out of range or a failed fit. The fit takes the degree, one less than the order: order 4
// asks for a cubic.
BSplineCurve* StairLinePath::FitCurve() const {
  if (points.size() < 3 || order < 2 || order > BSPLINE_MAX_ORDER) return nullptr;
  std::vector<Point3D> fitted;
  for (const Point2D& p : points) fitted.push_back(Point3D{p.x, p.y, 0.0});
  BSplineCurve* curve = nullptr;
  if (FitBSpline(fitted.data(), static_cast<int32_t>(fitted.size()), order - 1, 0, nullptr, nullptr, FIT_PLAN,
                 &curve) != FIT_DONE)
    return nullptr;
  return curve;
}

// Samples both ends, so n pieces give n + 1 points. The result is empty when no curve can be
// fitted, and callers take that as nothing to draw or intersect.
std::vector<Point2D> StairLinePath::CurvePoints() const {
  std::vector<Point2D> samples;
  BSplineCurve* curve = FitCurve();
  if (curve == nullptr) return samples;
  int32_t n = Pieces();
  for (int32_t i = 0; i <= n; ++i) samples.push_back(CurvePoint(curve, static_cast<double>(i) / n));
  FreeBSpline(curve);
  return samples;
}

// A shape that cannot be built measures 0. An arc of radius 2 and sweep 90 gives 2 * 90 * pi /
// 180, about 3.14. A curve is measured over Pieces() chords, as PointAt and AngleAt walk it.
double StairLinePath::GetLength() const {
  switch (shape) {
    case STAIR_LINE_ARC: {
      ArcRecord arc;
      return Arc(arc) ? arc.radius * Sweep(arc) * RADIANS_PER_DEGREE : 0.0;
    }
    case STAIR_LINE_CURVE: {
      BSplineCurve* curve = FitCurve();
      if (curve == nullptr) return 0.0;
      double length = CurveLength(curve, Pieces());
      FreeBSpline(curve);
      return length;
    }
    default:
      return points.size() < 2 ? 0.0 : PointDistance2D(points[0], points[1]);
  }
}

// Leaves `out` untouched when the shape cannot be built or a curve is too short for the distance;
// ChainPointsAt builds on this to repeat its previous point.
void StairLinePath::PointAt(double distance, Point2D& out) const {
  switch (shape) {
    case STAIR_LINE_ARC: {
      ArcRecord arc;
      if (!Arc(arc)) return;
      // The distance as a share of the circumference, in degrees: on radius 1 a distance of 1.5708
      // gives 90. It is added from the start angle or taken off the end angle, so that distance 0
      // is at the path's first point.
      double step = distance / (2.0 * M_PI * arc.radius) * 360.0;
      double angle = StartsAtStartAngle(arc, points[0]) ? arc.startAngle + step : arc.endAngle - step;
      out = Point2D{arc.centre.x + arc.radius * std::cos(angle * RADIANS_PER_DEGREE),
                    arc.centre.y + arc.radius * std::sin(angle * RADIANS_PER_DEGREE)};
      return;
    }
    case STAIR_LINE_CURVE: {
      BSplineCurve* curve = FitCurve();
      if (curve == nullptr) return;
      CurvePointAtLength(curve, distance, Pieces(), out);
      FreeBSpline(curve);
      return;
    }
    default: {
      if (points.size() < 2) return;
      // The distance is not limited to the segment: a larger one runs on past the second point,
      // and a negative one goes back before the first.
      double angle = LineAngle(points[0].x, points[0].y, points[1].x, points[1].y) * RADIANS_PER_DEGREE;
      out = Point2D{points[0].x + distance * std::cos(angle), points[0].y + distance * std::sin(angle)};
    }
  }
}

// The direction of travel in degrees. On an arc it is the tangent: the radius angle plus 90 when
// running from the start angle, minus 90 when running back from the end. The sum is not
// normalised, so a start angle of 350 gives 440 at distance 0.
double StairLinePath::AngleAt(double distance) const {
  switch (shape) {
    case STAIR_LINE_ARC: {
      ArcRecord arc;
      if (!Arc(arc)) return 0.0;
      double step = distance / (2.0 * M_PI * arc.radius) * 360.0;
      return StartsAtStartAngle(arc, points[0]) ? arc.startAngle + step + 90.0 : arc.endAngle - step - 90.0;
    }
    case STAIR_LINE_CURVE: {
      BSplineCurve* curve = FitCurve();
      if (curve == nullptr) return 0.0;
      double angle = CurveAngleAtLength(curve, distance, Pieces());
      FreeBSpline(curve);
      return angle;
    }
    default:
      return points.size() < 2 ? 0.0 : LineAngle(points[0].x, points[0].y, points[1].x, points[1].y);
  }
}

// Finds the nearest crossing of the infinite line `ray` with this path that lies ahead of `origin`
// along `direction`. `wholeCircle` matters only to arcs and the two extensions only to curves.
// `out` is written only when the result is true.
bool StairLinePath::IntersectRay(const Line2D& ray, const Point2D& origin, const Segment2D& direction, Point2D& out,
                                 bool wholeCircle, double extendStart, double extendEnd) const {
  // This huge distance also stands for "no hit yet" and is tested again at the end, so both places
  // must use the same value.
  double bestDistance = 1.7e200;
  Point2D best{0.0, 0.0};
  if (shape == STAIR_LINE_ARC) {
    ArcRecord arc;
    if (!Arc(arc)) return false;
    if (wholeCircle) {
      // Just short of a whole turn, so that the range test still has a start and an end.
      arc.startAngle = 2.22;
      arc.endAngle = 2.2199;
    }
    // The foot of the centre on the line and the half chord either side of it.
    double norm = std::hypot(ray.a, ray.b);
    // A line whose a and b are both about 0 has no direction, and dividing by the norm would fail.
    if (norm <= 1e-7) return false;
    double signedDistance = (ray.a * arc.centre.x + ray.b * arc.centre.y + ray.c) / norm;
    // Half the chord by Pythagoras: radius 5 and a centre 3 from the line leave 25 - 9 = 16, so
    // the hits lie 4 either side of the foot. A negative value means the line misses the circle.
    double half = arc.radius * arc.radius - signedDistance * signedDistance;
    if (half < 0.0) return false;
    half = std::sqrt(half);
    Point2D foot{arc.centre.x - ray.a / norm * signedDistance, arc.centre.y - ray.b / norm * signedDistance};
    for (double side : {-1.0, 1.0}) {
      Point2D hit{foot.x - ray.b / norm * half * side, foot.y + ray.a / norm * half * side};
      double angle = LineAngle(arc.centre.x, arc.centre.y, hit.x, hit.y);
      if (AngleInRange(arc.startAngle, arc.endAngle, angle)) Consider(origin, direction, hit, bestDistance, best);
    }
  } else {
    std::vector<Point2D> pieces = shape == STAIR_LINE_CURVE ? CurvePoints() : points;
    // A straight path is its first two points only, as in GetLength and PointAt, even when it
    // holds more.
    if (shape != STAIR_LINE_CURVE && pieces.size() > 2) pieces.resize(2);
    if (shape == STAIR_LINE_CURVE && pieces.size() >= 2) {
      const size_t n = pieces.size();
      // Pushes the first sample outward along its own chord, so that a ray passing just beyond the
      // curve's start still meets it. The end is treated likewise below.
      if (extendStart > 0.0) {
        double back = LineAngle(pieces[1].x, pieces[1].y, pieces[0].x, pieces[0].y) * RADIANS_PER_DEGREE;
        pieces[0] = Point2D{pieces[0].x + extendStart * std::cos(back), pieces[0].y + extendStart * std::sin(back)};
      }
      if (extendEnd > 0.0) {
        double on = LineAngle(pieces[n - 2].x, pieces[n - 2].y, pieces[n - 1].x, pieces[n - 1].y) * RADIANS_PER_DEGREE;
        pieces[n - 1] = Point2D{pieces[n - 1].x + extendEnd * std::cos(on), pieces[n - 1].y + extendEnd * std::sin(on)};
      }
    }
    for (size_t i = 1; i < pieces.size(); ++i) {
      Point2D hit;
      if (IntersectLineSegment(ray, Segment2D{pieces[i - 1], pieces[i]}, hit) != 0)
        Consider(origin, direction, hit, bestDistance, best);
    }
  }
  if (bestDistance >= 1.7e200) return false;
  out = best;
  return true;
}

// A straight line appends its end and then, on request, its start. An arc or curve appends its
// whole run from first to last point whatever `withStart` says, and nothing when `straightOnly` is
// set.
void StairLinePath::AppendPoints(std::vector<Point2D>& outline, bool withStart, bool straightOnly) const {
  if (shape == STAIR_LINE_ARC) {
    ArcRecord arc;
    if (straightOnly || !Arc(arc)) return;
    Point2D run[21];
    ArcPoints(21, run, arc.centre.x, arc.centre.y, arc.radius, arc.startAngle * RADIANS_PER_DEGREE,
              arc.endAngle * RADIANS_PER_DEGREE);
    // The arc's samples run from start angle to end angle, which may be against the path.
    // Comparing the first sample with the path's first point, with a tolerance that grows with the
    // coordinate, decides whether to append them reversed.
    auto near = [](double a, double b) { return std::fabs(a - b) <= (std::fabs(b) + 1.0) * 1e-7; };
    const bool fromStart = near(run[0].x, points[0].x) && near(run[0].y, points[0].y);
    for (int i = 0; i < 21; ++i) outline.push_back(run[fromStart ? i : 20 - i]);
    return;
  }
  if (shape == STAIR_LINE_CURVE) {
    if (straightOnly) return;
    std::vector<Point2D> samples = CurvePoints();
    outline.insert(outline.end(), samples.begin(), samples.end());
    return;
  }
  if (points.size() < 2) return;
  outline.push_back(points[1]);
  if (withStart) outline.push_back(points[0]);
}

// Takes the section state reached so far and returns the one after this path, so a chain must pass
// each result on to the next call. A path that cannot be built returns the state unchanged.
// `limit` does not cut arcs, and `crossing` is handed on only for straight lines.
int32_t StairLinePath::Draw(const CStairFlight& area, int32_t state, int32_t colour, LPCSTR before, LPCSTR after,
                            const Segment2D* limit, bool* limited, Point2D* crossing) const {
  switch (shape) {
    case STAIR_LINE_ARC: {
      ArcRecord arc;
      if (!Arc(arc)) return state;
      return AddArcBroken(area, state, arc, points[0], points[2], colour, before, after, true);
    }
    case STAIR_LINE_CURVE: {
      std::vector<Point2D> samples = CurvePoints();
      if (samples.empty()) return state;
      if (limit != nullptr)
        for (size_t i = 1; i < samples.size(); ++i) {
          Point2D hit;
          if (IntersectSegments(Segment2D{samples[i - 1], samples[i]}, *limit, hit) == 0) continue;
          // Cuts the run at the first crossing from the start. A hit in the third piece, i = 3,
          // keeps four samples and replaces the last with the hit.
          samples.resize(i + 1);
          samples[i] = hit;
          if (limited != nullptr) *limited = true;
          break;
        }
      return AddPolylineBroken(area, state, samples.data(), static_cast<int32_t>(samples.size()), colour, before,
                               after, true);
    }
    default: {
      if (points.size() < 2) return state;
      Point2D end = points[1];
      Point2D hit;
      if (limit != nullptr && IntersectSegments(Segment2D{points[0], end}, *limit, hit) != 0) {
        end = hit;
        if (limited != nullptr) *limited = true;
      }
      return AddLineBroken(area, state, points[0], end, colour, before, after, true, crossing);
    }
  }
}

// LINE records

std::vector<int32_t> ReadLineNodes(STAIR_FILE* reader, LPCSTR value, const CStairDefinition& definition, bool primary) {
  // The names are the comma-separated items of the value's first field, so "A,B|..." gives two ids
  // in that order. Primary lines look them up among the nodes, others among the secondary lots.
  // FailStairLine must not return, since the id is read through the pointer straight after it.
  std::vector<int32_t> ids;
  char list[STAIR_LINE_SIZE];
  char item[STAIR_LINE_SIZE];
  GetDelimitedField(value, list, 0, '|');
  for (int32_t i = 0; GetDelimitedField(list, item, i, ','); ++i) {
    int32_t id = 0;
    if (primary) {
      const CStairNode* node = definition.FindNodeByName(item);
      if (node == nullptr) FailStairLine(reader, IDS_STAIR_NODE_MISSING, item);
      id = node->id;
    } else {
      const CStairLot* lot = definition.FindSecondaryByName(item);
      if (lot == nullptr) FailStairLine(reader, IDS_STAIR_NODE_MISSING, item);
      id = lot->id;
    }
    ids.push_back(id);
  }
  return ids;
}

// A caller that needs further fields of the line passes `whole` to receive the raw text; it takes
// the place of the local buffer and must be as large, STAIR_LINE_SIZE characters. The area is not
// set here.
void StairLineRecord::ReadLine(STAIR_FILE* reader, const CStairDefinition& definition, bool primary, char* whole) {
  char own[STAIR_LINE_SIZE];
  char* value = whole != nullptr ? whole : own;
  ReadKeyString(reader, "LINE", value, true);
  nodes = ReadLineNodes(reader, value, definition, primary);
  StairLineShape read = ReadLineShape(value);
  shape = read.shape;
  order = read.order;
  segments = read.segments;
}

bool StairLineRecord::LoadShape(CBinaryFile& file) {
  int32_t count = 0;
  if (!file.ReadInt(&shape) || !file.ReadInt(&order) || !file.ReadInt(&segments) || !file.ReadInt(&count)) return false;
  // A damaged count must not ask for more memory than the file could hold.
  if (count < 0 || count > file.GetRemaining() / 4) {
    file.FailRead();
    return false;
  }
  nodes.assign(static_cast<size_t>(count), 0);
  for (int32_t& id : nodes)
    if (!file.ReadInt(&id)) return false;
  return true;
}

// The field order must match LoadShape: shape, order, segments, node count, then the ids. A line
// of three nodes takes seven integers.
void StairLineRecord::WriteShape(CBinaryFile& file) const {
  file.WriteInt(shape);
  file.WriteInt(order);
  file.WriteInt(segments);
  file.WriteInt(static_cast<int32_t>(nodes.size()));
  for (int32_t id : nodes) file.WriteInt(id);
}

bool StairLineRecord::Load(CBinaryFile& file) { return LoadShape(file) && file.ReadInt(&area); }

// The area follows the shape part, where Load expects it.
void StairLineRecord::Write(CBinaryFile& file) const {
  WriteShape(file);
  file.WriteInt(area);
}

// Walk-line segments

CStairLine* CStairLine::CloneInto(CStairDefinition* target) const {
  // Only the record part is assigned, so the copy stays bound to `target`. The node ids are
  // carried over unchanged and must therefore mean the same lots there. The caller owns the copy.
  auto* copy = new CStairLine(target);
  static_cast<StairLineRecord&>(*copy) = *this;
  return copy;
}

// Looks the lots up at each call, so the path follows their present positions. The callback
// returns false for an id without a lot and leaves the point alone.
StairLinePath StairLineRecord::LotPath(const CStairDefinition& definition) const {
  return PathThrough([&definition](int32_t id, Point2D& point) {
    const CStairLot* lot = definition.FindLot(id);
    if (lot != nullptr) point = Point2D{lot->GetX(), lot->GetY()};
    return lot != nullptr;
  });
}

StairLinePath CStairLine::Path() const { return LotPath(*m_definition); }

// Walk lines

void ReadWalkLineEnds(STAIR_FILE* reader, CStairTravelLine& line, CStairDefinition& definition) {
  // BEGIN is read before END, and the file must hold them in that order. The first field is the
  // flag, where anything not starting with '0' counts as set; the expression is kept whatever the
  // flag says.
  static const char* const keys[] = {"BEGIN", "END"};
  for (int32_t k = 0; k < 2; ++k) {
    char value[STAIR_LINE_SIZE];
    char flag[STAIR_LINE_SIZE];
    ReadKeyString(reader, keys[k], value, true);
    GetDelimitedField(value, flag, 0, '|');
    auto expression = std::make_unique<CStairExpression>(&definition);
    expression->InitFromField(value, 1);
    BYTE set = flag[0] != '0' ? 1 : 0;
    if (k == 0) {
      line.beginFlag = set;
      line.begin = std::move(expression);
    } else {
      line.endFlag = set;
      line.end = std::move(expression);
    }
  }
}

void CStairTravelLine::Read(STAIR_FILE* reader) {
  ReadKeyName(reader, "NAME", name);
  int32_t count = 0;
  ReadKeyInt(reader, "LINECOUNT", &count);
  for (int32_t i = 0; i < count; ++i) {
    lines.push_back(std::make_unique<CStairLine>(m_definition));
    lines.back()->Read(reader);
  }
  ReadWalkLineEnds(reader, *this, *m_definition);
  // A line read from text gets a fresh id from the definition, whereas Load restores the stored
  // one.
  id = m_definition->TakeId();
}

// Reads in exactly the order Write writes. An expression may be absent, so a null pointer is no
// error by itself; the file's failure state tells a broken read apart.
bool CStairTravelLine::Load(CBinaryFile& file) {
  if (!LoadNamedLines(file, m_definition, name, sizeof name, &id, lines)) return false;
  if (!file.ReadByte(&beginFlag) || !file.ReadByte(&endFlag)) return false;
  begin.reset(ReadOptionalExpression(m_definition, file));
  end.reset(ReadOptionalExpression(m_definition, file));
  return !file.HasReadFailed() && file.ReadInt(&area);
}

void CStairTravelLine::Write(CBinaryFile& file) const {
  WriteNamedLines(file, name, id, lines);
  file.WriteByte(beginFlag);
  file.WriteByte(endFlag);
  WriteOptionalExpression(file, begin.get());
  WriteOptionalExpression(file, end.get());
  file.WriteInt(area);
}

// The copy keeps the id, so references by id hold in the target as well. Segments and expressions
// are copied against `target`, not this line's definition. The caller owns the result.
CStairTravelLine* CStairTravelLine::CloneInto(CStairDefinition* target) const {
  auto* copy = new CStairTravelLine(target);
  std::memcpy(copy->name, name, sizeof name);
  for (const auto& line : lines) copy->lines.emplace_back(line->CloneInto(target));
  copy->beginFlag = beginFlag;
  copy->endFlag = endFlag;
  if (begin) copy->begin.reset(begin->Copy(target));
  if (end) copy->end.reset(end->Copy(target));
  copy->area = area;
  copy->id = id;
  return copy;
}

void CStairTravelLine::Invalidate() {
  if (begin) begin->Invalidate();
  if (end) end->Invalidate();
}

double CStairTravelLine::GetLength() const {
  double length = 0.0;
  for (const auto& line : lines) length += line->GetLength();
  return length;
}

// Finds the segment holding the distance and leaves the distance within it in `rest`. With lengths
// 2 and 3, a distance of 4 gives the second segment and rest 2. A joint belongs to the segment
// that ends there; the tolerance keeps the full length on the last one. Past the end the result is
// null.
const CStairLine* CStairTravelLine::LineAt(double distance, double& rest) const {
  rest = distance;
  for (const auto& line : lines) {
    double length = line->GetLength();
    if (rest <= length + 1e-7) return line.get();
    rest -= length;
  }
  return nullptr;
}

void CStairTravelLine::PointAtRatio(double ratio, Point2D& out) const {
  double rest = 0.0;
  const CStairLine* line = LineAt(ratio * GetLength(), rest);
  if (line != nullptr) line->PointAt(rest, out);
}

// Builds the paths once for the whole batch, then turns the ratios into distances along their
// total length. With 5 m in all, ratio 0.5 becomes 2.5.
void CStairTravelLine::PointsAtRatios(const std::vector<double>& ratios, std::vector<Point2D>& out) const {
  std::vector<StairLinePath> paths;
  paths.reserve(lines.size());
  double total = 0.0;
  for (const auto& line : lines) {
    paths.push_back(line->Path());
    total += paths.back().GetLength();
  }
  std::vector<double> distances;
  distances.reserve(ratios.size());
  for (double ratio : ratios) distances.push_back(ratio * total);
  ChainPointsAt(paths, distances, out, Point2D{0.0, 0.0});
}

// Gives one point per distance, in the order given; the distances need not be sorted. One that no
// path reaches repeats the point before it, or `start` if it is the first. With lengths 2 and 3,
// distances 1, 4 and 9 give a point on the first path, one 2 along the second, and that one again.
void ChainPointsAt(const std::vector<StairLinePath>& paths, const std::vector<double>& distances,
                   std::vector<Point2D>& out, Point2D start) {
  std::vector<double> lengths;
  lengths.reserve(paths.size());
  for (const StairLinePath& path : paths) lengths.push_back(path.GetLength());
  out.clear();
  out.reserve(distances.size());
  // Declared outside the loop so that the last point found carries over to a distance beyond the
  // chain.
  Point2D point = start;
  for (double distance : distances) {
    // The rest is taken down path by path, as a single walk does, so that each point is the one it finds.
    double rest = distance;
    for (size_t k = 0; k < paths.size(); ++k) {
      if (rest <= lengths[k] + 1e-7) {
        paths[k].PointAt(rest, point);
        break;
      }
      rest -= lengths[k];
    }
    out.push_back(point);
  }
}

double CStairTravelLine::AngleAtRatio(double ratio) const {
  double rest = 0.0;
  const CStairLine* line = LineAt(ratio * GetLength(), rest);
  return line != nullptr ? line->AngleAt(rest) : 0.0;
}


// Drawing walk lines

namespace {

// The area a walk line or its segment was listed by; a stand-in without a section line when none lists it.
template <typename Draw>
auto WithArea(CStairDefinition* definition, int32_t areaId, Draw draw) {
  if (const CStairFlight* area = definition->FindFlight(areaId)) return draw(*area);
  const CStairFlight none(definition);
  return draw(none);
}

}  // namespace

int32_t CStairLine::Draw(const CStairFlight& area, int32_t state, const Segment2D* limit,
                         const CStairTravelLine* mark, bool* limited) const {
  const StairLinePath path = Path();
  Point2D crossing{0.0, 0.0};
  const bool straight = path.shape != STAIR_LINE_ARC && path.shape != STAIR_LINE_CURVE && path.points.size() >= 2;
  const int32_t after = path.Draw(area, state, m_definition->colours[STAIR_COLOUR_WALK_LINE], area.GetLineTypeName(),
                                  area.GetLineTypeNameAlt(), limit, limited, &crossing);
  // The arrow marks where the walk line meets the section: the state left "before section" during
  // this segment. Only straight segments qualify, since path.Draw reports a crossing point for no
  // other shape.
  if (mark != nullptr && straight && state == STAIR_BEFORE_SECTION && after != STAIR_BEFORE_SECTION)
    mark->DrawArrowAt(crossing, LineAngle(path.points[0].x, path.points[0].y, path.points[1].x, path.points[1].y));
  return after;
}

// The arrow's size comes from the end expression, so without one nothing is drawn. endFlag is not
// consulted here; it governs only the arrow at the line's end.
void CStairTravelLine::DrawArrowAt(const Point2D& tip, double angleDegrees) const {
  if (!end) return;
  CStairDefinition& d = *m_definition;
  const int32_t colour = d.colours[STAIR_COLOUR_WALK_LINE];
  const double alpha = angleDegrees * RADIANS_PER_DEGREE;
  const double size = end->Evaluate();
  // The two strokes lean back 145 degrees from the direction of travel.
  const double barb = 2.5307274154;
  for (double side : {1.0, -1.0}) {
    // The stroke's far end in the arrow's own axes, turned by alpha below. Size 1 at angle 0 puts
    // the two ends at about (-0.82, 0.57) and (-0.82, -0.57) from the tip.
    const double x = size * std::cos(barb), y = side * size * std::sin(barb);
    d.AddLine(tip.x, tip.y, tip.x + x * std::cos(alpha) - y * std::sin(alpha),
              tip.y + x * std::sin(alpha) + y * std::cos(alpha), colour, "CONTINUOUS");
  }
}

void CStairTravelLine::DrawArrow(double ratio) const {
  Point2D tip{0.0, 0.0};
  PointAtRatio(ratio, tip);
  DrawArrowAt(tip, AngleAtRatio(ratio));
}

void CStairTravelLine::Draw(const Segment2D* limit, bool mark) const {
  WithArea(m_definition, area, [this, limit, mark](const CStairFlight& flight) {
    CStairDefinition& d = *m_definition;
    const int32_t colour = d.colours[STAIR_COLOUR_WALK_LINE];
    int32_t state = STAIR_BEFORE_SECTION;
    for (const auto& line : lines) {
      bool limited = false;
      // The state passes from segment to segment, so a section crossed in one segment is known to
      // those after it. Once a segment has been cut at the limit, the rest of the chain lies
      // beyond it and is not drawn.
      state = line->Draw(flight, state, limit, mark ? this : nullptr, &limited);
      if (limited) break;
    }
    // The end marks below use the first segment, so an empty chain must stop here.
    if (lines.empty()) return 0;
    const bool method3 = d.constructionMethod == 3;
    const double covering = d.GetD1() + d.GetD2();
    if (beginFlag != 0 && begin) {
      Point2D start{0.0, 0.0};
      const StairLinePath first = lines.front()->Path();
      first.PointAt(0.0, start);
      Point2D centre = start;
      if (!method3) {
        // Except in construction method 3, the circle sits back from the start, against the
        // direction of travel, by the sum of the two D values. For travel along +x and a sum of
        // 0.07, its centre is 0.07 to the left, joined to the start by the line below.
        const double back = (first.AngleAt(0.0) + 180.0) * RADIANS_PER_DEGREE;
        centre = Point2D{start.x + covering * std::cos(back), start.y + covering * std::sin(back)};
      }
      d.AddCircle(centre, begin->Evaluate(), colour, "CONTINUOUS");
      d.AddLine(centre.x, centre.y, start.x, start.y, colour, flight.GetLineTypeName());
    }
    if (endFlag != 0 && end) {
      const double length = GetLength();
      double ratio = 1.0;
      // Brings the arrow back from the end by the same sum, plus one tread when the flight has a
      // top tread. On a length of 4 with 0.1 and a tread of 0.3, the ratio is 1 - 0.4 / 4 = 0.9.
      // The length test avoids dividing by zero.
      if (!method3 && length > 1e-7)
        ratio -= (covering + (flight.HasTopTread() ? flight.Tread() : 0.0)) / length;
      DrawArrow(ratio);
    }
    return 0;
  });
}
