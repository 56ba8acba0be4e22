// "CRSDIM": an intersection dimension, made once as a block of lines, circles and texts measuring clicked points and
// the crossings of selected lines and axes along a drawn axis.
#include "placement/CrsDimCommand.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "commands/TransformSteps.h"
#include "drafting/Block.h"
#include "foundation/Angles.h"
#include "foundation/Distances.h"
#include "foundation/GeometryRecords.h"
#include "foundation/Intersections.h"
#include "foundation/ObjectSet.h"
#include "foundation/ObjectSetWalk.h"
#include "foundation/PolygonOps.h"
#include "foundation/TextUtils.h"
#include "model/DrawObject.h"
#include "model/GraphicsDevice.h"
#include "model/ObjectKinds.h"
#include "model/ObjectSettings.h"
#include "model/UndoRecords.h"
#include "placement/DimensionSettingsDlg.h"
#include "placement/PlacementToolbars.h"
#include "resources/placement.h"
#include "shell/DrawingWnd.h"
#include "ui/BaseDialog.h"

namespace {

// Builds a dimension block from clicked points and from the crossings of selected lines and axes
// with a drawn axis. m_pointCount is the stage: 1 collects points, 2 waits for the start of the
// axis and 3 for its end. OnFinish leads from 1 to 2, clicks lead on from there, and LocalUndo
// returns to 1. The crosses are painted and go when painted again in the background colour,
// whereas the axis line is inverted and goes when drawn a second time. Build runs once, after the
// last click, and leaves a single block and one undo step.
constexpr int32_t kPointsCursor = 24100;
constexpr int32_t kAxisCursor = 24330;
constexpr int32_t kCrsDimCommandId = 13310;
// The half width of a point's cross (m).
constexpr double kCrossSize = 0.2;
// Texts whose axis points this way would read upside down: they turn half a turn.
constexpr double kUprightLow = 90.0000091;
// A direction of 90 stays as it is and 270 is turned to 90, so vertical texts read the same way
// whichever end comes first. The small margins keep rounding noise from flipping them.
constexpr double kUprightHigh = 270.0000271;
constexpr int32_t kAlignCentre = 6;
constexpr int32_t kAlignBaseline = 24;

// Angles run from the x axis towards the y axis: from (0, 0), 90 degrees and distance 2 give (0,
// 2).
Point2D Along(const Point2D& p, double degrees, double distance) {
  return {p.x + distance * std::cos(degrees * DEG_TO_RAD), p.y + distance * std::sin(degrees * DEG_TO_RAD)};
}
Point2D Middle(const Point2D& a, const Point2D& b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

// The length written as the settings ask: in metres or centimetres, with their decimals, trailing zeros off.
std::string LengthText(const CDimensionSettings& s, double length) {
  char format[16];
  // The doubled percent sign leaves one in the result, so 2 decimals make the format "%.2f". A
  // negative setting counts as 0 decimals.
  std::snprintf(format, sizeof format, "%%.%df", s.m_decimals < 0 ? 0 : s.m_decimals);
  char text[64];
  // A length of 3.5 in centimetres with 2 decimals is written "350.00" before the trim.
  std::snprintf(text, sizeof text, format, length * (s.m_unitCm ? 100.0 : 1.0));
  TrimNumberText(text);
  return text;
}

}  // namespace

CCrsDimCommand::CCrsDimCommand(CDrawingWnd* window, LPCSTR name) : CCommand(window, name) {
  m_cursorId = kPointsCursor;
  m_ownToolbarId = DIMENSION_TOOLBAR;
  m_objectSnap = 1;
  m_nodeSnap = 1;
  m_layerKind = KIND_DIMENSION_FREE;
}

void CCrsDimCommand::Start() {
  // The result of the dialog is not looked at: however it closes, the run goes on as an ordinary
  // dimension under the plain command id.
  if (GetNameWord(1) == "SETTINGS") {
    CDimensionSettingsDlg dialog(m_window, IDD_DIMENSION_SETTINGS_CRSDIM);
    DoModalRefocus(dialog);
    m_commandId = kCrsDimCommandId;
    if (m_window) m_window->m_lastCommandId = kCrsDimCommandId;
  }
  if (m_window) m_window->ShowPromptId(IDS_PROMPT_DIMENSION_POINTS);
  // Every click then reaches OnNextPoint.
  m_pointCount = 1;
  m_points.clear();
  m_feedbackHidden = 1;
  // The colour doubles as the eraser: other methods set it to the background colour before calling
  // DrawCrosses. Each run therefore has to begin by setting it back.
  m_crossColor = m_window ? m_window->GetHighlightColor() : 0;
}

void CCrsDimCommand::DrawCrosses() {
  CGraphicsDevice* device = m_window ? m_window->GetDevice() : nullptr;
  if (!device) return;
  m_window->SetPen(m_crossColor, 0, 1);
  // The arms are measured in the plan, not in pixels, so a cross grows and shrinks with the zoom.
  // Repainting the whole list is harmless because nothing is inverted.
  for (const Point2D& p : m_points) {
    device->Line(p.x - kCrossSize, p.y, p.x + kCrossSize, p.y);
    device->Line(p.x, p.y - kCrossSize, p.x, p.y + kCrossSize);
  }
}

// The line always runs from m_axisStart to m_secondPoint, so a second call removes it only if
// neither has changed in between.
void CCrsDimCommand::DrawAxisLine() {
  if (!m_window) return;
  DrawInverted(m_window, [this](CGraphicsDevice* device) {
    m_window->SetPen(m_crossColor, 0, 1);
    device->Line(m_axisStart.x, m_axisStart.y, m_secondPoint.x, m_secondPoint.y);
  });
}

void CCrsDimCommand::DrawFeedback() {
  if (!m_window) return;
  m_window->BeginDraw();
  DrawCrosses();
  m_window->EndDraw();
  if (m_pointCount == 3) DrawAxisLine();
}

void CCrsDimCommand::TrackPoint() {
  if (m_pointCount != 3) return;
  // The line must go while m_secondPoint still holds the end it was drawn to.
  if (!m_feedbackHidden) DrawAxisLine();
  m_secondPoint = m_currentPoint;
  DrawAxisLine();
  m_feedbackHidden = 0;
}

void CCrsDimCommand::OnNextPoint() {
  if (!m_window) return;
  switch (m_pointCount) {
    case 1:
      m_points.push_back(m_currentPoint);
      m_window->BeginDraw();
      DrawCrosses();
      m_window->EndDraw();
      // There is now a point to take back; LocalUndo switches this off again when the list runs
      // empty.
      m_localUndo = 1;
      return;
    case 2:
      // The line starts with zero length, and its start stays fixed in m_axisStart while
      // m_secondPoint follows the cursor.
      m_axisStart = m_firstPoint = m_secondPoint = m_currentPoint;
      m_window->ShowPromptId(IDS_PROMPT_AXIS_SECOND);
      m_feedbackHidden = 1;
      m_pointCount = 3;
      return;
    case 3:
      m_axisEnd = m_currentPoint;
      m_finished = 1;
      // Drawn once more in the background colour, the crosses and the axis line go.
      if (!m_feedbackHidden) DrawAxisLine();
      m_feedbackHidden = 1;
      m_crossColor = m_window->GetBackgroundColor();
      m_window->BeginDraw();
      DrawCrosses();
      m_window->EndDraw();
      // Build reads m_points, so the list is cleared only after it.
      Build();
      m_points.clear();
      m_pointCount = 0;
      return;
    default:
      return;
  }
}

// Ends the collecting of points and asks for the axis. In the other stages it returns false and
// changes nothing. No clicked point is required, since the crossings alone may supply the points
// to measure.
bool CCrsDimCommand::OnFinish() {
  if (m_pointCount != 1) return false;
  if (m_window) m_window->ShowPromptId(IDS_PROMPT_AXIS_FIRST);
  m_pointCount = 2;
  m_cursorId = kAxisCursor;
  ShowPrompt();
  return true;
}

void CCrsDimCommand::LocalUndo() {
  if (!m_window) return;
  // From either axis stage the command goes back to collecting, with the clicked points kept; a
  // further undo then takes the last of them.
  if (m_pointCount >= 2) {
    if (m_pointCount == 3 && !m_feedbackHidden) DrawAxisLine();
    m_feedbackHidden = 1;
    m_pointCount = 1;
    m_window->ShowPromptId(IDS_PROMPT_DIMENSION_POINTS);
    return;
  }
  if (m_points.empty()) return;
  const Point2D last = m_points.back();
  const int32_t color = m_crossColor;
  m_crossColor = m_window->GetBackgroundColor();
  std::vector<Point2D> kept;
  // DrawCrosses paints the whole list, so the list is swapped for one holding just the last point.
  // That erases a single cross, and the remaining points are then swapped back.
  kept.swap(m_points);
  m_points.push_back(last);
  DrawCrosses();
  m_crossColor = color;
  kept.pop_back();
  m_points.swap(kept);
  if (m_points.empty()) m_localUndo = 0;
}

void CCrsDimCommand::Cancel() {
  if (m_window && m_pointCount > 0) {
    if (m_pointCount == 3 && !m_feedbackHidden) DrawAxisLine();
    m_crossColor = m_window->GetBackgroundColor();
    m_window->BeginDraw();
    DrawCrosses();
    m_window->EndDraw();
  }
  m_feedbackHidden = 1;
  m_points.clear();
  m_pointCount = 0;
  m_finished = 1;
}

void CCrsDimCommand::Build() {
  if (!g_objectSettings) return;
  const Segment2D axis{m_axisStart, m_axisEnd};
  // The crossings are added to a copy, so the clicked points in m_points stay as they are.
  std::vector<Point2D> points = m_points;
  m_window->BeginDraw();
  ForEach<CDrawObject>(m_window->GetObjectTable(), [&](CDrawObject* object) {
    if ((object->GetKind() != KIND_LINE && object->GetKind() != KIND_AXIS) || !object->HasStatus(OBJECT_SELECTED))
      return;
    Segment2D s;
    Point2D crossing;
    if (object->GetSegment(s) && IntersectSegments(s, axis, crossing)) points.push_back(crossing);
    // A selected line or axis is deselected whether or not it crosses, and even if too few points
    // are found below.
    object->Deselect(true);
  });
  m_window->EndDraw();
  const CDimensionSettings& s = g_objectSettings->m_dimension;
  const bool detail = s.m_rowEnabled[DIMENSION_DETAIL_ROW] != 0;
  const bool total = s.m_rowEnabled[DIMENSION_TOTAL_ROW] != 0;
  // One point has no length to measure, and with both rows switched off there is nothing to draw.
  // The block is created after this test, so returning here leaves nothing behind.
  if (points.size() < 2 || (!detail && !total)) return;

  SortPointsAlongAxis(points.data(), static_cast<int32_t>(points.size()));
  Line2D line{};
  // The points are moved onto the axis so that lengths are measured along it. On a horizontal axis
  // at y = 0, a click at (3, 2) counts as (3, 0). If no line can be formed, they keep their
  // places.
  if (LineFromPoints(m_axisStart, m_axisEnd, line) == 0) {
    line.Normalize();
    for (Point2D& p : points) FootOnLine(line, p);
  }
  const Point2D first = points.front();
  const Point2D last = points.back();

  auto* block = new CBlock(m_window);
  // The direction comes from the sorted points, not from the order in which the axis was clicked.
  // It stays unturned for the extensions, while the copy in angle may turn for the texts: 200
  // becomes 380 and then 20.
  const double direction = LineAngle(first.x, first.y, last.x, last.y);
  double angle = direction;
  if (angle > kUprightLow && angle <= kUprightHigh) {
    angle += 180;
    NormalizeAngle(angle);
  }
  // The first end is extended backwards and the last one forwards, so the line projects past the
  // outer points on both sides.
  const Point2D firstEnd = Along(first, direction + 180, s.m_lineExtension);
  const Point2D lastEnd = Along(last, direction, s.m_lineExtension);
  if (detail) block->AddLine(firstEnd.x, firstEnd.y, lastEnd.x, lastEnd.y, s.m_lineColor);
  // The total row lies beside the axis, on the right of the texts' reading direction.
  const double across = angle - 90;
  const double radius = s.m_terminatorSize / 2;
  const Point2D totalFirst = Along(first, across, s.m_rowSpacing);
  const Point2D totalLast = Along(last, across, s.m_rowSpacing);
  if (total) {
    block->AddCircle(totalFirst.x, totalFirst.y, radius, s.m_terminatorColor);
    block->AddCircle(totalLast.x, totalLast.y, radius, s.m_terminatorColor);
    const Point2D a = Along(firstEnd, across, s.m_rowSpacing);
    const Point2D b = Along(lastEnd, across, s.m_rowSpacing);
    block->AddLine(a.x, a.y, b.x, b.y, s.m_lineColor);
  }
  if (detail)
    for (const Point2D& p : points) block->AddCircle(p.x, p.y, radius, s.m_terminatorColor);
  // The measured pair and the position are separate arguments because the total text measures
  // points on the axis but stands on the row beside it.
  const auto addText = [&](const Point2D& a, const Point2D& b, const Point2D& at) {
    block->AddText(LengthText(s, PointDistance2D(a, b)).c_str(), at.x, at.y, s.m_textHeight, s.m_font.lfFaceName, angle,
                   s.m_textColor, kAlignCentre, kAlignBaseline);
    // The offset applies to the text added last, so it must follow its AddText directly.
    block->OffsetLastText(s.m_textOffset);
  };
  // The total is the distance between the outer points, not a sum of the rounded detail texts, so
  // the written details may differ from it slightly.
  if (total) addText(first, last, Middle(totalFirst, totalLast));
  if (detail)
    for (size_t i = 0; i + 1 < points.size(); ++i) addText(points[i], points[i + 1], Middle(points[i], points[i + 1]));

  block->AssignHandle();
  m_window->GetObjectTable()->Add(block);
  RebuildObject(block);
  m_window->TruncateRedo();
  m_window->PushUndo(new CUndoMessage(IDS_UNDO_CROSSING_DIMENSION));
  m_window->PushUndo(new CUndoCreate(block, true));
  m_window->PushUndo(new CUndoMessage(IDS_UNDO_CROSSING_DIMENSION));
  // Three records were pushed: the creation and the message on either side of it.
  m_window->GroupUndo(3);
  m_window->BeginDraw();
  block->Draw();
  m_window->EndDraw();
}
