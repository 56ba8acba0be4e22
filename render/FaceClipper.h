// Clipping at the section line: a face that straddles the line is replaced by its pieces on or beyond it, whose
// edges on the section plane become cut segments of the face's group; loose 3D lines are cut at the line.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/GeometryRecords.h"
#include "platform/win32.h"

class CSectionGenerator;
struct CFaceGroup;
struct CFacePolygon;

// Kinds of a clipping corner.
inline constexpr BYTE CORNER_BEND = 0;      // a bend of the section line inside the face
inline constexpr BYTE CORNER_KEPT = 1;      // a vertex of the face or of a cut hole on or beyond the line
inline constexpr BYTE CORNER_CROSSING = 2;  // where a face or hole edge crosses the line

// A face yields at most this many pieces; the rest are not traced.
inline constexpr int32_t FACE_CLIPPER_MOST_PIECES = 80;

// True, with the point, when the line of the segment meets the plane at a point of the segment.
bool IntersectSegmentPlane(const Segment3D& segment, const Plane3D& plane, Point3D& out);
// The part of the loose segment on or beyond the section line: false when nothing of it is.
bool ClipLooseSegment(const Segment3D& segment, const CSectionGenerator& generator, Segment3D& out);

class CFaceClipper {
 public:
  CFaceClipper(CFacePolygon& face, CFaceGroup& group, CSectionGenerator& generator);

  void Run();
  // The pieces made (they belong to the group).
  const std::vector<CFacePolygon*>& Pieces() const { return m_pieces; }

  struct Corner {
    Point3D position;
    Ray3D first;
    Ray3D second;
    int32_t rayInUse = 0;
    BYTE used = 0;
    BYTE kind = CORNER_KEPT;
  };
  const std::vector<Corner>& Corners() const { return m_corners; }

 private:
  struct HoleCopy {
    std::vector<Point3D> points;
    BYTE cut = 0;
  };

  // The crossing of the edge a→b with profile plane j, when it lies within profile segment j.
  bool CrossingWithin(const Point3D& a, const Point3D& b, size_t j, Point3D& out) const;
  void AddEdgeCrossings();
  void AddHoleCorners();
  void AddVertexCorners();
  void AddBendCorners();
  void TraceFaces();
  int32_t NextCorner(size_t current);
  bool CrossesProfile(const Point3D& a, const Point3D& b) const;
  bool PointInFace(const Point3D& p) const;
  bool AddCutSegment(const Point3D& a, const Point3D& b);
  void AttachUncutHoles();
  void ClipOwnSegments();

  CFacePolygon& m_face;
  CFaceGroup& m_group;
  CSectionGenerator& m_generator;
  std::vector<Corner> m_corners;
  std::vector<HoleCopy> m_holes;
  std::vector<CFacePolygon*> m_pieces;
  // The face's outline in the plane of its projection axis.
  std::vector<Point2D> m_outline;
  bool m_crossed = false;
};
