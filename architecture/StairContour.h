// The contours of a stair definition: chains of lines through primary nodes that outline its areas in the plan.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "architecture/KeywordReader.h"
#include "architecture/StairLine.h"

class CBinaryFile;
class CStairDefinition;

// A LINE of a contour, through primary nodes.
class CStairContourLine : public StairLineRecord {
 public:
  explicit CStairContourLine(CStairDefinition* definition) : m_definition(definition) {}

  void Read(STAIR_FILE* reader) { ReadLine(reader, *m_definition, true); }
  CStairContourLine* CloneInto(CStairDefinition* target) const;
  // The node points, mirrored as the plan shows them.
  StairLinePath Path() const;
  double GetLength() const { return Path().GetLength(); }
  void PointAt(double distance, Point2D& out) const { Path().PointAt(distance, out); }
  // The nearest crossing ahead of `origin`; the first or last line of an area's inner contour reaches round (an
  // arc the whole circle, a curve's end piece lengthened by 1.5 (D1 + D2)).
  bool IntersectRay(const Line2D& ray, const Point2D& origin, const Segment2D& direction, Point2D& out) const;
  void AppendPoints(std::vector<Point2D>& outline, bool withStart, bool straightOnly) const {
    Path().AppendPoints(outline, withStart, straightOnly);
  }
  // Adds the line to the plan in the contour colour, with the line types its area gives contours before and after
  // its section line, split there; returns the state after the line (STAIR_BEFORE_SECTION or after).
  int32_t Draw(int32_t state) const;

 private:
  CStairDefinition* m_definition;
};

// Draw modes of a contour.
inline constexpr BYTE STAIR_CONTOUR_HIDDEN = 0;
inline constexpr BYTE STAIR_CONTOUR_METHOD3_ONLY = 2;

class CStairContour {
 public:
  explicit CStairContour(CStairDefinition* definition) : m_definition(definition) {}

  // Keys NAME, DRAW, BREAK, INSIDE, LINECOUNT and the LINE records; takes the definition's next id.
  void Read(STAIR_FILE* reader);
  bool Load(CBinaryFile& file);
  void Write(CBinaryFile& file) const;
  CStairContour* CloneInto(CStairDefinition* target) const;

  // Nothing for draw mode 0, nor for 2 unless the construction method is 3. The first line starts after the
  // section line for break mode 1 and before it otherwise; each later line starts where the one before it ended.
  void Draw() const;
  double GetLength() const;
  // The point at the distance along the chain; `out` untouched beyond its end.
  void PointAt(double distance, Point2D& out) const;
  // The points at the distances, the chain walked once for all of them; a distance beyond the end gives the point
  // before it (the origin for the first).
  void PointsAt(const std::vector<double>& distances, std::vector<Point2D>& out) const;
  // The crossing nearest to `origin` of all those ahead of it; false when there is none.
  bool IntersectRay(const Line2D& ray, Point2D& out, const Point2D& origin, const Segment2D& direction) const;
  bool IsFirstLine(const CStairContourLine* line) const { return !lines.empty() && lines.front().get() == line; }
  bool IsLastLine(const CStairContourLine* line) const { return !lines.empty() && lines.back().get() == line; }

  char name[STAIR_NAME_SIZE] = "";
  std::vector<std::unique_ptr<CStairContourLine>> lines;
  int32_t breakMode = 0;
  BYTE inside = 0;
  BYTE drawMode = 1;
  int32_t id = 0;

 private:
  CStairDefinition* m_definition;
};
