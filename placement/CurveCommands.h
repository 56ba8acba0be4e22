// The commands that draw the curved drafting objects: arcs by centre or through three points, circles, Bezier and
// NURBS curves, and freehand lines.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "placement/PlacementCommand.h"

class CArc;
class CCircle;
class CCurve;
class CFreehandLine;

// What the arc, circle and curve commands share: the object in hand with its inverted preview, the adding, and the
// cancel that deletes the object and the nodes only it used.
class CDraftingObjectCommand : public CPlacementCommand {
 public:
  using CPlacementCommand::CPlacementCommand;
  void Cancel() override;

 protected:
  // Adds the object in hand to the window with its geometry, draws it and records it for undo; the command then
  // lets go of it and finishes. Whether the object's points are brought up to date before or after the adding and
  // drawing is the class's choice.
  void AddInHand(bool updateFirst);
};

// "CIRCLE": the centre, then a point of the circle.
class CCircleCommand : public CDraftingObjectCommand {
 public:
  CCircleCommand(CDrawingWnd* window, LPCSTR name);
  void Start() override;
  void OnFirstPoint() override;
  void TrackPoint() override;
  void OnNextPoint() override;
  CCircle* Circle() const;
};

// "ARC NORM": the centre, the radius and start angle, then the end angle. "ARC 3P": the two ends, then a point of
// the arc, the ends marked with crosses until the window is repainted.
class CArcCommand : public CDraftingObjectCommand {
 public:
  CArcCommand(CDrawingWnd* window, LPCSTR name);
  void Start() override;
  void OnFirstPoint() override;
  void TrackPoint() override;
  void OnNextPoint() override;
  CArc* Arc() const;
  bool IsCentreMode() const { return m_centreMode != 0; }

 protected:
  // With the end angle being chosen, the radius line from the centre too.
  void DrawPreviewFigure() override;

 private:
  // A cross at the point in the window's node colour, a quarter of the grid spacing to each side, drawn solid.
  void DrawMarkerCross(const Point2D& point);
  void AttachAll(std::initializer_list<int32_t> points);

  int32_t m_centreMode = 1;
  Point2D m_first = {0, 0};
  Point2D m_second = {0, 0};
};

// "CURVE BEZIER", "CURVE NURBS", "CURVE CLOSED_BEZIER", "CURVE CLOSED_NURBS": a control point per click, the last
// point following the mouse; a click on the last point, or one beyond 21 points, ends the curve.
class CCurveCommand : public CDraftingObjectCommand {
 public:
  // The most control points a curve takes from the mouse.
  static constexpr int32_t MAX_POINTS = 21;

  CCurveCommand(CDrawingWnd* window, LPCSTR name);
  void Start() override;
  void OnFirstPoint() override;
  void TrackPoint() override;
  void OnNextPoint() override;
  CCurve* Curve() const;
  int32_t GetSubtype() const { return m_subtype; }

 private:
  int32_t m_subtype = 0;
};

// "FREEHAND": the path of the mouse while the left button is held, a point whenever it is more than 5 pixels from
// the last one; the command stays for the next stroke.
class CFreehandCommand : public CPlacementCommand {
 public:
  // A new point is taken only this many pixels or more away from the last one.
  static constexpr double SAMPLE_PIXELS = 5;

  CFreehandCommand(CDrawingWnd* window, LPCSTR name);
  void OnButtonUp(const Point2D& point) override;
  void Start() override;
  void OnFirstPoint() override;
  void TrackPoint() override;
  void OnNextPoint() override;
  void Cancel() override;
  // The path painted solid, in the pen of new lines.
  void DrawFeedback() override;
  CFreehandLine* Line() const;

 private:
  Point2D m_lastAdded = {0, 0};
};
