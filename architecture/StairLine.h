// The line chains of a stair definition: the three line shapes and their measures, and the walk lines made of them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "architecture/KeywordReader.h"
#include "architecture/StairExpression.h"
#include "foundation/GeometryRecords.h"
#include "model/BinaryFile.h"

class CBinaryFile;
class CStairDefinition;
class CStairFlight;
class CStairTravelLine;
struct BSplineCurve;
struct Line2D;

// Curve measures over n straight pieces between the points at parameters i / n.
// The sum of the piece lengths; 0 for n below 1.
double CurveLength(const BSplineCurve* curve, int32_t n);
// The point at length s along the pieces; `out` untouched beyond the end or for n below 1.
void CurvePointAtLength(const BSplineCurve* curve, double s, int32_t n, Point2D& out);
// The direction in degrees of the first piece whose end reaches s; 0 when none does.
double CurveAngleAtLength(const BSplineCurve* curve, double s, int32_t n);

// The geometry of one line through its node points, by shape (KeywordReader.h): straight from point 0 to point 1,
// the arc from point 0 through point 1 to point 2, or the curve of the order fitted through every point.
// More pieces than any drawing of a stair shows: a millimetre each along a curve of a metre.
inline constexpr int32_t STAIR_CURVE_MOST_PIECES = 1000;

struct StairLinePath {
  std::vector<Point2D> points;
  int32_t shape = STAIR_LINE_STRAIGHT;
  int32_t order = 0;
  int32_t segments = 1;

  // The circle through the first three points, angles in degrees counterclockwise from start to end; false with
  // fewer than three points or collinear ones.
  bool Arc(ArcRecord& arc) const;
  // The fitted curve (free it with FreeBSpline); null with fewer than three points or when the fit fails.
  BSplineCurve* FitCurve() const;
  // The pieces a curve is sampled into: a line written with 0 pieces is taken as one piece, and one written with
  // more than STAIR_CURVE_MOST_PIECES, finer than any drawing shows, as that many.
  int32_t Pieces() const { return std::clamp(segments, 1, STAIR_CURVE_MOST_PIECES); }
  // The curve's n + 1 sample points; empty when there is no curve.
  std::vector<Point2D> CurvePoints() const;

  double GetLength() const;
  // `out` is untouched when the shape cannot be built.
  void PointAt(double distance, Point2D& out) const;
  double AngleAt(double distance) const;
  // The nearest crossing of the line with this path that lies ahead of `origin` in the direction of `direction`.
  // An inner contour's end line may reach round: an arc as the whole circle, a curve's first or last piece
  // lengthened by `extendStart` or `extendEnd`.
  bool IntersectRay(const Line2D& ray, const Point2D& origin, const Segment2D& direction, Point2D& out,
                    bool wholeCircle = false, double extendStart = 0.0, double extendEnd = 0.0) const;
  // Appends the path to an outline so that it runs from its first point: a straight line its second point (and
  // then its first with `withStart`), an arc 21 points, a curve its samples; with `straightOnly` arcs and curves
  // add nothing.
  void AppendPoints(std::vector<Point2D>& outline, bool withStart, bool straightOnly) const;
  // Adds the path to the plan through the area's section-line splitting, with mask clipping; the state after it.
  // With a limit segment a straight line ends where it crosses it and a curve at its first piece that does
  // (`limited` tells whether one did; an arc takes no limit); `crossing` receives where a straight line crossed the
  // section line.
  int32_t Draw(const CStairFlight& area, int32_t state, int32_t colour, LPCSTR before, LPCSTR after,
               const Segment2D* limit = nullptr, bool* limited = nullptr, Point2D* crossing = nullptr) const;
};

// A LINE value's node list (the names before the first "|"): the ids of the secondary nodes, or with `primary` of
// the primary nodes; an unknown name fails with 25130.
std::vector<int32_t> ReadLineNodes(STAIR_FILE* reader, LPCSTR value, const CStairDefinition& definition, bool primary);

// The shape, curve integers, node ids and area of a LINE record, read and stored alike for walk-line segments and
// contour lines (whose nodes are primary).
struct StairLineRecord {
  int32_t order = 0;
  int32_t segments = 0;
  int32_t shape = STAIR_LINE_STRAIGHT;
  std::vector<int32_t> nodes;
  int32_t area = 0;

  // Key LINE: the node list and the shape; `value` (STAIR_LINE_SIZE bytes), when given, receives the whole value
  // for the fields that follow the shape.
  void ReadLine(STAIR_FILE* reader, const CStairDefinition& definition, bool primary, char* value = nullptr);
  // Shape, order, segments, node count and node ids, all 32-bit: the part every stored line shape begins with.
  bool LoadShape(CBinaryFile& file);
  void WriteShape(CBinaryFile& file) const;
  // The shape and then the area.
  bool Load(CBinaryFile& file);
  void Write(CBinaryFile& file) const;
  // The path through the secondary nodes as they lie now (walk-line segments and railing lines).
  StairLinePath LotPath(const CStairDefinition& definition) const;
  // The record's shape and curve integers with the points of those of its nodes `pointOf` can place (it returns
  // false for a node that no longer exists).
  template <typename PointOf>
  StairLinePath PathThrough(PointOf pointOf) const {
    StairLinePath path;
    path.shape = shape;
    path.order = order;
    path.segments = segments;
    Point2D point;
    for (int32_t id : nodes)
      if (pointOf(id, point)) path.points.push_back(point);
    return path;
  }
};

// The named line lists of contours and walk lines are stored alike.
// Name, id, count and the lines; a count the rest of the file cannot hold is refused before anything is made.
template <typename Line>
bool LoadNamedLines(CBinaryFile& file, CStairDefinition* definition, char* name, size_t nameSize, int32_t* id,
                    std::vector<std::unique_ptr<Line>>& lines) {
  int32_t count = 0;
  if (!file.ReadString(name, nameSize) || !file.ReadInt(id) || !file.ReadInt(&count)) return false;
  if (count < 0 || count > file.GetRemaining() / 20) {
    file.FailRead();
    return false;
  }
  for (int32_t i = 0; i < count; ++i) {
    lines.push_back(std::make_unique<Line>(definition));
    if (!lines.back()->Load(file)) return false;
  }
  return true;
}

template <typename Line>
void WriteNamedLines(CBinaryFile& file, const char* name, int32_t id, const std::vector<std::unique_ptr<Line>>& lines) {
  file.WriteString(name);
  file.WriteInt(id);
  file.WriteInt(static_cast<int32_t>(lines.size()));
  for (const auto& line : lines) line->Write(file);
}

// The points of a chain of paths at the distances, for many points along one chain: the paths are measured once,
// and each point is then found as a walk along the chain finds it (the first path whose length, within 1e-7,
// reaches the rest of the distance). A distance beyond the chain gives the point before it (`start` for the first).
void ChainPointsAt(const std::vector<StairLinePath>& paths, const std::vector<double>& distances,
                   std::vector<Point2D>& out, Point2D start);

// A segment of a walk line through secondary nodes.
class CStairLine : public StairLineRecord {
 public:
  explicit CStairLine(CStairDefinition* definition) : m_definition(definition) {}

  void Read(STAIR_FILE* reader) { ReadLine(reader, *m_definition, false); }
  CStairLine* CloneInto(CStairDefinition* target) const;
  // The node points, as the secondary nodes lie now.
  StairLinePath Path() const;
  double GetLength() const { return Path().GetLength(); }
  void PointAt(double distance, Point2D& out) const { Path().PointAt(distance, out); }
  double AngleAt(double distance) const { return Path().AngleAt(distance); }
  // In the walk-line colour with the line types the area gives its walk line, up to the limit segment when one is
  // given; the state after the line. Given the walk line to `mark`, a straight line that crosses the section line
  // gets that walk line's arrow there.
  int32_t Draw(const CStairFlight& area, int32_t state, const Segment2D* limit = nullptr,
               const CStairTravelLine* mark = nullptr, bool* limited = nullptr) const;

 private:
  CStairDefinition* m_definition;
};

// A walk line (@LOT): its segments in order, the start circle and the end arrow.
class CStairTravelLine {
 public:
  explicit CStairTravelLine(CStairDefinition* definition) : m_definition(definition) {}

  // Keys NAME, LINECOUNT, the LINE records, BEGIN and END; takes the definition's next id.
  void Read(STAIR_FILE* reader);
  bool Load(CBinaryFile& file);
  void Write(CBinaryFile& file) const;
  CStairTravelLine* CloneInto(CStairDefinition* target) const;
  void Invalidate();

  double GetLength() const;
  // The point (direction) at the fraction of the whole length; beyond the end the point is untouched and the
  // direction 0.
  void PointAtRatio(double ratio, Point2D& out) const;
  // The points at the fractions of the whole length, the line walked once for all of them; a fraction beyond the end
  // gives the point before it (the origin for the first).
  void PointsAtRatios(const std::vector<double>& ratios, std::vector<Point2D>& out) const;
  double AngleAtRatio(double ratio) const;
  // The segments in the walk-line colour, the first starting before the section line, with the start circle (of
  // radius BEGIN, back by D1 + D2 from the start) and the end arrow (lines of length END, short of the end by
  // D1 + D2 and the top tread), each when its flag is set; construction method 3 puts both marks at the ends. With a
  // limit segment (the flight's last tread line) the drawing stops where it crosses it; with `mark` the walk line's
  // arrow stands where a straight segment crosses the section line.
  void Draw(const Segment2D* limit = nullptr, bool mark = false) const;
  // The arrowhead of length END at the fraction of the length, or at a point pointing along a direction (degrees):
  // two strokes leaning back 145 degrees.
  void DrawArrow(double ratio) const;
  void DrawArrowAt(const Point2D& tip, double angleDegrees) const;

  char name[STAIR_NAME_SIZE] = "";
  std::vector<std::unique_ptr<CStairLine>> lines;
  BYTE beginFlag = 0;
  std::unique_ptr<CStairExpression> begin;
  BYTE endFlag = 0;
  std::unique_ptr<CStairExpression> end;
  int32_t area = 0;
  int32_t id = 0;

 private:
  // The line reached at `distance` and the distance left on it; null beyond the end.
  const CStairLine* LineAt(double distance, double& rest) const;
  CStairDefinition* m_definition;
};

// BEGIN and then END: a flag (true unless field 0 begins with "0") and the formula of field 1 each.
void ReadWalkLineEnds(STAIR_FILE* reader, CStairTravelLine& line, CStairDefinition& definition);
