// The zoom commands: "@ZOOM WINDOW", "@ZOOM EXTENTS", "@ZOOM PREVIOUS" and "@ZOOM ALL" on top of any command, and
// "ZOOM SELECTION"; each records its view change for undo.
#include "commands/ZoomCommand.h"

#include <array>
#include <cmath>

#include "foundation/LinkedList.h"
#include "model/DrawObject.h"
#include "model/UndoRecords.h"
#include "resources/shared.h"
#include "shell/DrawingWnd.h"

namespace {

// Changes the window's view according to the second word of the command's name. Start carries out
// every variant but the window zoom at once and finishes; for that one the command stays open
// while two points span a rectangle. The views live in the window's zoom history, whose first
// entry is the starting view and whose length tells whether there is anything to go back to.
constexpr double kZoomCommandEps = 1e-7;
constexpr double kFar = 1.7e200;
constexpr int32_t kZoomCursor = 24030;

// Part fixed, part relative: 1e-7 at 0, but 1e-4 at 999, so large co-ordinates are not held to
// digits they cannot keep.
double Tolerance(double value) { return (std::fabs(value) + 1) * kZoomCommandEps; }

}  // namespace

CZoomCommand::CZoomCommand(CDrawingWnd* window, LPCSTR name) : CCommand(window, name), m_variant(GetNameWord(1)) {
  m_cursorId = kZoomCursor;
  // Ortho and grid snap are off so that the corners follow the cursor freely; ortho would flatten
  // the rectangle.
  m_orthoAllowed = 0;
  m_gridSnap = 0;
}

bool CZoomCommand::PointsCoincide() const {
  return std::fabs(m_firstPoint.x - m_secondPoint.x) <= Tolerance(m_firstPoint.x) &&
         std::fabs(m_firstPoint.y - m_secondPoint.y) <= Tolerance(m_firstPoint.y);
}

void CZoomCommand::Start() {
  // With WINDOW or no variant the command stays unfinished and waits for points. The helpers below
  // use m_window unchecked and rely on this test.
  if (!m_window || m_variant.empty() || m_variant == "WINDOW") return;
  if (m_variant == "ALL")
    ZoomAll();
  else if (m_variant == "PREVIOUS")
    ZoomPrevious();
  else if (m_variant == "EXTENTS")
    ZoomExtents();
  else if (m_variant == "SELECTION")
    ZoomSelection();
  m_finished = 1;
}

// The first view again, without an undo step: the history keeps only its first entry.
void CZoomCommand::ZoomAll() {
  CDrawingWnd* window = m_window;
  if (window->GetZoomHistoryCount() > 1) {
    const std::array<double, 4> rect = window->m_zoomHistory.front().rect;
    const Point2D centre = {(rect[0] + rect[2]) * 0.5, (rect[1] + rect[3]) * 0.5};
    window->m_view.transformed = false;
    window->m_view.zoomFactor = 1.0;
    window->m_view.zoomRect = rect;
    window->m_view.zoomCentre = centre;
    window->m_view.centre = centre;
    window->m_zoomHistory.resize(1);
  }
  window->CentreScrollBars();
  window->UpdateTransform();
  if (window->m_hWnd) window->Invalidate();
}

void CZoomCommand::ZoomPrevious() {
  if (m_window->GetZoomHistoryCount() > 1) {
    m_window->TruncateRedo();
    // The last history entry is read before the window steps back, since that step may change the
    // history.
    m_window->PushUndo(new CUndoZoom(m_window->m_zoomHistory.back().rect, true));
  }
  // With the first view only, the window says that it cannot go back.
  m_window->ZoomPrevious();
}

void CZoomCommand::ZoomExtents() {
  m_window->ZoomExtents(true, true);
  m_window->CentreScrollBars();
  m_window->UpdateTransform();
  if (m_window->m_hWnd) m_window->Invalidate();
}

void CZoomCommand::ZoomSelection() {
  CDrawingWnd* window = m_window;
  if (window->CountSelected() == 0) return;
  window->CollectSelection();
  // The box starts inside out, so the first object's extents replace all four limits.
  double minX = kFar, minY = kFar, maxX = -kFar, maxY = -kFar;
  CLinkedList& selected = window->GetSelectedObjects();
  for (int32_t i = 0; i < selected.GetCount(); ++i) {
    const Box2D& e = static_cast<const CDrawObject*>(selected.GetAt(i))->m_extents;
    if (e.minX < minX - Tolerance(minX)) minX = e.minX;
    if (e.minY < minY - Tolerance(minY)) minY = e.minY;
    if (e.maxX > maxX + Tolerance(maxX)) maxX = e.maxX;
    if (e.maxY > maxY + Tolerance(maxY)) maxY = e.maxY;
  }
  // A box without width and height gives no zoom factor: such a selection changes nothing, as none does.
  if (maxX - minX <= Tolerance(minX) && maxY - minY <= Tolerance(minY)) return;
  // The margin comes from the width alone and serves both axes: a selection 40 wide gets 1 on
  // every side.
  const double margin = 0.025 * (maxX - minX);
  const std::array<double, 4> rect = {minX - margin, minY - margin, maxX + margin, maxY + margin};
  const int32_t entries = window->GetZoomHistoryCount();
  window->ZoomWindow(rect);
  // An unchanged history length is taken to mean that the zoom was not carried out; no undo record
  // is pushed then, and the selection stays.
  if (window->GetZoomHistoryCount() == entries) return;
  window->TruncateRedo();
  window->PushUndo(new CUndoZoom(rect, false));
  window->DeselectCollected();
}

// The zoom window

void CZoomCommand::OnFirstPoint() {
  m_firstPoint = m_currentPoint;
  m_secondPoint = m_currentPoint;
  m_pointCount = 1;
  m_feedbackHidden = 1;
}

void CZoomCommand::TrackPoint() {
  if (!m_feedbackHidden) DrawFeedback();
  m_secondPoint = m_currentPoint;
  DrawFeedback();
  m_feedbackHidden = 0;
}

void CZoomCommand::OnNextPoint() {
  if (!m_window) return;
  // After this message m_pointCount is still 1, so the first corner holds and another second
  // corner can be given.
  if (PointsCoincide()) {
    m_window->ShowPromptId(IDS_POINTS_COINCIDE);
    return;
  }
  if (!m_feedbackHidden) {
    DrawFeedback();
    m_feedbackHidden = 1;
  }
  m_pointCount = 0;
  // The corners go in the order they were picked, not sorted, and the second is the position
  // TrackPoint last stored.
  const std::array<double, 4> rect = {m_firstPoint.x, m_firstPoint.y, m_secondPoint.x, m_secondPoint.y};
  m_window->ZoomWindow(rect);
  m_window->TruncateRedo();
  m_window->PushUndo(new CUndoZoom(rect, false));
  m_finished = 1;
}
