// Devices that answer geometric questions about an object by letting it draw itself through them: its extents,
// whether it meets a four-sided region, and its distance from a pick point.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "foundation/GeometryRecords.h"
#include "model/GraphicsDevice.h"

// Points along an arc that its extents are taken from: the box of an arc is that of its 39 chords.
inline constexpr int32_t EXTENTS_ARC_POINTS = 40;

// The bounding box of everything drawn, whatever the state of the layers.
class CExtentsDevice : public CGraphicsDevice {
 public:
  explicit CExtentsDevice(CDeviceWindow* window);

  void Line(double x1, double y1, double x2, double y2) override;
  void Circle(double cx, double cy, double radius) override;
  void Arc(double cx, double cy, double radius, double startAngle, double endAngle) override;
  void Quad(const QuadRecord& quad, double dx, double dy) override;
  void StyledLine(double x1, double y1, double x2, double y2) override;
  void StyledCircle(double cx, double cy, double radius) override;
  void StyledArc(double cx, double cy, double radius, double startAngle, double endAngle) override;
  void Text(TextItem& item) override;
  void PickArea(const Point2D* points, int32_t count) override;
  void PickHole(const Point2D* points, int32_t count) override;

  // The box drawn; four zeros when nothing was drawn.
  Box2D GetBox() const;

 private:
  void Extend(double x, double y);

  double m_maxY = -FAR_VALUE;
  double m_minY = FAR_VALUE;
  double m_maxX = -FAR_VALUE;
  double m_minX = FAR_VALUE;
  Point2D m_arcPoints[EXTENTS_ARC_POINTS] = {};
};

// The smallest distance from the pick point to what is drawn on layers that are on; FAR_VALUE when nothing is.
class CPickDevice : public CGraphicsDevice {
 public:
  CPickDevice(CDeviceWindow* window, double x, double y);

  void Line(double x1, double y1, double x2, double y2) override;
  void Circle(double cx, double cy, double radius) override;
  void Arc(double cx, double cy, double radius, double startAngle, double endAngle) override;
  void Quad(const QuadRecord& quad, double dx, double dy) override;
  void StyledLine(double x1, double y1, double x2, double y2) override;
  void StyledCircle(double cx, double cy, double radius) override;
  void StyledArc(double cx, double cy, double radius, double startAngle, double endAngle) override;
  // Picked only from inside its box (distance 0); outside it adds nothing.
  void Text(TextItem& item) override;
  int32_t Polygon(const Point2D* points, int32_t count) override;
  // Inside or on the outline: 0; outside: the distance to its edges.
  void PickArea(const Point2D* points, int32_t count) override;
  // Inside the hole, everything measured so far is forgotten.
  void PickHole(const Point2D* points, int32_t count) override;

  const Point2D& GetPickPoint() const { return m_point; }
  double GetDistance() const { return m_distance; }

 private:
  void Keep(double distance);

  Point2D m_point;
  double m_distance = FAR_VALUE;
};

// What a drawing gives a pick device to measure, kept: drawn once, it answers the distance from any number of points,
// each the very distance a pick device there would measure.
class CPickDrawing {
 public:
  // Runs `draw` (which draws through the window's current device) with a recording device installed.
  void Record(CDeviceWindow* window, const std::function<void()>& draw);
  // The smallest distance from the point, FAR_VALUE when nothing was drawn on a layer that is on.
  double Distance(const Point2D& point) const;

 private:
  friend class CPickRecorder;
  enum class Shape : uint8_t { Line, Circle, Arc, TextBox, Area, Hole };
  struct Item {
    Shape shape;
    // A line's two ends, a circle's centre and radius, an arc's centre, radius and angles.
    double values[5];
    // The outline of a text box, an area or a hole, in m_points.
    uint32_t first, count;
  };
  std::vector<Item> m_items;
  std::vector<Point2D> m_points;
};

// Whether anything drawn on a layer that is on crosses an edge of a four-sided region; a shape wholly inside or
// wholly outside does not.
class CHitTestDevice : public CGraphicsDevice {
 public:
  // The four edges are the caller's and must outlive the device.
  CHitTestDevice(CDeviceWindow* window, const Segment2D* region);

  void Line(double x1, double y1, double x2, double y2) override;
  void Circle(double cx, double cy, double radius) override;
  void Arc(double cx, double cy, double radius, double startAngle, double endAngle) override;
  void Quad(const QuadRecord& quad, double dx, double dy) override;
  void StyledLine(double x1, double y1, double x2, double y2) override;
  void StyledCircle(double cx, double cy, double radius) override;
  void StyledArc(double cx, double cy, double radius, double startAngle, double endAngle) override;
  void Text(TextItem& item) override;
  int32_t Polygon(const Point2D* points, int32_t count) override;
  void PickArea(const Point2D* points, int32_t count) override;
  void PickHole(const Point2D* points, int32_t count) override;

  bool IsHit() const { return m_hit != 0; }

 private:
  void TestOutline(const Point2D* points, int32_t count);

  const Segment2D* m_region;
  BYTE m_hit = 0;
};

// Crossings with the four edges of a region

// True when the segment meets any of the four edges, tested in order.
bool SegmentCrossesQuad(const Segment2D& segment, const Segment2D* quad);
// True when the arc meets any of the four edges.
bool ArcCrossesQuad(const ArcRecord& arc, const Segment2D* quad);

// Measuring passes: each installs a fresh measuring device as the window's current device, runs `draw` (which draws
// through the window's current device), puts the previous device back and returns the answer.

Box2D MeasureExtents(CDeviceWindow* window, const std::function<void()>& draw);
double MeasurePickDistance(CDeviceWindow* window, double x, double y, const std::function<void()>& draw);
bool MeasureRegionHit(CDeviceWindow* window, const Segment2D* region, const std::function<void()>& draw);
