// One elevation segment of a column: the levels, faces and framing beams of one column at one node in one direction,
// which every drawing step of the elevation reads, and the lines those steps record for the steps after them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "foundation/GeometryRecords.h"

class CBeam;
class CBlock;
class CColumn;

// A line of the elevation frame: x along the elevation direction, y the level (0 at the top of the storey).
struct ColumnElevationLine {
  double x1, y1, x2, y2;
};

// The lines one step records for the next. A segment records a dozen or so; an append beyond the capacity is
// refused, so a step gone wrong can never write past the array.
class CColumnElevationLines {
 public:
  static constexpr int32_t CAPACITY = 50;

  // False, nothing recorded, when the array is full.
  bool Append(double x1, double y1, double x2, double y2) {
    if (m_count >= CAPACITY) return false;
    m_lines[static_cast<size_t>(m_count++)] = {x1, y1, x2, y2};
    return true;
  }
  int32_t GetCount() const { return m_count; }
  // The caller keeps i below the count.
  const ColumnElevationLine& operator[](int32_t i) const { return m_lines[static_cast<size_t>(i)]; }

 private:
  std::array<ColumnElevationLine, CAPACITY> m_lines{};
  int32_t m_count = 0;
};

// Points are in the plan turned so that the elevation direction runs along +x about the segment's reference point;
// only their x is a position in the elevation. Levels are metres with 0 at the top of the storey drawn; a level of
// the storey below is its stored value less this storey's height.
struct CColumnSegmentRecord {
  double m_columnTop = 0;     // the column's UPPERELEV
  double m_columnBottom = 0;  // its ELEVATION less the storey height
  // The section faces of the column of the storey above, of this column (A the smaller x) and of the column below.
  // Above and below both stand at the reference point when there is no column there.
  Point2D m_aboveFaceA = {0, 0};
  Point2D m_aboveFaceB = {0, 0};
  Point2D m_faceA = {0, 0};
  Point2D m_faceB = {0, 0};
  Point2D m_belowFaceA = {0, 0};
  Point2D m_belowFaceB = {0, 0};
  // Top and bottom levels of the framing beams; the column top (a base beam: the column bottom) for an absent beam.
  double m_leftTop = 0;
  double m_leftBottom = 0;
  double m_rightTop = 0;
  double m_rightBottom = 0;
  double m_baseLeftTop = 0;
  double m_baseLeftBottom = 0;
  double m_baseRightTop = 0;
  double m_baseRightBottom = 0;
  // The beams at the column top and those of the storey below at its base; null where absent.
  CBeam* m_leftBeam = nullptr;
  CBeam* m_rightBeam = nullptr;
  CBeam* m_baseLeftBeam = nullptr;
  CBeam* m_baseRightBeam = nullptr;
  // The column, or the column made from a panel, which lives only while its segments are drawn.
  CColumn* m_column = nullptr;
  CBlock* m_block = nullptr;  // the segment's own block
  double m_stubTop = 0;       // where the stub of the column above is cut off
  CColumnElevationLines m_barLines;      // the longitudinal bar lines, which the stirrups run between
  CColumnElevationLines m_outlineLines;  // the vertical outline lines of the column and the stubs
  // x of the column side and of the far end of the two base-beam stubs.
  double m_baseLeftFace = 0;
  double m_baseLeftEnd = 0;
  double m_baseRightFace = 0;
  double m_baseRightEnd = 0;
  // What the segment drew of the column's own bars: its stirrups (each level once, only those with a length), and
  // the length of its right bar (0 without bars).
  int32_t m_stirrups = 0;
  double m_barLength = 0;
};
