// One 2D line piece of a section drawing in section co-ordinates (x along the section, z up), with the depth of the
// edge it came from, its colour and whether it is drawn.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/GeometryRecords.h"
#include "platform/win32.h"

struct CFacePolygon;
struct CSectionSettings;

// Orientations of a section segment.
inline constexpr BYTE SECTION_SEGMENT_HORIZONTAL = 0;
inline constexpr BYTE SECTION_SEGMENT_VERTICAL = 1;
inline constexpr BYTE SECTION_SEGMENT_OBLIQUE = 2;

struct CSectionSegment {
  // A visible segment of colour 5 with those ends, its orientation and box; no face, no depth line yet.
  static std::unique_ptr<CSectionSegment> Make(double x1, double z1, double x2, double z2);
  // The far colour when the middle of the depth line lies at the far distance or beyond, else the visible colour.
  void SetColourByDepth(const CSectionSettings& settings);
  // The depth of the edge the piece was cut from, at a point of the piece.
  double DepthAt(const Point2D& p) const;
  // The boxes overlap, touching included.
  static bool BoxesOverlap(const CSectionSegment& a, const CSectionSegment& b) {
    return BoxesOverlap(a.m_box, b.m_box);
  }
  static bool BoxesOverlap(const float a[4], const float b[4]) {
    return a[0] <= b[2] && b[0] <= a[2] && a[1] <= b[3] && b[1] <= a[3];
  }
  // False for two axis-parallel segments of the same orientation, else whether their boxes overlap.
  static bool MayCross(const CSectionSegment& a, const CSectionSegment& b);

  // The face the segment is an edge of; null for hole edges, loose lines, cut lines and the ground line.
  CFacePolygon* m_face = nullptr;
  double m_x1 = 0, m_z1 = 0, m_x2 = 0, m_z2 = 0;
  // The start and length of the whole edge the piece was cut from.
  Point2D m_start = {0, 0};
  double m_length = 0;
  // The edge's two ends in section co-ordinates (x, depth, z).
  Segment3D m_depthLine = {{0, 0, 0}, {0, 0, 0}};
  int32_t m_colour = 5;
  // Min x, min z, max x, max z, each side widened by 1e-5 of the extent on its axis.
  float m_box[4] = {0, 0, 0, 0};
  BYTE m_visible = 1;
  BYTE m_orientation = SECTION_SEGMENT_OBLIQUE;
  BYTE m_duplicate = 0;
  // While the crossings are split: the place (from 1) of the last segment this one was tested against.
  size_t m_testedWith = 0;
};
