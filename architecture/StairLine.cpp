// The line chains of a stair definition: the three line shapes and their measures, and the walk lines made of them.
#include "architecture/StairLine.h"

#include <cmath>
#include <cstring>

#include "architecture/StairDefinition.h"
#include "architecture/StairLot.h"
#include "architecture/StairNode.h"
#include "foundation/Angles.h"
#include "foundation/ArcGeometry.h"
#include "foundation/Curves.h"
#include "foundation/Distances.h"
#include "foundation/Intersections.h"
#include "model/BinaryFile.h"

namespace {

constexpr double DEGREE = M_PI / 180.0;

Point2D CurvePoint(const BSplineCurve* curve, double t) {
  Point3D p{0.0, 0.0, 0.0};
  EvaluateNurbs(curve, p, t);
  return Point2D{p.x, p.y};
}

double Sweep(const ArcRecord& arc) {
  double sweep = arc.endAngle - arc.startAngle;
  return sweep < 0.0 ? sweep + 360.0 : sweep;
}

// Whether the path's first point lies at the arc's start angle (within 0.1 degree): the arc then runs from its
// start, otherwise back from its end.
bool StartsAtStartAngle(const ArcRecord& arc, const Point2D& first) {
  return AngleDifference(LineAngle(arc.centre.x, arc.centre.y, first.x, first.y), arc.startAngle) <= 0.1;
}

// Whether `hit` lies ahead of `origin` along `direction` (the cosine between them at least -1e-7).
bool Ahead(const Point2D& origin, const Segment2D& direction, const Point2D& hit) {
  double ax = hit.x - origin.x, ay = hit.y - origin.y;
  double bx = direction.p2.x - direction.p1.x, by = direction.p2.y - direction.p1.y;
  double la = std::hypot(ax, ay), lb = std::hypot(bx, by);
  if (la <= 1e-7 || lb <= 1e-7) return true;
  return (ax * bx + ay * by) / (la * lb) >= -1e-7;
}

// Keeps `hit` in `best` when it lies ahead and nearer than the best so far.
void Consider(const Point2D& origin, const Segment2D& direction, const Point2D& hit, double& bestDistance,
              Point2D& best) {
  if (!Ahead(origin, direction, hit)) return;
  double distance = PointDistance2D(origin, hit);
  if (distance < bestDistance) {
    bestDistance = distance;
    best = hit;
  }
}

}  // namespace

// Curve measures

double CurveLength(const BSplineCurve* curve, int32_t n) {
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

void CurvePointAtLength(const BSplineCurve* curve, double s, int32_t n, Point2D& out) {
  if (n < 1) return;
  double tolerance = (std::fabs(s) + 1.0) * 1e-7;
  double walked = 0.0;
  Point2D previous = CurvePoint(curve, 0.0);
  for (int32_t i = 1; i <= n; ++i) {
    Point2D next = CurvePoint(curve, static_cast<double>(i) / n);
    double piece = PointDistance2D(previous, next);
    if (std::fabs(walked + piece - s) <= tolerance) {
      out = next;
      return;
    }
    if (walked + piece > s + tolerance) {
      double angle = LineAngle(previous.x, previous.y, next.x, next.y) * DEGREE;
      out = Point2D{previous.x + (s - walked) * std::cos(angle), previous.y + (s - walked) * std::sin(angle)};
      return;
    }
    walked += piece;
    previous = next;
  }
}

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
  if (points.size() < 3) return false;
  if (CircleThrough3Points(points[0], points[1], points[2], arc) != 0) return false;
  arc.startAngle /= DEGREE;
  arc.endAngle /= DEGREE;
  NormalizeAngle(arc.startAngle);
  NormalizeAngle(arc.endAngle);
  arc.unit = VECTOR_ANGLE_DEGREES;
  return true;
}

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

std::vector<Point2D> StairLinePath::CurvePoints() const {
  std::vector<Point2D> samples;
  BSplineCurve* curve = FitCurve();
  if (curve == nullptr) return samples;
  int32_t n = Pieces();
  for (int32_t i = 0; i <= n; ++i) samples.push_back(CurvePoint(curve, static_cast<double>(i) / n));
  FreeBSpline(curve);
  return samples;
}

double StairLinePath::GetLength() const {
  switch (shape) {
    case STAIR_LINE_ARC: {
      ArcRecord arc;
      return Arc(arc) ? arc.radius * Sweep(arc) * DEGREE : 0.0;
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

void StairLinePath::PointAt(double distance, Point2D& out) const {
  switch (shape) {
    case STAIR_LINE_ARC: {
      ArcRecord arc;
      if (!Arc(arc)) return;
      double step = distance / (2.0 * M_PI * arc.radius) * 360.0;
      double angle = StartsAtStartAngle(arc, points[0]) ? arc.startAngle + step : arc.endAngle - step;
      out = Point2D{arc.centre.x + arc.radius * std::cos(angle * DEGREE),
                    arc.centre.y + arc.radius * std::sin(angle * DEGREE)};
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
      double angle = LineAngle(points[0].x, points[0].y, points[1].x, points[1].y) * DEGREE;
      out = Point2D{points[0].x + distance * std::cos(angle), points[0].y + distance * std::sin(angle)};
    }
  }
}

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

bool StairLinePath::IntersectRay(const Line2D& ray, const Point2D& origin, const Segment2D& direction,
                                 Point2D& out) const {
  double bestDistance = 1.7e200;
  Point2D best{0.0, 0.0};
  if (shape == STAIR_LINE_ARC) {
    ArcRecord arc;
    if (!Arc(arc)) return false;
    // The foot of the centre on the line and the half chord either side of it.
    double norm = std::hypot(ray.a, ray.b);
    if (norm <= 1e-7) return false;
    double signedDistance = (ray.a * arc.centre.x + ray.b * arc.centre.y + ray.c) / norm;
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
    if (shape != STAIR_LINE_CURVE && pieces.size() > 2) pieces.resize(2);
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

// LINE records

std::vector<int32_t> ReadLineNodes(STAIR_FILE* reader, LPCSTR value, const CStairDefinition& definition, bool primary) {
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

void StairLineRecord::WriteShape(CBinaryFile& file) const {
  file.WriteInt(shape);
  file.WriteInt(order);
  file.WriteInt(segments);
  file.WriteInt(static_cast<int32_t>(nodes.size()));
  for (int32_t id : nodes) file.WriteInt(id);
}

bool StairLineRecord::Load(CBinaryFile& file) { return LoadShape(file) && file.ReadInt(&area); }

void StairLineRecord::Write(CBinaryFile& file) const {
  WriteShape(file);
  file.WriteInt(area);
}

// Walk-line segments

CStairLine* CStairLine::CloneInto(CStairDefinition* target) const {
  auto* copy = new CStairLine(target);
  static_cast<StairLineRecord&>(*copy) = *this;
  return copy;
}

StairLinePath CStairLine::Path() const {
  return PathThrough([this](int32_t id, Point2D& point) {
    const CStairLot* lot = m_definition->FindLot(id);
    if (lot != nullptr) point = Point2D{lot->GetX(), lot->GetY()};
    return lot != nullptr;
  });
}

// Walk lines

void ReadWalkLineEnds(STAIR_FILE* reader, CStairTravelLine& line, CStairDefinition& definition) {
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
  id = m_definition->TakeId();
}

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

double CStairTravelLine::AngleAtRatio(double ratio) const {
  double rest = 0.0;
  const CStairLine* line = LineAt(ratio * GetLength(), rest);
  return line != nullptr ? line->AngleAt(rest) : 0.0;
}

void CStairTravelLine::Draw() const {}
