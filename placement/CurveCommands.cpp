// The commands that draw the curved drafting objects: arcs by centre or through three points, circles, Bezier and
// NURBS curves, and freehand lines.
#include "placement/CurveCommands.h"

#include <cmath>
#include <string>

#include "commands/TransformSteps.h"
#include "drafting/Arc.h"
#include "drafting/Circle.h"
#include "drafting/Curve.h"
#include "drafting/FreehandLine.h"
#include "foundation/Angles.h"
#include "foundation/Distances.h"
#include "model/GraphicsDevice.h"
#include "model/ObjectKinds.h"
#include "model/ObjectSettings.h"
#include "resources/placement.h"
#include "resources/shared.h"
#include "shell/DrawingWnd.h"

namespace {

// Draw mode 13 paints with the pen as it is; the freehand path is shown solid, not inverted.
constexpr int32_t kCopyPenMode = 13;
// The arc's angles are in degrees while std::cos and std::sin take radians; an angle of 180
// becomes pi.
constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180;
// Each command's cursor and own toolbar.
constexpr int32_t kCircleCursor = 24060;
constexpr int32_t kCircleToolbar = 15122;
constexpr int32_t kArcCursor = 24080;
constexpr int32_t kArcToolbar = 15106;
constexpr int32_t kCurveCursor = 24530;
constexpr int32_t kCurveToolbar = 15107;
constexpr int32_t kFreehandCursor = 26421;
constexpr int32_t kFreehandToolbar = 15127;

}  // namespace

// What the arc, circle and curve commands share

void CDraftingObjectCommand::AddInHand(bool updateFirst) {
  // Adds the finished object to the window, draws it and closes the run. The pointer is kept in a
  // local, so the steps after AddToWindow do not depend on m_inHand.
  CDrawObject* object = m_inHand;
  if (!object || !m_window) return;
  // The circle and the arc have their points updated before they are added; the curve passes false
  // and has it done after it is drawn.
  if (updateFirst) object->UpdatePoints();
  AddToWindow();
  RebuildObject(object);
  m_window->BeginDraw();
  object->Draw();
  m_window->EndDraw();
  if (!updateFirst) object->UpdatePoints();
  FinishAdding();
}

void CDraftingObjectCommand::Cancel() {
  // The preview is drawn from the object in hand, so it has to be taken off before the object is
  // deleted.
  if (m_pointCount != 0) HidePreview();
  m_feedbackHidden = 1;
  // Until it is added, the object belongs to the command. Deleting null does nothing, so
  // cancelling before the first click is fine.
  delete m_inHand;
  m_inHand = nullptr;
  // The purge follows the delete, because nodes attached for the dropped object may now have no
  // user.
  if (m_window) m_window->PurgeUnusedNodes();
  m_pointCount = 0;
  m_finished = 1;
}

// The circle

CCircleCommand::CCircleCommand(CDrawingWnd* window, LPCSTR name) : CDraftingObjectCommand(window, name) {
  m_cursorId = kCircleCursor;
  m_ownToolbarId = kCircleToolbar;
  m_objectSnap = 1;
  m_nodeSnap = 1;
  m_polarInput = 1;
}

// The cast is unchecked. It holds because OnFirstPoint is where this command puts an object in
// hand, and that object is a CCircle; null stays null.
CCircle* CCircleCommand::Circle() const { return static_cast<CCircle*>(m_inHand); }

void CCircleCommand::Start() {
  m_inHand = nullptr;
  m_layerKind = KIND_CIRCLE;
  if (m_window) m_window->ShowPromptId(IDS_PROMPT_CIRCLE_CENTRE);
}

void CCircleCommand::OnFirstPoint() {
  if (!m_window) return;
  m_firstPoint = m_currentPoint;
  m_pointCount = 1;
  m_feedbackHidden = 1;
  auto* circle = new CCircle(m_window);
  // Point 0 is the centre and point 1 the point on the rim. Both start at the centre, and the
  // second is moved and attached when the radius is clicked.
  circle->SetNodeXY(0, m_firstPoint.x, m_firstPoint.y);
  circle->SetNodeXY(1, m_firstPoint.x, m_firstPoint.y);
  circle->AssignHandle();
  circle->AttachNode(0);
  m_inHand = circle;
  m_window->ShowPromptId(IDS_PROMPT_CIRCLE_RADIUS);
}

void CCircleCommand::TrackPoint() {
  CCircle* circle = Circle();
  if (!circle || m_pointCount != 1) return;
  // The old circle is taken off with the radius it was drawn with, before the radius changes.
  HidePreview();
  circle->m_radius = PointDistance2D(m_firstPoint, m_currentPoint);
  ShowPreview();
}

void CCircleCommand::OnNextPoint() {
  CCircle* circle = Circle();
  if (!circle || !m_window) return;
  // A click on the centre would give a radius of zero; it is refused and the command goes on
  // waiting.
  if (SamePoint(m_currentPoint, m_firstPoint)) {
    m_window->ShowPromptId(IDS_POINTS_COINCIDE);
    return;
  }
  HidePreview();
  m_secondPoint = m_currentPoint;
  // The radius is worked out again from the click itself rather than taken from the last mouse
  // move: centre (0, 0) and a click at (3, 4) give 5.
  circle->m_radius = PointDistance2D(m_firstPoint, m_secondPoint);
  circle->SetNodeXY(1, m_secondPoint.x, m_secondPoint.y);
  circle->AttachNode(1);
  AddInHand(true);
}

// The arc

CArcCommand::CArcCommand(CDrawingWnd* window, LPCSTR name) : CDraftingObjectCommand(window, name) {
  m_cursorId = kArcCursor;
  m_ownToolbarId = kArcToolbar;
  m_objectSnap = 1;
  m_nodeSnap = 1;
  m_polarInput = 1;
}

CArc* CArcCommand::Arc() const { return static_cast<CArc*>(m_inHand); }

void CArcCommand::Start() {
  m_inHand = nullptr;
  m_layerKind = KIND_ARC;
  TakeNameWords();
  // Three-point drawing needs the word "3P"; a different word, or none, means drawing by the
  // centre.
  m_centreMode = m_word1 == "3P" ? 0 : 1;
  if (m_window) m_window->ShowPromptId(m_centreMode ? IDS_PROMPT_ARC_CENTRE : IDS_PROMPT_INQ_FIRST_POINT);
  m_feedbackHidden = 1;
}

void CArcCommand::DrawMarkerCross(const Point2D& p) {
  CGraphicsDevice* device = m_window->GetDevice();
  if (!device) return;
  // Each arm is a quarter of the grid spacing, so the whole cross spans half a grid cell each way
  // and follows an uneven grid.
  const double dx = m_window->m_gridSpacingX / 4;
  const double dy = m_window->m_gridSpacingY / 4;
  m_window->BeginDraw();
  device->SetPen(m_window->m_nodeColor, DEVICE_PEN_SOLID, 1);
  device->Line(p.x - dx, p.y, p.x + dx, p.y);
  device->Line(p.x, p.y - dy, p.x, p.y + dy);
  m_window->EndDraw();
}

void CArcCommand::AttachAll(std::initializer_list<int32_t> points) {
  for (int32_t i : points) Arc()->AttachNode(i);
}

void CArcCommand::OnFirstPoint() {
  if (!m_window) return;
  m_firstPoint = m_currentPoint;
  m_pointCount = 1;
  auto* arc = new CArc(m_window);
  // Radius and angles start at zero; the mouse moves and clicks that follow fill them in.
  arc->SetArcValues(0, 0, 0);
  m_inHand = arc;
  if (m_centreMode) {
    // With a centre, point 3 holds it, 0 the start, 1 the end and 2 the middle of the arc. With
    // three points, 0, 1 and 2 take the clicks in their order.
    arc->SetNodeXY(3, m_firstPoint.x, m_firstPoint.y);
    m_window->ShowPromptId(IDS_PROMPT_ARC_RADIUS);
    return;
  }
  arc->SetNodeXY(0, m_firstPoint.x, m_firstPoint.y);
  DrawMarkerCross(m_firstPoint);
  m_first = m_firstPoint;
  m_window->ShowPromptId(IDS_PROMPT_INQ_SECOND_POINT);
}

// The mouse changes one thing per stage: first the radius, then the end angle with the radius
// held. In three-point drawing nothing is shown until two points are fixed, since two points do
// not determine an arc.
void CArcCommand::TrackPoint() {
  CArc* arc = Arc();
  if (!arc || !m_window) return;
  const Point2D centre{arc->m_x[3], arc->m_y[3]};
  if (m_centreMode && m_pointCount == 1) {
    HidePreview();
    arc->m_radius = PointDistance2D(centre, m_currentPoint);
    ShowPreview();
  } else if (m_centreMode && m_pointCount == 2) {
    // Locks and relative input measure from the centre while the end angle is chosen.
    m_window->m_referencePoint = centre;
    HidePreview();
    arc->m_endAngle = LineAngle(centre.x, centre.y, m_currentPoint.x, m_currentPoint.y);
    // This is set between hiding and showing, because the line from the centre in
    // DrawPreviewFigure runs to m_secondPoint and must be removed with its old end.
    m_secondPoint = m_currentPoint;
    ShowPreview();
  } else if (!m_centreMode && m_pointCount == 2) {
    HidePreview();
    arc->SetNodeXY(2, m_currentPoint.x, m_currentPoint.y);
    // The third point follows the cursor, and the arc is worked out anew from the three points at
    // each move.
    arc->UpdateFromPoints();
    ShowPreview();
  }
}

void CArcCommand::DrawPreviewFigure() {
  CArc* arc = Arc();
  if (!arc) return;
  // While the end angle is chosen, a line from the centre to the cursor shows the direction, which
  // the arc alone would not make plain.
  if (m_centreMode && m_pointCount == 2)
    if (CGraphicsDevice* device = m_window->GetDevice())
      device->Line(arc->m_x[3], arc->m_y[3], m_secondPoint.x, m_secondPoint.y);
  arc->DrawPreview();
}

void CArcCommand::OnNextPoint() {
  CArc* arc = Arc();
  if (!arc || !m_window) return;
  const Point2D c = m_currentPoint;
  if (m_centreMode) {
    const Point2D centre{arc->m_x[3], arc->m_y[3]};
    if (m_pointCount == 1) {
      HidePreview();
      arc->SetNodeXY(0, c.x, c.y);
      AttachAll({0});
      // The second click fixes the start of the arc; the radius keeps the value of the last
      // tracking.
      arc->m_startAngle = LineAngle(centre.x, centre.y, c.x, c.y);
      m_pointCount = 2;
      m_feedbackHidden = 1;
      m_window->ShowPromptId(IDS_PROMPT_ARC_END_ANGLE);
      return;
    }
    HidePreview();
    const double end = arc->m_endAngle * kRadiansPerDegree;
    // The end is placed on the arc, not at the click. With centre (0, 0), radius 2 and a tracked
    // end angle of 90, it lands on (0, 2) however far out the cursor was.
    arc->SetNodeXY(1, centre.x + arc->m_radius * std::cos(end), centre.y + arc->m_radius * std::sin(end));
    Point2D middle{0, 0};
    // The middle can be asked for only now that the radius and both angles are settled. Points 1
    // and 2 are attached after that, at their final places.
    arc->SnapMidPoint(middle, false);
    arc->SetNodeXY(2, middle.x, middle.y);
    AttachAll({1, 2});
    arc->AssignHandle();
    AddInHand(true);
    return;
  }
  if (m_pointCount == 1) {
    arc->SetNodeXY(1, c.x, c.y);
    DrawMarkerCross(c);
    // The click is saved apart from the arc, which is recalculated while the third point moves.
    m_second = c;
    m_pointCount = 2;
    m_window->ShowPromptId(IDS_PROMPT_ARC_THIRD_POINT);
    return;
  }
  HidePreview();
  // The points are set again from the saved clicks, so nothing that tracking did to them is
  // carried into the final arc. They are then attached, and the arc is worked out from them a last
  // time.
  arc->SetNodeXY(0, m_first.x, m_first.y);
  arc->SetNodeXY(1, m_second.x, m_second.y);
  arc->SetNodeXY(2, c.x, c.y);
  AttachAll({0, 1, 2});
  arc->UpdateFromPoints();
  arc->AssignHandle();
  AddInHand(true);
}

// The curve

CCurveCommand::CCurveCommand(CDrawingWnd* window, LPCSTR name) : CDraftingObjectCommand(window, name) {
  m_cursorId = kCurveCursor;
  m_ownToolbarId = kCurveToolbar;
  m_objectSnap = 1;
  m_nodeSnap = 1;
  m_polarInput = 1;
}

CCurve* CCurveCommand::Curve() const { return static_cast<CCurve*>(m_inHand); }

void CCurveCommand::Start() {
  m_layerKind = KIND_CURVE;
  TakeNameWords();
  const struct {
    LPCSTR word;
    int32_t subtype;
  } subtypes[] = {{"BEZIER", CURVE_BEZIER},
                  {"NURBS", CURVE_NURBS},
                  {"CLOSED_BEZIER", CURVE_CLOSED_BEZIER},
                  {"CLOSED_NURBS", CURVE_CLOSED_NURBS}};
  // Bezier is the default and stays in force when the word is missing or not in the table.
  m_subtype = CURVE_BEZIER;
  for (const auto& s : subtypes)
    if (m_word1 == s.word) m_subtype = s.subtype;
  m_inHand = nullptr;
}

void CCurveCommand::OnFirstPoint() {
  if (!m_window) return;
  m_firstPoint = m_currentPoint;
  m_feedbackHidden = 1;
  m_pointCount = 1;
  auto* curve = new CCurve(m_window, m_subtype);
  curve->AssignHandle();
  curve->SetNodeXY(0, m_firstPoint.x, m_firstPoint.y);
  curve->AttachNode(0);
  // The last point of the curve in hand is the one that follows the cursor; the points before it
  // are fixed. The second point starts on the first until the mouse moves.
  curve->SetNodeXY(1, m_firstPoint.x, m_firstPoint.y);
  m_inHand = curve;
}

void CCurveCommand::TrackPoint() {
  CCurve* curve = Curve();
  if (!curve || m_pointCount < 1) return;
  HidePreview();
  m_secondPoint = m_currentPoint;
  // Only the last point moves, so the fixed ones keep the places and nodes they were given.
  curve->SetNodeXY(curve->GetPointCount() - 1, m_currentPoint.x, m_currentPoint.y);
  ShowPreview();
}

void CCurveCommand::OnNextPoint() {
  CCurve* curve = Curve();
  if (!curve || !m_window) return;
  // The preview goes first, since points are about to be added, moved or removed.
  HidePreview();
  m_secondPoint = m_currentPoint;
  const Point2D c = m_currentPoint;
  if (m_pointCount == 1) {
    curve->SetNodeXY(1, c.x, c.y);
    curve->AttachNode(1);
    curve->AddNodePoints(1);
    // The new moving point waits at the first point until the next mouse move places it.
    curve->SetNodeXY(2, m_firstPoint.x, m_firstPoint.y);
    // From here on m_pointCount is the number of fixed points, and the curve has one point more.
    // After three fixed points the curve has four, and the moving one is at index 3.
    m_pointCount = 2;
    ShowPreview();
    return;
  }
  const int32_t moving = curve->GetPointCount() - 1;
  const Point2D lastFixed{curve->m_x[static_cast<size_t>(moving - 1)], curve->m_y[static_cast<size_t>(moving - 1)]};
  // The curve ends on a second click at the last fixed point, or when the limit is reached, but
  // not before three points are fixed. The ending click is not kept.
  if (m_pointCount > 2 && (SamePoint(c, lastFixed) || m_pointCount > MAX_POINTS - 1)) {
    // The moving point was never fixed, so it is dropped before the curve is added.
    curve->RemoveNodePoints(1);
    AddInHand(false);
    return;
  }
  curve->SetNodeXY(moving, c.x, c.y);
  // The first two points are attached without this step; from the third on, an id is added before
  // the point is attached. The next moving point is appended after that.
  curve->AddNodeIds(1);
  curve->AttachNode(moving);
  curve->AddNodePoints(1);
  curve->SetNodeXY(moving + 1, c.x, c.y);
  ++m_pointCount;
  ShowPreview();
}

// The freehand line

// The path follows the hand: no point of it jumps to an object, the grid or a locked direction.
CFreehandCommand::CFreehandCommand(CDrawingWnd* window, LPCSTR name) : CPlacementCommand(window, name) {
  m_cursorId = kFreehandCursor;
  m_ownToolbarId = kFreehandToolbar;
  m_layerKind = KIND_FREEHAND_LINE;
  m_advancedSnap = 0;
  m_gridSnap = 0;
  m_orthoAllowed = 0;
}

CFreehandLine* CFreehandCommand::Line() const { return static_cast<CFreehandLine*>(m_inHand); }

void CFreehandCommand::Start() { m_inHand = nullptr; }

void CFreehandCommand::OnFirstPoint() {
  if (!m_window) return;
  m_firstPoint = m_currentPoint;
  m_feedbackHidden = 1;
  m_pointCount = 1;
  auto* line = new CFreehandLine(m_window);
  line->AssignHandle();
  line->SetNodeXY(0, m_firstPoint.x, m_firstPoint.y);
  // The path is recorded in single precision, while the end nodes and m_lastAdded keep the full
  // coordinates.
  line->AddPoint(static_cast<float>(m_firstPoint.x), static_cast<float>(m_firstPoint.y));
  m_lastAdded = m_firstPoint;
  m_inHand = line;
}

void CFreehandCommand::TrackPoint() {
  CFreehandLine* line = Line();
  if (!line || !m_window || m_pointCount != 1) return;
  m_secondPoint = m_currentPoint;
  double lastX = 0, lastY = 0, x = 0, y = 0;
  m_window->WorldToDevice(m_lastAdded.x, m_lastAdded.y, &lastX, &lastY);
  m_window->WorldToDevice(m_currentPoint.x, m_currentPoint.y, &x, &y);
  // The distance is measured on the screen, so small jitters of the hand are not recorded, and a
  // stroke drawn zoomed in gets more closely spaced points in the plan.
  if (SqrtAbs((x - lastX) * (x - lastX) + (y - lastY) * (y - lastY)) <= SAMPLE_PIXELS) return;
  // The path is painted, not inverted: drawing it again over itself only repaints it.
  if (!m_feedbackHidden) DrawFeedback();
  m_feedbackHidden = 0;
  line->AddPoint(static_cast<float>(m_currentPoint.x), static_cast<float>(m_currentPoint.y));
  m_lastAdded = m_currentPoint;
  DrawFeedback();
}

void CFreehandCommand::DrawFeedback() {
  CFreehandLine* line = Line();
  if (!line || !m_window || !m_window->GetDevice()) return;
  m_window->BeginDraw();
  CGraphicsDevice* device = m_window->GetDevice();
  // Without the settings the path is drawn with whatever pen the device has at the moment.
  if (g_objectSettings) {
    const CDraftingSettings& d = g_objectSettings->m_drafting;
    device->SetPen(d.m_color, DEVICE_PEN_SOLID, d.m_lineThickness);
  }
  // The former draw mode is put back after the path, so later drawing on the device is not
  // affected.
  const int32_t kept = device->SetDrawMode(kCopyPenMode);
  line->DrawPreview();
  device->SetDrawMode(kept);
  m_window->EndDraw();
}

// Releasing the button ends the stroke. A release without a stroke in hand is ignored.
void CFreehandCommand::OnButtonUp(const Point2D& point) {
  CFreehandLine* line = Line();
  if (m_pointCount == 0 || !line) return;
  // OnNextPoint takes the end of the stroke from m_currentPoint, so the release position has to be
  // stored first.
  m_currentPoint = point;
  // A stroke that stayed near its start still gives its start and its end; a click without a stroke draws nothing.
  if (line->GetRecordedCount() > 1 || !SamePoint(point, m_firstPoint)) {
    OnNextPoint();
    return;
  }
  // The line is dropped and the count returns to zero, but the command does not finish: the next
  // press begins a new stroke.
  m_pointCount = 0;
  delete m_inHand;
  m_inHand = nullptr;
}

void CFreehandCommand::OnNextPoint() {
  CFreehandLine* line = Line();
  if (!line || !m_window) return;
  m_secondPoint = m_currentPoint;
  line->SetNodeXY(1, m_secondPoint.x, m_secondPoint.y);
  // The end is recorded without the pixel test, so the path reaches the release point even when it
  // lies close to the last sample.
  line->AddPoint(static_cast<float>(m_secondPoint.x), static_cast<float>(m_secondPoint.y));
  AddToWindow();
  RebuildObject(line);
  m_window->BeginDraw();
  line->Draw();
  m_window->EndDraw();
  line->UpdatePoints();
  // The command stays for the next stroke.
  RecordAdded();
  // With the count at zero the next press counts as a first point again, and m_finished is left
  // alone.
  m_pointCount = 0;
}

void CFreehandCommand::Cancel() {
  delete m_inHand;
  m_inHand = nullptr;
  // The path was painted over the plan: the next repaint takes it away.
  if (m_window && m_window->m_hWnd) m_window->Invalidate(TRUE);
  m_pointCount = 0;
  m_finished = 1;
}
