// The contour command: the storey's contour drawn again corner by corner and closed on its first corner.
#include "placement/ContourCommand.h"

#include <cmath>
#include <vector>

#include "commands/TransformSteps.h"
#include "foundation/ObjectSet.h"
#include "foundation/ObjectSetWalk.h"
#include "model/DrawObject.h"
#include "model/GraphicsDevice.h"
#include "model/ObjectKinds.h"
#include "model/UndoRecords.h"
#include "resources/placement.h"
#include "resources/shared.h"
#include "shell/DrawingWnd.h"

namespace {

// Gathers the corners of a new contour in m_corners and, when a click returns to the first corner,
// lets Apply exchange it for the window's contour. The sides are drawn inverted, so drawing the
// same figure twice removes it, and m_feedbackHidden tells whether it is on the screen. For that
// reason a figure is taken off before a corner, the count or the cursor point changes, and drawn
// again afterwards. During the drawing m_firstPoint is the latest corner, while m_corners[0] is
// the one that closes the contour.
constexpr int32_t kContourCursor = 24170;
// Half the arms of the cross at the first corner, in pixels.
constexpr int kCrossPixels = 5;
// A click back on the first corner after two corners still ends the command, but Apply returns
// early and the old contour stays.
constexpr int32_t kLeastCorners = 3;

}  // namespace

CContourCommand::CContourCommand(CDrawingWnd* window, LPCSTR name) : CCommand(window, name) {
  m_cursorId = kContourCursor;
  m_polarInput = 1;
  m_nodeSnap = 1;
  m_orthoAllowed = 1;
  m_localUndo = 1;
}

void CContourCommand::Start() {
  m_cornerCount = 0;
  if (m_window) m_window->ShowPromptId(IDS_PROMPT_CONTOUR);
}

void CContourCommand::OnFirstPoint() {
  m_firstPoint = m_currentPoint;
  m_secondPoint = m_currentPoint;
  m_pointCount = 1;
  m_corners[0] = m_currentPoint;
  m_cornerCount = 1;
  AddTempRecord(m_currentPoint.x, m_currentPoint.y);
  // No side has been drawn yet, so the next TrackPoint must not try to take one off.
  m_feedbackHidden = 1;
}

void CContourCommand::TrackPoint() {
  if (!m_window) return;
  // The old side has to be removed while m_secondPoint still holds the position it was drawn to.
  if (!m_feedbackHidden) DrawFeedback();
  m_secondPoint = m_currentPoint;
  DrawFeedback();
  m_feedbackHidden = 0;
}

void CContourCommand::DrawFeedback() {
  CGraphicsDevice* device = m_window ? m_window->GetDevice() : nullptr;
  if (!device || m_cornerCount < 1) return;
  m_window->BeginDraw();
  // The cross is drawn as it is: it marks the corner that closes the contour until the next repaint.
  double x = 0, y = 0;
  m_window->WorldToDevice(m_corners[0].x, m_corners[0].y, &x, &y);
  const auto cx = static_cast<int32_t>(x), cy = static_cast<int32_t>(y);
  device->SetPen(1, DEVICE_PEN_SOLID, 1);
  device->RawMoveTo(cx - kCrossPixels, cy);
  device->RawLineTo(cx + kCrossPixels, cy);
  device->RawMoveTo(cx, cy - kCrossPixels);
  device->RawLineTo(cx, cy + kCrossPixels);
  m_window->EndDraw();
  DrawInverted(m_window, [this](CGraphicsDevice* inverted) {
    inverted->SetPen(1, DEVICE_PEN_SOLID, 1);
    // Three corners give two fixed sides here; the side to the cursor is drawn after the loop.
    for (int32_t i = 0; i + 1 < m_cornerCount; ++i) {
      const Point2D& a = m_corners[static_cast<size_t>(i)];
      const Point2D& b = m_corners[static_cast<size_t>(i + 1)];
      inverted->Line(a.x, a.y, b.x, b.y);
    }
    inverted->Line(m_firstPoint.x, m_firstPoint.y, m_secondPoint.x, m_secondPoint.y);
  });
}

void CContourCommand::OnNextPoint() {
  if (!m_window) return;
  // This compares with the latest corner, so clicking twice on one spot adds no side of zero
  // length.
  if (SamePoint(m_currentPoint, m_firstPoint)) {
    m_window->ShowPromptId(IDS_POINTS_COINCIDE);
    return;
  }
  const bool closes = PointsEqual2D(m_currentPoint, m_corners[0]);
  // The last place is the closing click's: a full contour takes no further corner.
  if (!closes && m_cornerCount >= MAX_CORNERS - 1) {
    m_window->ShowPromptId(IDS_CONTOUR_FULL);
    return;
  }
  // The figure depends on the corner count and on m_firstPoint, so it is removed before either
  // changes.
  if (!m_feedbackHidden) DrawFeedback();
  m_feedbackHidden = 1;
  // A closing click is stored but not counted, so Apply copies the corners without repeating the
  // first one. With 99 corners the closing click still fits at index 99.
  m_corners[static_cast<size_t>(m_cornerCount)] = m_currentPoint;
  if (closes) {
    Apply();
    m_pointCount = 0;
    m_finished = 1;
    return;
  }
  ++m_cornerCount;
  m_firstPoint = m_currentPoint;
  m_secondPoint = m_currentPoint;
  DrawFeedback();
  m_feedbackHidden = 0;
}

void CContourCommand::Apply() {
  if (m_cornerCount < kLeastCorners) return;
  // The old contour is hidden while the window still holds it; the new one is shown after the
  // exchange.
  m_window->HideContour();
  std::vector<Point2D> contour(m_corners.begin(), m_corners.begin() + m_cornerCount);
  // The exchange leaves the former contour in the local vector, which then moves into the undo
  // record.
  m_window->ExchangeContour(contour);
  m_window->TruncateRedo();
  m_window->PushUndo(new CUndoContour(std::move(contour)));
  m_window->ShowContour();
  // A shown axis border is hidden before the limits change and shown again afterwards, so it is
  // removed as it was drawn.
  if (m_window->m_axisBorderShown) {
    m_window->HideAxisBorder();
    m_window->ComputeLimits();
    m_window->ShowAxisBorder();
  } else {
    m_window->ComputeLimits();
  }
  // The axes reach to the contour: each is built again against the new one.
  m_window->BeginDraw();
  ForEach<CDrawObject>(m_window->GetObjectTable(), [](CDrawObject* object) {
    if (object->GetKind() != KIND_AXIS) return;
    // The axis is erased in its old shape before it is rebuilt; afterwards that shape would no
    // longer be known.
    object->Erase();
    RebuildObject(object);
    object->Draw();
  });
  m_window->EndDraw();
}

void CContourCommand::LocalUndo() {
  if (!m_window || m_pointCount <= 0) return;
  if (!m_feedbackHidden) DrawFeedback();
  m_feedbackHidden = 1;
  if (m_cornerCount > 1) {
    --m_cornerCount;
    // The side to the cursor now starts at the corner before. m_secondPoint is kept, so the
    // redrawn figure still reaches the last tracked position.
    m_firstPoint = m_corners[static_cast<size_t>(m_cornerCount - 1)];
    DrawFeedback();
    m_feedbackHidden = 0;
    return;
  }
  // Taking back the only corner returns the command to the state before its first click, without
  // ending it.
  m_pointCount = 0;
  m_cornerCount = 0;
}

// The window's contour needs no restoring, since Apply is the one place that changes it.
void CContourCommand::Cancel() {
  if (m_window && m_pointCount != 0 && !m_feedbackHidden) DrawFeedback();
  m_feedbackHidden = 1;
  m_pointCount = 0;
  m_finished = 1;
}
